// The grouping engine: for every student of a school, a teaching group for
// each course the student has chosen in a course tray but is not in a group
// of yet. The proposals go into the groups' speculative member lists, never
// among the real members; the server hears of them only when SaveValinnat
// is called, and the real memberships come back through the change feed.
//
// The most constrained courses go first: a course's score grows with the
// number of bar slots where an eligible group could take the student, and
// each pass places at most one course per student among those whose score
// does not exceed the smallest score known.
//
// Runs on the main thread over the loaded model; takes no lock of its own.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "platform/Object.h"

class TVakriKoulu;
class TKurssi;
class TRyhma;
class TOppilas;
class TPalkki;
class TRyhKone;

// What the engine has read of the model during one run (chains, groups,
// courses and who sits in which chain); private to the engine.
struct TRyhKoneHakemisto;
struct TRyhKoneKurssi;
struct TRyhKoneRyhma;
struct TRyhKoneJasenyydet;
struct TRyhKoneJasenyys;
struct TRyhKoneKetju;
struct TRyhKoneRyhmanPalkki;
struct TRyhKoneKurssinTila;

// A tray chain of the report with its key.
struct TRyhKoneRaportinKetju {
  const TRyhKoneKetju* Ketju = nullptr;
  QString Avain;
};

// The conflicts of one student, grouped by key.
class TKoneTuplat : public TObject {
 public:
  TKoneTuplat();
  ~TKoneTuplat() override;
  TKoneTuplat(const TKoneTuplat&) = delete;
  TKoneTuplat& operator=(const TKoneTuplat&) = delete;

  void Add(const QString& Tarjotin, const QString& JohtoNro, const QString& Jakso, TRyhma* Ryhma, TMurtoLuku Vvt,
           const QString& Info);
  // Weekly hours taken as zero.
  void Add(const QString& Tarjotin, const QString& JohtoNro, const QString& Jakso, TRyhma* Ryhma,
           const QString& Info);
  // The three texts empty.
  void Add(TRyhma* Ryhma, const QString& Info);
  // The key, a quote, the captions of its groups joined by ", " and a quote;
  // empty out of range, or when the key has no info and fewer than two groups.
  QString Get(int32_t Index) const;
  int32_t Count() const { return FTuplaTunnisteet ? FTuplaTunnisteet->Count() : 0; }
  void Clear();

  // "\"tray\";\"period\";\"number info\";\"weekly hours\";"
  static QString Avain(const QString& Tarjotin, const QString& JohtoNro, const QString& Jakso, TMurtoLuku Vvt,
                       const QString& Info);

 private:
  friend class TKoneOppilas;
  friend class TRyhKone;
  // Adds under a key made by Avain.
  void LisaaAvaimella(const QString& Avain, const QString& Info, TRyhma* Ryhma);

  std::vector<std::unique_ptr<TSafeTList>> FTuplaRyhmat;
  std::unique_ptr<TSafeStringList> FTuplaTunnisteet;
  std::unique_ptr<TSafeStringList> FTuplaInfot;
};

// One student as the engine sees it.
class TKoneOppilas : public TObject {
 public:
  TKoneOppilas();
  ~TKoneOppilas() override;
  TKoneOppilas(const TKoneOppilas&) = delete;
  TKoneOppilas& operator=(const TKoneOppilas&) = delete;

  TOppilas* Oppilas() const { return FOppilas; }
  // Also sets the score sum to 1.
  void SetOppilas(TOppilas* Value);
  TSafeTList* Kurssit() const { return FKurssit.get(); }
  TSafeIntList* KurssiVaikeudet() const { return FKurssiVaikeudet.get(); }
  // Parallel to Kurssit: the group the student is in or proposed for, nil
  // while the course is unplaced.
  TSafeTList* Ryhmat() const { return FRyhmat.get(); }
  TRyhKone* RyhKone() const { return FRyhKone; }
  void SetRyhKone(TRyhKone* Value) { FRyhKone = Value; }
  int32_t Vaikeus() const { return FVaikeus; }
  TKoneTuplat* TuplaRyhmat() const { return FTuplat.get(); }
  // The last overlap EtsiPaallekkainen found: bar number, period, tray.
  const QString& TuplaPalNro() const { return FTuplaPalNro; }
  const QString& TuplaJakso() const { return FTuplaJakso; }
  const QString& TuplaTarjotin() const { return FTuplaTarjotin; }

  // Appends a course not chosen yet with its group (or nil); the course's
  // score (0 with a group, 0 also for a course met before).
  int32_t LisaaKurssi(TKurssi* Kurssi, TRyhma* Ryhma);
  // The sum of the course scores, kept as Vaikeus.
  int32_t LaskeVaikeusSumma();
  bool OnkoValittuKurssi(TKurssi* Kurssi) const;
  // The course's score for this student and the group it would take
  // (nil when none is eligible); with Raportoi the overlaps are recorded.
  // Why no group is eligible is recorded in any case.
  int32_t ValitseRyhma(TKurssi* Kurssi, TRyhma*& Ryhma, bool Raportoi);
  // The group of the student that overlaps Ryhma in one of its bar chains,
  // or nil; Rinnakkaiset gets the most groups of Ryhma's course in one of
  // its chains (0 when Ryhma is locked or full).
  TRyhma* EtsiPaallekkainen(TRyhma* Ryhma, int32_t& Rinnakkaiset);
  // The first bar of Ryhma whose chain lies in a tray hidden from the
  // student's main class; nil when none.
  TPalkki* LuokkahakuEstaa(TRyhma* Ryhma);

 private:
  friend class TRyhKone;
  int32_t LisaaKurssi(TKurssi* Kurssi, const TRyhKoneKurssi* Tieto, TRyhma* Ryhma);
  int32_t ValitseRyhma(const TRyhKoneKurssi* Kurssi, TRyhKoneRyhma*& Ryhma, bool Raportoi);
  TRyhma* EtsiPaallekkainen(const TRyhKoneRyhma& Ryhma, int32_t& Rinnakkaiset, TRyhKoneKetju*& Ketju);
  const TRyhKoneRyhmanPalkki* LuokkahakuEstaa(const TRyhKoneRyhma& Ryhma);
  // ValitseRyhma without reporting for the course at Kohta, skipped when
  // nothing has changed since it found no group.
  int32_t Arvioi(size_t Kohta, TRyhKoneRyhma*& Ryhma);
  // Why no group of the course was eligible, into the conflicts.
  void KirjaaEsteet();
  // Group (or nil) and score of the course at Kohta.
  void AsetaKurssi(size_t Kohta, TRyhma* Ryhma, int32_t Vaikeus);
  // Recorded already under that reason (0 locked, 1 full, 2 class filter).
  bool Kirjattu(uint8_t Laji, const void* Olio) const;
  TRyhKoneHakemisto& Hakemisto() const;

  TOppilas* FOppilas = nullptr;
  std::unique_ptr<TSafeTList> FKurssit;
  std::unique_ptr<TSafeTList> FRyhmat;
  int32_t FVaikeus = 0;
  std::unique_ptr<TKoneTuplat> FTuplat;
  QString FTuplaPalNro;
  QString FTuplaJakso;
  QString FTuplaTarjotin;
  std::unique_ptr<TSafeIntList> FKurssiVaikeudet;
  TRyhKone* FRyhKone = nullptr;
  // Parallel to FKurssit: what the engine has read of each course and how
  // it was last scored.
  std::vector<TRyhKoneKurssinTila> FKurssiTilat;
  // Changes whenever the student gets a proposal.
  uint64_t FVersio = 0;
  // The sum of the course scores and the number of unplaced courses.
  int32_t FVaikeusSumma = 0;
  int32_t FAvoimia = 0;
  // Groups and bars already recorded as blocking, with the reason.
  std::vector<std::pair<uint8_t, const void*>> FKirjatut;
  // The chains the student sits in, with the group and position.
  TRyhKoneJasenyydet* FJasenyydet = nullptr;
  // Number of the main class in the engine's class table; -1 not looked
  // up yet, -2 without a main class.
  int32_t FLuokkaNro = -1;
};

class TRyhKone : public TObject {
 public:
  TRyhKone();
  ~TRyhKone() override;
  TRyhKone(const TRyhKone&) = delete;
  TRyhKone& operator=(const TRyhKone&) = delete;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value);
  // Honour the groups' maximum sizes (on after construction).
  bool HuomioiRyhmaKoot() const { return FHuomioiRyhmaKoot; }
  void SetHuomioiRyhmaKoot(bool Value) { FHuomioiRyhmaKoot = Value; }
  // Report lines: "Tupla";"student";"tray";"period";"bar number and/or
  // reason";"weekly hours";"groups", sorted.
  TSafeStringList* Viestit() const { return FViestit.get(); }

  // Frees the engine students; with MyosSpekulointi the proposals are first
  // withdrawn from every group an engine student holds.
  void Clear(bool MyosSpekulointi);
  // Analysis, optimisation and report.
  void Run();
  // One placement pass with that threshold; the number of courses placed.
  int32_t SijoitaRyhmiin(int32_t SijVaikeus);
  // Sends the proposals of the groups of Palkit (bars or groups), or of
  // every group that received one when nil, to the timetabling server. True
  // when the server answered "ok" to every request; false also without a
  // session.
  bool SaveValinnat(TSafeTList* Palkit);

 private:
  friend class TKoneOppilas;
  void Analysoi();
  void Optimoi();
  void RaportoiTuplat();
  void LisaaRyhmanOppilaat(TRyhma* Ryhma);
  void LisaaKurssinValinnat(TKurssi* Kurssi);
  void LisaaValinta(TOppilas* Oppilas, TKurssi* Kurssi, TRyhma* Ryhma);
  void LisaaValinta(TOppilas* Oppilas, TKurssi* Kurssi, const TRyhKoneKurssi* Tieto, TRyhma* Ryhma);
  void JarjestaOppilaat();
  void PaivitaVaikeudet(TKoneOppilas* Oppilas);
  void EtsiTuplaRyhmat(TKoneOppilas* Oppilas);
  void KirjoitaTuplat(TKoneOppilas* Oppilas);
  void HuomioiVaikeus(int32_t Vaikeus);
  // The chain heads of the course trays, study-module trays left out.
  std::vector<TPalkki*> TarjotinKetjut() const;

  std::unique_ptr<TSafeTList> FOppilaat;
  std::unique_ptr<TSafeTList> FOppilaatIdxSorted;
  uint32_t FEtsittavaIdx = 0;
  int32_t FMinVaikeus = 0;
  int32_t FMaxVaikeus = 0;
  std::unique_ptr<TSafeTList> FKaikkiRyhmat;
  TVakriKoulu* FKoulu = nullptr;
  std::unique_ptr<TSafeStringList> FViestit;
  bool FHuomioiRyhmaKoot = true;

  // Working order by name during the report (else by score sums).
  bool FNimiJarjestys = false;
  std::unique_ptr<TRyhKoneHakemisto> FHakemisto;
  // Texts of one run.
  QString FTekstiLukittu;
  QString FTekstiTaynna;
  QString FTekstiLuokkahaku;
  QString FAvainLukittu;
  QString FAvainTaynna;
  // Scratch of ValitseRyhma: locked and full groups, bars refused by the
  // class filter, kept apart until no group is found.
  std::vector<const TRyhKoneRyhma*> FRaapLukitut;
  std::vector<const TRyhKoneRyhma*> FRaapTaydet;
  std::vector<const TRyhKoneRyhmanPalkki*> FRaapLuokkaHaku;
  std::vector<const TRyhKoneJasenyys*> FRaapJasenyydet;
  std::vector<TRyhKoneRaportinKetju> FRaportinKetjut;
  // FOppilaat without the students whose every course is placed.
  std::vector<TKoneOppilas*> FTyoJono;
  uint64_t FVersioLaskuri = 0;
};
