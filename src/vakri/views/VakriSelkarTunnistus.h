// Matching timetable persons with their cards in a registry register: the
// registry computes each asked card's identifier and a person counts as
// recognised when it equals the person's own.
#pragma once

#include <QString>

#include "Utils/SafeStringList.h"

// Rekisteri: the register's name; Oliot: resources, classes (their
// students) and work-time types (their teacher). Ilmoita: tell the user
// when none or not all were recognised. Returns a new list that the caller
// frees; empty without a registry session.
TSafeTList* TunnistaSelkarsessa(const QString& Rekisteri, const TSafeTList* Oliot, bool Ilmoita);

// Warn about persons not recognised (true at start; the user can turn it
// off for the session).
bool& IlmoitaTunnistusVirheet();
