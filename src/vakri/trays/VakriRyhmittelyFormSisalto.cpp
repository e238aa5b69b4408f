// What the grouping window's grid, lego view and tray panel show, and the
// restriction and hiding rules that leave chains out.
#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaRyhmittely.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlKetju.h"
#include "vakri/grid/VakriRyhmittelyCtrlLego.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/infogrids/VakriMuutRyhCtrlJaksotus.h"
#include "vakri/model/VakriBase.h"
#include "vakri/trays/VakriDragDropTarjotin.h"
#include "vakri/trays/VakriRyhmittelyForm.h"
#include "vakri/trays/VakriRyhmittelyKoneCtrl.h"
#include "vakri/views/VakriInfoCtrl.h"
#include "vakri/views/VakriInfoPaneelit.h"

namespace {

// Clears a flag on every way out.
struct TRyhLippuPaalla {
  // The destructor sets false and does not restore an earlier value, so guards on the same flag
  // can't be nested. PaivitaRyhmittely therefore tests the flag before making one.
  explicit TRyhLippuPaalla(bool& L) : Lippu(L) { Lippu = true; }
  ~TRyhLippuPaalla() { Lippu = false; }
  bool& Lippu;
};

}  // namespace

// Parses both texts for one refresh. The lists are valid until VapautaFiltterit, and
// KetjuRajauksessa must be called between the two.
void TRyhForm::LueFiltterit() {
  ParseSearchPatterns(NaytaTxt->Text(), FFiltterit, true);
  ParseSearchPatterns(PiilotaTxt->Text(), FNotFiltterit, true);
}

void TRyhForm::VapautaFiltterit() {
  FFiltterit.reset();
  FNotFiltterit.reset();
}

// Tests a chain against the show and hide patterns. A chosen column gives its text and its number
// separately; without one the chain's caption serves as both.
bool TRyhForm::KetjuRajauksessa(TPalkkiKetju* Ketju) {
  QString teksti;
  double luku = 0;
  bool onLuku = false;
  if (FFilterSarake) {
    teksti = FFilterSarake->Text(Ketju);
    onLuku = TryStrToFloatOrMurto(FFilterSarake->NumText(Ketju), luku);
  } else {
    teksti = Ketju->Caption(false, true, false);
    onLuku = TryStrToFloatOrMurto(teksti, luku);
  }
  return MatchesPatternLists(FFiltterit.get(), FNotFiltterit.get(), onLuku, luku, teksti);
}

// Applies the hiding choices, where the order decides which rules reach which chains. The first
// one covers all; a teacher's other work and chains without an original bar then pass the rest.
bool TRyhForm::KetjuNaytetaan(TPalkkiKetju* Ketju) {
  TPalkki* orig = Ketju->OrigPalkki();
  if (NaytaVainHuomioitavat->Checked() && !Ketju->LasketaanLaajuuksiin()) return false;
  if (Ketju->IsMuutaTyota() && dynamic_cast<TOpettaja*>(Ketju->JarjKohde())) return true;
  if (!orig) return true;
  if (PiilotaYhdenLuokan->Checked()) {
    std::unique_ptr<TSafeTList> luokat = orig->LkList(false);
    // Exactly one class hides the chain. A bar with no classes at all is not caught by this rule.
    if (luokat && luokat->Count() == 1) return false;
  }
  if (PiilotaTaydetPalkit->Checked()) {
    int32_t tuplia = 0, vapaana = 0, sopii = 0;
    orig->LaskeTuplatVapaatSopivat(orig, tuplia, vapaana, sopii, false);
    // A bar counts as full when no free places are left, including when it is over-filled.
    if (vapaana <= 0) return false;
  }
  // A bar is hidden if none of the shown classes is in it. The rule needs shown classes to compare
  // with and leaves out other schools' chains and those arranged under something other than a
  // class or student.
  if (PiilotaTyhjatPalkit->Checked() && FLegoLuokat->Count() > 0 && !Ketju->IsToisenKoulunKetju()) {
    TVakriBaseClass* kohde = Ketju->JarjKohde();
    if (dynamic_cast<TLuokka*>(kohde) || dynamic_cast<TOppilas*>(kohde)) {
      std::unique_ptr<TSafeTList> luokat = orig->LkList(false);
      bool loytyi = false;
      for (int i = 0; luokat && i < FLegoLuokat->Count() && !loytyi; ++i)
        loytyi = luokat->IndexOf(FLegoLuokat->Items(i)) >= 0;
      if (!loytyi) return false;
    }
  }
  return true;
}

// Runs the grouping query, arranges and filters the chains, and fills the grid and, for some
// kinds, the lego columns. The flag stops calls that come back here while the work is under way.
void TRyhForm::PaivitaRyhmittely() {
  if (!FInitDone || FPaivitysKesken || !FRyhCtrl) return;
  TRyhLippuPaalla kesken(FPaivitysKesken);
  // Without targets or on the tray tab the grid is emptied. PaivitaTarjotin checks the tab itself,
  // so it can be called in both cases.
  if (FLegoKohteet->Count() == 0 || RyhmittelyTab->TabIndex() == 1) {
    FRyhCtrl->Clear(0, true);
    PaivitaTarjotin();
    return;
  }
  LueFiltterit();
  struct TVapautus {
    TRyhForm* F;
    ~TVapautus() { F->VapautaFiltterit(); }
  } vapautus{this};
  LuoRyhmittelyHaku();
  const int laji = LajiCombo->ItemIndex();
  TVakriBaseClass* kohde = laji <= 0 ? static_cast<TVakriBaseClass*>(FRyhCtrl->IndexLuokka())
                                     : static_cast<TVakriBaseClass*>(FRyhCtrl->IndexMuuResurssi());
  // The active target must be one of those shown; otherwise the first one takes its place.
  // FLegoKohteet is not empty here because of the return above.
  if (!kohde || FLegoKohteet->IndexOf(kohde) < 0) kohde = static_cast<TVakriBaseClass*>(FLegoKohteet->Items(0));
  TVakriHaku* haku = FRyhCtrl->Haku();
  std::unique_ptr<TSafeTList> tulokset = haku ? haku->TuloksetKaikkiKoulut() : std::make_unique<TSafeTList>();
  // A local cache shared by the chains during this pass, so the pointers to it must be removed
  // before the method ends.
  TToistenKoulujenResurssitCache valimuisti;
  TSafeTList pidetyt;
  for (int i = 0; i < tulokset->Count(); ++i) {
    auto* k = static_cast<TPalkkiKetju*>(tulokset->Items(i));
    k->SetToistenKoulujenResurssitCache(&valimuisti);
    k->SetJakso(FJakso);
    // Arranging and updating come before the tests, since these read the chain's texts and the
    // target it is arranged by.
    k->Jarjesta(kohde, thVakriUser);
    k->UpdateCache();
    if (!k->IsEmpty() && KetjuRajauksessa(k) && KetjuNaytetaan(k) && FRyhCtrl->FilterSelkarHaku(k)) pidetyt.Add(k);
  }
  // Covers all results and not only the kept ones, as the rejected chains were given the pointer
  // too.
  for (int i = 0; i < tulokset->Count(); ++i)
    static_cast<TPalkkiKetju*>(tulokset->Items(i))->SetToistenKoulujenResurssitCache(nullptr);
  // For kinds other than classes and students the columns come from the classes of the kept
  // chains, so this must follow the filtering. Without force, unchanged columns are left alone.
  if (laji != 0 && laji != 5) {
    FLegoLuokat->Clear();
    for (int i = 0; i < pidetyt.Count(); ++i) {
      auto* k = static_cast<TPalkkiKetju*>(pidetyt.Items(i));
      if (k->IsToisenKoulunKetju() || !k->CachedLuokat()) continue;
      for (int j = 0; j < k->CachedLuokat()->Count(); ++j) FLegoLuokat->SortAddUnique(k->CachedLuokat()->Items(j));
    }
    LuoLegoSarakkeet(false);
  }
  for (int i = 0; i < pidetyt.Count(); ++i) FRyhCtrl->AddOlio(static_cast<TObject*>(static_cast<TPalkkiKetju*>(pidetyt.Items(i))), i);
  // Chains are first put in by position, and the new count is given afterwards, so the grid is not
  // emptied before filling.
  FRyhCtrl->Clear(pidetyt.Count(), false);
  // Only a group whose type is class becomes the active class. Other targets go to the resource
  // side.
  if (auto* lk = dynamic_cast<TRyhma*>(kohde); lk && lk->Tyyppi() == vakrityyppi::Luokka) {
    FRyhCtrl->SetIndexMuuResurssi(nullptr);
    FRyhCtrl->SetIndexLuokka(lk);
  } else {
    FRyhCtrl->SetIndexMuuResurssi(dynamic_cast<TResurssi*>(kohde));
  }
  FRyhCtrl->PaintRivit(true);
}

// Refreshes the tray panel, and only when its tab is showing. Without a selected tray there is no
// query to make, so the panel just updates itself.
void TRyhForm::PaivitaTarjotin() {
  if (!FRyhKone || RyhmittelyTab->TabIndex() != 1) return;
  if (!FRyhKone->ValittuTarjotin()) {
    FRyhKone->UpdateKone();
    return;
  }
  LueFiltterit();
  LuoTarjotinHaku();
  FRyhKone->ClearKetjut();
  if (TVakriHaku* haku = FRyhKone->TarjotinHaku())
    for (int i = 0; i < haku->Tulokset()->Count(); ++i) {
      auto* k = static_cast<TPalkkiKetju*>(haku->Tulokset()->Items(i));
      TPalkki* orig = k->OrigPalkki();
      if (!orig) continue;
      // Bars not yet on a tray must have a positive Vvt and pass the restrictions. Bars on a tray
      // need only a JohtoNumero, so hiding choices do not remove what has already been placed.
      if (!orig->Tarjotin() && MurtoIsPositive(orig->Vvt())) {
        if (KetjuRajauksessa(k) && KetjuNaytetaan(k)) FRyhKone->Add(k);
      } else if (orig->Tarjotin() && !orig->JohtoNumero().isEmpty()) {
        FRyhKone->Add(k);
      }
    }
  FRyhKone->SetFilterit(FFiltterit.get());
  if (TTarjotinCtrl* t = FRyhKone->TarjotinCtrl()) {
    t->SetOpintojaksoTarjotin(FRyhKone->ValittuTarjotin()->OpintojaksoTarjotin());
    // The display choices are copied from the menu on each refresh, so a toggled item takes effect
    // at the next one.
    t->NaytaKurTypeVari = MenuNaytaKurType->Checked();
    t->NaytaSijTypeVari = MenuNaytaSijType->Checked();
    t->SetNaytaTuplat(MenuNaytaTuplat->Checked());
    t->NaytaOpe = MenuNaytaOpe->Checked();
    t->NaytaOpeVari = MenuNaytaOpeVari->Checked();
    t->NaytaTaulukko = MenuNaytaTaulukkona->Checked();
  }
  VapautaFiltterit();
  FRyhKone->HandleAfterChange(this);
}

void TRyhForm::PaivitaTarjotinLista() {
  if (!FRyhKone || !FKoulu) return;
  // Read before Clear so that the same tray can be selected again after the list is refilled with
  // the trays of the current period.
  TTarjotin* valittu = FRyhKone->ValittuTarjotin();
  FRyhKone->Clear();
  TSafeTList* t = FKoulu->Tarjottimet();
  for (int i = 0; t && i < t->Count(); ++i) {
    auto* tarj = static_cast<TTarjotin*>(t->Items(i));
    if (tarj->Jakso() == FJakso) FRyhKone->AddTarjotin(tarj);
  }
  FRyhKone->PaivitaRuutu(valittu, false);
}

// Gives the three grids the same arrangement and period. FJaksoJarj must already be up to date, as
// only the period comes as a parameter.
void TRyhForm::AsetaRuudukoidenJakso(TJakso* UusiJakso) {
  FRyhCtrl->SetSelectedJJarj(FJaksoJarj);
  FRyhCtrl->SetSelectedJakso(UusiJakso);
  // The old values are taken before they are overwritten; the comparisons below depend on them.
  TJakso* ennen = FJaksCtrl->SelectedJakso();
  const TJaksoJarj* ennenJJarj = FJaksCtrl->SelectedJJarj();
  FJaksCtrl->SetSelectedJJarj(FJaksoJarj);
  FJaksCtrl->SetSelectedJakso(UusiJakso);
  if (FJaksCtrl->JaksotusKaynnissa()) {
    // The columns are rebuilt for another arrangement, and also when the same one has gained or
    // lost periods.
    if (ennenJJarj != FJaksoJarj || (FJaksoJarj && FJaksCtrl->JaksotCount() != FJaksoJarj->JaksotCount())) {
      FJaksCtrl->StopEdit(nullptr);
      FJaksCtrl->TyhjaaSarakkeet();
      FJaksCtrl->CreateSarakkeet();
      FJaksCtrl->OptimoiSarakeLeveys();
    }
    // Scrolling only on a real change keeps the user's position through ordinary refreshes.
    if (ennen != UusiJakso) FJaksCtrl->ScrollToSelectedJakso();
  }
  FLegoCtrl->SetSelectedJJarj(FJaksoJarj);
  FLegoCtrl->SetSelectedJakso(UusiJakso);
}

// Builds one lego column per class in FLegoLuokat. Unless forced, columns that already show the
// same classes in the same order are kept.
void TRyhForm::LuoLegoSarakkeet(bool Pakota) {
  if (!LegoPaneeli->Visible() || !FLegoCtrl) return;
  const int n = FLegoLuokat->Count();
  if (!Pakota && n > 0 && FLegoCtrl->SarakeCount() == n) {
    bool samat = true;
    for (int i = 0; i < n && samat; ++i) {
      auto* s = dynamic_cast<TLegoSarake*>(FLegoCtrl->Sarake(i));
      samat = s && s->Luokka() == FLegoLuokat->Items(i);
    }
    if (samat) return;
  }
  FLegoCtrl->TyhjaaSarakkeet();
  int oppilaita = 0;
  for (int i = 0; i < n; ++i) oppilaita += static_cast<TRyhma*>(FLegoLuokat->Items(i))->OppCount(false);
  // The full width is shared among the students: 800 for 40 students gives 20 each. Without
  // students it is 50, and FLegoLeveys is the lower limit, so 800 for 200 students gives 4 but
  // becomes 8 if the limit is 8.
  int leveys = oppilaita > 0 ? FNykFullLegoWidth / oppilaita : 50;
  leveys = std::max(leveys, FLegoLeveys);
  int vasen = 0;
  for (int i = 0; i < n; ++i) {
    auto* lk = static_cast<TLuokka*>(FLegoLuokat->Items(i));
    auto* s = new TLegoSarake;
    s->SetLeft(vasen);
    s->SetLuokka(lk);
    FLegoCtrl->AddSarake(s, lk->Caption(), 0);
    // The lego width must be set before the column calculates its own, and that must be done
    // before vasen moves on to the next column's left edge.
    s->SetLegoLeveys(leveys);
    s->LaskeLeveys();
    s->SetMenu(FLegoCtrl->MainMenu());
    vasen += s->Width();
  }
  if (n == 0) {
    auto* s = new TLegoSarake;
    FLegoCtrl->AddSarake(s, QString(), 0);
    s->SetWidth(std::max(FLegoCtrl->Width() - 1, 0));
  }
  FLegoCtrl->SetWidth(std::min(vasen, FNykFullLegoWidth));
}

// Refills the column box and tries to keep the choice by caption. If that is gone, the chain
// caption column is used, and failing that the first one.
void TRyhForm::TaytaSarakeCombo() {
  const bool ryhmittely = RyhmittelyTab->TabIndex() == 0;
  SarakeCombo->SetVisible(ryhmittely);
  SarakeLbl->SetVisible(ryhmittely);
  // Must be read before the items are cleared, as the box's text may be the only record of the
  // choice.
  const QString ennen = FFilterSarake ? FFilterSarake->Caption() : SarakeCombo->Text();
  SarakeCombo->Items()->Clear();
  int ketjuCaption = -1;
  for (int i = 0; FRyhCtrl && i < FRyhCtrl->SarakeCount(); ++i) {
    TRyhSarake* s = FRyhCtrl->Sarake(i);
    if (s->NoFilter()) continue;
    SarakeCombo->Items()->Add(s->Caption());
    if (dynamic_cast<TKetjuCaptionSarake*>(s)) ketjuCaption = SarakeCombo->Items()->Count() - 1;
  }
  int valinta = SarakeCombo->Items()->IndexOf(ennen);
  if (valinta < 0 || ennen.isEmpty()) valinta = ketjuCaption;
  // Falling back to the first column clears the patterns, which were written for another column's
  // contents.
  if (valinta < 0 && SarakeCombo->Items()->Count() > 0) {
    valinta = 0;
    NaytaTxt->SetText(QString());
    PiilotaTxt->SetText(QString());
  }
  SarakeCombo->SetDropDownCount(std::max(SarakeCombo->Items()->Count(), 1));
  SarakeCombo->SetItemIndex(valinta);
  SarakeComboChange();
}

void TRyhForm::SarakeComboChange() {
  const QString valittu = SarakeCombo->Text();
  // The same caption means nothing to change. Without this return, refilling the box would wipe
  // the user's patterns.
  if (FFilterSarake && FFilterSarake->Caption() == valittu) return;
  NaytaTxt->SetText(QString());
  PiilotaTxt->SetText(QString());
  // If no column carries the caption this stays null, and KetjuRajauksessa tests the chain's
  // caption instead.
  FFilterSarake = nullptr;
  for (int i = 0; FRyhCtrl && i < FRyhCtrl->SarakeCount(); ++i)
    if (FRyhCtrl->Sarake(i)->Caption() == valittu) {
      FFilterSarake = FRyhCtrl->Sarake(i);
      break;
    }
  PaivitaRajaus();
}

// Applies the restriction by running the model update pair although the model has not changed.
// That way the name text, tray and helper panel survive the redraw.
void TRyhForm::PaivitaRajaus() {
  if (NaytaTxt->Color() != clWhite) NaytaTxt->SetColor(clWhite);
  HandleBeforeChange(nullptr);
  HandleAfterChange(nullptr);
}

void TRyhForm::NaytaTxtKeyPress(QChar& Key) {
  if (Key == QChar(13)) {
    Key = QChar(0);
    PaivitaRajaus();
  }
}

void TRyhForm::MenuAsetuksetClick(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item) return;
  // The view is saved before the toggle and rebuilt after it, so the new query already reads the
  // new setting.
  HandleBeforeChange(nullptr);
  item->SetChecked(!item->Checked());
  TallennaAsetukset(false);
  if (item == SijoitaJaksotettaessa) TallennaAsetukset(true);
  HandleAfterChange(nullptr);
}

void TRyhForm::PiilotaAsetusClick(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item) return;
  item->SetChecked(!item->Checked());
  TallennaAsetukset(true);
}

void TRyhForm::MenuPaallEiClick() {
  const bool ei = !MenuPaallEi->Checked();
  MenuPaallEi->SetChecked(ei);
  // The two items are kept as opposites, and the panel gets the reverse of the forbidding one.
  MenuPaallKysy->SetChecked(!ei);
  if (FRyhKone) FRyhKone->SetSalliPaallekkaisyydet(!ei);
  TallennaAsetukset(true);
  PaivitaTarjotin();
}

void TRyhForm::SelkarHakuLblClick() {
  TMenuItem* m = FRyhCtrl ? FRyhCtrl->MenuHaeZuzoderuzid() : nullptr;
  // The label follows the grid's own menu item, so a click does nothing when the command is not
  // available there.
  if (m && m->Visible() && m->Enabled()) FRyhCtrl->HaeZuzoderuzid();
}

void TRyhForm::AvaaSelkarsessaClick() {
  TMenuItem* m = FRyhCtrl ? FRyhCtrl->MenuAvaaSelkarRek() : nullptr;
  if (m && m->Visible() && m->Enabled()) FRyhCtrl->AvaaSelkarsessa();
}

// Updates the info panels from the lego view. The row selected in the grid goes before the chain
// passed in.
void TRyhForm::LegoInfo(TObject*, TOppilas* Oppilas, TPalkkiKetju* Ketju) {
  if (!FPalkkiInfoGrid || !FRyhCtrl) return;
  auto* rivi = dynamic_cast<TPalkkiKetju*>(FRyhCtrl->SelectedOlio());
  if (!rivi) rivi = Ketju;
  // The panels are refilled only when their content changes, so repeated calls for the same
  // student and chain cost little.
  if (rivi != FPalkkiInfoGrid->Ketju()) {
    FPalkkiInfoGrid->SetJakso(FJakso);
    FPalkkiInfoGrid->SetKetju(rivi);
    FPalkkiInfoGrid->FillData();
    if (FPalkkiInfoGrid->Parent()) FPalkkiInfoGrid->Parent()->PaintArea();
  }
  if (Oppilas != FOppInfoPanel->Oppilas() || rivi != FOppInfoPanel->Ketju()) {
    FOppInfoPanel->SetOppilas(Oppilas);
    FOppInfoPanel->SetKetju(rivi);
    FOppInfoPanel->FillData();
    if (FOppInfoPanel->Parent()) FOppInfoPanel->Parent()->PaintArea();
  }
}

void TRyhForm::TarjotinChanged(TObject* Sender) {
  if (!FRyhKone) return;
  TTarjotin* t = FRyhKone->ValittuTarjotin();
  if (!t) return;
  // A tray may carry its own class search. It is taken over once: the kind is requested as
  // classes, the text is set and the view rebuilt. After that the texts are equal, so the next
  // notice does not start another rebuild.
  if (!t->LuokkaHaku().isEmpty() && t->LuokkaHaku() != NimiCombo->Text()) {
    FNaytettavaTyyppi = 0;
    NimiCombo->SetText(t->LuokkaHaku());
    HandleBeforeChange(nullptr);
    HandleAfterChange(nullptr);
  } else if (Sender && (Sender == FRyhKone || Sender == FRyhKone->Tabi())) {
    // A tab clicked by the user reaches here with the panel's tab control
    // as the sender; the panel has just cleared its surface.
    PaivitaTarjotin();
  }
}
