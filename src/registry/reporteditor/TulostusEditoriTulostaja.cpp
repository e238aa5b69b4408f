#include "registry/reporteditor/TulostusEditoriTulostaja.h"

#include "Utils/Locale.h"
#include "controls/Juppari.h"
#include "platform/Forms.h"
#include "record/kanta.h"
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
  // The wait indicator goes also when laying out or printing raises.
  if (TVuzir* v = VuzirJuppari()) v->SetCaption(LocText(3951, QStringLiteral("Tulostetaan...")));
  TVuzirNaytto odotusVuzir;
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

bool LueTulosteKortti(TKanta* TulKanta, int32_t Numero, TTulosteFile& Tuloste) {
  if (!TulKanta || Numero <= 0) return false;
  std::unique_ptr<TRekKortti> kortti = TulKanta->RekKorttiCreate();
  if (!kortti || !kortti->Read(Numero) || kortti->Empty()) return false;
  Tuloste.Laji = kortti->GetText(3).toLower();
  Tuloste.TulosteNimi = kortti->GetText(2);
  return true;
}
