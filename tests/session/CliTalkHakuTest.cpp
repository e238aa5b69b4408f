/*
 * Runs the session's search, field, row and picture calls against the fake registry server and
 * checks both what the caller gets and what was sent. The fixture connects and fills a small card
 * store; each test then makes calls and reads the server's request log. Checks take the latest
 * request of a command, so they must follow their call directly. Where nothing may be sent, the
 * log is cleared first.
 */
#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "platform/Interaction.h"
#include "platform/Streams.h"
#include "session/SelkarRequests.h"
#include "session/ServerRequestClasses.h"
#include "session/SessionTestFixture.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"
#include "support/TestSupport.h"

using testsupport::FromHex;

namespace {

class CliTalkHaku : public sessiontest::TSessionFixture {
 protected:
  // Cards 1 and 3 share the value Aino in field 2 and card 2 differs. The hit counts 2 and 3
  // expected below rest on exactly these three cards.
  void SetUp() override {
    Connect(false);
    FStore->Put("opphenk", 1, {{1, "Virtanen"}, {2, "Aino"}});
    FStore->Put("opphenk", 2, {{1, "Korhonen"}, {2, "Eino"}});
    FStore->Put("opphenk", 3, {{1, "Nieminen"}, {2, "Aino"}});
  }
  fakeserver::TFakeParams LastParams(const QByteArray& cmd) {
    const auto r = FServer.RequestsFor(cmd);
    return r.empty() ? fakeserver::TFakeParams() : fakeserver::ParseParams(r.back().Payload);
  }
};

TEST_F(CliTalkHaku, FieldsAndSearchesAgainstTheCardStore) {
  EXPECT_EQ(FTalk->GetField("opphenk", 2, 1), QByteArray("Korhonen"));
  EXPECT_EQ(FTalk->GetFieldText("opphenk", 3, 2), QString("Aino"));
  // The calls above have already sent requests, so without this the check that card 0 is answered
  // without asking the server would prove nothing.
  FServer.ClearRequests();
  EXPECT_EQ(FTalk->GetField("opphenk", 0, 1), QByteArray());
  EXPECT_TRUE(FServer.RequestsFor("GET ").empty());

  TPikaHakuOsumat lista;
  // Field 2 equals Aino on cards 1 and 3, so the second hit is card 3 and its name, taken from
  // field 1, is Nieminen.
  FTalk->HaeHaku("opphenk", "K2=\"Aino\"", "#K1", lista);
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0].Numero, 1);
  EXPECT_EQ(lista[1].Nimi, QString("Nieminen"));
  auto p = LastParams("HAE ");
  EXPECT_EQ(p.RawAt(5), QByteArray("0"));  // "#" turns client sorting off

  // Client-side sorting with an empty sort order; the field search marker.
  FTalk->HaeKenttaHaku("opphenk", "", "", lista);
  EXPECT_EQ(lista.size(), 3u);
  p = LastParams("HAE ");
  EXPECT_EQ(p.RawAt(1), QByteArray(""));
  EXPECT_EQ(p.RawAt(5), QByteArray("1"));
  EXPECT_EQ(p.RawAt(8), QByteArray("1"));

  FTalk->HaeKouluHaku("opphenk", "", "#K1", 7, 2, lista, 3);
  p = LastParams("HAE ");
  EXPECT_EQ(p.RawAt(6), IntArrayToRaw({7}));
  EXPECT_EQ(p.IntAt(7), 2);
  EXPECT_EQ(FServer.RequestsFor("HAE ").back().UserInfo.isEmpty(), false);
}

TEST_F(CliTalkHaku, AFailedSearchShowsTheServerErrorAndKeepsNoHits) {
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Serveri sai virheilmoituksen"), IDOK);
  // The list starts with an old hit, so an empty list afterwards shows that a failed search also
  // drops what the caller had before.
  TPikaHakuOsumat lista{{9, "vanha"}};
  FTalk->HaeHaku("opphenk", "#FAIL#", "#K1", lista);
  EXPECT_TRUE(lista.empty());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(CliTalkHaku, LinkCacheFlagsAndMissingRegisters) {
  struct Case {
    const char* name;
    std::function<void(TPikaHakuOsumat&)> call;
    char archive;
    QByteArray all;
    int16_t mode;
    QByteArray schools;
  };
  // In the two HaeLinkCache cases the mode argument is -1 and the expected mode follows the
  // archive argument: 1 with it, 0 without. An explicit mode is sent as given, as the 2 in the
  // layout test below.
  const Case cases[] = {
      {"archive", [&](TPikaHakuOsumat& l) { FTalk->HaeLinkCache("opphenk", "K1", "", 0, -1, true, l, false, -1, ""); },
       '1', "", 1, ""},
      {"no archive", [&](TPikaHakuOsumat& l) { FTalk->HaeLinkCache("opphenk", "K1", "", 0, -1, false, l, true, -1, ""); },
       '0', "K", 0, ""},
      {"school 0", [&](TPikaHakuOsumat& l) { FTalk->HaeLinkCacheKouluittain("opphenk", "K1", "", 0, -1, -1, {0}, 1, l); },
       '0', "K", 0, IntArrayToRaw({0})},
      {"schools", [&](TPikaHakuOsumat& l) { FTalk->HaeLinkCacheKouluittain("opphenk", "K1", "", 0, -1, 1, {3, 5}, 1, l); },
       '1', "", 1, IntArrayToRaw({3, 5})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPikaHakuOsumat lista;
    c.call(lista);
    EXPECT_EQ(lista.size(), 3u);
    const QByteArray pl = FServer.RequestsFor("HAEC").back().Payload;
    // Positions count from 1 but indexing from 0. The name takes 4 + 7 bytes, K1 2 + 2, the empty
    // text 2 and the two skipped 32-bit numbers 8, which makes 25; pos is then 26 and the archive
    // flag is pl[25].
    int pos = 1;
    EXPECT_EQ(UnpackText32(pl, pos), QString("OppHenk"));  // the server's own name
    UnpackLen16(pl, pos);
    UnpackLen16(pl, pos);
    pos += 8;
    EXPECT_EQ(pl[pos - 1], c.archive);
    ++pos;
    EXPECT_EQ(UnpackLen16(pl, pos), c.all);
    EXPECT_EQ(ReadRawSmallInt(pl, pos), c.mode);
    ReadRawSmallInt(pl, pos);
    EXPECT_EQ(UnpackLen16(pl, pos), c.schools);
  }
  FServer.ClearRequests();
  TPikaHakuOsumat lista{{1, "x"}};
  FTalk->HaeLinkCache("eiole", "K1", "", 0, -1, false, lista, true, 0, "");
  EXPECT_TRUE(lista.empty());
  EXPECT_EQ(FTalk->GetSortedFields("eiole", "K1", "x"), QByteArray());
  EXPECT_TRUE(FServer.Requests().empty());
}

TEST_F(CliTalkHaku, NumericRowsSchoolsAndPictures) {
  TPikaHakuOsumat lista;
  FTalk->HaeNumRivi("opphenk", "3;1", "", lista, true);
  // The last argument is true, yet the flag is 0 because the sort order is empty. With K1 as the
  // order the layout test below expects 1.
  EXPECT_EQ(FServer.RequestsFor("NUMR").back().Payload.right(1), QByteArray("0"));
  EXPECT_EQ(lista.size(), 2u);

  // Field 1 is the archive flag; the names are in field 2.
  for (int i = 1; i <= 2500; ++i) FStore->Put("koulut", i, {{2, "Koulu " + QByteArray::number(i)}});
  // All 2500 schools must arrive in one call and in card order, so index 2499 holds school 2500.
  FTalk->HaeKoulut(lista);
  ASSERT_EQ(lista.size(), 2500u);
  EXPECT_EQ(lista[2499].Nimi, QString("Koulu 2500"));
  FServer.SetReply("KOUL", "");
  FTalk->HaeKoulut(lista);
  EXPECT_TRUE(lista.empty());

  FStore->Put("kuvat", 5, {{2, "logo"}, {1000, "PNGDATA"}});
  std::unique_ptr<TMemoryStream> kuva = FTalk->HaeKuva("logo");
  ASSERT_NE(kuva, nullptr);
  EXPECT_EQ(kuva->Size(), 7);
  // A picture is found by its name in field 2 before its card is fetched; an unknown name must end
  // after the lookup, with no CARD request.
  FServer.ClearRequests();
  EXPECT_EQ(FTalk->HaeKuva("puuttuu"), nullptr);
  EXPECT_TRUE(FServer.RequestsFor("CARD").empty());
}

// The layout is checked with the fake server's own encoders, not the
// session's.
namespace fk = fakeserver;

TEST_F(CliTalkHaku, ExpressionRowAndChoiceListCommandsSendTheirFieldsInOrder) {
  struct Case {
    const char* cmd;
    std::function<void()> call;
    QByteArray payload;
  };
  // GETH, GETR, GETS and HAEC send the register name as the server spells it, with a 32-bit
  // length; HMKL and NUMR send the caller's spelling with a 16-bit length. A null card goes out as
  // an empty block.
  const Case cases[] = {
      {"GETH", [&] { FTalk->GetFieldMultiKortti("opphenk", "K1", nullptr, "card"); },
       fk::Len32("OppHenk") + fk::Len16("K1") + fk::Len32("") + fk::Len32("card")},
      {"GETR", [&] { FTalk->GetVirtualWithRekKortti("opphenk", "haut", "card", nullptr); },
       fk::Len32("OppHenk") + fk::Len32("haut") + fk::Len32("card") + fk::Len32("")},
      {"GETS", [&] { FTalk->GetSortedFields("opphenk", "K1&K2", "q"); },
       fk::Len32("OppHenk") + fk::Len16("K1&K2") + fk::Len32("q")},
      {"HMKL", [&] { FTalk->HaeMklNumRivi("opphenk", "K1", "rivi", true, "lisa", 2); },
       fk::Len16("opphenk") + fk::Len32("K1") + fk::Len32("rivi") + "1" + fk::Len32("lisa") + fk::Int32Le(2)},
      {"NUMR",
       [&] {
         TPikaHakuOsumat l;
         FTalk->HaeNumRivi("opphenk", "3;1", "K1", l, true);
       },
       fk::Len16("opphenk") + fk::Len16("3;1") + fk::Len16("K1") + "1"},
      {"HAEC",
       [&] {
         // The wire order differs from the argument order: the list {11} goes ahead of 7, 3 and 9,
         // and {21, 22} follows them as 8 bytes behind a 16-bit length.
         FTalk->HaeLinkCacheHoplo("opphenk", "K1", "Vi", 4, 50, 2, 1, 7, 3, 9, true, {11}, {21, 22});
       },
       fk::Len32("OppHenk") + fk::Len16("K1") + fk::Len16("Vi") + fk::Int32Le(4) + fk::Int32Le(50) + "1" +
           fk::Len16("K") + fk::Int16Le(2) + fk::Int16Le(1) + fk::Len16(fk::Int32Le(11)) + fk::Int32Le(7) +
           fk::Int32Le(3) + fk::Int32Le(9) + fk::Len16(fk::Int32Le(21) + fk::Int32Le(22)) + fk::Len16("")},
      {"HAEC",
       [&] {
         TPikaHakuOsumat l;
         FTalk->HaeLinkCache("opphenk", "K1", "", 0, 10, false, l, false, 2, "F=1");
       },
       fk::Len32("OppHenk") + fk::Len16("K1") + fk::Len16("") + fk::Int32Le(0) + fk::Int32Le(10) + "0" + fk::Len16("") +
           fk::Int16Le(2) + fk::Int16Le(0) + fk::Len16("") + fk::Int32Le(0) + fk::Int32Le(0) + fk::Int32Le(0) +
           fk::Len16("") + fk::Len16("F=1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cmd);
    FServer.SetReply(c.cmd, QByteArray(4, '\0'));
    FServer.ClearRequests();
    c.call();
    const auto r = FServer.RequestsFor(c.cmd);
    ASSERT_EQ(r.size(), 1u);
    // Compared as hex so that a failure shows the differing bytes.
    EXPECT_EQ(r.back().Payload.toHex(' '), c.payload.toHex(' '));
  }
  // An unknown register sends none of the register commands.
  FServer.ClearRequests();
  EXPECT_EQ(FTalk->GetFieldMultiKortti("eiole", "K1", nullptr, "card"), QByteArray());
  EXPECT_EQ(FTalk->GetVirtualWithRekKortti("eiole", "haut", "card", nullptr), QByteArray());
  EXPECT_TRUE(FTalk->HaeLinkCacheHoplo("eiole", "K1", "", 0, 10, 0, 1, 0, 0, 0, true, {}, {}).empty());
  EXPECT_TRUE(FServer.Requests().empty());
}

}  // namespace
