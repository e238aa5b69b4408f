// The base-data panel of assessment times: the teaching groups that still
// need assessment times, in the assessment-times grid, whose edits it
// stores as change records. The list is fixed to the groups of its first
// fill (or those given), so that a group stays listed while the user
// gives it its times.
#pragma once

#include <memory>

#include "vakri/basedata/VakriPerustietoLista.h"

class TSafeIntList;
class TSafeTList;
class TArvKerratTiedotCtrl;

class TArvKerratTietoEdit : public TCaptionPerusTietoEdit {
 public:
  explicit TArvKerratTietoEdit(TComponent* AOwner = nullptr);
  ~TArvKerratTietoEdit() override;
  TResTiedotCtrl* LuoListaCtrl() override;
  // Assessment times as field 82 (the period system's index, empty for
  // none), the interval as field 83 ("0" for none).
  bool TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                    const QString& OrigData) override;
  uint32_t HaeUudetTiedot() override;
  // Fixes the list to these groups (nothing for nullptr).
  void SetRyhmat(const TSafeTList* Ryhmat);
  void CreateSarakkeet();
  TArvKerratTiedotCtrl* Grid() const;
  // The indices the list is fixed to (nullptr before the first fill).
  const TSafeIntList* OrigIdxList() const { return FOrigIdxList.get(); }

 private:
  std::unique_ptr<TSafeIntList> FOrigIdxList;
};
