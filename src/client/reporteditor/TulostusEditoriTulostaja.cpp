#include "client/reporteditor/TulostusEditoriTulostaja.h"

#include "platform/Forms.h"
#include "print/TulostusTauluCanvas.h"

TTulostusEditoriTulostaja::TTulostusEditoriTulostaja(TKanta* Kanta, TTulostusTauluCanvas* Taulu)
    : FKanta(Kanta), FTaulu(Taulu) {}

TTulostusEditoriTulostaja::~TTulostusEditoriTulostaja() = default;

void TTulostusEditoriTulostaja::HaeEsiHaku() {
  if (FTuloste.EsiHakuOn && FTuloste.EsiHaku) FKortit = FTuloste.EsiHaku();
}

void TTulostusEditoriTulostaja::Tulosta() {
  if (!FTaulu) return;
  AlustaTulostus();
  FTaulu->SetLuettelo(FTuloste.LuetteloTuloste);
  FTaulu->ShowForm();
  const TTulostusKohde kohde = FTaulu->TulostusKohde();
  if (kohde == Hylkaa) return;
  TCursorScope odotus;
  auto tayta = [this](int Ketju) {
    if (FTuloste.Tayta) FTuloste.Tayta(*this, Ketju);
  };
  if (FKetjut <= 0) {
    tayta(0);
    TulostaTaulu(true);
    return;
  }
  const bool viesti = kohde == SMTPPdf || kohde == SuomiFiPdf;
  for (int i = 0; i < FKetjut; ++i) {
    tayta(i);
    if (i < FKetjut - 1) {
      SivutaKetju();
    } else if (viesti) {
      TulostaTaulu(false);
      NaytaRaportti();
    } else {
      TulostaTaulu(true);
    }
  }
}
