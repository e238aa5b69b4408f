// The grouping window on the demo school, opened through a logged-in
// session on the fake timetabling server with the program's query cache.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/engines/VakriHakija.h"
#include "support/VakriTestiPalvelut.h"
#include "vakri/trays/VakriRyhmittelyForm.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"
#include "vakri/views/VakriNakymaPalvelin.h"

class RyhFormTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    FRyhPalvelut.OnLuoApuValintaCtrl = LuoApuValintaCtrl;
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    Application->CreateForm([](TComponent* o) { return new TForm(o); });
    FHakija = std::make_unique<TVakriHakija>();
    FHakija->SetKoulu(FKoulu);
    SetVakriHakija(FHakija.get());
  }
  void TearDown() override {
    Application.Reset();
    SetVakriHakija(nullptr);
    FHakija.reset();
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  // A grouping window on the demo school, shown; Muuta fills the start-up
  // fields before the show.
  TRyhForm* Avaa(const std::function<void(TRyhForm*)>& Muuta = nullptr) {
    auto* f = static_cast<TRyhForm*>(Application->CreateForm([](TComponent* o) { return new TRyhForm(o); }));
    f->SetKoulu(FKoulu);
    if (Muuta) Muuta(f);
    f->Show();
    Application->ProcessMessages();
    return f;
  }
  // The blocks sent with "ASE3" under a mode.
  std::vector<QByteArray> Ase3(int Moodi) const {
    std::vector<QByteArray> v;
    for (const TFakeVakriRequest& r : FServer.RequestsFor("ASE3")) {
      const QByteArray& p = r.Payload;
      if (p.size() < 4) continue;
      const int m = static_cast<int16_t>(static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8));
      const int n = static_cast<uint8_t>(p[2]) | (static_cast<uint8_t>(p[3]) << 8);
      if (m == Moodi) v.push_back(p.mid(4, n));
    }
    return v;
  }

  std::unique_ptr<TVakriHakija> FHakija;
  // The grid's auxiliary choice lists come from the window's folder, as
  // the program's services make them.
  testsupport::TVakriTestiPalvelut FRyhPalvelut;
  TVakriPalvelutScope FRyhPalvelutScope{FRyhPalvelut};
};
