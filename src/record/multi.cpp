/*
 * Turns packed multi-value fields into rows and back, and builds the typed and one-shot operations
 * on that pair of conversions. SetData splits the bytes into FLines, the Raw methods work on those
 * rows as plain bytes, and Data packs them again. The typed classes add an encoding on top, so
 * searches compare encoded bytes and not values. The static and one-shot functions parse into a
 * temporary object, do one thing and return the result, leaving their input as it was. Some array
 * functions at the end bypass Data and SetData, because those two treat trailing empty rows and
 * malformed input differently.
 */
#include "record/multi.h"

#include <algorithm>

#include "Utils/SafeStringList.h"

namespace {

// Rows packed as they stand, trailing empty rows included.
QByteArray PackRows(const TRawStrArray& Rows, size_t n) {
  // No rows pack to an empty value, not to a stored count of 0.
  if (n == 0) return {};
  if (n > size_t(TBaseMulti::MaxRivi)) throw ERangeError(QStringLiteral("Too many rows in a multi value"));
  // Two bytes for the count, then two for each row's length plus its bytes: the rows "ab" and ""
  // take 2 + 4 + 2 = 8.
  qsizetype total = 2;
  for (size_t i = 0; i < n; ++i) total += 2 + std::min<qsizetype>(Rows[i].size(), TBaseMulti::MaxRivi);
  QByteArray r;
  r.reserve(total);
  r.append(SmallIntToRaw(static_cast<int32_t>(n)));
  for (size_t i = 0; i < n; ++i) {
    const QByteArray& row = Rows[i];
    r.append(PackLen16(row.size() > TBaseMulti::MaxRivi ? row.left(TBaseMulti::MaxRivi) : row));
  }
  return r;
}

// A negative count can come out of this; the loop in DirectRows then simply doesn't run.
int32_t StoredCount(const QByteArray& Data) { return Data.size() >= 2 ? RawToSmallInt(Data) : 0; }

// The stored rows read directly, every one kept.
TRawStrArray DirectRows(const QByteArray& Data) {
  TRawStrArray r;
  const int32_t n = StoredCount(Data);
  // Positions are 1-based, so 3 is the first byte after the two-byte count; UnpackLen16 moves it
  // on past each row it reads.
  int pos = 3;
  for (int32_t i = 0; i < n; ++i) r.push_back(UnpackLen16(Data, pos));
  return r;
}

// Parses into a temporary of the wanted class; malformed data gives what SetData makes of it,
// often an object without rows.
template <class M>
M Parsed(const QByteArray& Data) {
  M m;
  m.SetData(Data);
  return m;
}

// Every row of a packed value, decoded.
template <class M, class A>
A AllRows(const QByteArray& Data) {
  // Rows are numbered from 1 but the array from 0, so row i lands at index i - 1. Empty rows are
  // decoded too, which keeps that relation.
  const M m = Parsed<M>(Data);
  A r;
  r.reserve(static_cast<size_t>(m.Count()));
  for (int32_t i = 1; i <= m.Count(); ++i) r.push_back(m.GetRivi(i));
  return r;
}

// Every element of Ar as a row, packed.
template <class M, class A>
QByteArray AllPacked(const A& Ar) {
  // Because Data drops trailing empty rows, elements that encode to nothing vanish from the end
  // but hold their place elsewhere: the integers {0, 5, 0} give two rows, an empty one and "5".
  M m;
  for (const auto& v : Ar) m.Add(v);
  return m.Data();
}

}  // namespace

// ---------------------------------------------------------------------------
// TBaseMulti

TBaseMulti::TBaseMulti() = default;
TBaseMulti::~TBaseMulti() = default;

// Drops the trailing empty rows from the packed copy and not from FLines, so Count() may be larger
// here than after reading the result back. When all rows are empty the result is an empty value.
QByteArray TBaseMulti::Data() const {
  size_t n = FLines.size();
  while (n > 0 && FLines[n - 1].isEmpty()) --n;
  return PackRows(FLines, n);
}

void TBaseMulti::SetData(const QByteArray& Value) {
  FLines.clear();
  if (Value.size() < 2) return;
  const int32_t n = RawToSmallInt(Value);
  // Each row needs at least its two length bytes, so a count of 3 requires 8 bytes. The test comes
  // before the resize, so that a short value with a huge count doesn't allocate rows for it.
  if (n <= 0 || Value.size() < 2 + 2 * qsizetype(n)) return;
  FLines.resize(static_cast<size_t>(n));
  int pos = 3;
  for (int32_t i = 0; i < n; ++i) FLines[static_cast<size_t>(i)] = UnpackLen16(Value, pos);
}

// The rows below move up by one, so row numbers held by a caller change. A number out of range is
// ignored.
void TBaseMulti::RemoveRivi(int32_t Rivi) {
  if (Rivi >= 1 && Rivi <= Count()) FLines.erase(FLines.begin() + (Rivi - 1));
}

void TBaseMulti::Clear() { FLines.clear(); }

int32_t TBaseMulti::FilledCount() const {
  return static_cast<int32_t>(std::count_if(FLines.begin(), FLines.end(), [](const QByteArray& r) { return !r.isEmpty(); }));
}

// Works on raw bytes, so Lisattava must be encoded the same way as this object's rows. With Unique
// a row is also compared with those added earlier in the same merge, but duplicates already here
// stay.
void TBaseMulti::Merge(const QByteArray& Lisattava, bool Unique) {
  TCustomMulti other;
  other.SetData(Lisattava);
  for (int32_t i = 1; i <= other.Count(); ++i) {
    if (Unique) RawAddUnique(other.GetRivi(i));
    else RawAdd(other.GetRivi(i));
  }
}

// Keeps the first of equal rows, in order, and drops the empty ones: a, "", b, a becomes a, b.
// Packing and parsing again also cuts long rows to MaxRivi.
void TBaseMulti::RemoveDuplicates() {
  TRawStrArray kept;
  for (const QByteArray& r : FLines)
    if (!r.isEmpty() && std::find(kept.begin(), kept.end(), r) == kept.end()) kept.push_back(r);
  SetData(PackRows(kept, kept.size()));
}

// Tells a value with content from one that has bytes but holds nothing except empty rows.
bool TBaseMulti::IsFilled(const QByteArray& Data) {
  TCustomMulti m;
  m.SetData(Data);
  return m.FilledCount() > 0;
}

// Reads just the count, not the rows, so trailing empty rows that were stored are included.
int32_t TBaseMulti::RowCount(const QByteArray& Data) {
  if (Data.size() < 2) return 0;
  const int32_t n = RawToSmallInt(Data);
  if (n <= 0 || Data.size() < 2 + 2 * qsizetype(n)) return 0;
  return n;
}

void TBaseMulti::RawAdd(const QByteArray& Pala) { FLines.push_back(Pala); }

void TBaseMulti::RawAddUnique(const QByteArray& Pala) {
  if (!RawFind(Pala)) FLines.push_back(Pala);
}

// Sets the row in spite of its name: an existing row is overwritten. Missing rows before it are
// created empty, so writing row 5 of a two-row value makes rows 3 and 4 empty. Numbers below 1 are
// ignored.
void TBaseMulti::RawAddToRivi(int32_t Rivi, const QByteArray& Pala) {
  if (Rivi < 1) return;
  if (Count() < Rivi) FLines.resize(static_cast<size_t>(Rivi));
  FLines[static_cast<size_t>(Rivi - 1)] = Pala;
}

void TBaseMulti::RawInsert(int32_t Rivi, const QByteArray& Pala) {
  // Count() + 1 is allowed and appends.
  if (Rivi < 1 || Rivi > Count() + 1) throw ERangeError(QStringLiteral("Row %1 out of range").arg(Rivi));
  FLines.insert(FLines.begin() + (Rivi - 1), Pala);
}

int32_t TBaseMulti::RawFindRivi(const QByteArray& Pala) const {
  for (size_t i = 0; i < FLines.size(); ++i)
    if (FLines[i] == Pala) return static_cast<int32_t>(i + 1);
  return 0;
}

// A row out of range reads as an empty one, and callers rely on this to read past the end of a
// short value.
QByteArray TBaseMulti::RawGetRivi(int32_t Rivi) const {
  if (Rivi < 1 || Rivi > Count()) return {};
  return FLines[static_cast<size_t>(Rivi - 1)];
}

// Removes all the matching rows, not just the first; the result tells whether there were any.
bool TBaseMulti::RawRemove(const QByteArray& Pala) {
  const auto before = FLines.size();
  FLines.erase(std::remove(FLines.begin(), FLines.end(), Pala), FLines.end());
  return FLines.size() != before;
}

// Rows keep their numbers, even when the replacement is empty.
bool TBaseMulti::RawReplaceRivit(const QByteArray& Korvattava, const QByteArray& Korvaava) {
  bool found = false;
  for (QByteArray& r : FLines)
    if (r == Korvattava) {
      r = Korvaava;
      found = true;
    }
  return found;
}

// ---------------------------------------------------------------------------
// Typed classes

QString TCustomMulti::PilkkuRivi(bool LainausMerkit) const {
  QString s;
  for (const QByteArray& r : FLines) {
    QString t = RawToStr(r);
    // Double quotes are taken out of the text so that they can't be confused with those put around
    // the rows.
    t.remove(QChar('"'));
    if (LainausMerkit) s += QChar('"') + t + QStringLiteral("\",");
    else s += t + QStringLiteral(", ");
  }
  // Unquoted rows end in ", " and quoted ones in a comma. Trimming first removes that final space,
  // so one chop takes the comma in both cases: "a, b, " becomes "a, b," and then "a, b".
  s = Trim(s);
  s.chop(1);
  return s;
}

int32_t TLinkMulti::First(const QByteArray& Data) { return Row(Data, 1); }

int32_t TLinkMulti::Last(const QByteArray& Data) {
  auto m = Parsed<TLinkMulti>(Data);
  // Without rows Count() is 0, and row 0 reads as an empty row instead of failing.
  return m.GetRivi(m.Count());
}

int32_t TLinkMulti::Row(const QByteArray& Data, int32_t Index) { return Parsed<TLinkMulti>(Data).GetRivi(Index); }

// Kortti is encoded and compared as bytes; 0 means it wasn't found.
int32_t TLinkMulti::FindRow(const QByteArray& Data, int32_t Kortti) {
  return Parsed<TLinkMulti>(Data).FindRivi(Kortti);
}

TIntegerArray TLinkMulti::ToArray(const QByteArray& Data) { return AllRows<TLinkMulti, TIntegerArray>(Data); }

// Skipped numbers leave no gap, so array positions aren't row numbers: {5, 0, 7} puts 7 in row 2.
QByteArray TLinkMulti::ToMulti(const TIntegerArray& Ar) {
  TLinkMulti m;
  for (int32_t v : Ar)
    if (v > 0) m.Add(v);
  return m.Data();
}

QByteArray TLinkMulti::AddToMulti(const QByteArray& Data, int32_t Kortti, bool Unique) {
  auto m = Parsed<TLinkMulti>(Data);
  if (Unique) m.AddUnique(Kortti);
  else m.Add(Kortti);
  return m.Data();
}

void TLinkMulti::Sort() {
  TIntegerArray v;
  v.reserve(FLines.size());
  for (int32_t i = 1; i <= Count(); ++i) v.push_back(GetRivi(i));
  std::sort(v.begin(), v.end());
  for (size_t i = 0; i < v.size(); ++i) FLines[i] = Encode(v[i]);
}

QString TTextMulti::Row(const QByteArray& Data, int32_t Index) { return Parsed<TTextMulti>(Data).GetRivi(Index); }

TStringArray TTextMulti::ToArray(const QByteArray& Data) { return AllRows<TTextMulti, TStringArray>(Data); }

TStringArray THetuMulti::ToArray(const QByteArray& Data) { return AllRows<THetuMulti, TStringArray>(Data); }

QByteArray TTextMulti::ToMulti(const TStringArray& Ar) { return AllPacked<TTextMulti>(Ar); }

std::unique_ptr<TSafeStringList> TTextMulti::ToStringList(const QByteArray& Data) {
  auto l = std::make_unique<TSafeStringList>();
  for (const QString& s : ToArray(Data)) l->Add(s);
  return l;
}

// Empty rows are joined as well and show up as two splitters in a row.
QString TTextMulti::ToText(const QByteArray& Data, const QString& Splitter) {
  QStringList parts;
  for (const QString& s : ToArray(Data)) parts << s;
  return parts.join(Splitter);
}

QString TTextMulti::ToPilkkurivi(const QByteArray& Data) {
  QStringList parts;
  for (const QString& s : ToArray(Data)) parts << QChar('"') + s + QChar('"');
  return parts.join(QChar(','));
}

TDateTime TPvmMulti::Row(const QByteArray& Data, int32_t Index) { return Parsed<TPvmMulti>(Data).GetRivi(Index); }

TDateTimeArray TPvmMulti::ToArray(const QByteArray& Data) { return AllRows<TPvmMulti, TDateTimeArray>(Data); }

QByteArray TPvmMulti::ToMulti(const TDateTimeArray& Ar) { return AllPacked<TPvmMulti>(Ar); }

// Pairs the rows of two fields by number and keeps the pairs where both dates are set and in
// order. Dropped pairs leave no gap: with starts 100 and 200 and ends 150 and 190 just {100, 150}
// remains, so a result index can't be used as a row number.
TIntegerDateRangeArray TPvmMulti::ToRangeArray(const QByteArray& StartData, const QByteArray& EndData) {
  auto a = Parsed<TPvmMulti>(StartData);
  auto b = Parsed<TPvmMulti>(EndData);
  TIntegerDateRangeArray r;
  const int32_t n = std::max(a.Count(), b.Count());
  for (int32_t k = 1; k <= n; ++k) {
    const TDateTime s = a.GetRivi(k), e = b.GetRivi(k);
    // The casts cut off the time of day, leaving whole days.
    if (s > 0 && e > 0 && s <= e) r.push_back({static_cast<int32_t>(s), static_cast<int32_t>(e)});
  }
  return r;
}

TIntegerArray TIntegerMulti::ToArray(const QByteArray& Data) { return AllRows<TIntegerMulti, TIntegerArray>(Data); }

QByteArray TIntegerMulti::ToMulti(const TIntegerArray& Ar) { return AllPacked<TIntegerMulti>(Ar); }

int32_t TIntegerMulti::RivienSumma(const QByteArray& Data) {
  // Summed as unsigned because overflow of a signed integer is undefined in C++.
  uint32_t s = 0;
  for (int32_t v : ToArray(Data)) s += static_cast<uint32_t>(v);
  return static_cast<int32_t>(s);
}

// A negative FDesimaalit, the default, writes the number unrounded. With 2, 1.234 is rounded to
// 1.23; searches encode their value the same way, so Find(1.234) then matches a row holding 1.23.
QByteArray TDecimalMulti::Encode(double v) const {
  if (FDesimaalit < 0) return FloatToRawStr(v);
  return StrToRawCharSet(FloatToDecimalText(RoundToDecimals(v, FDesimaalit), FDesimaalit), csAnsi);
}

TDoubleArray TDecimalMulti::ToArray(const QByteArray& Data) { return AllRows<TDecimalMulti, TDoubleArray>(Data); }

QByteArray TDecimalMulti::ToMulti(const TDoubleArray& Ar) { return AllPacked<TDecimalMulti>(Ar); }

double TDecimalMulti::RivienSumma(const QByteArray& Data) {
  double s = 0;
  for (double v : ToArray(Data)) s += v;
  return s;
}

TBooleanArray TBooleanMulti::ToArray(const QByteArray& Data) { return AllRows<TBooleanMulti, TBooleanArray>(Data); }

QByteArray TBooleanMulti::ToMulti(const TBooleanArray& Ar) { return AllPacked<TBooleanMulti>(Ar); }

// One character per row, where content of any kind counts as 1. Trailing false values are lost in
// packing, so after a round trip the string can be shorter than the original array.
QString TBooleanMulti::ToOptioString() const {
  QString s;
  s.reserve(Count());
  for (const QByteArray& r : FLines) s += r.isEmpty() ? QChar('0') : QChar('1');
  return s;
}

// ---------------------------------------------------------------------------
// One-shot functions

QByteArray MultiRivi(const QByteArray& Data, int32_t Rivi) { return Parsed<TCustomMulti>(Data).GetRivi(Rivi); }

int32_t MultiEtsiRivi(const QByteArray& Data, const QByteArray& Pala) {
  return Parsed<TCustomMulti>(Data).FindRivi(Pala);
}

bool MultiLinkLoytyy(const QByteArray& Data, int32_t Kortti) { return TLinkMulti::FindRow(Data, Kortti) > 0; }

int32_t MultiEkaLinkki(const QByteArray& Data) { return TLinkMulti::First(Data); }

// An empty Rivi gives an empty value, since Data drops the row again.
QByteArray MultiYksiRivi(const QByteArray& Rivi) {
  TCustomMulti m;
  m.Add(Rivi);
  return m.Data();
}

QByteArray MultiLisaa(const QByteArray& Data, const QByteArray& Pala, bool Unique) {
  auto m = Parsed<TCustomMulti>(Data);
  if (Unique) m.AddUnique(Pala);
  else m.Add(Pala);
  return m.Data();
}

QByteArray MultiMerge(const QByteArray& Data, const QByteArray& Lisattava, bool Unique) {
  // With one side empty the other is returned byte for byte, without parsing, so Unique has no
  // effect on it.
  if (Data.isEmpty()) return Lisattava;
  if (Lisattava.isEmpty()) return Data;
  auto m = Parsed<TCustomMulti>(Data);
  m.Merge(Lisattava, Unique);
  return m.Data();
}

// Rivi becomes the first row of Loppu: splitting four rows at 3 puts rows 1 and 2 in Alku, and 3
// and 4 become rows 1 and 2 of Loppu. A Rivi past the end leaves Loppu empty.
void MultiJaa(const QByteArray& Data, int32_t Rivi, QByteArray& Alku, QByteArray& Loppu) {
  if (Rivi <= 1) {
    Alku.clear();
    Loppu = Data;
    return;
  }
  auto m = Parsed<TCustomMulti>(Data);
  TCustomMulti a, b;
  for (int32_t i = 1; i <= m.Count(); ++i) {
    if (i < Rivi) a.AddToRivi(i, m.GetRivi(i));
    else b.AddToRivi(i - Rivi + 1, m.GetRivi(i));
  }
  Alku = a.Data();
  Loppu = b.Data();
}

// Stricter than SetData: the lengths must lead exactly to the end of the data. One row "ab" takes
// 6 bytes; pos goes from 3 to 7, which is len + 1. Leftover bytes are refused, and so is a value
// that ends in an empty row.
bool MultiKelvollinen(const QByteArray& Data) {
  const qsizetype len = Data.size();
  if (len < 4) return false;
  const int32_t n = RawToSmallInt(Data);
  if (n <= 0 || len < 2 + 2 * qsizetype(n)) return false;
  qsizetype pos = 3;  // 1-based
  for (int32_t i = 0; i < n; ++i) {
    if (pos >= len - 1) return false;
    const int32_t l = RawPosToSmallInt(Data, static_cast<int>(pos));
    if (l < 0) return false;
    pos += 2 + l;
  }
  return pos == len + 1;
}

int32_t MultiRivienLkm(const QByteArray& Data) { return TBaseMulti::RowCount(Data); }

TIntegerArray MultiLinkitTaulukoksi(const QByteArray& Data) {
  TIntegerArray r;
  if (Data.isEmpty()) return r;
  // Up to four bytes are one plain number: a multi value with any content takes at least five, two
  // for the count, two for a length and one of data.
  if (Data.size() <= 4) {
    r.push_back(VarRawToInt(Data));
    return r;
  }
  auto m = Parsed<TCustomMulti>(Data);
  for (int32_t i = 1; i <= m.Count(); ++i) {
    const QByteArray row = m.GetRivi(i);
    if (!row.isEmpty()) r.push_back(VarRawToInt(row));
  }
  return r;
}

// Unlike MultiLinkitTaulukoksi this ignores a plain number that isn't positive, yet keeps an
// element for each row of a multi value, empty ones included. With Lisaa the numbers go after
// those already in Ar.
void MultiLinkitTaulukkoon(const QByteArray& Data, TIntegerArray& Ar, bool Lisaa) {
  if (Data.size() <= 4) {
    const int32_t v = Data.isEmpty() ? 0 : VarRawToInt(Data);
    if (v <= 0) {
      if (!Lisaa) Ar.clear();
      return;
    }
    if (!Lisaa) Ar.clear();
    Ar.push_back(v);
    return;
  }
  if (!Lisaa) Ar.clear();
  for (const QByteArray& row : DirectRows(Data)) Ar.push_back(VarRawToInt(row));
}

void MultiTekstitTaulukkoon(const QByteArray& Data, TStringArray& Ar) {
  Ar.clear();
  if (Data.isEmpty()) return;
  if (Data.size() <= 4) {
    Ar.push_back(RawToStr(Data));
    return;
  }
  for (const QByteArray& row : DirectRows(Data)) Ar.push_back(RawToStr(row));
}

// Packs directly instead of through TLinkMulti, which would filter the numbers and drop trailing
// empty rows. Element i is thus row i + 1.
QByteArray TaulukkoMultiLinkeiksi(const TIntegerArray& Ar) {
  TRawStrArray rows;
  rows.reserve(Ar.size());
  for (int32_t v : Ar) rows.push_back(IntToVarRaw(v));
  return PackRows(rows, rows.size());
}

// Zero is written through IntToRawStr like other numbers, whereas TIntegerMulti encodes it as an
// empty row.
QByteArray TaulukkoMultiLuvuiksi(const TIntegerArray& Ar) {
  TRawStrArray rows;
  rows.reserve(Ar.size());
  for (int32_t v : Ar) rows.push_back(IntToRawStr(v));
  return PackRows(rows, rows.size());
}
