// Period systems and periods.
#pragma once

#include "vakri/model/VakriBaseOlio.h"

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
