// The error message of a failed timetable update, shared by every
// timetabling window and the launcher's file commands.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/Graphics.h"

class TCustomForm;

// Shows the message with OK and the error icon over Omistaja; a positive
// code is told on a line of its own. The code is logged in every case.
void NaytaVirheKoodilla(const QString& Teksti, const QString& Otsikko, int32_t VirheKoodi, TCustomForm* Omistaja);
// "Työjärjestysten päivityksessä tapahtui odottamaton virhe." with its code.
void NaytaPaivitysVirhe(int32_t VirheKoodi, TCustomForm* Omistaja);

class TCanvas;
class TComponent;
class TImageList;

// Tints the rectangle: Color ANDed with what is drawn (white changes
// nothing). Leaves the pen mode at copy; pen and brush colours restored.
void VarjostaAlue(TCanvas* Canvas, int Left, int Top, int Right, int Bottom, TColor Color);
// The image list of grid headers: 0 the "SORT" arrow, 1 "SORTREV".
TImageList* CreateSortImageList(TComponent* Owner);
