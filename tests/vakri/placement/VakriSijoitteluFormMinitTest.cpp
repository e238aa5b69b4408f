// The placement window with the mini-timetables strip of its school and
// with a second school on the fake server that shares its teachers: opening
// and following the strip, the change-timetable item of another school's
// placement, and the counterparts of the shown period and object.
#include <gtest/gtest.h>

#include <QRect>
#include <QWidget>

#include "platform/Buttons.h"
#include "support/FakeVakriToinenKoulu.h"
#include "vakri/placement/VakriMinitForm.h"
#include "vakri/placement/VakriSijoitteluCtrlVariantit.h"
#include "vakri/placement/SijFormTestSupport.h"

namespace {

using sijformtest::SijFormTest;

class SijFormMinitTest : public SijFormTest {
 protected:
  void TearDown() override {
    for (TMiniForm* m : FindMiniIkkunat(K)) {
      m->Hide();
      delete m;
    }
    SijFormTest::TearDown();
  }
  TJakso* Jakso(TVakriKoulu* Koulu, const QString& Nimi) const {
    for (int i = 0; i < Koulu->Jaksot()->Count(); ++i)
      if (VakriOlio(Koulu->Jaksot()->Items(i))->Caption() == Nimi) return VakriOlioAs<TJakso>(Koulu->Jaksot(), i);
    return nullptr;
  }
};

TEST_F(SijFormMinitTest, TheButtonOpensOneStripAlongTheBottomThatFollowsTheWindow) {
  UnohdaMiniIkkunanPaikka();
  Avaa();
  ASSERT_NE(W->AvaaMini, nullptr);
  EXPECT_EQ(W->AvaaMini->Hint(), QStringLiteral("Avaa pienoistyöjärjestykset"));
  EXPECT_TRUE(W->AvaaMini->Enabled());
  EXPECT_EQ(W->AvaaMini->Left() + W->AvaaMini->Width() + 2, W->SijTabi->ClientWidth());
  W->AvaaMini->Click();
  std::vector<TMiniForm*> minit = FindMiniIkkunat(K);
  ASSERT_EQ(minit.size(), 1u);
  TMiniForm* mini = minit[0];
  const TRect alue = Screen->MonitorFromWindow(W).WorkareaRect;
  // The whole window, its frame and menu bar included, lies along the
  // bottom of the work area.
  Application->ProcessMessages();
  const QRect kehys = mini->Widget()->frameGeometry();
  ASSERT_NE(kehys, mini->Widget()->geometry()) << "the window has a frame";
  EXPECT_EQ(kehys.height(), 270);
  EXPECT_EQ(kehys.width(), alue.Width());
  EXPECT_EQ(kehys.left(), alue.Left);
  EXPECT_EQ(kehys.top() + kehys.height(), alue.Bottom);
  EXPECT_EQ(mini->Jakso(), Syksy);
  EXPECT_EQ(mini->Tag(), 7);
  EXPECT_TRUE(mini->Visible());
  // Open: the commands that open it are off; a second press opens nothing.
  EXPECT_FALSE(W->AvaaMini->Enabled());
  EXPECT_FALSE(W->UusiMenu()->PienoisItem()->Enabled());
  W->AvaaMiniClick(nullptr);
  EXPECT_EQ(FindMiniIkkunat(K).size(), 1u);
  // A period change in the placement window moves the strip.
  TJakso* kevat = Jakso(K, QStringLiteral("Kevätlukukausi"));
  ASSERT_NE(kevat, nullptr);
  W->VaihdaJaksoKaikille(kevat);
  EXPECT_EQ(mini->Jakso(), kevat);
  // Activation hands the strip its period and the window itself.
  mini->VaihdaJakso(Syksy);
  W->FormActivate(W);
  EXPECT_EQ(mini->Jakso(), kevat);
  EXPECT_EQ(mini->ActiveForm(), W);
  EXPECT_EQ(mini->FindSijoitteluIkkunat().front(), W);
  // The new-window menu is answered with this window and what it shows.
  TForm* formi = nullptr;
  TJakso* j = nullptr;
  TPalkki* p = nullptr;
  bool kaavio = true;
  W->UusiMenuAvaaPienoisJarj(formi, j, p, kaavio);
  EXPECT_EQ(formi, W);
  EXPECT_EQ(j, kevat);
  EXPECT_EQ(p, W->Sijoittelu()->PaallekkaisPalkki());
  EXPECT_EQ(kaavio, W->Sijoittelu()->NaytaTuntikaavio());
  // Closed: the commands come back, but never without a period.
  mini->SetBounds(10, 20, 700, 300);
  mini->Close();
  Application->ProcessMessages();
  EXPECT_TRUE(W->AvaaMini->Enabled());
  EXPECT_TRUE(W->UusiMenu()->PienoisItem()->Enabled());
  // Opened again while the program runs, it takes its last bounds.
  W->AvaaMini->Click();
  ASSERT_EQ(FindMiniIkkunat(K).size(), 1u);
  mini = FindMiniIkkunat(K)[0];
  EXPECT_EQ(mini->Left(), 10);
  EXPECT_EQ(mini->Top(), 20);
  EXPECT_EQ(mini->Width(), 700);
  EXPECT_EQ(mini->Height(), 300);
  mini->Close();
  Application->ProcessMessages();
  W->Sijoittelu()->SetJakso(nullptr);
  W->ChangeMiniRuutuState(true);
  EXPECT_FALSE(W->AvaaMini->Enabled());
  EXPECT_FALSE(W->UusiMenu()->PienoisItem()->Enabled());
}

// ---- another school sharing the demo school's teachers

class SijFormToinenKouluTest : public SijFormMinitTest {
 protected:
  void SetUp() override {
    SijFormMinitTest::SetUp();
    if (HasFatalFailure()) return;
    const TFakeVakriDemoTiedosto toinen = InstallFakeVakriToinenKoulu(FServer);
    ASSERT_TRUE(FTalk->HaeSallitutKoulut(false, false));
    K2 = FTalk->AvaaKoulu(toinen.Tiedosto, true);
    ASSERT_NE(K2, nullptr);
    K->SetJulkinenKaikkiKoulut(true);
    K2->SetJulkinenKaikkiKoulut(true);
    // A teacher of both schools and a placed lesson of theirs there.
    for (int i = 0; i < K->Opettajat()->Count() && !Q; ++i) {
      auto* o = VakriOlioAs<TResurssi>(K->Opettajat(), i);
      TResurssi* o2 = K2->FindResurssi(o->Tunnistus(), vakrityyppi::Opettaja);
      for (int b = 0; o2 && b < K2->Palkit()->Count() && !Q; ++b) {
        auto* q = dynamic_cast<TPalkki*>(VakriOlio(K2->Palkit()->Items(b)));
        if (q && q->IsSijoitus() && q->Ryhma() && q->ResurssiExists(o2, false, thVakriUser)) {
          Ope = o;
          Ope2 = o2;
          Q = q;
        }
      }
    }
    ASSERT_NE(Q, nullptr);
    Eka2 = Jakso(K2, QStringLiteral("1. jakso"));
    Toka2 = Jakso(K2, QStringLiteral("2. jakso"));
    ASSERT_NE(Eka2, nullptr);
    ASSERT_NE(Toka2, nullptr);
    // Its lesson runs early on Friday in the first period there.
    Q->SetJakso(Eka2);
    Q->SetPaiva(5);
    Q->SetAlkaa(static_cast<uint16_t>(K->DefaultGrid()->GetPaiva(5)->GetRealTunti(0)->Alkaa()));
    Q->SetMinuutteja(45);
    Q->GridTunnit()->Clear();
    Q->Paivat.clear();
    PvmArrayFilterWeekday(Eka2->Paivat(), Q->Paivat, 5);
  }
  // The same lesson once more in the second period, run with the first.
  void ToinenJakso() {
    TPalkki* q2 = K2->CreatePalkki(Q->Ryhma());
    for (int i = 0; i < Q->MuutResurssit()->Count(); ++i)
      q2->AddResurssi(VakriOlioAs<TResurssi>(Q->MuutResurssit(), i));
    q2->SetJakso(Toka2);
    q2->SetPaiva(Q->Paiva());
    q2->SetAlkaa(static_cast<uint16_t>(Q->SijoitusAlkaa()));
    q2->SetMinuutteja(Q->SijoitusMinuutteja());
    PvmArrayFilterWeekday(Toka2->Paivat(), q2->Paivat, 5);
    K2->HandleChanges();
  }
  // The window on the teacher in the autumn term, the mouse over the
  // other school's lesson; the popup as prepared.
  TPalkkiKetju* Osoita() {
    Avaa();
    W->OpenFromMini(Ope);
    Muutoskierros();
    W->Sijoittelu()->PaivitaRuutu(false);
    TSijCtrl* g = W->Sijoittelu();
    if (g->Naytettava() != Ope || g->Lukkarit().empty()) return nullptr;
    for (const auto& o : g->Lukkarit()[0]->Sijoitukset) {
      auto* s = dynamic_cast<TSijoitusOlio*>(o.get());
      if (s && s->Ketju() && s->Ketju()->IsToisenKoulunKetju()) {
        SendMouseMove(g, {}, (s->Left() + s->Right()) / 2, (s->Top() + s->Bottom()) / 2);
        W->LukkariPopupPopup();
        return s->Ketju();
      }
    }
    return nullptr;
  }
  struct TSiirto {
    TVakriKoulu* Koulu = nullptr;
    TJakso* Jakso = nullptr;
    TVakriBaseClass* Olio = nullptr;
    TObject* Ketju = nullptr;
    int Kertoja = 0;
  };
  void Kuuntele(TSiirto& S) {
    FPalvelut.OnVaihdaKoulu = [&S](TForm*, TVakriKoulu* Koulu, TJakso* J, TVakriBaseClass* O, TObject* Ketju) {
      S = TSiirto{Koulu, J, O, Ketju, S.Kertoja + 1};
    };
  }

  TVakriKoulu* K2 = nullptr;
  TResurssi* Ope = nullptr;
  TResurssi* Ope2 = nullptr;
  TPalkki* Q = nullptr;
  TJakso* Eka2 = nullptr;
  TJakso* Toka2 = nullptr;
};

TEST_F(SijFormToinenKouluTest, OnePeriodMovesTheWindowsToTheTeacherThere) {
  TPalkkiKetju* k = Osoita();
  ASSERT_NE(k, nullptr) << "the other school's lesson is in the teacher's timetable";
  TMenuItem* item = W->PopupVaihdaKoulu();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->Visible());
  EXPECT_EQ(item->Count(), 0);
  EXPECT_EQ(static_cast<uint32_t>(item->Tag()), Eka2->Idx());
  TSiirto s;
  Kuuntele(s);
  item->Click();
  ASSERT_EQ(s.Kertoja, 1);
  EXPECT_EQ(s.Koulu, K2);
  EXPECT_EQ(s.Jakso, Eka2);
  EXPECT_EQ(s.Olio, Ope2);
  EXPECT_EQ(s.Ketju, k);
  // A weakly identified teacher has no identifier: nothing to show there.
  Ope->SetWeakTunnistus(true);
  item->Click();
  ASSERT_EQ(s.Kertoja, 2);
  EXPECT_EQ(s.Koulu, K2);
  EXPECT_EQ(s.Olio, nullptr);
  // The school's own lessons offer no change.
  SendMouseMove(W->Sijoittelu(), {}, 0, 0);
  W->LukkariPopupPopup();
  EXPECT_FALSE(item->Visible());
}

TEST_F(SijFormToinenKouluTest, TwoPeriodsGiveASubitemEachInDateOrder) {
  ToinenJakso();
  TPalkkiKetju* k = Osoita();
  ASSERT_NE(k, nullptr);
  TMenuItem* item = W->PopupVaihdaKoulu();
  ASSERT_TRUE(item->Visible());
  ASSERT_EQ(item->Count(), 2);
  EXPECT_FALSE(item->OnClick);
  EXPECT_EQ(item->Items(0)->Caption(), Eka2->Caption());
  EXPECT_EQ(static_cast<uint32_t>(item->Items(0)->Tag()), Eka2->Idx());
  EXPECT_EQ(item->Items(1)->Caption(), Toka2->Caption());
  EXPECT_EQ(static_cast<uint32_t>(item->Items(1)->Tag()), Toka2->Idx());
  TSiirto s;
  Kuuntele(s);
  item->Items(1)->Click();
  ASSERT_EQ(s.Kertoja, 1);
  EXPECT_EQ(s.Jakso, Toka2);
  EXPECT_EQ(s.Olio, Ope2);
  // Prepared again, the submenu is rebuilt, not grown.
  W->LukkariPopupPopup();
  EXPECT_EQ(W->PopupVaihdaKoulu()->Count(), 2);
}

TEST_F(SijFormToinenKouluTest, ThePeriodThereIsFoundByTheFirstDate) {
  Avaa();
  // The term starts on the first period's first day there.
  EXPECT_EQ(W->FindJaksoOlio(K2), Eka2);
  EXPECT_EQ(W->FindJakso(K2), Eka2->Idx());
  // A week: without weeks there, the default system's period of that day;
  // with them, their week.
  TJakso* viikko = nullptr;
  for (int i = 0; i < K->Jaksot()->Count() && !viikko; ++i) {
    auto* j = VakriOlioAs<TJakso>(K->Jaksot(), i);
    if (j->JaksoJarj() && j->JaksoJarj()->IsViikkoJJarj() && j->JaksoAlkaa() > Toka2->JaksoAlkaa() &&
        j->JaksoAlkaa() < Toka2->JaksoAlkaa() + 30)
      viikko = j;
  }
  ASSERT_NE(viikko, nullptr);
  W->VaihdaJakso(viikko);
  // The other school's periods last nine weeks each.
  for (int i = 0; i < Toka2->JaksoJarj()->Jaksot()->Count(); ++i)
    VakriOlioAs<TJakso>(Toka2->JaksoJarj()->Jaksot(), i)->SetLaskennallinenPituus(MurtoAddInt(MurtoZero(), 9));
  Toka2->JaksoJarj()->ClearTempTiedot();
  ASSERT_FALSE(Toka2->JaksoJarj()->IsViikkoJJarj());
  EXPECT_EQ(W->FindJaksoOlio(K2), Toka2);
  TJaksoJarj* viikot2 = K2->CreateJaksoJarj(QStringLiteral("Viikot"));
  TJakso* viikko2 = K2->CreateJakso(viikot2, QStringLiteral("Viikko"), viikko->JaksoAlkaa(), viikko->JaksoAlkaa() + 4);
  viikot2->ClearTempTiedot();
  ASSERT_TRUE(viikot2->IsViikkoJJarj());
  EXPECT_EQ(W->FindJaksoOlio(K2), viikko2);
  // The shown class: its first student found there stands for it, as the
  // student's main class there, or the student without one.
  ASSERT_EQ(W->Sijoittelu()->Naytettava(), Luokka);
  TResTunnisteet tunnisteet;
  Luokka->FindTunnisteet(tunnisteet);
  ASSERT_GE(tunnisteet.size(), 2u);
  for (const QString& t : tunnisteet) ASSERT_EQ(K2->FindResurssi(t, 0), nullptr) << "no student shared yet";
  TResurssi* s1 = K->FindResurssi(tunnisteet[1], 0);
  TResurssi* s2 = nullptr;
  for (int i = 0; i < K2->Oppilaat()->Count() && !s2; ++i)
    if (auto* r = VakriOlioAs<TResurssi>(K2->Oppilaat(), i); r->MainRyhma()) s2 = r;
  ASSERT_TRUE(s1 && s2);
  s1->SetTunnistus(s2->Tunnistus());
  EXPECT_EQ(W->FindNaytettavaOlio(K2, nullptr), s2->MainRyhma());
  TRyhma* paaluokka = s2->MainRyhma();
  s2->SetMainRyhma(nullptr);
  EXPECT_EQ(W->FindNaytettavaOlio(K2, nullptr), s2);
  s2->SetMainRyhma(paaluokka);
  // With a bar the student does not take, the student does not count.
  TPalkki* muu = nullptr;
  for (int i = 0; i < K2->Palkit()->Count() && !muu; ++i)
    if (auto* p = dynamic_cast<TPalkki*>(VakriOlio(K2->Palkit()->Items(i)));
        p && p->Ryhma() && !p->OppilasExists(s2, true, thVakriUser, true))
      muu = p;
  ASSERT_NE(muu, nullptr);
  EXPECT_EQ(W->FindNaytettavaOlio(K2, muu), nullptr);
}

TEST_F(SijFormToinenKouluTest, HideEmptyKeepsATeacherBusyOnlyInTheOtherSchool) {
  // The teacher teaches nothing here any more.
  for (int i = 0; i < K->Palkit()->Count(); ++i)
    if (auto* p = dynamic_cast<TPalkki*>(VakriOlio(K->Palkit()->Items(i)))) p->DelResurssi(Ope);
  K->HandleChanges();
  TJakso* eka = Jakso(K, QStringLiteral("1. jakso"));
  ASSERT_NE(eka, nullptr);
  auto* mini = new TMiniForm(nullptr);
  mini->SetKoulu(K);
  mini->SetBounds(0, 0, 1200, 270);
  mini->VaihdaJakso(eka);
  mini->Init();
  mini->Show();
  mini->KokoMuutosLoppui();
  Muutoskierros();
  mini->NaytaEiTyhjat->Click();
  ASSERT_TRUE(mini->NaytaEiTyhjat->Checked());
  const auto naytetaan = [&](TVakriBaseClass* O) {
    TMiniSijCtrl* m = mini->MiniCtrl(1);
    for (size_t i = 0; m && i < m->Lukkarit().size(); ++i)
      if (m->Lukkarit()[i]->Naytettava() == O) return true;
    return false;
  };
  // The stored setting came back from the server: the schools share again.
  K->SetJulkinenKaikkiKoulut(true);
  mini->PaivitaRuutu(-1);
  EXPECT_TRUE(naytetaan(Ope)) << "busy in the other school";
  // Not shared with the other school, the teacher's timetable is empty.
  K->SetJulkinenKaikkiKoulut(false);
  mini->PaivitaRuutu(-1);
  EXPECT_FALSE(naytetaan(Ope));
}

TEST_F(SijFormToinenKouluTest, ATeacherBusyThereMakesNoPlacementOfTheirsPossibleHere) {
  Avaa();
  W->OpenFromMini(Ope);
  Muutoskierros();
  TSijCtrl* g = W->Sijoittelu();
  g->PaivitaRuutu(false);
  ASSERT_EQ(g->Naytettava(), Ope);
  ASSERT_FALSE(g->Lukkarit().empty());
  TSijLukkariData* lukkari = g->Lukkarit()[0].get();
  TSijoitusOlio* olio = nullptr;
  for (const auto& o : lukkari->Sijoitukset)
    if (auto* s = dynamic_cast<TSijoitusOlio*>(o.get()); s && !olio && s->Ketju() && !s->IsToisenKoulunSijoitus())
      olio = s;
  ASSERT_NE(olio, nullptr);
  // A Friday slot empty in the teacher's timetable where nothing of one of
  // their lessons is busy here.
  TPalkki* p = olio->Ketju()->SijPalkki();
  std::unique_ptr<TSafeTList> omat = p->PalkinKaikkiResurssit(false);
  TSijGridPaiva* pe = K->DefaultGrid()->GetPaiva(5);
  const int x = g->PaivaX(5) + g->PaivaLeveys() / 2;
  int alkaa = -1, loppuu = -1;
  for (int i = 0; i < pe->RealTunnitCount() && alkaa < 0; ++i) {
    const int a = pe->GetRealTunti(i)->Alkaa(), l = pe->GetRealTunti(i)->Loppuu();
    bool vapaa = true;
    for (const auto& o : lukkari->Sijoitukset)
      if (o->Left() <= x && x <= o->Right() && o->Top() <= g->MinuuttiY(l) && g->MinuuttiY(a) <= o->Bottom())
        vapaa = false;
    TSafeTList varatut;
    K->GetTunninVaratutResurssit(Syksy, 5, a, l, &varatut, nullptr, nullptr, nullptr, omat.get());
    if (vapaa && varatut.Count() == 0) alkaa = a, loppuu = l;
  }
  ASSERT_GE(alkaa, 0);
  // The teacher teaches then in the other school (the drawn timetable is
  // not rebuilt, so the cell stays empty to paint on).
  Q->SetAlkaa(static_cast<uint16_t>(alkaa));
  Q->SetMinuutteja(static_cast<uint16_t>(loppuu - alkaa));
  g->SetNaytaSijMahdollisuudet(true);
  SendMouseMove(g, {}, x, g->MinuuttiY(alkaa) + 2);
  SendMouseDown(g, mbLeft, {ssLeft}, x, g->MinuuttiY(alkaa) + 2);
  SendMouseMove(g, {ssLeft}, x, g->MinuuttiY(loppuu) - 2);
  SendMouseUp(g, mbLeft, {}, x, g->MinuuttiY(loppuu) - 2);
  ASSERT_EQ(g->KorostusPaiva(), 5);
  ASSERT_FALSE(g->Korostus()->Empty());
  const auto merkitty = [&] {
    g->Repaint();
    Application->ProcessMessages();
    return olio->PaintMahdollisuus();
  };
  EXPECT_FALSE(merkitty()) << "the teacher is busy in the other school";
  // Not shared with the other school: only this school's lessons count.
  K->SetJulkinenKaikkiKoulut(false);
  EXPECT_TRUE(merkitty());
}

TEST_F(SijFormToinenKouluTest, AnotherSchoolsStripDoesNotCountAsOpen) {
  Avaa();
  auto* toinen = new TMiniForm(nullptr);
  toinen->SetKoulu(K2);
  toinen->Show();
  W->ChangeMiniRuutuState(!W->IsMiniRuutuOpen());
  EXPECT_FALSE(W->IsMiniRuutuOpen());
  EXPECT_TRUE(W->AvaaMini->Enabled());
  W->AvaaMini->Click();
  EXPECT_EQ(FindMiniIkkunat(K).size(), 1u);
  EXPECT_EQ(FindMiniIkkunat(K2).size(), 1u);
  toinen->Hide();
  delete toinen;
}

}  // namespace
