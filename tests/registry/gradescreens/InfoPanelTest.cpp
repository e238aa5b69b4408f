// The study-record panel's text panel: row kinds from the values, the
// columns and the scroll bar as the rows grow, wheel scrolling and the
// panel as drawn.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>
#include <memory>

#include "controls/LargeFonts.h"
#include "controls/QuorScrollbar.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "registry/gradescreens/InfoPanel.h"
#include "support/TestSupport.h"

namespace {

using InfoPanel::TInfoPanel;

QColor InfoVari(TColor C) {
  const TColor r = ColorToRGB(C);
  return QColor(GetRValue(r), GetGValue(r), GetBValue(r));
}

class InfoPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FForm = std::make_unique<TForm>(nullptr);
    FForm->SetBounds(0, 0, 320, 220);
    FForm->Font()->SetName(QStringLiteral("DejaVu Sans"));
    FPanel = new TInfoPanel(FForm.get());
    FPanel->SetParent(FForm.get());
    FPanel->SetBounds(0, 0, 240, 120);
    FPanel->SetColor(clWhite);
    FForm->Show();
  }
  void TearDown() override {
    FForm->Hide();
    FForm.reset();
  }
  QImage Kuva() {
    Application->ProcessMessages();
    return FPanel->Widget()->grab().toImage();
  }
  void Rivit(int N) {
    for (int i = 0; i < N; ++i) FPanel->AddText(QStringLiteral("rivi %1").arg(i), QString::number(i));
  }

  std::unique_ptr<TForm> FForm;
  TInfoPanel* FPanel = nullptr;
};

TEST_F(InfoPanelTest, RowsTakeTheirKindFromTheValue) {
  using namespace InfoPanel;
  struct Case {
    const char* nimi;
    void (TInfoPanel::*lisaa)(const QString&, const QString&);
    const char* cap;
    const char* value;
    TInfoRiviTyyppi tyyppi;
    TInfoPanelTextStyle tyyli;
    const char* caption;
  } const cases[] = {
      {"a plain row, its caption capitalised", &TInfoPanel::AddText, "ähtäri", "3,5", itText, tsNone, "Ähtäri"},
      {"a title in normal weight", &TInfoPanel::AddText, "otsikko", "##", itCap, tsNone, "Otsikko"},
      {"a line", &TInfoPanel::AddText, "", "#LINE#", itLine, tsNone, ""},
      {"a double line", &TInfoPanel::AddText, "", "#DLINE#", itDLine, tsNone, ""},
      {"bold", &TInfoPanel::AddBoldText, "Yht.", "12", itText, tsBold, "Yht."},
      {"greyed", &TInfoPanel::AddDisabledText, "ei laskettu", "#line#", itText, tsDisabled, "Ei laskettu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    FPanel->Clear(true);
    // Through a local: GCC 12's object-type check of "->*" on a member of the
    // fixture's base class checks the wrong address (a false report).
    TInfoPanel* paneeli = FPanel;
    (paneeli->*c.lisaa)(QString::fromUtf8(c.cap), QString::fromUtf8(c.value));
    ASSERT_EQ(FPanel->InfoLkm(), 1);
    const auto& r = FPanel->Rivi(0);
    EXPECT_EQ(r.Tyyppi, c.tyyppi);
    EXPECT_EQ(r.TextStyle, c.tyyli);
    EXPECT_EQ(r.Caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(r.Value, QString::fromUtf8(c.value)) << "the value is kept as given";
  }
  FPanel->Clear(true);
  FPanel->AddTitle(QStringLiteral("kurssit"));
  FPanel->AddLine();
  FPanel->AddDoubleLine();
  ASSERT_EQ(FPanel->InfoLkm(), 3);
  EXPECT_EQ(FPanel->Rivi(0).Tyyppi, itCap);
  EXPECT_EQ(FPanel->Rivi(0).TextStyle, tsBold);
  EXPECT_EQ(FPanel->Rivi(0).Caption, QStringLiteral("Kurssit"));
  EXPECT_EQ(FPanel->Rivi(1).Tyyppi, itLine);
  EXPECT_EQ(FPanel->Rivi(2).Tyyppi, itDLine);
}

// Rows that do not fit show the scroll bar and narrow the caption column
// by its width; a wide value widens the value column; the wheel moves two
// text rows per step; clearing keeps the position unless asked.
TEST_F(InfoPanelTest, TheScrollBarAndTheColumnsFollowTheRows) {
  Rivit(3);
  Kuva();
  const int h = FPanel->RowHeight();
  ASSERT_GT(h, 0);
  EXPECT_FALSE(FPanel->VertHissi()->Visible());
  EXPECT_EQ(FPanel->ValWidth(), 240 / 5);
  EXPECT_EQ(FPanel->CapWidth(), 240 + 2 - 240 / 5);

  FPanel->AddText(QStringLiteral("Pitkä arvo"), QStringLiteral("hyvin pitkä arvoteksti tässä"));
  Rivit(20);
  Kuva();
  ASSERT_TRUE(FPanel->VertHissi()->Visible());
  EXPECT_EQ(FPanel->VertHissi()->Width(), 12);
  EXPECT_GT(FPanel->ValWidth(), 240 / 5);
  EXPECT_EQ(FPanel->CapWidth(), 240 + 2 - 12 - FPanel->ValWidth());

  SendMouseWheel(FPanel, -WHEEL_DELTA, {}, 10, 10);
  EXPECT_EQ(FPanel->VertHissi()->Value(), 2 * h);
  SendMouseWheel(FPanel, -WHEEL_DELTA, {}, 10, 10);
  EXPECT_EQ(FPanel->VertHissi()->Value(), 4 * h);
  SendMouseWheel(FPanel, WHEEL_DELTA, {}, 10, 10);
  EXPECT_EQ(FPanel->VertHissi()->Value(), 2 * h);

  FPanel->Clear(false);
  Rivit(24);
  Kuva();
  EXPECT_EQ(FPanel->VertHissi()->Value(), 2 * h) << "kept without a reset";
  FPanel->Clear(true);
  Rivit(24);
  Kuva();
  EXPECT_EQ(FPanel->VertHissi()->Value(), 0);
  FPanel->Clear(false);
  Rivit(2);
  Kuva();
  EXPECT_FALSE(FPanel->VertHissi()->Visible());
}

// As drawn at 96 dpi: an empty panel is its colour alone; a title is
// framed, a line crosses the panel, values are right-aligned in their
// column and a long caption is clipped before it.
TEST_F(InfoPanelTest, ThePanelAsDrawn) {
  ASSERT_EQ(ScreenPixels(), 96);
  QImage tyhja = Kuva();
  for (int y = 0; y < tyhja.height(); y += 7)
    for (int x = 0; x < tyhja.width(); x += 7) ASSERT_EQ(QColor(tyhja.pixel(x, y)), QColor(Qt::white)) << x << "," << y;

  FPanel->AddTitle(QStringLiteral("Laajuudet"));
  FPanel->AddText(QStringLiteral("Pakolliset kurssit yhteensä ja vielä vähän lisää"), QStringLiteral("47"));
  FPanel->AddLine();
  FPanel->AddBoldText(QStringLiteral("Yhteensä"), QStringLiteral("75"));
  QImage kuva = Kuva();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("infopanel.png"))));
  const int h = FPanel->RowHeight();
  // The title's raised frame: light top-left, dark right edge.
  EXPECT_EQ(QColor(kuva.pixel(120, 4)), InfoVari(clBtnHighlight));
  EXPECT_EQ(QColor(kuva.pixel(240 - 2, 10)), InfoVari(cl3DDkShadow));
  // The line below the second row, in the text colour.
  const int viiva = h + 8 + h + 3;
  EXPECT_EQ(QColor(kuva.pixel(120, viiva)), QColor(Qt::black));
  EXPECT_EQ(QColor(kuva.pixel(1, viiva)), QColor(Qt::white)) << "the line starts at 2";
  // The value's column: nothing drawn right of its right edge.
  const int oikea = FPanel->CapWidth() + FPanel->ValWidth() - 5;
  for (int x = oikea + 1; x < 240; ++x) EXPECT_EQ(QColor(kuva.pixel(x, h + 8 + h / 2)), QColor(Qt::white)) << x;
}

}  // namespace

namespace {

// On a 192-dpi screen the margins double with every other size: a rule
// runs from 4 to the width less 4, and a caption starts at 4.
TEST_F(InfoPanelTest, TheMarginsScaleWithTheScreen) {
  TScreenPixelsScope dpi(192);
  FPanel->AddLine();
  FPanel->AddText(QStringLiteral("Ilmoitus"), QString());
  const QImage kuva = Kuva();
  const int viiva = ScaleByDpi(3);
  EXPECT_EQ(QColor(kuva.pixel(3, viiva)), QColor(Qt::white)) << "the rule starts at 4";
  EXPECT_EQ(QColor(kuva.pixel(4, viiva)), QColor(Qt::black));
  EXPECT_EQ(QColor(kuva.pixel(240 - 4, viiva)), QColor(Qt::white)) << "and ends at the width less 4";
  // No ink of the caption left of its scaled margin.
  const int y0 = ScaleByDpi(6);
  for (int y = y0; y < y0 + FPanel->RowHeight(); ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(QColor(kuva.pixel(x, y)), QColor(Qt::white)) << x << "," << y;
}

}  // namespace
