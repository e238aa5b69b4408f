// Invoice numbers and payment references: typed and counted on, found from
// the invoices stored per invoice type, or drawn from a yearly range.
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "platform/Format.h"
#include "registry/invoicing/LaskuFrm.h"
#include "session/CliTalk.h"
#include "session/ConnectionVariables.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"

namespace {

// Hands out an invoice number and a payment reference for each invoice of a run. LueViitePohja
// first takes the typed reference base; then MaaritaLaskuNro and after it MaaritaViiteNro are
// called per invoice, in that order, because the number call can fill an empty FViiteNro which the
// reference call then uses up. FLaskuNro and FViiteNro hold the next value to give, the latter
// without its check digit, while FLaskuNrot and FTammervaLaskuNro hold the last automatic number
// given. Searches in the invoicing register start the automatic series, and TarkistaTuplat
// searches again once the invoices are saved.
const QString& LaskutusNimi() {
  static const QString n = QStringLiteral("laskutus");
  return n;
}

// The digits of a reference without its grouping blanks.
QString IlmanValeja(QString S) { return S.remove(QLatin1Char(' ')); }

// Digit strings compared as numbers of any length.
bool SuurempiNumero(const QString& A, const QString& B) {
  // Both sides are padded with zeros to one length, so that text order equals number order: "99"
  // against "100" is compared as "099". Finnish references may have 20 digits, more than an
  // int64_t can hold.
  const qsizetype n = std::max(A.size(), B.size());
  return A.rightJustified(n, QLatin1Char('0')) > B.rightJustified(n, QLatin1Char('0'));
}

}  // namespace

bool TLaskuttaja::TammervaNumerointi() { return ServerFacts().SrvFeatureBit6; }

// Locks the fields the run will fill and empties those to be typed. With anLasku (2) the number
// field shows the automatic text and the reference stays open for typing; anViite (3) does the
// reverse.
void TLaskuttaja::AsetaAutoNrot(uint8_t Valinta) {
  const QString automaattinen = LocText(4307, QStringLiteral("automaattinen"));
  if (FEditViite) {
    const bool auto_ = Valinta == anLaskuJaViite || Valinta == anViite;
    FEditViite->EnableControl(!auto_);
    FEditViite->SetDataText(QString());
    // Shown as text: as a stored value the reference field keeps only a
    // valid reference, and the run reads no base from it.
    if (auto_) FEditViite->SetText(automaattinen);
  }
  if (FEditLaskuNro) {
    const bool auto_ = Valinta == anLaskuJaViite || Valinta == anLasku;
    FEditLaskuNro->EnableControl(!auto_);
    FEditLaskuNro->SetDataText(auto_ ? automaattinen : QString());
  }
}

void TLaskuttaja::AutoNrotChange(TObject*) {
  if (FEditAutoNrot) AsetaAutoNrot(static_cast<uint8_t>(std::clamp(FEditAutoNrot->GetDataLink(), 0, 3)));
}

void TLaskuttaja::LaskuTyyppiChange(TObject*) {
  const bool tyyppi = FEditLaskuTyyppi && FEditLaskuTyyppi->GetDataLink() > 0;
  if (FEditAutoNrot) {
    if (!tyyppi) {
      FEditAutoNrot->SetData(QByteArray());
      AsetaAutoNrot(anEi);
    }
    FEditAutoNrot->EnableControl(tyyppi);
  }
  // The counters belong to the previous type's series; cleared, they make the next automatic
  // number come from a new search.
  FLaskuNrot.clear();
  FTammervaLaskuNro = 0;
}

void TLaskuttaja::LueViitePohja() {
  // A valid typed reference loses its check digit and becomes the base, 1245 giving 124. Text that
  // FormatViitenumero rejects leaves the base empty, to be filled with the first invoice number or
  // from the stored invoices.
  const QString typed = FEditViite ? IlmanValeja(FEditViite->GetDataText()) : IlmanValeja(FViiteNro);
  const QString viite = FormatViitenumero(typed);
  FViiteNro = viite.isEmpty() ? QString() : viite.left(viite.size() - 1);
}

QString TLaskuttaja::ManuaalinenLaskuNro() {
  if (FLaskuNro.isEmpty()) FLaskuNro = QStringLiteral("1");
  const QString tulos = FLaskuNro;
  // The base is taken before the number is counted on, so the first reference is built on the very
  // number returned: "100" goes out, the base becomes "100" and the field shows "101".
  if (FViiteNro.isEmpty()) FViiteNro = FLaskuNro;
  IncDigitString(FLaskuNro);
  if (FEditLaskuNro) FEditLaskuNro->SetDataText(FLaskuNro);
  return tulos;
}

QString TLaskuttaja::TammervaLaskuNro(const QString& Etuliite, int32_t Pituus) {
  // Prefix "253" with Pituus 7 gives the range 2530000001 to 2539999999.
  const QString ala = Etuliite + QStringLiteral("1").rightJustified(Pituus, QLatin1Char('0'));
  const QString yla = Etuliite + QString(Pituus, QLatin1Char('9'));
  // FTammervaLaskuNro has two special values: 0 means the range has not been searched yet, -1 that
  // it is used up, after which calls return an empty number without searching.
  if (FTammervaLaskuNro == -1) return QString();
  if (FTammervaLaskuNro == 0) {
    TPikaHakuOsumat osumat;
    if (TVuDerovuTalk* talk = SelkarTalk())
      talk->HaeHaku(LaskutusNimi(), QStringLiteral("#ALL#K25>=%1 AND K25=<%2").arg(ala, yla), QStringLiteral("-K25"),
                    osumat);
    bool ok = false;
    // With no invoice in the range the counter starts one below its lower end, so the increment
    // below gives the first number. Otherwise the first hit is taken as the last number used.
    FTammervaLaskuNro = osumat.empty() ? ala.toLongLong() - 1 : osumat.front().Nimi.trimmed().toLongLong(&ok);
    if (!osumat.empty() && !ok) FTammervaLaskuNro = 0;
  }
  ++FTammervaLaskuNro;
  if (FTammervaLaskuNro >= ala.toLongLong() && FTammervaLaskuNro <= yla.toLongLong())
    return QString::number(FTammervaLaskuNro);
  FTammervaLaskuNro = -1;
  return QString();
}

QString TLaskuttaja::MaaritaLaskuNro(int32_t) {
  const int32_t valinta = FEditAutoNrot ? FEditAutoNrot->GetDataLink() : 0;
  if (valinta <= anEi || valinta > anViite) return ManuaalinenLaskuNro();
  // From the second automatic number on, the counter kept under key 0 answers without a new
  // search.
  for (auto& [koulu, nro] : FLaskuNrot)
    if (koulu == 0) return QString::number(++nro);
  const int32_t tyyppi = FEditLaskuTyyppi ? FEditLaskuTyyppi->GetDataLink() : 0;
  QString etuliite = FCache->Get(QStringLiteral("laskutyypit"), QStringLiteral("K90"), tyyppi, 0).trimmed();
  if (TammervaNumerointi()) {
    bool ok = false;
    // A K90 that is no positive integer is dropped. The digits after the year code stay eight in
    // total: a one-digit prefix leaves seven for the running number, an empty one eight.
    if (etuliite.toInt(&ok) < 1 || !ok) etuliite.clear();
    return TammervaLaskuNro(FVuosiKoodi + etuliite, 8 - static_cast<int32_t>(etuliite.size()));
  }
  // Types holding the same K90 text share one number series; a type without the text counts among
  // its own invoices.
  QString haku = etuliite.isEmpty()
                     ? QStringLiteral("K1=%B0% AND K36^V1=\"%1\"").arg(tyyppi)
                     : QStringLiteral("K1=%B0% AND K36^K90=\"%1\"").arg(etuliite);
  if (IsYesText(FCache->Get(QStringLiteral("laskutyypit"), QStringLiteral("K91"), tyyppi, 0)))
    haku.prepend(QStringLiteral("#ALL#"));
  FHaettuNrot = true;
  FTyypinHaku = haku;
  if ((valinta == anLaskuJaViite || valinta == anViite) && FViiteNro.isEmpty()) HaeViitePohja(haku);
  if (valinta == anViite) return ManuaalinenLaskuNro();
  const int64_t suurin = SuurinLaskuNro(haku, false);
  FLaskuNrot.emplace_back(0, suurin + 1);
  const QString tulos = QString::number(suurin + 1);
  // Reached with an empty base when just the number is automatic and no reference was typed: the
  // reference is then built on the invoice number.
  if (FViiteNro.isEmpty()) FViiteNro = tulos;
  return tulos;
}

void TLaskuttaja::HaeViitePohja(const QString& Haku) {
  TPikaHakuOsumat osumat;
  if (TVuDerovuTalk* talk = SelkarTalk()) talk->HaeHaku(LaskutusNimi(), Haku, QStringLiteral("K26"), osumat);
  QString suurin;
  for (const TPikaHakuOsuma& o : osumat) {
    if (FormatViitenumero(o.Nimi).isEmpty()) continue;
    const QString v = IlmanValeja(o.Nimi.trimmed());
    if (suurin.isEmpty() || SuurempiNumero(v, suurin)) suurin = v;
  }
  if (suurin.isEmpty()) {
    FViiteNro = QStringLiteral("1");
    return;
  }
  // The greatest reference loses its check digit before it is counted on: 1245 becomes 124 and
  // then 125, whose reference is 1258.
  FViiteNro = suurin.left(suurin.size() - 1);
  IncDigitString(FViiteNro);
}

int64_t TLaskuttaja::SuurinLaskuNro(const QString& Haku, bool IlmanVuotta) {
  TPikaHakuOsumat osumat;
  if (TVuDerovuTalk* talk = SelkarTalk()) talk->HaeHaku(LaskutusNimi(), Haku, QStringLiteral("K25"), osumat);
  int64_t suurin = 0;
  for (const TPikaHakuOsuma& o : osumat) {
    const QString t = IlmanVuotta ? o.Nimi.trimmed().mid(2) : o.Nimi.trimmed();
    bool ok = false;
    // Numbers with letters fail the conversion and are passed over. With IlmanVuotta "250017"
    // counts as 17.
    const int64_t n = t.toLongLong(&ok);
    if (ok && n > suurin) suurin = n;
  }
  return suurin;
}

QString TLaskuttaja::MaaritaViiteNro() {
  const QString r = FViiteNro;
  if (r.isEmpty()) return QString();
  IncDigitString(FViiteNro);
  // Shows the next invoice's reference in an open field, while r still holds the base for this
  // one.
  if (FEditViite && FEditViite->EnabledStatus())
    for (QChar d = u'0'; d <= u'9'; d = QChar(d.unicode() + 1))
      if (!FormatViitenumero(FViiteNro + d).isEmpty()) {
        FEditViite->SetDataText(FViiteNro + d);
        break;
      }
  // The check digit is found by trying all ten: base 124 is accepted with 5, as 1245.
  for (QChar d = u'0'; d <= u'9'; d = QChar(d.unicode() + 1)) {
    const QString v = FormatViitenumero(r + d);
    if (!v.isEmpty()) return v;
  }
  // A base that is no number (a typed invoice number with letters) is the
  // reference as it stands, without a check digit.
  return r;
}

void TLaskuttaja::TarkistaTuplat() {
  if (!FHaettuNrot || FTyypinHaku.isEmpty() || (FAnnetutNrot.isEmpty() && FAnnetutViitteet.isEmpty())) return;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  auto tuplat = [&](const QString& Aakkostus, const QStringList& Annetut, bool Viite) {
    TPikaHakuOsumat osumat;
    talk->HaeHaku(LaskutusNimi(), FTyypinHaku, Aakkostus, osumat);
    QStringList tulos;
    for (const QString& a : Annetut) {
      const QString avain = Viite ? IlmanValeja(a) : a.trimmed();
      if (avain.isEmpty() || tulos.contains(a)) continue;
      int n = 0;
      for (const TPikaHakuOsuma& o : osumat)
        if ((Viite ? IlmanValeja(o.Nimi) : o.Nimi.trimmed()) == avain) ++n;
      // The run's own invoice is already saved and counts as one hit, so a duplicate needs at
      // least two.
      if (n > 1) tulos << a;
    }
    return tulos;
  };
  FTuplaNrot = tuplat(QStringLiteral("K25"), FAnnetutNrot, false);
  FTuplaViitteet = tuplat(QStringLiteral("K26"), FAnnetutViitteet, true);
}
