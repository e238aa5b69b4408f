#include "registry/register/RekRuutuPalvelut.h"

namespace {

class TEiPalveluja final : public TRekRuutuPalvelut {};

TEiPalveluja EiPalveluja;

}  // namespace

TRekRuutuPalvelut::~TRekRuutuPalvelut() = default;

void TRekRuutuPalvelut::AvaaRekisteri(const QString&, const QString&, const QByteArray&, uint8_t) {}

int32_t TRekRuutuPalvelut::TulostaMiniKortti(TCustomMiniRekRuutu*) { return 0; }
void TRekRuutuPalvelut::PaivitaMessageBarQueue() {}

TRekRuutuPalvelut& RekRuutuPalvelut() {
  TRekRuutuPalvelut* p = TAsennetutPalvelut<TRekRuutuPalvelut>::Nykyiset();
  return p ? *p : EiPalveluja;
}
