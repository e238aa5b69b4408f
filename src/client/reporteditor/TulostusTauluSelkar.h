// The report editor's printer bound to the registry printout, and the
// shared print dialog its printouts use.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

#include "client/reporteditor/TulostusEditoriTulostaja.h"
#include "print/TulostusTaulu.h"
#include "record/kentat.h"

class TForm;
class TObject;
class TTulostusTauluSelkar;
class TTulostusValintaForm;

// One line of the register window's name list: card, text, selection.
struct TNimiListaRivi {
  int32_t Numero = 0;
  QString Teksti;
  bool Valittu = false;
};
// The register window's name list and its current line (-1 none).
struct TNimiLista {
  std::vector<TNimiListaRivi> Rivit;
  int ItemIndex = -1;
};

// The print dialog shared by these printouts: made on first use and kept.
TTulostusValintaForm* EditoriTulostusForm();
// Frees the shared dialog (program end, tests).
void VapautaEditoriTulostusForm();

class TSelkarTulostusEditoriTulostaja : public TTulostusEditoriTulostaja {
 public:
  TSelkarTulostusEditoriTulostaja(TKanta* Kanta, TTulostusTauluSelkar* Taulu);
  ~TSelkarTulostusEditoriTulostaja() override;

  bool PaivitaThumbs() const { return FPaivita; }
  void SetPaivitaThumbs(bool Value) { FPaivita = Value; }
  TForm* RekRuutu() const { return FRekRuutu; }
  void SetRekRuutu(TForm* Value) { FRekRuutu = Value; }
  bool TulostusEditorista() const { return FTulostusEditorista; }
  void SetTulostusEditorista(bool Value) { FTulostusEditorista = Value; }
  // The register window's name list; until the register window offers its
  // own, the caller hands it over.
  std::function<TNimiLista()> NimiLista;
  // The dialog's e-mail and national e-message recipient choices.
  std::function<TPikaHakuOsumat()> SahkopostiVastaanottajaValinnat;
  std::function<TPikaHakuOsumat()> SuomiFiVastaanottajaValinnat;

  // The printout's OnShowForm while this printer runs.
  void NaytaTulostusLomake(TObject* Sender);

 protected:
  void AlustaTulostus() override;
  void SivutaKetju() override;
  void TulostaTaulu(bool Lopeta) override;
  void NaytaRaportti() override;
  // Hands a message target's recipient choices to the printout.
  virtual void AsetaLahetysKentat(TTulostusKohde Kohde, const TPikaHakuOsumat& Valinnat);

 private:
  TTulostusTauluSelkar* SelkarTaulu() const;
  void Skaalaa();
  void TaytaKortit(TTulostusValintaForm* f);

  bool FPaivita = false;
  TForm* FRekRuutu = nullptr;
  bool FTulostusEditorista = false;
};

// Restores the program's printer orientation, paper size and the cursor on
// every way out of a print run.
class TTulostusAsetustenPalautus {
 public:
  explicit TTulostusAsetustenPalautus(bool PaperiKoko);
  ~TTulostusAsetustenPalautus();
  TTulostusAsetustenPalautus(const TTulostusAsetustenPalautus&) = delete;
  TTulostusAsetustenPalautus& operator=(const TTulostusAsetustenPalautus&) = delete;

 private:
  bool FPaperiKoko;
};

// Prints definition Tuloste for the given cards (Kortit: 32-bit
// little-endian card numbers) with a new registry printout; the printer's
// settings and the cursor are restored also when printing raises. Only
// definitions that are report-editor printouts print.
void TulostaKorttienTuloste(TForm* Form, TKanta* Kanta, const TTulosteFile& Tuloste, const QByteArray& Kortit,
                            int OverrideKurssi);
