// Course trays, placement grids and rotating-lesson schemes.
#pragma once

#include "vakri/model/VakriBaseOlio.h"

// Checks of a web-service change in a course tray, as bits of one byte.
enum TVakriTarjotinTarkistus {
  // Each value is a single bit, so checks combine with | and are tested with &: the limits check 1
  // and the overlap check 4 together give 5. A further check must take the next free bit, 16, and
  // the byte has room for four more in total.
  ttTarkistaRyhmaJaTarjotinRajaukset = 1,
  ttTarkistaTarjotinIlmoittautumisAjat = 2,
  ttTarkistaSijoitusPaalleekaisyydet = 4,
  ttTarkistaVainTarjotinRajaukset = 8
};
using TVakriTarjotinTarkistukset = uint8_t;
enum TVakriValintaAction { vaNone = 0, vaAddValinta = 1, vaDelValinta = 2 };

// A tray holds two sets of limits and registration times, the plain one and the one ending in
// Muut. FOpintojaksoTarjotin overrules the limits at reading time: the getters return fixed values
// while the fields keep what was stored. Code that saves or copies a tray through the getters of a
// study-module tray therefore gets the fixed values, not the stored ones.
class TTarjotin : public TVakriBaseClass {
 public:
  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  const QString& Kuvaus() const { return FKuvaus; }
  void SetKuvaus(const QString& value) { FKuvaus = value; }
  TJakso* Jakso() const { return FJakso; }
  // The period is a plain pointer that the tray does not own; it is null until set.
  void SetJakso(TJakso* value) { FJakso = value; }
  const QString& LuokkaHaku() const { return FLuokkaHaku; }
  void SetLuokkaHaku(const QString& value) { FLuokkaHaku = value; }
  const QString& LuokkaHakuVainLuku() const { return FLuokkaHakuVainLuku; }
  void SetLuokkaHakuVainLuku(const QString& value) { FLuokkaHakuVainLuku = value; }
  bool OpintojaksoTarjotin() const { return FOpintojaksoTarjotin; }
  // Switching the mode erases nothing. With 3 stored in FMaxTuplia, MaxTuplia() answers 1 while
  // the flag is on and 3 again once it is off.
  void SetOpintojaksoTarjotin(bool value) { FOpintojaksoTarjotin = value; }
  bool NakyyHoplossa() const { return FNakyyHoplossa; }
  void SetNakyyHoplossa(bool value) { FNakyyHoplossa = value; }
  bool NaytaHoplossaAina() const { return FNaytaHoplossaAina; }
  void SetNaytaHoplossaAina(bool value) { FNaytaHoplossaAina = value; }
  // Limits: a study-module tray replaces them with fixed values.
  int32_t MaxValintoja() const { return FOpintojaksoTarjotin ? 0 : FMaxValintoja; }
  // The value is stored even while the study-module flag hides it, so a read straight after the
  // write can differ: storing 5 in a study-module tray still reads as 0.
  void SetMaxValintoja(int32_t value) { FMaxValintoja = value; }
  TMurtoLuku MaxValintojaVvt() const { return FOpintojaksoTarjotin ? MurtoEmpty() : FMaxValintojaVvt; }
  void SetMaxValintojaVvt(TMurtoLuku value) { FMaxValintojaVvt = value; }
  int32_t MaxTuplia() const { return FOpintojaksoTarjotin ? 1 : FMaxTuplia; }
  void SetMaxTuplia(int32_t value) { FMaxTuplia = value; }
  bool NaytaRyhmanOpt() const { return FNaytaRyhmanOpt; }
  void SetNaytaRyhmanOpt(bool value) { FNaytaRyhmanOpt = value; }
  bool NaytaRyhmanOppLkm() const { return FNaytaRyhmanOppLkm; }
  void SetNaytaRyhmanOppLkm(bool value) { FNaytaRyhmanOppLkm = value; }
  TDateTime IlmAlkaa() const { return FIlmAlkaa; }
  void SetIlmAlkaa(TDateTime value) { FIlmAlkaa = value; }
  TDateTime IlmLoppuu() const { return FIlmLoppuu; }
  void SetIlmLoppuu(TDateTime value) { FIlmLoppuu = value; }
  bool NakyyHoplossaMuut() const { return FNakyyHoplossaMuut; }
  void SetNakyyHoplossaMuut(bool value) { FNakyyHoplossaMuut = value; }
  // The Muut limits follow the same study-module rule as the plain ones, so a change to the rule
  // must be made in both pairs.
  int32_t MaxValintojaMuut() const { return FOpintojaksoTarjotin ? 0 : FMaxValintojaMuut; }
  void SetMaxValintojaMuut(int32_t value) { FMaxValintojaMuut = value; }
  TMurtoLuku MaxValintojaVvtMuut() const { return FOpintojaksoTarjotin ? MurtoEmpty() : FMaxValintojaVvtMuut; }
  void SetMaxValintojaVvtMuut(TMurtoLuku value) { FMaxValintojaVvtMuut = value; }
  const QString& TunnusMuut() const { return FTunnusMuut; }
  void SetTunnusMuut(const QString& value) { FTunnusMuut = value; }
  TDateTime IlmLoppuuMuut() const { return FIlmLoppuuMuut; }
  void SetIlmLoppuuMuut(TDateTime value) { FIlmLoppuuMuut = value; }
  TDateTime IlmAlkaaMuut() const { return FIlmAlkaaMuut; }
  void SetIlmAlkaaMuut(TDateTime value) { FIlmAlkaaMuut = value; }
  // The flag is combined with or, so a study-module tray answers true even when false was stored.
  // This goes together with MaxTuplia(), which is fixed at 1 in that mode.
  bool SalliKurssiTuplaValinta() const { return FSalliKurssiTuplaValinta || FOpintojaksoTarjotin; }
  void SetSalliKurssiTuplaValinta(bool value) { FSalliKurssiTuplaValinta = value; }

  QString Caption() const override;
  QString LongCaption() const override;
  void UpdateSortedLists() override;
  QString JaksoCaption() const;

  // Heads of the bar chains of this tray.
  std::unique_ptr<TSafeTList> GetTarjotinPalkit() const;
  bool PalkkiExists(TPalkki* Palkki) const;
  TSijGrid* Grid() const;
  // Distinct grids of the tray placements, by first occurrence.
  std::unique_ptr<TSafeTList> Grids() const;

  bool SallittuLuokalle(const QString& Lk, TVakriUserContext Context, const QString& CustomHaku) const;
  bool NakyyLuokalle(const QString& Lk, const QString& CustomHaku) const;
  TDateTime IlmoittautuminenAlkaa(bool Ulkopuolinen) const;
  TDateTime IlmoittautuminenLoppuu(bool Ulkopuolinen) const;
  // Empty while registration is open, else "ERR2 ..." or "ERR3 ...".
  QString IlmoittautuminenSallittu(TDateTime NowDate, bool Ulkopuolinen) const;
  // Empty when the change is allowed, else an error code text.
  QString CheckMuutosSallittuHoplossa(TRyhma* Ryhma, TOppilas* Oppilas, TVakriValintaAction Valinta,
                                      bool TekijaOppilas, TVakriTarjotinTarkistukset Tarkistukset);

 protected:
  QString TarkistaRajaukset(TRyhma* Ryhma, TOppilas* Oppilas, TVakriValintaAction Valinta, bool TekijaOppilas,
                            bool ToinenTarjotin) const;
  QString TarkistaPaallekkaisyydet(TRyhma* Ryhma, TOppilas* Oppilas, TVakriValintaAction Valinta);

  QString FNimi;
  QString FKuvaus;
  TJakso* FJakso = nullptr;
  QString FLuokkaHaku;
  QString FLuokkaHakuVainLuku;
  bool FOpintojaksoTarjotin = false;
  bool FNakyyHoplossa = false;
  bool FNaytaHoplossaAina = false;
  int32_t FMaxValintoja = 0;
  TMurtoLuku FMaxValintojaVvt = 0;
  int32_t FMaxTuplia = 0;
  bool FNaytaRyhmanOpt = false;
  bool FNaytaRyhmanOppLkm = false;
  TDateTime FIlmAlkaa = 0;
  TDateTime FIlmLoppuu = 0;
  bool FNakyyHoplossaMuut = false;
  int32_t FMaxValintojaMuut = 0;
  TMurtoLuku FMaxValintojaVvtMuut = 0;
  QString FTunnusMuut;
  TDateTime FIlmLoppuuMuut = 0;
  TDateTime FIlmAlkaaMuut = 0;
  bool FSalliKurssiTuplaValinta = false;
};

// A grid is a list of day columns, each a TSijGridPaiva with its slots. Length and pause tables,
// minutes and factor may be the grid's own or the school's: the plain getters apply the fallback,
// while those beginning with Gridin return only what is stored here.
class TSijGrid : public TVakriBaseClass {
 public:
  TSijGrid();
  ~TSijGrid() override;

  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  // Days by column index; an entry may be nil.
  TSafeTList* Paivat() const { return FPaivat.get(); }
  // Counts columns, including nil ones: five entries of which one is nil still give 5. A loop up
  // to this count must test each day before using it.
  int32_t Paivia() const { return FPaivat->Count(); }
  bool MinuutitOletuksena() const { return FMinuutitOletus; }
  // Changes the default only. A choice already made with SetCurrentMinuutitOletuksena stays in
  // force for CurrentMinuutitOletuksena().
  void SetMinuutitOletuksena(bool value) { FMinuutitOletus = value; }
  // The placement window's choice while the program runs, else the default.
  bool CurrentMinuutitOletuksena() const;
  // Writes 0 or 1 and never -1, so once a choice has been made this setter cannot return the grid
  // to following its default.
  void SetCurrentMinuutitOletuksena(bool value) { FCurrentMinuutitOletus = value ? 1 : 0; }
  int32_t TuntiNumerotAlkaa() const { return FTuntiNumAlk; }
  // A negative number turns lesson numbering off, as NaytaTuntinumerot tests for >= 0. Zero is a
  // valid first number and keeps numbering on.
  void SetTuntiNumerotAlkaa(int32_t value) { FTuntiNumAlk = value; }
  // Own tables and minutes, else the school's.
  const TIntegerArray& KestoArray() const;
  // KestoArray() returns a reference that may point into this field, so a caller that still needs
  // the old table must copy it before calling the setter.
  void SetKestoArray(const TIntegerArray& value) { FKestoArray = value; }
  const TIntegerArray& PauseArray() const;
  void SetPauseArray(const TIntegerArray& value) { FPauseArray = value; }
  int32_t MinsPerVvt() const;
  void SetMinsPerVvt(int32_t value) { FMinsPerVvt = value; }
  TMurtoLuku JaksotusKerroin() const;
  void SetJaksotusKerroin(TMurtoLuku value) { FJaksotusKerroin = value; }
  // The four getters from here on skip the fallback. Use them for saving, copying and editing, so
  // that the school's tables do not become the grid's own by accident.
  const TIntegerArray& GridinKestoArray() const { return FKestoArray; }
  const TIntegerArray& GridinPauseArray() const { return FPauseArray; }
  int32_t GridinMinsPerVvt() const { return FMinsPerVvt; }
  TMurtoLuku GridinJaksotusKerroin() const { return FJaksotusKerroin; }

  QString Caption() const override;
  QString LongCaption() const override;

  // Const, so of this class's plain fields it can write only the mutable FAlkaa and FLoppuu. Any
  // new field that it should refresh must be mutable too.
  void PaivitaAjat() const;
  int32_t TunnitAlkaa() const;
  int32_t TunnitLoppuu() const;
  TMurtoLuku GetMinuuttiVvt(int32_t Kesto) const;
  bool ConvertSijGrid() const;
  TSijGridPaiva* GetPaiva(int32_t Paiva) const;
  // The day template: the first day that is not nil.
  TSijGridPaiva* PaivaGrid() const;
  void SetPaivat(TSijGridPaiva* Ma, TSijGridPaiva* Ti, TSijGridPaiva* Ke, TSijGridPaiva* Tor, TSijGridPaiva* Pe,
                 TSijGridPaiva* La, TSijGridPaiva* Su);
  int32_t Tunteja() const;
  int32_t TuntiLkm() const;
  int32_t Taukoja() const;
  bool NaytaTuntinumerot() const { return FTuntiNumAlk >= 0; }
  int32_t GetTuntiNumero(const TSijGridTunti* Tunti) const;
  TMurtoLuku Vvt() const;
  std::unique_ptr<TSafeTList> GetVaihtoEhtoisetTunnit() const;
  bool IsVaihtoEhtoisiaTunteja() const;
  bool IsDefault() const;
  // Real slots touching EkaMin..VikaMin, on VainPaiva only when above 0.
  std::unique_ptr<TSafeTList> GetTunnit(int32_t EkaMin, int32_t VikaMin, int32_t VainPaiva) const;
  // Paiva is a column index; nil outside the days or for an empty day.
  std::unique_ptr<TSafeTList> HaeTunnit(int32_t Paiva, int32_t Alkaa, int32_t Loppuu) const;
  // Looks for a single slot with the same column and time arguments as HaeTunnit.
  // TSijGridPaiva::HaeTunnit shares the name but takes list positions, so 0 and 1 there mean the
  // first two slots and not minutes.
  TSijGridTunti* HaeTunti(int32_t Paiva, int32_t Alkaa, int32_t Loppuu) const;
  // The caller owns the list and its TSijMahdollisuus objects.
  std::unique_ptr<TSafeObjectList> InitSijMahdollisuudet(const TJakso* Jakso) const;

 protected:
  std::unique_ptr<TSafeTList> FPaivat;
  QString FNimi;
  mutable int32_t FAlkaa = 0;
  mutable int32_t FLoppuu = 0;
  bool FMinuutitOletus = false;
  // Three states in one number: -1 while no choice has been made, 0 for false and 1 for true. A
  // bool could not tell "not chosen" from "false", and the default would never apply.
  int32_t FCurrentMinuutitOletus = -1;
  int32_t FTuntiNumAlk = -1;
  TIntegerArray FKestoArray;
  TIntegerArray FPauseArray;
  int32_t FMinsPerVvt = 0;
  // Starts at one, the neutral factor, while the own minutes above start at 0 and the tables start
  // empty.
  TMurtoLuku FJaksotusKerroin = MurtoOne();
};

// One day column. Tunnit holds real and alternative slots together, so its Count can be larger
// than the number of real slots; code that wants only real ones uses RealTunnitCount and
// GetRealTunti or tests IsReal on each entry.
class TSijGridPaiva : public TVakriBaseClass {
 public:
  TSijGridPaiva();
  ~TSijGridPaiva() override;

  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  // Real and alternative slots by start minute.
  TSafeTList* Tunnit() const { return FTunnit.get(); }

  QString Caption() const override;

  int32_t RealTunnitCount() const;
  TSijGridTunti* GetRealTunti(int32_t Index) const;
  int32_t Alkaa() const;
  int32_t Loppuu() const;
  int32_t Taukoja() const;
  bool CheckTuntiPaallekkaisyys(int32_t Alkaa, int32_t Loppuu, const TSijGridTunti* Ohitettava) const;
  int32_t GetTuntiTyyppi(int32_t Alkaa, int32_t Loppuu) const;
  // Slots at positions Eka..Vika; nil for a range outside the list.
  std::unique_ptr<TSafeTList> HaeTunnit(int32_t Eka, int32_t Vika) const;
  TSijGrid* Grid() const;

 protected:
  QString FNimi;
  std::unique_ptr<TSafeTList> FTunnit;
};

// A slot stores start and length in minutes and derives its end. An alternative slot points at its
// real one through FAltEmo, and that pointer alone decides IsReal and BaseTunti; FAltTunti plays
// no part in either.
class TSijGridTunti : public TVakriBaseClass {
 public:
  int32_t TuntiTyyppi() const { return FTuntiTyyppi; }
  void SetTuntiTyyppi(int32_t value) { FTuntiTyyppi = value; }
  int32_t Alkaa() const { return FAlkaa; }
  // Moves the whole slot, since the end is computed: start 480 with length 45 ends at 525, and
  // moving the start to 490 ends it at 535. To keep the end in place, change Kesto as well. The
  // day's slot list is ordered by start minute and is not re-sorted here.
  void SetAlkaa(int32_t value) { FAlkaa = value; }
  int32_t Kesto() const { return FKesto; }
  void SetKesto(int32_t value) { FKesto = value; }
  int32_t Loppuu() const { return FAlkaa + FKesto; }
  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  TMurtoLuku Vvt() const { return FVvt; }
  void SetVvt(TMurtoLuku value) { FVvt = value; }
  TSijGridTunti* AltTunti() const { return FAltTunti; }
  // Sets this side of the link only. The other slot needs its own SetAltEmo call, and until it has
  // one its IsReal still answers true.
  void SetAltTunti(TSijGridTunti* value) { FAltTunti = value; }
  TSijGridTunti* AltEmo() const { return FAltEmo; }
  void SetAltEmo(TSijGridTunti* value) { FAltEmo = value; }
  bool IsReal() const { return FAltEmo == nullptr; }

  QString Caption() const override;
  QString LongCaption() const override;
  QString AltCaption() const;
  // Goes up one step only, and a real slot returns itself, so the result is never null.
  TSijGridTunti* BaseTunti() { return FAltEmo ? FAltEmo : this; }
  TSijGrid* Grid() const;
  TSijGridPaiva* PaivaGrid() const;

 protected:
  int32_t FTuntiTyyppi = 0;
  int32_t FAlkaa = 0;
  int32_t FKesto = 0;
  QString FNimi;
  TMurtoLuku FVvt = 0;
  TSijGridTunti* FAltTunti = nullptr;
  TSijGridTunti* FAltEmo = nullptr;
};

// A lesson slot on one weekday, as the placement-difficulty count sees it.
class TSijMahdollisuus : public TSijGridTunti {
 public:
  // The constructor and destructor are its own because it adds two owned lists to the slot it
  // derives from. InitSijMahdollisuudet hands these objects out in a list that owns them.
  TSijMahdollisuus();
  ~TSijMahdollisuus() override;

  TSafeTList* MahdOliot() const { return FMahdOliot.get(); }
  // Nil after LaskeOppLkm.
  TSafeTList* Oppilaat() const { return FOppilaat.get(); }
  // The weekday is stored here because the slot class it derives from has no field for one.
  int32_t Paiva() const { return FPaiva; }
  void SetPaiva(int32_t value) { FPaiva = value; }
  const QString& LkmInfo() const { return FLkmInfo; }
  void SetLkmInfo(const QString& value) { FLkmInfo = value; }
  bool KohdeLoytyi() const { return FKohdeLoytyi; }
  void SetKohdeLoytyi(bool value) { FKohdeLoytyi = value; }

  // Ends the collecting phase, since the student list is gone afterwards: gather the students
  // first, and let code that runs later test Oppilaat() for null.
  void LaskeOppLkm(int32_t LkOppilaita);

 protected:
  std::unique_ptr<TSafeTList> FMahdOliot;
  std::unique_ptr<TSafeTList> FOppilaat;
  int32_t FPaiva = 0;
  QString FLkmInfo;
  bool FKohdeLoytyi = false;
};

class TSelkarSarakeHaku : public TVakriBaseClass {
 public:
  const TPikaHakuOsumat& HakuTulokset() const { return FHakuTulokset; }
  // The non-const overload gives direct access to the stored hits, so a search can fill them in
  // place without a copy.
  TPikaHakuOsumat& HakuTulokset() { return FHakuTulokset; }
  // Numero and Nro are two names for the same field, FNro; a write through one is seen through the
  // other.
  int32_t Numero() const { return FNro; }
  void SetNumero(int32_t value) { FNro = value; }
  int32_t Nro() const { return FNro; }
  void SetNro(int32_t value) { FNro = value; }
  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  int32_t HakuBase() const { return FHakuBase; }
  void SetHakuBase(int32_t value) { FHakuBase = value; }
  const QString& HakuKanta() const { return FHakuKanta; }
  // Unlike SetHaku, this leaves the stored hits alone. A caller that changes what is searched
  // without changing the query text has to empty HakuTulokset itself when the old hits no longer
  // apply.
  void SetHakuKanta(const QString& value) { FHakuKanta = value; }
  const QString& Haku() const { return FHaku; }
  // A changed query empties the hits.
  void SetHaku(const QString& value);

  QString Caption() const override;
  QString SelkarKanta() const;

 protected:
  TPikaHakuOsumat FHakuTulokset;
  int32_t FNro = 0;
  QString FNimi;
  int32_t FHakuBase = 0;
  QString FHakuKanta;
  QString FHaku;
};

// The top of a three-level structure: a scheme holds positions, a position holds lessons, and each
// lesson joins a weekday to a slot of a TSijGrid. Positions sort by name as numbers, so 2 comes
// before 10.
class TKiertoTuntiKaavio : public TVakriBaseClass {
 public:
  TKiertoTuntiKaavio();
  ~TKiertoTuntiKaavio() override;

  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  // Sorted by name as numbers.
  TSafeTList* Positiot() const { return FPositiot.get(); }

  QString Caption() const override;
  void UpdateSortedLists() override;
  TKiertoTuntiPositio* FindPositio(const QString& PositioNimi) const;

 protected:
  QString FNimi;
  std::unique_ptr<TSafeTList> FPositiot;
};

class TKiertoTuntiPositio : public TVakriBaseClass {
 public:
  TKiertoTuntiPositio();
  ~TKiertoTuntiPositio() override;

  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& value) { FNimi = value; }
  TKiertoTuntiKaavio* Kaavio() const { return FKaavio; }
  // Sets the back pointer only and does not put the position in the scheme's Positiot list; both
  // ends must be linked.
  void SetKaavio(TKiertoTuntiKaavio* value) { FKaavio = value; }
  // Sorted by weekday, then start minute.
  TSafeTList* Tunnit() const { return FTunnit.get(); }

  QString Caption() const override;
  QString LongCaption() const override;
  void UpdateSortedLists() override;

  int32_t Count() const { return FTunnit->Count(); }
  TKiertoTuntiPositioTunti* GetTunti(int32_t Index) const;
  TSijGrid* Grid() const;
  TKiertoTuntiPositioTunti* FindTunti(TPalkki* Palkki) const;
  TKiertoTuntiPositioTunti* FindTunti(int32_t Paiva, TSijGridTunti* GridTunti) const;
  bool SameTunnit(const TSafeTList* Sijoitukset) const;
  // A 32-bit checksum is good for spotting a difference quickly, but equal values do not prove
  // equal lessons; SameTunnit compares against an actual list.
  uint32_t TunnitCrc() const;
  QString TunnitCaption(const QString& Erotin) const;
  TMurtoLuku Vvt() const;

 protected:
  TKiertoTuntiKaavio* FKaavio = nullptr;
  QString FNimi;
  std::unique_ptr<TSafeTList> FTunnit;
};

class TKiertoTuntiPositioTunti : public TVakriBaseClass {
 public:
  TKiertoTuntiPositio* Positio() const { return FPositio; }
  void SetPositio(TKiertoTuntiPositio* value) { FPositio = value; }
  int32_t Paiva() const { return FPaiva; }
  // The position's Tunnit list is ordered by weekday and then start minute. This setter does not
  // re-sort it, so a change made after insertion leaves the order stale until the list is sorted
  // again; the same holds for SetTunti.
  void SetPaiva(int32_t value) { FPaiva = value; }
  TSijGridTunti* Tunti() const { return FTunti; }
  void SetTunti(TSijGridTunti* value) { FTunti = value; }

  QString Caption() const override;
  QString LongCaption() const override;
  void UpdateSortedLists() override;

  // Times are read through the slot pointer and not copied, so a change in the grid shows here at
  // once. Without a slot the answer is 0.
  int32_t Alkaa() const { return FTunti ? FTunti->Alkaa() : 0; }
  int32_t Loppuu() const { return FTunti ? FTunti->Loppuu() : 0; }
  // Built from the two getters so that a missing slot needs no test of its own: 525 - 480 gives
  // 45, and 0 - 0 gives 0.
  int32_t Kesto() const { return Loppuu() - Alkaa(); }
  TMurtoLuku Vvt() const;

 protected:
  TKiertoTuntiPositio* FPositio = nullptr;
  int32_t FPaiva = 0;
  TSijGridTunti* FTunti = nullptr;
};
