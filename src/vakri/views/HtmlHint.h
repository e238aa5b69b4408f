// The application's hint window: renders hint texts written in a small tag
// markup (styles, fonts, colours, list items, headers, rules, a footer).
// Painting and measuring are one pass over the text.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Types.h"

class THtmlHintView;
class TForm;

class THtmlHintWindow : public THintWindow {
 public:
  THtmlHintWindow();
  ~THtmlHintWindow() override;

  // The measured size of the hint (the platform's own size is not used).
  TRect CalcHintRect(int maxWidth, const QString& hint) override;
  // Shows AHint with its top-left corner at Rect's, kept on the desktop.
  void ActivateHint(const TRect& Rect, const QString& AHint) override;
  void ReleaseHint() override;

  QString Text() const { return FText; }
  void SetText(const QString& Text) { FText = Text; }
  // The window's place after the last ActivateHint (screen coordinates).
  TRect BoundsRect() const { return FBounds; }
  bool Showing() const { return FShowing; }
  bool Activating() const { return FActivating; }
  int32_t HintWidth() const { return FHintWidth; }
  int32_t HintHeight() const { return FHintHeight; }
  QString BulletMode() const { return FBulletMode; }

  // Renders the current text onto Canvas (from its top-left corner).
  void PaintOn(TCanvas* Canvas);
  // The current text rendered into a bitmap of the measured size.
  std::unique_ptr<TBitmap> RenderBitmap();

  // Moves Rect onto Desktop: bottom and right edges first, then left/top.
  static TRect KeepOnDesktop(TRect Rect, const TRect& Desktop);

  // Installs the markup window as the application's hint window. Inline:
  // the main screen installs it before its login window, and the hint
  // window's own code is needed only when a hint first shows.
  static void Install() {
    Application->SetHintWindowClass([] { return std::make_unique<THtmlHintWindow>(); });
  }

 protected:
  virtual void Paint();
  // Renders one line (and its wrapped rest).
  virtual void LayoutText(QString S);

 private:
  void InitDrawing();
  bool ApplyTagAt(QString& S);
  void ApplyTag(int Tag, const QString& Value);
  void DrawBullet(int LH);
  TColor TagColor(const QString& Value, TColor Default) const;

  TCanvas* FCanvas = nullptr;
  QString FText;
  TRect FBounds;
  bool FShowing = false;
  std::unique_ptr<TBitmap> FMeasure;
  std::unique_ptr<TForm> FForm;
  std::unique_ptr<THtmlHintView> FView;

  bool FActivating = false;
  int32_t FRiviHeight = 0;
  int32_t FRiviLeft = 3;
  int32_t FRiviTop = 2;
  bool FRiviSeparator = false;
  bool FFooterSeparator = false;
  bool FHeaderRivi = false;
  bool FBulletRivi = false;
  bool FRawTxtRivi = false;
  QString FBulletMode;
  bool FBulletMargin = false;
  TColor FBackColor = clInfoBk;
  int32_t FHintWidth = 0;
  int32_t FHintHeight = 0;
  int32_t FMaxWidth = 800;
};
