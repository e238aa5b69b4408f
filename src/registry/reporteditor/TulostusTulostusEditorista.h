// The report editor's printer: prints one stored printout definition of a
// register for some of its cards. The definition goes to the registry server
// grid by grid in one print request; the server answers each printed card's
// values per grid, and the printer builds the printout's header, footer and
// body grids from them. Chained definitions print one after another, and for
// message targets card by card.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "registry/reporteditor/TulostusTulEditFile.h"

class TKanta;
class TRekKortti;
class TServerTulCell;
class TTulostusGrid;
class TTulostusImage;
class TTulostusPicture;
class TTulostusTauluCanvas;

// Reads definition Numero of a ".tul" register into Tuloste: the kind
// (field 3), the name (field 2) and the whole definition (field 100); false
// when the card cannot be read. A definition that cannot be read raises
// ETulosteMaaritysVirhe.
bool LueTulosteKortti(TKanta* TulKanta, int32_t Numero, TTulosteFile& Tuloste);
// Definition card Numero of a ".tul" register; nullptr when it cannot be
// read.
std::unique_ptr<TRekKortti> HaeTulosteKortti(TKanta* TulKanta, int32_t Numero);

class TTulostusEditoriTulostaja {
 public:
  TTulostusEditoriTulostaja(TKanta* Kanta, TTulostusTauluCanvas* Taulu);
  virtual ~TTulostusEditoriTulostaja();
  TTulostusEditoriTulostaja(const TTulostusEditoriTulostaja&) = delete;
  TTulostusEditoriTulostaja& operator=(const TTulostusEditoriTulostaja&) = delete;

  // Prints: the dialog, then the definition (or its chain) for the cards.
  void Tulosta();
  // Empties the printout and forgets the course override.
  void Clear();

  // Loads the definition and its chain from a definition card.
  void SetTulosteKortti(TRekKortti* Kortti);
  TTulosteFile& Tuloste() const { return *FTuloste; }
  TKanta* Kanta() const { return FKanta; }
  TTulostusTauluCanvas* Taulu() const { return FTaulu; }
  // The chained definitions that were read.
  const std::vector<std::unique_ptr<TTulosteFile>>& Ketjut() const { return FKetjut; }
  int ScreenResolution() const { return FScreenResolution; }
  void SetScreenResolution(int Value) { FScreenResolution = Value; }
  int OverrideKurssi() const { return FOverrideKurssi; }
  void SetOverrideKurssi(int Value) { FOverrideKurssi = Value; }
  const TIntegerArray& TulostettavatKortit() const { return FKorttiLista; }
  // The cards are chosen: also turns the definition's pre-search flag on.
  void SetTulostettavatKortit(const TIntegerArray& Kortit);
  // Runs the definition's pre-search into the cards to print; -1 entries
  // separate the groups of its page-break field.
  void HaeEsiHaku();
  // The search line and sort order the pre-search sends.
  void EsiHakuRivi(QString& HakuRivi, QString& Jarjestys) const;

  // One definition grid as the print request carries it: a card of cell
  // records, each cell's own part and its place's types, rule and history.
  QByteArray GridServerille(TTulostusSelkarGrid* Grid) const;
  // The values of a grid's reply block, sorted by output line and column;
  // also rebuilds the column edges.
  std::vector<std::unique_ptr<TServerTulCell>> LueServeriSolut(TTulostusSelkarGrid* Grid, const QByteArray& Data);
  // Builds output grid GridIdx (1-3 headers, 4-6 footers, else body) of
  // the printout from a definition grid and its reply block.
  void RakennaGrid(int GridIdx, TTulostusSelkarGrid* Grid, const QByteArray& Data);
  // The printed form of a value of definition cell Solu.
  QString MuotoileTeksti(const QString& Teksti, int Tyyppi, const TTulostusSelkarCell* Solu) const;
  // No text spills over a cell with text or over a vertical border.
  static void RajaaColspanit(TTulostusGrid* Grid);
  // The printed card's photo in the place of a placeholder; nullptr when
  // there is no card or no photo.
  TTulostusPicture* HenkiloKuva(const TTulostusImage* Paikka) const;

 protected:
  // The device takes the definition's page settings.
  virtual void AlustaTulostus() = 0;
  // The part built so far is complete: lay it out, keep its pages, empty
  // the printout for the next part.
  virtual void OsaValmis() = 0;
  // The printout is complete; with Lopeta the sending report follows.
  virtual void TulostusValmis(bool Lopeta) = 0;
  // Every per-card printout has been sent: the sending report.
  virtual void LahetysValmis() = 0;

  // One definition for every card of the list; false when the user
  // cancelled a parameter question.
  bool TulostaMaaritys();
  // The chained definitions one after another; false when cancelled.
  bool TulostaKetju(bool Lopeta);
  void TulostaKetjuKorteittain();

  // M(v): screen pixels to hundredths of a millimetre.
  int Mm(int V) const;

  std::unique_ptr<TTulosteFile> FOmaTuloste;
  TTulosteFile* FTuloste = nullptr;
  TKanta* FKanta = nullptr;
  std::vector<std::unique_ptr<TTulosteFile>> FKetjut;
  TTulostusTauluCanvas* FTaulu = nullptr;
  int FScreenResolution = 96;
  int FOverrideKurssi = 0;
  TIntegerArray FKorttiLista;

 private:
  struct TSarake {
    int Left;
    int Numero;
  };
  void LisaaSarake(int Left);
  int SarakeNumero(int Left) const;
  void TaytaRivit(TTulostusSelkarGrid* Maaritys, TTulostusGrid* Grid, int Eka, int Vika, int& Rivi);
  void TaytaRivi(TTulostusSelkarGrid* Maaritys, TTulostusGrid* Grid, int Rivi, int MaaritysRivi);
  void KopioiTyyli(TTulostusCell* Solu, TTulostusSelkarCell* Maaritys);
  bool Varjostus();
  bool VarjostusKorteittain(const TTulostusSelkarGrid* Grid) const;

  std::vector<TSarake> FSarakkeet;
  bool FRelativeRow = false;
  bool FSuorGrid = false;
  bool FPoissaoloGrid = false;
  bool FOpsiKurssiGrid = false;
  // Shading state of the grid being built.
  bool FVarjostusOn = false;
  bool FVarjostusKaytossa = false;
  bool FVarjostusKorteittain = false;
  int FRiviSeuranta = 0;
  int FMuistettuRivi = 1;
};
