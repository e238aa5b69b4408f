// The placement window over the demo school opened through a session on
// the fake timetabling server: placing a bar from the list by dragging in
// the grid (the request's bytes checked against bytes built here), the
// refusal and the overlap question, moves, reservations, rights, a dropped
// connection and the pushed changes.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include "SijFormTestSupport.h"
#include "Utils/murto.h"
#include "platform/Buttons.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/engines/VakriHakijaTyomaarat.h"
#include "vakri/views/HtmlHint.h"
#include "vakri/views/VakriInfoCtrl.h"
#include "vakri/views/VakriInfoPaneelit.h"
#include "vakri/placement/VakriValitsePalkitDlg.h"
#include "support/KayttajanSyote.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"
#include "vakri/views/VakriInfoForm.h"

namespace {

using namespace sijformtest;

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

// A click on a free lesson, without dragging, places the chosen bar there.
TEST_F(SijFormTest, ClickingAFreeLessonPlacesTheChosenBar) {
  Avaa();
  TPalkki* b = ValitseRivi(QStringLiteral("7A ÄI"));
  ASSERT_NE(b, nullptr);
  ASSERT_FALSE(b->IsSijoitus());
  TSijCtrl* g = W->Sijoittelu();
  TSijGridTunti* t = Tunti(5, 0);
  const QPoint kohta(g->PaivaX(5) + g->PaivaLeveys() / 2, (g->MinuuttiY(t->Alkaa()) + g->MinuuttiY(t->Loppuu())) / 2);
  QTest::mouseMove(g->Widget(), kohta);
  QTest::mouseClick(realinput::WindowOf(g->Widget()), Qt::LeftButton, {}, realinput::InWindow(g->Widget(), kohta));
  Application->ProcessMessages();
  const std::vector<TFakeVakriRequest> r = Pyynnot("SIJ+");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Payload, SijPlus(b, 5, 0, 0, 0));
  ASSERT_NE(K->FindPalkki(b->Idx()), nullptr);
  EXPECT_EQ(K->FindPalkki(b->Idx())->Paiva(), 5);
}

// The list's "place at position" command: the bar goes to its group's
// rotating-scheme position, lesson by lesson; a position longer than what
// is left to place is refused with a message and sends nothing.
TEST_F(SijFormTest, APositionPlacesTheChosenBarAtItsLessons) {
  Avaa();
  TPalkki* b = ValitseRivi(QStringLiteral("7A ÄI"));
  ASSERT_NE(b, nullptr);
  auto positio = [this](std::initializer_list<std::pair<int, int>> Tunnit) {
    TKiertoTuntiPositio* p = K->CreateKiertoTuntiPositio(QStringLiteral("P"));
    for (auto [paiva, nro] : Tunnit) {
      TKiertoTuntiPositioTunti* t = K->CreateKiertoTuntiPositioTunti();
      t->SetPositio(p);
      t->SetPaiva(paiva);
      t->SetTunti(Tunti(paiva, nro));
      p->Tunnit()->Add(VakriItem(t));
    }
    // Numbered as the server would, so that they can be found by index.
    TVakriKouluResurssiEvent vanha = K->OnZuvuzUrumerateClass;
    uint32_t seuraava = 0xF0000000u;
    for (int i = 0; i < K->KiertoTuntiPositioTunnit()->Count(); ++i)
      seuraava = std::max(seuraava, VakriOlio(K->KiertoTuntiPositioTunnit()->Items(i))->Idx() + 1);
    K->OnZuvuzUrumerateClass = [&seuraava](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(seuraava++); };
    K->HandleUudetOliot();
    K->OnZuvuzUrumerateClass = vanha;
    return p;
  };
  TCustomPalkkiLista* l = W->PalkkiLista();
  ASSERT_TRUE(l->OnSijoitaPositioonClick);
  // Longer than the bar: two lessons each worth what the bar has left.
  TKiertoTuntiPositio* pitka = positio({{1, 0}, {1, 1}});
  const TMurtoLuku jaljella = W->Sijoittelu()->SijoitettavaVvt();
  for (int nro : {0, 1}) Tunti(1, nro)->SetVvt(jaljella);
  ASSERT_TRUE(MurtoLess(jaljella, pitka->Vvt())) << MurtoToFloat(jaljella) << " vs " << MurtoToFloat(pitka->Vvt());
  b->Ryhma()->SetKiertoTuntiPositio(pitka);
  QString viesti;
  Vastaa(QStringLiteral("Toiminto estetty"), false, &viesti);
  l->OnSijoitaPositioonClick(l);
  EXPECT_EQ(viesti, QStringLiteral("Palkissa ei ole tarpeeksi kestoa, jotta sen voisi sijoittaa kiertotuntikaavion positioon."));
  EXPECT_TRUE(Pyynnot("SIJ+").empty());
  for (int nro : {0, 1}) Tunti(1, nro)->SetVvt(0);
  // One lesson on Friday: exactly that placing.
  b->Ryhma()->SetKiertoTuntiPositio(positio({{5, 0}}));
  l->OnSijoitaPositioonClick(l);
  const std::vector<TFakeVakriRequest> r = Pyynnot("SIJ+");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Payload, SijPlus(b, 5, 0, 0, 0));
  b->Ryhma()->SetKiertoTuntiPositio(nullptr);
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
    // Set as the menu shows it (a click of either item swaps the mode).
    W->MenuPaallKysy->SetChecked(t.Kysy);
    W->MenuPaallEi->SetChecked(!t.Kysy);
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
  // The last placed lesson of the grid, as the grid made it last.
  const auto sijoitettu = [this] {
    TSijoitusOlio* viimeinen = nullptr;
    for (const auto& o : W->Sijoittelu()->NykyinenLukkari()->Sijoitukset)
      if (auto* s = dynamic_cast<TSijoitusOlio*>(o.get()); s && s->Ketju() && s->Ketju()->SijPalkki()) viimeinen = s;
    return viimeinen;
  };
  olio = sijoitettu();
  ASSERT_NE(olio, nullptr);
  W->SijoitusResize(olio, 5, t->Alkaa(), t->Kesto(), SijTavut32(t->Idx()));
  EXPECT_TRUE(Pyynnot("SIJ+").empty());
  FMuuttaa = true;
  FSijoitus->Katkaise("SIJ+");
  // The refused resize made the grid's placements again.
  olio = sijoitettu();
  ASSERT_NE(olio, nullptr);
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

TEST_F(SijFormTest, ClosingLeavesTheEditorUnboundAndFreesTheChoosers) {
  Avaa();
  TPalkki* b = ValitseRivi(QStringLiteral("7A ÄI"));
  ASSERT_NE(b, nullptr);
  TSafeTList l;
  l.Add(VakriItem(b));
  AvaaEditori(K, &l, W->Sijoittelu(), b->Idx(), Syksy, nullptr);
  ASSERT_NE(Editori(), nullptr);
  ASSERT_EQ(Editori()->ParentCtrl(), W->Sijoittelu());
  W->PopupTyhjenna->Click();
  ASSERT_NE(W->PoistaMassanaFormi(), nullptr);
  bool vapautettu = false;
  W->PoistaMassanaFormi()->OnDestroy = [&vapautettu](TObject*) { vapautettu = true; };
  TSijForm* w = W;
  W = nullptr;
  w->Close();
  Application->ProcessMessages();
  EXPECT_EQ(Editori()->ParentCtrl(), nullptr);
  EXPECT_TRUE(vapautettu);
  delete Editori();
}

// ReleaseSubForms frees the window's auxiliary windows: the timetable-copy
// window and the period-choice window as well as the mass-operation ones.
TEST_F(SijFormTest, ReleaseSubFormsFreesTheCopyAndPeriodChoiceWindows) {
  Avaa();
  FScript.ExpectModal(QString(), mrCancel);
  ASSERT_TRUE(syote::ValitseValikosta(W, QStringLiteral("Lisätoiminnot"), QStringLiteral("Sijoitusten kopiointi...")));
  Application->ProcessMessages();
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  TCustomForm* kopio = W->KopiointiFormi();
  ASSERT_NE(kopio, nullptr);
  W->FValitseJaksoFormi = new TForm(W);
  TCustomForm* jakso = W->FValitseJaksoFormi;
  W->PopupTyhjenna->Click();
  TCustomForm* poista = W->PoistaMassanaFormi();
  ASSERT_NE(poista, nullptr);
  for (TCustomForm* f : {kopio, jakso, poista}) ASSERT_TRUE(Screen->HasForm(f));
  W->ReleaseSubForms();
  EXPECT_EQ(W->KopiointiFormi(), nullptr);
  EXPECT_EQ(W->FValitseJaksoFormi, nullptr);
  EXPECT_EQ(W->PoistaMassanaFormi(), nullptr);
  for (TCustomForm* f : {kopio, jakso, poista}) EXPECT_FALSE(Screen->HasForm(f));
}

// The window opens maximised on a desktop narrower than 1025 pixels or not
// taller than 768 (the desktop, not its work area).
TEST(SijFormKoko, TheDesktopDecidesTheMaximisedOpening) {
  const struct {
    int Leveys, Korkeus;
    bool Suurennettu;
  } tapaukset[] = {{1024, 768, true}, {1280, 768, true}, {1024, 1024, true},
                   {1025, 769, false}, {1280, 1024, false}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.Leveys) + "x" + std::to_string(t.Korkeus));
    EXPECT_EQ(TSijForm::AvataanSuurennettuna(t.Leveys, t.Korkeus), t.Suurennettu);
  }
}

// The editor bound to the grid follows its period; one bound elsewhere stays.
TEST_F(SijFormTest, AnEditorOfTheGridFollowsThePeriod) {
  Avaa();
  TJakso* kevat = nullptr;
  for (int i = 0; i < K->Jaksot()->Count(); ++i)
    if (VakriOlio(K->Jaksot()->Items(i))->Caption() == QStringLiteral("Kevätlukukausi"))
      kevat = VakriOlioAs<TJakso>(K->Jaksot(), i);
  ASSERT_NE(kevat, nullptr);
  ASSERT_NE(ValitseRivi(QStringLiteral("7A ÄI")), nullptr);
  Vedä(5, 0);
  TPalkkiKetju* k = nullptr;
  for (const auto& o : W->Sijoittelu()->NykyinenLukkari()->Sijoitukset)
    if (auto* s = dynamic_cast<TSijoitusOlio*>(o.get()); s && s->Ketju() && s->Ketju()->OrigPalkki()) k = s->Ketju();
  ASSERT_NE(k, nullptr);
  W->Sijoittelu()->SetSelectedOlio(k);
  TPalkki* b = k->OrigPalkki();
  TSafeTList l;
  l.Add(VakriItem(b));
  // Bound to the bar list: the grid's period change leaves it.
  AvaaEditori(K, &l, W->PalkkiLista(), b->Idx(), Syksy, nullptr);
  ASSERT_NE(Editori(), nullptr);
  W->VaihdaJakso(kevat);
  ASSERT_NE(Editori(), nullptr);
  EXPECT_EQ(Editori()->ActiveJakso(), Syksy);
  W->VaihdaJakso(Syksy);
  delete Editori();
  // Bound to the grid: it follows into the new period.
  AvaaEditori(K, &l, W->Sijoittelu(), b->Idx(), Syksy, nullptr);
  ASSERT_EQ(Editori()->ParentCtrl(), W->Sijoittelu());
  W->Sijoittelu()->SetSelectedOlio(k);
  W->VaihdaJakso(kevat);
  ASSERT_NE(Editori(), nullptr);
  EXPECT_EQ(Editori()->ActiveJakso(), kevat);
  EXPECT_EQ(Editori()->ParentCtrl(), W->Sijoittelu());
  delete Editori();
}

TEST_F(SijFormTest, TheWindowMenusCarryWhatTheWindowShows) {
  Avaa();
  W->SeuraavaClick(W->Seuraava);
  TVakriBaseClass* nyt = W->Sijoittelu()->Naytettava();
  ASSERT_NE(nyt, Luokka);
  ASSERT_NE(W->IkkunatMenu(), nullptr);
  ASSERT_TRUE(W->IkkunatMenu()->OnBeforeIkkunatChange);
  W->IkkunatMenu()->OnBeforeIkkunatChange(W->IkkunatMenu());
  EXPECT_EQ(W->IkkunatMenu()->NaytettavaOlio(), nyt->Idx());
  EXPECT_EQ(W->IkkunatMenu()->NaytettavaJakso(), Syksy->Idx());
  EXPECT_EQ(W->IkkunatMenu()->NaytettavaTyyppi(), 0);
  EXPECT_EQ(W->IkkunatMenu()->NaytettavaTxt(), nyt->LongCaption());
  W->UusiMenu()->OnBeforeIkkunatNew(W->UusiMenu());
  EXPECT_EQ(W->UusiMenu()->NaytettavaOlio(), nyt->Idx());
}

TEST_F(SijFormTest, AReservationFromTheHideDateOnIsSilentlyNotSent) {
  Avaa();
  TSijGridTunti* t = Tunti(5, 3);
  const TDateTime perjantai = Syksy->EkaPaivanPvm(5);
  ASSERT_GT(perjantai, 0);
  FMuuttaa = false;
  // Hidden from the Friday on: nothing sent, nothing asked (the script
  // fails on any dialog).
  K->SetLukkariHidePvm(perjantai);
  W->SijoitaKorostukseen(nullptr, 5, t->Alkaa(), t->Kesto(), SijTavut32(t->Idx()), 1);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(Pyynnot("SIJV").empty());
  // Hidden only after it: sent.
  K->SetLukkariHidePvm(perjantai + 1);
  W->SijoitaKorostukseen(nullptr, 5, t->Alkaa(), t->Kesto(), SijTavut32(t->Idx()), 1);
  EXPECT_EQ(Pyynnot("SIJV").size(), 1u);
}

TEST_F(SijFormTest, TheLowerTabsHintWhatTheyList) {
  Application->SetHintWindowClass(nullptr);
  Avaa();
  // Hints of this window are drawn as markup.
  EXPECT_NE(dynamic_cast<THtmlHintWindow*>(Application->HintWindow()), nullptr);
  const QString vihjeet[] = {QStringLiteral("Valitun luokan sijoittamattomat tunnit"),
                             QStringLiteral("Kaikkien luokkien sijoittamattomat tunnit"),
                             QStringLiteral("Valitun luokan jaksottamattomat tunnit"), QString(),
                             QStringLiteral("Sijoitetut tunnit, joiden huone/opettaja -tietoja täyttämättä")};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const TRect r = W->SijTabi->TabRect(i);
    W->SijTabi->OnMouseMove(W->SijTabi, {}, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    EXPECT_EQ(W->SijTabi->Hint(), vihjeet[i]);
  }
  // Over a list the tab's hint gives way; each list's header has the sort arrows.
  for (TCustomPalkkiLista* l : {W->PalkkiLista(), static_cast<TCustomPalkkiLista*>(W->VarausLista()),
                                static_cast<TCustomPalkkiLista*>(W->TyhjatResLista())}) {
    const TRect r = W->SijTabi->TabRect(0);
    W->SijTabi->OnMouseMove(W->SijTabi, {}, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    ASSERT_FALSE(W->SijTabi->Hint().isEmpty());
    SendMouseMove(l, {}, 5, 5);
    EXPECT_TRUE(W->SijTabi->Hint().isEmpty());
    ASSERT_NE(l->Header(), nullptr);
    EXPECT_NE(l->Header()->Images(), nullptr);
  }
}

// The window's registrations on teacher-workload queries.
int SijFormTyomaaraRekisteroinnit(TSijForm* W) {
  int n = 0;
  TSafeTList* haut = VakriHakija()->HakuLista();
  for (int i = 0; i < haut->Count(); ++i)
    if (auto* h = dynamic_cast<TOpettajanTyomaaratHaku*>(static_cast<TObject*>(haut->Items(i))))
      for (int j = 0; j < h->Users()->Count(); ++j)
        if (h->Users()->Items(j) == static_cast<TObject*>(W)) ++n;
  return n;
}

TEST_F(SijFormTest, TheReservationTabHoldsTheShownTeachersWorkload) {
  // The demo school has a work-time type.
  ASSERT_TRUE(K->IsTALajitToimintoKaytossa());
  ASSERT_NE(K->DefaultJaksoJarjLaskennassa(true), nullptr);
  Avaa();
  auto valitse = [this](int Tab) {
    bool salli = true;
    W->SijTabiChanging(W->SijTabi, salli);
    ASSERT_TRUE(salli);
    W->SijTabi->SetTabIndex(Tab);
    W->SijTabiChange(W->SijTabi);
  };
  auto pidetty = [this](TVakriBaseClass* Ope) {
    ASSERT_NE(W->TyomaaratHaku(), nullptr);
    EXPECT_EQ(W->TyomaaratHaku()->OpettajaIdx(), Ope->Idx());
    EXPECT_EQ(SijFormTyomaaraRekisteroinnit(W), 1);
  };
  auto vapaa = [this](const char* Missa) {
    SCOPED_TRACE(Missa);
    EXPECT_EQ(W->TyomaaratHaku(), nullptr);
    EXPECT_EQ(SijFormTyomaaraRekisteroinnit(W), 0);
  };
  // A class on the reservation tab: none.
  valitse(3);
  vapaa("class on tab 3");
  // A teacher on the first tab: none; on the reservation tab: held.
  valitse(0);
  W->LajiCombo->SetItemIndex(1);
  W->LajiComboClick(W->LajiCombo);
  TVakriBaseClass* ope = W->Sijoittelu()->Naytettava();
  ASSERT_EQ(ope->Tyyppi(), vakrityyppi::Opettaja);
  vapaa("teacher on tab 0");
  valitse(3);
  pidetty(ope);
  // Refreshed for the same teacher: still one registration.
  W->PaivitaListat(W);
  W->NimiComboClick(nullptr);
  pidetty(ope);
  // The next teacher: that teacher's query replaces the first.
  ASSERT_GT(W->NimiCombo->Items()->Count(), 1);
  W->SeuraavaClick(W->Seuraava);
  TVakriBaseClass* toinen = W->Sijoittelu()->Naytettava();
  ASSERT_NE(toinen, ope);
  pidetty(toinen);
  // Another tab or another kind: released.
  valitse(4);
  vapaa("tab 4");
  valitse(3);
  pidetty(toinen);
  W->LajiCombo->SetItemIndex(0);
  W->LajiComboClick(W->LajiCombo);
  vapaa("kind classes");
  // Closing frees what is held.
  W->LajiCombo->SetItemIndex(1);
  W->LajiComboClick(W->LajiCombo);
  ASSERT_NE(W->TyomaaratHaku(), nullptr);
  W->Hide();
  delete W;
  W = nullptr;
  TSafeTList* haut = VakriHakija()->HakuLista();
  for (int i = 0; i < haut->Count(); ++i)
    EXPECT_EQ(dynamic_cast<TOpettajanTyomaaratHaku*>(static_cast<TObject*>(haut->Items(i))), nullptr);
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

using namespace sijformtest;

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
  FServer.PushDeletions(K->KouluId(), poistettavat);
  Odota([&] { return K->FindOlio(syksy, 0) == nullptr; });
  EXPECT_EQ(W->Sijoittelu()->Jakso(), K->GetDefaultJakso());
  EXPECT_EQ(W->JaksoVal()->Jakso(), K->GetDefaultJakso());
  EXPECT_EQ(W->Sijoittelu()->PaallekkaisPalkki(), nullptr);
  EXPECT_EQ(W->PalkkiLista()->SelectedOlio(), nullptr);
}

// Another user deletes the bar whose overlaps the grid shows, and the
// whole chain of the list's chosen row: the grid and the lists let go of
// them, and the window paints and takes a new choice.
TEST_F(SijFormMuutokset, BarsAnotherUserDeletesAreLetGoByTheGridAndTheLists) {
  Avaa();
  TPalkki* b = ValitseRivi(QStringLiteral("7A MA"));
  ASSERT_NE(b, nullptr);
  W->Sijoittelu()->SetPaallekkaisPalkki(b);
  ASSERT_EQ(W->Sijoittelu()->PaallekkaisPalkki(), b);
  std::vector<uint32_t> ketju;
  for (TPalkki* p = b->FirstPalkki(); p; p = p->KetjuNext) ketju.push_back(p->Idx());
  ASSERT_FALSE(ketju.empty());
  FServer.PushDeletions(K->KouluId(), ketju);
  Odota([&] { return K->FindOlio(ketju.front(), 0) == nullptr; });
  EXPECT_EQ(W->Sijoittelu()->PaallekkaisPalkki(), nullptr);
  TBitmap kuva;
  W->PaintTo(kuva);
  Application->ProcessMessages();
  EXPECT_NE(ValitseRivi(QStringLiteral("7A ÄI")), nullptr);
  W->PaintTo(kuva);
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
  kuva2.save(testsupport::RenderPath(QStringLiteral("sijoitteluikkuna.png")));
  // The top bar, the grid and the lower panel stack up the client area.
  EXPECT_EQ(W->YlaPanel->Top(), 0);
  EXPECT_EQ(W->YlaPanel->Height(), 30);
  EXPECT_EQ(W->AlaPanel->Height(), 185);
  EXPECT_EQ(W->AlaPanel->Top() + W->AlaPanel->Height(), W->ClientHeight());
  EXPECT_EQ(W->GridTab->Top(), 30);
  // A thin splitter between the grid and the lower panel.
  EXPECT_GE(W->GridTab->Top() + W->GridTab->Height(), W->AlaPanel->Top() - 4);
  EXPECT_LE(W->GridTab->Top() + W->GridTab->Height(), W->AlaPanel->Top());
  EXPECT_EQ(W->InfoPanel->Width(), 220);
  // The info panel keeps 2 at the left, 1 at the right and 2 below.
  EXPECT_EQ(W->InfoPanel->Left() + W->InfoPanel->Width(), W->AlaPanel->ClientWidth() - 1);
  EXPECT_EQ(W->InfoPanel->Top(), 0);
  EXPECT_EQ(W->InfoPanel->Top() + W->InfoPanel->Height(), W->AlaPanel->ClientHeight() - 2);
  EXPECT_EQ(W->InfoSplitter->Left() + W->InfoSplitter->Width(), W->InfoPanel->Left() - 2);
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
  // The info area summarises the shown object's period; it keeps no
  // pointers into the grid, which rebuilds its chains.
  ASSERT_NE(W->InfoArea(), nullptr);
  EXPECT_EQ(W->InfoArea()->Parent(), W->InfoPanel);
  EXPECT_EQ(W->SijInfoPanel()->Kohde(), Luokka);
  EXPECT_EQ(W->SijInfoPanel()->Jakso(), Syksy);
  EXPECT_EQ(W->SijInfoPanel()->Caption(), QStringLiteral("Sijoittelun yhteenveto"));
  EXPECT_TRUE(!W->SijInfoPanel()->Sijoitukset() || W->SijInfoPanel()->Sijoitukset()->Count() == 0);
  // The header's face between the day names, in the window's picture.
  const TPoint otsake = W->ScreenToClient(g->PaivaHeader()->ClientToScreen(TPoint(x, 3)));
  EXPECT_EQ(kuva2.pixel(otsake.X, otsake.Y) & 0xFFFFFF, sijctrltest::Rgb(clBtnFace));
}

// A window at rest paints nothing: what it draws never invalidates it
// again. Paints are counted over a second of event processing once the
// window has settled.
TEST_F(SijFormTest, AWindowAtRestPaintsNothing) {
  Avaa();
  ASSERT_NE(W->InfoArea(), nullptr);
  ASSERT_TRUE(W->InfoArea()->Visible());
  class TMaalaukset : public QObject {
   public:
    explicit TMaalaukset(QWidget* Ikkuna) : FIkkuna(Ikkuna) {}
    int Lkm = 0;

   protected:
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == FIkkuna) ++Lkm;
      return false;
    }

   private:
    QWidget* FIkkuna;
  } maalaukset(W->Widget());
  qApp->installEventFilter(&maalaukset);
  auto pumppaa = [](int Ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < Ms) {
      Application->ProcessMessages();
      QThread::msleep(5);
    }
  };
  W->Invalidate();
  pumppaa(300);
  ASSERT_GT(maalaukset.Lkm, 0) << "the window was never painted";
  maalaukset.Lkm = 0;
  pumppaa(1000);
  qApp->removeEventFilter(&maalaukset);
  EXPECT_EQ(maalaukset.Lkm, 0);
}

}  // namespace

namespace {

using namespace sijformtest;

QStringList YhteenvedonRivit(const TCustomInfoPanel* P) {
  QStringList r;
  for (int i = 0; i < P->RowCount(); ++i) r << P->GetText(i, 0) + QLatin1Char('|') + P->GetText(i, 1);
  return r;
}

// "Avaa info uuteen ikkunaan" of the summary's menu opens a window with the
// sums the panel shows, also after the grid has rebuilt its chains; and the
// panel's own refill (a resize of its area) keeps them.
TEST_F(SijFormTest, TheSummarysWindowShowsTheSumsThePanelShows) {
  Avaa();
  ASSERT_NE(ValitseRivi(QStringLiteral("7A ÄI")), nullptr);
  Vedä(5, 0);
  TSijoitteluInfoPanel* p = W->SijInfoPanel();
  const QStringList rivit = YhteenvedonRivit(p);
  ASSERT_GE(rivit.size(), 7);
  EXPECT_NE(p->GetText(2, 1), QStringLiteral("0")) << rivit.join(QLatin1Char(';')).toStdString();
  p->FillData();
  EXPECT_EQ(YhteenvedonRivit(p), rivit);

  TInfoPanel* alue = W->InfoArea()->InfoArea(0);
  QWidget* laatikko = alue->PaintBox()->Widget();
  const QPoint kohta(laatikko->width() / 2, laatikko->height() / 2);
  QTest::mouseMove(laatikko, kohta);
  QTest::mouseClick(laatikko->window()->windowHandle(), Qt::RightButton, {}, laatikko->mapTo(laatikko->window(), kohta));
  Application->ProcessMessages();
  ASSERT_TRUE(syote::KlikkaaValikossa(qobject_cast<QMenu*>(QApplication::activePopupWidget()),
                                      QStringLiteral("Avaa info uuteen ikkunaan")));
  Application->ProcessMessages();
  TInfoForm* ikkuna = alue->InfoZoomForm();
  ASSERT_NE(ikkuna, nullptr);
  ASSERT_NE(ikkuna->InfoPanel(), nullptr);
  EXPECT_EQ(YhteenvedonRivit(ikkuna->InfoPanel()), rivit);
  // A pushed change repaints the grid (new chains); the window follows.
  W->PaivitaListat(nullptr);
  ikkuna->PaintInfo();
  EXPECT_EQ(YhteenvedonRivit(ikkuna->InfoPanel()), YhteenvedonRivit(p));
  EXPECT_EQ(YhteenvedonRivit(ikkuna->InfoPanel()), rivit);
  ikkuna->Close();
  Application->ProcessMessages();
}

}  // namespace
