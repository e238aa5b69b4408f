// "Ylläpito" > "Kenttäeditori" of a register window: the field-layout editor
// opens modally over the window on its register, place and page, and a
// saved layout is shown by the window at once.
#include <gtest/gtest.h>

#include "controls/LargeFonts.h"
#include "platform/Menus.h"
#include "registry/cardeditor/KntEdit.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

class RekRuutuKenttaEditoriTest : public TRekRuutuFixture {};

// A text field on page Sivu seen and written by group 7 (the test user's).
TFakeAsettelu Paikka(int32_t Nro, const QString& Sivu, int Top) {
  TFakeAsettelu a = Alu(Nro, Sivu, QStringLiteral("txt"), 8, Top);
  a.ReadGroups = {1, 7};
  a.WriteGroups = {1, 7};
  return a;
}

TEST_F(RekRuutuKenttaEditoriTest, TheEditorOpensOverTheWindowAndItsSavedLayoutIsShown) {
  const QString sivu = QStringLiteral("Perustiedot");
  Rekisteri(QStringLiteral("kntikkuna"),
            {Maar(1, 0, QStringLiteral("Sukunimi")), Maar(2, 0, QStringLiteral("Etunimi")),
             Maar(3, 0, QStringLiteral("Lisä"))},
            {sivu, QStringLiteral("Tyhjä"), QStringLiteral("Muut")},
            {Paikka(1, sivu, 8), Paikka(2, sivu, 56), Paikka(3, QStringLiteral("Muut"), 8)});
  // Opening and editing the register, and its field layout (25).
  Oikeuksin({{"kntikkuna", QByteArray("\x01\x02\x19", 3)}});
  Avaa(QStringLiteral("kntikkuna"));
  TCustomRekRuutu* w = Ikkuna();
  ASSERT_NE(w, nullptr);
  THenkEdit* h = w->HenkEdit();
  ASSERT_NE(h, nullptr);
  ASSERT_NE(h->FindControl(2), nullptr);
  // The window shows the second page with fields ("Muut").
  h->ChangeTab(1);
  ASSERT_EQ(h->ActivePage()->Caption(), QStringLiteral("Muut"));
  w->SetBounds(30, 40, 760, 590);
  const int top = h->FindControl(2)->Top();

  bool avattu = false;
  Script.ExpectModal(QStringLiteral("Kenttäeditori"), [&](TCustomForm& f) {
    avattu = true;
    auto& e = dynamic_cast<TRekisteriKenttaEditori&>(f);
    EXPECT_EQ(e.Kanta(), FKannat.FindRekByName(QStringLiteral("kntikkuna")));
    EXPECT_EQ(e.BoundsRect(), w->BoundsRect());
    // The editor's page counts the empty page too.
    EXPECT_EQ(e.henkedit()->ActivePage()->Caption(), QStringLiteral("Muut"));
    TCaptionControl* c = e.henkedit()->FindControl(2);
    c->SetTop(c->Top() + ScaleByDpi(48));
    e.Tallenna->Click();
    return mrOk;
  });
  TMenuItem* item = Item(Paavalikko(QStringLiteral("Ylläpito")), QStringLiteral("Kenttäeditori"));
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->Enabled());
  item->Click();
  ASSERT_TRUE(avattu);
  EXPECT_TRUE(w->Enabled());
  // Rebuilt from the saved layout, on the same page.
  ASSERT_NE(w->HenkEdit()->FindControl(2), nullptr);
  EXPECT_EQ(w->HenkEdit()->FindControl(2)->Top(), top + ScaleByDpi(48));
  EXPECT_EQ(w->HenkEdit()->ActivePage()->Caption(), QStringLiteral("Muut"));
}

// "Muokkaa suoritusruutua" of the student register opens the grading
// editor on the grade-entry register from its one page.
TEST_F(RekRuutuKenttaEditoriTest, TheGradeEntryScreenOpensInTheGradingEditor) {
  Rekisteri(QStringLiteral("arvsyota"), {Maar(1, 0, QStringLiteral("Arvosana"))}, {QStringLiteral("Suoritus")},
            {Alu(1, QStringLiteral("Suoritus"), QStringLiteral("txt"), 8, 8)});
  // Opening and editing students, and the grade-entry screen's layout (26).
  Oikeuksin({{"opphenk", QByteArray("\x01\x02\x1a", 3)}});
  Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = Ikkuna();
  ASSERT_NE(w, nullptr);
  bool avattu = false;
  Script.ExpectModal(QStringLiteral("Kenttäeditori"), [&](TCustomForm& f) {
    avattu = true;
    auto* e = dynamic_cast<TArviointiKenttaEditori*>(&f);
    EXPECT_NE(e, nullptr);
    if (!e) return static_cast<int>(mrCancel);
    EXPECT_EQ(e->Kanta(), FKannat.FindRekByName(QStringLiteral("arvsyota")));
    EXPECT_EQ(e->DefTabIndex(), 0);
    EXPECT_NE(e->henkedit()->FindControl(1), nullptr);
    EXPECT_FALSE(w->Enabled());
    e->Sulje->Click();
    return static_cast<int>(mrCancel);
  });
  TMenuItem* item = Item(Paavalikko(QStringLiteral("Ylläpito")), QStringLiteral("Muokkaa suoritusruutua"));
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->Enabled());
  item->Click();
  EXPECT_TRUE(avattu);
  EXPECT_TRUE(w->Enabled());
}

}  // namespace
