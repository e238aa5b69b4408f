#include "session/Hakukutsu.h"

#include "Utils/Locale.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

const QString kErotin = QStringLiteral("<|>");

bool OnKylla(const QString& Arvo) {
  const QString a = Arvo.trimmed().toLower();
  return a == QStringLiteral("kyllä") || a == QLatin1String("ja") || a == QLatin1String("yes") ||
         a == QLatin1String("1") || a == QLatin1String("true");
}

// The part before the next separator; Loput keeps what follows it (from
// the second character after it). False when no separator is left.
bool Osa(QString& Loput, QString& Osa) {
  const qsizetype i = Loput.indexOf(kErotin);
  if (i < 0) return false;
  Osa = Loput.left(std::max<qsizetype>(0, i - 1));
  Loput = Loput.mid(i + kErotin.size() + 1);
  return true;
}

}  // namespace

void PuraValmisHakuRivi(const QString& Rivi, int32_t AsetusIdHaut, QString& Nimi, QString& HakuRivi) {
  QString loput = Rivi;
  Nimi.clear();
  HakuRivi.clear();
  if (!Osa(loput, Nimi)) {
    Nimi = Rivi;
    return;
  }
  if (!Osa(loput, HakuRivi)) {
    HakuRivi = loput;
    return;
  }
  // A nameless item is not listed: it gets no marks.
  if (Nimi.isEmpty()) return;
  QString oletusTeksti;
  if (!Osa(loput, oletusTeksti)) {
    // The default flag alone, as older servers write it.
    if (loput == QStringLiteral("Kyllä") || loput == QLatin1String("Ja") || loput == QLatin1String("1"))
      Nimi += LocText(257, QStringLiteral(" (oletus)"));
    return;
  }
  const bool oletus = OnKylla(oletusTeksti);
  bool info = false;
  QString infoTeksti;
  if (Osa(loput, infoTeksti)) info = OnKylla(infoTeksti);
  bool ok = false;
  const int32_t omistaja = loput.trimmed().toInt(&ok);
  const bool muu = ok && omistaja > 0 && omistaja != AsetusIdHaut;
  if (muu) Nimi = QStringLiteral("* ") + Nimi;
  if (oletus)
    Nimi += muu ? QStringLiteral(" ") + LocText(7097, QStringLiteral("(oletus-multi)"))
                : LocText(257, QStringLiteral(" (oletus)"));
  if (info && !muu) Nimi += LocText(5945, QStringLiteral(" (info)"));
}

void HaeValmiitHaut(TKanta* Kanta, const TValmisHakuCallback& Callback, int Laji, const QString& HakuTyyppi) {
  TClientKannat* kannat = ClientKannat();
  TVuDerovuTalk* talk = SelkarTalk();
  if (!Kanta || !kannat || !talk || !Callback) return;
  TKanta* hku = kannat->FindRekByName(Kanta->Nimi() + QStringLiteral(".hku"));
  if (!hku) return;
  QString haku;
  QString tulos;
  if (Laji == 2) {
    tulos = QStringLiteral("K2&\"<|>\"&K3&\"<|>\"&K10&\"<|>\"&K53&\"<|>\"&K15");
    haku = QStringLiteral("#TUH#K2=\"*\" AND (K50=\"2\")");
  } else {
    tulos = QStringLiteral("K2&\"<|>\"&K3&\"<|>\"&K10&\"<|>\"&K15");
    TSelkarKentat* kentat = SelkarKentat();
    const bool kyllaEi = kentat && kentat->KentanTyyppi(hku, 1) == 6;
    haku = kyllaEi ? QStringLiteral("#TUH#K1=%B0% AND K2=\"*\" AND (K50=\"%1\" OR K50=\"\")").arg(Laji)
                   : QStringLiteral("#TUH#K2=\"*\" AND (K50=\"%1\" OR K50=\"\")").arg(Laji);
    if (!HakuTyyppi.isEmpty()) haku += QStringLiteral(" AND K70=\"%1\"").arg(HakuTyyppi);
  }
  TPikaHakuOsumat osumat;
  talk->HaeHaku(hku->Nimi(), haku, tulos, osumat);
  const int32_t oma = talk->Oikeudet() ? talk->Oikeudet()->AsetusIdHaut() : 0;
  for (const TPikaHakuOsuma& o : osumat) {
    QString nimi, rivi;
    PuraValmisHakuRivi(o.Nimi, oma, nimi, rivi);
    if (nimi.isEmpty()) continue;
    Callback(o.Numero, nimi, rivi);
  }
}

void HaeValmiitAakkostukset(TKanta* Kanta, const TValmisHakuCallback& Callback) {
  HaeValmiitHaut(Kanta, Callback, 2, QString());
}

bool SamatIlmanSulkeita(const QString& A, const QString& B) {
  auto ilman = [](QString s) {
    s.remove(QLatin1Char('{'));
    s.remove(QLatin1Char('}'));
    return s;
  };
  return ilman(A) == ilman(B);
}
