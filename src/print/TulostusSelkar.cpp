/*
 * Turns designed report cells into the strings and bytes the registry server reads, and answers
 * layout questions about the grids that hold them. Free functions hold the rules for a definition,
 * an empty cell and the packed form, and the cell class passes its own fields to them. A grid
 * installs a cell factory in its constructor, and subclasses override that factory, their name or
 * their number. A grid's item list mixes row entries and cells, with a row's cells after its row
 * entry, so the scans walk it by position.
 */
#include "print/TulostusSelkar.h"

#include <QStringList>
#include <utility>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "platform/StrUtils.h"

namespace {

bool SelkarBlankOrLineEnd(QChar c) { return c == u'\r' || c == u'\n' || c == u' '; }

// The stored form of a line end is these six characters of text, not the two control characters.
const QString kSelkarLineEnd = QStringLiteral("#13#10");

}  // namespace

QString SelkarMaaritysServerille(const QString& Maaritys, const QString& LkmMaaritys, const QString& SummaMaaritys,
                                 const QString& KaMaaritys, const QString& RistiviittausMaaritys) {
  // The first non-empty definition wins: a cell with both a count X and a sum Y sends "#LKM#X",
  // and the sum is not sent.
  if (!Maaritys.isEmpty()) return Maaritys;
  if (!LkmMaaritys.isEmpty()) return QStringLiteral("#LKM#") + LkmMaaritys;
  if (!SummaMaaritys.isEmpty()) return QStringLiteral("#SUM#") + SummaMaaritys;
  if (!KaMaaritys.isEmpty()) return QStringLiteral("#AVG#") + KaMaaritys;
  if (!RistiviittausMaaritys.isEmpty()) return QStringLiteral("#REF#") + RistiviittausMaaritys;
  return QString();
}

bool SelkarSoluTyhja(const QString& MaaritysServerille, const QString& Text, int32_t BorderBits, int32_t Pisteviiva) {
  if (!MaaritysServerille.isEmpty()) return false;
  if (!Trim(Text).isEmpty()) return false;
  // A text of spaces keeps the cell only together with a border or a dotted leader; with no
  // characters at all the cell is empty even if it has a border.
  if (!Text.isEmpty() && (BorderBits != 0 || Pisteviiva != 0)) return false;
  return true;
}

QByteArray SelkarServerString(int32_t Row, int32_t Col, const QString& EhtoMaaritys, const QString& Text,
                              const QString& MaaritysServerille) {
  // The packed fields carry no names, so their order alone tells them apart and an empty one must
  // still be written.
  QByteArray out = SmallIntToRaw(Row);
  out += SmallIntToRaw(Col);
  out += PackText16(EhtoMaaritys);
  out += PackText16(Text);
  out += PackText16(MaaritysServerille);
  return out;
}

QString SelkarTyypitAsText(const TSafeStringList* Tyypit) {
  if (!Tyypit) return QString();
  QStringList parts;
  for (int i = 0; i < Tyypit->Count(); ++i) parts << u'"' + Tyypit->Get(i) + u'"';
  return parts.join(u',');
}

QString SelkarKoot(const std::vector<int32_t>& Koot, uint8_t UnscaleMode) {
  QStringList parts;
  for (int32_t v : Koot) parts << QString::number(UnscaleByDpi(v, UnscaleMode));
  return parts.join(u',');
}

// ---------------------------------------------------------------------------

TTulostusSelkarCell::TTulostusSelkarCell() = default;

TTulostusSelkarCell::~TTulostusSelkarCell() = default;

void TTulostusSelkarCell::CreateTyypit() {
  // A second call keeps the existing list and its entries.
  if (!FTyypit) FTyypit = std::make_unique<TSafeStringList>();
}

bool TTulostusSelkarCell::HasMaaritys() const {
  // The condition counts here but not in MaaritysServerille(), so a cell with a condition alone
  // and no text has a definition and is still IsEmpty().
  return !FMaaritys.isEmpty() || !FEhtoMaaritys.isEmpty() || !FLkmMaaritys.isEmpty() ||
         !FSummaMaaritys.isEmpty() || !FKaMaaritys.isEmpty() || !FRistiviittausMaaritys.isEmpty();
}

bool TTulostusSelkarCell::IsEmpty() const {
  return SelkarSoluTyhja(MaaritysServerille(), Text(), BorderBits(), Pisteviiva());
}

QString TTulostusSelkarCell::MaaritysServerille() const {
  return SelkarMaaritysServerille(FMaaritys, FLkmMaaritys, FSummaMaaritys, FKaMaaritys, FRistiviittausMaaritys);
}

QByteArray TTulostusSelkarCell::ServerString() const {
  return SelkarServerString(RowNumber(), ColNumber(), FEhtoMaaritys, Text(), MaaritysServerille());
}

void TTulostusSelkarCell::ResetTemp() {
  FTulostettu = false;
  FVainKehykset = false;
}

QString TTulostusSelkarCell::TyypitAsText() const { return SelkarTyypitAsText(FTyypit.get()); }

void TTulostusSelkarCell::SetBackgroundColor(TVirtualColor v) {
  FBackgroundColor = v;
  // White is also the default, so setting it clears the custom flag.
  FCustomBackgroundColor = v != 0xFFFFFF;
}

// ---------------------------------------------------------------------------

TTulostusSelkarGrid::TTulostusSelkarGrid() {
  // The virtual call happens when a cell is created, not now, so a subclass override is reached
  // although the base constructor installs the factory.
  SetOnCreateCell([this](TTulostusGrid* grid) { return CreateSelkarCell(grid); });
}

TTulostusSelkarGrid::~TTulostusSelkarGrid() = default;

TTulostusCell* TTulostusSelkarGrid::CreateSelkarCell(TTulostusGrid*) { return new TTulostusSelkarCell(); }

QString TTulostusSelkarGrid::GetGridTyyppi() const { return QStringLiteral("Grid"); }

int32_t TTulostusSelkarGrid::GetTulostusTyyppi() const { return 0; }

QString TTulostusSelkarGrid::CellWidthString() const {
  std::vector<int32_t> koot;
  for (int c = 0; c < ColCount(); ++c) koot.push_back(Column(c)->Width());
  return SelkarKoot(koot, 0);
}

QString TTulostusSelkarGrid::RowHeightString() const {
  std::vector<int32_t> koot;
  for (int r = 0; r < RowCount(); ++r) koot.push_back(RowItem(r)->Height());
  return SelkarKoot(koot, 0);
}

int TTulostusSelkarGrid::FirstCell(int r) {
  // Column -1 asks for the row entry itself; the row's cells start at the next position.
  const int rowIndex = FindCellIndex(r, -1, 0);
  if (rowIndex < 0 || rowIndex >= Cells()->Count() - 1) return -1;
  for (int i = rowIndex + 1; i < Cells()->Count(); ++i) {
    auto* cell = dynamic_cast<TTulostusSelkarCell*>(CellItem(i));
    // The next row entry fails the cast and so ends the search.
    if (!cell) break;
    if (!cell->Text().isEmpty() || cell->HasMaaritys()) return i;
  }
  return -1;
}

int TTulostusSelkarGrid::MaxColspanWidthFrom(int Idx) const {
  auto* item = CellItem(Idx);
  if (!item->IsCell()) return 0;
  auto* cell = static_cast<TTulostusCell*>(item);
  const int col = cell->ColNumber();
  if (cell->NoColspan() || (cell->BorderBits() & TulostusBorderRight)) return GetColWidth(col);
  // Without a non-empty cell to the right the text may run through the last column. For a cell in
  // column 1 whose next non-empty neighbour is in column 4, end becomes 4 and columns 1, 2 and 3
  // are summed.
  int end = ColCount();
  for (int i = Idx + 1; i < Cells()->Count(); ++i) {
    TCustomTulostusCell* next = CellItem(i);
    if (!next->IsCell() || next->RowNumber() != cell->RowNumber()) break;
    // Cells stacked in the same column do not limit the width.
    if (next->ColNumber() == col) continue;
    const auto* selkar = dynamic_cast<const TTulostusSelkarCell*>(next);
    const bool empty = selkar ? selkar->IsEmpty() : Trim(static_cast<TTulostusCell*>(next)->Text()).isEmpty();
    if (!empty) {
      end = next->ColNumber();
      break;
    }
  }
  int width = 0;
  for (int c = col; c < end; ++c) width += GetColWidth(c);
  return width;
}

void TTulostusSelkarGrid::PoistaTyhjatSolut() {
  TTulostusCell* lastStayed = nullptr;
  // Walking backwards keeps the positions still to be visited valid after a removal, and makes
  // lastStayed the kept cell that follows the current one.
  for (int i = Cells()->Count() - 1; i >= 0; --i) {
    TCustomTulostusCell* item = CellItem(i);
    if (!item->IsCell()) continue;
    auto* cell = static_cast<TTulostusCell*>(item);
    auto* selkar = dynamic_cast<TTulostusSelkarCell*>(cell);
    if (!selkar || selkar->HasMaaritys() || selkar->Pisteviiva() != 0 || selkar->BorderBits() != 0) {
      lastStayed = cell;
      continue;
    }
    QString text = selkar->Text();
    // Real control characters let the trim work one character at a time: "A #13#10" becomes A,
    // space, CR, LF, and keep ends at 1.
    text.replace(kSelkarLineEnd, QStringLiteral("\r\n"));
    qsizetype keep = text.size();
    while (keep > 0 && SelkarBlankOrLineEnd(text[keep - 1])) --keep;
    const bool sameSpot =
        lastStayed && lastStayed->RowNumber() == cell->RowNumber() && lastStayed->ColNumber() == cell->ColNumber();
    // A blank cell still stays, with its text cut to nothing, when its Index is not 0 or when a
    // kept cell follows it in the same row and column.
    if (keep == 0 && selkar->Index() == 0 && !sameSpot) {
      RemoveCell(selkar);
      lastStayed = nullptr;
      continue;
    }
    // Only a trimmed text is written back, with its inner line ends returned to the stored form.
    if (keep < text.size()) {
      text.truncate(keep);
      text.replace(QStringLiteral("\r\n"), kSelkarLineEnd);
      selkar->SetText(text);
    }
    lastStayed = cell;
  }
}

// ---------------------------------------------------------------------------

QString TTulostusSelkarHeader::GetGridTyyppi() const { return QStringLiteral("Header"); }

QString TTulostusFooterGrid::GetGridTyyppi() const { return QStringLiteral("Footer"); }

TTulostusCell* TTulostusSuoritusGrid::CreateSelkarCell(TTulostusGrid* Grid) {
  auto* cell = static_cast<TTulostusSelkarCell*>(TTulostusSelkarGrid::CreateSelkarCell(Grid));
  cell->CreateTyypit();
  return cell;
}

QString TTulostusSuoritusGrid::GetGridTyyppi() const { return QStringLiteral("Grades"); }

// One grid class reports two kinds, 3 with KokoOpsi() and 1 without, under the same name.
int32_t TTulostusSuoritusGrid::GetTulostusTyyppi() const { return KokoOpsi() ? 3 : 1; }

QString TTulostusPkGrid::GetGridTyyppi() const { return QStringLiteral("Grading"); }

int32_t TTulostusPkGrid::GetTulostusTyyppi() const { return 2; }

QString TTulostusPoissaoloGrid::GetGridTyyppi() const { return QStringLiteral("Attendance"); }

int32_t TTulostusPoissaoloGrid::GetTulostusTyyppi() const { return 4; }

TTulostusCell* TTulostusOpsiKurssiGrid::CreateSelkarCell(TTulostusGrid* Grid) {
  auto* cell = static_cast<TTulostusSelkarCell*>(TTulostusSelkarGrid::CreateSelkarCell(Grid));
  // Without this call Tyypit() would be null and TyypitAsText() empty for the cells of this grid.
  cell->CreateTyypit();
  return cell;
}

QString TTulostusOpsiKurssiGrid::GetGridTyyppi() const { return QStringLiteral("Cources"); }

int32_t TTulostusOpsiKurssiGrid::GetTulostusTyyppi() const { return 5; }
