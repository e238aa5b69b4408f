// A timetabling session logged in to the fake server with one small school
// open, the fake's version, backup and import commands installed, and
// answers to the dialogs the version, backup and import windows show.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "Utils/Locale.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "session/libnokoutils.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriServer.h"
#include "support/FakeVakriVersiot.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/model/VakriVersionControl.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/model/VakriUser.h"
#include "vakri/model/VakriVersionControl.h"

namespace versiottest {

// Builds the session that the version, backup and import window tests start from, and scripts the
// answers to their dialogs. VersiotFixture fills the fake server with two versions of a small
// school, logs FTalk in over local TCP and opens the first version as FKoulu. The version list in
// FTila is kept apart from the files on the server, so SetUp describes both versions in each place
// and the two must agree. The dialog helpers only queue answers, which run when the window opens
// the dialog.
inline TFakeVakriKoulunKoko PieniKoulu() {
  TFakeVakriKoulunKoko k;
  k.Luokkia = 1;
  k.Oppilaita = 4;
  k.Opettajia = 2;
  k.Huoneita = 1;
  k.Kursseja = 2;
  k.Ryhmia = 2;
  k.OppilaitaRyhmassa = 2;
  k.PalkkejaRyhmalla = 1;
  k.SijoitettujaRyhmalla = 1;
  return k;
}

// A school file whose own record carries the version.
inline void LisaaKoulu(TFakeVakriServer& Server, uint32_t Id, const QString& Tiedosto, const QString& VersioId,
                       const QString& Numero, TVakriFileVersionMode Tila, bool JulkinenMuille) {
  // This record ends up in the school's cards, while the server's file entry below repeats its id,
  // number and mode; keep the two alike.
  TVakriFileVersion versio;
  versio.Id = VersioId;
  versio.Number = Numero;
  versio.Mode = Tila;
  TFakeVakriFile f;
  f.SrvFileName = Tiedosto;
  f.Description = QStringLiteral("Demo");
  f.Caption = QStringLiteral("Demo");
  f.VersionId = VersioId;
  f.VersionNumber = Numero;
  f.VersionMode = static_cast<int>(Tila);
  f.SharedWithOthers = JulkinenMuille;
  f.CustomerNumber = 7;
  // The built school is a temporary that is gone after this statement, so only its cards are kept.
  auto kortit = FakeVakriKoulunKortit(*RakennaFakeVakriKoulu(PieniKoulu(), QStringLiteral("Demo"), &versio));
  Server.AddSchool(Id, QStringLiteral("Demo"));
  Server.AddFile(Id, f);
  Server.WithSchool(Id, [&kortit](TFakeVakriSchool* s) {
    // The cards are moved out, so the callback can fill only one school. With no school found it
    // does nothing.
    if (s) s->Cards = std::move(kortit);
  });
}

class VersiotFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TLibNokoUtils::ResetForTesting();
    // The timeout is shared by all connections, so the old value is kept for TearDown to put back.
    FOldTimeout = TVakriConnectionBase::RequestTimeoutMs();
    TVakriConnectionBase::SetRequestTimeoutMs(20000);
    FServer.AddUser(QStringLiteral("demo"), QString());
    LisaaKoulu(FServer, 1, QStringLiteral("demo.vkr"), QStringLiteral("V-1"), QStringLiteral("1"), vmActive, false);
    LisaaKoulu(FServer, 2, QStringLiteral("demo.v2.vkr"), QStringLiteral("V-v2"), QStringLiteral("v2"), vmDraft, true);
    FTila = InstallFakeVakriVersiot(FServer);
    // Modes 2 and 1 here match vmActive and vmDraft above. A test may change this list without
    // touching the files.
    FTila->Versiot = {Versio(1, QStringLiteral("demo.vkr"), QStringLiteral("V-1"), QStringLiteral("1"), 2),
                      Versio(2, QStringLiteral("demo.v2.vkr"), QStringLiteral("V-v2"), QStringLiteral("v2"), 1)};
    ASSERT_GT(FServer.StartTcp(), 0);
    ASSERT_EQ(FTalk.Connect(QStringLiteral("127.0.0.1"), FServer.TcpPort(), pTCP), csOk);
    SetVakriTalk(&FTalk);
    auto user = std::make_unique<TVakriUser>();
    // The callback looks up FOikeudet on each call, so a test can replace the rights after SetUp.
    user->SetOnVakriSallittu([this](int32_t Oikeus) { return FOikeudet(Oikeus); });
    SetVakriUser(std::move(user));
    // Order matters: log in, fetch the permitted schools, then open one of them. A failed ASSERT
    // skips the rest of SetUp and the test body, but TearDown still runs.
    ASSERT_TRUE(FTalk.Login(QStringLiteral("demo"), QStringLiteral("F"), QString()));
    ASSERT_TRUE(FTalk.HaeSallitutKoulut(false, false));
    FKoulu = FTalk.AvaaKoulu(QStringLiteral("demo.vkr"), true);
    ASSERT_NE(FKoulu, nullptr);
    FTalk.SetActiveKoulu(FKoulu);
  }

  void TearDown() override {
    // The globals refer to this fixture and its FTalk, so they are cleared before the connection
    // closes and the members go away.
    SetVakriUser(nullptr);
    SetVakriTalk(nullptr);
    FTalk.Disconnect();
    FServer.Stop();
    TVakriConnectionBase::SetRequestTimeoutMs(FOldTimeout);
  }

  // Makes one entry of the version list. The explanation follows from the number, so v2 gets
  // "Selite v2".
  static TFakeVakriVersio Versio(uint32_t KouluId, const QString& Tiedosto, const QString& Id, const QString& Numero,
                                 int Tila, const QString& Luotu = QStringLiteral("2026-11-02T08:15:30.000")) {
    TFakeVakriVersio v;
    v.UniqueId = "U1";
    v.KouluId = KouluId;
    v.Caption = QStringLiteral("Demo");
    v.FileName = Tiedosto;
    v.Id = Id;
    v.Number = Numero;
    v.Mode = Tila;
    v.CreatedAt = Luotu;
    v.Info = QStringLiteral("Selite %1").arg(Numero);
    return v;
  }

  // Sets a fixed reply for one command word. It stays until Vastaukset is cleared, and a second
  // call for the same word replaces it.
  void Vastaus(const QByteArray& Avain, const QByteArray& Arvo) {
    std::lock_guard<std::mutex> l(FTila->Lukko);
    FTila->Vastaukset[Avain] = Arvo;
  }

  // Declared before FTalk, so the client is destroyed ahead of the server.
  TFakeVakriServer FServer;
  std::shared_ptr<TFakeVakriVersiotTila> FTila;
  TVakriKoulutManagerClient FTalk;
  TVakriKoulu* FKoulu = nullptr;
  std::function<bool(int32_t)> FOikeudet = [](int32_t) { return true; };
  int32_t FOldTimeout = 0;
};

// The one-line question: types Vastaus and presses OK, or cancels.
inline void VastaaRivi(TInteractionScript& Script, const QString& Otsikko, const QString& Vastaus, bool Ok = true,
                       QString* Alussa = nullptr) {
  // The answer runs later, so everything is captured by copy. Alussa is copied as a pointer, and
  // its target must live until the dialog has been shown.
  Script.ExpectModal(Otsikko, [=](TCustomForm& Form) {
    auto& q = dynamic_cast<TKysyNimi&>(Form);
    // Read before SetText, since this is the text the window itself suggested.
    if (Alussa) *Alussa = q.Rivi->Text();
    q.Rivi->SetText(Vastaus);
    if (Ok)
      q.Ok->Click();
    else
      q.Hylkaa->Click();
    return Ok ? mrOk : mrCancel;
  });
}

// The option question: checks its text and icon, ticks the boxes asked,
// presses the button (Yes, No or OK).
inline void VastaaOptio(TInteractionScript& Script, const QString& Otsikko, const QString& Teksti, int Ikoni,
                        const std::function<TButton*(TOptionRequForm&)>& Nappi, int Laatikoita = 0,
                        bool Rasti = false) {
  Script.ExpectModal(Otsikko, [=](TCustomForm& Form) {
    // A dialog of another type makes the reference cast throw, so a wrong form cannot pass
    // unnoticed.
    auto& r = dynamic_cast<TOptionRequForm&>(Form);
    EXPECT_EQ(r.Viesti->Text().trimmed(), Teksti);
    EXPECT_EQ(r.Icon(), Ikoni) << Teksti.toStdString();
    EXPECT_EQ(r.BoxCount(), Laatikoita) << Teksti.toStdString();
    if (Laatikoita > 0) {
      // Only the first box is handled. It must start ticked, so Rasti false tests the user
      // unticking it.
      auto* box = dynamic_cast<TCheckBox*>(r.Box(0));
      EXPECT_TRUE(box->Checked());
      box->SetChecked(Rasti);
    }
    // The buttons exist only once the form does, so the caller passes a function that picks one,
    // such as OkNappi.
    Nappi(r)->Click();
    return r.ModalResult();
  });
}

inline TButton* OkNappi(TOptionRequForm& r) { return r.Ok; }
inline TButton* KyllaNappi(TOptionRequForm& r) { return r.Yes; }
inline TButton* EiNappi(TOptionRequForm& r) { return r.No; }

// Renders the window offscreen to a PNG (SELKAR_RENDER_DIR or the
// temporary folder); the image.
inline QImage TallennaKuva(TCustomForm& Form, const QString& Nimi) {
  // Lets pending layout and paint work finish before the window is grabbed.
  Application->ProcessMessages();
  const QImage kuva = Form.Widget()->grab().toImage();
  EXPECT_TRUE(kuva.save(testsupport::RenderPath(Nimi)));
  return kuva;
}

}  // namespace versiottest
