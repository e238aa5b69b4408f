// The period days editor: loading a period, the working days a date move
// adds, the change checksum, the rights, and an offscreen render of the
// frame and of a year of months.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cmath>
#include <memory>

#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/periods/VakriArkipaivat.h"
#include "vakri/periods/VakriKalenteri.h"
#include "vakri/periods/VakriKalenteriFrame.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/views/VakriVarit.h"

namespace kalenteriframetest {

int32_t Fpv(int y, int m, int d) { return static_cast<int32_t>(EncodeDate(y, m, d)); }

bool FNear(TColor a, TColor b, int tol) {
  a = ColorToRGB(a);
  b = ColorToRGB(b);
  return std::abs(GetRValue(a) - GetRValue(b)) <= tol && std::abs(GetGValue(a) - GetGValue(b)) <= tol &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tol;
}

// Some pixel of the rectangle (in the bitmap) is near the colour.
bool FHasColor(const TBitmap& b, const TRect& r, TColor c, int tol) {
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if (FNear(b.Pixel(x, y), c, tol)) return true;
  return false;
}

}  // namespace kalenteriframetest
using namespace kalenteriframetest;

class KalenteriFrameTest : public ::testing::Test {
 protected:
  KalenteriFrameTest() {
    SetKouluWeekStartDay(1);
    auto user = std::make_unique<TVakriUser>();
    user->SetOnVakriSallittu([](int32_t) { return true; });
    SetVakriUser(std::move(user));
    vienti = RakennaFakeVakriKoulu(FakeVakriDemoKoko(), QStringLiteral("Demolukio"));
    form.SetBounds(0, 0, 760, 420);
    frame = new TVakriKalenteriFrame(&form);
    frame->SetParent(&form);
    form.Show();
  }
  ~KalenteriFrameTest() override {
    frame->OnJaksoMuutos = nullptr;
    form.Hide();
    Application->ProcessMessages();
    SetVakriUser(nullptr);
  }
  TJakso* Jakso(const QString& nimi) {
    TSafeTList* l = vienti->Koulu()->Jaksot();
    for (int i = 0; i < l->Count(); ++i) {
      auto* j = static_cast<TJakso*>(l->Items(i));
      if (j->Nimi() == nimi) return j;
    }
    return nullptr;
  }
  TPvmArray Selected() {
    TPvmArray a;
    frame->Kalenteri->GetPaivatArray(a);
    return a;
  }
  // Types a date into a date field and leaves it.
  void Type(TQuorPvmEdit* f, const QString& text) {
    f->SetText(text);
    frame->UpdateForSave();
  }
  std::unique_ptr<TCliKantaExport> vienti;
  TForm form;
  TVakriKalenteriFrame* frame = nullptr;
};

TEST_F(KalenteriFrameTest, LoadedPeriodMatchesItsChecksumUntilEdited) {
  TJakso* j = Jakso(QStringLiteral("2. jakso"));
  ASSERT_NE(j, nullptr);
  j->SetKuvaus(QStringLiteral("Syksyn toinen"));
  j->SetLaskennallinenPituus(MakeMurto(17, 2, true));
  frame->SetJakso(j);
  EXPECT_EQ(frame->JaksoAlkaa(), j->JaksoAlkaa());
  EXPECT_EQ(frame->JaksoLoppuu(), j->JaksoLoppuu());
  EXPECT_EQ(frame->JaksoNimi(), QStringLiteral("2. jakso"));
  EXPECT_TRUE(frame->Kalenteri->Visible());
  EXPECT_EQ(Selected(), j->Paivat());
  EXPECT_EQ(frame->CrcBufJakso(), j->CrcBufJakso());
  EXPECT_FALSE(frame->IsKuvausChange());
  EXPECT_FALSE(frame->IsViikotChange());

  const struct {
    const char* what;
    std::function<void(TVakriKalenteriFrame*)> edit;
  } edits[] = {
      {"name", [](TVakriKalenteriFrame* f) { f->Nimi->SetText(QStringLiteral("Toinen")); }},
      {"description", [](TVakriKalenteriFrame* f) { f->Kuvaus->SetText(QStringLiteral("muu")); }},
      {"weeks", [](TVakriKalenteriFrame* f) { f->SetLaskennallinenPituus(MakeMurto(8, 1, true)); }},
      {"a day", [j](TVakriKalenteriFrame* f) { f->Kalenteri->MuutaValinta(j->Paivat()[3]); }},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.what);
    frame->SetJakso(j);
    ASSERT_EQ(frame->CrcBufJakso(), j->CrcBufJakso());
    e.edit(frame);
    EXPECT_NE(frame->CrcBufJakso(), j->CrcBufJakso());
  }
  frame->SetJakso(j);
  frame->Kuvaus->SetText(QStringLiteral("muu"));
  EXPECT_TRUE(frame->IsKuvausChange());
  frame->SetJakso(j);
  EXPECT_FALSE(frame->IsKuvausChange());
  EXPECT_EQ(frame->JaksoKuvaus(), QStringLiteral("Syksyn toinen"));
}

TEST_F(KalenteriFrameTest, DateMovesAddWorkingDays) {
  // 1.-5.12.2025, Monday to Friday.
  TJakso* j = Jakso(QStringLiteral("1. jakso"));
  TPvmArray viikko;
  for (int d = 1; d <= 5; ++d) viikko.push_back(Fpv(2025, 12, d));
  j->SetPaivat(viikko);
  frame->SetJakso(j);
  ASSERT_EQ(Selected(), viikko);

  int muutokset = 0;
  frame->OnJaksoMuutos = [&](TObject*) { ++muutokset; };
  // To Sunday 14.12.: the working days, Saturday 13. and Sunday 14.; not
  // Independence Day (Saturday 6.) nor Sunday 7.
  Type(frame->Lop, QStringLiteral("14.12.2025"));
  EXPECT_EQ(frame->JaksoLoppuu(), Fpv(2025, 12, 14));
  TPvmArray odotettu = viikko;
  for (int d : {8, 9, 10, 11, 12, 13, 14}) odotettu.push_back(Fpv(2025, 12, d));
  EXPECT_EQ(Selected(), odotettu);
  EXPECT_GE(muutokset, 1);

  // The first date later: the days before it go.
  Type(frame->Alk, QStringLiteral("3.12.2025"));
  EXPECT_EQ(frame->JaksoAlkaa(), Fpv(2025, 12, 3));
  EXPECT_EQ(Selected().front(), Fpv(2025, 12, 3));

  // A text that is no date gives the field back its date.
  Type(frame->Alk, QStringLiteral("xx"));
  EXPECT_EQ(frame->JaksoAlkaa(), Fpv(2025, 12, 3));

  // Both fields emptied: no dates, no calendar.
  frame->Alk->SetText(QString());
  frame->Lop->SetText(QString());
  frame->UpdateForSave();
  EXPECT_EQ(frame->JaksoAlkaa(), 0);
  EXPECT_EQ(frame->JaksoLoppuu(), 0);
  EXPECT_FALSE(frame->Kalenteri->Visible());
}

TEST_F(KalenteriFrameTest, PeriodWithoutDatesAndRights) {
  TJakso* j = Jakso(QStringLiteral("3. jakso"));
  j->SetPaivat({});
  frame->SetJakso(j);
  EXPECT_TRUE(frame->Alk->Text().isEmpty());
  EXPECT_TRUE(frame->Lop->Text().isEmpty());
  EXPECT_FALSE(frame->Kalenteri->Visible());
  frame->SetWidth(900);  // a resize does not bring the calendar back
  EXPECT_FALSE(frame->Kalenteri->Visible());

  frame->SetMultiSelect(true);
  EXPECT_FALSE(frame->Nimi->Enabled());
  EXPECT_FALSE(frame->Alk->Enabled());
  EXPECT_FALSE(frame->Kalenteri->Enabled());
  EXPECT_TRUE(frame->Kuvaus->Enabled());
  EXPECT_TRUE(frame->Viikot->Enabled());
  frame->SetMultiSelect(false);
  EXPECT_TRUE(frame->Nimi->Enabled());
  SetVakriUser(nullptr);
  frame->SetMultiSelect(false);
  EXPECT_FALSE(frame->Nimi->Enabled());
  EXPECT_FALSE(frame->Kuvaus->Enabled());
}

TEST_F(KalenteriFrameTest, RenderOfADemoPeriod) {
  // The fifth period, 19.4.-17.6.2027: May Day on a Saturday, Ascension Day.
  TJakso* j = Jakso(QStringLiteral("5. jakso"));
  ASSERT_NE(j, nullptr);
  j->SetPaivat(AikavalinPaivat(j->JaksoAlkaa(), j->JaksoLoppuu(), false, false));
  frame->SetJakso(j);
  TQuorCalendarGroup* g = frame->Kalenteri;
  ASSERT_EQ(g->CalendarCount(), 3);
  EXPECT_EQ(frame->CalColumns(), 3);
  TBitmap b;
  form.PaintTo(b);
  b.ToImage().save(testsupport::TempDir() + QStringLiteral("jaksokalenteri.png"));

  // The May month: its place in the frame and some of its cells.
  TQuorCalendar* may = g->Calendar(1);
  ASSERT_EQ(may->Month(), 5);
  const TPoint o = may->ClientToParent(TPoint(0, 0), &form);
  EXPECT_EQ(o.X, g->CalendarWidth() + 1);
  EXPECT_EQ(o.Y, 40 + 1);
  auto cell = [&](int d) {
    const TPoint p = may->DateToXY(Fpv(2027, 5, d));
    TRect r = may->CellRect(p.X, p.Y);
    return TRect(r.Left + o.X, r.Top + o.Y, r.Right + o.X, r.Bottom + o.Y);
  };
  // A chosen working day on the group-selection colour.
  const TRect valittu = cell(4);
  EXPECT_TRUE(FNear(b.Pixel(valittu.Left + 1, valittu.Top + 1), VakriVarit().clRyhValinta, 2));
  // Ascension Day 6.5. and Sunday 2.5. are not chosen and drawn red.
  for (int d : {6, 2}) {
    SCOPED_TRACE(d);
    const TRect r = cell(d);
    EXPECT_TRUE(FNear(b.Pixel(r.Left + 1, r.Top + 1), clWhite, 2));
    EXPECT_TRUE(FHasColor(b, r, clRed, 60));
  }
}

TEST_F(KalenteriFrameTest, RenderOfAYearOfMonths) {
  TQuorCalendarGroup* g = frame->Kalenteri;
  g->SetStartDate(Fpv(2025, 8, 1));
  g->SetEndDate(Fpv(2026, 7, 31));
  g->AlustaKalenteri(AikavalinPaivat(Fpv(2025, 8, 4), Fpv(2025, 12, 19), false, false));
  ASSERT_EQ(g->CalendarCount(), 12);
  EXPECT_EQ(g->Width(), 4 * g->CalendarWidth() + 2);
  EXPECT_EQ(g->Height(), 3 * g->CalendarHeight() + 2);
  TBitmap b;
  g->PaintTo(b);
  b.ToImage().save(testsupport::TempDir() + QStringLiteral("vuosikalenteri.png"));
  // December 2025 (the fifth month: row 2, column 1).
  TQuorCalendar* dec = g->Calendar(4);
  ASSERT_EQ(dec->Month(), 12);
  EXPECT_EQ(dec->Left(), 1);
  EXPECT_EQ(dec->Top(), g->CalendarHeight() + 1);
  auto cell = [&](int d) {
    const TPoint p = dec->DateToXY(Fpv(2025, 12, d));
    TRect r = dec->CellRect(p.X, p.Y);
    return TRect(r.Left + dec->Left(), r.Top + dec->Top(), r.Right + dec->Left(), r.Bottom + dec->Top());
  };
  EXPECT_TRUE(FNear(b.Pixel(cell(5).Left + 1, cell(5).Top + 1), VakriVarit().clRyhValinta, 2));
  EXPECT_TRUE(FHasColor(b, cell(6), clRed, 60));  // Independence Day
  EXPECT_TRUE(FNear(b.Pixel(cell(6).Left + 1, cell(6).Top + 1), clWhite, 2));
  // Week 49 in the week column of December's first row (1.-7.12.).
  EXPECT_EQ(dec->RowWeek(1), 49);
}
