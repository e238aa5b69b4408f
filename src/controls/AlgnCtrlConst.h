// Text alignments of the aligned controls: the printout cells' values, so a
// control's alignment goes to a report cell as it is.
#pragma once

#include "controls/TulostusAlign.h"
