// The placement grid's painted span, days to repaint, timetable layout and
// the geometry between minutes, weekdays and pixels.
#include "vakri/placement/VakriSijoitteluCtrl.h"

#include <gtest/gtest.h>

#include "Utils/SafeStringList.h"
#include "support/Restore.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "support/TestSupport.h"
#include "vakri/placement/SijCtrlTestSupport.h"
#include "vakri/server/VakriGlobals.h"

using namespace sijctrltest;

namespace {

TEST(SijLukkariMaalaus, SpanMinutesAndCopy) {
  TSijLukkariMaalaus m;
  EXPECT_TRUE(m.Empty());
  EXPECT_EQ(m.Kesto(), 0);
  m.AsetaKlo(600, 540);  // either order
  EXPECT_EQ(m.Alkaa(), 540);
  EXPECT_EQ(m.Loppuu(), 600);
  EXPECT_EQ(m.Kesto(), 60);
  EXPECT_TRUE(m.Maalaa(540));
  EXPECT_TRUE(m.Maalaa(599));
  EXPECT_FALSE(m.Maalaa(600));  // the end minute is outside
  m.AsetaKlo(-1, 700);          // below 0 leaves that end as it was
  EXPECT_EQ(m.Alkaa(), 540);
  EXPECT_EQ(m.Loppuu(), 700);

  TSijLukkariMaalaus kopio;
  kopio.Kloonaa(&m);
  TSijLukkariMaalaus takaisin;
  takaisin.Kloonaa(&kopio);
  EXPECT_EQ(takaisin.Alkaa(), 540);
  EXPECT_EQ(takaisin.Loppuu(), 700);
  EXPECT_EQ(takaisin.Y1(), m.Y1());
  EXPECT_EQ(takaisin.Y2(), m.Y2());

  m.Clear();
  EXPECT_TRUE(m.Empty());
  EXPECT_FALSE(m.Maalaa(600));
}

// The lesson editor's menu, the mass-edit question and the editing chooser
// switch one per-login option, and the placement grids read that same
// option; the next login to a school brings back "only identical".
TEST(SijCtrlIdenttiset, TheGridsReadTheLoginsSwitch) {
  testsupport::TRestore<TVakriLoginOptions> palauta(VakriOptions());
  testsupport::TRestoreBy<bool> koeviikot(NaytaKoeviikot, SetNaytaKoeviikot);
  VainIdenttisetMassana() = false;
  EXPECT_FALSE(TSijCtrl::MuokkaaVainIdenttisia);
  AlustaAsetukset();
  EXPECT_TRUE(TSijCtrl::MuokkaaVainIdenttisia);
  TSijCtrl::MuokkaaVainIdenttisia = false;
  EXPECT_FALSE(VainIdenttisetMassana());
}

TEST(PiirrettavatPaivat, MarksAndQueries) {
  TPiirrettavatPaivat p;
  EXPECT_TRUE(p.PiirretaankoKaikki());
  EXPECT_EQ(p.GetPiirrettavaPaiva(), -1);
  p.Nollaa();
  EXPECT_TRUE(p.PiirretaankoKaikki());  // no day marked means all
  p.Piirra(0);
  p.Piirra(8);
  EXPECT_TRUE(p.PiirretaankoKaikki());
  p.Piirra(5);
  p.Piirra(3);
  EXPECT_FALSE(p.PiirretaankoKaikki());
  EXPECT_EQ(p.GetPiirrettavaPaiva(), 3);
  EXPECT_TRUE(p.IsPiirrettavaPaiva(5));
  EXPECT_FALSE(p.IsPiirrettavaPaiva(4));
  p.Piirra(-1);
  EXPECT_TRUE(p.IsPiirrettavaPaiva(4));
  EXPECT_EQ(p.GetPiirrettavaPaiva(), -1);
}

// ---------------------------------------------------------------------------

class SijCtrlGeometria : public SijCtrlFixture {};

TEST_F(SijCtrlGeometria, LayoutOfOneAndOfSeveralTimetables) {
  struct Tapaus {
    int Leveys, Korkeus, Lukkareita;
    int PaivaLeveys, PaivaKorkeus, PerRivi, LeftMargin;
  };
  const Tapaus tapaukset[] = {
      {706, 404, 1, 140, 0, 1, 3},     // height 0: the control's height is used
      {1008, 604, 3, 99, 300, 2, 5},   // two per row, rows of 300
      {1008, 604, 2, 99, 600, 2, 5},   // one row: rows of 300 would make the column wider than 30 %
      {400, 800, 4, 78, 199, 1, 5},  // a tall control stacks them
  };
  grid->SetGrid(S.Viikko);
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(QStringLiteral("%1x%2 n=%3").arg(t.Leveys).arg(t.Korkeus).arg(t.Lukkareita).toStdString());
    grid->SetBounds(0, 0, t.Leveys, t.Korkeus);
    std::vector<TVakriBaseClass*> kohteet = {S.Ope[0], S.Ope[1], S.Ope[2], S.Ope[3]};
    grid->SetNaytettava(nullptr);
    for (int i = 0; i < t.Lukkareita; ++i) grid->Add(kohteet[static_cast<size_t>(i)]);
    grid->LaskeLukkariKoot();
    EXPECT_EQ(grid->PaivaLeveys(), t.PaivaLeveys);
    EXPECT_EQ(grid->LukkareitaPerRivi(), t.PerRivi);
    EXPECT_EQ(grid->LeftMargin(), t.LeftMargin);
    if (t.PaivaKorkeus == 0)
      EXPECT_EQ(grid->PaivaKorkeus(), t.Korkeus);
    else
      EXPECT_EQ(grid->PaivaKorkeus(), t.PaivaKorkeus);
  }
}

TEST_F(SijCtrlGeometria, MinutesAndWeekdaysToPixelsAndBack) {
  Nayta(S.Ope[0]);
  grid->SetBounds(0, 0, 706, 404);
  grid->LaskeLukkariKoot();
  ASSERT_EQ(grid->PaivaAlkaa(), 480);
  ASSERT_EQ(grid->PaivaLoppuu(), 915);
  // The first start is the top of the row; the last end + 1 its bottom.
  EXPECT_EQ(grid->MinuuttiY(480), 0);
  EXPECT_EQ(grid->MinuuttiY(916), 404);
  EXPECT_EQ(grid->MinuuttiY(570), 90 * 404 / 436);
  // Columns: left margin 3, 140 wide.
  EXPECT_EQ(grid->PaivaX(1), 3);
  EXPECT_EQ(grid->PaivaX(3), 3 + 280);
  struct Piste {
    int X, Paiva;
  };
  for (const Piste& p : {Piste{2, -1}, Piste{3, 1}, Piste{142, 1}, Piste{143, 2}, Piste{702, 5}, Piste{703, -1}}) {
    SCOPED_TRACE(p.X);
    EXPECT_EQ(grid->XPaiva(p.X), p.Paiva);
  }
  // A point in the break between lessons 2 (570..645) and 3 (660..735)
  // belongs to lesson 2 moving down and to lesson 3 moving up.
  const int y = (grid->MinuuttiY(645) + grid->MinuuttiY(660)) / 2;
  ASSERT_GT(y, grid->MinuuttiY(645));
  EXPECT_EQ(grid->TuntiXY(50, y, 1), S.Viikko->GetPaiva(1)->GetRealTunti(1));
  EXPECT_EQ(grid->TuntiXY(50, y, -1), S.Viikko->GetPaiva(1)->GetRealTunti(2));
  EXPECT_EQ(grid->TuntiXY(50, y, 0), nullptr);
  EXPECT_EQ(grid->TuntiXY(2, 10, 0), nullptr);
  // Snapping to minutes and to lessons.
  grid->SetSijMoodi(smMinuutti);
  int yy = grid->MinuuttiY(500);
  EXPECT_EQ(grid->SovitaMinuuttiin(yy, 1), 495);
  EXPECT_EQ(yy, grid->MinuuttiY(495));
  yy = grid->MinuuttiY(500);
  EXPECT_EQ(grid->SovitaMinuuttiin(yy, 4), 510);
  EXPECT_EQ(grid->PisteMinuutti(50, grid->MinuuttiY(600), 1), 600);
  grid->SetSijMoodi(smOppitunti);
  EXPECT_EQ(grid->PisteMinuutti(50, grid->MinuuttiY(600), 1), 570);
  EXPECT_EQ(grid->PisteMinuutti(50, grid->MinuuttiY(600), 4), 645);
}

TEST_F(SijCtrlGeometria, WeekStartingOnSunday) {
  Nayta(S.Ope[0]);
  grid->LaskeLukkariKoot();
  SetKouluWeekStartDay(7);
  // Sunday is the first column; Thursday the fifth and last.
  EXPECT_EQ(grid->PaivaX(7), 3);
  EXPECT_EQ(grid->PaivaX(1), 3 + 140);
  EXPECT_EQ(grid->XPaiva(10), 7);
  EXPECT_EQ(grid->XPaiva(150), 1);
  EXPECT_EQ(grid->XPaiva(700), 4);
}

TEST_F(SijCtrlGeometria, LessonStringOnlyForWholeLessons) {
  Nayta(S.Ope[0]);
  grid->LaskeLukkariKoot();
  TSijGridPaiva* ma = S.Viikko->GetPaiva(1);
  const QByteArray kaksi = OlioIdxBuf(ma->GetRealTunti(1)) + OlioIdxBuf(ma->GetRealTunti(2));
  EXPECT_EQ(grid->TunnitBuf(1, 570, 165), kaksi);
  EXPECT_TRUE(grid->TunnitBuf(1, 580, 155).isEmpty());  // starts inside a lesson
  EXPECT_TRUE(grid->TunnitBuf(1, 570, 150).isEmpty());  // ends inside one
  EXPECT_TRUE(grid->TunnitBuf(6, 570, 75).isEmpty());   // beyond the shown days
  grid->SetSijMoodi(smMinuutti);
  EXPECT_TRUE(grid->TunnitBuf(1, 570, 165).isEmpty());
}

TEST_F(SijCtrlGeometria, AddingAShownObjectAgainAddsNoTimetable) {
  grid->SetGrid(S.Viikko);
  grid->Add(S.Ope[1]);
  grid->Add(S.Ope[0]);
  grid->Add(S.Ope[1]);
  ASSERT_EQ(grid->Lukkarit().size(), 2u);
  // Sorted by caption.
  EXPECT_EQ(grid->Lukkarit()[0]->Naytettava(), S.Ope[0]);
  EXPECT_EQ(grid->Naytettava(), S.Ope[0]);
  grid->Clear(S.Ope[1]);
  ASSERT_EQ(grid->Lukkarit().size(), 1u);
  EXPECT_EQ(grid->Naytettava(), S.Ope[1]);
}

TEST_F(SijCtrlGeometria, SpanFromPixelRowsFollowsPrecision) {
  Nayta(S.Ope[0]);
  grid->LaskeLukkariKoot();
  grid->SetKorostusPaiva(1);
  TSijLukkariMaalaus* k = grid->Korostus();
  k->Aseta(grid->MinuuttiY(700), grid->MinuuttiY(600));
  EXPECT_EQ(k->Alkaa(), 570);
  EXPECT_EQ(k->Loppuu(), 735);
  EXPECT_EQ(k->Y1(), grid->MinuuttiY(570));
  EXPECT_EQ(k->Y2(), grid->MinuuttiY(735));
  // A row in a break leaves that end as it was.
  k->Aseta(grid->MinuuttiY(650), grid->MinuuttiY(800));
  EXPECT_EQ(k->Alkaa(), 570);
  EXPECT_EQ(k->Loppuu(), 825);
  grid->SetSijMoodi(smMinuutti);
  k = grid->Korostus();
  k->Aseta(grid->MinuuttiY(500), grid->MinuuttiY(530));
  EXPECT_EQ(k->Alkaa(), 495);
  EXPECT_EQ(k->Loppuu(), 540);
}

TEST_F(SijCtrlGeometria, StudyWeeksOfASpanAgainstTheOverlapBar) {
  Nayta(S.Ope[0]);
  grid->LaskeLukkariKoot();
  TSijLukkariMaalaus* k = grid->Korostus();
  k->AsetaKlo(570, 660);
  EXPECT_TRUE(MurtoIsZero(k->Vvt()));  // no overlap bar
  TPalkki* varaus = S.K->CreatePalkki(nullptr);
  varaus->SetTyyppi(vakrityyppi::Varaus);
  varaus->SetJakso(S.J1);
  grid->SetPaallekkaisPalkki(varaus);
  EXPECT_TRUE(MurtoEquals(k->Vvt(), MakeMurto(3, 2, true)));
}

}  // namespace
