// Puts the print-options dialog and the preview window behind the registry
// printout and the message list, so that every printout asks through the
// one dialog and is looked at in the one preview.
#pragma once

class TTulostusTauluSelkar;

// Shows the program-wide dialog (made on first use) for the printout and
// hands the choice to it: target, file, copies, font, files and separators.
void KysyTulostusValinta(TTulostusTauluSelkar& Tuloste);
// Installs the dialog into the registry printout and the preview into the
// message list; called once by the main routine.
void AsennaTulostusDialogit();
