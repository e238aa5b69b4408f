// The settings of the hosting program that the timetabling windows read:
// the run's settings, as the timetabling session holds them; false or empty
// without a session.
#pragma once

#include <QString>

// The maker's administrator mode.
bool VakriHostAdminMode();
// The timetabling administrator view.
bool VakriHostVakriAdminMode();
// The version text of the timetabling server (window titles).
QString VakriHostVersionText();
