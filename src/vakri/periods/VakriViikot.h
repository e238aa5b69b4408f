// ISO week numbering of the timetabling module's calendars and period names.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/DateTime.h"

// The ISO week number of a date, 1..53; a time of day does not count.
int IsoViikko(TDateTime Pvm);
// The day number of the Monday that begins ISO week 1 of a year.
int32_t Viikko1Alkaa(uint16_t Vuosi);
// The ISO week and its week-numbering year, "01/2025".
QString ViikkoVuosiTeksti(TDateTime Pvm);
