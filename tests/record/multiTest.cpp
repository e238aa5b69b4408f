/*
 * Checks lists of rows packed into one byte string: a two-byte row count, then a two-byte length
 * and the bytes of each row, low byte first. Rows are added to an object and packed by Data, or
 * read from existing bytes by SetData; the typed kinds store links, numbers, dates and the like in
 * the same layout. Row numbers start at 1. Data drops empty rows at the end, so a count can shrink
 * on a round trip. The free functions work on packed bytes directly, and some also accept a bare
 * value that is not a packed list.
 */
#include "record/multi.h"

#include <gtest/gtest.h>

#include "Utils/SafeStringList.h"
#include "platform/DateTime.h"
#include "support/TestSupport.h"

using testsupport::FromHex;

namespace {

TEST(Multi, PackingRules) {
  TCustomMulti m;
  m.AddToRivi(4, {});
  m.AddToRivi(2, "x");
  EXPECT_EQ(m.Count(), 4);
  // Four rows exist in memory, but packing stops at the last filled one, so the count is 2 and row
  // 1 is a bare zero length.
  EXPECT_EQ(m.Data(), FromHex("0200 0000 0100 78"));
  TCustomMulti e;
  e.AddToRivi(3, {});
  // With no filled row even the count is left out.
  EXPECT_TRUE(e.Data().isEmpty());
  e.SetData({});
  EXPECT_EQ(e.Count(), 0);
  // A row over 32767 bytes is cut.
  TCustomMulti big;
  big.Add(QByteArray(40000, 'a'));
  const QByteArray d = big.Data();
  // Two count bytes, two length bytes and the row. 32767 (FF7F) is the largest length that does
  // not read back as negative.
  EXPECT_EQ(d.size(), 2 + 2 + 32767);
  EXPECT_EQ(d.left(4), FromHex("0100 FF7F"));
  // AddToRivi of row 5 keeps the empty rows before it.
  TCustomMulti r5;
  r5.AddToRivi(5, "z");
  EXPECT_EQ(r5.Count(), 5);
  EXPECT_EQ(r5.Data(), FromHex("0500 0000 0000 0000 0000 0100 7a"));
  r5.AddToRivi(0, "q");
  // Row 0 does not exist, so the call is ignored.
  EXPECT_EQ(r5.Count(), 5);
}

TEST(Multi, ReadingMalformedData) {
  struct Case {
    const char* Hex;
    std::vector<QByteArray> Rows;
  };
  // A count is accepted only if the data could hold that many lengths: 3 rows need 2 + 3 * 2 = 8
  // bytes. In the negative-length case row 1 takes nothing beyond its length, so the next length
  // is read from 41 01, which is 321, and row 2 gets the two bytes left, 00 42.
  const Case cases[] = {
      {"", {}},
      {"01", {}},
      {"0100 0000", {QByteArray()}},
      {"0300 0100 41", {}},                        // count 3 needs 8 bytes
      {"0000 0100 41", {}},                        // count 0
      {"FFFF 0100 41 0000", {}},                   // negative count
      {"0200 0500 4142 0000", {QByteArray("AB\0\0", 4), {}}},  // over-long row takes what exists
      {"0200 FFFF 41 0100 42", {{}, QByteArray("\0B", 2)}},  // negative length: an empty row
      {"0200 0100 41 01", {"A", {}}},              // fewer than 2 bytes left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Hex);
    TCustomMulti m;
    m.SetData(FromHex(c.Hex));
    // Must stop on a mismatch, because the loop below pairs rows by index.
    ASSERT_EQ(m.Count(), static_cast<int32_t>(c.Rows.size()));
    for (size_t i = 0; i < c.Rows.size(); ++i) EXPECT_EQ(m.GetRivi(int32_t(i + 1)), c.Rows[i]) << i;
  }
}

TEST(Multi, Kelvollinen) {
  // Stricter than reading: an empty last row is refused, as Data would not have written it.
  // Leftover bytes, negative lengths and missing rows are refused too.
  EXPECT_FALSE(MultiKelvollinen(FromHex("0100 0000")));
  EXPECT_TRUE(MultiKelvollinen(FromHex("0100 0100 07")));
  EXPECT_TRUE(MultiKelvollinen(FromHex("0200 0000 0100 07")));
  EXPECT_FALSE(MultiKelvollinen(FromHex("0100 0100 0707")));
  EXPECT_FALSE(MultiKelvollinen(FromHex("0100 FFFF 07")));
  EXPECT_FALSE(MultiKelvollinen(FromHex("0000 0100 07")));
  EXPECT_FALSE(MultiKelvollinen(FromHex("0300 0100 07")));
  EXPECT_EQ(MultiRivienLkm(FromHex("0300 0100 07")), 0);
  // This looks at the count and total size alone: 2 rows need six bytes and there are six,
  // although the second length is cut short.
  EXPECT_EQ(MultiRivienLkm(FromHex("0200 0100 0700")), 2);
  EXPECT_EQ(MultiRivienLkm(FromHex("FEFF 0100 07")), 0);
}

TEST(Multi, RowOperations) {
  TTextMulti m;
  m.Add("a");
  m.Add("b");
  m.Add("a");
  m.AddUnique("b");
  m.Add("a");
  // Add accepts duplicates, while AddUnique skipped the second "b".
  EXPECT_EQ(m.Count(), 4);
  EXPECT_EQ(m.FindRivi("b"), 2);
  EXPECT_EQ(m.FindRivi("c"), 0);
  // True means that a matching row was found, even when the new text is the same.
  EXPECT_TRUE(m.ReplaceRivit("b", "b"));
  EXPECT_FALSE(m.ReplaceRivit("c", "d"));
  EXPECT_TRUE(m.Remove("a"));
  // One Remove took out the three "a" rows together.
  EXPECT_EQ(m.Count(), 1);
  EXPECT_FALSE(m.Remove("a"));
  m.RemoveRivi(0);
  m.RemoveRivi(2);
  // Row numbers outside the list are ignored here, unlike in Insert.
  EXPECT_EQ(m.Count(), 1);
  m.Insert(1, "first");
  m.Insert(3, "last");
  EXPECT_EQ(TTextMulti::ToArray(m.Data()), (TStringArray{"first", "b", "last"}));
  // Insert accepts 1 to Count + 1. With three rows 4 would append, and 5 is out of range.
  EXPECT_THROW(m.Insert(5, "x"), ERangeError);
  EXPECT_THROW(m.Insert(0, "x"), ERangeError);
  EXPECT_EQ(m.GetRivi(9), QString());

  TCustomMulti c;
  c.AddText("x");
  c.Add({});
  c.AddText("y");
  c.AddText("x");
  c.Add({});
  c.RemoveDuplicates();
  // Empty rows are removed along with the repeated "x".
  EXPECT_EQ(c.Data(), FromHex("0200 0100 78 0100 79"));
  c.Merge(FromHex("0200 0100 79 0100 7a"), true);
  // Merging uniquely skips the "y" already present and adds "z"; the plain merge below adds "y"
  // once more.
  EXPECT_EQ(c.Count(), 3);
  c.Merge(FromHex("0100 0100 79"), false);
  EXPECT_EQ(c.Count(), 4);
  EXPECT_EQ(c.FilledCount(), 4);
  EXPECT_TRUE(TBaseMulti::IsFilled(FromHex("0200 0000 0100 41")));
  EXPECT_FALSE(TBaseMulti::IsFilled(FromHex("0100 0000")));

  TCustomMulti p;
  p.AddText("a\"x");
  p.AddText("b");
  // PilkkuRivi strips quotes inside a row, whereas ToPilkkurivi keeps them.
  EXPECT_EQ(p.PilkkuRivi(false), "ax, b");
  EXPECT_EQ(p.PilkkuRivi(true), "\"ax\",\"b\"");
  EXPECT_EQ(TCustomMulti().PilkkuRivi(true), "");
  EXPECT_EQ(TTextMulti::ToPilkkurivi(p.Data()), "\"a\"x\",\"b\"");
  EXPECT_EQ(TTextMulti::ToText(p.Data(), "/"), "a\"x/b");
  auto sl = TTextMulti::ToStringList(p.Data());
  EXPECT_EQ(sl->Count(), 2);
}

TEST(Multi, TypedKindsRoundTrip) {
  TLinkMulti l;
  l.Add(5);
  l.Add(0);
  l.Add(300);
  l.Add(-1);
  l.Add(70000);
  TLinkMulti l2;
  l2.SetData(l.Data());
  EXPECT_EQ(TLinkMulti::ToArray(l.Data()), (TIntegerArray{5, 0, 300, -1, 70000}));
  // ToMulti leaves out 0 and -1, although Add stores both.
  EXPECT_EQ(TLinkMulti::ToMulti({5, 0, -1, 300}), FromHex("0200 0100 05 0200 2c01"));
  EXPECT_EQ(TLinkMulti::First(l.Data()), 5);
  EXPECT_EQ(TLinkMulti::Last(l.Data()), 70000);
  EXPECT_EQ(TLinkMulti::FindRow(l.Data(), 300), 3);
  // With the unique flag set, a link already present leaves the bytes unchanged.
  EXPECT_EQ(TLinkMulti::AddToMulti(FromHex("0100 0100 05"), 5, true), FromHex("0100 0100 05"));
  l2.Sort();
  // Links sort by value, not by their stored bytes, which have different widths and start with the
  // low byte.
  EXPECT_EQ(TLinkMulti::ToArray(l2.Data()), (TIntegerArray{-1, 0, 5, 300, 70000}));

  TIntegerMulti i;
  i.Add(0);
  i.Add(-7);
  EXPECT_EQ(i.Data(), FromHex("0200 0000 0200 2d37"));
  // Here 0 is written as the text "0", so the row survives packing. TIntegerMulti.Add stores 0 as
  // an empty row, which would be dropped at the end.
  EXPECT_EQ(TaulukkoMultiLuvuiksi({0}), FromHex("0100 0100 30"));
  EXPECT_EQ(TIntegerMulti::ToArray(TaulukkoMultiLuvuiksi({0})), (TIntegerArray{0}));
  // The sum wraps round in 32 bits. The expected value is written as a subtraction because
  // 2147483648 does not fit an int.
  EXPECT_EQ(TIntegerMulti::RivienSumma(TaulukkoMultiLuvuiksi({2147483647, 1})), -2147483647 - 1);

  TDecimalMulti d;
  d.SetDesimaalit(2);
  d.Add(2.5);
  EXPECT_EQ(d.GetRivi(1), 2.5);
  EXPECT_EQ(MultiRivi(d.Data(), 1), "2,50");
  EXPECT_EQ(TDecimalMulti::ToArray(FromHex("0200 0300 312e35 0300 312c35")), (TDoubleArray{1.5, 1.5}));
  EXPECT_DOUBLE_EQ(TDecimalMulti::RivienSumma(TDecimalMulti::ToMulti({1.25, 2})), 3.25);

  EXPECT_EQ(TBooleanMulti::ToArray(TBooleanMulti::ToMulti({true, false, true})), (TBooleanArray{true, false, true}));
  TBooleanMulti b;
  b.SetData(TBooleanMulti::ToMulti({true, false, true}));
  EXPECT_EQ(b.ToOptioString(), "101");

  const TDateTime p1 = EncodeDate(2024, 1, 31), p2 = EncodeDate(2024, 3, 1);
  // The missing date stays as an empty row, so rows still pair up between two lists.
  EXPECT_EQ(TPvmMulti::ToArray(TPvmMulti::ToMulti({p1, 0, p2})), (TDateTimeArray{p1, 0, p2}));
  EXPECT_THROW(TPvmMulti::Row(FromHex("0100 0300 FFFFFF"), 1), EConvertError);
  const auto ranges =
      TPvmMulti::ToRangeArray(TPvmMulti::ToMulti({p1, p2, p1, 0}), TPvmMulti::ToMulti({p2, p1, p1, p2}));
  // Of the four pairs, the one ending before it starts and the one without a start are left out. A
  // range of a single day stays.
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0].StartDate, int32_t(p1));
  EXPECT_EQ(ranges[0].EndDate, int32_t(p2));
  EXPECT_EQ(ranges[1].EndDate, int32_t(p1));
}

TEST(Multi, OneShotFunctions) {
  const QByteArray five = TTextMulti::ToMulti({"1", "2", "3", "4", "5"});
  QByteArray a, b;
  MultiJaa(five, 3, a, b);
  // The given row starts the second part: splitting at 3 leaves rows 1 and 2 in the first. A row
  // past the end leaves the second part empty.
  EXPECT_EQ(TTextMulti::ToArray(a), (TStringArray{"1", "2"}));
  EXPECT_EQ(TTextMulti::ToArray(b), (TStringArray{"3", "4", "5"}));
  MultiJaa(five, 7, a, b);
  EXPECT_EQ(a, five);
  EXPECT_TRUE(b.isEmpty());
  MultiJaa(five, 1, a, b);
  EXPECT_TRUE(a.isEmpty());
  EXPECT_EQ(b, five);

  EXPECT_EQ(MultiYksiRivi("ab"), FromHex("0100 0200 6162"));
  EXPECT_TRUE(MultiYksiRivi({}).isEmpty());
  EXPECT_EQ(MultiLisaa(MultiYksiRivi("ab"), "ab", true), MultiYksiRivi("ab"));
  EXPECT_EQ(MultiEtsiRivi(five, "4"), 4);
  // Either side empty: the other unchanged, not re-packed.
  const QByteArray odd = FromHex("0100 0000");
  // Re-packing would turn this single empty row into no data at all.
  EXPECT_EQ(MultiMerge(odd, {}, false), odd);
  EXPECT_EQ(MultiMerge({}, odd, false), odd);
  EXPECT_EQ(TTextMulti::ToArray(MultiMerge(five, TTextMulti::ToMulti({"5", "6"}), true)).size(), 6u);

  // An empty last row makes this no valid list, so its four bytes are read as one link, low byte
  // first: 1.
  EXPECT_EQ(MultiLinkitTaulukoksi(FromHex("0100 0000")), (TIntegerArray{1}));
  EXPECT_EQ(MultiLinkitTaulukoksi(FromHex("0300 0100 05 0000 0200 2c01")), (TIntegerArray{5, 300}));
  TIntegerArray ar{9};
  MultiLinkitTaulukkoon(FromHex("0300 0100 05 0000 0200 2c01"), ar, true);
  // The flag true appends to the array, and the zero row is kept, while MultiLinkitTaulukoksi
  // above skips it.
  EXPECT_EQ(ar, (TIntegerArray{9, 5, 0, 300}));
  MultiLinkitTaulukkoon(FromHex("00"), ar, true);
  // A bare link of 0 adds nothing.
  EXPECT_EQ(ar.size(), 4u);
  MultiLinkitTaulukkoon({}, ar, false);
  // With false the array is cleared first, even if there is nothing to add.
  EXPECT_TRUE(ar.empty());
  MultiLinkitTaulukkoon(FromHex("07"), ar, false);
  EXPECT_EQ(ar, (TIntegerArray{7}));
  EXPECT_TRUE(MultiLinkLoytyy(TLinkMulti::ToMulti({3, 7}), 7));
  EXPECT_EQ(MultiEkaLinkki(TLinkMulti::ToMulti({3, 7})), 3);

  TStringArray t;
  MultiTekstitTaulukkoon("abc", t);
  // Bytes that are no valid list count as a single text.
  EXPECT_EQ(t, (TStringArray{"abc"}));
  MultiTekstitTaulukkoon(TTextMulti::ToMulti({"a", "", "b"}), t);
  EXPECT_EQ(t, (TStringArray{"a", "", "b"}));
  // Zero links at the end are kept here, so the row count matches the array's length.
  EXPECT_EQ(TaulukkoMultiLinkeiksi({5, 0, 0}), FromHex("0300 0100 05 0000 0000"));
  EXPECT_TRUE(TaulukkoMultiLinkeiksi({}).isEmpty());
}

}  // namespace
