// What the print engine needs of the layers above it: the registry queries
// of the print dialog's timetabling tabs (the timetabling reports),
// the print archive, the preview of message lists, the register window
// that opens cards, and the ini's print setting. The main screen installs
// the one implementation; tests install theirs through TTulostusPalvelutScope.
// Without any, every answer is that of a print engine on its own: no
// queries, no archive, no preview, nothing opens.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "Utils/Palvelut.h"
#include "record/SuomiFiUtils.h"

class TEsikatseluForm;
class TKenttaMaaritys;
class TTulostusArkistoTallentajaRajapinta;
class TTulostusSelkarHaku;
class TTulostusTaulu;
class TTulostusTauluSelkar;

class TTulostusPalvelut {
 public:
  virtual ~TTulostusPalvelut();

  // --- the timetabling reports
  // Registry-query object Index (0..6: teachers, rooms, staff, other
  // resources, students, courses by kind 50 and 10).
  virtual std::unique_ptr<TTulostusSelkarHaku> LuoSelkarHaku(int Index);

  // --- the registry printout
  // Answers the print dialog for Tuloste without showing it (target, file):
  // true when answered, false to show the dialog.
  virtual bool VastaaTulostusValintaan(TTulostusTauluSelkar& Tuloste);
  // The print-archive writer of a preview; null: the archive target shows
  // the preview.
  virtual std::unique_ptr<TTulostusArkistoTallentajaRajapinta> LuoArkistoTallentaja(TTulostusTauluSelkar& Tuloste,
                                                                                    TEsikatseluForm& Esikatselu);
  // The register of the identity-code field of an e-mail field, with the
  // field's number (0 with an unknown register).
  virtual TSuomiFiRecipientDatabase SotuKanta(const TKenttaMaaritys* EmailKMaar, int32_t& SotuKentta);
  // Opens the cards (numbers joined by commas) in a new register window.
  virtual void AvaaKortitRekisteriin(const QString& KantaNimi, const QString& Kortit);

  // --- the message lists
  // Shows a message list's printout in the preview; false without a
  // preview (the lines then go to the message box).
  virtual bool EsikatseleViestiLista(TTulostusTaulu& Taulu);

  // --- the ini
  // Text goes to the printer one character at a time (PrintSeparateChars).
  virtual bool TulostaMerkitErikseen();

 protected:
  TTulostusPalvelut() = default;
};

// The installed services; the defaults above while none are.
TTulostusPalvelut& TulostusPalvelut();
using TTulostusPalvelutScope = TPalvelutScope<TTulostusPalvelut>;
