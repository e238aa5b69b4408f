// The base-data panel of assessment times: the assessment-times grid of a
// set of groups, whose edits it stores as change records.
#pragma once

#include "vakri/basedata/VakriPerustietoLista.h"

class TSafeTList;
class TArvKerratTiedotCtrl;

class TArvKerratTietoEdit : public TCustomPerusTietoEdit {
 public:
  explicit TArvKerratTietoEdit(TComponent* AOwner = nullptr);
  TResTiedotCtrl* LuoListaCtrl() override;
  // Assessment times as field 82 (the period system's index, empty for
  // none), the interval as field 83 ("0" for none).
  bool TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                    const QString& OrigData) override;
  // The groups listed.
  void SetRyhmat(const TSafeTList* Ryhmat);
  void CreateSarakkeet();
  TArvKerratTiedotCtrl* Grid() const;
};
