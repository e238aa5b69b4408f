// The registry's search-line dialog for the timetabling windows: the grids'
// column chooser, the views' registry filter and the import family's search.
#pragma once

class QString;
class TKanta;
class TCustomForm;
struct TZuzoderuzidHakuMuokkaus;
struct TVakriHakuDialogiTulos;

// The dialog in its sort-order mode: the register, the line (in and out),
// the caption and the form to centre over; true when the user accepted.
bool KysySarakeHakuriviDialogilla(TKanta* Kanta, QString& HakuRivi, const QString& Otsikko, TCustomForm* Keskelle);

// The dialog in its search mode for a registry import family: the line, the
// archive mode and the school and student-kind filters in and out; its
// field choice hidden. True when the user accepted.
bool MuokkaaZuzoderuzidHakuaDialogilla(TKanta* Kanta, const QString& Otsikko, TZuzoderuzidHakuMuokkaus& Haku,
                                       TCustomForm* Keskelle);

// The dialog in its search mode for a view's registry filter: not from the
// archive, the register's school and student-kind pickers, the line Haku;
// centred over the active form. On OK the line, its readable name, the line
// with the archive condition and the pickers' choices; false on cancel.
bool KysyRajausHakuriviDialogilla(TKanta* Kanta, const QString& Otsikko, const QString& Haku,
                                  TVakriHakuDialogiTulos& Tulos);
