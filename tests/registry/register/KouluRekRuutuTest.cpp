// The school-information window: the payment-service settings checked
// before a save (as edited, one school or several), the directory test's
// reply read into its summary, and the window's extra items.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Buttons.h"
#include "print/TulostusPalvelut.h"
#include "print/errorlog.h"
#include "controls/skctrlsLookup.h"
#include "registry/search/hakuform.h"
#include "registry/register/HallintoTestSupport.h"
#include "registry/register/KouluRekRuutu.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryHallinto.h"
#include "support/FakeSearchLines.h"
#include "support/TestSupport.h"

using namespace henkedittest;
using hallintotest::TKysymys;
using hallintotest::Vastaa;

namespace {

const QByteArray KouluSalaisuus(64, 'a');

class KouluRekRuutuTest : public TRekRuutuFixture {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistryHallinto(FServer); }
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    fakesearch::Install(FServer, Store());
    // The administrator: all rights on the school information.
    Kirjaudu(3);
    for (const char* k : {"KoulunTiedot", "laskutyypit"}) FKentat.Recreate(FKannat.FindRekByName(QLatin1String(k)));
    // Three schools, all complete and valid; the series cards 1 (9 + 123)
    // and 2 (a series of two digits).
    for (int32_t n = 1; n <= 3; ++n) Koulu(n, {});
    Store().Put(QStringLiteral("laskutyypit"), 2, {{2000, "12"}});
    Avaa<TKouluRekRuutu>(QStringLiteral("KoulunTiedot"));
    W = FOhjain->Form();
    W->PromptOnSave = -1;
    W->PromptOnVakriSave = -1;
    ASSERT_EQ(W->HaeRivi(), 3);
    FServer.ClearRequests();
  }

  // School card n: valid payment settings, then Muutos over them (an empty
  // value removes the field).
  void Koulu(int32_t n, const std::map<int32_t, QByteArray>& Muutos) {
    std::map<int32_t, QByteArray> k = {{2, "Koulu " + QByteArray::number(n)},
                                       {5398, "1"},
                                       {2036, "1"},
                                       {5399, "Opetustoimi"},
                                       {5400, "konf-1"},
                                       {5401, "palvelu_1"},
                                       {5402, "SALA1"},
                                       {5403, KouluSalaisuus},
                                       {5410, QByteArray(1, '\x01')},
                                       {590, fakeserver::FakeMulti({"K2", "K3"})}};
    for (const auto& [kentta, arvo] : Muutos) {
      if (arvo.isEmpty())
        k.erase(kentta);
      else
        k[kentta] = arvo;
    }
    Store().Put(QStringLiteral("KoulunTiedot"), n, k);
  }
  void Valitse(std::initializer_list<int32_t> Kortit) {
    TNumListBox* l = W->IsantaNimiLista();
    l->ClearSelection();
    for (int32_t k : Kortit) l->SetSelected(l->FindIndex(k), true);
    l->SetItemIndex(l->FindIndex(*Kortit.begin()));
    l->OnClick(l);
  }
  // An edit of the card (the school year) and the save button; the number of
  // "SAVM" requests it sent.
  size_t Tallenna(const QByteArray& Lukuvuosi = "2027-2028") {
    W->HenkEdit()->ChangeFieldData(100, Lukuvuosi);
    FServer.ClearRequests();
    W->SaveClick(W->Save);
    return FServer.RequestsFor("SAVM").size();
  }

  // The user leaves the refused card without saving.
  void Hylkaa() {
    Script.ExpectMessage(QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?"), IDNO);
    W->Clear();
  }

  TCustomRekRuutu* W = nullptr;
};

// One school: what the check says of the card's settings, in the order of
// its steps; a refused save sends nothing and keeps the edit.
TEST_F(KouluRekRuutuTest, PaymentSettingsOfOneSchool) {
  const QString pituus2000 =
      QStringLiteral("Kentän Viitenumerosarja tekstin pituuden on oltava 3-19 merkkiä. Nyt pituus on 2 merkkiä.\n"
                     "Rekisteri Laskutyypit");
  const struct {
    const char* Nimi;
    std::map<int32_t, QByteArray> Muutos;
    QString Viesti;  // empty: saved
  } tapaukset[] = {
      {"payments off: nothing is checked", {{5398, ""}, {5400, "x"}, {5399, ""}, {5410, ""}}, QString()},
      {"valid, prefix 9 and series 123", {}, QString()},
      {"no paid education: the rest is not required", {{2036, ""}, {5399, ""}, {5410, ""}}, QString()},
      {"configuration too short",
       {{5400, "ab"}},
       QStringLiteral("Kentän Vetuma-asiakaskonfiguraation tunnus tekstin pituuden on oltava 5-15 merkkiä. Nyt pituus "
                      "on 2 merkkiä.")},
      {"payee missing", {{5399, ""}}, QStringLiteral("Ole hyvä ja täytä vielä kenttä Maksun saaja.")},
      {"no series at all",
       {{5410, ""}},
       QStringLiteral("Ole hyvä ja täytä vielä kenttä Viitenumerosarja (lyhyet koulutukset) tai Viitenumerosarja "
                      "(pitkät koulutukset) koulutustarjonnasta riippuen.")},
      {"series of two digits", {{5410, ""}, {5409, QByteArray(1, '\x02')}}, pituus2000},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Koulu(1, t.Muutos);
    Valitse({1});
    ASSERT_EQ(FOhjain->Index(), 1);
    TKysymys k;
    if (!t.Viesti.isEmpty()) Vastaa(Script, QStringLiteral("Tarkista tiedot"), true, &k);
    const size_t tallennukset = Tallenna();
    if (t.Viesti.isEmpty()) {
      EXPECT_EQ(k.Teksti, QString());
      EXPECT_EQ(tallennukset, 1u);
      EXPECT_EQ(Store().Field(QStringLiteral("KoulunTiedot"), 1, 100), QByteArray("2027-2028"));
    } else {
      EXPECT_EQ(tallennukset, 0u);
      EXPECT_EQ(k.Teksti, t.Viesti);
      EXPECT_EQ(k.Otsikko, QStringLiteral("Tarkista tiedot"));
      EXPECT_EQ(k.Ikoni, IDI_WARNING);
      EXPECT_TRUE(W->HenkEdit()->IsChanged());
      Hylkaa();
    }
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString() << Script.Log().join("|").toStdString();
  }
}

// The configuration is checked as the save will write it: a secret typed
// wrong is refused though the stored one is valid, and a stored wrong one
// corrected in the editor saves.
TEST_F(KouluRekRuutuTest, TheSecretIsCheckedAsTyped) {
  Valitse({1});
  W->HenkEdit()->ChangeFieldData(5403, QByteArray(63, 'b') + "!");
  TKysymys k;
  Vastaa(Script, QStringLiteral("Tarkista tiedot"), true, &k);
  EXPECT_EQ(Tallenna(), 0u);
  EXPECT_EQ(k.Teksti, QStringLiteral("Merkkiä ! ei voi käyttää kentässä Vetuman jaettu salaisuus."));
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Store().Field(QStringLiteral("KoulunTiedot"), 1, 5403), KouluSalaisuus);

  W->HenkEdit()->ChangeFieldData(5403, QByteArray(64, 'c'));
  EXPECT_EQ(Tallenna(), 1u);
  EXPECT_EQ(Store().Field(QStringLiteral("KoulunTiedot"), 1, 5403), QByteArray(64, 'c'));

  Koulu(2, {{5403, "lyhyt"}});
  Valitse({2});
  W->HenkEdit()->ChangeFieldData(5403, QByteArray(64, 'd'));
  EXPECT_EQ(Tallenna(), 1u);
  EXPECT_EQ(Store().Field(QStringLiteral("KoulunTiedot"), 2, 5403), QByteArray(64, 'd'));
}

// Several schools are checked in selection order from the server; the
// message names the failing school and its card.
TEST_F(KouluRekRuutuTest, SeveralSchoolsNameTheFailingOne) {
  const struct {
    const char* Nimi;
    std::map<int32_t, QByteArray> Toinen;
    QString Viesti;
  } tapaukset[] = {
      {"payee missing", {{5399, ""}},
       QStringLiteral("Ole hyvä ja täytä vielä kenttä Maksun saaja.\nOppilaitos Koulu 2 (2)")},
      {"series of two digits", {{5410, QByteArray(1, '\x02')}},
       QStringLiteral("Kentän Viitenumerosarja tekstin pituuden on oltava 3-19 merkkiä. Nyt pituus on 2 merkkiä.\n"
                      "Oppilaitos Koulu 2 (2)\nRekisteri Laskutyypit")},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Koulu(2, t.Toinen);
    Koulu(3, {{5399, ""}});
    Valitse({1, 2, 3});
    ASSERT_EQ(W->ValLkm(), 3);
    Script.ExpectMessage(QStringLiteral("Tämä tallennus tulee muuttamaan 3 rekisterikorttia."), IDYES);
    TKysymys k;
    Vastaa(Script, QStringLiteral("Tarkista tiedot"), true, &k);
    EXPECT_EQ(Tallenna(), 0u);
    EXPECT_EQ(k.Teksti, t.Viesti);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    Hylkaa();
  }
}

// The reply's objects fill the rows of their schools; roles not reported
// stay "-", another school's objects and roles out of range are passed by.
TEST(KouluLdapTest, TheReplyFillsTheRowsOfItsSchools) {
  const auto vastaus = nlohmann::ordered_json::parse(R"([
    {"school": 7, "role": 1, "success": true},
    {"school": 7, "role": 3, "success": false},
    {"school": 9, "role": 0, "success": true},
    {"school": 7, "role": 4, "success": true},
    {"school": 7, "role": 0}
  ])");
  const auto rivit = TKouluRekRuutu::LdapRivit(
      {7, 8}, [](int32_t k) { return k == 7 ? QStringLiteral("Demokoulu") : QString(); }, vastaus);
  const std::unique_ptr<TMessageList> l = TKouluRekRuutu::LdapYhteenveto(rivit);
  EXPECT_EQ(l->MainHeader(), QStringLiteral("Yhteenveto"));
  EXPECT_EQ(l->Headers(), (QStringList{QStringLiteral("Nimi"), QStringLiteral("Käyttäjätunnus (0)"),
                                       QStringLiteral("Opiskelijat (1)"), QStringLiteral("Opettajat (2)"),
                                       QStringLiteral("Henkilökunta (3)")}));
  ASSERT_EQ(l->ErrorCount(), 2);
  EXPECT_EQ(l->Row(0), (QStringList{QStringLiteral("Demokoulu"), QStringLiteral("-"), QStringLiteral("OK"),
                                    QStringLiteral("-"), QStringLiteral("ERROR")}));
  EXPECT_EQ(l->Row(1), (QStringList{QString(), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                                    QStringLiteral("-")}));
}

// The summary is shown for the selected schools; a reply without its list
// shows the error instead.
TEST_F(KouluRekRuutuTest, TheDirectoryTestAsksForTheSelectedSchools) {
  struct TEsikatselu : TTulostusPalvelut {
    bool EsikatseleViestiLista(TTulostusTaulu&) override {
      ++Naytetty;
      return true;
    }
    int Naytetty = 0;
  } esikatselu;
  TTulostusPalvelutScope scope(esikatselu);
  auto* ko = dynamic_cast<TKouluRekRuutu*>(FOhjain);
  ASSERT_TRUE(ko && ko->FCheckAdGatewayMenu);
  EXPECT_EQ(ko->FCheckAdGatewayMenu->Caption(), QStringLiteral("Tarkista LDAP-yhteys"));
  Valitse({1, 3});
  EXPECT_TRUE(ko->FCheckAdGatewayMenu->Enabled());
  ko->FCheckAdGatewayMenu->Click();
  EXPECT_EQ(esikatselu.Naytetty, 1);
  TFakeHallinto& h = FServer.State<TFakeHallinto>();
  {
    std::lock_guard<std::mutex> hold(h.Mutex);
    ASSERT_EQ(h.ConnKoulut.size(), 1);
    EXPECT_EQ(h.ConnKoulut[0], (QList<int32_t>{1, 3}));
    h.ConnVastaus = QByteArray();
  }
  TKysymys k;
  Vastaa(Script, QStringLiteral("Virhe"), true, &k);
  ko->FCheckAdGatewayMenu->Click();
  EXPECT_EQ(esikatselu.Naytetty, 1);
  EXPECT_EQ(k.Teksti, QStringLiteral("Virhe tietoja haettaessa."));
  EXPECT_EQ(k.Ikoni, IDI_ERROR);
}

}  // namespace

namespace {

// A row of an info column edited through the search-line dialog: a new line
// replaces the row as a change of the card; an empty line asks, and No
// keeps the row, Yes removes it.
TEST_F(KouluRekRuutuTest, AnInfoColumnRowIsEditedInTheDialog) {
  Valitse({1});
  auto* c = dynamic_cast<TQuorAakkostusRivi*>(W->HenkEdit()->FindControl(590));
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->Enabled());
  ASSERT_TRUE(c->Rivi(0) && c->Rivi(1));
  EXPECT_EQ(c->Rivi(0)->Data(), QStringLiteral("K2"));
  // The line the dialog showed: the dialog runs after rivi() has returned.
  QString nahty;
  auto rivi = [&](const QString& Uusi) {
    Script.ExpectModal(QStringLiteral("Arviointirekisterin infosarake"), [Uusi, &nahty](TCustomForm& f) {
      auto& h = dynamic_cast<THakuRuutu&>(f);
      nahty = h.HakuRivi();
      h.SetHakuRivi(Uusi);
      h.Ok->Click();
      return static_cast<int>(mrOk);
    });
  };
  rivi(QStringLiteral("K4"));
  c->Rivi(1)->Click();
  EXPECT_EQ(nahty, QStringLiteral("K3"));
  EXPECT_EQ(c->Rivi(1)->Data(), QStringLiteral("K4"));
  EXPECT_TRUE(W->HenkEdit()->IsChanged());
  EXPECT_FALSE(W->HenkEdit()->EstaVapautus());

  for (const bool kylla : {false, true}) {
    SCOPED_TRACE(kylla);
    rivi(QString());
    hallintotest::TKysymys k;
    Vastaa(Script, QStringLiteral("Rivin poistaminen"), kylla, &k);
    c->Rivi(0)->Click();
    EXPECT_EQ(k.Teksti, QStringLiteral("Haluatko poistaa valitun tiedon arviointirekisterin infosarakkeista?"));
    EXPECT_EQ(c->Rivi(0)->Data(), kylla ? QStringLiteral("K4") : QStringLiteral("K2"));
  }
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
}

// The early-childhood transfer item with feature bit 4, enabled by right 9.
TEST_F(KouluRekRuutuTest, TheVardaItemComesWithItsFeatureBit) {
  for (const bool bitti : {false, true}) {
    SCOPED_TRACE(bitti);
    Sulje();
    UpdateServerFacts([bitti](TServerFacts& f) { f.SrvFeatureBit4 = bitti; });
    auto* ko = Avaa<TKouluRekRuutu>(QStringLiteral("KoulunTiedot"));
    ASSERT_EQ(ko->FVardaTransferItem != nullptr, bitti);
    if (!bitti) continue;
    EXPECT_EQ(ko->FVardaTransferItem->Caption(), QStringLiteral("Käynnistä Varda-tiedonsiirto"));
    EXPECT_TRUE(ko->FVardaTransferItem->Enabled());
    EXPECT_EQ(ko->FVardaTransferItem->Parent(), ko->FSiirtoMenu);
  }
}

}  // namespace
