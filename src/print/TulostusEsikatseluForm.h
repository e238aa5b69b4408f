// The one print-preview window of the program: pages through the laid-out
// pages of its page driver, zooms, fits itself on the screen and prints
// the current page (with its continuation pages) or all sheets.
#pragma once

#include <QString>
#include <memory>

#include "platform/Forms.h"

class TScrollBox;
class TMainMenu;
class TMenuItem;
class TActionList;
class TAction;
class TBitmap;
class TTulostusCanvas;
class TTulostaja;
class TTulostusTaulu;
class TVirtualPrinter;

class TEsikatseluForm : public TForm {
 public:
  explicit TEsikatseluForm(TComponent* Owner = nullptr);
  ~TEsikatseluForm() override;

  TScrollBox* ScrollBox = nullptr;
  TMainMenu* MainMenu = nullptr;
  TMenuItem* MenuClose = nullptr;
  TMenuItem* MenuFirst = nullptr;
  TMenuItem* MenuPrev = nullptr;
  TMenuItem* MenuNext = nullptr;
  TMenuItem* MenuLast = nullptr;
  TMenuItem* MenuPage = nullptr;
  TMenuItem* MenuPrint = nullptr;
  TMenuItem* MenuPrintAll = nullptr;
  TMenuItem* MenuAsetukset = nullptr;
  TMenuItem* MenuUpdate = nullptr;
  TMenuItem* MenuAutoUpdate = nullptr;
  TMenuItem* MenuZoom = nullptr;
  TActionList* ActionList1 = nullptr;
  TAction* ZoomUp = nullptr;
  TAction* ZoomDown = nullptr;
  TAction* Zoom100 = nullptr;
  TAction* ZoomNumUp = nullptr;
  TAction* ZoomNumDown = nullptr;
  TAction* ZoomNum100 = nullptr;

  int CurrentPage() const { return FCurrentPage; }
  void SetCurrentPage(int Value) { FCurrentPage = Value; }
  TTulostusCanvas* TulostusCanvas() const { return FTulostusCanvas; }
  // The paper control's page driver.
  TTulostaja* Tulostaja() const;
  const QString& TulosteNimi() const { return FTulosteNimi; }
  void SetTulosteNimi(const QString& Value) { FTulosteNimi = Value; }
  int TulosteRyhma() const { return FTulosteRyhma; }
  void SetTulosteRyhma(int Value) { FTulosteRyhma = Value; }
  TMenuItem* MenuPoista() const { return FMenuPoista; }
  bool UpdateEnabled() const { return FUpdateEnabled; }
  void SetUpdateEnabled(bool Value) { FUpdateEnabled = Value; }
  int Zoom() const { return FZoom; }
  void SetZoom(int Value);
  TBitmap* TmpBitMap() const { return FTmpBitMap.get(); }

  TNotifyEvent OnClose;
  TNotifyEvent OnPrintAll;
  TNotifyEvent OnZoomAll;
  TNotifyEvent OnBeforeTulostaPrintterille;
  TNotifyEvent OnAfterTulostaPrintterille;
  TNotifyEvent OnAutoUpdate;
  TNotifyEvent OnUpdate;

  void Init();
  void UpdateTuloste();
  // Sizes the paper by the zoom and the window around it.
  void AdjustPaper();
  void EnableShortCuts(bool OnOff);
  void ShowPrinterMenu();
  void ShowPdfPrintMenu(TNotifyEvent PrintEvent);
  void ShowPoistoTulArkMenu(TNotifyEvent PoistoEvent);
  int KysySivu();

  // --- handlers
  void FormShow();
  void Navigoi(TObject* Sender);
  void MenuCloseClick(TObject* Sender);
  void MenuPrintClick(TObject* Sender);
  void MenuZoomClick(TObject* Sender);
  void MenuUpdateClick(TObject* Sender);
  void MenuAutoUpdateClick(TObject* Sender);
  // The paper control's paint; also called directly.
  void PaperPaint(TObject* Sender);

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;
  bool DialogKey(TVirtualKey Key, TShiftState Shift) override;

 private:
  void SizePaper();
  void CreateZoomMenu();
  void CreatePageMenu();
  void FitToWorkArea();
  void UpdateCaption();
  void InitAutoUpdateMenu();
  void ShowAutoUpdateNotice();
  void MenuTulostinClick(TObject* Sender);
  void ScrollBoxMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled);
  bool PrinterExists() const;

  TTulostusCanvas* FTulostusCanvas = nullptr;
  int FCurrentPage = 0;
  QString FTulosteNimi;
  int FTulosteRyhma = 0;
  TMenuItem* FMenuTulostin = nullptr;
  TMenuItem* FMenuPoista = nullptr;
  TMenuItem* FMenuPoistaValittu = nullptr;
  TMenuItem* FMenuPoistaKaikki = nullptr;
  TMenuItem* FMenuTulostaPdf = nullptr;
  int FZoom = 100;
  std::unique_ptr<TBitmap> FTmpBitMap;
  bool FRePaint = true;
  bool FUpdateEnabled = false;
};

// True at start; false once the automatic-refresh notice was considered.
extern bool AutoUpdateNoticePending;

// The device print jobs of the preview go to; null (the default) is the
// global printer. Tests put a recording device here.
TVirtualPrinter* SetEsikatseluTulostin(TVirtualPrinter* Laite);

// Lays a printout out into the preview's page driver.
void SivutaEsikatseluun(TTulostusTaulu& Taulu, TEsikatseluForm& Esikatselu);
// Lays the printout out and shows it modally in a new preview window with
// its printer menu.
void NaytaEsikatselu(TTulostusTaulu& Taulu, TCustomForm* Parent = nullptr);
