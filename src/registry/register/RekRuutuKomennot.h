// Helpers of the register commands that tests and the student register's
// commands share: the photo import's answer, count replies and the parts
// of a two-part reply.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

class TCustomForm;
class TKanta;
struct TRekAliIkkuna;

// Photos saved per request by the mass import.
inline constexpr int32_t KuviaTallennuksessa = 100;

// What the photo import window hands back: the pairs to import (card,
// file) and the files it left out, by reason.
struct TKuvaTuonti {
  std::vector<std::pair<int32_t, QString>> Tuotavat;
  int32_t EiLuvallisia = 0;
  int32_t Konflikteja = 0;
  int32_t Tunnistamattomia = 0;
};
// The import window's answer as the request's data (three 32-bit counts,
// then per pair the card and the path with a 32-bit length), and back.
QByteArray KuvaTuontiVastaus(const TKuvaTuonti& Tuonti);
TKuvaTuonti LueKuvaTuonti(const QByteArray& Data);
// Runs the photo import window on the request's folder (HakuRivi) and
// register; a confirmed close answers Ok with the import's answer as Data.
void AjaMassaKuvantuonti(TCustomForm* Omistaja, TKanta* Kanta, TRekAliIkkuna& Pyynto);
// A count reply read as a decimal number; 0 when it is no number.
int32_t LukuTaiNolla(const QByteArray& Vastaus);
// Two parts, each a 32-bit length and that many bytes; false (parts
// empty) when the reply is not that.
bool LueKaksiOsaa(const QByteArray& Vastaus, QByteArray& Eka, QByteArray& Toka);
