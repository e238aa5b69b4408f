/*
 * Checks a table whose columns are packed lists stored in separate fields of a card. GetFromKortti
 * loads the columns, a current row is selected by number, search or walk, the field accessors work
 * on that row, and AddToKortti or AddToMuutokset passes the packed columns on. Columns may differ
 * in length, and the longest sets the row count; missing cells read as empty. The first columns
 * can be keys, the very first being the leader. Row numbers start at 1, columns at 0, and a
 * current row of 0 means none. Misused arguments raise assertions, and a missing row raises a list
 * error.
 */
#include "record/multiset.h"

#include <gtest/gtest.h>

#include <functional>

#include "Utils/murto.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "record/muutokset.h"
#include "support/TestSupport.h"

using testsupport::FromHex;

namespace {

// Packs through TCustomMulti, so empty rows at the end vanish here just as they do in a stored
// column.
QByteArray Pack(const TRawStrArray& Rows) {
  TCustomMulti m;
  for (const auto& r : Rows) m.Add(r);
  return m.Data();
}

// Reads one column over the table's full height. Cells past the end of a short column come back
// empty, and the current row is not needed.
TRawStrArray Rows(const TMultiSetBase& T, int32_t Column) {
  TRawStrArray r;
  for (int32_t i = 1; i <= T.RowCount(); ++i) r.push_back(T.GetRowField(i, Column));
  return r;
}

template <class E>
void ExpectRaises(const std::function<void()>& F, const QString& Text) {
  // Both the class and the exact message are compared. A class derived from E passes as well,
  // because its handler comes first; other library exceptions are reported as the wrong class.
  SCOPED_TRACE(Text.toStdString());
  try {
    F();
    ADD_FAILURE() << "nothing raised";
  } catch (const E& e) {
    EXPECT_EQ(e.Message(), Text);
  } catch (const Exception& e) {
    ADD_FAILURE() << "wrong class " << e.ClassName().toStdString() << ": " << e.Message().toStdString();
  }
}

// Collects changes for inspection; its LahetaMuutokset returns 0 without passing them anywhere.
class TMultisetTestMuutokset : public TCustomMuutokset {
 public:
  int32_t LahetaMuutokset(const QByteArray&) override { return 0; }
};

// Columns of 3, 5 and 0 rows in fields 10, 20 and 30.
class MultiSetTest : public ::testing::Test {
 protected:
  // Field 30 is never added, which makes it the column without rows. Field 40 belongs to no table
  // in these tests. Each test gets a fresh fixture, so its edits stay its own.
  MultiSetTest() {
    Kortti.Setkortti(1);
    Kortti.Add(10, Pack({"a", "b", "c"}));
    Kortti.Add(20, Pack({"1", "", "3", "4", "5"}));
    Kortti.Add(40, "other");
  }
  TRekKortti Kortti;
};

TEST_F(MultiSetTest, LoadsColumnsOfDifferentLengthsAndWritesThemBack) {
  TMultiSetBase t({10, 20, 30}, 1);
  EXPECT_EQ(t.FieldCount(), 3);
  EXPECT_EQ(t.KeyCount(), 1);
  t.GetFromKortti(&Kortti);
  // Field 20 is the longest column and sets the count. Nothing is selected after loading.
  EXPECT_EQ(t.RowCount(), 5);
  EXPECT_EQ(t.CurrentRow(), 0);
  EXPECT_EQ(Rows(t, 0), (TRawStrArray{"a", "b", "c", "", ""}));
  EXPECT_EQ(Rows(t, 1), (TRawStrArray{"1", "", "3", "4", "5"}));
  EXPECT_EQ(Rows(t, 2), (TRawStrArray(5)));
  // The column packs at its own length of three rows, not padded to the table's five.
  EXPECT_EQ(t.GetFieldData(0), FromHex("0300 0100 61 0100 62 0100 63"));
  EXPECT_TRUE(t.GetFieldData(2).isEmpty());

  // Written to another card: the same bytes, and an empty column stays out.
  TRekKortti k;
  k.Setkortti(2);
  // Storing an empty column must remove an old value, or the card would keep cells that the table
  // no longer has.
  k.Add(30, "stale");
  t.AddToKortti(&k);
  EXPECT_EQ(k.Get(10), Kortti.Get(10));
  EXPECT_EQ(k.Get(20), Kortti.Get(20));
  EXPECT_TRUE(k.Get(30).isEmpty());

  t.Clear();
  EXPECT_EQ(t.RowCount(), 0);
  EXPECT_EQ(t.CurrentRow(), 0);
  EXPECT_TRUE(t.GetFieldData(1).isEmpty());
  EXPECT_FALSE(t.NextRow());
}

TEST_F(MultiSetTest, AddRowPadsTheLeaderUpToTheRowCount) {
  TRekKortti k;
  k.Setkortti(1);
  k.Add(10, Pack({"x", "y"}));
  k.Add(20, Pack({"", "", "", "d"}));
  TMultiSetBase t({10, 20}, {mstText, mstText}, 1);
  t.GetFromKortti(&k);
  ASSERT_EQ(t.RowCount(), 4);
  t.AddRow(QByteArray("z"));
  EXPECT_EQ(t.RowCount(), 5);
  EXPECT_EQ(t.CurrentRow(), 5);
  // The table is four rows high but the leader holds two, so rows 3 and 4 are filled with empties
  // first. Otherwise "z" would land in row 3, away from the rest of its row.
  EXPECT_EQ(t.GetFieldData(0), Pack({"x", "y", "", "", "z"}));
  t.SetFieldText(1, "e");
  // SetFieldText writes to the current row, which AddRow has set to 5.
  EXPECT_EQ(t.GetFieldData(1), Pack({"", "", "", "d", "e"}));

  EXPECT_TRUE(t.FindRow(QByteArray("y")));
  EXPECT_EQ(t.CurrentRow(), 2);
  EXPECT_TRUE(t.AnyRowExists("z"));
  // AnyRowExists answers without moving the selection.
  EXPECT_EQ(t.CurrentRow(), 2);
  EXPECT_FALSE(t.AnyRowExists("w"));
  EXPECT_FALSE(t.FindRow(QByteArray("w")));
  // A failed search by a single key clears the selection. The form taking a key array leaves it
  // alone, as the composite key test shows.
  EXPECT_EQ(t.CurrentRow(), 0);
  // A missing leader row reads empty, so an empty leader finds row 3.
  EXPECT_TRUE(t.FindRow(QByteArray()));
  EXPECT_EQ(t.CurrentRow(), 3);
}

TEST_F(MultiSetTest, NextAndPrevWalkAndRestart) {
  TMultiSetBase t({10, 20}, 0);
  // Shortens the fixture's column so that field 10, with three rows, sets the height.
  Kortti.Add(20, Pack({"1", "2"}));
  t.GetFromKortti(&Kortti);
  ASSERT_EQ(t.RowCount(), 3);

  std::vector<int32_t> seen;
  // Records a failed step as the negated row number. The 0 after row 3 is the failure that clears
  // the selection, and the call after it starts again at row 1.
  for (int i = 0; i < 5; ++i) seen.push_back(t.NextRow() ? t.CurrentRow() : -t.CurrentRow());
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 0, 1}));

  t.GetFromKortti(&Kortti);  // a new walk
  seen.clear();
  // A fresh walk backwards starts at the last row.
  for (int i = 0; i < 4; ++i) seen.push_back(t.PrevRow() ? t.CurrentRow() : -t.CurrentRow());
  EXPECT_EQ(seen, (std::vector<int32_t>{3, 2, 1, 0}));

  // Selecting a row starts the walk there.
  t.GetFromKortti(&Kortti);
  t.SetCurrentRow(2);
  EXPECT_TRUE(t.NextRow());
  EXPECT_EQ(t.CurrentRow(), 3);
  t.SetCurrentRow(4);
  // A row number outside the table selects nothing rather than raising an error.
  EXPECT_EQ(t.CurrentRow(), 0);
  t.SetCurrentRow(-1);
  EXPECT_EQ(t.CurrentRow(), 0);

  // AddRow selects the new row but does not start the walk.
  TMultiSetBase e({10}, 0);
  EXPECT_FALSE(e.NextRow());
  EXPECT_FALSE(e.PrevRow());
  e.AddRow();
  e.AddRow();
  EXPECT_EQ(e.CurrentRow(), 2);
  EXPECT_EQ(e.RowCount(), 2);
  // The two rows exist only in the count so far; a later write to a cell fills the column up to
  // its row.
  EXPECT_TRUE(e.GetFieldData(0).isEmpty());  // nothing written until a field is set
}

TEST_F(MultiSetTest, RemoveRowKeepsColumnsAligned) {
  TMultiSetBase t({10, 20, 30}, 1);
  t.GetFromKortti(&Kortti);

  t.SetCurrentRow(2);
  t.RemoveRow();
  EXPECT_EQ(t.RowCount(), 4);
  // The selection keeps its number and now points to what was row 3. The first two columns shift
  // together, so "c" still stands beside "3".
  EXPECT_EQ(t.CurrentRow(), 2);
  EXPECT_EQ(t.GetField(0), "c");
  EXPECT_EQ(t.GetField(1), "3");
  EXPECT_EQ(t.GetFieldData(0), Pack({"a", "c"}));
  EXPECT_EQ(t.GetFieldData(1), Pack({"1", "3", "4", "5"}));

  t.SetCurrentRow(4);
  t.RemoveRow();  // the last row: the one before becomes current
  EXPECT_EQ(t.RowCount(), 3);
  EXPECT_EQ(t.CurrentRow(), 3);
  EXPECT_EQ(t.GetField(1), "4");

  // A row beyond the short columns removes from the long one only.
  t.SetCurrentRow(3);
  t.RemoveRow();
  t.RemoveRow();
  t.RemoveRow();
  EXPECT_EQ(t.RowCount(), 0);
  EXPECT_EQ(t.CurrentRow(), 0);
  EXPECT_TRUE(t.GetFieldData(0).isEmpty());
  EXPECT_TRUE(t.GetFieldData(1).isEmpty());
  // An emptied table has no current row, so another removal is an error and not a silent no-op.
  ExpectRaises<EListError>([&] { t.RemoveRow(); }, "TMultiSetBase.RemoveRow: No row to remove");
  ExpectRaises<EListError>([&] { t.IsRowBlank(); }, "TMultiSetBase.IsRowBlank: No row to test");
}

TEST_F(MultiSetTest, CompositeKeys) {
  TMultiSetBase t({1, 2, 3}, {mstText, mstPvm, mstInt}, 2);
  // Keys are compared as stored bytes, so the dates are converted before they are used in a key
  // array.
  const QByteArray d1 = DateToPvmRaw(EncodeDate(2024, 8, 1));
  const QByteArray d2 = DateToPvmRaw(EncodeDate(2024, 9, 1));
  t.AddRow(TAnsiStringArray{"kurssi", d1});
  t.AddRow(TAnsiStringArray{"kurssi", d2});
  // Sets the third column of the row just added, row 2.
  t.SetFieldInt(2, 7);
  t.AddRow(TAnsiStringArray{"toinen", d1});
  t.AddRow(TAnsiStringArray{"kurssi", d2});
  // Rows 2 and 4 have the same keys; AddRow does not refuse duplicates.
  EXPECT_EQ(t.RowCount(), 4);
  EXPECT_EQ(t.GetFieldData(1), Pack({d1, d2, d1, d2}));
  EXPECT_EQ(t.GetFieldData(2), Pack({"", "7"}));

  EXPECT_TRUE(t.FindRow(TAnsiStringArray{"kurssi", d2}));
  // A search by keys returns the first match, here row 2 rather than row 4.
  EXPECT_EQ(t.CurrentRow(), 2);
  EXPECT_EQ(t.GetFieldInt(2), 7);
  EXPECT_EQ(t.GetKeys(), (TAnsiStringArray{"kurssi", d2}));
  // The flag true lets the current row itself match, so the search stays on row 2. With false it
  // starts one row further and finds row 4.
  EXPECT_TRUE(t.FindNextRow({"kurssi", d2}, true));
  EXPECT_EQ(t.CurrentRow(), 2);
  EXPECT_TRUE(t.FindNextRow({"kurssi", d2}, false));
  EXPECT_EQ(t.CurrentRow(), 4);
  EXPECT_FALSE(t.FindNextRow({"kurssi", d2}, false));
  // A search without a result keeps the old selection.
  EXPECT_EQ(t.CurrentRow(), 4);
  EXPECT_FALSE(t.FindRow(TAnsiStringArray{"toinen", d2}));
  // Each key occurs in some row, but no row has both, and they must match in the same row.
  EXPECT_EQ(t.CurrentRow(), 4);

  // FindAnyRow looks at the leader alone.
  EXPECT_TRUE(t.FindAnyRow("toinen"));
  EXPECT_EQ(t.CurrentRow(), 3);
  // Keys do not count as content: row 3 has both keys but nothing in the third column. Row 2 has
  // the 7.
  EXPECT_TRUE(t.IsRowBlank());
  t.SetCurrentRow(2);
  EXPECT_FALSE(t.IsRowBlank());
}

TEST(MultiSetRules, CallerErrorsAreAssertions) {
  using L = std::function<void()>;
  const TIntegerArray f2{1, 2};
  ExpectRaises<EAssertionFailed>([&] { TMultiSetBase t(f2, -1); }, "TMultiSetBase.Create: Key count was negative");
  ExpectRaises<EAssertionFailed>([&] { TMultiSetBase t(f2, 3); }, "TMultiSetBase.Create: More keys than fields");
  ExpectRaises<EAssertionFailed>([&] { TMultiSetBase t(f2, {mstRaw}, 0); },
                                 "TMultiSetBase.Create fieldtypecount differs from fieldcount");

  // One table for each key count from 0 to 2, so each AddRow and FindRow form can be called on one
  // it does not fit.
  TMultiSetBase none(f2, 0), one(f2, 1), two(f2, 2);
  const struct {
    L Call;
    const char* Text;
  } cases[] = {
      {[&] { one.AddRow(); }, "TMultiSetBase.AddRow: Key count is not zero"},
      {[&] { none.AddRow(QByteArray("x")); }, "TMultiSetBase.AddRow: Key count is not one"},
      {[&] { two.AddRow(QByteArray("x")); }, "TMultiSetBase.AddRow: Key count is not one"},
      {[&] { two.AddRow(TAnsiStringArray{"x"}); }, "TMultiSetBase.AddRow: Key count does not match"},
      {[&] { two.FindRow(QByteArray("x")); }, "TMultiSetBase.FindRow: Key count is not one"},
      {[&] { two.FindRow(TAnsiStringArray{"x", "y", "z"}); }, "TMultiSetBase.FindRow: Key count does not match"},
      {[&] { one.FindNextRow({}, true); }, "TMultiSetBase.FindRow: Key count does not match"},
      {[&] { one.GetField(2); }, "Invalid field index"},
      {[&] { one.SetField(-1, "x"); }, "Invalid field index"},
      {[&] { one.GetRowField(1, 2); }, "Invalid field index"},
      {[&] { one.GetFieldData(2); }, "Invalid field index"},
      {[&] { one.GetFieldText(5); }, "Invalid field index"},
      {[&] { one.GetFieldKentta(2); }, "TMultiSetBase.GetFieldKentta: Invalid field index"},
  };
  // The tables have no rows, so these messages also show that arguments are checked before rows:
  // GetRowField(1, 2) complains about the field, not the missing row.
  for (const auto& c : cases) ExpectRaises<EAssertionFailed>(c.Call, c.Text);
  EXPECT_EQ(one.GetFieldKentta(1), 2);
  // Translates a card's field number back to a column index, with -1 for a field outside the
  // table.
  EXPECT_EQ(one.IndexOfKentta(2), 1);
  EXPECT_EQ(one.IndexOfKentta(3), -1);
}

TEST(MultiSetRules, NoCurrentRowIsAListError) {
  TMultiSetBase t({1, 2}, 1);
  t.AddRow(QByteArray("a"));
  // With one row, both 2 and 0 are outside the valid range.
  ExpectRaises<EListError>([&] { t.GetRowField(2, 0); }, "TMultiSetBase.GetRowField: Invalid row index");
  ExpectRaises<EListError>([&] { t.GetRowField(0, 0); }, "TMultiSetBase.GetRowField: Invalid row index");
  t.SetCurrentRow(0);
  ExpectRaises<EListError>([&] { t.GetField(1); }, "TMultiSetBase.GetField: Invalid row index");
  ExpectRaises<EListError>([&] { t.SetField(1, "x"); }, "TMultiSetBase.SetField: Invalid row index");
  ExpectRaises<EListError>([&] { t.GetKeys(); }, "TMultiSetBase.GetKeys: Invalid row index");
  ExpectRaises<EListError>([&] { t.IsRowBlank(); }, "TMultiSetBase.IsRowBlank: No row to test");
  ExpectRaises<EListError>([&] { t.RemoveRow(); }, "TMultiSetBase.RemoveRow: No row to remove");
  // None of the refused calls changed the row count or wrote a cell.
  EXPECT_EQ(t.RowCount(), 1);
  EXPECT_EQ(t.GetFieldData(1), QByteArray());
}

TEST(MultiSetRules, TypedAccessorsWriteTheStoredForm) {
  // Column i gets type i in this list, and the test cases below refer to columns by that index.
  const TMultiSetTypeArray types{mstRaw,     mstText,    mstPvm,  mstMurto, mstInt, mstDecimal,
                                 mstBoolean, mstLink,    mstHetu, mstKlo,   mstNone};
  TMultiSetBase t({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, types, 0);
  t.AddRow();

  const TMurtoLuku puoli = MakeMurto(1, 2, false);
  // The cases run in order on one row. Where a zero or empty case follows a filled one in the same
  // column, it proves that the old value is erased, not merely left unset. The midnight case
  // passes a date without a time of day, and nothing is stored for it.
  const struct {
    const char* Name;
    int32_t Field;
    std::function<void()> Set;
    QByteArray Stored;
    std::function<bool()> ReadsBack;
  } cases[] = {
      {"raw text", 0, [&] { t.SetFieldText(0, "Åke"); }, "\xC5ke", [&] { return t.GetFieldText(0) == "Åke"; }},
      {"text", 1, [&] { t.SetFieldText(1, "ok"); }, "ok", [&] { return t.GetFieldText(1) == "ok"; }},
      {"date", 2, [&] { t.SetFieldPvm(2, EncodeDate(2024, 12, 24)); }, FromHex("0FD198"),
       [&] { return t.GetFieldPvm(2) == EncodeDate(2024, 12, 24) && t.GetRowFieldPvm(1, 2) == EncodeDate(2024, 12, 24); }},
      {"no date", 2, [&] { t.SetFieldPvm(2, 0); }, "", [&] { return t.GetFieldPvm(2) == 0; }},
      {"fraction", 3, [&] { t.SetFieldMurto(3, puoli); }, MurtoToRaw(puoli), [&] { return t.GetFieldMurto(3) == puoli; }},
      {"zero fraction", 3, [&] { t.SetFieldMurto(3, MakeMurto(0, 1, false)); }, "",
       [&] { return MurtoIsZero(t.GetFieldMurto(3)); }},
      {"int", 4, [&] { t.SetFieldInt(4, -42); }, "-42", [&] { return t.GetFieldInt(4) == -42; }},
      {"int zero", 4, [&] { t.SetFieldInt(4, 0); }, "", [&] { return t.GetFieldInt(4) == 0; }},
      {"decimal", 5, [&] { t.SetFieldDecimal(5, 12.5); }, FloatToRawStr(12.5), [&] { return t.GetFieldDecimal(5) == 12.5; }},
      {"decimal zero", 5, [&] { t.SetFieldDecimal(5, 0); }, "", [&] { return t.GetFieldDecimal(5) == 0; }},
      {"true", 6, [&] { t.SetFieldBoolean(6, true); }, "1", [&] { return t.GetFieldBoolean(6); }},
      {"false", 6, [&] { t.SetFieldBoolean(6, false); }, "", [&] { return !t.GetFieldBoolean(6); }},
      {"link", 7, [&] { t.SetFieldLink(7, 300); }, FromHex("2C01"), [&] { return t.GetFieldLink(7) == 300; }},
      {"no link", 7, [&] { t.SetFieldLink(7, 0); }, "", [&] { return t.GetFieldLink(7) == 0; }},
      {"hetu", 8, [&] { t.SetFieldHetu(8, "131052-308T"); }, HetuToRaw("131052-308T"),
       [&] { return t.GetFieldHetu(8) == "131052-308T"; }},
      {"time", 9, [&] { t.SetFieldKlo(9, EncodeTime(9, 5, 0, 0)); }, "09.05",
       [&] { return t.GetFieldKlo(9) == EncodeTime(9, 5, 0, 0); }},
      {"midnight", 9, [&] { t.SetFieldKlo(9, EncodeDate(2024, 1, 1)); }, "", [&] { return t.GetFieldKlo(9) == 0; }},
      {"untyped", 10, [&] { t.SetField(10, "\x01\x02"); }, "\x01\x02", [&] { return t.GetField(10) == "\x01\x02"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Set();
    // Compares the raw bytes first, so a writer and a reader that are wrong in the same way would
    // still fail.
    EXPECT_EQ(t.GetField(c.Field), c.Stored);
    EXPECT_TRUE(c.ReadsBack());
  }
  // Ensures the identity code case above did not compare two empty values.
  EXPECT_FALSE(HetuToRaw("131052-308T").isEmpty());

  // Every typed accessor refuses a column of another type; raw access works anywhere.
  const std::function<void()> wrong[] = {
      [&] { t.GetFieldText(4); },       [&] { t.SetFieldText(2, "x"); },   [&] { t.GetFieldPvm(1); },
      [&] { t.GetRowFieldPvm(1, 9); },  [&] { t.SetFieldMurto(4, puoli); }, [&] { t.GetFieldInt(5); },
      [&] { t.SetFieldDecimal(4, 1); }, [&] { t.GetFieldBoolean(0); },     [&] { t.SetFieldLink(4, 1); },
      [&] { t.GetFieldHetu(1); },       [&] { t.SetFieldKlo(10, 0.5); },   [&] { t.GetFieldText(10); },
  };
  // A raw column accepts text but not booleans, while the untyped column 10 refuses the typed
  // accessors tried on it.
  for (const auto& w : wrong) ExpectRaises<EMultiSetException>(w, "Invalid field type");
  // Column 2 was emptied by the "no date" case, and the refused SetFieldText has written nothing
  // into it.
  EXPECT_EQ(t.GetField(2), QByteArray());
}

TEST(MultiSetRules, SortMovesWholeRowsStably) {
  TRekKortti k;
  k.Setkortti(1);
  k.Add(1, Pack({"c", "a", "b", "a"}));
  k.Add(2, Pack({"3", "1", "2", "1b"}));
  // The "x" belongs to the row ("a", "1"), and has to follow it through each sort.
  k.Add(3, Pack({"", "x"}));  // shorter than the table
  TMultiSetBase t({1, 2, 3}, 1);
  t.GetFromKortti(&k);
  t.SetCurrentRow(2);
  // Returns true when row A belongs after row B. For equal leaders it returns false, which lets
  // tied rows keep their order.
  const TMultiSetComparator byLeader = [](TMultiSetBase* T, int32_t A, int32_t B) {
    return T->GetRowField(A, 0) > T->GetRowField(B, 0);
  };
  t.Sort(byLeader);
  EXPECT_EQ(t.GetFieldData(0), Pack({"a", "a", "b", "c"}));
  // The two "a" rows stay in their original order, "1" before "1b".
  EXPECT_EQ(t.GetFieldData(1), Pack({"1", "1b", "2", "3"}));
  // Row ("a", "1", "x") is now first, so the cells after it are empty and get dropped.
  EXPECT_EQ(t.GetFieldData(2), Pack({"x"}));
  EXPECT_EQ(t.RowCount(), 4);

  // Sorted already: unchanged; a comparator that fails leaves the table as it was.
  const QByteArray before = t.GetFieldData(1);
  t.Sort(byLeader);
  EXPECT_EQ(t.GetFieldData(1), before);
  int calls = 0;
  EXPECT_THROW(t.Sort([&](TMultiSetBase*, int32_t, int32_t) -> bool {
                 // Fails on the third comparison, when sorting four rows is already under way. The
                 // error must reach the caller with the columns untouched, so no half-sorted state
                 // may be written back.
                 if (++calls == 3) throw EListError(QStringLiteral("stop"));
                 return true;
               }),
               EListError);
  EXPECT_EQ(t.GetFieldData(0), Pack({"a", "a", "b", "c"}));
  EXPECT_EQ(t.GetFieldData(1), before);

  // Descending with a short column: its rows follow and trailing empties drop.
  t.Sort([](TMultiSetBase* T, int32_t A, int32_t B) { return T->GetRowField(A, 1) < T->GetRowField(B, 1); });
  EXPECT_EQ(t.GetFieldData(0), Pack({"c", "b", "a", "a"}));
  // In the order "3", "2", "1b", "1" the "x" is in the last row, so the short column is filled
  // with three empties in front of it.
  EXPECT_EQ(t.GetFieldData(2), Pack({"", "", "", "x"}));
}

TEST(MultiSetRules, AddToMuutoksetRecordsPackedColumnsWithIgnore) {
  TMultiSetBase t({5, 6, 7}, {mstText, mstInt, mstBoolean}, 1);
  t.AddRow(QByteArray("r1"));
  t.SetFieldInt(1, 3);
  t.AddRow(QByteArray("r2"));
  t.SetFieldBoolean(2, true);

  TMultisetTestMuutokset all;
  all.SetKortti(9);
  t.AddToMuutokset(&all);
  // One change is recorded for each column, not for each row.
  ASSERT_EQ(all.Count(), 3);
  // The number column stops after row 1. The boolean column has its value in row 2 and therefore
  // an empty row before it.
  const QByteArray expected[] = {Pack({"r1", "r2"}), Pack({"3"}), Pack({"", "1"})};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TMuutos* m = all.MuutosLista()->Items(i);
    EXPECT_EQ(m->Kentta, 5 + i);
    EXPECT_EQ(m->Tieto, expected[i]);
    // The table does not know the card's previous content, and this marker takes the place of the
    // old value.
    EXPECT_EQ(m->OldTieto, QByteArray("IGNORE"));
    EXPECT_EQ(m->IgnoreRivit, 0);
    EXPECT_TRUE(m->DependKentat.empty());
    EXPECT_FALSE(m->LastRivi);
  }

  TMultisetTestMuutokset some;
  some.SetKortti(9);
  t.AddToMuutokset(&some, {7, 99});
  // The list limits which fields are recorded. 99 is no column of this table and is passed over
  // without an error.
  ASSERT_EQ(some.Count(), 1);
  EXPECT_EQ(some.MuutosLista()->Items(0)->Kentta, 7);
  EXPECT_EQ(some.GetMuutos(7, 9), Pack({"", "1"}));
}

TEST(MultiSetRules, KeylessTablesAndEmptyKeys) {
  TMultiSetBase t({1, 2}, 0);
  t.AddRow(TAnsiStringArray{});  // no keys: a plain row
  EXPECT_EQ(t.RowCount(), 1);
  t.AddRow();
  t.SetField(1, "b");
  EXPECT_TRUE(t.GetKeys().empty());
  // Two rows exist, yet this column was never written, so it has no data.
  EXPECT_EQ(t.GetFieldData(0), QByteArray());
  EXPECT_EQ(t.GetFieldData(1), Pack({"", "b"}));
  EXPECT_TRUE(t.FindRow(TAnsiStringArray{}));  // every row matches no keys
  // With no keys to compare, the first row is already a match.
  EXPECT_EQ(t.CurrentRow(), 1);
  // Without key columns each column counts as content, and row 1 has none in either.
  EXPECT_TRUE(t.IsRowBlank());

  TMultiSetBase empty(TIntegerArray{}, 0);
  EXPECT_FALSE(empty.FindAnyRow("x"));
  // An empty text does not match either, as there is no row to hold it.
  EXPECT_FALSE(empty.AnyRowExists(""));
  empty.AddRow();
  // A row can be added to a table without columns, and with nothing to fill it is blank.
  EXPECT_TRUE(empty.IsRowBlank());
}

}  // namespace
