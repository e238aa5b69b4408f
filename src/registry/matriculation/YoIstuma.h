// The matriculation examination's windows of the student and room
// registers: the seating order of the window's students, a student's
// registrations and a room's seats.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/Forms.h"

class TButton;
class TKanta;
class TLabel;
class TListBox;
class TStringGrid;
class THenkEditIsanta;

// The seating order: the students of the register window, in the window's
// order, each with a seat number from 1.
class TYoIstumaForm : public TForm {
 public:
  TYoIstumaForm(TComponent* AOwner, THenkEditIsanta& Isanta);

  // The sort order of the window's searches the list follows.
  QString OppAakkostus;
  // Fills the list; false when the window lists no student.
  bool Init();

  TLabel* Otsikko = nullptr;
  TListBox* Lista = nullptr;
  TLabel* Rajoitus = nullptr;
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

// A student's matriculation examination registrations: one row per
// registration of the student card's term, subject, exemption fee and
// left-out-of-invoicing fields, in the card's order.
class TYtlForm : public TForm {
 public:
  // The student card's registration fields, term first.
  static constexpr int32_t KirjoitusAikaKentta = 395;
  static constexpr int32_t AineKentta = 393;
  static constexpr int32_t ErivapausKentta = 12096;
  static constexpr int32_t EiLaskutetaKentta = 12490;

  TYtlForm(TComponent* AOwner, THenkEditIsanta& Isanta);

  // Reads student card Kortti of register Kanta; false when it cannot be
  // read (the window then shows no rows).
  bool SetKortti(TKanta* Kanta, int32_t Kortti);
  int32_t Kortti() const { return FKortti; }

  TLabel* Opiskelija = nullptr;
  TStringGrid* Ilmoittautumiset = nullptr;
  TLabel* Rajoitus = nullptr;
  TButton* Sulje = nullptr;

 private:
  THenkEditIsanta& FIsanta;
  int32_t FKortti = 0;
};

// The registration window while it is shown; nullptr otherwise.
extern TYtlForm* YtlForm;

// The windows opened from the register window's commands, modal over
// Ikkuna: the seating order (false when there is no student, after telling
// so) and a room's seats.
bool NaytaYoIstuma(TCustomForm* Ikkuna, THenkEditIsanta& Isanta, const QString& Aakkostus);
bool NaytaPaikkaMuokkaus(TCustomForm* Ikkuna, THenkEditIsanta& Isanta, int32_t Kortti);
// The registrations of student Kortti of register Kanta (0: says that a
// card must be chosen and shows nothing).
bool NaytaYtlForm(TCustomForm* Ikkuna, THenkEditIsanta& Isanta, TKanta* Kanta, int32_t Kortti);
