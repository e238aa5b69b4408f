// The reduced placement grids: small captioned timetables of the demo
// school's teachers rendered offscreen at 96 dpi (caption geometry and
// colours as chosen pixels), their press handling and queries, the plain
// and lesson-chart grids, and the host panel.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "Utils/SafeStringList.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/engines/SijHakuKoulu.h"
#include "vakri/engines/VakriHakijaSijoitukset.h"
#include "vakri/placement/MiniSijTestSupport.h"
#include "vakri/placement/VakriSijoitteluCtrlVariantit.h"
#include "vakri/placement/VakriTuntikaavioKaavio.h"

namespace {

using minitest::DemoKouluFixture;
using minitest::Pikseli;
using minitest::Rgb;

class MiniSijCtrlTest : public DemoKouluFixture {
 protected:
  void SetUp() override {
    DemoKouluFixture::SetUp();
    form.SetBounds(0, 0, 1000, 200);
    form.SetColor(clBtnFace);
    mini = new TMiniSijCtrl(nullptr);
    mini->SetParent(&form);
    mini->SetBounds(2, 0, form.ClientWidth() - 4, form.ClientHeight());
    form.Show();
  }
  void TearDown() override {
    form.Hide();
    delete mini;
    DemoKouluFixture::TearDown();
  }
  // The first N teachers of the school in one row of small timetables.
  void Opettajat(int N) {
    mini->SetKoulu(K);
    mini->SetGrid(K->DefaultGrid());
    mini->SetJakso(Viikko);
    for (int i = 0; i < N; ++i) mini->Add(Olio<TOpettaja>(K->Opettajat(), i));
    mini->UpdateHaku();
    Hakija->HandleAfterChange(nullptr);
    mini->PaivitaRuutu(true);
  }
  QImage Kuva() {
    TBitmap b;
    mini->PaintTo(b);
    return b.ToImage();
  }
  // Left and right edge of timetable I's caption band.
  int X0(int I) {
    mini->SetIndex(I);
    const int W = mini->PaivaLeveys() * mini->Paivia() + 2;
    return mini->LukkariSarake() * (W + mini->LukkariGap() - 2) + mini->LeftMargin();
  }
  int Leveys() const { return mini->PaivaLeveys() * mini->Paivia() + 2; }
  // The columns of the caption band of row 0 that hold a pixel other than
  // the background.
  std::vector<int> Piirretyt(const QImage& Kuva) {
    std::vector<int> x;
    for (int i = 0; i < Kuva.width(); ++i)
      for (int y = 0; y < mini->CaptionHeight(); ++y)
        if (Pikseli(Kuva, i, y) != Rgb(clBtnFace)) {
          x.push_back(i);
          break;
        }
    return x;
  }
  // Whether the caption band between XA and XB holds ink of colour Vari.
  // Antialiased glyphs of some faces never cover a pixel whole, so a pixel
  // counts when each channel lies within 0x30 of the colour.
  bool VariAlueella(const QImage& Kuva, int XA, int XB, uint32_t Vari) {
    const auto lahella = [Vari](uint32_t p) {
      for (int s = 0; s < 24; s += 8)
        if (std::abs(static_cast<int>((p >> s) & 0xFF) - static_cast<int>((Vari >> s) & 0xFF)) > 0x30) return false;
      return true;
    };
    for (int x = XA; x < XB; ++x)
      for (int y = 0; y < mini->CaptionHeight(); ++y)
        if (lahella(Pikseli(Kuva, x, y))) return true;
    return false;
  }

  TForm form;
  TMiniSijCtrl* mini = nullptr;
};

TEST_F(MiniSijCtrlTest, TeachersSideBySideWithCaptionsInsideTheirTimetables) {
  Opettajat(4);
  ASSERT_EQ(mini->Lukkarit().size(), 4u);
  ASSERT_EQ(mini->Paivia(), 5);
  const QImage kuva = Kuva();
  kuva.save(minitest::KuvaPolku(QStringLiteral("minisij_opettajat.png")));
  // Caption band of 17 to 19 pixels, no day or lesson headers.
  EXPECT_GE(mini->CaptionHeight(), 17);
  EXPECT_LE(mini->CaptionHeight(), 19);
  EXPECT_EQ(mini->PaivaHeader(), nullptr);
  // Every caption's ink stays inside its own timetable's width.
  const std::vector<int> muste = Piirretyt(kuva);
  ASSERT_FALSE(muste.empty());
  for (int x : muste) {
    bool sisalla = false;
    for (int i = 0; i < 4; ++i) sisalla = sisalla || (X0(i) <= x && x < X0(i) + Leveys());
    EXPECT_TRUE(sisalla) << "caption ink at x=" << x;
  }
  // Each timetable has black caption text and no target-bar colour.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(VariAlueella(kuva, X0(i), X0(i) + Leveys(), 0x000000));
    EXPECT_FALSE(VariAlueella(kuva, X0(i), X0(i) + Leveys(), Rgb(VakriVarit().clRyhEiKohdeText)));
  }
  // The grid cells below the band are drawn: the grid colour on the left
  // edge of the first day of the first timetable.
  TSijGridTunti* t = K->DefaultGrid()->GetPaiva(1)->GetRealTunti(0);
  mini->SetIndex(0);
  const int y = (mini->MinuuttiY(t->Alkaa()) + mini->MinuuttiY(t->Loppuu())) / 2;
  EXPECT_EQ(Pikseli(kuva, mini->PaivaX(1), y), Rgb(VakriVarit().clSijRistikko));
}

TEST_F(MiniSijCtrlTest, ALongCaptionIsShortenedWithAnEllipsisWithinItsTimetable) {
  TOpettaja* o = Olio<TOpettaja>(K->Opettajat(), 0);
  o->SetNimi(QStringLiteral("Hyvin-Pitkäsukunimisempi-Kuin-Mikään-Muu-Opettaja Esimerkkinen-Vieläkin-Pidempi"));
  o->SetLyhenne(QStringLiteral("Lyhenteenäkin-aivan-liian-pitkä-opettajan-tunnus"));
  form.SetBounds(0, 0, 1000, 120);
  mini->SetBounds(2, 0, 1000 - 4, form.ClientHeight());
  Opettajat(6);
  const QImage kuva = Kuva();
  kuva.save(minitest::KuvaPolku(QStringLiteral("minisij_pitka.png")));
  int i = 0;
  while (i < 6 && mini->Lukkarit()[static_cast<size_t>(i)]->Naytettava() != o) ++i;
  ASSERT_LT(i, 6);
  // Ink of that caption lies within [x0, x0 + W).
  bool muste = false;
  for (int x : Piirretyt(kuva))
    if (x >= X0(i) - 1 && x <= X0(i) + Leveys()) {
      muste = true;
      EXPECT_LT(x, X0(i) + Leveys());
      EXPECT_GE(x, X0(i));
    }
  EXPECT_TRUE(muste);
}

TEST_F(MiniSijCtrlTest, TargetBarUnderlinesItsOwnResourcesAndColoursTheOthers) {
  TPalkki* p = SijoitettuPalkki();
  ASSERT_NE(p, nullptr);
  mini->SetKohdePalkki(p);
  ASSERT_GT(mini->KohdeResurssit()->Count(), 0);
  // One of the bar's teachers and one other.
  TOpettaja* oma = nullptr;
  TOpettaja* muu = nullptr;
  for (int i = 0; i < K->Opettajat()->Count(); ++i) {
    auto* o = Olio<TOpettaja>(K->Opettajat(), i);
    if (mini->KohdeResurssit()->IndexOf(o) >= 0) {
      if (!oma) oma = o;
    } else if (!muu) {
      muu = o;
    }
  }
  ASSERT_NE(oma, nullptr);
  ASSERT_NE(muu, nullptr);
  mini->SetKoulu(K);
  mini->SetGrid(K->DefaultGrid());
  mini->SetJakso(Viikko);
  mini->Add(oma);
  mini->Add(muu);
  mini->PaivitaRuutu(true);
  const QImage kuva = Kuva();
  kuva.save(minitest::KuvaPolku(QStringLiteral("minisij_kohde.png")));
  const int iOma = mini->Lukkarit()[0]->Naytettava() == oma ? 0 : 1;
  const int iMuu = 1 - iOma;
  EXPECT_TRUE(VariAlueella(kuva, X0(iMuu), X0(iMuu) + Leveys(), Rgb(VakriVarit().clRyhEiKohdeText)));
  EXPECT_FALSE(VariAlueella(kuva, X0(iMuu), X0(iMuu) + Leveys(), 0x000000));
  EXPECT_FALSE(VariAlueella(kuva, X0(iOma), X0(iOma) + Leveys(), Rgb(VakriVarit().clRyhEiKohdeText)));
  // Underlined: a row of the band holds a long black run (the underline is
  // as wide as the text; letters alone give short runs).
  int pisin = 0;
  for (int y = 0; y < mini->CaptionHeight(); ++y) {
    int ajo = 0;
    for (int x = X0(iOma); x < X0(iOma) + Leveys(); ++x) {
      ajo = Pikseli(kuva, x, y) == 0 ? ajo + 1 : 0;
      pisin = std::max(pisin, ajo);
    }
  }
  EXPECT_GT(pisin, 15);
  // Clearing the target bar empties the list.
  mini->SetKohdePalkki(nullptr);
  EXPECT_EQ(mini->KohdeResurssit()->Count(), 0);
}

TEST_F(MiniSijCtrlTest, RowsTooLowStillShowEveryCaption) {
  form.SetBounds(0, 0, 1000, 40);
  mini->SetBounds(2, 0, 996, 22);
  Opettajat(3);
  mini->SetIndex(0);
  ASSERT_LE(mini->MinuuttiY(mini->PaivaLoppuu()) - mini->MinuuttiY(mini->PaivaAlkaa()), 3);
  const QImage kuva = Kuva();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(VariAlueella(kuva, X0(i), X0(i) + Leveys(), 0x000000));
  }
  // No drawn placements at that height.
  for (const auto& l : mini->Lukkarit()) EXPECT_TRUE(l->Sijoitukset.empty());
}

TEST_F(MiniSijCtrlTest, PressesStoreThePointAndOnlyTheLeftButtonClicks) {
  Opettajat(3);
  int klikit = 0;
  mini->OnClick = [&](TObject* S) {
    EXPECT_EQ(S, mini);
    ++klikit;
  };
  const int x = X0(2) + 10;
  SendMouseDown(mini, mbRight, {ssRight}, x, 5);
  SendMouseUp(mini, mbRight, {}, x, 5);
  EXPECT_EQ(klikit, 0);
  EXPECT_EQ(mini->MouseDownX(), x);
  EXPECT_EQ(mini->MouseDownY(), 5);
  // The caption band counts as the timetable.
  ASSERT_NE(mini->MouseDownLukkari(), nullptr);
  EXPECT_EQ(mini->MouseDownLukkari(), mini->Lukkarit()[2].get());
  EXPECT_FALSE(mini->MouseDownShift().Contains(ssAlt));
  SendMouseDown(mini, mbLeft, {ssLeft, ssAlt}, X0(0) + 5, mini->Height() / 2);
  SendMouseUp(mini, mbLeft, {}, X0(0) + 5, mini->Height() / 2);
  EXPECT_EQ(klikit, 1);
  EXPECT_TRUE(mini->MouseDownShift().Contains(ssAlt));
  EXPECT_EQ(mini->MouseDownLukkari(), mini->Lukkarit()[0].get());
  // No selection or drag on the mini grid.
  EXPECT_EQ(mini->GetValitutOliotCount(), 0);
  EXPECT_EQ(mini->Venyttaja(), nullptr);
  EXPECT_EQ(mini->Raahaaja(), nullptr);
  // Beyond the last timetable there is none.
  SendMouseDown(mini, mbRight, {ssRight}, mini->Width() - 1, 5);
  EXPECT_EQ(mini->MouseDownLukkari(), nullptr);
}

TEST_F(MiniSijCtrlTest, QueriesFollowThePeriodsDatesAndTheOverlapBar) {
  Opettajat(2);
  for (const auto& l : mini->Lukkarit()) {
    ASSERT_NE(l->Haku, nullptr);
    EXPECT_EQ(l->PaallHaku, nullptr);
  }
  // An overlap bar of any school gives each timetable an overlap query.
  TPalkki* p = SijoitettuPalkki();
  mini->SetPaallekkaisPalkki(p);
  for (const auto& l : mini->Lukkarit()) EXPECT_EQ(l->PaallHaku, nullptr) << "the mini grid refreshes only on request";
  mini->UpdateHaku();
  for (const auto& l : mini->Lukkarit()) EXPECT_NE(l->PaallHaku, nullptr);
  // A period without dates: every query let go and nothing drawn.
  TJakso* tyhja = K->CreateJakso(K->DefaultJaksoJarj(), QStringLiteral("Tyhjä"), 0, 0);
  ASSERT_TRUE(tyhja->Paivat().empty());
  mini->SetJakso(tyhja);
  mini->UpdateHaku();
  for (const auto& l : mini->Lukkarit()) {
    EXPECT_EQ(l->Haku, nullptr);
    EXPECT_EQ(l->PaallHaku, nullptr);
    EXPECT_TRUE(l->Sijoitukset.empty());
  }
}

// ---------------------------------------------------------------------------

// A grid of one day: that column is the first and the last, so the small
// timetable is closed by a line on both its sides.
TEST_F(MiniSijCtrlTest, AOneDayGridHasALineOnBothSides) {
  TSijGrid* g = K->CreateSijGrid(QStringLiteral("Yksi päivä"));
  TSijGridPaiva* d = K->CreateSijGridPaiva(QString());
  for (const int alkaa : {480, 570}) {
    TSijGridTunti* t = K->CreateSijGridTunti(QString());
    t->SetAlkaa(alkaa);
    t->SetKesto(75);
    d->Tunnit()->SortAdd(VakriItem(t));
  }
  g->Paivat()->Add(VakriItem(d));
  mini->SetKoulu(K);
  mini->SetGrid(g);
  mini->SetJakso(Viikko);
  mini->Add(Olio<TOpettaja>(K->Opettajat(), 0));
  mini->PaivitaRuutu(true);
  ASSERT_EQ(mini->Paivia(), 1);
  const QImage kuva = Kuva();
  kuva.save(minitest::KuvaPolku(QStringLiteral("minisij_yksi_paiva.png")));
  mini->SetIndex(0);
  const int x0 = mini->PaivaX(1), x1 = std::min(x0 + mini->PaivaLeveys(), mini->Width() - 1);
  // In the break between the lessons only the side lines are drawn.
  const int y = mini->MinuuttiY(562);
  EXPECT_NE(Pikseli(kuva, x0, y), Pikseli(kuva, x0 + 3, y));
  EXPECT_EQ(Pikseli(kuva, x1, y), Pikseli(kuva, x0, y));
}

class PerusSijCtrlTest : public DemoKouluFixture {
 protected:
  void SetUp() override {
    DemoKouluFixture::SetUp();
    form.SetBounds(0, 0, 600, 400);
    form.SetColor(clBtnFace);
    form.Show();
  }
  void TearDown() override {
    form.Hide();
    DemoKouluFixture::TearDown();
  }
  TForm form;
};

TEST_F(PerusSijCtrlTest, PanelMakesAPlainGridOrTakesTheGivenOneWithItsSchool) {
  auto* paneeli = new TSijCtrlPanel(&form);
  paneeli->SetParent(&form);
  EXPECT_EQ(paneeli->Align(), alClient);
  EXPECT_EQ(paneeli->Color(), clBtnFace);
  EXPECT_EQ(paneeli->Taulu(), nullptr);
  paneeli->SetKoulu(K);
  paneeli->CreateTaulu(nullptr);
  ASSERT_NE(paneeli->Taulu(), nullptr);
  EXPECT_EQ(typeid(*paneeli->Taulu()), typeid(TSijCtrl));
  EXPECT_EQ(paneeli->Taulu()->Parent(), paneeli);
  EXPECT_EQ(paneeli->Taulu()->Koulu(), K);
  EXPECT_EQ(SijPanel(paneeli->Taulu()), paneeli);
  // Initialised: headers made.
  EXPECT_NE(paneeli->Taulu()->PaivaHeader(), nullptr);
  paneeli->SetKoulu(nullptr);
  EXPECT_EQ(paneeli->Taulu()->Koulu(), nullptr);
  delete paneeli;

  auto* toinen = new TSijCtrlPanel(&form);
  toinen->SetParent(&form);
  toinen->SetKoulu(K);
  auto* perus = new TBasicSijCtrl(nullptr);
  toinen->CreateTaulu(perus);
  EXPECT_EQ(toinen->Taulu(), perus);
  EXPECT_EQ(perus->Koulu(), K);
  delete toinen;  // frees the grid too
}

TEST_F(PerusSijCtrlTest, PlainAndChartGridsNeverRegisterQueries) {
  TBasicSijCtrl perus(nullptr);
  TTuntikaavioCtrl kaavio(nullptr);
  for (TSijCtrl* g : std::initializer_list<TSijCtrl*>{&perus, &kaavio}) {
    SCOPED_TRACE(typeid(*g).name());
    g->SetParent(&form);
    g->SetBounds(0, 0, 500, 300);
    g->SetKoulu(K);
    g->SetGrid(K->DefaultGrid());
    g->SetJakso(Viikko);
    g->SetNaytettava(Olio<TOpettaja>(K->Opettajat()));
    ASSERT_EQ(g->Lukkarit().size(), 1u);
    TSijLukkariData* l = g->Lukkarit()[0].get();
    EXPECT_EQ(l->Haku, nullptr);
    EXPECT_EQ(l->PaallHaku, nullptr);
    g->SetPaallekkaisPalkki(SijoitettuPalkki());
    g->UpdateHaku();
    EXPECT_EQ(l->Haku, nullptr);
    EXPECT_EQ(l->PaallHaku, nullptr);
    g->PaivitaRuutu(true);
    EXPECT_TRUE(l->Sijoitukset.empty());
    g->SetParent(nullptr);
  }
}

TEST_F(PerusSijCtrlTest, PlainGridReadsAsWhiteCellsOnTheWindowBackground) {
  auto* paneeli = new TSijCtrlPanel(&form);
  paneeli->SetParent(&form);
  paneeli->SetKoulu(K);
  auto* perus = new TBasicSijCtrl(nullptr);
  paneeli->CreateTaulu(perus);
  perus->SetGrid(K->DefaultGrid());
  perus->SetNaytettava(K->DefaultGrid());
  perus->PaivitaRuutu(true);
  TBitmap b;
  form.PaintTo(b);
  const QImage kuva = b.ToImage();
  kuva.save(minitest::KuvaPolku(QStringLiteral("perussij_pohja.png")));
  TSijGridPaiva* d = K->DefaultGrid()->GetPaiva(2);
  TSijGridTunti* t1 = d->GetRealTunti(0);
  TSijGridTunti* t2 = d->GetRealTunti(1);
  const int x = perus->Left() + perus->PaivaX(2) + perus->PaivaLeveys() / 2;
  EXPECT_EQ(Pikseli(kuva, x, perus->Top() + (perus->MinuuttiY(t1->Alkaa()) + perus->MinuuttiY(t1->Loppuu())) / 2),
            0xFFFFFFu);
  // Cells keep their grid lines.
  EXPECT_EQ(Pikseli(kuva, perus->Left() + perus->PaivaX(2), perus->Top() + perus->MinuuttiY(t2->Alkaa()) + 3),
            Rgb(VakriVarit().clSijRistikko));
  // The break between two lessons is the window's background, not white.
  const int yTauko1 = perus->MinuuttiY(t1->Loppuu()) + 1, yTauko2 = perus->MinuuttiY(t2->Alkaa());
  ASSERT_GT(yTauko2, yTauko1 + 1) << "the demo grid has a break after the first lesson";
  EXPECT_NE(Rgb(paneeli->Color()), 0xFFFFFFu);
  EXPECT_EQ(Pikseli(kuva, x, perus->Top() + (yTauko1 + yTauko2) / 2), Rgb(paneeli->Color()));
  delete paneeli;
}

// The lesson-chart panel's grid shows the tray's chart in an exam week as
// in any other week.
TEST_F(PerusSijCtrlTest, ChartGridShowsTheChartInAnExamWeekToo) {
  // A tray bar "1" taught on Monday's first lesson through its virtual
  // placement.
  SijHakuKoulu s;
  SetVakriHakija(s.Hakija.get());
  TTarjotin* tarjotin = s.K->CreateTarjotin(QStringLiteral("T"));
  tarjotin->SetJakso(s.J1);
  TPalkki* r = s.K->CreatePalkki(s.Ryhmat[0]);
  r->SetJakso(s.J1);
  r->SetVvt(MakeMurto(2, 1, true));
  r->SetTarjotin(tarjotin);
  r->SetJohtoNumero(QStringLiteral("1"));
  TPalkki* v = s.K->CreatePalkki(nullptr);
  v->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
  v->SetJakso(s.J1);
  v->AddVirtualLink(r);
  KetjuKoulu::Aseta(v, s.J1, 1, 480, 75);
  s.K->HandleChanges();
  ASSERT_FALSE(s.J1->IsKoeViikko());
  {
    TTuntikaavioCtrl kaavio(nullptr);
    kaavio.SetParent(&form);
    kaavio.SetBounds(0, 0, 500, 300);
    kaavio.SetColor(clBtnFace);
    kaavio.SetKoulu(s.K);
    kaavio.SetGrid(s.Viikko);
    kaavio.SetJakso(s.J1);
    kaavio.SetNaytettava(s.Ryhmat[1]);
    kaavio.PaivitaRuutu(true);
    const auto kuva = [&kaavio] {
      TBitmap b;
      kaavio.PaintTo(b);
      return b.ToImage();
    };
    const QImage ilman = kuva();
    kaavio.SetTuntikaavioTarjotinIdx(static_cast<int32_t>(OlioIdx(tarjotin)));
    kaavio.SetNaytaTuntikaavio(true);
    QString teksti;
    kaavio.TuntikaavioTunnitString(teksti, s.Viikko->GetPaiva(1)->GetRealTunti(0), 1);
    EXPECT_EQ(teksti, QStringLiteral("1"));
    const QImage viikko = kuva();
    viikko.save(minitest::KuvaPolku(QStringLiteral("tuntikaavio_tarjotin.png")));
    EXPECT_NE(viikko, ilman);
    s.J1->SetLaskennallinenPituus(MurtoZero());
    ASSERT_TRUE(s.J1->IsKoeViikko());
    EXPECT_EQ(kuva(), viikko);
    kaavio.SetParent(nullptr);
  }
  SetVakriHakija(Hakija.get());
}

TEST_F(PerusSijCtrlTest, ChartGridIgnoresTheMouseAndOnlyCopiesWhileResizing) {
  TTuntikaavioCtrl kaavio(nullptr);
  kaavio.SetParent(&form);
  kaavio.SetBounds(0, 0, 500, 300);
  kaavio.SetColor(clBtnFace);
  kaavio.SetKoulu(K);
  kaavio.SetGrid(K->DefaultGrid());
  kaavio.SetJakso(Viikko);
  kaavio.SetNaytettava(Olio<TLuokka>(K->Luokat()));
  kaavio.PaivitaRuutu(true);
  int klikit = 0;
  kaavio.OnClick = [&](TObject*) { ++klikit; };
  kaavio.OnMouseDownEvent = [&](TObject*) { ++klikit; };
  SendMouseDown(&kaavio, mbLeft, {ssLeft}, 100, 100);
  SendMouseMove(&kaavio, {ssLeft}, 100, 150);
  SendMouseUp(&kaavio, mbLeft, {}, 100, 150);
  EXPECT_EQ(klikit, 0);
  EXPECT_EQ(kaavio.MouseDownY(), 0);
  TBitmap b1;
  kaavio.PaintTo(b1);
  const QImage ennen = b1.ToImage();
  TSijGridTunti* t = K->DefaultGrid()->GetPaiva(1)->GetRealTunti(0);
  const int y = (kaavio.MinuuttiY(t->Alkaa()) + kaavio.MinuuttiY(t->Loppuu())) / 2;
  EXPECT_EQ(Pikseli(ennen, kaavio.PaivaX(1), y), Rgb(VakriVarit().clSijRistikko));
  // While resizing, a paint of another size shows the last picture only.
  kaavio.SetResizeKesken(true);
  kaavio.SetGrid(nullptr);
  TBitmap b2;
  kaavio.PaintTo(b2);
  EXPECT_EQ(Pikseli(b2.ToImage(), kaavio.PaivaX(1), y), Rgb(VakriVarit().clSijRistikko));
  kaavio.SetParent(nullptr);
}

}  // namespace

namespace {

TEST_F(PerusSijCtrlTest, ChartPanelsControlDrawsTheGridThroughTheHook) {
  // Without the windows' services the least chart comes back.
  {
    std::unique_ptr<TTuntikaavioKaavio> vahin(LuoTuntikaavio());
    EXPECT_EQ(dynamic_cast<TTuntikaavioKaavioCtrl*>(vahin.get()), nullptr);
  }
  TVakriIkkunaPalvelut palvelut;
  TVakriPalvelutScope scope(palvelut);
  std::unique_ptr<TTuntikaavioKaavio> k(LuoTuntikaavio());
  auto* piirtava = dynamic_cast<TTuntikaavioKaavioCtrl*>(k.get());
  ASSERT_NE(piirtava, nullptr);
  k->SetParent(&form);
  k->SetBounds(0, 0, 500, 300);
  k->SetColor(clBtnFace);
  k->SetNaytaTuntikaavio(true);
  k->SetKoulu(K);
  k->SetGrid(K->DefaultGrid());
  k->SetJakso(Viikko);
  k->UpdateTuntikaavio();
  TTuntikaavioCtrl* c = piirtava->Ctrl();
  EXPECT_EQ(c->Width(), 500);
  EXPECT_TRUE(c->NaytaTuntikaavio());
  EXPECT_EQ(c->Jakso(), Viikko);
  TBitmap b;
  k->PaintTo(b);
  const QImage kuva = b.ToImage();
  kuva.save(minitest::KuvaPolku(QStringLiteral("tuntikaavio.png")));
  TSijGridTunti* t = K->DefaultGrid()->GetPaiva(2)->GetRealTunti(0);
  c->SetIndex(0);
  EXPECT_EQ(Pikseli(kuva, c->PaivaX(2), (c->MinuuttiY(t->Alkaa()) + c->MinuuttiY(t->Loppuu())) / 2),
            Rgb(VakriVarit().clSijRistikko));
  k->SetParent(nullptr);
}

}  // namespace
