/*
 * Answers for the print services when none are installed: the defaults create, show and open
 * nothing, and only the identity-code lookup does real work, through TSMTPVastaanottajaMaaritys.
 */
#include "print/TulostusPalvelut.h"

#include "print/TulostusForm.h"
#include "print/TulostusSMTP.h"
#include "print/TulostusTauluSelkar.h"

namespace {

class TEiTulostusPalveluja final : public TTulostusPalvelut {};
// Holds no state, so one shared object serves all callers.
TEiTulostusPalveluja EiPalveluja;

}  // namespace

TTulostusPalvelut::~TTulostusPalvelut() = default;

std::unique_ptr<TTulostusSelkarHaku> TTulostusPalvelut::LuoSelkarHaku(int) { return nullptr; }

bool TTulostusPalvelut::VastaaTulostusValintaan(TTulostusTauluSelkar&) { return false; }

std::unique_ptr<TTulostusArkistoTallentajaRajapinta> TTulostusPalvelut::LuoArkistoTallentaja(TTulostusTauluSelkar&,
                                                                                             TEsikatseluForm&) {
  return nullptr;
}

TSuomiFiRecipientDatabase TTulostusPalvelut::SotuKanta(const TKenttaMaaritys* EmailKMaar, int32_t& SotuKentta) {
  return TSMTPVastaanottajaMaaritys::EtsiSotuKanta(EmailKMaar, SotuKentta);
}

void TTulostusPalvelut::AvaaKortitRekisteriin(const QString&, const QString&) {}

bool TTulostusPalvelut::EsikatseleViestiLista(TTulostusTaulu&) { return false; }

bool TTulostusPalvelut::TulostaMerkitErikseen() { return false; }

TTulostusPalvelut& TulostusPalvelut() {
  // Looked up at each call, so services installed or removed later take effect at once; callers
  // should not keep the reference.
  TTulostusPalvelut* p = TAsennetutPalvelut<TTulostusPalvelut>::Nykyiset();
  return p ? *p : EiPalveluja;
}
