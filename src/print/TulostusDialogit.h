// The program-wide print-options dialog behind the printouts, so that every
// printout asks through the one dialog.
#pragma once

class TTulostusTauluSelkar;

// Shows the program-wide dialog (made on first use) for the printout and
// hands the choice to it: target, file, copies, font, files and separators.
void KysyTulostusValinta(TTulostusTauluSelkar& Tuloste);
