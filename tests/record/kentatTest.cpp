/*
 * Exercises the value classes behind TKentta: building values, reading them as text, raw bytes and
 * numbers, storing them, comparing them and calculating with them. Tables of factories drive the
 * same checks over many classes, while small helpers build the binary blocks the classes read. A
 * multi-row value keeps a read position that GetPala, GetRawPala and GetNumPala share and move
 * forward, so the order of the expectations matters until Rewind. Expected texts such as 2,5 and
 * 01:30 also depend on global format settings, which the fixture sets before a test and resets
 * after it.
 */
#include "record/kentat.h"

#include <gtest/gtest.h>

#include <functional>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "support/TestSupport.h"

using testsupport::FromHex;

namespace {

// The block is a 16-bit row count, low byte first, then each row behind its own 16-bit length:
// Multi({"a", "7"}) gives 02 00, 01 00 61, 01 00 37.
QByteArray Multi(std::initializer_list<QByteArray> Rows) {
  QByteArray r = SmallIntToRaw(static_cast<int32_t>(Rows.size()));
  for (const auto& x : Rows) r += PackLen16(x);
  return r;
}

// One code byte, a 32-bit length with the low byte first, then the data. Item(0, "abc") is 00 03
// 00 00 00 61 62 63, so the header takes five bytes.
QByteArray Item(uint8_t Code, const QByteArray& Data) {
  return QByteArray(1, static_cast<char>(Code)) + IntToRaw(static_cast<int32_t>(Data.size())) + Data;
}

class KentatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramFormatSettings();
    // Set after the program settings so that it overrides their separator; the time texts below
    // are written with a colon.
    FormatSettings().TimeSeparator = QLatin1Char(':');
  }
  // The settings are global, so they are put back for tests that run later in the same process.
  void TearDown() override { ResetFormatSettings(); }
};

// ---------------------------------------------------------------------------
// Building, reading and printing

TEST_F(KentatTest, ReadingEveryClass) {
  const TDateTime d = EncodeDate(2024, 12, 24);
  const QByteArray hetu = HetuToRaw("010199-123Y");
  struct Case {
    const char* Name;
    // A factory and not a ready object: the table is copied from an initializer list, and a
    // unique_ptr cannot be copied.
    std::function<std::unique_ptr<TKentta>()> Make;
    uint8_t Code;
    // Differs from Code in the time row alone, where the stored code is 101 but the result type is
    // 1, as for a number.
    int32_t Tyyppi;
    QString Pala;
    QByteArray Raw;
    double Num;
  };
  // A time number is hours with the minutes as decimals, so 1.30 means 1 h 30 min. A raw fraction
  // is numerator and denominator as 16-bit values: 5/2 is 05 00 02 00 and prints as 2 1/2. A zero
  // numerator keeps its denominator, hence 0/5.
  const std::vector<Case> cases = {
      {"text", [] { return std::make_unique<TStrKentta>("12,5"); }, 0, 0, "12,5", "12,5", 12.5},
      {"number", [] { return std::make_unique<TNumKentta>(2.5); }, 1, 1, "2,5", FloatToRawStr(2.5), 2.5},
      {"number text", [] { return std::make_unique<TNumKentta>(2.5, "2,50"); }, 1, 1, "2,50", "2,50", 2.5},
      {"time", [] { return std::make_unique<TNumKloKentta>(1.30); }, 101, 1, "01:30", "01:30", 1.30},
      {"date", [&] { return std::make_unique<TPvmKentta>(d); }, 4, 4, "24.12.2024", DateToPvmRaw(d), d},
      {"empty date", [] { return std::make_unique<TPvmKentta>(); }, 4, 4, "", "", 0},
      {"hetu", [&] { return std::make_unique<TSotuKentta>(hetu); }, 3, 3, "010199-123Y", hetu, EncodeDate(1999, 1, 1)},
      {"fraction", [] { return std::make_unique<TSingleMurtoKentta>(5, 2); }, 5, 5, "2 1/2", FromHex("05000200"), 2.5},
      {"negative fraction", [] { return std::make_unique<TSingleMurtoKentta>(-5, 2); }, 5, 5, "-2 1/2",
       MurtoToRaw(MakeMurto(-5, 2, false)), -2.5},
      {"proper fraction", [] { return std::make_unique<TSingleMurtoKentta>(-1, 2); }, 5, 5, "-1/2",
       MurtoToRaw(MakeMurto(-1, 2, false)), -0.5},
      {"fraction 0/5", [] { return std::make_unique<TSingleMurtoKentta>(0, 5); }, 5, 5, "0/5", FromHex("00000500"), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto k = c.Make();
    EXPECT_EQ(k->TyyppiKoodi(), c.Code);
    EXPECT_EQ(k->TulosTyyppi(), c.Tyyppi);
    EXPECT_EQ(k->RiviCount(), 1);
    for (int i = 0; i < 2; ++i) {  // single values read the same every time
      EXPECT_EQ(k->GetPala(), c.Pala);
      EXPECT_EQ(k->GetRawPala(), c.Raw);
      EXPECT_DOUBLE_EQ(k->GetNumPala(), c.Num);
    }
    // Written into the typed value list and read back.
    auto back = KenttaChainFromRaw(k->CliSortStr(true), true);
    // An assertion that stops the test, because the lines after it dereference the pointer.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->TyyppiKoodi(), c.Code);
    EXPECT_EQ(back->GetPala(), c.Pala);
    // Byte 0 is skipped; the two after it must hold the size of the raw value, so the text 12,5
    // gives 04 00.
    EXPECT_EQ(k->CliSortStr(false).mid(1, 2), SmallIntToRaw(static_cast<int32_t>(c.Raw.size())));
    // Clones read the same.
    EXPECT_EQ(k->Clone()->GetPala(), c.Pala);
  }
}

TEST_F(KentatTest, MultiRowClasses) {
  const TDateTime d1 = EncodeDate(2024, 1, 2), d2 = EncodeDate(2025, 3, 4);
  struct Case {
    const char* Name;
    std::function<std::unique_ptr<TKentta>()> Make;
    uint8_t Code;
    int32_t Tyyppi;
    // One text per row in reading order, since successive GetPala calls return successive rows.
    QStringList Pala;
    std::vector<double> Num;
  };
  // Each code is the single class's code plus 10, so 1 becomes 11 and 101 becomes 111. Time rows
  // differ from a single time: the text stays as stored, 1,30, and the number is in decimal hours,
  // 1 + 30/60 = 1.5. Rows that hold no number, such as x, read as 0.
  const std::vector<Case> cases = {
      {"text", [] { return std::make_unique<TMultiStrKentta>(Multi({"a", "7"})); }, 10, 0, {"a", "7"}, {0, 7}},
      {"number", [] { return std::make_unique<TMultiNumKentta>(Multi({"1,5", "x"})); }, 11, 11, {"1,5", "x"}, {1.5, 0}},
      {"time", [] { return std::make_unique<TMultiNumKloKentta>(Multi({"1,30", "0"})); }, 111, 11, {"1,30", "0"},
       {1.5, 0}},
      {"date", [&] { return std::make_unique<TMultiPvmKentta>(Multi({DateToPvmRaw(d1), DateToPvmRaw(d2)})); }, 14,
       14, {"02.01.2024", "04.03.2025"}, {d1, d2}},
      {"hetu", [] { return std::make_unique<TMultiSotuKentta>(Multi({HetuToRaw("010199-123Y"), {}})); }, 13, 13,
       {"010199-123Y", ""}, {EncodeDate(1999, 1, 1), 0}},
      {"fraction", [] { return std::make_unique<TMultiMurtoKentta>(Multi({FromHex("01000300"), FromHex("05000200")})); },
       15, 15, {"1/3", "2 1/2"}, {1.0 / 3, 2.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto k = c.Make();
    EXPECT_EQ(k->TyyppiKoodi(), c.Code);
    EXPECT_EQ(k->TulosTyyppi(), c.Tyyppi);
    EXPECT_EQ(k->RiviCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(k->GetPala(), c.Pala[i]);
    // Past the last row: the empty row, read through the class's conversion.
    EXPECT_EQ(k->GetPala(), c.Code == 15 ? QStringLiteral("0") : QString());
    // The position stays past the end, so a raw read finds nothing either.
    EXPECT_EQ(k->GetRawPala(), QByteArray());
    // Without this the number reads would continue after the last row and all give 0.
    k->Rewind();
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(k->GetNumPala(), c.Num[i], 1e-9);
    EXPECT_EQ(k->GetNumPala(), 0);
    // The comparison below uses the stored block and not the rows, so it does not depend on where
    // k's read position stands.
    auto back = KenttaChainFromRaw(k->CliSortStr(true), true);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->TyyppiKoodi(), c.Code);
    EXPECT_EQ(back->RawStrArvo, k->RawStrArvo);
  }
  // Short and malformed data never fail.
  TMultiStrKentta bad(FromHex("0300 0500 61"));
  // The header promises three rows and a first length of 5, but one byte follows. The row is cut
  // to that byte and the next row reads as empty.
  EXPECT_EQ(bad.GetPala(), QStringLiteral("a"));
  EXPECT_EQ(bad.GetPala(), QString());
  TMultiStrKentta none;
  EXPECT_EQ(none.RiviLkm, 0);
  EXPECT_EQ(none.GetPala(), QString());
}

TEST_F(KentatTest, TypedValueList) {
  // The middle item has code 2, which yields no value here: it is stepped over by its length and
  // the chain runs straight from the number to abc.
  const QByteArray list = Item(1, "12,5") + Item(2, "zz") + Item(0, "abc");
  auto k = KenttaChainFromRaw(list, true);
  ASSERT_NE(k, nullptr);
  // The first value owns the rest of the chain, so plain pointers taken from it are valid only
  // while k lives.
  auto* n = dynamic_cast<TNumKentta*>(k.get());
  ASSERT_NE(n, nullptr);
  EXPECT_DOUBLE_EQ(n->NumArvo, 12.5);
  // The text is kept as it was read and not printed anew from the number.
  EXPECT_EQ(n->StrArvo, QStringLiteral("12,5"));
  auto* s = dynamic_cast<TStrKentta*>(k->NextString());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->StrArvo, QStringLiteral("abc"));
  EXPECT_EQ(s->NextString(), nullptr);

  // A time item is read as a duration; the chain writes itself back.
  auto t = KenttaChainFromRaw(Item(101, "0930") + Item(0, "x"), true);
  EXPECT_DOUBLE_EQ(t->NumArvo, 9.30);
  EXPECT_EQ(t->GetPala(), QStringLiteral("09:30"));
  // The time is written in its normal form, so the four digits 0930 come back as 09:30 with a
  // length of 5.
  EXPECT_EQ(t->CliSortLongStr(true), Item(101, "09:30") + Item(0, "x"));
  // A truncated item stops the reading without failing.
  EXPECT_EQ(KenttaChainFromRaw(Item(0, "abc").left(6), true)->GetPala(), QStringLiteral("a"));
  // No items means no object at all, so a caller has to test for null before use.
  EXPECT_EQ(KenttaChainFromRaw(QByteArray(), true), nullptr);
  // So does a length as large as a length can be: the item takes what is
  // left and nothing after it is read.
  const QByteArray pitka = Item(0, "ab") + QByteArray("\x00\xff\xff\xff\x7f", 5) + "cd" + Item(0, "ef");
  // The length bytes ff ff ff 7f are 2147483647. Added to a 32-bit offset they would overflow, so
  // the length has to be limited by the bytes that remain.
  auto p = KenttaChainFromRaw(pitka, true);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetPala(), QStringLiteral("ab"));
  ASSERT_NE(p->NextString(), nullptr);
  EXPECT_EQ(p->NextString()->GetPala(), QString::fromLatin1(QByteArray("cd") + Item(0, "ef")));
  EXPECT_EQ(p->NextString()->NextString(), nullptr);
}

TEST_F(KentatTest, FractionConstructors) {
  auto m = TSingleMurtoKentta::CreateText("2 1/2");
  // The mixed number is stored as one improper fraction: 2 * 2 + 1 = 5 over 2.
  EXPECT_EQ(m->NumArvo, 5);
  EXPECT_EQ(m->NimittajaArvo, 2);
  EXPECT_EQ(m->Str(), QStringLiteral("2 1/2"));
  EXPECT_EQ(m->Bin(), FromHex("05000200"));
  EXPECT_DOUBLE_EQ(m->GetNumPala(), 2.5);
  auto z = TSingleMurtoKentta::CreateText("0");
  // Zero has two texts: Str gives an empty one while GetPala gives 0.
  EXPECT_EQ(z->Str(), QString());
  EXPECT_EQ(z->GetPala(), QStringLiteral("0"));
  // A raw fraction is exactly four bytes. Three or five bytes are not read in part but give 0/1,
  // whose denominator can still be divided by.
  for (const QByteArray& b : {FromHex("010002"), FromHex("0100020000")}) {
    auto e = TSingleMurtoKentta::CreateBin(b);
    EXPECT_EQ(e->NumArvo, 0);
    EXPECT_EQ(e->NimittajaArvo, 1);
  }
  // 40000 does not fit in a signed 16-bit numerator, whose largest value is 32767, so 0 is written
  // while the denominator 3 stays.
  EXPECT_EQ(TSingleMurtoKentta(40000, 3).Bin(), FromHex("00000300"));
  // Dates: unreadable bytes give the empty date; texts must be dates.
  EXPECT_EQ(TPvmKentta::CreateBin(FromHex("FFFFFF"))->GetPala(), QString());
  EXPECT_EQ(TPvmKentta::CreateText("24.12.2024")->GetRawPala(), DateToPvmRaw(EncodeDate(2024, 12, 24)));
  // Text that is no date gives 0, the same number as the empty date.
  EXPECT_EQ(TPvmKentta::CreateText("joulu")->NumArvo, 0);
}

TEST_F(KentatTest, ConversionsAndTexts) {
  TMultiNumKentta m(Multi({"1", "2", "3"}));
  // Argument 2 gives the second row, 4 lies past the last row and gives 0, and 10001 gives the sum
  // 1 + 2 + 3 = 6.
  EXPECT_EQ(m.ConvToSingle(10000)->GetNumPala(), 3);
  auto e = m.ConvToSingle(4);
  EXPECT_EQ(e->GetNumPala(), 0);
  EXPECT_EQ(e->GetPala(), QStringLiteral("0"));
  EXPECT_EQ(m.ConvToSingle(10002)->GetNumPala(), 3);
  EXPECT_EQ(m.ConvToSingle(10001)->GetNumPala(), 6);
  EXPECT_EQ(m.ConvToSingle(0)->GetNumPala(), 1);
  EXPECT_EQ(m.ConvToSingle(2)->GetNumPala(), 2);
  TNumKentta single(5);
  // A single value does not count as its own row 1, so the result is 0 and not 5.
  EXPECT_EQ(single.ConvToSingle(1)->GetNumPala(), 0);
  EXPECT_EQ(single.ConvToSingle(10002)->GetNumPala(), 0);

  TMultiStrKentta s(Multi({"a", {}, "c"}));
  // The first argument separates the rows and the second stands in for an empty row.
  EXPECT_EQ(s.StrMulti(", ", "-"), QStringLiteral("a, -, c"));
  const TStrKentta x("x");
  // x is a const local object, so the chain must hold a copy and not take ownership of it.
  auto chain = s.AddNextString(&x);
  // The separator is used between rows; the next value in the chain follows after a blank.
  EXPECT_EQ(chain->LongStr(", ", ""), QStringLiteral("a, , c x"));
  // The chained single value adds no row: the result is 3 and not 3 + 1.
  EXPECT_EQ(chain->RiviCountRecursive(), 3);
  auto lines = chain->MultiLongStr();
  ASSERT_EQ(lines->Count(), 3);
  // Each line starts with a zero character, and the single value x is repeated on every row's
  // line.
  EXPECT_EQ(lines->Strings(0), QString(QChar(0)) + "a x");
  // The blank before x stays even though the row itself is empty.
  EXPECT_EQ(lines->Strings(1), QString(QChar(0)) + " x");

  s.Replace("c", "d");
  // Replace changes the stored rows but does not move back to the start, so a, the first row, is
  // not what comes next until Rewind is called.
  EXPECT_EQ(s.GetPala(), QString());
  s.Rewind();
  EXPECT_EQ(s.StrMulti(",", ""), QStringLiteral("a,,d"));

  EXPECT_EQ(TStrKentta("ab").SingleArvoToMultiData(), Multi({"ab"}));
  // Empty text gives no data at all, not a block with one empty row.
  EXPECT_EQ(TStrKentta("").SingleArvoToMultiData(), QByteArray());
  EXPECT_EQ(TSingleMurtoKentta(1, 3).SingleArvoToMultiData(), Multi({FromHex("01000300")}));

  TNumKentta big(3e10);
  // 3e10 is above the 32-bit limit 2147483647, and the conversion throws instead of wrapping or
  // cutting the value.
  EXPECT_THROW(big.Int(), ERangeError);
  EXPECT_THROW(big.Osoittaja(), ERangeError);
  EXPECT_EQ(TStrKentta("17").Osoittaja(), 17);
  EXPECT_EQ(TSingleMurtoKentta(1, 3).Nimittaja(), 3);
}

TEST_F(KentatTest, TimeLet) {
  TNumKloKentta t;
  t.Let(1.75);  // 1 h 75 min normalised
  // The 75 minutes become 1 h 15 min, so the number is 2.15, again hours and minutes and not
  // decimal hours. The text is renewed together with it.
  EXPECT_DOUBLE_EQ(t.NumArvo, 2.15);
  EXPECT_EQ(t.StrArvo, QStringLiteral("02:15"));
  // Built with a text of its own, so IncBy1 has to renew that text too; otherwise GetPala would
  // still show 4.
  TNumKentta n(4, "4");
  n.IncBy1();
  EXPECT_EQ(n.GetPala(), QStringLiteral("5"));
}

// ---------------------------------------------------------------------------
// Comparisons

struct Vrt {
  const char* Name;
  std::function<std::unique_ptr<TKentta>()> L;
  std::function<std::unique_ptr<TKentta>()> R;
  // Takes both operands as plain pointers: the caller keeps them alive while the comparison runs,
  // and only the result is handed over.
  std::function<std::unique_ptr<TKentta>(TKentta*, TKentta*)> Op;
  bool Expected;
};

// The text is captured by value because the returned factory outlives the reference passed in.
auto Str(const QString& s) {
  return [s] { return std::unique_ptr<TKentta>(new TStrKentta(s)); };
}
auto Num(double v) {
  return [v] { return std::unique_ptr<TKentta>(new TNumKentta(v)); };
}

// Turns a bare method name into a callable, so that a table row can name its comparison. The call
// goes through the base class on the left operand, whose class decides how the right one is read.
#define OP(name) [](TKentta* l, TKentta* r) { return l->name(r); }

TEST_F(KentatTest, ComparisonTable) {
  const TDateTime d = EncodeDate(2024, 12, 24);
  auto Pvm = [d] { return std::unique_ptr<TKentta>(new TPvmKentta(d)); };
  // The birth date in this identity code is 24.12.2024, the same day as the Pvm operand, so the
  // two meet as equal in the ordering case.
  auto Hetu = [] { return std::unique_ptr<TKentta>(new TSotuKentta(HetuToRaw("241224A123A"))); };
  auto Klo = [] { return std::unique_ptr<TKentta>(new TNumKloKentta(1.30)); };
  auto Half = [] { return std::unique_ptr<TKentta>(new TSingleMurtoKentta(1, 2)); };
  const std::vector<Vrt> cases = {
      {"text case", Str("ÄITI"), Str("äiti"), OP(YhtaKuin), true},
      {"text mask", Str("Virtanen"), Str("vir*"), OP(WildYhtaKuin), true},
      {"text mask not different", Str("Virtanen"), Str("vir*"), OP(EriKuin), false},
      {"text mask smaller-equal", Str("Virtanen"), Str("vir*"), OP(PienYhtaKuin), true},
      {"text mask greater-equal", Str("Aalto"), Str("a*"), OP(SuurYhtaKuin), true},
      {"text smaller", Str("abc"), Str("abd"), OP(PienKuin), true},
      {"text greater", Str("abc"), Str("abd"), OP(SuurKuin), false},
      {"text different", Str("abc"), Str("abd"), OP(EriKuin), true},
      {"number list", Num(5), Str("1;5;9"), OP(WildYhtaKuin), true},
      {"number list wildcard", Num(53), Str("1;5*"), OP(WildYhtaKuin), true},
      {"number empty alternative 0", Num(0), Str(";"), OP(WildYhtaKuin), true},
      {"number empty alternative 5", Num(5), Str(";"), OP(WildYhtaKuin), false},
      {"number plain", Num(2.5), Str("2,5"), OP(WildYhtaKuin), true},
      {"number 0 empty text", Num(0), Str(""), OP(YhtaKuin), true},
      {"number order", Num(2), Num(3), OP(PienKuin), true},
      {"number order >=", Num(3), Num(3), OP(SuurYhtaKuin), true},
      {"number different", Num(3), Num(3), OP(EriKuin), false},
      {"time minutes", Klo, Str("90 min"), OP(WildYhtaKuin), true},
      {"time hhmm", Klo, Str("0130"), OP(WildYhtaKuin), true},
      {"time list", Klo, Str("1:00;1.30"), OP(WildYhtaKuin), true},
      {"time other", Klo, Str("1:31"), OP(WildYhtaKuin), false},
      {"date own text", Pvm, Str("24.12.2024"), OP(YhtaKuin), true},
      {"date other text", Pvm, Str("jouluaatto"), OP(YhtaKuin), false},
      {"date vs hetu text", Pvm, Str("251224A123Y"), OP(PienKuin), true},
      {"date vs short hetu", Pvm, Str("251224"), OP(PienKuin), true},
      {"date vs date text", Pvm, Str("23.12.2024"), OP(PienKuin), false},
      {"date >= number", Pvm, Num(9e9), OP(SuurYhtaKuin), true},
      {"date < number", Pvm, Num(9e9), OP(PienKuin), false},
      {"date <= itself", Pvm, Pvm, OP(PienYhtaKuin), true},
      {"date > itself", Pvm, Pvm, OP(SuurKuin), false},
      {"date different", Pvm, Str("25.12.2024"), OP(EriKuin), true},
      {"date mask", Pvm, Str("01.01.2020;*.12.2024"), OP(WildYhtaKuin), true},
      {"hetu exact", Hetu, Str("241224A123A"), OP(YhtaKuin), true},
      {"hetu case", Hetu, Str("241224a123a"), OP(YhtaKuin), false},
      {"hetu birth date order", Hetu, Pvm, OP(SuurYhtaKuin), true},
      {"hetu mask", Hetu, Str("241224*"), OP(WildYhtaKuin), true},
      {"fraction half", Half, Num(0.5), OP(YhtaKuin), true},
      {"fraction order", Half, Num(0.6), OP(PienKuin), true},
      {"fraction >=", Half, Str("1/3"), OP(SuurYhtaKuin), true},
      {"fraction list", Half, Str("1/3;1/*"), OP(WildYhtaKuin), true},
      {"fraction different", Half, Num(0.5), OP(EriKuin), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto l = c.L();
    auto r = c.R();
    auto t = c.Op(l.get(), r.get());
    EXPECT_EQ(t->Bool(), c.Expected);
    // Two single values give a single number as the result, never a multi-row one.
    EXPECT_NE(dynamic_cast<TNumKentta*>(t.get()), nullptr);
  }
}

TEST_F(KentatTest, MultiRowComparisons) {
  TMultiStrKentta m(Multi({"a", "b"}));
  TStrKentta b("B");
  // The single right value is compared with every row, ignoring case: a against B gives 0, b
  // against B gives 1.
  auto t = m.YhtaKuin(&b);
  ASSERT_NE(dynamic_cast<TMultiNumKentta*>(t.get()), nullptr);
  EXPECT_EQ(t->RawStrArvo, Multi({"0", "1"}));
  EXPECT_EQ(t->DebugTulos(), QStringLiteral("MONTA: 01"));
  // One true row is enough in the normal mode.
  EXPECT_TRUE(t->Bool());
  // The flag changes how Bool judges the rows, not the rows themselves: 0 and 1 now give false.
  t->SetReverseHaku(true);
  EXPECT_FALSE(t->Bool());
  // Flips every row on its own, 0,1 to 1,0.
  t->NotOper();
  EXPECT_EQ(t->RawStrArvo, Multi({"1", "0"}));

  // Row pairs; a missing row reads as empty.
  TMultiNumKentta x(Multi({"1", "2", "3"}));
  TMultiNumKentta y(Multi({"1", "5"}));
  // The result has as many rows as the longer left side; 3 against the missing row gives 0.
  EXPECT_EQ(x.YhtaKuin(&y)->RawStrArvo, Multi({"1", "0", "0"}));
  // The same object on both sides reads independently.
  EXPECT_EQ(x.YhtaKuin(&x)->RawStrArvo, Multi({"1", "1", "1"}));

  TMultiNumKentta empty;
  auto e = empty.YhtaKuin(&empty);
  // With no rows on either side the result falls back to a single number.
  EXPECT_NE(dynamic_cast<TNumKentta*>(e.get()), nullptr);
  TMultiNumKentta norows(Multi({}));
  // A block with a row count of zero is false, but true once the reverse flag is set.
  EXPECT_FALSE(norows.Bool());
  norows.SetReverseHaku(true);
  EXPECT_TRUE(norows.Bool());

  TMultiNumKentta mo(Multi({"0", "2", "x"}));
  mo.MakeOrTulos();
  // Rows are reduced to 0 or 1. The text x becomes 1, although as a number it reads as 0.
  EXPECT_EQ(mo.RawStrArvo, Multi({"0", "1", "1"}));
  TNumKentta one(1);
  one.NotOper();
  EXPECT_EQ(one.NumArvo, 0);
}

TEST_F(KentatTest, AlphabeticalChains) {
  TStrKentta o("Öberg");
  TStrKentta z("Zetterberg");
  // Finnish order puts Ö after Z, which a comparison without the accent would get wrong.
  EXPECT_TRUE(o.SuurKuinAakkostus(&z));
  EXPECT_FALSE(z.SuurKuinAakkostus(&o));
  auto a = std::make_unique<TStrKentta>("Anna-Liisa");
  // The chain takes over the new object, so the test never deletes it.
  a->SetNextString(new TNumKentta(2));
  auto b = std::make_unique<TStrKentta>("annaliisa");
  b->SetNextString(new TNumKentta(1));
  // Hyphen and case do not count, so the names are equal and the next link decides: 2 is greater
  // than 1.
  EXPECT_TRUE(a->SuurKuinAakkostus(b.get()));
  EXPECT_FALSE(b->SuurKuinAakkostus(a.get()));
  // Equal all the way: not greater; a shorter right chain ends the test.
  TStrKentta c("annaliisa");
  EXPECT_FALSE(a->SuurKuinAakkostus(&c));
}

// ---------------------------------------------------------------------------
// Calculations

TEST_F(KentatTest, Calculations) {
  TStrKentta abc("abc"), def("def");
  EXPECT_EQ(abc.Plus(&def)->GetPala(), QStringLiteral("abcdef"));
  auto ab = std::make_unique<TStrKentta>("a");
  ab->SetNextString(new TStrKentta("b"));
  TStrKentta c("c");
  // The left chain is first joined to a b, and the right text is then added without a blank.
  EXPECT_EQ(ab->Plus(&c)->GetPala(), QStringLiteral("a bc"));
  TStrKentta seven("7");
  TNumKentta two(2);
  auto r = seven.Miinus(&two);
  // Text that holds a number can be calculated with, but the result stays text: 7 - 2 gives the
  // text 5.
  ASSERT_NE(dynamic_cast<TStrKentta*>(r.get()), nullptr);
  EXPECT_EQ(r->GetPala(), QStringLiteral("5"));
  EXPECT_EQ(TStrKentta("1").Jaettuna(&two)->GetPala(), QStringLiteral("0,5"));

  TNumKentta zero(0), ten(10);
  // Division by zero gives 0 and does not throw.
  EXPECT_EQ(ten.Jaettuna(&zero)->GetNumPala(), 0);
  EXPECT_EQ(ten.Kertaa(&two)->GetNumPala(), 20);

  // These are 90 and 45 minutes. The sum is 135 minutes, 2.15; adding the plain decimals would
  // give 1.75.
  TNumKloKentta t1(1.30), t2(0.45);
  auto sum = t1.Plus(&t2);
  EXPECT_DOUBLE_EQ(sum->NumArvo, 2.15);
  EXPECT_EQ(sum->GetPala(), QStringLiteral("02:15"));
  // A time divided by a time is a plain ratio, 90 / 45 = 2.
  EXPECT_DOUBLE_EQ(t1.Jaettuna(&t2)->NumArvo, 2);
  TNumKentta four(4);
  // Divided by a number it stays a time in whole minutes: 90 / 4 = 22.5, rounded to 23.
  EXPECT_DOUBLE_EQ(t1.Jaettuna(&four)->NumArvo, 0.23);
  EXPECT_DOUBLE_EQ(t1.Miinus(&t2)->NumArvo, 0.45);

  const TDateTime d = EncodeDate(2024, 1, 1);
  TPvmKentta p(d);
  // The part of a day is dropped: 31 days after 1 January is 1 February, while rounding to 32
  // would give the 2nd.
  TNumKentta days(31.9);
  EXPECT_EQ(p.Plus(&days)->GetPala(), QStringLiteral("01.02.2024"));
  TPvmKentta later(EncodeDate(2024, 3, 1));
  auto diff = later.Miinus(&p);
  ASSERT_NE(dynamic_cast<TNumKentta*>(diff.get()), nullptr);
  // 31 days of January and 29 of February, as 2024 is a leap year.
  EXPECT_EQ(diff->GetNumPala(), 60);
  EXPECT_EQ(p.Miinus(&days)->GetPala(), QStringLiteral("01.12.2023"));
  // A product has no meaning for a date, so the result is the empty date.
  EXPECT_EQ(p.Kertaa(&two)->GetPala(), QString());

  TSingleMurtoKentta half(1, 2);
  // The decimal number is turned back into 1/3 before adding: 3/6 + 2/6 = 5/6.
  TNumKentta third(1.0 / 3);
  auto f = half.Plus(&third);
  EXPECT_EQ(f->GetPala(), QStringLiteral("5/6"));
  EXPECT_EQ(f->Nimittaja(), 6);
  EXPECT_EQ(half.Kertaa(&two)->GetPala(), QStringLiteral("1"));
  EXPECT_EQ(half.Miinus(&two)->GetPala(), QStringLiteral("-1 1/2"));

  TMultiMurtoKentta thirds(Multi({FromHex("01000300"), FromHex("01000300"), FromHex("01000300")}));
  auto s = thirds.MoniRiviSumma();
  EXPECT_EQ(s->GetPala(), QStringLiteral("1"));
  // 3/3 is reduced, so the denominator is 1 and not 3.
  EXPECT_EQ(s->Nimittaja(), 1);
  auto fm = thirds.Plus(&half);
  EXPECT_EQ(fm->RawStrArvo, Multi({FromHex("05000600"), FromHex("05000600"), FromHex("05000600")}));

  TMultiNumKentta rows(Multi({"1", "2", "3"}));
  auto plus = rows.Plus(&ten);
  ASSERT_NE(dynamic_cast<TMultiNumKentta*>(plus.get()), nullptr);
  EXPECT_EQ(plus->StrMulti(",", ""), QStringLiteral("11,12,13"));
  EXPECT_EQ(rows.MoniRiviSumma()->GetNumPala(), 6);
  // A single value has no rows to add up, so the sum is 0 and not 10.
  EXPECT_EQ(ten.MoniRiviSumma()->GetNumPala(), 0);
  TMultiStrKentta ms(Multi({"1", "2"}));
  // Multi-row text supports no subtraction: each row comes out empty, and the row count stays.
  EXPECT_EQ(ms.Miinus(&two)->StrMulti(",", "-"), QStringLiteral("-,-"));
  // Also after a Plus has left its text in the result fields.
  TStrKentta x("x");
  using Op = std::unique_ptr<TKentta> (TKentta::*)(TKentta*);
  for (Op op : {&TKentta::Miinus, &TKentta::Kertaa, &TKentta::Jaettuna}) {
    // Run before each operation to fill the shared result fields; an operation that did not clear
    // them would return 1x,2x again.
    ASSERT_EQ(ms.Plus(&x)->StrMulti(",", "-"), QStringLiteral("1x,2x"));
    EXPECT_EQ((ms.*op)(&two)->StrMulti(",", "-"), QStringLiteral("-,-"));
  }

  TGenMurtoKentta& g = half;
  // The result fields are set directly to test the reduction alone: 6/-4 is divided by 2 and the
  // sign moves to the numerator, giving -3/2.
  g.NumTulos = 6;
  g.NimittajaTulos = -4;
  g.Supista();
  EXPECT_EQ(g.NumTulos, -3);
  EXPECT_EQ(g.NimittajaTulos, 2);
  g.NumTulos = 0;
  g.Supista();
  // Zero is brought to 0/1, whatever the denominator was before; here it was 2.
  EXPECT_EQ(g.NimittajaTulos, 1);
}

}  // namespace
