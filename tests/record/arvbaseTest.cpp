/*
 * Tests TCustomSuoritus, a byte string of one or more completion records laid end to end, through
 * its typed accessors, its raw bytes and its XML form. Accessors act on the selected record,
 * chosen with the 1-based SetIndex, while some calls walk or reorder all records and move that
 * selection. Partial assessments sit inside a record either as a plain grade list or as nested
 * records in item 18. The grade cache, the clock and the school year are program-wide state,
 * swapped in by scope objects for the length of a block. Random tests write values, join or export
 * the records and read them back.
 */
#include "record/arvbase.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <vector>

#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "record/ArvCacheBase.h"
#include "record/kanta.h"
#include "record/kouluntiedot.h"
#include "record/multi.h"
#include "support/TestSupport.h"

using testsupport::FromHex;
using testsupport::Hex;

namespace arvbase_test {

class TTestArvosanat : public TCustomArvoSanat {
 public:
  bool HuomioiHylsySuorituksena(int32_t) override { return false; }

  // A grade card: value text, number, scale; Valinta marks a choice grade.
  void Lisaa(int32_t Nro, const QString& Arv, double Num, int32_t Asteikko, bool Valinta = false) {
    TRekKortti k;
    k.Setkortti(Nro);
    k.AddText(2, Arv);
    k.AddDecimal(3, Num);
    k.AddLink(7, Asteikko);
    k.AddBoolean(70, Valinta);
    // The card lives only until Lisaa returns, so the cache has to take what it needs during this
    // call and not keep the pointer.
    ArvosanaChanged(nullptr, &k);
  }
};

// Installs a grade-scale cache program-wide for one test.
class TArvosanaScope : public TArvosanaCacheLahde {
 public:
  explicit TArvosanaScope(TCustomArvoSanat* Uusi) : FCache(Uusi) {}
  TCustomArvoSanat* ArvosanaCache() override { return FCache; }

 private:
  TCustomArvoSanat* FCache;
  // Declared after FCache on purpose: members are built in this order, so the cache pointer is set
  // before the object is registered as the source, and the registration ends before the pointer
  // goes away. Scopes may be nested, and the outer cache is in force again once the inner one
  // ends.
  TArvosanaCacheScope FScope{*this};
};

// Freezes the program's clock at noon of one day, half a day being 0.5 in a TDateTime. The lambda
// holds the time by value because it outlives the constructor. The destructor returns to the
// ordinary clock and not to an earlier frozen one, so two of these must not overlap.
class TPaivaScope {
 public:
  TPaivaScope(int y, int m, int d) {
    const TDateTime t = EncodeDate(y, m, d) + 0.5;
    SetNowFunction([t] { return t; });
  }
  ~TPaivaScope() { ResetNowFunction(); }
};

// Sets the school year and puts the former one back. The old value is read in the member
// initialiser, before the constructor body overwrites it, so a test may also call
// SetKoulunLukuvuosi freely in between.
class TLukuvuosiScope {
 public:
  explicit TLukuvuosiScope(int32_t Vuosi) : FVanha(KoulunLukuvuosi()) { SetKoulunLukuvuosi(Vuosi); }
  ~TLukuvuosiScope() { SetKoulunLukuvuosi(FVanha); }

 private:
  int32_t FVanha;
};

// The bytes of one record filled by Tayta.
QByteArray Tietue(const std::function<void(TCustomSuoritus&)>& Tayta) {
  // No record has to be created first: the first setter that stores something on an empty object
  // makes record 1.
  TCustomSuoritus s;
  Tayta(s);
  return s.ArvPala();
}

// Joins records into one piece. No count or separator is needed, since the mask at the start of a
// record tells which items follow and so where the next record begins.
QByteArray Pala(const std::vector<QByteArray>& Tietueet) {
  QByteArray r;
  for (const QByteArray& t : Tietueet) r += t;
  return r;
}

// The course names of the records in order.
QStringList Nimet(TCustomSuoritus& S) {
  QStringList r;
  const int32_t n = S.GetSuoritusLkm();
  for (int32_t i = 1; i <= n; ++i) {
    // The loop leaves the last record selected, so a test that checks Index() has to do it before
    // calling this function.
    S.SetIndex(i);
    r << S.GetKurssiNimi();
  }
  return r;
}

// One record with a course name and, when they are not zero, a date and a grade. Zero leaves the
// item out, which is how the tests make undated records.
QByteArray Nimetty(const char* Nimi, TDateTime Pvm = 0, int32_t Arv = 0) {
  return Tietue([&](TCustomSuoritus& s) {
    s.SetKurssiNimi(QString::fromUtf8(Nimi));
    s.SetPvm(Pvm);
    s.SetArvosana(Arv);
  });
}

QByteArray Linkit(const TIntegerArray& Kortit) { return TaulukkoMultiLinkeiksi(Kortit); }

// A multi value without its trailing empty rows.
QByteArray Normi(const QByteArray& Multi) {
  TCustomMulti m;
  // A trip through TCustomMulti evens out lists such as {5, 0} and {5}, which mean the same but
  // differ in bytes.
  m.SetData(Multi);
  return m.Data();
}

TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

// ---------------------------------------------------------------------------
// The record piece.

TEST(Suoritus, GradeZeroOnARecordHoldingOnlyItsGradeRemovesTheRecord) {
  TCustomSuoritus s;
  // The first byte of a record is a mask in which bit n announces item n. 02 means item 1, the
  // grade, so these are two records with grades 8 and 9. Grade 0 takes the only item out of record
  // 1, the emptied record goes too, and 02 09 is left.
  s.SetArvPala(FromHex("02 08 02 09"));
  ASSERT_EQ(s.GetSuoritusLkm(), 2);
  s.SetArvosana(0);
  EXPECT_EQ(s.GetSuoritusLkm(), 1);
  EXPECT_EQ(Hex(s.ArvPala()), QStringLiteral("02 09"));
}

TEST(Suoritus, GradeClearsTheChoiceYearAndItsWebServiceFlag) {
  TCustomSuoritus s;
  s.SetValinta(2020);
  // The flag has to follow the year, because SetValinta drops it. Mask 81 has bits 0 and 7: item 0
  // is 78, or 120 for 1900 + 120 = 2020, and item 7 is the flag value 8.
  s.SetHoploValinta(true);
  EXPECT_EQ(Hex(s.ArvPala()), QStringLiteral("81 78 08"));
  s.SetArvosana(12);
  EXPECT_EQ(Hex(s.ArvPala()), QStringLiteral("02 0c"));
  EXPECT_EQ(s.GetValinta(), 0);
  EXPECT_FALSE(s.GetHoploValinta());
}

TEST(Suoritus, ChoiceYearIsStoredAsYearMinus1900InOneByte) {
  struct Case {
    int32_t Vuosi;
    const char* Tavut;
    int32_t Luettu;
  };
  // Offsets 1 to 254 take one byte, so 2154 is fe. The byte ff announces a four-byte little-endian
  // number, so 2155, offset 255, becomes ff ff 00 00 00. Years outside 1901 to 2155 remove item 0
  // and leave the grade, so mask 03 shrinks to 02.
  const Case cases[] = {
      {2020, "03 78 08", 2020}, {1901, "03 01 08", 1901}, {2154, "03 fe 08", 2154},
      {2155, "03 ff ff 00 00 00 08", 2155}, {1900, "02 08", 0}, {2156, "02 08", 0}, {0, "02 08", 0},
      {-5, "02 08", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Vuosi);
    TCustomSuoritus s;
    s.SetArvPala(FromHex("03 63 08"));  // year 1999, grade 8
    s.SetValinta(c.Vuosi);
    EXPECT_EQ(Hex(s.ArvPala()), QString::fromLatin1(c.Tavut));
    EXPECT_EQ(s.GetValinta(), c.Luettu);
  }
  TCustomSuoritus s;
  // The stored offset is the largest int32, so adding 1900 would overflow. Reading stops at
  // INT32_MAX instead.
  s.SetArvPala(FromHex("01 ff ff ff ff 7f"));
  EXPECT_EQ(s.GetValinta(), INT32_MAX);
  EXPECT_EQ(Hex(TCustomSuoritus::GetValintaPala(2024)), QStringLiteral("01 7c"));
  EXPECT_EQ(TCustomSuoritus::GetValintaPala(1900), QByteArray());
}

TEST(Suoritus, ChoiceYearOnARecordOfItsOwnLeavesTheOtherRecordsAlone) {
  TCustomSuoritus s;
  // Record 1 holds only a choice year; record 2 a choice made in the web service.
  s.SetArvPala(FromHex("01 78") + FromHex("81 79 08"));
  s.SetValinta(0);
  EXPECT_EQ(Hex(s.ArvPala()), QStringLiteral("81 79 08"));
  // Record 1 holds nothing but the web service flag. Dropping that flag must not remove the record
  // on the way, or the year would end up on the record after it.
  s.SetArvPala(FromHex("80 08") + FromHex("81 79 08"));
  s.SetValinta(2020);  // the flag goes, the record keeps its year
  EXPECT_EQ(Hex(s.ArvPala()), QStringLiteral("01 78 81 79 08"));
}

TEST(Suoritus, DeletedGradeMarkerReadsAsNoGrade) {
  TCustomSuoritus s;
  // The long form a0 86 01 00 is 100000, the value that marks a deleted grade. It reads as 0 and
  // does not count as graded, yet ArvosanaPoistettu still tells it from a record without a grade.
  // One less, 99999, is an ordinary grade.
  s.SetArvPala(FromHex("02 ff a0 86 01 00") + FromHex("01 7a"));
  EXPECT_EQ(s.GetArvosana(), 0);
  EXPECT_TRUE(s.ArvosanaPoistettu());
  EXPECT_TRUE(s.GetPoistettu());
  EXPECT_FALSE(s.Arvosteltu());
  // GetArvLkm walks through the records and moves the selection, so the checks on record 1 have to
  // come before it.
  EXPECT_EQ(s.GetArvLkm(), 0);
  EXPECT_EQ(s.Index(), 2);  // counting ends on the last record
  s.SetArvPala(FromHex("02 ff 9f 86 01 00"));
  EXPECT_EQ(s.GetArvosana(), 99999);
  EXPECT_TRUE(s.Arvosteltu());
}

TEST(Suoritus, HoursInTheOlderItemAndInTheirOwn) {
  // A first byte of 00 means that a four-byte little-endian mask follows. Here it is 00 01 00 00,
  // bit 8, so the value belongs to item 8. That value is ff and four bytes, which this item may
  // hold as a float.
  const QByteArray vanha = FromHex("00 00 01 00 00") + QByteArray(1, '\xff') + SingleToRaw(7.5f);
  TCustomSuoritus s;
  s.SetArvPala(vanha);
  EXPECT_EQ(s.GetTuntimaara(), 7.5);
  // Writing moves the hours to item 33 and empties item 8, even when the number is unchanged.
  // Values are rounded to three decimals, so 2.00049 is stored as 2.0.
  s.SetTuntimaara(7.5);
  EXPECT_TRUE(s.GetItem(8).isEmpty());
  EXPECT_EQ(s.GetDouble(33), 7.5);
  EXPECT_EQ(s.GetTuntimaara(), 7.5);
  s.SetTuntimaara(2.00049);
  EXPECT_EQ(s.GetDouble(33), 2.0);
  s.SetTuntimaara(0);
  EXPECT_TRUE(s.ArvPala().isEmpty());

  s.SetArvPala(FromHex("00 00 01 00 00 06"));
  EXPECT_EQ(s.GetTuntimaara(), 6);
  // Read as a float, these four bytes would be about 7e-45, no sensible number of hours, so they
  // are taken as the integer 5.
  s.SetArvPala(FromHex("00 00 01 00 00 ff 05 00 00 00"));  // no float: the integer
  EXPECT_EQ(s.GetTuntimaara(), 5);
  EXPECT_EQ(MurtoToFloat(s.GetTuntimaaraAsMurtoluku()), 5);
  s.SetArvPala(FromHex("02 08") + FromHex("00 00 01 00 00 06"));
  s.SetIndex(2);
  s.SetTuntimaara(0);  // the hours record disappears, the graded one stays
  EXPECT_EQ(Hex(s.ArvPala()), QStringLiteral("02 08"));
}

TEST(Suoritus, BestNumericGradeComesFirst) {
  TTestArvosanat a;
  a.Lisaa(1, QStringLiteral("S"), 0, 1);
  a.Lisaa(2, QStringLiteral("8"), 8, 1);
  a.Lisaa(3, QStringLiteral("9"), 9, 1);
  a.Lisaa(4, QStringLiteral("7"), 7, 1);
  a.Lisaa(5, QStringLiteral("K"), 9.5, 1);
  a.Lisaa(6, QStringLiteral("9"), 9, 1);
  TArvosanaScope scope(&a);
  struct Case {
    std::vector<int32_t> Arvosanat;
    bool VainNumerot;
    std::vector<int32_t> Tulos;
  };
  // Only the best grade moves to the front and the others keep their order, so this is no full
  // sort: values 8, 9, 9 become 9, 8, 9. With VainNumerot a grade counts only if its text is a
  // number. Without it K counts by its number 9.5 and passes both S and 7.
  const Case cases[] = {
      {{1, 3}, true, {1, 3}},  // a non-numeric first grade stops the sort
      {{2, 3, 4}, true, {3, 2, 4}},
      {{2, 3, 6}, true, {3, 2, 6}},  // ties keep the earliest
      {{2, 5}, true, {2, 5}},        // K is no number
      {{1, 4, 5}, false, {5, 1, 4}},
      {{4}, true, {4}},
      {{}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Arvosanat));
    std::vector<QByteArray> t;
    for (int32_t g : c.Arvosanat) t.push_back(Tietue([g](TCustomSuoritus& s) { s.SetArvosana(g); }));
    TCustomSuoritus s;
    s.SetArvPala(Pala(t));
    s.SortSuoritukset(c.VainNumerot);
    std::vector<int32_t> tulos;
    // Sorting selects record 1. This is checked before the loop below changes the selection.
    EXPECT_EQ(s.Index(), 1);
    for (int32_t i = 1; i <= s.GetSuoritusLkm(); ++i) {
      s.SetIndex(i);
      tulos.push_back(s.GetArvosana());
    }
    EXPECT_EQ(tulos, c.Tulos);
  }
}

TEST(Suoritus, RecordsByDateNewestFirst) {
  TCustomSuoritus s;
  // A and C share a date and come out as C, A: records with equal dates end up in reverse order.
  // The undated U1 and U2 below do the same, after the dated ones.
  s.SetArvPala(Nimetty("A", D(2020, 1, 1)) + Nimetty("B", D(2021, 5, 5)) + Nimetty("C", D(2020, 1, 1)));
  s.SortSuorituksetByDate();
  EXPECT_EQ(Nimet(s), QStringList({"B", "C", "A"}));
  s.SetArvPala(Nimetty("U1") + Nimetty("D", D(2020, 1, 1)) + Nimetty("U2") + Nimetty("E", D(2022, 2, 2)));
  s.SortSuorituksetByDate();
  EXPECT_EQ(Nimet(s), QStringList({"E", "D", "U2", "U1"}));
  // Bytes that are no record stay behind the records.
  s.SetArvPala(Nimetty("A", D(2020, 1, 1)) + Nimetty("B", D(2021, 5, 5)) + FromHex("00 00"));
  s.SortSuorituksetByDate();
  EXPECT_TRUE(s.ArvPala().endsWith(FromHex("00 00")));
  EXPECT_TRUE(s.ArvPala().startsWith(Nimetty("B", D(2021, 5, 5))));
}

TEST(Suoritus, InsertingRecordsSelectsTheFirst) {
  TCustomSuoritus s;
  s.SetArvPala(Nimetty("A") + Nimetty("B"));
  s.SetIndex(2);
  // Position 0 appends, and any other position used here is the place the new record takes. A B
  // becomes A B C, then D A B C with D at 1, then D A E B C with E at 3. Each insert selects
  // record 1.
  s.InsertArvPala(Nimetty("C"), 0);
  EXPECT_EQ(s.Index(), 1);
  s.InsertArvPala(Nimetty("D"), 1);
  EXPECT_EQ(s.Index(), 1);
  s.InsertArvPala(Nimetty("E"), 3);
  EXPECT_EQ(Nimet(s), QStringList({"D", "A", "E", "B", "C"}));
  s.SetIndex(4);
  // Record 4, B, goes to the front, and the records it passes move back one place without changing
  // their order.
  s.SiirraEnsimmaiseksi(5, 4);
  EXPECT_EQ(s.Index(), 1);
  EXPECT_EQ(Nimet(s), QStringList({"B", "D", "A", "E", "C"}));
  // A new record goes in front as five zero bytes: the 00 that announces the long mask and an
  // empty mask. It is a real record without items, so it counts in GetSuoritusLkm.
  s.UusiSuoritus();
  EXPECT_EQ(s.GetSuoritusLkm(), 6);
  EXPECT_EQ(s.GetSelectedPala(), QByteArray(5, '\0'));
  s.SetArvosana(0);  // writing nothing leaves the new record in place
  EXPECT_EQ(s.GetSuoritusLkm(), 6);
  // The records are now the empty one, B, D, A, E and C, so record 3 is D.
  s.SetIndex(3);
  s.PoistaSuoritus();
  EXPECT_EQ(Nimet(s), QStringList({"", "B", "A", "E", "C"}));
}

TEST(Suoritus, SeatIsTwoSmallIntegers) {
  TCustomSuoritus s;
  s.SetIstumapaikka(3, 4);
  EXPECT_EQ(Hex(s.GetItem(28)), QStringLiteral("03 00 04 00"));
  EXPECT_EQ(s.GetIstumapaikka(), TPoint(3, 4));
  // A coordinate too large for a signed 16-bit integer is stored as 0 while the other one is kept.
  // A negative coordinate, as in the next case, leaves no seat at all.
  s.SetIstumapaikka(40000, 2);
  EXPECT_EQ(s.GetIstumapaikka(), TPoint(0, 2));
  s.SetIstumapaikka(-1, 5);
  EXPECT_TRUE(s.ArvPala().isEmpty());
  EXPECT_EQ(s.GetIstumapaikka(), TPoint(0, 0));
}

TEST(Suoritus, ChoiceYearFromTheGradeAndTheCurrentSchoolYear) {
  TTestArvosanat a;
  a.Lisaa(5, QStringLiteral("V"), 0, 1, true);
  a.Lisaa(6, QStringLiteral("8"), 8, 1);
  TArvosanaScope scope(&a);
  // School year 0 means none is set, so the year has to come from the clock until 2023 is set
  // below.
  TLukuvuosiScope lukuvuosi(0);
  TCustomSuoritus s;
  s.SetArvosana(5);
  {
    TPaivaScope paiva(2025, 6, 15);
    // The record stores no year, but its grade is marked as a choice on its card, so a year is
    // worked out from the date. Reading and storing change year at different points: in mid-June
    // reading already gives 2025, while SetValintaNykVuosi still stores 124, or 2024. By 1 July it
    // stores 2025.
    EXPECT_EQ(s.GetValinta(), 2025);
    s.SetValintaNykVuosi();
    EXPECT_EQ(s.GetInt(0), 124);
    EXPECT_EQ(s.GetValinta(), 2024);
  }
  // Removes the stored year, which would otherwise win over the one worked out from the date.
  s.SetInt(0, 0);
  {
    TPaivaScope paiva(2025, 5, 31);
    EXPECT_EQ(s.GetValinta(), 2024);
  }
  {
    TPaivaScope paiva(2025, 7, 1);
    s.SetValintaNykVuosi();
    EXPECT_EQ(s.GetValinta(), 2025);
    SetKoulunLukuvuosi(2023);
    s.SetValintaNykVuosi();
    EXPECT_EQ(s.GetValinta(), 2023);
  }
  s.SetArvPala(Tietue([](TCustomSuoritus& t) { t.SetArvosana(6); }));
  EXPECT_EQ(s.GetValinta(), 0);
  // With no grade cache there is no card to tell that grade 5 is a choice, so no year is worked
  // out.
  TArvosanaScope ilman(nullptr);
  s.SetArvPala(Tietue([](TCustomSuoritus& t) { t.SetArvosana(5); }));
  EXPECT_EQ(s.GetValinta(), 0);
}

TEST(Suoritus, FlagBitsOfItem7) {
  struct Case {
    std::function<void(TCustomSuoritus&, bool)> Aseta;
    std::function<bool(const TCustomSuoritus&)> Lue;
    int32_t Bitti;
  };
  const Case cases[] = {
      {&TCustomSuoritus::SetArvLaskettu, &TCustomSuoritus::GetArvLaskettu, 1},
      {&TCustomSuoritus::SetOvLaskettu, &TCustomSuoritus::GetOvLaskettu, 2},
      {&TCustomSuoritus::SetValLaskettu, &TCustomSuoritus::GetValLaskettu, 4},
      {&TCustomSuoritus::SetHoploValinta, &TCustomSuoritus::GetHoploValinta, 8},
      {[](TCustomSuoritus& s, bool v) { s.SetSuorTyyppi(v ? 2 : 1); },
       [](const TCustomSuoritus& s) { return s.GetSuorTyyppi() == 2; }, 16},
      {&TCustomSuoritus::SetSiirraKoskeen, &TCustomSuoritus::SiirraKoskeen, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Bitti);
    TCustomSuoritus s;
    // Mask 82 gives items 1 and 7, with 40 being flag 64. That bit is preset to show that a setter
    // changes its own bit only: setting flag 2 gives 66, and clearing it gives 64 again.
    s.SetArvPala(FromHex("82 08 40"));  // grade 8, flag 64 of no accessor
    c.Aseta(s, true);
    EXPECT_TRUE(c.Lue(s));
    EXPECT_EQ(s.GetInt(7), 64 | c.Bitti);
    c.Aseta(s, false);
    EXPECT_FALSE(c.Lue(s));
    EXPECT_EQ(s.GetInt(7), 64);
  }
  TCustomSuoritus s;
  s.SetArvosana(3);
  // Only kind 2 is stored, as flag 16. Every other case here reads as 1, and going back to 1
  // clears the last flag, so item 7 disappears instead of staying as zero.
  s.SetSuorTyyppi(3);
  EXPECT_EQ(s.GetSuorTyyppi(), 1);
  s.SetSuorTyyppi(2);
  s.SetSuorTyyppi(1);
  EXPECT_TRUE(s.GetItem(7).isEmpty());
}

TEST(Suoritus, ScopesAsFractions) {
  TCustomSuoritus s;
  s.SetOpareita(MakeMurto(3, 2, true));
  s.SetOpisteita(MakeMurto(5, 1, true));
  s.SetTKIPist(MakeMurto(1, 3, true));
  s.SetOsaamispisteita(MakeMurto(15, 1, true));
  s.SetAlkuperainenLaajuus(MakeMurto(7, 4, true));
  s.SetTuntimaara(1.5);
  EXPECT_EQ(s.GetNumOpareita(), 1.5);
  EXPECT_EQ(s.GetNumOpisteita(), 5);
  EXPECT_NEAR(s.GetNumTKIPisteita(), 1.0 / 3, 1e-12);
  EXPECT_EQ(s.GetNumOsaamispisteita(), 15);
  EXPECT_EQ(s.GetNumAlkuperainenLaajuus(), 1.75);
  EXPECT_EQ(s.GetBinOpareita(), MurtoToRaw(MakeMurto(3, 2, true)));
  const std::pair<TLaajuusTyyppi, double> laajuudet[] = {
      {ltOv, 1.5}, {ltOp, 5}, {ltTun, 1.5}, {ltOsp, 15}, {ltNothing, 0}, {ltHidden, 0}};
  for (const auto& [tyyppi, arvo] : laajuudet) EXPECT_EQ(MurtoToFloat(s.GetLaajuus(tyyppi)), arvo) << tyyppi;
  // Three bytes do not make up a stored fraction, so the value reads as zero instead of as
  // garbage.
  s.SetBinOpareita(QByteArray("abc"));
  EXPECT_TRUE(MurtoIsZero(s.GetOpareita()));
  s.SetBinOpisteita(MurtoToRaw(MakeMurto(2, 3, true)));
  EXPECT_EQ(s.GetOpisteita(), MakeMurto(2, 3, true));
  s.SetOpisteita(MurtoZero());
  EXPECT_TRUE(s.GetItem(6).isEmpty());
}

TEST(Suoritus, LinkListsOfOneRecordOrAll) {
  TCustomSuoritus s;
  s.SetArvPala(Tietue([](TCustomSuoritus& t) {
                 t.SetNaytot(Linkit({1, 2}));
                 t.SetTopit(Linkit({7}));
               }) +
               Tietue([](TCustomSuoritus& t) {
                 t.SetNaytot(Linkit({2, 3}));
                 t.SetHyvLuvut(Linkit({9}));
               }));
  s.SetIndex(2);
  EXPECT_EQ(TLinkMulti::ToArray(s.GetNaytot(false, false)), TIntegerArray({2, 3}));
  // The first argument gathers the links of all records instead of the selected one, and the
  // second drops repeats. Link 2 is on both records, so it comes twice here and once on the next
  // line.
  EXPECT_EQ(TLinkMulti::ToArray(s.GetNaytot(true, false)), TIntegerArray({1, 2, 2, 3}));
  EXPECT_EQ(TLinkMulti::ToArray(s.GetNaytot(true, true)), TIntegerArray({1, 2, 3}));
  EXPECT_EQ(TLinkMulti::ToArray(s.GetTopit(true, true)), TIntegerArray({7}));
  EXPECT_EQ(TLinkMulti::ToArray(s.GetHyvLuvut(false, true)), TIntegerArray({9}));
  // Gathering over all records has to put the selection back, unlike counting grades, which leaves
  // it on the last record.
  EXPECT_EQ(s.Index(), 2);
}

// A course card with fields for type, hours and scopes. Fields 5, 7, 20, 21, 24 and 39 are the
// ones copied to an ungraded record, while 2 and 50 are read only through the
// GetOverrideKurssiField functions.
QByteArray Kurssikortti() {
  TRekKorttiBase k;
  k.AddText(2, QStringLiteral("Oma nimi"));
  k.AddMurto(5, MakeMurto(3, 2, true));
  k.AddLink(7, 12);
  k.AddDecimal(20, 37.5);
  k.AddMurto(21, MakeMurto(2, 1, true));
  k.AddMurto(24, MakeMurto(1, 2, true));
  k.AddMurto(39, MakeMurto(25, 1, true));
  k.AddInt(50, 77);
  return k.Data();
}

TEST(Suoritus, StudentsOwnCourseCard) {
  const QByteArray kurssi = Kurssikortti();
  TCustomSuoritus s;
  s.SetKurssiNimi(QStringLiteral("x"));
  // On an ungraded record this stores the card and also copies its values to the record's own
  // items, so the plain getters below return them. The graded record further down stores the card
  // alone and its type stays 0.
  s.SetOppKohtKurssiMuutos(kurssi);
  EXPECT_EQ(s.GetOpsiMuutos(), kurssi);
  EXPECT_EQ(s.GetTyyppi(), 12);
  EXPECT_EQ(s.GetOpareita(), MakeMurto(3, 2, true));
  EXPECT_EQ(s.GetTuntimaara(), 37.5);
  EXPECT_EQ(s.GetOpisteita(), MakeMurto(2, 1, true));
  EXPECT_EQ(s.GetTKIPist(), MakeMurto(1, 2, true));
  EXPECT_EQ(s.GetOsaamispisteita(), MakeMurto(25, 1, true));
  EXPECT_EQ(s.GetOverrideKurssiFieldText(2), QStringLiteral("Oma nimi"));
  EXPECT_EQ(s.GetOverrideKurssiFieldInt(50), 77);
  EXPECT_EQ(s.GetOverrideKurssiFieldLink(7), 12);
  EXPECT_EQ(s.GetOverrideKurssiFieldDecimal(20), 37.5);
  EXPECT_EQ(s.GetOverrideKurssiFieldMurto(21), MakeMurto(2, 1, true));

  // A graded record only keeps the card.
  TCustomSuoritus g;
  g.SetArvosana(8);
  g.SetOppKohtKurssiMuutos(kurssi);
  EXPECT_EQ(g.GetOpsiMuutos(), kurssi);
  EXPECT_EQ(g.GetTyyppi(), 0);
  g.SetOppKohtKurssiMuutos(QByteArray());
  EXPECT_TRUE(g.GetItem(21).isEmpty());
  EXPECT_EQ(g.GetOverrideKurssiField(2), QByteArray());
  g.SetOpsiMuutos(QByteArray("short"));  // no card: reads nothing
  EXPECT_EQ(g.GetOverrideKurssiFieldText(2), QString());
}

TEST(Suoritus, DetailsPieceCarriesTheDetailsOnly) {
  // Sets exactly the values that belong to the details piece. It fills both the full record and
  // the expected one, so a new detail needs to be added here only, and whatever is set outside it
  // must not show up in the piece.
  auto tiedot = [](TCustomSuoritus& t) {
    t.SetKurssiNimi(QStringLiteral("Kurssi"));
    t.SetLisatieto(QStringLiteral("lisä"));
    t.SetOpettaja(300);
    t.SetKoulu(2);
    t.SetPoissaolo(4);
    t.SetPvm(D(2024, 6, 3));
    t.SetAloitusPvm(D(2024, 1, 8));
    t.SetSanla(QStringLiteral("hyvin meni"));
    t.SetSanlaArv(Linkit({5, 0, 7}), false);
    t.SetTyopaikka(44);
    t.SetTyossaOppLisatietoja(QStringLiteral("työssä"));
    t.SetTyyppi(3);
    t.SetSuorTyyppi(2);
    t.SetOpareita(MakeMurto(1, 1, true));
    t.SetOpisteita(MakeMurto(2, 1, true));
    t.SetTKIPist(MakeMurto(3, 1, true));
    t.SetOsaamispisteita(MakeMurto(4, 1, true));
    t.SetTuntimaara(12.25);
    t.SetAlkuperainenLaajuus(MakeMurto(5, 1, true));
    t.SetKorotusTaiUusinta(1);
  };
  TCustomSuoritus s;
  s.SetArvPala(Tietue([&](TCustomSuoritus& t) {
    t.SetArvosana(8);
    tiedot(t);
    t.SetArvLaskettu(true);
    t.SetKaytos(9);
    t.SetJakso(2);
    t.SetTimeStamp(45000.5);
    t.SetLasku(17);
    t.SetOpsiMuutos(Kurssikortti());
    t.SetNaytot(Linkit({1}));
    t.SetTopit(Linkit({2}));
    t.SetHyvLuvut(Linkit({3}));
    t.SetValSija(2);
    t.SetArvKirja(88);
    t.SetIstumapaikka(1, 2);
    t.SetStr(27, QByteArray("vanha"));
  }));
  EXPECT_EQ(Hex(s.GetSuoritusTiedotPala()), Hex(Tietue(tiedot)));

  // Nested partial assessments travel row by row.
  s.SetSanlaOpe(Linkit({11, 0, 12}));
  const QByteArray pala = s.GetSuoritusTiedotPala();
  TCustomSuoritus t;
  t.SetArvPala(pala);
  EXPECT_TRUE(t.HasLaajennettuMuuArviointi());
  EXPECT_EQ(t.GetStr(18), s.GetStr(18));
}

TEST(Suoritus, EarliestDatedRecord) {
  TCustomSuoritus s;
  s.SetArvPala(Nimetty("A", D(2021, 5, 5)) + Nimetty("B", D(2020, 1, 1)) + Nimetty("C") +
               Nimetty("D", D(2020, 1, 1)));
  // Undated C is skipped, and of B and D, which share the earliest date, the first wins. The
  // search leaves the last record selected, and with no dated record the result is empty.
  EXPECT_EQ(s.GetAjallisestiEkaValilehti(), Nimetty("B", D(2020, 1, 1)));
  EXPECT_EQ(s.Index(), 4);
  s.SetArvPala(Nimetty("A") + Nimetty("B"));
  EXPECT_EQ(s.GetAjallisestiEkaValilehti(), QByteArray());
}

TEST(Suoritus, WhatBelongsInACurriculumView) {
  const std::pair<const char*, std::function<void(TCustomSuoritus&)>> cases[] = {
      {"grade", [](TCustomSuoritus& s) { s.SetArvosana(3); }},
      {"choice", [](TCustomSuoritus& s) { s.SetValinta(2022); }},
      {"verbal", [](TCustomSuoritus& s) { s.SetSanla(QStringLiteral("x")); }},
      {"course change", [](TCustomSuoritus& s) { s.SetOpsiMuutos(Kurssikortti()); }},
      {"on-the-job", [](TCustomSuoritus& s) { s.SetTopit(Linkit({1})); }},
      {"demonstration", [](TCustomSuoritus& s) { s.SetNaytot(Linkit({1})); }},
      {"recognition", [](TCustomSuoritus& s) { s.SetHyvLuvut(Linkit({1})); }},
  };
  for (const auto& [nimi, tayta] : cases) {
    SCOPED_TRACE(nimi);
    TCustomSuoritus s;
    // Record 1 has only a course name, which does not count by itself, so a true result has to
    // come from the selected record 2.
    s.SetArvPala(Tietue([](TCustomSuoritus& t) { t.SetKurssiNimi(QStringLiteral("a")); }) + Tietue(tayta));
    s.SetIndex(2);
    EXPECT_TRUE(s.ShowOpsissa());
  }
  TCustomSuoritus s;
  // SetArvPala leaves record 1 selected, so the year on record 2 is not the current one.
  s.SetArvPala(Nimetty("a") + Tietue([](TCustomSuoritus& t) { t.SetValinta(2022); }));
  EXPECT_FALSE(s.ShowOpsissa());  // the choice year counts on the current record only
  s.SetArvPala(Nimetty("a") + Nimetty("b", 0, 4));
  EXPECT_TRUE(s.ShowOpsissa());  // a grade on any record
}

// A value that does not fit its 16-bit length is refused and the stored
// bytes stay as they were.
TEST(Suoritus, OverlongValuesAreRefusedAndNothingChanges) {
  const QString rajalla(32767, QLatin1Char('a'));
  const QString yli(32768, QLatin1Char('a'));
  // 16384 characters of two bytes make 32768 bytes, one above the limit. The limit is on stored
  // bytes, so counting characters would let this text through.
  const QString yliUtf8(16384, QChar(0x0100));  // two bytes each in UTF-8
  const std::pair<const char*, std::function<bool(TCustomSuoritus&, const QString&)>> tekstit[] = {
      {"course name", &TCustomSuoritus::SetKurssiNimi},
      {"extra", &TCustomSuoritus::SetLisatieto},
      {"verbal", &TCustomSuoritus::SetSanla},
      {"on-the-job extra", &TCustomSuoritus::SetTyossaOppLisatietoja},
      {"demonstrations", [](TCustomSuoritus& s, const QString& v) { return s.SetNaytot(v.toLatin1()); }},
      {"list form", [](TCustomSuoritus& s, const QString& v) { return s.SetSanlaArv(v.toLatin1(), false); }},
  };
  for (const auto& [nimi, aseta] : tekstit) {
    SCOPED_TRACE(nimi);
    TCustomSuoritus s;
    s.SetArvPala(Nimetty("vanha", D(2020, 2, 2), 4) + Nimetty("toinen"));
    // A short value goes in first, so that a refused write has something to lose: the old value
    // must neither vanish nor be cut.
    ASSERT_TRUE(aseta(s, QStringLiteral("pieni")));
    const QByteArray ennen = s.ArvPala();
    EXPECT_FALSE(aseta(s, yli));
    EXPECT_EQ(s.ArvPala(), ennen);
    // These two setters get the bytes of toLatin1, which makes one byte of each character. The
    // text would shrink to 16384 bytes and fit, so the UTF-8 case does not apply to them.
    if (QByteArray(nimi) != "demonstrations" && QByteArray(nimi) != "list form") {
      EXPECT_FALSE(aseta(s, yliUtf8));
      EXPECT_EQ(s.ArvPala(), ennen);
    }
    EXPECT_TRUE(aseta(s, rajalla));
    EXPECT_NE(s.ArvPala(), ennen);
  }

  // Partial assessments whose piece would not fit item 18.
  TCustomSuoritus s;
  s.SetSanlaArv(Linkit({5, 6}), false);
  ASSERT_TRUE(s.SetMuuArvLisatieto(QString(20000, QLatin1Char('x')), 1, QString()));
  const QByteArray ennen = s.ArvPala();
  // Each text fits by itself, but two of 20000 bytes go past the 32767 bytes that item 18 may
  // hold. The check has to cover the whole nested piece before anything is written.
  EXPECT_FALSE(s.SetMuuArvLisatieto(QString(20000, QLatin1Char('y')), 2, QString()));
  EXPECT_EQ(s.ArvPala(), ennen);
  EXPECT_FALSE(s.SetSanlaLisatieto(TTextMulti::ToMulti({QString(20000, 'a'), QString(20000, 'b')})));
  EXPECT_EQ(s.ArvPala(), ennen);
  EXPECT_FALSE(s.SetMuuArvosana(5, 40000, QString()));  // past the most rows a list holds
  EXPECT_EQ(s.ArvPala(), ennen);
  TCustomSuoritus lista;
  // Writing far below the end fills the rows between with empty ones, and these take space too:
  // row 16000 fits and row 16400 does not. A refusal must not leave an empty record behind in the
  // object.
  EXPECT_FALSE(lista.SetMuuArvosana(7, 16400, QStringLiteral("+")));
  EXPECT_TRUE(lista.ArvPala().isEmpty());
  EXPECT_TRUE(lista.SetMuuArvosana(7, 16000, QStringLiteral("+")));
  EXPECT_EQ(TLinkMulti::Row(lista.GetSanlaArv(), 16000), 7);
}

// ---------------------------------------------------------------------------
// Partial assessments.

// Grades 5, none, 7 in the list form.
TCustomSuoritus ListaMuoto() {
  TCustomSuoritus s;
  s.SetArvosana(8);
  s.SetSanlaArv(Linkit({5, 0, 7}), false);
  return s;
}

// One nested partial assessment flattened for comparing. Paikka tells whether the record has the
// placeholder, item 0 with the value 1, which holds the place of a row without a grade.
struct TSanlaRivi {
  int32_t Arv;
  int32_t Ope;
  TDateTime Pvm;
  QString Teksti;
  bool Paikka;
  bool operator==(const TSanlaRivi&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup when a comparison fails, so it has
// to stay in the namespace of TSanlaRivi.
void PrintTo(const TSanlaRivi& r, std::ostream* os) {
  *os << "{" << r.Arv << ", " << r.Ope << ", " << r.Pvm << ", " << r.Teksti.toStdString() << ", " << r.Paikka << "}";
}

std::vector<TSanlaRivi> Sanlat(const QByteArray& Pala) {
  TSanlaSuoritus s;
  s.SetArvPala(Pala);
  std::vector<TSanlaRivi> r;
  // Every nested record is loaded into an object of its own, so reading it does not depend on a
  // selected index.
  for (const QByteArray& p : s.GetPalat()) {
    TSanlaSuoritus t;
    t.SetArvPala(p);
    r.push_back({t.GetArvosana(), t.GetOpettaja(), t.Pvm(), t.GetLisatieto(), t.GetInt(0) == 1});
  }
  return r;
}

TEST(MuuArviointi, ListFormReadAsNestedRecords) {
  TCustomSuoritus s = ListaMuoto();
  EXPECT_FALSE(s.HasLaajennettuMuuArviointi());
  // The plain list is shown as nested records without being converted: the calls after this one
  // still return the list. Empty row 2 turns into a placeholder record, otherwise grade 7 would
  // move from row 3 to row 2.
  EXPECT_EQ(Sanlat(s.GetSanlaSuoritus()),
            (std::vector<TSanlaRivi>{{5, 0, 0, {}, false}, {0, 0, 0, {}, true}, {7, 0, 0, {}, false}}));
  EXPECT_TRUE(s.GetSanlaOpe().isEmpty());
  EXPECT_TRUE(s.GetSanlaPvm().isEmpty());
  EXPECT_TRUE(s.GetSanlaLisatieto().isEmpty());
  EXPECT_EQ(s.GetSanlaArv(), Linkit({5, 0, 7}));
  // There are no nested records to clear in the list form, so the call succeeds and the grades
  // stay.
  EXPECT_TRUE(s.ClearSanlaSuor());
  EXPECT_EQ(s.GetSanlaArv(), Linkit({5, 0, 7}));
}

TEST(MuuArviointi, GradeRowEditKeepsTheListForm) {
  TCustomSuoritus s = ListaMuoto();
  EXPECT_TRUE(s.SetMuuArvosana(9, 2, QString()));
  EXPECT_FALSE(s.HasLaajennettuMuuArviointi());
  // Only row 2 changes and the record's own grade stays 8. A grade fits the plain list, so this
  // edit gives no reason to go over to nested records.
  EXPECT_EQ(TLinkMulti::ToArray(s.GetSanlaArv()), TIntegerArray({5, 9, 7}));
  EXPECT_EQ(s.GetArvosana(), 8);
}

TEST(MuuArviointi, TeachersTurnTheListNested) {
  TCustomSuoritus s = ListaMuoto();
  // The plain list has no room for teachers, so storing them converts it. Rows pair up by number:
  // teacher 11 joins grade 5, row 2 stays a placeholder, and 12 joins grade 7.
  EXPECT_TRUE(s.SetSanlaOpe(Linkit({11, 0, 12})));
  EXPECT_TRUE(s.HasLaajennettuMuuArviointi());
  EXPECT_EQ(Sanlat(s.GetSanlaSuoritus()),
            (std::vector<TSanlaRivi>{{5, 11, 0, {}, false}, {0, 0, 0, {}, true}, {7, 12, 0, {}, false}}));
  EXPECT_EQ(s.GetSanlaArv(), Linkit({5, 0, 7}));
  EXPECT_EQ(s.GetSanlaOpe(), Linkit({11, 0, 12}));
  // A grade row edit keeps the nested form.
  EXPECT_TRUE(s.SetMuuArvosana(6, 2, QString()));
  EXPECT_TRUE(s.HasLaajennettuMuuArviointi());
  EXPECT_EQ(s.GetSanlaArv(), Linkit({5, 6, 7}));
  EXPECT_EQ(s.GetSanlaOpe(), Linkit({11, 0, 12}));
  // A single teacher of one byte is one row.
  EXPECT_TRUE(s.SetSanlaOpe(IntToVarRaw(20)));
  EXPECT_EQ(s.GetSanlaOpe(), Linkit({20}));
  EXPECT_EQ(s.GetSanlaArv(), Linkit({5, 6, 7}));
}

TEST(MuuArviointi, EmptyGradesClearANestedListOfGrades) {
  TCustomSuoritus s;
  s.SetArvosana(8);
  ASSERT_TRUE(s.SetSanlaArv(Linkit({5, 6}), true));
  EXPECT_TRUE(s.HasLaajennettuMuuArviointi());
  EXPECT_EQ(Sanlat(s.GetStr(18)), (std::vector<TSanlaRivi>{{5, 0, 0, {}, false}, {6, 0, 0, {}, false}}));
  // The nested records hold nothing but grades. Clearing those empties them all, so item 18 goes
  // away as a whole and only the main grade, 02 08, is left.
  EXPECT_TRUE(s.SetSanlaArv(QByteArray(), true));
  EXPECT_TRUE(s.GetItem(18).isEmpty());
  EXPECT_EQ(Hex(s.ArvPala()), QStringLiteral("02 08"));
}

TEST(MuuArviointi, OneTextRowClearsTheTextsAfterIt) {
  // Makes three nested records with texts a, b and c, either with grades 4, 5 and 6 or held by
  // placeholders alone.
  auto kolme = [](bool Arvosanat) {
    TCustomSuoritus s;
    s.SetArvosana(8);
    s.SetSanlaArv(Arvosanat ? Linkit({4, 5, 6}) : QByteArray(), true);
    s.SetSanlaLisatieto(TTextMulti::ToMulti({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    return s;
  };
  TCustomSuoritus s = kolme(true);
  EXPECT_TRUE(s.SetSanlaLisatieto(TTextMulti::ToMulti({QStringLiteral("uusi")})));
  EXPECT_EQ(Sanlat(s.GetStr(18)), (std::vector<TSanlaRivi>{{4, 0, 0, QStringLiteral("uusi"), false},
                                                           {5, 0, 0, {}, false},
                                                           {6, 0, 0, {}, false}}));
  TCustomSuoritus t = kolme(false);
  EXPECT_EQ(Sanlat(t.GetStr(18)).size(), 3u);
  // Without grades, records 2 and 3 have nothing left once their texts are cleared, so they are
  // dropped and three become one. In the graded case above the grades kept all three.
  EXPECT_TRUE(t.SetSanlaLisatieto(TTextMulti::ToMulti({QStringLiteral("uusi")})));
  EXPECT_EQ(Sanlat(t.GetStr(18)), (std::vector<TSanlaRivi>{{0, 0, 0, QStringLiteral("uusi"), true}}));
  // A text of four bytes or less is one row.
  EXPECT_TRUE(t.SetSanlaLisatieto(QByteArray("abcd")));
  EXPECT_EQ(t.GetSanlaLisatieto(), TTextMulti::ToMulti({QStringLiteral("abcd")}));
}

TEST(MuuArviointi, ClearedMiddleRecordKeepsItsPlace) {
  TCustomSuoritus s;
  s.SetSanlaOpe(Linkit({11, 12, 13}));
  s.SetSanlaPvm(TPvmMulti::ToMulti({D(2024, 1, 1), D(2024, 1, 2), D(2024, 1, 3)}));
  // Teachers 12 and 13 go, but their records still have dates and stay, so each date keeps its row
  // number.
  EXPECT_TRUE(s.SetSanlaOpe(Linkit({11})));
  EXPECT_EQ(Sanlat(s.GetStr(18)), (std::vector<TSanlaRivi>{{0, 11, D(2024, 1, 1), {}, true},
                                                           {0, 0, D(2024, 1, 2), {}, true},
                                                           {0, 0, D(2024, 1, 3), {}, true}}));
  EXPECT_EQ(s.GetSanlaPvm(), TPvmMulti::ToMulti({D(2024, 1, 1), D(2024, 1, 2), D(2024, 1, 3)}));
  // With the later dates gone as well, records 2 and 3 are bare placeholders at the end, and the
  // list is cut to one record.
  EXPECT_TRUE(s.SetSanlaPvm(TPvmMulti::ToMulti({D(2024, 1, 1)})));
  EXPECT_EQ(Sanlat(s.GetStr(18)), (std::vector<TSanlaRivi>{{0, 11, D(2024, 1, 1), {}, true}}));
}

TEST(MuuArviointi, RowCommands) {
  struct Case {
    int32_t Rivi;
    const char* Komento;
    TIntegerArray Tulos;
  };
  // Starting from grades 5, none, 7 and the new grade 9.
  const Case cases[] = {
      {2, "+", {5, 9, 0, 7}}, {5, "+", {5, 0, 7, 0, 9}}, {2, "-", {5, 7}},   {9, "-", {5, 0, 7}},
      {2, "", {5, 9, 7}},     {5, "x", {5, 0, 7, 0, 9}}, {0, "+", {5, 0, 7, 9}}, {-1, "-", {5}},
      {0, "", {9}},           {3, "-", {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Rivi << " '" << c.Komento << "'");
    for (bool nested : {false, true}) {
      TCustomSuoritus s = ListaMuoto();
      // One teacher is enough to turn the list into nested records, so each command runs on both
      // forms and has to give the same grades.
      if (nested) s.SetSanlaOpe(Linkit({1}));
      EXPECT_TRUE(s.SetMuuArvosana(9, c.Rivi, QString::fromLatin1(c.Komento)));
      TIntegerArray rivit;
      TLinkMulti m;
      m.SetData(s.GetSanlaArv());
      for (int32_t i = 1; i <= m.Count(); ++i) rivit.push_back(m.GetRivi(i));
      EXPECT_EQ(rivit, c.Tulos);
      EXPECT_EQ(s.HasLaajennettuMuuArviointi(), nested);
    }
  }
  TCustomSuoritus s;
  s.SetSanlaLisatieto(TTextMulti::ToMulti({QStringLiteral("a"), QStringLiteral("b")}));
  // Row 0 with "-" removes the last row, so b goes and a stays.
  EXPECT_TRUE(s.SetMuuArvLisatieto(QString(), 0, QStringLiteral("-")));
  EXPECT_EQ(s.GetSanlaLisatieto(), TTextMulti::ToMulti({QStringLiteral("a")}));
  // Row 2 no longer exists, so it is added, and row 1 without a teacher shows as 0.
  EXPECT_TRUE(s.SetMuuArvOpe(15, 2, QString()));
  EXPECT_EQ(s.GetSanlaOpe(), Linkit({0, 15}));
  EXPECT_TRUE(s.SetMuuArvPvm(DateToPvmRaw(D(2023, 3, 3)), 1, QString()));
  EXPECT_EQ(s.GetSanlaPvm(), TPvmMulti::ToMulti({D(2023, 3, 3)}));
}

TEST(MuuArviointi, NestedRecordOfOnlyThePlaceholderIsEmpty) {
  TSanlaSuoritus s;
  s.AddTyhjaSuoritusLoppuun();
  // A placeholder is item 0 with the value 1. Empty() ignores it, because it only holds a place
  // and carries no data.
  EXPECT_EQ(Hex(s.ArvPala()), QStringLiteral("01 01"));
  EXPECT_TRUE(s.Empty());
  s.SetArvPala(Tietue([](TCustomSuoritus& t) { t.SetOpettaja(3); }));
  s.AddTyhjaSuoritusLoppuun();
  s.AddTyhjaSuoritusLoppuun();
  EXPECT_EQ(s.GetSuoritusLkm(), 3);
  EXPECT_EQ(s.Index(), 3);
  // The argument is the number of records to leave alone. With 5 none of the three lies beyond it,
  // and with 1 both placeholders at the end go.
  s.ClearTyhjatSanlat(5);
  EXPECT_EQ(s.GetSuoritusLkm(), 3);
  s.ClearTyhjatSanlat(1);
  EXPECT_EQ(s.GetSuoritusLkm(), 1);
  s.SetIndex(1);
  EXPECT_FALSE(s.Empty());
  // Clearing runs from the end and stops at the first record with data. The placeholder in front
  // of the teacher stays, or the teacher would move from row 2 to row 1. A second call therefore
  // changes nothing.
  s.SetArvPala(FromHex("01 01 20 05 01 01"));  // placeholder, teacher, placeholder
  s.ClearTyhjatSanlat(1);
  EXPECT_EQ(Hex(s.ArvPala()), QStringLiteral("01 01 20 05"));
  s.ClearTyhjatSanlat(1);
  EXPECT_EQ(Hex(s.ArvPala()), QStringLiteral("01 01 20 05"));
}

// ---------------------------------------------------------------------------
// Random pieces.

QString SatunnainenTeksti(std::mt19937& R, int MaxPituus) {
  // No character of code page 1252 in 0x80..0xBF: after Ä it would make
  // the bytes UTF-8 ("Ä€" is the UTF-8 of "Ā"), which the text form reads as such.
  static const char16_t merkit[] = u"abcXYZ019 äöåÄ&<>\"'\r\n\tĀ漢";
  const int n = std::uniform_int_distribution<int>(1, MaxPituus)(R);
  QString s;
  // The upper end of the distribution is included and std::size counts the closing zero of the
  // literal, so size - 2 is the last real character.
  for (int i = 0; i < n; ++i)
    s += QChar(merkit[std::uniform_int_distribution<size_t>(0, std::size(merkit) - 2)(R)]);
  return s;
}

// One record's values, and how to write and check each.
struct TArvot {
  std::vector<std::function<void(TCustomSuoritus&)>> Kirjoita;
  // The checks run long after the values were drawn, once all records have been joined, so each
  // closure keeps its own copy of the value.
  std::vector<std::function<void(const TCustomSuoritus&)>> Tarkista;
};

TArvot SatunnainenTietue(std::mt19937& R) {
  TArvot a;
  // True two times out of three, so most items are present but gaps between them also occur.
  auto kolikko = [&R] { return std::uniform_int_distribution<int>(0, 2)(R) > 0; };
  auto luku = [&R](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(R); };
  using S = TCustomSuoritus;
  // Draws one value and queues its writer and its check together, so a skipped item has neither. A
  // check reads the selected record, which the caller must set first.
  auto kokonais = [&](int32_t (S::*Lue)() const, void (S::*Aseta)(int32_t), int lo, int hi) {
    if (!kolikko()) return;
    const int32_t v = luku(lo, hi);
    a.Kirjoita.push_back([=](S& s) { (s.*Aseta)(v); });
    a.Tarkista.push_back([=](const S& s) { EXPECT_EQ((s.*Lue)(), v); });
  };
  // The upper end stays one below 100000, the mark of a deleted grade, which would read back as 0.
  kokonais(&S::GetArvosana, &S::SetArvosana, 1, 99999);
  kokonais(&S::GetTyyppi, &S::SetTyyppi, 1, 100000);
  kokonais(&S::GetOpettaja, &S::SetOpettaja, 1, 300);
  // School stays within 254, the largest one-byte value, while conduct on the next line starts
  // from 255, where the five-byte form begins.
  kokonais(&S::GetKoulu, &S::SetKoulu, 1, 254);
  kokonais(&S::GetKaytos, &S::SetKaytos, 255, 70000);
  kokonais(&S::GetPoissaolo, &S::SetPoissaolo, 1, 1000);
  kokonais(&S::GetJakso, &S::SetJakso, 1, 6);
  kokonais(&S::GetTyopaikka, &S::SetTyopaikka, 1, 9999);
  kokonais(&S::GetLasku, &S::SetLasku, 1, 500000);
  kokonais(&S::GetValSija, &S::SetValSija, 1, 9);
  kokonais(&S::GetArvKirja, &S::SetArvKirja, 1, 2000);
  kokonais(&S::GetKorotusTaiUusinta, &S::SetKorotusTaiUusinta, 1, 3);
  auto teksti = [&](QString (S::*Lue)() const, bool (S::*Aseta)(const QString&)) {
    if (!kolikko()) return;
    const QString v = SatunnainenTeksti(R, 400);
    a.Kirjoita.push_back([=](S& s) { EXPECT_TRUE((s.*Aseta)(v)); });
    a.Tarkista.push_back([=](const S& s) { EXPECT_EQ((s.*Lue)(), v); });
  };
  teksti(&S::GetKurssiNimi, &S::SetKurssiNimi);
  teksti(&S::GetLisatieto, &S::SetLisatieto);
  teksti(&S::GetSanla, &S::SetSanla);
  teksti(&S::GetTyossaOppLisatietoja, &S::SetTyossaOppLisatietoja);
  auto murto = [&](TMurtoLuku (S::*Lue)() const, void (S::*Aseta)(TMurtoLuku)) {
    if (!kolikko()) return;
    const TMurtoLuku v = MakeMurto(luku(1, 400), luku(1, 12), true);
    a.Kirjoita.push_back([=](S& s) { (s.*Aseta)(v); });
    a.Tarkista.push_back([=](const S& s) { EXPECT_EQ((s.*Lue)(), v); });
  };
  murto(&S::GetOpareita, &S::SetOpareita);
  murto(&S::GetOpisteita, &S::SetOpisteita);
  murto(&S::GetTKIPist, &S::SetTKIPist);
  murto(&S::GetOsaamispisteita, &S::SetOsaamispisteita);
  murto(&S::GetAlkuperainenLaajuus, &S::SetAlkuperainenLaajuus);
  auto pvm = [&](TDateTime (S::*Lue)() const, void (S::*Aseta)(TDateTime)) {
    if (!kolikko()) return;
    // Days stop at 28, so every month and year drawn makes a real date.
    const TDateTime v = D(luku(1900, 2100), luku(1, 12), luku(1, 28));
    a.Kirjoita.push_back([=](S& s) { (s.*Aseta)(v); });
    a.Tarkista.push_back([=](const S& s) { EXPECT_EQ((s.*Lue)(), v); });
  };
  pvm(&S::Pvm, &S::SetPvm);
  pvm(&S::AloitusPvm, &S::SetAloitusPvm);
  pvm(&S::GetTimeStamp, &S::SetTimeStamp);
  if (kolikko()) {
    // Thousandths are the finest step the hours are stored in, so nothing is rounded away here.
    const double h = luku(1, 100000) / 1000.0;
    a.Kirjoita.push_back([=](S& s) { s.SetTuntimaara(h); });
    a.Tarkista.push_back([=](const S& s) { EXPECT_DOUBLE_EQ(s.GetTuntimaara(), h); });
  }
  if (kolikko()) {
    const int x = luku(0, 40), y = luku(0, 40);
    a.Kirjoita.push_back([=](S& s) { s.SetIstumapaikka(x, y); });
    a.Tarkista.push_back([=](const S& s) { EXPECT_EQ(s.GetIstumapaikka(), TPoint(x, y)); });
  }
  if (kolikko()) {
    const int32_t liput = luku(1, 63);
    a.Kirjoita.push_back([=](S& s) {
      s.SetArvLaskettu(liput & 1);
      s.SetOvLaskettu(liput & 2);
      s.SetValLaskettu(liput & 4);
      s.SetSuorTyyppi(liput & 16 ? 2 : 1);
      s.SetSiirraKoskeen(liput & 32);
    });
    // Flag 8 is neither written nor compared. Setting a grade or a choice year clears it, and the
    // writers run in random order, so its final state would depend on that order.
    a.Tarkista.push_back([=](const S& s) { EXPECT_EQ(s.GetInt(7) & ~8, liput & ~8); });
  }
  auto linkit = [&](int Item) {
    if (!kolikko()) return;
    TIntegerArray k;
    for (int i = luku(1, 5); i > 0; --i) k.push_back(luku(1, 70000));
    const QByteArray v = Linkit(k);
    a.Kirjoita.push_back([=](S& s) { EXPECT_TRUE(s.SetStr(Item, v)); });
    a.Tarkista.push_back([=](const S& s) { EXPECT_EQ(s.GetStr(Item), v); });
  };
  linkit(23);
  linkit(24);
  linkit(29);
  if (kolikko()) {
    // The extra bytes vary the length of the item, also past 255. SetOpsiMuutos stores the card
    // without copying its fields, which could otherwise overwrite values set by other writers.
    const QByteArray kortti = Kurssikortti() + QByteArray(luku(0, 300), 'k');
    a.Kirjoita.push_back([=](S& s) { s.SetOpsiMuutos(kortti); });
    a.Tarkista.push_back([=](const S& s) { EXPECT_EQ(s.GetOpsiMuutos(), kortti); });
  }
  if (kolikko()) {
    TIntegerArray arv, ope;
    TStringArray tekstit;
    TDateTimeArray pvmt;
    // A first grade that is never zero makes sure the list is not empty, so item 18 exists and its
    // form can be checked even if every other row is empty.
    arv.push_back(luku(1, 400));
    for (int i = luku(0, 3); i >= 0; --i) {
      arv.push_back(kolikko() ? luku(1, 400) : 0);
      ope.push_back(kolikko() ? luku(1, 400) : 0);
      pvmt.push_back(kolikko() ? D(2020, luku(1, 12), luku(1, 28)) : 0);
      tekstit.push_back(kolikko() ? SatunnainenTeksti(R, 30) : QString());
    }
    const bool laaj = kolikko();
    // A list ending with an empty row is no well-formed list: writers drop
    // trailing empty rows.
    const QByteArray arvData = Normi(Linkit(arv));
    a.Kirjoita.push_back([=](S& s) {
      EXPECT_TRUE(s.SetSanlaArv(arvData, laaj));
      // Teachers, dates and texts are written to the nested form only, since any of them would
      // turn a plain list into nested records and fail the check of its form.
      if (laaj) {
        EXPECT_TRUE(s.SetSanlaOpe(Normi(Linkit(ope))));
        EXPECT_TRUE(s.SetSanlaPvm(TPvmMulti::ToMulti(pvmt)));
        EXPECT_TRUE(s.SetSanlaLisatieto(TTextMulti::ToMulti(tekstit)));
      }
    });
    a.Tarkista.push_back([=](const S& s) {
      EXPECT_EQ(s.HasLaajennettuMuuArviointi(), laaj);
      // A plain list has to come back byte for byte. The columns of nested records are compared
      // without trailing empty rows, because one column may be shorter than another.
      if (!laaj) {
        EXPECT_EQ(s.GetSanlaArv(), arvData);
      }
      EXPECT_EQ(Normi(s.GetSanlaArv()), Normi(arvData));
      if (laaj) {
        EXPECT_EQ(Normi(s.GetSanlaOpe()), Normi(Linkit(ope)));
        EXPECT_EQ(Normi(s.GetSanlaPvm()), Normi(TPvmMulti::ToMulti(pvmt)));
        EXPECT_EQ(Normi(s.GetSanlaLisatieto()), Normi(TTextMulti::ToMulti(tekstit)));
      }
    });
  }
  if (kolikko() && !a.Kirjoita.empty()) {
    // The choice year goes with no grade only: a grade clears it.
    const int32_t v = luku(1901, 2155);
    // The grade is looked up when the writer runs, not when it is queued, so this writer has to be
    // the last one. A grade written after it would clear the year again.
    a.Kirjoita.push_back([=](S& s) {
      if (s.GetArvosana() == 0) s.SetValinta(v);
    });
    a.Tarkista.push_back([=](const S& s) {
      if (s.GetArvosana() == 0) {
        EXPECT_EQ(s.GetValinta(), v);
      }
    });
  }
  return a;
}

TEST(Suoritus, RandomPiecesSurviveWritingAndReading) {
  std::mt19937 r(20240603);
  // Without a grade cache no drawn grade number can be taken for a choice grade.
  TArvosanaScope ilman(nullptr);
  for (int kierros = 0; kierros < 150; ++kierros) {
    SCOPED_TRACE(kierros);
    const int lkm = std::uniform_int_distribution<int>(1, 4)(r);
    std::vector<TArvot> tietueet;
    QByteArray pala;
    for (int i = 0; i < lkm; ++i) {
      TArvot a = SatunnainenTietue(r);
      // A record without values has no bytes. Skipping it before it enters tietueet keeps the list
      // in step with the records that are later counted in the piece.
      if (a.Kirjoita.empty()) continue;
      // Writing order does not matter, the choice year last.
      std::shuffle(a.Kirjoita.begin(), a.Kirjoita.end() - 1, r);
      TCustomSuoritus s;
      for (const auto& k : a.Kirjoita) k(s);
      // The writers must all have landed in one record, otherwise every later record number in the
      // joined piece would be off.
      ASSERT_EQ(s.GetSuoritusLkm(), 1);
      pala += s.ArvPala();
      tietueet.push_back(std::move(a));
    }
    TCustomSuoritus luettu;
    luettu.SetArvPala(pala);
    ASSERT_EQ(luettu.GetSuoritusLkm(), static_cast<int32_t>(tietueet.size()));
    for (size_t i = 0; i < tietueet.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "record " << i + 1);
      luettu.SetIndex(static_cast<int32_t>(i + 1));
      // GetPalat counts from 0 and SetIndex from 1. If a record's length were misread, this
      // comparison would fail before the checks of single values.
      ASSERT_EQ(luettu.GetSelectedPala(), luettu.GetPalat()[i]);
      for (const auto& t : tietueet[i].Tarkista) t(luettu);
    }
  }
}

// ---------------------------------------------------------------------------
// Study-record XML.

class SuoritusXml : public testing::Test {
 protected:
  SuoritusXml() : FScope(&FArvosanat) {
    FArvosanat.Lisaa(8, QStringLiteral("8"), 8, 3);
    FArvosanat.Lisaa(9, QStringLiteral("S"), 0, 4);
    for (int32_t n = 10; n <= 30; ++n) FArvosanat.Lisaa(n, QString::number(n), n, 3);
  }

  static TCustomSuoritus::TXmlNimet Nimet() {
    TCustomSuoritus::TXmlNimet n;
    // Only scale 3 has a name, and any other gives an empty text. The ampersand here and the angle
    // brackets in the teacher's name make the writer escape them.
    n.Asteikko = [](int32_t a) { return a == 3 ? QStringLiteral("Yleinen & muu") : QString(); };
    n.KurssiTyyppi = [](int32_t t) { return QStringLiteral("tyyppi %1").arg(t); };
    n.Opettaja = [](int32_t o) { return QStringLiteral("Opettaja <%1>").arg(o); };
    n.Oppilaitos = [](int32_t k) { return QStringLiteral("Koulu %1").arg(k); };
    n.TopPaikka = [](int32_t p) { return QStringLiteral("Paikka %1").arg(p); };
    return n;
  }

  TTestArvosanat FArvosanat;
  TArvosanaScope FScope;
};

// Builds the exact layout the writer is expected to give: a line break after each element, but
// none after the opening root tag.
QString Rivit(std::initializer_list<const char*> Rivit) {
  QString r = QStringLiteral("<SELKAR4SUORITUS>");
  for (const char* rivi : Rivit) r += QString::fromUtf8(rivi) + QLatin1String("\r\n");
  return r + QStringLiteral("</SELKAR4SUORITUS>");
}

TEST_F(SuoritusXml, ElementsInTheirFixedOrder) {
  TCustomSuoritus s;
  s.SetKurssiNimi(QStringLiteral("Matematiikka"));
  s.SetArvosana(8);
  s.SetPvm(D(2024, 6, 3));
  s.SetSuorTyyppi(1);
  s.SetSanlaArv(Linkit({5, 0, 7}), false);
  const QString xml = s.XmlArvPala(Nimet());
  // The order is that of the format and not of the setter calls. Row 2 of the partial grades is
  // empty and gets no element, so the LINE numbers 1 and 3 are what keeps the gap. Kind 1 is
  // written even though it is the default.
  EXPECT_EQ(xml, Rivit({"<KURSSI>Matematiikka</KURSSI>", "<ARVOSANAID>8</ARVOSANAID>",
                        "<ARVOSANANIMI>8</ARVOSANANIMI>", "<ASTEIKKOID>3</ASTEIKKOID>",
                        "<ASTEIKKONIMI>Yleinen &amp; muu</ASTEIKKONIMI>", "<SUORITUSPVM>03.06.2024</SUORITUSPVM>",
                        "<SUORITUSTYYPPI>1</SUORITUSTYYPPI>", "<MUUARVOSANAID LINE=\"1\">5</MUUARVOSANAID>",
                        "<MUUARVOSANAID LINE=\"3\">7</MUUARVOSANAID>"}));
  QString virhe;
  EXPECT_TRUE(testsupport::XmlLintAccepts(xml, &virhe)) << virhe.toStdString();
}

TEST_F(SuoritusXml, EveryElementWrittenAndReadBack) {
  TCustomSuoritus s;
  s.SetKurssiNimi(QStringLiteral("Äidinkieli & <kirjallisuus>"));
  s.SetAloitusPvm(D(2024, 1, 8));
  s.SetPvm(D(2024, 6, 3));
  // No grade is set in this test, since setting one would clear the choice year.
  s.SetValinta(2024);
  s.SetOpareita(MakeMurto(1, 3, true));
  s.SetOpisteita(MakeMurto(5, 2, true));
  s.SetTKIPist(MakeMurto(2, 1, true));
  s.SetOsaamispisteita(MakeMurto(2, 3, true));
  s.SetTuntimaara(12.125);
  s.SetAlkuperainenLaajuus(MakeMurto(7, 4, true));
  s.SetPoissaolo(3);
  s.SetTyyppi(4);
  s.SetOpettaja(300);
  s.SetKoulu(2);
  s.SetLisatieto(QStringLiteral("rivi 1\r\nrivi 2"));
  s.SetSanla(QStringLiteral("  hyvä ]]> työ  "));
  s.SetTyopaikka(44);
  s.SetTyossaOppLisatietoja(QStringLiteral("työpaikalla"));
  s.SetSuorTyyppi(2);
  s.SetKorotusTaiUusinta(1);
  s.SetSanlaArv(Linkit({10, 0, 12}), true);
  s.SetSanlaOpe(Linkit({0, 301}));
  s.SetSanlaPvm(TPvmMulti::ToMulti({D(2024, 2, 1)}));
  s.SetSanlaLisatieto(TTextMulti::ToMulti({QString(), QString(), QStringLiteral("kolmas & viimeinen")}));
  const QString xml = s.XmlArvPala(Nimet());
  // Numbers have a comma and two decimals, or none when whole, so 1/3 becomes 0,33 and 12.125
  // becomes 12,13. A > is escaped only where it would end ]]>, and spaces at the ends of a text
  // are kept.
  EXPECT_EQ(xml, Rivit({"<KURSSI>Äidinkieli &amp; &lt;kirjallisuus></KURSSI>",
                        "<VALINTA>2024</VALINTA>",
                        "<ALOITUSPVM>08.01.2024</ALOITUSPVM>",
                        "<SUORITUSPVM>03.06.2024</SUORITUSPVM>",
                        "<OPINTOVIIKOT>0,33</OPINTOVIIKOT>",
                        "<OPINTOPISTEET>2,50</OPINTOPISTEET>",
                        "<TKIPISTEET>2</TKIPISTEET>",
                        "<OSAAMISPISTEET>0,67</OSAAMISPISTEET>",
                        "<TUNNIT>12,13</TUNNIT>",
                        "<ALKUPERAINENLAAJUUS>1,75</ALKUPERAINENLAAJUUS>",
                        "<POISSAOLOT>3</POISSAOLOT>",
                        "<KURSSITYYPPIID>4</KURSSITYYPPIID>",
                        "<KURSSITYYPPINIMI>tyyppi 4</KURSSITYYPPINIMI>",
                        "<OPETTAJAID>300</OPETTAJAID>",
                        "<OPETTAJANIMI>Opettaja &lt;300></OPETTAJANIMI>",
                        "<OPPILAITOSID>2</OPPILAITOSID>",
                        "<OPPILAITOSNIMI>Koulu 2</OPPILAITOSNIMI>",
                        "<LISATIEDOT>rivi 1\r\nrivi 2</LISATIEDOT>",
                        "<SANALLINENARVIOINTI>  hyvä ]]&gt; työ  </SANALLINENARVIOINTI>",
                        "<TOPPAIKKAIID>44</TOPPAIKKAIID>",
                        "<TOPPAIKKAINIMI>Paikka 44</TOPPAIKKAINIMI>",
                        "<TOPLISATIEDOT>työpaikalla</TOPLISATIEDOT>",
                        "<SUORITUSTYYPPI>2</SUORITUSTYYPPI>",
                        "<KOROTUSTAIUUSINTA>1</KOROTUSTAIUUSINTA>",
                        "<MUUARVOSANAID LINE=\"1\">10</MUUARVOSANAID>",
                        "<MUUARVOSANAID LINE=\"3\">12</MUUARVOSANAID>",
                        "<MUUARVOSANAOPETTAJAID LINE=\"2\">301</MUUARVOSANAOPETTAJAID>",
                        "<MUUARVOSANAPVM LINE=\"1\">01.02.2024</MUUARVOSANAPVM>",
                        "<MUUARVOSANALISATIEDOT LINE=\"3\">kolmas &amp; viimeinen</MUUARVOSANALISATIEDOT>"}));
  QString virhe;
  EXPECT_TRUE(testsupport::XmlLintAccepts(xml, &virhe)) << virhe.toStdString();

  TCustomSuoritus t;
  EXPECT_TRUE(t.SetXMLArvPala(xml, 0, nullptr));
  EXPECT_EQ(t.GetKurssiNimi(), s.GetKurssiNimi());
  EXPECT_EQ(t.GetLisatieto(), QStringLiteral("rivi 1\r\nrivi 2"));
  EXPECT_EQ(t.GetSanla(), s.GetSanla());
  EXPECT_EQ(t.GetValinta(), 2024);
  // The text says just 0,33, and the reader turns it back into 1/3. Hours are no fraction, so they
  // stay at the rounded 12.13.
  EXPECT_EQ(t.GetOpareita(), MakeMurto(1, 3, true));
  EXPECT_EQ(t.GetOsaamispisteita(), MakeMurto(2, 3, true));
  EXPECT_DOUBLE_EQ(t.GetTuntimaara(), 12.13);
  EXPECT_EQ(t.GetTyopaikka(), 44);
  EXPECT_EQ(t.GetSanlaArv(), s.GetSanlaArv());
  EXPECT_EQ(t.GetSanlaOpe(), s.GetSanlaOpe());
  EXPECT_EQ(t.GetSanlaPvm(), s.GetSanlaPvm());
  EXPECT_EQ(t.GetSanlaLisatieto(), s.GetSanlaLisatieto());
  // Whatever rounding happened in the first writing, a second one must not change the text
  // further.
  EXPECT_EQ(t.XmlArvPala(Nimet()), xml);
}

TEST_F(SuoritusXml, PastedGradeNeedsTheSameTextAndScaleHere) {
  TCustomSuoritus s;
  s.SetKurssiNimi(QStringLiteral("Matematiikka"));
  s.SetArvosana(8);
  s.SetPvm(D(2024, 6, 3));
  s.SetSanlaArv(Linkit({5, 0, 7}), false);
  const QString xml = s.XmlArvPala(Nimet());

  TCustomSuoritus t;
  EXPECT_TRUE(t.SetXMLArvPala(xml, 0, nullptr));
  EXPECT_EQ(t.GetArvosana(), 8);
  // Partial grades carry only their number in the XML, so 5 and 7 come through although this cache
  // has no such grades.
  EXPECT_EQ(t.GetSanlaArv(), s.GetSanlaArv());

  struct Case {
    const char* Nimi;
    QString Arv;
    int32_t Asteikko;
    int32_t Tulos;
  };
  // Grade numbers may mean different things in the sending and the receiving cache. The number is
  // taken only if the card here has the same text and scale. Otherwise the grade becomes 0 and the
  // name and date are still read.
  const Case cases[] = {
      {"same", QStringLiteral("8"), 3, 8},
      {"other text", QStringLiteral("K"), 3, 0},
      {"other scale", QStringLiteral("8"), 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nimi);
    TTestArvosanat toinen;
    toinen.Lisaa(8, c.Arv, 8, c.Asteikko);
    // Replaces the fixture's cache for one round only. The fixture's own is back in force after
    // the loop, where grade 9 is S on scale 4.
    TArvosanaScope vastaanottaja(&toinen);
    TCustomSuoritus r;
    EXPECT_TRUE(r.SetXMLArvPala(xml, 0, nullptr));
    EXPECT_EQ(r.GetArvosana(), c.Tulos);
    EXPECT_EQ(r.GetKurssiNimi(), QStringLiteral("Matematiikka"));
    EXPECT_EQ(r.Pvm(), D(2024, 6, 3));
  }
  // Letter case of the value text does not matter.
  const QString pieni = Rivit({"<ARVOSANAID>9</ARVOSANAID>", "<ARVOSANANIMI>s</ARVOSANANIMI>"});
  TCustomSuoritus r;
  EXPECT_TRUE(r.SetXMLArvPala(pieni, 0, nullptr));
  EXPECT_EQ(r.GetArvosana(), 9);
  // Conduct is checked the same way: scale 3 does not match card 9, which is on scale 4, so 0 is
  // stored. The next document gives only a matching text, and a scale that is not given is no
  // mismatch. Its lower-case element name is accepted too.
  const QString kaytos = Rivit({"<KAYTOSID>9</KAYTOSID>", "<KAYTOSASTEIKKOID>3</KAYTOSASTEIKKOID>"});
  EXPECT_TRUE(r.SetXMLArvPala(kaytos, 0, nullptr));
  EXPECT_EQ(r.GetKaytos(), 0);
  EXPECT_TRUE(r.SetXMLArvPala(Rivit({"<kaytosid>9</kaytosid>", "<KAYTOSNIMI>S</KAYTOSNIMI>"}), 0, nullptr));
  EXPECT_EQ(r.GetKaytos(), 9);
}

TEST_F(SuoritusXml, OnlyAWholeDocumentIsRead) {
  const QString hyva = Rivit({"<KURSSI>uusi</KURSSI>"});
  // The text must begin and end with the root tags in capitals and be well-formed in between. The
  // third case does begin and end correctly but closes the root early. A rejected document must
  // leave the record as it was.
  const QString cases[] = {
      QLatin1Char(' ') + hyva,
      hyva + QLatin1String("\r\n"),
      QStringLiteral("<SELKAR4SUORITUS><KURSSI>uusi</KURSSI></SELKAR4SUORITUS><x/></SELKAR4SUORITUS>"),
      QStringLiteral("<selkar4suoritus><KURSSI>uusi</KURSSI></selkar4suoritus>"),
      QStringLiteral("<SELKAR4SUORITUS><KURSSI>uusi</KURSI></SELKAR4SUORITUS>"),
      QStringLiteral("<SELKAR4SUORITUS><KURSSI>uusi&bad;</KURSSI></SELKAR4SUORITUS>"),
      QString(),
  };
  for (const QString& xml : cases) {
    SCOPED_TRACE(xml.toStdString());
    TCustomSuoritus s;
    s.SetKurssiNimi(QStringLiteral("vanha"));
    EXPECT_FALSE(s.SetXMLArvPala(xml, 0, nullptr));
    EXPECT_EQ(s.GetKurssiNimi(), QStringLiteral("vanha"));
  }
  TCustomSuoritus s;
  EXPECT_TRUE(s.SetXMLArvPala(hyva, 0, nullptr));
  EXPECT_EQ(s.GetKurssiNimi(), QStringLiteral("uusi"));
}

TEST_F(SuoritusXml, RowCommandsOfThePartialAssessments) {
  TCustomSuoritus s = ListaMuoto();
  EXPECT_TRUE(s.SetXMLArvPala(Rivit({"<MUUARVOSANAID LINE=\"2\" CMD=\"delete\">1</MUUARVOSANAID>"}), 0, nullptr));
  EXPECT_EQ(TLinkMulti::ToArray(s.GetSanlaArv()), TIntegerArray({5, 7}));
  // Without LINE an insert goes to the end. The letter case of CMD does not matter.
  EXPECT_TRUE(s.SetXMLArvPala(Rivit({"<MUUARVOSANAID CMD=\"INSERT\">9</MUUARVOSANAID>"}), 0, nullptr));
  EXPECT_EQ(TLinkMulti::ToArray(s.GetSanlaArv()), TIntegerArray({5, 7, 9}));
  // The insert first gives 4, 5, 7, 9. LINE x is no number and counts as row 0, which without a
  // command replaces the whole list, so only 6 is left.
  EXPECT_TRUE(s.SetXMLArvPala(Rivit({"<MUUARVOSANAID LINE=\"1\" CMD=\"Insert\">4</MUUARVOSANAID>",
                                     "<MUUARVOSANAID LINE=\"x\">6</MUUARVOSANAID>"}),
                              0, nullptr));
  EXPECT_EQ(TLinkMulti::ToArray(s.GetSanlaArv()), TIntegerArray({6}));
  // A row beyond the most a list can hold makes the whole call return false, and the earlier list
  // stays.
  EXPECT_FALSE(s.SetXMLArvPala(Rivit({"<MUUARVOSANAID LINE=\"99999\">6</MUUARVOSANAID>"}), 0, nullptr));
  EXPECT_EQ(TLinkMulti::ToArray(s.GetSanlaArv()), TIntegerArray({6}));
}

TEST_F(SuoritusXml, ValuesAsTheReaderTakesThem) {
  struct Case {
    const char* Xml;
    std::function<void(const TCustomSuoritus&)> Tarkista;
  };
  // Both a comma and a point work as the decimal sign, 1 1/2 is read as 3/2, and 0.667 as 2/3. A
  // two-digit year 24 means 2024. Bad numbers and dates that do not exist give 0, while unknown
  // elements are skipped and reading goes on.
  const Case cases[] = {
      {"<TUNNIT>2,5</TUNNIT>", [](const TCustomSuoritus& s) { EXPECT_DOUBLE_EQ(s.GetTuntimaara(), 2.5); }},
      {"<TUNNIT>2.5</TUNNIT>", [](const TCustomSuoritus& s) { EXPECT_DOUBLE_EQ(s.GetTuntimaara(), 2.5); }},
      {"<TUNNIT>-3</TUNNIT>", [](const TCustomSuoritus& s) { EXPECT_EQ(s.GetTuntimaara(), 0); }},
      {"<TUNNIT>x</TUNNIT>", [](const TCustomSuoritus& s) { EXPECT_EQ(s.GetTuntimaara(), 0); }},
      {"<OPINTOVIIKOT>0,33</OPINTOVIIKOT>",
       [](const TCustomSuoritus& s) { EXPECT_EQ(s.GetOpareita(), MakeMurto(1, 3, true)); }},
      {"<OPINTOVIIKOT>1 1/2</OPINTOVIIKOT>",
       [](const TCustomSuoritus& s) { EXPECT_EQ(s.GetOpareita(), MakeMurto(3, 2, true)); }},
      {"<OPINTOPISTEET>0.667</OPINTOPISTEET>",
       [](const TCustomSuoritus& s) { EXPECT_EQ(s.GetOpisteita(), MakeMurto(2, 3, true)); }},
      {"<OPINTOPISTEET>abc</OPINTOPISTEET>",
       [](const TCustomSuoritus& s) { EXPECT_TRUE(s.GetItem(6).isEmpty()); }},
      {"<SUORITUSPVM>3.6.24</SUORITUSPVM>", [](const TCustomSuoritus& s) { EXPECT_EQ(s.Pvm(), D(2024, 6, 3)); }},
      {"<SUORITUSPVM>03061975</SUORITUSPVM>", [](const TCustomSuoritus& s) { EXPECT_EQ(s.Pvm(), D(1975, 6, 3)); }},
      {"<SUORITUSPVM>31.2.2024</SUORITUSPVM>", [](const TCustomSuoritus& s) { EXPECT_EQ(s.Pvm(), 0); }},
      {"<POISSAOLOT>-4</POISSAOLOT>", [](const TCustomSuoritus& s) { EXPECT_EQ(s.GetPoissaolo(), 0); }},
      {"<OPETTAJAID>1a</OPETTAJAID><KURSSI>jatkuu</KURSSI>",
       [](const TCustomSuoritus& s) {
         EXPECT_EQ(s.GetOpettaja(), 0);
         EXPECT_EQ(s.GetKurssiNimi(), QStringLiteral("jatkuu"));
       }},
      {"<MUUARVOSANAPVM LINE=\"2\">1.2.2024</MUUARVOSANAPVM>",
       [](const TCustomSuoritus& s) { EXPECT_EQ(s.GetSanlaPvm(), TPvmMulti::ToMulti({0, D(2024, 2, 1)})); }},
      {"<TUNTEMATON>1</TUNTEMATON><VALINTA>2020</VALINTA>",
       [](const TCustomSuoritus& s) { EXPECT_EQ(s.GetValinta(), 2020); }},
      {"<KURSSI/><VALINTA><X>2020</X></VALINTA>", [](const TCustomSuoritus& s) { EXPECT_EQ(s.GetValinta(), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Xml);
    TCustomSuoritus s;
    // These values are set beforehand so that a bad element shows its effect: it has to clear the
    // old value to 0 and not just leave it.
    s.SetTuntimaara(9);
    s.SetPvm(D(2000, 1, 1));
    s.SetPoissaolo(2);
    s.SetOpettaja(5);
    EXPECT_TRUE(s.SetXMLArvPala(QStringLiteral("<SELKAR4SUORITUS>") + QString::fromUtf8(c.Xml) +
                                    QStringLiteral("</SELKAR4SUORITUS>"),
                                0, nullptr));
    c.Tarkista(s);
  }
}

TEST_F(SuoritusXml, KindAloneMakesADocument) {
  TCustomSuoritus s;
  // An empty record still gives a document, because the kind reads as 1 even when it was never
  // stored.
  EXPECT_EQ(s.XmlArvPala(Nimet()), Rivit({"<SUORITUSTYYPPI>1</SUORITUSTYYPPI>"}));
  TArvosanaScope ilman(nullptr);
  s.SetArvosana(8);  // without a grade-scale cache: no value text, no scale
  EXPECT_EQ(s.XmlArvPala({}), Rivit({"<ARVOSANAID>8</ARVOSANAID>", "<SUORITUSTYYPPI>1</SUORITUSTYYPPI>"}));
}

TEST_F(SuoritusXml, TagLookup) {
  EXPECT_EQ(TXmlSuoritusUtils::GetXmlSuoritusTag(QStringLiteral("TOPPAIKKAIID")), xstToppaikkaId);
  EXPECT_EQ(TXmlSuoritusUtils::GetXmlSuoritusTag(QStringLiteral("KOROTUSTAIUUSINTA")), xstKorotusTaiUusinta);
  // This lookup is case-sensitive, although SetXMLArvPala accepts element names in lower case.
  EXPECT_EQ(TXmlSuoritusUtils::GetXmlSuoritusTag(QStringLiteral("kurssi")), xstUnknown);
  EXPECT_EQ(TXmlSuoritusUtils::GetXmlSuoritusTag(QString()), xstUnknown);
  // xstUnknown has to stay the last value of the enum: the loop takes every value below it as a
  // real tag, whose name must lead back to it.
  for (int i = 0; i < xstUnknown; ++i) {
    const auto tag = static_cast<TXmlSuoritusTags>(i);
    EXPECT_EQ(TXmlSuoritusUtils::GetXmlSuoritusTag(TXmlSuoritusUtils::TagName(tag)), tag);
  }
}

TEST_F(SuoritusXml, RandomRecordsWrittenAsXmlReadBackIntoAnEmptyRecord) {
  std::mt19937 r(31);
  auto luku = [&r](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); };
  auto kolikko = [&r] { return std::uniform_int_distribution<int>(0, 1)(r) == 1; };
  // Fractions the two-decimal text carries exactly.
  const TMurtoLuku murrot[] = {MakeMurto(1, 3, true), MakeMurto(2, 3, true), MakeMurto(5, 2, true),
                               MakeMurto(7, 4, true), MakeMurto(3, 5, true), MakeMurto(40, 1, true),
                               MakeMurto(-1, 2, true)};
  auto murto = [&] { return murrot[luku(0, std::size(murrot) - 1)]; };
  QStringList kirjoitetut;
  for (int kierros = 0; kierros < 100; ++kierros) {
    SCOPED_TRACE(kierros);
    TCustomSuoritus s;
    if (kolikko()) s.SetKurssiNimi(SatunnainenTeksti(r, 40));
    // Only grades in the fixture's cache are drawn, as any other would be refused on reading and
    // come back as 0.
    if (kolikko()) s.SetArvosana(luku(8, 30));
    // The year is set after the grade, because setting a grade clears it. In this order one record
    // holds both.
    if (kolikko()) s.SetValinta(luku(1901, 2155));
    if (kolikko()) s.SetAloitusPvm(D(luku(1950, 2090), luku(1, 12), luku(1, 28)));
    if (kolikko()) s.SetPvm(D(luku(1950, 2090), luku(1, 12), luku(1, 28)));
    if (kolikko()) s.SetOpareita(murto());
    if (kolikko()) s.SetOpisteita(murto());
    if (kolikko()) s.SetTKIPist(murto());
    if (kolikko()) s.SetOsaamispisteita(murto());
    // Hundredths only, as the XML text has two decimals and anything finer would be rounded.
    if (kolikko()) s.SetTuntimaara(luku(1, 100000) / 100.0);
    if (kolikko()) s.SetAlkuperainenLaajuus(murto());
    if (kolikko()) s.SetPoissaolo(luku(1, 500));
    if (kolikko()) s.SetTyyppi(luku(1, 70000));
    if (kolikko()) s.SetOpettaja(luku(1, 70000));
    if (kolikko()) s.SetKoulu(luku(1, 9));
    if (kolikko()) s.SetLisatieto(SatunnainenTeksti(r, 200));
    // U+0001 is not allowed in XML 1.0, and ]]> needs escaping. This text is not compared directly
    // after reading, only through the rewritten document.
    if (kolikko()) s.SetSanla(SatunnainenTeksti(r, 200) + QChar(0x01) + QStringLiteral("]]>"));
    if (kolikko()) s.SetTyopaikka(luku(1, 900));
    if (kolikko()) s.SetTyossaOppLisatietoja(SatunnainenTeksti(r, 50));
    s.SetSuorTyyppi(luku(1, 2));
    if (kolikko()) s.SetKorotusTaiUusinta(luku(1, 3));
    if (kolikko()) {
      TIntegerArray arv, ope;
      TStringArray tekstit;
      TDateTimeArray pvmt;
      for (int i = luku(1, 5); i > 0; --i) {
        arv.push_back(kolikko() ? luku(10, 30) : 0);
        ope.push_back(kolikko() ? luku(1, 400) : 0);
        pvmt.push_back(kolikko() ? D(2021, luku(1, 12), luku(1, 28)) : 0);
        tekstit.push_back(kolikko() ? SatunnainenTeksti(r, 20) : QString());
      }
      const bool laaj = kolikko();
      s.SetSanlaArv(Linkit(arv), laaj);
      // As in the byte test, the other columns go to the nested form alone, which keeps the plain
      // list plain.
      if (laaj) {
        s.SetSanlaOpe(Linkit(ope));
        s.SetSanlaPvm(TPvmMulti::ToMulti(pvmt));
        s.SetSanlaLisatieto(TTextMulti::ToMulti(tekstit));
      }
    }
    const QString xml = s.XmlArvPala(Nimet());
    // The documents are collected so that one lint call after the loop can check them all.
    kirjoitetut << xml;
    TCustomSuoritus t;
    EXPECT_TRUE(t.SetXMLArvPala(xml, 0, nullptr));
    // Comparing the rewritten document covers every element at once, and the getters below then
    // pin down a few values directly.
    EXPECT_EQ(t.XmlArvPala(Nimet()), xml);
    EXPECT_EQ(t.GetKurssiNimi(), s.GetKurssiNimi());
    EXPECT_EQ(t.GetArvosana(), s.GetArvosana());
    EXPECT_EQ(t.GetSanlaArv(), s.GetSanlaArv());
    EXPECT_EQ(t.GetLisatieto(), s.GetLisatieto());
  }
  QString virhe;
  EXPECT_TRUE(testsupport::XmlLintAccepts(kirjoitetut, &virhe)) << virhe.toStdString();
}

}  // namespace arvbase_test
