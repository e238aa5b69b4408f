// The study-record panel of the student register's window: the open
// student's choices, grades and curriculum, edited beside the card editor.
// The panel collects its edits into its own change set, which the register
// controller joins to the card's at save time; the panel never saves.
//
// This is the panel's frame: the state and operations the register
// controller works with. Its tabs and trees are built by the grading
// screens on top of it.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "platform/ExtCtrls.h"

class TCustomMuutokset;
class TMuutokset;
class THenkEdit;
class TOpsi;
class TRekKortti;

class TArvPohja : public TPanel {
 public:
  explicit TArvPohja(TComponent* Owner);
  ~TArvPohja() override;

  THenkEdit* henkedit() const { return FHenkEdit; }
  void Sethenkedit(THenkEdit* Value) { FHenkEdit = Value; }
  // The student card shown (0 none, -1 a new card).
  int32_t Index() const { return FIndex; }
  void SetIndex(int32_t Value);
  // The curriculum of the shown student; nil while none is loaded.
  TOpsi* Opsi() const { return FOpsi; }
  void SetOpsi(TOpsi* Value) { FOpsi = Value; }
  bool MultipleKortteja() const { return FMultipleKortteja; }
  void SetMultipleKortteja(bool Value) { FMultipleKortteja = Value; }
  // Enlarging or shrinking the panel (the window lays itself out again).
  TNotifyEvent OnMinMax;
  // The panel's own changes.
  TMuutokset* Muutokset() const { return FMuutokset.get(); }
  bool HoploMerkinnatVisible() const { return FHoploMerkinnatVisible; }
  void SetHoploMerkinnatVisible(bool Value) { FHoploMerkinnatVisible = Value; }
  int32_t NaytettavaLaajuus() const { return FNaytettavaLaajuus; }
  void SetNaytettavaLaajuus(int32_t Value) { FNaytettavaLaajuus = Value; }
  // The curriculum's parent node of other records (0 none).
  int32_t MuidenEmo() const { return FMuidenEmo; }
  void SetMuidenEmo(int32_t Value) { FMuidenEmo = Value; }

  // The panel's parts follow the user's rights.
  void EnabloiOikeudet();
  bool IsChanged() const;
  // Adds the panel's changes to the card's change set.
  void GetChanges(TCustomMuutokset* Muutokset);
  void ClearMuutokset();
  // Clears the modified marks of the shown rows (all of them with Kaikki).
  void ClearModified(bool Kaikki);
  // The card editor's data changed (or was saved).
  void HenkEditChanged(bool Tallennettu);
  // Finds a course by Teksti from position Alku (a new search from the
  // start with Uusi); the position found, -1 none.
  int32_t EtsiKurssi(const QString& Teksti, int32_t Alku, bool Uusi);
  // Enlarged over the window, or shrunk to its tab row.
  bool Big() const { return FBig; }
  void SetBig(bool Value);
  bool Small() const { return FSmall; }
  void SetSmall(bool Value);
  // The number of tabs the user's rights show.
  int32_t VisibleTabs() const { return FVisibleTabs; }
  void SetVisibleTabs(int32_t Value) { FVisibleTabs = Value; }
  void ReadAsetukset();
  void WriteAsetukset();
  // Leaves the shown student; false when the panel keeps it.
  bool Clear();
  void KloonaaKortista(TRekKortti* Kortti);
  void KloonaaHoploMerkinnatKortista(TRekKortti* Kortti);
  // Deletions of the shown student's records: Koodi 0 all, 1000000 those
  // outside the curriculum, 1000001 those and other records, else the
  // records of that grade card; choices of a school year (0 all).
  void PoistaSuoritukset(int32_t Koodi);
  void PoistaValinnat(int32_t Lukuvuosi);
  void PoistaPoissaolot();

  // What the controller did to the panel, for the grading screens and the
  // tests: reads and writes of settings, clears, modified marks.
  int32_t AsetuksiaLuettu = 0;
  int32_t AsetuksiaKirjoitettu = 0;
  int32_t ModifiedTyhjennetty = 0;
  int32_t OikeuksiaSovitettu = 0;
  // The search courses are found from in the shown curriculum's list.
  QStringList Kurssit;

 private:
  THenkEdit* FHenkEdit = nullptr;
  int32_t FIndex = 0;
  TOpsi* FOpsi = nullptr;
  bool FMultipleKortteja = false;
  std::unique_ptr<TMuutokset> FMuutokset;
  bool FHoploMerkinnatVisible = false;
  int32_t FNaytettavaLaajuus = 0;
  int32_t FMuidenEmo = 0;
  bool FBig = false;
  bool FSmall = false;
  int32_t FVisibleTabs = 6;
};
