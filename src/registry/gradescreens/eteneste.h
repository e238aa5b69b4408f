// The progress-barrier rule page at the bottom of the course register's
// window: the rules of the shown course card, edited beside the card
// editor. The page collects its edits into its own change set, which the
// course controller joins to the card's at save time; the page never saves.
//
// This is the page's frame: the state and operations the course controller
// works with. Its rule lists are built by the grading screens on top of it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ExtCtrls.h"

class TCustomMuutokset;
class TMuutokset;
class THenkEdit;
class TKanta;
class TRekKortti;

class TEtenEdit : public TPanel {
 public:
  explicit TEtenEdit(TComponent* Owner);
  ~TEtenEdit() override;

  // The register whose cards the rules belong to.
  void SetKanta(TKanta* Value) { FKanta = Value; }
  TKanta* Kanta() const { return FKanta; }
  THenkEdit* henkedit() const { return FHenkEdit; }
  void Sethenkedit(THenkEdit* Value) { FHenkEdit = Value; }
  // Enlarging or shrinking the page (the window lays itself out again).
  TNotifyEvent OnMinMax;
  // Builds the page's parts once the register and card editor are known.
  void Init();
  // The course card shown (0 none, -1 a new card); another card drops the
  // page's changes.
  int32_t Index() const { return FIndex; }
  void SetIndex(int32_t Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  // Enlarged to its full height, or shrunk to its tab row.
  bool Big() const { return FBig; }
  void SetBig(bool Value);

  bool IsChanged() const;
  // Adds the page's changes to the card's change set.
  void GetChanges(TCustomMuutokset* Muutokset);
  void ClearMuutokset();
  // A copy of a card takes the rules of the card it was copied from.
  void KloonaaKortti(TRekKortti* Kortti);
  // Places the page's parts after the page was resized.
  void ResizeSpecialControls();
  // The page's own changes.
  TMuutokset* Muutokset() const { return FMuutokset.get(); }

 private:
  TKanta* FKanta = nullptr;
  THenkEdit* FHenkEdit = nullptr;
  int32_t FIndex = 0;
  bool FReadOnly = true;
  bool FBig = false;
  std::unique_ptr<TMuutokset> FMuutokset;
};
