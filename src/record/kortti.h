// Record cards: one byte string of an 18-byte header (card number at bytes
// 14..17, the server's check value at 6..9) followed by numbered fields in
// ascending order. Each field is a 16-bit number (FF FF: a 32-bit number
// follows), a length byte (FF: a 32-bit length follows) and the data.
//
// A card keeps its walk position between calls, so reading or writing
// fields in ascending order passes over the bytes once. Reading moves the
// walk: never share one card object between threads.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Object.h"

class TCustomKanta;
class TKenttaList;
class TSafeIntList;

// "<context> <text>: database: <register>[: card: <n>]"; the register's name
// without folder and extension, "?" when there is none.
QString KantaExceptionMessage(const QString& Context, const QString& Text, const QString& KantaNimi, int32_t Kortti);

// Typed field values in their stored form. Zero, false, a zero fraction and
// a time of 00:00 store as nothing, which removes the field.
QByteArray IntToKorttiRaw(int32_t Value);
QByteArray DecimalToKorttiRaw(double Value);
QByteArray MurtoToKorttiRaw(TMurtoLuku Value);
// "hh.nn".
QByteArray KloToKorttiRaw(TDateTime Value);

// Failure of card and register operations.
class EKantaException : public Exception {
 public:
  EKantaException(const QString& Context, const QString& Text, const QString& KantaNimi, int32_t Kortti = 0);
  EKantaException(const QString& Context, const QString& Text, const TCustomKanta* Kanta, int32_t Kortti = 0);
};

// The field numbers that the population information system keeps; stored in
// card field 60011 as 32-bit numbers without a count.
class TVrkKentat : public TObject {
 public:
  static constexpr int32_t VrkKentatKentta = 60011;

  TVrkKentat();
  ~TVrkKentat() override;

  void AddKentta(int32_t KenttaNro);
  bool FindKentta(int32_t KenttaNro) const;
  int Count() const;
  int32_t Kentta(int Index) const;
  void Load(const QByteArray& Buffer);
  // Names field 60011 itself before it returns the numbers.
  QByteArray Save();

 private:
  std::unique_ptr<TSafeIntList> FKentat;
};

class TRekKorttiBase : public TObject {
 public:
  static constexpr int32_t HeaderSize = 18;
  static constexpr int32_t LongFieldNumber = 32767;

  TRekKorttiBase();
  ~TRekKorttiBase() override;

  // Card bytes and life cycle.
  virtual void Clear();
  virtual QByteArray Data() const;
  // Empty data keeps the header and drops the fields. Data shorter than the
  // header raises ERangeError (the buffer has then already been taken).
  virtual void SetData(const QByteArray& KortinData);
  void RemoveExtrapit();
  const QByteArray& RekKorttiData() const { return RekKortti; }
  int32_t kortti() const { return FKortti; }
  void Setkortti(int32_t Value);
  TCustomKanta* Kanta() const { return FKanta; }
  void SetKanta(TCustomKanta* Value);
  bool Empty() const;
  bool Exists() const;
  void ClearCRC();

  // Raw fields.
  virtual void Add(int32_t Kentta, const QByteArray& Tieto);
  virtual int32_t AddNew(const QByteArray& Tieto);
  QByteArray Get(int32_t Kentta);
  int32_t GetFirst(QByteArray& Tieto);
  int32_t GetNext(QByteArray& Tieto);
  TIntegerArray Kurssit();
  int32_t EtsiKentta(const QString& Etsi, QByteArray& KData);
  void Merge(TRekKorttiBase* Toinen);
  void Split(TRekKorttiBase* Toinen);

  // Typed fields; every setter removes the field when the encoded value is
  // empty.
  void AddText(int32_t Kentta, const QString& Value);
  QString GetText(int32_t Kentta);
  void AddInt(int32_t Kentta, int32_t Value);
  int32_t GetInt(int32_t Kentta);
  int32_t GetInt(int32_t Kentta, int32_t Default);
  void AddDecimal(int32_t Kentta, double Value);
  double GetDecimal(int32_t Kentta);
  void AddBoolean(int32_t Kentta, bool Value);
  bool GetBoolean(int32_t Kentta);
  void AddLink(int32_t Kentta, int32_t LinkKortti);
  int32_t GetLink(int32_t Kentta);
  void AddPvm(int32_t Kentta, TDateTime Value);
  // An invalid stored date raises EConvertError.
  TDateTime GetPvm(int32_t Kentta);
  void AddDateTime(int32_t Kentta, TDateTime Value);
  TDateTime GetDateTime(int32_t Kentta);
  void AddKlo(int32_t Kentta, TDateTime Value);
  TDateTime GetKlo(int32_t Kentta);
  void AddMurto(int32_t Kentta, TMurtoLuku Value);
  TMurtoLuku GetMurto(int32_t Kentta);
  // Personal identity code in its stored form; an invalid or empty code
  // removes the field.
  void AddHetu(int32_t Kentta, const QString& Hetu);
  QString GetHetu(int32_t Kentta);

  // Day fields (field 60011).
  void AddVrkKentat(TVrkKentat* Kentat);
  // Nullptr when the field is empty.
  std::unique_ptr<TVrkKentat> GetVrkKentat();
  bool IsVrkKentta(int32_t Kentta);

 protected:
  // Used length of the card (the buffer without its spare room).
  int32_t Used() const { return static_cast<int32_t>(RekKortti.size()) - FExtraPit; }
  void ParseKentta();
  void FirstKentta();
  void NextKentta();
  QByteArray KenttaData() const;
  // The same into Tieto, reusing its buffer: a walk copies without allocating.
  void KenttaDataTo(QByteArray& Tieto) const;
  bool AtEnd() const { return Pituus < Kursori; }
  void Rewind(int32_t Kentta);
  static QByteArray BuildKentta(int32_t Kentta, const QByteArray& Tieto);
  void OwnDelete(int32_t Pos, int64_t Count);
  void OwnInsert(const QByteArray& Bytes, int32_t Pos);
  // Inserts Head then Body at Pos, with no byte string in between.
  void OwnInsert(const char* Head, int32_t HeadLen, const char* Body, int32_t BodyLen, int32_t Pos);

  int32_t FKortti = -1;
  int32_t Pituus = 0;
  int32_t Kursori = 0;
  int32_t LongKentta = 0;
  int32_t LongPituus = 0;
  int32_t KenttaPituus = 0;
  int32_t EdKentta = 0;
  QByteArray RekKortti;
  int32_t FExtraPit = 0;
  TCustomKanta* FKanta = nullptr;
};

// A card bound to a register: reading, writing and its definitions.
class TCustomRekKortti : public TRekKorttiBase {
 public:
  virtual std::unique_ptr<TKenttaList> Funktiot() = 0;
  virtual std::unique_ptr<TKenttaList> Kentat() = 0;
  virtual bool Read(int32_t kortti) = 0;
  virtual void Write(int32_t kortti) = 0;

  bool SalliNollakortti() const { return FSalliNollakortti; }
  void SetSalliNollakortti(bool Value) { FSalliNollakortti = Value; }

 protected:
  bool FSalliNollakortti = false;
};
