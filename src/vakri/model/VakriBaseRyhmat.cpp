// Groups: the course link, the course type, and freeing a group with what
// still points at it.
#include "vakri/model/VakriBase.h"

// ===========================================================================
// Groups
// ===========================================================================

void TRyhma::SetKurssi(TKurssi* value) {
  if (FTyyppi == vakrityyppi::Ryhma) {
    if (FKurssi) FKurssi->DelRyhma(this);
    if (value) value->AddRyhma(this);
  }
  FKurssi = value;
}

TKurssiTyyppi* TRyhma::KurssiTyyppi() const {
  if (FKurssiTyyppi) return FKurssiTyyppi;
  return FTyyppi == vakrityyppi::Ryhma && FKurssi ? FKurssi->KurssiTyyppi() : nullptr;
}

void TRyhma::Vapauta() {
  // Nothing may keep pointing at a deleted group: its bars go, its course
  // forgets it and the students of a class lose their main class.
  if (FKoulu && FPalkit->Count() > 0) FKoulu->PoistaRyhmanPalkit(this);
  SetKurssi(nullptr);
  for (int i = 0; i < FOppResurssit->Count(); ++i) {
    auto* r = VakriOlioAs<TResurssi>(FOppResurssit.get(), i);
    if (r->MainRyhma() == this) {
      r->SetMainRyhma(nullptr);
      r->AnnounceChange();
    }
  }
  // A group that was never on the school's list (one made outside it, or
  // already taken off) is deleted without raising "not found".
  if (FKoulu && (FKoulu->Ryhmat()->IndexOf(VakriItem(this)) >= 0 || FIdx == 0)) FKoulu->PoistaRyhma(this);
  AnnounceDelete();
}

void TRyhma::UpdateSortedLists() {
  if (!FKoulu) return;
  FKoulu->SortAgainIn(FKoulu->Ryhmat(), this);
  if (FTyyppi == vakrityyppi::MuuTehtava) FKoulu->SortAgainIn(FKoulu->MuutTehtavat(), this);
  if (FTyyppi == vakrityyppi::Luokka) {
    FKoulu->SortAgainIn(FKoulu->Luokat(), this);
    // A student's caption may show its class.
    FKoulu->SortAgainIn(FKoulu->Oppilaat(), FOppResurssit.get());
  }
}

void TRyhma::VapautaJosTyhja() {
  if (FPalkit->Count() > 0) {
    AnnounceChange();
    return;
  }
  SetKurssi(nullptr);
  Vapauta();
}
