/*
 * Checks one group of session commands from both ends: the bytes a call puts on the wire, and what
 * it hands back for good, failed, empty and cut-short replies. Payload tests are tables of command
 * code, call and expected bytes that go to CheckPayloads; reply tests script an answer on the fake
 * server with SetReply and then call the method on FTalk. The request objects near the end are
 * mostly tested without a session, by reading Payload and feeding SetRawResponse. One test sends
 * them through the session and compares what the server recorded.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "session/CliTalkCommandFixture.h"
#include "session/ServerRequestClasses.h"

using namespace cmdtest;
using fakeserver::TFakeParams;

namespace {

using CliTalkSiirrotTest = CliTalkCommandTest;

// The payload of a request that carries no arguments, expected by the four Varda, Koski and eHOKS
// calls and by the two error-list requests. The length is given explicitly because a string
// literal of zero bytes would end at its first NUL.
QByteArray EmptyList() { return QByteArray(8, '\0'); }

// Compares the whole reply, so I32(12) + "error" does not count as an error reply here although it
// ends in the word. The import test uses this to pick the rows where VRTA changes the spelling.
bool IsErrorReplyForTest(const QByteArray& r) { return r == "ERROR" || r == "error"; }

TEST_F(CliTalkSiirrotTest, PayloadsFollowTheLayout) {
  // Expected bytes are written out by hand so that a changed field order, width or length prefix
  // shows up. In the first row the caller passes "opphenk" and "OppHenk" goes out: the register is
  // found regardless of case and its own spelling is what the server sees. The trailing space pads
  // "TIL " to the four characters of a command code.
  const std::vector<TPayloadCase> cases = {
      {"TIL: the register's own name", "TIL ",
       [](TCommandTestTalk& t) { t.HaeTilasto(QStringLiteral("opphenk"), QStringLiteral("#ALL#"), "kk"); },
       L32("OppHenk") + L16("#ALL#") + L32("kk")},
      {"CSVT", "CSVT",
       [](TCommandTestTalk& t) {
         // Here the wire order is the argument order, but the widths differ: the first three
         // strings go through L16 and "td" through L32.
         t.HaeCSVTilasto(4, QStringLiteral("OppHenk"), QStringLiteral("h"), QStringLiteral("a"), "td", 9);
       },
       I32(4) + L16("OppHenk") + L16("h") + L16("a") + L32("td") + I32(9)},
      {"SUOS", "SUOS",
       [](TCommandTestTalk& t) {
         // The wire order differs from the argument order: the fifth argument, 2, moves to the
         // front. The numbers 3 and 4 follow the strings, and the two flags end the payload as the
         // characters "1" and "0", not as bytes of value 1 and 0.
         t.TulostaSuositellut(QStringLiteral("OppHenk"), QStringLiteral("haku"), QStringLiteral("aakk"), "kent", 2, 3,
                              4, true, false);
       },
       I16(2) + L16("OppHenk") + L32("haku") + L32("aakk") + L32("kent") + I16(3) + I16(4) + "1" + "0"},
      {"QUER first step", "QUER",
       [](TCommandTestTalk& t) {
         // Index 0 starts the export, so the texts and 77 are sent in full. The 524288 in the
         // expected bytes is not an argument of the call; the method adds it itself.
         t.TeeQueryKysely(QStringLiteral("kysely"), QStringLiteral("haku"), QStringLiteral("maar"), 0, 77);
       },
       L32("kysely") + L32("haku") + I32(524288) + I32(0) + L32("maar") + I32(77)},
      {"QUER later step", "QUER",
       [](TCommandTestTalk& t) {
         // Same arguments except index 2: the three texts go out empty and 77 becomes 0. A later
         // step is thus identified by its index alone, and whatever else the caller passes is
         // dropped.
         t.TeeQueryKysely(QStringLiteral("kysely"), QStringLiteral("haku"), QStringLiteral("maar"), 2, 77);
       },
       L32("") + L32("") + I32(524288) + I32(2) + L32("") + I32(0)},
      {"KOPS", "KOPS",
       [](TCommandTestTalk& t) {
         // A named variable is needed because the method takes the index by reference: it sends
         // the 12 and later writes the index from the reply into it.
         int32_t idx = 12;
         t.TeeQueryImport(QStringLiteral("q"), QStringLiteral("hunk"), idx);
       },
       L32("q") + L32("hunk") + I32(12)},
      {"VRTA", "VRTA",
       [](TCommandTestTalk& t) {
         // Unlike KOPS, the query text goes out without a length prefix. Its end can be found only
         // by counting back over the two four-byte integers, so nothing may be added after them
         // without changing the reader as well.
         int32_t idx = 5;
         bool done = false;
         t.TeeVirtaSiirto("kysely", idx, done);
       },
       QByteArray("kysely") + I32(32768) + I32(5)},
      {"YTL2", "YTL2", [](TCommandTestTalk& t) { t.TeeYtlSiirto(QStringLiteral("2025K"), 3, true); },
       L32("2025K") + I32(3) + "1"},
      {"YTLA", "YTLA", [](TCommandTestTalk& t) { t.TeeYtlKoeSiirto("{}", false); }, L32("{}") + "0"},
      {"YH15", "YH15", [](TCommandTestTalk& t) { t.TeeYhtHaku2015Siirto(QStringLiteral("kevät")); },
       L16("kev\xE4t")},
      {"TOHA all flags, one card", "TOHA",
       [](TCommandTestTalk& t) { t.ToimeenpaneHakemusPaatos({41}, {1, 2}, true, true, true); },
       L32(I32(41)) + L32(I32(1) + I32(2)) + I32(7)},
      {"TOHA skip with two cards", "TOHA",
       [](TCommandTestTalk& t) { t.ToimeenpaneHakemusPaatos({41, 42}, {}, false, true, true); },
       L32(I32(41) + I32(42)) + L32("") + I32(2)},
      {"TOHA move empties only", "TOHA",
       [](TCommandTestTalk& t) { t.ToimeenpaneHakemusPaatos({41}, {}, true, false, false); },
       L32(I32(41)) + L32("") + I32(1)},
      {"SHAK", "SHAK",
       [](TCommandTestTalk& t) {
         // Both are outputs filled from the reply. They are not looked at here, where just the
         // outgoing bytes count; ApplicantsToStudents checks them.
         TIntegerArray u;
         QString v;
         t.SiirraHakijat(2, "kortit", "kentat", QStringLiteral("hoplo"), u, v);
       },
       I16(2) + L32("kortit") + L32("kentat") + L32("hoplo")},
      {"VART", "VART", [](TCommandTestTalk& t) { t.TriggerVardaTransfer(); }, EmptyList()},
      {"VARE", "VARE", [](TCommandTestTalk& t) { t.GetVardaErrorReport(); }, EmptyList()},
      {"KOSE", "KOSE", [](TCommandTestTalk& t) { t.GetKoskiAutoTransferErrors(); }, EmptyList()},
      {"HOKE", "HOKE", [](TCommandTestTalk& t) { t.GetEHoksAutoTransferErrors(); }, EmptyList()},
      {"ELAS", "ELAS", [](TCommandTestTalk& t) { t.TeeLaskuSiirto("kortit", 12, "par"); },
       L32("kortit") + "12" + L16("par")},
      {"MYLS", "MYLS", [](TCommandTestTalk& t) { t.HaeLaskutusSumma("lk"); }, L16("lk")},
      {"LAET", "LAET", [](TCommandTestTalk& t) { t.LaskutusEsiTarkistus("k", "p"); }, L16("k") + L16("p")},
  };
  // In the TOHA rows the three flags are packed into one integer: the first adds 1, the second 2
  // and the third 4. One card with all three set gives 7, while two cards and an empty second list
  // with (false, true, true) give 2, so the third flag is left out there. ELAS sends its number as
  // the bare digits "12", without a length.
  CheckPayloads(cases);
}

TEST_F(CliTalkSiirrotTest, RawRepliesComeBackAsTheyStand) {
  // Wrapping the calls in functions of one type lets a single loop drive methods with different
  // signatures. The arguments are empty because the reply is what is being tested.
  const std::vector<std::pair<QByteArray, std::function<QByteArray(TCommandTestTalk&)>>> calls = {
      {"CSVT", [](TCommandTestTalk& t) { return t.HaeCSVTilasto(0, "", "", "", "", 0); }},
      {"SUOS", [](TCommandTestTalk& t) { return t.TulostaSuositellut("", "", "", "", 0, 0, 0, false, false); }},
      {"YTL2", [](TCommandTestTalk& t) { return t.TeeYtlSiirto("", 0, false); }},
      {"TOHA", [](TCommandTestTalk& t) { return t.ToimeenpaneHakemusPaatos({}, {}, false, false, false); }},
      {"ELAS", [](TCommandTestTalk& t) { return t.TeeLaskuSiirto("", 0, ""); }},
      {"MYLS", [](TCommandTestTalk& t) { return t.HaeLaskutusSumma(""); }},
      {"LAET", [](TCommandTestTalk& t) { return t.LaskutusEsiTarkistus("", ""); }},
  };
  // The ten-byte reply has a NUL after "lasku", so a method that treated it as a C string would
  // return five bytes and fail. Error words come back untouched too, which leaves it to the caller
  // to tell an error from data.
  for (const auto& [cmd, call] : calls)
    for (const auto& form : ReplyForms(QByteArray("lasku\0rivi", 10))) {
      SCOPED_TRACE((cmd + " " + form.Name).toStdString());
      FServer.SetReply(cmd, form.Reply);
      EXPECT_EQ(form.Reply, call(*FTalk));
    }
  // These two return a QString, and the bytes are read as Latin-1, the same encoding in which the
  // payload table expects "kevät" to be sent.
  for (const auto& form : ReplyForms("Siirto valmis")) {
    SCOPED_TRACE(form.Name);
    FServer.SetReply("YTLA", form.Reply);
    FServer.SetReply("YH15", form.Reply);
    EXPECT_EQ(QString::fromLatin1(form.Reply), FTalk->TeeYtlKoeSiirto("", false));
    EXPECT_EQ(QString::fromLatin1(form.Reply), FTalk->TeeYhtHaku2015Siirto(QString()));
  }
}

TEST_F(CliTalkSiirrotTest, StatisticsCount) {
  // A count is read from however many bytes there are: the single byte 5 gives 5, with the missing
  // high bytes taken as zero. The error words and an empty reply give 0, so a caller cannot tell a
  // failure from a count of zero.
  const std::vector<std::pair<TReplyCase, int32_t>> cases = {
      {{"success", I32(1234)}, 1234}, {{"ERROR", "ERROR"}, 0}, {{"error", "error"}, 0},
      {{"empty", ""}, 0},             {{"short", "\x05"}, 5},
  };
  for (const auto& [form, count] : cases) {
    SCOPED_TRACE(form.Name);
    FServer.SetReply("TIL ", form.Reply);
    EXPECT_EQ(count, FTalk->HaeTilasto(QStringLiteral("OppHenk"), QString(), ""));
  }
  // Clearing the log makes the count below cover the unknown register alone. Its name is not found
  // on the client, so the method returns 0 and sends nothing.
  FServer.ClearRequests();
  EXPECT_EQ(0, FTalk->HaeTilasto(QStringLiteral("EiOle"), QString(), ""));
  EXPECT_EQ(0u, Count("TIL "));
}

TEST_F(CliTalkSiirrotTest, QueryExportStepReplies) {
  struct TCase {
    const char* Name;
    QByteArray Reply;
    int32_t Idx;
    TSQExportState State;
    QString Data, Errors;
  };
  // A reply is the index, the data and the error text. Index -1 means finished, and 7 or 3 without
  // an error text means still running, but an error text wins even with index 7. A bare index is
  // accepted, with data and errors empty. The five-byte error words would be long enough to hold
  // an index, so they have to be recognised before one is read.
  const std::vector<TCase> cases = {
      {"running", I32(7) + L32("a;b") + L32(""), 7, sqRunning, QStringLiteral("a;b"), QString()},
      {"finished", I32(-1) + L32("c;d") + L32(""), -1, sqFinished, QStringLiteral("c;d"), QString()},
      {"error with a positive index", I32(7) + L32("") + L32("Virhe"), 7, sqError, QString(), QStringLiteral("Virhe")},
      {"index only", I32(3), 3, sqRunning, QString(), QString()},
      {"ERROR", "ERROR", 0, sqError, QString(), QStringLiteral("Unknown error")},
      {"error", "error", 0, sqError, QString(), QStringLiteral("Unknown error")},
      {"empty", "", 0, sqError, QString(), QStringLiteral("Unknown error")},
      {"short", "abc", 0, sqError, QString(), QStringLiteral("Unknown error")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FServer.SetReply("QUER", c.Reply);
    const TSQExportResult r = FTalk->TeeQueryKysely(QStringLiteral("q"), QString(), QString(), 0, 0);
    EXPECT_EQ(c.Idx, r.ServerInstanceIdx);
    EXPECT_EQ(c.State, r.State);
    EXPECT_EQ(c.Data, r.Data);
    EXPECT_EQ(c.Errors, r.Errors);
  }
}

// The caller drives the export step by step until the server says done.
TEST_F(CliTalkSiirrotTest, QueryExportRunsToTheEnd) {
  // Scripts a stepwise QUER on the server; a fixed SetReply would give the same step over and
  // over.
  InstallFakeRegistryCommands3(FServer);
  QString all;
  TSQExportResult r = FTalk->TeeQueryKysely(QStringLiteral("q"), QStringLiteral("h"), QStringLiteral("m"), 0, 5);
  int steps = 1;
  all += r.Data;
  // The limit of ten ends the loop when a faulty session or server stays in sqRunning; the step
  // count below then fails instead of the test hanging.
  while (r.State == sqRunning && steps < 10) {
    // The index from the last reply is what ties the step to the running export. The texts may be
    // empty since later steps do not send them.
    r = FTalk->TeeQueryKysely(QString(), QString(), QString(), r.ServerInstanceIdx, 0);
    all += r.Data;
    ++steps;
  }
  EXPECT_EQ(sqFinished, r.State);
  // One call before the loop and two inside it, one row each; the joined text also proves their
  // order.
  EXPECT_EQ(3, steps);
  EXPECT_EQ(QStringLiteral("rivi1\nrivi2\nrivi3\n"), all);
}

TEST_F(CliTalkSiirrotTest, StepwiseImportAndVirtaReplies) {
  struct TCase {
    const char* Name;
    QByteArray Reply;
    int32_t Idx;  // from a starting index of 9
    QByteArray Rest;
    bool Done;  // VRTA only
  };
  // Both commands answer with a four-byte index followed by the rest. VRTA is done when the index
  // is -1, when nothing follows it, when the rest is "error", or when the reply is an error word
  // or empty. "abc" is too short for an index and no error word: the index keeps its 9, the bytes
  // are handed back and done is false.
  const std::vector<TCase> cases = {
      {"running", I32(10) + "data", 10, "data", false},
      {"exactly four bytes", I32(11), 11, "", true},
      {"finished", I32(-1) + "loput", -1, "loput", true},
      {"error after the index", I32(12) + "error", 12, "error", true},
      {"ERROR", "ERROR", 9, "ERROR", true},  // VRTA gives it as "error"
      {"error", "error", 9, "error", true},
      {"empty", "", 9, "", true},
      {"short", "abc", 9, "abc", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FServer.SetReply("KOPS", c.Reply);
    FServer.SetReply("VRTA", c.Reply);
    int32_t idx = 9;
    EXPECT_EQ(c.Rest, FTalk->TeeQueryImport(QString(), QString(), idx));
    EXPECT_EQ(c.Idx, idx);
    idx = 9;
    // Starts as the opposite of what is expected, so a method that forgets to set it fails in both
    // kinds of row.
    bool done = !c.Done;
    const QByteArray rest = FTalk->TeeVirtaSiirto("", idx, done);
    EXPECT_EQ(c.Done, done);
    EXPECT_EQ(c.Idx, idx);
    EXPECT_EQ(IsErrorReplyForTest(c.Reply) ? QByteArray("error") : c.Rest, rest);
  }
}

TEST_F(CliTalkSiirrotTest, ApplicantsToStudents) {
  // Three L32 fields: a first one that no output returns, the new card numbers as packed integers,
  // and the error text. The first has content here so that a method reading the fields one place
  // off would fail.
  const QByteArray ok = L32("ohitettava") + L32(I32(501) + I32(502)) + L32("Rivi 3: puuttuu hetu");
  struct TCase {
    const char* Name;
    QByteArray Reply;
    bool Accepted;
    TIntegerArray Cards;
    QString Errors;
  };
  const std::vector<TCase> cases = {
      {"success", ok, true, {501, 502}, QStringLiteral("Rivi 3: puuttuu hetu")},
      // Accepted with no new cards is still accepted.
      {"no new cards", L32("") + L32("") + L32(""), true, {}, QString()},
      {"ERROR", "ERROR", false, {}, QString()},
      {"error", "error", false, {}, QString()},
      {"empty", "", false, {}, QString()},
      {"short", "x", false, {}, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FServer.SetReply("SHAK", c.Reply);
    // Stale values on purpose. A refused reply has to empty both outputs, or the caller would go
    // on with the cards and errors of an earlier call.
    TIntegerArray uudet = {9};
    QString virheet = QStringLiteral("vanha");
    EXPECT_EQ(c.Accepted, FTalk->SiirraHakijat(1, "", "", QString(), uudet, virheet));
    EXPECT_EQ(c.Cards, uudet);
    EXPECT_EQ(c.Errors, virheet);
  }
}

TEST_F(CliTalkSiirrotTest, VardaRepliesAreParameterLists) {
  FServer.SetReply("VART", TFakeParams().DateTime(45678.5).Build());
  EXPECT_EQ(45678.5, FTalk->TriggerVardaTransfer());
  FServer.SetReply("VARE", TFakeParams().Json(R"([{"virhe":"puuttuu"}])").Build());
  auto report = FTalk->GetVardaErrorReport();
  // Stops the test on a null report, since the following lines dereference it.
  ASSERT_NE(nullptr, report);
  ASSERT_TRUE(report->is_array());
  EXPECT_EQ("puuttuu", (*report)[0]["virhe"].get<std::string>());

  // The good form in this round is a list without any values, so even a well-formed reply ends in
  // 0 and a null report.
  for (const auto& form : ReplyForms(TFakeParams().Build())) {
    SCOPED_TRACE(form.Name);
    FServer.SetReply("VART", form.Reply);
    FServer.SetReply("VARE", form.Reply);
    EXPECT_EQ(0, FTalk->TriggerVardaTransfer());
    EXPECT_EQ(nullptr, FTalk->GetVardaErrorReport());
  }
}

TEST_F(CliTalkSiirrotTest, AutomaticTransferErrors) {
  {
    // The lock covers the setup alone. Holding it through the calls below could block the server's
    // handlers, which read this same state.
    auto& s = FServer.State<TFakeCommands3State>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    s.KoskiErrors = {3, 5, 8};
    s.EHoksErrors = {13};
  }
  EXPECT_EQ((TIntegerArray{3, 5, 8}), FTalk->GetKoskiAutoTransferErrors());
  EXPECT_EQ((TIntegerArray{13}), FTalk->GetEHoksAutoTransferErrors());
  for (const auto& form : ReplyForms(TFakeParams().Build())) {
    SCOPED_TRACE(form.Name);
    FServer.SetReply("KOSE", form.Reply);
    EXPECT_TRUE(FTalk->GetKoskiAutoTransferErrors().empty());
  }
}

// ---------------------------------------------------------------------------
// National transfer requests

TEST_F(CliTalkSiirrotTest, TransferRequestPayloads) {
  TKoskiSimulointiParams params;
  params.Grade = 9;
  params.ClassIdentifier = QStringLiteral("9A");
  // The expected bytes come from the fake server's builder, not from the request classes. Code is
  // set to 0 by hand because the builder starts from 200, the code of a good reply, while a
  // request carries 0.
  const QByteArray expectedKosk = [] {
    TFakeParams p;
    p.Code = 0;
    p.IntArray({11, 12}).Bool(true);
    return p.Build();
  }();

  TKoskiSiirtoRequest kosk({11, 12}, true);
  TYearClassSiirtoRequest vlkt({11, 12}, true);
  TKoskiSimulointiRequest ksim({11}, params, false);
  params.Grade = 1;  // the request keeps its own copy
  TKoskiSuoritustenSimulointiRequest ssim({7, 8, 9}, false);
  TEhoksSiirtoRequest hoks({21}, true);
  TKoskiSiirtoErrorsRequest kose;
  TEHoksSiirtoErrorsRequest hoke;

  EXPECT_EQ(expectedKosk, kosk.Payload());
  // The two requests share one layout, so the command code is the one thing that tells the server
  // which transfer is meant.
  EXPECT_EQ(kosk.Payload(), vlkt.Payload());
  EXPECT_EQ("KOSK", kosk.Cmd());
  EXPECT_EQ("VLKT", vlkt.Cmd());
  // Rebuilt with the original Grade of 9. If ksim had kept a reference to params, its payload
  // would now carry the 1 written after it was made.
  TKoskiSimulointiParams copy;
  copy.Grade = 9;
  copy.ClassIdentifier = QStringLiteral("9A");
  {
    TFakeParams p;
    p.Code = 0;
    p.IntArray({11}).Raw(copy.GetBuffer()).Bool(false);
    EXPECT_EQ(p.Build(), ksim.Payload());
  }
  {
    TFakeParams p;
    p.Code = 0;
    p.IntArray({7, 8, 9}).Bool(false);
    EXPECT_EQ(p.Build(), ssim.Payload());
  }
  {
    TFakeParams p;
    p.Code = 0;
    p.IntArray({21}).Bool(true);
    EXPECT_EQ(p.Build(), hoks.Payload());
  }
  EXPECT_EQ(EmptyList(), kose.Payload());
  EXPECT_EQ(EmptyList(), hoke.Payload());
  // Transfers must not count as read-only: a session in read-only mode holds back a batch that has
  // a writing request in it. The two error lists just fetch data and may pass.
  for (TCustomSelkarRequest* r : std::vector<TCustomSelkarRequest*>{&kosk, &vlkt, &ksim, &ssim, &hoks})
    EXPECT_FALSE(r->Readonly()) << r->Cmd().toStdString();
  EXPECT_TRUE(kose.Readonly());
  EXPECT_TRUE(hoke.Readonly());
}

TEST_F(CliTalkSiirrotTest, TransferRepliesGiveErrorsAndSummary) {
  struct TCase {
    const char* Name;
    QByteArray Reply;
    QString Errors, Summary;
  };
  // The order of the two texts matters: the first becomes Errors and the second Summary.
  TFakeParams two;
  two.Text(QStringLiteral("Oppilas 5: ei hetua")).Text(QStringLiteral("2/3 siirretty"));
  TFakeParams ok;
  TFakeParams failed;
  failed.Code = 500;
  failed.Info = "Palvelu ei vastaa";
  TFakeParams failedSilently;
  failedSilently.Code = 503;
  // With a failure code the reply's Info becomes the error text. With code 503 and no Info a text
  // is made that names the code, so a failed transfer does not look like one without errors.
  const std::vector<TCase> cases = {
      {"two values", two.Build(), QStringLiteral("Oppilas 5: ei hetua"), QStringLiteral("2/3 siirretty")},
      {"200 without values", ok.Build(), QString(), QString()},
      {"500 with a text", failed.Build(), QStringLiteral("Palvelu ei vastaa"), QString()},
      {"503 without a text", failedSilently.Build(),
       QStringLiteral("Transfer failed on the server (response code 503)"), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TKoskiSiirtoRequest kosk({1}, false);
    kosk.SetRawResponse(c.Reply);
    EXPECT_EQ(c.Errors, kosk.Errors());
    EXPECT_EQ(c.Summary, kosk.Summary());
    TEhoksSiirtoRequest hoks({1}, false);
    hoks.SetRawResponse(c.Reply);
    EXPECT_EQ(c.Errors, hoks.Errors());
    EXPECT_EQ(c.Summary, hoks.Summary());
  }
}

// The transfers go through the session to the server, which sees the cards,
// the target service and the simulation parameters.
TEST_F(CliTalkSiirrotTest, TransfersReachTheServer) {
  TKoskiSimulointiParams params;
  params.YearClassId = 6;
  params.Confirmation.Person.FullName = QStringLiteral("Rehtori");
  TKoskiSimulointiRequest ksim({31, 32}, params, true);
  FTalk->Request(&ksim);
  EXPECT_TRUE(ksim.Errors().isEmpty());
  // The summary counts the cards the server received: two for {31, 32} and one for {7} below.
  EXPECT_EQ(QStringLiteral("2 siirretty"), ksim.Summary());
  TYearClassSiirtoRequest vlkt({7}, false);
  FTalk->Request(&vlkt);
  EXPECT_EQ(QStringLiteral("1 siirretty"), vlkt.Summary());

  auto& s = FServer.State<TFakeCommands3State>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  ASSERT_EQ(2u, s.Transfers.size());
  EXPECT_EQ("KSIM", s.Transfers[0].Command);
  EXPECT_EQ((QList<int32_t>{31, 32}), s.Transfers[0].Cards);
  EXPECT_TRUE(s.Transfers[0].Production);
  // Extra is decoded with the parameter class itself, so SetBuffer has to undo GetBuffer. The
  // nested name shows that more than the top-level fields make the trip.
  TKoskiSimulointiParams got;
  got.SetBuffer(s.Transfers[0].Extra);
  EXPECT_EQ(6, got.YearClassId);
  EXPECT_EQ(QStringLiteral("Rehtori"), got.Confirmation.Person.FullName);
  EXPECT_EQ("VLKT", s.Transfers[1].Command);
  EXPECT_FALSE(s.Transfers[1].Production);
}

TEST_F(CliTalkSiirrotTest, InvoiceExportShowsTheBusyIndicator) {
  FTalk->Shown = 0;
  FTalk->Hidden = 0;
  FTalk->TeeLaskuSiirto("", 1, "");
  EXPECT_EQ(1, FTalk->Shown);
  EXPECT_EQ(1, FTalk->Hidden);
  // The last argument is sent with a 16-bit length, and 40000 bytes exceed the signed limit of
  // 32767, so packing it throws. The indicator has to be hidden on that way out as well, or it
  // would stay on the screen; hence two of both counts.
  EXPECT_THROW(FTalk->TeeLaskuSiirto("", 1, QByteArray(40000, 'p')), ERangeError);
  EXPECT_EQ(2, FTalk->Shown);
  EXPECT_EQ(2, FTalk->Hidden);
}

}  // namespace
