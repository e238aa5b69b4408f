// Small helpers of the saving and rights tests.
#pragma once

#include <initializer_list>

#include "Utils/utils.h"
#include "record/kanta.h"

namespace savetest {

// Rebuilds the register list from names, as a "DBLS" reply would.
inline void UseRegisters(TClientKannat& kannat, std::initializer_list<const char*> names) {
  QByteArray list;
  for (const char* nimi : names)
    list += PackLen32(PackLen32(nimi) + PackLen32(nimi) + PackLen32("") + PackLen32("") + IntToRaw(1) + IntToRaw(1));
  kannat.SetKannat(list);
}

}  // namespace savetest
