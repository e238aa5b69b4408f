/*
 * Checks the helpers for GUID text, environment variables, process identity, folders and random
 * numbers. The random seed is shared state, so both random tests save it first and restore it at
 * the end. The fixed random source set by the last test has to be removed for the same reason.
 */
#include "platform/SysInfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <set>

#include "platform/Exceptions.h"
#include "support/TestSupport.h"

TEST(SysInfoTest, GuidTextRoundTrip) {
  TGUID g;
  EXPECT_EQ(CreateGUID(g), 0);
  EXPECT_FALSE(g.IsEmpty());
  const QString text = GUIDToString(g);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
                  .match(text)
                  .hasMatch())
      << text.toStdString();
  EXPECT_EQ(StringToGUID(text), g);
  // The braced text has 38 characters: 32 digits, 4 hyphens and the 2 braces, so 36 from position
  // 1 are the text without braces.
  EXPECT_EQ(GUIDToStringNoBraces(g), text.mid(1, 36));
  EXPECT_NE(TGUID::NewGuid(), g);

  // Lower-case digits are accepted but written back in upper case. The first three groups are read
  // as numbers; the last two fill D4 byte by byte, from 88 to ff.
  const TGUID known = StringToGUID(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
  EXPECT_EQ(known.D1, 0x00112233u);
  EXPECT_EQ(known.D2, 0x4455);
  EXPECT_EQ(known.D3, 0x6677);
  EXPECT_EQ(known.D4[0], 0x88);
  EXPECT_EQ(known.D4[7], 0xff);
  EXPECT_EQ(GUIDToString(known), QStringLiteral("{00112233-4455-6677-8899-AABBCCDDEEFF}"));
}

TEST(SysInfoTest, BadGuidTextRaises) {
  // Each entry breaks one rule: no text, no braces, a digit too few, a letter that is not
  // hexadecimal, a wrong separator and no closing brace.
  const char* bad[] = {
      "",
      "00112233-4455-6677-8899-AABBCCDDEEFF",
      "{00112233-4455-6677-8899-AABBCCDDEEF}",
      "{00112233-4455-6677-8899-AABBCCDDEEFG}",
      "{00112233+4455-6677-8899-AABBCCDDEEFF}",
      "{00112233-4455-6677-8899-AABBCCDDEEFF",
  };
  for (const char* s : bad) {
    SCOPED_TRACE(s);
    try {
      StringToGUID(QString::fromLatin1(s));
      FAIL() << "no exception";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid GUID value").arg(QString::fromLatin1(s)));
    }
  }
}

TEST(SysInfoTest, EnvironmentAndIdentity) {
  EXPECT_EQ(GetEnvironmentVariable(QStringLiteral("SELKAR_SURELY_UNSET_VARIABLE")), QString());
  ASSERT_TRUE(SetEnvironmentVariable(QStringLiteral("SELKAR_TEST_VAR"), QStringLiteral("ä b")));
  EXPECT_EQ(GetEnvironmentVariable(QStringLiteral("SELKAR_TEST_VAR")), QStringLiteral("ä b"));
  EXPECT_FALSE(GetUserName().isEmpty());
  EXPECT_FALSE(GetComputerName().isEmpty());
  EXPECT_NE(GetCurrentProcessId(), 0u);
  EXPECT_TRUE(ParamStr(0).endsWith(QStringLiteral("platform_tests")));
}

// The temporary and program folders end with a slash and the other four do not, which matters to
// code that appends a file name.
TEST(SysInfoTest, SpecialFolders) {
  EXPECT_TRUE(GetTempFolder().endsWith(QChar('/')));
  EXPECT_EQ(GetTempFolder(), testsupport::TempDir());
  EXPECT_TRUE(GetProgramFolder().endsWith(QChar('/')));
  EXPECT_TRUE(QDir(GetProgramFolder()).exists(QStringLiteral("platform_tests")));
  for (const QString& f : {GetDesktopFolder(), GetDocumentsFolder(), GetAppDataFolder(), GetCurrentFolder()}) {
    SCOPED_TRACE(f.toStdString());
    EXPECT_FALSE(f.isEmpty());
    EXPECT_FALSE(f.endsWith(QChar('/')));
  }
}

// Ids made one after another each randomize first: calls close together
// must still seed apart.
TEST(SysInfoTest, RandomizeCalledBackToBackSeedsApart) {
  const uint32_t saved = RandSeed();
  int repeats = 0;
  Randomize();
  uint32_t before = RandSeed();
  for (int i = 0; i < 2000; ++i) {
    Randomize();
    const uint32_t seed = RandSeed();
    // Each seed is compared with the one just before it, so a single pair of equal neighbours
    // fails the test.
    if (seed == before) ++repeats;
    before = seed;
  }
  EXPECT_EQ(repeats, 0);
  SetRandSeed(saved);
}

TEST(SysInfoTest, RandomSourceIsSeededAndReplaceable) {
  const uint32_t saved = RandSeed();
  SetRandSeed(0);
  // The original generator: seed * 0x08088405 + 1.
  EXPECT_EQ(Random(100), 0);  // seed becomes 1
  EXPECT_EQ(RandSeed(), 1u);
  // The result is the high half of seed times range. Seed 1 gave 100 >> 32 = 0 above; the next
  // seed is 0x08088405 + 1 = 0x08088406.
  EXPECT_EQ(Random(1000), static_cast<int>((uint64_t{0x08088406} * 1000) >> 32));
  SetRandSeed(12345);
  std::vector<int> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random(1000));
  SetRandSeed(12345);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random(1000), first[static_cast<size_t>(i)]);
  for (int i = 0; i < 100; ++i) {
    const double d = Random();
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 1.0);
    const int r = Random(7);
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 7);
  }
  EXPECT_EQ(Random(0), 0);

  // This is half of 2^32, so a range of 10 gives 5 and the fraction is 0.5.
  SetRandomSource([] { return 0x80000000u; });
  EXPECT_EQ(Random(10), 5);
  EXPECT_DOUBLE_EQ(Random(), 0.5);
  SetRandomSource(nullptr);
  SetRandSeed(saved);
}
