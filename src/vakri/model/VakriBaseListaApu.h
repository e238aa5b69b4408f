// The small helpers the model's own files share: list items as objects,
// list membership and removal, the sign of a difference and the clock text
// of minutes. Internal to this folder.
#pragma once

#include <QString>
#include <cstdint>

#include "Utils/utils.h"
#include "vakri/model/VakriBaseOlio.h"

namespace {

inline int32_t Sign(int64_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

inline int32_t CompareCardinal(uint32_t a, uint32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

inline bool ListaSisaltaa(const TSafeTList* Lista, const void* Item) {
  return Lista && Lista->IndexOf(const_cast<void*>(Item)) >= 0;
}

inline void PoistaListalta(TSafeTList* Lista, void* Item) {
  if (Lista) Lista->Remove(Item);
}

inline TVakriBaseClass* O(void* Item) { return VakriOlio(Item); }

inline QString VakriGridKlo(int32_t Minuutit) { return MinutesToText(Minuutit, QStringLiteral(":"), true); }

}  // namespace
