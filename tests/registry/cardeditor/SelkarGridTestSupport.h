// The multi-card grid's window over the fake registry server's demo
// students: the first page ("Perustiedot") of the student form, cards
// read from the server or rows made of cards of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

#include "controls/SpeechBubbleCtrl.h"
#include "platform/Buttons.h"
#include "platform/Controls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/Interaction.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/kortti.h"
#include "registry/cardeditor/SelkarGridForm.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistrySave.h"
#include "support/TestSupport.h"
#include "support/ViestiListaKaappaus.h"

namespace selkargridtest {

inline uint32_t Rgb(TColor C) {
  const uint32_t c = static_cast<uint32_t>(ColorToRGB(C));
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

class TSelkarGridFixture : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override { InstallFakeDemoOpiskelijat(FServer); }

  void SetUp() override {
    TDemoRekisteriIstunto::SetUp();
    if (HasFatalFailure()) return;
    Kanta = FKannat.FindRekByName(QStringLiteral("OppHenk"));
    ASSERT_TRUE(Kanta);
    TKenttaList* kaikki = FKentat.Kentat(Kanta);
    ASSERT_TRUE(kaikki);
    for (int i = 0; i < kaikki->Count(); ++i) {
      TKenttaMaaritys* m = kaikki->Maaritys(i);
      if (m->AluKentta() && m->AluKentta()->Sivu() == QLatin1String("Perustiedot")) Sivu.Add(m);
    }
    Frm = new TSelkarGridFrm(nullptr);
    FServer.ClearRequests();
  }

  void TearDown() override {
    delete Frm;
    Frm = nullptr;
    Application->ProcessMessages();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    TDemoRekisteriIstunto::TearDown();
  }

  TSelkarGridCtrl* G() const { return Frm->GridCtrl(); }
  TFakeSaveStore& Tallennus() { return FServer.State<TFakeSaveStore>(); }

  // The window on the page for the cards, set in the caller's order.
  void Avaa(const TIntegerArray& Kortit) {
    Frm->SetKanta(Kanta);
    Frm->SetAakkostus(QStringLiteral("K2+\" \"+K3"));
    Frm->SetKentat(&Sivu);
    Frm->SetKortit(Kortit);
    Frm->Show();
    Application->ProcessMessages();
  }
  static TIntegerArray Kortit(int32_t Eka, int32_t Vika) {
    TIntegerArray k;
    for (int32_t n = Eka; n <= Vika; ++n) k.push_back(n);
    return k;
  }
  customgridctrl::TCustomSarake* Sarake(int32_t Kentta) const {
    const int i = G()->IndexOfSarake(Kentta);
    return i >= 0 ? G()->Sarake(i) : nullptr;
  }
  // The shown row index of a card, -1 when not shown.
  int RiviNro(int32_t Kortti) const {
    TSelkarKorttiData* r = G()->Rivi(Kortti);
    return r ? G()->Oliot()->IndexOf(r) : -1;
  }
  // Types a text into a cell through the grid's text editor and commits.
  void Kirjoita(int32_t Kortti, int32_t Kentta, const QString& Teksti) {
    customgridctrl::TCustomSarake* s = Sarake(Kentta);
    ASSERT_TRUE(s);
    const int rivi = RiviNro(Kortti);
    ASSERT_GE(rivi, 0);
    // The cell is in view, as a clicked one is.
    G()->UpdateScroll(s);
    G()->StartEdit(s, rivi);
    auto* e = dynamic_cast<customgridctrl::TTextSarakeEdit*>(G()->Edit());
    ASSERT_TRUE(e);
    e->SetTieto(Teksti);
    G()->CommitEdit();
  }
  QByteArray Kentta(int32_t Kortti, int32_t Nro) { return Store().Field(QStringLiteral("OppHenk"), Kortti, Nro); }

  // The change records of a "SAVM" request: register, card, field, value
  // and old value, special records (no register) left out.
  struct TTallennettu {
    QByteArray Kanta;
    int32_t Kortti = 0;
    int32_t Kentta = 0;
    QByteArray Tieto;
    QByteArray Vanha;
    bool operator==(const TTallennettu&) const = default;
  };
  static std::vector<TTallennettu> Muutokset(const TFakeRequest& Req) {
    std::vector<TTallennettu> out;
    const QByteArray data = fakeserver::ParseParams(Req.Payload).RawAt(0);
    fakeserver::TFakeReader r{data};
    while (!r.AtEnd() && r.Ok) {
      TTallennettu t;
      t.Kanta = r.Len32();
      t.Kortti = r.Int();
      t.Kentta = r.Int();
      t.Tieto = r.Len32();
      t.Vanha = r.Len32();
      if (!t.Kanta.isEmpty()) out.push_back(t);
    }
    return out;
  }

  TKanta* Kanta = nullptr;
  TSafeTList Sivu;
  TSelkarGridFrm* Frm = nullptr;
  TInteractionScript Script;
};

}  // namespace selkargridtest
