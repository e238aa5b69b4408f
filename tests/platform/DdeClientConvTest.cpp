// The client side of a conversation with another program, against a
// program played on the socket of its service.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/DdeMan.h"
#include "support/FakeDdeOhjelma.h"

namespace {

TEST(DdeClientConvTest, TheTopicIsOpenedAndTheMacroAcknowledged) {
  TFakeDdeOhjelma ohjelma(QStringLiteral("SelkarTestiPalvelu"), {QStringLiteral("System")});
  ASSERT_TRUE(ohjelma.Listening());
  TDdeClientConv c;
  ASSERT_TRUE(c.SetLink(QStringLiteral("SelkarTestiPalvelu"), QStringLiteral("System")));
  ASSERT_TRUE(c.OpenLink());
  EXPECT_TRUE(c.Linked());
  // Bytes as they stand: the program reads its own code page.
  const QByteArray makro("av.Run(\"KUNTIA.LueEsittelyTiedosto\",{}) \xe4\n", 42);
  EXPECT_TRUE(c.ExecuteMacro(makro, true));
  EXPECT_TRUE(c.ExecuteMacro("Call", true));
  c.CloseLink();
  ASSERT_TRUE(ohjelma.OdotaKeskustelut(1));
  const auto k = ohjelma.Keskustelut();
  EXPECT_EQ(k[0].Topic, QStringLiteral("System"));
  ASSERT_EQ(k[0].Macros.size(), 2u);
  EXPECT_EQ(k[0].Macros[0], makro);
  EXPECT_EQ(k[0].Macros[1], QByteArray("Call"));
}

// A topic the program does not serve, a program that never acknowledges
// and a service nobody serves: each fails, the last two within the time
// allowed.
TEST(DdeClientConvTest, RefusedSilentAndMissingPrograms) {
  TFakeDdeOhjelma ohjelma(QStringLiteral("SelkarTestiPalvelu"), {QStringLiteral("System")});
  TDdeClientConv c;
  c.SetTimeoutMs(300);
  c.SetLink(QStringLiteral("SelkarTestiPalvelu"), QStringLiteral(":SYS:MAPLINK.FDL"));
  EXPECT_FALSE(c.OpenLink());
  EXPECT_FALSE(c.Linked());

  ohjelma.Acknowledge = false;
  c.SetLink(QStringLiteral("SelkarTestiPalvelu"), QStringLiteral("System"));
  ASSERT_TRUE(c.OpenLink());
  const auto alku = std::chrono::steady_clock::now();
  EXPECT_FALSE(c.ExecuteMacro("Call", true));
  EXPECT_LT(std::chrono::steady_clock::now() - alku, std::chrono::seconds(3));
  // Without waiting, sent is enough.
  EXPECT_TRUE(c.ExecuteMacro("Call", false));
  c.CloseLink();

  c.SetLink(QStringLiteral("SelkarEiKukaan"), QStringLiteral("System"));
  EXPECT_FALSE(c.OpenLink());
  EXPECT_FALSE(c.ExecuteMacro("Call", false));
  EXPECT_FALSE(TDdeClientConv().OpenLink());
}

}  // namespace
