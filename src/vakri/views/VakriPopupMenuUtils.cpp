/*
 * Builds a popup menu for a field control and carries out its commands. The item's tag ties the
 * parts together: 0 picks from the list, 1 cuts, 2 copies and 3 pastes. PopupMenuPopup finds the
 * control behind the menu, stores it in FPopupCtrl and enables the items that make sense at that
 * moment; the click handlers then rely on that field. Clipboard commands go to the focused
 * control, while picking opens a modal list and writes the chosen text back to the combo box.
 */
#include "vakri/views/VakriPopupMenuUtils.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "controls/CliGfxUtils.h"
#include "controls/FormUtil.h"
#include "controls/PickCode.h"
#include "controls/enhctrls.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/Clipboard.h"
#include "platform/Forms.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"

namespace vakripopup {

// The choices a combo-box field offers: the name-list fields keep their
// whole list apart from the filtered one.
TPikaHakuOsumat ChoiceList(TQuorComboBox* Combo) {
  if (auto* n = dynamic_cast<TQuorNimiListaBox*>(Combo)) return n->OrigList;
  if (auto* f = dynamic_cast<TQuorFreeNimiListaBox*>(Combo)) return f->OrigList;
  return Combo->RolList();
}

// Accepts null, so the caller can pass the inner combo box without testing it first.
bool ComboHasSelText(TCustomComboBox* c) { return c && c->SelLength() > 0; }

// The cut, copy and paste of the focused control; a combo box has no
// clipboard operations of its own, so its edit text is handled here.
void ClipboardCommand(TWinControl* Target, int Tag) {
  // An edit control does its own clipboard work, and the function ends here for it whatever the
  // tag.
  if (auto* e = dynamic_cast<TCustomEdit*>(Target)) {
    if (Tag == 1) e->CutToClipboard();
    else if (Tag == 2) e->CopyToClipboard();
    else if (Tag == 3) e->PasteFromClipboard();
    return;
  }
  auto* c = dynamic_cast<TCustomComboBox*>(Target);
  if (!c) return;
  const QString t = c->Text();
  // The start is limited first because the limit of the length depends on it. In a text of 5
  // characters, start 3 and length 10 become start 3 and length 2.
  const int start = std::clamp(c->SelStart(), 0, static_cast<int>(t.size()));
  const int len = std::clamp(c->SelLength(), 0, static_cast<int>(t.size()) - start);
  if (Tag == 1 || Tag == 2) {
    // With nothing selected the clipboard keeps its earlier content.
    if (len == 0) return;
    Clipboard()->SetAsText(t.mid(start, len));
    if (Tag == 2) return;
    // Cutting is copying followed by removal. The caret is set after the text, as it is a position
    // in the new text.
    c->SetText(t.left(start) + t.mid(start + len));
    c->SetSelStart(start);
  } else if (Tag == 3) {
    const QString p = Clipboard()->AsText();
    // The pasted text replaces the selection: "XY" over the three characters from position 2 of
    // "abcdef" gives "abXYf" with the caret at 4.
    c->SetText(t.left(start) + p + t.mid(start + len));
    c->SetSelStart(start + static_cast<int>(p.size()));
  }
}

}  // namespace vakripopup

TVakriEditControlsPopupMenu::TVakriEditControlsPopupMenu() = default;

// The menus' handlers capture this object, so the menus have to go with it; a later click would
// otherwise call into freed memory.
TVakriEditControlsPopupMenu::~TVakriEditControlsPopupMenu() {
  // A menu freed here leaves its control (the component notification).
  for (int i = FMenus.Count() - 1; i >= 0; --i) delete static_cast<TPopupMenu*>(FMenus.Items(i));
  FMenus.Clear();
}

void TVakriEditControlsPopupMenu::CreatePopupMenus(TWinControl* Parent) {
  if (!Parent) return;
  for (int i = 0; i < Parent->ControlCount(); ++i)
    if (auto* c = dynamic_cast<TCaptionControl*>(Parent->Controls(i))) CreatePopupMenu(c);
}

// A second call for the same control adds another menu and attaches that one; the first stays in
// FMenus until the destructor.
void TVakriEditControlsPopupMenu::CreatePopupMenu(TCaptionControl* Ctrl) {
  if (!Ctrl) return;
  auto* menu = new TPopupMenu(Ctrl);
  menu->OnPopup = [this](TObject* s) { PopupMenuPopup(s); };
  // PopupMenuPopup reads the control from here, which also works when a shortcut is pressed and no
  // menu has been shown.
  menu->SetPopupComponent(Ctrl);
  FMenus.Add(menu);
  auto addItem = [menu](const QString& caption, int tag, TNotifyEvent click) {
    auto* item = new TMenuItem(menu);
    item->SetCaption(caption);
    item->SetTag(tag);
    item->OnClick = std::move(click);
    menu->Items()->Add(item);
    return item;
  };
  if (dynamic_cast<TQuorComboBox*>(Ctrl)) {
    TMenuItem* pick = addItem(LocText(6580, QStringLiteral("Valitse listasta..")), 0,
                              [this](TObject* s) { PickItemClick(s); });
    pick->SetShortCut(ShortCut(VK_F3, {}));
    InsertMenuSeparator(menu, -1);
  }
  auto clip = [this](TObject* s) { ClipboardItemClick(s); };
  addItem(LocText(143, QStringLiteral("Leikkaa")), 1, clip);
  addItem(LocText(52, QStringLiteral("Kopioi")), 2, clip);
  addItem(LocText(106, QStringLiteral("Liitä")), 3, clip);
  Ctrl->SetPopupMenu(menu);
}

// Sender may be the menu itself or one of its items. FPopupCtrl is cleared first, so an early
// return leaves no control from an earlier opening behind.
void TVakriEditControlsPopupMenu::PopupMenuPopup(TObject* Sender) {
  FPopupCtrl = nullptr;
  TPopupMenu* menu = dynamic_cast<TPopupMenu*>(Sender);
  if (!menu) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (!item) return;
    menu = dynamic_cast<TPopupMenu*>(item->GetParentMenu());
    if (!menu) return;
  }
  FPopupCtrl = dynamic_cast<TCaptionControl*>(menu->PopupComponent());
  const bool usable = FPopupCtrl && FPopupCtrl->EnabledCheck(0);
  TMenuItem* items = menu->Items();
  // Resets what the previous opening left on the items. For an unusable control this hides and
  // disables them, and nothing more is decided.
  for (int i = 0; i < items->Count(); ++i) {
    items->Items(i)->SetVisible(usable);
    items->Items(i)->SetEnabled(usable);
  }
  if (!usable) return;

  bool pick = false;
  bool cutCopy = false;
  // A control of some other kind leaves both flags false, so cut and copy are disabled for it.
  if (auto* combo = dynamic_cast<TQuorComboBox*>(FPopupCtrl)) {
    pick = !vakripopup::ChoiceList(combo).empty();
    cutCopy = vakripopup::ComboHasSelText(combo->Combo(0));
  } else if (auto* edit = dynamic_cast<TQuorEdit*>(FPopupCtrl)) {
    cutCopy = edit->Edit(0) && edit->Edit(0)->SelLength() > 0;
  } else if (auto* memo = dynamic_cast<TQuorMemo*>(FPopupCtrl)) {
    cutCopy = memo->Memo(0) && memo->Memo(0)->SelLength() > 0;
  }
  const bool paste = ClipboardHasText();
  for (int i = 0; i < items->Count(); ++i) {
    TMenuItem* item = items->Items(i);
    // A separator is passed over so that its tag is not taken for one of the command codes.
    if (item->IsLine()) continue;
    switch (item->Tag()) {
      case 0: item->SetEnabled(pick); break;
      case 1:
      case 2: item->SetEnabled(cutCopy); break;
      case 3: item->SetEnabled(paste); break;
      default: break;
    }
  }
}

void TVakriEditControlsPopupMenu::ClipboardItemClick(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item) return;
  // The command acts on the focused control, not directly on FPopupCtrl. A combo field is told of
  // its inner text afterwards, since ClipboardCommand changes that text from code.
  vakripopup::ClipboardCommand(Screen->ActiveControl(), item->Tag());
  if (auto* combo = dynamic_cast<TQuorComboBox*>(FPopupCtrl))
    if (combo->Combo(0)) combo->UpdateText(combo->Combo(0));
}

void TVakriEditControlsPopupMenu::PickItemClick(TObject* Sender) {
  // F3 clicks the item without the menu having opened.
  PopupMenuPopup(Sender);
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  // The state was just worked out by the call above, so F3 does nothing on a disabled field or one
  // without choices.
  if (item && !item->Enabled()) return;
  auto* combo = dynamic_cast<TQuorComboBox*>(FPopupCtrl);
  if (!combo) return;
  TNumComboBox* inner = combo->Combo(0);
  if (!inner) return;

  std::vector<QString> texts;
  for (const TPikaHakuOsuma& o : vakripopup::ChoiceList(combo)) texts.push_back(o.Nimi);
  // Sorts by Finnish text comparison; names that compare equal keep the order of the field's own
  // list.
  std::stable_sort(texts.begin(), texts.end(),
                   [](const QString& a, const QString& b) { return CompareTextFi(a, b) < 0; });
  // Declared before the dialog so that it is destroyed after it, as the dialog is handed a bare
  // pointer to the list.
  auto list = std::make_unique<TStringList>();
  for (const QString& t : texts) list->Add(t);

  std::unique_ptr<TPickOne> dlg(new TPickOne(Application));
  CenterForm(dlg.get(), Screen->ActiveForm());
  dlg->SetTag(7);
  dlg->SetCaption(LocText(265, QStringLiteral("Valitse listasta")));
  dlg->SetCaller(PCLista);
  dlg->SetLista(list.get());
  if (FPopupParentForm) dlg->SetParentForm(FPopupParentForm);
  // A free-name field may hold a text that is not in its list, so the text itself is the
  // preselection. Other fields preselect by index, and nothing when no item is chosen.
  if (dynamic_cast<TQuorFreeNimiListaBox*>(combo))
    dlg->SetChosenText(inner->Text());
  else if (inner->ItemIndex() >= 0)
    dlg->SetChosenText(inner->Items()->Strings(inner->ItemIndex()));
  dlg->ShowModal();
  // An empty result leaves the field untouched.
  if (!dlg->ResultString().isEmpty()) inner->ChangeText(dlg->ResultString());
}
