// Values shared by the connections of a session: the key material of the
// encrypted TCP channel and the version facts of the registry server.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/Object.h"

enum TRsaLength { rl512, rl1024 };

// Owned by the session and shared by its TCP connections, so that further
// connections to the same server reuse the session key.
class TCryptoInfo : public TObject {
 public:
  QByteArray RSAPublicKey;           // the server's public key (PEM) as last received
  QByteArray PlaintextSymmetricKey;  // the 32-byte session key
  QByteArray EncryptedSymmetricKey;  // the session key encrypted with RSAPublicKey

  void Clear();
};

// Protocol version this client announces (from the build's version facts).
extern int32_t CommVersionMajor;
extern int32_t CommVersionMinor;
// Set by the version handshake.
extern int32_t SrvCommMinor;
extern QString SrvVersio;
extern QString SrvOmistaja;
extern QString SrvBuildExtras;
