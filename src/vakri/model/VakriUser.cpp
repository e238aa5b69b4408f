#include "vakri/model/VakriUser.h"

#include <array>
#include <utility>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/StrUtils.h"

namespace vakriuser {

struct TOikeusAvainsana {
  const char* Avainsana;
  uint8_t Numero;
};

constexpr std::array<TOikeusAvainsana, 33> Avainsanat = {{
    {"full", 1},
    {"read", 2},
    {"print", 3},
    {"selections", 4},
    {"data_in", 5},
    {"data_out", 6},
    {"backup", 7},
    {"scheduling_showhidden", 8},
    {"scheduling_modify_own", 9},
    {"backup_restore", 10},
    {"backup_local", 11},
    {"data_modify", 12},
    {"scheduling_modify", 13},
    {"data_print", 14},
    {"selections_print", 15},
    {"grouping_print", 16},
    {"scheduling_print", 17},
    {"grouping_group", 18},
    {"grouping_trays", 19},
    {"scheduling_modify_ownrooms", 20},
    {"scheduling_modify_miniature", 21},
    {"data_modify_columnsvisible", 22},
    {"data_statistics_print", 23},
    {"settings_modify_general", 26},
    {"settings_modify_hoplo", 27},
    {"settings_copyfile", 28},
    {"settings_deletefile", 29},
    {"read_data", 241},
    {"read_selections", 242},
    {"read_grouping", 243},
    {"read_scheduling", 244},
    {"read_settings", 245},
    {"read_backup", 246},
}};

std::unique_ptr<TVakriUser>& Instance() {
  static std::unique_ptr<TVakriUser> instance;
  return instance;
}

}  // namespace vakriuser

bool TVakriUser::Sallittu(int32_t Id) const { return FOnVakriSallittu ? FOnVakriSallittu(Id) : false; }

uint8_t TVakriUser::LdapOikeusNumero(const QString& Avainsana) {
  for (const auto& a : vakriuser::Avainsanat)
    if (Avainsana == QLatin1String(a.Avainsana)) return a.Numero;
  return 0;
}

void TVakriUser::SetLdapAuthOikeudet(const QString& Value) {
  FLdapAuthOikeudet = Value;
  FAvatutVakriLdapOikeudet.clear();
  const auto osat = SplitQuoted(Value, true, QLatin1Char(','), QLatin1Char('"'), false);
  for (int i = 0; i < osat->Count(); ++i) {
    const uint8_t numero = LdapOikeusNumero(AnsiLowerCase(osat->Get(i).trimmed()));
    if (numero != 0) FAvatutVakriLdapOikeudet.append(static_cast<char>(numero));
  }
}

bool TVakriUser::VakriSallittuLdap(int32_t Id) const {
  if (FAvatutVakriLdapOikeudet.contains(static_cast<char>(1))) return true;
  if (Id <= 0 || Id > 255) return false;
  return FAvatutVakriLdapOikeudet.contains(static_cast<char>(static_cast<uint8_t>(Id)));
}

uint8_t TVakriUser::IncRyhmaFormat() {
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
