// The windows the entity grids open beside themselves: the group's lessons,
// the students' attendance at them and a teacher's work-time types, each a
// list window that follows the grid's row.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "platform/Forms.h"

class TListBox;

// A list window ("Valitse.."): what it shows is filled by its opener.
class TPerusTietoListaIkkuna : public TForm {
 public:
  explicit TPerusTietoListaIkkuna(TComponent* AOwner = nullptr);

  TListBox* Lista = nullptr;
  // The object the window shows; re-targeting to another fills it again.
  TObject* Kohde() const { return FKohde; }
  void Nayta(TObject* Kohde, const std::function<void(TListBox*)>& Tayta);

 private:
  TObject* FKohde = nullptr;
};

class TForm;
class TRyhma;
class TSafeTList;
class TVakriKoulu;
class TJakso;

// The entity grids' windows, each into Ikkuna (made on first use); a menu
// command or a new window brings it up (Nayta), otherwise an open window
// only follows the grid's row.
// The group's lessons.
void AvaaRyhmanPalkitIkkuna(TForm*& Ikkuna, TRyhma* Ryhma, bool Nayta);
// The students' attendance at the group's lessons, one student or all.
void AvaaOppilasLasnaolotIkkuna(TForm*& Ikkuna, TVakriKoulu* Koulu, TRyhma* Ryhma, TObject* Oppilas, bool Nayta);
// The work-time types of a teacher or of a work-time type's teacher.
void AvaaOpettajanTALajitIkkuna(TForm*& Ikkuna, TObject* Olio, bool Nayta);
// The add-other-work dialog, kept in Ikkuna: for the teachers of the
// selection, or for those of the selected groups or chains in the period.
void LisaaMuutaTyotaOpettajilleIkkunassa(TForm*& Ikkuna, TVakriKoulu* Koulu, TSafeTList* Valitut);
void LisaaMuutaTyotaIkkunassa(TForm*& Ikkuna, TVakriKoulu* Koulu, TSafeTList* Valitut, TJakso* Jakso);
