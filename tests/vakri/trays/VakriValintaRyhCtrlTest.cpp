// The side panel's choice grid: stored choices per tab, how many of them
// hold a student, and the lock.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "support/TestSupport.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"

namespace {

TEST(ValintaRyhCtrl, ChoiceStateCountsTheLiveChoiceAndTheOtherTabs) {
  KetjuKoulu S;
  TForm form;
  form.SetBounds(0, 0, 300, 300);
  auto* v = new TOppValintaRyhCtrl(&form);
  v->SetParent(&form);
  v->SetBounds(0, 0, 280, 280);
  v->SetKoulu(S.K);
  v->CreateValintaSarakkeet();
  for (int i = 0; i < 4; ++i) v->AddOlio(S.Opp[static_cast<size_t>(i)]);
  TObject* a = S.Opp[0];
  TObject* b = S.Opp[1];
  // Without stored lists every row counts once.
  EXPECT_EQ(v->OppilaanValinnat(a), 1);
  EXPECT_EQ(v->OppilaanValinnat(b), 1);
  TSafeTList kaksi;
  kaksi.Add(a);
  kaksi.Add(b);
  TSafeTList yksi;
  yksi.Add(a);
  for (int i = 0; i < 3; ++i) v->ValintaListat()->Add(OlioListaIdxBuf(i == 2 ? &yksi : &kaksi));
  v->SetValitutOliot(&yksi);
  v->PaivitaValintalista(0);
  // a: chosen here and stored in tabs 1 and 2; b: only in tab 1.
  EXPECT_EQ(v->OppilaanValinnat(a), 3);
  EXPECT_EQ(v->OppilaanValinnat(b), 1);
  EXPECT_EQ(v->OppilaanValinnat(S.Opp[3]), 0);
  std::unique_ptr<TSafeTList> tab0(v->ValintaOlioLista(0));
  ASSERT_EQ(tab0->Count(), 1);
  EXPECT_EQ(tab0->Items(0), static_cast<void*>(a));
  // An index outside the lists stores nothing.
  v->PaivitaValintalista(7);
  EXPECT_EQ(v->ValintaListat()->Count(), 3);
}

TEST(ValintaRyhCtrl, ALockedGridRefusesChoosingAndSaysWhy) {
  KetjuKoulu S;
  TForm form;
  form.SetBounds(0, 0, 300, 300);
  auto* v = new TOppValintaRyhCtrl(&form);
  v->SetParent(&form);
  v->SetBounds(0, 0, 280, 280);
  v->SetKoulu(S.K);
  v->CreateValintaSarakkeet();
  v->AddOlio(S.Opp[0]);
  form.Show();
  v->RyhmaLukittuMode(true);
  EXPECT_FALSE(v->Sarake(0)->AllowSelect());
  TInteractionScript script;
  script.ExpectModal(QStringLiteral("Valintojen muuttaminen"), mrOk);
  SendMouseDown(v, mbLeft, {}, 20, v->PiirtoRect().Top + v->Rivikorkeus() / 2);
  SendMouseUp(v, mbLeft, {}, 20, v->PiirtoRect().Top + v->Rivikorkeus() / 2);
  EXPECT_TRUE(script.Done()) << qPrintable(script.Report());
  EXPECT_EQ(v->ValitutOliot()->Count(), 0);
  form.Hide();
}

}  // namespace
