// The print-archive writer: runs the page driver of an open preview over
// every page in archive mode and turns what would be drawn into a text of
// drawing commands (one or two letters a line, LF after each), one text per
// card the pages belong to, and stores each text in the archive register on
// the registry server. The report-archive viewer rebuilds pages from exactly
// this text, so the command format is stored data.
//
// How a printout uses it (the registry printout's archive target):
//   TTulostusArkistoTallentaja w;
//   w.SetKanta(Rekisteri);            // chooses or creates the archive register
//   w.SetEsikatselu(Esikatselu);      // the preview whose pages are saved
//   w.SetTulostaja(Esikatselu->Tulostaja());
//   w.SetTulRyhma(Esikatselu->TulosteRyhma());
//   then either the menu commands TallennaValittu / TallennaKaikki (they ask
//   the user), or, saving at once without questions:
//   w.SetTulNimi(Nimi); w.Tallenna();
// A refused save raises (Exception) after the driver's mode and events are
// restored. Tallenna returns the number of records stored; 0 when there is
// no archive register (SetKanta could neither find nor make one).
#pragma once

#include <QString>
#include <memory>

#include "platform/Object.h"

class TEsikatseluForm;
class TTulostusArkistoTallentajaRajapinta;
class TTulostusTauluSelkar;
class TKanta;
class TSafeStringListLFBuffer;
class TSivutusGrid;
class TTulostaja;
class TTulostusSivu;
class TVirtualFont;

class TTulostusArkistoTallentaja : public TObject {
 public:
  TTulostusArkistoTallentaja();
  ~TTulostusArkistoTallentaja() override;
  TTulostusArkistoTallentaja(const TTulostusArkistoTallentaja&) = delete;
  TTulostusArkistoTallentaja& operator=(const TTulostusArkistoTallentaja&) = delete;

  // R is the printout's register. The common archive "TulArkisto" when it
  // exists, else R's own archive R.tulark, made on the server when missing.
  void SetKanta(TKanta* R);
  TKanta* Kanta() const { return FKanta; }
  // True when the per-register archive is used.
  bool NewTulArkMode() const { return FNewTulArkMode; }

  int TallennettavaKortti() const { return FTallennettavaKortti; }
  void SetTallennettavaKortti(int Value) { FTallennettavaKortti = Value; }
  const QString& TulNimi() const { return FTulNimi; }
  void SetTulNimi(const QString& Value) { FTulNimi = Value; }
  int TulRyhma() const { return FTulRyhma; }
  void SetTulRyhma(int Value) { FTulRyhma = Value; }
  TEsikatseluForm* Esikatselu() const { return FEsikatselu; }
  void SetEsikatselu(TEsikatseluForm* Value) { FEsikatselu = Value; }
  TTulostaja* Tulostaja() const { return FTulostaja; }
  void SetTulostaja(TTulostaja* Value) { FTulostaja = Value; }

  // Writes and stores every page (of TallennettavaKortti's card when it is
  // not 0); returns the records stored.
  int Tallenna();
  // Menu command: with a Sender asks first and saves all cards; without
  // one saves the cards of TallennettavaKortti.
  void TallennaKaikki(TObject* Sender);
  // Menu command: saves the pages of the card shown in the preview.
  void TallennaValittu(TObject* Sender);

 private:
  void TallennaGrid(TObject* Sender);
  void TallennaSolu(TObject* Sender);
  void AloitaSivu(TTulostusSivu* Sivu);
  void TallennaFontti(const TVirtualFont* Font);
  void Nollaa();
  void Lisaa(const QString& Rivi);
  void Save();

  std::unique_ptr<TVirtualFont> FNykFont;
  bool FNoFont = true;
  int FNykKortti = -2;
  QString FNykAlign;
  double FNykHMargin = 0;
  double FNykVMargin = 0;
  int FNykMaxLev = 0;
  int FNykHeight = 0;
  int FNykWidth = 0;
  int FNykX = 0;
  int FNykY = 0;
  int FNykBorder = 0;
  int FNykPisteet = 0;
  bool FNykVert = false;
  TTulostusSivu* FNykSivu = nullptr;
  TSivutusGrid* FNykGrid = nullptr;
  std::unique_ptr<TSafeStringListLFBuffer> FSaveBuf;
  int FTallennettavaKortti = 0;
  bool FSkipKortti = false;
  TKanta* FKanta = nullptr;
  QString FTulNimi;
  TTulostaja* FTulostaja = nullptr;
  TEsikatseluForm* FEsikatselu = nullptr;
  int FSivuLkm = 0;
  int FThumbSivuNro = 0;
  int FThumbPlusX = 0;
  bool FUusiSivu = false;
  QString FOwnerKantaNimi;
  bool FNewTulArkMode = false;
  int FTulRyhma = 0;
  // Records stored by the current Tallenna run.
  int FTallennettu = 0;
};

// The command text of one cell text: CR LF, and a lone CR or LF, become
// "#13#10", so that a text never breaks the one-command-a-line structure.
QString TulArkistoTeksti(const QString& Teksti);

// The archive writer of a registry printout's preview (the print services
// of the program make theirs with it): the preview gets the archive menu,
// and the archive target saves at once. Null unless the register allows the
// archive and the user has the archive right on it.
std::unique_ptr<TTulostusArkistoTallentajaRajapinta> LuoTulostusArkistoTallentaja(TTulostusTauluSelkar& Tuloste,
                                                                                  TEsikatseluForm& Esikatselu);
