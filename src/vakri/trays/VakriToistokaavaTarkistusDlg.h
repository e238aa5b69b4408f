// The scope question of a recurring placement: only the chosen placement,
// or also its later, earlier or all copies, turned into the scope text the
// model and the server read (">", "<", "<>", with "!" when editing).
#pragma once

#include <QString>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

enum TToistoMoodi { tmMuokkaus, tmPoisto };

class TVakriToistokaavaTarkistusDlg : public TForm {
 public:
  explicit TVakriToistokaavaTarkistusDlg(TComponent* AOwner = nullptr);
  ~TVakriToistokaavaTarkistusDlg() override;

  TRadioGroup* RadioGroup = nullptr;
  TCheckBox* AlaKysy = nullptr;
  TButton* Ok = nullptr;
  TButton* Peruuta = nullptr;

  TToistoMoodi Moodi() const { return FMoodi; }
  void SetMoodi(TToistoMoodi Value);
  // False when the do-not-ask box is shown and ticked.
  bool ShowDialog() const;
  void SetShowDialog(bool Value);
  void SetParentForm(TCustomForm* Value);
  // Empty unless closed with Ok on an item other than the first.
  QString Params() const;
  bool OK() const { return FOK; }

  void OkClick(TObject* Sender);
  void PeruutaClick(TObject* Sender);
  void RadioGroupClick(TObject* Sender);

 protected:
  void DoShow() override;

 private:
  bool FOK = false;
  TToistoMoodi FMoodi = tmMuokkaus;
  QString FLisaParams;
  TCustomForm* FParentForm = nullptr;
};
