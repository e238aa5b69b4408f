// The report editor's printer bound to the registry printout, and the
// shared print dialog its printouts use.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

#include "registry/register/MiniRek.h"
#include "registry/reporteditor/TulostusTulostusEditorista.h"
#include "print/TulostusTaulu.h"
#include "record/kentat.h"

class TForm;
class TListaTulostaja;
class TObject;
class TRekKortti;
class TTulostusTauluSelkar;
class TTulostusValintaForm;

// The print dialog shared by these printouts: made on first use and kept.
TTulostusValintaForm* EditoriTulostusForm();
// Frees the shared dialog (program end, tests).
void VapautaEditoriTulostusForm();
// The shared dialog, when made, learns that the printout changed.
void EditoriTulosteVaihtui();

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
  // The name list of the cards to print; the register window's own
  // (RekRuutu) when not set.
  std::function<TNimiLista()> NimiLista;
  // The dialog's e-mail recipient choices: the register's e-mail fields
  // (one per row choice of a multi-row field), numbered as recipient
  // choices; none without right 44 or a mail server in the school
  // information.
  virtual TPikaHakuOsumat SahkopostiVastaanottajaValinnat();
  // The national e-message choices: the e-mail fields whose identity-code
  // field gives a known recipient kind, named by the kind.
  virtual TPikaHakuOsumat SuomiFiVastaanottajaValinnat();

  // The printout's OnShowForm while this printer runs.
  void NaytaTulostusLomake(TObject* Sender);
  // The cards to print: the numbers of the dialog's checked lines, in list
  // order.
  void LueValitutKortit(TTulostusValintaForm* f);

  // A chain is complete: its pages are laid out and kept, the printout is
  // emptied for the next chain.
  void SivutaKetju();
  // The whole printout goes to its target; with Lopeta the sending report
  // follows.
  void TulostaTaulu(bool Lopeta);
  // The sending report of the e-mail and national message targets.
  void NaytaRaportti();

 protected:
  void AlustaTulostus() override;
  void OsaValmis() override;
  void TulostusValmis(bool Lopeta) override;
  void LahetysValmis() override;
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

// The printout picker on the register's definitions (its ".tul" register);
// the chosen definition's card number, 0 when none or without a register.
// List definitions are offered with NaytaLuettelot.
int32_t ValitseTuloste(TKanta* Kanta, TForm* Form, bool NaytaLuettelot);
// The small register window's print command: a report-editor printout of
// the card it shows. Returns the chosen definition.
int32_t TulostaMiniRekTuloste(TCustomMiniRekRuutu* Ruutu);
// A register window's printout: definition Numero (picked when 0), a list
// definition through the list printer, a report-editor printout of the
// window's name list. Returns the definition's number. Lista is the list
// printer to use (a new one when nullptr).
int32_t TulostaRekisterinTuloste(TCustomRekRuutu* RekRuutu, int32_t Numero, TListaTulostaja* Lista = nullptr);
// The grading screens' print: picks a definition and prints it for Kortit.
int32_t TulostaKorttienTuloste(TForm* Form, TKanta* Kanta, const QByteArray& Kortit, int OverrideKurssi,
                               bool NaytaLuettelot);

// Prints the definition of card Tuloste for the given cards (Kortit: 32-bit
// little-endian card numbers) with a new registry printout; the printer's
// settings and the cursor are restored also when printing raises. Only
// definitions that are report-editor printouts print.
void TulostaKorttienTuloste(TForm* Form, TKanta* Kanta, TRekKortti& Tuloste, const QByteArray& Kortit,
                            int OverrideKurssi);
