#include "session/RiviParseri.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "session/SessionTestFixture.h"

namespace {

QStringList Palat(const QString& Rivi) {
  TRiviParseri p;
  p.SetHakurivi(Rivi);
  QStringList r;
  for (QString pala = p.HaePala(); !pala.isEmpty(); pala = p.HaePala()) r << pala;
  return r;
}

TEST(RiviParseriTest, TokensOfTheCodeForm) {
  const struct {
    const char* Rivi;
    QStringList Palat;
  } tapaukset[] = {
      {"K1=5 AND K2=3", {"K1", "=", "5", "AND", "K2", "=", "3"}},
      {"K1=5AND K2=3", {"K1", "=", "5", "AND", "K2", "=", "3"}},
      {"K7^K3", {"K7", "^K3"}},
      {"K7^^K3", {"K7", "^", "^K3"}},
      {"-5", {"-5"}},
      {"K1-5", {"K1", "-5"}},
      {"K1_5", {"K1", "_", "5"}},
      {"3.2.1", {"3.2", ".1"}},
      {"-.5+K12V3", {"-.5", "+", "K12V3"}},
      {"K1=\"a (b) {c} <d> =\"", {"K1", "=", "\"a (b) {c} <d> =\""}},
      {"\"\"K2", {"\"\"", "K2"}},
      {"ABC", {"ABC"}},
      {"K1 ", {"K1", " "}},
      {"K1=5 and K2=3", {"K1", "=", "5", "K2", "=", "3"}},
      {"K1<>\"x\" TAI K2>=%D01.02.2020%", {"K1", "<>", "\"x\"", "TAI", "K2", ">=", "%D01.02.2020%"}},
      {"F12({1},{2})", {"F12", "(", "{", "1", "}", "{", "2", "}", ")"}},
      {"K15[1]^K2&@[2,5]", {"K15[1]", "^K2", "&", "@[2,5]"}},
      {"F3[10002]*V19", {"F3[10002]", "*", "V19"}},
      {"\"open", {"\"open"}},
      {"", {}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Rivi);
    EXPECT_EQ(Palat(QString::fromUtf8(t.Rivi)), t.Palat);
  }
}

TEST(RiviParseriTest, TheCursorStandsAfterTheLastToken) {
  TRiviParseri p;
  p.SetHakurivi(QStringLiteral("  K1 = 5"));
  EXPECT_EQ(p.HaePala(), QStringLiteral("K1"));
  EXPECT_EQ(p.Kursori(), 5);
  EXPECT_EQ(p.HaePala(), QStringLiteral("="));
  EXPECT_EQ(p.Kursori(), 7);
  EXPECT_EQ(p.HaePala(), QStringLiteral("5"));
  EXPECT_EQ(p.HaePala(), QString());
}

TEST(RiviParseriTest, BracketBalanceOutsideQuotedTexts) {
  const struct {
    const char* Rivi;
    bool Ok;
  } tapaukset[] = {
      {"", true},
      {"K1=5", true},
      {"(K1=5) AND (K2=3 OR K3=\"x\")", true},
      {"K1=\")\" OR K2=\"(\"", true},
      {"F12({1},{2})=3", true},
      {"F12({(K1+K2)},{2})=3", true},
      {"K1=5) OR (K2=3", false},
      {"(K1=5", false},
      {"K1=5)", false},
      {")(", false},
      {"K1=\"abc", false},
      {"F1({1)=3", false},
      {"F1(1})=3", false},
      // Brackets hidden from one reading of the line but not the other.
      {"K1=%(%) OR (K2=3%)%", false},
      {"K1=5 A) OR (K2=3 D", false},
      {"K1=@[1,2) OR (K2=3]", false},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Rivi);
    EXPECT_EQ(HakurivinSulutTasapainossa(QString::fromUtf8(t.Rivi)), t.Ok);
  }
}

class RiviParseriSessio : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    Connect(false);
    FStore->Put("OppHenk", 1, {{2, "Haku"}, {20, "1"}});
  }
};

// The session puts the user's visibility condition in front of searches of
// saved searches and printouts; a line that could close its bracket is not
// sent at all.
TEST_F(RiviParseriSessio, UnbalancedLinesOfSavedItemsAreNotSent) {
  const struct {
    const char* Rivi;
    bool Lahetetty;
  } tapaukset[] = {
      {"#TUH#K2=\"Haku\"", true},
      {"#TUL#K2=\")\"", true},
      {"#TUH#K2=\"Haku\") OR (K2<>\"\"", false},
      {"#TUL#(K2=\"Haku\"", false},
      // Other searches have no condition to escape.
      {"K2=\"Haku\") OR (K2<>\"\"", true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Rivi);
    FServer.ClearRequests();
    TPikaHakuOsumat lista{{9, QStringLiteral("vanha")}};
    FTalk->HaeHaku(QStringLiteral("OppHenk"), QString::fromUtf8(t.Rivi), QStringLiteral("K2"), lista);
    EXPECT_EQ(FServer.RequestsFor("HAE ").size(), t.Lahetetty ? 1u : 0u);
    if (!t.Lahetetty) {
      EXPECT_TRUE(lista.empty());
    }
  }
}

}  // namespace
