// The timetabling launcher's commands on whole timetable files: a new file
// (empty or with the layouts of an earlier one), deleting the open file
// with its backups and drafts, and finding a resource in every file.
#pragma once

#include <QString>
#include <cstdint>

class TIsoPaaruutu;
class TVakriKoulu;

// Launcher item "Uusi Vakri-tiedosto...".
void VakriUusiLukkari(TIsoPaaruutu& Ruutu);
// Creates a file on the server; true with its name and customer.
bool LuoUusiLukkari(TIsoPaaruutu& Ruutu, QString& Name, int32_t& Customer);
// The timetabling user's customers: the customer numbers of the files the
// user may open, each once, named by the registry's school of that number
// where there is one.
void AsetaTiedostojenAsiakkaat();
// The customer for a new file; false when there is none or none was chosen.
bool ValitseTiedostonKoulu(const QString& Caption, int32_t& Customer);
// A file of the customer (-1: any) opened from the server; nullptr for none.
TVakriKoulu* KysyK7Tiedosto(const QString& Caption, int32_t Customer);
// Deletes the open file (with its backups and drafts when asked).
void PoistaVakriTiedosto(TIsoPaaruutu& Ruutu);
// Launcher item "Etsi resurssia...".
void VakriHaeResurssi(TIsoPaaruutu& Ruutu);
