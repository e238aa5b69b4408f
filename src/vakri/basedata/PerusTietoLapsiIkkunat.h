// The windows the entity grids open beside themselves: the group's lessons,
// the students' attendance at them and a teacher's work-time types, each a
// list window that follows the grid's row, and the billing-code dialog.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "platform/Forms.h"

class TListBox;
class TQuorEdit;
class TButton;
class TSafeTList;
class TVakriKoulu;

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

// The billing-code dialog: one field per part of the set (2 cost centre,
// 4/8/16 billing codes 1-3, 32 account number), filled with the value the
// objects share.
class TTMuutaLaskutunnisteDlg : public TForm {
 public:
  explicit TTMuutaLaskutunnisteDlg(TComponent* AOwner = nullptr);

  TButton* Ok = nullptr;
  TButton* Peruuta = nullptr;
  // Builds the fields of the set with the objects' shared values.
  void Alusta(TSafeTList* Oliot, uint8_t Osat);
  // An object's current text of one part (bit); set before Alusta for
  // objects that carry no billing codes of their own.
  std::function<QString(TObject* Olio, uint8_t Osa)> OnGetLaskutunniste;
  // The field of a part bit, nullptr when not in the set.
  TQuorEdit* Kentta(uint8_t Osa) const;
  // Change-record field numbers and new values of the parts changed.
  std::vector<std::pair<uint8_t, QString>> Muutokset() const;

 private:
  struct TOsa {
    uint8_t Bitti;
    uint8_t KenttaNro;
    TQuorEdit* Kentta;
    QString Alku;
  };
  std::vector<TOsa> FOsat;
};

// Runs the billing-code dialog for the objects and sends the changed parts
// of each; true when the dialog ran.
bool AvaaLaskutunnisteDialogi(TVakriKoulu* Koulu, TSafeTList* Oliot, uint8_t Osat);

// Installs the openers into the entity grids.
void AsennaPerusTietoLapsiIkkunat();
