/*
 * Checks the windows that a grid of groups opens for its active group, and where the grid sends
 * deletions and key presses. A small grid class lets a test name the active group directly, and a
 * panel class records what the grid passes to it. The fixture picks two groups from the demo
 * school and shows them in the grid. The tests then click the grid's menu items and look at the
 * windows, the panel's records and the requests sent to the server.
 */
#include <gtest/gtest.h>

#include <memory>

#include "InfoGridTestSupport.h"
#include "vakri/grid/RyhCtrlPaneeli.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "controls/skctrlsEdit.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "session/SaveTestSupport.h"
#include "session/SkCliTalk.h"
#include "vakri/basedata/PerusTietoLapsiIkkunat.h"
#include "controls/LargeFonts.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaPalkit.h"
#include "vakri/trays/VakriValitseRyhCtrlForm.h"
#include "vakri/basedata/VakriRyhmaOppLasnaolotForm.h"
#include "controls/enhctrls.h"

using namespace infogridtest;

namespace {

// A grid of groups whose group commands act on the group R.
class RyhmaGrid : public TResTiedotCtrl {
 public:
  explicit RyhmaGrid(TComponent* Owner) : TResTiedotCtrl(Owner) {
    // The same type number that SetUp requires of the groups it picks.
    SetPerusTyyppi(10);
    TCustomRyhCtrl::CreateMenus();
    LuoPoistaMenu();
    LuoKaikkiPalkitMenu();
    LuoOppLasnaolotMenu();
    LuoLaskutunnisteMenu();
    MainMenu()->OnPopup = [this](TObject* S) { MenuPopup(S); };
  }
  // The group commands act on R and not on the selected row, so a test changes the target by
  // assigning R; null stands for no active group.
  TRyhma* AktiivinenRyhma() override { return R; }
  uint8_t LaskutunnisteOsat() override { return Osat; }
  TRyhma* R = nullptr;
  uint8_t Osat = 0;
};

// A panel the grid sits on that takes its deletions and keys.
class Paneeli : public TCustomControl, public TRyhCtrlPaneeli {
 public:
  explicit Paneeli(TComponent* Owner) : TCustomControl(Owner) {}
  // Returning true tells the grid that the panel has taken over the deletion, so the grid sends no
  // request itself.
  bool RyhCtrlPoistaTieto(TCustomRyhCtrl* G) override {
    Poistot.push_back(G);
    return true;
  }
  void RyhCtrlNappain(TCustomRyhCtrl* G) override { Napit.push_back(G); }
  void RyhCtrlEditStop(TCustomRyhCtrl*) override {}
  std::vector<TCustomRyhCtrl*> Poistot, Napit;
};

class IkkunatTest : public InfoGridTest {
 protected:
  TVakriIkkunaPalvelut FPalvelut;
  // Declared after FPalvelut, which it refers to, so it is created later and destroyed earlier.
  TVakriPalvelutScope FPalvelutScope{FPalvelut};
  void SetUp() override {
    InfoGridTest::SetUp();
    if (HasFatalFailure()) return;
    for (int i = 0; i < FKoulu->Ryhmat()->Count(); ++i) {
      auto* r = static_cast<TRyhma*>(FKoulu->Ryhmat()->Items(i));
      if (r->Tyyppi() != 10 || r->Palkit()->Count() == 0) continue;
      // GetOppilaat hands over a list that the caller must free, hence the unique_ptr. Groups
      // without bars or without students are passed over, since both windows need something to
      // show.
      const std::unique_ptr<TSafeTList> oppilaat(r->GetOppilaat());
      if (!oppilaat || oppilaat->Count() == 0) continue;
      (FRyhma ? FToinen : FRyhma) = r;
      if (FToinen) break;
    }
    // Also covers FRyhma, because the second group is filled only after the first.
    ASSERT_NE(FToinen, nullptr);
    rgrid = new RyhmaGrid(form.get());
    rgrid->SetParent(form.get());
    rgrid->SetKoulu(FKoulu);
    TSafeTList l;
    l.Add(FRyhma);
    l.Add(FToinen);
    rgrid->SetNakyvaLista(&l);
  }
  void TearDown() override {
    InfoGridTest::TearDown();
  }
  void ValitseR(std::initializer_list<TObject*> Oliot) {
    TSafeTList l;
    for (TObject* o : Oliot) l.Add(o);
    rgrid->SetValitutOliot(&l);
  }
  TRyhma* FRyhma = nullptr;
  TRyhma* FToinen = nullptr;
  RyhmaGrid* rgrid = nullptr;
};

TEST_F(IkkunatTest, TheGroupsLessonsAndAttendanceWindowsFollowTheRowAndGoWithTheGrid) {
  rgrid->R = FRyhma;
  ValitseR({FRyhma});
  // The group's bars in the list window's bar grid.
  auto palkitOvat = [](TCustomRyhCtrlForm* F, TRyhma* R) {
    // Checks one direction only: each bar of the group must be in the window, while extra bars
    // there would go unnoticed.
    for (int i = 0; i < R->Palkit()->Count(); ++i)
      if (F->Oliot()->IndexOf(R->Palkit()->Items(i)) < 0) return false;
    return true;
  };
  // The form is the active one only during the click; the ParentForm check below expects the new
  // window to belong to it.
  Screen->SetActiveForm(form.get());
  rgrid->AvaaKaikkiPalkitMenu()->Click();
  Screen->SetActiveForm(nullptr);
  auto* palkit = dynamic_cast<TCustomRyhCtrlForm*>(rgrid->KaikkiPalkitForm());
  ASSERT_NE(palkit, nullptr);
  EXPECT_TRUE(palkit->Visible());
  EXPECT_EQ(palkit->Tag(), 77);
  EXPECT_EQ(palkit->ParentForm(), form.get());
  EXPECT_EQ(palkit->Kohde(), FRyhma);
  EXPECT_TRUE(dynamic_cast<TNaytaRyhmanPalkitTiedotCtrl*>(palkit->Lista()));
  EXPECT_TRUE(palkitOvat(palkit, FRyhma));
  EXPECT_EQ(palkit->Height(), ScaleByDpi(450));

  // An open window follows a clicked row; a hidden one stays as it was.
  rgrid->R = FToinen;
  // Assigning R changes nothing in an open window; this call carries the new group over to it.
  rgrid->PaivitaLapsiIkkunat(nullptr);
  EXPECT_EQ(rgrid->KaikkiPalkitForm(), palkit) << "re-targeted, not made again";
  EXPECT_EQ(palkit->Kohde(), FToinen);
  EXPECT_TRUE(palkitOvat(palkit, FToinen));
  palkit->Hide();
  // The active group now differs from the hidden window's, so the unchanged target below shows
  // that the window was really left alone.
  rgrid->R = FRyhma;
  rgrid->PaivitaLapsiIkkunat(nullptr);
  EXPECT_EQ(palkit->Kohde(), FToinen);
  EXPECT_FALSE(palkit->Visible());

  // The attendance item shows for a group with students; its window lists them.
  rgrid->SetKorostettuRivi(rgrid->Oliot()->IndexOf(FRyhma));
  // The item's visibility is worked out when the menu opens, so it is called again below after R
  // becomes null.
  rgrid->MenuPopup(nullptr);
  EXPECT_TRUE(rgrid->AvaaOppLasnaolotMenu()->Visible());
  EXPECT_TRUE(rgrid->AvaaOppLasnaolotMenu()->Enabled());
  rgrid->AvaaOppLasnaolotMenu()->Click();
  auto* lasna = dynamic_cast<TRyhmaOppLasnaolotForm*>(rgrid->OppLasnaolotForm());
  ASSERT_NE(lasna, nullptr);
  EXPECT_EQ(lasna->Ryhma(), FRyhma);
  EXPECT_EQ(lasna->NimiCombo->Items()->Count(), std::unique_ptr<TSafeTList>(FRyhma->GetOppilaat())->Count());
  rgrid->R = nullptr;
  rgrid->MenuPopup(nullptr);
  EXPECT_FALSE(rgrid->AvaaOppLasnaolotMenu()->Visible());

  // An owner's handler replaces the default window.
  int omat = 0;
  rgrid->OnAvaaKaikkiPalkit = [&](TObject*) { ++omat; };
  rgrid->KaikkiPalkitClick(nullptr);
  EXPECT_EQ(omat, 1);

  // Deleted by hand while both windows still exist, one of them hidden. From here on the window
  // pointers are only compared with the screen's list and must not be dereferenced.
  delete rgrid;
  rgrid = nullptr;
  EXPECT_FALSE(Screen->HasForm(palkit));
  EXPECT_FALSE(Screen->HasForm(lasna));
}

TEST_F(IkkunatTest, DeletionAndKeysGoToTheBaseDataPanel) {
  auto* paneeli = new Paneeli(form.get());
  paneeli->SetParent(form.get());
  // Moving the grid under the panel is all the setup needed; the grid finds its receiver through
  // its parent.
  rgrid->SetParent(paneeli);
  ValitseR({FRyhma});
  rgrid->PoistaMenu()->Click();
  EXPECT_EQ(paneeli->Poistot, std::vector<TCustomRyhCtrl*>{rgrid});
  EXPECT_TRUE(Pyynnot("DELO").empty()) << "the panel deletes through the grid itself";
  rgrid->HandleListaKeyDown();
  EXPECT_EQ(paneeli->Napit, std::vector<TCustomRyhCtrl*>{rgrid});
  // A grid on no panel deletes directly.
  rgrid->SetParent(form.get());
  // The server's reply and the answer to the question have to be ready before the click, as the
  // deletion runs through within it.
  FServer.SetReply("DELO", "ok");
  Vastaa(QStringLiteral("Poistetaanko?"), true);
  rgrid->PoistaMenu()->Click();
  // Exactly one request in the whole test, as the deletion through the panel sent none.
  EXPECT_EQ(Pyynnot("DELO").size(), 1u);
  rgrid->HandleListaKeyDown();
  // Still the single key press from the time on the panel: the second one no longer reaches it.
  EXPECT_EQ(paneeli->Napit.size(), 1u);
}

}  // namespace
