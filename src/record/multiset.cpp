/*
 * Handles several multi-value fields of one card as a table, with a column per field and a cursor,
 * FCurrentRow, that the field accessors read and write through. GetFromKortti loads the columns,
 * NextRow, PrevRow or a search moves the cursor, and AddToKortti or AddToMuutokset hands the
 * columns on. The first FKeyCount columns are keys, and the very first is the leader that rows are
 * found by. Columns may be shorter than FRowCount, as packing drops trailing empty rows; the
 * missing cells read as empty. Cursor value 0 means no current row.
 */
#include "record/multiset.h"

#include <algorithm>
#include <numeric>

#include "record/kortti.h"
#include "record/multi.h"
#include "record/muutokset.h"

namespace {

// Throws instead of aborting, so a wrong call can be caught, and it works in every build, unlike
// the assert macro.
[[noreturn]] void AssertFail(const char* Text) { throw EAssertionFailed(QString::fromLatin1(Text)); }

}  // namespace

// The arrays run in parallel: Fields[i] is the card field of column i and FieldTypes[i] its type.
// Keys must come first in both.
TMultiSetBase::TMultiSetBase(const TIntegerArray& Fields, const TMultiSetTypeArray& FieldTypes, int32_t KeyCount) {
  if (KeyCount < 0) AssertFail("TMultiSetBase.Create: Key count was negative");
  // The negative case has been refused above, so the cast to unsigned can't turn it into a huge
  // number.
  if (static_cast<size_t>(KeyCount) > Fields.size()) AssertFail("TMultiSetBase.Create: More keys than fields");
  if (FieldTypes.size() != Fields.size()) AssertFail("TMultiSetBase.Create fieldtypecount differs from fieldcount");
  FFields = Fields;
  FTypes = FieldTypes;
  FFieldCount = static_cast<int32_t>(Fields.size());
  FKeyCount = KeyCount;
  FMultis.reserve(Fields.size());
  for (size_t i = 0; i < Fields.size(); ++i) FMultis.push_back(std::make_unique<TCustomMulti>());
}

// Columns made this way are all raw, so just the raw and text accessors accept them; the others
// raise EMultiSetException.
TMultiSetBase::TMultiSetBase(const TIntegerArray& Fields, int32_t KeyCount)
    : TMultiSetBase(Fields, TMultiSetTypeArray(Fields.size(), mstRaw), KeyCount) {}

TMultiSetBase::~TMultiSetBase() = default;

// ---------------------------------------------------------------------------
// Card transfer

void TMultiSetBase::GetFromKortti(TCustomRekKortti* RekKortti) {
  // The longest column decides the row count: columns of 3, 5 and 4 rows make a table of 5.
  FRowCount = 0;
  for (int32_t i = 0; i < FFieldCount; ++i) {
    FMultis[size_t(i)]->SetData(RekKortti->Get(FFields[size_t(i)]));
    FRowCount = std::max(FRowCount, FMultis[size_t(i)]->Count());
  }
  FCurrentRow = 0;
  // Marks the cursor as not placed, so that NextRow starts from the first row and PrevRow from the
  // last.
  FInitDone = false;
}

// Each column is packed on its own and the row count isn't stored, so rows that are blank in all
// columns at the end of the table are gone when the card is read again.
void TMultiSetBase::AddToKortti(TCustomRekKortti* RekKortti) const {
  for (int32_t i = 0; i < FFieldCount; ++i) RekKortti->Add(FFields[size_t(i)], FMultis[size_t(i)]->Data());
}

void TMultiSetBase::AddToMuutokset(TCustomMuutokset* Muutokset) const {
  for (int32_t i = 0; i < FFieldCount; ++i)
    Muutokset->AddMuutos(FFields[size_t(i)], FMultis[size_t(i)]->Data(), MuutosIgnore);
}

// Passes on just the columns whose field number is in KenttaNros; numbers that aren't in this
// table are ignored.
void TMultiSetBase::AddToMuutokset(TCustomMuutokset* Muutokset, const TIntegerArray& KenttaNros) const {
  for (int32_t i = 0; i < FFieldCount; ++i)
    if (IntInArray(FFields[size_t(i)], KenttaNros))
      Muutokset->AddMuutos(FFields[size_t(i)], FMultis[size_t(i)]->Data(), MuutosIgnore);
}

void TMultiSetBase::Clear() {
  for (auto& m : FMultis) m->Clear();
  FRowCount = 0;
  FCurrentRow = 0;
}

// A number out of range clears the cursor. SetCurrentRow(0) therefore rewinds for NextRow, which
// is needed after adding rows, because AddRow leaves the cursor on the new row.
void TMultiSetBase::SetCurrentRow(int32_t No) {
  FCurrentRow = (No >= 1 && No <= FRowCount) ? No : 0;
  FInitDone = true;
}

// ---------------------------------------------------------------------------
// Rows and keys

void TMultiSetBase::PadLeader() {
  TCustomMulti* leader = FMultis.front().get();
  while (leader->Count() < FRowCount) leader->Add(QByteArray());
}

// For tables without keys. The new row exists in FRowCount alone until a field is set.
void TMultiSetBase::AddRow() {
  if (FKeyCount != 0) AssertFail("TMultiSetBase.AddRow: Key count is not zero");
  ++FRowCount;
  FCurrentRow = FRowCount;
}

void TMultiSetBase::AddRow(const QByteArray& LeaderValue) {
  if (FKeyCount != 1) AssertFail("TMultiSetBase.AddRow: Key count is not one");
  PadLeader();
  FMultis.front()->Add(LeaderValue);
  ++FRowCount;
  FCurrentRow = FRowCount;
}

void TMultiSetBase::AddRow(const TAnsiStringArray& Keys) {
  if (Keys.size() != static_cast<size_t>(FKeyCount)) AssertFail("TMultiSetBase.AddRow: Key count does not match");
  // Without keys there is no leader to append to: a plain row.
  if (Keys.empty()) {
    ++FRowCount;
    FCurrentRow = FRowCount;
    return;
  }
  PadLeader();
  FMultis.front()->Add(Keys.front());
  ++FRowCount;
  FCurrentRow = FRowCount;
  // The other key columns need no padding beforehand, since AddToRivi creates the rows in between.
  for (int32_t i = 1; i < FKeyCount; ++i) FMultis[size_t(i)]->AddToRivi(FCurrentRow, Keys[size_t(i)]);
}

// Goes by FRowCount and not by the leader's own length, so an empty LeaderValue also matches rows
// the leader column doesn't reach. The first match wins; 0 means none.
int32_t TMultiSetBase::FindLeader(const QByteArray& LeaderValue) const {
  if (FFieldCount == 0) return 0;
  const TCustomMulti* leader = FMultis.front().get();
  for (int32_t r = 1; r <= FRowCount; ++r)
    if (leader->GetRivi(r) == LeaderValue) return r;
  return 0;
}

bool TMultiSetBase::FindRow(const QByteArray& LeaderValue) {
  if (FKeyCount != 1) AssertFail("TMultiSetBase.FindRow: Key count is not one");
  return FindAnyRow(LeaderValue);
}

// A miss clears the cursor, whereas the search by several keys leaves it where it was.
bool TMultiSetBase::FindAnyRow(const QByteArray& LeaderValue) {
  FCurrentRow = FindLeader(LeaderValue);
  return FCurrentRow > 0;
}

bool TMultiSetBase::AnyRowExists(const QByteArray& LeaderValue) const { return FindLeader(LeaderValue) > 0; }

// Without keys there is nothing to compare and every row matches. Callers check the size of Keys
// first, as it is indexed here unchecked.
bool TMultiSetBase::KeysMatch(int32_t Row, const TAnsiStringArray& Keys) const {
  for (int32_t k = 0; k < FKeyCount; ++k)
    if (FMultis[size_t(k)]->GetRivi(Row) != Keys[size_t(k)]) return false;
  return true;
}

bool TMultiSetBase::FindRow(const TAnsiStringArray& Keys) {
  if (Keys.size() != static_cast<size_t>(FKeyCount)) AssertFail("TMultiSetBase.FindRow: Key count does not match");
  for (int32_t r = 1; r <= FRowCount; ++r)
    if (KeysMatch(r, Keys)) {
      FCurrentRow = r;
      return true;
    }
  return false;
}

bool TMultiSetBase::FindNextRow(const TAnsiStringArray& Keys, bool StartFromCurrentRow) {
  if (Keys.size() != static_cast<size_t>(FKeyCount)) AssertFail("TMultiSetBase.FindRow: Key count does not match");
  // Starts at the row after the cursor, or at the cursor's own row when StartFromCurrentRow is
  // set: from row 4 that is 5 or 4. The max covers a cleared cursor. The search doesn't wrap round
  // to the top.
  const int32_t start = std::max(1, StartFromCurrentRow ? FCurrentRow : FCurrentRow + 1);
  for (int32_t r = start; r <= FRowCount; ++r)
    if (KeysMatch(r, Keys)) {
      FCurrentRow = r;
      return true;
    }
  return false;
}

TAnsiStringArray TMultiSetBase::GetKeys() const {
  if (FCurrentRow < 1 || FCurrentRow > FRowCount) throw EListError(QStringLiteral("TMultiSetBase.GetKeys: Invalid row index"));
  TAnsiStringArray keys;
  keys.reserve(size_t(FKeyCount));
  for (int32_t k = 0; k < FKeyCount; ++k) keys.push_back(FMultis[size_t(k)]->GetRivi(FCurrentRow));
  return keys;
}

// Made for while (NextRow()) loops. The first call after loading goes to row 1 wherever a search
// has left the cursor, unless SetCurrentRow was called in between. At the end the cursor returns
// to 0, so another loop starts from the top.
bool TMultiSetBase::NextRow() {
  if (!FInitDone) {
    FInitDone = true;
    FCurrentRow = 0;
  }
  if (FCurrentRow >= FRowCount) {
    FCurrentRow = 0;
    return false;
  }
  ++FCurrentRow;
  return true;
}

bool TMultiSetBase::PrevRow() {
  if (!FInitDone) {
    FInitDone = true;
    // One past the end, so that the step below lands on the last row.
    FCurrentRow = FRowCount + 1;
  }
  if (FCurrentRow <= 1) {
    FCurrentRow = 0;
    return false;
  }
  --FCurrentRow;
  return true;
}

// The cursor keeps its number and so stands on the row that moved up; after removing the last row
// it steps back by one, to 0 when the table is empty. In a NextRow loop the row that moved up is
// passed over: after removing row 2, the next call goes to what was row 4.
void TMultiSetBase::RemoveRow() {
  if (FRowCount == 0 || FCurrentRow < 1 || FCurrentRow > FRowCount)
    throw EListError(QStringLiteral("TMultiSetBase.RemoveRow: No row to remove"));
  // Columns too short to have this row ignore the call.
  for (auto& m : FMultis) m->RemoveRivi(FCurrentRow);
  --FRowCount;
  if (FCurrentRow > FRowCount) FCurrentRow = FRowCount;
}

// Key columns aren't looked at: a row with nothing but keys is blank.
bool TMultiSetBase::IsRowBlank() const {
  if (FRowCount == 0 || FCurrentRow < 1 || FCurrentRow > FRowCount)
    throw EListError(QStringLiteral("TMultiSetBase.IsRowBlank: No row to test"));
  for (int32_t i = FKeyCount; i < FFieldCount; ++i)
    if (!FMultis[size_t(i)]->GetRivi(FCurrentRow).isEmpty()) return false;
  return true;
}

// Compare returns true when its first row must come after its second; it should return false for
// equal rows, which then keep their order. It gets row numbers of the table as it was, which isn't
// touched while comparing, so it can read cells with GetRowField.
void TMultiSetBase::Sort(const TMultiSetComparator& Compare) {
  std::vector<int32_t> p(size_t(std::max(FRowCount, 0)));
  std::iota(p.begin(), p.end(), 1);
  // An insertion sort of row numbers. With the values C, A, B, p goes from 1 2 3 to 2 1 3 and then
  // 2 3 1: the new first row is the old row 2. The time grows with the square of the row count.
  for (size_t i = 1; i < p.size(); ++i)
    for (size_t j = i; j > 0 && Compare(this, p[j - 1], p[j]); --j) std::swap(p[j - 1], p[j]);

  // If the order is unchanged, the columns aren't rebuilt.
  bool moved = false;
  for (size_t i = 0; i < p.size() && !moved; ++i) moved = p[i] != int32_t(i + 1);
  if (!moved) return;

  // Built aside and swapped in whole, so a failure leaves the table as it was.
  TCustomMultiArray sorted;
  sorted.reserve(FMultis.size());
  for (size_t c = 0; c < FMultis.size(); ++c) {
    auto m = std::make_unique<TCustomMulti>();
    // Empty cells are written too, so every rebuilt column has a row for each one in the table.
    for (size_t i = 0; i < p.size(); ++i) {
      const QByteArray row = FMultis[c]->GetRivi(p[i]);
      if (c == 0)
        m->Add(row);
      else
        m->AddToRivi(int32_t(i + 1), row);
    }
    sorted.push_back(std::move(m));
  }
  // The cursor isn't moved along, so afterwards the same number may mean another row.
  FMultis.swap(sorted);
}

// Turns a card's field number into the column index that the accessors take; GetFieldKentta goes
// the other way.
int32_t TMultiSetBase::IndexOfKentta(int32_t KenttaNro) const { return IndexOfInt(FFields, KenttaNro); }

int32_t TMultiSetBase::GetFieldKentta(int32_t Index) const {
  if (Index < 0 || Index >= FFieldCount) AssertFail("TMultiSetBase.GetFieldKentta: Invalid field index");
  return FFields[size_t(Index)];
}

// The whole column in packed form, whatever the cursor.
QByteArray TMultiSetBase::GetFieldData(int32_t Field) const {
  CheckField(Field);
  return FMultis[size_t(Field)]->Data();
}

// ---------------------------------------------------------------------------
// Field access

void TMultiSetBase::CheckField(int32_t Field) const {
  if (Field < 0 || Field >= FFieldCount) AssertFail("Invalid field index");
}

void TMultiSetBase::CheckType(int32_t Field, TMultiSetType Type) const { CheckType(Field, Type, Type); }

// Checks the index first, because FTypes is indexed with it. A wrong index is an assertion failure
// and a wrong type an EMultiSetException.
void TMultiSetBase::CheckType(int32_t Field, TMultiSetType Type1, TMultiSetType Type2) const {
  CheckField(Field);
  const TMultiSetType t = FTypes[size_t(Field)];
  if (t != Type1 && t != Type2) throw EMultiSetException(QStringLiteral("Invalid field type"));
}

QByteArray TMultiSetBase::GetField(int32_t Field) const {
  CheckField(Field);
  if (FCurrentRow < 1 || FCurrentRow > FRowCount)
    throw EListError(QStringLiteral("TMultiSetBase.GetField: Invalid row index"));
  return FMultis[size_t(Field)]->GetRivi(FCurrentRow);
}

void TMultiSetBase::SetField(int32_t Field, const QByteArray& Value) {
  CheckField(Field);
  if (FCurrentRow < 1 || FCurrentRow > FRowCount)
    throw EListError(QStringLiteral("TMultiSetBase.SetField: Invalid row index"));
  // Overwrites the cell, first lengthening the column with empty rows if it ends above the current
  // row.
  FMultis[size_t(Field)]->AddToRivi(FCurrentRow, Value);
}

// Takes the row as an argument and leaves the cursor alone, unlike GetField, which suits code that
// compares two rows.
QByteArray TMultiSetBase::GetRowField(int32_t Row, int32_t Index) const {
  CheckField(Index);
  if (Row < 1 || Row > FRowCount) throw EListError(QStringLiteral("TMultiSetBase.GetRowField: Invalid row index"));
  return FMultis[size_t(Index)]->GetRivi(Row);
}

QString TMultiSetBase::GetFieldText(int32_t Field) const {
  // Raw columns may be read as text as well; the other typed accessors insist on their own type.
  CheckType(Field, mstRaw, mstText);
  return RawToStr(GetField(Field));
}

void TMultiSetBase::SetFieldText(int32_t Field, const QString& Value) {
  CheckType(Field, mstRaw, mstText);
  SetField(Field, StrToRaw(Value));
}

TDateTime TMultiSetBase::GetFieldPvm(int32_t Field) const {
  CheckType(Field, mstPvm);
  return PvmRawToDate(GetField(Field), false);
}

void TMultiSetBase::SetFieldPvm(int32_t Field, TDateTime Value) {
  CheckType(Field, mstPvm);
  SetField(Field, DateToPvmRaw(Value));
}

TDateTime TMultiSetBase::GetRowFieldPvm(int32_t Row, int32_t Field) const {
  CheckType(Field, mstPvm);
  return PvmRawToDate(GetRowField(Row, Field), false);
}

TMurtoLuku TMultiSetBase::GetFieldMurto(int32_t Field) const {
  CheckType(Field, mstMurto);
  return MurtoFromRaw(GetField(Field));
}

void TMultiSetBase::SetFieldMurto(int32_t Field, TMurtoLuku Value) {
  CheckType(Field, mstMurto);
  SetField(Field, MurtoToKorttiRaw(Value));
}

int32_t TMultiSetBase::GetFieldInt(int32_t Field) const {
  CheckType(Field, mstInt);
  // A cell that is empty or not a number reads as 0, so the two can't be told from a stored zero.
  return RawStrToIntDef(GetField(Field), 0);
}

void TMultiSetBase::SetFieldInt(int32_t Field, int32_t Value) {
  CheckType(Field, mstInt);
  SetField(Field, IntToKorttiRaw(Value));
}

double TMultiSetBase::GetFieldDecimal(int32_t Field) const {
  CheckType(Field, mstDecimal);
  return RawStrToFloatDef(GetField(Field), 0);
}

void TMultiSetBase::SetFieldDecimal(int32_t Field, double Value) {
  CheckType(Field, mstDecimal);
  SetField(Field, DecimalToKorttiRaw(Value));
}

bool TMultiSetBase::GetFieldBoolean(int32_t Field) const {
  CheckType(Field, mstBoolean);
  // Any content means true, even the text "0"; false is an empty cell.
  return !GetField(Field).isEmpty();
}

void TMultiSetBase::SetFieldBoolean(int32_t Field, bool Value) {
  CheckType(Field, mstBoolean);
  SetField(Field, BoolToRawFlag(Value));
}

int32_t TMultiSetBase::GetFieldLink(int32_t Field) const {
  CheckType(Field, mstLink);
  return VarRawToInt(GetField(Field));
}

void TMultiSetBase::SetFieldLink(int32_t Field, int32_t Value) {
  CheckType(Field, mstLink);
  SetField(Field, IntToVarRaw(Value));
}

QString TMultiSetBase::GetFieldHetu(int32_t Field) const {
  CheckType(Field, mstHetu);
  return HetuRawToText(GetField(Field));
}

void TMultiSetBase::SetFieldHetu(int32_t Field, const QString& Value) {
  CheckType(Field, mstHetu);
  SetField(Field, HetuToRaw(Value));
}

TDateTime TMultiSetBase::GetFieldKlo(int32_t Field) const {
  CheckType(Field, mstKlo);
  return KloTextToTime(RawToStr(GetField(Field)));
}

void TMultiSetBase::SetFieldKlo(int32_t Field, TDateTime Value) {
  CheckType(Field, mstKlo);
  SetField(Field, KloToKorttiRaw(Value));
}
