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

// Installs the openers into the entity grids.
void AsennaPerusTietoLapsiIkkunat();
