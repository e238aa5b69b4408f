#include "registry/national/AuraSiirto.h"

#include <QStringList>
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/national/CustomSiirtoFrm.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

QString AuraTeksti(int32_t Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); }

// A packed date as dd.mm.yyyy; '' for none.
QString AuraPvm(const QByteArray& Raw) {
  return Raw.isEmpty() ? QString() : FormatDateTime(QStringLiteral("dd.mm.yyyy"), PvmRawToDate(Raw, true));
}

}  // namespace

// ---------------------------------------------------------------------------
// Rows

void TAuraSiirtoRivi::Clear() {
  for (QString* s : {&HenkiloTunnus, &Etunimet, &Sukunimi, &Sukupuoli, &Lahiosoite, &PostiNro, &KotiPuh, &Email,
                     &Kotikunta, &Aidinkieli, &Kotikieli, &Kansalaisuus, &Opettaja, &Luokka, &PostiTP, &Huoltajuus})
    s->clear();
}

void TAuraSiirtoPKRivi::Clear() {
  TAuraSiirtoRivi::Clear();
  for (QString* s : {&Paatokset, &Huoltajat, &Turvakielto, &MatkaPuh, &LuokkaAste, &OppTyyppi}) s->clear();
}

// ---------------------------------------------------------------------------
// TAuraSiirto

TAuraSiirto::TAuraSiirto(std::unique_ptr<TAuraSiirtoRivi> Rivi) : FRivi(std::move(Rivi)) {
  SetCharSet(csAnsi);
  SetKanta(OppHenkKanta());
  SetHakuRivi(QStringLiteral("K1=%B0%"));
  SetAakkostus(QStringLiteral("K2&K3"));
  if (TVuDerovuTalk* talk = SelkarTalk()) {
    TClientOikeudet* o = talk->Oikeudet();
    const int32_t koulu = o && o->KouluIdx() > 0 ? o->KouluIdx() : 1;
    FKouluKoodi = talk->GetFieldText(QStringLiteral("Kouluntiedot"), koulu, 202);
  }
  FRivi->KouluKoodi = FKouluKoodi;
  if (Kanta()) FRekKortti = Kanta()->RekKorttiCreate();
}

TAuraSiirto::~TAuraSiirto() = default;

QString TAuraSiirto::GetOhje() {
  return AuraTeksti(5109, "Tämä toiminto tekee siirtotiedoston koulun opiskelijoista siirrettäväksi Auraan.");
}

void TAuraSiirto::AlustaForm() { FHakuValinta = LuoOpiskelijaValinta(); }

void TAuraSiirto::Hae() {
  // The choice is read while its dialog is shown (the dialog owns it).
  if (SiirtoForm() && FHakuValinta && FHakuValinta->ItemIndex() == 1)
    HaeRekisteriruudusta();
  else
    TCustomSiirto::Hae();
}

QString TAuraSiirto::Koodi(const QString& Kanta, const QString& Lauseke, int32_t Kortti) {
  return Kortti > 0 && Cache() ? Cache()->Get(Kanta, Lauseke, Kortti, 0) : QString();
}

QString TAuraSiirto::RakennaRivi(int32_t kortti) {
  TRekKortti* k = FRekKortti.get();
  FVirhe = false;
  if (!k || !k->Read(kortti)) return QString();
  const QString hetu = k->GetHetu(5);
  if (hetu.isEmpty())
    AddError(AuraTeksti(5106, "Ei henkilötunnusta"));
  else if (!CheckHetu(hetu, true, false))
    AddError(AuraTeksti(5004, "vaillinainen henkilötunnus"));
  const QString sukunimi = k->GetText(2);
  if (sukunimi.isEmpty()) AddError(AuraTeksti(5104, "Ei sukunimeä"));
  const QString etunimet = k->GetText(3);
  if (etunimet.isEmpty()) AddError(AuraTeksti(5103, "Ei etunimeä"));
  if (FVirhe) return QString();

  TAuraSiirtoRivi& r = *FRivi;
  r.HenkiloTunnus = hetu;
  r.Sukunimi = sukunimi;
  r.Etunimet = etunimet;
  const int32_t sukupuoli = VarRawToInt(k->Get(6));
  // The card's 1 (a man) is Aura's 2, and 2 its 1.
  r.Sukupuoli = sukupuoli == 1 ? QStringLiteral("2") : sukupuoli == 2 ? QStringLiteral("1") : QString();
  r.Lahiosoite = k->GetText(20);
  SplitCodeAndName(k->GetText(21), r.PostiNro, r.PostiTP);
  r.KotiPuh = k->GetText(22);
  r.Email = k->GetText(33);
  r.Kotikunta = Koodi(QStringLiteral("kunnat"), QStringLiteral("K3"), k->GetLink(60));
  r.Aidinkieli = Koodi(QStringLiteral("kielet"), QStringLiteral("K3"), k->GetLink(43));
  r.Kotikieli = Koodi(QStringLiteral("kielet"), QStringLiteral("K3"), k->GetLink(45));
  r.Kansalaisuus = Koodi(QStringLiteral("maat"), QStringLiteral("K3"), k->GetLink(50));
  r.Opettaja = Koodi(QStringLiteral("opthenk"), QStringLiteral("K2&K3"), k->GetLink(152)).trimmed();
  if (r.Opettaja.isEmpty())
    r.Opettaja = Koodi(QStringLiteral("lk"), QStringLiteral("K4^K2&K4^K3"), k->GetLink(8)).trimmed();
  r.Luokka = Koodi(QStringLiteral("lk"), QStringLiteral("K2"), k->GetLink(8));
  r.Huoltajuus = Koodi(QStringLiteral("huoltajuus"), QStringLiteral("K3"), k->GetLink(104));
  TaytaRivi();
  return MuodostaRivi(QString());
}

void TAuraSiirto::TaytaRivi() {}

QString TAuraSiirto::MuodostaRivi(const QString& Rivi) {
  QString r = Rivi;
  while (r.endsWith(QLatin1Char('#'))) r.chop(1);
  FRivi->Clear();
  return r;
}

// ---------------------------------------------------------------------------
// TAuraPkSiirto

TAuraPkSiirto::TAuraPkSiirto() : TAuraSiirto(std::make_unique<TAuraSiirtoPKRivi>()) {}

void TAuraPkSiirto::TaytaRivi() {
  TRekKortti* k = FRekKortti.get();
  TAuraSiirtoPKRivi& r = PkRivi();
  r.KouluKoodi = Koodi(QStringLiteral("kouluntiedot"), QStringLiteral("K202"), MultiEkaLinkki(k->Get(15)));
  r.MatkaPuh = k->GetText(23);
  r.LuokkaAste = Koodi(QStringLiteral("lkasteet"), QStringLiteral("K20"), k->GetLink(9));
  switch (VarRawToInt(k->Get(170))) {
    case 1: r.OppTyyppi = QStringLiteral("1"); break;
    case 2:
    case 3:
    case 5: r.OppTyyppi = QStringLiteral("9"); break;
    case 4: r.OppTyyppi = QStringLiteral("2"); break;
    default: r.OppTyyppi.clear(); break;
  }

  // Decisions: each item followed by ",", its own commas as blanks.
  QString paatokset;
  auto lisaa = [&paatokset](QString Teksti) {
    Teksti = Teksti.trimmed();
    Teksti.replace(QLatin1Char(','), QLatin1Char(' '));
    if (!Teksti.isEmpty()) paatokset += Teksti + QLatin1Char(',');
  };
  const QByteArray pvmt = k->Get(4280);
  for (int32_t i = 1; i <= MultiRivienLkm(pvmt); ++i) {
    QString t = AuraPvm(MultiRivi(pvmt, i)) + QLatin1Char(' ') + RawToStr(MultiRivi(k->Get(4282), i)) + QLatin1Char(' ');
    if (const int32_t virasto = VarRawToInt(MultiRivi(k->Get(4281), i)); virasto > 0)
      t += Koodi(QStringLiteral("paatoksetvirasto"), QStringLiteral("K2&L3"), virasto);
    lisaa(t);
  }
  const QByteArray linkit = k->Get(9202);
  TVuDerovuTalk* talk = SelkarTalk();
  for (int32_t i = 1; i <= MultiRivienLkm(linkit); ++i) {
    const int32_t paatos = VarRawToInt(MultiRivi(linkit, i));
    if (talk && paatos > 0)
      lisaa(talk->GetWithParseri(QStringLiteral("opppaatokset"), QStringLiteral("K20&K22&K4^K2&K4^L3"), paatos, nullptr, 0));
  }
  if (paatokset.endsWith(QLatin1Char(','))) paatokset.chop(1);
  r.Paatokset = paatokset;

  r.Turvakielto.clear();
  if (!k->Get(1740).isEmpty())
    r.Turvakielto = AuraTeksti(4998, "Turvakielto") + QLatin1Char(' ') + AuraPvm(k->Get(1740)) + QLatin1Char('-') +
                    AuraPvm(k->Get(1741));

  // At most three guardians. A guardian kind in field 103 gives them all
  // one code; otherwise each row of field 92 has its own, and an unknown
  // one ends the list.
  const int32_t laji = VarRawToInt(k->Get(103));
  const bool yhteinen = laji >= 1 && laji <= 5;
  const QByteArray koodit = k->Get(92);
  const int32_t lkm = MultiRivienLkm(k->Get(yhteinen ? 90 : 92));
  auto rivi = [k](int32_t Kentta, int32_t Rivi) { return RawToStr(MultiRivi(k->Get(Kentta), Rivi)); };
  QString huoltajat;
  for (int32_t i = 1; i <= std::min(lkm, 3); ++i) {
    QString koodi;
    if (yhteinen) {
      koodi = QStringLiteral("#") + QString::number(laji);
    } else {
      switch (VarRawToInt(MultiRivi(koodit, i))) {
        case 1: koodi = QStringLiteral("#1"); break;
        case 2: koodi = QStringLiteral("#2"); break;
        case 3:
        case 4:
        case 5:
        case 6: koodi = QStringLiteral("#5"); break;
        case 7: koodi = QStringLiteral("#3"); break;
        case 8: koodi = QStringLiteral("#4"); break;
        default: break;
      }
      if (koodi.isEmpty()) break;
    }
    const QString postitus = rivi(94, i);
    QString puhelimet = rivi(95, i).trimmed();
    const QString toinen = rivi(96, i).trimmed();
    if (!toinen.isEmpty()) puhelimet = puhelimet.isEmpty() ? toinen : puhelimet + QStringLiteral(", ") + toinen;
    huoltajat += koodi + QLatin1Char('#') + (rivi(90, i) + QLatin1Char(' ') + rivi(91, i)).trimmed() + QLatin1Char('#') +
                 rivi(93, i) + QLatin1Char('#') + postitus.left(5).trimmed() + QLatin1Char('#') +
                 postitus.mid(5).trimmed() + QStringLiteral("##") + puhelimet + QLatin1Char('#') + rivi(97, i) +
                 QLatin1Char('#') + rivi(98, i) + QLatin1Char('#');
  }
  r.Huoltajat = huoltajat;
}

QString TAuraPkSiirto::MuodostaRivi(const QString&) {
  const TAuraSiirtoPKRivi& r = PkRivi();
  const QString rivi = r.HenkiloTunnus + QLatin1Char('#') + r.Etunimet + QLatin1Char('#') + r.Sukunimi +
                       QLatin1Char('#') + r.Sukupuoli + QLatin1Char('#') + r.Lahiosoite + QLatin1Char('#') +
                       r.PostiNro + QLatin1Char('#') + r.PostiTP + QLatin1Char('#') + r.KotiPuh + QLatin1Char('#') +
                       r.MatkaPuh + QLatin1Char('#') + r.Email + QLatin1Char('#') + r.Kotikunta + QLatin1Char('#') +
                       r.Aidinkieli + QLatin1Char('#') + r.Kotikieli + QLatin1Char('#') + r.Kansalaisuus +
                       QStringLiteral("##") + r.KouluKoodi + QLatin1Char('#') + r.LuokkaAste + QStringLiteral("###") +
                       r.Opettaja + QLatin1Char('#') + r.Luokka + QLatin1Char('#') + r.OppTyyppi +
                       QStringLiteral("####") + r.Paatokset + QLatin1Char('#') + r.Huoltajuus + QStringLiteral("##") +
                       r.Turvakielto + QLatin1Char('#') + r.Huoltajat;
  return TAuraSiirto::MuodostaRivi(rivi);
}
