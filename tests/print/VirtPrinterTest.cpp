/*
 * Checks the virtual printer that report code measures and prints through: unit conversions, text
 * measuring and shortening, font handling, and saved paper settings. Most tests use FixedPrinter,
 * whose resolution and character sizes are fixed, so expected values can be worked out by hand.
 * Conversions go between device pixels and hundredths of a millimetre, with 2540 to the inch. The
 * last test covers the helper that reads a row's style from marks at the start of its text.
 */
#include <gtest/gtest.h>

#include <climits>

#include "PrintTestSupport.h"
#include "platform/Exceptions.h"
#include "print/ReportUtils.h"
#include "print/VirtPrinter.h"
#include "print/VirtualFont.h"
#include "support/TestSupport.h"

using printtest::FixedPrinter;

TEST(VirtPrinterTest, ConversionsRoundHalvesToEvenAtTheCurrentResolution) {
  // Holds a pointer to the conversion so that one table covers both directions.
  struct Case {
    int res;
    int (TVirtualPrinter::*fn)(int) const;
    int in;
    int out;
  };
  // To pixels the value is in * res / 2540, and back it is in * 2540 / res. 6350 at resolution 1
  // is 2.5 and goes to 2, while 8890 is 3.5 and goes to 4. Negative values mirror the positive
  // ones.
  const Case cases[] = {
      {600, &TVirtualPrinter::Convertmm2PrtPix, 2540, 600},
      {600, &TVirtualPrinter::ConvertPrtPix2mm, 600, 2540},
      {300, &TVirtualPrinter::ConvertPrtPix2mm, 1, 8},  // 8.466
      {1, &TVirtualPrinter::Convertmm2PrtPix, 6350, 2},  // 2.5
      {1, &TVirtualPrinter::Convertmm2PrtPix, 8890, 4},  // 3.5
      {1, &TVirtualPrinter::Convertmm2PrtPix, -6350, -2},
      {1, &TVirtualPrinter::Convertmm2PrtPix, -8890, -4},
      {254, &TVirtualPrinter::Convertmm2PrtPix, 15, 2},  // 1.5
      {254, &TVirtualPrinter::Convertmm2PrtPix, 25, 2},  // 2.5
  };
  for (const Case& c : cases) {
    FixedPrinter p(c.res);
    SCOPED_TRACE(testing::Message() << "res " << c.res << " in " << c.in);
    EXPECT_EQ((p.*c.fn)(c.in), c.out);
  }
}

TEST(VirtPrinterTest, ScreenConversionsUseTheScreenResolutionAndTheStoredPaperResolution) {
  FixedPrinter p(600);
  p.SetScreenResolution(96);
  EXPECT_EQ(p.Convertmm2ScrPix(2540), 96);
  // 600 printer pixels at resolution 600 are one inch, which is 96 screen pixels.
  EXPECT_EQ(p.ConvertPrtPix2ScrPix(600), 96);
  EXPECT_EQ(p.ConvertScrPix2PrtPix(96), 600);
  // The conversions read the stored resolution, not a fresh GetResolution.
  p.FRes = 300;
  EXPECT_EQ(p.Convertmm2PrtPix(2540), 600);
  p.SetPaperResolution(300);
  EXPECT_EQ(p.Convertmm2PrtPix(2540), 300);
}

TEST(VirtPrinterTest, ConversionOutsideThirtyTwoBitsIsARangeError) {
  FixedPrinter p(1);
  // At resolution 1 each pixel is 2540 units, so the ends of the int range cannot be represented
  // in the result.
  EXPECT_THROW(p.ConvertPrtPix2mm(INT_MAX), ERangeError);
  EXPECT_THROW(p.ConvertPrtPix2mm(INT_MIN), ERangeError);
  FixedPrinter big(600);
  // The product 480000000 * 2540 needs more than 32 bits, but the quotient 2032000000 fits again,
  // so this must not be a range error.
  EXPECT_EQ(big.ConvertPrtPix2mm(600 * 800000), 2540 * 800000);  // no 32-bit wrap of the product
}

TEST(VirtPrinterTest, MultiLineMeasuresCountOnlyCrLfAsABreak) {
  FixedPrinter p;  // Arial 10: 10 px a character, 20 px a line
  struct Case {
    const char* text;
    int height;
    int width;
  };
  // The height is 20 for each CR LF plus 20 for the last line, even when that line is empty. The
  // width is that of the widest line. A lone CR or LF counts as a character: "ab\ncdef" is 7
  // characters, 70 px.
  const Case cases[] = {
      {"", 20, 0},
      {"abc", 20, 30},
      {"ab\r\ncdef\r\n", 60, 40},
      {"ab\ncdef", 20, 70},
      {"\r\n\r\n", 60, 0},
      {"\r\nabcde", 40, 50},
      {"ab\rcdef\r\nxyz", 40, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(p.MultiLineTextHeight(QString::fromLatin1(c.text)), c.height);
    EXPECT_EQ(p.MultiLineTextWidth(QString::fromLatin1(c.text)), c.width);
  }
  // 40 px give 400 hundredths of a millimetre, so one pixel of this printer is a tenth of a
  // millimetre.
  EXPECT_EQ(p.MultiLineTextHeightmm(QStringLiteral("a\r\nb")), 400);
  EXPECT_EQ(p.MultiLineTextWidthmm(QStringLiteral("abc")), 300);
  EXPECT_EQ(p.WidthMM(QStringLiteral("abc")), 30);  // tenths of a millimetre
  EXPECT_EQ(p.LeftWidth(QStringLiteral("abcdef"), 2), 20);
}

TEST(VirtPrinterTest, CheckTextWidthShortensWithDots) {
  FixedPrinter p;
  struct Case {
    const char* text;
    int max;
    const char* out;
  };
  // The dots count in the width: "abc..." is 6 characters and just fits 60. One character is kept
  // even if it is too wide with its dots, so a limit of 20 still gives "a..." at 40 px. A limit of
  // 0 gives an empty text.
  const Case cases[] = {
      {"", 100, ""},
      {"abc", 0, ""},
      {"abc", 30, "abc"},
      {"abcdefghij", 60, "abc..."},
      {"abcdefghij", 45, "a..."},   // stops at one character
      {"a", 5, "..."},              // a single character that does not fit
      {"abcdefghij", 20, "a..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(p.CheckTextWidth(QString::fromLatin1(c.text), c.max), QString::fromLatin1(c.out));
  }
}

TEST(VirtPrinterTest, PrintablePieceKeepsZeroWidthMarksAndSurrogatePairs) {
  FixedPrinter p;
  // a, e with a combining acute, a surrogate pair (G clef), b.
  const QString text = QStringLiteral("ae\u0301") + QString::fromUcs4(U"\U0001D11E") + QStringLiteral("b");
  // A position counted from 1 in UTF-16 units; each call moves it past the piece it returns. The
  // text has 6 units, so 7 means the end, where further calls return an empty piece and leave it
  // alone.
  int k = 1;
  int w = -1;
  EXPECT_EQ(p.GetTulostettavaPala(text, k, w), QStringLiteral("a"));
  EXPECT_EQ(k, 2);
  EXPECT_EQ(w, 10);
  // The accent has no width of its own, so it stays with its letter: two units are consumed but
  // the width is that of one character.
  EXPECT_EQ(p.GetTulostettavaPala(text, k, w), QStringLiteral("e\u0301"));
  EXPECT_EQ(k, 4);
  EXPECT_EQ(w, 10);
  EXPECT_EQ(p.GetTulostettavaPala(text, k, w), QString::fromUcs4(U"\U0001D11E"));
  EXPECT_EQ(k, 6);
  EXPECT_EQ(p.GetTulostettavaPala(text, k, w), QStringLiteral("b"));
  EXPECT_EQ(k, 7);
  EXPECT_EQ(p.GetTulostettavaPala(text, k, w), QString());
  EXPECT_EQ(k, 7);
  EXPECT_EQ(w, 0);
}

TEST(VirtPrinterTest, FontHelpers) {
  FixedPrinter p;
  EXPECT_EQ(p.VirtualFont()->Name(), QStringLiteral("Arial"));
  EXPECT_EQ(p.VirtualFont()->Size(), 10);
  TVirtualFont f;
  f.SetName(QStringLiteral("Courier New"));
  f.SetSize(12);
  f.SetStyle({vfsBold});
  f.SetColor(0xFF);
  p.SetFont(&f);
  EXPECT_EQ(p.VirtualFont()->Name(), QStringLiteral("Courier New"));
  EXPECT_EQ(p.VirtualFont()->Size(), 12);
  EXPECT_TRUE(p.VirtualFont()->Style().Contains(vfsBold));
  EXPECT_EQ(p.VirtualFont()->Color(), 0);  // the colour is not taken

  p.SaveFont();
  p.SetFont(QStringLiteral("X"), 7);
  const int calls = p.FontCalls;
  p.RestoreFont();
  EXPECT_EQ(p.FontCalls, calls);  // restored without telling the device
  EXPECT_EQ(p.VirtualFont()->Name(), QStringLiteral("Courier New"));
  EXPECT_EQ(p.VirtualFont()->Size(), 12);

  // The caller owns the clone.
  std::unique_ptr<TVirtualFont> c(f.Clone());
  EXPECT_TRUE(c->IsIdentical(&f));
  // Names are compared with case, so a change of case alone makes the fonts differ.
  c->SetName(QStringLiteral("courier new"));
  EXPECT_FALSE(c->IsIdentical(&f));
}

TEST(VirtPrinterTest, BaseDeviceKeepsItsPaperSizeAndOrientation) {
  TVirtualPrinter p;  // measures everything as 0
  EXPECT_EQ(p.PaperResolution(), 0);
  EXPECT_EQ(p.TextWidth(QStringLiteral("abc")), 0);
  // The base class reports that no device took the size, but it still remembers the value for
  // PaperSize, saving and restoring.
  EXPECT_FALSE(p.SetPaperSize(9, 0, 0));
  EXPECT_EQ(p.PaperSize(), 9);
  p.SavePaperSize();
  p.SetPaperSize(8, 0, 0);
  p.RestorePaperSize();
  EXPECT_EQ(p.PaperSize(), 9);

  p.SetOrientation(vpoLandscape);
  p.SaveOrientation();
  p.SetOrientation(vpoPortrait);
  p.RestoreOrientation();
  EXPECT_EQ(p.Orientation(), vpoLandscape);
  EXPECT_EQ(p.Copies(), 1);
}

TEST(VirtPrinterTest, SanitazeTextFindsTheRowStyle) {
  struct Case {
    const char* in;
    const char* out;
    TSingleColumnRowStyle style;
  };
  // A heading mark needs a blank after it, so "#Otsikko" stays a normal row with its text
  // unchanged. For highlighting, text after the closing marks is dropped, and a missing closing
  // mark takes the whole rest.
  const Case cases[] = {
      {"# Otsikko", "Otsikko", scrsHeader1},
      {"## Otsikko", "Otsikko", scrsHeader2},
      {"### Otsikko", "Otsikko", scrsHeader3},
      {"**Sana** ja muuta", "Sana", scrsHighLight},
      {"**Sana ilman loppua", "Sana ilman loppua", scrsHighLight},
      {"#Otsikko", "#Otsikko", scrsNormal},
      {"tavallinen", "tavallinen", scrsNormal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    // Starts from a style other than normal, so the normal cases show that the style is written
    // and not just left alone.
    TSingleColumnRowStyle s = scrsHeader3;
    EXPECT_EQ(TReportUtils::SanitazeText(QString::fromUtf8(c.in), s), QString::fromUtf8(c.out));
    EXPECT_EQ(s, c.style);
  }
  // Empty text returns early in effect: the caller's style keeps its value.
  TSingleColumnRowStyle s = scrsHighLight;
  EXPECT_EQ(TReportUtils::SanitazeText(QString(), s), QString());
  EXPECT_EQ(s, scrsHighLight);
}
