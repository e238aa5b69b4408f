// The lunch-shift window over the demo school on the fake server: the
// lessons of Monday's lunch slot at the normal and the alternative time,
// moving them by change records that the server applies (a tray bar
// through its virtual placement), the day tabs, the print menu's rights and a deleted lesson
// closing the window.
#include <algorithm>

#include "SijFormTestSupport.h"
#include "controls/SpeechBubbleCtrl.h"
#include "platform/Buttons.h"
#include "platform/Graphics.h"
#include "support/TestSupport.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaPalkit.h"
#include "vakri/placement/VakriRuokavuorot.h"
#include "vakri/server/VakriMuutokset.h"

namespace {

using namespace sijformtest;

class Ruokavuorot : public SijFormMuutokset {
 protected:
  void SetUp() override {
    SijFormMuutokset::SetUp();
    if (HasFatalFailure()) return;
    TSijGridPaiva* ma = VakriOlioAs<TSijGridPaiva>(K->DefaultGrid()->Paivat(), 0);
    for (int i = 0; i < ma->Tunnit()->Count() && !Tunti; ++i)
      if (auto* t = VakriOlioAs<TSijGridTunti>(ma->Tunnit(), i); t->AltTunti()) Tunti = t;
    ASSERT_NE(Tunti, nullptr);
    Alt = Tunti->AltTunti();
    for (int i = 0; i < K->Palkit()->Count() && !AltPalkki; ++i)
      if (auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i); p->Paiva() == 1 && p->IsVaihtoehtoinenAika()) AltPalkki = p;
    ASSERT_NE(AltPalkki, nullptr);
    Jakso = AltPalkki->Jakso();
  }
  void TearDown() override {
    if (F) {
      F->Hide();
      F.reset();
    }
    SijFormMuutokset::TearDown();
  }
  void AvaaIkkuna(TSijGridTunti* T, int Paiva = 1) {
    F = std::make_unique<TVakriRuokavuorotForm>();
    F->SetKoulu(K);
    F->SetJakso(Jakso);
    F->SetPaiva(Paiva);
    F->SetTunti(T);
    F->Show();
    Application->ProcessMessages();
  }
  // What the slot holds by the model: chain members at the normal (1) and
  // the alternative (2) time of the window's two grid lessons on that
  // weekday, and the students of those with a group.
  void Odotetut(int Paiva, std::vector<TPalkki*>& V1, std::vector<TPalkki*>& V2, int& Opp) const {
    Opp = 0;
    for (int i = 0; i < K->Palkit()->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i);
      if (p->IsVaraus() || p->IsMuutaTyota() || p->KetjuPrev || p->Jakso() != Jakso || p->Paiva() != Paiva) continue;
      if (p->GridTunnit()->IndexOf(VakriItem(Tunti)) < 0 && p->GridTunnit()->IndexOf(VakriItem(Alt)) < 0) continue;
      for (TPalkki* b = p->IsVirtSijoitus() ? p->VirtualLink : p; b; b = b->KetjuNext) {
        (b->IsVaihtoehtoinenAika() ? V2 : V1).push_back(b);
        if (b->Ryhma()) Opp += b->OppCount(false, true);
      }
    }
  }
  static std::vector<TPalkki*> Rivit(TPalkkiTiedotCtrl* G) {
    std::vector<TPalkki*> v;
    for (int i = 0; i < G->Oliot()->Count(); ++i)
      v.push_back(static_cast<TPalkki*>(static_cast<TObject*>(G->Oliot()->Items(i))));
    std::sort(v.begin(), v.end());
    return v;
  }
  void Valitse(TPalkkiTiedotCtrl* G, TPalkki* P) {
    TSafeTList l;
    l.Add(static_cast<TObject*>(P));
    G->SetValitutOliot(&l);
    if (G->OnClick) G->OnClick(G);
  }

  TSijGridTunti* Tunti = nullptr;
  TSijGridTunti* Alt = nullptr;
  TPalkki* AltPalkki = nullptr;
  TJakso* Jakso = nullptr;
  std::unique_ptr<TVakriRuokavuorotForm> F;
};

TEST_F(Ruokavuorot, TheSlotsLessonsByShiftWithTheStudentsInTotal) {
  AvaaIkkuna(Tunti);
  EXPECT_EQ(F->Caption(), QStringLiteral("Vaihtoehtoiset alkamisajat: ") + Jakso->Caption());
  EXPECT_EQ(F->Klo1->Caption(), QStringLiteral("11:45 - 13:00"));
  EXPECT_EQ(F->Klo2->Caption(), QStringLiteral("11:15 - 12:30"));
  std::vector<TPalkki*> v1, v2;
  int opp = 0;
  Odotetut(1, v1, v2, opp);
  std::sort(v1.begin(), v1.end());
  std::sort(v2.begin(), v2.end());
  ASSERT_FALSE(v1.empty());
  EXPECT_EQ(Rivit(F->Ruoka1Ctrl()), v1);
  EXPECT_EQ(Rivit(F->Ruoka2Ctrl()), (std::vector<TPalkki*>{AltPalkki}));
  EXPECT_EQ(v2, (std::vector<TPalkki*>{AltPalkki}));
  EXPECT_GT(opp, 0);
  EXPECT_EQ(F->OppilaitaYhteensa(), opp);
  EXPECT_EQ(F->Ohje()->Text(), QStringLiteral("Opiskelijoita yhteensä: %1").arg(opp));
  // Five weekday tabs, Monday chosen.
  EXPECT_EQ(F->Paivat->Tabs()->Count(), 5);
  EXPECT_EQ(F->Paivat->TabIndex(), 0);
  // Nothing chosen: both buttons off; a row of one shift enables the move
  // to the other.
  EXPECT_FALSE(F->Ruokavuoroon1->Enabled());
  EXPECT_FALSE(F->Ruokavuoroon2->Enabled());
  Valitse(F->Ruoka2Ctrl(), AltPalkki);
  EXPECT_TRUE(F->Ruokavuoroon1->Enabled());
  EXPECT_FALSE(F->Ruokavuoroon2->Enabled());

  // The window as drawn at 96 dpi: the halves beside the arrow strip.
  EXPECT_EQ(F->Tausta1->Width(), (F->Width() - F->TaustaKeski->Width()) / 2 - 4);
  EXPECT_EQ(F->Ruokavuoroon2->Top(), F->Tausta1->Height() / 3);
  EXPECT_EQ(F->Ruokavuoroon1->Top(), F->Ruokavuoroon2->Top() + F->Ruokavuoroon2->Height() + 4);
  TBitmap bm;
  F->PaintTo(bm);
  const QImage kuva = bm.ToImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("ruokavuorot.png")));
  ASSERT_FALSE(kuva.isNull());
  const TPoint lomake = F->ClientToScreen(TPoint{0, 0});
  const TPoint keski = F->TaustaKeski->ClientToScreen(TPoint{0, 0});
  EXPECT_GE(keski.X - lomake.X, F->Tausta1->Width());
  EXPECT_LE(keski.X - lomake.X + F->TaustaKeski->Width(), F->ClientWidth());
  // The time captions are written in dark text over their panels.
  auto tummia = [&](TControl* C) {
    const TPoint a = C->ClientToScreen(TPoint{0, 0});
    int n = 0;
    for (int y = 0; y < C->Height(); ++y)
      for (int x = 0; x < C->Width(); ++x)
        if (kuva.pixelColor(a.X - lomake.X + x, a.Y - lomake.Y + y).lightness() < 80) ++n;
    return n;
  };
  EXPECT_GT(tummia(F->Klo1), 20);
  EXPECT_GT(tummia(F->Klo2), 20);
}

TEST_F(Ruokavuorot, AMoveSendsOneChangeRecord) {
  AvaaIkkuna(Tunti);
  Valitse(F->Ruoka2Ctrl(), AltPalkki);
  FServer.ClearRequests();
  F->Ruokavuoroon1->Click();
  const std::vector<QByteArray> tietueet = FServer.ChangeRecords(K->KouluId());
  ASSERT_FALSE(tietueet.empty());
  // The period, the bar and its field 59 emptied.
  EXPECT_EQ(tietueet.back(), QByteArray("\x02", 1) + SijTavut32(Jakso->Idx()) + QByteArray("\x01", 1) +
                                 SijTavut32(AltPalkki->Idx()) + QByteArray("\x3b\x00", 2));
  // The server moves the lesson to the normal time; the window is filled
  // again from the model.
  EXPECT_FALSE(AltPalkki->IsVaihtoehtoinenAika());
  EXPECT_EQ(AltPalkki->Alkaa(), Tunti->Alkaa());
  EXPECT_TRUE(Rivit(F->Ruoka2Ctrl()).empty());
  const std::vector<TPalkki*> normaalit = Rivit(F->Ruoka1Ctrl());
  EXPECT_NE(std::find(normaalit.begin(), normaalit.end(), AltPalkki), normaalit.end());

  // Shift 1 to shift 2: field 59 "1".
  TPalkki* eka = Rivit(F->Ruoka1Ctrl()).front();
  Valitse(F->Ruoka1Ctrl(), eka);
  EXPECT_TRUE(F->Ruokavuoroon2->Enabled());
  F->Ruokavuoroon2->Click();
  EXPECT_EQ(FServer.ChangeRecords(K->KouluId()).back(), QByteArray("\x02", 1) + SijTavut32(Jakso->Idx()) +
                                                            QByteArray("\x01", 1) + SijTavut32(eka->Idx()) +
                                                            QByteArray("\x3b\x01"
                                                                       "1",
                                                                       3));
  EXPECT_TRUE(eka->IsVaihtoehtoinenAika());
  EXPECT_EQ(eka->Alkaa(), Alt->Alkaa());
  EXPECT_EQ(Rivit(F->Ruoka2Ctrl()), (std::vector<TPalkki*>{eka}));
}

TEST_F(Ruokavuorot, ATrayBarMovesThroughItsVirtualPlacement) {
  // An unplaced tray bar placed in the slot through a virtual placement.
  TPalkki* tarj = nullptr;
  for (int i = 0; i < K->Palkit()->Count() && !tarj; ++i)
    if (auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i); p->Tarjotin() && p->Paiva() == 0 && !p->KetjuPrev) tarj = p;
  ASSERT_NE(tarj, nullptr);
  TPalkki* virt = K->CreatePalkki(nullptr);
  // An index of its own, as a placement from the server has.
  virt->SetIdx(0x00FFFF01);
  virt->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
  virt->AddVirtualLink(tarj);
  virt->SetJakso(Jakso);
  virt->SetPaiva(1);
  virt->SetAlkaa(static_cast<uint16_t>(Tunti->Alkaa()));
  virt->GridTunnit()->Add(VakriItem(Tunti));
  AvaaIkkuna(Tunti);
  // The tray bar's chain is listed in place of the placement.
  const std::vector<TPalkki*> rivit = Rivit(F->Ruoka1Ctrl());
  for (TPalkki* b = tarj; b; b = b->KetjuNext) EXPECT_NE(std::find(rivit.begin(), rivit.end(), b), rivit.end());
  EXPECT_EQ(std::find(rivit.begin(), rivit.end(), virt), rivit.end());
  Valitse(F->Ruoka1Ctrl(), tarj);
  FServer.ClearRequests();
  F->Ruokavuoroon2->Click();
  EXPECT_EQ(FServer.ChangeRecords(K->KouluId()).back(), QByteArray("\x02", 1) + SijTavut32(Jakso->Idx()) +
                                                            QByteArray("\x05", 1) + SijTavut32(virt->Idx()) +
                                                            QByteArray("\x01", 1) + SijTavut32(tarj->Idx()) +
                                                            QByteArray("\x3b\x01"
                                                                       "1",
                                                                       3));
}

TEST_F(Ruokavuorot, TheDayTabsRefillAndASlotWithoutAlternativeShowsNothing) {
  AvaaIkkuna(Tunti);
  F->Paivat->SetTabIndex(1);
  F->Paivat->OnChange(F->Paivat);
  EXPECT_EQ(F->Paiva(), 2);
  EXPECT_EQ(F->Paivat->Tabs()->Count(), 5);
  std::vector<TPalkki*> v1, v2;
  int opp = 0;
  Odotetut(2, v1, v2, opp);
  std::sort(v1.begin(), v1.end());
  std::sort(v2.begin(), v2.end());
  EXPECT_EQ(Rivit(F->Ruoka1Ctrl()), v1);
  EXPECT_EQ(Rivit(F->Ruoka2Ctrl()), v2);
  EXPECT_EQ(F->OppilaitaYhteensa(), opp);
  F->Hide();
  F.reset();
  // Monday's first lesson has no alternative.
  TSijGridTunti* eka = Tunti->Grid() ? Tunti->PaivaGrid()->GetRealTunti(0) : nullptr;
  ASSERT_NE(eka, nullptr);
  ASSERT_EQ(eka->AltTunti(), nullptr);
  AvaaIkkuna(eka);
  EXPECT_EQ(F->Tunti(), nullptr);
  EXPECT_TRUE(Rivit(F->Ruoka1Ctrl()).empty());
  EXPECT_TRUE(Rivit(F->Ruoka2Ctrl()).empty());
}

TEST_F(Ruokavuorot, ThePrintoutNeedsARightAndTheReport) {
  AvaaIkkuna(Tunti);
  F->TulosteetClick(F->Tulosteet);
  EXPECT_FALSE(F->mnuRuokaVuorot->Enabled()) << "no report installed";
  TSijGridTunti* tulostettu = nullptr;
  FPalvelut.OnRuokavuorotTulosteOn = [] { return true; };
  FPalvelut.OnRuokavuorotTuloste = [&](TCustomForm*, TVakriKoulu*, TJakso* J, TSijGridTunti* T) {
    EXPECT_EQ(J, Jakso);
    tulostettu = T;
  };
  F->TulosteetClick(F->Tulosteet);
  EXPECT_TRUE(F->mnuRuokaVuorot->Enabled());
  F->mnuRuokaVuorot->Click();
  EXPECT_EQ(tulostettu, Tunti);
  auto u = std::make_unique<TVakriUser>();
  u->SetOnVakriSallittu([](int32_t Nro) { return Nro != 3 && Nro != 17; });
  SetVakriUser(std::move(u));
  F->TulosteetClick(F->Tulosteet);
  EXPECT_FALSE(F->mnuRuokaVuorot->Enabled());
}

TEST_F(Ruokavuorot, ADeletedLessonClosesTheWindow) {
  AvaaIkkuna(Tunti);
  ASSERT_TRUE(F->Visible());
  Poista({Tunti->Idx()});
  EXPECT_FALSE(F->Visible());
  EXPECT_EQ(F->Tunti(), nullptr);
}

}  // namespace
