// Grids built by hand for pagination and page-driver tests, and a device
// that records what it is asked to draw.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/Interaction.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPrint.h"
#include "print/TulostusSivutus.h"
#include "PrintTestSupport.h"

namespace sivutustest {

// Rows of equal height, one text cell per column; columns side by side
// from 0. Width is the sum of the columns; Height is left to the caller.
inline TTulostusGrid* MakeGrid(int rows, int rowHeight, const std::vector<int>& colWidths,
                               TTulostusGridSivut pages = TTulostusGridSivut{tgAll}) {
  auto* g = new TTulostusGrid();
  g->SetColWidths(colWidths);
  int x = 0;
  for (int c = 0; c < g->ColCount(); ++c) {
    g->Column(c)->SetLeft(x);
    x += colWidths[static_cast<size_t>(c)];
  }
  g->SetWidth(x);
  g->SetPages(pages);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < g->ColCount(); ++c) g->CreateCell(r, c, 0)->SetText(QStringLiteral("r%1c%2").arg(r).arg(c));
    g->RowItem(r)->SetHeight(rowHeight);
  }
  return g;
}

// Column lefts are page positions: they move with the grid.
inline void MoveGrid(TTulostusGrid* g, int left, int top) {
  for (int c = 0; c < g->ColCount(); ++c) g->Column(c)->SetLeft(g->Column(c)->Left() - g->Left() + left);
  g->SetLeft(left);
  g->SetTop(top);
}

struct DrawCall {
  DrawCall(const QString& what, int x1 = 0, int y1 = 0, int x2 = 0, int y2 = 0, const QString& text = QString())
      : What(what), X1(x1), Y1(y1), X2(x2), Y2(y2), Text(text) {}
  QString What;  // "text", "line", "fill", "paper", "begin", "new", "end"
  int X1, Y1, X2, Y2;
  QString Text;
};

// A fixed-metric device (see PrintTestSupport.h) that logs drawing and
// jobs. Printing answers true between BeginDoc and EndDoc unless NoJob.
class RecordingPrinter : public printtest::FixedPrinter {
 public:
  using FixedPrinter::FixedPrinter;
  std::vector<DrawCall> Calls;
  bool NoJob = false;
  bool InJob = false;
  int PenX = 0, PenY = 0;

  void BeginDoc() override {
    Calls.emplace_back(QStringLiteral("begin"));
    InJob = !NoJob;
  }
  void EndDoc() override {
    Calls.emplace_back(QStringLiteral("end"));
    InJob = false;
  }
  void NewPage() override { Calls.emplace_back(QStringLiteral("new")); }
  bool Printing() override { return InJob; }
  void MoveTo(int x, int y) override {
    PenX = x;
    PenY = y;
  }
  void LineTo(int x, int y) override {
    Calls.emplace_back(QStringLiteral("line"), PenX, PenY, x, y);
    PenX = x;
    PenY = y;
  }
  void FillRect(const TRect& r) override {
    Calls.emplace_back(QStringLiteral("fill"), r.Left, r.Top, r.Right, r.Bottom);
  }
  void TextRect(const TRect& r, int x, int y, const QString& text, bool) override {
    DrawCall c{QStringLiteral("text"), x, y, r.Right, r.Bottom, text};
    Calls.push_back(c);
  }
  void PaintPaperFrame(const TRect& r) override {
    Calls.emplace_back(QStringLiteral("paper"), r.Left, r.Top, r.Right, r.Bottom);
  }

  std::vector<DrawCall> Of(const QString& what) const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : Calls)
      if (c.What == what) out.push_back(c);
    return out;
  }
  QStringList Texts() const {
    QStringList out;
    for (const DrawCall& c : Calls)
      if (c.What == QStringLiteral("text")) out << c.Text;
    return out;
  }
  QString Jobs() const {
    QString out;
    for (const DrawCall& c : Calls)
      if (c.What == QStringLiteral("begin") || c.What == QStringLiteral("new") || c.What == QStringLiteral("end"))
        out += c.What.left(1);
    return out;
  }
};

// Where the first page of a laid-out printout puts its main grid: the top
// and left of the main grid's first slice, the bottom of the page's
// header, and the left of column Sarake in the main grid and the header.
struct TPaaGridinAlku {
  int Top = -1;
  int Left = -1;
  int HeaderinAla = -1;
  int SarakeVasen = -1;
  int HeaderSarakeVasen = -1;
};

inline TPaaGridinAlku PaaGridinAlku(const TSafeTList* Sivut, int Sarake = 1) {
  TPaaGridinAlku a;
  if (!Sivut || Sivut->Count() == 0) return a;
  const auto* sivu = static_cast<TTulostusSivu*>(Sivut->Items(0));
  if (TSivutusGrid* h = sivu->HeaderGrid) {
    a.HeaderinAla = h->Top + h->Height;
    if (TTulostusCol* c = h->Grid->FindCol(Sarake)) a.HeaderSarakeVasen = c->Left();
  }
  for (int i = 0; i < sivu->Grids()->Count(); ++i) {
    TSivutusGrid* s = sivu->GridItem(i);
    if (s == sivu->HeaderGrid || s == sivu->FooterGrid || dynamic_cast<TJatkoGrid*>(s)) continue;
    a.Top = s->Top;
    a.Left = s->Left;
    if (TTulostusCol* c = s->Grid->FindCol(Sarake)) a.SarakeVasen = c->Left();
    break;
  }
  return a;
}

// The next preview measured into Alku and closed at once.
inline void MittaaEsikatselu(TInteractionScript& Script, TPaaGridinAlku& Alku, int Sarake = 1) {
  Script.ExpectModal(QStringLiteral("EsikatseluForm"), [&Alku, Sarake](TCustomForm& f) {
    Alku = PaaGridinAlku(dynamic_cast<TEsikatseluForm&>(f).Tulostaja()->Pages(), Sarake);
    return static_cast<int>(mrCancel);
  });
}

// The next print dialog answered with the preview, measured as above.
inline void EsikatseleJaMittaa(TInteractionScript& Script, TPaaGridinAlku& Alku, int Sarake = 1) {
  Script.ExpectModal(QString(), [](TCustomForm& f) {
    dynamic_cast<TTulostusValintaForm&>(f).SetTulostusKohde(Esikatselu);
    return static_cast<int>(mrOk);
  });
  MittaaEsikatselu(Script, Alku, Sarake);
}

}  // namespace sivutustest
