// Groups, classes and courses.
#pragma once

#include "vakri/model/VakriBaseLaskutunniste.h"
#include "vakri/model/VakriBaseOlio.h"
#include "vakri/model/VakriTuntimaara.h"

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

class TRyhma : public TVakriBaseClass, public TVakriLaskutunniste {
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
  // Own course type, else for a teaching group (type 10) the course's.
  TKurssiTyyppi* KurssiTyyppi() const;
  void SetKurssiTyyppi(TKurssiTyyppi* value) { FKurssiTyyppi = value; }
  // The group's own course type alone (what its card stores).
  TKurssiTyyppi* RyhmanKurssiTyyppi() const { return FKurssiTyyppi; }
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
  // The periods of all the course's groups, each once, in period-system and
  // start-date order, as one caption.
  QString JaksojenNimet() const;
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
