// Rotating-lesson positions of groups: changing a group's position on the
// server and acting on its reply, placing a group's bars onto its
// position's lessons, placing one bar with an overlap retry, and the
// collision question before a period allocation.
#pragma once

#include <QByteArray>

#include "vakri/model/VakriBaseFwd.h"

class TObject;
class TVakriKoulu;
class TKiertoTuntiPositio;
class TPalkki;
class TJakso;

// Per-login options (VakriGlobals: true at every login to a school, never
// saved), each turned off by its dialog's "do not show again" box: the warning before changing
// the position of placed groups, the notice of too little duration, and the
// collision question before a period allocation.
bool& NaytaPositionVaihtoVaroitus();
bool& NaytaKestoHuomautus();
bool& KysyKiertoTuntiPaallekkaisyydet();

// Kohde: a group or a TSafeTList of groups; Positio nil removes the
// position. True when the server answered "ok" (a refusal is told).
bool VaihdaKiertoTuntiPositio(TVakriKoulu* Koulu, TObject* Kohde, TKiertoTuntiPositio* Positio);
// The same change as the base-data window calls it.
inline bool AsetaRyhmienKiertoTuntiPositio(TVakriKoulu* Koulu, TObject* RyhmaTaiRyhmat, TKiertoTuntiPositio* Positio) {
  return VaihdaKiertoTuntiPositio(Koulu, RyhmaTaiRyhmat, Positio);
}
// Kohde: a group or a bar. True when some bar qualified and was sent.
bool SijoitaKiertoTuntiPositioon(TVakriKoulu* Koulu, TObject* Kohde, TJakso* Jakso);
// The result of the last placement request.
bool SijoitaGridiinTarkistaen(TPalkki* Palkki, TJakso* Jakso, int Paiva, int Alkaa, int Kesto,
                              const QByteArray& GridTunnitBuf);
// True when the allocation may go ahead.
bool TarkistaKiertoTuntiJaksotus(TVakriKoulu* Koulu, TPalkki* Palkki, TJakso* Jakso);
// The reason of a problem with its codes replaced by their texts.
QString KiertoTuntiSyy(const QString& Viesti);
