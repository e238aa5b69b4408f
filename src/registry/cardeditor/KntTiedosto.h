// The layout files of the field-layout editor: ".ase" holds a register's
// whole layout, ".as2" one page of it. Both are the layout rows of the
// register's field list (first line the register's name), each followed by
// CR LF; the rows are binary and may hold CR LF themselves, which the reader
// joins back. Field rights never travel in these files.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "record/kentat.h"

class TCustomForm;
class TKanta;
class TRawStringList;
class TSelkarKenttaList;

// Every row followed by CR LF.
QByteArray AsetteluTiedostonTavut(const TRawStringList& Rivit);
// Writes the rows as a new file (an old one is replaced); failures raise.
void KirjoitaAsetteluTiedosto(const QString& Tiedosto, const TRawStringList& Rivit);

// The lines of a file's bytes: cut at CR LF, a piece that does not begin
// with a row keyword (after the first three) belongs to the line before.
std::unique_ptr<TRawStringList> AsetteluTiedostonRivit(const QByteArray& Tavut);
// Reads the file (a missing file raises the file reader's error).
std::unique_ptr<TRawStringList> LueAsetteluTiedosto(const QString& Tiedosto);

// "OppHenk.ase" for the whole layout, "OppHenk_Perustiedot.as2" for a page.
QString AsetteluTiedostonNimi(const QString& KantaNimi, const QString& Sivu, bool YksiSivu);
// The dialogs' filter text.
QString AsetteluSuodatin(bool YksiSivu);

enum class TAsetteluHylkays {
  Ei,                // the file fits
  ToinenRekisteri,   // made in another register that exists here
  EiTasmaa,          // no such register, or a file of the other kind
};

// Whether the lines may be read into register KantaNimi: its name on line 1
// exactly, and line 2 of the right kind ("ONLYPAGE" for one page; never
// "ONLYPAGE" for the whole layout). TiedostonKanta gets the register the
// file names when it exists (for the message).
TAsetteluHylkays TarkistaAsetteluRivit(const TRawStringList& Rivit, const QString& KantaNimi, bool YksiSivu,
                                       TKanta** TiedostonKanta = nullptr);
// The same with the user told why (text 5855 or 4485); true when it fits.
bool AsetteluKelpaa(const TRawStringList& Rivit, const TKanta* Kanta, bool YksiSivu);

// The fields of a one-page file that are already placed in the layout of
// Lista: number, and the name with " (", its current page and ")".
TPikaHakuOsumat SiirrettavatKentat(const TRawStringList& Rivit, const TSelkarKenttaList& Lista);
// Drops, from line 3 on, the first "FIELD" row of each field in Pois: those
// fields stay where they are.
void JataSiirtamatta(TRawStringList& Rivit, const TPikaHakuOsumat& Pois);
// Asks with the two-list chooser which placed fields the page takes along
// and drops the others from the lines; false when the user cancels.
bool KysySiirrettavatKentat(TRawStringList& Rivit, const TSelkarKenttaList& Lista, TCustomForm* Omistaja);

// The layout schools for "Tallenna asetteluun...": the school card chosen
// (0 when cancelled); the row of school Oma is marked "+++".
int32_t ValitseAsetteluKoulu(TCustomForm* Omistaja, int32_t Oma);
