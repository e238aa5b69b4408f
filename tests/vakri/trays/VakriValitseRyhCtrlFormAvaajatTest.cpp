// The work-time type opener of the list window: a teacher's work-time
// types in the display grid, the kept window reused for the next teacher.
#include <gtest/gtest.h>

#include <memory>

#include "Utils/SafeStringList.h"
#include "platform/Forms.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/trays/VakriValitseRyhCtrlForm.h"

namespace {

TEST(TyoaikalajiAvaaja, ListsTheTeachersWorkTimeTypesAndReusesTheWindow) {
  KetjuKoulu S;
  auto* ope0 = static_cast<TOpettaja*>(S.Ope[0]);
  auto* ope1 = static_cast<TOpettaja*>(S.Ope[1]);
  TTALaji* opetus = S.K->CreateTALaji(QStringLiteral("Opetus"));
  ASSERT_TRUE(opetus->ChangeOpettaja(ope0));
  TTALaji* muu = S.K->CreateTALaji(QStringLiteral("Muu työ"));
  ASSERT_TRUE(muu->ChangeOpettaja(ope0));
  TTALaji* toisen = S.K->CreateTALaji(QStringLiteral("Opetus"));
  ASSERT_TRUE(toisen->ChangeOpettaja(ope1));
  S.K->HandleChanges();
  ASSERT_TRUE(ope0->TALajit());
  ASSERT_EQ(ope0->TALajit()->Count(), 2);

  TForm* ikkuna = nullptr;
  NaytaTyoaikalajit(ikkuna, S.K, ope0, true);
  ASSERT_TRUE(ikkuna);
  std::unique_ptr<TForm> omistus(ikkuna);
  auto* f = dynamic_cast<TCustomRyhCtrlForm*>(ikkuna);
  ASSERT_TRUE(f);
  EXPECT_TRUE(dynamic_cast<TNaytaTALajiTiedotCtrl*>(f->Lista()));
  EXPECT_EQ(f->Caption(), QStringLiteral("Työaikalajit: ") + ope0->Caption());
  ASSERT_EQ(f->Oliot()->Count(), 2);
  EXPECT_GE(f->Oliot()->IndexOf(VakriItem(opetus)), 0);
  EXPECT_GE(f->Oliot()->IndexOf(VakriItem(muu)), 0);

  // The kept window follows the next teacher.
  TForm* sama = ikkuna;
  NaytaTyoaikalajit(ikkuna, S.K, ope1, false);
  EXPECT_EQ(ikkuna, sama);
  EXPECT_EQ(f->Kohde(), ope1);
  ASSERT_EQ(f->Oliot()->Count(), 1);
  EXPECT_EQ(f->Oliot()->Items(0), VakriItem(toisen));
}

}  // namespace
