/*
 * Checks the popup menus that a helper attaches to a form's edit fields. Items are refreshed when
 * a menu opens, so the tests change the field or the clipboard, open the menu again and compare
 * its rows. Clicks on the clipboard items act on the focused edit, and F3 opens a modal pick list
 * whose answers come from the interaction script.
 */
#include "vakri/views/VakriPopupMenuUtils.h"

#include <gtest/gtest.h>

#include "controls/FieldTestSupport.h"
#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "platform/Clipboard.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"

namespace {

// Turns a menu into comparable rows: the caption, then " hidden" and " off" when they apply, as in
// "Kopioi off".
QStringList PopupItems(TPopupMenu* m) {
  QStringList r;
  for (int i = 0; i < m->Items()->Count(); ++i) {
    TMenuItem* it = m->Items()->Items(i);
    r << QStringLiteral("%1%2%3").arg(it->Caption(), it->Visible() ? QString() : QStringLiteral(" hidden"),
                                      it->Enabled() ? QString() : QStringLiteral(" off"));
  }
  return r;
}

class VakriPopupMenuTest : public fieldtest::TFieldFormTest {
 protected:
  VakriPopupMenuTest() : TFieldFormTest(4, 400) {}
  // The list is unsorted on purpose and holds "espoo" and "Espoo" under different numbers, so the
  // sorting test can see how equal names are ordered. Without the list the field has nothing to
  // pick from.
  TQuorComboBox* Kunnat(bool withList = true) {
    auto* f = Field<TQuorComboBox>(20, false, QStringLiteral("Kunta"));
    if (withList) f->SetRolList({{10, "espoo"}, {20, "Helsinki"}, {30, "Hamina"}, {40, "Äänekoski"}, {50, "Espoo"}});
    return f;
  }
  // Calls the popup handler directly, which updates the items without showing a menu. A failed
  // ASSERT here leaves only this helper, not the test that called it.
  void Open(TCaptionControl* c) {
    TPopupMenu* m = c->PopupMenu();
    ASSERT_NE(m, nullptr);
    m->OnPopup(m);
  }
  TVakriEditControlsPopupMenu helper;
};

TEST_F(VakriPopupMenuTest, DirectChildrenGetMenusThatFollowTheFieldState) {
  TQuorComboBox* kunta = Kunnat();
  auto* nimi = Field<TQuorEdit>(21);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  auto* sisalla = new TQuorEdit(&form);
  sisalla->SetParent(panel);
  helper.CreatePopupMenus(&form);
  EXPECT_EQ(sisalla->PopupMenu(), nullptr) << "nested controls are not visited";
  ASSERT_NE(nimi->PopupMenu(), nullptr);

  // With an empty clipboard and nothing selected, all three clipboard items must be off.
  Clipboard()->Clear();
  Open(kunta);
  EXPECT_EQ(helper.PopupCtrl(), kunta);
  EXPECT_EQ(PopupItems(kunta->PopupMenu()),
            QStringList({"Valitse listasta..", "-", "Leikkaa off", "Kopioi off", "Liitä off"}));
  EXPECT_EQ(kunta->PopupMenu()->Items()->Items(0)->ShortCut(), ShortCut(VK_F3, {}));

  // Text on the clipboard and a selection in the field are what turn paste, and cut and copy, on.
  Clipboard()->SetAsText(QStringLiteral("Turku"));
  nimi->Edit(0)->SetText(QStringLiteral("Matti"));
  nimi->Edit(0)->SelectAll();
  Open(nimi);
  EXPECT_EQ(PopupItems(nimi->PopupMenu()), QStringList({"Leikkaa", "Kopioi", "Liitä"}));

  nimi->Edit(0)->SetEnabled(false);
  Open(nimi);
  EXPECT_EQ(PopupItems(nimi->PopupMenu()),
            QStringList({"Leikkaa hidden off", "Kopioi hidden off", "Liitä hidden off"}))
      << "a read-only field shows no items";

  // The pick item is still there for a combo without a list, but it is disabled.
  TQuorComboBox* tyhja = Kunnat(false);
  helper.CreatePopupMenu(tyhja);
  Open(tyhja);
  EXPECT_EQ(PopupItems(tyhja->PopupMenu()).first(), QStringLiteral("Valitse listasta.. off"));
}

TEST_F(VakriPopupMenuTest, ClipboardItemsWorkOnTheFocusedEdit) {
  auto* nimi = Field<TQuorEdit>(21);
  helper.CreatePopupMenu(nimi);
  // The edit must have the focus before the click, because the items work on the focused control.
  Enter(nimi->Edit(0));
  nimi->Edit(0)->SetText(QStringLiteral("Matti"));
  nimi->Edit(0)->SelectAll();
  Open(nimi);
  // Item 0 is cut: the text moves to the clipboard and the field is left empty.
  nimi->PopupMenu()->Items()->Items(0)->Click();
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("Matti"));
  EXPECT_EQ(nimi->Edit(0)->Text(), QString());
  // Opened again: the paste item follows the clipboard as it is now.
  Open(nimi);
  nimi->PopupMenu()->Items()->Items(2)->Click();
  EXPECT_EQ(nimi->Edit(0)->Text(), QStringLiteral("Matti"));
}

TEST_F(VakriPopupMenuTest, F3PicksFromTheSortedListWithTheCurrentChoicePreselected) {
  TQuorComboBox* kunta = Kunnat();
  helper.CreatePopupMenu(kunta);
  TNumComboBox* inner = kunta->Combo(0);
  // The form has to be visible before a control in it can take the focus, and the message loop
  // then delivers the focus events.
  if (!form.Visible()) form.Show();
  inner->SetFocus();
  Application->ProcessMessages();
  inner->ChangeText(QStringLiteral("Hamina"));
  ASSERT_GE(inner->ItemIndex(), 0);

  TInteractionScript& s = script;
  // Each expectation is queued before its key press, since the dialog opens and closes inside
  // SendKey.
  s.ExpectModal(QStringLiteral("Valitse listasta"), [](TCustomForm& f) {
    auto& p = dynamic_cast<TPickOne&>(f);
    EXPECT_EQ(p.Tag(), 7);
    EXPECT_EQ(p.Caller(), PCLista);
    EXPECT_EQ(p.ChosenText(), QStringLiteral("Hamina"));
    p.Hylkaa->Click();
    return p.ModalResult();
  });
  SendKey(inner, VK_F3);
  EXPECT_EQ(inner->Text(), QStringLiteral("Hamina")) << "cancel changes nothing";

  s.ExpectModal(QStringLiteral("Valitse listasta"), [](TCustomForm& f) {
    auto& p = dynamic_cast<TPickOne&>(f);
    TNumListBox* l = p.ValLista()->ValLista();
    QStringList rows;
    for (int i = 0; i < l->Count(); ++i) rows << l->Items()->Strings(i);
    // Case does not separate names: "espoo" and "Espoo" stand together in their list order, and
    // "Äänekoski" sorts after H.
    EXPECT_EQ(rows, QStringList({"espoo", "Espoo", "Hamina", "Helsinki", "Äänekoski"}));
    // Typing the name in the row above the list is enough to choose it; Ok then carries it back to
    // the field.
    p.ValLista()->Rivi()->SetText(QStringLiteral("Helsinki"));
    p.Ok->Click();
    return p.ModalResult();
  });
  SendKey(inner, VK_F3);
  EXPECT_EQ(inner->Text(), QStringLiteral("Helsinki"));
}

}  // namespace
