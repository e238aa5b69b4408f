// The readers of the timetabling module's sectioned file and of the Untis
// export files: what blocks they hand out, in what order, with what lines.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include "Utils/SafeStringList.h"
#include "registry/national/UntisHunk.h"
#include "registry/national/hunk.h"
#include "support/TestSupport.h"

namespace {

// Count is the number the block's header gives and may be larger than the lines in Rivit. Tulos is
// what Lue returned for the block.
struct THunkRivi {
  QString Nimi;
  int32_t Count;
  QStringList Rivit;
  bool Tulos;
};

QStringList HunkRivit(const THunkFile& f) {
  QStringList r;
  for (int i = 0; i < f.HunkData()->Count(); ++i) r << f.HunkData()->Get(i);
  return r;
}

// Every block up to the end, as the transfer window reads them.
std::vector<THunkRivi> LueKaikki(THunkFile& f) {
  std::vector<THunkRivi> r;
  // The end is noticed by a read that finds nothing. A file whose last block is complete therefore
  // usually gives one more entry, with an empty name, no lines and a false result.
  while (!f.EndOfFile()) {
    const bool ok = f.Lue();
    r.push_back({f.HunkNimi(), f.RiviCount(), HunkRivit(f), ok});
    // Keeps a reader that never reports its end from filling the memory: the loop stops at 1001
    // blocks, and the size checks then fail.
    if (r.size() > 1000) break;
  }
  return r;
}

class HunkFileTest : public ::testing::Test {
 protected:
  // The same name is used each time, so a new case overwrites the file of the one before. The
  // folder is removed together with the fixture.
  QString Tiedosto(const QByteArray& sisalto) {
    const QString nimi = FDir.filePath(QStringLiteral("siirto.kh"));
    testsupport::WriteFile(nimi, sisalto);
    return nimi;
  }
  QTemporaryDir FDir;
};

TEST_F(HunkFileTest, BlocksAsTheFileHoldsThem) {
  // Block names are put in upper case, "opetusryhmä" included, while data lines keep their case
  // and blanks, as " x " shows. A header with no usable count takes no lines, so the line after it
  // is read as the next header. A count of 999999999 is reported as it stands, but only the one
  // line found is stored.
  const struct {
    const char* Nimi;
    QByteArray Sisalto;
    std::vector<THunkRivi> Odotus;
  } tapaukset[] = {
      {"lower-case header, Windows-1252", "opetusryhm\xe4 2\r\nMAA3.1\r\n x \r\n",
       {{QStringLiteral("OPETUSRYHMÄ"), 2, {QStringLiteral("MAA3.1"), QStringLiteral(" x ")}, true},
        {QString(), 0, {}, false}}},
      {"UTF-8 header and data lines", "OPETUSRYHMÄ 1\nÄÖ\n",
       {{QStringLiteral("OPETUSRYHMÄ"), 1, {QStringLiteral("ÄÖ")}, true}, {QString(), 0, {}, false}}},
      {"header without a count is empty; the next line is a header", "OPP-NIMI\nOPT-NIMI 1\nABC\n",
       {{QStringLiteral("OPP-NIMI"), 0, {}, false},
        {QStringLiteral("OPT-NIMI"), 1, {QStringLiteral("ABC")}, true},
        {QString(), 0, {}, false}}},
      {"count that is not a number", "KOULUAIKA x\nOPP-NIMI 1\nA\n",
       {{QStringLiteral("KOULUAIKA"), 0, {}, false},
        {QStringLiteral("OPP-NIMI"), 1, {QStringLiteral("A")}, true},
        {QString(), 0, {}, false}}},
      {"count with blanks around it", "OPT-NIMI   2  \r\na\r\nb\r\n",
       {{QStringLiteral("OPT-NIMI"), 2, {QStringLiteral("a"), QStringLiteral("b")}, true},
        {QString(), 0, {}, false}}},
      {"count beyond the end: missing lines are empty", "OPT-NIMI 999999999\nA\n",
       {{QStringLiteral("OPT-NIMI"), 999999999, {QStringLiteral("A")}, true}}},
      {"UTF-8 byte order mark", "\xef\xbb\xbfOPP-NIMI 1\n\xc3\x84\n",
       {{QStringLiteral("OPP-NIMI"), 1, {QStringLiteral("Ä")}, true}, {QString(), 0, {}, false}}},
      {"empty file", "", {}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    THunkFile f;
    f.SetFileName(Tiedosto(t.Sisalto));
    ASSERT_TRUE(f.Open());
    const std::vector<THunkRivi> r = LueKaikki(f);
    // Must hold before the loop, which uses the same index for both lists.
    ASSERT_EQ(r.size(), t.Odotus.size());
    for (size_t i = 0; i < r.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(r[i].Nimi, t.Odotus[i].Nimi);
      EXPECT_EQ(r[i].Count, t.Odotus[i].Count);
      EXPECT_EQ(r[i].Rivit, t.Odotus[i].Rivit);
      EXPECT_EQ(r[i].Tulos, t.Odotus[i].Tulos);
    }
    EXPECT_TRUE(f.EndOfFile());
  }
}

TEST_F(HunkFileTest, MissingLineReadsEmpty) {
  THunkFile f;
  f.SetFileName(Tiedosto("OPETUSRYHMÄ 7\nA\nB\n"));
  ASSERT_TRUE(f.Open());
  ASSERT_TRUE(f.Lue());
  EXPECT_EQ(f.HunkRivi(1), QStringLiteral("A"));
  EXPECT_EQ(f.HunkRivi(2), QStringLiteral("B"));
  EXPECT_EQ(f.HunkRivi(7), QString());
  EXPECT_EQ(f.HunkRivi(0), QString());
}

TEST_F(HunkFileTest, CountThenReadFromTheFirstBlock) {
  THunkFile f;
  f.SetFileName(Tiedosto("OPT-NIMI 1\nX\nopetusryhmä 1\nA\nOPP-NIMI 1\nY\nOPETUSRYHMÄ 2\nB\nC\n"));
  ASSERT_TRUE(f.Open());
  // Both spellings count, so the answer is 2. Counting goes through the rest of the file and then
  // returns to where reading was, which is why the next Lue still gives the first block.
  EXPECT_EQ(f.HunkCount(QStringLiteral("OPETUSRYHMÄ")), 2);
  EXPECT_FALSE(f.EndOfFile());
  ASSERT_TRUE(f.Lue());
  EXPECT_EQ(f.HunkNimi(), QStringLiteral("OPT-NIMI"));
  EXPECT_EQ(f.HunkRivi(1), QStringLiteral("X"));
  // Counting from the middle counts what is left.
  ASSERT_TRUE(f.Lue());
  // Two blocks have been read, which leaves OPP-NIMI and the second OPETUSRYHMÄ. The name is given
  // in lower case to show that the argument's case does not matter.
  EXPECT_EQ(f.HunkCount(QStringLiteral("opp-nimi")), 1);
}

TEST_F(HunkFileTest, MissingFileDoesNotOpen) {
  THunkFile f;
  // Three ways to fail: no name set, a name with no file behind it, and a folder in place of a
  // file. Each gives false and not an exception.
  EXPECT_FALSE(f.Open());
  f.SetFileName(FDir.filePath(QStringLiteral("ei.kh")));
  EXPECT_FALSE(f.Open());
  f.SetFileName(FDir.path());
  EXPECT_FALSE(f.Open());
}

class UntisHunkTest : public ::testing::Test {
 protected:
  void Kirjoita(const QByteArray& tunnit, const QByteArray& valinnat) {
    testsupport::WriteFile(FDir.filePath(QStringLiteral("GPU002.TXT")), tunnit);
    // A null array means that the choices file is not written at all, while an empty but non-null
    // one would give an empty file. A file left by an earlier call is not removed.
    if (!valinnat.isNull()) testsupport::WriteFile(FDir.filePath(QStringLiteral("GPU015.TXT")), valinnat);
  }
  std::vector<THunkRivi> Lue(bool& avattu) {
    TUntisHunkFile f;
    f.SetFileName(FDir.path());
    // The blocks are read even when Open returns false, because a failed opening may still have
    // lessons to hand out.
    avattu = f.Open();
    return LueKaikki(f);
  }
  QTemporaryDir FDir;
};

// Seven lines of a group: course, "0", classes, "0", teacher, "0", students.
QStringList Ryhma(const QString& kurssi, const QString& luokka, int32_t ope, const QString& opp) {
  // The students are one text with a blank before each number, so two of them look like " -1 -3".
  // A teacher number of 0 stands for a lesson without a teacher.
  return {kurssi, QStringLiteral("0"), luokka, QStringLiteral("0"), QString::number(ope), QStringLiteral("0"), opp};
}
QStringList Henkilo(const QString& nimi, int32_t nro) {
  return {nimi, QString(), QString(), QString(), QString::number(nro)};
}

TEST_F(UntisHunkTest, LessonsAndChoicesBecomeBlocks) {
  // "abc" and "ABC" are one teacher, and lesson 12's two lines become one group with classes
  // "7A/7B". "ABC#1234" and "opp1234" are one student, 1234, found in lessons 12 and 14. "Opp5"
  // keeps its capitalised beginning. Choices for lesson 0, x or 99 make a student but join no
  // group.
  Kirjoita(
      // Lesson 12 of MA in two classes; a lesson without a teacher; the
      // first teacher abbreviation in lower case.
      "12,1,,,\"7A\",\"abc\",\"MA\"\r\n"
      "12,1,,,\"7B\",\"ABC\",\"MA\"\r\n"
      "13,1,,,\"8A\",\"\",\"ÄI\"\r\n"
      "14,1,,,\"9A\",\"XYZ\",\"EN\"\r\n",
      "\"ABC#1234\",12,\"MA\"\r\n"
      "\"opp77\",13,\"ÄI\"\r\n"
      "\"Opp5\",12,\"MA\"\r\n"
      "\"opp1234\",14,\"EN\"\r\n"
      "\"kaksi\",0,\"MA\"\r\n"
      "\"kolme\",x,\"MA\"\r\n"
      "\"neljä\",99,\"MA\"\r\n");
  bool avattu = false;
  const std::vector<THunkRivi> r = Lue(avattu);
  EXPECT_TRUE(avattu);
  const std::vector<std::pair<QString, QStringList>> odotus = {
      {QStringLiteral("OPT-NIMI"), Henkilo(QStringLiteral("ABC"), -1)},
      {QStringLiteral("OPT-NIMI"), Henkilo(QStringLiteral("XYZ"), -2)},
      {QStringLiteral("OPP-NIMI"), Henkilo(QStringLiteral("1234"), -1)},
      {QStringLiteral("OPP-NIMI"), Henkilo(QStringLiteral("77"), -2)},
      {QStringLiteral("OPP-NIMI"), Henkilo(QStringLiteral("Opp5"), -3)},
      {QStringLiteral("OPP-NIMI"), Henkilo(QStringLiteral("kaksi"), -4)},
      {QStringLiteral("OPP-NIMI"), Henkilo(QStringLiteral("kolme"), -5)},
      {QStringLiteral("OPP-NIMI"), Henkilo(QStringLiteral("neljä"), -6)},
      {QStringLiteral("OPETUSRYHMÄ"), Ryhma(QStringLiteral("MA"), QStringLiteral("7A/7B"), -1, QStringLiteral(" -1 -3"))},
      {QStringLiteral("OPETUSRYHMÄ"), Ryhma(QStringLiteral("ÄI"), QStringLiteral("8A"), 0, QStringLiteral(" -2"))},
      {QStringLiteral("OPETUSRYHMÄ"), Ryhma(QStringLiteral("EN"), QStringLiteral("9A"), -2, QStringLiteral(" -1"))},
  };
  // The extra one is the empty block of the last read, which is checked after the loop.
  ASSERT_EQ(r.size(), odotus.size() + 1);
  for (size_t i = 0; i < odotus.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r[i].Nimi, odotus[i].first);
    EXPECT_EQ(r[i].Rivit, odotus[i].second);
    EXPECT_EQ(r[i].Count, odotus[i].second.size());
    EXPECT_TRUE(r[i].Tulos);
  }
  EXPECT_FALSE(r.back().Tulos);
  EXPECT_TRUE(r.back().Nimi.isEmpty());
}

TEST_F(UntisHunkTest, CountsShrinkAsBlocksAreHandedOut) {
  Kirjoita("1,1,,,\"7A\",\"A\",\"MA\"\n2,1,,,\"7A\",\"B\",\"EN\"\n", "\"x\",1,\"MA\"\n");
  TUntisHunkFile f;
  f.SetFileName(FDir.path());
  // Counting reads the files before Open.
  const struct {
    const char* Nimi;
    int32_t Ennen, Jalkeen;
  } maarat[] = {{"OPT-NIMI", 2, 1}, {"OPP-NIMI", 1, 1}, {"OPETUSRYHMÄ", 2, 2}, {"", 5, 4}, {"KOULUAIKA", 0, 0}};
  // An empty name counts all blocks: 2 teachers, 1 student and 2 groups make 5. Open must not add
  // the same files again, so after it and one Lue the total is 4, with one teacher fewer.
  for (const auto& m : maarat) EXPECT_EQ(f.HunkCount(QString::fromUtf8(m.Nimi)), m.Ennen) << m.Nimi;
  EXPECT_TRUE(f.Open());
  ASSERT_TRUE(f.Lue());
  for (const auto& m : maarat) EXPECT_EQ(f.HunkCount(QString::fromUtf8(m.Nimi)), m.Jalkeen) << m.Nimi;
}

TEST_F(UntisHunkTest, EmptyLineEndsAFile) {
  // The lesson file has a fully empty line and the choices file one of blanks, and both end the
  // reading. Teacher B, student y and lesson 2 come after them and are left out, so each kind is
  // counted once.
  Kirjoita("1,1,,,\"7A\",\"A\",\"MA\"\n\n2,1,,,\"7B\",\"B\",\"EN\"\n", "\"x\",1,\"MA\"\n   \n\"y\",2,\"EN\"\n");
  TUntisHunkFile f;
  f.SetFileName(FDir.path());
  ASSERT_TRUE(f.Open());
  EXPECT_EQ(f.HunkCount(QStringLiteral("OPT-NIMI")), 1);
  EXPECT_EQ(f.HunkCount(QStringLiteral("OPP-NIMI")), 1);
  EXPECT_EQ(f.HunkCount(QStringLiteral("OPETUSRYHMÄ")), 1);
}

TEST_F(UntisHunkTest, ShortLineStopsWithAnError) {
  // Seven fields are needed on a lesson line and three on a choice line. One fewer in either file
  // makes Open throw, even when the other file is in order.
  const struct {
    const char* Nimi;
    QByteArray Tunnit, Valinnat;
  } tapaukset[] = {
      {"lesson line of six fields", "1,1,,,\"7A\",\"A\"\n", "\"x\",1,\"MA\"\n"},
      {"choice line of two fields", "1,1,,,\"7A\",\"A\",\"MA\"\n", "\"x\",1\n"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Kirjoita(t.Tunnit, t.Valinnat);
    TUntisHunkFile f;
    f.SetFileName(FDir.path());
    EXPECT_THROW(f.Open(), EUntisVirhe);
  }
}

TEST_F(UntisHunkTest, MissingFilesOrFolder) {
  bool avattu = true;
  // No files at all: nothing to hand out.
  EXPECT_EQ(Lue(avattu).size(), 1u);
  EXPECT_FALSE(avattu);
  // Lessons without the choices file: the lessons stay, the result fails.
  Kirjoita("1,1,,,\"7A\",\"A\",\"MA\"\n", QByteArray());
  const std::vector<THunkRivi> r = Lue(avattu);
  EXPECT_FALSE(avattu);
  // The teacher, the group and the empty last block. With no choices there are no students, so the
  // group comes straight after the teacher.
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1].Nimi, QStringLiteral("OPETUSRYHMÄ"));
  // An empty folder name.
  TUntisHunkFile f;
  EXPECT_FALSE(f.Open());
}

}  // namespace
