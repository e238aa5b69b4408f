// The info control of the timetabling windows: info areas side by side
// with splitters, each showing one info panel with its own scroll bars and
// close button, a popup menu with the panels' options, copying as text,
// swapping panels by drag and drop and a floating window per area.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/ExtCtrls.h"
#include "platform/Menus.h"

class TButton;
class TCustomInfoPanel;
class TQuorScrollBar;
class TInfoCtrl;
class TInfoForm;
class TForm;

// The drawing surface of an area.
class TInfoPaintArea : public TPaintBox {
 public:
  explicit TInfoPaintArea(TComponent* AOwner = nullptr);
  // Fits the box into its area, leaving room for the bars asked for.
  void SetPiirtoRect(bool VertScroll, bool HorizScroll, bool KaikkiRivit);
};

// One info area: the paint box its panel paints on, a close button and two
// scroll bars.
class TInfoPanel : public TPanel {
 public:
  explicit TInfoPanel(TComponent* AOwner = nullptr);
  ~TInfoPanel() override;

  TCustomInfoPanel* Panel() const { return FPanel; }
  // Binds the panel to this area (unbinding the one before); paints nothing.
  void SetPanel(TCustomInfoPanel* Value);
  const QString& ListaCap() const { return FListCap; }
  void SetListaCap(const QString& Value) { FListCap = Value; }
  TCanvas* Canvas() const { return FCanvas; }
  bool ReFillData() const { return FReFillData; }
  void SetReFillData(bool Value) { FReFillData = Value; }
  bool Editable() const { return FEditable; }
  void SetEditable(bool Value);
  double ProsenttiWidth() const { return FProsenttiWidth; }
  void SetProsenttiWidth(double Value) { FProsenttiWidth = Value; }
  bool HorizScrollbar() const { return FHorizScrollbar; }
  void SetHorizScrollbar(bool Value) { FHorizScrollbar = Value; }
  bool VertScrollbar() const { return FVertScrollbar; }
  void SetVertScrollbar(bool Value) { FVertScrollbar = Value; }
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool Value) { FAutoScroll = Value; }
  TForm* ZoomForm() const;
  TInfoForm* InfoZoomForm() const { return FZoomForm; }
  TQuorScrollBar* VerHissi() const { return FVerHissi; }
  TQuorScrollBar* HorHissi() const { return FHorHissi; }
  TButton* CloseButton() const { return FCloseButton; }
  TInfoPaintArea* PaintBox() const { return FPaintBox; }

  // Paints the bound panel (refilling it first when asked).
  void PaintArea();
  int CaptionWidth() const;
  void AvaaZoom();
  void PaintZoom();
  void DragPaint(bool Focused);
  // The bars are placed and set up after a painting.
  void BeforePrint();
  void AfterPrint();
  // The info control the area lies in, nil when none.
  TInfoCtrl* InfoCtrl() const;

 protected:
  void Paint() override;
  void Resize() override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;

 private:
  bool Pyorayta(int Suunta);
  bool VoiPiirtaa() const;
  void ZoomSuljettu();
  // The bound panel forgets this area.
  void IrrotaPaneeli();

  TButton* FCloseButton = nullptr;
  QString FListCap;
  TCustomInfoPanel* FPanel = nullptr;
  TInfoPaintArea* FPaintBox = nullptr;
  TCanvas* FCanvas = nullptr;
  bool FReFillData = false;
  bool FEditable = true;
  double FProsenttiWidth = 1;
  TQuorScrollBar* FVerHissi = nullptr;
  TQuorScrollBar* FHorHissi = nullptr;
  bool FHorizScrollbar = true;
  bool FVertScrollbar = true;
  bool FAutoScroll = true;
  TInfoForm* FZoomForm = nullptr;
  bool FPaintKesken = false;
  // The area paints itself: its children are painted in the same pass.
  bool FOmaMaalaus = false;
};

// A menu item acting on one area.
class TInfoMenuItem : public TMenuItem {
 public:
  explicit TInfoMenuItem(TComponent* AOwner = nullptr) : TMenuItem(AOwner) {}
  TInfoPanel* InfoArea() const { return FInfoArea; }
  // Also takes the area's panel caption as the item's caption.
  void SetInfoArea(TInfoPanel* Value);

 private:
  TInfoPanel* FInfoArea = nullptr;
};

class TInfoCtrl : public TCustomControl {
 public:
  explicit TInfoCtrl(TComponent* AOwner = nullptr);
  ~TInfoCtrl() override;

  void CreateInfoArea(const QString& Name);
  TInfoPanel* InfoArea(int Index);
  TInfoPanel* Selected() const;
  void Kursori(int Index);
  int KursoriIndex() const { return FKursori; }
  void ReKalusta();
  void RePaintInfot(bool ReFillData);
  bool EditablePanels() const { return FEditablePanels; }
  void SetEditablePanels(bool Value);
  TInfoPanel* Pointed() const { return FSelected; }
  void SetSelected(TInfoPanel* Info) { FSelected = Info; }
  void DoDragDrop(TInfoPanel* Sender, TInfoPanel* Source);
  void PaintDrackFocus(bool Focused);
  int InfoAreasCount() const { return FInfoCount; }
  TSplitter* Splitter(int Index) const;
  bool ZoomInfo() const { return FZoomInfo; }
  void SetZoomInfo(bool Value) { FZoomInfo = Value; }
  TPopupMenu* Popup() const { return FPopup; }
  // Builds the popup menu as opening it does.
  void RakennaValikko();
  // Copies the pointed area's table to the clipboard.
  void KopioiLeikepoydalle(TObject* Sender);
  // Whether an area of this control accepts a drop from Source.
  bool HyvaksyPudotus(TObject* Kohde, TObject* Source) const;

  TNotifyEvent OnInfoChange;
  TNotifyEvent OnInfoResize;

 protected:
  void InfoResize();
  void InfoMuuttui(TObject* Sender);

 private:
  void LisaaOptio(TInfoPanel* Alue, int Teksti, const QString& Oletus, bool Paalla, int Tag,
                  const std::function<void()>& Vaihda);

  std::vector<TInfoPanel*> FInfo;
  std::vector<TSplitter*> FSpit;
  int FInfoCount = 0;
  int FKursori = -1;
  TPopupMenu* FPopup = nullptr;
  TInfoPanel* FSelected = nullptr;
  bool FEditablePanels = true;
  bool FZoomInfo = false;
  int FPrevKork = 0;
  int FPrevLev = 0;
};

// The scroll-bar thickness of the areas: 12 scaled, truncating.
int InfoHissinPaksuus();
