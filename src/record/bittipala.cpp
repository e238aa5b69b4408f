/*
 * Edits a byte string of packed pieces in place, with one piece selected at a time. The selection
 * is a pair, the 1-based piece number in FIndex and the 1-based byte position in FBufIndex, and
 * the two must move together. Typed getters and setters convert between values and raw item bytes
 * and go through GetItem and SetItem, which read the header and then walk the items, since no
 * offsets are stored. Inserting or deleting a piece returns to piece 1, and deletion then walks
 * forward again. Unreadable data gives a neutral result such as zero, empty or false, and can
 * throw TBitException in exception mode.
 */
#include "record/bittipala.h"

#include <cmath>

#include "Utils/utils.h"

namespace {

constexpr uint64_t Bit31 = uint64_t(1) << 31;
constexpr uint64_t Bit63 = uint64_t(1) << 63;
constexpr uint64_t HighItems = 0x7FFFFFFF00000000ULL;  // bits 32..62

// Bit 31 marks the 64-bit header form and bit 63 is cleared on encoding, so neither can name an
// item.
bool HasBit(uint64_t B, int32_t k) { return k != 31 && k >= 0 && k < 63 && (B >> k) & 1; }

// Equals EncodeHeader(0): a zero byte and a 32-bit set with no bits, so it still reads as a piece,
// five bytes long.
const QByteArray TyhjaPala(5, '\0');

}  // namespace

TBittiPala::~TBittiPala() = default;

void TBittiPala::TooShort() const {
  if (FExceptionMode) throw TBitException(QStringLiteral("Data too short"));
}

void TBittiPala::Clear() {
  FDataPala.clear();
  FIndex = 1;
  FBufIndex = 1;
}

void TBittiPala::SetPala(const QByteArray& Value) {
  FDataPala = Value;
  FIndex = 1;
  FBufIndex = 1;
}

// A non-zero first byte is itself the whole set, and a zero byte announces a wider form. Items 0
// and 2 give the single byte 5; item 8 gives 256, which needs five bytes; item 40 needs nine. An
// empty set also takes the five-byte form, because a lone zero byte would read as the start of a
// wider header.
QByteArray TBittiPala::EncodeHeader(uint64_t B) {
  B &= ~Bit63;
  if (B & HighItems) return QByteArray(1, '\0') + Int64ToRaw(static_cast<int64_t>(B | Bit31));
  B &= ~Bit31;
  if (B >= 1 && B <= 255) return QByteArray(1, static_cast<char>(B));
  return QByteArray(1, '\0') + CardinalToRaw(static_cast<uint32_t>(B));
}

bool TBittiPala::ReadHeader(int Start, uint64_t& B, int& HeaderLen) const {
  const int size = static_cast<int>(FDataPala.size());
  if (Start < 0 || Start >= size) return false;
  const uint8_t first = static_cast<uint8_t>(FDataPala.at(Start));
  if (first != 0) {
    B = first;
    HeaderLen = 1;
    return true;
  }
  auto kesken = [this] {
    if (FExceptionMode) throw TBitException(QStringLiteral("Header too short"));
    return false;
  };
  if (Start + 5 > size) return kesken();
  // RawPos functions count from 1, so Start + 2 is the byte after the zero. Testing bit 31 here
  // relies on the low half of a 64-bit header being stored first.
  const uint64_t v = RawPosToCardinal(FDataPala, Start + 2);
  if (!(v & Bit31)) {
    B = v;
    HeaderLen = 5;
    return true;
  }
  if (Start + 9 > size) return kesken();
  B = static_cast<uint64_t>(RawPosToInt64(FDataPala, Start + 2));
  HeaderLen = 9;
  return true;
}

// On success Size is the end of item n, or, if n is absent, the end of the nearest present item
// below it, which is where n would be inserted. Offset belongs to n only when its bit is set. With
// items 0 (one byte) and 2 (three bytes) behind a one-byte header, n = 2 gives 2 and 5, while n =
// 1 gives Size 2.
bool TBittiPala::Walk(int Start, uint64_t B, int HeaderLen, int32_t n, int& Offset, int& Size) const {
  const int left = static_cast<int>(FDataPala.size()) - Start;
  Size = HeaderLen;
  Offset = HeaderLen;
  const int last = std::min<int32_t>(n, 62);
  for (int k = 0; k <= last; ++k) {
    if (!HasBit(B, k)) continue;
    Offset = Size;
    // 64 bits wide so that a 32-bit length plus its prefix cannot overflow before the bounds
    // check.
    int64_t len = 0;
    switch (ItemType(k)) {
      case itInt:
        if (Size + 1 > left) return TooShort(), false;
        // 0xFF is a marker followed by a four-byte integer; other values are the number itself.
        len = static_cast<uint8_t>(FDataPala.at(Start + Size)) == 0xFF ? 5 : 1;
        break;
      case itDouble:
      case itDateTime: len = 8; break;
      case itBytes3: len = 3; break;
      case itBytes4: len = 4; break;
      case itStr:
        if (Size + 2 > left) return TooShort(), false;
        len = 2 + static_cast<uint16_t>(RawPosToSmallInt(FDataPala, Start + Size + 1));
        break;
      case itLongStr:
        if (Size + 4 > left) return TooShort(), false;
        len = 4 + static_cast<int64_t>(RawPosToCardinal(FDataPala, Start + Size + 1));
        break;
      default:
        if (FExceptionMode) throw TBitException(QStringLiteral("Unknown bit: ") + QString::number(k));
        len = 0;
        break;
    }
    // An item running past the data makes the piece unreadable: nothing is
    // ever read or written outside the data.
    if (Size + len > left) return TooShort(), false;
    Size += static_cast<int>(len);
  }
  return true;
}

int TBittiPala::PieceLength(int Start) const {
  uint64_t b = 0;
  int h = 0, off = 0, size = 0;
  if (!ReadHeader(Start, b, h) || !Walk(Start, b, h, 63, off, size)) return -1;
  return size;
}

void TBittiPala::SetIndex(int32_t Value) {
  if (Value == FIndex) return;
  // Zero becomes a target meant to lie past the end, so the walk runs out of data and the last
  // piece is restored.
  const int32_t target = Value == 0 ? 1000000 : Value;
  const int32_t saveI = FIndex, saveB = FBufIndex;
  // Pieces can only be walked forwards, so going back restarts from the first.
  if (target < FIndex) {
    FIndex = 1;
    FBufIndex = 1;
  }
  int32_t lastI = FIndex, lastB = FBufIndex;
  const int size = static_cast<int>(FDataPala.size());
  while (FIndex < target && FBufIndex <= size) {
    const int len = PieceLength(FBufIndex - 1);
    if (len <= 0) break;
    lastI = FIndex;
    lastB = FBufIndex;
    ++FIndex;
    FBufIndex += len;
  }
  // The walk ran off the end. With pieces of 3 and 5 bytes, FBufIndex goes 1, 4, 9; for Value 0
  // the selection returns to piece 2 at byte 4. When an unreadable piece stops the walk instead,
  // the selection stays on it, so callers compare FIndex with the number they asked for.
  if (FBufIndex > size) {
    if (Value == 0) {
      FIndex = lastI;
      FBufIndex = lastB;
    } else {
      FIndex = saveI;
      FBufIndex = saveB;
    }
  }
}

int32_t TBittiPala::GetPalaLkm() {
  // Needed because SetIndex(0) leaves FIndex at 1 on empty data, which would count as one piece.
  if (FDataPala.isEmpty()) return 0;
  const int32_t saveI = FIndex, saveB = FBufIndex;
  SetIndex(0);
  // An unreadable piece that stops the walk is included in this count, while GetPalat leaves it
  // out.
  const int32_t n = FIndex;
  FIndex = saveI;
  FBufIndex = saveB;
  return n;
}

std::vector<QByteArray> TBittiPala::GetPalat() const {
  std::vector<QByteArray> palat;
  const int size = static_cast<int>(FDataPala.size());
  for (int start = 0; start < size;) {
    const int len = PieceLength(start);
    if (len <= 0) break;
    palat.push_back(FDataPala.mid(start, len));
    start += len;
  }
  return palat;
}

QByteArray TBittiPala::GetSelectedPala() const {
  if (FBufIndex > FDataPala.size()) return {};
  const int len = PieceLength(FBufIndex - 1);
  if (len <= 0) return {};
  return FDataPala.mid(FBufIndex - 1, len);
}

void TBittiPala::InsertPala(const QByteArray& Pala, int32_t Paikka) {
  if (Paikka == 0) {
    FDataPala += Pala;
  } else if (Paikka == 1) {
    FDataPala.prepend(Pala);
  } else {
    FIndex = 1;
    FBufIndex = 1;
    SetIndex(Paikka);
    // A mismatch means that piece Paikka was not reached, and the new piece goes to the end.
    if (FIndex == Paikka)
      FDataPala.insert(FBufIndex - 1, Pala);
    else
      FDataPala += Pala;
  }
  FIndex = 1;
  FBufIndex = 1;
}

void TBittiPala::DeletePala(bool KeepIndex) {
  const int32_t i = FIndex;
  const int start = FBufIndex - 1;
  if (start >= FDataPala.size()) return;
  const int rest = static_cast<int>(FDataPala.size()) - start;
  int len = PieceLength(start);
  // An unreadable piece has no known end, so everything from its start is removed.
  if (len <= 0 || len > rest) len = rest;
  FDataPala.remove(start, len);
  // The placeholder keeps the numbers of the later pieces unchanged.
  if (KeepIndex) FDataPala.insert(start, TyhjaPala);
  FIndex = 1;
  FBufIndex = 1;
  if (i > 1) {
    SetIndex(i);
    // After the last piece is deleted its number no longer exists, so the one before it is
    // selected.
    if (FIndex != i) SetIndex(i - 1);
  }
}

bool TBittiPala::ValittuTyhja() const { return GetSelectedPala() == TyhjaPala; }

void TBittiPala::PoistaTyhjat() {
  // Runs backwards because a deletion renumbers the pieces after it, which have already been
  // checked.
  for (int32_t p = GetPalaLkm(); p >= 1; --p) {
    FIndex = 1;
    FBufIndex = 1;
    SetIndex(p);
    if (FIndex == p && GetSelectedPala() == TyhjaPala) DeletePala(false);
  }
}

// Makes the target's selected piece hold the same items as this one. Items travel as raw bytes, so
// both objects must give an item number the same layout.
void TBittiPala::CopyTo(TBittiPala* Kohde) const {
  uint64_t b = 0;
  int h = 0;
  if (!ReadHeader(FBufIndex - 1, b, h)) return;
  // The present items go first: clearing the target's items before them
  // could empty its piece, which is then deleted, and the rest would land
  // in the piece after it.
  for (int32_t n = 0; n <= 63; ++n)
    if (HasBit(b, n)) Kohde->SetItem(n, GetItem(n));
  for (int32_t n = 0; n <= 63; ++n) {
    if (HasBit(b, n) || n == 31 || n == 63) continue;
    // Read again each round, since every removal rewrites the target's header.
    uint64_t kb = 0;
    int kh = 0;
    if (Kohde->FDataPala.isEmpty() || !Kohde->ReadHeader(Kohde->FBufIndex - 1, kb, kh)) return;
    if (!HasBit(kb, n)) continue;
    const bool viimeinen = (kb & ~(Bit31 | Bit63) & ~(uint64_t(1) << n)) == 0;
    Kohde->SetItem(n, QByteArray());
    if (viimeinen) return;  // the piece is gone; the next one is not ours
  }
}

// Returns the stored bytes whole, including a length prefix or 0xFF marker, which the typed
// getters strip.
QByteArray TBittiPala::GetItem(int32_t n) const {
  if (n < 0 || n == 31 || n >= 63) return {};
  uint64_t b = 0;
  int h = 0, off = 0, size = 0;
  const int start = FBufIndex - 1;
  if (!ReadHeader(start, b, h) || !HasBit(b, n)) return {};
  if (!Walk(start, b, h, n, off, size)) return {};
  return FDataPala.mid(start + off, size - off);
}

// Empty Bytes removes the item. Otherwise Bytes must already have the exact layout of the item's
// type, prefix included, because later items are found by adding up lengths.
bool TBittiPala::SetItem(int32_t n, const QByteArray& Bytes) {
  if (n < 0 || n == 31 || n >= 63) return false;
  if (FDataPala.isEmpty() || FBufIndex > FDataPala.size()) {
    if (Bytes.isEmpty()) return true;
    FDataPala.prepend(EncodeHeader(uint64_t(1) << n) + Bytes);
    FIndex = 1;
    FBufIndex = 1;
    return true;
  }
  const int start = FBufIndex - 1;
  uint64_t b = 0;
  int h = 0, off = 0, size = 0;
  if (!ReadHeader(start, b, h) || !Walk(start, b, h, n, off, size)) return false;
  // Removing an absent item changes nothing: an empty piece stays in place.
  if (Bytes.isEmpty() && !HasBit(b, n)) return true;
  int at = start + size;
  if (HasBit(b, n)) {
    FDataPala.remove(start + off, size - off);
    at = start + off;
  }
  if (!Bytes.isEmpty()) {
    FDataPala.insert(at, Bytes);
    b |= uint64_t(1) << n;
  } else {
    b &= ~(uint64_t(1) << n);
  }
  const QByteArray header = EncodeHeader(b);
  // The header is replaced last because the item positions were computed with its old length.
  // Adding item 8 beside item 0 changes the set from 1 to 257 and the header from one byte to
  // five; removing the last item above 31 can shrink it again.
  FDataPala.replace(start, h, header);
  // A piece that loses its last item is removed altogether, which may change the selection.
  if ((b & ~(Bit31 | Bit63)) == 0) DeletePala(false);
  return true;
}

// ---------------------------------------------------------------------------

int32_t TBittiPala::GetInt(int32_t n) const {
  const QByteArray d = GetItem(n);
  if (d.isEmpty()) return 0;
  if (d.size() == 1) return static_cast<uint8_t>(d.at(0));
  if (d.size() == 5) return RawPosToInt(d, 2);
  TooShort();
  return 0;
}

// Zero is stored as absence. 254 takes one byte, while 255 and negative values take the marker and
// four bytes, since a lone 0xFF would be read as the marker.
void TBittiPala::SetInt(int32_t n, int32_t Value) {
  if (Value == 0)
    SetItem(n, {});
  else if (Value >= 1 && Value <= 254)
    SetItem(n, QByteArray(1, static_cast<char>(Value)));
  else
    SetItem(n, QByteArray(1, '\xFF') + IntToRaw(Value));
}

// The four bytes after the marker may hold a float or an integer. A small integer seen as a float
// is almost zero: 1000 reads as about 1.4e-42, rounds to 0 at three decimals and is then read as
// an integer. NaN and infinity give 0.
double TBittiPala::GetSingleOrInt(int32_t n) const {
  const QByteArray d = GetItem(n);
  if (d.isEmpty()) return 0;
  if (d.size() == 1) return static_cast<uint8_t>(d.at(0));
  if (d.size() == 5) {
    const QByteArray w = d.mid(1);
    const double f = RawToSingle(w);
    if (!std::isfinite(f)) return 0;
    const double r = RoundToDecimals(f, 3);
    return r != 0 ? r : VarRawToInt(w);
  }
  TooShort();
  return 0;
}

double TBittiPala::GetDouble(int32_t n) const {
  const QByteArray d = GetItem(n);
  if (d.size() == 8) return RawToDouble(d);
  if (!d.isEmpty()) TooShort();
  return 0;
}

// Zero removes the item, and GetDouble reads an absent item as zero.
void TBittiPala::SetDouble(int32_t n, double Value) { SetItem(n, Value == 0 ? QByteArray() : DoubleToRaw(Value)); }

QByteArray TBittiPala::GetFixed(int32_t n, int Len) const {
  const QByteArray d = GetItem(n);
  if (d.isEmpty() || d.size() == Len) return d;
  TooShort();
  return {};
}

TMurtoLuku TBittiPala::GetMurto(int32_t n) const {
  const QByteArray d = GetItem(n);
  if (d.size() != 4) return MurtoZero();
  try {
    // A pair that MakeMurto rejects reads as zero, even in exception mode.
    return MakeMurto(RawPosToSmallInt(d, 1), RawPosToSmallInt(d, 3), false);
  } catch (const Exception&) {
    return MurtoZero();
  }
}

void TBittiPala::SetMurto(int32_t n, TMurtoLuku Value) {
  SetItem(n, MurtoIsZero(Value) ? QByteArray() : MurtoToRaw(Value));
}

int64_t TBittiPala::GetPair16(int32_t n) const {
  const QByteArray d = GetItem(n);
  if (d.size() != 4) return 0;
  // The cast to unsigned keeps the sign bits of a negative X out of the upper half. X = 3 and Y =
  // 2 give 8589934595.
  const uint32_t x = static_cast<uint32_t>(RawPosToSmallInt(d, 1));
  const int64_t y = RawPosToSmallInt(d, 3);
  return static_cast<int64_t>(static_cast<uint64_t>(y) << 32 | x);
}

void TBittiPala::SetPair16(int32_t n, int64_t Value) {
  const int32_t x = static_cast<int32_t>(Value & 0xFFFFFFFF);
  const int32_t y = static_cast<int32_t>(Value >> 32);
  // A negative half, as in -1, removes the item.
  if (x < 0 || y < 0)
    SetItem(n, {});
  else
    SetItem(n, SmallIntToRaw(x) + SmallIntToRaw(y));
}

QByteArray TBittiPala::GetStr(int32_t n) const {
  const QByteArray d = GetItem(n);
  if (d.isEmpty()) return {};
  if (d.size() < 2) {
    TooShort();
    return {};
  }
  const int l = static_cast<uint16_t>(RawToSmallInt(d));
  // The prefix and header also take up space, so a real length is below the size of the whole
  // data.
  if (l >= FDataPala.size()) return {};
  const QByteArray r = d.mid(2, l);
  if (r.size() < l) TooShort();
  return r;
}

bool TBittiPala::SetStr(int32_t n, const QByteArray& Value) {
  if (Value.size() > 32767) return false;
  return SetItem(n, Value.isEmpty() ? QByteArray() : PackLen16(Value));
}

QString TBittiPala::GetText(int32_t n) const { return RawToStr(GetStr(n)); }
bool TBittiPala::SetText(int32_t n, const QString& Value) { return SetStr(n, StrToRaw(Value)); }

QByteArray TBittiPala::GetLongStr(int32_t n) const {
  const QByteArray d = GetItem(n);
  if (d.isEmpty()) return {};
  if (d.size() < 4) {
    TooShort();
    return {};
  }
  // Held in 64 bits so that lengths from 2^31 upwards do not turn negative.
  const int64_t l = static_cast<int64_t>(RawToCardinal(d));
  if (l >= FDataPala.size()) return {};
  const QByteArray r = d.mid(4, static_cast<qsizetype>(l));
  if (r.size() < l) TooShort();
  return r;
}

void TBittiPala::SetLongStr(int32_t n, const QByteArray& Value) {
  SetItem(n, Value.isEmpty() ? QByteArray() : PackLen32(Value));
}

void TBittiPala::SetLongText(int32_t n, const QString& Value) { SetLongStr(n, StrToRaw(Value)); }
