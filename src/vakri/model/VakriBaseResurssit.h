// Resources: students, teachers, rooms, other resources and staff, and the
// shared records of resources across loaded schools.
#pragma once

#include "vakri/model/VakriBaseOlio.h"
#include "vakri/model/VakriTuntimaara.h"

// ===========================================================================
// Resources
// ===========================================================================

class TCustomResurssi : public TVakriBaseClass {
 public:
  const QString& Lyhenne() const { return FLyhenne; }
  void SetLyhenne(const QString& value) { FLyhenne = value; }
  // The identifier has no inline setter like its neighbours: it is written through the virtual
  // SetTunnistus, which THuone overrides, so a plain assignment here would pass the room's version
  // by.
  const QString& Tunnistus() const { return FTunnistus; }
  const QString& Nimi() const { return FNimi; }
  // Plain assignment: it announces nothing and re-sorts nothing. TRyhma keeps its students ordered
  // by type and caption, so a change that alters what Caption returns leaves those lists out of
  // order until they are sorted again.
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
  // Defined out of line, so TSafeTList has to be a complete type only where the destructor body is
  // compiled; std::unique_ptr needs the full type to delete it.
  ~TGlobaaliResurssi() override;

  // The list belongs to this record and dies with it, so callers must not free the returned
  // pointer or keep it longer than the record.
  TSafeTList* KoulujenResurssit() const { return FKoulujenResurssit.get(); }
  TResurssi* KoulunResurssi(const TVakriKoulu* Koulu) const;
  bool SamaanAikaanMuualla(const TVakriKoulu* Koulu) const;

 private:
  std::unique_ptr<TSafeTList> FKoulujenResurssit;
};

// A resource of one school. Getters returning a const reference give the stored field, while
// KouluNimi, KustannusPaikka, Laskutunniste1 and Laskutunniste2 return by value because the answer
// may come from the class or main group. The main group and the shared record are plain pointers,
// not owned; the hour totals and the two work-time lists are owned.
class TResurssi : public TCustomResurssi {
 public:
  TResurssi();
  ~TResurssi() override;

  TRyhma* MainRyhma() const { return FMainRyhma; }
  // Stores the pointer and touches no group's student list. TRyhma keeps the two sides in step: a
  // group of type Luokka sets itself here in AddOppResurssi, and DelOppResurssi clears the pointer
  // only while it still names that class.
  void SetMainRyhma(TRyhma* value) { FMainRyhma = value; }
  TGlobaaliResurssi* GlobRes() const { return FGlobRes; }
  // Sets this side only; the shared record's KoulujenResurssit list is not extended here, so the
  // caller has to keep both ends in agreement.
  void SetGlobRes(TGlobaaliResurssi* value) { FGlobRes = value; }
  int32_t SelkarKorttiNro() const { return FSelkarKorttiNro; }
  void SetSelkarKorttiNro(int32_t value) { FSelkarKorttiNro = value; }
  // Own value; a student without one takes its class's.
  QString KouluNimi() const;
  void SetKouluNimi(const QString& value) { FKouluNimi = value; }
  // The stored value without the fallback of KouluNimi. Use it when saving or copying: passing
  // KouluNimi() to SetKouluNimi would turn a value inherited from the class into the student's
  // own, and later changes in the class would no longer show.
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
  // Identifies the work-time type by name; the overload below takes an existing TTALaji object
  // instead.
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
  // Freeing a TSafeTList frees the list and not its entries, so the borrowed types need a release
  // of their own, VapautaToisenKoulunTALajit.
  std::unique_ptr<TSafeTList> FToisenTALajit;
};

// Adds the student's running totals and the link to a class elsewhere. It overrides the whole
// caption family, including LkCaption and LkLongCaption, so a caption asked for through a
// TResurssi pointer is still the student's version.
class TOppilas : public TResurssi {
 public:
  const QString& ToisenLuokka() const { return FToisenLuokka; }
  void SetToisenLuokka(const QString& value) { FToisenLuokka = value; }
  bool IsUlkopuolinen() const;
  bool KuljetusOppilas() const { return FKuljetusOppilas; }
  void SetKuljetusOppilas(bool value) { FKuljetusOppilas = value; }
  // There is no setter, so callers can only read the number of decimals; it starts at 2.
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
  // The totals are doubles although AddVvt takes a TMurtoLuku, so compare them with a tolerance
  // rather than for exact equality. Both start at zero.
  double FVvtSijoitettu = 0;
  double FVvtYhteensa = 0;
  int32_t FVvtDesimaalit = 2;
  bool FKuljetusOppilas = false;
  QString FToisenLuokka;
};

// Adds employment data, a room and a list of further resources. The room is a plain pointer that
// may be null and is not owned; FMuutResurssit is owned as a list, and its entries are not.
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
  // The teacher's own figure without the school's fallback, 0 until one is set. Copying the result
  // of OpetustyoViikot() instead would fix the school's present figure in the teacher.
  TMurtoLuku OpettajanOpetustyoViikot() const { return FOpetustyoViikot; }

  QString TyosuhdeCaption() const;
  QString TyosuhdeLongCaption() const;
  QString TyosuhdePvmCaption() const;
  QString OpetustyoViikotCaption() const;
  // True for codes 0 and 1, false from 2 upwards. A new teacher starts at code 0 and therefore
  // counts as true until SetTyosuhde says otherwise.
  bool IsOpetusvelvollisuudessa() const { return FTyosuhde < 2; }
  bool IsTyosuhteessa(int32_t Pvm) const;
  QString MuutResurssitCaption() const;
  // The teacher's workload of one bar; the caller owns the row.
  TTuntimaaraRivi* LaskePalkinTyomaara(TPalkki* Palkki, double Minuutit, bool Anonyymi) const;
  // Gives one figure, selected by Moodi, where the overload above hands out a whole row; here the
  // caller has nothing to free.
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

  // Overrides the virtual from TCustomResurssi, so setting an identifier through any base pointer
  // to a room also lands here. Keep the signature identical, or the override breaks.
  void SetTunnistus(const QString& value) override;
  bool TarkistaWeakTunnistus() override;
  // "H", the registry card number, "#", then anything.
  bool SelkarKorttiNroAndTunnus() const;
  // Takes the card number that belongs between the "H" and the "#" of the form described above,
  // for example 57 for an identifier that begins with H57#.
  void ChangeSelkarKorttiNroAndTunnus(int32_t KNro);

 protected:
  int32_t FMaxOppilasMaara = 0;
  int32_t FMaxKayttoAste = 0;
};

// Adds no members; being a separate class, it can still be told from the other resources with
// dynamic_cast.
class TMuuResurssi : public TResurssi {};

class THenkilokunta : public TResurssi {
 public:
  const QString& TehtavaNimi() const { return FTehtavaNimi; }
  void SetTehtavaNimi(const QString& value) { FTehtavaNimi = value; }

 protected:
  QString FTehtavaNimi;
};
