#include "print/CellPrint.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

#include <QImage>

#include "platform/Graphics.h"
#include "print/TulostusCanvas.h"
#include "support/GlobalPrinterScope.h"

namespace {

struct CellPrintTest : ::testing::Test {
  testsupport::TGlobalPrinterScope FTulostin;
  CellPrintTest() : Kuva(300, 200) {
    C = Kuva.Canvas();
    C->Font()->SetName(QStringLiteral("DejaVu Sans"));
    C->Font()->SetSize(10);
    Tyhjenna();
    C->Font()->SetColor(clBlack);
    P.SetCanvas(C);
    P.SetFont(C->Font());
    P.SetOnScreen(true);
    P.SetZoom(100);
  }
  void Tyhjenna() {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clWhite);
    C->FillRect(TRect(0, 0, 300, 200));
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
  // The columns with ink within rows Y1..Y2.
  std::vector<int> Sarakkeet(int Y1 = 0, int Y2 = 199) const {
    std::vector<int> s;
    for (int x = 0; x < 300; ++x)
      for (int y = Y1; y <= Y2; ++y)
        if (Kuva.Pixel(x, y) != clWhite) {
          s.push_back(x);
          break;
        }
    return s;
  }
  int Leveys(const QString& t) {
    P.SetText(t);  // makes the font the measuring one
    P.SetFont(C->Font());
    return GlobalPrinter->TextWidth(t);
  }
  TBitmap Kuva;
  TCanvas* C = nullptr;
  TCellPrint P;
};

TEST_F(CellPrintTest, WordSplitterBreaksAfterHyphensAndSlashesNeverAtCommas) {
  P.SetFont(C->Font());
  struct Tapaus {
    const char* Teksti;
    const char* Sana;
    const char* Loput;
    bool Uusi;
  };
  const Tapaus tapaukset[] = {
      {"Matematiikka-opetus", "Matematiikka-", "opetus", false},
      {"-alku", "-alku", "", false},  // the first character never breaks
      {"MA1/FY2", "MA1/", "FY2", false},
      {"a\\b", "a\\", "b", false},
      {"Yksi,kaksi kolme", "Yksi,kaksi", " kolme", false},
      {"\r\nRivi kaksi", "Rivi", " kaksi", true},
      {" sana loput", " sana", " loput", false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Teksti);
    QString teksti = QString::fromUtf8(t.Teksti), sana;
    EXPECT_EQ(SeuraavaSana(teksti, sana, 100000), t.Uusi);
    EXPECT_EQ(sana, QString::fromUtf8(t.Sana));
    EXPECT_EQ(teksti, QString::fromUtf8(t.Loput));
  }
  // A word with a leading blank that does not fit loses the blank and
  // starts a new line.
  QString teksti = QStringLiteral(" Pitkasana"), sana;
  EXPECT_TRUE(SeuraavaSana(teksti, sana, 5));
  EXPECT_EQ(sana, QStringLiteral("Pitkasana"));
  // The canvas splitter is the same rule.
  teksti = QStringLiteral("Matematiikka-opetus");
  EXPECT_FALSE(SeuraavaSana(C, teksti, sana, 1000));
  EXPECT_EQ(sana, QStringLiteral("Matematiikka-"));
}

TEST_F(CellPrintTest, WrappingKeepsHyphensSlashesAndEmptyLines) {
  const int w = Leveys(QStringLiteral("Matematiikka-"));
  Solu(w + 4);
  P.SetText(QStringLiteral("Matematiikka-opetus"));
  EXPECT_EQ(P.RowCount(), 2);
  EXPECT_EQ(P.Text(), QStringLiteral("Matematiikka-opetus"));  // RowCount keeps the text
  P.SetText(QStringLiteral("Yksi\r\n\r\nKaksi"));
  EXPECT_EQ(P.RowCount(), 3);  // two line breaks leave an empty line
  // Names joined by slashes break after a slash.
  Solu(Leveys(QStringLiteral("Virtanen/")) + 2);
  P.SetText(QStringLiteral("Virtanen/Korhonen"));
  EXPECT_EQ(P.RowCount(), 2);
  // A word wider than the cell stays on the first line; later it gets a
  // line of its own.
  Solu(20);
  P.SetText(QStringLiteral("Pitkäsanainen"));
  EXPECT_EQ(P.RowCount(), 1);
  Solu(Leveys(QStringLiteral("ab ")) + 2);
  P.SetText(QStringLiteral("ab Pitkäsanainen"));
  EXPECT_EQ(P.RowCount(), 2);
  P.OutputText();
  EXPECT_TRUE(P.Text().isEmpty());
}

TEST_F(CellPrintTest, VerticalAlignmentAndShortening) {
  const int l = GlobalPrinter->TextHeight();
  // Bottom alignment, two lines in a room of three: one empty line above.
  Solu(Leveys(QStringLiteral("Yksi ")) + 2, 3 * l);
  P.SetVertAlign(vaBottom);
  P.SetText(QStringLiteral("Yksi\r\nKaksi"));
  P.OutputText();
  auto muste = Rivit();
  ASSERT_EQ(muste.size(), 2u);
  EXPECT_GE(muste.front().first, l);
  EXPECT_LT(muste.front().first, 2 * l);
  // Four lines in the same room without splitting start at the top.
  Tyhjenna();
  P.SetText(QStringLiteral("Yksi\r\nKaksi\r\nKolme\r\nNeljä"));
  P.OutputText();
  muste = Rivit();
  ASSERT_FALSE(muste.empty());
  EXPECT_LT(muste.front().first, l / 2 + 1);
  EXPECT_LE(muste.back().second, 3 * l);  // clipped at the room's bottom

  // Room for two lines of four with splitting: two lines, the second
  // shortened with "..." within the line room.
  Tyhjenna();
  const int leveys = Leveys(QStringLiteral("Kolme kolme"));
  Solu(leveys, 2 * l);
  P.SetVertAlign(vaTop);
  P.SetAllowSplitText(true);
  P.SetText(QStringLiteral("Yksi\r\nKaksi kaksi\r\nKolme kolme\r\nNeljä"));
  P.OutputText();
  EXPECT_EQ(Rivit().size(), 2u);
  for (int y = 0; y < 200; ++y) ASSERT_EQ(Kuva.Pixel(leveys + 1, y), clWhite) << y;
}

TEST_F(CellPrintTest, CentredTextSitsInTheMiddle) {
  Solu(120, 200);
  P.SetHorizAlign(haCenter);
  P.SetVertAlign(vaCenter);
  P.SetText(QStringLiteral("Yksi kaksi kolme"));
  P.OutputText();
  const auto muste = Rivit();
  ASSERT_FALSE(muste.empty());
  EXPECT_NEAR((muste.front().first + muste.back().second) / 2, 100, 8);
  const auto s = Sarakkeet();
  EXPECT_NEAR((s.front() + s.back()) / 2, 60, 8);
}

TEST_F(CellPrintTest, LeaderDotsFollowThePitchGrid) {
  const int l = GlobalPrinter->TextHeight();
  const int teksti = Leveys(QStringLiteral("Ab"));
  const int jakso = Leveys(QStringLiteral(".  "));
  ASSERT_GT(jakso, 0);
  Solu(280, l);
  P.SetPisteviiva(3);
  P.SetText(QStringLiteral("Ab"));
  P.OutputText();
  // Ink after the text only at the pitch grid (a dot is a few pixels).
  std::set<int> pisteet;
  for (int x : Sarakkeet(0, l)) {
    if (x <= teksti + 1) continue;
    EXPECT_LE(x % jakso, 4) << x << " " << jakso;
    pisteet.insert(x / jakso);
  }
  EXPECT_GE(static_cast<int>(pisteet.size()), (280 - teksti) / jakso - 2);

  // Right aligned: the dots come before the text.
  Tyhjenna();
  P.SetHorizAlign(haRight);
  P.SetText(QStringLiteral("Ab"));
  P.OutputText();
  const auto s = Sarakkeet(0, l);
  ASSERT_FALSE(s.empty());
  EXPECT_LT(s.front(), 280 - teksti - jakso);
  EXPECT_GE(s.back(), 280 - teksti - 4);
}

TEST_F(CellPrintTest, ThumbnailZoomHalvesWidths) {
  const QString t = QStringLiteral("Lukujärjestys");
  const int w = Leveys(t);
  TFont pieni;
  pieni.Assign(*C->Font());
  pieni.SetSize(5);
  TFont mittaus;
  mittaus.Assign(*C->Font());
  C->Font()->Assign(pieni);
  P.SetFont(&mittaus);
  P.SetOnScreen(false);
  P.SetThumbZoom(50);
  Solu(300);
  EXPECT_EQ(P.TulostinYksikoiksi(100), 200);
  EXPECT_EQ(P.KanvasYksikoiksi(400), 200);
  P.SetText(t);
  P.OutputText();
  const auto s = Sarakkeet();
  ASSERT_FALSE(s.empty());
  EXPECT_NEAR(s.back() - s.front(), w / 2, 4);
}

TEST_F(CellPrintTest, RotatedTextRunsUpward) {
  Solu(60, 190);
  P.SetTextAngle(900);
  P.SetText(QStringLiteral("Ylös"));
  P.OutputText();
  const auto muste = Rivit();
  ASSERT_FALSE(muste.empty());
  // From the bottom upward, as wide as the text is long.
  EXPECT_GT(muste.back().second, 150);
  EXPECT_NEAR(muste.back().second - muste.front().first, GlobalPrinter->TextWidth(QStringLiteral("Ylös")), 4);
  EXPECT_EQ(C->Font()->Orientation(), 0);
}

// A layout kept between paints draws what OutputText draws, and is no
// longer taken once anything it was laid out from changes.
TEST_F(CellPrintTest, KeptLayoutDrawsWhatOutputTextDraws) {
  struct TSolu {
    const char* Nimi;
    std::function<void()> Aseta;
  };
  const QString teksti = QStringLiteral("Matematiikka 12 (Opettaja Olli) / A101 ja B202");
  const TSolu solut[] = {
      {"wrapped and centred", [&] { Solu(90, 80); P.SetHorizAlign(haCenter); P.SetVertAlign(vaCenter); }},
      {"split and shortened", [&] { Solu(70, 30); P.SetAllowSplitText(true); }},
      {"leader dots", [&] { Solu(280, 40); P.SetPisteviiva(3); }},
      {"rotated", [&] { Solu(60, 190); P.SetTextAngle(900); }},
      {"thumbnail", [&] { Solu(200, 100); P.SetOnScreen(false); P.SetThumbZoom(50); }},
  };
  for (const TSolu& solu : solut) {
    SCOPED_TRACE(solu.Nimi);
    P.SetHorizAlign(haLeft);
    P.SetVertAlign(vaTop);
    P.SetAllowSplitText(false);
    P.SetPisteviiva(0);
    P.SetTextAngle(0);
    P.SetOnScreen(true);
    P.SetThumbZoom(100);
    solu.Aseta();
    Tyhjenna();
    P.SetText(teksti);
    P.OutputText();
    const QImage odotettu = Kuva.Image();
    EXPECT_TRUE(P.Text().isEmpty());

    P.SetText(teksti);
    const TCellPrintAsettelu a = P.Asettele();
    EXPECT_EQ(P.Text(), teksti);
    EXPECT_TRUE(P.Sama(a));
    for (int kerta = 0; kerta < 2; ++kerta) {
      Tyhjenna();
      P.SetText(teksti);
      ASSERT_TRUE(P.Sama(a));
      P.Piirra(a);
      EXPECT_EQ(Kuva.Image(), odotettu);
      EXPECT_TRUE(P.Text().isEmpty());
      EXPECT_EQ(C->Font()->Orientation(), 0);
    }
    EXPECT_FALSE(P.Sama(a));  // the text was taken
  }

  // Every input of the layout.
  Solu(90, 80);
  P.SetTextAngle(0);
  P.SetOnScreen(true);
  P.SetZoom(100);
  P.SetText(teksti);
  const TCellPrintAsettelu a = P.Asettele();
  const std::pair<const char*, std::function<void()>> muutokset[] = {
      {"text", [&] { P.SetText(teksti + QStringLiteral("!")); }},
      {"cell", [&] { P.SetMaxRect(TRect(0, 0, 91, 80)); }},
      {"zoom", [&] { P.SetZoom(150); }},
      {"font size", [&] { C->Font()->SetSize(11); }},
      {"font name", [&] { C->Font()->SetName(QStringLiteral("DejaVu Serif")); }},
      {"font style", [&] { C->Font()->SetStyle({fsBold}); }},
      {"alignment", [&] { P.SetHorizAlign(haRight); }},
      {"margin", [&] { P.SetMargin(2); }},
  };
  TFont alku;
  alku.Assign(*C->Font());
  for (const auto& [nimi, muuta] : muutokset) {
    SCOPED_TRACE(nimi);
    P.SetText(teksti);
    ASSERT_TRUE(P.Sama(a));
    muuta();
    EXPECT_FALSE(P.Sama(a));
    C->Font()->Assign(alku);
    P.SetMaxRect(TRect(0, 0, 90, 80));
    P.SetZoom(100);
    P.SetHorizAlign(haLeft);
    P.SetMargin(0);
  }
}

}  // namespace
