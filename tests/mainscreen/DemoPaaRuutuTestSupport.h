// The demo of the running program (selkar-fakeservers' registry) behind a
// main screen: its users log in, launcher rows open register windows, and
// the windows opened meanwhile are found and closed after the test.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "mainscreen/PaaRuutuTestSupport.h"
#include "registry/register/RekRuutu.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoPalvelin.h"

namespace paaruututest {

class DemoPaaRuutuFixture : public PaaRuutuFixture {
 protected:
  void SetUp() override {
    PaaRuutuFixture::SetUp();
    // The whole demo of the running program, over the fixture's data.
    FDemo = InstallFakeDemoPalvelin(FServer);
  }
  void TearDown() override {
    for (TCustomRekRuutu* w : Ikkunat()) {
      w->SetForceClose(true);
      delete w;
    }
    Application->ProcessMessages();
    PaaRuutuFixture::TearDown();
  }
  static std::vector<TCustomRekRuutu*> Ikkunat() {
    std::vector<TCustomRekRuutu*> r;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* w = dynamic_cast<TCustomRekRuutu*>(Screen->Forms(i)); w && !w->Destroying()) r.push_back(w);
    return r;
  }
  TFakeCardStore& Store() { return FServer.State<TFakeCardStore>(); }

  // Clicks the launcher row of that text; the window it opened.
  TCustomRekRuutu* Avaa(TIsoPaaruutu& f, const QString& Nimi) {
    for (TNumListBox* l : {f.RekLista, f.ApuRekLista, f.YllapitoLista, f.MuutRekLista, f.AmmYleissivLista}) {
      if (!l) continue;
      const int i = l->Items()->IndexOf(Nimi);
      if (i < 0) continue;
      return Uusi([&] {
        l->SetItemIndex(i);
        f.RekListaClick(l);
      });
    }
    return nullptr;
  }
  // The window that Toimi opens.
  static TCustomRekRuutu* Uusi(const std::function<void()>& Toimi) {
    const auto ennen = Ikkunat();
    Toimi();
    for (TCustomRekRuutu* w : Ikkunat())
      if (std::find(ennen.begin(), ennen.end(), w) == ennen.end()) return w;
    return nullptr;
  }
  // The demo user of the running program logs in (timetabling offered too).
  TIsoPaaruutu& Kirjaudu(const QString& User, const QString& Password) {
    WriteIni();
    TIsoPaaruutu& f = Open();
    f.LoginName->SetText(User);
    f.Passwd->SetText(Password);
    f.Login->Click();
    EXPECT_GE(f.PaaruutuMode(), prOnlySelkar);
    return f;
  }
  static QStringList Listat(TIsoPaaruutu& f) {
    QStringList r;
    for (TNumListBox* l : {f.RekLista, f.ApuRekLista, f.YllapitoLista, f.MuutRekLista, f.AmmYleissivLista})
      if (l) r << Texts(l);
    return r;
  }
};

}  // namespace paaruututest
