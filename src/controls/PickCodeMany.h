// A modal dialog that shows numbered rows in sortable columns and lets the
// user choose one or several of them; the choice is read back in the form
// of a multi-valued link field.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "controls/SiirtoListBox.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TPickManyForm : public TForm {
 public:
  explicit TPickManyForm(TComponent* AOwner = nullptr);

  TSiirtoListBox* Lista = nullptr;
  TButton* Ok = nullptr;
  TButton* Hylkaa = nullptr;

  // Removes every column and row.
  void Clear();
  void AddColumn(const QString& ColCaption);
  // The row of number Idx; with a separator its pieces go to the columns
  // in turn. An empty Data adds nothing.
  void Add(int32_t Idx, const QString& Data);

  const QString& Erotin() const { return FErotin; }
  void SetErotin(const QString& Value) { FErotin = Value; }
  bool Tulos() const { return FTulos; }
  void SetTulos(bool Value) { FTulos = Value; }
  // The number put first in Valitut when its row is chosen.
  int32_t Ensimmainen() const { return FEnsimmainen; }
  void SetEnsimmainen(int32_t Value) { FEnsimmainen = Value; }
  bool MultiSelect() const;
  void SetMultiSelect(bool Value);
  // The chosen rows' numbers as a multi-valued link field; empty when none.
  QByteArray Valitut() const;
  // Selects the rows of the numbers in the value (others stay selected).
  void SetValitut(const QByteArray& Value);
  // The first chosen number, 0 when none.
  int32_t Valittu() const;

  void OkClick(TObject* Sender);
  void HylkaaClick(TObject* Sender);

 protected:
  void DoShow() override;

 private:
  QString FErotin;
  bool FTulos = false;
  int32_t FEnsimmainen = 0;
};
