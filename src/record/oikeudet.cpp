/*
 * Reads and edits a packed byte record in which each section is a two-byte name length, the name,
 * a two-byte rights length and the rights bytes. Lookups walk the record from its start, and
 * selecting a section copies its rights into FKantaOikeudet. Checks read that copy and two cached
 * all-rights flags, so every edit has to keep record, copy and flags in step. The queries for the
 * two fixed sections first select their section and leave it selected.
 */
#include "record/oikeudet.h"

#include "Utils/utils.h"

namespace {

constexpr char Muut[] = "muutoikeudet";
constexpr char Vakri[] = "vakrioikeudet";

}  // namespace

// Walks the sections in order: Kasittele(start, rights start, rights
// length, name) returns true to stop. A section whose lengths run past the
// data ends the walk: what cannot be read grants nothing.
template <class F>
static void KayOikeusOsiot(const QByteArray& d, F&& Kasittele) {
  int pos = 0;
  while (pos + 2 <= d.size()) {
    // RawPosToSmallInt counts positions from 1, hence the + 1. With a 3-byte name and 2 rights at
    // pos 0, the rights length is read at position 6, the rights start at offset 7 and the next
    // section at 9.
    const int n = RawPosToSmallInt(d, pos + 1);
    if (n < 0 || pos + 2 + n + 2 > d.size()) break;
    const int r = RawPosToSmallInt(d, pos + 2 + n + 1);
    const int oikeusAlku = pos + 2 + n + 2;
    if (r < 0 || oikeusAlku + r > d.size()) break;
    if (Kasittele(pos, oikeusAlku, r, d.mid(pos + 2, n))) return;
    pos = oikeusAlku + r;
  }
}

TOikeudet::TOsio TOikeudet::EtsiOsio(const QByteArray& Nimi) const {
  TOsio loydetty;
  KayOikeusOsiot(FOikeudet, [&](int Alku, int OikeusAlku, int Pit, const QByteArray& OsionNimi) {
    if (OsionNimi != Nimi) return false;
    loydetty = {Alku, OikeusAlku, Pit};
    return true;
  });
  return loydetty;
}

std::vector<std::pair<QByteArray, QByteArray>> TOikeudet::Osiot(const QByteArray& Oikeudet) {
  std::vector<std::pair<QByteArray, QByteArray>> out;
  KayOikeusOsiot(Oikeudet, [&](int, int OikeusAlku, int Pit, const QByteArray& Nimi) {
    out.emplace_back(Nimi, Oikeudet.mid(OikeusAlku, Pit));
    return false;
  });
  return out;
}

bool TOikeudet::OsionOikeus(const char* Nimi, int32_t Id) const {
  const TOsio o = EtsiOsio(QByteArray(Nimi));
  if (o.Alku < 0 || Id < 1 || Id > 255) return false;
  return FOikeudet.mid(o.OikeusAlku, o.OikeusPit).contains(static_cast<char>(Id));
}

void TOikeudet::PaivitaKaikki() {
  FKaikkiSallittu = OsionOikeus(Muut, OikeusKaikki);
  FVakriKaikkiSallittu = OsionOikeus(Vakri, OikeusKaikki);
}

void TOikeudet::Setoikeudet(const QByteArray& Value) {
  FOikeudet = Value;
  PaivitaKaikki();
  // Forgetting the name matters: SetKantaNimi returns early for an unchanged name and would
  // otherwise keep rights copied from the previous record.
  FKantaNimi.clear();
  FRawKantaNimi.clear();
  FKantaOikeudet.clear();
  FKantaSallittu = false;
}

void TOikeudet::SetKantaNimi(const QString& Value) {
  const QString nimi = Value.toLower();
  if (nimi == FKantaNimi) return;
  FKantaNimi = nimi;
  FRawKantaNimi = StrToRaw(nimi);
  FKantaOikeudet.clear();
  FKantaSallittu = false;
  const TOsio o = EtsiOsio(FRawKantaNimi);
  if (o.Alku >= 0) {
    FKantaSallittu = true;
    FKantaOikeudet = FOikeudet.mid(o.OikeusAlku, o.OikeusPit);
  }
}

void TOikeudet::SetKantaSallittu(bool Value) {
  const TOsio o = EtsiOsio(FRawKantaNimi);
  if (Value) {
    // The new section gets a zero rights length. An existing section keeps its rights.
    if (o.Alku < 0) FOikeudet += PackLen16(FRawKantaNimi) + SmallIntToRaw(0);
    FKantaSallittu = true;
    return;
  }
  FKantaOikeudet.clear();
  FKantaSallittu = false;
  // Cuts from the name length to the last rights byte, so the following section moves up intact.
  if (o.Alku >= 0) FOikeudet.remove(o.Alku, o.OikeusAlku + o.OikeusPit - o.Alku);
  PaivitaKaikki();
}

bool TOikeudet::Sallittu(int32_t Id) const {
  // Right 1 of the general section grants any Id, whichever section is selected.
  if (FKaikkiSallittu) return true;
  return Id >= 1 && Id <= 255 && FKantaOikeudet.contains(static_cast<char>(Id));
}

void TOikeudet::SetOikeus(int32_t Id, bool OnOff) {
  if (Id >= 256) throw TOikeudetVirhe(QString::number(Id) + QStringLiteral(" is too big (255 is max)"));
  if (Id < 1) return;
  const char b = static_cast<char>(Id);
  const bool on = FKantaOikeudet.contains(b);
  // Without a change nothing is written, so removing a right from a missing section does not
  // create that section.
  if (on == OnOff) return;
  if (OnOff)
    FKantaOikeudet += b;
  else
    FKantaOikeudet.remove(FKantaOikeudet.indexOf(b), 1);
  const TOsio o = EtsiOsio(FRawKantaNimi);
  if (o.Alku < 0) {
    FOikeudet += PackLen16(FRawKantaNimi) + PackLen16(FKantaOikeudet);
  } else {
    // The length sits in the two bytes before the rights, and both are replaced together so that
    // the walk still finds the next section.
    const int lenPos = o.OikeusAlku - 2;
    FOikeudet.replace(lenPos, 2 + o.OikeusPit, PackLen16(FKantaOikeudet));
  }
  FKantaSallittu = true;
  // The flags are cached, so an edit of either fixed section must refresh its own flag here.
  if (FKantaNimi == QLatin1String(Muut)) FKaikkiSallittu = FKantaOikeudet.contains(char(OikeusKaikki));
  if (FKantaNimi == QLatin1String(Vakri)) FVakriKaikkiSallittu = FKantaOikeudet.contains(char(OikeusKaikki));
}

bool TOikeudet::VakriSallittu(int32_t Id) {
  // This changes the selection: a later Sallittu or SetOikeus works on this section until another
  // is selected.
  SetKantaNimi(QLatin1String(Vakri));
  return FVakriKaikkiSallittu || (Id >= 1 && Id <= 255 && FKantaOikeudet.contains(static_cast<char>(Id)));
}

bool TOikeudet::VakriVersionHallintaSallittu() {
  SetKantaNimi(QLatin1String(Vakri));
  return FKantaOikeudet.contains(char(VakriVersionHallinta));
}

bool TOikeudet::VakriYhteysavaimetSallittu() {
  SetKantaNimi(QLatin1String(Vakri));
  return FKantaOikeudet.contains(char(VakriYhteysavaimet));
}

bool TOikeudet::YllapitoSallittu() {
  SetKantaNimi(QLatin1String(Muut));
  return FKaikkiSallittu || FKantaOikeudet.contains(char(OikeusYllapito));
}
