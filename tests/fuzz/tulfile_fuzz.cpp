// Report definitions: the input is a stored or imported definition text
// (random, or a mutation of a real one). Reading it never raises or hangs,
// and whatever it read writes a text that settles: read and written again
// it stays the same. Needs the registry windows, so it is built with them
// (SELKAR_FUZZ), or by hand after a normal build, with the reader's own
// sources instrumented and the rest taken from the build:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fPIC -Isrc -Itests \
//     $(pkg-config --cflags Qt6Widgets Qt6PrintSupport) tests/fuzz/tulfile_fuzz.cpp \
//     src/registry/reporteditor/tulfileTeksti.cpp -Wl,--allow-multiple-definition \
//     -Wl,--start-group build/lib*.a -Wl,--end-group \
//     $(pkg-config --libs Qt6Widgets Qt6PrintSupport Qt6Network) -lssl -lcrypto -lz -lcurl \
//     -lqrencode -lxml2 -o tulfile_fuzz
//   QT_QPA_PLATFORM=offscreen ./tulfile_fuzz -max_total_time=60 -max_len=4096 corpus/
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
  static QApplication app(*argc, *argv);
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
    __builtin_trap();
  }
  return 0;
}
