/*
 * Turns a class name given as text into a new invoicer object, so that a caller can open one
 * without including the headers of the concrete classes. LuoLaskuttaja compares the name with the
 * known ones in turn and hands the new object to the caller, who owns it.
 */
#include "registry/invoicing/Laskuttajat.h"

#include "registry/invoicing/AineLaskuttaja.h"
#include "registry/invoicing/HankintaSopimusLaskuttaja.h"
#include "registry/invoicing/IPToimintaLaskuttaja.h"
#include "registry/invoicing/KansOpLaskuttaja.h"
#include "registry/invoicing/KirjastoLaskuttaja.h"
#include "registry/invoicing/KurssiLaskuttaja.h"
#include "registry/invoicing/OpsoLaskuttaja.h"
#include "registry/invoicing/YtlLaskuttaja.h"
#include "registry/invoicing/ZoderivLaskuttaja.h"

// The match is exact and case-sensitive: "tytllaskuttaja" gives nullptr, and so does an empty
// name. A new invoicer class needs its own line here, or it cannot be opened by name.
std::unique_ptr<TLaskuttaja> LuoLaskuttaja(const QString& Luokka) {
  if (Luokka == QLatin1String("TKurssiLaskuttaja")) return std::make_unique<TKurssiLaskuttaja>();
  if (Luokka == QLatin1String("TAineLaskuttaja")) return std::make_unique<TAineLaskuttaja>();
  if (Luokka == QLatin1String("TIPToimintaLaskuttaja")) return std::make_unique<TIPToimintaLaskuttaja>();
  if (Luokka == QLatin1String("TZoderivLaskuttaja")) return std::make_unique<TZoderivLaskuttaja>();
  if (Luokka == QLatin1String("TTyossaOhjOpsoLaskuttaja")) return std::make_unique<TTyossaOhjOpsoLaskuttaja>();
  if (Luokka == QLatin1String("THankintaSopOpsoLaskuttaja")) return std::make_unique<THankintaSopOpsoLaskuttaja>();
  if (Luokka == QLatin1String("TOppHenkOpsoLaskuttaja")) return std::make_unique<TOppHenkOpsoLaskuttaja>();
  if (Luokka == QLatin1String("THankintaSopimusLaskuttaja")) return std::make_unique<THankintaSopimusLaskuttaja>();
  if (Luokka == QLatin1String("TKoulutuskorvausLaskuttaja")) return std::make_unique<TKoulutuskorvausLaskuttaja>();
  if (Luokka == QLatin1String("TYtlLaskuttaja")) return std::make_unique<TYtlLaskuttaja>();
  if (Luokka == QLatin1String("TKansOpLaskuttaja")) return std::make_unique<TKansOpLaskuttaja>();
  if (Luokka == QLatin1String("TKirjastoLaskuttaja")) return std::make_unique<TKirjastoLaskuttaja>();
  // Callers must test for this before they use the result.
  return nullptr;
}
