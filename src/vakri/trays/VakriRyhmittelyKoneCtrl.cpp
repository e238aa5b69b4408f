/*
 * Shows the trays of a school as tabs over one surface of draggable bars, with three info panels
 * below, and turns drags, buttons and popup commands into callbacks. Trays and chains arrive as
 * plain pointers, PaivitaRuutu matches the tabs to them, and UpdateKone fills first the surface
 * and then the panels. Selecting something on the surface marks overlaps and enables or disables
 * the chain boxes, and the drag and menu code later reads that state. Changes to the data leave
 * through the On... callbacks or the optimisation query. HandleBeforeChange and HandleAfterChange
 * work as a pair around a change and carry the selection across it by number.
 */
#include "vakri/trays/VakriRyhmittelyKoneCtrl.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaRyhmittely.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriDragDropTarjotin.h"
#include "vakri/trays/VakriValitseRyhCtrlForm.h"
#include "vakri/views/VakriInfoCtrl.h"
#include "vakri/views/VakriInfoPaneelit.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/editor/VakriEditoriForm.h"

namespace {

int Dpi(int v) { return ScaleByDpi(v, 0); }

// A panel's Print draws only into its own bitmap; its area shows the bitmap
// when it paints again.
void Piirra(TCustomInfoPanel* Paneeli) {
  // A panel placed in an area is painted through that area; one without a parent has to draw
  // itself.
  if (TInfoPanel* alue = Paneeli->Parent())
    alue->PaintArea();
  else
    Paneeli->Print();
}

// Any answer but Yes counts as a refusal. EiOletus moves the default button to No, so that a bare
// Enter does not confirm.
bool Kysy(const QString& Teksti, const QString& Otsikko, bool EiOletus = false) {
  return MessageBox(Teksti, Otsikko, MB_YESNO | MB_ICONQUESTION | (EiOletus ? MB_DEFBUTTON2 : MB_DEFBUTTON1)) == IDYES;
}

// Collects the bars from Eka to the end of its chain, so a caller that wants the whole chain has
// to pass its head. A null Eka gives an empty list. The links are all read before the list is
// handed on, so a callback may relink the chain while it goes through the list.
std::vector<TPalkki*> KetjunPalkit(TPalkki* Eka) {
  std::vector<TPalkki*> r;
  for (TPalkki* p = Eka; p; p = p->KetjuNext) r.push_back(p);
  return r;
}

// Does nothing when there is no update timer, so the drag code can call it without a test.
void AsetaTimer(bool Paalla) {
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->SetEnabled(Paalla);
}

}  // namespace

// ===========================================================================
// Creation
// ===========================================================================

TRyhKoneCtrl::TRyhKoneCtrl(TComponent* AOwner)
    : TCustomControl(AOwner),
      FTempKoneViestit(std::make_unique<TSafeStringList>()),
      FFiltterit(std::make_unique<TSafeStringList>()) {
  SetBounds(0, 0, Dpi(300), Dpi(400));
  // An owner that is not a window control leaves this control without a parent; the caller then
  // has to set one.
  if (auto* w = dynamic_cast<TWinControl*>(AOwner)) SetParent(w);

  FTabi = new TTabControl(this);
  FTabi->SetParent(this);
  FTabi->SetAlign(alClient);
  FTabi->SetTabPosition(tpBottom);
  FTabi->OnChange = [this](TObject* Sender) { TabiChange(Sender); };

  FInfoPanel = new TPanel(this);
  FInfoPanel->SetParent(FTabi);
  FInfoPanel->SetAlign(alBottom);
  FInfoPanel->SetHeight(Dpi(175));
  FInfoPanel->SetBevelOuter(bvNone);
  FInfoPanel->SetBevelInner(bvNone);

  FToimintoPanel = new TPanel(this);
  FToimintoPanel->SetParent(FTabi);
  FToimintoPanel->SetAlign(alBottom);
  FToimintoPanel->SetHeight(Dpi(32));
  FToimintoPanel->SetBevelOuter(bvNone);
  FToimintoPanel->SetBevelInner(bvNone);

  // The tray panel fills what the two bottom panels leave of the tab control.
  FTarjPanel = new TPanel(this);
  FTarjPanel->SetParent(FTabi);
  FTarjPanel->SetAlign(alClient);
  FTarjPanel->SetColor(clBtnFace);
  FTarjPanel->SetParentColor(false);
  FTarjPanel->SetBevelOuter(bvNone);
  FTarjPanel->SetBevelKind(bkFlat);

  // Left is given unscaled and is scaled here together with the fixed width of 110. The buttons at
  // 0, 115 and 230 thus stand 5 units apart, and the save button at 355 leaves a gap of 15 after
  // the third.
  auto nappi = [this](int Left, int Nro, const QString& Oletus, TNotifyEvent Klikki) {
    auto* b = new TButton(this);
    b->SetParent(FToimintoPanel);
    b->SetBounds(Dpi(Left), Dpi(5), Dpi(110), Dpi(25));
    b->SetCaption(LocText(Nro, Oletus));
    b->OnClick = std::move(Klikki);
    return b;
  };
  FUusiButton = nappi(0, 3196, QStringLiteral("Uusi tarjotin"), [this](TObject*) {
    if (OnUusiTarjotin) OnUusiTarjotin(this);
  });
  FPoistaButton = nappi(115, 3195, QStringLiteral("Poista tarjotin"), [this](TObject*) {
    if (OnPoistaTarjotin) OnPoistaTarjotin(nullptr);
  });
  FOminButton = nappi(230, 263, QStringLiteral("Ominaisuudet"), [this](TObject* Sender) {
    if (OnMuokkaaTarjotin) OnMuokkaaTarjotin(Sender);
  });
  FKoneButtonSave =
      nappi(355, 3194, QStringLiteral("Tallenna valinnat"), [this](TObject* Sender) { KoneButtonSaveClick(Sender); });
  FOptimoiCheck = new TCheckBox(this);
  FOptimoiCheck->SetParent(FToimintoPanel);
  // The position comes from the save button's scaled edges, so only the gap is scaled here;
  // without scaling it is 355 + 110 + 10 = 475.
  FOptimoiCheck->SetBounds(FKoneButtonSave->Left() + FKoneButtonSave->Width() + Dpi(10), Dpi(8), Dpi(300), Dpi(17));
  FOptimoiCheck->SetCaption(LocText(3189, QStringLiteral("Optimoi valinnat")));
  FOptimoiCheck->OnClick = [this](TObject* Sender) { OptimoiCheckClick(Sender); };

  // The bar popup menu, separators after the marked entries.
  FPalkkiPopup = new TPopupMenu(this);
  FPalkkiPopup->OnPopup = [this](TObject* Sender) { PalkkiPopupPopup(Sender); };
  // A null Handler is for entries that open a submenu: their children carry the click handlers.
  // Viiva adds a separator as an item of its own at the root, so PalkkiPopupPopup's loop over the
  // root items shows and hides the separators too.
  auto entry = [this](int Nro, const QString& Oletus, void (TRyhKoneCtrl::*Handler)(TObject*), bool Viiva = false) {
    auto* m = new TMenuItem(FPalkkiPopup);
    m->SetCaption(LocText(Nro, Oletus));
    if (Handler) m->OnClick = [this, Handler](TObject* Sender) { (this->*Handler)(Sender); };
    FPalkkiPopup->Items()->Add(m);
    if (Viiva) {
      auto* v = new TMenuItem(FPalkkiPopup);
      v->SetCaption(QStringLiteral("-"));
      FPalkkiPopup->Items()->Add(v);
    }
    return m;
  };
  FPopupYhdista = entry(3193, QStringLiteral("Yhdistä..."), nullptr);
  FPopupPoista = entry(3, QStringLiteral("Poista"), &TRyhKoneCtrl::PopupPoistaClick);
  // The shortcuts can run the commands without the popup having been opened for the present
  // selection, so an entry's enabled state is not enough to guard them.
  FPopupPoista->SetShortCut(ShortCut(VK_DELETE, {}));
  FPopupPura = entry(3184, QStringLiteral("Pura koko palkki"), &TRyhKoneCtrl::PopupPuraClick, true);
  FPopupPura->SetShortCut(ShortCut(VK_DELETE, {ssCtrl}));
  FPopupSiirra = entry(3185, QStringLiteral("Siirrä toiseen tarjottimeen..."), nullptr, true);
  FPopupKiertoTuntiPositio = entry(31019, QStringLiteral("Opetetaan kiertotuntikaavion positiossa"), nullptr, true);
  // The dots are added in code to whatever text LocText returns, to show that the entry leads on
  // to further choices.
  FPopupKiertoTuntiPositio->SetCaption(FPopupKiertoTuntiPositio->Caption() + QStringLiteral("..."));
  FPopupIrrota = entry(193, QStringLiteral("Irrota tunteja..."), &TRyhKoneCtrl::PopupIrrotaClick);
  FPopupAakkosta = entry(7472, QStringLiteral("Järjestä palkin ryhmät..."), nullptr, true);
  // Tag is the ordering that PopupAakkostaClick reads from the clicked item and hands to
  // OnJarjestaPalkki. A new ordering needs a tag of its own here and a case in the switch below,
  // whose default branch takes tag 21.
  struct TJarj {
    int Nro;
    const char* Oletus;
    int Tag;
  };
  for (const TJarj& j : {TJarj{8134, "Ryhmän nimen mukaan", 0}, TJarj{7473, "Lyhenteen mukaan", 1},
                         TJarj{3206, "Kurssityypin mukaan", 20}, TJarj{3205, "Sijoitustyypin mukaan", 21}}) {
    auto* m = new TMenuItem(FPopupAakkosta);
    m->SetCaption(LocText(j.Nro, QString::fromUtf8(j.Oletus)));
    m->SetTag(j.Tag);
    m->OnClick = [this](TObject* Sender) { PopupAakkostaClick(Sender); };
    FPopupAakkosta->Add(m);
    switch (j.Tag) {
      case 0: FPopupAakkostaByNimi = m; break;
      case 1: FPopupAakkostaByLyhenne = m; break;
      case 20: FPopupAakkostaByKTyyppi = m; break;
      default: FPopupAakkostaBySTyyppi = m; break;
    }
  }
  FPopupTallenna = entry(3194, QStringLiteral("Tallenna valinnat"), &TRyhKoneCtrl::PopupTallennaClick);
  // Shares its handler with the save entry above. PopupTallennaClick tells the two apart by
  // comparing Sender with FPopupTallenna, so both member pointers must stay set to their own
  // items.
  FPopupTyhjenna = entry(3192, QStringLiteral("Tyhjennä ryhmät"), &TRyhKoneCtrl::PopupTallennaClick, true);
  FPopupListaa = entry(3191, QStringLiteral("Tiivistä listaa"), &TRyhKoneCtrl::PopupListaaClick);
  FPopupPiilota = entry(191, QStringLiteral("Piilota"), &TRyhKoneCtrl::PopupPiilotaClick);
  // Shares PopupPiilotaClick with the entry above; there the sender decides between one area and
  // all of them.
  FPopupPiilotaKaikki = entry(1041, QStringLiteral("Piilota kaikki"), &TRyhKoneCtrl::PopupPiilotaClick, true);
  FPopupMuutaNimi = entry(3190, QStringLiteral("Nimeä tarjotinpalkki..."), &TRyhKoneCtrl::PopupMuutaNimiClick);
  FPopupMuutaJohto = entry(3181, QStringLiteral("Muuta palkin numero..."), &TRyhKoneCtrl::PopupMuutaJohtoClick, true);
  FPopupNaytaOpp = entry(66, QStringLiteral("Näytä opiskelijat..."), &TRyhKoneCtrl::PopupNaytaOppClick);
  FPopupPuuttuvatOpp =
      entry(8478, QStringLiteral("Näytä puuttuvat opiskelijat..."), &TRyhKoneCtrl::PopupPuuttuvatOppClick);
  FPopupAvaaSijoittelu =
      entry(9574, QStringLiteral("Näytä palkki työjärjestyksessä"), &TRyhKoneCtrl::PopupAvaaSijoitteluClick, true);
  FPopupAvaaSijoittelu->SetCaption(FPopupAvaaSijoittelu->Caption() + QStringLiteral("..."));
  FPopupLukittu = entry(3510, QStringLiteral("Lukittu"), &TRyhKoneCtrl::PopupLukittuClick, true);
  FPopupOminaisuudet = entry(59, QStringLiteral("Ominaisuudet..."), &TRyhKoneCtrl::PopupOminaisuudetClick);

  FTarjotinCtrl = new TTarjotinCtrl(this);
  FTarjotinCtrl->SetParent(FTarjPanel);
  FTarjotinCtrl->SetAlign(alClient);
  FTarjotinCtrl->SetPopupMenu(FPalkkiPopup);
  FTarjotinCtrl->OnMouseMove = [this](TObject* S, TShiftState Sh, int X, int Y) { TarjotinMouseMove(S, Sh, X, Y); };
  FTarjotinCtrl->OnStartDrag = [this](TObject* S, TDragObject*& D) { TarjotinStartDrag(S, D); };
  FTarjotinCtrl->OnEndDrag = [this](TObject* S, TObject* T, int X, int Y) { TarjotinEndDrag(S, T, X, Y); };
  FTarjotinCtrl->OnDragOver = [this](TObject* S, TObject* Src, int X, int Y, TDragState St, bool& A) {
    TarjotinDragOver(S, Src, X, Y, St, A);
  };
  FTarjotinCtrl->OnDragDrop = [this](TObject* S, TObject* Src, int X, int Y) { TarjotinDragDrop(S, Src, X, Y); };
  FTarjotinCtrl->OnSelectItem = [this](TObject* S) { TarjotinSelectItem(S); };
  FTarjotinCtrl->OnSelectKetju = [this](TObject* S) { TarjotinSelectKetju(S); };
  // The surface's own delete key runs the same command as the menu entry, and so goes through the
  // same PoistoSallittu check.
  FTarjotinCtrl->OnDeleteKeyDown = [this](TObject* S) { PopupPoistaClick(S); };
}

TRyhKoneCtrl::~TRyhKoneCtrl() {
  // Trays and chains are not owned here: the lists are emptied and the objects left alone. The
  // surface is emptied before the info panels and queries go.
  FKetjut.clear();
  FTarjottimet.clear();
  if (FTarjotinCtrl) FTarjotinCtrl->ClearAll();
  // These three panels are created without an owner in LuoInfoAlue, so they are deleted by hand.
  // They are still null if the control was never shown, which delete accepts.
  delete FTarjotinInfoPanel;
  delete FTarjotinKetjuInfoPanel;
  delete FTuntikaavioPanel;
  // Queries are given back through the fetcher with this control as their holder; without a
  // fetcher there is nobody to give them to.
  if (TVakriHakija* h = VakriHakija()) {
    if (FTarjotinHaku) h->FreeHaku(this, FTarjotinHaku);
    if (FRyhKoneHaku) h->FreeHaku(this, FRyhKoneHaku);
  }
}

// ===========================================================================
// Trays, chains and properties
// ===========================================================================

void TRyhKoneCtrl::AddTarjotin(TTarjotin* Tarjotin) { FTarjottimet.push_back(Tarjotin); }

// Keeps FKetjut sorted by the school's comparison at all times. upper_bound puts a chain after
// those that compare equal, so equal chains stay in the order they were added. Without a school
// the comparison is false for every pair and the chain goes last, so the school should be set
// before the first Add.
void TRyhKoneCtrl::Add(TPalkkiKetju* Ketju) {
  if (!Ketju) return;
  auto pienempi = [this](TPalkkiKetju* a, TPalkkiKetju* b) {
    return FKoulu &&
           FKoulu->ComparePalkkiJaksoTuntimaaraTarjotinCaption(VakriItem(a->OrigPalkki()), VakriItem(b->OrigPalkki())) < 0;
  };
  FKetjut.insert(std::upper_bound(FKetjut.begin(), FKetjut.end(), Ketju, pienempi), Ketju);
}

// Drops the pointers without deleting the objects. The tabs stay as they are until PaivitaRuutu
// next runs; until then ValittuTarjotin's range check keeps an old tab index from reading past the
// list.
void TRyhKoneCtrl::Clear() {
  FTarjottimet.clear();
  FKetjut.clear();
}

// Keeps the trays, and with them the current tab, while the chains are collected again.
void TRyhKoneCtrl::ClearKetjut() { FKetjut.clear(); }

// The tab index is used directly as an index to FTarjottimet, so tabs and list must be in the same
// order. Returns nullptr for index -1 (no current tab) and for an index beyond the list, such as
// tab 2 when the list has just been emptied.
TTarjotin* TRyhKoneCtrl::ValittuTarjotin() const {
  const int i = FTabi->TabIndex();
  if (i < 0 || i >= static_cast<int>(FTarjottimet.size())) return nullptr;
  return FTarjottimet[static_cast<size_t>(i)];
}

void TRyhKoneCtrl::SetValittuTarjotin(TTarjotin* Value) {
  // A tray not in the list (a deleted one among them) leaves no tab
  // current, so the old entry is never read as the current tray.
  const auto it = Value ? std::find(FTarjottimet.begin(), FTarjottimet.end(), Value) : FTarjottimet.end();
  const int i = it == FTarjottimet.end() ? -1 : static_cast<int>(it - FTarjottimet.begin());
  // The handler is taken off while the tab is set, because TabiChange itself calls this method and
  // would otherwise be started from within. A caller that wants the effects of a tab change runs
  // TabiChange afterwards, as PaivitaRuutu does.
  auto vanha = std::move(FTabi->OnChange);
  FTabi->OnChange = nullptr;
  FTabi->SetTabIndex(i);
  FTabi->OnChange = std::move(vanha);
}

// The info panels are given the school when LuoInfoAlue creates them, so it has to be known before
// the first Show.
void TRyhKoneCtrl::SetKoulu(TVakriKoulu* Value) {
  FKoulu = Value;
  FTarjotinCtrl->SetKoulu(Value);
}

// The surface has one period arrangement, written both from here and from SetJJarj, and the later
// call decides it. FJJarj is left as it was; the new-tray button looks at that one and not at the
// period.
void TRyhKoneCtrl::SetJakso(TJakso* Value) {
  FJakso = Value;
  FTarjotinCtrl->SetJaksoJarj(Value ? Value->JaksoJarj() : nullptr);
}

void TRyhKoneCtrl::SetJJarj(TJaksoJarj* Value) {
  FJJarj = Value;
  FTarjotinCtrl->SetJaksoJarj(Value);
}

TKestoMoodi TRyhKoneCtrl::KestoMode() const { return FTarjotinCtrl->KestoMode(); }
void TRyhKoneCtrl::SetKestoMode(TKestoMoodi Value) { FTarjotinCtrl->SetKestoMode(Value); }

// A tray for which OpintojaksoTarjotin is true allows overlaps whatever the setting says, so the
// answer can change with the tab.
bool TRyhKoneCtrl::SalliPaallekkaisyydet() const {
  TTarjotin* t = ValittuTarjotin();
  return FSalliPaallekkaisyydet || (t && t->OpintojaksoTarjotin());
}

void TRyhKoneCtrl::SetSalliPaallekkaisyydet(bool Value) {
  FSalliPaallekkaisyydet = Value;
  PaivitaPainikkeet();
}

void TRyhKoneCtrl::SetTarjotinHaku(TVakriHaku* Value) {
  // The host has already let go of the previous query; releasing it here
  // too would free it twice.
  FTarjotinHaku = Value;
  FTarjotinCtrl->SetNollaaTarjotin(true);
}

// The strings are copied, so the caller keeps its list; nullptr means no filters. The marks on the
// bars are worked out in TaytaTarjotinCtrl and change at the next refill, not here.
void TRyhKoneCtrl::SetFilterit(const TSafeStringList* Value) {
  FFiltterit->Clear();
  if (Value)
    for (int i = 0; i < Value->Count(); ++i) FFiltterit->Add(Value->Strings(i));
}

void TRyhKoneCtrl::SetFocus() {
  TCustomControl::SetFocus();
  // Passes the focus on to the surface. SeuraaEditorissa follows a selection only while the
  // surface has it.
  if (FTarjotinCtrl->CanFocus()) FTarjotinCtrl->SetFocus();
}

// One and the same right gates the buttons, the drops and the changing menu commands.
bool TRyhKoneCtrl::Oikeus() const {
  return VakriOikeus(19);
}

// The surface can have a single item or a whole chain box selected. The commands ask for the item
// first and fall back on SelectedKetjuPalkki, so an item wins where both are set.
TPalkki* TRyhKoneCtrl::SelectedPalkki() const {
  TTarjotinItem* i = FTarjotinCtrl->SelectedItem();
  return i ? i->Palkki() : nullptr;
}

// Gives the head bar of the selected chain box; the rest of the chain is reached from it through
// KetjuNext.
TPalkki* TRyhKoneCtrl::SelectedKetjuPalkki() const {
  TTarjotinKetjuBox* b = FTarjotinCtrl->SelectedKetjuBox();
  return b ? b->OrigPalkki() : nullptr;
}

TTarjotinAlueBox* TRyhKoneCtrl::SelectedAlue() const { return FTarjotinCtrl->SelectedAlueBox(); }

// One matching filter is enough, and an empty filter list matches nothing. Both sides are turned
// to upper case, so "ma1*" and "MA1*" are the same filter.
bool TRyhKoneCtrl::SopiiFilttereihin(const QString& Teksti) const {
  for (int i = 0; i < FFiltterit->Count(); ++i)
    if (WildcardMatch(Teksti.toUpper(), FFiltterit->Strings(i).toUpper())) return true;
  return false;
}

// ===========================================================================
// Showing, tabs and buttons
// ===========================================================================

void TRyhKoneCtrl::Show() {
  // Must be set before LuoInfoAlue, which ends in TabiChange: PaivitaPainikkeet returns at once
  // while FInit is false, and the buttons would be left without their first state.
  FInit = true;
  LuoInfoAlue();
  if (FTarjotinCtrl->CanFocus()) FTarjotinCtrl->SetFocus();
}

// Creates the three info areas and their panels. The order of the CreateInfoArea calls gives the
// indexes 0, 1 and 2 used below. The first two get a quarter of the width each, for example 300 of
// 1200, and the third is given no width of its own. The panels are kept as members because the
// destructor deletes them.
void TRyhKoneCtrl::LuoInfoAlue() {
  const int w = Width() / 4;
  FInfoArea = new TInfoCtrl(this);
  FInfoArea->SetParent(FInfoPanel);
  FInfoArea->SetAlign(alClient);
  FInfoArea->CreateInfoArea(QStringLiteral("Tuntikaavio"));
  FInfoArea->CreateInfoArea(QStringLiteral("Ketju"));
  FInfoArea->CreateInfoArea(QStringLiteral("Konfliktit"));

  FTuntikaavioPanel = new TTuntikaavioInfoPanel();
  FTuntikaavioPanel->SetKoulu(FKoulu);
  FTuntikaavioPanel->SetJakso(FJakso);
  FTuntikaavioPanel->SetTarjotin(ValittuTarjotin());
  FTuntikaavioPanel->SetCaption(LocText(3174, QStringLiteral("Tuntikaavio")));
  FInfoArea->InfoArea(0)->SetPanel(FTuntikaavioPanel);
  FInfoArea->InfoArea(0)->SetWidth(w);

  FTarjotinKetjuInfoPanel = new TTarjotinRyhInfoPanel();
  FTarjotinKetjuInfoPanel->SetKoulu(FKoulu);
  FTarjotinKetjuInfoPanel->SetCaption(LocText(3187, QStringLiteral("Valitun palkin tiedot")));
  FInfoArea->InfoArea(1)->SetPanel(FTarjotinKetjuInfoPanel);
  FInfoArea->InfoArea(1)->SetWidth(w);

  FTarjotinInfoPanel = new TTarjotinInfoPanel();
  FTarjotinInfoPanel->SetKoulu(FKoulu);
  FTarjotinInfoPanel->SetCaption(LocText(3186, QStringLiteral("Päällekkäisyydet")));
  FInfoArea->InfoArea(2)->SetPanel(FTarjotinInfoPanel);
  FInfoArea->ReKalusta();

  // The splitter is put just above the info panel while still unaligned, and aligned to the bottom
  // only after that, so that the alignment finds it already at the edge it is to move.
  FInfoSplitter = new TSplitter(this);
  FInfoSplitter->SetAlign(alNone);
  FInfoSplitter->SetBounds(0, FInfoPanel->Top() - 1, FTabi->Width(), Dpi(3));
  FInfoSplitter->SetParent(FTabi);
  FInfoSplitter->SetAlign(alBottom);
  FInfoSplitter->SetHeight(Dpi(3));
  // Brings the new panels into use through the normal tab change, which also tells the host which
  // tray is current.
  TabiChange(nullptr);
}

// Returns -1 both when the tray is not in the list and when the tabs no longer match the trays by
// count, order or name. With tabs A and B and trays A and C even tray A gives -1, which makes
// PaivitaRuutu write the tabs anew.
int TRyhKoneCtrl::TabIndexOf(TTarjotin* Tarjotin) const {
  if (FTabi->Tabs()->Count() != static_cast<int>(FTarjottimet.size())) return -1;
  for (size_t k = 0; k < FTarjottimet.size(); ++k)
    if (FTabi->Tabs()->Strings(static_cast<int>(k)) != FTarjottimet[k]->Nimi()) return -1;
  const auto it = std::find(FTarjottimet.begin(), FTarjottimet.end(), Tarjotin);
  return it == FTarjottimet.end() ? -1 : static_cast<int>(it - FTarjottimet.begin());
}

// Makes the tabs follow FTarjottimet and brings ValittuTarj forward. The tabs are rewritten only
// if TabIndexOf finds them out of step or the tray is missing; otherwise at most the current tab
// changes. With a null tray the tabs are rewritten and the first one is chosen.
void TRyhKoneCtrl::PaivitaRuutu(TTarjotin* ValittuTarj, bool) {
  int i = TabIndexOf(ValittuTarj);
  if (i == -1) {
    int c = -1;
    // Tabs are added, renamed and removed with the handler off, since in between the tab index and
    // the tray list do not yet belong together.
    auto vanha = std::move(FTabi->OnChange);
    FTabi->OnChange = nullptr;
    for (size_t k = 0; k < FTarjottimet.size(); ++k) {
      TTarjotin* t = FTarjottimet[k];
      if (t == ValittuTarj) i = static_cast<int>(k);
      // Remembers a tray with the same non-empty LuokkaHaku as a substitute for a wanted tray that
      // is not in the list. The last such tray wins.
      if (ValittuTarj && !ValittuTarj->LuokkaHaku().isEmpty() && t->LuokkaHaku() == ValittuTarj->LuokkaHaku())
        c = static_cast<int>(k);
      // Existing tabs are renamed in place and only the missing ones added. Going from tabs A, B,
      // C to trays A, C makes the names A, C, C, and the loop below then removes the last one.
      if (static_cast<int>(k) < FTabi->Tabs()->Count())
        FTabi->Tabs()->SetStrings(static_cast<int>(k), t->Nimi());
      else
        FTabi->Tabs()->Add(t->Nimi());
    }
    while (FTabi->Tabs()->Count() > static_cast<int>(FTarjottimet.size()))
      FTabi->Tabs()->Delete(FTabi->Tabs()->Count() - 1);
    // The order of choice is the wanted tray, then the substitute, then the first tab. A c of -1
    // or 0 gives 0 alike. Without trays i stays -1 and no tab is current.
    if (!FTarjottimet.empty() && i == -1) i = c > 0 ? c : 0;
    FTabi->SetTabIndex(i);
    FTabi->OnChange = std::move(vanha);
    // Before the first Show the tab change is left out here, because Show below runs it once the
    // info panels exist.
    if (FInit) TabiChange(nullptr);
  } else if (i != FTabi->TabIndex()) {
    SetValittuTarjotin(FTarjottimet[static_cast<size_t>(i)]);
    if (FInit) TabiChange(nullptr);
  }
  // The first update creates the info panels, and as Show sets FInit, later updates do not come
  // here.
  if (!FInit) Show();
  PaivitaPainikkeet();
}

// Empties the surface and reports the new tray, but does not fill the surface again; that is
// UpdateKone's work. A null Sender marks a change made by the code and not by a click on a tab.
void TRyhKoneCtrl::TabiChange(TObject* Sender) {
  FTarjotinCtrl->ClearAll();
  PaivitaPainikkeet();
  // If no tab is current although there are trays, the first one is taken. SetValittuTarjotin
  // keeps the tab's handler quiet, so this does not start a second round.
  if (!ValittuTarjotin() && !FTarjottimet.empty()) SetValittuTarjotin(FTarjottimet.front());
  if (TTarjotin* t = ValittuTarjotin()) FTarjotinCtrl->SetOpintojaksoTarjotin(t->OpintojaksoTarjotin());
  if (OnTarjotinChanged) OnTarjotinChanged(Sender);
}

// Sets the buttons from the right, the current tray and the optimisation state. Called wherever
// one of these may have changed; before Show it does nothing.
void TRyhKoneCtrl::PaivitaPainikkeet() {
  if (!FInit) return;
  const bool r = Oikeus();
  TTarjotin* t = ValittuTarjotin();
  const bool o = t && t->OpintojaksoTarjotin();
  FUusiButton->SetEnabled(r && FJJarj);
  FPoistaButton->SetEnabled(t && r);
  FKoneButtonSave->SetEnabled(t && FEnableOptimointi && r);
  FKoneButtonSave->SetVisible(!o);
  FOminButton->SetEnabled(t != nullptr);
  FOptimoiCheck->SetEnabled(t && r);
  // The tick is removed with the handler off. Otherwise OptimoiCheckClick would run, switch
  // FEnableOptimointi over and start a refill from within a mere button update.
  if (o) {
    auto vanha = std::move(FOptimoiCheck->OnClick);
    FOptimoiCheck->OnClick = nullptr;
    FOptimoiCheck->SetChecked(false);
    FOptimoiCheck->OnClick = std::move(vanha);
  }
  FOptimoiCheck->SetVisible(!o);
  // With no tray left, the bars of the last one must not stay on the surface.
  if (!t) FTarjotinCtrl->ClearAll();
}

// ===========================================================================
// Filling and the info panels
// ===========================================================================

void TRyhKoneCtrl::UpdateKone() {
  // TaytaTarjotinCtrl does nothing without a tray, so here only the panels are refreshed, to show
  // that there is nothing to show.
  if (!ValittuTarjotin()) {
    PaivitaTarjotinInfo(nullptr);
    PaivitaTuntikaavioInfo();
    PaivitaKetjuInfo();
    return;
  }
  TCursorScope kello(crHourGlass);
  // The optimisation query is made at the first refill that needs it and reused after that. Its
  // messages are copied to FTempKoneViestit, which is cleared first so that the messages of
  // earlier rounds do not pile up.
  if (FEnableOptimointi) {
    if (!FRyhKoneHaku)
      if (TVakriHakija* h = VakriHakija()) FRyhKoneHaku = h->AddRyhKoneHaku(this, FKoulu, FTempKoneViestit.get());
    FTempKoneViestit->Clear();
    if (FRyhKoneHaku && FRyhKoneHaku->KoneViestit())
      for (int i = 0; i < FRyhKoneHaku->KoneViestit()->Count(); ++i)
        FTempKoneViestit->Add(FRyhKoneHaku->KoneViestit()->Strings(i));
  } else {
    // Only the pointer is cleared here; SetEnableOptimointi has already given the query back
    // before it calls this method.
    FRyhKoneHaku = nullptr;
    FTempKoneViestit->Clear();
  }
  // The surface must be filled before the panels, because PaivitaKetjuInfo looks among its items
  // to see whether the shown chain is still there.
  TaytaTarjotinCtrl();
  PaivitaTarjotinInfo(FTempKoneViestit.get());
  PaivitaTuntikaavioInfo();
  PaivitaKetjuInfo();
}

void TRyhKoneCtrl::TaytaTarjotinCtrl() {
  TTarjotin* t = ValittuTarjotin();
  if (!t) return;
  FTarjotinCtrl->SetOpintojaksoTarjotin(t->OpintojaksoTarjotin());
  FTarjotinCtrl->Clear();
  // A chain whose head is in a tray gets one item per bar, and the head's item carries the chain.
  // A chain in the depot gets a single item for its head. Three chained bars thus make three items
  // in a tray but one in the depot, which is why the commands treat a depot item as its whole
  // chain.
  for (TPalkkiKetju* k : FKetjut) {
    TPalkki* head = k->OrigPalkki();
    if (!head) continue;
    const bool tarjotinKetju = head->Tarjotin() != nullptr;
    // Worked out once for the chain and given to each of its items. TarjotinDragOver compares it
    // with the area's own value to decide where an item may go.
    const TMurtoLuku vvt = k->TarjotinKesto(FJakso);
    for (TPalkki* p = head; p; p = tarjotinKetju ? p->KetjuNext : nullptr) {
      auto* i = new TTarjotinItem(FTarjotinCtrl);
      i->SetPalkki(p);
      if (p == head && tarjotinKetju) i->SetKetju(k);
      i->SetVvt(vvt);
      i->Select(false);
      TRyhma* g = p->Ryhma();
      // A bar may have no group, in which case it is neither greyed nor coloured as too full.
      i->SetDisabled(g && g->Taynna(true));
      // The lock is shown only for bars in a tray; a depot item looks unlocked even if its bar is
      // locked.
      i->SetLukittu(tarjotinKetju && p->Lukittu());
      if (g && g->Liikaa(true)) {
        i->Caption3()->BackColor = VakriVarit().clRyhLiikaaTeksti;
        i->Caption3()->FontColor = ContrastTextColor(VakriVarit().clRyhLiikaaTeksti, clBlack);
      }
      // Marks the bars that match the filters set with SetFilterit; bars that do not match stay on
      // the surface.
      i->SetHaettava(SopiiFilttereihin(p->SingleCaption()));
      i->SetBackColor(VakriVarit().clTarjotinPalkkiTausta);
      i->SetColor(clBlack);
      i->Init();
      FTarjotinCtrl->AddDragItem(i);
    }
  }
  // The argument is false in the refill that HandleAfterChange makes and true in the others.
  FTarjotinCtrl->RearrangeItems(!FUpdateKesken);
}

void TRyhKoneCtrl::PaivitaTarjotinInfo(const TSafeStringList* Viestit) {
  // The panels do not exist before the first Show, and updates before that pass by. The same holds
  // for the other panel updates below.
  if (!FTarjotinInfoPanel) return;
  FTarjotinInfoPanel->SetEnabledOptimointi(FEnableOptimointi);
  FTarjotinInfoPanel->SetJakso(FJakso);
  FTarjotinInfoPanel->SetTarjotin(ValittuTarjotin());
  FTarjotinInfoPanel->SetVirheet(Viestit);
  FTarjotinInfoPanel->FillData();
  Piirra(FTarjotinInfoPanel);
}

void TRyhKoneCtrl::PaivitaTuntikaavioInfo() {
  if (!FTuntikaavioPanel) return;
  FTuntikaavioPanel->SetJakso(FJakso);
  FTuntikaavioPanel->SetTarjotin(ValittuTarjotin());
  FTuntikaavioPanel->FillData();
  Piirra(FTuntikaavioPanel);
}

// The pointer refills the tray-group panel only when it reaches another
// chain, so a refill keeps the shown chain's columns up to date with the
// data; a chain no longer on the surface (moved, or another tray shown) is
// not shown.
void TRyhKoneCtrl::PaivitaKetjuInfo() {
  if (!FTarjotinKetjuInfoPanel) return;
  TPalkki* paa = FTarjotinKetjuInfoPanel->OrigPalkki();
  // After a reordering the bar the panel remembers may no longer be first, so the search goes by
  // the present head of its chain. The head has an item of its own both in a tray and in the
  // depot.
  if (paa) paa = paa->FirstPalkki();
  bool pinnalla = false;
  for (int i = 0; paa && !pinnalla && i < FTarjotinCtrl->DragItemCount(); ++i)
    pinnalla = FTarjotinCtrl->DragItem(i)->Palkki() == paa;
  FTarjotinKetjuInfoPanel->SetOrigPalkki(pinnalla ? paa : nullptr);
  FTarjotinKetjuInfoPanel->FillData();
  Piirra(FTarjotinKetjuInfoPanel);
}

// Runs at each pointer move, so a panel is refilled only when its content changes. The chain panel
// goes by the head and the timetable panel by the bar itself: moving between two bars of one chain
// refills only the latter. A null Palkki empties both.
void TRyhKoneCtrl::PaivitaPalkkiInfo(TPalkki* Palkki) {
  if (FTarjotinKetjuInfoPanel) {
    TPalkki* paa = Palkki ? Palkki->FirstPalkki() : nullptr;
    if (paa != FTarjotinKetjuInfoPanel->OrigPalkki()) {
      FTarjotinKetjuInfoPanel->SetOrigPalkki(paa);
      FTarjotinKetjuInfoPanel->FillData();
      Piirra(FTarjotinKetjuInfoPanel);
    }
  }
  if (FTuntikaavioPanel && FTuntikaavioPanel->Palkki() != Palkki) {
    FTuntikaavioPanel->SetPalkki(Palkki);
    FTuntikaavioPanel->FillData();
    Piirra(FTuntikaavioPanel);
  }
}

// The bar panels follow the pointer, not a selected group: after a drop
// into the new-bar area the pointer is over no bar and they stay empty.
void TRyhKoneCtrl::TarjotinMouseMove(TObject*, TShiftState, int X, int Y) {
  TTarjotin* t = ValittuTarjotin();
  TPalkki* p = nullptr;
  // A selected chain box goes before the pointer's position. Otherwise the head of the chain under
  // the pointer is looked for first and a single bar after that. Trays with OpintojaksoTarjotin go
  // straight to the single bar.
  if (!(t && t->OpintojaksoTarjotin())) {
    if (TTarjotinKetjuBox* b = FTarjotinCtrl->SelectedKetjuBox())
      p = b->OrigPalkki();
    else
      p = FTarjotinCtrl->OrigPalkkiAt(X, Y);
  }
  if (!p) p = FTarjotinCtrl->PalkkiAt(X, Y);
  PaivitaPalkkiInfo(p);
}

// ===========================================================================
// Analysis of the selection
// ===========================================================================

void TRyhKoneCtrl::KorostaSamatKurssit() {
  if (!FTarjotinCtrl->EnableHighLights) return;
  TTarjotinItem* valittu = FTarjotinCtrl->SelectedItem();
  if (!valittu) return;
  // The selected item is highlighted only if at least one other item is of the same course; a lone
  // bar would otherwise light up with nothing to compare it to. The other items get true or false,
  // so highlights from an earlier selection go out.
  bool muita = false;
  for (int i = 0; i < FTarjotinCtrl->DragItemCount(); ++i) {
    TTarjotinItem* it = FTarjotinCtrl->DragItem(i);
    if (it == valittu) continue;
    const bool sama = it->SamaKurssi(valittu);
    it->SetHighLight(sama);
    muita = muita || sama;
  }
  valittu->SetHighLight(muita);
}

// Marks the depot items that share resources with Palkki. Items in the tray, items of another
// length and members of the same chain are skipped, and these keep the mark they had.
void TRyhKoneCtrl::PaivitaTuplat(TPalkki* Palkki, bool Single) {
  if (!FTarjotinCtrl->NaytaTuplat() || !Palkki) return;
  const TMurtoLuku vvt = Palkki->TarjotinVvt(false);
  for (int i = 0; i < FTarjotinCtrl->DragItemCount(); ++i) {
    TTarjotinItem* it = FTarjotinCtrl->DragItem(i);
    if (it->TarjotinPalkki() || !it->Palkki() || !MurtoEquals(it->Vvt(), vvt)) continue;
    if (it->Palkki()->SamassaKetjussa(Palkki)) continue;
    it->SetTuplia(it->Palkki()->TuplaResursseja(Palkki, Single));
  }
}

void TRyhKoneCtrl::TarkistaKetjut(TPalkki* Palkki, bool Single) {
  TTarjotin* t = ValittuTarjotin();
  if (!Palkki || (t && t->OpintojaksoTarjotin())) return;
  // All boxes are cleared first, because the second loop skips many of them and a box it skips
  // must not keep the errors or the disabled state of the previous selection.
  for (int i = 0; i < FTarjotinCtrl->KetjuBoxCount(); ++i) {
    TTarjotinKetjuBox* b = FTarjotinCtrl->KetjuBox(i);
    b->ClearErrorList();
    b->SetEnabled(true);
  }
  TPalkki* paa = Palkki->FirstPalkki();
  const TMurtoLuku vvt = paa->TarjotinVvt(false);
  // This value only goes with the error lists: a bar from the depot is reported as single even if
  // the caller said otherwise. The searches below use the caller's own Single.
  const bool single = Single || !paa->Tarjotin();
  for (int i = 0; i < FTarjotinCtrl->KetjuBoxCount(); ++i) {
    TTarjotinKetjuBox* b = FTarjotinCtrl->KetjuBox(i);
    TPalkki* emo = b->OrigPalkki();
    if (!emo || emo->SamassaKetjussa(Palkki) || !MurtoEquals(emo->TarjotinVvt(false), vvt)) continue;
    // Both result lists belong to this round of the loop and are freed at its end. Either may be
    // null or empty, which means no overlap of that kind.
    std::unique_ptr<TSafeTList> muut = emo->TuplaMuutResurssit(Palkki, Single);
    std::unique_ptr<TSafeTList> opp = emo->TuplaOppValinnat(Palkki, Single);
    for (TSafeTList* l : {muut.get(), opp.get()}) {
      if (!l || l->Count() == 0) continue;
      // Disabling the box is what blocks the move: TarjotinDragOver refuses a disabled box and
      // RakennaYhdista leaves it out of the menu. Where overlaps are allowed the box stays enabled
      // but still gets its error list.
      if (!SalliPaallekkaisyydet()) b->SetEnabled(false);
      b->AddErrorList(l, single);
    }
  }
}

void TRyhKoneCtrl::TarjotinSelectItem(TObject*) {
  TTarjotinItem* i = FTarjotinCtrl->SelectedItem();
  if (!i || !i->Palkki()) return;
  // Highlights, duplicate marks and box states are all updated before the one repaint, so the
  // surface does not show the marks of two selections at once.
  KorostaSamatKurssit();
  PaivitaTuplat(i->Palkki(), i->TarjotinPalkki());
  TarkistaKetjut(i->Palkki(), i->TarjotinPalkki());
  FTarjotinCtrl->Invalidate();
  SeuraaEditorissa(i->Palkki(), i->Palkki()->Idx());
}

// An open lesson editor follows the selection made on the surface, but not
// one a refresh after a change makes.
void TRyhKoneCtrl::SeuraaEditorissa(TObject* Kohde, uint32_t Idx) {
  if (!Kohde || !Editori() || FUpdateKesken || !FTarjotinCtrl->Focused()) return;
  AvaaEditori(FKoulu, Kohde, FTarjotinCtrl, Idx, FJakso, nullptr);
}

void TRyhKoneCtrl::TarjotinSelectKetju(TObject*) {
  TTarjotinKetjuBox* b = FTarjotinCtrl->SelectedKetjuBox();
  if (!b || !b->OrigPalkki()) return;
  // A chain is compared as a whole, hence false for Single. The course highlights are left alone,
  // as they start from a single selected item.
  PaivitaTuplat(b->OrigPalkki(), false);
  TarkistaKetjut(b->OrigPalkki(), false);
  FTarjotinCtrl->Invalidate();
  // For a whole chain the editor is given the chain object and index 0, where a single item gives
  // the bar and its own number.
  SeuraaEditorissa(b->Ketju(), 0);
}

// Remembers the selection as numbers, with 0 for none, since a bar's address may not be valid
// after the change. Then it clears the selection, so that the surface does not hold on to a bar
// that is about to go.
void TRyhKoneCtrl::HandleBeforeChange(TObject*) {
  TPalkki* p = SelectedPalkki();
  TPalkki* k = FTarjotinCtrl->SelectedKetjuBox() ? FTarjotinCtrl->SelectedKetjuBox()->OrigPalkki() : nullptr;
  FValittuItemIdx = p ? p->Idx() : 0;
  FValittuKetjuBoxIdx = k ? k->Idx() : 0;
  FTarjotinCtrl->SetSelectedKetjuBox(nullptr);
  FTarjotinCtrl->SetSelectedItem(nullptr);
}

// Refills everything and restores the selection saved by HandleBeforeChange, which must have run
// first or the numbers are from an earlier change. A number that is no longer found selects
// nothing.
void TRyhKoneCtrl::HandleAfterChange(TObject*) {
  // While this is set SeuraaEditorissa stays quiet, so the reselection below does not make an open
  // editor jump. It must be cleared on an exception too, or the editor would stop following for
  // good.
  FUpdateKesken = true;
  try {
    UpdateKone();
    if (FKoulu && FValittuItemIdx)
      if (TPalkki* p = FKoulu->FindPalkki(FValittuItemIdx)) FTarjotinCtrl->SelectPalkki(p);
    if (FKoulu && FValittuKetjuBoxIdx)
      if (TPalkki* p = FKoulu->FindPalkki(FValittuKetjuBoxIdx)) FTarjotinCtrl->SelectTarjotinKetju(p);
    FTarjotinCtrl->Invalidate();
  } catch (...) {
    FUpdateKesken = false;
    throw;
  }
  FUpdateKesken = false;
}

// ===========================================================================
// Drag and drop
// ===========================================================================

void TRyhKoneCtrl::TarjotinStartDrag(TObject*, TDragObject*&) { AsetaTimer(false); }

// Turns on again the update timer that the start of the drag stopped, whether or not anything was
// dropped.
void TRyhKoneCtrl::TarjotinEndDrag(TObject*, TObject*, int, int) { AsetaTimer(true); }

void TRyhKoneCtrl::TarjotinDragOver(TObject*, TObject*, int X, int Y, TDragState, bool& Accept) {
  // Refusal is the starting point, so each early return below refuses the drop.
  Accept = false;
  TTarjotinAlueBox* alue = FTarjotinCtrl->AlueBoxAt(X, Y);
  if (!Oikeus() || !alue) return;
  TTarjotinKetjuBox* box = FTarjotinCtrl->KetjuBoxAt(X, Y);
  if (TTarjotinItem* i = FTarjotinCtrl->SelectedItem()) {
    TPalkki* p = i->Palkki();
    if (!p) return;
    TPalkki* kohde = FTarjotinCtrl->PalkkiAt(X, Y);
    // A bar already in a tray may go anywhere in an area of its own length, also outside the tray,
    // which removes it. A depot bar needs the tray part of such an area, or else another depot bar
    // to merge with, and in that case the lengths may differ.
    Accept = (MurtoEquals(i->Vvt(), alue->Vvt) && (p->Tarjotin() || FTarjotinCtrl->TarjotinAlueAt(X, Y))) ||
             (kohde && !p->Tarjotin() && !kohde->Tarjotin());
    // A tray bar the group would overlap says so in its caption's overlap
    // strip and refuses the drop with the no-drop cursor; no box is shown.
    if (Accept && box && !box->Enabled()) Accept = false;
  } else if (TTarjotinKetjuBox* raahattu = FTarjotinCtrl->DragKetjuBox()) {
    const bool varikkoon = !FTarjotinCtrl->TarjotinAlueAt(X, Y);
    // A whole chain may go to the depot side or onto a box other than its own, in both cases
    // within its own length.
    Accept = (varikkoon || (box && box != raahattu)) && MurtoEquals(raahattu->Vvt(), alue->Vvt);
  }
}

void TRyhKoneCtrl::TarjotinDragDrop(TObject* Sender, TObject* Source, int X, int Y) {
  // Accepts only drags that come from a tray surface; anything else dropped here is ignored.
  if (Sender != FTarjotinCtrl || !dynamic_cast<TTarjotinCtrl*>(Source)) return;
  Screen->SetCursor(crHourGlass);
  try {
    TPalkki* d = SelectedPalkki();
    bool ketju = false;
    if (!d) {
      d = SelectedKetjuPalkki();
      ketju = true;
    }
    if (d) {
      const bool varikko = !d->Tarjotin();
      // How many bars move along: a depot item stands for its whole chain, as does a dragged box.
      // From a chain of three, both give 3, while one bar picked from a tray gives 1.
      const int n = varikko || ketju ? d->KetjuPituus() : 1;
      TTarjotinKetjuBox* box = FTarjotinCtrl->KetjuBoxAt(X, Y);
      const bool ulkona = !FTarjotinCtrl->TarjotinAlueAt(X, Y);
      TPalkki* kohde = FTarjotinCtrl->OrigPalkkiAt(X, Y);
      TPalkki* kohdePalkki = FTarjotinCtrl->PalkkiAt(X, Y);
      // Dropping a bar on itself changes nothing. After this line d goes only to the callbacks and
      // is not read once they return, so they may delete it.
      if (kohdePalkki != d) {
        // Four outcomes: a depot bar on a depot bar merges them, a chain on another chain's box
        // changes the order, any other drop on the tray or from the depot moves bars, and a tray
        // bar or chain taken outside the tray is removed.
        if (varikko || !ulkona) {
          if (kohdePalkki && !kohdePalkki->Tarjotin() && varikko) {
            if (OnYhdistaVarikkoPalkkeja) OnYhdistaVarikkoPalkkeja(d, kohdePalkki);
          } else if (ketju) {
            if (box && box->OrigPalkki() != d && OnMuutaJarj) OnMuutaJarj(d, box->OrigPalkki());
          } else {
            // A depot bar dropped outside the tray part is passed on without a target bar; the
            // chain head under the pointer still goes along.
            if (varikko && ulkona) kohdePalkki = nullptr;
            if (OnTarjotinDragDrop) OnTarjotinDragDrop(this, ValittuTarjotin(), d, kohde, kohdePalkki, n);
          }
        } else if (OnPoistaTarjotinPalkki) {
          OnPoistaTarjotinPalkki(d, ketju ? 1 : 0);
        }
      }
    }
  } catch (...) {
    // A callback that throws must not leave the hourglass on or the update timer stopped, so both
    // are restored before the exception goes on.
    Screen->SetCursor(crDefault);
    AsetaTimer(true);
    throw;
  }
  Screen->SetCursor(crDefault);
  AsetaTimer(true);
}

// ===========================================================================
// The bar popup menu
// ===========================================================================

TVakriMenuItem* TRyhKoneCtrl::AddSubItem(TMenuItem* Parent, uint32_t Idx, const QString& Caption,
                                         void (TRyhKoneCtrl::*Handler)(TObject*), bool Checked) {
  // The item carries the target's number instead of its address. The click handler looks the
  // object up again, so an entry cannot point to something removed since the menu was built.
  auto* m = new TVakriMenuItem(Parent);
  m->SetIdx(Idx);
  m->SetCaption(Caption);
  m->SetChecked(Checked);
  m->OnClick = [this, Handler](TObject* Sender) { (this->*Handler)(Sender); };
  Parent->Add(m);
  return m;
}

void TRyhKoneCtrl::RakennaYhdista() {
  FPopupYhdista->Clear();
  for (TTarjotinKetjuBox* b : FTarjotinCtrl->GetAlueenKetjuBoxit(SelectedAlue())) {
    TPalkki* emo = b->OrigPalkki();
    // Whether a box is enabled was settled by TarkistaKetjut at the latest selection, so the menu
    // offers the same targets that a drag would accept.
    if (!emo || !(b->Enabled() || SalliPaallekkaisyydet())) continue;
    // The caption is cut so that a chain of many groups does not stretch the menu.
    const QString c = TruncateWithSuffix(Format(QStringLiteral("%s: %s"), {emo->JohtoNumero(), emo->Caption()}), 80,
                                         QStringLiteral("..."));
    AddSubItem(FPopupYhdista, emo->Idx(), c, &TRyhKoneCtrl::YhdistaClick, false);
  }
}

// Compares by character codes and not by the rules of a language: capitals come before small
// letters, and "ä" comes after "z".
int TRyhKoneCtrl::VertaaTarjottimet(const TTarjotin* A, const TTarjotin* B) {
  return QString::compare(A->JaksoCaption(), B->JaksoCaption(), Qt::CaseSensitive);
}

void TRyhKoneCtrl::RakennaSiirra() {
  FPopupSiirra->Clear();
  TTarjotin* t = ValittuTarjotin();
  if (!FKoulu || !t) return;
  // Trays can only be swapped within their kind: from an exam-week tray to other such trays, and
  // from an ordinary one to ordinary ones. A tray without a period counts as ordinary.
  auto koeviikko = [](const TTarjotin* x) { return x->Jakso() && x->Jakso()->IsKoeViikko(); };
  std::vector<TTarjotin*> muut;
  for (int i = 0; i < FKoulu->Tarjottimet()->Count(); ++i) {
    auto* m = VakriOlioAs<TTarjotin>(FKoulu->Tarjottimet(), i);
    if (m != t && koeviikko(m) == koeviikko(t)) muut.push_back(m);
  }
  std::sort(muut.begin(), muut.end(),
            [](const TTarjotin* a, const TTarjotin* b) { return VertaaTarjottimet(a, b) < 0; });
  for (TTarjotin* m : muut) AddSubItem(FPopupSiirra, m->Idx(), m->JaksoCaption(), &TRyhKoneCtrl::SiirraTarjottimeenClick, false);
}

void TRyhKoneCtrl::RakennaKiertoTuntiPositio() {
  FPopupKiertoTuntiPositio->Clear();
  TPalkki* p = SelectedPalkki() ? SelectedPalkki() : SelectedKetjuPalkki();
  TKiertoTuntiPositio* oma = p ? p->KiertoTuntiPositio() : nullptr;
  // The first entry has number 0, which KiertoTuntiPositioClick reads as "no position". It is
  // ticked when the bar has none.
  AddSubItem(FPopupKiertoTuntiPositio, 0, LocText(6067, QStringLiteral("Tyhjä")), &TRyhKoneCtrl::KiertoTuntiPositioClick,
             oma == nullptr);
  if (!FKoulu) return;
  for (int i = 0; i < FKoulu->KiertoTuntiKaaviot()->Count(); ++i) {
    auto* k = VakriOlioAs<TKiertoTuntiKaavio>(FKoulu->KiertoTuntiKaaviot(), i);
    if (!k->Positiot()) continue;
    for (int j = 0; j < k->Positiot()->Count(); ++j) {
      auto* pos = VakriOlioAs<TKiertoTuntiPositio>(k->Positiot(), j);
      AddSubItem(FPopupKiertoTuntiPositio, pos->Idx(), pos->LongCaption(), &TRyhKoneCtrl::KiertoTuntiPositioClick,
                 pos == oma);
    }
  }
}

void TRyhKoneCtrl::PalkkiPopupPopup(TObject*) {
  TTarjotinAlueBox* a = SelectedAlue();
  TMenuItem* juuri = FPalkkiPopup->Items();
  // Without an area the whole menu is hidden. With one, each entry is first made visible again,
  // since the previous popup may have hidden it, and the lines below then hide what does not fit.
  for (int i = 0; i < juuri->Count(); ++i) juuri->Items(i)->SetVisible(a != nullptr);
  if (!a) return;
  const bool r = Oikeus();
  TPalkki* b = SelectedPalkki();
  TPalkki* k = SelectedKetjuPalkki();
  TTarjotin* t = ValittuTarjotin();
  // p is true for a selection in a tray or a chain box and v for a depot item. Most of the
  // visibility rules below rest on these two.
  const bool p = (b && b->Tarjotin()) || k;
  const bool v = b && !b->Tarjotin();
  for (TMenuItem* m : {FPopupPoista, FPopupPura, FPopupLukittu, FPopupMuutaNimi, FPopupMuutaJohto, FPopupSiirra})
    m->SetVisible(p);
  FPopupKiertoTuntiPositio->SetVisible(p && FKoulu && FKoulu->IsKiertoTuntiKaavioToimintoKaytossa());
  FPopupIrrota->SetVisible(v);
  FPopupYhdista->SetVisible(v);

  FPopupPoista->SetEnabled(PoistoSallittu());
  FPopupPura->SetEnabled(PurkuSallittu());
  FPopupNaytaOpp->SetEnabled(b || k);
  FPopupOminaisuudet->SetEnabled(r && (b || k));
  FPopupLukittu->SetEnabled(r && p);
  bool lukittu = b && b->Lukittu();
  // A chain is ticked as locked only if each of its bars is: with two of three locked the entry is
  // unticked. A selected single bar shows its own state.
  if (!b && k) {
    lukittu = true;
    for (TPalkki* x = k; x; x = x->KetjuNext) lukittu = lukittu && x->Lukittu();
  }
  FPopupLukittu->SetChecked(lukittu);
  FPopupMuutaNimi->SetEnabled(r && k);
  FPopupMuutaJohto->SetEnabled(r && k);
  FPopupIrrota->SetEnabled(r && v);
  FPopupSiirra->SetEnabled(r && k && k->Tarjotin());
  // The submenu is built only when it can be opened, and the entry is disabled if it turns out
  // empty. The merge entry below works the same way.
  if (FPopupSiirra->Enabled() && FPopupSiirra->Visible()) {
    RakennaSiirra();
    FPopupSiirra->SetEnabled(FPopupSiirra->Count() > 0);
  }
  FPopupYhdista->SetEnabled(r && v);
  if (FPopupYhdista->Enabled() && FPopupYhdista->Visible()) {
    RakennaYhdista();
    FPopupYhdista->SetEnabled(FPopupYhdista->Count() > 0);
  }
  // Rotating positions: every bar of the chain in one position.
  TPalkki* f = k ? k : (b ? b->FirstPalkki() : nullptr);
  bool positio = f != nullptr;
  // Compares each bar with the next in the chain, so positions A, A, B turn the entry off and A,
  // A, A keep it on. For a virtual placement the chain behind its link is checked instead. With
  // OpintojaksoTarjotin the comparison is left out.
  if (f && !(t && t->OpintojaksoTarjotin())) {
    TPalkki* eka = f->IsVirtSijoitus() && f->VirtualLink ? f->VirtualLink->FirstPalkki() : f;
    for (TPalkki* x = eka; x && x->KetjuNext; x = x->KetjuNext)
      if (x->KetjuNext->KiertoTuntiPositio() != x->KiertoTuntiPositio()) positio = false;
  }
  positio = positio && ((b && b->Tarjotin()) || (!(t && t->OpintojaksoTarjotin()) && k && k->Tarjotin()));
  FPopupKiertoTuntiPositio->SetEnabled(r && t && positio);
  if (FPopupKiertoTuntiPositio->Enabled() && FPopupKiertoTuntiPositio->Visible()) RakennaKiertoTuntiPositio();
  // The tag tells PopupPiilotaClick what to do: 2 hides and 1 opens. Both entries follow the state
  // of the selected area, also the one that acts on all areas, and the captions change with the
  // tag.
  const bool piilossa = FTarjotinCtrl->IsHiddenAlueBox(a);
  FPopupPiilota->SetEnabled(true);
  FPopupPiilota->SetTag(piilossa ? 1 : 2);
  FPopupPiilotaKaikki->SetTag(piilossa ? 1 : 2);
  FPopupPiilota->SetCaption(piilossa ? LocText(246, QStringLiteral("Avaa")) : LocText(191, QStringLiteral("Piilota")));
  FPopupPiilotaKaikki->SetCaption(piilossa ? LocText(10497, QStringLiteral("Avaa kaikki"))
                                           : LocText(1041, QStringLiteral("Piilota kaikki")));
  FPopupTallenna->SetEnabled(r && FEnableOptimointi);
  FPopupTyhjenna->SetEnabled(r);
  FPopupAakkosta->SetEnabled(r);
  TVakriUser* u = VakriUser();
  // Needs at least one placement for the chain and either one of the two user rights.
  FPopupAvaaSijoittelu->SetEnabled(f && f->TarjSijoituksetCount() > 0 && u && (u->Sallittu(2) || u->Sallittu(244)));
  FPopupListaa->SetEnabled(true);
  FPopupPuuttuvatOpp->SetEnabled(true);
}

// ===========================================================================
// Commands
// ===========================================================================

bool TRyhKoneCtrl::PoistoSallittu() const {
  // Shared by the menu's enabled state and the command itself. A single bar must be in a tray and
  // unlocked.
  TPalkki* b = SelectedPalkki();
  return Oikeus() && ((b && b->Tarjotin() && !b->Lukittu()) || SelectedKetjuPalkki());
}

bool TRyhKoneCtrl::PurkuSallittu() const {
  // Taking a whole bar apart needs a selected chain box; a single selected group is not enough,
  // even if it is in a tray.
  TPalkki* k = SelectedKetjuPalkki();
  return Oikeus() && k && k->Tarjotin();
}

// The Delete and Ctrl+Delete shortcuts reach these with the menu's entries
// as the last popup left them, so the commands keep the entries' rules
// themselves: a depot group or a locked one is never sent for removal.
void TRyhKoneCtrl::PopupPoistaClick(TObject*) {
  if (!PoistoSallittu()) return;
  TPalkki* b = SelectedPalkki();
  // True when the removal covers everything in the chain, either because the box is selected or
  // because the bar is alone in it.
  const bool yksi = !b || b->KetjuPituus() == 1;
  TPalkki* p = b ? b : SelectedKetjuPalkki();
  if (!p) return;
  // The number is read before the callback, which may delete the bar. The reselection then looks
  // the bar up by number.
  const uint32_t idx = p->Idx();
  // The last argument is the extent of the removal: 0 for one bar out of a longer chain, 1 for a
  // chain box or a lone bar. PopupPuraClick sends 2.
  if (OnPoistaTarjotinPalkki) OnPoistaTarjotinPalkki(p, yksi ? 1 : 0);
  FTarjotinCtrl->SelectPalkki(FKoulu ? FKoulu->FindPalkki(idx) : p);
  FTarjotinCtrl->Invalidate();
}

void TRyhKoneCtrl::PopupPuraClick(TObject*) {
  if (!PurkuSallittu()) return;
  if (TPalkki* k = SelectedKetjuPalkki())
    if (OnPoistaTarjotinPalkki) OnPoistaTarjotinPalkki(k, 2);
  FTarjotinCtrl->Invalidate();
}

void TRyhKoneCtrl::SiirraTarjottimeenClick(TObject* Sender) {
  auto* m = dynamic_cast<TVakriMenuItem*>(Sender);
  if (!m || !FKoulu) return;
  // The tray is looked up anew by number, and if it is not found the move is not sent.
  auto* t = static_cast<TTarjotin*>(FKoulu->FindOlio(m->Idx(), vakrityyppi::Tarjotin));
  TPalkki* k = SelectedKetjuPalkki();
  if (t && k && OnSiirraTarjottimeen) OnSiirraTarjottimeen(k, t);
}

void TRyhKoneCtrl::KiertoTuntiPositioClick(TObject* Sender) {
  auto* m = dynamic_cast<TVakriMenuItem*>(Sender);
  if (!m) return;
  // Number 0 comes from the entry for no position and goes on as nullptr, which is a valid choice
  // here and not an error.
  TKiertoTuntiPositio* pos =
      m->Idx() && FKoulu ? static_cast<TKiertoTuntiPositio*>(FKoulu->FindOlio(m->Idx(), vakrityyppi::KiertoTuntiPositio))
                         : nullptr;
  TPalkki* p = SelectedPalkki() ? SelectedPalkki() : SelectedKetjuPalkki();
  if (p && OnKiertoTuntiPositioon) OnKiertoTuntiPositioon(p, pos);
}

void TRyhKoneCtrl::YhdistaClick(TObject* Sender) {
  auto* m = dynamic_cast<TVakriMenuItem*>(Sender);
  TPalkki* b = SelectedPalkki();
  if (!m || !b || !FKoulu) return;
  const uint32_t idx = b->Idx();
  TPalkki* kohde = FKoulu->FindPalkki(m->Idx());
  // Merging from the menu uses the same callback as a drop, with the chosen head as the target
  // chain and no target bar. The selected item is from the depot, so its whole chain goes along.
  if (OnTarjotinDragDrop) OnTarjotinDragDrop(this, ValittuTarjotin(), b, kohde, nullptr, b->KetjuPituus());
  FTarjotinCtrl->SelectPalkki(FKoulu->FindPalkki(idx));
}

void TRyhKoneCtrl::PopupIrrotaClick(TObject*) {
  if (TPalkki* b = SelectedPalkki())
    if (OnIrrotaTunjeja) OnIrrotaTunjeja(b);
}

void TRyhKoneCtrl::PopupAakkostaClick(TObject* Sender) {
  TPalkki* b = SelectedPalkki();
  TPalkki* k = SelectedKetjuPalkki();
  TTarjotinAlueBox* a = SelectedAlue();
  if (!k && !a && !b) return;
  const QString otsikko = LocText(7475, QStringLiteral("Järjestetäänkö ryhmät uudelleen?"));
  std::vector<TPalkki*> lista;
  // A selected bar or chain goes before the area. The area is used, with all its chains, only when
  // neither is selected.
  if (k || b) {
    if (!Kysy(LocText(7474, QStringLiteral("Haluatko järjestää valitun palkin ryhmät uudelleen?")), otsikko)) return;
    // Ordering concerns the whole chain, so a single selected bar is replaced by the head of its
    // chain.
    lista.push_back(k ? k : b->FirstPalkki());
  } else {
    if (!Kysy(Format(LocText(7476, QStringLiteral("Alue: %s\r\n\r\nHaluatko järjestää valitun alueen palkkien ryhmät "
                                                  "uudelleen?")),
                     {a->Caption()}),
              otsikko))
      return;
    for (TTarjotinKetjuBox* box : FTarjotinCtrl->GetAlueenKetjuBoxit(a))
      if (box->OrigPalkki()) lista.push_back(box->OrigPalkki());
  }
  // The ordering comes from the menu item's tag; a sender that is not a component gives 0,
  // ordering by name.
  auto* m = dynamic_cast<TComponent*>(Sender);
  if (!lista.empty() && OnJarjestaPalkki) OnJarjestaPalkki(lista, m ? static_cast<int>(m->Tag()) : 0);
}

void TRyhKoneCtrl::PopupTallennaClick(TObject* Sender) {
  // Any sender other than the save entry means clearing, so a new caller of this handler has to be
  // chosen with care.
  const bool tallenna = Sender == FPopupTallenna;
  const QString otsikko = tallenna ? LocText(3177, QStringLiteral("Tallennataanko ryhmät?"))
                                   : LocText(3183, QStringLiteral("Tyhjennetäänkö ryhmät?"));
  std::vector<TPalkki*> lista;
  // The narrowest selection decides the extent: one bar, then all bars of a chain, then all bars
  // of all chains in the area. With two chains of three bars in the area the list has six. Each
  // level asks with its own text before the list is made.
  if (TPalkki* b = SelectedPalkki()) {
    const QString t =
        tallenna ? LocText(3176, QStringLiteral("%s\r\n\r\nHaluatko tallentaa valitun palkin ryhmävalinnat?"))
                 : LocText(3180, QStringLiteral("%s\r\n\r\nHaluatko tyhjentää valitun ryhmän ryhmävalinnat?"));
    if (!Kysy(Format(t, {b->SingleCaption()}), otsikko)) return;
    lista.push_back(b);
  } else if (TPalkki* k = SelectedKetjuPalkki()) {
    const QString s = TruncateWithSuffix(k->JohtoNumero() + QStringLiteral(": ") + k->Caption(), 100,
                                         QStringLiteral("..."));
    const QString t =
        tallenna ? LocText(3179, QStringLiteral("%s\r\n\r\nHaluatko tallentaa valitun palkin ryhmien ryhmävalinnat?"))
                 : LocText(3188, QStringLiteral("%s\r\n\r\nHaluatko tyhjentää valitun palkin ryhmävalinnat?"));
    if (!Kysy(Format(t, {s}), otsikko)) return;
    lista = KetjunPalkit(k);
  } else if (TTarjotinAlueBox* a = SelectedAlue()) {
    const QString t =
        tallenna
            ? LocText(3178, QStringLiteral("Alue: %s\r\n\r\nHaluatko tallentaa valitun alueen palkkien ryhmävalinnat?"))
            : LocText(3182, QStringLiteral("Alue: %s\r\n\r\nHaluatko tyhjentää alueen kaikkien palkkien ryhmävalinnat?"));
    if (!Kysy(Format(t, {a->Caption()}), otsikko)) return;
    for (TTarjotinKetjuBox* box : FTarjotinCtrl->GetAlueenKetjuBoxit(a))
      for (TPalkki* p : KetjunPalkit(box->OrigPalkki())) lista.push_back(p);
  }
  if (lista.empty()) return;
  if (tallenna) {
    // Saving goes through the optimisation query, since the choices to be saved are its results.
    // Without the query nothing is saved, and the menu entry is disabled while optimisation is
    // off.
    if (FRyhKoneHaku) {
      TSafeTList l;
      for (TPalkki* p : lista) l.Add(VakriItem(p));
      FRyhKoneHaku->SaveValinnat(&l);
    }
  } else if (OnTyhjennaRyhmat) {
    OnTyhjennaRyhmat(lista);
  }
}

void TRyhKoneCtrl::KoneButtonSaveClick(TObject*) {
  // This reaches beyond the shown period, so unlike the other questions it has No as its default.
  if (!Kysy(LocText(3175, QStringLiteral("Tämä toiminto tallentaa kaikki tarjotinryhmien kurssivalinnat "
                                         "ryhmävalinnoiksi yli jaksorajojen.\r\nHaluatko tallentaa?")),
            LocText(3177, QStringLiteral("Tallennataanko ryhmät?")), true))
    return;
  // A null list stands for no restriction, where PopupTallennaClick passes the chosen bars.
  if (FRyhKoneHaku) FRyhKoneHaku->SaveValinnat(nullptr);
}

void TRyhKoneCtrl::OptimoiCheckClick(TObject*) {
  // The state is turned over from FEnableOptimointi and not read from the box. The box is then set
  // to match with its handler off, as setting it could otherwise bring the control back here.
  SetEnableOptimointi(!FEnableOptimointi);
  auto vanha = std::move(FOptimoiCheck->OnClick);
  FOptimoiCheck->OnClick = nullptr;
  FOptimoiCheck->SetChecked(FEnableOptimointi);
  FOptimoiCheck->OnClick = std::move(vanha);
  FKoneButtonSave->SetEnabled(FEnableOptimointi);
}

void TRyhKoneCtrl::SetEnableOptimointi(bool Value) {
  if (Value == FEnableOptimointi) return;
  FEnableOptimointi = Value;
  // The query must be given back here, before UpdateKone, which only clears the pointer when
  // optimisation is off.
  if (!Value && FRyhKoneHaku) {
    if (TVakriHakija* h = VakriHakija()) h->FreeHaku(this, FRyhKoneHaku);
    FRyhKoneHaku = nullptr;
  }
  UpdateKone();
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->UpdateNow();
}

void TRyhKoneCtrl::PopupListaaClick(TObject*) {
  FPopupListaa->SetChecked(!FPopupListaa->Checked());
  // The meaning is reversed: a ticked entry turns the depot's row layout off.
  FTarjotinCtrl->SetRivitaVarikko(!FPopupListaa->Checked());
  FTarjotinCtrl->SetNollaaTarjotin(true);
  FTarjotinCtrl->RearrangeItems(true);
}

void TRyhKoneCtrl::PopupPiilotaClick(TObject* Sender) {
  auto* m = dynamic_cast<TComponent*>(Sender);
  // HideAlueBox takes a null area to mean all of them. The check below is therefore needed:
  // without it, hiding one area with none selected would hide them all.
  TTarjotinAlueBox* a = Sender == FPopupPiilotaKaikki ? nullptr : SelectedAlue();
  if (Sender != FPopupPiilotaKaikki && !a) return;
  FTarjotinCtrl->HideAlueBox(a, m && m->Tag() == 2);
}

void TRyhKoneCtrl::PopupMuutaNimiClick(TObject*) {
  if (TPalkki* k = SelectedKetjuPalkki())
    if (OnNimeaPalkki) OnNimeaPalkki(k);
}

void TRyhKoneCtrl::PopupMuutaJohtoClick(TObject*) {
  if (TPalkki* k = SelectedKetjuPalkki())
    if (OnMuutaJohtoNro) OnMuutaJohtoNro(k);
}

void TRyhKoneCtrl::PopupNaytaOppClick(TObject*) {
  TPalkki* b = SelectedPalkki();
  TPalkki* k = SelectedKetjuPalkki();
  if (!b && !k) return;
  // A depot item stands for its whole chain, so its students are shown as a chain's and not as a
  // single group's.
  if (b && !b->Tarjotin()) {
    k = b;
    b = nullptr;
  }
  if (k)
    NaytaOpiskelijat(FKoulu, k, naytaKetjunOpp);
  else
    NaytaOpiskelijat(FKoulu, b, naytaRyhmanOpp);
}

void TRyhKoneCtrl::PopupPuuttuvatOppClick(TObject*) {
  // Goes from the narrowest selection to the widest: the bar, the chain and finally the whole
  // tray, so the command has something to show even with nothing selected.
  if (TPalkki* b = SelectedPalkki())
    NaytaOpiskelijat(FKoulu, b, naytaPalkinPuuttuvat);
  else if (TPalkki* k = SelectedKetjuPalkki())
    NaytaOpiskelijat(FKoulu, k, naytaKetjunPuuttuvat);
  else if (TTarjotin* t = ValittuTarjotin())
    NaytaOpiskelijat(FKoulu, t, naytaTarjPuuttuvat);
}

void TRyhKoneCtrl::PopupAvaaSijoitteluClick(TObject*) {
  if (!OnAvaaSijoittelu) return;
  // Passes on the chain object itself, unlike the other chain commands here, which pass the head
  // bar.
  if (TPalkkiKetju* k = FTarjotinCtrl->SelectedKetju()) OnAvaaSijoittelu(k);
}

void TRyhKoneCtrl::PopupLukittuClick(TObject*) {
  // The tick is turned over at once, but the callback gets only the bars and not the wanted state.
  // The next popup sets the tick again from the bars themselves.
  FPopupLukittu->SetChecked(!FPopupLukittu->Checked());
  std::vector<TPalkki*> lista;
  if (TPalkki* b = SelectedPalkki())
    lista.push_back(b);
  else if (TPalkki* k = SelectedKetjuPalkki())
    lista = KetjunPalkit(k);
  if (!lista.empty() && OnLukitseTarjotinPalkkeja) OnLukitseTarjotinPalkkeja(lista);
}

void TRyhKoneCtrl::PopupOminaisuudetClick(TObject*) {
  // The lesson editor opens for the bar, bound to the tray; nothing to open
  // without a bar.
  TPalkki* p = SelectedPalkki() ? SelectedPalkki() : SelectedKetjuPalkki();
  if (!p) return;
  AvaaEditori(FKoulu, p, FTarjotinCtrl, p->Idx(), FJakso, nullptr);
}
