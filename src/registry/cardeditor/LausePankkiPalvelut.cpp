/*
 * Gives the phrase-bank services defaults that do nothing and hands callers the installed
 * implementation or, without one, a shared fallback, so callers need no null test.
 */
#include "registry/cardeditor/LausePankkiPalvelut.h"

namespace {

class TEiLausePankkia final : public TLausePankkiPalvelut {};

TEiLausePankkia EiLausePankkia;

}  // namespace

TLausePankkiPalvelut::~TLausePankkiPalvelut() = default;

bool TLausePankkiPalvelut::NaytaLausePankki(TCaptionControl*, TObject*, int, int, int, TNotifyEvent) { return false; }

bool TLausePankkiPalvelut::LausePankkiNakyy() { return false; }

void TLausePankkiPalvelut::AsetaLausePankinKentta(TCaptionControl*) {}

void TLausePankkiPalvelut::IrrotaLausePankista(TObject*, TCaptionControl*) {}

TLausePankkiPalvelut& LausePankkiPalvelut() {
  // Looked up on each call, so a later installation takes effect.
  TLausePankkiPalvelut* p = TAsennetutPalvelut<TLausePankkiPalvelut>::Nykyiset();
  return p ? *p : EiLausePankkia;
}
