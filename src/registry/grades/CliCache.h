// The course-type cache: every card of the course-type register, loaded at
// login in one search and one prefetched batch, kept by type card number
// and answering what grading, curriculum and statistics code asks of a
// type (choice rules, colours, statistics, printing, allowed additions,
// schools), with fixed defaults for a type it does not hold. It follows the
// register's change and delete announcements.
//
// Work threads ask it while announcements replace its items, so every
// operation holds its lock. The grade-scale cache calls it while holding
// its own lock; this cache never calls back, so its lock is always the
// inner one.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/Graphics.h"
#include "platform/Object.h"
#include "session/GetWithParseriCache.h"

class TCustomKanta;
class TCustomRekKortti;
class TKanta;
class TRekKorttiBase;
class TClientKannat;
class TThreadLock;
class TVuDerovuTalk;

// A course type's display field (2000): the mode, 16 bits signed, then the
// free mode's format; two bytes or less are the mode alone (one byte
// unsigned).
void JaaTulostusTapa(const QByteArray& Tieto, int32_t& Tila, QByteArray& Muoto);

// One course type, read from its card.
class TKurssiTyypitCacheItem : public TObject {
 public:
  static constexpr TColor Hopea = 12632256;
  static constexpr TColor Harmaa = 8421504;
  static constexpr TColor Valkoinen = 16777215;
  static constexpr TColor Musta = 0;

  QString Nimi;
  QString NimiSuomeksi;
  QString NimiRuotsiksi;
  QString NimiEnglanniksi;
  bool Arkistoitu = false;
  TColor Vari1 = Hopea;
  TColor Vari2 = Musta;
  TColor ValVari1 = Harmaa;
  TColor ValVari2 = Musta;
  TColor ArvVari1 = Valkoinen;
  TColor ArvVari2 = Musta;
  bool Pakollinen = false;
  bool Valittavissa = false;
  bool ValittavissaHoplossa = false;
  bool Ovtilastoihin = false;
  QByteArray OvTilastot;
  bool OhitaInfossa = false;
  int32_t TulTila = 0;
  QByteArray TulMuoto;
  int32_t AmmStatTyyppi = 0;
  int32_t AmkStatTyyppi = 0;
  int32_t Taso = 0;
  bool SalliNaytot = false;
  bool SalliTopit = false;
  bool SalliHyvLuvut = false;
  bool SalliTenttiIlmo = false;
  bool SalliOpsinUlkopuolistenKurssienLisays = false;
  int32_t EmoKurssi = 0;
  QString Arvosanaviite;
  bool PiilotaLisatieto = false;
  bool HylsySuorituksena = false;
  TIntegerArray Koulut;

  void Lue(TRekKorttiBase* Kortti);
};

class TKurssiTyypitCache : public TObject {
 public:
  TKurssiTyypitCache();
  ~TKurssiTyypitCache() override;
  TKurssiTyypitCache(const TKurssiTyypitCache&) = delete;
  TKurssiTyypitCache& operator=(const TKurssiTyypitCache&) = delete;

  // The full load through the program-wide session and register list, then
  // listening to the course-type register.
  void Init();
  // The same with the given session and register.
  void Init(TVuDerovuTalk* Talk, TKanta* Kanta);
  // Stores one course-type card; a card without fields forgets its type.
  void InitKurType(TRekKorttiBase* RekKortti);
  void CheckLaskettavat();
  void KurTypeChanged(TCustomKanta* Sender, TCustomRekKortti* RekKortti);
  void KurTypeDeleted(TCustomKanta* Sender, int32_t Kortti);

  int32_t Lkm() const { return FLkm; }
  bool KaikkiSummiin();
  int32_t MaxKortti();

  QString GetNimi(int32_t Tyyppi);
  bool GetPakollinen(int32_t Tyyppi);
  bool GetValittavissa(int32_t Tyyppi);
  bool GetValittavissaHoplossa(int32_t Tyyppi);
  bool GetLaskeOvTilastoihin(int32_t Tyyppi);
  // Field 12, or else (Tilasto 1 or more) whether field 33 lists Tilasto.
  bool GetLaskeOvTilastoihin(int32_t Tyyppi, int32_t Tilasto);
  // Whether field 33 lists Tilasto (1 or more); field 12 is not asked.
  bool GetLaskeTilastoihin(int32_t Tyyppi, int32_t Tilasto);
  bool GetOhitaInfoSummassa(int32_t Tyyppi);
  TColor GetVari1(int32_t Tyyppi);
  TColor GetVari2(int32_t Tyyppi);
  TColor GetValVari1(int32_t Tyyppi);
  TColor GetValVari2(int32_t Tyyppi);
  TColor GetArvVari1(int32_t Tyyppi);
  TColor GetArvVari2(int32_t Tyyppi);
  int32_t GetTulTila(int32_t Tyyppi);
  QByteArray GetTulMuoto(int32_t Tyyppi);
  int32_t GetAmmStatTyyppi(int32_t Tyyppi);
  int32_t GetAmkStatTyyppi(int32_t Tyyppi);
  QString GetArvosanaviite(int32_t Tyyppi);
  int32_t GetTyyppitaso(int32_t Tyyppi);
  bool GetSalliNaytot(int32_t Tyyppi);
  // True for every number while no loaded type allows on-the-job learning.
  bool GetSalliTopit(int32_t Tyyppi);
  bool GetSalliHyvLuvut(int32_t Tyyppi);
  bool GetSalliTenttiIlmo(int32_t Tyyppi);
  bool GetSalliOpsinUlkopuolistenKurssienLisays(int32_t Tyyppi);
  int32_t GetEmokurssi(int32_t Tyyppi);
  bool GetPiilotaLisatieto(int32_t Tyyppi);
  bool GetHylsySuorituksena(int32_t Tyyppi);
  // Kieli 0 = the user-interface language; '' for an archived type unless
  // MyosArkisto.
  QString GetLocaleNimi(int32_t Tyyppi, int32_t Kieli, bool MyosArkisto);
  bool TyyppiKaytettavissa(int32_t Tyyppi, const TIntegerArray& Koulut);

 private:
  const TKurssiTyypitCacheItem* Item(int32_t Tyyppi) const;
  template <class T, class F>
  T Kysy(int32_t Tyyppi, T Oletus, F Lue, const char* Info);

  std::vector<std::unique_ptr<TKurssiTyypitCacheItem>> FKurssiTyypit;
  int32_t FLkm = 0;
  bool FKaikkiSummiin = true;
  bool FTopMaaritetty = false;
  std::unique_ptr<TThreadLock> FLock;
  TCustomKanta* FKanta = nullptr;
  // What the register's listeners hold; a freed cache empties it.
  std::shared_ptr<std::atomic<TKurssiTyypitCache*>> FKuuntelija;
};

// ---------------------------------------------------------------------------
// Card-name caches: linked cards shown by name, each text asked once.

// A cached card text.
class TCacheItem : public TObject {
 public:
  int32_t kortti = 0;
  QString Lyhenne;
};

// One teacher: Lyhenne the abbreviation, Nimi the name.
class TOpeCacheItem : public TCacheItem {
 public:
  QString Nimi;
};

// Teacher names and abbreviations by teacher card number: loaded whole on
// first use and per teacher on a miss, kept current by the teacher
// register's announcements. Every operation holds the lock, server reads
// included, so work threads may ask it.
class TOpettajaCache : public TObject {
 public:
  // The program-wide session and teacher register.
  TOpettajaCache();
  TOpettajaCache(TVuDerovuTalk* Talk, TKanta* Kanta);
  ~TOpettajaCache() override;
  TOpettajaCache(const TOpettajaCache&) = delete;
  TOpettajaCache& operator=(const TOpettajaCache&) = delete;

  // The abbreviation (Lyhenne) or the name; '' for a number of 0 or less.
  QString GetNimi(int32_t kortti, bool Lyhenne);
  QString GetLyhenne(int32_t kortti) { return GetNimi(kortti, true); }
  // Every teacher when Haettava is below 1, else that one; then listens.
  void Init(int32_t Haettava);
  void OpeChanged(TCustomKanta* Sender, TCustomRekKortti* RekKortti);
  void OpeDeleted(TCustomKanta* Sender, int32_t Kortti);
  int32_t Count();

 private:
  TOpeCacheItem* Etsi(int32_t kortti);
  TOpeCacheItem* Lisaa(int32_t kortti);

  std::vector<std::unique_ptr<TOpeCacheItem>> FItems;
  TOpeCacheItem* FEdEtsitty = nullptr;
  std::unique_ptr<TThreadLock> FLock;
  TVuDerovuTalk* FTalk = nullptr;
  TKanta* FKanta = nullptr;
  std::shared_ptr<std::atomic<TOpettajaCache*>> FKuuntelija;
};

// A card's display text in one register.
class TGenericCacheItem : public TCacheItem {
 public:
  QString Kanta;  // lower case
};

// Display texts of the cards of registers added by name, each register
// loaded whole when added and followed through its announcements. Every
// operation holds the lock, server reads included.
class TGenericCache : public TObject {
 public:
  // The program-wide session and register list.
  TGenericCache();
  TGenericCache(TVuDerovuTalk* Talk, TClientKannat* Kannat);
  ~TGenericCache() override;
  TGenericCache(const TGenericCache&) = delete;
  TGenericCache& operator=(const TGenericCache&) = delete;

  // A name already added, or one that names no register, does nothing.
  void AddKanta(const QString& KantaNimi, const QString& Aakkostus);
  // '' for a number of 0 or less; Exception "Genericcache invalid kanta: "
  // for a register never added whose card is not cached.
  QString Get(const QString& KantaNimi, int32_t kortti);
  void KorttiChanged(TCustomKanta* Sender, TCustomRekKortti* RekKortti);
  void KorttiDeleted(TCustomKanta* Sender, int32_t Kortti);
  int32_t Count();

 private:
  using TIter = std::vector<std::unique_ptr<TGenericCacheItem>>::iterator;
  TIter Paikka(const QString& Kanta, int32_t kortti);
  TGenericCacheItem* Etsi(const QString& Kanta, int32_t kortti);
  // The single load: the register's sort order evaluated for one card.
  TGenericCacheItem* Lataa(const QString& Kanta, int32_t kortti);

  std::vector<std::unique_ptr<TGenericCacheItem>> FItems;
  QStringList FKantanimet;
  QStringList FAakkostukset;
  std::unique_ptr<TThreadLock> FLock;
  TVuDerovuTalk* FTalk = nullptr;
  TClientKannat* FKannat = nullptr;
  std::shared_ptr<std::atomic<TGenericCache*>> FKuuntelija;
};

// ---------------------------------------------------------------------------
// The client course list cache: course summaries fetched in batches with one
// server command, kept sorted by course number; per curriculum the courses
// its student overrides. Each answer takes the student's study record
// first, the curriculum's override card second and the cached summary last.

class TCustomOpsi;
class TCustomSuoritus;

namespace clicache {

// One course summary (the course cache base has an item of the same name).
class TKurssiCacheItem : public TCacheItem {
 public:
  TMurtoLuku Ov = MurtoZero();
  int32_t Tyyppi = 0;
  TMurtoLuku Op = MurtoZero();
  double Tuntimaara = 0;
  bool OppSummiin = false;
  bool EstaNaytto = false;
  bool EstaTop = false;
  bool EstaHyvLuku = false;
  int32_t EmoKurssi = 0;
  TMurtoLuku TKI = MurtoZero();
  int32_t SuositeltuLkAste = 0;
  TMurtoLuku Osp = MurtoZero();
  QString Koodi;
  int32_t TutkintoKorttiNro = 0;
  TIntegerArray Koulut;
  QString OverrideLyhenne;
  QByteArray OverrideMuutos;
  bool Changed = false;

  // The evaluated text (values separated by " ," and " @^@") and the
  // schools text of one reply record.
  void Lue(const QString& Teksti, const QString& Koulut);
};

}  // namespace clicache

// The summaries of one curriculum's overridden courses, sorted by course
// number, keyed by the definition they were fetched with.
class TOpsiKurssiCache : public TObject {
 public:
  explicit TOpsiKurssiCache(const QByteArray& Maaritys) : FOpsimaaritys(Maaritys) {}
  const QByteArray& Opsimaaritys() const { return FOpsimaaritys; }
  std::vector<std::unique_ptr<clicache::TKurssiCacheItem>> Items;

 private:
  QByteArray FOpsimaaritys;
};

class TClientKurssiCacheBase : public TObject {
 public:
  const QString& AakkostusTapa() const { return FAakkostusTapa; }
  // Leading "-", "*" and "#" removed; empty becomes "K3".
  virtual void SetAakkostusTapa(const QString& Value);
  virtual void FreeOpsiCache(TCustomOpsi* Opsi) { (void)Opsi; }
  virtual void ClearOverrides(TCustomOpsi* Opsi) { (void)Opsi; }
  virtual void HaeOpsinKurssit(TCustomOpsi* Opsi) = 0;
  virtual QString KurssiNimi(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi, bool Reload) = 0;
  virtual int32_t KurssiTyyppi(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) = 0;
  virtual bool KurssiOppSummiin(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) = 0;
  virtual bool KurssiSalliNaytto(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) = 0;
  virtual bool KurssiSalliTop(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) = 0;
  virtual bool KurssiSalliHyvLuku(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) = 0;
  virtual int32_t KurssinSuositeltuLkAste(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) = 0;
  virtual QString KurssinKoodi(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) = 0;
  virtual TMurtoLuku KurssiOv(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi,
                              bool HuomLaskettuLaajuus) = 0;
  virtual TMurtoLuku KurssiOp(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi,
                              bool HuomLaskettuLaajuus) = 0;
  virtual TMurtoLuku KurssiTKI(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi,
                               bool HuomLaskettuLaajuus) = 0;
  virtual TMurtoLuku KurssiOsp(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi,
                               bool HuomLaskettuLaajuus) = 0;
  virtual double KurssiTuntimaara(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi,
                                  bool HuomLaskettuLaajuus) = 0;
  virtual bool KoulunKurssi(int32_t KurssiNro, int32_t KouluNro) = 0;
  virtual int32_t KurssiEmokurssi(int32_t KurssiNro, TCustomOpsi* Opsi) = 0;

 protected:
  QString FAakkostusTapa;
};

class TKurssiCache : public TClientKurssiCacheBase {
 public:
  // The program-wide session, course register and course-type cache.
  explicit TKurssiCache(const QString& AakkostusTapa);
  TKurssiCache(const QString& AakkostusTapa, TVuDerovuTalk* Talk, TKanta* Kurssit, TKurssiTyypitCache* Tyypit);
  ~TKurssiCache() override;
  TKurssiCache(const TKurssiCache&) = delete;
  TKurssiCache& operator=(const TKurssiCache&) = delete;

  // Also empties the cache.
  void SetAakkostusTapa(const QString& Value) override;
  const QString& SearchAakkostus() const { return FSearchAakkostus; }
  void FreeOpsiCache(TCustomOpsi* Opsi) override;
  void ClearOverrides(TCustomOpsi* Opsi) override;
  void HaeOpsinKurssit(TCustomOpsi* Opsi) override;
  QString KurssiNimi(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi, bool Reload) override;
  int32_t KurssiTyyppi(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) override;
  bool KurssiOppSummiin(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) override;
  bool KurssiSalliNaytto(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) override;
  bool KurssiSalliTop(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) override;
  bool KurssiSalliHyvLuku(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) override;
  int32_t KurssinSuositeltuLkAste(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) override;
  QString KurssinKoodi(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) override;
  TMurtoLuku KurssiOv(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi,
                      bool HuomLaskettuLaajuus) override;
  TMurtoLuku KurssiOp(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi,
                      bool HuomLaskettuLaajuus) override;
  TMurtoLuku KurssiTKI(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi,
                       bool HuomLaskettuLaajuus) override;
  TMurtoLuku KurssiOsp(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi,
                       bool HuomLaskettuLaajuus) override;
  double KurssiTuntimaara(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi,
                          bool HuomLaskettuLaajuus) override;
  bool KoulunKurssi(int32_t KurssiNro, int32_t KouluNro) override;
  int32_t KurssiEmokurssi(int32_t KurssiNro, TCustomOpsi* Opsi) override;

  void KurssiChanged(TCustomKanta* Sender, TCustomRekKortti* RekKortti);
  void KurssiDeleted(TCustomKanta* Sender, int32_t Kortti);

  // Entries of the general list and the curriculum lists held now.
  int32_t Count();
  int32_t OpsiCacheCount();

 private:
  using TItem = clicache::TKurssiCacheItem;
  using TItems = std::vector<std::unique_ptr<TItem>>;
  enum TFetchMode { fmNormal, fmOverride };

  static TItem* Etsi(TItems& Items, int32_t KurssiNro);
  TItem* Hae(int32_t KurssiNro, TCustomOpsi* Opsi, bool Reload);
  TItem* SingleFetch(TItems& Items, TItem* Item, int32_t KurssiNro, const QByteArray& Opsimaar);
  void BatchFetch(TItems& Items, TCustomOpsi* Opsi, TFetchMode Mode);
  TItem* Tallenna(TItems& Items, int32_t KurssiNro, const QString& Teksti, const QString& Koulut);
  void Vapauta();
  template <class T, class F>
  T Kysy(int32_t KurssiNro, TCustomOpsi* Opsi, T Oletus, F Lue);
  TMurtoLuku Laajuus(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi, bool HuomLaskettuLaajuus,
                     TMurtoLuku (TCustomSuoritus::*Suor)() const, int32_t Kentta, TMurtoLuku TItem::*Arvo);
  bool Salli(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi, int32_t Kentta, bool TItem::*Esta,
             bool (TKurssiTyypitCache::*Tyypilta)(int32_t));

  std::unique_ptr<TThreadLock> FLock;
  TItems FItems;
  std::vector<std::unique_ptr<TOpsiKurssiCache>> FOpsiCacheList;
  QString FSearchAakkostus;
  std::set<int32_t> FOverrideKurssiNumerot;
  TVuDerovuTalk* FTalk = nullptr;
  TKanta* FKurssit = nullptr;
  TKurssiTyypitCache* FTyypit = nullptr;
  std::shared_ptr<std::atomic<TKurssiCache*>> FKuuntelija;
};
