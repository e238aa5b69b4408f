#include "record/bittipala.h"

#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "support/TestSupport.h"

using testsupport::FromHex;

namespace {

// Items 0..9 integers, 10 double, 11 bytes3, 12 bytes4, 13 date-time,
// 14 text, 15 long text, 40 integer, 20 unknown.
class TTestPala : public TBittiPala {
 public:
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
  EXPECT_EQ(p.Pala(), FromHex("0105"));
  p.SetInt(0, 300);
  EXPECT_EQ(p.Pala(), FromHex("01FF2C010000"));
  EXPECT_EQ(p.GetInt(0), 300);
  p.SetInt(0, -2);
  EXPECT_EQ(p.Pala(), FromHex("01FFFEFFFFFF"));
  EXPECT_EQ(p.GetInt(0), -2);

  TTestPala q;
  q.SetInt(0, 1);
  q.SetInt(8, 2);
  EXPECT_EQ(q.Pala(), FromHex("0001010000 01 02"));
  q.SetInt(40, 3);
  EXPECT_EQ(q.Pala(), FromHex("00 0101008000010000 01 02 03"));
  EXPECT_EQ(q.GetInt(40), 3);
  q.SetInt(40, 0);
  EXPECT_EQ(q.Pala(), FromHex("0001010000 01 02"));
  q.SetInt(8, 0);
  EXPECT_EQ(q.Pala(), FromHex("01 01"));
  q.SetInt(0, 0);
  EXPECT_TRUE(q.Pala().isEmpty());
  EXPECT_TRUE(q.Empty());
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
  p.SetStr(14, QByteArray(40000, 'x'));
  EXPECT_EQ(p.GetText(14), QStringLiteral("Äiti"));

  TTestPala m;
  m.SetMurto(12, MakeMurto(1, 3, false));
  EXPECT_EQ(m.GetMurto(12), MakeMurto(1, 3, false));
  m.SetPair16(12, (int64_t(7) << 32) | 5);
  EXPECT_EQ(m.Pala(), FromHex("00 00100000 05000700"));
  EXPECT_EQ(m.GetPair16(12), (int64_t(7) << 32) | 5);
  m.SetPair16(12, (int64_t(7) << 32) | 0xFFFFFFFF);
  EXPECT_TRUE(m.Pala().isEmpty());

  TTestPala s;
  s.SetItem(0, QByteArray(1, '\xFF') + SingleToRaw(1.25f));
  EXPECT_DOUBLE_EQ(s.GetSingleOrInt(0), 1.25);
  s.SetInt(0, 300);
  EXPECT_DOUBLE_EQ(s.GetSingleOrInt(0), 300);
  EXPECT_EQ(s.GetItem(31), QByteArray());
  EXPECT_EQ(s.GetItem(63), QByteArray());
}

TEST(BittiPala, PiecesSelectInsertDelete) {
  TTestPala p;
  p.SetPala(FromHex("0101 0102 0103"));
  EXPECT_EQ(p.GetPalaLkm(), 3);
  p.SetIndex(0);
  EXPECT_EQ(p.Index(), 3);
  EXPECT_EQ(p.GetInt(0), 3);
  p.SetIndex(2);
  p.SetIndex(7);
  EXPECT_EQ(p.Index(), 2);
  EXPECT_EQ(p.GetSelectedPala(), FromHex("0102"));

  p.DeletePala(true);
  EXPECT_EQ(p.Pala(), FromHex("0101 0000000000 0103"));
  EXPECT_EQ(p.GetPalaLkm(), 3);
  p.PoistaTyhjat();
  EXPECT_EQ(p.Pala(), FromHex("0101 0103"));

  p.SetIndex(2);
  p.DeletePala(false);
  EXPECT_EQ(p.Index(), 1);
  EXPECT_EQ(p.Pala(), FromHex("0101"));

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
    p.SetPala(c.Data);
    EXPECT_TRUE(p.GetItem(c.Item).isEmpty());
    EXPECT_EQ(p.GetInt(c.Item), 0);
    EXPECT_TRUE(p.GetStr(c.Item).isEmpty());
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
