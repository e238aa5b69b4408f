// The registry client's side of the grade model: the grade-scale cache
// filled from the server, the study-record piece with the states of its
// linked demonstrations, recognitions and on-the-job periods and its
// clipboard XML, the study-record locator's card buffers and the course
// cache's batch fill.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "record/ArvCacheBase.h"
#include "record/GradebookUtils.h"
#include "record/KurssiCacheBase.h"
#include "record/arvbase.h"

class TClientKannat;
class TClientKurssiCacheBase;
class TKanta;
class TKurssiTyypitCache;
enum class TKnownKanta;
class TOpettajaCache;
class TQuorNode;
class TQuorTree;
class TVuDerovuTalk;

// The program-wide grade-scale cache of the registry client.
class TArvosanat : public TCustomArvoSanat {
 public:
  // The program-wide session; Tyypit answers the failed-as-completed rule.
  explicit TArvosanat(TKurssiTyypitCache* Tyypit);
  TArvosanat(TKurssiTyypitCache* Tyypit, TVuDerovuTalk* Talk);

  // Every grade with one "ARVL" request.
  void GetFromServer();
  // The reply: a card whose fields are grade cards by card number. A reply
  // that is not a card adds nothing; grades not in it stay.
  void SetArvosanat(const QByteArray& SrvData);
  bool HuomioiHylsySuorituksena(int32_t Kurssityyppi) override;

 private:
  TKurssiTyypitCache* FTyypit;
  TVuDerovuTalk* FTalk;
};

// Where the client's study-record piece finds what it looks up.
struct TSuoritusLahteet {
  TVuDerovuTalk* Talk = nullptr;
  TClientKannat* Kannat = nullptr;
  TKurssiTyypitCache* Tyypit = nullptr;
  TOpettajaCache* Opettajat = nullptr;
  TClientKurssiCacheBase* Kurssit = nullptr;
};

// The study-record piece as the client uses it.
class TSuoritus : public TCustomSuoritus {
 public:
  explicit TSuoritus(const TSuoritusLahteet& Lahteet);

  // 1 passed, 0 open, 2 failed, -1 nothing linked.
  int32_t GetNayttoTila();
  int32_t GetHyvLukuTila(int32_t Kurssi);
  int32_t GetTopHyv(int32_t Kurssi);

  // The current record as clipboard XML.
  QString GetXMLArvPala(int32_t Kurssi);
  // A whole document replaces the piece; scopes, hours and type left empty
  // are taken from the course.
  bool SetXMLArvPala(const QString& Value, int32_t Kurssi, TCustomOpsi* Opsi) override;
  void SetTyyppiNimi(const QString& Value) override;
  void SetOpeNimi(const QString& Value) override;
  void SetKouluNimi(const QString& Value) override;
  void SetTopPaikkaNimi(const QString& Value) override;

 private:
  QString Nimi(const QString& Kanta, const QString& Muoto, int32_t Kortti) const;
  void Luokittele(int32_t Arvosana, int32_t& Tila, bool& Avoin) const;
  // The state of the linked cards of a register for Kurssi: the course rows
  // in field 3, their grades in ArvKentta; Jaksot reads a period's state.
  int32_t LinkkienTila(const QByteArray& Linkit, TKnownKanta Kanta, int32_t Kurssi, int32_t ArvKentta, bool Jaksot);

  TSuoritusLahteet FLahteet;
};

// The study-record locator over the client's registers.
class TSuoritusHelper : public TCustomSuoritusHelper {
 public:
  TSuoritusHelper(TGradebookSuorKantaMode Mode, TClientKannat* Kannat);

 protected:
  void Init() override;

 private:
  TClientKannat* FKannat;
};

// The curriculum's course-card cache; missing courses are read in one batch.
class TCliKurssiCache : public TCustomKurssit {
 public:
  // A card buffer of the course register.
  explicit TCliKurssiCache(TKanta* Kurssit);
  void InitCache(const TIntegerArray& Kurssit) override;

 private:
  TKanta* FKurssit;
};

// ---------------------------------------------------------------------------
// The client curriculum: a student's curriculum tree with the study records
// attached, read from the student card, the curriculum card and the
// study-record card, shown in a tree control and written back through the
// server, which recomputes the calculated grades.

// Hours as a fraction; a count no fraction can hold is 0.
TMurtoLuku TunnitMurtona(double Tunnit);

enum TOpsiFilter { ofValitut, ofArvioidut, ofHylsyt, ofTopit, ofNaytot, ofHyvLuvut };
using TOpsiFilters = TSet<TOpsiFilter>;

class TOpsi : public TCustomOpsi {
 public:
  // Over the student's study-record card, with the program's session,
  // registers and caches (OhjelmanCachet).
  explicit TOpsi(std::unique_ptr<TCustomRekKortti> RekKortti);
  ~TOpsi() override;

  // Appended to the caption of a course that has an override.
  QString OverHuomautus;
  bool DoRebuild = false;
  TOpsiFilters OpsiFilters;
  // The school whose courses are shown; 0 every school.
  int32_t KouluIdx = 0;
  // The curriculum card asks for a vertical drawing.
  bool AllwaysVertical = false;

  // Writes one course's record into the study-record card and has the
  // server recompute the calculated grades.
  void AddSuoritus(int32_t Kurssi, TSuoritus* Suoritus);
  // Server errors pass to the caller.
  void PaivitaLasArvosanat();
  void BuildTree(TQuorTree* Tree);
  void RefreshKurssi(TQuorTree* Tree, int32_t Kurssi, bool Reload);
  // A course's name in the course cache, '' without one; a new tree node
  // shows "0" for an empty name, a refreshed one the name as it is.
  QString PuunKurssiNimi(int32_t Kurssi, TCustomSuoritus* Suoritus, bool Reload);
  // Takes the curriculum card's override of the course into the node.
  void RefreshOpsiOverride(int32_t Kurssi);
  // The curriculum's override with the student's on top; nullptr when both
  // are empty.
  std::unique_ptr<TRekKorttiBase> KurssinOverrideKorttiMerged(int32_t Kurssi);
  // The courses graded with one of the grades, 4 bytes each, in walking order.
  QByteArray GetKurssitArvosteltuArvosanoilla(const TIntegerArray& ArvArr);

  void SetMaaritys(const QByteArray& Value) override;
  void SetOpsiNumero(int32_t Value) override;
  void SetRakenne(const QByteArray& Value) override;
  bool KoulunKurssi(int32_t Kurssi) override;
  int32_t GetEmoKurssi(int32_t Kurssi, TOpsiNode* CustNode, const std::vector<TOpsiNode*>& MuutNodet,
                       const TIntegerArray& KielletytEmot) override;

  // Date-range statistics; a bound of 0 is open.
  int32_t LaskeArvosanaLkmTilasto(TDateTime PvmA, TDateTime PvmB, bool KaikkiTyypit, int32_t TilastoIdx);
  TMurtoLuku LaskeOvTilasto(TDateTime PvmA, TDateTime PvmB, bool KaikkiTyypit, int32_t TilastoIdx);
  TMurtoLuku LaskeOpTilasto(TDateTime PvmA, TDateTime PvmB, bool KaikkiTyypit, int32_t TilastoIdx);
  TMurtoLuku LaskeTunTilasto(TDateTime PvmA, TDateTime PvmB, bool KaikkiTyypit, int32_t TilastoIdx);
  TMurtoLuku LaskeSuoritettuLaajuus(TDateTime PvmA, TDateTime PvmB, TLaajuusTyyppi LaajuusTyyppi);
  // Both bounds always apply here.
  TMurtoLuku LaskeKaikkiSuorituksetHuomioidenPvmt(int32_t KurssinTyyppi, TLaajuusTyyppi LaskeMode, TDateTime Low,
                                                 TDateTime High);
  bool LasketaankoTilastoihin(int32_t Kurssityyppi, int32_t TilastoIdx);
  bool LaskeKaikkiTilastoihin(int32_t Kurssityyppi, int32_t TilastoIdx);
  bool LaskeHuomioiSummassa(int32_t Kurssityyppi);
  // The adders of the statistics: each adds a counted record (grade above
  // 0 that counts for its course type) to the running total.
  // One per record, the record's own course type.
  void LaskeArvosanaTilastoon(int32_t Kurssi, TCustomSuoritus* Suoritus, TRunnerFlags Flags);
  // Study weeks; the course type from the course cache.
  void LaskeOpareitaTilastoon(int32_t Kurssi, TCustomSuoritus* Suoritus, TRunnerFlags Flags);
  // Credits, else study weeks times 15/10; the course cache's type.
  void LaskeOpisteitaTilastoon(int32_t Kurssi, TCustomSuoritus* Suoritus, TRunnerFlags Flags);
  // Hours above 0 as a fraction; the course cache's type.
  void LaskeTuntejaTilastoon(int32_t Kurssi, TCustomSuoritus* Suoritus, TRunnerFlags Flags);
  // R&D points; the record's own course type.
  void LaskeTKITilastoon(int32_t Kurssi, TCustomSuoritus* Suoritus, TRunnerFlags Flags);
  // Competence points; the record's own course type.
  void LaskeOsaamispisteitaTilastoon(int32_t Kurssi, TCustomSuoritus* Suoritus, TRunnerFlags Flags);
  // Credits without the study-week fallback; the course cache's type.
  void LaskeSuoritetutOpisteet(int32_t Kurssi, TCustomSuoritus* Suoritus, TRunnerFlags Flags);
  const TMurtoLuku& TilastoTulos() const { return FTilastoTulos; }

  // The program's client course list cache and course types (nullptr
  // without installed caches), and its registers.
  TClientKurssiCacheBase* KurssiCache() const;
  TKurssiTyypitCache* KurssiTyypit() const;
  static TKanta* OhjelmanKanta(TKnownKanta K);
  // A study-record piece with the program's lookups.
  std::unique_ptr<TSuoritus> LuoSuoritus() const;

 protected:
  std::unique_ptr<TCustomSuoritus> CreateSuoritus() override;

 private:
  void LisaaPuuhun(TQuorTree* Tree, TOpsiNode* Node, TOpsiNode* Emo, TQuorNode* EmoPuussa);
  bool Hylataan(int32_t Kurssi, TCustomSuoritus* Suoritus);
  bool OnOverride(TOpsiNode* Node);
  bool Lasketaan(int32_t Arvosana, int32_t Tyyppi) const;
  // The walker in statistics mode over the whole tree with Adder.
  void TilastoKierros(TDateTime PvmA, TDateTime PvmB, const TGetTilastoihinProc& Testi, int32_t TilastoIdx,
                      const TOpsiRunnerAdder& Adder);
  TGetTilastoihinProc TyyppiTesti(bool KaikkiTyypit);
  using TOpsiLisaaja = void (TOpsi::*)(int32_t Kurssi, TCustomSuoritus* Suoritus, TRunnerFlags Flags);
  // One of the adders above as the walker takes it.
  TOpsiRunnerAdder Lisaaja(TOpsiLisaaja Lisaa);
  int32_t SuorTyyppi(int32_t Kurssi, TCustomSuoritus* Suoritus);

  TMurtoLuku FTilastoTulos = MurtoZero();
  TIntegerArray FTilastoArv;
};

// ---------------------------------------------------------------------------
// Scope calculators over a client curriculum: chosen, completed, level and
// on-the-job scopes per course type and in total, in one scope unit.

// One total row: a course type's (Tyyppi) or a course's (Kurssi).
class TOpsiLaskuTyyppi : public TObject {
 public:
  int32_t Tyyppi = 0;
  int32_t Kurssi = 0;
  QString KurNimi;
  TMurtoLuku ValOv = MurtoZero();
  TMurtoLuku ArvOv = MurtoZero();
  TMurtoLuku ValOp = MurtoZero();
  TMurtoLuku ArvOp = MurtoZero();
};

class TOpsiLaskija : public TObject {
 public:
  TOpsiLaskija();
  ~TOpsiLaskija() override;
  TOpsiLaskija(const TOpsiLaskija&) = delete;
  TOpsiLaskija& operator=(const TOpsiLaskija&) = delete;

  // Type rows and course rows in order of creation.
  const std::vector<std::unique_ptr<TOpsiLaskuTyyppi>>& Tyypit() const { return FTyypit; }
  TOpsi* Opsi = nullptr;
  TLaajuusTyyppi LaskettavaLaajuusTyyppi = ltNothing;
  TMurtoLuku ValYht = MurtoZero();
  TMurtoLuku ArvYht = MurtoZero();
  // The part of ValYht not to be summed.
  TMurtoLuku ValYhtEiSummaan = MurtoZero();
  TMurtoLuku TasoArvYht = MurtoZero();
  TMurtoLuku TasoValYht = MurtoZero();
  TMurtoLuku ValYhtOp = MurtoZero();
  TMurtoLuku ArvYhtOp = MurtoZero();
  TMurtoLuku TasoArvYhtOp = MurtoZero();
  TMurtoLuku TasoValYhtOp = MurtoZero();
  TMurtoLuku TopArvYht = MurtoZero();

  virtual TMurtoLuku TopLaajuus(int32_t Kurssi, TCustomSuoritus* Suoritus);
  virtual void AddSuoritus(int32_t KurssiNro, TCustomSuoritus* Suoritus, TRunnerFlags Flags);
  // Walks the whole tree once; the totals are not reset.
  virtual void Laske(TOpsi* AOpsi);

 protected:
  TOpsiLaskuTyyppi* TyyppiRivi(int32_t Tyyppi);
  TOpsiLaskuTyyppi* KurssiRivi(int32_t Kurssi, const QString& Nimi);
  int32_t SuorituksenKurssiTyyppi(int32_t Kurssi, TCustomSuoritus* Suoritus);
  TMurtoLuku ValittuLaajuus(int32_t Kurssi, TCustomSuoritus* Suoritus);
  QString TasoKurssiNimi(int32_t Kurssi, TCustomSuoritus* Suoritus);
  bool LasketaanSummiin(int32_t Tyyppi);
  // The course list cache's scope of the course in the unit.
  TMurtoLuku KurssinLaajuus(int32_t Kurssi, TCustomSuoritus* Suoritus, bool HuomLaskettuLaajuus);
  static bool LasketaanOv(int32_t Arvosana, int32_t Tyyppi);

 private:
  std::vector<std::unique_ptr<TOpsiLaskuTyyppi>> FTyypit;
};

// The statistics calculator: completed scopes per type, demonstrations and
// on-the-job learning for the vocational statistics.
class TOpsiTilastoLaskija : public TOpsiLaskija {
 public:
  // On-the-job cards summed already in this calculation.
  TIntegerArray FTOPLasketut;
  // Demonstrations and records dated after this day are not counted; 0 no limit.
  TDateTime NayttoRajausPvm = 0;
  int32_t NayttoToinenTutkintoLkm = 0;
  int32_t NayttoKokoLkm = 0;
  int32_t NayttoKaikkiLkm = 0;
  TMurtoLuku TopSuorYht = MurtoZero();
  TMurtoLuku TopSuorEiSummaan = MurtoZero();

  void AddSuoritus(int32_t KurssiNro, TCustomSuoritus* Suoritus, TRunnerFlags Flags) override;
  void Laske(TOpsi* AOpsi) override;
  void LaskeNaytotJaTopit(TOpsiNode* Node, TSuoritus* Suoritus, bool EmoLukittu);
  void LaskeNaytot(int32_t Kurssi, TSuoritus* Suoritus, bool OnLapsia);
  void LaskeTopit(int32_t Kurssi, TSuoritus* Suoritus, bool EmoLukittu);
  TMurtoLuku TilastoLaajuus(TCustomSuoritus* Suoritus);
};
