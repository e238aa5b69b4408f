// The demo school's course choices beside its group memberships: a few
// students of each course's grade level who are in none of its groups have
// chosen the course, so the course-selection window shows both kinds.
#pragma once

class TVakriKoulu;

void LisaaFakeVakriDemoValinnat(TVakriKoulu* K);
