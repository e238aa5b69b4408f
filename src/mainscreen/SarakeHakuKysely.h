// The registry's search-line dialog for the timetabling grids' column
// chooser.
#pragma once

class QString;
class TKanta;
class TCustomForm;
struct TZuzoderuzidHakuMuokkaus;

// The dialog in its sort-order mode: the register, the line (in and out),
// the caption and the form to centre over; true when the user accepted.
bool KysySarakeHakuriviDialogilla(TKanta* Kanta, QString& HakuRivi, const QString& Otsikko, TCustomForm* Keskelle);

// The dialog in its search mode for a registry import family: the line, the
// archive mode and the school and student-kind filters in and out; its
// field choice hidden. True when the user accepted.
bool MuokkaaZuzoderuzidHakuaDialogilla(TKanta* Kanta, const QString& Otsikko, TZuzoderuzidHakuMuokkaus& Haku,
                                       TCustomForm* Keskelle);
