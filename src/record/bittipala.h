// Packed record pieces: pieces end to end in one field, each a bit-set
// header naming the items present (short 1-byte, 32-bit or 64-bit form),
// then those items in ascending item number. A subclass gives each item
// number its item type (how its bytes are laid out).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "Utils/murto.h"
#include "platform/Exceptions.h"
#include "platform/Object.h"

SELKAR_DECLARE_EXCEPTION(TBitException, Exception)

class TBittiPala : public TObject {
 public:
  // Item types.
  static constexpr uint8_t itInt = 1;
  static constexpr uint8_t itDouble = 2;
  static constexpr uint8_t itBytes3 = 3;
  static constexpr uint8_t itBytes4 = 4;
  static constexpr uint8_t itDateTime = 5;
  static constexpr uint8_t itStr = 6;
  static constexpr uint8_t itLongStr = 7;

  TBittiPala() = default;
  ~TBittiPala() override;

  virtual uint8_t ItemType(int32_t Item) const = 0;
  virtual void Clear();
  virtual bool Empty() const { return FDataPala.isEmpty(); }

  bool ExceptionMode() const { return FExceptionMode; }
  void SetExceptionMode(bool Value) { FExceptionMode = Value; }
  const QByteArray& Pala() const { return FDataPala; }
  void SetPala(const QByteArray& Value);
  int32_t Index() const { return FIndex; }
  // 0 selects the last piece; a number beyond the last keeps the selection.
  void SetIndex(int32_t Value);

  int32_t GetPalaLkm();
  QByteArray GetSelectedPala() const;
  // Every readable piece in order, in one walk; the selection is kept.
  std::vector<QByteArray> GetPalat() const;
  // Paikka 0 appends, 1 puts first, n puts before piece n; selects piece 1.
  void InsertPala(const QByteArray& Pala, int32_t Paikka);
  void DeletePala(bool KeepIndex);
  void PoistaTyhjat();
  // The selected piece is a placeholder left by DeletePala(true).
  bool ValittuTyhja() const;
  void CopyTo(TBittiPala* Kohde) const;

  QByteArray GetItem(int32_t n) const;
  // False when nothing could be written (no such item, unreadable piece).
  bool SetItem(int32_t n, const QByteArray& Bytes);

  int32_t GetInt(int32_t n) const;
  void SetInt(int32_t n, int32_t Value);
  double GetSingleOrInt(int32_t n) const;
  double GetDouble(int32_t n) const;
  void SetDouble(int32_t n, double Value);
  double GetDateTime(int32_t n) const { return GetDouble(n); }
  void SetDateTime(int32_t n, double Value) { SetDouble(n, Value); }
  QByteArray GetBytes3(int32_t n) const { return GetFixed(n, 3); }
  void SetBytes3(int32_t n, const QByteArray& Value) { SetItem(n, Value.size() == 3 ? Value : QByteArray()); }
  QByteArray GetBytes4(int32_t n) const { return GetFixed(n, 4); }
  void SetBytes4(int32_t n, const QByteArray& Value) { SetItem(n, Value.size() == 4 ? Value : QByteArray()); }
  TMurtoLuku GetMurto(int32_t n) const;
  void SetMurto(int32_t n, TMurtoLuku Value);
  // Y in the high 32 bits, X in the low 32 bits.
  int64_t GetPair16(int32_t n) const;
  void SetPair16(int32_t n, int64_t Value);
  QByteArray GetStr(int32_t n) const;
  // A value over 32767 bytes does not fit its 16-bit length: false, and the
  // old value stays.
  bool SetStr(int32_t n, const QByteArray& Value);
  QString GetText(int32_t n) const;
  bool SetText(int32_t n, const QString& Value);
  QByteArray GetLongStr(int32_t n) const;
  void SetLongStr(int32_t n, const QByteArray& Value);
  void SetLongText(int32_t n, const QString& Value);

  // The smallest header for a bit set.
  static QByteArray EncodeHeader(uint64_t B);

 private:
  // Header of the piece at the 0-based position; false when unreadable.
  bool ReadHeader(int Start, uint64_t& B, int& HeaderLen) const;
  // Offset and end of item n inside the piece (n = 63: the piece length).
  bool Walk(int Start, uint64_t B, int HeaderLen, int32_t n, int& Offset, int& Size) const;
  int PieceLength(int Start) const;
  QByteArray GetFixed(int32_t n, int Len) const;
  void TooShort() const;

  bool FExceptionMode = false;
  int32_t FIndex = 1;
  int32_t FBufIndex = 1;
  QByteArray FDataPala;
};
