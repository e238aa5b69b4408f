// The placement window over the demo school opened through a session on
// the fake timetabling server: placing a bar from the list by dragging in
// the grid (the request's bytes checked against bytes built here), the
// refusal and the overlap question, moves, reservations, rights, a dropped
// connection and the pushed changes.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QThread>
#include <functional>
#include <memory>

#include "Utils/Log.h"
#include "client/controls/OptionReq.h"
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

namespace {

QByteArray SijTavut16(int v) { return QByteArray(1, static_cast<char>(v & 0xFF)) + QByteArray(1, static_cast<char>((v >> 8) & 0xFF)); }
QByteArray SijTavut32(uint32_t v) { return SijTavut16(static_cast<int>(v & 0xFFFF)) + SijTavut16(static_cast<int>(v >> 16)); }

// A colour of the system as the picture's 0xRRGGBB.
uint32_t SijRgb(TColor Vari) {
  const auto c = static_cast<uint32_t>(ColorToRGB(Vari));
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

TOptionRequForm& SijKysymys(TCustomForm& Form) { return dynamic_cast<TOptionRequForm&>(Form); }

class SijFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LataaVarit(nullptr, true);
    TLog::SetLevel(llNone);
    SetKouluWeekStartDay(1);
    FVanhaAika = TVakriConnectionBase::RequestTimeoutMs();
    TVakriConnectionBase::SetRequestTimeoutMs(30000);
    FDemo = InstallFakeVakriDemoKoulu(FServer, {QStringLiteral("paakayttaja")});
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
    TLog::SetLevel(llInfo);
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

TEST_F(SijFormTest, DraggingTheChosenBarOverAFreeLessonPlacesIt) {
  Avaa();
  const int riveja = W->PalkkiLista()->Rivit()->Count();
  TPalkki* b = ValitseRivi(QStringLiteral("7A ÄI"));
  ASSERT_NE(b, nullptr);
  ASSERT_FALSE(b->IsSijoitus());
  ASSERT_EQ(W->Sijoittelu()->PaallekkaisPalkki(), b);
  Vedä(5, 0);
  const std::vector<TFakeVakriRequest> r = Pyynnot("SIJ+");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].SchoolId, K->KouluId());
  EXPECT_EQ(r[0].Payload, SijPlus(b, 5, 0, 0, 0));
  // The pushed change is in: the bar sits on Friday, the grid draws it and
  // the list has one chain less to place.
  TPalkki* nyt = K->FindPalkki(b->Idx());
  ASSERT_NE(nyt, nullptr);
  EXPECT_EQ(nyt->Paiva(), 5);
  EXPECT_EQ(nyt->Alkaa(), Tunti(5, 0)->Alkaa());
  bool piirretty = false;
  for (const auto& o : W->Sijoittelu()->NykyinenLukkari()->Sijoitukset)
    if (auto* s = dynamic_cast<TSijoitusOlio*>(o.get()); s && s->Ketju() && s->Ketju()->SijPalkki() == nyt)
      piirretty = true;
  EXPECT_TRUE(piirretty);
  EXPECT_EQ(W->PalkkiLista()->Rivit()->Count(), riveja - 1);
}

TEST_F(SijFormTest, RefusalRunsTheOverlapCheckByTheMenuChoice) {
  Avaa();
  // Monday's second lesson: 7A is free, the support lesson's teacher sits
  // in a team meeting.
  struct TTapaus {
    bool Kysy;
    int Vastaus;  // -1: no question
    int Pyyntoja;
    int Tuplat;
  };
  const TTapaus tapaukset[] = {{false, -1, 1, 0}, {true, 0, 1, 0}, {true, 1, 2, 1}};
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Kysy * 10 + t.Vastaus);
    FServer.ClearRequests();
    (t.Kysy ? W->MenuPaallKysy : W->MenuPaallEi)->Click();
    TPalkki* b = ValitseRivi(QStringLiteral("7A tukiopetus"));
    ASSERT_NE(b, nullptr);
    FSijoitus->Vastaa("SIJ+", "error");
    QString viesti;
    if (t.Vastaus < 0)
      Vastaa(QStringLiteral(""), false, &viesti);
    else
      Vastaa(QStringLiteral("Sallitaanko sijoitus?"), t.Vastaus == 1, &viesti);
    Vedä(1, 1);
    const std::vector<TFakeVakriRequest> r = Pyynnot("SIJ+");
    ASSERT_EQ(static_cast<int>(r.size()), t.Pyyntoja);
    EXPECT_EQ(r[0].Payload, SijPlus(b, 1, 1, 0, 0));
    if (t.Pyyntoja == 2) {
      EXPECT_EQ(r[1].Payload, SijPlus(b, 1, 1, t.Tuplat, 0));
    }
    EXPECT_TRUE(viesti.contains(QStringLiteral("Aaltonen")) || viesti.contains(QStringLiteral("AAL")))
        << viesti.toStdString();
    EXPECT_TRUE(viesti.startsWith(t.Kysy ? QStringLiteral("Sijoitetaanko") : QStringLiteral("Sijoitusta ei voitu")))
        << viesti.toStdString();
    if (t.Pyyntoja == 2) {
      EXPECT_EQ(K->FindPalkki(b->Idx())->Paiva(), 1);
    }
  }
}

TEST_F(SijFormTest, MovingAPlacedLessonSendsItsNewTime) {
  Avaa();
  ASSERT_NE(ValitseRivi(QStringLiteral("7A ÄI")), nullptr);
  Vedä(5, 0);
  FServer.ClearRequests();
  TPalkki* maanantai = nullptr;
  TSijoitusOlio* olio = nullptr;
  for (const auto& o : W->Sijoittelu()->NykyinenLukkari()->Sijoitukset)
    if (auto* s = dynamic_cast<TSijoitusOlio*>(o.get()); s && s->Ketju() && s->Ketju()->SijPalkki() &&
                                                          s->Ketju()->SijPalkki()->Paiva() == 5) {
      olio = s;
      maanantai = s->Ketju()->SijPalkki();
    }
  ASSERT_NE(olio, nullptr);
  TSijGridTunti* t = Tunti(5, 1);
  W->SijoitusResize(olio, 5, t->Alkaa(), t->Kesto(), SijTavut32(t->Idx()));
  std::vector<TFakeVakriRequest> r = Pyynnot("SIJ+");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Payload, SijPlus(maanantai, 5, 1, 0, 2));
  EXPECT_EQ(K->FindPalkki(maanantai->Idx())->Paiva(), 5);
  EXPECT_FALSE(FTimer->SilentMode());

  // Without the rights nothing goes out; a dropped connection leaves the
  // update timer running.
  FServer.ClearRequests();
  FMuuttaa = false;
  olio = nullptr;
  for (const auto& o : W->Sijoittelu()->NykyinenLukkari()->Sijoitukset)
    if (auto* s = dynamic_cast<TSijoitusOlio*>(o.get()); s && s->Ketju() && s->Ketju()->SijPalkki()) olio = s;
  ASSERT_NE(olio, nullptr);
  W->SijoitusResize(olio, 5, t->Alkaa(), t->Kesto(), SijTavut32(t->Idx()));
  EXPECT_TRUE(Pyynnot("SIJ+").empty());
  FMuuttaa = true;
  FSijoitus->Katkaise("SIJ+");
  try {
    W->SijoitusResize(olio, 5, t->Alkaa(), t->Kesto(), SijTavut32(t->Idx()));
  } catch (const std::exception&) {
  }
  EXPECT_FALSE(FTimer->SilentMode());
}

TEST_F(SijFormTest, WithoutRightsTheListChoosesNothing) {
  FMuuttaa = false;
  Avaa();
  ASSERT_NE(ValitseRivi(QStringLiteral("7A ÄI")), nullptr);
  EXPECT_EQ(W->Sijoittelu()->PaallekkaisPalkki(), nullptr);
  Vedä(5, 0);
  EXPECT_TRUE(Pyynnot("SIJ+").empty());
}

TEST_F(SijFormTest, ReservationsAndTheClassWithoutStudents) {
  Avaa();
  bool salli = true;
  W->SijTabiChanging(W->SijTabi, salli);
  ASSERT_TRUE(salli);
  W->SijTabi->SetTabIndex(3);
  W->SijTabiChange(W->SijTabi);
  ASSERT_TRUE(W->VarausLista()->Visible());
  ASSERT_GT(W->VarausLista()->Rivit()->Count(), 0);
  TSijoitusTyyppi* tyyppi = K->VarattuSijoitus();
  W->VarausLista()->SetSelectedOlio(tyyppi);
  W->VarausLista()->OnSelect(W->VarausLista());
  EXPECT_EQ(std::abs(W->Sijoittelu()->PaallekkaisVaraus()), 1);
  Vedä(5, 3);
  std::vector<TFakeVakriRequest> r = Pyynnot("SIJV");
  ASSERT_EQ(r.size(), 1u);
  TSijGridTunti* t = Tunti(5, 3);
  const QByteArray tekija = KayttajanTunniste().toLatin1();
  EXPECT_EQ(r[0].Payload, SijTavut32(Luokka->Idx()) + SijTavut32(Syksy->Idx()) + SijTavut16(t->Kesto()) + SijTavut16(5) + SijTavut16(t->Alkaa()) +
                              SijTavut16(4) + SijTavut32(t->Idx()) + SijTavut32(1) + SijTavut16(0) + SijTavut16(static_cast<int>(tekija.size())) +
                              tekija);
  // The same type stays chosen for the next one.
  EXPECT_EQ(W->VarausLista()->SelectedOlio(), K->VarattuSijoitus());

  // A class without students: refused before anything is sent.
  FServer.ClearRequests();
  auto* tyhja = static_cast<TRyhma*>(K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("0X"), QString()));
  W->OpenFromMini(tyhja);
  ASSERT_EQ(W->Sijoittelu()->Naytettava(), tyhja);
  QString viesti;
  Vastaa(QStringLiteral("Toiminto estetty"), false, &viesti);
  W->SijoitaKorostukseen(nullptr, 5, t->Alkaa(), t->Kesto(), SijTavut32(t->Idx()), 1);
  EXPECT_EQ(viesti, QStringLiteral("Luokalla ei ole yhtään opiskelijaa, jolle varaus voitaisiin tallentaa."));
  EXPECT_TRUE(Pyynnot("SIJV").empty());
}

}  // namespace

namespace {

// A pushed deletion of objects, and waiting until the update timer has
// applied it.
class SijFormMuutokset : public SijFormTest {
 protected:
  void Poista(std::initializer_list<uint32_t> Idx) {
    QByteArray chg = QByteArray("CHG") + SijTavut32(K->KouluId());
    for (uint32_t i : Idx) {
      FServer.WithSchool(K->KouluId(), [i](TFakeVakriSchool* s) { s->Cards.erase(i); });
      const QByteArray tietue = QByteArray("D") + FakeVakriCompactInt(static_cast<int32_t>(i));
      chg += SijTavut32(static_cast<uint32_t>(tietue.size())) + tietue;
    }
    FServer.Push(chg);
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

TEST_F(SijFormMuutokset, TheChosenBarStaysWhileListed) {
  Avaa();
  TPalkki* b = ValitseRivi(QStringLiteral("7A MA"));
  ASSERT_NE(b, nullptr);
  Muuta(Luokka->Idx());
  TPalkkiKetju* k = TCustomPalkkiLista::RivinKetju(W->PalkkiLista()->SelectedOlio());
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->OrigPalkki()->Idx(), b->Idx());
}

TEST_F(SijFormMuutokset, ADeletedObjectGivesWayToTheOneAtItsPlace) {
  Avaa();
  const int paikka = W->NimiCombo->ItemIndex();
  Poista({Luokka->Idx()});
  ASSERT_NE(W->Sijoittelu()->Naytettava(), nullptr);
  EXPECT_EQ(W->NimiCombo->ItemIndex(), std::min(paikka, W->NimiCombo->Items()->Count() - 1));
  EXPECT_EQ(W->Sijoittelu()->Naytettava(), W->ValittuNimiOlio());
}

TEST_F(SijFormMuutokset, ADeletedPeriodGivesWayToTheDefaultPeriod) {
  Avaa();
  TPalkki* b = ValitseRivi(QStringLiteral("7A MA"));
  ASSERT_NE(b, nullptr);
  const uint32_t syksy = Syksy->Idx();
  // The period's bars go with it.
  std::vector<uint32_t> poistettavat{syksy};
  for (int i = 0; i < K->Palkit()->Count(); ++i)
    if (VakriOlioAs<TPalkki>(K->Palkit(), i)->Jakso() == Syksy) poistettavat.push_back(VakriOlioAs<TPalkki>(K->Palkit(), i)->Idx());
  QByteArray chg = QByteArray("CHG") + SijTavut32(K->KouluId());
  for (uint32_t i : poistettavat) {
    const QByteArray tietue = QByteArray("D") + FakeVakriCompactInt(static_cast<int32_t>(i));
    chg += SijTavut32(static_cast<uint32_t>(tietue.size())) + tietue;
  }
  FServer.Push(chg);
  Odota([&] { return K->FindOlio(syksy, 0) == nullptr; });
  EXPECT_EQ(W->Sijoittelu()->Jakso(), K->GetDefaultJakso());
  EXPECT_EQ(W->JaksoVal()->Jakso(), K->GetDefaultJakso());
  EXPECT_EQ(W->Sijoittelu()->PaallekkaisPalkki(), nullptr);
  EXPECT_EQ(W->PalkkiLista()->SelectedOlio(), nullptr);
}

// The window as a person sees it at 96 dpi, kept as checks of its layout
// and of the lesson placed in the grid.
TEST_F(SijFormTest, RenderedWindowShowsTheParts) {
  Avaa();
  ASSERT_NE(ValitseRivi(QStringLiteral("7A ÄI")), nullptr);
  TSijCtrl* g = W->Sijoittelu();
  TSijGridTunti* t = Tunti(5, 0);
  const int x = g->PaivaX(5) + g->PaivaLeveys() / 2;
  const int y = g->MinuuttiY(t->Alkaa() + t->Kesto() / 2);
  auto pikseli = [&](const QImage& Kuva) {
    const TPoint p = g->ClientToScreen(TPoint(x, y));
    const TPoint q = W->ScreenToClient(p);
    return Kuva.pixel(q.X, q.Y) & 0xFFFFFF;
  };
  TBitmap ennen;
  W->PaintTo(ennen);
  const QImage kuva1 = ennen.ToImage();
  Vedä(5, 0);
  TBitmap jalkeen;
  W->PaintTo(jalkeen);
  const QImage kuva2 = jalkeen.ToImage();
  const QString dir = qEnvironmentVariableIsSet("SELKAR_RENDER_DIR") ? qEnvironmentVariable("SELKAR_RENDER_DIR")
                                                                       : QDir::tempPath();
  kuva2.save(QDir(dir).filePath(QStringLiteral("sijoitteluikkuna.png")));
  // The top bar, the grid and the lower panel stack up the client area.
  EXPECT_EQ(W->YlaPanel->Top(), 0);
  EXPECT_EQ(W->YlaPanel->Height(), 30);
  EXPECT_EQ(W->AlaPanel->Height(), 185);
  EXPECT_EQ(W->AlaPanel->Top() + W->AlaPanel->Height(), W->ClientHeight());
  EXPECT_EQ(W->GridTab->Top(), 30);
  EXPECT_EQ(W->GridTab->Top() + W->GridTab->Height(), W->AlaPanel->Top());
  EXPECT_EQ(W->InfoPanel->Width(), 220);
  EXPECT_EQ(W->NimiCombo->Left(), 50);
  EXPECT_GT(W->PalkkiLista()->Width(), 400);
  EXPECT_TRUE(W->PalkkiLista()->Visible());
  // The free cell was the grid's background; the placed lesson covers it.
  EXPECT_NE(pikseli(kuva1), pikseli(kuva2));
  // The day header runs above the grid and the lesson headers beside it,
  // not hidden under it.
  ASSERT_NE(g->PaivaHeader(), nullptr);
  ASSERT_NE(g->TuntiHeaderLeft(), nullptr);
  ASSERT_NE(g->TuntiHeaderRight(), nullptr);
  EXPECT_EQ(g->PaivaHeader()->Top() + g->PaivaHeader()->Height() - 1, g->Top());
  EXPECT_GT(g->Top(), 0);
  EXPECT_EQ(g->TuntiHeaderLeft()->Left() + g->TuntiHeaderLeft()->Width(), g->Left());
  EXPECT_EQ(g->TuntiHeaderRight()->Left(), g->Left() + g->Width());
  EXPECT_EQ(g->TuntiHeaderRight()->Left() + g->TuntiHeaderRight()->Width(), W->GridTausta->ClientWidth());
  EXPECT_EQ(g->Top() + g->Height(), W->GridTausta->ClientHeight());
  // The header's face between the day names, in the window's picture.
  const TPoint otsake = W->ScreenToClient(g->PaivaHeader()->ClientToScreen(TPoint(x, 3)));
  EXPECT_EQ(kuva2.pixel(otsake.X, otsake.Y) & 0xFFFFFF, SijRgb(clBtnFace));
}

}  // namespace
