// The error message of a failed timetable update, shared by every
// timetabling window and the launcher's file commands.
#pragma once

#include <QString>
#include <cstdint>

class TCustomForm;

// Shows the message with OK and the error icon over Omistaja; a positive
// code is told on a line of its own. The code is logged in every case.
void NaytaVirheKoodilla(const QString& Teksti, const QString& Otsikko, int32_t VirheKoodi, TCustomForm* Omistaja);
// "Työjärjestysten päivityksessä tapahtui odottamaton virhe." with its code.
void NaytaPaivitysVirhe(int32_t VirheKoodi, TCustomForm* Omistaja);

// Checks and questions asked before a change goes to the timetabling
// server. Each gives true when the caller may go on.
#include <QStringList>
#include <vector>

class TRyhma;
class TPalkki;
class TVakriBaseClass;

// New students of Kohteet in the groups would overlap placements (in this
// school or in other schools sharing them): asks, with a do-not-ask box.
bool TarkistaRyhmienValinnat(const std::vector<TRyhma*>& Ryhmat, const std::vector<TVakriBaseClass*>& Kohteet);
bool TarkistaRyhmaValinnat(TRyhma* Ryhma, const std::vector<TVakriBaseClass*>& Kohteet);
// The overlap question over its texts (ten listed, then "... ja %d muuta").
bool KysyPaallekkaisyydet(const QStringList& Tekstit);
// More selections than the maximum size and than now: asks.
bool TarkistaRyhmanMaksimikoko(TRyhma* Ryhma, int32_t ValintaLkm, int32_t NykyinenLkm = -1);
bool VahvistaLuokittaistenRyhmienMuutos(const std::vector<TRyhma*>& Ryhmat);
bool VahvistaLuokittaisenRyhmanMuutos(TRyhma* Ryhma);
// False (after a notice) for a locked group.
bool TarkistaRyhmaLukittu(TVakriBaseClass* Olio);
bool VarmistaTuntikohtaisetMuutokset(TPalkki* Palkki, TPalkki* TarjotinPalkki);
bool VarmistaRyhmienTuntikohtaisetMuutokset(const std::vector<TRyhma*>& Ryhmat);
bool VarmistaRyhmanTuntikohtaisetMuutokset(TRyhma* Ryhma);
// Asks once per Kysy flag whether differing lessons may be mass-edited.
bool KysyMassamuokkausTapa(bool& Kysy);
