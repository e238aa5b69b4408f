/*
 * Runs the report editor's window: it builds the menus, the tabs and the page, and turns clicks
 * and drags into changes of one definition, FTulFile, which creates and removes the grids.
 * GridLuotu ties a grid's events to the form; a clicked cell becomes the side panel's cell, and
 * the table commands work on that one. The panel, the mover and the size tool hold borrowed
 * pointers into the grids, so they must let go before a grid, row or column is removed. Unsaved
 * changes are found by comparing checksums whenever the title is refreshed.
 */
#include "registry/reporteditor/TulEdit.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/Tilakone.h"
#include "controls/mover.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/Printers.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusTauluSelkar.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "record/SelkarKentat.h"
#include "registry/register/RekRuutu.h"
#include "registry/reporteditor/GridProp.h"
#include "registry/reporteditor/SoluTools.h"
#include "registry/reporteditor/TulEditPaneeli.h"
#include "registry/reporteditor/TulostusTauluSelkarEditori.h"
#include "registry/reporteditor/tulfile.h"
#include "registry/summaries/TulosteVarasto.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

int TeSp(int N) { return ScaleByDpi(N); }

// A hint line's text; a text cell's text only is cut to its first 100
// characters and "..." when longer, conditions and definitions show whole.
QString VihjeTeksti(const QString& Teksti, bool Katkaise) {
  // A text of 130 characters becomes 103 with the dots; one of exactly 100 stays whole.
  QString t = Katkaise && Teksti.length() > 100 ? Teksti.left(100) + QStringLiteral("...") : Teksti;
  // This replaces the six characters #13#10 as written in the text, not a real line break:
  // "a#13#10b" becomes "a b".
  return t.replace(QStringLiteral("#13#10"), QStringLiteral(" "));
}

bool OnRekisteri(const TKanta* Kanta, const char* Nimi) {
  // A null register matches no name, so callers may ask before one is set.
  return Kanta && Kanta->Nimi().compare(QLatin1String(Nimi), Qt::CaseInsensitive) == 0;
}

}  // namespace

// The order of the steps matters: the panel is placed by AddGroup, which Asettele makes, the page
// needs TulScroll as its parent, and FTulFile needs the page and its event handlers before
// CreateHeaders runs, so that the headers made there can report to the form.
TTulEditRuutu::TTulEditRuutu(TComponent* AOwner)
    : TForm(AOwner),
      FControlMover(std::make_unique<TControlMover>()),
      FTulFile(std::make_unique<tulfile::TTulosteFile>()),
      FTilakone(std::make_unique<TTilakone>()),
      FRecentTuls(std::make_unique<TLinkMulti>()) {
  SetName(QStringLiteral("TulEditRuutu"));
  SetBorderIcons(TBorderIcons{biSystemMenu, biMaximize});
  // The page size the editor changes comes back when it goes.
  if (GlobalPrinter) {
    GlobalPrinter->SavePaperSize();
    // Remembered so that the destructor restores a paper size only when one was saved here.
    FPaperiTallessa = true;
  }
  ApplyDefaultFont(this);
  // The wished size is cut to the screen's work area, but not below 400 by 300. At 96 dpi a work
  // area 800 wide gives 800 and one 1920 wide gives 1016; without a Screen the wish stands.
  SetWidth(std::min(TeSp(1016), Screen ? std::max(Screen->WorkAreaWidth(), 400) : TeSp(1016)));
  SetHeight(std::min(TeSp(714), Screen ? std::max(Screen->WorkAreaHeight(), 300) : TeSp(714)));
  RakennaValikot();
  Asettele();
  FControlMover->SetAllowMove(false);
  FControlMover->OnRestrict = [this](TObject* s) { ControlRestrict(s); };
  FMaarPaneeli = new TTulEditPaneeli(this, AddGroup);
  FMaarPaneeli->SetLeft(AddGroup->Left());
  FMaarPaneeli->SetTop(AddGroup->Top() + AddGroup->Height() + 2);
  FMaarPaneeli->SetAnchors(TAnchors{akTop, akRight});
  FMaarPaneeli->SetVisible(false);
  FPrinter = MittaavaTulostin()->PrinterExists;
  FMaarPaneeli->ResetPrinter();
  Pohja = new TTulEditPohja(this);
  Pohja->SetParent(TulScroll);
  Pohja->SetBounds(0, 0, TulScroll->ClientWidth(), TulScroll->ClientHeight());
  Pohja->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    PohjaMouseDown(s, b, sh, x, y);
  };
  Pohja->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { PohjaMouseMove(s, sh, x, y); };
  Pohja->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    PohjaMouseUp(s, b, sh, x, y);
  };
  // A notch moves the page by the wheel's own delta, however the wheel
  // reaches the scroll box: from the page, or sent to the box under the
  // mouse by the program's wheel routing.
  TulScroll->OnMouseWheel = [this](TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled) {
    // A positive delta moves towards the top of the page: from position 300 a delta of 120 leads
    // to 180. Handled stops the notch from being used a second time.
    TulScroll->VertScrollBar()->SetPosition(TulScroll->VertScrollBar()->Position() - WheelDelta);
    Handled = true;
  };
  Pohja->OnMouseWheelDown = [this](TObject*, TShiftState, TPoint, bool& Handled) {
    TulScroll->VertScrollBar()->SetPosition(TulScroll->VertScrollBar()->Position() + 120);
    Handled = true;
  };
  Pohja->OnMouseWheelUp = [this](TObject*, TShiftState, TPoint, bool& Handled) {
    TulScroll->VertScrollBar()->SetPosition(TulScroll->VertScrollBar()->Position() - 120);
    Handled = true;
  };
  FTulFile->SetPohja(Pohja);
  FTulFile->SetEditori(this);
  FTulFile->OnGridSetEvents = [this](TObject*, TTulEditGrid* g) { GridLuotu(g); };
  FTulFile->OnGridChange = [this](TObject*, TTulEditGrid* g) { GridMuuttui(g); };
  FTulFile->OnGridCountChange = [this](TObject* s) { EnabloiOikeudet(s); };
  FTulFile->OnAvaaHakuRivi = [this](TObject*, TKanta* k, const QString& Rivi) {
    // FTilakone is shared by the whole form: after this call it stays on register k and this line,
    // not on the register SetKanta gave it.
    FTilakone->SetKanta(k);
    FTilakone->SetHakurivi(Rivi);
    return FTilakone->HakuriviAsText();
  };
  FTulFile->OnPaperChange = [this](TObject*) { SovitaPohja(); };
  SovitaPohja();
  FTulFile->CreateHeaders();
  // Dropped files are refused until EnabloiOikeudet has found the right to save.
  DragAcceptFiles(false);
  OnDropFiles = [this](TObject*, const QStringList& Tiedostot) { TiedostotPudotettu(Tiedostot); };
}

TTulEditRuutu::~TTulEditRuutu() {
  // A resize during the teardown would reach for the panel, so the handler goes first.
  OnResize = nullptr;
  if (FVenyttaja) {
    // The page holds a plain pointer to the band, which must be cleared before the band is freed.
    Pohja->SetNauha(nullptr);
    FVenyttaja.reset();
  }
  if (FToolForm) {
    // Deleted at once instead of released, so that the tool does not outlive the grids whose cell
    // it holds.
    delete FToolForm;
    FToolForm = nullptr;
  }
  // The mover and the panel point into the grids that Clear is about to free, so both let go here.
  FControlMover->SetControl(nullptr);
  if (FMaarPaneeli) FMaarPaneeli->SetCell(nullptr);
  // The grids lie on the page; the definition lets them go first.
  FTulFile->OnGridSetEvents = nullptr;
  // The handlers use the panel, the menus and the page; with them unset, Clear can drop the grids
  // without calling back into a form that is half gone.
  FTulFile->OnGridChange = nullptr;
  FTulFile->OnGridCountChange = nullptr;
  FTulFile->OnPaperChange = nullptr;
  FTulFile->Clear();
  FTulFile.reset();
  // Comes last, after the definition, whose paper changes are what is being undone.
  if (FPaperiTallessa && GlobalPrinter) GlobalPrinter->RestorePaperSize();
}

// Without a Parent the item is only created, and the caller must add it to a menu itself. A null
// Click suits headings and submenus, and a zero shortcut sets none. The form owns every item made
// here.
TMenuItem* TTulEditRuutu::Kohta(TMenuItem* Parent, const char* Nimi, TNotifyEvent Click, TShortCut Pikanappain) {
  auto* m = new TMenuItem(this);
  m->SetName(QString::fromLatin1(Nimi));
  if (Click) m->OnClick = std::move(Click);
  if (Pikanappain) m->SetShortCut(Pikanappain);
  if (Parent) Parent->Add(m);
  return m;
}

void TTulEditRuutu::RakennaValikot() {
  TulMenut = new TMainMenu(this);
  auto paa = [this](const char* Nimi) {
    TMenuItem* m = Kohta(nullptr, Nimi, nullptr);
    TulMenut->Items()->Add(m);
    return m;
  };
  // Turns a member function into an event handler that holds this, so an item using it must not
  // outlive the form, its owner.
  auto k = [this](auto Metodi) { return [this, Metodi](TObject* s) { (this->*Metodi)(s); }; };
  Toiminnot = paa("Toiminnot");
  Uusi = Kohta(Toiminnot, "Uusi", k(&TTulEditRuutu::UusiClick));
  Avaa = Kohta(Toiminnot, "Avaa", k(&TTulEditRuutu::AvaaClick), ShortCut(static_cast<TVirtualKey>('O'), {ssCtrl}));
  Viimeisimmat = Kohta(Toiminnot, "Viimeisimmat", nullptr);
  Viimeisimmat->SetVisible(false);
  PoistaTuloste = Kohta(Toiminnot, "PoistaTuloste", k(&TTulEditRuutu::PoistaClick));
  Tallenna =
      Kohta(Toiminnot, "Tallenna", k(&TTulEditRuutu::TallennaClick), ShortCut(static_cast<TVirtualKey>('S'), {ssCtrl}));
  TallennaAs = Kohta(Toiminnot, "TallennaAs", k(&TTulEditRuutu::TallennaAsClick),
                     ShortCut(static_cast<TVirtualKey>('S'), {ssCtrl, ssShift}));
  AvaaTiedostosta = Kohta(Toiminnot, "AvaaTiedostosta", k(&TTulEditRuutu::AvaaTiedostostaClick));
  KopioiTiedostoon = Kohta(Toiminnot, "KopioiTiedostoon", k(&TTulEditRuutu::KopioiTiedostoonClick));
  Tulosta = Kohta(Toiminnot, "Tulosta", k(&TTulEditRuutu::TulostaClick), ShortCut(VK_F5, {}));
  Paluu = Kohta(Toiminnot, "Paluu", k(&TTulEditRuutu::PaluuClick));
  EditMenu = paa("EditMenu");
  const auto leike = k(&TTulEditRuutu::ClipCopyCutClick);
  ClipCut = Kohta(EditMenu, "ClipCut", leike, ShortCut(static_cast<TVirtualKey>('X'), {ssCtrl}));
  ClipCopy = Kohta(EditMenu, "ClipCopy", leike, ShortCut(static_cast<TVirtualKey>('C'), {ssCtrl}));
  ClipPaste =
      Kohta(EditMenu, "ClipPaste", k(&TTulEditRuutu::ClipPasteClick), ShortCut(static_cast<TVirtualKey>('V'), {ssCtrl}));
  MuutaNimiMnu = Kohta(EditMenu, "MuutaNimiMnu", k(&TTulEditRuutu::MuutaNimiMnuClick));
  MuokkaaTypeMnu = Kohta(EditMenu, "MuokkaaTypeMnu", k(&TTulEditRuutu::MuokkaaTypeMnuClick));
  TaulukkoMenu = paa("TaulukkoMenu");
  AddSarake = Kohta(TaulukkoMenu, "AddSarake", k(&TTulEditRuutu::LisaaSarakeClick));
  AddRivi = Kohta(TaulukkoMenu, "AddRivi", k(&TTulEditRuutu::LisaaRiviClick));
  PoistaSarake = Kohta(TaulukkoMenu, "PoistaSarake", k(&TTulEditRuutu::PoistaSarakeClick));
  PoistaRivi = Kohta(TaulukkoMenu, "PoistaRivi", k(&TTulEditRuutu::PoistaRiviClick));
  PoistaGrid = Kohta(TaulukkoMenu, "PoistaGrid", k(&TTulEditRuutu::PoistaGridClick));
  GridProp = Kohta(TaulukkoMenu, "GridProp", k(&TTulEditRuutu::GridPropClick));
  AsetusMenu = paa("AsetusMenu");
  PrtAsetukset = Kohta(AsetusMenu, "PrtAsetukset", k(&TTulEditRuutu::PrtAsetuksetClick));
  TulAsetukset = Kohta(AsetusMenu, "TulAsetukset", k(&TTulEditRuutu::TulAsetuksetClick));
  SetMenu(TulMenut);

  GridPopUp = new TPopupMenu(this);
  // The menu does not open by itself on a right click; code has to pop it up.
  GridPopUp->SetAutoPopup(false);
  // The handler and the shortcut are copied from the main menu's item as they are now, so that
  // item must already be built, and a later change to its OnClick does not follow. The enabled
  // state is not copied either.
  auto pop = [this](const char* Nimi, TMenuItem* Kaksonen) {
    TMenuItem* m = Kohta(nullptr, Nimi, Kaksonen->OnClick, Kaksonen->ShortCut());
    GridPopUp->Items()->Add(m);
    return m;
  };
  PopCut = pop("PopCut", ClipCut);
  PopCopy = pop("PopCopy", ClipCopy);
  PopPaste = pop("PopPaste", ClipPaste);
  PopAddSarake = pop("PopAddSarake", AddSarake);
  PopAddRivi = pop("PopAddRivi", AddRivi);
  PopPoistaSarake = pop("PopPoistaSarake", PoistaSarake);
  PopPoistaRivi = pop("PopPoistaRivi", PoistaRivi);
  PopPoistaGrid = pop("PopPoistaGrid", PoistaGrid);
  UpdateFontMnu = Kohta(nullptr, "UpdateFontMnu", k(&TTulEditRuutu::UpdateFontMnuClick));
  GridPopUp->Items()->Add(UpdateFontMnu);
  UpdateBordersMnu = Kohta(nullptr, "UpdateBordersMnu", nullptr);
  GridPopUp->Items()->Add(UpdateBordersMnu);
  // One handler serves the three items and finds out from its sender how far the borders are to
  // spread.
  const auto reunat = k(&TTulEditRuutu::UpdateBordersGridMnuClick);
  UpdateBordersRowMnu = Kohta(UpdateBordersMnu, "UpdateBordersRowMnu", reunat);
  UpdateBordersColumnMnu = Kohta(UpdateBordersMnu, "UpdateBordersColumnMnu", reunat);
  UpdateBordersGridMnu = Kohta(UpdateBordersMnu, "UpdateBordersGridMnu", reunat);
  GridSoluPropPopUp = Kohta(nullptr, "GridSoluPropPopUp", k(&TTulEditRuutu::GridSoluPropPopUpClick));
  GridPopUp->Items()->Add(GridSoluPropPopUp);
  GridPropPopUp = Kohta(nullptr, "GridPropPopUp", k(&TTulEditRuutu::GridPropPopUpClick));
  GridPopUp->Items()->Add(GridPropPopUp);
  PrinterSetupDialog = new TPrinterSetupDialog(this);
  // The table commands need a chosen cell, and at the start there is none.
  TaulukkoMenut(false);
}

void TTulEditRuutu::Asettele() {
  const int leveys = ClientWidth();
  // Leaves a strip on the right for the add buttons and the panel. At 96 dpi a window 1016 wide
  // gives tabs of 731, and AddGroup starts at 732.
  const int tabiLeveys = std::max(TeSp(100), Width() - TeSp(285));
  const int tabiKorkeus = TeSp(24);
  YlaTabi = new TTabControl(this);
  YlaTabi->SetName(QStringLiteral("YlaTabi"));
  YlaTabi->SetParent(this);
  YlaTabi->SetBounds(0, 0, tabiLeveys, tabiKorkeus);
  YlaTabi->SetAnchors(TAnchors{akLeft, akTop, akRight});
  YlaTabi->OnChange = [this](TObject* s) { YlaTabiChange(s); };
  auto valinta = [this](TWinControl* Parent, const char* Nimi, int Vasen, int Yla, TNotifyEvent Click) {
    auto* c = new TCheckBox(this);
    c->SetName(QString::fromLatin1(Nimi));
    c->SetParent(Parent);
    c->SetBounds(Vasen, Yla, TeSp(150), TeSp(17));
    c->SetAnchors(TAnchors{akTop, akRight});
    c->OnClick = std::move(Click);
    return c;
  };
  // The two boxes stand side by side at the right end: with tabs of 731 the first covers 421 to
  // 571 and the second 576 to 726, and the right anchor keeps them there when the window grows.
  NoHeader = valinta(YlaTabi, "NoHeader", tabiLeveys - TeSp(310), TeSp(3), [this](TObject* s) { NoHeaderClick(s); });
  SameHeader =
      valinta(YlaTabi, "SameHeader", tabiLeveys - TeSp(155), TeSp(3), [this](TObject* s) { SameHeaderClick(s); });
  TulScroll = new TScrollBox(this);
  TulScroll->SetName(QStringLiteral("TulScroll"));
  TulScroll->SetParent(this);
  TulScroll->SetBorderStyle(bsNone);
  // The box takes the client height less 65 design pixels, at least 100. At 96 dpi a client height
  // of 680 gives 615, from 24 to 639.
  TulScroll->SetBounds(0, tabiKorkeus, tabiLeveys, std::max(TeSp(100), ClientHeight() - TeSp(95) + TeSp(30)));
  TulScroll->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  AlaTabi = new TTabControl(this);
  AlaTabi->SetName(QStringLiteral("AlaTabi"));
  AlaTabi->SetParent(this);
  AlaTabi->SetTabPosition(tpBottom);
  // Starts one pixel inside the scroll box, so that the tabs join its lower edge.
  AlaTabi->SetBounds(0, TulScroll->Top() + TulScroll->Height() - 1, tabiLeveys, tabiKorkeus);
  AlaTabi->SetAnchors(TAnchors{akLeft, akBottom, akRight});
  AlaTabi->OnChange = [this](TObject* s) { AlaTabiChange(s); };
  NoFooter = valinta(AlaTabi, "NoFooter", tabiLeveys - TeSp(310), TeSp(3), [this](TObject* s) { NoFooterClick(s); });
  SameFooter =
      valinta(AlaTabi, "SameFooter", tabiLeveys - TeSp(155), TeSp(3), [this](TObject* s) { SameFooterClick(s); });
  // The tabs are made empty because AsetaOtsikot only replaces texts by index and needs three to
  // be there.
  for (TTabControl* t : {YlaTabi, AlaTabi})
    for (int i = 0; i < 3; ++i) t->Tabs()->Add(QString());
  YlaTabi->SetTabIndex(0);
  AlaTabi->SetTabIndex(0);
  AddGroup = new TGroupBox(this);
  AddGroup->SetName(QStringLiteral("AddGroup"));
  AddGroup->SetParent(this);
  const int ryhmaVasen = tabiLeveys + 1;
  AddGroup->SetBounds(ryhmaVasen, 0, std::max(TeSp(60), leveys - ryhmaVasen - 2), TeSp(45));
  AddGroup->SetAnchors(TAnchors{akTop, akRight});
  const int napit = 3;
  // Three equal buttons with gaps of 3: a group 266 wide gives (266 - 9 - 1) / 3 = 85, so they
  // start at 3, 91 and 179 and the last ends at 264.
  const int napinLeveys = (AddGroup->Width() - 3 * napit - 1) / napit;
  auto nappi = [this, napinLeveys](const char* Nimi, int Monesko) {
    auto* b = new TSpeedButton(this);
    b->SetName(QString::fromLatin1(Nimi));
    b->SetParent(AddGroup);
    // A shared group lets at most one button stay down, and AllowAllUp lets a second click raise
    // it again. PohjaMouseDown and PohjaMouseUp read the kind of grid to draw from this state.
    b->SetGroupIndex(1);
    b->SetAllowAllUp(true);
    b->SetBounds(3 + Monesko * (napinLeveys + 3), TeSp(16), napinLeveys, TeSp(24));
    return b;
  };
  AddTaulukko = nappi("AddTaulukko", 0);
  AddSuorTaulukko = nappi("AddSuorTaulukko", 1);
  AddPoloTaulukko = nappi("AddPoloTaulukko", 2);
}

// Runs on every show, not in the constructor, because some captions depend on the register, which
// is set only after the window has been made.
void TTulEditRuutu::AsetaOtsikot() {
  auto t = [](TMenuItem* m, int Nro, const char* Oletus) { m->SetCaption(LocText(Nro, QString::fromUtf8(Oletus))); };
  t(Toiminnot, 12, "Toiminnot");
  t(Uusi, 46, "Uusi");
  t(Avaa, 4987, "Avaa...");
  t(Viimeisimmat, 4946, "Viimeisimmät");
  t(PoistaTuloste, 3, "Poista");
  t(Tallenna, 1, "Tallenna");
  t(TallennaAs, 4986, "Tallenna nimellä...");
  t(AvaaTiedostosta, 262, "Kopioi tiedostosta...");
  t(KopioiTiedostoon, 261, "Kopioi tiedostoon...");
  t(Tulosta, 20, "Tulosta");
  t(Paluu, 34, "Paluu");
  t(EditMenu, 4985, "Muokkaa");
  t(ClipCut, 143, "Leikkaa");
  t(ClipCopy, 52, "Kopioi");
  t(ClipPaste, 106, "Liitä");
  t(MuutaNimiMnu, 4961, "Nimeä tuloste uudelleen");
  t(TaulukkoMenu, 4994, "Taulukko");
  t(AddSarake, 4984, "Lisää sarake");
  t(AddRivi, 5921, "Lisää rivi");
  t(PoistaSarake, 4983, "Poista sarake");
  t(PoistaRivi, 5920, "Poista rivi");
  t(PoistaGrid, 4982, "Poista taulukko");
  t(GridProp, 59, "Ominaisuudet...");
  t(AsetusMenu, 11, "Asetukset");
  t(PrtAsetukset, 4981, "Kirjoittimen asetukset...");
  t(TulAsetukset, 5785, "Tulosteen ominaisuudet..");
  const std::pair<TMenuItem*, TMenuItem*> kaksoset[] = {
      {PopCut, ClipCut},           {PopCopy, ClipCopy},         {PopPaste, ClipPaste},
      {PopAddSarake, AddSarake},   {PopAddRivi, AddRivi},       {PopPoistaSarake, PoistaSarake},
      {PopPoistaRivi, PoistaRivi}, {PopPoistaGrid, PoistaGrid}, {GridPropPopUp, GridProp}};
  // Copied from the main menu, so this has to come after the main items have their captions.
  for (const auto& [pop, paa] : kaksoset) pop->SetCaption(paa->Caption());
  t(UpdateFontMnu, 4959, "Solun fontti koko taulukkoon");
  t(UpdateBordersMnu, 4958, "Kopioi solun reunaviivat...");
  t(UpdateBordersRowMnu, 4956, "koko riville");
  t(UpdateBordersColumnMnu, 4955, "koko sarakkeeseen");
  t(UpdateBordersGridMnu, 4957, "koko taulukkoon");
  t(GridSoluPropPopUp, 4972, "Solun koko..");
  AddGroup->SetCaption(LocText(4995, QStringLiteral("Lisää taulukko")));
  AddTaulukko->SetCaption(LocText(4976, QStringLiteral("Tavallinen")));
  TKanta* kanta = Kanta();
  // Stays for PkHenk, Opsi and the rest alike unless the last branch below replaces it;
  // EnabloiOikeudet enables this button for OppHenk only.
  AddPoloTaulukko->SetCaption(QStringLiteral("Poissaolot"));
  if (OnRekisteri(kanta, "PkHenk")) {
    AddSuorTaulukko->SetCaption(LocText(9, QStringLiteral("Opiskelijat")));
  } else if (OnRekisteri(kanta, "Opsi")) {
    AddSuorTaulukko->SetCaption(LocText(45, QStringLiteral("Kurssit")));
  } else {
    AddSuorTaulukko->SetCaption(LocText(71, QStringLiteral("Suoritukset")));
    AddPoloTaulukko->SetCaption(LocText(8316, QStringLiteral("Tuntimerkinnät")));
  }
  const QString sivut[] = {LocText(4993, QStringLiteral("1. sivu")), LocText(4992, QStringLiteral("Välisivut")),
                           LocText(4991, QStringLiteral("Viimeinen sivu"))};
  for (TTabControl* tabi : {YlaTabi, AlaTabi})
    for (int i = 0; i < 3; ++i) tabi->Tabs()->Put(i, sivut[i]);
  NoHeader->SetCaption(LocText(4990, QStringLiteral("Ei ylätunnistetta")));
  SameHeader->SetCaption(LocText(4989, QStringLiteral("Sama kuin edellisen sivun")));
  SameFooter->SetCaption(LocText(4989, QStringLiteral("Sama kuin edellisen sivun")));
  NoFooter->SetCaption(LocText(4988, QStringLiteral("Ei alatunnistetta")));
}

TKanta* TTulEditRuutu::Kanta() const { return FTulFile->Kanta(); }

void TTulEditRuutu::SetKanta(TKanta* Value) {
  // Both the definition and the search line state work on a register, so they are changed
  // together.
  FTulFile->SetKanta(Value);
  FTilakone->SetKanta(Value);
}

QByteArray TTulEditRuutu::RecentTuls() const { return FRecentTuls->Data(); }

void TTulEditRuutu::SetRecentTuls(const QByteArray& Value) { FRecentTuls->SetData(Value); }

TKanta* TTulEditRuutu::VarastoKanta() const { return EtsiTulosteVarasto(Kanta()); }

// Every doubt counts as no right: a missing session, rights object or register, and a query that
// throws, all give false.
bool TTulEditRuutu::Oikeus(int Id) const {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  if (!o || !Kanta()) return false;
  try {
    return o->KannanOikeusSallittu(Kanta(), Id);
  } catch (const Exception&) {
    return false;
  }
}

// The same right that EnabloiOikeudet asks for before it enables the saving items.
bool TTulEditRuutu::KirjoitusOikeus() const { return Oikeus(11); }

void TTulEditRuutu::DoShow() {
  PaivitaOtsikko();
  AsetaOtsikot();
  LueViimeisimmat();
  EnabloiOikeudet(nullptr);
  // Set at every show and cleared in DoClose, so a hidden window does not refresh its panel.
  OnResize = [this](TObject*) {
    if (FMaarPaneeli->Visible()) FMaarPaneeli->UpdateControl(false);
  };
  TForm::DoShow();
  if (FInit) UusiClick(nullptr);
}

void TTulEditRuutu::DoClose(TCloseAction& Action) {
  // Hiding instead of freeing keeps the window for AvaaTulostusEditori, which looks for a kept one
  // first.
  Action = caHide;
  OnResize = nullptr;
  // Otherwise the size tool, which stays on top, would be left standing without its editor.
  SuljeSolunKoko();
  TForm::DoClose(Action);
  // The base class gets Action by reference and may have changed it, so hiding is set once more
  // before the owner hears of the close.
  Action = caHide;
  if (OnEditorClose) OnEditorClose(this);
}

// An unsaved definition is left as it stands: the register window asks
// about it when it closes or opens another printout in the editor.
void TTulEditRuutu::PaluuClick(TObject*) { Close(); }

// No changed flag is kept: the checksum is counted afresh on every call and compared with the
// stored one, so an edit needs no marking but each question costs a count over the definition.
bool TTulEditRuutu::Muuttunut() { return FTulFile->CountCrc() != FTulFile->TulosteCRC(); }

// Builds the title in up to four parts, for example "Tulostuseditori [x] (Tallentamattomia
// muutoksia) Vain lukuoikeus, omistaja:y". Parts that do not apply are left out, and the comma
// comes only when both of the last two are there.
void TTulEditRuutu::PaivitaOtsikko() {
  QString c = LocText(5150, QStringLiteral("Tulostuseditori"));
  if (!FTulFile->FileName().isEmpty()) c += QStringLiteral(" [") + FTulFile->FileName() + QLatin1Char(']');
  if (Muuttunut()) c += QStringLiteral(" (") + LocText(5679, QStringLiteral("Tallentamattomia muutoksia")) + QLatin1Char(')');
  QString hanta;
  if (FTulFile->ReadOnly()) hanta = LocText(5784, QStringLiteral("Vain lukuoikeus"));
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  // The owner is named only for a numbered printout that belongs to another owner than the
  // session's own.
  if (o && FTulFile->TulosteNumero() > 0 && FTulFile->Omistaja() != o->AsetusIdTulosteet()) {
    if (!hanta.isEmpty()) hanta += QStringLiteral(", ");
    QString omistaja;
    try {
      omistaja = RawToStr(talk->GetField(QStringLiteral("kouluntiedot"), FTulFile->Omistaja(), 2));
    } catch (const Exception&) {
    }
    hanta += LocText(4970, QStringLiteral("omistaja:")) + omistaja;
  }
  SetCaption(hanta.isEmpty() ? c : c + QLatin1Char(' ') + hanta);
}

void TTulEditRuutu::EnabloiOikeudet(TObject*) {
  TKanta* kanta = Kanta();
  // Without a session or register the items keep the state they had.
  if (!SelkarTalk() || !kanta) return;
  const bool tallennus = Oikeus(11);
  const bool tulostus = Oikeus(5);
  // A read-only printout blocks only saving over it; saving under another name needs just the
  // right.
  Tallenna->SetEnabled(tallennus && !FTulFile->ReadOnly());
  TallennaAs->SetEnabled(tallennus);
  MuutaNimiMnu->SetEnabled(tallennus && !FTulFile->FileName().isEmpty());
  AvaaTiedostosta->SetEnabled(tallennus);
  MuokkaaTypeMnu->SetEnabled(tallennus);
  UpdateFontMnu->SetEnabled(tallennus);
  UpdateBordersMnu->SetEnabled(tallennus);
  DragAcceptFiles(tallennus);
  Avaa->SetEnabled(tulostus);
  KopioiTiedostoon->SetEnabled(tulostus);
  PoistaTuloste->SetEnabled(Oikeus(12));
  MuokkaaTypeMnu->SetCaption(Oikeus(13) ? LocText(4947, QStringLiteral("Muokkaa tulosteiden ominaisuuksia"))
                                        : LocText(4960, QStringLiteral("Muokkaa tulostetyyppejä")));
  MuokkaaTypeMnu->SetVisible(true);
  const bool opp = OnRekisteri(kanta, "OppHenk");
  // A definition holds one special grid of each kind, so the button goes grey while that grid
  // exists. OnGridCountChange leads back here, which frees the button when the grid is removed.
  AddSuorTaulukko->SetEnabled((opp && !FTulFile->SuoritusGrid()) ||
                              (OnRekisteri(kanta, "PkHenk") && !FTulFile->PkGrid()) ||
                              (OnRekisteri(kanta, "Opsi") && !FTulFile->OpsiKurssiGrid()));
  AddPoloTaulukko->SetEnabled(opp && !FTulFile->PoissaoloGrid());
  AddTaulukko->SetEnabled(true);
}

void TTulEditRuutu::SovitaPohja() {
  int w = 0, h = 0;
  FTulFile->AdjustPaperSize(w, h);
  // Only the size follows the paper; the page keeps its place in the scroll box.
  Pohja->SetBounds(Pohja->Left(), Pohja->Top(), w, h);
}

void TTulEditRuutu::TaulukkoMenut(bool Paalle) {
  TaulukkoMenu->SetEnabled(Paalle);
  PoistaGrid->SetEnabled(Paalle);
}

// Gives nullptr when no cell is chosen, which callers take as no chosen grid.
TTulEditGrid* TTulEditRuutu::PaneelinGrid() const {
  TTulEditCell* c = FMaarPaneeli ? FMaarPaneeli->Cell() : nullptr;
  return c ? c->Grid() : nullptr;
}

void TTulEditRuutu::GridLuotu(TTulEditGrid* Grid) {
  Grid->OnCellClick = [this](TQuorCell* c) { SoluValittu(c); };
  Grid->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    ControlMouseDown(s, b, sh, x, y);
  };
  Grid->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { ControlMouseMove(s, sh, x, y); };
  Grid->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    ControlMouseUp(s, b, sh, x, y);
  };
  Grid->SetPopupMenu(GridPopUp);
  // The grid's own change event only refreshes the title; the definition's event of the same name
  // leads to GridMuuttui, which guards the chosen cell.
  Grid->OnGridChange = [this]() { PaivitaOtsikko(); };
}

void TTulEditRuutu::GridMuuttui(TTulEditGrid* Grid) {
  TTulEditCell* c = FMaarPaneeli->Cell();
  if (!c || c->Grid() != Grid) return;
  // The cell still fits when its place lies inside the new size: with 4 columns left, column 3
  // stays and column 4 goes. The place is read from the cell itself, so this must run while the
  // cell still exists.
  if (c->Col() < Grid->ColCount() && c->Row() < Grid->RowCount()) return;
  FMaarPaneeli->SetCell(nullptr);
  TaulukkoMenut(false);
  SuljeSolunKoko();
}

void TTulEditRuutu::SoluValittu(TQuorCell* Cell) {
  auto* c = dynamic_cast<TTulEditCell*>(Cell);
  // A null cell or one of another kind leaves the present choice alone.
  if (!c) return;
  // The focus leaves the panel while it still holds the old cell, so whatever its fields do on
  // exit concerns that cell and not the new one.
  FMaarPaneeli->LooseFocus();
  FMaarPaneeli->SetCell(c);
  TaulukkoMenut(true);
  c->Grid()->BringToFront();
  if (FToolForm) {
    FToolForm->SetCell(c);
    // Must follow SetCell directly, since the tool applies the sizes it shows when it loses
    // activation.
    FToolForm->PaivitaNakyma();
  }
  PaivitaOtsikko();
}

void TTulEditRuutu::VapautaValinta(TControl* Control) {
  TTulEditGrid* g = PaneelinGrid();
  // Lets go only when the panel's cell lies in this very control; a choice in another grid stays.
  // The mover and the size tool are not touched, so a caller about to free the grid has to see to
  // them as well.
  if (!g || g != Control) return;
  FMaarPaneeli->SetCell(nullptr);
  TaulukkoMenut(false);
}

// Lets go whatever grid is chosen, unlike VapautaValinta. The size tool keeps its cell, which is
// why SamaClick checks it separately.
void TTulEditRuutu::Irrota() {
  FControlMover->SetControl(nullptr);
  FMaarPaneeli->SetCell(nullptr);
  TaulukkoMenut(false);
}

void TTulEditRuutu::SuljeSolunKoko() {
  if (!FToolForm) return;
  TSoluToolForm* f = FToolForm;
  // The member is cleared first, so code reached from the steps below finds no tool. The cell goes
  // before Hide because hiding can deactivate the form, and its handler would then write sizes
  // into the grid. Release, unlike delete, frees the form only after its running event handlers
  // are done.
  FToolForm = nullptr;
  f->SetCell(nullptr);
  f->Hide();
  f->Release();
}

bool TTulEditRuutu::DialogKey(TVirtualKey Key, TShiftState Shift) {
  TTulEditCell* c = FMaarPaneeli ? FMaarPaneeli->Cell() : nullptr;
  // Tab typed in the panel's text field walks from cell to cell, so texts can be entered one after
  // another without the mouse; Shift turns the direction.
  if (Key == VK_TAB && c && FMaarPaneeli->Teksti() && FMaarPaneeli->Teksti()->Focused()) {
    if (Shift.Contains(ssShift))
      c->Grid()->SelectPrevCell(c);
    else
      c->Grid()->SelectNextCell(c);
    const bool tulos = TForm::DialogKey(Key, Shift);
    // The base class has just handled Tab and may have moved the focus to the next control, so it
    // is put back in the text field.
    if (FMaarPaneeli->Teksti()->CanFocus()) FMaarPaneeli->Teksti()->SetFocus();
    return tulos;
  }
  return TForm::DialogKey(Key, Shift);
}

// ---------------------------------------------------------------------------
// Header and footer pages

void TTulEditRuutu::YlaTabiChange(TObject*) { TabMuutos(true); }
void TTulEditRuutu::AlaTabiChange(TObject*) { TabMuutos(false); }
void TTulEditRuutu::SameHeaderClick(TObject*) { SamaClick(true); }
void TTulEditRuutu::SameFooterClick(TObject*) { SamaClick(false); }
void TTulEditRuutu::NoHeaderClick(TObject*) { EiClick(true); }
void TTulEditRuutu::NoFooterClick(TObject*) { EiClick(false); }

// Shows the page kind chosen on one tab row and brings the other row to the same kind. All three
// grids are hidden first, then the two boxes are set from the definition, and EiClick at the end
// shows the one in effect.
void TTulEditRuutu::TabMuutos(bool Yla) {
  TTabControl* tabi = Yla ? YlaTabi : AlaTabi;
  TTabControl* toinen = Yla ? AlaTabi : YlaTabi;
  TCheckBox* sama = Yla ? SameHeader : SameFooter;
  TCheckBox* ei = Yla ? NoHeader : NoFooter;
  Irrota();
  const int idx = std::clamp(tabi->TabIndex(), 0, 2);
  // The first page has no previous page to be the same as.
  sama->SetVisible(idx > 0);
  // Page kinds can share a grid, so all are hidden before one is shown; hiding afterwards could
  // take the shown one away again.
  for (int i = 0; i < 3; ++i) {
    THeaderGrid* g = Yla ? FTulFile->GetHeader(i) : FTulFile->GetFooter(i);
    if (!g) continue;
    VapautaValinta(g);
    g->SetVisible(false);
  }
  // While the flag is set SamaClick does not call back here. The old value is put back rather than
  // false, so nested calls keep it right.
  const bool vanha = FTabMuutos;
  FTabMuutos = true;
  if (idx > 0) {
    // The handler is taken off while the box is set, since setting Checked in code would otherwise
    // count as the user's click and remove or create a grid.
    const TNotifyEvent click = sama->OnClick;
    sama->OnClick = nullptr;
    sama->SetChecked(Yla ? FTulFile->ClonedHeader(idx) : FTulFile->ClonedFooter(idx));
    sama->OnClick = click;
    SamaClick(Yla);
  }
  // The grid in effect, which for a page kind without one of its own is the previous one's. With
  // no grid at all the box below is left unchecked.
  THeaderGrid* tehokas = Yla ? FTulFile->GetHeader(idx) : FTulFile->GetFooter(idx);
  {
    const TNotifyEvent click = ei->OnClick;
    ei->OnClick = nullptr;
    ei->SetChecked(tehokas && !tehokas->InUse());
    ei->OnClick = click;
  }
  EiClick(Yla);
  FTabMuutos = vanha;
  // With the top at 1 and the bottom at 0, the bottom is moved to 1 and handled the same way; that
  // call finds both at 1, which ends the recursion.
  if (toinen->TabIndex() != idx) {
    toinen->SetTabIndex(idx);
    TabMuutos(!Yla);
  }
}

void TTulEditRuutu::SamaClick(bool Yla) {
  TTabControl* tabi = Yla ? YlaTabi : AlaTabi;
  TCheckBox* sama = Yla ? SameHeader : SameFooter;
  const int idx = std::clamp(tabi->TabIndex(), 0, 2);
  if (idx == 0) return;
  const bool tyhja = Yla ? FTulFile->ClonedHeader(idx) : FTulFile->ClonedFooter(idx);
  // The box already agrees with the definition, so there is nothing to remove or create.
  if (sama->Checked() == tyhja) return;
  std::vector<THeaderGrid*>& paikat = Yla ? FTulFile->Headers() : FTulFile->Footers();
  if (sama->Checked()) {
    // Taken from the slot itself: GetHeader or GetFooter could answer with the previous page's
    // grid, and that one must not be removed.
    THeaderGrid* oma = paikat[static_cast<size_t>(idx)];
    Irrota();
    if (FToolForm && FToolForm->Cell() && FToolForm->Cell()->Grid() == oma) SuljeSolunKoko();
    // The slot empties with it: the page kind uses the previous one's.
    FTulFile->RemoveHeader(oma);
  } else {
    THeaderGrid* edellinen = Yla ? FTulFile->GetHeader(idx - 1) : FTulFile->GetFooter(idx - 1);
    // The new grid starts with the bounds of the previous page's, or as a full-width strip of 80
    // design pixels if there is none.
    TRect r = edellinen ? edellinen->BoundsRect() : TRect(0, 0, Pohja->Width(), TeSp(80));
    // CreateHeader is given design pixels, while the bounds just read are screen pixels: at 150 %
    // scaling 120 becomes 80.
    r = TRect(UnscaleByDpi(r.Left), UnscaleByDpi(r.Top), UnscaleByDpi(r.Right), UnscaleByDpi(r.Bottom));
    THeaderGrid* g = FTulFile->CreateHeader(idx, Yla ? HeaderTaulu : FooterTaulu, r);
    g->SetInUse(true);
  }
  // Shows the result after a click by the user; when TabMuutos is the caller it goes on with that
  // itself.
  if (!FTabMuutos) TabMuutos(Yla);
}

void TTulEditRuutu::EiClick(bool Yla) {
  TTabControl* tabi = Yla ? YlaTabi : AlaTabi;
  TCheckBox* ei = Yla ? NoHeader : NoFooter;
  const int idx = std::clamp(tabi->TabIndex(), 0, 2);
  // On a page kind that shares the previous one's grid the box works on the shared grid, so it
  // takes effect for both.
  THeaderGrid* g = Yla ? FTulFile->GetHeader(idx) : FTulFile->GetFooter(idx);
  if (!g) return;
  if (ei->Checked()) {
    VapautaValinta(g);
    g->SetVisible(false);
  } else {
    g->SetVisible(true);
  }
  // The definition follows what is seen: a hidden header or footer keeps its grid but is not in
  // use.
  g->SetInUse(g->Visible());
}

// ---------------------------------------------------------------------------
// Drawing a grid, resizing, hints

void TTulEditRuutu::PohjaMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  if (Button != mbLeft) return;
  // A press on the bare page starts a band only while one of the add buttons is down.
  if (!AddTaulukko->Down() && !AddSuorTaulukko->Down() && !AddPoloTaulukko->Down()) return;
  // The page lets go of the old band before the assignment below frees it.
  Pohja->SetNauha(nullptr);
  FVenyttaja = std::make_unique<TVenyttaja>(X, Y);
  FVenyttaja->SetCanvas(Pohja->Canvas());
  // The page's canvas draws only in its paint: the band is drawn there.
  FVenyttaja->OnRedraw = [this](const TRect& r) { Pohja->InvalidateRect(r); };
  Pohja->SetNauha(FVenyttaja.get());
  FVenyttaja->Alusta(X, Y);
}

void TTulEditRuutu::PohjaMouseMove(TObject*, TShiftState, int X, int Y) {
  // Without a band, that is with no press before it under an add button, moving does nothing.
  if (!Pohja->Enabled() || !FVenyttaja) return;
  FVenyttaja->Venyta(X, Y, true);
}

void TTulEditRuutu::PohjaMouseUp(TObject*, TMouseButton, TShiftState, int X, int Y) {
  if (!FVenyttaja) return;
  FVenyttaja->Venyta(X, Y, false);
  FVenyttaja->UnPaint();
  TKanta* kanta = Kanta();
  // The button gives the group and the register the kind: AddSuorTaulukko makes SuorTaulu for
  // OppHenk, OpsKurssiTaulu for Opsi and PkTaulu for the rest.
  TGridTyyppi laji = NormTaulu;
  if (AddSuorTaulukko->Down()) {
    if (OnRekisteri(kanta, "OppHenk"))
      laji = SuorTaulu;
    else if (OnRekisteri(kanta, "Opsi"))
      laji = OpsKurssiTaulu;
    else
      laji = PkTaulu;
  } else if (AddPoloTaulukko->Down()) {
    laji = PoloTaulu;
  }
  // The band's corners from the press and the release, kept on the page.
  const int x0 = std::clamp(FVenyttaja->X1, 0, Pohja->Width());
  const int y0 = std::clamp(FVenyttaja->Y1, 0, Pohja->Height());
  const int x1 = std::clamp(X, 0, Pohja->Width());
  const int y1 = std::clamp(Y, 0, Pohja->Height());
  // Sorting the corners allows a drag in any direction: a press at (300, 50) and a release at
  // (-20, 400) give the rectangle 0, 50, 300, 400 once -20 has been clamped to 0.
  const TRect n(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
  TTulEditGrid* g = FTulFile->CreateGrid(
      laji, TRect(UnscaleByDpi(n.Left), UnscaleByDpi(n.Top), UnscaleByDpi(n.Right), UnscaleByDpi(n.Bottom)));
  g->SetVisible(true);
  // Each press of an add button draws one grid; raised buttons make the next press on the page
  // harmless.
  for (TSpeedButton* b : {AddTaulukko, AddSuorTaulukko, AddPoloTaulukko}) b->SetDown(false);
  // The same order as in the destructor: the page's pointer goes before the band itself.
  Pohja->SetNauha(nullptr);
  FVenyttaja.reset();
  PaivitaOtsikko();
}

void TTulEditRuutu::ControlMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  auto* c = dynamic_cast<TControl*>(Sender);
  if (!c) return;
  // The mover must hold the pressed control before it gets the press, or it would act on the
  // previous one.
  if (FControlMover->Control() != c) FControlMover->SetControl(c);
  FControlMover->MouseDown(Button, Shift, X, Y);
  // Asked only after the mover has handled the press, so the grid hears whether this press resizes
  // the grid as a whole.
  if (Button == mbLeft)
    if (auto* g = dynamic_cast<TTulEditGrid*>(c)) g->ResizeGrid(FControlMover->ResizeControl() && FControlMover->Siirto() != 0, X, Y);
}

void TTulEditRuutu::ControlMouseUp(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
  FControlMover->MouseUp(Button, Shift, X, Y);
}

void TTulEditRuutu::ControlRestrict(TObject*) {
  auto* c = FControlMover->Control();
  if (!c) return;
  int s = FControlMover->Siirto();
  // Footers are asked for first, so that one which also counts as a THeaderGrid does not get the
  // header's bit. A Siirto of 5 becomes 1 for a footer and 4 for a header; a 2 becomes 0 for both,
  // and the cursor is then left alone.
  if (dynamic_cast<TFooterGrid*>(c))
    s &= 1;
  else if (dynamic_cast<THeaderGrid*>(c))
    s &= 4;
  if (s != FControlMover->Siirto()) {
    FControlMover->SetSiirto(s);
    if (s != 0) c->SetCursor(crSizeNS);
  }
}

void TTulEditRuutu::ControlMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  if (!Pohja->Enabled()) return;
  auto* c = dynamic_cast<TControl*>(Sender);
  if (!c) return;
  // During a drag the mover keeps the control it began with, even when the mouse passes over
  // another grid.
  if (FControlMover->Control() != c && !FControlMover->Tracking()) FControlMover->SetControl(c);
  FControlMover->MouseMove(Shift, X, Y);
  auto* g = dynamic_cast<TTulEditGrid*>(c);
  if (!g) return;
  TTulEditCell* solu = g->GetQuorCell(X, Y);
  const QString vihje = solu ? SolunVihje(solu) : QString();
  // The hint is renewed only when its text changes. Cancelling it at every move would keep it from
  // ever staying up, and not cancelling it would leave the old cell's text on show.
  if (vihje != g->Hint()) {
    if (Application) Application->CancelHint();
    g->SetHint(vihje);
    g->SetShowHint(true);
  }
}

QString TTulEditRuutu::SolunVihje(TTulEditCell* Cell) {
  if (!Cell || Cell->Tyyppi() == TCellTyyppi::clNone) return {};
  QStringList rivit;
  // The text getters below answer for the content chosen by Index, so the loop moves Index through
  // all contents and has to put it back at the end.
  const int vanha = Cell->Index();
  const int n = static_cast<int>(Cell->Contents().size());
  for (int i = 0; i < n; ++i) {
    Cell->SetIndex(i);
    // Lines are numbered only when there are several contents: "1. Ehto: ..." against plain "Ehto:
    // ...".
    const QString etu = n > 1 ? QString::number(i + 1) + QStringLiteral(". ") : QString();
    auto lisaa = [&](const QString& Otsake, const QString& Teksti, bool Katkaise = false) {
      // A content without a condition or definition adds no line.
      if (Teksti.isEmpty()) return;
      rivit << etu + Otsake + QStringLiteral(": ") + VihjeTeksti(Teksti, Katkaise);
    };
    lisaa(LocText(4969, QStringLiteral("Ehto")), Cell->EhtoText());
    switch (Cell->Tyyppi()) {
      case TCellTyyppi::clTeksti: lisaa(LocText(4968, QStringLiteral("Tekstisolu")), Cell->GetText(), true); break;
      case TCellTyyppi::clKentta: lisaa(LocText(4967, QStringLiteral("Tietosolu")), Cell->MaaritysText()); break;
      case TCellTyyppi::clLkm: lisaa(LocText(4966, QStringLiteral("Lukumääräsolu")), Cell->LkmMaaritysText()); break;
      case TCellTyyppi::clSumma: lisaa(LocText(4965, QStringLiteral("Summasolu")), Cell->SummaMaaritysText()); break;
      case TCellTyyppi::clKeskiarvo: lisaa(LocText(4964, QStringLiteral("Keskiarvosolu")), Cell->KaMaaritysText()); break;
      case TCellTyyppi::clRistiviittaus:
        lisaa(LocText(9877, QStringLiteral("Ristiviittaussolu")), Cell->RistiviittausMaaritysText());
        break;
      default: break;
    }
  }
  // Kept in range in case the old index was not: 5 with two contents becomes 1, and with no
  // contents it becomes 0.
  Cell->SetIndex(std::clamp(vanha, 0, std::max(0, n - 1)));
  QString teksti = rivit.join(QStringLiteral("\r\n"));
  TSafeStringList* tyypit = Cell->Tyypit();
  // The types only complete a hint that has lines already; they do not make one by themselves.
  if (!teksti.isEmpty() && tyypit && tyypit->Count() > 0) {
    teksti += QStringLiteral("\r\n") + LocText(4963, QStringLiteral("Tulostuvat kurssityypit")) + QStringLiteral(": ");
    // A single entry #SAME# is a marker and not the name of a type, so it gets a text of its own.
    if (tyypit->Count() == 1 && tyypit->Strings(0) == QLatin1String("#SAME#")) {
      teksti += LocText(4962, QStringLiteral("Samat kuin edellisessä solussa"));
    } else {
      for (int i = 0; i < tyypit->Count(); ++i)
        teksti += QStringLiteral("\r\n - ") + FMaarPaneeli->GetLocaleTyyppiNimi(tyypit->Strings(i));
    }
  }
  return teksti;
}

// ---------------------------------------------------------------------------
// Table operations

void TTulEditRuutu::LisaaSarakeClick(TObject*) {
  TTulEditCell* c = FMaarPaneeli->Cell();
  if (!c) return;
  // The new column comes from halving the chosen cell's column, so the grid does not get wider.
  c->Grid()->SplitColumn(c->Col());
  PaivitaOtsikko();
}

void TTulEditRuutu::LisaaRiviClick(TObject*) {
  TTulEditCell* c = FMaarPaneeli->Cell();
  if (!c) return;
  c->Grid()->SplitRow(c->Row());
  PaivitaOtsikko();
}

void TTulEditRuutu::PoistaSarakeClick(TObject*) {
  TTulEditCell* c = FMaarPaneeli->Cell();
  if (!c) return;
  // The grid and the column number are taken out of the cell first, because RemoveColumn frees it
  // and the panel has let go of it by then.
  TTulEditGrid* g = c->Grid();
  const int sarake = c->Col();
  // The size tool would otherwise be left with a cell of the removed column.
  if (FToolForm && FToolForm->Cell() && FToolForm->Cell()->Col() == sarake) SuljeSolunKoko();
  FMaarPaneeli->SetCell(nullptr);
  TaulukkoMenut(false);
  g->RemoveColumn(sarake);
  PaivitaOtsikko();
}

void TTulEditRuutu::PoistaRiviClick(TObject*) {
  TTulEditCell* c = FMaarPaneeli->Cell();
  if (!c) return;
  TTulEditGrid* g = c->Grid();
  const int rivi = c->Row();
  // As with columns, the tool must not keep a cell of the removed row.
  if (FToolForm && FToolForm->Cell() && FToolForm->Cell()->Row() == rivi) SuljeSolunKoko();
  FMaarPaneeli->SetCell(nullptr);
  TaulukkoMenut(false);
  g->RemoveRow(rivi);
  PaivitaOtsikko();
}

void TTulEditRuutu::PoistaGridClick(TObject*) {
  TTulEditCell* c = FMaarPaneeli->Cell();
  if (!c) return;
  TTulEditGrid* g = c->Grid();
  // Headers and footers are not removed here; SamaClick and EiClick take them out of the report.
  if (dynamic_cast<THeaderGrid*>(g)) return;
  VapautaValinta(g);
  // The panel, the mover and the size tool must all have let go before RemoveGrid.
  if (FControlMover->Control() == g) FControlMover->SetControl(nullptr);
  SuljeSolunKoko();
  FTulFile->RemoveGrid(g);
  PaivitaOtsikko();
}

void TTulEditRuutu::UpdateFontMnuClick(TObject*) {
  TTulEditCell* c = FMaarPaneeli->Cell();
  if (!c) return;
  // Only the font's name is spread; each content keeps its own size and style.
  const QString nimi = c->Font()->Name();
  std::vector<TTulEditGrid*> alue;
  TTulEditGrid* oma = c->Grid();
  // For a footer or a header the change covers all three page kinds, otherwise just the cell's own
  // grid. Kinds that share a grid return the same pointer, hence the search before each is added.
  if (dynamic_cast<TFooterGrid*>(oma)) {
    for (int i = 0; i < 3; ++i)
      if (THeaderGrid* f = FTulFile->GetFooter(i); f && std::find(alue.begin(), alue.end(), f) == alue.end())
        alue.push_back(f);
  } else if (dynamic_cast<THeaderGrid*>(oma)) {
    for (int i = 0; i < 3; ++i)
      if (THeaderGrid* h = FTulFile->GetHeader(i); h && std::find(alue.begin(), alue.end(), h) == alue.end())
        alue.push_back(h);
  } else {
    alue.push_back(oma);
  }
  for (TTulEditGrid* g : alue)
    for (int r = 0; r < g->RowCount(); ++r)
      for (int s = 0; s < g->ColCount(); ++s) {
        TTulEditCell* solu = g->EditCell(r, s);
        // Merged cells are one object: each is done at its own place.
        if (!solu || solu->Row() != r || solu->Col() != s || solu->IsEmpty()) continue;
        // Every content of the cell is changed, not only the one now chosen by its index.
        for (auto& sisalto : solu->Contents()) sisalto->Font()->SetName(nimi);
        g->Invalidate();
      }
  PaivitaOtsikko();
}

void TTulEditRuutu::UpdateBordersGridMnuClick(TObject* Sender) {
  TTulEditCell* c = FMaarPaneeli->Cell();
  if (!c) return;
  TTulEditGrid* g = c->Grid();
  const int reunat = c->BorderBits();
  const TRect& valinta = g->Selection();
  const bool valittu = g->SelectionCount() > 0;
  // Starts from the whole grid, and the row and column commands narrow one direction each. In a
  // grid of 5 rows with rows 1 to 2 selected, the row command covers rows 1 to 2 in all columns;
  // without a region it covers the cell's own row.
  int r0 = 0, r1 = g->RowCount() - 1, s0 = 0, s1 = g->ColCount() - 1;
  if (Sender == UpdateBordersRowMnu) {
    r0 = valittu ? valinta.Top : c->Row();
    r1 = valittu ? valinta.Bottom : c->Row();
  } else if (Sender == UpdateBordersColumnMnu) {
    s0 = valittu ? valinta.Left : c->Col();
    s1 = valittu ? valinta.Right : c->Col();
  }
  // Only what lies on the printable page.
  const int sivuLeveys = std::min(c->Prt2ScrPix(MittaavaTulostin()->PageWidth()) - g->Left(), g->Width());
  const bool reunaGrid = dynamic_cast<THeaderGrid*>(g) != nullptr;
  // A header or footer is limited by its own height, other grids also by the page's lower edge.
  // For a page 1100 high on screen and a grid at 900 that is 400 high, the limit is min(200, 400)
  // = 200.
  const int sivuKorkeus =
      reunaGrid ? g->Height() : std::min(c->Prt2ScrPix(MittaavaTulostin()->PageHeight()) - g->Top(), g->Height());
  for (int r = r0; r <= r1 && r < g->RowCount(); ++r)
    for (int s = s0; s <= s1 && s < g->ColCount(); ++s) {
      TTulEditCell* solu = g->EditCell(r, s);
      if (!solu) continue;
      // A row ending right at the limit still fits: a grid's last row
      // ends exactly at its bottom.
      if (solu->Left() >= sivuLeveys || solu->Top() + g->GetRowHeight(r) > sivuKorkeus) break;
      // Reached by a column that starts inside the limit, even if it ends beyond it, whereas a row
      // has to fit whole. With a limit of 200 a row at 180 of height 20 passes. The break above
      // leaves only the current row.
      for (auto& sisalto : solu->Contents()) sisalto->SetBorderBits(reunat);
    }
  g->Invalidate();
  PaivitaOtsikko();
}

void TTulEditRuutu::GridPropPopUpClick(TObject* Sender) { GridPropClick(Sender); }

void TTulEditRuutu::GridPropClick(TObject*) {
  TTulEditGrid* g = PaneelinGrid();
  if (!g) return;
  auto* f = new TGridPropForm(this);
  f->SetGrid(g);
  TSelkarKentat* kentat = SelkarKentat();
  f->SetOmaKuvaEnabled(kentat && Kanta() && kentat->Kentta(Kanta(), 60007));
  f->SetPosition(poOwnerFormCenter);
  f->ShowModal();
  delete f;
  // No result is asked for: the grid is painted again however the dialog was closed, and the
  // checksum in the title tells whether something changed.
  g->Invalidate();
  PaivitaOtsikko();
}

void TTulEditRuutu::GridSoluPropPopUpClick(TObject*) {
  TTulEditCell* c = FMaarPaneeli->Cell();
  // A right click on a grid line opens the menu with no cell chosen.
  if (!c) return;
  // One tool serves the whole editor: it is made on first use and then follows the chosen cell
  // until SuljeSolunKoko.
  if (!FToolForm) {
    FToolForm = new TSoluToolForm(this);
    // The editor is modal: the tool must stand above it to take input.
    FToolForm->SetPopupMode(pmExplicit);
    FToolForm->SetPopupParent(this);
  }
  FToolForm->SetCell(c);
  FToolForm->PaivitaNakyma();
  // Centred over the editor at every call: an editor at 100 that is 1016 wide puts a tool 192 wide
  // at 100 + 412 = 512.
  FToolForm->SetLeft(Left() + (Width() - FToolForm->Width()) / 2);
  FToolForm->SetTop(Top() + (Height() - FToolForm->Height()) / 2);
  FToolForm->Show();
  c->Grid()->Invalidate();
}

void TTulEditRuutu::PrtAsetuksetClick(TObject*) {
  TPrinter* p = Printer();
  const int ennen = p ? p->PrinterIndex() : -1;
  PrinterSetupDialog->Execute();
  // The measuring printer is cleared only when another printer was chosen. The page is fitted in
  // any case, since the paper can change on the same printer.
  if (p && p->PrinterIndex() != ennen) MittaavaTulostin()->Clear();
  SovitaPohja();
  PaivitaOtsikko();
}

void TTulEditRuutu::TulostaClick(TObject*) {
  // The panel lets go of its cell before the definition is read for printing.
  FMaarPaneeli->SetCell(nullptr);
  TaulukkoMenut(false);
  TKanta* kanta = Kanta();
  if (!kanta) return;
  TKanta* varasto = VarastoKanta();
  TRekKortti kortti;
  // Uses the register where printouts are stored, or the editor's own when there is no such
  // register.
  kortti.SetKanta(varasto ? varasto : kanta);
  // The definition goes into a local card, so what is printed is the editor's present state, saved
  // or not.
  FTulFile->SaveTulosteToRekKortti(&kortti);
  kortti.Setkortti(FTulFile->TulosteNumero());
  // Declared before the table and the printing object, so it is destroyed after them, when they no
  // longer use the print settings.
  TTulostusAsetustenPalautus palautus(true);
  TTulostusTauluSelkar taulu(FRekRuutu ? FRekRuutu : this);
  taulu.SetKanta(kanta);
  TSelkarTulostusEditoriTulostaja t(kanta, &taulu);
  // The mark is handed over once and cleared, so the next printing passes it only after a new
  // change.
  t.SetPaivitaThumbs(FPropMuutettu);
  FPropMuutettu = false;
  t.SetRekRuutu(dynamic_cast<TForm*>(FRekRuutu));
  t.SetTulosteKortti(&kortti);
  t.HaeEsiHaku();
  t.SetTulostusEditorista(true);
  t.Tulosta();
}

bool AvaaTulostusEditori(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto) {
  // False means that the request is for some other window. From here on the answer is true, even
  // when nothing is opened.
  if (Pyynto.Luokka != QLatin1String("TTulEditRuutu")) return false;
  TCustomRekRuutu* ikkuna = Rekisteri.Form();
  TKanta* kanta = Rekisteri.Kanta();
  if (!ikkuna || !kanta) return true;
  TTulEditRuutu* editori = ikkuna->PidettyIkkuna<TTulEditRuutu>();
  if (!editori) {
    editori = new TTulEditRuutu(ikkuna);
    editori->SetLeft(ikkuna->Left());
    editori->SetTop(ikkuna->Top());
    editori->SetKanta(kanta);
    editori->SetRekRuutu(ikkuna);
    // The lambda keeps a plain pointer to the register window, which is also the editor's owner
    // and so outlives it.
    editori->OnEditorClose = [ikkuna](TObject* Sender) {
      if (auto* e = dynamic_cast<TTulEditRuutu*>(Sender))
        ikkuna->TulostusEditoriSuljettu(e->ValitutTulTyypit(), e->RecentTuls());
    };
    ikkuna->AddPopupForm(editori);
  } else if (Pyynto.Tag >= 0 && !editori->CheckMuutosTallennus()) {
    // Only a printout to open replaces the unsaved definition; the editor
    // command (-1) shows it as it stands.
    return true;
  }
  // Normal when the register window's monitor has room for a register
  // window from the editor's corner on.
  editori->SetWindowState(TRekRuutu::CheckRuudunKoko(editori) ? wsNormal : wsMaximized);
  // Given at every opening, as a kept editor still has the values of the last time.
  editori->SetRecentTuls(Pyynto.Data);
  // The search line carries bytes as hex text here: "01FF" gives the two bytes 01 and FF.
  editori->SetValitutTulTyypit(QByteArray::fromHex(Pyynto.HakuRivi.toLatin1()));
  // Tag 0 starts a new printout, a positive one loads the printout of that number, and a negative
  // one leaves the editor's content as it is.
  if (Pyynto.Tag == 0)
    editori->UusiClick(nullptr);
  else if (Pyynto.Tag > 0)
    editori->LoadTuloste(Pyynto.Tag);
  // Returns only when the editor is closed; by then DoClose has handed the types and the recent
  // printouts back to the register window.
  editori->ShowModal();
  return true;
}
