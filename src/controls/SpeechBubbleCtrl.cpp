/*
 * Lays out and paints a bubble whose body, pointer, icon and text all follow from a few stored
 * settings. Setters for text, geometry and colour store the value, then call Changed where the
 * measured size may depend on it, or else just repaint. Measuring and drawing share BodyRect,
 * IconSpace and WrappedLines, so a change in one of them moves both. Paint repeats the layout
 * before it draws body, pointer, text and icon, in that order.
 */
#include "controls/SpeechBubbleCtrl.h"

#include <QRegularExpression>
#include <algorithm>

#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "platform/Dialogs.h"
#include "platform/Imaging.h"

TSpeechBubbleControl::TSpeechBubbleControl(TComponent* AOwner)
    : TCustomControl(AOwner), FLines(std::make_unique<TSafeStringList>()) {
  FBackColor = LightenColor(ColorToRGB(clInfoBk), 7);
  FLineColor = ScaleColor(FBackColor, 80);
  Font()->SetColor(clBlack);
  Font()->SetSize(8);
  SetParentColor(true);
}

TSpeechBubbleControl::~TSpeechBubbleControl() = default;

void TSpeechBubbleControl::Changed() {
  ApplyAutoSize();
  Invalidate();
}

void TSpeechBubbleControl::SetText(const QString& Value) {
  FText = Value;
  Changed();
}

void TSpeechBubbleControl::AddLine(const QString& Text) {
  FLines->Add(Text);
  Changed();
}

void TSpeechBubbleControl::SetBubbleDirection(TBubbleDirection Value) {
  FBubbleDirection = Value;
  Changed();
}
void TSpeechBubbleControl::SetBubbleShape(FBubbleShape Value) {
  FPointerShape = Value;
  Invalidate();
}
void TSpeechBubbleControl::SetBubblePosition(int Value) {
  FBubblePosition = Value;
  Invalidate();
}
void TSpeechBubbleControl::SetBubbleSize(int Value) {
  FBubbleSize = Value;
  Changed();
}
void TSpeechBubbleControl::SetRounded(int Value) {
  FRounded = Value;
  Invalidate();
}
void TSpeechBubbleControl::SetMargin(int Value) {
  FMargin = Value;
  Changed();
}
void TSpeechBubbleControl::SetTextAligment(TAlignment Value) {
  FTextAligment = Value;
  Invalidate();
}
void TSpeechBubbleControl::SetBackColor(TColor Value) {
  FBackColor = Value;
  Invalidate();
}
void TSpeechBubbleControl::SetLineColor(TColor Value) {
  FLineColor = Value;
  Invalidate();
}

void TSpeechBubbleControl::SetAutoWidth(bool Value) {
  FAutoWidth = Value;
  if (Value) SetWidth(MaxWidth());
}

void TSpeechBubbleControl::SetAutoHeight(bool Value) {
  FAutoHeight = Value;
  if (Value) SetHeight(MaxHeight());
}

void TSpeechBubbleControl::ApplyAutoSize() {
  if (FSizing) return;
  FSizing = true;
  // Width goes first: MaxHeight wraps the text by the width the control has at that moment.
  if (FAutoWidth) SetWidth(MaxWidth());
  if (FAutoHeight) SetHeight(MaxHeight());
  FSizing = false;
}

// The icon is placed before the panel because PlacePanel reads IconSpace, which depends on the
// icon's Left.
void TSpeechBubbleControl::Resize() {
  TCustomControl::Resize();
  PlaceIcon();
  if (FChildPanel) PlacePanel();
}

// Puts the bubble into the same parent as the given control. Anything that is not a TControl, null
// included, clears the link but leaves the bubble's parent as it was.
void TSpeechBubbleControl::SetParentControl(TObject* Value) {
  if (auto* c = dynamic_cast<TControl*>(Value)) {
    SetParent(c->Parent());
    FParentControl = Value;
  } else {
    FParentControl = nullptr;
  }
}

void TSpeechBubbleControl::SetIcon(int Value) {
  if (Value == 0) return;
  if (!FIcon) FIcon = std::make_unique<TImage>();
  FIcon->SetAutoSize(true);
  FIcon->SetBounds(9, 9, FIcon->Width(), FIcon->Height());
  const int size = ScaleByDpi(32);
  TBitmap bmp(size, size);
  bmp.Canvas()->Brush()->SetColor(FBackColor);
  bmp.Canvas()->FillRect(TRect(0, 0, size, size));
  if (!DrawSystemIcon(*bmp.Canvas(), 0, 0, Value, size)) {
    FIcon->SetVisible(false);
    Changed();
    return;
  }
  FIcon->Picture()->SetGraphic(&bmp);
  FIcon->SetBounds(9, 9, size, size);
  FIcon->SetVisible(true);
  // PlaceIcon moves an icon that does not fit out of sight, so the control is widened first. A 32
  // pixel icon at 9 with a margin of 5 needs 46: 46 - 5 = 41 just holds 9 + 32.
  if (Width() < FIcon->Left() + FIcon->Width() + FMargin) SetWidth(FIcon->Left() + FIcon->Width() + FMargin);
  Changed();
}

// The panel is held as a plain pointer, not owned through it. Null leaves an earlier panel in
// place.
void TSpeechBubbleControl::AddPanel(TPanel* Panel) {
  if (!Panel) return;
  Panel->SetParent(this);
  Panel->SetParentColor(false);
  Panel->SetColor(FBackColor);
  Panel->SetBevelInner(bvNone);
  Panel->SetBevelOuter(bvNone);
  Panel->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  FChildPanel = Panel;
  PlacePanel();
}

// Leaves one pixel around the box and FBubbleSize on the pointer's side. For 100 by 60 and size 5,
// bdTop gives (1, 6, 99, 59) and bdBottom (1, 1, 99, 55).
TRect TSpeechBubbleControl::BodyRect() const {
  const int w = Width(), h = Height(), s = FBubbleSize;
  switch (FBubbleDirection) {
    case bdTop: return TRect(1, s + 1, w - 1, h - 1);
    case bdLeft: return TRect(s + 1, 1, w - 1, h - 1);
    case bdBottom: return TRect(1, 1, w - 1, h - s);
    case bdRight: return TRect(1, 1, w - s, h - 1);
    case bdNone: break;
  }
  return TRect(1, 1, w - 1, h - 1);
}

// The base starts FBubblePosition along the side; the tip lies FBubbleSize further along and
// outward. A wide pointer's base goes on past the tip, a thin one's ends level with it. With
// position 10, size 5 and a body starting at (1, 6), bdTop gives (11, 6), (16, 1) and (22, 7), or
// (16, 7) when thin.
std::array<TPoint, 3> TSpeechBubbleControl::PointerPoints() const {
  const TRect b = BodyRect();
  const int s = FBubbleSize, p = FBubblePosition;
  const bool wide = FPointerShape == bsWide;
  switch (FBubbleDirection) {
    case bdTop:
      return {TPoint(b.Left + p, b.Top), TPoint(b.Left + p + s, b.Top - s),
              wide ? TPoint(b.Left + p + 2 * s + 1, b.Top + 1) : TPoint(b.Left + p + s, b.Top + 1)};
    case bdLeft:
      return {TPoint(b.Left, b.Top + p), TPoint(b.Left - s, b.Top + p + s),
              wide ? TPoint(b.Left + 1, b.Top + p + 2 * s + 1) : TPoint(b.Left + 1, b.Top + p + s)};
    case bdBottom:
      return {TPoint(b.Left + p, b.Bottom - 1), TPoint(b.Left + p + s, b.Bottom + s - 1),
              wide ? TPoint(b.Left + p + 2 * s + 1, b.Bottom - 2) : TPoint(b.Left + p + s, b.Bottom - 2)};
    case bdRight:
      return {TPoint(b.Right - 1, b.Top + p), TPoint(b.Right + s - 1, b.Top + p + s),
              wide ? TPoint(b.Right - 2, b.Top + p + 2 * s + 1) : TPoint(b.Right - 2, b.Top + p + s)};
    case bdNone: break;
  }
  return {TPoint(0, 0), TPoint(0, 0), TPoint(0, 0)};
}

// Width taken by the icon, margin included: 9 + 32 + 5 = 46. An icon that PlaceIcon has moved out
// of sight still counts for one margin, as its Left is minus its width.
int TSpeechBubbleControl::IconSpace() const {
  if (FIcon && FIcon->Visible()) return FIcon->Left() + FIcon->Width() + FMargin;
  return 0;
}

void TSpeechBubbleControl::PlaceIcon() {
  if (!FIcon) return;
  int x = 9, y = 9;
  if (FBubbleDirection == bdTop) y = FBubbleSize + 9;
  if (FBubbleDirection == bdLeft) x = FBubbleSize + 9;
  // An icon that does not fit is put out of sight rather than over the edge.
  if (Width() - FMargin < x + FIcon->Width()) x = -FIcon->Width();
  FIcon->SetBounds(x, y, FIcon->Width(), FIcon->Height());
}

void TSpeechBubbleControl::PlacePanel() {
  if (!FChildPanel) return;
  const int w = Width(), h = Height(), s = FBubbleSize, is = IconSpace();
  int top = 5, left = 5 + is, width = w - 11 - is, height = h - 10;
  switch (FBubbleDirection) {
    case bdTop: top = s + 5; height = h - 15; break;
    case bdLeft: left = s + 5 + is; width = w - 15 - is; break;
    case bdBottom: height = h - 15; break;
    case bdRight: width = w - 15 - is; break;
    case bdNone: break;
  }
  FChildPanel->SetBounds(left, top, width, height);
}

// The pattern tries the two-character line end first, so that it counts as one break and not two.
// Empty lines stay as empty paragraphs.
QStringList TSpeechBubbleControl::SourceParagraphs() const {
  // A text set since the last paint is not yet in the lines; painting
  // takes the lines from it.
  if (!FText.isEmpty()) return FText.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  QStringList r;
  for (int i = 0; i < FLines->Count(); ++i) r << FLines->Strings(i);
  return r;
}

void TSpeechBubbleControl::PrepareFont(bool withColour) {
  TFont* f = Canvas()->Font();
  f->SetName(Font()->Name());
  f->SetSize(Font()->Size());
  f->SetStyle(Font()->Style());
  if (withColour) f->SetColor(Font()->Color());
}

// Greedy wrapping: a word joins the line while the joined text is narrower than avail. A body of
// 98 with a margin of 5 and no icon leaves 87, so 86 pixels still fit and 87 start a new line. A
// word wider than that is not split but gets its own line.
QStringList TSpeechBubbleControl::WrappedLines(int BodyWidth) {
  PrepareFont(false);
  TCanvas* c = Canvas();
  const int avail = BodyWidth - 2 * FMargin - IconSpace() - 1;
  QStringList out;
  for (const QString& para : SourceParagraphs()) {
    std::unique_ptr<TSafeStringList> words = SplitQuoted(para, true, QLatin1Char(' '), QLatin1Char('"'), false);
    QString line;
    for (int i = 0; i < words->Count(); ++i) {
      const QString word = words->Strings(i);
      if (line.isEmpty()) {
        line = word;
        continue;
      }
      if (c->TextWidth(line + QLatin1Char(' ') + word) < avail) {
        line += QLatin1Char(' ') + word;
      } else {
        out << line;
        line = word;
      }
    }
    // Reached for an empty paragraph too, which keeps blank lines in the text.
    out << line;
  }
  return out;
}

// Three lines of 13 pixels with a margin of 5 at normal scale need 39 + 10 + 2 = 51; a pointer of
// size 5 at the top or bottom makes it 57.
int TSpeechBubbleControl::TextHeightNeeded(int BodyWidth) {
  PrepareFont(false);
  const int lh = Canvas()->TextHeight(QStringLiteral("X"));
  const int n = static_cast<int>(WrappedLines(BodyWidth).size());
  int result = (n > 0 ? lh * n : lh) + 2 * FMargin + ScaleByDpi(2);
  // IconSpace is a width, but the icon is square, so it also serves as the least height.
  result = std::max(result, IconSpace() + ScaleByDpi(5));
  if (FBubbleDirection == bdTop || FBubbleDirection == bdBottom) result += FBubbleSize + 1;
  return result;
}

// Width at which no paragraph has to wrap, unless a maximum width is set. IconSpace is taken off
// that limit because it is added back at the end: a limit of 200 with 46 for the icon caps the
// text part at 154.
int TSpeechBubbleControl::TextWidthNeeded() {
  PrepareFont(false);
  TCanvas* c = Canvas();
  int result = 0;
  const QStringList rivit = SourceParagraphs();
  for (const QString& r : rivit) result = std::max(result, c->TextWidth(r));
  if (!rivit.isEmpty()) result += 2 * FMargin + ScaleByDpi(10);
  const int maxW = const_cast<TSpeechBubbleControl*>(this)->Constraints().MaxWidth();
  if (maxW > 0) result = std::min(result, maxW - IconSpace());
  if (FBubbleDirection == bdLeft || FBubbleDirection == bdRight) result += FBubbleSize;
  return result + IconSpace();
}

int TSpeechBubbleControl::MaxWidth() { return TextWidthNeeded(); }

int TSpeechBubbleControl::MaxHeight() {
  const TRect b = BodyRect();
  return TextHeightNeeded(b.Right - b.Left);
}

// Layout is repeated here because Lines() lets callers change the text without Changed being
// called. While FText is not empty it replaces the contents of FLines at each paint. BodyRect is
// read after ApplyAutoSize, which can change the size.
void TSpeechBubbleControl::Paint() {
  if (!FText.isEmpty()) {
    FLines->Clear();
    for (const QString& s : FText.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) FLines->Add(s);
  }
  PlaceIcon();
  ApplyAutoSize();
  if (FChildPanel) PlacePanel();
  const TRect body = BodyRect();
  DrawBody(body);
  DrawPointer(body);
  DrawTextLines(body);
  if (FIcon && FIcon->Visible() && FIcon->Picture()->Graphic())
    Canvas()->Draw(FIcon->Left(), FIcon->Top(), FIcon->Picture()->Graphic());
}

// While TransparentBackColor is -1, the parent's colour is fetched and kept there for later
// paints; setting it back to -1 makes the next paint fetch it again.
void TSpeechBubbleControl::DrawBody(const TRect& body) {
  TCanvas* c = Canvas();
  // The parent shows through outside the rounded box.
  if (TransparentBackColor == -1 && Parent()) TransparentBackColor = ColorToRGB(Parent()->Color());
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(TransparentBackColor == -1 ? ColorToRGB(clBtnFace) : TransparentBackColor);
  c->FillRect(TRect(0, 0, Width(), Height()));
  c->Pen()->SetColor(FLineColor);
  c->Brush()->SetColor(FBackColor);
  c->RoundRect(body, FRounded, FRounded);
}

void TSpeechBubbleControl::DrawPointer(const TRect& body) {
  (void)body;
  if (FBubbleDirection == bdNone) return;
  TCanvas* c = Canvas();
  const auto p = PointerPoints();
  // Painting the triangle in the bubble's colour wipes out the body's border along the base. Only
  // the two outer sides are then lined, so pointer and body look like one shape; DrawBody must
  // have run before.
  c->Pen()->SetColor(FBackColor);
  c->Brush()->SetColor(FBackColor);
  c->Polygon({p[0], p[1], p[2]});
  c->Pen()->SetColor(FLineColor);
  c->MoveTo(p[0].X, p[0].Y);
  c->LineTo(p[1].X, p[1].Y);
  c->LineTo(p[2].X, p[2].Y);
}

void TSpeechBubbleControl::DrawTextLines(const TRect& body) {
  const int avail = body.Right - body.Left - 2 * FMargin - IconSpace() - 1;
  if (avail < 0) return;
  const QStringList lines = WrappedLines(body.Right - body.Left);
  TCanvas* c = Canvas();
  PrepareFont(true);
  const int lh = c->TextHeight(QStringLiteral("X"));
  int x = body.Left + FMargin + IconSpace();
  int y = body.Top + FMargin;
  c->Brush()->SetStyle(bsClear);
  for (const QString& line : lines) {
    const TRect box(x, y, x + avail, y + lh);
    int tx = x;
    const int tw = c->TextWidth(line);
    if (FTextAligment == taRightJustify) tx += avail - tw - 1;
    else if (FTextAligment == taCenter) tx += (avail - tw) / 2 - 1;
    c->TextRect(box, tx, y, line);
    y += lh;
    x = body.Left + FMargin + IconSpace() + 1;
  }
  c->Brush()->SetStyle(bsSolid);
}
