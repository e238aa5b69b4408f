// The field-layout editor's printouts of the fields, their rights and
// their details.
#include "registry/cardeditor/KntEdit.h"

void TKenttaEditori::TulKenttaMenuClick(TObject*) {}
