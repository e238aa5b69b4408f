// Model values and list operations that the database cards read and write.
#include <QByteArray>
#include <QString>
#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Zlib.h"
#include "vakri/model/VakriBase.h"

// ===========================================================================
// Groups
// ===========================================================================

QString TRyhma::RyhmanLaskutunniste(const TVakriLaskuTunnisteet& Osat, const QString& Erotin) const {
  return JoinLaskutunniste({{kp, &FKustannusPaikka},
                            {tun1, &FLaskutunniste1},
                            {tun2, &FLaskutunniste2},
                            {tun3, &FLaskutunniste3},
                            {tnro, &FTiliNumero}},
                           Osat, Erotin);
}

void TRyhma::SplitLaskutunniste(const QString& Pala, const QString& Erotin, bool UpdateMode) {
  SplitLaskutunnisteOsat(Pala, Erotin, UpdateMode,
                         {&FKustannusPaikka, &FLaskutunniste1, &FLaskutunniste2, &FLaskutunniste3, &FTiliNumero});
}

// ===========================================================================
// School
// ===========================================================================

void TVakriKoulu::SetHuomioiVarattu(bool value) {
  FHuomioiVarattu = value;
  FVarattuSijoitus->SetLasketaanLaajuuksiin(value);
  FVarattuSijoitus->SetSalliPaallekkaisyydet(false);
}
