#include "print/CellPrint.h"

#include <QStringList>

#include "platform/Graphics.h"

// Measured on the target canvas itself: a screen cell at zoom 100 gets the
// same breaks as the measuring printer would give at the screen's
// resolution. Rotated text and the dotted leader are not drawn here.

bool SeuraavaSana(TCanvas* Canvas, QString& Text, QString& Sana, int Width) {
  int katko = -1;
  for (int i = 1; i < Text.size(); ++i) {
    const QChar c = Text[i];
    if (c == QLatin1Char('\r') || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('/') ||
        c == QLatin1Char('\\')) {
      katko = i;
      break;
    }
  }
  int pituus = Text.size();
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
  if (Sana.startsWith(QLatin1Char('\n'))) {
    Sana.remove(0, 1);
    uusi = true;
  }
  if (Canvas->TextWidth(Sana) <= Width) return uusi;
  while (Sana.endsWith(QLatin1Char(' '))) Sana.chop(1);
  if (Canvas->TextWidth(Sana) <= Width) return uusi;
  while (Sana.startsWith(QLatin1Char(' '))) Sana.remove(0, 1);
  return true;
}

TCellPrint::TCellPrint() = default;

QStringList TCellPrint::Rivit(QString Teksti) {
  QStringList rivit;
  if (FFont && FFont != FCanvas->Font()) FCanvas->Font()->Assign(*FFont);
  const int s = FMaxRect.Left;
  const int e = FMaxRect.Right - 2 * FMargin;
  const TFont* f = FCanvas->Font();
  const QString avain = QStringLiteral("%1|%2|%3|%4|").arg(e - s).arg(f->Name()).arg(f->Size()).arg(f->Style().Contains(fsBold) * 2 + f->Style().Contains(fsItalic)) + Teksti;
  if (const auto it = FMuisti.constFind(avain); it != FMuisti.constEnd()) return it.value();
  QString rivi, sana;
  bool valmiita = false;
  int x = s;
  while (!Teksti.isEmpty()) {
    const bool uusi = SeuraavaSana(FCanvas, Teksti, sana, e - x);
    if (uusi && (!rivi.isEmpty() || valmiita)) {
      rivit << rivi;
      valmiita = true;
      rivi = sana;
    } else {
      rivi += sana;
    }
    x = s + FCanvas->TextWidth(rivi);
  }
  rivit << rivi;
  if (FMuisti.size() > 4096) FMuisti.clear();
  FMuisti.insert(avain, rivit);
  return rivit;
}

int TCellPrint::RowCount() {
  if (!FCanvas || FText.isEmpty()) return 0;
  return static_cast<int>(Rivit(FText).size());
}

QString TCellPrint::LyhennaTeksti(const QString& Teksti, int Leveys) {
  if (Teksti.isEmpty() || Leveys <= 0) return QString();
  if (FCanvas->TextWidth(Teksti) <= Leveys) return Teksti;
  QString t = Teksti;
  while (t.size() > 1 && FCanvas->TextWidth(t + QStringLiteral("...")) > Leveys) t.chop(1);
  return t + QStringLiteral("...");
}

void TCellPrint::OutputText() {
  if (!FCanvas || FText.isEmpty()) {
    FText.clear();
    return;
  }
  QStringList rivit = Rivit(FText);
  FText.clear();
  const int t = FMaxRect.Top;
  const int h = FMaxRect.Bottom - t;
  const int a = FSoluRect.Right - FSoluRect.Left - FMargin;
  const int l = FCanvas->TextHeight(QStringLiteral("Wg"));
  const auto siirto = [&] {
    const int n = static_cast<int>(rivit.size());
    return FVertAlign == vaTop ? 0 : FVertAlign == vaCenter ? (h - n * l) / 2 : h - n * l;
  };
  int y0 = siirto();
  if (y0 < 0) {
    if (FAllowSplitText) {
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
  if (FAllowSplitText)
    for (QString& r : rivit) r = LyhennaTeksti(r, FMaxRect.Right - 2 * FMargin - FMaxRect.Left);
  const TBrushStyle tyyli = FCanvas->Brush()->Style();
  FCanvas->Brush()->SetStyle(bsClear);
  int y = t + y0;
  for (QString r : rivit) {
    while (r.endsWith(QLatin1Char(' '))) r.chop(1);
    const int w = FCanvas->TextWidth(r);
    int off = FHorizAlign == haLeft ? 0 : FHorizAlign == haCenter ? (a - w) / 2 : a - w;
    if (off < 0) off = 0;
    FCanvas->TextRect(FMaxRect, FMaxRect.Left + off + FMargin, y, r);
    y += l;
  }
  FCanvas->Brush()->SetStyle(tyyli);
}
