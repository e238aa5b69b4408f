// The generators of a card field: the field-content dialog and the
// key-code dialog. Neither computes a value: each composes a "#" macro
// that the card editor writes into the field and the registry server
// expands when it stores the field.
#pragma once

#include <QString>

#include "platform/Forms.h"

class TButton;
class TKanta;
class TQuorAakkostusRivi;
class TQuorCheckBox;
class TQuorEdit;
class TRadioGroup;
class TStaticText;

class TCustomGeneroiForm : public TForm {
 public:
  explicit TCustomGeneroiForm(TComponent* AOwner = nullptr);

  // The composed macro (valid after an OK result).
  const QString& DataStr() const { return FDataStr; }
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  const QString& KentanTyyppi() const { return FKentanTyyppi; }
  void SetKentanTyyppi(const QString& Value) { WriteKentanTyyppi(Value); }

  TRadioGroup* MuodostaGroup = nullptr;
  TRadioGroup* TunnusMuotoGroup = nullptr;
  TStaticText* OhjeStc = nullptr;
  TButton* btnMuodosta = nullptr;
  TButton* btnPeruuta = nullptr;

  virtual void PaivitaValinnat() {}
  virtual void Alusta();
  virtual void MuodostaGroupClick(TObject* Sender);
  virtual void btnMuodostaClick(TObject* Sender) = 0;
  virtual void WriteKentanTyyppi(const QString& Value) { FKentanTyyppi = Value; }

 protected:
  void DoShow() override;
  virtual void FormShow();
  // The group and the client heights by the group's items.
  void Mitoita();
  bool KantaOn(const QString& Nimi) const;

  QString FDataStr;
  TKanta* FKanta = nullptr;
  QString FKentanTyyppi;
  bool FAlustettu = false;
};

class TGeneroiDataForm : public TCustomGeneroiForm {
 public:
  explicit TGeneroiDataForm(TComponent* AOwner = nullptr);

  const QString& MailSuffix() const { return FMailSuffix; }
  void SetMailSuffix(const QString& Value) { FMailSuffix = Value; }
  // The copy target (a field reference such as "K4"; empty none).
  QString KopioKohde() const;
  // The copy-target control's click: the field-only search dialog, then the
  // check of its line.
  void KopioiKenttaanClick(TObject* Sender);
  // The check of a chosen copy-target line; false after the message.
  bool AsetaKopioKohde(const QString& Rivi);

  void PaivitaValinnat() override;
  void Alusta() override;
  void MuodostaGroupClick(TObject* Sender) override;
  void btnMuodostaClick(TObject* Sender) override;

  TQuorEdit* EtuliiteEdit = nullptr;
  TQuorEdit* NumerointiEdit = nullptr;
  TQuorEdit* MerkkimaaraEdit = nullptr;
  TQuorEdit* JalkiliiteEdit = nullptr;
  TQuorAakkostusRivi* KopioKenttaan = nullptr;
  TQuorCheckBox* PaattajaChk = nullptr;
  TQuorCheckBox* PaatosKoodiChk = nullptr;

 protected:
  void FormShow() override;

 private:
  QString MuotoNumero() const;
  // The number checks of the numbering kinds; false after the message.
  bool TarkistaNumerot(TQuorEdit* Numero);
  QString FMailSuffix;
};

class TGeneroiAvainkoodiForm : public TCustomGeneroiForm {
 public:
  explicit TGeneroiAvainkoodiForm(TComponent* AOwner = nullptr);
  void PaivitaValinnat() override;
  void Alusta() override;
  void MuodostaGroupClick(TObject* Sender) override;
  void btnMuodostaClick(TObject* Sender) override;
  void WriteKentanTyyppi(const QString& Value) override;
};
