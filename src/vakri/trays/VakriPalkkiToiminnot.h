// The grouping window's routines behind the bar grids' commands.
#pragma once

// Installs them into the bar grids' services (the lesson editor is
// installed by its own folder).
void AsennaPalkkiGridToiminnot();
