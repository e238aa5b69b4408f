// Key-based login set-up: a new RSA key pair whose private half is saved to
// a file before the public half is registered for the logged user, so the
// account never holds a key that the user has no copy of.
#pragma once
#include <QByteArray>
#include <QString>

class TClientTalkBase;

class TKirjautumisAvain {
 public:
  // Makes a 2048-bit key pair through the key manager; false when OpenSSL
  // cannot be used.
  bool Generate();
  const QByteArray& PublicPem() const { return FPublicPem; }
  const QByteArray& PrivatePem() const { return FPrivatePem; }
  // The public key as the server and the memo take it: CR LF line ends.
  QString PublicKeyText() const;

  // Writes the private key to FileName with mode 0600, replacing any old
  // file: encrypted PKCS#8 when Passphrase is given, else the generated PEM
  // unchanged. Errors raise EFCreateError / EWriteError.
  void SavePrivateKey(const QString& FileName, const QByteArray& Passphrase) const;
  // Sends the public key for the logged user; true on success.
  bool Register(TClientTalkBase& Session) const;

  // Drops the keys (the private PEM is wiped).
  void Clear();
  ~TKirjautumisAvain() { Clear(); }

 private:
  QByteArray FPublicPem;
  QByteArray FPrivatePem;
};
