#include "Utils/versiotieto.h"

#include "platform/DateTime.h"
#include "platform/Format.h"

namespace {

const char* const kProgramVersion = "4.65.2.1";
const char* const kVakriVersion = "7.36.2.1";
const char* const kBuildDateText = "20.01.2025";
constexpr int32_t kProtocolMajor = 29;
constexpr int32_t kProtocolMinor = 84;

struct TVersionValues {
  QString ProgramVersion;
  QString VakriVersion;
  QString PlatformName;
  QString VersionText;
  TDateTime BuildDate = 0;
};

TVersionValues MakeValues() {
  TVersionValues v;
  v.ProgramVersion = QString::fromLatin1(kProgramVersion);
  v.VakriVersion = QString::fromLatin1(kVakriVersion);
  v.PlatformName = TVersiotieto::Linux() ? QStringLiteral("Linux") : QStringLiteral("Windows");
  v.VersionText = QStringLiteral("%1 %2").arg(v.ProgramVersion, v.PlatformName);
  try {
    v.BuildDate = PvmTextToDate(QString::fromLatin1(kBuildDateText));
  } catch (const Exception&) {
    v.BuildDate = 0;
  }
  return v;
}

// Written once, on first use, and only read afterwards.
const TVersionValues& Values() {
  static const TVersionValues values = MakeValues();
  return values;
}

}  // namespace

void TVersiotieto::InitVersionInfo() { (void)Values(); }

QString TVersiotieto::GetVersioPvmAsString() {
  const TDateTime d = Values().BuildDate;
  if (d == 0) return QString();
  return FormatDateTime(QStringLiteral("dd.mm.yyyy"), d);
}

QString TVersiotieto::GetBuildExtras() { return QString(); }
bool TVersiotieto::Linux() { return false; }
QString TVersiotieto::ProgramVersion() { return Values().ProgramVersion; }
QString TVersiotieto::VakriVersion() { return Values().VakriVersion; }
QString TVersiotieto::PlatformName() { return Values().PlatformName; }
QString TVersiotieto::VersionText() { return Values().VersionText; }
TDateTime TVersiotieto::BuildDate() { return Values().BuildDate; }
// Constants, so that the connection's static protocol numbers do not build
// the version texts (and parse the build date) as the program loads.
int32_t TVersiotieto::ProtocolMajorVersion() { return kProtocolMajor; }
int32_t TVersiotieto::ProtocolMinorVersion() { return kProtocolMinor; }

TVersionNumbers ParseVersionNumbers(const QString& Text) {
  TVersionNumbers numbers{0, 0, 0, 0};
  const TStringArray parts = SplitToStrArray(Text, QLatin1Char('.'));
  for (size_t i = 0; i < parts.size() && i < numbers.size(); ++i)
    numbers[i] = StrToIntDef(parts[i], 0);
  return numbers;
}

QString ShortVersionText(const QString& Text) {
  const TVersionNumbers n = ParseVersionNumbers(Text);
  return Format(QStringLiteral("%d.%d.%d"), {n[0], n[1], n[2]});
}
