// The exam grades of the student card ("oppkoearv"): one row per exam
// occasion with its date, time and topic, the course, the grade book, the
// grade and what else was assessed. The list only shows; it records no
// changes.
#pragma once

#include <QList>
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/SiirtoListBox.h"

class TCustomForm;
class TGetWithParseriCache;
class THenkEdit;
class TKoePala;
class TRekKortti;

class TKoeArvEdit : public TSiirtoListBox {
 public:
  explicit TKoeArvEdit(TComponent* AOwner);
  ~TKoeArvEdit() override;

  void Init();
  int32_t Index() const { return FIndex; }
  // Loads the exam grades of a student card (0 or -1: none).
  void SetIndex(int32_t Value);
  THenkEdit* HenkEdit() const { return FHenkEdit; }
  void SetHenkEdit(THenkEdit* Value);
  // Refills the list (the keys are not used: nothing is edited here).
  void ListaToGrid(const QList<QByteArray>& SelectedItems);
  TRekKortti* KoeArvKortti() const { return FKortti.get(); }
  int32_t PalaLkm() const { return static_cast<int32_t>(FKoeLista.size()); }

 private:
  int32_t FIndex = 0;
  std::unique_ptr<TRekKortti> FKortti;
  // Highest exam occasion first.
  std::vector<std::unique_ptr<TKoePala>> FKoeLista;
  std::unique_ptr<TGetWithParseriCache> FCache;
  THenkEdit* FHenkEdit = nullptr;
  TCustomForm* FForm = nullptr;
};
