#include "vakri/infogrids/VakriMuutRyhCtrlHlo.h"

#include <functional>

#include "Utils/Locale.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriHost.h"

namespace {

QString HloTeksti(int Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); }

enum THloLisa : uint8_t { hlInfo = 1, hlLaskuPicker = 2, hlSort = 4, hlNimi = 8 };

struct THloSarakeRivi {
  int Nro;
  std::function<TRyhSarake*()> Luo;
  int Teksti;
  const char* Caption;
  int HintTeksti;
  const char* Hint;
  int Leveys;
  TSarakeEditMode Edit;
  uint8_t Lisa;
};

template <class T>
std::function<TRyhSarake*()> HloUusi() {
  return [] { return new T; };
}

}  // namespace

THloTiedotCtrl::THloTiedotCtrl(TComponent* AOwner) : TPerusResTiedotCtrl(AOwner) {
  SetMultiSelect(true);
  SetShowSummat(true);
  SetSummaRiviMode(srmRiviLkm);
  OnCheckClick = [this](TObject* Sender) { CheckClick(Sender); };
  if (SelkarTalk() && ClientKannat()) SetSelkarKanta(ClientKannat()->FindRekByName(QStringLiteral("henkilokunta")));
  CreateMenus();
}

void THloTiedotCtrl::CreateMenus() {
  TCustomRyhCtrl::CreateMenus();
  LuoPoistaMenu();
  LuoSelkarHakuMenut();
  LuoAvaaSelkarMenut();
  LuoNaytaMenut();
  LuoLaskutunnisteMenu();
  LuoMuutaKorttiNroMenu();
  LuoMuutaVariMenu();
  MainMenu()->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
}

uint8_t THloTiedotCtrl::LaskutunnisteOsat() {
  uint8_t osat = 0;
  for (int i = 0; i < SarakeCount(); ++i) {
    const int n = Sarake(i)->Nro();
    if (n == 1896) osat |= 2;
    if (n == 1881) osat |= 4;
    if (n == 1882) osat |= 8;
  }
  return osat;
}

void THloTiedotCtrl::CreateSarakkeet(const QString& Nakyvat) {
  TPerusResTiedotCtrl::CreateSarakkeet(Nakyvat);
  TVakriKoulu* k = Koulu();
  if (!k) return;
  SetSarakeString(k->HloSarStr());
  SetSarakeBase(1800);
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  const std::function<TRyhSarake*()> puuttuu;
  const THloSarakeRivi rivit[] = {
      {1800, HloUusi<TLyhenneSarake>(), 197, "Lyh.", 0, nullptr, 50, editNone, hlSort},
      {1801, HloUusi<TCaptionSarake>(), 7, "Nimi", 0, nullptr, 150, editNone, hlNimi},
      {1818, HloUusi<THloTehtavaNimiSarake>(), 9968, "Tehtävä", 0, nullptr, 100, editText, 0},
      {1804, HloUusi<TResKuvausSarake>(), 104, "Kuvaus", 0, nullptr, 100, editText, 0},
      {1803, HloUusi<TResurssinToteutunutTuntimaaraSarake>(), 3422, "Tot. tuntimäärä", 0, nullptr, 80, editNone,
       hlInfo},
      {1896, HloUusi<TKustannusPaikkaSarake>(), 2856, "KP", 3423, "Kustannuspaikka", 40, editText, hlLaskuPicker},
      {1881, HloUusi<TLaskutunniste1Sarake>(), 6556, "Tun1", 4262, "Laskentatunniste 1", 40, editText, hlLaskuPicker},
      {1882, HloUusi<TLaskutunniste2Sarake>(), 6557, "Tun2", 4261, "Laskentatunniste 2", 40, editText, hlLaskuPicker},
      {1895, HloUusi<TPiilotaHoplossaValintaSarake>(), 3473, "Piilota työjärjestys Hoplossa", 0, nullptr, 100,
       editValinta, 0},
      {1807, HloUusi<TEstettyHoplossaSarake>(), 8597, "Estä Hoplossa", 0, nullptr, 80, editCheck, 0},
      {1898, HloUusi<TVariSarake>(), 3534, "Väri", 0, nullptr, 40, editVari, 0},
      {1802, HloUusi<TKorttinumeroSarake>(), 266, "Korttinumero", 3438, "Muun resurssin rekisterikortin numero", 70,
       editNone, hlInfo},
      {1850, k->JulkinenICSVienti() ? HloUusi<TICSFileNameSarake>() : puuttuu, 9321, "Tiedostonimi (.ics)", 9324,
       "Ajastetun iCalendar viennin tiedostonimi", 100, editNone, hlInfo},
  };
  for (const THloSarakeRivi& r : rivit) {
    if (!r.Luo) continue;
    const QString hint = r.Hint ? HloTeksti(r.HintTeksti, r.Hint) : QString();
    TRyhSarake* s = LisaaSarake(r.Luo(), r.Nro, HloTeksti(r.Teksti, r.Caption), r.Leveys, hint);
    if (!s) continue;
    s->SetEditMode(r.Edit);
    if (r.Lisa & hlInfo) s->SetInfoSarake(true);
    if (r.Lisa & hlLaskuPicker) s->OnOpenPicker = [this](TObject* S) { AvaaLaskutunnistePicker(S); };
    if (r.Lisa & hlSort) SetSortSarake(s);
    if (r.Lisa & hlNimi) SetNimiSarake(s);
  }
  if (VakriHostVakriAdminMode()) {
    int32_t koko = 0, paikka = 100;
    k->GetSarInfo(1899, koko, paikka);
    auto* s = new TIdxSarake;
    s->SetNro(1899);
    s->SetPaikkaNro(paikka);
    s->SetNoAutoSize(true);
    AddSarake(s, QStringLiteral("Indeksi"), ScaleSarakeWidth(50, 50, 0));
  }
  CreateSelkarHakuSarakkeet();
}
