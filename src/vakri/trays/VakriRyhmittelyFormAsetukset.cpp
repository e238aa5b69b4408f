// The grouping window's stored view settings, its panel layout, the tab
// switch and the info areas.
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "platform/Buttons.h"
#include "platform/Forms.h"
#include "session/SkCliTalk.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/SystemMetrics.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/infogrids/VakriMuutRyhCtrlJaksotus.h"
#include "vakri/model/VakriBase.h"
#include "vakri/periods/VakriJaksoValintaCtrl.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriRyhmittelyForm.h"
#include "vakri/trays/VakriRyhmittelyKoneCtrl.h"
#include "vakri/trays/VakriSijoitusTarkistus.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "vakri/views/VakriInfo.h"
#include "vakri/views/VakriInfoCtrl.h"
#include "vakri/views/VakriInfoPaneelit.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/views/VakriVarit.h"

namespace {

// Turns the grouping window's menu checks, panel visibility and info panel switches into strings
// of '0', '1' and '2' characters and back. A setting is known only by its position, so
// LueAsetukset and RakennaMenuStr, and likewise LueInfoAsetukset and TallennaInfoAsetukset, have
// to agree position by position. Lasting settings go to the server through RyhLahetaAsetukset,
// while the runtime string is only handed to FKoulu. AlustaNakyma rebuilds the grids' columns and
// decides which panels show, and SovitaPaneelit then divides the width among them. LuoInfoAlueet
// has to come before the other info methods, which return at once while its objects are missing.
char RyhAsetusMerkki(bool B) { return B ? '1' : '0'; }

// Sends a settings string; a refusal is told to the user.
bool RyhLahetaAsetukset(TVakriKoulu* Koulu, const QByteArray& Data, int Moodi) {
  // With no connection or school the result is false without a message; only the server's refusal
  // is shown. Moodi tells which string is being sent: 3 is the menu string, 5 the info area layout
  // and 11 the info panel switches.
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !Koulu) return false;
  if (!talk->ChangeMenuAsetukset(Koulu, Data, Moodi)) {
    NaytaPalvelimenKielto();
    return false;
  }
  // The server's changes are brought in at once after an accepted setting, so object pointers a
  // caller holds across this call may be out of date.
  VakriUpdateNow();
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Settings strings

void TRyhForm::LueAsetukset() {
  if (!FKoulu) return;
  const QByteArray s = FKoulu->RyhmitMenuStr();
  // Kohta counts from 1 while the byte array counts from 0. A string shorter than Kohta leaves the
  // item as it is: with 17 characters, positions 18 to 21 keep their present checks.
  auto lippu = [&s](int Kohta, TMenuItem* Item) {
    if (s.size() >= Kohta) Item->SetChecked(s[Kohta - 1] == '1');
  };
  lippu(1, Legot);
  lippu(2, MenuNaytaOpe);
  lippu(3, MenuNaytaTuplat);
  if (s.size() >= 4) {
    // Position 4 holds one of three choices. MenuNaytaEiVari is checked first as the fallback, so
    // '0' or an unexpected character ends there, and '1' or '2' then picks another item.
    MenuNaytaEiVari->SetChecked(true);
    if (s[3] == '1') MenuNaytaKurType->SetChecked(true);
    if (s[3] == '2') MenuNaytaSijType->SetChecked(true);
  }
  if (s.size() >= 5) {
    // Two items share this position. A character other than '1' selects MenuPaallEi, so the pair
    // cannot be left without a choice.
    MenuPaallKysy->SetChecked(s[4] == '1');
    MenuPaallEi->SetChecked(s[4] != '1');
  }
  lippu(6, OldVakriJaksotusMode);
  lippu(7, MenuNaytaOpeVari);
  if (s.size() >= 8) {
    // The panel, its button and the menu item are set together, because RakennaMenuStr reads this
    // position back from the panel's visibility alone.
    const bool nakyy = s[7] == '1';
    RajausPaneeli->SetVisible(nakyy);
    RajausPainike->SetDown(nakyy);
    RajausMenu->SetChecked(nakyy);
  }
  if (s.size() >= 9) {
    const bool nakyy = s[8] == '1';
    if (FInfoPanel) FInfoPanel->SetVisible(nakyy);
    if (FAlaSplitter) FAlaSplitter->SetVisible(nakyy);
    InfoMenu->SetChecked(nakyy);
  }
  lippu(10, PiilotaMuutJJarj);
  lippu(11, PiilotaMuutKoulut);
  lippu(12, MenuNaytaTaulukkona);
  lippu(13, PiilotaMuuTyoOpe);
  lippu(14, PiilotaMuuTyo);
  lippu(15, PiilotaVaraukset);
  if (s.size() >= 16) {
    // An unknown character falls to KestoTuokio, the same choice ValittuKestoMode makes when no
    // duration item is checked.
    if (s[15] == '1')
      KestoTunnit->SetChecked(true);
    else if (s[15] == '2')
      KestoVvt->SetChecked(true);
    else
      KestoTuokio->SetChecked(true);
  }
  lippu(17, PiilotaTyhjatPalkit);
  lippu(18, NaytaVainHuomioitavat);
  lippu(19, IdenttisetSarakeLeveydet);
  lippu(20, HuomioiVainKohde);
  lippu(21, SijoitaJaksotettaessa);

  // The controls get their modes only now, since ValittuKestoMode reads the menu items that
  // positions 6 and 16 have just set.
  const TKestoMoodi moodi = ValittuKestoMode();
  if (FRyhCtrl) {
    FRyhCtrl->SetKestoMode(moodi);
    FRyhCtrl->SetHuomioiVainKohde(HuomioiVainKohde->Checked());
  }
  if (FRyhKone) {
    FRyhKone->SetKestoMode(moodi);
    FRyhKone->SetSalliPaallekkaisyydet(MenuPaallKysy->Checked());
  }
  if (FJaksCtrl) FJaksCtrl->SetIdenticalColWidths(IdenttisetSarakeLeveydet->Checked());

  const QByteArray r = FKoulu->RyhmitRuntime();
  auto lueRuntime = [&r](int Kohta, TMenuItem* Item) {
    if (r.size() >= Kohta) Item->SetChecked(r[Kohta - 1] == '1');
  };
  lueRuntime(1, Jaksotus);
  lueRuntime(2, PiilotaYhdenLuokan);
  lueRuntime(3, PiilotaTaydetPalkit);
  lueRuntime(5, PiilotaSijoitetut);
  // These two are members without a menu item, and a shorter string leaves them unchanged. The
  // first one decides whether JaksotusSoluMuutettu asks before a bar leaves its tray.
  if (r.size() >= 7) FCheckTarjPalkinJaksotus = r[6] == '1';
  if (r.size() >= 8) FCheckTarjPalkinPoisto = r[7] == '1';
  if (FRyhCtrl) FRyhCtrl->SetJaksotusKaynnissa(Jaksotus->Checked());
  if (FJaksCtrl) FJaksCtrl->SetJaksotusKaynnissa(Jaksotus->Checked());
}

// Index n here is position n + 1 in LueAsetukset, so s[15] is read there as position 16. A new
// setting needs a longer array, the next free index and a matching read. Changing the order would
// give strings already stored another meaning.
QByteArray TRyhForm::RakennaMenuStr() const {
  QByteArray s(21, '0');
  s[0] = RyhAsetusMerkki(Legot->Checked());
  s[1] = RyhAsetusMerkki(MenuNaytaOpe->Checked());
  s[2] = RyhAsetusMerkki(MenuNaytaTuplat->Checked());
  s[3] = MenuNaytaKurType->Checked() ? '1' : (MenuNaytaSijType->Checked() ? '2' : '0');
  s[4] = RyhAsetusMerkki(MenuPaallKysy->Checked());
  s[5] = RyhAsetusMerkki(OldVakriJaksotusMode->Checked());
  s[6] = RyhAsetusMerkki(MenuNaytaOpeVari->Checked());
  s[7] = RyhAsetusMerkki(RajausPaneeli->Visible());
  // Without an info panel the menu item's check is used, so a save made then does not switch the
  // setting off.
  s[8] = RyhAsetusMerkki(FInfoPanel ? FInfoPanel->Visible() : InfoMenu->Checked());
  s[9] = RyhAsetusMerkki(PiilotaMuutJJarj->Checked());
  s[10] = RyhAsetusMerkki(PiilotaMuutKoulut->Checked());
  s[11] = RyhAsetusMerkki(MenuNaytaTaulukkona->Checked());
  s[12] = RyhAsetusMerkki(PiilotaMuuTyoOpe->Checked());
  s[13] = RyhAsetusMerkki(PiilotaMuuTyo->Checked());
  s[14] = RyhAsetusMerkki(PiilotaVaraukset->Checked());
  s[15] = KestoTunnit->Checked() ? '1' : (KestoVvt->Checked() ? '2' : '0');
  s[16] = RyhAsetusMerkki(PiilotaTyhjatPalkit->Checked());
  s[17] = RyhAsetusMerkki(NaytaVainHuomioitavat->Checked());
  s[18] = RyhAsetusMerkki(IdenttisetSarakeLeveydet->Checked());
  s[19] = RyhAsetusMerkki(HuomioiVainKohde->Checked());
  s[20] = RyhAsetusMerkki(SijoitaJaksotettaessa->Checked());
  return s;
}

// r[3] and r[5] are not assigned and stay '0'. They hold positions 4 and 6, which LueAsetukset
// does not read, so that the positions after them stay in place.
QByteArray TRyhForm::RakennaRuntimeStr() const {
  QByteArray r(8, '0');
  r[0] = RyhAsetusMerkki(Jaksotus->Checked());
  r[1] = RyhAsetusMerkki(PiilotaYhdenLuokan->Checked());
  r[2] = RyhAsetusMerkki(PiilotaTaydetPalkit->Checked());
  r[4] = RyhAsetusMerkki(PiilotaSijoitetut->Checked());
  r[6] = RyhAsetusMerkki(FCheckTarjPalkinJaksotus);
  r[7] = RyhAsetusMerkki(FCheckTarjPalkinPoisto);
  return r;
}

// The two strings are not saved together: false handles the runtime string and true the menu
// string. A change to Jaksotus or another runtime item therefore needs the false call.
void TRyhForm::TallennaAsetukset(bool Tallenna) {
  if (!FKoulu) return;
  if (!Tallenna) {
    FKoulu->SetRyhmitRuntime(RakennaRuntimeStr());
    return;
  }
  const QByteArray s = RakennaMenuStr();
  // An unchanged string is not sent, which spares a request and the import of changes that follows
  // it.
  if (s == FKoulu->RyhmitMenuStr()) return;
  RyhLahetaAsetukset(FKoulu, s, 3);
}

// Gives one duration unit, and JaksottamattaSumma on top of it when OldVakriJaksotusMode is
// checked. The method is not const, because with no unit checked it also checks KestoTuokio, so
// that the menu shows the unit in use.
TKestoMoodi TRyhForm::ValittuKestoMode() {
  TKestoMoodi m;
  if (KestoTunnit->Checked()) {
    m.Include(Tuntimaarat);
  } else if (KestoVvt->Checked()) {
    m.Include(kmEi);
  } else {
    if (!KestoTuokio->Checked()) KestoTuokio->SetChecked(true);
    m.Include(Opetustuokiot);
  }
  if (OldVakriJaksotusMode->Checked()) m.Include(JaksottamattaSumma);
  return m;
}

// ---------------------------------------------------------------------------
// Info areas

void TRyhForm::LuoInfoAlueet() {
  FInfoArea = new TInfoCtrl(nullptr);
  FInfoArea->SetParent(FInfoPanel);
  FInfoArea->SetAlign(alClient);
  // The event is connected before the areas are made. Should it fire while an area still lacks its
  // panel, TallennaInfoSijainnit gives up, and a half-built layout does not replace the stored
  // one.
  FInfoArea->OnInfoChange = [this](TObject*) { TallennaInfoSijainnit(); };
  FOppInfoPanel = new TOppInfoPanel();
  FOppInfoPanel->SetCaption(LocText(3241, QStringLiteral("Valitun opiskelijan tiedot")));
  FPalkkiInfoGrid = new TRyhInfoPanel();
  FPalkkiInfoGrid->SetCaption(LocText(3240, QStringLiteral("Valitun palkin tiedot")));
  FPalkkiInfoGrid->SetRaitavari(VakriVarit().clRyhEiKohdeText);
  FOptVvtInfoPanel = new TOptVvtInfoPanel();
  FOptVvtInfoPanel->SetCaption(LocText(3359, QStringLiteral("Opettajien kuormitus")));
  FOppVvtInfoPanel = new TOppVvtInfoPanel();
  FOppVvtInfoPanel->SetCaption(LocText(3239, QStringLiteral("Opiskelijoiden kuormitus")));
  FVkoTunInfoPanel = new TViikkoTunnitPanel();
  FVkoTunInfoPanel->SetCaption(LocText(3238, QStringLiteral("Viikkotunteja")));
  FOpeTunInfoPanel = new TOpetusTunnitPanel();
  FOpeTunInfoPanel->SetCaption(LocText(3237, QStringLiteral("Opetustunteja")));
  struct TAlue {
    const char* Nimi;
    TCustomInfoPanel* Paneeli;
    int Numero;
  };
  // An entry's index is the panel's default place, and Numero is the key to its stored width and
  // place, so a changed number would cut the panel off from its stored layout. Nimi names the area
  // made at that index, whichever panel later lands in it.
  const TAlue alueet[] = {{"OppLego", FOppInfoPanel, 30},       {"Jakso", FPalkkiInfoGrid, 31},
                          {"Oppilas", FOptVvtInfoPanel, 32},    {"Opettaja", FOppVvtInfoPanel, 33},
                          {"Viikkokehys", FVkoTunInfoPanel, 34}, {"Tuntikehys", FOpeTunInfoPanel, 35}};
  for (const TAlue& a : alueet) {
    a.Paneeli->SetKoulu(FKoulu);
    a.Paneeli->SetIdNro(a.Numero);
    FInfoArea->CreateInfoArea(QString::fromLatin1(a.Nimi));
  }
  // Each panel into its stored area; a panel missing from a stored layout
  // is hidden at its default place.
  const int n = static_cast<int>(std::size(alueet));
  std::vector<TCustomInfoPanel*> paikat(static_cast<size_t>(n), nullptr);
  std::vector<int> leveydet(static_cast<size_t>(n), 0);
  std::vector<const TAlue*> jaljella;
  for (int i = 0; i < n; ++i) {
    const TAlue& a = alueet[i];
    int32_t lev = 0, kohta = -1;
    const bool nakyy = FKoulu ? FKoulu->GetInfotInfo(a.Numero, lev, kohta) : true;
    // First round: a panel whose stored place is from 0 to 5 and still free takes it. Of two
    // panels stored at the same place the earlier in the table wins, and the other waits in
    // jaljella. A width of -1 marks a hidden panel, and 0 a shown one with no stored width.
    if (kohta >= 0 && kohta < n && !paikat[static_cast<size_t>(kohta)]) {
      paikat[static_cast<size_t>(kohta)] = a.Paneeli;
      leveydet[static_cast<size_t>(kohta)] = nakyy ? std::max(lev, 0) : -1;
    } else {
      jaljella.push_back(&a);
      (void)nakyy;
    }
  }
  for (const TAlue* a : jaljella) {
    int32_t lev = 0, kohta = -1;
    const bool nakyy = FKoulu ? FKoulu->GetInfotInfo(a->Numero, lev, kohta) : true;
    // Second round: the table index is tried first, then the first free place. There are as many
    // places as panels, so one is found. If number 30 is stored at place 1, number 31 has no place
    // and the rest are at their own, 31 finds place 1 taken and gets place 0.
    int paikka = static_cast<int>(a - alueet);
    if (paikat[static_cast<size_t>(paikka)])
      for (paikka = 0; paikka < n && paikat[static_cast<size_t>(paikka)]; ++paikka) {
      }
    paikat[static_cast<size_t>(paikka)] = a->Paneeli;
    leveydet[static_cast<size_t>(paikka)] = nakyy ? std::max(lev, 0) : -1;
  }
  for (int i = 0; i < n; ++i) {
    TInfoPanel* alue = FInfoArea->InfoArea(i);
    alue->SetPanel(paikat[static_cast<size_t>(i)]);
    // A hidden panel is still attached to its area, as TallennaInfoSijainnit requires a panel in
    // each of them. A width of 0 leaves the area at the width it already has.
    alue->SetVisible(leveydet[static_cast<size_t>(i)] >= 0);
    if (leveydet[static_cast<size_t>(i)] > 0) alue->SetWidth(leveydet[static_cast<size_t>(i)]);
    if (paikat[static_cast<size_t>(i)] == FOppInfoPanel) alue->SetProsenttiWidth(0.5);
  }
  FInfoArea->ReKalusta();
}

void TRyhForm::LueInfoAsetukset() {
  // FOptVvtInfoPanel stands for the whole set here: LuoInfoAlueet makes the panels in one go.
  if (!FKoulu || !FOptVvtInfoPanel) return;
  const QByteArray s = FKoulu->RyhInfotMenuStr();
  auto lue = [&s](int Kohta, auto Aseta) {
    if (s.size() >= Kohta) Aseta(s[Kohta - 1] == '1');
  };
  lue(1, [this](bool B) { FOptVvtInfoPanel->SetMyosNollat(B); });
  lue(2, [this](bool B) { FOptVvtInfoPanel->SetKaikkiRivit(B); });
  lue(3, [this](bool B) { FOptVvtInfoPanel->SetVainValittuJakso(B); });
  lue(4, [this](bool B) { FOptVvtInfoPanel->SetMyosSijoitukset(B); });
  lue(5, [this](bool B) { FOptVvtInfoPanel->SetMyosJaksottamattomat(B); });
  lue(6, [this](bool B) { FOppVvtInfoPanel->SetVainValittuJakso(B); });
  lue(7, [this](bool B) { FOppVvtInfoPanel->SetMyosSijoitukset(B); });
  lue(8, [this](bool B) { FOppVvtInfoPanel->SetMyosJaksottamattomat(B); });
  lue(9, [this](bool B) { FOpeTunInfoPanel->SetLkAsteittain(B); });
  // Position 10 holds the week hours' switch in stored strings; the
  // teacher load's teaching-only switch has position 11 of its own.
  lue(10, [this](bool B) { FVkoTunInfoPanel->SetMyosSijoitukset(B); });
  lue(11, [this](bool B) { FOptVvtInfoPanel->SetVainOpetus(B); });
}

void TRyhForm::TallennaInfoAsetukset() {
  if (!FKoulu || !FOptVvtInfoPanel) return;
  // The stored string is the base, so characters after position 11 go back as they were. A string
  // shorter than 12 is filled with '0'; it then differs from the stored one and is sent even if no
  // switch has changed.
  QByteArray s = FKoulu->RyhInfotMenuStr();
  while (s.size() < 12) s += '0';
  auto kirjoita = [&s](int Kohta, bool B) { s[Kohta - 1] = RyhAsetusMerkki(B); };
  kirjoita(1, FOptVvtInfoPanel->MyosNollat());
  kirjoita(2, FOptVvtInfoPanel->KaikkiRivit());
  kirjoita(3, FOptVvtInfoPanel->VainValittuJakso());
  kirjoita(4, FOptVvtInfoPanel->MyosSijoitukset());
  kirjoita(5, FOptVvtInfoPanel->MyosJaksottamattomat());
  kirjoita(6, FOppVvtInfoPanel->VainValittuJakso());
  kirjoita(7, FOppVvtInfoPanel->MyosSijoitukset());
  kirjoita(8, FOppVvtInfoPanel->MyosJaksottamattomat());
  kirjoita(9, FOpeTunInfoPanel->LkAsteittain());
  kirjoita(10, FVkoTunInfoPanel->MyosSijoitukset());
  kirjoita(11, FOptVvtInfoPanel->VainOpetus());
  if (s == FKoulu->RyhInfotMenuStr()) return;
  RyhLahetaAsetukset(FKoulu, s, 11);
}

void TRyhForm::TallennaInfoSijainnit() {
  if (!FInfoArea || !FKoulu) return;
  QStringList osat;
  try {
    for (int i = 0; i < FInfoArea->InfoAreasCount(); ++i) {
      TInfoPanel* alue = FInfoArea->InfoArea(i);
      if (!alue || !alue->Panel()) throw Exception(QStringLiteral("info area without a panel"));
      // An area gives three numbers: the panel's number, its place and its width, or -1 when
      // hidden. Panel 30 shown 200 wide at place 0 and panel 31 hidden at place 1 become
      // 30,0,200,31,1,-1. The width of a hidden panel is thus not kept.
      osat << QString::number(alue->Panel()->IdNro()) << QString::number(i)
           << QString::number(alue->Visible() ? alue->Width() : -1);
    }
  } catch (const Exception&) {
    // A layout that could not be read whole is not sent: it would wipe
    // the stored one.
    return;
  }
  const QString teksti = osat.size() > 1 ? osat.join(QLatin1Char(',')) : QString();
  RyhLahetaAsetukset(FKoulu, StrToRaw(teksti), 5);
}

void TRyhForm::PaivitaInfot() {
  if (!FInitDone || !FInfoArea) return;
  TPalkkiKetju* rivi = nullptr;
  if (FRyhCtrl) {
    // The selected row decides. If it is not a chain the highlighted row is tried, and if that is
    // not one either the panels get null.
    rivi = dynamic_cast<TPalkkiKetju*>(FRyhCtrl->SelectedOlio());
    if (!rivi) rivi = dynamic_cast<TPalkkiKetju*>(FRyhCtrl->KorostettuOlio());
  }
  TSafeTList* palkit = FKoulu ? FKoulu->Palkit() : nullptr;
  FOptVvtInfoPanel->SetKoulu(FKoulu);
  FOptVvtInfoPanel->SetPalkit(palkit);
  FOptVvtInfoPanel->SetJaksot(FJaksoJarj ? FJaksoJarj->Jaksot() : nullptr);
  FOptVvtInfoPanel->SetValittuJakso(FJakso);
  FOppVvtInfoPanel->SetKoulu(FKoulu);
  FOppVvtInfoPanel->SetPalkit(palkit);
  FOppVvtInfoPanel->SetValittuJakso(FJakso);
  FVkoTunInfoPanel->SetKoulu(FKoulu);
  FVkoTunInfoPanel->SetJakso(FJakso);
  FVkoTunInfoPanel->SetHaetut(FLegoLuokat.get());
  FOpeTunInfoPanel->SetKoulu(FKoulu);
  FOpeTunInfoPanel->SetJakso(FJakso);
  FOpeTunInfoPanel->SetHaetut(FLegoLuokat.get());
  FOppInfoPanel->SetKoulu(FKoulu);
  FOppInfoPanel->SetKetju(rivi);
  FPalkkiInfoGrid->SetKoulu(FKoulu);
  FPalkkiInfoGrid->SetJakso(FJakso);
  FPalkkiInfoGrid->SetKetju(rivi);
  // The repaint is asked for last, when the panels have their new school, period and chain.
  FInfoArea->RePaintInfot(true);
}

// ---------------------------------------------------------------------------
// Panels

void TRyhForm::AlustaNakyma(bool Kalusta) {
  if (!FRyhCtrl) return;
  // The filter column is remembered by its caption, because emptying the grids does away with the
  // column objects and a kept pointer would be left dangling. With no filter column the combo's
  // text is the name to look for.
  FFilterSarakeCaption = FFilterSarake ? FFilterSarake->Caption() : SarakeCombo->Text();
  FFilterSarake = nullptr;
  {
    TCursorScope kursori;
    FLegoCtrl->TyhjaaSarakkeet();
    FJaksCtrl->TyhjaaSarakkeet();
    FRyhCtrl->TyhjaaSarakkeet();
    LegoPaneeli->SetVisible(false);
    RyhPaneeli->SetVisible(false);
    FJaksSplitter->SetVisible(false);
    // Tab 1 is the tray view and does not show this panel. The grids are still told the menu's own
    // state, so allocation counts as being on while its panel is out of sight.
    const bool jaksotus = Jaksotus->Checked() && RyhmittelyTab->TabIndex() != 1;
    JaksotusPaneeli->SetVisible(jaksotus);
    FJaksCtrl->SetJaksotusKaynnissa(Jaksotus->Checked());
    FRyhCtrl->SetJaksotusKaynnissa(Jaksotus->Checked());
    FJaksCtrl->SetSelectedJJarj(FJaksoJarj);
    FJaksCtrl->SetSelectedJakso(FJakso);
    FJaksCtrl->CreateSarakkeet();
    if (Legot->Checked() && RyhmittelyTab->TabIndex() != 1) {
      LegoPaneeli->SetVisible(true);
      LuoLegoSarakkeet(true);
    }
    FRyhCtrl->CreateSarakkeet();
  }
  RyhPaneeli->SetVisible(FRyhCtrl->SarakeCount() > 0);
  // With the group panel hidden the period panel takes the free space. The lego panel does so only
  // when neither of the other two shows.
  LegoPaneeli->SetAlign(RyhPaneeli->Visible() || JaksotusPaneeli->Visible() ? alLeft : alClient);
  if (RyhPaneeli->Visible()) {
    JaksotusPaneeli->SetAlign(alLeft);
    if (JaksotusPaneeli->Visible()) {
      // Clearing the flag makes SovitaPaneelit work out the width anew. Controls aligned to the
      // left are ordered by their Left value, so the splitter is put one pixel past the period
      // panel's edge to dock after it.
      FJaksoSizingDone = false;
      FJaksSplitter->SetVisible(true);
      FJaksSplitter->SetLeft(JaksotusPaneeli->Left() + JaksotusPaneeli->Width() + 1);
    }
  } else {
    JaksotusPaneeli->SetAlign(alClient);
  }
  // The first column with the remembered caption becomes the filter column again. If there is
  // none, FFilterSarake stays null.
  for (int i = 0; i < FRyhCtrl->SarakeCount(); ++i)
    if (FRyhCtrl->Sarake(i)->Caption() == FFilterSarakeCaption) {
      FFilterSarake = FRyhCtrl->Sarake(i);
      break;
    }
  if (Kalusta) SovitaPaneelit();
  if (FInitDone) TaytaSarakeCombo();
}

// The lego panel is measured first, then the period panel, and the group panel gets the rest.
// Example with 1200 pixels, three panels and no width kept from before: the share is 400, and lego
// columns of 250 take 250, which leaves 950. The next share is 950 / 3 = 316; period columns of
// 200 plus 40 take 240, and with 3 more set aside 707 remain.
void TRyhForm::SovitaPaneelit() {
  if (!FRyhCtrl) return;
  int W = Width();
  int n = 0;
  for (TPanel* p : {RyhPaneeli, LegoPaneeli, JaksotusPaneeli}) n += p->Visible() ? 1 : 0;
  if (n == 0) return;
  if (LegoPaneeli->Visible() && FLegoCtrl) {
    int w = W / n;
    const int c = FLegoCtrl->SarakeWidth();
    // A column width of 0 gives nothing to measure by, so the panel keeps its width. It shrinks to
    // its columns only when another panel is there to use the space.
    if (c == 0) {
      w = LegoPaneeli->Width();
    } else if (n > 1 && c < w) {
      w = c;
    }
    if (FSizingDone) w = LegoPaneeli->Width();
    LegoPaneeli->SetWidth(w);
    W -= w;
  }
  if (JaksotusPaneeli->Visible() && FJaksCtrl) {
    int w = W / n;
    const int p = FJaksCtrl->SarakeWidth() + (n > 1 ? 40 : 0);
    if (p < w) w = p;
    // After the first fit the panel keeps its present width, so a dragged splitter is not undone,
    // until AlustaNakyma or ValNakyvatClick clears the flag.
    if (FJaksoSizingDone) w = JaksotusPaneeli->Width();
    JaksotusPaneeli->SetWidth(w);
    FJaksoSizingDone = true;
    W -= w + 3;
  }
  if (RyhPaneeli->Visible()) {
    RyhPaneeli->SetWidth(W - GetSystemMetrics(SM_CXVSCROLL) - 13);
    FRyhCtrl->OptimoiSarakeLeveys();
  }
}

void TRyhForm::SovitaNimiPaneeli() {
  if (!FJaksoVal) return;
  int w = NimiPaneelinLeveys();
  // The room is what remains left of the period selector. With the selector at 400, a 1 pixel gap,
  // a splitter of 4 and a search panel of 220 it is 175, so a wished width of 200 is cut to 175. A
  // negative room gives 0.
  const int tilaa = FJaksoVal->Left() - ScaleByDpi(1) - YlaSplitter->Width() - HaePanel->Width();
  if (tilaa < w) w = std::max(tilaa, 0);
  if (NimiPanel->Width() != w) NimiPanel->SetWidth(w);
}

void TRyhForm::YlaSplitterMoved() {
  // The dragged width is stored as the wish before the fitting, which may narrow the panel in a
  // small window without losing the wish.
  SetNimiPaneelinLeveys(NimiPanel->Width());
  SovitaNimiPaneeli();
}

void TRyhForm::SplitterMoved(TObject* Sender) {
  if (Sender == FLegoSplitter && FLegoCtrl) {
    FNykFullLegoWidth = FLegoCtrl->ClientWidth();
    LuoLegoSarakkeet(true);
  }
  FRyhCtrl->OptimoiSarakeLeveys();
  FRyhCtrl->PaintRivit(true);
}

// ---------------------------------------------------------------------------
// View and settings menus

void TRyhForm::ValNakyvatClick(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  // Clearing this lets SovitaPaneelit measure the lego panel again instead of keeping its present
  // width.
  FSizingDone = false;
  if (item && item->Tag() == 100) {
    if (FRyhCtrl->ValitseNakyvat(0, QString())) AlustaNakyma(true);
    return;
  }
  TMenuItem* kohde = item;
  // The two hide commands act on the main menu's items, so the state is kept in one place.
  if (item == mnuPiilotaLegot) kohde = Legot;
  if (item == mnuPiilotaJaksotus) kohde = Jaksotus;
  if (!kohde) return;
  kohde->SetChecked(!kohde->Checked());
  AlustaNakyma(true);
  if (kohde == Jaksotus) {
    if (!Jaksotus->Checked()) FJaksoSizingDone = false;
    HandleBeforeChange(nullptr);
    HandleAfterChange(nullptr);
    // Jaksotus belongs to the runtime string and Legot to the menu string, hence false here and
    // true below.
    TallennaAsetukset(false);
    if (FJaksCtrl) FJaksCtrl->ScrollToSelectedJakso();
  } else if (kohde == Legot) {
    TallennaAsetukset(true);
  }
}

void TRyhForm::MnuNaytaTarjottimessaClick(TObject*) {
  TallennaAsetukset(true);
  PaivitaTarjotin();
}

void TRyhForm::InfoMenuClick() {
  InfoMenu->SetChecked(!InfoMenu->Checked());
  // The panel has to change before the save: RakennaMenuStr reads position 9 from the panel
  // whenever there is one, not from the menu item.
  if (FInfoPanel) FInfoPanel->SetVisible(InfoMenu->Checked());
  if (FAlaSplitter) FAlaSplitter->SetVisible(InfoMenu->Checked());
  TallennaAsetukset(true);
}

void TRyhForm::MenuNaytaClick() {
  MenuNaytaOpeVari->SetEnabled(MenuNaytaOpe->Checked() && MenuNaytaOpe->Enabled());
  // The item is locked while either filter field has text, so the filter panel cannot be hidden
  // from this menu with a filter in it.
  RajausMenu->SetEnabled(NaytaTxt->Text().isEmpty() && PiilotaTxt->Text().isEmpty());
}

void TRyhForm::AsetuksetMenuClick() {
  const bool opettajat = LajiCombo->ItemIndex() == 1;
  PiilotaMuuTyoOpe->SetVisible(opettajat);
  PiilotaMuuTyo->SetVisible(!opettajat);
  SijoitaJaksotettaessa->SetVisible(FKoulu && FKoulu->IsKiertoTuntiKaavioToimintoKaytossa());
  TaytaAktiivinenKohdeMenu(ValitseAktiivinenKohde);
}

bool TRyhForm::RyhmittelyTabChanging() { return !FToiminnotLocked; }

void TRyhForm::RyhmittelyTabChange() {
  if (RyhmittelyTab->CanFocus()) RyhmittelyTab->SetFocus();
  PaivitaInfot();
  if (FToiminnotLocked) return;
  const bool t = RyhmittelyTab->TabIndex() == 1;
  RyhmittelyPaneeli->SetVisible(!t);
  // The column count is tested as in AlustaNakyma, so a group panel without columns stays hidden
  // on return from tab 1.
  RyhPaneeli->SetVisible(!t && FRyhCtrl && FRyhCtrl->SarakeCount() > 0);
  LegoPaneeli->SetVisible(!t && Legot->Checked());
  JaksotusPaneeli->SetVisible(!t && Jaksotus->Checked());
  TarjotinPaneeli->SetVisible(t);
  Legot->SetEnabled(!t);
  Jaksotus->SetEnabled(!t);
  for (TMenuItem* m : {MenuNaytaOpe, MenuNaytaOpeVari, MenuNaytaTaulukkona, MenuNaytaTuplat, TarjotinPalkinVari})
    m->SetEnabled(t);
  SelkarHakuLbl->SetVisible(!t && SelkarTalk() != nullptr);
  TaytaSarakeCombo();
  // The filter texts are emptied before the name list is filled, so that a text typed on one tab
  // does not limit the names on the other.
  NaytaTxt->SetText(QString());
  PiilotaTxt->SetText(QString());
  TaytaNimiLista(nullptr);
}
