// A main screen logged in to the fake registry and timetabling servers
// with two demo timetable files, for the tests of the whole-file commands
// and of switching files.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <vector>

#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "controls/kysyrivi.h"
#include "mainscreen/PaaRuutuTestSupport.h"
#include "platform/HttpClient.h"
#include "session/libnokoutils.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriServer.h"
#include "support/FakeVakriTiedostot.h"
#include "support/TestCertificates.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/VakriIkkunatCtrl.h"

namespace vaihtotest {

using namespace paaruututest;

// Builds a main screen logged in to a fake registry server and a fake timetabling server that
// serves two small schools. SetUp installs the schools and starts the TCP server, and Avaa then
// reads its port, logs in to both servers through the form's own controls and opens a school from
// the launcher. Dialog answers are queued on the interaction script, so VastaaValinta has to be
// called before the action that opens the dialog.
constexpr uint32_t VtLukio = 4201;
constexpr uint32_t VtAikuis = 4202;

// The base windows open now.
inline std::vector<TVakriPaaForm*> VtIkkunat() {
  // The result is a snapshot, so a caller can close windows while looping over it without
  // upsetting the indices of Screen; its pointers are not owned.
  std::vector<TVakriPaaForm*> l;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* w = dynamic_cast<TVakriPaaForm*>(Screen->Forms(i))) l.push_back(w);
  return l;
}

inline TOptionRequForm& VtKysymys(TCustomForm& Form) { return dynamic_cast<TOptionRequForm&>(Form); }

class VakriTiedostoFixture : public VakriPaaRuutuFixture {
 protected:
  void SetUp() override {
    VakriPaaRuutuFixture::SetUp();
    TFakeVakriKoulunKoko pieni;
    pieni.Luokkia = 2;
    pieni.Oppilaita = 10;
    pieni.Opettajia = 6;
    pieni.Huoneita = 3;
    pieni.Kursseja = 4;
    pieni.Ryhmia = 4;
    pieni.OppilaitaRyhmassa = 4;
    TFakeVakriKoulunKoko pienempi = pieni;
    // Only the teacher count differs: 3 in aikuis.vkr against 6 in lukio.vkr.
    pienempi.Opettajia = 3;
    InstallFakeVakriKoulu(FVakri, VtLukio, QStringLiteral("lukio.vkr"), QStringLiteral("Lukio"), pieni);
    InstallFakeVakriKoulu(FVakri, VtAikuis, QStringLiteral("aikuis.vkr"), QStringLiteral("Aikuislukio"), pienempi);
    FVakri.StartTcp();
    SetKysyEnnenVaihtoa(true);
    VakriOptions().PikaHakuTeksti.clear();
  }

  void TearDown() override {
    // FGone tells that the test has already deleted the form, so it is not deleted twice.
    if (FForm && !FGone) delete FForm;
    FForm = nullptr;
    FGone = true;
    // The setting outlives the form, so it is put back for the next test.
    SetKysyEnnenVaihtoa(true);
    VakriPaaRuutuFixture::TearDown();
  }

  // Logged in to both servers with the file of that caption open.
  TIsoPaaruutu& Avaa(const QString& Tiedosto = QStringLiteral("Lukio")) {
    WriteIni();
    TIsoPaaruutu& f = Open();
    f.LoginName->SetText(FDemo.User);
    f.Passwd->SetText(FDemo.Password);
    f.Login->Click();
    EXPECT_EQ(f.PaaruutuMode(), prSelkar_VakriLogin);
    f.PaaruutuTimer->SetEnabled(false);
    f.VakriServerEdit->SetText(QStringLiteral("127.0.0.1"));
    f.VakriPortEdit->SetText(QString::number(FVakri.TcpPort()));
    f.LoginToVakri->Click();
    EXPECT_NE(f.VakriSession(), nullptr);
    // An empty caption stops after the two logins, with no school opened. The checks here are
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    if (!Tiedosto.isEmpty()) {
      EXPECT_TRUE(Klikkaa(f, 1000, Tiedosto));
      EXPECT_NE(f.VakriKoulu(), nullptr);
    }
    return f;
  }

  // The pick-one dialog's answer: the line's text, or cancel for an empty one.
  static void VastaaValinta(TInteractionScript& Script, const QString& Otsikko, const QString& Valinta,
                            std::function<void(TPickOne&)> Tarkista = nullptr) {
    // Both values are captured by copy because the handler runs after this call has returned.
    Script.ExpectModal(Otsikko, [Valinta, Tarkista](TCustomForm& Form) {
      auto& p = dynamic_cast<TPickOne&>(Form);
      // Runs before the answer, so it sees the dialog as it opened.
      if (Tarkista) Tarkista(p);
      if (Valinta.isEmpty()) {
        p.Hylkaa->Click();
      } else {
        p.ValLista()->Rivi()->SetText(Valinta);
        p.Ok->Click();
      }
      return p.ModalResult();
    });
  }

  // The rows of a pick-one dialog's list.
  static QStringList Rivit(TPickOne& p) {
    QStringList l;
    TNumListBox* lista = p.ValLista()->ValLista();
    for (int i = 0; i < lista->Count(); ++i) l << lista->Items()->Strings(i);
    return l;
  }

};

}  // namespace vaihtotest
