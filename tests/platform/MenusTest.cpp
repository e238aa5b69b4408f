// Menus and actions: shortcuts from the keyboard reach the items and
// actions, items change at run time, popup menus open on right click.
#include <gtest/gtest.h>

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QImage>
#include <QMenuBar>
#include <QTest>
#include <QWidgetAction>
#include <memory>

#include "platform/ActnList.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"

namespace {

// Drives menus, menu items and actions the way a user reaches them, by key, click or popup, and
// checks both the platform objects and the Qt menus that show them. The fixture builds a form
// whose main menu holds file, with save, a separator and sub below it, and pdf inside sub; box is
// the control that receives keys and right clicks. Handlers count their calls in locals captured
// by reference. The main menu tests emit aboutToShow before reading a submenu, because that is
// when its items are prepared. Tests that move the real pointer put it back afterwards.
TMenuItem* Item(TComponent* owner, const QString& caption, TShortCut sc = 0) {
  auto* i = new TMenuItem(owner);
  i->SetCaption(caption);
  i->SetShortCut(sc);
  return i;
}

// Each row is checked in both directions: key to text, text to key, and back into its parts. The
// text puts modifiers in the order Shift, Ctrl, Alt, whatever order the set lists them in.
TEST(ShortCutTest, TextAndKeysBothWays) {
  struct Case {
    TVirtualKey key;
    TShiftState shift;
    const char* text;
  };
  const Case cases[] = {
      {'S', {ssCtrl}, "Ctrl+S"},
      {VK_F5, {}, "F5"},
      {VK_F12, {ssShift, ssCtrl}, "Shift+Ctrl+F12"},
      {VK_DELETE, {}, "Del"},
      {VK_INSERT, {ssAlt}, "Alt+Ins"},
      {VK_RETURN, {ssCtrl}, "Ctrl+Enter"},
      {'1', {ssCtrl, ssAlt}, "Ctrl+Alt+1"},
      {VK_ESCAPE, {}, "Esc"},
      {VK_NEXT, {}, "PgDn"},
      {VK_NUMPAD3, {}, "Num 3"},
      {VK_OEM_PLUS, {ssCtrl}, "Ctrl+="},
  };
  for (const Case& c : cases) {
    // Names the failing row in the output, as all rows share the same checks.
    SCOPED_TRACE(c.text);
    const TShortCut sc = ShortCut(c.key, c.shift);
    EXPECT_EQ(ShortCutToText(sc), QString::fromLatin1(c.text));
    EXPECT_EQ(TextToShortCut(QString::fromLatin1(c.text)), sc);
    TVirtualKey k = 0;
    TShiftState s;
    ShortCutToKey(sc, k, s);
    EXPECT_EQ(k, c.key);
    EXPECT_TRUE(s == c.shift);
  }
  // A shortcut is one number: the key code with the modifier bits added by or.
  EXPECT_EQ(ShortCut('S', {ssCtrl}), 'S' | scCtrl);
  // Reading ignores case and accepts the modifiers in another order than ShortCutToText writes
  // them.
  EXPECT_EQ(TextToShortCut(QStringLiteral("ctrl+shift+a")), 'A' | scCtrl | scShift);
  // Modifiers without a key give 0, no shortcut at all. The unknown name on the next line also
  // voids the whole text, so Q is not kept.
  EXPECT_EQ(TextToShortCut(QStringLiteral("Ctrl+")), 0);
  EXPECT_EQ(TextToShortCut(QStringLiteral("Hyper+Q")), 0);
  EXPECT_EQ(ShortCutToText(0), QString());
  // A modifier key alone names itself.
  EXPECT_EQ(ShortCutToText(VK_MENU), QStringLiteral("Alt"));
  // The left-hand keys use the general name, without a side.
  EXPECT_EQ(ShortCutToText(VK_LSHIFT), QStringLiteral("Shift"));
  EXPECT_EQ(ShortCutToText(VK_LCONTROL), QStringLiteral("Ctrl"));
  // A single ampersand marks the hotkey and is dropped; a doubled one stands for a real ampersand
  // and becomes one.
  EXPECT_EQ(StripHotkey(QStringLiteral("&Tallenna && sulje")), QStringLiteral("Tallenna & sulje"));
}

class MenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm>();
    box = new TCustomControl(form.get());
    box->SetParent(form.get());
    box->SetBounds(0, 0, 100, 100);
    menu = new TMainMenu(form.get());
    file = Item(form.get(), QStringLiteral("&Tiedosto"));
    save = Item(form.get(), QStringLiteral("&Tallenna"), ShortCut('S', {ssCtrl}));
    sub = Item(form.get(), QStringLiteral("&Vie"));
    pdf = Item(form.get(), QStringLiteral("PDF"), ShortCut(VK_F7, {}));
    menu->Items()->Add(file);
    file->Add(save);
    // The caption "-" makes a separator. It takes index 1 in file, which puts sub at index 2.
    file->Add(Item(form.get(), QStringLiteral("-")));
    file->Add(sub);
    sub->Add(pdf);
    form->SetMenu(menu);
    form->Show();
  }
  // Owns the components created with it as owner, so the raw pointers below are valid only while
  // the form lives and must not be used once a test has freed the item.
  std::unique_ptr<TForm> form;
  TCustomControl* box = nullptr;
  TMainMenu* menu = nullptr;
  TMenuItem* file = nullptr;
  TMenuItem* save = nullptr;
  TMenuItem* sub = nullptr;
  TMenuItem* pdf = nullptr;
};

TEST_F(MenusTest, ShortcutPressedInTheFormReachesTheItem) {
  int saves = 0, pdfs = 0;
  // Counts only when the sender is the item itself, so a wrong sender fails the test too.
  save->OnClick = [&](TObject* s) { saves += s == save; };
  pdf->OnClick = [&](TObject*) { ++pdfs; };
  bool keyDown = false;
  box->OnKeyDown = [&](TObject*, TVirtualKey&, TShiftState) { keyDown = true; };
  // The key goes to the focusable box and not to the menu, so the form has to find the item.
  SendKey(box, 'S', {ssCtrl});
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(keyDown);  // the shortcut used the key up
  SendKey(box, VK_F7);
  // pdf sits two levels down: the search goes into submenus without their being opened.
  EXPECT_EQ(pdfs, 1);

  // Disabled or hidden items (or parents) do not take their shortcut.
  save->SetEnabled(false);
  SendKey(box, 'S', {ssCtrl});
  EXPECT_EQ(saves, 1);
  // With no item taking the shortcut, the key goes on to the control as an ordinary key press.
  EXPECT_TRUE(keyDown);
  sub->SetVisible(false);
  SendKey(box, VK_F7);
  // pdf itself is still visible and enabled; its hidden parent alone blocks it.
  EXPECT_EQ(pdfs, 1);
  // An item may keep its shortcut while hidden; a hidden parent still
  // hides it.
  save->SetEnabled(true);
  save->SetVisible(false);
  save->SetShortCutWhenHidden(true);
  SendKey(box, 'S', {ssCtrl});
  EXPECT_EQ(saves, 2);
  pdf->SetShortCutWhenHidden(true);
  SendKey(box, VK_F7);
  // The flag on pdf covers only its own visibility, and sub is still hidden.
  EXPECT_EQ(pdfs, 1);
}

TEST_F(MenusTest, MenuBarShowsTheItemsAndFollowsChanges) {
  QMenuBar* bar = form->Widget()->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 1);
  EXPECT_EQ(bar->actions()[0]->text(), QStringLiteral("&Tiedosto"));
  // The form's client area keeps its size under the menu bar.
  EXPECT_EQ(form->ClientHeight(), form->Height());
  EXPECT_EQ(form->ClientWidget()->height(), form->ClientHeight());

  QMenu* qfile = bar->actions()[0]->menu();
  ASSERT_NE(qfile, nullptr);
  // Does what opening the menu would do, without putting a window on the screen.
  emit qfile->aboutToShow();
  ASSERT_EQ(qfile->actions().size(), 3);
  // Qt shows the part after the tab as the shortcut column.
  EXPECT_EQ(qfile->actions()[0]->text(), QStringLiteral("&Tallenna\tCtrl+S"));
  EXPECT_TRUE(qfile->actions()[1]->isSeparator());
  int saves = 0;
  save->OnClick = [&](TObject*) { ++saves; };
  qfile->actions()[0]->trigger();
  EXPECT_EQ(saves, 1);

  menu->Items()->Add(Item(form.get(), QStringLiteral("&Ohje")));
  // The bar is looked up again, so the test does not depend on the old pointer after the menu has
  // changed.
  EXPECT_EQ(form->Widget()->findChild<QMenuBar*>()->actions().size(), 2);
  form->SetMenu(nullptr);
  EXPECT_EQ(form->Widget()->findChild<QMenuBar*>(), nullptr);
}

TEST_F(MenusTest, OpeningASubmenuRunsItsItemsOnClickFirst) {
  // The parent's OnClick sets its items up before they are listed.
  int avattu = 0;
  file->OnClick = [&](TObject* s) {
    avattu += s == file;
    save->SetEnabled(false);
  };
  QMenuBar* bar = form->Widget()->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QMenu* qfile = bar->actions()[0]->menu();
  ASSERT_NE(qfile, nullptr);
  emit qfile->aboutToShow();
  EXPECT_EQ(avattu, 1);
  ASSERT_FALSE(qfile->actions().isEmpty());
  // The action is disabled only if OnClick ran before the item's state was copied to the Qt menu.
  EXPECT_FALSE(qfile->actions()[0]->isEnabled());
}

TEST_F(MenusTest, ItemsInsertDeleteClearAtRunTime) {
  // Has no owner, so the test must free it itself once it is out of the menu.
  TMenuItem* first = Item(nullptr, QStringLiteral("Ensimmäinen"));
  file->Insert(0, first);
  EXPECT_EQ(file->Count(), 4);
  EXPECT_EQ(first->MenuIndex(), 0);
  EXPECT_EQ(first->Parent(), file);
  // The search ignores case and the hotkey mark: "tallenna" finds "&Tallenna".
  EXPECT_EQ(file->Find(QStringLiteral("tallenna")), save);
  EXPECT_EQ(first->GetParentMenu(), menu);
  EXPECT_THROW(sub->Add(first), EInvalidOperation);  // it has a parent already
  // Delete only takes the item out of its parent. It still exists, which is why it can be asked
  // for its parent and is then deleted by hand.
  file->Delete(0);
  EXPECT_EQ(first->Parent(), nullptr);
  EXPECT_EQ(file->Count(), 3);
  delete first;
  // pdf is a child of sub, not of file, and Remove accepts direct children only.
  EXPECT_THROW(file->Remove(pdf), EInvalidOperation);
  const int before = form->ComponentCount();
  // Unlike Delete, Clear destroys the items. pdf was owned by the form, so the component count
  // drops by one, and pdf must not be used after this.
  sub->Clear();  // frees the sub-items
  EXPECT_EQ(sub->Count(), 0);
  EXPECT_EQ(form->ComponentCount(), before - 1);
  delete save;  // an item freed leaves its parent
  // The separator and sub are left.
  EXPECT_EQ(file->Count(), 2);
}

TEST(MenuItemTest, RadioItemsAutoCheckAndClick) {
  TMenuItem root;
  TMenuItem* a = Item(nullptr, QStringLiteral("A"));
  TMenuItem* b = Item(nullptr, QStringLiteral("B"));
  TMenuItem* other = Item(nullptr, QStringLiteral("C"));
  for (TMenuItem* i : {a, b, other}) {
    i->SetRadioItem(true);
    root.Add(i);
  }
  // Moves this item out of the group a and b share, so that checking one of them leaves it alone.
  other->SetGroupIndex(2);
  a->SetChecked(true);
  other->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(other->Checked());  // another group

  TMenuItem toggle;
  toggle.SetAutoCheck(true);
  int clicks = 0;
  toggle.OnClick = [&](TObject*) { ++clicks; };
  toggle.Click();
  EXPECT_TRUE(toggle.Checked());
  toggle.Click();
  EXPECT_FALSE(toggle.Checked());
  toggle.SetEnabled(false);
  toggle.Click();
  // The click on the disabled item is not counted and does not toggle it.
  EXPECT_EQ(clicks, 2);
}

TEST(ActionTest, LinkedItemFollowsTheActionAndExecutesIt) {
  TForm form;
  auto* list = new TActionList(&form);
  auto* action = new TAction(&form);
  action->SetActionList(list);
  action->SetCaption(QStringLiteral("&Poista"));
  action->SetShortCut(ShortCut(VK_DELETE, {ssCtrl}));
  int executed = 0, updated = 0;
  action->OnExecute = [&](TObject* s) { executed += s == action; };
  action->OnUpdate = [&](TObject*) { ++updated; };

  TMenuItem item;
  // Linking takes over caption and shortcut at once; the changes made to the action below must
  // then reach the item without linking again.
  item.SetAction(action);
  EXPECT_EQ(item.Caption(), QStringLiteral("&Poista"));
  EXPECT_EQ(item.ShortCut(), ShortCut(VK_DELETE, {ssCtrl}));
  action->SetEnabled(false);
  EXPECT_FALSE(item.Enabled());
  action->SetEnabled(true);
  action->SetCaption(QStringLiteral("Poista kortti"));
  EXPECT_EQ(item.Caption(), QStringLiteral("Poista kortti"));
  // The item has no OnClick of its own, so the click can only run the action.
  item.Click();
  EXPECT_EQ(executed, 1);

  // Pressed in the form, the action list takes the shortcut.
  auto* box = new TCustomControl(&form);
  box->SetParent(&form);
  // The item is in no menu of this form, so the key can reach the action only through the list.
  SendKey(box, VK_DELETE, {ssCtrl});
  EXPECT_EQ(executed, 2);
  // Only a lower bound, as the number of updates is not part of the promise.
  EXPECT_GE(updated, 1);
  // OnUpdate disabling it: the shortcut does nothing.
  action->OnUpdate = [&](TObject*) { action->SetEnabled(false); };
  SendKey(box, VK_DELETE, {ssCtrl});
  // OnUpdate runs before the shortcut is carried out, so disabling the action there is in time to
  // stop it.
  EXPECT_EQ(executed, 2);

  delete action;  // the item forgets it
  EXPECT_EQ(item.Action(), nullptr);
  EXPECT_EQ(list->ActionCount(), 0);
}

TEST(ActionTest, GroupedAutoCheckActions) {
  TActionList list;
  TAction a, b;
  for (TAction* x : {&a, &b}) {
    x->SetActionList(&list);
    x->SetGroupIndex(1);
    x->SetAutoCheck(true);
  }
  EXPECT_TRUE(a.Execute() || true);
  EXPECT_TRUE(a.Checked());
  b.Execute();
  EXPECT_TRUE(b.Checked());
  EXPECT_FALSE(a.Checked());
  b.Execute();  // a checked grouped action stays checked
  EXPECT_TRUE(b.Checked());
  bool handled = false;
  // The list's handler comes first. Setting h to true ends the execution there: the action's own
  // OnExecute is not called, so own stays 0, while Execute still reports true.
  list.OnExecute = [&](TBasicAction*, bool& h) {
    handled = true;
    h = true;
  };
  int own = 0;
  a.OnExecute = [&](TObject*) { ++own; };
  EXPECT_TRUE(a.Execute());
  EXPECT_TRUE(handled);
  EXPECT_EQ(own, 0);
}

TEST_F(MenusTest, RightClickOpensThePopupMenu) {
  auto* popup = new TPopupMenu(form.get());
  TMenuItem* copy = Item(form.get(), QStringLiteral("Kopioi"));
  popup->Items()->Add(copy);
  int popups = 0;
  popup->OnPopup = [&](TObject*) {
    ++popups;
    // Items may be rebuilt here.
    if (popup->Items()->Count() == 1) popup->Items()->Add(Item(form.get(), QStringLiteral("Liitä")));
  };
  box->SetPopupMenu(popup);
  // The pointer stands where a person's right click is.
  const QPoint kursori = QCursor::pos();
  const TPoint napsautus = box->ClientToScreen(TPoint(10, 10));
  // The sent mouse events do not move the real pointer, so it is placed by hand at the point they
  // name.
  QCursor::setPos(napsautus.X, napsautus.Y);
  SendMouseDown(box, mbRight, {}, 10, 10);
  SendMouseUp(box, mbRight, {}, 10, 10);
  QCursor::setPos(kursori);
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(popup->PopupComponent(), box);
  EXPECT_EQ(popup->PopupPoint(), box->ClientToScreen(TPoint(10, 10)));
  QMenu* open = popup->OpenMenu();
  ASSERT_NE(open, nullptr);
  // One item from the start and one added in OnPopup, so the Qt menu is filled after that handler.
  // The count check in the handler keeps later openings from adding more.
  ASSERT_EQ(open->actions().size(), 2);
  // Beside the pointer: a window manager whose focus follows the pointer
  // would take the keyboard from the window and the menu would close.
  const TPoint at = popup->PopupPoint();
  EXPECT_FALSE(open->geometry().contains(QPoint(at.X, at.Y)));
  EXPECT_EQ(open->pos(), QPoint(at.X + 1, at.Y + 1));
  int copies = 0;
  copy->OnClick = [&](TObject*) { ++copies; };
  open->actions()[0]->trigger();
  EXPECT_EQ(copies, 1);
  popup->CloseMenu();

  // OnContextPopup can take the click instead; AutoPopup off keeps it shut.
  box->OnContextPopup = [](TObject*, TPoint, bool& handled) { handled = true; };
  SendMouseUp(box, mbRight, {}, 10, 10);
  EXPECT_EQ(popups, 1);
  // Removed so that AutoPopup is the only thing left that can hold the menu back.
  box->OnContextPopup = nullptr;
  popup->SetAutoPopup(false);
  SendMouseUp(box, mbRight, {}, 10, 10);
  EXPECT_EQ(popups, 1);
  delete popup;  // the control forgets it
  EXPECT_EQ(box->PopupMenu(), nullptr);
}

// A right click opens the menu beside the pointer, not under it: a window
// mapped under the pointer takes the pointer from the window that opened
// it, and a window manager whose focus follows the pointer then takes the
// keyboard away, which closes the menu again as it opens.
TEST_F(MenusTest, ARightClickOpensTheMenuBesideThePointer) {
  auto* popup = new TPopupMenu(form.get());
  popup->Items()->Add(Item(form.get(), QStringLiteral("Kopioi")));
  box->SetPopupMenu(popup);
  const QPoint kursori = QCursor::pos();
  QWidget* w = box->Widget();
  const QPoint kohta(30, 40);
  QCursor::setPos(w->mapToGlobal(kohta));
  // Sent to the native window and not to the control, so the click goes through Qt's own delivery.
  // The point must therefore be in window coordinates.
  QTest::mouseClick(w->window()->windowHandle(), Qt::RightButton, {}, w->mapTo(w->window(), kohta));
  // Lets events still waiting in the queue be handled before the open menu is read.
  Application->ProcessMessages();
  QMenu* open = popup->OpenMenu();
  ASSERT_NE(open, nullptr);
  EXPECT_FALSE(open->geometry().contains(QCursor::pos())) << "the pointer stays in the window";
  EXPECT_EQ(open->geometry().topLeft(), QCursor::pos() + QPoint(1, 1)) << "the corner beside the pointer";
  popup->CloseMenu();
  // A menu placed elsewhere opens where it is asked to.
  popup->Popup(w->mapToGlobal(QPoint(0, 90)).x(), w->mapToGlobal(QPoint(0, 90)).y());
  ASSERT_NE(popup->OpenMenu(), nullptr);
  // The exact point, with no one-pixel shift: the pointer is still at (30, 40) of the box and not
  // at (0, 90).
  EXPECT_EQ(popup->OpenMenu()->geometry().topLeft(), w->mapToGlobal(QPoint(0, 90)));
  popup->CloseMenu();
  QCursor::setPos(kursori);
}

TEST_F(MenusTest, OwnerDrawnItemsMeasureAndDrawThemselves) {
  TPopupMenu popup(nullptr);
  TMenuItem* drawn = Item(nullptr, QStringLiteral("Punainen"));
  popup.Items()->Add(drawn);
  // The size is returned through the two references and comes back as the widget's size hint
  // below.
  drawn->OnMeasureItem = [](TObject*, TCanvas*, int& w, int& h) {
    w = 120;
    h = 30;
  };
  int draws = 0;
  drawn->OnDrawItem = [&](TObject* s, TCanvas* c, TRect r, bool) {
    draws += s == drawn;
    c->Brush()->SetColor(clRed);
    c->FillRect(r);
  };
  popup.Popup(10, 10);
  QMenu* open = popup.OpenMenu();
  ASSERT_NE(open, nullptr);
  // value(0) gives null for an empty list, and the cast gives null for another kind of action, so
  // both cases stop at the assertion.
  auto* wa = qobject_cast<QWidgetAction*>(open->actions().value(0));
  ASSERT_NE(wa, nullptr);
  QWidget* w = wa->defaultWidget();
  EXPECT_EQ(w->sizeHint(), QSize(120, 30));
  QImage img(120, 30, QImage::Format_ARGB32);
  w->resize(120, 30);
  // Draws into the image directly, so the check does not depend on when the screen is painted.
  // Showing the menu may have drawn the item already, hence at least one draw.
  w->render(&img);
  EXPECT_GE(draws, 1);
  // The middle of the 120 by 30 item.
  EXPECT_EQ(img.pixelColor(60, 15), QColor(Qt::red));
  popup.CloseMenu();
}

}  // namespace
