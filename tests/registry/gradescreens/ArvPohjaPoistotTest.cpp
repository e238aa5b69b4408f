// The study-record panel's bulk removals as the registry server receives
// them in one save: the course changes and the field-1 marker that names
// the removal.
#include <gtest/gtest.h>

#include <map>

#include "record/kouluntiedot.h"
#include "record/kortti.h"
#include "registry/gradescreens/ArvPohjaTestSupport.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/grades/CliArv.h"
#include "support/FakeRegistryPkPohja.h"

using namespace arvpohjatest;

namespace {

class ArvPohjaPoistotTest : public ArvPohjaFixture {
 protected:
  // The save's study-record changes: the courses (field, new, old) and the
  // marker of field 1.
  struct TTulos {
    std::vector<TFakeTallennettu> Kurssit;
    QByteArray Merkki;
  };
  TTulos Tallennus() {
    TTulos t;
    for (const TFakeTallennettu& m : Rekisterista(Tallenna(), QStringLiteral("OppSuor"))) {
      if (m.Kentta == 1) {
        EXPECT_TRUE(m.Tieto.isEmpty());
        t.Merkki = m.Vanha;
      } else {
        t.Kurssit.push_back(m);
      }
    }
    return t;
  }
  // Each case starts from the demo student's records as stored.
  void Palauta() {
    if (FAlkuperainen.empty()) {
      ASSERT_TRUE(Store().CardFields(QStringLiteral("OppSuor"), 1, FAlkuperainen));
    }
    Store().Put(QStringLiteral("OppSuor"), 1, FAlkuperainen);
  }
  std::map<int32_t, QByteArray> FAlkuperainen;
  static std::vector<int32_t> Kentat(const TTulos& T) {
    std::vector<int32_t> out;
    for (const TFakeTallennettu& m : T.Kurssit) out.push_back(m.Kentta);
    return out;
  }
};

// Removing performances: of one grade (the marker with the grade
// right-aligned in five), of one course (its number cut to five), all.
TEST_F(ArvPohjaPoistotTest, PerformancesAndTheirMarkers) {
  struct Case {
    const char* nimi;
    int32_t koodi;
    std::vector<int32_t> kurssit;
    QByteArray merkki;
  } const cases[] = {
      {"grade card 5", 5, {4, 13}, "KAIKKISUOR    5"},
      {"a grade no record has", 9, {}, "KAIKKISUOR    9"},
      {"course 23", -23, {23}, "KAIKKISUOR  -23"},
      {"a course without a record", -1234, {}, "KAIKKISUOR-1234"},
      {"a number cut to five", -12345, {}, "KAIKKISUOR-1234"},
      {"all", 0, {2, 3, 4, 5, 6, 12, 13, 23}, "KAIKKISUOR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    Palauta();
    TArvPohja* p = Avaa(Kaikki());
    std::map<int32_t, QByteArray> ennen;
    for (int32_t k : c.kurssit) ennen[k] = p->Opsi()->SuoritusKortti()->Get(k);
    p->PoistaSuoritukset(c.koodi);
    EXPECT_TRUE(p->IsChanged());
    const TTulos t = Tallennus();
    EXPECT_EQ(t.Merkki, c.merkki);
    EXPECT_EQ(Kentat(t), c.kurssit);
    for (const TFakeTallennettu& m : t.Kurssit) {
      EXPECT_TRUE(m.Tieto.isEmpty()) << m.Kentta << ": its only record goes";
      EXPECT_EQ(m.Vanha, ennen[m.Kentta]);
    }
  }
}

// Removing the current school year's choices removes the earlier years'
// too; 0 removes all; the marker names the year.
TEST_F(ArvPohjaPoistotTest, ChoicesOfAYearAndBefore) {
  SetKoulunLukuvuosi(2026);
  struct Case {
    int32_t vuosi;
    std::vector<int32_t> jaavat;
    QByteArray merkki;
  } const cases[] = {
      {2026, {23}, "KAIKKIVAL-2026"},
      {2027, {2, 3, 4, 5, 6, 12, 13}, "KAIKKIVAL 2027"},
      {0, {}, "KAIKKIVAL 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vuosi);
    Palauta();
    TArvPohja* p = Avaa(Kaikki());
    p->PoistaValinnat(c.vuosi);
    std::vector<int32_t> jaavat;
    for (int32_t k : {2, 3, 4, 5, 6, 12, 13, 23})
      if (p->Opsi()->GetValinta(k) > 0) jaavat.push_back(k);
    EXPECT_EQ(jaavat, c.jaavat);
    const TTulos t = Tallennus();
    EXPECT_EQ(t.Merkki, c.merkki);
    EXPECT_EQ(t.Kurssit.size(), 8 - c.jaavat.size());
    for (const TFakeTallennettu& m : t.Kurssit) EXPECT_EQ(m.Vanha, QByteArray("IGNORE"));
  }
}

// Absences go from each course's current record only.
TEST_F(ArvPohjaPoistotTest, AbsencesOfTheCurrentRecordOnly) {
  TSuoritus s{TSuoritusLahteet{}};
  s.SetValinta(2026);
  s.SetPoissaolo(4);
  s.UusiSuoritus();
  s.SetValinta(2026);
  s.SetPoissaolo(3);
  ASSERT_EQ(s.GetSuoritusLkm(), 2);
  Store().PutField(QStringLiteral("OppSuor"), 1, 24, s.ArvPala());
  TArvPohja* p = Avaa(Kaikki());
  p->PoistaPoissaolot();
  const TTulos t = Tallennus();
  EXPECT_EQ(t.Merkki, QByteArray("KAIKKIPOIS"));
  ASSERT_EQ(Kentat(t), std::vector<int32_t>{24});
  TSuoritus nyt{TSuoritusLahteet{}};
  nyt.SetArvPala(t.Kurssit[0].Tieto);
  nyt.SetIndex(1);
  EXPECT_EQ(nyt.GetPoissaolo(), 0);
  nyt.SetIndex(2);
  EXPECT_EQ(nyt.GetPoissaolo(), 4);
}

}  // namespace
