// The name field of the timetabling windows: its text split into search
// items, and each item moved to the neighbouring run of objects for the
// previous and next buttons.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class TSafeTList;

// Split at commas outside double quotes; quotes kept, items not trimmed.
QStringList VakriHakuehdot(const QString& Teksti);

// Each item of Teksti moved from the object its last search matched
// (Kohdat, by item) past the objects it matches to the first one it does
// not: that object's name cut before the item's first "*" and followed by
// "*", or the whole name for an item without "*". The list wraps at both
// ends; items whose position lies outside the list are dropped. The items
// joined with ",".
QString VakriSeuraavaHakuehto(const TSafeTList* Lista, const std::vector<int32_t>& Kohdat, int Suunta,
                              const QString& Teksti, const std::function<QString(void*)>& Nimi);
