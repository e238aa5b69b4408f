// Drawing and message-box helpers shared by the timetabling windows, grids
// and printouts. They keep no state and leave the canvas's pen and brush as
// they found them unless said otherwise.
#pragma once

#include <QString>

#include "platform/ControlTypes.h"
#include "platform/Graphics.h"

class TComponent;
class TImageList;

// Outline in one pixel, in Color lightened by -20 percent (grey for
// clNone); the corner at (Right, Top) is drawn too.
void PiirraKehys(TCanvas* Canvas, int Left, int Top, int Right, int Bottom, TColor Color);
// Outline with the canvas's current pen.
void PiirraSuorakulmio(TCanvas* Canvas, int Left, int Top, int Right, int Bottom);
// Text cut to fit the rectangle (a character dropped while it is as wide
// as the rectangle or wider), aligned and centred vertically, clipped.
void PiirraRajattuTeksti(TCanvas* Canvas, const TRect& Rect, TAlignment Alignment, const QString& Text);
// Diagonal lines (upper right to lower left) Spacing apart, anchored to the
// canvas origin so that neighbouring areas join.
void ViivoitaAlue(TCanvas* Canvas, int Left, int Top, int Right, int Bottom, int Spacing);
// Fills the rectangle with Color ANDed with what is below; the pen mode is
// copy afterwards.
void VarjostaAlue(TCanvas* Canvas, int Left, int Top, int Right, int Bottom, TColor Color);
// Embossed text: a light copy one pixel down and right, a dark one on top.
void PiirraKohokuvaTeksti(TCanvas* Canvas, int X, int Y, const QString& Text, TColor Color);
// The first size from StartSize down at which the text is lower than
// MaxHeight and narrower than MaxWidth (0 when none), left on the font.
int SovitaFonttiKoko(TCanvas* Canvas, const QString& Text, int StartSize, int MaxHeight, int MaxWidth);
// Image 0 "SORT", image 1 "SORTREV", owned by Owner.
TImageList* CreateSortImageList(TComponent* Owner);

// The application's message box with the flags; the button pressed.
int VakriMessageBox(const QString& Text, const QString& Caption, unsigned Flags);
// VakriMessageBox with the question icon.
int VakriQuestionBox(const QString& Text, const QString& Caption, unsigned Flags);
