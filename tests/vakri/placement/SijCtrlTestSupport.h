// A placement grid on a form over the chain school of the engine tests (a
// week of five 75-minute lessons from 8:00, two periods and a year), with
// the query cache installed and a user whose rights the test sets.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "platform/Forms.h"
#include "vakri/engines/SijHakuKoulu.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriUser.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriSijOliot.h"
#include "vakri/views/VakriVarit.h"

namespace sijctrltest {

// QImage's 0xRRGGBB of a TColor ($00BBGGRR).
inline uint32_t Rgb(TColor C) {
  const uint32_t c = static_cast<uint32_t>(ColorToRGB(C));
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline uint32_t Pikseli(const QImage& Kuva, int X, int Y) { return Kuva.pixel(X, Y) & 0xFFFFFF; }

class SijCtrlFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    LataaVarit(nullptr, true);
    SetKouluWeekStartDay(1);
    SetVakriHakija(S.Hakija.get());
    auto u = std::make_unique<TVakriUser>();
    u->SetOnVakriSallittu([this](int32_t Nro) { return Nro == 13 ? Muuttaa : (Nro == 9 ? Omat : true); });
    SetVakriUser(std::move(u));
    Ajastin = std::make_unique<TVakriUpdateTimer>();
    SetVakriUpdateTimer(Ajastin.get());
    form.SetBounds(0, 0, 800, 500);
    grid = new TSijCtrl(&form);
    grid->SetParent(&form);
    grid->SetBounds(0, 0, 706, 404);
    form.Show();
  }
  void TearDown() override {
    form.Hide();
    delete grid;
    grid = nullptr;
    Application->ProcessMessages();
    SetVakriUpdateTimer(nullptr);
    SetVakriUser(nullptr);
    SetVakriHakija(nullptr);
    SetKouluWeekStartDay(1);
  }

  // Shows Naytettava in the period on the week grid and builds the week.
  void Nayta(TVakriBaseClass* Naytettava, TJakso* Jakso = nullptr) {
    grid->SetKoulu(S.K);
    grid->SetGrid(S.Viikko);
    grid->SetJakso(Jakso ? Jakso : S.J1);
    grid->SetNaytettava(Naytettava);
    S.Valmis();
    S.Hakija->HandleAfterChange(nullptr);
    grid->PaivitaRuutu(true);
  }
  QImage Kuva() {
    TBitmap b;
    grid->PaintTo(b);
    return b.ToImage();
  }
  // The bar placements of the current timetable.
  std::vector<TSijoitusOlio*> Oliot() const {
    std::vector<TSijoitusOlio*> v;
    if (TSijLukkariData* l = grid->NykyinenLukkari())
      for (const auto& o : l->Sijoitukset)
        if (auto* s = dynamic_cast<TSijoitusOlio*>(o.get())) v.push_back(s);
    return v;
  }
  TSijoitusOlio* Olio(TPalkki* Palkki) const {
    for (TSijoitusOlio* o : Oliot())
      if (o->Ketju() && o->Ketju()->SijPalkki() == Palkki) return o;
    return nullptr;
  }

  SijHakuKoulu S;
  bool Muuttaa = true;
  bool Omat = false;
  std::unique_ptr<TVakriUpdateTimer> Ajastin;
  TForm form;
  TSijCtrl* grid = nullptr;
};

}  // namespace sijctrltest
