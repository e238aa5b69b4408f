/*
 * Holds the one installed services pointer, which scope objects swap and restore, so nested scopes
 * must end innermost first.
 */
#include "controls/PickCodePalvelut.h"

namespace {

TPickCodePalvelut* Asennetut = nullptr;

}  // namespace

TPickCodePalvelut* PickCodePalvelut() { return Asennetut; }

TPickCodePalvelutAsennus::TPickCodePalvelutAsennus(TPickCodePalvelut* Palvelut) : FEdelliset(Asennetut) {
  Asennetut = Palvelut;
}

TPickCodePalvelutAsennus::~TPickCodePalvelutAsennus() { Asennetut = FEdelliset; }
