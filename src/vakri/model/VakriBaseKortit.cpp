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
  return JoinOsat(Osat, Erotin);
}

void TRyhma::SplitLaskutunniste(const QString& Pala, const QString& Erotin, bool UpdateMode) {
  SplitOsat(Pala, Erotin, UpdateMode);
}

// ===========================================================================
// School
// ===========================================================================

void TVakriKoulu::SetHuomioiVarattu(bool value) {
  FHuomioiVarattu = value;
  // The constructor makes this type without adding it to FSijoitusTyypit, so a pass over that list
  // would miss it and the school's flag is copied to it here.
  FVarattuSijoitus->SetLasketaanLaajuuksiin(value);
  // Independent of value: switching the counting on or off leaves overlaps forbidden either way.
  FVarattuSijoitus->SetSalliPaallekkaisyydet(false);
}
