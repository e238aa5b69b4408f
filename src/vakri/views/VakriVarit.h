// Named colour settings of the timetable views, looked up by their names
// (hint markup and info texts refer to them as "clRyhTausta" etc.).
#pragma once

#include <QString>

#include "platform/Graphics.h"

// The colour of the named setting when Name is one (exact match); any
// other text goes through TextToColor with Default. Never raises.
TColor VariNimesta(const QString& Name, TColor Default);
// Sets (or adds) the current colour of a named setting; the views call
// this when their colours are loaded or changed.
void AsetaVariNimelle(const QString& Name, TColor Color);
// Forgets every named setting.
void PalautaVariNimet();
