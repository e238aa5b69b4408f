// The definition text of a report: the reader that rebuilds the document
// line by line, the writer and the checksum of unsaved changes.
#include <QHash>
#include <algorithm>
#include <memory>

#include "Utils/Log.h"
#include "Utils/crcCounter.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Imaging.h"
#include "platform/Streams.h"
#include "print/TulostusCanvas.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/reporteditor/TulEditGrid.h"
#include "registry/reporteditor/tulfile.h"
#include "session/SkCliTalk.h"
#include "session/selkarfileutil.h"

namespace tulfile {

namespace {

// Data, Count, Sum, Avg and Ref stand together in this order.
enum class TAvain {
  Papersize, EnableSearch, Search, SearchOrder, SearchSplit, HoploCondition, PrintCondition, Thumbnail,
  Header, Footer, Grid, Grades, Grading, Attendance, Courses, Image, GridProp, GridMargin, Font, RowHeights,
  CellWidths, Cell, Rule, Type, PageBreak, History, If, EndIf, Border, Align, Dot, Mid, MultiLine, Capitals,
  LowerCase, FirstLetterCapital, WordsFirstCapital, Vertical, NoColspan, Text, Data, Count, Sum, Avg, Ref, TulTypes
};

// The keys stand in upper case because ParsaaRivi upper-cases a line's first word before the
// lookup, so "Papersize" and "PAPERSIZE" find the same entry. A key entered here in mixed case
// would not be found. The table is built at the first call and shared from then on.
const QHash<QString, TAvain>& Avaimet() {
  static const QHash<QString, TAvain> avaimet = {
      {QStringLiteral("PAPERSIZE"), TAvain::Papersize},
      {QStringLiteral("ENABLESEARCH"), TAvain::EnableSearch},
      {QStringLiteral("SEARCH"), TAvain::Search},
      {QStringLiteral("SEARCHORDER"), TAvain::SearchOrder},
      {QStringLiteral("SEARCHSPLIT"), TAvain::SearchSplit},
      {QStringLiteral("HOPLOCONDITION"), TAvain::HoploCondition},
      {QStringLiteral("PRINTCONDITION"), TAvain::PrintCondition},
      {QStringLiteral("THUMBNAIL"), TAvain::Thumbnail},
      {QStringLiteral("HEADER"), TAvain::Header},
      {QStringLiteral("FOOTER"), TAvain::Footer},
      {QStringLiteral("GRID"), TAvain::Grid},
      {QStringLiteral("GRADES"), TAvain::Grades},
      {QStringLiteral("GRADING"), TAvain::Grading},
      {QStringLiteral("ATTENDANCE"), TAvain::Attendance},
      {QStringLiteral("COURSES"), TAvain::Courses},
      {QStringLiteral("IMAGE"), TAvain::Image},
      {QStringLiteral("GRIDPROP"), TAvain::GridProp},
      {QStringLiteral("GRIDMARGIN"), TAvain::GridMargin},
      {QStringLiteral("FONT"), TAvain::Font},
      {QStringLiteral("ROWHEIGHTS"), TAvain::RowHeights},
      {QStringLiteral("CELLWIDTHS"), TAvain::CellWidths},
      {QStringLiteral("CELL"), TAvain::Cell},
      {QStringLiteral("RULE"), TAvain::Rule},
      {QStringLiteral("TYPE"), TAvain::Type},
      {QStringLiteral("PAGEBREAK"), TAvain::PageBreak},
      {QStringLiteral("HISTORY"), TAvain::History},
      {QStringLiteral("IF"), TAvain::If},
      {QStringLiteral("ENDIF"), TAvain::EndIf},
      {QStringLiteral("BORDER"), TAvain::Border},
      {QStringLiteral("ALIGN"), TAvain::Align},
      {QStringLiteral("DOT"), TAvain::Dot},
      {QStringLiteral("MID"), TAvain::Mid},
      {QStringLiteral("MULTILINE"), TAvain::MultiLine},
      {QStringLiteral("CAPITALS"), TAvain::Capitals},
      {QStringLiteral("LOWERCASE"), TAvain::LowerCase},
      {QStringLiteral("FIRSTLETTERCAPITAL"), TAvain::FirstLetterCapital},
      {QStringLiteral("WORDSFIRSTCAPITAL"), TAvain::WordsFirstCapital},
      {QStringLiteral("VERTICAL"), TAvain::Vertical},
      {QStringLiteral("NOCOLSPAN"), TAvain::NoColspan},
      {QStringLiteral("TEXT"), TAvain::Text},
      {QStringLiteral("DATA"), TAvain::Data},
      {QStringLiteral("COUNT"), TAvain::Count},
      {QStringLiteral("SUM"), TAvain::Sum},
      {QStringLiteral("AVG"), TAvain::Avg},
      {QStringLiteral("REF"), TAvain::Ref},
      {QStringLiteral("TULTYPES"), TAvain::TulTypes},
  };
  return avaimet;
}

// Row heights and column widths above this are no layout; holding them keeps
// the sums of a grid inside an int, so that fitting it never runs away.
constexpr int kSuurinKoko = 32767;
// A grid of more cells is no report; a definition asking for one gets the
// first rows and columns.
constexpr int kRivejaEnintaan = 1000;
// LueKoot divides this by the grid's other dimension: a grid that already has 200 columns gets at
// most 100000 / 200 = 500 rows, and one that has 1000 rows at most 100 columns.
constexpr int kSolujaEnintaan = 100000;

QStringView Trimmattu(QStringView s) { return s.trimmed(); }

// Items: the first ends at the first blank outside double quotes, the
// others at commas outside double quotes; each trimmed, quotes kept.
void Pilko(QStringView Rivi, std::vector<QStringView>& Osat) {
  // The items are views into Rivi, so the text behind it must outlive them. Example: Image "a,
  // b",5,6 gives the four items Image, "a, b" with its quotes, 5 and 6. A comma before the first
  // blank does not split.
  Osat.clear();
  bool lainaus = false;
  bool ensimmainen = true;
  qsizetype alku = 0;
  for (qsizetype i = 0; i < Rivi.size(); ++i) {
    const QChar c = Rivi[i];
    if (c == QLatin1Char('"')) {
      // A quote flips the state, so after an unpaired quote the rest of the line stays in one
      // item.
      lainaus = !lainaus;
    } else if (!lainaus && (ensimmainen ? c == QLatin1Char(' ') : c == QLatin1Char(','))) {
      Osat.push_back(Trimmattu(Rivi.mid(alku, i - alku)));
      alku = i + 1;
      ensimmainen = false;
    }
  }
  // Added unconditionally, so the result has at least one item and the caller may take front()
  // without a check. A trailing comma gives an empty last item, which counts wherever the number
  // of items is tested.
  Osat.push_back(Trimmattu(Rivi.mid(alku)));
}

// The line after its first blank, leading blanks removed; the whole line
// when it has no blank.
QStringView Argumentti(QStringView Rivi) {
  // Conditions and texts are read through this and not through the items of Pilko, because they
  // may hold commas themselves. Quotes and trailing blanks stay.
  const qsizetype i = Rivi.indexOf(QLatin1Char(' '));
  if (i < 0) return Rivi;
  QStringView a = Rivi.mid(i + 1);
  qsizetype j = 0;
  while (j < a.size() && a[j] == QLatin1Char(' ')) ++j;
  return a.mid(j);
}

// Without its first and last character (the quotes).
QString Sisus(QStringView s) { return s.size() >= 2 ? s.mid(1, s.size() - 2).toString() : QString(); }

// A font's or picture's name in its quotes. The line has no way to write a
// quote inside them, so a name holds none: one read from a damaged line
// would be written back as another name each time.
QString Nimi(QStringView s) { return Sisus(s).remove(QLatin1Char('"')); }

// A missing item comes back as an empty view, so callers can compare it or test its size without a
// range check of their own.
QStringView Osa(const std::vector<QStringView>& Osat, size_t i) { return i < Osat.size() ? Osat[i] : QStringView(); }

// The default stands in both for a missing item and for one that is not a number.
int Luku(const std::vector<QStringView>& Osat, size_t i, int Oletus) {
  return i < Osat.size() ? StrToIntDef(Osat[i].toString(), Oletus) : Oletus;
}

// Example: -5 becomes 0 and 40000 becomes 32767.
int Koko(int Arvo) { return std::clamp(Arvo, 0, kSuurinKoko); }

QString Numero(int v) { return QString::number(v); }
// The writer's way from screen pixels to the units of the text; ScaleByDpi in LueKuva and LueKoot
// goes the other way.
int Ulos(int v) { return UnscaleByDpi(v, 1); }

}  // namespace

// ---------------------------------------------------------------------------
// Reading

void TTulosteFile::ParsaaRivi(const QString& Rivi) {
  QStringView rivi(Rivi);
  // The writer indents the lines of grids and cells. Left in place, the first blank would end an
  // empty first item in Pilko and the keyword would be lost.
  qsizetype a = 0;
  while (a < rivi.size() && rivi[a] == QLatin1Char(' ')) ++a;
  rivi = rivi.mid(a);
  // Empty lines and lines starting with # carry nothing to read.
  if (rivi.isEmpty() || rivi.front() == QLatin1Char('#')) return;
  std::vector<QStringView> osat;
  Pilko(rivi, osat);
  // The longest keyword, FIRSTLETTERCAPITAL, has 18 characters, so a longer first word than this
  // cannot match and is dropped before it is copied. A keyword of more than 20 characters would
  // need this limit raised.
  if (osat.front().size() > 20) return;
  const auto it = Avaimet().constFind(osat.front().toString().toUpper());
  // An unknown keyword is passed over without a message, and reading goes on with the next line.
  if (it == Avaimet().constEnd()) return;
  const TAvain avain = *it;
  const QStringView arg = Argumentti(rivi);

  // These lines need no current grid or cell. The grid and cell keywords must be handled here,
  // ahead of the FOhitaSolu test below, because they are what ends the skipping; behind that test
  // one bad cell line would silence the rest of the text.
  switch (avain) {
    case TAvain::Papersize: LuePaperi(osat); return;
    case TAvain::EnableSearch: FEsiHakuOn = arg.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0; return;
    case TAvain::Search:
      // One character, a comma, then the rest: "2,abc" sets FEsiHakuArk to 2 and FEsiHakuMaar to
      // "abc", further commas included. A character that is no digit gives 1, and a line of
      // another shape leaves both settings as they were.
      if (arg.size() >= 2 && arg[1] == QLatin1Char(',')) {
        FEsiHakuArk = StrToIntDef(arg.left(1).toString(), 1);
        FEsiHakuMaar = arg.mid(2).toString();
      }
      return;
    case TAvain::SearchOrder: FEsiHakuJarj = arg.toString(); return;
    case TAvain::SearchSplit: FEsiHakuKatko = arg.toString(); return;
    case TAvain::HoploCondition: FEsiHoploEhto = arg.toString(); return;
    case TAvain::PrintCondition: FTulEhto = arg.toString(); return;
    case TAvain::Thumbnail:
      if (osat.size() != 4) return;
      SetThumbXCount(Luku(osat, 1, 1));
      SetThumbYCount(Luku(osat, 2, 1));
      FThumbScale = osat[3] == QLatin1String("1");
      return;
    case TAvain::Header: LueGrid(HeaderTaulu, osat); return;
    case TAvain::Footer: LueGrid(FooterTaulu, osat); return;
    case TAvain::Grid: LueGrid(NormTaulu, osat); return;
    case TAvain::Grades: LueGrid(SuorTaulu, osat); return;
    case TAvain::Grading: LueGrid(PkTaulu, osat); return;
    case TAvain::Attendance: LueGrid(PoloTaulu, osat); return;
    case TAvain::Courses: LueGrid(OpsKurssiTaulu, osat); return;
    case TAvain::TulTypes: {
      const std::unique_ptr<TSafeStringList> nimet =
          SplitQuoted(arg.toString(), true, QLatin1Char(','), QLatin1Char('"'), false);
      // A name is added when the list does not hold it yet, compared without regard to case. The
      // comparison runs against the growing list, so a name repeated on the same line is added
      // once. The rows of the multi value are numbered from 1.
      for (int i = 0; i < nimet->Count(); ++i) {
        const QString t = nimet->Get(i);
        bool on = false;
        for (int32_t j = 1; j <= FTulTypeMulti->Count() && !on; ++j)
          on = FTulTypeMulti->GetRiviText(j).compare(t, Qt::CaseInsensitive) == 0;
        if (!on) FTulTypeMulti->AddText(t);
      }
      return;
    }
    case TAvain::Cell:
      LueSolu(osat);
      return;
    // The remaining keywords belong to a grid or a cell and go on to the switches below.
    default: break;
  }

  // Lines of a grid or of a cell: nothing to read them into is nothing to do.
  if (FOhitaSolu) return;
  // Font and Image test for their own target. A Font line that comes before the first grid still
  // has an effect: LueFontti remembers it, and the next grid starts with it.
  switch (avain) {
    case TAvain::Font: LueFontti(osat); return;
    case TAvain::Image: LueKuva(osat); return;
    case TAvain::GridProp:
      if (!FLastGrid) return;
      // Item 0 is the keyword itself. The flags are only switched on here; one that the line does
      // not name keeps its value.
      for (size_t i = 1; i < osat.size(); ++i) {
        if (osat[i].compare(QLatin1String("LIST"), Qt::CaseInsensitive) == 0)
          FLastGrid->SetLuettelo(true);
        else if (osat[i].compare(QLatin1String("SHADING"), Qt::CaseInsensitive) == 0)
          FLastGrid->SetVarjostus(true);
        else if (osat[i].compare(QLatin1String("FULLOPSI"), Qt::CaseInsensitive) == 0)
          FLastGrid->SetKokoOpsi(true);
      }
      return;
    case TAvain::GridMargin:
      // Replaces the 0 that LueGrid gave the grid. The writer leaves the line out when the margin
      // is 0, so a missing line means no margin.
      if (FLastGrid && osat.size() > 1) FLastGrid->SetDefaultMargin(Luku(osat, 1, 0));
      return;
    case TAvain::RowHeights: LueKoot(osat, true); return;
    case TAvain::CellWidths: LueKoot(osat, false); return;
    default: break;
  }

  // From here on a line goes into the current cell, and mostly into the content its index points
  // at. LueEhto moves that index on, so the content has to be fetched anew for each line and not
  // kept from one line to the next.
  if (!FLastCell) return;
  TTulEditCell* solu = FLastCell;
  TCellContent* k = solu->Content();
  switch (avain) {
    case TAvain::Rule: k->SetSuorKasittely(StrToIntDef(arg.toString(), 0)); return;
    case TAvain::Type: {
      auto tyypit = std::make_unique<TSafeStringList>();
      // The list is built anew from the quoted items and handed to the cell whole, so a second
      // Type line replaces the first one and does not add to it.
      for (size_t i = 1; i < osat.size(); ++i) tyypit->Add(Sisus(osat[i]));
      solu->SetTyypit(std::move(tyypit));
      return;
    }
    case TAvain::PageBreak: solu->SetSivunVaihto(true); return;
    case TAvain::History: solu->SetTulostaHistoria(arg.trimmed() == QLatin1String("1")); return;
    case TAvain::If: LueEhto(arg); return;
    case TAvain::EndIf:
      // An odd FEhto means that an If is open. Closing makes it even, and an EndIf with nothing
      // open changes nothing, so the count cannot slip out of step.
      if (FEhto % 2 == 1) ++FEhto;
      return;
    case TAvain::Border: k->SetBorderBits(Luku(osat, 1, 0)); return;
    case TAvain::Align: {
      const QStringView kirjaimet = Osa(osat, 1);
      // The first letter is the horizontal place, the second the vertical one: "CB" is centred at
      // the bottom. Letters other than C and R mean left, and other than C and B mean top, which
      // matches the "LT" that the writer leaves out.
      if (kirjaimet.size() < 2) return;
      const QChar v = kirjaimet[0];
      const QChar p = kirjaimet[1];
      k->SetHorizAlign(v == QLatin1Char('C') ? haCenter : v == QLatin1Char('R') ? haRight : haLeft);
      k->SetVertAlign(p == QLatin1Char('C') ? vaCenter : p == QLatin1Char('B') ? vaBottom : vaTop);
      // The colour is optional. One that does not read becomes white, and the alignment set above
      // stays.
      if (osat.size() > 2) {
        TColor vari = clWhite;
        try {
          vari = StringToColor(osat[2].toString());
        } catch (const EConvertError&) {
          vari = clWhite;
        }
        k->SetBackgroundColor(vari);
      }
      return;
    }
    case TAvain::Dot:
      // Dot takes exactly one number and Mid below exactly two; a line with another count of items
      // is ignored.
      if (osat.size() == 2) k->SetPisteviiva(Luku(osat, 1, 0));
      return;
    case TAvain::Mid:
      if (osat.size() != 3) return;
      k->SetMidAlku(Luku(osat, 1, 0));
      k->SetMidPituus(Luku(osat, 2, 0));
      return;
    case TAvain::MultiLine: k->SetTarvMonirivi(true); return;
    case TAvain::Capitals: k->SetKirjoitusAsu(1); return;
    case TAvain::LowerCase: k->SetKirjoitusAsu(2); return;
    case TAvain::FirstLetterCapital: k->SetKirjoitusAsu(3); return;
    case TAvain::WordsFirstCapital: k->SetKirjoitusAsu(4); return;
    case TAvain::Vertical: solu->SetVert(true); return;
    case TAvain::NoColspan: k->SetNoColspan(true); return;
    case TAvain::Text:
      // Taken from the whole argument, so commas and inner quotes survive: Text "a, "b"" reads as
      // a, "b". Only the outermost pair is cut, which is why the writer can put the text out
      // without any escaping.
      k->SetText(Sisus(arg));
      k->SetTyyppi(TCellTyyppi::clTeksti);
      return;
    case TAvain::Data:
    case TAvain::Count:
    case TAvain::Sum:
    case TAvain::Avg:
    case TAvain::Ref: {
      // The five definitions, each with its display text and kind.
      struct TMaaritysRivi {
        // Pointers to the setters let one piece of code serve the five keywords: the first stores
        // the definition as written, the second its readable form.
        void (TCellContent::*Maaritys)(const QString&);
        void (TCellContent::*Teksti)(const QString&);
        TCellTyyppi Laji;
      };
      static const TMaaritysRivi rivit[] = {
          {&TCellContent::SetMaaritys, &TCellContent::SetMaaritysText, TCellTyyppi::clKentta},
          {&TCellContent::SetLkmMaaritys, &TCellContent::SetLkmMaaritysText, TCellTyyppi::clLkm},
          {&TCellContent::SetSummaMaaritys, &TCellContent::SetSummaMaaritysText, TCellTyyppi::clSumma},
          {&TCellContent::SetKaMaaritys, &TCellContent::SetKaMaaritysText, TCellTyyppi::clKeskiarvo},
          {&TCellContent::SetRistiviittausMaaritys, &TCellContent::SetRistiviittausMaaritysText,
           TCellTyyppi::clRistiviittaus},
      };
      // The keyword's distance from Data is the row of the table: Sum is two places after Data, so
      // it takes row 2, the clSumma row. The enum and the table must be reordered together, or
      // definitions land in the wrong field.
      const TMaaritysRivi& r = rivit[static_cast<int>(avain) - static_cast<int>(TAvain::Data)];
      const QString m = arg.toString();
      (k->*r.Maaritys)(m);
      (k->*r.Teksti)(NaytettavaTeksti(m));
      k->SetTyyppi(r.Laji);
      return;
    }
    default: return;
  }
}

// Clearing comes first, since LueRivit adds to whatever the document holds.
void TTulosteFile::LueMaaritys(QStringView Teksti) {
  Clear();
  LueRivit(Teksti);
}

void TTulosteFile::LueRivit(QStringView Teksti) {
  // Nothing may carry over from an earlier read or write: a remembered font would be given to the
  // first grid, and an old cell pointer may point to a cell already freed by Clear.
  FLastFont.clear();
  FLastGrid = nullptr;
  FLastCell = nullptr;
  FEhto = 0;
  FOhitaSolu = false;
  FLastLoadFont.reset();
  QString rivi;
  qsizetype alku = 0;
  while (alku < Teksti.size()) {
    // Lines are cut at LF and a CR before it is dropped, so both line endings read alike. A last
    // line without an ending is read too: loppu is then the size of the text, and alku moves past
    // it and ends the loop.
    qsizetype loppu = Teksti.indexOf(QLatin1Char('\n'), alku);
    if (loppu < 0) loppu = Teksti.size();
    QStringView r = Teksti.mid(alku, loppu - alku);
    if (r.endsWith(QLatin1Char('\r'))) r.chop(1);
    rivi = r.toString();
    ParsaaRivi(rivi);
    alku = loppu + 1;
  }
  // LueGrid fits a grid when the next one begins, so the last grid has to be fitted here. The cell
  // pointer is dropped first because fitting may free the cell. FLastGrid stays set to the last
  // grid after reading.
  if (FLastCell) FLastCell->SetIndex(0);
  FLastCell = nullptr;
  if (FLastGrid) FLastGrid->ReCountCells();
  FLastLoadFont.reset();
}

void TTulosteFile::LuePaperi(const std::vector<QStringView>& Osat) {
  // Width, height and orientation are required; the paper code in item 4 is optional.
  if (Osat.size() <= 3) return;
  TRealPrinter* tulostin = MittaavaTulostin();
  const QStringView suunta = Osat[3];
  // Starts from the printer's present orientation, so a word that is neither landscape nor
  // portrait changes nothing. The orientation is set on the printer object itself, and before the
  // page size is taken from it further down.
  TVirtualPrinterOrientation haluttu = tulostin->GetOrientation();
  if (suunta.compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0) haluttu = vpoLandscape;
  if (suunta.compare(QLatin1String("portrait"), Qt::CaseInsensitive) == 0) haluttu = vpoPortrait;
  if (haluttu != tulostin->GetOrientation()) tulostin->SetOrientation(haluttu);
  // A number that does not read keeps the size the document already has.
  FPaperWidth = Luku(Osat, 1, FPaperWidth);
  FPaperHeight = Luku(Osat, 2, FPaperHeight);
  if (Osat.size() > 4) {
    const int koodi = Luku(Osat, 4, 0);
    // The field holds 16 bits. Without the range test the cast would wrap, and 65537 would turn
    // into paper code 1; such a value becomes 0 instead.
    FPaperSize = koodi >= 0 && koodi <= 65535 ? static_cast<uint16_t>(koodi) : 0;
  }
  // With a handler set, the change of paper is left to it. Otherwise the document adjusts itself,
  // and the zeros are no page size: AdjustPaperSize writes the printer's page into them.
  if (OnPaperChange) {
    OnPaperChange(this);
  } else {
    int leveys = 0, korkeus = 0;
    AdjustPaperSize(leveys, korkeus);
  }
}

void TTulosteFile::LueGrid(TGridTyyppi Tyyppi, const std::vector<QStringView>& Osat) {
  // Fitting may free the current cell: it is left first.
  if (FLastCell) FLastCell->SetIndex(0);
  FLastCell = nullptr;
  // The previous grid can be fitted only now, when its sizes and cells have all been read.
  // FLastGrid is cleared afterwards so that no line can reach the old grid while the new one is
  // being made.
  if (FLastGrid) FLastGrid->ReCountCells();
  FLastGrid = nullptr;
  FLastCell = nullptr;
  FEhto = 0;
  FOhitaSolu = false;
  int sivuKorkeus = 0, sivuLeveys = 0;
  // The page that limits the new grid: the editor's page when there is one, otherwise the
  // measuring printer's.
  if (FPohja) {
    sivuKorkeus = UnscaleByDpi(FPohja->Height(), 0);
    sivuLeveys = UnscaleByDpi(FPohja->Width(), 0);
  } else {
    sivuKorkeus = CountPaperHeight();
    sivuLeveys = CountPaperWidth();
  }
  const bool otsake = Tyyppi == HeaderTaulu;
  const bool alatunniste = Tyyppi == FooterTaulu;
  TTulEditGrid* grid = nullptr;
  bool piilossa = false;
  // Four numbers place a grid. A header or footer may instead say "hidden", which makes a grid
  // that is not in use, or another word such as the "clone" of the writer, which leaves the slot
  // empty.
  if (Osat.size() == 5) {
    int vasen = Luku(Osat, 1, 0), yla = Luku(Osat, 2, 0), leveys = Luku(Osat, 3, 0), korkeus = Luku(Osat, 4, 0);
    // The corner is held on the page with at least 3 units to spare, then the size is cut to what
    // is left. On a page 1100 high, a top of 1200 with height 50 becomes top 1097 and height
    // min(50, 1100 - 1097) = 3.
    yla = std::min(std::max(yla, 0), sivuKorkeus - 3);
    vasen = std::min(std::max(vasen, 0), sivuLeveys - 3);
    korkeus = std::min(korkeus, sivuKorkeus - yla);
    leveys = std::min(leveys, sivuLeveys - vasen);
    // Headers and footers span the page whatever place the line gives; only the height is taken
    // from it. A footer hangs from the bottom edge: height 80 on a page of 1100 puts its top at
    // 1020.
    if (otsake) {
      yla = 0;
      vasen = 0;
      leveys = sivuLeveys;
    } else if (alatunniste) {
      vasen = 0;
      leveys = sivuLeveys;
      yla = sivuKorkeus - korkeus;
    }
    grid = CreateGrid(Tyyppi, TRect(vasen, yla, vasen + leveys, yla + korkeus));
    // The text names a margin only when it is above 0, so the grid must start from 0 for a missing
    // GridMargin line to read back right.
    grid->SetDefaultMargin(0);
  } else if (otsake || alatunniste) {
    if (Osa(Osat, 1).compare(QLatin1String("hidden"), Qt::CaseInsensitive) == 0) {
      piilossa = true;
      grid = otsake ? CreateGrid(Tyyppi, TRect(0, 0, sivuLeveys, 80))
                    : CreateGrid(Tyyppi, TRect(0, sivuKorkeus - 80, sivuLeveys, sivuKorkeus));
    }
  } else {
    // No place given: no grid, and the lines of its block have nowhere to go.
    FOhitaSolu = true;
    return;
  }
  if (otsake || alatunniste) {
    // CreateGrid must give a THeaderGrid for these two kinds, as the cast does not check it. An
    // empty slot is pushed as nullptr too, because the position in the list is the slot number:
    // skipping it would move the following headers to earlier pages.
    auto* h = static_cast<THeaderGrid*>(grid);
    (otsake ? FHeaders : FFooters).push_back(h);
    if (h) h->SetInUse(!piilossa);
  } else if (FEditori) {
    // CreateGrid leaves the grid hidden; it is shown when an editor window is attached.
    grid->Show();
  }
  // The writer omits a font line equal to the one before it, so a grid without a font line must
  // begin with the last font read.
  if (grid && FLastLoadFont) grid->Font()->Assign(*FLastLoadFont);
  FLastGrid = grid;
  // An empty slot: lines up to the next grid have no grid.
  FOhitaSolu = grid == nullptr;
}

void TTulosteFile::LueSolu(const std::vector<QStringView>& Osat) {
  // A cell line needs exactly a row and a column; with any other count it is ignored before
  // anything changes.
  if (Osat.size() != 3) return;
  const int rivi = Luku(Osat, 1, 0);
  const int sarake = Luku(Osat, 2, 0);
  // The cell being left goes back to its first content, since its If lines may have moved the
  // index.
  if (FLastCell) FLastCell->SetIndex(0);
  FEhto = 0;
  FLastCell = FLastGrid ? FLastGrid->EditCell(rivi, sarake) : nullptr;
  // A place outside the grid: this cell's lines are skipped.
  FOhitaSolu = FLastCell == nullptr;
  // As with grids, a cell whose font equals the previous one has no font line and takes the last
  // font read.
  if (FLastCell && FLastLoadFont) FLastCell->Content()->Font()->Assign(*FLastLoadFont);
}

void TTulosteFile::LueEhto(QStringView Argumentti) {
  TTulEditCell* solu = FLastCell;
  // The first If uses the content the cell already has, and later ones add their own. For If,
  // EndIf, If, the count goes 0 to 1 on content 0, then to 2, then a second content is added and
  // the count becomes 3. ParsaaRivi calls this only with a current cell.
  if (FEhto > 0) {
    solu->AddNewContent();
    solu->SetIndex(static_cast<int>(solu->Contents().size()) - 1);
    // An added content needs the last font for the same reason a new cell does.
    if (FLastLoadFont) solu->Content()->Font()->Assign(*FLastLoadFont);
  }
  if (FEhto % 2 == 0) {
    ++FEhto;
    const QString ehto = Argumentti.toString();
    // Saving writes this raw condition; the readable text beside it is not written.
    solu->Content()->SetEhtoMaaritys(ehto);
    solu->Content()->SetEhtoText(NaytettavaTeksti(ehto));
  }
}

void TTulosteFile::LueFontti(const std::vector<QStringView>& Osat) {
  TColor vari = clNone;
  const bool variOn = Osat.size() > 4;
  // The colour is read before any font is touched, so a line that is given up leaves both the
  // target and the remembered font unchanged.
  if (variOn) {
    try {
      vari = StringToColor(Osat[4].toString());
    } catch (const EConvertError&) {
      // A font line whose colour does not read is skipped whole.
      return;
    }
  }
  // The font goes to the current cell's content, else to the grid. With neither, it is only
  // remembered for what comes next.
  TFont* kohde = FLastCell ? FLastCell->Content()->Font() : FLastGrid ? FLastGrid->Font() : nullptr;
  auto uusi = std::make_unique<TFont>();
  if (FLastLoadFont) uusi->Assign(*FLastLoadFont);
  TFont* f = kohde ? kohde : uusi.get();
  f->SetName(Nimi(Osa(Osat, 1)));
  f->SetSize(Luku(Osat, 2, 10));
  // Without a style item the styles stay as they are, but an empty one clears them: in
  // "Arial",10,,clBlack the third value is empty, so bold, italic and underline all go off.
  if (Osat.size() > 3) {
    const QString tyylit = Osat[3].toString().toUpper();
    TFontStyles s;
    if (tyylit.contains(QLatin1Char('B'))) s.Include(fsBold);
    if (tyylit.contains(QLatin1Char('I'))) s.Include(fsItalic);
    if (tyylit.contains(QLatin1Char('U'))) s.Include(fsUnderline);
    f->SetStyle(s);
  }
  if (variOn) f->SetColor(vari);
  // A copy of the finished font is remembered, including whatever the line did not name. Without a
  // target, the new font was edited directly and already is that copy.
  if (kohde) uusi->Assign(*kohde);
  FLastLoadFont = std::move(uusi);
}

void TTulosteFile::LueKuva(const std::vector<QStringView>& Osat) {
  if (!FLastGrid) return;
  const QString nimi = Nimi(Osa(Osat, 1));
  auto kuva = std::make_unique<TTulEditImage>();
  // The picture named HenkiloKuvanNimi is not fetched; it is placed by its name and rectangle
  // alone.
  if (nimi != HenkiloKuvanNimi) {
    // Only a picture the register does not have leaves the definition. One
    // that could not be fetched or does not read as a JPEG (the printout
    // reads it all the same) stays without an image, so that saving the
    // definition again keeps it.
    std::unique_ptr<TMemoryStream> data;
    // Tells an answer without a picture from no answer at all. It turns true only when the call
    // returns, so a missing connection or a failed call keeps the picture in the definition.
    bool haettu = false;
    TVuDerovuTalk* talk = SelkarTalk();
    if (talk && talk->IsConnected()) {
      try {
        data = talk->HaeKuva(nimi);
        haettu = true;
      } catch (const Exception& e) {
        TLog::Warning(QStringLiteral("TTulosteFile.ParsaaRivi"),
                      QStringLiteral("Picture %1 not read: %2").arg(nimi, e.Message()));
      }
    }
    if (haettu && !data) return;
    if (data) {
      auto jpeg = std::make_unique<TJPEGImage>();
      try {
        jpeg->LoadFromBytes(data->Bytes());
        kuva->Image = std::move(jpeg);
      } catch (const Exception& e) {
        TLog::Warning(QStringLiteral("TTulosteFile.ParsaaRivi"),
                      QStringLiteral("Picture %1 not shown: %2").arg(nimi, e.Message()));
      }
    }
  }
  // The numbers are left, top, right and bottom, in the order SaveGrid writes them. Missing ones
  // give a square from 0 to 100 before scaling.
  kuva->ImageRect = TRect(ScaleByDpi(Luku(Osat, 2, 0), 0), ScaleByDpi(Luku(Osat, 3, 0), 0),
                          ScaleByDpi(Luku(Osat, 4, 100), 0), ScaleByDpi(Luku(Osat, 5, 100), 0));
  kuva->ImageName = nimi;
  // The grid takes over the picture here; on the early returns above it is freed with the pointer.
  FLastGrid->Kuvat().push_back(std::move(kuva));
}

void TTulosteFile::LueKoot(const std::vector<QStringView>& Osat, bool Rivit) {
  if (!FLastGrid) return;
  TTulEditGrid* g = FLastGrid;
  // The counts free cells: the current one may go with them.
  if (FLastCell) FLastCell->SetIndex(0);
  FLastCell = nullptr;
  // At least 1, so that a grid still without rows or columns does not cause a division by zero
  // below.
  const int toinen = std::max(1, Rivit ? g->ColCount() : g->RowCount());
  // Item 0 is the keyword, hence one less than the items. A CellWidths line of 250 numbers for a
  // grid of 1000 rows gives min(250, 1000, 100000 / 1000) = 100 columns; the rest of the line is
  // dropped.
  const int n = std::min({static_cast<int>(Osat.size()) - 1, kRivejaEnintaan, kSolujaEnintaan / toinen});
  if (Rivit)
    g->SetRowCount(n);
  else
    g->SetColCount(n);
  for (int i = 0; i < n; ++i) {
    // Held within range before scaling, so a huge number cannot overflow on the way. An item that
    // does not read counts as 10.
    const int v = ScaleByDpi(Koko(Luku(Osat, static_cast<size_t>(i) + 1, 10)), 0);
    if (Rivit)
      g->SetRowHeight(i, v);
    else
      g->SetColWidth(i, v);
  }
}

QString TTulosteFile::NaytettavaTeksti(const QString& Maaritys) {
  // Without a handler the definition itself serves as its display text.
  if (!OnAvaaHakuRivi) return Maaritys;
  TKanta* kanta = FKanta;
  // The known registers are looked up in the list that the report's own register belongs to, or in
  // the client's list when no register is set.
  TClientKannat* kannat = FKanta ? FKanta->Lista() : ClientKannat();
  if (FLastGrid && kannat) {
    // The special grids show rows of other registers than the report's, so their definitions must
    // be turned into text against those. A plain table, a header or no grid at all keeps the
    // report's own register.
    if (dynamic_cast<TTulSuoritusGrid*>(FLastGrid))
      kanta = kannat->Known(TKnownKanta::OppSuor);
    else if (dynamic_cast<TTulPkGrid*>(FLastGrid))
      kanta = kannat->Known(TKnownKanta::PkSuor);
    else if (dynamic_cast<TTulPoissaoloGrid*>(FLastGrid))
      kanta = kannat->Known(TKnownKanta::OppHenkPoi);
    else if (dynamic_cast<TTulOpsiKurssiGrid*>(FLastGrid))
      kanta = kannat->Known(TKnownKanta::Opsi);
  }
  return OnAvaaHakuRivi(this, kanta, Maaritys);
}

// ---------------------------------------------------------------------------
// Writing

std::unique_ptr<TTxtBufLineFile> TTulosteFile::SaveTulosteBuf() {
  auto tf = std::make_unique<TTxtBufLineFile>();
  tf->SetMode(1);
  // The caller must expect nullptr here; MaaritysTeksti turns it into an empty text.
  if (!tf->Open()) return nullptr;
  TRealPrinter* tulostin = MittaavaTulostin();
  // Writing also changes the document: the paper code and the orientation come from the measuring
  // printer as it stands now, not from what was last read.
  FPaperSize = tulostin->GetPaperSize();
  const bool vaaka = tulostin->GetOrientation() == vpoLandscape;
  tf->WriteLn(QStringLiteral("Papersize ") + Numero(Ulos(FPaperWidth)) + QLatin1Char(',') +
              Numero(Ulos(FPaperHeight)) + QLatin1Char(',') +
              (vaaka ? QStringLiteral("Landscape") : QStringLiteral("Portrait")) + QLatin1Char(',') +
              Numero(FPaperSize));
  if (FEsiHakuOn) tf->WriteLn(QStringLiteral("EnableSearch on"));
  tf->WriteLn(QStringLiteral("Search ") + Numero(FEsiHakuArk) + QLatin1Char(',') + FEsiHakuMaar);
  tf->WriteLn(QStringLiteral("SearchOrder ") + FEsiHakuJarj);
  tf->WriteLn(QStringLiteral("SearchSplit ") + FEsiHakuKatko);
  if (!FEsiHoploEhto.isEmpty()) tf->WriteLn(QStringLiteral("HoploCondition ") + FEsiHoploEhto);
  if (!FTulEhto.isEmpty()) tf->WriteLn(QStringLiteral("PrintCondition ") + FTulEhto);
  if (FSalliAllekirjoitus) tf->WriteLn(QStringLiteral("EnableSigning on"));
  if (FSalliSuomiFiViesti) tf->WriteLn(QStringLiteral("EnableSuomiFiMessages on"));
  if (FThumbXCount != 1 || FThumbYCount != 1 || FThumbScale)
    tf->WriteLn(QStringLiteral("Thumbnail ") + Numero(FThumbXCount) + QLatin1Char(',') + Numero(FThumbYCount) +
                QLatin1Char(',') + (FThumbScale ? QLatin1Char('1') : QLatin1Char('0')));
  // Three header lines and then three footer lines are written whatever the lists hold, because
  // the reader fills the slots in the order the lines come. An empty or missing slot must
  // therefore have its "clone" line.
  for (int i = 0; i < 3; ++i) {
    THeaderGrid* h = i < static_cast<int>(FHeaders.size()) ? FHeaders[static_cast<size_t>(i)] : nullptr;
    if (h)
      SaveGrid(tf.get(), h);
    else
      tf->WriteLn(QStringLiteral("Header clone"));
  }
  for (int i = 0; i < 3; ++i) {
    THeaderGrid* f = i < static_cast<int>(FFooters.size()) ? FFooters[static_cast<size_t>(i)] : nullptr;
    if (f)
      SaveGrid(tf.get(), f);
    else
      tf->WriteLn(QStringLiteral("Footer clone"));
  }
  for (TTulEditGrid* g : FGrids) SaveGrid(tf.get(), g);
  return tf;
}

QString TTulosteFile::MaaritysTeksti() {
  // SaveTulosteBuf does not reset the remembered font. Without this the first font line could be
  // left out after an earlier write, and the same document would give two different texts and
  // checksums.
  FLastFont.clear();
  std::unique_ptr<TTxtBufLineFile> tf = SaveTulosteBuf();
  return tf ? tf->GetBuffer() : QString();
}

void TTulosteFile::SaveGrid(TLineFile* tulfile, TTulEditGrid* Grid) {
  if (!Grid) return;
  // A header or footer that is not in use is written as this one line; its pictures, sizes and
  // cells are not stored.
  auto* otsake = dynamic_cast<THeaderGrid*>(Grid);
  if (otsake && !otsake->InUse()) {
    tulfile->WriteLn(Grid->GridTyyppi() + QStringLiteral(" hidden"));
    return;
  }
  tulfile->WriteLn(Grid->GridTyyppi() + QLatin1Char(' ') + Numero(Ulos(Grid->Left())) + QLatin1Char(',') +
                   Numero(Ulos(Grid->Top())) + QLatin1Char(',') + Numero(Ulos(Grid->Width())) + QLatin1Char(',') +
                   Numero(Ulos(Grid->Height())));
  for (const auto& kuva : Grid->Kuvat()) {
    if (!kuva) continue;
    const TRect& r = kuva->ImageRect;
    tulfile->WriteLn(QStringLiteral(" Image \"") + kuva->ImageName + QStringLiteral("\",") + Numero(Ulos(r.Left)) +
                     QLatin1Char(',') + Numero(Ulos(r.Top)) + QLatin1Char(',') + Numero(Ulos(r.Right)) +
                     QLatin1Char(',') + Numero(Ulos(r.Bottom)));
  }
  // Each flag brings its own comma and mid(1) drops the first: ",List,Shading" is written as
  // "List,Shading".
  QString ominaisuudet;
  if (Grid->Luettelo()) ominaisuudet += QStringLiteral(",List");
  if (Grid->Varjostus()) ominaisuudet += QStringLiteral(",Shading");
  if (Grid->KokoOpsi()) ominaisuudet += QStringLiteral(",FullOpsi");
  if (!ominaisuudet.isEmpty()) tulfile->WriteLn(QStringLiteral(" GridProp ") + ominaisuudet.mid(1));
  if (Grid->DefaultMargin() > 0) tulfile->WriteLn(QStringLiteral(" GridMargin ") + Numero(Grid->DefaultMargin()));
  KirjoitaFontti(tulfile, QStringLiteral(" Font"), *Grid->Font());
  // The sizes must come before the cells: reading them sets the row and column counts, and a cell
  // outside the grid as it then stands is skipped.
  tulfile->WriteLn(QStringLiteral(" RowHeights ") + Grid->RowHeightString());
  tulfile->WriteLn(QStringLiteral(" CellWidths ") + Grid->CellWidthString());
  // The -1 pair keeps each cell's own position, and false leaves out the empty ones.
  for (int r = 0; r < Grid->RowCount(); ++r)
    for (int c = 0; c < Grid->ColCount(); ++c) SaveCell(tulfile, Grid->EditCell(r, c), false, -1, -1);
}

void TTulosteFile::KirjoitaFontti(TLineFile* tulfile, const QString& Etuliite, const TFont& Fontti) {
  // The text is built without the prefix, so a cell's font that equals its grid's font counts as a
  // repeat although the two are indented differently.
  QString teksti = QStringLiteral(" \"") + Fontti.Name() + QStringLiteral("\",") + Numero(Fontti.Size()) +
                   QLatin1Char(',');
  const TFontStyles s = Fontti.Style();
  if (s.Contains(fsBold)) teksti += QLatin1Char('B');
  if (s.Contains(fsItalic)) teksti += QLatin1Char('I');
  if (s.Contains(fsUnderline)) teksti += QLatin1Char('U');
  teksti += QLatin1Char(',') + ColorToString(Fontti.Color());
  // Leaving out repeats is sound only because the reader hands the last font on to each new grid,
  // cell and added content. Change the two sides together.
  if (teksti == FLastFont) return;
  tulfile->WriteLn(Etuliite + teksti);
  FLastFont = teksti;
}

void TTulosteFile::SaveCell(TLineFile* tulfile, TTulEditCell* Cell, bool CopyEmpty, int OverRow, int OverCol) {
  if (!Cell) return;
  // A cell without content is still written when it has borders.
  if (!CopyEmpty && Cell->IsEmpty() && Cell->IsEmptyKehystys()) return;
  const bool siirretty = OverRow >= 0 && OverCol >= 0;
  tulfile->WriteLn(QStringLiteral("  Cell ") + Numero(siirretty ? OverRow : Cell->Row()) + QLatin1Char(',') +
                   Numero(siirretty ? OverCol : Cell->Col()));
  if (Cell->SuorKasittely() > 0) tulfile->WriteLn(QStringLiteral("   Rule ") + Numero(Cell->SuorKasittely()));
  if (Cell->Tyypit()) tulfile->WriteLn(QStringLiteral("   Type ") + Cell->TyypitAsText());
  if (Cell->SivunVaihto()) tulfile->WriteLn(QStringLiteral("   PageBreak"));
  if (Cell->TulostaHistoria()) tulfile->WriteLn(QStringLiteral("   History 1"));
  const auto& sisallot = Cell->Contents();
  // A single content without a condition is written bare. With several, each gets its If and EndIf
  // even when its condition is empty, since the next If is what makes the reader start a new
  // content.
  const bool ehdollinen = sisallot.size() > 1 || (sisallot.size() == 1 && !sisallot.front()->EhtoMaaritys().isEmpty());
  for (size_t i = 0; i < sisallot.size(); ++i) {
    // The cell is moved to the content being written, so that what KirjoitaSisalto asks of the
    // cell is asked with that content current. The index returns to 0 after the loop, whatever it
    // was before.
    Cell->SetIndex(static_cast<int>(i));
    if (ehdollinen) tulfile->WriteLn(QStringLiteral("   If ") + sisallot[i]->EhtoMaaritys());
    KirjoitaSisalto(tulfile, Cell, sisallot[i].get());
    if (ehdollinen) tulfile->WriteLn(QStringLiteral("   EndIf"));
  }
  Cell->SetIndex(0);
}

void TTulosteFile::KirjoitaSisalto(TLineFile* tulfile, TTulEditCell* Cell, const TCellContent* k) {
  KirjoitaFontti(tulfile, QStringLiteral("    Font"), *k->Font());
  if (k->BorderBits() != 0) tulfile->WriteLn(QStringLiteral("    Border ") + Numero(k->BorderBits()));
  // Left and top are the defaults and give no line. A background of its own makes the string
  // longer than "LT", so that line is written even for default alignment.
  QString asettelu;
  asettelu += k->HorizAlign() == haCenter ? QLatin1Char('C') : k->HorizAlign() == haRight ? QLatin1Char('R') : QLatin1Char('L');
  asettelu += k->VertAlign() == vaCenter ? QLatin1Char('C') : k->VertAlign() == vaBottom ? QLatin1Char('B') : QLatin1Char('T');
  if (k->CustomBackgroundColor()) asettelu += QLatin1Char(',') + ColorToString(k->BackgroundColor());
  if (asettelu != QLatin1String("LT")) tulfile->WriteLn(QStringLiteral("    Align ") + asettelu);
  if (k->Pisteviiva() > 0) tulfile->WriteLn(QStringLiteral("    Dot ") + Numero(k->Pisteviiva()));
  if (k->MidAlku() > 0 || k->MidPituus() > 0)
    tulfile->WriteLn(QStringLiteral("    Mid ") + Numero(k->MidAlku()) + QLatin1Char(',') + Numero(k->MidPituus()));
  if (k->TarvMonirivi()) tulfile->WriteLn(QStringLiteral("    MultiLine"));
  // The numbers are the ones ParsaaRivi sets for the same keywords; any other value writes no
  // line.
  switch (k->KirjoitusAsu()) {
    case 1: tulfile->WriteLn(QStringLiteral("    Capitals")); break;
    case 2: tulfile->WriteLn(QStringLiteral("    LowerCase")); break;
    case 3: tulfile->WriteLn(QStringLiteral("    FirstLetterCapital")); break;
    case 4: tulfile->WriteLn(QStringLiteral("    WordsFirstCapital")); break;
    default: break;
  }
  if (Cell->Vert()) tulfile->WriteLn(QStringLiteral("    Vertical"));
  if (k->NoColspan()) tulfile->WriteLn(QStringLiteral("    NoColspan"));
  // One definition goes out: the first that is not empty, in the order Data, Count, Sum, Avg, Ref.
  // Otherwise a Text line is written, even for an empty text. The kind is not stored separately,
  // as the reader derives it from the keyword.
  if (!k->Maaritys().isEmpty())
    tulfile->WriteLn(QStringLiteral("    Data ") + k->Maaritys());
  else if (!k->LkmMaaritys().isEmpty())
    tulfile->WriteLn(QStringLiteral("    Count ") + k->LkmMaaritys());
  else if (!k->SummaMaaritys().isEmpty())
    tulfile->WriteLn(QStringLiteral("    Sum ") + k->SummaMaaritys());
  else if (!k->KaMaaritys().isEmpty())
    tulfile->WriteLn(QStringLiteral("    Avg ") + k->KaMaaritys());
  else if (!k->RistiviittausMaaritys().isEmpty())
    tulfile->WriteLn(QStringLiteral("    Ref ") + k->RistiviittausMaaritys());
  else
    tulfile->WriteLn(QStringLiteral("    Text \"") + k->Text() + QLatin1Char('"'));
}

uint32_t TTulosteFile::CountCrc() {
  // Building the text has the side effects of a save: the paper code is taken from the printer and
  // the font memory starts afresh.
  const QString teksti = MaaritysTeksti();
  TCrcCounter crc;
  crc.AddText(FFileName);
  crc.AddText(teksti);
  // The settings from here on have no line in the definition text, so a change to them would go
  // unnoticed without being added. The order of the additions is part of the result, and checksums
  // are comparable only while it stays the same.
  crc.Add(FKetjuTulosteet->Data());
  if (FOikeusVainRyhma > 0) crc.Add(IntToVarRaw(FOikeusVainRyhma));
  if (FEiRyhmaaTulArk) crc.Add(QByteArrayLiteral("1"));
  if (FOikeusKaikkiKoulut) crc.Add(QByteArrayLiteral("1"));
  crc.Add(IntToVarRaw(FTulIdx));
  crc.Add(FTulTypeMulti->Data());
  if (FSalliAllekirjoitus) crc.Add(QByteArrayLiteral("1"));
  if (FSalliSuomiFiViesti) crc.Add(QByteArrayLiteral("1"));
  return crc.CountCRC();
}

}  // namespace tulfile
