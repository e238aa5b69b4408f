/*
 * Supplies free functions for splitters, menu separators, colour arithmetic, fitting text to a
 * pixel width and small canvas drawings. The colour functions split a TColor into channels,
 * compute on them and pack them again through the helpers in the unnamed namespace. The frame, box
 * and check mark routines build on these, deriving their shades from one base colour or using
 * fixed ones for clNone. WrapTextToWidth breaks lines between words and leaves any piece that is
 * still too wide to EllipsisText. No state is kept between calls.
 */
#include "controls/CliGfxUtils.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Clipboard.h"
#include "platform/Controls.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"

namespace {
// A TColor holds red in its lowest byte and blue in its third, the reverse of the usual RRGGBB
// notation: pure red is 0x0000FF.
int GfxR(TColor c) { return c & 0xFF; }
int GfxG(TColor c) { return (c >> 8) & 0xFF; }
int GfxB(TColor c) { return (c >> 16) & 0xFF; }
// Channels must already be within 0 to 255, as a larger one would spill into its neighbour;
// callers clamp first where their arithmetic can leave that range.
TColor GfxRGB(int r, int g, int b) { return static_cast<TColor>(r | (g << 8) | (b << 16)); }
int GfxClamp(int v) { return std::clamp(v, 0, 255); }

// Pen colour restored when the drawing routine returns.
class TGfxPenKeeper {
 public:
  explicit TGfxPenKeeper(TCanvas* c) : FCanvas(c), FColor(c->Pen()->Color()) {}
  ~TGfxPenKeeper() { FCanvas->Pen()->SetColor(FColor); }
  // A copy would write the saved colour back a second time, at the end of its own scope.
  TGfxPenKeeper(const TGfxPenKeeper&) = delete;
  TGfxPenKeeper& operator=(const TGfxPenKeeper&) = delete;

 private:
  TCanvas* FCanvas;
  TColor FColor;
};

TColor GfxPick(TColor color, TColor derived, TColor fallback) { return color == clNone ? fallback : derived; }
}  // namespace

TSplitter* AddSplitter(TWinControl* Owner, TControl* Control) {
  // Other alignments are refused before anything is allocated.
  if (Control->Align() != alLeft && Control->Align() != alRight)
    throw TGfxVirhe(QStringLiteral("Wrong alignment in AddSplitter!"));
  auto* s = new TSplitter(Owner);
  // Alignment and position are set before the parent, so the splitter already lies on the inner
  // side of the control when it joins the layout. For a left-aligned control at 0 with width 200
  // it starts at 201.
  s->SetAlign(Control->Align());
  if (Control->Align() == alLeft)
    s->SetLeft(Control->Left() + Control->Width() + 1);
  else
    s->SetLeft(Control->Left() - 1);
  s->SetParent(Owner);
  return s;
}

TSplitter* AddHorizSplitter(TWinControl* Owner, TControl* Control) {
  if (Control->Align() != alTop && Control->Align() != alBottom)
    throw TGfxVirhe(QStringLiteral("Wrong alignment in AddHorizSplitter!"));
  auto* s = new TSplitter(Owner);
  s->SetAlign(Control->Align());
  // Same scheme as AddSplitter turned by a quarter: just below a top-aligned control, just above a
  // bottom-aligned one.
  if (Control->Align() == alTop)
    s->SetTop(Control->Top() + Control->Height() + 1);
  else
    s->SetTop(Control->Top() - 1);
  s->SetParent(Owner);
  return s;
}

void AddMenuSeparator(TMenuItem* Item) {
  // The separator gets the same owner as the item it is added to, so it is freed along with that
  // owner's other components.
  auto* m = new TMenuItem(Item->Owner());
  m->SetCaption(QStringLiteral("-"));
  Item->Add(m);
}

void InsertMenuSeparator(TMenu* Menu, int Index) {
  auto* m = new TMenuItem(Menu->Owner());
  m->SetCaption(QStringLiteral("-"));
  // An index of -1 appends; other values are passed on unchecked as the insert position.
  if (Index == -1)
    Menu->Items()->Add(m);
  else
    Menu->Items()->Insert(Index, m);
}

void EnableGroupBox(TGroupBox* Box, bool Value) {
  // Direct children get the same value as the box, so a child that was disabled on its own is
  // enabled again by a later call with true.
  for (int i = 0; i < Box->ControlCount(); ++i) Box->Controls(i)->SetEnabled(Value);
  Box->SetEnabled(Value);
}

bool ClipboardHasText() { return Clipboard()->HasFormat(CF_TEXT); }

TColor LightenColor(TColor Color, int Percent) {
  const TColor c = ColorToRGB(Color);
  // The percentage is of the full channel range, not of the colour: 10 adds 25 to each channel and
  // -10 takes 25 away. Clamping can shift the hue when one channel reaches its end before the
  // others.
  const int d = Percent * 255 / 100;
  return GfxRGB(GfxClamp(GfxR(c) + d), GfxClamp(GfxG(c) + d), GfxClamp(GfxB(c) + d));
}

TColor ScaleColor(TColor Color, int Percent) {
  const TColor c = ColorToRGB(Color);
  const float f = static_cast<float>(Percent) / 100.0f;
  // Works in proportion to each channel and drops the fraction, so 255 at 50 percent becomes 127
  // and black stays black at any percentage.
  auto sc = [f](int v) { return GfxClamp(static_cast<int>(std::trunc(static_cast<float>(v) * f))); };
  return GfxRGB(sc(GfxR(c)), sc(GfxG(c)), sc(GfxB(c)));
}

TColor InvertColor(TColor Color) {
  // System colours are negative values that ColorToRGB would resolve; here they raise an error
  // instead. The byte above the three channels is carried over unchanged.
  if (Color < 0) throw ERangeError(QStringLiteral("Range check error"));
  return GfxRGB(255 - GfxR(Color), 255 - GfxG(Color), 255 - GfxB(Color)) | (Color & ~0xFFFFFF);
}

bool IsDarkColor(TColor Color, int Limit) {
  const TColor c = ColorToRGB(Color);
  // The weights add up to 256, so the shift by 8 brings the sum back to 0 to 255. Pure red gives
  // 19635 >> 8 = 76 and counts as dark at a limit of 100, while pure green gives 150 and does not.
  return ((GfxR(c) * 77 + GfxG(c) * 151 + GfxB(c) * 28) >> 8) < Limit;
}

TColor ContrastTextColor(TColor Back, TColor Text) {
  // Only dark text on a dark background is replaced, by white; light text on a light background
  // comes back as it was.
  if (IsDarkColor(Back, 100) && IsDarkColor(Text, 100)) return 0xFFFFFF;
  return Text;
}

void RGBToHSL(int R, int G, int B, int& H, int& S, int& L) {
  const double r = R / 255.0, g = G / 255.0, b = B / 255.0;
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  double h = 0, s = 0;
  const double l = (mx + mn) / 2;
  // Greys have no spread between channels, so hue and saturation stay 0 and the divisions by d
  // below are avoided.
  if (mx != mn) {
    const double d = mx - mn;
    s = l < 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
    if (r == mx)
      h = (g - b) / d;
    else if (g == mx)
      h = (b - r) / d + 2;
    else
      h = (r - g) / d + 4;
    h /= 6;
    // Reds leaning to blue come out negative and are moved up one turn. Rounding can then reach a
    // full 360: 255, 0, 1 gives 359.76, hence H = 360.
    if (h < 0) h += 1;
  }
  H = static_cast<int>(std::nearbyint(h * 360));
  S = static_cast<int>(std::nearbyint(s * 100));
  L = static_cast<int>(std::nearbyint(l * 100));
}

void HSLToRGB(int H, int S, int L, int& R, int& G, int& B) {
  R = G = B = 0;
  // Input outside the ranges leaves the result black.
  if (H < 0 || H > 359 || S < 0 || S > 100 || L < 0 || L > 100) return;
  // One sixth of the colour circle is 60 degrees, and 255 / 60 = 4.25 is the channel's change per
  // degree. In each sixth one channel is 255, one is 0 and one moves: hue 90 gives red 255 - 30 *
  // 4.25 = 127.5, rounded to 128, with green 255.
  const double k = 4.25;
  auto rd = [](double v) { return static_cast<int>(std::nearbyint(v)); };
  double r, g, b;
  if (H <= 60) {
    r = 255; g = rd(H * k); b = 0;
  } else if (H <= 120) {
    r = rd(255 - (H - 60) * k); g = 255; b = 0;
  } else if (H <= 180) {
    r = 0; g = 255; b = rd((H - 120) * k);
  } else if (H <= 240) {
    r = 0; g = rd(255 - (H - 180) * k); b = 255;
  } else if (H <= 300) {
    r = rd((H - 240) * k); g = 0; b = 255;
  } else {
    r = 255; g = 0; b = rd(255 - (H - 300) * k);
  }
  const double e = std::abs(S - 100) / 100.0;
  // Lower saturation pulls each channel towards the middle grey 128. At S 50 a channel of 255
  // becomes 192 and one of 0 becomes 64; at S 0 all three are 128.
  auto sat = [&](double c) { return static_cast<double>(rd(c - (c - 128) * e)); };
  r = sat(r); g = sat(g); b = sat(b);
  const double l = (L - 50) / 50.0;
  // Lightness 50 changes nothing, higher values move towards white and lower ones towards black.
  // At L 75 a channel of 192 goes half of the way to 255 and ends at 224.
  auto lig = [&](double c) {
    if (l > 0) return static_cast<double>(rd(c + (255 - c) * l));
    if (l < 0) return static_cast<double>(rd(c + c * l));
    return c;
  };
  R = GfxClamp(static_cast<int>(lig(r)));
  G = GfxClamp(static_cast<int>(lig(g)));
  B = GfxClamp(static_cast<int>(lig(b)));
}

TColor AdjustColorHSL(TColor Color, int Lightness, int Saturation, int Hue) {
  int h, s, l;
  RGBToHSL(GfxR(Color), GfxG(Color), GfxB(Color), h, s, l);
  // A parameter outside its range, 0 included, keeps the colour's own component. Hue 0 can
  // therefore only be requested as 360.
  if (Lightness >= 1 && Lightness <= 100) l = Lightness;
  if (Saturation >= 1 && Saturation <= 100) s = Saturation;
  if (Hue >= 1 && Hue <= 360) h = Hue;
  // A hue of 360 is the same angle as 0.
  if (h >= 360) h -= 360;
  int r, g, b;
  HSLToRGB(h, s, l, r, g, b);
  return GfxRGB(r, g, b);
}

TColor TextToColor(const QString& Text, TColor Default) {
  QString t = Text;
  // Web notation is turned into the $BBGGRR form that matches TColor: "#FF8000" becomes "$0080FF".
  // Characters after the seventh are dropped.
  if (t.startsWith(QLatin1Char('#')) && t.size() >= 7)
    t = QLatin1Char('$') + t.mid(5, 2) + t.mid(3, 2) + t.mid(1, 2);
  TColor c = 0;
  if (IdentToColor(t, c)) return c;
  bool ok = false;
  qlonglong v = 0;
  if (t.startsWith(QLatin1Char('$')))
    v = t.mid(1).toLongLong(&ok, 16);
  else
    v = t.toLongLong(&ok, 10);
  // A number equal to 0 gives Default just as unreadable text does.
  if (!ok || v == 0) return Default;
  return static_cast<TColor>(v);
}

TColor AnsiTextToColor(const QByteArray& Text, TColor Default) {
  return TextToColor(QString::fromLatin1(Text), Default);
}

QString ColorToHexText(TColor Color) {
  const uint32_t v = static_cast<uint32_t>(Color);
  // The digits come out as blue, green, red, so pure red is "0000FF". With "$" in front
  // TextToColor reads this back to the same channels; with "#" it would swap red and blue.
  return QStringLiteral("%1%2%3")
      .arg((v >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((v >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg(v & 0xFF, 2, 16, QLatin1Char('0'))
      .toUpper();
}

QString EllipsisText(TCanvas* Canvas, const QString& Text, int MaxWidth, bool AtEnd, int MinLen) {
  if (MaxWidth < 1 || Text.isEmpty()) return {};
  int w = Canvas->TextWidth(Text);
  // Text of at most MinLen characters is returned whole even when it is too wide.
  if (Text.size() <= MinLen || w <= MaxWidth) return Text;
  QString s = Text;
  const QString dots = QStringLiteral("...");
  for (;;) {
    const int len = static_cast<int>(s.size());
    // Halving never cuts below MinLen characters.
    const int half = std::min(len / 2, len - std::max(MinLen, 0));
    // While the text is more than twice too wide it is halved, which saves measuring after every
    // single character; then it shrinks one character at a time. Each pass removes at least one
    // character, so the loop ends.
    if (w > 2 * MaxWidth && half > 1) {
      const int cut = half;
      if (AtEnd)
        s.chop(cut);
      else
        s.remove(std::max(0, len / 2 - (len / 2) / 2 - 1), cut);
    } else if (len > 0) {
      if (AtEnd)
        s.chop(1);
      else
        s.remove(std::max(0, len / 2 - 1), 1);
    }
    // The dots are measured along with the text, but reaching MinLen ends the loop even if the
    // result is still too wide.
    w = Canvas->TextWidth(s + dots);
    if (s.size() <= MinLen || w <= MaxWidth || s.isEmpty()) break;
  }
  if (AtEnd) return s + dots;
  const int p = static_cast<int>(s.size()) / 2;
  return s.left(std::max(0, p - 1)) + dots + s.mid(std::max(0, p - 1));
}

QString WrapTextToWidth(TCanvas* Canvas, const QString& Text, int MaxWidth) {
  QString text = Text;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QStringList lines = text.split(QLatin1Char('\n'));
  QStringList out;
  auto addLine = [&](const QString& line) {
    // Blank lines are dropped at the start of the result and kept further down.
    if (line.isEmpty() && out.isEmpty()) return;
    out << EllipsisText(Canvas, line, MaxWidth, true, 1);
  };
  for (const QString& line : lines) {
    if (Canvas->TextWidth(line) <= MaxWidth) {
      addLine(line);
      continue;
    }
    QStringList words;
    QString cur;
    bool quoted = false;
    for (QChar ch : line) {
      // In a line that has to be wrapped, quotes hold a phrase with spaces together as one word;
      // the quote characters themselves are not copied, and runs of spaces collapse into one.
      if (ch == QLatin1Char('"')) {
        quoted = !quoted;
      } else if (ch == QLatin1Char(' ') && !quoted) {
        if (!cur.isEmpty()) words << cur;
        cur.clear();
      } else {
        cur += ch;
      }
    }
    if (!cur.isEmpty()) words << cur;
    QString collected;
    for (const QString& word : words) {
      if (collected.isEmpty()) {
        // The joined line must stay below MaxWidth: one exactly that wide already breaks before
        // the new word.
        collected = word;
      } else if (Canvas->TextWidth(collected + QLatin1Char(' ') + word) < MaxWidth) {
        collected += QLatin1Char(' ') + word;
      } else {
        addLine(collected);
        collected = word;
      }
    }
    addLine(collected);
  }
  return out.join(QStringLiteral("\r\n"));
}

void TextOutRotated(TCanvas* Canvas, const TRect& Rect, int X, int Y, int Angle, const QString& Text) {
  TFont keep;
  // The font is copied by value, since the orientation is changed on the canvas's own font and has
  // to be put back afterwards.
  keep.Assign(*Canvas->Font());
  const TBrushStyle style = Canvas->Brush()->Style();
  // Angle is in degrees and the font's orientation in tenths of a degree, so 90 becomes 900.
  Canvas->Font()->SetOrientation(Angle * 10);
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->TextRect(Rect, X, Y, Text);
  Canvas->Brush()->SetStyle(style);
  Canvas->Font()->Assign(keep);
}

void DrawLine(TCanvas* Canvas, int X1, int Y1, int X2, int Y2) {
  Canvas->MoveTo(X1, Y1);
  Canvas->LineTo(X2, Y2);
}

void Draw3DFrame(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, TColor Color) {
  TGfxPenKeeper keep(Canvas);
  Canvas->Pen()->SetColor(Color == clNone ? cl3DLight : LightenColor(Color, 10));
  Canvas->MoveTo(X2, Y1);
  Canvas->LineTo(X1, Y1);
  Canvas->LineTo(X1, Y2);
  // The darker half continues from X1, Y2, where the lighter one stopped, so the order of the
  // strokes matters.
  Canvas->Pen()->SetColor(Color == clNone ? clGray : LightenColor(Color, -10));
  Canvas->LineTo(X2, Y2);
  Canvas->LineTo(X2, Y1 - 1);
}

void Draw3DBox(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, TColor Color) {
  TGfxPenKeeper keep(Canvas);
  Canvas->Pen()->SetColor(cl3DLight);
  Canvas->MoveTo(X1, Y2);
  Canvas->LineTo(X1, Y1);
  Canvas->LineTo(X2, Y1);
  // Top and left keep the fixed light colour; Color shades only the outer dark edge at 50 percent
  // and the line one pixel inside it at 70 percent.
  Canvas->Pen()->SetColor(Color == clNone ? cl3DDkShadow : ScaleColor(Color, 50));
  Canvas->LineTo(X2, Y2);
  Canvas->LineTo(X1 - 1, Y2);
  Canvas->Pen()->SetColor(Color == clNone ? clGray : ScaleColor(Color, 70));
  Canvas->MoveTo(X2 - 1, Y1 + 1);
  Canvas->LineTo(X2 - 1, Y2 - 1);
  Canvas->LineTo(X1, Y2 - 1);
}

void Draw3DSunkenBox(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, TColor Color) {
  TGfxPenKeeper keep(Canvas);
  // Swaps the edges of Draw3DBox: the dark pair lies at the top and left, the light one at the
  // bottom and right.
  Canvas->Pen()->SetColor(Color == clNone ? cl3DDkShadow : ScaleColor(Color, 50));
  Canvas->MoveTo(X1, Y2);
  Canvas->LineTo(X1, Y1);
  Canvas->LineTo(X2 + 1, Y1);
  Canvas->Pen()->SetColor(Color == clNone ? clGray : ScaleColor(Color, 70));
  Canvas->MoveTo(X2, Y1 + 1);
  Canvas->LineTo(X1 + 1, Y1 + 1);
  Canvas->LineTo(X1 + 1, Y2);
  Canvas->Pen()->SetColor(cl3DLight);
  Canvas->MoveTo(X2, Y1 + 1);
  Canvas->LineTo(X2, Y2);
  Canvas->LineTo(X1, Y2);
}

void DrawFrameRect(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, TColor Color) {
  TGfxPenKeeper keep(Canvas);
  // Arguments are evaluated before GfxPick runs, so the inner test keeps LightenColor from being
  // called with clNone.
  Canvas->Pen()->SetColor(GfxPick(Color, Color == clNone ? clGray : LightenColor(Color, -20), clGray));
  Canvas->MoveTo(X2, Y1);
  Canvas->LineTo(X1, Y1);
  Canvas->LineTo(X1, Y2);
  Canvas->LineTo(X2, Y2);
  Canvas->LineTo(X2, Y1 - 1);
}

void DrawFrameRect(TCanvas* Canvas, const TRect& Rect, TColor Color) {
  DrawFrameRect(Canvas, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, Color);
}

void DrawCheckMark(TCanvas* Canvas, const TRect& Rect, bool Checked, bool DrawBox) {
  TGfxPenKeeper keep(Canvas);
  TRect r = Rect;
  if (r.Right - r.Left < CheckSize) r.Right = r.Left + CheckSize;
  if (r.Bottom - r.Top < CheckSize) r.Bottom = r.Top + CheckSize;
  if (DrawBox) {
    Canvas->FillRect(Rect);
    // DrawFrameRect puts the pen colour back itself, so the mark below is drawn in the caller's
    // colour.
    DrawFrameRect(Canvas, r, clGray);
  }
  if (Checked) {
    const int x = std::max((r.Right - r.Left) / 2 + r.Left - 3, r.Left + 3);
    int y = (r.Bottom - r.Top) / 2 + r.Top - 1;
    // The start row is always made odd. An 11 by 11 box at 0, 0 gives x = 3 and y = 4, raised to
    // 5; three strokes one row apart then make the mark thicker.
    if (y % 2 == 0) ++y;
    for (int i = 0; i < 3; ++i) {
      const int yy = y + i;
      Canvas->MoveTo(x, yy);
      Canvas->LineTo(x + 2, yy + 2);
      Canvas->LineTo(x + 7, yy - 3);
    }
  }
}

void DrawPicturePlaceholder(TCanvas* Canvas, const TRect& Rect) {
  TGfxPenKeeper keep(Canvas);
  const TRect oldClip = Canvas->ClipRect();
  // The ellipses reach beyond the rectangle, the lower one down to Top + 400, so clipping cuts
  // them to the picture's area. The old clip is set again at the end, while the brush stays solid
  // grey.
  Canvas->SelectClipRect(Rect);
  Canvas->Brush()->SetColor(clWhite);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->FillRect(Rect);
  Canvas->Pen()->SetColor(clBlack);
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->Rectangle(Rect);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(clGray);
  const int w = Rect.Width();
  const int h = Rect.Height();
  // For a rectangle 100 wide and 200 high the lower ellipse starts at 25 + 56 = 81 below the top,
  // and the upper one spans 25 to 75 across and 20 to 70 down.
  Canvas->Ellipse(Rect.Left, Rect.Top + w / 4 + static_cast<int>(std::nearbyint(h * 0.28)), Rect.Right,
                  Rect.Top + 400);
  Canvas->Ellipse(Rect.Left + w / 4, Rect.Top + 20, Rect.Right - w / 4, Rect.Top + w / 2 + 20);
  Canvas->SelectClipRect(oldClip);
}
