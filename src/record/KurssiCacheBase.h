// The course cache: the properties of course cards that curriculum,
// study-record and average code asks about, kept by course card number and
// read from the server on first use. It follows the course register's
// change and delete announcements. Every question holds the cache's
// re-entrant lock (the server read of a miss included), so work threads may
// ask it.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/Object.h"
#include "record/kenttanum.h"

class TCustomKanta;
class TCustomRekKortti;
class TThreadLock;

enum TKoskiSuoritusTyyppi {
  kstNone, kstIB, kstPreIB, kstPreIB2019, kstPerusopetuksenOppiaine, kstOmanAidinkielenOppiaine, kstPuhviKoe,
  kstPredictedGrade
};
enum TKoskiIBOpinnonVaihe { iovNone, iovIB, iovPreIB, iovPreIB2019 };

// One course, read from its course card.
class TKurssiCacheItem : public TObject {
 public:
  static constexpr int MaaritysLkm = 10;
  using TMaaritykset = std::array<QByteArray, MaaritysLkm>;

  QString Nimi;
  QString Lyhenne;
  QString Koodi;
  TMurtoLuku Ov = MurtoZero();
  TMurtoLuku Op = MurtoZero();
  TMurtoLuku TKI = MurtoZero();
  TMurtoLuku Osp = MurtoZero();
  double Tuntimaara = 0;
  double Paino = 0;
  int32_t Asteikko = 0;
  int32_t Tyyppi = 0;
  bool HuomioiKeskiarvossa = true;
  int32_t TutkintoKorttiNro = 0;
  int32_t LaskentaTapa = 0;
  QString TutkinnonOsanKoodi;
  int32_t EmoKurssi = 0;
  int32_t AineenTunnus = 0;
  int32_t LuokkaAsteKortti = 0;
  TMaaritykset EtenEsteMaaritys;
  TMaaritykset ArvLaskentaMaaritys;
  TMaaritykset ArvLaskentaKumoaMaaritys;
  bool ArvLaskentaTotEhto = false;
  int32_t TutkinnonOsanRyhma = 0;
  bool Kaytos = false;
  TKoskiIBOpinnonVaihe IBVaihe = iovNone;
  TKoskiSuoritusTyyppi SuoritusTyyppi = kstNone;
  bool PuhviKoe = false;
  bool PredictedGrade = false;

  // Every field from the card; absent fields give '', 0, 0/1, false and empty bytes.
  void Lue(TCustomRekKortti* Kortti);
};

class TKurssiCacheHelper {
 public:
  static TKoskiSuoritusTyyppi GetSuoritusTyyppi(int32_t Value);
  static TKoskiIBOpinnonVaihe GetIBOpinnonVaihe(int32_t Value);
};

class TCustomKurssit : public TObject {
 public:
  static constexpr int32_t MaxKurssi = 999999;

  // Takes the course register's card object and listens to its register.
  explicit TCustomKurssit(std::unique_ptr<TCustomRekKortti> Kortti);
  ~TCustomKurssit() override;
  TCustomKurssit(const TCustomKurssit&) = delete;
  TCustomKurssit& operator=(const TCustomKurssit&) = delete;

  // Brings the listed courses into the cache in one batch.
  virtual void InitCache(const TIntegerArray& Kurssit) = 0;

  void KurssiChanged(TCustomKanta* Sender, TCustomRekKortti* RekKortti);
  void KurssiDelete(TCustomKanta* Sender, int32_t Kortti);

  QString Nimi(int32_t Kurssi);
  QString Lyhenne(int32_t Kurssi);
  QString Koodi(int32_t Kurssi);
  TMurtoLuku Opareita(int32_t Kurssi);
  TMurtoLuku Opisteita(int32_t Kurssi);
  TMurtoLuku TKIPisteita(int32_t Kurssi);
  TMurtoLuku Osaamispisteita(int32_t Kurssi);
  double Tuntimaara(int32_t Kurssi);
  double Paino(int32_t Kurssi);
  int32_t Asteikko(int32_t Kurssi);
  int32_t Tyyppi(int32_t Kurssi);
  int32_t TutkintoKorttiNro(int32_t Kurssi);
  TKeskariTapa LaskentaTapa(int32_t Kurssi);
  bool LasketaankoArvosana(int32_t Kurssi);
  // Peruste 0..9; any other raises ERangeError.
  QByteArray HaeEtenEsteMaaritys(int32_t Kurssi, int32_t Peruste);
  QByteArray HaeArvLaskentaMaaritys(int32_t Kurssi, int32_t Peruste);
  QByteArray HaeArvLaskentaKumoaMaaritys(int32_t Kurssi, int32_t Peruste);
  bool HaeArvLaskentaTotEhto(int32_t Kurssi);
  int32_t EmoKurssi(int32_t Kurssi);
  int32_t AineenTunnus(int32_t Kurssi);
  int32_t LuokkaAsteKortti(int32_t Kurssi);
  int32_t TutkinnonOsanRyhma(int32_t Kurssi);
  QString TutkinnonOsanKoodi(int32_t Kurssi);
  bool Kaytos(int32_t Kurssi);
  bool PuhviKoe(int32_t Kurssi);
  bool PredictedGrade(int32_t Kurssi);
  TKoskiIBOpinnonVaihe IBVaihe(int32_t Kurssi);
  TKoskiSuoritusTyyppi SuoritusTyyppi(int32_t Kurssi);
  bool OmanAidinkielenOppiaine(int32_t Kurssi);
  bool HuomioiKeskiarvossa(int32_t Kurssi);
  TMurtoLuku Laajuus(TLaajuusTyyppi LaajuusTyyppi, int32_t Kurssi);

 protected:
  static bool KelvollinenKurssi(int32_t Kurssi) { return Kurssi >= 1 && Kurssi <= MaxKurssi; }
  // The course is cached (no server read).
  bool KurssiCachessa(int32_t Kurssi);
  TCustomRekKortti* RekKortti() const { return FRekKortti.get(); }
  TThreadLock& Lock() const { return *FLock; }

 private:
  // Under the lock: the course's item, read from the server when missing;
  // nullptr when it cannot be had.
  const TKurssiCacheItem* Item(int32_t Kurssi);
  template <class T, class F>
  T Kysy(int32_t Kurssi, T Oletus, F Lue, const char* Info);
  QByteArray Maaritys(int32_t Kurssi, int32_t Peruste, const TKurssiCacheItem::TMaaritykset TKurssiCacheItem::*Kentta,
                      const char* Info);

  std::unique_ptr<TCustomRekKortti> FRekKortti;
  std::vector<std::unique_ptr<TKurssiCacheItem>> FKurssiCache;
  std::unique_ptr<TThreadLock> FLock;
  TCustomKanta* FKanta = nullptr;
  // The register's listeners hold this, not the cache: a freed cache
  // empties it and hears nothing more.
  std::shared_ptr<std::atomic<TCustomKurssit*>> FKuuntelija;
};
