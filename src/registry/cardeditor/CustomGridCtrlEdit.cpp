// In-place editing of the grid: the text, combo and link editors on their
// panel, starting, committing and stopping an edit, the multi-row
// question, the check, rights and memo edits and the date and pick dialogs.
#include <memory>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/calendarform.h"
#include "controls/memoform.h"
#include "platform/Clipboard.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "controls/QuorScrollbar.h"
#include "registry/cardeditor/CustomGridCtrl.h"
#include "session/SkCliTalk.h"

namespace customgridctrl {

namespace {

// The cast is unchecked, so the list must hold only TObject pointers.
TObject* EditRivi(const TSafeTList* Lista, int I) { return static_cast<TObject*>(Lista->Items(I)); }

// The last function key (F24).
constexpr TVirtualKey VkF24 = 0x87;

bool Merkeissa(const char* Merkit, QChar C) { return QString::fromLatin1(Merkit).contains(C); }

// The characters a cell accepts while typed, by the column's sort kind.
bool HyvaksyMerkki(TSortMuoto Muoto, QChar C) {
  // Backspace and Enter arrive as characters 8 and 13 and must pass in every column, or a numeric
  // cell could not be corrected.
  if (C == QChar(8) || C == QChar(13)) return true;
  switch (Muoto) {
    case srtTime: return Merkeissa("0123456789.,:", C);
    case srtMurto: return Merkeissa(" /0123456789.,", C);
    case srtDecimal: return Merkeissa("0123456789.,", C);
    case srtInteger: return Merkeissa("0123456789.", C);
    default: return true;
  }
}

// Inside the grid (its editor's controls count as the grid).
bool GridinSisalla(const TWinControl* Ctrl, const TCustomGridCtrl* Grid) {
  // Climbs from the control towards its form, so the editor's own control is found through its
  // panel. A null control gives false.
  for (const TWinControl* c = Ctrl; c; c = c->Parent())
    if (c == Grid) return true;
  return false;
}

}  // namespace

// ---- the base editor

TCustomSarakeEdit::TCustomSarakeEdit(TCustomGridCtrl* Grid) : FGrid(Grid) {
  // The panel and the menu get no owner, so the destructor must delete them. The panel starts
  // hidden and StartEdit shows it once it has its place.
  FTausta = new TPanel(nullptr);
  FTausta->SetBevelInner(bvNone);
  FTausta->SetBevelOuter(bvNone);
  FTausta->SetColor(clWhite);
  FTausta->SetParentColor(false);
  FTausta->SetVisible(false);
  FMainMenu = new TPopupMenu(nullptr);
  FMainMenu->OnPopup = [this](TObject* Sender) { MainMenuPopup(Sender); };
  // Builds one menu item and appends it, so the order of the calls below is the order on the menu.
  // The separator passes no action and gets no click handler.
  auto uusi = [this](const QString& Caption, std::function<void()> Toiminto) {
    auto* m = new TMenuItem(FMainMenu);
    m->SetCaption(Caption);
    if (Toiminto) m->OnClick = [Toiminto](TObject*) { Toiminto(); };
    FMainMenu->Items()->Add(m);
    return m;
  };
  FPickerMenu = uusi(LocText(6580, QStringLiteral("Valitse listasta..")), [this] { PickerClick(); });
  FPickerMenu->SetShortCut(ShortCut(VK_F3, {}));
  FKysyPvmMenu = uusi(LocText(6471, QStringLiteral("Valitse kalenterista")) + QStringLiteral("..."),
                      [this] { KysyPvmClick(); });
  FKysyPvmMenu->SetShortCut(ShortCut('D', TShiftState{ssCtrl}));
  uusi(QStringLiteral("-"), nullptr);
  FCutMenu = uusi(LocText(143, QStringLiteral("Leikkaa")), [this] { LeikepoytaClick(0); });
  FCutMenu->SetShortCut(ShortCut('X', TShiftState{ssCtrl}));
  FCopyMenu = uusi(LocText(52, QStringLiteral("Kopioi")), [this] { LeikepoytaClick(1); });
  FCopyMenu->SetShortCut(ShortCut('C', TShiftState{ssCtrl}));
  FPasteMenu = uusi(LocText(106, QStringLiteral("Liitä")), [this] { LeikepoytaClick(2); });
  FPasteMenu->SetShortCut(ShortCut('V', TShiftState{ssCtrl}));
}

TCustomSarakeEdit::~TCustomSarakeEdit() {
  // The control is a child of the panel, so it goes first and the panel is never deleted with a
  // live editor inside it.
  delete FEditCtrl;
  delete FTausta;
  delete FMainMenu;
}

// Called from the constructors of the derived editors with the control they made. The base takes
// ownership, and the members that test FEditCtrl do nothing useful before this call.
void TCustomSarakeEdit::LiitaKontrolli(TWinControl* Ctrl) {
  FEditCtrl = Ctrl;
  Ctrl->SetParentFont(false);
  Ctrl->OnKeyDown = [this](TObject* S, TVirtualKey& K, TShiftState Sh) { EditKeyDown(S, K, Sh); };
  Ctrl->OnKeyPress = [this](TObject* S, QChar& K) { EditKeyPress(S, K); };
  // Leaving the editor for a control outside the grid commits the edit.
  Ctrl->OnExit = [this](TObject*) {
    // StopEdit clears the grid's current editor before hiding it, so an exit caused by that hiding
    // ends here instead of committing again.
    if (!FGrid || FGrid->Edit() != this) return;
    TCustomForm* f = GetParentForm(FGrid);
    // Focus moving to the grid or to another control within it is not leaving, so the edit stays
    // open. With no active control the test fails and the edit is committed.
    if (f && GridinSisalla(f->ActiveControl(), FGrid)) return;
    FGrid->CommitEdit();
  };
}

int TCustomSarakeEdit::Left() const { return FTausta->Left(); }
int TCustomSarakeEdit::Top() const { return FTausta->Top(); }
int TCustomSarakeEdit::Right() const { return FTausta->Left() + FTausta->Width(); }
int TCustomSarakeEdit::Bottom() const { return FTausta->Top() + FTausta->Height(); }

TWinControl* TCustomSarakeEdit::Parent() const { return FEditCtrl ? FTausta->Parent() : nullptr; }

void TCustomSarakeEdit::SetParent(TWinControl* Value) {
  if (!FEditCtrl) return;
  FTausta->SetParent(Value);
  FEditCtrl->SetParent(FTausta);
  // The size holds because LiitaKontrolli turned ParentFont off; otherwise the parent's font would
  // replace it.
  FEditCtrl->Font()->SetSize(ScaleByDpi90(8));
}

bool TCustomSarakeEdit::Visible() const { return FEditCtrl && FTausta->Visible(); }

void TCustomSarakeEdit::SetVisible(bool Value) {
  if (FEditCtrl) FTausta->SetVisible(Value);
}

// Only raises the event. StartEdit connects it to SaveEditText, which stores a changed value and
// also ends the edit, so callers must copy the column and row they still need before calling this.
void TCustomSarakeEdit::SaveEdit() {
  if (OnSaveText) OnSaveText(this);
}

// Sets the vertical place only and keeps the panel's left edge and width, which belong to
// UpdatePosition. StartEdit calls both, this one first.
void TCustomSarakeEdit::SetPosition(int ATop, int AHeight) {
  const bool muuttui = FTausta->Top() != ATop || FTausta->Height() != AHeight;
  FTausta->SetBounds(FTausta->Left(), ATop, FTausta->Width(), AHeight);
  if (FEditCtrl) {
    FEditCtrl->SetBounds(EditLeft(), EditTop(), FEditCtrl->Width(), FEditCtrl->Height());
    if (muuttui) FEditCtrl->Invalidate();
  }
}

// Fits the panel to its column after a horizontal scroll of Offset pixels. With Offset 0, a column
// at 100 of width 100 gets left 100 and width 99. The column at 0 gets left 1 and width 98, so
// both stop one pixel before the column's end.
void TCustomSarakeEdit::UpdatePosition(int Offset) {
  if (!FSarake || !FGrid) return;
  int vasen = FSarake->Left() - Offset;
  const bool ensimmainen = FSarake->Left() == Offset;
  if (ensimmainen) vasen = 1;
  const int oikea = FGrid->PiirtoRect().Right;
  // A column that runs past the drawing area is cut at its right edge. If it starts beyond that
  // edge the width turns negative, which is why the bounds are limited to 0 below.
  int leveys = vasen + FSarake->Width() > oikea ? oikea - vasen : FSarake->Width() - 1;
  if (ensimmainen) --leveys;
  const bool muuttui = FTausta->Left() != vasen || FTausta->Width() != leveys;
  FTausta->SetBounds(vasen, FTausta->Top(), std::max(0, leveys), FTausta->Height());
  if (FEditCtrl) {
    FEditCtrl->SetBounds(EditLeft(), EditTop(), std::max(0, EditWidth()), std::max(0, EditHeight()));
    if (muuttui) FEditCtrl->Invalidate();
  }
}

// ---- keys

TCustomSarake* TCustomSarakeEdit::NaapuriSarake(int Suunta) {
  if (!FGrid || !FSarake) return nullptr;
  const int oma = FGrid->Sarakkeet()->IndexOf(FSarake);
  for (int i = oma + Suunta; i >= 0 && i < FGrid->SarakeCount(); i += Suunta) {
    TCustomSarake* s = FGrid->Sarake(i);
    const TSarakeEditMode m = s->EditMode();
    if (s->AllowEdit() && (m == editText || m == editCombo || m == editValinta || m == editLink)) return s;
  }
  return nullptr;
}

// Opens the editor on another cell and returns false, with nothing changed, when the row is out of
// range or its object is not editable in that column. Key is cleared only on success, so the
// control does not handle the same key once more.
bool TCustomSarakeEdit::SiirryEdit(TCustomSarake* Sarake, int RiviNro, TVirtualKey& Key) {
  TCustomGridCtrl* g = FGrid;
  if (!g || !Sarake || RiviNro < 0 || RiviNro >= g->Oliot()->Count()) return false;
  if (!Sarake->OlioEditable(EditRivi(g->Oliot(), RiviNro))) return false;
  g->StartEdit(Sarake, RiviNro);
  Key = 0;
  g->UpdateScroll(Sarake);
  return true;
}

void TCustomSarakeEdit::EditKeyDown(TObject*, TVirtualKey& Key, TShiftState Shift) {
  // Combinations with Shift, Ctrl or Alt stay with the control, for example to extend a selection.
  if (Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return;
  // Copied first, because SaveEdit runs the owner's handler and ends the edit before these values
  // are used.
  TCustomSarake* sarake = FSarake;
  const int rivi = FRiviNro;
  TCustomGridCtrl* g = FGrid;
  if (!g || !sarake) return;
  switch (Key) {
    case VK_LEFT:
    case VK_RIGHT: {
      const int suunta = Key == VK_LEFT ? -1 : 1;
      // Inside the text the arrow only moves the caret. It leaves the cell when the caret is at
      // that end or the whole text is selected.
      if (!ReunallaTaiKaikki(suunta)) return;
      TCustomSarake* s = NaapuriSarake(suunta);
      if (!s) return;
      SaveEdit();
      SiirryEdit(s, rivi, Key);
      return;
    }
    case VK_UP:
    case VK_DOWN: {
      const int suunta = Key == VK_UP ? -1 : 1;
      SaveEdit();
      // Counted after SaveEdit, since the owner's handler may have changed the rows.
      const int viimeinen = g->Oliot()->Count() - 1;
      int r = rivi + suunta;
      if (r < 0) r = 0;
      if (r > viimeinen) r = viimeinen;
      // Walks past rows that refuse editing. From row 3 with row 4 locked, Down opens row 5. At
      // the first or last row r equals rivi and the loop does not run.
      for (; r >= 0 && r <= viimeinen && r != rivi; r += suunta)
        if (SiirryEdit(sarake, r, Key)) return;
      // No other row took the editor, so the same cell is opened again, as SaveEdit has closed it.
      // The key is used up either way, so a combo does not change its item with it.
      SiirryEdit(sarake, rivi, Key);
      Key = 0;
      return;
    }
    case VK_F3: PickerClick(); return;
    default: return;
  }
}

void TCustomSarakeEdit::EditKeyPress(TObject*, QChar& Key) {
  // Enter stores the value and moves one row down in the same column. On the last row, or when the
  // next row is not editable, the same cell is opened again: with five rows, row 4 stays at row 4.
  if (Key == QChar(13)) {
    Key = QChar(0);
    TCustomSarake* sarake = FSarake;
    const int rivi = FRiviNro;
    TCustomGridCtrl* g = FGrid;
    SaveEdit();
    if (!g || !sarake) return;
    const int viimeinen = g->Oliot()->Count() - 1;
    const int seuraava = rivi < viimeinen ? rivi + 1 : viimeinen;
    TVirtualKey k = VK_RETURN;
    if (!SiirryEdit(sarake, seuraava, k)) SiirryEdit(sarake, rivi, k);
    return;
  }
  if (Key == QChar(27)) {
    Key = QChar(0);
    // Escape ends the edit without SaveEdit, so the typed text is dropped and OnEdit is not
    // called.
    if (FGrid) FGrid->StopEdit(this);
    return;
  }
  if (FSarake && !HyvaksyMerkki(FSarake->SortMuoto(), Key)) Key = QChar(0);
}

// ---- menu

void TCustomSarakeEdit::MainMenuPopup(TObject*) {
  auto* combo = dynamic_cast<TComboSarakeEdit*>(this);
  // The list choice needs the column's handler, and in a plain text editor also SelkarTalk.
  bool picker = FSarake && FSarake->OnOpenPicker && (SelkarTalk() || combo);
  const bool kalenteri = FSarake && FSarake->OnOpenKysyPvm;
  FPickerMenu->SetEnabled(picker);
  FPickerMenu->SetVisible(picker);
  FKysyPvmMenu->SetEnabled(kalenteri);
  FKysyPvmMenu->SetVisible(kalenteri);
  // A combo with no items keeps the choice visible but disabled; a text editor has no list to
  // test.
  const bool riveja = combo ? combo->Combo()->Items()->Count() > 0 : true;
  FPickerMenu->SetEnabled(FPickerMenu->Enabled() && riveja && FPickerMenu->Visible());
  int valinta = 0;
  if (auto* t = dynamic_cast<TTextSarakeEdit*>(this)) valinta = t->Edit()->SelLength();
  if (combo) valinta = combo->Combo()->SelLength();
  FCutMenu->SetEnabled(valinta > 0);
  FCopyMenu->SetEnabled(valinta > 0);
  FPasteMenu->SetEnabled(true);
}

void TCustomSarakeEdit::PickerClick() {
  if (!FSarake || !FSarake->OnOpenPicker) return;
  // The handler runs first so that SaveEdit reads what it put in the editor. SaveEdit follows even
  // if nothing was chosen: an unchanged value is not stored, but the edit still ends.
  FSarake->OnOpenPicker(FSarake);
  SaveEdit();
}

void TCustomSarakeEdit::KysyPvmClick() {
  if (!FSarake || !FSarake->OnOpenKysyPvm) return;
  FSarake->OnOpenKysyPvm(FSarake);
  SaveEdit();
}

// Mika is 0 for cut, 1 for copy and 2 for paste, as given by the menu items in the constructor.
void TCustomSarakeEdit::LeikepoytaClick(int Mika) {
  if (auto* t = dynamic_cast<TTextSarakeEdit*>(this)) {
    if (Mika == 0) t->Edit()->CutToClipboard();
    if (Mika == 1) t->Edit()->CopyToClipboard();
    if (Mika == 2) t->Edit()->PasteFromClipboard();
    return;
  }
  auto* c = dynamic_cast<TComboSarakeEdit*>(this);
  if (!c) return;
  TComboBox* cb = c->Combo();
  if (Mika == 0) cb->CutToClipboard();
  if (Mika == 1) cb->CopyToClipboard();
  if (Mika == 2) {
    cb->PasteFromClipboard();
    // Pasting changes only the text. The item is selected to match, because for editValinta
    // columns GetTieto returns the item index and not the text.
    const int i = cb->Items()->IndexOf(cb->GetText());
    if (i >= 0) cb->SetItemIndex(i);
  }
}

// ---- text editor

TTextSarakeEdit::TTextSarakeEdit(TCustomGridCtrl* Grid) : TCustomSarakeEdit(Grid) {
  auto* e = new TEdit(nullptr);
  e->SetBorderStyle(bsNone);
  LiitaKontrolli(e);
}

TEdit* TTextSarakeEdit::Edit() const { return static_cast<TEdit*>(FEditCtrl); }
int TTextSarakeEdit::EditHeight() { return FTausta->Height(); }
int TTextSarakeEdit::EditWidth() { return FTausta->Width() - 2; }

void TTextSarakeEdit::BeginEdit() {
  TEdit* e = Edit();
  // A cell that may not be changed still opens, but only for reading and copying.
  e->SetReadOnly(!FEditEnabled);
  if (!e->Focused()) {
    // Selecting everything lets the first typed character replace the old value, and lets the left
    // and right arrows go straight on to the next cell.
    e->SelectAll();
    if (e->CanFocus()) e->SetFocus();
  }
  e->SetPopupMenu(FMainMenu);
}

void TTextSarakeEdit::Clear() { Edit()->SetText(QString()); }
QString TTextSarakeEdit::GetTieto() { return Edit()->GetText(); }
void TTextSarakeEdit::SetTieto(const QString& Data) { Edit()->SetText(Data); }

// Tells whether a left or right arrow should leave the cell. With "abc" and the caret at 3, right
// leaves and left moves within the text. In an empty cell the caret is at both ends, so either
// arrow leaves.
bool TTextSarakeEdit::ReunallaTaiKaikki(int Suunta) {
  TEdit* e = Edit();
  const int pituus = static_cast<int>(e->GetText().size());
  if (pituus > 0 && e->SelLength() == pituus) return true;
  return Suunta < 0 ? e->SelStart() == 0 : e->SelStart() == pituus;
}

// ---- combo editor

TComboSarakeEdit::TComboSarakeEdit(TCustomGridCtrl* Grid) : TCustomSarakeEdit(Grid) {
  auto* c = new TComboBox(nullptr);
  c->SetStyle(csDropDown);
  LiitaKontrolli(c);
}

TComboBox* TComboSarakeEdit::Combo() const { return static_cast<TComboBox*>(FEditCtrl); }
int TComboSarakeEdit::EditHeight() { return Combo()->Height(); }
int TComboSarakeEdit::EditWidth() { return FTausta->Width(); }

void TComboSarakeEdit::BeginEdit() {
  TComboBox* c = Combo();
  if (!c->Focused()) {
    c->SelectAll();
    if (c->CanFocus()) c->SetFocus();
  }
  c->SetPopupMenu(FMainMenu);
}

// The items must go too, because SetTieto adds the column's items without emptying the list first.
void TComboSarakeEdit::Clear() {
  Combo()->Items()->Clear();
  Combo()->SetText(QString());
}

// Expects an empty list, which StopEdit leaves behind through Clear. Text that matches no item
// gives index -1.
void TComboSarakeEdit::SetTieto(const QString& Data) {
  TComboBox* c = Combo();
  if (FSarake) {
    const QStringList l = FSarake->ComboItems();
    if (!l.isEmpty()) {
      for (const QString& t : l) c->Items()->Add(t);
      // The opened list shows at most 20 rows; longer ones scroll.
      c->SetDropDownCount(std::min(c->Items()->Count(), 20));
    }
  }
  c->SetText(Data);
  c->SetItemIndex(c->Items()->IndexOf(Data));
}

// For a choice column the value is the item's index as text: the first item gives "0" and no
// selection gives "-1". Other combos give the typed text, which need not be in the list.
QString TComboSarakeEdit::GetTieto() {
  TComboBox* c = Combo();
  if (FSarake && (FSarake->EditMode() == editValinta || FSarake->EditMode() == editLink))
    return QString::number(c->ItemIndex());
  return c->GetText();
}

bool TComboSarakeEdit::ReunallaTaiKaikki(int Suunta) {
  TComboBox* c = Combo();
  const int pituus = static_cast<int>(c->GetText().size());
  if (pituus > 0 && c->SelLength() == pituus) return true;
  return Suunta < 0 ? c->SelStart() == 0 : c->SelStart() == pituus;
}

// ---- link editor

TLinkSarakeEdit::TLinkSarakeEdit(TCustomGridCtrl* Grid) : TComboSarakeEdit(Grid) {
  Combo()->OnKeyUp = [this](TObject* S, TVirtualKey& K, TShiftState Sh) { LinkKeyUp(S, K, Sh); };
}

// Searches the column's cards and fills the list from the hits. FListItems is kept in step with
// the combo's items, as GetTieto uses the item index to look up the card number.
void TLinkSarakeEdit::SetTieto(const QString& Data) {
  TComboBox* c = Combo();
  QString teksti = Data;
  int valittu = -1;
  FListItems = FSarake ? FSarake->LinkItems(this) : TPikaHakuOsumat{};
  if (!FListItems.empty()) {
    c->Items()->Clear();
    for (const TPikaHakuOsuma& o : FListItems) c->Items()->Add(o.Nimi);
    // A single hit is taken at once and its full name replaces the typed text.
    if (FListItems.size() == 1) {
      teksti = FListItems[0].Nimi;
      valittu = 0;
    } else {
      // Among several hits only an exact name is selected. The search runs from the end, so the
      // last of equal names wins.
      for (int i = static_cast<int>(FListItems.size()) - 1; i >= 0 && valittu < 0; --i)
        if (FListItems[static_cast<size_t>(i)].Nimi == Data) valittu = i;
    }
    c->SetDropDownCount(static_cast<int>(FListItems.size()));
  }
  c->SetText(teksti);
  c->SetItemIndex(valittu);
  // With nothing selected the caret goes to the end, so that typing can continue after the text
  // was set.
  if (valittu < 0) c->SetSelStart(static_cast<int>(c->GetText().size()));
}

// The value is the chosen card's number, not its name. With hits numbered 15 and 27 and the second
// one selected it is "27"; with no selection it is empty.
QString TLinkSarakeEdit::GetTieto() {
  const int i = Combo()->ItemIndex();
  if (i < 0 || i >= static_cast<int>(FListItems.size())) return {};
  return QString::number(FListItems[static_cast<size_t>(i)].Numero);
}

// Searches again and replaces FListItems, then gives the position of the card number in the new
// hits, or -1 if it is not there.
int TLinkSarakeEdit::FindIndex(int KorttiNumero) {
  FListItems = FSarake ? FSarake->LinkItems(FEditCtrl) : TPikaHakuOsumat{};
  for (size_t i = 0; i < FListItems.size(); ++i)
    if (FListItems[i].Numero == KorttiNumero) return static_cast<int>(i);
  return -1;
}

void TLinkSarakeEdit::LinkKeyUp(TObject*, TVirtualKey& Key, TShiftState) {
  // These keys do not start a search. After Backspace a single hit would at once put back the name
  // being deleted, and the arrows and Enter belong to moving and storing.
  if (Key == VK_BACK || Key == VK_RETURN || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN ||
      (Key >= VK_F1 && Key <= VkF24) || Key == 11)
    return;
  TComboBox* c = Combo();
  const QString teksti = c->GetText();
  // With a selection, only the text before it is searched: "Hel" followed by a selected "sinki"
  // looks for "Hel".
  SetTieto(c->SelLength() > 0 ? teksti.left(c->SelStart()) : teksti);
}

// ---- the grid's editing

void TCustomGridCtrl::StartEdit(TCustomSarake* Sarake, int RiviNro) {
  if (Sarake && Sarake->OnSarakeFocused) Sarake->OnSarakeFocused(Sarake);
  if (OnStartEdit) OnStartEdit(this);
  // The previous edit is stored before the new cell is checked, so it is finished even if the new
  // cell cannot be edited.
  CommitEdit();
  // Checked after the commit, because the owner's handler may have removed rows. The object is
  // fetched only after this for the same reason.
  if (!Sarake || RiviNro < 0 || RiviNro >= FOliot->Count()) return;
  TObject* olio = EditRivi(FOliot.get(), RiviNro);
  if (!Sarake->OlioEditable(olio)) return;
  const TSarakeEditMode moodi = Sarake->EditMode();
  TCustomSarakeEdit* e = nullptr;
  // These modes have no editor on the panel. They act at once on the object under the last mouse
  // press, through SuoraEditOlio, and not on RiviNro.
  if (moodi == editCheck || moodi == editMemo || moodi == editOikeus) {
    switch (moodi) {
      case editCheck: ToggleRasti(Sarake); break;
      case editMemo: EditMemo(Sarake); break;
      default: EditOikeus(Sarake); break;
    }
    return;
  }
  // The link editor is also a combo editor, so a plain combo must be told apart from it, or a
  // choice column could get the link editor.
  auto sopii = [moodi](TCustomSarakeEdit* ed) {
    if (moodi == editLink) return dynamic_cast<TLinkSarakeEdit*>(ed) != nullptr;
    if (moodi == editCombo || moodi == editValinta)
      return dynamic_cast<TComboSarakeEdit*>(ed) != nullptr && dynamic_cast<TLinkSarakeEdit*>(ed) == nullptr;
    return dynamic_cast<TTextSarakeEdit*>(ed) != nullptr;
  };
  // Editors are kept in FEditors and used again, so at most one of each of the three kinds is
  // created here.
  for (int i = 0; i < FEditors->Count() && !e; ++i) {
    auto* ed = static_cast<TCustomSarakeEdit*>(FEditors->Items(i));
    if (sopii(ed)) e = ed;
  }
  if (!e) {
    if (moodi == editLink)
      e = new TLinkSarakeEdit(this);
    else if (moodi == editCombo || moodi == editValinta)
      e = new TComboSarakeEdit(this);
    else
      e = new TTextSarakeEdit(this);
    FEditors->Add(e);
  }
  e->SetParent(this);
  e->SetVisible(false);
  e->OnSaveText = [this](TObject* Sender) { SaveEditText(Sender); };
  e->OnExit = [this](TObject* Sender) { StopEdit(Sender); };
  // Scrolling comes before the scroll position is read, as the editor's top is computed from it.
  UpdateScroll(RiviNro);
  FHissiPlus = FHissi ? FHissi->Value() : 0;
  SetKorostettuRivi(RiviNro);
  FEdit = e;
  // The column must be set before SetTieto, which takes its list items or link search from it.
  e->SetSarake(Sarake);
  e->SetRiviNro(RiviNro);
  e->SetEditOlio(olio);
  e->SetTieto(Sarake->EditText());
  // Read back through GetTieto so that SaveEditText compares like with like. A choice column's
  // text becomes an index here, and a link's name a card number.
  e->SetOrigTieto(e->GetTieto());
  // Row 12 with the scroll at 10, rows 18 high and the area's top at 20 is placed at 2 * 18 + 20 =
  // 56, with height 17.
  e->SetPosition((RiviNro - FHissiPlus) * FRiviKork + FPiirtoRect.Top, FRiviKork - 1);
  TObject* korostettu = KorostettuOlio();
  e->SetEditEnabled(korostettu && Sarake->OlioEditable(korostettu));
  e->UpdatePosition(FScrollPlus);
  e->SetVisible(true);
  e->BeginEdit();
  PaintRivit();
}

// Ends the edit without storing. It may be called with no editor open, and then only OnStopEdit is
// raised.
void TCustomGridCtrl::StopEdit(TObject*) {
  if (FEdit) {
    TCustomSarakeEdit* e = FEdit;
    // Cleared before the editor is hidden, because hiding can move the focus and the control's
    // exit handler would otherwise commit.
    FEdit = nullptr;
    e->SetVisible(false);
    e->Clear();
    if (CanFocus() && e->EditCtrl() && e->EditCtrl()->Focused()) SetFocus();
  }
  if (OnStopEdit) OnStopEdit(this);
}

void TCustomGridCtrl::CommitEdit() {
  // The visibility test keeps an editor that StartEdit is still filling from being stored.
  if (FEdit && FEdit->Visible()) {
    FEdit->SaveEdit();
    StopEdit(this);
  }
}

// The objects the open edit concerns: the whole selection if the edited object is in it, otherwise
// that object alone. With A, B and C selected, editing B gives three and editing D gives one. The
// list is a new one, but the objects still belong to others.
std::unique_ptr<TSafeTList> TCustomGridCtrl::EditOliot() const {
  auto l = std::make_unique<TSafeTList>();
  TObject* olio = FEdit ? FEdit->EditOlio() : nullptr;
  if (!olio) return l;
  if (FValitutOliot->IndexOf(olio) >= 0) {
    for (int i = 0; i < FValitutOliot->Count(); ++i) l->Add(FValitutOliot->Items(i));
  } else {
    l->Add(olio);
  }
  return l;
}

bool TCustomGridCtrl::MultiEdit() const { return EditOliot()->Count() > 1; }

// Asks before several rows are changed; only the result 0 counts as consent.
bool TCustomGridCtrl::KysyUseita(int Nro, const QString& Oletus) {
  return OptionRequest(LocText(Nro, Oletus), LocText(3295, QStringLiteral("Vahvista muutos")), nullptr, 0, 1, false,
                       32514, Screen->ActiveForm()) == 0;
}

void TCustomGridCtrl::SaveEditText(TObject*) {
  TCustomSarakeEdit* e = FEdit;
  if (!e) return;
  const QString uusi = e->GetTieto();
  // An unchanged value never reaches OnEdit, so moving through cells with the arrows stores
  // nothing.
  if (uusi != e->OrigTieto()) {
    TCustomSarake* sarake = e->Sarake();
    TObject* olio = e->EditOlio();
    const QString orig = e->OrigTieto();
    // The value goes to several rows only if the edited one is among the selected; an edit outside
    // the selection changes its own row.
    if (FValitutOliot->Count() >= 2 && FValitutOliot->IndexOf(olio) >= 0) {
      // The owner may change the selection while it stores: walk a copy.
      std::vector<TObject*> kohteet;
      for (int i = 0; i < FValitutOliot->Count(); ++i) kohteet.push_back(EditRivi(FValitutOliot.get(), i));
      if (KysyUseita(10272, QStringLiteral("Muutos vaikuttaa useampaan rekisterikorttiin. Muutetaanko tiedot "
                                           "valituille riveille?")) &&
          OnEdit)
        for (TObject* o : kohteet)
          if (!OnEdit(this, o, sarake, uusi, QString())) break;
      FDoMouseUp = true;
    } else if (OnEdit) {
      OnEdit(this, olio, sarake, uusi, orig);
    }
  }
  StopEdit(this);
  PaintRivit();
}

// Finds the object for edits without a panel editor. If the pressed object belongs to a selection
// of two or more, the first selected object is returned, so the new value is worked out from it
// and not from the pressed row. With nothing pressed the result is null.
TObject* TCustomGridCtrl::SuoraEditOlio(bool& Useita) const {
  TObject* olio = FMouseDownOlio;
  Useita = olio && FValitutOliot->Count() >= 2 && FValitutOliot->IndexOf(olio) >= 0;
  return Useita ? EditRivi(FValitutOliot.get(), 0) : olio;
}

void TCustomGridCtrl::ToggleRasti(TCustomSarake* Sarake) {
  bool useita = false;
  TObject* lahde = SuoraEditOlio(useita);
  if (!lahde || !Sarake) return;
  const QString nykyinen = QString::number(Sarake->IntValue(lahde));
  // Any value other than 1 becomes 1. In a selection all rows get the same value and are not
  // flipped one by one: if the first is 1 and the others 0, all become 0.
  const QString uusi = nykyinen == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
  if (!useita) {
    if (OnEdit) OnEdit(this, lahde, Sarake, uusi, nykyinen);
  } else {
    std::vector<TObject*> kohteet;
    for (int i = 0; i < FValitutOliot->Count(); ++i) kohteet.push_back(EditRivi(FValitutOliot.get(), i));
    if (KysyUseita(3296, QStringLiteral("Muutos vaikuttaa useampaan kohteeseen. Tallennetaanko muutokset?")) &&
        OnEdit)
      for (TObject* o : kohteet)
        if (!OnEdit(this, o, Sarake, uusi, QString())) break;
    FDoMouseUp = true;
  }
  PaintRivit();
}

// Returns the old text when the dialog gives no new one, so the caller can treat an equal text as
// nothing to store.
QString TCustomGridCtrl::KysyMemo(TCustomSarake* Sarake, const QString& Vanha) {
  auto* f = new TMemoFrm(Screen->ActiveForm());
  f->SetPosition(poOwnerFormCenter);
  f->SetCaption(Sarake ? Sarake->Caption() : QString());
  f->SetTeksti(Vanha);
  f->ShowModal();
  // The application is ending: the dialog goes with it.
  if (Application->Terminated()) return Vanha;
  // Only OK takes the text; cancel and the close box both leave Result at -1.
  const QString uusi = f->Result() <= 0 ? Vanha : f->Teksti();
  delete f;
  Screen->SetCursor(crDefault);
  return uusi;
}

void TCustomGridCtrl::EditMemo(TCustomSarake* Sarake) {
  bool useita = false;
  TObject* lahde = SuoraEditOlio(useita);
  if (!lahde || !Sarake) return;
  const QString vanha = Sarake->TextValue(lahde);
  const QString uusi = KysyMemo(Sarake, vanha);
  // Compared before the question, so closing the dialog without a change asks nothing, even with
  // several rows selected.
  if (uusi == vanha) return;
  if (!useita) {
    if (OnEdit) OnEdit(this, lahde, Sarake, uusi, vanha);
  } else {
    std::vector<TObject*> kohteet;
    for (int i = 0; i < FValitutOliot->Count(); ++i) kohteet.push_back(EditRivi(FValitutOliot.get(), i));
    if (KysyUseita(3296, QStringLiteral("Muutos vaikuttaa useampaan kohteeseen. Tallennetaanko muutokset?")) &&
        OnEdit)
      for (TObject* o : kohteet)
        if (!OnEdit(this, o, Sarake, uusi, QString())) break;
    FDoMouseUp = true;
  }
  PaintRivit();
}

// Steps to the next right. Capital letters stay and only the small ones change: empty goes to r,
// rw and back to empty, R alternates with Rw, and W with rW. F and RW have no next step and return
// themselves. Any other text gives empty.
QString TCustomGridCtrl::SeuraavaOikeus(const QString& Nykyinen) {
  if (Nykyinen == QLatin1String("F")) return QStringLiteral("F");
  if (Nykyinen == QLatin1String("RW")) return QStringLiteral("RW");
  if (Nykyinen == QLatin1String("R")) return QStringLiteral("Rw");
  if (Nykyinen == QLatin1String("Rw")) return QStringLiteral("R");
  if (Nykyinen == QLatin1String("W")) return QStringLiteral("rW");
  if (Nykyinen == QLatin1String("rW")) return QStringLiteral("W");
  if (Nykyinen.isEmpty()) return QStringLiteral("r");
  if (Nykyinen == QLatin1String("r")) return QStringLiteral("rw");
  return {};
}

void TCustomGridCtrl::EditOikeus(TCustomSarake* Sarake) {
  bool useita = false;
  TObject* lahde = SuoraEditOlio(useita);
  if (!lahde || !Sarake) return;
  const QString vanha = Sarake->TextValue(lahde);
  const QString uusi = SeuraavaOikeus(vanha);
  if (!useita) {
    if (OnEdit) OnEdit(this, lahde, Sarake, uusi, vanha);
  } else {
    std::vector<TObject*> kohteet;
    for (int i = 0; i < FValitutOliot->Count(); ++i) kohteet.push_back(EditRivi(FValitutOliot.get(), i));
    // Here the selected rows are changed without a question, and a false from OnEdit does not stop
    // the rest. Each gets the right that follows the first selected row's.
    if (OnEdit)
      for (TObject* o : kohteet) OnEdit(this, o, Sarake, uusi, QString());
    FDoMouseUp = true;
  }
  PaintRivit();
}

void TCustomGridCtrl::OpenKysyPvm(TObject*) {
  TCustomSarakeEdit* e = FEdit;
  if (!e) return;
  auto* f = new TCalendarFrm(Screen->ActiveForm());
  f->SetPosition(poOwnerFormCenter);
  QString teksti = e->GetTieto();
  // An empty cell opens the calendar at the column's default date; if that is empty too, 0 is
  // passed.
  if (teksti.isEmpty() && e->Sarake()) teksti = e->Sarake()->DefaultText(e->EditOlio());
  f->SetDefaultDate(teksti.isEmpty() ? 0 : PvmKloToDateTime(teksti, QString()));
  f->ShowModal();
  if (Application->Terminated()) return;
  const TDateTime pvm = f->Result();
  delete f;
  // The edit may have ended while the dialog was open, so the date is written only if the same
  // editor is still current. The new text is not stored here.
  if (pvm > 0 && FEdit == e) {
    int v = 0, k = 0, p = 0;
    DecodeDate(pvm, v, k, p);
    // Day and month are padded to two digits: 5 March 2024 becomes 05.03.2024.
    const QString teksti = QStringLiteral("%1.%2.%3")
                               .arg(p, 2, 10, QLatin1Char('0'))
                               .arg(k, 2, 10, QLatin1Char('0'))
                               .arg(v, 4, 10, QLatin1Char('0'));
    // Only the text: a combo's SetTieto would add its items once more and
    // a link's would search again with what was typed before.
    if (auto* c = dynamic_cast<TComboSarakeEdit*>(e)) {
      c->Combo()->SetText(teksti);
      c->Combo()->SetItemIndex(c->Combo()->Items()->IndexOf(teksti));
    } else {
      e->SetTieto(teksti);
    }
  }
}

void TCustomGridCtrl::OpenPicker(TObject* Sender) {
  auto* c = dynamic_cast<TComboSarakeEdit*>(FEdit);
  auto* sarake = dynamic_cast<TCustomSarake*>(Sender);
  if (!c || !sarake) return;
  // The dialog is given a pointer to this list, so the list is declared outside the block and
  // outlives it.
  TStringList lista;
  for (const QString& t : sarake->PickItems()) lista.Add(t);
  TComboBox* cb = c->Combo();
  int tulos = -1;
  {
    auto f = std::make_unique<TPickOne>(Screen->ActiveForm());
    f->SetPosition(poOwnerFormCenter);
    f->SetCaption(LocText(265, QStringLiteral("Valitse listasta")));
    f->SetCaller(PCLista);
    f->SetLista(&lista);
    if (cb->ItemIndex() >= 0) f->SetChosenText(cb->Items()->Strings(cb->ItemIndex()));
    f->ShowModal();
    tulos = f->Result();
  }
  // A negative result means nothing was chosen. The editor is compared again because the edit may
  // have ended during the dialog.
  if (tulos < 0 || FEdit != c) return;
  const TSarakeEditMode m = sarake->EditMode();
  // The result is a position in PickItems but is used on the combo's items, so both must have the
  // same order. Choice and link columns need the index, because their GetTieto reads it; the
  // others take the item's text.
  if (m == editValinta || m == editLink) {
    if (tulos < cb->Items()->Count()) cb->SetItemIndex(tulos);
  } else if (tulos < cb->Items()->Count()) {
    cb->SetText(cb->Items()->Strings(tulos));
  }
}

}  // namespace customgridctrl
