// Teachers' weekly lesson hours, counted on the client from the teachers'
// cards (per teacher, or summed into units), and the two teacher printouts
// that the registry server computes from the study records. All print as
// lists through the registry printout.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Object.h"
#include "print/TulostusGrid.h"

class TCustomForm;
class TCustomTuntilaskija;
class TGetWithParseriCache;
class TRekKortti;
class TRekRuutu;
class TSafeStringList;
class TServerGrid;
class TTulostusTauluSelkar;
struct TRekAliIkkuna;

namespace opttuntilaskenta {

class TCustomData : public TObject {
 public:
  TCustomData(TCustomTuntilaskija* Owner, const QString& Koodi) : FKoodi(Koodi), FOwner(Owner) {}
  const QString& Koodi() const { return FKoodi; }
  TCustomTuntilaskija* Owner() const { return FOwner; }

 protected:
  QString FKoodi;
  TCustomTuntilaskija* FOwner;
};

// One subject line of one unit: name, duration, group size limit and group
// kind make its identity.
class TAineData : public TCustomData {
 public:
  TAineData(TCustomTuntilaskija* Owner, const QString& Koodi, int32_t Kesto, int32_t RyhmanMaxKoko, bool RyhmaAine);
  int32_t Opiskelijat() const { return FOppLkm; }
  int32_t OpiskelijatYht() const { return FOppYht; }
  int32_t TunPituus() const { return FTunPit; }
  // 0 or less no limit; -1 rows that are not students; -2 other tasks.
  int32_t RyhmanMaxKoko() const { return FMaxOppRyh; }
  bool RyhmaAine() const { return FRyhmaAine; }
  int32_t Ryhmat() const { return FRyhmat; }
  int32_t RyhmatYht() const { return FRyhmatYht; }
  double TunVko() const { return FTunVko; }
  int32_t MinVko() const { return FMinVko; }

  bool Sama(const QString& Nimi, int32_t Kesto, int32_t RyhmanMaxKoko, bool RyhmaAine) const;
  // A group subject takes Value as its minutes, any other adds it.
  void AddMinVko(int32_t Value);
  void AddOpiskelija(int32_t Value) { FOppLkm += Value; }
  // Groups, minutes and lesson hours, OppYht being the line's students
  // over all units it is counted in.
  void LaskeTiedot(int32_t OppYht);

 private:
  int32_t FOppLkm = 0;
  int32_t FOppYht = 0;
  int32_t FTunPit = 0;
  int32_t FMaxOppRyh = 0;
  bool FRyhmaAine = false;
  int32_t FRyhmat = 0;
  int32_t FRyhmatYht = 0;
  double FTunVko = 0;
  int32_t FMinVko = 0;
};

// Items kept sorted by their code (Finnish, case-insensitive); equal codes
// keep their insertion order.
class TCustomList : public TObject {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // nullptr outside 0..Count-1.
  TCustomData* GetData(int Index) const;
  TCustomData* SortAdd(std::unique_ptr<TCustomData> DataItem);

 protected:
  std::vector<std::unique_ptr<TCustomData>> FItems;
};

class TAineList : public TCustomList {
 public:
  TAineData* Aine(int Index) const { return static_cast<TAineData*>(GetData(Index)); }
  TAineData* FindAine(const QString& Nimi, int32_t Kesto, int32_t RyhmanMaxKoko, bool RyhmaAine) const;
  // Finds or adds the line and counts the row into it.
  TAineData* HandleAine(TCustomTuntilaskija* Owner, const QString& Nimi, int32_t Kesto, int32_t RyhmanMaxKoko,
                        bool RyhmaAine);
};

class TYksikkoData : public TCustomData {
 public:
  TYksikkoData(TCustomTuntilaskija* Owner, int32_t Kortti, const QString& Koodi, const QString& Nimi,
               const QString& Taso);
  int32_t kortti() const { return FKortti; }
  const QString& Nimi() const { return FNimi; }
  const QString& Taso() const { return FTaso; }
  int32_t Minuutit() const { return FMinuutit; }
  double Tunnit() const { return FTunnit; }
  TAineList& Aineet() { return FAineList; }
  const TAineList& Aineet() const { return FAineList; }
  void AddAine(const QString& AineNimi, int32_t Kesto, int32_t RyhmanMaxKoko, bool RyhmaAine);
  void AddTunnit(double Value, int32_t ValueMin);

 private:
  int32_t FKortti;
  QString FNimi;
  QString FTaso;
  int32_t FMinuutit = 0;
  double FTunnit = 0;
  TAineList FAineList;
};

class TYksikkoList : public TCustomList {
 public:
  TYksikkoData* Yksikko(int Index) const { return static_cast<TYksikkoData*>(GetData(Index)); }
  // The unit of card KorttiId, read from the registry when new.
  TYksikkoData* FindAddYksikko(int32_t KorttiId, TCustomTuntilaskija* Owner);
  // Students of every line matching Aine over all units.
  int32_t GetAineOppilaat(const TAineData& Aine) const;
  // The distinct levels, case-insensitively, sorted.
  QStringList GetTasot() const;
  double GetTasoTunnit(const QString& Taso) const;
  double GetYhteensaTunnit() const;
};

class TOpettajaData : public TObject {
 public:
  TOpettajaData(TCustomTuntilaskija* Owner, const QString& Ope) : FOpe(Ope), FOwner(Owner) {}
  const QString& Opettaja() const { return FOpe; }
  TYksikkoList& Yksikot() { return FYksikkoList; }
  TCustomTuntilaskija* Owner() const { return FOwner; }
  int32_t MinuutitYht() const { return FMinuutitYht; }
  double TunnitYht() const { return FTunnitYht; }
  void AddAineRivi(const QString& Aine, int32_t YksikkoId, int32_t Kesto, int32_t RyhmanMaxKoko, bool RyhmaAine);
  void AddTunnit(double Value, int32_t MinValue);

 private:
  QString FOpe;
  TYksikkoList FYksikkoList;
  TCustomTuntilaskija* FOwner;
  int32_t FMinuutitYht = 0;
  double FTunnitYht = 0;
};

}  // namespace opttuntilaskenta

// The base of the teachers' counts and printouts: reads each selected
// teacher card, turns its teaching rows and other tasks into subject rows
// and lays them out as a list printout.
class TCustomTuntilaskija : public TObject {
 public:
  // Reads the school's lesson length (session errors reach the caller).
  TCustomTuntilaskija();
  ~TCustomTuntilaskija() override;

  int32_t TunninPituus() const { return FTunninPituus; }
  TCustomForm* ParentForm() const { return FParentForm; }
  void SetParentForm(TCustomForm* Value) { FParentForm = Value; }
  // The printout under construction; nullptr outside a run.
  TTulostusTauluSelkar* Taulu() const { return FTaulu.get(); }
  const QStringList& Sarakkeet() const { return FSarakkeet; }
  bool Syksy() const { return FSyksy; }
  bool Kevat() const { return FKevat; }
  bool MuuTyo() const { return FMuuTyo; }
  bool Karsi1Min() const { return FKarsi1Min; }

  virtual void AloitaOpettaja() {}
  virtual void AlustaTuloste(int Sarakkeita, int Riveja);
  virtual void LopetaLaskenta() {}
  virtual void LopetaOpettaja() {}
  virtual void HandleAineRivi(const QString& Aine, int32_t YksikkoId, int32_t Kesto, int32_t RyhmanMaxKoko,
                              bool RyhmaAine) = 0;
  virtual void TulostaAine(opttuntilaskenta::TAineData* Aine) = 0;
  // ValitutStr: the teacher cards as 32-bit little-endian numbers.
  virtual void Laske(const QByteArray& ValitutStr);

  // A linked card's text, asked once per run.
  QString HaeTeksti(const QString& Kanta, const QString& Lauseke, int32_t Kortti);

 protected:
  // A body cell on the current row.
  TTulostusCell* AddCell(int Sarake, const QString& Teksti, THorizAlign Tasaus = haLeft, bool Kursiivi = false);
  void SeuraavaRivi() { ++FTulRivi; }
  // Prints to the chosen target, frees the printout and puts the printer's
  // orientation back.
  void Viimeistele();
  // Frees the printout without printing and puts the orientation back.
  void VapautaTaulu();
  // The printer's orientation saved and set; the printout made in list
  // mode with the given header row and its target asked; false (nothing
  // left) when the user cancelled.
  bool LuoTaulu(bool Vaaka, int HeaderRivi, bool KysyKohde);
  // The options dialog over ParentForm; the options of frame 1 and 2 as
  // "1"/"0" texts; false when cancelled.
  bool KysyLaskentaOptiot(const QString& Kehys1, const QStringList& Optiot1, const QByteArray& Oletus1,
                          const QString& Kehys2, const QStringList& Optiot2, const QByteArray& Oletus2,
                          QByteArray& Arvot1, QByteArray& Arvot2);

  QString FOtsikko;
  QStringList FSarakkeet;
  std::unique_ptr<TTulostusTauluSelkar> FTaulu;
  int FTulRivi = 0;
  std::unique_ptr<TRekKortti> FOptKortti;
  std::unique_ptr<TRekKortti> FOppKortti;
  bool FSyksy = false;
  bool FKevat = false;
  bool FMuuTyo = false;
  bool FKarsi1Min = false;
  TCustomForm* FParentForm = nullptr;

 private:
  void OpetusRivit();
  void MuutTehtavat();
  // The student's unit when the student is counted, else -1.
  int32_t OppilaanYksikko(int32_t Oppilas);

  int32_t FTunninPituus = 45;
  bool FSuuntaTallessa = false;
  std::unique_ptr<TGetWithParseriCache> FTekstit;
  std::unordered_map<int32_t, int32_t> FOppilaat;
};

// The count per teacher: each teacher's units and subjects.
class TOptTuntiLaskija : public TCustomTuntilaskija {
 public:
  ~TOptTuntiLaskija() override;
  void AloitaOpettaja() override;
  void AlustaTuloste(int Sarakkeita, int Riveja) override;
  void LopetaOpettaja() override;
  void HandleAineRivi(const QString& Aine, int32_t YksikkoId, int32_t Kesto, int32_t RyhmanMaxKoko,
                      bool RyhmaAine) override;
  void TulostaAine(opttuntilaskenta::TAineData* Aine) override;
  void Laske(const QByteArray& ValitutStr) override;

 private:
  std::unique_ptr<opttuntilaskenta::TOpettajaData> FOpe;
};

// The count of all selected teachers summed into units, with hours per
// unit level and a grand total.
class TYksikkoTuntiLaskija : public TCustomTuntilaskija {
 public:
  TYksikkoTuntiLaskija();
  ~TYksikkoTuntiLaskija() override;
  void AlustaTuloste(int Sarakkeita, int Riveja) override;
  void LopetaLaskenta() override;
  void HandleAineRivi(const QString& Aine, int32_t YksikkoId, int32_t Kesto, int32_t RyhmanMaxKoko,
                      bool RyhmaAine) override;
  void TulostaAine(opttuntilaskenta::TAineData* Aine) override;
  void Laske(const QByteArray& ValitutStr) override;
  opttuntilaskenta::TYksikkoList& Yksikot() { return *FYksikotList; }

 private:
  std::unique_ptr<opttuntilaskenta::TYksikkoList> FYksikotList;
};

// Runs the teacher count or printout that a register window hands over with
// its selected cards; false for any other class.
bool AvaaTuntiLaskenta(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto);

// The teachers' students and tasks over a period as the registry server
// computes them: a reply whose rows carry layout markers (new page
// sections, section headings, sum rows) laid into a list printout.
class TOptOppLaskija : public TCustomTuntilaskija {
 public:
  void AlustaTuloste(int Sarakkeita, int Riveja) override;
  void HandleAineRivi(const QString&, int32_t, int32_t, int32_t, bool) override {}
  // Never called here: raises.
  void TulostaAine(opttuntilaskenta::TAineData* Aine) override;
  void Laske(const QByteArray& ValitutStr) override;

  const QString& AlkuPvm() const { return FAlkuPvm; }
  const QString& LoppuPvm() const { return FLoppuPvm; }
  // "Tulostettu: <now>   Tarkastelujakso: <start> - <end>".
  QString TulostettuTeksti() const;
  // Lays the reply into the printout made by AlustaTuloste.
  void TaytaTuloste(const QByteArray& Vastaus);

 protected:
  // The period dialog with the fields of ShowMode; false when cancelled.
  bool KysyOptiot(uint8_t ShowMode);
  void KasitteleSolu(const QString& Teksti, int VastausRivi, int Sarake);
  void MuotoileSolu(TTulostusCell* Solu, const QString& Teksti, int Rivi, int Sarake);
  // Paginates the section so far, keeps its pages and starts the frame
  // again.
  virtual void VaihdaSivu();

  QString FAlkuPvm;
  QString FLoppuPvm;
  int FOppSivu = 1;
  int FSummaHeaderRivi = -1;
  int FYksSummaRivi = -1;
  int FTotalSummaRivi = -1;
  int FFooterStart = 0;
  int FSivunVaihto = 0;
  int FOppRiviLkm = 0;
  bool FTulostaErittely = false;
  QByteArray FOptStr;
};

// The same totalled per unit: the reply is a server grid the print engine
// lays out itself.
class TOptOppYhtLaskija : public TOptOppLaskija {
 public:
  // Sets the printer to landscape and makes the printout at once.
  TOptOppYhtLaskija();
  void AlustaTuloste(int Sarakkeita, int Riveja) override;
  void Laske(const QByteArray& ValitutStr) override;
};
