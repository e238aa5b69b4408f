// What the transfer jobs' tests share: the job's dialog driven through the
// interaction script, its result message answered and read, the message
// lists and printouts taken instead of shown, and file helpers.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "platform/DateTime.h"
#include "controls/OptionReq.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPalvelut.h"
#include "print/TulostusTauluSelkar.h"
#include "print/VirtPrinter.h"
#include "print/errorlog.h"
#include "record/kouluntiedot.h"
#include "registry/national/CustomSiirtoFrm.h"
#include "registry/national/siirto.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"
#include "support/ViestiListaKaappaus.h"

namespace siirtotest {

// The test's clock, put back when the scope ends.
class TSiirtoKello {
 public:
  explicit TSiirtoKello(TDateTime Nyt) {
    SetNowFunction([Nyt] { return Nyt; });
  }
  ~TSiirtoKello() { ResetNowFunction(); }
  TSiirtoKello(const TSiirtoKello&) = delete;
  TSiirtoKello& operator=(const TSiirtoKello&) = delete;
};

// The program-wide school year, which reading the school information sets:
// put back when the scope ends.
class TLukuvuosiTalteen {
 public:
  TLukuvuosiTalteen() : FVuosi(KoulunLukuvuosi()) {}
  ~TLukuvuosiTalteen() { SetKoulunLukuvuosi(FVuosi); }
  TLukuvuosiTalteen(const TLukuvuosiTalteen&) = delete;
  TLukuvuosiTalteen& operator=(const TLukuvuosiTalteen&) = delete;

 private:
  int32_t FVuosi;
};

// A fixed-width row built by hand: blanks of the given length with each
// text written from its 1-based column.
inline QString Sarakkeet(int Pituus, std::initializer_list<std::pair<int, QString>> Tekstit) {
  QString r(Pituus, QLatin1Char(' '));
  for (const auto& [sarake, teksti] : Tekstit) r.replace(sarake - 1, teksti.size(), teksti);
  return r;
}

// The result message of a run as the user saw it.
struct TTulosViesti {
  QString Teksti;
  int Ikoni = 0;
  int Valintoja = 0;
};

// The message lists (error lists, summaries, information lists) shown,
// taken from the print services' preview; the check lists answered in the
// print dialog with a file of the chosen kind, or cancelled.
class TSiirtoPalvelut : public TTulostusPalvelut {
 public:
  struct TLista {
    QString Otsikko;
    std::vector<QStringList> Rivit;
  };
  // A list's heading cells joined by "|" and its lines (the columns after
  // the margin column).
  bool EsikatseleViestiLista(TTulostusTaulu& Taulu) override {
    TLista l;
    QStringList otsikko;
    TTulostusGrid* h = Taulu.HeaderGrid();
    for (int r = 0; h && r < h->RowCount(); ++r)
      for (int c = 0; c < h->ColCount(); ++c)
        if (TTulostusCell* solu = h->FindCell(r, c, 0); solu && !solu->Text().trimmed().isEmpty())
          otsikko << solu->Text().trimmed();
    l.Otsikko = otsikko.join(QLatin1Char('|'));
    TTulostusGrid* m = Taulu.MainGrid();
    for (int r = 0; r < m->RowCount(); ++r) {
      QStringList rivi;
      for (int c = 1; c < m->ColCount(); ++c) {
        TTulostusCell* solu = m->FindCell(r, c, 0);
        rivi << (solu ? solu->Text() : QString());
      }
      while (!rivi.isEmpty() && rivi.last().isEmpty()) rivi.removeLast();
      l.Rivit.push_back(rivi);
    }
    Listat.push_back(l);
    return true;
  }
  bool VastaaTulostusValintaan(TTulostusTauluSelkar& t) override {
    ++Tulosteita;
    if (Kohde == Hylkaa) return true;
    t.SetTulostusKohde(Kohde);
    t.SetTiedosto(Tiedosto);
    return true;
  }
  TTulostusKohde Kohde = Hylkaa;
  QString Tiedosto;
  int Tulosteita = 0;
  std::vector<TLista> Listat;

 private:
  TTulostusPalvelutScope FScope{*this};
};

// Answers the next result message: records it and ticks its summary box
// when asked.
inline void OdotaTulos(TInteractionScript& Script, TTulosViesti& Tulos, bool Yhteenveto = false) {
  Script.ExpectModal(QStringLiteral("Tiedonsiirron tulos"), [&Tulos, Yhteenveto](TCustomForm& f) {
    auto& d = dynamic_cast<TOptionRequForm&>(f);
    Tulos.Teksti = d.Viesti->Text();
    Tulos.Ikoni = d.Icon();
    Tulos.Valintoja = d.BoxCount();
    if (Yhteenveto && d.BoxCount() > 0) dynamic_cast<TCheckBox*>(d.Box(0))->SetChecked(true);
    d.Ok->Click();
    return d.ModalResult();
  });
}

// A message box of the job as the user saw it: its text, icon and bounds.
struct TSiirtoViesti {
  QString Teksti;
  int Ikoni = 0;
  int Vasen = 0, Yla = 0, Leveys = 0, Korkeus = 0;
};

// Answers the next message box titled Otsikko with OK; records it when asked
// and, when Teksti is given, expects that text.
inline void OdotaViesti(TInteractionScript& Script, const QString& Otsikko, const QString& Teksti = QString(),
                        TSiirtoViesti* Viesti = nullptr) {
  Script.ExpectModal(Otsikko, [Otsikko, Teksti, Viesti](TCustomForm& f) {
    auto& d = dynamic_cast<TOptionRequForm&>(f);
    EXPECT_EQ(d.Caption(), Otsikko);
    if (!Teksti.isNull()) {
      EXPECT_EQ(d.Viesti->Text(), Teksti);
    }
    if (Viesti) *Viesti = {d.Viesti->Text(), d.Icon(), d.Left(), d.Top(), d.Width(), d.Height()};
    d.Ok->Click();
    return d.ModalResult();
  });
}

// Shows the job's dialog and runs Steps inside it.
inline void Dialogissa(TInteractionScript& Script, TCustomSiirto& Siirto,
                       const std::function<void(TCustomSiirtoForm&)>& Steps) {
  Script.ExpectModal(QStringLiteral("CustomSiirtoForm"), [Steps](TCustomForm& f) {
    auto& d = dynamic_cast<TCustomSiirtoForm&>(f);
    Steps(d);
    return static_cast<int>(mrCancel);
  });
  Siirto.ShowForm(nullptr);
}

// The rows of a job's list as texts.
inline QStringList Rivit(const TCustomSiirto& Siirto) {
  QStringList r;
  for (int i = 0; i < Siirto.SiirtoLista()->Count(); ++i) r << Siirto.SiirtoLista()->Get(i);
  return r;
}

inline QStringList Virheet(const TCustomSiirto& Siirto) {
  QStringList r;
  for (int i = 0; i < Siirto.VirheLista()->ErrorCount(); ++i) r << Siirto.VirheLista()->Row(i).join(QLatin1Char('|'));
  return r;
}

inline QStringList Tiedot(const TCustomSiirto& Siirto) {
  QStringList r;
  for (int i = 0; i < Siirto.InfoLista()->ErrorCount(); ++i) r << Siirto.InfoLista()->Row(i).join(QLatin1Char('|'));
  return r;
}

// A program's output and exit code.
struct TAjo {
  int Koodi = -1;
  QByteArray Ulos;
  QByteArray Virhe;
};

inline TAjo Aja(const QString& Ohjelma, const QStringList& Argumentit) {
  QProcess p;
  p.start(Ohjelma, Argumentit);
  TAjo a;
  if (!p.waitForFinished(20000)) return a;
  a.Koodi = p.exitCode();
  a.Ulos = p.readAllStandardOutput();
  a.Virhe = p.readAllStandardError();
  return a;
}

// The file's text through glibc's iconv from the given character set; the
// test fails when iconv refuses it.
inline QString Iconv(const QString& Tiedosto, const char* Merkisto) {
  const TAjo a = Aja(QStringLiteral("iconv"), {QStringLiteral("-f"), QString::fromLatin1(Merkisto),
                                               QStringLiteral("-t"), QStringLiteral("UTF-8"), Tiedosto});
  EXPECT_EQ(a.Koodi, 0) << a.Virhe.toStdString();
  return QString::fromUtf8(a.Ulos);
}

// The lines of a file, each without its CR LF; the test fails on a line
// without CR before LF or a last line without a line end.
inline std::vector<QByteArray> CrLfRivit(const QByteArray& Data) {
  std::vector<QByteArray> rivit;
  qsizetype alku = 0;
  while (alku < Data.size()) {
    const qsizetype lf = Data.indexOf('\n', alku);
    if (lf < 0) {
      ADD_FAILURE() << "no line end after byte " << alku;
      break;
    }
    EXPECT_TRUE(lf > alku && Data.at(lf - 1) == '\r') << "LF without CR at byte " << lf;
    rivit.push_back(Data.mid(alku, lf - alku - 1));
    alku = lf + 1;
  }
  return rivit;
}

}  // namespace siirtotest
