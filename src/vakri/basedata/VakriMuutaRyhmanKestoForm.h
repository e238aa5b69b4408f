// The group duration dialog: a new duration for one or more teaching
// groups, in study weeks or in contact-teaching hours. It converts the
// shown number when the unit is switched, confirms a change of unit and
// hands the value back; the caller sends it.
#pragma once

#include <QString>
#include <cstdint>

#include "Utils/murto.h"
#include "platform/Forms.h"

class TButton;
class TEdit;
class TRadioGroup;
class TSafeTList;
class TVakriKoulu;

class TMuutaRyhmanKestoDlg : public TForm {
 public:
  explicit TMuutaRyhmanKestoDlg(TComponent* AOwner = nullptr);

  TButton* Hylkaa = nullptr;
  TEdit* Rivi = nullptr;
  TButton* Ok = nullptr;
  TRadioGroup* Tyyppi = nullptr;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  // The groups (not owned); the first decides the unit shown.
  void SetRyhmat(TSafeTList* Value);
  TMurtoLuku Kesto() const;
  void SetKesto(TMurtoLuku Value);
  bool LahiopetusOv() const;
  bool MoodiMuuttui() const;
  // Contact-teaching hours per study week common to the groups (the
  // school's default computed length when they disagree).
  TMurtoLuku LahiopetusKerroin() const;

  void OkClick(TObject* Sender);
  void HylkaaClick(TObject* Sender);
  void TyyppiClick(TObject* Sender);
  void RiviKeyPress(TObject* Sender, QChar& Key);

 private:
  void FormShow();

  bool FInit = false;
  bool FMuokattu = false;
  TVakriKoulu* FKoulu = nullptr;
  TSafeTList* FRyhmat = nullptr;
  int32_t FOrigMoodi = 0;
};
