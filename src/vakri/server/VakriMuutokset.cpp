/*
 * Builds, splits and reads back the change record as a list of raw items, one list entry for each
 * code with its value. On the writing side the setters put context items in front of the field
 * items that follow, so the object must be set before its fields are added; MuutosBuf then joins
 * the list in that order. On the reading side SetMuutosBuf cuts a buffer into the same kind of
 * items, and GetMuutos checks and returns them one by one from a cursor that only moves forward.
 */
#include "vakri/server/VakriMuutokset.h"

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Exceptions.h"

namespace {

// These codes carry a fixed four-byte value without a length, so an item is 5 bytes. Writer and
// both readers depend on this split; a header code missing here would have its value read as a
// length.
bool VakriMuutosIsHeader(uint8_t Koodi) {
  return Koodi == TVakriMuutos::KoodiOlio || Koodi == TVakriMuutos::KoodiJakso ||
         Koodi == TVakriMuutos::KoodiVirtualLink || Koodi == TVakriMuutos::KoodiCheckCrc;
}

QByteArray VakriMuutosLength(qsizetype Len) {
  // The byte 255 is kept as the mark of the long form, so 254 is the largest short length. A
  // 300-byte value gets 255 plus four length bytes, making an item of 1 + 5 + 300 = 306 bytes.
  if (Len <= 254) return QByteArray(1, static_cast<char>(Len));
  return QByteArray(1, static_cast<char>(255)) + CardinalToRaw(static_cast<uint32_t>(Len));
}

}  // namespace

TVakriMuutos::TVakriMuutos() : FMuutokset(std::make_unique<TRawStringList>()) {}

TVakriMuutos::~TVakriMuutos() = default;

void TVakriMuutos::AddHeader(uint8_t Koodi, uint32_t Arvo) {
  FMuutokset->Add(QByteArray(1, static_cast<char>(Koodi)) + CardinalToRaw(Arvo));
}

void TVakriMuutos::AddItem(uint8_t Koodi, const QByteArray& Arvo) {
  FMuutokset->Add(QByteArray(1, static_cast<char>(Koodi)) + VakriMuutosLength(Arvo.size()) + Arvo);
}

void TVakriMuutos::SetMuutosIdx(uint32_t Value) {
  // The remembered value starts at 0, so setting 0 on a new record adds no header.
  if (Value == FMuutosIdx) return;
  FMuutosIdx = Value;
  AddHeader(KoodiOlio, Value);
}

void TVakriMuutos::SetMuutosJakso(uint32_t Value) {
  if (Value == FMuutosJaksoIdx) return;
  FMuutosJaksoIdx = Value;
  AddHeader(KoodiJakso, Value);
}

void TVakriMuutos::SetVirtualLinkIdx(uint32_t Value) {
  if (Value == FVirtualLinkIdx) return;
  FVirtualLinkIdx = Value;
  AddHeader(KoodiVirtualLink, Value);
}

void TVakriMuutos::SetCheckCrc(uint32_t Value) {
  if (Value == FCheckCrc) return;
  FCheckCrc = Value;
  AddHeader(KoodiCheckCrc, Value);
}

void TVakriMuutos::SetMuutosOptiot(const QByteArray& Value) {
  if (Value == FMuutosOptiot) return;
  FMuutosOptiot = Value;
  // Goes through AddItem and not AddMuutos, so options alone do not raise the count and MuutosBuf
  // stays empty.
  AddItem(KoodiOptiot, Value);
}

void TVakriMuutos::SetCheckTuplat(const QByteArray& Value) {
  if (Value == FCheckTuplat) return;
  FCheckTuplat = Value;
  AddItem(KoodiCheckTuplat, Value);
}

void TVakriMuutos::AddMuutos(uint8_t Kentta, const QByteArray& Arvo) {
  AddItem(Kentta, Arvo);
  ++FMuutosCount;
}

void TVakriMuutos::AddMuutosText(uint8_t Kentta, const QString& Arvo) { AddMuutos(Kentta, StrToRaw(Arvo)); }

void TVakriMuutos::AddMuutosInt(uint8_t Kentta, int32_t Arvo) { AddMuutos(Kentta, QByteArray::number(Arvo)); }

void TVakriMuutos::AddMuutosIdx(uint8_t Kentta, uint32_t Arvo) { AddMuutos(Kentta, CardinalToRaw(Arvo)); }

void TVakriMuutos::AddMuutosLink(uint8_t Kentta, int32_t Arvo) { AddMuutos(Kentta, IntToVarRaw(Arvo)); }

// False is sent as a value of length 0, not as "0".
void TVakriMuutos::AddMuutosBoolean(uint8_t Kentta, bool Arvo) {
  AddMuutos(Kentta, Arvo ? QByteArray("1") : QByteArray());
}

QByteArray TVakriMuutos::MuutosBuf() const {
  if (FMuutosCount == 0) return QByteArray();
  QByteArray out;
  for (int32_t i = 0; i < FMuutokset->Count(); ++i) out += FMuutokset->Get(i);
  return out;
}

void TVakriMuutos::SetMuutosBuf(const QByteArray& Buf) {
  FMuutosCount = 0;
  qsizetype pos = 0;
  while (pos < Buf.size()) {
    const auto koodi = static_cast<uint8_t>(Buf.at(pos));
    qsizetype len = 5;
    if (!VakriMuutosIsHeader(koodi)) {
      if (pos + 1 >= Buf.size()) {
        // The buffer ends right after the code: the lone byte becomes an item, which GetMuutos
        // later refuses.
        len = 1;
      } else if (static_cast<uint8_t>(Buf.at(pos + 1)) != 255) {
        len = 2 + static_cast<uint8_t>(Buf.at(pos + 1));
      } else {
        if (pos + 6 > Buf.size()) throw ERangeError(QStringLiteral("Change record length out of range"));
        // The length starts two bytes after the code; RawPosToInt counts positions from 1, hence
        // pos + 3. Read as signed, a length above the int32 range turns negative and is refused
        // below.
        const int32_t value = RawPosToInt(Buf, static_cast<int>(pos + 3));
        if (value < 0 || pos + 6 + value > Buf.size())
          throw ERangeError(QStringLiteral("Change record length out of range"));
        len = 6 + value;
      }
      ++FMuutosCount;
    }
    // A last item cut short by the end of the buffer is kept as it is.
    FMuutokset->Add(Buf.mid(pos, len));
    pos += len;
  }
}

// Header items are returned too, with their four raw bytes as the value. On false neither the
// outputs nor the cursor change, so a malformed item stops the reading for good: later calls meet
// it again.
bool TVakriMuutos::GetMuutos(uint8_t& Kentta, QByteArray& Arvo) {
  if (FGetIndex >= FMuutokset->Count()) return false;
  const QByteArray item = FMuutokset->Get(FGetIndex);
  if (item.isEmpty()) return false;
  const auto koodi = static_cast<uint8_t>(item.at(0));
  QByteArray value;
  if (VakriMuutosIsHeader(koodi)) {
    if (item.size() != 5) return false;
    value = item.mid(1);
  } else {
    if (item.size() < 2) return false;
    qsizetype head = 2;
    qsizetype len = static_cast<uint8_t>(item.at(1));
    if (len == 255) {
      if (item.size() < 6) return false;
      head = 6;
      len = RawPosToCardinal(item, 3);
    }
    // The stored length must match exactly, which also turns away a last item that was cut short.
    if (item.size() != head + len) return false;
    value = item.mid(head);
  }
  Kentta = koodi;
  Arvo = value;
  ++FGetIndex;
  return true;
}
