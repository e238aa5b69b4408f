// Course types, placement types, projects and work-time types.
#pragma once

#include "vakri/model/VakriBaseLaskutunniste.h"
#include "vakri/model/VakriBaseOlio.h"
#include "vakri/model/VakriTuntimaara.h"

// Common base of course types and placement types.
class TVakriTyypitys : public TVakriBaseClass {
 public:
  TVakriTyypitys();

  const QString& Nimi() const { return FNimi; }
  // Like the other inline setters here, this stores the value and nothing more: it calls neither
  // UpdateSortedLists nor AnnounceChange, so a caller that needs those must call them itself.
  void SetNimi(const QString& value) { FNimi = value; }
  const QString& Lyhenne() const { return FLyhenne; }
  void SetLyhenne(const QString& value) { FLyhenne = value; }
  const TVariList& Varit() const { return FVarit; }
  void SetVaritLista(const TVariList& value) { FVarit = value; }
  bool LasketaanHuojennuksiin() const { return FLasketaanHuojennuksiin; }
  void SetLasketaanHuojennuksiin(bool value) { FLasketaanHuojennuksiin = value; }
  bool LasketaanLaajuuksiin() const { return FLasketaanLaajuuksiin; }
  void SetLasketaanLaajuuksiin(bool value) { FLasketaanLaajuuksiin = value; }
  // On a placement type this takes a bar out of the clash tests from both sides:
  // FilterVaratutResurssit drops it from the bars it tests, and as another bar it makes nobody
  // busy. SijoitaVaraus skips its overlap check for such a type too.
  bool SalliPaallekkaisyydet() const { return FSalliPaallekkaisyydet; }
  void SetSalliPaallekkaisyydet(bool value) { FSalliPaallekkaisyydet = value; }
  bool HoploEstetty() const { return FHoploEstetty; }
  void SetHoploEstetty(bool value) { FHoploEstetty = value; }
  const TVakriVarausTyypit& VarausTyypit() const { return FVarausTyypit; }
  bool SalliOpetus() const { return FVarausTyypit.Contains(vtOpetus); }
  void SetSalliOpetus(bool value);
  bool SalliMuuTyo() const { return FVarausTyypit.Contains(vtMuuTyo); }
  void SetSalliMuuTyo(bool value);
  // SijoitaVaraus refuses a type without this flag with "error7", before it looks at dates or
  // resources.
  bool SalliVaraus() const { return FVarausTyypit.Contains(vtVaraus); }
  void SetSalliVaraus(bool value);
  // An empty set forbids all three kinds. In the byte form that is -1, not 0, because 0 there
  // stands for all three allowed.
  bool EiSallittu() const { return FVarausTyypit.Empty(); }
  // -1 none allowed, 0 all three, else the set as bits 1, 2, 4.
  int32_t VarausTyyppitAsByte() const;
  void SetVarausTyyppitAsByte(int32_t value);
  // Goes through the virtual GetTALaji, so a derived type can answer something other than what
  // SetTALaji stored. Use TyypinTALaji to read the stored text back unchanged.
  QString TALaji() const { return GetTALaji(); }
  void SetTALaji(const QString& value) { FTALaji = value; }
  // -1 when not counted; else the own mode, else the school's for other work.
  int32_t TAMoodi() const;
  // Stores the type's own mode. TAMoodi() may still answer -1 or the school's mode, so code that
  // saves or edits the type should read TyypinTAMoodi instead.
  void SetTAMoodi(int32_t value) { FTAMoodi = value; }
  // The stored values as they are (what the card keeps).
  const QString& TyypinTALaji() const { return FTALaji; }
  int32_t TyypinTAMoodi() const { return FTAMoodi; }

  QString Caption() const override;
  // Slots 9 and 10.
  virtual QString GetTALaji() const;
  // Pure virtual, so the base can't be created on its own; course types and placement types each
  // bring their own rule.
  virtual bool LasketaanTyomaariin() const = 0;

  int32_t GetVari(int Idx, int32_t DefaultVari) const;
  bool VaritMaaritelty() const;
  void SetVarit(int32_t Vari1, int32_t Vari2);
  void ClearVarit() { FVarit.clear(); }
  QString TALajiCaption() const;
  QString TAMoodiCaption() const;
  bool Sallittu(int32_t Tyyppi) const;
  // The argument's type picks the overload: a literal 0 goes to the int32_t version, nullptr to
  // this one.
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
  // 0 is none of the modes 1, 2 and 4 that TAMoodiVaihtoehdot offers, so a new type starts without
  // a mode of its own.
  int32_t FTAMoodi = 0;
};

// Adds the amounts and coefficients of teaching work to the common base. FOldLahiopetusPerOv is a
// whole number kept beside the fraction FLahiopetusPerOv; setting one doesn't update the other.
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

// Has two base classes, so a pointer to its TVakriLaskutunniste part need not be the same address
// as the object's TVakriBaseClass pointer. Lists hold plain void pointers, so put the object in
// and take it out as the same type, as VakriItem and VakriOlio are used for elsewhere.
class TSijoitusTyyppi : public TVakriTyypitys, public TVakriLaskutunniste {
 public:
  TKurssiTyyppi* KurssiTyyppi() const { return FKurssiTyyppi; }
  // A plain pointer that this class doesn't free. It may stay null, which means no linked course
  // type; SijoitaVaraus hands the value on to the new bar as it is.
  void SetKurssiTyyppi(TKurssiTyyppi* value) { FKurssiTyyppi = value; }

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
};

class TProjekti : public TVakriBaseClass, public TVakriLaskutunniste {
 public:
  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  const QString& Lyhenne() const { return FLyhenne; }
  void SetLyhenne(const QString& value) { FLyhenne = value; }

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
};

// Joins a name, a teacher and an amount of hours. The teacher is a plain pointer and may be null,
// which SelkarKorttiNroStr checks before it asks for a card number; the hours belong to this
// object.
class TTALaji : public TVakriBaseClass {
 public:
  TTALaji();
  ~TTALaji() override;

  // The stored name, or the school's default name for an empty one.
  QString Nimi() const;
  void SetNimi(const QString& value) { FNimi = value; }
  // The stored name without the default. An empty result means that Nimi() answers with the
  // school's name instead, so the two can differ.
  const QString& TALajinNimi() const { return FNimi; }
  TOpettaja* Opettaja() const { return FOpettaja; }
  void SetOpettaja(TOpettaja* value) { FOpettaja = value; }
  // The object keeps ownership: don't delete the pointer or hold it longer than this TTALaji
  // lives.
  TTuntimaarat* Tuntimaara() const { return FTuntimaara.get(); }
  // Name, "#" and the teacher's index.
  QString Tunnistus() const;
  // Depends on the type tag that the TToisenTALaji constructor sets, so no dynamic_cast is needed.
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
  // The unique_ptr takes away the implicit copy constructor and assignment, so objects of this
  // class can't be copied by plain assignment.
  std::unique_ptr<TTuntimaarat> FTuntimaara;
};

class TToisenTALaji : public TTALaji {
 public:
  // The base constructor runs first, and the tag is then overwritten here. Without this line
  // IsToisenKoulunTALaji would answer from whatever tag the base left.
  TToisenTALaji() { FTyyppi = vakrityyppi::ToisenTALaji; }

  uint32_t KouluId() const { return FKouluId; }
  void SetKouluId(uint32_t value) { FKouluId = value; }
  const QString& KouluNimi() const { return FKouluNimi; }
  void SetKouluNimi(const QString& value) { FKouluNimi = value; }

 protected:
  uint32_t FKouluId = 0;
  QString FKouluNimi;
};
