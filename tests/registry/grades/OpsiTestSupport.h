// The demo registry with its curriculum and study records, a session and
// the program's caches loaded from it, for the tests of the client
// curriculum and its calculators.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "controls/QuorTree.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "session/SessionTestFixture.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeRegistryOpinnot.h"

namespace opsitest {

using fakeserver::Int32Le;

class OpsiTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    InstallFakeDemoData(FServer);
    Connect(true);
    InstallFakeRegistryOpinnot(FServer);
    savetest::UseRegisters(FKannat, {"OppHenk", "OppSuor", "Opsi", "Kurssit", "KurType", "Arvosana", "OptHenk",
                                     "suornaytot", "suortopit", "suorhyvluvut", "Passwd", "groups"});
    FCachet = std::make_unique<TOhjelmanCachet>(FTalk.get(), &FKannat);
    FCachet->Luo();
    FCachetScope = std::make_unique<TOhjelmanCachetScope>(*FCachet);
    FArvosanaScope = std::make_unique<TArvosanaCacheScope>(*FCachet);
    FServer.ClearRequests();
  }
  void TearDown() override {
    FArvosanaScope.reset();
    FCachetScope.reset();
    FCachet.reset();
    sessiontest::TSessionFixture::TearDown();
  }

  // A student (card Nro) of curriculum Opsi with study records by course.
  void Opiskelija(int32_t Nro, int32_t OpsiNro, const std::map<int32_t, QByteArray>& Suoritukset) {
    FStore->Put(QStringLiteral("OppHenk"), Nro, {{2, "Testi"}, {1000, Int32Le(OpsiNro)}});
    FStore->Put(QStringLiteral("OppSuor"), Nro, Suoritukset);
  }
  std::unique_ptr<TOpsi> Opsi(int32_t Opiskelija) {
    auto o = std::make_unique<TOpsi>(FKannat.Known(TKnownKanta::OppSuor)->RekKorttiCreate());
    o->SetKorttiNum(Opiskelija);
    return o;
  }
  static QString Otsikko(TQuorTree& Puu, int32_t Kurssi) {
    TQuorNode* n = Puu.Items()->DataNode(Kurssi);
    return n ? n->Caption() : QStringLiteral("<none>");
  }
  static int32_t EmoPuussa(TQuorTree& Puu, int32_t Kurssi) {
    TQuorNode* n = Puu.Items()->DataNode(Kurssi);
    return n && n->Parent() ? n->Parent()->Data() : -1;
  }
  // A curriculum card: its structure (Node rows in pre-order), the
  // other-completions parent and further fields.
  void Opetussuunnitelma(int32_t Nro, const QByteArray& Rakenne, int32_t MuidenEmo,
                         std::map<int32_t, QByteArray> Lisat = {}) {
    Lisat[100] = Rakenne;
    Lisat[101] = Int32Le(MuidenEmo);
    FStore->Put(QStringLiteral("Opsi"), Nro, Lisat);
  }
  // Course, parent, next sibling, first child.
  static QByteArray Node(int32_t K, int32_t E, int32_t V, int32_t L) {
    return fakeserver::Int16Le(K) + fakeserver::Int16Le(E) + fakeserver::Int16Le(V) + fakeserver::Int16Le(L);
  }

  std::unique_ptr<TOhjelmanCachet> FCachet;
  std::unique_ptr<TOhjelmanCachetScope> FCachetScope;
  std::unique_ptr<TArvosanaCacheScope> FArvosanaScope;
};

}  // namespace opsitest
