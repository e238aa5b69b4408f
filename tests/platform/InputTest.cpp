// Keyboard and mouse: Qt events turned into the control events, in the
// order and with the values the original platform gives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStyleHints>
#include <QMouseEvent>
#include <QStringList>
#include <memory>
#include <tuple>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "support/RealInput.h"

namespace {

QString KeyText(TVirtualKey k) { return QString::number(k); }

// A control over a Qt line edit, as the standard controls are made.
class LineControl : public TWinControl {
 public:
  using TWinControl::TWinControl;
  QLineEdit* Edit() { return static_cast<QLineEdit*>(Widget()); }

 protected:
  QWidget* CreateWidget() override { return new QLineEdit(); }
};

// A button that takes Return when it is the default one.
class DefaultButton : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  bool HandleDialogKey(TVirtualKey key, TShiftState) override {
    if (key != VK_RETURN) return false;
    Click();
    return true;
  }
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm>();
    form->SetBounds(100, 100, 300, 200);
    box = new TCustomControl(form.get());
    box->SetName(QStringLiteral("Box"));
    box->SetParent(form.get());
    box->SetBounds(10, 20, 100, 50);
    box->SetTabStop(true);
    form->Show();
  }
  void Log(const QString& s) { log << s; }
  std::unique_ptr<TForm> form;
  TCustomControl* box = nullptr;
  QStringList log;
};

TEST_F(InputTest, KeyPreviewSeesKeysFirstAndZeroSwallows) {
  form->SetKeyPreview(true);
  form->OnKeyDown = [&](TObject* s, TVirtualKey& k, TShiftState sh) {
    Log(QStringLiteral("form.down ") + KeyText(k) + (sh.Contains(ssCtrl) ? "+ctrl" : "") +
        (s == form.get() ? "" : " wrong sender"));
    if (k == VK_F2) k = 0;
  };
  form->OnKeyPress = [&](TObject*, QChar& c) { Log(QStringLiteral("form.press ") + c); };
  form->OnKeyUp = [&](TObject*, TVirtualKey& k, TShiftState) { Log(QStringLiteral("form.up ") + KeyText(k)); };
  box->OnKeyDown = [&](TObject* s, TVirtualKey& k, TShiftState) {
    Log(QStringLiteral("box.down ") + KeyText(k) + (s == box ? "" : " wrong sender"));
  };
  box->OnKeyPress = [&](TObject*, QChar& c) { Log(QStringLiteral("box.press ") + c); };
  box->OnKeyUp = [&](TObject*, TVirtualKey& k, TShiftState) { Log(QStringLiteral("box.up ") + KeyText(k)); };

  SendKey(box, 'A');
  EXPECT_EQ(log, (QStringList{"form.down 65", "box.down 65", "form.press a", "box.press a", "form.up 65",
                              "box.up 65"}));
  log.clear();
  SendKey(box, VK_F2);
  EXPECT_EQ(log, (QStringList{"form.down 113", "form.up 113", "box.up 113"}));
  log.clear();
  SendKeyDown(box, 'S', {ssCtrl});
  EXPECT_EQ(log, (QStringList{"form.down 83+ctrl", "box.down 83", "form.press \x13", "box.press \x13"}));
  log.clear();
  form->SetKeyPreview(false);
  SendKeyDown(box, VK_F2);
  EXPECT_EQ(log, QStringList{"box.down 113"});
}

TEST_F(InputTest, KeyPressChangesOrSwallowsTheCharacter) {
  auto* edit = new LineControl(form.get());
  edit->SetParent(form.get());
  edit->SetBounds(10, 100, 100, 24);
  edit->OnKeyPress = [](TObject*, QChar& c) {
    if (c == QLatin1Char('a')) c = QLatin1Char('b');
    if (c == QLatin1Char('x')) c = QChar();
  };
  SendKey(edit, 'A');
  SendKey(edit, 'X');
  SendKey(edit, 'C');
  SendChar(edit, QChar(0x00E4));  // ä
  EXPECT_EQ(edit->Edit()->text(), QString::fromUtf8("bcä"));
}

TEST_F(InputTest, VirtualKeysOfSpecialAndNumpadKeys) {
  std::vector<TVirtualKey> seen;
  box->OnKeyDown = [&](TObject*, TVirtualKey& k, TShiftState) { seen.push_back(k); };
  box->SetWantKeys(DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTTAB);
  const std::vector<TVirtualKey> keys = {VK_RETURN, VK_ESCAPE, VK_TAB,     VK_LEFT, VK_DOWN,  VK_F1,
                                         VK_F12,    VK_DELETE, VK_NUMPAD7, VK_ADD,  VK_PRIOR, '9'};
  for (TVirtualKey k : keys) SendKeyDown(box, k);
  EXPECT_EQ(seen, keys);
}

TEST_F(InputTest, TabWalksTheTabOrderAndFiresEnterExit) {
  auto* second = new TCustomControl(form.get());
  second->SetName(QStringLiteral("Second"));
  second->SetParent(form.get());
  second->SetTabStop(true);
  auto* skipped = new TCustomControl(form.get());
  skipped->SetParent(form.get());  // no tab stop
  auto* third = new TCustomControl(form.get());
  third->SetName(QStringLiteral("Third"));
  third->SetParent(form.get());
  third->SetTabStop(true);
  third->SetTabOrder(1);  // before Second
  for (TWinControl* c : {static_cast<TWinControl*>(box), static_cast<TWinControl*>(second), static_cast<TWinControl*>(third)}) {
    c->OnEnter = [this, c](TObject*) { Log(c->Name() + QStringLiteral(".enter")); };
    c->OnExit = [this, c](TObject*) { Log(c->Name() + QStringLiteral(".exit")); };
  }
  box->SetFocus();
  EXPECT_TRUE(box->Focused());
  log.clear();
  SendKey(box, VK_TAB);
  EXPECT_EQ(log, (QStringList{"Box.exit", "Third.enter"}));
  EXPECT_EQ(form->ActiveControl(), third);
  SendKey(third, VK_TAB);
  EXPECT_EQ(form->ActiveControl(), second);
  SendKey(second, VK_TAB);
  EXPECT_EQ(form->ActiveControl(), box);
  SendKey(box, VK_TAB, {ssShift});
  EXPECT_EQ(form->ActiveControl(), second);
  EXPECT_EQ(Screen->ActiveControl(), second);

  // A control that wants Tab gets it as a key instead.
  second->SetWantKeys(DLGC_WANTTAB);
  bool gotTab = false;
  second->OnKeyDown = [&](TObject*, TVirtualKey& k, TShiftState) { gotTab = k == VK_TAB; };
  SendKey(second, VK_TAB);
  EXPECT_TRUE(gotTab);
  EXPECT_EQ(form->ActiveControl(), second);

  // Hidden or disabled controls cannot take the focus.
  third->SetEnabled(false);
  EXPECT_FALSE(third->CanFocus());
  EXPECT_THROW(third->SetFocus(), EInvalidOperation);
}

// Enter and exit reach the containers the focus comes into or leaves:
// exits from the old control outwards, then enters inwards to the new one;
// a move between two children of one container leaves it alone.
TEST_F(InputTest, FocusEntersAndLeavesTheContainersAroundIt) {
  form->SetBounds(100, 100, 400, 300);
  auto panel = [&](TWinControl* parent, const char* name, int x, int y, int w, int h) {
    auto* p = new TCustomControl(form.get());
    p->SetName(QLatin1String(name));
    p->SetParent(parent);
    p->SetBounds(x, y, w, h);
    return p;
  };
  auto edit = [&](TWinControl* parent, const char* name, int x, int y) {
    auto* e = new LineControl(form.get());
    e->SetName(QLatin1String(name));
    e->SetParent(parent);
    e->SetBounds(x, y, 80, 24);
    e->SetTabStop(true);
    return e;
  };
  box->SetVisible(false);
  TCustomControl* outer = panel(form.get(), "Outer", 10, 10, 300, 200);
  LineControl* a = edit(outer, "A", 5, 5);
  TCustomControl* inner = panel(outer, "Inner", 5, 40, 280, 150);
  LineControl* b = edit(inner, "B", 5, 5);
  LineControl* c = edit(inner, "C", 5, 40);
  LineControl* d = edit(form.get(), "D", 10, 230);
  for (TWinControl* w : std::initializer_list<TWinControl*>{outer, inner, a, b, c, d}) {
    w->OnEnter = [this, w](TObject* s) { Log(w->Name() + (s == w ? ".enter" : ".enter wrong sender")); };
    w->OnExit = [this, w](TObject* s) { Log(w->Name() + (s == w ? ".exit" : ".exit wrong sender")); };
  }
  Application->ProcessMessages();
  d->SetFocus();
  log.clear();
  const auto clickOn = [](LineControl* e) { realinput::Click(e->Widget(), QPoint(10, 10)); };

  clickOn(a);
  EXPECT_EQ(log, (QStringList{"D.exit", "Outer.enter", "A.enter"}));
  log.clear();
  SendKey(a, VK_TAB);
  EXPECT_EQ(log, (QStringList{"A.exit", "Inner.enter", "B.enter"}));
  log.clear();
  SendKey(b, VK_TAB);
  EXPECT_EQ(log, (QStringList{"B.exit", "C.enter"}));
  log.clear();
  clickOn(b);
  EXPECT_EQ(log, (QStringList{"C.exit", "B.enter"}));
  log.clear();
  clickOn(d);
  EXPECT_EQ(log, (QStringList{"B.exit", "Inner.exit", "Outer.exit", "D.enter"}));
  log.clear();
  SendKey(d, VK_TAB, {ssShift});
  EXPECT_EQ(form->ActiveControl(), c);
  EXPECT_EQ(log, (QStringList{"D.exit", "Outer.enter", "Inner.enter", "C.enter"}));
  log.clear();
  clickOn(a);
  EXPECT_EQ(log, (QStringList{"C.exit", "Inner.exit", "A.enter"}));
  log.clear();

  // The focused control freed: the containers still standing are left
  // when the focus moves on.
  clickOn(c);
  delete c;
  log.clear();
  clickOn(d);
  EXPECT_EQ(log, (QStringList{"Inner.exit", "Outer.exit", "D.enter"}));
  log.clear();
  // A container freed or hidden around the focus.
  clickOn(b);
  log.clear();
  inner->SetVisible(false);
  clickOn(d);
  EXPECT_EQ(log, (QStringList{"B.exit", "Inner.exit", "Outer.exit", "D.enter"}));
  inner->SetVisible(true);
  Application->ProcessMessages();
  clickOn(b);
  log.clear();
  delete inner;
  clickOn(a);
  EXPECT_EQ(log, QStringList{"A.enter"});
  log.clear();
  clickOn(d);
  EXPECT_EQ(log, (QStringList{"A.exit", "Outer.exit", "D.enter"}));
}

// A list reached by Tab, or whose window comes back to the front, has no
// line until one is chosen; a list with a chosen line keeps it.
TEST_F(InputTest, AListGetsNoLineFromTheFocusAlone) {
  auto* lista = new TListBox(form.get());
  lista->SetParent(form.get());
  lista->SetBounds(150, 20, 100, 100);
  lista->SetTabStop(true);
  for (int i = 0; i < 4; ++i) lista->Items()->Add(QString::number(i));
  Application->ProcessMessages();
  box->SetFocus();
  SendKey(box, VK_TAB);
  ASSERT_EQ(form->ActiveControl(), lista);
  EXPECT_EQ(lista->ItemIndex(), -1);
  SendKey(lista, VK_TAB);
  lista->SetItemIndex(2);
  SendKey(box, VK_TAB);
  EXPECT_EQ(lista->ItemIndex(), 2);
}

TEST_F(InputTest, ReturnGoesToTheDefaultButtonBeforeOnKeyDown) {
  auto* ok = new DefaultButton(form.get());
  ok->SetParent(form.get());
  int clicks = 0;
  ok->OnClick = [&](TObject*) { ++clicks; };
  bool keyDown = false;
  box->OnKeyDown = [&](TObject*, TVirtualKey& k, TShiftState) { keyDown = k == VK_RETURN; };
  SendKey(box, VK_RETURN);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(keyDown);
  box->SetWantKeys(DLGC_WANTALLKEYS);  // a memo keeps its Return
  SendKey(box, VK_RETURN);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(keyDown);
}

TEST_F(InputTest, MouseEventsClickAndDoubleClickInOrder) {
  box->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState s, int x, int y) {
    Log(QStringLiteral("down %1 %2,%3%4%5")
            .arg(b)
            .arg(x)
            .arg(y)
            .arg(s.Contains(ssLeft) ? " left" : "")
            .arg(s.Contains(ssDouble) ? " double" : ""));
  };
  box->OnMouseUp = [&](TObject*, TMouseButton b, TShiftState s, int x, int y) {
    Log(QStringLiteral("up %1 %2,%3%4").arg(b).arg(x).arg(y).arg(s.Contains(ssShift) ? " shift" : ""));
  };
  box->OnClick = [&](TObject*) { Log(QStringLiteral("click")); };
  box->OnDblClick = [&](TObject*) { Log(QStringLiteral("dblclick")); };
  box->OnMouseMove = [&](TObject*, TShiftState, int x, int y) { Log(QStringLiteral("move %1,%2").arg(x).arg(y)); };

  SendClick(box, 5, 6);
  EXPECT_EQ(log, (QStringList{"down 0 5,6 left", "up 0 5,6", "click"}));
  log.clear();
  SendDblClick(box, 7, 8);
  EXPECT_EQ(log, (QStringList{"down 0 7,8 left", "up 0 7,8", "click", "dblclick", "down 0 7,8 left double",
                              "up 0 7,8"}));
  log.clear();
  // Released outside: no click; the captured control gets the moves.
  SendMouseDown(box, mbLeft, {}, 5, 5);
  SendMouseMove(box, {ssLeft}, 150, 5);
  SendMouseUp(box, mbLeft, {ssShift}, 150, 5);
  EXPECT_EQ(log, (QStringList{"down 0 5,5 left", "move 150,5", "up 0 150,5 shift"}));
  log.clear();
  SendMouseDown(box, mbRight, {}, 1, 2);
  SendMouseUp(box, mbRight, {}, 1, 2);
  EXPECT_EQ(log, (QStringList{"down 1 1,2", "up 1 1,2"}));
}

// A check box or radio button clicked by the mouse has toggled, and told
// its click, before its OnMouseUp runs, as the original's buttons do.
TEST_F(InputTest, ABoxToggledByTheMouseHasItsNewStateAtMouseUp) {
  auto* box1 = new TCheckBox(form.get());
  box1->SetParent(form.get());
  box1->SetBounds(10, 80, 120, 17);
  box1->SetCaption(QStringLiteral("Box"));
  auto* radio = new TRadioButton(form.get());
  radio->SetParent(form.get());
  radio->SetBounds(10, 110, 120, 17);
  radio->SetCaption(QStringLiteral("Radio"));
  Application->ProcessMessages();
  for (TButtonControl* b : {static_cast<TButtonControl*>(box1), static_cast<TButtonControl*>(radio)}) {
    SCOPED_TRACE(b->Caption().toStdString());
    auto tila = [b] {
      if (auto* c = dynamic_cast<TCheckBox*>(b)) return c->Checked();
      return static_cast<TRadioButton*>(b)->Checked();
    };
    b->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
      Log(QStringLiteral("down %1").arg(tila()));
    };
    b->OnClick = [&](TObject*) { Log(QStringLiteral("click %1").arg(tila())); };
    b->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { Log(QStringLiteral("up %1").arg(tila())); };
    log.clear();
    realinput::Click(b->Widget(), QPoint(6, b->Height() / 2));
    EXPECT_EQ(log, (QStringList{"down 0", "click 1", "up 1"}));
  }
}

// A click anywhere on a box's bounds, also in the blank beside a short
// caption, toggles it, as on the original; a click outside does not.
TEST_F(InputTest, AClickBesideAShortCaptionStillTogglesTheBox) {
  auto* box1 = new TCheckBox(form.get());
  box1->SetParent(form.get());
  box1->SetBounds(10, 80, 200, 17);
  box1->SetCaption(QStringLiteral("A"));
  auto* radio = new TRadioButton(form.get());
  radio->SetParent(form.get());
  radio->SetBounds(10, 110, 200, 17);
  radio->SetCaption(QStringLiteral("B"));
  Application->ProcessMessages();
  realinput::Click(box1->Widget(), QPoint(190, 8));
  realinput::Click(radio->Widget(), QPoint(190, 8));
  EXPECT_TRUE(box1->Checked());
  EXPECT_TRUE(radio->Checked());
  realinput::Click(box1->Widget(), QPoint(190, 8));
  EXPECT_FALSE(box1->Checked());
  realinput::Click(form->Widget(), QPoint(215, 88));
  EXPECT_FALSE(box1->Checked());
}

// A disabled control takes no mouse input: what falls on it goes to the
// nearest enabled parent, at the parent's own coordinates; enabled again,
// it takes its input itself.
TEST_F(InputTest, ADisabledControlLeavesTheMouseToItsParent) {
  auto* rivi = new LineControl(box);
  rivi->SetParent(box);
  rivi->SetBounds(10, 15, 60, 20);
  auto loki = [&](const QString& Kuka) {
    return std::make_tuple(
        [this, Kuka](TObject*, TMouseButton, TShiftState, int x, int y) {
          Log(QStringLiteral("%1 down %2,%3").arg(Kuka).arg(x).arg(y));
        },
        [this, Kuka](TObject*, TShiftState, int x, int y) { Log(QStringLiteral("%1 move %2,%3").arg(Kuka).arg(x).arg(y)); },
        [this, Kuka](TObject*, TMouseButton, TShiftState, int x, int y) {
          Log(QStringLiteral("%1 up %2,%3").arg(Kuka).arg(x).arg(y));
        });
  };
  std::tie(box->OnMouseDown, box->OnMouseMove, box->OnMouseUp) = loki(QStringLiteral("box"));
  std::tie(rivi->OnMouseDown, rivi->OnMouseMove, rivi->OnMouseUp) = loki(QStringLiteral("row"));
  rivi->SetEnabled(false);
  SendMouseDown(rivi, mbLeft, {}, 5, 4);
  SendMouseMove(rivi, {ssLeft}, 7, 4);
  SendMouseUp(rivi, mbLeft, {}, 7, 4);
  EXPECT_EQ(log, (QStringList{"box down 15,19", "box move 17,19", "box up 17,19"}));
  log.clear();
  rivi->SetEnabled(true);
  SendMouseDown(rivi, mbLeft, {}, 5, 4);
  SendMouseUp(rivi, mbLeft, {}, 5, 4);
  EXPECT_EQ(log, (QStringList{"row down 5,4", "row up 5,4"}));
}

TEST_F(InputTest, WheelWithHandledAndPassedToTheParent) {
  std::vector<int> deltas;
  TPoint pos;
  box->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint p, bool& handled) {
    deltas.push_back(delta);
    pos = p;
    handled = delta > 0;
  };
  int formWheels = 0;
  form->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool& handled) {
    ++formWheels;
    handled = true;
  };
  SendMouseWheel(box, WHEEL_DELTA, {}, 3, 4);
  EXPECT_EQ(formWheels, 0);
  SendMouseWheel(box, -WHEEL_DELTA, {}, 3, 4);
  EXPECT_EQ(deltas, (std::vector<int>{120, -120}));
  EXPECT_EQ(pos, box->ClientToScreen(TPoint(3, 4)));  // screen coordinates
  EXPECT_EQ(formWheels, 1);
}

TEST_F(InputTest, ApplicationOnMessageSeesInputFirst) {
  std::vector<TAppMessage::TKind> kinds;
  Application->OnMessage = [&](TAppMessage& m, bool& handled) {
    kinds.push_back(m.Kind);
    handled = m.Kind == TAppMessage::KeyDown && m.Key == 'W' && m.Shift.Contains(ssCtrl) &&
              m.Shift.Contains(ssShift) && m.Control == box;
  };
  bool boxSaw = false;
  box->OnKeyDown = [&](TObject*, TVirtualKey&, TShiftState) { boxSaw = true; };
  SendKeyDown(box, 'W', {ssCtrl, ssShift});
  EXPECT_FALSE(boxSaw);
  SendMouseWheel(box, 120, {}, 1, 1);
  Application->OnMessage = nullptr;
  EXPECT_EQ(kinds, (std::vector<TAppMessage::TKind>{TAppMessage::KeyDown, TAppMessage::MouseWheel}));
}

TEST_F(InputTest, ClientAndScreenCoordinates) {
  auto* inner = new TCustomControl(form.get());
  inner->SetParent(box);
  inner->SetBounds(7, 9, 20, 20);
  const TPoint origin = form->ClientOrigin();
  EXPECT_EQ(inner->ClientToScreen(TPoint(1, 2)), TPoint(origin.X + 10 + 7 + 1, origin.Y + 20 + 9 + 2));
  EXPECT_EQ(inner->ScreenToClient(inner->ClientToScreen(TPoint(5, 5))), TPoint(5, 5));
  EXPECT_EQ(inner->ClientToParent(TPoint(0, 0), form.get()), TPoint(17, 29));
  EXPECT_EQ(FindDragTarget(inner->ClientToScreen(TPoint(1, 1)), false), inner);
  EXPECT_EQ(FindDragTarget(box->ClientToScreen(TPoint(90, 40)), false), box);
  EXPECT_EQ(FindVCLWindow(form->ClientToScreen(TPoint(250, 150))), form.get());
}

// A press and release where the window system puts them: at the screen
// point of the widget's pixel, sent to the widget under it.
void WindowSystemClick(QWidget* w, QPoint local) {
  const QPointF g = w->mapToGlobal(QPointF(local));
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(t, QPointF(local), QPointF(local), g, Qt::LeftButton,
                  t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
}

// A window with a title bar and a border: its Left and Top are the frame's
// corner, and a click lands on the control under the pointer, at the point
// under the pointer, also below a menu bar.
TEST_F(InputTest, ClicksLandUnderThePointerInAFramedWindow) {
  auto* menu = new TMainMenu(form.get());
  auto* item = new TMenuItem(menu);
  item->SetCaption(QStringLiteral("Toiminnot"));
  menu->Items()->Add(item);
  for (bool withMenu : {false, true}) {
    SCOPED_TRACE(withMenu ? "with a menu bar" : "without a menu");
    form->SetMenu(withMenu ? menu : nullptr);
    Application->ProcessMessages();
    QWidget* frame = form->Widget();
    ASSERT_NE(frame->geometry().topLeft(), frame->frameGeometry().topLeft()) << "the window has no frame";
    EXPECT_EQ(frame->frameGeometry().topLeft(), QPoint(form->Left(), form->Top()));

    auto* rows = new TCustomControl(form.get());
    rows->SetParent(box);
    rows->SetBounds(0, 0, 100, 10);
    auto* below = new TCustomControl(form.get());
    below->SetParent(box);
    below->SetBounds(0, 10, 100, 10);
    for (TControl* c : std::initializer_list<TControl*>{box, rows, below}) {
      const QPoint g = c->Widget()->mapToGlobal(QPoint(0, 0));
      EXPECT_EQ(c->ClientToScreen(TPoint(0, 0)), TPoint(g.x(), g.y()));
    }
    const QPoint client = static_cast<TWinControl*>(form.get())->ClientWidget()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(form->ClientToScreen(TPoint(0, 0)), TPoint(client.x(), client.y()));

    QStringList hits;
    for (TCustomControl* c : {rows, below})
      c->OnMouseDown = [&hits, c, rows](TObject*, TMouseButton, TShiftState, int x, int y) {
        hits << QStringLiteral("%1 %2,%3").arg(c == rows ? "rows" : "below").arg(x).arg(y);
      };
    WindowSystemClick(rows->Widget(), QPoint(4, 8));
    WindowSystemClick(below->Widget(), QPoint(6, 1));
    EXPECT_EQ(hits, (QStringList{"rows 4,8", "below 6,1"}));
    const QPoint onRows = rows->Widget()->mapToGlobal(QPoint(4, 9));
    EXPECT_EQ(FindDragTarget(TPoint(onRows.x(), onRows.y()), false), rows);
    delete rows;
    delete below;
  }
  form->SetMenu(nullptr);
}

}  // namespace

// Input as the window system delivers it (support/RealInput.h).
namespace {

QString MouseLog(const char* Who, TShiftState s, const char* What) {
  return QStringLiteral("%1 %2%3").arg(Who, What).arg(s.Contains(ssDouble) ? " double" : "");
}

void LogMouse(TControl* c, const char* Who, QStringList& log) {
  c->OnMouseDown = [&log, Who](TObject*, TMouseButton, TShiftState s, int, int) { log << MouseLog(Who, s, "down"); };
  c->OnMouseUp = [&log, Who](TObject*, TMouseButton, TShiftState s, int, int) { log << MouseLog(Who, s, "up"); };
  c->OnClick = [&log, Who](TObject*) { log << QStringLiteral("%1 click").arg(Who); };
  c->OnDblClick = [&log, Who](TObject*) { log << QStringLiteral("%1 dblclick").arg(Who); };
}

// Press, release, press and release at one spot (Qt adds its double click
// after the second press): one press, one click, one double click and one
// press marked double, as on the original platform; also where the first
// click brought another control to the front under the pointer, which then
// takes the double click, not a press of its own.
TEST_F(InputTest, ADoubleClickIsOneClickAndOneDoubleClick) {
  LogMouse(box, "box", log);
  realinput::DoubleClick(box->Widget(), QPoint(5, 6));
  EXPECT_EQ(log, (QStringList{"box down", "box up", "box click", "box dblclick", "box down double", "box up"}));

  auto* cover = new TCustomControl(form.get());
  cover->SetParent(form.get());
  cover->SetBounds(box->Left(), box->Top(), box->Width(), box->Height());
  cover->SendToBack();
  LogMouse(cover, "cover", log);
  box->OnClick = [&](TObject*) {
    log << QStringLiteral("box click");
    cover->BringToFront();
  };
  log.clear();
  realinput::DoubleClick(box->Widget(), QPoint(5, 6));
  EXPECT_EQ(log, (QStringList{"box down", "box up", "box click", "cover dblclick", "cover down double", "cover up"}));
}

// A click on a combo leaves its list open, however short it is: released
// at once, after a person's tenth of a second, and when the list's own
// filling (OnDropDown) handled the release that came in the meantime. The
// list opens below the box, not under the pointer: a list that takes the
// pointer from the window loses the focus to a window manager whose focus
// follows the pointer, and closes at once after a quick click.
TEST_F(InputTest, AComboListStaysOpenAfterAnyClick) {
  auto* combo = new TComboBox(form.get());
  combo->SetParent(form.get());
  combo->SetStyle(csDropDownList);
  combo->SetBounds(10, 100, 150, 23);
  combo->Items()->SetCommaText("Ma,Ti,Ke");
  combo->SetItemIndex(0);
  QWidget* w = combo->Widget();
  const QPoint at(w->width() / 2, w->height() / 2);
  struct {
    const char* Name;
    int Ms;
    bool InDropDown;
  } cases[] = {{"released at once", 0, false}, {"released after 100 ms", 100, false},
               {"released while the list fills", 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    bool released = false;
    bool clicked = false;
    combo->OnClick = [&](TObject*) { clicked = true; };
    combo->OnDropDown = [&](TObject*) {
      if (!c.InDropDown) return;
      realinput::Release(w, at);
      released = true;
    };
    realinput::Press(w, at);
    if (c.Ms) QTest::qWait(c.Ms);
    if (!released) realinput::Release(w, at);
    Application->ProcessMessages();
    EXPECT_TRUE(combo->DroppedDown());
    auto* q = static_cast<QComboBox*>(w);
    EXPECT_TRUE(q->view()->isVisible()) << "the list closed at once";
    const QRect lista = q->view()->window()->frameGeometry();
    EXPECT_FALSE(lista.contains(w->mapToGlobal(at))) << "the list opened under the pointer";
    EXPECT_GE(lista.top(), w->mapToGlobal(QPoint(0, w->height())).y() - 1) << "the list opened over the box";
    EXPECT_FALSE(clicked) << "opening the list is no click";
    q->hidePopup();
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  }
}

// A drop-down list stands wholly below its box, its first row in full
// sight, as on the original platform: Qt lays it over the box's bottom
// line. Where only the room above the box holds it, it stands wholly
// above.
TEST_F(InputTest, AComboListOpensWhollyBelowOrAboveTheBox) {
  struct TCase {
    const char* Name;
    TComboBoxStyle Style;
    int Current;  // the item chosen before, -1 for none
    bool AtTheBottom;  // the box near the screen's bottom edge
  };
  const TCase cases[] = {
      {"a list without a choice", csDropDownList, -1, false},
      {"a list with its last item chosen", csDropDownList, 5, false},
      {"an edit box", csDropDown, -1, false},
      {"owner-drawn rows", csOwnerDrawFixed, 0, false},
      {"no room below", csDropDownList, -1, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TForm f;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    f.SetBounds(100, c.AtTheBottom ? screen.bottom() - 120 : 100, 300, 110);
    auto* group = new TGroupBox(&f);
    group->SetParent(&f);
    group->SetCaption(QStringLiteral("Käyttäjäoikeudet"));
    group->SetBounds(6, 6, 280, 90);
    auto* combo = new TComboBox(&f);
    combo->SetParent(group);
    combo->SetStyle(c.Style);
    combo->SetBounds(24, 37, 200, 20);
    combo->Items()->SetCommaText("Arvioijat,Kurssisihteerit,Opettajat,Pääkäyttäjät,Rehtorit,Vahtimestarit");
    combo->SetItemIndex(c.Current);
    f.Show();
    Application->ProcessMessages();
    auto* q = static_cast<QComboBox*>(combo->Widget());
    realinput::Click(q, QPoint(q->width() - 8, q->height() / 2));
    Application->ProcessMessages();
    ASSERT_TRUE(combo->DroppedDown());
    const QRect box(q->mapToGlobal(QPoint(0, 0)), q->size());
    const QRect list = q->view()->window()->geometry();
    if (c.AtTheBottom) {
      EXPECT_LT(list.bottom(), box.top()) << "the list stands over the box";
    } else {
      EXPECT_GT(list.top(), box.bottom()) << "the list covers the box's bottom";
    }
    EXPECT_EQ(list.left(), box.left());
    const QModelIndex first = q->model()->index(c.Current < 0 ? 0 : c.Current, 0);
    EXPECT_GE(q->view()->visualRect(first).top(), 0) << "the row is cut at the top";
    EXPECT_LE(q->view()->visualRect(first).bottom(), q->view()->viewport()->height());
    q->hidePopup();
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  }
}

// A box narrower than its items opens a list as wide as the widest, its
// left edge at the box's, so that no item is cut; a box the focus leaves
// shows the start of its text, whether picked or set.
TEST_F(InputTest, ANarrowComboShowsItsItemsWhole) {
  for (TComboBoxStyle style : {csDropDown, csDropDownList}) {
    SCOPED_TRACE(style == csDropDown ? "an edit box" : "a list");
    TForm f;
    f.SetBounds(100, 100, 300, 110);
    auto* combo = new TComboBox(&f);
    combo->SetParent(&f);
    combo->SetStyle(style);
    combo->SetBounds(10, 10, 90, 21);
    combo->Items()->SetCommaText("\"Arvonlisäverottomat 3100\",\"Kurssimaksut 3000\"");
    auto* toinen = new TEdit(&f);
    toinen->SetParent(&f);
    toinen->SetBounds(10, 50, 90, 21);
    f.Show();
    Application->ProcessMessages();
    auto* q = static_cast<QComboBox*>(combo->Widget());
    combo->SetFocus();
    realinput::Click(q, QPoint(q->width() - 6, q->height() / 2));
    Application->ProcessMessages();
    ASSERT_TRUE(combo->DroppedDown());
    const QRect box(q->mapToGlobal(QPoint(0, 0)), q->size());
    const QRect list = q->view()->window()->geometry();
    const QRect item = q->view()->visualRect(q->model()->index(0, 0));
    EXPECT_EQ(list.left(), box.left());
    EXPECT_GE(item.width(), q->view()->fontMetrics().horizontalAdvance(QStringLiteral("Arvonlisäverottomat 3100")))
        << "the widest item is not cut";
    realinput::Click(q->view()->viewport(), item.center());
    Application->ProcessMessages();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), QStringLiteral("Arvonlisäverottomat 3100"));
    if (style != csDropDown) continue;
    toinen->SetFocus();
    Application->ProcessMessages();
    EXPECT_EQ(q->lineEdit()->cursorPosition(), 0) << "the picked text from its start";
    combo->SetText(QStringLiteral("Kurssimaksut 3000, kevät"));
    EXPECT_EQ(q->lineEdit()->cursorPosition(), 0) << "the set text from its start";
  }
}

// Tab into a field beyond a scroll box's edge scrolls the box to show it,
// and Shift+Tab back shows the first again.
TEST_F(InputTest, TabScrollsTheFocusedFieldIntoSight) {
  TForm f;
  f.SetBounds(100, 100, 300, 160);
  auto* box = new TScrollBox(&f);
  box->SetParent(&f);
  box->SetBounds(0, 0, 200, 100);
  auto* eka = new TEdit(&f);
  eka->SetParent(box);
  eka->SetBounds(10, 10, 80, 23);
  auto* toka = new TEdit(&f);
  toka->SetParent(box);
  toka->SetBounds(400, 10, 80, 23);
  f.Show();
  Application->ProcessMessages();
  eka->SetFocus();
  Application->ProcessMessages();
  auto nakyy = [box](TControl* c) { return c->Left() >= 0 && c->Left() + c->Width() <= box->ClientWidth(); };
  ASSERT_TRUE(nakyy(eka));
  EXPECT_FALSE(nakyy(toka));
  realinput::KeyIn(eka->Widget(), Qt::Key_Tab);
  Application->ProcessMessages();
  ASSERT_EQ(f.ActiveControl(), toka);
  EXPECT_TRUE(nakyy(toka)) << toka->Left();
  realinput::KeyIn(toka->Widget(), Qt::Key_Tab, Qt::ShiftModifier);
  Application->ProcessMessages();
  ASSERT_EQ(f.ActiveControl(), eka);
  EXPECT_TRUE(nakyy(eka)) << eka->Left();
}

// Escape presses the button marked Cancel and Enter the one marked
// Default, unless the focused control takes the key itself: a memo keeps
// Enter (not Escape), a focused button presses itself, an open combo list
// closes first. A modal dialog without a Cancel button closes by Escape as
// by its close box.
TEST_F(InputTest, EscapeAndEnterPressTheDialogsButtons) {
  struct TCase {
    const char* Name;
    bool CancelButton;
    const char* Focus;  // "edit", "memo", "cancel", "combo"
    Qt::Key Key;
    int Result;         // the modal result, mrNone: the dialog stays
    const char* Clicked;
  };
  const TCase cases[] = {
      {"Esc in an edit", true, "edit", Qt::Key_Escape, mrCancel, "Peruuta"},
      {"Enter in an edit", true, "edit", Qt::Key_Return, mrOk, "OK"},
      {"Enter on the focused Peruuta", true, "cancel", Qt::Key_Return, mrCancel, "Peruuta"},
      {"Enter in a memo", true, "memo", Qt::Key_Return, mrNone, ""},
      {"Enter in an open combo", true, "combo", Qt::Key_Return, mrNone, ""},
      {"Esc in a memo", true, "memo", Qt::Key_Escape, mrCancel, "Peruuta"},
      {"Esc without a Cancel button", false, "edit", Qt::Key_Escape, mrCancel, ""},
      {"Esc in a memo without a Cancel button", false, "memo", Qt::Key_Escape, mrCancel, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TForm dlg;
    dlg.SetCaption(QStringLiteral("Valinta"));
    dlg.SetBounds(100, 100, 300, 200);
    auto* edit = new TEdit(&dlg);
    edit->SetParent(&dlg);
    edit->SetBounds(10, 10, 120, 23);
    auto* memo = new TMemo(&dlg);
    memo->SetParent(&dlg);
    memo->SetBounds(10, 40, 120, 60);
    auto* combo = new TComboBox(&dlg);
    combo->SetParent(&dlg);
    combo->SetStyle(csDropDownList);
    combo->SetBounds(140, 10, 120, 23);
    combo->Items()->SetCommaText("Ma,Ti");
    auto* ok = new TButton(&dlg);
    ok->SetParent(&dlg);
    ok->SetCaption(QStringLiteral("OK"));
    ok->SetBounds(130, 160, 75, 25);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    auto* peruuta = new TButton(&dlg);
    peruuta->SetParent(&dlg);
    peruuta->SetCaption(QStringLiteral("Peruuta"));
    peruuta->SetBounds(210, 160, 75, 25);
    peruuta->SetCancel(c.CancelButton);
    peruuta->SetModalResult(mrCancel);
    QString clicked;
    ok->OnClick = [&](TObject*) { clicked = QStringLiteral("OK"); };
    peruuta->OnClick = [&](TObject*) { clicked = QStringLiteral("Peruuta"); };
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Valinta"), [&](TCustomForm& f) {
      const QString focus = QString::fromLatin1(c.Focus);
      TWinControl* target = focus == "memo" ? static_cast<TWinControl*>(memo)
                            : focus == "cancel" ? static_cast<TWinControl*>(peruuta)
                            : focus == "combo"  ? static_cast<TWinControl*>(combo)
                                                : static_cast<TWinControl*>(edit);
      target->SetFocus();
      QWidget* keys = target->Widget();
      if (focus == "combo") {
        realinput::Click(combo->Widget(), QPoint(20, 10));
        EXPECT_TRUE(combo->DroppedDown());
        keys = static_cast<QComboBox*>(combo->Widget())->view();
      }
      realinput::KeyIn(keys, c.Key);
      Application->ProcessMessages();
      EXPECT_EQ(f.ModalResult(), c.Result);
      EXPECT_EQ(clicked, QString::fromLatin1(c.Clicked));
      if (focus == "combo") {
        EXPECT_FALSE(combo->DroppedDown()) << "Enter closes the list first";
      }
      if (focus == "memo" && c.Key == Qt::Key_Return) {
        EXPECT_TRUE(memo->Text().contains(QLatin1Char('\n'))) << "the memo takes Enter";
      }
      return f.ModalResult() == mrNone ? static_cast<int>(mrIgnore) : static_cast<int>(f.ModalResult());
    });
    const int result = dlg.ShowModal();
    EXPECT_EQ(result, c.Result == mrNone ? static_cast<int>(mrIgnore) : c.Result);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
}

// A field that drops the characters it does not take (a number field's
// OnKeyPress) still leaves Escape to the dialog and Ctrl+A to the edit: both
// are the keys' own uses, made before the character is offered. Edits,
// memos and the edit of a combo box, in a group box as a dialog has them.
TEST_F(InputTest, AFieldThatDropsCharactersKeepsEscapeAndCtrlA) {
  struct TCase {
    const char* Name;
    const char* Field;  // "edit", "memo", "combo"
    bool CancelButton;
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    int Result;  // mrNone: the dialog stays
  };
  const TCase cases[] = {
      {"Esc in an edit", "edit", false, Qt::Key_Escape, {}, mrCancel},
      {"Esc in an edit, Cancel button", "edit", true, Qt::Key_Escape, {}, mrCancel},
      {"Esc in a memo", "memo", false, Qt::Key_Escape, {}, mrCancel},
      {"Esc in a combo", "combo", false, Qt::Key_Escape, {}, mrCancel},
      {"Ctrl+A in an edit", "edit", false, Qt::Key_A, Qt::ControlModifier, mrNone},
      {"Ctrl+A in a memo", "memo", false, Qt::Key_A, Qt::ControlModifier, mrNone},
      {"Ctrl+A in a combo", "combo", false, Qt::Key_A, Qt::ControlModifier, mrNone},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TForm dlg;
    dlg.SetCaption(QStringLiteral("Laskutus"));
    dlg.SetBounds(100, 100, 300, 200);
    auto* ryhma = new TGroupBox(&dlg);
    ryhma->SetParent(&dlg);
    ryhma->SetBounds(5, 5, 280, 120);
    const QString field = QString::fromLatin1(c.Field);
    TWinControl* target = nullptr;
    if (field == "memo") {
      auto* m = new TMemo(&dlg);
      m->SetParent(ryhma);
      m->SetBounds(10, 20, 120, 60);
      m->SetText(QStringLiteral("25,5"));
      target = m;
    } else if (field == "combo") {
      auto* b = new TComboBox(&dlg);
      b->SetParent(ryhma);
      b->SetStyle(csDropDown);
      b->SetBounds(10, 20, 120, 23);
      b->SetText(QStringLiteral("25,5"));
      target = b;
    } else {
      auto* e = new TEdit(&dlg);
      e->SetParent(ryhma);
      e->SetBounds(10, 20, 120, 23);
      e->SetText(QStringLiteral("25,5"));
      target = e;
    }
    QStringList dropped;
    target->OnKeyPress = [&](TObject*, QChar& key) {
      if (key.isDigit() || key == QLatin1Char(',') || key.unicode() == 8) return;
      dropped << QString::number(key.unicode());
      key = QChar();
    };
    auto* sulje = new TButton(&dlg);
    sulje->SetParent(&dlg);
    sulje->SetCaption(QStringLiteral("Sulje"));
    sulje->SetBounds(210, 160, 75, 25);
    sulje->SetCancel(c.CancelButton);
    sulje->SetModalResult(mrCancel);
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Laskutus"), [&](TCustomForm& f) {
      target->SetFocus();
      QLineEdit* le = field == "combo" ? static_cast<QComboBox*>(target->Widget())->lineEdit() : nullptr;
      QWidget* keys = le ? le : target->Widget();
      if (le) le->setCursorPosition(0);
      if (auto* e = dynamic_cast<TCustomEdit*>(target)) e->SetSelLength(0);
      realinput::KeyIn(keys, c.Key, c.Mods);
      Application->ProcessMessages();
      EXPECT_EQ(f.ModalResult(), c.Result);
      if (c.Key == Qt::Key_A) {
        const QString sel = le ? le->selectedText() : dynamic_cast<TCustomEdit*>(target)->SelText();
        EXPECT_EQ(sel, QStringLiteral("25,5")) << "Ctrl+A selects the whole text";
        // The next digit replaces the selection.
        realinput::KeyIn(keys, Qt::Key_1);
        EXPECT_EQ(le ? le->text() : target->GetText(), QStringLiteral("1"));
      }
      return f.ModalResult() == mrNone ? static_cast<int>(mrIgnore) : static_cast<int>(f.ModalResult());
    });
    const int result = dlg.ShowModal();
    EXPECT_EQ(result, c.Result == mrNone ? static_cast<int>(mrIgnore) : c.Result);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    // A Cancel button takes Escape before the field sees it.
    if (!c.CancelButton) {
      EXPECT_FALSE(dropped.isEmpty()) << "the field saw the character and dropped it";
    }
  }
}

// A modal window that goes leaves the keyboard to the window that opened
// it, whatever lies under the pointer (a window system whose focus follows
// the pointer gives it to the desktop), and that window's active control
// has the focus again: F2 pressed next reaches the opener.
TEST_F(InputTest, TheOpenerTakesTheKeyboardBackWhenAModalWindowEnds) {
  enum TEnd { Escape, ClickOnButton, Enter };
  struct TCase {
    const char* Name;
    TEnd End;
  };
  const TCase cases[] = {
      {"Esc in the dialog", Escape},
      {"a click on its button", ClickOnButton},
      {"Enter on its default button", Enter},
  };
  auto* first = new LineControl(form.get());
  first->SetParent(form.get());
  first->SetBounds(120, 20, 100, 23);
  first->SetTabStop(true);
  auto* second = new LineControl(form.get());
  second->SetParent(form.get());
  second->SetBounds(120, 50, 100, 23);
  second->SetTabStop(true);
  form->SetKeyPreview(true);
  form->OnKeyDown = [this](TObject*, TVirtualKey& key, TShiftState) {
    if (key == VK_F2) Log(QStringLiteral("F2"));
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    log.clear();
    second->SetFocus();
    Application->ProcessMessages();
    TForm dlg;
    dlg.SetCaption(QStringLiteral("Liitteet"));
    dlg.SetBounds(500, 400, 200, 120);
    auto* edit = new TEdit(&dlg);
    edit->SetParent(&dlg);
    edit->SetBounds(10, 10, 120, 23);
    auto* sulje = new TButton(&dlg);
    sulje->SetParent(&dlg);
    sulje->SetCaption(QStringLiteral("Sulje"));
    sulje->SetBounds(110, 80, 75, 25);
    sulje->SetDefault(true);
    sulje->SetModalResult(mrOk);
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Liitteet"), [&](TCustomForm& f) {
      Application->ProcessMessages();
      EXPECT_EQ(QGuiApplication::focusWindow(), realinput::WindowOf(f.Widget()));
      if (c.End == ClickOnButton)
        realinput::Click(sulje->Widget(), QPoint(20, 10));
      else
        realinput::KeyIn(edit->Widget(), c.End == Escape ? Qt::Key_Escape : Qt::Key_Return);
      EXPECT_NE(f.ModalResult(), mrNone);
      return static_cast<int>(mrNone);
    });
    dlg.ShowModal();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    Application->ProcessMessages();
    ASSERT_EQ(QGuiApplication::focusWindow(), realinput::WindowOf(form->Widget()));
    EXPECT_EQ(Screen->ActiveForm(), form.get());
    EXPECT_EQ(form->ActiveControl(), second);
    EXPECT_TRUE(second->Widget()->hasFocus());
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_F2);
    EXPECT_EQ(log, QStringList{"F2"});
  }
}

}  // namespace
