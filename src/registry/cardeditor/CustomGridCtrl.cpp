// The grid's lists, geometry, painting, header drawing and sorting.
#include "registry/cardeditor/CustomGridCtrl.h"

#include <algorithm>
#include <vector>

#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "controls/QuorScrollbar.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/Imaging.h"
#include "platform/Menus.h"
#include "platform/SystemMetrics.h"
#include "vakri/model/SortUtils.h"

namespace customgridctrl {

namespace {

// Sets a flag for the life of a scope.
class TLippu {
 public:
  // The destructor puts back the earlier value rather than false, so nested scopes on one flag
  // work, and the flag is also restored when an exception leaves the scope.
  explicit TLippu(bool& Lippu) : FLippu(Lippu), FVanha(Lippu) { FLippu = true; }
  ~TLippu() { FLippu = FVanha; }
  TLippu(const TLippu&) = delete;
  TLippu& operator=(const TLippu&) = delete;

 private:
  bool& FLippu;
  bool FVanha;
};

const TColor RiviTausta = static_cast<TColor>(0x00FFFFFF);

}  // namespace

TCustomGridCtrl::TCustomGridCtrl(TComponent* AOwner)
    : TCustomControl(AOwner),
      FTmpBitmap(std::make_unique<TBitmap>()),
      FSarakkeet(std::make_unique<TSafeTList>()),
      FOliot(std::make_unique<TSafeTList>()),
      FValitutOliot(std::make_unique<TSafeTList>()),
      FOtsikkoSarakkeet(std::make_unique<TSafeTList>()),
      FSortattavat(std::make_unique<TSafeTList>()),
      FEditors(std::make_unique<TSafeTList>()) {
  // At 96 pixels per inch the header height set below is final. At other densities InitLargeFont
  // sets it once more, on the first measuring or painting.
  FLargeFontInitDone = Screen->PixelsPerInch() == 96;
  SetBounds(0, 0, ScaleByDpi(200), ScaleByDpi(100));
  FHeader = new THeaderControl(this);
  FHeader->SetParent(this);
  FHeader->SetBounds(0, 0, Width(), ScaleByDpi(20));
  FHeader->OnDrawSection = [this](THeaderControl* h, THeaderSection* s, const TRect& r, bool p) {
    DrawHeaderSection(h, s, r, p);
  };
  SetTabStop(true);
  // Arrows and characters belong to the grid; Tab still moves the focus.
  SetWantKeys(DLGC_WANTARROWS | DLGC_WANTCHARS);
  SetShowHint(true);
  OnKeyDown = [this](TObject* Sender, TVirtualKey& Key, TShiftState Shift) { ListaKeyDown(Sender, Key, Shift); };
  OnKeyPress = [this](TObject* Sender, QChar& Key) { ListaKeyPress(Sender, Key); };
  // The grid fires its own OnClick after a press on a row.
  TControlStyle tyyli = ControlStyle();
  tyyli -= TControlStyle{csClickEvents};
  SetControlStyle(tyyli);
  Font()->SetSize(ScaleByDpi90(8));
  // A virtual call from a constructor runs this class's own version, so an override in a derived
  // class is not reached here.
  CreateMenus();
  // Creates both scroll bars. The drawing area is still empty at this point, so their real bounds
  // come with the first layout.
  LayoutScrollBars();
}

TCustomGridCtrl::~TCustomGridCtrl() {
  // The header (freed with the grid's components) keeps no pointer to the
  // arrow images, which go first.
  if (FHeader) FHeader->SetImages(nullptr);
  FEdit = nullptr;
  for (int i = FSarakkeet->Count() - 1; i >= 0; --i) delete static_cast<TCustomSarake*>(FSarakkeet->Items(i));
  FSarakkeet->Clear();
  for (int i = FEditors->Count() - 1; i >= 0; --i) delete static_cast<TCustomSarakeEdit*>(FEditors->Items(i));
  FEditors->Clear();
  FreeOliot();
  FOtsikkoSarakkeet->Clear();
}

void TCustomGridCtrl::Notification(TComponent* AComponent, bool Inserted) {
  TCustomControl::Notification(AComponent, Inserted);
  if (Inserted) return;
  if (AComponent == FMainMenu) {
    FMainMenu = nullptr;
    // The items go with their menu, so the pointers to them are dropped together with the pointer
    // to the menu.
    FValKaikki = FPoistaValMenu = FValKaanteinen = FCopyToClipMenu = nullptr;
  }
}

// ---- virtual operations with a plain base behaviour

void TCustomGridCtrl::SarakeClick(TCustomSarake*, TObject*, int, int) {}
void TCustomGridCtrl::SarakeRightClick(TCustomSarake*, TObject*, int, int) {}

// The grid's own event takes precedence over the column's. The scroll bars call this with a null
// column, which, without a grid event, resets a cursor that a column may have set.
void TCustomGridCtrl::SarakeMouseMove(TCustomSarake* Sarake, TObject* Olio, int X, int Y) {
  if (OnGridMouseMove)
    OnGridMouseMove(this);
  else if (Sarake && Sarake->OnMouseMove)
    Sarake->OnMouseMove(Olio, X, Y);
  else if (!Sarake)
    SetCursor(crDefault);
}

bool TCustomGridCtrl::ReservedHook() { return false; }
TColor TCustomGridCtrl::ReunaVari() { return clSilver; }
void TCustomGridCtrl::MenuPopup(TObject*) {}
void TCustomGridCtrl::FreeOliot() { FOliot->Clear(); }

// An index inside the list replaces the object there and does not insert. Any other index, such as
// the default -1, appends. Either way the rows count as unsorted until the next paint or Clear
// sorts them.
void TCustomGridCtrl::AddOlio(TObject* Olio, int Index) {
  if (Index < 0 || Index >= FOliot->Count())
    FOliot->Add(Olio);
  else
    FOliot->SetItems(Index, Olio);
  FSortDone = false;
}

void TCustomGridCtrl::TyhjaaSarakkeet() {
  // The commit comes first, while the column that the editor points to still exists.
  CommitEdit();
  FMouseDownSarake = nullptr;
  FHeaderPopupSarake = nullptr;
  FOtsikkoSarakkeet->Clear();
  for (int i = FSarakkeet->Count() - 1; i >= 0; --i) {
    auto* s = static_cast<TCustomSarake*>(FSarakkeet->Items(i));
    // Each column leaves the list before it is deleted, so the list holds no pointer to a freed
    // column.
    FSarakkeet->Delete(i);
    delete s;
  }
  // With the sort column cleared, the first column passed to AddSarake becomes the new one.
  FSortSarake = FNimiSarake = FFreezeSarake = nullptr;
}

TColor TCustomGridCtrl::OnGetSarakeBrushColor(int) { return clBtnFace; }
TColor TCustomGridCtrl::OnGetSarakeFontColor(int) { return clBlack; }
QString TCustomGridCtrl::OnGetSarakeText(int) { return {}; }

// ---- rows and columns

TCustomSarake* TCustomGridCtrl::Sarake(int Index) const {
  return static_cast<TCustomSarake*>(FSarakkeet->Items(Index));
}

void TCustomGridCtrl::AddSarake(TCustomSarake* Sarake) {
  if (!Sarake) return;
  // Searches from the end for the last column whose PaikkaNro is not larger. With columns at 1, 3,
  // 3, a new 2 goes to index 1 and a new 3 to index 3, after its equals.
  int i = FSarakkeet->Count();
  while (i > 0 && this->Sarake(i - 1)->PaikkaNro() > Sarake->PaikkaNro()) --i;
  FSarakkeet->Insert(i, Sarake);
  Sarake->SetParent(this);
  if (FSarakkeet->Count() == 1) FSortSarake = Sarake;
}

int TCustomGridCtrl::SarakeWidth() const {
  int w = 0;
  for (int i = 0; i < SarakeCount(); ++i) w += Sarake(i)->Width();
  return w;
}

// Keeps the first Lkm rows and drops the rest; zero or less drops them all. Everything that refers
// to rows (pressed object, selection, highlight) is then brought in line with the rows that
// remain.
void TCustomGridCtrl::Clear(int Lkm, bool DoPaint) {
  FMouseDownOlio = FEdMouseDownOlio = nullptr;
  FMouseDownSarake = nullptr;
  // Only the address is looked up in the column list, so the check works even when the column has
  // already been deleted.
  if (FSortSarake && FSarakkeet->IndexOf(FSortSarake) < 0) FSortSarake = nullptr;
  if (FFreezeSarake && FSarakkeet->IndexOf(FFreezeSarake) < 0) FFreezeSarake = nullptr;
  if (Lkm <= 0)
    FOliot->Clear();
  else
    while (FOliot->Count() > Lkm) FOliot->Delete(FOliot->Count() - 1);
  if (FOliot->Count() > 0 && FValitutOliot->Count() > 0) {
    for (int i = FValitutOliot->Count() - 1; i >= 0; --i)
      if (FOliot->IndexOf(FValitutOliot->Items(i)) < 0) FValitutOliot->Delete(i);
  } else {
    FValitutOliot->Clear();
  }
  // Row numbers are checked against the new count: after a cut to 5 rows a highlight on row 5 is
  // dropped, while one on row 4 stays.
  if (FKorostettuRivi >= FOliot->Count()) FKorostettuRivi = -1;
  if (FEdKorostettuRivi >= FOliot->Count()) FEdKorostettuRivi = -1;
  if (!FSortDone) Sort();
  NollaaSarakeSummaRivit();
  if (DoPaint) PaintRivit();
  // The rows under an open editor may be gone: it closes without a commit.
  if (FEdit) StopEdit(this);
}

void TCustomGridCtrl::NollaaSarakeSummaRivit() {
  for (int i = 0; i < SarakeCount(); ++i) Sarake(i)->SetSummaRiviText(QStringLiteral("###"));
}

void TCustomGridCtrl::SetShowSummat(bool Value) {
  if (FShowSummat == Value) return;
  FShowSummat = Value;
  PaintRivit();
}

void TCustomGridCtrl::SetSummaRiviMode(TSummaRiviMode Value) {
  // Choosing a mode also shows the sum row, but srmNone does not hide it; that takes
  // SetShowSummat(false).
  if (Value != srmNone) SetShowSummat(true);
  if (FSummaRiviMode == Value) return;
  FSummaRiviMode = Value;
  PaintRivit();
}

bool TCustomGridCtrl::EstaKorostus() {
  // The event runs before the flag is read, so its handler can set the flag for this very query.
  if (OnEstaKorostus) OnEstaKorostus(this);
  return FEstaKorostus;
}

void TCustomGridCtrl::SetMainMenu(TPopupMenu* Value) {
  FMainMenu = Value;
  SetPopupMenu(Value);
}

// ---- geometry

int TCustomGridCtrl::Right() const {
  // A content coordinate, the client width without a visible vertical bar plus the horizontal
  // scroll, and so comparable with a column's Left.
  return FScrollPlus + Width() - (FHissi && FHissi->Visible() ? FHissi->Width() : 0);
}

// Gives -1 for the header, for the strip below the last full row and for places without an object.
// With the area starting at 20, rows 18 high and a scroll of 5, Y 60 is the visible row 40 / 18 =
// 2 and so row 7.
int TCustomGridCtrl::RiviAt(int Y) const {
  if (FRiviKork <= 0 || Y < FPiirtoRect.Top || Y >= FPiirtoRect.Bottom) return -1;
  const int i = (Y - FPiirtoRect.Top) / FRiviKork;
  if (i >= FRiviLkm) return -1;
  const int r = i + FHissiPlus;
  return r < FOliot->Count() ? r : -1;
}

TObject* TCustomGridCtrl::OlioAt(int Y) const {
  const int r = RiviAt(Y);
  return r >= 0 ? static_cast<TObject*>(FOliot->Items(r)) : nullptr;
}

// X includes the horizontal scroll. Columns hidden behind the frozen one end at or left of 0, so a
// content X from 0 up does not hit them.
TCustomSarake* TCustomGridCtrl::SarakeAt(int X) const {
  for (int i = 0; i < SarakeCount(); ++i) {
    TCustomSarake* s = Sarake(i);
    if (X >= s->Left() && X < s->Left() + s->Width()) return s;
  }
  return nullptr;
}

void TCustomGridCtrl::Resize() {
  TCustomControl::Resize();
  // The constructor sets the grid's bounds before it creates the header, so a resize can arrive
  // while FHeader is still null.
  if (FHeader) FHeader->SetWidth(Width());
}

bool TCustomGridCtrl::VoiPiirtaa() const { return Parent() && CanFocus(); }

void TCustomGridCtrl::InitLargeFont() {
  if (FLargeFontInitDone) return;
  FHeader->SetHeight(ScaleByDpi(20));
  FLargeFontInitDone = true;
}

// Works out the drawing area, the row height and the number of full rows, on which painting, hit
// tests and scroll ranges all depend. An area 200 high with rows of 18 gives 11 rows and 2 spare
// pixels; with the sum row shown, 10 rows.
void TCustomGridCtrl::LaskeRivit() {
  InitLargeFont();
  FPiirtoRect.Left = 0;
  FPiirtoRect.Top = FHeader && FHeader->Visible() ? FHeader->Height() : 0;
  FPiirtoRect.Right = Width() - (FHissi && FHissi->Visible() ? FHissi->Width() : 0);
  FPiirtoRect.Bottom = Height() - (FScroll ? FScroll->Height() : 0);
  TCanvas* c = FTmpBitmap->Canvas();
  c->Font()->Assign(*Font());
  // Measured on the row bitmap's canvas, since that is where the cells are drawn. The minimum of 1
  // keeps the divisions by the row height valid.
  FRiviKork = std::max(1, c->TextHeight(QStringLiteral("Hmm")) + ScaleByDpi130(4));
  const int korkeus = std::max(0, FPiirtoRect.Bottom - FPiirtoRect.Top);
  FRiviLkm = korkeus / FRiviKork;
  if (FShowSummat) --FRiviLkm;
  if (FRiviLkm < 0) FRiviLkm = 0;
  FExtraKork = korkeus % FRiviKork;
}

void TCustomGridCtrl::Paint() {
  // PaintRivit, CopyRivi and PaintYksiRivi look at this flag to tell drawing from a mere request
  // to repaint.
  TLippu piirtaa(FInPaint);
  if (!VoiPiirtaa()) return;
  InitLargeFont();
  // Sorting waits until here, so adding many rows costs one sort and not one for each row.
  if (!FSortDone) Sort();
  LaskeRivit();
  PaintRivit();
}

void TCustomGridCtrl::PaintRivit() {
  if (!VoiPiirtaa()) return;
  // The scroll positions are read first, because the column layout and the editor's place below
  // are computed from them.
  FScrollPlus = FScroll ? FScroll->Value() : 0;
  FHissiPlus = FHissi ? FHissi->Value() : 0;
  // Inside the paint event Paint has already measured the rows.
  if (!FInPaint) LaskeRivit();
  LayoutSarakkeet();
  if (FTmpBitmap->Width() <= 0) return;
  if (FEdit && FEdit->Visible()) {
    FEdit->UpdatePosition(FScrollPlus);
    const int rivi = FEdit->RiviNro() - FHissiPlus;
    // The edited row scrolled away or the editor lies outside the grid.
    if (rivi < 0 || rivi >= FRiviLkm || FEdit->Right() <= 0 || FEdit->Left() >= Width()) {
      StopEdit(this);
    } else {
      // One pixel less than the row height leaves room for the line that CopyRivi draws under the
      // editor.
      FEdit->SetPosition(rivi * FRiviKork + FPiirtoRect.Top, FRiviKork - 1);
    }
  }
  if (!FInPaint) {
    // Qt draws only in the paint event: the rows are drawn by the next one.
    Invalidate();
    return;
  }
  for (int i = 0; i < FRiviLkm; ++i) {
    const int r = FHissiPlus + i;
    // Places past the last object are painted too, with a null object, so that they show the empty
    // background and no old pixels.
    PaintRivi(r < FOliot->Count() ? static_cast<TObject*>(FOliot->Items(r)) : nullptr);
    CopyRivi(i);
  }
  PaintSummaRivi();
  PaintKorostus();
}

// Gives each column its content position, sizes the row bitmap, and rebuilds the header so that it
// has one section per visible column. Runs on every repaint and must come before any row is drawn,
// since painting and hit tests use these positions.
void TCustomGridCtrl::LayoutSarakkeet() {
  if (Parent() && !FSortKuvat) {
    // The sort arrows: image 0 up (descending), image 1 down (ascending).
    std::unique_ptr<TBitmap> ylos = LoadBitmapResource(QStringLiteral("SORT_UP"));
    std::unique_ptr<TBitmap> alas = LoadBitmapResource(QStringLiteral("SORT_DOWN"));
    FSortKuvat = std::make_unique<TImageList>(ylos->Width(), ylos->Height());
    FSortKuvat->AddMasked(ylos.get(), clWhite);
    FSortKuvat->AddMasked(alas.get(), clWhite);
    FHeader->SetImages(FSortKuvat.get());
  }
  FSarLev = 0;
  // The frozen column sits at the scroll offset and so stays at the client's left edge. Example:
  // first column frozen, width 50, scroll 30, then FFreezePos is 80. A second column 60 wide
  // starts at 50, below 80, and is hidden at -110. The third starts at 110 and is placed at 80,
  // which is client x 50, right beside the frozen column.
  FFreezePos = FFreezeSarake ? FScrollPlus + FFreezeSarake->Width() : 0;
  int seuraava = FFreezePos;
  for (int i = 0; i < SarakeCount(); ++i) {
    TCustomSarake* s = Sarake(i);
    if (s == FFreezeSarake) {
      s->SetLeft(FScrollPlus);
    } else if (FSarLev < FFreezePos) {
      // Hidden under the frozen column: wholly left of the content, so
      // that a wide one cannot paint over the frozen column.
      s->SetLeft(-FSarLev - s->Width());
    } else {
      s->SetLeft(seuraava);
      seuraava += s->Width();
    }
    FSarLev += s->Width();
  }
  int leveys;
  // While a header section is being dragged the scroll bars are left alone, and the bitmap covers
  // just the visible part at the current scroll.
  if (FHeaderResizing)
    leveys = Width() + FScrollPlus - (FHissi ? FHissi->Width() : 0);
  else
    leveys = std::max(Width(), FSarLev);
  const int korkeus = std::max(1, FRiviKork);
  if (FTmpBitmap->Width() != leveys || FTmpBitmap->Height() != korkeus) FTmpBitmap->SetSize(leveys, korkeus);

  THeaderSections* osat = FHeader->Sections();
  FOtsikkoSarakkeet->Clear();
  // Sections are reused by position, so an old link would tie a column that is now off screen to
  // another column's section.
  for (int i = 0; i < SarakeCount(); ++i) Sarake(i)->SetOtsikko(nullptr);
  int kaytetty = 0;
  for (int i = 0; i < SarakeCount(); ++i) {
    TCustomSarake* s = Sarake(i);
    if (!(FScrollPlus < s->Left() + s->Width() && s->Left() - FScrollPlus < Width())) continue;
    THeaderSection* osa = kaytetty < osat->Count() ? osat->Items(kaytetty) : osat->Add();
    ++kaytetty;
    osa->SetText(s->Caption());
    osa->SetStyle(hsOwnerDraw);
    osa->SetAlignment(taLeftJustify);
    osa->SetMinWidth(1);
    // A section is as wide as the visible part of its column. Scroll 30, client width 80 and a
    // column from 0 to 100 give 30 hidden in front, 100 - 80 - 30 = -10 and so 0 behind, and a
    // section of 70.
    s->SetPiilossa(FScrollPlus - s->Left());
    s->SetPiilossaTakana(s->Left() + s->Width() - Width() - FScrollPlus);
    osa->SetWidth(std::max(1, s->Width() - s->Piilossa() - s->PiilossaTakana()));
    osa->SetImageIndex(s == FSortSarake ? (FSortReverse ? 0 : 1) : -1);
    s->SetOtsikko(osa);
    FOtsikkoSarakkeet->Add(s);
  }
  while (osat->Count() > kaytetty) osat->Delete(osat->Count() - 1);
  LayoutScrollBars();
  if (!FHeaderEventsConnected) {
    FHeaderEventsConnected = true;
    FHeader->OnSectionResize = [this](THeaderControl*, THeaderSection* s) { HeaderSectionResize(s); };
    FHeader->OnSectionClick = [this](THeaderControl*, THeaderSection* s) { HeaderSectionClick(s); };
    FHeader->OnMouseDown = [this](TObject*, TMouseButton B, TShiftState S, int X, int Y) {
      HeaderMouseDown(B, S, X, Y);
    };
    FHeader->OnMouseMove = [this](TObject*, TShiftState S, int X, int Y) { HeaderMouseMove(S, X, Y); };
    FHeader->OnMouseUp = [this](TObject*, TMouseButton B, TShiftState S, int X, int Y) { HeaderMouseUp(B, S, X, Y); };
  }
}

// Creates the bars when they are missing, then sets their ranges and places. A bar whose content
// fits gets the range 1, 1, 1, and thus nothing to scroll.
void TCustomGridCtrl::LayoutScrollBars() {
  if (FHeaderResizing) return;
  if (!FScroll) {
    FScroll = new TQuorScrollBar(this);
    FScroll->SetKind(sbHorizontal);
    FScroll->SetParent(this);
    FScroll->SetHeight(GetSystemMetrics(SM_CYHSCROLL));
    FScroll->OnChange = [this](TObject*) { PaintRivit(); };
    FScroll->OnMouseMove = [this](TObject* Sender, TShiftState, int X, int Y) {
      SarakeMouseMove(nullptr, Sender, X, Y);
    };
  }
  if (!FHissi) {
    FHissi = new TQuorScrollBar(this);
    FHissi->SetKind(sbVertical);
    FHissi->SetParent(this);
    FHissi->SetWidth(GetSystemMetrics(SM_CXVSCROLL));
    FHissi->OnChange = [this](TObject*) { PaintRivit(); };
    FHissi->OnMouseMove = [this](TObject* Sender, TShiftState, int X, int Y) {
      SarakeMouseMove(nullptr, Sender, X, Y);
    };
  }
  const int nakyva = Width() - FHissi->Width();
  // Setting the ranges must not start a repaint of its own.
  const auto ennen = FScroll->OnChange;
  const auto ennenH = FHissi->OnChange;
  FScroll->OnChange = nullptr;
  FHissi->OnChange = nullptr;
  if (nakyva < FSarLev)
    FScroll->SetSimple(FSarLev, nakyva, 100);
  else
    FScroll->SetSimple(1, 1, 1);
  if (FRiviLkm < FOliot->Count())
    FHissi->SetSimple(FOliot->Count(), FRiviLkm, 1);
  else
    FHissi->SetSimple(1, 1, 1);
  FScroll->SetBounds(0, FPiirtoRect.Bottom + 1, FPiirtoRect.Right, FScroll->Height());
  FHissi->SetBounds(FPiirtoRect.Right + 1, FPiirtoRect.Top, FHissi->Width(),
                    std::max(0, FPiirtoRect.Bottom - FPiirtoRect.Top));
  FScroll->OnChange = ennen;
  FHissi->OnChange = ennenH;
  // Read again because a new range may have moved the positions.
  FScrollPlus = FScroll->Value();
  FHissiPlus = FHissi->Value();
}

// Draws one row into the shared bitmap, in content coordinates; nothing shows until CopyRivi
// transfers it. A null object leaves just the darker empty background.
void TCustomGridCtrl::PaintRivi(TObject* Olio) {
  if (!CanFocus()) return;
  TCanvas* c = FTmpBitmap->Canvas();
  c->Font()->SetName(Font()->Name());
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(Olio ? RiviTausta : ScaleColor(RiviTausta, 95));
  c->FillRect(TRect(0, 0, FTmpBitmap->Width(), FTmpBitmap->Height()));
  if (!Olio) return;
  const int oikea = FScrollPlus + Width();
  for (int i = 0; i < SarakeCount(); ++i) {
    TCustomSarake* s = Sarake(i);
    // Columns hidden left of the view are skipped one by one, as visible ones may follow. The
    // first column past the right edge ends the loop, because positions grow from there on.
    if (FScrollPlus >= s->Left() + s->Width()) continue;
    if (s->Left() >= oikea) break;
    s->BeforePaintOlio(Olio);
    s->PaintOlio(Olio);
    s->AfterPaintOlio(Olio);
  }
}

void TCustomGridCtrl::PaintRiviBorders(bool LastRow) {
  const int oikea = FScrollPlus + Width();
  TCustomSarake* viimeinen = SarakeCount() > 0 ? Sarake(SarakeCount() - 1) : nullptr;
  for (int i = 0; i < SarakeCount(); ++i) {
    TCustomSarake* s = Sarake(i);
    if (FScrollPlus >= s->Left() + s->Width()) continue;
    if (s->Left() >= oikea) break;
    s->SetLastRow(LastRow);
    s->SetLastCol(s == viimeinen);
    s->PaintBorders();
  }
}

// Transfers the bitmap to visible row I. The borders are painted just before the copy, over the
// finished cells. The index FRiviLkm stands for the strip below the rows, and the height comes
// from the bitmap, so that strip may be taller than a row.
void TCustomGridCtrl::CopyRivi(int I) {
  if (I < 0 || !FInPaint) return;
  const int top = FRiviKork * I + FPiirtoRect.Top;
  const int h = FTmpBitmap->Height();
  const int bottom = top + h;
  PaintRiviBorders(I >= FRiviLkm);
  TCanvas* c = Canvas();
  TCanvas* b = FTmpBitmap->Canvas();
  auto kopioi = [&](int Vasen, int Oikea) {
    if (Oikea <= Vasen) return;
    // Client x plus the scroll offset is the bitmap's x: at scroll 30, client 0 to 200 shows
    // bitmap 30 to 230.
    c->CopyRect(TRect(Vasen, top, Oikea, bottom), b, TRect(FScrollPlus + Vasen, 0, FScrollPlus + Oikea, h));
  };
  if (FEdit && FEdit->Visible() && I < FRiviLkm && FEdit->RiviNro() == FHissiPlus + I) {
    // The row is copied in two pieces around the editor so as not to draw over it. An editor from
    // 50 to 120 in an area 200 wide leaves 0 to 50 and 120 to 200.
    const int el = std::max(0, FEdit->Left());
    const int er = std::min(FPiirtoRect.Right, FEdit->Right());
    kopioi(0, el);
    kopioi(er, FPiirtoRect.Right);
    c->Pen()->SetColor(clSilver);
    DrawLine(c, FEdit->Left(), bottom - 1, FEdit->Right(), bottom - 1);
    FEdit->SetPosition(top, FRiviKork - 1);
    // The keys come back to the editor from the grid or its scroll bars,
    // never from a control outside the grid or from another window.
    TCustomForm* f = GetParentForm(this);
    bool sisalla = false;
    for (TWinControl* w = f ? f->ActiveControl() : nullptr; w && !sisalla; w = w->Parent()) sisalla = w == this;
    if (sisalla && f->Active()) FEdit->BeginEdit();
  } else {
    kopioi(0, FPiirtoRect.Right);
  }
}

void TCustomGridCtrl::PaintSummaRivi() {
  // The strip takes the spare pixels as well, so it reaches the bottom of the area: with an area
  // of 200 and rows of 18, ten rows end at 180 and the strip is 2 + 18 = 20 high. Without the sum
  // row it just fills the spare pixels.
  const int h = FExtraKork + (FShowSummat ? FRiviKork : 0);
  const int w = FTmpBitmap->Width();
  const int rk = std::max(1, FRiviKork);
  FTmpBitmap->SetSize(w, std::max(0, h));
  try {
    if (h > 0) {
      TCanvas* c = FTmpBitmap->Canvas();
      c->Brush()->SetStyle(bsSolid);
      c->Brush()->SetColor(ScaleColor(RiviTausta, 93));
      c->FillRect(TRect(0, 0, w, h));
      c->Pen()->SetColor(clWhite);
      DrawLine(c, 0, 0, w, 0);
      if (FShowSummat && SarakeCount() > 0) {
        Sarake(0)->PaintSummaMode(FSummaRiviMode);
        const int oikea = FScrollPlus + Width();
        for (int i = 0; i < SarakeCount(); ++i) {
          TCustomSarake* s = Sarake(i);
          if (FScrollPlus >= s->Left() + s->Width()) continue;
          if (s->Left() >= oikea) break;
          s->PaintSumma();
        }
      }
    }
  } catch (...) {
    // The copy must come before the bitmap gets its row height back, because CopyRivi takes the
    // strip's height from it. PaintKorostus draws ordinary rows into the same bitmap afterwards,
    // so the height is restored on the error path too.
    if (h > 0) CopyRivi(FRiviLkm);
    FTmpBitmap->SetSize(w, rk);
    throw;
  }
  if (h > 0) CopyRivi(FRiviLkm);
  FTmpBitmap->SetSize(w, rk);
}

void TCustomGridCtrl::PaintYksiRivi(int Rivi) {
  const int i = Rivi - FHissiPlus;
  if (i < 0 || i >= FRiviLkm || Rivi >= FOliot->Count()) return;
  if (!FInPaint) {
    // Outside the paint event the row's area is only marked for repainting, so callers may use
    // this at any time.
    InvalidateRect(TRect(0, FPiirtoRect.Top + i * FRiviKork, Width(), FPiirtoRect.Top + (i + 1) * FRiviKork));
    return;
  }
  PaintRivi(static_cast<TObject*>(FOliot->Items(Rivi)));
  CopyRivi(i);
}

void TCustomGridCtrl::PaintKorostus() {
  if (EstaKorostus() || SarakeCount() == 0) return;
  // The previously highlighted row is redrawn once, to lose its highlight, and then forgotten.
  // When highlighting is blocked the method returns earlier and the old row number stays.
  if (FEdKorostettuRivi >= 0) PaintYksiRivi(FEdKorostettuRivi);
  FEdKorostettuRivi = -1;
  if (FKorostettuRivi >= 0) PaintYksiRivi(FKorostettuRivi);
}

void TCustomGridCtrl::DrawHeaderSection(THeaderControl* HeaderControl, THeaderSection* Section, const TRect& Rect,
                                        bool) {
  TCanvas* c = HeaderControl->Canvas();
  const int marg = 3;
  // The text gets what the margins and pictures leave over. A section of 100 has 94; with a sort
  // arrow 81, with an info picture alone 81 and with both 71.
  int kaytettava = Section->Width() - 2 * marg;
  TImageList* kuvat = HeaderControl->Images();
  const bool kuva = Section->ImageIndex() >= 0 && kuvat && Section->ImageIndex() < kuvat->Count();
  if (kuva) kaytettava -= 13;
  const int idx = Section->Index();
  QString teksti = OnGetSarakeText(idx);
  if (!teksti.isEmpty())
    Section->SetText(teksti);
  else
    teksti = Section->Text();
  if (idx < 0 || idx >= FOtsikkoSarakkeet->Count()) return;
  auto* s = static_cast<TCustomSarake*>(FOtsikkoSarakkeet->Items(idx));
  // Sections are matched to columns by index, so this confirms that the column is still linked to
  // this very section before its properties are used.
  if (s->Otsikko() != Section) return;
  if (s->InfoBmp()) kaytettava -= 10 + (kuva ? 0 : 3);
  TFontStyles tyyli = c->Font()->Style();
  if (s->Pakollinen())
    tyyli += TFontStyles{fsUnderline};
  else
    tyyli -= TFontStyles{fsUnderline};
  c->Font()->SetStyle(tyyli);
  // Pads by Uniikki() asterisks, before the text is shortened, so that they count towards the
  // width.
  if (s->Uniikki() > 0) teksti = PadStr(teksti, static_cast<int>(teksti.size()) + s->Uniikki(), QLatin1Char('*'), false);
  const QString lyhyt = EllipsisText(c, teksti, kaytettava, true, 1);
  int siirto = 0;
  // Shortened text already fills the space, so only full text is shifted. With 81 available and
  // text 41 wide, centring moves it by 20 and right alignment by 40.
  if (Section->Alignment() != taLeftJustify && lyhyt == teksti) {
    const int tw = c->TextWidth(teksti);
    siirto = Section->Alignment() == taCenter ? (kaytettava - tw) / 2 : kaytettava - tw;
    siirto = std::max(0, siirto);
  }
  c->Font()->SetColor(OnGetSarakeFontColor(idx));
  c->Brush()->SetStyle(bsSolid);
  c->FillRect(Rect);
  const int vasen = Rect.Left + marg + siirto;
  const int oikea = Rect.Left + kaytettava + marg;
  if (oikea > vasen) {
    c->Brush()->SetStyle(bsClear);
    c->TextRect(TRect(vasen, Rect.Top, oikea, Rect.Bottom), vasen, Rect.Top + marg, lyhyt);
    c->Brush()->SetStyle(bsSolid);
  }
  if (s->InfoBmp() && Section->Width() > 10)
    c->Draw(std::max(Rect.Left, Rect.Right - (kuva ? 29 : 18)), Rect.Top + 3, s->InfoBmp());
  if (kuva && Section->Width() > 10) kuvat->Draw(c, std::max(Rect.Left, Rect.Right - 18), Rect.Top + 2, Section->ImageIndex());
  c->Pen()->SetColor(clSilver);
  c->Pen()->SetWidth(1);
  if (Rect.Left == 0) DrawLine(c, 0, Rect.Top, 0, Rect.Bottom);
  DrawLine(c, Rect.Left, Rect.Top, Rect.Right, Rect.Top);
  DrawLine(c, Rect.Left, Rect.Bottom - 1, Rect.Right, Rect.Bottom - 1);
  DrawLine(c, Rect.Right - 1, Rect.Top, Rect.Right - 1, Rect.Bottom);
  // A second line marks the edge of the frozen column.
  if (idx == 0 && FFreezeSarake && s == FFreezeSarake) DrawLine(c, Rect.Right - 2, Rect.Top, Rect.Right - 2, Rect.Bottom);
  c->Font()->SetStyle({});
}

// ---- sorting

void TCustomGridCtrl::Sort() { SortLista(FOliot.get()); }

void TCustomGridCtrl::SortValitut() { SortLista(FValitutOliot.get()); }

void TCustomGridCtrl::SortLista(TSafeTList* Lista) {
  // The fallback is stored, so the name column stays the sort column and gets the arrow at the
  // next layout.
  if (!FSortSarake) FSortSarake = FNimiSarake;
  if (!FSortSarake) return;
  if (!Lista || Lista->Count() <= 1) return;
  const int n = Lista->Count();
  // The sort list holds pointers into this vector, so it must not grow after the loop, and vapauta
  // empties the list before the vector goes away.
  std::vector<TGridSortNode> solmut(static_cast<size_t>(n));
  FSortattavat->Clear();
  FSortattavat->SetCapacity(n);
  for (int i = 0; i < n; ++i) {
    TGridSortNode& s = solmut[static_cast<size_t>(i)];
    s.Olio = static_cast<TObject*>(Lista->Items(i));
    // The column caches are filled in this order, so a node carries its cache index along when the
    // sort moves it.
    s.CacheIndex = i;
    FSortattavat->Add(&s);
  }
  TCustomSarake* toinen = FNimiSarake && FNimiSarake != FSortSarake ? FNimiSarake : nullptr;
  auto vapauta = [&] {
    // Frees the caches of all columns, which covers both columns used here, and runs on success
    // and on failure alike.
    for (int i = 0; i < SarakeCount(); ++i) Sarake(i)->FreeSortCache();
    FSortattavat->Clear();
  };
  try {
    FSortSarake->InitSortCache(FSortattavat.get());
    if (toinen) toinen->InitSortCache(FSortattavat.get());
    TSafeTList* lista = FSortattavat.get();
    TVakriSortUtils::Sort(lista, [&](int A, int B) {
      // True means that A belongs after B. Equal values are decided by the name column and then by
      // the place before the sort, so no two rows compare as equal and the result is repeatable.
      int r = FSortSarake->CompareNodes(A, B);
      if (r == 0 && toinen) r = toinen->CompareNodes(A, B);
      if (r != 0) return r > 0;
      return static_cast<TGridSortNode*>(lista->Items(A))->CacheIndex >
             static_cast<TGridSortNode*>(lista->Items(B))->CacheIndex;
    });
    if (FSortReverse) TVakriSortUtils::SortReverse(lista);
    // The caller's list is written only after sorting has finished, so an exception during the
    // sort leaves its order as it was.
    for (int i = 0; i < n; ++i) Lista->SetItems(i, static_cast<TGridSortNode*>(lista->Items(i))->Olio);
    FSortDone = true;
  } catch (...) {
    vapauta();
    throw;
  }
  vapauta();
}

}  // namespace customgridctrl
