#include "registry/register/RekRuutuPalvelut.h"

namespace {

class TEiPalveluja final : public TRekRuutuPalvelut {};

TEiPalveluja EiPalveluja;

}  // namespace

TRekRuutuPalvelut::~TRekRuutuPalvelut() = default;

void TRekRuutuPalvelut::AvaaRekisteri(const QString&, const QString&, const QByteArray&, uint8_t) {}

void TRekRuutuPalvelut::PaivitaMessageBarQueue() {}

TRekRuutuPalvelut& RekRuutuPalvelut() {
  TRekRuutuPalvelut* p = TAsennetutPalvelut<TRekRuutuPalvelut>::Nykyiset();
  return p ? *p : EiPalveluja;
}
