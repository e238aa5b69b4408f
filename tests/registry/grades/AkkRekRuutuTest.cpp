// The register window's "Työpäivälaskin": the calculator it keeps and shows
// without waiting on the card the window shows.
#include <gtest/gtest.h>

#include "registry/grades/ArvKirjaSiirtoFrm.h"
#include "registry/register/RekRuutuTestSupport.h"

using namespace henkedittest;

namespace {

class AkkRekRuutuTest : public TRekRuutuFixture {};

TEST_F(AkkRekRuutuTest, TheCalculatorIsKeptByTheWindowAndFollowsItsCard) {
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TNumListBox* l = Ikkuna()->NimiListaBox;
  l->Clear();
  l->AddItem(QStringLiteral("Eka"), 1);
  l->AddItem(QStringLiteral("Toka"), 2);
  Napsauta({1});
  TMenuItem* laskin = Item(Ikkuna()->Lisatoiminnot, QStringLiteral("Työpäivälaskin"));
  ASSERT_NE(laskin, nullptr);
  laskin->Click();
  TSrvAkkLaskinFrm* f = nullptr;
  for (int i = 0; i < Ikkuna()->ComponentCount() && !f; ++i)
    f = dynamic_cast<TSrvAkkLaskinFrm*>(Ikkuna()->Components(i));
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(f->Kortti(), r->Index());
  EXPECT_EQ(f->Kanta(), r->Kanta());
  EXPECT_TRUE(r->AliIkkunat().empty());
  f->Hide();
  Napsauta({0});
  laskin->Click();
  EXPECT_EQ(AvaaTyopaivaLaskin(Ikkuna(), r->Kanta(), r->Index()), f) << "the same one again";
  EXPECT_EQ(f->Kortti(), r->Index());
  EXPECT_TRUE(f->Visible());
  f->Hide();
}

}  // namespace
