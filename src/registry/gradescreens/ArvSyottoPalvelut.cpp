/*
 * Supplies the fallback for the grading services: base methods that open nothing and an instance
 * that inherits them all. ArvSyottoPalvelut() looks up the installed object on each call and
 * otherwise hands out that one instance, so callers need no null test.
 */
#include "registry/gradescreens/ArvSyottoPalvelut.h"

namespace {

class TEiArvSyottoPalveluja final : public TArvSyottoPalvelut {};

TEiArvSyottoPalveluja EiArvSyottoPalveluja;

}  // namespace

TArvSyottoPalvelut::~TArvSyottoPalvelut() = default;

void TArvSyottoPalvelut::NaytaLinkkiKortti(TLinkkiKorttiNakyma& Nakyma) {
  Nakyma.Avattu = false;
  Nakyma.ModalResult = 0;
  Nakyma.Index = 0;
}

int32_t TArvSyottoPalvelut::TulostaKorteille(TCustomForm*, const QString&, const QByteArray&, int32_t, bool) {
  return 0;
}

void TArvSyottoPalvelut::NaytaKurssinYhteenveto(TCustomForm*, TKurssiYhteenveto, int32_t, int32_t) {}

void TArvSyottoPalvelut::RekisteroiIkkuna(TCustomForm*, TCustomForm*, bool) {}

TArvSyottoPalvelut& ArvSyottoPalvelut() {
  TArvSyottoPalvelut* p = TAsennetutPalvelut<TArvSyottoPalvelut>::Nykyiset();
  return p ? *p : EiArvSyottoPalveluja;
}
