// The tab controls paint their tabs themselves: which tabs are painted, in
// what order and with which colour and style is read from the font event
// and from the pixels of a picture rendered offscreen.
#include "controls/TabCtrls.h"

#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <cstdlib>
#include <QImage>
#include <QWidget>
#include <vector>

#include "platform/Forms.h"
#include "support/TestSupport.h"

namespace {

QString TabRenderPath(const QString& name) {
  return testsupport::RenderPath(name);
}

// grab() paints the widget into a pixmap at once, without the form being shown, so the font event
// has fired for this paint by the time the function returns.
QImage TabGrab(TControl* c) { return c->Widget()->grab().toImage(); }

// Pixels close to the colour inside r (the cores of antialiased glyphs).
int TabPixels(const QImage& img, const TRect& r, TColor color) {
  // TColor keeps red in the lowest byte and blue in the third, the reverse of QRgb, so the
  // channels are unpacked by hand.
  const int wr = color & 0xFF, wg = (color >> 8) & 0xFF, wb = (color >> 16) & 0xFF;
  int n = 0;
  // The rectangle is clipped to the picture because a scrolled tab can lie partly outside it; one
  // wholly outside counts 0. Right and Bottom are exclusive.
  for (int y = std::max(0, r.Top); y < std::min(img.height(), r.Bottom); ++y)
    for (int x = std::max(0, r.Left); x < std::min(img.width(), r.Right); ++x) {
      const QRgb p = img.pixel(x, y);
      // The three channel differences are added up. Against clRed a pixel of 255,90,90 differs by
      // 180 and counts, while white differs by 510 and does not.
      if (std::abs(qRed(p) - wr) + std::abs(qGreen(p) - wg) + std::abs(qBlue(p) - wb) < 200) ++n;
    }
  return n;
}

class TabCtrlsTest : public ::testing::Test {
 protected:
  TabCtrlsTest() {
    form.SetBounds(0, 0, 420, 200);
    form.Font()->SetName(QStringLiteral("DejaVu Sans"));
    form.Font()->SetHeight(-12);
    tabs = new TQuorTabControl(&form);
    tabs->SetParent(&form);
    tabs->SetBounds(0, 0, 400, 160);
    for (const char* t : {"Tunnit", "Ryhmät", "Opettajat", "Tilat"}) tabs->Tabs()->Add(QString::fromUtf8(t));
    tabs->SetTabIndex(1);
    tabs->Font()->SetColor(clBlue);
    tabs->Font()->SetStyle(TFontStyles{fsItalic});
    // The index and the values are recorded before the handler changes them, so given shows what
    // the control passed in. Tab 2 changes the style and tab 3 the colour; the other tabs keep
    // what they got.
    tabs->OnGetTabFont() = [this](TColor& c, TFontStyles& s, int i) {
      asked.push_back(i);
      given.push_back({c, s});
      if (i == 2) s = TFontStyles{fsBold};
      if (i == 3) c = clGreen;
    };
  }
  // A destructor's body runs before the members are destroyed, so waiting messages are handled
  // while the form and its tabs still exist.
  ~TabCtrlsTest() override { Application->ProcessMessages(); }
  TForm form;
  TQuorTabControl* tabs = nullptr;
  std::vector<int> asked;
  std::vector<std::pair<TColor, TFontStyles>> given;
};

TEST_F(TabCtrlsTest, TabsTakeTheDefaultsAndTheEventsChangesOnly) {
  tabs->SetDefaultFontColor(clRed);
  const QImage img = TabGrab(tabs);
  ASSERT_TRUE(img.save(TabRenderPath(QStringLiteral("tabcontrol-96dpi.png"))));
  EXPECT_EQ(asked, (std::vector<int>{0, 2, 3, 1})) << "the current tab is painted last";
  // Tab 3 is asked after tab 2 was made bold, and tab 1 after tab 3 was made green. Clean values
  // in each entry show that one tab's change does not leak into the next.
  for (const auto& g : given) {
    EXPECT_EQ(g.first, clRed) << "the event starts from the defaults, not the control's font";
    EXPECT_TRUE(g.second.Empty());
  }
  // Red text on the tabs the event left alone, green on tab 3, no blue.
  for (int i : {0, 1, 2}) {
    SCOPED_TRACE(i);
    EXPECT_GT(TabPixels(img, tabs->TabRect(i), clRed), 5);
  }
  EXPECT_EQ(TabPixels(img, tabs->TabRect(3), clRed), 0);
  EXPECT_GT(TabPixels(img, tabs->TabRect(3), clGreen), 5);
  EXPECT_EQ(TabPixels(img, TRect(0, 0, 400, 160), clBlue), 0);
}

TEST_F(TabCtrlsTest, OnlyTheTabTheEventMakesBoldIsBold) {
  // The same caption on two tabs: the bold one carries more ink.
  tabs->Tabs()->Clear();
  for (int i = 0; i < 3; ++i) tabs->Tabs()->Add(QStringLiteral("Sama"));
  // Tab 0 is made current so that the two tabs compared, 1 and 2, are both ordinary ones and
  // differ just by the bold style that the fixture's handler gives tab 2.
  tabs->SetTabIndex(0);
  tabs->SetDefaultFontColor(clRed);
  const QImage img = TabGrab(tabs);
  const int plain = TabPixels(img, tabs->TabRect(1), clRed);
  const int bold = TabPixels(img, tabs->TabRect(2), clRed);
  EXPECT_GT(plain, 5);
  // The bold caption must have over a fifth more matching pixels: 50 plain ones ask for at least
  // 61.
  EXPECT_GT(bold, plain + plain / 5);
}

TEST_F(TabCtrlsTest, WithoutACurrentTabThePageAreaCoversTheWholeControl) {
  tabs->SetDefaultFontColor(clRed);
  tabs->SetTabIndex(-1);
  const QImage img = TabGrab(tabs);
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(TabPixels(img, TRect(0, 0, 400, 160), clRed), 0) << "the page area was painted over the tabs";
}

TEST_F(TabCtrlsTest, TabsScrolledOutOfViewAreNotPainted) {
  tabs->SetWidth(150);
  tabs->SetTabIndex(3);
  TabGrab(tabs);
  ASSERT_LT(tabs->TabRect(0).Left, 0) << "the strip scrolled to show the last tab";
  EXPECT_EQ(std::count(asked.begin(), asked.end(), 0), 0);
  EXPECT_EQ(asked.back(), 3);
}

TEST_F(TabCtrlsTest, PageControlPaintsItsTabsAtEverySide) {
  auto* pages = new TQuorPageControl(&form);
  pages->SetParent(&form);
  form.SetBounds(0, 0, 420, 360);
  pages->SetBounds(0, 0, 400, 330);
  for (const char* t : {"Perustiedot", "Lisätiedot", "Huomiot"}) {
    auto* sheet = new TTabSheet(pages);
    sheet->SetPageControl(pages);
    sheet->SetCaption(QString::fromUtf8(t));
  }
  pages->SetActivePageIndex(1);
  pages->SetDefaultFontColor(clRed);
  std::vector<int> order;
  pages->OnGetTabFont() = [&](TColor&, TFontStyles&, int i) { order.push_back(i); };
  const struct {
    TTabPosition position;
    const char* file;
  } sides[] = {{tpTop, "pagecontrol-top.png"},
               {tpBottom, "pagecontrol-bottom.png"},
               {tpLeft, "pagecontrol-left.png"},
               {tpRight, "pagecontrol-right.png"}};
  for (const auto& side : sides) {
    SCOPED_TRACE(side.file);
    // The handler appends to one shared vector, so it is emptied before each side; otherwise the
    // second side would see 0, 2, 1 twice.
    order.clear();
    pages->SetTabPosition(side.position);
    const QImage img = TabGrab(pages);
    ASSERT_TRUE(img.save(TabRenderPath(QString::fromLatin1(side.file))));
    EXPECT_EQ(order, (std::vector<int>{0, 2, 1}));
    for (int i = 0; i < 3; ++i) EXPECT_GT(TabPixels(img, pages->TabRect(i), clRed), 5) << i;
  }
}

}  // namespace
