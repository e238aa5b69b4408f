/*
 * Turns bytes or text into digests and hexadecimal text, and builds person identifiers on top of
 * them. Text is digested as UTF-8, while an identity code is first turned into single-byte form
 * and joined with a salt. The salt is process-wide state behind a mutex, and changing it changes
 * every identifier hashed afterwards.
 */
#include "Utils/Digests.h"

#include <mutex>

#include "Utils/utils.h"
#include "platform/CodePages.h"
#include "platform/Crypto.h"
#include "platform/Exceptions.h"

namespace {

constexpr char kDefaultSalt[] = "r4Kt8vQe2";

std::mutex& SaltLock() {
  static std::mutex m;
  return m;
}

// Takes no lock itself: a caller holds SaltLock for as long as it uses the reference.
QByteArray& SaltValue() {
  static QByteArray salt = QByteArray(kDefaultSalt);
  return salt;
}

// Bytes outside ASCII fail all three ranges, whether char is signed or not.
bool IsValidSalt(const QByteArray& s) {
  if (s.size() != 9) return false;
  for (const char c : s) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!ok) return false;
  }
  return true;
}

// The salt goes after the code, so 11 code bytes and 9 salt bytes make a 20-byte input. Swapping
// them would change every identifier.
QString HashOfCode(const QByteArray& code) {
  return Md5Hex(code + HetuHashSalt());
}

}  // namespace

QString BytesToHexLower(const QByteArray& Data) {
  return QString::fromLatin1(Data.toHex());
}

QString Md5Hex(const QByteArray& Data) {
  return BytesToHexLower(CryptoDigest(TDigestKind::Md5, Data));
}

QString Md5HexOfText(const QString& S) {
  return Md5Hex(S.toUtf8());
}

QString Sha256Hex(const QByteArray& Data) {
  return BytesToHexLower(CryptoDigest(TDigestKind::Sha256, Data));
}

QString Sha256HexOfText(const QString& S) {
  return Sha256Hex(S.toUtf8());
}

QByteArray HmacSha256(const QByteArray& Key, const QByteArray& Message) {
  return CryptoHmac(TDigestKind::Sha256, Key, Message);
}

QString HmacSha256Hex(const QByteArray& Key, const QByteArray& Message) {
  return BytesToHexLower(HmacSha256(Key, Message));
}

QByteArray HmacSha512(const QByteArray& Key, const QByteArray& Message) {
  return CryptoHmac(TDigestKind::Sha512, Key, Message);
}

QString HmacSha512Hex(const QByteArray& Key, const QByteArray& Message) {
  return BytesToHexLower(HmacSha512(Key, Message));
}

QString HetuHashId(const QString& Hetu) {
  if (Hetu.contains(QLatin1String("XXXX"))) return QString();
  const QByteArray bytes =
      Hetu.size() == 11 ? UnicodeToCodePage(CP_ACP, Hetu) : StrToRaw(Hetu);
  // The length that counts is that of the converted bytes, not of the characters.
  if (bytes.size() != 11) return QString();
  return HashOfCode(bytes);
}

// An unusable code gives a readable key instead of a hash: Number 5, A "12,3" and B "a b" give
// "#5_12.3/a_b". The replacements run over the whole key, so "1,2" and "1.2" in A end up alike.
QString HetuHashOrPersonId(const QString& Hetu, const QString& A, const QString& B,
                           int32_t Number) {
  const QByteArray bytes = UnicodeToCodePage(CP_ACP, Hetu);
  if (bytes.size() == 11 && !bytes.contains("XXXX")) return HashOfCode(bytes);
  QString key = QLatin1Char('#') + QString::number(Number) + QLatin1Char('_') + A +
                QLatin1Char('/') + B;
  key.replace(QLatin1Char(','), QLatin1Char('.'));
  key.replace(QLatin1Char(' '), QLatin1Char('_'));
  return key;
}

// The copy is made while the lock is held, so a later SetHetuHashSalt doesn't touch it.
QByteArray HetuHashSalt() {
  std::lock_guard<std::mutex> guard(SaltLock());
  return SaltValue();
}

// The check comes before the lock and the assignment, so a refused value leaves the old salt in
// force.
void SetHetuHashSalt(const QByteArray& Salt) {
  // The value itself stays out of the message.
  if (!IsValidSalt(Salt))
    throw EArgumentException(QStringLiteral("The identifier salt must be 9 ASCII letters or digits"));
  std::lock_guard<std::mutex> guard(SaltLock());
  SaltValue() = Salt;
}

bool IsValidHetuHashSalt(const QByteArray& Salt) { return IsValidSalt(Salt); }

QByteArray DefaultHetuHashSalt() {
  return QByteArray(kDefaultSalt);
}
