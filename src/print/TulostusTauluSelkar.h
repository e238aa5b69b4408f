// The registry printout: a printout of the canvas family that asks its
// output through the print dialog and writes PDF, HTML and text outputs to
// the chosen file.
#pragma once

#include <QString>
#include <functional>

#include "print/TulostusTauluCanvas.h"

class TCustomForm;
class TTulostusTauluSelkar;

// The print dialog: sets the output target (Hylkaa when cancelled) and the
// file. The dialog's module installs it; without one the printout asks
// for a PDF file to write.
using TTulostusValintaDialogi = std::function<void(TTulostusTauluSelkar& Tuloste)>;
TTulostusValintaDialogi SetTulostusValintaDialogi(TTulostusValintaDialogi Dialogi);

class TTulostusTauluSelkar : public TTulostusTauluCanvas {
 public:
  explicit TTulostusTauluSelkar(TCustomForm* ParentForm = nullptr);
  ~TTulostusTauluSelkar() override;

  TCustomForm* ParentForm() const { return FParentForm; }
  void SetParentForm(TCustomForm* Value) { FParentForm = Value; }

  // The print dialog; afterwards the output handler of the chosen target
  // is the printout's OnPrint.
  void ShowForm() override;

  // The dialog's thumbnail choice, handed to the page driver.
  void SetThumbs(bool Scale, int XCount, int YCount) {
    FThumbScale = Scale;
    FThumbXCount = XCount;
    FThumbYCount = YCount;
  }

  void PdfTulostettu() override;
  void TekstiTulostettu() override;
  void HtmlTulostettu() override;

 private:
  void ValitseKasittelija();
  void Esikatsele();
  void TulostaKirjoittimelle();
  void AsetaThumbit(TTulostaja* Tulostaja) const;
  TCustomForm* FParentForm = nullptr;
  bool FThumbScale = false;
  int FThumbXCount = 1;
  int FThumbYCount = 1;
};
