// The course panel of the base-data window: the school's courses, with the
// in-place edits of the course grid saved as change records (a course's
// identifier kept consistent with its abbreviation, grade and curriculum)
// and the command that divides a course's choosers into its groups.
#pragma once

#include <memory>

#include "vakri/basedata/VakriPerustietoLista.h"

class TJaaRyhmiinForm;
class TKurssi;
class TKurssiTiedotCtrl;

class TKurssiPerusTietoEdit : public TCaptionPerusTietoEdit {
 public:
  explicit TKurssiPerusTietoEdit(TComponent* AOwner = nullptr);
  ~TKurssiPerusTietoEdit() override;

  TResTiedotCtrl* LuoListaCtrl() override;
  // The school's courses of the grid's type.
  uint32_t HaeUudetTiedot() override;
  bool TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                    const QString& OrigData) override;
  // "Opiskelijat ryhmiin": one course's choosers into its only group, or
  // the divide-into-groups window; several courses by the mass command.
  void SijoitaRyhmaanClick(TObject* Sender);
  // The refused grade and curriculum edits of one grid edit, told once.
  void StopEdit(TObject* Sender);

  TKurssiTiedotCtrl* Grid() const;
  TJaaRyhmiinForm* OppFormi() const { return FOppFormi.get(); }
  int EditVirheita() const { return FEditVirheita; }

 private:
  // One change record of the course with the new identifier.
  bool LahetaTunnisteella(TKurssi* Kurssi, int Kentta, const QString& Arvo, const QString& Tunniste);

  std::unique_ptr<TJaaRyhmiinForm> FOppFormi;
  int FEditVirheita = 0;
};
