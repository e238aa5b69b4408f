// The per-connection session cipher (AES-256-CBC blocks with a fresh IV
// each), the RSA operations of the key exchange and logins, and the key
// pairs of the crypto modes.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>

#include "Utils/SafeStringList.h"
#include "platform/Component.h"
#include "platform/Crypto.h"
#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "platform/Set.h"

SELKAR_DECLARE_EXCEPTION(ECryptoException, Exception)

enum TCryptoMode { cmNone, cmOpenssl };
using TCryptoModes = TSet<TCryptoMode, 2>;

// "NONE", "OPENSSL".
QString CryptoModeName(TCryptoMode Mode);

class TKryptaaja : public TPersistent {
 public:
  // The largest cipher block accepted from the peer; a longer claim is
  // taken as corrupt data rather than waited for.
  static constexpr int32_t MaxBlockSize = 256 * 1024 * 1024;

  TKryptaaja();
  ~TKryptaaja() override;

  // One cipher block: 32-bit length, IV, cipher text of the whole input.
  QByteArray Encrypt(const QByteArray& Input);
  // Decrypts Input as part of the blocks received; true when a block has
  // been completed since AvattuData was last read. A long block is opened
  // piece by piece as its bytes come, so that little is left when its last
  // byte arrives.
  bool Decrypt(const QByteArray& Input);
  // The decrypted bytes so far; reading empties them.
  QByteArray AvattuData();
  QByteArray GetSymmetricKey(bool GenerateNewKey);
  void SetSymmetricKey(const QByteArray& Key);
  void InitAvaaja();

  TCryptoMode CryptoMode() const;
  void SetCryptoMode(TCryptoMode Value);

  std::atomic<bool> Ready{false};
  std::atomic<bool> OpenReady{false};

 private:
  // The reader thread opens blocks while the requester re-keys, starts
  // afresh or sends a frame (a pong from the reader too): the key, the mode
  // and the opening state change under this lock alone. It is the last one
  // taken (after a socket's send lock), and nothing is called under it but
  // the cipher.
  mutable std::mutex FLock;
  // The head (length and IV) of the next block, while it is incomplete.
  QByteArray FKryptattuData;
  // The completed blocks' plain text; one block's is handed on as it came
  // out of the cipher.
  QByteArray FAvattuData;
  // The plain text of the block being opened, and how many of its cipher
  // bytes are still to come (0: between blocks).
  QByteArray FKesken;
  qsizetype FKeskenJaljella = 0;
  std::unique_ptr<TAes256CbcDecryptor> FAvaaja;
  TCryptoMode FCryptoMode = cmNone;
  QByteArray FRandomKey;
  bool FAESOpenReady = false;
};

class TCryptoUtils {
 public:
  static bool LoadOpenSSL();
  static QByteArray PublicKeyEncrypt(const QByteArray& PublicRsaKey, const QByteArray& PlainTextKey,
                                     TCryptoMode CryptoMode);
  static QByteArray PrivateKeyDecrypt(const QByteArray& PrivateRsaKey, const QByteArray& EncryptedKey,
                                      TCryptoMode CryptoMode, const TCryptoPassphraseEvent& PasswordEvent = {});
  static QString CryptoModesToString(const TCryptoModes& Modes);
  static TCryptoModes StringToCryptoModes(const QString& Value);
};

class TRSAKeyManager : public TObject {
 public:
  void GenerateKeys(const TCryptoModes& CryptoModes);
  QByteArray GetPublicKey(TCryptoMode CryptoMode) const;
  QByteArray GetPrivateKey(TCryptoMode CryptoMode) const;
  TCryptoMode Negotiate(const TCryptoModes& ClientSupported);
  // [{"name": ..., "count": ...}, ...] in mode order; null on failure.
  std::unique_ptr<nlohmann::ordered_json> GetStatus() const;

 private:
  std::array<QByteArray, 2> FPublicKeys;
  std::array<QByteArray, 2> FPrivateKeys;
  std::array<std::atomic<int32_t>, 2> FNegotiationCounters{};
};
