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
class TQuorEdit;
class TQuorNimiListaBox;
class TQuorTextMurto;

class TKurssiPerusTietoEdit : public TCaptionPerusTietoEdit {
 public:
  explicit TKurssiPerusTietoEdit(TComponent* AOwner = nullptr);
  ~TKurssiPerusTietoEdit() override;

  TResTiedotCtrl* LuoListaCtrl() override;
  // The edit strip: abbreviation, code, name, type, grade and length.
  void LuoMuokkausPaneeli() override;
  // The course's identifier follows its abbreviation, code and grade.
  void Tallenna(TObject* Sender) override;
  // A new course is 1 long; a copy keeps the copied length.
  void AsetaOletukset(bool Kopiointi) override;
  void HandleAfterChange() override;
  // The school's courses of the grid's type.
  uint32_t HaeUudetTiedot() override;
  bool TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                    const QString& OrigData) override;
  // "Opiskelijat ryhmiin": one course's choosers into its only group, or
  // the divide-into-groups window; several courses by the mass command.
  void SijoitaRyhmaanClick(TObject* Sender);
  // The selected courses' choices from the registry, with the two transfer
  // options asked first; the result is told.
  void HaeValinnatClick(TObject* Sender);
  // The refused grade and curriculum edits of one grid edit, told once.
  void StopEdit(TObject* Sender);

  TKurssiTiedotCtrl* Grid() const;
  TJaaRyhmiinForm* OppFormi() const { return FOppFormi.get(); }
  TQuorEdit* KurLyhenneEdit() const { return KurLyhenne; }
  TQuorEdit* KurNimiEdit() const { return KurNimi; }
  TQuorEdit* KurLkAsteEdit() const { return KurLkAste; }
  TQuorEdit* KurKoodiEdit() const { return KurKoodi; }
  TQuorNimiListaBox* KurssiTyyppiBox() const { return KurssiTyyppi; }
  TQuorTextMurto* KurKestoEdit() const { return KurKesto; }
  int EditVirheita() const { return FEditVirheita; }

 private:
  // Fills the edit strip from the selection.
  void NaytaValittu(TObject* Sender);
  void TaytaTyypit(int Nykyinen);
  // One change record of the course with the new identifier.
  bool LahetaTunnisteella(TKurssi* Kurssi, int Kentta, const QString& Arvo, const QString& Tunniste);

  std::unique_ptr<TJaaRyhmiinForm> FOppFormi;
  TQuorEdit* KurLyhenne = nullptr;
  TQuorEdit* KurNimi = nullptr;
  TQuorEdit* KurLkAste = nullptr;
  TQuorEdit* KurKoodi = nullptr;
  TQuorNimiListaBox* KurssiTyyppi = nullptr;
  TQuorTextMurto* KurKesto = nullptr;
  int FEditVirheita = 0;
};
