// The card editor as the curriculum editor beside it reaches it.
#include "registry/cardeditor/OpsiKortinEditori.h"

#include <gtest/gtest.h>

#include "registry/cardeditor/HenkEditTestSupport.h"
#include "session/muutos.h"

namespace {

class OpsiKortinEditoriTest : public henkedittest::THenkEditFixture {};

TEST_F(OpsiKortinEditoriTest, TheCurriculumEditorsCallsReachTheCardEditor) {
  Nayta(QStringLiteral("OppHenk"));
  Edit->SetIndex(1);
  THenkEditOpsiLiitos liitos(Edit);
  std::vector<std::pair<TObject*, bool>> ilmoitukset;
  Edit->OnKenttaChange = [&](TObject* Sender, bool Changed) { ilmoitukset.push_back({Sender, Changed}); };
  TObject lahettaja;
  liitos.KenttaMuuttui(&lahettaja, true);
  liitos.KenttaMuuttui(&lahettaja, false);
  EXPECT_EQ(ilmoitukset, (std::vector<std::pair<TObject*, bool>>{{&lahettaja, true}, {&lahettaja, false}}));

  // A field the form does not show is still recorded with its old value.
  const QByteArray vanha = Edit->NykKortti()->Get(1000);
  liitos.ChangeFieldData(1000, QByteArray("\x02"));
  EXPECT_EQ(Edit->NykKortti()->Get(1000), QByteArray("\x02"));
  ASSERT_NE(vanha, QByteArray("\x02"));
  EXPECT_TRUE(Edit->Muutokset()->KenttaMuuttunut(1000));

  for (bool esta : {true, false}) {
    liitos.SetEstaVapautus(esta);
    EXPECT_EQ(Edit->EstaVapautus(), esta);
  }
  Edit->OnKenttaChange = nullptr;
}

}  // namespace
