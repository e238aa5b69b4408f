// The import wizard's service step: a web service's login and query.
#include "registry/transfers/CliToSelkar.h"
#include "registry/transfers/Loaders.h"

TRestJsonLoader* TToSelkarForm::RestLoader() const { return nullptr; }

std::unique_ptr<TCustomLoader> TToSelkarForm::LuoRestLoader() const { return nullptr; }

bool TToSelkarForm::KirjautuminenTarvitaan() const { return false; }

void TToSelkarForm::AlustaPalvelu() {}
void TToSelkarForm::KirjauduBtnClick(TObject*) {}
void TToSelkarForm::HaeRESTJSONBtnClick(TObject*) {}
void TToSelkarForm::TallennaTiedostoonBtnClick(TObject*) {}
void TToSelkarForm::KirjautumisTunnusPanelResize(TObject*) {}
void TToSelkarForm::KirjautumisParamsPanelResize(TObject*) {}
void TToSelkarForm::ParamHautClick(int32_t) {}
