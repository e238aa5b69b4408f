// The registry's search-line dialog for the timetabling grids' column
// chooser, installed at start-up.
#pragma once

void AsennaSarakeHakuriviKysely();
