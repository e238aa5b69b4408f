// The web-form editor below the card editor of the form-definition
// register: it holds the definition text of a form card (field 1001) for
// the form register the card names, records it as one change of field
// 1001, and can be enlarged over the window or shrunk to a strip.
//
// This is the editor's frame: the state and operations the register
// controller works with. The definition is shown and edited as text until
// the editor's own section pages are built on top of it.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/ExtCtrls.h"

class TCustomMuutokset;
class THenkEdit;
class TKanta;
class TLabel;
class TMemo;
class TRekKortti;
class TSpeedButton;

class TLomakeEditori : public TPanel {
 public:
  explicit TLomakeEditori(TComponent* Owner);
  ~TLomakeEditori() override;

  // Builds the editor's parts (once).
  void CreatePages();
  THenkEdit* henkedit() const { return FHenkEdit; }
  void Sethenkedit(THenkEdit* Value) { FHenkEdit = Value; }
  // Enlarging or shrinking the editor (the window lays itself out again).
  TNotifyEvent OnMinMax;

  // Menu events: a new empty section, a section from the clipboard.
  void AddSection(TObject* Sender);
  void PasteSection(TObject* Sender);
  // Empties the definition (an edit when there was one).
  void Clear();
  // Editing allowed.
  void Enabloi(bool Value);
  bool Enabloitu() const { return FEnabloitu; }
  // The form register and its number; changing the register empties the
  // editor.
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value);
  int32_t KantaNro() const { return FKantaNro; }
  void SetKantaNro(int32_t Value);
  // The definition text. Setting it loads it: it becomes the text the
  // changes are measured against.
  const QString& Maaritys() const { return FMaaritys; }
  void SetMaaritys(const QString& Value);
  // Loads a definition as an edit of the present one.
  void ChangeMaaritys(const QString& Value);
  // The definition differs from the text it was loaded with.
  bool IsChanged() const { return FMaaritys != FAlkuperainen; }
  // Records the definition as one change of field 1001 (when changed).
  void GetChanges(TCustomMuutokset* Muutokset);
  // Takes the definition of an old card as an edit (cloning).
  void KloonaaKortista(TRekKortti* VanhaKortti);
  // Enlarged over the window, or shrunk to its button strip.
  bool Big() const { return FBig; }
  void SetBig(bool Value);
  bool Small() const { return FSmall; }
  void SetSmall(bool Value);
  // Places the enlarge and shrink buttons after the window set the bounds.
  void ResizeSpecialControls();

  TMemo* MaaritysMemo() const { return FMemo; }
  TSpeedButton* IsoBtn() const { return FIsoBtn; }
  TSpeedButton* PieniBtn() const { return FPieniBtn; }

 protected:
  void Resize() override;

 private:
  // The memo shows FMaaritys; an edit there becomes the definition.
  void NaytaMaaritys();
  void MemoChange(TObject* Sender);
  // The card editor hears of the edit, so that the window can save it.
  void IlmoitaMuutos();
  void PaivitaOtsikko();

  THenkEdit* FHenkEdit = nullptr;
  TKanta* FKanta = nullptr;
  int32_t FKantaNro = 0;
  QString FMaaritys;
  QString FAlkuperainen;
  bool FEnabloitu = true;
  bool FBig = false;
  bool FSmall = false;
  bool FNayttaa = false;
  TPanel* FYlaosa = nullptr;
  TLabel* FOtsikko = nullptr;
  TMemo* FMemo = nullptr;
  TSpeedButton* FIsoBtn = nullptr;
  TSpeedButton* FPieniBtn = nullptr;
};
