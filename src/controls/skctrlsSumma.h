// Display fields whose text the user does not type: the search-line field
// and the sum fields that show what the owner computes from a search code.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "controls/skctrls.h"

class TStaticText;

using TGetSummaEvent = std::function<QString(TObject* Sender, const QString& HakuRivi)>;

// A one-line text field that works as a link: it shows its data, decoded if a decoder is set, and
// reports clicks.
class TQuorHakuRivi : public TCaptionControl {
 public:
  explicit TQuorHakuRivi(TComponent* AOwner = nullptr);

  void CreateRowControl(int N) override;
  void ShowRowData(int Row, const QByteArray& Data) override;
  void ControlChange(TObject* Sender) override;
  QByteArray GetLineData(int Index) override;
  QString GetLineText(int Index) override;
  void SetControlFontStyle(TFontStyles Style) override;

  TStaticText* Teksti(int Index) const;
  // The field's own click (a search line opens on a click).
  TNotifyEvent OnClick;

 protected:
  // For derived classes, which pass false and make the rows in their own constructor.
  TQuorHakuRivi(TComponent* AOwner, bool MakeRows);
  void Paint() override;
};

// Shows a text computed from Hakukoodi while keeping the stored data apart from it.
class TQuorSumma : public TQuorHakuRivi {
 public:
  explicit TQuorSumma(TComponent* AOwner = nullptr);

  void CreateRowControl(int N) override;
  void ShowRowData(int Row, const QByteArray& Data) override;
  // The text on screen, whereas GetLineData returns the stored data.
  QByteArray RowData(int Row) override;
  TColor RowColor() override;
  QByteArray GetLineData(int Index) override;
  void ControlMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override;
  virtual QString GetHakukoodi();
  // Refreshes the sum if its search code contains the piece; an empty piece matches any code.
  virtual void UpdateSumma(const QString& HakuRiviPala);
  // The step that puts a finished text on a row; override it to show the result in another form.
  virtual void FillLineText(int Nro, const QString& RDataText);

  QString Hakukoodi;
  // Asked for the text each time data is shown; if empty, the data itself is shown.
  TGetSummaEvent OnGetSumma;
  bool Rivita = false;

 protected:
  TQuorSumma(TComponent* AOwner, bool MakeRows);
  void Paint() override;
};

// A help box whose stored text also serves as its search code, in a quoted and prefixed form.
class TQuorOhjeSumma : public TQuorSumma {
 public:
  explicit TQuorOhjeSumma(TComponent* AOwner = nullptr);

  TCaptionKind CaptionKind() const override { return ckOhjeSumma; }
  void CreateRowControl(int N) override;
  void ShowRowData(int Row, const QByteArray& Data) override;
  void WriteCaption(const QString& Value) override;
  TColor RowColor() override;
  void Clear() override;
  void EnableControl(bool OnOff) override;
  QString GetHakukoodi() override;
  void UpdateSumma(const QString& HakuRiviPala) override;
};

// A sum shown as a check box, marked when the computed text contains a "1". Its rows are reached
// through Box, not Teksti.
class TQuorChkSumma : public TQuorSumma {
 public:
  explicit TQuorChkSumma(TComponent* AOwner = nullptr);

  TCaptionKind CaptionKind() const override { return ckCheckBox; }
  void CreateRowControl(int N) override;
  void ArrangeRows() override;
  void WriteCaption(const QString& Value) override;
  QByteArray GetLineData(int Index) override;
  void FillLineText(int Nro, const QString& RDataText) override;
  skctrls::TCustomCheckBox* Box(int Index) const;

 private:
  bool Checked() const;
};
