// The demo school with a week in which its placed bars run, the query cache
// and a user with every right, for the small-timetable grids and windows.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <memory>

#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "support/FakeVakriDemoKoulu.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/views/VakriVarit.h"
#include "support/TestSupport.h"

namespace minitest {

// Turns a TColor, held as 0x00BBGGRR, into QImage's 0xRRGGBB by swapping the outer bytes:
// 0x000000FF (red) becomes 0xFF0000. ColorToRGB runs first so that system colours are resolved to
// real ones.
inline uint32_t Rgb(TColor C) {
  const uint32_t c = static_cast<uint32_t>(ColorToRGB(C));
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
// The mask drops the alpha byte, so an opaque red 0xFFFF0000 compares equal to Rgb's 0xFF0000.
inline uint32_t Pikseli(const QImage& Kuva, int X, int Y) { return Kuva.pixel(X, Y) & 0xFFFFFF; }

inline QString KuvaPolku(const QString& Nimi) {
  return testsupport::RenderPath(Nimi);
}

class DemoKouluFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    LataaVarit(nullptr, true);
    SetKouluWeekStartDay(1);
    // A fixed clock keeps results independent of the day of the run; it stands 22 days after
    // Maanantai, so Viikko is already past.
    SetNowFunction([] { return EncodeDate(2027, 1, 12) + EncodeTime(9, 0, 0, 0); });
    Vienti = RakennaFakeVakriKoulu(FakeVakriDemoKoko(), QStringLiteral("Demolukio"));
    K = Vienti->Koulu();
    Hakija = std::make_unique<TVakriHakija>();
    Hakija->SetKoulu(K);
    SetVakriHakija(Hakija.get());
    auto u = std::make_unique<TVakriUser>();
    // Asks the virtual Oikeudet on each query, so a derived fixture can refuse single rights by
    // overriding it.
    u->SetOnVakriSallittu([this](int32_t Nro) { return Oikeudet(Nro); });
    SetVakriUser(std::move(u));
    Maanantai = static_cast<int32_t>(EncodeDate(2026, 12, 21));
    Viikko = K->CreateJakso(K->DefaultJaksoJarj(), QStringLiteral("Jouluviikko"), Maanantai, Maanantai + 6);
    for (int i = 0; i < K->Palkit()->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i);
      // Paiva() counts from 1, hence the - 1: day 3 gives Maanantai + 2, 23 December.
      if (p->IsSijoitus()) p->Paivat.push_back(Maanantai + p->Paiva() - 1);
    }
  }
  // Messages are handled while the user and cache are still installed. The global pointer is
  // cleared before Hakija is destroyed, and Hakija goes before Vienti, whose school it uses.
  void TearDown() override {
    Application->ProcessMessages();
    SetVakriUser(nullptr);
    SetVakriHakija(nullptr);
    Hakija.reset();
    Vienti.reset();
    ResetNowFunction();
  }
  virtual bool Oikeudet(int32_t) { return true; }

  // The n-th object of one of the school's lists.
  template <class T>
  T* Olio(TSafeTList* Lista, int N = 0) {
    return Lista && N < Lista->Count() ? VakriOlioAs<T>(Lista, N) : nullptr;
  }
  // A placed bar with at least one teacher and a room.
  TPalkki* SijoitettuPalkki() {
    for (int i = 0; i < K->Palkit()->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i);
      if (p->IsSijoitus() && p->Ryhma()) return p;
    }
    return nullptr;
  }

  std::unique_ptr<TCliKantaExport> Vienti;
  // Obtained from Vienti and not deleted here; not to be used after Vienti.reset().
  TVakriKoulu* K = nullptr;
  std::unique_ptr<TVakriHakija> Hakija;
  int32_t Maanantai = 0;
  TJakso* Viikko = nullptr;
};

}  // namespace minitest
