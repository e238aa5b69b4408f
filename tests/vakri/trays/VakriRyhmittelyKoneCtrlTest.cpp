// The course-tray panel: its parts and buttons, filling the surface from a
// tray's chains, the analysis of a selected group, the selection kept
// across a refresh, the update timer during drags, the drop rules and the
// popup menu's entries and commands.
#include <gtest/gtest.h>

#include <QDir>
#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOption>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "Utils/SafeStringList.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "support/KayttajanSyote.h"
#include "support/RealInput.h"
#include "support/Kehys.h"
#include "support/TestSupport.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/TarjotinPintaKoulu.h"
#include "vakri/trays/VakriRyhmittelyKoneCtrl.h"
#include "vakri/views/VakriInfoCtrl.h"
#include "vakri/views/VakriInfoPaneelit.h"
#include "vakri/views/VakriVarit.h"

namespace {

// Fixture that puts one TRyhKoneCtrl in a plain form and replaces the globals it works with: the
// user, the update timer and the scripted message answers. Tests that need data call Rakenna()
// first. P is created with F as its owner and is not deleted here, so it must not be used once F
// is reset.
class RyhKoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LataaVarit(nullptr, true);
    auto u = std::make_unique<TVakriUser>();
    // Right 19 is the only one a test can withdraw. The lambda reads Oikeus19 whenever the right
    // is asked, so a change counts from the next question on, but entries already enabled stay so
    // until the panel is refreshed.
    u->SetOnVakriSallittu([this](int32_t Oikeus) { return Oikeus != 19 || Oikeus19; });
    SetVakriUser(std::move(u));
    // The setter hands back the timer that was in place, and TearDown needs that pointer. The
    // fixture's own timer lets the drag tests read whether updates are on.
    VanhaAjastin = SetVakriUpdateTimer(&Ajastin);
    F = std::make_unique<TForm>(nullptr);
    F->SetBounds(0, 0, 1000, 700);
    P = new TRyhKoneCtrl(F.get());
    P->SetAlign(alClient);
    P->SetKoulu(S.K);
    P->SetJJarj(S.JJ);
    P->SetJakso(S.J1);
    // Stands in for the program's supplier of chains. It empties the panel before adding, so
    // running it twice does not double the chains, and with no tray selected it leaves the panel
    // empty. UpdateKone comes last because the surface is built from what was added.
    P->OnTarjotinChanged = [this](TObject*) {
      P->ClearKetjut();
      if (P->ValittuTarjotin())
        for (auto& k : S.Ketjut) P->Add(k.get());
      P->UpdateKone();
    };
  }
  // The form goes first, while the timer and the user it was built with are still in place. The
  // old timer is put back before the member Ajastin is destroyed, so the global never points to a
  // dead object. A question that was expected but not asked makes the test fail here.
  void TearDown() override {
    F.reset();
    SetVakriUpdateTimer(VanhaAjastin);
    SetVakriUser(nullptr);
    Screen->SetCursor(crDefault);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }
  // The demo-like tray: two weekly-hour amounts, tray chains and depot
  // groups; OPE0 teaches in chain 1 and in the depot group BI1.1.
  void Rakenna() {
    // The student numbers decide the conflicts. Chain 1 has students 0 to 3 and OPE0, chain 2 only
    // student 4. V1 has student 5 but also OPE0, so it clashes with chain 1 by teacher; V2 has 0
    // and 6 and clashes by student 0. Neither clashes with chain 2.
    K1 = S.Lisaa({S.Ryhma(QStringLiteral("MAA1.1"), nullptr, {0, 1, 2}), S.Ryhma(QStringLiteral("ENA2.1"), nullptr, {3}),
                  S.Ryhma(QStringLiteral("HI1.1"))},
                 2, QStringLiteral("1"));
    K1->AddResurssi(S.Ope[0]);
    K2 = S.Lisaa({S.Ryhma(QStringLiteral("FY1.1"), nullptr, {4})}, 2, QStringLiteral("2"));
    Bi = S.Ryhma(QStringLiteral("BI1.1"), nullptr, {5});
    V1 = S.Lisaa({Bi}, 2);
    V1->AddResurssi(S.Ope[0]);
    V2 = S.Lisaa({S.Ryhma(QStringLiteral("PS1.1"), nullptr, {0, 6})}, 2);
    V3 = S.Lisaa({S.Ryhma(QStringLiteral("KE1.1")), S.Ryhma(QStringLiteral("KE1.2")), S.Ryhma(QStringLiteral("KE1.3"))},
                 2);
    // K3 and V4 have three weekly hours, the rest two. The larger amount is laid out first, so
    // area 0 holds K3 and V4 and area 1 the others; the chain boxes run K3, K1, K2. The indexes 0,
    // 1 and 2 in the tests rest on this order.
    K3 = S.Lisaa({S.Ryhma(QStringLiteral("LI3.1"))}, 3, QStringLiteral("3"));
    V4 = S.Lisaa({S.Ryhma(QStringLiteral("MU1.1"))}, 3);
    S.K->HandleChanges();
    P->AddTarjotin(S.T);
    F->Show();
    P->PaivitaRuutu(S.T, true);
    Application->ProcessMessages();
  }
  TTarjotinCtrl* C() const { return P->TarjotinCtrl(); }
  // Gives null for a bar that has no item of its own, such as the second bar of the depot chain
  // V3, which is drawn in the item of its base bar.
  TTarjotinItem* Item(const TPalkki* p) const { return S.ItemOf(C(), p); }
  // Centre of the bar's item in surface coordinates. The bar must have an item, as the result is
  // not checked for null. Ask again after a refresh, because the items are made anew.
  TPoint Keski(const TPalkki* p) const {
    TTarjotinItem* i = Item(p);
    return TPoint(i->Left + i->Width / 2, i->Top + i->Height / 2);
  }
  // Sets the selection directly, with no mouse events, unlike ValitseKetju, which goes through a
  // press and a release.
  void Valitse(const TPalkki* p) { C()->SetSelectedItem(Item(p)); }
  // Presses 5 pixels under the box's top edge, in its caption, where no group lies, so the chain
  // itself is selected. Box 1 is chain 1 in the data of Rakenna().
  void ValitseKetju(int Box) {
    TTarjotinKetjuBox* b = C()->KetjuBox(Box);
    SendMouseDown(C(), mbLeft, {}, b->Left + 30, b->Top + 5);
    SendMouseUp(C(), mbLeft, {}, b->Left + 30, b->Top + 5);
  }

  TarjotinPintaKoulu S;
  TVakriUpdateTimer Ajastin;
  TVakriUpdateTimer* VanhaAjastin = nullptr;
  bool Oikeus19 = true;
  std::unique_ptr<TForm> F;
  TRyhKoneCtrl* P = nullptr;
  TInteractionScript Script;
  TPalkki* K1 = nullptr;
  TPalkki* K2 = nullptr;
  TPalkki* K3 = nullptr;
  TRyhma* Bi = nullptr;
  TPalkki* V1 = nullptr;
  TPalkki* V2 = nullptr;
  TPalkki* V3 = nullptr;
  TPalkki* V4 = nullptr;
};

// Rakenna() is not called, so the panel has no tray. The rectangle is left, top, right, bottom:
// the first button is 110 wide and 25 high, and the next one starts 5 pixels after it, at 115.
TEST_F(RyhKoneTest, WithoutTraysOnlyANewTrayCanBeMade) {
  F->Show();
  P->PaivitaRuutu(nullptr, true);
  EXPECT_EQ(P->Tabi()->Tabs()->Count(), 0);
  EXPECT_FALSE(C()->Visible());
  EXPECT_TRUE(P->UusiButton()->Enabled());
  EXPECT_FALSE(P->PoistaButton()->Enabled());
  EXPECT_FALSE(P->OminButton()->Enabled());
  EXPECT_FALSE(P->KoneButtonSave()->Enabled());
  EXPECT_FALSE(P->OptimoiCheck()->Enabled());
  // The button row as laid out.
  EXPECT_EQ(P->UusiButton()->BoundsRect(), TRect(0, 5, 110, 30));
  EXPECT_EQ(P->PoistaButton()->Left(), 115);
  EXPECT_EQ(P->OminButton()->Left(), 230);
  EXPECT_EQ(P->KoneButtonSave()->Left(), 355);
  EXPECT_EQ(P->OptimoiCheck()->Left(), 475);
  EXPECT_EQ(P->UusiButton()->Caption(), QStringLiteral("Uusi tarjotin"));
  EXPECT_EQ(P->OptimoiCheck()->Caption(), QStringLiteral("Optimoi valinnat"));
  ASSERT_TRUE(P->InfoArea()) << "built on the first showing";
  EXPECT_EQ(P->InfoArea()->InfoAreasCount(), 3);
  // The refresh after this is needed: the button takes its state from the right when the panel is
  // updated, not when the right changes.
  Oikeus19 = false;
  P->PaivitaRuutu(nullptr, true);
  EXPECT_FALSE(P->UusiButton()->Enabled());
}

// Follows the data of Rakenna() to the surface: two weekly-hour amounts give two areas, and the
// three named chains K1, K2 and K3 give three boxes. Depot chains get items but no box.
TEST_F(RyhKoneTest, TheSurfaceIsFilledFromTheTraysChains) {
  Rakenna();
  EXPECT_EQ(P->Tabi()->Tabs()->Strings(0), QStringLiteral("Syksyn tarjotin"));
  EXPECT_EQ(P->ValittuTarjotin(), S.T);
  EXPECT_TRUE(P->PoistaButton()->Enabled());
  EXPECT_FALSE(P->KoneButtonSave()->Enabled()) << "only with optimisation on";
  ASSERT_EQ(C()->AlueBoxCount(), 2);
  EXPECT_EQ(C()->KetjuBoxCount(), 3);
  // A tray chain of three bars is a box of three items; a depot chain of
  // three is one item of its base bar.
  for (TPalkki* p = K1; p; p = p->KetjuNext) EXPECT_TRUE(Item(p));
  ASSERT_TRUE(Item(V3));
  EXPECT_FALSE(Item(V3->KetjuNext));
  // The one item for V3 shows the caption of the base bar, yet still holds all three bars, which
  // is how a drag of it can later report a count of 3.
  EXPECT_EQ(Item(V3)->Caption1()->Text, V3->Caption());
  EXPECT_EQ(Item(V3)->Palkit().size(), 3u);
  // The larger weekly hours first.
  EXPECT_TRUE(C()->AlueBox(0)->Caption().startsWith(QStringLiteral("Tuntimäärä: 3")));
}

TEST_F(RyhKoneTest, SelectingAGroupShowsConflictsDuplicatesAndItsCourse) {
  Rakenna();
  C()->SetNaytaTuplat(true);
  Valitse(V1);
  // OPE0 teaches chain 1 too: its box is blocked and names the teacher.
  TTarjotinKetjuBox* b1 = nullptr;
  TTarjotinKetjuBox* b2 = nullptr;
  // Boxes are found by their base bar and not by index. The two pointers are used to the end of
  // the test, so no step below may refresh the panel and make the boxes again.
  for (int i = 0; i < C()->KetjuBoxCount(); ++i) {
    if (C()->KetjuBox(i)->OrigPalkki() == K1) b1 = C()->KetjuBox(i);
    if (C()->KetjuBox(i)->OrigPalkki() == K2) b2 = C()->KetjuBox(i);
  }
  ASSERT_TRUE(b1 && b2);
  EXPECT_FALSE(b1->Enabled());
  EXPECT_EQ(b1->ErrorString(), QStringLiteral(" (O: OPE0)"));
  EXPECT_TRUE(b2->Enabled());
  EXPECT_TRUE(b2->ErrorString().isEmpty());

  // PS1.1 shares student 0 with MAA1.1: a student conflict, and the
  // duplicate count on the depot group.
  Valitse(K1);
  // Student 0 is the only one in both MAA1.1 {0, 1, 2} and PS1.1 {0, 6}, which makes the count 1.
  EXPECT_EQ(Item(V2)->Caption2()->Text, QStringLiteral("1 kpl"));
  // BI1.1 has only student 5, who is not in chain 1, so this 1 comes from OPE0 alone.
  EXPECT_TRUE(Item(V1)->Caption2()->Text.startsWith(QStringLiteral("1"))) << "the shared teacher";
  EXPECT_TRUE(Item(V4)->Caption2()->Text.isEmpty()) << "other weekly hours: no count";

  // Overlaps allowed: the box takes the text but stays open.
  P->SetSalliPaallekkaisyydet(true);
  // V1 is selected again so that the analysis runs under the new setting; the selection had moved
  // to K1 in between.
  Valitse(V1);
  EXPECT_TRUE(b1->Enabled());
  EXPECT_FALSE(b1->ErrorString().isEmpty());

  // A study-unit tray: no analysis at all.
  P->SetSalliPaallekkaisyydet(false);
  // The tray and the surface each have this flag, and the test sets both.
  S.T->SetOpintojaksoTarjotin(true);
  // Turned on just before the study-unit flag is set, so the false expected below shows that the
  // flag switched the counts off.
  C()->SetNaytaTuplat(true);
  C()->SetOpintojaksoTarjotin(true);
  // V1 is still selected from the step before. Clearing first makes the next Valitse a real change
  // of selection.
  C()->ClearSelection();
  Valitse(V1);
  EXPECT_TRUE(b1->Enabled());
  EXPECT_TRUE(b1->ErrorString().isEmpty());
  EXPECT_FALSE(C()->NaytaTuplat());
  EXPECT_TRUE(P->SalliPaallekkaisyydet()) << "a study-unit tray allows overlaps";
  S.T->SetOpintojaksoTarjotin(false);
}

// The pointer over a tray chain fills the tray-group panel with that
// chain's groups, and again for the next chain.
TEST_F(RyhKoneTest, ThePointerOverAChainFillsTheTrayGroupPanel) {
  Rakenna();
  QWidget* w = C()->Widget();
  TTarjotinRyhInfoPanel* ryh = P->TarjotinKetjuInfoPanel();
  ASSERT_NE(ryh, nullptr);
  // Sends a real move to the window, with the point converted from surface to window coordinates,
  // then lets the events run so that the panels are filled before the checks. The position is
  // looked up at the time of the call.
  auto yli = [&](const TPalkki* p) {
    const TPoint k = Keski(p);
    QTest::mouseMove(realinput::WindowOf(w), realinput::InWindow(w, QPoint(k.X, k.Y)));
    Application->ProcessMessages();
  };
  // The pointer is on the second group of the chain, but the panel reports the base bar K1 and
  // lists the groups from the start: index 1 is the first group, index 2 the second.
  yli(K1->KetjuNext);
  EXPECT_EQ(ryh->OrigPalkki(), K1);
  EXPECT_EQ(ryh->GetText(0, 1), K1->SingleCaption());
  EXPECT_EQ(ryh->GetText(0, 2), K1->KetjuNext->SingleCaption());
  yli(K2);
  EXPECT_EQ(ryh->OrigPalkki(), K2);
  EXPECT_EQ(ryh->GetText(0, 1), K2->SingleCaption());
  // Chain 2 has one group only. The empty text shows that the second name left by chain 1 was
  // cleared and not just overwritten where there was something new.
  EXPECT_TRUE(ryh->GetText(0, 2).isEmpty());
  EXPECT_EQ(P->TuntikaavioPanel()->Kaavio()->TuntikaavioSelectedIdx(), OlioIdx(K2));
}

// The tray-group panel shows the chain as it is after a change: a group
// joined to the shown chain gets its column without the pointer leaving
// the chain, and a chain that left the shown tray is no longer shown.
TEST_F(RyhKoneTest, TheTrayGroupPanelFollowsChangesOfTheShownChain) {
  Rakenna();
  QWidget* w = C()->Widget();
  TTarjotinRyhInfoPanel* ryh = P->TarjotinKetjuInfoPanel();
  ASSERT_NE(ryh, nullptr);
  auto yli = [&](const TPalkki* p) {
    const TPoint k = Keski(p);
    QTest::mouseMove(realinput::WindowOf(w), realinput::InWindow(w, QPoint(k.X, k.Y)));
    Application->ProcessMessages();
  };
  yli(K1);
  yli(K2);
  // These are preconditions: if chain 2 were not shown with exactly one group now, the later check
  // for a second group would prove nothing.
  ASSERT_EQ(ryh->GetText(0, 1), K2->SingleCaption());
  ASSERT_TRUE(ryh->GetText(0, 2).isEmpty());

  // The server joins a new group to chain 2, as after a drop on its bar.
  TPalkki* uusi = S.Ketju({S.Ryhma(QStringLiteral("GE1.1"), nullptr, {7})}, SkMurto(2), S.J1);
  // The model is changed between HandleBeforeChange and HandleAfterChange, as the panel must let
  // go of its items before the bars change and build them again afterwards.
  P->HandleBeforeChange(nullptr);
  // The chain is linked in both directions, so both pointers have to be set. With KetjuNext alone
  // the new bar would not find its way back to the base bar K2.
  K2->KetjuNext = uusi;
  uusi->KetjuPrev = K2;
  K2->AnnounceChange();
  uusi->AddTarjotin(S.T, true);
  S.K->HandleChanges();
  P->HandleAfterChange(nullptr);
  // No mouse event has been sent since the change, so the new name can only come from the refresh
  // itself.
  EXPECT_EQ(ryh->GetText(0, 2), QStringLiteral("GE1.1")) << "right after the change";
  yli(uusi);
  EXPECT_EQ(ryh->OrigPalkki(), K2);
  EXPECT_EQ(ryh->GetText(0, 1), K2->SingleCaption());
  EXPECT_EQ(ryh->GetText(0, 2), QStringLiteral("GE1.1")) << "with the pointer over the joined group";

  // Chain 2 moves to another tray: this tray's panel no longer shows it.
  P->HandleBeforeChange(nullptr);
  // Only the panel's own list changes: it is refilled with the chains of S other than K2, whose
  // bars stay as they were. The pointer also stays where chain 2 was, so the panel must drop the
  // chain without a move event.
  P->ClearKetjut();
  for (auto& k : S.Ketjut)
    if (k->OrigPalkki() != K2) P->Add(k.get());
  P->HandleAfterChange(nullptr);
  EXPECT_EQ(ryh->OrigPalkki(), nullptr);
  EXPECT_TRUE(ryh->GetText(0, 1).isEmpty());
}

// A click with the pointer held still shows what it selected: a chain's
// caption that chain, then a group of another chain that group's chain, a
// depot group that group; in both panels and on the screen.
TEST_F(RyhKoneTest, AClickShowsTheClickedChainOrGroupInThePanels) {
  Rakenna();
  QWidget* w = C()->Widget();
  TTarjotinRyhInfoPanel* ryh = P->TarjotinKetjuInfoPanel();
  TTuntikaavioInfoPanel* kaavio = P->TuntikaavioPanel();
  ASSERT_TRUE(ryh && ryh->Parent() && kaavio);
  // The move comes first and its events are handled before the click at the same point, so what is
  // checked afterwards is the state after the click with no further movement.
  auto klikkaa = [&](TPoint k) {
    const QPoint q = realinput::InWindow(w, QPoint(k.X, k.Y));
    QTest::mouseMove(realinput::WindowOf(w), q);
    Application->ProcessMessages();
    QTest::mouseClick(realinput::WindowOf(w), Qt::LeftButton, {}, q);
    Application->ProcessMessages();
  };
  // A point in the chain's caption, well to the right but still 5 pixels from the top, so that the
  // click hits the box and not one of its groups. A missing box is recorded as a failure and gives
  // the point 0, 0.
  auto otsikko = [&](const TPalkki* p) {
    for (int i = 0; i < C()->KetjuBoxCount(); ++i)
      if (TTarjotinKetjuBox* b = C()->KetjuBox(i); b->OrigPalkki() == p) return TPoint(b->Left + 200, b->Top + 5);
    ADD_FAILURE() << "no chain box";
    return TPoint();
  };
  // What the panel's area shows on the screen, and what it would paint now.
  QWidget* alue = ryh->Parent()->Widget();
  // Copies the pixels that are really on the screen, cut from the window at the area's offset. If
  // a panel took new contents without repainting, this picture would still show the old ones.
  auto naytolla = [&] {
    const QPoint o = alue->mapTo(alue->window(), QPoint(0, 0));
    return alue->screen()
        ->grabWindow(alue->window()->winId(), o.x(), o.y(), alue->width(), alue->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };
  // Paints the area anew from its present state. Both pictures are converted to the same format,
  // so that the comparison is of pixels and not of storage formats.
  auto tuore = [&] { return alue->grab().toImage().convertToFormat(QImage::Format_RGB32); };

  // The points are worked out here, before the first click, so they hold only as long as the
  // clicks do not move boxes or items. For a group inside a chain both panels are expected to show
  // the chain's base bar.
  const struct {
    const char* Mita;
    TPoint Kohta;
    TPalkki* Ketju;
    TPalkki* Kaavio;
  } tapaukset[] = {
      {"the caption of chain 1", otsikko(K1), K1, K1},
      {"the caption of chain 2", otsikko(K2), K2, K2},
      {"a group of chain 1", Keski(K1->KetjuNext), K1, K1},
      {"a depot group", Keski(V1), V1, V1},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Mita);
    klikkaa(t.Kohta);
    EXPECT_EQ(ryh->OrigPalkki(), t.Ketju);
    EXPECT_EQ(ryh->GetText(0, 1), t.Ketju->SingleCaption());
    EXPECT_EQ(kaavio->Palkki(), t.Kaavio);
    EXPECT_EQ(kaavio->Kaavio()->TuntikaavioSelectedIdx(), OlioIdx(t.Kaavio));
    EXPECT_TRUE(naytolla() == tuore()) << "the panel's area on the screen is not what it holds";
  }
  // The last case clicked V1, so the selection must have ended there.
  EXPECT_EQ(C()->SelectedItem(), Item(V1));
}

// The tray surface's panel is framed by a flat bevel.
TEST_F(RyhKoneTest, TheTrayPanelHasAFlatFrame) {
  Rakenna();
  EXPECT_TRUE(LitteaKehys(C()->Parent()));
}

// With the lesson editor open, a group clicked on the surface opens in it.
TEST_F(RyhKoneTest, AnOpenLessonEditorFollowsTheClickedGroup) {
  Rakenna();
  // Deletes the editor when the test ends, also when an ASSERT leaves the function early. Without
  // it an open editor would remain for the next test. If none was opened, deleting null does
  // nothing.
  struct TSulje {
    ~TSulje() { delete Editori(); }
  } sulje;
  AvaaEditori(S.K, K1, C(), K1->Idx(), S.J1, nullptr);
  ASSERT_NE(Editori(), nullptr);
  // Gives 0 when there is no editor, so an editor that closed on the click would fail the
  // comparison rather than crash.
  auto naytetty = [] { return Editori() ? Editori()->Active().PalkkiId : 0u; };
  EXPECT_EQ(naytetty(), K1->Idx());
  F->Show();
  // The editor was opened after the form, so the form is made active again before the click is
  // sent to its surface.
  Screen->SetActiveForm(F.get());
  QWidget* w = C()->Widget();
  const TPoint k = Keski(K2);
  QTest::mouseClick(realinput::WindowOf(w), Qt::LeftButton, {}, realinput::InWindow(w, QPoint(k.X, k.Y)));
  Application->ProcessMessages();
  EXPECT_EQ(naytetty(), K2->Idx());
}

TEST_F(RyhKoneTest, TheSameGroupIsSelectedAgainAfterARefresh) {
  Rakenna();
  // A group in the middle of a chain is chosen, so that falling back to the chain's first group
  // after the refresh would be noticed.
  Valitse(K1->KetjuNext);
  // The old item carries a colour no group gets: a new item may take the
  // freed item's address, never its colour.
  const TColor merkki = static_cast<TColor>(0x123456);
  C()->SelectedItem()->SetColor(merkki);
  P->HandleBeforeChange(nullptr);
  // Letting go of the selection matters here: the item is about to be destroyed, and a kept
  // pointer would dangle.
  EXPECT_EQ(C()->SelectedItem(), nullptr);
  P->HandleAfterChange(nullptr);
  ASSERT_TRUE(C()->SelectedItem());
  EXPECT_NE(C()->SelectedItem()->Color(), merkki) << "every item was made again";
  EXPECT_EQ(C()->SelectedItem()->Palkki(), K1->KetjuNext);

  ValitseKetju(1);
  // The bar is remembered and not the box. The bar belongs to the model and outlives the refresh,
  // while the box is made again.
  TPalkki* ketju = C()->SelectedKetjuBox()->OrigPalkki();
  P->HandleBeforeChange(nullptr);
  P->HandleAfterChange(nullptr);
  ASSERT_TRUE(C()->SelectedKetjuBox());
  EXPECT_EQ(C()->SelectedKetjuBox()->OrigPalkki(), ketju);
}

TEST_F(RyhKoneTest, TheUpdateTimerIsOffDuringEveryDrag) {
  Rakenna();
  std::vector<int> pudotukset;
  // Notes the timer's state at the moment of the drop: 1 for running, 0 for stopped.
  P->OnTarjotinDragDrop = [&](TObject*, TTarjotin*, TPalkki*, TPalkki*, TPalkki*, int) {
    pudotukset.push_back(Ajastin.Enabled() ? 1 : 0);
  };
  // Inside the box of chain 2, which V2 can join as they have the same weekly hours and no common
  // student or teacher. The other point lies in the area of three weekly hours, where V2 with its
  // two is refused.
  const TPoint kohde(C()->KetjuBox(2)->Left + 150, C()->KetjuBox(2)->Top + 20);
  const TPoint muualle(C()->AlueBox(0)->Left + 5, C()->AlueBox(0)->Top + 5);
  ASSERT_TRUE(Ajastin.Enabled());
  // A drop, a refused drop, Escape and another window taking the mouse.
  for (int tapaus = 0; tapaus < 4; ++tapaus) {
    SCOPED_TRACE(tapaus);
    const TPoint alku = Keski(V2);
    SendMouseDown(C(), mbLeft, {}, alku.X, alku.Y);
    // A move of 3 pixels with the button down is enough to start the drag, and the timer must stop
    // at once, before any target is reached.
    SendMouseMove(C(), {ssLeft}, alku.X + 3, alku.Y);
    EXPECT_FALSE(Ajastin.Enabled());
    const TPoint p = tapaus == 1 ? muualle : kohde;
    SendMouseMove(C(), {ssLeft}, p.X, p.Y);
    EXPECT_FALSE(Ajastin.Enabled());
    if (tapaus == 2) SendKeyDown(C(), VK_ESCAPE);
    // Lives for one round only and is shown only in the last case. There the activation goes to it
    // and back, which must end the drag.
    TForm toinen(nullptr);
    if (tapaus == 3) {
      toinen.Show();
      Screen->SetActiveForm(&toinen);
      Screen->SetActiveForm(F.get());
    }
    // The button is released in all four cases. After Escape or the loss of the mouse this must
    // not count as a drop, even though the pointer is over a valid target.
    SendMouseUp(C(), mbLeft, {}, p.X, p.Y);
    EXPECT_TRUE(Ajastin.Enabled());
  }
  // The braces make a vector with one element of value 0, not an empty one. It therefore checks
  // two things: a single drop in four rounds, and the timer stopped during it.
  EXPECT_EQ(pudotukset, std::vector<int>{0}) << "one drop, made with the timer off";
}

// Drop rules: what is dragged, where it lands, the right, overlaps.
TEST_F(RyhKoneTest, DropRules) {
  Rakenna();
  // One record for four different callbacks. A callback without a number leaves N at -1, and the
  // unused bars stay null.
  struct TTapahtuma {
    QString Nimi;
    TPalkki* A = nullptr;
    TPalkki* B = nullptr;
    TPalkki* C = nullptr;
    int N = -1;
  };
  std::vector<TTapahtuma> tapahtumat;
  // The handlers only record and change nothing in the model, so all the cases in the table start
  // from the same tray.
  P->OnTarjotinDragDrop = [&](TObject*, TTarjotin* t, TPalkki* p, TPalkki* emo, TPalkki* kohta, int n) {
    EXPECT_EQ(t, S.T);
    tapahtumat.push_back({QStringLiteral("TPAL"), p, emo, kohta, n});
  };
  P->OnPoistaTarjotinPalkki = [&](TPalkki* p, int k) { tapahtumat.push_back({QStringLiteral("DELP"), p, nullptr, nullptr, k}); };
  P->OnYhdistaVarikkoPalkkeja = [&](TPalkki* a, TPalkki* b) { tapahtumat.push_back({QStringLiteral("PAL+"), a, b}); };
  P->OnMuutaJarj = [&](TPalkki* a, TPalkki* b) { tapahtumat.push_back({QStringLiteral("TPAJ"), a, b}); };

  // Gives null for a bar that is not the base of a tray chain. boxinTyhja uses the result
  // unchecked, so it may only be called with K1, K2 or K3.
  auto box = [&](TPalkki* emo) {
    for (int i = 0; i < C()->KetjuBoxCount(); ++i)
      if (C()->KetjuBox(i)->OrigPalkki() == emo) return C()->KetjuBox(i);
    return static_cast<TTarjotinKetjuBox*>(nullptr);
  };
  // Near the lower right corner of the box, beyond its groups. A drop there names the chain only,
  // so the target group in the event is null.
  auto boxinTyhja = [&](TPalkki* emo) {
    TTarjotinKetjuBox* b = box(emo);
    return TPoint(b->Right() - 10, b->Top + b->Height - 4);
  };
  auto tyhjaVarikko = [&](int Alue) {
    TTarjotinAlueBox* a = C()->AlueBox(Alue);
    return TPoint(a->Right() - 30, a->Top + a->Height - 8);
  };
  // InfoY divides an area: 2 pixels above it is still tray space, while the bottom of the area,
  // used by tyhjaVarikko, is depot space.
  auto tyhjaTarjotin = [&](int Alue) {
    TTarjotinAlueBox* a = C()->AlueBox(Alue);
    return TPoint(a->Left + 30, a->InfoY - 2);
  };
  // Selection and target are stored as functions because they must run inside the loop, one after
  // the other. The four last fields matter only when the drop is accepted, and N is compared only
  // if it is 0 or more.
  struct Tapaus {
    const char* Nimi;
    std::function<void()> Valinta;
    std::function<TPoint()> Kohta;
    bool Oikeus;
    bool Salli;
    bool Hyvaksy;
    QString Tapahtuma;
    TPalkki* A;
    TPalkki* B;
    TPalkki* Cc;
    int N;
  };
  // For TPAL the number is how many bars move: 1 for V2, 3 for the chain V3. For DELP it is the
  // kind of removal: 0 takes one group from its bar, 1 a whole chain from the tray. The combining
  // case joins V2 of two weekly hours with V4 of three, so equal hours are not required between
  // depot groups.
  const std::vector<Tapaus> tapaukset = {
      {"depot group onto a free chain", [&] { Valitse(V2); }, [&] { return boxinTyhja(K2); }, true, false, true,
       QStringLiteral("TPAL"), V2, K2, nullptr, 1},
      {"depot chain of three joins with its count", [&] { Valitse(V3); }, [&] { return boxinTyhja(K2); }, true, false,
       true, QStringLiteral("TPAL"), V3, K2, nullptr, 3},
      {"depot group to empty tray space makes a bar", [&] { Valitse(V2); }, [&] { return tyhjaTarjotin(1); }, true,
       false, true, QStringLiteral("TPAL"), V2, nullptr, nullptr, 1},
      {"no right: refused", [&] { Valitse(V2); }, [&] { return boxinTyhja(K2); }, false, false, false, QString(),
       nullptr, nullptr, nullptr, 0},
      {"another weekly-hour area: refused", [&] { Valitse(V2); }, [&] { return boxinTyhja(K3); }, true, false, false,
       QString(), nullptr, nullptr, nullptr, 0},
      {"chain box with a conflict: refused", [&] { Valitse(V1); }, [&] { return boxinTyhja(K1); }, true, false, false,
       QString(), nullptr, nullptr, nullptr, 0},
      {"conflict with overlaps allowed", [&] { Valitse(V1); }, [&] { return boxinTyhja(K1); }, true, true, true,
       QStringLiteral("TPAL"), V1, K1, nullptr, 1},
      {"depot group on another depot group combines", [&] { Valitse(V2); }, [&] { return Keski(V4); }, true, false,
       true, QStringLiteral("PAL+"), V2, V4, nullptr, -1},
      {"depot group on empty depot space: refused", [&] { Valitse(V2); }, [&] { return tyhjaVarikko(1); }, true, false,
       false, QString(), nullptr, nullptr, nullptr, 0},
      {"tray group to the depot leaves its bar", [&] { Valitse(K1->KetjuNext); }, [&] { return tyhjaVarikko(1); },
       true, false, true, QStringLiteral("DELP"), K1->KetjuNext, nullptr, nullptr, 0},
      {"tray group onto a group of another chain", [&] { Valitse(K1->KetjuNext); }, [&] { return Keski(K2); }, true,
       false, true, QStringLiteral("TPAL"), K1->KetjuNext, K2, K2, 1},
      {"chain to the depot leaves the tray", [&] { ValitseKetju(1); }, [&] { return tyhjaVarikko(1); }, true, false,
       true, QStringLiteral("DELP"), K1, nullptr, nullptr, 1},
      {"chain onto another chain reorders", [&] { ValitseKetju(1); }, [&] { return boxinTyhja(K2); }, true, false,
       true, QStringLiteral("TPAJ"), K1, K2, nullptr, -1},
      {"chain onto itself: refused", [&] { ValitseKetju(1); }, [&] { return boxinTyhja(K1); }, true, false, false,
       QString(), nullptr, nullptr, nullptr, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Oikeus19 = t.Oikeus;
    P->SetSalliPaallekkaisyydet(t.Salli);
    // Clears what the case before selected; otherwise a chain could still be selected when the
    // next case picks a group.
    C()->ClearSelection();
    t.Valinta();
    const TPoint p = t.Kohta();
    // Starts as true, so a refusal has to be written by the handler itself.
    bool hyvaksy = true;
    P->TarjotinDragOver(C(), C(), p.X, p.Y, dsDragMove, hyvaksy);
    EXPECT_EQ(hyvaksy, t.Hyvaksy);
    tapahtumat.clear();
    if (hyvaksy) {
      // The handler is called without a real drag, so nothing has stopped the timer. It is stopped
      // by hand to show that the drop starts it again.
      Ajastin.SetEnabled(false);
      P->TarjotinDragDrop(C(), C(), p.X, p.Y);
      EXPECT_TRUE(Ajastin.Enabled());
      // This must stop the test on failure, as the lines below read element 0.
      ASSERT_EQ(tapahtumat.size(), 1u);
      EXPECT_EQ(tapahtumat[0].Nimi, t.Tapahtuma);
      EXPECT_EQ(tapahtumat[0].A, t.A);
      EXPECT_EQ(tapahtumat[0].B, t.B);
      EXPECT_EQ(tapahtumat[0].C, t.Cc);
      if (t.N >= 0) {
        EXPECT_EQ(tapahtumat[0].N, t.N);
      }
    }
  }
  // A group dropped on itself does nothing, and the timer still restarts.
  Oikeus19 = true;
  P->SetSalliPaallekkaisyydet(false);
  C()->ClearSelection();
  Valitse(V2);
  tapahtumat.clear();
  Ajastin.SetEnabled(false);
  // Called without asking TarjotinDragOver first, so the drop handler must itself notice that
  // source and target are the same group.
  P->TarjotinDragDrop(C(), C(), Keski(V2).X, Keski(V2).Y);
  EXPECT_TRUE(tapahtumat.empty());
  EXPECT_TRUE(Ajastin.Enabled());
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(RyhKoneTest, PopupEntriesFollowTheSelectionAndTheRight) {
  Rakenna();
  // Only an area: the area entries, no group or chain entries.
  C()->ClearSelection();
  C()->SetSelectedAlueBox(C()->AlueBox(1));
  // Opens no menu: the handler that sets the entries' state is called directly, and the entries
  // are read afterwards. It has to be called again after a change of selection or right.
  P->PalkkiPopupPopup(nullptr);
  EXPECT_TRUE(P->FPopupTallenna->Visible());
  EXPECT_TRUE(P->FPopupTyhjenna->Visible());
  EXPECT_TRUE(P->FPopupAakkosta->Visible());
  EXPECT_TRUE(P->FPopupPiilota->Visible());
  EXPECT_FALSE(P->FPopupPoista->Visible());
  EXPECT_FALSE(P->FPopupYhdista->Visible());
  EXPECT_FALSE(P->FPopupIrrota->Visible());
  EXPECT_EQ(P->FPopupPiilota->Caption(), QStringLiteral("Piilota"));
  EXPECT_FALSE(P->FPopupTallenna->Enabled()) << "saving needs optimisation";

  // A depot group: join to the chains without conflicts.
  Valitse(V1);
  C()->SetSelectedAlueBox(C()->AlueBox(1));
  P->PalkkiPopupPopup(nullptr);
  EXPECT_TRUE(P->FPopupYhdista->Visible());
  EXPECT_TRUE(P->FPopupIrrota->Visible());
  EXPECT_FALSE(P->FPopupPoista->Visible());
  // Of the three chains only K2 is left: K1 shares OPE0 with V1, and K3 has other weekly hours.
  ASSERT_EQ(P->FPopupYhdista->Count(), 1) << "chain 1 conflicts";
  auto* m = dynamic_cast<TVakriMenuItem*>(P->FPopupYhdista->Items(0));
  ASSERT_TRUE(m);
  // The entry carries the bar's index, so choosing it does not depend on the caption. The number
  // in the caption is the name the chain was given, here 2.
  EXPECT_EQ(m->Idx(), K2->Idx());
  EXPECT_EQ(m->Caption(), QStringLiteral("2: ") + K2->Caption());
  std::vector<int> liitokset;
  P->OnTarjotinDragDrop = [&](TObject*, TTarjotin*, TPalkki* p, TPalkki* emo, TPalkki* kohta, int n) {
    EXPECT_EQ(p, V1);
    EXPECT_EQ(emo, K2);
    EXPECT_EQ(kohta, nullptr);
    liitokset.push_back(n);
  };
  // The menu uses the same event as a drop on empty space in the chain's box: the base bar as
  // target, no target group and a count of 1.
  m->Click();
  EXPECT_EQ(liitokset, std::vector<int>{1});

  // A tray group: delete, lock; removal kind 0 from a multi-group bar.
  Valitse(K1->KetjuNext);
  P->PalkkiPopupPopup(nullptr);
  EXPECT_TRUE(P->FPopupPoista->Visible());
  EXPECT_TRUE(P->FPopupPoista->Enabled());
  EXPECT_TRUE(P->FPopupLukittu->Enabled());
  EXPECT_FALSE(P->FPopupLukittu->Checked());
  std::vector<int> poistot;
  P->OnPoistaTarjotinPalkki = [&](TPalkki*, int k) { poistot.push_back(k); };
  P->FPopupPoista->Click();
  EXPECT_FALSE(P->FPopupPura->Enabled()) << "no chain selected";
  ValitseKetju(1);
  P->PalkkiPopupPopup(nullptr);
  EXPECT_TRUE(P->FPopupPura->Enabled());
  EXPECT_TRUE(P->FPopupMuutaNimi->Enabled());
  P->FPopupPura->Click();
  // 0 came from Poista on a single group, 2 from Pura on the chain. Together with the 1 for a
  // chain dragged to the depot, these are the removal kinds the panel's tests meet.
  EXPECT_EQ(poistot, (std::vector<int>{0, 2}));
  std::vector<size_t> lukot;
  P->OnLukitseTarjotinPalkkeja = [&](const std::vector<TPalkki*>& l) { lukot.push_back(l.size()); };
  P->FPopupLukittu->Click();
  // The braces give one element of value 3: a single call with the three bars of chain 1, not
  // three calls.
  EXPECT_EQ(lukot, std::vector<size_t>{3}) << "every bar of the chain";

  // Without the right every data-changing entry is off; the views stay.
  Oikeus19 = false;
  Valitse(K1->KetjuNext);
  P->PalkkiPopupPopup(nullptr);
  for (TMenuItem* e : {P->FPopupPoista, P->FPopupPura, P->FPopupLukittu, P->FPopupMuutaNimi, P->FPopupSiirra,
                       P->FPopupTallenna, P->FPopupTyhjenna, P->FPopupAakkosta, P->FPopupOminaisuudet})
    EXPECT_FALSE(e->Enabled()) << e->Caption().toStdString();
  for (TMenuItem* e : {P->FPopupNaytaOpp, P->FPopupListaa, P->FPopupPiilota, P->FPopupPuuttuvatOpp})
    EXPECT_TRUE(e->Enabled()) << e->Caption().toStdString();
  bool hyvaksy = true;
  // The same drag, from this group to chain 2, is accepted in DropRules when the right is there,
  // so the refusal here comes from the right alone.
  P->TarjotinDragOver(C(), C(), Keski(K2).X, Keski(K2).Y, dsDragMove, hyvaksy);
  EXPECT_FALSE(hyvaksy);
}

// A right click on a group opens the bar menu for that group: a depot group
// is joined to a tray bar through "Yhdistä...", a tray group removed
// through "Poista".
TEST_F(RyhKoneTest, ARightClickOnAGroupOpensItsMenu) {
  Rakenna();
  // Sends the right button to the native window and gives back the menu that opened, or null if
  // none did. Items are looked up anew for each call.
  auto oikea = [this](const TPalkki* p) {
    const TPoint k = Keski(p);
    QWidget* w = C()->Widget();
    QTest::mousePress(w->window()->windowHandle(), Qt::RightButton, {}, w->mapTo(w->window(), QPoint(k.X, k.Y)));
    QTest::mouseRelease(w->window()->windowHandle(), Qt::RightButton, {}, w->mapTo(w->window(), QPoint(k.X, k.Y)));
    Application->ProcessMessages();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  };
  std::vector<std::pair<TPalkki*, TPalkki*>> liitokset;
  P->OnTarjotinDragDrop = [&](TObject*, TTarjotin*, TPalkki* p, TPalkki* emo, TPalkki*, int) {
    liitokset.emplace_back(p, emo);
  };
  std::vector<std::pair<TPalkki*, int>> poistot;
  P->OnPoistaTarjotinPalkki = [&](TPalkki* p, int k) { poistot.emplace_back(p, k); };

  QMenu* m = oikea(V1);
  ASSERT_TRUE(m) << "no menu opened";
  EXPECT_EQ(C()->SelectedItem(), Item(V1));
  ASSERT_TRUE(syote::KlikkaaValikossa(m, QStringLiteral("Yhdistä...")));
  // The submenu opens after the menu's own short delay.
  QMenu* ali = nullptr;
  // Waits until the active popup is another one than the first menu; until then the active popup
  // is still m itself.
  testsupport::PumpUntil([&] {
    ali = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return ali && ali != m;
  });
  ASSERT_TRUE(ali && ali != m) << "the join submenu did not open";
  ASSERT_TRUE(syote::KlikkaaValikossa(ali, QStringLiteral("2: ") + K2->Caption()));
  EXPECT_EQ(liitokset, (std::vector<std::pair<TPalkki*, TPalkki*>>{{V1, K2}}));
  // Choosing an entry in the submenu must close both menus, or the next right click would meet an
  // open popup.
  EXPECT_FALSE(QApplication::activePopupWidget());

  m = oikea(K1->KetjuNext);
  ASSERT_TRUE(m);
  // The failed search must leave the menu open, because the next line chooses another entry from
  // the same menu.
  EXPECT_FALSE(syote::KlikkaaValikossa(m, QStringLiteral("Yhdistä..."))) << "a tray group has no join entry";
  ASSERT_TRUE(syote::KlikkaaValikossa(m, QStringLiteral("Poista")));
  EXPECT_EQ(poistot, (std::vector<std::pair<TPalkki*, int>>{{K1->KetjuNext, 0}}));
}

// The Delete key on the surface removes a tray group from its bar, once;
// on a depot group or a locked tray group it does nothing, as the menu's
// "Poista" would not.
TEST_F(RyhKoneTest, DeleteRemovesATrayGroupOnceAndIgnoresDepotAndLockedGroups) {
  Rakenna();
  // The lock is set on the bar in the model; UpdateKone is needed to bring it to the items on the
  // surface.
  K2->SetLukittu(true);
  P->UpdateKone();
  std::vector<std::pair<TPalkki*, int>> poistot;
  P->OnPoistaTarjotinPalkki = [&](TPalkki* p, int k) { poistot.emplace_back(p, k); };
  for (TPalkki* p : {V1, K2, K1->KetjuNext}) {
    const TPoint k = Keski(p);
    SendMouseDown(C(), mbLeft, {}, k.X, k.Y);
    SendMouseUp(C(), mbLeft, {}, k.X, k.Y);
    // Makes sure that the click did select the group. Otherwise a key press without effect on V1
    // or K2 would prove nothing about the rule.
    ASSERT_EQ(C()->SelectedItem(), Item(p));
    QTest::keyClick(C()->Widget(), Qt::Key_Delete);
  }
  // Three key presses give one event. V1 is a depot group and K2 is locked; only the unlocked
  // group of chain 1 is removed, with kind 0.
  EXPECT_EQ(poistot, (std::vector<std::pair<TPalkki*, int>>{{K1->KetjuNext, 0}}));
}

// A click on the box of "Optimoi valinnat" switches optimisation on and
// off; the save button follows it.
TEST_F(RyhKoneTest, TheOptimiseBoxSwitchesOptimisationAndTheSaveButton) {
  TVakriHakija hakija;
  hakija.SetKoulu(S.K);
  // Puts the earlier searcher back also when an ASSERT ends the test early. It is declared after
  // hakija and so destroyed before it, which keeps the global from pointing to a dead object.
  struct TPalauta {
    TVakriHakija* Vanha;
    ~TPalauta() { SetVakriHakija(Vanha); }
  } palauta{SetVakriHakija(&hakija)};
  Rakenna();
  auto* box = qobject_cast<QCheckBox*>(P->OptimoiCheck()->Widget());
  ASSERT_TRUE(box);
  QStyleOptionButton o;
  o.initFrom(box);
  // The centre of the box's own square as the current style draws it, so the click hits it
  // whatever the style's margins and sizes are.
  const QPoint ruutu = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, box).center();
  // The order matters: on first, then off. The round with false also shows that the search object
  // is gone before hakija goes out of scope at the end of the test, while the panel lives on until
  // TearDown.
  for (const bool paalla : {true, false}) {
    SCOPED_TRACE(paalla);
    QTest::mouseClick(box, Qt::LeftButton, {}, ruutu);
    Application->ProcessMessages();
    EXPECT_EQ(P->EnableOptimointi(), paalla);
    EXPECT_EQ(P->OptimoiCheck()->Checked(), paalla);
    EXPECT_EQ(P->KoneButtonSave()->Enabled(), paalla);
    EXPECT_EQ(P->RyhKoneHaku() != nullptr, paalla);
  }
}

TEST_F(RyhKoneTest, SaveAndClearAskFirstAndTheButtonFocusesNo) {
  Rakenna();
  std::vector<size_t> tyhjennetyt;
  P->OnTyhjennaRyhmat = [&](const std::vector<TPalkki*>& l) { tyhjennetyt.push_back(l.size()); };
  ValitseKetju(1);
  Script.ExpectMessage(QStringLiteral("Tyhjennetäänkö ryhmät?"), IDNO);
  // The handler tells the commands apart by the sender: given the FPopupTyhjenna entry it asks
  // about clearing. The answer No must leave the event unsent.
  P->PopupTallennaClick(P->FPopupTyhjenna);
  EXPECT_TRUE(tyhjennetyt.empty());
  Script.ExpectMessage(QStringLiteral("Tyhjennetäänkö ryhmät?"), IDYES);
  P->PopupTallennaClick(P->FPopupTyhjenna);
  EXPECT_EQ(tyhjennetyt, std::vector<size_t>{3});
  C()->ClearSelection();
  C()->SetSelectedAlueBox(C()->AlueBox(1));
  Script.ExpectMessage(QStringLiteral("Tyhjennetäänkö ryhmät?"), IDYES);
  P->PopupTallennaClick(P->FPopupTyhjenna);
  // Three bars of chain 1 and one of chain 2. The depot groups in the same area are not counted.
  EXPECT_EQ(tyhjennetyt.back(), 4u) << "every bar of the area's chains";
  Script.ExpectMessage(QStringLiteral("Tallennataanko ryhmät?"), IDNO);
  // The handler is called directly; the button itself is disabled while optimisation is off, as it
  // is here.
  P->KoneButtonSaveClick(nullptr);
  EXPECT_EQ(Script.LastMessage().DefaultButton, mrNo) << "the save button's question focuses No";
}

TEST_F(RyhKoneTest, RenderedPanelShowsTheTrayAndItsParts) {
  Rakenna();
  K1->KetjuNext->SetLukittu(true);
  P->UpdateKone();
  Application->ProcessMessages();
  TBitmap b;
  F->PaintTo(b);
  const QImage kuva = b.ToImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("tarjotinpaneeli.png")));
  // The surface fills the tray panel above the button row and the info area.
  const TPoint o = C()->ClientToScreen(TPoint(0, 0));
  const TPoint fo = F->ClientToScreen(TPoint(0, 0));
  // Offset of the surface within the form. The picture is of the whole form, so this is added to
  // surface coordinates before a pixel is read.
  const int x0 = o.X - fo.X;
  const int y0 = o.Y - fo.Y;
  EXPECT_GT(C()->Width(), 900);
  // 32 pixels for the button row and 175 for the info area make at least 207 that the surface must
  // leave free below itself.
  EXPECT_GE(P->Height() - (y0 + C()->Height()), 32 + 175) << "button row and info panel below";
  TTarjotinItem* lukittu = Item(K1->KetjuNext);
  TTarjotinItem* vapaa = Item(K1);
  ASSERT_TRUE(lukittu->Lukittu());
  // The item is measured unlocked and then locked, and the lock must add exactly 10 to its width.
  // The picture was taken before this, and the item ends up locked as it was in it.
  lukittu->SetLukittu(false);
  lukittu->ScaleItemSize();
  const int avoinLeveys = lukittu->Width;
  lukittu->SetLukittu(true);
  lukittu->ScaleItemSize();
  EXPECT_EQ(lukittu->Width, avoinLeveys + 10);
  // Qt and the platform's colours order red, green and blue differently in the number, so the
  // pixel is taken apart and put together again before it is compared.
  auto rgb = [&](int x, int y) { return RGB(qRed(kuva.pixel(x, y)), qGreen(kuva.pixel(x, y)), qBlue(kuva.pixel(x, y))); };
  TTarjotinAlueBox* a = C()->AlueBox(0);
  EXPECT_EQ(rgb(x0 + a->Right() - 5, y0 + a->Top + 3), ColorToRGB(clActiveCaption));
  // Close to the lower left corner, where the item shows its background and not its caption.
  EXPECT_EQ(rgb(x0 + vapaa->Left + 1, y0 + vapaa->Top + vapaa->Height - 2), ColorToRGB(VakriVarit().clTarjotinPalkkiTausta));
  // The left edge of a locked item is grey, a mark that the unlocked item beside it does not have
  // at the point read above.
  EXPECT_EQ(rgb(x0 + lukittu->Left, y0 + lukittu->Top + 3), ColorToRGB(clGray));
}

}  // namespace
