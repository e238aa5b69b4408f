// The calendar mini grid (one teacher's week once per period, chosen by
// click or arrow keys, captions with dates) and the rotating-lesson
// position editor, tested against the edited copy's lessons.
#include <gtest/gtest.h>

#include <QImage>
#include <utility>
#include <vector>

#include "Utils/SafeStringList.h"
#include "platform/Keys.h"
#include "vakri/placement/MiniSijTestSupport.h"
#include "vakri/placement/VakriSijoitteluCtrlKalenteri.h"
#include "vakri/views/VakriSijOliot.h"

namespace {

using minitest::DemoKouluFixture;
using minitest::Pikseli;
using minitest::Rgb;

// Works on a calendar control placed on a shown form, with the school, teacher and placements
// coming from DemoKouluFixture. A test normally calls Jaksot for the periods, then Nayta to load
// them, and only then looks at the timetables in Lukkarit or sends input.
class MiniKalenteriTest : public DemoKouluFixture {
 protected:
  void SetUp() override {
    DemoKouluFixture::SetUp();
    form.SetColor(clBtnFace);
    form.SetBounds(0, 0, 1000, 500);
    kal = new TMiniKalenteriSijCtrl(nullptr);
    kal->SetParent(&form);
    form.Show();
  }
  // The control was created without an owner, so it is deleted here, before the base fixture's own
  // teardown. The form is a member and outlives both.
  void TearDown() override {
    form.Hide();
    delete kal;
    DemoKouluFixture::TearDown();
  }
  // N one-week periods from the Christmas week on, created in reverse.
  std::vector<TJakso*> Jaksot(int N) {
    std::vector<TJakso*> v(static_cast<size_t>(N));
    // Counting down makes the creation order the opposite of the date order: for N = 3 the weeks
    // are made as 3, 2, 1. A control that merely kept creation order would then fail the order
    // test.
    for (int i = N - 1; i >= 0; --i)
      v[static_cast<size_t>(i)] = K->CreateJakso(K->DefaultJaksoJarj(), QStringLiteral("Viikko %1").arg(i + 1),
                                                 Maanantai + 7 * i, Maanantai + 7 * i + 6);
    // The first entry is the fixture's own Christmas week, because that is the one holding the
    // teacher's placements. N must therefore be at least 1.
    v[0] = Viikko;
    return v;
  }
  // Gives the control its size, school, grid and teacher before the periods, then runs the search
  // by hand through Hakija and redraws, so that placements can be read as soon as this returns. It
  // may be called again with another list or size, as the arrow key test does for each case.
  void Nayta(const std::vector<TJakso*>& J, int W, int H) {
    kal->SetBounds(0, 0, W, H);
    kal->SetKoulu(K);
    kal->SetGrid(K->DefaultGrid());
    kal->SetNaytettava(Opettaja());
    TSafeTList l;
    for (TJakso* j : J) l.Add(VakriItem(j));
    kal->AddJaksot(&l);
    Hakija->HandleAfterChange(nullptr);
    kal->PaivitaRuutu(true);
  }
  TOpettaja* Opettaja() {
    // The teacher with placements in the Christmas week (the third).
    return Olio<TOpettaja>(K->Opettajat(), 2);
  }
  // Compares periods by pointer. The result is -1 for a period that has no timetable in the
  // control.
  int Index(TJakso* J) const {
    for (size_t i = 0; i < kal->Lukkarit().size(); ++i)
      if (kal->Lukkarit()[i]->Jakso() == J) return static_cast<int>(i);
    return -1;
  }
  QImage Kuva() {
    TBitmap b;
    kal->PaintTo(b);
    return b.ToImage();
  }
  int X0(int I) {
    kal->SetIndex(I);
    const int W = kal->PaivaLeveys() * kal->Paivia() + 2;
    return kal->LukkariSarake() * (W + kal->LukkariGap() - 2) + kal->LeftMargin();
  }

  TForm form;
  TMiniKalenteriSijCtrl* kal = nullptr;
};

TEST_F(MiniKalenteriTest, PeriodsStandInDateOrderAndFollowTheGivenList) {
  const std::vector<TJakso*> j = Jaksot(4);
  Nayta({j[3], j[1], j[0], j[2]}, 1000, 200);
  ASSERT_EQ(kal->Lukkarit().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(kal->Lukkarit()[static_cast<size_t>(i)]->Jakso(), j[static_cast<size_t>(i)]);
    EXPECT_EQ(kal->Lukkarit()[static_cast<size_t>(i)]->Naytettava(), Opettaja());
    EXPECT_NE(kal->Lukkarit()[static_cast<size_t>(i)]->Haku, nullptr);
  }
  EXPECT_FALSE(kal->Lukkarit()[0]->Sijoitukset.empty());
  // The second week covers days 7 to 13 from Maanantai, so day 8 belongs to j[1]. The day before
  // the first period belongs to none and gives null.
  EXPECT_EQ(kal->EtsiJakso(Maanantai + 8), j[1]);
  EXPECT_EQ(kal->EtsiJakso(Maanantai - 1), nullptr);
  // A shorter list drops the others; the kept ones stay in order.
  TSafeTList l;
  l.Add(VakriItem(j[2]));
  l.Add(VakriItem(j[0]));
  kal->AddJaksot(&l);
  ASSERT_EQ(kal->Lukkarit().size(), 2u);
  EXPECT_EQ(kal->Lukkarit()[0]->Jakso(), j[0]);
  EXPECT_EQ(kal->Lukkarit()[1]->Jakso(), j[2]);
  kal->AddJaksot(nullptr);
  EXPECT_TRUE(kal->Lukkarit().empty());
}

TEST_F(MiniKalenteriTest, ArrowKeysMoveAndWrapAsInACalendar) {
  // N periods in a control H pixels high, Rivilla of them side by side; Alku is the selected index
  // before the key and Odotettu the one after it. Five periods in rows of three stand as 0 1 2
  // over 3 4. Left from 0 goes round to 4, Up from 0 goes to 3 in the last row, and Down from 2
  // finds no period below and comes back to 2. With a single row, Up stays where it is.
  struct Tapaus {
    int N, H, Rivilla, Alku;
    TVirtualKey Nappain;
    int Odotettu;
  };
  const Tapaus tapaukset[] = {
      {3, 200, 3, 0, VK_LEFT, 2},  {3, 200, 3, 2, VK_RIGHT, 0}, {3, 200, 3, 0, VK_RIGHT, 1},
      {3, 200, 3, 1, VK_UP, 1},    {5, 500, 3, 2, VK_DOWN, 2},  {5, 500, 3, 0, VK_UP, 3},
      {5, 500, 3, 0, VK_DOWN, 3},  {5, 500, 3, 3, VK_DOWN, 0},  {5, 500, 3, 0, VK_LEFT, 4},
      {5, 500, 3, 4, VK_UP, 1},
  };
  const std::vector<TJakso*> j = Jaksot(5);
  // Outlives the loop: the handler stays set for the keys after it.
  int tapahtumat = 0;
  kal->OnKeyDownEvent = [&tapahtumat](TObject*) { ++tapahtumat; };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(QStringLiteral("n=%1 from %2 key %3").arg(t.N).arg(t.Alku).arg(t.Nappain).toStdString());
    Nayta(std::vector<TJakso*>(j.begin(), j.begin() + t.N), 1000, t.H);
    // The expected indexes hold only for this row length, so a different layout stops the test
    // here instead of giving misleading results below.
    ASSERT_EQ(kal->LukkareitaPerRivi(), t.Rivilla);
    kal->SetSelectedJakso(j[static_cast<size_t>(t.Alku)]);
    tapahtumat = 0;
    SendKeyUp(kal, t.Nappain);
    EXPECT_EQ(Index(kal->SelectedJakso()), t.Odotettu);
    // The event comes once per arrow key, also in the cases where the selection ends where it
    // began.
    EXPECT_EQ(tapahtumat, 1);
  }
  // Other keys are ignored; with no timetable for the selection nothing moves.
  kal->SetSelectedJakso(j[1]);
  SendKeyUp(kal, VK_RETURN);
  EXPECT_EQ(kal->SelectedJakso(), j[1]);
  // Created in the school but never passed to AddJaksot, so the selection points at a period
  // without a timetable. Its days, 70 to 76, lie well after the fifth week, which ends on day 34.
  TJakso* muu = K->CreateJakso(K->DefaultJaksoJarj(), QStringLiteral("Muu"), Maanantai + 70, Maanantai + 76);
  kal->SetSelectedJakso(muu);
  SendKeyUp(kal, VK_RIGHT);
  EXPECT_TRUE(kal->SelectedJakso() == muu);
}

TEST_F(MiniKalenteriTest, LeftPressSelectsThePeriodUnderIt) {
  const std::vector<TJakso*> j = Jaksot(3);
  Nayta(j, 1000, 200);
  int klikit = 0;
  kal->OnClick = [&](TObject*) { ++klikit; };
  // The caption band counts.
  SendMouseDown(kal, mbRight, {ssRight}, X0(1) + 5, 3);
  // A right press neither selects a period nor raises OnClick; the same point pressed with the
  // left button does both.
  EXPECT_EQ(kal->SelectedJakso(), nullptr);
  EXPECT_EQ(klikit, 0);
  SendMouseDown(kal, mbLeft, {ssLeft}, X0(1) + 5, 3);
  EXPECT_EQ(kal->SelectedJakso(), j[1]);
  EXPECT_EQ(klikit, 1);
  SendMouseDown(kal, mbLeft, {ssLeft}, X0(2) + 5, kal->Height() / 2);
  EXPECT_EQ(kal->SelectedJakso(), j[2]);
}

TEST_F(MiniKalenteriTest, NextPeriodWithASelectedPlacementWraps) {
  const std::vector<TJakso*> j = Jaksot(3);
  Nayta(j, 1000, 200);
  kal->SetSelectedJakso(j[1]);
  kal->EtsiSeuraava();
  EXPECT_EQ(kal->SelectedJakso(), j[1]) << "no selected placement changes nothing";
  ASSERT_FALSE(kal->Lukkarit()[0]->Sijoitukset.empty());
  // The placement is selected in the first timetable while j[1] is still the selected period. The
  // search therefore has to pass j[2] and wrap to reach j[0]. The second call starts from j[0],
  // the only match, and comes round to it again.
  kal->SetIndex(0);
  kal->Lukkarit()[0]->Sijoitukset.front()->Select(true);
  ASSERT_EQ(kal->GetValitutSijOliot(true)->Count(), 1);
  kal->EtsiSeuraava();
  EXPECT_EQ(kal->SelectedJakso(), j[0]);
  kal->EtsiSeuraava();
  EXPECT_EQ(kal->SelectedJakso(), j[0]);
}

TEST_F(MiniKalenteriTest, CaptionsShowDatesTodayTheSelectionAndDisabledPeriods) {
  const std::vector<TJakso*> j = Jaksot(3);
  // "Now" in the second week.
  SetNowFunction([this] { return static_cast<TDateTime>(Maanantai + 9) + EncodeTime(9, 0, 0, 0); });
  kal->SetKorostaTanaan(true);
  kal->DisabledLista()->Add(VakriItem(j[2]));
  Nayta(j, 1000, 200);
  kal->SetSelectedJakso(j[0]);
  // The picture is taken before any call to X0, so the index changes made by X0 while measuring
  // cannot affect what is examined.
  const QImage kuva = Kuva();
  kuva.save(minitest::KuvaPolku(QStringLiteral("minikalenteri.png")));
  const int W = kal->PaivaLeveys() * kal->Paivia() + 2;
  const int band = kal->CaptionHeight();
  // True if colour V occurs anywhere in the caption band of timetable I. Text is looked for this
  // way because the exact pixels of its letters depend on the font, whereas backgrounds and frames
  // are checked at fixed points.
  const auto vari = [&](int I, uint32_t V) {
    for (int x = X0(I); x < X0(I) + W; ++x)
      for (int y = 2; y < band; ++y)
        if (Pikseli(kuva, x, y) == V) return true;
    return false;
  };
  // Selected: inverted (black band, white text) and framed two pixels wide.
  EXPECT_EQ(Pikseli(kuva, X0(0) + 1, band - 2), 0x000000u);
  EXPECT_TRUE(vari(0, 0xFFFFFF));
  // The frame's left side lies outside the timetable, on the two columns before X0, while on the
  // right the last column inside W is checked. Ten pixels below the band keeps the points clear of
  // the caption.
  EXPECT_EQ(Pikseli(kuva, X0(0) - 1, band + 10), 0x000000u);
  EXPECT_EQ(Pikseli(kuva, X0(0) - 2, band + 10), 0x000000u);
  EXPECT_EQ(Pikseli(kuva, X0(0) + W - 1, band + 10), 0x000000u);
  // Today's period: a yellow band with black text.
  EXPECT_EQ(Pikseli(kuva, X0(1) + 1, band - 2), 0xFFFF00u);
  EXPECT_TRUE(vari(1, 0x000000));
  // Disabled: dark red text on the background.
  EXPECT_TRUE(vari(2, 0xBB0000));
  EXPECT_EQ(Pikseli(kuva, X0(2) + 1, band - 2), Rgb(clBtnFace));
  // Not framed.
  EXPECT_NE(Pikseli(kuva, X0(1) - 2, band + 10), 0x000000u);
}

TEST_F(MiniKalenteriTest, LongCaptionsStayInsideTheirTimetables) {
  const std::vector<TJakso*> j = Jaksot(5);
  j[0]->SetNimi(QStringLiteral("Erittäin pitkä jakson nimi joka ei mahdu mihinkään"));
  for (int leveys : {1000, 300}) {
    SCOPED_TRACE(leveys);
    Nayta(j, leveys, 120);
    TBitmap b;
    kal->PaintTo(b);
    const QImage kuva = b.ToImage();
    kuva.save(minitest::KuvaPolku(QStringLiteral("minikalenteri_%1.png").arg(leveys)));
    const int W = kal->PaivaLeveys() * kal->Paivia() + 2;
    // Counts the columns with something drawn in the caption band; the break leaves a column at
    // its first such pixel. Without the check that the count is above zero, a control drawing no
    // captions at all would pass.
    int muste = 0;
    for (int x = 0; x < kuva.width(); ++x)
      for (int y = 2; y < kal->CaptionHeight(); ++y)
        if (Pikseli(kuva, x, y) != Rgb(clBtnFace)) {
          bool sisalla = false;
          for (int i = 0; i < 5; ++i) sisalla = sisalla || (X0(i) <= x && x < X0(i) + W);
          EXPECT_TRUE(sisalla) << x;
          ++muste;
          break;
        }
    EXPECT_GT(muste, 0);
  }
}

TEST_F(MiniKalenteriTest, HighlightTakesTheBarsDayAndTimeAndNullClearsIt) {
  Nayta(Jaksot(1), 1000, 200);
  TPalkki* p = SijoitettuPalkki();
  ASSERT_NE(p, nullptr);
  kal->Korosta(p);
  EXPECT_EQ(kal->KorostusPaiva(), p->Paiva());
  EXPECT_EQ(kal->Korostus()->Alkaa(), p->SijoitusAlkaa());
  EXPECT_EQ(kal->Korostus()->Loppuu(), p->SijoitusLoppuu());
  kal->Korosta(nullptr);
  EXPECT_TRUE(kal->Korostus()->Empty());
  // Clearing empties only the time span; the day keeps its last value. Code asking whether
  // something is highlighted must look at the span.
  EXPECT_EQ(kal->KorostusPaiva(), p->Paiva());
}

// ---------------------------------------------------------------------------

using vakrisijoittelu::TKiertoTuntiKaavioCtrl;

// One diagram with two positions: P1 has Monday's first and Tuesday's second lesson, P2 only the
// alternative time of that same Monday lesson. Both thus meet in one Monday cell. The editor is
// handed to the panel through CreateTaulu, and TearDown deletes just the panel.
class KiertoEditoriTest : public DemoKouluFixture {
 protected:
  void SetUp() override {
    DemoKouluFixture::SetUp();
    G = K->DefaultGrid();
    Ma0 = G->GetPaiva(1)->GetRealTunti(0);
    Ti1 = G->GetPaiva(2)->GetRealTunti(1);
    Ke2 = G->GetPaiva(3)->GetRealTunti(2);
    Ti2 = G->GetPaiva(2)->GetRealTunti(2);
    // Monday's first lesson has an alternative start ten minutes later.
    Alt = K->CreateSijGridTunti(QString());
    // The alternative keeps the length of its parent: a lesson from 480 to 525 gets one from 490
    // to 535. The two are linked in both directions, by SetAltEmo and SetAltTunti.
    Alt->SetAlkaa(Ma0->Alkaa() + 10);
    Alt->SetKesto(Ma0->Loppuu() - Ma0->Alkaa());
    Alt->SetAltEmo(Ma0);
    Ma0->SetAltTunti(Alt);
    Kaavio = K->CreateKiertoTuntiKaavio(QStringLiteral("Kierto"));
    P1 = Positio(QStringLiteral("1"), {{1, Ma0}, {2, Ti1}});
    P2 = Positio(QStringLiteral("2"), {{1, Alt}});
    form.SetBounds(0, 0, 700, 450);
    form.SetColor(clBtnFace);
    form.Show();
    paneeli = new TSijCtrlPanel(&form);
    paneeli->SetParent(&form);
    paneeli->SetKoulu(K);
    ed = new TKiertoTuntiKaavioCtrl(nullptr);
    paneeli->CreateTaulu(ed);
    ed->SetGrid(G);
    ed->SetNaytettava(G);
    ed->SetKaavio(Kaavio);
    ed->NaytaAlt = false;
    ed->PaivitaRuutu(true);
  }
  void TearDown() override {
    form.Hide();
    delete paneeli;
    DemoKouluFixture::TearDown();
  }
  // Links are made both ways, from position to diagram and back, and likewise for its lessons.
  // Each lesson has its day and time set before SortAdd puts it into the sorted list.
  TKiertoTuntiPositio* Positio(const QString& Nimi, std::vector<std::pair<int, TSijGridTunti*>> Tunnit) {
    TKiertoTuntiPositio* p = K->CreateKiertoTuntiPositio(Nimi);
    p->SetKaavio(Kaavio);
    Kaavio->Positiot()->SortAdd(VakriItem(p));
    for (auto [paiva, tunti] : Tunnit) {
      TKiertoTuntiPositioTunti* t = K->CreateKiertoTuntiPositioTunti();
      t->SetPositio(p);
      t->SetPaiva(paiva);
      t->SetTunti(tunti);
      p->Tunnit()->SortAdd(VakriItem(t));
    }
    return p;
  }
  using Tunnit = std::vector<std::pair<int, TSijGridTunti*>>;
  // Lessons as day and lesson pairs, in the position's own order, so comparisons depend on that
  // order. Null and a position without lessons both give an empty list; a test that must tell them
  // apart checks the pointer first.
  static Tunnit Lista(TKiertoTuntiPositio* P) {
    Tunnit v;
    for (int i = 0; P && i < P->Count(); ++i) v.emplace_back(P->GetTunti(i)->Paiva(), P->GetTunti(i)->Tunti());
    return v;
  }
  // Presses and releases in the middle of the lesson's cell.
  void Klikkaa(int Paiva, TSijGridTunti* T, TMouseButton Nappi = mbLeft) {
    const int x = ed->PaivaX(Paiva) + ed->PaivaLeveys() / 2;
    const int y = (ed->MinuuttiY(T->Alkaa()) + ed->MinuuttiY(T->Loppuu())) / 2;
    SendMouseDown(ed, Nappi, Nappi == mbLeft ? TShiftState{ssLeft} : TShiftState{ssRight}, x, y);
    SendMouseUp(ed, Nappi, {}, x, y);
  }

  TSijGrid* G = nullptr;
  TSijGridTunti *Ma0 = nullptr, *Ti1 = nullptr, *Ti2 = nullptr, *Ke2 = nullptr, *Alt = nullptr;
  TKiertoTuntiKaavio* Kaavio = nullptr;
  TKiertoTuntiPositio *P1 = nullptr, *P2 = nullptr;
  TForm form;
  TSijCtrlPanel* paneeli = nullptr;
  TKiertoTuntiKaavioCtrl* ed = nullptr;
};

TEST_F(KiertoEditoriTest, ClicksEditOnlyTheCopy) {
  // No position: clicks change nothing.
  Klikkaa(3, Ke2);
  EXPECT_EQ(ed->MuutosPositio(), nullptr);
  ed->SetPositio(P1);
  ASSERT_NE(ed->MuutosPositio(), nullptr);
  EXPECT_EQ(Lista(ed->MuutosPositio()), Lista(P1));
  int tapahtumat = 0;
  ed->OnMouseDownEvent = [&](TObject*) { ++tapahtumat; };
  // The steps build on each other: each one starts from the lessons the previous step left, so
  // they cannot be reordered or run alone.
  struct Askel {
    const char* Mita;
    std::function<void()> Tee;
    Tunnit Odotettu;
  };
  const std::vector<Askel> askeleet = {
      {"click adds Wednesday", [&] { Klikkaa(3, Ke2); }, {{1, Ma0}, {2, Ti1}, {3, Ke2}}},
      {"second click removes it", [&] { Klikkaa(3, Ke2); }, {{1, Ma0}, {2, Ti1}}},
      {"right press changes nothing", [&] { Klikkaa(2, Ti1, mbRight); }, {{1, Ma0}, {2, Ti1}}},
      {"click removes Tuesday", [&] { Klikkaa(2, Ti1); }, {{1, Ma0}}},
      {"to the alternative time", [&] {
         // The right press picks the lesson that the change of time applies to, without toggling
         // it. The next step changes it back with no new press, so the pick stays in force.
         Klikkaa(1, Ma0, mbRight);
         ed->ChangeMuutosVaihtoehtoinenAika();
       }, {{1, Alt}}},
      {"and back", [&] { ed->ChangeMuutosVaihtoehtoinenAika(); }, {{1, Ma0}}},
      {"a pressed lesson without a copy lesson: nothing", [&] {
         // Wednesday is now the picked lesson, but the copy holds only Monday, so there is nothing
         // to change and Monday must not be touched in its place.
         Klikkaa(3, Ke2, mbRight);
         ed->ChangeMuutosVaihtoehtoinenAika();
       }, {{1, Ma0}}},
      {"the same position again keeps the edits", [&] {
         Klikkaa(2, Ti2);
         ed->SetPositio(P1);
       }, {{1, Ma0}, {2, Ti2}}},
      {"null and back throws them away", [&] {
         ed->SetPositio(nullptr);
         ed->SetPositio(P1);
       }, {{1, Ma0}, {2, Ti1}}},
      {"clear", [&] { ed->ClearMuutosPositioTunnit(); }, {}},
  };
  for (const Askel& a : askeleet) {
    SCOPED_TRACE(a.Mita);
    a.Tee();
    EXPECT_EQ(Lista(ed->MuutosPositio()), a.Odotettu);
  }
  // The stored position never changed; left clicks fired the event.
  EXPECT_EQ(Lista(P1), (Tunnit{{1, Ma0}, {2, Ti1}}));
  // The left clicks in the steps are Wednesday twice, Tuesday's second lesson and Tuesday's third.
  // The click made before the handler was set and the right presses are not in the count.
  EXPECT_EQ(tapahtumat, 4);
}

TEST_F(KiertoEditoriTest, CellsNameEveryPositionAndFillTheEditedOnes) {
  ed->SetPositio(P1);
  // Position 1 uses the lesson itself and position 2 its alternative time, which is what the
  // raised two marks.
  EXPECT_EQ(ed->SoluTeksti(1, Ma0), QStringLiteral("1, 2 ²"));
  EXPECT_EQ(ed->SoluTeksti(2, Ti1), QStringLiteral("1"));
  EXPECT_EQ(ed->SoluTeksti(3, Ke2), QString());
  // The copy stands in for the edited position.
  Klikkaa(2, Ti1);
  EXPECT_EQ(ed->SoluTeksti(2, Ti1), QString());
  Klikkaa(3, Ke2);
  EXPECT_EQ(ed->SoluTeksti(3, Ke2), QStringLiteral("1"));
  TBitmap b;
  form.PaintTo(b);
  const QImage kuva = b.ToImage();
  kuva.save(minitest::KuvaPolku(QStringLiteral("kiertoeditori.png")));
  // Colour 3 pixels inside the cell's top left corner, past the border. The picture is of the
  // whole form, so the editor's own Left and Top are added.
  const auto solu = [&](int Paiva, TSijGridTunti* T) {
    return Pikseli(kuva, ed->Left() + ed->PaivaX(Paiva) + 3, ed->Top() + ed->MinuuttiY(T->Alkaa()) + 3);
  };
  EXPECT_EQ(solu(3, Ke2), Rgb(VakriVarit().clSijoitusKorostus));
  EXPECT_EQ(solu(1, Ma0), Rgb(VakriVarit().clSijoitusKorostus));
  EXPECT_EQ(solu(2, Ti1), 0xFFFFFFu);
  EXPECT_EQ(solu(4, Ke2), 0xFFFFFFu);
  // Grey text in the shared Monday cell.
  bool harmaa = false;
  // The 2-pixel inset keeps the cell's borders out of the search, so a dark pixel found here comes
  // from the text.
  for (int x = ed->PaivaX(1) + 2; x < ed->PaivaX(1) + ed->PaivaLeveys() - 2; ++x)
    for (int y = ed->MinuuttiY(Ma0->Alkaa()) + 2; y < ed->MinuuttiY(Ma0->Loppuu()) - 2; ++y)
      if (qGray(kuva.pixel(ed->Left() + x, ed->Top() + y)) < 140) harmaa = true;
  EXPECT_TRUE(harmaa);
}

}  // namespace
