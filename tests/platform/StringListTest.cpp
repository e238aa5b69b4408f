/*
 * Exercises TStringList through its public calls: splitting and joining delimited text, sorted
 * lookup, name and value pairs, lines of text, owned objects, change events, sorting and file
 * encodings. Every test builds its own lists, so nothing carries over from one to the next. The
 * table tests run each row on a fresh list and put the row's text in the trace, so that a failing
 * row can be told from its neighbours. Items turns a list into a QStringList so that its whole
 * content is compared at once.
 */
#include "platform/StringList.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/Exceptions.h"
#include "support/TestSupport.h"

namespace {

QStringList Items(const TStrings& list) { return list.ToStringList(); }

// Counts its own destruction, which shows when a list frees an object. The counter is borrowed and
// must outlive the object, so a test declares it first.
struct Tracked : TObject {
  explicit Tracked(int* counter) : FCounter(counter) {}
  ~Tracked() override { ++*FCounter; }
  int* FCounter;
};

}  // namespace

// Without strict mode a blank separates items like a comma and blanks around an item are dropped;
// in strict mode they belong to the item. A closing quote ends its item even with no delimiter
// after it, and a missing one lets the item run to the end of the text. Empty text gives no items,
// but a pair of quotes gives one empty item.
TEST(StringListTest, DelimitedTextSplitsLikeTheOriginal) {
  struct Case {
    const char* text;
    bool strict;
    QStringList expected;
  } cases[] = {
      {"a,b,c", false, {"a", "b", "c"}},
      {"a b,c", false, {"a", "b", "c"}},
      {"a b,c", true, {"a b", "c"}},
      {"  a ,  b  ", false, {"a", "b"}},
      {"  a ,  b  ", true, {"  a ", "  b  "}},
      {"\"a b\",c", false, {"a b", "c"}},
      {"\"a,b\",\"c\"\"d\"", false, {"a,b", "c\"d"}},
      {"\"a,b\",\"c\"\"d\"", true, {"a,b", "c\"d"}},
      {"a,,b", false, {"a", "", "b"}},
      {"a,", false, {"a", ""}},
      {",a", false, {"", "a"}},
      {"", false, {}},
      {"\"\"", false, {""}},
      {"\"unterminated", false, {"unterminated"}},
      {"\"a\"b,c", false, {"a", "b", "c"}},
      {"a, ,b", true, {"a", " ", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TStringList list;
    list.SetStrictDelimiter(c.strict);
    list.SetDelimitedText(QString::fromUtf8(c.text));
    EXPECT_EQ(Items(list), c.expected);
  }
}

// An item is quoted when reading it in the same mode would break it up, so "a b" needs quotes only
// without strict mode. One empty item is written as a pair of quotes, because empty text would
// read back as no items. Two empty items need none, since a lone comma already reads back as two.
TEST(StringListTest, DelimitedTextQuotesWhatWouldNotSplitBack) {
  struct Case {
    QStringList items;
    bool strict;
    const char* expected;
  } cases[] = {
      {{"a", "b"}, false, "a,b"},
      {{"a b", "c"}, false, "\"a b\",c"},
      {{"a b", "c"}, true, "a b,c"},
      {{"a,b"}, true, "\"a,b\""},
      {{"say \"hi\""}, true, "\"say \"\"hi\"\"\""},
      {{""}, false, "\"\""},
      {{"", ""}, false, ","},
      {{"tab\there"}, false, "\"tab\there\""},
      {{}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    TStringList list;
    list.SetStrictDelimiter(c.strict);
    list.AddStrings(c.items);
    EXPECT_EQ(list.DelimitedText(), QString::fromUtf8(c.expected));
    // What is written reads back the same.
    TStringList back;
    // The reader needs the writer's mode: a b,c written in strict mode would come back as three
    // items without it.
    back.SetStrictDelimiter(c.strict);
    back.SetDelimitedText(list.DelimitedText());
    EXPECT_EQ(Items(back), c.items);
  }
}

TEST(StringListTest, OtherDelimiterAndQuoteChar) {
  TStringList list;
  list.SetDelimiter(QChar(';'));
  list.SetQuoteChar(QChar('\''));
  // Strict mode is off, so the blank in z w splits as well and three delimited fields give four
  // items.
  list.SetDelimitedText(QStringLiteral("'x;y';z w;'it''s'"));
  EXPECT_EQ(Items(list), (QStringList{"x;y", "z", "w", "it's"}));
  // x;y holds the delimiter and it's holds the quote character, so both get quotes here and
  // neither does in CommaText.
  EXPECT_EQ(list.DelimitedText(), QStringLiteral("'x;y';z;w;'it''s'"));
  // CommaText keeps to ',' and '"' whatever the settings.
  EXPECT_EQ(list.CommaText(), QStringLiteral("x;y,z,w,it's"));
  list.SetCommaText(QStringLiteral("\"a b\",c"));
  EXPECT_EQ(Items(list), (QStringList{"a b", "c"}));
  // Reading comma text must not leave its own delimiter and quote character behind in the list.
  EXPECT_EQ(list.Delimiter(), QChar(';'));
  EXPECT_EQ(list.QuoteChar(), QChar('\''));
}

TEST(StringListTest, SortedDuplicatesAndFind) {
  TStringList list;
  // Once the list is sorted, Add chooses the place itself and returns it. The order ignores case,
  // which puts Apple before banana.
  list.SetSorted(true);
  list.Add(QStringLiteral("pear"));
  list.Add(QStringLiteral("Apple"));
  list.Add(QStringLiteral("banana"));
  EXPECT_EQ(Items(list), (QStringList{"Apple", "banana", "pear"}));

  // dupIgnore: returns the existing index, case ignored.
  EXPECT_EQ(list.Add(QStringLiteral("BANANA")), 1);
  EXPECT_EQ(list.Count(), 3);

  list.SetDuplicates(dupError);
  // Caught by hand because the message is checked too; FAIL ends the test if Add returns normally.
  try {
    list.Add(QStringLiteral("pear"));
    FAIL() << "no exception";
  } catch (const EStringListError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("String list does not allow duplicates"));
  }

  list.SetDuplicates(dupAccept);
  // Apple and apple now share places 0 and 1, with banana at 2 and pear at 3. The indexes below
  // rest on this.
  list.Add(QStringLiteral("apple"));
  EXPECT_EQ(list.Count(), 4);

  // Starts at -1 so that a hit at 0 proves Find wrote the index. On a miss Find gives the
  // insertion place, while IndexOf gives -1.
  int index = -1;
  EXPECT_TRUE(list.Find(QStringLiteral("APPLE"), index));
  EXPECT_EQ(index, 0);  // the first of equal ones
  EXPECT_FALSE(list.Find(QStringLiteral("cherry"), index));
  EXPECT_EQ(index, 3);  // where it would go
  EXPECT_FALSE(list.Find(QStringLiteral("zzz"), index));
  EXPECT_EQ(index, 4);
  EXPECT_EQ(list.IndexOf(QStringLiteral("PEAR")), 3);
  EXPECT_EQ(list.IndexOf(QStringLiteral("plum")), -1);

  // A place given by the caller could break the order, so both calls raise on a sorted list even
  // though index 0 exists.
  EXPECT_THROW(list.Insert(0, QStringLiteral("x")), EStringListError);
  EXPECT_THROW(list.Put(0, QStringLiteral("x")), EStringListError);

  TStringList cs;
  cs.SetCaseSensitive(true);
  cs.SetSorted(true);
  cs.Add(QStringLiteral("a"));
  const int added = cs.Add(QStringLiteral("A"));
  // Compared with IndexOf, not a fixed number, so the test does not depend on whether a or A sorts
  // first.
  EXPECT_EQ(added, cs.IndexOf(QStringLiteral("A")));
  EXPECT_EQ(cs.Count(), 2);
  EXPECT_EQ(cs.IndexOf(QStringLiteral("b")), -1);
}

TEST(StringListTest, IndexErrorsNameTheIndex) {
  TStringList list;
  list.Add(QStringLiteral("a"));
  // With one item only index 0 is valid; these are below the range, just past it and well past it.
  for (int bad : {-1, 1, 5}) {
    SCOPED_TRACE(bad);
    try {
      list.Get(bad);
      FAIL() << "no exception";
    } catch (const EStringListError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("List index out of bounds (%1)").arg(bad));
    }
  }
  EXPECT_THROW(list.Delete(1), EStringListError);
  // Insert also takes an index equal to the count, which appends: with one item, 1 works and 2
  // raises.
  EXPECT_THROW(list.Insert(2, QString()), EStringListError);
  EXPECT_NO_THROW(list.Insert(1, QStringLiteral("b")));
}

TEST(StringListTest, NamesAndValues) {
  TStringList list;
  // The items get indexes 0 to 4. A name ends at the first separator, so x has the value a=b, and
  // a line without a separator has neither name nor value.
  list.SetText(QStringLiteral("Host=example\r\nport=8080\r\nplain\r\nempty=\r\nx=a=b\r\n"));
  EXPECT_EQ(list.Values(QStringLiteral("HOST")), QStringLiteral("example"));
  EXPECT_EQ(list.Values(QStringLiteral("Port")), QStringLiteral("8080"));
  EXPECT_EQ(list.Values(QStringLiteral("plain")), QString());
  EXPECT_EQ(list.Values(QStringLiteral("x")), QStringLiteral("a=b"));
  EXPECT_EQ(list.Names(2), QString());
  EXPECT_EQ(list.ValueFromIndex(2), QString());
  EXPECT_EQ(list.Names(4), QStringLiteral("x"));
  // Values gives empty text both for an empty value and for a missing name; IndexOfName tells them
  // apart.
  EXPECT_EQ(list.IndexOfName(QStringLiteral("empty")), 3);
  EXPECT_EQ(list.IndexOfName(QStringLiteral("plain")), -1);

  // An existing name has its line replaced in place, and an unknown one is appended.
  list.SetValues(QStringLiteral("port"), QStringLiteral("9090"));
  EXPECT_EQ(list.Strings(1), QStringLiteral("port=9090"));
  list.SetValues(QStringLiteral("new"), QStringLiteral("1"));
  EXPECT_EQ(list.Strings(list.Count() - 1), QStringLiteral("new=1"));
  list.SetValues(QStringLiteral("HOST"), QString());  // empty value deletes
  EXPECT_EQ(list.IndexOfName(QStringLiteral("Host")), -1);
  // With the Host line deleted, the port line has moved from index 1 to 0. Its name is kept and
  // only the value changes.
  list.SetValueFromIndex(0, QStringLiteral("7"));
  EXPECT_EQ(list.Strings(0), QStringLiteral("port=7"));

  list.SetNameValueSeparator(QChar(':'));
  // Clear removes the items but keeps the separator, or the lookup below would find no name in
  // a:1.
  list.Clear();
  list.Add(QStringLiteral("a:1"));
  EXPECT_EQ(list.Values(QStringLiteral("a")), QStringLiteral("1"));
}

// CR LF is one break, while a lone CR or LF is one each, so LF CR makes two empty lines. A break
// at the end closes the last line and does not open another.
TEST(StringListTest, TextJoinsAndSplitsLines) {
  struct Case {
    const char* text;
    QStringList expected;
  } cases[] = {
      {"a\r\nb", {"a", "b"}},   {"a\nb\rc", {"a", "b", "c"}}, {"a\r\n", {"a"}},
      {"a\r\n\r\n", {"a", ""}}, {"", {}},                     {"\n\r", {"", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TStringList list;
    list.SetText(QString::fromLatin1(c.text));
    EXPECT_EQ(Items(list), c.expected);
  }
  TStringList list;
  list.AddStrings(QStringList{"a", "", "b"});
  EXPECT_EQ(list.Text(), QStringLiteral("a\r\n\r\nb\r\n"));
  list.SetLineBreak(QStringLiteral("|"));
  EXPECT_EQ(list.Text(), QStringLiteral("a||b|"));
  // With a line break of its own the list splits only there, so CR LF stays inside the second
  // item.
  list.SetText(QStringLiteral("x|y\r\nz"));
  EXPECT_EQ(Items(list), (QStringList{"x", "y\r\nz"}));
}

TEST(StringListTest, ObjectsAndOwnership) {
  int freed = 0;
  {
    TStringList list(true);
    list.AddObject(QStringLiteral("a"), new Tracked(&freed));
    auto* b = new Tracked(&freed);
    list.AddObject(QStringLiteral("b"), b);
    list.AddObject(QStringLiteral("c"), new Tracked(&freed));
    EXPECT_EQ(list.Objects(1), b);
    EXPECT_EQ(list.IndexOfObject(b), 1);
    // An owning list frees the object together with its item. This leaves b at 0 and c at 1;
    // Exchange and Move below only reorder and must free nothing.
    list.Delete(0);
    EXPECT_EQ(freed, 1);
    list.Exchange(0, 1);
    EXPECT_EQ(list.Objects(1), b);
    list.Move(1, 0);
    EXPECT_EQ(Items(list), (QStringList{"b", "c"}));
    EXPECT_EQ(list.Objects(0), b);
    EXPECT_EQ(freed, 1);
  }
  // Leaving the block destroyed the list and with it the two objects left: 1 + 2 = 3.
  EXPECT_EQ(freed, 3);

  TStringList notOwning;
  // This object lives on the stack, so a list that deleted it would corrupt memory. The count must
  // stay at 3 after Clear.
  Tracked keep(&freed);
  notOwning.AddObject(QStringLiteral("k"), &keep);
  notOwning.Clear();
  EXPECT_EQ(freed, 3);
}

TEST(StringListTest, ChangeEventsAndUpdates) {
  TStringList list;
  int changing = 0, changed = 0;
  list.OnChanging = [&](TObject*) { ++changing; };
  list.OnChange = [&](TObject*) { ++changed; };
  list.Add(QStringLiteral("a"));
  EXPECT_EQ(changing, 1);
  EXPECT_EQ(changed, 1);
  // Changes up to the matching outermost EndUpdate count as one. The two adds and the nested pair
  // therefore take each counter only from 1 to 2.
  list.BeginUpdate();
  list.Add(QStringLiteral("b"));
  list.Add(QStringLiteral("c"));
  list.BeginUpdate();
  list.EndUpdate();
  EXPECT_EQ(changed, 1);
  list.EndUpdate();
  EXPECT_EQ(changing, 2);
  EXPECT_EQ(changed, 2);
  // Replacing the content with two items is also reported as a single change.
  list.SetCommaText(QStringLiteral("x,y"));
  EXPECT_EQ(changed, 3);
}

TEST(StringListTest, SortCustomSortAssign) {
  TStringList list;
  list.AddStrings(QStringList{"10", "9", "100", "1"});
  // The comparison gets two indexes and returns a negative, zero or positive number. It orders by
  // numeric value, while Sort below compares text and so puts 9 after 100.
  list.CustomSort([](TStringList* l, int a, int b) { return l->Strings(a).toInt() - l->Strings(b).toInt(); });
  EXPECT_EQ(Items(list), (QStringList{"1", "9", "10", "100"}));
  list.Sort();
  EXPECT_EQ(Items(list), (QStringList{"1", "10", "100", "9"}));

  TStringList copy;
  copy.SetDelimiter(QChar(';'));
  copy.Add(QStringLiteral("old"));
  // Assign copies the settings along with the items: old goes away and the semicolon gives way to
  // the source's comma.
  copy.Assign(list);
  EXPECT_TRUE(copy.Equals(list));
  EXPECT_EQ(copy.Delimiter(), QChar(','));

  TStringList sorted;
  sorted.SetSorted(true);
  sorted.SetStrings(list);
  EXPECT_EQ(sorted.Strings(0), QStringLiteral("1"));
}

TEST(StringListTest, FilesKeepTheirEncoding) {
  const QString folder = testsupport::NewTempFolder(QStringLiteral("stringlist"));
  TStringList list;
  list.AddStrings(QStringList{"Äiti", "€"});
  // A new list saves in the ANSI code page.
  list.SaveToFile(folder + QStringLiteral("ansi.txt"));
  QFile f(folder + QStringLiteral("ansi.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // In code page 1252 Ä is the byte C4 and € the byte 80. The whole file is compared, so a byte
  // order mark would fail the test.
  EXPECT_EQ(f.readAll(), QByteArray("\xC4iti\r\n\x80\r\n"));
  f.close();

  TStringList back;
  back.LoadFromFile(folder + QStringLiteral("ansi.txt"));
  EXPECT_EQ(Items(back), Items(list));
  EXPECT_EQ(back.Encoding(), TTextEncoding::Ansi);

  list.SaveToFile(folder + QStringLiteral("utf8.txt"), TTextEncoding::UTF8);
  back.LoadFromFile(folder + QStringLiteral("utf8.txt"));
  EXPECT_EQ(Items(back), Items(list));
  EXPECT_EQ(back.Encoding(), TTextEncoding::UTF8);

  QFile plain(folder + QStringLiteral("plain.txt"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  // These are UTF-8 bytes without a byte order mark, with a bare LF and no break after the last
  // line. The file is closed before loading so that buffered bytes reach it.
  plain.write("\xC3\x84iti\nx");
  plain.close();
  back.LoadFromFile(folder + QStringLiteral("plain.txt"));
  EXPECT_EQ(Items(back), (QStringList{"Äiti", "x"}));

  EXPECT_THROW(back.LoadFromFile(folder + QStringLiteral("missing.txt")), EFOpenError);
}
