/*
 * Lays a cell's text out in printer units, then draws the finished pieces at canvas positions.
 * Asettele does the measuring: it wraps the text through Rivit, applies alignment and leader, and
 * collects pieces already converted to canvas units. Piirra only draws such a layout, and
 * OutputText runs the two in a row. The cell is measured with GlobalPrinter when there is one and
 * with a canvas otherwise. Rivit also sets the measuring font, so line heights and widths are read
 * after it. Drawing empties the text, which must be set again before the next output.
 */
#include "print/CellPrint.h"

#include <QStringList>
#include <cmath>

#include "controls/LargeFonts.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "print/TulostusCanvas.h"

namespace {

bool OnKatko(QChar c) {
  return c == QLatin1Char('\r') || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('/') ||
         c == QLatin1Char('\\');
}

// The search for a break starts at index 1, so a break character in front stays with the word
// after it, and a non-empty Text always gets shorter: "foo bar-baz" gives "foo", " bar-" and
// "baz". CR and space are left for the next word; the other breaks end the current one.
template <class TMittaa>
bool OtaSana(QString& Text, QString& Sana, int Width, TMittaa Mittaa) {
  int katko = -1;
  for (int i = 1; i < Text.size(); ++i) {
    if (OnKatko(Text[i])) {
      katko = i;
      break;
    }
  }
  int pituus = static_cast<int>(Text.size());
  if (katko >= 0) {
    const QChar c = Text[katko];
    pituus = (c == QLatin1Char('\r') || c == QLatin1Char(' ')) ? katko : katko + 1;
  }
  Sana = Text.left(pituus);
  Text.remove(0, pituus);
  bool uusi = false;
  if (Sana.startsWith(QLatin1Char('\r'))) {
    Sana.remove(0, 1);
    uusi = true;
  }
  // LF is not a break character: only one at the front, such as behind a removed CR, is taken off;
  // one inside a word stays there.
  if (Sana.startsWith(QLatin1Char('\n'))) {
    Sana.remove(0, 1);
    uusi = true;
  }
  // A word that fits once its trailing spaces are gone stays on the line. Otherwise it loses its
  // leading spaces too and starts a new line; a word wider than a whole line is not split.
  if (Mittaa(Sana) <= Width) return uusi;
  while (Sana.endsWith(QLatin1Char(' '))) Sana.chop(1);
  if (Mittaa(Sana) <= Width) return uusi;
  while (Sana.startsWith(QLatin1Char(' '))) Sana.remove(0, 1);
  return true;
}

int Pyorista(double Arvo) { return static_cast<int>(std::nearbyint(Arvo)); }

// Never 0, because the unit conversions divide by it.
int Naytto() {
  const int p = ScreenPixels();
  return p > 0 ? p : 96;
}

}  // namespace

bool SeuraavaSana(TCanvas* Canvas, QString& Text, QString& Sana, int Width) {
  return OtaSana(Text, Sana, Width, [Canvas](const QString& s) { return Canvas->TextWidth(s); });
}

// Without a measuring printer every word measures 0, so for a Width of 0 or more only CR and LF
// start a new line.
bool SeuraavaSana(QString& Text, QString& Sana, int Width) {
  return OtaSana(Text, Sana, Width, [](const QString& s) { return GlobalPrinter ? GlobalPrinter->TextWidth(s) : 0; });
}

TCellPrint::TCellPrint() = default;
TCellPrint::~TCellPrint() = default;

void TCellPrint::SetFont(TFont* Value) {
  FFont = Value;
  Mittausfontti();
}

void TCellPrint::Reset() {
  FMuisti.clear();
  if (GlobalPrinter) GlobalPrinter->Clear();
}

// Without a measuring printer the canvas measures for itself: printer
// units are then the screen's pixels.
int TCellPrint::Resoluutio() const {
  if (GlobalPrinter && GlobalPrinter->PaperResolution() > 0) return GlobalPrinter->PaperResolution();
  return Naytto();
}

// True when canvas and printer units coincide, which lets Asettele emit an upright line as one
// piece. A zoom of 0 or less counts as 100, as in the conversions.
bool TCellPrint::Suora() const {
  return FOnScreen ? (Resoluutio() == Naytto() && (FZoom == 100 || FZoom <= 0)) : (FThumbZoom == 100 || FThumbZoom <= 0);
}

// With a 600 dpi printer, a 96 dpi screen and zoom 200, 96 canvas units become 96 * 600 / 96 * 100
// / 200 = 300. Off screen only the thumbnail zoom counts.
int TCellPrint::TulostinYksikoiksi(int Arvo) const {
  if (FOnScreen) {
    const int zoom = FZoom > 0 ? FZoom : 100;
    return Pyorista(static_cast<double>(Arvo) * Resoluutio() / Naytto() * 100.0 / zoom);
  }
  const int zoom = FThumbZoom > 0 ? FThumbZoom : 100;
  return Pyorista(static_cast<double>(Arvo) * 100.0 / zoom);
}

int TCellPrint::KanvasYksikoiksi(int Arvo) const {
  if (FOnScreen) {
    const int zoom = FZoom > 0 ? FZoom : 100;
    return Pyorista(static_cast<double>(Arvo) * Naytto() / Resoluutio() * zoom / 100.0);
  }
  const int zoom = FThumbZoom > 0 ? FThumbZoom : 100;
  return Pyorista(static_cast<double>(Arvo) * zoom / 100.0);
}

// FFont wins over the canvas's font. The printer's font is replaced only when it differs, so
// repeated calls for the same font change nothing.
void TCellPrint::Mittausfontti() {
  TFont* f = FFont ? FFont : (FCanvas ? FCanvas->Font() : nullptr);
  if (!f || !GlobalPrinter) return;
  TVirtualFont v;
  v.SetName(f->Name());
  v.SetSize(f->Size());
  v.SetColor(f->Color());
  TVirtualFontStyles s;
  if (f->Style().Contains(fsBold)) s.Include(vfsBold);
  if (f->Style().Contains(fsItalic)) s.Include(vfsItalic);
  if (f->Style().Contains(fsUnderline)) s.Include(vfsUnderline);
  if (f->Style().Contains(fsStrikeOut)) s.Include(vfsStrikeOut);
  v.SetStyle(s);
  const TVirtualFont* nyt = GlobalPrinter->VirtualFont();
  if (!nyt || !nyt->IsIdentical(&v)) GlobalPrinter->SetVirtualFont(&v);
}

// Without a measuring printer: the canvas in the measuring font.
TCanvas* TCellPrint::MittausKanvas() {
  // A font other than the canvas's own is measured on a private bitmap, which leaves the drawing
  // canvas untouched. FCanvas must be set.
  if (FFont && FFont != FCanvas->Font()) {
    if (!FMittausKuva) FMittausKuva = std::make_unique<TBitmap>(1, 1);
    TCanvas* c = FMittausKuva->Canvas();
    c->Font()->Assign(*FFont);
    c->Font()->SetOrientation(0);
    return c;
  }
  return FCanvas;
}

int TCellPrint::Leveys(const QString& Teksti) {
  if (GlobalPrinter) return GlobalPrinter->TextWidth(Teksti);
  return MittausKanvas()->TextWidth(Teksti);
}

int TCellPrint::RiviKorkeus() {
  if (GlobalPrinter) return GlobalPrinter->TextHeight();
  return MittausKanvas()->TextHeight(QStringLiteral("X"));
}

// Returns at least one line, even for an empty text. Mittausfontti runs before the lookup because
// the caller goes on measuring in that font even when the lines come from FMuisti.
QStringList TCellPrint::Rivit(QString Teksti, int Alku, int Loppu) {
  QStringList rivit;
  Mittausfontti();
  const TFont* f = FFont ? FFont : FCanvas->Font();
  // Only the room Loppu - Alku is in the key, not the two ends, since wrapping depends on nothing
  // but their difference. Anything new that affects wrapping must be added here.
  const QString avain = QStringLiteral("%1|%2|%3|%4|%5|").arg(Loppu - Alku).arg(Resoluutio()).arg(f->Name()).arg(f->Size()).arg(
                            f->Style().Contains(fsBold) * 2 + f->Style().Contains(fsItalic)) +
                        Teksti;
  if (const auto it = FMuisti.constFind(avain); it != FMuisti.constEnd()) return it.value();
  QString rivi, sana;
  bool valmiita = false;
  int x = Alku;
  const auto mittaa = [this](const QString& s) { return Leveys(s); };
  while (!Teksti.isEmpty()) {
    const bool uusi = OtaSana(Teksti, sana, Loppu - x, mittaa);
    // A break before anything has been collected makes no empty first line, but later empty lines
    // are kept: "a", CR LF, CR LF, "b" gives "a", "" and "b".
    if (uusi && (!rivi.isEmpty() || valmiita)) {
      rivit << rivi;
      valmiita = true;
      rivi = sana;
    } else {
      rivi += sana;
    }
    // The joined line is measured anew rather than adding up word widths. After an overlong word
    // the room is negative, which forces the next word onto a new line.
    x = Alku + Leveys(rivi);
  }
  rivit << rivi;
  if (FMuisti.size() > 4096) FMuisti.clear();
  FMuisti.insert(avain, rivit);
  return rivit;
}

// Wraps between the same ends as Asettele, so both see the same lines; the count is taken before
// any shortening.
int TCellPrint::RowCount() {
  if (!FCanvas || FText.isEmpty()) return 0;
  if (FTextAngle == 0)
    return static_cast<int>(
        Rivit(FText, TulostinYksikoiksi(FMaxRect.Left), TulostinYksikoiksi(FMaxRect.Right - 2 * FMargin)).size());
  return static_cast<int>(
      Rivit(FText, TulostinYksikoiksi(FMaxRect.Top), TulostinYksikoiksi(FMaxRect.Bottom - FMargin)).size());
}

// Chops from the end until the text fits with its dots, but keeps one character, so in a very
// narrow room the result can still be too wide.
QString TCellPrint::LyhennaTeksti(const QString& Teksti, int Leveys_) {
  if (Teksti.isEmpty() || Leveys_ <= 0) return QString();
  if (Leveys(Teksti) <= Leveys_) return Teksti;
  QString t = Teksti;
  while (t.size() > 1 && Leveys(t + QStringLiteral("...")) > Leveys_) t.chop(1);
  return t + QStringLiteral("...");
}

void TCellPrint::AsetaKulma() {
  if (FCanvas->Font()->Orientation() != FTextAngle) FCanvas->Font()->SetOrientation(FTextAngle);
}

void TCellPrint::OutputText() {
  if (!FCanvas || FText.isEmpty()) {
    FText.clear();
    return;
  }
  const TCellPrintAsettelu a = Asettele();
  Piirra(a);
}

// Snapshot of what a layout depends on. The font is stored by its values, so a change inside the
// same TFont is noticed; bold and underline together give style 1 + 4 = 5. A new input must be
// added both here and in Sama.
void TCellPrint::Lahtotiedot(TCellPrintAsettelu& A) const {
  A.Teksti = FText;
  A.Canvas = FCanvas;
  if (const TFont* f = FFont ? FFont : (FCanvas ? FCanvas->Font() : nullptr)) {
    A.FonttiNimi = f->Name();
    A.FonttiKorkeus = f->Height();
    A.FonttiTyyli = static_cast<int>(f->Style().Contains(fsBold)) | static_cast<int>(f->Style().Contains(fsItalic)) << 1 |
                    static_cast<int>(f->Style().Contains(fsUnderline)) << 2 |
                    static_cast<int>(f->Style().Contains(fsStrikeOut)) << 3;
    A.FonttiPpi = f->PixelsPerInch();
  }
  A.MaxRect = FMaxRect;
  A.SoluRect = FSoluRect;
  A.Margin = FMargin;
  A.Zoom = FZoom;
  A.ThumbZoom = FThumbZoom;
  A.Pisteviiva = FPisteviiva;
  A.HorizAlign = static_cast<int>(FHorizAlign);
  A.VertAlign = static_cast<int>(FVertAlign);
  A.OnScreen = FOnScreen;
  A.AllowSplitText = FAllowSplitText;
  A.Kulma = FTextAngle;
  A.Mittari = GlobalPrinter;
  A.Resoluutio = Resoluutio();
  A.Naytto = Naytto();
}

// FText must hold the text again before this call, as Piirra has emptied it. Font colour is not
// compared: Piirra draws with the canvas's font as it then is.
bool TCellPrint::Sama(const TCellPrintAsettelu& A) const {
  if (!FCanvas) return false;
  TCellPrintAsettelu nyt;
  Lahtotiedot(nyt);
  return nyt.Canvas == A.Canvas && nyt.MaxRect == A.MaxRect && nyt.SoluRect == A.SoluRect && nyt.Margin == A.Margin &&
         nyt.Zoom == A.Zoom && nyt.ThumbZoom == A.ThumbZoom && nyt.Pisteviiva == A.Pisteviiva &&
         nyt.HorizAlign == A.HorizAlign && nyt.VertAlign == A.VertAlign && nyt.OnScreen == A.OnScreen &&
         nyt.AllowSplitText == A.AllowSplitText && nyt.Kulma == A.Kulma && nyt.Mittari == A.Mittari &&
         nyt.Resoluutio == A.Resoluutio && nyt.Naytto == A.Naytto && nyt.FonttiKorkeus == A.FonttiKorkeus &&
         nyt.FonttiTyyli == A.FonttiTyyli && nyt.FonttiPpi == A.FonttiPpi && nyt.FonttiNimi == A.FonttiNimi &&
         nyt.Teksti == A.Teksti;
}

void TCellPrint::Piirra(const TCellPrintAsettelu& A) {
  FText.clear();
  if (!FCanvas || A.Palat.empty()) return;
  const int vanhaKulma = FCanvas->Font()->Orientation();
  if (vanhaKulma != A.Kulma) FCanvas->Font()->SetOrientation(A.Kulma);
  const TBrushStyle tyyli = FCanvas->Brush()->Style();
  // Each piece is drawn with the whole cell as its rectangle, so a filled background could cover
  // the pieces before it.
  FCanvas->Brush()->SetStyle(bsClear);
  for (const TCellPrintAsettelu::TPala& p : A.Palat) FCanvas->TextRect(A.Leike, p.X, p.Y, p.Teksti);
  FCanvas->Brush()->SetStyle(tyyli);
  if (FCanvas->Font()->Orientation() != vanhaKulma) FCanvas->Font()->SetOrientation(vanhaKulma);
}

TCellPrintAsettelu TCellPrint::Asettele() {
  TCellPrintAsettelu tulos;
  Lahtotiedot(tulos);
  tulos.Leike = FMaxRect;
  if (!FCanvas || FText.isEmpty()) return tulos;
  const bool kaanto = FTextAngle != 0;
  // Geometry in printer units.
  int x0, t, h, a, s, e;
  // Upright lines run right from Left and stack downward; rotated ones run up from Bottom and
  // stack rightward. x0 is where a line starts, t and h the start and room of the stack, s and e
  // the wrapping ends.
  if (!kaanto) {
    x0 = TulostinYksikoiksi(FMaxRect.Left);
    t = TulostinYksikoiksi(FMaxRect.Top);
    h = TulostinYksikoiksi(FMaxRect.Bottom) - t;
    // Alignment uses SoluRect while wrapping uses MaxRect, so the two widths may differ.
    a = TulostinYksikoiksi(FSoluRect.Right - FSoluRect.Left - FMargin);
    s = x0;
    e = TulostinYksikoiksi(FMaxRect.Right - 2 * FMargin);
  } else {
    x0 = TulostinYksikoiksi(FMaxRect.Bottom);
    t = TulostinYksikoiksi(FMaxRect.Left);
    h = TulostinYksikoiksi(FMaxRect.Right) - t;
    a = TulostinYksikoiksi(FSoluRect.Bottom - FSoluRect.Top - 2 * FMargin);
    s = TulostinYksikoiksi(FMaxRect.Top);
    e = TulostinYksikoiksi(FMaxRect.Bottom - FMargin);
  }
  QStringList rivit = Rivit(FText, s, e);
  int l = RiviKorkeus();
  const auto siirto = [&] {
    const int n = static_cast<int>(rivit.size());
    return FVertAlign == vaTop ? 0 : FVertAlign == vaCenter ? (h - n * l) / 2 : h - n * l;
  };
  int y0 = siirto();
  if (y0 < 0) {
    if (FAllowSplitText) {
      // With h = 100, l = 30 and five centred lines, k is 3: the fourth line is joined to the
      // third, the fifth dropped, and y0 becomes (100 - 90) / 2 = 5.
      const int k = std::max(1, l > 0 ? h / l : 1);
      if (k < rivit.size()) {
        rivit[k - 1] += QStringLiteral(" ") + rivit[k];
        rivit = rivit.mid(0, k);
      }
      y0 = siirto();
    } else {
      y0 = 0;
    }
  }
  // Cuts the joined last line, and also any single word too wide to wrap.
  if (FAllowSplitText)
    for (QString& r : rivit) r = LyhennaTeksti(r, e - s);
  // Measured in the drawing angle, as drawn.
  const int vanhaKulma = FCanvas->Font()->Orientation();
  AsetaKulma();
  l = RiviKorkeus();
  // Leader pattern and its pitch.
  QString kuvio;
  int jakso = 0;
  if (FPisteviiva >= 1) {
    kuvio = QStringLiteral(".") + QString(FPisteviiva - 1, QLatin1Char(' '));
    jakso = Leveys(kuvio);
  }
  const int m = TulostinYksikoiksi(FMargin);
  const bool suora = Suora();
  // A point in printer units on the canvas: across the lines (u) and along
  // them (v).
  const auto piirra = [&](int v, int u, const QString& pala) {
    if (!kaanto)
      tulos.Palat.push_back({KanvasYksikoiksi(v), KanvasYksikoiksi(u), pala});
    else
      tulos.Palat.push_back({KanvasYksikoiksi(u), KanvasYksikoiksi(v), pala});
  };
  int y = t + y0;
  for (int i = 0; i < rivit.size(); ++i) {
    // Trailing spaces would push centred and right-aligned text away from its place.
    QString r = rivit[i];
    while (r.endsWith(QLatin1Char(' '))) r.chop(1);
    const int w = Leveys(r);
    int off = FHorizAlign == haLeft ? 0 : FHorizAlign == haCenter ? (a - w) / 2 : a - w;
    if (off < 0) off = 0;
    const int x = kaanto ? x0 - off : x0 + off;
    if (suora && !kaanto) {
      // One pass draws the same positions the pieces would.
      piirra(x + m, y, r);
    } else {
      // Positions are converted from the running sum, so rounding does not build up: steps of 10
      // units at 600 dpi land on screen pixels 0, 2, 3 and 5 from origin 0.
      int kursori = 1, sum = 0, pit = 0;
      for (QString pala = GlobalPrinter ? GlobalPrinter->GetTulostettavaPala(r, kursori, pit) : QString(); !pala.isEmpty();
           pala = GlobalPrinter->GetTulostettavaPala(r, kursori, pit)) {
        piirra(kaanto ? x - m - sum : x + m + sum, y, pala);
        sum += pit;
      }
      if (!GlobalPrinter) {
        for (const QChar c : r) {
          piirra(kaanto ? x - m - sum : x + m + sum, y, QString(c));
          sum += Leveys(QString(c));
        }
      }
    }
    // The leader belongs to the last line only; a zero pitch would also divide by zero below.
    if (i == rivit.size() - 1 && jakso > 0) {
      const int f = kaanto ? s : e;
      const auto viiva = [&](int alku, int loppu) {
        if (!kaanto) {
          // Dots sit on multiples of the pitch, not at a distance from the text, so leaders of
          // different cells line up: with pitch 10, a stretch from 103 starts at 110.
          for (int p = (alku / jakso + 1) * jakso; p < loppu; p += jakso) piirra(p, y, kuvio);
        } else {
          // Rotated text runs from its point toward smaller positions:
          // the first multiple below the stretch's start, as the first
          // above it would put a dot over the text's end.
          int p = (alku / jakso) * jakso;
          if (p >= alku) p -= jakso;
          for (; p > loppu; p -= jakso) piirra(p, y, kuvio);
        }
      };
      const int tekstiAlku = kaanto ? x - m : x + m;
      const int tekstiLoppu = kaanto ? x - m - w : x + m + w;
      // The leader fills the free side of the text, or both sides when it is centred.
      if (FHorizAlign == haLeft) {
        viiva(tekstiLoppu, f);
      } else if (FHorizAlign == haCenter) {
        viiva(x0, tekstiAlku);
        viiva(tekstiLoppu, f);
      } else {
        viiva(x0, tekstiAlku);
      }
    }
    y += l;
  }
  if (FCanvas->Font()->Orientation() != vanhaKulma) FCanvas->Font()->SetOrientation(vanhaKulma);
  return tulos;
}
