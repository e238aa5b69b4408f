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
  int32_t SrvCommMinor = 0;
  QString SrvVersio;
  QString SrvOmistaja;
  QString SrvBuildExtras;
  bool SrvTestiKanta = false;
  TDateTime SrvVersioPvm = 0;
  TDateTime SrvKantaPvm = 0;
  bool SrvFeatureBit0 = false;
  bool SrvFeatureBit1 = false;
  bool SrvFeatureBit3 = false;
  bool SrvFeatureBit4 = false;
  bool SrvFeatureBit5 = false;
  bool SrvFeatureBit6 = false;
  bool SrvFeatureBit7 = false;
  bool SrvFeatureBit8 = false;
  bool SrvFeatureBit10 = false;
  TGradebookSuorKantaMode SrvArviointikirjaMode = gbPkSuor;
};

// A copy of the facts; safe from any thread (connections are checked on
// several threads at once).
TServerFacts ServerFacts();
// Changes the facts under their lock; Change must not call back here.
void UpdateServerFacts(const std::function<void(TServerFacts& Facts)>& Change);
// The Åland statistics mode: bit 1 of the greeting's feature word (false
// until the first greeting).
inline bool AhvenanmaanTilasto() { return ServerFacts().SrvFeatureBit1; }
