// Values shared by the connections of a session: the key material of the
// encrypted TCP channel and the version facts of the registry server.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/DateTime.h"
#include "platform/Object.h"
#include "record/GradebookUtils.h"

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
extern const int32_t CommVersionMajor;
extern const int32_t CommVersionMinor;
// Facts of the registry server: the version handshake of each connection
// writes the version and owner texts, the greeting the rest.
struct TServerFacts {
  int32_t CommMinor = 0;
  QString Versio;
  QString Omistaja;
  QString BuildExtras;
  bool TestiKanta = false;
  TDateTime VersioPvm = 0;
  TDateTime KantaPvm = 0;
  bool FeatureBit0 = false;
  bool FeatureBit1 = false;
  bool FeatureBit3 = false;
  bool FeatureBit4 = false;
  bool FeatureBit5 = false;
  bool FeatureBit6 = false;
  bool FeatureBit7 = false;
  bool FeatureBit8 = false;
  bool FeatureBit10 = false;
  TGradebookSuorKantaMode ArviointikirjaMode = gbPkSuor;
};

// A copy of the facts; safe from any thread (connections are checked on
// several threads at once).
TServerFacts ServerFacts();
// Changes the facts under their lock; Change must not call back here.
void UpdateServerFacts(const std::function<void(TServerFacts& Facts)>& Change);
// The Åland statistics mode: bit 1 of the greeting's feature word (false
// until the first greeting).
inline bool AhvenanmaanTilasto() { return ServerFacts().FeatureBit1; }
