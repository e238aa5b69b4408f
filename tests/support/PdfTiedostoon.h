// The print dialog of a test or benchmark that writes its printout to a PDF
// file of whole pages.
#pragma once

#include "print/TulostusForm.h"

namespace testsupport {

// Sets the dialog to a PDF file of whole A4 pages (not cut to the printed
// area) and presses its print button; the dialog's result.
inline int PdfTiedostoonKokonaisinSivuin(TTulostusValintaForm& V) {
  V.TulostusTapaTab->SetTabIndex(1);
  V.TulostusTapaTabChange(V.TulostusTapaTab);
  V.Tiedostomuoto->SetItemIndex(0);
  V.StretchFiles->SetChecked(false);
  V.KirjoittimelleClick(V.Kirjoittimelle);
  return V.ModalResult();
}

}  // namespace testsupport
