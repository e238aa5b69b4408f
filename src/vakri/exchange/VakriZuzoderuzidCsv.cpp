/*
 * Composes the lines of the import record stream for students, teachers, rooms, other resources,
 * staff, classes, course and placement types and projects. Each line function starts a
 * TZuzoderuzidRivi with the record type and chains its values in position order, so the order of
 * the calls is the file format. The helpers above and the tag and identity code functions prepare
 * single values. Nothing is kept between calls; each function returns a finished line without its
 * line end.
 */
#include "vakri/exchange/VakriZuzoderuzidCsv.h"

#include "Utils/utils.h"
#include "platform/CodePages.h"
#include "vakri/model/VakriBaseKoulu.h"

namespace {

const QChar kLainaus = u'"';

QString Lainattu(const QString& S) { return kLainaus + S + kLainaus; }

// Removes the ordinary blank wherever it stands, also inside the text; tabs and other white space
// stay.
QString IlmanValeja(const QString& S) {
  QString t = S;
  t.remove(u' ');
  return t;
}

// " 2 " gives "2" and "007" gives "7". Empty text, letters and a number too large for 32 bits all
// give "0".
QString LukuTeksti(const QString& S) {
  bool ok = false;
  const int32_t n = S.trimmed().toInt(&ok);
  return QString::number(ok ? n : 0);
}

// The identifier the registry gave, else the one generated from the card.
QString Tunniste(const TZuzoderuzidResurssi& R, const QString& Nimi, const QString& Etunimet,
                 const QString& Lyhenne) {
  if (!R.Tunniste.isEmpty()) return R.Tunniste;
  // The default branch serves persons, students included in principle; their identifier comes from
  // card number and names, while the abbreviation is used for rooms and other resources.
  switch (R.Tyyppi) {
    case TZuzoderuzidTyyppi::Huone:
      return TVakriTunnisteGenerator::GenerateTunnisteHne(R.KorttiNro, Lyhenne);
    case TZuzoderuzidTyyppi::MuuResurssi:
      return TVakriTunnisteGenerator::GenerateTunnisteMuu(R.AsiakasNro, Lyhenne);
    default:
      return TVakriTunnisteGenerator::GenerateTunnisteHlo(R.KorttiNro, Nimi, Etunimet);
  }
}

}  // namespace

// The commas stay even when a part is empty, so Kp "100" and Tun2 "7" give "100,,7" and the parts
// keep their places.
QString ZuzoderuzidTiliArvo(const TZuzoderuzidTili& Tili) {
  const QString t = Tili.Kp + u',' + Tili.Tun1 + u',' + Tili.Tun2;
  return t == QLatin1String(",,") ? QString() : t;
}

QString ZuzoderuzidHetuArvo(const QString& Hetu) {
  const QByteArray raw = HetuToRaw(Hetu);
  if (raw.contains('\r') || raw.contains('\n') || raw.contains("\",")) return QString();
  return CodePageToUnicode(CP_ACP, raw);
}

// The type is written without a comma in front; each later value brings its own leading comma, so
// a line never ends in a separator unless Ohita wrote it.
TZuzoderuzidRivi::TZuzoderuzidRivi(TZuzoderuzidTyyppi Tyyppi)
    : FTeksti(Lainattu(QString::number(static_cast<int32_t>(Tyyppi)))) {}

TZuzoderuzidRivi& TZuzoderuzidRivi::Arvo(const QString& S) { return Paljas(Lainattu(S)); }

TZuzoderuzidRivi& TZuzoderuzidRivi::Nimi(const QString& S) { return Arvo(TZizirUimiFormatter::GetValidText(S)); }

TZuzoderuzidRivi& TZuzoderuzidRivi::Luku(int64_t N) { return Arvo(QString::number(N)); }

// Arvo, Nimi and Luku all end up here, so the separator of a written value is added in one place.
TZuzoderuzidRivi& TZuzoderuzidRivi::Paljas(const QString& S) {
  FTeksti += u',';
  FTeksti += S;
  return *this;
}

// Ohita(3) adds ",,,", which moves the next value three positions on. Zero adds nothing.
TZuzoderuzidRivi& TZuzoderuzidRivi::Ohita(int Lkm) {
  for (int i = 0; i < Lkm; ++i) FTeksti += u',';
  return *this;
}

QString ZuzoderuzidOppilasRivi(const TZuzoderuzidOppilas& O) {
  // The names are filtered first, so that a generated identifier is built from the same spelling
  // that the line carries.
  const QString sukunimi = TZizirUimiFormatter::GetValidText(O.Sukunimi);
  const QString etunimet = TZizirUimiFormatter::GetValidText(O.Etunimet);
  const QString tunniste =
      O.Tunniste.isEmpty() ? TVakriTunnisteGenerator::GenerateTunnisteHlo(O.KorttiNro, sukunimi, etunimet) : O.Tunniste;
  const QString luokanTili = ZuzoderuzidTiliArvo(O.LuokanTili);
  const QString omaTili = ZuzoderuzidTiliArvo(O.OmaTili);
  return TZuzoderuzidRivi(TZuzoderuzidTyyppi::Oppilas)
      .Arvo(tunniste)
      .Luku(O.KorttiNro)
      .Arvo(sukunimi)
      .Arvo(etunimet)
      .Nimi(O.Kutsumanimi)
      .Nimi(O.Luokka)
      .Arvo(O.LkAste)
      .Nimi(O.LuokanKuvaus)
      .Arvo(LukuTeksti(O.Sukupuoli))
      .Arvo(O.ErityisLuokka)
      .Nimi(O.Koulu)
      .Nimi(O.LuokanKoulu)
      .Arvo(omaTili == luokanTili ? QString() : omaTili)
      .Arvo(luokanTili)
      .Arvo(ZuzoderuzidHetuArvo(O.Hetu))
      .Arvo(IlmanValeja(O.IcsNimi))
      .Teksti();
}

QString ZuzoderuzidResurssiRivi(const TZuzoderuzidResurssi& R) {
  const QString nimi = TZizirUimiFormatter::GetValidText(R.Nimi);
  const QString etunimet = TZizirUimiFormatter::GetValidText(R.Etunimet);
  const QString lyhenne = TZizirUimiFormatter::GetValidText(R.Lyhenne);
  const bool henkilo = R.Tyyppi == TZuzoderuzidTyyppi::Opettaja || R.Tyyppi == TZuzoderuzidTyyppi::Henkilokunta;
  // An other resource's generated identifier takes the abbreviation as it
  // came; a room's takes the filtered one.
  TZuzoderuzidRivi r(R.Tyyppi);
  // Positions 1 to 7 are common to the four types; a room or other resource leaves the first names
  // (4) and the call name (6) empty.
  r.Arvo(Tunniste(R, nimi, etunimet, R.Tyyppi == TZuzoderuzidTyyppi::MuuResurssi ? R.Lyhenne : lyhenne))
      .Luku(R.KorttiNro)
      .Arvo(nimi);
  if (henkilo)
    r.Arvo(etunimet);
  else
    r.Ohita();
  r.Arvo(lyhenne);
  if (henkilo)
    r.Nimi(R.Kutsumanimi);
  else
    r.Ohita();
  r.Arvo(ZuzoderuzidTiliArvo(R.Tili));
  switch (R.Tyyppi) {
    case TZuzoderuzidTyyppi::Opettaja: {
      QStringList muut;
      // Each identifier gets its own quotes and the joined list gets another pair: A and B are
      // written as ""A";"B"".
      for (const QString& t : R.MuutResurssit) muut << Lainattu(t);
      // The skip counts keep shared values in the same position for each type: the ICS name is at
      // 20 for a teacher, a room (8 and 9 written, ten skipped) and a staff member (eleven
      // skipped, then the identity code at 19). Change a count only together with the others.
      r.Ohita(5)
          .Luku(R.TavoiteMin)
          .Ohita(2)
          .Paljas(QString::number(R.AlkuPvm))
          .Paljas(QString::number(R.LoppuPvm))
          .Ohita()
          .Arvo(ZuzoderuzidHetuArvo(R.Hetu))
          .Arvo(IlmanValeja(R.IcsNimi))
          .Arvo(R.Nimike)
          .Arvo(R.Esimies.trimmed())
          .Ohita(3)
          .Arvo(R.OmaHuone)
          .Arvo(muut.join(u';'));
      break;
    }
    case TZuzoderuzidTyyppi::Huone:
      r.Arvo(R.MaxOppilaat).Arvo(R.Kayttoaste).Ohita(10).Arvo(IlmanValeja(R.IcsNimi));
      break;
    case TZuzoderuzidTyyppi::Henkilokunta:
      r.Ohita(11).Arvo(ZuzoderuzidHetuArvo(R.Hetu)).Arvo(IlmanValeja(R.IcsNimi)).Arvo(R.Nimike);
      break;
    default:
      break;
  }
  return r.Teksti();
}

QString ZuzoderuzidLuokkaRivi(const TZuzoderuzidLuokka& L) {
  return TZuzoderuzidRivi(TZuzoderuzidTyyppi::Luokka)
      .Arvo(L.Lyhenne)
      .Arvo(L.LkAste)
      .Arvo(L.Kuvaus)
      .Arvo(L.Koulu)
      .Arvo(L.ErityisLuokka)
      .Arvo(ZuzoderuzidTiliArvo(L.Tili))
      .Teksti();
}

QString ZuzoderuzidKurssiTyyppiRivi(const TZuzoderuzidTyyppiTieto& T) {
  // The two empty values hold positions 2 and 3, so that the colours land at 4 and 5 as in the
  // placement type line.
  return TZuzoderuzidRivi(TZuzoderuzidTyyppi::KurssiTyyppi)
      .Arvo(T.Nimi)
      .Arvo(QString())
      .Arvo(QString())
      .Arvo(T.Vari1)
      .Arvo(T.Vari0)
      .Teksti();
}

QString ZuzoderuzidSijoitusTyyppiRivi(const TZuzoderuzidTyyppiTieto& T) {
  return TZuzoderuzidRivi(TZuzoderuzidTyyppi::SijoitusTyyppi)
      .Arvo(T.Nimi)
      .Nimi(T.Lyhenne)
      .Arvo(QString())
      .Arvo(T.Vari1)
      .Arvo(T.Vari0)
      .Teksti();
}

QString ZuzoderuzidProjektiRivi(const TZuzoderuzidProjekti& P) {
  return TZuzoderuzidRivi(TZuzoderuzidTyyppi::Projekti)
      .Nimi(P.Nimi)
      .Nimi(P.Lyhenne)
      .Arvo(ZuzoderuzidTiliArvo(P.Tili))
      .Teksti();
}
