// The mini-timetables window: a strip along the bottom of the screen.
#pragma once

#include <QString>

#include "vakri/views/VakriIkkunatCtrl.h"

class TJakso;
class TPalkki;

class TMiniForm : public TVakriPaaForm {
 public:
  explicit TMiniForm(TComponent* AOwner = nullptr);
  ~TMiniForm() override;

  // Empty: the window keeps its own caption.
  QString IkkunanNimi() const override;
  void ReleaseSubForms() override;

  void VaihdaJakso(TJakso* Jakso);
  TJakso* Jakso() const { return FJakso; }
  void SetNaytaTuntikaavio(bool Value) { FNaytaTuntikaavio = Value; }
  bool NaytaTuntikaavio() const { return FNaytaTuntikaavio; }
  void Init();
  // Marks the overlapping bar.
  void SetPaalPalkki(TPalkki* Palkki) { FPaalPalkki = Palkki; }
  TPalkki* PaalPalkki() const { return FPaalPalkki; }

 private:
  TJakso* FJakso = nullptr;
  TPalkki* FPaalPalkki = nullptr;
  bool FNaytaTuntikaavio = false;
};

// The open mini-timetables strip (the last made), nullptr when none.
TMiniForm* FindMiniForm();
