/*
 * Forwards three fields of the shared settings, read anew on each call, with nothing cached here.
 */
#include "vakri/views/VakriHost.h"

#include "session/ClientSettings.h"
#include "vakri/server/VakriGlobals.h"

bool VakriHostAdminMode() { return VakriSettings().AdminMode; }

bool VakriHostVakriAdminMode() { return VakriSettings().VakriAdminMode; }

QString VakriHostVersionText() { return VakriSettings().VakriVersionText; }
