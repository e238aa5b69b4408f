// A registry session on the fake registry server with its demo data,
// logged in as the demo user: the program-wide session, register list and
// field catalogue point at it for the test and are put back after it.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <map>
#include <memory>

#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryServer.h"

namespace testsupport {

class TDemoRekisteriIstunto : public ::testing::Test {
 protected:
  void SetUp() override {
    FFacts = ServerFacts();
    FDemo = InstallFakeDemoData(FServer);
    AsennaPalvelimelle();
    const int portti = FServer.StartTcp();
    FTalk = std::make_unique<TVuDerovuTalk>(&FKannat, false, ctOther);
    ASSERT_EQ(FTalk->Connect(QStringLiteral("127.0.0.1"), portti, pTCP), csOk);
    FVanhaTalk = SetSelkarTalk(FTalk.get());
    FVanhatKannat = ClientKannat();
    SetClientKannat(&FKannat);
    FTalk->Helo(true);
    FVanhatKentat = SelkarKentat();
    SetSelkarKentat(&FKentat);
    Kirjaudu(1);
  }

  void TearDown() override {
    SetSelkarKentat(FVanhatKentat);
    SetClientKannat(FVanhatKannat);
    SetSelkarTalk(FVanhaTalk);
    FTalk.reset();
    FServer.Stop();
    ResetYhteysKatkesi();
    UpdateServerFacts([this](TServerFacts& f) { f = FFacts; });
  }

  // What a test installs on the server beside the demo data, before it
  // starts.
  virtual void AsennaPalvelimelle() {}

  // The user of card Kortti of the users register, with the rights of its
  // groups.
  void Kirjaudu(int32_t Kortti) {
    FTalk->Oikeudet()->SetLoggedUser(Kortti);
    FTalk->Oikeudet()->ReadOikeudet();
  }

  // A user of group Ryhma whose rights on register Kanta are Oikeudet,
  // bound to school Koulu when it is above 0.
  void KayttajaOikeuksin(const QByteArray& Kanta, const QByteArray& Oikeudet, int32_t Koulu = 0,
                         int16_t Ryhma = 7) {
    std::map<int32_t, QByteArray> kayttaja = {{7, "Testi"}, {10, QByteArray(1, static_cast<char>(Ryhma))}};
    if (Koulu > 0) kayttaja[100] = QByteArray(1, static_cast<char>(Koulu));
    Store().Put(QStringLiteral("Passwd"), 40, kayttaja);
    Store().Put(QStringLiteral("groups"), Ryhma, {{2, "testi"}, {1000, FakeDemoRights({{Kanta, Oikeudet}})}});
    Kirjaudu(40);
  }

  TFakeCardStore& Store() { return FServer.State<TFakeCardStore>(); }

  TFakeRegistryServer FServer;
  TFakeDemoInfo FDemo;
  TClientKannat FKannat;
  TSelkarKentat FKentat;
  std::unique_ptr<TVuDerovuTalk> FTalk;
  TVuDerovuTalk* FVanhaTalk = nullptr;
  TClientKannat* FVanhatKannat = nullptr;
  TSelkarKentat* FVanhatKentat = nullptr;
  TServerFacts FFacts;
};

}  // namespace testsupport
