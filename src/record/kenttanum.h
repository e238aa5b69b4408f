// Enumerations shared by the session layer, configuration and registry
// screens, where a session connects, and predicates on field numbers of
// named registers.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "platform/Set.h"

enum TProtocol { pTCP, pHTTP };
enum TConnectionStatus {
  csOk, csConnectFail, csIPBlocked, csVersionFail, csCryptoFail, csAuthorizationFail, csDatabaseVersionFail, csLibFail
};
enum TSelkarHubResolveType {
  phrUnresolved, phrIPBased, phrResolved, phrNotFound, phrOpenSSLError, phrConnectionTimeout, phrForced
};
enum TUserAccessType { uatNormal, uatGlobalHoplo, uatGlobalSelkarquery };
enum TAttachmentServerStatus { assDisabled, assRead, assReadWrite };
enum TLaajuusTyyppi { ltNothing, ltOv, ltOp, ltTun, ltTKI, ltOsp, ltHidden };
enum TKeskariTapa {
  ktNone, ktNormaali, ktPainotettu, ktOvPainotettu, ktTunPainotettu, ktGeometrinen, ktViimeisin, ktAikaViimeisin,
  ktOpPainotettu, ktArvLkmPainotettu, ktOspPainotettu
};
enum TVakriSiirtoOpt {
  ksSimuloiLuokalta, ksVanhatValinnat, ksYhdistaRyhmat, ksPoistaKurssiNrot, ksEikutsumaNimea, ksAineetEiKurssit,
  ksOhitaValinnat, ksOvOpsista, ksSalliNollaOv, ksOpsinUlkopuoliset, ksKestoksiOv, ksKestoksiLahiOv, ksKestoksiOps,
  ksKestoksiECTS, ksOpsiKurssit
};
using TVakriSiirtoOpts = TSet<TVakriSiirtoOpt>;
enum TArvKirjaLaskentaOpt {
  aklHoplonKautta, aklOppisopimus, aklLuokkaJaOpiskelijat, aklEuroSummat, aklPoistaTyhjatRivit
};
using TArvKirjaLaskentaOpts = TSet<TArvKirjaLaskentaOpt>;
enum TTilastoValinta {
  tvValinnat, tvSuoritukset, tvPoissaolot, tvOpintoViikot, tvKeskiarvo, tvMiehet, tvNaiset, tvYhteensa,
  tvArvosanatYhteensa, tvOpintoPisteet, tvTunnit, tvLaskeOpsista, tvTkiPisteet, tvOsaamispisteet,
  tvSkipTunnustamiset
};

// Where a session connects.
struct TIpResolveResult {
  QString OriginalHost;
  int32_t Port = 0;
  QString NewHost;
  int32_t HttpPort = 0;
  TSelkarHubResolveType ResolveType = phrUnresolved;
};

extern const std::array<const char*, 2> ProtocolNames;
// Apprenticeship fields of the student register, picked by position.
extern const std::array<int32_t, 11> OppisopimusKentat;

// Kanta is the register's name in lower case.
bool IsReadonlyKentta(const QString& Kanta, int32_t Kentta, int32_t KouluIdx, bool Tyhja);
bool IsKurssitOnlyKentta(int32_t Kentta);
int32_t LomakeToPaatosKentta(int32_t Kentta);
bool IsMultiKenttaTyyppi(int32_t Tyyppi);
