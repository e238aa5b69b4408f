// A registry session on the fake registry server with its demo data and
// its file area, logged in as the demo user, for the attachment tests.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>

#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryFiles.h"
#include "support/FakeRegistryServer.h"

namespace liitetest {

// One listing row as the server sends it; Osia parts (3 to 7).
inline QByteArray Rivi(const QByteArray& Nimi, int32_t Koko, const QByteArray& Aika, int Osia = 7,
                       int32_t Kortti = 0, char Hoplo = '0', int16_t Tila = 0, const QByteArray& Lahde = {}) {
  QByteArray r = fakeserver::Len16(Nimi) + fakeserver::Int32Le(Koko) + fakeserver::Len16(Aika);
  if (Osia >= 4) r += fakeserver::Int32Le(Kortti);
  if (Osia >= 5) r += QByteArray(1, Hoplo);
  if (Osia >= 6) r += fakeserver::Int16Le(Tila);
  if (Osia >= 7) r += fakeserver::Len16(Lahde);
  return r;
}

// A "DOCS" reply: one field per row.
inline QByteArray Listaus(int32_t Kortti, const std::vector<QByteArray>& Rivit) {
  std::map<int32_t, QByteArray> kentat;
  for (size_t i = 0; i < Rivit.size(); ++i) kentat[static_cast<int32_t>(i) + 1] = Rivit[i];
  return fakeserver::BuildRecordCard(Kortti, kentat);
}

class TLiiteFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    FFacts = ServerFacts();
    FDemo = InstallFakeDemoData(FServer);
    InstallFakeRegistryFiles(FServer);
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
    FServer.ClearRequests();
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

  void Kirjaudu(int32_t Kortti) {
    FTalk->Oikeudet()->SetLoggedUser(Kortti);
    FTalk->Oikeudet()->ReadOikeudet();
  }

  // A user of group 7 whose rights on register Kanta are Oikeudet.
  void KayttajaOikeuksin(const QByteArray& Kanta, const QByteArray& Oikeudet) {
    Store().Put(QStringLiteral("Passwd"), 40, {{7, "Testi"}, {10, QByteArray(1, 7)}});
    Store().Put(QStringLiteral("groups"), 7, {{1, "testi"}, {1000, FakeDemoRights({{Kanta, Oikeudet}})}});
    Kirjaudu(40);
  }

  TFakeCardStore& Store() { return FServer.State<TFakeCardStore>(); }
  TFakeFileArea& Area() { return FServer.State<TFakeFileArea>(); }

  // An attachment in the server's attachment folder.
  void Liite(const QByteArray& Nimi, const QByteArray& Data, const QByteArray& Aika, int32_t LiiteKortti = 0,
             bool Hoplo = false) {
    Area().Put(QByteArray(kFakeDocsFolder) + Nimi, Data);
    std::lock_guard<std::mutex> hold(Area().Mutex);
    TFakeServerFile& f = Area().Files[QByteArray(kFakeDocsFolder) + Nimi];
    const qsizetype a = Nimi.indexOf('_');
    f.Lahde = Nimi.mid(Nimi.indexOf('_', a + 1) + 1);
    f.Aika = Aika;
    f.LiiteKortti = LiiteKortti;
    f.Hoplo = Hoplo;
  }

  // The payloads of the requests of one command since the last clearing.
  std::vector<QByteArray> Pyynnot(const QByteArray& Komento) const {
    std::vector<QByteArray> out;
    for (const TFakeRequest& r : FServer.RequestsFor(Komento)) out.push_back(r.Payload);
    return out;
  }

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

}  // namespace liitetest
