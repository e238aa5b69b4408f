// The course-tray surface: one band per weekly-hour amount, the tray's bar
// chains as captioned boxes of group items on the left and the depot's
// groups on the right. Groups are dragged between them with the mouse; the
// surface only records what is dragged and lets its host decide. The box
// and item bases also serve the course-selection view.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/murto.h"
#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "vakri/model/VakriBaseFwd.h"
#include "vakri/model/VakriViite.h"

class TQuorScrollBar;
class TVirtualHSplitter;
class TSafeStringList;
class TSafeTList;
class TPalkkiKetju;
class TTarjotinCtrl;
class TTarjotinItem;

// ===========================================================================
// Boxes
// ===========================================================================

class TCustomTarjotinBox : public TPersistent {
 public:
  explicit TCustomTarjotinBox(const QString& ACaption);
  ~TCustomTarjotinBox() override;

  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& Value) { FCaption = Value; }
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value) { FEnabled = Value; }
  bool Draw3DBox() const { return FDraw3DBox; }
  void SetDraw3DBox(bool Value);
  bool Disabled() const { return FDisabled; }
  void SetDisabled(bool Value) { FDisabled = Value; }
  int Margin() const { return FMargin; }

  TRect GetRect() const { return TRect(Left, Top, Left + Width, Top + Height); }
  TRect GetCaptionRect() const { return TRect(Left, Top, Left + Width, Top + CaptionHeight); }
  int CaptionEndPos() const { return CaptionHeight + CaptionMargin; }
  int Right() const { return Left + Width; }
  int PaintTop() const { return Top - HissiPlus; }
  int PaintBottom() const { return Top + Height - HissiPlus; }
  void SetRect(int ALeft, int ATop, int AWidth, int AHeight);
  // Caption row colour of a tray bar of this tray (a study-unit tray has its own).
  static TColor GetCaptionBrushColor(const TTarjotin* Tarjotin);

  virtual void PaintCaption(TCanvas* Canvas, bool Collapsed);
  virtual void Paint(TCanvas* Canvas);

  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int HissiPlus = 0;
  TColor BackColor = clBtnFace;
  TColor LineColor = 0x004E4E4E;
  TColor ActiveFontColor = 0x00FFFFFF;
  TColor InActiveFontColor = clInactiveCaptionText;
  TColor ActiveCaptionColor = clActiveCaption;
  TColor InActiveCaptionColor = clInactiveCaption;
  int CaptionHeight = 17;
  int CaptionMargin = 4;

 protected:
  // Nothing below the caption strip.
  bool Tyhja() const { return Height <= CaptionHeight; }

  QString FCaption;
  bool FEnabled = true;
  bool FDraw3DBox = false;
  int FMargin = 2;
  bool FDisabled = false;
};

// One weekly-hour band: a tray part on the left, the depot from VarikkoX on.
class TTarjotinAlueBox : public TCustomTarjotinBox {
 public:
  explicit TTarjotinAlueBox(const QString& ACaption);
  TTarjotinCtrl* Parent() const { return FParent; }
  void SetParent(TTarjotinCtrl* Value) { FParent = Value; }
  // The key of a collapsed area: packed weekly hours and the caption.
  QByteArray CrcBuf() const;
  TRect GetTarjotinRect() const { return TRect(Left, Top, Left + VarikkoX, Top + Height); }
  void Paint(TCanvas* Canvas) override;

  int VarikkoX = -1;
  int InfoY = 0;
  TMurtoLuku Vvt = MurtoEmpty();
  // Depot rows scrolled away at the top; negative pushes them down.
  int VarikkoPlus = 0;

 private:
  TTarjotinCtrl* FParent = nullptr;
};

// One tray bar chain with the conflicts found against the selected group.
class TTarjotinKetjuBox : public TCustomTarjotinBox {
 public:
  explicit TTarjotinKetjuBox(const QString& ACaption);
  TPalkkiKetju* Ketju() const { return FKetju; }
  void SetKetju(TPalkkiKetju* Value);
  TPalkki* OrigPalkki() const { return FOrigPalkki; }
  // A box of a bar without a chain object (the course-selection view).
  void SetOrigPalkki(TPalkki* Value) { FOrigPalkki = Value; }
  bool Selected() const { return FSelected; }
  void SetSelected(bool Value) { FSelected = Value; }
  TMurtoLuku Vvt() const { return FVvt; }
  void SetVvt(TMurtoLuku Value) { FVvt = Value; }
  const QString& ErrorString() const { return FErrorString; }
  int ErrorKpl() const { return FErrorKpl; }
  // Adds the conflicting resources to the text (Single: named one by one).
  void AddErrorList(const TSafeTList* Resurssit, bool Single);
  void ClearErrorList();

  void PaintCaption(TCanvas* Canvas, bool Collapsed) override;
  void Paint(TCanvas* Canvas) override;

 private:
  void PaintErrors(TCanvas* Canvas);

  TPalkkiKetju* FKetju = nullptr;
  TVakriViite<TPalkki> FOrigPalkki;
  QString FErrorString;
  int FErrorKpl = 0;
  bool FSelected = false;
  TMurtoLuku FVvt = MurtoEmpty();
};

// ===========================================================================
// Items
// ===========================================================================

class TCaptionItem {
 public:
  QString Text;
  TColor BackColor = clNone;
  TColor FontColor = clNone;
};

class TCustomVisualItem : public TObject {
 public:
  explicit TCustomVisualItem(TCanvas* ACanvas);
  ~TCustomVisualItem() override;

  TCaptionItem* Caption1() const { return FCaption1.get(); }
  TCaptionItem* Caption2() const { return FCaption2.get(); }
  TCaptionItem* Caption3() const { return FCaption3.get(); }
  bool Selected() const { return FSelected; }
  void Select(bool State) { FSelected = State; }
  TCanvas* Canvas() const { return FCanvas; }
  void SetCanvas(TCanvas* Value) { FCanvas = Value; }
  bool Visible() const { return FVisible; }
  void Show() { FVisible = true; }
  void Hide() { FVisible = false; }
  bool Lukittu() const { return FLukittu; }
  void SetLukittu(bool Value);
  bool Opintojakso() const { return FOpintojakso; }
  void SetOpintojakso(bool Value) { FOpintojakso = Value; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  TColor BackColor() const { return FBackColor; }
  void SetBackColor(TColor Value) { FBackColor = Value; }
  bool HighLight() const { return FHighLight; }
  void SetHighLight(bool Value) { FHighLight = Value; }
  const QByteArray& CrcBuf() const { return FCrcBuf; }
  int TextLeftMargin() const { return FWMargin; }
  int TextTopMargin() const { return FHMargin; }
  bool Disabled() const { return FDisabled; }
  void SetDisabled(bool Value) { FDisabled = Value; }
  bool Haettava() const { return FHaettava; }
  void SetHaettava(bool Value) { FHaettava = Value; }
  const QString& IkoniResourceName() const { return FIkoniResourceName; }
  void SetIkoniResourceName(const QString& Value) { FIkoniResourceName = Value; }
  TBitmap* Ikoni() const { return FIkoni.get(); }
  // Paints the background instead of the default.
  std::function<void(TCustomVisualItem* Item, TCanvas* Canvas)> OnPaintItemTausta;

  int Right() const { return Left + Width; }
  int PaintTop() const { return Top - HissiPlus; }
  int PaintBottom() const { return Top + Height - HissiPlus; }

  virtual TColor FrameColor(TColor FillColor) const;
  virtual void GetPaintColors(TColor& PenColor, TColor& BrushColor, TColor& FontColor) const;
  virtual int CaptionWidth();
  virtual int CaptionHeight();
  virtual bool SamaKurssi(const TCustomVisualItem* Vertaa) const;
  void ScaleItemSize();
  // Fits Teksti into the item (middle ellipsis) and answers its width.
  int ScaleTeksti(QString& Teksti);
  void Paint();
  void ResetFont();

  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int HissiPlus = 0;

 protected:
  // Width of lines 2 and 3 at 7 pt (with three blanks between them).
  int Rivi23Leveys();
  void PaintTausta();

  std::unique_ptr<TCaptionItem> FCaption1;
  std::unique_ptr<TCaptionItem> FCaption2;
  std::unique_ptr<TCaptionItem> FCaption3;
  bool FSelected = false;
  TCanvas* FCanvas = nullptr;
  bool FVisible = true;
  bool FLukittu = false;
  bool FOpintojakso = false;
  TColor FColor = clBlack;
  TColor FBackColor = clWhite;
  bool FHighLight = false;
  QByteArray FCrcBuf;
  int FWMargin = 4;
  int FHMargin = 3;
  bool FDisabled = false;
  bool FHaettava = false;
  std::unique_ptr<TBitmap> FIkoni;
  QString FIkoniResourceName;
};

// A group on the tray surface: in a tray bar, or a depot chain's first bar.
class TTarjotinItem : public TCustomVisualItem {
 public:
  explicit TTarjotinItem(TTarjotinCtrl* Owner);
  ~TTarjotinItem() override;

  TTarjotinCtrl* Parent() const { return FParent; }
  void SetParent(TTarjotinCtrl* Value) { FParent = Value; }
  TPalkki* Palkki() const { return FPalkki; }
  void SetPalkki(TPalkki* Value) { FPalkki = Value; }
  // Its own bar in a tray; every bar of the chain in the depot.
  const std::vector<TPalkki*>& Palkit() const { return FPalkit; }
  TMurtoLuku Vvt() const { return FVvt; }
  void SetVvt(TMurtoLuku Value) { FVvt = Value; }
  bool TarjotinPalkki() const { return FTarjotinPalkki; }
  TPalkkiKetju* Ketju() const { return FKetju; }
  void SetKetju(TPalkkiKetju* Value) { FKetju = Value; }

  void Init();
  void InitCaption1();
  void InitCaptions23();
  // Shared resources with the selected group, on line 2 (0 empties it).
  void SetTuplia(int Lkm);

  TColor FrameColor(TColor FillColor) const override;
  int CaptionWidth() override;
  int CaptionHeight() override;
  bool SamaKurssi(const TCustomVisualItem* Vertaa) const override;

 private:
  TTarjotinCtrl* FParent = nullptr;
  TVakriViite<TPalkki> FPalkki;
  std::vector<TPalkki*> FPalkit;
  TMurtoLuku FVvt = MurtoEmpty();
  bool FTarjotinPalkki = false;
  TPalkkiKetju* FKetju = nullptr;
};

// A group on the levelling surface.
class TTarjotinTasoitusItem : public TTarjotinItem {
 public:
  explicit TTarjotinTasoitusItem(TTarjotinCtrl* Owner);
  bool Tasoitettava() const { return FTasoitettava; }
  void SetTasoitettava(bool Value) { FTasoitettava = Value; }
  void GetPaintColors(TColor& PenColor, TColor& BrushColor, TColor& FontColor) const override;

 private:
  bool FTasoitettava = false;
};

// ===========================================================================
// The surface
// ===========================================================================

using TTarjotinItemEvent = std::function<void(TTarjotinCtrl* Sender, TTarjotinItem* Item)>;

class TTarjotinCtrl : public TCustomControl {
 public:
  explicit TTarjotinCtrl(TComponent* AOwner = nullptr);
  ~TTarjotinCtrl() override;

  // ---- building (the host adds the items chain by chain)
  // Takes ownership of Source.
  void AddDragItem(TTarjotinItem* Source);
  void Clear();
  void ClearAll();
  void ClearBoxes();
  void ClearTausta();
  void RearrangeItems(bool DoPaint);

  int DragItemCount() const { return static_cast<int>(FDragItems.size()); }
  TTarjotinItem* DragItem(int Index) const { return FDragItems[static_cast<size_t>(Index)].get(); }
  int KetjuBoxCount() const { return static_cast<int>(FKetjuBoxit.size()); }
  TTarjotinKetjuBox* KetjuBox(int Index) const { return FKetjuBoxit[static_cast<size_t>(Index)].get(); }
  int AlueBoxCount() const { return static_cast<int>(FAlueBoxit.size()); }
  TTarjotinAlueBox* AlueBox(int Index) const { return FAlueBoxit[static_cast<size_t>(Index)].get(); }

  // ---- lookups (control coordinates)
  TTarjotinItem* ItemAt(int X, int Y) const;
  TPalkki* PalkkiAt(int X, int Y) const;
  TTarjotinAlueBox* AlueBoxAt(int X, int Y) const;
  TTarjotinKetjuBox* KetjuBoxAt(int X, int Y) const;
  bool TarjotinAlueAt(int X, int Y) const;
  TPalkki* OrigPalkkiAt(int X, int Y) const;
  TPalkki* FindOrigPalkkiAt(int X, int Y) const;
  int FindItem(const TTarjotinItem* Item) const;
  // The chain boxes of the area's weekly hours (every one for nullptr).
  std::vector<TTarjotinKetjuBox*> GetAlueenKetjuBoxit(const TTarjotinAlueBox* AlueBox) const;
  TPalkkiKetju* SelectedKetju() const;
  // For the lesson editor: the selected group's bar, else the selected chain.
  std::vector<TObject*> GetEditoitavat() const;

  // ---- collapsing
  void HideAlueBox(TTarjotinAlueBox* AlueBox, bool Hide);
  bool IsHiddenAlueBox(const TTarjotinAlueBox* AlueBox) const;
  void ClearHiddenAreas();

  // ---- selection
  TTarjotinItem* SelectedItem() const { return FSelectedItem; }
  void SetSelectedItem(TTarjotinItem* Value);
  TTarjotinKetjuBox* SelectedKetjuBox() const { return FSelectedKetjuBox; }
  void SetSelectedKetjuBox(TTarjotinKetjuBox* Value);
  TTarjotinAlueBox* SelectedAlueBox() const;
  void SetSelectedAlueBox(TTarjotinAlueBox* Value) { FSelectedAlueBox = Value; }
  void ClearSelection();
  void SelectPalkki(TPalkki* Palkki);
  void SelectTarjotinKetju(TPalkki* OrigPalkki);

  // ---- what a running drag carries
  TTarjotinKetjuBox* DragKetjuBox() const { return FDragKetjuBox; }
  TPalkki* DragPalkki() const { return FDragPalkki; }
  bool VarikkoDrag() const { return FVarikkoDrag; }
  bool SingleDrag() const { return FSingleDrag; }
  bool KetjuDrag() const { return FKetjuDrag; }

  // ---- virtual decisions
  virtual TColor GetItemColor(TTarjotinItem* Item);
  virtual bool MouseDownLocked();
  virtual bool CanBeginDrag();
  // What the hint says of a locked group under the press.
  virtual QString LukittuVihje() const;

  // ---- properties
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& Value);
  TSafeTList* Tarjottimet() const { return FTarjottimet; }
  void SetTarjottimet(TSafeTList* Value) { FTarjottimet = Value; }
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  bool RivitaVarikko() const { return FRivitaVarikko; }
  void SetRivitaVarikko(bool Value) { FRivitaVarikko = Value; }
  TKestoMoodi KestoMode() const { return FKestoMode; }
  void SetKestoMode(TKestoMoodi Value);
  TJaksoJarj* JaksoJarj() const { return FJaksoJarj; }
  void SetJaksoJarj(TJaksoJarj* Value) { FJaksoJarj = Value; }
  bool NaytaTuplat() const { return FNaytaTuplat && !FOpintojaksoTarjotin; }
  void SetNaytaTuplat(bool Value) { FNaytaTuplat = Value; }
  bool NollaaTarjotin() const { return FNollaaTarjotin; }
  void SetNollaaTarjotin(bool Value) { FNollaaTarjotin = Value; }
  bool OpintojaksoTarjotin() const { return FOpintojaksoTarjotin; }
  void SetOpintojaksoTarjotin(bool Value) { FOpintojaksoTarjotin = Value; }
  bool HuomioiLasnaolot() const { return FHuomioiLasnaolot; }
  int SplitterPos() const { return FSplitterPos; }
  void SetSplitterPos(int Value) { FSplitterPos = Value; }
  int HissiPlus() const { return FHissiPlus; }
  int HissiLev() const { return FHissiLev; }
  TQuorScrollBar* Hissi() const { return FHissi; }
  TVirtualHSplitter* Splitter() const { return FSplitter; }
  bool SplitterReady() const { return FSplitterReady; }
  TPoint CursorPos() const { return FCursorPos; }
  TPoint MouseDownPos() const { return FMouseDownPos; }
  bool VarikkoMouseDown() const { return FVarikkoMouseDown; }
  int TarjHeight = 0;
  int TarjWidth = 0;
  int ItemHeight = 0;
  int VarikkoItemHeight = 0;

  bool EnableHighLights = true;
  bool NaytaOpe = true;
  bool NaytaLk = true;
  bool EnableDrag = true;
  bool EnableKetjuSelect = true;
  bool NaytaKurTypeVari = false;
  bool NaytaSijTypeVari = false;
  bool NaytaOpeVari = false;
  bool ShowVarikko = true;
  bool ShowTarjotinInfo = true;
  int MaxItemLeveys = 0;
  bool NaytaTaulukko = false;

  // ---- events
  TNotifyEvent OnDeleteKeyDown;
  TNotifyEvent OnSelectKetju;
  TNotifyEvent OnSelectItem;
  TNotifyEvent OnBeforeArrangeItems;
  TNotifyEvent OnAfterArrangeItems;
  TTarjotinItemEvent OnItemAdd;
  TTarjotinItemEvent OnItemPopUp;

  // ---- input (the layer calls these; public so hosts and tests can drive them)
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override;
  void DragDrop(TObject* Source, int X, int Y) override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  void TarjotinDblClick(TObject* Sender);
  void TarjotinKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  // The hint the mouse position asks for (Part of every mouse move).
  void UpdateHint();
  bool IsVisibleRange(int ATop, int AHeight) const;
  // Paints everything into the off-screen bitmap (what Paint copies).
  void PaintBitmap();
  // The rendered picture of the last paint.
  TBitmap* Bitmap() const { return FTmpBitMap.get(); }

 protected:
  void Paint() override;
  void Resize() override;
  void UpdateHissi();
  void ClearBitmap();
  int MaxTarjotinItemWidth();
  void CheckSplitter(int X);
  void BeginSplitterDrag();
  void EndSplitterDrag();
  bool IsVarikkoScrollPoint(int X, int Y) const;
  // Keeps the layout's running state.
  struct TAsettelu;
  void AloitaAlue(TAsettelu& A, const QString& Otsikko, TMurtoLuku Vvt);
  int SuljeAlue(TAsettelu& A);
  void AloitaKetju(TAsettelu& A, TTarjotinItem* Item, const QString& Otsikko, const TTarjotin* Tarjotin);
  void SuljeKetju(TAsettelu& A);
  void SijoitaTarjotinItem(TAsettelu& A, TTarjotinItem* Item);
  void SijoitaVarikkoItem(TAsettelu& A, TTarjotinItem* Item);

  bool FHuomioiLasnaolot = true;

 private:
  friend class TTarjotinItem;
  void HissiChange(TObject* Sender);

  QString FCaption;
  std::vector<std::unique_ptr<TTarjotinItem>> FDragItems;
  std::vector<std::unique_ptr<TTarjotinKetjuBox>> FKetjuBoxit;
  std::vector<std::unique_ptr<TTarjotinAlueBox>> FAlueBoxit;
  std::unique_ptr<TSafeStringList> FAlueetHide;
  TSafeTList* FTarjottimet = nullptr;
  TTarjotinItem* FSelectedItem = nullptr;
  TTarjotinKetjuBox* FSelectedKetjuBox = nullptr;
  TTarjotinAlueBox* FSelectedAlueBox = nullptr;
  TTarjotinKetjuBox* FDragKetjuBox = nullptr;
  TVakriViite<TPalkki> FDragPalkki;
  bool FVarikkoDrag = false;
  bool FSingleDrag = false;
  bool FKetjuDrag = false;
  // The dragged bar by object index: the host's drop may free the bar.
  uint32_t FDragPalkkiIdx = 0;
  TVakriKoulu* FKoulu = nullptr;
  bool FRivitaVarikko = true;
  TPoint FCursorPos;
  int FClientWidth = 0;
  TKestoMoodi FKestoMode;
  TVakriViite<TJaksoJarj> FJaksoJarj;
  bool FNaytaTuplat = false;
  TQuorScrollBar* FHissi = nullptr;
  int FHissiPlus = 0;
  int FHissiLev = 20;
  std::unique_ptr<TBitmap> FTmpBitMap;
  int FSplitterPos = 250;
  bool FSplitterReady = false;
  TVirtualHSplitter* FSplitter = nullptr;
  TPoint FMouseDownPos;
  bool FVarikkoMouseDown = false;
  bool FNollaaTarjotin = false;
  bool FOpintojaksoTarjotin = false;
  // A second pass of the layout runs (a depot scroll was clamped).
  int FUudelleen = 0;
};

// The levelling window's surface: plain item colours, groups locked in the
// data cannot be dragged.
class TTarjotinTasoitusCtrl : public TTarjotinCtrl {
 public:
  explicit TTarjotinTasoitusCtrl(TComponent* AOwner = nullptr);
  TColor GetItemColor(TTarjotinItem* Item) override;
  bool MouseDownLocked() override;
  bool CanBeginDrag() override;
  QString LukittuVihje() const override;
};
