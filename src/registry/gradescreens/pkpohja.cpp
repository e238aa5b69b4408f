#include "registry/gradescreens/pkpohja.h"

#include "record/kanta.h"
#include "record/kortti.h"
#include "session/muutos.h"

TPkPohja::TPkPohja(TComponent* Owner) : TPanel(Owner), FMuutokset(std::make_unique<TMuutokset>()) {
  SetCaption(QString());
}

TPkPohja::~TPkPohja() = default;

void TPkPohja::Init() { Kutsut << QStringLiteral("Init"); }

void TPkPohja::SetIndex(int32_t Value) {
  if (Value != FIndex) FMuutokset->Clear();
  FIndex = Value;
}

bool TPkPohja::IsChanged() const { return FMuutokset->Count() > 0; }

void TPkPohja::GetChanges(TCustomMuutokset* Muutokset) {
  if (Muutokset && FMuutokset->Count() > 0) FMuutokset->CopyTo(Muutokset);
}

void TPkPohja::ClearMuutokset() { FMuutokset->Clear(); }

void TPkPohja::ClearModified(bool Tallennettu) {
  Kutsut << QStringLiteral("ClearModified(%1)").arg(Tallennettu ? 1 : 0);
}

void TPkPohja::KloonaaKortista(TRekKortti* Kortti) {
  KloonattuKortti = Kortti ? Kortti->Data() : QByteArray();
  Kutsut << QStringLiteral("KloonaaKortista");
}

void TPkPohja::YlaOsaMuuttunut() { Kutsut << QStringLiteral("YlaOsaMuuttunut"); }

void TPkPohja::WriteAsetukset() { Kutsut << QStringLiteral("WriteAsetukset"); }

void TPkPohja::EnabloiOikeudet() {}

void TPkPohja::UpdateTaulukkoEnabled() {}

void TPkPohja::SetBig(bool Value) {
  FBig = Value;
  if (Value) FSmall = false;
  if (OnMinMax) OnMinMax(this);
}

void TPkPohja::SetSmall(bool Value) {
  FSmall = Value;
  if (Value) FBig = false;
  if (OnMinMax) OnMinMax(this);
}

void TPkPohja::ResizeControls() {}

void TPkPohja::MenuHakijaOpp() { Kutsut << QStringLiteral("MenuHakijaOpp"); }

void TPkPohja::MenuLisaaOpp() { Kutsut << QStringLiteral("MenuLisaaOpp"); }

void TPkPohja::MenuLisaaNumerollaOpp() { Kutsut << QStringLiteral("MenuLisaaNumerollaOpp"); }

void TPkPohja::MenuPoistaOppilaita() { Kutsut << QStringLiteral("MenuPoistaOppilaita"); }

void TPkPohja::LisaaRyhmanMukaan() { Kutsut << QStringLiteral("LisaaRyhmanMukaan"); }

void TPkPohja::SiivoaGridi(bool VainOletukset) {
  Kutsut << QStringLiteral("SiivoaGridi(%1)").arg(VainOletukset ? 1 : 0);
}

void TPkPohja::PoissaolotHoplosta() { Kutsut << QStringLiteral("PoissaolotHoplosta"); }

bool TPkPohja::KurssiOpseissa(bool Kaytos) {
  Kutsut << QStringLiteral("KurssiOpseissa(%1)").arg(Kaytos ? 1 : 0);
  return KurssitOpseissa;
}
