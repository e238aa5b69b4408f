#include "session/ConnectionVariables.h"

#include "Utils/versiotieto.h"

void TCryptoInfo::Clear() {
  RSAPublicKey.clear();
  PlaintextSymmetricKey.clear();
  EncryptedSymmetricKey.clear();
}

int32_t CommVersionMajor = TVersiotieto::ProtocolMajorVersion();
int32_t CommVersionMinor = TVersiotieto::ProtocolMinorVersion();
int32_t SrvCommMinor = 0;
QString SrvVersio;
QString SrvOmistaja;
QString SrvBuildExtras;
