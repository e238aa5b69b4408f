#include "session/clioikeudet.h"

TClientOikeudet::TClientOikeudet() = default;

TClientOikeudet::~TClientOikeudet() = default;

void TClientOikeudet::SetLoggedUser(int32_t Id) {
  FLoggedUser = Id;
  FGlobalUser = false;
}

QString TClientOikeudet::TulHaku(int32_t /*AsetusIndex*/, bool /*VainKoulunOmatHautJaTul*/) { return QString(); }
