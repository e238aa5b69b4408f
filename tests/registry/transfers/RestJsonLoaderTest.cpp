// The REST/JSON loader: documents read into the line stream of the import
// engine, and the login and fetch through the registry server's web
// request to a web service on loopback, checked in the server's recording.
#include <gtest/gtest.h>

#include "platform/Interaction.h"
#include "record/multi.h"
#include "registry/transfers/LoaderTestSupport.h"
#include "registry/transfers/RestJsonLoader.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeRegistryCommands3.h"
#include "support/FakeWebPalvelu.h"

namespace {

// Reads one document through a loader of its own. Virhe receives the error, or an empty string
// when none was reported.
QStringList LueJson(const QString& Maaritys, const QByteArray& Json, QString* Virhe = nullptr) {
  TRestJsonLoader l;
  l.SetMaaritys(Maaritys);
  l.SetFileName(loadertesti::Lahde("json", "haku.json", Json));
  QString virhe;
  // Errors are reported while the lines are being read, so the handler is set before Lue. It keeps
  // references to locals, which is sound because the loader does not outlive this function.
  l.SetOnError([&virhe, &l](TObject*) { virhe = l.Error(); });
  const QStringList r = loadertesti::Lue(l);
  if (Virhe) *Virhe = virhe;
  return r;
}

TEST(RestJsonLoaderTest, RecordsArraysAndNulls) {
  // A ROW line gives the path to the records and is not counted as a field. A member missing at
  // the end shortens the record, so Eero without "ika" makes "SIIRTO 1", but a null keeps its
  // place as an empty value and the count stays 2. Merged values are joined with character 11,
  // which also replaces a line break inside a value. When the path or the document fails, the
  // header still comes, followed by no records.
  const struct {
    const char* Nimi;
    QString Maaritys;
    QByteArray Json;
    QStringList Rivit;
    QString Virhe;
  } tapaukset[] = {
      {"a list is one record per element", "nimi,Nimi\nika,Ika", R"([{"nimi":"Aino","ika":16},{"nimi":"Eero"}])",
       {"SIIRTOHEADER 2", "Nimi", "Ika", "SIIRTO 2", "Aino", "16", "SIIRTO 1", "Eero"}, QString()},
      {"one object is one record", "nimi,Nimi", R"({"nimi":"Aino"})", {"SIIRTOHEADER 1", "Nimi", "SIIRTO 1", "Aino"},
       QString()},
      {"a path to the list and members by path", "data->henkilot,,ROW\nnimi->etu,Etu\nkoulu,Koulu",
       R"({"data":{"henkilot":[{"nimi":{"etu":"Aino"},"koulu":"Demo"}]}})",
       {"SIIRTOHEADER 2", "Etu", "Koulu", "SIIRTO 2", "Aino", "Demo"}, QString()},
      {"a path ending in an object", "data->henkilot,,ROW\nnimi,Nimi", R"({"data":{"henkilot":{"nimi":"x"}}})",
       {"SIIRTOHEADER 1", "Nimi"}, QStringLiteral("Tietuetta data->henkilot ei löydy tai se ei ole listaobjekti")},
      {"a missing path", "ei->ole,,ROW\nnimi,Nimi", R"({"data":[]})", {"SIIRTOHEADER 1", "Nimi"},
       QStringLiteral("Tietuetta ei->ole ei löydy tai se ei ole listaobjekti")},
      {"three strings: a value and two copies", "puh,Puhelin", R"({"puh":["1","2","3"]})",
       {"SIIRTOHEADER 1", "Puhelin", "SIIRTO 3", "1", "2", "3"}, QString()},
      {"merged into one value", "puh,Puhelin,MERGEDATA", R"({"puh":["1","2","3"]})",
       {"SIIRTOHEADER 1", "Puhelin", "SIIRTO 1", "1\v2\v3"}, QString()},
      {"null keeps its slot", "a+b,Yhdessa\nc,Toinen", R"({"a":null,"b":"x","c":null})",
       {"SIIRTOHEADER 2", "Yhdessa", "Toinen", "SIIRTO 2", "x", ""}, QString()},
      {"a line break inside a value", "t,Teksti", "{\"t\":\"a\\r\\nb\"}", {"SIIRTOHEADER 1", "Teksti", "SIIRTO 1", "a\vb"},
       QString()},
      {"not a document", "t,Teksti", "{ei json", {"SIIRTOHEADER 1", "Teksti"},
       QStringLiteral("Tietojen avaaminen epäonnistui")},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    QString virhe;
    EXPECT_EQ(LueJson(t.Maaritys, t.Json, &virhe), t.Rivit);
    EXPECT_EQ(virhe, t.Virhe);
  }
}

TEST(RestJsonLoaderTest, CopiesReachTheEngineAndGoWithTheirRecord) {
  TRestJsonLoader l;
  l.SetMaaritys(QStringLiteral("nimi,Nimi\npuh,Puhelin"));
  l.SetFileName(loadertesti::Lahde("json", "kopiot.json", R"([{"nimi":"A","puh":["1","2"]},{"nimi":"B","puh":"3"}])"));
  // The list starts with the two fields the definition names; the copies are added and removed by
  // the loader as the records go by.
  TToKenttaLista kentat;
  kentat.push_back(std::make_unique<TToKentta>(QStringLiteral("Nimi")));
  kentat.push_back(std::make_unique<TToKentta>(QStringLiteral("Puhelin")));
  l.Open();
  QStringList rivit;
  std::vector<size_t> koot;
  while (!l.EndOfFile()) {
    const QString r = l.GetRivi();
    rivit << r;
    if (r.startsWith(QLatin1String("SIIRTO "))) {
      // The copies belong to the record whose head line was just read, so the list is brought up
      // to date between that line and its values. The first record has two phone numbers and makes
      // the list 3 long; the second has one and takes it back to 2.
      l.UpdateSiirtoKentat(kentat);
      koot.push_back(kentat.size());
    }
  }
  l.Close();
  EXPECT_EQ(rivit, (QStringList{"SIIRTOHEADER 2", "Nimi", "Puhelin", "SIIRTO 3", "A", "1", "2", "SIIRTO 2", "B", "3"}));
  // The first record's copy of "Puhelin" is the engine's third field; the
  // second record has none.
  EXPECT_EQ(koot, (std::vector<size_t>{3, 2}));
}

// Puts a loader against two fakes: the registry server, which carries out the web requests, and
// the web service they are forwarded to. The tests compare what each of them recorded.
class RestJsonPalveluTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistryCommands3(FServer); }
  void SetUp() override {
    // The session is set up first and taken down last, since the steps of this class need its
    // server.
    TDemoRekisteriIstunto::SetUp();
    Palvelu.Start();
    auto& s = FServer.State<TFakeCommands3State>();
    // The fake's state is shared with the server, so it is touched only under its mutex, here and
    // in the functions below.
    std::lock_guard<std::mutex> hold(s.Mutex);
    // Makes the registry server pass requests on to Palvelu; otherwise the fake answers them
    // itself.
    s.WebForward = true;
  }
  void TearDown() override {
    Palvelu.Stop();
    TDemoRekisteriIstunto::TearDown();
  }
  std::vector<TFakeCommands3State::TWebPyynto> Pyynnot() {
    auto& s = FServer.State<TFakeCommands3State>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    // Returns a copy made under the lock, so the caller can go through the requests without
    // holding it.
    return s.WebPyynnot;
  }
  // A loader of the service with the ticket login.
  std::unique_ptr<TRestJsonLoader> Lataaja() {
    // Card 7 holds the whole setup of the loader. Fields 60 and 61 are parallel lists of parameter
    // names and values, and the values are expressions, which is why the texts carry their own
    // quotes.
    Store().Put(QStringLiteral("OwnLoaders"), 7,
                {{2, "Palvelu"},
                 {10, QByteArray(1, 4)},
                 {50, "https://palvelu.example/cas"},
                 {51, "palvelu"},
                 {52, "salainen"},
                 {53, Palvelu.Osoite(QStringLiteral("/data/opiskelijat")).toUtf8()},
                 {55, Palvelu.Osoite(QStringLiteral("/v1/tickets")).toUtf8()},
                 {60, Multi({"luokka", "vuosi"})},
                 {61, Multi({"\"9A\"", "\"2026\""})},
                 {100, "opiskelijat,,ROW\nsukunimi,Sukunimi\nposti,Sähköpostiosoite"}});
    // The card lives only until this function returns while the loader is used afterwards, so Init
    // has to take what it needs from it.
    auto kortti = FKannat.FindRekByName(QStringLiteral("OwnLoaders"))->RekKorttiCreate();
    EXPECT_TRUE(kortti->Read(7));
    auto l = std::make_unique<TRestJsonLoader>();
    l->Init(kortti.get());
    // Captures the plain pointer and not l: the unique_ptr is moved out to the caller, and a
    // reference to the local would be left hanging.
    l->SetOnError([this, p = l.get()](TObject*) { Virheet << p->Error(); });
    return l;
  }
  static QByteArray Multi(const QStringList& Rivit) {
    TCustomMulti m;
    for (const QString& r : Rivit) m.Add(r.toUtf8());
    return m.Data();
  }

  TFakeWebPalvelu Palvelu;
  QStringList Virheet;
};

TEST_F(RestJsonPalveluTest, TheTicketLoginAndTheFetch) {
  Palvelu.Dokumentti("/data/opiskelijat", R"({"opiskelijat":[{"sukunimi":"Aalto","posti":"a@b.fi"},{"sukunimi":"Berg"}]})");
  auto l = Lataaja();
  ASSERT_TRUE(l->LoginRequired());
  EXPECT_EQ(l->Password(), QStringLiteral("salainen"));
  ASSERT_TRUE(l->Login(QStringLiteral("OppHenk"), l->Username(), l->Password())) << Virheet.join('\n').toStdString();
  EXPECT_EQ(l->Ticket(), QStringLiteral("ST-1-abc"));
  // The return value is the number of records in the document, here 2; the failure tests get -1.
  EXPECT_EQ(l->FetchJSONData(QStringLiteral("OppHenk"), l->ParamsData(), l->ParamsValuesData()), 2);
  const auto p = Pyynnot();
  ASSERT_EQ(p.size(), 3u);
  // The ticket-granting address, then the ticket, both POST without a
  // type or evaluation; the data by GET with the ticket first.
  EXPECT_EQ(p[0].Url, Palvelu.Osoite(QStringLiteral("/v1/tickets")));
  EXPECT_EQ(p[0].Method, QStringLiteral("POST"));
  EXPECT_EQ(p[0].Nimet, (QStringList{"username", "password"}));
  EXPECT_FALSE(p[0].Parseri);
  EXPECT_TRUE(p[0].Mime.isEmpty());
  EXPECT_EQ(p[1].Url, Palvelu.Osoite(QStringLiteral("/v1/tickets/TGT-1")));
  EXPECT_EQ(p[1].Nimet, (QStringList{"service"}));
  EXPECT_EQ(p[1].Arvot, (QStringList{"https://palvelu.example/cas"}));
  EXPECT_EQ(p[2].Url, Palvelu.Osoite(QStringLiteral("/data/opiskelijat")));
  EXPECT_EQ(p[2].Method, QStringLiteral("GET"));
  EXPECT_EQ(p[2].Nimet, (QStringList{"ticket", "luokka", "vuosi"}));
  // The ticket is sent as a quoted expression like the other values, because Parseri asks the
  // server to evaluate them. The service then gets the bare text, as the checks on w show.
  EXPECT_EQ(p[2].Arvot, (QStringList{"\"ST-1-abc\"", "\"9A\"", "\"2026\""}));
  EXPECT_TRUE(p[2].Parseri);
  EXPECT_EQ(p[2].Mime, QStringLiteral("application/json"));
  EXPECT_TRUE(p[2].Payload.isEmpty());
  // Pyynnot() gives what the registry server was asked to do; this is what actually arrived at the
  // service.
  const auto w = Palvelu.Pyynnot();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[2].Params.find("ticket")->second, "ST-1-abc");
  EXPECT_EQ(w[2].Params.find("luokka")->second, "9A");
  // The records as the engine reads them.
  l->FreeObjects();
  EXPECT_EQ(loadertesti::Lue(*l), (QStringList{"SIIRTOHEADER 2", "Sukunimi", "Sähköpostiosoite", "SIIRTO 2", "Aalto",
                                               "a@b.fi", "SIIRTO 1", "Berg"}));
}

TEST_F(RestJsonPalveluTest, FailuresOfTheLoginAndTheFetch) {
  auto l = Lataaja();
  // A wrong password: the first reply is no 201.
  EXPECT_FALSE(l->Login(QStringLiteral("OppHenk"), QStringLiteral("palvelu"), QStringLiteral("väärä")));
  EXPECT_EQ(Virheet.value(0), QStringLiteral("Unauthorized (401)"));
  EXPECT_TRUE(l->Ticket().isEmpty());
  // A ticket with a quote stops before any request.
  const size_t ennen = Pyynnot().size();
  l->SetTicket(QStringLiteral("ST\"1"));
  EXPECT_EQ(l->FetchJSONData(QStringLiteral("OppHenk"), l->ParamsData(), l->ParamsValuesData()), -1);
  EXPECT_EQ(Virheet.value(1), QStringLiteral("Virheellinen tiketti"));
  EXPECT_EQ(Pyynnot().size(), ennen);
  // No document: the reply's text and code.
  l->SetTicket(QStringLiteral("ST-1-abc"));
  // No document was registered with the service in this test, so the data address answers 404.
  EXPECT_EQ(l->FetchJSONData(QStringLiteral("OppHenk"), l->ParamsData(), l->ParamsValuesData()), -1);
  EXPECT_EQ(Virheet.value(2), QStringLiteral("Not Found (404)"));
}

TEST_F(RestJsonPalveluTest, AFailureWhileTheParametersAreEvaluatedIsTheFetchsError) {
  auto l = Lataaja();
  l->SetTicket(QStringLiteral("ST-1-abc"));
  TInteractionScript script;
  // The question of a value the user gives fails to open.
  script.ExpectModal(QString(), [](TCustomForm&) -> int { throw Exception(QStringLiteral("Kysely ei auennut")); });
  int32_t n = 0;
  // V22 has no quotes around it, so it is evaluated and asks the user. The exception thrown from
  // that question must not leave the fetch: it turns into -1, the Error text and exactly one call
  // of the handler.
  EXPECT_NO_THROW(n = l->FetchJSONData(QStringLiteral("OppHenk"), Multi({"luokka"}), Multi({"V22"})));
  EXPECT_EQ(n, -1);
  EXPECT_EQ(l->Error(), QStringLiteral("Kysely ei auennut"));
  EXPECT_EQ(Virheet, QStringList{"Kysely ei auennut"});
  EXPECT_TRUE(Pyynnot().empty()) << "nothing is fetched";
}

TEST_F(RestJsonPalveluTest, RepliesWithoutTextGiveTheCodeOrAnUnknownError) {
  auto& s = FServer.State<TFakeCommands3State>();
  {
    std::lock_guard<std::mutex> hold(s.Mutex);
    s.WebForward = false;
    s.WebHeaders.clear();
  }
  // The fake answers without forwarding: a document echoing the request;
  // the server's answers of no document are set here.
  TRestJsonLoader l;
  l.SetServiceURL(QStringLiteral("http://palvelu.example/x"));
  l.SetOnError([this, &l](TObject*) { Virheet << l.Error(); });
  const struct {
    int16_t Koodi;
    QString Virhe;
  } tapaukset[] = {{500, QStringLiteral("Virhekoodi 500")}, {0, QStringLiteral("Tuntematon virhe")}};
  for (const auto& t : tapaukset) {
    // The handler stays in the server after this round, so it keeps its own copy of the row.
    FServer.SetHandler("WEBR", [t](const TFakeRequest&, TFakeRegistryServer&) {
      // The answer is a 16-bit code followed by three empty strings, each with its length in
      // front. With no text to show, the error is built from the code, "Virhekoodi 500"; code 0
      // says nothing either and gives the general text.
      return TFakeReply::Of(fakeserver::Int16Le(t.Koodi) + fakeserver::Len32("") + fakeserver::Len32("") + fakeserver::Len32(""));
    });
    // Cleared for each case, so that value(0) is this round's error and not the first one's.
    Virheet.clear();
    EXPECT_EQ(l.FetchJSONData(QStringLiteral("OppHenk"), QStringList{QStringLiteral("a = b c")}), -1);
    EXPECT_EQ(Virheet.value(0), t.Virhe);
  }
}

}  // namespace
