// The placement window over the demo school opened through a session on
// the fake timetabling server, with helpers that drag in its grid and
// build the requests as the server should receive them.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QThread>
#include <initializer_list>
#include <functional>
#include <memory>

#include "Utils/Log.h"
#include "support/VakriTestiPalvelut.h"
#include "controls/OptionReq.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriServer.h"
#include "support/FakeVakriSijoitus.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriUser.h"
#include "vakri/periods/VakriJaksoValintaCtrl.h"
#include "vakri/placement/VakriCliPalkkiLista.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/placement/VakriSijoitteluForm.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriSijOliot.h"
#include "vakri/views/VakriVarit.h"
#include "SijCtrlTestSupport.h"
#include "support/LogLevelScope.h"
#include "support/MainFormStandIn.h"

namespace sijformtest {

inline QByteArray SijTavut16(int v) { return QByteArray(1, static_cast<char>(v & 0xFF)) + QByteArray(1, static_cast<char>((v >> 8) & 0xFF)); }
inline QByteArray SijTavut32(uint32_t v) { return SijTavut16(static_cast<int>(v & 0xFFFF)) + SijTavut16(static_cast<int>(v >> 16)); }

inline TOptionRequForm& SijKysymys(TCustomForm& Form) { return dynamic_cast<TOptionRequForm&>(Form); }

class SijFormTest : public ::testing::Test {
 protected:
  testsupport::TVakriTestiPalvelut FPalvelut;
  TVakriPalvelutScope FPalvelutScope{FPalvelut};
  testsupport::TLogLevelScope FLokiTaso{llNone};
  // As in the program, a window made through Application->CreateForm (the
  // mini timetables) is not the main form, and closing it does not end the
  // program.
  testsupport::TMainFormStandIn FPaaIkkuna;
  void SetUp() override {
    LataaVarit(nullptr, true);
    SetKouluWeekStartDay(1);
    FVanhaAika = TVakriConnectionBase::RequestTimeoutMs();
    TVakriConnectionBase::SetRequestTimeoutMs(30000);
    // The demo school with the showcase's class lessons undated, so that
    // 7A's autumn week is free for the drags.
    FServer.AddUser(QStringLiteral("paakayttaja"), QString());
    TFakeVakriKoulunKoko koko = FakeVakriDemoTiedostonKoko();
    koko.EsittelynPaivat = false;
    FDemo = InstallFakeVakriKoulu(FServer, 4101, QStringLiteral("demolukio.vkr"), QStringLiteral("Demolukio"), koko);
    FSijoitus = std::make_unique<TFakeVakriSijoitus>(FServer);
    ASSERT_GT(FServer.StartTcp(), 0);
    FTalk = std::make_unique<TVakriKoulutManagerClient>();
    ASSERT_EQ(FTalk->Connect(QStringLiteral("127.0.0.1"), FServer.TcpPort(), pTCP), csOk);
    ASSERT_TRUE(FTalk->Login(QStringLiteral("paakayttaja"), QStringLiteral("F"), QString()));
    SetVakriTalk(FTalk.get());
    auto u = std::make_unique<TVakriUser>();
    u->SetOnVakriSallittu([this](int32_t Nro) { return Nro == 13 ? FMuuttaa : (Nro == 9 ? FOmat : true); });
    SetVakriUser(std::move(u));
    K = AvaaFakeVakriKoulu(*FTalk, FDemo.Tiedosto, FTimer);
    ASSERT_NE(K, nullptr);
    FHakija = std::make_unique<TVakriHakija>();
    FHakija->SetKoulu(K);
    SetVakriHakija(FHakija.get());
    for (int i = 0; i < K->Luokat()->Count(); ++i)
      if (VakriOlio(K->Luokat()->Items(i))->Caption() == QStringLiteral("7A")) Luokka = VakriOlioAs<TRyhma>(K->Luokat(), i);
    ASSERT_NE(Luokka, nullptr);
    for (int i = 0; i < K->Jaksot()->Count(); ++i)
      if (VakriOlio(K->Jaksot()->Items(i))->Caption() == QStringLiteral("Syyslukukausi"))
        Syksy = VakriOlioAs<TJakso>(K->Jaksot(), i);
    ASSERT_NE(Syksy, nullptr);
    FServer.ClearRequests();
  }
  // One change pass as the update timer runs it: the queries search again
  // and the window's grids take their new rows, which the old ones name.
  void Muutoskierros() {
    FTimer->BeforeChange();
    FTimer->AfterChange();
  }
  void TearDown() override {
    if (W) {
      W->Hide();
      delete W;
    }
    Application->ProcessMessages();
    SetVakriHakija(nullptr);
    FHakija.reset();
    SetVakriUpdateTimer(nullptr);
    FTimer.reset();
    SetVakriTalk(nullptr);
    SetVakriUser(nullptr);
    if (FTalk) FTalk->Disconnect();
    FTalk.reset();
    FServer.Stop();
    TVakriConnectionBase::SetRequestTimeoutMs(FVanhaAika);
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  }

  // The window on 7A in the autumn term.
  void Avaa() {
    W = new TSijForm(nullptr);
    W->SetWindowState(wsNormal);
    W->SetKoulu(K);
    W->SetNaytettavaJakso(Syksy->Idx());
    W->SetNaytettavaOlio(Luokka->Idx());
    W->SetNaytettavaTyyppi(0);
    W->SetNaytettavaTxt(Luokka->LongCaption());
    W->SetBounds(0, 0, 1200, 800);
    W->Show();
    Application->ProcessMessages();
    ASSERT_EQ(W->Sijoittelu()->Naytettava(), Luokka);
    ASSERT_EQ(W->Sijoittelu()->Jakso(), Syksy);
  }
  // The list row of the class's group of that subject, chosen as a click
  // of the list does.
  TPalkki* ValitseRivi(const QString& Ryhma) {
    TCustomPalkkiLista* l = W->PalkkiLista();
    for (int i = 0; i < l->Rivit()->Count(); ++i) {
      TPalkkiKetju* k = TCustomPalkkiLista::RivinKetju(static_cast<TObject*>(l->Rivit()->Items(i)));
      if (k && k->OrigPalkki() && k->OrigPalkki()->Ryhma() && k->OrigPalkki()->Ryhma()->Caption() == Ryhma) {
        l->SetSelectedOlio(k);
        if (l->OnSelect) l->OnSelect(l);
        return k->OrigPalkki();
      }
    }
    return nullptr;
  }
  TSijGridTunti* Tunti(int Paiva, int Nro) const { return K->DefaultGrid()->GetPaiva(Paiva)->GetRealTunti(Nro); }
  // A press on the lesson's top, a drag to its bottom and the release.
  void Vedä(int Paiva, int Nro) {
    TSijCtrl* g = W->Sijoittelu();
    TSijGridTunti* t = Tunti(Paiva, Nro);
    const int x = g->PaivaX(Paiva) + g->PaivaLeveys() / 2;
    const int y1 = g->MinuuttiY(t->Alkaa() + 5), y2 = g->MinuuttiY(t->Alkaa() + t->Kesto() - 5);
    SendMouseMove(g, {}, x, y1);
    SendMouseDown(g, mbLeft, {ssLeft}, x, y1);
    SendMouseMove(g, {ssLeft}, x, y2);
    SendMouseUp(g, mbLeft, {}, x, y2);
    Application->ProcessMessages();
  }
  // The request as the server should receive it.
  QByteArray SijPlus(TPalkki* P, int Paiva, int Nro, int Tuplat, int Etsinta) {
    TSijGridTunti* t = Tunti(Paiva, Nro);
    const QByteArray tekija = KayttajanTunniste().toLatin1();
    return SijTavut32(P->Idx()) + SijTavut32(Syksy->Idx()) + SijTavut16(t->Kesto()) + SijTavut16(Paiva) + SijTavut16(t->Alkaa()) + SijTavut16(4) +
           SijTavut32(t->Idx()) + SijTavut16(Tuplat) + SijTavut16(Etsinta) + SijTavut16(static_cast<int>(tekija.size())) + tekija;
  }
  std::vector<TFakeVakriRequest> Pyynnot(const char* Komento) { return FServer.RequestsFor(Komento); }
  void Vastaa(const QString& Otsikko, bool Kylla, QString* Viesti = nullptr) {
    FScript.ExpectModal(Otsikko, [=](TCustomForm& Form) {
      TOptionRequForm& r = SijKysymys(Form);
      if (Viesti) *Viesti = r.Viesti->Text();
      if (r.Yes && r.Yes->Visible())
        (Kylla ? r.Yes : r.No)->Click();
      else
        r.Ok->Click();
      return r.ModalResult();
    });
  }

  TFakeVakriServer FServer;
  std::unique_ptr<TFakeVakriSijoitus> FSijoitus;
  TFakeVakriDemoTiedosto FDemo;
  std::unique_ptr<TVakriKoulutManagerClient> FTalk;
  std::unique_ptr<TVakriUpdateTimer> FTimer;
  std::unique_ptr<TVakriHakija> FHakija;
  TVakriKoulu* K = nullptr;
  TRyhma* Luokka = nullptr;
  TJakso* Syksy = nullptr;
  TSijForm* W = nullptr;
  TInteractionScript FScript;
  bool FMuuttaa = true;
  bool FOmat = false;
  int32_t FVanhaAika = 0;
};

// A pushed deletion of objects, and waiting until the update timer has
// applied it.
class SijFormMuutokset : public SijFormTest {
 protected:
  void Poista(std::initializer_list<uint32_t> Idx) {
    FServer.PushDeletions(K->KouluId(), Idx);
    Odota([&] {
      for (uint32_t i : Idx)
        if (K->FindOlio(i, 0)) return false;
      return true;
    });
  }
  void Muuta(uint32_t Idx) {
    FServer.Push(QByteArray("CHG") + SijTavut32(K->KouluId()) +
                 SijTavut32(static_cast<uint32_t>(FServer.Card(K->KouluId(), Idx).size() + 1)) + QByteArray("Y") +
                 FServer.Card(K->KouluId(), Idx));
    for (int i = 0; i < 20; ++i) {
      Application->ProcessMessages();
      FTimer->UpdateNow();
    }
  }
  void Odota(const std::function<bool()>& Valmis) {
    for (int i = 0; i < 200 && !Valmis(); ++i) {
      QThread::msleep(10);
      Application->ProcessMessages();
      FTimer->UpdateNow();
    }
    ASSERT_TRUE(Valmis());
  }
};

}  // namespace sijformtest
