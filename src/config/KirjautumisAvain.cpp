#include "config/KirjautumisAvain.h"
#include <QFile>
#include "platform/Crypto.h"
#include "platform/Exceptions.h"
#include "session/CliTalk.h"
#include "session/StrongCrypto.h"

bool TKirjautumisAvain::Generate() {
  Clear();
  if (!TCryptoUtils::LoadOpenSSL()) return false;
  TRSAKeyManager keys;
  TCryptoModes modes;
  modes.Include(cmOpenssl);
  keys.GenerateKeys(modes);
  FPublicPem = keys.GetPublicKey(cmOpenssl);
  FPrivatePem = keys.GetPrivateKey(cmOpenssl);
  return !FPublicPem.isEmpty() && !FPrivatePem.isEmpty();
}

QString TKirjautumisAvain::PublicKeyText() const {
  QString text = QString::fromLatin1(FPublicPem);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return text;
}

void TKirjautumisAvain::SavePrivateKey(const QString& FileName, const QByteArray& Passphrase) const {
  if (FPrivatePem.isEmpty()) throw EInvalidOperation(QStringLiteral("No key pair"));
  QByteArray data = Passphrase.isEmpty() ? FPrivatePem
                                         : TCryptoKey::FromPrivatePem(FPrivatePem).PrivatePemEncrypted(Passphrase);
  QFile file(FileName);
  // The old file may be readable by others: remove it so the new one is
  // created with owner-only rights before any key byte is written.
  if (file.exists() && !file.remove())
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, file.errorString()));
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    data.fill('\0');
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, file.errorString()));
  }
  const bool ok = file.write(data) == data.size() && file.flush();
  data.fill('\0');
  file.close();
  if (!ok) {
    file.remove();
    throw EWriteError(QStringLiteral("Cannot write file \"%1\"").arg(FileName));
  }
}

bool TKirjautumisAvain::Register(TClientTalkBase& Session) const {
  TPreferencesEnableRSALoginRequest request(PublicKeyText());
  Session.Request(&request);
  return request.Success();
}

void TKirjautumisAvain::Clear() {
  FPrivatePem.fill('\0');
  FPrivatePem.clear();
  FPublicPem.clear();
}
