/*
 * Sizes the columns, rows and fonts of a printout's grids by measuring their texts on a virtual
 * printer. SkaalaaTaulu runs the whole job: widths come first, because a column's width is the
 * limit its texts wrap to, then heights, then the positions and totals in LaskeGridKoot. Wrapping
 * goes through Rivita, which measures in the font the printer has at that moment, so the cell's
 * font must be selected before it. The last wrapping stays in FRivit or, when wrappings are
 * remembered, behind the pointers in FViimeRivitys, and RivienLeveys reads it from there. Sizing
 * passes only widen columns and raise rows; shrinking to the page works by lowering fonts,
 * clearing the automatic widths and measuring again.
 */
#include "print/TulostusSkaalaa.h"

#include <QStringList>
#include <QStringView>
#include <unordered_map>
#include <algorithm>
#include <vector>

#include "platform/Format.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTaulu.h"
#include "print/VirtPrinter.h"
#include "print/VirtualFont.h"

namespace {

// LF is not a break: in a CR LF pair the CR has already begun the word, and SkaalaaSana takes both
// off its front.
bool SkaalaaIsBreak(QChar c) {
  return c == QLatin1Char('\r') || c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('-') ||
         c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// The grid's measuring events point at the scaler while one grid is sized.
class SkaalaaMeasureGuard {
 public:
  // The handlers hold a bare pointer to the scaler, so they must not outlive the sizing call.
  SkaalaaMeasureGuard(TTulostusGrid* g, TTulostusSkaalaaja* s) : FGrid(g) {
    g->SetOnTextHeight([s](const QString& t) { return s->GridTextHeight(t); });
    g->SetOnTextWidth([s](const QString& t) { return s->GridTextWidth(t); });
  }
  // The handlers are cleared, not put back: one that was set on the grid before the guard is gone
  // afterwards.
  ~SkaalaaMeasureGuard() {
    FGrid->SetOnTextHeight(nullptr);
    FGrid->SetOnTextWidth(nullptr);
  }
  SkaalaaMeasureGuard(const SkaalaaMeasureGuard&) = delete;
  SkaalaaMeasureGuard& operator=(const SkaalaaMeasureGuard&) = delete;

 private:
  TTulostusGrid* FGrid;
};

// The IsCell test is what makes the downcast valid; other items of the grid's list are left out.
std::vector<TTulostusCell*> SkaalaaCellsOf(TTulostusGrid* g) {
  std::vector<TTulostusCell*> out;
  for (int i = 0; i < g->Cells()->Count(); ++i)
    if (g->CellItem(i)->IsCell()) out.push_back(static_cast<TTulostusCell*>(g->CellItem(i)));
  return out;
}

// Counts CR LF pairs plus one, so an empty text is one line and a text that ends in CR LF counts
// the empty line after it.
int SkaalaaLineCount(const QString& txt) { return static_cast<int>(txt.count(QStringLiteral("\r\n"))) + 1; }

// The word of Text[Pos, End) at Pos, as SeuraavaSana takes it off the
// front; Pos moves past it. Mahtuu tells whether a word fits where it
// would go. Walking an index keeps a long text from being copied again
// for every word.
template <typename Mahtuu>
bool SkaalaaSana(const QString& text, qsizetype& pos, qsizetype end, QString& word, Mahtuu&& mahtuu) {
  const QChar* s = text.constData();
  qsizetype alku = pos;
  qsizetype loppu = end;
  // The search starts one past the word's first character, so a word that begins with a break
  // still takes at least that character and the caller's loop moves on. "ab cd-ef" comes off as
  // "ab", " cd-" and "ef".
  for (qsizetype j = alku + 1; j < end; ++j)
    if (SkaalaaIsBreak(s[j])) {
      // A blank or CR begins the next word, other breaks end this one.
      loppu = s[j] == QLatin1Char('\r') || s[j] == QLatin1Char(' ') ? j : j + 1;
      break;
    }
  pos = loppu;
  bool result = false;
  // A word that begins with CR, LF or both starts a new line even if it would fit on the current
  // one; the characters themselves are dropped.
  if (alku < loppu && s[alku] == QLatin1Char('\r')) {
    ++alku;
    result = true;
  }
  if (alku < loppu && s[alku] == QLatin1Char('\n')) {
    ++alku;
    result = true;
  }
  word = text.mid(alku, loppu - alku);
  if (mahtuu(word)) return result;
  // Only a lone blank ends in blanks; any other word would measure the same.
  if (word.endsWith(QLatin1Char(' '))) {
    while (word.endsWith(QLatin1Char(' '))) word.chop(1);
    if (mahtuu(word)) return result;
  }
  // The word goes to the start of a new line, where the blank that parted it from the previous
  // word would only indent it.
  qsizetype blanks = 0;
  while (blanks < word.size() && word.at(blanks) == QLatin1Char(' ')) ++blanks;
  if (blanks > 0) word.remove(0, blanks);
  return true;
}

// Where the line of Txt from Alku on ends: at its CR LF, else at the end.
// Looking for the CR alone is several times faster than for the pair.
qsizetype SkaalaaRiviLoppuu(QStringView txt, qsizetype alku) {
  for (;;) {
    const qsizetype i = txt.indexOf(QLatin1Char('\r'), alku);
    // A CR without LF after it does not end a line; the search goes on behind it. A CR as the last
    // character has no room for its LF, so the line runs to the end of the text.
    if (i < 0 || i + 1 >= txt.size()) return txt.size();
    if (txt[i + 1] == QLatin1Char('\n')) return i;
    alku = i + 1;
  }
}

// Appends to what Out already holds and closes every line with CR LF, the last one too: "a" and
// "bc" become "a", CR LF, "bc", CR LF.
void SkaalaaLiita(const std::vector<QString>& rivit, QString& out) {
  qsizetype n = out.size();
  for (const QString& r : rivit) n += r.size() + 2;
  out.reserve(n);
  for (const QString& r : rivit) {
    out += r;
    out += QLatin1StringView("\r\n");
  }
}

}  // namespace

// Returns true when the word has to start a new line, either after a line break in the text or
// because it is wider than maxWidth. The word is taken off the text in both cases.
bool SeuraavaSana(QString& text, QString& word, int maxWidth, TVirtualPrinter* printer) {
  qsizetype pos = 0;
  const bool result =
      SkaalaaSana(text, pos, text.size(), word, [&](const QString& w) { return printer->TextWidth(w) <= maxWidth; });
  text.remove(0, pos);
  return result;
}

// Leaves rivit and leveydet as they were when it returns false, so the caller can go on word by
// word. The range from alku to loppu must lie inside the text.
bool RivitaKokonaan(TVirtualPrinter* p, const QString& text, qsizetype alku, qsizetype loppu, int limit,
                    std::vector<QString>& rivit, std::vector<int>* leveydet) {
  const QStringView osa = QStringView(text).sliced(alku, loppu - alku);
  if (osa.contains(QLatin1Char('\r')) || osa.contains(QLatin1Char('\n'))) return false;
  // What fits whole is one line, whatever its words would add up to.
  QString koko = osa.size() == text.size() ? text : osa.toString();
  const int w = p->TextWidth(koko);
  if (w > limit) return false;
  rivit.push_back(std::move(koko));
  if (leveydet) leveydet->push_back(w);
  return true;
}

// Gives at least one line, even for an empty range. A word wider than the limit gets a line to
// itself and is not split. With katkaise false all words are joined into a single line, whatever
// its width.
void RivitaSanat(TVirtualPrinter* p, const QString& text, qsizetype alku, qsizetype loppu, int limit, bool katkaise,
                 std::vector<QString>& rivit, std::vector<int>* leveydet) {
  rivit.clear();
  if (leveydet) leveydet->clear();
  if (RivitaKokonaan(p, text, alku, loppu, limit, rivit, leveydet)) return;
  TVirtualPrinter::TKasvavaRivi line;
  int lineWidth = 0;
  QString word;
  // A word joins the line when the line with it, measured whole, fits:
  // the pieces' widths, each rounded, may add up to more than the whole.
  const auto mahtuu = [&](const QString& w) {
    return (line.Teksti.isEmpty() ? p->TextWidth(w) : p->KoeRiviin(line, w)) <= limit;
  };
  while (alku < loppu) {
    const bool newLine = SkaalaaSana(text, alku, loppu, word, mahtuu);
    // The first word may also ask for a new line, for instance when it is too wide by itself.
    // Without the last condition that would put an empty line on top.
    if (newLine && katkaise && !(rivit.empty() && line.Teksti.isEmpty())) {
      rivit.push_back(std::move(line.Teksti));
      if (leveydet) leveydet->push_back(lineWidth);
      line = {};
    }
    lineWidth = p->LisaaRiviin(line, word);
  }
  rivit.push_back(std::move(line.Teksti));
  if (leveydet) leveydet->push_back(lineWidth);
}

void TTulostusSkaalaaja::SetTulostusTaulu(TTulostusTaulu* value) {
  FTulostusTaulu = value;
  if (!value) return;
  FLeikekirjaan = value->TulostusKohde() == Leikekirja;
  FVPrinter = value->VPrinter();
}

// Falls back to the measuring printer, so texts can be measured without a table or with a table
// that has no printer.
TVirtualPrinter* TTulostusSkaalaaja::VPrinter() const { return FVPrinter ? FVPrinter : MittaavaTulostin(); }

// Both measure in the font the printer has at the time of the call; neither selects one.
int TTulostusSkaalaaja::GridTextHeight(const QString& txt) { return VPrinter()->MultiLineTextHeightmm(txt); }
int TTulostusSkaalaaja::GridTextWidth(const QString& txt) { return VPrinter()->MultiLineTextWidthmm(txt); }

void TTulostusSkaalaaja::SelectFont(TTulostusCell* cell) { VPrinter()->SetVirtualFont(cell->Font()); }

// The lines land in FRivit and replace those of the previous wrapping.
void TTulostusSkaalaaja::RivitaSanoittain(const QString& text, qsizetype alku, qsizetype loppu, int limit) {
  RivitaSanat(VPrinter(), text, alku, loppu, limit, !FLeikekirjaan, FRivit, nullptr);
}

void TTulostusSkaalaaja::SetMuistaRivitykset(bool value) {
  FMuistaRivitykset = value;
  // FViimeRivitys points into FRivitykset, so the two are emptied together. Setting the same value
  // again also empties the memory.
  FViimeRivitys.clear();
  FRivitykset.clear();
}

// Wraps the text line by line through the memory. On false neither riveja nor uusiTxt has been
// touched and the caller must wrap the text itself. The text must not be the same object as
// *uusiTxt, which is cleared before the text is read for the last time.
bool TTulostusSkaalaaja::RivitaMuistista(TTulostusCell* cell, const QString& text, int limit, int& riveja,
                                         QString* uusiTxt) {
  // Cleared before any return: RivienLeveys takes an empty list to mean that the last wrapping is
  // in FRivit.
  FViimeRivitys.clear();
  if (!FMuistaRivitykset || FLeikekirjaan || text.isEmpty()) return false;
  // The lines of a text wrap each on their own when every line begins a
  // word: the break before a line always starts a new one, and the word
  // after it is the same as at the start of a text.
  const QStringView koko(text);
  size_t osia = 0;
  for (qsizetype alku = 0;;) {
    const qsizetype loppu = SkaalaaRiviLoppuu(koko, alku);
    const QStringView osa = koko.sliced(alku, loppu - alku);
    // An empty line or one that begins with a break turns the whole text away from the memory.
    // "a", CR LF, CR LF, "b" fails on its middle line, and a text ending in CR LF on its empty
    // last one.
    if (osa.isEmpty() || SkaalaaIsBreak(osa.front())) return false;
    for (QChar c : osa)
      if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) return false;
    ++osia;
    if (loppu == koko.size()) break;
    // A line that ends before the text does ends at a CR LF pair, hence the step of two.
    alku = loppu + 2;
  }
  // The memory is emptied when the printer's Sarja changes or when this text's lines could take it
  // past 20000 entries. This has to happen before the loop below, which collects pointers to the
  // entries; emptying it midway would leave them dangling.
  if (FRivitystenLaite != VPrinter()->Sarja() || FRivitykset.size() + osia > 20000) {
    FRivitykset.clear();
    FRivitystenLaite = VPrinter()->Sarja();
  }
  const TVirtualFont* f = cell->Font();
  // The key holds what decides a wrapping: text, font name, size, style and limit in printer
  // pixels. Anything else that comes to affect the result must be added to it. The measuring
  // itself uses the printer's current font, so a cell font that was not selected would store a
  // wrong result under this key.
  TRivitysHaku haku{{}, f->Name(), {f->Size(), static_cast<int32_t>(f->Style().ToMask()), limit}};
  riveja = 0;
  if (uusiTxt) uusiTxt->clear();
  for (qsizetype alku = 0;;) {
    const qsizetype loppu = SkaalaaRiviLoppuu(koko, alku);
    haku.Teksti = koko.sliced(alku, loppu - alku);
    auto it = FRivitykset.find(haku);
    if (it == FRivitykset.end()) {
      RivitaSanoittain(text, alku, loppu, limit);
      TRivitys r;
      r.Riveja = static_cast<int>(FRivit.size());
      SkaalaaLiita(FRivit, r.Teksti);
      // A text of one line is its own key: no copy.
      TRivitysAvain avain{loppu - alku == text.size() ? text : haku.Teksti.toString(), f->Name(), haku.Luvut};
      it = FRivitykset.emplace(std::move(avain), std::move(r)).first;
    }
    riveja += it->second.Riveja;
    if (uusiTxt) *uusiTxt += it->second.Teksti;
    // The pointers stay in use after the call, so the map must keep its entries in place while it
    // grows.
    FViimeRivitys.push_back(&it->second);
    if (loppu == koko.size()) break;
    alku = loppu + 2;
  }
  return true;
}

// Widest line of the last Rivita in printer pixels. It must follow that call with the same font
// still selected, since lines not yet measured are measured here.
int TTulostusSkaalaaja::RivienLeveys() {
  TVirtualPrinter* p = VPrinter();
  int w = 0;
  if (FViimeRivitys.empty()) {
    for (const QString& l : FRivit)
      if (!l.isEmpty()) w = std::max(w, p->TextWidth(l));
    return w;
  }
  // The widest of the kept lines: measured once for each.
  for (TRivitys* r : FViimeRivitys) {
    // A negative Leveys means not measured yet; the width is then kept with the entry for later
    // calls.
    if (r->Leveys < 0) r->Leveys = p->MultiLineTextWidth(r->Teksti);
    w = std::max(w, r->Leveys);
  }
  return w;
}

// Selects the cell's font and wraps; Rivita alone is for callers that have selected it already.
int TTulostusSkaalaaja::Wrap(TTulostusCell* cell, int limitMm, int spacing, const QString& text, int& riveja,
                             QString* uusiTxt) {
  SelectFont(cell);
  return Rivita(cell, limitMm, spacing, text, riveja, uusiTxt);
}

// Returns the height of the wrapped text: one full line and a step for each further line. With a
// line height of 50 pixels, spacing 120 and three lines the step is 60 and the height 50 + 2 * 60
// = 170 pixels, converted at the end.
int TTulostusSkaalaaja::Rivita(TTulostusCell* cell, int limitMm, int spacing, const QString& text, int& riveja,
                               QString* uusiTxt) {
  TVirtualPrinter* p = VPrinter();
  const int lineHeight = p->TextHeight();
  int limit = p->Convertmm2PrtPix(limitMm);
  // A cell with no width left after its margins is treated as unlimited, so its text breaks only
  // at its own line ends instead of at every word.
  if (limit <= 0) limit = 1000000;
  if (!RivitaMuistista(cell, text, limit, riveja, uusiTxt)) {
    RivitaSanoittain(text, 0, text.size(), limit);
    riveja = static_cast<int>(FRivit.size());
    if (uusiTxt) {
      uusiTxt->clear();
      SkaalaaLiita(FRivit, *uusiTxt);
    }
  }
  const int step = lineHeight * spacing / 100;
  return p->ConvertPrtPix2mm(lineHeight + (riveja - 1) * step);
}

// Uses spacing 100, not the grid's LineSpacing as CellWrap does. The lines come back in uusiTxt,
// each closed by CR LF.
int TTulostusSkaalaaja::SkaalaaSolu(TTulostusCell* cell, int cellWidth, int& riveja, QString& uusiTxt) {
  // The text comes in where the lines go out.
  const QString text = uusiTxt;
  return Wrap(cell, cellWidth, 100, text, riveja, &uusiTxt);
}

// The length a line of the cell may take. A vertical text runs along the row's height, others
// along the width of the spanned columns. With width 3000 and a margin of 100 the limit is 2800. A
// vertical cell without a row counts as height 0, which Rivita takes as unlimited.
int TTulostusSkaalaaja::SoluRaja(TTulostusCell* cell) {
  TTulostusGrid* g = cell->Grid();
  return cell->Vertical() ? (cell->Row() ? cell->Row()->Height() : 0) - 2 * g->VertMargin()
                          : cell->WidthColspanText() - 2 * g->HorizMargin();
}

int TTulostusSkaalaaja::CellWrap(TTulostusCell* cell, int& riveja, QString* uusiTxt) {
  return Wrap(cell, SoluRaja(cell), cell->Grid()->LineSpacing(), cell->Text(), riveja, uusiTxt);
}

int TTulostusSkaalaaja::SkaalaaSolu(TTulostusCell* cell, int& riveja) { return CellWrap(cell, riveja, nullptr); }

// Raises each automatic row to its neediest cell. Rows are never lowered here, so the order of the
// cells does not let a short text undo a tall one.
void TTulostusSkaalaaja::SkaalaaGridKorkeus(TTulostusGrid* grid) {
  SkaalaaMeasureGuard guard(grid, this);
  TVirtualPrinter* p = VPrinter();
  // A column repeats its texts (the same time, room or teacher on many
  // rows): cells of one text, font and width wrap alike, so each such
  // cell is wrapped once.
  struct TKorkeus {
    int Riveja;
    // Row height the text needs, both vertical margins included.
    int Tarve;
    // Height of one line step, without margins.
    int YksiRivi;
  };
  // Lives for one grid only: line spacing and margins affect the stored heights but are not part
  // of the key.
  TTekstiMap<3, TKorkeus> tehdyt;
  const int vali = grid->LineSpacing();
  // The device ends with the last measured cell's font, as when every cell
  // was measured.
  TTulostusCell* viimeinen = nullptr;
  bool valittuna = false;
  TSafeTList* solut = grid->Cells();
  for (int i = 0; i < solut->Count(); ++i) {
    if (!grid->CellItem(i)->IsCell()) continue;
    TTulostusCell* cell = static_cast<TTulostusCell*>(grid->CellItem(i));
    TTulostusRow* row = cell->Row();
    if (!row->AutoHeight() || !cell->AllowHeightSkaalaus()) continue;
    viimeinen = cell;
    int riveja = 0;
    int needed;
    int yksiRivi = -1;
    if (cell->Vertical()) {
      SelectFont(cell);
      valittuna = true;
      // The lines of a rotated text stand side by side; count them too.
      riveja = SkaalaaLineCount(cell->Text());
      // Rotated text takes its width from the row's height, so it is measured unwrapped.
      needed = p->MultiLineTextWidthmm(cell->Text()) + 2 * grid->HorizMargin();
    } else if (cell->Grid() != grid) {
      // The limit and spacing come from the cell's own grid here, so this result must stay out of
      // the map, which assumes those of the grid being sized.
      needed = SkaalaaSolu(cell, riveja) + 2 * grid->VertMargin();
      valittuna = true;
    } else {
      const TVirtualFont* f = cell->Font();
      const int raja = SoluRaja(cell);
      const TRivitysHaku haku{cell->Text(), f->Name(), {f->Size(), static_cast<int32_t>(f->Style().ToMask()), raja}};
      auto it = tehdyt.find(haku);
      valittuna = it == tehdyt.end();
      if (valittuna) {
        SelectFont(cell);
        const int lineHeight = p->TextHeight();
        const int step = lineHeight * vali / 100;
        auto korkeus = [&](int n) { return p->ConvertPrtPix2mm(lineHeight + (n - 1) * step) + 2 * grid->VertMargin(); };
        // Every word after the first begins at a break character, and only
        // a word can begin a line: a text without breaks is one line, and
        // one that fits the row even with a line for each word cannot grow it.
        int katkoja = 0;
        for (QChar c : cell->Text())
          if (SkaalaaIsBreak(c)) ++katkoja;
        // Two breaks give at most three lines, so a row that already holds three needs no
        // wrapping. The bound only holds when more lines never mean less height, hence the test on
        // step. Nothing is stored for such a cell: its real line count is unknown, and a lower row
        // with the same text must still be measured.
        if (katkoja > 0 && katkoja < 1000 && step >= 0 && row->Height() >= korkeus(1 + katkoja)) continue;
        if (katkoja > 0) Rivita(cell, raja, vali, cell->Text(), riveja, nullptr);
        else riveja = 1;
        const TKorkeus k{riveja, korkeus(riveja), p->ConvertPrtPix2mm(step)};
        it = tehdyt.emplace(TRivitysAvain{cell->Text(), f->Name(), haku.Luvut}, k).first;
      }
      riveja = it->second.Riveja;
      needed = it->second.Tarve;
      yksiRivi = it->second.YksiRivi;
    }
    if (row->Height() >= needed) continue;
    if (row->AutoHeightIncByRivi() && riveja >= 2) {
      // The vertical and foreign-grid branches leave yksiRivi at -1; their font is still selected,
      // so the step can be measured here.
      const int l = yksiRivi >= 0 ? yksiRivi : p->ConvertPrtPix2mm(p->TextHeight() * vali / 100);
      // Keeps the part of the old height that was over whole lines. With a height of 1000, a step
      // of 300 and a need of 1400 the remainder is 100 and the row becomes 1500. A step of zero
      // would divide by zero, so it is tested first.
      row->SetHeight(needed + (l > 0 && row->Height() > l ? row->Height() % l : 0));
      row->SetYksiRiviHeight(l);
    } else {
      row->SetHeight(needed);
    }
  }
  // When the last cell was answered from the map, the device still has some earlier cell's font.
  if (viimeinen && !valittuna) SelectFont(viimeinen);
}

// Widens automatic columns until their cells' texts fit, then lets the last column fill the grid.
// Columns are not narrowed for shorter texts, so a new fit after a font change needs their widths
// cleared first, as PienennaFontteja does.
void TTulostusSkaalaaja::SkaalaaGridLeveys(TTulostusGrid* grid) {
  SkaalaaMeasureGuard guard(grid, this);
  TVirtualPrinter* p = VPrinter();
  // The cells of a column mostly share a font: the device keeps it.
  const TVirtualFont* valittu = nullptr;
  TSafeTList* solut = grid->Cells();
  for (int i = 0; i < solut->Count(); ++i) {
    if (!grid->CellItem(i)->IsCell()) continue;
    TTulostusCell* cell = static_cast<TTulostusCell*>(grid->CellItem(i));
    if (!cell->AllowWidthSkaalaus()) continue;
    // A tied column is sized through the column it is tied to, which collects the needs of all of
    // them.
    TTulostusCol* col = cell->Col()->IdenticalColumn() ? cell->Col()->IdenticalColumn() : cell->Col();
    if (!col->AutoWidth()) continue;
    if (!valittu || !valittu->IsIdentical(cell->Font())) SelectFont(cell);
    valittu = cell->Font();
    int needed;
    if (cell->Vertical()) {
      int riveja = 0;
      // The height of the wrapped text becomes the width for a vertical cell, so the result
      // depends on the row's height at this point.
      needed = SkaalaaSolu(cell, riveja) + 2 * grid->VertMargin();
    } else {
      needed = p->MultiLineTextWidthmm(cell->Text()) + 2 * grid->HorizMargin();
    }
    const int has = cell->WidthColspanText();
    if (needed <= has) continue;
    // The whole shortage goes to the cell's own column, also when the cell spans several. A need
    // of 2600 against 2000 available takes a column of 800 to 1400.
    col->SetWidth(col->Width() + needed - has);
    for (int c = 0; c < grid->ColCount(); ++c)
      if (grid->Column(c)->IdenticalColumn() == col) grid->Column(c)->SetWidth(col->Width());
  }
  VenytaViimeinenSarake(grid, ViimeisenSarakkeenTavoite(grid));
}

int TTulostusSkaalaaja::ViimeisenSarakkeenTavoite(TTulostusGrid* grid) {
  return (grid->AutoWidth() || grid->Width() == 0) ? VPrinter()->PageWidthmm() - grid->Left() : grid->Width();
}

// Gives the last column what the others leave of the target. With Left 500, other columns of 5000
// in all and a target of 9000 it gets 3500. When the others already pass the target, the grid's
// width is set instead and the last column keeps its own.
void TTulostusSkaalaaja::VenytaViimeinenSarake(TTulostusGrid* grid, int target) {
  if (!grid->LastColToGridWidth() || grid->ColCount() == 0) return;
  int s = grid->Left();
  for (int c = 0; c < grid->ColCount() - 1; ++c) s += grid->Column(c)->Width();
  if (s > target)
    grid->SetWidth(s);
  else
    grid->Column(grid->ColCount() - 1)->SetWidth(target - s);
}

// Lowers fonts by one point in the given grid, or in all grids when it is null. Cells spanning
// several columns keep their size. Automatic columns go to zero so that the next width pass can
// make them narrower.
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
  // With no font left to lower, FitWidth is switched off. The callers repeat while it is on and
  // the grids are too wide, so this is what ends their loops.
  if (!lowered) FTulostusTaulu->SetFitWidth(false);
}

void TTulostusSkaalaaja::SkaalaaLeveys() {
  TVirtualPrinter* p = VPrinter();
  std::vector<int> tavoitteet(FTulostusTaulu->Grids()->Count());
  for (int i = 0; i < FTulostusTaulu->Grids()->Count(); ++i) {
    TTulostusGrid* g = FTulostusTaulu->GridItem(i);
    for (;;) {
      // Read before the pass, which may set the grid's width, and again on each round, because
      // PienennaFontteja resets that width to 0.
      tavoitteet[i] = ViimeisenSarakkeenTavoite(g);
      SkaalaaGridLeveys(g);
      if (!FTulostusTaulu->FitWidth() || p->PageWidthmm() >= g->DataWidth() + g->Left()) break;
      PienennaFontteja(g);
    }
  }
  // A later grid's cells may have widened the columns tied to an earlier
  // grid's: the column that fills an earlier grid is measured again, or
  // the grid would stand out of its page by those widths. It is measured
  // against the width its own pass had: a grid that pass widened to its
  // other columns would otherwise leave its last column no width at all.
  for (int i = 0; i < FTulostusTaulu->Grids()->Count(); ++i)
    VenytaViimeinenSarake(FTulostusTaulu->GridItem(i), tavoitteet[i]);
}

void TTulostusSkaalaaja::SkaalaaKorkeus() {
  for (int i = 0; i < FTulostusTaulu->Grids()->Count(); ++i) SkaalaaGridKorkeus(FTulostusTaulu->GridItem(i));
}

// Fits header and main columns to each other and starts over with smaller fonts while a grid
// stands out of the page. Without headers or a main grid, or with differing column counts, it
// stops after the width pass.
void TTulostusSkaalaaja::SkaalaaLuettelo(int headerRivi) {
  TTulostusTaulu* t = FTulostusTaulu;
  TVirtualPrinter* p = VPrinter();
  // Texts are measured on the table's printer, but the page width comes from GlobalPrinter when
  // there is one.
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
          // A header without blanks cannot wrap between words, so the main column has to grow to
          // it.
          mcol->SetWidth(hcol->Width());
        } else {
          SelectFont(hc);
          int widest = 0;
          QString rest = hc->Text();
          while (!rest.isEmpty()) {
            const qsizetype b = rest.indexOf(QLatin1Char(' '));
            const QString word = b < 0 ? rest : rest.left(b);
            rest = b < 0 ? QString() : rest.mid(b + 1).trimmed();
            // The header may wrap at blanks, so the column needs room only for its widest word.
            // With a main column of 2000, a widest word of 2300 and a margin of 100 both columns
            // become 2500, even if the header was 4000 wide.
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
        // The extra column fills the header to the page width: 17000 used of 19000 gives it 2000.
        // It must be added after the last font round, because with it the column counts no longer
        // match and the test above would return early.
        hg->SetColCount(hg->ColCount() + 1);
        hg->Column(hg->ColCount() - 1)->SetWidth(w - sum);
      }
    }
    // Heights wait until the column widths are final, since every wrap limit depends on them.
    SkaalaaKorkeus();
    for (int f = 0; f < t->Footers()->Count(); ++f) {
      t->SetFooterGrid(t->FooterItem(f));
      SkaalaaGridLeveys(t->FooterItem(f));
    }
    LaskeGridKoot();
    return;
  }
}

// Puts the table on a character raster: all cells get Courier New 10 without margins, and column
// widths and row heights become multiples of one character's size. The cells' own fonts are
// overwritten.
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
  }
  // Rounded only after every grid: a later grid may still widen an earlier
  // grid's column through its tie.
  for (int i = 0; i < FTulostusTaulu->Grids()->Count(); ++i) {
    TTulostusGrid* g = FTulostusTaulu->GridItem(i);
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

// Does nothing without a table or with EiSkaalausta. A table with Luettelo set takes its own path
// whatever the other scaling choices are. The character raster comes after normal sizing, and the
// positions are computed last from the final widths.
void TTulostusSkaalaaja::SkaalaaTaulu(bool Teksti) {
  const TTulostusTaulu* t = FTulostusTaulu;
  if (!t || t->Skaalaa() == EiSkaalausta) return;
  if (t->Luettelo()) {
    SkaalaaLuettelo(t->LuetteloHeaderRivi());
  } else {
    const TTulostusSkaalaus tapa = t->Skaalaa();
    if (tapa == TTulostusSkaalaus::SkaalaaLeveys || tapa == TTulostusSkaalaus::SkaalaaKaikki) SkaalaaLeveys();
    if (tapa == TTulostusSkaalaus::SkaalaaKorkeus || tapa == TTulostusSkaalaus::SkaalaaKaikki) SkaalaaKorkeus();
  }
  if (Teksti) SkaalaaCourier10();
  LaskeGridKoot();
}

// Places the columns side by side from the grid's left edge. A width is filled in only when it is
// 0, and an automatic height only grows, so sizes already set are kept.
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

// Space for the text inside the margins. For a vertical cell the two are swapped, so availW is
// always measured along the text. False means that one of them is 100 or less; callers then must
// not go on to MahtuuKoossa, which divides by availH.
bool TTulostusSkaalaaja::SoluAla(TTulostusCell* cell, int& availW, int& availH) const {
  availH = cell->Height() - 2 * cell->VertMargin();
  availW = cell->WidthColspanText() - 2 * cell->HorizMargin();
  if (cell->Vertical()) std::swap(availH, availW);
  return availH > 100 && availW > 100;
}

// Tells whether the text fits at the font's present size. If not, ratio suggests how far to
// shrink; 1 means no estimate, and the caller steps down one point.
bool TTulostusSkaalaaja::MahtuuKoossa(TTulostusCell* cell, bool multiRivi, int availW, int availH, double& ratio) {
  TVirtualPrinter* p = VPrinter();
  SelectFont(cell);
  ratio = 0;
  if (multiRivi) {
    int riveja = 0;
    const int h = Rivita(cell, SoluRaja(cell), cell->Grid()->LineSpacing(), cell->Text(), riveja, nullptr);
    if (h > availH) {
      // Here h is greater than availH, so k is at least 1. A height of 2500 against 1000 gives k =
      // 2 and ratio 0.75. The steps are gentler than the real proportion because a smaller font
      // also wraps into fewer lines.
      const int k = h / availH;
      ratio = k == 1 ? 1 : k == 2 ? 0.75 : 0.5;
      return false;
    }
    // A word wider than the limit is not split, so a text of fitting height can still have a line
    // that is too wide.
    const int widest = p->ConvertPrtPix2mm(RivienLeveys());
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
  // SkaalaaSoluFont sets size 1 when there is no room, so size 1 counts as done here.
  if (!SoluAla(cell, availW, availH)) return cell->Font()->Size() == 1;
  if (cell->Font()->Size() <= 1) return true;
  double ratio = 0;
  return MahtuuKoossa(cell, multiRivi, availW, availH, ratio);
}

// Shrinks the cell's font until its text fits or the size is 1. A positive defaultFontSize is the
// size to start from; 0 starts from the present one.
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
    // At least one point comes off on every round, which guarantees that the loop ends even when
    // the ratio rounds back to the same size.
    uusi = std::max(1, std::min(uusi, size - 1));
    oldSize = size;
    newSize = uusi;
    stepped = true;
    cell->Font()->SetSize(uusi);
  }
  // A jump of several points may have passed sizes that fit: try below it.
  if (defaultFontSize == 0 && stepped && newSize + 1 < oldSize) SkaalaaSoluFont(cell, multiRivi, newSize + 1);
}

// The overloads differ only in the order of the int and the bool, and each converts to the other:
// swapped arguments compile and run the other method. Here the minimum size wins over fitting, and
// the text is cut instead.
void TTulostusSkaalaaja::SkaalaaSoluFont(TTulostusCell* cell, int MinFontSize, bool multiRivi) {
  SkaalaaSoluFont(cell, multiRivi, 0);
  if (cell->Font()->Size() < MinFontSize) {
    cell->Font()->SetSize(MinFontSize);
    SkaalaaSoluText(cell);
  }
}

// Replaces the cell's text by its longest beginning that fits with three dots after it. The text
// becomes empty if not even the dots fit.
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
    // A later, longer candidate replaces an earlier one, so the longest that fits remains.
    if (p->MultiLineTextWidthmm(candidate) <= avail) best = candidate;
  }
  cell->SetText(best);
}

// Takes the grid's excess width off one column, but only if more than 4000 remains. With Left
// 1000, data width 20000 and grid width 19000 the excess is 2000: a column of 7000 becomes 5000,
// one of 6000 is left alone. A missing column changes nothing.
void TTulostusSkaalaaja::SovitaPaperille(TTulostusGrid* grid, int PienennettavaSarake) {
  if (grid->Width() < 0) return;
  const int excess = grid->Left() + grid->DataWidth() - grid->Width();
  TTulostusCol* col = grid->FindCol(PienennettavaSarake);
  if (excess > 0 && col && col->Width() - excess > 4000) col->SetWidth(col->Width() - excess);
}
