/*
 * Makes version records, decides which versions see each other, and converts a record to and from
 * bytes. Reading checks each length prefix against the data before unpacking, and a record that
 * cannot be read to its end gets the mode vmUnknown.
 */
#include "vakri/model/VakriVersionControl.h"

#include <QUuid>

#include "Utils/utils.h"

namespace {

const QString& VersionControlAikaMuoto() {
  static const QString s = QStringLiteral("yyyy-mm-dd\"T\"hh\":\"nn\":\"ss\".\"zzz");
  return s;
}

// A text with a length prefix of LenBytes bytes at Pos; false when the
// prefix or the text does not fit in Data.
bool VersionControlLueTeksti(const QByteArray& Data, int& Pos, int LenBytes, QString& Teksti) {
  if (Pos < 1 || Pos + LenBytes - 1 > Data.size()) return false;
  const int64_t pituus = LenBytes == 2 ? RawPosToSmallInt(Data, Pos) : RawPosToInt(Data, Pos);
  // Positions count from 1. With Pos 1, a two-byte prefix and length 5 the text ends at byte 1 + 2
  // + 5 - 1 = 7. The 64-bit length keeps a huge prefix from overflowing the sum.
  if (pituus < 0 || Pos + LenBytes + pituus - 1 > Data.size()) return false;
  Teksti = LenBytes == 2 ? UnpackText16(Data, Pos) : UnpackText32(Data, Pos);
  return true;
}

}  // namespace

// Not symmetric: a draft sees active versions of other ids but not the active one of its own id,
// while that active version does not see the draft. The same id and number match before any mode
// is looked at.
bool TVakriFileVersion::Visible(const TVakriFileVersion& V) const {
  if (Id == V.Id && Number == V.Number) return true;
  if (Mode == vmUnknown) return false;
  if (V.Mode != vmActive) return false;
  if (Mode == vmDraft && Id == V.Id) return false;
  return true;
}

QByteArray TVakriFileVersion::Serialize() const {
  QByteArray b = PackText16(Id);
  b += PackText16(Number);
  b += PackText16(FormatDateTime(VersionControlAikaMuoto(), CreatedAt));
  b += SmallIntToRaw(static_cast<int32_t>(Mode));
  b += PackText32(Info);
  return b;
}

// The fields must be read in the order Serialize writes them, as each read starts where the last
// one ended.
void TVakriFileVersion::Deserialize(const QByteArray& Data) {
  int pos = 1;
  QString aika;
  if (!VersionControlLueTeksti(Data, pos, 2, Id) || !VersionControlLueTeksti(Data, pos, 2, Number) ||
      !VersionControlLueTeksti(Data, pos, 2, aika)) {
    Mode = vmUnknown;
    return;
  }
  CreatedAt = IsoTextToDateTime(aika);
  if (pos + 1 > Data.size()) {
    Mode = vmUnknown;
    return;
  }
  Mode = TVakriFileVersionUtils::GetVersionMode(RawPosToSmallInt(Data, pos));
  // The mode is read at a fixed position, so its two bytes are stepped over by hand.
  pos += 2;
  if (!VersionControlLueTeksti(Data, pos, 4, Info)) Mode = vmUnknown;
}

QString TVakriFileVersionUtils::GenerateId() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

TVakriFileVersion TVakriFileVersionUtils::GenerateNewVersion() {
  TVakriFileVersion v;
  v.Id = GenerateId();
  v.CreatedAt = Now();
  v.Mode = vmActive;
  return v;
}

TVakriFileVersion TVakriFileVersionUtils::GenerateDraftVersion(const QString& Id, const QString& Number,
                                                               const QString& Info) {
  TVakriFileVersion v;
  v.Id = Id.isEmpty() ? GenerateId() : Id;
  v.Number = Number;
  v.Info = Info;
  v.CreatedAt = Now();
  v.Mode = vmDraft;
  return v;
}

TVakriFileVersionMode TVakriFileVersionUtils::GetVersionMode(int Value) {
  switch (Value) {
    case 1: return vmDraft;
    case 2: return vmActive;
    default: return vmUnknown;
  }
}
