#include "print/TulostusSkaalaa.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "platform/Format.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTaulu.h"
#include "print/VirtPrinter.h"
#include "print/VirtualFont.h"

namespace {

bool SkaalaaIsBreak(QChar c) {
  return c == QLatin1Char('\r') || c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('-') ||
         c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// The grid's measuring events point at the scaler while one grid is sized.
class SkaalaaMeasureGuard {
 public:
  SkaalaaMeasureGuard(TTulostusGrid* g, TTulostusSkaalaaja* s) : FGrid(g) {
    g->SetOnTextHeight([s](const QString& t) { return s->GridTextHeight(t); });
    g->SetOnTextWidth([s](const QString& t) { return s->GridTextWidth(t); });
  }
  ~SkaalaaMeasureGuard() {
    FGrid->SetOnTextHeight(nullptr);
    FGrid->SetOnTextWidth(nullptr);
  }
  SkaalaaMeasureGuard(const SkaalaaMeasureGuard&) = delete;
  SkaalaaMeasureGuard& operator=(const SkaalaaMeasureGuard&) = delete;

 private:
  TTulostusGrid* FGrid;
};

std::vector<TTulostusCell*> SkaalaaCellsOf(TTulostusGrid* g) {
  std::vector<TTulostusCell*> out;
  for (int i = 0; i < g->Cells()->Count(); ++i)
    if (g->CellItem(i)->IsCell()) out.push_back(static_cast<TTulostusCell*>(g->CellItem(i)));
  return out;
}

int SkaalaaLineCount(const QString& txt) { return static_cast<int>(txt.count(QStringLiteral("\r\n"))) + 1; }

}  // namespace

bool SeuraavaSana(QString& text, QString& word, int maxWidth, TVirtualPrinter* printer) {
  qsizetype i = -1;
  for (qsizetype j = 1; j < text.size(); ++j)
    if (SkaalaaIsBreak(text.at(j))) {
      i = j;
      break;
    }
  if (i < 0)
    word = text;
  else if (text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char(' '))
    word = text.left(i);
  else
    word = text.left(i + 1);
  text.remove(0, word.size());

  bool result = false;
  if (word.startsWith(QLatin1Char('\r'))) {
    word.remove(0, 1);
    result = true;
  }
  if (word.startsWith(QLatin1Char('\n'))) {
    word.remove(0, 1);
    result = true;
  }
  if (printer->TextWidth(word) <= maxWidth) return result;
  while (word.endsWith(QLatin1Char(' '))) word.chop(1);
  if (printer->TextWidth(word) <= maxWidth) return result;
  while (word.startsWith(QLatin1Char(' '))) word.remove(0, 1);
  return true;
}

void TTulostusSkaalaaja::SetTulostusTaulu(TTulostusTaulu* value) {
  FTulostusTaulu = value;
  if (!value) return;
  FLeikekirjaan = value->TulostusKohde() == Leikekirja;
  FVPrinter = value->VPrinter();
}

TVirtualPrinter* TTulostusSkaalaaja::VPrinter() const { return FVPrinter ? FVPrinter : GlobalPrinter; }

int TTulostusSkaalaaja::GridTextHeight(const QString& txt) { return VPrinter()->MultiLineTextHeightmm(txt); }
int TTulostusSkaalaaja::GridTextWidth(const QString& txt) { return VPrinter()->MultiLineTextWidthmm(txt); }

void TTulostusSkaalaaja::SelectFont(TTulostusCell* cell) { VPrinter()->SetVirtualFont(cell->Font()); }

void TTulostusSkaalaaja::RivitaSanoittain(QString text, int limit, int& riveja, QString& uusiTxt) {
  TVirtualPrinter* p = VPrinter();
  QStringList lines;
  TVirtualPrinter::TKasvavaRivi line;
  int lineWidth = 0;
  QString word;
  while (!text.isEmpty()) {
    const bool newLine = SeuraavaSana(text, word, limit - lineWidth, p);
    if (newLine && !FLeikekirjaan && !(lines.isEmpty() && line.Teksti.isEmpty())) {
      lines << line.Teksti;
      line = {};
    }
    lineWidth = p->LisaaRiviin(line, word);
  }
  lines << line.Teksti;
  riveja = static_cast<int>(lines.size());
  uusiTxt.clear();
  for (const QString& l : lines) uusiTxt += l + QStringLiteral("\r\n");
}

void TTulostusSkaalaaja::SetMuistaRivitykset(bool value) {
  FMuistaRivitykset = value;
  FViimeRivitys.clear();
  FRivitykset.clear();
}

bool TTulostusSkaalaaja::RivitaMuistista(TTulostusCell* cell, const QString& text, int limit, int& riveja,
                                         QString& uusiTxt) {
  FViimeRivitys.clear();
  if (!FMuistaRivitykset || FLeikekirjaan || text.isEmpty()) return false;
  // The lines of a text wrap each on their own when every line begins a
  // word: the break before a line always starts a new one, and the word
  // after it is the same as at the start of a text.
  const QStringList osat = text.split(QStringLiteral("\r\n"));
  for (const QString& osa : osat)
    if (osa.isEmpty() || SkaalaaIsBreak(osa.front()) || osa.contains(QLatin1Char('\r')) || osa.contains(QLatin1Char('\n')))
      return false;
  if (FRivitystenLaite != VPrinter() || FRivitykset.size() + static_cast<size_t>(osat.size()) > 20000) {
    FRivitykset.clear();
    FRivitystenLaite = VPrinter();
  }
  const TVirtualFont* f = cell->Font();
  const int32_t luvut[] = {f->Size(), static_cast<int32_t>(f->Style().ToMask()), limit};
  constexpr qsizetype lukuYksikot = static_cast<qsizetype>(sizeof(luvut)) / static_cast<qsizetype>(sizeof(QChar));
  riveja = 0;
  uusiTxt.clear();
  QString avain;
  for (const QString& osa : osat) {
    avain.clear();
    avain.append(reinterpret_cast<const QChar*>(luvut), lukuYksikot);
    avain += f->Name();
    avain += QChar(1);
    avain += osa;
    auto it = FRivitykset.find(avain);
    if (it == FRivitykset.end()) {
      TRivitys r;
      RivitaSanoittain(osa, limit, r.Riveja, r.Teksti);
      it = FRivitykset.emplace(avain, std::move(r)).first;
    }
    riveja += it->second.Riveja;
    uusiTxt += it->second.Teksti;
    FViimeRivitys.push_back(&it->second);
  }
  return true;
}

int TTulostusSkaalaaja::RivienLeveys(const QString& wrapped) {
  TVirtualPrinter* p = VPrinter();
  if (FViimeRivitys.empty()) return p->MultiLineTextWidth(wrapped);
  // The widest of the kept lines: measured once for each.
  int w = 0;
  for (TRivitys* r : FViimeRivitys) {
    if (r->Leveys < 0) r->Leveys = p->MultiLineTextWidth(r->Teksti);
    w = std::max(w, r->Leveys);
  }
  return w;
}

int TTulostusSkaalaaja::Wrap(TTulostusCell* cell, int limitMm, int spacing, QString text, int& riveja,
                             QString& uusiTxt) {
  TVirtualPrinter* p = VPrinter();
  SelectFont(cell);
  const int lineHeight = p->TextHeight();
  int limit = p->Convertmm2PrtPix(limitMm);
  if (limit <= 0) limit = 1000000;
  if (!RivitaMuistista(cell, text, limit, riveja, uusiTxt)) RivitaSanoittain(text, limit, riveja, uusiTxt);
  const int step = lineHeight * spacing / 100;
  return p->ConvertPrtPix2mm(lineHeight + (riveja - 1) * step);
}

int TTulostusSkaalaaja::SkaalaaSolu(TTulostusCell* cell, int cellWidth, int& riveja, QString& uusiTxt) {
  return Wrap(cell, cellWidth, 100, uusiTxt, riveja, uusiTxt);
}

int TTulostusSkaalaaja::CellWrap(TTulostusCell* cell, int& riveja, QString& uusiTxt) {
  TTulostusGrid* g = cell->Grid();
  const int limit = cell->Vertical() ? (cell->Row() ? cell->Row()->Height() : 0) - 2 * g->VertMargin()
                                     : cell->WidthColspanText() - 2 * g->HorizMargin();
  return Wrap(cell, limit, g->LineSpacing(), cell->Text(), riveja, uusiTxt);
}

int TTulostusSkaalaaja::SkaalaaSolu(TTulostusCell* cell, int& riveja) {
  QString wrapped;
  return CellWrap(cell, riveja, wrapped);
}

void TTulostusSkaalaaja::SkaalaaGridKorkeus(TTulostusGrid* grid) {
  SkaalaaMeasureGuard guard(grid, this);
  TVirtualPrinter* p = VPrinter();
  for (TTulostusCell* cell : SkaalaaCellsOf(grid)) {
    TTulostusRow* row = cell->Row();
    if (!row->AutoHeight() || !cell->AllowHeightSkaalaus()) continue;
    SelectFont(cell);
    int riveja = 0;
    int needed;
    if (cell->Vertical()) {
      // The lines of a rotated text stand side by side; count them too.
      riveja = SkaalaaLineCount(cell->Text());
      needed = p->MultiLineTextWidthmm(cell->Text()) + 2 * grid->HorizMargin();
    } else {
      needed = SkaalaaSolu(cell, riveja) + 2 * grid->VertMargin();
    }
    if (row->Height() >= needed) continue;
    if (row->AutoHeightIncByRivi() && riveja >= 2) {
      const int l = p->ConvertPrtPix2mm(p->TextHeight() * grid->LineSpacing() / 100);
      row->SetHeight(needed + (l > 0 && row->Height() > l ? row->Height() % l : 0));
      row->SetYksiRiviHeight(l);
    } else {
      row->SetHeight(needed);
    }
  }
}

void TTulostusSkaalaaja::SkaalaaGridLeveys(TTulostusGrid* grid) {
  SkaalaaMeasureGuard guard(grid, this);
  TVirtualPrinter* p = VPrinter();
  for (TTulostusCell* cell : SkaalaaCellsOf(grid)) {
    if (!cell->AllowWidthSkaalaus()) continue;
    TTulostusCol* col = cell->Col()->IdenticalColumn() ? cell->Col()->IdenticalColumn() : cell->Col();
    if (!col->AutoWidth()) continue;
    SelectFont(cell);
    int needed;
    if (cell->Vertical()) {
      int riveja = 0;
      needed = SkaalaaSolu(cell, riveja) + 2 * grid->VertMargin();
    } else {
      needed = p->MultiLineTextWidthmm(cell->Text()) + 2 * grid->HorizMargin();
    }
    const int has = cell->WidthColspanText();
    if (needed <= has) continue;
    col->SetWidth(col->Width() + needed - has);
    for (int c = 0; c < grid->ColCount(); ++c)
      if (grid->Column(c)->IdenticalColumn() == col) grid->Column(c)->SetWidth(col->Width());
  }
  if (grid->LastColToGridWidth() && grid->ColCount() > 0) {
    const int target = (grid->AutoWidth() || grid->Width() == 0) ? p->PageWidthmm() - grid->Left() : grid->Width();
    int s = grid->Left();
    for (int c = 0; c < grid->ColCount() - 1; ++c) s += grid->Column(c)->Width();
    if (s > target)
      grid->SetWidth(s);
    else
      grid->Column(grid->ColCount() - 1)->SetWidth(target - s);
  }
}

void TTulostusSkaalaaja::PienennaFontteja(TTulostusGrid* grid) {
  bool lowered = false;
  auto one = [&](TTulostusGrid* g) {
    g->SetWidth(0);
    for (TTulostusCell* cell : SkaalaaCellsOf(g))
      if (cell->ColspanText() == 1 && cell->Font()->Size() > 1) {
        cell->Font()->SetSize(cell->Font()->Size() - 1);
        lowered = true;
      }
    for (int c = 0; c < g->ColCount(); ++c)
      if (g->Column(c)->AutoWidth()) g->Column(c)->SetWidth(0);
  };
  if (grid) {
    one(grid);
  } else {
    for (int i = 0; i < FTulostusTaulu->Grids()->Count(); ++i) one(FTulostusTaulu->GridItem(i));
  }
  if (!lowered) FTulostusTaulu->SetFitWidth(false);
}

void TTulostusSkaalaaja::SkaalaaLeveys() {
  TVirtualPrinter* p = VPrinter();
  for (int i = 0; i < FTulostusTaulu->Grids()->Count(); ++i) {
    TTulostusGrid* g = FTulostusTaulu->GridItem(i);
    for (;;) {
      SkaalaaGridLeveys(g);
      if (!FTulostusTaulu->FitWidth() || p->PageWidthmm() >= g->DataWidth() + g->Left()) break;
      PienennaFontteja(g);
    }
  }
}

void TTulostusSkaalaaja::SkaalaaKorkeus() {
  for (int i = 0; i < FTulostusTaulu->Grids()->Count(); ++i) SkaalaaGridKorkeus(FTulostusTaulu->GridItem(i));
}

void TTulostusSkaalaaja::SkaalaaLuettelo(int headerRivi) {
  TTulostusTaulu* t = FTulostusTaulu;
  TVirtualPrinter* p = VPrinter();
  TVirtualPrinter* sivu = GlobalPrinter ? static_cast<TVirtualPrinter*>(GlobalPrinter) : p;
  for (;;) {
    SkaalaaLeveys();
    TTulostusGrid* main = t->MainGrid();
    if (t->Headers()->Count() == 0 || !main) return;
    for (int h = 0; h < t->Headers()->Count(); ++h)
      if (t->HeaderItem(h)->ColCount() != main->ColCount()) return;

    for (int i = 0; i < main->ColCount(); ++i)
      for (int h = 0; h < t->Headers()->Count(); ++h) {
        TTulostusGrid* hg = t->HeaderItem(h);
        t->SetHeaderGrid(hg);
        TTulostusCell* hc = hg->FindCell(headerRivi, i, 0);
        if (!hc) continue;
        TTulostusCol* hcol = hg->Column(i);
        TTulostusCol* mcol = main->Column(i);
        if (hcol->Width() < mcol->Width()) {
          hcol->SetWidth(mcol->Width());
        } else if (!hc->Text().contains(QLatin1Char(' '))) {
          mcol->SetWidth(hcol->Width());
        } else {
          SelectFont(hc);
          int widest = 0;
          QString rest = hc->Text();
          while (!rest.isEmpty()) {
            const qsizetype b = rest.indexOf(QLatin1Char(' '));
            const QString word = b < 0 ? rest : rest.left(b);
            rest = b < 0 ? QString() : rest.mid(b + 1).trimmed();
            widest = std::max(widest, p->ConvertPrtPix2mm(p->TextWidth(word + QLatin1Char(' '))));
          }
          mcol->SetWidth(std::max(mcol->Width(), widest + 2 * hg->HorizMargin()));
          hcol->SetWidth(mcol->Width());
        }
      }

    LaskeGridKoot();
    const int w = sivu->PageWidthmm();
    bool yli = false;
    for (int g = 0; g < t->Grids()->Count(); ++g)
      if (t->GridItem(g)->Left() + t->GridItem(g)->Width() > w) yli = true;
    if (t->FitWidth() && yli) {
      PienennaFontteja(nullptr);
      continue;
    }
    for (int h = 0; h < t->Headers()->Count(); ++h) {
      TTulostusGrid* hg = t->HeaderItem(h);
      const int sum = hg->DataWidth();
      if (sum < w) {
        hg->SetColCount(hg->ColCount() + 1);
        hg->Column(hg->ColCount() - 1)->SetWidth(w - sum);
      }
    }
    SkaalaaKorkeus();
    for (int f = 0; f < t->Footers()->Count(); ++f) {
      t->SetFooterGrid(t->FooterItem(f));
      SkaalaaGridLeveys(t->FooterItem(f));
    }
    LaskeGridKoot();
    return;
  }
}

void TTulostusSkaalaaja::SkaalaaCourier10() {
  TVirtualPrinter* p = VPrinter();
  p->SetFont(QStringLiteral("Courier New"), 10);
  const int ch = p->ConvertPrtPix2mm(p->TextHeight());
  const int cw = p->ConvertPrtPix2mm(p->TextWidth(QStringLiteral("a")));
  FTulostusTaulu->SetCourier10MrkKork(ch);
  FTulostusTaulu->SetCourier10MrkLev(cw);
  for (int i = 0; i < FTulostusTaulu->Grids()->Count(); ++i) {
    TTulostusGrid* g = FTulostusTaulu->GridItem(i);
    g->SetHorizMargin(0);
    g->SetVertMargin(0);
    for (TTulostusCell* cell : SkaalaaCellsOf(g)) {
      cell->Font()->SetName(QStringLiteral("Courier New"));
      cell->Font()->SetSize(10);
      cell->Font()->SetStyle({});
      cell->Font()->SetColor(0);
      cell->Row()->SetAutoHeight(true);
    }
    SkaalaaGridKorkeus(g);
    FColSpanTarkistus = false;
    SkaalaaGridLeveys(g);
    for (int c = 0; c < g->ColCount(); ++c) {
      TTulostusCol* col = g->Column(c);
      if (col->Width() > 0 && cw > 0)
        col->SetWidth(static_cast<int>(Trunc(static_cast<double>(col->Width()) / cw + 0.5)) * cw);
    }
    for (int r = 0; r < g->RowCount(); ++r) {
      TTulostusRow* row = g->RowItem(r);
      if (row->Height() > 0 && ch > 0)
        row->SetHeight(static_cast<int>(Trunc(static_cast<double>(row->Height()) / ch + 0.5)) * ch);
    }
  }
}

void TTulostusSkaalaaja::LaskeGridKoot() {
  for (int i = 0; i < FTulostusTaulu->Grids()->Count(); ++i) {
    TTulostusGrid* g = FTulostusTaulu->GridItem(i);
    int x = g->Left();
    for (int c = 0; c < g->ColCount(); ++c) {
      g->Column(c)->SetLeft(x);
      x += g->Column(c)->Width();
    }
    if (g->Width() == 0) g->SetWidth(g->DataWidth());
    if (g->AutoHeight()) {
      int h = 0;
      for (int r = 0; r < g->RowCount(); ++r) h += g->RowItem(r)->Height();
      if (g->Height() < h) g->SetHeight(h);
    }
  }
}

bool TTulostusSkaalaaja::SoluAla(TTulostusCell* cell, int& availW, int& availH) const {
  availH = cell->Height() - 2 * cell->VertMargin();
  availW = cell->WidthColspanText() - 2 * cell->HorizMargin();
  if (cell->Vertical()) std::swap(availH, availW);
  return availH > 100 && availW > 100;
}

bool TTulostusSkaalaaja::MahtuuKoossa(TTulostusCell* cell, bool multiRivi, int availW, int availH, double& ratio) {
  TVirtualPrinter* p = VPrinter();
  SelectFont(cell);
  ratio = 0;
  if (multiRivi) {
    int riveja = 0;
    QString wrapped;
    const int h = CellWrap(cell, riveja, wrapped);
    if (h > availH) {
      const int k = h / availH;
      ratio = k == 1 ? 1 : k == 2 ? 0.75 : 0.5;
      return false;
    }
    const int widest = p->ConvertPrtPix2mm(RivienLeveys(wrapped));
    if (widest <= availW) return true;
    ratio = static_cast<double>(availW) / widest;
    return false;
  }
  const int w = p->MultiLineTextWidthmm(cell->Text());
  if (w > availW) {
    ratio = static_cast<double>(availW) / w;
    return false;
  }
  const int h = p->MultiLineTextHeightmm(cell->Text());
  if (h <= availH) return true;
  ratio = static_cast<double>(availH) / h;
  return false;
}

bool TTulostusSkaalaaja::SoluFonttiMahtuu(TTulostusCell* cell, bool multiRivi) {
  if (cell->Text().isEmpty()) return true;
  int availW = 0;
  int availH = 0;
  if (!SoluAla(cell, availW, availH)) return cell->Font()->Size() == 1;
  if (cell->Font()->Size() <= 1) return true;
  double ratio = 0;
  return MahtuuKoossa(cell, multiRivi, availW, availH, ratio);
}

void TTulostusSkaalaaja::SkaalaaSoluFont(TTulostusCell* cell, bool multiRivi, int defaultFontSize) {
  if (cell->Text().isEmpty()) return;
  int availW = 0;
  int availH = 0;
  if (!SoluAla(cell, availW, availH)) {
    cell->Font()->SetSize(1);
    return;
  }
  if (defaultFontSize > 0) cell->Font()->SetSize(defaultFontSize);
  int oldSize = cell->Font()->Size();
  int newSize = oldSize;
  bool stepped = false;
  while (cell->Font()->Size() > 1) {
    double ratio = 0;
    if (MahtuuKoossa(cell, multiRivi, availW, availH, ratio)) break;
    const int size = cell->Font()->Size();
    int uusi = (ratio > 0 && ratio < 1) ? static_cast<int>(Round(size * ratio)) : size - 1;
    uusi = std::max(1, std::min(uusi, size - 1));
    oldSize = size;
    newSize = uusi;
    stepped = true;
    cell->Font()->SetSize(uusi);
  }
  // A jump of several points may have passed sizes that fit: try below it.
  if (defaultFontSize == 0 && stepped && newSize + 1 < oldSize) SkaalaaSoluFont(cell, multiRivi, newSize + 1);
}

void TTulostusSkaalaaja::SkaalaaSoluFont(TTulostusCell* cell, int minFontSize, bool multiRivi) {
  SkaalaaSoluFont(cell, multiRivi, 0);
  if (cell->Font()->Size() < minFontSize) {
    cell->Font()->SetSize(minFontSize);
    SkaalaaSoluText(cell);
  }
}

void TTulostusSkaalaaja::SkaalaaSoluText(TTulostusCell* cell) {
  TVirtualPrinter* p = VPrinter();
  const int avail = cell->Vertical() ? cell->Height() - 2 * cell->VertMargin()
                                     : cell->WidthColspanText() - 2 * cell->HorizMargin();
  SelectFont(cell);
  const QString text = cell->Text();
  if (p->MultiLineTextWidthmm(text) <= avail) return;
  QString best;
  const QString dots = QStringLiteral("...");
  for (qsizetype n = 0; n < text.size(); ++n) {
    const QString candidate = text.left(n) + dots;
    if (p->MultiLineTextWidthmm(candidate) <= avail) best = candidate;
  }
  cell->SetText(best);
}

void TTulostusSkaalaaja::SovitaPaperille(TTulostusGrid* grid, int pienennettavaSarake) {
  if (grid->Width() < 0) return;
  const int excess = grid->Left() + grid->DataWidth() - grid->Width();
  TTulostusCol* col = grid->FindCol(pienennettavaSarake);
  if (excess > 0 && col && col->Width() - excess > 4000) col->SetWidth(col->Width() - excess);
}
