// The base-data window on the demo school of a fake timetabling server,
// with the request encoders its byte tests compare against.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/Forms.h"
#include "support/FakeWire.h"
#include "vakri/basedata/VakriPerustiedotForm.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace perustietotesti {

// The window in front with the keyboard, as a person works in it: clicks
// and Tab then move the focus.
inline void Aktivoi(TCustomForm* F) {
  QWidget* w = F->Widget()->window();
  w->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

inline QByteArray U32(uint32_t V) { return fakeserver::Le32(V); }
inline QByteArray I16(int V) { return fakeserver::Le16(V); }
inline QByteArray T16(const QByteArray& S) { return I16(static_cast<int>(S.size())) + S; }
// One item of a change record: code, one-byte length, value.
inline QByteArray Item(uint8_t Koodi, const QByteArray& Arvo) {
  return QByteArray(1, static_cast<char>(Koodi)) + QByteArray(1, static_cast<char>(Arvo.size())) + Arvo;
}
// A change record's header item 1: the object the next items belong to.
inline QByteArray Otsake(uint32_t Idx) { return QByteArray(1, '\1') + U32(Idx); }

// The base-data window's surroundings: the question script, a main screen
// stand-in (so that no base-data window is the main form) and the cache.
class PerustietoIkkunaPohja : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    Application->CreateForm([](TComponent* o) { return new TForm(o); });
    FHakija = std::make_unique<TVakriHakija>();
    SetVakriHakija(FHakija.get());
  }
  void TearDown() override {
    Application.Reset();
    SetVakriHakija(nullptr);
    FHakija.reset();
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  // A base-data window on the school, opened on page Tabi (-1: the window's own choice).
  TPerustietoForm* Avaa(int Tabi = -1) {
    auto* w = static_cast<TPerustietoForm*>(
        Application->CreateForm([](TComponent* o) { return new TPerustietoForm(o); }));
    w->SetKoulu(FKoulu);
    w->FActiveTab = Tabi;
    w->Show();
    return w;
  }

  std::unique_ptr<TVakriHakija> FHakija;
};

// The window opened at set-up.
class PerustietoIkkunaTest : public PerustietoIkkunaPohja {
 protected:
  void SetUp() override {
    PerustietoIkkunaPohja::SetUp();
    if (HasFatalFailure()) return;
    EnnenIkkunaa();
    f = Avaa();
  }
  // The school's settings and server handlers the window must find at once.
  virtual void EnnenIkkunaa() {}
  // The payloads the fake received for Komento, in order.
  std::vector<QByteArray> Pyynnot(const QByteArray& Komento) const {
    std::vector<QByteArray> v;
    for (const TFakeVakriRequest& r : FServer.RequestsFor(Komento)) v.push_back(r.Payload);
    return v;
  }

  TPerustietoForm* f = nullptr;
};

}  // namespace perustietotesti
