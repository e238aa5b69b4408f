#include "print/CellPrint.h"

#include <gtest/gtest.h>

#include "platform/Graphics.h"

namespace {

struct CellPrintTest : ::testing::Test {
  CellPrintTest() : Kuva(300, 200) {
    C = Kuva.Canvas();
    C->Font()->SetName(QStringLiteral("DejaVu Sans"));
    C->Font()->SetSize(10);
    C->Brush()->SetColor(clWhite);
    C->FillRect(TRect(0, 0, 300, 200));
    C->Font()->SetColor(clBlack);
    P.SetCanvas(C);
    P.SetOnScreen(true);
    P.SetZoom(100);
  }
  void Solu(int Leveys, int Korkeus = 200) {
    P.SetMaxRect(TRect(0, 0, Leveys, Korkeus));
    P.SetSoluRect(TRect(0, 0, Leveys, Korkeus));
  }
  // The rows of ink from top to bottom, as [first, last] pairs.
  std::vector<std::pair<int, int>> Rivit() const {
    std::vector<std::pair<int, int>> r;
    bool mustetta = false;
    for (int y = 0; y < 200; ++y) {
      bool m = false;
      for (int x = 0; x < 300 && !m; ++x) m = Kuva.Pixel(x, y) != clWhite;
      if (m && !mustetta) r.push_back({y, y});
      if (m) r.back().second = y;
      mustetta = m;
    }
    return r;
  }
  TBitmap Kuva;
  TCanvas* C = nullptr;
  TCellPrint P;
};

TEST_F(CellPrintTest, WordsBreakAfterHyphensAndSlashesNeverBefore) {
  const int w = C->TextWidth(QStringLiteral("Matematiikka-"));
  QString t = QStringLiteral("Matematiikka-opetus");
  QString sana;
  EXPECT_FALSE(SeuraavaSana(C, t, sana, 1000));
  EXPECT_EQ(sana, QStringLiteral("Matematiikka-"));
  EXPECT_EQ(t, QStringLiteral("opetus"));
  t = QStringLiteral("-alku");
  SeuraavaSana(C, t, sana, 1000);
  EXPECT_EQ(sana, QStringLiteral("-alku"));
  t = QStringLiteral("MA1/FY2");
  SeuraavaSana(C, t, sana, 1000);
  EXPECT_EQ(sana, QStringLiteral("MA1/"));

  Solu(w + 4);
  P.SetText(QStringLiteral("Matematiikka-opetus"));
  EXPECT_EQ(P.RowCount(), 2);
  EXPECT_EQ(P.Text(), QStringLiteral("Matematiikka-opetus"));  // RowCount keeps the text
  P.SetText(QStringLiteral("Yksi\r\n\r\nKaksi"));
  EXPECT_EQ(P.RowCount(), 3);  // two line breaks leave an empty line
}

TEST_F(CellPrintTest, CentredTextAndShorteningWhenTooTall) {
  Solu(120, 200);
  P.SetHorizAlign(haCenter);
  P.SetVertAlign(vaCenter);
  P.SetText(QStringLiteral("Yksi kaksi kolme"));
  const int rivit = P.RowCount();
  P.OutputText();
  EXPECT_TRUE(P.Text().isEmpty());
  const auto muste = Rivit();
  ASSERT_FALSE(muste.empty());
  const int keski = (muste.front().first + muste.back().second) / 2;
  EXPECT_NEAR(keski, 100, 8) << rivit;

  // Room for one line with splitting allowed: one shortened line.
  C->FillRect(TRect(0, 0, 300, 200));
  const int h = C->TextHeight(QStringLiteral("Wg"));
  P.SetMaxRect(TRect(0, 0, 60, h + 2));
  P.SetSoluRect(TRect(0, 0, 60, h + 2));
  P.SetAllowSplitText(true);
  P.SetText(QStringLiteral("Yksi kaksi kolme neljä viisi"));
  P.OutputText();
  EXPECT_EQ(Rivit().size(), 1u);
  for (int y = 0; y < 200; ++y) EXPECT_EQ(Kuva.Pixel(61, y), clWhite);
}

}  // namespace
