/*
 * Runs the in-place editors of the grid: a white panel laid over the cell holds a text box or a
 * combo box, and a popup menu serves both. The grid positions the panel, fills it through SetTieto
 * and opens it with BeginEdit; keys, menu picks and loss of focus lead to SaveRyhEdit, which hands
 * the storing to the OnSaveText handler. Moving to another cell saves first and then asks the grid
 * to start editing there. The base class keeps the current column, row and object, and the two
 * subclasses differ in how they read and write their control.
 */
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"

#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "platform/Clipboard.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "session/SkCliTalk.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/model/VakriBase.h"

namespace {

// The index is shared by both menu arrays, and the text itself becomes part of the saved template.
// MainMenuPopup compares it exactly, so after changing a string here, templates saved earlier no
// longer get their tick.
const char* const PvmMuodot[8] = {"dd.mm.yyyy - dd.mm.yyyy", "dd.mm. - dd.mm.yyyy", "dd.mm.yy - dd.mm.yy",
                                  "dd.mm. - dd.mm.yy",       "d.m.yyyy - d.m.yyyy", "d.m. - d.m.yyyy",
                                  "d.m.yy - d.m.yy",         "d.m. - d.m.yy"};

bool Sisaltaa(const char* Merkit, QChar C) { return QString::fromLatin1(Merkit).contains(C); }

}  // namespace

// The characters a cell of the column accepts while typed.
bool TRyhSarake::HyvaksyMerkki(QChar C) {
  // EditKeyPress swallows a refused character, so without this a numeric cell could not be
  // corrected with backspace.
  if (C == QChar(8) || C == QChar(13)) return true;
  switch (FSortMuoto) {
    case srtInteger: return Sisaltaa("0123456789", C);
    case srtDecimal:
    // The slash and the space allow fractions such as "1 1/2".
    case srtMurto: return Sisaltaa("0123456789.,/ ", C);
    case srtPvm: return Sisaltaa("0123456789.+-Tt", C);
    default: return true;
  }
}

// ---- the base editor

TCustomSarakeEdit::TCustomSarakeEdit(TCustomRyhCtrl* Grid) : FGrid(Grid) {
  // The panel has no owner, so the destructor has to delete it.
  FTausta = new TPanel(nullptr);
  FTausta->SetBevelInner(bvNone);
  FTausta->SetBevelOuter(bvNone);
  FTausta->SetColor(clWhite);
  FTausta->SetVisible(false);
  CreatePopupMenu();
}

TCustomSarakeEdit::~TCustomSarakeEdit() {
  // The edit control sits inside the panel, so the child is deleted before its parent.
  delete FEditCtrl;
  delete FTausta;
  delete FMainMenu;
}

void TCustomSarakeEdit::CreatePopupMenu() {
  FMainMenu = new TPopupMenu(nullptr);
  FMainMenu->OnPopup = [this](TObject* Sender) { MainMenuPopup(Sender); };
  // Builds an item owned by its parent item and appends it, so the order of the calls is the order
  // of the menu. An empty handler leaves OnClick unset, as for submenus and the separator.
  auto uusi = [](TMenuItem* Emo, const QString& Caption, std::function<void(TObject*)> Toiminto) {
    auto* m = new TMenuItem(Emo);
    m->SetCaption(Caption);
    if (Toiminto) m->OnClick = std::move(Toiminto);
    Emo->Add(m);
    return m;
  };
  TMenuItem* juuri = FMainMenu->Items();
  FPickerMenu = uusi(juuri, LocText(6580, QStringLiteral("Valitse listasta..")), [this](TObject* S) { PickerClick(S); });
  FPickerMenu->SetShortCut(ShortCut(VK_F3, {}));
  FKysyPvmMenu = uusi(juuri, LocText(6471, QStringLiteral("Valitse kalenterista")) + QStringLiteral("..."),
                      [this](TObject* S) { KysyPvmClick(S); });
  FKysyPvmMenu->SetShortCut(ShortCut('D', TShiftState{ssCtrl}));
  FLuoSisaltoMenu = uusi(juuri, LocText(5914, QStringLiteral("Luo sisältö")), nullptr);
  // The template items share one handler, which tells them apart by comparing Sender with the
  // stored pointers.
  auto tunnus = [this](TObject* S) { LuoTunnusClick(S); };
  FLuoLkTunnusMenu = uusi(FLuoSisaltoMenu, LocText(7459, QStringLiteral("Luokan nimi tunnuksena")), tunnus);
  FLuoOppTunnusMenu = uusi(FLuoSisaltoMenu, LocText(7460, QStringLiteral("Opiskelijan nimi tunnuksena")), tunnus);
  FLuoSijPvmTunnusMenu =
      uusi(FLuoSisaltoMenu, LocText(9961, QStringLiteral("Ryhmän opetuksen aikaväli tunnuksena")), nullptr);
  FLuoJakPvmTunnusMenu =
      uusi(FLuoSisaltoMenu, LocText(9577, QStringLiteral("Ryhmän jaksotuksen aikaväli tunnuksena")), nullptr);
  // Each format goes to the same index in both arrays; the popup and click handlers depend on
  // that.
  for (int i = 0; i < 8; ++i) {
    for (TMenuItem* emo : {FLuoSijPvmTunnusMenu, FLuoJakPvmTunnusMenu}) {
      TMenuItem* m = uusi(emo, QString::fromLatin1(PvmMuodot[i]), tunnus);
      m->SetRadioItem(true);
      (emo == FLuoSijPvmTunnusMenu ? FLuoSijPvmTunnusArrMenu : FLuoJakPvmTunnusArrMenu)[static_cast<size_t>(i)] = m;
    }
  }
  FLuoJaksoValiTunnusMenu =
      uusi(FLuoSisaltoMenu, LocText(9659, QStringLiteral("Ryhmän ensimmäinen ja viimeinen jakso tunnuksena")), tunnus);
  FLuoJaksoAlkTunnusMenu =
      uusi(FLuoSisaltoMenu, LocText(9578, QStringLiteral("Ryhmän ensimmäinen jakso tunnuksena")), tunnus);
  FLuoArvKerratMenu = uusi(juuri, LocText(10488, QStringLiteral("Luo uudet arviointikerrat")) + QStringLiteral("..."),
                           [this](TObject* S) { LuoArvKerratClick(S); });
  uusi(juuri, QStringLiteral("-"), nullptr);
  auto leike = [this](TObject* S) { LeikepoytaClick(S); };
  FCutMenu = uusi(juuri, LocText(143, QStringLiteral("Leikkaa")), leike);
  FCutMenu->SetShortCut(ShortCut('X', TShiftState{ssCtrl}));
  FCopyMenu = uusi(juuri, LocText(52, QStringLiteral("Kopioi")), leike);
  FCopyMenu->SetShortCut(ShortCut('C', TShiftState{ssCtrl}));
  FPasteMenu = uusi(juuri, LocText(106, QStringLiteral("Liitä")), leike);
  FPasteMenu->SetShortCut(ShortCut('V', TShiftState{ssCtrl}));
}

int TCustomSarakeEdit::Left() const { return FTausta->Left(); }
int TCustomSarakeEdit::Top() const { return FTausta->Top(); }
int TCustomSarakeEdit::Right() const { return FTausta->Left() + FTausta->Width(); }
int TCustomSarakeEdit::Bottom() const { return FTausta->Top() + FTausta->Height(); }

// Gives the control the editor lies on, not the panel, and nullptr while there is no edit control.
TWinControl* TCustomSarakeEdit::Parent() const { return FEditCtrl ? FTausta->Parent() : nullptr; }

void TCustomSarakeEdit::SetParent(TWinControl* Value) {
  if (!FEditCtrl) return;
  FTausta->SetParent(Value);
  FEditCtrl->SetParent(FTausta);
  FEditCtrl->Font()->SetSize(ScaleByDpi90(8));
}

bool TCustomSarakeEdit::Visible() const { return FEditCtrl && FTausta->Visible(); }

void TCustomSarakeEdit::SetVisible(bool Value) {
  if (FEditCtrl) FTausta->SetVisible(Value);
}

// Handles the vertical place alone; the column's place and width come from UpdatePosition. The
// inner control is moved just when its offset is off, and redrawn when the panel moved or changed
// height.
void TCustomSarakeEdit::SetPosition(int ATop, int AHeight) {
  bool muuttui = false;
  if (FTausta->Top() != ATop || FTausta->Height() != AHeight) {
    FTausta->SetBounds(FTausta->Left(), ATop, FTausta->Width(), AHeight);
    muuttui = true;
  }
  if (FEditCtrl && (FEditCtrl->Left() != EditCtrlLeft() || FEditCtrl->Top() != EditCtrlTop()))
    FEditCtrl->SetBounds(EditCtrlLeft(), EditCtrlTop(), FEditCtrl->Width(), FEditCtrl->Height());
  if (muuttui && FEditCtrl) FEditCtrl->Invalidate();
}

// Fits the panel to its column after a horizontal scroll of HissiPlus. A column with Left 200 and
// Width 80 scrolled by 50 gets left 150 and width 79.
void TCustomSarakeEdit::UpdatePosition(int HissiPlus) {
  if (!FSarake) return;
  int vasen = FSarake->Left() - HissiPlus;
  // The column at the left edge of the view starts at 1 instead of 0. The width then shrinks by
  // one as well, so the right edge stays where it would have been.
  const bool ensimmainen = FSarake->Left() == HissiPlus;
  if (ensimmainen) vasen = 1;
  const int oikea = FGrid->PiirtoRect().Right;
  // A column reaching past the drawing area is cut at its right edge: with left 150, width 80 and
  // the area ending at 200, the panel is 50 wide.
  int leveys = oikea < vasen + FSarake->Width() ? oikea - vasen : FSarake->Width() - 1;
  if (ensimmainen) --leveys;
  const bool muuttui = FTausta->Left() != vasen || FTausta->Width() != leveys;
  FTausta->SetBounds(vasen, FTausta->Top(), leveys, FTausta->Height());
  if (FEditCtrl) {
    FEditCtrl->SetBounds(EditCtrlLeft(), EditCtrlTop(), EditCtrlWidth(), EditCtrlHeight());
    if (muuttui) FEditCtrl->Invalidate();
  }
}

void TCustomSarakeEdit::SaveRyhEdit() {
  if (OnSaveText) OnSaveText(this);
}

// The menu item is passed as the sender because LuoArvKerratClick asks the column for text for
// that sender alone.
void TCustomSarakeEdit::LuoUusiJJarj() { LuoArvKerratClick(FLuoArvKerratMenu); }

// ---- keys

TRyhSarake* TCustomSarakeEdit::NaapuriSarake(int Suunta) {
  TCustomRyhCtrl* g = FSarake ? FSarake->Parent() : nullptr;
  if (!g) return nullptr;
  const int oma = g->Sarakkeet()->IndexOf(FSarake);
  for (int i = oma + Suunta; i >= 0 && i < g->SarakeCount(); i += Suunta) {
    TRyhSarake* s = g->Sarake(i);
    const TSarakeEditMode m = s->EditMode();
    if (s->AllowEdit() && (m == editText || m == editCombo || m == editValinta)) return s;
  }
  return nullptr;
}

// Opens the cell unless the column refuses the row's object. False means nothing was opened, so
// the caller can try another row or leave the key to the control. A row number outside the list
// skips that question and goes straight to StartEdit.
bool TCustomSarakeEdit::AvaaSolu(TRyhSarake* Sarake, int Rivi) {
  TCustomRyhCtrl* g = Sarake ? Sarake->Parent() : nullptr;
  if (!g) return false;
  TSafeTList* rivit = g->Rivit();
  if (Rivi >= 0 && Rivi < rivit->Count() && !Sarake->EditSallittu(static_cast<TObject*>(rivit->Items(Rivi))))
    return false;
  g->StartEdit(Sarake, Rivi);
  g->UpdateScroll(Sarake);
  return true;
}

void TCustomSarakeEdit::EditKeyDown(TObject*, TVirtualKey& Key, TShiftState Shift) {
  // Keys with Shift, Ctrl or Alt stay with the control, so selecting text with Shift and an arrow
  // does not leave the cell.
  if (Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return;
  // Column, row and grid are read before saving, so the move does not depend on what the
  // OnSaveText handler does to the editor's fields.
  TRyhSarake* sarake = FSarake;
  const int rivi = FRiviNro;
  TCustomRyhCtrl* g = sarake ? sarake->Parent() : nullptr;
  if (!g) return;
  switch (Key) {
    case VK_LEFT:
    case VK_RIGHT: {
      const int suunta = Key == VK_LEFT ? -1 : 1;
      // Inside the text the arrow just moves the caret; it changes cell from the edge of the text
      // or when everything is selected.
      if (!ReunallaTaiKaikki(suunta)) return;
      TRyhSarake* s = NaapuriSarake(suunta);
      if (!s) return;
      SaveRyhEdit();
      // The key is swallowed when the neighbour opened; otherwise the control still gets it.
      if (AvaaSolu(s, rivi)) Key = 0;
      return;
    }
    case VK_UP:
    case VK_DOWN: {
      const int suunta = Key == VK_UP ? -1 : 1;
      SaveRyhEdit();
      TSafeTList* rivit = g->Rivit();
      // Rows that refuse editing are skipped: from row 2 going down, a refused row 3 leads to row
      // 4. If no row accepts, the starting row is opened again. The key is swallowed either way,
      // so in a combo the arrows change row and not the choice.
      for (int r = rivi + suunta; r >= 0 && r < rivit->Count(); r += suunta)
        if (AvaaSolu(sarake, r)) {
          Key = 0;
          return;
        }
      AvaaSolu(sarake, rivi);
      Key = 0;
      return;
    }
    case VK_F3: PickerClick(FPickerMenu); return;
    default: return;
  }
}

void TCustomSarakeEdit::EditKeyPress(TObject*, QChar& Key) {
  if (Key == QChar(13)) {
    // A combo tells the column about the pick before the value is saved.
    if (dynamic_cast<TComboSarakeEdit*>(this) && FSarake && FSarake->OnEditClick) FSarake->OnEditClick(this);
    Key = QChar(0);
    TRyhSarake* sarake = FSarake;
    const int rivi = FRiviNro;
    TCustomRyhCtrl* g = sarake ? sarake->Parent() : nullptr;
    SaveRyhEdit();
    if (!g) return;
    const int viimeinen = g->Rivit()->Count() - 1;
    // On the last row Enter stays there: with 5 rows, row 3 goes to 4 and row 4 to 4. Unlike the
    // down arrow, Enter tries just the next row and reopens the current one if that is refused.
    const int seuraava = rivi < viimeinen ? rivi + 1 : viimeinen;
    if (!AvaaSolu(sarake, seuraava)) AvaaSolu(sarake, rivi);
    return;
  }
  if (Key == QChar(27)) {
    Key = QChar(0);
    // Escape drops the typed text. Hiding comes before StopEdit because EditExit ignores a hidden
    // editor, so losing the focus does not save what was cancelled.
    SetVisible(false);
    if (FGrid) FGrid->StopEdit(this);
    return;
  }
  // A zero key is discarded by the control, so the refused character never reaches the text.
  if (FSarake && !FSarake->HyvaksyMerkki(Key)) Key = QChar(0);
}

void TCustomSarakeEdit::EditKeyUp(TObject*, TVirtualKey& Key, TShiftState Shift) {
  // Saves while the cell stays open.
  if (Shift.Contains(ssCtrl) && Key == 83) SaveRyhEdit();
}

void TCustomSarakeEdit::EditExit(TObject*) {
  // Acts just for the grid's current, visible editor; one already hidden or replaced has nothing
  // left to commit.
  if (!FGrid || FGrid->Edit() != this || !Visible()) return;
  // A press or a scroll inside the grid commits on its own.
  const TWinControl* grid = Parent();
  const TCustomForm* f = FEditCtrl ? GetParentForm(FEditCtrl) : nullptr;
  // Walks from the newly focused control up through its parents and leaves without saving if the
  // grid is among them.
  for (const TWinControl* c = f ? f->ActiveControl() : nullptr; c; c = c->Parent())
    if (c == grid) return;
  SaveRyhEdit();
  // Saving may have made the grid switch editors, so OnExit runs only if this one is still
  // current.
  if (OnExit && FGrid->Edit() == this) OnExit(this);
}

// ---- menu

void TCustomSarakeEdit::MainMenuPopup(TObject*) {
  auto* combo = dynamic_cast<TComboSarakeEdit*>(this);
  // A text editor offers the picker when SelkarTalk() holds, a combo regardless of it; both need
  // the column's OnOpenPicker.
  bool picker = FSarake && FSarake->OnOpenPicker && (SelkarTalk() || combo);
  const bool kalenteri = FSarake && FSarake->OnOpenKysyPvm;
  const bool riveja = combo ? combo->Combo()->Items()->Count() > 0 : true;
  int valinta = 0;
  if (auto* t = dynamic_cast<TTextSarakeEdit*>(this)) valinta = t->Edit()->SelLength();
  if (combo) valinta = combo->Combo()->SelLength();
  // Shown by the column's picker; without items it stays, disabled.
  FPickerMenu->SetVisible(picker);
  FPickerMenu->SetEnabled(picker && riveja);
  FKysyPvmMenu->SetEnabled(kalenteri);
  FKysyPvmMenu->SetVisible(kalenteri);
  FCutMenu->SetEnabled(valinta > 0);
  FCopyMenu->SetEnabled(valinta > 0);
  FPasteMenu->SetEnabled(true);
  const bool pohjat = FSarake && FSarake->RyhmaTunnusSarake();
  for (TMenuItem* m : {FLuoLkTunnusMenu, FLuoOppTunnusMenu, FLuoJakPvmTunnusMenu, FLuoSijPvmTunnusMenu,
                       FLuoJaksoAlkTunnusMenu, FLuoJaksoValiTunnusMenu})
    m->SetVisible(pohjat);
  FLuoArvKerratMenu->SetVisible(FSarake && FSarake->ArviointiKerratSarake());
  if (pohjat) {
    // The ticks follow the group's stored template, not the text being typed. An object that is
    // not a TRyhma gives an empty text and no ticks.
    auto* r = dynamic_cast<TRyhma*>(FEditOlio);
    const QString t = r ? r->RyhmaTunnusInfo() : QString();
    FLuoLkTunnusMenu->SetChecked(t == QLatin1String("#CLASSNAME"));
    FLuoOppTunnusMenu->SetChecked(t == QLatin1String("#STUDENTNAME"));
    FLuoJaksoAlkTunnusMenu->SetChecked(t == QLatin1String("#FIRSTPERIOD"));
    FLuoJaksoValiTunnusMenu->SetChecked(t == QLatin1String("#TIMEPERIOD"));
    // The two submenus are ticked by prefix and their formats by the whole text: "#SCHEDULE=d.m.yy
    // - d.m.yy" ticks FLuoSijPvmTunnusMenu and its item at index 6.
    FLuoJakPvmTunnusMenu->SetChecked(t.startsWith(QLatin1String("#TIMETABLE")));
    FLuoSijPvmTunnusMenu->SetChecked(t.startsWith(QLatin1String("#SCHEDULE")));
    for (int i = 0; i < 8; ++i) {
      const QString muoto = QString::fromLatin1(PvmMuodot[i]);
      FLuoJakPvmTunnusArrMenu[static_cast<size_t>(i)]->SetChecked(t == QStringLiteral("#TIMETABLE=") + muoto);
      FLuoSijPvmTunnusArrMenu[static_cast<size_t>(i)]->SetChecked(t == QStringLiteral("#SCHEDULE=") + muoto);
    }
  }
  FLuoSisaltoMenu->SetVisible(pohjat);
}

void TCustomSarakeEdit::PickerClick(TObject*) {
  if (!FSarake || !FSarake->OnOpenPicker) return;
  FSarake->OnOpenPicker(FSarake);
  // Saving waits until the handler returns, so a value it put in the editor is saved with it.
  SaveRyhEdit();
}

void TCustomSarakeEdit::KysyPvmClick(TObject*) {
  if (!FSarake || !FSarake->OnOpenKysyPvm) return;
  FSarake->OnOpenKysyPvm(FSarake);
  SaveRyhEdit();
}

// Writes the template code into the editor, not the name or dates it stands for, and saves at
// once.
void TCustomSarakeEdit::LuoTunnusClick(TObject* Sender) {
  QString pohja;
  if (Sender == FLuoLkTunnusMenu) pohja = QStringLiteral("#CLASSNAME");
  if (Sender == FLuoOppTunnusMenu) pohja = QStringLiteral("#STUDENTNAME");
  if (Sender == FLuoJaksoValiTunnusMenu) pohja = QStringLiteral("#TIMEPERIOD");
  if (Sender == FLuoJaksoAlkTunnusMenu) pohja = QStringLiteral("#FIRSTPERIOD");
  for (int i = 0; i < 8; ++i) {
    const QString muoto = QString::fromLatin1(PvmMuodot[i]);
    if (Sender == FLuoSijPvmTunnusArrMenu[static_cast<size_t>(i)]) pohja = QStringLiteral("#SCHEDULE=") + muoto;
    if (Sender == FLuoJakPvmTunnusArrMenu[static_cast<size_t>(i)]) pohja = QStringLiteral("#TIMETABLE=") + muoto;
  }
  SetTieto(pohja);
  SaveRyhEdit();
}

void TCustomSarakeEdit::LuoArvKerratClick(TObject* Sender) {
  QString teksti;
  if (Sender == FLuoArvKerratMenu && FSarake && FSarake->ArviointiKerratSarake() && FSarake->OnCreateArvKerta)
    teksti = FSarake->OnCreateArvKerta(FSarake);
  SetTieto(teksti);
  SaveRyhEdit();
}

void TCustomSarakeEdit::LeikepoytaClick(TObject* Sender) {
  QString teksti;
  int alku = 0;
  int pituus = 0;
  auto* t = dynamic_cast<TTextSarakeEdit*>(this);
  auto* c = dynamic_cast<TComboSarakeEdit*>(this);
  // The text box has its own clipboard calls; for the combo the same is done by hand on its text
  // and selection.
  if (t) {
    if (Sender == FCopyMenu) t->Edit()->CopyToClipboard();
    if (Sender == FCutMenu) t->Edit()->CutToClipboard();
    if (Sender == FPasteMenu) t->Edit()->PasteFromClipboard();
    return;
  }
  if (!c) return;
  TComboBox* cb = c->Combo();
  teksti = cb->GetText();
  alku = cb->SelStart();
  pituus = cb->SelLength();
  const QString valittu = teksti.mid(alku, pituus);
  if (Sender == FCopyMenu || Sender == FCutMenu) Clipboard()->SetAsText(valittu);
  if (Sender == FCutMenu) {
    // The selected part was copied to valittu above, since remove changes teksti in place.
    cb->SetText(teksti.remove(alku, pituus));
    cb->SetSelStart(alku);
  }
  if (Sender == FPasteMenu) {
    const QString liitetty = Clipboard()->AsText();
    cb->SetText(teksti.replace(alku, pituus, liitetty));
    // The caret lands after the pasted text: replacing 3 characters at position 2 with "xx" puts
    // it at 4.
    cb->SetSelStart(alku + static_cast<int>(liitetty.size()));
    // A pasted text that matches an item also selects it, because GetTieto reads the item index in
    // a choice column.
    const int i = cb->Items()->IndexOf(cb->GetText());
    if (i >= 0) cb->SetItemIndex(i);
  }
}

// ---- text editor

TTextSarakeEdit::TTextSarakeEdit(TCustomRyhCtrl* Grid) : TCustomSarakeEdit(Grid) {
  auto* e = new TEdit(nullptr);
  e->SetBorderStyle(bsNone);
  e->OnKeyDown = [this](TObject* S, TVirtualKey& K, TShiftState Sh) { EditKeyDown(S, K, Sh); };
  e->OnKeyPress = [this](TObject* S, QChar& K) { EditKeyPress(S, K); };
  e->OnKeyUp = [this](TObject* S, TVirtualKey& K, TShiftState Sh) { EditKeyUp(S, K, Sh); };
  e->OnExit = [this](TObject* S) { EditExit(S); };
  // Keeps the parent's font from overriding the sizes set in SetParent and BeginEdit.
  e->SetParentFont(false);
  FEditCtrl = e;
}

TEdit* TTextSarakeEdit::Edit() const { return static_cast<TEdit*>(FEditCtrl); }
int TTextSarakeEdit::EditCtrlHeight() { return FTausta->Height(); }
int TTextSarakeEdit::EditCtrlWidth() { return FTausta->Width() - 2; }

void TTextSarakeEdit::BeginEdit() {
  TEdit* e = Edit();
  e->SetReadOnly(!FEditEnabled);
  // An editor that already has the focus keeps its font and selection, so a repeated call does not
  // disturb typing.
  if (!e->Focused()) {
    int marginaali = EditCtrlLeft();
    if (FSarake) e->Font()->SetSize(FSarake->FontSize(FOrigTieto, marginaali));
    e->SetSelStart(0);
    // With everything selected, typing replaces the old value and an arrow key moves straight to
    // the next cell.
    e->SetSelLength(static_cast<int>(e->GetText().size()));
    if (e->CanFocus()) e->SetFocus();
  }
  e->SetPopupMenu(FMainMenu);
}

// Refreshes the read-only state and the focus but, unlike BeginEdit, leaves the selection alone.
void TTextSarakeEdit::UpdateEdit() {
  TEdit* e = Edit();
  e->SetReadOnly(!FEditEnabled);
  if (!e->Focused() && e->CanFocus()) e->SetFocus();
}

void TTextSarakeEdit::Clear() { Edit()->SetText(QString()); }
QString TTextSarakeEdit::GetTieto() { return Edit()->GetText(); }
void TTextSarakeEdit::SetTieto(const QString& Data) { Edit()->SetText(Data); }

bool TTextSarakeEdit::ReunallaTaiKaikki(int Suunta) {
  TEdit* e = Edit();
  const int pituus = static_cast<int>(e->GetText().size());
  // Also true for empty text, where both lengths are 0, so arrows pass straight through empty
  // cells.
  if (e->SelLength() == pituus) return true;
  return Suunta < 0 ? e->SelStart() == 0 && e->SelLength() == 0 : e->SelStart() == pituus;
}

// ---- combo editor

TComboSarakeEdit::TComboSarakeEdit(TCustomRyhCtrl* Grid) : TCustomSarakeEdit(Grid) {
  auto* c = new TComboBox(nullptr);
  // This style lets the user type text that is not in the list.
  c->SetStyle(csDropDown);
  // Flat, with no bevel of its own: the white panel is the cell's frame.
  c->SetBevelKind(bkFlat);
  c->SetBevelInner(bvNone);
  c->SetBevelOuter(bvNone);
  c->OnSelect = [this](TObject*) {
    if (OnClick) OnClick(this);
  };
  c->OnKeyDown = [this](TObject* S, TVirtualKey& K, TShiftState Sh) { EditKeyDown(S, K, Sh); };
  c->OnKeyPress = [this](TObject* S, QChar& K) { EditKeyPress(S, K); };
  c->OnKeyUp = [this](TObject* S, TVirtualKey& K, TShiftState Sh) { EditKeyUp(S, K, Sh); };
  c->OnExit = [this](TObject* S) { EditExit(S); };
  c->SetParentFont(false);
  FEditCtrl = c;
}

TComboBox* TComboSarakeEdit::Combo() const { return static_cast<TComboBox*>(FEditCtrl); }
// The combo keeps its own height instead of filling the panel as the text box does.
int TComboSarakeEdit::EditCtrlHeight() { return Combo()->Height(); }
int TComboSarakeEdit::EditCtrlWidth() { return FTausta->Width(); }

bool TComboSarakeEdit::TyhjaSallittu() const { return !FSarake || FSarake->SalliTyhjaValinta(); }

void TComboSarakeEdit::BeginEdit() {
  TComboBox* c = Combo();
  if (!c->Focused()) {
    c->SelectAll();
    if (c->CanFocus()) c->SetFocus();
  }
  c->SetPopupMenu(FMainMenu);
}

void TComboSarakeEdit::UpdateEdit() {
  TComboBox* c = Combo();
  if (!c->Focused() && c->CanFocus()) c->SetFocus();
}

void TComboSarakeEdit::Clear() {
  // SetTieto appends to the items, so they have to be emptied before a new cell is filled.
  Combo()->Items()->Clear();
  Combo()->SetText(QString());
}

void TComboSarakeEdit::SetTieto(const QString& Data) {
  TComboBox* c = Combo();
  if (FSarake) {
    // GetVaihtoehdot hands over ownership, and the list is deleted at the end of the block.
    std::unique_ptr<TSafeStringList> l(FSarake->GetVaihtoehdot());
    if (l) {
      // The empty row takes index 0 and shifts every choice by one, which GetTieto allows for.
      if (TyhjaSallittu()) c->Items()->Add(QString());
      for (int i = 0; i < l->Count(); ++i) c->Items()->Add(l->Strings(i));
      c->SetDropDownCount(std::min(c->Items()->Count(), 20));
    }
  }
  c->SetText(Data);
  c->SetItemIndex(c->Items()->IndexOf(Data));
}

// A choice column returns a number counted from 1, with 0 for no choice. The third choice is "3"
// both with the empty row (index 3) and without it (index 2 plus one). GetRealIndex turns that
// number into the stored value.
QString TComboSarakeEdit::GetTieto() {
  TComboBox* c = Combo();
  if (FSarake && FSarake->EditMode() == editValinta) {
    int i = c->ItemIndex();
    if (i >= 0 && !TyhjaSallittu()) ++i;
    return QString::number(i < 0 ? 0 : i);
  }
  const QString teksti = c->GetText();
  const int i = c->Items()->IndexOf(teksti);
  // A match further down the list returns the item's own text; a match at index 0 or none returns
  // the text as typed.
  return i > 0 ? c->Items()->Strings(i) : teksti;
}

// Same rule as in the text editor, read from the combo's own selection.
bool TComboSarakeEdit::ReunallaTaiKaikki(int Suunta) {
  TComboBox* c = Combo();
  const int pituus = static_cast<int>(c->GetText().size());
  if (c->SelLength() == pituus) return true;
  return Suunta < 0 ? c->SelStart() == 0 && c->SelLength() == 0 : c->SelStart() == pituus;
}
