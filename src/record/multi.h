// Multi-value fields: one card field packing an ordered list of rows as a
// signed 16-bit row count followed by rows with signed 16-bit lengths. The
// base class parses and packs; one thin class per kind of value turns typed
// values into row bytes. Rows are numbered from 1.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Object.h"

class TSafeStringList;

using TRawStrArray = std::vector<QByteArray>;
using TDateTimeArray = std::vector<TDateTime>;
using TDoubleArray = std::vector<double>;
using TBooleanArray = std::vector<bool>;

struct TIntegerDateRange {
  int32_t StartDate = 0;
  int32_t EndDate = 0;
};
using TIntegerDateRangeArray = std::vector<TIntegerDateRange>;

class TBaseMulti : public TObject {
 public:
  static constexpr int32_t MaxRivi = 32767;

  TBaseMulti();
  ~TBaseMulti() override;

  int32_t Count() const { return static_cast<int32_t>(FLines.size()); }
  // Packed form: trailing empty rows dropped, rows cut to 32767 bytes. More
  // than 32767 rows cannot be packed and raise ERangeError.
  QByteArray Data() const;
  // Malformed data never raises: it gives no rows or the rows that can be read.
  void SetData(const QByteArray& Value);

  void RemoveRivi(int32_t Rivi);
  void Clear();
  int32_t FilledCount() const;
  void Merge(const QByteArray& Lisattava, bool Unique);
  void RemoveDuplicates();

  static bool IsFilled(const QByteArray& Data);
  // The stored count when the data can hold that many lengths, else 0.
  static int32_t RowCount(const QByteArray& Data);

 protected:
  void RawAdd(const QByteArray& Pala);
  void RawAddUnique(const QByteArray& Pala);
  void RawAddToRivi(int32_t Rivi, const QByteArray& Pala);
  // Rivi outside 1..Count+1 raises ERangeError.
  void RawInsert(int32_t Rivi, const QByteArray& Pala);
  bool RawFind(const QByteArray& Pala) const { return RawFindRivi(Pala) > 0; }
  int32_t RawFindRivi(const QByteArray& Pala) const;
  QByteArray RawGetRivi(int32_t Rivi) const;
  bool RawRemove(const QByteArray& Pala);
  bool RawReplaceRivit(const QByteArray& Korvattava, const QByteArray& Korvaava);

  TRawStrArray FLines;
};

// The row operations under their published names for one value type; the
// derived class supplies Encode and Decode.
template <class Derived, class T>
class TTypedMulti : public TBaseMulti {
 public:
  void Add(const T& Pala) { RawAdd(Enc(Pala)); }
  void AddUnique(const T& Pala) { RawAddUnique(Enc(Pala)); }
  void AddToRivi(int32_t Rivi, const T& Pala) { RawAddToRivi(Rivi, Enc(Pala)); }
  void Insert(int32_t Rivi, const T& Pala) { RawInsert(Rivi, Enc(Pala)); }
  bool Find(const T& Pala) const { return RawFind(Enc(Pala)); }
  int32_t FindRivi(const T& Pala) const { return RawFindRivi(Enc(Pala)); }
  T GetRivi(int32_t Rivi) const { return static_cast<const Derived*>(this)->Decode(RawGetRivi(Rivi)); }
  bool Remove(const T& Pala) { return RawRemove(Enc(Pala)); }
  bool ReplaceRivit(const T& Korvattava, const T& Korvaava) { return RawReplaceRivit(Enc(Korvattava), Enc(Korvaava)); }

 private:
  QByteArray Enc(const T& v) const { return static_cast<const Derived*>(this)->Encode(v); }
};

class TCustomMulti : public TTypedMulti<TCustomMulti, QByteArray> {
 public:
  QByteArray Encode(const QByteArray& v) const { return v; }
  QByteArray Decode(const QByteArray& r) const { return r; }

  void AddText(const QString& S) { Add(StrToRaw(S)); }
  void AddUniqueText(const QString& S) { AddUnique(StrToRaw(S)); }
  void AddTextToRivi(int32_t Rivi, const QString& S) { AddToRivi(Rivi, StrToRaw(S)); }
  bool FindText(const QString& S) const { return Find(StrToRaw(S)); }
  int32_t FindRiviText(const QString& S) const { return FindRivi(StrToRaw(S)); }
  QString GetRiviText(int32_t Rivi) const { return RawToStr(GetRivi(Rivi)); }
  // The rows as texts without double quotes: "a, b", or quoted "\"a\",\"b\"".
  QString PilkkuRivi(bool LainausMerkit) const;
};

class TLinkMulti : public TTypedMulti<TLinkMulti, int32_t> {
 public:
  QByteArray Encode(int32_t v) const { return IntToVarRaw(v); }
  int32_t Decode(const QByteArray& r) const { return VarRawToInt(r); }

  static int32_t First(const QByteArray& Data);
  static int32_t Last(const QByteArray& Data);
  static int32_t Row(const QByteArray& Data, int32_t Index);
  static int32_t FindRow(const QByteArray& Data, int32_t Kortti);
  static TIntegerArray ToArray(const QByteArray& Data);
  // Only the positive numbers, in array order.
  static QByteArray ToMulti(const TIntegerArray& Ar);
  static QByteArray AddToMulti(const QByteArray& Data, int32_t Kortti, bool Unique);
  // Ascending by card number; every row is re-encoded (empty rows as 0).
  void Sort();
};

class TTextMulti : public TTypedMulti<TTextMulti, QString> {
 public:
  QByteArray Encode(const QString& v) const { return StrToRaw(v); }
  QString Decode(const QByteArray& r) const { return RawToStr(r); }

  static QString Row(const QByteArray& Data, int32_t Index);
  static TStringArray ToArray(const QByteArray& Data);
  static QByteArray ToMulti(const TStringArray& Ar);
  static std::unique_ptr<TSafeStringList> ToStringList(const QByteArray& Data);
  static QString ToText(const QByteArray& Data, const QString& Splitter);
  static QString ToPilkkurivi(const QByteArray& Data);
};

class TPvmMulti : public TTypedMulti<TPvmMulti, TDateTime> {
 public:
  QByteArray Encode(TDateTime v) const { return DateToPvmRaw(v); }
  // A stored non-date raises EConvertError.
  TDateTime Decode(const QByteArray& r) const { return PvmRawToDate(r, false); }

  static TDateTime Row(const QByteArray& Data, int32_t Index);
  static TDateTimeArray ToArray(const QByteArray& Data);
  static QByteArray ToMulti(const TDateTimeArray& Ar);
  static TIntegerDateRangeArray ToRangeArray(const QByteArray& StartData, const QByteArray& EndData);
};

class TIntegerMulti : public TTypedMulti<TIntegerMulti, int32_t> {
 public:
  QByteArray Encode(int32_t v) const { return v == 0 ? QByteArray() : IntToRawStr(v); }
  int32_t Decode(const QByteArray& r) const { return RawStrToIntDef(r, 0); }

  static TIntegerArray ToArray(const QByteArray& Data);
  static QByteArray ToMulti(const TIntegerArray& Ar);
  // 32-bit, wrapping.
  static int32_t RivienSumma(const QByteArray& Data);
};

class TDecimalMulti : public TTypedMulti<TDecimalMulti, double> {
 public:
  TDecimalMulti() = default;

  QByteArray Encode(double v) const;
  double Decode(const QByteArray& r) const { return RawStrToFloatDef(r, 0); }

  int32_t Desimaalit() const { return FDesimaalit; }
  void SetDesimaalit(int32_t Value) { FDesimaalit = Value; }

  static TDoubleArray ToArray(const QByteArray& Data);
  static QByteArray ToMulti(const TDoubleArray& Ar);
  static double RivienSumma(const QByteArray& Data);

 private:
  int32_t FDesimaalit = -1;
};

class TBooleanMulti : public TTypedMulti<TBooleanMulti, bool> {
 public:
  QByteArray Encode(bool v) const { return v ? QByteArray("1") : QByteArray(); }
  bool Decode(const QByteArray& r) const { return !r.isEmpty(); }

  static TBooleanArray ToArray(const QByteArray& Data);
  static QByteArray ToMulti(const TBooleanArray& Ar);
  QString ToOptioString() const;
};

// One-shot operations on packed values.
QByteArray MultiRivi(const QByteArray& Data, int32_t Rivi);
int32_t MultiEtsiRivi(const QByteArray& Data, const QByteArray& Pala);
bool MultiLinkLoytyy(const QByteArray& Data, int32_t Kortti);
int32_t MultiEkaLinkki(const QByteArray& Data);
QByteArray MultiYksiRivi(const QByteArray& Rivi);
QByteArray MultiLisaa(const QByteArray& Data, const QByteArray& Pala, bool Unique);
QByteArray MultiMerge(const QByteArray& Data, const QByteArray& Lisattava, bool Unique);
void MultiJaa(const QByteArray& Data, int32_t Rivi, QByteArray& Alku, QByteArray& Loppu);
bool MultiKelvollinen(const QByteArray& Data);
int32_t MultiRivienLkm(const QByteArray& Data);
// A link or text field may hold one plain value (1..4 bytes) or a multi value.
TIntegerArray MultiLinkitTaulukoksi(const QByteArray& Data);
void MultiLinkitTaulukkoon(const QByteArray& Data, TIntegerArray& Ar, bool Lisaa);
void MultiTekstitTaulukkoon(const QByteArray& Data, TStringArray& Ar);
// Every element a row, trailing empty rows kept.
QByteArray TaulukkoMultiLinkeiksi(const TIntegerArray& Ar);
QByteArray TaulukkoMultiLuvuiksi(const TIntegerArray& Ar);
