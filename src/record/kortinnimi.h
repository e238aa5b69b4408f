// A card's name as one school sees it.
#pragma once

#include <QString>
#include <cstdint>

class TRekKorttiBase;

// The row of per-school names (field 1107) at the position of the school's
// link in field 15; else the text of field 7.
QString KoulukohtainenNimi(TRekKorttiBase* Kortti, int32_t KouluIndex);
