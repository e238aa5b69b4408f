/*
 * Draws on small in-memory bitmaps and checks the result pixel by pixel, either against fixed
 * colours at chosen points or against a reference picture made with plain QPainter calls. The
 * fixture tests work on one white bitmap and its canvas, where pen, brush, font, clip and pen
 * position carry over from step to step, so the order of calls within a test matters. Several
 * comparison tests draw the same case twice, so that results the canvas keeps from an earlier draw
 * are exercised too. The rest cover colour names, font sizes, bitmap storage, rectangle arithmetic
 * and text laid out for another resolution.
 */
#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <cmath>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <vector>

#include "platform/GraphicsQt.h"
#include "support/TestSupport.h"

namespace {

// A white bitmap with a DejaVu Sans canvas font.
class CanvasTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so the bitmap starts white and no pen,
  // brush or clip carries over from another test.
  void SetUp() override {
    bmp.SetSize(60, 40);
    c = bmp.Canvas();
    c->Font()->SetName(QStringLiteral("DejaVu Sans"));
    c->Font()->SetHeight(-12);
  }
  TColor At(int x, int y) { return c->Pixels(x, y); }

  TBitmap bmp;
  TCanvas* c = nullptr;
};

TEST(ColorTest, ComponentsAndSystemColours) {
  // Red sits in the lowest byte and blue in the third: red 0x12, green 0x34 and blue 0x56 pack to
  // 0x563412. Reversing the order would exchange red and blue.
  EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412);
  EXPECT_EQ(GetRValue(0x563412), 0x12);
  EXPECT_EQ(GetGValue(0x563412), 0x34);
  EXPECT_EQ(GetBValue(0x563412), 0x56);
  // A system colour is not an RGB value but an index, here 0x0F, with 0xFF in the top byte.
  // ColorToRGB looks the index up, while an ordinary colour such as clRed and the special clNone
  // pass through unchanged.
  EXPECT_EQ(static_cast<uint32_t>(clBtnFace), 0xFF00000Fu);
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
  EXPECT_EQ(ColorToRGB(clWindow), clWhite);
  EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
  EXPECT_EQ(ColorToRGB(clInfoBk), RGB(255, 255, 225));
  EXPECT_EQ(ColorToRGB(clRed), clRed);
  EXPECT_EQ(ColorToRGB(clNone), clNone);
}

TEST(ColorTest, IdentifiersRoundTrip) {
  const TColor all[] = {clBlack, clMaroon, clRed, clWhite, clMoneyGreen, clCream, clMedGray, clBtnFace,
                        clHighlight, cl3DDkShadow, clInfoBk, clNone, clDefault, clGrayText};
  for (TColor col : all) {
    SCOPED_TRACE(col);
    const QString s = ColorToString(col);
    EXPECT_TRUE(s.startsWith(QLatin1String("cl"))) << s.toStdString();
    EXPECT_EQ(StringToColor(s), col);
  }
  EXPECT_EQ(ColorToString(clRed), QStringLiteral("clRed"));
  EXPECT_EQ(ColorToString(clSilver), QStringLiteral("clSilver"));
  // A colour without a name is written as $ and eight hex digits. Plain decimal is read as well:
  // 255 is 0x0000FF, whose low byte is red, hence clRed. Names are matched without regard to case,
  // as clyellow shows.
  EXPECT_EQ(ColorToString(0x00123456), QStringLiteral("$00123456"));
  EXPECT_EQ(StringToColor(QStringLiteral("$00123456")), 0x123456);
  EXPECT_EQ(StringToColor(QStringLiteral("$FF00000F")), clBtnFace);
  EXPECT_EQ(StringToColor(QStringLiteral("255")), clRed);
  EXPECT_EQ(StringToColor(QStringLiteral("clyellow")), clYellow);
  // An alias is only read: clLtGray gives the value of clSilver, and that value is written back as
  // clSilver.
  EXPECT_EQ(StringToColor(QStringLiteral("clLtGray")), clSilver);
  TColor col = 0;
  EXPECT_FALSE(IdentToColor(QStringLiteral("clNoSuch"), col));
  QString ident;
  EXPECT_FALSE(ColorToIdent(0x123456, ident));
}

TEST(ColorTest, StringToColorRejectsGarbage) {
  // Each string fails in its own way: nothing at all, an unknown name, a $ without digits, letters
  // that are not hex, decimal digits ending in a letter, values too large for 32 bits ($1FFFFFFFF
  // needs 33, 99999999999 needs 37) and a name without its cl prefix.
  for (const char* s : {"", "clNoSuch", "$", "$xyz", "12a", "$1FFFFFFFF", "99999999999", "red"}) {
    SCOPED_TRACE(s);
    EXPECT_THROW(StringToColor(QString::fromLatin1(s)), EConvertError);
  }
}

TEST(FontTest, SizeAndHeightAt96Dpi) {
  TFont f;
  // Height is the negative pixel size, points * 96 / 72 rounded: 8 pt gives 10.67, so -11, and 10
  // pt gives 13.33, so -13. The other way, 16 px * 72 / 96 is 12 pt.
  EXPECT_EQ(f.Size(), 8);
  EXPECT_EQ(f.Height(), -11);
  f.SetSize(10);
  EXPECT_EQ(f.Height(), -13);
  f.SetHeight(-16);
  EXPECT_EQ(f.Size(), 12);
  int changes = 0;
  f.OnChange = [&](TObject*) { ++changes; };
  f.SetStyle({fsBold, fsItalic});
  f.SetStyle({fsBold, fsItalic});
  EXPECT_EQ(changes, 1);
  TFont g;
  g.Assign(f);
  EXPECT_TRUE(g.Equals(f));
  EXPECT_TRUE(g.Style().Contains(fsBold));
  TPen pen;
  EXPECT_THROW(pen.Assign(f), EConvertError);
}

TEST_F(CanvasTest, LineToLeavesEndPointOut) {
  c->Pen()->SetColor(clBlack);
  c->MoveTo(5, 5);
  // The pen moves to the end point but does not paint it: from (5, 5) to (15, 5) the pixels x = 5
  // to 14 get colour. A following LineTo starts on that point and paints it then, so joined lines
  // touch the shared pixel once, which matters for pens that invert.
  c->LineTo(15, 5);
  EXPECT_EQ(At(5, 5), clBlack);
  EXPECT_EQ(At(14, 5), clBlack);
  EXPECT_EQ(At(15, 5), clWhite);
  c->MoveTo(20, 5);
  c->LineTo(20, 15);
  EXPECT_EQ(At(20, 14), clBlack);
  EXPECT_EQ(At(20, 15), clWhite);
  c->MoveTo(30, 5);
  c->LineTo(40, 15);
  EXPECT_EQ(At(30, 5), clBlack);
  EXPECT_EQ(At(39, 14), clBlack);
  EXPECT_EQ(At(40, 15), clWhite);
  EXPECT_EQ(c->PenPos(), Point(40, 15));
}

TEST_F(CanvasTest, RectangleDrawsPenInsideAndFillsWithBrush) {
  c->Pen()->SetColor(clRed);
  c->Brush()->SetColor(clBlue);
  c->Rectangle(10, 10, 20, 18);
  EXPECT_EQ(At(10, 10), clRed);
  EXPECT_EQ(At(19, 10), clRed);
  EXPECT_EQ(At(19, 17), clRed);
  EXPECT_EQ(At(10, 17), clRed);
  EXPECT_EQ(At(20, 10), clWhite);
  EXPECT_EQ(At(10, 18), clWhite);
  EXPECT_EQ(At(15, 14), clBlue);
  EXPECT_EQ(At(9, 9), clWhite);

  // A clear brush leaves the inside alone; a wide pen stays inside.
  c->Brush()->SetStyle(bsClear);
  c->Pen()->SetWidth(3);
  // The 3-pixel outline grows inwards from the box, covering x = 30 to 32 on the left and 42 to 44
  // on the right. A pen centred on the edge would spill out of the box and leave (32, 12) white.
  c->Rectangle(30, 10, 45, 25);
  EXPECT_EQ(At(30, 10), clRed);
  EXPECT_EQ(At(32, 12), clRed);
  EXPECT_EQ(At(33, 13), clWhite);
  EXPECT_EQ(At(44, 24), clRed);
  EXPECT_EQ(At(45, 25), clWhite);
}

TEST_F(CanvasTest, FillRectAndFrameRect) {
  c->Brush()->SetColor(clGreen);
  c->FillRect(Rect(2, 2, 6, 5));
  EXPECT_EQ(At(2, 2), clGreen);
  EXPECT_EQ(At(5, 4), clGreen);
  EXPECT_EQ(At(6, 4), clWhite);
  EXPECT_EQ(At(5, 5), clWhite);
  c->Brush()->SetColor(clMaroon);
  c->FrameRect(Rect(10, 10, 20, 20));
  EXPECT_EQ(At(10, 10), clMaroon);
  EXPECT_EQ(At(19, 19), clMaroon);
  EXPECT_EQ(At(15, 15), clWhite);
  EXPECT_EQ(At(20, 20), clWhite);
  // A system colour is resolved through the table.
  c->Brush()->SetColor(clBtnFace);
  c->FillRect(Rect(30, 30, 35, 35));
  EXPECT_EQ(At(32, 32), RGB(240, 240, 240));
  c->Brush()->SetStyle(bsClear);
  c->FillRect(Rect(30, 30, 35, 35));
  EXPECT_EQ(At(32, 32), RGB(240, 240, 240));
}

// Straight thin lines take a faster way on raster surfaces: in every pen
// mode and direction they must leave the pixels a stroke leaves.
TEST(CanvasLineTest, StraightThinLinesMatchStrokesInEveryMode) {
  const TPenMode modes[] = {pmCopy, pmMask, pmXor, pmNot, pmMerge, pmNotXor, pmBlack};
  struct Dir {
    int X0, Y0, X1, Y1;
  };
  // Both directions of horizontal and vertical lines, since the excluded end point lies on the
  // opposite side when the line runs backwards, and last a line of a single pixel.
  const Dir dirs[] = {{3, 5, 30, 5}, {30, 9, 3, 9}, {7, 2, 7, 25}, {12, 25, 12, 2}, {20, 20, 21, 20}};
  for (TPenMode mode : modes)
    for (const Dir& d : dirs) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " from " << d.X0 << "," << d.Y0 << " to " << d.X1 << ","
                                      << d.Y1);
      TBitmap b;
      b.SetSize(40, 30);
      // The background differs from pixel to pixel, so a mode that combines pen and destination
      // cannot match by luck on a uniform colour.
      QImage background(40, 30, QImage::Format_RGB32);
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) background.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
      TCanvas* c = b.Canvas();
      c->Painter()->drawImage(0, 0, background);
      c->Pen()->SetColor(TColor(0x3060C0));
      c->Pen()->SetMode(mode);
      c->MoveTo(d.X0, d.Y0);
      c->LineTo(d.X1, d.Y1);
      EXPECT_EQ(c->PenPos(), Point(d.X1, d.Y1));
      const QImage drawn = b.ToImage().convertToFormat(QImage::Format_RGB32);

      QImage stroke = background;
      {
        QPainter p(&stroke);
        p.setCompositionMode(CompositionForPenMode(mode));
        QPen pen(ToQColor(TColor(0x3060C0)));
        pen.setWidth(1);
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        const int n = std::max(std::abs(d.X1 - d.X0), std::abs(d.Y1 - d.Y0));
        // drawLine paints its last point and LineTo does not, so the reference stops one pixel
        // earlier. For 3 to 30, n is 27 and the end is 3 + 27 * 26 / 27 = 29; backwards, 30 to 3
        // ends at 4. For the one-pixel line n is 1, which puts both ends at x = 20, and the square
        // cap still paints that pixel. A line of zero length in dirs would divide by zero here.
        p.drawLine(d.X0, d.Y0, d.X0 + (d.X1 - d.X0) * (n - 1) / n, d.Y0 + (d.Y1 - d.Y0) * (n - 1) / n);
      }
      EXPECT_TRUE(stroke == drawn);
    }
}

// Lines given together go to a vector device as one path: played back,
// they must leave the pixels that drawing each with MoveTo and LineTo
// leaves, whatever the pen, and the pen position must end the same.
TEST(CanvasLineTest, LinesTogetherDrawAsEachAlone) {
  struct Kyna {
    int Leveys;
    TPenStyle Tyyli;
    TPenMode Tila;
  };
  const Kyna kynat[] = {{1, psSolid, pmCopy}, {0, psSolid, pmCopy}, {1, psInsideFrame, pmCopy},
                        {3, psSolid, pmCopy}, {1, psDot, pmCopy},   {1, psSolid, pmNotCopy}};
  // Straight lines both ways, diagonals, one pixel long and of no length.
  const std::vector<TPoint> paat = {Point(3, 5),   Point(30, 5),  Point(30, 9),  Point(3, 9),   Point(7, 2),
                                    Point(7, 25),  Point(12, 25), Point(12, 2),  Point(20, 20), Point(21, 20),
                                    Point(25, 25), Point(25, 25), Point(2, 28),  Point(38, 3),  Point(36, 27),
                                    Point(31, 12)};
  for (const Kyna& k : kynat) {
    SCOPED_TRACE(testing::Message() << "width " << k.Leveys << " style " << k.Tyyli << " mode " << k.Tila);
    const auto piirra = [&](bool yhdessa) {
      // The commands are recorded first and played onto an image afterwards. The inner block
      // destroys the canvas and then its painter, which ends the recording; only then may it be
      // played.
      QPicture kuva;
      {
        QPainter p(&kuva);
        TCanvas c(&p);
        c.Pen()->SetColor(TColor(0x3060C0));
        c.Pen()->SetWidth(k.Leveys);
        c.Pen()->SetStyle(k.Tyyli);
        c.Pen()->SetMode(k.Tila);
        if (yhdessa) {
          c.Lines(paat);
        } else {
          for (size_t i = 0; i + 1 < paat.size(); i += 2) {
            c.MoveTo(paat[i].X, paat[i].Y);
            c.LineTo(paat[i + 1].X, paat[i + 1].Y);
          }
        }
        EXPECT_EQ(c.PenPos(), paat.back());
      }
      QImage img(40, 30, QImage::Format_RGB32);
      img.fill(Qt::white);
      QPainter ip(&img);
      kuva.play(&ip);
      ip.end();
      return img;
    };
    const QImage yhdessa = piirra(true);
    EXPECT_TRUE(yhdessa == piirra(false));
    // Two blank pictures would match each other as well; this makes sure the lines were drawn at
    // all.
    EXPECT_NE(yhdessa, [] {
      QImage tyhja(40, 30, QImage::Format_RGB32);
      tyhja.fill(Qt::white);
      return tyhja;
    }());
  }
}

// The canvas keeps the pen and brush it made last. Whatever sets the
// painter's own pen or brush in between (text drawing does) must not show
// on the next shape, nor may a pen changed on the canvas be missed.
TEST_F(CanvasTest, ShapesTakeTheCanvasPenAfterThePainterChangedIt) {
  c->Pen()->SetColor(clBlack);
  c->Brush()->SetColor(clLime);
  const std::vector<TPoint> kolmio = {Point(20, 2), Point(38, 2), Point(38, 20)};
  c->Polygon(kolmio);
  // Changes the painter without the canvas taking part. The canvas's own pen and brush still say
  // black and lime, so comparing only those would miss that the painter now holds red and blue.
  c->Painter()->setPen(QColor(Qt::red));
  c->Painter()->setBrush(QColor(Qt::blue));
  c->Polygon(kolmio);
  EXPECT_EQ(At(30, 2), clBlack);
  EXPECT_EQ(At(35, 6), clLime);
  c->Pen()->SetColor(clRed);
  c->Brush()->SetColor(clYellow);
  c->Polygon(kolmio);
  EXPECT_EQ(At(30, 2), clRed);
  EXPECT_EQ(At(35, 6), clYellow);
}

TEST_F(CanvasTest, XorPenTwiceRestores) {
  c->Brush()->SetColor(clYellow);
  c->FillRect(Rect(0, 0, 60, 40));
  c->Pen()->SetMode(pmXor);
  c->Pen()->SetColor(clWhite);
  c->Brush()->SetStyle(bsClear);
  // The first pass turns yellow FFFF00 into blue 0000FF, as white flips each bit, and the second
  // flips it back. That works only if a shape touches a pixel once: a rectangle corner painted by
  // two sides would already be yellow again after the first pass.
  for (int pass = 0; pass < 2; ++pass) {
    c->MoveTo(5, 20);
    c->LineTo(50, 20);
    c->Rectangle(10, 5, 30, 15);
    if (pass == 0) {
      EXPECT_EQ(At(20, 20), clBlue);  // yellow xor white
      EXPECT_EQ(At(10, 5), clBlue);
    }
  }
  EXPECT_EQ(At(20, 20), clYellow);
  EXPECT_EQ(At(10, 5), clYellow);
  // Not inverts whatever lies below; mask keeps the common bits.
  c->Pen()->SetMode(pmNot);
  c->MoveTo(0, 30);
  c->LineTo(10, 30);
  EXPECT_EQ(At(3, 30), clBlue);
  c->Pen()->SetMode(pmMask);
  c->Pen()->SetColor(clRed);
  c->MoveTo(0, 31);
  c->LineTo(10, 31);
  EXPECT_EQ(At(3, 31), clRed);  // yellow and red
}

TEST_F(CanvasTest, DrawFocusRectTwiceRestores) {
  c->Brush()->SetColor(clTeal);
  c->FillRect(Rect(0, 0, 60, 40));
  const QImage before = bmp.ToImage();
  c->DrawFocusRect(Rect(5, 5, 25, 16));
  EXPECT_NE(bmp.ToImage(), before);
  c->DrawFocusRect(Rect(5, 5, 25, 16));
  EXPECT_EQ(bmp.ToImage(), before);
}

TEST_F(CanvasTest, TextOutBackgroundFollowsBrush) {
  c->Brush()->SetColor(clRed);
  c->TextOut(2, 2, QStringLiteral("W"));
  // The cell ends one pixel short of (2 + cx, 2 + cy). The pen moves right by cx while y stays, so
  // text drawn next at the pen position would join on without a gap.
  const TSize ext = c->TextExtent(QStringLiteral("W"));
  ASSERT_GT(ext.cx, 4);
  ASSERT_GT(ext.cy, 8);
  // The cell corners are background, filled with the brush.
  EXPECT_EQ(At(2, 2), clRed);
  EXPECT_EQ(At(2 + ext.cx - 1, 2 + ext.cy - 1), clRed);
  EXPECT_EQ(At(2 + ext.cx, 2), clWhite);
  EXPECT_EQ(c->PenPos(), Point(2 + ext.cx, 2));

  c->Brush()->SetStyle(bsClear);
  c->TextOut(30, 2, QStringLiteral("W"));
  EXPECT_EQ(At(30, 2 + ext.cy - 1), clWhite);
}

// Texts are measured and laid out once per font: drawing and measuring
// again, after font changes in between, gives what Qt gives afresh.
TEST(CanvasTextTest, KeptTextsDrawAndMeasureAsFreshOnes) {
  struct Case {
    const char* Text;
    TFontStyles Style;
    int Height;
  };
  const Case cases[] = {
      {"Äidinkieli ja kirjallisuus", {}, -12},
      {"7A MAA1 Öljy", {fsBold}, -13},
      {"Ruotsi (B1) å", {fsItalic, fsUnderline}, -11},
      {"…", {}, 16},
      {"Äijä fjord ƒ", {fsItalic, fsBold}, -14},
      {"Ma 8:15–9:00", {fsStrikeOut}, -10},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Text);
    const QString text = QString::fromUtf8(k.Text);
    TBitmap b;
    b.SetSize(300, 30);
    TCanvas* c = b.Canvas();
    c->Font()->SetName(QStringLiteral("DejaVu Sans"));
    c->Font()->SetColor(clBlack);
    c->Brush()->SetStyle(bsClear);
    // Another font first, so that the kept entries must be told apart.
    c->Font()->SetHeight(-20);
    // If kept texts were looked up by the string alone, the later width would come out as this
    // one, which the inequality further down catches.
    const int other = c->TextWidth(text);
    c->Font()->SetHeight(k.Height);
    c->Font()->SetStyle(k.Style);
    for (int round = 0; round < 2; ++round) {
      c->Brush()->SetColor(clWhite);
      c->Brush()->SetStyle(bsSolid);
      c->FillRect(Rect(0, 0, 300, 30));
      c->Brush()->SetStyle(bsClear);
      c->TextOut(3, 4, text);
      // Draws over the TextOut at the same spot. Smoothed edges darken when painted twice, so the
      // reference picture below also draws its text twice there.
      c->TextRect(Rect(0, 0, 300, 30), 3, 4, text);
    }
    // A cell as tight as the text: what falls outside stays unpainted.
    const TSize ext = c->TextExtent(text);
    c->TextRect(Rect(150, 2, 150 + ext.cx, 2 + ext.cy), 150, 2, text);
    const QFont qf = ToQFont(*c->Font());
    const QImage drawn = b.ToImage();
    const QFontMetrics fm(qf, &drawn);
    EXPECT_EQ(c->TextWidth(text), fm.horizontalAdvance(text));
    EXPECT_EQ(c->TextHeight(text), fm.height());
    if (k.Height != -20) {
      EXPECT_NE(c->TextWidth(text), other);
    }

    QImage fresh(drawn.size(), drawn.format());
    fresh.fill(Qt::white);
    {
      QPainter p(&fresh);
      p.setFont(qf);
      p.setPen(Qt::black);
      // drawText takes the baseline where TextOut takes the top of the cell, so the ascent is
      // added.
      p.drawText(3, 4 + fm.ascent(), text);
      p.drawText(3, 4 + fm.ascent(), text);
      p.setClipRect(QRect(150, 2, fm.horizontalAdvance(text), fm.height()));
      p.drawText(150, 2 + fm.ascent(), text);
    }
    int diff = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x)
        if (fresh.pixel(x, y) != drawn.pixel(x, y)) ++diff;
    EXPECT_EQ(diff, 0);
  }
}

// A long line in a narrow cell is drawn only as far as it can show; the
// cell must look exactly as the whole line clipped to it, in every size,
// style and at every offset, kerned pairs and letters past the cut
// included. An empty text on a clear brush leaves the cell as it was.
TEST(CanvasTextTest, LongLinesInNarrowCellsShowAsTheWholeLine) {
  struct Case {
    const char* Text;
    TFontStyles Style;
    int Height;
  };
  const Case cases[] = {
      {"L0/L100/L101/L102/L103/L104/L105/L106/L107/L108/L109/L110", {}, -11},
      {"AVAWAVAWTaTeToYaYeYo ffi fl AVAWAVAW Wa Yo Te Ty Ta AVAW", {}, -13},
      {"Äidinkieli ja kirjallisuus / Ruotsi (B1) å / Öljy ja vesi", {fsBold}, -12},
      {"////////////////////////////////////////////////////////", {}, -9},
      {"jjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjj fjord ƒ", {fsItalic}, -14},
  };
  for (const Case& k : cases) {
    const QString text = QString::fromUtf8(k.Text);
    for (int leveys : {7, 23, 50, 91}) {
      for (int siirto : {0, 3}) {
        SCOPED_TRACE(QStringLiteral("%1 in %2 px from %3").arg(text).arg(leveys).arg(siirto).toStdString());
        TBitmap solu, koko;
        for (TBitmap* b : {&solu, &koko}) {
          b->SetSize(120, 24);
          TCanvas* c = b->Canvas();
          c->Brush()->SetStyle(bsSolid);
          c->Brush()->SetColor(clWhite);
          c->FillRect(Rect(0, 0, 120, 24));
          c->Font()->SetName(QStringLiteral("DejaVu Sans"));
          c->Font()->SetHeight(k.Height);
          c->Font()->SetStyle(k.Style);
          c->Font()->SetColor(clBlack);
          c->Brush()->SetStyle(bsClear);
        }
        // Twice: the second draw takes the kept cut.
        for (int kerta = 0; kerta < 2; ++kerta) {
          TCanvas* c = solu.Canvas();
          c->Brush()->SetStyle(bsSolid);
          c->FillRect(Rect(0, 0, 120, 24));
          c->Brush()->SetStyle(bsClear);
          c->TextRect(Rect(10, 2, 10 + leveys, 22), 10 - siirto, 3, text);
        }
        koko.Canvas()->TextOut(10 - siirto, 3, text);
        int eri = 0;
        for (int y = 0; y < 24; ++y)
          for (int x = 0; x < 120; ++x) {
            // Inside the cell the two pictures must match; outside it solu must still be white.
            // For width 7 the cell covers x = 10 to 16 and y = 2 to 21, the right and bottom edges
            // excluded.
            const bool solussa = x >= 10 && x < 10 + leveys && y >= 2 && y < 22;
            if (solu.Pixel(x, y) != (solussa ? koko.Pixel(x, y) : clWhite)) ++eri;
          }
        EXPECT_EQ(eri, 0);
      }
    }
  }
  TBitmap b;
  b.SetSize(40, 20);
  TCanvas* c = b.Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect(Rect(0, 0, 40, 20));
  c->Brush()->SetStyle(bsClear);
  c->TextRect(Rect(0, 0, 40, 20), 2, 2, QString());
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clSilver);
  // With a solid brush even an empty text fills its cell: x and y from 5 to 14 turn silver.
  c->TextRect(Rect(5, 5, 15, 15), 5, 5, QString());
  EXPECT_EQ(b.Pixel(1, 1), clWhite);
  EXPECT_EQ(b.Pixel(10, 10), clSilver);
  EXPECT_EQ(b.Pixel(15, 15), clWhite);
}

TEST_F(CanvasTest, TextRectClipsToRectangle) {
  c->Brush()->SetColor(clSilver);
  c->Font()->SetColor(clBlack);
  c->TextRect(Rect(10, 10, 20, 30), 10, 10, QStringLiteral("WWWWWWWW"));
  EXPECT_EQ(At(10, 29), clSilver);  // whole rectangle filled
  bool inkInside = false;
  for (int x = 10; x < 20; ++x)
    for (int y = 10; y < 30; ++y)
      if (At(x, y) != clSilver) inkInside = true;
  // Without this, a call that only filled the rectangle and drew no letters would pass.
  EXPECT_TRUE(inkInside);
  for (int x = 20; x < 60; ++x)
    for (int y = 0; y < 40; ++y) ASSERT_EQ(At(x, y), clWhite) << x << "," << y;
}

TEST_F(CanvasTest, TextRectAlignment) {
  c->Brush()->SetStyle(bsClear);
  c->Font()->SetColor(clBlack);
  const QString text = QStringLiteral("II");
  const int w = c->TextWidth(text);
  const int h = c->TextHeight(text);
  struct Case {
    TTextFormat Format;
    int ExpectLeft;  // -1: not checked
    int ExpectTop;
  };
  const TRect box = Rect(0, 0, 60, 40);
  const Case cases[] = {
      {{tfLeft, tfSingleLine}, 0, 0},
      {{tfRight, tfSingleLine}, 60 - w, 0},
      {{tfCenter, tfSingleLine, tfVerticalCenter}, (60 - w) / 2, (40 - h) / 2},
      {{tfSingleLine, tfBottom}, 0, 40 - h},
  };
  for (const Case& k : cases) {
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clWhite);
    c->FillRect(box);
    c->Brush()->SetStyle(bsClear);
    TRect r = box;
    QString t = text;
    c->TextRect(r, t, k.Format);
    // The start values lie beyond the bitmap, so the checks fail if no ink is found.
    int minX = 1000, minY = 1000;
    for (int x = 0; x < 60; ++x)
      for (int y = 0; y < 40; ++y)
        if (At(x, y) != clWhite) {
          minX = std::min(minX, x);
          minY = std::min(minY, y);
        }
    SCOPED_TRACE(k.ExpectLeft);
    // The ink starts within a couple of pixels of the cell's corner.
    EXPECT_NEAR(minX, k.ExpectLeft, 3);
    // Letters may start some blank rows below the top of their line, so the check asks only that
    // the first ink lies within the h rows from the expected top.
    EXPECT_GE(minY, k.ExpectTop);
    EXPECT_LT(minY, k.ExpectTop + h);
  }
}

TEST_F(CanvasTest, DrawTextCalcRectAndWordBreak) {
  const QString text = QStringLiteral("alpha beta gamma delta");
  const int line = c->TextHeight(text);
  TRect r = Rect(0, 0, 1000, 0);
  int h = c->DrawText(text, r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(h, line);
  EXPECT_EQ(r.Width(), c->TextWidth(text));
  // Two pixels wider than "alpha beta", so "gamma" no longer fits and goes to a second line. The
  // top left corner stays; the bottom grows to 5 + 2 * line and the width shrinks to the longer
  // line.
  TRect wrap = Rect(5, 5, 5 + c->TextWidth(QStringLiteral("alpha beta")) + 2, 5);
  h = c->DrawText(QStringLiteral("alpha beta gamma"), wrap, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(h, 2 * line);
  EXPECT_EQ(wrap.Top, 5);
  EXPECT_EQ(wrap.Left, 5);
  EXPECT_NEAR(wrap.Width(), c->TextWidth(QStringLiteral("alpha beta")), 1);
  EXPECT_EQ(wrap.Bottom, 5 + 2 * line);
  // The prefix character is not measured.
  TRect a = Rect(0, 0, 0, 0), b = Rect(0, 0, 0, 0);
  c->DrawText(QStringLiteral("&File"), a, DT_CALCRECT | DT_SINGLELINE);
  c->DrawText(QStringLiteral("&File"), b, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_LT(a.Width(), b.Width());
  // End ellipsis keeps the text inside the box.
  c->Brush()->SetStyle(bsClear);
  TRect box = Rect(0, 0, 30, 20);
  QString shown = text;
  // tfModifyString writes the shortened text, ellipsis included, back to shown; without it shown
  // would still hold the full text.
  TTextFormat fmt{tfEndEllipsis, tfSingleLine, tfModifyString};
  c->TextRect(box, shown, fmt);
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_LE(c->TextWidth(shown), 30);
}

TEST_F(CanvasTest, RotatedTextGoesUp) {
  c->Brush()->SetStyle(bsClear);
  c->Font()->SetOrientation(900);
  c->TextOut(20, 35, QStringLiteral("WWW"));
  int minY = 1000, maxX = -1;
  for (int x = 0; x < 60; ++x)
    for (int y = 0; y < 40; ++y)
      if (At(x, y) != clWhite) {
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
      }
  // Text rotated by 90 degrees runs upwards from (20, 35) with its top on the left.
  EXPECT_LT(minY, 35 - 15);
  EXPECT_LE(maxX, 20 + c->TextHeight(QStringLiteral("W")));
}

TEST_F(CanvasTest, ClippingAndPixels) {
  c->IntersectClipRect(Rect(10, 10, 20, 20));
  EXPECT_EQ(c->ClipRect(), Rect(10, 10, 20, 20));
  c->Brush()->SetColor(clBlack);
  c->FillRect(Rect(0, 0, 60, 40));
  EXPECT_EQ(At(9, 9), clWhite);
  EXPECT_EQ(At(10, 10), clBlack);
  EXPECT_EQ(At(19, 19), clBlack);
  EXPECT_EQ(At(20, 20), clWhite);
  // Cuts a hole of 2 by 2 pixels, x and y from 12 to 13, into the clip region. The red fill skips
  // it, so (12, 12) keeps the earlier black.
  c->ExcludeClipRect(Rect(12, 12, 14, 14));
  c->Brush()->SetColor(clRed);
  c->FillRect(Rect(0, 0, 60, 40));
  EXPECT_EQ(At(12, 12), clBlack);
  EXPECT_EQ(At(15, 15), clRed);
  c->ResetClip();
  EXPECT_EQ(c->ClipRect(), Rect(0, 0, 60, 40));
  c->SetPixels(50, 30, clLime);
  EXPECT_EQ(At(50, 30), clLime);
  EXPECT_EQ(bmp.Pixel(50, 30), clLime);
  EXPECT_EQ(At(60, 0), -1);
}

TEST_F(CanvasTest, ShapesStayInsideTheirBox) {
  c->Pen()->SetColor(clBlack);
  c->Brush()->SetColor(clRed);
  c->Ellipse(10, 10, 30, 30);
  EXPECT_EQ(At(20, 20), clRed);
  EXPECT_EQ(At(10, 10), clWhite);
  EXPECT_EQ(At(30, 20), clWhite);
  c->Polygon({Point(40, 5), Point(55, 5), Point(55, 20)});
  EXPECT_EQ(At(52, 8), clRed);
  EXPECT_EQ(At(42, 18), clWhite);
  c->RoundRect(35, 25, 55, 38, 6, 6);
  EXPECT_EQ(At(45, 31), clRed);
  EXPECT_EQ(At(35, 25), clWhite);
}

// Small rounded boxes are copied from the first one drawn: the copies must
// give the pixels the shape itself gives, wherever and however clipped.
TEST(CanvasRoundRectTest, CopiesGiveTheShapesPixels) {
  struct TTapaus {
    int X1, Y1, X2, Y2, R;
    TColor Kyna, Sivellin;
    TPenStyle KynanTyyli;
    TBrushStyle SiveltimenTyyli;
  };
  // Boxes of equal size recur in other places and other colours. Three are 20 by 13 in navy, and
  // the black and lime pair and the purple one share that size and rounding, so a copy found by
  // size alone would show the wrong colours. Those starting at -4 or ending at 121 and 130 run
  // over the bitmap's edge.
  const TTapaus tapaukset[] = {
      {5, 5, 25, 18, 2, clNavy, clNavy, psSolid, bsSolid},    {33, 7, 53, 20, 2, clNavy, clNavy, psSolid, bsSolid},
      {101, 3, 121, 16, 2, clNavy, clNavy, psSolid, bsSolid}, {7, 30, 19, 41, 6, clRed, clYellow, psSolid, bsSolid},
      {60, 30, 72, 41, 6, clRed, clYellow, psSolid, bsSolid}, {-4, 50, 16, 63, 2, clBlack, clLime, psSolid, bsSolid},
      {110, 50, 130, 63, 2, clBlack, clLime, psSolid, bsSolid}, {40, 50, 60, 63, 4, clBlack, clAqua, psClear, bsSolid},
      {70, 50, 90, 63, 4, clMaroon, clAqua, psSolid, bsClear}, {30, 70, 50, 79, 8, clGreen, clGray, psSolid, bsSolid},
      {80, 70, 100, 79, 2, clGreen, clGray, psDot, bsSolid},  {2, 66, 22, 79, 2, clPurple, clWhite, psSolid, bsSolid},
  };
  TBitmap kuva(120, 80);
  TCanvas* c = kuva.Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect(Rect(0, 0, 120, 80));
  QImage odotettu = kuva.Image();
  {
    QPainter p(&odotettu);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int kerta = 0; kerta < 2; ++kerta)
      for (const TTapaus& t : tapaukset) {
        QPen kyna(ToQColor(t.Kyna));
        kyna.setCosmetic(true);
        kyna.setCapStyle(Qt::FlatCap);
        kyna.setJoinStyle(Qt::MiterJoin);
        if (t.KynanTyyli == psDot) kyna.setDashPattern({1, 1});
        p.setPen(t.KynanTyyli == psClear ? QPen(Qt::NoPen) : kyna);
        p.setBrush(t.SiveltimenTyyli == bsClear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(t.Sivellin)));
        // The second round draws over the first with clipping on. This QRect holds a width and
        // height, so it covers the same area as the canvas's Rect(10, 10, 70, 60).
        if (kerta == 1) p.setClipRect(QRect(10, 10, 60, 50));
        // A 1-pixel outline reaches one pixel further right and down than the rectangle given to
        // QPainter, so a box of 20 by 13 is passed as 19 by 12. R is the diameter of the corner,
        // and QPainter wants the radius.
        p.drawRoundedRect(QRect(t.X1, t.Y1, t.X2 - t.X1 - 1, t.Y2 - t.Y1 - 1), t.R / 2.0, t.R / 2.0);
      }
  }
  for (int kerta = 0; kerta < 2; ++kerta) {
    for (const TTapaus& t : tapaukset) {
      c->Pen()->SetColor(t.Kyna);
      c->Pen()->SetStyle(t.KynanTyyli);
      c->Brush()->SetColor(t.Sivellin);
      c->Brush()->SetStyle(t.SiveltimenTyyli);
      if (kerta == 1) c->IntersectClipRect(Rect(10, 10, 70, 60));
      c->RoundRect(t.X1, t.Y1, t.X2, t.Y2, t.R, t.R);
    }
  }
  EXPECT_EQ(kuva.Image().convertToFormat(odotettu.format()), odotettu);
}

TEST(BitmapTest, DrawCopyAndTransparency) {
  TBitmap src(10, 10);
  src.Canvas()->Brush()->SetColor(clFuchsia);
  src.Canvas()->FillRect(Rect(0, 0, 10, 10));
  src.Canvas()->Brush()->SetColor(clNavy);
  src.Canvas()->FillRect(Rect(3, 3, 7, 7));
  EXPECT_EQ(src.TransparentColor(), clFuchsia);  // bottom-left pixel

  TBitmap dst(30, 30);
  dst.Canvas()->Draw(0, 0, &src);
  EXPECT_EQ(dst.Pixel(0, 0), clFuchsia);
  src.SetTransparent(true);
  // With the automatic colour, fuchsia is skipped: (15, 15) falls on src (0, 0) and stays white,
  // (20, 20) falls on src (5, 5) and gets navy. Setting a colour by hand switches the mode to
  // tmFixed and turns the result round: navy is then left out.
  dst.Canvas()->Draw(15, 15, &src);
  EXPECT_EQ(dst.Pixel(15, 15), clWhite);
  EXPECT_EQ(dst.Pixel(20, 20), clNavy);
  src.SetTransparentColor(clNavy);
  EXPECT_EQ(src.TransparentMode(), tmFixed);
  dst.Canvas()->Draw(15, 0, &src);
  EXPECT_EQ(dst.Pixel(15, 0), clFuchsia);
  EXPECT_EQ(dst.Pixel(20, 5), clWhite);

  dst.Canvas()->StretchDraw(Rect(0, 20, 20, 30), &src);
  EXPECT_EQ(dst.Pixel(0, 20), clFuchsia);

  TBitmap copy(10, 10);
  copy.Canvas()->CopyRect(Rect(0, 0, 4, 4), dst.Canvas(), Rect(19, 19, 23, 23));
  EXPECT_EQ(copy.Pixel(1, 1), clNavy);
  // cmSrcInvert xors source with target, and navy with navy leaves zero, which is black.
  copy.Canvas()->SetCopyMode(cmSrcInvert);
  copy.Canvas()->CopyRect(Rect(0, 0, 4, 4), dst.Canvas(), Rect(19, 19, 23, 23));
  EXPECT_EQ(copy.Pixel(1, 1), clBlack);
}

TEST(BitmapTest, SizeAssignScanLineAndFiles) {
  TBitmap b;
  EXPECT_TRUE(b.Empty());
  EXPECT_EQ(b.Canvas()->TextWidth(QStringLiteral("abc")) > 0, true);  // measuring needs no pixels
  b.Canvas()->FillRect(Rect(0, 0, 5, 5));                            // nothing to draw on: no effect
  b.SetSize(8, 4);
  EXPECT_EQ(b.Pixel(7, 3), clWhite);
  b.Canvas()->Pixels(0, 0);
  b.Canvas()->SetPixels(1, 1, clRed);
  b.SetSize(10, 6);  // keeps the old picture
  EXPECT_EQ(b.Pixel(1, 1), clRed);
  EXPECT_EQ(b.Pixel(9, 5), clWhite);
  uint8_t* line = b.ScanLine(1);
  EXPECT_EQ(line[4 + 2], 0xFF);  // B, G, R order: red
  line[0] = 0xFF;                // pixel (0,1) gets blue
  // The pixel was white, so setting its blue byte changes nothing; only clearing green and red
  // makes it blue. Writes through the pointer reach the bitmap directly.
  EXPECT_EQ(b.Pixel(0, 1), RGB(255, 255, 255));
  line[1] = 0;
  line[2] = 0;
  EXPECT_EQ(b.Pixel(0, 1), clBlue);
  EXPECT_THROW(b.ScanLine(6), EInvalidGraphicOperation);

  TBitmap c;
  c.Assign(b);
  EXPECT_EQ(c.Width(), 10);
  EXPECT_EQ(c.Pixel(1, 1), clRed);
  // Painted after Assign to show that c has pixels of its own: it keeps red while b turns green.
  b.Canvas()->SetPixels(1, 1, clGreen);
  EXPECT_EQ(c.Pixel(1, 1), clRed);

  const QString dir = testsupport::NewTempFolder(QStringLiteral("bmp"));
  b.SaveToFile(dir + QStringLiteral("a.bmp"));
  TBitmap d;
  d.LoadFromFile(dir + QStringLiteral("a.bmp"));
  EXPECT_EQ(d.Width(), 10);
  EXPECT_EQ(d.Pixel(1, 1), clGreen);
  EXPECT_EQ(d.Pixel(0, 1), clBlue);
  EXPECT_THROW(d.LoadFromBytes(QByteArray("not a picture")), EInvalidGraphic);
  EXPECT_THROW(d.LoadFromFile(dir + QStringLiteral("missing.bmp")), EFOpenError);
}

TEST(TypesTest, RectangleHelpers) {
  TRect r = Bounds(10, 20, 30, 40);
  EXPECT_EQ(r, Rect(10, 20, 40, 60));
  EXPECT_EQ(r.Width(), 30);
  EXPECT_TRUE(PtInRect(r, Point(10, 20)));
  EXPECT_FALSE(PtInRect(r, Point(40, 20)));
  InflateRect(r, 2, 3);
  EXPECT_EQ(r, Rect(8, 17, 42, 63));
  OffsetRect(r, -8, -17);
  EXPECT_EQ(r, Rect(0, 0, 34, 46));
  TRect d;
  EXPECT_TRUE(IntersectRect(d, Rect(0, 0, 10, 10), Rect(5, 5, 20, 20)));
  EXPECT_EQ(d, Rect(5, 5, 10, 10));
  // Rectangles that merely touch have no common area, since x = 10 is past the first one's last
  // column; the result is then an empty rectangle.
  EXPECT_FALSE(IntersectRect(d, Rect(0, 0, 10, 10), Rect(10, 0, 20, 10)));
  EXPECT_TRUE(IsRectEmpty(d));
  EXPECT_TRUE(UnionRect(d, Rect(0, 0, 10, 10), Rect(5, 5, 20, 20)));
  EXPECT_EQ(d, Rect(0, 0, 20, 20));
  EXPECT_TRUE(UnionRect(d, TRect(), Rect(5, 5, 20, 20)));
  EXPECT_EQ(d, Rect(5, 5, 20, 20));
}

}  // namespace

// A canvas told to set text as a 75-dpi device does: the font at that
// device's whole pixel height (10 pt -> 10 px, not the 13 px of 96 dpi),
// measured unrounded and scaled to this canvas; drawn at the same size.
TEST(CanvasTextResolutionTest, MeasuresAndDrawsAsTheOtherDevice) {
  const QString s = QStringLiteral("jatkuu seuraavalle ja vielä sitä seuraavallekin riville");
  TBitmap b;
  b.SetSize(480, 40);
  TCanvas* c = b.Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect(0, 0, 480, 40));
  c->Font()->SetName(QStringLiteral("DejaVu Sans"));
  c->Font()->SetSize(10);
  QFont own(QStringLiteral("DejaVu Sans"));
  own.setPixelSize(13);
  EXPECT_EQ(c->TextWidth(s), QFontMetrics(own).horizontalAdvance(s));

  // Shaped at the other device's whole pixels (10 pt at 75 dpi: 10 px) and
  // scaled to what 10 pt is here (13.33 px), as that device prints it: not
  // to its 10 px (9.6 pt).
  c->SetTextResolution(75);
  QFont there(QStringLiteral("DejaVu Sans"));
  there.setPixelSize(10);
  there.setHintingPreference(QFont::PreferNoHinting);
  // Widths grow from the 10 px used for shaping to the 13.33 px that 10 pt is here, a factor of
  // 1.333. The line height below is scaled by 96 / 75 = 1.28 instead, so the two must not share
  // one factor.
  const double scale = (10 * 96 / 72.0) / 10;
  const double exact = QFontMetricsF(there).horizontalAdvance(s) * scale;
  EXPECT_EQ(c->TextWidth(s), std::lround(exact));
  EXPECT_NEAR(c->TextWidthF(s), exact, 1e-6);
  // Lines keep that device's pitch.
  EXPECT_EQ(c->TextHeight(s), std::lround(QFontMetricsF(there).height() * 96 / 75));
  // Letters placed one by one by their unrounded widths end with the line.
  double sum = 0;
  // Works only with unrounded widths: rounding each letter would let the errors add up over the
  // line. The tolerance of 2 leaves room for pairs that are set closer in the whole line.
  for (QChar ch : s) sum += c->TextWidthF(QString(ch));
  EXPECT_NEAR(sum, exact, 2);

  c->Font()->SetColor(clBlack);
  c->Brush()->SetStyle(bsClear);
  c->TextOut(5, 5, s);
  // x only grows, so the last hit is the rightmost dark column. The threshold of 128 ignores the
  // pale smoothed edge, and -1 makes a blank bitmap fail.
  int right = -1;
  for (int x = 0; x < 480; ++x)
    for (int y = 0; y < 40; ++y)
      if (qGray(b.Image().pixel(x, y)) < 128) right = x;
  // The ink ends within the last letter's side bearing of the advance.
  EXPECT_NEAR(right, 5 + exact, 3);

  c->SetTextResolution(0);
  // Zero returns to the canvas's own resolution, and widths measured for 75 dpi must not linger.
  EXPECT_EQ(c->TextWidth(s), QFontMetrics(own).horizontalAdvance(s));
}
