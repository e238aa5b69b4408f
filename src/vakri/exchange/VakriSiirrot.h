// The transfers between the timetable and the student registry that the
// base-data window and its panels start. Each needs a registry session and
// says so without one.
#pragma once

struct TOppSiirto;
struct TRyhmaSiirto;
class TForm;
class TSafeTList;
class TVakriKoulu;

// The selected teachers' workloads to the registry.
void SiirraTyomaaratSelkarseen(TForm* Form, TVakriKoulu* Koulu, TSafeTList* Opettajat, TForm*& Kept);

// The students and group panels' registry transfers: the options dialog and
// the exporter behind them.
void SiPaivitaAjat(const TOppSiirto& S);
void SiPoistaValintoja(const TOppSiirto& S);
void SiArvKirjat(const TRyhmaSiirto& S);
void SiPoistaRyhmienValintoja(const TRyhmaSiirto& S);
