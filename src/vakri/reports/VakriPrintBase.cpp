/*
 * Builds a placement item's filter list on first use and destroys the item where TPalkkiKetju is a
 * complete type.
 */
#include "vakri/reports/VakriPrintBase.h"

#include "vakri/engines/VakriPalkkiKetjut.h"

TTulSijOlio::TTulSijOlio() = default;
TTulSijOlio::~TTulSijOlio() = default;

void TTulSijOlio::AddFilterOlio(TVakriBaseClass* Olio) {
  if (!Olio) return;
  if (!FFilterOliot) FFilterOliot = std::make_unique<TSafeTList>();
  if (FFilterOliot->IndexOf(Olio) < 0) FFilterOliot->Add(Olio);
}
