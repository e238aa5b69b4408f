// The grouping window on the hand-built schools of the tray tests, with a
// logged-in session on the fake timetabling server and the program's query
// cache installed.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/trays/TarjotinPalvelinTesti.h"
#include "vakri/trays/VakriRyhmittelyForm.h"

class RyhFormPalvelinTest : public TarjotinPalvelinTesti {
 protected:
  void SetUp() override {
    TarjotinPalvelinTesti::SetUp();
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    // The window saves its view settings.
    FServer.SetHandler("ASE3", [](const TFakeVakriRequest&, TFakeVakriServer&) {
      return TFakeVakriReply::Of(QByteArray("ok"));
    });
    Application->CreateForm([](TComponent* o) { return new TForm(o); });
    FHakija = std::make_unique<TVakriHakija>();
    FHakija->SetKoulu(K());
    SetVakriHakija(FHakija.get());
  }
  void TearDown() override {
    Application.Reset();
    SetVakriHakija(nullptr);
    FHakija.reset();
    SetInteractionService(nullptr);
    TarjotinPalvelinTesti::TearDown();
  }
  TRyhForm* Avaa(TVakriKoulu* Koulu) {
    auto* f = static_cast<TRyhForm*>(Application->CreateForm([](TComponent* o) { return new TRyhForm(o); }));
    f->SetKoulu(Koulu);
    f->Show();
    Application->ProcessMessages();
    return f;
  }

  std::unique_ptr<TVakriHakija> FHakija;
};
