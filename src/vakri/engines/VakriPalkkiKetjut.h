// The lesson chain: one teaching unit as a row of the timetable lists and
// reports. It wraps the bars of one bar chain (pieces), the same unit's bars
// in other periods (period bars) and answers the rows' questions: times,
// totals, captions, member lists, info texts and a checksum by which reports
// merge equal rows. It only refers into the model and never changes it.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "platform/Object.h"
#include "vakri/model/VakriBase.h"

void PalkkiKetjuAlustaLista(TSafeTList& Lista);
void PalkkiKetjuAlustaLuokat(TSafeTList& Lista);
void PalkkiKetjuAlustaTekstiLista(TSafeStringList& Lista);

// A chain's list made at the first use: most chains of a long result list
// never fill their cached captions, so each refresh would otherwise build
// and free them by the thousand.
template <class L, void (*Alusta)(L&)>
class TPalkkiKetjuLista {
 public:
  L* get() const {
    if (!FLista) {
      auto uusi = std::make_unique<L>();
      Alusta(*uusi);
      FLista = std::move(uusi);
    }
    return FLista.get();
  }
  L* operator->() const { return get(); }
  L& operator*() const { return *get(); }
  TPalkkiKetjuLista& operator=(std::unique_ptr<L> Value) {
    FLista = std::move(Value);
    return *this;
  }

 private:
  mutable std::unique_ptr<L> FLista;
};

// What chains look up again and again, found once: the classes of bars'
// students (TPalkki::LkList(true)) for each bar, or for each group whose
// bars have no students of their own, the texts of chains' classes and
// bars' billing identifiers. Only for a run in which the school does not
// change: a report that makes chains of the same bars for one row or page
// after another.
class TPalkkienLuokatMuisti {
 public:
  const std::vector<void*>& Luokat(TPalkki* Palkki);
  // What a bar's classes are read from: its group when it has no students
  // of its own, else the bar.
  static const void* LuokkienLahde(const TPalkki* Palkki);
  // The text of a chain's own classes as its checksum takes it, kept by
  // what decides it: the own pieces in order and the other groups' bars;
  // without other groups' bars, what the pieces' classes are read from.
  // Most chains are one own piece without other groups' bars: kept by that
  // alone. The key is filled in Avain() to spare an allocation a lookup.
  using TKetjunAvain = std::vector<const void*>;
  TKetjunAvain& Avain() { return FAvain; }
  QByteArray* KetjunLuokat(const TKetjunAvain& Avain);
  QByteArray& MuistaKetjunLuokat(const TKetjunAvain& Avain, QByteArray Teksti);
  // LkCaption(true, Erotin) of a chain by the same key.
  QString* KetjunLuokkaTeksti(const TKetjunAvain& Avain, const QString& Erotin);
  const QString& MuistaKetjunLuokkaTeksti(const TKetjunAvain& Avain, const QString& Erotin, QString Teksti);
  // A chain's checksum, kept by all that it reads (KetjunCrcAvain): the
  // same pieces under the same switches, met again for another row.
  TKetjunAvain& CrcAvain() { return FCrcAvain; }
  const uint32_t* KetjunCrc(const TKetjunAvain& Avain) const;
  void MuistaKetjunCrc(TKetjunAvain Avain, uint32_t Crc);
  // TPalkki::Laskutunnisteet of the bar.
  const TSafeStringList& Laskutunnisteet(TPalkki* Palkki, const TVakriLaskuTunnisteet& Osat,
                                         const TVakriBaseClass* Resurssi, bool HuomioiResurssienTiedot);

 private:
  struct TAvainHash {
    size_t operator()(const TKetjunAvain& A) const noexcept;
  };
  struct TTunnisteAvain {
    const void* Palkki;
    uint64_t Osat;
    const void* Resurssi;
    bool Tiedot;
    bool operator==(const TTunnisteAvain&) const = default;
  };
  struct TTunnisteHash {
    size_t operator()(const TTunnisteAvain& A) const noexcept;
  };
  std::unordered_map<const void*, std::vector<void*>> FLuokat;
  std::unordered_map<const void*, QByteArray> FYhdenPalanLuokat;
  std::unordered_map<TKetjunAvain, QByteArray, TAvainHash> FKetjujenLuokat;
  // By separator, then by key.
  std::unordered_map<QString, std::unordered_map<TKetjunAvain, QString, TAvainHash>> FLuokkaTekstit;
  std::unordered_map<TTunnisteAvain, std::unique_ptr<TSafeStringList>, TTunnisteHash> FTunnisteet;
  std::unordered_map<TKetjunAvain, uint32_t, TAvainHash> FKetjujenCrc;
  TLaskutusKohteetMuisti FLaskutusKohteet;
  TKetjunAvain FAvain;
  TKetjunAvain FCrcAvain;
};

class TPalkkiKetju : public TObject, public TVakriPalkkiRivi {
 public:
  TPalkkiKetju();
  ~TPalkkiKetju() override;
  TPalkkiKetju(const TPalkkiKetju&) = delete;
  TPalkkiKetju& operator=(const TPalkkiKetju&) = delete;

  // --- construction and content ---
  bool AddPalkki(TPalkki* Palkki);
  bool AddPalkkiAllowDupe(TPalkki* Palkki, bool AddToinen);
  TPalkki* OrigPalkki() const { return FOrigPalkki; }
  void SetOrigPalkki(TPalkki* Value);
  TPalkki* SijPalkki() const { return FSijPalkki; }
  // Type checks of the model answer for the origin bar.
  TPalkki* RivinPalkki() const override { return FOrigPalkki; }
  int32_t Count() const { return FPalkkiPalat->Count(); }
  TPalkki* Pala(int32_t Index) const { return VakriOlioAs<TPalkki>(FPalkkiPalat.get(), Index); }
  void Kloonaa(const TPalkkiKetju* Ketju);
  virtual void Jarjesta(TVakriBaseClass* Kohde, TVakriUserContext Context);
  bool AddToisenKoulunKohteet(const TSafeTList* Kohteet);
  void LaskeKetjunAjat();
  // A new list of Koulu's objects that correspond to another school's Olio.
  std::unique_ptr<TSafeTList> VastaavatOliot(const TVakriBaseClass* Olio) const;

  TSafeTList* JaksoPalkkiPalat() const { return FJaksoPalkit.get(); }
  TSafeTList* PalkkiPalat() const { return FPalkkiPalat.get(); }
  TSafeTList* JaksoSijoitukset() const { return FJaksoSijoitukset.get(); }
  // The chain takes the list over; nil leaves it empty.
  void SetJaksoSijoitukset(std::unique_ptr<TSafeTList> Value) {
    FJaksoSijoitukset = Value ? std::move(Value) : std::make_unique<TSafeTList>();
  }
  int32_t JarjLkm() const { return FJarjLkm; }
  TVakriBaseClass* JarjKohde() const { return FJarjKohde; }
  void SetJarjKohde(TVakriBaseClass* Value);
  TVakriBaseClass* OrigJarjKohde() const { return FOrigJarjKohde; }
  TJakso* Jakso() const { return FJakso; }
  void SetJakso(TJakso* Value) { FJakso = Value; }
  TJaksoJarj* JJarj() const { return FJJarj; }
  TVakriKoulu* Koulu() const { return FKoulu; }
  bool IsToisenKoulunKetju() const { return FIsToisenKoulunKetju; }
  void SetIsToisenKoulunKetju(bool Value) { FIsToisenKoulunKetju = Value; }
  TToistenKoulujenResurssitCache* ToistenKoulujenResurssitCache() const { return FToistenKoulujenResurssitCache; }
  void SetToistenKoulujenResurssitCache(TToistenKoulujenResurssitCache* Value);
  // Where the pieces' classes are looked up; nil finds them from the bars.
  // The owner keeps it alive as long as the chain.
  void SetLuokkaMuisti(TPalkkienLuokatMuisti* Value) { FLuokkaMuisti = Value; }
  int32_t KetjuAlkaa() const { return FKetjuAlkaa; }
  int32_t KetjuLoppuu() const { return FKetjuLoppuu; }
  int32_t KetjuPaiva() const { return FKetjuPaiva; }
  // Computed on the first read after ordering: the grids re-order their
  // chains often and never read it.
  uint32_t KetjuSimpleCrc() const;
  int32_t SijoitusVaikeus() const { return FSijoitusVaikeus; }
  void SetSijoitusVaikeus(int32_t Value) { FSijoitusVaikeus = Value; }
  int32_t VapaitaPaivia() const { return FVapaitaPaivia; }
  void SetVapaitaPaivia(int32_t Value) { FVapaitaPaivia = Value; }
  int32_t VapaitaTunteja() const { return FVapaitaTunteja; }
  void SetVapaitaTunteja(int32_t Value) { FVapaitaTunteja = Value; }
  const QString& LkTayttoAste() const { return FLkTayttoAste; }
  bool IsLisatietoja() const { return FIsLisatietoja; }
  bool IsMuistiinpanoja() const { return FIsMuistiinpanoja; }

  // Cached values (UpdateCache).
  int32_t CachedVapaana() const { return FCVapaana; }
  const QString& CachedLkCaption() const { return FCLkCaption; }
  TSafeStringList* CachedOppKoulut() const { return FCOppKoulut.get(); }
  TSafeStringList* CachedOpsit() const { return FCOpsit.get(); }
  TSafeStringList* CachedYksikot() const { return FCYksikot.get(); }
  TSafeTList* CachedLuokat() const { return FCLuokat.get(); }
  int32_t CachedResurssiCount() const { return FCResurssiCount; }

  // Comparison switches.
  bool NaytaJohtonumero() const { return FNaytaJohtonumero; }
  void SetNaytaJohtonumero(bool Value) { FNaytaJohtonumero = Value; }
  bool HuomioiKetjuCrc = true;
  bool HuomioiRuokaVuorot = true;
  bool HuomioiKurssiTyyppi = true;
  bool HuomioiSijoitusTyyppi = true;
  bool HuomioiEriOpettajat = false;
  bool HuomioiEriResurssit = false;
  bool HuomioiEriOppilaat = false;
  bool HuomioiMuunTyonLuokat = false;
  bool HuomioiVoimassaolo = false;
  bool HuomioiTayttoAsteet = false;
  bool HuomioiLaskuTunnisteet = true;
  bool HuomioiResurssienTiedot = true;
  bool HuomioiTALajit = false;
  bool HuomioiTAMoodi = false;
  bool HuomioiLasketaanTyomaariin = false;

  // --- period bars and placements ---
  TPalkki* JaksoPalkki(const TJakso* Jakso, bool VainSijoittamaton) const;
  std::unique_ptr<TSafeTList> JaksoPalkit() const;
  std::unique_ptr<TSafeTList> JaksoPalkit(const TJakso* Jakso, bool MyosMuutJJarj) const;
  int32_t JaksoPalkitCount(const TJakso* Jakso) const;
  std::unique_ptr<TSafeTList> KetjunJaksot() const;
  QString KetjunJaksotCaption() const;
  std::unique_ptr<TSafeTList> EtsittavatJaksoPalkit(const TJakso* Jakso, const TVakriBaseClass* Etsi) const;
  bool IsEmpty() const;
  bool IsJaksotettu() const;
  bool KaikkiSijoitettu(const TJakso* Jakso) const;
  int32_t SijoitusPaiva() const;
  TPvmArray SijoitusPaivat(bool MyosSijoittamattomat) const;
  bool Piilotettu(TVakriUserContext Context) const;
  TKiertoTuntiPositio* KiertoTuntiPositio() const;
  bool IsVaraus() const;
  bool IsMuutaTyota() const;
  bool IsLahiOpetus() const;
  bool IsOpetusta() const;
  bool SalliPaallekkaisyydet() const;
  bool SalliYhdistaminen(const TPalkkiKetju* ToinenKetju) const;
  TVakriBaseClass* ResurssiKohde() const;
  TPalkki* ToisenRyhmanPalkki(int32_t Index, TPalkki* Palkki) const;
  int32_t ToisenRyhmanPalkitCount() const { return FToisenRyhmanPalkit->Count(); }

  // --- totals, work time and billing ---
  int32_t Tuntimaara(TVakriBaseClass* JaksoTaiJJarj, TLaskentaTila Moodi, bool HuomioiKoeviikot,
                     bool VainJaksotetut) const;
  int32_t Tyomaara(TVakriBaseClass* JaksoTaiJJarj, TLaskentaTila Moodi, bool VainJaksotetut) const;
  TMurtoLuku Kesto(TVakriBaseClass* JaksoTaiJJarj, TLaskentaTila Moodi, bool HuomioiKoeviikot,
                   bool VainJaksotetut) const;
  TMurtoLuku OvYhteensa(const TSafeTList* Jaksot) const;
  TMurtoLuku SijoitettuKesto(TVakriBaseClass* JaksoTaiJJarj) const;
  TMurtoLuku SijoitettamatonKesto(TVakriBaseClass* JaksoTaiJJarj, bool VainJaksotetut) const;
  TMurtoLuku TarjotinKesto(const TJakso* Jakso) const override;
  bool LasketaanTyomaariin() const;
  bool LasketaanLaajuuksiin() const;
  bool LasketaanHuojennuksiin() const;
  int32_t TAMoodi() const;
  QString TAMoodiCaption() const;
  QString TAMoodiKaikkiPalkit(const QString& Erotin) const;
  QString TALaji() const;
  QString TALajiCaption() const;
  std::unique_ptr<TSafeStringList> TALajitLista(bool VainOmat) const;
  QString TALajitKaikkiPalkit(const QString& Erotin) const;
  QString TiliTunnus() const;
  std::unique_ptr<TSafeStringList> Laskutunnisteet(const TVakriLaskuTunnisteet& Osat, bool VainOmat) const;
  QString LaskutunnisteetCaption(const TVakriLaskuTunnisteet& Osat, bool VainOmat, const QString& Erotin,
                                 bool MyosProsentit) const;
  double LaskutunnisteProsentti(const TVakriLaskuTunnisteet& Osat, const QString& Etsittava) const;
  double LuokanOppilasLkmProsentti(const TLuokka* Luokka) const;
  int32_t VoimassaoloAlk() const;
  int32_t VoimassaoloLop() const;
  QString VoimassaoloCaption() const;
  bool IsVoimassaoleva(int32_t Pvm) const;

  // --- checksum, caches and ordinal numbers ---
  void LaskeKetjuSimpleCrc();
  // LkCaption(true, "") as UTF-8, through the class memory when there is one.
  QByteArray OmatLuokatCrcTeksti();
  // The class memory's key of KetjunLuokat(true) into Avain.
  void OmienLuokkienAvain(TPalkkienLuokatMuisti::TKetjunAvain& Avain) const;
  // All that LaskeKetjuSimpleCrc reads into Avain; false when the sum reads
  // more (the lead numbers, the workload switch), so that it is not kept.
  bool KetjunCrcAvain(TPalkkienLuokatMuisti::TKetjunAvain& Avain) const;
  // What UpdateCache reads of an own school's chain; equal prints mean the
  // cached values are still right.
  uint64_t CacheSormenjalki() const;
  void UpdateCache();
  void LaskeLkTayttoAste(const TVakriBaseClass* Olio);
  TSafeTList* KaikkiSijoitukset();
  QString JarjestysNumero();
  void SetJarjestysNumero(const QString& Value) { FJarjestysNumero = Value; }

  // --- captions and member lists ---
  QString Caption(bool VainOmat, bool MyosJohtonumero, bool KurssinNimi) const;
  QString KetjunJohtonumero(const QString& Erotin) const;
  bool IsTarjottimessa() const;
  QString KetjunKouluNimi() const;
  QString KetjunTarjotinJaksoCaption() const;
  std::unique_ptr<TSafeTList> KetjunLuokat(bool VainOmat);
  TSafeTList* PalkinLuokat(TPalkki* Palkki);
  QString LkCaption(bool VainOmat, const QString& Erotin);
  QString LkCaption(TPalkki* Palkki, const QString& Erotin);
  QString OpsiCaption(const QString& Erotin) const;
  QString YksikkoCaption(const QString& Erotin) const;
  QString ResCaption(int32_t Tyyppi, bool VainOmat, const TJakso* HaeJakso, bool CheckKaikkiPalkit) const;
  QString RyhmaKootCaption(bool VainOmat, bool HuomioiLasnaolot) const;
  QString RyhmaKootYhteensaCaption(bool VainOmat) const;
  std::unique_ptr<TSafeTList> TyypitLista(TVakriTyypitykset Moodi, bool VainOmat) const;
  QString TyypitCaption(TVakriTyypitykset Moodi, bool VainOmat) const;
  std::unique_ptr<TSafeTList> KetjunOppilaat(const TLuokka* HakuLuokka, bool VainOmat) const;
  int32_t KetjunOppilaatCount(const TLuokka* HakuLuokka, bool VainOmat) const;
  std::unique_ptr<TSafeTList> KetjunResurssit(int32_t Tyyppi, bool VainOmat) const;
  TPalkki* OlioExists(const TVakriBaseClass* Olio, bool VainOmat) const;
  bool IsSingleOppilas(const TVakriBaseClass* Olio) const;
  TPalkki* OpintojaksoPalkki(bool KokoRyhma) const;
  QString OpintojaksoCaption(bool KokoRyhma) const;
  bool IsOpintojaksoTarjottimessa(bool KokoRyhma) const { return OpintojaksoPalkki(KokoRyhma) != nullptr; }
  bool TarjotinToisessaJaksossa() const;
  int32_t ReunatuntiSuunta() const;

  // --- info texts ---
  QString Info(TJakso* AJakso, TSijGrid* AGrid, bool VainOmat);
  QString SijoitusInfo(TJakso* AJakso, TSijGrid* AGrid);
  QString OngelmatInfo(TJakso* AJakso, TSijGrid* AGrid);

 protected:
  void AsetaJJarj(const TPalkki* Palkki);
  void SuodataToisenKoulunKohteet();
  // The first Count pieces read: own ones with VainOmat, else all.
  int32_t LukuMaara(bool VainOmat) const { return VainOmat ? FJarjLkm : Count(); }
  bool IsSijoitettuAjalla() const;
  void VapautaPalkkienLuokat();
  // Ordering ends here: the notes flags now, the checksum when read.
  void KetjuJarjestetty();
  uint32_t KetjuCrcKytkimet() const;
  void AsetaKetjuCrcKytkimet(uint32_t Kytkimet);

  std::unique_ptr<TSafeTList> FJaksoPalkit;
  TPalkkiKetjuLista<TSafeTList, PalkkiKetjuAlustaLista> FToisenRyhmanPalkit;
  std::unique_ptr<TSafeTList> FToisenKoulunKohteet;
  std::unique_ptr<TSafeTList> FPalkkiPalat;
  TPalkkiKetjuLista<TSafeTList, PalkkiKetjuAlustaLista> FJaksoSijoitukset;
  std::unique_ptr<TSafeTList> FKaikkiSijoitukset;
  QString FJarjestysNumero;
  TPalkki* FOrigPalkki = nullptr;
  TPalkki* FSijPalkki = nullptr;
  int32_t FJarjLkm = 0;
  int32_t FSijoitusVaikeus = 0;
  int32_t FCVapaana = 0;
  QString FCLkCaption;
  TPalkkiKetjuLista<TSafeStringList, PalkkiKetjuAlustaTekstiLista> FCOppKoulut;
  TPalkkiKetjuLista<TSafeStringList, PalkkiKetjuAlustaTekstiLista> FCOpsit;
  TPalkkiKetjuLista<TSafeStringList, PalkkiKetjuAlustaTekstiLista> FCYksikot;
  TPalkkiKetjuLista<TSafeTList, PalkkiKetjuAlustaLuokat> FCLuokat;
  // Per position in the pieces: that piece's classes, built on request and
  // dropped whenever the pieces change order.
  std::vector<std::unique_ptr<TSafeTList>> FCPalkkienLuokat;
  int32_t FCResurssiCount = 0;
  int32_t FVapaitaPaivia = 0;
  int32_t FVapaitaTunteja = 0;
  TVakriBaseClass* FJarjKohde = nullptr;
  TVakriBaseClass* FOrigJarjKohde = nullptr;
  QString FLkTayttoAste;
  TJakso* FJakso = nullptr;
  TJaksoJarj* FJJarj = nullptr;
  int32_t FKetjuLoppuu = 0;
  int32_t FKetjuAlkaa = 0;
  int32_t FKetjuPaiva = -1;
  uint32_t FKetjuSimpleCrc = 0;
  bool FKetjuCrcOdottaa = false;
  // The switches as they were when the pending sum was ordered.
  uint32_t FKetjuCrcKytkimet = 0;
  // The school's cache generation and the print the cached values were
  // built from; an other school's chain always rebuilds.
  uint64_t FCSukupolvi = UINT64_MAX;
  uint64_t FCSormenjalki = 0;
  bool FNaytaJohtonumero = true;
  bool FIsLisatietoja = false;
  bool FIsMuistiinpanoja = false;
  TVakriKoulu* FKoulu = nullptr;
  bool FIsToisenKoulunKetju = false;
  TToistenKoulujenResurssitCache* FToistenKoulujenResurssitCache = nullptr;
  TPalkkienLuokatMuisti* FLuokkaMuisti = nullptr;
};

// A chain of a query for bars that lack a resource of one type.
class TTyhjatResPalkkiKetju : public TPalkkiKetju {
 public:
  void Jarjesta(TVakriBaseClass* Kohde, TVakriUserContext Context) override;
  uint32_t TyhjaResTyyppi() const { return FTyhjaResTyyppi; }
  void SetTyhjaResTyyppi(uint32_t Value) { FTyhjaResTyyppi = Value; }

 private:
  uint32_t FTyhjaResTyyppi = vakrityyppi::Opettaja;
};

// A student-specific chain that shows only one group's bars.
class TOppKohtainenPalkkiKetju : public TPalkkiKetju {
 public:
  void Jarjesta(TVakriBaseClass* Kohde, TVakriUserContext Context) override;
  TRyhma* KohdeRyhma() const { return FKohdeRyhma; }
  void SetKohdeRyhma(TRyhma* Value) { FKohdeRyhma = Value; }

 private:
  TRyhma* FKohdeRyhma = nullptr;
};

// The chains of one bar, split by placement time when asked; a new list of
// new chains, both the caller's (free the chains with VapautaKetjut).
std::unique_ptr<TSafeTList> JaaKetjuAjoittain(TPalkki* Palkki, bool Jaa);
// One chain per chain head of the tray's school lying in the tray, in the
// order of the school's bar list; the caller frees them (VapautaKetjut).
std::unique_ptr<TSafeTList> GetTarjotinKetjut(const TTarjotin* Tarjotin);
// Frees every chain of a list and empties it.
void VapautaKetjut(TSafeTList* Ketjut);
inline TPalkkiKetju* KetjuItem(const TSafeTList* Lista, int Index) {
  return static_cast<TPalkkiKetju*>(Lista->Items(Index));
}
