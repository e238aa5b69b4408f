// Matching timetable persons with their cards in a registry register: the
// registry computes each asked card's identifier and a person counts as
// recognised when it equals the person's own.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "Utils/SafeStringList.h"
#include "record/kentat.h"

class TVakriBaseClass;

// Rekisteri: the register's name; Oliot: resources, classes (their
// students) and work-time types (their teacher). Ilmoita: tell the user
// when none or not all were recognised. Returns a new list that the caller
// frees; empty without a registry session.
TSafeTList* TunnistaSelkarsessa(const QString& Rekisteri, const TSafeTList* Oliot, bool Ilmoita);

// Warn about persons not recognised (true at every login to a school; the
// user can turn it off until the next; a per-login option, VakriGlobals).
bool& IlmoitaTunnistusVirheet();

// ---- the registry period of a course choice

// Per student of the course (or of a group's course): the period recorded
// in the student's registry study record of the course, as (student
// index, period text) for periods above 0. Empty without a registry
// session or when the course has no registry card number.
TPikaHakuOsumat HaeSelkarValinnanJaksot(TVakriBaseClass* Kurssi);
