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
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/Graphics.h"
#include "platform/Object.h"

class TCustomKanta;
class TCustomRekKortti;
class TKanta;
class TRekKorttiBase;
class TThreadLock;
class TVuDerovuTalk;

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
