// The control model: parents and owners, events from code, appearance
// inherited from parents, painting through the canvas, hints.
#include <gtest/gtest.h>

#include <QTest>
#include <QListWidget>
#include <QWidget>
#include <memory>

#include "platform/Controls.h"
#include "platform/CheckLst.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

namespace {

// Red and blue squares on the control's own colour.
class Squares : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  int Paints = 0;

 protected:
  void Paint() override {
    ++Paints;
    TCanvas* c = Canvas();
    c->FillRect(ClientRect());  // brush = the control's colour
    c->Brush()->SetColor(clRed);
    c->FillRect(TRect(0, 0, 10, 10));
    c->Brush()->SetColor(clBlue);
    c->FillRect(TRect(10, 0, 20, 10));
  }
};

class Dot : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(clLime);
    Canvas()->FillRect(ClientRect());
  }
};

TEST(ControlsTest, CustomControlPaintsIntoABitmap) {
  TForm form;
  auto* sq = new Squares(&form);
  sq->SetParent(&form);
  sq->SetBounds(0, 0, 40, 30);
  sq->SetColor(clWhite);
  auto* dot = new Dot(&form);
  dot->SetParent(sq);
  dot->SetBounds(25, 15, 5, 5);

  TBitmap bmp;
  sq->PaintTo(bmp);
  EXPECT_GE(sq->Paints, 1);
  EXPECT_EQ(bmp.Width(), 40);
  EXPECT_EQ(bmp.Height(), 30);
  struct Probe {
    int x, y;
    TColor color;
  };
  for (const Probe& p : {Probe{0, 0, clRed}, Probe{9, 9, clRed}, Probe{10, 0, clBlue}, Probe{19, 9, clBlue},
                         Probe{20, 0, clWhite}, Probe{5, 20, clWhite}, Probe{39, 29, clWhite},
                         Probe{25, 15, clLime}, Probe{29, 19, clLime}, Probe{30, 20, clWhite}}) {
    SCOPED_TRACE(QStringLiteral("%1,%2").arg(p.x).arg(p.y).toStdString());
    EXPECT_EQ(bmp.Pixel(p.x, p.y), p.color);
  }
}

// Between paints a control's canvas draws nothing, but its clip is still
// the client area: code that clamps to it from a mouse handler needs that.
TEST(ControlsTest, AControlsCanvasClipsToItsClientAreaBetweenPaints) {
  TForm form;
  auto* sq = new Squares(&form);
  sq->SetParent(&form);
  sq->SetBounds(5, 7, 40, 30);
  auto* dot = new Dot(&form);
  dot->SetParent(sq);
  dot->SetBounds(25, 15, 6, 5);
  EXPECT_EQ(sq->Canvas()->Painter(), nullptr);
  EXPECT_EQ(sq->Canvas()->ClipRect(), TRect(0, 0, 40, 30));
  EXPECT_EQ(dot->Canvas()->ClipRect(), TRect(0, 0, 6, 5));
  sq->SetBounds(5, 7, 50, 20);
  EXPECT_EQ(sq->Canvas()->ClipRect(), TRect(0, 0, 50, 20));
}

TEST(ControlsTest, ParentFreesChildrenOwnerFreesOwned) {
  auto* form = new TForm();
  auto* panel = new TCustomControl(form);
  panel->SetName(QStringLiteral("Panel"));
  panel->SetParent(form);
  auto* child = new TCustomControl(form);
  child->SetName(QStringLiteral("Child"));
  child->SetParent(panel);
  EXPECT_EQ(form->ControlCount(), 1);
  EXPECT_EQ(panel->ControlCount(), 1);
  EXPECT_EQ(panel->Controls(0), child);
  EXPECT_EQ(form->FindComponent(QStringLiteral("child")), child);
  EXPECT_TRUE(form->ContainsControl(child));
  EXPECT_EQ(GetParentForm(child), form);
  EXPECT_THROW(panel->Controls(1), EListError);
  EXPECT_THROW(panel->SetParent(panel), EInvalidOperation);

  delete panel;  // takes its child along
  EXPECT_EQ(form->ComponentCount(), 0);
  EXPECT_EQ(form->ControlCount(), 0);

  // A control without owner placed on the form goes with the form.
  bool gone = false;
  auto* loose = new TCustomControl(nullptr);
  loose->OnResize = nullptr;
  loose->SetParent(form);
  struct Watch : TComponent {
    bool* flag;
    Watch(TComponent* o, bool* f) : TComponent(o), flag(f) {}
    ~Watch() override { *flag = true; }
  };
  new Watch(loose, &gone);
  delete form;
  EXPECT_TRUE(gone);
}

TEST(ControlsTest, EventsFireFromCode) {
  TForm form;
  auto* c = new TCustomControl(&form);
  c->SetParent(&form);
  int clicks = 0, dbl = 0, resizes = 0;
  c->OnClick = [&](TObject* s) { clicks += s == c; };
  c->OnDblClick = [&](TObject*) { ++dbl; };
  c->OnResize = [&](TObject*) { ++resizes; };
  c->Click();
  c->DblClick();
  c->SetWidth(77);
  c->SetWidth(77);  // unchanged: no event
  c->SetLeft(5);    // moved only: no event
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(dbl, 1);
  EXPECT_EQ(resizes, 1);
}

TEST(ControlsTest, VisibilityEnablingAndWidgets) {
  TForm form;
  auto* panel = new TCustomControl(&form);
  panel->SetParent(&form);
  auto* child = new TCustomControl(&form);
  child->SetParent(panel);
  child->SetBounds(3, 4, 50, 60);
  EXPECT_FALSE(child->HandleAllocated());  // made when first shown
  EXPECT_FALSE(child->Showing());
  form.Show();
  ASSERT_TRUE(child->HandleAllocated());
  EXPECT_TRUE(child->Showing());
  EXPECT_EQ(child->Widget()->geometry(), QRect(3, 4, 50, 60));
  EXPECT_TRUE(child->Widget()->isVisible());
  panel->Hide();
  EXPECT_TRUE(child->Visible());
  EXPECT_FALSE(child->Showing());
  EXPECT_FALSE(child->Widget()->isVisible());
  panel->Show();
  child->SetEnabled(false);
  EXPECT_FALSE(child->Widget()->isEnabled());
  EXPECT_EQ(TControl::FromWidget(child->Widget()), child);

  // A control added to a shown form appears at once.
  auto* late = new TCustomControl(&form);
  late->SetParent(&form);
  EXPECT_TRUE(late->Widget()->isVisible());
}

// A form being built makes widgets only for what is asked for; what is
// hidden gets its widget when shown, in its place among its siblings.
TEST(ControlsTest, WidgetsWaitUntilShownOrAskedFor) {
  TForm form;
  auto make = [&](bool visible, int left) {
    auto* c = new TCustomControl(&form);
    c->SetVisible(visible);
    c->SetParent(&form);
    c->SetBounds(left, 5, 40, 30);
    return c;
  };
  TCustomControl* hidden = make(false, 0);
  TCustomControl* asked = make(true, 10);
  TCustomControl* last = make(true, 20);
  // Asking one control's widget makes none for its form or its siblings.
  QWidget* w = asked->Widget();
  EXPECT_FALSE(form.HandleAllocated());
  EXPECT_FALSE(last->HandleAllocated());
  EXPECT_FALSE(w->isVisible());
  // The form's widget takes it in at its place and makes the shown rest.
  form.Show();
  EXPECT_EQ(w->parentWidget(), form.ClientWidget());
  EXPECT_EQ(w->geometry(), QRect(10, 5, 40, 30));
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(last->HandleAllocated());
  EXPECT_FALSE(hidden->HandleAllocated());
  // Shown later, the first control lies below the ones that follow it.
  hidden->Show();
  ASSERT_TRUE(hidden->HandleAllocated());
  EXPECT_TRUE(hidden->Widget()->isVisible());
  const QObjectList order = form.ClientWidget()->children();
  EXPECT_LT(order.indexOf(hidden->Widget()), order.indexOf(w));
  EXPECT_LT(order.indexOf(w), order.indexOf(last->Widget()));
  form.Hide();
}

TEST(ControlsTest, BringToFrontAndSendToBack) {
  TForm form;
  form.SetBounds(0, 0, 200, 200);
  auto* a = new TCustomControl(&form);
  auto* b = new TCustomControl(&form);
  for (TControl* c : {static_cast<TControl*>(a), static_cast<TControl*>(b)}) {
    c->SetParent(&form);
    c->SetBounds(0, 0, 50, 50);
  }
  EXPECT_EQ(form.ControlAtPos(TPoint(10, 10)), b);
  a->BringToFront();
  EXPECT_EQ(form.ControlAtPos(TPoint(10, 10)), a);
  EXPECT_EQ(form.Controls(1), a);
  a->SendToBack();
  EXPECT_EQ(form.ControlAtPos(TPoint(10, 10)), b);
  b->SetEnabled(false);
  EXPECT_EQ(form.ControlAtPos(TPoint(10, 10)), a);
  EXPECT_EQ(form.ControlAtPos(TPoint(10, 10), true), b);
  EXPECT_EQ(form.ControlAtPos(TPoint(60, 60)), nullptr);
}

TEST(ControlsTest, ColourAndFontComeFromTheParentUntilSet) {
  TForm form;
  auto* panel = new TCustomControl(&form);
  panel->SetParent(&form);
  panel->SetParentColor(true);
  auto* own = new TCustomControl(&form);
  own->SetParent(panel);
  own->SetColor(clWhite);
  auto* follows = new TCustomControl(&form);
  follows->SetParentColor(true);
  follows->SetParent(panel);

  form.SetColor(clRed);
  EXPECT_EQ(panel->Color(), clRed);
  EXPECT_EQ(follows->Color(), clRed);
  EXPECT_EQ(own->Color(), clWhite);
  EXPECT_FALSE(own->ParentColor());

  form.Font()->SetName(QStringLiteral("DejaVu Serif"));
  form.Font()->SetSize(14);
  EXPECT_EQ(follows->Font()->Name(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(follows->Font()->Size(), 14);
  follows->Font()->SetStyle({fsBold});
  EXPECT_FALSE(follows->ParentFont());
  form.Font()->SetSize(9);
  EXPECT_EQ(follows->Font()->Size(), 14);
  EXPECT_EQ(panel->Font()->Size(), 9);
  follows->SetParentFont(true);
  EXPECT_EQ(follows->Font()->Size(), 9);
}

TEST(ControlsTest, AutoSizeWrapsTheChildren) {
  TForm form;
  auto* box = new TCustomControl(&form);
  box->SetParent(&form);
  box->SetBounds(10, 10, 300, 300);
  auto* inner = new TCustomControl(&form);
  inner->SetParent(box);
  inner->SetBounds(5, 5, 40, 20);
  box->SetAutoSize(true);
  EXPECT_EQ(box->Width(), 45);
  EXPECT_EQ(box->Height(), 25);
  inner->SetWidth(60);
  box->Realign();
  EXPECT_EQ(box->Width(), 65);
}

class RecordingHint : public THintWindow {
 public:
  explicit RecordingHint(QStringList* log) : FLog(log) {}
  TRect CalcHintRect(int, const QString& hint) override { return TRect(0, 0, 10 * static_cast<int>(hint.size()), 16); }
  void ActivateHint(const TRect& r, const QString& hint) override {
    *FLog << QStringLiteral("show %1 %2x%3").arg(hint).arg(r.Width()).arg(r.Height());
  }
  void ReleaseHint() override { *FLog << QStringLiteral("hide"); }

 private:
  QStringList* FLog;
};

TEST(ControlsTest, HintsThroughThePluggableHintWindow) {
  QStringList log;
  Application->SetHintWindowClass([&] { return std::make_unique<RecordingHint>(&log); });
  TForm form;
  form.SetBounds(0, 0, 200, 200);
  form.SetShowHint(true);
  auto* panel = new TCustomControl(&form);
  panel->SetParent(&form);
  panel->SetBounds(0, 0, 100, 100);
  panel->SetHint(QStringLiteral("Lyhyt|Pitkä selitys"));
  auto* inner = new TCustomControl(&form);
  inner->SetParent(panel);
  inner->SetBounds(10, 10, 20, 20);  // no hint of its own: the panel's shows
  form.Show();

  Application->ActivateHint(inner->ClientToScreen(TPoint(1, 1)));
  EXPECT_TRUE(Application->HintActive());
  EXPECT_EQ(Application->HintControl(), panel);
  Application->CancelHint();
  EXPECT_FALSE(Application->HintActive());
  EXPECT_EQ(log, (QStringList{"show Lyhyt 50x16", "hide"}));
  EXPECT_EQ(GetLongHint(panel->Hint()), QStringLiteral("Pitkä selitys"));

  log.clear();
  panel->SetShowHint(false);
  Application->ActivateHint(inner->ClientToScreen(TPoint(1, 1)));
  EXPECT_TRUE(log.isEmpty());
  panel->SetShowHint(true);
  Application->OnShowHint = [](QString& s, bool& canShow, TControl*) {
    s += QStringLiteral("!");
    canShow = true;
  };
  Application->ActivateHint(inner->ClientToScreen(TPoint(1, 1)));
  EXPECT_EQ(log, QStringList{"show Lyhyt! 60x16"});
  Application->OnShowHint = nullptr;
  Application->CancelHint();
  Application->SetHintWindowClass(nullptr);
}

// A shown hint goes when the pointer leaves its control or a button is
// pressed, not only when another hint replaces it.
TEST(ControlsTest, AHintGoesWhenThePointerLeavesOrAButtonIsPressed) {
  QStringList log;
  Application->SetHintWindowClass([&] { return std::make_unique<RecordingHint>(&log); });
  TForm form;
  form.SetBounds(0, 0, 200, 200);
  form.SetShowHint(true);
  auto* panel = new TCustomControl(&form);
  panel->SetParent(&form);
  panel->SetBounds(0, 0, 100, 100);
  panel->SetHint(QStringLiteral("Vihje"));
  auto* muu = new TCustomControl(&form);
  muu->SetParent(&form);
  muu->SetBounds(110, 0, 80, 80);
  form.Show();
  Application->ProcessMessages();

  Application->ActivateHint(panel->ClientToScreen(TPoint(5, 5)));
  ASSERT_TRUE(Application->HintActive());
  QEvent pois(QEvent::Leave);
  QCoreApplication::sendEvent(panel->Widget(), &pois);
  EXPECT_FALSE(Application->HintActive());
  EXPECT_EQ(log.last(), QStringLiteral("hide"));

  Application->ActivateHint(panel->ClientToScreen(TPoint(5, 5)));
  ASSERT_TRUE(Application->HintActive());
  QTest::mouseClick(muu->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_FALSE(Application->HintActive());
  EXPECT_EQ(log.last(), QStringLiteral("hide"));
  Application->SetHintWindowClass(nullptr);
}

// A hint window that is a form of its own, borderless and above all, as the
// program's markup and field hints are.
class FormHint : public THintWindow {
 public:
  TRect CalcHintRect(int, const QString& hint) override { return TRect(0, 0, 10 * static_cast<int>(hint.size()), 16); }
  void ActivateHint(const TRect& r, const QString& hint) override {
    Text = hint;
    Form.SetBorderStyle(bsNone);
    Form.SetFormStyle(fsStayOnTop);
    Form.SetBounds(r.Left, r.Top, r.Width(), r.Height());
    Form.Show();
  }
  void ReleaseHint() override { Form.Hide(); }
  TForm Form;
  QString Text;
};

// The pointer goes from control to control without leaving the window: each
// control's hint shows in turn, and the window and the field that has the
// keyboard keep them while a hint is up.
TEST(ControlsTest, AFormHintLeavesTheWindowActiveForTheNextControlsHint) {
  FormHint* ikkuna = nullptr;
  Application->SetHintWindowClass([&] {
    auto h = std::make_unique<FormHint>();
    ikkuna = h.get();
    return h;
  });
  TForm form;
  form.SetBounds(0, 0, 300, 200);
  form.SetShowHint(true);
  auto* kentta = new TEdit(&form);
  kentta->SetParent(&form);
  kentta->SetBounds(0, 150, 100, 20);
  TCustomControl* osat[2];
  const char* vihjeet[2] = {"Ensimmäinen", "Toinen"};
  for (int i = 0; i < 2; ++i) {
    osat[i] = new TCustomControl(&form);
    osat[i]->SetParent(&form);
    osat[i]->SetBounds(i * 100, 0, 90, 90);
    osat[i]->SetHint(QString::fromUtf8(vihjeet[i]));
  }
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()->window()));
  kentta->SetFocus();
  for (int kierros : {0, 1, 0}) {
    SCOPED_TRACE(kierros);
    QTest::mouseMove(osat[kierros]->Widget(), QPoint(45, 45));
    const QString odotettu = QString::fromUtf8(vihjeet[kierros]);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ikkuna && ikkuna->Form.Visible() && ikkuna->Text == odotettu; }))
        << (ikkuna ? ikkuna->Text.toStdString() : std::string("no hint"));
    EXPECT_TRUE(form.Widget()->window()->isActiveWindow());
    EXPECT_EQ(Screen->ActiveForm(), &form);
    EXPECT_TRUE(kentta->Focused());
  }
  Application->CancelHint();
  Application->SetHintWindowClass(nullptr);
}

TEST(ControlsTest, FrameIsAContainerInAForm) {
  TForm form;
  form.SetClientWidth(300);
  auto* frame = new TFrame(&form);
  frame->SetParent(&form);
  frame->SetAlign(alTop);
  auto* inside = new TCustomControl(frame);
  inside->SetParent(frame);
  inside->SetAlign(alClient);
  EXPECT_EQ(frame->Width(), 300);
  EXPECT_EQ(inside->BoundsRect(), TRect(0, 0, 300, 240));
  EXPECT_EQ(GetParentForm(inside), &form);
}

}  // namespace

namespace {
// A form whose list's handlers are members, as a window's are; its
// destructor marks it gone before the platform frees the controls.
class TLeaveLogForm : public TForm {
 public:
  explicit TLeaveLogForm(QStringList* log) : TForm(nullptr), FLog(log) {
    SetBounds(0, 0, 300, 200);
    auto* panel = new TPanel(this);
    panel->SetParent(this);
    panel->SetAlign(alClient);
    Lista = new TCheckListBox(this);
    Lista->SetParent(panel);
    Lista->SetBounds(10, 10, 200, 150);
    Lista->Items()->Add(QStringLiteral("eka"));
    Lista->OnMouseLeave = [this](TObject*) { Kirjaa(QStringLiteral("leave")); };
    Lista->OnClick = [this](TObject*) { Kirjaa(QStringLiteral("click")); };
    Lista->OnExit = [this](TObject*) { Kirjaa(QStringLiteral("exit")); };
  }
  ~TLeaveLogForm() override { FGone = true; }
  void Kirjaa(const QString& s) { FLog->append(FGone ? s + QStringLiteral(" while freed") : s); }
  TCheckListBox* Lista = nullptr;

 private:
  QStringList* FLog;
  bool FGone = false;
};
}  // namespace

// Qt sends a leave (and focus changes) to the widget under the pointer as
// it is deleted; none of them reaches the handlers of a form being freed.
TEST(ControlsTest, NoEventOfAFormBeingFreedReachesItsHandlers) {
  QStringList log;
  auto* f = new TLeaveLogForm(&log);
  f->Show();
  Application->ProcessMessages();
  QWidget* area = static_cast<QListWidget*>(f->Lista->Widget())->viewport();
  f->Lista->SetFocus();
  QTest::mouseMove(area->window()->windowHandle(), area->mapTo(area->window(), QPoint(30, 5)));
  Application->ProcessMessages();
  ASSERT_TRUE(area->underMouse()) << "the pointer rests on the list";
  log.clear();
  delete f;
  EXPECT_EQ(log, QStringList()) << "handlers ran on a form being freed";
}
