// The timetable data model: the base of every timetabling object, the
// object kinds of a school, the school itself and the database of loaded
// schools.
//
// Every model list is a TSafeTList whose items are TVakriBaseClass pointers.
// A school owns every object of its list Oliot; all other lists refer.
// The model runs on the main thread only.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <array>
#include <initializer_list>
#include <functional>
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
#include "record/kentat.h"
#include "vakri/model/VakriListCache.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/model/VakriVersionControl.h"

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
// The selected parts (in the order given, each with its flag bit) joined by
// Erotin; an empty part keeps its place.
struct TVakriLaskuOsa {
  TVakriLaskuTunnisteOsa Osa;
  const QString* Teksti;
};
QString JoinLaskutunniste(std::initializer_list<TVakriLaskuOsa> Osat, const TVakriLaskuTunnisteet& Valitut,
                          const QString& Erotin);
// Parts of Pala at Erotin into the fields in order; in update mode only
// empty fields are written.
void SplitLaskutunnisteOsat(const QString& Pala, const QString& Erotin, bool UpdateMode,
                            std::initializer_list<QString*> Kentat);

using TVakriKouluEvent = std::function<void(TVakriKoulu* Koulu)>;
using TVakriKouluResurssiEvent = std::function<void(TVakriKoulu* Koulu, TVakriBaseClass* Olio)>;
using TVakriKouluCheckPaallekkaisyysEvent =
    std::function<bool(TVakriKoulu* Koulu, TSafeTList* Etsittavat, const TPvmArray& Paivat, int Paiva, int Alkaa,
                       int Minuutteja, TSalliPaallekkaisyys Paallekkaisyys, TSafeStringList* Paallekkaisyydet)>;
using TVakriExportEvent = std::function<QByteArray(TVakriKoulu* Koulu)>;
using TVakriYllapitoEvent =
    std::function<QString(TVakriKoulu* Koulu, const QString& Operaatio, const QString& Param, const QString& Param2)>;

// A row object that stands for a bar chain (the lesson chain of the lists):
// type checks answer for its origin bar.
class TVakriPalkkiRivi {
 public:
  virtual ~TVakriPalkkiRivi() = default;
  virtual TPalkki* RivinPalkki() const = 0;
  // Study weeks of the chain's course-tray bars in the period.
  virtual TMurtoLuku TarjotinKesto(const TJakso* Jakso) const = 0;
};

// A list item of bars or chain rows: the row, nil for a bar.
const TVakriPalkkiRivi* VakriPalkkiRiviItem(void* Item);
// The bar itself, or the bar a chain row was built from.
TPalkki* VakriRivinPalkkiItem(void* Item);
// Tray measure of a list item: a chain row's study weeks in its bar's
// period, a bar's tray weekly hours.
TMurtoLuku VakriTarjotinMitta(void* Item, TPalkki* P);
// Bars with a lead number first, then by its value ("," or "." as the
// decimal separator), then as text; 0 when the lead numbers decide nothing.
int32_t VakriVertaaJohtoNumerot(const QString& A, const QString& B);

// The colour-pair service of every object that carries colours.
class TVakriColors {
 public:
  static void SetColor(TVariList& Lista, int32_t Vari1, int32_t Vari2);
  static int32_t GetColor(const TVariList& Lista, int Idx, int32_t Default);
  static bool IsDefined(const TVariList& Lista);
};

// ===========================================================================
// Object base
// ===========================================================================

class TVakriBaseClass : public TObject {
 public:
  TVakriBaseClass();
  ~TVakriBaseClass() override;
  TVakriBaseClass(const TVakriBaseClass&) = delete;
  TVakriBaseClass& operator=(const TVakriBaseClass&) = delete;

  uint32_t Idx() const { return FIdx; }
  void SetIdx(uint32_t value) { FIdx = value; }
  uint8_t Tyyppi() const { return FTyyppi; }
  void SetTyyppi(uint8_t value) { FTyyppi = value; }
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* value) { FKoulu = value; }
  TVakriDeteteStatus Deleted() const { return FDeleted; }
  // A deleted object never becomes live again.
  void SetDeleted(TVakriDeteteStatus value);
  uint32_t ChangeCount() const { return FChangeCount; }
  void SetChangeCount(uint32_t value) { FChangeCount = value; }
  bool Lukittu() const { return FLukittu; }
  void SetLukittu(bool value) { FLukittu = value; }
  TVakriAnnounceStatus AnnounceChangeStatus() const { return FAnnounceChangeStatus; }
  // asMinor never lowers a pending asMajor.
  void SetAnnounceChangeStatus(TVakriAnnounceStatus value);
  uint8_t PiilotaHoplossaMode() const { return GetPiilotaHoplossaMode(); }
  void SetPiilotaHoplossaMode(uint8_t value) { FPiilotaHoplossaMode = value; }

  // Slots 0..8.
  virtual uint8_t GetPiilotaHoplossaMode() const;
  virtual QString Caption() const;
  // Type code, Idx and ChangeCount (little-endian): 9 bytes.
  virtual QByteArray CrcBuf() const;
  virtual QString LongCaption() const;
  virtual QString LyhCaption() const;
  virtual void AnnounceChange();
  virtual void Vapauta();
  virtual void FindTunnisteet(TResTunnisteet& Tunnisteet) const;
  virtual void UpdateSortedLists();

  void AnnounceDelete();
  void SortIndexes();
  // Re-sorts Item in List; this object announces itself when the place changed.
  void SortAgainIn(TSafeTList* List, TVakriBaseClass* Item);
  bool Piilotettu(TVakriUserContext Context) const;
  static void AsetaOsa(QString& Kentta, const TStrings* Osat, int Idx, bool VainTyhjaan);

  // Joining a school: school set, index 0, default announcement.
  void LiitaKouluun(TVakriKoulu* Koulu);

 protected:
  uint32_t FIdx = 0;
  uint8_t FTyyppi = 0;
  TVakriKoulu* FKoulu = nullptr;
  TVakriDeteteStatus FDeleted = dsAktiivinen;
  uint32_t FChangeCount = 1;
  bool FLukittu = false;
  TVakriAnnounceStatus FAnnounceChangeStatus = asDefault;
  uint8_t FPiilotaHoplossaMode = 0;
};

// Index functions: the one way an object reference becomes a stored number.
uint32_t OlioIdx(const TVakriBaseClass* Olio);
QString OlioIdxStr(const TVakriBaseClass* Olio);
QByteArray OlioIdxBuf(const TVakriBaseClass* Olio);
QByteArray OlioListaIdxBuf(const TSafeTList* Lista);
TCardinalArray OlioListaIdxArray(const TSafeTList* Lista);
uint32_t OlioListaCrc(const TSafeTList* Lista);
TSafeTList* KoulunTyyppiLista(const TVakriKoulu* Koulu, uint8_t Tyyppi);
QString OlioTyyppiCaption(uint8_t Tyyppi, bool Monikko);
QString OlionTyyppiCaption(const TVakriBaseClass* Olio, bool Monikko);

// List item helpers: model lists hold TVakriBaseClass pointers.
inline void* VakriItem(TVakriBaseClass* Olio) { return static_cast<void*>(Olio); }
inline TVakriBaseClass* VakriOlio(void* Item) { return static_cast<TVakriBaseClass*>(Item); }
template <typename T>
T* VakriOlioAs(const TSafeTList* Lista, int Index) {
  return static_cast<T*>(VakriOlio(Lista->Items(Index)));
}

// ===========================================================================
// Resources
// ===========================================================================

class TCustomResurssi : public TVakriBaseClass {
 public:
  const QString& Lyhenne() const { return FLyhenne; }
  void SetLyhenne(const QString& value) { FLyhenne = value; }
  const QString& Tunnistus() const { return FTunnistus; }
  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  const QString& Nimi2() const { return FNimi2; }
  void SetNimi2(const QString& value) { FNimi2 = value; }
  const TVariList& Varit() const { return FVarit; }
  bool WeakTunnistus() const { return FWeakTunnistus; }
  void SetWeakTunnistus(bool value) { FWeakTunnistus = value; }

  QString SingleCaption() const;
  QString Caption() const override;
  QString LongCaption() const override;
  QString LyhCaption() const override;
  void FindTunnisteet(TResTunnisteet& Tunnisteet) const override;
  void UpdateSortedLists() override;

  // Slots 9 and 10.
  virtual void SetTunnistus(const QString& value);
  virtual bool TarkistaWeakTunnistus();

  void ChangeTunnistus(const QString& Uusi);
  void SetVarit(int32_t Vari1, int32_t Vari2);
  void ClearVarit() { FVarit.clear(); }
  int32_t GetVari(int Idx, int32_t Default) const;
  bool VaritMaaritelty() const;

 protected:
  QString WithLyhenne(const QString& Nimet) const;

  QString FLyhenne;
  QString FTunnistus;
  QString FNimi;
  QString FNimi2;
  TVariList FVarit;
  bool FWeakTunnistus = false;
};

// The resources of the loaded schools that share one identifier.
class TGlobaaliResurssi : public TCustomResurssi {
 public:
  TGlobaaliResurssi();
  ~TGlobaaliResurssi() override;

  TSafeTList* KoulujenResurssit() const { return FKoulujenResurssit.get(); }
  TResurssi* KoulunResurssi(const TVakriKoulu* Koulu) const;
  bool SamaanAikaanMuualla(const TVakriKoulu* Koulu) const;

 private:
  std::unique_ptr<TSafeTList> FKoulujenResurssit;
};

class TResurssi : public TCustomResurssi {
 public:
  TResurssi();
  ~TResurssi() override;

  TRyhma* MainRyhma() const { return FMainRyhma; }
  void SetMainRyhma(TRyhma* value) { FMainRyhma = value; }
  TGlobaaliResurssi* GlobRes() const { return FGlobRes; }
  void SetGlobRes(TGlobaaliResurssi* value) { FGlobRes = value; }
  int32_t SelkarKorttiNro() const { return FSelkarKorttiNro; }
  void SetSelkarKorttiNro(int32_t value) { FSelkarKorttiNro = value; }
  // Own value; a student without one takes its class's.
  QString KouluNimi() const;
  void SetKouluNimi(const QString& value) { FKouluNimi = value; }
  QString ResurssinKouluNimi() const { return FKouluNimi; }
  // Own values; a student without one takes its main group's.
  QString KustannusPaikka() const;
  void SetKustannusPaikka(const QString& value) { FKustannusPaikka = value; }
  QString Laskutunniste1() const;
  void SetLaskutunniste1(const QString& value) { FLaskutunniste1 = value; }
  QString Laskutunniste2() const;
  void SetLaskutunniste2(const QString& value) { FLaskutunniste2 = value; }
  // Work-time types of the resource, by name (the school's are not owned).
  TSafeTList* TALajit() const { return FTALajit.get(); }
  const QString& Hetu() const { return FHetu; }
  void SetHetu(const QString& value) { FHetu = value; }
  const QString& LkAste() const { return FLkAste; }
  void SetLkAste(const QString& value) { FLkAste = value; }
  uint8_t Sukupuoli() const { return FSukupuoli; }
  void SetSukupuoli(uint8_t value) { FSukupuoli = value; }
  TTuntimaarat* Tuntimaara() const { return FTuntimaara.get(); }
  const QString& Kuvaus() const { return FKuvaus; }
  void SetKuvaus(const QString& value) { FKuvaus = value; }
  bool HoploEstetty() const { return FHoploEstetty; }
  void SetHoploEstetty(bool value) { FHoploEstetty = value; }
  bool HoploSalliTulostus() const { return FHoploSalliTulostus; }
  void SetHoploSalliTulostus(bool value) { FHoploSalliTulostus = value; }
  bool HoploSalliMuokkaus() const { return FHoploSalliMuokkaus; }
  void SetHoploSalliMuokkaus(bool value) { FHoploSalliMuokkaus = value; }
  const QString& ICSFileName() const { return FICSFileName; }
  void SetICSFileName(const QString& value) { FICSFileName = value; }
  int32_t KokonaisTyoaika() const { return FKokonaistyoaika; }
  void SetKokonaisTyoaika(int32_t value) { FKokonaistyoaika = value; }
  int32_t MuuTyoaika() const { return FMuuTyoaika; }
  void SetMuuTyoaika(int32_t value) { FMuuTyoaika = value; }

  uint8_t GetPiilotaHoplossaMode() const override;
  void AnnounceChange() override;
  void UpdateSortedLists() override;
  // Slots 11 and 12.
  virtual QString LkCaption() const;
  virtual QString LkLongCaption() const;

  QString SukupuoliStr() const;
  QString Laskutunniste(const TVakriLaskuTunnisteet& Osat, const QString& Erotin) const;
  QString ResurssinLaskutunniste(const TVakriLaskuTunnisteet& Osat, const QString& Erotin) const;
  // Parts at Erotin into cost centre and billing identifiers 1 and 2.
  void SplitLaskutunniste(const QString& Pala, const QString& Erotin, bool UpdateMode);

  // Names of the work-time types, sorted, no repeats; the caller frees it.
  TSafeStringList* TALajitLista() const;
  TTALaji* FindTALaji(const QString& Nimi) const;
  TToisenTALaji* CreateToisenKoulunTALaji(const TVakriKoulu* Koulu, const QString& Nimi);
  TToisenTALaji* CreateToisenKoulunTALaji(const TVakriKoulu* Koulu, const TTALaji* TALaji);
  // Takes out and frees the work-time types borrowed from other schools.
  void VapautaToisenKoulunTALajit();
  void ClearTavoiteTuntimaarat();
  void ClearToteutuneetTuntimaarat();
  void UpdateTavoite(TObject* Sender);
  double LaskeTALajienTavoiteYhteensa() const;
  double LaskeTALajienToteutunutYhteensa() const;
  double LaskePalkinTuntimaara(TPalkki* Palkki, double Minuutit) const;

 protected:
  QString FHetu;
  QString FLkAste;
  uint8_t FSukupuoli = 0;
  std::unique_ptr<TTuntimaarat> FTuntimaara;
  QString FKuvaus;
  bool FHoploEstetty = false;
  bool FHoploSalliTulostus = false;
  bool FHoploSalliMuokkaus = false;
  QString FICSFileName;
  int32_t FKokonaistyoaika = 0;
  int32_t FMuuTyoaika = 0;
  QString FTALajiTavoiteOpetus;
  TRyhma* FMainRyhma = nullptr;
  TGlobaaliResurssi* FGlobRes = nullptr;
  int32_t FSelkarKorttiNro = 0;
  QString FKouluNimi;
  QString FKustannusPaikka;
  QString FLaskutunniste1;
  QString FLaskutunniste2;
  std::unique_ptr<TSafeTList> FTALajit;
  std::unique_ptr<TSafeTList> FToisenTALajit;
};

class TOppilas : public TResurssi {
 public:
  const QString& ToisenLuokka() const { return FToisenLuokka; }
  void SetToisenLuokka(const QString& value) { FToisenLuokka = value; }
  bool IsUlkopuolinen() const;
  bool KuljetusOppilas() const { return FKuljetusOppilas; }
  void SetKuljetusOppilas(bool value) { FKuljetusOppilas = value; }
  int32_t VvtDesimaalit() const { return FVvtDesimaalit; }

  QString Caption() const override;
  QString LongCaption() const override;
  QString LyhCaption() const override;
  QString LkCaption() const override;
  QString LkLongCaption() const override;

  void AddVvt(TMurtoLuku Vvt, TLaskentaTila Moodi);
  void ClearVvt();
  double VvtSijoitettu() const;
  double VvtYhteensa() const;
  double VvtSijoittamatta() const;
  double VvtKurssiValinnat() const;
  // The school's plain groups (type 10) other than the main group that hold
  // the student; the caller frees the list.
  TSafeTList* OppilaanRyhmat() const;
  int32_t RyhmaCount() const;

 protected:
  double FVvtSijoitettu = 0;
  double FVvtYhteensa = 0;
  int32_t FVvtDesimaalit = 2;
  bool FKuljetusOppilas = false;
  QString FToisenLuokka;
};

class TOpettaja : public TResurssi {
 public:
  TOpettaja();
  ~TOpettaja() override;

  THuone* Huone() const { return FHuone; }
  void SetHuone(THuone* value) { FHuone = value; }
  TSafeTList* MuutResurssit() const { return FMuutResurssit.get(); }
  const QString& VirkaNimi() const { return FVirkaNimi; }
  void SetVirkaNimi(const QString& value) { FVirkaNimi = value; }
  const QString& Esimies() const { return FEsimies; }
  void SetEsimies(const QString& value) { FEsimies = value; }
  bool TuntiOpe() const { return FTuntiOpe; }
  void SetTuntiOpe(bool value) { FTuntiOpe = value; }
  int32_t Tyosuhde() const { return FTyosuhde; }
  void SetTyosuhde(int32_t value) { FTyosuhde = value; }
  int32_t TyosuhdeAlk() const { return FTyosuhdeAlk; }
  void SetTyosuhdeAlk(int32_t value) { FTyosuhdeAlk = value; }
  int32_t TyosuhdeLop() const { return FTyosuhdeLop; }
  void SetTyosuhdeLop(int32_t value) { FTyosuhdeLop = value; }
  const QString& TASHuomautus() const { return FTASHuomautus; }
  void SetTASHuomautus(const QString& value) { FTASHuomautus = value; }
  // Own teaching weeks, else the school's.
  TMurtoLuku OpetustyoViikot() const;
  void SetOpetustyoViikot(TMurtoLuku value) { FOpetustyoViikot = value; }
  TMurtoLuku OpettajanOpetustyoViikot() const { return FOpetustyoViikot; }

  QString TyosuhdeCaption() const;
  QString TyosuhdeLongCaption() const;
  QString TyosuhdePvmCaption() const;
  QString OpetustyoViikotCaption() const;
  bool IsOpetusvelvollisuudessa() const { return FTyosuhde < 2; }
  bool IsTyosuhteessa(int32_t Pvm) const;
  QString MuutResurssitCaption() const;
  // The teacher's workload of one bar; the caller owns the row.
  TTuntimaaraRivi* LaskePalkinTyomaara(TPalkki* Palkki, double Minuutit, bool Anonyymi) const;
  double LaskePalkinTyomaara(TPalkki* Palkki, double Minuutit, TTuntimaaraMoodi Moodi, bool Anonyymi) const;

 protected:
  QString FVirkaNimi;
  QString FEsimies;
  bool FTuntiOpe = false;
  int32_t FTyosuhde = 0;
  int32_t FTyosuhdeAlk = 0;
  int32_t FTyosuhdeLop = 0;
  QString FTASHuomautus;
  TMurtoLuku FOpetustyoViikot = 0;
  THuone* FHuone = nullptr;
  std::unique_ptr<TSafeTList> FMuutResurssit;
};

class THuone : public TResurssi {
 public:
  int32_t MaxOppilasMaara() const { return FMaxOppilasMaara; }
  void SetMaxOppilasMaara(int32_t value) { FMaxOppilasMaara = value; }
  int32_t MaxKayttoAste() const { return FMaxKayttoAste; }
  void SetMaxKayttoAste(int32_t value) { FMaxKayttoAste = value; }

  void SetTunnistus(const QString& value) override;
  bool TarkistaWeakTunnistus() override;
  // "H", the registry card number, "#", then anything.
  bool SelkarKorttiNroAndTunnus() const;
  void ChangeSelkarKorttiNroAndTunnus(int32_t KNro);

 protected:
  int32_t FMaxOppilasMaara = 0;
  int32_t FMaxKayttoAste = 0;
};

class TMuuResurssi : public TResurssi {};

class THenkilokunta : public TResurssi {
 public:
  const QString& TehtavaNimi() const { return FTehtavaNimi; }
  void SetTehtavaNimi(const QString& value) { FTehtavaNimi = value; }

 protected:
  QString FTehtavaNimi;
};

// ===========================================================================
// Groups
// ===========================================================================

// Measures of a group's duration.
enum TRyhmanKestoMoodi {
  rkmToteutunut,
  rkmSuunniteltu,
  rkmJaksotettu,
  rkmYlitetty,
  rkmSidottu,
  rkmSitomaton,
  rkmSaantelematon
};
using TRyhmanKestoMoodit = TSet<TRyhmanKestoMoodi, 8>;

// Which periods of a group are listed.
enum TRyhmanJaksotMoodi { rjmKaikki, rjmJaksoJarj, rjmArvKerrat };
enum TVakriKiertoTuntiChangeProblem {
  ktpOk = 0,
  ktpLessonProblem = 1,
  ktpCrcProblem = 2,
  ktpVvtProblem = 3,
  ktpBlockProblem = 4
};

class TRyhma : public TVakriBaseClass {
 public:
  TRyhma();
  ~TRyhma() override;

  TKurssi* Kurssi() const { return FKurssi; }
  // A teaching group (type 10) moves between its courses' group lists.
  void SetKurssi(TKurssi* value);
  const QString& Lyhenne() const { return FLyhenne; }
  void SetLyhenne(const QString& value) { FLyhenne = value; }
  TSafeTList* Palkit() const { return FPalkit.get(); }
  TSafeTList* OppResurssit() const { return FOppResurssit.get(); }
  TSafeTList* NimetytRyhmat() const { return FNimetytRyhmat.get(); }
  TProjekti* Projekti() const { return FProjekti; }
  void SetProjekti(TProjekti* value) { FProjekti = value; }
  TKurssiTyyppi* KurssiTyyppi() const { return FKurssiTyyppi; }
  void SetKurssiTyyppi(TKurssiTyyppi* value) { FKurssiTyyppi = value; }
  // Own course type, else the course's.
  TKurssiTyyppi* RyhmanKurssiTyyppi() const;
  // Own assessment period system, else the course's.
  TJaksoJarj* ArviointiKerrat() const;
  TJaksoJarj* RyhmanArviointiKerrat() const { return FArviointiKerrat; }
  void SetArviointiKerrat(TJaksoJarj* value) { FArviointiKerrat = value; }
  TKiertoTuntiPositio* KiertoTuntiPositio() const { return FKiertoTuntiPositio; }
  void SetKiertoTuntiPositio(TKiertoTuntiPositio* value) { FKiertoTuntiPositio = value; }
  int32_t ArvKirjaKortti() const { return FArvKirjaKortti; }
  void SetArvKirjaKortti(int32_t value) { FArvKirjaKortti = value; }
  bool EstaMaxOppLkmYlitys() const { return FEstaMaxOppLkmYlitys; }
  void SetEstaMaxOppLkmYlitys(bool value) { FEstaMaxOppLkmYlitys = value; }
  const QString& KustannusPaikka() const { return FKustannusPaikka; }
  void SetKustannusPaikka(const QString& value) { FKustannusPaikka = value; }
  const QString& Laskutunniste1() const { return FLaskutunniste1; }
  void SetLaskutunniste1(const QString& value) { FLaskutunniste1 = value; }
  const QString& Laskutunniste2() const { return FLaskutunniste2; }
  void SetLaskutunniste2(const QString& value) { FLaskutunniste2 = value; }

  void Vapauta() override;
  void UpdateSortedLists() override;

  bool OppilasExists(const TVakriBaseClass* Res) const;
  // Own students, or the students of the named sub-groups when it has any.
  int32_t OppCount(bool AlsoSpekuloinnit) const;
  // Hours and teacher workload hours of the group: its bars' minutes
  // summed, to the nearest whole minute, over 60.
  virtual TMurtoLuku RyhmanTuntiMaara() const;
  virtual TMurtoLuku RyhmanTyomaara() const;
  bool AddOppResurssi(TResurssi* Res, bool PoistaMuista = false, bool TarkistaPalkit = false);
  bool DelOppResurssi(TResurssi* Res);
  void PuraNimetytRyhmat();
  void KokoaNimetytRyhmat();
  void ClearTempJaksot();
  // Frees the group when it has no bars left; else announces it.
  void VapautaJosTyhja();

  // --- students, named sub-groups, bars, identity (VakriBaseRyhma.cpp) ---
  TOpettaja* VastuuOpettaja() const { return FVastuuOpettaja; }
  void SetVastuuOpettaja(TOpettaja* value) { FVastuuOpettaja = value; }
  TSafeTList* SpekulointiResurssit() const { return FSpekulointiResurssit.get(); }
  // The stored code, placeholders unexpanded.
  const QString& TallennettuRyhmaTunnus() const { return FRyhmaTunnus; }
  void SetRyhmaTunnus(const QString& value) { FRyhmaTunnus = value; }
  const QString& TempTunnistus() const { return FTempTunnistus; }
  void SetTempTunnistus(const QString& value) { FTempTunnistus = value; }
  const QString& GlobTunniste() const { return FGlobTunniste; }
  void SetGlobTunniste(const QString& value) { FGlobTunniste = value; }
  int32_t MaxOppLkm() const { return FMaxOppLkm; }
  void SetMaxOppLkm(int32_t value) { FMaxOppLkm = value; }
  TMurtoLuku RyhmanArviointiVali() const { return FArviointiVali; }
  void SetArviointiVali(TMurtoLuku value) { FArviointiVali = value; }
  uint32_t SelkarTarkistusCrc() const { return FSelkarCrc; }
  void SetSelkarTarkistusCrc(uint32_t value) { FSelkarCrc = value; }
  uint32_t NykyinenCrc() const { return FNykyinenCrc; }
  const QByteArray& ArvKirjaSiirtoParams() const { return FArvKirjaSiirtoParams; }
  void SetArvKirjaSiirtoParams(const QByteArray& value) { FArvKirjaSiirtoParams = value; }
  // Own unit, else the course's.
  QString Yksikko() const;
  const QString& RyhmanYksikko() const { return FYksikko; }
  void SetYksikko(const QString& value) { FYksikko = value; }
  const QString& RyhmanLkAste() const { return FLkAste; }
  void SetRyhmanLkAste(const QString& value) { FLkAste = value; }
  bool LukittuMuutKoulut() const { return FLukittuMuutKoulut; }
  void SetLukittuMuutKoulut(bool value) { FLukittuMuutKoulut = value; }
  bool LukittuOppilailta() const { return FLukittuOppilailta; }
  void SetLukittuOppilailta(bool value) { FLukittuOppilailta = value; }
  bool IsReunatunti() const { return FIsReunatunti; }
  void SetIsReunatunti(bool value) { FIsReunatunti = value; }
  // Also true whenever the group has named sub-groups.
  bool Luokittainen() const { return FLuokittainen || FNimetytRyhmat->Count() > 0; }
  void SetLuokittainen(bool value) { FLuokittainen = value; }
  const QString& Laskutunniste3Oma() const { return FLaskutunniste3; }
  void SetLaskutunniste3(const QString& value) { FLaskutunniste3 = value; }
  const QString& TiliNumero() const { return FTiliNumero; }
  void SetTiliNumero(const QString& value) { FTiliNumero = value; }
  int32_t VoimassaoloAlk() const { return FVoimassaoloAlk; }
  void SetVoimassaoloAlk(int32_t value) { FVoimassaoloAlk = value; }
  int32_t VoimassaoloLop() const { return FVoimassaoloLop; }
  void SetVoimassaoloLop(int32_t value) { FVoimassaoloLop = value; }
  int32_t IlmAlkaaEHOPS() const { return FIlmaAlkaaEHOPS; }
  void SetIlmAlkaaEHOPS(int32_t value) { FIlmaAlkaaEHOPS = value; }
  int32_t IlmLoppuuEHOPS() const { return FIlmaLoppuuEHOPS; }
  void SetIlmLoppuuEHOPS(int32_t value) { FIlmaLoppuuEHOPS = value; }

  void AnnounceChange() override;
  void FindTunnisteet(TResTunnisteet& Tunnisteet) const override;
  virtual TRyhma* Kloonaa();

  int32_t ManualOppCount(bool AlsoSpekuloinnit) const;
  TOppilas* GetOppilas(int32_t Index) const;
  // New list sorted by type and caption, unique; the caller frees it.
  TSafeTList* GetOppilaat() const;
  TVakriValintaState OppilaanValinta(const TOppilas* Oppilas) const;
  bool IsEmpty() const;
  bool Taynna(bool HuomioiSpekulointi) const;
  bool Liikaa(bool HuomioiSpekulointi) const;
  int32_t FindResursseja(const TSafeTList* Etsittavat, int32_t minLkm) const;
  QByteArray OppBuf() const;
  bool Piilotettu(TVakriUserContext Context) const;

  void AddNimettyRyhma(TRyhma* Nim, bool ClearOppilaat);
  void AddNimetytRyhmat(const QByteArray& NimBuffer);
  void ClearNimetytRyhmat() { FNimetytRyhmat->Clear(); }
  int32_t NimettyRyhmaCount() const { return FNimetytRyhmat->Count(); }
  bool NimettyRyhmaExists(const TRyhma* Nim) const;
  TRyhma* GetNimettyRyhma(int32_t Index) const;
  bool SamatNimetytRyhmat(const TRyhma* Toinen) const;
  bool NimettynaToisessaRyhmassa() const;

  // New lists; the caller frees them.
  TSafeTList* LkList() const;
  int32_t LkCount() const;
  // Whether LkList would hold any class, without building it.
  bool OnLuokkia() const;
  TLuokka* SingleLuokka() const;
  bool LkExists(const TLuokka* Luokka) const;
  TSafeStringList* LkAsteList() const;
  int32_t LkAsteCount() const;
  bool IsVaaranLkAsteenValintoja() const;

  TPalkki* CreatePalkki();
  TPalkki* GetFirstPalkki();
  TPalkki* GetNextPalkki();
  TPalkki* GetJaksonPalkki(const TJakso* Jakso) const;
  void PoistaPalkki(TPalkki* Palkki);
  bool IsLasnaolioita() const;
  TSafeTList* GetLasnaolijat() const;

  bool IsIdenttinen(const TRyhma* Toinen) const;
  void CopyPerusTiedot(const TRyhma* Toinen);
  void CopyResurssit(const TRyhma* Toinen);
  void CopyArviointiTiedot(const TRyhma* Toinen);
  QString BuildGlobTunniste() const;
  bool IsVoimassaoleva(int32_t Pvm) const;
  bool IsMuutaTyota() const { return FTyyppi == vakrityyppi::MuuTehtava; }
  // Content key of an other-task group.
  QByteArray MuuTyoCrcBuf() const;
  // " (A/B)" of the named sub-groups when the group has no own students.
  QString NimettyRyhmaCaption() const;
  // Sets the comparisons of the student and sub-group lists (school set).
  void AsetaVertailut();

  // --- captions, group code and summaries over bars (VakriBaseOtsikot.cpp) ---
  QString Caption() const override;
  QString LyhCaption() const override;
  // ", " for a placeholder code, else the school's separator.
  QString RyhmaErotin() const;
  // The stored code with a leading placeholder replaced.
  QString RyhmaTunnus() const;
  const QString& RyhmaTunnusInfo() const { return FRyhmaTunnus; }
  QString OppCaption(const QString& Erotin) const;
  QString OppCaptionSort(const QString& Erotin) const;
  QString LkCaption() const;
  QString LkCaptionSort() const;
  QString JaksoCaption() const;
  QString EnsimmainenJaksoCaption(TRyhmanJaksotMoodi Moodi) const;
  QString ViimeinenJaksoCaption(TRyhmanJaksotMoodi Moodi) const;
  QString JaksoAikavaliCaption(TRyhmanJaksotMoodi Moodi) const;
  QString JaksoAikavaliCaptionSort(TRyhmanJaksotMoodi Moodi) const;
  QString JaksoAikavaliPvmCaption(TRyhmanJaksotMoodi Moodi, const QString& Format) const;
  QString RyhmaAikavaliPvmCaption(const QString& Format) const;
  QString OpintojaksoCaption() const;
  // New lists below are the caller's. Palkki limits to the bars of its period.
  std::unique_ptr<TSafeTList> ResListKaikkiPalkit(int32_t Tyyppi, const TPalkki* Palkki) const;
  std::unique_ptr<TSafeTList> Resurssit(int32_t Tyyppi, const TJakso* Jakso) const;
  // An empty separator gives the one shared value, "(useita)" or "(tyhjiä)".
  QString ResCaptionKaikkiPalkit(int32_t Tyyppi, const TPalkki* Palkki, const QString& Erotin) const;
  QString LongResCaptionKaikkiPalkit(int32_t Tyyppi) const;
  // The only resource's index; -1 several, 0 none.
  int32_t DefaultResIdxKaikkiPalkit(int32_t Tyyppi) const;
  std::unique_ptr<TSafeTList> TyypitListKaikkiPalkit(TVakriTyypitykset Tyyppi) const;
  int32_t TyypitCountKaikkiPalkit(TVakriTyypitykset Tyyppi) const;
  QString TyypitCaptionKaikkiPalkit(TVakriTyypitykset Tyyppi, const QString& Erotin) const;
  // The only placement type of the counted bars; nil when none or several.
  TSijoitusTyyppi* SijoitusTyyppi() const;

  // --- billing and grade-book values the group's card carries ---
  QString RyhmanLaskutunniste(const TVakriLaskuTunnisteet& Osat, const QString& Erotin) const;
  void SplitLaskutunniste(const QString& Pala, const QString& Erotin, bool UpdateMode);
  // --- periods, dates, assessment times, grade book (VakriBaseRyhmaJaksot.cpp) ---
  // The group's cached list: neither freed nor kept past the next change.
  TSafeTList* RyhmanJaksot(TRyhmanJaksotMoodi Moodi) const;
  TJaksoJarj* RyhmanJaksoJarj() const;
  TJakso* EnsimmainenJakso(TRyhmanJaksotMoodi Moodi) const;
  TJakso* ViimeinenJakso(TRyhmanJaksotMoodi Moodi) const;
  int32_t JaksojenLkm(TRyhmanJaksotMoodi Moodi) const;
  QString JaksojenNimet(TRyhmanJaksotMoodi Moodi) const;
  bool FindJakso(const TJakso* Jakso) const;
  // New lists below are the caller's.
  std::unique_ptr<TSafeTList> JaksonPalkit(const TJakso* Jakso) const;
  int32_t RyhmaAlkaa(bool HaeJaksonPaiva, const TJakso* EtsiJakso) const;
  int32_t RyhmaLoppuu(bool HaeJaksonPaiva, const TJakso* EtsiJakso) const;
  bool SamaanAikaa(const TRyhma* ToinenRyhma) const;
  std::unique_ptr<TSafeTList> GetSijoitukset(const TJakso* Jakso) const;
  int32_t GetSijoituksetCount(const TJakso* Jakso) const;
  TMurtoLuku GetSijoituksetVvt(const TJakso* Jakso) const;
  std::unique_ptr<TSafeTList> Grids() const;
  TSijGrid* Grid() const;
  std::unique_ptr<TSafeTList> RyhmanTarjottimet() const;
  bool RyhmaTarjottimessa() const;
  TPalkki* OpintojaksoPalkki() const;
  bool IsOpintojaksoTarjottimessa() const { return OpintojaksoPalkki() != nullptr; }
  bool HoploNaytaRyhmanOpt() const;
  bool HoploNaytaRyhmanOppLkm() const;
  // Own interval when not zero, else the course's.
  TMurtoLuku ArviointiVali() const;
  bool FindArviointiKerta(int32_t Index, int32_t& Alk, int32_t& Lop) const;
  int32_t ArviointiKerratCount() const;
  uint32_t LaskeArvKirjaCrc(const QByteArray& SiirtoParams) const;
  // The cached grade-book sum; current when it equals SelkarTarkistusCrc.
  uint32_t ArvKirjaCrc() const;
  TRyhma* GuessArvKirjaRyhma() const;
  TVakriKiertoTuntiChangeProblem IsKiertoTuntiPositioChangeAllowed(const TJakso* Jakso,
                                                                    const TKiertoTuntiPositio* UusiPositio) const;

  // --- duration, contact-teaching form and work-time modes (VakriBaseRyhmaKesto.cpp) ---
  TMurtoLuku RyhmanKesto(TRyhmanKestoMoodit Moodit) const;
  TMurtoLuku RyhmanKesto(TRyhmanKestoMoodi Moodi) const { return RyhmanKesto(TRyhmanKestoMoodit{Moodi}); }
  // Only the bars whose chain head lies in Jakso (nil: heads without a period).
  TMurtoLuku RyhmanKesto(const TJakso* Jakso, TRyhmanKestoMoodit Moodit) const;
  TMurtoLuku RyhmanKesto(const TJakso* Jakso, TRyhmanKestoMoodi Moodi) const {
    return RyhmanKesto(Jakso, TRyhmanKestoMoodit{Moodi});
  }
  bool ChangeRyhmanKesto(TMurtoLuku UusiKesto);
  bool ChangeLahiopetus2Ov();
  bool ChangeOv2Lahiopetus();
  bool IsLahiopetus() const;
  bool IsRyhmanPalkkejaKetjutettu() const;
  bool IsRyhmanPalkkejaJaksotettu() const;
  bool IsRyhmanPalkkejaSijoitettu() const;
  // New list, the caller's.
  std::unique_ptr<TSafeStringList> TALajitListKaikkiPalkit() const;
  QString TALajitKaikkiPalkit(const QString& Erotin) const;
  int32_t TAMoodi() const;
  QString TAMoodiKaikkiPalkit(const QString& Erotin) const;

  // --- billing identifiers of the group (VakriBaseLaskutus.cpp) ---
  // Own identifier 3, else the effective course type's.
  QString Laskutunniste3() const;
  QString Laskutunniste(const TVakriLaskuTunnisteet& Osat, const QString& Erotin) const;
  // The own parts asked for are set, so they win over the bars' sources.
  bool OverrideLaskutunniste(const TVakriLaskuTunnisteet& Osat) const;
  QString LaskutunnisteetCaption(const TVakriLaskuTunnisteet& Osat, const TVakriBaseClass* Resurssi,
                                 const QString& Erotin, bool MyosProsentit) const;

 protected:
  TKurssi* FKurssi = nullptr;
  QString FLyhenne;
  std::unique_ptr<TSafeTList> FPalkit;
  std::unique_ptr<TSafeTList> FOppResurssit;
  std::unique_ptr<TSafeTList> FNimetytRyhmat;
  TProjekti* FProjekti = nullptr;
  TKurssiTyyppi* FKurssiTyyppi = nullptr;
  TJaksoJarj* FArviointiKerrat = nullptr;
  TKiertoTuntiPositio* FKiertoTuntiPositio = nullptr;
  int32_t FArvKirjaKortti = 0;
  bool FEstaMaxOppLkmYlitys = false;
  QString FKustannusPaikka;
  QString FLaskutunniste1;
  QString FLaskutunniste2;
  TOpettaja* FVastuuOpettaja = nullptr;
  int32_t FPalkkiKursori = 0;
  QString FRyhmaTunnus;
  QString FTempTunnistus;
  std::unique_ptr<TSafeTList> FSpekulointiResurssit;
  QString FGlobTunniste;
  int32_t FMaxOppLkm = 0;
  TMurtoLuku FArviointiVali = 0;
  uint32_t FSelkarCrc = 0;
  mutable uint32_t FNykyinenCrc = 0;
  QByteArray FArvKirjaSiirtoParams;
  // Period lists by listing mode; nil until computed.
  mutable std::unique_ptr<TSafeTList> FTempJaksot;
  mutable std::unique_ptr<TSafeTList> FTempJaksotByJaksoJarj;
  mutable std::unique_ptr<TSafeTList> FTempJaksotByArvKerrat;
  QString FYksikko;
  QString FLkAste;
  bool FLukittuMuutKoulut = false;
  bool FLukittuOppilailta = false;
  bool FIsReunatunti = false;
  bool FLuokittainen = false;
  QString FLaskutunniste3;
  QString FTiliNumero;
  int32_t FVoimassaoloAlk = 0;
  int32_t FVoimassaoloLop = 0;
  int32_t FIlmaLoppuuEHOPS = 0;
  int32_t FIlmaAlkaaEHOPS = 0;
};

class TLuokka : public TRyhma {
 public:
  TLuokka();
  ~TLuokka() override;

  int32_t ManualOppLkm() const { return FManualOppLkm; }
  void SetManualOppLkm(int32_t value) { FManualOppLkm = value; }
  bool ErityisLuokka() const { return FErityisLuokka; }
  void SetErityisLuokka(bool value) { FErityisLuokka = value; }
  TTuntimaarat* Tuntimaara() const { return FTuntimaara.get(); }

  QString Caption() const override;
  QString LongCaption() const override;
  QString LyhCaption() const override;
  void FindTunnisteet(TResTunnisteet& Tunnisteet) const override;
  int32_t OppilasLkm() const;
  void AnnounceChangeLuokittaisetRyhmat();

  const QString& LkAste() const { return FLkAste; }
  void SetLkAste(const QString& value) { FLkAste = value; }
  const QString& KouluNimi() const { return FKouluNimi; }
  void SetKouluNimi(const QString& value) { FKouluNimi = value; }
  const QString& Selite() const { return FSelite; }
  void SetSelite(const QString& value) { FSelite = value; }

 protected:
  QString FLkAste;
  QString FKouluNimi;
  QString FSelite;
  int32_t FManualOppLkm = 0;
  std::unique_ptr<TTuntimaarat> FTuntimaara;
  bool FErityisLuokka = false;
};

// ===========================================================================
// Lesson bars
// ===========================================================================

class TPalkki : public TVakriBaseClass {
 public:
  TPalkki();
  ~TPalkki() override;

  TJakso* Jakso() const { return FJakso; }
  void SetJakso(TJakso* value) { FJakso = value; }
  TRyhma* Ryhma() const { return FRyhma; }
  // Only a plain teaching group; announces nothing, touches no bar list.
  void SetRyhma(TRyhma* value);
  TSafeTList* MuutResurssit() const { return FMuutResurssit.get(); }
  // The bar's own attendees; nil = all students of the group.
  TSafeTList* OppResurssit() const { return FOppResurssit.get(); }
  int32_t Minuutteja() const { return FKesto; }
  void SetMinuutteja(int32_t value) { FKesto = value; }
  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  uint16_t Paiva() const { return FPaiva; }
  void SetPaiva(uint16_t value) { FPaiva = value; }
  uint16_t Alkaa() const { return FAlkaa; }
  void SetAlkaa(uint16_t value) { FAlkaa = value; }
  uint32_t Crc() const { return FCrc; }
  TTarjotin* Tarjotin() const { return FTarjotin; }
  // Nil on a lesson bar also empties its lead number and tray name.
  void SetTarjotin(TTarjotin* value);
  TSafeTList* GridTunnit() const { return FGridTunnit.get(); }
  TKurssiTyyppi* PalkinKurssiTyyppi() const { return FKurssiTyyppi; }
  void SetPalkinKurssiTyyppi(TKurssiTyyppi* value) { FKurssiTyyppi = value; }
  TSijoitusTyyppi* PalkinSijoitusTyyppi() const { return FSijoitusTyyppi; }
  void SetPalkinSijoitusTyyppi(TSijoitusTyyppi* value) { FSijoitusTyyppi = value; }
  const QString& TarjotinNimi() const { return FTarjotinNimi; }
  void SetTarjotinNimi(const QString& value) { FTarjotinNimi = value; }
  const QString& JohtoNumero() const { return FJohtoNumero; }
  void SetJohtoNumero(const QString& value) { FJohtoNumero = value; }
  TSafeTList* TarjSijoitukset() const { return FTarjSijoitukset.get(); }
  bool IsLahiopetus() const;
  void SetIsLahiopetus(bool value) { FIsLahiopetus = value; }
  int32_t PalkinTAMoodi() const { return FTAMoodi; }
  void SetPalkinTAMoodi(int32_t value) { FTAMoodi = value; }
  TSafeTList* PalkinResurssienTiedot() const { return FPalkinResurssienTiedot.get(); }
  // Weekly-hour measure of the bar.
  TMurtoLuku Vvt() const { return FVvt; }
  void SetVvt(TMurtoLuku value) { FVvt = value; }
  // Has a period but no weekday.
  bool IsJaksotus() const { return FJakso != nullptr && FPaiva == 0; }
  // Only with an attendee list: adds or removes the student.
  void AddPalkinOppilas(TResurssi* Oppilas);
  void DelPalkinOppilas(TResurssi* Oppilas);
  // The attendee list is made (or emptied) and filled with the students.
  void AddPalkinOppilaat(const TSafeTList* Oppilaat);

  bool IsSijoitus() const { return FPaiva != 0; }
  bool IsVaraus() const { return FTyyppi == vakrityyppi::Varaus; }
  bool IsMuutaTyota() const { return FTyyppi == vakrityyppi::MuuTyoPalkki; }
  bool IsTarjottimessa() const;
  TPalkki* FirstPalkki();
  bool IsVirtSijoitus() const { return IsSijoitus() && FTyyppi == vakrityyppi::VirtuaaliPalkki && VirtualLink; }
  bool IsOpetusta() const { return !IsVaraus() && !IsMuutaTyota(); }
  // The Index-th bar of the chain that holds Res, nil when none.
  TPalkki* ResurssinPalkki(const TResurssi* Res, int Index);
  TPalkinResurssinTieto* ResurssinTieto(const TVakriBaseClass* Olio) const;
  const TPalkki* OpettajanPalkki(const TVakriBaseClass* Olio, bool Single, const TPalkinResurssinTieto*& Tieto) const;
  // The type for a resource (its per-resource data first), else the bar's,
  // else its group's (or course's).
  TKurssiTyyppi* KurssiTyyppi(const TVakriBaseClass* Olio, bool Single) const;
  TSijoitusTyyppi* SijoitusTyyppi(const TVakriBaseClass* Olio, bool Single) const;
  bool LasketaanTyomaariin(const TVakriBaseClass* Olio) const;
  bool LasketaanLaajuuksiin(const TVakriBaseClass* Olio) const;
  // -1 when not counted; else the override, the bar's own or the school's.
  int32_t TAMoodi(const TVakriBaseClass* Olio, bool Single) const;
  QString TALaji(const TVakriBaseClass* Olio, bool Single) const;

  // --- billing identifiers and workload of the bar (VakriBaseLaskutus.cpp) ---
  // One identifier of the bar for Olio; parts joined by Erotin.
  QString HaeLaskuTunniste(const TVakriLaskuTunnisteet& Osat, const TVakriBaseClass* Olio,
                           const TVakriBaseClass* Resurssi, const QString& Erotin, bool HuomioiResurssienTiedot);
  // Distinct identifiers (parts joined by a no-break space), sorted.
  std::unique_ptr<TSafeStringList> Laskutunnisteet(const TVakriLaskuTunnisteet& Osat, const TVakriBaseClass* Resurssi,
                                                   bool HuomioiResurssienTiedot);
  QString LaskutunnisteetCaption(const TVakriLaskuTunnisteet& Osat, const TVakriBaseClass* Resurssi,
                                 const QString& Erotin, bool MyosProsentit, bool HuomioiResurssienTiedot);
  // Share 0..1 of the bar that the identifier Etsittava covers.
  double LaskutunnisteProsentti(const TVakriLaskuTunnisteet& Osat, const QString& Etsittava,
                                const TVakriBaseClass* Resurssi, bool HuomioiResurssienTiedot);
  // Share 0..1 of the bar's group that belongs to the class.
  double LuokanOppilasLkmProsentti(const TRyhma* Luokka) const;
  bool LasketaanHuojennuksiin(const TVakriBaseClass* Olio) const;
  // Only a non-teaching bar whose placement type allows overlaps.
  bool SalliPaallekkaisyydet() const;
  // Workload minutes of the chain, whole minutes.
  TMurtoLuku PalkinTuntiMaara();
  // Teacher workload of the chain; Min 0 takes the chain's minutes.
  TMurtoLuku PalkinTyomaara(double Min, TOpettaja* Opettaja);
  TMurtoLuku Opintoviikot() const;

  // Students of the chain; classes count by their manual size.
  int32_t ManualOppCount(const TVakriBaseClass* Etsi, bool AlsoSpekuloinnit, bool HuomioiLasnaolot);

  void AnnounceChange() override;
  void Vapauta() override;
  void FindTunnisteet(TResTunnisteet& Tunnisteet) const override;

  void AddResurssi(TResurssi* Res);
  bool DelResurssi(TResurssi* Res);
  void AddTarjSijoitus(TPalkki* Sijoitus);
  void AddPalkinResurssinTieto(TPalkinResurssinTieto* Tieto);
  // Removes and deletes the item when it no longer sets anything.
  void ChangePalkinResurssinTieto(TPalkinResurssinTieto* Tieto);
  // Moves this tray bar's placements to UusiEmo; without one deletes them.
  void VaihdaVirtualLink(TPalkki* UusiEmo, bool OnlyConvert, bool NollaaSijoitukset);
  // Change-detection sums of the chain.
  void LaskeCrc();

  // --- captions (VakriBaseOtsikot.cpp) ---
  // A group-less bar's placement type, else its group, then the code.
  QString SingleCaption() const;
  QString SingleLongCaption() const;
  QString SingleLyhCaption() const;
  // The chain's captions joined by "/"; a virtual placement shows its tray bar's.
  QString Caption() const override;
  // Index -1 repeats the bar's name once per chain bar.
  QString CaptionPala(int32_t Index);
  QString LkCaption(bool Single, const QString& Erotin);
  QString LkCaptionSort(bool Single, const QString& Erotin);
  QString ResCaption(uint8_t Tyyppi, const TRyhma* VainRyhma, const QString& Erotin);
  QString ResLyhCaption(uint8_t Tyyppi, const TRyhma* VainRyhma, const QString& Erotin);
  QString SingleResCaption(uint8_t Tyyppi, const QString& Erotin) const;
  QString SingleResLyhCaption(uint8_t Tyyppi, const QString& Erotin) const;
  QString OppCaption(const TRyhma* VainRyhma, const QString& Erotin);
  QString TyyppiCaption(TVakriTyypitykset Tyyppi, const TRyhma* VainRyhma, const QString& Erotin);
  QString KurssiTyyppiCaption(const TVakriBaseClass* Olio, bool Single) const;
  QString SijoitusTyyppiCaption(const TVakriBaseClass* Olio, bool Single) const;
  QString TAMoodiCaption(const TVakriBaseClass* Olio, bool Single) const;
  QString TAMooditCaption(const TRyhma* VainRyhma, const QString& Erotin);
  QString TALajiCaption(const TVakriBaseClass* Olio, bool Single) const;
  QString TALajitCaption(const TRyhma* VainRyhma, const QString& Erotin);
  QString KestoString() const;
  QString RyhmaKootCaption();
  QString ReunatuntiCaption();
  QString TarjotinCaption();
  QString OpintojaksoCaption(bool KokoRyhma);
  QString TekijanTimeStampCaption() const;
  QString MuokkaajanTimeStampCaption() const;
  const QString& TekijanTunnisteBuffer() const { return FTekijanTunniste; }
  const QString& MuokkaajanTunnisteBuffer() const { return FMuokkaajanTunniste; }
  QString BuildGlobTunniste() const;
  // "###" asks for the logged-in user's own identifier.
  bool IsUserMade(const QString& Tun) const;

  // --- chain services read by trays, overlaps and rotating schemes ---
  // The head's virtual link, else the head when it lies in a tray.
  TPalkki* FirstTarjotinPalkinPalkki();
  // Tray weekly hours of the chain head; negative values kept on request.
  TMurtoLuku TarjotinVvt(bool HuomioiMiinus);
  // The grid of the bar's first grid lesson; nil when none.
  TSijGrid* Grid() const;

  // --- bar data, resources, students, checksums (VakriBasePalkki.cpp) ---
  const QString& Lisatietoja() const { return FLisatietoja; }
  void SetLisatietoja(const QString& value) { FLisatietoja = value; }
  const QString& Muistiinpanot() const { return FMuistiinpanot; }
  void SetMuistiinpanot(const QString& value) { FMuistiinpanot = value; }
  const QString& Tiedosto() const { return FTiedosto; }
  void SetTiedosto(const QString& value) { FTiedosto = value; }
  uint32_t ToistoId() const { return FToistoId; }
  void SetToistoId(uint32_t value) { FToistoId = value; }
  const TVariList& Varit() const { return FVarit; }
  void SetVaritLista(const TVariList& value) { FVarit = value; }
  bool VaritMaaritelty() const { return TVakriColors::IsDefined(FVarit); }
  const QString& TempTunnistus() const { return FTempTunnistus; }
  void SetTempTunnistus(const QString& value) { FTempTunnistus = value; }
  uint32_t CrcSimple() const { return FCrcSimple; }
  uint32_t CrcTarjotin() const { return FCrcTarjotin; }
  uint32_t CrcEditori() const { return FCrcEditori; }
  uint32_t CrcResurssit() const { return FCrcResurssit; }
  void SetCrc(uint32_t value) { FCrc = value; }
  void SetCrcSimple(uint32_t value) { FCrcSimple = value; }
  void SetCrcTarjotin(uint32_t value) { FCrcTarjotin = value; }
  void SetCrcEditori(uint32_t value) { FCrcEditori = value; }
  void SetCrcResurssit(uint32_t value) { FCrcResurssit = value; }
  // The user identifier before "<|>" (the whole text without one).
  QString TekijanTunniste() const;
  void SetTekijanTunniste(const QString& value) { FTekijanTunniste = value; }
  QString TekijanNimi() const;
  QString MuokkaajanTunniste() const;
  void SetMuokkaajanTunniste(const QString& value) { FMuokkaajanTunniste = value; }
  QString MuokkaajanNimi() const;
  // Stamps read as 0 while the bar is not placed.
  TDateTime TekijanTimeStamp() const { return IsSijoitus() ? FTekijanTimeStamp : TDateTime(0); }
  void SetTekijanTimeStamp(TDateTime value) { FTekijanTimeStamp = value; }
  TDateTime MuokkaajanTimeStamp() const { return IsSijoitus() ? FMuokkaajanTimeStamp : TDateTime(0); }
  void SetMuokkaajanTimeStamp(TDateTime value) { FMuokkaajanTimeStamp = value; }
  const QString& GlobTunniste() const { return FGlobTunniste; }
  void SetGlobTunniste(const QString& value) { FGlobTunniste = value; }
  const QString& Tunnus() const { return FTunnus; }
  void SetTunnus(const QString& value) { FTunnus = value; }
  // Own date, else the group's.
  int32_t VoimassaoloAlk() const;
  void SetVoimassaoloAlk(int32_t value) { FVoimassaoloAlk = value; }
  int32_t VoimassaoloLop() const;
  void SetVoimassaoloLop(int32_t value) { FVoimassaoloLop = value; }
  int32_t PalkinVoimassaoloAlk() const { return FVoimassaoloAlk; }
  int32_t PalkinVoimassaoloLop() const { return FVoimassaoloLop; }
  // The cached data bytes, computed when empty.
  const QByteArray& PalkinResurssienTiedotBuffer();
  // As read from the bar's card.
  void SetPalkinResurssienTiedotBuffer(const QByteArray& value) { FPalkinResurssienTiedotBuffer = value; }
  // Placed on alternative (later) grid lessons; writing swaps the lessons
  // to their alternatives or back to their base lessons.
  bool AlkaaMyohemmin() const;
  void SetAlkaaMyohemmin(bool value);

  TPalkki* LastPalkki();
  int32_t KetjuPituus();
  int32_t KetjuPositio();
  int32_t PalkkiPos(TPalkki* Palkki);
  TPalkki* PosPalkki(int32_t Index);
  bool SamassaKetjussa(TPalkki* Palkki);

  // Another school's object mapped into this bar's school: a resource by its
  // identifier, anything else to nil.
  TVakriBaseClass* MapOlio(const TVakriBaseClass* Olio) const;
  bool ResurssiExists(const TVakriBaseClass* Res, bool KokoPalkki, TVakriUserContext Context);
  bool ResurssiExists(const QString& Tunnistus, bool KokoPalkki, TVakriUserContext Context);
  bool ResurssiTyyppiExists(uint8_t Tyyppi);
  // New lists below are the caller's.
  std::unique_ptr<TSafeTList> ResurssiList(uint8_t Tyyppi, const TRyhma* VainRyhma);
  int32_t ResurssitCount(uint8_t Tyyppi, const TRyhma* VainRyhma);
  std::unique_ptr<TSafeTList> ResurssiListUnique(uint8_t Tyyppi);
  TPalkki* ResurssiTayttamatta(uint8_t Tyyppi, const TRyhma* VainRyhma);
  TResurssi* SingleResurssi(uint8_t Tyyppi, bool PalautaEka) const;
  std::unique_ptr<TSafeTList> PalkinMuutResurssit(bool Single, uint8_t Tyyppi);
  QByteArray PalkinMuutResurssitBuffer(bool Single, uint8_t Tyyppi);
  int32_t PalkinMuutResurssitCount(bool Single, uint8_t Tyyppi);
  std::unique_ptr<TSafeTList> PalkinKaikkiResurssit(bool Single);
  QByteArray PalkinKaikkiResurssitBuffer(bool Single);
  int32_t PalkinKaikkiResurssitCount();
  std::unique_ptr<TSafeTList> PalkinKaikkiResurssitByIdx(bool Single);
  std::unique_ptr<TSafeTList> PalkinMiniResurssit();
  std::unique_ptr<TSafeTList> OppilaanPalkinMuutResurssit(const TVakriBaseClass* Opp, uint8_t Tyyppi);
  std::unique_ptr<TSafeTList> RyhmanMuutResurssit() const;
  bool EtsittavaPalkkiPala(const TVakriBaseClass* Etsi);
  TPalkki* EtsittavaPalkki(const TVakriBaseClass* Etsi, int32_t Index);
  QString GetOpeTunnisteet() const;
  QString GetHloTunnisteet() const;

  void CreatePalkinOppilaat();
  void ClearPalkinOppilaat();
  bool CheckPalkinOppilaat();
  int32_t OppCount(bool AlsoSpekuloinnit, bool HuomioiLasnaolot) const;
  int32_t SingleOppCount();
  int32_t SingleManualOppCount(bool AlsoSpekuloinnit, bool HuomioiLasnaolot) const;
  TOppilas* GetOppilas(int32_t Index) const;
  std::unique_ptr<TSafeTList> GetOppilaat() const;
  QByteArray OppBuf() const;
  bool OppilasExists(const TVakriBaseClass* Opp, bool KokoPalkki, TVakriUserContext Context, bool HuomioiLasnaolot);
  std::unique_ptr<TSafeTList> PalkinOppResurssit(bool Single, const TVakriBaseClass* Etsi);
  int32_t PalkinOppResurssitCount(bool Single, const TVakriBaseClass* Etsi);
  QByteArray PalkinOppResurssitBuf(bool Single, const TVakriBaseClass* Etsi);
  std::unique_ptr<TSafeTList> YhdysLuokkienOppilaat();
  int32_t YhdysLuokkienOppilaatCount();
  TRyhma* OppilaanRyhma(const TVakriBaseClass* Opp, int32_t Index, TVakriUserContext Context);
  std::unique_ptr<TSafeTList> LkList(bool Single);
  std::unique_ptr<TSafeStringList> LkAsteList();
  bool RyhmaExists(const TRyhma* Ryhma, const TRyhmaHakuParams& HakuParam, TVakriUserContext Context);

  void CreatePalkinResurssienTiedot();
  void ClearPalkinResurssienTiedot();
  TPalkinResurssinTieto* GetPalkinResurssinTieto(const TVakriBaseClass* Resurssi, bool Single);
  void CheckPalkinResurssienTiedot();
  QByteArray LaskePalkinResurssienTiedotBuffer(const TVakriBaseClass* Resurssi) const;
  void CopyPalkinResurssienTiedot(const TPalkki* Sorsa);

  bool IsSidottu(const TVakriBaseClass* Resurssi);
  bool IsSitomaton(const TVakriBaseClass* Resurssi);
  bool IsSaantelematon(const TVakriBaseClass* Resurssi);
  bool TyyppiExists(const TVakriBaseClass* Tyyppi, bool KokoPalkki);
  // Only the web-service student context hides a bar.
  bool Piilotettu(TVakriUserContext Context, const TVakriBaseClass* Olio) const;

  void SetVarit(int32_t Vari1, int32_t Vari2);
  int32_t GetVari(uint8_t Tyyppi, const TVakriBaseClass* Olio, int32_t DefaultVari) const;
  int32_t SingleResurssiVari(uint8_t Tyyppi, int32_t DefaultVari) const;
  bool IsVoimassaoleva(int32_t Pvm) const;
  void AsetaTimeStamp(const QString& Tekija, bool Uusi);

  void CopyPerusTiedot(const TPalkki* Sorsa);
  void CopyEditoriTiedot(const TPalkki* Sorsa);
  void CopyPalkinOppilaat(const TPalkki* Sorsa);
  void CopyMuutResurssit(const TPalkki* Sorsa);
  void CopySijoitusTiedot(const TPalkki* Sorsa);
  void CopyPalkkiProperties(const TPalkkiProperties& Properties);

  // Sameness of chains and bars.
  bool IdenttinenPalkki(TPalkki* Yhdistettava);
  bool IdenttinenPalkkiPala(TPalkki* Toinen);
  bool SamanlainenPalkkiPala(TPalkki* Toinen);
  bool SamojaOppilaita(const TSafeTList* ToisenOppilaat);
  bool SamojaResursseja(const TSafeTList* ToisenResurssit);
  int32_t SamojaRyhmia(TPalkki* Toinen, bool Single);
  bool SamatResurssit(uint8_t Tyyppi, TPalkki* Palkki);

  // Tray bars, tray placements and virtual links.
  void AddTarjotin(TTarjotin* UusiTarjotin, bool Single);
  bool TarjotinToisessaJaksossa();
  TMurtoLuku PalkinTarjotinVvt(bool HuomioiMiinus) const;
  void AddTarjotinSijoitus(TPalkki* Pal);
  int32_t RemoveTarjotinSijoitus(TPalkki* Pal);
  void CopyTarjotinSijoitukset(const TSafeTList* Lista);
  bool FindTarjotinSijoitus(const TPalkki* Pal) const;
  int32_t TarjSijoituksetCount() const { return FTarjSijoitukset ? FTarjSijoitukset->Count() : 0; }
  std::unique_ptr<TSafeTList> HaeVirtuaaliSijoitukset() const;
  void AddVirtualLink(TPalkki* VirtualEmo);
  void RemoveVirtualLink();
  void HuomioiTarjotinSijoitukset(bool NollaaSijoitukset);
  TPalkki* PaivitaTarjotinSijoitukset(TPalkki* Poikkeus, TPalkki* UusiEmo);
  void NollaaTarjotinSijoitukset(bool NollaaKaikki);
  void ConvertVirtualLinkToSijoitus();
  void ConvertSijoitusToVirtualLink();
  TPalkki* GetSijPalkkiFromVirtual(TPalkki* TarjPalkkiPala);
  bool TarjotinMuutoksia();
  bool TarjotinEditoriMuutoksia();
  bool TarjotinSijoitusMuutoksia();
  bool TarjotinVirtuaaliSijoituksia();
  bool TarjotinPoikkeusSijoituksia();
  TPalkki* OpintojaksoPalkki(bool KokoRyhma);
  bool IsOpintojaksoTarjottimessa(bool KokoRyhma) { return OpintojaksoPalkki(KokoRyhma) != nullptr; }
  // Some grid lesson of the placement is an alternative lesson.
  bool IsVaihtoehtoinenAika() const;
  // Alternative grid lessons replaced by their base lessons.
  void NollaaVaihtoehtoisetAjat();

  // --- placement, periods and repeated placements (VakriBaseSijoitus.cpp) ---
  // First bar of a placed chain with a repeat identifier; nil when none.
  TPalkki* ToistettuSijoitus();
  bool IsToistettu() { return ToistettuSijoitus() != nullptr; }
  // The unplaced chain identical to this one that absorbs or supplies hours
  // (its head); nil when none.
  TPalkki* FindSijoittamatonPalkki(TJakso* Jakso, TSijoittamattomatMoodi Etsinta);
  // Placing answers the head of the placed chain; Tulos is "ok", or
  // "error1" overlap, "error2" not enough hours, "error5" no such weekday.
  TPalkki* Sijoita(QString& Tulos, TJakso* Jaksolle, int32_t Paiva, int32_t Alkaa, int32_t Kesto,
                   const TSafeTList* Tunnit, TSalliPaallekkaisyys Paallekkaisyys, TSijoittamattomatMoodi Etsinta,
                   const QString& Tekija);
  TPalkki* Sijoita(QString& Tulos, TJakso* Jaksolle, int32_t Paiva, int32_t Alkaa, int32_t Kesto,
                   TSijGridTunti* Tunti, TSalliPaallekkaisyys Paallekkaisyys, TSijoittamattomatMoodi Etsinta,
                   const QString& Tekija);
  TPalkki* Sijoita(QString& Tulos, TJakso* Jaksolle, int32_t Paiva, int32_t Alkaa, int32_t Kesto,
                   const TSafeTList* Tunnit, TSalliPaallekkaisyys Paallekkaisyys, TSijoittamattomatMoodi Etsinta,
                   const TPalkkiProperties& PalkkiProperties, const QString& Tekija);
  bool Resize(QString& Tulos, int32_t Alkaa, int32_t Kesto, const TSafeTList* Tunnit,
              TSalliPaallekkaisyys Paallekkaisyys, TSijoittamattomatMoodi Etsinta, const QString& Tekija);
  // Takes the chain's placement away; a reservation or a virtual placement
  // is deleted (nil answered); else the unplaced bar holding the hours.
  TPalkki* PoistaSijoitus(TSijoittamattomatMoodi Etsinta);
  TPalkki* Jaksota(TJakso* Jaksolle, TMurtoLuku JaksVvt, TPalkki* NollaPalkki, bool EstaMiinus);
  TPalkki* JaksotaErotus(TJakso* Jaksolle, TMurtoLuku EroVvt, TJakso* UusiJakso, TJakso* VanhaJakso);
  TMurtoLuku SijoittamattaVvt();
  bool ChangePalkinVvt(TMurtoLuku UusiKesto);
  // Placed start and end minute (0 unplaced), at most 1440.
  int32_t SijoitusAlkaa() const;
  int32_t SijoitusLoppuu() const;
  int32_t SijoitusMinuutteja() const;
  int32_t EmoSijoitusAlkaa() const;
  int32_t EmoSijoitusLoppuu() const;
  int32_t PvmAlkaa(TLaskentaTila Moodi);
  int32_t PvmLoppuu(TLaskentaTila Moodi);
  bool OsuuJaksolle(const TPvmArray& EtsiPaivat, int32_t PiilotaAlkaen, TJakso* VainJakso);
  bool NaytaSijoitusJaksolla(const TJakso* NaytettavaJakso) const;
  bool SamatPaivat(const TPvmArray& Verrattavat) const;
  bool SamaSijoitusAika(const TPalkki* Sij) const;
  bool SamaSijoitusAika(const TPalkki* Sij, const TPvmArray& SijPaivat) const;
  void ChangeGridTunnit(const TSafeTList* UudetTunnit);
  std::unique_ptr<TSafeTList> GetBasicGridTunnit() const;
  bool IsVaihtoehtoinenAikaEnabled() const;
  TKiertoTuntiPositio* KiertoTuntiPositio() const;
  bool IsSijoitettuKiertoTuntiPositoon(const TKiertoTuntiPositio* Positio);
  bool IsReunatunti();
  std::unique_ptr<TSafeTList> ReunatuntiOppResurssit();
  // 1 lessons after only, 2 before only, -2 both, -1 neither, 0 not an
  // edge lesson or not placed.
  int32_t ReunatuntiSuunta();
  // New chains copied from this chain: unplaced with a measure, or for a
  // period with the tray name and lead number.
  TPalkki* UusiSijoittamatonKopio(TJakso* Jakso, TMurtoLuku Vvt);
  TPalkki* UusiJaksoKopio(TJakso* Jakso, TMurtoLuku Vvt);

  // --- splitting, joining and reordering chains (VakriBaseKetjut.cpp) ---
  // Detaches one bar; answers the remaining chain's head (the bar itself
  // when it was alone).
  TPalkki* Erota(TPalkki* Erotettava);
  // A new parallel chain of EroVvt hours; this bar for all the unplaced
  // hours, nil for more.
  TPalkki* ErotaAikaa(TMurtoLuku EroVvt);
  TPalkki* ErotaLkm(TPalkki* Erotettava, int32_t Lkm);
  TPalkki* ErotaMonta(const TSafeTList* Erotettavat);
  TPalkki* ErotaLuokat(const TSafeTList* Erotettavat, bool YhdistaErotetut);
  // Group codes "SAMA" keep the code unchanged.
  TPalkki* ErotaOppilaat(const TSafeTList* Tuplat, const QString& RyhTunnus1, const QString& RyhTunnus2, bool Single);
  // Nil when refused; nothing changes then.
  TPalkki* Yhdista(TPalkki* Yhdistettava, TSalliTuplat TuplaSaanto, TPalkki* YhdKohta, bool YhdistaIdenttinen);
  TPalkki* YhdistaIdenttinenPalkki(TPalkki* Yhdistettava);
  void YhdistaSamatRyhmat();
  void SiirraPalkissa(TPalkki* Siirrettava, int32_t Kohta, int32_t Lkm);
  // New lists below are the caller's.
  std::unique_ptr<TSafeTList> TuplaOppValinnat(TPalkki* Yhdistettava, bool Single);
  int32_t TuplaOppValintoja(TPalkki* Yhdistettava);
  std::unique_ptr<TSafeTList> TuplaMuutResurssit(TPalkki* Yhdistettava, bool Single);
  int32_t TuplaMuitaResursseja(TPalkki* Yhdistettava);
  int32_t TuplaResursseja(TPalkki* Yhdistettava, bool Single);
  void LaskeTuplatVapaatSopivat(TPalkki* Yhdistettava, int32_t& Tuplia, int32_t& Vapaana, int32_t& Sopii, bool Single);
  bool EtsiMuutTuplat(TPalkki* Yhdistettava, QString& Opt, QString& Hne, QString& Hlo, QString& Muu, bool Single);

  TPalkki* KetjuNext = nullptr;
  TPalkki* KetjuPrev = nullptr;
  TPalkki* VirtualLink = nullptr;
  TPvmArray Paivat;

 protected:
  void VapautaTarjSijoitukset();
  void VapautaVirtualLink();
  TOppilas* GetOppilasSingle(int32_t Index) const;

  TJakso* FJakso = nullptr;
  TRyhma* FRyhma = nullptr;
  std::unique_ptr<TSafeTList> FMuutResurssit;
  std::unique_ptr<TSafeTList> FOppResurssit;
  int32_t FKesto = 0;
  QString FNimi;
  uint16_t FPaiva = 0;
  uint16_t FAlkaa = 0;
  uint32_t FCrc = 0;
  TTarjotin* FTarjotin = nullptr;
  std::unique_ptr<TSafeTList> FGridTunnit;
  TKurssiTyyppi* FKurssiTyyppi = nullptr;
  TSijoitusTyyppi* FSijoitusTyyppi = nullptr;
  QString FTarjotinNimi;
  QString FJohtoNumero;
  std::unique_ptr<TSafeTList> FTarjSijoitukset;
  bool FIsLahiopetus = false;
  std::unique_ptr<TSafeTList> FPalkinResurssienTiedot;
  int32_t FTAMoodi = 0;
  TMurtoLuku FVvt = 0;
  // --- bar data fields (VakriBasePalkki.cpp) ---
  QString FLisatietoja;
  QString FMuistiinpanot;
  QString FTiedosto;
  uint32_t FToistoId = 0;
  TVariList FVarit;
  QString FTempTunnistus;
  uint32_t FCrcSimple = 0;
  uint32_t FCrcTarjotin = 0;
  uint32_t FCrcEditori = 0;
  uint32_t FCrcResurssit = 0;
  QString FTekijanTunniste;
  TDateTime FTekijanTimeStamp = 0;
  QString FMuokkaajanTunniste;
  TDateTime FMuokkaajanTimeStamp = 0;
  QString FGlobTunniste;
  QString FTunnus;
  int32_t FVoimassaoloAlk = 0;
  int32_t FVoimassaoloLop = 0;
  QByteArray FPalkinResurssienTiedotBuffer;
};

// Per-resource data of a bar (type 34).
class TPalkinResurssinTieto : public TVakriBaseClass {
 public:
  TResurssi* Resurssi() const { return FResurssi; }
  void SetResurssi(TResurssi* value) { FResurssi = value; }
  TKurssiTyyppi* KurssiTyyppi() const { return FKurssiTyyppi; }
  void SetKurssiTyyppi(TKurssiTyyppi* value) { FKurssiTyyppi = value; }
  TSijoitusTyyppi* SijoitusTyyppi() const { return FSijoitusTyyppi; }
  void SetSijoitusTyyppi(TSijoitusTyyppi* value) { FSijoitusTyyppi = value; }
  int32_t TAMoodi() const { return FTAMoodi; }
  void SetTAMoodi(int32_t value) { FTAMoodi = value; }
  const QString& KustannusPaikka() const { return FKustannusPaikka; }
  void SetKustannusPaikka(const QString& value) { FKustannusPaikka = value; }
  const QString& Laskutunniste1() const { return FLaskutunniste1; }
  void SetLaskutunniste1(const QString& value) { FLaskutunniste1 = value; }
  const QString& Laskutunniste2() const { return FLaskutunniste2; }
  void SetLaskutunniste2(const QString& value) { FLaskutunniste2 = value; }
  const QString& Laskutunniste3() const { return FLaskutunniste3; }
  void SetLaskutunniste3(const QString& value) { FLaskutunniste3 = value; }
  const QString& TiliNumero() const { return FTiliNumero; }
  void SetTiliNumero(const QString& value) { FTiliNumero = value; }

  QByteArray CrcBuf() const override;
  void Clear();
  // Copies the content into a new unregistered object.
  TPalkinResurssinTieto* Kloonaa() const;
  bool IsEmpty() const;
  bool Identtinen(const TPalkinResurssinTieto* Toinen) const;
  bool Identtinen(TPalkki* Palkki) const;
  QString Laskutunniste(const TVakriLaskuTunnisteet& Osat, const QString& Erotin) const;
  void SplitLaskutunniste(const QString& Pala, const QString& Erotin, bool UpdateMode);
  bool OverrideLaskutunniste(const TVakriLaskuTunnisteet& Osat) const;
  QString TAMoodiCaption() const { return TAMoodiNimi(FTAMoodi); }

 protected:
  TResurssi* FResurssi = nullptr;
  TKurssiTyyppi* FKurssiTyyppi = nullptr;
  TSijoitusTyyppi* FSijoitusTyyppi = nullptr;
  QString FKustannusPaikka;
  QString FLaskutunniste1;
  QString FLaskutunniste2;
  QString FLaskutunniste3;
  QString FTiliNumero;
  int32_t FTAMoodi = 0;
};

// ===========================================================================
// Courses, periods, trays, grids, rotating schemes, types
// ===========================================================================

class TKurssi : public TVakriBaseClass {
 public:
  TKurssi();
  ~TKurssi() override;

  int32_t SelkarKorttiNro() const { return FSelkarKorttiNro; }
  void SetSelkarKorttiNro(int32_t value) { FSelkarKorttiNro = value; }
  const QString& Tunnistus() const { return FTunnistus; }
  void SetTunnistus(const QString& value) { FTunnistus = value; }
  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  const QString& Lyhenne() const { return FLyhenne; }
  void SetLyhenne(const QString& value) { FLyhenne = value; }
  const QString& Opsi() const { return FOpsi; }
  void SetOpsi(const QString& value) { FOpsi = value; }
  const QString& LkAste() const { return FLkAste; }
  void SetLkAste(const QString& value) { FLkAste = value; }
  TSafeTList* Ryhmat() const { return FRyhmat.get(); }
  TSafeTList* Valinnat() const { return FValinnat.get(); }
  // Default resources of the course's groups.
  TSafeTList* Resurssit() const { return FResurssit.get(); }
  TKurssiTyyppi* KurssiTyyppi() const { return FKurssiTyyppi; }
  void SetKurssiTyyppi(TKurssiTyyppi* value) { FKurssiTyyppi = value; }
  TSijoitusTyyppi* SijoitusTyyppi() const { return FSijoitusTyyppi; }
  void SetSijoitusTyyppi(TSijoitusTyyppi* value) { FSijoitusTyyppi = value; }
  TJaksoJarj* ArviointiKerrat() const { return FArviointiKerrat; }
  void SetArviointiKerrat(TJaksoJarj* value) { FArviointiKerrat = value; }
  // The course-type name of old data, before it became a reference.
  const QString& KurssiTyyppiText() const { return FKurssiTyyppiText; }
  void SetKurssiTyyppiText(const QString& value) { FKurssiTyyppiText = value; }
  // Contact teaching is in use when the derived amount is not zero.
  bool LahiopetusKaytossa() const;
  // Weekly hours.
  TMurtoLuku Vvt() const { return FVvt; }
  void SetVvt(TMurtoLuku value) { FVvt = value; }

  QString Caption() const override;
  void UpdateSortedLists() override;

  void AddRyhma(TRyhma* Ryhma);
  void DelRyhma(TRyhma* Ryhma);
  bool AddOppValinta(TResurssi* Res);
  bool DelOppValinta(TResurssi* Res);
  void ClearTempJaksot();

  // --- defaults, selections, bulk groups (VakriBaseKurssi.cpp) ---
  int32_t MinObsolete() const { return FMin; }
  void SetMinObsolete(int32_t value) { FMin = value; }
  const QString& Yksikko() const { return FYksikko; }
  void SetYksikko(const QString& value) { FYksikko = value; }
  const TVariList& Varit() const { return FVarit; }
  bool VaritMaaritelty() const { return TVakriColors::IsDefined(FVarit); }
  void SetVarit(int32_t Vari1, int32_t Vari2);
  int32_t OpetusTapa() const { return FOpetusTapa; }
  void SetOpetusTapa(int32_t value) { FOpetusTapa = value; }
  const TIntegerArray& KurssiNumerot() const { return FKurssiNumerot; }
  const QString& KurssiKoodi() const { return FKurssiKoodi; }
  void SetKurssiKoodi(const QString& value) { FKurssiKoodi = value; }
  TSafeTList* DefaultResurssit() const { return FResurssit.get(); }
  TMurtoLuku ArviointiVali() const { return FArviointiVali; }
  void SetArviointiVali(TMurtoLuku value) { FArviointiVali = value; }
  int32_t ArviointiKertoja() const;
  int32_t KurssinArviointiKertoja() const { return FArviointiKertoja; }
  void SetArviointiKertoja(int32_t value) { FArviointiKertoja = value; }
  bool IsAineittainen() const { return ArviointiKertoja() > 1; }
  TMurtoLuku Lahiopetus() const;
  TMurtoLuku KurssinLahiopetus() const { return FLahiopetus; }
  void SetLahiopetus(TMurtoLuku value) { FLahiopetus = value; }

  QString LyhCaption() const override;
  QString LongCaption() const override;
  QByteArray CrcBuf() const override;
  void AnnounceChange() override;

  void SiirraValinnatKurssiin(TRyhma* LahdeRyhma);
  // New lists; the caller frees them.
  TSafeTList* GetOppilaat(const TKurssiValinnatMode& Mode) const;
  int32_t GetOppilaatCount(const TKurssiValinnatMode& Mode) const;
  // The course's group holding the student directly or through the
  // student's main class as a named sub-group; nil when none.
  TRyhma* OppilaanRyhma(const TResurssi* Opp) const;
  TSafeTList* LkList() const;
  QString LkCaption() const;
  TSafeTList* LkListKurssiValinnat() const;
  TSafeTList* LuokanRyhmat(const TLuokka* Luokka) const;
  QString GetKurssiNumerotStr(bool OnlyOne) const;
  bool SetKurssiNumerotStr(const QString& NumStr, bool CheckLkm);
  TSafeTList* KurssinDefaultResurssit(int32_t Tyyppi) const;
  int32_t KurssinDefaultResurssitCount(int32_t Tyyppi) const;
  QString KurssinDefaultResurssitCaption(int32_t Tyyppi) const;
  int32_t DefaultResurssitCount(int32_t Tyyppi) const;
  QString DefaultResurssiTunnistus(int32_t Tyyppi) const;
  bool ChangeDefaultResurssit(const QByteArray& ResurssitBuffer, int32_t Tyyppi);
  QString TALaji() const;
  QString TALajiCaption() const { return TALajiNimiCaption(TALaji()); }
  // Options: "T" numbered, "O" per student, "L" by class ("K", "D"), "P" bars.
  TRyhma* CreateRyhma(const QString& Optiot);
  bool ChangeKesto(TMurtoLuku MuutosVvt, bool MuutaLahiopetus);
  bool DelTyhjaRyhma();
  // Sets the comparisons of the selection and default lists (school set).
  void AsetaVertailut();

 protected:
  int32_t FSelkarKorttiNro = 0;
  QString FTunnistus;
  QString FNimi;
  QString FLyhenne;
  QString FOpsi;
  QString FLkAste;
  std::unique_ptr<TSafeTList> FRyhmat;
  std::unique_ptr<TSafeTList> FValinnat;
  std::unique_ptr<TSafeTList> FResurssit;
  TKurssiTyyppi* FKurssiTyyppi = nullptr;
  TSijoitusTyyppi* FSijoitusTyyppi = nullptr;
  TJaksoJarj* FArviointiKerrat = nullptr;
  QString FKurssiTyyppiText;
  TMurtoLuku FVvt = 0;
  int32_t FMin = 0;
  QString FYksikko;
  TVariList FVarit;
  int32_t FOpetusTapa = 0;
  TIntegerArray FKurssiNumerot;
  QString FKurssiKoodi;
  TMurtoLuku FLahiopetus = 0;
  TMurtoLuku FArviointiVali = 0;
  int32_t FArviointiKertoja = 0;

  // Parts of the group name by the school's naming format.
  QString NimiOsat(bool Lyhyt) const;
};

class TJaksoJarj : public TVakriBaseClass {
 public:
  TJaksoJarj();
  ~TJaksoJarj() override;

  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  // Periods by start date.
  TSafeTList* Jaksot() const { return FJaksot.get(); }
  bool HoploSalliSijoittelu() const { return FHoploSalliSijoittelu; }
  void SetHoploSalliSijoittelu(bool value) { FHoploSalliSijoittelu = value; }
  // True when this is the school's default period system.
  bool Oletus() const;
  void SetOletus(bool value) { FOletus = value; }
  bool TallennettuOletus() const { return FOletus; }

  QString Caption() const override;
  void AnnounceChange() override;
  void UpdateSortedLists() override;
  // Slots 9..11: by period number from 1; 0 out of range.
  virtual TDateTime JaksoAlkaa(int32_t JaksoNro) const;
  virtual TDateTime JaksoLoppuu(int32_t JaksoNro) const;
  virtual QString PvmCaption() const;

  void ClearTempTiedot();
  // The period whose span holds the date; nil when none. Not re-entrant.
  TJakso* FindJakso(int32_t Pvm) const;
  TJakso* FindJakso(TDateTime Pvm) const;
  int32_t Alkaa() const;
  int32_t Loppuu() const;
  int32_t Paivia() const;
  const TPvmArray& KaikkiPaivat() const;
  int32_t JaksotCount() const;
  bool IsKoeViikkoja() const;
  bool IsViikkoJJarj() const;
  TMurtoLuku LaskennallinenPituus() const;
  TMurtoLuku JaksottamattaKerroin() const;
  bool Paallekkaisyys(TPvmArray& JaksonPaivat, uint32_t JaksoIdx) const;
  bool SamaanAikaan(const TJaksoJarj* Toinen) const;

 protected:
  QString FNimi;
  std::unique_ptr<TSafeTList> FJaksot;
  bool FHoploSalliSijoittelu = false;
  bool FOletus = false;
  mutable int32_t FEtsittavaJaksoPvm = 0;
  mutable TNullableBoolean FTempIsViikkoJJarj = nbUndefined;
  mutable TNullableBoolean FTempIsKoeViikkoja = nbUndefined;
  mutable TMurtoLuku FTempLaskennallinenPituus = 0;
  mutable TMurtoLuku FTempJaksottamattaKerroin = 0;
  mutable TPvmArray FTempPaivat;
};

// A period system made for a free date range (VakriBaseAikavali.cpp): one
// period of the range's days, weekends and public holidays left out when
// asked. The system owns its period; neither is listed in the school.
class TAikavaliJaksoJarj : public TJaksoJarj {
 public:
  ~TAikavaliJaksoJarj() override;
  // The stored date, else the start (end) of the system's periods.
  int32_t EkaPaiva() const;
  void SetEkaPaiva(int32_t value) { FEkaPaiva = value; }
  int32_t VimppaPaiva() const;
  void SetVimppaPaiva(int32_t value) { FVimppaPaiva = value; }
  bool OhitaViikonloput() const { return FOhitaViikonloput; }
  void SetOhitaViikonloput(bool value) { FOhitaViikonloput = value; }
  bool OhitaArkipyhat() const { return FOhitaArkipyhat; }
  void SetOhitaArkipyhat(bool value) { FOhitaArkipyhat = value; }
  QString PvmCaption() const override;
  // Builds the period once the dates and options are set.
  void Init();
  bool SamatPaivat(int32_t Alk, int32_t Lop, bool OhitaLoput, bool OhitaPyhat) const;
  bool Identtinen(const TAikavaliJaksoJarj* Toinen) const;
  // How many of the ascending dates are days of the range.
  int32_t YhteisiaPaivia(const TPvmArray& Paivat) const;

 protected:
  int32_t FEkaPaiva = 0;
  int32_t FVimppaPaiva = 0;
  bool FOhitaViikonloput = false;
  bool FOhitaArkipyhat = false;

  // Length in weeks of the range's days, by the school's default system.
  TMurtoLuku LaskeAikavalinPituus(const TPvmArray& Paivat) const;
};

class TJakso : public TVakriBaseClass {
 public:
  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  const QString& Kuvaus() const { return FKuvaus; }
  void SetKuvaus(const QString& value) { FKuvaus = value; }
  TJaksoJarj* JaksoJarj() const { return FJaksoJarj; }
  void SetJaksoJarj(TJaksoJarj* value) { FJaksoJarj = value; }
  const TPvmArray& Paivat() const { return FPaivat; }
  // Also fills the weekday lists and drops the school's first and last day.
  void SetPaivat(const TPvmArray& value);
  const TVkoPaivat& VkoPaivat() const { return FVkoPaivat; }
  bool HoploEstetty() const { return FHoploEstetty; }
  void SetHoploEstetty(bool value) { FHoploEstetty = value; }
  // Length in weeks; 0 for an exam week.
  TMurtoLuku LaskennallinenPituus() const { return FLaskennallinenPituus; }
  void SetLaskennallinenPituus(TMurtoLuku value) { FLaskennallinenPituus = value; }
  int32_t JaksoAlkaa() const { return FPaivat.empty() ? 0 : FPaivat.front(); }
  int32_t JaksoLoppuu() const { return FPaivat.empty() ? 0 : FPaivat.back(); }

  QString Caption() const override;
  void AnnounceChange() override;
  void UpdateSortedLists() override;

  void ChangeTiedot(const QString& UusiNimi, TJaksoJarj* UusiJJarj, const TPvmArray& UPaivat, TMurtoLuku UusiPit,
                    bool Uusi);
  QString AlkaaStr(const QString& Format) const;
  QString LoppuuStr(const QString& Format) const;
  QString PvmCaption() const;
  QString PvmCaptionSort() const;
  uint32_t CrcBufJakso() const;
  TDateTime EkaPaivanPvm(int ViikonPaiva) const;
  bool IsTanaan() const;
  bool IsViikkoJakso() const;
  bool IsKoeViikko() const;
  bool IsTarjotinJakso() const;
  TMurtoLuku ViikkojaPituus() const;
  TMurtoLuku JaksotusVaikutus(const TJaksoJarj* JJarj) const;
  TJakso* NextJakso(bool HuomioiPituus) const;
  TJakso* PrevJakso(bool HuomioiPituus) const;
  bool ParitonJakso() const;

 protected:
  QString FNimi;
  QString FKuvaus;
  TJaksoJarj* FJaksoJarj = nullptr;
  TPvmArray FPaivat;
  TVkoPaivat FVkoPaivat;
  bool FHoploEstetty = false;
  TMurtoLuku FLaskennallinenPituus = 0;
};

// Checks of a web-service change in a course tray, as bits of one byte.
enum TVakriTarjotinTarkistus {
  ttTarkistaRyhmaJaTarjotinRajaukset = 1,
  ttTarkistaTarjotinIlmoittautumisAjat = 2,
  ttTarkistaSijoitusPaalleekaisyydet = 4,
  ttTarkistaVainTarjotinRajaukset = 8
};
using TVakriTarjotinTarkistukset = uint8_t;
enum TVakriValintaAction { vaNone = 0, vaAddValinta = 1, vaDelValinta = 2 };

class TTarjotin : public TVakriBaseClass {
 public:
  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  const QString& Kuvaus() const { return FKuvaus; }
  void SetKuvaus(const QString& value) { FKuvaus = value; }
  TJakso* Jakso() const { return FJakso; }
  void SetJakso(TJakso* value) { FJakso = value; }
  const QString& LuokkaHaku() const { return FLuokkaHaku; }
  void SetLuokkaHaku(const QString& value) { FLuokkaHaku = value; }
  const QString& LuokkaHakuVainLuku() const { return FLuokkaHakuVainLuku; }
  void SetLuokkaHakuVainLuku(const QString& value) { FLuokkaHakuVainLuku = value; }
  bool OpintojaksoTarjotin() const { return FOpintojaksoTarjotin; }
  void SetOpintojaksoTarjotin(bool value) { FOpintojaksoTarjotin = value; }
  bool NakyyHoplossa() const { return FNakyyHoplossa; }
  void SetNakyyHoplossa(bool value) { FNakyyHoplossa = value; }
  bool NaytaHoplossaAina() const { return FNaytaHoplossaAina; }
  void SetNaytaHoplossaAina(bool value) { FNaytaHoplossaAina = value; }
  // Limits: a study-module tray replaces them with fixed values.
  int32_t MaxValintoja() const { return FOpintojaksoTarjotin ? 0 : FMaxValintoja; }
  void SetMaxValintoja(int32_t value) { FMaxValintoja = value; }
  TMurtoLuku MaxValintojaVvt() const { return FOpintojaksoTarjotin ? MurtoEmpty() : FMaxValintojaVvt; }
  void SetMaxValintojaVvt(TMurtoLuku value) { FMaxValintojaVvt = value; }
  int32_t MaxTuplia() const { return FOpintojaksoTarjotin ? 1 : FMaxTuplia; }
  void SetMaxTuplia(int32_t value) { FMaxTuplia = value; }
  bool NaytaRyhmanOpt() const { return FNaytaRyhmanOpt; }
  void SetNaytaRyhmanOpt(bool value) { FNaytaRyhmanOpt = value; }
  bool NaytaRyhmanOppLkm() const { return FNaytaRyhmanOppLkm; }
  void SetNaytaRyhmanOppLkm(bool value) { FNaytaRyhmanOppLkm = value; }
  TDateTime IlmAlkaa() const { return FIlmAlkaa; }
  void SetIlmAlkaa(TDateTime value) { FIlmAlkaa = value; }
  TDateTime IlmLoppuu() const { return FIlmLoppuu; }
  void SetIlmLoppuu(TDateTime value) { FIlmLoppuu = value; }
  bool NakyyHoplossaMuut() const { return FNakyyHoplossaMuut; }
  void SetNakyyHoplossaMuut(bool value) { FNakyyHoplossaMuut = value; }
  int32_t MaxValintojaMuut() const { return FOpintojaksoTarjotin ? 0 : FMaxValintojaMuut; }
  void SetMaxValintojaMuut(int32_t value) { FMaxValintojaMuut = value; }
  TMurtoLuku MaxValintojaVvtMuut() const { return FOpintojaksoTarjotin ? MurtoEmpty() : FMaxValintojaVvtMuut; }
  void SetMaxValintojaVvtMuut(TMurtoLuku value) { FMaxValintojaVvtMuut = value; }
  const QString& TunnusMuut() const { return FTunnusMuut; }
  void SetTunnusMuut(const QString& value) { FTunnusMuut = value; }
  TDateTime IlmLoppuuMuut() const { return FIlmLoppuuMuut; }
  void SetIlmLoppuuMuut(TDateTime value) { FIlmLoppuuMuut = value; }
  TDateTime IlmAlkaaMuut() const { return FIlmAlkaaMuut; }
  void SetIlmAlkaaMuut(TDateTime value) { FIlmAlkaaMuut = value; }
  bool SalliKurssiTuplaValinta() const { return FSalliKurssiTuplaValinta || FOpintojaksoTarjotin; }
  void SetSalliKurssiTuplaValinta(bool value) { FSalliKurssiTuplaValinta = value; }

  QString Caption() const override;
  QString LongCaption() const override;
  void UpdateSortedLists() override;
  QString JaksoCaption() const;

  // Heads of the bar chains of this tray.
  std::unique_ptr<TSafeTList> GetTarjotinPalkit() const;
  bool PalkkiExists(TPalkki* Palkki) const;
  TSijGrid* Grid() const;
  // Distinct grids of the tray placements, by first occurrence.
  std::unique_ptr<TSafeTList> Grids() const;

  bool SallittuLuokalle(const QString& Lk, TVakriUserContext Context, const QString& CustomHaku) const;
  bool NakyyLuokalle(const QString& Lk, const QString& CustomHaku) const;
  TDateTime IlmoittautuminenAlkaa(bool Ulkopuolinen) const;
  TDateTime IlmoittautuminenLoppuu(bool Ulkopuolinen) const;
  // Empty while registration is open, else "ERR2 ..." or "ERR3 ...".
  QString IlmoittautuminenSallittu(TDateTime NowDate, bool Ulkopuolinen) const;
  // Empty when the change is allowed, else an error code text.
  QString CheckMuutosSallittuHoplossa(TRyhma* Ryhma, TOppilas* Oppilas, TVakriValintaAction Valinta,
                                      bool TekijaOppilas, TVakriTarjotinTarkistukset Tarkistukset);

 protected:
  QString TarkistaRajaukset(TRyhma* Ryhma, TOppilas* Oppilas, TVakriValintaAction Valinta, bool TekijaOppilas,
                            bool ToinenTarjotin) const;
  QString TarkistaPaallekkaisyydet(TRyhma* Ryhma, TOppilas* Oppilas, TVakriValintaAction Valinta);

  QString FNimi;
  QString FKuvaus;
  TJakso* FJakso = nullptr;
  QString FLuokkaHaku;
  QString FLuokkaHakuVainLuku;
  bool FOpintojaksoTarjotin = false;
  bool FNakyyHoplossa = false;
  bool FNaytaHoplossaAina = false;
  int32_t FMaxValintoja = 0;
  TMurtoLuku FMaxValintojaVvt = 0;
  int32_t FMaxTuplia = 0;
  bool FNaytaRyhmanOpt = false;
  bool FNaytaRyhmanOppLkm = false;
  TDateTime FIlmAlkaa = 0;
  TDateTime FIlmLoppuu = 0;
  bool FNakyyHoplossaMuut = false;
  int32_t FMaxValintojaMuut = 0;
  TMurtoLuku FMaxValintojaVvtMuut = 0;
  QString FTunnusMuut;
  TDateTime FIlmLoppuuMuut = 0;
  TDateTime FIlmAlkaaMuut = 0;
  bool FSalliKurssiTuplaValinta = false;
};

class TSijGrid : public TVakriBaseClass {
 public:
  TSijGrid();
  ~TSijGrid() override;

  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  // Days by column index; an entry may be nil.
  TSafeTList* Paivat() const { return FPaivat.get(); }
  int32_t Paivia() const { return FPaivat->Count(); }
  bool MinuutitOletuksena() const { return FMinuutitOletus; }
  void SetMinuutitOletuksena(bool value) { FMinuutitOletus = value; }
  // The placement window's choice while the program runs, else the default.
  bool CurrentMinuutitOletuksena() const;
  void SetCurrentMinuutitOletuksena(bool value) { FCurrentMinuutitOletus = value ? 1 : 0; }
  int32_t TuntiNumerotAlkaa() const { return FTuntiNumAlk; }
  void SetTuntiNumerotAlkaa(int32_t value) { FTuntiNumAlk = value; }
  // Own tables and minutes, else the school's.
  const TIntegerArray& KestoArray() const;
  void SetKestoArray(const TIntegerArray& value) { FKestoArray = value; }
  const TIntegerArray& PauseArray() const;
  void SetPauseArray(const TIntegerArray& value) { FPauseArray = value; }
  int32_t MinsPerVvt() const;
  void SetMinsPerVvt(int32_t value) { FMinsPerVvt = value; }
  TMurtoLuku JaksotusKerroin() const;
  void SetJaksotusKerroin(TMurtoLuku value) { FJaksotusKerroin = value; }
  const TIntegerArray& GridinKestoArray() const { return FKestoArray; }
  const TIntegerArray& GridinPauseArray() const { return FPauseArray; }
  int32_t GridinMinsPerVvt() const { return FMinsPerVvt; }
  TMurtoLuku GridinJaksotusKerroin() const { return FJaksotusKerroin; }

  QString Caption() const override;
  QString LongCaption() const override;

  void PaivitaAjat() const;
  int32_t TunnitAlkaa() const;
  int32_t TunnitLoppuu() const;
  TMurtoLuku GetMinuuttiVvt(int32_t Kesto) const;
  bool ConvertSijGrid() const;
  TSijGridPaiva* GetPaiva(int32_t Paiva) const;
  // The day template: the first day that is not nil.
  TSijGridPaiva* PaivaGrid() const;
  void SetPaivat(TSijGridPaiva* Ma, TSijGridPaiva* Ti, TSijGridPaiva* Ke, TSijGridPaiva* Tor, TSijGridPaiva* Pe,
                 TSijGridPaiva* La, TSijGridPaiva* Su);
  int32_t Tunteja() const;
  int32_t TuntiLkm() const;
  int32_t Taukoja() const;
  bool NaytaTuntinumerot() const { return FTuntiNumAlk >= 0; }
  int32_t GetTuntiNumero(const TSijGridTunti* Tunti) const;
  TMurtoLuku Vvt() const;
  std::unique_ptr<TSafeTList> GetVaihtoEhtoisetTunnit() const;
  bool IsVaihtoEhtoisiaTunteja() const;
  bool IsDefault() const;
  // Real slots touching EkaMin..VikaMin, on VainPaiva only when above 0.
  std::unique_ptr<TSafeTList> GetTunnit(int32_t EkaMin, int32_t VikaMin, int32_t VainPaiva) const;
  // Paiva is a column index; nil outside the days or for an empty day.
  std::unique_ptr<TSafeTList> HaeTunnit(int32_t Paiva, int32_t Alkaa, int32_t Loppuu) const;
  TSijGridTunti* HaeTunti(int32_t Paiva, int32_t Alkaa, int32_t Loppuu) const;
  // The caller owns the list and its TSijMahdollisuus objects.
  std::unique_ptr<TSafeObjectList> InitSijMahdollisuudet(const TJakso* Jakso) const;

 protected:
  std::unique_ptr<TSafeTList> FPaivat;
  QString FNimi;
  mutable int32_t FAlkaa = 0;
  mutable int32_t FLoppuu = 0;
  bool FMinuutitOletus = false;
  int32_t FCurrentMinuutitOletus = -1;
  int32_t FTuntiNumAlk = -1;
  TIntegerArray FKestoArray;
  TIntegerArray FPauseArray;
  int32_t FMinsPerVvt = 0;
  TMurtoLuku FJaksotusKerroin = MurtoOne();
};

class TSijGridPaiva : public TVakriBaseClass {
 public:
  TSijGridPaiva();
  ~TSijGridPaiva() override;

  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  // Real and alternative slots by start minute.
  TSafeTList* Tunnit() const { return FTunnit.get(); }

  QString Caption() const override;

  int32_t RealTunnitCount() const;
  TSijGridTunti* GetRealTunti(int32_t Index) const;
  int32_t Alkaa() const;
  int32_t Loppuu() const;
  int32_t Taukoja() const;
  bool CheckTuntiPaallekkaisyys(int32_t Alkaa, int32_t Loppuu, const TSijGridTunti* Ohitettava) const;
  int32_t GetTuntiTyyppi(int32_t Alkaa, int32_t Loppuu) const;
  // Slots at positions Eka..Vika; nil for a range outside the list.
  std::unique_ptr<TSafeTList> HaeTunnit(int32_t Eka, int32_t Vika) const;
  TSijGrid* Grid() const;

 protected:
  QString FNimi;
  std::unique_ptr<TSafeTList> FTunnit;
};

class TSijGridTunti : public TVakriBaseClass {
 public:
  int32_t TuntiTyyppi() const { return FTuntiTyyppi; }
  void SetTuntiTyyppi(int32_t value) { FTuntiTyyppi = value; }
  int32_t Alkaa() const { return FAlkaa; }
  void SetAlkaa(int32_t value) { FAlkaa = value; }
  int32_t Kesto() const { return FKesto; }
  void SetKesto(int32_t value) { FKesto = value; }
  int32_t Loppuu() const { return FAlkaa + FKesto; }
  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  TMurtoLuku Vvt() const { return FVvt; }
  void SetVvt(TMurtoLuku value) { FVvt = value; }
  TSijGridTunti* AltTunti() const { return FAltTunti; }
  void SetAltTunti(TSijGridTunti* value) { FAltTunti = value; }
  TSijGridTunti* AltEmo() const { return FAltEmo; }
  void SetAltEmo(TSijGridTunti* value) { FAltEmo = value; }
  bool IsReal() const { return FAltEmo == nullptr; }

  QString Caption() const override;
  QString LongCaption() const override;
  QString AltCaption() const;
  TSijGridTunti* BaseTunti() { return FAltEmo ? FAltEmo : this; }
  TSijGrid* Grid() const;
  TSijGridPaiva* PaivaGrid() const;

 protected:
  int32_t FTuntiTyyppi = 0;
  int32_t FAlkaa = 0;
  int32_t FKesto = 0;
  QString FNimi;
  TMurtoLuku FVvt = 0;
  TSijGridTunti* FAltTunti = nullptr;
  TSijGridTunti* FAltEmo = nullptr;
};

// A lesson slot on one weekday, as the placement-difficulty count sees it.
class TSijMahdollisuus : public TSijGridTunti {
 public:
  TSijMahdollisuus();
  ~TSijMahdollisuus() override;

  TSafeTList* MahdOliot() const { return FMahdOliot.get(); }
  // Nil after LaskeOppLkm.
  TSafeTList* Oppilaat() const { return FOppilaat.get(); }
  int32_t Paiva() const { return FPaiva; }
  void SetPaiva(int32_t value) { FPaiva = value; }
  const QString& LkmInfo() const { return FLkmInfo; }
  void SetLkmInfo(const QString& value) { FLkmInfo = value; }
  bool KohdeLoytyi() const { return FKohdeLoytyi; }
  void SetKohdeLoytyi(bool value) { FKohdeLoytyi = value; }

  void LaskeOppLkm(int32_t LkOppilaita);

 protected:
  std::unique_ptr<TSafeTList> FMahdOliot;
  std::unique_ptr<TSafeTList> FOppilaat;
  int32_t FPaiva = 0;
  QString FLkmInfo;
  bool FKohdeLoytyi = false;
};

class TSelkarSarakeHaku : public TVakriBaseClass {
 public:
  const TPikaHakuOsumat& HakuTulokset() const { return FHakuTulokset; }
  TPikaHakuOsumat& HakuTulokset() { return FHakuTulokset; }
  int32_t Numero() const { return FNro; }
  void SetNumero(int32_t value) { FNro = value; }
  int32_t Nro() const { return FNro; }
  void SetNro(int32_t value) { FNro = value; }
  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  int32_t HakuBase() const { return FHakuBase; }
  void SetHakuBase(int32_t value) { FHakuBase = value; }
  const QString& HakuKanta() const { return FHakuKanta; }
  void SetHakuKanta(const QString& value) { FHakuKanta = value; }
  const QString& Haku() const { return FHaku; }
  // A changed query empties the hits.
  void SetHaku(const QString& value);

  QString Caption() const override;
  QString SelkarKanta() const;

 protected:
  TPikaHakuOsumat FHakuTulokset;
  int32_t FNro = 0;
  QString FNimi;
  int32_t FHakuBase = 0;
  QString FHakuKanta;
  QString FHaku;
};

class TKiertoTuntiKaavio : public TVakriBaseClass {
 public:
  TKiertoTuntiKaavio();
  ~TKiertoTuntiKaavio() override;

  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  // Sorted by name as numbers.
  TSafeTList* Positiot() const { return FPositiot.get(); }

  QString Caption() const override;
  void UpdateSortedLists() override;
  TKiertoTuntiPositio* FindPositio(const QString& PositioNimi) const;

 protected:
  QString FNimi;
  std::unique_ptr<TSafeTList> FPositiot;
};

class TKiertoTuntiPositio : public TVakriBaseClass {
 public:
  TKiertoTuntiPositio();
  ~TKiertoTuntiPositio() override;

  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  TKiertoTuntiKaavio* Kaavio() const { return FKaavio; }
  void SetKaavio(TKiertoTuntiKaavio* value) { FKaavio = value; }
  // Sorted by weekday, then start minute.
  TSafeTList* Tunnit() const { return FTunnit.get(); }

  QString Caption() const override;
  QString LongCaption() const override;
  void UpdateSortedLists() override;

  int32_t Count() const { return FTunnit->Count(); }
  TKiertoTuntiPositioTunti* GetTunti(int32_t Index) const;
  TSijGrid* Grid() const;
  TKiertoTuntiPositioTunti* FindTunti(TPalkki* Palkki) const;
  TKiertoTuntiPositioTunti* FindTunti(int32_t Paiva, TSijGridTunti* GridTunti) const;
  bool SameTunnit(const TSafeTList* Sijoitukset) const;
  uint32_t TunnitCrc() const;
  QString TunnitCaption(const QString& Erotin) const;
  TMurtoLuku Vvt() const;

 protected:
  TKiertoTuntiKaavio* FKaavio = nullptr;
  QString FNimi;
  std::unique_ptr<TSafeTList> FTunnit;
};

class TKiertoTuntiPositioTunti : public TVakriBaseClass {
 public:
  TKiertoTuntiPositio* Positio() const { return FPositio; }
  void SetPositio(TKiertoTuntiPositio* value) { FPositio = value; }
  int32_t Paiva() const { return FPaiva; }
  void SetPaiva(int32_t value) { FPaiva = value; }
  TSijGridTunti* Tunti() const { return FTunti; }
  void SetTunti(TSijGridTunti* value) { FTunti = value; }

  QString Caption() const override;
  QString LongCaption() const override;
  void UpdateSortedLists() override;

  int32_t Alkaa() const { return FTunti ? FTunti->Alkaa() : 0; }
  int32_t Loppuu() const { return FTunti ? FTunti->Loppuu() : 0; }
  int32_t Kesto() const { return Loppuu() - Alkaa(); }
  TMurtoLuku Vvt() const;

 protected:
  TKiertoTuntiPositio* FPositio = nullptr;
  int32_t FPaiva = 0;
  TSijGridTunti* FTunti = nullptr;
};

// Common base of course types and placement types.
class TVakriTyypitys : public TVakriBaseClass {
 public:
  TVakriTyypitys();

  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  const QString& Lyhenne() const { return FLyhenne; }
  void SetLyhenne(const QString& value) { FLyhenne = value; }
  const TVariList& Varit() const { return FVarit; }
  void SetVaritLista(const TVariList& value) { FVarit = value; }
  bool LasketaanHuojennuksiin() const { return FLasketaanHuojennuksiin; }
  void SetLasketaanHuojennuksiin(bool value) { FLasketaanHuojennuksiin = value; }
  bool LasketaanLaajuuksiin() const { return FLasketaanLaajuuksiin; }
  void SetLasketaanLaajuuksiin(bool value) { FLasketaanLaajuuksiin = value; }
  bool SalliPaallekkaisyydet() const { return FSalliPaallekkaisyydet; }
  void SetSalliPaallekkaisyydet(bool value) { FSalliPaallekkaisyydet = value; }
  bool HoploEstetty() const { return FHoploEstetty; }
  void SetHoploEstetty(bool value) { FHoploEstetty = value; }
  const TVakriVarausTyypit& VarausTyypit() const { return FVarausTyypit; }
  bool SalliOpetus() const { return FVarausTyypit.Contains(vtOpetus); }
  void SetSalliOpetus(bool value);
  bool SalliMuuTyo() const { return FVarausTyypit.Contains(vtMuuTyo); }
  void SetSalliMuuTyo(bool value);
  bool SalliVaraus() const { return FVarausTyypit.Contains(vtVaraus); }
  void SetSalliVaraus(bool value);
  bool EiSallittu() const { return FVarausTyypit.Empty(); }
  // -1 none allowed, 0 all three, else the set as bits 1, 2, 4.
  int32_t VarausTyyppitAsByte() const;
  void SetVarausTyyppitAsByte(int32_t value);
  QString TALaji() const { return GetTALaji(); }
  void SetTALaji(const QString& value) { FTALaji = value; }
  // -1 when not counted; else the own mode, else the school's for other work.
  int32_t TAMoodi() const;
  void SetTAMoodi(int32_t value) { FTAMoodi = value; }
  // The stored values as they are (what the card keeps).
  const QString& TyypinTALaji() const { return FTALaji; }
  int32_t TyypinTAMoodi() const { return FTAMoodi; }

  QString Caption() const override;
  // Slots 9 and 10.
  virtual QString GetTALaji() const;
  virtual bool LasketaanTyomaariin() const = 0;

  int32_t GetVari(int Idx, int32_t DefaultVari) const;
  bool VaritMaaritelty() const;
  void SetVarit(int32_t Vari1, int32_t Vari2);
  void ClearVarit() { FVarit.clear(); }
  QString TALajiCaption() const;
  QString TAMoodiCaption() const;
  bool Sallittu(int32_t Tyyppi) const;
  bool Sallittu(const TObject* Olio) const;

 protected:
  QString FLyhenne;
  QString FNimi;
  TVariList FVarit;
  bool FLasketaanHuojennuksiin = false;
  bool FLasketaanLaajuuksiin = false;
  bool FSalliPaallekkaisyydet = false;
  bool FHoploEstetty = false;
  QString FTALaji;
  TVakriVarausTyypit FVarausTyypit;
  int32_t FTAMoodi = 0;
};

class TKurssiTyyppi : public TVakriTyypitys {
 public:
  int32_t OldLahiopetusPerOv() const { return FOldLahiopetusPerOv; }
  void SetOldLahiopetusPerOv(int32_t value) { FOldLahiopetusPerOv = value; }
  TMurtoLuku LahiopetusPerOv() const { return FLahiopetusPerOv; }
  void SetLahiopetusPerOv(TMurtoLuku value) { FLahiopetusPerOv = value; }
  TMurtoLuku OheisTyoKerroin() const { return FOheisTyoKerroin; }
  void SetOheisTyoKerroin(TMurtoLuku value) { FOheisTyoKerroin = value; }
  TMurtoLuku OpetusTyoKerroin() const { return FOpetusTyoKerroin; }
  void SetOpetusTyoKerroin(TMurtoLuku value) { FOpetusTyoKerroin = value; }
  TMurtoLuku OheistyoPerOppilas() const { return FOheistyoPerOppilas; }
  void SetOheistyoPerOppilas(TMurtoLuku value) { FOheistyoPerOppilas = value; }
  TMurtoLuku OpetustyoPerOppilas() const { return FOpetustyoPerOppilas; }
  void SetOpetustyoPerOppilas(TMurtoLuku value) { FOpetustyoPerOppilas = value; }
  const QString& Laskutunniste3() const { return FLaskutunniste3; }
  void SetLaskutunniste3(const QString& value) { FLaskutunniste3 = value; }
  const QString& TiliTunnus() const { return FTiliTunnus; }
  void SetTiliTunnus(const QString& value) { FTiliTunnus = value; }
  // The five amounts to zero.
  void NollaaMaarat();

  QString Caption() const override;
  QString LyhCaption() const override;
  void UpdateSortedLists() override;
  bool LasketaanTyomaariin() const override;
  // A coefficient is set (the unset value is not the zero fraction).
  bool HuomioiTyomaaraLaskennassa() const;
  bool HuomioiOppilasmaaraLaskennassa() const;

 protected:
  int32_t FOldLahiopetusPerOv = 0;
  TMurtoLuku FLahiopetusPerOv = 0;
  TMurtoLuku FOheisTyoKerroin = 0;
  TMurtoLuku FOpetusTyoKerroin = 0;
  TMurtoLuku FOheistyoPerOppilas = 0;
  TMurtoLuku FOpetustyoPerOppilas = 0;
  QString FLaskutunniste3;
  QString FTiliTunnus;
};

class TSijoitusTyyppi : public TVakriTyypitys {
 public:
  TKurssiTyyppi* KurssiTyyppi() const { return FKurssiTyyppi; }
  void SetKurssiTyyppi(TKurssiTyyppi* value) { FKurssiTyyppi = value; }
  const QString& KustannusPaikka() const { return FKustannusPaikka; }
  void SetKustannusPaikka(const QString& value) { FKustannusPaikka = value; }
  const QString& Laskutunniste1() const { return FLaskutunniste1; }
  void SetLaskutunniste1(const QString& value) { FLaskutunniste1 = value; }
  const QString& Laskutunniste2() const { return FLaskutunniste2; }
  void SetLaskutunniste2(const QString& value) { FLaskutunniste2 = value; }
  const QString& Laskutunniste3() const { return FLaskutunniste3; }
  void SetLaskutunniste3(const QString& value) { FLaskutunniste3 = value; }
  const QString& TiliNumero() const { return FTiliNumero; }
  void SetTiliNumero(const QString& value) { FTiliNumero = value; }

  QString Caption() const override;
  QString LongCaption() const override;
  QString LyhCaption() const override;
  void UpdateSortedLists() override;
  QString GetTALaji() const override;
  bool LasketaanTyomaariin() const override;
  // Hidden only from the web service's student view.
  bool Piilotettu(TVakriUserContext Context) const;
  QString Laskutunniste(const TVakriLaskuTunnisteet& Osat, const QString& Erotin) const;
  void SplitLaskutunniste(const QString& Pala, const QString& Erotin, bool UpdateMode);

 protected:
  TKurssiTyyppi* FKurssiTyyppi = nullptr;
  QString FKustannusPaikka;
  QString FLaskutunniste2;
  QString FLaskutunniste1;
  QString FLaskutunniste3;
  QString FTiliNumero;
};

class TProjekti : public TVakriBaseClass {
 public:
  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  const QString& Lyhenne() const { return FLyhenne; }
  void SetLyhenne(const QString& value) { FLyhenne = value; }
  const QString& KustannusPaikka() const { return FKustannusPaikka; }
  void SetKustannusPaikka(const QString& value) { FKustannusPaikka = value; }
  const QString& Laskutunniste1() const { return FLaskutunniste1; }
  void SetLaskutunniste1(const QString& value) { FLaskutunniste1 = value; }
  const QString& Laskutunniste2() const { return FLaskutunniste2; }
  void SetLaskutunniste2(const QString& value) { FLaskutunniste2 = value; }

  QString Caption() const override;
  QString LyhCaption() const override;
  QString LongCaption() const override;
  void UpdateSortedLists() override;
  // The school's groups of this project; the caller frees the list.
  TSafeTList* ProjektinRyhmat() const;
  TMurtoLuku Kesto() const;
  TMurtoLuku Tyomaara() const;
  QString Laskutunniste(const TVakriLaskuTunnisteet& Osat, const QString& Erotin) const;
  void SplitLaskutunniste(const QString& Pala, const QString& Erotin, bool UpdateMode);

 protected:
  QString FNimi;
  QString FLyhenne;
  QString FKustannusPaikka;
  QString FLaskutunniste1;
  QString FLaskutunniste2;
};

class TTALaji : public TVakriBaseClass {
 public:
  TTALaji();
  ~TTALaji() override;

  // The stored name, or the school's default name for an empty one.
  QString Nimi() const;
  void SetNimi(const QString& value) { FNimi = value; }
  const QString& TALajinNimi() const { return FNimi; }
  TOpettaja* Opettaja() const { return FOpettaja; }
  void SetOpettaja(TOpettaja* value) { FOpettaja = value; }
  TTuntimaarat* Tuntimaara() const { return FTuntimaara.get(); }
  // Name, "#" and the teacher's index.
  QString Tunnistus() const;
  bool IsToisenKoulunTALaji() const { return FTyyppi == vakrityyppi::ToisenTALaji; }

  QString Caption() const override;
  QString LongCaption() const override;
  void AnnounceChange() override;

  bool IsTavoiteTunteja() const;
  int32_t Vajaus(int32_t TAMoodi) const;
  void Kloonaa(const TTALaji* TALaji);
  bool ChangeOpettaja(TOpettaja* Uusi);
  bool ChangeNimi(const QString& UusiNimi);

 protected:
  QString FNimi;
  TOpettaja* FOpettaja = nullptr;
  std::unique_ptr<TTuntimaarat> FTuntimaara;
};

class TToisenTALaji : public TTALaji {
 public:
  TToisenTALaji() { FTyyppi = vakrityyppi::ToisenTALaji; }

  uint32_t KouluId() const { return FKouluId; }
  void SetKouluId(uint32_t value) { FKouluId = value; }
  const QString& KouluNimi() const { return FKouluNimi; }
  void SetKouluNimi(const QString& value) { FKouluNimi = value; }

 protected:
  uint32_t FKouluId = 0;
  QString FKouluNimi;
};

// The details of one placement that clashes with a bar (never stored).
class TPaallekkaisyysInfo : public TObject {
 public:
  TPaallekkaisyysInfo();
  ~TPaallekkaisyysInfo() override;

  TVakriKoulu* Koulu = nullptr;
  uint32_t EmoIdx = 0;
  uint32_t SijIdx = 0;
  uint32_t PalCrc = 0;
  int32_t Paiva = 0;
  int32_t Alkaa = 0;
  int32_t Loppuu = 0;
  TPvmArray Paivat;
  QString Info;
  QString KetjuInfo;
  QString PalkkiInfo;
  QString KouluInfo;
  QString JaksoInfo;

  // The shared resources (not owned).
  TSafeTList* Tuplat() const { return FTuplat.get(); }
  void AddTuplat(const TSafeTList* Tuplat);
  // Shared resources of type code Tyyppi, all for -1.
  std::unique_ptr<TSafeTList> GetTuplat(int32_t Tyyppi) const;
  TPalkki* GetEmoPalkki() const;
  TPalkki* GetSijoitus() const;
  QString Text() const;

 private:
  std::unique_ptr<TSafeTList> FTuplat;
};

// A stretch of one weekday at which a target is not free: 0 a clash,
// 1 a closed day, 2 an edge lesson. Working object, never stored.
class TPaallekkaisyys : public TVakriBaseClass {
 public:
  TPaallekkaisyys();
  ~TPaallekkaisyys() override;

  uint16_t Paiva() const { return FPaiva; }
  void SetPaiva(uint16_t value) { FPaiva = value; }
  uint16_t Minuutti() const { return FMinuutti; }
  void SetMinuutti(uint16_t value) { FMinuutti = value; }
  int32_t Kesto() const { return FKesto; }
  void SetKesto(int32_t value) { FKesto = value < 0 ? 0 : value; }
  uint32_t PalkkiIdx() const { return FPalkkiIdx; }
  // The overlap's kind; the base's type code stays 0.
  uint8_t Tyyppi() const { return FPaallTyyppi; }
  void SetTyyppi(uint8_t value) { FPaallTyyppi = value; }
  // Owned infos, sorted, no duplicates.
  TSafeTList* Infot() const { return FInfot.get(); }
  TSafeTList* PaallekkaisyysInfot() const { return FInfot.get(); }
  bool RakennaInfot() const { return FRakennaInfot; }
  void SetRakennaInfot(bool value) { FRakennaInfot = value; }

  int32_t Alkaa() const { return FMinuutti; }
  int32_t Loppuu() const { return FMinuutti + FKesto; }
  QByteArray CrcBuf() const override;

  void AddPaallekkaisyys(TPalkki* Sij, TPalkki* Emo, const TSafeTList* Tuplat);
  void AddReunatuntiPaallekkaisyys(TPalkki* Sij, int32_t Alkaa, int32_t Loppuu);
  // Takes Paall over (its infos and itself) when it is on the same weekday.
  void Yhdista(TPaallekkaisyys* Paall);
  static bool IsPaallekkaisyys(const TPaallekkaisyysInfo* Info1, const TPaallekkaisyysInfo* Info2);
  static int32_t CompareInfot(const TPaallekkaisyysInfo* Info1, const TPaallekkaisyysInfo* Info2);

 private:
  // Sorted add; a duplicate is freed.
  void LisaaInfo(TPaallekkaisyysInfo* Info);

  uint16_t FPaiva = 0;
  uint16_t FMinuutti = 0;
  int32_t FKesto = 0;
  uint32_t FPalkkiIdx = 0;
  uint8_t FPaallTyyppi = 0;
  std::unique_ptr<TSafeTList> FInfot;
  bool FRakennaInfot = true;
};

// ===========================================================================
// School
// ===========================================================================

// One lesson of a period's lesson scheme: when a tray bar is taught, where
// its chain is placed or at its rotating-lesson position.
class TTuntikaavioTunti : public TObject {
 public:
  int32_t Paiva = 0;  // weekday 1-7
  int32_t Alkaa = 0;
  int32_t Loppuu = 0;
  QString JohtoNumero;  // the tray bar's number or the position's name
  uint32_t OrigPalkkiIdx = 0;
  uint32_t PositioIdx = 0;  // 0 for a placed lesson
};

class TVakriKoulu : public TVakriBaseClass {
 public:
  TVakriKoulu();
  ~TVakriKoulu() override;

  // --- identity and file ---
  uint32_t KouluId() const { return FKouluId; }
  void SetKouluId(uint32_t value) { FKouluId = value; }
  const QByteArray& UniqueId() const { return FUniqueId; }
  void SetUniqueId(const QByteArray& value);
  const QString& HoploTunnus() const { return FHoploTunnus; }
  const TVakriFileVersion& Version() const { return FVersion; }
  void SetVersion(const TVakriFileVersion& value) { FVersion = value; }
  const QString& Tiedosto() const { return FTiedosto; }
  void SetTiedosto(const QString& value) { FTiedosto = value; }
  const QString& SrvFileName() const { return FSrvFileName; }
  void SetSrvFileName(const QString& value) { FSrvFileName = value; }
  int32_t AsiakasNro() const { return FAsiakasNro; }
  void SetAsiakasNro(int32_t value) { FAsiakasNro = value; }
  const QString& Kuvaus() const { return FKuvaus; }
  void SetKuvaus(const QString& value) { FKuvaus = value; }
  const QString& Lisatiedot() const { return FLisatiedot; }
  void SetLisatiedot(const QString& value) { FLisatiedot = value; }
  bool Update() const { return FUpdate; }
  void SetUpdate(bool value) { FUpdate = value; }
  TKouluActiveStatus ActiveStatus() const { return FActiveStatus; }
  void SetActiveStatus(TKouluActiveStatus value) { FActiveStatus = value; }
  bool Active() const { return FActiveStatus == asActive; }
  TDateTime LastVarmariPvm() const { return FLastVarmariPvm; }
  void SetLastVarmariPvm(TDateTime value) { FLastVarmariPvm = value; }
  const TConvertParams& ConvertParams() const { return FConvertParams; }
  void SetConvertParams(const TConvertParams& value) { FConvertParams = value; }
  const QByteArray& FilePassword() const { return FFilePassword; }
  void SetFilePassword(const QByteArray& value) { FFilePassword = value; }
  bool AskFilePasswdInLogin() const { return FAskFilePasswdInLogin; }
  void SetAskFilePasswdInLogin(bool value) { FAskFilePasswdInLogin = value; }

  // --- calendar and lesson time ---
  int32_t TuntiPituus() const { return FTuntiPituus; }
  void SetTuntiPituus(int32_t value) { FTuntiPituus = value; }
  int32_t WeekStartDay() const { return FWeekStartDay; }
  void SetWeekStartDay(int32_t value) { FWeekStartDay = value; }
  // The stored first and last day; 0 = to be worked out.
  // The stored date, else the earliest start (latest end) of the period
  // systems, which is then stored.
  TDateTime EkaPaiva() const;
  void SetEkaPaiva(TDateTime value) { FEkaPaiva = value; }
  TDateTime VikaPaiva() const;
  void SetVikaPaiva(TDateTime value) { FVikaPaiva = value; }
  TDateTime LukkariHidePvm() const { return FLukkariHidePvm; }
  void SetLukkariHidePvm(TDateTime value) { FLukkariHidePvm = value; }
  TDateTime LukkariHidePvmOpp() const { return FLukkariHidePvmOpp; }
  void SetLukkariHidePvmOpp(TDateTime value) { FLukkariHidePvmOpp = value; }
  uint32_t CurrJaksoIdx() const { return FCurrJaksoIdx; }
  void SetCurrJaksoIdx(uint32_t value) { FCurrJaksoIdx = value; }
  uint32_t CurrGridIdx() const { return FCurrGridIdx; }
  void SetCurrGridIdx(uint32_t value) { FCurrGridIdx = value; }
  TSijGrid* DefaultGrid() const { return FDefaultGrid; }
  void SetDefaultGrid(TSijGrid* value) { FDefaultGrid = value; }
  TJaksoJarj* DefaultJaksoJarj() const { return FDefaultJaksoJarj; }
  void SetDefaultJaksoJarj(TJaksoJarj* value) { FDefaultJaksoJarj = value; }
  TJaksoJarj* DefaultJaksoJarjHoplossa() const { return FDefaultJaksoJarjHoplossa; }
  void SetDefaultJaksoJarjHoplossa(TJaksoJarj* value) { FDefaultJaksoJarjHoplossa = value; }
  TJakso* DefaultJakso() const { return FDefaultJakso; }
  void SetDefaultJakso(TJakso* value) { FDefaultJakso = value; }

  // --- presentation of names ---
  const QString& RyhmaErotin() const { return FRyhmaErotin; }
  void SetRyhmaErotin(const QString& value) { FRyhmaErotin = value; }
  bool RyhmatunnusEteen() const { return FRyhmatunnusEteen; }
  void SetRyhmatunnusEteen(bool value) { FRyhmatunnusEteen = value; }
  uint8_t RyhmaNumerointi() const { return FRyhmaNumerointi; }
  void SetRyhmaNumerointi(uint8_t value) { FRyhmaNumerointi = value; }
  uint8_t RyhmaNimiFormat() const { return FRyhmaNimiFormat; }
  void SetRyhmaNimiFormat(uint8_t value) { FRyhmaNimiFormat = value; }
  uint8_t LuokkaNimiFormat() const { return FLuokkaNimiFormat; }
  void SetLuokkaNimiFormat(uint8_t value) { FLuokkaNimiFormat = value; }
  bool UseLongCaptions() const { return FUseLongCaptions; }
  void SetUseLongCaptions(bool value) { FUseLongCaptions = value; }
  bool SortResCaptionsByName() const { return FSortResCaptionsByName; }
  void SetSortResCaptionsByName(bool value) { FSortResCaptionsByName = value; }
  bool DisplayMinutesAsDesimal() const { return FDisplayMinutesAsDesimal; }
  void SetDisplayMinutesAsDesimal(bool value) { FDisplayMinutesAsDesimal = value; }
  bool TulostaKuvaus() const { return FTulostaKuvaus; }
  void SetTulostaKuvaus(bool value) { FTulostaKuvaus = value; }

  // --- publication and web service ---
  bool JulkinenVakri() const { return FJulkinenVakri; }
  void SetJulkinenVakri(bool value) { FJulkinenVakri = value; }
  bool JulkinenHoplo() const { return FJulkinenHoplo; }
  void SetJulkinenHoplo(bool value) { FJulkinenHoplo = value; }
  bool JulkinenKaikkiKoulut() const { return FJulkinenKaikkiKoulut; }
  void SetJulkinenKaikkiKoulut(bool value) { FJulkinenKaikkiKoulut = value; }
  bool JulkinenICSVienti() const { return FJulkinenICSVienti; }
  void SetJulkinenICSVienti(bool value) { FJulkinenICSVienti = value; }
  const QString& JulkinenICSFolder() const { return FJulkinenICSFolder; }
  void SetJulkinenICSFolder(const QString& value) { FJulkinenICSFolder = value; }
  bool HoploSalliRyhmienSijoittelu() const { return FHoploSalliRyhmienSijoittelu; }
  void SetHoploSalliRyhmienSijoittelu(bool value) { FHoploSalliRyhmienSijoittelu = value; }
  bool HoploSalliVaraustenSijoittelu() const { return FHoploSalliVaraustenSijoittelu; }
  void SetHoploSalliVaraustenSijoittelu(bool value) { FHoploSalliVaraustenSijoittelu = value; }
  bool HoploSalliTehtavienSijoittelu() const { return FHoploSalliTehtavienSijoittelu; }
  void SetHoploSalliTehtavienSijoittelu(bool value) { FHoploSalliTehtavienSijoittelu = value; }
  bool HoploSalliOminaisuudet() const { return FHoploSalliOminaisuudet; }
  void SetHoploSalliOminaisuudet(bool value) { FHoploSalliOminaisuudet = value; }
  bool HoploSalliJaksottamattomat() const { return FHoploSalliJaksottamattomat; }
  void SetHoploSalliJaksottamattomat(bool value) { FHoploSalliJaksottamattomat = value; }
  bool HoploSalliMenneidenMuokkaus() const { return FHoploSalliMenneidenMuokkaus; }
  void SetHoploSalliMenneidenMuokkaus(bool value) { FHoploSalliMenneidenMuokkaus = value; }
  bool HoploEstaRyhmaMaxOppLkmYlitys() const { return FHoploEstaRyhmaMaxOppLkmYlitys; }
  void SetHoploEstaRyhmaMaxOppLkmYlitys(bool value) { FHoploEstaRyhmaMaxOppLkmYlitys = value; }
  uint8_t HoploNaytaRyhmaNimiFormat() const { return FHoploNaytaRyhmaNimiFormat; }
  void SetHoploNaytaRyhmaNimiFormat(uint8_t value) { FHoploNaytaRyhmaNimiFormat = value; }
  uint8_t HoploUserRyhmaNimiFormat() const { return FHoploUserRyhmaNimiFormat; }
  void SetHoploUserRyhmaNimiFormat(uint8_t value) { FHoploUserRyhmaNimiFormat = value; }
  bool HoploNaytaSijoitustenLisatiedot() const { return FHoploNaytaSijoitustenLisatiedot; }
  void SetHoploNaytaSijoitustenLisatiedot(bool value) { FHoploNaytaSijoitustenLisatiedot = value; }
  bool HoploNaytaSijoitustenMuistiinpanot() const { return FHoploNaytaSijoitustenMuistiinpanot; }
  void SetHoploNaytaSijoitustenMuistiinpanot(bool value) { FHoploNaytaSijoitustenMuistiinpanot = value; }
  bool HoploNaytaSijoitustenLuokat() const { return FHoploNaytaSijoitustenLuokat; }
  void SetHoploNaytaSijoitustenLuokat(bool value) { FHoploNaytaSijoitustenLuokat = value; }
  uint8_t HoploNaytaSijoitustenVariFormat() const { return FHoploNaytaSijoitustenVariFormat; }
  void SetHoploNaytaSijoitustenVariFormat(uint8_t value) { FHoploNaytaSijoitustenVariFormat = value; }
  uint8_t HoploNaytaTarjottimenVariFormat() const { return FHoploNaytaTarjottimenVariFormat; }
  void SetHoploNaytaTarjottimenVariFormat(uint8_t value) { FHoploNaytaTarjottimenVariFormat = value; }
  bool HoploSalliTulosteet() const { return FHoploSalliTulosteet; }
  void SetHoploSalliTulosteet(bool value) { FHoploSalliTulosteet = value; }
  bool JulkinenHoploChanged() const { return FJulkinenHoploChanged; }
  void SetJulkinenHoploChanged(bool value) { FJulkinenHoploChanged = value; }
  bool JulkinenKaikkiKoulutChanged() const { return FJulkinenKaikkiKoulutChanged; }
  void SetJulkinenKaikkiKoulutChanged(bool value) { FJulkinenKaikkiKoulutChanged = value; }

  // --- groups, workload and placement limits (arithmetic elsewhere) ---
  int32_t MinRyhmaKoko() const { return FMinRyhmaKoko; }
  void SetMinRyhmaKoko(int32_t value) { FMinRyhmaKoko = value; }
  int32_t MaxRyhmaKoko() const { return FMaxRyhmaKoko; }
  void SetMaxRyhmaKoko(int32_t value) { FMaxRyhmaKoko = value; }
  TMurtoLuku OpetustyoViikot() const { return FOpetustyoViikot; }
  // The teaching weeks; 38 when not set.
  TMurtoLuku OpetustyoViikotTaiOletus() const;
  // Shown name of the school's default (teaching) work-time type.
  QString TALajiCaption() const { return TALajiNimiCaption(FTALaji); }
  // Default mode of other work; 1 when not set.
  int32_t TAMoodiMuuTyoTaiOletus() const { return FTAMoodiMuuTyo > 0 ? FTAMoodiMuuTyo : 1; }
  // The chosen default period system, else the first; nil when none.
  TJaksoJarj* OletusJaksoJarj() const;
  // The group-naming format in force.
  uint8_t GetRyhmaNimiFormat() const { return FRyhmaNimiFormat; }
  int32_t CompareString(const QString& A, const QString& B) const;
  // Removes Item from List and adds it again sorted; announces the school
  // when its place changed.
  void ResortItem(TSafeTList* List, TVakriBaseClass* Item);
  // Every placed bar of the period takes the period's dates on its weekday.
  void UudelleenSijoitaJaksonPalkit(TJakso* Jak);
  void SetOpetustyoViikot(TMurtoLuku value) { FOpetustyoViikot = value; }
  bool LaskeExactTyomaaraPaivat() const { return FLaskeExactTyomaaraPaivat; }
  void SetLaskeExactTyomaaraPaivat(bool value) { FLaskeExactTyomaaraPaivat = value; }
  int32_t ArviointiKerratMode() const { return FArviointiKerratMode; }
  void SetArviointiKerratMode(int32_t value) { FArviointiKerratMode = value; }
  const QString& TALaji() const { return FTALaji; }
  void SetTALaji(const QString& value) { FTALaji = value; }
  int32_t TAMoodiOpetus() const { return FTAMoodiOpetus; }
  void SetTAMoodiOpetus(int32_t value) { FTAMoodiOpetus = value; }
  int32_t TAMoodiMuuTyo() const { return FTAMoodiMuuTyo; }
  void SetTAMoodiMuuTyo(int32_t value) { FTAMoodiMuuTyo = value; }
  TMurtoLuku JaksotusKerroinRaw() const { return FJaksotusKerroin; }
  void SetJaksotusKerroinRaw(TMurtoLuku value) { FJaksotusKerroin = value; }
  int32_t MinSijoitteluMinsPerVvt() const { return FMinSijoitteluMinsPerVvt; }
  void SetMinSijoitteluMinsPerVvt(int32_t value) { FMinSijoitteluMinsPerVvt = value; }
  const TIntegerArray& MinSijoitteluKestoArray() const { return FMinSijoitteluKestoArray; }
  void SetMinSijoitteluKestoArray(const TIntegerArray& value) { FMinSijoitteluKestoArray = value; }
  const TIntegerArray& MinSijoitteluPauseArray() const { return FMinSijoitteluPauseArray; }
  void SetMinSijoitteluPauseArray(const TIntegerArray& value) { FMinSijoitteluPauseArray = value; }

  // --- column, menu and print settings (VakriBaseAsetukset.cpp) ---
  // The family text of a column number; empty for numbers of no family.
  const QByteArray& SarakeStr(int32_t SarNro) const;
  void SetSarakeStr(int32_t SarNro, const QByteArray& value);
  const QByteArray& OppSarStr() const { return SarakeStr(100); }
  void SetOppSarStr(const QByteArray& value) { SetSarakeStr(100, value); }
  const QByteArray& LktSarStr() const { return SarakeStr(200); }
  void SetLktSarStr(const QByteArray& value) { SetSarakeStr(200, value); }
  const QByteArray& OpeSarStr() const { return SarakeStr(300); }
  void SetOpeSarStr(const QByteArray& value) { SetSarakeStr(300, value); }
  const QByteArray& HneSarStr() const { return SarakeStr(400); }
  void SetHneSarStr(const QByteArray& value) { SetSarakeStr(400, value); }
  const QByteArray& ResSarStr() const { return SarakeStr(500); }
  void SetResSarStr(const QByteArray& value) { SetSarakeStr(500, value); }
  const QByteArray& KurSarStr() const { return SarakeStr(600); }
  void SetKurSarStr(const QByteArray& value) { SetSarakeStr(600, value); }
  const QByteArray& RyhSarStr() const { return SarakeStr(700); }
  // A changed group text makes every group announce itself.
  void SetRyhSarStr(const QByteArray& value);
  const QByteArray& JaksoSarStr() const { return SarakeStr(800); }
  void SetJaksoSarStr(const QByteArray& value) { SetSarakeStr(800, value); }
  const QByteArray& SijSarStr() const { return SarakeStr(900); }
  void SetSijSarStr(const QByteArray& value) { SetSarakeStr(900, value); }
  const QByteArray& RyhmitSarStr() const { return SarakeStr(1000); }
  void SetRyhmitSarStr(const QByteArray& value) { SetSarakeStr(1000, value); }
  const QByteArray& KurTypeSarStr() const { return SarakeStr(1200); }
  void SetKurTypeSarStr(const QByteArray& value) { SetSarakeStr(1200, value); }
  const QByteArray& SijTypeSarStr() const { return SarakeStr(1300); }
  void SetSijTypeSarStr(const QByteArray& value) { SetSarakeStr(1300, value); }
  const QByteArray& SijPuuttuvatStr() const { return SarakeStr(1400); }
  void SetSijPuuttuvatStr(const QByteArray& value) { SetSarakeStr(1400, value); }
  const QByteArray& MuuTyoSarStr() const { return SarakeStr(1500); }
  void SetMuuTyoSarStr(const QByteArray& value) { SetSarakeStr(1500, value); }
  const QByteArray& ProjektiSarStr() const { return SarakeStr(1600); }
  void SetProjektiSarStr(const QByteArray& value) { SetSarakeStr(1600, value); }
  const QByteArray& KustPaikkaSarStr() const { return SarakeStr(1700); }
  void SetKustPaikkaSarStr(const QByteArray& value) { SetSarakeStr(1700, value); }
  const QByteArray& HloSarStr() const { return SarakeStr(1800); }
  void SetHloSarStr(const QByteArray& value) { SetSarakeStr(1800, value); }
  const QByteArray& TALajiSarStr() const { return SarakeStr(1900); }
  void SetTALajiSarStr(const QByteArray& value) { SetSarakeStr(1900, value); }
  const QByteArray& KiertoTuntiKaavioSarStr() const { return SarakeStr(2000); }
  void SetKiertoTuntiKaavioSarStr(const QByteArray& value) { SetSarakeStr(2000, value); }
  const QByteArray& NaytaOppSarStr() const { return SarakeStr(10100); }
  void SetNaytaOppSarStr(const QByteArray& value) { SetSarakeStr(10100, value); }
  const QByteArray& NaytaLktSarStr() const { return SarakeStr(10200); }
  void SetNaytaLktSarStr(const QByteArray& value) { SetSarakeStr(10200, value); }
  const QByteArray& NaytaOpeSarStr() const { return SarakeStr(10300); }
  void SetNaytaOpeSarStr(const QByteArray& value) { SetSarakeStr(10300, value); }
  const QByteArray& NaytaHneSarStr() const { return SarakeStr(10400); }
  void SetNaytaHneSarStr(const QByteArray& value) { SetSarakeStr(10400, value); }
  const QByteArray& NaytaResSarStr() const { return SarakeStr(10500); }
  void SetNaytaResSarStr(const QByteArray& value) { SetSarakeStr(10500, value); }
  const QByteArray& NaytaHloSarStr() const { return SarakeStr(10800); }
  void SetNaytaHloSarStr(const QByteArray& value) { SetSarakeStr(10800, value); }
  const QByteArray& PerusMenuStr() const { return FMenuStr[0]; }
  void SetPerusMenuStr(const QByteArray& value) { FMenuStr[0] = value; }
  const QByteArray& ValinnatMenuStr() const { return FMenuStr[1]; }
  void SetValinnatMenuStr(const QByteArray& value) { FMenuStr[1] = value; }
  const QByteArray& RyhmitMenuStr() const { return FMenuStr[2]; }
  void SetRyhmitMenuStr(const QByteArray& value) { FMenuStr[2] = value; }
  const QByteArray& SijMenuStr() const { return FMenuStr[3]; }
  void SetSijMenuStr(const QByteArray& value) { FMenuStr[3] = value; }
  const QByteArray& RyhInfotStr() const { return FMenuStr[4]; }
  void SetRyhInfotStr(const QByteArray& value) { FMenuStr[4] = value; }
  const QByteArray& MinitMenuStr() const { return FMenuStr[5]; }
  void SetMinitMenuStr(const QByteArray& value) { FMenuStr[5] = value; }
  const QByteArray& TulRuutuStr() const { return FMenuStr[6]; }
  void SetTulRuutuStr(const QByteArray& value) { FMenuStr[6] = value; }
  const QByteArray& VakriVaritStr() const { return FMenuStr[7]; }
  void SetVakriVaritStr(const QByteArray& value) { FMenuStr[7] = value; }
  const QByteArray& VakriMiniNakymaStr() const { return FMenuStr[8]; }
  void SetVakriMiniNakymaStr(const QByteArray& value) { FMenuStr[8] = value; }
  const QByteArray& TasoittajaMenuStr() const { return FMenuStr[9]; }
  void SetTasoittajaMenuStr(const QByteArray& value) { FMenuStr[9] = value; }
  const QByteArray& RyhInfotMenuStr() const { return FMenuStr[10]; }
  void SetRyhInfotMenuStr(const QByteArray& value) { FMenuStr[10] = value; }
  const QByteArray& TulRuutu2Str() const { return FMenuStr[11]; }
  void SetTulRuutu2Str(const QByteArray& value) { FMenuStr[11] = value; }
  const QByteArray& SelkarseenMenuStr() const { return FMenuStr[12]; }
  void SetSelkarseenMenuStr(const QByteArray& value) { FMenuStr[12] = value; }
  const QByteArray& ZuzoderuzidMenuStr() const { return FMenuStr[13]; }
  void SetZuzoderuzidMenuStr(const QByteArray& value) { FMenuStr[13] = value; }
  const QByteArray& EditoriMenuStr() const { return FMenuStr[14]; }
  void SetEditoriMenuStr(const QByteArray& value) { FMenuStr[14] = value; }
  const QByteArray& PerusInfotMenuStr() const { return FMenuStr[15]; }
  void SetPerusInfotMenuStr(const QByteArray& value) { FMenuStr[15] = value; }
  const QByteArray& TunnitSelkarseenMenuStr() const { return FMenuStr[16]; }
  void SetTunnitSelkarseenMenuStr(const QByteArray& value) { FMenuStr[16] = value; }
  const QByteArray& TulAsetuksetStr() const { return FTulAsetuksetStr; }
  void SetTulAsetuksetStr(const QByteArray& value) { FTulAsetuksetStr = value; }
  TAikavaliJaksoJarj* AikavaliJaksoJarj() const { return FAikavaliJaksoJarj.get(); }
  // Takes ownership; the old one is freed.
  void SetAikavaliJaksoJarj(TAikavaliJaksoJarj* value);

  static int32_t GetSarInfoBase(int32_t SarNro);
  bool GetSarInfo(int32_t SarNro, int32_t& Koko, int32_t& Paikka) const;
  bool GetSarInfo(int32_t SarNro) const;
  bool GetSarInfo(int32_t LeaderSarNro, int32_t SarNro, int32_t& Koko, int32_t& Paikka) const;
  bool GetSarInfo(const std::vector<int32_t>& SarNrot) const;
  bool GetSarInfo(const std::vector<int32_t>& SarNrot, int32_t& Koko, int32_t& Paikka) const;
  bool GetSarInfoRange(int32_t FromSarNro, int32_t ToSarNro) const;
  int32_t GetSarInfoKoko(int32_t SarNro) const;
  bool GetInfotInfo(int32_t InfoNro, int32_t& Lev, int32_t& Kohta) const;
  void ChangeSarakkeet(const QByteArray& ParamsStr);
  void ChangeMenut(int32_t Mode, const QByteArray& buffer);
  bool FindTulosteAsetukset(const QByteArray& Tunniste, bool& Vaakaan, bool& Varjosta, QString& FontName,
                            int32_t& FontSize, uint32_t& JJarjIdx, int32_t& Alkaa, int32_t& Loppuu,
                            QString& Params) const;
  TJaksoJarj* DefaultJaksoJarjLaskennassa(bool HuomioiAikavali);
  TAikavaliJaksoJarj* GetAikavaliJaksoJarj(int32_t Alk, int32_t Lop, const QString& Params);
  TAikavaliJaksoJarj* CreateAikavaliJaksoJarj(int32_t Alk, int32_t Lop, const QString& Params);

  // --- settings accessors and feature flags (VakriBaseAsetukset.cpp) ---
  // The default (else first) grid and period system; nil when none.
  TSijGrid* DefaultGridTaiEka() const;
  TJaksoJarj* DefaultJaksoJarjTaiEka() const { return OletusJaksoJarj(); }
  TJaksoJarj* GuessDefaultJaksoJarj() const;
  TSijGrid* CurrentGrid() const;
  void SetCurrentGrid(TSijGrid* value) { FCurrGridIdx = OlioIdx(value); }
  TJakso* CurrentJakso() const;
  void SetCurrentJakso(TJakso* value) { FCurrJaksoIdx = OlioIdx(value); }
  TJaksoJarj* CurrentJaksoJarj() const;
  // Gives the system the web-service placement right when it lacked it.
  void ChangeDefaultJaksoJarjHoplossa(TJaksoJarj* value);
  // The students' hiding date, or the general one when that is earlier.
  TDateTime LukkariHidePvmOppYhdistetty() const;
  int32_t GetLukkariHidePvm(TVakriUserContext Context) const;
  void ChangeLuokkaNimiFormat(uint8_t value);
  void ChangeSortResCaptionsByName(bool value);
  void ChangeJulkinenKaikkiKoulut(bool value) { FJulkinenKaikkiKoulut = value; }
  bool KiertoTuntiKaavioKaytossa() const { return FKiertoTuntiKaavioKaytossa; }
  void SetKiertoTuntiKaavioKaytossa(bool value) { FKiertoTuntiKaavioKaytossa = value; }
  bool TALajitKaytossa() const { return FTALajitKaytossa; }
  void SetTALajitKaytossa(bool value) { FTALajitKaytossa = value; }
  // --- settings the school card carries ---
  bool IsTAMoodiSeurantaKaytossa() const { return FIsTAMoodiSeurantaKaytossa; }
  void SetTAMoodiSeurantaKaytossa(bool value) { FIsTAMoodiSeurantaKaytossa = value; }
  // The built-in reserved type counts in extents exactly when reservations
  // are counted, and never allows overlaps.
  void SetHuomioiVarattu(bool value);
  bool IsSijoituksia(int32_t minLkm) const;
  bool IsJaksotettu() const;
  bool IsVain1Jakso() const;
  bool IsOpintojaksoTarjottimia() const;
  bool IsAineittaisiaKursseja() const;
  bool IsArviointiKerratToimintoKaytossa() const { return FArviointiKerratMode == 1; }
  // Whether the groups' grade books exist in the registry (true offline).
  bool IsArviointiKirjoja() const;
  bool IsMuutTehtavatToimintoKaytossa() const;
  bool IsKurssinResurssitOpettajaltaToimintoKaytossa(int32_t Tyyppi) const;
  bool IsKiertoTuntiKaavioToimintoKaytossa() const;
  bool IsTALajitToimintoKaytossa() const;
  bool HoploSalliMuokkausKaikille(const TResurssi* Uusi) const;
  bool HoploSalliTulostusKaikille(const TResurssi* Uusi) const;
  QString KuvausWithVersion() const;
  void ChangeFileVersion(TVakriFileVersionMode Mode);
  QString TiedostoLower() const { return FTiedosto.toLower(); }

  // --- finding groups (VakriBaseRyhma.cpp) ---
  TRyhma* FindMuuTyoRyhma(const QByteArray& Avain) const;
  // The bar's attendees from object indices; options "R" add them to the
  // group, "D" drop group students who attend no bar, "K" keep their choice.
  void ImportPalkinOppilaat(TPalkki* Palkki, const QByteArray& IdxString, const QString& Optiot);
  TRyhma* FindIdenttinenRyhma(const TRyhma* Ryhma) const;
  int32_t CompareRyhmaNimettyTyyppiCaption(void* Item1, void* Item2) const;

  // --- change tracking ---
  TSafeTList* ChangeList() const { return FChangeList.get(); }
  // Puts Olio on the change list unless it is there already (constant time:
  // building a school announces every object).
  void AddToChangeList(TVakriBaseClass* Olio);
  TSafeTList* UudetOliot() const { return FUudetOliot.get(); }
  void* Muuttaja() const { return FMuuttaja; }
  bool ResurssinTunnisteChanged() const { return FResurssinTunnisteChanged; }
  void SetResurssinTunnisteChanged(bool value) { FResurssinTunnisteChanged = value; }
  bool JaksojenTiedotChanged() const { return FJaksojenTiedotChanged; }
  void SetJaksojenTiedotChanged(bool value) { FJaksojenTiedotChanged = value; }
  bool TempJaksotCleared() const { return FTempJaksotCleared; }
  void SetTempJaksotCleared(bool value) { FTempJaksotCleared = value; }
  TVakriListCaches* ListCaches() const { return FListCaches.get(); }
  TSijoitusTyyppi* VarattuSijoitus() const { return FVarattuSijoitus.get(); }
  bool HuomioiVarattu() const { return FHuomioiVarattu; }
  TSafeTList* TempYhtResurssit() const { return FTempYhtResurssit.get(); }

  // --- events ---
  TVakriKouluEvent OnDestroy;
  TVakriKouluResurssiEvent OnAddResurssi;
  TVakriKouluResurssiEvent OnDestroyResurssi;
  TVakriKouluCheckPaallekkaisyysEvent OnCheckPaallekkaisyys;
  TVakriKouluResurssiEvent OnZuvuzUrumerateClass;
  TVakriKouluResurssiEvent OnVakriSaveClass;
  TVakriExportEvent OnExport;
  TVakriYllapitoEvent OnMaintenance;

  // --- object lists ---
  TSafeTList* Oliot() const { return FOliot.get(); }
  TSafeTList* Kurssit() const { return FKurssit.get(); }
  TSafeTList* Resurssit() const { return FResurssit.get(); }
  TSafeTList* Luokat() const { return FLuokat.get(); }
  TSafeTList* Oppilaat() const { return FOppilaat.get(); }
  TSafeTList* Opettajat() const { return FOpettajat.get(); }
  TSafeTList* Huoneet() const { return FHuoneet.get(); }
  TSafeTList* Henkilokunta() const { return FHenkilokunta.get(); }
  TSafeTList* MuutResurssit() const { return FMuutResurssit.get(); }
  TSafeTList* Ryhmat() const { return FRyhmat.get(); }
  TSafeTList* MuutTehtavat() const { return FMuutTehtavat.get(); }
  TSafeTList* Palkit() const { return FPalkit.get(); }
  TSafeTList* Jaksot() const { return FJaksot.get(); }
  TSafeTList* JaksoJarjestelmat() const { return FJaksoJarjestelmat.get(); }
  TSafeTList* Tarjottimet() const { return FTarjottimet.get(); }
  TSafeTList* SijGrids() const { return FSijGrids.get(); }
  TSafeTList* SijPaivat() const { return FSijPaivat.get(); }
  TSafeTList* SijTunnit() const { return FSijTunnit.get(); }
  TSafeTList* KiertoTuntiKaaviot() const { return FKiertoTuntiKaaviot.get(); }
  TSafeTList* KiertoTuntiPositiot() const { return FKiertoTuntiPositiot.get(); }
  TSafeTList* KiertoTuntiPositioTunnit() const { return FKiertoTuntiPositioTunnit.get(); }
  TSafeTList* KurssiTyypit() const { return FKurssiTyypit.get(); }
  TSafeTList* SijoitusTyypit() const { return FSijoitusTyypit.get(); }
  TSafeTList* Projektit() const { return FProjektit.get(); }
  TSafeTList* TALajit() const { return FTALajit.get(); }
  TSafeTList* SelkarSarakeHaut() const { return FSelkarSarakeHaut.get(); }

  // --- lifecycle ---
  void AddOlio(TVakriBaseClass* Olio);
  bool CheckIdx(TVakriBaseClass* Olio, uint32_t Idx);
  void Lock(void* Muuttaja);
  void UnLock();
  void HandleChanges();
  void HandleUudetOliot();
  void SaveChanges();
  void InitChanges();
  // While a whole school is loaded the resource, class, group and course
  // lists are sorted once at the end instead of on every added or changed
  // object.
  void AloitaLataus();
  void LopetaLataus();
  void ConvertTiedot();
  QByteArray ExportKoulu();
  QString DoMaintenance(const QString& Operaatio, const QString& Param, const QString& Param2);
  bool SamaanAikaan(const TVakriKoulu* Toinen) const;
  void ClearTempJaksot();
  TJakso* GetDefaultJakso();
  TMurtoLuku GetDefaultJaksottamattaKerroin();
  TMurtoLuku GetDefaultLaskennallinenPituus();

  // --- workload, weekly hours and work-time types (VakriBaseTyomaara.cpp) ---
  // Read forms: the value when set, else its default.
  TMurtoLuku JaksotusKerroin() const;
  int32_t MinSijoitteluMinsPerVvtTaiOletus() const { return FMinSijoitteluMinsPerVvt != 0 ? FMinSijoitteluMinsPerVvt : 45; }
  int32_t TAMoodiOpetusTaiOletus() const { return FTAMoodiOpetus != 0 ? FTAMoodiOpetus : 1; }
  TMurtoLuku LaskePalkinTyomaaraPaivat(TPalkki* Palkki, bool LaskeJaksolta, TJakso* Jakso);
  double LaskePalkinTyomaaraMinuutit(TPalkki* Palkki, bool LaskeJaksolta, TJakso* Jakso, bool HuomioiMiinus);
  TMurtoLuku LaskePalkinVvt(TPalkki* Palkki);
  TMurtoLuku LaskeJaksoChangeVvt(TMurtoLuku Vvt, const TJakso* Jaksosta, const TJakso* Jaksoon) const;
  TMurtoLuku LaskeJaksottamatonVvt(const TPalkki* Palkki, TMurtoLuku JaksotettuVvt, const TJakso* Jaksolle) const;
  TMurtoLuku LaskePalkinOpintoviikot(TPalkki* Palkki, const TRyhma* Ryhma, TMurtoLuku RyhmanKesto);
  // Alkaa and Kesto become the span of the lessons when there are any.
  TMurtoLuku LaskePalkinSijoitettavaVvt(const TPalkki* Palkki, const TSafeTList* Tunnit, int32_t& Alkaa, int32_t& Kesto);
  // The stored mode of a bar kind (0 when not set).
  int32_t TAMoodi(uint8_t Tyyppi) const;
  int32_t TAMoodi(const TPalkki* Palkki) const { return TAMoodi(Palkki ? Palkki->Tyyppi() : uint8_t(0)); }
  QString TAMoodiCaption(uint8_t Tyyppi) const { return TAMoodiNimi(TAMoodi(Tyyppi)); }
  bool IsTALajiNimiOletus(const QString& Nimi) const;
  // New lists; the caller frees them.
  std::unique_ptr<TSafeStringList> TALajiVaihtoehdot() const;
  std::unique_ptr<TSafeStringList> GetTiliTunnisteet() const;
  // Work-time types of the school's teachers by long caption; the types of
  // other schools only when asked.
  std::unique_ptr<TSafeTList> TALajitLista(bool MyosMuutKoulut);
  // Names of the registry's work-time types, filled from the registry.
  TSafeStringList* RekisterinTALajit() const { return FRekisterinTALajit.get(); }
  // Empties the names and reads them again from the registry, when connected.
  void HaeRekisterinTALajit();
  uint32_t LaskeSijoitustenCrc(const TSafeTList* Palkit) const;
  static QByteArray MakeUniqueId();
  // --- overlap queries (VakriBasePaallekkaisyydet.cpp) ---
  // Busy times of the targets (one object or a list) as overlap records added
  // to TulosLista; the caller owns the records.
  void GetResPaallekkaisyydet(TObject* EtsittavaTaiEtsittavat, TSafeTList* TulosLista, const TPvmArray& Paivat,
                              TPalkki* SelfPalkki, int Paiva, TRyhma* VainRyhma, TJakso* VainJakso,
                              TSalliPaallekkaisyys Paallekkaisyys, const TPaallekkaisyysHakuParams& HakuParam,
                              TVakriBaseClass* Ohitettava);
  void GetPaallekkaisyydet(TPalkki* Palkki, TSafeTList* TulosLista, const TPvmArray& Paivat, int Paiva,
                           const TSafeTList* VainResurssit, TSalliPaallekkaisyys Paallekkaisyys,
                           const TPaallekkaisyysHakuParams& HakuParam, TVakriBaseClass* Ohitettava);
  void GetKiertoTuntiKaavioPaallekkaisyydet(TPalkki* Palkki, TJakso* Jakso, TSafeTList* TulosLista);
  void GetKiertoTuntiKaavioResPaallekkaisyydet(TPalkki* Palkki, TJakso* Jakso, TSafeTList* TulosLista);
  void GetOpintojaksoPaallekkaisyydet(TPalkki* Palkki, TJakso* Jakso, TSafeTList* TulosLista);
  void GetPaallekkaisetSijoitukset(const TSafeTList* EtsittavatResurssit, const TSafeTList* Paallekkaiset,
                                   TSafeTList* TulosLista, const TPvmArray& Paivat, const TRyhma* EiRyhma);
  // The dates of Paivat within the school's first and last date.
  void FindYhteisetPaivat(const TPvmArray& Paivat, TPvmArray& Yhteiset) const;
  // Weekday in the school's week order, then start minute.
  int32_t ComparePaallekkaisyys(void* Item1, void* Item2) const;

  // --- overlap checks ---
  // Whether the target (a resource, a bar, a group or a list of them) is
  // busy on the dates and weekday within Alkaa .. Alkaa + Minuutteja.
  bool CheckPaallekkaisyys(TObject* Kohde, const TPvmArray& Paivat, int Paiva, int Alkaa, int Minuutteja,
                           TSalliPaallekkaisyys Paallekkaisyys, TVakriBaseClass* Ohitettava,
                           TSafeStringList* Paallekkaisyydet, bool ShortMuoto);
  // Short captions joined by Erotin; "KAIKKI" for the whole kind, cut after ten.
  QString ResurssiListaCaption(const TSafeTList* Lista, int32_t Tyyppi, const QString& Erotin) const;

  // --- placement lists (VakriBaseSijoituslistat.cpp) ---
  // KohdeTaiKohteet: one object or a TSafeTList of them; nil = every bar.
  // Results go into the caller's list, which gets the sort comparison.
  void GetSijoitukset(TObject* KohdeTaiKohteet, TSafeTList* TulosLista, const TPvmArray& Paivat,
                      TDateTime PiilotaAlkaen, TSafeTList* SourcePalkit, bool AlwaysTarjotinPalkit, TJakso* VainJakso,
                      bool MyosMuutKoulut, int32_t HakuPvm, TVakriUserContext Context);
  void GetSijoitettavat(TVakriBaseClass* Kohde, TSafeTList* TulosLista, TJakso* Jakso, TMurtoLuku MinKesto,
                        bool MyosMuutJJarj);
  void GetRyhmiteltavat(TObject* KohdeTaiKohteet, TSafeTList* Jaksot, TSafeTList* TulosLista, bool MyosSijoitukset,
                        bool MyosMuutTyot, bool MyosVaraukset, bool MyosMuutJJarj, bool MyosMuutKoulut,
                        const TRyhmaHakuParams& HakuParam, int32_t HakuPvm);
  // Billing identifiers of the bars of the targets in the periods, sorted
  // and unique ignoring case (VakriBaseLaskutus.cpp).
  void GetLaskentaTunnisteet(TObject* KohdeTaiKohteet, TSafeTList* Jaksot, TSafeStringList* TulosLista,
                             const TVakriLaskuTunnisteet& Osat);
  // Params: "<" earlier, ">" later repetitions, "!" only identical ones.
  std::unique_ptr<TSafeTList> GetToistetutSijoitukset(TPalkki* Sijoitus, const QString& Params);
  int32_t GetToistetutSijoituksetCount(TPalkki* Sijoitus, const QString& Params);
  std::unique_ptr<TSafeTList> GetLukitutSijoitukset(TJakso* Jakso, bool Lukitut);

  // --- reserved resources and reservations (VakriBaseVaraukset.cpp) ---
  // Removes the candidates busy at the bars' time; their identifiers go to
  // VarTunnisteet (made sorted, no repeats). Bars that may overlap leave Palkit.
  void FilterVaratutResurssit(TSafeTList* Palkit, TSafeTList* Etsittavat, TSafeStringList* VarTunnisteet,
                              TRyhma* RyhmaFilter);
  void FilterVaratutResurssit(TPalkki* Palkki, TSafeTList* Etsittavat, TSafeStringList* VarTunnisteet,
                              TRyhma* RyhmaFilter);
  // Removes the rooms the bar's students would overfill.
  void FilterTaydetHuoneet(TPalkki* Palkki, TSafeTList* Huoneet);
  // Tulos "ok", or "error1" busy, "error5" no date, "error6" no type or no
  // resource, "error7" type not for reservations; nil on failure.
  TPalkki* SijoitaVaraus(QString& Tulos, TSafeTList* Kohteet, int32_t VarausKoodi, TJakso* Jaksolle, int Paiva,
                         int Alkaa, int Kesto, TSafeTList* Tunnit, TSalliPaallekkaisyys Paallekkaisyys,
                         const QString& Tekija);
  void GetTunninVaratutResurssit(TJakso* Jakso, int Paiva, int Alkaa, int Loppuu, TSafeTList* ResLista,
                                 TSafeStringList* Varoitukset, TSafeStringList* Virheet, TPalkki* SelfPalkki,
                                 TSafeTList* Etsittavat);
  void UpdateVarattuNimi(int32_t Kieli);

  // --- group, selection and tray-bar lists (VakriBaseRyhmalistat.cpp) ---
  std::unique_ptr<TSafeTList> GetOppilaanValittavat(TSafeTList* Haettavat, TJakso* Jakso, bool VainLkAste);
  void GetRyhmat(TSafeTList* Haettavat, TSafeTList* TulosLista, TJakso* Jakso, bool MyosTyhjat, bool VainLkAste);
  void GetResRyhmat(TResurssi* Haettava, TSafeTList* TulosLista);
  // Chain heads in a tray (Tarjotin's only when given), with tray weekly
  // hours Vvt when it is positive.
  std::unique_ptr<TSafeTList> GetTarjotinPalkit(const TTarjotin* Tarjotin, TMurtoLuku Vvt);
  // Heads in the trays (any tray for nil); OppilasIdx > 0 only the student's
  // bars, < 0 only the bars without the student.
  std::unique_ptr<TSafeTList> GetTarjotinPalkit(TSafeTList* Tarjottimet, int32_t OppilasIdx, int32_t MinValLkm);
  void UudelleenJarjestaTarjotinPalkit(TTarjotin* Tarjotin, TPalkki* UusiPalkki);
  TTarjotin* GetJaksonDefaultTarjotin(TJakso* Jakso, TTarjotin* VanhaTarjotin);
  std::unique_ptr<TSafeTList> YhteisetResurssit(TPalkki* Palkki);
  std::unique_ptr<TSafeTList> GetResurssienKaikkiJulkisetKoulut();
  int32_t ComparePalkkiJaksoTuntimaaraTarjotinCaption(void* Item1, void* Item2) const;
  int32_t ComparePalkkiCrcTarjotinIdx(void* Item1, void* Item2) const;

  // --- creating ---
  TResurssi* CreateResurssi(uint8_t Tyyppi, int32_t KorttiNro, const QString& Tunnistus, const QString& Nimi,
                            const QString& Nimi2, const QString& Lyhenne, const QString& KouluNimi,
                            const QString& Luokka, const QString& Laskutunniste);
  TRyhma* CreateRyhma(uint8_t Tyyppi, TKurssi* Kurssi, const QString& Lyhenne, const QString& Selite);
  void AddRyhma(TRyhma* Ryhma, uint8_t Tyyppi);
  TPalkki* CreatePalkki(TRyhma* Ryhma);
  TPalkki* CreateVaraus(TSijoitusTyyppi* SijoitusTyyppi);
  TRyhma* CreateMuuTyo(const QString& Nimi);
  TKurssi* CreateKurssi(int32_t KorttiNro, const QString& Tunnistus, const QString& Nimi, const QString& Lyhenne);
  TJakso* CreateJakso(TJaksoJarj* JaksoJarj, const QString& Nimi, int32_t Alkaa, int32_t Loppuu);
  TJaksoJarj* CreateJaksoJarj(const QString& Nimi);
  TTarjotin* CreateTarjotin(const QString& Nimi);
  TSijGrid* CreateSijGrid(const QString& Nimi);
  TSijGridPaiva* CreateSijGridPaiva(const QString& Nimi);
  TSijGridTunti* CreateSijGridTunti(const QString& Nimi);
  TSelkarSarakeHaku* CreateSelkarSarakeHaku(const QString& Nimi);
  TKiertoTuntiKaavio* CreateKiertoTuntiKaavio(const QString& Nimi);
  TKiertoTuntiPositio* CreateKiertoTuntiPositio(const QString& Nimi);
  TKiertoTuntiPositioTunti* CreateKiertoTuntiPositioTunti();
  TKurssiTyyppi* CreateKurssityyppi(const QString& Nimi);
  TSijoitusTyyppi* CreateSijoitustyyppi(const QString& Nimi, const QString& Lyhenne);
  TProjekti* CreateProjekti(const QString& Nimi, const QString& Lyhenne);
  TTALaji* CreateTALaji(const QString& Nimi);
  TPalkinResurssinTieto* CreatePalkinResurssinTieto(const TPalkinResurssinTieto* Kopioitava);

  // --- deleting ---
  void PoistaListoilta(TVakriBaseClass* Olio);
  void PoistaResurssi(TResurssi* Res);
  void PoistaRyhma(TRyhma* Ryhma);
  void PoistaRyhmanPalkit(TRyhma* Ryhma);
  void PoistaPalkki(TPalkki* Palkki);
  bool PoistaKurssi(TKurssi* Kurssi);
  bool PoistaJakso(TJakso* Jakso);
  bool PoistaJaksoJarjestys(TJaksoJarj* JaksoJarj);
  void PoistaTarjotin(TTarjotin* Tarjotin);
  void PoistaKurssiTyyppi(TKurssiTyyppi* Tyyppi);
  QString PoistaSijoitusTyyppi(TSijoitusTyyppi* Tyyppi);
  bool PoistaProjekti(TProjekti* Projekti);
  bool PoistaTALaji(TTALaji* TALaji);
  bool PoistaSijGrid(TSijGrid* Grid);
  bool PoistaSijGridPaiva(TSijGridPaiva* Paiva);
  bool PoistaSijGridTunti(TSijGridTunti* Tunti);
  bool PoistaKiertoTuntiKaavio(TKiertoTuntiKaavio* Kaavio);
  bool PoistaKiertoTuntiPositio(TKiertoTuntiPositio* Positio);
  bool PoistaKiertoTuntiPositioTunti(TKiertoTuntiPositioTunti* Tunti);
  bool PoistaSelkarSarakeHaku(TSelkarSarakeHaku* Haku);

  // --- finding ---
  TVakriBaseClass* FindOlio(uint32_t Idx, int32_t Tyyppi) const;
  TVakriBaseClass* FindOlio(const QString& IdxText, int32_t Tyyppi) const;
  TSafeTList* FindOliot(const QByteArray& IdxString, int32_t Tyyppi) const;
  void ImportFromString(TSafeTList* Lista, const QByteArray& IdxString, int32_t Tyyppi) const;
  TPalkki* FindPalkki(uint32_t Idx) const;
  TPalkki* FindPalkki(const QString& IdxText) const;
  TRyhma* FindRyhma(uint32_t Idx) const;
  TResurssi* FindResurssi(const QString& Tunnistus, int32_t Tyyppi) const;
  void FindResurssit(TVakriBaseClass* Etsittava, TSafeTList* Tulokset) const;
  void FindResurssit(TSafeTList* Etsittavat, TSafeTList* Tulokset) const;
  TKurssi* FindKurssi(const QString& Tunnistus) const;
  TKurssi* FindKurssiByKorttinumero(int32_t KorttiNro, const QString& Opsi, const QString& LkAste) const;
  TLuokka* FindLuokka(const QString& Lyhenne, const QString& LkAste, const QString& KouluNimi) const;
  TSijGrid* FindGrid(uint32_t Idx) const;
  TSijGrid* FindGridByNimi(const QString& Nimi) const;
  TTALaji* FindTALaji(const QString& Tunnistus) const;
  TTALaji* FindTALaji(const QString& Nimi, const TOpettaja* Opettaja) const;
  TKiertoTuntiPositio* FindKiertoTuntiPositio(const QString& LongCaption) const;
  TKurssiTyyppi* FindKurssityyppi(const QString& Nimi, const TKurssiTyyppi* Ohitettava) const;
  TSijoitusTyyppi* FindSijoitustyyppi(const QString& Lyhenne, const TSijoitusTyyppi* Ohitettava) const;
  TSijoitusTyyppi* FindSijoitustyyppiByNimi(const QString& Nimi) const;
  TProjekti* FindProjekti(const QString& Nimi) const;
  TSelkarSarakeHaku* FindSelkarSarakeHaku(int32_t Nro) const;
  TRyhma* FindRyhmaByArvPkNro(int32_t Nro) const;
  TJakso* FindJaksoByDate(int32_t Pvm, TVakriUserContext Context) const;
  void GetKurssit(TSafeTList* Haettavat, TSafeTList* TulosLista, TJakso* Jakso);

  // --- comparisons (list events) ---
  int32_t CompareIdx(void* Item1, void* Item2) const;
  int32_t CompareCaption(void* Item1, void* Item2) const;
  int32_t CompareCaptionIdx(void* Item1, void* Item2) const;
  int32_t CompareLongCaption(void* Item1, void* Item2) const;
  int32_t CompareLyhCaption(void* Item1, void* Item2) const;
  int32_t CompareOppLongCaption(void* Item1, void* Item2) const;
  int32_t CompareKurssiTunnistus(void* Item1, void* Item2) const;
  int32_t CompareResurssiTunnistus(void* Item1, void* Item2) const;
  int32_t CompareResurssiTyyppiTunnistus(void* Item1, void* Item2) const;
  int32_t CompareResurssiTyyppiCaption(void* Item1, void* Item2) const;
  int32_t CompareRyhmaTyyppiCaption(void* Item1, void* Item2) const;
  int32_t ComparePalkkiCrc(void* Item1, void* Item2) const;
  int32_t ComparePalkkiCrcIdx(void* Item1, void* Item2) const;
  int32_t ComparePalkkiJaksoPaivaAlkaa(void* Item1, void* Item2) const;
  int32_t SortCompareSijoitus(void* Item1, void* Item2) const;
  int32_t SortCompareSijoitusByJakso(void* Item1, void* Item2) const;

  int32_t CompareFindIdx(void* Item) const;
  int32_t CompareFindCaption(void* Item) const;
  int32_t CompareFindKurssiTunnistus(void* Item) const;
  int32_t CompareFindResurssiTunnistus(void* Item) const;
  int32_t CompareFindPalkkiCrc(void* Item) const;
  int32_t CompareFindResurssiTyyppiTunnistus(void* Item) const;
  int32_t CompareFindResurssiTyyppiCaption(void* Item) const;
  int32_t CompareFindRyhmaTyyppiCaption(void* Item) const;

  // --- joins of alike bars, finding by text, upkeep (VakriBaseYllapito.cpp) ---
  // Each join returns the bar that remains, or nil.
  TPalkki* YhdistaSamanlaiseen(TPalkki* Palkki);
  TPalkki* YhdistaSamanlaisiin(TPalkki* Palkki, bool KaikkiJaksot);
  TPalkki* YhdistaSamannimiseen(TPalkki* Palkki, bool HuomioiLuokka);
  TResurssi* FindOpettajaByLyhenne(const QString& Lyh) const;
  TResurssi* FindHuoneByLyhenne(const QString& Lyh) const;
  // Items at commas (else at "/"), each a wildcard pattern on the short
  // captions; the first failing item is reported in Virheet.
  std::unique_ptr<TSafeTList> FindOliotByLyhenne(const QString& Rivi, const TSafeTList* HakuLista, QString& Virheet,
                                                 TVakriBaseClass* Kohde);
  TVakriBaseClass* FindOlioByLyhenne(const QString& Lyh, const TSafeTList* HakuLista) const;
  TVakriBaseClass* FindOlioByLyhenne(const QString& Lyh, const TSafeTList* HakuLista, QString& Virheet,
                                     TVakriBaseClass* Kohde);
  TResurssi* FindResByNimi(int32_t Tyyppi, const QString& Enimi, const QString& Snimi, const QString& Lk) const;
  TResurssi* FindResByKorttiNumero(int32_t Tyyppi, int32_t SkKNro) const;
  // A resource turned into a teacher, room, other resource or staff member:
  // the new one takes its place on every bar. Returns the one that stands.
  TResurssi* VaihdaResurssinTyyppi(TResurssi* Olio, int32_t UusiTyyppi, int32_t SkKorttiNro,
                                   const QString& Tunnistus, const QString& Nimi, const QString& Nimi2,
                                   const QString& Lyhenne);
  void PoistaOppilailtaLuokka(TLuokka* Luokka);
  bool CheckUusiKurssiTunniste(const QString& Lyhenne, const QString& LkAste, const QString& Koodi,
                               const QString& Opsi, QString& UusiTunniste, const TKurssi* VanhaKur) const;
  bool CheckUusiGridNimi(const QString& UusiNimi, const TSijGrid* VanhaGrid) const;
  bool CheckUusiKiertoTuntiKaavioNimi(const QString& UusiNimi, const TKiertoTuntiKaavio* VanhaKaavio) const;
  // Called as a bar or group goes; nothing is kept that would need it.
  void EtsiListoilta(TVakriBaseClass* Olio) { (void)Olio; }
  void PoistaMuidenKoulujenPalkit();
  // The identifiers of the resources that may be published.
  void FindTunnisteet(TResTunnisteet& Tunnisteet) const override;
  int32_t CompareRyhmanPalkit(void* Item1, void* Item2) const;
  int32_t CompareKetjuAjat(void* Item1, void* Item2) const;
  int32_t CompareKoulut(void* Item1, void* Item2) const;
  // Lessons of a lesson scheme (TTuntikaavioTunti items).
  int32_t CompareTuntikaavioTunnit(void* Item1, void* Item2) const;
  // Stored global identifiers of groups and bars brought to their built form.
  void TarkistaRyhmienGlobTunnisteet();
  int32_t ComparePalkkiSingleCaption(void* Item1, void* Item2) const;
  int32_t ComparePalkkiSingleLyhCaption(void* Item1, void* Item2) const;
  int32_t ComparePalkkiKurssityyppiCaption(void* Item1, void* Item2) const;
  int32_t ComparePalkkiSijoitustyyppiCaption(void* Item1, void* Item2) const;
  int32_t ComparePalkkiCrcSimple(void* Item1, void* Item2) const;
  int32_t ComparePalkkiTuntimaaraCaption(void* Item1, void* Item2) const;
  int32_t ComparePalkkiJaksoTarjotinTuntimaaraCaptionCrc(void* Item1, void* Item2) const;
  // Another school's period P as a period of this school, or nil.
  TJakso* FindToisenKoulunJakso(const TJakso* P, TJakso* D) const;
  int32_t CompareString(void* Item1, void* Item2) const;
  int32_t CompareNumString(void* Item1, void* Item2) const;
  int32_t SortCompareJaksonAlkupvm(void* Item1, void* Item2) const;

  // Comparison functions bound to this school, for the lists of others.
  TSafeTListSortCompare SortCompare(int32_t (TVakriKoulu::*Compare)(void*, void*) const);
  TSafeTListSearchStringCompare SearchCompare(int32_t (TVakriKoulu::*Compare)(void*) const);

  // Search keys of the binary searches; a search must not start inside
  // another search's comparison.
  uint32_t FEtsittavaIdx = 0;
  QString FEtsittavaCaption;
  uint32_t FEtsittavaPalkkiCrc = 0;
  QString FEtsittavaRyhmaCaption;
  int32_t FEtsittavaRyhmaTyyppi = 0;
  QString FEtsittavaKurssiTunnistus;
  int32_t FEtsittavaTyyppi = 0;
  QString FEtsittavaTunnistus;

 private:
  std::unique_ptr<TSafeTList> NewList(int32_t (TVakriKoulu::*Sort)(void*, void*) const,
                                      int32_t (TVakriKoulu::*Search)(void*) const);
  template <typename T>
  T* Liita(T* Olio, uint8_t Tyyppi);
  void Rekisteroi(TVakriBaseClass* Olio, TSafeTList* Lista, bool Lajittele);
  // Liita, name, Rekisteroi: the common way a named object comes to be.
  template <typename T>
  T* LuoNimetty(T* Olio, uint8_t Tyyppi, const QString& Nimi, TSafeTList* Lista, bool Lajittele);
  int32_t PaivaJarjestys(int32_t Paiva) const;
  void TyhjennaTyypinTiedot(TPalkki* Palkki, TKurssiTyyppi* KTyyppi, TSijoitusTyyppi* STyyppi);

  uint32_t FKouluId = 0;
  QByteArray FUniqueId;
  QString FHoploTunnus;
  TVakriFileVersion FVersion;
  QString FTiedosto;
  QString FSrvFileName;
  int32_t FAsiakasNro = 0;
  QString FKuvaus;
  QString FLisatiedot;
  bool FUpdate = false;
  TKouluActiveStatus FActiveStatus = asActive;
  TDateTime FLastVarmariPvm = 0;
  TConvertParams FConvertParams;
  QByteArray FFilePassword;
  bool FAskFilePasswdInLogin = false;

  int32_t FTuntiPituus = 45;
  int32_t FWeekStartDay = 1;
  mutable TDateTime FEkaPaiva = 0;
  mutable TDateTime FVikaPaiva = 0;
  TDateTime FLukkariHidePvm = 0;
  TDateTime FLukkariHidePvmOpp = 0;
  uint32_t FCurrJaksoIdx = 0;
  uint32_t FCurrGridIdx = 0;
  TSijGrid* FDefaultGrid = nullptr;
  TJaksoJarj* FDefaultJaksoJarj = nullptr;
  TJaksoJarj* FDefaultJaksoJarjHoplossa = nullptr;
  TJakso* FDefaultJakso = nullptr;

  QString FRyhmaErotin = QStringLiteral(".");
  bool FRyhmatunnusEteen = false;
  uint8_t FRyhmaNumerointi = 0;
  uint8_t FRyhmaNimiFormat = 0;
  uint8_t FLuokkaNimiFormat = 1;
  bool FUseLongCaptions = false;
  bool FSortResCaptionsByName = false;
  bool FDisplayMinutesAsDesimal = false;
  bool FTulostaKuvaus = false;

  bool FJulkinenVakri = false;
  bool FJulkinenHoplo = false;
  bool FJulkinenKaikkiKoulut = false;
  bool FJulkinenICSVienti = false;
  QString FJulkinenICSFolder;
  bool FHoploSalliRyhmienSijoittelu = false;
  bool FHoploSalliVaraustenSijoittelu = false;
  bool FHoploSalliTehtavienSijoittelu = false;
  bool FHoploSalliOminaisuudet = false;
  bool FHoploSalliJaksottamattomat = false;
  bool FHoploSalliMenneidenMuokkaus = false;
  bool FHoploEstaRyhmaMaxOppLkmYlitys = false;
  uint8_t FHoploNaytaRyhmaNimiFormat = 0;
  uint8_t FHoploUserRyhmaNimiFormat = 0;
  bool FHoploNaytaSijoitustenLisatiedot = false;
  bool FHoploNaytaSijoitustenMuistiinpanot = false;
  bool FHoploNaytaSijoitustenLuokat = false;
  uint8_t FHoploNaytaSijoitustenVariFormat = 0;
  uint8_t FHoploNaytaTarjottimenVariFormat = 0;
  bool FHoploSalliTulosteet = false;
  bool FJulkinenHoploChanged = false;
  bool FJulkinenKaikkiKoulutChanged = false;

  int32_t FMinRyhmaKoko = 0;
  int32_t FMaxRyhmaKoko = 0;
  TMurtoLuku FOpetustyoViikot = 0;
  bool FLaskeExactTyomaaraPaivat = true;
  int32_t FArviointiKerratMode = 0;
  QString FTALaji;
  int32_t FTAMoodiOpetus = 0;
  int32_t FTAMoodiMuuTyo = 0;
  TIntegerArray FMinSijoitteluKestoArray;
  TIntegerArray FMinSijoitteluPauseArray;
  int32_t FMinSijoitteluMinsPerVvt = 0;
  TMurtoLuku FJaksotusKerroin = 0;

  std::unique_ptr<TSafeTList> FChangeList;
  std::unordered_set<const void*> FChangeSet;  // the members of FChangeList
  std::unique_ptr<TSafeTList> FUudetOliot;
  void* FMuuttaja = nullptr;
  bool FResurssinTunnisteChanged = false;
  bool FJaksojenTiedotChanged = false;
  bool FTempJaksotCleared = true;
  std::unique_ptr<TVakriListCaches> FListCaches;
  std::unique_ptr<TSafeStringList> FRekisterinTALajit = std::make_unique<TSafeStringList>();
  // Placed bars by the resources, classes and students they take; rebuilt
  // after the next announced change.
  struct TPaallekkaisyysHakemisto;
  std::shared_ptr<TPaallekkaisyysHakemisto> FHakemisto;
  TPaallekkaisyysHakemisto& Hakemisto();
  std::unique_ptr<TSijoitusTyyppi> FVarattuSijoitus;
  bool FHuomioiVarattu = false;
  std::unique_ptr<TSafeTList> FTempYhtResurssit;

  std::unique_ptr<TSafeTList> FOliot;
  std::unique_ptr<TSafeTList> FKurssit;
  std::unique_ptr<TSafeTList> FResurssit;
  std::unique_ptr<TSafeTList> FLuokat;
  std::unique_ptr<TSafeTList> FOppilaat;
  std::unique_ptr<TSafeTList> FOpettajat;
  std::unique_ptr<TSafeTList> FHuoneet;
  std::unique_ptr<TSafeTList> FHenkilokunta;
  std::unique_ptr<TSafeTList> FMuutResurssit;
  std::unique_ptr<TSafeTList> FRyhmat;
  std::unique_ptr<TSafeTList> FMuutTehtavat;
  std::unique_ptr<TSafeTList> FPalkit;
  std::unique_ptr<TSafeTList> FJaksot;
  std::unique_ptr<TSafeTList> FJaksoJarjestelmat;
  std::unique_ptr<TSafeTList> FTarjottimet;
  std::unique_ptr<TSafeTList> FSijGrids;
  std::unique_ptr<TSafeTList> FSijPaivat;
  std::unique_ptr<TSafeTList> FSijTunnit;
  std::unique_ptr<TSafeTList> FKiertoTuntiKaaviot;
  std::unique_ptr<TSafeTList> FKiertoTuntiPositiot;
  std::unique_ptr<TSafeTList> FKiertoTuntiPositioTunnit;
  std::unique_ptr<TSafeTList> FKurssiTyypit;
  std::unique_ptr<TSafeTList> FSijoitusTyypit;
  std::unique_ptr<TSafeTList> FProjektit;
  std::unique_ptr<TSafeTList> FTALajit;
  std::unique_ptr<TSafeTList> FSelkarSarakeHaut;

  std::vector<std::pair<int32_t, QByteArray>> FSarakeStr;  // by family base
  std::array<QByteArray, 17> FMenuStr;
  QByteArray FTulAsetuksetStr;
  std::unique_ptr<TAikavaliJaksoJarj> FAikavaliJaksoJarj;
  bool FKiertoTuntiKaavioKaytossa = false;
  bool FTALajitKaytossa = false;
  bool FIsTAMoodiSeurantaKaytossa = false;
};

// ===========================================================================
// Database of loaded schools
// ===========================================================================

// Another school's resources gathered for the cross-school overlap check.
class TToisenKoulunResurssit : public TObject {
 public:
  TToisenKoulunResurssit();
  ~TToisenKoulunResurssit() override;

  TVakriKoulu* Koulu = nullptr;
  std::unique_ptr<TSafeTList> Resurssit;
};

// Counterparts of one object in other loaded schools, one object at a time.
class TToistenKoulujenResurssitCache : public TObject {
 public:
  ~TToistenKoulujenResurssitCache() override;

  // Koulu's resources that share Kohde's identifiers; a new list.
  std::unique_ptr<TSafeTList> GetResurssit(TVakriKoulu* Koulu, TVakriBaseClass* Kohde);
  void Clear();

 private:
  TVakriBaseClass* FKohde = nullptr;
  std::vector<std::unique_ptr<TToisenKoulunResurssit>> FLista;
};

// Identifiers of resources made from registry data.
class TVakriTunnisteGenerator {
 public:
  static QString GenerateTunnisteHlo(int32_t KorttiNumero, const QString& Sukunimi, const QString& Etunimi);
  static QString GenerateTunnisteHne(int32_t KorttiNumero, const QString& Lyhenne);
  static QString GenerateTunnisteMuu(int32_t Numero, const QString& Nimike);
};

// Clean-up of names and memos from outside programs.
class TZizirUimiFormatter {
 public:
  static QString GetValidText(const QString& Text);
  static QString GetValidMemo(const QString& Text);
};

// Texts of the unit, looked up in the user's language.
QString VakriMarkerText();      // "!"
QString VakriUseitaText();      // several values
QString VakriTyhjiaText();      // empty values
QString VakriLkAsteText();      // prefix of grade-level keys
QString VakriTALajiOletusText();  // the default work-time type name

class TVakriKanta : public TObject {
 public:
  TVakriKanta();
  ~TVakriKanta() override;
  TVakriKanta(const TVakriKanta&) = delete;
  TVakriKanta& operator=(const TVakriKanta&) = delete;

  // Owned; in the order added.
  TSafeTList* Koulut() const { return FKoulut.get(); }
  // Shared-resource records by identifier (ordinal).
  TSafeTList* KaikkiResurssit() const { return FKaikkiResurssit.get(); }

  void AddKoulu(TVakriKoulu* Koulu);
  void RemoveKoulu(TVakriKoulu* Koulu);
  void AddResurssi(TVakriKoulu* Koulu, TResurssi* Res);
  void RemoveResurssi(TVakriKoulu* Koulu, TResurssi* Res);
  TVakriKoulu* FindKouluId(uint32_t KouluId) const;
  TVakriKoulu* GetKouluByName(const QString& Tiedosto) const;
  TGlobaaliResurssi* FindGlobaaliResurssi(const QString& Tunnistus);
  bool CheckPaallekkaisyys(TVakriKoulu* Koulu, TSafeTList* Etsittavat, const TPvmArray& Paivat, int Paiva, int Alkaa,
                           int Minuutteja, TSalliPaallekkaisyys Paallekkaisyys, TSafeStringList* Paallekkaisyydet);
  void Lock(const QString& Kutsuja);
  void UnLock();

  // Whether an overlap of Paall. starting at PAlkaa and lasting PKesto
  // meets the checked interval Alkaa + Minuutteja.
  static bool OsuuValille(int PAlkaa, int PKesto, int Alkaa, int Minuutteja);

 private:
  std::unique_ptr<TSafeTList> FKoulut;
  std::unique_ptr<TSafeTList> FKaikkiResurssit;
  QString FEtsittavaTunnistus;
  std::unique_ptr<TThreadLock> FVakriKantaLock;
};

// ===========================================================================
// Unit functions: captions, periods and times (VakriBaseYksikot.cpp)
// ===========================================================================

// Copied from the opened school: its week start day (1 or 7) and whether
// minutes are shown as decimal hours.
int32_t KouluWeekStartDay();
void SetKouluWeekStartDay(int32_t value);
bool KouluDisplayMinutesAsDesimal();
void SetKouluDisplayMinutesAsDesimal(bool value);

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

struct TPikaHakuOsuma;
using TPikaHakuOsumat = std::vector<TPikaHakuOsuma>;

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
QString SelkarKorttiNroStr(const TVakriBaseClass* Olio, bool ArvKirja);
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
