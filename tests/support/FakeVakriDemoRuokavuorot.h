// The demo school's lunch shifts: on every day the lesson that starts at
// 11:45 has an alternative start at 11:15, and one Monday lesson of that
// slot is held at the alternative time.
#pragma once

class TSijGrid;
class TVakriKoulu;

void LisaaFakeVakriRuokavuorot(TVakriKoulu* K, TSijGrid* Grid);
