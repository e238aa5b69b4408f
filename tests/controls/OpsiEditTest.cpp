/*
 * Checks row search, single and multiple selection and the two-page panel straight on the
 * controls, with no window shown: a helper fills the rows, and the tests read the choice back.
 */
#include "controls/OpsiEdit.h"

#include <gtest/gtest.h>

namespace {

void Rivit(TOpsiKurssiValinta& v, std::initializer_list<std::pair<int, const char*>> t) {
  for (const auto& [n, s] : t) v.Rivit.push_back({n, QString::fromUtf8(s), false});
}

TEST(OpsiEditTest, SearchPrefersTheExactNameAndGoesOnFromThePosition) {
  TOpsiEdit e;
  // MAA1 equals row 1 once letter case is ignored, and it begins rows 0 and 2. From -1 the exact
  // search gives 1 and the loose one 0; from 1 no equal name follows, so the exact search settles
  // for row 2.
  Rivit(e.Puu, {{1, "MAA12"}, {2, "maa1"}, {3, "MAA13"}});
  struct Case {
    const char* teksti;
    int alku;
    bool tarkka;
    int odotus;
  } cases[] = {
      {"MAA1", -1, true, 1}, {"MAA1", -1, false, 0}, {"MAA1", 1, true, 2},
      {"MAA1", 2, true, -1}, {"", -1, true, -1},     {"GE", -1, true, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(e.EtsiKurssi(QString::fromUtf8(c.teksti), c.alku, c.tarkka), c.odotus) << c.teksti << " " << c.alku;
}

TEST(OpsiEditTest, SingleSelectionKeepsOneRow) {
  TOpsiKurssiValinta v;
  Rivit(v, {{1, "A"}, {2, "B"}, {3, "C"}});
  v.SetMultiSelect(true);
  v.SetSelected(0, true);
  v.SetSelected(2, true);
  EXPECT_EQ(v.ValitutNumerot(), (std::vector<int32_t>{1, 3}));
  v.SetMultiSelect(false);
  EXPECT_EQ(v.ValitutNumerot(), std::vector<int32_t>{1});
  v.SetSelected(1, true);
  EXPECT_EQ(v.ValitutNumerot(), std::vector<int32_t>{2});
  // Index 7 is past the last row: the call changes nothing and does not clear the old choice.
  v.SetSelected(7, true);
  EXPECT_EQ(v.ValitutNumerot(), std::vector<int32_t>{2});
}

TEST(OpsiEditTest, PanelAnswersFromTheActivePage) {
  TKurssiOpsiPaneeli p;
  Rivit(p.KurssiLista, {{4, "A"}});
  Rivit(p.OpsiPuu, {{4, "A"}, {5, "B"}});
  p.SetValKurssi(4);
  EXPECT_EQ(p.ValKurssi(), 4);
  p.SetActivePageIndex(1);
  EXPECT_EQ(p.ValKurssi(), 4);
  p.OpsiPuu.SetSelected(1, true);
  EXPECT_EQ(p.ValKurssiStr(), QStringLiteral("B"));
  p.SetActivePageIndex(5);
  EXPECT_EQ(p.ActivePageIndex(), 1);
}

}  // namespace
