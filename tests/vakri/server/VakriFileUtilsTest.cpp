/*
 * Checks how text is cut down to file-name characters and how backup names are built from a
 * number, a school name, an optional version text and a backup type. The functions under test are
 * called with fixed inputs and need no setup. Names that carry a type mark also hold twelve digits
 * the test does not fix, so they are matched by pattern or by ending instead of as whole strings.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "vakri/server/VakriBackupUtils.h"
#include "vakri/server/VakriFileUtils.h"

namespace {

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
  // The null character is joined on as a QChar because a const char* in the table would end at it
  // and the y would never be tested.
  EXPECT_EQ(TVakriFileUtils::Sanitize(QStringLiteral("x") + QChar(0) + QStringLiteral("y")), QStringLiteral("xy"));
}

TEST(VakriFileUtils, BackupFileNames) {
  EXPECT_EQ(TVakriFileUtils::MakeFileName(1234, QStringLiteral("Yläkoulu A"), QString(), vbtUnknown),
            QStringLiteral("1234_ylakoulu_a.vrd"));
  // A school name with nothing usable left still gives a valid name: number, underscore,
  // extension.
  EXPECT_EQ(TVakriFileUtils::MakeFileName(1234, QStringLiteral("///"), QString(), vbtUnknown), QStringLiteral("1234_.vrd"));
  // The version text follows a dot and is cleaned like the school name: "V 2/3" becomes "v_23".
  EXPECT_EQ(TVakriFileUtils::MakeFileName(7, QStringLiteral("Koulu"), QStringLiteral("V 2/3"), vbtUnknown),
            QStringLiteral("7_koulu.v_23.vrd"));
  const QString m = TVakriFileUtils::MakeFileName(7, QStringLiteral("Koulu"), QString(), vbtManual);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^7_koulu\\[\\d{12}_m\\]\\.vrd$")).match(m).hasMatch())
      << m.toStdString();
  EXPECT_TRUE(TVakriFileUtils::MakeFileName(7, QStringLiteral("K"), QString(), vbtAutomatic).endsWith(QStringLiteral("_a].vrd")));
  // Whatever a school's name holds, the result is one plain file name.
  const QString paha = QStringLiteral("../..\x01/\n") + QChar(0x7f) + QStringLiteral("ÄÖ/x");
  const QString n = TVakriFileUtils::MakeFileName(-3, paha, paha, vbtAutomatic);
  EXPECT_FALSE(n.contains(QLatin1Char('/')));
  for (const QChar c : n) EXPECT_GE(c.unicode(), 0x20) << n.toStdString();
  EXPECT_NE(n, QStringLiteral(".."));
  EXPECT_EQ(VakriBackupTypeSuffix(vbtUnknown), QString());
}

}  // namespace
