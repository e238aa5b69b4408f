/*
 * Runs the colour settings window: seven tabs, each with its own grid, of which only the one
 * matching the tab index is visible. Selected rows go through MuutaVari to the colour dialog and
 * on to the MuutaVarit functions, after which Refresh refills the grids from the shared colour
 * table and the school. Rebuilding rows loses the selection, so MuistaValinnat must run before a
 * refill, which then puts the saved buffer back into the active grid. The update timer drives the
 * same pair around each change of data. The school has to be set before the window is shown,
 * because DoShow hands it to the grids.
 */
#include "vakri/views/VakriVariForm.h"

#include <QApplication>
#include <QStringList>

#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "controls/LargeFonts.h"
#include "platform/Controls.h"
#include "platform/StringList.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "vakri/model/VakriUser.h"

TVariForm::TVariForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("VariForm"));
  SetCaption(LocText(122, QStringLiteral("Värit")));
  SetFormStyle(fsStayOnTop);
  SetBorderStyle(bsSizeable);
  SetClientSize(ScaleByDpi(760), ScaleByDpi(420));

  AlaPaneeli = new TPanel(this);
  AlaPaneeli->SetName(QStringLiteral("AlaPaneeli"));
  AlaPaneeli->SetHeight(ScaleByDpi(36));
  AlaPaneeli->SetAlign(alBottom);
  AlaPaneeli->SetCaption(QString());
  AlaPaneeli->SetParent(this);

  Palauta = new TButton(this);
  Palauta->SetName(QStringLiteral("Palauta"));
  Palauta->SetCaption(LocText(3000, QStringLiteral("Palauta Vakrin oletusvärit")));
  Palauta->SetBounds(ScaleByDpi(6), ScaleByDpi(6), ScaleByDpi(170), ScaleByDpi(25));
  Palauta->SetParent(AlaPaneeli);
  Palauta->OnClick = [this](TObject* s) { PalautaClick(s); };

  NaytaVainMuokattavat = new TCheckBox(this);
  NaytaVainMuokattavat->SetName(QStringLiteral("NaytaVainMuokattavat"));
  NaytaVainMuokattavat->SetCaption(LocText(2999, QStringLiteral("Näytä vain muokattavat värit")));
  NaytaVainMuokattavat->SetBounds(ScaleByDpi(186), ScaleByDpi(10), ScaleByDpi(200), ScaleByDpi(17));
  NaytaVainMuokattavat->SetParent(AlaPaneeli);
  NaytaVainMuokattavat->OnClick = [this](TObject* s) { NaytaVainMuokattavatClick(s); };

  Peruuta = new TButton(this);
  Peruuta->SetName(QStringLiteral("Peruuta"));
  Peruuta->SetCaption(LocText(4, QStringLiteral("Sulje")));
  // Placed from the panel's right edge: 81 is the button's width of 75 plus a margin of 6. The
  // panel must therefore have its parent and width by now; the anchors keep the distance when the
  // window is resized.
  Peruuta->SetBounds(AlaPaneeli->ClientWidth() - ScaleByDpi(81), ScaleByDpi(6), ScaleByDpi(75), ScaleByDpi(25));
  Peruuta->SetAnchors(TAnchors{akRight, akTop});
  Peruuta->SetParent(AlaPaneeli);
  Peruuta->OnClick = [this](TObject* s) { PeruutaClick(s); };
  // Esc closes the window as "Sulje" does.
  Peruuta->SetCancel(true);

  VariMemo = new TMemo(this);
  VariMemo->SetName(QStringLiteral("VariMemo"));
  VariMemo->SetReadOnly(true);
  VariMemo->SetWidth(ScaleByDpi(220));
  VariMemo->SetAlign(alRight);
  VariMemo->SetParent(this);

  Tab = new TTabControl(this);
  Tab->SetName(QStringLiteral("Tab"));
  Tab->SetAlign(alClient);
  Tab->SetParent(this);
  // The captions must stand in the same order as the grids in FListat, since a tab's index is used
  // directly as the index of its grid.
  TStringList tabit;
  tabit.Add(LocText(3263, QStringLiteral("Vakrin värit")));
  tabit.Add(LocText(6, QStringLiteral("Opettajat")));
  tabit.Add(LocText(19, QStringLiteral("Opetustilat")));
  tabit.Add(LocText(41, QStringLiteral("Henkilökunta")));
  tabit.Add(LocText(40, QStringLiteral("Muut resurssit")));
  tabit.Add(LocText(148, QStringLiteral("Kurssityypit")));
  tabit.Add(LocText(190, QStringLiteral("Sijoitustyypit")));
  Tab->SetTabs(tabit);
  Tab->OnChange = [this](TObject* s) { TabChange(s); };

  CDialog = new TColorDialog(this);

  // The second argument tells which kind of rows a grid shows; the four resource tabs share one
  // kind. Created with a null owner, so the destructor has to free them.
  FYleLista = UusiVariTiedotLista(nullptr, vllYleiset);
  FOpeLista = UusiVariTiedotLista(nullptr, vllResurssit);
  FHneLista = UusiVariTiedotLista(nullptr, vllResurssit);
  FHloLista = UusiVariTiedotLista(nullptr, vllResurssit);
  FMuuLista = UusiVariTiedotLista(nullptr, vllResurssit);
  FKurLista = UusiVariTiedotLista(nullptr, vllKurssiTyypit);
  FSijLista = UusiVariTiedotLista(nullptr, vllSijoitusTyypit);
  FListat = {FYleLista, FOpeLista, FHneLista, FHloLista, FMuuLista, FKurLista, FSijLista};
  for (TVariTiedotLista* l : FListat) {
    l->Kontrolli()->SetAlign(alClient);
    l->Kontrolli()->SetParent(Tab);
  }
  // Every tab's grid changes its own rows' colours.
  for (TVariTiedotLista* l : FListat) l->OnChangeColor = [this, l](TObject*) { MuutaVari(l); };
}

TVariForm::~TVariForm() {
  // The registered callbacks capture this form, so they are removed before anything they touch is
  // torn down. The timer itself may already be gone, hence the null test.
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->FreeUpdateOlio(this);
  // The grids have no owner: free them before the tab control goes.
  for (TVariTiedotLista*& l : FListat) {
    delete l->Kontrolli();
    l = nullptr;
  }
}

// Returns null when no tab is chosen (index -1) or the index lies beyond the grids, so callers
// test the result.
TVariTiedotLista* TVariForm::AktiivinenLista() const {
  const int i = Tab->TabIndex();
  return i >= 0 && i < static_cast<int>(FListat.size()) ? FListat[static_cast<size_t>(i)] : nullptr;
}

void TVariForm::DoShow() {
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) {
    // Dropping an earlier registration first keeps a window that is shown again from being
    // registered twice.
    t->FreeUpdateOlio(this);
    TUpdateOlio* u = t->AddUpdateOlio(this);
    u->OnBeforeChange = [this](TObject*) { MuistaValinnat(); };
    u->OnAfterChange = [this](TObject*) { Refresh(); };
  }
  // The grids need the school before Refresh gives them rows.
  for (TVariTiedotLista* l : FListat) l->SetVariKoulu(FKoulu);
  const bool loki = TLog::Level() > llNone;
  VariMemo->SetVisible(loki);
  // Without the memo the window gives up its share of the width: 760 less the memo's 220 leaves
  // 540.
  if (!loki) SetWidth(ScaleByDpi(540));
  Refresh();
  Tab->SetTabIndex(0);
  // Called directly so that the first grid and the buttons are set up whether or not setting the
  // index raised OnChange.
  NaytaTab(0);
  TForm::DoShow();
}

void TVariForm::DoClose(TCloseAction& action) {
  TForm::DoClose(action);
  // Hiding is turned into freeing, so a closed window is not kept for reuse and callers must not
  // hold on to its pointer. Other actions pass through unchanged.
  if (action == caHide) action = caFree;
}

void TVariForm::MuistaValinnat() {
  // With no active grid the earlier buffer is left as it was.
  if (TVariTiedotLista* l = AktiivinenLista()) FValitutVaritBuffer = l->ValitutOliotBuffer();
}

void TVariForm::PaivitaYleiset() {
  // Rebuilding the list drops the previous items, and the grid rows hold raw pointers to them. The
  // rows must therefore be refilled at once, with nothing using the old pointers in between.
  LuoVariLista(FKoulu, FYleVarit);
  int n = 0;
  for (const auto& v : FYleVarit) {
    // The row number n grows only for items that are shown, so the filter leaves no gaps: with the
    // box ticked, 9 of the 42 items fill rows 0 to 8.
    if (NaytaVainMuokattavat->Checked() && !v->FEnabled) continue;
    FYleLista->LisaaRivi(v.get(), n++);
  }
  FYleLista->TyhjaaRivit(n);
  // The buffer holds the selection of one grid only, the active one, so no other grid may be given
  // it.
  if (AktiivinenLista() == FYleLista) FYleLista->SetValitutOliotBuffer(FValitutVaritBuffer);
}

void TVariForm::Refresh() {
  PaivitaYleiset();
  // A null list, as when there is no school, adds no rows and leaves n at 0, so the grid is
  // emptied rather than left with old objects.
  auto tayta = [this](TVariTiedotLista* l, TSafeTList* oliot) {
    int n = 0;
    if (oliot)
      for (int i = 0; i < oliot->Count(); ++i) l->LisaaRivi(oliot->Items(i), n++);
    l->TyhjaaRivit(n);
    if (AktiivinenLista() == l) l->SetValitutOliotBuffer(FValitutVaritBuffer);
  };
  tayta(FOpeLista, FKoulu ? FKoulu->Opettajat() : nullptr);
  tayta(FHneLista, FKoulu ? FKoulu->Huoneet() : nullptr);
  tayta(FHloLista, FKoulu ? FKoulu->Henkilokunta() : nullptr);
  tayta(FMuuLista, FKoulu ? FKoulu->MuutResurssit() : nullptr);
  tayta(FKurLista, FKoulu ? FKoulu->KurssiTyypit() : nullptr);
  tayta(FSijLista, FKoulu ? FKoulu->SijoitusTyypit() : nullptr);
  PaivitaMemo();
  TScreen& s = TScreen::Instance();
  // Other windows may paint with the same colours, so each form on the screen is asked to redraw,
  // not just this one.
  for (int i = 0; i < s.FormCount(); ++i)
    if (TCustomForm* f = s.Forms(i)) f->Invalidate();
}

void TVariForm::PaivitaMemo() {
  if (TLog::Level() <= llNone) return;
  QStringList rivit;
  // Lists every item, also those the check box hides from the grid. Colours are printed as signed
  // 32-bit numbers, so 0x8000000F appears as -2147483633.
  for (const auto& v : FYleVarit)
    rivit << QStringLiteral("%1: %2").arg(v->Caption()).arg(static_cast<int32_t>(v->FColor));
  VariMemo->SetText(rivit.join(QStringLiteral("\r\n")));
}

void TVariForm::NaytaTab(int n) {
  for (size_t i = 0; i < FListat.size(); ++i) FListat[i]->Kontrolli()->SetVisible(static_cast<int>(i) == n);
  // Restoring the defaults and filtering concern the program's own colours only, so both controls
  // appear just on the first tab and only for a user allowed to make changes.
  const bool yleiset = n == 0 && VakriUser() != nullptr && VakriUser()->SallittuChange();
  Palauta->SetVisible(yleiset);
  NaytaVainMuokattavat->SetVisible(yleiset);
  // Focus is moved only when the grid can take it, which may not be so while the window is still
  // being shown.
  if (n >= 0 && n < static_cast<int>(FListat.size()) && FListat[static_cast<size_t>(n)]->Kontrolli()->CanFocus())
    FListat[static_cast<size_t>(n)]->Kontrolli()->SetFocus();
}

void TVariForm::TabChange(TObject*) { NaytaTab(Tab->TabIndex()); }

// Release rather than delete, because the button's own click handler is still running inside this
// form.
void TVariForm::PeruutaClick(TObject*) { Release(); }

void TVariForm::PalautaClick(TObject*) {
  MuistaValinnat();
  if (PalautaOletusVarit(FKoulu)) {
    Refresh();
    RepaintAllForms();
  }
}

void TVariForm::NaytaVainMuokattavatClick(TObject*) {
  // Only the first grid is refilled, since the filter does not affect the others.
  MuistaValinnat();
  PaivitaYleiset();
}

void TVariForm::MuutaClick(TObject*) {
  if (TVariTiedotLista* l = AktiivinenLista()) MuutaVari(l);
}

void TVariForm::MuutaVari(TVariTiedotLista* Lista) {
  // The rows are untyped pointers to the objects the grid was filled with; an empty selection ends
  // here without opening the dialog.
  const auto valitut = Lista->ValitutRivit();
  if (valitut.empty()) return;
  // An update while the dialog is open would rebuild the rows collected
  // above; the change waits until the colour has been given.
  TVakriHiljaa hiljaa;
  // Only the starting colour: this window's dialog keeps the user's own
  // custom colours.
  CDialog->SetOptions(TColorDialogOptions{cdFullOpen});
  CDialog->SetColor(Lista->MuutettavaColor());
  if (!CDialog->Execute()) return;
  MuistaValinnat();
  // The casts below must match what was given to LisaaRivi: the first grid holds TVakriVari items,
  // the others hold school objects derived from TVakriBaseClass.
  if (Lista == FYleLista) {
    std::vector<TVakriVari*> varit;
    for (void* o : valitut) varit.push_back(static_cast<TVakriVari*>(o));
    if (MuutaVarit(FKoulu, varit, CDialog->Color())) {
      // Refresh recreates the items of the first grid, so the pointers in varit and valitut must
      // not be used after this.
      Refresh();
      // The change feed reaches only what the server sent: every open
      // window paints itself in the new colours now.
      RepaintAllForms();
    }
  } else {
    std::vector<TVakriBaseClass*> oliot;
    for (void* o : valitut) oliot.push_back(static_cast<TVakriBaseClass*>(o));
    // The change feed refreshes a registered form; one that is not gets
    // its grids filled here.
    if (MuutaVarit(FKoulu, oliot, CDialog->Color())) {
      Refresh();
      RepaintAllForms();
    }
  }
  PaivitaMemo();
}
