// The grade books' absence sums fetched through the registry server: the
// books' dates checked first, the question and its box, the request and
// what follows it.
#include <gtest/gtest.h>

#include <mutex>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "platform/StdCtrls.h"
#include "registry/gradescreens/PkPohjaTestSupport.h"
#include "registry/gradescreens/pkpohja.h"
#include "support/FakeRegistryPk.h"

using namespace pkpohjatest;

namespace {

const QString kTaydenna = QStringLiteral("Täydennä päivämäärä");
const QString kKysymys = QStringLiteral("Poissaolot Hoplosta");

class PkPohjaHoploTest : public PkPohjaFixture {
 protected:
  void AsennaPalvelimelle() override {
    PkPohjaFixture::AsennaPalvelimelle();
    InstallFakeRegistryToimeenpano(FServer);
  }
  void SetUp() override {
    PkPohjaFixture::SetUp();
    if (HasFatalFailure()) return;
    for (int32_t k : {1, 2}) Paivat(k, EncodePvmRaw(1, 8, 2026), EncodePvmRaw(31, 5, 2027));
  }
  void Paivat(int32_t Kirja, const QByteArray& Alku, const QByteArray& Loppu) {
    Store().PutField(QStringLiteral("PkHenk"), Kirja, 3, Alku);
    Store().PutField(QStringLiteral("PkHenk"), Kirja, 4, Loppu);
  }
  std::vector<TFakeToimeenpano::TPyynto> Pyynnot() {
    auto& t = FServer.State<TFakeToimeenpano>();
    std::lock_guard<std::mutex> hold(t.Mutex);
    return t.Pyynnot;
  }
  // The question box of that caption: its text kept, its box set as Rasti,
  // then Yes or No.
  void Kysymys(const QString& Otsikko, bool Kylla, bool Rasti = false) {
    Script.ExpectModal(Otsikko, [this, Kylla, Rasti](TCustomForm& F) {
      auto& o = dynamic_cast<TOptionRequForm&>(F);
      FViesti = o.Viesti->Text().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      if (o.BoxCount() > 0) dynamic_cast<TCheckBox*>(o.Box(0))->SetChecked(Rasti);
      (Kylla ? (o.Yes->Visible() ? o.Yes : o.Ok) : o.No)->Click();
      return o.ModalResult();
    });
  }
  QString FViesti;
};

// A book's dates in order or not: the message each case gives, and that
// nothing is sent until the user said yes.
TEST_F(PkPohjaHoploTest, TheShownBooksDatesAreCheckedFirst) {
  const QByteArray elo = EncodePvmRaw(1, 8, 2026), touko = EncodePvmRaw(31, 5, 2027);
  struct Case {
    const char* nimi;
    QByteArray alku, loppu;
    QString otsikko;
    QString viesti;
  } const cases[] = {
      {"no start", {}, touko, kTaydenna, "Arviointikirjan alkamispäivä puuttuu!"},
      {"no end", elo, {}, kTaydenna, "Arviointikirjan päättymispäivä puuttuu!"},
      {"neither",
       {},
       {},
       kTaydenna,
       "- Arviointikirjan alkamispäivä puuttuu!\n- Arviointikirjan päättymispäivä puuttuu!"},
      {"the end before the start", touko, elo, QString(), ""},
      {"equal dates", elo, elo, kKysymys, "Haluatko hakea poissaolosummat Hoplosta?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    Paivat(1, c.alku, c.loppu);
    TPkPohja* p = Avaa(1);
    if (c.otsikko.isEmpty())
      Script.ExpectMessage(QStringLiteral("Korjaa päivämäärät"), IDOK);
    else
      Kysymys(c.otsikko, false);
    p->PoissaolotHoplosta();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    if (c.otsikko.isEmpty())
      EXPECT_TRUE(Script.LastMessage().Text.contains(QStringLiteral("ovat virheellisiä")));
    else
      EXPECT_EQ(FViesti, c.viesti);
    EXPECT_TRUE(Pyynnot().empty());
  }
}

// Only the shown book's dates are checked: another selected book with a
// missing date still goes with it.
TEST_F(PkPohjaHoploTest, OnlyTheShownBooksDatesAreChecked) {
  Paivat(2, EncodePvmRaw(1, 8, 2026), QByteArray());
  TPkPohja* p = Avaa(1);
  Napsauta({Ikkuna()->NimiListaBox->FindIndex(1), Ikkuna()->NimiListaBox->FindIndex(2)});
  Kysymys(kKysymys, true);
  p->PoissaolotHoplosta();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(FViesti, QStringLiteral("Haluatko hakea poissaolosummat Hoplosta?"));
  const auto pyynnot = Pyynnot();
  ASSERT_EQ(pyynnot.size(), 1u);
  EXPECT_EQ(pyynnot[0].Kortit, QList<int32_t>({1, 2}));
}

// The box sets the options; all selected books go; the server's lines are
// shown and the card is read again afterwards.
TEST_F(PkPohjaHoploTest, TheRequestCarriesTheBoxAndTheBooks) {
  for (const bool rasti : {false, true}) {
    SCOPED_TRACE(rasti);
    TPkPohja* p = Avaa(1);
    Napsauta({Ikkuna()->NimiListaBox->FindIndex(1), Ikkuna()->NimiListaBox->FindIndex(2)});
    auto& topa = FServer.State<TFakeToimeenpano>();
    {
      std::lock_guard<std::mutex> hold(topa.Mutex);
      topa.Pyynnot.clear();
      topa.Virheet = QStringLiteral("Kirja 8B: ei tunteja");
    }
    Kysymys(kKysymys, true, rasti);
    Script.ExpectMessage(QStringLiteral("ei tunteja"), IDOK);
    FServer.ClearRequests();
    p->PoissaolotHoplosta();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    const auto pyynnot = Pyynnot();
    ASSERT_EQ(pyynnot.size(), 1u);
    EXPECT_EQ(pyynnot[0].Moodi, 5);
    EXPECT_EQ(pyynnot[0].Optiot, rasti ? 1 : 0);
    EXPECT_EQ(pyynnot[0].Kortit, QList<int32_t>({1, 2}));
    EXPECT_TRUE(pyynnot[0].OptioStr.isEmpty());
    bool luettu = false, topaNahty = false;
    for (const TFakeRequest& q : FServer.Requests()) {
      if (q.Command == "TOPA") topaNahty = true;
      if (topaNahty && q.Command == "CARD" && q.Payload.contains("PkHenk")) luettu = true;
    }
    EXPECT_TRUE(luettu) << "the card is read again after the fetch";
  }
}

}  // namespace
