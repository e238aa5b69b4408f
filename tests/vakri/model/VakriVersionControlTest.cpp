/*
 * Checks the version record of a file: its byte form, how cut or odd bytes are read, which records
 * see each other, and how new records are made. Serialize and Deserialize rely on the same fixed
 * order of items. Reading keeps the items that were whole before a cut and marks the record with
 * vmUnknown, so a caller can tell a partial record by its mode.
 */
#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "vakri/model/VakriVersionControl.h"

namespace {

// CreatedAt and Info keep their defaults, so the visibility cases turn on these three arguments
// alone.
TVakriFileVersion VersionControlVersio(const char* id, const char* numero, TVakriFileVersionMode moodi) {
  TVakriFileVersion v;
  v.Id = QString::fromUtf8(id);
  v.Number = QString::fromUtf8(numero);
  v.Mode = moodi;
  return v;
}

TEST(VakriVersionControl, ByteFormRoundTrip) {
  TVakriFileVersion v;
  v.Id = QStringLiteral("0D5B1C2A-1111-2222-3333-444455556666");
  v.Number = QStringLiteral("2.1");
  v.CreatedAt = EncodeDate(2025, 3, 4) + EncodeTime(13, 5, 6, 789);
  v.Mode = vmDraft;
  v.Info = QStringLiteral("Kevään luonnos");
  // The mode vmDraft is the number 1, written low byte first as 01 00.
  const QByteArray b = v.Serialize();
  // Items in order: three 16-bit texts, the 16-bit mode, a 32-bit text.
  QByteArray odotus = PackText16(v.Id) + PackText16(v.Number) + PackText16(QStringLiteral("2025-03-04T13:05:06.789")) +
                      QByteArray::fromHex("0100") + PackText32(v.Info);
  EXPECT_EQ(b.toHex(), odotus.toHex());

  TVakriFileVersion luettu;
  luettu.Deserialize(b);
  EXPECT_EQ(luettu.Id, v.Id);
  EXPECT_EQ(luettu.Number, v.Number);
  // The time travels as text with milliseconds. The tolerance of 1e-8 days is about 0.86 ms, which
  // allows for rounding in the double but not for a lost millisecond.
  EXPECT_NEAR(luettu.CreatedAt, v.CreatedAt, 1e-8);
  EXPECT_EQ(luettu.Mode, vmDraft);
  EXPECT_EQ(luettu.Info, v.Info);
}

TEST(VakriVersionControl, CutBytesKeepWhatWasReadAndBecomeUnknown) {
  TVakriFileVersion v = VersionControlVersio("ID-1", "3", vmActive);
  v.Info = QStringLiteral("info");
  const QByteArray b = v.Serialize();
  // The cut falls right behind the second text, so the creation time is the first item missing.
  const int numeronJalkeen = PackText16(v.Id).size() + PackText16(v.Number).size();
  TVakriFileVersion luettu;
  luettu.Deserialize(b.left(numeronJalkeen));
  EXPECT_EQ(luettu.Id, QStringLiteral("ID-1"));
  EXPECT_EQ(luettu.Number, QStringLiteral("3"));
  EXPECT_EQ(luettu.Mode, vmUnknown);
  // Every cut is unknown, and none reads past the end.
  for (int n = 0; n < b.size(); ++n) {
    TVakriFileVersion x;
    // Starting from vmActive proves that the failed read itself sets vmUnknown. With n = 0 the
    // input is empty.
    x.Mode = vmActive;
    x.Deserialize(b.left(n));
    EXPECT_EQ(x.Mode, vmUnknown) << n;
  }
  // A length above the data, a negative length, an unknown mode.
  TVakriFileVersion x;
  // The length ff 7f is 32767 low byte first, with a single byte of text behind it.
  x.Deserialize(QByteArray::fromHex("ff7f41"));
  EXPECT_EQ(x.Mode, vmUnknown);
  // 00 80 is 0x8000, which as a signed 16-bit number is -32768.
  x.Deserialize(QByteArray::fromHex("0080"));
  EXPECT_EQ(x.Mode, vmUnknown);
  TVakriFileVersion y;
  // Here the five items are whole, and only the mode 7 is out of range. The id is kept, and the
  // empty time text reads as 0.
  QByteArray moodi7 = PackText16(QStringLiteral("a")) + PackText16(QString()) + PackText16(QString()) +
                      QByteArray::fromHex("0700") + PackText32(QString());
  y.Deserialize(moodi7);
  EXPECT_EQ(y.Mode, vmUnknown);
  EXPECT_EQ(y.CreatedAt, 0);
  EXPECT_EQ(y.Id, QStringLiteral("a"));
}

TEST(VakriVersionControl, Visibility) {
  struct Case {
    TVakriFileVersion Oma, Toinen;
    bool Nakyy;
    const char* Miksi;
  };
  // Identity means the same id and number, not the same mode: the vmUnknown record A sees the
  // vmDraft record A because both numbers are empty. Apart from identical records, only the active
  // record of another file is seen, and not by a record of unknown mode.
  const Case cases[] = {
      {VersionControlVersio("A", "1", vmDraft), VersionControlVersio("A", "", vmActive), false, "draft does not see its own active file"},
      {VersionControlVersio("A", "", vmActive), VersionControlVersio("B", "", vmActive), true, "active sees another active file"},
      {VersionControlVersio("A", "", vmActive), VersionControlVersio("B", "2", vmDraft), false, "nothing sees another file's draft"},
      {VersionControlVersio("B", "2", vmDraft), VersionControlVersio("B", "2", vmDraft), true, "identical records"},
      {VersionControlVersio("A", "1", vmDraft), VersionControlVersio("C", "", vmActive), true, "draft sees another active file"},
      {VersionControlVersio("A", "", vmUnknown), VersionControlVersio("C", "", vmActive), false, "unknown sees nothing else"},
      {VersionControlVersio("A", "", vmUnknown), VersionControlVersio("A", "", vmDraft), true, "unknown sees its identical record"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Oma.Visible(c.Toinen), c.Nakyy) << c.Miksi;
}

TEST(VakriVersionControl, NewRecords) {
  const TVakriFileVersion uusi = TVakriFileVersionUtils::GenerateNewVersion();
  // 32 hexadecimal digits and 4 hyphens make 36 characters, the text form of a GUID without its
  // braces.
  EXPECT_EQ(uusi.Id.size(), 36);
  EXPECT_FALSE(uusi.Id.contains(QLatin1Char('{')));
  EXPECT_EQ(uusi.Mode, vmActive);
  EXPECT_TRUE(uusi.Number.isEmpty());
  EXPECT_GT(uusi.CreatedAt, 0);
  const TVakriFileVersion luonnos = TVakriFileVersionUtils::GenerateDraftVersion(uusi.Id, QStringLiteral("2"), QStringLiteral("i"));
  EXPECT_EQ(luonnos.Id, uusi.Id);
  EXPECT_EQ(luonnos.Mode, vmDraft);
  EXPECT_NE(TVakriFileVersionUtils::GenerateDraftVersion(QString(), {}, {}).Id, uusi.Id);
  EXPECT_EQ(TVakriFileVersionUtils::GetVersionMode(2), vmActive);
  // -1 and 3 lie just outside the modes and give vmUnknown rather than a cast value no case
  // handles.
  EXPECT_EQ(TVakriFileVersionUtils::GetVersionMode(-1), vmUnknown);
  EXPECT_EQ(TVakriFileVersionUtils::GetVersionMode(3), vmUnknown);
}

}  // namespace
