// The change record: a byte stream naming objects and the card fields to
// set on them, sent to the timetabling server with "MUUT". Every item is a
// one-byte code; the header codes carry a uint32, any other code is a card
// field followed by a length (one byte up to 254, else 255 and a uint32)
// and the value bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Object.h"

class TRawStringList;

class TVakriMuutos : public TObject {
 public:
  static constexpr uint8_t KoodiOlio = 1;
  static constexpr uint8_t KoodiJakso = 2;
  static constexpr uint8_t KoodiVirtualLink = 5;
  static constexpr uint8_t KoodiCheckCrc = 8;
  static constexpr uint8_t KoodiCheckTuplat = 9;
  static constexpr uint8_t KoodiOptiot = 17;

  TVakriMuutos();
  ~TVakriMuutos() override;

  int32_t MuutosCount() const { return FMuutosCount; }

  // Each setter adds its header only when the value changes.
  uint32_t MuutosIdx() const { return FMuutosIdx; }
  void SetMuutosIdx(uint32_t Value);
  uint32_t MuutosJakso() const { return FMuutosJaksoIdx; }
  void SetMuutosJakso(uint32_t Value);
  uint32_t VirtualLinkIdx() const { return FVirtualLinkIdx; }
  void SetVirtualLinkIdx(uint32_t Value);
  uint32_t CheckCrc() const { return FCheckCrc; }
  void SetCheckCrc(uint32_t Value);
  const QByteArray& MuutosOptiot() const { return FMuutosOptiot; }
  void SetMuutosOptiot(const QByteArray& Value);
  const QByteArray& CheckTuplat() const { return FCheckTuplat; }
  void SetCheckTuplat(const QByteArray& Value);

  void AddMuutos(uint8_t Kentta, const QByteArray& Arvo);
  void AddMuutosText(uint8_t Kentta, const QString& Arvo);
  void AddMuutosInt(uint8_t Kentta, int32_t Arvo);
  void AddMuutosIdx(uint8_t Kentta, uint32_t Arvo);
  void AddMuutosLink(uint8_t Kentta, int32_t Arvo);
  void AddMuutosBoolean(uint8_t Kentta, bool Arvo);

  // All items joined; empty while no field item was added.
  QByteArray MuutosBuf() const;
  // Splits Buf into items and appends them; a 32-bit length beyond the
  // end of the buffer is an ERangeError.
  void SetMuutosBuf(const QByteArray& Buf);

  // The item at the read cursor; false at the end or at a malformed item.
  bool GetMuutos(uint8_t& Kentta, QByteArray& Arvo);

 private:
  void AddHeader(uint8_t Koodi, uint32_t Arvo);
  void AddItem(uint8_t Koodi, const QByteArray& Arvo);

  std::unique_ptr<TRawStringList> FMuutokset;
  uint32_t FMuutosIdx = 0;
  int32_t FGetIndex = 0;
  uint32_t FMuutosJaksoIdx = 0;
  int32_t FMuutosCount = 0;
  QByteArray FMuutosOptiot;
  uint32_t FVirtualLinkIdx = 0;
  uint32_t FCheckCrc = 0;
  QByteArray FCheckTuplat;
};
