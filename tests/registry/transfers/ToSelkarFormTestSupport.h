// The import wizard on the fake registry server's demo data, logged in as
// the demo user, with the interaction service scripted.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/SiirtoListBox.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsCombo.h"
#include "platform/CheckLst.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "registry/search/hakuform.h"
#include "registry/transfers/CliToSelkar.h"
#include "registry/transfers/ToSelkar.h"
#include "session/JuppariForm.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryCommands3.h"
#include "support/FakeRegistrySave.h"
#include "support/FakeRegistryServer.h"
#include "support/TestSupport.h"

namespace toselkartesti {

// One entry of a save request.
struct TTallennettu {
  int32_t Kortti;
  int32_t Kentta;
  QByteArray Uusi;
  bool operator==(const TTallennettu&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TTallennettu& r) {
  return os << r.Kortti << "/" << r.Kentta << "=" << testsupport::Hex(r.Uusi).toStdString();
}

// The entries of a "SAVM" read from its bytes.
inline std::vector<TTallennettu> Tallennetut(const TFakeRequest& Req) {
  const QByteArray d = fakeserver::ParseParams(Req.Payload).RawAt(0);
  std::vector<TTallennettu> r;
  qsizetype pos = 0;
  auto len32 = [&] {
    const int32_t n = fakeserver::ReadInt32Le(d, pos);
    const QByteArray v = d.mid(pos + 4, n);
    pos += 4 + n;
    return v;
  };
  while (pos + 12 <= d.size()) {
    const QByteArray nimi = len32();
    const int32_t kortti = fakeserver::ReadInt32Le(d, pos);
    const int32_t kentta = fakeserver::ReadInt32Le(d, pos + 4);
    pos += 8;
    if (nimi.isEmpty() && (kortti == 1 || kortti == 2)) continue;
    const QByteArray uusi = len32();
    len32();
    if (!nimi.isEmpty()) r.push_back({kortti, kentta, uusi});
  }
  return r;
}

class TToSelkarFixture : public testsupport::TDemoRekisteriIstunto {
 protected:
  static constexpr int32_t kOma = TToSelkarSiirto::kOmaSiirtotiedosto;
  static constexpr int32_t kCsv = 1001;

  void AsennaPalvelimelle() override { InstallFakeRegistryCommands3(FServer); }
  void SetUp() override {
    testsupport::TDemoRekisteriIstunto::SetUp();
    Opp = FKannat.FindRekByName(QStringLiteral("OppHenk"));
    Kansio = testsupport::NewTempFolder("tuonti");
    Tallennus().HoldSaves();
    W = std::make_unique<TToSelkarForm>(nullptr);
    W->SetKanta(Opp);
  }
  void TearDown() override {
    W.reset();
    Tallennus().ReleaseSaves();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }

  TFakeSaveStore& Tallennus() { return FServer.State<TFakeSaveStore>(); }
  TToSelkarSiirto& S() { return *W->Siirto(); }
  QString Tiedosto(const QString& Nimi, const QByteArray& Sisalto) {
    const QString polku = Kansio + Nimi;
    testsupport::WriteFile(polku, Sisalto);
    return polku;
  }
  // A demo student's number, the demo loader's first column.
  QByteArray Numero(int32_t Kortti) { return Store().Field(QStringLiteral("OppHenk"), Kortti, 11); }
  void ValitseTunnistus(int I) {
    W->TunnistusLista->SetItemIndex(I);
    W->TunnistusLista->Click();
  }
  // A demo student's identity code as text.
  QString Hetu(int32_t Kortti) { return HetuRawToText(Store().Field(QStringLiteral("OppHenk"), Kortti, 5)); }
  QStringList Lista(TCustomListBox* L) const {
    QStringList r;
    for (int i = 0; i < L->Count(); ++i) r << L->Items()->Get(i);
    return r;
  }
  void ValitseTyyppi(int32_t Numero) {
    W->LoaderList->SetItemIndex(W->LoaderList->FindIndex(Numero));
    W->LoaderList->Click();
  }
  // Shows the wizard and goes on from the first step with this type and file.
  void Aloita(int32_t Tyyppi, const QString& Polku) {
    if (!W->Visible()) W->Show();
    ValitseTyyppi(Tyyppi);
    W->SiirtoTiedosto->SetText(Polku);
    W->Seuraava->Click();
  }
  // The question dialog of that caption answered with its button: 'y' Yes,
  // 'n' No, 'o' OK.
  void Kysymys(const QString& Otsikko, const QString& Teksti, char Nappi, int Kuvake = 0) {
    Script.ExpectModal(Otsikko, [Teksti, Nappi, Kuvake](TCustomForm& F) {
      auto& q = dynamic_cast<TOptionRequForm&>(F);
      if (!Teksti.isEmpty()) {
        EXPECT_EQ(q.Viesti->Text(), Teksti);
      }
      if (Kuvake) {
        EXPECT_EQ(q.Icon(), Kuvake);
      }
      TButton* b = Nappi == 'y' ? q.Yes : Nappi == 'n' ? q.No : q.Ok;
      b->Click();
      return q.ModalResult();
    });
  }
  // The search dialog of a target field answered with a line (nullptr:
  // cancelled). It chooses one expression: the archive field is offered,
  // and a multi-row field has no row choices under it.
  void Kohde(const char* Rivi) {
    Script.ExpectModal(QStringLiteral("THakuRuutu"), [Rivi](TCustomForm& f) {
      auto& h = dynamic_cast<THakuRuutu&>(f);
      EXPECT_EQ(h.RuutuTyyppi(), rtMuu);
      EXPECT_FALSE(h.MultiNodet());
      EXPECT_TRUE(h.ShowArkistoKentta());
      if (!Rivi) return static_cast<int>(mrCancel);
      h.SetHakuRivi(QString::fromUtf8(Rivi));
      h.Ok->Click();
      return h.ModalResult();
    });
  }
  // Clicks the text of item I of the field list.
  void KlikkaaKenttaa(int I) {
    W->Kentat->SetItemIndex(I);
    W->KentatMouseDown(W->Kentat);
    W->Kentat->Click();
  }
  // The text of the field list's item I: its name and, when checked, its
  // target.
  QString Kohteet() {
    QStringList r;
    for (const auto& k : *S().SiirtoKentat())
      r << (k->Kohde() ? k->Nimi() + "->" + k->Kohde()->Maaritys() : k->Nimi());
    return r.join(QLatin1Char('|'));
  }
  void OdotaTallennus() {
    Script.ExpectModal(QStringLiteral("Tallennetaan..."), [this](TCustomForm& F) {
      Tallennus().ReleaseSaves();
      auto& f = dynamic_cast<TVuzirForm&>(F);
      EXPECT_TRUE(testsupport::PumpUntil([&f] { return f.FormCloseAllowed(); }));
      return static_cast<int>(mrOk);
    });
  }
  // A transfer of identity codes and genders whose gender texts are no
  // choice of the field, taken with every field and the first
  // identification to the step of the unknown values.
  void TuntemattomiinArvoihin(const QByteArray& Rivit) {
    Store().Put(QStringLiteral("OwnLoaders"), 2,
                {{2, "Sukupuolet"}, {3, "OppHenk"}, {10, QByteArray(1, 2)}, {11, ";"}, {20, QByteArray(1, 4)},
                 {100, "1,Henkilötunnus\r\n2,Sukupuoli"}});
    Store().SetConstant(QStringLiteral("OwnLoaders"), 2, -10, "2");
    W->Show();
    ASSERT_GE(W->LoaderList->FindIndex(1002), 0);
    Aloita(1002, Tiedosto(QStringLiteral("s.csv"), Rivit));
    for (int i = 0; i < 3; ++i) {
      if (W->Vaihe() == 3) W->ValKaikkiBtn->Click();
      if (W->Vaihe() == 4) ValitseTunnistus(0);
      W->Seuraava->Click();
    }
    ASSERT_EQ(W->Vaihe(), 5);
    W->Seuraava->Click();
    ASSERT_EQ(W->Vaihe(), 6);
  }
  // From the step before the summary: Next, yes to the question, the save
  // run, Next again; the fields of the one save request.
  std::vector<TTallennettu> SiirraJaTallenna() {
    W->Seuraava->Click();
    EXPECT_EQ(W->Vaihe(), 7);
    Kysymys(QStringLiteral("Haluatko varmasti siirtää?"), QString(), 'y');
    OdotaTallennus();
    FServer.ClearRequests();
    W->Seuraava->Click();
    const auto saves = FServer.RequestsFor("SAVM");
    EXPECT_EQ(saves.size(), 1u);
    return saves.empty() ? std::vector<TTallennettu>{} : Tallennetut(saves[0]);
  }
  // The data list's cell and colour of a line.
  QString Solu(int32_t Rivi, int32_t Sarake) { return W->SiirtoLista->Get(Rivi, Sarake); }
  TColor Vari(int32_t Rivi, int32_t Sarake) { return W->SiirtoLista->GetColor(Rivi, Sarake); }

  TInteractionScript Script;
  TKanta* Opp = nullptr;
  QString Kansio;
  std::unique_ptr<TToSelkarForm> W;
};

}  // namespace toselkartesti
