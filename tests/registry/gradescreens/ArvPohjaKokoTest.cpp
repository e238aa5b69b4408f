// The study-record panel's sizes: one step at a time with its two buttons,
// the student's name and the previous and next students while enlarged,
// and the small state kept in the user's settings.
#include <gtest/gtest.h>

#include "platform/Buttons.h"
#include "platform/StdCtrls.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/ArvPohjaTestSupport.h"
#include "registry/gradescreens/arvpohja.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "support/RealInput.h"

using namespace arvpohjatest;

namespace {

class ArvPohjaKokoTest : public ArvPohjaFixture {};

// Normal, enlarged and small: a step at a time, the window told each time.
TEST_F(ArvPohjaKokoTest, TheSizeButtonsStepThroughTheStates) {
  TArvPohja* p = Avaa(Kaikki());
  ASSERT_NE(p->MaxButton(), nullptr) << "the window handles the resizing";
  int kerrat = 0;
  const TNotifyEvent vanha = p->OnMinMax;
  p->OnMinMax = [&](TObject* S) {
    ++kerrat;
    if (vanha) vanha(S);
  };
  struct Case {
    const char* nimi;
    bool suurenna;
    bool iso, pieni;
  } const cases[] = {
      {"enlarged", true, true, false},  {"back to normal", false, false, false}, {"small", false, false, true},
      {"normal from small", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    (c.suurenna ? p->MaxButton() : p->MinButton())->Click();
    EXPECT_EQ(p->Big(), c.iso);
    EXPECT_EQ(p->Small(), c.pieni);
    EXPECT_EQ(p->MaxButton()->Enabled(), !c.iso);
    EXPECT_EQ(p->MinButton()->Enabled(), !c.pieni);
    EXPECT_EQ(p->PrevButton()->Visible(), c.iso);
    EXPECT_EQ(p->OppNimiLabel()->Visible(), c.iso);
  }
  EXPECT_EQ(kerrat, 4);
  p->OnMinMax = vanha;
}

// Enlarged: the student's name beside the arrows, which follow the name
// list; a new card returns the panel to normal size.
TEST_F(ArvPohjaKokoTest, EnlargedTheArrowsMoveThroughTheNameList) {
  TArvPohja* p = Avaa(Kaikki());
  p->MaxButton()->Click();
  ASSERT_TRUE(p->Big());
  const QString nimi =
      p->henkedit()->GetKorttiText(2) + QLatin1Char(' ') + p->henkedit()->GetKorttiText(3);
  EXPECT_EQ(p->OppNimiLabel()->Caption(), nimi);
  EXPECT_LT(p->OppNimiLabel()->Left() + p->OppNimiLabel()->Width(), p->PrevButton()->Left());
  EXPECT_FALSE(p->PrevButton()->Enabled()) << "the first name";
  EXPECT_TRUE(p->NextButton()->Enabled());
  p->NextButton()->Click();
  Application->ProcessMessages();
  EXPECT_EQ(p->Index(), 2);
  EXPECT_TRUE(p->PrevButton()->Enabled());
  p->NextButton()->Click();
  Application->ProcessMessages();
  EXPECT_EQ(p->Index(), 3);
  EXPECT_FALSE(p->NextButton()->Enabled()) << "the last name";
  EXPECT_NE(p->OppNimiLabel()->Caption(), nimi);
  p->SetIndex(-1);
  EXPECT_FALSE(p->Big());
}

// Enlarged without a saved card: no position in the name list, so previous
// is disabled and next is not; a click on next moves to a student.
TEST_F(ArvPohjaKokoTest, WithoutASavedCardNextStillMovesThroughTheList) {
  TArvPohja* p = Avaa(Kaikki());
  p->MaxButton()->Click();
  ASSERT_TRUE(p->Big());
  Application->ProcessMessages();
  ASSERT_EQ(p->Index(), 1);
  p->SetIndex(0);
  ASSERT_TRUE(p->Big());
  EXPECT_FALSE(p->PrevButton()->Enabled());
  ASSERT_TRUE(p->NextButton()->Enabled()) << "three names in the list";
  QWidget* w = p->NextButton()->Widget();
  ASSERT_TRUE(w->isVisible());
  realinput::Click(w, w->rect().center());
  Application->ProcessMessages();
  EXPECT_GT(p->Index(), 0);
}

// The small state is kept in section "ArvPohja", setting 1; the enlarged
// state is not.
TEST_F(ArvPohjaKokoTest, TheSmallStateComesBackFromTheSettings) {
  TArvPohja* p = Avaa(Kaikki());
  TKayttajaAsetukset* a = SelkarTalk()->Oikeudet()->Asetukset();
  ASSERT_NE(a, nullptr);
  p->MinButton()->Click();
  p->WriteAsetukset();
  a->SetKantaNimi(QStringLiteral("ArvPohja"));
  EXPECT_EQ(a->AsetusText(1, false), QStringLiteral("1"));
  p->MaxButton()->Click();
  p->MaxButton()->Click();
  ASSERT_TRUE(p->Big());
  p->WriteAsetukset();
  EXPECT_EQ(a->AsetusText(1, false), QStringLiteral("0"));
  a->SetAsetusText(1, QStringLiteral("1"), false);
  p->MinButton()->Click();
  p->ReadAsetukset();
  EXPECT_TRUE(p->Small());
  a->SetAsetusText(1, QStringLiteral("x"), false);
  p->ReadAsetukset();
  EXPECT_FALSE(p->Small()) << "not a number reads as normal";
}

// A panel whose window does not resize it has no size buttons: it stays
// normal and neither reads nor writes the setting.
TEST_F(ArvPohjaKokoTest, WithoutAResizingWindowThereAreNoSizes) {
  Avaa(Kaikki());
  TKayttajaAsetukset* a = SelkarTalk()->Oikeudet()->Asetukset();
  ASSERT_NE(a, nullptr);
  a->SetKantaNimi(QStringLiteral("ArvPohja"));
  a->SetAsetusText(1, QStringLiteral("1"), false);
  auto* p = new TArvPohja(Ikkuna());
  p->EnabloiOikeudet();
  EXPECT_EQ(p->MaxButton(), nullptr);
  EXPECT_EQ(p->MinButton(), nullptr);
  p->ReadAsetukset();
  EXPECT_FALSE(p->Small());
  EXPECT_FALSE(p->Big());
  a->SetAsetusText(1, QStringLiteral("x"), false);
  p->WriteAsetukset();
  a->SetKantaNimi(QStringLiteral("ArvPohja"));
  EXPECT_EQ(a->AsetusText(1, false), QStringLiteral("x"));
  delete p;
}

}  // namespace
