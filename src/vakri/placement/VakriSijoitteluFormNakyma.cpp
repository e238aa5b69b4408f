// The placement window's view and settings menus: what the placements
// show, how they are coloured, lesson or minute accuracy, durations,
// overlaps, keeping the period alike in the school's windows, the panels,
// and the school's menu-settings string in which all of it is kept.
#include <QByteArray>

#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "platform/ActnList.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/periods/VakriJaksoValintaCtrl.h"
#include "vakri/placement/MiniForm.h"
#include "vakri/placement/VakriCliPalkkiLista.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/placement/VakriSijoitteluForm.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriSijoitusTarkistus.h"
#include "vakri/views/VakriInfoCtrl.h"

namespace {

// The colour items: name suffix, the digit kept for it in the settings
// string (positions 14 and 15; the default has none) and the colour source.
struct TSijVariKohta {
  const char* Nimi;
  char Merkki;
  int32_t Lahde;
};
// A digit has a meaning only together with its table: '1' is "Kur" here but "Ope" in the group
// table. The digits are stored in the settings string, so changing one changes how strings already
// saved are read.
const TSijVariKohta SijVariKohdat[] = {{"Ope", '3', vakrivarilahde::Opettaja},
                                       {"Hne", '4', vakrivarilahde::Huone},
                                       {"Muu", '5', vakrivarilahde::MuuResurssi},
                                       {"Kur", '1', vakrivarilahde::KurssiTyyppi},
                                       {"Sij", '2', vakrivarilahde::SijoitusTyyppi},
                                       {"Hlo", '6', vakrivarilahde::Henkilokunta}};
const TSijVariKohta SijRyhmaVariKohdat[] = {{"Ope", '1', vakrivarilahde::Opettaja},
                                            {"Hne", '2', vakrivarilahde::Huone},
                                            {"Muu", '3', vakrivarilahde::MuuResurssi},
                                            {"Kur", '4', vakrivarilahde::KurssiTyyppi},
                                            {"Sij", '5', vakrivarilahde::SijoitusTyyppi},
                                            {"Hlo", '6', vakrivarilahde::Henkilokunta}};
// The order in which a restored string picks the colour source.
const char* const SijVariJarjestys[] = {"Kur", "Sij", "Ope", "Hne", "Hlo", "Muu"};
const char* const SijRyhmaVariJarjestys[] = {"Ope", "Hne", "Hlo", "Muu", "Kur", "Sij"};

// Minute accuracy and its digit at position 12 ("4" for 15 and anything
// else).
char SijTarkkuusMerkki(int32_t Minuutit) {
  switch (Minuutit) {
    case 2: return '1';
    case 5: return '2';
    case 10: return '3';
    case 30: return '5';
    case 60: return '6';
    default: return '4';
  }
}

char SijLippu(bool B) { return B ? '1' : '0'; }

}  // namespace

// ---- binding

void TSijForm::SidoNakymaJaHaku() {
  // Looks up a menu item by its component name. The names used below must match the form's
  // components exactly; a wrong one stops a debug build at the assertion.
  auto item = [this](const char* Nimi) {
    auto* m = dynamic_cast<TMenuItem*>(FindComponent(QString::fromLatin1(Nimi)));
    Q_ASSERT(m);
    return m;
  };
  // Binds the command and enables the item in one step, so an item becomes usable here together
  // with its handler.
  auto sido = [&item](const char* Nimi, TNotifyEvent OnClick) {
    TMenuItem* m = item(Nimi);
    m->OnClick = std::move(OnClick);
    m->SetEnabled(true);
    return m;
  };
  // These three belong to the menus that hold other items: their handlers set which of those items
  // are enabled or visible at that moment.
  Lisatoiminnot->OnClick = [this](TObject* S) { LisatoiminnotClick(S); };
  Nayta->OnClick = [this](TObject* S) { NaytaClick(S); };
  AsetuksetMainMenu->OnClick = [this](TObject* S) { AsetuksetMainMenuClick(S); };
  sido("PiilotaMuutKoulut", [this](TObject* S) { PiilotaMuutKoulutClick(S); });
  sido("NaytaOpe", [this](TObject* S) { NaytaOpeClick(S); });
  sido("NaytaHuone", [this](TObject* S) { NaytaHuoneClick(S); });
  sido("NaytaHenkilot", [this](TObject* S) { NaytaHenkilotClick(S); });
  sido("NaytaMuuRes", [this](TObject* S) { NaytaMuuResClick(S); });
  sido("NaytaLk", [this](TObject* S) { NaytaLkClick(S); });
  sido("VainOma", [this](TObject* S) { VainOmaClick(S); });
  sido("NaytaJarjNro", [this](TObject* S) { NaytaJarjNroClick(S); });
  // The suffixes are those of the colour tables plus "Ei" for the default colour. NaytaVariClick
  // and NaytaRyhmaVariClick find the source from the item's name, so renaming an item breaks its
  // choice.
  for (const char* v : {"Ei", "Ope", "Hne", "Hlo", "Muu", "Kur", "Sij"}) {
    sido(QByteArray("NaytaVari").append(v).constData(), [this](TObject* S) { NaytaVariClick(S); });
    sido(QByteArray("NaytaRyhmaVari").append(v).constData(), [this](TObject* S) { NaytaRyhmaVariClick(S); });
  }
  sido("NaytaInfoPaneeli", [this](TObject* S) { ShowHideInfoPaneeliClick(S); });
  for (TMenuItem* m : {MenuPaallEi, MenuPaallKysy}) m->OnClick = [this](TObject* S) { VakriPaallekkaisyydetClick(S); };
  sido("PiilotaMuutJJarj", [this](TObject* S) { PiilotaMuutJJarjClick(S); });
  // The handler sets the check in every window itself.
  VakriSamaJakso->SetAutoCheck(false);
  sido("VakriSamaJakso", [this](TObject* S) { VakriSamaJaksoClick(S); });
  sido("SijoitusMoodi", [this](TObject* S) { SijoitusMoodiClick(S); });
  // One handler serves all accuracies; the minutes are read from the clicked item's tag.
  for (TMenuItem* m : Tarkkuudet) m->OnClick = [this](TObject* S) { SijoitusTarkkuusClick(S); };
  for (TMenuItem* m : {KestoVvt, KestoTuokio, KestoTunnit})
    m->OnClick = [this](TObject* S) { KestoModeMenuClick(S); };
  sido("AloitaEtsi", [this](TObject* S) { AloitaEtsiClick(S); });
  sido("EtsiPvm", [this](TObject* S) { EtsiPvmClick(S); });
  sido("PopupPalkinJakso", [this](TObject* S) { PopupPalkinJaksoClick(S); });
  sido("PopupPalkinGrid", [this](TObject* S) { PopupPalkinGridClick(S); });
  sido("PopupTarjottimenJakso", [this](TObject* S) { PopupTarjottimenJaksoClick(S); });

  Hae->OnClick = [this](TObject* S) { HaeClick(S); };
  NimiCombo->OnDropDown = [this](TObject* S) { NimiComboDropDown(S); };
  NimiCombo->OnKeyUp = [this](TObject* S, TVirtualKey& Key, TShiftState Shift) { NimiComboKeyUp(S, Key, Shift); };
  GridTab->OnChange = [this](TObject* S) { GridTabChange(S); };
  YlaSplitter->OnMoved = [this](TObject* S) { YlaSplitterMoved(S); };
  // Resizing before the window is visible is ignored, as the name panel's width is worked out from
  // the positions of its neighbours.
  OnResize = [this](TObject*) {
    if (Visible()) SovitaNimiPaneeli();
  };
  for (TSpeedButton* b : {OpePuuttuu, HnePuuttuu, OpeHnePuuttuu}) b->OnClick = [this](TObject* S) { PuuttuuClick(S); };

  // The shortcuts are actions owned by the form, so they need no menu item of their own.
  auto* toiminnot = new TActionList(this);
  auto toiminto = [this, toiminnot](TShortCut Pikanappain, TNotifyEvent OnExecute) {
    auto* a = new TAction(this);
    a->SetActionList(toiminnot);
    a->SetShortCut(Pikanappain);
    a->OnExecute = std::move(OnExecute);
    return a;
  };
  ValitseKaikki = toiminto(::ShortCut('A', {ssCtrl}), [this](TObject* S) { ValitseKaikkiExecute(S); });
  ValitseKaanteinen = toiminto(::ShortCut('I', {ssCtrl}), [this](TObject* S) { ValitseKaanteinenExecute(S); });
  AvaaHae = toiminto(::ShortCut(VK_F3, {}), [this](TObject* S) { HaeClick(S); });
  AvaaSelkarsessa = toiminto(::ShortCut('E', {ssCtrl}), [this](TObject* S) { PopupAvaaSelkarsessaClick(S); });
}

// ---- the settings string

QByteArray TSijForm::MenuAsetukset() const {
  // Packs the view settings into 26 characters, one per position. LueMenuAsetukset reads the same
  // positions, so the two must change together; a new setting belongs at the end, where an older,
  // shorter string simply gives its default.
  QByteArray s(26, '0');
  // Positions count from 1 here, while the direct writes to s count from 0: s[11] is position 12.
  auto aseta = [&s](int Kohta, bool B) { s[Kohta - 1] = SijLippu(B); };
  aseta(1, NaytaAlaPaneeli->Checked());
  aseta(2, Mahdollisuudet->Checked());
  aseta(3, MahdollisuudetTop->Checked());
  aseta(4, SijMahdollisuudet->Checked());
  aseta(5, Tayttoaste->Checked());
  aseta(6, NaytaPaallekkaisyydet->Checked());
  aseta(7, NaytaOpe->Checked());
  aseta(8, NaytaHuone->Checked());
  aseta(9, NaytaLk->Checked());
  aseta(10, VainOma->Checked());
  aseta(11, SijoitusMoodi->Checked());
  // Taken from the grid and not from the menu checks: an accuracy of 10 minutes is stored as '3'.
  // Without a grid the digit for 15 minutes is stored.
  s[11] = FSijoittelu ? SijTarkkuusMerkki(FSijoittelu->SijTarkkuus()) : '4';
  aseta(13, MenuPaallKysy->Checked());
  auto vari = [this](const char* Etuliite, const TSijVariKohta (&Kohdat)[6]) {
    // The first checked item gives the digit. If none of the six is checked, '0' stands for the
    // default colour.
    for (const TSijVariKohta& k : Kohdat)
      if (auto* m = dynamic_cast<TMenuItem*>(FindComponent(QString::fromLatin1(Etuliite) + QLatin1String(k.Nimi)));
          m && m->Checked())
        return k.Merkki;
    return '0';
  };
  s[13] = vari("NaytaRyhmaVari", SijRyhmaVariKohdat);
  s[14] = vari("NaytaVari", SijVariKohdat);
  aseta(16, VakriSamaJakso->Checked());
  // Stored the other way round from the menu item: '1' means that the hour chart is shown, while
  // the item's check hides it.
  aseta(17, !PiilotaTuntikaavio->Checked());
  aseta(18, PiilotaMuutKoulut->Checked());
  aseta(19, NaytaMuuRes->Checked());
  // Kept in a field of the window, not in a menu check.
  aseta(20, FErotusJaksottamattomiin);
  aseta(21, NaytaJarjNro->Checked());
  aseta(22, PiilotaMuutJJarj->Checked());
  // Three duration modes in one digit: '1' for KestoTunnit, '2' for KestoVvt and '0' for anything
  // else, KestoTuokio included.
  s[22] = KestoTunnit->Checked() ? '1' : (KestoVvt->Checked() ? '2' : '0');
  aseta(24, NaytaInfoPaneeli->Checked());
  aseta(25, NaytaHenkilot->Checked());
  aseta(26, MahdollisuudetVainValittu->Checked());
  return s;
}

// Sends the whole string, not just the changed setting. The click handlers therefore have to
// update the checks and the grid before they call this.
void TSijForm::TallennaMenuAsetukset() {
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!FKoulu || !talk) return;
  // A refused save leaves the menus as they are, unannounced.
  if (!talk->ChangeMenuAsetukset(FKoulu, MenuAsetukset(), 4)) return;
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->UpdateNow();
}

// Sets the menu checks from the school's string, then applies the durations, the panels and the
// colour sources. It does not save, so reading the settings causes no request to the server.
void TSijForm::LueMenuAsetukset() {
  if (!FKoulu) return;
  const QByteArray s = FKoulu->SijMenuStr();
  // Without a saved string the menus keep the state they already have, and the colour options are
  // left alone too.
  if (s.isEmpty()) return;
  // A position past the end gives the default. With a string of 20 characters, position 24 reads
  // as true and the info panel is shown, while position 25 reads as false.
  auto merkki = [&s](int Kohta, char Oletus) { return Kohta <= s.size() ? s[Kohta - 1] : Oletus; };
  auto lippu = [&merkki](int Kohta, bool Oletus) { return merkki(Kohta, Oletus ? '1' : '0') == '1'; };
  NaytaAlaPaneeli->SetChecked(lippu(1, false));
  Mahdollisuudet->SetChecked(lippu(2, false));
  MahdollisuudetTop->SetChecked(lippu(3, false));
  SijMahdollisuudet->SetChecked(lippu(4, false));
  Tayttoaste->SetChecked(lippu(5, false));
  NaytaPaallekkaisyydet->SetChecked(lippu(6, false));
  NaytaOpe->SetChecked(lippu(7, false));
  NaytaHuone->SetChecked(lippu(8, false));
  NaytaLk->SetChecked(lippu(9, false));
  VainOma->SetChecked(lippu(10, false));
  SijoitusMoodi->SetChecked(lippu(11, false));
  // A string too short for the accuracy reads as 15 minutes.
  const char tarkkuus = merkki(12, '4');
  // A character that is not a digit reads as 4, that is 15 minutes. The range test below keeps
  // other digits from indexing outside the six items: '3' checks the item at index 2.
  const int nro = tarkkuus >= '0' && tarkkuus <= '9' ? tarkkuus - '0' : 4;
  for (size_t i = 0; i < Tarkkuudet.size(); ++i) Tarkkuudet[i]->SetChecked(false);
  if (nro >= 1 && nro <= 6) Tarkkuudet[static_cast<size_t>(nro - 1)]->SetChecked(true);
  const bool kysy = lippu(13, false);
  // The two overlap items are always set opposite to each other, from the one stored flag.
  MenuPaallKysy->SetChecked(kysy);
  MenuPaallEi->SetChecked(!kysy);
  auto varit = [this](const char* Etuliite, const TSijVariKohta (&Kohdat)[6], char Merkki) {
    const QString etuliite = QString::fromLatin1(Etuliite);
    // The default item is cleared here and checked again by valinta below if none of the six
    // sources turns out to be chosen.
    if (auto* ei = dynamic_cast<TMenuItem*>(FindComponent(etuliite + QLatin1String("Ei")))) ei->SetChecked(false);
    for (const TSijVariKohta& k : Kohdat)
      if (auto* m = dynamic_cast<TMenuItem*>(FindComponent(etuliite + QLatin1String(k.Nimi))))
        m->SetChecked(k.Merkki == Merkki);
  };
  varit("NaytaRyhmaVari", SijRyhmaVariKohdat, merkki(14, '0'));
  varit("NaytaVari", SijVariKohdat, merkki(15, '0'));
  // On by default: a string that ends before position 16 keeps the windows on the same period.
  VakriSamaJakso->SetChecked(lippu(16, true));
  // Undoes the inversion made in MenuAsetukset. A string that ends before position 17 hides the
  // hour chart.
  PiilotaTuntikaavio->SetChecked(!lippu(17, false));
  PiilotaMuutKoulut->SetChecked(lippu(18, false));
  NaytaMuuRes->SetChecked(lippu(19, false));
  FErotusJaksottamattomiin = lippu(20, false);
  NaytaJarjNro->SetChecked(lippu(21, false));
  PiilotaMuutJJarj->SetChecked(lippu(22, false));
  const char kesto = merkki(23, '0');
  // Cleared and not set from the digit, because '0' means no explicit choice; ValittuKestoMoodi
  // below then picks the default item.
  KestoTuokio->SetChecked(false);
  KestoTunnit->SetChecked(kesto == '1');
  KestoVvt->SetChecked(kesto == '2');
  NaytaInfoPaneeli->SetChecked(lippu(24, true));
  NaytaHenkilot->SetChecked(lippu(25, false));
  MahdollisuudetVainValittu->SetChecked(lippu(26, false));

  // ValittuKestoMoodi checks the default duration item when none is.
  const TKestoMoodi moodi = ValittuKestoMoodi();
  if (FPalkkiLista) FPalkkiLista->SetKestoMode(moodi);
  // The lower panel's own handler, called with the window, only applies
  // its check.
  if (!NaytaAlaPaneeli->Checked() && NaytaAlaPaneeli->OnClick) NaytaAlaPaneeli->OnClick(this);
  // Passing the window itself as Sender marks this as a restore: the handler then neither flips
  // the check nor saves the settings.
  if (!NaytaInfoPaneeli->Checked()) ShowHideInfoPaneeliClick(this);

  // Turns the restored checks into a colour source: goes through the names in the given order,
  // takes the first checked item and looks up its source in the table. With none checked it checks
  // the "Ei" item and returns the default.
  auto valinta = [this](const char* Etuliite, const char* const (&Jarjestys)[6], const TSijVariKohta (&Kohdat)[6]) {
    const QString etuliite = QString::fromLatin1(Etuliite);
    for (const char* nimi : Jarjestys) {
      auto* m = dynamic_cast<TMenuItem*>(FindComponent(etuliite + QLatin1String(nimi)));
      if (!m || !m->Checked()) continue;
      for (const TSijVariKohta& k : Kohdat)
        if (qstrcmp(k.Nimi, nimi) == 0) return k.Lahde;
    }
    if (auto* ei = dynamic_cast<TMenuItem*>(FindComponent(etuliite + QLatin1String("Ei")))) ei->SetChecked(true);
    return vakrivarilahde::Oletus;
  };
  // The colour sources live in the common options and not in this window, so the checks alone
  // would not change any colour.
  VakriOptions().SijoitusVariLahde = valinta("NaytaVari", SijVariJarjestys, SijVariKohdat);
  VakriOptions().RyhmaVariLahde = valinta("NaytaRyhmaVari", SijRyhmaVariJarjestys, SijRyhmaVariKohdat);
}

// ---- what the placements show

namespace {
// Toggles a display item and copies its check into the grid's flag.
void SijNaytaKytkin(TMenuItem* Item, TSijCtrl* Grid, bool TSijCtrl::*Kentta) {
  // The check is flipped even without a grid, so the choice can still be saved by the caller.
  Item->SetChecked(!Item->Checked());
  if (!Grid) return;
  Grid->*Kentta = Item->Checked();
  Grid->PaivitaRuutu(false);
}
}  // namespace

// This and the similar handlers below flip the check first and save afterwards, because
// MenuAsetukset reads the menu checks.
void TSijForm::NaytaOpeClick(TObject*) {
  SijNaytaKytkin(NaytaOpe, FSijoittelu, &TSijCtrl::NaytaOpe);
  TallennaMenuAsetukset();
}

void TSijForm::NaytaHuoneClick(TObject*) {
  SijNaytaKytkin(NaytaHuone, FSijoittelu, &TSijCtrl::NaytaHne);
  TallennaMenuAsetukset();
}

void TSijForm::NaytaHenkilotClick(TObject*) {
  SijNaytaKytkin(NaytaHenkilot, FSijoittelu, &TSijCtrl::NaytaHlo);
  TallennaMenuAsetukset();
}

void TSijForm::NaytaMuuResClick(TObject*) {
  SijNaytaKytkin(NaytaMuuRes, FSijoittelu, &TSijCtrl::NaytaMuuRes);
  TallennaMenuAsetukset();
}

void TSijForm::NaytaLkClick(TObject*) {
  SijNaytaKytkin(NaytaLk, FSijoittelu, &TSijCtrl::NaytaLk);
  TallennaMenuAsetukset();
}

void TSijForm::VainOmaClick(TObject*) {
  SijNaytaKytkin(VainOma, FSijoittelu, &TSijCtrl::NaytaVainOma);
  TallennaMenuAsetukset();
}

void TSijForm::NaytaJarjNroClick(TObject*) {
  SijNaytaKytkin(NaytaJarjNro, FSijoittelu, &TSijCtrl::NaytaJarjNro);
  TallennaMenuAsetukset();
}

// The check has a second use: for periodised copies PopUpKopioClick reads it to choose between the
// selected period and all periods when it looks for unplaced time.
void TSijForm::PiilotaMuutJJarjClick(TObject*) {
  PiilotaMuutJJarj->SetChecked(!PiilotaMuutJJarj->Checked());
  if (FSijoittelu) {
    FSijoittelu->PiilotaMuutJJarj = PiilotaMuutJJarj->Checked();
    FSijoittelu->Invalidate();
  }
  TallennaMenuAsetukset();
}

// The choice is passed on to the grid, the period selector and the school's open mini-timetable
// strips, so that they agree on which schools are shown.
void TSijForm::PiilotaMuutKoulutClick(TObject*) {
  const bool piilota = !PiilotaMuutKoulut->Checked();
  PiilotaMuutKoulut->SetChecked(piilota);
  if (FSijoittelu) {
    FSijoittelu->PiilotaMuutKoulut = piilota;
    FSijoittelu->PaivitaRuutu(false);
  }
  if (FJaksoVal) FJaksoVal->SetPiilotaMuutKoulut(piilota);
  for (TMiniForm* mini : FindMiniIkkunat(FKoulu)) mini->SetPiilotaMuutKoulut(piilota);
  TallennaMenuAsetukset();
}

void TSijForm::NaytaVariClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m) return;
  m->SetChecked(true);
  // The "Ei" item matches no row of the table, so its click leaves the default source in place.
  int32_t lahde = vakrivarilahde::Oletus;
  for (const TSijVariKohta& k : SijVariKohdat)
    if (m->Name() == QLatin1String("NaytaVari") + QLatin1String(k.Nimi)) lahde = k.Lahde;
  VakriOptions().SijoitusVariLahde = lahde;
  if (FSijoittelu) FSijoittelu->PaivitaRuutu(false);
  TallennaMenuAsetukset();
}

void TSijForm::NaytaRyhmaVariClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m) return;
  m->SetChecked(true);
  int32_t lahde = vakrivarilahde::Oletus;
  for (const TSijVariKohta& k : SijRyhmaVariKohdat)
    if (m->Name() == QLatin1String("NaytaRyhmaVari") + QLatin1String(k.Nimi)) lahde = k.Lahde;
  VakriOptions().RyhmaVariLahde = lahde;
  // Group colours belong to the info panel, so that is refreshed here and not the grid.
  PaivitaInfoPaneeli();
  TallennaMenuAsetukset();
}

// ---- placing accuracy, durations, overlaps, periods

void TSijForm::SijoitusMoodiClick(TObject*) {
  // The mode is not changed while a placement is held down with the mouse, as the move under way
  // was begun in the present mode.
  if (!FGrid || !FSijoittelu || FSijoittelu->MouseDownSijoitus()) return;
  // Checked means lessons now: the click turns minutes on, and back.
  FGrid->SetCurrentMinuutitOletuksena(SijoitusMoodi->Checked());
  // Derives the placing mode from the value just set in the grid, so it has to come after that
  // line and before the save.
  AsetaSijMoodi();
  FSijoittelu->Invalidate();
  TallennaMenuAsetukset();
}

void TSijForm::SijoitusTarkkuusClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m) return;
  m->SetChecked(true);
  // Choosing an accuracy implies minute placing, so the lesson mode is switched off with it.
  SijoitusMoodi->SetChecked(false);
  if (FSijoittelu) {
    FSijoittelu->SetSijMoodi(smMinuutti);
    // Must be set before the save below: MenuAsetukset takes the accuracy digit from the grid, not
    // from the checked item.
    FSijoittelu->SetSijTarkkuus(static_cast<int32_t>(m->Tag()));
    FSijoittelu->Invalidate();
  }
  TallennaMenuAsetukset();
}

// The item is checked first, since ValittuKestoMoodi works the mode out from the checks.
void TSijForm::KestoModeMenuClick(TObject* Sender) {
  if (auto* m = dynamic_cast<TMenuItem*>(Sender)) m->SetChecked(true);
  if (FPalkkiLista) FPalkkiLista->SetKestoMode(ValittuKestoMoodi());
  TallennaMenuAsetukset();
}

void TSijForm::VakriPaallekkaisyydetClick(TObject*) {
  // Either item swaps the mode.
  MenuPaallEi->SetChecked(!MenuPaallEi->Checked());
  // Derived from the other item and not flipped by itself, so one of the two is checked and the
  // other is not, whatever the state was before.
  MenuPaallKysy->SetChecked(!MenuPaallEi->Checked());
  TallennaMenuAsetukset();
}

void TSijForm::VakriSamaJaksoClick(TObject*) {
  // Read before the loop, which can reach this window too. Every window gets the same value !oli;
  // flipping each one separately could undo the change here or leave windows that differed still
  // differing.
  const bool oli = VakriSamaJakso->Checked();
  for (int i = Screen->FormCount() - 1; i >= 0; --i)
    if (auto* sij = dynamic_cast<TSijForm*>(Screen->Forms(i))) sij->VakriSamaJakso->SetChecked(!oli);
  VakriSamaJakso->SetChecked(!oli);
  TallennaMenuAsetukset();
  // Only turning the setting on moves the windows, and they move to this window's period. Turning
  // it off leaves each where it is.
  if (!oli && SelectedJakso()) VaihdaJaksoKaikille(SelectedJakso());
}

// ---- panels

void TSijForm::ShowHideInfoPaneeliClick(TObject* Sender) {
  // A click flips the check and saves it; a call with the window as Sender only brings the panel
  // in line with the check, as LueMenuAsetukset needs.
  if (Sender != this) {
    NaytaInfoPaneeli->SetChecked(!NaytaInfoPaneeli->Checked());
    TallennaMenuAsetukset();
  }
  const bool nayta = NaytaInfoPaneeli->Checked();
  // Nothing is moved or refilled when the panel is already in the wanted state.
  if (InfoPanel->Visible() != nayta) {
    InfoPanel->SetVisible(nayta);
    InfoSplitter->SetVisible(nayta);
    if (nayta) {
      // Back at the right edge of the lower panel.
      InfoPanel->SetLeft(10000);
      PaivitaInfoPaneeli();
    }
  }
  // The splitter stays at the panel's left edge.
  if (InfoPanel->Visible()) InfoSplitter->SetLeft(InfoPanel->Left());
}

// The info panel is part of the lower panel, so its item can be chosen only while the lower panel
// is shown.
void TSijForm::NaytaClick(TObject*) { NaytaInfoPaneeli->SetEnabled(NaytaAlaPaneeli->Checked()); }

void TSijForm::AsetuksetMainMenuClick(TObject*) {
  TVakriBaseClass* kohde = FSijoittelu ? FSijoittelu->Naytettava() : nullptr;
  // The resource colour item is offered only when the object shown is a teacher.
  MenuResVari->SetVisible(kohde && kohde->Tyyppi() == vakrityyppi::Opettaja);
  // An item whose command is not bound stays disabled.
  const bool tarjottimia = FKoulu && FKoulu->Tarjottimet() && FKoulu->Tarjottimet()->Count() > 0;
  PiilotaTuntikaavio->SetEnabled(tarjottimia && PiilotaTuntikaavio->OnClick);
}

void TSijForm::LisatoiminnotClick(TObject*) {
  // The commands that change placements need both right 13 and a selected period; copying also
  // needs an object shown in the grid.
  const bool a = Sallittu(13) && SelectedJakso();
  // An item that is not found is passed over, and one without a handler stays disabled even if its
  // condition holds.
  auto salli = [](TMenuItem* m, bool Ehto) {
    if (m) m->SetEnabled(Ehto && m->OnClick);
  };
  salli(dynamic_cast<TMenuItem*>(FindComponent(QStringLiteral("PopUpKopio"))),
        a && FSijoittelu && FSijoittelu->Naytettava());
  salli(PopupMassaToiminnot, a);
  salli(PopupLukitse, a);
  salli(PopupTyhjenna, a);
  salli(dynamic_cast<TMenuItem*>(FindComponent(QStringLiteral("PopupAlkamisAjat"))),
        FGrid && FGrid->IsVaihtoEhtoisiaTunteja() && Sallittu(13));
}

void TSijForm::SovitaNimiPaneeli() {
  if (!FJaksoVal) return;
  // The width is the smaller of the wanted width and the room left of the period selector. With
  // the selector at 600, a gap of 1, a splitter of 4 and a search panel of 80 there is room for
  // 515, so a wanted 550 gives 515. The wanted width itself is not changed, so it returns when the
  // window grows.
  const int leveys = std::min(NimiPaneelinLeveys(), FJaksoVal->Left() - ScaleByDpi(1) - YlaSplitter->Width() -
                                                        HaePanel->Width());
  if (NimiPanel->Width() != leveys) NimiPanel->SetWidth(leveys);
}

void TSijForm::YlaSplitterMoved(TObject*) {
  // The dragged width becomes the wanted one first; the next call then cuts it to the room there
  // is.
  SetNimiPaneelinLeveys(NimiPanel->Width());
  SovitaNimiPaneeli();
}
