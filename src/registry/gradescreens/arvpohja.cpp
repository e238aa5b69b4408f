#include "registry/gradescreens/arvpohja.h"

#include <QStringList>

#include "session/muutos.h"

TArvPohja::TArvPohja(TComponent* Owner) : TPanel(Owner), FMuutokset(std::make_unique<TMuutokset>()) {
  SetCaption(QString());
}

TArvPohja::~TArvPohja() = default;

void TArvPohja::SetIndex(int32_t Value) {
  if (Value != FIndex) FMuutokset->Clear();
  FIndex = Value;
}

void TArvPohja::EnabloiOikeudet() { ++OikeuksiaSovitettu; }

bool TArvPohja::IsChanged() const { return FMuutokset->Count() > 0; }

void TArvPohja::GetChanges(TCustomMuutokset* Muutokset) {
  if (Muutokset && FMuutokset->Count() > 0) FMuutokset->CopyTo(Muutokset);
}

void TArvPohja::ClearMuutokset() { FMuutokset->Clear(); }

void TArvPohja::ClearModified(bool) { ++ModifiedTyhjennetty; }

void TArvPohja::HenkEditChanged(bool) {}

int32_t TArvPohja::EtsiKurssi(const QString& Teksti, int32_t Alku, bool Uusi) {
  if (Teksti.isEmpty()) return -1;
  for (int32_t i = Uusi ? 0 : Alku + 1; i >= 0 && i < Kurssit.size(); ++i)
    if (Kurssit.at(i).contains(Teksti, Qt::CaseInsensitive)) return i;
  return -1;
}

void TArvPohja::SetBig(bool Value) {
  FBig = Value;
  if (Value) FSmall = false;
  if (OnMinMax) OnMinMax(this);
}

void TArvPohja::SetSmall(bool Value) {
  FSmall = Value;
  if (Value) FBig = false;
  if (OnMinMax) OnMinMax(this);
}

void TArvPohja::ReadAsetukset() { ++AsetuksiaLuettu; }

void TArvPohja::WriteAsetukset() { ++AsetuksiaKirjoitettu; }

bool TArvPohja::Clear() { return true; }

void TArvPohja::KloonaaKortista(TRekKortti*) {}

void TArvPohja::KloonaaHoploMerkinnatKortista(TRekKortti*) {}

void TArvPohja::PoistaSuoritukset(int32_t) {}

void TArvPohja::PoistaValinnat(int32_t) {}

void TArvPohja::PoistaPoissaolot() {}
