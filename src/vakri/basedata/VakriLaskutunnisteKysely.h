// The billing-code dialog as the lesson editor's per-teacher grid asks it:
// the teachers' current texts come from the grid, the changed parts go
// back to it (nothing is sent from here).
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class TObject;
class TSafeTList;
class TVakriKoulu;

// Shows the parts Osat of the objects, reading each object's current text
// through Hae; on OK with changes gives the changed parts (bit, new value)
// and returns true.
bool KysyLaskutunnisteet(TVakriKoulu* Koulu, TSafeTList* Oliot, uint8_t Osat,
                         const std::function<QString(TObject* Olio, uint8_t Osat)>& Hae,
                         std::vector<std::pair<uint8_t, QString>>& Muutetut);
