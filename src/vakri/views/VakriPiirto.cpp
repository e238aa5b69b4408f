/*
 * Draws frames, hatching, masked areas and fitted or embossed text on a canvas, and wraps the
 * application's message boxes. The drawing functions share nothing but the canvas the caller
 * passes in. A pen colour or brush setting that one of them changes is put back before it returns,
 * while changes to the font stay on the canvas.
 */
#include "vakri/views/VakriPiirto.h"

#include <algorithm>

#include "controls/CliGfxUtils.h"
#include "platform/Forms.h"
#include "platform/Imaging.h"
#include "platform/Interaction.h"

void PiirraKehys(TCanvas* Canvas, int Left, int Top, int Right, int Bottom, TColor Color) {
  const TColor vanha = Canvas->Pen()->Color();
  Canvas->Pen()->SetColor(Color == clNone ? TColor(0x808080) : LightenColor(Color, -20));
  Canvas->MoveTo(Right, Top);
  Canvas->LineTo(Left, Top);
  Canvas->LineTo(Left, Bottom);
  Canvas->LineTo(Right, Bottom);
  Canvas->LineTo(Right, Top - 1);
  Canvas->Pen()->SetColor(vanha);
}

void PiirraSuorakulmio(TCanvas* Canvas, int Left, int Top, int Right, int Bottom) {
  Canvas->MoveTo(Left, Top);
  Canvas->LineTo(Right, Top);
  Canvas->LineTo(Right, Bottom);
  Canvas->LineTo(Left, Bottom);
  Canvas->LineTo(Left, Top);
}

void PiirraRajattuTeksti(TCanvas* Canvas, const TRect& Rect, TAlignment Alignment, const QString& Text) {
  QString s = Text;
  const int leveys = Rect.Right - Rect.Left;
  int w = Canvas->TextWidth(s);
  // Drops one character at a time and measures again. The empty test ends the loop when the
  // rectangle has no width at all, where w >= leveys would stay true.
  while (!s.isEmpty() && w >= leveys) {
    s.chop(1);
    w = Canvas->TextWidth(s);
  }
  int x = Rect.Left + 2;
  if (Alignment == taRightJustify)
    x = Rect.Right - w - 2;
  else if (Alignment == taCenter)
    x = Rect.Left + (leveys - w) / 2;
  const int y = Rect.Top + (Rect.Bottom - Rect.Top - Canvas->TextHeight(s)) / 2;
  Canvas->TextRect(Rect, x, y, s);
}

void ViivoitaAlue(TCanvas* Canvas, int Left, int Top, int Right, int Bottom, int Spacing) {
  if (Spacing <= 0) return;
  // Starts m so that m + Top leaves the remainder Spacing / 2, whatever the area's corner. With
  // Left 23, Top 7 and Spacing 10 it gives 18, which the next loop raises to 28, and 28 + 7 leaves
  // 5.
  int m = Left + Spacing / 2 - Left % Spacing - Top % Spacing;
  while (m < Left) m += Spacing;
  while (true) {
    // m is where the line crosses the top edge and o where it crosses the bottom edge. A line
    // crossing outside the area is cut at the side instead: in an area 0..10 by 0..5, m = 12 gives
    // o = 7 and a line from (10, 2) to (7, 5).
    const int o = m + Top - Bottom;
    if (std::max(o, Left) > Right) break;
    if (m <= Right)
      Canvas->MoveTo(m, Top);
    else
      Canvas->MoveTo(Right, Top + m - Right);
    if (o >= Left)
      Canvas->LineTo(o, Bottom);
    else
      Canvas->LineTo(Left, Top + m - Left);
    m += Spacing;
  }
}

void VarjostaAlue(TCanvas* Canvas, int Left, int Top, int Right, int Bottom, TColor Color) {
  const TColor kyna = Canvas->Pen()->Color();
  const TColor sivellin = Canvas->Brush()->Color();
  const TBrushStyle tyyli = Canvas->Brush()->Style();
  // The mask mode applies to the outline and the filling alike, so both take the same Color.
  Canvas->Pen()->SetMode(pmMask);
  Canvas->Pen()->SetColor(Color);
  Canvas->Brush()->SetColor(Color);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Rectangle(Left, Top, Right, Bottom);
  Canvas->Pen()->SetMode(pmCopy);
  Canvas->Pen()->SetColor(kyna);
  Canvas->Brush()->SetColor(sivellin);
  Canvas->Brush()->SetStyle(tyyli);
}

void PiirraKohokuvaTeksti(TCanvas* Canvas, int X, int Y, const QString& Text, TColor Color) {
  const TBrushStyle tyyli = Canvas->Brush()->Style();
  // A clear brush keeps the second text from wiping out the light copy beneath it. The font is
  // left in the darker colour.
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->Font()->SetColor(Color == clNone ? clBtnHighlight : LightenColor(Color, 10));
  Canvas->TextOut(X + 1, Y + 1, Text);
  Canvas->Font()->SetColor(Color == clNone ? clBtnShadow : ScaleColor(Color, 40));
  Canvas->TextOut(X, Y, Text);
  Canvas->Brush()->SetStyle(tyyli);
}

int SovitaFonttiKoko(TCanvas* Canvas, const QString& Text, int StartSize, int MaxHeight, int MaxWidth) {
  for (int koko = StartSize; koko >= 1; --koko) {
    Canvas->Font()->SetSize(koko);
    const TSize s = Canvas->TextExtent(Text);
    // Both limits are strict: a text exactly MaxHeight high is rejected and the next smaller size
    // is tried.
    if (s.cy < MaxHeight && s.cx < MaxWidth) return koko;
  }
  Canvas->Font()->SetSize(0);
  return 0;
}

TImageList* CreateSortImageList(TComponent* Owner) {
  auto* lista = new TImageList(Owner);
  TBitmap kuva;
  for (const char* nimi : {"SORT", "SORTREV"}) {
    kuva.LoadFromResourceName(HInstance, QString::fromLatin1(nimi));
    lista->Add(&kuva, &kuva);
  }
  return lista;
}

int VakriMessageBox(const QString& Text, const QString& Caption, unsigned Flags) {
  return Application->MessageBox(Text, Caption, Flags);
}

int VakriQuestionBox(const QString& Text, const QString& Caption, unsigned Flags) {
  // Flags should carry no other icon: MB_ICONERROR (0x10) combined with MB_ICONQUESTION (0x20)
  // becomes 0x30, which is the warning icon.
  return VakriMessageBox(Text, Caption, Flags | MB_ICONQUESTION);
}
