/*
 * Checks how a card packs numbered fields into one byte string: an 18-byte header, then each
 * field's number, length and bytes in ascending number order. Add, AddNew and the typed writers
 * edit that string, SetData replaces it, Data returns it, and Get or a GetFirst/GetNext walk
 * parses it again. Tests therefore compare exact bytes and then read the values back. A walk
 * returns 0 at its end, so usable field numbers start at 1. Cut, oversized and random input may
 * end in a range error or a card error, but not in a misread.
 */
#include "record/kortti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "Utils/ThreadLock.h"
#include "platform/DateTime.h"
#include "support/TestSupport.h"

using testsupport::FromHex;
using testsupport::Hex;

namespace {

const QByteArray kHeader(18, '\0');

// Puts the zero header in front, so that a test spells out field bytes only; spaces in the hex
// just group them.
QByteArray Card(const char* fieldsHex) { return kHeader + FromHex(fieldsHex); }

TEST(Kortti, NewCardIsEmptyHeader) {
  TRekKorttiBase k;
  EXPECT_EQ(k.Data(), kHeader);
  EXPECT_TRUE(k.Empty());
  EXPECT_FALSE(k.Exists());
  // The unset number is -1 although the header bytes are zero, so a new card differs from one
  // numbered 0.
  EXPECT_EQ(k.kortti(), -1);
  QByteArray d;
  EXPECT_EQ(k.GetFirst(d), 0);
}

TEST(Kortti, FieldLayouts) {
  struct Case {
    int32_t Kentta;
    QByteArray Tieto;
    QByteArray Bytes;
  };
  // The lengths sit around the one-byte limit. 254 is stored as FE, but 255 would look like the
  // marker FF, so it becomes FF followed by four bytes, low byte first. 70000 is 0x11170 and gives
  // 70 11 01 00.
  const QByteArray b254(254, 'x'), b255(255, 'y'), b70000(70000, 'z');
  // Numbers up to 32766 take two bytes, low byte first (FE7F). From 32767 on, the writer puts FFFF
  // and then four bytes: 40000 is 0x9C40 and gives 409C0000.
  const Case cases[] = {
      {1, "A", FromHex("0100 01 41")},
      {32766, "ab", FromHex("FE7F 02 6162")},
      {32767, "ab", FromHex("FFFF FF7F0000 02 6162")},
      {40000, "ab", FromHex("FFFF 409C0000 02 6162")},
      {7, b254, FromHex("0700 FE") + b254},
      {7, b255, FromHex("0700 FF FF000000") + b255},
      {40000, b70000, FromHex("FFFF 409C0000 FF 70110100") + b70000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kentta);
    TRekKorttiBase k;
    k.Add(c.Kentta, c.Tieto);
    EXPECT_EQ(k.Data(), kHeader + c.Bytes);
    // The second card starts from the handwritten bytes, so an error shared by writer and reader
    // cannot cancel itself out.
    TRekKorttiBase r;
    r.SetData(kHeader + c.Bytes);
    EXPECT_EQ(r.Get(c.Kentta), c.Tieto);
    QByteArray d;
    EXPECT_EQ(r.GetFirst(d), c.Kentta);
    EXPECT_EQ(d, c.Tieto);
    // Past the last field the walk returns 0 and also empties the buffer, so no old value is left
    // in it.
    EXPECT_EQ(r.GetNext(d), 0);
    EXPECT_TRUE(d.isEmpty());
  }
  // 32767 in the short form is read too.
  TRekKorttiBase r;
  r.SetData(Card("FF7F 01 41"));
  EXPECT_EQ(r.Get(32767), "A");
}

TEST(Kortti, AscendingOrderAndRemoval) {
  TRekKorttiBase k;
  k.Add(5, "five");
  k.Add(3, "three");
  k.Add(9, "nine");
  EXPECT_EQ(k.Kurssit(), (TIntegerArray{3, 5, 9}));
  EXPECT_EQ(k.Data(), Card("0300 05 7468726565 0500 04 66697665 0900 04 6e696e65"));
  // Replace with a longer and a shorter value.
  k.Add(5, "FIVE!");
  k.Add(3, "3");
  // Field 3 shrinks from five bytes to one and field 5 grows from four to five, so the fields
  // behind them must move without losing bytes.
  EXPECT_EQ(k.Data(), Card("0300 01 33 0500 05 4649564521 0900 04 6e696e65"));
  // Empty data removes; removing an absent field changes nothing.
  k.Add(5, {});
  k.Add(6, {});
  EXPECT_EQ(k.Data(), Card("0300 01 33 0900 04 6e696e65"));
  // Get past the last field, then a lower one.
  EXPECT_TRUE(k.Get(100).isEmpty());
  // A lookup below the previous one must still succeed, whatever position the failed search for
  // 100 ended at.
  EXPECT_EQ(k.Get(3), "3");
  EXPECT_THROW(k.Add(0, "x"), EAssertionFailed);
  EXPECT_THROW(k.Add(-2, "x"), EAssertionFailed);
  // The refused numbers 0 and -2 left the card as it was. Stored, they would end a walk early.
  EXPECT_EQ(k.Kurssit(), (TIntegerArray{3, 9}));
}

TEST(Kortti, BuiltAndDecodedCardsCompareEqual) {
  std::mt19937 rng(42);
  for (int round = 0; round < 50; ++round) {
    TRekKorttiBase built;
    std::map<int32_t, QByteArray> want;
    for (int i = 0; i < 60; ++i) {
      // Each third number is drawn from 1 to 100000 and reaches the long form. The others stay
      // within 300, so numbers repeat and existing fields get replaced.
      const int32_t nro = std::uniform_int_distribution<int32_t>(1, i % 3 == 0 ? 100000 : 300)(rng);
      // Lengths up to 600 reach the four-byte form, and a length of 0 turns the Add into a
      // removal.
      const int len = std::uniform_int_distribution<int>(0, i % 7 == 0 ? 600 : 20)(rng);
      QByteArray v(len, char('a' + i % 26));
      built.Add(nro, v);
      // The map copies the rule that empty data removes a field.
      if (v.isEmpty()) want.erase(nro);
      else want[nro] = v;
    }
    TRekKorttiBase ref;
    // The map iterates in ascending order, so here each field is added at the end. Equal bytes
    // then prove that a card depends on its final fields and not on the order of edits.
    for (auto& [nro, v] : want) ref.Add(nro, v);
    EXPECT_EQ(built.Data(), ref.Data());
    TRekKorttiBase decoded;
    decoded.SetData(built.Data());
    EXPECT_EQ(decoded.Data(), built.Data());
    QByteArray d;
    auto it = want.begin();
    for (int32_t n = decoded.GetFirst(d); n > 0; n = decoded.GetNext(d), ++it) {
      // Stops before the iterator is dereferenced at the end, should the walk return too many
      // fields.
      ASSERT_NE(it, want.end());
      EXPECT_EQ(n, it->first);
      EXPECT_EQ(d, it->second);
    }
    // Catches the opposite case, a walk that ends too early.
    EXPECT_EQ(it, want.end());
  }
}

TEST(Kortti, WalkValuesKeptByTheCallerStayIntact) {
  // The walk reuses the caller's buffer; values the caller kept, or wrote
  // back into the same card, must not change under it.
  TRekKorttiBase k;
  k.Add(1, "first");
  k.Add(2, QByteArray(300, 'L'));
  k.Add(40000, "x");
  QByteArray d;
  std::vector<QByteArray> kept;
  // QByteArray copies share their storage until one of them is written to, so GetNext must not
  // overwrite in place the bytes that a kept copy still uses.
  for (int32_t n = k.GetFirst(d); n > 0; n = k.GetNext(d)) kept.push_back(d);
  EXPECT_TRUE(d.isEmpty());
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0], QByteArray("first"));
  EXPECT_EQ(kept[1], QByteArray(300, 'L'));
  EXPECT_EQ(kept[2], QByteArray("x"));

  k.GetFirst(d);
  k.Add(3, d);  // the walk's own buffer written back
  // The source value lies in the card being changed: 300 bytes from field 2 replace the five bytes
  // of field 1 in front of it, which moves field 2 itself.
  k.Add(1, k.Get(2));
  EXPECT_EQ(k.Get(3), QByteArray("first"));
  EXPECT_EQ(k.Get(1), QByteArray(300, 'L'));
  EXPECT_EQ(k.Get(40000), QByteArray("x"));
}

TEST(Kortti, AddNewNumbersAfterLastField) {
  TRekKorttiBase k;
  // Empty data adds no field, and 0 reports that.
  EXPECT_EQ(k.AddNew({}), 0);
  EXPECT_EQ(k.AddNew("a"), 1);
  EXPECT_EQ(k.AddNew("b"), 2);
  EXPECT_EQ(k.AddNew("c"), 3);
  k.Add(3, {});
  // The new number is the last existing one plus 1. With field 3 removed the last is 2, so 3 is
  // given out again.
  EXPECT_EQ(k.AddNew("d"), 3);
  EXPECT_EQ(k.Data(), Card("0100 01 61 0200 01 62 0300 01 64"));
}

TEST(Kortti, HeaderAndCardNumber) {
  TRekKorttiBase k;
  k.Setkortti(0x01020304);
  // The card number occupies header bytes 14 to 17, low byte first.
  EXPECT_EQ(Hex(k.Data().mid(14, 4)), "04 03 02 01");
  QByteArray bytes = Card("0100 01 41");
  bytes[6] = 'C';
  bytes[14] = 7;
  k.SetData(bytes);
  // SetData takes the number from the header it was given.
  EXPECT_EQ(k.kortti(), 7);
  EXPECT_TRUE(k.Exists());
  k.ClearCRC();
  EXPECT_EQ(k.Data().at(6), '\0');
  // Empty data keeps the header and the number.
  k.SetData({});
  EXPECT_EQ(k.Data().size(), 18);
  EXPECT_EQ(k.kortti(), 7);
  EXPECT_TRUE(k.Empty());
  EXPECT_TRUE(k.Exists());  // the header is not all zero
  // Kanta unsets the number only.
  k.SetKanta(nullptr);
  EXPECT_EQ(k.kortti(), -1);
  // The number in use is kept apart from the header: it reads -1 now, while byte 14 still holds 7.
  EXPECT_EQ(k.Data().at(14), 7);
  // An all-zero header does not exist whatever the spare room holds.
  TRekKorttiBase z;
  z.Add(1, "abc");
  z.Add(1, {});
  EXPECT_FALSE(z.Exists());
  // Removing a field leaves its room in the buffer. RekKorttiData shows that room, Data leaves it
  // out, and RemoveExtrapit cuts it off.
  EXPECT_GT(z.RekKorttiData().size(), 18);
  z.RemoveExtrapit();
  EXPECT_EQ(z.RekKorttiData().size(), 18);
}

TEST(Kortti, CorruptInput) {
  TRekKorttiBase k;
  // A truncated header.
  EXPECT_THROW(k.SetData(FromHex("0102030405")), ERangeError);
  // The five bytes stay; adding reports the insert position.
  try {
    k.Add(1, "x");
    FAIL();
  } catch (const EKantaException& e) {
    // Positions count from 1. The first field would go to 19, after the 18 header bytes, but five
    // bytes allow 6 at the highest.
    EXPECT_EQ(e.Message(), "TRekKorttiBase.OwnInsert RKInsert out of bounds (19>6): database: ?");
  }
  EXPECT_EQ(k.Data(), FromHex("0102030405"));
  // Number or length bytes cut off: range errors.
  for (const char* hex : {"01", "0100", "FFFF 0100", "0100 FF 0100"}) {
    SCOPED_TRACE(hex);
    TRekKorttiBase c;
    c.SetData(Card(hex));
    QByteArray d;
    EXPECT_THROW(c.GetFirst(d), ERangeError);
    EXPECT_THROW(c.Get(1), ERangeError);
    EXPECT_EQ(c.Data(), Card(hex));
  }
  // A length past the end yields the bytes that exist.
  TRekKorttiBase c;
  c.SetData(Card("0100 01 41 0200 10 4243"));
  // The length byte 10 is hex for 16, but two bytes remain, so those two are the value.
  EXPECT_EQ(c.Get(2), "BC");
  EXPECT_EQ(c.Get(1), "A");
  c.SetData(Card("0100 FF FFFFFF7F 41"));
  EXPECT_EQ(c.Get(1), "A");
  // The search has to step over a field claiming 2147483647 bytes, and must stop at the card's end
  // instead of wrapping round.
  EXPECT_TRUE(c.Get(2).isEmpty());
  // A negative long length must not walk backwards.
  c.SetData(Card("0100 FF FEFFFFFF 41"));
  // FEFFFFFF is -2; stepping by it would lead back into bytes already parsed.
  EXPECT_THROW(c.Get(1), ERangeError);
  // Field numbers 0 or below end the walk.
  c.SetData(Card("0100 01 41 0000 01 42 0300 01 43"));
  // The number 0 hides field 3 behind it, for the walk and for Get alike.
  EXPECT_EQ(c.Kurssit(), (TIntegerArray{1}));
  EXPECT_TRUE(c.Get(3).isEmpty());
}

TEST(Kortti, HostileLengthsAndNumbersDoNotOverflow) {
  // A stored length near 2^31: setting the field replaces it (the bytes
  // it claims end at the card's end), never leaves two fields of one number.
  for (const char* hex : {"0300 FF FFFFFF7F 41", "0300 FF FCFFFF7F 4142", "0100 01 41 0300 FF FDFFFF7F 42"}) {
    SCOPED_TRACE(hex);
    TRekKorttiBase c;
    c.SetData(Card(hex));
    c.Add(3, "abc");
    EXPECT_EQ(c.Get(3), "abc");
    TIntegerArray numbers = c.Kurssit();
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 3), 1);
  }
  // No field number follows 2147483647: the range error, the card unchanged.
  const QByteArray last = Card("FFFF FFFFFF7F 01 41");
  TRekKorttiBase c;
  c.SetData(last);
  EXPECT_EQ(c.Kurssit(), (TIntegerArray{2147483647}));
  EXPECT_THROW(c.AddNew("x"), ERangeError);
  // The number is checked before any byte changes, so the failed AddNew leaves no partial field.
  EXPECT_EQ(c.Data(), last);
  EXPECT_EQ(c.Kurssit(), (TIntegerArray{2147483647}));
}

TEST(Kortti, RandomBytesNeverReadOutOfBounds) {
  std::mt19937 rng(12345);
  for (int i = 0; i < 20000; ++i) {
    // Lengths 1 to 17 give truncated headers, while longer ones leave up to 62 bytes of fields.
    const int len = std::uniform_int_distribution<int>(0, 80)(rng);
    QByteArray bytes(len, '\0');
    for (char& b : bytes) {
      // Plenty of FF and small values so that escapes and lengths are hit.
      const int r = std::uniform_int_distribution<int>(0, 9)(rng);
      b = char(r < 3 ? 0xFF : r < 6 ? std::uniform_int_distribution<int>(0, 4)(rng)
                                    : std::uniform_int_distribution<int>(0, 255)(rng));
    }
    TRekKorttiBase k;
    try {
      k.SetData(bytes);
      QByteArray d;
      for (int32_t n = k.GetFirst(d); n > 0; n = k.GetNext(d)) {
        // No value can be longer than the input it was cut from. Any exception other than the two
        // caught below fails the test.
        ASSERT_LE(d.size(), bytes.size());
      }
      k.Get(3);
      k.Get(1);
      k.Add(2, "zz");
      k.AddNew("q");
      k.Data();
    } catch (const ERangeError&) {
    } catch (const EKantaException&) {
    }
  }
}

TEST(Kortti, TypedFields) {
  TRekKorttiBase k;
  k.AddText(1, QStringLiteral("Äyräs"));
  // Text that fits one byte per character is stored that way. The Ω below does not, and is stored
  // as UTF-8; GetText has to tell the two apart.
  EXPECT_EQ(k.Get(1), QByteArray("\xC4yr\xE4s"));
  EXPECT_EQ(k.GetText(1), QStringLiteral("Äyräs"));
  k.AddText(2, QStringLiteral("Ω"));
  EXPECT_EQ(k.Get(2), QByteArray("\xCE\xA9"));
  EXPECT_EQ(k.GetText(2), QStringLiteral("Ω"));
  k.AddInt(3, -42);
  EXPECT_EQ(k.Get(3), "-42");
  EXPECT_EQ(k.GetInt(3), -42);
  EXPECT_EQ(k.GetInt(99, 7), 7);
  k.AddText(4, "abc");
  // The fallback is used for text that is no number, as it is for an absent field.
  EXPECT_EQ(k.GetInt(4, 5), 5);
  k.AddDecimal(5, 2.5);
  EXPECT_EQ(k.Get(5), "2,5");
  EXPECT_DOUBLE_EQ(k.GetDecimal(5), 2.5);
  k.Add(5, "1.25");
  // Decimals are written with a comma but read with either a comma or a point.
  EXPECT_DOUBLE_EQ(k.GetDecimal(5), 1.25);
  k.AddBoolean(6, true);
  EXPECT_EQ(k.Get(6), "1");
  k.Add(7, "x");
  EXPECT_TRUE(k.GetBoolean(7));
  // A link takes the narrowest of one, two or four bytes: 300 is 0x012C and gives 2c01. 40000 and
  // -3 take four.
  for (auto [v, hex] : {std::pair{5, "05"}, {300, "2c01"}, {40000, "409c0000"}, {-3, "fdffffff"}}) {
    k.AddLink(8, v);
    EXPECT_EQ(k.Get(8), FromHex(hex));
    EXPECT_EQ(k.GetLink(8), v);
  }
  k.Add(8, "abc");
  // Three bytes are not a link width, so the value reads as 0.
  EXPECT_EQ(k.GetLink(8), 0);
  const TDateTime d = EncodeDate(2024, 2, 29);
  k.AddPvm(9, d);
  EXPECT_EQ(k.Get(9).size(), 3);
  EXPECT_EQ(k.GetPvm(9), d);
  k.Add(9, FromHex("FFFFFF"));
  EXPECT_THROW(k.GetPvm(9), EConvertError);
  k.AddDateTime(10, 0);
  // Unlike the other zero values tested below, a zero date-time is stored, in eight bytes. That is
  // why field 10 survives to the end.
  EXPECT_EQ(k.Get(10).size(), 8);
  k.AddDateTime(10, d + 0.5);
  EXPECT_DOUBLE_EQ(k.GetDateTime(10), d + 0.5);
  k.AddKlo(11, EncodeTime(8, 5, 0, 0));
  EXPECT_EQ(k.Get(11), "08.05");
  EXPECT_NEAR(k.GetKlo(11), EncodeTime(8, 5, 0, 0), 1e-9);
  const TMurtoLuku m = MakeMurto(3, 2, true);
  k.AddMurto(12, m);
  EXPECT_EQ(k.Get(12).size(), 4);
  EXPECT_EQ(k.GetMurto(12), m);
  EXPECT_EQ(k.GetMurto(99), MurtoZero());
  k.AddHetu(13, QStringLiteral("131052-308T"));
  EXPECT_EQ(k.Get(13), HetuToRaw(QStringLiteral("131052-308T")));
  EXPECT_LT(k.Get(13).size(), 11);
  EXPECT_EQ(k.GetHetu(13), QStringLiteral("131052-308T"));
  EXPECT_EQ(k.GetHetu(99), QString());

  // Values that remove the field.
  k.AddHetu(13, QStringLiteral("131052-308X"));
  k.AddInt(3, 0);
  k.AddBoolean(6, false);
  k.AddLink(8, 0);
  k.AddPvm(9, 0);
  k.AddKlo(11, 0);
  k.AddMurto(12, MurtoZero());
  k.AddDecimal(5, 0);
  k.AddText(1, {});
  // Left are the fields not cleared above: text in 2, 4 and 7, and the date-time in 10. Field 13
  // went because a personal identity code with a wrong last character removes the field.
  EXPECT_EQ(k.Kurssit(), (TIntegerArray{2, 4, 7, 10}));
  EXPECT_EQ(k.GetPvm(9), 0);
  EXPECT_EQ(k.GetKlo(11), 0);
}

TEST(Kortti, MergeSplitAndNamedFields) {
  TRekKorttiBase a, b;
  a.Add(1, "a1");
  a.Add(2, "a2");
  a.Add(4, "a4");
  b.Add(2, "b2");
  b.Add(3, "b3");
  a.Merge(&b);
  EXPECT_EQ(a.Kurssit(), (TIntegerArray{1, 2, 3, 4}));
  // Where both cards have the field, the merged-in card wins.
  EXPECT_EQ(a.Get(2), "b2");

  TRekKorttiBase copy;
  copy.SetData(a.Data());
  copy.Split(&a);
  EXPECT_TRUE(copy.Empty());
  TRekKorttiBase empty;
  a.Split(&empty);
  EXPECT_EQ(a.Kurssit(), (TIntegerArray{1, 2, 3, 4}));
  a.Split(&b);
  // Split takes out the fields found in the other card, here 2 and 3, which hold the same bytes in
  // both since the merge.
  EXPECT_EQ(a.Kurssit(), (TIntegerArray{1, 4}));

  TRekKorttiBase defs;
  // The value holds two bytes, a two-byte name length, the name and then anything else.
  defs.Add(10, FromHex("0000 0300") + "Abc" + "rest");
  defs.Add(11, FromHex("0000 0200") + "Ab");
  QByteArray kd;
  // Field 10 comes first and its name begins with "Ab", but its length is 3, so the whole name
  // must match. Case counts too, and 0 means not found.
  EXPECT_EQ(defs.EtsiKentta("Ab", kd), 11);
  EXPECT_EQ(kd, FromHex("0000 0200") + "Ab");
  EXPECT_EQ(defs.EtsiKentta("Abc", kd), 10);
  EXPECT_EQ(defs.EtsiKentta("abc", kd), 0);
}

TEST(Kortti, VrkKentat) {
  TVrkKentat empty;
  // The list is saved as four-byte numbers, low byte first, and ends with 60011 (0xEA6B), the
  // number of the field it is stored in.
  EXPECT_EQ(Hex(empty.Save()), "6b ea 00 00");
  TRekKorttiBase k;
  EXPECT_EQ(k.GetVrkKentat(), nullptr);
  EXPECT_FALSE(k.IsVrkKentta(5));
  TVrkKentat v;
  v.AddKentta(5);
  v.AddKentta(0);
  v.AddKentta(5);
  v.AddKentta(3);
  k.AddVrkKentat(&v);
  // The 0 and the second 5 were dropped, and the rest keeps the order of adding rather than being
  // sorted.
  EXPECT_EQ(Hex(k.Get(60011)), "05 00 00 00 03 00 00 00 6b ea 00 00");
  auto back = k.GetVrkKentat();
  ASSERT_NE(back, nullptr);
  // The closing 60011 counts as an entry once the list is read back.
  EXPECT_EQ(back->Count(), 3);
  EXPECT_TRUE(k.IsVrkKentta(3));
  EXPECT_FALSE(k.IsVrkKentta(4));
}

}  // namespace
