// The timetable model's forward declarations, object type codes, enums,
// list and event types shared by every entity family.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <unordered_set>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "platform/Set.h"

class TThreadLock;
class TStrings;

class TVakriBaseClass;
class TVakriKoulu;
class TVakriKanta;
class TCustomResurssi;
class TGlobaaliResurssi;
class TResurssi;
class TOppilas;
class TOpettaja;
class THuone;
class TMuuResurssi;
class THenkilokunta;
class TRyhma;
class TLuokka;
class TPalkki;
class TPalkinResurssinTieto;
class TKurssi;
class TJakso;
class TJaksoJarj;
class TAikavaliJaksoJarj;
class TTarjotin;
class TSijGrid;
class TSijGridPaiva;
class TSijGridTunti;
class TSelkarSarakeHaku;
class TKiertoTuntiKaavio;
class TKiertoTuntiPositio;
class TKiertoTuntiPositioTunti;
class TVakriTyypitys;
class TKurssiTyyppi;
class TSijoitusTyyppi;
class TProjekti;
class TTALaji;
class TToisenTALaji;
class TPaallekkaisyys;
struct TPalkkiProperties;
struct TPikaHakuOsuma;
using TPikaHakuOsumat = std::vector<TPikaHakuOsuma>;

SELKAR_DECLARE_EXCEPTION(TVakriKantaVirhe, Exception)

// Object type codes: the first common field of every stored card.
namespace vakrityyppi {
constexpr uint8_t Oppilas = 1;
constexpr uint8_t Opettaja = 2;
constexpr uint8_t Huone = 3;
constexpr uint8_t MuuResurssi = 4;
constexpr uint8_t Henkilokunta = 5;
constexpr uint8_t Ryhma = 10;
constexpr uint8_t Luokka = 11;
constexpr uint8_t RyhmaListaton = 15;    // created but kept out of the school's lists
constexpr uint8_t ToisenKoulunRyhma = 16;
constexpr uint8_t Palkki = 30;
constexpr uint8_t ToisenKoulunPalkki = 31;
constexpr uint8_t Varaus = 32;
constexpr uint8_t SijoitusTyyppi = 33;
constexpr uint8_t PalkinResurssinTieto = 34;
constexpr uint8_t VirtuaaliPalkki = 37;
constexpr uint8_t MuuTyoPalkki = 38;
constexpr uint8_t MuuTehtava = 39;
constexpr uint8_t Projekti = 40;
constexpr uint8_t TALaji = 41;
constexpr uint8_t ToisenTALaji = 42;
constexpr uint8_t Kurssi = 50;
constexpr uint8_t JaksoJarj = 60;
constexpr uint8_t Jakso = 61;
constexpr uint8_t Tarjotin = 70;
constexpr uint8_t SijGrid = 81;
constexpr uint8_t SijGridPaiva = 82;
constexpr uint8_t SijGridTunti = 83;
constexpr uint8_t SelkarSarakeHaku = 85;
constexpr uint8_t KiertoTuntiKaavio = 86;
constexpr uint8_t KiertoTuntiPositio = 87;
constexpr uint8_t KiertoTuntiPositioTunti = 88;
constexpr uint8_t KurssiTyyppi = 90;
constexpr uint8_t Koulu = 100;

// Filters of FindOlio beside an exact code (0 = any object).
constexpr int32_t KaikkiResurssit = -1;  // codes 1..5
constexpr int32_t KaikkiRyhmat = -2;     // codes 10, 11, 39

inline bool IsResurssi(uint8_t t) { return t >= Oppilas && t <= Henkilokunta; }
inline bool IsRyhma(uint8_t t) { return t == Ryhma || t == Luokka || t == MuuTehtava; }
}  // namespace vakrityyppi

enum TVakriDeteteStatus { dsAktiivinen = 0, dsPoistettu = 1, dsPoistettava = 2 };
enum TVakriAnnounceStatus { asMajor = 0, asMinor = 1, asSkip = 2, asDefault = 3 };
enum TKouluActiveStatus { asActive, asUnplugged, asDisconnected };
enum TVakriUserContext { thVakriUser, thHoploOpp, thHoploOpe };
enum TSalliPaallekkaisyys { EiPaallekkaisyyksia = 0, SalliVaraukset = 1, SalliKaikki = 2 };
// What the placement view lists of bars still to place.
enum TVakriSijoitteluMoodi { smSijoittamatta, smSijoittamattaAll, smJaksottamatta };
enum TSijoittamattomatMoodi { EtsiJaksottamattomista = 0, EtsiValitultaJaksolta = 1, EtsiKaikiltaJaksoilta = 2 };
// How double bookings of a join are treated.
enum TSalliTuplat { Peruuta = 0, EiTuplia = 1, SalliOppTuplat = 2, SalliMuutTuplat = 3, SalliKaikkiTuplat = 4 };
// A search for a school file: all files, or without the file's own unique id.
enum TVakriKouluHakuParams { khpEtsiKaikki = 0, khpOhitaUniqId = 1 };
enum TVakriVarausTyyppi { vtOpetus, vtMuuTyo, vtVaraus };
enum TVakriValintaState { vsEiValintaa, vsKurssiValinta, vsRyhmaValinta };
enum TKurssiValinta { vmKurssiValinnat, vmRyhmaValinnat };
using TKurssiValinnatMode = TSet<TKurssiValinta, 8>;
// Duration flags, as bits: 2 lessons, 4 hour amounts, 8 unperiodised sum.
enum TKestoMoodiArvo { kmEi = 0, Opetustuokiot = 1, Tuntimaarat = 2, JaksottamattaSumma = 3 };
using TKestoMoodi = TSet<TKestoMoodiArvo, 8>;
using TVakriVarausTyypit = TSet<TVakriVarausTyyppi, 8>;
// How a bar is searched for a class.
enum TRyhmaHakuParam { KokoPalkki, TarkistaKurssiValinnat, TarkistaLkAste };
using TRyhmaHakuParams = TSet<TRyhmaHakuParam, 8>;
// Options of the overlap search.
enum TPaallekkaisyysHakuParam {
  RakennaPaallekkaisyysInfot,
  TarkistaVaikkaSalliPaallekkaisyydet,
  TarkistaReunatuntiPaallekkaisyydet,
  OhitaSamanRyhmanSijoitukset
};
using TPaallekkaisyysHakuParams = TSet<TPaallekkaisyysHakuParam, 8>;

enum TConvertParam {
  convKurssityypit,
  convTarjottimet,
  convPalkinJakso,
  convSijPaivat,
  convToistenKoulujenPalkit,
  convOppilaidenLuokat,
  convLahiopetusPerOv,
  convSijGridit,
  convKouluVersion
};
using TConvertParams = TSet<TConvertParam, 16>;

using TResTunnisteet = std::vector<QString>;
using TCardinalArray = std::vector<uint32_t>;
// Colour pair: empty, or exactly two colour values.
using TVariList = std::vector<int32_t>;

// Parts of a billing identifier.
enum TVakriLaskuTunnisteOsa { all, kp, tun1, tun2, tun3, tnro };
using TVakriLaskuTunnisteet = TSet<TVakriLaskuTunnisteOsa, 8>;
enum TNullableBoolean { nbUndefined, nbFalse, nbTrue };
// Which typing of a bar a caption or list reads.
enum TVakriTyypitykset { ktSijoitustyyppi, ktKurssityyppi };
// How a bar's weekly hours are counted.
enum class TLaskentaTila { Sijoittamatta = 0, Sijoitettu = 1, Kaikki = 2 };
// Seven date lists: entry d - 1 holds the dates on ISO weekday d.
using TVkoPaivat = std::array<TPvmArray, 7>;

// Counting into no work-time type.
inline QString TALajiEmpty() { return QStringLiteral("#TALAJI_EMPTY#"); }
// Shown name of a work-time type name: empty for the marker, the default
// type's name for an empty name.
QString TALajiNimiCaption(const QString& Nimi);
// 1 "Sidottu", 2 "Sitomaton", 4 "Sääntelemätön", else empty.
QString TAMoodiNimi(int32_t Moodi);

using TVakriKouluEvent = std::function<void(TVakriKoulu* Koulu)>;
using TVakriKouluResurssiEvent = std::function<void(TVakriKoulu* Koulu, TVakriBaseClass* Olio)>;
using TVakriKouluCheckPaallekkaisyysEvent =
    std::function<bool(TVakriKoulu* Koulu, TSafeTList* Etsittavat, const TPvmArray& Paivat, int Paiva, int Alkaa,
                       int Minuutteja, TSalliPaallekkaisyys Paallekkaisyys, TSafeStringList* Paallekkaisyydet)>;
using TVakriExportEvent = std::function<QByteArray(TVakriKoulu* Koulu)>;
using TVakriYllapitoEvent =
    std::function<QString(TVakriKoulu* Koulu, const QString& Operaatio, const QString& Param, const QString& Param2)>;
