// The course-type page under the card editor of the course-type register:
// how the courses of the shown type appear as bars in the student
// registry. The page collects its edits into its own change set, which the
// course-type controller joins to the card's at save time.
//
// This is the page's frame: the state and operations the controller works
// with. Its sample bars are built by the grading screens on top of it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ExtCtrls.h"

class TCustomMuutokset;
class TMuutokset;
class THenkEdit;
class TKanta;
class TRekKortti;

class TKurssiTieto : public TPanel {
 public:
  explicit TKurssiTieto(TComponent* Owner);
  ~TKurssiTieto() override;

  void SetKanta(TKanta* Value) { FKanta = Value; }
  TKanta* Kanta() const { return FKanta; }
  THenkEdit* henkedit() const { return FHenkEdit; }
  void Sethenkedit(THenkEdit* Value) { FHenkEdit = Value; }
  // The course-type card shown (0 none, -1 a new card); another card drops
  // the page's changes.
  int32_t Index() const { return FIndex; }
  void SetIndex(int32_t Value);

  bool IsChanged() const;
  // Adds the page's changes to the card's change set.
  void GetChanges(TCustomMuutokset* Muutokset);
  void ClearMuutokset();
  // A copy of a card takes the display settings of the card copied.
  void KloonaaKortti(TRekKortti* Kortti);
  // Places the page's parts after the page was resized.
  void ResizeSpecialControls();
  TMuutokset* Muutokset() const { return FMuutokset.get(); }

 private:
  TKanta* FKanta = nullptr;
  THenkEdit* FHenkEdit = nullptr;
  int32_t FIndex = 0;
  std::unique_ptr<TMuutokset> FMuutokset;
};
