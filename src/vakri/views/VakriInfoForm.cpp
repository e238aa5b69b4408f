#include "vakri/views/VakriInfoForm.h"

#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriInfo.h"
#include "vakri/views/VakriInfoCtrl.h"

TInfoForm::TInfoForm(TComponent* AOwner) : TForm(AOwner) {
  OnShow = [this](TObject*) { FormShow(); };
  OnClose = [this](TObject*, TCloseAction& Action) { FormClose(Action); };
  // A window that only shows a copy closes with Escape, as its opener's
  // other windows do.
  SetKeyPreview(true);
  OnKeyDown = [this](TObject*, TVirtualKey& Key, TShiftState Shift) {
    if (Key == VK_ESCAPE && Shift.Empty()) {
      Key = 0;
      Close();
    }
  };
  FormCreate();
}

TInfoForm::~TInfoForm() { FormDestroy(); }

void TInfoForm::FormCreate() {
  FInit = false;
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) {
    FUpdateOlio = t->AddUpdateOlio(this);
    FUpdateOlio->OnAfterChange = [this](TObject*) { Paivita(); };
  }
  FInfoArea = new TInfoCtrl(this);
  FInfoArea->SetZoomInfo(true);
  FInfoArea->SetParent(this);
  FInfoArea->SetAlign(alClient);
  FInfoArea->CreateInfoArea(QString());
}

void TInfoForm::FormDestroy() {
  // The control goes before the copy it shows.
  delete FInfoArea;
  FInfoArea = nullptr;
  FInfoPanel.reset();
  if (FUpdateOlio)
    if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->FreeUpdateOlio(this);
  FUpdateOlio = nullptr;
}

// After a change of the model the copy is refilled too, not only given the
// source's inputs: the source panel may be hidden and never refill itself.
void TInfoForm::Paivita() { PaintInfo(); }

void TInfoForm::FormShow() { Paivita(); }

void TInfoForm::FormClose(TCloseAction&) {
  if (OnCloseForm) OnCloseForm(this);
}

void TInfoForm::Kloonaa(TCustomInfoPanel* Info) {
  if (!Info) return;
  TCustomInfoPanel* k = Info->Kloonaa(FInfoPanel.get());
  if (k != FInfoPanel.get()) FInfoPanel.reset(k);
  if (!FInit) {
    TInfoPanel* alue = FInfoArea->InfoArea(0);
    alue->SetPanel(FInfoPanel.get());
    FInfoArea->SetEditablePanels(false);
    FInfoArea->ReKalusta();
    FInit = true;
  }
  FOrigInfoPanel = Info;
}

void TInfoForm::PaintInfo() {
  if (!FOrigInfoPanel) return;
  SetCaption(FOrigInfoPanel->Caption());
  // The caption is the window's own: the copy's table has no caption line.
  Kloonaa(FOrigInfoPanel);
  FInfoPanel->FillData();
  if (TInfoPanel* a = FInfoArea->InfoArea(0)) a->PaintArea();
}
