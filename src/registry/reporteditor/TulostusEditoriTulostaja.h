// The report editor's printer: prints one stored printout definition of a
// register through a printout object. The definition's own layout belongs to
// the report editor; until it is built here a definition lays itself out
// through its Tayta callback.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "Utils/utils.h"

class TKanta;
class TTulostusTauluCanvas;
class TTulostusEditoriTulostaja;

// A printout definition, as far as printing reads it.
class TTulosteFile {
 public:
  QString TulosteNimi;
  // The definition's kind (card field 3): "tuledit", "list", ...
  QString Laji = QStringLiteral("tuledit");
  bool EsiHakuOn = false;
  bool Landscape = false;
  uint16_t PaperSize = 0;
  int PaperWidth = 0;
  int PaperHeight = 0;
  bool ThumbScale = false;
  int ThumbXCount = 1;
  int ThumbYCount = 1;
  bool SalliSuomiFiViesti = false;
  bool LuetteloTuloste = false;
  // Lays out chain Ketju of the cards to print into the printer's printout.
  std::function<void(TTulostusEditoriTulostaja& Tulostaja, int Ketju)> Tayta;
  // The definition's pre-search: the cards it finds.
  std::function<TIntegerArray()> EsiHaku;
};

// Reads definition Numero of a ".tul" register into Tuloste; false when
// the card cannot be read. Reads the kind (field 3) and the name (field 2).
bool LueTulosteKortti(TKanta* TulKanta, int32_t Numero, TTulosteFile& Tuloste);

class TTulostusEditoriTulostaja {
 public:
  TTulostusEditoriTulostaja(TKanta* Kanta, TTulostusTauluCanvas* Taulu);
  virtual ~TTulostusEditoriTulostaja();
  TTulostusEditoriTulostaja(const TTulostusEditoriTulostaja&) = delete;
  TTulostusEditoriTulostaja& operator=(const TTulostusEditoriTulostaja&) = delete;

  // Prepares, asks the target and lays out and prints chain by chain.
  void Tulosta();

  void SetTulosteKortti(const TTulosteFile& Kortti) { FTuloste = Kortti; }
  const TTulosteFile& Tuloste() const { return FTuloste; }
  TKanta* Kanta() const { return FKanta; }
  TTulostusTauluCanvas* Taulu() const { return FTaulu; }
  // Chains: the card groups printed as parts of their own; 0 prints one part.
  int Ketjut() const { return FKetjut; }
  void SetKetjut(int Value) { FKetjut = Value; }
  int ScreenResolution() const { return FScreenResolution; }
  void SetScreenResolution(int Value) { FScreenResolution = Value; }
  int OverrideKurssi() const { return FOverrideKurssi; }
  void SetOverrideKurssi(int Value) { FOverrideKurssi = Value; }
  const TIntegerArray& TulostettavatKortit() const { return FKortit; }
  void SetTulostettavatKortit(const TIntegerArray& Kortit) { FKortit = Kortit; }
  // Runs the definition's pre-search into the cards to print.
  void HaeEsiHaku();

 protected:
  virtual void AlustaTulostus() = 0;
  virtual void SivutaKetju() = 0;
  virtual void TulostaTaulu(bool Lopeta) = 0;
  virtual void NaytaRaportti() = 0;

  TTulosteFile FTuloste;
  TKanta* FKanta = nullptr;
  TTulostusTauluCanvas* FTaulu = nullptr;
  int FKetjut = 0;
  int FScreenResolution = 0;
  int FOverrideKurssi = 0;
  TIntegerArray FKortit;
};
