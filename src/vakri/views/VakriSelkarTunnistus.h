// Matching timetable persons with their cards in a registry register. The
// registry side installs the real matcher; without it a person counts as
// identified when it carries a registry card number.
#pragma once

#include <QString>
#include <functional>

#include "Utils/SafeStringList.h"

// Rekisteri: the register's name; Oliot: the objects to match; Ilmoita:
// tell the user when none or not all were identified. Returns a new list
// that the caller frees.
using TTunnistaSelkarsessaHook =
    std::function<TSafeTList*(const QString& Rekisteri, const TSafeTList* Oliot, bool Ilmoita)>;

void SetTunnistaSelkarsessaHook(TTunnistaSelkarsessaHook Hook);
TSafeTList* TunnistaSelkarsessa(const QString& Rekisteri, const TSafeTList* Oliot, bool Ilmoita);
