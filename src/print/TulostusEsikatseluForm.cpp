/*
 * Shows a paged printout in a window, one sheet at a time, and sends it to the printer from there.
 * SivutaEsikatseluun fills the page list of the form's driver, and showing the form then sizes the
 * paper, builds the menus and goes to the first page. Navigation, zoom and update requests set
 * FRePaint, which makes PaperPaint draw the current sheet anew into FTmpBitMap; other paints just
 * copy that bitmap to the control. Printing builds a separate driver over the same pages. A device
 * set through SetEsikatseluTulostin takes the place of the usual printer in all preview windows.
 */
#include "print/TulostusEsikatseluForm.h"

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/Ilmoita.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/ActnList.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/Printers.h"
#include "platform/ScrollBox.h"
#include "platform/StringList.h"
#include "platform/SystemMetrics.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusSkaalaa.h"
#include "print/TulostusSivutus.h"
#include "print/TulostusTauluCanvas.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

// True until the notice about automatic updating has had its turn. It is shared by all preview
// windows, so the notice comes up at most once while the program runs.
bool AutoUpdateNoticePending = true;

namespace {

// The replacement print device, null when none is set. It is returned by reference so that
// SetEsikatseluTulostin can write through it.
TVirtualPrinter*& EsikatseluLaite() {
  static TVirtualPrinter* l = nullptr;
  return l;
}

// With a null Parent the item belongs to Owner but hangs in no menu; ShowPdfPrintMenu uses this to
// insert it at a place of its own choice. A null Click makes a heading for a submenu.
TMenuItem* UusiKohta(TComponent* Owner, TMenuItem* Parent, const QString& Caption, TNotifyEvent Click) {
  auto* m = new TMenuItem(Owner);
  m->SetCaption(Caption);
  m->OnClick = std::move(Click);
  if (Parent) Parent->Add(m);
  return m;
}

}  // namespace

// Returns the device set before, so that a caller can put it back afterwards. Just the pointer is
// stored: the device has to live for as long as it is set, as PrinterExists and MenuPrintClick
// read it each time.
TVirtualPrinter* SetEsikatseluTulostin(TVirtualPrinter* Laite) {
  TVirtualPrinter* vanha = EsikatseluLaite();
  EsikatseluLaite() = Laite;
  return vanha;
}

// Builds the controls, menus and shortcuts but neither pages nor the page and zoom lists; those
// are made in FormShow, when the pages are known. The menu items are kept in members because the
// handlers recognise their sender by comparing pointers.
TEsikatseluForm::TEsikatseluForm(TComponent* Owner) : TForm(Owner) {
  SetName(QStringLiteral("EsikatseluForm"));
  SetCaption(QStringLiteral("Esikatselu"));
  SetBorderIcons(TBorderIcons{biSystemMenu, biMaximize});
  Font()->SetName(QStringLiteral("Tahoma"));
  ScrollBox = new TScrollBox(this);
  ScrollBox->SetName(QStringLiteral("ScrollBox"));
  ScrollBox->SetParent(this);
  ScrollBox->SetAlign(alClient);
  ScrollBox->SetBorderStyle(bsNone);
  ScrollBox->OnMouseWheel = [this](TObject* s, TShiftState sh, int d, TPoint p, bool& h) {
    ScrollBoxMouseWheel(s, sh, d, p, h);
  };
  ApplyDefaultFont(this);
  FTulostusCanvas = new TTulostusCanvas(this);
  FTulostusCanvas->SetParent(ScrollBox);
  FTmpBitMap = std::make_unique<TBitmap>();

  MainMenu = new TMainMenu(this);
  TMenuItem* juuri = MainMenu->Items();
  const auto nav = [this](TObject* s) { Navigoi(s); };
  MenuClose = UusiKohta(this, juuri, LocText(4, QStringLiteral("Sulje")), [this](TObject* s) { MenuCloseClick(s); });
  MenuFirst = UusiKohta(this, juuri, LocText(3979, QStringLiteral("Ensimmäinen")), nav);
  MenuPrev = UusiKohta(this, juuri, LocText(90, QStringLiteral("Edellinen")), nav);
  MenuNext = UusiKohta(this, juuri, LocText(133, QStringLiteral("Seuraava")), nav);
  MenuLast = UusiKohta(this, juuri, LocText(4797, QStringLiteral("Viimeinen")), nav);
  MenuPage = UusiKohta(this, juuri, LocText(62, QStringLiteral("Sivu")), nullptr);
  const auto tulosta = [this](TObject* s) { MenuPrintClick(s); };
  MenuPrint = UusiKohta(this, juuri, LocText(20, QStringLiteral("Tulosta")), tulosta);
  MenuPrintAll = UusiKohta(this, juuri, LocText(3978, QStringLiteral("Tulosta kaikki")), tulosta);
  MenuAsetukset = UusiKohta(this, juuri, LocText(11, QStringLiteral("Asetukset")), nullptr);
  // Hidden until InitAutoUpdateMenu finds that updating is enabled for this printout.
  MenuAsetukset->SetVisible(false);
  MenuUpdate = UusiKohta(this, MenuAsetukset, LocText(12805, QStringLiteral("Päivitä tuloste")),
                         [this](TObject* s) { MenuUpdateClick(s); });
  MenuUpdate->SetTag(1);
  MenuUpdate->SetShortCut(ShortCut(VK_F5, {}));
  MenuAutoUpdate = UusiKohta(this, MenuAsetukset, LocText(12804, QStringLiteral("Päivitä tuloste automaattisesti")),
                             [this](TObject* s) { MenuAutoUpdateClick(s); });
  MenuAutoUpdate->SetTag(2);
  MenuAutoUpdate->SetShortCut(ShortCut(VK_F6, {}));
  // The item has to flip its own check: MenuAutoUpdateClick reads the check as the new state and
  // does not set it.
  MenuAutoUpdate->SetAutoCheck(true);
  MenuZoom = UusiKohta(this, juuri, LocText(3977, QStringLiteral("Zoom")), nullptr);
  MenuFirst->SetShortCut(ShortCut(VK_UP, {}));
  MenuPrev->SetShortCut(ShortCut(VK_LEFT, {}));
  MenuNext->SetShortCut(ShortCut(VK_RIGHT, {}));
  MenuLast->SetShortCut(ShortCut(VK_DOWN, {}));
  SetMenu(MainMenu);

  ActionList1 = new TActionList(this);
  // Takes the member by reference, since the action is created here. All six actions share
  // MenuZoomClick, which tells them apart by these members, so the main keys and their number pad
  // twins act alike.
  const auto toiminto = [this](TAction*& A, const char* Nimi, TVirtualKey Key) {
    A = new TAction(this);
    A->SetName(QString::fromLatin1(Nimi));
    A->SetShortCut(ShortCut(Key, TShiftState{ssCtrl}));
    A->SetActionList(ActionList1);
    A->OnExecute = [this](TObject* s) { MenuZoomClick(s); };
  };
  toiminto(ZoomUp, "ZoomUp", 187);
  toiminto(ZoomDown, "ZoomDown", 189);
  toiminto(Zoom100, "Zoom100", 48);
  toiminto(ZoomNumUp, "ZoomNumUp", 107);
  toiminto(ZoomNumDown, "ZoomNumDown", 109);
  toiminto(ZoomNum100, "ZoomNum100", 96);

  FRePaint = true;
  FZoom = 100;
  FTulostusCanvas->Tulostaja()->SetZoom(100);
  FTulostusCanvas->OnPaint = [this](TObject* s) { PaperPaint(s); };
}

TEsikatseluForm::~TEsikatseluForm() {
  // The handler is called here with a null sender, so it must check the sender before using it.
  if (OnActivate) OnActivate(nullptr);
}

TTulostaja* TEsikatseluForm::Tulostaja() const { return FTulostusCanvas->Tulostaja(); }

void TEsikatseluForm::DoShow() {
  FormShow();
  TForm::DoShow();
}

// The OnClose handler runs before the base class and is given the form but not Action, so it
// cannot change how the form closes.
void TEsikatseluForm::DoClose(TCloseAction& Action) {
  if (OnClose) OnClose(this);
  TForm::DoClose(Action);
}

bool TEsikatseluForm::DialogKey(TVirtualKey Key, TShiftState Shift) {
  // Escape closes the window as its close box does, also when it is shown
  // without waiting (a report that follows its data) and not only as a
  // modal dialog; inside the archive viewer the viewer has the key.
  if (Key == VK_ESCAPE && Shift.Empty() && FormStyle() != fsMDIChild) {
    Close();
    return true;
  }
  return TForm::DialogKey(Key, Shift);
}

// Keeps FZoom, the driver and the ticks of the menu in step, but resizes and redraws nothing; the
// caller has to do that next. A zoom without an entry of its own, such as 110, leaves every entry
// unticked.
void TEsikatseluForm::SetZoom(int Value) {
  FZoom = Value;
  Tulostaja()->SetZoom(Value);
  for (int i = 0; i < MenuZoom->Count(); ++i) MenuZoom->Items(i)->SetChecked(MenuZoom->Items(i)->Tag() == Value);
}

// A replacement device decides alone when there is one; the shared printer is not consulted then.
// With neither, the answer is false and UpdateCaption disables printing.
bool TEsikatseluForm::PrinterExists() const {
  if (EsikatseluLaite()) return EsikatseluLaite()->PrinterExists;
  return GlobalPrinter && GlobalPrinter->PrinterExists;
}

// The order matters: Navigoi ticks an entry of the page menu, so the menu must exist by then, and
// it writes the caption, which reads the automatic-update check that InitAutoUpdateMenu resets.
void TEsikatseluForm::FormShow() {
  AdjustPaper();
  FTulostusCanvas->Tulostaja()->SetCanvas(FTmpBitMap->Canvas());
  CreateZoomMenu();
  CreatePageMenu();
  InitAutoUpdateMenu();
  Navigoi(MenuFirst);
  AdjustPaper();
  if (FormStyle() == fsMDIChild) {
    SetBounds(0, 0, Width(), Height());
  } else {
    // The work area of the monitor the window is on, not the primary one.
    const TRect alue = Screen->MonitorFromWindow(this).WorkareaRect;
    SetBounds(alue.Left, alue.Top, Width(), Height());
  }
  FitToWorkArea();
}

// Brings a filled preview up to date without showing it again. The orientation comes first because
// the paper size follows from it.
void TEsikatseluForm::Init() {
  if (GlobalPrinter) Tulostaja()->SetOrientation(GlobalPrinter->Orientation());
  AdjustPaper();
  CreatePageMenu();
  Navigoi(MenuFirst);
}

// Redraws after the contents have changed and stays on the current page where it still exists.
// PaperPaint must come before UpdateCaption: it pulls the page number into range, and the caption
// shows that number.
void TEsikatseluForm::UpdateTuloste() {
  SizePaper();
  PaperPaint(nullptr);
  UpdateCaption();
}

// Covers the Ctrl zoom keys alone; the shortcuts of the menu items, such as the arrows and F5,
// keep working.
void TEsikatseluForm::EnableShortCuts(bool OnOff) {
  for (TAction* a : {ZoomUp, ZoomDown, Zoom100, ZoomNumUp, ZoomNumDown, ZoomNum100}) a->SetEnabled(OnOff);
}

void TEsikatseluForm::ShowPrinterMenu() {
  // Repeated calls add nothing, so callers need not keep track.
  if (FMenuTulostin) return;
  FMenuTulostin = UusiKohta(this, MainMenu->Items(), LocText(4981, QStringLiteral("Kirjoittimen asetukset...")),
                            [this](TObject* s) { MenuTulostinClick(s); });
  MenuChanged();
}

void TEsikatseluForm::ShowPdfPrintMenu(TNotifyEvent PrintEvent) {
  // A second call changes nothing, and the handler it brings is not taken into use.
  if (FMenuTulostaPdf) return;
  FMenuTulostaPdf = UusiKohta(this, nullptr, LocText(10911, QStringLiteral("Tulosta pdf")), std::move(PrintEvent));
  // Placed right after the item that prints everything instead of at the end of the menu, where
  // UusiKohta would have put it.
  MainMenu->Items()->Insert(MainMenu->Items()->IndexOf(MenuPrintAll) + 1, FMenuTulostaPdf);
  MenuChanged();
}

// Both entries share one handler, which can tell them apart by the tag: 1 for the selected
// printout, 2 for all selected ones.
void TEsikatseluForm::ShowPoistoTulArkMenu(TNotifyEvent PoistoEvent) {
  FMenuPoista = UusiKohta(this, MainMenu->Items(), LocText(3963, QStringLiteral("Poista tulostearkistosta")), nullptr);
  FMenuPoistaValittu = UusiKohta(this, FMenuPoista, LocText(3962, QStringLiteral("Valittu tuloste")), PoistoEvent);
  FMenuPoistaValittu->SetTag(1);
  FMenuPoistaKaikki = UusiKohta(this, FMenuPoista, LocText(3959, QStringLiteral("Kaikki valitut tulosteet")), PoistoEvent);
  FMenuPoistaKaikki->SetTag(2);
  MenuChanged();
}

// Makes the client area just as large as the paper. The scroll bars go to zero first, so that
// placing the canvas at 0,0 puts its corner at the corner of the view. The result may be larger
// than the screen; FitToWorkArea cuts it down.
void TEsikatseluForm::AdjustPaper() {
  ScrollBox->HorzScrollBar()->SetPosition(0);
  ScrollBox->VertScrollBar()->SetPosition(0);
  FTulostusCanvas->SetBounds(0, 0, FTulostusCanvas->Width(), FTulostusCanvas->Height());
  SizePaper();
  SetClientSize(FTulostusCanvas->Width(), FTulostusCanvas->Height() + ScrollBox->Top());
}

// The paper in screen pixels. The preview driver measures on its own
// device at the screen's resolution, so its pixels convert by that device.
void TEsikatseluForm::SizePaper() {
  TTulostaja* t = Tulostaja();
  TVirtualPrinter* vp = t->VPrinter();
  // At least one pixel each way, so that the control and the bitmap never get an empty size.
  const int w = std::max(1, vp->ConvertPrtPix2ScrPix(t->PageWidthWithZoom()));
  const int h = std::max(1, vp->ConvertPrtPix2ScrPix(t->PageHeightWithZoom()));
  FTulostusCanvas->SetBounds(FTulostusCanvas->Left(), FTulostusCanvas->Top(), w, h);
  FTmpBitMap->SetSize(w, h);
  // The resized bitmap no longer holds a valid picture of the sheet, so the next PaperPaint has to
  // draw it.
  FRePaint = true;
}

// Works in two steps. If FRePaint is set, the sheet is drawn into the bitmap; then the bitmap is
// copied when the call comes from the control's own painting, and otherwise the control is
// invalidated so that its painting follows. Scrolling and uncovering the window thus cost one copy
// and no new page drawing.
void TEsikatseluForm::PaperPaint(TObject* Sender) {
  if (FRePaint) {
    TCanvas* c = FTmpBitMap->Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clWhite);
    c->FillRect(TRect(0, 0, FTmpBitMap->Width(), FTmpBitMap->Height()));
    TScreenTulostaja* t = FTulostusCanvas->Tulostaja();
    t->SetCanvas(c);
    const int lkm = t->PageCount();
    // Pulls the page into range, as the number of pages may have changed: page 7 of a printout
    // that now has 5 becomes 5. Without pages the number ends up 0, nothing is printed and the
    // sheet stays white.
    if (FCurrentPage <= 0 && lkm > 0)
      FCurrentPage = 1;
    else if (FCurrentPage > lkm)
      FCurrentPage = lkm;
    if (FCurrentPage > 0) t->PrintPage(FCurrentPage);
    FRePaint = false;
  }
  if (Sender == FTulostusCanvas && FTulostusCanvas->Canvas())
    FTulostusCanvas->Canvas()->Draw(0, 0, FTmpBitMap.get());
  else
    FTulostusCanvas->Invalidate();
}

// One handler for the four navigation items and the page list. The former are known by pointer,
// the latter by tag: a positive tag is the page number, -1 asks for it, and anything else is
// ignored.
void TEsikatseluForm::Navigoi(TObject* Sender) {
  const int lkm = Tulostaja()->PageCount();
  int sivu = FCurrentPage;
  if (Sender == MenuFirst) {
    sivu = 1;
  } else if (Sender == MenuLast) {
    sivu = lkm;
  } else if (Sender == MenuPrev) {
    sivu = FCurrentPage - 1;
  } else if (Sender == MenuNext) {
    sivu = FCurrentPage + 1;
  } else {
    auto* m = dynamic_cast<TMenuItem*>(Sender);
    const intptr_t tag = m ? m->Tag() : 0;
    if (tag == -1)
      sivu = KysySivu();
    else if (tag <= 0)
      return;
    else
      sivu = static_cast<int>(tag);
  }
  // The lower limit has to be applied before the upper one: with no pages, 1 is then brought down
  // to 0, which PaperPaint takes as nothing to draw. The other order would leave page 1 of 0.
  if (sivu <= 0) sivu = 1;
  if (sivu > lkm) sivu = lkm;
  FCurrentPage = sivu;
  for (int i = 0; i < MenuPage->Count(); ++i) MenuPage->Items(i)->SetChecked(MenuPage->Items(i)->Tag() == sivu);
  FRePaint = true;
  PaperPaint(nullptr);
  UpdateCaption();
}

// Cancelling gives the current page, so the view stays where it is. Text that is not a whole
// number gives -1, which Navigoi turns into page 1; a number past the end becomes the last page
// there.
int TEsikatseluForm::KysySivu() {
  QString vastaus;
  if (!AskText(Format(LocText(3980, QStringLiteral("Valitse näytettävä sivu (1-%d)")), {Tulostaja()->PageCount()}),
               vastaus, this))
    return FCurrentPage;
  bool ok = false;
  const int n = vastaus.trimmed().toInt(&ok);
  return ok ? n : -1;
}

void TEsikatseluForm::CreatePageMenu() {
  MenuPage->Clear();
  const int lkm = Tulostaja()->PageCount();
  const auto nav = [this](TObject* s) { Navigoi(s); };
  // At most 30 pages get an entry each, and a longer printout gets one more at the top that asks
  // for the number. With 45 pages the menu has 31 entries, and pages 31 to 45 are reached by
  // asking or with the other navigation items.
  if (lkm > 30) UusiKohta(this, MenuPage, LocText(3975, QStringLiteral("Valitse sivu")), nav)->SetTag(-1);
  for (int i = 1; i <= std::min(30, lkm); ++i) UusiKohta(this, MenuPage, QString::number(i), nav)->SetTag(i);
  // A single page leaves nothing to choose, so the menu is disabled.
  MenuPage->SetEnabled(MenuPage->Count() > 1);
  MenuChanged();
}

void TEsikatseluForm::CreateZoomMenu() {
  // The steps do not depend on the printout, so the list is built once; showing the form again
  // must not add them twice.
  if (MenuZoom->Count() > 0) return;
  const int askeleet[] = {100, 150, 200, 90, 80, 70, 60, 50, 40};
  for (int a : askeleet) {
    TMenuItem* m = UusiKohta(this, MenuZoom, Format(LocText(3976, QStringLiteral("Zoom %d%%")), {a}),
                             [this](TObject* s) { MenuZoomClick(s); });
    m->SetTag(a);
    m->SetChecked(a == FZoom);
  }
  MenuChanged();
}

// The keys move the zoom by 10 and the menu entries set it from their tag, all held between 40 and
// 200: from 195 one step up gives 200, not 205.
void TEsikatseluForm::MenuZoomClick(TObject* Sender) {
  int z = FZoom;
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (Sender == ZoomUp || Sender == ZoomNumUp)
    z += 10;
  else if (Sender == ZoomDown || Sender == ZoomNumDown)
    z -= 10;
  else if (Sender == Zoom100 || Sender == ZoomNum100)
    z = 100;
  else if (m)
    z = static_cast<int>(m->Tag());
  z = std::clamp(z, 40, 200);
  // An unchanged zoom needs no work, except when a form is the sender: then everything below is
  // carried out even for the same value.
  if (z == FZoom && !dynamic_cast<TCustomForm*>(Sender)) return;
  SetZoom(z);
  // With OnZoomAll set, a choice from the menu is left to that handler once this form's own zoom
  // is stored, and the handler has to see to resizing and redrawing. The zoom keys do not come
  // here, as their sender is an action.
  if (m && OnZoomAll) {
    OnZoomAll(m);
    return;
  }
  AdjustPaper();
  FitToWorkArea();
  PaperPaint(nullptr);
}

// Finds the room for the client part by trial: the frame is stretched over the whole work area,
// the size left for the client is read back, and then the wanted size is set, cut to that. An MDI
// child is left alone.
void TEsikatseluForm::FitToWorkArea() {
  if (FormStyle() == fsMDIChild) return;
  const TRect alue = Screen->MonitorFromWindow(this).WorkareaRect;
  // Width and Height are the client part's: the window manager's title bar
  // and border and the menu bar come on top, and the whole window is what
  // has to fit, or its title bar would lie off the screen.
  const int leveys = Width(), korkeus = Height();
  SetFrameBounds(Left(), Top(), alue.Width(), alue.Height());
  const int mahtuuLeveys = Width(), mahtuuKorkeus = Height();
  int w = leveys, h = korkeus;
  if (h > mahtuuKorkeus) {
    h = mahtuuKorkeus;
    // Paper taller than the window brings a vertical scroll bar, which would cover part of the
    // sheet's width. With room for 1000, a sheet of 800 by 1200 becomes 1000 high and 800 plus the
    // bar wide, if that fits.
    w += GetSystemMetrics(SM_CYHSCROLL);
  }
  if (w > mahtuuLeveys) w = mahtuuLeveys;
  SetBounds(Left(), Top(), w, h);
}

// Also sets which items can be used, so it must run after each change of page or page count. On
// page 1 of 5 the first and previous items are disabled; on 0 of 0 all four are, and printing too.
void TEsikatseluForm::UpdateCaption() {
  const int lkm = Tulostaja()->PageCount();
  MenuFirst->SetEnabled(FCurrentPage > 1);
  MenuLast->SetEnabled(FCurrentPage < lkm);
  MenuPrev->SetEnabled(MenuFirst->Enabled());
  MenuNext->SetEnabled(MenuLast->Enabled());
  MenuPrint->SetEnabled(PrinterExists() && lkm >= 1);
  MenuPrintAll->SetEnabled(MenuPrint->Enabled());
  QString c = Format(LocText(3981, QStringLiteral("Esikatselu sivu %d/%d")), {FCurrentPage, lkm});
  if (!FTulosteNimi.isEmpty()) c += QStringLiteral(" [") + FTulosteNimi + QStringLiteral("]");
  if (MenuAutoUpdate->Checked())
    c = QStringLiteral("%1 (%2)").arg(c, LocText(12810, QStringLiteral("Automaattisesti päivittyvä")));
  SetCaption(c);
}

void TEsikatseluForm::MenuPrintClick(TObject* Sender) {
  if (OnBeforeTulostaPrintterille) OnBeforeTulostaPrintterille(this);
  // Calls the closing event from a destructor, so that it pairs with the opening one on every way
  // out: after printing, on the early return for OnPrintAll and on an exception.
  struct TJalkeen {
    TEsikatseluForm* F;
    ~TJalkeen() {
      if (F->OnAfterTulostaPrintterille) F->OnAfterTulostaPrintterille(F);
    }
  } jalkeen{this};
  TTulostaja* esi = Tulostaja();
  // The range starts as the whole printout; the print-page item narrows it to what the current
  // preview page covers. A sender that is neither print item prints everything without the message
  // at the end.
  int alku = 1, loppu = esi->ThumbSivuLkm();
  if (Sender == MenuPrint) {
    alku = esi->PreviewPagePosition(FCurrentPage);
    loppu = alku + esi->PreviewSubPagesCount(alku);
  } else if (Sender == MenuPrintAll && OnPrintAll) {
    OnPrintAll(this);
    return;
  }
  // The preview's own driver draws on the bitmap, so the job gets a driver of its own with the
  // settings copied over. Its list is given the same page entries as the preview's, not newly laid
  // out ones.
  TTulostaja tyo;
  tyo.SetNoClear(true);
  tyo.SetTitle(FTulosteNimi);
  tyo.SetCopies(esi->Copies());
  // Set before the orientation, so that the orientation goes to the device that will print.
  if (EsikatseluLaite()) tyo.SetVPrinter(EsikatseluLaite());
  tyo.SetOrientation(esi->VPrinter()->Orientation());
  tyo.SetSelkarMode(esi->SelkarMode());
  tyo.SetThumbScale(esi->ThumbScale());
  tyo.SetThumbXCount(esi->ThumbXCount());
  tyo.SetThumbYCount(esi->ThumbYCount());
  for (int i = 0; i < esi->Pages()->Count(); ++i) tyo.Pages()->Add(esi->Pages()->Items(i));
  tyo.OnPrintConfirm = esi->OnPrintConfirm;
  tyo.PrintToPrinter(alku, loppu);
  if (Sender == MenuPrint || Sender == MenuPrintAll)
    ShowIlmo(this, LocText(10068, QStringLiteral("Lähetetty tulostimelle")), QString(), 3, IDI_INFORMATION);
}

void TEsikatseluForm::MenuTulostinClick(TObject*) {
  Printer()->Refresh();
  const int ennen = Printer()->PrinterIndex();
  TPrintRequest r;
  // The index may be out of range, for instance when no printer is installed; the request then
  // starts without a name.
  if (ennen >= 0 && ennen < Printer()->Printers()->Count()) r.PrinterName = Printer()->Printers()->Strings(ennen);
  if (Interaction().Print(r, true) && !r.PrinterName.isEmpty()) {
    const int uusi = Printer()->Printers()->IndexOf(r.PrinterName);
    // The printer is switched when the chosen name is in the list and is not the current one; a
    // cancelled dialog or an unknown name leaves it as it was.
    if (uusi >= 0 && uusi != ennen) {
      Printer()->SetPrinterIndex(uusi);
      if (GlobalPrinter) GlobalPrinter->Clear();
    }
  }
  AdjustPaper();
}

void TEsikatseluForm::MenuCloseClick(TObject*) { Close(); }

// Each showing starts with automatic updating off, whatever was chosen the last time. The settings
// menu is visible just when updating is enabled.
void TEsikatseluForm::InitAutoUpdateMenu() {
  MenuAutoUpdate->SetEnabled(FUpdateEnabled);
  MenuAutoUpdate->SetChecked(false);
  MenuAsetukset->SetVisible(MenuAutoUpdate->Enabled());
  MenuChanged();
  ShowAutoUpdateNotice();
}

void TEsikatseluForm::MenuAutoUpdateClick(TObject* Sender) {
  // Updating by hand is pointless while the printout follows its data, so the two exclude each
  // other.
  MenuUpdate->SetEnabled(!MenuAutoUpdate->Checked());
  if (OnAutoUpdate) OnAutoUpdate(Sender);
  UpdateCaption();
}

void TEsikatseluForm::MenuUpdateClick(TObject* Sender) {
  if (!MenuAutoUpdate->Checked() && OnUpdate) OnUpdate(Sender);
}

void TEsikatseluForm::ShowAutoUpdateNotice() {
  TVuDerovuTalk* talk = SelkarTalk();
  // Leaving here for lack of a session, of rights or of updating keeps the notice pending, so a
  // later preview can still show it.
  if (!talk || !talk->Oikeudet() || !FUpdateEnabled || !AutoUpdateNoticePending) return;
  AutoUpdateNoticePending = false;
  TClientOikeudet* o = talk->Oikeudet();
  // Setting 602 with the value "0" means that the user has asked not to see the notice again; it
  // is written below when the box is ticked.
  if (o->Asetus(602, true) == "0") return;
  const QString viesti =
      LocText(12807, QStringLiteral("Vakrin tulosteet eivät enää päivity automaattisesti.")) + QStringLiteral("\r\n\r\n") +
      Format(LocText(12808, QStringLiteral("Saat asetettua tulosteen päivittymään automaattisesti Esikatselu-ikkunassa "
                                          "pikanäppäimellä F6 tai valitsemalla Asetukset / %s.")),
             {LocText(12804, QStringLiteral("Päivitä tuloste automaattisesti"))}) +
      QStringLiteral("\r\n\r\n") +
      Format(LocText(12809, QStringLiteral("Saat päivitettyä tulosteen käsin pikanäppäimellä F5 tai valitsemalla "
                                          "Asetukset / %s.")),
             {LocText(12805, QStringLiteral("Päivitä tuloste"))});
  TStringList laatikot;
  laatikot.Add(LocText(9959, QStringLiteral("Älä näytä tätä ilmoitusta enää jatkossa")));
  const int vastaus = OptionRequest(viesti, LocText(12806, QStringLiteral("Tulosteen automaattinen päivitys")),
                                    &laatikot, 0, 4, false, IDI_INFORMATION, Screen->ActiveForm());
  if (vastaus == 1 && o->Asetukset()) {
    o->Asetukset()->SetAsetus(602, QByteArrayLiteral("0"), true);
    o->TallennaAsetukset();
  }
}

// Scrolls by the wheel delta: at position 300 a delta of 120 leads to 180. When the position does
// not move, as at either end, the turn is offered to the form's OnMouseWheel. The event counts as
// handled in both cases, whatever that handler answers.
void TEsikatseluForm::ScrollBoxMouseWheel(TObject*, TShiftState Shift, int WheelDelta, TPoint MousePos,
                                          bool& Handled) {
  TControlScrollBar* p = ScrollBox->VertScrollBar();
  const int ennen = p->Position();
  p->SetPosition(ennen - WheelDelta);
  if (p->Position() == ennen && OnMouseWheel) {
    bool h = false;
    OnMouseWheel(this, Shift, WheelDelta, MousePos, h);
  }
  Handled = true;
}

// Lays the printout out into the preview's page list. A canvas printout does its own paging and is
// lent the preview's driver and device for that; any other table is scaled and paged here. Must be
// done before the form is shown, as FormShow sizes the paper and builds the page menu from the
// result.
void SivutaEsikatseluun(TTulostusTaulu& Taulu, TEsikatseluForm& Esikatselu) {
  TTulostaja* d = Esikatselu.Tulostaja();
  if (auto* c = dynamic_cast<TTulostusTauluCanvas*>(&Taulu)) {
    // Laid out on the device the preview draws on, as below.
    TTulostaja* ennen = c->Tulostaja();
    TVirtualPrinter* ennenLaite = c->VPrinter();
    c->SetTulostaja(d);
    c->SetVPrinter(d->GetVPrinter());
    try {
      c->LaskeSivut();
    } catch (...) {
      // The printout must not be left tied to the preview's driver, which goes away with the form,
      // so its own driver and device are put back on failure as well.
      c->SetTulostaja(ennen);
      c->SetVPrinter(ennenLaite);
      throw;
    }
    c->SetTulostaja(ennen);
    c->SetVPrinter(ennenLaite);
  } else {
    TVirtualPrinter* vp = d->GetVPrinter();
    d->Clear();
    // Scaled and sized as a canvas printout is before paging: rows left to
    // their text get their heights here.
    TTulostusSkaalaaja mitat;
    mitat.SetTulostusTaulu(&Taulu);
    // Measured on the device that draws the pages: the page driver wraps
    // each text again with its own widths, and a text that just fitted
    // on another device would wrap inside its one-line row and be cut.
    mitat.SetVPrinter(vp);
    mitat.SkaalaaTaulu(false);
    TTulostusSivuttaja s;
    // The paging works in millimetres, so the page size of the device is converted from its
    // pixels.
    s.PageHeight = vp->ConvertPrtPix2mm(vp->PageHeight());
    s.PageWidth = vp->ConvertPrtPix2mm(vp->PageWidth());
    s.TulostusTyoIdx = Taulu.TulostusTyoIdx();
    s.TunnistusIdx = Taulu.TunnistusIdx();
    s.KetjuIdx = Taulu.KetjuIdx();
    s.SivutaHoriz = Taulu.SivutaHoriz();
    // The pager writes straight into the preview's list, which is why that list was cleared above.
    s.SetPageList(d->Pages());
    for (int i = 0; i < Taulu.Grids()->Count(); ++i) {
      TTulostusGrid* g = Taulu.GridItem(i);
      // The header test comes first, so a grid that is marked as both is taken as a header.
      if (g->IsHeader())
        s.Headers()->Add(g);
      else if (g->IsFooter())
        s.Footers()->Add(g);
      else
        s.Grids()->Add(g);
    }
    s.Sivuta();
    d->SetSelkarMode(Taulu.SelkarMode());
    d->SetTitle(Taulu.TulosteNimi());
    d->SetCopies(Taulu.KopioLkm());
    // Has to follow the paging, which fills the pages it works on.
    d->PrepareKetjut();
  }
  Esikatselu.SetTulosteNimi(Taulu.TulosteNimi());
  Esikatselu.SetTulosteRyhma(Taulu.TulosteRyhma());
  Esikatselu.SetCurrentPage(1);
}

// Shows the printout and returns when the window is closed; the form lives on the stack and has no
// owner.
void NaytaEsikatselu(TTulostusTaulu& Taulu, TCustomForm* Parent) {
  TEsikatseluForm f(nullptr);
  // A parent that is itself modal, stays on top or has an explicit popup parent could cover the
  // preview, so the preview is tied to it and stays above.
  if (Parent && (Parent->PopupMode() == pmExplicit || Parent->Modal() || Parent->FormStyle() == fsStayOnTop)) {
    f.SetPopupParent(Parent);
    f.SetPopupMode(pmExplicit);
  }
  // What is shown here is printed from here (the message lists): with the
  // printer's set-up at hand.
  f.ShowPrinterMenu();
  SivutaEsikatseluun(Taulu, f);
  f.ShowModal();
}
