#include "print/TulostusSynPdf.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>

#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/GraphicsQt.h"
#include "platform/Printers.h"
#include "platform/Streams.h"
#include "print/TulostusCanvas.h"

// The document maps device pixels at 75 per inch to points itself, so a
// page set to the paper in device pixels is the paper's size in the PDF.
TVirtualSynPdfPrinter::TVirtualSynPdfPrinter() : FDoc(std::make_unique<TPdfDocument>(PdfResolution)) {
  FCurRes = PdfResolution;
  SetScreenResolution(96);
  FDoc->SetAuthor(QStringLiteral("Orvex"));
  FDoc->SetCreator(QStringLiteral("Orvex"));
}

TVirtualSynPdfPrinter::~TVirtualSynPdfPrinter() = default;

int TVirtualSynPdfPrinter::PdfPageCount() const { return FDoc->PageCount(); }

TCanvas* TVirtualSynPdfPrinter::Canvas() { return FDoc->Canvas(); }

void TVirtualSynPdfPrinter::AddPage() {
  DrawWaiting();
  FDoc->AddPage();
  FHasPage = true;
}

void TVirtualSynPdfPrinter::CheckPrinter() { PrinterExists = false; }
int TVirtualSynPdfPrinter::GetResolution() { return PdfResolution; }
int TVirtualSynPdfPrinter::GetPageHeight() { return FDoc->PageHeight(); }
int TVirtualSynPdfPrinter::GetPageWidth() { return FDoc->PageWidth(); }

void TVirtualSynPdfPrinter::SetPageHeight(int value) {
  if (value < 0) throw ERangeError(QStringLiteral("Page height out of range"));
  DrawWaiting();
  FDoc->SetDefaultPageHeight(value);
  if (FHasPage) FDoc->SetPageHeight(value);
}

void TVirtualSynPdfPrinter::SetPageWidth(int value) {
  if (value < 0) throw ERangeError(QStringLiteral("Page width out of range"));
  DrawWaiting();
  FDoc->SetDefaultPageWidth(value);
  if (FHasPage) FDoc->SetPageWidth(value);
}

void TVirtualSynPdfPrinter::SetBackColor(TVirtualColor value) {
  TVirtualPrinter::SetBackColor(value);
  Canvas()->Brush()->SetColor(value);
}

void TVirtualSynPdfPrinter::SetPenColor(TVirtualColor value) {
  TVirtualPrinter::SetPenColor(value);
  Canvas()->Pen()->SetColor(value);
}

void TVirtualSynPdfPrinter::SetPenWidth(int value) { Canvas()->Pen()->SetWidth(value); }

void TVirtualSynPdfPrinter::SetVirtualFont(const TVirtualFont* value) {
  if (!value) return;
  // Every cell sets its font, mostly the one already set: comparing costs
  // less than copying it.
  if (!VirtualFont()->IsIdentical(value)) TVirtualPrinter::SetVirtualFont(value);
  UseFont(value, value->Size());
}

void TVirtualSynPdfPrinter::Clear() {
  TVirtualPrinter::Clear();
  FFillWaiting = false;
  FLines.clear();
  FDoc->NewDoc();
  FDoc->SetAuthor(QStringLiteral("Orvex"));
  FDoc->SetCreator(QStringLiteral("Orvex"));
  FontChanged();
  ForgetLast();
  FKept.clear();
  FKeptCost = 0;
  FFonts.clear();
  FHasPage = false;
  AddPage();
  FExtraPage = true;
}

void TVirtualSynPdfPrinter::FontChanged() { FCurrent = nullptr; }

TVirtualSynPdfPrinter::FontMeasures& TVirtualSynPdfPrinter::FindFont() {
  const TFont* f = Canvas()->Font();
  const int style = static_cast<int>(f->Style().ToMask());
  const QString& name = f->Name();
  const int size = f->Size();
  const int ppi = f->PixelsPerInch();
  // Called for every cell: the font is found by comparing, not by a key
  // text built each time.
  for (const auto& m : FFonts)
    if (m->Size == size && m->Style == style && m->PixelsPerInch == ppi && m->Name == name) {
      FCurrent = m.get();
      return *FCurrent;
    }
  // Bounded, so that long printouts do not keep every font they used.
  if (FFonts.size() >= 32) {
    ForgetLast();
    FKept.clear();
    FKeptCost = 0;
    FFonts.clear();
  }
  auto m = std::make_unique<FontMeasures>();
  m->Name = name;
  m->Size = size;
  m->PixelsPerInch = ppi;
  m->Style = style;
  m->DrawFont = ToQFont(*f);
  const double printed = PrintedFontPixels(*f);
  if (printed > 0 && printed != -f->Height()) m->Scale = printed / -f->Height();
  // Lines keep the whole pixels' pitch, as the canvas keeps it.
  m->LineHeight = QFontMetrics(m->DrawFont).height();
  FCurrent = m.get();
  FFonts.push_back(std::move(m));
  return *FCurrent;
}

int TVirtualSynPdfPrinter::TextHeight() {
  FontMeasures& f = CurrentFont();
  if (f.TextHeight < 0) f.TextHeight = static_cast<int>(Round(Canvas()->TextHeight(QStringLiteral("X")) * 0.95));
  return f.TextHeight;
}

namespace {


// Characters whose glyphs only kern with their neighbours: a line of them
// is as wide as its words with the kerning where they meet. Tabs, joiners,
// combining marks and the like depend on more than the pair.
bool SynPdfLiitettava(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x21 && u <= 0x7E) || (u >= 0xA1 && u <= 0x24F && u != 0xAD);
}

// Where a line may break after the character, a word ends.
bool SynPdfTavuraja(QChar c) {
  return c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('\\');
}

bool SynPdfLiitettavaSana(const QString& s) {
  if (s.isEmpty() || s.back() == QLatin1Char(' ')) return false;
  for (QChar c : s)
    if (c != QLatin1Char(' ') && !SynPdfLiitettava(c)) return false;
  return true;
}

constexpr size_t SynPdfMaxTexts = 1 << 17;
// Characters of kept layouts, each counted with some for the layout itself:
// about ten megabytes.
constexpr qsizetype SynPdfMaxKept = 1 << 18;
constexpr qsizetype SynPdfLayoutCost = 16;

}  // namespace

void TVirtualSynPdfPrinter::ForgetTexts(FontMeasures& f) {
  if (FLastFont == &f) ForgetLast();
  std::erase_if(FKept, [&](const KeptLayout& k) {
    if (k.Font != &f) return false;
    FKeptCost -= k.Cost;
    return true;
  });
  f.Texts.Clear();
}

// The newest layout counts as used, so that it outlives making room for it.
void TVirtualSynPdfPrinter::Keep(FontMeasures& f, TextMeasures& m, qsizetype length) {
  const qsizetype cost = length + SynPdfLayoutCost;
  m.Used = true;
  FKept.push_back({&f, &m, cost});
  FKeptCost += cost;
  while (FKeptCost > SynPdfMaxKept && FKept.size() > 1) {
    const KeptLayout k = FKept.front();
    FKept.pop_front();
    if (k.Text->Used) {
      k.Text->Used = false;
      FKept.push_back(k);
      continue;
    }
    k.Text->Layout.reset();
    k.Text->Runs.clear();
    k.Text->HasRuns = false;
    FKeptCost -= k.Cost;
  }
}

// Texts are laid out once: the width for layout, the shaped line for
// drawing. The font has a pixel size, so no device is needed to shape it.
QTextLayout& TVirtualSynPdfPrinter::LayOut(FontMeasures& f, const QString& text, TextMeasures& m) {
  if (m.Layout) {
    m.Used = true;
    return *m.Layout;
  }
  auto layout = std::make_unique<QTextLayout>(text, f.DrawFont);
  ShapeLine(*layout, m);
  m.Layout = std::move(layout);
  Keep(f, m, text.size());
  return *m.Layout;
}

void TVirtualSynPdfPrinter::ShapeLine(QTextLayout& layout, TextMeasures& m) {
  // Keeps the shaped glyphs for drawing: without it the line is shaped
  // again when drawn.
  layout.setCacheEnabled(true);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setLineWidth(1e9);
  layout.endLayout();
  m.Natural = layout.lineCount() > 0 ? layout.lineAt(0).naturalTextWidth() : 0;
  m.Ascent = layout.lineCount() > 0 ? layout.lineAt(0).ascent() : 0;
}

TVirtualSynPdfPrinter::TextMeasures& TVirtualSynPdfPrinter::Measured(FontMeasures& f, const QString& text) {
  if (FLastFont == &f && TekstiSama(text, FLastKey)) return *FLastText;
  if (f.Texts.size() >= SynPdfMaxTexts) ForgetTexts(f);
  TextMeasures& m = f.Texts.Get(text);
  FLastFont = &f;
  FLastText = &m;
  FLastKey = text;
  if (m.Width != TextMeasures::Unknown) return m;
  // Most texts need no shaping: their characters' table measures them.
  if (Suoraksi(f, text, m)) {
    m.Width = qRound(m.Natural * f.Scale);
    return m;
  }
  if (text.size() > 20 && SynPdfLiitettavaSana(text)) {
    // A long text is mostly measured to find where it breaks, and is drawn
    // in shorter lines: its words add up as a growing line's do, without
    // laying out the whole.
    const QStringView t(text);
    double leveys = 0;
    qsizetype alku = 0;
    for (qsizetype i = 1; i <= t.size(); ++i) {
      const bool raja = i == t.size() || (t[i] == QLatin1Char(' ') && t[i - 1] != QLatin1Char(' ')) ||
                        (t[i] != QLatin1Char(' ') && SynPdfTavuraja(t[i - 1]));
      if (!raja) continue;
      // Every word after the first begins with a space or follows a break
      // character, so only the pair's kerning joins it to the line.
      const QStringView sana = t.sliced(alku, i - alku);
      if (alku == 0)
        leveys = SanaLeveys(f, sana);
      else
        leveys += ParinKerning(f, t[alku - 1], t[alku]) + SanaLeveys(f, sana);
      alku = i;
    }
    m.Width = qRound(leveys * f.Scale);
  } else {
    if (std::isnan(m.Natural)) LayOut(f, text, m);
    m.Width = qRound(m.Natural * f.Scale);
  }
  return m;
}

int TVirtualSynPdfPrinter::TextWidth(const QString& sana) { return Measured(CurrentFont(), sana).Width; }

// Lines laid out once and let go (a word measured, a line drawn once) reuse
// one layout per font instead of building and freeing one each time.
QTextLayout& TVirtualSynPdfPrinter::KertaAsettelu(FontMeasures& f, std::unique_ptr<QTextLayout>& layout, bool cache) {
  if (!layout) {
    layout = std::make_unique<QTextLayout>(QString(), f.DrawFont);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(cache);
  }
  return *layout;
}

// The unrounded width of a text laid out as LayOut lays it out.
double TVirtualSynPdfPrinter::Mittaa(FontMeasures& f, const QString& text) {
  QTextLayout& layout = KertaAsettelu(f, f.Mittari, false);
  layout.setText(text);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setLineWidth(1e9);
  layout.endLayout();
  return layout.lineCount() > 0 ? layout.lineAt(0).naturalTextWidth() : 0;
}


double TVirtualSynPdfPrinter::SanaLeveys(FontMeasures& f, QStringView text) {
  const uint64_t hash = TekstiHash(text);
  TextMeasures* m = f.Texts.Find(text, hash);
  if (m && !std::isnan(m->Natural)) return m->Natural;
  const QString sana = text.toString();
  double w = text.size() > 1 ? SuoraLeveys(f, text) : std::numeric_limits<double>::quiet_NaN();
  if (std::isnan(w)) w = Mittaa(f, sana);
  if (!m) m = &f.Texts.Get(sana, hash);
  m->Natural = w;
  return w;
}

double TVirtualSynPdfPrinter::Luonnollinen(FontMeasures& f, const QString& text) {
  TextMeasures& m = f.Texts.Get(text);
  if (std::isnan(m.Natural) && !Suoraksi(f, text, m)) LayOut(f, text, m);
  return m.Natural;
}

const TVirtualSynPdfPrinter::FontMeasures::Pari& TVirtualSynPdfPrinter::Pariksi(FontMeasures& f, QChar a, QChar b) {
  const uint32_t avain = (static_cast<uint32_t>(a.unicode()) << 16) | b.unicode();
  // A line's words meet at a few pairs (mostly a letter and a space): the
  // last ones found are at hand without a lookup.
  FontMeasures::Pari& lahella = f.ParitLahella[(avain * 0x9E3779B1u) >> 24];
  if (lahella.Avain == avain) return lahella;
  auto it = f.Parit.find(avain);
  if (it == f.Parit.end()) {
    // What the pair adds to its two characters: their kerning, less what
    // the first character's overhang added at the end of a line.
    QList<QGlyphRun> runs;
    const QString pari = QString(a) + b;
    double asc = 0;
    const double w = Muotoile(f, pari, &runs, &asc);
    FontMeasures::Pari uusi;
    uusi.Avain = avain;
    const double wa = SanaLeveys(f, QStringView(&a, 1));
    uusi.Kerning = w - wa - SanaLeveys(f, QStringView(&b, 1));
    if (a.unicode() < 0x250 && b.unicode() < 0x250 && runs.size() == 1) {
      const FontMeasures::Merkki& ma = Merkiksi(f, a.unicode());
      const FontMeasures::Merkki& mb = Merkiksi(f, b.unicode());
      const QGlyphRun& r = runs.front();
      const QList<quint32> g = r.glyphIndexes();
      const QList<QPointF> at = r.positions();
      uusi.Suora = ma.Suora && mb.Suora && g.size() == 2 && at.size() == 2 && g[0] == ma.Glyph &&
                   g[1] == mb.Glyph && r.rawFont() == f.SuoraFont && r.flags() == f.SuoraLiput &&
                   asc == f.SuoraAscent && at[0] == QPointF(0, f.SuoraAscent) &&
                   at[1] == QPointF(ma.Leveys + uusi.Kerning, f.SuoraAscent);
    }
    it = f.Parit.emplace(avain, uusi).first;
  }
  lahella = it->second;
  return lahella;
}

double TVirtualSynPdfPrinter::Muotoile(FontMeasures& f, const QString& text, QList<QGlyphRun>* runs, double* ascent) {
  QTextLayout& layout = KertaAsettelu(f, f.Piirtaja, true);
  layout.setText(text);
  TextMeasures m;
  ShapeLine(layout, m);
  if (runs && layout.lineCount() == 1) *runs = layout.lineAt(0).glyphRuns(0, static_cast<int>(text.size()));
  if (ascent) *ascent = m.Ascent;
  return m.Natural;
}

const TVirtualSynPdfPrinter::FontMeasures::Merkki& TVirtualSynPdfPrinter::Merkiksi(FontMeasures& f, char16_t u) {
  if (f.Merkit.empty()) f.Merkit.resize(0x250);
  FontMeasures::Merkki& m = f.Merkit[u];
  if (m.Tunnettu) return m;
  m.Tunnettu = true;
  const QChar c(u);
  if (u != ' ' && !SynPdfLiitettava(c)) return m;
  m.Leveys = SanaLeveys(f, QStringView(&c, 1));
  QList<QGlyphRun> runs;
  double asc = 0;
  Muotoile(f, QString(c), &runs, &asc);
  if (runs.size() != 1 || runs.front().glyphIndexes().size() != 1) return m;
  const QGlyphRun& r = runs.front();
  if (!f.SuoraTunnettu) {
    f.SuoraTunnettu = true;
    f.SuoraFont = r.rawFont();
    f.SuoraLiput = r.flags();
    f.SuoraAscent = asc;
    f.SuoraPainettu = f.SuoraFont;
    f.SuoraPainettu.setPixelSize(f.SuoraFont.pixelSize() * f.Scale);
  }
  m.Glyph = r.glyphIndexes().front();
  // Underlined or struck-out lines keep their layout's own runs.
  m.Suora = r.rawFont() == f.SuoraFont && r.flags() == QGlyphRun::GlyphRunFlags() && r.flags() == f.SuoraLiput &&
            asc == f.SuoraAscent &&
            r.positions().size() == 1 && r.positions().front() == QPointF(0, f.SuoraAscent);
  return m;
}

double TVirtualSynPdfPrinter::SuoraLeveys(FontMeasures& f, QStringView text) {
  constexpr double ei = std::numeric_limits<double>::quiet_NaN();
  // Trailing spaces do not count in a line's width as they do between words.
  if (text.isEmpty() || text.back() == QLatin1Char(' ')) return ei;
  double w = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    if (u >= 0x250) return ei;
    const FontMeasures::Merkki& m = Merkiksi(f, u);
    if (!m.Suora) return ei;
    w += m.Leveys;
    if (i > 0) {
      const FontMeasures::Pari& p = Pariksi(f, text[i - 1], text[i]);
      if (!p.Suora) return ei;
      w += p.Kerning;
    }
  }
  return w;
}

bool TVirtualSynPdfPrinter::Suoraksi(FontMeasures& f, QStringView text, TextMeasures& m) {
  if (m.SuoraKokeiltu) return m.Suora;
  m.SuoraKokeiltu = true;
  const double w = SuoraLeveys(f, text);
  if (std::isnan(w)) return false;
  m.Suora = true;
  m.Natural = w;
  m.Ascent = f.SuoraAscent;
  return true;
}

// Each glyph stands where the widths of the characters before it and the
// kerning of their pairs put it.
QGlyphRun TVirtualSynPdfPrinter::SuoraRun(FontMeasures& f, QStringView text) {
  const qsizetype n = text.size();
  QList<quint32> glyphs(n);
  QList<QPointF> places(n);
  double x = 0;
  const double y = f.SuoraAscent * f.Scale;
  for (qsizetype i = 0; i < n; ++i) {
    const FontMeasures::Merkki& m = f.Merkit[text[i].unicode()];
    if (i > 0) {
      const uint32_t avain = (static_cast<uint32_t>(text[i - 1].unicode()) << 16) | text[i].unicode();
      const FontMeasures::Pari& lahella = f.ParitLahella[(avain * 0x9E3779B1u) >> 24];
      x += f.Merkit[text[i - 1].unicode()].Leveys +
           (lahella.Avain == avain ? lahella.Kerning : f.Parit.find(avain)->second.Kerning);
    }
    glyphs[i] = m.Glyph;
    places[i] = QPointF(x * f.Scale, y);
  }
  QGlyphRun run;
  run.setRawFont(f.SuoraPainettu);
  run.setGlyphIndexes(glyphs);
  run.setPositions(places);
  run.setFlags(f.SuoraLiput);
  return run;
}

// How far above the baseline the text's ink reaches (negative upwards), in
// the shaped font's pixels: the highest of its letters for plain text, the
// font's ascent otherwise.
double TVirtualSynPdfPrinter::MusteenYlaraja(FontMeasures& f, const QString& text) {
  if (f.Musteet.empty()) f.Musteet.assign(0x250, std::numeric_limits<double>::quiet_NaN());
  double yla = 0;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= f.Musteet.size() || (u != ' ' && !SynPdfLiitettava(c))) return -QFontMetricsF(f.DrawFont).ascent();
    double& m = f.Musteet[u];
    if (std::isnan(m)) {
      // The page carries the letters' outlines, not the screen's hinted
      // glyphs, which reach up to a pixel higher.
      QFont aariviiva(f.DrawFont);
      aariviiva.setHintingPreference(QFont::PreferNoHinting);
      m = u == ' ' ? 0 : QFontMetricsF(aariviiva).boundingRect(c).top();
    }
    yla = std::min(yla, m);
  }
  return yla;
}

// Word wrapping measures every longer beginning of a long line: the
// widths add up from the words instead of laying out each beginning.
int TVirtualSynPdfPrinter::LisaaRiviin(TKasvavaRivi& Rivi, const QString& Sana) {
  FontMeasures& f = CurrentFont();
  if (f.Texts.size() >= SynPdfMaxTexts) ForgetTexts(f);
  // Letters may join into ligatures; where words part at a space, hyphen
  // or slash only their kerning remains.
  const bool liitettava = SynPdfLiitettavaSana(Sana) && !Rivi.Teksti.isEmpty() &&
                          (Sana.front() == QLatin1Char(' ') || SynPdfTavuraja(Rivi.Teksti.back()));
  if (Rivi.Teksti.isEmpty() || !Rivi.Tunnettu || !liitettava) {
    Rivi.Teksti += Sana;
    Rivi.Tunnettu = SynPdfLiitettavaSana(Rivi.Teksti);
    // Laid out as a line to draw: a short text is often drawn as it is.
    Rivi.Leveys = Luonnollinen(f, Rivi.Teksti);
    return qRound(Rivi.Leveys * f.Scale);
  }
  Rivi.Leveys += ParinKerning(f, Rivi.Teksti.back(), Sana.front()) + SanaLeveys(f, Sana);
  Rivi.Teksti += Sana;
  return qRound(Rivi.Leveys * f.Scale);
}

int TVirtualSynPdfPrinter::CharWidth(QChar merkki) { return TextWidth(QString(merkki)); }

void TVirtualSynPdfPrinter::BeginDoc() {
  if (FExtraPage) {
    FExtraPage = false;
    return;
  }
  AddPage();
}

void TVirtualSynPdfPrinter::EndDoc() {}
void TVirtualSynPdfPrinter::NewPage() { AddPage(); }
void TVirtualSynPdfPrinter::SetTitle(const QString& title) { FDoc->SetTitle(title); }

void TVirtualSynPdfPrinter::FillRect(const TRect& rect) {
  DrawWaitingLines();
  const TRect r(rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1);
  TCanvas* c = Canvas();
  const TBrush* b = c->Brush();
  if (b->Style() != bsSolid || b->Bitmap() || r.IsEmpty()) {
    DrawWaitingFill();
    c->FillRect(r);
    return;
  }
  // Only overlapping fills join: the union then covers every pixel exactly
  // as the two did, where fills that merely touch would lose their seam.
  if (FFillWaiting && b->Color() == FFillColor && r.Top == FFillRect.Top && r.Bottom == FFillRect.Bottom &&
      r.Left >= FFillRect.Left && r.Left < FFillRect.Right) {
    FFillRect.Right = std::max(FFillRect.Right, r.Right);
    return;
  }
  DrawWaitingFill();
  FFillWaiting = true;
  FFillRect = r;
  FFillColor = b->Color();
}

void TVirtualSynPdfPrinter::DrawWaitingFill() {
  if (!FFillWaiting) return;
  FFillWaiting = false;
  TBrush* b = Canvas()->Brush();
  const TColor colour = b->Color();
  const TBrushStyle style = b->Style();
  TBitmap* bitmap = b->Bitmap();
  b->SetBitmap(nullptr);
  b->SetStyle(bsSolid);
  b->SetColor(FFillColor);
  Canvas()->FillRect(FFillRect);
  b->SetColor(colour);
  b->SetStyle(style);
  b->SetBitmap(bitmap);
}

void TVirtualSynPdfPrinter::LineTo(int x, int y) {
  DrawWaitingFill();
  TCanvas* c = Canvas();
  const TPen* pen = c->Pen();
  const TBrush* brush = c->Brush();
  // Only straight lines go together (see TCanvas::Lines).
  const TPoint from = c->PenPos();
  // A pattern bitmap is the caller's and may be gone when the lines are drawn.
  if (pen->Width() > 1 || pen->Style() != psSolid || pen->Mode() != pmCopy || (from.X != x && from.Y != y) ||
      brush->Bitmap()) {
    DrawWaitingLines();
    c->LineTo(x, y);
    return;
  }
  // Thin pens of one colour draw alike whatever their width.
  if (!FLines.empty() && (pen->Color() != FLineState.PenColor || brush->Color() != FLineState.BrushColor ||
                          brush->Style() != FLineState.BrushStyle))
    DrawWaitingLines();
  if (FLines.empty()) FLineState = {pen->Color(), pen->Width(), brush->Color(), brush->Style()};
  FLines.push_back(from);
  FLines.emplace_back(x, y);
  c->MoveTo(x, y);
}

void TVirtualSynPdfPrinter::DrawWaitingLines() {
  if (FLines.empty()) return;
  TCanvas* c = Canvas();
  TPen* pen = c->Pen();
  TBrush* brush = c->Brush();
  const LineState now{pen->Color(), pen->Width(), brush->Color(), brush->Style()};
  const TPoint penPos = c->PenPos();
  const auto set = [&](const LineState& s) {
    pen->SetColor(s.PenColor);
    pen->SetWidth(s.PenWidth);
    brush->SetColor(s.BrushColor);
    brush->SetStyle(s.BrushStyle);
  };
  set(FLineState);
  c->Lines(FLines);
  set(now);
  c->SetPenPos(penPos);
  FLines.clear();
}
void TVirtualSynPdfPrinter::MoveTo(int x, int y) { Canvas()->MoveTo(x, y); }

void TVirtualSynPdfPrinter::Rectangle(const TRect& rect) {
  DrawWaiting();
  Canvas()->Rectangle(rect);
}
void TVirtualSynPdfPrinter::SetClearBrush() { Canvas()->Brush()->SetStyle(bsClear); }
void TVirtualSynPdfPrinter::SetSolidBrush() { Canvas()->Brush()->SetStyle(bsSolid); }
void TVirtualSynPdfPrinter::SaveClipRect() { FOrigClipRect = Canvas()->ClipRect(); }
void TVirtualSynPdfPrinter::SetClipRect(const TRect& rect) {
  DrawWaiting();
  Canvas()->SelectClipRect(rect);
}
void TVirtualSynPdfPrinter::ResetClipRect() { SetClipRect(FOrigClipRect); }

void TVirtualSynPdfPrinter::PaintGfx(const QString&, TObject* gfxData, TStream*, const TRect& rect) {
  DrawWaiting();
  auto* g = dynamic_cast<TGraphic*>(gfxData);
  if (!g || g->Width() == 0 || g->Height() == 0 || rect.Width() <= 0 || rect.Height() <= 0) return;
  Canvas()->StretchDraw(rect, g);
}

void TVirtualSynPdfPrinter::TextRect(const TRect& rect, int x, int y, const QString& text, bool vertical) {
  DrawWaiting();
  TCanvas* c = Canvas();
  // Lines are drawn as laid out when measured. A line that lies wholly
  // inside its clip rectangle needs no clipping: drawn straight, the page
  // content stays small.
  if (!vertical && c->Brush()->Style() == bsClear && c->Font()->Orientation() == 0) {
    if (QPainter* p = c->Painter()) {
      if (text.isEmpty()) return;
      FontMeasures& f = CurrentFont();
      TextMeasures& m = Measured(f, text);
      const int width = m.Width;
      // Glyphs take only the pen's colour: keeping the line pen saves a
      // change of graphics state in the page for every text.
      const QColor colour = ToQColor(c->Font()->Color());
      if (x >= rect.Left && y >= rect.Top && y + f.LineHeight <= rect.Bottom + 1 && x + width <= rect.Right + 1) {
        if (p->pen().color() != colour || p->pen().style() == Qt::NoPen) p->setPen(colour);
        DrawLine(p, f, text, m, QPointF(x, y));
        return;
      }
      // A clipped line stands on the canvas's whole-pixel baseline, as the
      // canvas draws it; a scaled one where its scaled glyphs put it.
      if (m.HasRuns)
        m.Used = true;
      else if (!m.Suora)
        LayOut(f, text, m);
      const qreal ascent = m.Ascent * f.Scale;
      if (f.CanvasAscent < 0) f.CanvasAscent = QFontMetrics(f.DrawFont, p->device()).ascent();
      const QPointF paikka(x, f.Scale == 1 ? y + f.CanvasAscent - ascent : y);
      // Nothing of a line wholly outside its rectangle shows (a wide
      // list's caption on the page of its other columns).
      if (x + width + f.LineHeight <= rect.Left || x - f.LineHeight > rect.Right + 1) return;
      // A line cut only by the edges of the paper (a wide list's column
      // split between pages) needs no clip of its own: the paper cuts it.
      // Above, what counts is where its letters' ink begins, with room for
      // a viewer's fitting of the outlines to its pixels.
      const double musteYla = paikka.y() + ascent + MusteenYlaraja(f, text) * f.Scale - 0.5;
      const bool vaakaPaperi = (x >= rect.Left || rect.Left <= 0) &&
                               (x + width <= rect.Right + 1 || rect.Right + 1 >= FDoc->PageWidth());
      const bool pystyPaperi = (musteYla >= rect.Top || rect.Top <= 0) &&
                               (paikka.y() + f.LineHeight <= rect.Bottom + 1 || rect.Bottom + 1 >= FDoc->PageHeight());
      if (vaakaPaperi && pystyPaperi) {
        if (p->pen().color() != colour || p->pen().style() == Qt::NoPen) p->setPen(colour);
        DrawLine(p, f, text, m, paikka);
        return;
      }
      p->save();
      p->setClipRect(ToQRect(TRect(rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1)), Qt::IntersectClip);
      p->setPen(colour);
      DrawLine(p, f, text, m, paikka);
      p->restore();
      return;
    }
  }
  const int orientation = c->Font()->Orientation();
  try {
    if (vertical) c->Font()->SetOrientation(900);
    c->TextRect(TRect(rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1), x, y, text);
  } catch (...) {
    c->Font()->SetOrientation(orientation);
    throw;
  }
  c->Font()->SetOrientation(orientation);
}

// The glyphs as shaped, at their places and size scaled to the printed
// size, made once per text; the fonts at that size once per font.
void TVirtualSynPdfPrinter::DrawLine(QPainter* p, FontMeasures& f, const QString& text, TextMeasures& m,
                                     const QPointF& at) {
  if (f.Scale == 1) {
    LayOut(f, text, m).draw(p, at);
    return;
  }
  if (m.HasRuns) {
    m.Used = true;
  } else if (m.Suora) {
    QGlyphRun run = SuoraRun(f, text);
    // Drawn again, it keeps its glyphs as a shaped line does.
    if (m.Drawn) {
      m.Runs = {run};
      m.HasRuns = true;
      Keep(f, m, text.size());
    }
    m.Drawn = true;
    p->drawGlyphRun(at, run);
    return;
  } else if (!m.Drawn) {
    m.Drawn = true;
    QList<QGlyphRun> runs;
    if (m.Layout) {
      runs = PrintedRuns(f, *m.Layout);
      // Its place among the kept layouts goes when its turn comes.
      m.Layout.reset();
    } else {
      QTextLayout& layout = KertaAsettelu(f, f.Piirtaja, true);
      layout.setText(text);
      ShapeLine(layout, m);
      runs = PrintedRuns(f, layout);
    }
    for (const QGlyphRun& run : runs) p->drawGlyphRun(at, run);
    return;
  } else {
    m.Runs = PrintedRuns(f, LayOut(f, text, m));
    m.HasRuns = true;
    m.Layout.reset();
  }
  for (const QGlyphRun& run : m.Runs) p->drawGlyphRun(at, run);
}

QList<QGlyphRun> TVirtualSynPdfPrinter::PrintedRuns(FontMeasures& f, const QTextLayout& layout) {
  QList<QGlyphRun> runs;
  // One line of one font is one run: the layout's own gathering of runs
  // by font (through a table, for many lines) joins a line's pieces in
  // their order, as here.
  if (layout.lineCount() == 1) {
    runs = layout.lineAt(0).glyphRuns(0, static_cast<int>(layout.text().size()));
    if (runs.size() > 1) {
      const QRawFont font = runs.front().rawFont();
      const QGlyphRun::GlyphRunFlags flags = runs.front().flags();
      bool yksi = true;
      for (qsizetype i = 1; i < runs.size() && yksi; ++i)
        yksi = runs[i].flags() == flags && runs[i].rawFont() == font;
      if (yksi) {
        QList<quint32> indexes = runs.front().glyphIndexes();
        QList<QPointF> positions = runs.front().positions();
        for (qsizetype i = 1; i < runs.size(); ++i) {
          indexes += runs[i].glyphIndexes();
          positions += runs[i].positions();
        }
        runs.front().setGlyphIndexes(indexes);
        runs.front().setPositions(positions);
        runs.resize(1);
      } else {
        runs = layout.glyphRuns();
      }
    }
  } else {
    runs = layout.glyphRuns();
  }
  for (QGlyphRun& run : runs) ScaleRun(f, run);
  return runs;
}

void TVirtualSynPdfPrinter::ScaleRun(FontMeasures& f, QGlyphRun& run) {
  const QRawFont shaped = run.rawFont();
  auto it = std::find_if(f.PrintedFonts.begin(), f.PrintedFonts.end(),
                         [&](const auto& k) { return k.first == shaped; });
  if (it == f.PrintedFonts.end()) {
    QRawFont printed = shaped;
    printed.setPixelSize(shaped.pixelSize() * f.Scale);
    f.PrintedFonts.emplace_back(shaped, printed);
    it = f.PrintedFonts.end() - 1;
  }
  QList<QPointF> places = run.positions();
  for (QPointF& q : places) q *= f.Scale;
  run.setRawFont(it->second);
  run.setPositions(places);
}

void TVirtualSynPdfPrinter::TextOut(int x, int y, const QString& text, bool vertical) {
  DrawWaiting();
  TCanvas* c = Canvas();
  const int orientation = c->Font()->Orientation();
  try {
    if (vertical) c->Font()->SetOrientation(900);
    c->TextOut(x, y, text);
  } catch (...) {
    c->Font()->SetOrientation(orientation);
    throw;
  }
  c->Font()->SetOrientation(orientation);
}

void TVirtualSynPdfPrinter::UseFont(const TVirtualFont* useFont, int useSize) {
  if (!useFont) return;
  if (!FHasPage) {
    BeginDoc();
    FExtraPage = true;
  }
  TFont* f = Canvas()->Font();
  const TFontStyles styles = FontStylesOf(useFont->Style());
  // Called for every cell: the size is known from the height it was last
  // set to, which costs no division.
  const QString& name = useFont->Name();
  if (f->PixelsPerInch() == PdfResolution && f->Style() == styles &&
      ((useSize == FUsedSize && f->Height() == FUsedHeight) || f->Size() == useSize) &&
      ((f->Name().constData() == name.constData() && f->Name().size() == name.size()) || f->Name() == name)) {
    FUsedSize = useSize;
    FUsedHeight = f->Height();
    f->SetColor(useFont->Color());
    return;
  }
  f->SetName(useFont->Name());
  f->SetPixelsPerInch(PdfResolution);
  f->SetSize(useSize);
  f->SetColor(useFont->Color());
  f->SetStyle(styles);
  FUsedSize = f->Size();
  FUsedHeight = f->Height();
  FontChanged();
}

void TVirtualSynPdfPrinter::SaveToFile(const QString& fileName) {
  DrawWaiting();
  FDoc->SaveToFile(fileName);
}

void TVirtualSynPdfPrinter::SaveToStream(TStream* stream) {
  DrawWaiting();
  if (stream) FDoc->SaveToStream(*stream);
}

// ---------------------------------------------------------------------------

QString SynPdfNumberedName(const QString& fileName, int n) {
  const int slash = static_cast<int>(std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\'))));
  const int dot = static_cast<int>(fileName.lastIndexOf(QLatin1Char('.')));
  if (dot <= slash) return fileName + QString::number(n);
  return fileName.left(dot) + QString::number(n) + fileName.mid(dot);
}

TSynPdfTulostaja::TSynPdfTulostaja() : FPdfPrinter(std::make_unique<TVirtualSynPdfPrinter>()) {
  FPdfPrinter->Clear();
  SetTulostusMode(tmPdf);
  SetVPrinter(FPdfPrinter.get());
}

TSynPdfTulostaja::~TSynPdfTulostaja() {
  TTulostaja::Clear();
  SetVPrinter(nullptr);
  FPdfPrinter.reset();
}

void TSynPdfTulostaja::Clear() {
  if (FPdfPrinter) FPdfPrinter->Clear();
  TTulostaja::Clear();
}

void TSynPdfTulostaja::SaveToFile(QString& fileName, bool allowChangeName) {
  try {
    FPdfPrinter->SaveToFile(fileName);
    return;
  } catch (const std::exception&) {
    if (!allowChangeName) throw;
  }
  for (int i = 1; i <= 20; ++i) {
    const QString name = SynPdfNumberedName(fileName, i);
    try {
      FPdfPrinter->SaveToFile(name);
      fileName = name;
      return;
    } catch (const std::exception&) {
      if (i == 20) throw;
    }
  }
}

void TSynPdfTulostaja::SaveToStream(TStream* stream) { FPdfPrinter->SaveToStream(stream); }
