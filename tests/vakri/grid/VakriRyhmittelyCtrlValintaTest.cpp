// Selection, keys, wheel, drag selection, the popup menu and copying,
// driven through the layer's input calls.
#include <gtest/gtest.h>

#include "RyhCtrlTestSupport.h"
#include "controls/QuorScrollbar.h"
#include "platform/Clipboard.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriUser.h"

namespace ryhctrltest {
namespace {

struct TPainallus {
  int Rivi;
  TShiftState Shift;
};

struct TValintaTapaus {
  const char* Nimi;
  bool Multi;
  bool Extended;
  bool UnSelect;
  std::vector<TPainallus> Painallukset;
  std::vector<int> Valitut;  // in selection order
  int Valittu;               // SelectedOlio's row, -1 none
};

class RyhCtrlValintaTest : public RyhCtrlFixture {
 protected:
  void Valmista(int Lkm, bool Multi = true) {
    Nimi();
    grid->SetValintaEnabled(true);
    grid->SetMultiSelect(Multi);
    Rivit(Lkm);
    Kuva();
  }
  int Valittu() const { return grid->SelectedOlio() ? RiviNro(grid->SelectedOlio()) : -1; }
};

TEST_F(RyhCtrlValintaTest, PressesSelectAsTheKeysSay) {
  const TShiftState S{ssShift}, C{ssCtrl}, N{};
  const std::vector<TValintaTapaus> tapaukset = {
      {"plain press selects exactly it", true, true, true, {{2, N}, {4, N}}, {4}, 4},
      {"plain press on the only selected leaves nothing", true, true, true, {{2, N}, {2, N}}, {}, -1},
      {"shift selects from the first selected down", true, true, true, {{2, N}, {5, S}}, {2, 3, 4, 5}, 5},
      {"shift selects from the first selected up", true, true, true, {{5, N}, {2, S}}, {5, 4, 3, 2}, 2},
      {"ctrl puts an unselected row first", true, true, true, {{2, N}, {5, C}}, {5, 2}, 2},
      {"ctrl removes a selected row", true, true, true, {{2, N}, {4, C}, {2, C}}, {4}, 4},
      {"shift after ctrl keeps the others", true, true, true, {{0, N}, {5, C}, {3, S}}, {5, 0, 4, 3}, 3},
      {"shift after a plain press drops the others", true, true, true, {{0, N}, {5, C}, {7, N}, {9, S}}, {7, 8, 9}, 9},
      {"ctrl on the only selected stays without unselect", true, true, false, {{2, N}, {2, C}}, {2}, 2},
      {"plain press on the selected stays without unselect", true, true, false, {{2, N}, {2, N}}, {2}, 2},
      {"not extended: presses toggle", true, false, true, {{2, N}, {4, N}}, {4, 2}, 2},
      {"not extended: shift adds from the previous press", true, false, true, {{2, N}, {5, S}}, {2, 3, 4, 5}, 5},
      {"single select: a press toggles", false, true, true, {{2, N}, {4, N}, {4, N}}, {}, -1},
      {"single select: shift is a plain press", false, true, true, {{2, N}, {6, S}}, {6}, 6},
  };
  Valmista(12);
  for (const TValintaTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    grid->SetMultiSelect(t.Multi);
    grid->SetExtendedSelect(t.Extended);
    grid->SetUnSelectEnabled(true);
    grid->PoistaValinnat();
    grid->SetUnSelectEnabled(t.UnSelect);
    for (const TPainallus& p : t.Painallukset) Paina(p.Rivi, p.Shift);
    EXPECT_EQ(Valitut(), t.Valitut);
    EXPECT_EQ(Valittu(), t.Valittu);
  }
}

TEST_F(RyhCtrlValintaTest, AnotherSchoolsChainIsNeverSelected) {
  Valmista(5);
  TPalkkiKetju vieras;
  vieras.SetIsToisenKoulunKetju(true);
  grid->AddOlio(&vieras, 2);
  Kuva();
  const int rivi = grid->Oliot()->IndexOf(&vieras);
  Paina(rivi);
  EXPECT_TRUE(Valitut().empty());
  Paina(0);
  Paina(rivi, TShiftState{ssCtrl});
  Paina(4, TShiftState{ssShift});
  EXPECT_EQ(grid->ValitutOliot()->IndexOf(&vieras), -1);
  grid->ValitseKaikki();
  EXPECT_EQ(grid->ValitutOliot()->Count(), grid->Oliot()->Count() - 1);
  EXPECT_EQ(grid->ValitutOliot()->IndexOf(&vieras), -1);
  grid->PoistaValinnat();
  grid->ValitseKaanteinen();
  EXPECT_EQ(grid->ValitutOliot()->IndexOf(&vieras), -1);
  TSafeTList kaikki;
  kaikki.Add(&vieras);
  grid->SetValitutOliot(&kaikki);
  EXPECT_EQ(grid->ValitutOliot()->Count(), 0);
}

TEST_F(RyhCtrlValintaTest, DraggingWithTheButtonDownSelectsTheRange) {
  Valmista(12);
  SendMouseDown(grid, mbLeft, {}, 20, RiviY(1));
  SendMouseMove(grid, TShiftState{ssLeft}, 20, RiviY(3));
  SendMouseMove(grid, TShiftState{ssLeft}, 20, RiviY(5));
  SendMouseUp(grid, mbLeft, {}, 20, RiviY(5));
  EXPECT_EQ(Valitut(), (std::vector<int>{1, 2, 3, 4, 5}));
  // Back up again: the range follows the pointer.
  SendMouseDown(grid, mbLeft, {}, 20, RiviY(6));
  SendMouseMove(grid, TShiftState{ssLeft}, 20, RiviY(4));
  SendMouseUp(grid, mbLeft, {}, 20, RiviY(4));
  EXPECT_EQ(Valitut(), (std::vector<int>{6, 5, 4}));
  // Without the button, moving only highlights.
  SendMouseMove(grid, {}, 20, RiviY(9));
  EXPECT_EQ(Valitut(), (std::vector<int>{6, 5, 4}));
  EXPECT_EQ(grid->KorostettuRivi(), 9);
}

// Dragged below the last row of a list that fits, the bar cannot move: the
// range stays where the pointer left the rows.
TEST_F(RyhCtrlValintaTest, DraggingBelowTheLastRowOfAFittingListStops) {
  Valmista(6);
  ASSERT_GT(grid->RiviLkm(), 6);
  SendMouseDown(grid, mbLeft, {}, 20, RiviY(1));
  SendMouseMove(grid, TShiftState{ssLeft}, 20, RiviY(3));
  SendMouseMove(grid, TShiftState{ssLeft}, 20, RiviY(8));
  SendMouseUp(grid, mbLeft, {}, 20, RiviY(8));
  EXPECT_EQ(Valitut(), (std::vector<int>{1, 2, 3}));
}

struct TNappainTapaus {
  const char* Nimi;
  int Alku;  // selected row before, -1 none
  TVirtualKey Nappain;
  TShiftState Shift;
  std::vector<int> Valitut;
  bool Click;
};

TEST_F(RyhCtrlValintaTest, KeysMoveTheSelection) {
  Valmista(40);
  const int sivu = grid->Scroll()->PageSize();
  ASSERT_GT(sivu, 3);
  const std::vector<TNappainTapaus> tapaukset = {
      {"down steps one row", 0, VK_DOWN, {}, {1}, true},
      {"up steps one row", 5, VK_UP, {}, {4}, true},
      {"up on the first row does nothing", 0, VK_UP, {}, {0}, false},
      {"down on the last row does nothing", 39, VK_DOWN, {}, {39}, false},
      {"ctrl down does nothing", 3, VK_DOWN, TShiftState{ssCtrl}, {3}, false},
      {"shift down extends", 3, VK_DOWN, TShiftState{ssShift}, {3, 4}, true},
      {"home goes to the first row", 7, VK_HOME, {}, {0}, true},
      {"end goes to the last row", 7, VK_END, {}, {39}, true},
      {"page down goes a page on", 0, VK_NEXT, {}, {sivu}, true},
      {"down without a selection does nothing", -1, VK_DOWN, {}, {}, false},
  };
  int clicks = 0;
  grid->OnClick = [&](TObject*) { ++clicks; };
  for (const TNappainTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    grid->PoistaValinnat();
    grid->SetKorostettuRivi(-1);
    grid->Scroll()->SetValue(0);
    if (t.Alku >= 0) {
      grid->SetSelectedOlio(Olio(t.Alku));
      grid->UpdateScroll(t.Alku);
    }
    clicks = 0;
    SendKeyDown(grid, t.Nappain, t.Shift);
    EXPECT_EQ(Valitut(), t.Valitut);
    EXPECT_EQ(clicks > 0, t.Click);
  }
  // The last row of a page down is scrolled to.
  grid->SetSelectedOlio(Olio(0));
  grid->Scroll()->SetValue(0);
  SendKeyDown(grid, VK_NEXT);
  EXPECT_EQ(grid->Scroll()->Value(), std::min(sivu, grid->Scroll()->Max() - sivu + 1));
}

TEST_F(RyhCtrlValintaTest, KeysTheGridDoesNotUseGoToTheOwner) {
  Valmista(5);
  std::vector<TVirtualKey> saadut;
  grid->OnRyhKeyDown = [&](TObject*, TVirtualKey& Key, TShiftState) { saadut.push_back(Key); };
  grid->SetSelectedOlio(Olio(2));
  SendKeyDown(grid, VK_LEFT);
  SendKeyDown(grid, VK_RIGHT);
  SendKeyDown(grid, VK_DOWN);
  EXPECT_EQ(saadut, (std::vector<TVirtualKey>{VK_LEFT, VK_RIGHT}));
  EXPECT_EQ(Valitut(), std::vector<int>{3});
  // Outside the normal mode the keys do nothing.
  grid->SetMoodi(ryhJaaKahteen);
  SendKeyDown(grid, VK_DOWN);
  EXPECT_EQ(Valitut(), std::vector<int>{3});
}

TEST_F(RyhCtrlValintaTest, WheelScrollsTwoRowsPerNotch) {
  Valmista(60);
  SendMouseMove(grid, {}, 20, RiviY(1));
  SendMouseWheel(grid, -120, {}, 20, RiviY(1));
  EXPECT_EQ(grid->Scroll()->Value(), 2);
  EXPECT_EQ(grid->KorostettuRivi(), 3) << "the row now under the still pointer";
  SendMouseWheel(grid, -120, {}, 20, RiviY(1));
  EXPECT_EQ(grid->Scroll()->Value(), 4);
  SendMouseWheel(grid, 120, {}, 20, RiviY(1));
  EXPECT_EQ(grid->Scroll()->Value(), 2);
  Kuva();
  EXPECT_EQ(grid->HissiPlus(), 2);
  // The row under the pointer is the one now drawn there.
  EXPECT_EQ(grid->OlioAt(grid->PiirtoRect().Top + grid->Rivikorkeus() + 2), Olio(3));
}

TEST_F(RyhCtrlValintaTest, PopupMenuItemsFollowTheSelectionAndRights) {
  Valmista(6);
  grid->CreateMenus();
  ASSERT_NE(grid->MainMenu(), nullptr);
  EXPECT_EQ(grid->PoistaValKaikki(), nullptr) << "an extended grid removes selections with a press";
  EXPECT_EQ(grid->ValKaikki()->Caption(), QStringLiteral("Valitse kaikki"));
  EXPECT_EQ(grid->CopyToClipMenu()->Caption(), QStringLiteral("Kopioi valitut leikepöydälle"));
  EXPECT_EQ(grid->PrintSelectedMenu()->Caption(), QStringLiteral("Tulosta valitut..."));
  grid->MenuPopup(grid->MainMenu());
  EXPECT_TRUE(grid->ValKaikki()->Enabled());
  EXPECT_FALSE(grid->ValKaanteinen()->Visible());
  EXPECT_FALSE(grid->CopyToClipMenu()->Enabled());
  Paina(1);
  grid->MenuPopup(grid->MainMenu());
  EXPECT_TRUE(grid->ValKaanteinen()->Visible());
  EXPECT_TRUE(grid->CopyToClipMenu()->Enabled());
  EXPECT_FALSE(grid->PrintSelectedMenu()->Enabled()) << "no printing right";
  auto kayttaja = std::make_unique<TVakriUser>();
  kayttaja->SetOnVakriSallittu([](int32_t Id) { return Id == 14; });
  SetVakriUser(std::move(kayttaja));
  grid->MenuPopup(grid->MainMenu());
  EXPECT_TRUE(grid->PrintSelectedMenu()->Enabled());
  SetVakriUser(nullptr);
  // Ctrl+A and Ctrl+I as characters.
  SendChar(grid, QChar(1));
  EXPECT_EQ(grid->ValitutOliot()->Count(), 6);
  grid->PoistaValinnat();
  Paina(0);
  SendChar(grid, QChar(9));
  EXPECT_EQ(Valitut(), (std::vector<int>{1, 2, 3, 4, 5}));
  SendChar(grid, QChar(27));
  EXPECT_TRUE(Valitut().empty());
}

// A column whose text holds a TAB and a line break.
struct TMuistioSarake : TNimiSarake {
  QString GetInfo(TObject* O) override { return R(O) ? QStringLiteral("a\tb\r\nc") : QString(); }
};

TEST_F(RyhCtrlValintaTest, CopyGivesTabsBetweenCellsAndCrLfAfterRows) {
  Nimi();
  grid->AddSarake(new TLukuSarake, QStringLiteral("Luku"), 60);
  grid->AddSarake(new TMurtoSarake, QStringLiteral("Murto"), 60);
  grid->SetValintaEnabled(true);
  grid->SetMultiSelect(true);
  for (int i = 0; i < 4; ++i) {
    rivit.push_back(std::make_unique<TRivi>(i + 1, QStringLiteral("R%1").arg(i), i * 10, MakeMurto(i, 3, true)));
    grid->AddOlio(rivit.back().get());
  }
  grid->CreateMenus();
  Kuva();
  Clipboard()->SetAsText(QStringLiteral("ennallaan"));
  grid->KopioiValitut();
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("ennallaan")) << "nothing selected, nothing copied";
  Paina(2);
  Paina(0, TShiftState{ssCtrl});
  SendChar(grid, QChar(3));
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("R0\t0\t0\r\nR2\t20\t2/3\r\n"));
  // A memo text is copied with its TAB and line break as blanks.
  grid->AddSarake(new TMuistioSarake, QStringLiteral("Muistio"), 60);
  grid->KopioiValitut();
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("R0\t0\t0\ta b  c\r\nR2\t20\t2/3\ta b  c\r\n"));
}

}  // namespace
}  // namespace ryhctrltest
