/*
 * Checks how saved searches, sort orders, quick-search hits, search types and card photos are read
 * and shaped. Plain TEST cases feed tables of inputs to helper functions. The TEST_F cases use a
 * connected session: a helper sends a HAE request to the fake server, and the test compares the
 * resulting list and, in places, the decoded request parameters. The fixture swaps the client
 * registers for its own set while a test runs, and the tests pick registers with UseRegisters
 * before looking one up.
 */
#include "session/Hakukutsu.h"

#include <gtest/gtest.h>

#include "Utils/Collation.h"
#include "Utils/SafeStringList.h"
#include "platform/Exceptions.h"
#include "record/kanta.h"
#include "session/SessionTestFixture.h"
#include "session/clioikeudet.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoHaut.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"

namespace {

// The number of parts decides how a row is read. Four are name, line, default flag and owner; five
// put an info flag before the owner; three have no owner. An owner other than 0 or the own number
// marks the item as foreign: 12 against 3 gives the star and "oletus-multi", while 0 and 3 give
// plain "oletus". An owner that is not a number, "x", gives no star, and an empty name stays empty
// even with the default flag set.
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
    // Put back before the base class tears down, so that no pointer to FKannat is left in use once
    // the fixture is gone.
    SetClientKannat(FEdKannat);
    sessiontest::TSessionFixture::TearDown();
  }
  // Collects the callbacks as "card|name|line" in the order they come. The two-string arg() fills
  // %2 and %3 in one pass, so a percent sequence inside a name is not taken for a place marker.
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
  // The order follows the name without its mark: card 4 comes before card 3, and the starred item
  // sits last, under V.
  EXPECT_EQ(Lue(opp, 1), (QStringList{
                             "1|Espoolaiset (oletus)|K60^K2=\"Espoo\"",
                             "2|Kuvauslupa annettu|K1723=%B1%",
                             "4|Ryhmänohjaaja Laine|K12^K2=\"Laine\"",
                             "3|Syntyneet 2010 tai myöhemmin|K7>=%D01.01.2010%",
                             "5|Syntyneet annetusta päivästä|K7>=V19",
                             "6|* Vantaalaiset (Demolukio) (oletus-multi)|K60^K2=\"Vantaa\"",
                         }));
  auto haku = FServer.RequestsFor("HAE ");
  ASSERT_EQ(haku.size(), 1u);
  fakeserver::TFakeParams p = fakeserver::ParseParams(haku[0].Payload);
  EXPECT_EQ(fakeserver::DecodeText(p.RawAt(0)), QStringLiteral("OppHenk.hku"));
  // Field 50 tells the kinds apart: "1" is a search and "2" a sort order. A card with no value
  // there is listed as a search.
  EXPECT_TRUE(fakeserver::DecodeText(p.RawAt(1)).endsWith(QStringLiteral("(K2=\"*\" AND (K50=\"1\" OR K50=\"\"))")))
      << fakeserver::DecodeText(p.RawAt(1)).toStdString();
  // Joins the fields into the four-part row of the first test: name, line, default flag, owner.
  EXPECT_EQ(fakeserver::DecodeText(p.RawAt(2)), QStringLiteral("K2&\"<|>\"&K3&\"<|>\"&K10&\"<|>\"&K15"));

  // Sort orders: the default and the info item of the own school.
  QStringList jarjestykset;
  HaeValmiitAakkostukset(opp, [&jarjestykset](int32_t Kortti, const QString& Nimi, const QString& Rivi) {
    jarjestykset << QStringLiteral("%1|%2|%3").arg(Kortti).arg(Nimi, Rivi);
  });
  EXPECT_EQ(jarjestykset, (QStringList{"8|Kotikunta ja nimi (info)|K60^K2&K2&K3", "7|Nimen mukaan (oletus)|K2&K3"}));
  // Earlier requests stay in the server's log, so the count grows and the newest request is the
  // last entry.
  haku = FServer.RequestsFor("HAE ");
  ASSERT_EQ(haku.size(), 2u);
  p = fakeserver::ParseParams(haku[1].Payload);
  EXPECT_TRUE(fakeserver::DecodeText(p.RawAt(1)).endsWith(QStringLiteral("(K2=\"*\" AND (K50=\"2\"))")));
  // Field 53 comes in as the fourth part, the info flag, which makes this the five-part row.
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
  // UseRegisters named no "Kurssit.hku", so the list is empty and the count below stays at 3.
  EXPECT_TRUE(Lue(FKannat.FindRekByName(QStringLiteral("Kurssit")), 1).isEmpty());
  EXPECT_EQ(FServer.RequestsFor("HAE ").size(), 3u);
}

}  // namespace

namespace {
namespace hakukutsutest {

QStringList OsumaRivit(const TPikaHakuOsumat& Osumat) {
  QStringList l;
  for (const auto& o : Osumat) l << QStringLiteral("%1:%2").arg(o.Numero).arg(o.Nimi);
  return l;
}

TEST(HakukutsuTest, FindingAndInsertingHits) {
  const TPikaHakuOsumat alku{{4, "Aho"}, {7, "aho"}, {2, "Ojala"}};
  EXPECT_TRUE(NumeroOsumissa(alku, 7));
  EXPECT_FALSE(NumeroOsumissa(alku, 3));
  // Index 1, not 0, since "Aho" differs in its first letter; -1 means that no hit has the text.
  EXPECT_EQ(EtsiOsumaTekstilla(alku, QStringLiteral("aho")), 1) << "case counts";
  EXPECT_EQ(EtsiOsumaTekstilla(alku, QStringLiteral("AHO")), -1);
  EXPECT_EQ(OsumienNumerot(alku), (TIntegerArray{4, 7, 2}));
  EXPECT_TRUE(OsumienNumerot({}).empty());

  struct Case {
    const char* nimi;
    int paikka;
    const char* teksti;
    bool vainUusi;
    QStringList tulos;
  } cases[] = {
      {"first", 0, "Uusi", false, {"9:Uusi", "4:Aho", "7:aho", "2:Ojala"}},
      {"at the length appends", 3, "Uusi", false, {"4:Aho", "7:aho", "2:Ojala", "9:Uusi"}},
      {"a text that exists, only if new", 0, "Ojala", true, {"4:Aho", "7:aho", "2:Ojala"}},
      {"the same text in another case is new", 1, "OJALA", true, {"4:Aho", "9:OJALA", "7:aho", "2:Ojala"}},
      {"a text that exists, always", 1, "Ojala", false, {"4:Aho", "9:Ojala", "7:aho", "2:Ojala"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nimi);
    TPikaHakuOsumat l = alku;
    // The new hit goes in before the given index, so 3 appends to three hits. With vainUusi set, a
    // text already present leaves the list as it was.
    LisaaOsuma(l, c.paikka, 9, QString::fromUtf8(c.teksti), c.vainUusi);
    EXPECT_EQ(OsumaRivit(l), c.tulos);
  }
  // Valid positions run from 0 to the length, here 3. Both -1 and 4 throw, and the list must keep
  // its three hits.
  for (int paikka : {-1, 4}) {
    TPikaHakuOsumat l = alku;
    EXPECT_THROW(LisaaOsuma(l, paikka, 9, QStringLiteral("x"), false), ERangeError) << paikka;
    EXPECT_EQ(l.size(), 3u);
  }
}

TEST(HakukutsuTest, CardNumbersAsALineAndFieldNumbersOutOfOne) {
  EXPECT_EQ(KorttinumerotHakuriviksi({}), QString());
  EXPECT_EQ(KorttinumerotHakuriviksi({12, 3}), QStringLiteral("(V1=\"12;3\")"));
  const struct {
    const char* rivi;
    int32_t numero;
  } cases[] = {{"V1", 0}, {"K1001^V2", 1001}, {"K12^V1", 12}, {"K", 0}, {"", 0}, {"V3&K7", 7}, {"k5", 0}, {"KX2", 0}};
  // The number comes from a capital K with digits right after it, and 0 means there is none.
  // "K1001^V2" gives 1001, "V3&K7" passes over the V part and gives 7, while "k5" and "KX2" give
  // 0.
  for (const auto& c : cases) EXPECT_EQ(KenttaNumeroRivilta(QString::fromUtf8(c.rivi)), c.numero) << c.rivi;
}

TEST(HakukutsuTest, ShortenedHitTextsAreSortedInFinnishOrder) {
  TPikaHakuOsumat l{{1, "VL@^@Vantaan lukio "}, {2, "@^@Espoon lukio  "}, {3, "ÄL  @^@Äänekosken lukio"},
                    {4, "AL@^@Aallon lukio"}, {5, "  ZL @^@x"}};
  // The part before the separator is kept and loses its trailing spaces but not its leading ones,
  // so "  ZL" sorts first. If that part is empty, the one after the separator is used: "@^@Espoon
  // lukio  " becomes "Espoon lukio". Sorting looks at the shortened text, with Ä after V.
  LyhennaOsumaTekstit(l, QStringLiteral("@^@"));
  EXPECT_EQ(OsumaRivit(l), (QStringList{"5:  ZL", "4:AL", "2:Espoon lukio", "1:VL", QString::fromUtf8("3:ÄL")}));
  TPikaHakuOsumat m{{1, "b @^@a"}, {2, "a @^@b"}};
  LyhennaOsumaTekstit(m, QString());
  EXPECT_EQ(OsumaRivit(m), (QStringList{"2:a @^@b", "1:b @^@a"})) << "an empty separator only sorts";
}

TEST_F(HakukutsuPalvelinTest, SearchTypesStartWithTheEmptyTypeAndFollowTheListsOrder) {
  using hakukutsu::THakuTyyppi;
  TSafeTList lista;
  lista.SetOnSortCompare([](void* a, void* b) {
    return CompareTextFi(static_cast<THakuTyyppi*>(a)->LNimi, static_cast<THakuTyyppi*>(b)->LNimi);
  });
  // The list stores plain pointers, so the items are deleted before Clear forgets them.
  auto vapauta = [&lista] {
    for (int i = 0; i < lista.Count(); ++i) delete static_cast<THakuTyyppi*>(lista.Items(i));
    lista.Clear();
  };
  auto nimet = [&lista] {
    QStringList l;
    for (int i = 0; i < lista.Count(); ++i) {
      auto* t = static_cast<THakuTyyppi*>(lista.Items(i));
      l << t->LNimi + QLatin1Char('|') + t->Nimi;
    }
    return l;
  };
  // This entry shows whether a call left the list alone or filled it anew.
  lista.Add(new THakuTyyppi{QStringLiteral("vanha"), QStringLiteral("Vanha")});

  // Without a "tultype" register nothing is asked and the list stays.
  savetest::UseRegisters(FKannat, {"OppHenk"});
  HaeHakuTyypit(lista);
  EXPECT_EQ(nimet(), QStringList{"Vanha|vanha"});
  EXPECT_TRUE(FServer.RequestsFor("HAE ").empty());

  savetest::UseRegisters(FKannat, {"OppHenk", "tultype"});
  // Holds the reply rows as bytes: a length, then a row number, a zero byte, the text length and
  // the text. Lengths count UTF-8 bytes. "Luvat <@@> luvat" has 16, so its row data is 4 + 1 + 4 +
  // 16 = 25 bytes.
  QByteArray rivit;
  int n = 0;
  for (const char* r : {"Ohjaus   <@@> ohjaus", "Luvat <@@> luvat", "ilman erotinta", "Luvat <@@> luvat",
                        "Ämmät <@@> ammat", "Arviointi <@@>arviointi"}) {
    // The client sorts: each row's text as one typed text value.
    const QByteArray d = fakeserver::Int32Le(++n) + QByteArray(1, '\0') +
                         fakeserver::Int32Le(static_cast<int32_t>(qstrlen(r))) + QByteArray(r);
    rivit += fakeserver::Int32Le(static_cast<int32_t>(d.size())) + d;
  }
  FServer.SetHandler("HAE ", [rivit, n](const TFakeRequest&, TFakeRegistryServer&) {
    return TFakeReply::Of(fakeserver::BuildParams(200, {fakeserver::RawParam(fakeserver::Int32Le(n) + rivit)}));
  });
  HaeHakuTyypit(lista);
  // Six rows give four types: the row without a separator is dropped and the repeated "Luvat"
  // appears once. Spaces round both parts are trimmed, and an entry with empty name and label
  // leads the list.
  EXPECT_EQ(nimet(), (QStringList{"|", "Arviointi|arviointi", "Luvat|luvat", "Ohjaus|ohjaus", QString::fromUtf8("Ämmät|ammat")}));
  const auto haku = FServer.RequestsFor("HAE ");
  ASSERT_EQ(haku.size(), 1u);
  const fakeserver::TFakeParams p = fakeserver::ParseParams(haku[0].Payload);
  EXPECT_EQ(fakeserver::DecodeText(p.RawAt(0)), QStringLiteral("tultype"));
  EXPECT_EQ(fakeserver::DecodeText(p.RawAt(1)), QStringLiteral("K1=%B0% AND K2<>\"\" AND K8=%B1%"));
  EXPECT_EQ(fakeserver::DecodeText(p.RawAt(2)), QStringLiteral("L2&\"<@@>\"&K2"));
  EXPECT_FALSE(lista.QuickAdd()) << "the list's own mode comes back";
  vapauta();
}

TEST_F(HakukutsuPalvelinTest, APhotoNeedsTheStudentsPermission) {
  savetest::UseRegisters(FKannat, {"OppHenk", "koulut"});
  // The length of 8 covers four escaped bytes and four letters; the last escape ends at "k", which
  // is no hexadecimal digit.
  const QByteArray kuva("\xFF\xD8\xFF\xE0kuva", 8);
  // Field 60007 holds the photo and field 1723 the permission, which card 6 lacks.
  FStore->Put(QStringLiteral("OppHenk"), 5, {{2, "Aho"}, {1723, "1"}, {60007, kuva}});
  FStore->Put(QStringLiteral("OppHenk"), 6, {{2, "Ojala"}, {60007, kuva}});
  FStore->Put(QStringLiteral("koulut"), 2, {{60007, kuva}});
  TKanta* opp = FKannat.FindRekByName(QStringLiteral("OppHenk"));
  ASSERT_NE(opp, nullptr);
  EXPECT_EQ(HaeKortinKuva(opp, 5), kuva);
  EXPECT_TRUE(HaeKortinKuva(opp, 6).isEmpty()) << "no permission";
  EXPECT_TRUE(HaeKortinKuva(opp, 7).isEmpty()) << "no card";
  EXPECT_EQ(HaeKortinKuva(FKannat.FindRekByName(QStringLiteral("koulut")), 2), kuva) << "no permission needed";
  EXPECT_TRUE(HaeKortinKuva(nullptr, 5).isEmpty());
}

}  // namespace hakukutsutest
}  // namespace
