/*
 * Paints the tabs of both tab controls through one routine, PaintQuorTabs, which calls PaintTab
 * for each tab and draws the page area between the other tabs and the current one. The font
 * settings come in as a TQuorTabFont, whose callback can override colour and style tab by tab.
 * Setters for the defaults store the value and ask for a repaint.
 */
#include "controls/TabCtrls.h"

#include <QString>

namespace tabctrls {

TThemedTab TabElement(TTabPosition Position, bool Selected) {
  switch (Position) {
    case tpBottom: return Selected ? ttTabItemBothEdgeSelected : ttTabItemBothEdgeNormal;
    case tpLeft: return Selected ? ttTabItemLeftEdgeSelected : ttTabItemLeftEdgeNormal;
    case tpRight: return Selected ? ttTabItemRightEdgeSelected : ttTabItemRightEdgeNormal;
    case tpTop: break;
  }
  return Selected ? ttTabItemSelected : ttTabItemNormal;
}

// Text turned by Angle degrees at (X, Y), on a transparent background.
void RotatedText(TCanvas* Canvas, int X, int Y, const QString& Text, int Angle) {
  const int oldOrientation = Canvas->Font()->Orientation();
  const TBrushStyle oldBrush = Canvas->Brush()->Style();
  // Orientation counts tenths of a degree, so 90 degrees is set as 900.
  Canvas->Font()->SetOrientation(Angle * 10);
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->TextOut(X, Y, Text);
  Canvas->Font()->SetOrientation(oldOrientation);
  Canvas->Brush()->SetStyle(oldBrush);
}

void PaintTab(TCustomTabControl* Control, TCanvas* Canvas, const TQuorTabFont& Font, int Index, bool Styles) {
  TRect r = Control->TabRect(Index);
  if (r.Left < 0) return;  // scrolled out of view
  const bool current = Index == Control->ShownTab();
  const TTabPosition position = Control->TabPosition();
  const bool horizontal = position == tpTop || position == tpBottom;
  // The current tab grows over its neighbours, which is why it has to be painted last. At the top
  // or bottom (50, 2, 110, 22) becomes (48, 0, 112, 24). On the sides it gains two pixels at the
  // left, while the others lose two at the right.
  if (horizontal) {
    if (current) r = TRect(r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2);
  } else if (current) {
    r.Left -= 2;
  } else {
    r.Right -= 2;
  }
  TColor color = Font.DefaultFontColor;
  TFontStyles style = Font.DefaultFontStyle;
  if (Font.OnGetTabFont) Font.OnGetTabFont(color, style, Index);
  Canvas->Font()->Assign(*Control->Font());
  Canvas->Font()->SetColor(color);
  Canvas->Font()->SetStyle(style);
  if (!Styles) return;
  DrawThemedTab(Canvas, TabElement(position, current), r);

  // Shifted only after the tab itself is drawn, so just the text moves, one pixel outward.
  if (current && position == tpTop) r.Offset(0, -1);
  if (current && position == tpBottom) r.Offset(0, 1);
  const QString text = Control->TabText(Index);
  const int w = Canvas->TextWidth(text);
  const int h = Canvas->TextHeight(text);
  switch (position) {
    case tpTop:
    case tpBottom: RotatedText(Canvas, r.Left + (r.Width() - w) / 2, r.Top + (r.Height() - h) / 2, text, 0); break;
    case tpLeft:
      // Text turned by 90 degrees runs upward from its start point, so it starts half its width
      // below the centre. In a tab of 24 by 100 at (0, 0), text of 60 by 14 starts at (5, 80);
      // turned the other way, on the right side, it starts at (19, 20).
      RotatedText(Canvas, r.Left + r.Width() / 2 - h / 2, r.Top + r.Height() / 2 + w / 2, text, 90);
      break;
    case tpRight:
      RotatedText(Canvas, r.Left + r.Width() / 2 + h / 2, r.Top + r.Height() / 2 - w / 2, text, -90);
      break;
  }
}

}  // namespace tabctrls

void PaintQuorTabs(TCustomTabControl* Control, TCanvas* Canvas, const TQuorTabFont& Font) {
  const bool styles = StyleServicesAvailable();
  const int current = Control->ShownTab();
  const int count = Control->TabCount();
  for (int i = 0; i < count; ++i)
    if (i != current) tabctrls::PaintTab(Control, Canvas, Font, i, styles);
  const int w = Control->Width(), h = Control->Height();
  TRect pane(0, 0, w, h);
  // With no valid current tab the page area stays the whole window and no tab is painted last.
  if (current >= 0 && current < count) {
    // The page area starts at the current tab's inner edge; measured from
    // its bottom edge whatever the side, it would cover the tabs below a
    // tab on the left or right and every tab at the bottom.
    const TRect t = Control->TabRect(current);
    switch (Control->TabPosition()) {
      case tpTop: pane = TRect(0, t.Bottom, w + 2, h); break;
      case tpBottom: pane = TRect(0, 0, w + 2, t.Top); break;
      case tpLeft: pane = TRect(t.Right, 0, w, h + 2); break;
      case tpRight: pane = TRect(0, 0, t.Left, h + 2); break;
    }
  }
  if (styles) DrawThemedTab(Canvas, ttPane, pane);
  if (current >= 0 && current < count) tabctrls::PaintTab(Control, Canvas, Font, current, styles);
}

void TQuorTabControl::SetDefaultFontColor(TColor Value) {
  FFont.DefaultFontColor = Value;
  Invalidate();
}

void TQuorTabControl::SetDefaultFontStyle(TFontStyles Value) {
  FFont.DefaultFontStyle = Value;
  Invalidate();
}

void TQuorPageControl::SetDefaultFontColor(TColor Value) {
  FFont.DefaultFontColor = Value;
  Invalidate();
}

void TQuorPageControl::SetDefaultFontStyle(TFontStyles Value) {
  FFont.DefaultFontStyle = Value;
  Invalidate();
}
