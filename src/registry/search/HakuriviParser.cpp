/*
 * Replaces the placeholders in search lines with values obtained from two callbacks, working token
 * by token. ParseHakurivi handles one line and ParseTulHakurivi the condition and content of every
 * cell in a grid; both hand the text to ParseRivi, which rebuilds it from the tokens of a
 * TRiviParseri. Cancelling is signalled through FCancel, since an empty string can also be a
 * normal result. Remembered answers live in FDefaults until Clear, which the two entry points call
 * at different times.
 */
#include "registry/search/HakuriviParser.h"

#include <vector>

#include "Utils/Locale.h"
#include "controls/HakuriviAsText.h"
#include "platform/DateTime.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "session/CliTul.h"
#include "session/RiviParseri.h"

namespace {

// The text with the blanks at its end removed.
QString IlmanLoppuvalilyonteja(QString S) {
  while (!S.isEmpty() && S.back() == QLatin1Char(' ')) S.chop(1);
  return S;
}

// Null for an empty name or when there is no register list; ParseRivi then tracks no functions, so
// date questions get the general caption.
TKanta* KantaNimella(const QString& Nimi) {
  TClientKannat* kannat = ClientKannat();
  return kannat && !Nimi.isEmpty() ? kannat->FindRekByName(Nimi) : nullptr;
}

}  // namespace

void THakuriviParser::Clear() { FDefaults.clear(); }

// Splits so that Etuliite + Loput always equals Rivi. "-K1" gives "-" and "K1"; "#KNT##ALL#K1"
// gives "#KNT##ALL#" and "K1". The double prefix is tested first, as otherwise "#KNT#" would match
// and leave "#ALL#" in the part to be parsed.
void THakuriviParser::ErotaEtuliite(const QString& Rivi, QString& Etuliite, QString& Loput) {
  Etuliite.clear();
  if (Rivi.startsWith(QLatin1String("#KNT##ALL#"))) {
    Etuliite = Rivi.left(10);
  } else {
    for (const char* e : {"#TUH#", "#TUL#", "#KNT#", "#ALL#"})
      if (Rivi.startsWith(QLatin1String(e))) Etuliite = Rivi.left(5);
    if (Etuliite.isEmpty() && !Rivi.isEmpty() &&
        (Rivi.front() == QLatin1Char('#') || Rivi.front() == QLatin1Char('-') || Rivi.front() == QLatin1Char('*')))
      Etuliite = Rivi.left(1);
  }
  Loput = Rivi.mid(Etuliite.size());
}

// The "#" is part of the comparison, so key "V2" does not pick up a value stored under "V22". An
// empty result means nothing is remembered.
QString THakuriviParser::HaeOletus(const QString& Avain) const {
  const QString alku = Avain + QLatin1Char('#');
  for (const QString& d : FDefaults)
    if (d.startsWith(alku)) return d.mid(alku.size());
  return QString();
}

QString THakuriviParser::ParseRivi(const QString& Rivi, TRiviParseri* Parseri, TKanta* Kanta) {
  // Without events a line that holds no placeholder comes back as it is;
  // a placeholder cancels.
  if (!Parseri || Rivi.isEmpty()) return QString();
  QString etuliite, loput;
  ErotaEtuliite(Rivi, etuliite, loput);
  Parseri->SetHakurivi(loput);
  QString tulos;
  QString naytto;  // the line as far as it has got, for the questions' info
  QString funktio;
  int32_t i = 0;
  int32_t pvmLaskuri = 0;
  // Callers must look at FCancel after each call, because the returned string alone does not tell
  // a cancel from an empty line.
  auto peru = [this] {
    FCancel = true;
    return QString();
  };
  auto lisaa = [&](const QString& S) {
    tulos += S;
    naytto += S;
  };
  auto luettava = [&](const QString& S) { return S.isEmpty() ? QString() : KannanHakuriviAsText(Kanta, S, -1); };
  QString pala = Parseri->HaePala();
  while (!pala.isEmpty()) {
    // The position just after this token, kept to detect a gap before the next one.
    const int32_t loppu = Parseri->Kursori();
    if (Kanta && pala.startsWith(QLatin1Char('F'))) {
      funktio = pala;
      i = 0;
      pvmLaskuri = 0;
    }
    // i counts the opening braces since the function token, so it is 1 in the first parameter and
    // 2 in the second.
    if (pala == QLatin1String("{")) ++i;
    int32_t n = 0;
    if (pala.startsWith(QLatin1Char('V'))) {
      bool ok = false;
      n = pala.mid(1).toInt(&ok);
      if (!ok) n = 0;
    }
    // Drops these 13 characters from the text shown in questions only; tulos keeps them, so the
    // finished line is unchanged.
    if (n > 0 && (naytto.startsWith(QLatin1String("K1=%B1% AND (")) || naytto.startsWith(QLatin1String("K1=%B0% AND ("))))
      naytto.remove(0, 13);
    if (n == 19) {
      // pvmLaskuri holds how many date parameters ("P") remain, this one included. For types "PP"
      // the first date gets 2 and is captioned as the start, the next gets 1 and is the end. If
      // the first placeholder stands in parameter 2, the "P" before it is subtracted and it gets 1
      // at once. A sole date gets -1, so neither caption is added.
      if (pvmLaskuri == 0 && !funktio.isEmpty()) {
        TSelkarKentat* kentat = SelkarKentat();
        TKenttaMaaritys* m = kentat ? kentat->Funktio(Kanta, funktio.mid(1, 4).toInt()) : nullptr;
        const QString tyypit = m ? m->Parametrit() : QString();
        const int32_t c = static_cast<int32_t>(tyypit.count(QLatin1Char('P')));
        if (c == 1) {
          pvmLaskuri = -1;
        } else {
          pvmLaskuri = c;
          if (i > 1) pvmLaskuri -= static_cast<int32_t>(tyypit.left(i - 1).count(QLatin1Char('P')));
        }
      }
      // The parameter position is in the key, so a function's start and end dates are remembered
      // separately.
      const QString avain = funktio + QString::number(i);
      QString arvo = HaeOletus(avain);
      if (arvo.isEmpty()) {
        arvo = FormatDateTime(QStringLiteral("dd.mm.yyyy"), Date());
        QString otsikko = luettava(funktio);
        if (otsikko.isEmpty()) otsikko = LocText(5580, QStringLiteral("päivämäärä"));
        QString info = luettava(naytto);
        if (info.isEmpty()) {
          info = LocText(8320, QStringLiteral("tulostettava tieto"), FLangId);
        } else if (pvmLaskuri == 2) {
          otsikko += QStringLiteral(" - ") + LocText(8321, QStringLiteral("aloituspäivämäärä"), FLangId);
        } else if (pvmLaskuri == 1) {
          otsikko += QStringLiteral(" - ") + LocText(8322, QStringLiteral("päättymispäivä"), FLangId);
        }
        if (!FGetUserValue || !FGetUserValue(arvo, FUseAsDefaultValue, otsikko, info, 4)) return peru();
        if (FUseAsDefaultValue) FDefaults << avain + QLatin1Char('#') + arvo;
      }
      lisaa(QStringLiteral("%D") + arvo + QLatin1Char('%'));
      // Counted down for a remembered date too, or the next date would get the wrong caption.
      --pvmLaskuri;
    } else if (n == 22 || n == 23) {
      // The key has no function in it, so one remembered text serves every V22 of the run. Only
      // V22 answers are stored; a V23 number is asked each time.
      const QString avain = QLatin1Char('V') + QString::number(n);
      QString arvo = HaeOletus(avain);
      if (arvo.isEmpty()) {
        QString otsikko = luettava(funktio);
        if (otsikko.isEmpty()) otsikko = LocText(8934, QStringLiteral("tieto"));
        QString info = luettava(naytto);
        if (info.isEmpty()) info = LocText(8320, QStringLiteral("tulostettava tieto"), FLangId);
        if (!FGetUserValue || !FGetUserValue(arvo, FUseAsDefaultValue, otsikko, info, n == 22 ? 0 : 1)) return peru();
        if (FUseAsDefaultValue && n == 22) FDefaults << avain + QLatin1Char('#') + arvo;
      }
      lisaa(arvo);
    } else if (n >= 24 && n <= 34) {
      QString arvo;
      const QString info = luettava(naytto);
      if (!FGetUserParam || !FGetUserParam(arvo, info, n)) return peru();
      lisaa(arvo);
    } else {
      lisaa(pala);
    }
    // Kursori stands after the token just read, so subtracting its length gives its start. If the
    // last token ended at 5 and a 3-character token leaves the cursor at 9, it began at 6 and a
    // blank is added.
    const QString seuraava = Parseri->HaePala();
    // Skipped characters between two tokens come out as one blank.
    if (!seuraava.isEmpty() && Parseri->Kursori() - seuraava.size() != loppu) lisaa(QStringLiteral(" "));
    pala = seuraava;
  }
  return etuliite + IlmanLoppuvalilyonteja(tulos);
}

QString THakuriviParser::ParseHakurivi(const QString& KantaNimi, const QString& Hakurivi) {
  FCancel = false;
  TRiviParseri parseri;
  QString r;
  try {
    r = ParseRivi(Hakurivi, &parseri, KantaNimella(KantaNimi));
  } catch (...) {
    // Remembered values are dropped on an exception as well, so they cannot answer questions in
    // the next line.
    Clear();
    throw;
  }
  Clear();
  return FCancel ? QString() : r;
}

QByteArray THakuriviParser::ParseTulHakurivi(const QString& KantaNimi, const QByteArray& HakuriviBin,
                                            bool ClearDefaults, int32_t GridTyyppi) {
  FCancel = false;
  TKanta* kanta = nullptr;
  if (!KantaNimi.isEmpty()) {
    // Grid types 1 to 4 name their own register in place of KantaNimi, but only when KantaNimi is
    // not empty.
    switch (GridTyyppi) {
      case 1: case 3: kanta = KantaNimella(QStringLiteral("oppsuor")); break;
      case 2: kanta = KantaNimella(QStringLiteral("pksuor")); break;
      case 4: kanta = KantaNimella(QStringLiteral("opphenk.poi")); break;
      default: kanta = KantaNimella(KantaNimi); break;
    }
  }
  TRekKorttiBase kortti;
  kortti.SetData(HakuriviBin);
  // The fields are collected first because the loop below writes to kortti, which must not change
  // while GetFirst and GetNext walk it.
  std::vector<std::pair<int32_t, QByteArray>> kentat;
  QByteArray d;
  for (int32_t n = kortti.GetFirst(d); n > 0; n = kortti.GetNext(d))
    if (!d.isEmpty()) kentat.emplace_back(n, d);
  TCliTulGrid grid;
  TRiviParseri parseri;
  for (const auto& [n, data] : kentat) {
    auto* solu = static_cast<TCliTulCell*>(grid.AddCell(data));
    // Read before the cell is altered and written back last, so the cell keeps its type.
    const QString tyyppi = solu->SolutyyppiStr();
    const QString ehto = ParseRivi(solu->Ehto(), &parseri, kanta);
    if (FCancel) break;
    const QString tieto = ParseRivi(solu->Tieto(), &parseri, kanta);
    if (FCancel) break;
    // Cells without placeholders usually come back equal and then keep their original bytes.
    if (ehto != solu->Ehto() || tieto != solu->Tieto()) {
      solu->SetEhto(ehto);
      solu->SetTieto(tieto);
      solu->SetSolutyyppiStr(tyyppi);
      kortti.Add(n, grid.MakeCellMaaritys(solu));
    }
  }
  // With ClearDefaults false the answers carry over to the next grid of the same printout.
  if (ClearDefaults) Clear();
  return FCancel ? QByteArray() : kortti.Data();
}
