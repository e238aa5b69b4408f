/*
 * Edits, paints and prints the grids of a report layout. A grid holds cells, and a cell holds one
 * or more alternative contents, of which FIndex selects the one that the cell's getters, painting
 * and printing work on. Painting goes to the grid's TmpBitMap, where a cell's background step must
 * run before its text step because it works out the area the text may cover. For output,
 * GridToServer packs the layout into records, and TulostaGrid reads back records of row, column
 * and value and feeds them cell by cell to the shared text printer. The grid kinds at the end
 * differ mainly in colour and in how they are placed on the page.
 */
#include "registry/reporteditor/TulEditGrid.h"

#include <algorithm>
#include <utility>

#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "controls/mover.h"
#include "platform/Exceptions.h"
#include "print/CellPrint.h"
#include "print/TulostusCanvas.h"
#include "record/kortti.h"
#include "registry/reporteditor/TTulPrint.h"
#include "registry/reporteditor/tulfile.h"

namespace {

// Inside a cell a line break is kept as these six visible characters, not as control characters.
// TCellContent::SetText converts to this form, and PaintText and TulostaCell convert back to kCrLf
// before drawing or printing.
const QString kRivinvaihto = QStringLiteral("#13#10");
const QString kCrLf = QStringLiteral("\r\n");

// The result is used as a divisor, so a resolution that is not positive is replaced by 96.
int Naytto() {
  const int p = ScreenPixels();
  return p > 0 ? p : 96;
}

// When the printer gives no usable resolution the screen's is taken, which makes the
// printer/screen conversions below return their input unchanged.
int PaperiResoluutio() {
  const int r = MittaavaTulostin()->PaperResolution();
  return r > 0 ? r : Naytto();
}

// The factor 2540 makes the result hundredths of a millimetre: at 96 pixels per inch, 96 pixels
// give 2540 and 48 give 1270. Both Pix2mm methods return this unit despite their name.
int Pikseleista(int Pix) { return TVirtualPrinter::MulDivRound(Pix, 2540, Naytto()); }

}  // namespace

// ---------------------------------------------------------------------------
// TCellContent

TCellContent::TCellContent(TTulEditCell* Parent) : FFont(std::make_unique<TFont>()), FParent(Parent) {
  // A new content starts with a copy of the grid's font, so later changes to either do not affect
  // the other.
  if (FParent && FParent->Parent()) FFont->Assign(*FParent->Parent()->Font());
}

TCellContent::~TCellContent() = default;

// Copies field by field into a new content of the same cell, with a font object of its own. A
// field added to the class must be added here too, or clones silently lose it.
std::unique_ptr<TCellContent> TCellContent::Clone() const {
  auto k = std::make_unique<TCellContent>(FParent);
  k->FText = FText;
  k->FEhtoMaaritys = FEhtoMaaritys;
  k->FEhtoText = FEhtoText;
  k->FMaaritys = FMaaritys;
  k->FCellTyyppi = FCellTyyppi;
  k->FFont->Assign(*FFont);
  k->FMaaritysText = FMaaritysText;
  k->FBorderBits = FBorderBits;
  k->FHorizAlign = FHorizAlign;
  k->FVertAlign = FVertAlign;
  k->FMidAlku = FMidAlku;
  k->FMidPituus = FMidPituus;
  k->FTarvMoniRivi = FTarvMoniRivi;
  k->FSuorKasittely = FSuorKasittely;
  k->FPisteviiva = FPisteviiva;
  k->FLkmMaaritys = FLkmMaaritys;
  k->FSummaMaaritys = FSummaMaaritys;
  k->FSummaMaaritysText = FSummaMaaritysText;
  k->FLkmMaaritysText = FLkmMaaritysText;
  k->FKirjoitusAsu = FKirjoitusAsu;
  k->FKaMaaritys = FKaMaaritys;
  k->FKaMaaritysText = FKaMaaritysText;
  k->FRistiviittausMaaritys = FRistiviittausMaaritys;
  k->FRistiviittausMaaritysText = FRistiviittausMaaritysText;
  k->FNoColspan = FNoColspan;
  k->FBackgroundColor = FBackgroundColor;
  k->FCustomBackgroundColor = FCustomBackgroundColor;
  return k;
}

// Folds the five kinds of definition into the one string that goes to the server. IsEmpty and the
// cell's emptiness tests build on the same string.
QString TCellContent::MaaritysServerille() const {
  return SelkarMaaritysServerille(FMaaritys, FLkmMaaritys, FSummaMaaritys, FKaMaaritys, FRistiviittausMaaritys);
}

// Borders and the dotted line take part in the test, so a content without any text can still count
// as filled. The condition, font and background colour are not passed on and have no say.
bool TCellContent::IsEmpty() const { return SelkarSoluTyhja(MaaritysServerille(), FText, FBorderBits, FPisteviiva); }

// Only the full CR LF pair is turned into the stored token; a lone CR or LF stays in the text as
// it is.
void TCellContent::SetText(const QString& Value) {
  FText = Value;
  FText.replace(kCrLf, kRivinvaihto);
}

// Setting white after another colour also switches the custom flag off, so the cell goes back to
// the colour of its kind in PaintBackground.
void TCellContent::SetBackgroundColor(TColor Value) {
  if (Value == FBackgroundColor) return;
  FBackgroundColor = Value;
  FCustomBackgroundColor = Value != clWhite;
}

// ---------------------------------------------------------------------------
// TTulEditCell

TTulEditCell::TTulEditCell(TQuorStringGrid* FPar) : TQuorCell(FPar) {
  // A cell has at least one content from the start, and Clear keeps it so. Content with index 0
  // and IsEmptyKehystys, which reads the front element, depend on this.
  FContents.push_back(std::make_unique<TCellContent>(this));
}

TTulEditCell::~TTulEditCell() = default;

// The cast is unchecked: a cell of this class must belong to a TTulEditGrid, and callers test
// Parent() first.
TTulEditGrid* TTulEditCell::Grid() const { return static_cast<TTulEditGrid*>(Parent()); }

// Returns the content chosen by FIndex; the cell keeps ownership. A bad index throws instead of
// falling back to the first content, so code that moves the index must set it within range.
TCellContent* TTulEditCell::Content() const {
  if (FIndex < 0 || FIndex >= static_cast<int>(FContents.size()))
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(FIndex));
  return FContents[static_cast<size_t>(FIndex)].get();
}

// Destroys the contents, so pointers obtained earlier from Content() or AddNewContent() dangle
// afterwards. The index is reset along with the list, since an old index of 2 would make Content()
// throw on the single new element.
void TTulEditCell::Clear() {
  FContents.clear();
  if (FTyypit) FTyypit->Clear();
  FIndex = 0;
  FContents.push_back(std::make_unique<TCellContent>(this));
  if (FAllowDraw && Parent()) Parent()->Invalidate();
}

// Appends a content but leaves the index alone, so the cell goes on showing the old one until the
// caller selects the new. The returned pointer belongs to the cell.
TCellContent* TTulEditCell::AddNewContent() {
  FContents.push_back(std::make_unique<TCellContent>(this));
  return FContents.back().get();
}

// The clone is built in full before it is appended. As with AddNewContent, the selection does not
// move.
TCellContent* TTulEditCell::CloneCurrentContent() {
  FContents.push_back(Content()->Clone());
  return FContents.back().get();
}

// Looks for the nearest filled cell in reverse reading order, starting with this one. In a grid of
// three columns, cell (1,0) tries itself, then (0,2), (0,1) and (0,0). If none is filled, the
// grid's font is returned; the pointer is to a live font, not a copy.
TFont* TTulEditCell::DefaultFont() const {
  const TTulEditCell* c = this;
  while (c) {
    if (!c->IsEmpty()) return c->Font();
    if (c->Col() > 0)
      c = c->Naapuri(c->Row(), c->Col() - 1);
    else if (c->Row() > 0 && Parent())
      c = c->Naapuri(c->Row() - 1, Parent()->ColCount() - 1);
    else
      c = nullptr;
  }
  return Parent() ? Parent()->Font() : Font();
}

QString TTulEditCell::TyypitAsText() const { return SelkarTyypitAsText(FTyypit.get()); }

QString TTulEditCell::GetText() const { return Content()->Text(); }

// The text has to be in place before AutoSize, which measures it. Through AutoSize an edit here
// can widen the column and even shrink fonts across the grid.
void TTulEditCell::SetText(const QString& Value) {
  Content()->SetText(Value);
  Rescale();
  AutoSize();
}

// Setting the kind leaves text and definitions of the other kinds untouched; they just stop being
// the ones NakyvaTeksti picks.
void TTulEditCell::SetTyyppi(TCellTyyppi Value) {
  if (Value == Content()->Tyyppi()) return;
  Content()->SetTyyppi(Value);
  Rescale();
}

void TTulEditCell::SetMaaritysText(const QString& Value) {
  Content()->SetMaaritysText(Value);
  Rescale();
}

void TTulEditCell::SetLkmMaaritysText(const QString& Value) {
  Content()->SetLkmMaaritysText(Value);
  Rescale();
}

void TTulEditCell::SetSummaMaaritysText(const QString& Value) {
  Content()->SetSummaMaaritysText(Value);
  Rescale();
}

void TTulEditCell::SetKaMaaritysText(const QString& Value) {
  Content()->SetKaMaaritysText(Value);
  Rescale();
}

void TTulEditCell::SetRistiviittausMaaritysText(const QString& Value) {
  Content()->SetRistiviittausMaaritysText(Value);
  Rescale();
}

// True only when every content is empty, so a cell whose selected content is blank may still be
// filled by another. IsEmptyKehystys looks at the first content and IsEmptyMaaritys at the
// selected one.
bool TTulEditCell::IsEmpty() const {
  return std::all_of(FContents.begin(), FContents.end(), [](const auto& k) { return k->IsEmpty(); });
}

bool TTulEditCell::IsEmptyKehystys() const { return FContents.front()->BorderBits() == 0; }

bool TTulEditCell::IsEmptyMaaritys() const { return Content()->MaaritysServerille().isEmpty(); }

QString TTulEditCell::MaaritysServerille() const { return Content()->MaaritysServerille(); }

// Serializes the selected content only, so GridToServer moves the index to send the others. After
// the common part come the packed types, one byte with the low eight bits of SuorKasittely, and
// '1' or '0' for the history flag. The order is part of the record format.
QByteArray TTulEditCell::ServerString() const {
  const TCellContent* k = Content();
  QByteArray out = SelkarServerString(Row(), Col(), k->EhtoMaaritys(), k->Text(), k->MaaritysServerille());
  out += PackText16(TyypitAsText());
  out += static_cast<char>(k->SuorKasittely() & 0xFF);
  out += FTulostaHistoria ? '1' : '0';
  return out;
}

// Nothing is measured here despite the name; the grid is just asked to repaint, and not even that
// while drawing is off.
void TTulEditCell::Rescale() {
  if (FAllowDraw && Parent()) Parent()->Invalidate();
}

int TTulEditCell::Pix2mm(int Pix) const { return Pikseleista(Pix); }

// Converts by the ratio of the two resolutions: with a 600 dpi printer and a 96 dpi screen, 300
// printer pixels become 48 screen pixels. Scr2PrtPix is the reverse, with rounding in both
// directions.
int TTulEditCell::Prt2ScrPix(int Pix) const { return TVirtualPrinter::MulDivRound(Pix, Naytto(), PaperiResoluutio()); }

int TTulEditCell::Scr2PrtPix(int Pix) const { return TVirtualPrinter::MulDivRound(Pix, PaperiResoluutio(), Naytto()); }

// Returns the widest line in printer pixels, measured with the printer so that the layout follows
// the paper and not the screen. Callers convert with Prt2ScrPix. The printer object is shared, so
// the font has to be set before each measurement.
int TTulEditCell::GetContentWidth() {
  TRealPrinter* p = MittaavaTulostin();
  p->SetFont(*Font());
  int leveys = 0;
  for (const QString& rivi : Text().split(kRivinvaihto)) leveys = std::max(leveys, p->TextWidth(rivi));
  return leveys;
}

// Lines times line height, in printer pixels. Empty text still splits into one piece and counts as
// one line.
int TTulEditCell::GetContentHeight() {
  TRealPrinter* p = MittaavaTulostin();
  p->SetFont(*Font());
  return static_cast<int>(Text().split(kRivinvaihto).size()) * p->TextHeight();
}

// Null comes back here when the cell has no grid. The callers in this class test that first and
// keep row and column within the grid, so they use the result unchecked.
TTulEditCell* TTulEditCell::Naapuri(int Row, int Col) const {
  return Parent() ? static_cast<TTulEditCell*>(Parent()->Cells(Row, Col)) : nullptr;
}

TRect TTulEditCell::GetMaxRect() { return HorizMaxRect(); }

// A text runs on over the empty cells to its right, as it prints; a cell
// with content or a vertical border stops it, and so does the grid's edge.
TRect TTulEditCell::HorizMaxRect() const {
  // Starts from the cell's own inside, one pixel in from each edge. That is also the answer for an
  // empty cell, a cell closed by its own right border, or one without a grid.
  TRect r(Left() + 1, Top() + 1, Right() - 1, Bottom() - 1);
  if (IsEmpty() || (BorderBits() & SoluReunaOikea) || !Parent()) return r;
  const int marginaali = Parent()->DefaultMargin();
  const int sarakkeet = Parent()->ColCount();
  for (int c = Col() + 1; c < sarakkeet; ++c) {
    TTulEditCell* n = Naapuri(Row(), c);
    // The left border is tested before the right one: a neighbour with both must stop the text in
    // front of it, not at its far side.
    if ((n->BorderBits() & SoluReunaVasen) || !n->IsEmpty()) {
      r.Right = n->Left() - 3;
      return r;
    }
    // An empty neighbour with a right border may still be written over, so the area reaches to the
    // end of that neighbour.
    if (n->BorderBits() & SoluReunaOikea) {
      r.Right = n->Right() - marginaali - 1;
      return r;
    }
  }
  // Nothing stopped the text, so it may run to the last column. For a cell already in the last
  // column the loop does not run and this is the cell itself.
  r.Right = Naapuri(Row(), sarakkeet - 1)->Right() - marginaali - 1;
  return r;
}

// Makes the same walk as HorizMaxRect but returns the last column covered, which TulostaCell gives
// to the printer; the stopping rules of the two must stay alike. With text in column 1, columns 2
// and 3 empty and content in column 4, the result is 3. A right border on column 2 would make it
// 2.
int TTulEditCell::GetMaxCol() const {
  if (IsEmpty() || (BorderBits() & SoluReunaOikea) || !Parent()) return Col();
  const int sarakkeet = Parent()->ColCount();
  for (int c = Col() + 1; c < sarakkeet; ++c) {
    TTulEditCell* n = Naapuri(Row(), c);
    if ((n->BorderBits() & SoluReunaVasen) || !n->IsEmpty()) return c - 1;
    if (n->BorderBits() & SoluReunaOikea) return c;
  }
  return sarakkeet - 1;
}

// The counterpart for vertical text, which runs upwards over empty cells in the same column. A
// bottom border or content in the cell above stops it below that cell, and a top border on an
// empty cell stops it at that cell's top.
TRect TTulEditCell::GetVertMaxRect() const {
  TRect r(Left() + 1, Top() + 1, Right() - 1, Bottom() - 1);
  if (IsEmpty() || (BorderBits() & SoluReunaYla) || !Parent()) return r;
  const int marginaali = Parent()->DefaultMargin();
  for (int rr = Row() - 1; rr >= 0; --rr) {
    TTulEditCell* n = Naapuri(rr, Col());
    if ((n->BorderBits() & SoluReunaAla) || !n->IsEmpty()) {
      r.Top = n->Bottom() - marginaali - 1;
      return r;
    }
    if (n->BorderBits() & SoluReunaYla) {
      r.Top = n->Top() - marginaali - 1;
      return r;
    }
  }
  r.Top = Naapuri(0, Col())->Top() - marginaali - 1;
  return r;
}

// The base class sizes the cell first; after that the grid checks whether the used columns still
// fit its width and may reduce fonts.
void TTulEditCell::AutoSize() {
  TQuorCell::AutoSize();
  if (Parent()) Grid()->AutoSizeFont();
}

// Picks what the editor shows for the kind. Kinds other than text show a readable description of
// their definition, and an unset kind falls through to the field description.
QString TTulEditCell::NakyvaTeksti() const {
  switch (Tyyppi()) {
    case TCellTyyppi::clTeksti: return Text();
    case TCellTyyppi::clLkm: return LkmMaaritysText();
    case TCellTyyppi::clSumma: return SummaMaaritysText();
    case TCellTyyppi::clKeskiarvo: return KaMaaritysText();
    case TCellTyyppi::clRistiviittaus: return RistiviittausMaaritysText();
    case TCellTyyppi::clNone:
    case TCellTyyppi::clKentta: break;
  }
  return MaaritysText();
}

// Text and unset kinds take the grid's own colour, so they follow the tint of the grid kind.
// PaintBackground uses this only where no custom colour is set.
TColor TTulEditCell::LajinVari() const {
  switch (Tyyppi()) {
    case TCellTyyppi::clKentta: return 0x0000FF;
    case TCellTyyppi::clLkm: return 0x008000;
    case TCellTyyppi::clSumma: return 0x00FFFF;
    case TCellTyyppi::clKeskiarvo: return 0xF0CAA6;
    case TCellTyyppi::clRistiviittaus: return 0x808000;
    case TCellTyyppi::clNone:
    case TCellTyyppi::clTeksti: break;
  }
  return Parent() ? Parent()->Color() : clWhite;
}

TColor TTulEditCell::SelectionColor() {
  switch (Tyyppi()) {
    case TCellTyyppi::clKentta:
    case TCellTyyppi::clKeskiarvo:
    case TCellTyyppi::clRistiviittaus: return clHotLight;
    case TCellTyyppi::clLkm: return 0x800000;
    case TCellTyyppi::clNone:
    case TCellTyyppi::clTeksti:
    case TCellTyyppi::clSumma: break;
  }
  return clActiveCaption;
}

void TTulEditCell::SetSelected(bool Value) { TQuorCell::SetSelected(Value); }

void TTulEditCell::PaintBackground() {
  if (!FAllowDraw || !Parent()) return;
  // Kept in a member because PaintText uses it later; painting the text without this step first
  // would use an old area.
  FMaxRect = FVert ? GetVertMaxRect() : HorizMaxRect();
  TTulEditGrid* g = Grid();
  const TCellContent* k = Content();
  const bool ehto = !k->EhtoMaaritys().isEmpty();
  // A custom colour takes precedence over the colour of the kind, and the steps below then shade
  // whichever was chosen.
  TColor vari = k->CustomBackgroundColor() ? k->BackgroundColor() : LajinVari();
  bool tayta = false;
  // A selected region goes first so that its cells are filled even when they are empty.
  if (RegionSelected()) {
    vari = LightenColor(vari, -10);
    if (ehto) vari = LightenColor(vari, -5);
    tayta = true;
  } else if (k->Tyyppi() >= TCellTyyppi::clKentta) {
    // The branch condition relies on the order of the enum: text and the unset kind must stay
    // below clKentta, and the kinds with a definition from it upwards.
    if (ehto) vari = LightenColor(vari, -15);
    tayta = true;
  } else if (!k->Text().isEmpty() || ehto) {
    // Shading depends on the base colour: the attendance grid gets a small step, white becomes the
    // info background, and other colours without a custom setting are lightened strongly. A custom
    // colour other than white is kept as chosen.
    if (dynamic_cast<TTulPoissaoloGrid*>(g))
      vari = LightenColor(vari, 10);
    else if (ColorToRGB(vari) == clWhite)
      vari = clInfoBk;
    else if (!k->CustomBackgroundColor())
      vari = LightenColor(vari, 60);
    if (ehto) vari = LightenColor(vari, -15);
    tayta = true;
  }
  TCanvas* c = g->TmpBitMap()->Canvas();
  if (tayta) {
    const TRect r(Left() + 1, Top() + 1, Right(), Bottom());
    if (g->Kuvat().empty()) {
      c->Brush()->SetStyle(bsSolid);
      c->Brush()->SetColor(vari);
      c->FillRect(r);
    } else if (ColorToRGB(vari) != ColorToRGB(c->Brush()->Color()) && !r.IsEmpty()) {
      // Over pictures the fill tints what lies under it.
      TBitmap savy;
      // The colour comparison in the branch condition works because PaintGridBackground leaves the
      // brush in the grid's colour. A cell of that colour is skipped and the picture shows through
      // as it is.
      savy.SetSize(r.Width(), r.Height());
      savy.Canvas()->Brush()->SetColor(vari);
      savy.Canvas()->Brush()->SetStyle(bsSolid);
      savy.Canvas()->FillRect(TRect(0, 0, r.Width(), r.Height()));
      // The copy combines pixels by bitwise AND, so white changes nothing and other colours tint:
      // a picture pixel 0x80FF80 under a fill of 0x00FFFF becomes 0x00FF80. The old mode is put
      // back, as later drawing shares this canvas.
      const TCopyMode vanha = c->CopyMode();
      c->SetCopyMode(cmSrcAnd);
      c->CopyRect(r, savy.Canvas(), TRect(0, 0, r.Width(), r.Height()));
      c->SetCopyMode(vanha);
    }
  }
  DrawBorder(CellRect(), k->BorderBits());
  if (FContents.size() > 1) {
    // The corner mark needs a black brush, but cells painted later compare their fill with the
    // brush colour. Colour and style are therefore saved here and restored after the mark.
    const TColor sivellin = c->Brush()->Color();
    const TBrushStyle tyyli = c->Brush()->Style();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBlack);
    c->Pen()->SetColor(clBlack);
    // A small black triangle in the top right corner tells that the cell has more than one
    // content.
    c->Polygon({TPoint(Right() - 4, Top() + 1), TPoint(Right(), Top() + 1), TPoint(Right(), Top() + 5)});
    c->Brush()->SetColor(sivellin);
    c->Brush()->SetStyle(tyyli);
  }
}

// Draws the caption of the selected content within FMaxRect, on the same bitmap that
// PaintBackground filled. A cell with nothing to show returns before touching the canvas.
void TTulEditCell::PaintText() {
  if (!FAllowDraw || !Parent()) return;
  QString teksti = NakyvaTeksti();
  if (teksti.isEmpty()) return;
  TTulEditGrid* g = Grid();
  TCanvas* c = g->TmpBitMap()->Canvas();
  if (!c->Font()->Equals(*Font())) c->Font()->Assign(*Font());
  c->Pen()->SetColor(clBlack);
  c->Brush()->SetStyle(bsClear);
  // This helper is shared by the cells of the grid, so each setting has to be given again here;
  // one left out would carry over from the cell painted before.
  TCellPrint* cp = g->CellPrint();
  cp->SetCanvas(c);
  cp->SetFont(Font());
  cp->SetTextAngle(FVert ? 900 : 0);
  cp->SetHorizAlign(HorizAlign());
  cp->SetVertAlign(VertAlign());
  cp->SetMargin(g->DefaultMargin());
  cp->SetMaxRect(FMaxRect);
  cp->SetOnScreen(true);
  cp->SetSoluRect(CellRect());
  cp->SetZoom(100);
  cp->SetText(teksti.replace(kRivinvaihto, kCrLf));
  // The finished layout is kept per cell and rebuilt only when Sama reports that the settings no
  // longer match it. The comparison therefore has to come after the last setter.
  if (!FAsettelu || !cp->Sama(*FAsettelu)) FAsettelu = std::make_unique<TCellPrintAsettelu>(cp->Asettele());
  cp->Piirra(*FAsettelu);
}

// Prints one value into the cell. Byte 0 of Pala is the content index, a nonzero byte 1 marks a
// number, and the rest is the text: the bytes 1, 0, 'A', 'B' print "AB" with the format of the
// second content. An empty Pala prints no text, just the cell's borders and dotted line.
void TTulEditCell::TulostaCell(const QByteArray& Pala) {
  TTextPrinter* tp = Parent() ? Grid()->TextPrinter() : nullptr;
  if (!tp) return;
  QString teksti;
  bool numero = false;
  if (!Pala.isEmpty()) {
    // An index the cell does not have is read as its first content.
    const int indeksi = static_cast<uint8_t>(Pala.at(0));
    FIndex = indeksi < static_cast<int>(FContents.size()) ? indeksi : 0;
    numero = Pala.size() > 1 && Pala.at(1) != 0;
    teksti = RawToStr(Pala.mid(2));
    teksti.replace(kRivinvaihto, kCrLf);
  }
  const TCellContent* k = Content();
  if (!numero) {
    // MidAlku counts from 1, and 0 also means the beginning. With MidAlku 3 and MidPituus 2,
    // "ABCDE" gives mid(2, 2), which is "CD"; with MidPituus 0 the rest of the text is kept.
    const int alku = k->MidAlku() > 0 ? k->MidAlku() - 1 : 0;
    if (k->MidPituus() > 0)
      teksti = teksti.mid(alku, k->MidPituus());
    else
      teksti = teksti.mid(alku);
  } else if (k->MidPituus() > 0) {
    // For a number MidPituus is no length to cut at but the argument for the decimal formatting,
    // and MidAlku is not used. Text that cannot be read as a number is formatted as 0.
    teksti = FloatToDecimalText(StrToFloatDefAny(teksti, 0), k->MidPituus());
  }
  // The break is suggested before the cell is added, so that it falls ahead of this cell's row.
  // The assignments that follow set up the printer's state for the next Add and must precede it.
  if (FSivunVaihto) tp->SuggestPageBreak();
  tp->BorderBits = k->BorderBits();
  tp->Pisteviiva = k->Pisteviiva();
  tp->SetFont(k->Font());
  tp->HorizAlign = k->HorizAlign();
  tp->VertAlign = k->VertAlign();
  tp->Vert = FVert;
  tp->IntLeading = 0;
  tp->Monirivinen = k->TarvMonirivi();
  // KirjoitusAsu is a single number, so at most one of these four flags is true; a value outside 1
  // to 4 leaves the text's case alone.
  tp->IsoinKirjaimin = k->KirjoitusAsu() == 1;
  tp->PieninKirjaimin = k->KirjoitusAsu() == 2;
  tp->EnsimmainenIsolla = k->KirjoitusAsu() == 3;
  tp->SanatIsoilla = k->KirjoitusAsu() == 4;
  tp->Margin = Parent()->DefaultMargin();
  tp->SetLineHeight(Pix2mm(Bottom() - Top()));
  tp->PrintCount = FPrintCount;
  tp->Add(teksti, Col(), GetMaxCol());
  // The index goes back to the first content only now, since the lines above still read the one
  // chosen by Pala. The print count tells LopetaRivi that this cell is already done.
  FIndex = 0;
  ++FPrintCount;
}

// ---------------------------------------------------------------------------
// TTulEditImage

TTulEditImage::TTulEditImage() = default;
TTulEditImage::~TTulEditImage() = default;

// ---------------------------------------------------------------------------
// TTulEditGrid

TTulEditGrid::TTulEditGrid(TComponent* AOwner)
    : TQuorStringGrid(AOwner, TEiSoluja{}), FCellPrint(std::make_unique<TCellPrint>()) {
  FInUse = true;
  FTulostusTyyppi = 0;
  Font()->SetName(QStringLiteral("Arial"));
  Font()->SetSize(10);
  SetDefaultMargin(3);
  Valmis();
}

TTulEditGrid::~TTulEditGrid() {
  // The rubber band draws on TmpBitMap's canvas and the two pointers refer to this grid's cells,
  // so they are let go before the rest of the grid. The file object is then told, so it can forget
  // this grid.
  FVeny.reset();
  FFirstSelectedCell = nullptr;
  FLastSelectedCell = nullptr;
  if (FTulFile) FTulFile->GridVapautettu(this);
}

// The unchecked casts to TTulEditCell in this code depend on this factory. A virtual call made
// from the base constructor would not reach it, so cells must not be created that early.
std::unique_ptr<TQuorCell> TTulEditGrid::CreateCell() { return std::make_unique<TTulEditCell>(this); }

QString TTulEditGrid::GetGridTyyppi() const { return QStringLiteral("Grid"); }

// Shading takes effect only in list mode; TTulPkGrid overrides this to use the flag alone.
bool TTulEditGrid::GetVarjostus() const { return FLuettelo && FVarjostus; }

TColor TTulEditGrid::LuettelonVari() const { return clWhite; }

// The colour is computed afresh from the kind's base colour each time, so switching list mode on
// and off repeatedly does not drift.
void TTulEditGrid::SetLuettelo(bool Value) {
  FLuettelo = Value;
  TColor vari = LuettelonVari();
  if (Value) vari = LightenColor(vari, -10);
  SetColor(vari);
}

// Grows the column and row to fit one cell and never shrinks them. For vertical text the printed
// height decides the column width and the other way round. With a margin of 3 and content of 500
// printer pixels at 600 dpi, a 96 dpi screen needs 80 + 7 = 87 pixels.
void TTulEditGrid::AutoSize(int SRow, int SCol) {
  TTulEditCell* cell = EditCell(SRow, SCol);
  if (!cell) return;
  const int marginaalit = 2 * DefaultMargin() + 1;
  if (AutoColSize()) {
    const int ulottuma = cell->Vert() ? cell->GetContentHeight() : cell->GetContentWidth();
    const int tarve = cell->Prt2ScrPix(ulottuma) + marginaalit;
    if (GetColWidth(SCol) < tarve) {
      SetColWidth(SCol, tarve);
      // Remembers which cell decided the column's width, for PienennaFontit to use.
      SetLevein(SRow, SCol);
    }
  }
  if (AutoRowSize()) {
    const int ulottuma = cell->Vert() ? cell->GetContentWidth() : cell->GetContentHeight();
    const int tarve = cell->Prt2ScrPix(ulottuma) + marginaalit;
    if (GetRowHeight(SRow) < tarve) SetRowHeight(SRow, tarve);
  }
}

// Column 0 is returned even when the grid is empty, so the result is a valid column whenever there
// is one.
int TTulEditGrid::ViimeinenKaytettySarake() const {
  for (int c = ColCount() - 1; c >= 1; --c)
    if (!ColumnEmpty(c)) return c;
  return 0;
}

// Lowers the fonts in columns 0 to L by one size and leaves those of size 4 or less alone, which
// puts a floor under repeated calls.
void TTulEditGrid::PienennaFontit(int L) {
  for (int c = 0; c <= L; ++c)
    for (int r = 0; r < RowCount(); ++r) {
      TTulEditCell* cell = EditCell(r, c);
      if (!cell) continue;
      TFont* f = cell->Font();
      if (f->Size() <= 4) continue;
      f->SetSize(f->Size() - 1);
      if (cell->Levein()) {
        // AutoSize can only widen, so the column is first cut down to its margins; otherwise the
        // smaller font would have no effect on the width.
        SetColWidth(c, 2 * DefaultMargin());
        AutoSize(r, c);
      }
    }
}

// Shrinks by at most one size per call, and only when columns size themselves and the last used
// one ends beyond the grid's right edge.
void TTulEditGrid::AutoSizeFont() {
  if (!AutoColSize() || ColCount() == 0 || RowCount() == 0) return;
  const int L = ViimeinenKaytettySarake();
  if (Cells(0, L)->Right() <= Width()) return;
  PienennaFontit(L);
}

// Fits columns and rows to their contents. With FitWidth it then lowers the fonts and starts over
// while the used columns remain too wide. Columns are set to the measured width and may get
// narrower; rows with content only grow.
void TTulEditGrid::Skaalaa(bool FitWidth) {
  if (ColCount() == 0 || RowCount() == 0) return;
  const int L = ViimeinenKaytettySarake();
  const int vanhaOikea = Cells(0, L)->Right();
  const int marginaalit = 2 * DefaultMargin() + 1;
  std::vector<int> leveydet(static_cast<size_t>(L + 1), 0);
  std::vector<int> korkeudet(static_cast<size_t>(RowCount()), 0);
  for (int c = 0; c <= L; ++c)
    for (int r = 0; r < RowCount(); ++r) {
      TTulEditCell* cell = EditCell(r, c);
      if (cell->IsEmpty()) continue;
      const int w = cell->GetContentWidth();
      const int h = cell->GetContentHeight();
      // Vertical text swaps the two measures, as in AutoSize.
      const int tarveW = cell->Prt2ScrPix(cell->Vert() ? h : w) + marginaalit;
      const int tarveH = cell->Prt2ScrPix(cell->Vert() ? w : h) + marginaalit;
      leveydet[static_cast<size_t>(c)] = std::max(leveydet[static_cast<size_t>(c)], tarveW);
      korkeudet[static_cast<size_t>(r)] = std::max(korkeudet[static_cast<size_t>(r)], tarveH);
    }
  // Columns tied to another by SameWidth take the wider of the two.
  for (bool muuttui = true; muuttui;) {
    // One pass is not enough for chains. If column 0 is tied to 1 and 1 to 2, with widths 10, 20
    // and 50, the first pass gives 20, 50, 50 and the second 50, 50, 50; a third finds nothing to
    // change. Widths only grow towards the largest, so the loop ends.
    muuttui = false;
    for (int c = 0; c <= L; ++c) {
      const int s = Cells(0, c)->SameWidth();
      if (s < 0 || s > L || s == c) continue;
      const int w = std::max(leveydet[static_cast<size_t>(c)], leveydet[static_cast<size_t>(s)]);
      if (leveydet[static_cast<size_t>(c)] != w || leveydet[static_cast<size_t>(s)] != w) {
        leveydet[static_cast<size_t>(c)] = w;
        leveydet[static_cast<size_t>(s)] = w;
        muuttui = true;
      }
    }
  }
  for (int c = 0; c <= L; ++c) SetColWidth(c, leveydet[static_cast<size_t>(c)]);
  for (int r = 0; r < RowCount(); ++r) {
    const int h = korkeudet[static_cast<size_t>(r)];
    if (h < 1)
      SetRowHeight(r, DefaultHeight());
    else if (GetRowHeight(r) < h)
      SetRowHeight(r, h);
  }
  const int oikea = Cells(0, L)->Right();
  // The comparison with the old right edge is what ends the recursion: once the fonts are at their
  // floor a new pass changes nothing, and without it the method would call itself forever.
  if (oikea > Width() && oikea != vanhaOikea && FitWidth) {
    PienennaFontit(L);
    Skaalaa(true);
  }
}

// Clears the mark from the whole column before setting it, so a column has at most one widest
// cell.
void TTulEditGrid::SetLevein(int SRow, int SCol) {
  for (int r = 0; r < RowCount(); ++r)
    if (TTulEditCell* c = EditCell(r, SCol)) c->SetLevein(false);
  if (TTulEditCell* c = EditCell(SRow, SCol)) c->SetLevein(true);
}

TTulEditCell* TTulEditGrid::GetQuorCell(int X, int Y) const { return static_cast<TTulEditCell*>(CellAt(X, Y)); }

// The grab zone is the outer three pixels at the left and top and the last two at the right and
// bottom: with a width of 100, X from 0 to 2 or from 98 on. While the flag is set, MouseDown
// starts no selection.
void TTulEditGrid::ResizeGrid(bool ResizeControl, int X, int Y) {
  FResizeGrid = ResizeControl && (X < 3 || X >= Width() - 2 || Y < 3 || Y >= Height() - 2);
}

void TTulEditGrid::ClearSelection() { SetSelectedCell(nullptr); }

namespace {

// Used when alignment is copied between a horizontal and a vertical cell. Right and top in the
// source become, through this and KaannettyVaaka, bottom for the vertical and right for the
// horizontal alignment.
TVertAlign KaannettyPysty(THorizAlign A) {
  switch (A) {
    case haCenter: return vaCenter;
    case haRight: return vaBottom;
    case haLeft: break;
  }
  return vaTop;
}

THorizAlign KaannettyVaaka(TVertAlign A) {
  switch (A) {
    case vaCenter: return haCenter;
    case vaBottom: return haLeft;
    case vaTop: break;
  }
  return haRight;
}

}  // namespace

// Spreads one changed property from MaarCell over the selected region, whose bounds are inclusive.
// With a single cell selected there is nothing to spread, and only the repaint at the end is done.
void TTulEditGrid::UpdateSelection(TTulEditCell* MaarCell, TModCellPart ModifiedPart) {
  if (MaarCell && SelectionCount() > 1) {
    const TCellContent* m = MaarCell->Content();
    const TRect& s = Selection();
    for (int r = s.Top; r <= s.Bottom; ++r)
      for (int c = s.Left; c <= s.Right; ++c) {
        TTulEditCell* cell = EditCell(r, c);
        if (!cell) continue;
        // Formatting goes to each content of a target cell, whereas text, condition and data below
        // go through the cell's setters to its selected content only.
        auto kaikkiin = [cell](const std::function<void(TCellContent*)>& Aseta) {
          for (auto& k : cell->Contents()) Aseta(k.get());
        };
        switch (ModifiedPart) {
          case cpCondition:
            cell->SetEhtoMaaritys(m->EhtoMaaritys());
            cell->SetEhtoText(m->EhtoText());
            break;
          case cpText:
            // Unset cells become text cells and receive the text; cells of other kinds keep what
            // they have. The source is skipped, as it already holds the text.
            if (cell->Tyyppi() == TCellTyyppi::clNone) cell->SetTyyppi(TCellTyyppi::clTeksti);
            if (cell->Tyyppi() == TCellTyyppi::clTeksti && cell != MaarCell) cell->SetText(m->Text());
            break;
          case cpData:
            // A definition is copied only between cells of the same kind, so a region of mixed
            // kinds is never converted by accident.
            if (cell->Tyyppi() != m->Tyyppi() || cell == MaarCell) break;
            switch (m->Tyyppi()) {
              case TCellTyyppi::clKentta:
                cell->SetMaaritys(m->Maaritys());
                cell->SetMaaritysText(m->MaaritysText());
                break;
              case TCellTyyppi::clLkm:
                cell->SetLkmMaaritys(m->LkmMaaritys());
                cell->SetLkmMaaritysText(m->LkmMaaritysText());
                break;
              case TCellTyyppi::clSumma:
                cell->SetSummaMaaritys(m->SummaMaaritys());
                cell->SetSummaMaaritysText(m->SummaMaaritysText());
                break;
              case TCellTyyppi::clKeskiarvo:
                cell->SetKaMaaritys(m->KaMaaritys());
                cell->SetKaMaaritysText(m->KaMaaritysText());
                break;
              case TCellTyyppi::clRistiviittaus:
                cell->SetRistiviittausMaaritys(m->RistiviittausMaaritys());
                cell->SetRistiviittausMaaritysText(m->RistiviittausMaaritysText());
                break;
              case TCellTyyppi::clNone:
              case TCellTyyppi::clTeksti: break;
            }
            break;
          case cpDirection: cell->SetVert(MaarCell->Vert()); break;
          case cpPageBreak: cell->SetSivunVaihto(MaarCell->SivunVaihto()); break;
          case cpHistory: cell->SetTulostaHistoria(MaarCell->TulostaHistoria()); break;
          case cpTypes:
            if (cell != MaarCell && cell->Tyyppi() != TCellTyyppi::clNone) {
              // Each cell owns its list, so every target gets a new copy. A source without a list
              // gives the target an empty one.
              auto lista = std::make_unique<TSafeStringList>();
              if (MaarCell->Tyypit()) lista->Assign(*MaarCell->Tyypit());
              cell->SetTyypit(std::move(lista));
            }
            break;
          case cpBorder: kaikkiin([m](TCellContent* k) { k->SetBorderBits(m->BorderBits()); }); break;
          case cpAlign: {
            // The comparison is per target, since a region may hold both horizontal and vertical
            // cells; those turned the other way get the translated alignment.
            const bool samaSuunta = cell->Vert() == MaarCell->Vert();
            kaikkiin([m, samaSuunta](TCellContent* k) {
              if (samaSuunta) {
                k->SetHorizAlign(m->HorizAlign());
                k->SetVertAlign(m->VertAlign());
              } else {
                k->SetVertAlign(KaannettyPysty(m->HorizAlign()));
                k->SetHorizAlign(KaannettyVaaka(m->VertAlign()));
              }
            });
            break;
          }
          case cpSpelling: kaikkiin([m](TCellContent* k) { k->SetKirjoitusAsu(m->KirjoitusAsu()); }); break;
          case cpExtCondition: kaikkiin([m](TCellContent* k) { k->SetSuorKasittely(m->SuorKasittely()); }); break;
          case cpFontName: kaikkiin([m](TCellContent* k) { k->Font()->SetName(m->Font()->Name()); }); break;
          case cpFontSize: kaikkiin([m](TCellContent* k) { k->Font()->SetSize(m->Font()->Size()); }); break;
          case cpFontStyle: kaikkiin([m](TCellContent* k) { k->Font()->SetStyle(m->Font()->Style()); }); break;
          case cpFontColor: kaikkiin([m](TCellContent* k) { k->Font()->SetColor(m->Font()->Color()); }); break;
          case cpMultirow: kaikkiin([m](TCellContent* k) { k->SetTarvMonirivi(m->TarvMonirivi()); }); break;
          case cpLength: kaikkiin([m](TCellContent* k) { k->SetMidPituus(m->MidPituus()); }); break;
          case cpFrom: kaikkiin([m](TCellContent* k) { k->SetMidAlku(m->MidAlku()); }); break;
          case cpSpacing: kaikkiin([m](TCellContent* k) { k->SetPisteviiva(m->Pisteviiva()); }); break;
          case cpNoColspan: kaikkiin([m](TCellContent* k) { k->SetNoColspan(m->NoColspan()); }); break;
          case cpBackGroundColor:
            kaikkiin([m](TCellContent* k) { k->SetBackgroundColor(m->BackgroundColor()); });
            break;
        }
      }
  }
  Invalidate();
}

// Widths are sent as screen pixels, without the conversion to paper units that printing uses.
QString TTulEditGrid::CellWidthString() const {
  std::vector<int32_t> koot;
  for (int c = 0; c < ColCount(); ++c) koot.push_back(GetColWidth(c));
  return SelkarKoot(koot, 1);
}

QString TTulEditGrid::RowHeightString() const {
  std::vector<int32_t> koot;
  for (int r = 0; r < RowCount(); ++r) koot.push_back(GetRowHeight(r));
  return SelkarKoot(koot, 1);
}

int TTulEditGrid::Pix2mm(int Pix) const { return Pikseleista(Pix); }

void TTulEditGrid::ResetCellPrint() { FCellPrint->Reset(); }

// ---- painting

void TTulEditGrid::PaintGridBackground() {
  // The order sets the layers: the base background, then the pictures, and the cells over them
  // later. A picture without image data gets a placeholder so that its place stays visible.
  TQuorStringGrid::PaintGridBackground();
  TCanvas* c = TmpBitMap()->Canvas();
  for (const auto& kuva : FKuvat) {
    if (!kuva) continue;
    if (kuva->Image)
      c->StretchDraw(kuva->ImageRect, kuva->Image.get());
    else
      DrawPicturePlaceholder(c, kuva->ImageRect);
  }
  // Fills over the pictures compare with the grid's colour.
  c->Brush()->SetColor(Color());
  c->Brush()->SetStyle(bsSolid);
}

void TTulEditGrid::Paint() {
  TQuorStringGrid::Paint();
  // The selection frame is drawn straight on the control after the normal painting, and only
  // during a drag; otherwise the copied bitmap would cover it.
  if (!FVeny || !FMouseDown || !Canvas()->HandleAllocated()) return;
  TCanvas* c = Canvas();
  c->Pen()->SetColor(clBlack);
  c->Pen()->SetStyle(psDot);
  c->Pen()->SetWidth(1);
  c->Brush()->SetStyle(bsClear);
  c->Rectangle(FVeny->Rect());
  c->Pen()->SetStyle(psSolid);
}

// ---- drag selection

void TTulEditGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Both flags are cleared before the base handler and read after it, so whatever that call sets
  // decides whether a drag selection begins.
  FResizeGrid = false;
  FVenyy = false;
  TQuorStringGrid::MouseDown(Button, Shift, X, Y);
  if (FVenyy || FResizeGrid || Button != mbLeft) return;
  FVeny.reset();
  FFirstSelectedCell = GetQuorCell(X, Y);
  if (!FFirstSelectedCell) return;
  // The rubber band uses this bitmap's canvas, so the bitmap must have the control's size before
  // the band is created.
  if (TmpBitMap()->Width() != Width() || TmpBitMap()->Height() != Height()) TmpBitMap()->SetSize(Width(), Height());
  FVeny = std::make_unique<TVenyttaja>(FFirstSelectedCell->Left(), FFirstSelectedCell->Top());
  FVeny->SetCanvas(TmpBitMap()->Canvas());
  FMouseDown = true;
}

void TTulEditGrid::MouseMove(TShiftState Shift, int X, int Y) {
  if (FMouseDown && FFirstSelectedCell && FVeny) {
    FVenyy = false;
    // Clamping keeps the selection following when the pointer leaves the grid. The inner max is
    // needed because std::clamp requires the lower bound not to exceed the upper, which a zero
    // size would break.
    const int x = std::clamp(X, 1, std::max(1, Width()));
    const int y = std::clamp(Y, 1, std::max(1, Height()));
    if (TTulEditCell* cell = GetQuorCell(x, y)) {
      FLastSelectedCell = cell;
      const TTulEditCell* eka = FFirstSelectedCell;
      int liikkuvaX, kiinteaX, liikkuvaY, kiinteaY;
      // The fixed side switches so that the first cell stays inside the frame. If it starts at 100
      // and is 50 wide, dragging left to a cell at 40 gives the span 40 to 150; dragging right to
      // a cell at 160 that is 30 wide gives 100 to 191. Rows work the same way.
      if (cell->Col() < eka->Col()) {
        liikkuvaX = cell->Left();
        kiinteaX = eka->Left() + GetColWidth(eka->Col());
      } else {
        liikkuvaX = cell->Left() + GetColWidth(cell->Col()) + 1;
        kiinteaX = eka->Left();
      }
      if (cell->Row() < eka->Row()) {
        liikkuvaY = cell->Top();
        kiinteaY = eka->Top() + GetRowHeight(eka->Row());
      } else {
        liikkuvaY = cell->Top() + GetRowHeight(cell->Row()) + 1;
        kiinteaY = eka->Top();
      }
      if (kiinteaX != FVeny->X1 || kiinteaY != FVeny->Y1) FVeny->Reset(kiinteaX + 1, kiinteaY + 1);
      FVeny->Venyta(liikkuvaX, liikkuvaY, true);
      Invalidate();
    }
  }
  TQuorStringGrid::MouseMove(Shift, X, Y);
}

void TTulEditGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // A right click with nothing selected first selects the cell under the pointer, so that the menu
  // has a cell to act on.
  if (Button == mbRight && !SelectedCell()) {
    if (TTulEditCell* cell = GetQuorCell(X, Y)) {
      SetSelectedCell(cell);
      if (OnCellClick) OnCellClick(cell);
    }
  }
  if (FMouseDown) {
    // The drag pointers are copied and cleared before selection changes and callbacks run, so
    // those do not find them still set.
    TTulEditCell* eka = FFirstSelectedCell;
    TTulEditCell* viimeinen = FLastSelectedCell;
    FFirstSelectedCell = nullptr;
    FLastSelectedCell = nullptr;
    if (viimeinen) SetSelectedCell(viimeinen);
    if (FVeny) FVeny->UnPaint();
    FVeny.reset();
    FMouseDown = false;
    // A drag that ended on another cell selects the region. Without movement, or back on the first
    // cell, it is an ordinary click and goes to the base class.
    if (viimeinen && viimeinen != eka) {
      SelectRegion(eka, viimeinen);
      if (OnCellClick) OnCellClick(viimeinen);
    } else {
      TQuorStringGrid::MouseUp(Button, Shift, X, Y);
    }
  } else {
    TQuorStringGrid::MouseUp(Button, Shift, X, Y);
  }
  FMouseDown = false;
  FResizeGrid = false;
  // A menu that does not pop up by itself is the grid's to show.
  if (Button == mbRight && PopupMenu() && !PopupMenu()->AutoPopup()) {
    PopupMenu()->SetPopupComponent(this);
    const TPoint p = ClientToScreen(TPoint(X, Y));
    PopupMenu()->Popup(p.X, p.Y);
  }
}

// ---- text-printer output

void TTulEditGrid::AddKuvat(int Page) {
  // Requires a text printer, which the AddToTulostaja methods check before coming here. Empty
  // slots in the picture list are skipped.
  for (const auto& kuva : FKuvat) {
    if (!kuva) continue;
    const TRect& r = kuva->ImageRect;
    FTextPrinter->AddKuva(kuva->Image.get(), Page, Pix2mm(r.Left), Pix2mm(r.Top), Pix2mm(r.Width()),
                          Pix2mm(r.Height()), kuva->ImageName);
  }
}

// Places the grid by its distances from the header and footer, passed as negative numbers. With a
// header 100 high, the grid at 120 with height 300 and the footer at 1000, the gaps are 20 and 580
// pixels, or -529 and -15346 at 96 dpi. At least one pixel is kept so that the value stays
// negative.
void TTulEditGrid::AddRelative(int Page) {
  int otsake = 0;
  // Without a footer the paper's bottom edge is the limit, and without a file object the grid's
  // own bottom, which leaves the minimum gap.
  int alatunniste = FTulFile ? FTulFile->PaperHeight() : Top() + Height();
  if (FTulFile) {
    if (THeaderGrid* h = FTulFile->GetHeader(0)) otsake = h->Height();
    if (THeaderGrid* f = FTulFile->GetFooter(0)) alatunniste = f->Top();
  }
  FTextPrinter->AddGrid(this, Page, Pix2mm(Left()), -Pix2mm(std::max(Top() - otsake, 1)), Pix2mm(Width()),
                        -Pix2mm(std::max(alatunniste - Top() - Height(), 1)));
  AddKuvat(Page);
}

void TTulEditGrid::AddToTulostaja(int) {
  if (!FTextPrinter) return;
  // A list is placed relative to its surroundings; other grids go to their exact position and
  // size.
  if (FLuettelo) {
    AddRelative(0);
    return;
  }
  FTextPrinter->AddGrid(this, 0, Pix2mm(Left()), Pix2mm(Top()), Pix2mm(Width()), Pix2mm(Height()));
  AddKuvat(0);
}

// TulostaGrid runs this before each set of data, so column widths changed since the previous run
// are taken into use.
void TTulEditGrid::InitTextPrinter() {
  if (!FTextPrinter) return;
  FTextPrinter->SetColCount(ColCount());
  for (int c = 0; c < ColCount(); ++c) FTextPrinter->SetColWidth(c, Pix2mm(GetColWidth(c)));
  FTextPrinter->SetGrid(this);
  FTextPrinter->Clear();
}

void TTulEditGrid::LineFeed() {
  if (FTextPrinter) FTextPrinter->LineFeed();
}

// Returns -1 for a row without filled cells. LastCell follows the same rule from the other end.
int TTulEditGrid::FirstCell(int r) const {
  for (int c = 0; c < ColCount(); ++c)
    if (!Cells(r, c)->IsEmpty()) return c;
  return -1;
}

int TTulEditGrid::LastCell(int r) const {
  for (int c = ColCount() - 1; c >= 0; --c)
    if (!Cells(r, c)->IsEmpty()) return c;
  return -1;
}

// Prints a row that is empty in the layout, and does nothing for a row with content even if no
// data came for it. The first cell is printed unconditionally so that the blank row has something
// to carry its height.
void TTulEditGrid::TulostaTyhjaRivi(int r) {
  if (r < 0 || r >= RowCount() || ColCount() == 0 || FirstCell(r) >= 0) return;
  EditCell(r, 0)->TulostaCell(QByteArray());
  for (int c = 1; c < ColCount(); ++c) {
    TTulEditCell* cell = EditCell(r, c);
    if (cell->BorderBits() != 0 || cell->Pisteviiva() > 0) cell->TulostaCell(QByteArray());
  }
  LineFeed();
}

// Finishes a row: cells not yet printed still get their borders and, if asked for, dotted lines,
// after which the line is fed if anything was written. EhdollisetPois leaves out cells with a
// condition, and AinaRivinvaihto feeds the line regardless. Row -1 is ignored.
void TTulEditGrid::LopetaRivi(int r, bool PisteetLasketaan, bool EhdollisetPois, bool AinaRivinvaihto) {
  if (r < 0 || r >= RowCount()) return;
  bool kirjoitettu = FKirjoitettu;
  for (int c = 0; c < ColCount(); ++c) {
    TTulEditCell* cell = EditCell(r, c);
    // The counts must be read here before the loop below clears them, and cleared before the same
    // layout row is printed again for the next data.
    if (cell->PrintCount() != 0) continue;
    if (EhdollisetPois && !cell->EhtoMaaritys().isEmpty()) continue;
    if (cell->BorderBits() != 0 || (PisteetLasketaan && cell->Pisteviiva() > 0)) {
      cell->TulostaCell(QByteArray());
      kirjoitettu = true;
    }
  }
  for (int c = 0; c < ColCount(); ++c) EditCell(r, c)->SetPrintCount(0);
  if (kirjoitettu || AinaRivinvaihto) LineFeed();
  FKirjoitettu = false;
}

void TTulEditGrid::TulostaGrid(const QByteArray& Data) {
  if (!FTextPrinter) return;
  InitTextPrinter();
  TRekKorttiBase kortti;
  kortti.SetData(Data);
  int nykyinen = -1;  // none yet, or after "CARD": counts as row 0
  int ensimmainen = -1;
  FKirjoitettu = false;
  QByteArray pala;
  for (int32_t kentta = kortti.GetFirst(pala); kentta != 0; kentta = kortti.GetNext(pala)) {
    // A piece starts with two bytes for the row and two for the column; what follows from offset 4
    // is the form TulostaCell takes. Shorter pieces are skipped.
    if (pala.size() < 4) continue;
    const int rivi = RawPosToSmallInt(pala, 1);
    const int sarake = RawPosToSmallInt(pala, 3);
    // Row and column both -1 mark no cell but the end of a row. With the text "CARD" the layout
    // also starts again from its first row.
    if (rivi == -1 && sarake == -1) {
      LopetaRivi(nykyinen, true, false, false);
      if (RawToStr(pala.mid(4)) == QStringLiteral("CARD")) nykyinen = -1;
      continue;
    }
    TTulEditCell* cell = EditCell(rivi, sarake);
    if (!cell) continue;
    // On a new row that does not begin at its first filled column, the previous row is closed
    // here; the grades grid is exempt and keeps the line open.
    if (rivi != nykyinen) {
      ensimmainen = FirstCell(rivi);
      for (int c = 0; c < ColCount(); ++c) EditCell(rivi, c)->SetPrintCount(0);
      if (!dynamic_cast<TTulSuoritusGrid*>(this) && sarake != ensimmainen) LopetaRivi(nykyinen, true, false, false);
    }
    // Data returning to the first filled column starts a new line, even within the same layout
    // row. With first column 0, the cells (2,0), (2,1), (2,0) give two printed lines of row 2.
    if (sarake == ensimmainen && FKirjoitettu) LopetaRivi(nykyinen, true, false, false);
    // Rows passed over are offered for blank lines: going from row 1 to 4 tries 1, 2 and 3, and
    // those with content in the layout are ignored. When the data moves back up, the loop does not
    // run.
    for (int r = std::max(nykyinen, 0); r < rivi; ++r) TulostaTyhjaRivi(r);
    cell->TulostaCell(pala.mid(4));
    FKirjoitettu = true;
    nykyinen = rivi;
  }
  LopetaRivi(nykyinen, true, false, false);
  // Finds the last row with content, so that empty rows at the bottom of the layout produce no
  // lines.
  int viimeinen = -1;
  for (int r = RowCount() - 1; r >= 0 && viimeinen < 0; --r)
    if (FirstCell(r) >= 0) viimeinen = r;
  // Rows after the last data still print the borders of unconditional cells and take up their
  // line, which keeps the form's shape when data is scarce.
  for (int r = nykyinen + 1; r <= viimeinen; ++r) LopetaRivi(r, false, true, true);
}

// Sends each content of every filled cell as its own record by stepping the index that
// ServerString reads. The index ends at 0 whatever it was before. A grid that is not in use yields
// a record set without entries.
QByteArray TTulEditGrid::GridToServer() {
  TRekKorttiBase kortti;
  if (FInUse) {
    for (int r = 0; r < RowCount(); ++r)
      for (int c = 0; c < ColCount(); ++c) {
        TTulEditCell* cell = EditCell(r, c);
        if (cell->IsEmpty()) continue;
        for (int i = 0; i < static_cast<int>(cell->Contents().size()); ++i) {
          cell->SetIndex(i);
          const QByteArray s = cell->ServerString();
          if (!s.isEmpty()) kortti.AddNew(s);
        }
        cell->SetIndex(0);
      }
  }
  return kortti.Data();
}

// ---------------------------------------------------------------------------
// The grid kinds

THeaderGrid::THeaderGrid(TComponent* AOwner) : TTulEditGrid(AOwner) { FInUse = true; }

QString THeaderGrid::GetGridTyyppi() const { return QStringLiteral("Header"); }

void THeaderGrid::AddToTulostaja(int Idx) {
  if (!TextPrinter()) return;
  const int sivu = Idx == 1 ? 1 : Idx == 2 ? -1 : -4;
  // A header not in use is still added, with height 0.
  TextPrinter()->AddGrid(this, sivu, Pix2mm(Left()), Pix2mm(Top()), Pix2mm(Width()), FInUse ? Pix2mm(Height()) : 0);
  AddKuvat(sivu);
}

QString TFooterGrid::GetGridTyyppi() const { return QStringLiteral("Footer"); }

void TFooterGrid::AddToTulostaja(int Idx) {
  if (!TextPrinter()) return;
  const int sivu = Idx == 1 ? -3 : Idx == 2 ? -1 : -2;
  // A footer not in use shrinks to zero height at its own bottom edge, so the space it would have
  // taken is free.
  TextPrinter()->AddGrid(this, sivu, Pix2mm(Left()), Pix2mm(FInUse ? Top() : Top() + Height()), Pix2mm(Width()),
                         FInUse ? Pix2mm(Height()) : 0);
  AddKuvat(sivu);
}

TTulSuoritusGrid::TTulSuoritusGrid(TComponent* AOwner) : TTulEditGrid(AOwner) {
  FTulostusTyyppi = 1;
  // The colour must agree with LuettelonVari below, from which SetLuettelo recomputes it;
  // otherwise switching list mode off would leave a different colour. The other coloured kinds
  // follow the same rule.
  SetColor(clYellow);
}

QString TTulSuoritusGrid::GetGridTyyppi() const { return QStringLiteral("Grades"); }
TColor TTulSuoritusGrid::LuettelonVari() const { return clYellow; }

// This kind is placed relative to header and footer whether or not list mode is on, and the index
// is ignored.
void TTulSuoritusGrid::AddToTulostaja(int) {
  if (TextPrinter()) AddRelative(0);
}

TTulPkGrid::TTulPkGrid(TComponent* AOwner) : TTulEditGrid(AOwner) {
  FTulostusTyyppi = 2;
  SetColor(clYellow);
}

QString TTulPkGrid::GetGridTyyppi() const { return QStringLiteral("Grading"); }
bool TTulPkGrid::GetVarjostus() const { return VarjostusLippu(); }
TColor TTulPkGrid::LuettelonVari() const { return clYellow; }

void TTulPkGrid::AddToTulostaja(int) {
  if (TextPrinter()) AddRelative(0);
}

TTulPoissaoloGrid::TTulPoissaoloGrid(TComponent* AOwner) : TTulEditGrid(AOwner) {
  FTulostusTyyppi = 4;
  SetColor(clMoneyGreen);
}

QString TTulPoissaoloGrid::GetGridTyyppi() const { return QStringLiteral("Attendance"); }
TColor TTulPoissaoloGrid::LuettelonVari() const { return clMoneyGreen; }

void TTulPoissaoloGrid::AddToTulostaja(int) {
  if (TextPrinter()) AddRelative(0);
}

TTulOpsiKurssiGrid::TTulOpsiKurssiGrid(TComponent* AOwner) : TTulEditGrid(AOwner) {
  FTulostusTyyppi = 5;
  SetColor(clYellow);
}

QString TTulOpsiKurssiGrid::GetGridTyyppi() const { return QStringLiteral("Courses"); }
TColor TTulOpsiKurssiGrid::LuettelonVari() const { return clYellow; }

void TTulOpsiKurssiGrid::AddToTulostaja(int) {
  if (TextPrinter()) AddRelative(0);
}

// ---------------------------------------------------------------------------
// TTulEditPohja

TTulEditPohja::TTulEditPohja(TComponent* AOwner) : TCustomControl(AOwner) {
  // Detached from the parent's colour so that the page area keeps its own white.
  SetParentColor(false);
  SetColor(clWhite);
}

void TTulEditPohja::Enable(bool OnOff) {
  // The controls on the page are switched one by one in addition to the page, so that they also
  // take on the enabled or disabled state themselves.
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->SetEnabled(OnOff);
  SetEnabled(OnOff);
}

void TTulEditPohja::Paint() {
  TCustomControl::Paint();
  TCanvas* c = Canvas();
  // Pen settings are given in full, as the canvas may have been left with another style or mode.
  c->Pen()->SetColor(clBlack);
  c->Pen()->SetStyle(psSolid);
  c->Pen()->SetMode(pmCopy);
  c->Brush()->SetColor(Color());
  c->Rectangle(0, 0, Width(), Height());
  // The rectangle above has just painted over the band, so a visible one is drawn again.
  if (FNauha && FNauha->Painted()) FNauha->RePaint();
}

bool TTulEditPohja::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  // The base class gets the wheel first, and the page's own events run only if it did not handle
  // it. A delta of zero counts as up, and without a handler the result is false.
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  bool handled = false;
  const TMouseWheelUpDownEvent& tapahtuma = WheelDelta < 0 ? OnMouseWheelDown : OnMouseWheelUp;
  if (tapahtuma) tapahtuma(this, Shift, MousePos, handled);
  return handled;
}
