#include "Utils/versiotieto.h"

#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "support/TestSupport.h"

namespace {

TEST(Versiotieto, ValuesOfThisBuild) {
  TVersiotieto::InitVersionInfo();
  EXPECT_EQ(TVersiotieto::ProgramVersion(), QLatin1String("4.65.2.1"));
  EXPECT_EQ(TVersiotieto::VakriVersion(), QLatin1String("7.36.2.1"));
  EXPECT_FALSE(TVersiotieto::Linux());
  EXPECT_EQ(TVersiotieto::PlatformName(), QLatin1String("Windows"));
  EXPECT_EQ(TVersiotieto::VersionText(), QLatin1String("4.65.2.1 Windows"));
  EXPECT_EQ(TVersiotieto::BuildDate(), EncodeDate(2025, 1, 20));
  EXPECT_EQ(TVersiotieto::GetVersioPvmAsString(), QLatin1String("20.01.2025"));
  EXPECT_EQ(TVersiotieto::GetBuildExtras(), QString());
  EXPECT_EQ(TVersiotieto::ProtocolMajorVersion(), 29);
  EXPECT_EQ(TVersiotieto::ProtocolMinorVersion(), 84);
}

TEST(Versiotieto, ParseAndShortenVersionTexts) {
  struct Case {
    const char* Text;
    TVersionNumbers Numbers;
    const char* Short;
  };
  const Case cases[] = {
      {"4.65.2.1", {4, 65, 2, 1}, "4.65.2"},
      {"7.36.2.1", {7, 36, 2, 1}, "7.36.2"},
      {"5.1", {5, 1, 0, 0}, "5.1.0"},
      {"", {0, 0, 0, 0}, "0.0.0"},
      {"1.x.3.4.5", {1, 0, 3, 4}, "1.0.3"},
      {"10..2", {10, 0, 2, 0}, "10.0.2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ParseVersionNumbers(QString::fromLatin1(c.Text)), c.Numbers);
    EXPECT_EQ(ShortVersionText(QString::fromLatin1(c.Text)), QLatin1String(c.Short));
  }
}

}  // namespace
