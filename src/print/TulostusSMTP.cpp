#include "print/TulostusSMTP.h"

#include "print/TulostusTauluSelkar.h"

TSMTPLahettaja::TSMTPLahettaja() = default;
TSMTPLahettaja::~TSMTPLahettaja() = default;
void TSMTPLahettaja::Clear() {}

void TTulostusTauluSelkar::SetSMTPLahetysKentat(TTulostusKohde, const TPikaHakuOsumat&) {}
bool TTulostusTauluSelkar::ValmisteleLahetys(TTulostusKohde) { return false; }
void TTulostusTauluSelkar::HaeVastaanottajat(TTulostusKohde) {}
void TTulostusTauluSelkar::LahetaViestit(TTulostusKohde) {}
void TTulostusTauluSelkar::SMTPValListaClick(TObject*) {}
