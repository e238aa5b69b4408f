// Report definitions: the input is a stored or imported definition text
// (random, or a mutation of a real one). Reading it never raises or hangs,
// and whatever it read writes a text that settles: read and written again
// it stays the same. Needs the registry windows, so it is built with them
// (SELKAR_FUZZ, scripts/fuzz).
#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Exceptions.h"
#include "print/TulostusCanvas.h"
#include "registry/reporteditor/tulfile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Never destroyed: among the exit handlers its destructor would run after
  // Qt's font cache has gone and crash on it.
  static QApplication* app = new QApplication(*argc, *argv);
  (void)app;
  SetScreenPixels(96);
  CreateGlobalPrinter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const QString teksti = RawToStr(FuzzBytes(Data, Size));
  GlobalPrinter->SetOrientation(vpoPortrait);
  try {
    tulfile::TTulosteFile doc;
    doc.LueMaaritys(teksti);
    tulfile::TTulosteFile toinen;
    toinen.LueMaaritys(doc.MaaritysTeksti());
    const QString kerran = toinen.MaaritysTeksti();
    tulfile::TTulosteFile kolmas;
    kolmas.LueMaaritys(kerran);
    FUZZ_CHECK(kolmas.MaaritysTeksti() == kerran);
  } catch (const Exception&) {
    // The reader skips what it cannot read: an exception is a finding.
    FUZZ_FINDING("an exception escaped the reader");
  }
  return 0;
}
