/*
 * Prints two reports on teachers' work from a grid the server sends. In both, Laske is the entry:
 * it asks for the options, fetches the reply and fills the print table. TOptOppLaskija places the
 * cells one at a time, led by marker texts such as ###NEWPAGE### that set the row numbers later
 * cells are placed and formatted by. TOptOppYhtLaskija sizes its grids from the reply and leaves
 * the cells to ParseSrvGrid.
 */
#include <QString>
#include <stdexcept>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "print/SrvGrid.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusTauluSelkar.h"
#include "print/VirtualFont.h"
#include "print/tulparamutils.h"
#include "registry/summaries/optiofrm.h"
#include "registry/summaries/opttuntilaskenta.h"
#include "session/SkCliTalk.h"

namespace {

// Every other student's rows under a teacher heading.
constexpr TVirtualColor kOppRaita = 16772044;

QString OptOppAikaleima() {
  return FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy hh\":\"nn\":\"ss"), Now());
}

// A reply that is not a server grid leaves the grid empty.
void OptOppLueGrid(TServerGrid& Grid, const QByteArray& Vastaus) {
  try {
    Grid.SetDataString(Vastaus);
  } catch (const std::exception&) {
    Grid.Clear();
  }
}

// A cell's text: the text of its printout cell record, else its bytes.
QString OptOppSolu(const TServerGrid& Grid, int Rivi, int Sarake) {
  QString teksti;
  QByteArray parametrit;
  if (TryUnpackSolu(Grid.Get(Rivi, Sarake), teksti, parametrit)) return teksti;
  return Grid.GetText(Rivi, Sarake);
}

}  // namespace

// This calculator prints through Laske; a call that lands here fails loudly instead of printing
// nothing.
void TOptOppLaskija::TulostaAine(opttuntilaskenta::TAineData*) {
  throw std::logic_error("Kutsuttu TOptOppLaskija.TulostaAine");
}

// The members change only after OK, so a cancelled dialog leaves the earlier choices in place.
bool TOptOppLaskija::KysyOptiot(uint8_t ShowMode) {
  TOptionForm f;
  if (FParentForm) CenterForm(&f, FParentForm);
  f.SetShowMode(ShowMode);
  f.AddOptio(LocText(2785, QStringLiteral("Kaikki opiskelijat (myös arkisto)")), true, 1);
  if (f.ShowModal() != mrOk) return false;
  FAlkuPvm = f.AlkuPvm();
  FLoppuPvm = f.LoppuPvm();
  FTulostaErittely = f.TulostaErittely();
  FOptStr = f.GetCheckValues(true, 1);
  return true;
}

QString TOptOppLaskija::TulostettuTeksti() const {
  QString t = LocText(2571, QStringLiteral("Tulostettu:")) + QLatin1Char(' ') + OptOppAikaleima() +
              QStringLiteral("   ") + LocText(2570, QStringLiteral("Tarkastelujakso:")) + QLatin1Char(' ') + FAlkuPvm;
  // A period of a single day shows its date once.
  if (FLoppuPvm != FAlkuPvm) t += QStringLiteral(" - ") + FLoppuPvm;
  return t;
}

// The grids must exist before TaytaTuloste puts cells in them, so the table is set up before the
// server is asked. An empty reply, also the result of having no connection, frees the table and
// prints nothing.
void TOptOppLaskija::Laske(const QByteArray& ValitutStr) {
  if (!KysyOptiot(3)) return;
  FSivunVaihto = 0;
  AlustaTuloste(0, 0);
  if (!FTaulu) return;
  TVuDerovuTalk* talk = SelkarTalk();
  const QByteArray vastaus =
      talk ? talk->LaskeOppSuoritusTyoMaarat(ValitutStr, FAlkuPvm, FLoppuPvm, 1, 0, 0, FOptStr) : QByteArray();
  if (vastaus.isEmpty()) {
    VapautaTaulu();
    return;
  }
  TaytaTuloste(vastaus);
  Viimeistele();
}

// Runs at the start and again from VaihdaSivu for each new page; both parameters are ignored here.
// Titles are appended to FSarakkeet, so the list has to be empty on entry.
void TOptOppLaskija::AlustaTuloste(int, int) {
  FOtsikko = LocText(2581, QStringLiteral("Opettajan oppilaat ja tehtävät"));
  FSarakkeet << LocText(2580, QStringLiteral("Oppilas")) << LocText(2579, QStringLiteral("Puhelin"))
             << LocText(2578, QStringLiteral("Kotikunta")) << LocText(2577, QStringLiteral("Synt."))
             << LocText(2576, QStringLiteral("Taso")) << LocText(2575, QStringLiteral("Tasopvm"))
             << LocText(51, QStringLiteral("Tyyppi")) << LocText(5003, QStringLiteral("Aine"))
             << LocText(2574, QStringLiteral("Min")) << LocText(2573, QStringLiteral("Alkupvm."))
             << LocText(8, QStringLiteral("Opettaja"));
  // On a page change the table already exists and is used again.
  if (!FTaulu && !LuoTaulu(false, 4, true)) return;
  // The grids start 500 from the left, so their width is that much less than the page: 20500 when
  // there is no printer.
  const int leveys = (GlobalPrinter ? GlobalPrinter->PageWidthmm() : 21000) - 500;
  const int korkeus = GlobalPrinter ? GlobalPrinter->PageHeightmm() : 29700;
  TTulostusGrid* h = FTaulu->CreateGrid({tgAll});
  FTaulu->SetHeaderGrid(h);
  h->SetLeft(500);
  h->SetTop(0);
  h->SetWidth(leveys);
  h->SetHeight(0);
  h->SetAutoHeight(true);
  h->SetHorizMargin(100);
  h->SetVertMargin(100);
  h->SetRowCount(6);
  h->SetColCount(13);
  h->FindRow(0)->SetHeight(500);
  h->FindRow(2)->SetHeight(500);
  h->SetColWidth(0, 1000);
  TTulostusGrid* a = FTaulu->CreateGrid({tgLastPage});
  FTaulu->SetFooterGrid(a);
  a->SetLeft(500);
  a->SetTop(0);
  a->SetWidth(leveys);
  a->SetAutoHeight(true);
  a->SetHorizMargin(50);
  a->SetVertMargin(50);
  a->SetRowCount(7);
  a->SetColCount(13);
  a->FindRow(0)->SetHeight(500);
  a->SetColWidth(0, 1000);
  TTulostusGrid* m = FTaulu->CreateGrid({tgAll});
  FTaulu->SetMainGrid(m);
  m->SetLeft(500);
  m->SetTop(0);
  m->SetSpecialRules({RelativeFromHeader, LiftFooter});
  m->SetMarginFromHeader(0);
  m->SetWidth(leveys);
  m->SetHeight(korkeus);
  m->SetHorizMargin(100);
  m->SetVertMargin(100);
  m->SetRowCount(1);
  m->SetColCount(13);
  m->SetColWidth(0, 1000);
  TTulostusCell* otsikko = FTaulu->AddHeaderSolu(1, 1, FOtsikko);
  otsikko->SetColspan(8);
  otsikko->Font()->SetSize(12);
  otsikko->SetBold(true);
  FTaulu->AddHeaderSolu(3, 1, TulostettuTeksti())->SetColspan(8);
  // The eleven titles take columns 1 to 11 of row 4, under the report title on row 1, the name
  // from ###NAME### on row 2 and the print time on row 3.
  for (int i = 0; i < FSarakkeet.size(); ++i) FTaulu->AddHeaderSolu(4, i + 1, FSarakkeet[i])->SetBorderBits(4);
  FTulRivi = 0;
}

void TOptOppLaskija::TaytaTuloste(const QByteArray& Vastaus) {
  FOppSivu = 1;
  // -1 means that the marker has not been met on this page. While FSummaHeaderRivi is negative,
  // cells go to the main grid.
  FSummaHeaderRivi = FYksSummaRivi = FTotalSummaRivi = -1;
  FFooterStart = 0;
  TServerGrid grid;
  OptOppLueGrid(grid, Vastaus);
  // Cells must be handled row by row from the left, as a marker affects the cells after it. The
  // reply's first column becomes -1: its markers work but its text is not printed.
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.ColCount(); ++c) KasitteleSolu(OptOppSolu(grid, r, c), r, c - 1);
}

void TOptOppLaskija::KasitteleSolu(const QString& Teksti, int VastausRivi, int Sarake) {
  // Rows count from the latest page change: after ###NEWPAGE### on reply row 40, reply row 41 is
  // row 1 of the new page.
  const int rivi = VastausRivi - FSivunVaihto;
  if (Teksti == QLatin1String("###NEWPAGE###")) {
    ++FOppSivu;
    FSivunVaihto = VastausRivi;
    // Prints the finished page and rebuilds the grids; the new index is set after that, on the
    // cleared table.
    VaihdaSivu();
    FTaulu->SetKetjuIdx(FOppSivu);
  } else if (Teksti.startsWith(QLatin1String("###NAME###"))) {
    // 10 is the length of the marker, so only the name after it remains.
    TTulostusCell* c = FTaulu->AddHeaderSolu(2, 1, Teksti.mid(10));
    c->SetColspan(4);
    c->Font()->SetSize(10);
    c->SetItalic(true);
  } else if (Teksti.startsWith(QLatin1String("###SUMHEADER###"))) {
    FSummaHeaderRivi = rivi;
    // Only the first sum header fixes where the footer begins. With it on row 12, a unit sum on
    // row 15 lands on footer row 3.
    if (FFooterStart == 0) FFooterStart = rivi;
  } else if (Teksti.startsWith(QLatin1String("###UNITSUM###"))) {
    FYksSummaRivi = rivi;
  } else if (Teksti == QLatin1String("###TOTALSUM###")) {
    FTotalSummaRivi = rivi;
    // The label stands where the marker does; the reply's first column is
    // never printed.
    if (Sarake >= 0) {
      TTulostusCell* c =
          FTaulu->AddFooterSolu(rivi - FFooterStart, Sarake, LocText(2572, QStringLiteral("Kaikki yhteensä")));
      MuotoileSolu(c, c->Text(), rivi, Sarake);
    }
  } else if (Sarake >= 0) {
    TTulostusCell* c = FSummaHeaderRivi < 0 ? FTaulu->AddSolu(rivi, Sarake, QString())
                                            : FTaulu->AddFooterSolu(rivi - FFooterStart, Sarake, QString());
    // The cell is still empty at this point, so the text is passed separately; the formatting
    // needs it to notice a new teacher or student.
    MuotoileSolu(c, Teksti, rivi, Sarake);
    c->SetText(Teksti);
  }
}

void TOptOppLaskija::MuotoileSolu(TTulostusCell* Solu, const QString& Teksti, int Rivi, int Sarake) {
  if (FSummaHeaderRivi < 0) {
    if (Sarake == 0) {
      // A non-empty first column starts a new teacher, and the student count begins again. Rows
      // that leave it empty continue the same teacher.
      if (!Teksti.isEmpty()) FOppRiviLkm = 0;
      FTaulu->MainGrid()->SetColWidth(0, 1000);
      Solu->SetColspan(3);
      Solu->SetBold(true);
      Solu->Font()->SetSize(10);
    }
    // Counted before the colour is chosen, so the student's own cell gets the right one. Rows with
    // an empty column 1 belong to the student above and keep that colour: the first and third
    // students are shaded, the second is not.
    if (Sarake == 1 && !Teksti.isEmpty()) ++FOppRiviLkm;
    if (Sarake == 5) Solu->SetHorizAlign(haCenter);
    if (Sarake == 6) Solu->SetHorizAlign(haLeft);
    if (Sarake > 0 && FOppRiviLkm % 2 == 1) Solu->SetBackColor(kOppRaita);
  } else {
    if (Sarake == 4) Solu->SetHorizAlign(haCenter);
    if (Sarake == 5) Solu->SetHorizAlign(haRight);
  }
  // Row numbers are never negative, so an unset -1 matches no row. A marker must stand before the
  // cells of its row for them to get this formatting.
  if (Rivi == FSummaHeaderRivi) {
    Solu->SetBold(true);
    Solu->SetBorderBits(4);
  }
  if (Rivi == FYksSummaRivi) {
    Solu->SetBold(true);
    Solu->SetBorderBits(1);
  }
  if (Rivi == FTotalSummaRivi) {
    Solu->Font()->SetSize(10);
    Solu->SetBold(true);
    if (TTulostusGrid* a = FTaulu->FooterGrid()) a->FindRow(Rivi - FFooterStart)->SetHeight(1000);
  }
}

// Printing comes before Clear, or the page would be lost. The row marks are reset because rows
// start from 0 again, and the titles are emptied because AlustaTuloste appends them anew.
void TOptOppLaskija::VaihdaSivu() {
  FTaulu->SetSelkarMode(true);
  FTaulu->SetVainSivutus(true);
  FTaulu->Print();
  FTaulu->Clear();
  FFooterStart = 0;
  FSummaHeaderRivi = FYksSummaRivi = FTotalSummaRivi = -1;
  FSarakkeet.clear();
  AlustaTuloste(0, 0);
}

// ---------------------------------------------------------------------------
// Totals per unit

TOptOppYhtLaskija::TOptOppYhtLaskija() { LuoTaulu(true, 3, false); }

// The table is made in the constructor and freed at each return here, so an object is good for one
// call.
void TOptOppYhtLaskija::Laske(const QByteArray& ValitutStr) {
  if (!KysyOptiot(7)) {
    VapautaTaulu();
    return;
  }
  FTaulu->ShowForm();
  // Rejected in the print form: the server is not asked at all.
  if (FTaulu->TulostusKohde() == Hylkaa) {
    VapautaTaulu();
    return;
  }
  {
    // The block ends the wait cursor's scope before the table is freed.
    TCursorScope odotus;
    TVuDerovuTalk* talk = SelkarTalk();
    const QByteArray vastaus = talk ? talk->LaskeOppSuoritusTyoMaarat(ValitutStr, FAlkuPvm, FLoppuPvm, 1, 1,
                                                                      FTulostaErittely ? 1 : 0, FOptStr)
                                    : QByteArray();
    TServerGrid grid;
    OptOppLueGrid(grid, vastaus);
    // The grids can be sized only once the reply is known. Two more columns are added inside: a
    // reply of 5 columns gives 6 here and 8 in the grids.
    AlustaTuloste(grid.ColCount() + 1, grid.RowCount());
    FTaulu->ParseSrvGrid(&grid, 2, false);
    FTaulu->Print();
  }
  VapautaTaulu();
}

void TOptOppYhtLaskija::AlustaTuloste(int Sarakkeita, int Riveja) {
  if (GlobalPrinter) GlobalPrinter->SetOrientation(vpoPortrait);
  const int leveys = GlobalPrinter ? GlobalPrinter->PageWidthmm() : 21000;
  const int korkeus = GlobalPrinter ? GlobalPrinter->PageHeightmm() : 29700;
  const int sarakkeet = Sarakkeita + 2;
  TTulostusGrid* h = FTaulu->CreateGrid({tgAll});
  FTaulu->SetHeaderGrid(h);
  h->SetLeft(0);
  h->SetTop(0);
  h->SetWidth(leveys);
  h->SetHeight(0);
  h->SetAutoHeight(true);
  h->SetVertMargin(50);
  h->SetHorizMargin(100);
  h->SetColCount(sarakkeet);
  h->SetRowCount(4);
  h->SetColWidth(0, 250);
  h->SetLastColToGridWidth(true);
  TTulostusGrid* m = FTaulu->CreateGrid({tgAll});
  FTaulu->SetMainGrid(m);
  m->SetLeft(0);
  m->SetTop(0);
  m->SetSpecialRules({RelativeFromHeader, RelativeFromFooter, LiftFooter});
  m->SetMarginFromHeader(0);
  m->SetMarginFromFooter(500);
  m->SetWidth(leveys);
  m->SetHeight(korkeus);
  // With no rows in the reply the grid's own row count stays.
  if (Riveja > 0) m->SetRowCount(Riveja);
  m->SetColCount(sarakkeet);
  m->SetColWidth(0, 250);
  m->SetHorizMargin(100);
  TTulostusGrid* a = FTaulu->CreateGrid({tgLastPage});
  FTaulu->SetFooterGrid(a);
  a->SetLeft(0);
  a->SetTop(0);
  a->SetWidth(leveys);
  a->SetAutoHeight(true);
  a->SetRowCount(4);
  a->SetColCount(sarakkeet);
  a->SetColWidth(0, 250);
  a->SetHorizMargin(100);
  a->SetLastColToGridWidth(true);
  TTulostusCell* otsikko = FTaulu->AddHeaderSolu(
      1, 1, LocText(2600, QStringLiteral("Opettajien tunnit yksiköittäin")) + QLatin1Char(' ') + OptOppAikaleima());
  // The title starts in column 1 and reaches the last one: 7 columns out of 8.
  otsikko->SetColspan(sarakkeet - 1);
  otsikko->Font()->SetSize(12);
  otsikko->SetBold(true);
}
