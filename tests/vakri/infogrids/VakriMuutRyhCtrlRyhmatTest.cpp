/*
 * Checks the group columns of a grid one at a time: the code column with its templates, the
 * maximum size and the two durations. Each test hands a column to the fixture's grid, adds groups
 * made by Ryhma() and asks the column directly for its text, sort value, colour or hint. The
 * editor test goes further: it paints the grid, opens the edit on row 0 and follows a chosen
 * template out through OnEdit.
 */
#include <gtest/gtest.h>

#include "vakri/grid/RyhCtrlTestSupport.h"
#include "platform/Menus.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriVarit.h"

using namespace ryhctrltest;

namespace {

// The colours are loaded in the constructor, before a test compares any. The grid gets the same
// group pointers that koulu created, so a later change such as SetMaxOppLkm shows in the next
// GetInfo without adding the group again.
class RyhmaSarakeTest : public RyhCtrlFixture {
 protected:
  RyhmaSarakeTest() { LataaVarit(nullptr, true); }
  TRyhma* Ryhma(const QString& Tunnus) {
    TRyhma* g = koulu.CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("G"), QString());
    g->SetRyhmaTunnus(Tunnus);
    grid->AddOlio(g);
    return g;
  }
  TVakriKoulu koulu;
};

TEST_F(RyhmaSarakeTest, TemplateCodesAreRecognisedOnlyAtTheStart) {
  struct {
    const char* Tunnus;
    const char* Malli;
  } tapaukset[] = {
      {"#CLASSNAME", "#CLASSNAME"},   {"#STUDENTNAME", "#STUDENTNAME"}, {"#FIRSTPERIOD", "#FIRSTPERIOD"},
      {"#TIMEPERIOD", "#TIMEPERIOD"}, {"#TIMETABLE=dd.mm.", "#TIMETABLE"}, {"#SCHEDULE", "#SCHEDULE"},
      {"A #CLASSNAME", ""},           {"ABC", ""},                       {"", ""},
  };
  // "#TIMETABLE=dd.mm." must give "#TIMETABLE": the format after the equals sign is not part of
  // the result. "A #CLASSNAME" gives an empty string because the code does not stand first.
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Tunnus);
    EXPECT_EQ(RyhmaTunnusMalli(QString::fromUtf8(t.Tunnus)), QString::fromUtf8(t.Malli));
  }
}

TEST_F(RyhmaSarakeTest, EmptyTemplateShowsTheMarkFadedWithItsHint) {
  auto* s = new TRyhmaTunnusSarake;
  grid->AddSarake(s, QStringLiteral("Tunnus"), 80);
  TRyhma* tyhja = Ryhma(QStringLiteral("#CLASSNAME"));
  TRyhma* tavallinen = Ryhma(QStringLiteral("A #CLASSNAME"));
  // The two groups differ only in the "A " before the code. The first counts as a template without
  // a value, the second as plain text whose hint just repeats it.
  EXPECT_EQ(s->GetInfo(tyhja), QStringLiteral("!"));
  EXPECT_TRUE(s->ShowHuomioiMerkki());
  EXPECT_TRUE(s->GetStrSisalto(tyhja).isEmpty()) << "the sort key has no mark";
  EXPECT_EQ(s->TekstiVari(tyhja), s->DisabledTextColor(tyhja, 80));
  EXPECT_TRUE(s->AlwaysShowHint(tyhja));
  const QString hint = s->HintText(tyhja);
  EXPECT_TRUE(hint.contains(QStringLiteral("Luokan nimi tunnuksena. Tunnuksen tieto on kuitenkin tyhjä."))) << hint.toStdString();

  EXPECT_EQ(s->GetInfo(tavallinen), QStringLiteral("A #CLASSNAME"));
  EXPECT_FALSE(s->AlwaysShowHint(tavallinen));
  EXPECT_EQ(s->HintText(tavallinen), QStringLiteral("A #CLASSNAME"));
}

// The editor of a group code offers the code templates, the group's own
// one checked; other columns' editors do not (the editing tests).
TEST_F(RyhmaSarakeTest, GroupCodeEditorOffersTheTemplatesWithTheGroupsOwnChecked) {
  auto* s = new TRyhmaTunnusSarake;
  s->SetEditMode(editText);
  grid->AddSarake(s, QStringLiteral("Tunnus"), 120);
  grid->SetOverrideOikeudet(true);
  Ryhma(QStringLiteral("#STUDENTNAME"));
  TBitmap b;
  grid->PaintTo(b);
  ASSERT_TRUE(grid->StartEdit(s, 0));
  TCustomSarakeEdit* e = grid->Edit();
  // The popup handler runs before the items are read, so their visibility and check marks are
  // those for the group being edited, whose code is #STUDENTNAME.
  e->MainMenuPopup(nullptr);
  EXPECT_TRUE(e->LuoSisaltoMenu()->Visible());
  EXPECT_EQ(e->LuoSisaltoMenu()->Caption(), QStringLiteral("Luo sisältö"));
  for (TMenuItem* m : {e->LuoLkTunnusMenu(), e->LuoOppTunnusMenu(), e->LuoJakPvmTunnusMenu(),
                       e->LuoSijPvmTunnusMenu(), e->LuoJaksoAlkTunnusMenu(), e->LuoJaksoValiTunnusMenu()})
    EXPECT_TRUE(m->Visible()) << m->Caption().toStdString();
  EXPECT_TRUE(e->LuoOppTunnusMenu()->Checked());
  EXPECT_FALSE(e->LuoLkTunnusMenu()->Checked());
  EXPECT_FALSE(e->LuoArvKerratMenu()->Visible());
  // A template chosen becomes the code and is saved.
  QString tallennettu;
  // The handler keeps a reference to tallennettu, so the click must come while that local is
  // alive.
  grid->OnEdit = [&tallennettu](TCustomRyhCtrl*, TObject*, TRyhSarake*, const QString& T, const QString&) {
    tallennettu = T;
    return true;
  };
  e->LuoLkTunnusMenu()->Click();
  EXPECT_EQ(tallennettu, QStringLiteral("#CLASSNAME"));
}

TEST_F(RyhmaSarakeTest, MaximumSizeShowsTheCountInRedWhenExceeded) {
  auto* s = new TRyhmaMaxOppSarake;
  grid->AddSarake(s, QStringLiteral("Max"), 60);
  TRyhma* g = Ryhma(QString());
  EXPECT_TRUE(s->GetInfo(g).isEmpty()) << "maximum 0";
  EXPECT_EQ(s->GetIntSisalto(g), 0);
  EXPECT_FALSE(s->AlwaysShowHint(g));
  for (int i = 0; i < 3; ++i) {
    TResurssi* o = koulu.CreateResurssi(vakrityyppi::Oppilas, 10 + i, QStringLiteral("o%1").arg(i),
                                        QStringLiteral("Opp %1").arg(i), QString(), QStringLiteral("O%1").arg(i),
                                        QString(), QString(), QString());
    g->AddOppResurssi(o);
  }
  g->SetMaxOppLkm(2);
  ASSERT_EQ(g->OppCount(false), 3);
  // The text is the maximum with the actual count in brackets, while the sort value stays the
  // maximum: limit 2 with 3 students gives "2 (3)" and 2.
  EXPECT_EQ(s->GetInfo(g), QStringLiteral("2 (3)"));
  EXPECT_EQ(s->GetIntSisalto(g), 2);
  EXPECT_EQ(s->TekstiVari(g), clRed);
  EXPECT_TRUE(s->HintText(g).contains(QStringLiteral("Ryhmän maksimikoko on 2 ja opiskelijamäärä nyt 3")));
  // A full group is not over its limit: 3 students with limit 3 drop both the brackets and the
  // red.
  g->SetMaxOppLkm(3);
  EXPECT_EQ(s->GetInfo(g), QStringLiteral("3"));
  EXPECT_NE(s->TekstiVari(g), clRed);
}

TEST_F(RyhmaSarakeTest, GroupWithoutDurationShowsZeroInRed) {
  auto* s = new TRyhmaKestoSarake;
  grid->AddSarake(s, QStringLiteral("Kesto"), 60);
  TRyhma* g = Ryhma(QString());
  EXPECT_EQ(s->GetInfo(g), QStringLiteral("0"));
  EXPECT_EQ(s->TekstiVari(g), clRed);
  // For the same group the planned duration stays blank where the actual one shows a zero.
  auto* suun = new TRyhmaSuunniteltuKestoSarake;
  grid->AddSarake(suun, QStringLiteral("Suunniteltu"), 60);
  EXPECT_TRUE(suun->GetInfo(g).isEmpty());
}

}  // namespace
