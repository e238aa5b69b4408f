// The print engine's printer (GlobalPrinter) of a scope, as the main screen
// makes one at start-up: a fresh one for the scope, freed when it ends, and
// the one found before put back. A test that prints, turns the paper or
// lets the report editor make the printer leaves nothing of it behind.
#pragma once

#include "print/TulostusCanvas.h"

#include <utility>

namespace testsupport {

class TGlobalPrinterScope {
 public:
  TGlobalPrinterScope() : FSaved(std::exchange(GlobalPrinter, nullptr)) { CreateGlobalPrinter(); }
  ~TGlobalPrinterScope() {
    if (GlobalPrinter) FreeGlobalPrinter();
    GlobalPrinter = FSaved;
  }
  TGlobalPrinterScope(const TGlobalPrinterScope&) = delete;
  TGlobalPrinterScope& operator=(const TGlobalPrinterScope&) = delete;

 private:
  TRealPrinter* FSaved;
};

}  // namespace testsupport
