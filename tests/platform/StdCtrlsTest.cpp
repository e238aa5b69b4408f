// The standard controls: events from code and from the user, edits and
// memo lines, default and cancel buttons, modal results, radio groups by
// parent, list and combo boxes with owner-drawn items, scroll bars.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/GraphicsQt.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "FormFixture.h"
#include "support/RealInput.h"

namespace {

class StdCtrlsTest : public FormFixture {
 public:
  TNotifyEvent Logger(const QString& name) {
    return [this, name](TObject*) { log << name; };
  }
};

// What setting a value from code fires, as the original platform fires it.
TEST_F(StdCtrlsTest, EventsFiredBySettingValuesFromCode) {
  struct Case {
    const char* Name;
    std::function<void(StdCtrlsTest&)> Run;
    QStringList Expected;
  };
  const std::vector<Case> cases = {
      {"Edit.Text", [](StdCtrlsTest& t) {
         auto* e = t.Make<TEdit>(0, 0, 100, 21);
         e->OnChange = t.Logger("Change");
         e->SetText("abc");
         e->SetText("abc");  // the same text changes nothing
       }, {"Change"}},
      {"Memo.Lines.Add", [](StdCtrlsTest& t) {
         auto* m = t.Make<TMemo>(0, 0, 100, 80);
         m->OnChange = t.Logger("Change");
         m->SetText("a");
         m->Lines()->Add("b");
       }, {"Change", "Change"}},
      {"CheckBox.Checked", [](StdCtrlsTest& t) {
         auto* c = t.Make<TCheckBox>(0, 0, 100, 17);
         c->OnClick = t.Logger("Click");
         c->SetChecked(true);
         c->SetChecked(true);
         c->SetState(cbGrayed);
       }, {"Click", "Click"}},
      {"RadioButton.Checked", [](StdCtrlsTest& t) {
         auto* a = t.Make<TRadioButton>(0, 0, 100, 17);
         auto* b = t.Make<TRadioButton>(0, 20, 100, 17);
         a->OnClick = t.Logger("A.Click");
         b->OnClick = t.Logger("B.Click");
         a->SetChecked(true);
         b->SetChecked(true);  // unchecking a fires nothing
         b->SetChecked(false);
       }, {"A.Click", "B.Click"}},
      {"ListBox.ItemIndex", [](StdCtrlsTest& t) {
         auto* l = t.Make<TListBox>(0, 0, 100, 80);
         l->Items()->SetCommaText("a,b,c");
         l->OnClick = t.Logger("Click");
         l->SetItemIndex(1);
         l->SetItemIndex(-1);
       }, {}},
      {"ComboBox.ItemIndex and Text", [](StdCtrlsTest& t) {
         auto* c = t.Make<TComboBox>(0, 0, 100, 21);
         c->Items()->SetCommaText("a,b,c");
         c->OnClick = t.Logger("Click");
         c->OnChange = t.Logger("Change");
         c->OnSelect = t.Logger("Select");
         c->SetItemIndex(1);
         c->SetText("x");
       }, {}},
      {"ScrollBar.Position", [](StdCtrlsTest& t) {
         auto* s = t.Make<TScrollBar>(0, 0, 100, 17);
         s->OnChange = t.Logger("Change");
         s->OnScroll = [&t](TObject*, TScrollCode, int&) { t.log << "Scroll"; };
         s->SetPosition(10);
         s->SetPosition(10);
         s->SetPosition(500);  // clamped to Max
       }, {"Change", "Change"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    log.clear();
    c.Run(*this);
    EXPECT_EQ(log, c.Expected);
  }
}

TEST_F(StdCtrlsTest, EditTextSelectionAndCase) {
  auto* e = Make<TEdit>(10, 10, 120, 21);
  int changes = 0;
  e->OnChange = [&](TObject*) { ++changes; };
  form.Show();
  SendChar(e, 'h');
  SendChar(e, 'i');
  EXPECT_EQ(e->Text(), "hi");
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(e->Modified());

  e->SetText("Hello world");
  EXPECT_FALSE(e->Modified());
  e->SetSelStart(6);
  e->SetSelLength(5);
  EXPECT_EQ(e->SelText(), "world");
  e->SetSelText("there");
  EXPECT_EQ(e->Text(), "Hello there");
  EXPECT_EQ(e->SelStart(), 11);
  EXPECT_EQ(e->SelLength(), 0);
  e->SelectAll();
  EXPECT_EQ(e->SelLength(), 11);

  e->SetCharCase(ecUpperCase);
  EXPECT_EQ(e->Text(), "HELLO THERE");
  e->SetText("abc");
  EXPECT_EQ(e->Text(), "ABC");
  e->SetSelStart(3);
  SendChar(e, 'd');
  EXPECT_EQ(e->Text(), "ABCD");

  e->SetCharCase(ecNormal);
  e->SetMaxLength(4);
  SendChar(e, 'x');
  EXPECT_EQ(e->Text(), "ABCD");
  e->SetMaxLength(0);
  e->SetReadOnly(true);
  SendChar(e, 'x');
  EXPECT_EQ(e->Text(), "ABCD");
}

// An edit no one has shown (an option on a hidden panel) keeps its text
// without a line edit: it must read, limit and report changes as one with
// a line edit does, and hand the text over when its line edit is made.
TEST_F(StdCtrlsTest, EditWithoutWidgetBehavesAsOneWithIt) {
  for (bool widget : {true, false}) {
    SCOPED_TRACE(widget ? "with a line edit" : "without one");
    TEdit e;
    if (widget) e.Widget();
    int changes = 0;
    e.OnChange = [&](TObject*) { ++changes; };
    e.SetText("abc");
    e.SetText("abc");
    EXPECT_EQ(e.Text(), "abc");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(e.HandleAllocated(), widget);
    e.SetMaxLength(2);  // cuts what is there
    EXPECT_EQ(e.Text(), "ab");
    EXPECT_EQ(changes, 2);
    e.SetText("xyz");
    EXPECT_EQ(e.Text(), "xy");
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(e.Modified());
    EXPECT_EQ(e.HandleAllocated(), widget);

    auto* le = qobject_cast<QLineEdit*>(e.Widget());
    ASSERT_NE(le, nullptr);
    EXPECT_EQ(le->text(), "xy");
    EXPECT_EQ(le->maxLength(), 2);
    EXPECT_EQ(changes, 3) << "making the line edit changes no text";
    le->setText("q");
    EXPECT_EQ(e.Text(), "q");
    EXPECT_EQ(changes, 4);
  }
}

// A caption set before the widget exists is no reason to make one; the
// widget shows it when it is made.
TEST_F(StdCtrlsTest, ButtonCaptionsWaitForTheirWidgets) {
  TButton button;
  TCheckBox check;
  TRadioButton radio;
  for (TButtonControl* c : std::initializer_list<TButtonControl*>{&button, &check, &radio}) {
    SCOPED_TRACE(c->ClassName().toStdString());
    c->SetCaption("Tulosta");
    EXPECT_FALSE(c->HandleAllocated());
    auto* b = qobject_cast<QAbstractButton*>(c->Widget());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), "Tulosta");
    c->SetCaption("Tallenna");
    EXPECT_EQ(b->text(), "Tallenna");
  }
}

// The same for a group box's caption and an edit's grey hint: a box or a
// search field on a panel not shown yet makes no widget (and measures no
// font) until it is shown, and then shows what was set.
TEST_F(StdCtrlsTest, BoxCaptionsAndEditHintsWaitForTheirWidgets) {
  TGroupBox box;
  box.SetCaption("Rekisterit");
  EXPECT_FALSE(box.HandleAllocated());
  auto* g = qobject_cast<QGroupBox*>(box.Widget());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->title(), "Rekisterit");
  box.SetCaption("Apurekisterit");
  EXPECT_EQ(g->title(), "Apurekisterit");

  for (bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "with text" : "empty");
    TEdit e;
    if (typed) e.SetText("abc");
    e.SetTextHint("Hae");
    EXPECT_FALSE(e.HandleAllocated());
    auto* le = qobject_cast<QLineEdit*>(e.Widget());
    ASSERT_NE(le, nullptr);
    EXPECT_EQ(le->placeholderText(), "Hae");
    // Italic only while the hint shows, as for a hint given to a shown edit.
    EXPECT_EQ(le->font().italic(), !typed);
    le->setText(typed ? "" : "x");
    EXPECT_EQ(le->font().italic(), typed);
    e.SetTextHint("Etsi");
    EXPECT_EQ(le->placeholderText(), "Etsi");
  }
}

// A disabled edit looks it: the face colour behind grey text, as a field
// the user may not change; its own colours come back when it is enabled.
TEST_F(StdCtrlsTest, ADisabledEditLooksDisabledAndKeepsItsColoursForWhenEnabled) {
  auto* e = Make<TEdit>(10, 10, 120, 24);
  e->SetText(QStringLiteral("MMMMMMMM"));
  auto* keltainen = Make<TEdit>(10, 40, 120, 24);
  keltainen->SetColor(clYellow);
  form.Show();
  const auto tausta = [](TControl* c) {
    TBitmap kuva;
    Render(c, kuva);
    return kuva.ToImage().pixelColor(c->Width() - 6, c->Height() / 2);
  };
  const auto tumminTeksti = [](TControl* c) {
    TBitmap kuva;
    Render(c, kuva);
    const QImage img = kuva.ToImage();
    int tummin = 255;
    for (int x = 4; x < c->Width() / 2; ++x)
      for (int y = 4; y < c->Height() - 4; ++y) tummin = std::min(tummin, qGray(img.pixel(x, y)));
    return tummin;
  };
  EXPECT_EQ(tausta(e), ToQColor(clWindow));
  const int musta = tumminTeksti(e);
  EXPECT_LT(musta, 160) << "some text is drawn";
  e->SetEnabled(false);
  EXPECT_EQ(tausta(e), ToQColor(clBtnFace));
  EXPECT_GT(tumminTeksti(e), musta + 20) << "grey text";
  keltainen->SetEnabled(false);
  EXPECT_EQ(tausta(keltainen), ToQColor(clYellow)) << "a coloured edit keeps its colour";
  e->SetEnabled(true);
  EXPECT_EQ(tausta(e), ToQColor(clWindow));
  EXPECT_EQ(tumminTeksti(e), musta);
}

TEST_F(StdCtrlsTest, EditClipboard) {
  auto* e = Make<TEdit>(10, 10, 120, 21);
  e->SetText("copy me");
  e->SetSelStart(0);
  e->SetSelLength(4);
  e->CopyToClipboard();
  EXPECT_EQ(Clipboard()->AsText(), "copy");
  e->CutToClipboard();
  EXPECT_EQ(e->Text(), " me");
  Clipboard()->SetAsText("paste");
  e->SetSelStart(3);
  e->PasteFromClipboard();
  EXPECT_EQ(e->Text(), " mepaste");
}

TEST_F(StdCtrlsTest, MemoLinesFollowTheText) {
  auto* m = Make<TMemo>(0, 0, 200, 100);
  TStrings* lines = m->Lines();
  EXPECT_EQ(lines->Count(), 0);
  m->SetText("one\r\ntwo");
  ASSERT_EQ(lines->Count(), 2);
  EXPECT_EQ(lines->Get(1), "two");
  lines->Add("three");
  EXPECT_EQ(m->Text(), "one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(lines->Count(), 3);  // the last line break starts no line
  lines->Insert(0, "zero");
  lines->Delete(2);
  lines->Put(1, "ONE");
  EXPECT_EQ(lines->ToStringList(), (QStringList{"zero", "ONE", "three"}));
  EXPECT_EQ(lines->Text(), "zero\r\nONE\r\nthree\r\n");
  lines->Clear();
  EXPECT_EQ(m->Text(), "");
  lines->SetText("a\nb");
  EXPECT_EQ(m->Text(), "a\r\nb\r\n");

  // Positions count a line break as two characters.
  m->SetText("ab\r\ncd");
  m->SetSelStart(4);
  m->SetSelLength(2);
  EXPECT_EQ(m->SelText(), "cd");
  EXPECT_EQ(m->CaretPos(), TPoint(2, 1));
  m->SelectAll();
  EXPECT_EQ(m->SelLength(), 6);
  EXPECT_EQ(m->SelText(), "ab\r\ncd");
  EXPECT_THROW(lines->Get(5), EStringListError);
}

TEST_F(StdCtrlsTest, MemoKeysAndWantReturns) {
  auto* m = Make<TMemo>(0, 0, 200, 100);
  auto* ok = Make<TButton>(0, 120, 75, 25);
  ok->SetDefault(true);
  int clicks = 0;
  ok->OnClick = [&](TObject*) { ++clicks; };
  form.Show();
  m->SetFocus();
  SendChar(m, 'a');
  SendKey(m, VK_RETURN);
  SendChar(m, 'b');
  EXPECT_EQ(m->Lines()->Count(), 2);
  EXPECT_EQ(clicks, 0);
  m->SetWantReturns(false);
  SendKey(m, VK_RETURN);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(m->Lines()->Count(), 2);
  // Wanting returns is not wanting tabs: Tab still moves the focus on.
  m->SetWantReturns(true);
  m->SetFocus();
  SendKey(m, VK_TAB);
  EXPECT_TRUE(ok->Focused());
  EXPECT_EQ(m->Text(), QStringLiteral("a\r\nb"));
}

TEST_F(StdCtrlsTest, DefaultAndCancelButtons) {
  auto* e = Make<TEdit>(0, 0, 100, 21);
  auto* ok = Make<TButton>(0, 30, 75, 25);
  auto* cancel = Make<TButton>(80, 30, 75, 25);
  auto* other = Make<TButton>(160, 30, 75, 25);
  ok->SetDefault(true);
  cancel->SetCancel(true);
  ok->OnClick = Logger("ok");
  cancel->OnClick = Logger("cancel");
  other->OnClick = Logger("other");
  form.Show();
  e->SetFocus();
  SendKey(e, VK_RETURN);
  SendKey(e, VK_ESCAPE);
  // A focused button takes Enter itself.
  other->SetFocus();
  SendKey(other, VK_RETURN);
  // A disabled default button does not click.
  e->SetFocus();
  ok->SetEnabled(false);
  SendKey(e, VK_RETURN);
  EXPECT_EQ(log, (QStringList{"ok", "cancel", "other"}));
}

// One button at a time is drawn as the default one, the one Enter clicks:
// the focused button, or the Default one while the focus is on no button.
// The focus moves by Tab as a person moves it.
TEST_F(StdCtrlsTest, TheButtonDrawnAsDefaultFollowsTheFocusAndTakesEnter) {
  auto* e = Make<TEdit>(0, 0, 100, 21);
  auto* send = Make<TButton>(0, 30, 75, 25);
  auto* go = Make<TButton>(80, 30, 75, 25);
  go->SetDefault(true);
  send->OnClick = Logger("send");
  go->OnClick = Logger("go");
  form.Show();
  e->SetFocus();
  auto drawn = [&] {
    QString d;
    for (TButton* b : {send, go})
      if (static_cast<QPushButton*>(b->Widget())->isDefault()) d += b == send ? "send" : "go";
    return d;
  };
  struct Step {
    TWinControl* Focus;  // after Tab
    const char* Drawn;
  };
  const Step steps[] = {{send, "send"}, {go, "go"}, {e, "go"}};
  EXPECT_EQ(drawn(), "go");
  for (const Step& st : steps) {
    realinput::KeyIn(e->Widget(), Qt::Key_Tab);
    ASSERT_TRUE(st.Focus->Focused());
    EXPECT_EQ(drawn(), st.Drawn);
    log.clear();
    realinput::KeyIn(e->Widget(), Qt::Key_Return);
    EXPECT_EQ(log, QStringList{st.Drawn});
  }
  // Back-tab from the edit to the Default button itself: it alone again.
  realinput::KeyIn(e->Widget(), Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_TRUE(go->Focused());
  EXPECT_EQ(drawn(), "go");
  // Default moved from code while the focus is on the edit.
  e->SetFocus();
  go->SetDefault(false);
  send->SetDefault(true);
  EXPECT_EQ(drawn(), "send");
}

// Each kind of control the keyboard reaches by Tab shows that it has the
// focus; the same control without it looks as before.
TEST_F(StdCtrlsTest, ControlsReachedByTabShowTheFocus) {
  form.SetBounds(0, 0, 400, 300);
  auto* e = Make<TEdit>(0, 0, 100, 21);
  auto* radio = Make<TRadioButton>(0, 30, 120, 20);
  radio->SetCaption(QStringLiteral("Ei rajoituksia"));
  radio->SetChecked(true);
  auto* check = Make<TCheckBox>(0, 60, 120, 20);
  check->SetCaption(QStringLiteral("Kielletty"));
  auto* button = Make<TButton>(0, 90, 75, 25);
  button->SetCaption(QStringLiteral("Ok"));
  auto* pages = Make<TPageControl>(0, 130, 300, 120);
  for (const char* caption : {"Yleiset", "Ehdot"}) {
    auto* sheet = new TTabSheet(&form);
    sheet->SetCaption(QString::fromLatin1(caption));
    sheet->SetPageControl(pages);
  }
  form.Show();
  e->SetFocus();
  Application->ProcessMessages();
  auto shot = [](TWinControl* c) {
    return c->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  const std::pair<const char*, TWinControl*> controls[] = {
      {"radio", radio}, {"check box", check}, {"button", button}, {"page control", pages}};
  std::vector<QImage> unfocused;
  for (const auto& c : controls) unfocused.push_back(shot(c.second));
  for (size_t i = 0; i < std::size(controls); ++i) {
    SCOPED_TRACE(controls[i].first);
    realinput::KeyIn(e->Widget(), Qt::Key_Tab);
    ASSERT_TRUE(controls[i].second->Focused());
    EXPECT_NE(shot(controls[i].second), unfocused[i]) << "no focus mark";
    if (i > 0) {
      EXPECT_EQ(shot(controls[i - 1].second), unfocused[i - 1]) << "the mark stays behind";
    }
  }
}

// Tab taken by a handler of the window's own before the form's navigation
// (the form's shortcut event, an application message hook) moves the focus
// all the same as a person sees it: the control it reaches shows the mark.
TEST_F(StdCtrlsTest, FocusMovedByTabThroughOwnHandlersShowsTheMark) {
  form.SetBounds(0, 0, 400, 300);
  auto* e = Make<TEdit>(0, 0, 100, 21);
  Make<TEdit>(0, 30, 100, 21);  // where the form's own Tab would go
  auto* check = Make<TCheckBox>(0, 60, 120, 20);
  check->SetCaption(QStringLiteral("Korollinen"));
  form.Show();
  Application->ProcessMessages();
  auto shot = [check] { return check->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  auto toCheck = [check](TVirtualKey Key) {
    if (Key != VK_TAB) return false;
    check->SetFocus();
    return true;
  };
  const std::pair<const char*, std::function<void(bool)>> handlers[] = {
      {"form's shortcut",
       [&](bool on) {
         form.OnShortCut = on ? TShortCutEvent([&](TVirtualKey k, TShiftState, bool& h) { h = toCheck(k); })
                              : TShortCutEvent();
       }},
      {"application message",
       [&](bool on) {
         Application->OnMessage = on ? TMessageEvent([&](TAppMessage& m, bool& h) {
           if (m.Kind == TAppMessage::KeyDown) h = toCheck(m.Key);
         })
                                     : TMessageEvent();
       }},
  };
  for (const auto& [name, install] : handlers) {
    SCOPED_TRACE(name);
    e->SetFocus();
    form.Widget()->window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
    Application->ProcessMessages();
    const QImage unfocused = shot();
    install(true);
    realinput::KeyIn(e->Widget(), Qt::Key_Tab);
    install(false);
    Application->ProcessMessages();
    ASSERT_TRUE(check->Focused());
    EXPECT_NE(shot(), unfocused) << "no focus mark";
  }
}

// Alt+letter of a label's "&" moves the focus to its FocusControl; a
// target that cannot take the focus leaves the key to the next control.
TEST_F(StdCtrlsTest, LabelAcceleratorFocusesItsControl) {
  auto* start = Make<TEdit>(200, 0, 100, 21);
  auto* box = Make<TGroupBox>(0, 100, 180, 150);
  struct Row {
    TCustomLabel* Label = nullptr;
    TStaticText* Static = nullptr;
    TEdit* Edit = nullptr;
  };
  auto row = [&](const QString& caption, int top, bool staticText, TWinControl* parent) {
    Row r;
    r.Edit = Make<TEdit>(80, top, 90, 21, parent);
    if (staticText) {
      r.Static = Make<TStaticText>(0, top, 70, 17, parent);
      r.Static->SetCaption(caption);
      r.Static->SetFocusControl(r.Edit);
    } else {
      r.Label = Make<TLabel>(0, top, 70, 17, parent);
      r.Label->SetCaption(caption);
      r.Label->SetFocusControl(r.Edit);
    }
    return r;
  };
  const Row name = row("&Nimi", 0, false, &form);
  const Row address = row("&Osoite", 30, true, &form);
  const Row inBox = row("&Kunta", 10, false, box);
  const Row hiddenTarget = row("&Puhelin", 60, false, &form);
  const Row phone = row("&Puh. 2", 90, false, &form);  // the same letter, further on
  const Row disabledTarget = row("&Email", 40, false, box);
  row("&&Jaana", 70, false, box);
  const Row noAccel = row("&Lisä", 100, false, box);
  hiddenTarget.Edit->SetVisible(false);
  disabledTarget.Edit->SetEnabled(false);
  noAccel.Label->SetShowAccelChar(false);
  form.Show();

  struct Case {
    TVirtualKey Key;
    TShiftState Shift;
    TWinControl* Focused;  // nullptr: the focus stays on start
  };
  const std::vector<Case> cases = {
      {'N', {ssAlt}, name.Edit},
      {'N', {ssAlt, ssShift}, name.Edit},
      {'O', {ssAlt}, address.Edit},      // TStaticText
      {'K', {ssAlt}, inBox.Edit},        // a label inside a group box
      {'P', {ssAlt}, phone.Edit},        // the first target is hidden
      {'E', {ssAlt}, nullptr},           // disabled target
      {'J', {ssAlt}, nullptr},           // "&&" is a literal ampersand
      {' ', {ssAlt}, nullptr},
      {'L', {ssAlt}, nullptr},           // ShowAccelChar off
      {'N', {ssCtrl, ssAlt}, nullptr},   // AltGr types, it is no accelerator
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("key %1").arg(QChar(c.Key)).toStdString());
    start->SetFocus();
    SendKey(start, c.Key, c.Shift);
    EXPECT_EQ(form.ActiveControl(), c.Focused ? c.Focused : start);
  }
  // A disabled label answers nothing either.
  name.Label->SetEnabled(false);
  start->SetFocus();
  SendKey(start, 'N', {ssAlt});
  EXPECT_EQ(form.ActiveControl(), start);
  // Without Alt the letter is text for the focused edit.
  start->SetText("");
  name.Label->SetEnabled(true);
  SendKey(start, 'N');
  EXPECT_EQ(form.ActiveControl(), start);
  EXPECT_EQ(start->Text(), QStringLiteral("n"));
}

// Buttons, check boxes and radio buttons answer the accelerators of their
// captions; the keys the form's shortcuts take stay theirs.
TEST_F(StdCtrlsTest, ButtonAcceleratorsClickAndShortcutsComeFirst) {
  auto* e = Make<TEdit>(0, 0, 100, 21);
  auto* save = Make<TButton>(0, 30, 75, 25);
  auto* plain = Make<TButton>(80, 30, 75, 25);
  auto* off = Make<TButton>(160, 30, 75, 25);
  auto* check = Make<TCheckBox>(0, 60, 100, 17);
  auto* radio = Make<TRadioButton>(0, 80, 100, 17);
  save->SetCaption("&Tallenna");
  plain->SetCaption("R && D");
  off->SetCaption("&Hylkää");
  off->SetEnabled(false);
  check->SetCaption("&Aktiivinen");
  radio->SetCaption("&Valittu");
  save->OnClick = Logger("save");
  plain->OnClick = Logger("plain");
  off->OnClick = Logger("off");
  check->OnClick = Logger("check");
  radio->OnClick = Logger("radio");
  form.Show();

  e->SetFocus();
  SendKey(e, 'T', {ssAlt});
  EXPECT_EQ(form.ActiveControl(), e);  // a button clicks without taking the focus
  SendKey(e, 'D', {ssAlt});
  SendKey(e, 'H', {ssAlt});
  SendKey(e, 'A', {ssAlt});
  EXPECT_TRUE(check->Checked());
  EXPECT_EQ(form.ActiveControl(), check);
  SendKey(check, 'V', {ssAlt});
  EXPECT_TRUE(radio->Checked());
  EXPECT_EQ(form.ActiveControl(), radio);
  // Letters without Alt are text, not accelerators.
  e->SetFocus();
  SendKey(e, 'T');
  EXPECT_EQ(e->Text(), QStringLiteral("t"));
  EXPECT_EQ(log, (QStringList{"save", "check", "radio"}));

  // A menu item's shortcut takes the key before the button.
  log.clear();
  auto* menu = new TMainMenu(&form);
  auto* top = new TMenuItem(&form);
  top->SetCaption("&Tiedosto");
  auto* item = new TMenuItem(&form);
  item->SetCaption("Tallenna");
  item->SetShortCut(ShortCut('T', {ssAlt}));
  item->OnClick = Logger("menu");
  top->Add(item);
  menu->Items()->Add(top);
  form.SetMenu(menu);
  SendKey(e, 'T', {ssAlt});
  EXPECT_EQ(log, QStringList{"menu"});
}

TEST_F(StdCtrlsTest, ButtonModalResultClosesAModalForm) {
  auto* ok = Make<TButton>(10, 10, 75, 25);
  ok->SetModalResult(mrOk);
  ok->SetCaption("OK");
  ok->OnClick = Logger("click");
  // The program's own modal loop, the user clicking.
  class LoopService : public TInteractionScript {
   public:
    void RunModal(TCustomForm& f) override { f.ModalLoop(); }
  } service;
  QMetaObject::invokeMethod(qApp, [&] { SendClick(ok, 10, 10); }, Qt::QueuedConnection);
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(log, QStringList{"click"});
}

TEST_F(StdCtrlsTest, ButtonModalResultThroughTheScript) {
  form.SetCaption("Tallenna");
  auto* no = Make<TButton>(10, 10, 75, 25);
  no->SetModalResult(mrNo);
  TInteractionScript script;
  script.ExpectModal("Tallenna", [&](TCustomForm&) {
    no->Click();
    return mrNone;  // the button's result stands
  });
  EXPECT_EQ(form.ShowModal(), mrNo);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(StdCtrlsTest, CheckBoxUserClicksCycleThroughGrayed) {
  auto* c = Make<TCheckBox>(10, 10, 120, 17);
  c->SetCaption("Valittu");
  std::vector<TCheckBoxState> seen;
  c->OnClick = [&](TObject*) { seen.push_back(c->State()); };
  form.Show();
  SendClick(c, 6, 8);
  SendClick(c, 6, 8);
  c->SetAllowGrayed(true);
  SendClick(c, 6, 8);
  SendClick(c, 6, 8);
  SendClick(c, 6, 8);
  EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbGrayed, cbChecked, cbUnchecked}));
}

TEST_F(StdCtrlsTest, RadioButtonsAreExclusiveWithinTheirParent) {
  auto* box = Make<TGroupBox>(0, 0, 200, 100);
  auto* a = Make<TRadioButton>(8, 20, 100, 17, box);
  auto* b = Make<TRadioButton>(8, 40, 100, 17, box);
  auto* c = Make<TRadioButton>(8, 150, 100, 17);  // on the form
  a->OnClick = Logger("a");
  b->OnClick = Logger("b");
  form.Show();
  c->SetChecked(true);
  a->SetChecked(true);
  EXPECT_TRUE(c->Checked());
  SendClick(b, 6, 8);
  EXPECT_TRUE(b->Checked());
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(c->Checked());
  SendClick(b, 6, 8);  // already checked: nothing
  EXPECT_EQ(log, (QStringList{"a", "b"}));
}

// The keyboard in a group of radios: Tab enters it at the checked radio
// (the first while none is checked) and the next Tab leaves it; an arrow
// moves to the next radio and checks it, firing its OnClick once.
TEST_F(StdCtrlsTest, KeyboardEntersARadioGroupAtItsCheckedRadio) {
  auto* before = Make<TEdit>(0, 0, 100, 21);
  auto* box = Make<TGroupBox>(0, 30, 200, 100);
  auto* a = Make<TRadioButton>(8, 20, 100, 17, box);
  auto* b = Make<TRadioButton>(8, 40, 100, 17, box);
  auto* c = Make<TRadioButton>(8, 60, 100, 17, box);
  auto* after = Make<TButton>(0, 140, 75, 25);
  a->OnClick = Logger("a");
  b->OnClick = Logger("b");
  c->OnClick = Logger("c");
  form.Show();
  auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = {}) { realinput::KeyIn(before->Widget(), k, m); };
  struct Step {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    TWinControl* Focus;
    TRadioButton* Checked;
    QStringList Clicks;
  };
  const std::vector<Step> checkedB = {
      {"Tab into the group", Qt::Key_Tab, {}, b, b, {}},
      {"Down", Qt::Key_Down, {}, c, c, {"c"}},
      {"Tab leaves the group", Qt::Key_Tab, {}, after, c, {}},
      {"Shift+Tab back", Qt::Key_Backtab, Qt::ShiftModifier, c, c, {}},
      {"Up", Qt::Key_Up, {}, b, b, {"b"}},
      {"Shift+Tab leaves", Qt::Key_Backtab, Qt::ShiftModifier, before, b, {}},
  };
  const std::vector<Step> noneChecked = {
      {"Tab into the group", Qt::Key_Tab, {}, a, nullptr, {}},
      {"Tab leaves the group", Qt::Key_Tab, {}, after, nullptr, {}},
      {"Shift+Tab back", Qt::Key_Backtab, Qt::ShiftModifier, a, nullptr, {}},
      {"Down", Qt::Key_Down, {}, b, b, {"b"}},
  };
  for (const auto* steps : {&checkedB, &noneChecked}) {
    for (TRadioButton* r : {a, b, c}) r->SetChecked(false);
    if (steps == &checkedB) b->SetChecked(true);
    before->SetFocus();
    for (const Step& st : *steps) {
      SCOPED_TRACE(st.Name);
      log.clear();
      key(st.Key, st.Mods);
      EXPECT_TRUE(st.Focus->Focused());
      for (TRadioButton* r : {a, b, c}) EXPECT_EQ(r->Checked(), r == st.Checked);
      EXPECT_EQ(log, st.Clicks);
    }
  }
}

// A radio group's buttons follow the same keys; the arrow sets ItemIndex.
TEST_F(StdCtrlsTest, KeyboardInARadioGroupControl) {
  auto* before = Make<TEdit>(0, 0, 100, 21);
  auto* group = Make<TRadioGroup>(0, 30, 200, 100);
  for (const char* item : {"Lukio", "Perusopetus", "Aikuiset"}) group->Items()->Add(QString::fromUtf8(item));
  group->SetItemIndex(1);
  auto* after = Make<TButton>(0, 140, 75, 25);
  int clicks = 0;
  group->OnClick = [&](TObject*) { ++clicks; };
  form.Show();
  before->SetFocus();
  realinput::KeyIn(before->Widget(), Qt::Key_Tab);
  EXPECT_TRUE(group->Buttons(1)->Focused());
  realinput::KeyIn(before->Widget(), Qt::Key_Down);
  EXPECT_TRUE(group->Buttons(2)->Focused());
  EXPECT_EQ(group->ItemIndex(), 2);
  EXPECT_EQ(clicks, 1);
  realinput::KeyIn(before->Widget(), Qt::Key_Tab);
  EXPECT_TRUE(after->Focused());
  EXPECT_EQ(clicks, 1);
}

// A person's click on a radio that is chosen already clicks nothing but
// still brings its mouse-up; a group box given the focus keeps it.
TEST_F(StdCtrlsTest, AChosenRadiosMouseUpAndAFocusedGroupBox) {
  auto* box = Make<TGroupBox>(0, 0, 200, 100);
  auto* a = Make<TRadioButton>(8, 20, 100, 17, box);
  auto* b = Make<TRadioButton>(8, 40, 100, 17, box);
  a->OnClick = Logger("click");
  a->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { log << "up"; };
  form.Show();
  a->SetChecked(true);
  log.clear();
  QTest::mouseClick(a->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
  EXPECT_EQ(log, QStringList{"up"});
  EXPECT_TRUE(a->Focused());
  box->SetFocus();
  Application->ProcessMessages();
  EXPECT_TRUE(box->Focused());
  EXPECT_FALSE(a->Focused());
  EXPECT_FALSE(b->Focused());
  EXPECT_EQ(QApplication::focusWidget(), box->Widget());
}

TEST_F(StdCtrlsTest, GroupBoxNarrowsTheAlignedArea) {
  auto* box = Make<TGroupBox>(0, 0, 200, 100);
  box->SetCaption("Ryhmä");
  auto* p = Make<TEdit>(0, 0, 10, 10, box);
  p->SetAlign(alClient);
  EXPECT_EQ(p->Left(), 2);
  EXPECT_GT(p->Top(), 10);
  EXPECT_EQ(p->Left() + p->Width(), 198);
  EXPECT_EQ(p->Top() + p->Height(), 98);
}

// The frame's top line runs through the caption, which stands on it 8
// pixels in: a control put just under the caption (top 16, as the forms
// place their first row) lies inside the frame, not across its line.
TEST_F(StdCtrlsTest, GroupBoxFrameRunsThroughItsCaption) {
  auto* box = Make<TGroupBox>(10, 10, 236, 82);
  box->SetCaption("Asetukset");
  auto* c = Make<TCheckBox>(8, 16, 200, 17, box);
  c->SetCaption("Poista nollarivit");
  form.Show();
  Application->ProcessMessages();
  const QImage img = box->Widget()->grab().toImage();
  const QRgb tausta = img.pixel(box->Width() - 3, 1);
  int kehys = -1;
  for (int y = 0; y < img.height() && kehys < 0; ++y)
    if (img.pixel(box->Width() - 10, y) != tausta) kehys = y;
  int ylin = -1, alin = -1, vasen = img.width();
  for (int y = 0; y < c->Top(); ++y)
    for (int x = 0; x < 80; ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        if (ylin < 0) ylin = y;
        alin = y;
        vasen = std::min(vasen, x);
      }
  ASSERT_GE(kehys, 0);
  ASSERT_GE(ylin, 0) << "no caption";
  EXPECT_LT(ylin, kehys);
  EXPECT_GT(alin, kehys);
  EXPECT_GE(vasen, 8);
  EXPECT_LT(kehys + 1, c->Top());
  // The left edge of the frame, below the caption.
  EXPECT_NE(img.pixel(0, kehys + 10), tausta);
  // Without a caption the frame is the box's edge.
  box->SetCaption("");
  Application->ProcessMessages();
  EXPECT_NE(box->Widget()->grab().toImage().pixel(box->Width() - 10, 0), tausta);
}

// A caption keeps the room of its capitals' accents under the box's top
// edge (the stand-in faces draw them above their line): "Ä" keeps its dots,
// and nothing of the caption touches the edge.
TEST_F(StdCtrlsTest, GroupBoxCaptionKeepsTheAccentsOfItsCapitals) {
  auto* a = Make<TGroupBox>(0, 0, 200, 60);
  auto* ae = Make<TGroupBox>(0, 70, 200, 60);
  for (TGroupBox* b : {a, ae}) {
    b->Font()->SetName(QStringLiteral("Tahoma"));
    b->Font()->SetHeight(-11);
  }
  a->SetCaption(QStringLiteral("Aidinkieli"));
  ae->SetCaption(QStringLiteral("Äidinkieli"));
  form.Show();
  Application->ProcessMessages();
  const QImage ka = a->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage kae = ae->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The first letter's cell above the frame line.
  const QRect kirjain(8, 0, 9, 6);
  EXPECT_NE(ka.copy(kirjain), kae.copy(kirjain)) << "the dots of Ä are drawn";
  const QRgb tausta = kae.pixel(kae.width() - 3, kae.height() / 2);
  for (int x = 0; x < 100; ++x) EXPECT_EQ(kae.pixel(x, 0), tausta) << "the top edge at " << x;
}

// A standard list's lines hold the dots of a capital Ä whole: in its
// line the ink of "Ä" starts above that of "A" in the line before.
TEST_F(StdCtrlsTest, StandardListLinesKeepTheDotsOfCapitals) {
  auto* l = Make<TListBox>(0, 0, 150, 120);
  l->Items()->Add(QStringLiteral("A"));
  l->Items()->Add(QStringLiteral("\u00C4"));
  l->SetItemIndex(-1);
  form.Show();
  Application->ProcessMessages();
  const QImage kuva = l->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const auto ylin = [&kuva](const TRect& r) {
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left + 1; x < r.Left + 20; ++x)
        if (qGray(kuva.pixel(x, y)) < 160) return y - r.Top;
    return -1;
  };
  const int a = ylin(l->ItemRect(0)), ae = ylin(l->ItemRect(1));
  ASSERT_GE(a, 0);
  ASSERT_GE(ae, 0);
  EXPECT_LT(ae, a) << "the dots of Ä are cut at the top of its line";
}

TEST_F(StdCtrlsTest, ListBoxItemsSelectionAndUserClicks) {
  auto* l = Make<TListBox>(0, 0, 150, 120);
  TObject tag;
  l->Items()->AddObject("Kemia", &tag);
  l->Items()->Add("Biologia");
  l->Items()->Add("Fysiikka");
  EXPECT_EQ(l->ItemIndex(), -1);
  EXPECT_EQ(l->Items()->Objects(0), &tag);
  EXPECT_EQ(l->SelCount(), -1);  // single selection answers -1

  l->SetSorted(true);
  EXPECT_EQ(l->Items()->ToStringList(), (QStringList{"Biologia", "Fysiikka", "Kemia"}));
  EXPECT_EQ(l->Items()->Objects(2), &tag);
  EXPECT_EQ(l->Items()->Add("Maantieto"), 3);
  EXPECT_EQ(l->Items()->Add("Biologia 2"), 1);

  l->OnClick = Logger("click");
  int dbl = 0;
  l->OnDblClick = [&](TObject*) { ++dbl; };
  form.Show();
  const TRect r = l->ItemRect(2);
  ASSERT_FALSE(r.IsEmpty());
  EXPECT_EQ(l->ItemAtPos(r.CenterPoint(), true), 2);
  EXPECT_EQ(l->ItemAtPos(TPoint(5, 115), true), -1);
  EXPECT_EQ(l->ItemAtPos(TPoint(5, 115), false), 5);
  SendClick(l, r.CenterPoint().X, r.CenterPoint().Y);
  EXPECT_EQ(l->ItemIndex(), 2);
  EXPECT_TRUE(l->Selected(2));
  EXPECT_EQ(log, QStringList{"click"});
  SendDblClick(l, r.CenterPoint().X, r.CenterPoint().Y);
  EXPECT_EQ(dbl, 1);

  l->SetMultiSelect(true);
  l->SetSelected(0, true);
  l->SetSelected(4, true);
  EXPECT_EQ(l->SelCount(), 3);
  l->DeleteSelected();
  EXPECT_EQ(l->Items()->ToStringList(), (QStringList{"Biologia 2", "Kemia"}));
  l->Items()->Delete(0);
  EXPECT_EQ(l->Count(), 1);
  EXPECT_THROW(l->Items()->Get(3), EStringListError);
}

// Every click on an item is a click, also on the current one (a launcher
// list runs its item again); a double click is one click and a double
// click, also when the click's handler cleared and refilled the list.
TEST_F(StdCtrlsTest, ListBoxClicksOnTheCurrentItemAndOnceForADoubleClick) {
  auto* l = Make<TListBox>(0, 0, 150, 100);
  for (const char* s : {"Perustiedot", "Valinnat", "Sijoittelu"}) l->Items()->Add(s);
  form.Show();
  int clicks = 0, dbl = 0;
  l->OnClick = [&](TObject*) { ++clicks; };
  l->OnDblClick = [&](TObject*) { ++dbl; };
  const TPoint p = l->ItemRect(2).CenterPoint();
  SendClick(l, p.X, p.Y);
  EXPECT_EQ(l->ItemIndex(), 2);
  SendClick(l, p.X, p.Y);
  EXPECT_EQ(clicks, 2);
  SendMouseDown(l, mbRight, {}, p.X, p.Y);
  SendMouseUp(l, mbRight, {}, p.X, p.Y);
  EXPECT_EQ(clicks, 2) << "a right click is no click";
  for (bool refill : {false, true}) {
    SCOPED_TRACE(refill ? "refilled" : "cleared");
    clicks = dbl = 0;
    l->OnClick = [&, refill](TObject*) {
      ++clicks;
      if (refill) {
        l->Clear();
        for (const char* s : {"Perustiedot", "Valinnat", "Sijoittelu"}) l->Items()->Add(s);
      }
      l->SetItemIndex(-1);
    };
    SendDblClick(l, p.X, p.Y);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dbl, 1);
    SendClick(l, p.X, p.Y);
    EXPECT_EQ(clicks, 2) << "the next click counts again";
  }
}

// A window that the first click opens makes Qt forget that press: the
// second press of a double click comes as a plain press. By its time and
// place it is a double click all the same, as on the original platform.
TEST_F(StdCtrlsTest, ListBoxTakesTwoQuickPressesAsOneClickAndADoubleClick) {
  auto* l = Make<TListBox>(0, 0, 150, 100);
  for (const char* s : {"Perustiedot", "Valinnat", "Sijoittelu"}) l->Items()->Add(s);
  form.Show();
  auto* view = qobject_cast<QAbstractItemView*>(l->Widget());
  ASSERT_NE(view, nullptr);
  int clicks = 0, dbl = 0;
  l->OnClick = [&](TObject*) { ++clicks; };
  l->OnDblClick = [&](TObject*) { ++dbl; };
  const TPoint p = l->ItemRect(2).CenterPoint();
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  quint64 time = 100000;
  auto press = [&](int Ms, int Dx) {
    time += static_cast<quint64>(Ms);
    const QPointF at(p.X + Dx, p.Y);
    const QPointF g = view->viewport()->mapToGlobal(at);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(t, at, at, g, Qt::LeftButton, t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
      e.setTimestamp(time);
      QApplication::sendEvent(view->viewport(), &e);
    }
  };
  struct {
    const char* Name;
    int Ms, Dx, Clicks, Dbl;
  } cases[] = {
      {"quick, same place", interval / 4, 0, 1, 1},
      {"too late", interval + 50, 0, 2, 0},
      {"too far", interval / 4, 40, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    clicks = dbl = 0;
    press(10 * interval, 0);
    press(c.Ms, c.Dx);
    EXPECT_EQ(clicks, c.Clicks);
    EXPECT_EQ(dbl, c.Dbl);
  }
  // A third quick press starts anew.
  clicks = dbl = 0;
  press(10 * interval, 0);
  press(interval / 4, 0);
  press(interval / 4, 0);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(dbl, 1);
}

TEST_F(StdCtrlsTest, ListBoxTopIndexScrolls) {
  auto* l = Make<TListBox>(0, 0, 150, 60);
  for (int i = 0; i < 50; ++i) l->Items()->Add(QString::number(i));
  form.Show();
  EXPECT_EQ(l->TopIndex(), 0);
  l->SetTopIndex(20);
  EXPECT_EQ(l->TopIndex(), 20);
}

// Stripes of a colour per item; records the states it was asked for.
struct StripePainter {
  std::vector<TColor> Colors{clRed, clLime, clBlue};
  std::vector<std::pair<int, TOwnerDrawState>> Calls;
  TDrawItemEvent Event(TCanvas* (*canvas)(TWinControl*)) {
    return [this, canvas](TWinControl* c, int index, const TRect& r, TOwnerDrawState s) {
      Calls.emplace_back(index, s);
      TCanvas* cv = canvas(c);
      cv->Brush()->SetColor(Colors[static_cast<size_t>(index) % Colors.size()]);
      cv->FillRect(r);
    };
  }
};

TEST_F(StdCtrlsTest, OwnerDrawnListBoxPaintsItsRows) {
  auto* l = Make<TListBox>(0, 0, 120, 100);
  l->SetStyle(lbOwnerDrawFixed);
  l->SetItemHeight(20);
  l->Items()->SetCommaText("a,b,c");
  StripePainter painter;
  l->OnDrawItem = painter.Event([](TWinControl* c) { return static_cast<TListBox*>(c)->Canvas(); });
  form.Show();
  EXPECT_EQ(l->ItemRect(1).Height(), 20);
  TBitmap bmp;
  l->PaintTo(bmp);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TPoint p = l->ItemRect(i).CenterPoint();
    EXPECT_EQ(bmp.Pixel(p.X, p.Y), painter.Colors[static_cast<size_t>(i)]);
  }

  // Without OnDrawItem a selected row is drawn in the highlight colour.
  l->OnDrawItem = nullptr;
  l->SetItemIndex(1);
  l->PaintTo(bmp);
  const TRect r = l->ItemRect(1);
  EXPECT_EQ(bmp.Pixel(r.Right - 3, r.Top + 2), ColorToRGB(clHighlight));
  const TRect r0 = l->ItemRect(0);
  EXPECT_EQ(bmp.Pixel(r0.Right - 3, r0.Top + 2), ColorToRGB(clWindow));
}

TEST_F(StdCtrlsTest, VariableRowsTakeTheirMeasuredHeights) {
  auto* l = Make<TListBox>(0, 0, 120, 100);
  l->SetStyle(lbOwnerDrawVariable);
  l->OnMeasureItem = [](TWinControl*, int index, int& height) { height = 10 * (index + 1); };
  l->Items()->SetCommaText("a,b,c");
  form.Show();
  EXPECT_EQ(l->ItemRect(0).Height(), 10);
  EXPECT_EQ(l->ItemRect(2).Height(), 30);
  EXPECT_EQ(l->ItemRect(1).Top, l->ItemRect(0).Bottom);
}

TEST_F(StdCtrlsTest, OwnerDrawnComboBoxDrawsTheClosedItem) {
  auto* c = Make<TComboBox>(0, 0, 120, 24);
  c->SetStyle(csOwnerDrawFixed);
  c->Items()->SetCommaText("a,b,c");
  StripePainter painter;
  c->OnDrawItem = painter.Event([](TWinControl* w) { return static_cast<TComboBox*>(w)->Canvas(); });
  c->SetItemIndex(2);
  form.Show();
  TBitmap bmp;
  c->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(20, 12), clBlue);
  ASSERT_FALSE(painter.Calls.empty());
  EXPECT_EQ(painter.Calls.back().first, 2);
  EXPECT_TRUE(painter.Calls.back().second.Contains(odComboBoxEdit));
  c->OnDrawItem = nullptr;
}

TEST_F(StdCtrlsTest, ComboBoxUserSelectionAndTyping) {
  auto* c = Make<TComboBox>(0, 0, 120, 21);
  c->Items()->SetCommaText("Helsinki,Espoo,Turku");
  EXPECT_EQ(c->ItemIndex(), -1);
  EXPECT_EQ(c->Text(), "");
  c->OnClick = Logger("click");
  c->OnChange = Logger("change");
  form.Show();
  c->SetFocus();

  // Typing in the edit part.
  SendChar(c, 'T');
  EXPECT_EQ(c->Text(), "T");
  EXPECT_EQ(c->ItemIndex(), -1);
  EXPECT_EQ(log, QStringList{"change"});

  // A list picks with the arrows: Click, then OnSelect (else OnChange).
  log.clear();
  c->SetStyle(csDropDownList);
  c->SetItemIndex(0);
  SendKey(c, VK_DOWN);
  EXPECT_EQ(c->ItemIndex(), 1);
  EXPECT_EQ(c->Text(), "Espoo");
  c->OnSelect = Logger("select");
  SendKey(c, VK_DOWN);
  EXPECT_EQ(log, (QStringList{"click", "change", "click", "select"}));

  c->SetText("helsinki");  // a list picks the item of that text
  EXPECT_EQ(c->ItemIndex(), 0);
  c->SetSorted(true);
  EXPECT_EQ(c->Items()->ToStringList(), (QStringList{"Espoo", "Helsinki", "Turku"}));
  EXPECT_EQ(c->Text(), "Helsinki");
  c->Items()->Clear();
  EXPECT_EQ(c->ItemIndex(), -1);
}

TEST_F(StdCtrlsTest, ComboBoxDropDownEvents) {
  auto* c = Make<TComboBox>(0, 0, 120, 21);
  c->Items()->SetCommaText("a,b");
  c->OnDropDown = Logger("drop");
  c->OnCloseUp = Logger("close");
  form.Show();
  c->SetDroppedDown(true);
  EXPECT_TRUE(c->DroppedDown());
  c->SetDroppedDown(false);
  EXPECT_FALSE(c->DroppedDown());
  EXPECT_EQ(log, (QStringList{"drop", "close"}));
}

// The drop-down list is made on the first drop-down: it still draws owner-
// drawn items through OnDrawItem and takes the colours and font the box had
// before.
TEST_F(StdCtrlsTest, FirstDropDownListDrawsOwnerItemsInTheBoxColours) {
  auto* c = Make<TComboBox>(0, 0, 120, 24);
  c->SetStyle(csOwnerDrawFixed);
  c->Items()->SetCommaText("a,b,c");
  c->SetColor(clYellow);
  c->Font()->SetSize(14);
  StripePainter painter;
  c->OnDrawItem = painter.Event([](TWinControl* w) { return static_cast<TComboBox*>(w)->Canvas(); });
  form.Show();
  c->SetDroppedDown(true);
  auto* box = static_cast<QComboBox*>(c->Widget());
  QAbstractItemView* view = box->view();
  EXPECT_EQ(view->palette().color(QPalette::Base), ToQColor(clYellow));
  ASSERT_NE(QFontInfo(box->font()).pixelSize(), QFontInfo(QApplication::font()).pixelSize());
  EXPECT_EQ(QFontInfo(view->font()).pixelSize(), QFontInfo(box->font()).pixelSize());
  const QImage img = view->viewport()->grab().toImage();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const QRect r = view->visualRect(box->model()->index(i, 0));
    ASSERT_TRUE(img.rect().contains(r.center()));
    EXPECT_EQ(QColor(img.pixel(r.center())), ToQColor(painter.Colors[static_cast<size_t>(i)]));
  }
  c->SetDroppedDown(false);

  // A variable style set after the first drop-down still sizes its rows.
  c->SetStyle(csOwnerDrawVariable);
  c->OnMeasureItem = [](TWinControl*, int index, int& height) { height = 10 * (index + 2); };
  c->SetDroppedDown(true);
  EXPECT_EQ(view->visualRect(box->model()->index(2, 0)).height(), 40);
  c->SetDroppedDown(false);
  c->OnDrawItem = nullptr;
}

TEST_F(StdCtrlsTest, ScrollBarUserScrollingGoesThroughOnScroll) {
  auto* s = Make<TScrollBar>(0, 0, 200, 17);
  s->SetParams(0, 0, 100);
  s->SetLargeChange(10);
  s->SetPageSize(20);
  std::vector<std::pair<TScrollCode, int>> scrolls;
  s->OnScroll = [&](TObject*, TScrollCode code, int& pos) {
    scrolls.emplace_back(code, pos);
    if (code == scPageDown) pos = 50;  // the handler moves it elsewhere
  };
  int changes = 0;
  s->OnChange = [&](TObject*) { ++changes; };
  form.Show();
  SendKey(s, VK_RIGHT);
  EXPECT_EQ(s->Position(), 1);
  SendKey(s, VK_NEXT);
  EXPECT_EQ(s->Position(), 50);
  SendKey(s, VK_END);
  EXPECT_EQ(s->Position(), 81);  // Max holds the page: 100 - 20 + 1
  EXPECT_EQ(changes, 3);
  ASSERT_EQ(scrolls.size(), 6u);
  EXPECT_EQ(scrolls[0], std::make_pair(scLineDown, 1));
  EXPECT_EQ(scrolls[1], std::make_pair(scEndScroll, 1));
  EXPECT_EQ(scrolls[2].first, scPageDown);
  EXPECT_EQ(scrolls[4], std::make_pair(scBottom, 81));

  EXPECT_THROW(s->SetParams(0, 10, 5), EInvalidOperation);
  s->SetKind(sbVertical);
  EXPECT_EQ(s->Width(), 17);
  EXPECT_EQ(s->Height(), 200);
}

// A word-wrapped label wraps at the width set for it, whichever of bounds,
// wrapping and text comes first (an empty label sized itself to a blank and
// then wrapped a sentence into a column one character wide).
TEST_F(StdCtrlsTest, WordWrappedLabelWrapsAtItsSetWidth) {
  const QString text = QStringLiteral("Oppilaat (OPPILAS): 4 korttia rekisterissä ja vielä muutama sana lisää");
  enum Order { BoundsWrapText, WrapBoundsText, TextBoundsWrap, BoundsTextWrap };
  for (Order o : {BoundsWrapText, WrapBoundsText, TextBoundsWrap, BoundsTextWrap}) {
    SCOPED_TRACE(static_cast<int>(o));
    auto* l = new TLabel(&form);
    l->SetParent(&form);
    auto bounds = [&] { l->SetBounds(12, 12, 200, 56); };
    auto wrap = [&] { l->SetWordWrap(true); };
    auto caption = [&] { l->SetCaption(text); };
    switch (o) {
      case BoundsWrapText: bounds(); wrap(); caption(); break;
      case WrapBoundsText: wrap(); bounds(); caption(); break;
      case TextBoundsWrap: caption(); bounds(); wrap(); break;
      case BoundsTextWrap: bounds(); caption(); wrap(); break;
    }
    EXPECT_EQ(l->Width(), 200);
    auto* one = Make<TLabel>(0, 0, 10, 10);
    one->SetCaption(QStringLiteral("X"));
    const int line = one->Height();
    EXPECT_GT(l->Height(), line + line / 2);
    EXPECT_LE(l->Height(), 4 * line);
    // Wider, it takes fewer lines.
    const int narrow = l->Height();
    l->SetWidth(360);
    EXPECT_EQ(l->Width(), 360);
    EXPECT_LT(l->Height(), narrow);
    delete l;
    delete one;
  }
}

// A new label keeps the size it was made with until it has a parent, a
// text or a font of its own, and then sizes as if it had measured itself
// all along (measuring at once loaded the default font, which hardly any
// label shows).
TEST_F(StdCtrlsTest, NewLabelSizesOnceItHasAParentATextOrAFont) {
  form.Font()->SetName(QStringLiteral("DejaVu Sans"));
  form.Font()->SetHeight(-15);
  auto size = [](const TFont& f, const QString& text) {
    const QRect r = QFontMetrics(ToQFont(f)).boundingRect(QRect(0, 0, 100000, 100000), Qt::TextExpandTabs, text);
    return std::pair(r.width(), r.height());
  };
  auto* l = new TLabel(&form);
  EXPECT_TRUE(l->AutoSize());
  EXPECT_EQ(std::pair(l->Width(), l->Height()), std::pair(65, 17)) << "as made";
  l->SetLeft(5);
  EXPECT_EQ(std::pair(l->Width(), l->Height()), std::pair(65, 17)) << "moved, still nothing to measure";
  l->SetParent(&form);
  EXPECT_EQ(std::pair(l->Width(), l->Height()), size(*form.Font(), QStringLiteral(" "))) << "the parent's font";

  struct Case {
    const char* Name;
    std::function<void(TLabel*)> Before;
    QString Text;
    bool Measured;  // before it has a parent
  };
  const std::vector<Case> cases = {
      {"text", [](TLabel* x) { x->SetCaption(QStringLiteral("Nimi")); }, QStringLiteral("Nimi"), true},
      {"font", [](TLabel* x) { x->Font()->SetHeight(-20); }, QStringLiteral(" "), true},
      {"the same empty text", [](TLabel* x) { x->SetCaption(QString()); }, QStringLiteral(" "), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* m = new TLabel(&form);
    c.Before(m);
    EXPECT_EQ(std::pair(m->Width(), m->Height()), c.Measured ? size(*m->Font(), c.Text) : std::pair(65, 17))
        << "without a parent";
    m->SetParent(&form);
    EXPECT_EQ(std::pair(m->Width(), m->Height()), size(*m->Font(), c.Text));
    delete m;
  }
}

TEST_F(StdCtrlsTest, LabelSizesToItsTextAndPaints) {
  auto* l = Make<TLabel>(10, 10, 10, 10);
  l->SetCaption("&Nimi:");
  const int w1 = l->Width();
  EXPECT_GT(w1, 10);
  l->SetCaption("&Nimi ja osoite:");
  EXPECT_GT(l->Width(), w1);
  const int oneLine = l->Height();
  // The size follows the font and the text back and forth.
  const int w2 = l->Width();
  const int koko = l->Font()->Size();
  l->Font()->SetSize(2 * koko);
  EXPECT_GT(l->Width(), w2);
  EXPECT_GT(l->Height(), oneLine);
  l->Font()->SetSize(koko);
  EXPECT_EQ(l->Width(), w2);
  l->SetCaption("&Nimi:");
  EXPECT_EQ(l->Width(), w1);
  l->SetCaption("&Nimi ja osoite:");
  EXPECT_EQ(l->Height(), oneLine);

  l->SetAutoSize(false);
  l->SetWordWrap(true);
  l->SetAutoSize(true);
  l->SetWidth(40);
  EXPECT_GT(l->Height(), oneLine);

  // Link-style: the hand cursor, a coloured font, no background.
  auto* link = Make<TLabel>(10, 100, 10, 10);
  link->SetCaption("www");
  link->SetCursor(crHandPoint);
  link->Font()->SetColor(clBlue);
  link->SetColor(clYellow);
  TBitmap bmp;
  Render(link, bmp);
  int blue = 0, yellow = 0;
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x) {
      // The text's own pixels; smoothed edges blend into the background.
      const TColor px = bmp.Pixel(x, y);
      blue += GetBValue(px) > GetRValue(px) + 64 && GetBValue(px) > GetGValue(px) + 64;
      yellow += bmp.Pixel(x, y) == clYellow;
    }
  EXPECT_GT(blue, 0);
  EXPECT_GT(yellow, 0);
}

}  // namespace

namespace {

// A help text set to wrap breaks its lines between words at its width; one
// that does not keeps a single line cut at the right edge.
TEST_F(StdCtrlsTest, AStaticTextWrapsItsWordsWhenAsked) {
  const QString ohje = QStringLiteral("Siirrä rajausalue haluamaasi kohtaan kuvaa ja klikkaa Tallenna.");
  // The lowest row with ink, without and with wrapping.
  int alin[2] = {-1, -1};
  int rivi = 0;
  for (const bool rivitys : {false, true}) {
    SCOPED_TRACE(rivitys);
    auto* t = Make<TStaticText>(0, 0, 120, 90);
    t->SetColor(clWhite);
    t->SetCaption(ohje);
    t->SetWordWrap(rivitys);
    EXPECT_EQ(t->WordWrap(), rivitys);
    form.Show();
    Application->ProcessMessages();
    TBitmap kuva;
    Render(t, kuva);
    const QImage img = kuva.Image();
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 128) alin[rivitys] = y;
    rivi = QFontMetrics(t->Widget()->font()).lineSpacing();
    delete t;
  }
  ASSERT_GE(alin[0], 0);
  EXPECT_LT(alin[0], 90 - rivi) << "one line, cut at the right edge";
  EXPECT_GE(alin[1], alin[0] + 2 * rivi) << "at least three lines";
}

}  // namespace

namespace {

QColor Rgb(TColor c) { return ToQColor(c); }

// Ink: the text's dark pixels, their count and the leftmost column.
struct TInk {
  int Count = 0;
  int Left = -1;
};
TInk InkOf(const QImage& img, const QRect& area) {
  TInk ink;
  for (int x = area.left(); x <= area.right(); ++x)
    for (int y = area.top(); y <= area.bottom(); ++y)
      if (qGray(img.pixel(x, y)) < 80) {
        ++ink.Count;
        if (ink.Left < 0) ink.Left = x;
      }
  return ink;
}

// The colours of ring i (0 outermost) in the middle of each side: top,
// left, bottom, right.
std::vector<QColor> RingOf(const QImage& img, int i) {
  const int w = img.width(), h = img.height();
  return {img.pixelColor(w / 2, i), img.pixelColor(i, h / 2), img.pixelColor(w / 2, h - 1 - i),
          img.pixelColor(w - 1 - i, h / 2)};
}

// A flat bevel frames an edit, a memo, a combo box and a static text with
// a line in the button-shadow colour and one in the face colour, outside
// their text: the text moves in by the bevel and loses nothing.
TEST_F(StdCtrlsTest, AFlatBevelFramesTheControlOutsideItsText) {
  form.Font()->SetName(QStringLiteral("DejaVu Sans"));
  form.Font()->SetHeight(-11);
  const QString text = QStringLiteral("Ärrä Öljy");
  struct Case {
    const char* Name;
    std::function<TWinControl*()> Make;
  };
  const Case cases[] = {
      {"edit",
       [&]() -> TWinControl* {
         auto* e = Make<TEdit>(10, 10, 150, 20);
         e->SetBorderStyle(bsNone);
         e->SetColor(clWindow);
         e->SetText(text);
         return e;
       }},
      {"memo",
       [&]() -> TWinControl* {
         auto* m = Make<TMemo>(10, 10, 150, 60);
         m->SetBorderStyle(bsNone);
         m->SetColor(clWindow);
         m->SetScrollBars(ssVertical);
         m->SetText(text);
         return m;
       }},
      {"combo",
       [&]() -> TWinControl* {
         auto* c = Make<TComboBox>(10, 10, 150, 20);
         c->SetText(text);
         return c;
       }},
      {"static text",
       [&]() -> TWinControl* {
         auto* t = Make<TStaticText>(10, 10, 150, 20);
         t->SetColor(clWindow);
         t->SetCaption(text);
         return t;
       }},
  };
  // The focus stays away from the controls: no selection, no caret.
  auto* sink = Make<TButton>(300, 200, 50, 20);
  form.Show();
  sink->SetFocus();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QImage img[2];
    TWinControl* ctl[2] = {};
    for (int flat = 0; flat < 2; ++flat) {
      ctl[flat] = c.Make();
      if (flat) ctl[flat]->SetBevelKind(bkFlat);
      Application->ProcessMessages();
      img[flat] = ctl[flat]->Widget()->grab().toImage();
    }
    EXPECT_EQ(ctl[1]->BevelEdgeSize(), 2);
    for (const QColor& p : RingOf(img[1], 0)) EXPECT_EQ(p, Rgb(clBtnShadow));
    for (const QColor& p : RingOf(img[1], 1)) EXPECT_EQ(p, Rgb(clBtnFace));
    EXPECT_NE(RingOf(img[0], 0)[1], Rgb(clBtnShadow)) << "no line without the bevel";
    const QRect all = img[0].rect();
    const TInk before = InkOf(img[0], all), after = InkOf(img[1], all);
    ASSERT_GT(before.Count, 20);
    EXPECT_EQ(after.Count, before.Count) << "nothing of the text cut";
    EXPECT_EQ(after.Left, before.Left + 2);
    for (TWinControl* w : ctl) delete w;
  }
}

// The cuts give a ring each: a flat line (in the window-frame and window
// colours without the 3-D look), 3-D edges for the other kinds, the
// control's colour for bvSpace.
TEST_F(StdCtrlsTest, BevelCutsKindsAndTheFlatLook) {
  struct Case {
    const char* Name;
    TBevelKind Kind;
    TBevelCut Inner, Outer;
    bool Ctl3D;
    int Edge;
    // Ring 0 and ring 1: top and left, bottom and right.
    TColor Ring[2][2];
  };
  const Case cases[] = {
      {"flat", bkFlat, bvRaised, bvLowered, true, 2, {{clBtnShadow, clBtnShadow}, {clBtnFace, clBtnFace}}},
      {"flat, no 3-D", bkFlat, bvRaised, bvLowered, false, 2, {{clWindowFrame, clWindowFrame}, {clWindow, clWindow}}},
      {"flat, outer only", bkFlat, bvNone, bvLowered, true, 1, {{clBtnShadow, clBtnShadow}, {clWindow, clWindow}}},
      {"flat, spaces", bkFlat, bvSpace, bvSpace, true, 2, {{clWindow, clWindow}, {clWindow, clWindow}}},
      {"tile", bkTile, bvRaised, bvLowered, true, 2, {{clBtnShadow, clBtnHighlight}, {clBtnHighlight, clBtnShadow}}},
      {"none", bkNone, bvRaised, bvLowered, true, 0, {{clWindow, clWindow}, {clWindow, clWindow}}},
  };
  form.Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* e = Make<TEdit>(10, 10, 120, 20);
    e->SetBorderStyle(bsNone);
    e->SetColor(clWindow);
    e->SetBevelInner(c.Inner);
    e->SetBevelOuter(c.Outer);
    e->SetBevelKind(c.Kind);
    e->SetCtl3D(c.Ctl3D);
    EXPECT_EQ(e->BevelEdgeSize(), c.Edge);
    Application->ProcessMessages();
    const QImage img = e->Widget()->grab().toImage();
    for (int i = 0; i < 2; ++i) {
      const std::vector<QColor> ring = RingOf(img, i);
      EXPECT_EQ(ring[0], Rgb(c.Ring[i][0])) << "ring " << i << " top";
      EXPECT_EQ(ring[1], Rgb(c.Ring[i][0])) << "ring " << i << " left";
      EXPECT_EQ(ring[2], Rgb(c.Ring[i][1])) << "ring " << i << " bottom";
      EXPECT_EQ(ring[3], Rgb(c.Ring[i][1])) << "ring " << i << " right";
    }
    delete e;
  }
  // A single border outside a bevel of two spaces: the line, two rings of
  // the control's colour, then the text.
  auto* t = Make<TStaticText>(10, 40, 150, 40);
  t->SetBorderStyle(sbsSingle);
  t->SetColor(clInfoBk);
  t->SetBevelKind(bkFlat);
  t->SetBevelInner(bvSpace);
  t->SetBevelOuter(bvSpace);
  t->SetCaption(QStringLiteral("Ohje"));
  Application->ProcessMessages();
  const QImage img = t->Widget()->grab().toImage();
  for (const QColor& p : RingOf(img, 0)) EXPECT_EQ(p, Rgb(clWindowFrame)) << "the border";
  for (int i : {1, 2})
    for (const QColor& p : RingOf(img, i)) EXPECT_EQ(p, Rgb(clInfoBk)) << "ring " << i;
  const TInk ink = InkOf(img, img.rect().adjusted(1, 1, -1, -1));
  ASSERT_GT(ink.Count, 0);
  EXPECT_GE(ink.Left, 3);
}

// Without the 3-D look a check box and a radio button draw a flat box: a
// line in the window-frame colour round the window colour.
TEST_F(StdCtrlsTest, ACheckBoxWithoutTheThreeDLookDrawsAFlatBox) {
  auto* sink = Make<TButton>(300, 200, 50, 20);
  form.Show();
  sink->SetFocus();
  for (const bool radio : {false, true}) {
    for (const bool ctl3d : {true, false}) {
      SCOPED_TRACE(testing::Message() << (radio ? "radio" : "check") << " 3-D " << ctl3d);
      TButtonControl* b = radio ? static_cast<TButtonControl*>(Make<TRadioButton>(10, 10, 120, 17))
                                : Make<TCheckBox>(10, 10, 120, 17);
      b->SetCaption(QStringLiteral("Valittu"));
      b->SetColor(clBtnFace);
      EXPECT_TRUE(b->Ctl3D());
      b->SetCtl3D(ctl3d);
      Application->ProcessMessages();
      auto* w = static_cast<QAbstractButton*>(b->Widget());
      QStyleOptionButton o;
      o.initFrom(w);
      const QRect box =
          w->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &o, w);
      const QImage img = w->grab().toImage();
      const QPoint edge = radio ? QPoint(box.center().x(), box.top()) : QPoint(box.left(), box.center().y());
      EXPECT_EQ(img.pixelColor(edge) == Rgb(clWindowFrame), !ctl3d);
      if (!radio && !ctl3d) {
        EXPECT_EQ(img.pixelColor(box.left() + 1, box.top() + 1), Rgb(clWindow));
      }
      EXPECT_GT(InkOf(img, img.rect().adjusted(box.right() + 2, 0, 0, 0)).Count, 10) << "the caption";
      delete b;
    }
  }
}

}  // namespace
