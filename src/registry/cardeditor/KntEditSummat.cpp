// The field-layout editor's info, condition and help fields, the read and
// write groups of the selected field and where the field is used.
#include "registry/cardeditor/KntEdit.h"

void TKenttaEditori::SummaLisatty(TSummaKentta*) {}

void TKenttaEditori::PaivitaKentanOikeudet() {}

void TKenttaEditori::PaivitaOikeudetMassaMuutoksesta(TCaptionControl*, const QByteArray&, const QByteArray&) {}

void TKenttaEditori::PaivitaKentanKayttoTiedot(int32_t) {}

void TKenttaEditori::LuoKenttaKayttoCache() {}

void TKenttaEditori::AlustaKenttaKayttoCache() {}

void TKenttaEditori::VapautaKenttaKayttoCache() {}

void TKenttaEditori::TaytaSummaLista() {}

void TKenttaEditori::LuoAlaPaneelinListat() {}

void TKenttaEditori::UusiSummaClick(TObject*) {}

void TKenttaEditori::UusiOhjeClick(TObject*) {}

void TKenttaEditori::KopioiOikeudet(TObject*) {}

void TKenttaEditori::KopioiOikeudetJokaSivulle(TObject*) {}

void TKenttaEditori::SummaListaClick(TObject*) {}

void TKenttaEditori::SummaListaCheck(TObject*) {}

void TKenttaEditori::SummaListaMouseDown(TObject*, TMouseButton, TShiftState, int, int) {}

void TKenttaEditori::SummaListaMouseMove(TObject*, TShiftState, int, int) {}

void TKenttaEditori::SummaListaMouseUp(TObject*, TMouseButton, TShiftState, int, int) {}
