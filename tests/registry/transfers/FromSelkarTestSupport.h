// The export wizard on the fake registry server's demo data, logged in as
// the demo user, with the interaction service scripted.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "platform/DateTime.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "registry/transfers/FromSelkar.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeRegistryCommands3.h"
#include "support/FakeRegistryPrnt.h"
#include "support/TestSupport.h"

namespace fromselkartesti {

class TFromSelkarFixture : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistryCommands3(FServer); }
  void SetUp() override {
    testsupport::TDemoRekisteriIstunto::SetUp();
    SetNowFunction([] { return EncodeDate(2026, 5, 14) + EncodeTime(9, 30, 5, 0); });
    Opp = FKannat.FindRekByName(QStringLiteral("OppHenk"));
    L = std::make_unique<TFromSelkarForm>(nullptr);
    L->SetKanta(Opp);
  }
  void TearDown() override {
    L.reset();
    ResetNowFunction();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }

  TCustomFromSiirto& S() { return *L->Siirto(); }
  TFromSiirtoVaihe Vaihe() { return S().Vaihe(); }
  QStringList Lista() const {
    QStringList r;
    for (int i = 0; i < L->SaverList->Count(); ++i) r << L->SaverList->Items()->Get(i);
    return r;
  }
  // Clicks the list item numbered Numero (none: -1).
  void Valitse(int32_t Numero) {
    const int i = L->SaverList->FindIndex(Numero);
    L->SaverList->SetItemIndex(i);
    if (i >= 0) L->SaverList->SetSelected(i, true);
    L->SaverList->Click();
  }
  // Selects exactly the items at these places and makes the first current.
  void ValitseRivit(const std::vector<int>& Rivit) {
    L->SaverList->ClearSelection();
    bool eka = true;
    for (int i : Rivit) {
      if (eka) L->SaverList->SetItemIndex(i);
      eka = false;
      L->SaverList->SetSelected(i, true);
    }
    L->SaverList->Click();
  }
  // The one-line question answered with Teksti (Ok false: cancelled).
  void Vastaa(const QString& Kysymys, const QString& Teksti, bool Ok = true) {
    Script.ExpectModal(Kysymys, [Teksti, Ok](TCustomForm& F) {
      auto& k = dynamic_cast<TKysyNimi&>(F);
      if (!Ok) {
        k.Hylkaa->Click();
        return k.ModalResult();
      }
      k.SetLineText(Teksti);
      k.Ok->Click();
      return k.ModalResult();
    });
  }
  // The question dialog of that caption and text answered with its
  // button: 'y' Yes, 'n' No, 'c' Cancel, 'o' OK; Kuvake the icon it shows.
  void Kysymys(const QString& Otsikko, const QString& Teksti, char Nappi, int Kuvake = 0) {
    Script.ExpectModal(Otsikko, [Teksti, Nappi, Kuvake](TCustomForm& F) {
      auto& q = dynamic_cast<TOptionRequForm&>(F);
      EXPECT_EQ(q.Viesti->Text(), Teksti);
      if (Kuvake) {
        EXPECT_EQ(q.Icon(), Kuvake);
      }
      TButton* b = Nappi == 'y' ? q.Yes : Nappi == 'n' ? q.No : Nappi == 'c' ? q.Cancel : q.Ok;
      b->Click();
      return q.ModalResult();
    });
  }
  void Kortti(const QString& Kanta, int32_t Numero, const std::map<int32_t, QByteArray>& Kentat) {
    Store().Put(Kanta, Numero, Kentat);
  }
  // A new transfer of type Tyyppi with these data columns (name, length,
  // expression), in Kentat.
  void UusiSiirto(int32_t Tyyppi, const QList<std::tuple<QString, int32_t, QString>>& Sarakkeet) {
    L->Show();
    Valitse(0);
    L->Seuraava->Click();
    L->TyyppiFrame->SetItemIndex(Tyyppi);
    if (Tyyppi == 3) L->EroEdit()->SetText(QStringLiteral(";"));
    L->Seuraava->Click();
    ASSERT_EQ(Vaihe(), TFromSiirtoVaihe::Kentat);
    for (const auto& [nimi, pituus, maaritys] : Sarakkeet) {
      auto k = std::make_unique<TFrKentta>(Opp);
      k->SetNimi(nimi);
      k->SetPituus(pituus);
      k->SetMaaritys(maaritys);
      S().AddKentta(std::move(k));
    }
    L->NaytaVaihe();
  }

  TInteractionScript Script;
  TKanta* Opp = nullptr;
  std::unique_ptr<TFromSelkarForm> L;
};

}  // namespace fromselkartesti
