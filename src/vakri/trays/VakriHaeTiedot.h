// The grids of the search-and-pick window's tabs: the entity info grids of
// the timetabling windows, one kind of object per tab, with their stored
// columns, column chooser and registry search.
#pragma once

#include <cstdint>

class TComponent;
class TNaytaTiedotCtrl;

// The kinds of the tabs.
enum THaeLaji : uint8_t { hlLuokat, hlOpettajat, hlHuoneet, hlHenkilot, hlMuut, hlOpiskelijat, hlRyhmat };

// The info grid of a kind; the students' grid without its weekly-hour
// columns.
TNaytaTiedotCtrl* LuoHaeTiedotCtrl(TComponent* AOwner, THaeLaji Laji);
