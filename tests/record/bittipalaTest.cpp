/*
 * Checks the byte format of a record piece and the class that edits it. Two small subclasses
 * supply the item types; the tests write items, compare the bytes with expected ones and read the
 * values back. A piece is a header whose set bits name the items present, then the values in
 * ascending item number. Several pieces can follow one another, and a selected index decides which
 * of them getters and setters touch. Cut data is read in quiet mode first and then in exception
 * mode.
 */
#include "record/bittipala.h"

#include <gtest/gtest.h>
#include <map>

#include "Utils/utils.h"
#include "support/TestSupport.h"

using testsupport::FromHex;

namespace {

// Items 0..9 integers, 10 double, 11 bytes3, 12 bytes4, 13 date-time,
// 14 text, 15 long text, 40 integer, 20 unknown.
class TTestPala : public TBittiPala {
 public:
  // A type of 0 means the item has no known form, so it cannot be read: item 20 ends in the error
  // "Unknown bit: 20" further down.
  uint8_t ItemType(int32_t Item) const override {
    if (Item <= 9 || Item == 40) return itInt;
    switch (Item) {
      case 10: return itDouble;
      case 11: return itBytes3;
      case 12: return itBytes4;
      case 13: return itDateTime;
      case 14: return itStr;
      case 15: return itLongStr;
      default: return 0;
    }
  }
};

TEST(BittiPala, HeaderForms) {
  TTestPala p;
  p.SetInt(0, 5);
  // Header 01 has bit 0 set, and the small value takes a single byte.
  EXPECT_EQ(p.Pala(), FromHex("0105"));
  p.SetInt(0, 300);
  // 300 does not fit the short form, so the byte FF announces a four-byte little-endian integer:
  // 2C 01 00 00 is 0x012C. Negative values take the same form.
  EXPECT_EQ(p.Pala(), FromHex("01FF2C010000"));
  EXPECT_EQ(p.GetInt(0), 300);
  p.SetInt(0, -2);
  EXPECT_EQ(p.Pala(), FromHex("01FFFEFFFFFF"));
  EXPECT_EQ(p.GetInt(0), -2);

  TTestPala q;
  q.SetInt(0, 1);
  q.SetInt(8, 2);
  // Item 8 lies outside the one-byte header. A leading 00 announces a 32-bit little-endian mask
  // instead, here 01 01 00 00 for bits 0 and 8.
  EXPECT_EQ(q.Pala(), FromHex("0001010000 01 02"));
  q.SetInt(40, 3);
  // Item 40 needs a 64-bit mask. Bit 31 of the first word, the 80 in 01 01 00 80, marks the longer
  // form, and 00 01 00 00 is bit 8 of the second word: 32 + 8 = 40.
  EXPECT_EQ(q.Pala(), FromHex("00 0101008000010000 01 02 03"));
  EXPECT_EQ(q.GetInt(40), 3);
  // A zero integer is not stored: setting 0 removes the item, and the header shrinks back to the
  // shortest form that holds the rest.
  q.SetInt(40, 0);
  EXPECT_EQ(q.Pala(), FromHex("0001010000 01 02"));
  q.SetInt(8, 0);
  EXPECT_EQ(q.Pala(), FromHex("01 01"));
  q.SetInt(0, 0);
  EXPECT_TRUE(q.Pala().isEmpty());
  EXPECT_TRUE(q.Empty());
  // An empty mask encodes as the 32-bit form with no bits set. DeletePala(true) leaves these five
  // bytes behind in place of a piece.
  EXPECT_EQ(TBittiPala::EncodeHeader(0), FromHex("0000000000"));
}

TEST(BittiPala, TypedItemsRoundTrip) {
  TTestPala p;
  p.SetDouble(10, 2.5);
  p.SetBytes3(11, "abc");
  p.SetBytes4(12, "wxyz");
  p.SetDateTime(13, 45000.25);
  p.SetText(14, "Äiti");
  p.SetLongText(15, "pitkä");
  p.SetInt(3, 7);
  EXPECT_DOUBLE_EQ(p.GetDouble(10), 2.5);
  EXPECT_EQ(p.GetBytes3(11), QByteArray("abc"));
  EXPECT_EQ(p.GetBytes4(12), QByteArray("wxyz"));
  EXPECT_DOUBLE_EQ(p.GetDateTime(13), 45000.25);
  EXPECT_EQ(p.GetText(14), QStringLiteral("Äiti"));
  // GetItem returns the stored form with its 16-bit length, while GetText gives the decoded text
  // alone.
  EXPECT_EQ(p.GetItem(14), PackLen16(StrToRaw("Äiti")));
  EXPECT_EQ(p.GetLongStr(15), StrToRaw("pitkä"));
  EXPECT_EQ(p.GetInt(3), 7);
  EXPECT_EQ(p.GetPalaLkm(), 1);

  // Re-encoding the decoded items gives the same bytes.
  TTestPala copy;
  p.CopyTo(&copy);
  EXPECT_EQ(copy.Pala(), p.Pala());
  TTestPala again;
  again.SetPala(p.Pala());
  EXPECT_EQ(again.GetSelectedPala(), p.Pala());

  p.SetBytes3(11, "ab");  // wrong length removes
  EXPECT_TRUE(p.GetItem(11).isEmpty());
  // 40000 bytes exceed what a signed 16-bit length can hold (32767). The call is then ignored and
  // the old text stays, unlike the wrong-length SetBytes3 above.
  p.SetStr(14, QByteArray(40000, 'x'));
  EXPECT_EQ(p.GetText(14), QStringLiteral("Äiti"));

  TTestPala m;
  m.SetMurto(12, MakeMurto(1, 3, false));
  EXPECT_EQ(m.GetMurto(12), MakeMurto(1, 3, false));
  // The pair packs two 16-bit values into four bytes, low half first: 5 becomes 05 00 and 7
  // becomes 07 00.
  m.SetPair16(12, (int64_t(7) << 32) | 5);
  EXPECT_EQ(m.Pala(), FromHex("00 00100000 05000700"));
  EXPECT_EQ(m.GetPair16(12), (int64_t(7) << 32) | 5);
  // A half that does not fit 16 bits makes the setter drop the item. It was the only one, so the
  // piece goes too.
  m.SetPair16(12, (int64_t(7) << 32) | 0xFFFFFFFF);
  EXPECT_TRUE(m.Pala().isEmpty());

  TTestPala s;
  // The FF form can carry a float as well as an integer. Both take four bytes under the same item
  // type, so GetSingleOrInt has only those bytes to tell 1.25 from 300.
  s.SetItem(0, QByteArray(1, '\xFF') + SingleToRaw(1.25f));
  EXPECT_DOUBLE_EQ(s.GetSingleOrInt(0), 1.25);
  s.SetInt(0, 300);
  EXPECT_DOUBLE_EQ(s.GetSingleOrInt(0), 300);
  EXPECT_EQ(s.GetItem(31), QByteArray());
  EXPECT_EQ(s.GetItem(63), QByteArray());
}

// Copying into a piece whose items all differ from the source's leaves the
// pieces after it alone.
TEST(BittiPala, CopyToKeepsTheTargetsOtherPieces) {
  // The source has item 1 and no item 0; the target's first piece is the reverse. If item 0 were
  // cleared before item 1 is written, the piece would be empty in between and vanish, as a piece
  // does when its only item is set to 0, and item 1 could land in the piece after it.
  TTestPala kohde;
  kohde.SetPala(FromHex("0101 0102"));
  kohde.SetIndex(1);
  TTestPala lahde;
  lahde.SetInt(1, 5);
  lahde.CopyTo(&kohde);
  EXPECT_EQ(kohde.Pala(), FromHex("0205 0102"));
  ASSERT_EQ(kohde.GetPalaLkm(), 2);
  kohde.SetIndex(2);
  EXPECT_EQ(kohde.GetInt(0), 2);
  EXPECT_EQ(kohde.GetInt(1), 0);
}

TEST(BittiPala, PiecesSelectInsertDelete) {
  TTestPala p;
  p.SetPala(FromHex("0101 0102 0103"));
  EXPECT_EQ(p.GetPalaLkm(), 3);
  // Index 0 selects the last piece, and Index() then reports its real number. An index past the
  // end, 7 here, leaves the selection as it was.
  p.SetIndex(0);
  EXPECT_EQ(p.Index(), 3);
  EXPECT_EQ(p.GetInt(0), 3);
  p.SetIndex(2);
  p.SetIndex(7);
  EXPECT_EQ(p.Index(), 2);
  EXPECT_EQ(p.GetSelectedPala(), FromHex("0102"));

  // With true the piece is only emptied: its place and the count of 3 stay until PoistaTyhjat
  // runs. With false, below, the piece goes at once.
  p.DeletePala(true);
  EXPECT_EQ(p.Pala(), FromHex("0101 0000000000 0103"));
  EXPECT_EQ(p.GetPalaLkm(), 3);
  p.PoistaTyhjat();
  EXPECT_EQ(p.Pala(), FromHex("0101 0103"));

  p.SetIndex(2);
  p.DeletePala(false);
  EXPECT_EQ(p.Index(), 1);
  EXPECT_EQ(p.Pala(), FromHex("0101"));

  // Position 0 appends, while 1 and 3 are the places the new pieces get: 0101 0109, then 0108 0101
  // 0109, then 0107 as the third.
  p.InsertPala(FromHex("0109"), 0);
  p.InsertPala(FromHex("0108"), 1);
  p.InsertPala(FromHex("0107"), 3);
  EXPECT_EQ(p.Pala(), FromHex("0108 0101 0107 0109"));
  EXPECT_EQ(p.Index(), 1);
  p.SetIndex(4);
  p.SetInt(0, 0);  // the only item: the piece goes
  EXPECT_EQ(p.Pala(), FromHex("0108 0101 0107"));
  EXPECT_EQ(p.Index(), 3);

  // Setting an item past the pieces makes a new first piece.
  TTestPala e;
  e.SetPala(FromHex("0105"));
  e.SetIndex(0);
  e.SetInt(1, 0);  // clearing changes nothing
  EXPECT_EQ(e.Pala(), FromHex("0105"));
}

TEST(BittiPala, MalformedDataFailsCleanly) {
  struct Case {
    const char* Name;
    QByteArray Data;
    int32_t Item;
    const char* Message;
  };
  // Header 0C has bits 2 and 3; item 2 takes the only value byte, which leaves nothing for item 3.
  // In the text case 05 00 promises five bytes where 61 62 63 is three.
  const std::vector<Case> cases = {
      {"short 32-bit header", FromHex("00010000"), 0, "Header too short"},
      {"short 64-bit header", FromHex("0001000080"), 0, "Header too short"},
      {"item past the end", FromHex("0C01"), 3, "Data too short"},
      {"double past the end", FromHex("0000040000 0000"), 10, "Data too short"},
      {"long int past the end", FromHex("01FF0100"), 0, "Data too short"},
      {"text length past the end", FromHex("00004000000500616263"), 14, "Data too short"},
      {"text length field cut", FromHex("0000400000 05"), 14, "Data too short"},
      {"long text length cut", FromHex("0000800000 0500"), 15, "Data too short"},
      {"unknown type", FromHex("0000001000 01"), 20, "Unknown bit: 20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestPala p;
    // Quiet mode comes first: an unreadable item looks like an absent one, so the getters give
    // empty bytes or 0.
    p.SetPala(c.Data);
    EXPECT_TRUE(p.GetItem(c.Item).isEmpty());
    EXPECT_EQ(p.GetInt(c.Item), 0);
    EXPECT_TRUE(p.GetStr(c.Item).isEmpty());
    // The count is not checked; the call only has to return on such data.
    p.GetPalaLkm();
    if (p.ItemType(c.Item) != 0) {
      p.SetInt(c.Item, 9);  // a write to an unreadable piece changes nothing
      EXPECT_EQ(p.Pala(), c.Data);
    }
    p.SetExceptionMode(true);
    try {
      p.GetItem(c.Item);
      FAIL() << "no exception";
    } catch (const TBitException& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message));
    }
  }
  TTestPala w;
  w.SetExceptionMode(true);
  w.SetPala(FromHex("01 0102"));  // item 0 two bytes is not an integer
  EXPECT_EQ(w.GetInt(0), 1);
  w.SetPala(FromHex("0000100000 616263"));
  EXPECT_THROW(w.GetBytes4(12), TBitException);
}

}  // namespace

namespace {

// The item layouts of the study-record, absence, exam and formative
// assessment pieces, as the grading screens read them.
struct TPalaLaji {
  const char* Nimi;
  std::vector<std::pair<uint8_t, std::vector<int32_t>>> Tyypit;
};

// The layouts reach all three header forms: exam stops at item 6 and fits one byte, absence and
// formative assessment go to 12 and need the 32-bit mask, and the study record goes to 35 and
// needs the 64-bit one. No layout uses 31, whose bit is the marker.
const TPalaLaji PalaLajit[] = {
    {"study record",
     {{TBittiPala::itInt, {0, 1, 4, 5, 7, 8, 9, 13, 14, 15, 16, 20, 25, 26, 35}},
      {TBittiPala::itDouble, {33}},
      {TBittiPala::itBytes3, {2, 22}},
      {TBittiPala::itBytes4, {3, 6, 28, 30, 32, 34}},
      {TBittiPala::itDateTime, {17}},
      {TBittiPala::itStr, {10, 11, 12, 18, 19, 23, 24, 27, 29}},
      {TBittiPala::itLongStr, {21}}}},
    {"absence",
     {{TBittiPala::itInt, {0, 1, 2, 7, 8, 9, 10, 11, 12}},
      {TBittiPala::itBytes3, {3, 4}},
      {TBittiPala::itStr, {5, 6}}}},
    {"exam", {{TBittiPala::itInt, {0, 1, 2}}, {TBittiPala::itStr, {3, 4, 6}}, {TBittiPala::itBytes3, {5}}}},
    {"formative assessment",
     {{TBittiPala::itBytes3, {0}},
      {TBittiPala::itStr, {1, 2, 4, 6, 7, 8, 9}},
      {TBittiPala::itInt, {3}},
      {TBittiPala::itLongStr, {5, 10, 11, 12}}}},
};

class TTaulukkoPala : public TBittiPala {
 public:
  // Only a reference is kept, so the layout must outlive the piece. The tests pass elements of the
  // constant PalaLajit.
  explicit TTaulukkoPala(const TPalaLaji& Laji) : FLaji(Laji) {}
  uint8_t ItemType(int32_t Item) const override {
    for (const auto& [tyyppi, itemit] : FLaji.Tyypit)
      for (int32_t i : itemit)
        if (i == Item) return tyyppi;
    return 0;
  }

 private:
  const TPalaLaji& FLaji;
};

// A value of the item's form that differs per item and per piece; every
// second integer needs the long form.
QByteArray Arvo(uint8_t Tyyppi, int32_t Item, int32_t Pala) {
  const QByteArray tag = QByteArray::number(Item * 10 + Pala);
  switch (Tyyppi) {
    case TBittiPala::itInt: {
      // Item 4 of piece 1 gives 6 in one byte; item 5 gives 6000, stored as FF and four bytes. 255
      // itself must take the long form because the byte FF is its mark.
      const int32_t v = Item % 2 == 0 ? Item + Pala + 1 : 1000 * (Item + Pala);
      return v < 255 ? QByteArray(1, char(v)) : QByteArray(1, '\xFF') + IntToRaw(v);
    }
    case TBittiPala::itDouble:
    // Eight filler bytes are enough, since these items are only compared raw and not decoded as
    // numbers.
    case TBittiPala::itDateTime: return QByteArray("d").append(tag).leftJustified(8, '.');
    case TBittiPala::itBytes3: return tag.rightJustified(3, '0').right(3);
    case TBittiPala::itBytes4: return tag.rightJustified(4, '0').right(4);
    case TBittiPala::itStr: return PackLen16("teksti " + tag);
    default: return PackLen32("pitkä " + tag);
  }
}

}  // namespace

TEST(BittiPala, RecordPieceLayoutsRoundTripAndCutPiecesFail) {
  for (const TPalaLaji& laji : PalaLajit) {
    SCOPED_TRACE(laji.Nimi);
    // Two pieces, each with every item of the layout.
    TTaulukkoPala rak(laji);
    // The layout is grouped by type; the map reorders it by ascending item number, the order in
    // which a piece stores its values.
    std::map<int32_t, uint8_t> tyyppiOf;
    for (const auto& [tyyppi, itemit] : laji.Tyypit)
      for (int32_t i : itemit) tyyppiOf[i] = tyyppi;
    for (int32_t pala = 1; pala <= 2; ++pala) {
      TTaulukkoPala yksi(laji);
      for (const auto& [item, tyyppi] : tyyppiOf) yksi.SetItem(item, Arvo(tyyppi, item, pala));
      rak.InsertPala(yksi.Pala(), 0);
    }
    // The expected bytes: header, then the items in ascending number.
    QByteArray odotettu;
    for (int32_t pala = 1; pala <= 2; ++pala) {
      uint64_t maski = 0;
      // The one must be 64 bits wide before the shift, as items go up to 35.
      for (const auto& kv : tyyppiOf) maski |= uint64_t(1) << kv.first;
      odotettu += TBittiPala::EncodeHeader(maski);
      for (const auto& [item, tyyppi] : tyyppiOf) odotettu += Arvo(tyyppi, item, pala);
    }
    EXPECT_EQ(testsupport::Hex(rak.Pala()), testsupport::Hex(odotettu));

    // Decoded from the bytes: every item reads back, and re-encoding
    // through CopyTo gives the same bytes.
    TTaulukkoPala luettu(laji);
    luettu.SetExceptionMode(true);
    luettu.SetPala(odotettu);
    ASSERT_EQ(luettu.GetPalaLkm(), 2);
    QByteArray uudelleen;
    for (int32_t pala = 1; pala <= 2; ++pala) {
      luettu.SetIndex(pala);
      for (const auto& [item, tyyppi] : tyyppiOf) EXPECT_EQ(luettu.GetItem(item), Arvo(tyyppi, item, pala)) << item;
      TTaulukkoPala kopio(laji);
      luettu.CopyTo(&kopio);
      uudelleen += kopio.Pala();
    }
    EXPECT_EQ(uudelleen, odotettu);

    // A piece cut anywhere: the header promises more than is left.
    TTaulukkoPala yksi(laji);
    for (const auto& [item, tyyppi] : tyyppiOf) yksi.SetItem(item, Arvo(tyyppi, item, 1));
    const QByteArray koko = yksi.Pala();
    // The highest item is stored last, so a cut of even one byte leaves it incomplete.
    const int32_t viimeinen = tyyppiOf.rbegin()->first;
    for (int n = 1; n < koko.size(); ++n) {
      SCOPED_TRACE(n);
      TTaulukkoPala p(laji);
      p.SetPala(koko.left(n));
      EXPECT_TRUE(p.GetItem(viimeinen).isEmpty());
      p.SetExceptionMode(true);
      EXPECT_THROW(p.GetItem(viimeinen), TBitException);
    }
  }

  // One absence mark by hand: items 0, 3 and 5 under a one-byte header.
  TTaulukkoPala poissa(PalaLajit[1]);
  poissa.SetInt(0, 5);
  poissa.SetBytes3(3, "abc");
  poissa.SetStr(5, "x");
  // 29 is binary 00101001, bits 0, 3 and 5. 01 00 is the text's length and 78 is its x.
  EXPECT_EQ(poissa.Pala(), FromHex("29 05 616263 0100 78"));
}
