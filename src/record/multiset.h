// Keyed row tables: parallel multi-value fields of one card seen as one
// table. Each field is a column, row r of every column is table row r, and
// the first KeyCount columns are the keys by which rows are found (column 0
// is the leader). Rows are numbered from 1; a column may hold fewer rows than
// the table (packing drops trailing empty rows), its missing rows read empty.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Object.h"

class TCustomMulti;
class TCustomMuutokset;
class TCustomRekKortti;

enum TMultiSetType : uint8_t {
  mstNone,
  mstRaw,
  mstText,
  mstPvm,
  mstMurto,
  mstInt,
  mstDecimal,
  mstBoolean,
  mstLink,
  mstHetu,
  mstKlo
};

using TMultiSetTypeArray = std::vector<TMultiSetType>;
using TAnsiStringArray = std::vector<QByteArray>;
using TCustomMultiArray = std::vector<std::unique_ptr<TCustomMulti>>;

SELKAR_DECLARE_EXCEPTION(EMultiSetException, Exception)

class TMultiSetBase;

// True when row A belongs after row B.
using TMultiSetComparator = std::function<bool(TMultiSetBase* Table, int32_t RowA, int32_t RowB)>;

class TMultiSetBase : public TObject {
 public:
  // Argument errors raise EAssertionFailed.
  TMultiSetBase(const TIntegerArray& Fields, const TMultiSetTypeArray& FieldTypes, int32_t KeyCount);
  // Every column raw.
  TMultiSetBase(const TIntegerArray& Fields, int32_t KeyCount);
  ~TMultiSetBase() override;
  TMultiSetBase(const TMultiSetBase&) = delete;
  TMultiSetBase& operator=(const TMultiSetBase&) = delete;

  // Card transfer.
  void GetFromKortti(TCustomRekKortti* RekKortti);
  void AddToKortti(TCustomRekKortti* RekKortti) const;
  // Every column (or those of the listed fields) as a change with the old
  // value "IGNORE".
  void AddToMuutokset(TCustomMuutokset* Muutokset) const;
  void AddToMuutokset(TCustomMuutokset* Muutokset, const TIntegerArray& KenttaNros) const;
  void Clear();

  int32_t FieldCount() const { return FFieldCount; }
  int32_t KeyCount() const { return FKeyCount; }
  int32_t RowCount() const { return FRowCount; }
  int32_t CurrentRow() const { return FCurrentRow; }
  // Outside 1..RowCount selects no row; either way the walk counts as begun.
  void SetCurrentRow(int32_t No);

  // Rows and keys.
  void AddRow();
  void AddRow(const QByteArray& LeaderValue);
  void AddRow(const TAnsiStringArray& Keys);
  bool FindRow(const QByteArray& LeaderValue);
  bool FindAnyRow(const QByteArray& LeaderValue);
  bool AnyRowExists(const QByteArray& LeaderValue) const;
  bool FindRow(const TAnsiStringArray& Keys);
  bool FindNextRow(const TAnsiStringArray& Keys, bool StartFromCurrentRow);
  TAnsiStringArray GetKeys() const;
  bool NextRow();
  bool PrevRow();
  void RemoveRow();
  bool IsRowBlank() const;
  // Stable; the columns are replaced only when some row moves.
  void Sort(const TMultiSetComparator& Compare);
  int32_t IndexOfKentta(int32_t KenttaNro) const;
  int32_t GetFieldKentta(int32_t Index) const;
  QByteArray GetFieldData(int32_t Field) const;

  // Field access by column index (0-based) on the current row.
  QByteArray GetField(int32_t Field) const;
  void SetField(int32_t Field, const QByteArray& Value);
  QByteArray GetRowField(int32_t Row, int32_t Index) const;
  QString GetFieldText(int32_t Field) const;
  void SetFieldText(int32_t Field, const QString& Value);
  TDateTime GetFieldPvm(int32_t Field) const;
  void SetFieldPvm(int32_t Field, TDateTime Value);
  TDateTime GetRowFieldPvm(int32_t Row, int32_t Field) const;
  TMurtoLuku GetFieldMurto(int32_t Field) const;
  void SetFieldMurto(int32_t Field, TMurtoLuku Value);
  int32_t GetFieldInt(int32_t Field) const;
  void SetFieldInt(int32_t Field, int32_t Value);
  double GetFieldDecimal(int32_t Field) const;
  void SetFieldDecimal(int32_t Field, double Value);
  bool GetFieldBoolean(int32_t Field) const;
  void SetFieldBoolean(int32_t Field, bool Value);
  int32_t GetFieldLink(int32_t Field) const;
  void SetFieldLink(int32_t Field, int32_t Value);
  QString GetFieldHetu(int32_t Field) const;
  void SetFieldHetu(int32_t Field, const QString& Value);
  TDateTime GetFieldKlo(int32_t Field) const;
  void SetFieldKlo(int32_t Field, TDateTime Value);

 private:
  void CheckField(int32_t Field) const;
  void CheckType(int32_t Field, TMultiSetType Type) const;
  void CheckType(int32_t Field, TMultiSetType Type1, TMultiSetType Type2) const;
  bool KeysMatch(int32_t Row, const TAnsiStringArray& Keys) const;
  int32_t FindLeader(const QByteArray& LeaderValue) const;
  void PadLeader();

  TIntegerArray FFields;
  TMultiSetTypeArray FTypes;
  TCustomMultiArray FMultis;
  int32_t FFieldCount = 0;
  int32_t FKeyCount = 0;
  int32_t FRowCount = 0;
  int32_t FCurrentRow = 0;
  bool FInitDone = false;
};
