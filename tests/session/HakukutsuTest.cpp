#include "session/Hakukutsu.h"

#include <gtest/gtest.h>

#include "record/kanta.h"
#include "session/SessionTestFixture.h"
#include "session/clioikeudet.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoHaut.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"

namespace {

TEST(HakukutsuTest, ASavedItemRowSplitsIntoLabelAndLine) {
  struct Case {
    const char* rivi;
    int32_t oma;
    const char* nimi;
    const char* hakurivi;
  } cases[] = {
      {"Oma haku <|> K2=\"A\" <|> Kyllä <|> 0", 3, "Oma haku (oletus)", "K2=\"A\""},
      {"Oma haku <|> K2=\"A\" <|> Kyllä <|> 12", 3, "* Oma haku (oletus-multi)", "K2=\"A\""},
      {"Oma haku <|> K2=\"A\" <|> TRUE <|> 3", 3, "Oma haku (oletus)", "K2=\"A\""},
      {"Oma haku <|> K2=\"A\" <|>  <|> 12", 3, "* Oma haku", "K2=\"A\""},
      {"Järjestys <|> K2&K3 <|> 0 <|> 1 <|> 3", 3, "Järjestys (info)", "K2&K3"},
      {"Järjestys <|> K2&K3 <|> yes <|> 1 <|> 4", 3, "* Järjestys (oletus-multi)", "K2&K3"},
      {"Järjestys <|> K2&K3 <|> ja <|> ja <|> x", 3, "Järjestys (oletus) (info)", "K2&K3"},
      // The older form: the default flag alone, exactly as written.
      {"Vanha <|> K1 <|> Ja", 3, "Vanha (oletus)", "K1"},
      {"Vanha <|> K1 <|> kyllä", 3, "Vanha", "K1"},
      {" <|> K1 <|> 1 <|> 0", 3, "", "K1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rivi);
    QString nimi, rivi;
    PuraValmisHakuRivi(QString::fromUtf8(c.rivi), c.oma, nimi, rivi);
    EXPECT_EQ(nimi, QString::fromUtf8(c.nimi));
    EXPECT_EQ(rivi, QString::fromUtf8(c.hakurivi));
  }
  EXPECT_TRUE(SamatIlmanSulkeita(QStringLiteral("{K2}=\"A\""), QStringLiteral("K2=\"A\"")));
  EXPECT_FALSE(SamatIlmanSulkeita(QStringLiteral("K2=\"a\""), QStringLiteral("K2=\"A\"")));
}

class HakukutsuPalvelinTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    Connect(false);
    FEdKannat = ClientKannat();
    SetClientKannat(&FKannat);
    FTalk->Oikeudet()->SetAsetusIdHaut(1);
    std::vector<TFakeRegister> rekisterit;
    InstallFakeDemoHaut(*FStore, rekisterit);
  }
  void TearDown() override {
    SetClientKannat(FEdKannat);
    sessiontest::TSessionFixture::TearDown();
  }
  QStringList Lue(TKanta* Kanta, int Laji, const QString& Tyyppi = QString()) {
    QStringList t;
    HaeValmiitHaut(
        Kanta, [&t](int32_t Kortti, const QString& Nimi, const QString& Rivi) {
          t << QStringLiteral("%1|%2|%3").arg(Kortti).arg(Nimi, Rivi);
        },
        Laji, Tyyppi);
    return t;
  }
  TClientKannat* FEdKannat = nullptr;
};

TEST_F(HakukutsuPalvelinTest, SavedSearchesAndSortOrdersAreListedWithTheirMarks) {
  savetest::UseRegisters(FKannat, {"OppHenk", "OppHenk.hku", "Kurssit"});
  TKanta* opp = FKannat.FindRekByName(QStringLiteral("OppHenk"));
  ASSERT_NE(opp, nullptr);
  EXPECT_EQ(Lue(opp, 1), (QStringList{
                             "1|Espoolaiset (oletus)|K8=\"Espoo\"",
                             "2|Kuvauslupa annettu|K10=%B1%",
                             "4|Ryhmänohjaaja DEM|K12^K2=\"DEM\"",
                             "3|Syntyneet 2010 tai myöhemmin|K5>=%D01.01.2010%",
                             "5|Syntyneet annetusta päivästä|K5>=V19",
                             "6|* Vantaalaiset (Demolukio) (oletus-multi)|K8=\"Vantaa\"",
                         }));
  auto haku = FServer.RequestsFor("HAE ");
  ASSERT_EQ(haku.size(), 1u);
  fakeserver::TFakeParams p = fakeserver::ParseParams(haku[0].Payload);
  EXPECT_EQ(fakeserver::DecodeText(p.RawAt(0)), QStringLiteral("OppHenk.hku"));
  EXPECT_TRUE(fakeserver::DecodeText(p.RawAt(1)).endsWith(QStringLiteral("(K2=\"*\" AND (K50=\"1\" OR K50=\"\"))")))
      << fakeserver::DecodeText(p.RawAt(1)).toStdString();
  EXPECT_EQ(fakeserver::DecodeText(p.RawAt(2)), QStringLiteral("K2&\"<|>\"&K3&\"<|>\"&K10&\"<|>\"&K15"));

  // Sort orders: the default and the info item of the own school.
  QStringList jarjestykset;
  HaeValmiitAakkostukset(opp, [&jarjestykset](int32_t Kortti, const QString& Nimi, const QString& Rivi) {
    jarjestykset << QStringLiteral("%1|%2|%3").arg(Kortti).arg(Nimi, Rivi);
  });
  EXPECT_EQ(jarjestykset, (QStringList{"8|Kotikunta ja nimi (info)|K8&K2&K3", "7|Nimen mukaan (oletus)|K2&K3"}));
  haku = FServer.RequestsFor("HAE ");
  ASSERT_EQ(haku.size(), 2u);
  p = fakeserver::ParseParams(haku[1].Payload);
  EXPECT_TRUE(fakeserver::DecodeText(p.RawAt(1)).endsWith(QStringLiteral("(K2=\"*\" AND (K50=\"2\"))")));
  EXPECT_EQ(fakeserver::DecodeText(p.RawAt(2)), QStringLiteral("K2&\"<|>\"&K3&\"<|>\"&K10&\"<|>\"&K53&\"<|>\"&K15"));

  // A search type narrows the line; a register without saved items asks nothing.
  Lue(opp, 1, QStringLiteral("tod"));
  haku = FServer.RequestsFor("HAE ");
  ASSERT_EQ(haku.size(), 3u);
  EXPECT_TRUE(fakeserver::DecodeText(fakeserver::ParseParams(haku[2].Payload).RawAt(1))
                  .endsWith(QStringLiteral("K50=\"\")) AND K70=\"tod\")")) ||
              fakeserver::DecodeText(fakeserver::ParseParams(haku[2].Payload).RawAt(1))
                  .endsWith(QStringLiteral("K50=\"\") AND K70=\"tod\")")))
      << fakeserver::DecodeText(fakeserver::ParseParams(haku[2].Payload).RawAt(1)).toStdString();
  EXPECT_TRUE(Lue(FKannat.FindRekByName(QStringLiteral("Kurssit")), 1).isEmpty());
  EXPECT_EQ(FServer.RequestsFor("HAE ").size(), 3u);
}

}  // namespace
