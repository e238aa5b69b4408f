// Web-form definitions: the input is a stored or pasted definition text
// (random, or a mutation of a real one). Reading it line by line never
// raises or hangs, and what it read writes a text that settles: read and
// written again it stays the same. Needs the registry windows, so it is
// built with them (SELKAR_FUZZ). Without a register no field item is made;
// sections, texts, data, conditions and rules are all read.
#include <QApplication>
#include <QRegularExpression>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Exceptions.h"
#include "registry/webforms/LomakeEditori.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Never destroyed: among the exit handlers its destructor would run after
  // Qt's font cache has gone and crash on it.
  static QApplication* app = new QApplication(*argc, *argv);
  (void)app;
  SetScreenPixels(96);
  return 0;
}

namespace {

QString Luettu(TLomakeEditori& Ed, const QString& Teksti) {
  Ed.ClearItems();
  static const QRegularExpression rivit(QStringLiteral("\r\n|\r|\n"));
  for (const QString& r : Teksti.split(rivit)) Ed.ParseLine(r, 0);
  return Ed.MaaritysTeksti();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const QString teksti = RawToStr(FuzzBytes(Data, Size));
  try {
    TLomakeEditori ed(nullptr);
    // The check scan reads every line without building.
    const QStringList rivit = teksti.split(QLatin1Char('\n'));
    for (const QString& r : rivit) ed.ParseLine(r, 1);
    const QString kerran = Luettu(ed, teksti);
    FUZZ_CHECK(Luettu(ed, kerran) == kerran);
  } catch (const Exception&) {
    // The reader skips what it cannot read: an exception is a finding.
    FUZZ_FINDING("an exception escaped the reader");
  }
  return 0;
}
