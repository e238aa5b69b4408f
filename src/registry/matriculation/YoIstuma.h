// The matriculation examination's windows of the student and room
// registers: the seating order of the window's students, a student's
// registrations and a room's seats.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "platform/Forms.h"

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TKanta;
class TLabel;
class TListBox;
class TStringGrid;
class THenkEditIsanta;

// The seating order: the students of the register window, in the window's
// order, each with a seat number from 1; its name list prints.
class TYoIstumaForm : public TForm {
 public:
  TYoIstumaForm(TComponent* AOwner, THenkEditIsanta& Isanta);

  // The sort order of the window's searches the list follows.
  QString OppAakkostus;
  // Fills the list; false when the window lists no student.
  bool Init();

  // Prints the name list through the print dialog; false when cancelled.
  bool Tulosta();

  TLabel* Otsikko = nullptr;
  TListBox* Lista = nullptr;
  TButton* TulostaNappi = nullptr;
  TButton* Sulje = nullptr;

 private:
  THenkEditIsanta& FIsanta;
};

// A room's seats for the examination: the room is shown; its seats are not
// edited here.
class TPaikkaMuokkausForm : public TForm {
 public:
  TPaikkaMuokkausForm(TComponent* AOwner, THenkEditIsanta& Isanta);

  // The room card whose seats are shown.
  void SetKortti(int32_t Kortti);
  int32_t Kortti() const { return FKortti; }

  TLabel* Tila = nullptr;
  TLabel* Rajoitus = nullptr;
  TButton* Sulje = nullptr;

 private:
  THenkEditIsanta& FIsanta;
  int32_t FKortti = 0;
};

// The registrations of the school's students to the Matriculation
// Examination Board: the term, the school and whether the candidates are
// numbered go to the registry server, which makes the transfer file; the
// user saves it.
class TYtlForm : public TForm {
 public:
  TYtlForm(TComponent* AOwner, THenkEditIsanta& Isanta);

  // Asks the server for the file and saves it where the user chooses;
  // false, after telling why, when there is nothing to save.
  bool Muodosta();
  // The chosen school's number (0 without one).
  int32_t KouluNumero() const;

  TLabel* KirjoitusaikaOtsikko = nullptr;
  TEdit* Kirjoitusaika = nullptr;
  TLabel* KouluOtsikko = nullptr;
  TComboBox* Koulu = nullptr;
  TCheckBox* Numeroi = nullptr;
  TButton* Tallenna = nullptr;
  TButton* Peruuta = nullptr;

 private:
  THenkEditIsanta& FIsanta;
  std::vector<int32_t> FKoulut;
};

// The registration window while it is shown; nullptr otherwise.
extern TYtlForm* YtlForm;

// The windows opened from the register window's commands, modal over
// Ikkuna: the seating order (false when there is no student, after telling
// so) and a room's seats.
bool NaytaYoIstuma(TCustomForm* Ikkuna, THenkEditIsanta& Isanta, const QString& Aakkostus);
bool NaytaPaikkaMuokkaus(TCustomForm* Ikkuna, THenkEditIsanta& Isanta, int32_t Kortti);
// The registration window over the register window.
bool NaytaYtlForm(TCustomForm* Ikkuna, THenkEditIsanta& Isanta);
