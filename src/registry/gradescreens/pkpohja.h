// The assessment book page of the assessment-book register's window: the
// students of the book by grade columns, edited below the card editor.
// The page collects its edits into its own change set, which the register
// controller joins to the card's at save time; the page never saves.
//
// This is the page's frame: the state and operations the register
// controller works with. Its grid, columns and student operations are
// built by the grading screens on top of it.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "platform/ExtCtrls.h"
#include "record/kentat.h"

class TCustomMuutokset;
class TMuutokset;
class THenkEdit;
class TRekKortti;

class TPkPohja : public TPanel {
 public:
  explicit TPkPohja(TComponent* Owner);
  ~TPkPohja() override;

  THenkEdit* henkedit() const { return FHenkEdit; }
  void Sethenkedit(THenkEdit* Value) { FHenkEdit = Value; }
  // Enlarging or shrinking the page (the window lays itself out again).
  TNotifyEvent OnMinMax;
  // Builds the page's parts once the window and card editor exist.
  void Init();
  // The book card shown (0 none, -1 a new card).
  int32_t Index() const { return FIndex; }
  void SetIndex(int32_t Value);

  bool IsChanged() const;
  // Adds the page's changes to the card's change set.
  void GetChanges(TCustomMuutokset* Muutokset);
  void ClearMuutokset();
  // Clears the rows' modified marks; Tallennettu: because of a save.
  void ClearModified(bool Tallennettu);
  // A new book takes the students of the old book's grade card.
  void KloonaaKortista(TRekKortti* Kortti);
  // The card editor's fields over the page changed.
  void YlaOsaMuuttunut();
  void WriteAsetukset();
  void EnabloiOikeudet();
  void UpdateTaulukkoEnabled();
  // Enlarged over the window, or shrunk to its caption row.
  bool Big() const { return FBig; }
  void SetBig(bool Value);
  bool Small() const { return FSmall; }
  void SetSmall(bool Value);
  void ResizeControls();

  // The student operations of the book's menu.
  void MenuHakijaOpp();
  void MenuLisaaOpp();
  void MenuLisaaNumerollaOpp();
  void MenuPoistaOppilaita();
  void LisaaRyhmanMukaan();
  // Empties the grid; with VainOletukset only the default values.
  void SiivoaGridi(bool VainOletukset);
  void PoissaolotHoplosta();
  // Whether every student's curriculum holds the book's course (with
  // Kaytos the behaviour course).
  bool KurssiOpseissa(bool Kaytos);
  // The visible columns: number and caption, in column order.
  TPikaHakuOsumat VisibleSarakkeetAsNimiLista() const { return Sarakkeet; }

  // What the controller did to the page, in order, for the grading
  // screens and the tests ("SiivoaGridi(0)", "MenuLisaaOpp", ...).
  QStringList Kutsut;
  // The answer of KurssiOpseissa until the grid knows its students.
  bool KurssitOpseissa = true;
  // The columns the grid shows.
  TPikaHakuOsumat Sarakkeet;
  // The grade card handed to KloonaaKortista (its bytes).
  QByteArray KloonattuKortti;

 private:
  THenkEdit* FHenkEdit = nullptr;
  int32_t FIndex = 0;
  std::unique_ptr<TMuutokset> FMuutokset;
  bool FBig = false;
  bool FSmall = false;
};
