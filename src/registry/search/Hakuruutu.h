// The search-line dialogs of the registers: the user edits a search line
// or, in the sort-order mode, a field expression of the register. The
// field tree, history and constants of the full dialog are not here yet:
// the line is typed and shown back as readable text.
#pragma once

#include <QString>

#include "platform/Forms.h"

class TButton;
class TEdit;
class TKanta;
class TLabel;

enum TRuutuTyyppi { rtHaku = 1, rtAakk = 2, rtMuu = 3 };

class TCustomHakuruutu : public TForm {
 public:
  explicit TCustomHakuruutu(TComponent* AOwner = nullptr);
  ~TCustomHakuruutu() override;

  TEdit* RiviEdit = nullptr;
  TLabel* SelvanaLabel = nullptr;
  TButton* Ok = nullptr;
  TButton* Peruuta = nullptr;

  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value);
  TRuutuTyyppi RuutuTyyppi() const { return FRuutuTyyppi; }
  virtual void SetRuutuTyyppi(TRuutuTyyppi Value) { FRuutuTyyppi = Value; }
  QString HakuRivi() const;
  void SetHakuRivi(const QString& Value);
  // The line as readable text of the register.
  QString HakuRiviAsText() const;
  // Closed with OK.
  bool ClickedOk() const { return FClickOk; }

 private:
  void PaivitaSelvana();
  TKanta* FKanta = nullptr;
  TRuutuTyyppi FRuutuTyyppi = rtHaku;
  bool FClickOk = false;
};

// The sort-order mode of the dialog.
class TAakkostusHakuruutu : public TCustomHakuruutu {
 public:
  explicit TAakkostusHakuruutu(TComponent* AOwner = nullptr);
};
