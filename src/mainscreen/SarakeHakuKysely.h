// The registry's search-line dialog for the timetabling grids' column
// chooser.
#pragma once

class QString;
class TKanta;
class TCustomForm;

// The dialog in its sort-order mode: the register, the line (in and out),
// the caption and the form to centre over; true when the user accepted.
bool KysySarakeHakuriviDialogilla(TKanta* Kanta, QString& HakuRivi, const QString& Otsikko, TCustomForm* Keskelle);
