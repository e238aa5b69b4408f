/*
 * Checks how a school file's version record is stored, compared and created, and how free text
 * becomes a backup file name. The record tests hand the bytes of Serialize to Deserialize, whole,
 * cut short or with damaged lengths, and expect the items read so far to stay while Mode drops to
 * vmUnknown. Visible is tried on a table of record pairs. The name tests cover Sanitize alone and
 * then MakeFileName, whose results show the same character rules followed by lower case.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "vakri/server/VakriFileUtils.h"
#include "vakri/server/VakriVersionControl.h"

namespace {

// CreatedAt and Info keep their defaults, so records made here differ only in Id, Number and Mode.
TVakriFileVersion Versio(const char* id, const char* numero, TVakriFileVersionMode moodi) {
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
  // Stored as 01 00, the value 1 with its low byte first.
  v.Mode = vmDraft;
  v.Info = QStringLiteral("Kevään luonnos");
  const QByteArray b = v.Serialize();
  // Items in order: three 16-bit texts, the 16-bit mode, a 32-bit text.
  QByteArray odotus = PackText16(v.Id) + PackText16(v.Number) + PackText16(QStringLiteral("2025-03-04T13:05:06.789")) +
                      QByteArray::fromHex("0100") + PackText32(v.Info);
  EXPECT_EQ(b.toHex(), odotus.toHex());

  TVakriFileVersion luettu;
  luettu.Deserialize(b);
  EXPECT_EQ(luettu.Id, v.Id);
  EXPECT_EQ(luettu.Number, v.Number);
  // A tolerance of 1e-8 days is about 0.86 ms, so losing even one millisecond of the 789 would
  // fail.
  EXPECT_NEAR(luettu.CreatedAt, v.CreatedAt, 1e-8);
  EXPECT_EQ(luettu.Mode, vmDraft);
  EXPECT_EQ(luettu.Info, v.Info);
}

TEST(VakriVersionControl, CutBytesKeepWhatWasReadAndBecomeUnknown) {
  TVakriFileVersion v = Versio("ID-1", "3", vmActive);
  v.Info = QStringLiteral("info");
  const QByteArray b = v.Serialize();
  const int numeronJalkeen = PackText16(v.Id).size() + PackText16(v.Number).size();
  TVakriFileVersion luettu;
  luettu.Deserialize(b.left(numeronJalkeen));
  EXPECT_EQ(luettu.Id, QStringLiteral("ID-1"));
  EXPECT_EQ(luettu.Number, QStringLiteral("3"));
  EXPECT_EQ(luettu.Mode, vmUnknown);
  // Every cut is unknown, and none reads past the end.
  for (int n = 0; n < b.size(); ++n) {
    TVakriFileVersion x;
    // Set to vmActive so that vmUnknown has to come from Deserialize and not from a default left
    // in place.
    x.Mode = vmActive;
    x.Deserialize(b.left(n));
    EXPECT_EQ(x.Mode, vmUnknown) << n;
  }
  // A length above the data, a negative length, an unknown mode.
  TVakriFileVersion x;
  // Low byte first, ff 7f is a length of 32767 with a single byte behind it.
  x.Deserialize(QByteArray::fromHex("ff7f41"));
  EXPECT_EQ(x.Mode, vmUnknown);
  // 00 80 is 0x8000, which is -32768 as a signed 16-bit length.
  x.Deserialize(QByteArray::fromHex("0080"));
  EXPECT_EQ(x.Mode, vmUnknown);
  TVakriFileVersion y;
  QByteArray moodi7 = PackText16(QStringLiteral("a")) + PackText16(QString()) + PackText16(QString()) +
                      QByteArray::fromHex("0700") + PackText32(QString());
  // Every item is well formed here, but 7 is no known mode, and the empty date text gives
  // CreatedAt 0.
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
  const Case cases[] = {
      {Versio("A", "1", vmDraft), Versio("A", "", vmActive), false, "draft does not see its own active file"},
      {Versio("A", "", vmActive), Versio("B", "", vmActive), true, "active sees another active file"},
      {Versio("A", "", vmActive), Versio("B", "2", vmDraft), false, "nothing sees another file's draft"},
      {Versio("B", "2", vmDraft), Versio("B", "2", vmDraft), true, "identical records"},
      {Versio("A", "1", vmDraft), Versio("C", "", vmActive), true, "draft sees another active file"},
      {Versio("A", "", vmUnknown), Versio("C", "", vmActive), false, "unknown sees nothing else"},
      {Versio("A", "", vmUnknown), Versio("A", "", vmDraft), true, "unknown sees its identical record"},
  };
  // The question has a direction: draft A sees active C, yet active A does not see draft B. In the
  // last row only Mode differs, and the records still count as identical.
  for (const Case& c : cases) EXPECT_EQ(c.Oma.Visible(c.Toinen), c.Nakyy) << c.Miksi;
}

TEST(VakriVersionControl, NewRecords) {
  const TVakriFileVersion uusi = TVakriFileVersionUtils::GenerateNewVersion();
  // 32 hex digits and 4 hyphens; with braces the text would be 38 long.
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
  // -1 and 3 are out of range and must map to vmUnknown instead of being cast to a mode.
  EXPECT_EQ(TVakriFileVersionUtils::GetVersionMode(-1), vmUnknown);
  EXPECT_EQ(TVakriFileVersionUtils::GetVersionMode(3), vmUnknown);
}

TEST(VakriFileUtils, SanitizeKeepsOnlySafeCharacters) {
  struct Case {
    const char* Arvo;
    const char* Tulos;
  };
  const Case cases[] = {
      {"", ""},
      {"Yläkoulu ja lukio", "Ylakoulu_ja_lukio"},
      {"ÅÄÖÜ åäöü", "AAOU_aaou"},
      {"../../etc/passwd", "....etcpasswd"},
      {"a/b\\c:d*e?f\"g<h>i|j", "abcdefghij"},
      {"tab\there\r\nnul", "tabherenul"},
      {"A-1+2_x.Y", "A-1+2_x.Y"},
      {"é€😀", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TVakriFileUtils::Sanitize(QString::fromUtf8(c.Arvo)), QString::fromUtf8(c.Tulos)) << c.Arvo;
  // A null character cannot stand in the table, because fromUtf8 on a plain char pointer stops at
  // the first one.
  EXPECT_EQ(TVakriFileUtils::Sanitize(QStringLiteral("x") + QChar(0) + QStringLiteral("y")), QStringLiteral("xy"));
}

TEST(VakriFileUtils, BackupFileNames) {
  EXPECT_EQ(TVakriFileUtils::MakeFileName(1234, QStringLiteral("Yläkoulu A"), QString(), vbtUnknown),
            QStringLiteral("1234_ylakoulu_a.vrd"));
  EXPECT_EQ(TVakriFileUtils::MakeFileName(1234, QStringLiteral("///"), QString(), vbtUnknown), QStringLiteral("1234_.vrd"));
  // The version number is cleaned like the name, so "V 2/3" becomes v_23 and follows the name
  // after a dot.
  EXPECT_EQ(TVakriFileUtils::MakeFileName(7, QStringLiteral("Koulu"), QStringLiteral("V 2/3"), vbtUnknown),
            QStringLiteral("7_koulu.v_23.vrd"));
  const QString m = TVakriFileUtils::MakeFileName(7, QStringLiteral("Koulu"), QString(), vbtManual);
  // The twelve digits are not among the arguments, so the name is matched by pattern and not by
  // fixed text.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^7_koulu\\[\\d{12}_m\\]\\.vrd$")).match(m).hasMatch())
      << m.toStdString();
  EXPECT_TRUE(TVakriFileUtils::MakeFileName(7, QStringLiteral("K"), QString(), vbtAutomatic).endsWith(QStringLiteral("_a].vrd")));
  // Whatever a school's name holds, the result is one plain file name.
  const QString paha = QStringLiteral("../..\x01/\n") + QChar(0x7f) + QStringLiteral("ÄÖ/x");
  // The same awkward text serves as name and as version number, so both routes into the file name
  // are covered.
  const QString n = TVakriFileUtils::MakeFileName(-3, paha, paha, vbtAutomatic);
  EXPECT_FALSE(n.contains(QLatin1Char('/')));
  for (const QChar c : n) EXPECT_GE(c.unicode(), 0x20) << n.toStdString();
  EXPECT_NE(n, QStringLiteral(".."));
  EXPECT_EQ(VakriBackupTypeSuffix(vbtUnknown), QString());
}

}  // namespace
