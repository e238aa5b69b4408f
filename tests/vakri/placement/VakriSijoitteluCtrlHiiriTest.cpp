// Mouse work on the placement grid through the platform layer: moves and
// stretches reported as events (never sent), the update timer running
// again after every end of a move, selection by click, Ctrl-click and
// Ctrl-drag; and the search in placements.
#include <gtest/gtest.h>

#include <optional>
#include <vector>
#include <string>
#include <stdexcept>

#include "Utils/SafeStringList.h"
#include "controls/kysyrivi.h"
#include "controls/mover.h"
#include "platform/Interaction.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/placement/SijCtrlTestSupport.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "support/Kehys.h"
#include "support/RealInput.h"

using namespace sijctrltest;

namespace {

// The grid's own release handler, called directly where an exception must
// not cross the event loop.
struct TSijCtrlPaasy : TSijCtrl {
  using TSijCtrl::MouseUp;
};

struct TRaportti {
  int32_t Paiva = 0, Alkaa = 0, Kesto = 0;
  QByteArray Tunnit;
};

class SijCtrlHiiri : public SijCtrlFixture {
 protected:
  void SetUp() override {
    SijCtrlFixture::SetUp();
    // 60 minutes are 80 pixels at the top of the day.
    grid->SetBounds(0, 0, 706, 582);
    grid->OnResizeSijoitus = [this](TCustomSijoitusOlio*, int32_t Paiva, int32_t Alkaa, int32_t Kesto,
                                    const QByteArray& Tunnit) {
      ++Raportteja;
      Raportti = TRaportti{Paiva, Alkaa, Kesto, Tunnit};
      if (Heita) throw std::runtime_error("handler failed");
    };
  }
  // Press at (X, Y), drag through the points, release at the last one.
  void Veda(int X, int Y, std::initializer_list<std::pair<int, int>> Pisteet, TShiftState Shift = {}) {
    SendMouseMove(grid, {}, X, Y);
    SendMouseDown(grid, mbLeft, Shift + TShiftState{ssLeft}, X, Y);
    int x = X, y = Y;
    for (const auto& [px, py] : Pisteet) {
      SendMouseMove(grid, Shift + TShiftState{ssLeft}, px, py);
      x = px;
      y = py;
    }
    SendMouseUp(grid, mbLeft, Shift, x, y);
  }
  int Keski(int Paiva) const { return grid->PaivaX(Paiva) + grid->PaivaLeveys() / 2; }

  int Raportteja = 0;
  std::optional<TRaportti> Raportti;
  bool Heita = false;
};

TEST_F(SijCtrlHiiri, MovesAndStretchesAreReportedNotSent) {
  struct Tapaus {
    const char* Nimi;
    TSijMoodi Moodi;
    int Alkaa, Kesto;     // the bar on Monday
    int Paiva;            // where the release lands (0 = the press day)
    int PainaMin;         // press minute (-1 = bottom edge)
    int VapautaMin;       // release minute, or the pixel offset for an edge
    bool Raportoi;
    TRaportti Odotettu;
    int TuntejaBufissa;
  };
  const Tapaus tapaukset[] = {
      // A 60-minute bar drawn 80 pixels high stretched by 10 pixels in
      // 15-minute steps: round(99 * 60 / (80 * 15)) * 15 = 75 minutes.
      {"minute stretch", smMinuutti, 480, 60, 0, -1, 10, true, {0, 480, 75, {}}, 0},
      // The bottom edge of a lesson pulled into the next lesson: up to
      // that lesson's end.
      {"lesson stretch", smOppitunti, 480, 75, 0, -1, 65, true, {0, 480, 165, {}}, 2},
      // Dragged to Tuesday's second lesson: the day and start change.
      {"move to next day", smOppitunti, 480, 75, 2, 500, 600, true, {2, 570, 75, {}}, 1},
      // A long bar pushed past the last lesson end is not reported.
      // The first drag event already on the next day still counts as a move.
      {"one jump to the next day", smOppitunti, 480, 75, 2, 500, 600, true, {2, 570, 75, {}}, 1},
      // A 76-minute bar dragged onto the last lesson would end after it.
      {"move past the end", smOppitunti, 480, 76, 1, 500, 880, false, {}, 0},
      // Pressed and released within 2 pixels: neither moved nor stretched.
      {"no move", smOppitunti, 480, 75, 1, 500, 501, false, {}, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Raportteja = 0;
    Raportti.reset();
    TPalkki* p = S.Sijoitettu(S.Ryhmat[0], {S.Ope[0]}, 1, t.Alkaa, t.Kesto);
    Nayta(S.Ope[0]);
    grid->SetSijMoodi(t.Moodi);
    TSijoitusOlio* o = Olio(p);
    ASSERT_NE(o, nullptr);
    const int x = Keski(1);
    if (t.PainaMin < 0) {
      const int y = o->Bottom() - 1;
      Veda(x, y, {{x, y + t.VapautaMin / 2}, {x, y + t.VapautaMin}});
    } else {
      const int y = grid->MinuuttiY(t.PainaMin);
      const int ty = grid->MinuuttiY(t.VapautaMin);
      const int tx = Keski(t.Paiva);
      if (std::abs(ty - y) <= 2 || std::string(t.Nimi).starts_with("one jump"))
        Veda(x, y, {{tx, ty}});
      else
        Veda(x, y, {{x, y + 3}, {(x + tx) / 2, (y + ty) / 2}, {tx, ty}});
    }
    EXPECT_TRUE(Ajastin->Enabled());
    EXPECT_EQ(grid->ResizeKaynnissa(), false);
    if (!t.Raportoi) {
      EXPECT_EQ(Raportteja, 0);
    } else {
      ASSERT_EQ(Raportteja, 1);
      EXPECT_EQ(Raportti->Paiva, t.Odotettu.Paiva);
      EXPECT_EQ(Raportti->Alkaa, t.Odotettu.Alkaa);
      EXPECT_EQ(Raportti->Kesto, t.Odotettu.Kesto);
      EXPECT_EQ(Raportti->Tunnit.size(), 4 * t.TuntejaBufissa);
    }
    // The model is untouched: the grid only reports.
    EXPECT_EQ(p->Paiva(), 1);
    EXPECT_EQ(p->Alkaa(), t.Alkaa);
    p->SetDeleted(dsPoistettu);
    S.Muutos();
  }
}

TEST_F(SijCtrlHiiri, TheUpdateTimerRunsAgainAfterEveryEndOfAMove) {
  TPalkki* p = S.Sijoitettu(S.Ryhmat[0], {S.Ope[0]}, 1, 480, 75);
  Nayta(S.Ope[0]);
  const int x = Keski(1), y = grid->MinuuttiY(500);
  const auto aloita = [&] {
    SendMouseMove(grid, {}, x, y);
    SendMouseDown(grid, mbLeft, {ssLeft}, x, y);
    SendMouseMove(grid, {ssLeft}, x, y + 3);
    SendMouseMove(grid, {ssLeft}, Keski(3), grid->MinuuttiY(700));
    ASSERT_NE(grid->Raahaaja(), nullptr);
    EXPECT_FALSE(Ajastin->Enabled());
  };
  // Released.
  aloita();
  SendMouseUp(grid, mbLeft, {}, Keski(3), grid->MinuuttiY(700));
  EXPECT_TRUE(Ajastin->Enabled());
  EXPECT_EQ(Raportteja, 1);
  // The handler raises.
  aloita();
  Heita = true;
  auto ylos = &TSijCtrlPaasy::MouseUp;
  EXPECT_THROW((grid->*ylos)(mbLeft, {}, Keski(3), grid->MinuuttiY(700)), std::runtime_error);
  Heita = false;
  EXPECT_TRUE(Ajastin->Enabled());
  EXPECT_EQ(grid->Raahaaja(), nullptr);
  // The move is taken away (another window takes the mouse).
  aloita();
  grid->KeskeytaMuokkaus();
  EXPECT_TRUE(Ajastin->Enabled());
  EXPECT_EQ(grid->Raahaaja(), nullptr);
  EXPECT_EQ(Raportteja, 2);
  EXPECT_EQ(p->Alkaa(), 480);
}

TEST_F(SijCtrlHiiri, WithoutChangeRightsNothingMovesButSelectionWorks) {
  Muuttaa = false;
  TPalkki* p = S.Sijoitettu(S.Ryhmat[0], {S.Ope[0]}, 1, 480, 75);
  Nayta(S.Ope[0]);
  EXPECT_FALSE(grid->ResizeEnabled);
  const int x = Keski(1), y = grid->MinuuttiY(500);
  Veda(x, y, {{x, y + 3}, {Keski(2), grid->MinuuttiY(600)}});
  EXPECT_EQ(Raportteja, 0);
  EXPECT_TRUE(Ajastin->Enabled());
  EXPECT_TRUE(Olio(p)->Selected());
}

// A refused drag says why at once, while the button is still down.
TEST_F(SijCtrlHiiri, ARefusedDragTellsWhy) {
  Muuttaa = false;
  S.Sijoitettu(S.Ryhmat[0], {S.Ope[0]}, 1, 480, 75);
  Nayta(S.Ope[0]);
  form.SetShowHint(true);
  form.Show();
  Application->CancelHint();
  const int x = Keski(1), y = grid->MinuuttiY(500);
  SendMouseMove(grid, {}, x, y);
  SendMouseDown(grid, mbLeft, {ssLeft}, x, y);
  SendMouseMove(grid, {ssLeft}, Keski(2), grid->MinuuttiY(600));
  EXPECT_EQ(grid->Raahaaja(), nullptr);
  EXPECT_TRUE(grid->Hint().contains(QStringLiteral("Sinulla ei ole oikeutta muokata sijoitusta"))) << grid->Hint().toStdString();
  EXPECT_TRUE(Application->HintActive());
  EXPECT_EQ(Application->HintControl(), grid);
  SendMouseUp(grid, mbLeft, {}, Keski(2), grid->MinuuttiY(600));
  // The application makes its hint window on first use and keeps it: freed
  // here, so that the test leaves no window of its own behind.
  Application->SetHintWindowClass(nullptr);
  EXPECT_EQ(Raportteja, 0);
}

TEST_F(SijCtrlHiiri, ClicksAndCtrlDragSelect) {
  TPalkki* a = S.Sijoitettu(S.Ryhmat[0], {S.Ope[0]}, 1, 480, 75);
  TPalkki* b = S.Sijoitettu(S.Ryhmat[1], {S.Ope[0]}, 1, 660, 75);
  TPalkki* c = S.Sijoitettu(S.Ryhmat[2], {S.Ope[0]}, 2, 480, 75);
  Nayta(S.Ope[0]);
  const auto klikkaa = [&](TPalkki* P, TShiftState Shift, TMouseButton Nappi = mbLeft) {
    TSijoitusOlio* o = Olio(P);
    const int x = o->Left() + o->Width() / 2, y = o->Top() + o->Height() / 2;
    SendMouseDown(grid, Nappi, Shift + (Nappi == mbLeft ? TShiftState{ssLeft} : TShiftState{}), x, y);
    SendMouseUp(grid, Nappi, Shift, x, y);
  };
  klikkaa(a, {});
  EXPECT_EQ(grid->GetValitutOliotBuf(), OlioIdxBuf(a));
  klikkaa(b, {ssCtrl});
  EXPECT_EQ(grid->GetValitutOliotCount(), 2);
  klikkaa(a, {ssCtrl});  // toggles off
  EXPECT_EQ(grid->GetValitutOliotBuf(), OlioIdxBuf(b));
  // A right-click on a selected placement keeps the selection; on another
  // one selects only it.
  int popup = 0;
  grid->OnPopup = [&popup](TObject*) { ++popup; };
  klikkaa(a, {ssCtrl});
  klikkaa(b, {}, mbRight);
  EXPECT_EQ(grid->GetValitutOliotCount(), 2);
  klikkaa(c, {}, mbRight);
  EXPECT_EQ(grid->GetValitutOliotBuf(), OlioIdxBuf(c));
  EXPECT_EQ(popup, 2);
  // Ctrl-dragging over Monday toggles against the selection it began with.
  klikkaa(a, {});
  const int x0 = grid->PaivaX(1) + 2, x1 = grid->PaivaX(1) + grid->PaivaLeveys() - 2;
  SendMouseDown(grid, mbLeft, {ssCtrl, ssLeft}, x0, grid->MinuuttiY(470 + 10) + 1);
  SendMouseMove(grid, {ssCtrl, ssLeft}, x1, grid->MinuuttiY(740));
  SendMouseUp(grid, mbLeft, {ssCtrl}, x1, grid->MinuuttiY(740));
  EXPECT_FALSE(Olio(a)->Selected());
  EXPECT_TRUE(Olio(b)->Selected());
  EXPECT_FALSE(Olio(c)->Selected());
}

TEST_F(SijCtrlHiiri, SweepingEmptyCellsCollectsTheLessons) {
  Nayta(S.Ope[0]);
  const int x = Keski(4);
  SendMouseMove(grid, {}, x, grid->MinuuttiY(500));
  SendMouseDown(grid, mbLeft, {ssLeft}, x, grid->MinuuttiY(500));
  SendMouseMove(grid, {ssLeft}, x, grid->MinuuttiY(700));
  SendMouseUp(grid, mbLeft, {}, x, grid->MinuuttiY(700));
  TSijGridPaiva* to = S.Viikko->GetPaiva(4);
  EXPECT_EQ(grid->MouseTunnitBuf(),
            OlioIdxBuf(to->GetRealTunti(0)) + OlioIdxBuf(to->GetRealTunti(1)) + OlioIdxBuf(to->GetRealTunti(2)));
  EXPECT_EQ(grid->MouseUpPaiva(), 4);
  EXPECT_EQ(grid->KorostusPaiva(), 4);
}

// A left click on an empty cell, without moving, already marks that lesson
// as the span and tells the host as any other press does.
TEST_F(SijCtrlHiiri, AClickOnAnEmptyCellMarksItsLesson) {
  Nayta(S.Ope[0]);
  int painalluksia = 0;
  grid->OnMouseDownEvent = [&painalluksia](TObject*) { ++painalluksia; };
  TSijGridTunti* t = S.Viikko->GetPaiva(3)->GetRealTunti(1);
  const QPoint kohta(Keski(3), (grid->MinuuttiY(t->Alkaa()) + grid->MinuuttiY(t->Loppuu())) / 2);
  QTest::mouseMove(grid->Widget(), kohta);
  QTest::mousePress(realinput::WindowOf(grid->Widget()), Qt::LeftButton, {}, realinput::InWindow(grid->Widget(), kohta));
  EXPECT_EQ(painalluksia, 1);
  EXPECT_EQ(grid->KorostusPaiva(), 3);
  EXPECT_EQ(grid->MouseTunnitBuf(), OlioIdxBuf(t));
  QTest::mouseRelease(realinput::WindowOf(grid->Widget()), Qt::LeftButton, {}, realinput::InWindow(grid->Widget(), kohta));
  EXPECT_EQ(grid->MouseTunnitBuf(), OlioIdxBuf(t));
  EXPECT_EQ(grid->MouseUpPaiva(), 3);
}

// A hint window that keeps what it was asked to show.
class TMuistavaVihje : public THintWindow {
 public:
  explicit TMuistavaVihje(std::vector<std::pair<TRect, QString>>* Loki) : FLoki(Loki) {}
  TRect CalcHintRect(int, const QString&) override { return TRect(0, 0, 100, 30); }
  void ActivateHint(const TRect& R, const QString& Teksti) override { FLoki->push_back({R, Teksti}); }
  void ReleaseHint() override { FLoki->push_back({TRect(), QString()}); }

 private:
  std::vector<std::pair<TRect, QString>>* FLoki;
};

// Moving a placement holds the button: the band's times show at once just
// above its bottom, and go with the release.
TEST_F(SijCtrlHiiri, AMoveShowsTheBandsHintAtItsBottom) {
  S.Sijoitettu(S.Ryhmat[0], {S.Ope[0]}, 1, 480, 75);
  Nayta(S.Ope[0]);
  grid->SetSijMoodi(smMinuutti);
  form.SetShowHint(true);
  form.Show();
  Application->CancelHint();
  std::vector<std::pair<TRect, QString>> loki;
  Application->SetHintWindowClass([&loki] { return std::make_unique<TMuistavaVihje>(&loki); });
  const int x = Keski(1), y = grid->MinuuttiY(500);
  SendMouseMove(grid, {}, x, y);
  SendMouseDown(grid, mbLeft, {ssLeft}, x, y);
  SendMouseMove(grid, {ssLeft}, x, y + 3);
  SendMouseMove(grid, {ssLeft}, Keski(3), grid->MinuuttiY(700));
  ASSERT_NE(grid->Raahaaja(), nullptr);
  const int alaReuna = std::max(grid->Raahaaja()->Y1, grid->Raahaaja()->Y2);
  ASSERT_FALSE(loki.empty());
  const auto& [r, teksti] = loki.back();
  EXPECT_FALSE(teksti.isEmpty());
  EXPECT_EQ(teksti, grid->Hint());
  EXPECT_TRUE(Application->HintActive());
  EXPECT_EQ(Application->HintControl(), grid);
  // X is the mouse point snapped to the day's left edge.
  const TPoint kohta = grid->ClientToScreen(TPoint(grid->PaivaX(3) + 1, alaReuna - 8));
  EXPECT_EQ(r.Left, kohta.X);
  EXPECT_EQ(r.Top, kohta.Y);
  // The times are those of where the band now stands (the lesson began at
  // 8:00), not of its last drawn frame.
  EXPECT_TRUE(teksti.startsWith(QStringLiteral("11:"))) << teksti.toStdString();
  SendMouseUp(grid, mbLeft, {}, Keski(3), grid->MinuuttiY(700));
  EXPECT_FALSE(Application->HintActive());
  Application->SetHintWindowClass(nullptr);
}

// Dragging by real mouse input: the band shows on screen while a placement
// is stretched or moved, its hint gives the band's own times just above its
// bottom, a drag back to the start is no move, and a drag onto a placement
// of the same times joins the two.
class SijCtrlNauha : public SijCtrlHiiri {
 protected:
  void SetUp() override {
    SijCtrlHiiri::SetUp();
    grid->SetSijMoodi(smMinuutti);
    form.SetShowHint(true);
    form.Show();
    Application->CancelHint();
    Application->SetHintWindowClass([this] { return std::make_unique<TMuistavaVihje>(&Vihjeet); });
  }
  void TearDown() override {
    Application->SetHintWindowClass(nullptr);
    SijCtrlHiiri::TearDown();
  }
  QWidget* W() const { return grid->Widget(); }
  void Paina(QPoint P) {
    QTest::mouseMove(W(), P);
    QTest::mousePress(realinput::WindowOf(W()), Qt::LeftButton, {}, realinput::InWindow(W(), P));
  }
  void Liikuta(QPoint P) { QTest::mouseMove(realinput::WindowOf(W()), realinput::InWindow(W(), P)); }
  void Vapauta(QPoint P) {
    QTest::mouseRelease(realinput::WindowOf(W()), Qt::LeftButton, {}, realinput::InWindow(W(), P));
  }
  QImage Ruutu() const { return W()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  static int Erot(const QImage& A, const QImage& B, const TRect& R) { return KehysErot(A, B, R); }
  static int Piiri(const TRect& R) { return 2 * (R.Width() + R.Height()) - 4; }
  static QString Klo(int M) {
    return QStringLiteral("%1:%2").arg(M / 60, 2, 10, QLatin1Char('0')).arg(M % 60, 2, 10, QLatin1Char('0'));
  }
  // The last hint shown, empty when the last one was taken away.
  std::pair<TRect, QString> Vihje() const { return Vihjeet.empty() ? std::pair<TRect, QString>{} : Vihjeet.back(); }

  std::vector<std::pair<TRect, QString>> Vihjeet;
};

TEST_F(SijCtrlNauha, AStretchShowsItsBandAndItsTimesAtTheBottom) {
  TPalkki* p = S.Sijoitettu(S.Ryhmat[0], {S.Ope[0]}, 1, 480, 60);
  Nayta(S.Ope[0]);
  TSijoitusOlio* o = Olio(p);
  ASSERT_NE(o, nullptr);
  const QImage ennen = Ruutu();
  const int x = Keski(1), y = o->Bottom() - 1;
  Paina(QPoint(x, y));
  Liikuta(QPoint(x, y + 20));
  Liikuta(QPoint(x, y + 42));
  Liikuta(QPoint(x, y + 43));  // the same snapped edge: the hint comes
  ASSERT_NE(grid->Venyttaja(), nullptr);
  const TRect band = grid->Venyttaja()->Rect();
  // From the bar's top over the whole day's width, down past the old end.
  EXPECT_EQ(band.Left, grid->PaivaX(1) + 1);
  EXPECT_GT(band.Bottom, y + 30);
  EXPECT_LT(band.Bottom, y + 80);  // snapped to whole quarters of the stretched length
  EXPECT_GT(Erot(ennen, Ruutu(), band), Piiri(band) / 3);
  const auto [r, teksti] = Vihje();
  Vapauta(QPoint(x, y + 43));
  ASSERT_EQ(Raportteja, 1);
  const int loppu = Raportti->Alkaa + Raportti->Kesto;
  EXPECT_EQ(Raportti->Alkaa, 480);
  EXPECT_GT(loppu, 540);
  EXPECT_TRUE(teksti.startsWith(Klo(480) + QStringLiteral(" - ") + Klo(loppu))) << teksti.toStdString();
  EXPECT_EQ(r.Top, grid->ClientToScreen(TPoint(0, band.Bottom - 8)).Y);
  EXPECT_LE(std::abs(band.Bottom - grid->MinuuttiY(loppu)), 2);
  // The band goes with the release.
  EXPECT_EQ(Erot(Ruutu(), ennen, TRect(band.Left, o->Bottom() + 2, band.Right, band.Bottom)), 0);
}

TEST_F(SijCtrlNauha, AMoveShowsItsBandWhereItStandsAndErasesTheOldOne) {
  TPalkki* p = S.Sijoitettu(S.Ryhmat[0], {S.Ope[0]}, 1, 480, 75);
  Nayta(S.Ope[0]);
  const QImage ennen = Ruutu();
  const int x = Keski(1), y = grid->MinuuttiY(500);
  Paina(QPoint(x, y));
  Liikuta(QPoint(x, y + 3));
  Liikuta(QPoint(Keski(3), grid->MinuuttiY(700)));
  ASSERT_NE(grid->Raahaaja(), nullptr);
  const TRect keskiviikko = grid->Raahaaja()->Rect();
  EXPECT_EQ(keskiviikko.Left, grid->PaivaX(3) + 1);
  EXPECT_EQ(keskiviikko.Height(), Olio(p)->Height() - 2);
  EXPECT_GT(Erot(ennen, Ruutu(), keskiviikko), Piiri(keskiviikko) / 3);
  const auto [r, teksti] = Vihje();
  Liikuta(QPoint(Keski(4), grid->MinuuttiY(700)));
  const TRect torstai = grid->Raahaaja()->Rect();
  const QImage nyt = Ruutu();
  EXPECT_GT(Erot(ennen, nyt, torstai), Piiri(torstai) / 3);
  EXPECT_EQ(Erot(ennen, nyt, keskiviikko), 0);
  Vapauta(QPoint(Keski(4), grid->MinuuttiY(700)));
  ASSERT_EQ(Raportteja, 1);
  EXPECT_EQ(Raportti->Paiva, 4);
  // The hint on Wednesday's band stands at its bottom with its times.
  EXPECT_EQ(r.Top, grid->ClientToScreen(TPoint(0, keskiviikko.Bottom - 8)).Y);
  EXPECT_TRUE(teksti.startsWith(Klo(Raportti->Alkaa) + QStringLiteral(" - ") + Klo(Raportti->Alkaa + 75)))
      << teksti.toStdString();
}

TEST_F(SijCtrlNauha, ADragBackIsNoMoveAndADragOntoTheSameTimesJoins) {
  TPalkki* a = S.Sijoitettu(S.Ryhmat[0], {S.Ope[0]}, 1, 480, 75);
  TPalkki* b = S.Sijoitettu(S.Ryhmat[1], {S.Ope[0]}, 1, 480, 75);
  Nayta(S.Ope[0]);
  std::vector<std::pair<TPalkki*, TPalkki*>> yhdistetyt;
  grid->OnYhdistaSijoitukset = [&yhdistetyt](TPalkki* Kohde, TPalkki* Lahde) { yhdistetyt.push_back({Kohde, Lahde}); };
  TSijoitusOlio* oa = Olio(a);
  TSijoitusOlio* ob = Olio(b);
  ASSERT_TRUE(oa && ob);
  ASSERT_EQ(oa->Top(), ob->Top());
  const QPoint alku(oa->Left() + oa->Width() / 2, grid->MinuuttiY(500));
  // Away to Wednesday and back: not moved, nothing reported or joined.
  Paina(alku);
  Liikuta(alku + QPoint(0, 3));
  Liikuta(QPoint(Keski(3), grid->MinuuttiY(700)));
  Liikuta(alku);
  ASSERT_NE(grid->Raahaaja(), nullptr);
  EXPECT_FALSE(grid->Raahaaja()->Muuttunut());
  Vapauta(alku);
  EXPECT_EQ(Raportteja, 0);
  EXPECT_TRUE(yhdistetyt.empty());
  // Onto the other placement of the same times: the two are joined.
  const QPoint toinen(ob->Left() + ob->Width() / 2, grid->MinuuttiY(500));
  ASSERT_EQ(grid->XPaiva(toinen.x()), 1);
  Paina(alku);
  Liikuta(alku + QPoint(0, 3));
  Liikuta(QPoint(Keski(3), grid->MinuuttiY(700)));
  Liikuta(toinen);
  Vapauta(toinen);
  EXPECT_EQ(Raportteja, 0);
  ASSERT_EQ(yhdistetyt.size(), 1u);
  EXPECT_EQ(yhdistetyt[0].first, b);
  EXPECT_EQ(yhdistetyt[0].second, a);
}

// A paint after a size change draws every day, even when only one day was
// marked to be drawn again: the new bitmap starts out empty.
TEST_F(SijCtrlNauha, APaintAfterASizeChangeDrawsEveryDay) {
  S.Sijoitettu(S.Ryhmat[0], {S.Ope[0]}, 1, 480, 75);
  S.Sijoitettu(S.Ryhmat[1], {S.Ope[0]}, 4, 600, 75);
  Nayta(S.Ope[0]);
  grid->SetSijMoodi(smOppitunti);
  (void)Ruutu();
  TSijGridTunti* t = S.Viikko->GetPaiva(3)->GetRealTunti(1);
  const QPoint kohta(Keski(3), (grid->MinuuttiY(t->Alkaa()) + grid->MinuuttiY(t->Loppuu())) / 2);
  Paina(kohta);
  Vapauta(kohta);
  ASSERT_EQ(grid->KorostusPaiva(), 3);
  grid->SetSijMoodi(smMinuutti);  // takes the mark away: Wednesday alone is to be drawn
  grid->SetBounds(0, 0, 720, 582);
  const QImage yksi = Ruutu();
  grid->Invalidate();
  const QImage kaikki = Ruutu();
  EXPECT_TRUE(yksi == kaikki);
}

TEST_F(SijCtrlHiiri, HintTextsUnderTheMouse) {
  TPalkki* a = S.Sijoitettu(S.Ryhmat[0], {S.Ope[0]}, 1, 480, 75);
  TJakso* alku = S.K->CreateJakso(S.JJ, QStringLiteral("Ma-Ti"), SijoitusKoulu::Maanantai, SijoitusKoulu::Maanantai + 1);
  a->Paivat.push_back(SijoitusKoulu::Maanantai);
  a->SetJakso(alku);
  Nayta(S.Ope[0], alku);
  // Over a placement: its chain's info.
  TSijoitusOlio* o = Olio(a);
  ASSERT_NE(o, nullptr);
  SendMouseMove(grid, {}, o->Left() + 5, o->Top() + 20);
  EXPECT_EQ(grid->Hint(), o->Ketju()->Info(alku, S.Viikko, false));
  EXPECT_FALSE(grid->Hint().isEmpty());
  // A day the period does not have says so; in minute precision after the
  // slot's times.
  grid->SetSijMoodi(smMinuutti);
  SendMouseMove(grid, {}, Keski(3), grid->MinuuttiY(500));
  EXPECT_TRUE(grid->Hint().startsWith(QStringLiteral("08:15 - 08:30\r\n"))) << grid->Hint().toStdString();
  EXPECT_TRUE(grid->Hint().contains(QStringLiteral("Tämä päivä ei kuulu valitulle jaksolle")));
  // An empty cell of a day in the period in lesson precision: no hint.
  grid->SetSijMoodi(smOppitunti);
  SendMouseMove(grid, {}, Keski(2), grid->MinuuttiY(500));
  EXPECT_TRUE(grid->Hint().isEmpty());
}

// ---------------------------------------------------------------------------

class SijCtrlEtsi : public SijCtrlFixture {
 protected:
  void TearDown() override {
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    SijCtrlFixture::TearDown();
  }
  TInteractionScript Script;
};

TEST_F(SijCtrlEtsi, WildcardSearchInTheOwnSchoolsPlacements) {
  TPalkki* a = S.Sijoitettu(S.Ryhmat[0], {S.Ope[0], S.Huone[1]}, 1, 480, 75);
  TPalkki* b = S.Sijoitettu(S.Ryhmat[1], {S.Ope[0], S.Huone[2]}, 2, 480, 75);
  Nayta(S.Ope[0]);
  struct Tapaus {
    QString Sana;
    std::vector<TPalkki*> Osumat;
  };
  const QString alku = Olio(a)->Ketju()->Caption(false, true, false);
  const std::vector<Tapaus> tapaukset = {
      {QStringLiteral("*h1*"), {a}},                 // a resource, in lower case
      {QStringLiteral("*H*"), {a, b}},               // both have a room
      {alku + QStringLiteral("*"), {a}},             // must match from the start
      {QStringLiteral("*H2"), {}},                   // a leading asterisk only: the whole text's end
      {QStringLiteral("*ei mitään*"), {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Sana.toStdString());
    grid->SetEtsittava(t.Sana);
    const int n = grid->Etsi();
    EXPECT_EQ(n, static_cast<int>(t.Osumat.size()));
    QByteArray odotettu;
    for (TPalkki* p : t.Osumat) odotettu += OlioIdxBuf(p);
    EXPECT_EQ(grid->GetValitutOliotBuf(), odotettu);
  }
}

TEST_F(SijCtrlEtsi, TypedWordIsWrappedAndNothingFoundIsSaid) {
  TPalkki* a = S.Sijoitettu(S.Ryhmat[0], {S.Ope[0], S.Huone[1]}, 1, 480, 75);
  Nayta(S.Ope[0]);
  QString tarjottu;
  const auto vastaa = [&tarjottu](const QString& Sana) {
    return [&tarjottu, Sana](TCustomForm& F) {
      auto& k = dynamic_cast<TKysyNimi&>(F);
      tarjottu = k.LineText();
      k.SetLineText(Sana);
      k.SetResult(true);
      return static_cast<int>(mrOk);
    };
  };
  grid->SetEtsittava(QStringLiteral("*vanha*"));
  Script.ExpectModal(QStringLiteral("Anna hakusana"), vastaa(QStringLiteral("h1")));
  grid->AloitaEtsi();
  EXPECT_EQ(tarjottu, QStringLiteral("vanha"));
  EXPECT_EQ(grid->Etsittava(), QStringLiteral("*h1*"));
  EXPECT_EQ(grid->GetValitutOliotBuf(), OlioIdxBuf(a));
  // The next search offers the word without its asterisks; nothing found
  // is said and leaves no selection.
  Script.ExpectModal(QStringLiteral("Anna hakusana"), vastaa(QStringLiteral("zz")));
  Script.ExpectMessage(QStringLiteral("Hakusanalla ei löytynyt yhtäkään osumaa"), IDOK);
  grid->AloitaEtsi();
  EXPECT_EQ(tarjottu, QStringLiteral("h1"));
  EXPECT_EQ(grid->GetValitutOliotCount(), 0);
}

TEST_F(SijCtrlEtsi, IdenticalSelections) {
  TPalkki* a = S.Sijoitettu(S.Ryhmat[0], {S.Ope[0]}, 1, 480, 75);
  TPalkki* b = S.Sijoitettu(S.Ryhmat[1], {S.Ope[0], S.Huone[0]}, 2, 480, 75);
  Nayta(S.Ope[0]);
  grid->SetValitutOliot(OlioIdxBuf(a) + OlioIdxBuf(b), true);
  EXPECT_FALSE(grid->IdenticalValinnat());
  grid->SelectIdenticalValinnat();
  EXPECT_EQ(grid->GetValitutOliotBuf(), OlioIdxBuf(a));
  EXPECT_TRUE(grid->IdenticalValinnat());
}

}  // namespace
