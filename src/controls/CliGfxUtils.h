// Drawing helpers shared by windows and controls: splitters beside aligned
// panels, menu separators, colour arithmetic and texts, texts shortened or
// wrapped to a pixel width, and a few canvas drawings. Drawing routines
// leave the canvas's pen colour as they found it.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/Exceptions.h"
#include "platform/Graphics.h"
#include "platform/Types.h"

// Only pointers to these types appear below, so the declarations spare users of this header the
// larger control headers.
class TWinControl;
class TControl;
class TSplitter;
class TMenuItem;
class TMenu;
class TGroupBox;

// Raised by the two splitter functions when the control's alignment does not suit the splitter's
// direction.
SELKAR_DECLARE_EXCEPTION(TGfxVirhe, Exception)

inline constexpr int CheckSize = 11;

TSplitter* AddSplitter(TWinControl* Owner, TControl* Control);
TSplitter* AddHorizSplitter(TWinControl* Owner, TControl* Control);
void AddMenuSeparator(TMenuItem* Item);
void InsertMenuSeparator(TMenu* Menu, int Index);
void EnableGroupBox(TGroupBox* Box, bool Value);
bool ClipboardHasText();

// Percent is a signed step added to the channels here, but a factor in ScaleColor, where 100
// leaves the colour as it is.
TColor LightenColor(TColor Color, int Percent);
TColor ScaleColor(TColor Color, int Percent);
TColor InvertColor(TColor Color);
bool IsDarkColor(TColor Color, int Limit);
TColor ContrastTextColor(TColor Back, TColor Text);
void RGBToHSL(int R, int G, int B, int& H, int& S, int& L);
// H must be 0 to 359, S and L 0 to 100. RGBToHSL can return 360, which has to be turned into 0
// before it is passed here.
void HSLToRGB(int H, int S, int L, int& R, int& G, int& B);
TColor AdjustColorHSL(TColor Color, int Lightness, int Saturation, int Hue);

TColor TextToColor(const QString& Text, TColor Default);
TColor AnsiTextToColor(const QByteArray& Text, TColor Default);
QString ColorToHexText(TColor Color);

// MinLen counts the characters kept from Text, without the three dots. AtEnd puts the dots last,
// otherwise they go near the middle.
QString EllipsisText(TCanvas* Canvas, const QString& Text, int MaxWidth, bool AtEnd, int MinLen);
QString WrapTextToWidth(TCanvas* Canvas, const QString& Text, int MaxWidth);
void TextOutRotated(TCanvas* Canvas, const TRect& Rect, int X, int Y, int Angle, const QString& Text);

void DrawLine(TCanvas* Canvas, int X1, int Y1, int X2, int Y2);
// For the frame and box routines clNone selects fixed shades instead of ones derived from Color.
void Draw3DFrame(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, TColor Color = clNone);
void Draw3DBox(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, TColor Color = clNone);
void Draw3DSunkenBox(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, TColor Color = clNone);
void DrawFrameRect(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, TColor Color = clNone);
void DrawFrameRect(TCanvas* Canvas, const TRect& Rect, TColor Color = clNone);
void DrawCheckMark(TCanvas* Canvas, const TRect& Rect, bool Checked, bool DrawBox);
void DrawPicturePlaceholder(TCanvas* Canvas, const TRect& Rect);
