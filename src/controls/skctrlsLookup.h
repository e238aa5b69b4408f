// Field controls whose rows are not edit boxes: the look-up field over a
// plain list of strings, the button field, the sort-order line, the colour
// pair and the picture, with the two small controls they use as rows.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "controls/skctrls.h"
#include "controls/skctrlsCombo.h"
#include "platform/StdCtrls.h"

class TStrings;
class TJPEGImage;
class TPanel;

// A code-list field whose entries are numbered 1, 2, ... in list order.
class TQuorLookUp : public TQuorValintaBox {
 public:
  explicit TQuorLookUp(TComponent* AOwner = nullptr);
  // The strings become the value list (nullptr: an empty one); rows whose
  // text is no longer among them are cleared.
  void SetStrings(const TStrings* Strings);
  void WriteText(const QString& Value) override;
};

// A button that stores nothing.
class TQuorButton : public TCaptionControl {
 public:
  explicit TQuorButton(TComponent* AOwner = nullptr);
  void CreateRowControl(int N) override;
  void ShowRowData(int, const QByteArray&) override {}
  void ControlChange(TObject* Sender) override;
  void WriteCaption(const QString& Value) override;
  void StyleRowControl(TControl* RowControl) override;
  QByteArray GetLineData(int) override { return {}; }
  QString GetLineText(int) override { return {}; }
  void SetControlFontStyle(TFontStyles Style) override;

  TButton* Button(int Index) const { return dynamic_cast<TButton*>(RowControl(Index)); }
  // The field's own click (Sender the field); hides the control's event.
  TNotifyEvent OnClick;
  QString TagText;
};

// A static text that shows its data through an optional decoder.
class TQuorStaticText : public TStaticText {
 public:
  explicit TQuorStaticText(TComponent* AOwner = nullptr) : TStaticText(AOwner) {}
  const QString& Data() const { return FData; }
  void SetData(const QString& Value);
  TDecodeEvent OnDecode;

 private:
  QString FData;
};

// A stored sort-order definition shown as a clickable line.
class TQuorAakkostusRivi : public TCaptionControl {
 public:
  explicit TQuorAakkostusRivi(TComponent* AOwner = nullptr);
  void CreateRowControl(int N) override;
  void ShowRowData(int Row, const QByteArray& Data) override;
  void HighlightRow(TControl* RowControl, bool Highlight) override;
  // Only the first decoder is taken.
  void WriteOnDecode(TDecodeEvent Value) override;
  QByteArray GetLineData(int Index) override;
  QString GetLineText(int Index) override;
  void SetControlFontStyle(TFontStyles Style) override;

  TQuorStaticText* Rivi(int Index) const { return dynamic_cast<TQuorStaticText*>(RowControl(Index)); }
  // A row was clicked (Sender the row's static text); hides the control's event.
  TNotifyEvent OnClick;

 protected:
  void Paint() override;

 private:
  void RowClick(TObject* Sender);
  void RowPopup(TObject* Sender, TPoint MousePos, bool& Handled);
};

// A bar colour and a font colour, shown as a coloured panel with the
// caption in the font colour; a click asks for both.
class TQuorColor : public TCaptionControl {
 public:
  explicit TQuorColor(TComponent* AOwner = nullptr);
  void CreateRowControl(int N) override;
  void ShowRowData(int Row, const QByteArray& Data) override;
  void StyleRowControl(TControl* RowControl) override;
  bool SetRowsColor(TColor Color) override;
  QByteArray GetLineData(int Index) override;
  QString GetLineText(int) override { return {}; }
  void SetControlFontStyle(TFontStyles Style) override;

  TColor Color1() const { return FColor1; }
  void SetColor1(TColor Value);
  TColor Color2() const { return FColor2; }
  void SetColor2(TColor Value);
  TPanel* Panel(int Index) const;
  // The two colour dialogs, as a click on the panel opens them.
  void ChooseColors();

 private:
  TColor FColor1 = clSilver;
  TColor FColor2 = clBlack;
  bool FTausta = false;
};

// A plain drawing surface whose left-button press is its click.
class TQuorCustomControl : public TCustomControl {
 public:
  explicit TQuorCustomControl(TComponent* AOwner = nullptr) : TCustomControl(AOwner) {}
  // Hides the control's event: fired on the left button's press.
  TNotifyEvent OnClick;
  // Draws the surface (Sender the control).
  TNotifyEvent OnPaint;

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Paint() override;
};

// A person's photo or another JPEG picture.
class TQuorKuva : public TCaptionControl {
 public:
  static constexpr int KuvaWidth = 131;
  static constexpr int KuvaHeight = 140;

  explicit TQuorKuva(TComponent* AOwner = nullptr);
  ~TQuorKuva() override;
  void CreateRowControl(int N) override;
  void ShowRowData(int Row, const QByteArray& Data) override;
  bool RowFilled(int Row) override;
  QByteArray GetLineData(int Index) override;
  QString GetLineText(int Index) override;

  const QByteArray& StrData() const { return FStrData; }
  TJPEGImage* Image() const { return FImage.get(); }
  TQuorCustomControl* Kuva(int Index) const { return dynamic_cast<TQuorCustomControl*>(RowControl(Index)); }
  const TNotifyEvent& OnImageClick() const { return FOnImageClick; }
  void SetOnImageClick(TNotifyEvent Value);

 protected:
  void Paint() override;

 private:
  void PaintKuva(TQuorCustomControl* Row);

  std::unique_ptr<TJPEGImage> FImage;
  QByteArray FStrData;
  TNotifyEvent FOnImageClick;
};
