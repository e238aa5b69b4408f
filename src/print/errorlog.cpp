/*
 * Turns lists of messages into a printout with a header grid and a main grid and hands it to a
 * preview. Marked-up lines are parsed first, then measured on GlobalPrinter to choose the
 * orientation, and the page size is read only after the printer has been turned. TMessageList
 * gathers rows and their widths as they are added, and Nayta builds the printout from them. Both
 * ways share one frame and a guard that turns the printer back. Without GlobalPrinter the page is
 * A4 portrait.
 */
#include "print/errorlog.h"

#include <QDateTime>
#include <utility>
#include <algorithm>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/StrUtils.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPalvelut.h"
#include "print/TulostusTaulu.h"
#include "print/VirtPrinter.h"
#include "print/VirtualFont.h"

namespace {

// A4 portrait when there is no program-wide printer.
constexpr int kErrorlogA4Width = 21000;
constexpr int kErrorlogA4Height = 29700;
constexpr TVirtualColor kErrorlogHighLightColor = 0x0000FF;  // red

struct ErrorlogLine {
  QString Text;
  int HeadingSize = 0;  // 0: not a heading
  bool HighLight = false;
};

// Strips the markup and returns the rest with its format. A heading mark goes first, so "#
// **Total** 5" gives the text "Total" at 14 points, highlighted: what follows the closing "**" is
// dropped. Without a closing "**" the whole rest is kept and highlighted.
ErrorlogLine ErrorlogParse(const QString& raw) {
  ErrorlogLine l;
  l.Text = raw;
  // Each mark ends in a blank, so no mark is a prefix of another and "#5" stays plain text.
  const struct {
    const char* mark;
    int size;
  } headings[] = {{"### ", 11}, {"## ", 12}, {"# ", 14}};
  for (const auto& h : headings) {
    if (l.Text.startsWith(QLatin1String(h.mark))) {
      l.Text.remove(0, static_cast<qsizetype>(qstrlen(h.mark)));
      l.HeadingSize = h.size;
      break;
    }
  }
  if (l.Text.startsWith(QLatin1String("**"))) {
    l.Text.remove(0, 2);
    const qsizetype end = l.Text.indexOf(QLatin1String("**"));
    if (end >= 0) l.Text.truncate(end);
    l.HighLight = true;
  }
  return l;
}

// The width of a text at 8 points on the program-wide printer (which keeps
// that size), in printer pixels; 0 without a printer.
int ErrorlogTextWidth(const QString& text) {
  if (!GlobalPrinter) return 0;
  if (GlobalPrinter->VirtualFont()->Size() != 8) {
    // The change goes through the virtual SetVirtualFont so that a derived device learns of it;
    // the copy keeps the font's name, style and colour.
    TVirtualFont font;
    font.Assign(*GlobalPrinter->VirtualFont());
    font.SetSize(8);
    GlobalPrinter->SetVirtualFont(&font);
  }
  return GlobalPrinter->TextWidth(text);
}

// Width of the widest line at 8 points on the program-wide printer, in
// hundredths of a millimetre; 0 without a printer.
int ErrorlogWidestLine(const std::vector<ErrorlogLine>& lines) {
  if (!GlobalPrinter) return 0;
  int widest = 0;
  for (const ErrorlogLine& l : lines) widest = std::max(widest, ErrorlogTextWidth(l.Text));
  return GlobalPrinter->ConvertPrtPix2mm(widest);
}

std::vector<ErrorlogLine> ErrorlogParseAll(const TSafeStringList& lines) {
  std::vector<ErrorlogLine> out;
  out.reserve(static_cast<size_t>(lines.Count()));
  for (int i = 0; i < lines.Count(); ++i) out.push_back(ErrorlogParse(lines.Get(i)));
  return out;
}

namespace {

// A message printout: the header grid with the title and the time it was
// made, and the main grid below it.
struct TViestiTaulu {
  std::unique_ptr<TTulostusTaulu> Taulu;
  TTulostusGrid* Header = nullptr;
  TTulostusGrid* Main = nullptr;
  int Leveys = 0;
};

// Makes the frame both kinds of list share: column 0 of either grid is an empty 1500, the title
// sits in header row 1 and the time in row 2. The caller sizes the other columns.
TViestiTaulu AloitaViestiTaulu(const QString& Otsikko, int PageWidth, int PageHeight, int HeaderSarakkeita) {
  TViestiTaulu v;
  v.Taulu = std::make_unique<TTulostusTaulu>();
  TTulostusTaulu* t = v.Taulu.get();
  t->SetTulosteNimi(Otsikko);
  v.Leveys = PageWidth - 1000;

  TTulostusGrid* header = t->CreateGrid({tgAll});
  t->SetHeaderGrid(header);
  header->SetLeft(0);
  header->SetTop(0);
  header->SetWidth(v.Leveys);
  header->SetHeight(0);
  header->SetAutoHeight(true);
  header->SetColCount(HeaderSarakkeita);
  header->SetRowCount(3);
  header->SetColWidth(0, 1500);
  header->FindRow(0)->SetHeight(1000);

  TTulostusGrid* main = t->CreateGrid({tgAll});
  t->SetMainGrid(main);
  main->SetLeft(0);
  main->SetTop(0);
  main->SetSpecialRules({RelativeFromHeader});
  main->SetMarginFromHeader(50);
  main->SetWidth(0);
  main->SetHeight(PageHeight);
  main->SetColCount(3);
  main->SetColWidth(0, 1500);
  main->SetVertMargin(80);

  TTulostusCell* heading = t->AddHeaderSolu(1, 1, Otsikko);
  heading->SetColspan(100);
  heading->Font()->SetSize(12);
  heading->SetBold(true);
  TTulostusCell* stamp = t->AddHeaderSolu(
      2, 1, QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QStringLiteral("\r\n"));
  stamp->SetColspan(100);
  stamp->Font()->SetSize(10);
  v.Header = header;
  v.Main = main;
  return v;
}

}  // namespace

// Lays out parsed lines, one row each in column 1, numbered from 0. On a 21000 wide page main
// column 1 is 18500 wide and header column 1 is 18000.
std::unique_ptr<TTulostusTaulu> ErrorlogBuild(const QString& title, const std::vector<ErrorlogLine>& lines,
                                              int pageWidth, int pageHeight) {
  TViestiTaulu v = AloitaViestiTaulu(title, pageWidth, pageHeight, 3);
  auto& t = v.Taulu;
  TTulostusGrid* header = v.Header;
  TTulostusGrid* main = v.Main;
  const int w = v.Leveys;
  main->SetColWidth(1, w - 1500);
  // One column: the last header cell's column takes the rest of the page.
  const int left = header->Left() + header->GetColWidth(0);
  header->SetColWidth(1, pageWidth - left - 1500);

  for (size_t i = 0; i < lines.size(); ++i) {
    const ErrorlogLine& l = lines[i];
    TTulostusCell* cell = t->AddSolu(static_cast<int>(i), 1, l.Text);
    if (l.HighLight) {
      // The highlight font replaces the whole font; it has no name of its
      // own, so the cell keeps the printout's.
      cell->Font()->SetStyle({});
      cell->Font()->SetSize(10);
      cell->Font()->SetColor(kErrorlogHighLightColor);
    }
    // Applied after the highlight, so a highlighted heading stays red but takes the heading's size
    // and bold; the other way round it would fall back to 10 points.
    if (l.HeadingSize > 0) {
      cell->Font()->SetSize(l.HeadingSize);
      cell->SetBold(true);
    }
  }
  // A member of a local is not moved implicitly, and a unique_ptr cannot be copied, so the move
  // must be written out.
  return std::move(v.Taulu);
}

// Turns GlobalPrinter for the list and back when it goes out of scope.
class ErrorlogOrientationGuard {
 public:
  ErrorlogOrientationGuard() = default;
  ErrorlogOrientationGuard(const ErrorlogOrientationGuard&) = delete;
  ErrorlogOrientationGuard& operator=(const ErrorlogOrientationGuard&) = delete;
  ~ErrorlogOrientationGuard() {
    if (FSet && GlobalPrinter) GlobalPrinter->SetOrientation(FSaved);
  }
  // The orientation is saved on the first call only, so a second call cannot overwrite it and the
  // destructor returns to the state before the guard.
  void Set(TVirtualPrinterOrientation value) {
    if (!GlobalPrinter) return;
    if (!FSet) FSaved = GlobalPrinter->Orientation();
    FSet = true;
    GlobalPrinter->SetOrientation(value);
  }

 private:
  bool FSet = false;
  TVirtualPrinterOrientation FSaved = vpoPortrait;
};

// Reads the printer at each call, so a width taken before a guard's Set would belong to the
// unturned page.
int ErrorlogPageWidth() { return GlobalPrinter ? GlobalPrinter->PageWidthmm() : kErrorlogA4Width; }
int ErrorlogPageHeight() { return GlobalPrinter ? GlobalPrinter->PageHeightmm() : kErrorlogA4Height; }

}  // namespace

std::unique_ptr<TTulostusTaulu> BuildMessageListPrintout(const QString& Title, const TSafeStringList& Lines,
                                                         int PageWidth, int PageHeight) {
  return ErrorlogBuild(Title, ErrorlogParseAll(Lines), PageWidth, PageHeight);
}

void ShowMessageListPrintout(const QString& Title, const TSafeStringList& Lines, TMessageOrientation Orientation,
                             const TMessageListPreview& Preview) {
  const std::vector<ErrorlogLine> lines = ErrorlogParseAll(Lines);
  // Lives until the function returns, so the printer stays turned while Preview runs. moNone, and
  // moAuto when the lines fit, leave the orientation as it is.
  ErrorlogOrientationGuard guard;
  if (Orientation == moAuto) {
    // Measured and compared in one unit, hundredths of a millimetre.
    const int w = ErrorlogPageWidth() - 1000;
    // On a 21000 wide page the limit is 18500, the width ErrorlogBuild gives the text column, so a
    // line of 18501 turns the printer.
    if (ErrorlogWidestLine(lines) > w - 1500) guard.Set(vpoLandscape);
  } else if (Orientation == moPortrait) {
    guard.Set(vpoPortrait);
  } else if (Orientation == moLandscape) {
    guard.Set(vpoLandscape);
  }
  std::unique_ptr<TTulostusTaulu> t = ErrorlogBuild(Title, lines, ErrorlogPageWidth(), ErrorlogPageHeight());
  if (Preview) Preview(*t);
}

void TTulostettavaViestiLista::NaytaViestiLista(const QString& Title, const TSafeStringList& Lines,
                                                TMessageOrientation Orientation) {
  // When the services return false, the base class gets the unparsed Lines, markup included, while
  // the printer is still turned.
  ShowMessageListPrintout(Title, Lines, Orientation, [&](TTulostusTaulu& Taulu) {
    if (!TulostusPalvelut().EsikatseleViestiLista(Taulu)) TSessioPalvelut::NaytaViestiLista(Title, Lines, Orientation);
  });
}

// ---------------------------------------------------------------------------
// TMessageList

TMessageList::TMessageList() : FHighLightFont(std::make_unique<TVirtualFont>()) {
  FHighLightFont->SetColor(kErrorlogHighLightColor);
  FHighLightFont->SetSize(10);
}

TMessageList::~TMessageList() = default;

int TMessageList::Pix2MM(int Pix) {
  const int resoluutio = GlobalPrinter ? GlobalPrinter->Resolution() : 0;
  // Truncates where ConvertPrtPix2mm rounds: 200 pixels at 600 to the inch are 846 here and 847
  // there. No printer, or a resolution of 0, gives 0.
  return resoluutio > 0 ? Pix * 2540 / resoluutio : 0;
}

QStringList TMessageList::Fields(const QByteArray& Value) {
  QStringList f;
  // The position counts from 1 and UnpackText16 moves it past the field it read. An empty Value
  // gives no fields.
  int pos = 1;
  // Read while the position lies before the last byte.
  while (pos < Value.size()) f << UnpackText16(Value, pos);
  return f;
}

void TMessageList::SetMainInfo(const QString& Value, bool HighLight) {
  FMainInfo = Value.trimmed();
  FMainInfoHighLight = HighLight;
}

void TMessageList::SetMkiHeaders(const QByteArray& Value) { FHeaders = Fields(Value); }

void TMessageList::MkiError(const QByteArray& Value) {
  if (FIsShadowRow) FShadowRows.push_back(ErrorCount());
  FRows.push_back(Fields(Value));
  int leveys = 0;
  // The whole row's width goes into FSar1Leveys; FSar2Leveys is left alone, as Nayta adds the two.
  for (const QString& kentta : FRows.back()) leveys += ErrorlogTextWidth(kentta);
  FSar1Leveys = std::max(FSar1Leveys, leveys);
}

void TMessageList::Set2Headers(const QString& Head1, const QString& Head2) { FHeaders = QStringList{Head1, Head2}; }

void TMessageList::Error2(const QString& Txt1, const QString& Txt2) {
  FRows.push_back(QStringList{Txt1, Txt2});
  FSar1Leveys = std::max(FSar1Leveys, ErrorlogTextWidth(Txt1));
  FSar2Leveys = std::max(FSar2Leveys, ErrorlogTextWidth(Txt2));
}

// By the stored line, the fields packed one after another, compared as the
// string list compares its lines: in the locale, without letter case.
void TMessageList::Sort() {
  auto rivi = [](const QStringList& Kentat) {
    QByteArray r;
    for (const QString& k : Kentat) r += PackText16(k);
    return RawToStr(r);
  };
  std::vector<std::pair<QString, QStringList>> avaimet;
  avaimet.reserve(FRows.size());
  // std::move is only a cast here, so rivi(r) still reads the full row before the pair takes it
  // over. The last loop refills FRows in the new order.
  for (QStringList& r : FRows) avaimet.emplace_back(rivi(r), std::move(r));
  // Stable, so rows with equal keys keep the order they were added in. A key begins with the
  // length bytes of the first field, ahead of its text.
  std::stable_sort(avaimet.begin(), avaimet.end(),
                   [](const auto& a, const auto& b) { return AnsiCompareText(a.first, b.first) < 0; });
  for (size_t i = 0; i < avaimet.size(); ++i) FRows[i] = std::move(avaimet[i].second);
}

void TSingleColumnMessageList::Error(const QString& Text) {
  const ErrorlogLine l = ErrorlogParse(Text);
  // The row numbers must be recorded before MkiError adds the row, while ErrorCount is its index;
  // after it they would format the next row.
  if (l.HeadingSize > 0) AddHeaderRow(ErrorCount(), l.HeadingSize);
  if (l.HighLight) AddHighLightRow(ErrorCount());
  MkiError(PackText16(l.Text));
}

std::unique_ptr<TTulostusTaulu> TMessageList::Build(int PageWidth, int PageHeight) const {
  // One more than the headers, for the empty column 0: four headers give 5, with fields in columns
  // 1 to 4. Without headers there are 3.
  const int sarakkeita = FHeaders.isEmpty() ? 3 : static_cast<int>(FHeaders.size()) + 1;
  TViestiTaulu v = AloitaViestiTaulu(FMainHeader, PageWidth, PageHeight, sarakkeita);
  auto& t = v.Taulu;
  // With column headers the list is laid out as a list printout.
  if (!FHeaders.isEmpty()) {
    t->SetLuettelo(true);
    t->SetLuetteloHeaderRivi(2);
  }
  TTulostusGrid* header = v.Header;
  TTulostusGrid* main = v.Main;
  const int w = v.Leveys;
  if (FHeaders.isEmpty()) main->SetColWidth(1, w - 1500);
  // Rows 1 and 2 hold the title and the time, so the info text goes to row 3 and pushes the column
  // headers to row 4.
  int rivi = 3;
  if (!FMainInfo.isEmpty()) {
    TTulostusCell* info = t->AddHeaderSolu(rivi++, 1, FMainInfo + QStringLiteral("\r\n"));
    info->SetColspan(sarakkeita - 1);
    info->Font()->SetSize(10);
    if (FMainInfoHighLight) {
      info->Font()->SetStyle(FHighLightFont->Style());
      info->Font()->SetSize(FHighLightFont->Size());
      info->Font()->SetColor(FHighLightFont->Color());
      if (!FHighLightFont->Name().isEmpty()) info->Font()->SetName(FHighLightFont->Name());
    }
  }
  if (FHeaders.isEmpty()) {
    const int left = header->Left() + header->GetColWidth(0);
    header->SetColWidth(1, PageWidth - left - 1500);
  } else {
    for (int i = 0; i < FHeaders.size(); ++i)
      t->AddHeaderSolu(rivi, i + 1, FHeaders[i])->SetBorderBits(TulostusBorderBottom);
  }
  const auto on = [](const std::vector<int>& l, int r) { return std::find(l.begin(), l.end(), r) != l.end(); };
  for (size_t ri = 0; ri < FRows.size(); ++ri) {
    const int r = static_cast<int>(ri);
    const QStringList& rivi = FRows[ri];
    const bool varjo = on(FShadowRows, r);
    TTulostusCell* viimeinen = nullptr;
    for (int c = 0; c < rivi.size(); ++c) {
      TTulostusCell* cell = t->AddSolu(r, c + 1, rivi[c]);
      viimeinen = cell;
      if (FHighLightValues.contains(rivi[c], Qt::CaseInsensitive)) cell->SetBold(true);
      // The highlight font replaces the whole font, a bold too.
      if (on(FHighLightRows, r) || FHighLightCells.contains(QStringLiteral("r%1c%2").arg(r).arg(c + 1))) {
        cell->SetBold(false);
        cell->Font()->SetStyle(FHighLightFont->Style());
        cell->Font()->SetSize(FHighLightFont->Size());
        cell->Font()->SetColor(FHighLightFont->Color());
        if (!FHighLightFont->Name().isEmpty()) cell->Font()->SetName(FHighLightFont->Name());
      }
      if (varjo) cell->SetBackColor(0xF4F4F4);
      // Comes last, so a heading row's size and bold win over the highlight, whose colour stays. A
      // row listed twice takes the later size.
      for (const auto& [hr, koko] : FHeaderRows)
        if (hr == r) {
          cell->Font()->SetSize(koko);
          cell->SetBold(true);
        }
    }
    if (viimeinen && on(FColSpanRows, r)) viimeinen->SetColspan(sarakkeita - static_cast<int>(rivi.size()) - 2);
    // Shading is set cell by cell, so a short row is filled up with empty shaded cells: with 4
    // headers and 2 fields, columns 3 and 4.
    if (varjo)
      for (int c = static_cast<int>(rivi.size()) + 1; c <= sarakkeita - 1; ++c)
        t->AddSolu(r, c, QString())->SetBackColor(0xF4F4F4);
  }
  if (!FHeaders.isEmpty())
    for (int c = 1; c <= std::min(main->ColCount() - 1, sarakkeita - 1); ++c)
      if (TTulostusCol* k = main->FindCol(c)) k->SetIdenticalColumn(header->FindCol(c));
  return std::move(v.Taulu);
}

void TMessageList::Nayta() {
  {
    // The block ends the guard, so the printer is back in its orientation before the message box
    // opens below; on the early return the guard restores it too.
    ErrorlogOrientationGuard guard;
    if (FOrientation == moPortrait) guard.Set(vpoPortrait);
    if (FOrientation == moLandscape) guard.Set(vpoLandscape);
    if (FOrientation == moAuto && GlobalPrinter) {
      // Landscape only when the widest columns do not fit the page; both
      // sides in hundredths of a millimetre.
      if (GlobalPrinter->ConvertPrtPix2mm(FSar1Leveys + FSar2Leveys) > ErrorlogPageWidth() - 1000 - 1500)
        guard.Set(vpoLandscape);
    }
    std::unique_ptr<TTulostusTaulu> t = Build(ErrorlogPageWidth(), ErrorlogPageHeight());
    if (TulostusPalvelut().EsikatseleViestiLista(*t)) return;
  }
  // Without a preview each row becomes one line with its fields joined by tabs; bold, shading and
  // highlights are not carried over.
  TSafeStringList rivit;
  if (!FMainInfo.isEmpty()) rivit.Add(FMainInfo);
  if (!FHeaders.isEmpty()) rivit.Add(FHeaders.join(QStringLiteral("\t")));
  for (const QStringList& r : FRows) rivit.Add(r.join(QStringLiteral("\t")));
  ShowMessageList(FMainHeader, &rivit, 0, FOrientation);
}
