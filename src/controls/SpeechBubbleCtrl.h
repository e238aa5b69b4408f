// A rounded note box with an optional pointer on one side, an optional
// system icon at its top-left and word-wrapped paragraphs (or a caller's
// panel) inside. Wizards and dialogs put one above or beside their controls.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "Utils/SafeStringList.h"
#include "platform/ControlTypes.h"
#include "platform/Controls.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"

enum TBubbleDirection { bdNone, bdTop, bdLeft, bdBottom, bdRight };
enum FBubbleShape { bsWide, bsThin };

class TSpeechBubbleControl : public TCustomControl {
 public:
  explicit TSpeechBubbleControl(TComponent* AOwner = nullptr);
  ~TSpeechBubbleControl() override;

  TSafeStringList* Lines() const { return FLines.get(); }
  const QString& Text() const { return FText; }
  void SetText(const QString& Value);
  void AddLine(const QString& Text);

  TBubbleDirection BubbleDirection() const { return FBubbleDirection; }
  void SetBubbleDirection(TBubbleDirection Value);
  FBubbleShape BubbleShape() const { return FPointerShape; }
  void SetBubbleShape(FBubbleShape Value);
  int BubblePosition() const { return FBubblePosition; }
  void SetBubblePosition(int Value);
  int BubbleSize() const { return FBubbleSize; }
  void SetBubbleSize(int Value);
  int Rounded() const { return FRounded; }
  void SetRounded(int Value);
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  TAlignment TextAligment() const { return FTextAligment; }
  void SetTextAligment(TAlignment Value);
  bool AutoWidth() const { return FAutoWidth; }
  void SetAutoWidth(bool Value);
  bool AutoHeight() const { return FAutoHeight; }
  void SetAutoHeight(bool Value);
  TColor BackColor() const { return FBackColor; }
  void SetBackColor(TColor Value);
  TColor LineColor() const { return FLineColor; }
  void SetLineColor(TColor Value);
  TColor TransparentBackColor = -1;

  TObject* ParentControl() const { return FParentControl; }
  void SetParentControl(TObject* Value);
  // A system icon by number (IDI_ASTERISK ...); 0 sets nothing.
  void SetIcon(int Value);
  // The icon holder; nullptr until an icon has been set.
  TImage* IconImage() const { return FIcon.get(); }
  TPanel* ChildPanel() const { return FChildPanel; }
  void AddPanel(TPanel* Panel);

  int MaxWidth();
  int MaxHeight();
  int TextWidthNeeded();
  int TextHeightNeeded(int BodyWidth);

  // Body of the box without the pointer: left, top, right, bottom.
  TRect BodyRect() const;
  // The pointer's base start, tip and base end for the current body.
  std::array<TPoint, 3> PointerPoints() const;
  // The paragraphs wrapped into lines for a body width, as drawn.
  QStringList WrappedLines(int BodyWidth);
  int IconSpace() const;
  void PlaceIcon();
  void PlacePanel();

 protected:
  void Paint() override;
  void Resize() override;

 private:
  void Changed();
  void ApplyAutoSize();
  QStringList SourceParagraphs() const;
  void PrepareFont(bool withColour);
  void DrawBody(const TRect& body);
  void DrawPointer(const TRect& body);
  void DrawTextLines(const TRect& body);

  std::unique_ptr<TSafeStringList> FLines;
  QString FText;
  TBubbleDirection FBubbleDirection = bdNone;
  FBubbleShape FPointerShape = bsWide;
  int FBubblePosition = 10;
  int FBubbleSize = 5;
  int FRounded = 5;
  int FMargin = 5;
  TAlignment FTextAligment = taLeftJustify;
  bool FAutoWidth = false;
  bool FAutoHeight = false;
  bool FSizing = false;
  TColor FBackColor;
  TColor FLineColor;
  TPanel* FChildPanel = nullptr;
  std::unique_ptr<TImage> FIcon;
  TObject* FParentControl = nullptr;
};
