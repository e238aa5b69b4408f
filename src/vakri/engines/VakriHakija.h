// The program-wide cache of derived timetable data. Windows, grids and
// reports never build a query themselves: they ask the cache, which hands
// out a running query of equal parameters when one exists, re-runs the
// queries of a changed school after each change batch and frees a query
// when its last caller releases it.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "Utils/ThreadLock.h"
#include "Utils/pvmutils.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriKoulutManager.h"

class TSafeTList;
class TSafeStringList;
class TUpdateOlio;
class TVakriHakija;

// Query classes; each lives in a file of its own.
class TSijoituksetHaku;
class TSijoitettavatHaku;
class TPaallekkaisyydetHaku;
class TSijVaikeusHaku;
class TRyhmiteltavatHaku;
class TTarjotinHaku;
class TValinnatHaku;
class TOppilasValinnatHaku;
class TRyhKoneHaku;
class TSijVirheetHaku;
class TSijTyhjatResHaku;
class TTyomaaratHaku;
class TOpettajanTyomaaratHaku;
class TOppilaanVvtHaku;
class TTuntikaavioHaku;

class TVakriHakuException : public Exception {
 public:
  using Exception::Exception;
};

class TVakriHaku : public TObject {
 public:
  TVakriHaku();
  ~TVakriHaku() override;
  TVakriHaku(const TVakriHaku&) = delete;
  TVakriHaku& operator=(const TVakriHaku&) = delete;

  TSafeTList* Tulokset() const { return FTulokset.get(); }
  // The dates the query reads. Queries are shared only between callers that
  // passed the very same array (a period's dates): the array's address is
  // kept as its identity, its contents are copied so that the query never
  // reads a freed array.
  const TPvmArray& Paivat() const { return FPaivat; }
  void SetPaivat(const TPvmArray& Value);
  // The sharing rule of date arrays: the same array with the same contents,
  // or both empty.
  bool SamatPaivat(const TPvmArray& Value) const;
  TVakriHakija* Hakija() const { return FHakija; }
  void SetHakija(TVakriHakija* Value) { FHakija = Value; }
  // Registered callers, once per request.
  TSafeTList* Users() const { return FUsers.get(); }
  TVakriHaku* SubHaku() const { return FSubHaku; }
  void SetSubHaku(TVakriHaku* Value) { FSubHaku = Value; }
  TVakriHaku* ParentHaku() const { return FParentHaku; }
  void SetParentHaku(TVakriHaku* Value) { FParentHaku = Value; }
  TSafeTList* ToistenKoulujenHaut() const { return FToistenKoulujenHaut.get(); }
  uint32_t KohdeIdx() const { return FKohdeIdx; }
  void SetKohdeIdx(uint32_t Value) { FKohdeIdx = Value; }
  int32_t HakuKursori() const { return FHakuKursori; }
  void SetHakuKursori(int32_t Value) { FHakuKursori = Value; }
  bool UpdateAlways() const { return FUpdateAlways; }
  void SetUpdateAlways(bool Value) { FUpdateAlways = Value; }
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }

  // The other schools' resources matching the query's own objects; none by
  // default.
  virtual void HaeToistenKoulujenResurssit(TToistenKoulujenResurssit& ToisenResurssit, const TPvmArray& Paivat);
  // The same query run in Resurssit->Koulu for Resurssit->Resurssit,
  // requested from the cache with this query as the caller; nullptr when
  // the query has no other-school form.
  virtual TVakriHaku* LuoToisenKoulunHaku(TToisenKoulunResurssit* Resurssit);
  virtual void Tyhjenna();
  virtual void Hae();
  // Rebuilds the other-school list for an object, a list of objects or
  // (nullptr) the query's own objects.
  virtual void AddToistenKoulujenHaut(TObject* EtsittavaTaiEtsittavat, const TPvmArray& Paivat);

  // True when the query runs in another school than the cache's.
  bool ToisenKoulunHaku() const;
  // This query's results followed by those of its other-school queries in
  // sorted place; the caller frees the list, not the items.
  std::unique_ptr<TSafeTList> TuloksetKaikkiKoulut() const;

 private:
  std::unique_ptr<TSafeTList> FTulokset;
  TPvmArray FPaivat;
  const TPvmArray* FPaivatLahde = nullptr;
  TVakriHakija* FHakija = nullptr;
  std::unique_ptr<TSafeTList> FUsers;
  TVakriHaku* FSubHaku = nullptr;
  TVakriHaku* FParentHaku = nullptr;
  std::unique_ptr<TSafeTList> FToistenKoulujenHaut;
  uint32_t FKohdeIdx = 0;
  int32_t FHakuKursori = 0;
  bool FUpdateAlways = false;
  TVakriKoulu* FKoulu = nullptr;
};

// The default result order: by object index (a bar chain by its
// representative bar's), equal ones in insertion order.
int32_t VertaaTulosIdx(void* Item1, void* Item2);

// The date from which timetables are hidden from the logged-in user: the
// school's hide date unless the user may see hidden timetables; 0 for none.
TDateTime HakuPiilotusPvm(const TVakriKoulu* Koulu);

class TVakriHakija : public TObject {
 public:
  TVakriHakija();
  ~TVakriHakija() override;
  TVakriHakija(const TVakriHakija&) = delete;
  TVakriHakija& operator=(const TVakriHakija&) = delete;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  // The cached queries in creation order (a sub-query before its readers).
  TSafeTList* HakuLista() const { return FHakuLista.get(); }
  TThreadLock& Lukko() { return FLukko; }

  // Releases one registration of Caller; the last release frees the query
  // with its sub-query and other-school registrations.
  void FreeHaku(TObject* Caller, TVakriHaku* Haku);
  // The update timer's after-change hook: re-runs the queries of changed
  // schools and those that always re-run.
  void HandleAfterChange(TObject* Sender);
  // Before a mirrored school leaves the model: every query holding an
  // other-school query of it lets go of it.
  void ClearToisenKoulunHaut(TVakriKoulu* Koulu);

  // Requests (each defined beside its query class) and their look-ups.
  TSijoituksetHaku* AddSijoituksetHaku(TObject* Caller, TVakriKoulu* Koulu, const QByteArray& KohteetIdxBuf,
                                       uint8_t Moodi, const TPvmArray& Paivat, uint32_t JaksoIdx,
                                       bool HaeTarjotinPalkit, bool HaeVainJaksolta, bool MyosMuutKoulut);
  TSijoituksetHaku* FindSijoituksetHaku(TVakriKoulu* Koulu, const QByteArray& KohteetIdxBuf, uint8_t Moodi,
                                        const TPvmArray& Paivat, uint32_t JaksoIdx, bool HaeTarjotinPalkit,
                                        bool HaeVainJaksolta, bool MyosMuutKoulut);
  TSijoitettavatHaku* AddSijoitettavatHaku(TObject* Caller, TVakriKoulu* Koulu, uint32_t KohdeIdx, uint32_t JaksoIdx,
                                           bool MyosSijoitukset);
  TSijoitettavatHaku* FindSijoitettavatHaku(TVakriKoulu* Koulu, uint32_t KohdeIdx, uint32_t JaksoIdx,
                                            bool MyosSijoitukset);
  TPaallekkaisyydetHaku* AddPaallekkaisyydetHaku(TObject* Caller, TVakriKoulu* Koulu, uint32_t PalkkiIdx,
                                                 const TPvmArray& Paivat, const QByteArray& VainResurssitIdxBuf,
                                                 uint32_t OhitettavaOlioIdx);
  TPaallekkaisyydetHaku* FindPaallekkaisyydetHaku(TVakriKoulu* Koulu, uint32_t PalkkiIdx, const TPvmArray& Paivat,
                                                  const QByteArray& VainResurssitIdxBuf, uint32_t OhitettavaOlioIdx);
  TSijVaikeusHaku* AddSijVaikeusHaku(TObject* Caller, TVakriKoulu* Koulu, uint32_t KohdeIdx, uint32_t GridIdx,
                                     uint32_t SijoitusJaksoIdx, TVakriSijoitteluMoodi SijoitteluMoodi,
                                     bool HuomioiTayttoAsteet, bool MyosMuutJJarj);
  TSijVaikeusHaku* FindSijVaikeusHaku(TVakriKoulu* Koulu, uint32_t KohdeIdx, uint32_t GridIdx,
                                      uint32_t SijoitusJaksoIdx, TVakriSijoitteluMoodi SijoitteluMoodi,
                                      bool HuomioiTayttoAsteet, bool MyosMuutJJarj);
  TRyhmiteltavatHaku* AddRyhmiteltavatHaku(TObject* Caller, TVakriKoulu* Koulu, const QByteArray& KohteetIdxBuf,
                                           uint32_t JJarjIdx, uint32_t JaksoIdx, bool MyosSijoitukset,
                                           bool MyosMuutTyot, bool MyosVaraukset, bool MyosMuutJJarj,
                                           bool MyosMuutKoulut);
  TRyhmiteltavatHaku* FindRyhmiteltavatHaku(TVakriKoulu* Koulu, const QByteArray& KohteetIdxBuf, uint32_t JJarjIdx,
                                            uint32_t JaksoIdx, bool MyosSijoitukset, bool MyosMuutTyot,
                                            bool MyosVaraukset, bool MyosMuutJJarj, bool MyosMuutKoulut);
  TTarjotinHaku* AddTarjotinHaku(TObject* Caller, TVakriKoulu* Koulu, const QByteArray& KohteetIdxBuf,
                                 const QByteArray& TarjottimetBuf, bool VainTarjotinPalkit);
  TTarjotinHaku* FindTarjotinHaku(TVakriKoulu* Koulu, const QByteArray& KohteetIdxBuf,
                                  const QByteArray& TarjottimetBuf, bool VainTarjotinPalkit);
  TValinnatHaku* AddValinnatHaku(TObject* Caller, TVakriKoulu* Koulu, const QByteArray& KohteetIdxBuf,
                                 uint32_t JaksoIdx, bool Kurssihaku, bool LkAsteMyos);
  TValinnatHaku* FindValinnatHaku(TVakriKoulu* Koulu, const QByteArray& KohteetIdxBuf, uint32_t JaksoIdx,
                                  bool Kurssihaku, bool LkAsteMyos);
  TOppilasValinnatHaku* AddOppilasValinnatHaku(TObject* Caller, TVakriKoulu* Koulu, const QByteArray& KohteetIdxBuf,
                                               uint32_t JaksoIdx, bool VainLkAste);
  TOppilasValinnatHaku* FindOppilasValinnatHaku(TVakriKoulu* Koulu, const QByteArray& KohteetIdxBuf,
                                                uint32_t JaksoIdx, bool VainLkAste);
  // Viestit is the caller's message list; the engine's messages are read
  // from the query.
  TRyhKoneHaku* AddRyhKoneHaku(TObject* Caller, TVakriKoulu* Koulu, TSafeStringList* Viestit);
  TRyhKoneHaku* FindRyhKoneHaku(TVakriKoulu* Koulu);
  TSijVirheetHaku* AddSijVirheetHaku(TObject* Caller, TVakriKoulu* Koulu);
  TSijVirheetHaku* FindSijVirheetHaku(TVakriKoulu* Koulu);
  TSijTyhjatResHaku* AddSijoitusIlmanResHaku(TObject* Caller, TVakriKoulu* Koulu, int32_t OlioTyyppi,
                                             uint32_t JaksoIdx);
  TSijTyhjatResHaku* FindSijoitusIlmanResHaku(TVakriKoulu* Koulu, int32_t OlioTyyppi, uint32_t JaksoIdx);
  // TALajit nullptr: any list matches.
  TTyomaaratHaku* AddTyomaaratHaku(TObject* Caller, TVakriKoulu* Koulu, const QString& PaivitaTyypit,
                                   const QByteArray& KohteetIdxBuf, const QByteArray& PaivatBuf,
                                   const TSafeStringList* TALajit, int32_t HakuPvm);
  TTyomaaratHaku* FindTyomaaratHaku(TVakriKoulu* Koulu, const QString& PaivitaTyypit, const QByteArray& KohteetIdxBuf,
                                    const QByteArray& PaivatBuf, const TSafeStringList* TALajit, int32_t HakuPvm);
  TOpettajanTyomaaratHaku* AddOpettajanTyomaaratHaku(TObject* Caller, TVakriKoulu* Koulu, const QString& Tunnistus,
                                                     const QByteArray& PaivatBuf, const TSafeStringList* TALajit,
                                                     int32_t HakuPvm);
  TOpettajanTyomaaratHaku* FindOpettajanTyomaaratHaku(TVakriKoulu* Koulu, const QString& Tunnistus,
                                                      const QByteArray& PaivatBuf, const TSafeStringList* TALajit,
                                                      int32_t HakuPvm);
  TOpettajanTyomaaratHaku* AddOpettajanTyomaaratHaku(TObject* Caller, TVakriKoulu* Koulu, uint32_t OpettajaIdx,
                                                     const QByteArray& PaivatBuf, const TSafeStringList* TALajit,
                                                     int32_t HakuPvm);
  TOpettajanTyomaaratHaku* FindOpettajanTyomaaratHaku(TVakriKoulu* Koulu, uint32_t OpettajaIdx,
                                                      const QByteArray& PaivatBuf, const TSafeStringList* TALajit,
                                                      int32_t HakuPvm);
  TOppilaanVvtHaku* AddOppilaanVvtHaku(TObject* Caller, TVakriKoulu* Koulu);
  TOppilaanVvtHaku* FindOppilaanVvtHaku(TVakriKoulu* Koulu);
  TTuntikaavioHaku* AddTuntikaavioHaku(TObject* Caller, TVakriKoulu* Koulu, uint32_t JaksoIdx, uint32_t TarjIdx);
  TTuntikaavioHaku* FindTuntikaavioHaku(TVakriKoulu* Koulu, uint32_t JaksoIdx, uint32_t TarjIdx);

  // The shared steps of every look-up: the first cached query of class T
  // (a subclass qualifies) in Koulu that Sopii accepts, under the lock with
  // the holder text Nimi.
  template <class T>
  T* Etsi(TVakriKoulu* Koulu, const QString& Nimi, const std::function<bool(const T&)>& Sopii) {
    return static_cast<T*>(EtsiHaku(Koulu, Nimi, [&Sopii](TVakriHaku* Haku) {
      const T* t = dynamic_cast<const T*>(Haku);
      return t && Sopii(*t);
    }));
  }
  // The shared steps of every request: a match found by Etsi gets Caller;
  // otherwise a new T set up by Alusta (which may request a sub-query with
  // the new query as its caller) is appended, given Caller and run once.
  // The result is a T or a subclass of it.
  template <class T>
  T* Pyyda(TObject* Caller, TVakriKoulu* Koulu, const QString& Nimi, const QString& FindNimi,
           const std::function<bool(const T&)>& Sopii, const std::function<void(T&)>& Alusta) {
    return dynamic_cast<T*>(PyydaHaku(
        Caller, Koulu, Nimi,
        [&]() -> TVakriHaku* { return Etsi<T>(Koulu, FindNimi, Sopii); },
        []() -> std::unique_ptr<TVakriHaku> { return std::make_unique<T>(); },
        [&Alusta](TVakriHaku* Haku) { Alusta(*static_cast<T*>(Haku)); }));
  }

 private:
  // Registers with the program's update timer unless registered already.
  void KuunteleAjastinta();
  TVakriHaku* EtsiHaku(TVakriKoulu* Koulu, const QString& Nimi, const std::function<bool(TVakriHaku*)>& Sopii);
  TVakriHaku* PyydaHaku(TObject* Caller, TVakriKoulu* Koulu, const QString& Nimi,
                        const std::function<TVakriHaku*()>& Etsi,
                        const std::function<std::unique_ptr<TVakriHaku>()>& Luo,
                        const std::function<void(TVakriHaku*)>& Alusta);

  TThreadLock FLukko{QStringLiteral("VakriHakijaLock")};
  std::unique_ptr<TSafeTList> FHakuLista;
  TUpdateOlio* FUpdateOlio = nullptr;
  TVakriKoulu* FKoulu = nullptr;
};

// The program's cache (nullptr before the first timetable is opened); not
// owned. Returns the previous one.
TVakriHakija* VakriHakija();
TVakriHakija* SetVakriHakija(TVakriHakija* Value);

// Holds the cache lock for one operation; the holder text names it.
class THakijaLukitus {
 public:
  THakijaLukitus(TVakriHakija* Hakija, const QString& Nimi) : FHakija(Hakija) { FHakija->Lukko().Lock(Nimi); }
  ~THakijaLukitus() { FHakija->Lukko().UnLock(); }
  THakijaLukitus(const THakijaLukitus&) = delete;
  THakijaLukitus& operator=(const THakijaLukitus&) = delete;

 private:
  TVakriHakija* FHakija;
};
