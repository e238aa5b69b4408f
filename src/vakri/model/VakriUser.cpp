/*
 * Answers right questions by passing them to a pluggable function, and turns directory-service
 * keywords into a byte string with one byte per right, which VakriSallittuLdap searches. One user
 * object, owned by a function-local static, serves the whole program and is replaced through
 * SetVakriUser.
 */
#include "vakri/model/VakriUser.h"

#include <array>
#include <utility>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/StrUtils.h"
#include "session/OikeusLuettelo.h"

namespace vakriuser {

std::unique_ptr<TVakriUser>& Instance() {
  static std::unique_ptr<TVakriUser> instance;
  return instance;
}

}  // namespace vakriuser

bool TVakriUser::Sallittu(int32_t Id) const { return FOnVakriSallittu ? FOnVakriSallittu(Id) : false; }

uint8_t TVakriUser::LdapOikeusNumero(const QString& Avainsana) { return VakriAvainsananOikeus(Avainsana); }

void TVakriUser::SetLdapAuthOikeudet(const QString& Value) {
  FLdapAuthOikeudet = Value;
  // Emptied first, so a new list replaces the old rights instead of adding to them.
  FAvatutVakriLdapOikeudet.clear();
  const auto osat = SplitQuoted(Value, true, QLatin1Char(','), QLatin1Char('"'), false);
  for (int i = 0; i < osat->Count(); ++i) {
    const uint8_t numero = LdapOikeusNumero(AnsiLowerCase(osat->Get(i).trimmed()));
    if (numero != 0) FAvatutVakriLdapOikeudet.append(static_cast<char>(numero));
  }
}

bool TVakriUser::VakriSallittuLdap(int32_t Id) const {
  // Code 1 grants every right, even for numbers outside the one-byte range tested next.
  if (FAvatutVakriLdapOikeudet.contains(static_cast<char>(1))) return true;
  if (Id <= 0 || Id > 255) return false;
  return FAvatutVakriLdapOikeudet.contains(static_cast<char>(static_cast<uint8_t>(Id)));
}

uint8_t TVakriUser::IncRyhmaFormat() {
  // 0 counts as 1 before the step, so 0 gives 2; 9 becomes 10 and wraps to 1.
  int arvo = FUserRyhmaFormat == 0 ? 1 : FUserRyhmaFormat;
  ++arvo;
  if (arvo >= 10) arvo = 1;
  FUserRyhmaFormat = static_cast<uint8_t>(arvo);
  return FUserRyhmaFormat;
}

TVakriUser* VakriUser() { return vakriuser::Instance().get(); }

bool VakriOikeus(int32_t Nro) {
  TVakriUser* u = VakriUser();
  return u && u->Sallittu(Nro);
}

void SetVakriUser(std::unique_ptr<TVakriUser> Value) { vakriuser::Instance() = std::move(Value); }
