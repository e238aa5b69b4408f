/*
 * Gives each service a do-nothing answer, so an implementation overrides just what it offers.
 * Callers go through RekRuutuPalvelut(), which returns the installed object or else one shared
 * fallback built from these defaults, so they get a usable reference without a null test.
 */
#include "registry/register/RekRuutuPalvelut.h"

#include "registry/register/PasswdRekRuutu.h"

namespace {

class TEiPalveluja final : public TRekRuutuPalvelut {};

TEiPalveluja EiPalveluja;

}  // namespace

TRekRuutuPalvelut::~TRekRuutuPalvelut() = default;

void TRekRuutuPalvelut::AvaaRekisteri(const QString&, const QString&, const QByteArray&, uint8_t) {}

int32_t TRekRuutuPalvelut::TulostaMiniKortti(TCustomMiniRekRuutu*) { return 0; }
int32_t TRekRuutuPalvelut::TulostaTuloste(TCustomRekRuutu*, int32_t) { return 0; }

void TRekRuutuPalvelut::NaytaKayttajaluettelo(TCustomForm*) {}

void TRekRuutuPalvelut::NaytaVersiotiedot(TCustomForm*) {}

void TRekRuutuPalvelut::AvaaOhje(int32_t, TCustomForm*) {}

void TRekRuutuPalvelut::PaivitaMessageBarQueue() {}

void TRekRuutuPalvelut::PaivitaIkkunaLuettelo() {}

TPasswdPohja* TRekRuutuPalvelut::LuoPasswdPohja(TCustomRekRuutu* Ikkuna) { return new TPasswdPohja(Ikkuna); }

bool TRekRuutuPalvelut::AvaaAliIkkuna(TRekRuutu&, TRekAliIkkuna&) { return false; }

bool TRekRuutuPalvelut::KysyJakso(const QString&, const QString&, uint8_t, QString&, QString&, TCustomForm*) {
  return false;
}

// True lets a close go ahead: with no implementation there is no window that could object, and
// false would keep the register window open.
bool TRekRuutuPalvelut::AliIkkunaTapahtuma(TRekRuutu&, TRekAliTapahtuma) { return true; }

TRekRuutuPalvelut& RekRuutuPalvelut() {
  TRekRuutuPalvelut* p = TAsennetutPalvelut<TRekRuutuPalvelut>::Nykyiset();
  return p ? *p : EiPalveluja;
}
