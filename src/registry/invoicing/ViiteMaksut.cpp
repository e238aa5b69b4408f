#include "registry/invoicing/ViiteMaksut.h"

// The payment-file formats come with the invoicing windows; until then a
// file yields no payments and nothing is sent.
void TViiteMaksut::Lue(const QString&) {}

TIntegerArray TViiteMaksut::Save() { return {}; }
