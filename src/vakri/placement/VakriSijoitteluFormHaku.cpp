// The placement window's commands that choose what is shown and what is
// selected: the object search, a period by date, the keyword search, grid
// templates, jumps to a placement's period, template or tray period,
// selecting all or the inverse, the list columns, the missing-resources
// filter and the reservation submenu of the grid's popup.
#include <QByteArray>
#include <memory>

#include "Utils/Locale.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/periods/VakriJaksoValintaCtrl.h"
#include "vakri/placement/VakriCliPalkkiLista.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/placement/VakriSijoitteluForm.h"
#include "vakri/trays/VakriHaeForm.h"

// ---- choosers and search

TVakriBaseClass* TSijForm::ValittuNimiOlio() const {
  TSafeTList* l = LajinOliot(-1);
  // While the drop-down is open the index saved at its opening counts, not the combo's own, so a
  // highlight moving through the open list does not change the result. An index of -1 or one past
  // the end of the list gives null.
  const int i = NimiCombo->DroppedDown() ? FDropDowmIndex : NimiCombo->ItemIndex();
  return l && i >= 0 && i < l->Count() ? VakriOlio(l->Items(i)) : nullptr;
}

void TSijForm::NimiComboDropDown(TObject*) { FDropDowmIndex = NimiCombo->ItemIndex(); }

void TSijForm::NimiComboKeyUp(TObject*, TVirtualKey& Key, TShiftState) {
  if (Key == VK_RETURN) NimiComboClick(NimiCombo);
}

// Runs the shared search window modally, seeded with the shown object, the chooser's text and its
// kind. An accepted result goes through the name chooser first and from there to the grid, the
// period selector and the lists, so the combo and the timetable name the same object.
void TSijForm::HaeClick(TObject*) {
  if (!FKoulu) return;
  THaeForm* f = JaettuHaeForm();
  if (!f) return;
  TSafeTList kohteet;
  if (TVakriBaseClass* o = FSijoittelu ? FSijoittelu->Naytettava() : nullptr) kohteet.Add(VakriItem(o));
  f->SetTag(7);
  f->SetKoulu(FKoulu);
  f->SetMoniValinta(false);
  f->SetNakyvat(QStringLiteral("111111"));
  f->SetHakuKohteet(&kohteet);
  f->SetHakurivi(NimiCombo->Text());
  // With no kind chosen the index is -1, which the narrowing to a byte would turn into 255; it is
  // raised to 0 first.
  f->SetHakuLaji(static_cast<uint8_t>(std::max(LajiCombo->ItemIndex(), 0)));
  f->Init();
  f->SetParentForm(this);
  f->SetPosition(poOwnerFormCenter);
  const int tulos = f->ShowModal();
  // The list of targets is a local of this method while the window is shared, so the pointer is
  // taken back before either way out; otherwise the window would keep a pointer to a destroyed
  // list.
  f->SetHakuKohteet(nullptr);
  if (tulos != 1) return;
  TTabSheet* sivu = f->HaeTabs ? f->HaeTabs->ActivePage() : nullptr;
  // The result's kind is the tag of the page left open in the search window. The kind chooser
  // follows it only when the tag is one of its indices, and must do so before the names are filled
  // in.
  const int laji = sivu ? static_cast<int>(sivu->Tag()) : LajiCombo->ItemIndex();
  if (laji != LajiCombo->ItemIndex() && laji >= 0 && laji < LajiCombo->Items()->Count()) LajiCombo->SetItemIndex(laji);
  // The chooser forgets its choice, or a pick of the kind already shown
  // would leave the old object selected.
  TaytaNimiCombo(f->HakuRes(), true);
  TVakriBaseClass* valittu = ValittuNimiOlio();
  if (FSijoittelu && FSijoittelu->Naytettava() != valittu) {
    FSijoittelu->SetNaytettava(valittu);
    if (FJaksoVal) FJaksoVal->SetNaytettava(valittu);
    PaivitaListat(this);
  }
}

void TSijForm::AloitaEtsiClick(TObject*) {
  if (FSijoittelu) FSijoittelu->AloitaEtsi();
}

void TSijForm::EtsiPvmClick(TObject*) {
  if (!FJaksoJarj || !FSijoittelu) return;
  QString vastaus;
  // Cancelling, a blank answer and text that is no date all end the command silently; the message
  // below is only for a valid date that no period holds.
  if (!AskDate(LocText(5964, QStringLiteral("Anna päivämäärä")), vastaus, this) || vastaus.trimmed().isEmpty()) return;
  TDateTime pvm = 0;
  if (!TryStrToDateTime(vastaus.trimmed(), pvm)) return;
  // The cast to an integer drops the time of day, so 45000.75 is searched as 45000.
  TJakso* jakso = FSijoittelu->EtsiJakso(static_cast<double>(static_cast<int64_t>(pvm)));
  if (jakso) {
    VaihdaJakso(jakso);
    VaihdaJaksoKaikille(jakso);
    return;
  }
  ShowIconMessage(LocText(6921, QStringLiteral("Päivämäärää ei löytynyt yhdeltäkään jaksolta.")),
                  LocText(6922, QStringLiteral("Haku päivämäärällä")), 32516, this);
}

// ---- grid templates and jumps

void TSijForm::GridTabChange(TObject*) {
  if (!FSijoittelu) return;
  const int i = GridTab->TabIndex();
  // A tab index outside the template list gives a null grid, which is passed on like any other.
  TSijGrid* grid = i >= 0 && i < FSijGridit->Count() ? VakriOlioAs<TSijGrid>(FSijGridit.get(), i) : nullptr;
  // Makes a repeated call for the same template harmless, which PopupPalkinGridClick relies on
  // when it calls this handler itself.
  if (FSijoittelu->Grid() == grid) return;
  // The new template reaches the window, the school, the grid, the period selector and the bar
  // list before the lists are refreshed, so that the refresh finds them all on the same one.
  FGrid = grid;
  if (FKoulu) FKoulu->SetCurrentGrid(grid);
  FSijoittelu->SetGrid(grid);
  if (FJaksoVal) FJaksoVal->SetGrid(grid);
  if (FPalkkiLista) FPalkkiLista->SetSijoitusGrid(grid);
  FSijoittelu->ClearTempVariables();
  FSijoittelu->ClearKorostus();
  AsetaSijMoodi();
  PaivitaListat(this);
  IlmoitaPaallekkaisPalkki(FSijoittelu->PaallekkaisPalkki());
  FSijoittelu->Invalidate();
}

void TSijForm::PopupPalkinGridClick(TObject*) {
  TPalkkiKetju* k = FSijoittelu ? FSijoittelu->SelectedOlio() : nullptr;
  TPalkki* p = k ? k->SijPalkki() : nullptr;
  if (!p || !p->Grid()) return;
  // A template's place in this list is also its tab index; a template without a tab is ignored.
  const int i = FSijGridit->IndexOf(VakriItem(p->Grid()));
  if (i < 0 || i >= GridTab->Tabs()->Count()) return;
  GridTab->SetTabIndex(i);
  GridTabChange(GridTab);
}

void TSijForm::PopupPalkinJaksoClick(TObject* Sender) {
  if (!FSijoittelu || !FKoulu) return;
  TVakriBaseClass* kohde = nullptr;
  if (auto* j = dynamic_cast<TJakso*>(Sender)) {
    kohde = j;
  } else if (auto* m = dynamic_cast<TMenuItem*>(Sender)) {
    if (m->Tag() <= 0) {
      TPalkkiKetju* k = FSijoittelu->SelectedOlio();
      if (k && k->SijPalkki()) kohde = k->SijPalkki()->Jakso();
    } else {
      kohde = FKoulu->FindOlio(static_cast<uint32_t>(m->Tag()), vakrityyppi::Jakso);
    }
  }
  auto* jakso = dynamic_cast<TJakso*>(kohde);
  if (!jakso || jakso->Tyyppi() != vakrityyppi::Jakso || jakso == SelectedJakso()) return;
  VaihdaJakso(jakso);
  VaihdaJaksoKaikille(jakso);
}

void TSijForm::PopupTarjottimenJaksoClick(TObject*) {
  TPalkkiKetju* k = FSijoittelu ? FSijoittelu->SelectedOlio() : nullptr;
  TPalkki* p = k ? k->SijPalkki() : nullptr;
  // Goes on only when the selected bar lies in the period now shown and its chain has its tray in
  // another one.
  if (!p || p->Jakso() != SelectedJakso() || !k->TarjotinToisessaJaksossa()) return;
  TPalkki* tarjotin = p->FirstTarjotinPalkinPalkki();
  TJakso* jakso = tarjotin ? tarjotin->Jakso() : nullptr;
  if (!jakso || jakso == SelectedJakso()) return;
  VaihdaJakso(jakso);
  VaihdaJaksoKaikille(jakso);
}

// ---- selection

namespace {
// The lesson editor shows what the grid selects: its properties command
// (bound with the popup commands) reloads it.
void SijPaivitaEditori(TComponent* Ikkuna) {
  if (!Editori()) return;
  auto* m = dynamic_cast<TMenuItem*>(Ikkuna->FindComponent(QStringLiteral("PopupOminaisuudet")));
  if (m && m->OnClick) m->OnClick(m);
}
}  // namespace

void TSijForm::ValitseKaikkiExecute(TObject*) {
  // While the lesson editor is open and limited to identical bars, selecting everything is
  // refused. Otherwise a placement in progress is broken off before the selection changes, and the
  // editor is reloaded after it.
  if (!FSijoittelu || (Editori() && TSijCtrl::MuokkaaVainIdenttisia)) return;
  KeskeytaSijoitus();
  FSijoittelu->ValitseKaikki();
  SijPaivitaEditori(this);
}

void TSijForm::ValitseKaanteinenExecute(TObject*) {
  // Refused whenever the editor is open, whatever its limit, so no reload of the editor is needed
  // here.
  if (!FSijoittelu || Editori()) return;
  KeskeytaSijoitus();
  FSijoittelu->ValitseKaanteinen();
}

void TSijForm::SetValitutOliot(const QByteArray& Oliot) {
  // Kept for the first show when the grid is not there yet.
  FValitutOliot = Oliot;
  if (!FSijoittelu) return;
  FSijoittelu->SetValitutOliot(Oliot, false);
  SijPaivitaEditori(this);
}

void TSijForm::ValitseKalenterista(TObject*) {
  if (!FSijoittelu || !FJaksoVal) return;
  const QByteArray valitut = FJaksoVal->GetValitutOliotBuffer();
  // An empty choice in the period selector clears the grid's selection too.
  if (valitut.isEmpty()) {
    FSijoittelu->TyhjaaValinnat(false);
    return;
  }
  FSijoittelu->SetValitutOliot(valitut, true);
  FSijoittelu->Invalidate();
}

// ---- lists of the lower panel

void TSijForm::mnuValSarClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m || !FPalkkiLista) return;
  // Tag 100 is the column chooser, and a false answer from it leaves the columns as they are. Any
  // other item just flips its check mark before the columns are rebuilt.
  if (m->Tag() == 100) {
    // The chooser opens on the missing-resources page while that tab shows.
    if (!FPalkkiLista->ValitseNakyvat(SijTabi->TabIndex() == 4 ? 1 : 0, QString())) return;
  } else {
    m->SetChecked(!m->Checked());
  }
  LuoListojenSarakkeet();
}

void TSijForm::LuoListojenSarakkeet() {
  for (TCustomPalkkiLista* l :
       {static_cast<TCustomPalkkiLista*>(FPalkkiLista), static_cast<TCustomPalkkiLista*>(FTyhjatResLista)})
    if (l) {
      l->CreateSarakkeet(nullptr);
      l->Invalidate();
    }
}

void TSijForm::PuuttuuClick(TObject* Sender) {
  if (auto* b = dynamic_cast<TSpeedButton*>(Sender)) b->SetDown(!b->Down());
  // The combined button wins over the teacher button: combined down gives 0, else teacher down
  // gives 2, and everything else gives 3, also when no button is down.
  const uint32_t tyyppi = OpeHnePuuttuu->Down() ? 0 : (OpePuuttuu->Down() ? 2 : 3);
  // The type has to be in the list before the next call, since PopupHaeTyhjatClick reads it back
  // from there.
  if (FTyhjatResLista) FTyhjatResLista->SetOlioTyyppi(static_cast<uint8_t>(tyyppi));
  PopupHaeTyhjatClick(Sender);
}

void TSijForm::PopupHaeTyhjatClick(TObject*) {
  if (!FTyhjatResLista) return;
  SetTyhjatResTyyppi(FTyhjatResLista->OlioTyyppi());
  TaytaTyhjatResLista();
}

// ---- reservations of the popup

void TSijForm::TeeVarausMenu() {
  std::vector<TSijoitusTyyppi*> tyypit;
  TSafeTList* kaikki = FKoulu ? FKoulu->SijoitusTyypit() : nullptr;
  auto* ope = dynamic_cast<TOpettaja*>(FSijoittelu ? FSijoittelu->Naytettava() : nullptr);
  for (int i = 0; kaikki && i < kaikki->Count(); ++i) {
    auto* t = VakriOlioAs<TSijoitusTyyppi>(kaikki, i);
    if (!t->SalliVaraus()) continue;
    // A teacher with nothing left to fill in a workload-counted type is
    // not offered it.
    if (ope && t->LasketaanLaajuuksiin())
      if (TTALaji* laji = ope->FindTALaji(t->TALaji()); laji && laji->IsTavoiteTunteja() && laji->Vajaus(t->TAMoodi()) <= 0)
        continue;
    tyypit.push_back(t);
  }
  // In the school's caption order, as its lists are.
  std::stable_sort(tyypit.begin(), tyypit.end(), [this](TSijoitusTyyppi* a, TSijoitusTyyppi* b) {
    return FKoulu->CompareCaption(VakriItem(a), VakriItem(b)) < 0;
  });
  auto aseta = [](TMenuItem* m, TSijoitusTyyppi* t) {
    m->SetCaption(t->Caption());
    const auto idx = static_cast<int32_t>(t->Idx());
    // The sign carries the overlap permission: type 12 gets tag -12 when overlaps are allowed and
    // 12 when not. Whoever reads the tag must take its absolute value to get the index.
    m->SetTag(t->SalliPaallekkaisyydet() ? -idx : idx);
  };
  // Three types fit a menu of four items: item 0 stays untouched and type i goes to item i + 1.
  // Only captions and tags are rewritten then.
  if (PopUpVaraus->Count() == static_cast<int>(tyypit.size()) + 1) {
    for (size_t i = 0; i < tyypit.size(); ++i) aseta(PopUpVaraus->Items(static_cast<int>(i) + 1), tyypit[i]);
    return;
  }
  PopUpVaraus->Clear();
  auto uusi = [this]() {
    auto* m = new TMenuItem(this);
    // The handler holds the item and not a type, so a reused item acts on whatever tag it has when
    // clicked.
    m->OnClick = [this, m](TObject*) { VarausListaClick(m); };
    PopUpVaraus->Add(m);
    return m;
  };
  // Added first, because the reuse above counts on the types starting at item 1.
  if (FKoulu && FKoulu->VarattuSijoitus()) {
    TMenuItem* m = uusi();
    m->SetCaption(FKoulu->VarattuSijoitus()->Nimi());
    m->SetTag(1);
  }
  for (TSijoitusTyyppi* t : tyypit) aseta(uusi(), t);
}
