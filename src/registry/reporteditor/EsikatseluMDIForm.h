// A frame that holds several print previews as child windows, so that many
// printouts can be looked at, arranged, zoomed and printed together. The
// frame knows nothing of where the printouts come from: its user fills the
// space above the splitter, creates the previews through the frame by an
// integer tag and listens to its events.
#pragma once

#include <QString>
#include <vector>

#include "platform/Forms.h"

class TAction;
class TActionList;
class TEsikatseluForm;
class TLabel;
class TMainMenu;
class TMenuItem;
class TSpeedButton;
class TSplitter;
class TToolBar;
class TToolButton;

enum TEsikatseluJarjestys { ejNone, ejCustom, ejCascade, ejHorizontaly, ejVericaly };

// The frame's user: it adds its own menus to every new preview.
class TEsikatseluMDIKayttaja {
 public:
  virtual ~TEsikatseluMDIKayttaja() = default;
  virtual void CreateMenus(TEsikatseluForm* Form, TMainMenu* Menu) = 0;
};

class TEsikatseluMDI : public TForm {
 public:
  explicit TEsikatseluMDI(TComponent* Owner = nullptr);
  ~TEsikatseluMDI() override;

  TMainMenu* MDIMainMenu = nullptr;
  TMenuItem* MenuClose = nullptr;
  TMenuItem* MenuPrint = nullptr;
  TSplitter* Splitter = nullptr;
  TToolBar* ToolBar2 = nullptr;
  TToolButton* ToolButtonNone = nullptr;
  TToolButton* ToolButtonCustom = nullptr;
  TToolButton* ToolButtonCascade = nullptr;
  TToolButton* ToolButtonVerticaly = nullptr;
  TToolButton* ToolButtonHorizontaly = nullptr;
  TSpeedButton* ToolButtonPrev = nullptr;
  TSpeedButton* ToolButtonNext = nullptr;
  TLabel* InfoArea = nullptr;
  TActionList* ActionList1 = nullptr;
  TAction* ZoomUp = nullptr;
  TAction* ZoomDown = nullptr;
  TAction* Zoom100 = nullptr;
  TAction* ZoomNumUp = nullptr;
  TAction* ZoomNumDown = nullptr;
  TAction* ZoomNum100 = nullptr;
  TAction* Etsi = nullptr;
  TAction* EtsiNext = nullptr;

  // The preview tagged Tag at position Index of the list: an existing one
  // (Tag >= 0) is moved there, else a new child window is made (tag -1).
  TEsikatseluForm* CreateMdiChildForm(int Index, int Tag);
  // Frees the first preview tagged Tag.
  void CloseTuloste(int Tag);
  // Frees the previews after the first Lkm.
  void ReleaseForms(int Lkm);
  // Places the previews by the arrangement; Form (being added or closed)
  // goes last.
  void ReArrangeForms(TCustomForm* Form);
  void CheckControlEnabled();
  void UpdateInfo(int Count, int Selected);
  // Redraw of the child area off; calls nest, the outermost unlock repaints.
  void LockClientWindowUpdate();
  void UnlockClientWindowUpdate();
  void ActivateForm(TEsikatseluForm* Form);
  // The active preview: the window system's active child, else the one
  // last activated; null when neither is a preview of the frame.
  TEsikatseluForm* AktiivinenEsikatselu() const;
  void CloseForm(TEsikatseluForm* Form);

  // --- handlers
  void FormShow();
  void MenuZoomClik(TObject* Sender);
  void MenuPrintClick(TObject* Sender);
  void MenuCloseClick(TObject* Sender);
  void JarjestysClick(TObject* Sender);
  void EdellinenClick(TObject* Sender);
  void SeuraavaClick(TObject* Sender);
  // A wheel turn over a preview or the frame scrolls the child area.
  void MDIMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled);

  TEsikatseluJarjestys Jarjestys() const { return Fjarjestys; }
  void SetJarjestys(TEsikatseluJarjestys Value);
  int Zoom() const { return FZoom; }
  TEsikatseluMDIKayttaja* Viewer() const { return FViewer; }
  void SetViewer(TEsikatseluMDIKayttaja* Value) { FViewer = Value; }
  int TulosteetCount() const { return FTulosteetCount; }
  void SetTulosteetCount(int Value) { FTulosteetCount = Value; }
  int Count() const { return static_cast<int>(FForms.size()); }
  TEsikatseluForm* Forms(int Index) const { return FForms[static_cast<size_t>(Index)]; }
  bool Paivitys() const { return FLukitus == 0; }
  // How many times the child area was repainted after a suspension.
  int Uudelleenpiirrot() const { return FPiirrot; }
  // The step of a cascade: a window caption and 3 pixels.
  static int PorrasVali();

  TNotifyEvent OnShowForm;
  TNotifyEvent OnCloseTuloste;
  TNotifyEvent OnFindTuloste;
  TNotifyEvent OnFindNextTuloste;

 protected:
  void DoShow() override;
  void Resize() override;

 private:
  void AsetaTekstit();
  void AsetteleTyokalut();
  void Sijoita(TCustomForm* F, int Top, int Left);
  void Vapauta(TEsikatseluForm* F);

  TCustomForm* FVanhaPaaLomake = nullptr;
  TEsikatseluJarjestys Fjarjestys = ejNone;
  TEsikatseluMDIKayttaja* FViewer = nullptr;
  TEsikatseluForm* FAktiivinen = nullptr;
  int FZoom = 100;
  std::vector<TEsikatseluForm*> FForms;
  int FLukitus = 0;
  int FPiirrot = 0;
  int FTulosteetCount = 0;
};
