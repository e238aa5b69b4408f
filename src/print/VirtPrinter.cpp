/*
 * Gives print devices a common base: drawing and page calls that do nothing, measures of 0, and
 * helpers built on top of them. The helpers for width, shortening and splitting rest on TextWidth,
 * and those for height on TextHeight, so their results are only as good as the device's own
 * measures. Font, orientation and paper size each have a single saved value, so a second save
 * replaces the first and saves can't be nested.
 */
#include "print/VirtPrinter.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "platform/Exceptions.h"
#include "platform/StrUtils.h"

namespace {

const QString kVirtPrinterCrLf = QStringLiteral("\r\n");

}  // namespace

TVirtualPrinter::TVirtualPrinter()
    : FVirtualFont(std::make_unique<TVirtualFont>()), FSavedVirtualFont(std::make_unique<TVirtualFont>()) {
  static std::atomic<uint64_t> sarjat{0};
  // Each printer gets a number of its own, from 1 up; the atomic counter keeps them apart even
  // when printers are made in several threads.
  FSarja = ++sarjat;
  FVirtualFont->SetName(QStringLiteral("Arial"));
  FVirtualFont->SetSize(10);
  // Saved at once, so that a RestoreFont without an earlier SaveFont gives Arial 10.
  SaveFont();
  FOrientation = vpoPortrait;
  SaveOrientation();
  // Inside a constructor C++ calls this class's own GetResolution, so FCurRes starts at 0 whatever
  // the device. It must be set before WidthMM is used, which throws on 0.
  FCurRes = GetResolution();
}

TVirtualPrinter::~TVirtualPrinter() = default;

// A zero or negative divisor, off the inline path.
int TVirtualPrinter::MulDivRoundSigned(int value, int mul, int div) {
  if (div == 0) throw EZeroDivide(QStringLiteral("Division by zero"));
  // Both signs are turned so that the divisor is positive; the 64-bit product of two ints can't
  // overflow.
  int64_t n = -static_cast<int64_t>(value) * mul;
  const int64_t d = -static_cast<int64_t>(div);
  int64_t q = n / d;
  int64_t r = n % d;
  // C++ division cuts toward zero; this moves the quotient down, so that the remainder lies
  // between 0 and d - 1.
  if (r < 0) {
    q -= 1;
    r += d;
  }
  // Halves go to the even number: 7 * 1 / -2 gives q -4 and r 1, a tie with q even, so -4 stays; 5
  // * 1 / -2 gives -3 and r 1, which is odd and becomes -2.
  if (2 * r > d || (2 * r == d && (q & 1) != 0)) q += 1;
  // The smallest int times 1 divided by -1 is 2147483648, one more than an int holds.
  if (q != static_cast<int32_t>(q)) RangeError();
  return static_cast<int>(q);
}

void TVirtualPrinter::RangeError() { throw ERangeError(QStringLiteral("Range check error")); }

void TVirtualPrinter::CheckPrinter() { PrinterExists = false; }
int TVirtualPrinter::GetCopies() { return 1; }
TVirtualPrinterOrientation TVirtualPrinter::GetOrientation() { return FOrientation; }
int TVirtualPrinter::GetResolution() { return 0; }
int TVirtualPrinter::GetPageHeight() { return 0; }
int TVirtualPrinter::GetPageWidth() { return 0; }
void TVirtualPrinter::SetCopies(int) {}
void TVirtualPrinter::SetBackColor(TVirtualColor value) {
  if (FBackColor != value) FBackColor = value;
}
void TVirtualPrinter::SetOrientation(TVirtualPrinterOrientation value) { FOrientation = value; }
void TVirtualPrinter::SetPageHeight(int) {}
void TVirtualPrinter::SetPageWidth(int) {}
void TVirtualPrinter::SetPenColor(TVirtualColor value) {
  if (FPenColor != value) FPenColor = value;
}
void TVirtualPrinter::SetPenWidth(int value) {
  if (FPenWidth != value) FPenWidth = value;
}
// The contents are copied into the printer's own font, so the pointer need not stay valid after
// the call. Null and the printer's own font change nothing.
void TVirtualPrinter::SetVirtualFont(const TVirtualFont* value) {
  if (value && value != FVirtualFont.get()) FVirtualFont->Assign(*value);
}
// Devices without paper handling of their own (the PDF device) still keep
// the code they were given, so that saving and restoring it works.
uint16_t TVirtualPrinter::GetPaperSize() { return FPaperSize; }
void TVirtualPrinter::Clear() {}
int TVirtualPrinter::TextHeight() { return 0; }
int TVirtualPrinter::TextWidth(const QString&) { return 0; }
int TVirtualPrinter::CharWidth(QChar) { return 0; }
void TVirtualPrinter::BeginDoc() {}
void TVirtualPrinter::EndDoc() {}
void TVirtualPrinter::NewPage() {}
void TVirtualPrinter::SetTitle(const QString&) {}
void TVirtualPrinter::FillRect(const TRect&) {}
void TVirtualPrinter::LineTo(int, int) {}
void TVirtualPrinter::MoveTo(int, int) {}
void TVirtualPrinter::PaintGfx(const QString&, TObject*, TStream*, const TRect&) {}
void TVirtualPrinter::Rectangle(const TRect&) {}
void TVirtualPrinter::SetClearBrush() {}
void TVirtualPrinter::SaveClipRect() {}
void TVirtualPrinter::SetClipRect(const TRect&) {}
void TVirtualPrinter::ResetClipRect() {}
void TVirtualPrinter::SetSolidBrush() {}
void TVirtualPrinter::PaintPaperFrame(const TRect&) {}
void TVirtualPrinter::TextRect(const TRect&, int, int, const QString&, bool) {}
void TVirtualPrinter::TextOut(int, int, const QString&, bool) {}
void TVirtualPrinter::UseFont(const TVirtualFont*, int) {}
bool TVirtualPrinter::SetPaperSize(uint16_t size, int, int) {
  FPaperSize = size;
  return false;
}
bool TVirtualPrinter::Printing() { return false; }

int TVirtualPrinter::WidthMM(const QString& sana) {
  if (FCurRes == 0) throw EZeroDivide(QStringLiteral("Division by zero"));
  // Tenths of a millimetre when FCurRes is in dots per inch: 300 wide at 600 gives 300 * 254 / 600
  // = 127. The product is taken in 64 bits and the result cut to a whole number.
  return static_cast<int>(static_cast<int64_t>(TextWidth(sana)) * 254 / FCurRes);
}

// One line more than there are CR LF pairs, so an empty text is one line high and a pair at the
// end adds a line.
int TVirtualPrinter::MultiLineTextHeight(const QString& txt) {
  return TextHeight() * (static_cast<int>(txt.count(kVirtPrinterCrLf)) + 1);
}
int TVirtualPrinter::MultiLineTextHeightmm(const QString& txt) { return ConvertPrtPix2mm(MultiLineTextHeight(txt)); }
int TVirtualPrinter::MultiLineTextWidth(const QString& txt) {
  // Layout measures every cell text here and most are one line: the lines
  // are measured in place, without a list of copies.
  int w = 0;
  // Start of the line being measured. In "ab\r\ncde" the CR at 2 measures "ab" and moves this to
  // 4, and "cde" is measured after the loop.
  qsizetype from = 0;
  // A CR is looked for as a character, much faster than CR LF as a text.
  for (qsizetype cr = txt.indexOf(QLatin1Char('\r')); cr >= 0; cr = txt.indexOf(QLatin1Char('\r'), cr + 1)) {
    // A CR without LF does not end a line and is measured as part of it.
    if (cr + 1 >= txt.size() || txt.at(cr + 1) != QLatin1Char('\n')) continue;
    if (cr > from) w = std::max(w, TextWidth(txt.mid(from, cr - from)));
    from = cr + 2;
  }
  // A break moves from to at least 2, so 0 means a single line, which is measured without a copy.
  if (from == 0) return txt.isEmpty() ? 0 : TextWidth(txt);
  if (from < txt.size()) w = std::max(w, TextWidth(txt.mid(from)));
  return w;
}
int TVirtualPrinter::MultiLineTextWidthmm(const QString& txt) { return ConvertPrtPix2mm(MultiLineTextWidth(txt)); }
// Qt's left gives the whole string for a negative count, hence the lower limit of 0.
int TVirtualPrinter::LeftWidth(const QString& sana, int chars) { return TextWidth(sana.left(std::max(0, chars))); }

QString TVirtualPrinter::CheckTextWidth(QString text, int maxWidth) {
  if (maxWidth <= 0 || text.isEmpty()) return QString();
  if (TextWidth(text) <= maxWidth) return text;
  const QString dots = QStringLiteral("...");
  // With characters and dots 10 wide each and a limit of 50, "abcdef" shrinks to "ab...". The loop
  // stops at one character at the latest, so in a very narrow space the result can be wider than
  // maxWidth.
  do {
    text.chop(1);
  } while (TextWidth(text + dots) > maxWidth && text.size() > 1);
  return text + dots;
}

int TVirtualPrinter::LisaaRiviin(TKasvavaRivi& Rivi, const QString& Sana) {
  Rivi.Teksti += Sana;
  // The whole line is measured again and Leveys is not updated, so it must not be taken as the
  // width of the longer text.
  Rivi.Tunnettu = false;
  return TextWidth(Rivi.Teksti);
}

// Tries a word on the line without keeping it. All three members are put back, and cutting the
// text to its old length is enough because LisaaRiviin only adds at the end.
int TVirtualPrinter::KoeRiviin(TKasvavaRivi& Rivi, const QString& Sana) {
  const qsizetype pituus = Rivi.Teksti.size();
  const double leveys = Rivi.Leveys;
  const bool tunnettu = Rivi.Tunnettu;
  const int w = LisaaRiviin(Rivi, Sana);
  Rivi.Teksti.truncate(pituus);
  Rivi.Leveys = leveys;
  Rivi.Tunnettu = tunnettu;
  return w;
}

// Takes the next piece to print from kursori on: a character and those after it that add no width,
// such as combining marks. If widths run 10, 10, 20, the first two characters make the piece,
// tulPit is 10 and kursori moves by 2. At the end of the text the piece is empty and kursori
// stays.
QString TVirtualPrinter::GetTulostettavaPala(const QString& fullText, int& kursori, int& tulPit) {
  tulPit = 0;
  QString pala = Copy(fullText, kursori, 1);
  if (pala.isEmpty()) return pala;
  for (int n = 1;; ++n) {
    tulPit = TextWidth(pala);
    const QString pidempi = Copy(fullText, kursori, n + 1);
    // Half of a surrogate pair is no character by itself, so both halves are taken and measured
    // together.
    if (pidempi.at(0).isSurrogate()) {
      pala = pidempi.left(2);
      tulPit = TextWidth(pala);
      kursori += 2;
      return pala;
    }
    // At the end of the text the longer copy stops growing, which ends the loop.
    if (pidempi.size() <= pala.size() || TextWidth(pidempi) != tulPit) break;
    pala = pidempi;
  }
  kursori += static_cast<int>(pala.size());
  return pala;
}

void TVirtualPrinter::SetFont(const QString& fontName, int fontSize) { SetFont(fontName, fontSize, {}); }

void TVirtualPrinter::SetFont(const QString& fontName, int fontSize, TVirtualFontStyles fontStyle) {
  TVirtualFont f;
  f.SetName(fontName);
  f.SetSize(fontSize);
  f.SetStyle(fontStyle);
  // The font is a local variable, so SetVirtualFont must copy it and not keep the pointer.
  SetVirtualFont(&f);
}

void TVirtualPrinter::SetFont(const TVirtualFont* font) {
  // Only name, size and style are passed on; anything else comes from a newly made TVirtualFont.
  if (font) SetFont(font->Name(), font->Size(), font->Style());
}

void TVirtualPrinter::SaveFont() { FSavedVirtualFont->Assign(*FVirtualFont); }
void TVirtualPrinter::RestoreFont() { FVirtualFont->Assign(*FSavedVirtualFont); }
void TVirtualPrinter::SaveOrientation() { FSavedOrientation = FOrientation; }
// Orientation and paper size go back through their setters, while RestoreFont writes straight into
// the current font.
void TVirtualPrinter::RestoreOrientation() { SetOrientation(FSavedOrientation); }
void TVirtualPrinter::SavePaperSize() { FSavedPaperSize = GetPaperSize(); }
void TVirtualPrinter::RestorePaperSize() { SetPaperSize(FSavedPaperSize, 0, 0); }
void TVirtualPrinter::Line(int x1, int y1, int x2, int y2) {
  MoveTo(x1, y1);
  LineTo(x2, y2);
}
