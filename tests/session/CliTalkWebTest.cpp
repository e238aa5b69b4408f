/*
 * Checks the session commands for forwarded web requests, message lists, users, reports and
 * maintenance, both in the bytes they send and in how they read replies. A test scripts a reply
 * with SetReply or lets the fake server answer, calls FTalk, and then compares the result or the
 * logged payload. A scripted reply stays in force for its command until it is replaced, so the
 * order of steps inside a test matters. Where a message box could appear, a TInteractionScript
 * must be alive before the call and is asked afterwards whether everything expected was shown.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Interaction.h"
#include "session/CliTalkCommandFixture.h"

using namespace cmdtest;
using fakeserver::TFakeParams;

namespace {

using CliTalkWebTest = CliTalkCommandTest;

// The field order is fixed and the widths differ: the card takes 16 bits, the last two texts have
// 32-bit lengths, and the other texts have 16-bit ones. A test that moves a field here changes the
// expectation of all WEBR cases at once.
QByteArray WebPayload(const QByteArray& kanta, int32_t kortti, const QByteArray& url, const QByteArray& method,
                      const QByteArray& nimet, const QByteArray& datat, bool parseri, const QByteArray& headers,
                      int32_t timeout, const QByteArray& mime, const QByteArray& custom) {
  return L16(kanta) + I16(kortti) + L16(url) + L16(method) + L16(nimet) + L16(datat) + (parseri ? "1" : "0") +
         L16(headers) + I32(timeout) + L32(mime) + L32(custom);
}

// The row length counts the four bytes of the card number as well as the data: {15, "toinen"}
// gives a length of 10, then 15, then six bytes. The number of rows comes first.
QByteArray Hits(const QList<QPair<int32_t, QByteArray>>& rows) {
  QByteArray out = I32(static_cast<int32_t>(rows.size()));
  for (const auto& r : rows) out += L32(I32(r.first) + r.second);
  return out;
}

TEST_F(CliTalkWebTest, PayloadsFollowTheLayout) {
  // The two list commands would try to read whatever comes back as rows. An empty reply gives no
  // rows and no exception, so the payload cases depend on nothing the fake server holds.
  FServer.SetReply("WVIE", "");
  FServer.SetReply("TOPK", "");
  // Each lambda makes one call, and the bytes beside it are the full payload expected for the
  // named command. Texts go out as Windows-1252, which is why ä in the INFO case is the single
  // byte E4.
  const std::vector<TPayloadCase> cases = {
      {"WEBR full form", "WEBR",
       [](TCommandTestTalk& t) {
         t.DoWebRequestFromServer(QStringLiteral("OppHenk"), QStringLiteral("https://palvelu.example/api"),
                                  QStringLiteral("POST"), "n1", "d1", 1234, true, QStringLiteral("X-A: 1"), "", 5000,
                                  QStringLiteral("application/json"));
       },
       WebPayload("OppHenk", 1234, "https://palvelu.example/api", "POST", "n1", "d1", true, "X-A: 1", 5000,
                  "application/json", "")},
      {"WEBR PUT goes as GET", "WEBR",
       [](TCommandTestTalk& t) {
         // A method other than POST is sent as GET. The body travels in the last field, and the
         // names and data stay empty because the two ways of giving content exclude each other.
         t.DoWebRequestFromServer(QStringLiteral("OppHenk"), QStringLiteral("u"), QStringLiteral("PUT"), "", "", 7,
                                  false, QString(), "body", 0, QString());
       },
       WebPayload("OppHenk", 7, "u", "GET", "", "", false, "", 0, "", "body")},
      {"WEBR register form: card -100", "WEBR",
       [](TCommandTestTalk& t) {
         // This form takes no card, and -100 is sent in its place.
         t.DoWebRequestFromServer(QStringLiteral("OppHenk"), QStringLiteral("u"), QStringLiteral("GET"), "n", "d",
                                  true, QString(), "", 10, QString());
       },
       WebPayload("OppHenk", -100, "u", "GET", "n", "d", true, "", 10, "", "")},
      {"WEBR plain form", "WEBR",
       [](TCommandTestTalk& t) {
         // The method is matched with its case: lower-case "post" is not POST and goes out as GET.
         // This form has no register either, so that text is empty, the card is -100 and the flag
         // is "0".
         t.DoWebRequestFromServer(QStringLiteral("u"), QStringLiteral("post"), QStringLiteral("H: v"), "{}", 30000,
                                  QStringLiteral("text/plain"));
       },
       WebPayload("", -100, "u", "GET", "", "", false, "H: v", 30000, "text/plain", "{}")},
      {"WVIE", "WVIE",
       [](TCommandTestTalk& t) {
         // The two numbers after the 16-bit pair are 32 bits wide, so 70000 and 80000 arrive
         // whole.
         TRawNimiLista l;
         t.HaeHoploViesteja(2, 3, 70000, 80000, "alku", "loppu", l);
       },
       I16(2) + I16(3) + I32(70000) + I32(80000) + L16("alku") + L16("loppu")},
      {"WVIE cache question", "WVIE", [](TCommandTestTalk& t) { t.HoploViestiCacheExists(); },
       I16(0) + I16(0) + I32(0) + I32(0) + L16("") + L16("")},
      {"TOPK", "TOPK",
       [](TCommandTestTalk& t) {
         TRawNimiLista l;
         t.HaeTopPkViesteja(1, 4, 55, 66, l);
       },
       I16(1) + I16(4) + I32(55) + I32(66)},
      {"USER", "USER", [](TCommandTestTalk& t) { t.HaeKayttajat(QStringLiteral("{ABC}")); }, L32("{ABC}")},
      {"INFO", "INFO", [](TCommandTestTalk& t) { t.LahetaViesti(QStringLiteral("Hei äiti"), QStringLiteral("{C}")); },
       L32("Hei \xE4iti") + L32("{C}")},
      {"LOGD", "LOGD", [](TCommandTestTalk& t) { t.LogServerDebug(QStringLiteral("viesti"), llVerbose); },
       L32("viesti") + I32(5)},
      {"SLEP", "SLEP", [](TCommandTestTalk& t) { t.SleepAtServer(250); }, I32(250)},
      {"SMTP", "SMTP", [](TCommandTestTalk& t) { t.HaeSMTPRaportti(); }, ""},
      {"SMPP", "SMPP", [](TCommandTestTalk& t) { t.HaeSMPPRaportti(); }, ""},
      {"SIGN", "SIGN", [](TCommandTestTalk& t) { t.HaeSignRaportti(45000.0, 45030.75); }, Dbl(45000.0) + Dbl(45030.75)},
      {"RPRT", "RPRT", [](TCommandTestTalk& t) { t.GetSelkarReport(); }, QByteArray(8, '\0')},
      {"YPIT", "YPIT", [](TCommandTestTalk& t) { t.Yllapito(17, 4242, QStringLiteral("param")); },
       [] {
         // The parameter block is built in steps, so a lambda called on the spot supplies the
         // value. A zero follows the text even though the caller passes just three arguments.
         TFakeParams p;
         p.Code = 0;
         p.Int(17).Int(4242).Text(QStringLiteral("param")).Int(0);
         return p.Build();
       }()},
  };
  CheckPayloads(cases);
}

TEST_F(CliTalkWebTest, WebRequestReplies) {
  struct TCase {
    const char* Name;
    QByteArray Reply;
    int32_t Code;
    QString Str, Doc, Headers;
  };
  // A full reply is a 16-bit code followed by three texts with 32-bit lengths: status text,
  // document, headers. A reply that stops early leaves the remaining fields empty, and a lone byte
  // 07 still reads as code 7. The words "ERROR" and "error" are not read as numbers: the code is 0
  // and the word itself becomes the status text.
  const std::vector<TCase> cases = {
      {"success", I16(201) + L32("Created") + L32("{\"id\":5}") + L32("Location: /5"), 201, QStringLiteral("Created"),
       QStringLiteral("{\"id\":5}"), QStringLiteral("Location: /5")},
      {"status only", I16(404), 404, QString(), QString(), QString()},
      {"ERROR", "ERROR", 0, QStringLiteral("ERROR"), QString(), QString()},
      {"error", "error", 0, QStringLiteral("error"), QString(), QString()},
      {"empty", "", 0, QString(), QString(), QString()},
      {"short", "\x07", 7, QString(), QString(), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FServer.SetReply("WEBR", c.Reply);
    const TWebRequestResult r =
        FTalk->DoWebRequestFromServer(QStringLiteral("u"), QStringLiteral("GET"), QString(), "", 0, QString());
    EXPECT_EQ(c.Code, r.ResultCode);
    EXPECT_EQ(c.Str, r.ResultString);
    EXPECT_EQ(c.Doc, r.ResultDocument);
    EXPECT_EQ(c.Headers, r.ResultHeaders);
  }
}

// The request goes to the registry server, which calls the address; the
// client opens nothing itself.
TEST_F(CliTalkWebTest, WebRequestIsForwardedToTheServer) {
  TInteractionScript script;  // any shell open or dialog would fail here
  // The fake server's answer repeats the method and address it was given, so the document proves
  // that both arrived unchanged.
  const TWebRequestResult r = FTalk->DoWebRequestFromServer(
      QStringLiteral("http://127.0.0.1:9/tila"), QStringLiteral("POST"), QString(), "{}", 1000, QString());
  EXPECT_EQ(200, r.ResultCode);
  EXPECT_EQ(QStringLiteral("POST http://127.0.0.1:9/tila"), r.ResultDocument);
  EXPECT_EQ(QStringLiteral("Content-Type: text/plain"), r.ResultHeaders);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  auto& s = FServer.State<TFakeCommands3State>();
  // The server side fills this list, so it is read under the state's mutex. The lock lasts to the
  // end of the test; a further web request belongs above it.
  std::lock_guard<std::mutex> hold(s.Mutex);
  ASSERT_EQ(1u, s.WebRequests.size());
  EXPECT_EQ(QStringLiteral("http://127.0.0.1:9/tila"), s.WebRequests[0].second);
}

TEST_F(CliTalkWebTest, DoublePayloadIsAProgrammingError) {
  FServer.ClearRequests();
  // Names with data and a ready body are both given here, which is a mistake in the calling code
  // and not a server failure. Either one alone is accepted, as the payload cases show.
  EXPECT_THROW(FTalk->DoWebRequestFromServer(QStringLiteral("K"), QStringLiteral("u"), QStringLiteral("POST"), "n",
                                             "d", 1, false, QString(), "body", 0, QString()),
               EAssertionFailed);
  EXPECT_EQ(0u, Count("WEBR"));
}

// The card travels in 16 bits: a larger card would reach the server as
// card 0 or another card, so it is refused before anything is sent.
TEST_F(CliTalkWebTest, CardBeyondSixteenBitsIsRefused) {
  FServer.ClearRequests();
  // Cut to 16 signed bits these would become -32768, 0, -31072 and 25536, so each stands for a
  // card the caller did not mean.
  for (int32_t card : {32768, 65536, 100000, -40000}) {
    SCOPED_TRACE(card);
    try {
      FTalk->DoWebRequestFromServer(QStringLiteral("OppHenk"), QStringLiteral("u"), QStringLiteral("GET"), "", "",
                                    card, true, QString(), "", 0, QString());
      // Without this line a call that did not throw would pass unnoticed, since the checks sit in
      // the catch block. The block is written out because the message must name both the card and
      // the command.
      ADD_FAILURE() << "no exception";
    } catch (const ECliTalkException& e) {
      EXPECT_TRUE(e.Message().contains(QString::number(card)));
      EXPECT_TRUE(e.Message().contains(QStringLiteral("WEBR")));
    }
  }
  EXPECT_EQ(0u, Count("WEBR"));
  FTalk->DoWebRequestFromServer(QStringLiteral("OppHenk"), QStringLiteral("u"), QStringLiteral("GET"), "", "", 32767,
                                true, QString(), "", 0, QString());
  // The card follows the two length bytes and the seven bytes of OppHenk, so it starts at offset
  // 9. 32767 is the largest card that still goes through.
  EXPECT_EQ(I16(32767), Sent("WEBR").mid(2 + 7, 2));
}

TEST_F(CliTalkWebTest, MessageListsKeepValueBytes) {
  // The explicit length 8 keeps the zero byte and the 01 after it in the value; as a plain C
  // string it would end after "viesti". Both bytes must come back to the caller.
  const QByteArray hits = Hits({{12, QByteArray("viesti\0\x01", 8)}, {15, "toinen"}});
  FServer.SetReply("WVIE", hits);
  FServer.SetReply("TOPK", hits);
  TRawNimiLista wvie;
  FTalk->HaeHoploViesteja(0, 0, 0, 0, "", "", wvie);
  TRawNimiLista topk;
  FTalk->HaeTopPkViesteja(0, 0, 0, 0, topk);
  for (const TRawNimiLista* l : {&wvie, &topk}) {
    ASSERT_EQ(2u, l->size());
    EXPECT_EQ(12, (*l)[0].Numero);
    EXPECT_EQ(QByteArray("viesti\0\x01", 8), (*l)[0].Nimi);
    EXPECT_EQ(15, (*l)[1].Numero);
    EXPECT_EQ("toinen", (*l)[1].Nimi);
  }

  // "ERROR" shows the server's failure and gives no rows, as does an empty
  // reply without a message; bytes that are no hit list are an error and
  // give no partial list.
  for (const auto& form : ReplyForms(Hits({}))) {
    SCOPED_TRACE(form.Name);
    TInteractionScript script;
    // Two messages are expected because both list commands read the same failed reply and each
    // shows its own.
    if (form.Reply == "ERROR") {
      script.ExpectMessage(QStringLiteral("Serveri sai virheilmoituksen"), IDOK);
      script.ExpectMessage(QStringLiteral("Serveri sai virheilmoituksen"), IDOK);
    }
    FServer.SetReply("WVIE", form.Reply);
    FServer.SetReply("TOPK", form.Reply);
    // The old row makes the two outcomes visible: a reply that is read replaces it, and one that
    // throws leaves it in place.
    TRawNimiLista a{{1, "vanha"}};
    TRawNimiLista b{{1, "vanha"}};
    // "x" is too short for the row count. The first four bytes of "error" would be a count of
    // 1869771365 with one byte behind it. Upper-case "ERROR" alone is taken as the server's
    // failure message.
    if (form.Reply == "error" || form.Reply == "x") {
      EXPECT_THROW(FTalk->HaeHoploViesteja(0, 0, 0, 0, "", "", a), ERangeError);
      EXPECT_THROW(FTalk->HaeTopPkViesteja(0, 0, 0, 0, b), ERangeError);
      EXPECT_EQ(a.size(), 1u);
      EXPECT_EQ(b.size(), 1u);
    } else {
      FTalk->HaeHoploViesteja(0, 0, 0, 0, "", "", a);
      FTalk->HaeTopPkViesteja(0, 0, 0, 0, b);
      EXPECT_TRUE(a.empty());
      EXPECT_TRUE(b.empty());
    }
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  // A row too short for its card number is an error.
  FServer.SetReply("TOPK", I32(3) + L32(I32(7) + "a") + L32("xy") + L32(I32(8) + "b"));
  // The middle row has two bytes where a card number needs four. The valid row before it must not
  // reach the caller either, so the list is filled after the whole reply has been read.
  TRawNimiLista c;
  EXPECT_THROW(FTalk->HaeTopPkViesteja(0, 0, 0, 0, c), ERangeError);
  EXPECT_TRUE(c.empty());
}

TEST_F(CliTalkWebTest, SimpleReplies) {
  struct TCase {
    const char* Name;
    QByteArray Reply;
    bool Cache;
  };
  // Just "1" means that the cache exists. Unlike the list commands on the same WVIE code, this
  // question treats error words and stray bytes as a plain no, without a message or an exception.
  const std::vector<TCase> cases = {
      {"1", "1", true},          {"0", "0", false},  {"ERROR", "ERROR", false},
      {"error", "error", false}, {"empty", "", false}, {"short", "x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FServer.SetReply("WVIE", c.Reply);
    EXPECT_EQ(c.Cache, FTalk->HoploViestiCacheExists());
  }
  // The user list comes as UTF-8 even where it would pass as Windows-1252.
  FServer.SetReply("USER", "k\xC3\xA4ytt\xC3\xA4j\xC3\xA4");
  EXPECT_EQ(QStringLiteral("käyttäjä"), FTalk->HaeKayttajat(QString()));
  for (const QByteArray& raw : {QByteArray("SMTP"), QByteArray("SMPP"), QByteArray("SIGN")})
    for (const auto& form : ReplyForms(QByteArray("raportti\0x", 10))) {
      SCOPED_TRACE((raw + " " + form.Name).toStdString());
      FServer.SetReply(raw, form.Reply);
      const QByteArray got = raw == "SMTP"   ? FTalk->HaeSMTPRaportti()
                             : raw == "SMPP" ? FTalk->HaeSMPPRaportti()
                                             : FTalk->HaeSignRaportti(0, 0);
      // Reports are handed over byte for byte, including the zero byte inside the sample and the
      // error words, so a caller has to recognise a failure itself.
      EXPECT_EQ(form.Reply, got);
    }
}

TEST_F(CliTalkWebTest, StatusReportAndMaintenance) {
  FServer.SetReply("RPRT", TFakeParams().Json(R"({"clients":3})").Build());
  auto report = FTalk->GetSelkarReport();
  // The report is dereferenced on the next line, so a null pointer must end the test here.
  ASSERT_NE(nullptr, report);
  EXPECT_EQ(3, (*report)["clients"].get<int>());
  FServer.SetReply("YPIT", TFakeParams().Text(QStringLiteral("Tehty")).Build());
  EXPECT_EQ(QStringLiteral("Tehty"), FTalk->Yllapito(1, 2, QString()));
  for (const auto& form : ReplyForms(TFakeParams().Build())) {
    SCOPED_TRACE(form.Name);
    FServer.SetReply("RPRT", form.Reply);
    FServer.SetReply("YPIT", form.Reply);
    auto r = FTalk->GetSelkarReport();
    ASSERT_NE(nullptr, r);
    // Replies without usable content give an empty object and not a null pointer, so a caller may
    // look up keys without a null check first.
    EXPECT_TRUE(r->is_object() && r->empty());
    EXPECT_EQ(QString(), FTalk->Yllapito(1, 2, QString()));
  }
}

}  // namespace
