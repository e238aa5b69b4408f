/*
 * Checks how TCustomSuoritusHelper turns a student, a grade book and a course into the card and
 * field that hold a completion piece, and how often cards are read on the way. TTestHelper backs
 * it with in-memory cards over two maps, which the Locator fixture fills. Read counts show what is
 * cached. The last test covers the texts of the two modes.
 */
#include "record/GradebookUtils.h"

#include <gtest/gtest.h>

#include "record/GradeTestSupport.h"
#include "support/TestSupport.h"

namespace suoritushelper_test {

using gradetest::KorttiBytes;
using gradetest::TKorttiMap;
using gradetest::TMuistiKortti;

// Grade-book cards link their course in field 1000; the holding cards keep
// one piece per field.
class TTestHelper : public TCustomSuoritusHelper {
 public:
  TTestHelper(TGradebookSuorKantaMode Mode, std::shared_ptr<TKorttiMap> Suor, std::shared_ptr<TKorttiMap> Pk)
      : TCustomSuoritusHelper(Mode), FSuor(std::move(Suor)), FPk(std::move(Pk)) {}
  int SuorLuettu() const { return SuorKortti() ? static_cast<TMuistiKortti*>(SuorKortti())->Luettu->load() : 0; }
  int PkLuettu() const { return PkKortti() ? static_cast<TMuistiKortti*>(PkKortti())->Luettu->load() : 0; }

 protected:
  // The holding card is a grade-book card in grade-book mode.
  void Init() override {
    // Init has to run after construction: a base constructor cannot reach this override, and it
    // needs FSuor and FPk in place.
    SetKortit(std::make_unique<TMuistiKortti>(SuorKantaMode() == gbPkSuor ? FPk : FSuor),
              std::make_unique<TMuistiKortti>(FPk));
  }

 private:
  std::shared_ptr<TKorttiMap> FSuor, FPk;
};

class Locator : public ::testing::Test {
 protected:
  Locator() {
    (*FPk)[7] = KorttiBytes(7, [](TRekKorttiBase& k) {
      k.AddLink(1000, 120);
      k.Add(55, "book piece");
    });
    (*FPk)[8] = KorttiBytes(8, [](TRekKorttiBase& k) { k.AddLink(1000, 130); });
    (*FSuor)[55] = KorttiBytes(55, [](TRekKorttiBase& k) { k.Add(120, "own piece"); });
  }
  std::shared_ptr<TKorttiMap> FSuor = std::make_shared<TKorttiMap>();
  std::shared_ptr<TKorttiMap> FPk = std::make_shared<TKorttiMap>();
};

TEST_F(Locator, StudentRecordModeUsesTheGradeBooksCourse) {
  TTestHelper h(gbOppSuor, FSuor, FPk);
  EXPECT_FALSE(h.SaveEnabled());
  h.SetGradebook(7);
  h.SetStudent(55);
  EXPECT_EQ(h.Course(), 120);
  EXPECT_EQ(h.kortti(), 55);
  // Book 7 links course 120, so the piece sits on student card 55 in field 120.
  EXPECT_EQ(h.Kentta(), 120);
  EXPECT_TRUE(h.SaveEnabled());
  EXPECT_EQ(h.SuoritusPala(), QByteArray("own piece"));
  EXPECT_EQ(h.SuoritusPala(), QByteArray("own piece"));
  EXPECT_EQ(h.SuorLuettu(), 1);
  // Another grade book: its course is read anew.
  h.SetGradebook(8);
  EXPECT_EQ(h.Course(), 130);
  // One read for book 7 and one for book 8. Card 55 has no field 130, so the next piece is empty
  // rather than the cached one.
  EXPECT_EQ(h.PkLuettu(), 2);
  EXPECT_EQ(h.SuoritusPala(), QByteArray());
  // A course written directly wins.
  h.SetCourse(99);
  EXPECT_EQ(h.Course(), 99);
}

TEST_F(Locator, GradeBookModeKeepsAFieldPerStudent) {
  TTestHelper h(gbPkSuor, FSuor, FPk);
  h.SetStudent(55);
  h.SetGradebook(7);
  EXPECT_EQ(h.kortti(), 7);
  EXPECT_EQ(h.Kentta(), 55);
  // No course needed to save.
  EXPECT_TRUE(h.SaveEnabled());
  h.SetStudent(0);
  EXPECT_FALSE(h.SaveEnabled());
  h.SetStudent(55);
  EXPECT_EQ(h.SuoritusPala(), QByteArray("book piece"));
  // Clear drops the cached piece but keeps the student and the book, so the same text returns
  // after a second read.
  h.Clear();
  EXPECT_EQ(h.SuoritusPala(), QByteArray("book piece"));
  EXPECT_EQ(h.SuorLuettu(), 2);
}

}  // namespace suoritushelper_test

namespace suoritushelper_test {

TEST(GradebookMode, TextsBothWays) {
  EXPECT_EQ(TGradebookHelper::SuorKantaModeToString(gbPkSuor), QStringLiteral("gradebook-pksuor-kanta"));
  EXPECT_EQ(TGradebookHelper::SuorKantaModeToString(gbOppSuor), QStringLiteral("gradebook-oppsuor-kanta"));
  for (const auto m : {gbPkSuor, gbOppSuor})
    EXPECT_EQ(TGradebookHelper::StringToSuorKantaMode(TGradebookHelper::SuorKantaModeToString(m)), m);
  // The match is case-sensitive, and a text that matches neither mode falls back to gbPkSuor.
  EXPECT_EQ(TGradebookHelper::StringToSuorKantaMode(QStringLiteral("Gradebook-oppsuor-kanta")), gbPkSuor);
}

}  // namespace suoritushelper_test
