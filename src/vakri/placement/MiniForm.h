// The mini-timetables window lives in its own module.
#pragma once

#include "vakri/placement/VakriMinitForm.h"
