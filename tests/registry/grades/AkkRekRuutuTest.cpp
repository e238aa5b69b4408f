// The register window's "Työpäivälaskin": the calculator it keeps and shows
// without waiting on the card the window shows.
#include <gtest/gtest.h>

#include "registry/cardeditor/henkedit.h"
#include "registry/grades/ArvKirjaSiirtoFrm.h"
#include "registry/register/RekRuutuTestSupport.h"

using namespace henkedittest;

namespace {

// Adds nothing to the shared window fixture; its own name only groups the workday tests together.
class AkkRekRuutuTest : public TRekRuutuFixture {};

TEST_F(AkkRekRuutuTest, TheCalculatorIsKeptByTheWindowAndFollowsItsCard) {
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TNumListBox* l = Ikkuna()->NimiListaBox;
  l->Clear();
  l->AddItem(QStringLiteral("Eka"), 1);
  l->AddItem(QStringLiteral("Toka"), 2);
  // Rows count from 0, so this picks the second row, card 2.
  Napsauta({1});
  TMenuItem* laskin = Item(Ikkuna()->Lisatoiminnot, QStringLiteral("Työpäivälaskin"));
  ASSERT_NE(laskin, nullptr);
  laskin->Click();
  TSrvAkkLaskinFrm* f = nullptr;
  // The form is looked for among the window's components, which shows that the window holds it;
  // the loop stops at the first match.
  for (int i = 0; i < Ikkuna()->ComponentCount() && !f; ++i)
    f = dynamic_cast<TSrvAkkLaskinFrm*>(Ikkuna()->Components(i));
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(f->Kortti(), r->Index());
  EXPECT_EQ(f->Kanta(), r->Kanta());
  EXPECT_TRUE(AliIkkunat().empty());
  // Hidden first, so the calculator does not follow the next pick by itself, and the menu click
  // has to bring it up to date.
  f->Hide();
  Napsauta({0});
  laskin->Click();
  EXPECT_EQ(AvaaTyopaivaLaskin(Ikkuna(), r->Kanta(), r->Index()), f) << "the same one again";
  EXPECT_EQ(f->Kortti(), r->Index());
  EXPECT_TRUE(f->Visible());
  f->Hide();
}

// Opened on one card, the calculator takes every card the window shows
// next, and the school's figures once the window shows none; hidden, it
// is left alone.
TEST_F(AkkRekRuutuTest, TheOpenCalculatorFollowsTheWindowsCard) {
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TNumListBox* l = Ikkuna()->NimiListaBox;
  l->Clear();
  // Card numbers out of row order keep a row index from passing as a card: row 1 is card 4 and row
  // 2 is card 3.
  for (int32_t k : {2, 4, 3}) l->AddItem(QStringLiteral("Kortti %1").arg(k), k);
  Napsauta({0});
  Item(Ikkuna()->Lisatoiminnot, QStringLiteral("Työpäivälaskin"))->Click();
  TSrvAkkLaskinFrm* f = TyopaivaLaskin(Ikkuna());
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->Kortti(), 2);
  Napsauta({1});
  EXPECT_EQ(f->Kortti(), 4);
  Napsauta({2});
  EXPECT_EQ(f->Kortti(), 3);
  EXPECT_EQ(f->FKortinTiedotChk->Caption(), QStringLiteral("Laske valitun rekisterikortin tiedoilla"));
  // With no card in the window the number drops to 0, and the check box caption turns from the
  // selected card to the school's.
  Ikkuna()->ClearRek();
  EXPECT_EQ(f->Kortti(), 0);
  EXPECT_EQ(f->FKortinTiedotChk->Caption(), QStringLiteral("Laske koulun rekisterikortin tiedoilla"));
  Napsauta({1});
  EXPECT_EQ(f->Kortti(), r->Index());
  f->Hide();
  // Row 0 is card 2, yet the hidden form must still hold 4 from the pick before it.
  Napsauta({0});
  EXPECT_EQ(f->Kortti(), 4) << "a hidden calculator keeps its card";
}

}  // namespace

namespace {

TEST_F(AkkRekRuutuTest, TheReportDialogRunsOverTheWindowsCardsAndIsKept) {
  // Reading, editing, printing, the workday report (140) and saving its
  // results (141).
  KayttajaOikeuksin("opphenk", QByteArray("\x01\x02\x03\x8c\x8d", 5));
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TNumListBox* l = Ikkuna()->NimiListaBox;
  l->Clear();
  l->AddItem(QStringLiteral("Eka"), 1);
  l->AddItem(QStringLiteral("Toka"), 2);
  Napsauta({1});
  TMenuItem* raportti = Item(Ikkuna()->Lisatoiminnot, QStringLiteral("Opiskelijatyöpäivälaskenta"));
  ASSERT_NE(raportti, nullptr);
  // Starts false and is set only inside the dialog's callback, so the check after the click also
  // fails if the dialog never ran.
  bool esta = false;
  // Queued before the click, because the click runs the dialog to its end; the callback checks it
  // while open, and its return value is the modal result.
  Script.ExpectModal(QStringLiteral("Opiskelijatyöpäivälaskenta"), [&](TCustomForm& F) {
    auto& f = static_cast<TSrvAkkLaskentaFrm&>(F);
    esta = r->HenkEdit() && r->HenkEdit()->EstaVapautus();
    EXPECT_TRUE(f.FHakuKortitGrp->Buttons(0)->Enabled()) << "one card selected";
    EXPECT_EQ(f.Hakutapa(), 0);
    EXPECT_TRUE(f.TallennusSallittu());
    return static_cast<int>(mrCancel);
  });
  raportti->Click();
  EXPECT_TRUE(esta) << "the card stays loaded while the dialog runs";
  // Once the dialog has closed the hold must be gone; having no card editor at all passes too.
  EXPECT_FALSE(r->HenkEdit() && r->HenkEdit()->EstaVapautus());
  EXPECT_TRUE(AliIkkunat().empty());
  // Counts all the matches instead of stopping at the first, since a second form is exactly what
  // must not appear.
  int lkm = 0;
  for (int i = 0; i < Ikkuna()->ComponentCount(); ++i)
    if (dynamic_cast<TSrvAkkLaskentaFrm*>(Ikkuna()->Components(i))) ++lkm;
  EXPECT_EQ(lkm, 1);
  Script.ExpectModal(QStringLiteral("Opiskelijatyöpäivälaskenta"), mrCancel);
  raportti->Click();
  // Back to zero, or the second count would add to the first and give 2 for a single form.
  lkm = 0;
  for (int i = 0; i < Ikkuna()->ComponentCount(); ++i)
    if (dynamic_cast<TSrvAkkLaskentaFrm*>(Ikkuna()->Components(i))) ++lkm;
  EXPECT_EQ(lkm, 1) << "kept, not made again";
}

}  // namespace

namespace {

// The window keeps both dialogs at once: the report's and the calculator's
// forms are its components side by side, whichever opened first.
TEST_F(AkkRekRuutuTest, TheReportAndTheCalculatorAreKeptSideBySide) {
  KayttajaOikeuksin("opphenk", QByteArray("\x01\x02\x03\x8c\x8d", 5));
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TNumListBox* l = Ikkuna()->NimiListaBox;
  l->Clear();
  l->AddItem(QStringLiteral("Eka"), 1);
  Napsauta({0});
  // The report opens and is cancelled first, so its form is already a component when the
  // calculator is made and looked up.
  Script.ExpectModal(QStringLiteral("Opiskelijatyöpäivälaskenta"), mrCancel);
  Item(Ikkuna()->Lisatoiminnot, QStringLiteral("Opiskelijatyöpäivälaskenta"))->Click();
  Item(Ikkuna()->Lisatoiminnot, QStringLiteral("Työpäivälaskin"))->Click();
  TSrvAkkLaskinFrm* f = TyopaivaLaskin(Ikkuna());
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(f->Kortti(), r->Index());
  f->Hide();
}

}  // namespace
