/*
 * Calculates student workdays in two ways. TSrvAkkTulostaja and TSrvAkkLaskuri send the task to
 * the server, the first printing the grid it returns, the second solving one missing value out of
 * start date, end date and day count. TAkkPaivaLaskija works in the client: it loads hour tables,
 * exceptions and days off, sums hours day by day for each student, then saves the results to cards
 * and prints them. TAkkLaskin uses the same tables to walk the calendar for a single date or
 * count. Cards must be read before the tables, and tables loaded before hours are summed.
 */
#include "registry/grades/akklaskenta.h"

#include <algorithm>
#include <cmath>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/HakuriviAsText.h"
#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "print/SrvGrid.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"
#include "record/kortti.h"
#include "platform/Format.h"
#include "Utils/Collation.h"

namespace {

// A date of fewer than 3 bytes, or one that cannot be unpacked, gives an empty text, so headings
// can be built without a check at each place.
QString AkkPvmTeksti(const QByteArray& Pvm) {
  if (Pvm.size() < 3) return {};
  try {
    return PvmRawToText(Pvm);
  } catch (const Exception&) {
    return {};
  }
}

// The logged user's school card: 0 (no school of one's own) is school 1.
int32_t AkkKouluNro() {
  TVuDerovuTalk* talk = SelkarTalk();
  const int32_t k = talk && talk->Oikeudet() ? talk->Oikeudet()->KouluIdx() : 0;
  return k > 0 ? k : 1;
}

TTulostusCell* AkkSolu(TTulostusGrid* G, int Rivi, int Sarake, const QString& Teksti) {
  TTulostusCell* c = G->CreateCell(Rivi, Sarake, 0);
  c->SetText(Teksti);
  return c;
}

}  // namespace

// ---------------------------------------------------------------------------
// TSrvAkkTulostaja

TSrvAkkTulostaja::TSrvAkkTulostaja() {
  if (GlobalPrinter) {
    // The orientation must be saved before it is changed. The flag tells the destructor that there
    // is something to restore; without a printer it stays false.
    GlobalPrinter->SaveOrientation();
    GlobalPrinter->SetOrientation(vpoLandscape);
    FSuuntaTallessa = true;
  }
  FTaulu = std::make_unique<TTulostusTauluSelkar>();
  FTaulu->SetTulosteNimi(LocText(4020, QStringLiteral("Opiskelijatyöpäivälaskenta")));
  // A list even when the server's reply marks no list-header row.
  FTaulu->SetLuettelo(true);
  // Rows count from 0, so this is the fourth row of the header grids made in Asettele, the one for
  // the column headings.
  FTaulu->SetLuetteloHeaderRivi(3);
}

TSrvAkkTulostaja::~TSrvAkkTulostaja() {
  FTaulu.reset();
  // The landscape page is this report's only.
  if (FSuuntaTallessa && GlobalPrinter) GlobalPrinter->RestoreOrientation();
}

// Builds the page: one header for the last page, one for the others, the main grid and a footer
// for the last page. c is the number of data columns used for the widths and spans, Rivit the
// number of rows in the main grid.
void TSrvAkkTulostaja::Asettele(int c, int Rivit) {
  TTulostusTauluSelkar& t = *FTaulu;
  // Without a printer the page is taken as a landscape A4 in hundredths of a millimetre.
  const int leveys = GlobalPrinter ? GlobalPrinter->PageWidthmm() : 29700;
  const int korkeus = GlobalPrinter ? GlobalPrinter->PageHeightmm() : 21000;
  const QString nyt = FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy hh\":\"nn\":\"ss"), Now());
  QString jakso = LocText(7921, QStringLiteral("Laskennan aikaväli")) + QLatin1Char(' ') + AkkPvmTeksti(FAlkuPvm) +
                  QStringLiteral(" - ") + AkkPvmTeksti(FLoppuPvm) + QStringLiteral(", ") +
                  LocText(62, QStringLiteral("Sivu")).toLower() + QStringLiteral(" ###PageNum### / ###PageCount###");
  TVuDerovuTalk* talk = SelkarTalk();
  if (talk && FSopimusIdx > 0)
    jakso += QStringLiteral("\r\n") + LocText(7914, QStringLiteral("Hankintasopimus")) + QStringLiteral(": ") +
             talk->GetWithParseri(QStringLiteral("hankintasop"), QStringLiteral("K2"), FSopimusIdx, nullptr, 0);
  if (talk && FRahoitusIdx > 0)
    jakso += QStringLiteral("\r\n") + LocText(4012, QStringLiteral("Rahoitusmuoto")) + QStringLiteral(": ") +
             talk->GetWithParseri(QStringLiteral("rahoitus"), QStringLiteral("L2&L3"), FRahoitusIdx, nullptr, 0);

  // Both headers come from this one builder, so their rows 0 to 2 stay alike. With c = 5 the grid
  // has columns 0 to 6: a cell from column 1 spans 6, and the last page's period line from column
  // 0 spans 7, so both end at the right edge.
  auto otsake = [&](TTulostusGridSivut Sivut, bool Viimeinen) {
    TTulostusGrid* h = t.CreateGrid(Sivut);
    h->SetLeft(0);
    h->SetTop(0);
    h->SetWidth(leveys);
    h->SetAutoHeight(true);
    h->SetVertMargin(50);
    h->SetRowCount(4);
    h->SetColCount(c + 2);
    h->SetColWidth(0, 250);
    h->SetHorizMargin(100);
    h->SetLastColToGridWidth(true);
    // Row 0 has text only for this search option; otherwise it stays empty and the other rows keep
    // their numbers.
    if (FHakuOptiot.Contains(aklLuokkaJaOpiskelijat)) {
      TTulostusCell* r0 = AkkSolu(h, 0, 1, LocText(7923, QStringLiteral("Laskenta suunnitellun opiskelijamäärän mukaan")));
      r0->SetColspan(c + 1);
      r0->Font()->SetSize(12);
      r0->SetBold(true);
    }
    QString otsikko = LocText(4020, QStringLiteral("Opiskelijatyöpäivälaskenta"));
    if (Viimeinen) otsikko += QStringLiteral(", ") + LocText(7917, QStringLiteral("koontitulosteet"));
    TTulostusCell* r1 = AkkSolu(h, 1, 1, otsikko + QLatin1Char(' ') + nyt);
    r1->SetColspan(c + 1);
    r1->Font()->SetSize(12);
    r1->SetBold(true);
    TTulostusCell* r2 = AkkSolu(h, 2, Viimeinen ? 0 : 1, jakso);
    r2->SetColspan(Viimeinen ? c + 2 : c + 1);
    r2->SetBold(true);
    return h;
  };
  TTulostusGrid* viimeinen = otsake({tgLastPage}, true);
  TTulostusGrid* muut = otsake({tgFirstPage, tgMiddlePage}, false);
  // Laske finds the last page's header as HeaderItem(0) and the other through HeaderGrid(), so
  // this order must be kept.
  t.SetHeaderGrid(viimeinen);
  t.SetHeaderGrid(muut);

  TTulostusGrid* m = t.CreateGrid({tgAll});
  t.SetMainGrid(m);
  m->SetLeft(0);
  m->SetTop(0);
  m->SetSpecialRules({RelativeFromHeader, RelativeFromFooter, LiftFooter});
  m->SetMarginFromHeader(0);
  m->SetMarginFromFooter(500);
  m->SetWidth(leveys);
  m->SetHeight(korkeus);
  m->SetColCount(c + 2);
  m->SetColWidth(0, 250);
  m->SetHorizMargin(100);
  m->SetRowCount(Rivit);

  TTulostusGrid* f = t.CreateGrid({tgLastPage});
  t.SetFooterGrid(f);
  f->SetLeft(250);
  f->SetTop(0);
  f->SetWidth(leveys - 500);
  f->SetAutoHeight(true);
  // Column 0 has no width and the text starts in column 1. Laske adds its extra rows to this grid.
  f->SetRowCount(4);
  f->SetColCount(c + 3);
  f->SetColWidth(0, 0);
  f->SetHorizMargin(100);
}

// Shows the print dialog, asks the server for the report, lays the page out by the size of the
// reply and prints it. The result is false on each path, also after printing, so it does not tell
// whether a report came out.
bool TSrvAkkTulostaja::Laske() {
  TTulostusTauluSelkar& t = *FTaulu;
  t.SetParentForm(FParentForm);
  t.ShowForm();
  if (t.TulostusKohde() == Hylkaa) return false;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return false;
  TServerGrid grid;
  TCursorScope tiimalasi;
  // The field's readable name is looked up only when a field was chosen and no name given; the
  // name found is kept for the next call.
  if (FMuuNimi.isEmpty() && !FMuuKentta.isEmpty()) {
    TKanta* opp = ClientKannat() ? ClientKannat()->FindRekByName(QStringLiteral("OppHenk")) : nullptr;
    FMuuNimi = KannanHakuriviAsText(opp, FMuuKentta);
  }
  const QByteArray vastaus = talk->LaskeOpiskelijatyopaivaRaportti(
      FKanta, FKortit, FAlkuPvm, FLoppuPvm, StrToRaw(FMuuKentta), FMuuNimi, FOppAakkostus, FTulTiedot, FOptiot,
      FTallenna, FOppLuokittain, 0, FHakuOptiot, FSopimusIdx, FRahoitusIdx, 0);
  try {
    // A reply that cannot be read leaves an empty grid, and the layout below goes on with that.
    grid.SetDataString(vastaus);
  } catch (const ESrvGridVirhe&) {
    grid.Clear();
  }
  try {
    Asettele(grid.ColCount() + 1, grid.RowCount());
    t.ParseSrvGrid(&grid, 3, false);
  } catch (const ESrvGridVirhe&) {
    // A malformed reply prints only the headings.
    t.Clear();
    // The table was cleared with its grids, so the layout is made again, now for one data column
    // and no rows.
    grid.Clear();
    Asettele(1, 0);
  }
  // The column headings of the reply go on the last page's header too: the
  // reply fills only the first and middle pages' header, and the last page
  // of a report over several pages would print its rows without headings.
  TTulostusGrid* muut = t.HeaderGrid();
  TTulostusGrid* viimeinen = t.HeaderItem(0);
  if (muut && viimeinen && muut != viimeinen) {
    for (int i = 0; i < muut->Cells()->Count(); ++i) {
      auto* solu = dynamic_cast<TTulostusCell*>(muut->CellItem(i));
      // Rows 0 to 2 were written into both headers by Asettele. Only the rows from 3 on, which the
      // reply filled, are copied.
      if (!solu || solu->RowNumber() < 3) continue;
      TTulostusCell* kopio = AkkSolu(viimeinen, solu->RowNumber(), solu->ColNumber(), solu->Text());
      kopio->SetBold(solu->Bold());
      kopio->SetBorderBits(solu->BorderBits());
      kopio->SetColspan(solu->Colspan());
    }
  }
  if (!FLisatietoStr.isEmpty()) {
    TTulostusGrid* f = t.FooterGrid();
    f->SetLastColToGridWidth(true);
    // The text begins in column 1, so it covers all columns but the first: 7 of 8.
    const int span = f->ColCount() - 1;
    // After the footer rows the server's reply filled, so none of them collides with ours.
    int r = 0;
    // Finds the first free footer row. If the reply filled rows 0 and 1, r becomes 2: a blank line
    // goes to row 2, the heading to 3, the text to 4 and a closing blank line to 5.
    for (int i = 0; i < f->Cells()->Count(); ++i)
      if (auto* solu = dynamic_cast<TTulostusCell*>(f->CellItem(i))) r = std::max(r, solu->RowNumber() + 1);
    AkkSolu(f, r, 1, QStringLiteral(" "));
    TTulostusCell* otsikko = AkkSolu(f, r + 1, 1, LocText(100, QStringLiteral("Lisätietoja")));
    otsikko->SetBold(true);
    otsikko->SetBorderBits(15);
    otsikko->SetColspan(span);
    TTulostusCell* teksti = AkkSolu(f, r + 2, 1, FLisatietoStr);
    teksti->SetBorderBits(15);
    teksti->SetColspan(span);
    if (TTulostusRow* rivi = f->FindRow(r + 2)) rivi->SetAutoHeightIncByRivi(true);
    AkkSolu(f, r + 3, 1, QStringLiteral(" "));
  }
  t.Print();
  return false;
}

// ---------------------------------------------------------------------------
// TSrvAkkLaskuri

QString TSrvAkkLaskuri::FinAloitusPvm() const { return AkkPvmTeksti(FAlkuPvm); }
QString TSrvAkkLaskuri::FinPaattymisPvm() const { return AkkPvmTeksti(FLoppuPvm); }

// Solves the third value when exactly two of start date, end date and day count are given. The
// given ones are marked in FOptiot as 1, 2 and 4, so a start date and a count make 5 and the end
// date is the one to solve.
bool TSrvAkkLaskuri::Laske() {
  int lkm = 0;
  FOptiot = 0;
  if (!FAlkuPvm.isEmpty()) {
    FOptiot += 1;
    ++lkm;
  }
  if (!FLoppuPvm.isEmpty()) {
    FOptiot += 2;
    ++lkm;
  }
  // A count of 0 or less means "not given".
  if (FPvmLkm > 0) {
    FOptiot += 4;
    ++lkm;
  }
  const QString otsikko = LocText(2793, QStringLiteral("Työpäivälaskin"));
  if (lkm > 2) {
    ShowIconMessage(LocText(6393, QStringLiteral("Liikaa arvoja!")), otsikko, IDI_INFORMATION, FParentForm);
    return false;
  }
  if (lkm < 2) {
    ShowIconMessage(LocText(6394, QStringLiteral("Liian vähän arvoja!")), otsikko, IDI_INFORMATION, FParentForm);
    return false;
  }
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FKanta) return false;
  // For the contract register the user's school card is sent in place of the selected cards.
  QByteArray kortit = FKortit;
  if (FKanta->Nimi().compare(QStringLiteral("hankintasop"), Qt::CaseInsensitive) == 0)
    kortit = IntToRaw(AkkKouluNro());
  // The values are joined without separators, so their order and sizes are part of the message:
  // hours as a double, the student count as a small integer, then the teaching hours as they are.
  const QByteArray muu = DoubleToRaw(FTuntejaOTP) + SmallIntToRaw(FOppLkm) + FOpetustunnit;
  // The same call as for the printed report, but here the options go out negated, for example -5
  // for a start date and a count.
  const QByteArray vastaus = talk->LaskeOpiskelijatyopaivaRaportti(
      FKanta, kortit, FAlkuPvm, FLoppuPvm, muu, QString(), QString(), QByteArray(), -FOptiot, false, false,
      static_cast<int32_t>(FPvmLkm), TArvKirjaLaskentaOpts{}, 0, 0, 0);
  // Positions count from 1. UnpackLen16 moves pos past the answer, and bytes left after it hold a
  // message for the user. The answer is stored even when a message is shown.
  int pos = 1;
  const QByteArray arvo = UnpackLen16(vastaus, pos);
  if (pos <= vastaus.size()) {
    const QString viesti = UnpackText16(vastaus, pos);
    if (!viesti.isEmpty())
      ShowIconMessage(viesti, LocText(4020, QStringLiteral("Opiskelijatyöpäivälaskenta")), IDI_WARNING, FParentForm);
  }
  // The answer goes to the value whose bit is missing; if both dates were given it is the count,
  // where an unreadable number gives 0. Once all three are filled, a new calculation needs one of
  // them emptied first, or it stops at "too many values".
  if ((FOptiot & 1) == 0)
    FAlkuPvm = arvo;
  else if ((FOptiot & 2) == 0)
    FLoppuPvm = arvo;
  else
    FPvmLkm = RawStrToFloatDef(arvo, 0);
  return true;
}

// ---------------------------------------------------------------------------
// The client engine

QList<QByteArray> AkkKenttaRivit(const QByteArray& Data) {
  // Splits a multi-row field: a 2-byte row count, then rows that each carry a 16-bit length.
  // Positions count from 1, so the first row starts at 3.
  QList<QByteArray> rivit;
  if (Data.size() < 2) return rivit;
  const int lkm = RawToSmallInt(Data.left(2));
  int pos = 3;
  // The loop also stops at the end of the data, so a count larger than the content gives fewer
  // rows and no reading past the end.
  for (int i = 0; i < lkm && pos <= Data.size(); ++i) rivit << UnpackLen16(Data, pos);
  return rivit;
}

namespace {

// A row too short for a date gives 0 but still counts as a row, so dates and hours with the same
// index stay paired.
TDateTime AkkRiviPvm(const QByteArray& Rivi) { return Rivi.size() >= 3 ? PvmRawToDate(Rivi, true) : 0; }

double AkkRiviLuku(const QByteArray& Rivi) { return RawStrToFloatDef(Rivi.trimmed(), 0); }

}  // namespace

TAkkPaivaLaskija::TAkkPaivaLaskija() = default;
TAkkPaivaLaskija::~TAkkPaivaLaskija() {
  // Needed when a report was begun or cancelled without reaching TulostaRaportti, which otherwise
  // restores the page itself. The table goes before the printer's orientation changes back.
  FTaulu.reset();
  if (FSuuntaTallessa && GlobalPrinter) GlobalPrinter->RestoreOrientation();
}

void TAkkPaivaLaskija::SetPvmAlkuBin(const QByteArray& Value) { FPvmAlku = AkkPvmTeksti(Value); }
void TAkkPaivaLaskija::SetPvmLoppuBin(const QByteArray& Value) { FPvmLoppu = AkkPvmTeksti(Value); }

// Makes one table for each start date. Tunnit[j - 1] holds the hours of weekday j, with one row
// per table: Tunnit[0][2] is Monday in the third table. Rows beyond the number of dates are
// ignored, and a missing row leaves the table's initial value.
void TAkkPaivaLaskija::LataaTaulut(const QList<QByteArray>& Pvmt, const QList<QByteArray> Tunnit[7]) {
  FTuntimaarat.clear();
  for (const QByteArray& p : Pvmt) {
    auto t = std::make_unique<TAkkTuntiTaulu>();
    t->Pvm = AkkRiviPvm(p);
    FTuntimaarat.push_back(std::move(t));
  }
  for (int j = 1; j <= 7; ++j)
    for (int i = 0; i < Tunnit[j - 1].size() && i < static_cast<int>(FTuntimaarat.size()); ++i)
      FTuntimaarat[static_cast<size_t>(i)]->Tunnit[j] = AkkRiviLuku(Tunnit[j - 1][i]);
}

// Joins the common exceptions and the student's own into two parallel lists, so that the sums need
// not tell them apart.
void TAkkPaivaLaskija::LataaPoikkeukset(const QList<QByteArray>& Pvmt, const QList<QByteArray>& Tunnit,
                                        const QList<QByteArray>& OmatPvmt, const QList<QByteArray>& OmatTunnit) {
  FPoikkeusPvm.clear();
  FPoikkeusTun.clear();
  for (const QByteArray& p : Pvmt) FPoikkeusPvm.push_back(AkkRiviPvm(p));
  for (const QByteArray& p : OmatPvmt) FPoikkeusPvm.push_back(AkkRiviPvm(p));
  // Pads the common hours up to the number of common dates. With 3 dates and 2 hour rows one empty
  // row is added, and the student's own hours begin at index 3 like the own dates.
  QList<QByteArray> tunnit = Tunnit;
  while (tunnit.size() < Pvmt.size()) tunnit << QByteArray();
  tunnit += OmatTunnit;
  // A date without an hour row gets 0 hours, which keeps both lists equally long.
  for (size_t i = 0; i < FPoikkeusPvm.size(); ++i)
    FPoikkeusTun.push_back(static_cast<qsizetype>(i) < tunnit.size() ? AkkRiviLuku(tunnit[static_cast<qsizetype>(i)]) : 0);
}

// Fills the days off from the calendar register by a search that returns the date text as the name
// of each hit. If the session or the register is missing, the list stays empty.
void TAkkPaivaLaskija::LataaKalenteri() {
  FVapaapaivat.clear();
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !ClientKannat() || !ClientKannat()->FindRekByName(QStringLiteral("kalenteri"))) return;
  TPikaHakuOsumat osumat;
  try {
    talk->HaeHaku(QStringLiteral("kalenteri"), QStringLiteral("K2<>\"\" AND N3=1"), QStringLiteral("#K2"), osumat);
  } catch (const Exception&) {
    // Without the calendar every day is a teaching day.
    return;
  }
  for (const TPikaHakuOsuma& o : osumat) {
    // Texts that do not normalize to a date are left out.
    const QString pvm = NormalizePvmText(o.Nimi.trimmed());
    if (!pvm.isEmpty()) FVapaapaivat.push_back(PvmTextToDate(pvm));
  }
}

// Picks the table in force on d: the latest one starting on or before it, whatever the order in
// the list. With tables from 1 August and 1 January, 15 December uses the August one. A table with
// no date has Pvm 0 and so serves the days before the first dated one. Null means that no table
// has started yet.
const TAkkTuntiTaulu* TAkkPaivaLaskija::Taulu(TDateTime d) const {
  const TAkkTuntiTaulu* paras = nullptr;
  for (const auto& t : FTuntimaarat)
    if (t->Pvm <= d && (!paras || t->Pvm > paras->Pvm)) paras = t.get();
  return paras;
}

double TAkkPaivaLaskija::PaivanTunnit(TDateTime d) const {
  const TAkkTuntiTaulu* t = Taulu(d);
  // The index is the ISO weekday, 1 for Monday to 7 for Sunday, which is why Tunnit is filled from
  // 1. A day before the first table has 0 hours.
  return t ? t->Tunnit[IsoDayOfWeek(d)] : 0;
}

// The time of day is cut off, since the days off are whole dates.
bool TAkkPaivaLaskija::Opetuspaiva(TDateTime d) const {
  return std::find(FVapaapaivat.begin(), FVapaapaivat.end(), std::floor(d)) == FVapaapaivat.end();
}

// Adds up all exceptions of one day, so two on the same date both count. The comparison is exact:
// d must be a whole date.
double TAkkPaivaLaskija::Poikkeukset(TDateTime d) const {
  double s = 0;
  for (size_t i = 0; i < FPoikkeusPvm.size(); ++i)
    if (FPoikkeusPvm[i] == d) s += FPoikkeusTun[i];
  return s;
}

// Sums the hours from Pvm1 to Pvm2, both days included. Exceptions come on top and count on days
// off too: Monday to Friday at 6 hours with Wednesday off and an exception of 3 hours on it gives
// 24 + 3 = 27. A start on a later day than the end gives 0.
double TAkkPaivaLaskija::LaskeTunteja(TDateTime Pvm1, TDateTime Pvm2) const {
  double s = 0;
  for (TDateTime d = std::floor(Pvm1); d <= Pvm2; d += 1)
    if (Opetuspaiva(d)) s += PaivanTunnit(d);
  for (size_t i = 0; i < FPoikkeusPvm.size(); ++i)
    if (FPoikkeusPvm[i] >= std::floor(Pvm1) && FPoikkeusPvm[i] <= Pvm2) s += FPoikkeusTun[i];
  return s;
}

// ---------------------------------------------------------------------------
// TAkkLaskin

TAkkLaskin::TAkkLaskin() : FKouluNro(AkkKouluNro()) {
  LataaKoulu();
  LataaKalenteri();
}

// Reads the school card's tables. The old ones are cleared first, so a missing register or card
// leaves them empty, and Laske then tells the user instead of counting with old data.
void TAkkLaskin::LataaKoulu() {
  FTuntimaarat.clear();
  FPoikkeusPvm.clear();
  FPoikkeusTun.clear();
  TKanta* kanta = ClientKannat() ? ClientKannat()->FindRekByName(QStringLiteral("KoulunTiedot")) : nullptr;
  if (!kanta) return;
  TRekKortti kortti;
  kortti.SetKanta(kanta);
  if (!kortti.Read(FKouluNro)) return;
  bool ok = false;
  const int pituus = RawToStr(kortti.Get(531)).trimmed().toInt(&ok);
  // Only a text that is not a whole number falls back to 7. A readable 0 or negative length is
  // kept here and turned away in Laske.
  FPaivaPituus = ok ? pituus : 7;
  QList<QByteArray> tunnit[7];
  // Field 510 holds the start dates, 511 to 517 the hours of Monday to Sunday.
  for (int j = 0; j < 7; ++j) tunnit[j] = AkkKenttaRivit(kortti.Get(511 + j));
  LataaTaulut(AkkKenttaRivit(kortti.Get(510)), tunnit);
  LataaPoikkeukset(AkkKenttaRivit(kortti.Get(520)), AkkKenttaRivit(kortti.Get(521)));
}

// Tells whether a forward walk from d can still meet hours: in the table in force, in one that
// starts later, or in an exception from d on.
bool TAkkLaskin::TuntejaTulossa(TDateTime d) const {
  const TAkkTuntiTaulu* nyt = Taulu(d);
  for (const auto& t : FTuntimaarat) {
    // A table that started earlier and has been replaced by a newer one can give no more hours.
    if (t.get() != nyt && t->Pvm <= d) continue;
    for (int j = 1; j <= 7; ++j)
      if (t->Tunnit[j] > 0) return true;
  }
  for (size_t i = 0; i < FPoikkeusPvm.size(); ++i)
    if (FPoikkeusPvm[i] >= d && FPoikkeusTun[i] > 0) return true;
  return false;
}

// Turns n workdays into hours and uses them up day by day in the direction of Suunta; the start
// day counts too. With 3 days of 7 hours and 6 hours on each weekday, a walk from Monday goes 21,
// 15, 9, 3, -3 and ends on Thursday. A request below one hour returns the start day.
QString TAkkLaskin::Kavele(TDateTime d, double n, int Suunta) {
  d = std::floor(d);
  double r = n * FPaivaPituus;
  while (r >= 1) {
    if (Opetuspaiva(d)) r -= PaivanTunnit(d);
    r -= Poikkeukset(d);
    // Tested before the step, so the day that used up the hours is the one returned.
    if (r <= 0) break;
    d += Suunta;
    // Without a table that could still give hours the walk would not end.
    const bool loppui = Suunta < 0 ? Taulu(d) == nullptr : !TuntejaTulossa(d);
    if (loppui) {
      ShowIconMessage(LocText(4010, QStringLiteral("Annetulta aikaväliltä ei löydy tarpeeksi opetuspäiviä "
                                                   "tuntimäärätaulukon tiedoilla.")),
                      LocText(4009, QStringLiteral("Päivämäärän laskenta")), IDI_WARNING, FForm);
      // The user has been warned, and the day reached so far is still the result.
      break;
    }
  }
  return DateToPvmText(d);
}

// Solves the value that FLaskinMode names from the other two. The checks before the switch must
// come first: without a table there are no hours to walk through, and the day length is a divisor
// below.
bool TAkkLaskin::Laske() {
  // The school card is read again before each calculation while FValmis is not set, so tables
  // filled in meanwhile are used.
  if (!FValmis) LataaKoulu();
  if (FTuntimaarat.empty()) {
    ShowIconMessage(LocText(4022, QStringLiteral("Koulun tiedoissa päiväkohtainen tuntimäärätaulukko tyhjä. "
                                                 "Täydennä tiedot ennen laskentaa!")),
                    LocText(4021, QStringLiteral("Päivien tunnit täyttämättä")), IDI_WARNING, FForm);
    return false;
  }
  if (FPaivaPituus <= 0) {
    // A workday of no hours would divide by zero.
    ShowIconMessage(QStringLiteral("Koulun tiedoissa opiskelijatyöpäivän tuntimäärä (kenttä 531) on %1. "
                                   "Täydennä tiedot ennen laskentaa!")
                        .arg(FPaivaPituus),
                    LocText(4021, QStringLiteral("Päivien tunnit täyttämättä")), IDI_WARNING, FForm);
    return false;
  }
  const QString alku = NormalizePvmText(FPvmAlku);
  const QString loppu = NormalizePvmText(FPvmLoppu);
  switch (FLaskinMode) {
    case akkLasAlku:
      if (loppu.isEmpty()) return false;
      // The walk goes backwards from the end date; the next case goes forwards from the start
      // date.
      FPvmAlku = Kavele(PvmTextToDate(loppu), FPaivaLkm, -1);
      break;
    case akkLasLoppu:
      if (alku.isEmpty()) return false;
      FPvmLoppu = Kavele(PvmTextToDate(alku), FPaivaLkm, 1);
      break;
    case akkLasLkm: {
      if (alku.isEmpty() || loppu.isEmpty()) return false;
      const TDateTime a = PvmTextToDate(alku);
      const TDateTime b = PvmTextToDate(loppu);
      // Hours are summed as whole numbers: a day or an exception of 6.5 hours counts as 6. Both
      // end dates are included.
      int64_t tunnit = 0;
      for (TDateTime d = a; d <= b; d += 1)
        if (Opetuspaiva(d)) tunnit += static_cast<int64_t>(PaivanTunnit(d));
      for (size_t i = 0; i < FPoikkeusPvm.size(); ++i)
        if (FPoikkeusPvm[i] >= a && FPoikkeusPvm[i] <= b) tunnit += static_cast<int64_t>(FPoikkeusTun[i]);
      // The division is made in floating point: 30 hours at 7 a day give about 4.29 days.
      FPaivaLkm = static_cast<double>(tunnit) / FPaivaPituus;
      break;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Classes and students

namespace {

// Two decimals for texts. The sums themselves are kept unrounded, so rounding errors do not add up
// in the totals.
double AkkPyorista(double X) { return std::round(X * 100.0) / 100.0; }
QString AkkLukuTeksti(double X) { return FloatToStr(AkkPyorista(X)); }

TDateTime AkkKorttiPvm(TRekKortti* K, int32_t Kentta) { return K ? AkkRiviPvm(K->Get(Kentta)) : 0; }

double AkkKorttiLuku(TRekKortti* K, int32_t Kentta) {
  return K ? StrToFloatDefAny(RawToStr(K->Get(Kentta)).trimmed(), 0) : 0;
}

// A link value: stored as a 4-byte number (older cards as text).
int32_t AkkKorttiLinkki(TRekKortti* K, int32_t Kentta) {
  if (!K) return 0;
  const QByteArray b = K->Get(Kentta);
  if (b.size() == 4) return RawToInt(b);
  // An empty or unreadable text gives 0, which the callers take as "no link".
  return RawToStr(b).trimmed().toInt();
}

}  // namespace

// Prepares the registers, the two working cards and the two change sets once per object. Both
// calculations call it first, since LaskeLista uses these without checking that they exist.
void TAkkPaivaLaskija::Alusta() {
  if (FAlustettu) return;
  FAlustettu = true;
  TClientKannat* kannat = ClientKannat();
  FLkKanta = kannat ? kannat->FindRekByName(QStringLiteral("Lk")) : nullptr;
  FLkKortti = std::make_unique<TRekKortti>();
  FLkKortti->SetKanta(FLkKanta);
  FOppKortti = std::make_unique<TRekKortti>();
  FOppKortti->SetKanta(kannat ? kannat->FindRekByName(QStringLiteral("OppHenk")) : nullptr);
  FOppMuutokset = std::make_unique<TMuutokset>();
  FOppMuutokset->SetKanta(kannat ? kannat->FindRekByName(QStringLiteral("OppHenk")) : nullptr);
  FLkMuutokset = std::make_unique<TMuutokset>();
  FLkMuutokset->SetKanta(FLkKanta);
  LataaKalenteri();
}

bool TAkkPaivaLaskija::LuoRaportti() {
  // The flag guards against saving twice: a second save would record the landscape page as the one
  // to return to.
  if (GlobalPrinter && !FSuuntaTallessa) {
    GlobalPrinter->SaveOrientation();
    GlobalPrinter->SetOrientation(vpoLandscape);
    FSuuntaTallessa = true;
  }
  FTaulu = std::make_unique<TTulostusTauluSelkar>();
  TTulostusTauluSelkar& t = *FTaulu;
  t.SetTulosteNimi(LocText(4020, QStringLiteral("Opiskelijatyöpäivälaskenta")));
  t.ShowForm();
  // The user cancelled. Without a table the callers return before anything is calculated or saved.
  if (t.TulostusKohde() == Hylkaa) {
    FTaulu.reset();
    return false;
  }
  const int leveys = GlobalPrinter ? GlobalPrinter->PageWidthmm() : 29700;
  const int korkeus = GlobalPrinter ? GlobalPrinter->PageHeightmm() : 21000;
  TTulostusGrid* h = t.CreateGrid({tgAll});
  t.SetHeaderGrid(h);
  h->SetLeft(0);
  h->SetTop(0);
  h->SetWidth(leveys);
  h->SetAutoHeight(true);
  h->SetVertMargin(100);
  h->SetHorizMargin(100);
  h->SetRowCount(4);
  // Column 0 is the left margin, and the widest report, the one by student, fills columns 1 to 10.
  h->SetColCount(11);
  h->SetColWidth(0, 1500);
  for (int r : {0, 2})
    if (TTulostusRow* rivi = h->FindRow(r)) rivi->SetHeight(500);
  TTulostusGrid* m = t.CreateGrid({tgAll});
  t.SetMainGrid(m);
  m->SetLeft(0);
  m->SetTop(0);
  m->SetWidth(leveys);
  m->SetHeight(korkeus);
  m->SetSpecialRules({RelativeFromHeader});
  m->SetHorizMargin(100);
  m->SetVertMargin(100);
  m->SetColCount(11);
  m->SetColWidth(0, 1500);
  if (FLogMode != akklogRahoitus) m->SetColWidth(1, 5000);
  t.SetLuettelo(true);
  t.SetLuetteloHeaderRivi(3);

  const QString nyt = FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy hh\":\"nn\":\"ss"), Now());
  TTulostusCell* otsikko = AkkSolu(h, 1, 1, LocText(4020, QStringLiteral("Opiskelijatyöpäivälaskenta")) +
                                                QLatin1Char(' ') + nyt);
  otsikko->SetColspan(9);
  otsikko->Font()->SetSize(12);
  otsikko->SetBold(true);
  if (FLogMode == akklogRahoitus) {
    TTulostusCell* jakso = AkkSolu(h, 2, 1, LocText(4013, QStringLiteral("Aikaväliltä")) + QLatin1Char(' ') +
                                                FPvmAlku + QLatin1Char('-') + FPvmLoppu);
    jakso->SetColspan(9);
    jakso->Font()->SetSize(10);
    jakso->SetBold(true);
  }
  struct TOtsake {
    int32_t Nro;
    const char* Oletus;
  };
  // The order of the headings must match the cells that LaskeLista passes to Rivi and the places
  // that TulostaRaportti fills. A column added here has to be added in both.
  std::vector<TOtsake> otsakkeet;
  if (FLogMode == akklogLuokat)
    otsakkeet = {{31, "Luokka"}, {85, "Alkaa"}, {134, "Päättyy"}, {91, "Opiskelijoita"}, {64, "Tunteja"},
                 {4018, "Päiviä"}, {4015, "Vuosia"}, {4016, "Tutkinto"}, {4017, "Sopimusnro"}};
  else if (FLogMode == akklogRahoitus)
    otsakkeet = {{4012, "Rahoitusmuoto"}, {91, "Opiskelijoita"}, {64, "Tunteja"}, {4018, "Päiviä"}, {4015, "Vuosia"}};
  else
    otsakkeet = {{33, "Opiskelija"}, {31, "Luokka"},  {85, "Alkaa"},    {134, "Päättyy"}, {4019, "Kesk. tunteja"},
                 {64, "Tunteja"},    {4018, "Päiviä"}, {4015, "Vuosia"}, {4016, "Tutkinto"}, {4017, "Sopimusnro"}};
  for (size_t i = 0; i < otsakkeet.size(); ++i)
    AkkSolu(h, 3, static_cast<int>(i) + 1, LocText(otsakkeet[i].Nro, QString::fromUtf8(otsakkeet[i].Oletus)))
        ->SetBorderBits(4);
  FTulRivi = 0;
  return true;
}

// Cell i goes to column i + 1, under the heading with the same index. Empty texts must be passed
// too, or the later cells would shift to the left.
void TAkkPaivaLaskija::Rivi(const QStringList& Solut) {
  if (!FTaulu) return;
  for (int i = 0; i < Solut.size(); ++i)
    FTaulu->AddSolu(FTulRivi, i + 1, Solut[i])->SetVertAlign(vaBottom);
  ++FTulRivi;
}

// Adds an empty row and the totals, prints, and then drops the table, so a second call does
// nothing.
void TAkkPaivaLaskija::TulostaRaportti() {
  if (!FTaulu) return;
  Rivi({QStringLiteral(" ")});
  // Ten places cover the longest row; those not set below stay empty, such as the degree and
  // contract columns.
  QStringList yht(10);
  yht[0] = LocText(24, QStringLiteral("Yhteensä")) + QLatin1Char(' ') +
           LocText(4014, QStringLiteral("(miehiä/naisia)"));
  // Reads like "25 (12/13)": all students, then men and women. Students with another gender code
  // are only in the first number, so the parts may add up to less.
  const QString lkm = QStringLiteral("%1 (%2/%3)").arg(FOppLkm).arg(FLkmM).arg(FLkmN);
  const QString alku = NormalizePvmText(FPvmAlku), loppu = NormalizePvmText(FPvmLoppu);
  if (FLogMode == akklogLuokat) {
    yht[3] = lkm;
    yht[1] = alku;
    yht[2] = loppu;
    yht[4] = AkkLukuTeksti(FKaikkiTuntiSumma);
    yht[5] = AkkLukuTeksti(FKaikkiPaivaSumma);
    yht[6] = AkkLukuTeksti(FKaikkiVuosiSumma);
  } else if (FLogMode == akklogRahoitus) {
    yht[1] = lkm;
    yht[2] = AkkLukuTeksti(FKaikkiTuntiSumma);
    yht[3] = AkkLukuTeksti(FKaikkiPaivaSumma);
    yht[4] = AkkLukuTeksti(FKaikkiVuosiSumma);
  } else {
    yht[1] = lkm;
    yht[2] = alku;
    yht[3] = loppu;
    yht[5] = AkkLukuTeksti(FKaikkiTuntiSumma);
    yht[6] = AkkLukuTeksti(FKaikkiPaivaSumma);
    yht[7] = AkkLukuTeksti(FKaikkiVuosiSumma);
  }
  Rivi(yht);
  FTaulu->Print();
  FTaulu.reset();
  if (FSuuntaTallessa && GlobalPrinter) GlobalPrinter->RestoreOrientation();
  // Cleared so that the destructor does not restore a second time and the next report saves the
  // orientation anew.
  FSuuntaTallessa = false;
}

// Loads the tables for the student in FOppKortti. The student's own hour table replaces the
// class's as a whole, while exceptions are added from both. Both cards must hold the right student
// and class already.
void TAkkPaivaLaskija::LataaOppilaanTaulut() {
  TRekKortti* o = FOppKortti.get();
  TRekKortti* l = FLuokka > 0 ? FLkKortti.get() : nullptr;
  const bool omat = !AkkKenttaRivit(o->Get(10500)).isEmpty();
  TRekKortti* lahde = omat ? o : l;
  // Both cards use the same layout from different base numbers: dates in 10500 and hours in 10501
  // to 10507 for the student, 500 and 501 to 507 for the class.
  const int32_t pohja = omat ? 10500 : 500;
  QList<QByteArray> tunnit[7];
  for (int j = 0; j < 7; ++j) tunnit[j] = lahde ? AkkKenttaRivit(lahde->Get(pohja + 1 + j)) : QList<QByteArray>();
  LataaTaulut(lahde ? AkkKenttaRivit(lahde->Get(pohja)) : QList<QByteArray>(), tunnit);
  LataaPoikkeukset(l ? AkkKenttaRivit(l->Get(520)) : QList<QByteArray>(),
                   l ? AkkKenttaRivit(l->Get(521)) : QList<QByteArray>(), AkkKenttaRivit(o->Get(10520)),
                   AkkKenttaRivit(o->Get(10521)));
}

// Makes FRahoitusmuoto point to the entry of this funding card, adding it on first use.
// Consecutive students with the same funding skip the search.
void TAkkPaivaLaskija::ValitseRahoitusmuoto(int32_t Kortti) {
  if (FRahoitusmuoto && FRahoitusmuoto->kortti == Kortti) return;
  for (const auto& r : FRmList)
    if (r->kortti == Kortti) {
      FRahoitusmuoto = r.get();
      return;
    }
  auto uusi = std::make_unique<TAkkRahoitusMuoto>();
  uusi->kortti = Kortti;
  TVuDerovuTalk* talk = SelkarTalk();
  uusi->Nimi = Kortti <= 0 || !talk
                   ? LocText(4011, QStringLiteral("- ei rahoitusmuotoa -"))
                   : talk->GetWithParseri(QStringLiteral("rahoitus"), QStringLiteral("L2&L3"), Kortti, nullptr, 0);
  // Taken before the entry is moved into the list. The list holds pointers, so later insertions do
  // not move the entry itself.
  FRahoitusmuoto = uusi.get();
  // Inserts by name in Finnish order, so the report rows need no sorting afterwards.
  auto paikka = std::find_if(FRmList.begin(), FRmList.end(),
                             [&](const auto& r) { return CompareTextFi(r->Nimi, FRahoitusmuoto->Nimi) > 0; });
  FRmList.insert(paikka, std::move(uusi));
}

// Calculates hours, days and years for each student within the packed period, and adds them to the
// totals and the change sets. Luokka is the class being calculated, or null for a free list of
// students. Nothing happens without students or with either end of the period missing.
void TAkkPaivaLaskija::LaskeLista(const std::vector<int32_t>& Oppilaat, TRekKortti* Luokka) {
  if (Oppilaat.empty() || FAlkuPvmPack.isEmpty() || FLoppuPvmPack.isEmpty()) return;
  const TDateTime laskuAlku = AkkRiviPvm(FAlkuPvmPack), laskuLoppu = AkkRiviPvm(FLoppuPvmPack);
  double tunnitYht = 0, paivatYht = 0, vuodetYht = 0;
  int32_t lkm = 0;
  for (int32_t n : Oppilaat) {
    TRekKortti* o = FOppKortti.get();
    if (!o->Read(n)) continue;
    // In the class report this is not tested again, because the search in LaskeLuokat already asks
    // for field 10560 = 1.
    if (FLogMode != akklogLuokat && AkkKorttiLinkki(o, 10560) != 1) continue;
    const int32_t luokka = AkkKorttiLinkki(o, 8);
    // The class card is read again only when the class changes. A failed read sets FLuokka to 0,
    // and the tables are then loaded without a class.
    if (luokka != FLuokka) {
      FLuokka = FLkKortti->Read(luokka) ? luokka : 0;
    }
    if (FLogMode == akklogRahoitus) ValitseRahoitusmuoto(AkkKorttiLinkki(o, 550));
    LataaOppilaanTaulut();
    TDateTime alku = laskuAlku, loppu = laskuLoppu;
    // Narrows the period to the student's own time: the later start and the earliest of three
    // possible end dates. A period from 1 August to 31 December with a start on 15 August and an
    // end on 30 November leaves 15 August to 30 November. Empty dates are 0 and change nothing.
    if (const TDateTime d = AkkKorttiPvm(o, 200); d > 0 && d > alku) alku = d;
    for (int32_t k : {202, 260, 310})
      if (const TDateTime d = AkkKorttiPvm(o, k); d > 0 && d < loppu) loppu = d;
    double tunnit = 0, paivat = 0, vuodet = 0, keskeytys = 0;
    if (loppu >= alku) {
      const QList<QByteArray> alut = AkkKenttaRivit(o->Get(315));
      const QList<QByteArray> loput = AkkKenttaRivit(o->Get(316));
      // Starts and ends of interruptions are paired by row number. A row whose start or end is not
      // a date is skipped, but a start with no end row at all closes the studies.
      for (int i = 0; i < alut.size(); ++i) {
        const TDateTime s = AkkRiviPvm(alut[i]);
        if (s <= 0) continue;
        if (loput.size() < i + 1) {
          // An interruption without an end ends the studies.
          loppu = s;
          break;
        }
        const TDateTime e = AkkRiviPvm(loput[i]);
        if (e <= 0) continue;
        // Only the part inside the study time is taken off: an interruption from 20 August to 10
        // September in studies from 1 September removes 1 to 10 September.
        if (s <= loppu && e >= alku) keskeytys += LaskeTunteja(std::max(s, alku), std::min(e, loppu));
      }
      loppu = std::min(loppu, laskuLoppu);
      if (loppu >= alku) tunnit = LaskeTunteja(alku, loppu) - keskeytys;
      // The student's own workday length goes before the class's, and so does the year length
      // below. 120 hours at 6 a day are 20 days, and at 200 days a year 0.1 years. A length of 0
      // in both places gives 0 instead of a division by zero.
      double pituus = AkkKorttiLuku(o, 10531);
      if (pituus == 0) pituus = AkkKorttiLuku(Luokka ? Luokka : FLkKortti.get(), 531);
      paivat = pituus > 0 ? tunnit / pituus : 0;
      double vuosi = AkkKorttiLuku(o, 10542);
      if (vuosi == 0) vuosi = AkkKorttiLuku(Luokka ? Luokka : FLkKortti.get(), 542);
      vuodet = paivat > 0 && vuosi > 0 ? paivat / vuosi : 0;
      TRekKortti* lk = FLuokka > 0 ? FLkKortti.get() : nullptr;
      if (FLogMode == akklogOppilaat) {
        // The student's own contract number goes first, the class's is used when it is empty.
        QString sopimus = RawToStr(o->Get(10550)).trimmed();
        if (sopimus.isEmpty() && lk) sopimus = RawToStr(lk->Get(550)).trimmed();
        QString tutkinto;
        TVuDerovuTalk* talk = SelkarTalk();
        if (lk && talk && AkkKorttiLinkki(lk, 32) > 0)
          tutkinto = talk->GetWithParseri(QStringLiteral("tutkinnot"), QStringLiteral("K2"), AkkKorttiLinkki(lk, 32),
                                          nullptr, 0);
        Rivi({RawToStr(o->Get(2)) + QLatin1Char(' ') + RawToStr(o->Get(3)), lk ? RawToStr(lk->Get(2)) : QString(),
              DateToPvmText(alku), DateToPvmText(loppu), keskeytys > 0 ? AkkLukuTeksti(keskeytys) : QString(),
              AkkLukuTeksti(tunnit), AkkLukuTeksti(paivat), AkkLukuTeksti(vuodet), tutkinto, sopimus});
      } else if (FLogMode == akklogRahoitus && FRahoitusmuoto) {
        FRahoitusmuoto->AddOpiskelija(tunnit, paivat, vuodet);
      }
      tunnitYht += tunnit;
      paivatYht += paivat;
      vuodetYht += vuodet;
      // Counted only for students whose time falls within the period, like lkm below.
      const int32_t sukupuoli = AkkKorttiLinkki(o, 6);
      if (sukupuoli == 1) ++FLkmM;
      if (sukupuoli == 2) ++FLkmN;
      ++lkm;
    }
    // A student outside the period is written as well, with zeros, which replaces a result from an
    // earlier calculation. The funding report changes no cards. Hours are stored unrounded, days
    // and years with two decimals.
    if (FLogMode != akklogRahoitus) {
      FOppMuutokset->SetKortti(n);
      // "IGNORE" is given in the place of the old value, as the card's earlier result is not
      // looked up here.
      FOppMuutokset->AddMuutos(10540, StrToRaw(FloatToStr(tunnit)), "IGNORE");
      FOppMuutokset->AddMuutos(10541, StrToRaw(AkkLukuTeksti(paivat)), "IGNORE");
      FOppMuutokset->AddMuutos(10571, StrToRaw(AkkLukuTeksti(vuodet)), "IGNORE");
    }
  }
  // The grand totals grow with each call, so LaskeLuokat gets the sum over its classes on the last
  // row.
  FKaikkiTuntiSumma += tunnitYht;
  FKaikkiPaivaSumma += paivatYht;
  FKaikkiVuosiSumma += vuodetYht;
  FOppLkm += lkm;
  if (FLogMode == akklogRahoitus) {
    // One row for each funding form that gathered hours. In a run over several classes each class
    // gets its own group of rows, because the list is emptied after it.
    for (const auto& r : FRmList)
      if (r->Tunteja > 0)
        Rivi({r->Nimi, QString::number(r->OppLkm), AkkLukuTeksti(r->Tunteja), AkkLukuTeksti(r->Paivia),
              AkkLukuTeksti(r->Vuosia)});
    // Points into the list, so it is cleared together with it; otherwise the next
    // ValitseRahoitusmuoto would read a freed entry.
    FRahoitusmuoto = nullptr;
    FRmList.clear();
  } else if (Luokka) {
    // The class totals are recorded both in the class report and in the student report of a single
    // class; only the former prints a row for the class.
    FLkMuutokset->SetKortti(Luokka->kortti());
    FLkMuutokset->AddMuutos(540, StrToRaw(AkkLukuTeksti(tunnitYht)), "IGNORE");
    FLkMuutokset->AddMuutos(541, StrToRaw(AkkLukuTeksti(paivatYht)), "IGNORE");
    FLkMuutokset->AddMuutos(571, StrToRaw(AkkLukuTeksti(vuodetYht)), "IGNORE");
    if (FLogMode == akklogLuokat) {
      QString tutkinto;
      TVuDerovuTalk* talk = SelkarTalk();
      if (talk && AkkKorttiLinkki(Luokka, 32) > 0)
        tutkinto = talk->GetWithParseri(QStringLiteral("tutkinnot"), QStringLiteral("K2"),
                                        AkkKorttiLinkki(Luokka, 32), nullptr, 0);
      Rivi({RawToStr(Luokka->Get(2)), DateToPvmText(laskuAlku), DateToPvmText(laskuLoppu), QString::number(lkm),
            AkkLukuTeksti(tunnitYht), AkkLukuTeksti(paivatYht), AkkLukuTeksti(vuodetYht), tutkinto,
            RawToStr(Luokka->Get(550))});
    }
  }
  // The tables belong to the last student and must not serve another calculation.
  FTuntimaarat.clear();
}

// Saves and empties a change set; an empty one is passed over. Messages are shown when Save
// returns anything but -1, and the changes are cleared whatever the result, so they are not sent
// again with the next save.
void TAkkPaivaLaskija::Tallenna(TMuutokset* Muutokset) {
  if (!Muutokset || Muutokset->Count() == 0) return;
  if (Muutokset->Save(false) != -1) Muutokset->NaytaViestit();
  Muutokset->Clear();
}

void TAkkPaivaLaskija::LaskeLuokat(const QByteArray& LkString, bool RahoitusMuodot) {
  Alusta();
  // A card number takes 4 bytes, so fewer than 5 means at most one class, which is listed student
  // by student. Two classes make 8 bytes and get one row each.
  FLogMode = RahoitusMuodot ? akklogRahoitus : LkString.size() < 5 ? akklogOppilaat : akklogLuokat;
  if (!LuoRaportti()) return;
  TVuDerovuTalk* talk = SelkarTalk();
  for (int32_t c : RawToIntArray(LkString)) {
    std::vector<int32_t> oppilaat;
    if (talk) {
      // The students of the class are searched from the server, in the order that the name
      // expression gives. Without a session the list is empty and LaskeLista does nothing.
      TPikaHakuOsumat osumat;
      talk->HaeHaku(QStringLiteral("opphenk"), QStringLiteral("N10560=1 AND N8^V1=") + QString::number(c),
                    QStringLiteral("K2&K3"), osumat);
      for (const auto& o : osumat) oppilaat.push_back(o.Numero);
    }
    auto luokka = std::make_unique<TRekKortti>();
    luokka->SetKanta(FLkKanta);
    if (!luokka->Read(c)) continue;
    // Set anew from the entered dates for each class; otherwise the limits of one class would
    // narrow the next.
    FAlkuPvmPack = PvmTextToRaw(NormalizePvmText(FPvmAlku));
    FLoppuPvmPack = PvmTextToRaw(NormalizePvmText(FPvmLoppu));
    const QByteArray lkAlku = luokka->Get(10), lkLoppu = luokka->Get(11);
    // The class's dates may only narrow the entered period, but an empty start is taken from the
    // class. The packed dates are compared as bytes, which relies on their byte order following
    // the calendar.
    if (lkAlku.size() >= 3 && (FAlkuPvmPack.isEmpty() || lkAlku > FAlkuPvmPack)) FAlkuPvmPack = lkAlku.left(3);
    if (lkLoppu.size() >= 3 && !FLoppuPvmPack.isEmpty() && lkLoppu < FLoppuPvmPack) FLoppuPvmPack = lkLoppu.left(3);
    // A class whose period has no end is left out.
    if (FAlkuPvmPack.isEmpty() || FLoppuPvmPack.isEmpty()) continue;
    LaskeLista(oppilaat, luokka.get());
  }
  // Saved once after all classes and before printing, so the cards are up to date even if the
  // printing fails.
  Tallenna(FLkMuutokset.get());
  Tallenna(FOppMuutokset.get());
  TulostaRaportti();
}

// Calculates a free list of students, who may come from different classes. The period is the
// entered one for everyone; if either date is missing, no student is calculated and the report has
// only the totals row.
void TAkkPaivaLaskija::LaskeOppilaat(const QByteArray& OppString, bool RahoitusMuodot) {
  Alusta();
  FLogMode = RahoitusMuodot ? akklogRahoitus : akklogOppilaat;
  FAlkuPvmPack = PvmTextToRaw(NormalizePvmText(FPvmAlku));
  FLoppuPvmPack = PvmTextToRaw(NormalizePvmText(FPvmLoppu));
  if (!LuoRaportti()) return;
  const TIntegerArray kortit = RawToIntArray(OppString);
  // With no class given, the workday and year lengths fall back to each student's own class card,
  // and no class totals are recorded.
  LaskeLista(std::vector<int32_t>(kortit.begin(), kortit.end()), nullptr);
  // In the funding report the change set is empty, and Tallenna then does nothing.
  Tallenna(FOppMuutokset.get());
  TulostaRaportti();
}
