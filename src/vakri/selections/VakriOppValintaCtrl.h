// The choice view of the course-selection window: the groups of one student's
// targets as small boxes inside period and chain boxes, and the panel that
// fills it from the students' choices query.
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
#include "vakri/trays/VakriDragDropTarjotin.h"
#include "vakri/model/VakriViite.h"

class TCheckBox;
class TEdit;
class TGroupBox;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuorScrollBar;
class TSafeStringList;
class TSafeTList;
class TVakriHaku;
class TValintaCtrl;

// ===========================================================================
// Items and period boxes
// ===========================================================================

class TValintaItem : public TCustomVisualItem {
 public:
  explicit TValintaItem(TValintaCtrl* AOwner);
  ~TValintaItem() override;

  TValintaCtrl* Parent() const { return FParent; }
  void SetParent(TValintaCtrl* Value) { FParent = Value; }
  TPalkki* Palkki() const { return FPalkki; }
  // Fills the captions from the bar and the owner's display switches.
  void SetPalkki(TPalkki* Value);
  const QByteArray& PalkkiCrcBuf() const { return FPalkkiCrcBuf; }
  TMurtoLuku Vvt() const { return FVvt; }
  void SetVvt(TMurtoLuku Value) { FVvt = Value; }
  TVakriValintaState Valinta() const { return FValinta; }
  void SetValinta(TVakriValintaState Value) { FValinta = Value; }
  bool RyhmaMin() const { return FRyhmaMin; }
  void SetRyhmaMin(bool Value) { FRyhmaMin = Value; }
  bool RyhmaMax() const { return FRyhmaMax; }
  void SetRyhmaMax(bool Value) { FRyhmaMax = Value; }

  TColor FrameColor(TColor FillColor) const override;
  void GetPaintColors(TColor& PenColor, TColor& BrushColor, TColor& FontColor) const override;
  int CaptionWidth() override;
  // The fill by the student's state and the size limits.
  TColor FillColor() const;
  TColor TextColor() const;

 private:
  void PaintTaustaValinta(TCanvas* Canvas);

  TValintaCtrl* FParent = nullptr;
  TVakriViite<TPalkki> FPalkki;
  QByteArray FPalkkiCrcBuf;
  TMurtoLuku FVvt = MurtoEmpty();
  TVakriValintaState FValinta = vsEiValintaa;
  bool FRyhmaMax = false;
  bool FRyhmaMin = false;
};

class TJaksoBox : public TCustomTarjotinBox {
 public:
  TJaksoBox();
  TJakso* Jakso() const { return FJakso; }
  // Names the box and sets its collapse key (nullptr: the unperiodised bars).
  void SetJakso(TJakso* Value);
  const QByteArray& CrcBuf() const { return FCrcBuf; }
  const QString& Nimi() const { return FNimi; }

 private:
  TVakriViite<TJakso> FJakso;
  QByteArray FCrcBuf;
  QString FNimi;
};

// ===========================================================================
// The choice view
// ===========================================================================

using TValintaItemEvent = std::function<void(TValintaCtrl* Sender, TValintaItem* Item)>;

class TValintaCtrl : public TCustomControl {
 public:
  explicit TValintaCtrl(TComponent* AOwner = nullptr);
  ~TValintaCtrl() override;

  // The item at Index; one past the end appends a new item.
  TValintaItem* GetItem(int Index);
  // Frees items from the end until Lkm remain.
  void Clear(int Lkm);
  void ClearBoxit();
  void RearrangeItems();
  void SelectItem(TValintaItem* Item);
  TValintaItem* ItemAt(int X, int Y) const;
  TJaksoBox* JaksoBoxAt(int X, int Y) const;
  TTarjotinKetjuBox* KetjuBoxAt(int X, int Y) const;
  // nullptr: every period box.
  void HideJaksoBox(TJaksoBox* JaksoBox, bool Hide);
  bool IsHiddenJaksoBox(const TJaksoBox* JaksoBox) const;
  // For the lesson editor: the selected item's bar, else the selected chain's.
  std::unique_ptr<TSafeTList> GetEditoitavat() const;
  TPalkki* SelectedKetju() const;

  int ItemCount() const { return static_cast<int>(FItems.size()); }
  TValintaItem* Item(int Index) const { return FItems[static_cast<size_t>(Index)].get(); }
  int JaksoBoxCount() const { return static_cast<int>(FJaksoBoxit.size()); }
  TJaksoBox* JaksoBox(int Index) const { return FJaksoBoxit[static_cast<size_t>(Index)].get(); }
  int KetjuBoxCount() const { return static_cast<int>(FKetjuBoxit.size()); }
  TTarjotinKetjuBox* KetjuBox(int Index) const { return FKetjuBoxit[static_cast<size_t>(Index)].get(); }

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  TVakriHaku* Haku() const { return FHaku; }
  void SetHaku(TVakriHaku* Value) { FHaku = Value; }
  TValintaItem* SelectedItem() const { return FSelectedItem; }
  TPalkki* SelectedPalkki() const { return FSelectedItem ? FSelectedItem->Palkki() : nullptr; }
  TTarjotinKetjuBox* SelectedKetjuBox() const { return FSelectedKetjuBox; }
  TJaksoBox* SelectedJaksoBox() const { return FSelectedJaksoBox; }
  TValintaItem* ItemUnderMouse() const { return FItemUnderMouse; }
  bool NaytaLk() const { return FNaytaLk; }
  void SetNaytaLk(bool Value) { FNaytaLk = Value; }
  bool NaytaOpe() const { return FNaytaOpe; }
  void SetNaytaOpe(bool Value) { FNaytaOpe = Value; }
  bool NaytaOpeVari() const { return FNaytaOpeVari; }
  void SetNaytaOpeVari(bool Value) { FNaytaOpeVari = Value; }
  bool NaytaRyhmaKoko() const { return FNaytaRyhmaKoko; }
  void SetNaytaRyhmaKoko(bool Value) { FNaytaRyhmaKoko = Value; }
  bool NaytaTaulukko() const { return FNaytaTaulukko; }
  void SetNaytaTaulukko(bool Value) { FNaytaTaulukko = Value; }
  TKestoMoodi KestoMode() const { return FKestoMode; }
  void SetKestoMode(TKestoMoodi Value) { FKestoMode = Value; }
  int MaxItemLeveys() const { return FMaxItemLeveys; }
  void SetMaxItemLeveys(int Value) { FMaxItemLeveys = Value; }
  int HissiPlus() const { return FHissiPlus; }
  TQuorScrollBar* Hissi() const { return FHissi; }
  TPoint CursorPos() const { return FCursorPos; }
  // The picture of the last paint.
  TBitmap* Bitmap() const { return FTmpBitMap.get(); }
  int TarjHeight = 0;
  int TarjWidth = 0;

  TNotifyEvent OnSelectItem;
  TNotifyEvent OnItemClick;
  TValintaItemEvent OnItemPopUp;

  // ---- input (the layer calls these; public so hosts and tests can drive them)
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  void JaksoBoxDblClick(TObject* Sender);
  void UpdateHint();
  // Paints the visible band into the off-screen bitmap (what Paint copies).
  void PaintBitmap();

 protected:
  void Paint() override;
  void Resize() override;

 private:
  struct TAsettelu;
  void AvaaJaksoBox(TAsettelu& A, TPalkki* Palkki);
  void AvaaKetjuBox(TAsettelu& A, TPalkki* Palkki, const QString& Otsikko);
  void SuljeKetjuBox(TAsettelu& A);
  void SuljeJaksoBox(TAsettelu& A);
  void SijoitaItem(TAsettelu& A, TValintaItem* Item);
  void UpdateHissi();
  bool Nakyvissa(int ATop, int AHeight) const;

  std::vector<std::unique_ptr<TValintaItem>> FItems;
  std::vector<std::unique_ptr<TJaksoBox>> FJaksoBoxit;
  std::vector<std::unique_ptr<TTarjotinKetjuBox>> FKetjuBoxit;
  std::unique_ptr<TSafeStringList> FJaksotHide;
  TValintaItem* FSelectedItem = nullptr;
  TTarjotinKetjuBox* FSelectedKetjuBox = nullptr;
  TVakriHaku* FHaku = nullptr;
  TPoint FCursorPos;
  TJaksoBox* FSelectedJaksoBox = nullptr;
  int FClientWidth = 0;
  bool FNaytaOpe = true;
  bool FNaytaRyhmaKoko = true;
  bool FNaytaTaulukko = true;
  TQuorScrollBar* FHissi = nullptr;
  int FHissiLev = 20;
  int FHissiPlus = 0;
  std::unique_ptr<TBitmap> FTmpBitMap;
  TVakriKoulu* FKoulu = nullptr;
  int FMaxItemLeveys = 0;
  TValintaItem* FItemUnderMouse = nullptr;
  bool FNaytaOpeVari = false;
  bool FNaytaLk = false;
  TKestoMoodi FKestoMode;
};

// ===========================================================================
// The student's choice panel
// ===========================================================================

class TOppilasValinnat : public TCustomControl {
 public:
  explicit TOppilasValinnat(TComponent* AOwner = nullptr);
  ~TOppilasValinnat() override;

  // Builds the child controls; Koulu, KestoMode and OnValintaChanged first.
  void Init();
  void Paivita();
  // Copies of the patterns (either may be nullptr); no refresh.
  void SetFilterit(const TSafeStringList* Nayta, const TSafeStringList* Piilota, bool VainLkAste);
  TValintaItem* SelectedItem() const;
  TPalkki* SelectedPalkki() const;
  TPalkki* SelectedKetju() const;
  std::unique_ptr<TSafeTList> GetEditoitavat() const;
  void SetFocus() override;
  int MinRyhmaKoko() const;
  int MaxRyhmaKoko() const;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  TJakso* Jakso() const { return FJakso; }
  void SetJakso(TJakso* Value) { FJakso = Value; }
  TOppilas* Oppilas() const { return FOppilas; }
  void SetOppilas(TOppilas* Value) { FOppilas = Value; }
  TSafeTList* HakuKohteet() const { return FHakuKohteet; }
  void SetHakuKohteet(TSafeTList* Value) { FHakuKohteet = Value; }
  TKestoMoodi KestoMode() const { return FKestoMode; }
  void SetKestoMode(TKestoMoodi Value) { FKestoMode = Value; }
  void SetNaytaLk(bool Value);
  void SetNaytaOpettajat(bool Value);
  void SetNaytaOpettajanVari(bool Value);
  void SetNaytaRyhmakoot(bool Value);
  void SetNaytaTaulukkona(bool Value);

  TNotifyEvent OnValintaChanged;
  TNotifyEvent OnRyhmaKokoChanged;

  // The child controls (after Init).
  TPanel* AlaPanel = nullptr;
  TPanel* ValPanel = nullptr;
  TGroupBox* RyhmaKoot = nullptr;
  TGroupBox* Nakyvat = nullptr;
  TEdit* MinKoko = nullptr;
  TEdit* MaxKoko = nullptr;
  TLabel* MinKokoLabel = nullptr;
  TLabel* MaxKokoLabel = nullptr;
  TCheckBox* TarjotinChk = nullptr;
  TCheckBox* OpintojajaksoTarjotinChk = nullptr;
  TCheckBox* EiTarjotinChk = nullptr;
  TValintaCtrl* Valitsija = nullptr;
  TPopupMenu* OppValPopUp = nullptr;
  TMenuItem* OminaisuudetItem = nullptr;
  TMenuItem* NaytaOppilaatItem = nullptr;
  TMenuItem* NaytaPuuttuvatItem = nullptr;
  TMenuItem* PiilotaJaksoItem = nullptr;
  TMenuItem* PiilotaKaikkiItem = nullptr;

  // The key filter of the limit edits: digits and backspace pass, Enter
  // reports the limits, anything else is dropped.
  void KokoKeyPress(TObject* Sender, QChar& Key);
  void OppValPopUpPopup(TObject* Sender);
  void PiilotaClick(TObject* Sender);
  void NaytaOppilaatClick(TObject* Sender);
  void NaytaPuuttuvatClick(TObject* Sender);
  void OminaisuudetClick(TObject* Sender);

 protected:
  // The flat frame lies outside the client area: the strips stay inside it.
  void AdjustClientRect(TRect& Rect) const override;

 private:
  void TaytaItem(TValintaItem* Item, TPalkki* Palkki, TPalkkiKetju* Ketju, int Pala);
  bool KetjuNakyy(TPalkkiKetju* Ketju) const;

  TVakriViite<TOppilas> FOppilas;
  TVakriKoulu* FKoulu = nullptr;
  TSafeTList* FHakuKohteet = nullptr;
  int FRyhmaMin = 0;
  int FRyhmaMax = 0;
  std::unique_ptr<TSafeStringList> FFiltterit;
  std::unique_ptr<TSafeStringList> FNotFiltterit;
  bool FVainLkAste = false;
  TVakriViite<TJakso> FJakso;
  TKestoMoodi FKestoMode;
};
