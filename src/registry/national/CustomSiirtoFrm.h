// The small modal dialog of a transfer job: its instructions and the
// buttons that run the job, show its errors, save and print its rows.
#pragma once

#include <QString>

#include "platform/Forms.h"

class TButton;
class TCustomSiirto;
class TMemo;

class TCustomSiirtoForm : public TForm {
 public:
  explicit TCustomSiirtoForm(TComponent* AOwner = nullptr);

  TMemo* OhjeMemo = nullptr;
  TButton* Siirra = nullptr;
  TButton* Virheet = nullptr;
  TButton* Tallenna = nullptr;
  TButton* Tulosta = nullptr;
  TButton* Paluu = nullptr;

  const QString& Ohje() const { return FOhje; }
  void SetOhje(const QString& Value);
  TCustomSiirto* siirto() const { return FSiirto; }
  void SetSiirto(TCustomSiirto* Value) { FSiirto = Value; }

  void FormShow(TObject* Sender);
  // A run; the buttons follow its result unless the job says it left
  // nothing to save or print.
  void SiirraClick(TObject* Sender);
  void VirheetClick(TObject* Sender);
  void TallennaClick(TObject* Sender);
  void TulostaClick(TObject* Sender);
  void PaluuClick(TObject* Sender);

 private:
  QString FOhje;
  TCustomSiirto* FSiirto = nullptr;
};
