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

  void PdfTulostettu() override;
  void TekstiTulostettu() override;
  void HtmlTulostettu() override;

 private:
  void ValitseKasittelija();
  TCustomForm* FParentForm = nullptr;
};
