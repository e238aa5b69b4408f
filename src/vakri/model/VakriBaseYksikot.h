// Unit functions of the model: captions, periods and times, bar properties.
#pragma once

#include "record/kentat.h"
#include "vakri/model/VakriBaseFwd.h"

// ===========================================================================
// Unit functions: captions, periods and times (VakriBaseYksikot.cpp)
// ===========================================================================

// Copied from the opened school: its week start day (1 or 7) and whether
// minutes are shown as decimal hours.
int32_t KouluWeekStartDay();
void SetKouluWeekStartDay(int32_t value);
bool KouluDisplayMinutesAsDesimal();
void SetKouluDisplayMinutesAsDesimal(bool value);
// The names of the registry's work-time types (register "tyoaikalajit"),
// offered beside every school's own: one list for the program, emptied at
// every login to a school and filled by TVakriKoulu::HaeRekisterinTALajit.
// Main thread.
TSafeStringList* RekisterinTALajit();

void LisaaErottimella(QString& Teksti, const QString& Pala, const QString& Erotin);
void LisaaErottimellaIdx(QString& Teksti, const QString& Pala, int Idx, const QString& Erotin);
bool KatkaiseLista(QString& Teksti, int Naytetty, int Yhteensa, int Raja);
QString ListaCaption(const TSafeTList* Lista, const QString& Erotin, int Raja);
QString ListaLyhCaption(const TSafeTList* Lista, const QString& Erotin, int Raja);
QString StringListaCaption(const TStrings* Lista, const QString& Erotin, int Raja);
QString LuokatCaption(const TSafeTList* Lista, const QString& Erotin, int Raja);
// Removes entries from Lista.
QString ResurssiListaCaption(TSafeTList* Lista, int32_t Tyyppi, const QString& Erotin, bool Full,
                             const TVakriBaseClass* Ohita, TVakriUserContext Context);
QString RyhmanResurssitCaption(const TRyhma* Ryhma, int32_t Tyyppi, const QString& Erotin, bool Full,
                               const TVakriBaseClass* Ohita, TVakriUserContext Context);
QString RyhmanLuokatCaption(const TRyhma* Ryhma, const QString& Erotin, bool Full, const TVakriBaseClass* Ohita,
                            TVakriUserContext Context);
QString KurssinLuokatCaption(const TKurssi* Kurssi, const QString& Erotin, bool Full, const TVakriBaseClass* Ohita,
                             TVakriUserContext Context);
void PoistaPiilotetut(TSafeTList* Lista, TVakriUserContext Context);
QString JaksoListaCaption(const TSafeTList* Jaksot);
QString AikavaliCaption(const QString& Format, TDateTime Alkaa, TDateTime Loppuu, const QString& Erotin);
QString PoistaLoppunumerot(const QString& Teksti);
// The current user's stamp for creator and modifier fields.
QString KayttajanTunniste();
TPvmArray JaksojenPaivat(const TSafeTList* Jaksot, bool NollaNilille);
int ViikonpaivaToIndex(int Viikonpaiva);
int IndexToViikonpaiva(int Index);
QString MinuutitToStr(double Minuutit, bool ShowZero);
int StrToMinuutit(const QString& Teksti);
// The share of the bar in the period: mode 0 of the period's days, 1 of the
// bar's days, 2 in weeks.
TMurtoLuku JaksoOsuus(const TPalkki* Palkki, const TJakso* Jakso, int Moodi);
TMurtoLuku ConvertVvtToKesto(TMurtoLuku Vvt, const TPalkki* Palkki, const TJakso* Jakso, const TJaksoJarj* JJarj,
                             const TKestoMoodi& Moodi);
TMurtoLuku ConvertKestoToVvt(TMurtoLuku Kesto, const TPalkki* Palkki, const TJakso* Jakso, const TJaksoJarj* JJarj,
                             const TKestoMoodi& Moodi);

// Properties given to a placed bar in one step.
struct TPalkkiProperties {
  uint32_t Opettaja = 0;
  uint32_t KurssiTyyppi = 0;
  uint32_t SijoitusTyyppi = 0;
  int32_t TAMoodi = 0;
  QString Tunnus;
  QString Lisatietoja;
};
QByteArray PalkkiPropertiesBuf(const TPalkkiProperties& Properties);
// The three work-time modes as quick-pick hits, in the order 1, 2, 4.
TPikaHakuOsumat TAMoodiVaihtoehdot();
// Any data object, a chain row (its bar) or a list of them.
QString SelkarKorttiNroStr(const TObject* Olio, bool ArvKirja);
QString SelkarKorttiNroStr(const TSafeTList* Lista, bool ArvKirja);
// Mode 0 time only, 1 with the weekday's abbreviation, 2 with its name,
// 3 also with the only date.
QString SijoitusAikaCaption(TPalkki* Palkki, int Moodi);
QString PalkinResurssitCaption(const TPalkki* Palkki, int32_t Tyyppi, const QString& Erotin, bool Full,
                               const TVakriBaseClass* Ohita, TVakriUserContext Context);
QString PalkinLuokatCaption(const TPalkki* Palkki, const QString& Erotin, bool Full, const TVakriBaseClass* Ohita,
                            TVakriUserContext Context);
// The bar's info text in the hint window's markup; empty without a bar.
QString PalkkiInfoTeksti(TPalkki* Palkki, bool Spekuloinnit, bool Lasnaolot);
