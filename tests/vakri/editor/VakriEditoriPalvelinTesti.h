// The lesson editor on a school served by the fake timetabling server: a
// logged-in session with the update timer stopped (the tests step it), and
// a pair of groups with five lessons as chains of two bars (bars 0-4: four
// in the first period, one in the second) and another pair with three
// (bars 5-7: two in the first period, one in the second); no other lesson
// has these groups. Bar 3 has a virtual placement.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Utils/Log.h"
#include "support/VakriTestiPalvelut.h"
#include "controls/OptionReq.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriEditori.h"
#include "support/FakeVakriServer.h"
#include "support/TestSupport.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriVarit.h"
#include "support/LogLevelScope.h"

// The editor's change record as the fake receives it, built by hand: a
// header item is written when its value changes, a field item is its
// number, a one-byte length and the value.
struct TOdotettuMuutos {
  QByteArray Tavut;
  uint32_t Olio = 0;
  uint32_t Virtuaali = 0;
  QByteArray Optiot;

  static QByteArray U32(uint32_t v) {
    QByteArray r;
    for (int i = 0; i < 4; ++i) r += static_cast<char>((v >> (8 * i)) & 0xFF);
    return r;
  }
  void Otsake(uint8_t Koodi, uint32_t Arvo) { Tavut += static_cast<char>(Koodi) + U32(Arvo); }
  void Kentta(uint8_t Nro, const QByteArray& Arvo) {
    Tavut += static_cast<char>(Nro);
    Tavut += static_cast<char>(Arvo.size());
    Tavut += Arvo;
  }
  void Jakso(uint32_t Idx) { Otsake(2, Idx); }
  void VirtualLink(uint32_t Idx) {
    if (Idx == Virtuaali) return;
    Virtuaali = Idx;
    Otsake(5, Idx);
  }
  void Kentalle(uint32_t OlioIdx, uint8_t Nro, const QByteArray& Arvo) {
    if (OlioIdx != Olio) {
      Olio = OlioIdx;
      Otsake(1, OlioIdx);
    }
    Kentta(Nro, Arvo);
  }
  void Opiskelijat(uint32_t OlioIdx, const QByteArray& Teksti, const QByteArray& Lista) {
    if (Teksti != Optiot) {
      Optiot = Teksti;
      Kentta(17, Teksti);
    }
    Kentalle(OlioIdx, 49, Lista);
  }
};

class EditoriPalvelinTest : public ::testing::Test {
 protected:
  testsupport::TLogLevelScope FLokiTaso{llNone};
  void SetUp() override {
    LataaVarit(nullptr, true);
    FVanhaAika = TVakriConnectionBase::RequestTimeoutMs();
    TVakriConnectionBase::SetRequestTimeoutMs(30000);
    FServer.AddUser(QStringLiteral("paakayttaja"), QString());
    FServer.AddUser(QStringLiteral("toinen"), QString());
    FDemo = InstallFakeVakriMuokattuKoulu(FServer, 4201, QStringLiteral("editori.vkr"), [this](TVakriKoulu* K) {
      TKurssi* c = VakriOlioAs<TKurssi>(K->Kurssit(), 0);
      auto ryhma = [&](const QString& Nimi, int Alku) {
        TRyhma* g = K->CreateRyhma(vakrityyppi::Ryhma, c, Nimi, QString());
        g->SetMaxOppLkm(30);
        for (int i = Alku; i < Alku + 6; ++i) g->AddOppResurssi(VakriOlioAs<TResurssi>(K->Oppilaat(), i));
        return g;
      };
      TJakso* j1 = VakriOlioAs<TJakso>(K->DefaultJaksoJarj()->Jaksot(), 0);
      TJakso* j2 = VakriOlioAs<TJakso>(K->DefaultJaksoJarj()->Jaksot(), 1);
      std::vector<TPalkki*> heads;
      auto tunnit = [&](TRyhma* a, TRyhma* b, std::initializer_list<TJakso*> Jaksot) {
        for (TJakso* j : Jaksot) {
          TPalkki* p = a->CreatePalkki();
          TPalkki* q = b->CreatePalkki();
          p->KetjuNext = q;
          q->KetjuPrev = p;
          p->SetJakso(j);
          q->SetJakso(j);
          heads.push_back(p);
        }
      };
      TRyhma* a = ryhma(QStringLiteral("EDI.1"), 0);
      TRyhma* b = ryhma(QStringLiteral("EDI.2"), 6);
      tunnit(a, b, {j1, j1, j1, j1, j2});
      // A second pair with three lessons, for the student questions.
      TRyhma* c2 = ryhma(QStringLiteral("EDI.3"), 12);
      TRyhma* d = ryhma(QStringLiteral("EDI.4"), 18);
      tunnit(c2, d, {j1, j1, j2});
      // A virtual placement of the first pair's fourth lesson.
      TPalkki* v = K->CreatePalkki(nullptr);
      v->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
      v->SetJakso(j1);
      v->SetPaiva(2);
      v->SetAlkaa(600);
      v->AddVirtualLink(heads[3]);
      K->HandleChanges();
      for (TPalkki* p : heads) FPalkit.push_back(p->Idx());
      FVirtuaali = v->Idx();
      FRyhmat = {a->Idx(), b->Idx(), c2->Idx(), d->Idx()};
    });
    ASSERT_GT(FServer.StartTcp(), 0);
    FTalk = Kirjaudu(QStringLiteral("paakayttaja"));
    ASSERT_TRUE(FTalk);
    SetVakriTalk(FTalk.get());
    auto u = std::make_unique<TVakriUser>();
    u->SetLdapAuthOikeudet(QStringLiteral("full,selections,scheduling_modify"));
    TVakriUser* raw = u.get();
    u->SetOnVakriSallittu([raw](int32_t Id) { return raw->VakriSallittuLdap(Id); });
    u->SetTunnisteVakrissa(QStringLiteral("OPE1"));
    SetVakriUser(std::move(u));
    FKoulu = AvaaFakeVakriKoulu(*FTalk, FDemo.Tiedosto, FTimer);
    ASSERT_NE(FKoulu, nullptr);
    // The parent control offers the opened lessons that still exist.
    FPalvelut.OnEditorinEditoitavat = [this](TObject* Ctrl) -> TSafeTList* {
      if (Ctrl != &FParent) return nullptr;
      auto* l = new TSafeTList();
      FKoosteet.clear();
      for (const std::vector<uint32_t>& osat : FTarjolla) {
        if (osat.size() == 1) {
          if (TPalkki* p = FKoulu->FindPalkki(osat[0])) l->Add(VakriItem(p));
          continue;
        }
        auto k = std::make_unique<TPalkkiKetju>();
        for (uint32_t idx : osat)
          if (TPalkki* p = FKoulu->FindPalkki(idx)) k->AddPalkki(p);
        if (!k->OrigPalkki()) continue;
        k->Jarjesta(nullptr, thVakriUser);
        k->UpdateCache();
        l->Add(static_cast<TObject*>(k.get()));
        FKoosteet.push_back(std::move(k));
      }
      return l;
    };
    FServer.ClearRequests();
  }
  void TearDown() override {
    if (TEditori* e = Editori()) delete e;
    SetVakriUpdateTimer(nullptr);
    FTimer.reset();
    SetVakriTalk(nullptr);
    SetVakriUser(nullptr);
    if (FTalk) FTalk->Disconnect();
    FTalk.reset();
    FServer.Stop();
    TVakriConnectionBase::SetRequestTimeoutMs(FVanhaAika);
    OppLisaysValinta() = 1;
    OppPoistoValinta() = 1;
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  }
  std::unique_ptr<TVakriKoulutManagerClient> Kirjaudu(const QString& Kayttaja) {
    auto t = std::make_unique<TVakriKoulutManagerClient>();
    if (t->Connect(QStringLiteral("127.0.0.1"), FServer.TcpPort(), pTCP) != csOk) return nullptr;
    if (!t->Login(Kayttaja, QStringLiteral("F"), QString())) return nullptr;
    return t;
  }
  TPalkki* Palkki(int i) const { return FKoulu->FindPalkki(FPalkit[static_cast<size_t>(i)]); }
  TRyhma* Ryhma(int i) const {
    return dynamic_cast<TRyhma*>(FKoulu->FindOlio(FRyhmat[static_cast<size_t>(i)], vakrityyppi::Ryhma));
  }
  // Opens the editor for these bars (TPalkki or TPalkkiKetju) with the
  // window itself as the parent control.
  TEditori* Avaa(std::initializer_list<TObject*> Palkit) {
    TSafeTList l;
    FTarjolla.clear();
    for (TObject* p : Palkit) {
      std::vector<uint32_t> osat;
      if (auto* k = dynamic_cast<TPalkkiKetju*>(p)) {
        std::unique_ptr<TSafeTList> jp = k->JaksoPalkit();
        for (int i = 0; i < jp->Count(); ++i) osat.push_back(VakriOlio(jp->Items(i))->Idx());
      } else {
        osat.push_back(OlioIdx(static_cast<TPalkki*>(p)));
      }
      FTarjolla.push_back(osat);
      l.Add(dynamic_cast<TPalkki*>(p) ? VakriItem(static_cast<TPalkki*>(p)) : p);
    }
    AvaaEditori(FKoulu, &l, &FParent, 0, nullptr, nullptr);
    return Editori();
  }
  std::vector<TFakeVakriRequest> Pyynnot(const char* Komento) const { return FServer.RequestsFor(QByteArray(Komento)); }
  // The lesson's row in a resource grid ticked on or off (the grid's click).
  static void Rastita(TEditori* e, int Tyyppi, TVakriBaseClass* Olio, bool Paalle) {
    TNaytaTiedotCtrl* g = e->ResurssiGrid(Tyyppi);
    TSafeTList l;
    l.CopyFrom(*g->CheckLista());
    if (Paalle)
      l.Add(VakriItem(Olio));
    else
      l.Remove(VakriItem(Olio));
    g->SetCheckLista(&l);
    e->ResurssiRastitMuuttuivat(g);
  }
  // Answers the add question with a choice (1 or 2).
  void VastaaLisays(int Valinta, QString* Viesti = nullptr) {
    FScript.ExpectModal(QStringLiteral("Varmistus"), [Valinta, Viesti](TCustomForm& Form) {
      auto* r = dynamic_cast<TOptionRequForm*>(&Form);
      if (!r) return static_cast<int>(mrCancel);
      if (Viesti) *Viesti = r->Viesti->Text();
      EXPECT_GE(r->BoxCount(), 2);
      if (auto* rb = dynamic_cast<TRadioButton*>(r->Box(Valinta - 1))) rb->SetChecked(true);
      r->Ok->Click();
      return r->ModalResult();
    });
  }
  // Answers the remove question: Yes with or without the box, or No.
  void VastaaPoisto(int Vastaus, QString* Viesti = nullptr) {
    FScript.ExpectModal(QStringLiteral("Varmistus"), [Vastaus, Viesti](TCustomForm& Form) {
      auto* r = dynamic_cast<TOptionRequForm*>(&Form);
      if (!r) return static_cast<int>(mrCancel);
      if (Viesti) *Viesti = r->Viesti->Text();
      if (auto* cb = dynamic_cast<TCheckBox*>(r->Box(0))) cb->SetChecked(Vastaus == 1);
      (Vastaus < 0 ? r->No : r->Yes)->Click();
      return r->ModalResult();
    });
  }
  // A message box: its text is kept.
  void Viesti(const QString& Otsikko, QString* Teksti = nullptr) {
    FScript.ExpectModal(Otsikko, [Teksti](TCustomForm& Form) {
      auto* r = dynamic_cast<TOptionRequForm*>(&Form);
      if (r && Teksti) *Teksti = r->Viesti->Text();
      if (r && r->Ok && r->Ok->Visible()) r->Ok->Click();
      return static_cast<int>(mrOk);
    });
  }
  // Steps the update timer until Ehto holds.
  bool Paivita(const std::function<bool()>& Ehto) {
    return testsupport::PumpUntil([&] {
      FTimer->CheckChanges(FTimer->Timer());
      return Ehto();
    });
  }
  static QByteArray Tunniste() { return QByteArray("OPE1<|>Tallennettu paikallisena"); }

  TFakeVakriServer FServer;
  TFakeVakriEditori FFake{FServer};
  TFakeVakriDemoTiedosto FDemo;
  std::unique_ptr<TVakriKoulutManagerClient> FTalk;
  std::unique_ptr<TVakriUpdateTimer> FTimer;
  TVakriKoulu* FKoulu = nullptr;
  TInteractionScript FScript;
  std::vector<uint32_t> FPalkit;
  std::vector<uint32_t> FRyhmat;
  uint32_t FVirtuaali = 0;
  TObject FParent;
  testsupport::TVakriTestiPalvelut FPalvelut;
  TVakriPalvelutScope FPalvelutScope{FPalvelut};
  // What the parent control offers: a bar, or the placements of one chain.
  std::vector<std::vector<uint32_t>> FTarjolla;
  std::vector<std::unique_ptr<TPalkkiKetju>> FKoosteet;
  int32_t FVanhaAika = 0;
};
