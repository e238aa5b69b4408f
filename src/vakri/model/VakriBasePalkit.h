// Lesson bars, their per-resource data and the overlaps found for a
// placement.
#pragma once

#include <unordered_map>
#include <vector>

#include "vakri/model/VakriBaseLaskutunniste.h"
#include "vakri/model/VakriBaseOlio.h"

// ===========================================================================
// Lesson bars
// ===========================================================================

// Whose billing identifiers a bar of a group lists when they go by its
// students (the students, or the named groups, that have one), found once
// for each group. Only for a run in which the school does not change.
class TLaskutusKohteetMuisti {
 public:
  const std::vector<const TVakriBaseClass*>& Oppilaittain(const TRyhma* Ryhma);

 private:
  std::unordered_map<const TRyhma*, std::vector<const TVakriBaseClass*>> FKohteet;
};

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
                                                   bool HuomioiResurssienTiedot,
                                                   TLaskutusKohteetMuisti* Kohteet = nullptr);
  QString LaskutunnisteetCaption(const TVakriLaskuTunnisteet& Osat, const TVakriBaseClass* Resurssi,
                                 const QString& Erotin, bool MyosProsentit, bool HuomioiResurssienTiedot);
  // The caption of a list from Laskutunnisteet without the shares.
  static QString LaskutunnisteetCaption(const TSafeStringList& Lista, const QString& Erotin);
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
  TDateTime TekijanTimeStampBuffer() const { return FTekijanTimeStamp; }
  TDateTime MuokkaajanTimeStampBuffer() const { return FMuokkaajanTimeStamp; }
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
  // New list: a group bar's group's grids, else this bar's grid when it has one.
  std::unique_ptr<TSafeTList> Grids() const;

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
class TPalkinResurssinTieto : public TVakriBaseClass, public TVakriLaskutunniste {
 public:
  TResurssi* Resurssi() const { return FResurssi; }
  void SetResurssi(TResurssi* value) { FResurssi = value; }
  TKurssiTyyppi* KurssiTyyppi() const { return FKurssiTyyppi; }
  void SetKurssiTyyppi(TKurssiTyyppi* value) { FKurssiTyyppi = value; }
  TSijoitusTyyppi* SijoitusTyyppi() const { return FSijoitusTyyppi; }
  void SetSijoitusTyyppi(TSijoitusTyyppi* value) { FSijoitusTyyppi = value; }
  int32_t TAMoodi() const { return FTAMoodi; }
  void SetTAMoodi(int32_t value) { FTAMoodi = value; }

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
  int32_t FTAMoodi = 0;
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
