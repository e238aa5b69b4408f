// The list-report printer of a register window: prints the window's cards
// as a list, one row (or a few) per card and one column per field
// expression, with numbering, title, date, page numbers, headings, shading
// and statistics counts computed by the server; and the definition side:
// loading, saving, importing and deleting list reports.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "Utils/utils.h"
#include "print/TulostusCanvas.h"
#include "registry/summaries/LuetFile.h"
#include "registry/summaries/Tullista.h"

class TCustomRekRuutu;
class TKanta;
class TListBox;
class TObject;
class TTulostusGrid;
class TTulostusTauluSelkar;
class TTulostusValintaForm;

class TListaTulostaja {
 public:
  TListaTulostaja();
  virtual ~TListaTulostaja();
  TListaTulostaja(const TListaTulostaja&) = delete;
  TListaTulostaja& operator=(const TListaTulostaja&) = delete;

  TCustomRekRuutu* RekRuutu() const { return FRekRuutu; }
  void SetRekRuutu(TCustomRekRuutu* Value) { FRekRuutu = Value; }
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value);
  int32_t Tuloste() const { return FLuetFile.TulosteNumero; }
  TTulostusLista& TulLista() { return FTulLista; }
  TLuetTulFile& LuetFile() { return FLuetFile; }
  // The list-report window's lists, emptied with the definition.
  void SetListat(TListBox* TulKentat, TListBox* Tilastot) {
    FTulKentat = TulKentat;
    FTilastot = Tilastot;
  }
  TVirtualPrinterOrientation TulOrientation = vpoPortrait;
  uint32_t TulosteCRC = 0;

  void ClearTulLista();

  // ---- definitions
  // Loads definition Numero of the register's report store.
  virtual void LoadTuloste(int32_t Numero);
  void LueTuloste();
  void KokoaMaaritys();
  // Applies one line (keyword, then its items); false when the line was
  // left out (a size or number that is no number).
  bool SovellaRivi(const QStringList& Osat);
  bool Avaa();
  bool AvaaTiedostosta(const QString& Tied);
  bool Tallenna();
  bool TallennaAs();
  bool SaveSallittu(int32_t Nro);
  void Poista();
  // The question before deleting: the first ten names (then "..."), or the
  // read-only ones; Otsikko gets its caption.
  static QString PoistoKysymys(const QStringList& Poistettavat, const QStringList& VainLuku, QString& Otsikko);
  uint32_t CountCrc() const;
  // Writes saved list report Nro to a ".ltul" file; false when the card
  // cannot be read or the file written.
  bool KirjoitaTiedostoon(int32_t Nro, const QString& Tied);

  // ---- printing
  // The register window's print of a saved report: in the report's own
  // orientation.
  virtual void Tulosta() { Tulosta(true); }
  void Tulosta(bool HuomioiPystyVaaka);
  // Lays the list out into Taulu for the cards: headers, the server's
  // values and the statistics counts.
  void Asettele(TTulostusTauluSelkar& Taulu, const TIntegerArray& Kortit);
  // The list data of a reply laid out into the main grid (no server).
  void TaytaLuettelo(const QByteArray& ListaData);
  TTulostusValintaForm* TulostusValinta() const { return FValinta.get(); }

 private:
  void NaytaValinta(TObject* Sender);
  void KeraaKortit();
  void LuoOtsikot();
  void HaeTiedot();
  void LaskeTilastot();
  TTulostusGrid* LuoGrid(int Sivut, int Top);
  void AsetaSolu(int Rivi, int Sarake, const QString& Teksti);
  void VapautaValinta();
  void TyhjennaListat();

  TCustomRekRuutu* FRekRuutu = nullptr;
  TKanta* FKanta = nullptr;
  TTulostusLista FTulLista;
  TLuetTulFile FLuetFile;
  TListBox* FTulKentat = nullptr;
  TListBox* FTilastot = nullptr;
  std::unique_ptr<TTulostusValintaForm> FValinta;
  TTulostusTauluSelkar* FTaulu = nullptr;
  TIntegerArray FKortit;
  TTulostusGrid* FMain = nullptr;
  TTulostusGrid* FFooter = nullptr;
  int FOtsikkoRivi = 0;
  bool FVarjostettu = false;
  int FRivinKorkeus = 0;
};
