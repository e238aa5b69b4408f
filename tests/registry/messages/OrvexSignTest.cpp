/*
 * Runs the e-signature client against a small HTTP server on its own thread in the test process. A
 * test starts the server, points a TOrvexSignOrganization at it through Asetukset, adds the
 * organisation's details and administrators, and calls CreateOrganization. Tila and Vaikenee steer
 * the server's answer and must be set before that call. The result is then read from the
 * organisation's id or LastError, and from the request bodies kept in Rungot.
 */
#include "registry/messages/OrvexSign.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "support/HttplibAsetukset.h"

namespace {

// The e-signature service on 127.0.0.1: answers the creation with the
// status set, or holds the request until the service is stopped.
class TOrvexPalvelu {
 public:
  TOrvexPalvelu() {
    FServer.Post("/api/organizations", [this](const httplib::Request& q, httplib::Response& v) {
      std::unique_lock<std::mutex> lukko(FMutex);
      Rungot.push_back(q.body);
      // The wait releases FMutex while it sleeps, so the destructor can take it to set FLopeta.
      // The predicate keeps a spurious wake-up from answering early.
      if (Vaikenee) FHerata.wait(lukko, [this] { return FLopeta; });
      v.status = Tila;
      v.set_content(Tila == 201 ? R"({"id":"org-7"})" : R"({"message":"Y-tunnus on jo käytössä"})",
                    "application/json");
    });
    // The system picks a free port. Binding before the thread starts means FPortti is known when
    // Asetukset builds the address.
    FPortti = FServer.bind_to_any_port("127.0.0.1");
    FSaie = std::thread([this] { FServer.listen_after_bind(); });
    while (!FServer.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TOrvexPalvelu() {
    {
      // A held request must be let go before the join: the listening thread waits for its workers,
      // and a worker still waiting for FLopeta would hang the test.
      std::lock_guard<std::mutex> lukko(FMutex);
      FLopeta = true;
    }
    FHerata.notify_all();
    FServer.stop();
    FSaie.join();
  }
  TOrvexSignSettings Asetukset(int32_t TimeoutMs = 5000) const {
    TOrvexSignSettings s;
    // Ends at /api, while the handler listens on /api/organizations, so the client has to add the
    // last part itself.
    s.ApiUrl = QStringLiteral("http://127.0.0.1:%1/api").arg(FPortti);
    s.TimeoutMs = TimeoutMs;
    return s;
  }

  int Tila = 201;
  bool Vaikenee = false;
  std::vector<std::string> Rungot;

 private:
  std::mutex FMutex;
  std::condition_variable FHerata;
  bool FLopeta = false;
  httplib::Server FServer;
  int FPortti = 0;
  std::thread FSaie;
};

// Fills in what CheckOrgInfo asks for except an administrator, so that is the one complaint left.
// Type 2 is sent as "association".
void Taydenna(TOrvexSignOrganization& Org) {
  Org.SetBusinessID(QStringLiteral("2345678-0"));
  Org.Name = QStringLiteral("Demokaupungin opetustoimi");
  Org.SetOrgType(2);
}

TEST(OrvexSign, AdministratorsAreCheckedAndAllSentWithTheOrganisation) {
  TOrvexPalvelu palvelu;
  TOrvexSignOrganization org(palvelu.Asetukset());
  Taydenna(org);
  EXPECT_EQ(org.CheckOrgInfo(), QStringLiteral("Organisaatiolta puuttuu pääkäyttäjä."));
  // The refused ones fail in turn on a wrong last character of the identifier, a blank first name,
  // an empty surname and an e-mail domain without a dot.
  const struct {
    TOrvexSignAdmin Admin;
    bool Ok;
  } ehdokkaat[] = {
      {{"131052-308T", "Aino", "Aalto", "aino.aalto@demokaupunki.fi"}, true},
      {{"131052-308U", "Eero", "Esko", "eero@demokaupunki.fi"}, false},
      {{"010203A1230", " ", "Esko", "eero@demokaupunki.fi"}, false},
      {{"010203A1230", "Eero", "", "eero@demokaupunki.fi"}, false},
      {{"010203A1230", "Eero", "Esko", "eero@demokaupunki"}, false},
      {{"010203A1230", "Eero", "Esko", "eero.esko@demokaupunki.fi"}, true},
      // The record's names hold 25 characters.
      {{"010203A1230", "Eero-Juhani Aleksanteri Olavi", "Esko", "eero.juhani@demokaupunki.fi"}, true},
  };
  for (const auto& e : ehdokkaat) EXPECT_EQ(org.AddAdmin(e.Admin), e.Ok) << e.Admin.Identifier.toStdString();
  // Two of the three accepted share an identifier, so a repeated one is kept and not merged.
  ASSERT_EQ(org.Admins().size(), 3u);
  // An overlong name is cut, not refused: the 25th character is the O of the third name.
  EXPECT_EQ(org.Admins()[2].FirstName, QStringLiteral("Eero-Juhani Aleksanteri O"));
  EXPECT_TRUE(org.CheckOrgInfo().isEmpty());

  ASSERT_TRUE(org.CreateOrganization()) << org.LastError().toStdString();
  EXPECT_EQ(org.OrganizationId(), QStringLiteral("org-7"));
  ASSERT_EQ(palvelu.Rungot.size(), 1u);
  const auto j = nlohmann::json::parse(palvelu.Rungot[0]);
  EXPECT_EQ(j["type"], "association");
  EXPECT_EQ(j["country"], "Finland");
  ASSERT_EQ(j["admins"].size(), 3u);
  EXPECT_EQ(j["admins"][0]["identifier"], "131052-308T");
  EXPECT_EQ(j["admins"][1]["identifier"], "010203A1230");
  EXPECT_EQ(j["admins"][1]["email"], "eero.esko@demokaupunki.fi");
}

TEST(OrvexSign, ARefusalCarriesTheServicesMessage) {
  TOrvexPalvelu palvelu;
  // A status other than 201 makes the server send a message instead of an id; LastError must join
  // the two as "409: " and the text.
  palvelu.Tila = 409;
  TOrvexSignOrganization org(palvelu.Asetukset());
  Taydenna(org);
  ASSERT_TRUE(org.AddAdmin({"131052-308T", "Aino", "Aalto", "aino@demokaupunki.fi"}));
  EXPECT_FALSE(org.CreateOrganization());
  EXPECT_TRUE(org.OrganizationId().isEmpty());
  EXPECT_TRUE(org.LastError().contains(QStringLiteral("409: Y-tunnus on jo käytössä"))) << org.LastError().toStdString();
}

TEST(OrvexSign, AServiceThatNeverAnswersEndsInAnErrorAtTheSetTimeout) {
  TOrvexPalvelu palvelu;
  palvelu.Vaikenee = true;
  TOrvexSignOrganization org(palvelu.Asetukset(1000));
  Taydenna(org);
  ASSERT_TRUE(org.AddAdmin({"131052-308T", "Aino", "Aalto", "aino@demokaupunki.fi"}));
  const auto alku = std::chrono::steady_clock::now();
  EXPECT_FALSE(org.CreateOrganization());
  // Far below the default 30 s: the set time-out ended it.
  EXPECT_LT(std::chrono::steady_clock::now() - alku, std::chrono::seconds(15));
  EXPECT_TRUE(org.LastError().startsWith(QStringLiteral("Sähköisen allekirjoituksen palveluun ei saatu yhteyttä")))
      << org.LastError().toStdString();
}

}  // namespace
