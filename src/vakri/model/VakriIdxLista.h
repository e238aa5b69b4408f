// Lists of timetabling objects that a window keeps across a change round
// as indices: the round may free what the list pointed to.
#pragma once

#include "vakri/model/VakriBaseFwd.h"

// Lista again from the indices, in their order; objects the round freed
// drop out.
void OliotIndekseista(const TVakriKoulu* Koulu, const TCardinalArray& Idx, TSafeTList& Lista);
