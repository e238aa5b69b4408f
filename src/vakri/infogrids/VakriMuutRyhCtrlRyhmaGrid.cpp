#include "vakri/infogrids/VakriMuutRyhCtrlRyhmaGrid.h"

#include "Utils/Locale.h"
#include "client/controls/OptionReq.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StringList.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlArvot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlInfoSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKierto.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlResSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriHost.h"

namespace {

constexpr int RyhGridKysymys = 32514;
constexpr int RyhGridVaroitus = 32515;

bool RyhGridOikeus(int Nro) {
  TVakriUser* u = VakriUser();
  return u && u->Sallittu(Nro);
}

TRyhma* RyhGridValittu(TSafeTList* Lista, int I) { return dynamic_cast<TRyhma*>(static_cast<TObject*>(Lista->Items(I))); }

}  // namespace

TRyhmaTiedotCtrl::TRyhmaTiedotCtrl(TComponent* AOwner) : TResTiedotCtrl(AOwner) {
  SetMultiSelect(true);
  SetSummaRiviMode(srmRiviLkm);
  OnCheckClick = [this](TObject* Sender) { CheckClick(Sender); };
  if (SelkarTalk() && ClientKannat()) {
    SetSelkarKanta(ClientKannat()->FindRekByName(QStringLiteral("Kurssit")));
    SetArvKanta(ClientKannat()->FindRekByName(QStringLiteral("PkHenk")));
  }
  CreateMenus();
}

TRyhma* TRyhmaTiedotCtrl::AktiivinenRyhma() {
  return ValitutOliot()->Count() == 1 ? RyhGridValittu(ValitutOliot(), 0) : nullptr;
}

uint8_t TRyhmaTiedotCtrl::LaskutunnisteOsat() {
  uint8_t osat = 0;
  for (int i = 0; i < SarakeCount(); ++i) {
    switch (Sarake(i)->Nro()) {
      case 796:
        osat |= 2;
        break;
      case 781:
        osat |= 4;
        break;
      case 782:
        osat |= 8;
        break;
      case 783:
        osat |= 16;
        break;
      case 784:
        osat |= 32;
        break;
      default:
        break;
    }
  }
  return osat;
}

// ---- menus

void TRyhmaTiedotCtrl::CreateMenus() {
  TCustomRyhCtrl::CreateMenus();
  LuoPoistaMenu();
  FTyhjennaRyhma = UusiMenu(LocText(3539, QStringLiteral("Tyhjennä ryhmä")),
                            [this](TObject* S) { TyhjennaRyhmaClick(S); });
  UusiViiva();
  FLuokittainenRyhma = UusiMenu(LocText(3564, QStringLiteral("Luokittainen ryhmä")),
                                [this](TObject* S) { LuokittainenClick(S); });
  UusiViiva();
  FRyhmanOpiskelijat = UusiMenu(LocText(3511, QStringLiteral("Opiskelijat ryhmiin")) + QStringLiteral("..."), nullptr);
  FRyhmanLuokittaiset = UusiMenu(LocText(6563, QStringLiteral("Ryhmän luokat")) + QStringLiteral("..."), nullptr);
  FRyhmanResurssit = UusiMenu(LocText(3476, QStringLiteral("Ryhmän resurssit")) + QStringLiteral("..."), nullptr);
  UusiViiva();
  LuoSelkarHakuMenut();
  LuoAvaaSelkarMenut();
  UusiViiva();
  FMuutaKestoa = UusiMenu(LocText(3420, QStringLiteral("Muuta ryhmän kestoa")) + QStringLiteral("..."), nullptr);
  LuoLaskutunnisteMenu();
  LuoMuutaKorttiNroMenu();
  UusiViiva();
  FMuodostaArvKirjat =
      UusiMenu(LocText(3475, QStringLiteral("Muodosta arviointikirjat")) + QStringLiteral("..."), nullptr);
  UusiViiva();
  FPoistaValintoja = UusiMenu(
      LocText(8353, QStringLiteral("Poista valintoja Zuzoderuzid päivittämällä")) + QStringLiteral("..."), nullptr);
  MainMenu()->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
}

void TRyhmaTiedotCtrl::MenuPopup(TObject* Sender) {
  TResTiedotCtrl::MenuPopup(Sender);
  TSafeTList* valitut = ValitutOliot();
  const int n = valitut->Count();
  FTyhjennaRyhma->SetEnabled(RyhGridOikeus(12) && n > 0);
  if (FMuodostaArvKirjat->Visible()) FMuodostaArvKirjat->SetVisible(SelkarTalk() != nullptr);
  FMuodostaArvKirjat->SetEnabled((RyhGridOikeus(12) || RyhGridOikeus(6)) && Oliot()->Count() > 0);
  FPoistaValintoja->SetEnabled(FMuodostaArvKirjat->Enabled());
  FRyhmanResurssit->SetEnabled(RyhGridOikeus(12) && n >= 1 && n <= 99);
  FRyhmanOpiskelijat->SetEnabled(RyhGridOikeus(4) && n == 1);

  // Classes can be given only to empty groups that share their named groups.
  bool luokat = RyhGridOikeus(4) && n > 0;
  TRyhma* eka = n > 0 ? RyhGridValittu(valitut, 0) : nullptr;
  for (int i = 0; luokat && i < n; ++i) {
    TRyhma* r = RyhGridValittu(valitut, i);
    if (!r || r->OppCount(false) != 0 || (r->Kurssi() && r->Kurssi()->Valinnat()->Count() > 0)) {
      luokat = false;
      break;
    }
    if (r->NimettyRyhmaCount() != eka->NimettyRyhmaCount()) {
      luokat = false;
      break;
    }
    for (int j = 0; j < r->NimettyRyhmaCount(); ++j)
      if (r->GetNimettyRyhma(j) != eka->GetNimettyRyhma(j)) luokat = false;
  }
  FRyhmanLuokittaiset->SetVisible(luokat);
  FRyhmanOpiskelijat->SetVisible(FRyhmanOpiskelijat->Visible() && !FRyhmanLuokittaiset->Visible());

  bool kesto = RyhGridOikeus(18) && n > 0;
  for (int i = 1; kesto && i < n; ++i) {
    TRyhma* a = RyhGridValittu(valitut, i - 1);
    TRyhma* b = RyhGridValittu(valitut, i);
    kesto = a && b && a->IsLahiopetus() == b->IsLahiopetus() &&
            MurtoEquals(a->RyhmanKesto(rkmSuunniteltu), b->RyhmanKesto(rkmSuunniteltu));
  }
  if (kesto && n == 1) kesto = RyhGridValittu(valitut, 0) != nullptr;
  FMuutaKestoa->SetEnabled(kesto);

  FLuokittainenRyhma->SetEnabled(n > 0 && RyhGridOikeus(12));
  auto* viimeinen = dynamic_cast<TRyhma*>(SelectedOlio());
  FLuokittainenRyhma->SetChecked(FLuokittainenRyhma->Enabled() && viimeinen && viimeinen->Luokittainen());
}

// ---- commands

void TRyhmaTiedotCtrl::TyhjennaRyhmaClick(TObject*) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !Koulu() || ValitutOliot()->Count() == 0) return;
  if (OptionRequest(LocText(3502, QStringLiteral("Haluatko varmasti tyhjentää valitut ryhmät?")),
                    LocText(3501, QStringLiteral("Varmista tyhjennys")), nullptr, 0, rqYesNo, false, RyhGridKysymys,
                    Screen->ActiveForm()) != 0)
    return;
  const uint32_t koulu = Koulu()->KouluId();
  const QByteArray idt = OlioListaIdxBuf(ValitutOliot());
  // A refusal is told once instead of passing silently.
  LahetaJaPaivita([&] { return talk->ClearRyhmanValinnat(koulu, idt, true); });
}

void TRyhmaTiedotCtrl::LuokittainenClick(TObject*) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  TSafeTList* valitut = ValitutOliot();
  if (!talk || !Koulu() || valitut->Count() == 0) return;
  const bool pois = FLuokittainenRyhma->Checked();
  const QString kysymys =
      pois ? LocText(8168, QStringLiteral("Haluatko varmasti poistaa valituilta ryhmiltä luokittain opetuksen?"))
           : LocText(8169, QStringLiteral("Haluatko varmasti merkitä valitut ryhmät luokittain opetettaviksi?"));
  if (OptionRequest(kysymys, LocText(3295, QStringLiteral("Vahvista muutos")), nullptr, 0, rqYesNo, false,
                    RyhGridKysymys, Screen->ActiveForm()) != 0)
    return;
  const QString arvo = pois ? QStringLiteral("#CLASSWISE_OFF") : QStringLiteral("#CLASSWISE_ON");
  TVakriMuutos m;
  for (int i = 0; i < valitut->Count(); ++i) {
    TRyhma* r = RyhGridValittu(valitut, i);
    if (!r) continue;
    m.SetMuutosIdx(r->Idx());
    m.AddMuutosText(107, arvo);
  }
  const QByteArray buf = m.MuutosBuf();
  if (buf.isEmpty()) return;
  const uint32_t koulu = Koulu()->KouluId();
  LahetaJaPaivita([&] { return talk->SaveMuutokset(koulu, buf); });
}

bool TRyhmaTiedotCtrl::PoistaValitut(const QString&) {
  TSafeTList* valitut = ValitutOliot();
  bool oppilaita = false, sijoitettu = false;
  for (int i = 0; i < valitut->Count() && !(oppilaita && sijoitettu); ++i) {
    TRyhma* r = RyhGridValittu(valitut, i);
    if (!r) continue;
    if (r->OppCount(false) > 0) oppilaita = true;
    if (r->IsRyhmanPalkkejaJaksotettu() || r->IsRyhmanPalkkejaSijoitettu()) sijoitettu = true;
  }
  QString viesti = QString(LocText(3416, QStringLiteral("Haluatko varmasti poistaa valitut ryhmät? (%d kpl)")))
                       .replace(QLatin1String("%d"), QString::number(valitut->Count()));
  int ikoni = RyhGridKysymys;
  if (sijoitettu) {
    viesti = LocText(3411, QStringLiteral("Valittuja ryhmiä on jo jaksotettu ja/tai sijoitettu työjärjestykseen.")) +
             QStringLiteral("\r\n") + viesti;
    ikoni = RyhGridVaroitus;
  }
  TStringList rasti;
  if (oppilaita) rasti.Add(LocText(3417, QStringLiteral("Säilytä valinnat  (suositus)")));
  const int vastaus = OptionRequest(viesti, LocText(141, QStringLiteral("Poistetaanko?")), oppilaita ? &rasti : nullptr,
                                    oppilaita ? 1 : 0, rqYesNo | rqNoDefault, false, ikoni, OwnerForm());
  if (vastaus < 0) return false;
  // The ticked box keeps the selections; otherwise they go with the groups.
  const QString optio = oppilaita && (vastaus & 1) ? QString() : QStringLiteral("Del");
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !Koulu()) return false;
  const bool ok = talk->PoistaOlioita(Koulu()->KouluId(), PerusTyyppi(), ValitutIdxBuf(), optio);
  const QByteArray syy = talk->ViimeisinVastaus();
  VakriUpdateNow();
  if (!ok) {
    if (OnShowErrorMessage)
      OnShowErrorMessage(PerusTyyppi());
    else
      IlmoitaHylatty(syy);
  }
  return false;
}

// ---- columns

namespace {

enum TRyhGridLisa : uint8_t {
  rslInfo = 1,        // an information column
  rslPicker = 2,      // the grid's list picker
  rslLaskuPicker = 4, // the billing-code picker of the base
  rslPvm = 8,         // the date button
  rslNimi = 16,       // the name column
};

struct TRyhGridSarakeRivi {
  int Nro;
  std::function<TRyhSarake*()> Luo;  // empty: the column class is not in this program yet
  int Teksti;
  const char* Caption;
  int HintTeksti;
  const char* Hint;
  int Leveys;
  TSarakeEditMode Edit;
  uint8_t Lisa;
};

template <typename T>
std::function<TRyhSarake*()> RyhGridUusi() {
  return [] { return new T; };
}

}  // namespace

void TRyhmaTiedotCtrl::CreateSarakkeet(const QString& Nakyvat) {
  TResTiedotCtrl::CreateSarakkeet(Nakyvat);
  TVakriKoulu* k = Koulu();
  if (!k) return;
  SetSarakeString(k->RyhSarStr());
  SetSarakeBase(700);
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  const std::function<TRyhSarake*()> puuttuu;
  // The catalogue in display order.
  const TRyhGridSarakeRivi rivit[] = {
      {700, RyhGridUusi<TCaptionSarake>(), 6979, "Ryhmä", 0, nullptr, 50, editNone, rslInfo | rslNimi},
      {714, puuttuu, 3488, "Kurssikoodi", 0, nullptr, 50, editNone, rslInfo},
      {701, RyhGridUusi<TRyhmaTunnusSarake>(), 3537, "Tunnus", 0, nullptr, 40, editText, 0},
      {751, RyhGridUusi<TYksikkoSarake>(), 2599, "Yksikkö", 0, nullptr, 70, editText, 0},
      {750, puuttuu, 10183, "Opsi", 0, nullptr, 40, editNone, rslInfo},
      {729, RyhGridUusi<TRyhmaSuunniteltuKestoSarake>(), 10256, "Suunn. kesto", 10257, "Suunniteltu kesto", 40, editNone,
       rslInfo},
      {715, RyhGridUusi<TRyhmaKestoSarake>(), 126, "Kesto", 0, nullptr, 40, editNone, rslInfo},
      {730, RyhGridUusi<TRyhmaJaksotettuKestoSarake>(), 2849, "Jaksotettu", 0, nullptr, 40, editNone, rslInfo},
      {731, RyhGridUusi<TRyhmaJaksottamattaKestoSarake>(), 80, "Jaksottamatta", 0, nullptr, 40, editNone, rslInfo},
      {702, RyhGridUusi<TRyhmaNimettyRyhmaSarake>(), 3564, "Luokittainen ryhmä", 0, nullptr, 70, editNone, rslInfo},
      {719, RyhGridUusi<TRyhmaLkAsteSarake>(), 3544, "Lk.aste", 0, nullptr, 40, editNone, rslInfo},
      {720, puuttuu, 7904, "Opiskelijoiden koulut", 0, nullptr, 100, editNone, rslInfo},
      {703, RyhGridUusi<TRyhmaLkSarake>(), 15, "Luokat", 0, nullptr, 70, editNone, rslInfo},
      {704, RyhGridUusi<TRyhmaOppLkmSarake>(), 91, "Opiskelijoita", 0, nullptr, 50, editNone, rslInfo},
      {724, puuttuu, 9325, "Vastuuopettaja", 9326,
       "Vastuuopettaja siirretään Selkarsen arviointikirjan Opettaja-kenttään", 50, editCombo, rslPicker},
      {705, RyhGridUusi<TRyhmaOpeSarake>(), 8, "Opettaja", 0, nullptr, 50, editCombo, rslPicker},
      {706, RyhGridUusi<TRyhmaHuoneSarake>(), 127, "Opetustila", 0, nullptr, 50, editCombo, rslPicker},
      {728, RyhGridUusi<TRyhmaHenkilotSarake>(), 41, "Henkilökunta", 0, nullptr, 50, editCombo, rslPicker},
      {707, RyhGridUusi<TRyhmaMuutSarake>(), 40, "Muut resurssit", 0, nullptr, 50, editCombo, rslPicker},
      {708, puuttuu, 93, "Kurssityyppi", 0, nullptr, 100, editCombo, rslPicker},
      {709, puuttuu, 138, "Sijoitustyyppi", 0, nullptr, 100, editCombo, rslPicker},
      {710, RyhGridUusi<TRyhmaMaxOppSarake>(), 3519, "Maksimikoko", 0, nullptr, 50, editText, 0},
      {737, RyhGridUusi<TRyhmaEstaMaxOppLkmYlitysSarake>(), 12460, "Estä maksimikoon ylitys opettajilta Hoplossa", 0, nullptr, 120, editNone, 0},
      {718, puuttuu, 3427, "Tarjotinpalkin nro", 3427, "Ryhmän tarjotinpalkin numero", 30, editNone, rslInfo},
      {738, RyhGridUusi<TRyhmaOpintoJaksossaSarake>(), 28835, "Opintojaksossa", 0, nullptr, 50, editNone, rslInfo},
      {713, RyhGridUusi<TRyhmaJaksotSarake>(), 3506, "Jaksoissa", 0, nullptr, 50, editNone, rslInfo},
      {716, RyhGridUusi<TRyhmaPaattyyJaksossaSarake>(), 3467, "Päättyy jaksossa", 0, nullptr, 50, editNone, rslInfo},
      {733, RyhGridUusi<TRyhmaAlkaaSarake>(), 2800, "Alkamispäivä", 11196, "Ensimmäisen sijoituksen päivämäärä", 70, editNone, rslInfo},
      {734, RyhGridUusi<TRyhmaLoppuuSarake>(), 3843, "Päättymispäivä", 11197, "Viimeisen sijoituksen päivämäärä", 70, editNone, rslInfo},
      {717, puuttuu, 214, "Tuntimäärä", 0, nullptr, 50, editNone, rslInfo},
      {726, puuttuu, 9488, "Työmäärä", 10997, "Opettajien työmäärä", 50, editNone, rslInfo},
      {796, RyhGridUusi<TKustannusPaikkaSarake>(), 2856, "KP", 3423, "Kustannuspaikka", 40, editText, rslLaskuPicker},
      {781, RyhGridUusi<TLaskutunniste1Sarake>(), 6556, "Tun1", 4262, "Laskentatunniste 1", 40, editText, rslLaskuPicker},
      {782, RyhGridUusi<TLaskutunniste2Sarake>(), 6557, "Tun2", 4261, "Laskentatunniste 2", 40, editText, rslLaskuPicker},
      {783, RyhGridUusi<TLaskutunniste3Sarake>(), 6562, "Tun3", 4260, "Laskentatunniste 3", 40, editText, rslLaskuPicker},
      {784, puuttuu, 8165, "Tilinro", 8166, "Tilinumero", 40, editText, 0},
      {785, puuttuu, 8167, "Tunniste", 0, nullptr, 80, editNone, rslInfo},
      {732, RyhGridUusi<TRyhmaProjektiSarake>(), 3465, "Projekti", 0, nullptr, 80, editCombo, rslPicker},
      {790, k->IsTALajitToimintoKaytossa() ? RyhGridUusi<TTAlajiSarake>() : puuttuu, 10963, "Työaikalaji", 0, nullptr, 100,
       editNone, rslInfo},
      {792, k->IsTAMoodiSeurantaKaytossa() ? RyhGridUusi<TTAMoodiSarake>() : puuttuu, 11523, "Työn luonne", 0, nullptr, 75, editNone, 0},
      {735, RyhGridUusi<TIlmAlkaaEHOPS>(), 12427, "Ilm. alkaa (eHOPS)", 0, nullptr, 80, editText, rslPvm},
      {736, RyhGridUusi<TIlmLoppuuEHOPS>(), 12428, "Ilm. päättyy (eHOPS)", 0, nullptr, 80, editText, rslPvm},
      {786, puuttuu, 8600, "Voim. alkaa", 8595, "Työmäärissä voimassaolo alkaa", 80, editText, rslPvm},
      {787, puuttuu, 8601, "Voim. loppuu", 8596, "Työmäärissä voimassaolo loppuu", 80, editText, rslPvm},
      {712, RyhGridUusi<TLukittuSarake>(), 3510, "Lukittu", 0, nullptr, 50, editNone, 0},
      {723, puuttuu, 9292, "Reunatunti", 9293,
       "Reunatunti on opetusryhmä, joka suositellaan sijoitettavaksi päivän alkuun tai loppuun", 50, editCheck, 0},
      {739, RyhGridUusi<TKiertoTuntiPositioSarake>(), 30654, "Kiertotuntipositio", 0, nullptr, 70, editCombo, rslPicker},
      {711, puuttuu, 3513, "Arviointikirja", 0, nullptr, 50, editNone, rslInfo},
      {727, RyhGridUusi<TArviointiValiSarake>(), 9708, "Arviointiväli", 0, nullptr, 80, editText, 0},
      {725, k->IsArviointiKerratToimintoKaytossa() ? RyhGridUusi<TArviointiKerratSarake>() : puuttuu, 9709, "Arviointikerrat", 0, nullptr, 150, editCombo, rslPicker},
      {721, RyhGridUusi<TRyhmaMuuTehtavaSarake>(), 8486, "Muut tehtävät", 0, nullptr, 70, editNone, rslInfo},
      {722, puuttuu, 9, "Opiskelijat", 0, nullptr, 120, editNone, rslInfo},
  };
  for (const TRyhGridSarakeRivi& r : rivit) {
    if (!r.Luo) continue;
    const QString hint = r.Hint ? LocText(r.HintTeksti, QString::fromUtf8(r.Hint)) : QString();
    TRyhSarake* s = LisaaSarake(r.Luo(), r.Nro, LocText(r.Teksti, QString::fromUtf8(r.Caption)), r.Leveys, hint);
    if (!s) continue;
    if (r.Edit != editNone) s->SetEditMode(r.Edit);
    if (r.Lisa & rslInfo) s->SetInfoSarake(true);
    if (r.Lisa & rslPicker) s->OnOpenPicker = [this](TObject* S) { OpenPicker(S); };
    if (r.Lisa & rslLaskuPicker) s->OnOpenPicker = [this](TObject* S) { AvaaLaskutunnistePicker(S); };
    if (r.Lisa & rslPvm) s->OnOpenKysyPvm = [this](TObject* S) { OpenKysyPvm(S); };
    if (r.Lisa & rslNimi) SetNimiSarake(s);
    if (auto* a = dynamic_cast<TArviointiKerratSarake*>(s)) a->OnCreateArvKerta = [this] { return LuoUusiJJarj(); };
  }
  if (VakriHostVakriAdminMode()) {
    int32_t koko = 0, paikka = 100;
    k->GetSarInfo(799, koko, paikka);
    auto* s = new TIdxSarake;
    s->SetNro(799);
    s->SetPaikkaNro(paikka);
    s->SetAllowSelect(false);
    AddSarake(s, QStringLiteral("Indeksi"), ScaleSarakeWidth(50, 50, 0));
  }
  CreateSelkarHakuSarakkeet();
}
