// The register window's printing: a printout of the register's ".tul"
// definitions for the listed or selected cards, the report editor and the
// list-printout window, and the menu of the printouts printed last, kept in
// the user's settings.
#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/HakuriviAsText.h"
#include "controls/OptionReq.h"
#include "platform/Buttons.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StringList.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/register/RekRuutu.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

constexpr int kViimeisimpia = 10;

// Whose printout settings the searches use: 0 with right 134 on the
// register, else the user's printout settings.
int32_t TulosteAsetusId(TKanta* Kanta) {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  if (!o) return 0;
  if (Kanta && o->KannanOikeusSallittu(Kanta, 134)) return 0;
  return o->AsetusIdTulosteet();
}

}  // namespace

void TCustomRekRuutu::TulEditTulostaClick(TObject*) {
  if (Save && Save->Enabled() && !Clear()) return;
  TKanta* kanta = RekKanta();
  const int32_t n = RekRuutuPalvelut().TulostaTuloste(this, 0);
  if (n <= 0 || !kanta) return;
  TVuDerovuTalk* talk = SelkarTalk();
  const QString nimi = talk ? RawToStr(talk->GetField(kanta->Nimi() + QStringLiteral(".tul"), n, 2)) : QString();
  PaivitaViimeisinTuloste(n, nimi);
}

void TCustomRekRuutu::TulostuseditoriClick(TObject*) {
  if (Tallenna()) NaytaTulostusEditori(-1);
}

void TCustomRekRuutu::AvaaTulostusEditori(int32_t TulNro) { NaytaTulostusEditori(TulNro); }

// The report editor is a window of another module: the controller hands
// the request on (the recent printouts, the printout types and the
// printout to open); the editor's close event gives them back
// (TulostusEditoriSuljettu), however the editor was closed.
void TCustomRekRuutu::NaytaTulostusEditori(int32_t TulNro) {
  if (!FRekisteri) return;
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TTulEditRuutu");
  p.Kanta = FRekisteri->RekNimi();
  p.Tag = TulNro;
  p.Data = RecentTuls(false);
  p.HakuRivi = QString::fromLatin1(FValitutTulTyypit.toHex());
  FRekisteri->AvaaAliIkkuna(p);
}

void TCustomRekRuutu::TulostusEditoriSuljettu(const QByteArray& TulTyypit, const QByteArray& Viimeisimmat) {
  FValitutTulTyypit = TulTyypit;
  LataaViimeisimmatTulosteet(Viimeisimmat);
  SetEnabled(true);
}

void TCustomRekRuutu::LuettelotulostusClick(TObject*) {
  if (!Tallenna() || !FRekisteri) return;
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TLuetteloTul");
  p.Kanta = FRekisteri->RekNimi();
  FRekisteri->AvaaAliIkkuna(p);
}

void TCustomRekRuutu::TulostaNimiLista(TObject*) {
  if (!Tallenna() || !FRekisteri) return;
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TLuetteloTul");
  p.Kanta = FRekisteri->RekNimi();
  // Prints the name list in the controller's sort order.
  p.HakuRivi = FRekisteri->Aakkostus();
  p.Caption = KannanHakuriviAsText(RekKanta(), FRekisteri->Aakkostus(), -1);
  p.Tag = 1;
  FRekisteri->AvaaAliIkkuna(p);
}

QByteArray TCustomRekRuutu::RecentTuls(bool KaikkiTul) {
  if (KaikkiTul) return FRecentTuls;
  if (FRecentTuls.isEmpty()) return {};
  TIntegerArray numerot = TLinkMulti::ToArray(FRecentTuls);
  std::reverse(numerot.begin(), numerot.end());
  if (numerot.size() > 50) numerot.resize(50);
  TVuDerovuTalk* talk = SelkarTalk();
  TKanta* kanta = RekKanta();
  if (!talk || !kanta || numerot.empty()) return {};
  TPikaHakuOsumat osumat;
  talk->HaeAdvHaku(kanta->Nimi() + QStringLiteral(".tul"),
                   QStringLiteral("#TUL#K3=\"TulEdit\" AND (") + KorttinumerotHakuriviksi(numerot) +
                       QLatin1Char(')'),
                   QStringLiteral("V1"), 0, kViimeisimpia, 0, 0, osumat, 0, QStringLiteral(","),
                   TulosteAsetusId(kanta));
  TIntegerArray tulos;
  for (int32_t n : numerot)
    if (NumeroOsumissa(osumat, n)) tulos.push_back(n);
  return TLinkMulti::ToMulti(tulos);
}

void TCustomRekRuutu::LataaViimeisimmatTulosteet(const QByteArray& Tulosteet) {
  if (Tulosteet.isEmpty()) return;
  TIntegerArray numerot = TLinkMulti::ToArray(Tulosteet);
  std::reverse(numerot.begin(), numerot.end());
  QStringList rivi;
  for (int32_t n : numerot) rivi << QString::number(n);
  TVuDerovuTalk* talk = SelkarTalk();
  TKanta* kanta = RekKanta();
  if (!talk || !kanta || rivi.isEmpty()) return;
  TPikaHakuOsumat osumat;
  talk->HaeNumRivi(kanta->Nimi() + QStringLiteral(".tul"), rivi.join(QLatin1Char(',')), QStringLiteral("K2"), osumat,
                   false);
  for (const TPikaHakuOsuma& o : osumat) PaivitaViimeisinTuloste(o.Numero, o.Nimi);
}

void TCustomRekRuutu::LueViimeisimmatTulosteet() {
  TKanta* kanta = RekKanta();
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  TKayttajaAsetukset* a = o ? o->Asetukset() : nullptr;
  if (!kanta || !a) return;
  a->SetKantaNimi(kanta->Nimi() + QStringLiteral(".tul"));
  const QByteArray tulosteet = a->Asetus(1, false);
  a->SetKantaNimi(kanta->Nimi());
  LataaViimeisimmatTulosteet(tulosteet);
}

void TCustomRekRuutu::PaivitaViimeisinTuloste(int32_t Kortti, const QString& Caption) {
  if (Kortti == 0 || !ViimeisimmatMnu) return;
  const bool poista = Kortti < 0;
  const int32_t n = poista ? -Kortti : Kortti;
  TMenuItem* item = nullptr;
  for (int i = 0; i < ViimeisimmatMnu->Count(); ++i)
    if (ViimeisimmatMnu->Items(i)->Tag() == n) {
      item = ViimeisimmatMnu->Items(i);
      break;
    }
  if (item) {
    if (poista) {
      ViimeisimmatMnu->Remove(item);
      delete item;
    } else if (ViimeisimmatMnu->IndexOf(item) != 0) {
      ViimeisimmatMnu->Remove(item);
      ViimeisimmatMnu->Insert(0, item);
    } else if (!Caption.isEmpty() && item->Caption() != Caption) {
      item->SetCaption(Caption);
    }
  } else if (!poista) {
    if (ViimeisimmatMnu->Count() < kViimeisimpia) {
      item = new TMenuItem(this);
      item->OnClick = [this](TObject* s) { ViimeisinTulosteClick(s); };
    } else {
      item = ViimeisimmatMnu->Items(ViimeisimmatMnu->Count() - 1);
      ViimeisimmatMnu->Remove(item);
    }
    item->SetTag(n);
    item->SetCaption(Caption);
    ViimeisimmatMnu->Insert(0, item);
  }
  TIntegerArray l = TLinkMulti::ToArray(FRecentTuls);
  l.erase(std::remove(l.begin(), l.end(), n), l.end());
  if (!poista) l.insert(l.begin(), n);
  FRecentTuls = TLinkMulti::ToMulti(l);
  const bool nakyy = ViimeisimmatMnu->Count() > 0;
  ViimeisimmatMnu->SetVisible(nakyy);
  ViimeisimmatMnu->SetEnabled(nakyy && TulEditTulosta && TulEditTulosta->Enabled());
}

void TCustomRekRuutu::ViimeisinTulosteClick(TObject* Sender) {
  if (Save && Save->Enabled() && !Clear()) return;
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item || item->Tag() <= 0) return;
  const int32_t n = static_cast<int32_t>(item->Tag());
  const QString otsikko = item->Caption();
  TVuDerovuTalk* talk = SelkarTalk();
  TKanta* kanta = RekKanta();
  if (!talk || !kanta) return;
  TPikaHakuOsumat osumat;
  talk->HaeAdvHaku(kanta->Nimi() + QStringLiteral(".tul"), QStringLiteral("#TUL#V1=") + QString::number(n),
                   QStringLiteral("V1"), 0, 1, 0, 0, osumat, 0, QStringLiteral(","), TulosteAsetusId(kanta));
  if (!osumat.empty()) {
    RekRuutuPalvelut().TulostaTuloste(this, n);
    PaivitaViimeisinTuloste(n, otsikko);
    return;
  }
  TStringList rasti;
  rasti.Add(LocText(5115, QStringLiteral("Poista tuloste listalta")));
  const int vastaus = ShowOptionMessage(
      LocText(5114, QStringLiteral("Valittua tulostetta ei löydy. Tuloste on poistettu Selkarista tai sen "
                                   "käyttäjäoikeuksia on muutettu.")),
      LocText(5113, QStringLiteral("Tulostetta ei löydy")), &rasti, 1, false, IDI_WARNING, this);
  if (vastaus == 1) PaivitaViimeisinTuloste(-n, QString());
}
