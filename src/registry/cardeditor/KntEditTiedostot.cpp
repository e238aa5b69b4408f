// The field-layout editor's layout files and saving to another school's
// layout.
#include "registry/cardeditor/KntEdit.h"

void TKenttaEditori::TallennaAsClick(TObject*) {}

void TKenttaEditori::TuoMnuClick(TObject*) {}

void TKenttaEditori::VieMnuClick(TObject*) {}
