/*
 * Keeps a card as one byte string and edits it in place through a walk position. Get and Add both
 * move the walk to a field, and ParseKentta decodes the number and length found there into members
 * that the other methods rely on. The typed accessors only convert values around Get and Add.
 * Inserts and deletes shift the bytes and keep spare room at the end, counted by FExtraPit, so the
 * card's length is Used() and not the buffer's size. Code that changes the bytes must parse again
 * or reset the walk before those members are used.
 */
#include "record/kortti.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "Utils/SafeStringList.h"
#include "Utils/ThreadLock.h"
#include "platform/Format.h"

namespace {

QString KantaPart(const QString& Nimi) {
  if (Nimi.isEmpty()) return QStringLiteral("?");
  QString s = ExtractFileNameNoExt(Nimi);
  return s.isEmpty() ? QStringLiteral("?") : s;
}

}  // namespace

// The card number is added only when it is above zero, so 0 and the unset value -1 leave the
// message ending at the register.
QString KantaExceptionMessage(const QString& Context, const QString& Text, const QString& KantaNimi, int32_t Kortti) {
  QString msg = QStringLiteral("%1 %2: database: %3").arg(Context, Text, KantaPart(KantaNimi));
  if (Kortti > 0) msg = QStringLiteral("%1: card: %2").arg(msg).arg(Kortti);
  return msg;
}

namespace {

// Little-endian. The bytes are joined as unsigned values, since shifting a high byte into the sign
// bit of a signed int is best avoided; FF FF FF FF gives -1.
inline int32_t Read32(const uchar* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

[[noreturn]] void CutOff() { throw ERangeError(QStringLiteral("Card field cut off by the end of the card")); }

}  // namespace

EKantaException::EKantaException(const QString& Context, const QString& Text, const QString& KantaNimi,
                                 int32_t Kortti)
    : Exception(KantaExceptionMessage(Context, Text, KantaNimi, Kortti)) {}


// ---------------------------------------------------------------------------
// TVrkKentat

TVrkKentat::TVrkKentat() : FKentat(std::make_unique<TSafeIntList>()) {}
TVrkKentat::~TVrkKentat() = default;

// Zero, negative and repeated numbers are ignored without an error. Load passes through here too,
// so a stored list is filtered in the same way.
void TVrkKentat::AddKentta(int32_t KenttaNro) {
  if (KenttaNro > 0 && !FindKentta(KenttaNro)) FKentat->AddInt(KenttaNro);
}

bool TVrkKentat::FindKentta(int32_t KenttaNro) const { return FKentat->FindInt(KenttaNro) >= 0; }

int TVrkKentat::Count() const { return FKentat->Count(); }

int32_t TVrkKentat::Kentta(int Index) const { return FKentat->GetInt(Index); }

void TVrkKentat::Load(const QByteArray& Buffer) {
  FKentat->Clear();
  for (int32_t v : RawToIntArray(Buffer)) AddKentta(v);
}

// Saving changes the list itself: after the first call Count includes the added number.
QByteArray TVrkKentat::Save() {
  AddKentta(VrkKentatKentta);
  return FKentat->MKLBuffer();
}

// ---------------------------------------------------------------------------
// TRekKorttiBase

TRekKorttiBase::TRekKorttiBase() { Clear(); }
TRekKorttiBase::~TRekKorttiBase() = default;

void TRekKorttiBase::Clear() {
  // An unshared buffer keeps its room, so a reused card builds without
  // allocating again.
  if (RekKortti.isDetached() && RekKortti.capacity() >= HeaderSize) {
    RekKortti.resize(HeaderSize);
    std::memset(RekKortti.data(), 0, HeaderSize);
  } else {
    RekKortti = QByteArray(HeaderSize, '\0');
  }
  FExtraPit = 0;
  // Kursori is 1-based, and 0 means that no walk has begun; Rewind and GetNext test for it.
  Kursori = 0;
  Pituus = HeaderSize;
  LongKentta = LongPituus = KenttaPituus = EdKentta = 0;
  // The card number becomes unknown, while the register set by SetKanta is kept.
  FKortti = -1;
}

// Without spare room the buffer is returned as it is, implicitly shared, so no bytes are copied
// until one side writes. With spare room only the used part may leave the card.
QByteArray TRekKorttiBase::Data() const {
  if (FExtraPit == 0) return RekKortti;
  return RekKortti.left(Used());
}

// The walk is reset before the bytes change, because the old position and lengths mean nothing in
// the new card.
void TRekKorttiBase::SetData(const QByteArray& KortinData) {
  Kursori = 0;
  LongKentta = LongPituus = KenttaPituus = EdKentta = 0;
  if (KortinData.isEmpty()) {
    // The header, and with it FKortti, stays as it was.
    RekKortti = Data().left(HeaderSize);
    FExtraPit = 0;
    Pituus = Used();
    return;
  }
  RekKortti = KortinData;
  FExtraPit = 0;
  Pituus = Used();
  if (KortinData.size() < HeaderSize) throw ERangeError(QStringLiteral("Card shorter than its header"));
  // The size test above keeps this read of bytes 14 to 17 inside the buffer.
  FKortti = Read32(reinterpret_cast<const uchar*>(RekKortti.constData()) + 14);
}

// RekKorttiData hands out the raw buffer with its spare room, so call this first when exactly the
// card's bytes are needed there.
void TRekKorttiBase::RemoveExtrapit() {
  if (FExtraPit > 0) {
    RekKortti.truncate(Used());
    FExtraPit = 0;
  }
}

void TRekKorttiBase::Setkortti(int32_t Value) {
  if (Value == FKortti) return;
  FKortti = Value;
  // The position is 1-based: 15 is byte 14 of the header, the place SetData reads the number from.
  if (RekKortti.size() > 17) IntToRawAt(Value, RekKortti, 15);
}

void TRekKorttiBase::SetKanta(TCustomKanta* Value) {
  FKanta = Value;
  // The old number belonged to the previous register. Forgetting it also makes Setkortti write the
  // header again when it gets the same number as before.
  FKortti = -1;
}

bool TRekKorttiBase::Empty() const { return Used() == HeaderSize; }

// Unlike Empty, this looks into a card that is only a header: 18 zero bytes mean no card, and one
// non-zero byte is enough for a card without fields. Less than a header never exists.
bool TRekKorttiBase::Exists() const {
  const int32_t n = Used();
  if (n > HeaderSize) return true;
  if (n < HeaderSize) return false;
  for (int i = 0; i < HeaderSize; ++i)
    if (RekKortti.at(i) != '\0') return true;
  return false;
}

void TRekKorttiBase::ClearCRC() {
  // Position 7 is 1-based, so bytes 6 to 9 are zeroed, which needs at least ten used bytes.
  if (Used() >= 10) IntToRawAt(0, RekKortti, 7);
}

// Reads the field at Kursori. Number or length bytes cut off by the end of
// the card, and a negative long length, are range errors: a negative length
// would walk backwards.
void TRekKorttiBase::ParseKentta() {
  // Cleared first so that the early return below leaves EdKentta at 0, the sign of no field that
  // ends the walking loops.
  LongKentta = LongPituus = KenttaPituus = EdKentta = 0;
  Pituus = Used();
  // The normal end of a walk: the position is one past the last used byte.
  if (Pituus < Kursori) return;
  const auto* p = reinterpret_cast<const uchar*>(RekKortti.constData());
  const int64_t pos = int64_t(Kursori) - 1;
  if (pos + 1 >= Pituus) CutOff();
  // The signed 16-bit reading turns the marker FF FF into -1.
  int32_t num = static_cast<int16_t>(p[pos] | (p[pos + 1] << 8));
  if (num == -1) {
    if (pos + 5 >= Pituus) CutOff();
    num = Read32(p + pos + 2);
    LongKentta = 4;
  }
  // Index of the length byte. For a field at Kursori 19 it is 20 with a short number, and 24 when
  // the number takes the long form.
  const int64_t lp = pos + LongKentta + 2;
  if (lp >= Pituus) CutOff();
  int32_t len = p[lp];
  // 255 is the marker for a long length, so a single byte can express at most 254.
  if (len == 255) {
    if (lp + 4 >= Pituus) CutOff();
    len = Read32(p + lp + 1);
    if (len < 0) throw ERangeError(QStringLiteral("Negative card field length"));
    LongPituus = 4;
  }
  // The length isn't compared with the end of the card here; NextKentta, KenttaData, KenttaDataTo
  // and OwnDelete each limit it themselves.
  KenttaPituus = len;
  // A zero or negative number counts as the end of the fields.
  EdKentta = num > 0 ? num : 0;
}

void TRekKorttiBase::FirstKentta() {
  // Position 19, the byte after the header. On a card without fields this is already past the end,
  // so EdKentta becomes 0.
  Kursori = HeaderSize + 1;
  ParseKentta();
}

void TRekKorttiBase::NextKentta() {
  if (Pituus < Kursori || EdKentta <= 0) return;
  // The 3 stands for two number bytes and one length byte: from Kursori 19, a short field with 5
  // data bytes leads to 27. The sum is 64-bit because a stored length near the 32-bit limit would
  // overflow.
  const int64_t next = int64_t(Kursori) + LongKentta + LongPituus + KenttaPituus + 3;
  // Data running past the end leaves the walk at the end.
  Kursori = static_cast<int32_t>(std::min<int64_t>(next, int64_t(Pituus) + 1));
  ParseKentta();
}

QByteArray TRekKorttiBase::KenttaData() const {
  if (Pituus < Kursori || EdKentta <= 0) return {};
  const int64_t start = int64_t(Kursori) + LongKentta + LongPituus + 2;  // 0-based
  // A field that claims more data than the card holds yields the bytes that are there.
  const int64_t len = std::min<int64_t>(KenttaPituus, int64_t(Pituus) - start);
  if (len <= 0) return {};
  return QByteArray(RekKortti.constData() + start, static_cast<qsizetype>(len));
}

void TRekKorttiBase::KenttaDataTo(QByteArray& Tieto) const {
  const int64_t start = int64_t(Kursori) + LongKentta + LongPituus + 2;  // 0-based
  const int64_t len = std::min<int64_t>(KenttaPituus, int64_t(Pituus) - start);
  // Tested before the copy, because at the end of the walk the start index may lie outside the
  // buffer.
  if (Pituus < Kursori || EdKentta <= 0 || len <= 0) {
    Tieto = QByteArray();
    return;
  }
  // resize keeps an unshared buffer's room, so only a first or shared
  // Tieto allocates.
  Tieto.resize(static_cast<qsizetype>(len));
  std::memcpy(Tieto.data(), RekKortti.constData() + start, static_cast<size_t>(len));
}

// Goes back to the first field only when the wanted one lies behind, or when the walk has ended or
// not begun. Standing on field 100, a request for 110 goes on from there and one for 50 starts
// over.
void TRekKorttiBase::Rewind(int32_t Kentta) {
  if (Kursori == 0 || Kentta < EdKentta || Pituus < Kursori || EdKentta <= 0) FirstKentta();
}

namespace {

// The number and length bytes of a field; Head holds at least 11 bytes.
int32_t KorttiKenttaHead(int32_t Kentta, int32_t Len, char* Head) {
  // Field 300 with 5 data bytes gives 2C 01 05, so the result is 3. The longest head is 2 + 4
  // number bytes and 1 + 4 length bytes, which is the 11 that Head must hold.
  int32_t h = 0;
  // From 32767 up the long form is used; a short number with its top bit set would be read back as
  // negative by ParseKentta.
  if (Kentta < TRekKorttiBase::LongFieldNumber) {
    Head[h++] = static_cast<char>(Kentta & 0xFF);
    Head[h++] = static_cast<char>((Kentta >> 8) & 0xFF);
  } else {
    Head[h++] = '\xFF';
    Head[h++] = '\xFF';
    const uint32_t k = static_cast<uint32_t>(Kentta);
    for (int i = 0; i < 4; ++i) Head[h++] = static_cast<char>((k >> (8 * i)) & 0xFF);
  }
  if (Len <= 254) {
    Head[h++] = static_cast<char>(Len);
  } else {
    Head[h++] = '\xFF';
    const uint32_t n = static_cast<uint32_t>(Len);
    for (int i = 0; i < 4; ++i) Head[h++] = static_cast<char>((n >> (8 * i)) & 0xFF);
  }
  return h;
}

}  // namespace

QByteArray TRekKorttiBase::BuildKentta(int32_t Kentta, const QByteArray& Tieto) {
  if (Tieto.isEmpty()) return {};
  const auto n = static_cast<int32_t>(Tieto.size());
  char head[11];
  const int32_t h = KorttiKenttaHead(Kentta, n, head);
  QByteArray r(h + n, Qt::Uninitialized);
  std::memcpy(r.data(), head, static_cast<size_t>(h));
  std::memcpy(r.data() + h, Tieto.constData(), static_cast<size_t>(n));
  return r;
}

// Pos is 1-based. The buffer keeps its size and the freed bytes become spare room. With 30 bytes
// used, deleting 8 at position 19 moves the last 4 bytes down and leaves 22 used. The walk members
// are stale afterwards, so the caller must parse again.
void TRekKorttiBase::OwnDelete(int32_t Pos, int64_t Count) {
  const int32_t used = Used();
  if (Pos < 1 || Pos > used || Count <= 0) return;
  // A stored length may claim more than the card holds: delete to the end.
  Count = std::min<int64_t>(Count, int64_t(used) - Pos + 1);
  char* d = RekKortti.data();
  std::memmove(d + Pos - 1, d + Pos - 1 + Count, static_cast<size_t>(used - (Pos - 1 + Count)));
  FExtraPit += static_cast<int32_t>(Count);
}

void TRekKorttiBase::OwnInsert(const QByteArray& Bytes, int32_t Pos) {
  OwnInsert(Bytes.constData(), static_cast<int32_t>(Bytes.size()), nullptr, 0, Pos);
}

// Pos is 1-based and must be at least 1; one past the used length appends. Head and Body must not
// point into this card's buffer, since it may be reallocated and its tail is moved before they are
// copied.
void TRekKorttiBase::OwnInsert(const char* Head, int32_t HeadLen, const char* Body, int32_t BodyLen, int32_t Pos) {
  const int32_t n = HeadLen + BodyLen;
  if (n == 0) return;
  const int32_t used = Used();
  if (Pos > used + 1)
    throw EKantaException(QStringLiteral("TRekKorttiBase.OwnInsert"),
                          QStringLiteral("RKInsert out of bounds (%1>%2)").arg(Pos).arg(used + 1), FKanta);
  if (n >= FExtraPit) {
    // Room for several more inserts is taken at once, so a run of writes seldom reallocates. With
    // 100 bytes used and 10 to insert, this gives 10 + 50 = 60, always more than the insert itself
    // needs.
    int64_t spare = used / 10 + int64_t(5) * n;
    int64_t total = used + spare;
    total += total % 128;
    FExtraPit = static_cast<int32_t>(total - used);
    RekKortti.resize(static_cast<qsizetype>(total));
  }
  // Taken after the resize, which may have moved the buffer.
  char* d = RekKortti.data();
  if (Pos <= used) std::memmove(d + Pos - 1 + n, d + Pos - 1, static_cast<size_t>(used - Pos + 1));
  if (HeadLen > 0) std::memcpy(d + Pos - 1, Head, static_cast<size_t>(HeadLen));
  if (BodyLen > 0) std::memcpy(d + Pos - 1 + HeadLen, Body, static_cast<size_t>(BodyLen));
  FExtraPit -= n;
}

void TRekKorttiBase::Add(int32_t Kentta, const QByteArray& Tieto) {
  // Zero has to be refused, because EdKentta uses 0 for no field.
  if (Kentta <= 0) throw EAssertionFailed(QStringLiteral("Invalid field number"));
  Rewind(Kentta);
  while (EdKentta > 0 && EdKentta < Kentta) NextKentta();
  const bool same = EdKentta == Kentta;
  // The old field goes first whether or not new data follows, so empty data is how a field is
  // removed. Kursori then points at the next field, where the replacement belongs.
  if (same) OwnDelete(Kursori, int64_t(LongKentta) + LongPituus + KenttaPituus + 3);
  // Number, length and data go straight into the card.
  if (!Tieto.isEmpty()) {
    const auto n = static_cast<int32_t>(Tieto.size());
    char head[11];
    const int32_t h = KorttiKenttaHead(Kentta, n, head);
    // The walk stopped at the first higher number or at the end, so inserting here keeps the
    // fields ascending, which Get relies on when it stops early.
    OwnInsert(head, h, Tieto.constData(), n, Kursori);
  }
  // The walk stays on the new field (or on the one after a removal), so
  // ascending writes pass over the card once.
  ParseKentta();
}

int32_t TRekKorttiBase::AddNew(const QByteArray& Tieto) {
  if (Tieto.isEmpty()) return 0;
  // A walk standing on a field can go on from there, since only the last number matters. At the
  // end it must start over, or last would stay 0 on a card that has fields.
  if (Kursori == 0 || Pituus < Kursori || EdKentta <= 0) FirstKentta();
  int32_t last = 0;
  while (EdKentta > 0) {
    last = EdKentta;
    NextKentta();
  }
  if (last == std::numeric_limits<int32_t>::max())
    throw ERangeError(QStringLiteral("No field number after %1").arg(last));
  // One above the highest number: fields 7 and 1107 give 1108, and a card without fields gives 1.
  const int32_t nro = last + 1;
  OwnInsert(BuildKentta(nro, Tieto), Kursori);
  ParseKentta();
  return nro;
}

QByteArray TRekKorttiBase::Get(int32_t Kentta) {
  Rewind(Kentta);
  while (EdKentta > 0 && EdKentta < Kentta) NextKentta();
  // The test for a positive number matters at the end of the card, where EdKentta is 0 and would
  // match a request for field 0.
  if (EdKentta == Kentta && Kentta > 0) return KenttaData();
  return {};
}

int32_t TRekKorttiBase::GetFirst(QByteArray& Tieto) {
  FirstKentta();
  KenttaDataTo(Tieto);
  return EdKentta;
}

// Returns 0 with empty data at the end. Get and Add share the same walk, so calling them on this
// card inside a GetFirst/GetNext loop changes what comes next.
int32_t TRekKorttiBase::GetNext(QByteArray& Tieto) {
  if (Kursori == 0) FirstKentta();
  else NextKentta();
  KenttaDataTo(Tieto);
  return EdKentta;
}

// Collects the field numbers in card order without copying data, and leaves the walk at the end.
TIntegerArray TRekKorttiBase::Kurssit() {
  TIntegerArray r;
  FirstKentta();
  while (EdKentta > 0) {
    r.push_back(EdKentta);
    NextKentta();
  }
  return r;
}

int32_t TRekKorttiBase::EtsiKentta(const QString& Etsi, QByteArray& KData) {
  FirstKentta();
  while (EdKentta > 0) {
    const QByteArray d = KenttaData();
    // The searched data has two leading bytes, a 16-bit little-endian text length and then the
    // text, so less than 4 bytes can't match.
    if (d.size() >= 4) {
      const int32_t len = static_cast<uint8_t>(d[2]) | (static_cast<uint8_t>(d[3]) << 8);
      // Lengths are compared first, so text is decoded only for likely candidates. The first match
      // wins.
      if (len == Etsi.size() && RawToStr(d.constData() + 4, std::min<qsizetype>(len, d.size() - 4)) == Etsi) {
        KData = d;
        return EdKentta;
      }
    }
    NextKentta();
  }
  KData.clear();
  return 0;
}

// Where both cards have a field, the other card's value replaces this one's; fields found only
// here stay. A card can't be merged with itself, as the reading and the writing would move one
// walk.
void TRekKorttiBase::Merge(TRekKorttiBase* Toinen) {
  if (!Toinen || Toinen == this) return;
  QByteArray d;
  for (int32_t n = Toinen->GetFirst(d); n > 0; n = Toinen->GetNext(d)) Add(n, d);
}

void TRekKorttiBase::Split(TRekKorttiBase* Toinen) {
  if (!Toinen || Toinen->Empty()) return;
  // Numbers are gathered first because removing a field puts the walk on the one after it, and
  // GetNext would then skip that one. Only fields with identical bytes on both cards are removed.
  TIntegerArray poistettavat;
  QByteArray d;
  for (int32_t n = GetFirst(d); n > 0; n = GetNext(d))
    if (Toinen->Get(n) == d) poistettavat.push_back(n);
  for (int32_t n : poistettavat) Add(n, {});
}

// ---------------------------------------------------------------------------
// Typed fields

void TRekKorttiBase::AddText(int32_t Kentta, const QString& Value) { Add(Kentta, StrToRaw(Value)); }
QString TRekKorttiBase::GetText(int32_t Kentta) { return RawToStr(Get(Kentta)); }

QByteArray IntToKorttiRaw(int32_t Value) { return Value == 0 ? QByteArray() : IntToRawStr(Value); }
QByteArray DecimalToKorttiRaw(double Value) { return Value == 0 ? QByteArray() : FloatToRawStr(Value); }
QByteArray MurtoToKorttiRaw(TMurtoLuku Value) { return MurtoIsZero(Value) ? QByteArray() : MurtoToRaw(Value); }

// Seconds are dropped, so 08:05:59 becomes "08.05" and 00:00:45 stores nothing.
QByteArray KloToKorttiRaw(TDateTime Value) {
  int h = 0, m = 0, s = 0, ms = 0;
  DecodeTime(Value, h, m, s, ms);
  if (h == 0 && m == 0) return {};
  return QStringLiteral("%1.%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).toLatin1();
}

// As zero removes the field, a reader can't tell a stored zero from a field never set; this
// matters when GetInt is given a default other than 0.
void TRekKorttiBase::AddInt(int32_t Kentta, int32_t Value) { Add(Kentta, IntToKorttiRaw(Value)); }
int32_t TRekKorttiBase::GetInt(int32_t Kentta) { return GetInt(Kentta, 0); }
int32_t TRekKorttiBase::GetInt(int32_t Kentta, int32_t Default) { return RawStrToIntDef(Get(Kentta), Default); }

void TRekKorttiBase::AddDecimal(int32_t Kentta, double Value) { Add(Kentta, DecimalToKorttiRaw(Value)); }
double TRekKorttiBase::GetDecimal(int32_t Kentta) { return RawStrToFloatDef(Get(Kentta), 0); }

void TRekKorttiBase::AddBoolean(int32_t Kentta, bool Value) { Add(Kentta, BoolToRawFlag(Value)); }
// The presence of data is the value: whatever bytes the field holds, it reads as true.
bool TRekKorttiBase::GetBoolean(int32_t Kentta) { return !Get(Kentta).isEmpty(); }

void TRekKorttiBase::AddLink(int32_t Kentta, int32_t LinkKortti) { Add(Kentta, IntToVarRaw(LinkKortti)); }
int32_t TRekKorttiBase::GetLink(int32_t Kentta) { return VarRawToInt(Get(Kentta)); }

void TRekKorttiBase::AddPvm(int32_t Kentta, TDateTime Value) { Add(Kentta, DateToPvmRaw(Value)); }
TDateTime TRekKorttiBase::GetPvm(int32_t Kentta) { return PvmRawToDate(Get(Kentta), false); }

void TRekKorttiBase::AddDateTime(int32_t Kentta, TDateTime Value) { Add(Kentta, DoubleToRaw(Value)); }
TDateTime TRekKorttiBase::GetDateTime(int32_t Kentta) {
  const QByteArray d = Get(Kentta);
  return d.isEmpty() ? 0 : RawToDouble(d);
}

void TRekKorttiBase::AddKlo(int32_t Kentta, TDateTime Value) { Add(Kentta, KloToKorttiRaw(Value)); }
TDateTime TRekKorttiBase::GetKlo(int32_t Kentta) {
  const QByteArray d = Get(Kentta);
  return d.isEmpty() ? 0 : KloTextToTime(RawToStr(d));
}

void TRekKorttiBase::AddMurto(int32_t Kentta, TMurtoLuku Value) { Add(Kentta, MurtoToKorttiRaw(Value)); }
TMurtoLuku TRekKorttiBase::GetMurto(int32_t Kentta) { return RawToMurto(Get(Kentta)); }

void TRekKorttiBase::AddHetu(int32_t Kentta, const QString& Hetu) { Add(Kentta, HetuToRaw(Hetu)); }
QString TRekKorttiBase::GetHetu(int32_t Kentta) { return HetuRawToText(Get(Kentta)); }

// A null list leaves the card as it was and doesn't remove the field.
void TRekKorttiBase::AddVrkKentat(TVrkKentat* Kentat) {
  if (Kentat) Add(TVrkKentat::VrkKentatKentta, Kentat->Save());
}

std::unique_ptr<TVrkKentat> TRekKorttiBase::GetVrkKentat() {
  const QByteArray d = Get(TVrkKentat::VrkKentatKentta);
  if (d.isEmpty()) return nullptr;
  auto r = std::make_unique<TVrkKentat>();
  r->Load(d);
  return r;
}

// Decodes the whole list on each call and moves the walk; to test many numbers, fetch the list
// once with GetVrkKentat.
bool TRekKorttiBase::IsVrkKentta(int32_t Kentta) {
  auto l = GetVrkKentat();
  return l && l->FindKentta(Kentta);
}
