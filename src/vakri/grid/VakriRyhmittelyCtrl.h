// The owner-drawn grid of the timetabling windows: the control, the column
// base and the generic column families.
#pragma once

#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"
#include "vakri/grid/VakriRyhmittelyCtrlKetju.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/grid/VakriRyhmittelyCtrlSarake.h"
