// The message list of many columns: headers, info text and rows of fields.
#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTaulu.h"
#include "print/errorlog.h"

TEST(ErrorlogMessageList, HeadersInfoAndRowsGoToTheirCells) {
  TMessageList l;
  l.SetMainHeader(QStringLiteral("Huomioitavaa"));
  // The spaces around the text are dropped when it is stored. The printed cell adds a line break
  // after it.
  l.SetMainInfo(QStringLiteral("  Tärkeä tieto  "), true);
  l.SetMkiHeaders(PackText16(QStringLiteral("Ryhmä")) + PackText16(QStringLiteral("Jakso")) +
                  PackText16(QStringLiteral("Syy")));
  l.MkiError(PackText16(QStringLiteral("MA1.1")) + PackText16(QStringLiteral("1")) + PackText16(QStringLiteral("Ø")));
  // The empty middle field must keep its place. If it were skipped, "x" would move from the third
  // column to the second.
  l.MkiError(PackText16(QStringLiteral("ÄI2.1")) + PackText16(QString()) + PackText16(QStringLiteral("x")));
  EXPECT_EQ(l.ErrorCount(), 2);
  EXPECT_EQ(l.MainInfo(), QStringLiteral("Tärkeä tieto"));
  EXPECT_EQ(l.Row(1), (QStringList{QStringLiteral("ÄI2.1"), QString(), QStringLiteral("x")}));

  std::unique_ptr<TTulostusTaulu> t = l.Build(21000, 29700);
  TTulostusGrid* header = t->HeaderGrid();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->FindCell(1, 1, 0)->Text(), QStringLiteral("Huomioitavaa"));
  TTulostusCell* info = header->FindCell(3, 1, 0);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Text(), QStringLiteral("Tärkeä tieto\r\n"));
  EXPECT_EQ(info->Font()->Color(), 0x0000FF);
  // Headers() counts from 0, but the texts start from grid column 1, hence i + 1.
  for (int i = 0; i < 3; ++i) {
    TTulostusCell* h = header->FindCell(4, i + 1, 0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Text(), l.Headers()[i]);
    EXPECT_EQ(h->BorderBits(), TulostusBorderBottom);
  }
  TTulostusGrid* main = t->MainGrid();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->FindCell(0, 3, 0)->Text(), QStringLiteral("Ø"));
  EXPECT_EQ(main->FindCell(1, 1, 0)->Text(), QStringLiteral("ÄI2.1"));
  // Column headers make it a list printout, laid out by header row 2.
  EXPECT_TRUE(t->Luettelo());
  EXPECT_EQ(t->LuetteloHeaderRivi(), 2);
  TMessageList yksi;
  yksi.MkiError(PackText16(QStringLiteral("rivi")));
  EXPECT_FALSE(yksi.Build(21000, 29700)->Luettelo());
}

// Empty input gives no fields. A lone byte after a complete field is too little for another one:
// "a" is kept, and neither an empty nor a partial field is added for the rest.
TEST(ErrorlogMessageList, AShortFieldEndsTheReading) {
  EXPECT_EQ(TMessageList::Fields(QByteArray()), QStringList());
  EXPECT_EQ(TMessageList::Fields(PackText16(QStringLiteral("a")) + QByteArray("\x05", 1)),
            QStringList{QStringLiteral("a")});
}

// Sorting compares the stored lines in the locale without letter case, as
// the string list sorts them.
TEST(ErrorlogMessageList, SortIgnoresLetterCase) {
  // A comparison by character code would put the capitals first: Alpha, Bravo, alpha, charl. Here
  // the two spellings of alpha stay together, in the order they were added.
  TMessageList l;
  // The second field is the same in each row, so the first one decides the order.
  for (const char* t : {"Bravo", "alpha", "charl", "Alpha"})
    l.MkiError(PackText16(QString::fromLatin1(t)) + PackText16(QStringLiteral("x")));
  l.Sort();
  QStringList jarjestys;
  for (int i = 0; i < l.ErrorCount(); ++i) jarjestys << l.Row(i).value(0);
  EXPECT_EQ(jarjestys, (QStringList{"alpha", "Alpha", "Bravo", "charl"}));
}
