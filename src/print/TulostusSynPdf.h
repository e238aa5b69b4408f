// PDF output: a device whose pages are the pages of a PDF document, and the
// page driver that owns one and saves the document.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QString>
#include <QStringView>
#include <QTextLayout>
#include <array>
#include <deque>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Types.h"
#include "print/TulostusPrint.h"
#include "print/TulostusTekstiTaulu.h"
#include "print/VirtPrinter.h"

class QPainter;
class TPdfDocument;
class TStream;

class TVirtualSynPdfPrinter : public TVirtualPrinter {
 public:
  TVirtualSynPdfPrinter();
  ~TVirtualSynPdfPrinter() override;

  static constexpr int PdfResolution = 75;
  int Resolution() const { return PdfResolution; }
  // The document with everything drawn so far on its pages.
  TPdfDocument* Doc() {
    DrawWaiting();
    return FDoc.get();
  }
  // Pages in the document so far.
  int PdfPageCount() const;

  void CheckPrinter() override;
  int GetResolution() override;
  int GetPageHeight() override;
  int GetPageWidth() override;
  void SetBackColor(TVirtualColor value) override;
  void SetPageHeight(int value) override;
  void SetPageWidth(int value) override;
  void SetPenColor(TVirtualColor value) override;
  void SetPenWidth(int value) override;
  void SetVirtualFont(const TVirtualFont* value) override;
  void Clear() override;
  int TextHeight() override;
  int TextWidth(const QString& sana) override;
  int CharWidth(QChar merkki) override;
  void BeginDoc() override;
  void EndDoc() override;
  void NewPage() override;
  void SetTitle(const QString& title) override;
  void FillRect(const TRect& rect) override;
  void LineTo(int x, int y) override;
  void MoveTo(int x, int y) override;
  void PaintGfx(const QString& gfxName, TObject* gfxData, TStream* gfxStream, const TRect& rect) override;
  void Rectangle(const TRect& rect) override;
  void SetClearBrush() override;
  void SaveClipRect() override;
  void SetClipRect(const TRect& rect) override;
  void ResetClipRect() override;
  void SetSolidBrush() override;
  void TextRect(const TRect& rect, int x, int y, const QString& text, bool vertical) override;
  void TextOut(int x, int y, const QString& text, bool vertical) override;
  void UseFont(const TVirtualFont* useFont, int useSize) override;
  int LisaaRiviin(TKasvavaRivi& Rivi, const QString& Sana) override;
  bool MuistaaLeveydet() const override { return true; }

  void SaveToFile(const QString& fileName);
  void SaveToStream(TStream* stream);

 private:
  TCanvas* Canvas();
  void AddPage();

  // Measures are kept per font: reports switch between a few fonts and
  // sizes (fitting tries one size after another) and measure the same
  // texts in each again.
  void FontChanged();
  // What is known of one text in one font; a text is measured, wrapped
  // and drawn, and each step finds the others' results in one lookup.
  struct TextMeasures {
    static constexpr int Unknown = std::numeric_limits<int>::min();
    // The width TextWidth gives.
    int Width = Unknown;
    bool HasRuns = false;
    // Wanted for drawing again since the kept layouts last passed it.
    bool Used = false;
    // Drawn before: a text's first drawing keeps nothing of its line, as a
    // list of unique names draws each of them once; drawn again, the text
    // keeps its glyphs (HasRuns).
    bool Drawn = false;
    // Measured and drawn from the font's table of characters (Merkit),
    // without shaping the line.
    bool Suora = false;
    bool SuoraKokeiltu = false;
    // The unrounded width of the text laid out whole on one line.
    double Natural = std::numeric_limits<double>::quiet_NaN();
    // The line's ascent as laid out, in the shaped font's pixels.
    double Ascent = std::numeric_limits<double>::quiet_NaN();
    // The shaped line kept for drawing.
    std::unique_ptr<QTextLayout> Layout;
    // Once drawn at a printed size other than the shaped one, the line's
    // glyphs at that size take the layout's place (HasRuns): drawing the
    // text again draws them as they are.
    QList<QGlyphRun> Runs;
  };
  struct FontMeasures {
    // What tells fonts apart: name, size, resolution and style bits.
    QString Name;
    int Size = 0;
    int PixelsPerInch = 0;
    int Style = 0;
    // The canvas font as shaped, in whole pixels, with its full line
    // height (the pitch of lines stays that of the whole pixels).
    QFont DrawFont;
    int LineHeight = 0;
    // The printed size to the whole pixels it is shaped at (10 pt at 75
    // dpi: 10.42 / 10): widths and glyphs are scaled by it, as the canvas
    // scales them.
    double Scale = 1;
    // The glyphs' fonts at the printed size, by the shaped ones.
    std::vector<std::pair<QRawFont, QRawFont>> PrintedFonts;
    int TextHeight = -1;
    // The baseline of the canvas's own text drawing.
    int CanvasAscent = -1;
    // Widths are kept for the whole printout: a long list is laid out
    // whole before its first page is drawn, and drawing measures the same
    // lines again. Looked up by their characters, also from a view into a
    // longer text, hashing each once.
    TTekstiTaulu<TextMeasures> Texts;
    // The kerning of two characters where words meet, by both characters.
    struct Pari {
      uint32_t Avain = 0;
      double Kerning = 0;
      // Both characters are in the table, and shaped together they give
      // their two glyphs, the second where their widths and kerning put it.
      bool Suora = false;
    };
    std::unordered_map<uint32_t, Pari> Parit;
    // The pairs found last, at hand without a lookup.
    std::array<Pari, 256> ParitLahella{};
    // Tops of letters' ink above the baseline, by character.
    std::vector<double> Musteet;
    // Characters that shape alone as they do in a line: one glyph of the
    // font's own, at the line's start. A line of them whose neighbours are
    // all plain pairs (Pari::Suora) is measured and drawn from this table:
    // its glyphs stand at the sums of their widths and the pairs' kerning,
    // as the line's own shaping puts them.
    struct Merkki {
      bool Tunnettu = false;
      bool Suora = false;
      quint32 Glyph = 0;
      // The character's width laid out alone (as SanaLeveys gives it).
      double Leveys = 0;
    };
    std::vector<Merkki> Merkit;
    // What the characters of the table share: the shaped font, the same
    // at the printed size, the runs' flags and the line's ascent.
    bool SuoraTunnettu = false;
    QRawFont SuoraFont;
    QRawFont SuoraPainettu;
    QGlyphRun::GlyphRunFlags SuoraLiput;
    double SuoraAscent = 0;
    // Layouts reused for words measured and lines drawn once.
    std::unique_ptr<QTextLayout> Mittari;
    std::unique_ptr<QTextLayout> Piirtaja;
  };
  FontMeasures& CurrentFont() { return FCurrent ? *FCurrent : FindFont(); }
  FontMeasures& FindFont();
  // The text's entry in the current font, measured.
  TextMeasures& Measured(FontMeasures& f, const QString& text);
  // Shapes the text in the font and keeps the result for drawing.
  QTextLayout& LayOut(FontMeasures& f, const QString& text, TextMeasures& m);
  // Shapes the text as one line into Layout, and notes its measures in M.
  static void ShapeLine(QTextLayout& layout, TextMeasures& m);
  // The line's glyphs at their printed size and places.
  static QList<QGlyphRun> PrintedRuns(FontMeasures& f, const QTextLayout& layout);
  // The unrounded width of a line laid out whole.
  double Luonnollinen(FontMeasures& f, const QString& text);
  // The unrounded width of a word, shaped without keeping its glyphs.
  double SanaLeveys(FontMeasures& f, QStringView text);
  static QTextLayout& KertaAsettelu(FontMeasures& f, std::unique_ptr<QTextLayout>& layout, bool cache);
  static double Mittaa(FontMeasures& f, const QString& text);
  double ParinKerning(FontMeasures& f, QChar a, QChar b) { return Pariksi(f, a, b).Kerning; }
  const FontMeasures::Pari& Pariksi(FontMeasures& f, QChar a, QChar b);
  const FontMeasures::Merkki& Merkiksi(FontMeasures& f, char16_t u);
  // Shapes the text alone on one line: its unrounded width, and its runs
  // when Runs is given.
  static double Muotoile(FontMeasures& f, const QString& text, QList<QGlyphRun>* runs, double* ascent);
  // The width of a text of table characters and plain pairs; NaN otherwise.
  double SuoraLeveys(FontMeasures& f, QStringView text);
  // Whether the text is such a text; notes its measures in M if so.
  bool Suoraksi(FontMeasures& f, QStringView text, TextMeasures& m);
  // The glyphs of such a text at the printed size.
  static QGlyphRun SuoraRun(FontMeasures& f, QStringView text);
  double MusteenYlaraja(FontMeasures& f, const QString& text);
  // Draws the text's line at its printed size, its top-left at the point.
  void DrawLine(QPainter* p, FontMeasures& f, const QString& text, TextMeasures& m, const QPointF& at);
  // The shaped glyphs' run at the printed size and places.
  static void ScaleRun(FontMeasures& f, QGlyphRun& run);
  void ForgetTexts(FontMeasures& f);
  // The text measured last: a cell's text is measured for wrapping and
  // then drawn, and drawing finds it here without a lookup.
  FontMeasures* FLastFont = nullptr;
  TextMeasures* FLastText = nullptr;
  QString FLastKey;
  void ForgetLast() {
    FLastFont = nullptr;
    FLastText = nullptr;
    FLastKey.clear();
  }
  // Few fonts: found by comparing, most recent first to find.
  std::vector<std::unique_ptr<FontMeasures>> FFonts;
  FontMeasures* FCurrent = nullptr;
  // Laid-out lines keep their glyphs (some 40 bytes a character): the
  // device keeps a bounded number of characters of them, oldest unused
  // first to go. Drawing a long list draws its frequent texts (names,
  // headings) again and again between the lines laid out once.
  struct KeptLayout {
    FontMeasures* Font;
    TextMeasures* Text;
    qsizetype Cost;
  };
  std::deque<KeptLayout> FKept;
  qsizetype FKeptCost = 0;
  void Keep(FontMeasures& f, TextMeasures& m, qsizetype length);
  // The last font size set and the canvas font height it gave.
  int FUsedSize = -1;
  int FUsedHeight = 0;

  // Cell backgrounds come one cell at a time. Fills of one colour that
  // overlap along one band are drawn as one rectangle, which keeps the page
  // content small; anything else drawn first draws the waiting fill.
  void DrawWaitingFill();
  bool FFillWaiting = false;
  TRect FFillRect;
  TColor FFillColor = clWhite;

  // Frame lines come a few at a time, mostly with one thin pen: they wait
  // to go to the page together as one path. Anything else drawn first, a
  // clip or a page draws them, with the pen and brush they were drawn with.
  void DrawWaitingLines();
  // Whatever waits, before anything else is drawn.
  void DrawWaiting() {
    DrawWaitingLines();
    DrawWaitingFill();
  }
  struct LineState {
    TColor PenColor;
    int PenWidth;
    TColor BrushColor;
    TBrushStyle BrushStyle;
  };
  // Start and end of each waiting line.
  std::vector<TPoint> FLines;
  LineState FLineState{};

  std::unique_ptr<TPdfDocument> FDoc;
  bool FHasPage = false;
  TRect FOrigClipRect;
  bool FExtraPage = false;
};

class TSynPdfTulostaja : public TTulostaja {
 public:
  TSynPdfTulostaja();
  ~TSynPdfTulostaja() override;

  TVirtualSynPdfPrinter* PdfPrinter() const { return FPdfPrinter.get(); }

  void Clear() override;
  // With AllowChangeName a failed save is retried as name1.ext .. name20.ext;
  // the name saved under comes back in FileName.
  void SaveToFile(QString& fileName, bool allowChangeName) override;
  void SaveToStream(TStream* stream) override;

 private:
  std::unique_ptr<TVirtualSynPdfPrinter> FPdfPrinter;
};

// FileName with N inserted before the extension of its last component.
QString SynPdfNumberedName(const QString& fileName, int n);
