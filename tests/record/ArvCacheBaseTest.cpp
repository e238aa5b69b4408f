/*
 * Tests the in-memory cache of grades, which is filled from grade cards and then answers questions
 * by grade number. Most tests feed cards straight in through the helpers Kortti and Arvosana; one
 * goes through a register's change and delete events instead. A grade's number is its place in the
 * cache, so Count() is the highest number seen and lookups must cope with gaps and numbers out of
 * range. On top of the plain fields come the choices: nearest grade, failing grade, sorted choice
 * list and order of search hits. The cache is read from work threads while cards change, and one
 * instance can be installed for the whole program.
 */
#include "record/ArvCacheBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "Utils/Locale.h"
#include "record/GradeTestSupport.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "record/multi.h"
#include "support/TestSupport.h"

namespace arvcache_test {

// Failed performances of course types in HylsyTyypit count as completed.
class TTestArvosanat : public TCustomArvoSanat {
 public:
  // Counts the calls, so a test can prove not only the answer but also whether the course type was
  // asked about at all.
  bool HuomioiHylsySuorituksena(int32_t Kurssityyppi) override {
    ++Kysytty;
    return HylsyTyypit.count(Kurssityyppi) > 0;
  }
  // A plain set without a lock: it must be filled before other threads start asking, and left
  // alone after that.
  std::set<int32_t> HylsyTyypit;
  // Atomic, because the work threads of one test reach the counter at the same time.
  std::atomic<int> Kysytty{0};
};

// The least that makes the register class usable. It holds no cards and serves as the source of
// change and delete events.
class TTestKanta : public TCustomKanta {
 public:
  int32_t MaxKortteja() override { return 0; }
};

// Feeds one card to the cache as if it had just changed, with no register as the sender. The card
// is a local that dies on return, so the cache must keep its own copies of the values.
void Kortti(TCustomArvoSanat& A, int32_t Nro, const std::function<void(TRekKortti&)>& Tayta) {
  TRekKortti k;
  k.Setkortti(Nro);
  Tayta(k);
  A.ArvosanaChanged(nullptr, &k);
}

// A grade with its value text, number, scale and school list.
void Arvosana(TCustomArvoSanat& A, int32_t Nro, const QString& Arv, double Num, int32_t Asteikko,
              const TIntegerArray& Koulut = {}, const std::function<void(TRekKortti&)>& Lisaksi = {}) {
  // Lisaksi runs last, so a test can put further fields on top of these four. An empty Koulut
  // means that the grade is not limited to certain schools.
  Kortti(A, Nro, [&](TRekKortti& k) {
    k.AddText(2, Arv);
    k.AddDecimal(3, Num);
    k.AddLink(7, Asteikko);
    k.Add(15, TLinkMulti::ToMulti(Koulut));
    if (Lisaksi) Lisaksi(k);
  });
}

// The user-interface language of this thread for one scope.
class TKieliScope {
 public:
  // Changes a thread-wide variable. The destructor puts the old value back even when a fatal check
  // leaves the test early.
  explicit TKieliScope(int32_t Kieli) : FVanha(ThreadLangId) { ThreadLangId = Kieli; }
  ~TKieliScope() { ThreadLangId = FVanha; }

 private:
  int32_t FVanha;
};

TEST(ArvCacheBase, NumbersWithoutAGradeGiveTheDefaults) {
  TTestArvosanat a;
  Arvosana(a, 3, QStringLiteral("8"), 8, 1, {2}, [](TRekKortti& k) {
    // Card 3 gets all its flags set, so a value leaking to a neighbouring number would be seen
    // below.
    for (int f : {1, 4, 5, 6, 11, 12, 14, 70, 71}) k.AddBoolean(f, true);
    k.AddText(8, QStringLiteral("k"));
    k.AddText(10, QStringLiteral("hyvä"));
    k.AddText(16, QStringLiteral("Hylätty"));
  });
  Arvosana(a, 7, QStringLiteral("9"), 9, 1);
  // The highest card number, not the number of cards: two cards were added, and 1, 2, 4, 5 and 6
  // are gaps.
  EXPECT_EQ(a.Count(), 7);
  // Covers gaps, the number just past the end, zero and a negative number; all must act alike,
  // without an index error.
  for (int32_t k : {1, 2, 4, 5, 6, 8, 0, -1}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(a.Arv(k), QString());
    EXPECT_EQ(a.Kirjaimin(k), QString());
    EXPECT_EQ(a.Num(k), 0);
    EXPECT_EQ(a.Asteikko(k), 0);
    EXPECT_EQ(a.Key(k), QChar(0));
    EXPECT_TRUE(a.Koulut(k).empty());
    EXPECT_EQ(a.KoskiArvosana(k), QString());
    EXPECT_EQ(a.OpintopolkuArvosana(k), QString());
    EXPECT_FALSE(a.Arkistoitu(k) || a.Hylatty(k) || a.Etenemiseste(k) || a.Vapautus(k) || a.IsNumero(k) ||
                 a.LasketaanKa(k) || a.HuomioiKurssilaskutus(k) || a.HuomioiValintana(k) ||
                 a.Osallistumismerkinta(k) || a.LasketaanOv(k, 5) || a.SallittuKoululle(k, 0) ||
                 a.KoskiHylatty(k));
    EXPECT_EQ(a.LocaleArv(k, 1), QString());
    EXPECT_EQ(a.LocaleKey(k, 1), QChar(0));
    EXPECT_EQ(a.GetGrade(k), nullptr);
  }
  EXPECT_EQ(a.Count(), 7);  // lookups never grow the list
}

TEST(ArvCacheBase, EveryFieldComesFromItsCardField) {
  TTestArvosanat a;
  Kortti(a, 2, [](TRekKortti& k) {
    k.AddBoolean(1, true);
    k.AddText(2, QStringLiteral("S"));
    k.AddDecimal(3, 7.5);
    k.AddBoolean(4, true);
    k.AddBoolean(5, true);
    k.AddBoolean(6, true);
    k.AddLink(7, 300);
    // Two letters on purpose: the key is the first one alone, 's'.
    k.AddText(8, QStringLiteral("sx"));
    k.AddText(10, QStringLiteral("suoritettu"));
    k.AddBoolean(11, true);
    k.AddBoolean(12, true);
    k.AddText(13, QStringLiteral("info"));
    k.AddBoolean(14, true);
    // 300 does not fit in one byte, so a school number cut to a byte would show here. The scale in
    // field 7 uses the same value.
    k.Add(15, TLinkMulti::ToMulti({4, 300}));
    k.AddText(16, QStringLiteral("Hyväksytty"));
    k.AddText(19, QStringLiteral("OP"));
    k.AddText(20, QStringLiteral("P"));
    k.AddText(25, QStringLiteral("G"));
    k.AddText(30, QStringLiteral("S-fi"));
    k.AddText(21, QStringLiteral("passed"));
    k.AddText(31, QStringLiteral("suoritettu-fi"));
    k.AddText(40, QStringLiteral("q"));
    k.AddText(42, QStringLiteral("e"));
    k.AddText(51, QStringLiteral("info-sv"));
    k.AddBoolean(70, true);
    k.AddBoolean(71, true);
  });
  EXPECT_TRUE(a.Arkistoitu(2));
  EXPECT_EQ(a.Arv(2), QStringLiteral("S"));
  EXPECT_EQ(a.Num(2), 7.5);
  // The grade is also marked as failed, but its own flag in field 4 is enough. Course type 0 does
  // not matter.
  EXPECT_TRUE(a.LasketaanOv(2, 0));
  EXPECT_TRUE(a.LasketaanKa(2));
  EXPECT_TRUE(a.Hylatty(2));
  EXPECT_EQ(a.Asteikko(2), 300);
  EXPECT_EQ(a.Key(2), QLatin1Char('s'));
  EXPECT_EQ(a.Kirjaimin(2), QStringLiteral("suoritettu"));
  EXPECT_TRUE(a.Etenemiseste(2));
  EXPECT_TRUE(a.HuomioiKurssilaskutus(2));
  EXPECT_TRUE(a.Osallistumismerkinta(2));
  EXPECT_EQ(a.Koulut(2), TIntegerArray({4, 300}));
  EXPECT_EQ(a.KoskiArvosana(2), QStringLiteral("Hyväksytty"));
  EXPECT_TRUE(a.KoskiHyvaksytty(2));
  EXPECT_FALSE(a.KoskiHylatty(2));
  EXPECT_EQ(a.OpintopolkuArvosana(2), QStringLiteral("OP"));
  EXPECT_TRUE(a.HuomioiValintana(2));
  EXPECT_TRUE(a.Vapautus(2));
  EXPECT_FALSE(a.IsNumero(2));

  // Value texts run 30, 25, 20 by language; an empty text or a language
  // other than 1..3 falls back to the base text.
  struct Case {
    int32_t Kieli;
    const char* Arv;
    const char* Kirjaimin;
    const char* Info;
    char Key;
  };
  // The fallback is made for each text separately. Language 2 has a value text and an info text
  // but no written form and no key, so its row mixes "G" and "info-sv" with the base texts
  // "suoritettu" and 's'.
  const Case cases[] = {
      {1, "S-fi", "suoritettu-fi", "info", 'q'},
      {2, "G", "suoritettu", "info-sv", 's'},
      {3, "P", "passed", "info", 'e'},
      {4, "S", "suoritettu", "info", 's'},
      {-1, "S", "suoritettu", "info", 's'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kieli);
    EXPECT_EQ(a.LocaleArv(2, c.Kieli), QString::fromUtf8(c.Arv));
    EXPECT_EQ(a.LocaleKirjaimin(2, c.Kieli), QString::fromUtf8(c.Kirjaimin));
    EXPECT_EQ(a.LocaleInfo(2, c.Kieli), QString::fromUtf8(c.Info));
    EXPECT_EQ(a.LocaleKey(2, c.Kieli), QLatin1Char(c.Key));
  }
  {
    TKieliScope ruotsi(2);  // language 0 is the user interface's
    EXPECT_EQ(a.LocaleArv(2, 0), QStringLiteral("G"));
  }

  // The caller owns the returned object. Its language arrays count from 0, so index 1 is language
  // 2 and index 2 is language 3.
  const std::unique_ptr<THoploApiGrade> g = a.GetGrade(2);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Id, 2);
  EXPECT_EQ(g->Caption, QStringLiteral("S"));
  EXPECT_EQ(g->Number, 7.5);
  EXPECT_EQ(g->Written, QStringLiteral("suoritettu"));
  EXPECT_EQ(g->Info, QStringLiteral("info"));
  EXPECT_TRUE(g->Failed);
  EXPECT_EQ(g->CaptionLoc, (TLocString{QStringLiteral("S-fi"), QStringLiteral("G"), QStringLiteral("P")}));
  EXPECT_EQ(g->WrittenLoc[2], QStringLiteral("passed"));
  EXPECT_EQ(g->InfoLoc[1], QStringLiteral("info-sv"));
}

TEST(ArvCacheBase, NumericGradeIsAnIntegerTextEqualToItsNumber) {
  struct Case {
    const char* Arv;
    double Num;
    bool Numero;
  };
  // Both conditions must hold. Spaces around the digits are allowed, "8-" is not an integer, and
  // "7" with 7.5 or "9" with 10 disagree with their number. The empty text is not a numeric grade
  // although its number is 0, whereas "0" is.
  const Case cases[] = {
      {"8", 8, true},     {" 8 ", 8, true}, {"8-", 7.75, false}, {"S", 0, false},
      {"", 0, false},     {"7", 7.5, false}, {"0", 0, true},     {"-1", -1, true},
      {"10", 10.0, true}, {"9", 10, false},
  };
  TTestArvosanat a;
  int32_t nro = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arv);
    Arvosana(a, ++nro, QString::fromUtf8(c.Arv), c.Num, 1);
    EXPECT_EQ(a.IsNumero(nro), c.Numero);
  }
}

TEST(ArvCacheBase, NearestGradeToANumber) {
  TTestArvosanat a;
  Arvosana(a, 1, QStringLiteral("7"), 7, 1);
  Arvosana(a, 2, QStringLiteral("8"), 8, 1);
  Arvosana(a, 3, QStringLiteral("7½"), 7.5, 2);
  Arvosana(a, 4, QStringLiteral("9"), 9, 1, {5});
  Arvosana(a, 5, QStringLiteral("10"), 10, 1, {}, [](TRekKortti& k) { k.AddBoolean(1, true); });
  // The same number as card 2, to show that the lower card number wins when two grades are equally
  // near.
  Arvosana(a, 6, QStringLiteral("8b"), 8, 1);
  struct Case {
    double Num;
    int32_t Skaala;
    int32_t Koulu;
    int32_t Tulos;
  };
  // The smallest distance wins: 7.4 is 0.4 from the 7 and 0.6 from the 8, so card 1 is taken. At
  // 7.5 both are 0.5 away and the 8 wins.
  const Case cases[] = {
      {7.5, 1, 0, 2},    // a tie goes to the higher value
      {7.5, 0, 0, 3},    // scale 0: every scale
      {10, 1, 0, 4},     // the archived 10 is never taken; school 0 matches every list
      {10, 1, 3, 2},     // the 9 is only for school 5; 8 of card 2 before card 6
      {10, 1, 5, 4},
      {7.4, 1, 0, 1},
      {100, 7, 0, 0},    // no grade on that scale
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Num << " scale " << c.Skaala << " school " << c.Koulu);
    EXPECT_EQ(a.Num2Arvosana(c.Num, c.Skaala, c.Koulu), c.Tulos);
  }
}

TEST(ArvCacheBase, FailingGradeForASchool) {
  TTestArvosanat a;
  // A barrier (not failed) listed for school 5 and a failed grade for school 2.
  Arvosana(a, 1, QStringLiteral("E"), 0, 1, {5}, [](TRekKortti& k) { k.AddBoolean(11, true); });
  Arvosana(a, 2, QStringLiteral("H"), 0, 1, {2}, [](TRekKortti& k) { k.AddBoolean(6, true); });
  // When barriers are allowed, the barrier is taken even though it is listed for school 5 and
  // school 2 has a failed grade of its own. With the last argument true only card 2 qualifies, and
  // scale 9 has no grades, which gives 0.
  EXPECT_EQ(a.HylattyArvosana(2, 1, false), 1);
  EXPECT_EQ(a.HylattyArvosana(2, 1, true), 2);
  EXPECT_EQ(a.HylattyArvosana(2, 9, false), 0);

  TTestArvosanat b;
  Arvosana(b, 1, QStringLiteral("H5"), 0, 1, {5}, [](TRekKortti& k) { k.AddBoolean(6, true); });
  Arvosana(b, 2, QStringLiteral("H"), 0, 1, {}, [](TRekKortti& k) { k.AddBoolean(6, true); });
  Arvosana(b, 3, QStringLiteral("H2"), 0, 1, {2}, [](TRekKortti& k) { k.AddBoolean(6, true); });
  // A second failed grade for the same school: between equals the first one, card 3, is expected.
  Arvosana(b, 4, QStringLiteral("H2b"), 0, 1, {2}, [](TRekKortti& k) { k.AddBoolean(6, true); });
  Arvosana(b, 5, QStringLiteral("E"), 0, 2, {}, [](TRekKortti& k) { k.AddBoolean(11, true); });
  Arvosana(b, 6, QStringLiteral("E2"), 0, 2, {2}, [](TRekKortti& k) { k.AddBoolean(11, true); });
  struct Case {
    int32_t Koulu;
    int32_t Asteikko;
    bool VainHylsy;
    int32_t Tulos;
  };
  // Within one kind the order is the school's own grade, then one without a school list, then
  // another school's. Scale 0 takes in all scales: for school 2 the candidates are then the failed
  // cards 1 to 4 and the barriers 5 and 6, and its own barrier 6 is chosen over its failed card 3.
  const Case cases[] = {
      {2, 1, false, 3},  // the school's own failed grade before the general one
      {7, 1, false, 2},  // general failed grade before another school's
      {5, 1, true, 1},
      {3, 2, false, 5},  // general barrier before another school's
      {2, 2, false, 6},  // the school's own barrier at once
      {2, 0, false, 6},
      {0, 0, false, 5},  // school 0 matches every grade: its barrier comes at once
      {3, 2, true, 0},   // barriers do not count for failed grades only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "school " << c.Koulu << " scale " << c.Asteikko << " " << c.VainHylsy);
    EXPECT_EQ(b.HylattyArvosana(c.Koulu, c.Asteikko, c.VainHylsy), c.Tulos);
  }
}

TEST(ArvCacheBase, FailedGradeCountsInScopeOnlyWhereTheCourseTypeSaysSo) {
  TTestArvosanat a;
  a.HylsyTyypit = {5};
  Arvosana(a, 1, QStringLiteral("H"), 0, 1, {}, [](TRekKortti& k) { k.AddBoolean(6, true); });
  Arvosana(a, 2, QStringLiteral("8"), 8, 1, {}, [](TRekKortti& k) { k.AddBoolean(4, true); });
  Arvosana(a, 3, QStringLiteral("7"), 7, 1);
  // Course type 0 gives false without a call to the virtual method, as the counter shows.
  EXPECT_FALSE(a.LasketaanOv(1, 0));
  EXPECT_EQ(a.Kysytty, 0);
  EXPECT_TRUE(a.LasketaanOv(1, 5));
  EXPECT_FALSE(a.LasketaanOv(1, 6));
  // One question for type 5 and one for type 6; the answers are not remembered from one call to
  // the next in a way that would hide the second.
  EXPECT_EQ(a.Kysytty, 2);
  // The flag in field 4 settles this one, so the course type is not asked about here either.
  EXPECT_TRUE(a.LasketaanOv(2, 6));
  EXPECT_FALSE(a.LasketaanOv(3, 5));  // not failed: the course type is not asked
  EXPECT_EQ(a.Kysytty, 2);
}

TEST(ArvCacheBase, SchoolsAGradeMayBeUsedIn) {
  TTestArvosanat a;
  Arvosana(a, 1, QStringLiteral("8"), 8, 1);
  Arvosana(a, 2, QStringLiteral("9"), 9, 1, {2, 5});
  // Card 1 has an empty school list and is allowed everywhere, even in a school that no card
  // mentions.
  EXPECT_TRUE(a.SallittuKoululle(1, 7));
  EXPECT_TRUE(a.SallittuKoululle(2, 5));
  // School 0 stands for no particular school and passes any list.
  EXPECT_TRUE(a.SallittuKoululle(2, 0));
  EXPECT_FALSE(a.SallittuKoululle(2, 3));
  // The school lists play no part here: card 2 is limited to schools 2 and 5 and is still
  // included.
  EXPECT_EQ(a.AsteikonArvosanat(1), TIntegerArray({1, 2}));
  EXPECT_TRUE(a.AsteikonArvosanat(2).empty());
}

TEST(ArvCacheBase, SortedChoiceListOfAScale) {
  TTestArvosanat a;
  Arvosana(a, 1, QStringLiteral("10"), 10, 1, {}, [](TRekKortti& k) { k.AddText(8, QStringLiteral("0")); });
  Arvosana(a, 2, QStringLiteral("4"), 4, 1, {}, [](TRekKortti& k) {
    k.AddText(10, QStringLiteral("hylätty"));
    k.AddText(30, QStringLiteral("4fi"));
  });
  Arvosana(a, 3, QStringLiteral("S"), 0, 1, {}, [](TRekKortti& k) { k.AddText(10, QStringLiteral("suoritettu")); });
  Arvosana(a, 4, QStringLiteral("-"), -1, 1);
  Arvosana(a, 5, QString(), 6, 1);  // no text at all: not listed
  Arvosana(a, 6, QString(), 7, 1, {}, [](TRekKortti& k) { k.AddText(10, QStringLiteral("seitsemän")); });
  Arvosana(a, 7, QStringLiteral("5"), 5, 1, {5});
  Arvosana(a, 8, QStringLiteral("9"), 9, 1, {2, 5});
  Arvosana(a, 9, QStringLiteral("8"), 8, 1, {}, [](TRekKortti& k) { k.AddBoolean(1, true); });
  Arvosana(a, 10, QStringLiteral("6"), 6, 2);
  Arvosana(a, 11, QStringLiteral("4b"), 4, 1);

  // Joins number and name for each entry, so that one comparison covers the selection, the order
  // and the texts.
  auto nimet = [](const THoploArvosanat& l) {
    QStringList r;
    for (const THoploArvosana& e : l) r << QStringLiteral("%1:%2").arg(e.Numero).arg(e.Nimi);
    return r.join(QLatin1Char(' '));
  };
  // Language 4 has no texts of its own, so the base texts are used. The order is by grade number,
  // with the 4 of card 2 before the 4b of card 11; grades whose number is zero or less, "-" and
  // "S", come last. Card 6 has no value text and is listed by its written form. Card 9 is archived
  // and card 10 is on another scale, so both are absent.
  EXPECT_EQ(nimet(a.GetSortedArvLista(1, 4, {}, false)),
            QStringLiteral("2:4 11:4b 7:5 6:seitsemän 8:9 1:10 4:- 3:S"));
  // School 2 drops card 7, which is for school 5 alone, but keeps card 8. The last argument adds
  // the written form after the value. Card 6 has nothing but the written form, and it is not
  // repeated.
  EXPECT_EQ(nimet(a.GetSortedArvLista(1, 1, {2}, true)),
            QStringLiteral("2:4fi hylätty 11:4b 6:seitsemän 8:9 1:10 4:- 3:S suoritettu"));
  const THoploArvosanat l = a.GetSortedArvLista(1, 4, {}, false);
  // Index 5 is card 1, the "10", whose key is '0'. Card 2 at index 0 has no key text and gives the
  // null character.
  EXPECT_EQ(l[5].ArvNum, 10);
  EXPECT_EQ(l[5].Nappain, QLatin1Char('0'));
  EXPECT_EQ(l[0].Nappain, QChar(0));
  // Scale 0 gives an empty list here, unlike in the nearest-grade and failing-grade searches,
  // where it means every scale.
  EXPECT_EQ(nimet(a.GetSortedArvLista(0, 4, {}, false)), QString());
}

// A grade search comes back in the texts' order; the hits are put in the
// order of each scale's choice list, a scale's grades together.
TEST(ArvCacheBase, GradeSearchHitsRunAsTheScalesChoiceLists) {
  TTestArvosanat a;
  Arvosana(a, 1, QStringLiteral("10"), 10, 1);
  Arvosana(a, 2, QStringLiteral("4"), 4, 1);
  Arvosana(a, 3, QStringLiteral("5"), 5, 1);
  Arvosana(a, 4, QStringLiteral("S"), 0, 1);
  Arvosana(a, 5, QStringLiteral("H"), 0, 2);
  Arvosana(a, 6, QStringLiteral("3"), 3, 2);
  Arvosana(a, 7, QStringLiteral("9"), 9, 1, {}, [](TRekKortti& k) { k.AddBoolean(1, true); });
  // In the mixed case scale 1 comes out as 4, 5, 10, S and scale 2 as 3, H. In the third case the
  // unknown 99 comes first. The archived 9 is not in its scale's choice list, so it follows the
  // listed grades, although by its number it would precede the 10.
  const struct {
    const char* Nimi;
    std::vector<int32_t> Osumat;
    std::vector<int32_t> Odotettu;
  } tapaukset[] = {
      {"one scale", {1, 2, 3, 4}, {2, 3, 1, 4}},
      {"two scales mixed", {1, 6, 2, 3, 5, 4}, {2, 3, 1, 4, 6, 5}},
      {"unknown and archived grades", {99, 7, 1, 2}, {99, 2, 1, 7}},
      {"nothing", {}, {}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TPikaHakuOsumat osumat;
    // The text repeats the number, so a sort that moved numbers without their texts would be
    // caught.
    for (int32_t n : t.Osumat) osumat.push_back({n, QString::number(n)});
    a.JarjestaValintaListaksi(osumat);
    std::vector<int32_t> tulos;
    for (const TPikaHakuOsuma& o : osumat) {
      EXPECT_EQ(o.Nimi, QString::number(o.Numero)) << "a hit keeps its text";
      tulos.push_back(o.Numero);
    }
    EXPECT_EQ(tulos, t.Odotettu);
  }
}

TEST(ArvCacheBase, ChangedCardIsReadWholeAndDeletedCardForgotten) {
  TTestArvosanat a;
  TTestKanta kanta;
  a.SetEvents(&kanta);
  // The second call must not register again, otherwise each change would be handled twice.
  a.SetEvents(&kanta);
  EXPECT_EQ(kanta.KorttiChangeEventCount(), 1);
  EXPECT_EQ(kanta.KorttiDeleteEventCount(), 1);

  TRekKortti k;
  k.Setkortti(4);
  k.AddText(2, QStringLiteral("H"));
  k.AddBoolean(6, true);
  k.AddText(10, QStringLiteral("hylätty"));
  k.Add(15, TLinkMulti::ToMulti({3}));
  kanta.AnnounceChange(&k);
  EXPECT_TRUE(a.Hylatty(4));
  EXPECT_EQ(a.Count(), 4);

  // Empties three fields of the same card. The cache must read the card as a whole: if it updated
  // only the fields that have a value, the old failed flag, written form and school would remain.
  k.Add(6, {});
  k.Add(10, {});
  k.Add(15, {});
  kanta.AnnounceChange(&k);
  EXPECT_FALSE(a.Hylatty(4));
  EXPECT_EQ(a.Kirjaimin(4), QString());
  EXPECT_TRUE(a.Koulut(4).empty());
  EXPECT_EQ(a.Arv(4), QStringLiteral("H"));

  kanta.AnnounceDelete(4);
  EXPECT_EQ(a.Arv(4), QString());
  // Deleting clears the grade but keeps its place, so the numbers of other grades do not shift.
  EXPECT_EQ(a.Count(), 4);
  // Numbers past the end or below zero, and a changed card numbered 0, are ignored and do not
  // alter the size.
  kanta.AnnounceDelete(9);
  kanta.AnnounceDelete(-1);
  k.Setkortti(0);
  kanta.AnnounceChange(&k);
  EXPECT_EQ(a.Count(), 4);
}

TEST(ArvCacheBase, WorkThreadsAskWhileGradesChange) {
  TTestArvosanat a;
  a.HylsyTyypit = {1};
  for (int32_t n = 1; n <= 20; ++n) Arvosana(a, n, QString::number(n), n, 1);
  std::atomic<bool> loppu{false};
  std::vector<std::thread> kysyjat;
  for (int t = 0; t < 3; ++t)
    kysyjat.emplace_back([&a, &loppu] {
      // The results are thrown away: the point is that reading through several paths at once
      // neither crashes nor hangs while the main thread writes.
      while (!loppu) {
        (void)a.GetSortedArvLista(1, 1, {}, true);
        (void)a.Num2Arvosana(7.5, 1, 0);
        (void)a.LasketaanOv(5, 1);
        (void)a.Arv(7);
      }
    });
  for (int i = 0; i < 300; ++i) {
    // Goes round the numbers 1 to 25. The cache starts with 20 grades, so it also has to grow
    // while the others read. Number 25 is first met at i = 24, a deletion of a grade not yet
    // there, and is added at i = 49.
    const int32_t n = 1 + i % 25;
    if (i % 3 == 0)
      a.ArvosanaDeleted(nullptr, n);
    else
      Arvosana(a, n, QString::number(n), n, 1, {}, [](TRekKortti& k) { k.AddBoolean(6, true); });
  }
  // Must be set before the joins, because the readers loop until they see it.
  loppu = true;
  for (std::thread& t : kysyjat) t.join();
  // Grades are deleted right up to the end of the loop, but deletion does not shrink the cache.
  EXPECT_EQ(a.Count(), 25);
}

TEST(ArvCacheBase, ProgramWideCacheIsTheInstalledOne) {
  // Whatever was installed before the test, possibly nothing, must be back at the end. Both caches
  // are declared outside the scopes, so they outlive their installation.
  TCustomArvoSanat* vanha = ArvosanaCache();
  TTestArvosanat a, b;
  {
    gradetest::TArvosanaScope asennus(&a);
    EXPECT_EQ(ArvosanaCache(), &a);
    {
      gradetest::TArvosanaScope sisempi(&b);
      EXPECT_EQ(ArvosanaCache(), &b);
    }
    EXPECT_EQ(ArvosanaCache(), &a);
  }
  EXPECT_EQ(ArvosanaCache(), vanha);
}

}  // namespace arvcache_test
