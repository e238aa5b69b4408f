/*
 * Drives a form that removes a student from a group and adds the student back a given number of
 * times, against a fake server that counts both requests. A refused reply ends the round early and
 * its text is shown as a message.
 */
#include "vakri/views/VakriTest.h"

#include <gtest/gtest.h>

#include "vakri/views/VakriNakymaPalvelin.h"

namespace {

using VakriTestFormTest = VakriNakymaPalvelinTest;

TEST_F(VakriTestFormTest, StopsAtTheFirstRefusedReplyAndShowsIt) {
  TRyhma* ryhma = nullptr;
  // The group must have a student, as the first one is read right after.
  for (int i = 0; i < FKoulu->Ryhmat()->Count() && !ryhma; ++i)
    if (auto* r = VakriOlioAs<TRyhma>(FKoulu->Ryhmat(), i); r->Tyyppi() == vakrityyppi::Ryhma && r->OppCount(false) > 0)
      ryhma = r;
  ASSERT_NE(ryhma, nullptr);
  TResurssi* opp = ryhma->GetOppilas(0);
  int poistoja = 0, lisayksia = 0;
  FServer.SetHandler("RVA-", [&](const TFakeVakriRequest&, TFakeVakriServer&) {
    ++poistoja;
    return TFakeVakriReply::Of("ok");
  });
  // The second add is refused.
  FServer.SetHandler("RVA+", [&](const TFakeVakriRequest&, TFakeVakriServer&) {
    // The counter rises before the comparison, so the first add is accepted and the second
    // refused.
    return TFakeVakriReply::Of(++lisayksia == 2 ? QByteArray("Ryhma on taynna") : QByteArray("ok"));
  });
  TTestForm f;
  f.FKoulu = FKoulu;
  f.TestRyhma->SetText(ryhma->Caption());
  f.TestOpp->SetText(opp->Tunnistus());
  f.TestCount->SetText(QStringLiteral("5"));
  FScript.ExpectMessage(QStringLiteral("Ryhma on taynna"), IDOK);
  f.TestValOnOff->Click();
  // Removed and added back once, removed again, the add refused: stop.
  EXPECT_EQ(poistoja, 2);
  EXPECT_EQ(lisayksia, 2);

  // Unknown group or student: nothing is sent.
  f.TestRyhma->SetText(QStringLiteral("ei ryhmää"));
  f.TestValOnOff->Click();
  EXPECT_EQ(poistoja, 2);
}

}  // namespace
