// Version information of the build: program and timetabling component
// versions, the platform name, the build date and the protocol version that
// the registry connection announces.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "Utils/utils.h"

class TVersiotieto {
 public:
  // Sets the values below; runs on first use, so the values are there
  // before any caller reads them. Calling it again sets the same values.
  static void InitVersionInfo();

  // The build date as dd.mm.yyyy.
  static QString GetVersioPvmAsString();
  static QString GetBuildExtras();  // empty
  static bool Linux();              // false in this build

  static QString ProgramVersion();      // "4.65.2.1"
  static QString VakriVersion();        // timetabling component, "7.36.2.1"
  static QString PlatformName();        // "Windows"
  static QString VersionText();         // program version, blank, platform name
  static TDateTime BuildDate();         // 0 when the date text does not parse
  static int32_t ProtocolMajorVersion();  // 29
  static int32_t ProtocolMinorVersion();  // 84
};

using TVersionNumbers = std::array<int32_t, 4>;

// The first four "."-separated parts as integers; a part that is missing or
// not a number gives 0.
TVersionNumbers ParseVersionNumbers(const QString& Text);
// "%d.%d.%d" of the first three numbers: "4.65.2.1" gives "4.65.2".
QString ShortVersionText(const QString& Text);
