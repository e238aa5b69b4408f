#include "registry/transfers/FromVRKMuutosaineisto.h"

#include <memory>

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/enhctrls.h"
#include "platform/StdCtrls.h"
#include "registry/transfers/VRKMuutosaineistoSiirto.h"

TFromVRKMuutosaineistoForm::TFromVRKMuutosaineistoForm(TComponent* AOwner) : TToSelkarForm(AOwner) {
  SetName(QStringLiteral("FromVRKMuutosaineistoForm"));
  // The file is the only source: no transfer type is chosen.
  FTyyppiValittava = false;
}

void TFromVRKMuutosaineistoForm::NaytaVaihe(bool Nayta) {
  TToSelkarForm::NaytaVaihe(Nayta);
  if (!Nayta || FVaihe != 0) return;
  LoaderList->SetVisible(false);
  LoaderLabel->SetVisible(false);
  // No type of the list is used.
  LoaderList->SetAbsIndex(0);
  NaytaVaiheenOhje(LocText(10824, QStringLiteral("Määritä vastaanotettava siirtotiedosto")), QString());
}

void TFromVRKMuutosaineistoForm::VaihdaVaihe(int32_t Suunta) {
  TToSelkarForm::VaihdaVaihe(Suunta);
  if (FVaihe != 1) return;
  // The settings keep their defaults; every pass makes a new transfer.
  AlustaAsetukset();
  TarkistaVaihe(Suunta > 0);
  NaytaVaihe(false);
  VaihdaVaihe(Suunta);
}

void TFromVRKMuutosaineistoForm::AlustaAsetukset() {
  FSiirto.reset();
  auto s = std::make_unique<TToSelkarFromVrkSiirto>();
  s->SetKanta(Kanta());
  s->SetLoader(std::make_unique<TFromVRKLoader>());
  FSiirto = std::move(s);
  TToSelkarForm::AlustaAsetukset();
}

void AvaaFromVRKMuutosaineistoForm(TKanta* Kanta, TCustomForm* Keskelle) {
  if (!Kanta) return;
  auto f = std::make_unique<TFromVRKMuutosaineistoForm>(nullptr);
  f->SetKanta(Kanta);
  CenterForm(f.get(), Keskelle);
  f->ShowModal();
}
