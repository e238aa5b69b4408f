#include "vakri/views/VakriHost.h"

#include <utility>

namespace {

TVakriIkkunaAvaaja& VakriHostAvaaja() {
  static TVakriIkkunaAvaaja avaaja;
  return avaaja;
}

}  // namespace

TVakriIkkunaAvaaja SetVakriIkkunaAvaaja(TVakriIkkunaAvaaja Avaaja) {
  TVakriIkkunaAvaaja vanha = std::move(VakriHostAvaaja());
  VakriHostAvaaja() = std::move(Avaaja);
  return vanha;
}

const TVakriIkkunaAvaaja& VakriIkkunaAvaaja() { return VakriHostAvaaja(); }

TVakriIkkunaKoukut& VakriIkkunaKoukut() {
  static TVakriIkkunaKoukut koukut;
  return koukut;
}

TVakriHost& VakriHostHooks() {
  static TVakriHost host;
  return host;
}

bool VakriHostAdminMode() {
  const auto& f = VakriHostHooks().AdminMode;
  return f && f();
}

bool VakriHostVakriAdminMode() {
  const auto& f = VakriHostHooks().VakriAdminMode;
  return f && f();
}

QString VakriHostVersionText() {
  const auto& f = VakriHostHooks().VakriVersionText;
  return f ? f() : QString();
}
