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
#include "support/DemoRekisteriIstunto.h"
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

class TLiiteFixture : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistryFiles(FServer); }
  void SetUp() override {
    TDemoRekisteriIstunto::SetUp();
    if (HasFatalFailure()) return;
    FServer.ClearRequests();
  }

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

};

}  // namespace liitetest
