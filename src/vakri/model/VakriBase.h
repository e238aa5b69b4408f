// The timetable data model: the base of every timetabling object, the
// object kinds of a school, the school itself and the database of loaded
// schools.
//
// Every model list is a TSafeTList whose items are TVakriBaseClass pointers.
// A school owns every object of its list Oliot; all other lists refer.
// The model runs on the main thread only.
#pragma once

// The umbrella of the model's headers, for files that need every family.
#include "vakri/model/VakriBaseFwd.h"
#include "vakri/model/VakriBaseJaksot.h"
#include "vakri/model/VakriBaseKoulu.h"
#include "vakri/model/VakriBaseLaskutunniste.h"
#include "vakri/model/VakriBaseOlio.h"
#include "vakri/model/VakriBasePalkit.h"
#include "vakri/model/VakriBaseResurssit.h"
#include "vakri/model/VakriBaseRuudukot.h"
#include "vakri/model/VakriBaseRyhmat.h"
#include "vakri/model/VakriBaseTyypit.h"
#include "vakri/model/VakriBaseYksikot.h"
