#include "registry/invoicing/LaskuSiirto.h"

// The export writers come with the invoicing windows; until then nothing
// is written and nothing is asked.
void TLaskuSiirto::TeeLaskut(const QByteArray&, int32_t) {}
