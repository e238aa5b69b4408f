/*
 * Seals outgoing bytes into cipher blocks, opens incoming ones, and handles the RSA keys that
 * carry the session key. A TKryptaaja holds one connection's key, mode and half-read block; the
 * mode must be set before the key is set or asked for, since the key calls do nothing in cmNone.
 * Decrypt gathers plain text that AvattuData then takes out. TCryptoUtils wraps the RSA steps and
 * the texts naming the modes, and TRSAKeyManager keeps the key pairs and picks the mode for a
 * client.
 */
#include "session/StrongCrypto.h"

#include <nlohmann/json.hpp>

#include "Utils/utils.h"
#include "session/SecureWipe.h"

// The names travel in the key exchange: CryptoModesToString writes them, StringToCryptoModes
// matches them exactly and InitCrypto compares the chosen one with "OPENSSL", so a changed
// spelling breaks the match.
QString CryptoModeName(TCryptoMode Mode) {
  return Mode == cmOpenssl ? QStringLiteral("OPENSSL") : QStringLiteral("NONE");
}

// ---------------------------------------------------------------------------
// TKryptaaja

TKryptaaja::TKryptaaja() = default;

TKryptaaja::~TKryptaaja() {
  SecureWipe(FRandomKey);
  SecureWipe(FAvattuData);
  SecureWipe(FKesken);
}

TCryptoMode TKryptaaja::CryptoMode() const {
  const std::lock_guard<std::mutex> hold(FLock);
  return FCryptoMode;
}

void TKryptaaja::SetCryptoMode(TCryptoMode Value) {
  const std::lock_guard<std::mutex> hold(FLock);
  FCryptoMode = Value;
}

// The length counts the IV and the cipher text but not its own four bytes: 32 cipher bytes give a
// length of 48 and a result of 52 bytes. Throws in cmNone.
QByteArray TKryptaaja::Encrypt(const QByteArray& Input) {
  const std::lock_guard<std::mutex> hold(FLock);
  if (FCryptoMode != cmOpenssl) throw ECryptoException(QStringLiteral("Unknown encryption mode"));
  const QByteArray iv = CryptoRandomBytes(16);
  const QByteArray cipher = CryptoAes256CbcEncrypt(FRandomKey, iv, Input);
  QByteArray out;
  out.reserve(20 + cipher.size());
  out += IntToRaw(static_cast<int32_t>(16 + cipher.size()));
  out += iv;
  out += cipher;
  return out;
}

bool TKryptaaja::Decrypt(const QByteArray& Input) {
  const std::lock_guard<std::mutex> hold(FLock);
  if (FCryptoMode != cmOpenssl) throw ECryptoException(QStringLiteral("Unknown decryption mode"));
  // A block is a 32-bit length, the IV and the cipher text. The input is
  // read where it lies; only the head of a block is gathered.
  const char* p = Input.constData();
  qsizetype left = Input.size();
  try {
    while (left > 0) {
      if (FKeskenJaljella == 0) {
        // The head is 4 length bytes and 16 IV bytes, and may come in pieces: after 10 bytes in
        // one call, the next takes at most 10 more and leaves the rest as cipher text.
        const qsizetype take = std::min<qsizetype>(left, 20 - FKryptattuData.size());
        FKryptattuData.append(p, take);
        p += take;
        left -= take;
        if (FKryptattuData.size() < 4) break;
        const int32_t n = RawToInt(FKryptattuData);
        // An IV and at least one cipher block, whole blocks only: anything
        // else cannot be a block of ours, and waiting for it would stall the
        // channel.
        if (n < 32 || (n - 16) % 16 != 0 || n > MaxBlockSize)
          throw ECryptoException(QStringLiteral("Invalid cipher block length"));
        if (FKryptattuData.size() < 20) break;
        if (!FAvaaja) FAvaaja = std::make_unique<TAes256CbcDecryptor>();
        FAvaaja->Start(FRandomKey, FKryptattuData.mid(4, 16));
        FKryptattuData.clear();
        FKeskenJaljella = n - 16;
        // Room for the whole plain text at once: it is never moved while it
        // grows, so no copy of it is left behind in freed memory.
        FKesken.reserve(n);
        continue;
      }
      const qsizetype take = std::min(left, FKeskenJaljella);
      const qsizetype at = FKesken.size();
      // Update gets 16 spare bytes to write into, and the size is then cut to what it wrote. The
      // plain text never outgrows the cipher bytes taken, so all stays within the n reserved: for
      // n = 48, at most 32 + 16.
      FKesken.resize(at + take + 16);
      FKesken.resize(at + FAvaaja->Update(p, take, FKesken.data() + at));
      p += take;
      left -= take;
      FKeskenJaljella -= take;
      if (FKeskenJaljella > 0) continue;
      const qsizetype end = FKesken.size();
      FKesken.resize(end + 16);
      FKesken.resize(end + FAvaaja->Finish(FKesken.data() + end));
      // Unread text of an earlier block must stay in front, so this block is appended to it and
      // its own buffer wiped; otherwise the buffer is handed over without a copy.
      if (FAvattuData.isEmpty()) {
        FAvattuData = std::move(FKesken);
        FKesken = QByteArray();
      } else {
        SecureAppend(FAvattuData, FKesken);
        SecureWipe(FKesken);
      }
      FAESOpenReady = true;
    }
  } catch (...) {
    // The channel ends: nothing half-opened stays behind.
    SecureWipe(FKesken);
    FAvaaja.reset();
    FKeskenJaljella = 0;
    FKryptattuData.clear();
    throw;
  }
  return FAESOpenReady;
}

QByteArray TKryptaaja::AvattuData() {
  const std::lock_guard<std::mutex> hold(FLock);
  QByteArray out = std::move(FAvattuData);
  FAvattuData = QByteArray();
  FAESOpenReady = false;
  return out;
}

QByteArray TKryptaaja::GetSymmetricKey(bool GenerateNewKey) {
  const std::lock_guard<std::mutex> hold(FLock);
  if (FCryptoMode != cmOpenssl) return QByteArray();
  if (GenerateNewKey) {
    SecureWipe(FRandomKey);
    FRandomKey = CryptoRandomBytes(32);
  }
  return FRandomKey;
}

void TKryptaaja::SetSymmetricKey(const QByteArray& Key) {
  const std::lock_guard<std::mutex> hold(FLock);
  if (FCryptoMode != cmOpenssl) return;
  SecureWipe(FRandomKey);
  FRandomKey = Key;
}

// Key and mode stay; a half-read head, a half-opened block and unread plain text go, so the next
// byte received is taken as the start of a length.
void TKryptaaja::InitAvaaja() {
  const std::lock_guard<std::mutex> hold(FLock);
  FKryptattuData.clear();
  SecureWipe(FAvattuData);
  SecureWipe(FKesken);
  // The cipher state of a block cut short goes too.
  FAvaaja.reset();
  FKeskenJaljella = 0;
  FAESOpenReady = false;
}

// ---------------------------------------------------------------------------
// TCryptoUtils

bool TCryptoUtils::LoadOpenSSL() {
  // Linked at build time; usable when the random source works.
  try {
    return CryptoRandomBytes(1).size() == 1;
  } catch (const ECryptoError&) {
    return false;
  }
}

QByteArray TCryptoUtils::PublicKeyEncrypt(const QByteArray& PublicRsaKey, const QByteArray& PlainTextKey,
                                          TCryptoMode CryptoMode) {
  if (CryptoMode != cmOpenssl) return QByteArray();
  return TCryptoKey::FromPublicPem(PublicRsaKey).PublicEncrypt(PlainTextKey);
}

QByteArray TCryptoUtils::PrivateKeyDecrypt(const QByteArray& PrivateRsaKey, const QByteArray& EncryptedKey,
                                           TCryptoMode CryptoMode, const TCryptoPassphraseEvent& PasswordEvent) {
  if (CryptoMode != cmOpenssl) return QByteArray();
  return TCryptoKey::FromPrivatePem(PrivateRsaKey, PasswordEvent).PrivateDecrypt(EncryptedKey);
}

// The strongest mode comes first: both modes give "OPENSSL,NONE", an empty set an empty text.
QString TCryptoUtils::CryptoModesToString(const TCryptoModes& Modes) {
  QStringList names;
  for (int m = cmOpenssl; m >= cmNone; --m)
    if (Modes.Contains(static_cast<TCryptoMode>(m))) names << CryptoModeName(static_cast<TCryptoMode>(m));
  return names.join(QLatin1Char(','));
}

// Unknown parts are skipped, and a space counts: "OPENSSL, NONE" yields cmOpenssl alone.
TCryptoModes TCryptoUtils::StringToCryptoModes(const QString& Value) {
  TCryptoModes out;
  for (const QString& part : Value.split(QLatin1Char(',')))
    for (int m = cmNone; m <= cmOpenssl; ++m)
      if (part == CryptoModeName(static_cast<TCryptoMode>(m))) out.Include(static_cast<TCryptoMode>(m));
  return out;
}

// ---------------------------------------------------------------------------
// TRSAKeyManager

void TRSAKeyManager::GenerateKeys(const TCryptoModes& CryptoModes) {
  // Old pairs go first, so without cmOpenssl, or when the random source fails, the keys stay empty
  // and Negotiate falls back to cmNone.
  for (size_t i = 0; i < 2; ++i) {
    FPublicKeys[i].clear();
    FPrivateKeys[i].clear();
    FNegotiationCounters[i] = 0;
  }
  if (CryptoModes.Contains(cmOpenssl) && TCryptoUtils::LoadOpenSSL()) {
    const TCryptoKey key = TCryptoKey::GenerateRsa(2048);
    FPublicKeys[cmOpenssl] = key.PublicPem(TPublicPemForm::Pkcs1);
    FPrivateKeys[cmOpenssl] = key.PrivatePem();
  }
}

QByteArray TRSAKeyManager::GetPublicKey(TCryptoMode CryptoMode) const { return FPublicKeys[CryptoMode]; }

QByteArray TRSAKeyManager::GetPrivateKey(TCryptoMode CryptoMode) const { return FPrivateKeys[CryptoMode]; }

// Tries the modes from the strongest down and needs both halves of the key pair. cmNone is the
// answer when nothing fits, and that is counted as well.
TCryptoMode TRSAKeyManager::Negotiate(const TCryptoModes& ClientSupported) {
  for (int m = cmOpenssl; m > cmNone; --m) {
    const auto mode = static_cast<TCryptoMode>(m);
    if (ClientSupported.Contains(mode) && !FPublicKeys[mode].isEmpty() && !FPrivateKeys[mode].isEmpty()) {
      ++FNegotiationCounters[mode];
      return mode;
    }
  }
  ++FNegotiationCounters[cmNone];
  return cmNone;
}

std::unique_ptr<nlohmann::ordered_json> TRSAKeyManager::GetStatus() const {
  try {
    auto list = std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::array());
    for (int m = cmNone; m <= cmOpenssl; ++m)
      list->push_back({{"name", CryptoModeName(static_cast<TCryptoMode>(m)).toStdString()},
                       {"count", FNegotiationCounters[m].load()}});
    return list;
  } catch (const std::exception&) {
    return nullptr;
  }
}
