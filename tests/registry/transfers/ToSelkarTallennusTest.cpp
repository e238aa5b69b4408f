// The import engine against the fake registry server: a separated-values
// file identified against the card store, compared, resolved and saved as
// one change set.
#include <gtest/gtest.h>

#include "Utils/Collation.h"
#include "Utils/utils.h"
#include "session/JuppariForm.h"
#include "controls/OptionReq.h"
#include "platform/Exceptions.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "registry/transfers/ToSelkar.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeRegistryPrnt.h"
#include "support/FakeRegistrySave.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"
#include "support/TestSupport.h"

namespace {

// One entry of a save request.
struct TMuutosRivi {
  int32_t Kortti;
  int32_t Kentta;
  QByteArray Uusi;
  QByteArray Vanha;
  bool operator==(const TMuutosRivi&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TMuutosRivi& r) {
  return os << r.Kortti << "/" << r.Kentta << "=" << testsupport::Hex(r.Uusi).toStdString() << " ("
            << r.Vanha.toStdString() << ")";
}

std::vector<TMuutosRivi> Muutokset(const TFakeRequest& Req) {
  const QByteArray d = fakeserver::ParseParams(Req.Payload).RawAt(0);
  std::vector<TMuutosRivi> r;
  qsizetype pos = 0;
  auto len32 = [&] {
    const int32_t n = fakeserver::ReadInt32Le(d, pos);
    const QByteArray v = d.mid(pos + 4, n);
    pos += 4 + n;
    return v;
  };
  while (pos + 12 <= d.size()) {
    const QByteArray nimi = len32();
    const int32_t kortti = fakeserver::ReadInt32Le(d, pos);
    const int32_t kentta = fakeserver::ReadInt32Le(d, pos + 4);
    pos += 8;
    if (nimi.isEmpty() && (kortti == 1 || kortti == 2)) continue;
    const QByteArray uusi = len32();
    const QByteArray vanha = len32();
    if (!nimi.isEmpty()) r.push_back({kortti, kentta, uusi, vanha});
  }
  return r;
}

class ToSelkarTallennusTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void SetUp() override {
    TDemoRekisteriIstunto::SetUp();
    Opp = FKannat.FindRekByName(QStringLiteral("OppHenk"));
    Store().Put(QStringLiteral("OppHenk"), 101, {{2, "Aalto"}, {1046, "010101-123A"}, {6, ""}, {21, "aino@espoo.fi"}});
    Store().Put(QStringLiteral("OppHenk"), 102, {{2, "Berg"}, {1046, "020202-456B"}, {21, "berg@oulu.fi"}});
    Store().Put(QStringLiteral("OppHenk"), 103, {{2, "Berg"}, {1046, "020202-456B"}, {21, "berg@vantaa.fi"}});
    Tallennus().HoldSaves();
  }
  void TearDown() override {
    Tallennus().ReleaseSaves();
    testsupport::PumpUntil([] { return false; }, 50);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    TDemoRekisteriIstunto::TearDown();
  }
  TFakeSaveStore& Tallennus() { return FServer.State<TFakeSaveStore>(); }
  int OdotaTallennus(TCustomForm& F) {
    Tallennus().ReleaseSaves();
    auto& f = dynamic_cast<TVuzirForm&>(F);
    EXPECT_TRUE(testsupport::PumpUntil([&f] { return f.FormCloseAllowed(); }));
    return mrOk;
  }

  // Reads the file into cards: every field selected and shown, identified
  // by the key code.
  void Lue(const QByteArray& Csv, const QString& Sarakkeet = QStringLiteral("1,Avainkoodi\n2,Sukunimi\n3,Sähköpostiosoite"),
           const std::map<QString, QString>& Lausekkeet = {}) {
    auto l = std::make_unique<TErotinLoader>();
    l->SetErotin(QStringLiteral(";"));
    l->SetMaaritys(Sarakkeet);
    l->SetCharSet(csUtf);
    Siirto.SetLoader(std::move(l));
    Siirto.SetKanta(Opp);
    Siirto.SetTiedosto(testsupport::NewTempFolder("tuonti") + "tuonti.csv");
    testsupport::WriteFile(Siirto.Tiedosto(), Csv);
    Siirto.LueMaaritykset();
    ASSERT_NE(Siirto.SiirtoKentat(), nullptr);
    int sarake = 0;
    for (auto& k : *Siirto.SiirtoKentat()) {
      if (const auto l = Lausekkeet.find(k->Nimi()); l != Lausekkeet.end())
        Siirto.SetKenttaMaar(k.get(), l->second, k->Nimi());
      ASSERT_NE(k->Kohde(), nullptr) << k->Nimi().toStdString();
      k->SetSelected(true);
      k->Kohde()->SetSarake(sarake++);
      if (k->Kohde()->Numero() == 1046) Siirto.SetTunnistusKentta(k->Kohde());
    }
    Siirto.LueTiedot();
    Siirto.PoistaTyhjat();
  }
  // What the wizard does between reading and saving: the values that
  // differ from the existing card are marked as changing.
  void Vertaa() {
    Siirto.Tunnista();
    Siirto.LueSelkarTiedot();
    Siirto.FilterSamat();
    for (const auto& k : Siirto.Kortit())
      for (const auto& a : k->AliKortit())
        for (const auto& t : a->Tiedot())
          t->Muuttuva = CompareTextFi(RawToStr(t->Data()), k->GetKohdeText(t->Kohde)) != 0;
    Siirto.EtsiLinkit();
  }
  void OdotaLomake() {
    Script.ExpectModal(QStringLiteral("Tallennetaan..."), [this](TCustomForm& F) { return OdotaTallennus(F); });
  }
  int32_t Tallenna(bool Lomake = true) {
    if (Lomake) OdotaLomake();
    Siirto.PoistaTuntemattomatLinkit();
    return Siirto.Tallenna();
  }
  std::vector<TMuutosRivi> Tallennettu() {
    const auto r = FServer.RequestsFor("SAVM");
    EXPECT_EQ(r.size(), 1u);
    return r.empty() ? std::vector<TMuutosRivi>{} : Muutokset(r.back());
  }

  TInteractionScript Script;
  TKanta* Opp = nullptr;
  TToSelkarSiirto Siirto;
};

TEST_F(ToSelkarTallennusTest, NewOneAndTwoCardsSavedAsOneChangeSet) {
  Lue("030303-789C;Uusi;uusi@turku.fi\r\n010101-123A;Aalto;aino@helsinki.fi\r\n020202-456b;Berg;berg@oulu.fi\r\n");
  Vertaa();
  int32_t uusia, yksi, useita;
  Siirto.GetLukumaarat(uusia, yksi, useita);
  // Card 102 equals its record and is dropped: the third record changes 103 only.
  EXPECT_EQ(std::vector<int32_t>({uusia, yksi, useita}), std::vector<int32_t>({1, 2, 0}));
  FServer.ClearRequests();
  Tallenna();
  EXPECT_EQ(Tallennettu(), (std::vector<TMuutosRivi>{{-1, 1046, "030303-789C", "IGNORE"},
                                                     {-1, 2, "Uusi", "IGNORE"},
                                                     {-1, 21, "uusi@turku.fi", "IGNORE"},
                                                     {101, 21, "aino@helsinki.fi", "IGNORE"},
                                                     {103, 21, "berg@oulu.fi", "IGNORE"}}));
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 101, 21), QByteArray("aino@helsinki.fi"));
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 103, 21), QByteArray("berg@oulu.fi"));
}

TEST_F(ToSelkarTallennusTest, TwoRecordsOnOneCardWriteMarkedFieldsThenAll) {
  Lue("010101-123A;Aalto;aino@helsinki.fi\r\n010101-123A;Aalto;aino@vantaa.fi\r\n");
  Vertaa();
  FServer.ClearRequests();
  Tallenna();
  EXPECT_EQ(Tallennettu(), (std::vector<TMuutosRivi>{{101, 21, "aino@helsinki.fi", "IGNORE"},
                                                     {101, 1046, "010101-123A", "IGNORE"},
                                                     {101, 2, "Aalto", "IGNORE"},
                                                     {101, 21, "aino@vantaa.fi", "IGNORE"}}));
}

TEST_F(ToSelkarTallennusTest, ARefusedSaveShowsTheServersMessagesAndChangesNothing) {
  Lue("010101-123A;Aalto;aino@helsinki.fi\r\n");
  Vertaa();
  Tallennus().RefuseNextSave({QStringLiteral("Kortti 101 on lukittu")});
  OdotaLomake();
  Script.ExpectMessage(QStringLiteral("Kortti 101 on lukittu"), IDOK);
  EXPECT_EQ(Tallenna(false), 0);
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 101, 21), QByteArray("aino@espoo.fi"));
}

TEST_F(ToSelkarTallennusTest, AReplyMissingACardStopsBeforeAnythingCompares) {
  Lue("020202-456B;Berg;berg@helsinki.fi\r\n");
  Siirto.Tunnista();
  ASSERT_EQ(Siirto.Kortit().front()->AliKortit().size(), 2u);
  {
    auto& s = FServer.State<TFakePrntState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    // The last card's section is left out.
    s.Vastaaja = FakeKorttiDataVastaaja([](int32_t) { return QList<QPair<int32_t, QString>>{{3, "berg@vantaa.fi"}}; }, 1);
  }
  FServer.ClearRequests();
  try {
    Siirto.LueSelkarTiedot();
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("1 kortin tiedot 2 kysytyn"))) << e.Message().toStdString();
  }
  for (const auto& a : Siirto.Kortit().front()->AliKortit()) EXPECT_TRUE(a->Tiedot().empty());
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
}

TEST_F(ToSelkarTallennusTest, UnknownChoiceTextsAreLeftOutOfExistingCards) {
  Lue("010101-123A;Aalto;mies\r\n030303-789C;Uusi;Tuntematon\r\n010101-123A;Aalto;Tuntematon\r\n",
      QStringLiteral("1,Avainkoodi\n2,Sukunimi\n3,Sukupuoli"));
  Vertaa();
  ASSERT_EQ(Siirto.Tuntemattomat().size(), 1u);
  EXPECT_EQ(Siirto.Tuntemattomat()[0]->Data, QStringLiteral("Tuntematon"));
  EXPECT_EQ(Siirto.Tuntemattomat()[0]->LinkkiTiedot.size(), 2u);
  FServer.ClearRequests();
  Tallenna();
  EXPECT_EQ(Siirto.OhitetutKentat(), 1);
  // The known text resolves to choice 1; the new card gets the field empty.
  EXPECT_EQ(Tallennettu(), (std::vector<TMuutosRivi>{{101, 6, IntToVarRaw(1), "IGNORE"},
                                                     {-1, 1046, "030303-789C", "IGNORE"},
                                                     {-1, 2, "Uusi", "IGNORE"},
                                                     {-1, 6, "", "IGNORE"},
                                                     {101, 1046, "010101-123A", "IGNORE"},
                                                     {101, 2, "Aalto", "IGNORE"}}));
}

TEST_F(ToSelkarTallennusTest, IdentificationOptions) {
  Store().Put(QStringLiteral("OppHenk"), 104, {{1, "1"}, {1046, "ARK-1"}, {2, "Arkisto"}});
  Store().Put(QStringLiteral("OppHenk"), 105, {{1046, "Iso"}});
  Lue("ark-1;a;b\r\nIso;a;b\r\niso;a;b\r\n;a;b\r\n");
  const struct {
    const char* Nimi;
    TToSelkarSiirto::TSiirtoOptiot Optiot;
    std::vector<std::vector<int32_t>> Osumat;
  } tapaukset[] = {
      {"all as new", {soUusina}, {{}, {}, {}, {}}},
      {"letter case ignored, archive left out", {}, {{}, {105}, {105}, {}}},
      {"archived cards too", {soArkisto}, {{104}, {105}, {105}, {}}},
      {"letter case told apart", {soCaseSens}, {{}, {105}, {}, {}}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Siirto.SetOptiot(t.Optiot);
    Siirto.Tunnista();
    ASSERT_EQ(Siirto.Kortit().size(), t.Osumat.size());
    for (size_t i = 0; i < t.Osumat.size(); ++i) {
      std::vector<int32_t> numerot;
      for (const auto& a : Siirto.Kortit()[i]->AliKortit()) numerot.push_back(a->Numero());
      EXPECT_EQ(numerot, t.Osumat[i]) << i;
    }
  }
}

TEST_F(ToSelkarTallennusTest, AtMost999CardsPerIdentifierAndOneWarning) {
  for (int32_t n = 2001; n <= 3200; ++n) Store().Put(QStringLiteral("OppHenk"), n, {{1046, "SAMA"}});
  Lue("SAMA;a;b\r\nsama;c;d\r\n");
  Script.ExpectModal(QStringLiteral("Ongelma tiedonsiirrossa"), [](TCustomForm& F) {
    auto& q = dynamic_cast<TOptionRequForm&>(F);
    EXPECT_EQ(q.Viesti->Text(), QStringLiteral("Tunnisteella SAMA löytyi yli 1000 korttia.\r\nVain 999 korttia päivitetään."));
    EXPECT_EQ(q.Icon(), IDI_WARNING);
    q.Ok->Click();
    return q.ModalResult();
  });
  Siirto.Tunnista();
  ASSERT_EQ(Siirto.Kortit().size(), 2u);
  EXPECT_EQ(Siirto.Kortit()[0]->AliKortit().size(), 999u);
  EXPECT_EQ(Siirto.Kortit()[1]->AliKortit().size(), 999u);
}

TEST_F(ToSelkarTallennusTest, LinkTextsResolveToTheLinkedCard) {
  // An archived municipality resolves from the archived cards.
  Store().Put(QStringLiteral("kunnat"), 7, {{1, "1"}, {2, "Ahvenanmaa"}, {3, "478"}});
  Lue("010101-123A;Aalto;helsinki\r\n030303-789C;Uusi;Olematon kunta\r\n020202-456B;Berg;AHVENANMAA\r\n",
      QStringLiteral("1,Avainkoodi\n2,Sukunimi\n3,Kotikunta"), {{QStringLiteral("Kotikunta"), QStringLiteral("K60^K2")}});
  Vertaa();
  ASSERT_EQ(Siirto.Tuntemattomat().size(), 1u);
  EXPECT_EQ(Siirto.Tuntemattomat()[0]->Data, QStringLiteral("Olematon kunta"));
  const TKohdeKentta* kunta = Siirto.Tuntemattomat()[0]->Kohde;
  ASSERT_EQ(kunta->Numero(), 60);
  ASSERT_NE(Siirto.Kortit()[0]->GetTieto(kunta), nullptr);
  EXPECT_EQ(Siirto.Kortit()[0]->GetTieto(kunta)->Caption(), QStringLiteral("Helsinki"));
  EXPECT_EQ(Siirto.Kortit()[2]->GetTieto(kunta)->Caption(), QStringLiteral("Ahvenanmaa"));
  FServer.ClearRequests();
  Tallenna();
  EXPECT_EQ(Tallennettu(), (std::vector<TMuutosRivi>{{101, 60, IntToVarRaw(2), "IGNORE"},
                                                     {-1, 1046, "030303-789C", "IGNORE"},
                                                     {-1, 2, "Uusi", "IGNORE"},
                                                     {-1, 60, "", "IGNORE"},
                                                     {102, 60, IntToVarRaw(7), "IGNORE"},
                                                     {103, 60, IntToVarRaw(7), "IGNORE"}}));
}

TEST_F(ToSelkarTallennusTest, PopulationRegisterFieldsStayAsTheCardHasThem) {
  // The e-mail address comes from the population register on every card.
  Store().Put(QStringLiteral("OppHenk"), 101,
              {{2, "Aalto"}, {1046, "010101-123A"}, {21, "aino@espoo.fi"}, {60011, fakeserver::Int32Le(21)}});
  Store().Put(QStringLiteral("OppHenk"), 102,
              {{2, "Berg"}, {1046, "020202-456B"}, {21, "berg@oulu.fi"}, {60011, fakeserver::Int32Le(21)}});
  Store().Put(QStringLiteral("OppHenk"), 103,
              {{2, "Berg"}, {1046, "020202-456B"}, {21, "berg@vantaa.fi"}, {60011, fakeserver::Int32Le(21)}});
  Lue("010101-123A;Aalto;aino@helsinki.fi\r\n020202-456B;Berg;berg@helsinki.fi\r\n");
  const TKohdeKentta* osoite = (*Siirto.SiirtoKentat())[2]->Kohde();
  Siirto.Tunnista();
  Siirto.LueSelkarTiedot();
  Siirto.FilterVrkKentat();
  const auto& kortit = Siirto.Kortit();
  ASSERT_EQ(kortit.size(), 2u);
  // One existing card: the incoming card takes the card's value.
  EXPECT_EQ(kortit[0]->GetKohdeText(osoite), QStringLiteral("aino@espoo.fi"));
  ASSERT_NE(kortit[0]->AliKortit()[0]->VrkKentat(), nullptr);
  EXPECT_TRUE(kortit[0]->AliKortit()[0]->GetTieto(osoite)->VrkKentta);
  // Two: the values are only marked.
  EXPECT_EQ(kortit[1]->GetKohdeText(osoite), QStringLiteral("berg@helsinki.fi"));
  for (const auto& a : kortit[1]->AliKortit()) EXPECT_TRUE(a->GetTieto(osoite)->VrkKentta);
  // Nothing else differs on card 101: it drops out of the transfer.
  Siirto.FilterSamat();
  ASSERT_EQ(kortit.size(), 1u);
  EXPECT_EQ(kortit[0]->GetKohdeText(osoite), QStringLiteral("berg@helsinki.fi"));
}

}  // namespace
