// Forms: life cycle events, close actions, modal runs through the script,
// Release, Application and Screen.
#include <gtest/gtest.h>

#include <QStringList>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QCursor>
#include <QDialog>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstring>
#include <functional>

#include "platform/ControlsQt.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "support/UpotettuLomake.h"

namespace {

// Records the events of a form in order.
class EventForm : public TForm {
 public:
  explicit EventForm(TComponent* owner, QStringList* log) : TForm(owner), FLog(log) {
    OnCreate = [this](TObject*) { FLog->append(Name() + QStringLiteral(".Create")); };
    OnShow = [this](TObject*) { FLog->append(Name() + QStringLiteral(".Show")); };
    OnActivate = [this](TObject*) { FLog->append(Name() + QStringLiteral(".Activate")); };
    OnDeactivate = [this](TObject*) { FLog->append(Name() + QStringLiteral(".Deactivate")); };
    OnHide = [this](TObject*) { FLog->append(Name() + QStringLiteral(".Hide")); };
    OnCloseQuery = [this](TObject*, bool& canClose) {
      FLog->append(Name() + QStringLiteral(".CloseQuery"));
      canClose = AllowClose;
    };
    OnClose = [this](TObject*, TCloseAction& action) {
      FLog->append(Name() + QStringLiteral(".Close"));
      if (SetAction) action = Action;
    };
    // Runs from the base destructor on a plain delete: no members of ours.
    OnDestroy = [log](TObject* s) { log->append(static_cast<TComponent*>(s)->Name() + QStringLiteral(".Destroy")); };
  }
  bool AllowClose = true;
  bool SetAction = false;
  TCloseAction Action = caHide;

 private:
  QStringList* FLog;
};

class FormsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Application->ProcessMessages();
    EXPECT_EQ(Application->ModalLevel(), 0);
  }
  QStringList log;
};

TEST_F(FormsTest, ShowFiresCreateShowActivateOnceAndScreenKeepsZOrder) {
  EventForm a(nullptr, &log);
  a.SetName(QStringLiteral("A"));
  EventForm b(nullptr, &log);
  b.SetName(QStringLiteral("B"));
  a.Show();
  EXPECT_EQ(log, (QStringList{"A.Create", "A.Show", "A.Activate"}));
  EXPECT_TRUE(a.Active());
  EXPECT_EQ(Screen->ActiveForm(), &a);
  log.clear();
  b.Show();
  EXPECT_EQ(log, (QStringList{"B.Create", "B.Show", "A.Deactivate", "B.Activate"}));
  EXPECT_EQ(Screen->Forms(0), &b);
  EXPECT_EQ(Screen->Forms(1), &a);
  log.clear();
  b.Hide();
  EXPECT_EQ(log, (QStringList{"B.Hide", "B.Deactivate", "A.Activate"}));
  EXPECT_EQ(Screen->ActiveForm(), &a);
  log.clear();
  b.Show();  // OnCreate only once
  EXPECT_EQ(log.first(), QStringLiteral("B.Show"));
  EXPECT_TRUE(b.Widget()->isVisible());
}

// The bounds of the whole window, frame and menu bar included, leave the
// client part what the frame does not take: a strip along the bottom of
// the work area ends at its bottom edge.
TEST_F(FormsTest, FrameBoundsIncludeTheTitleBarAndTheMenu) {
  const TRect alue = Screen->WorkAreaRect();
  TMainMenu menu;
  auto* kohta = new TMenuItem(&menu);
  kohta->SetCaption(QStringLiteral("Toiminnot"));
  menu.Items()->Add(kohta);
  {
    // A window framed before: the frame of one not framed yet is guessed
    // from it.
    TForm ennen;
    ennen.Show();
    Application->ProcessMessages();
  }
  TForm f;
  f.SetMenu(&menu);
  f.SetFrameBounds(alue.Left, alue.Bottom - 200, alue.Width(), 200);
  f.Show();
  Application->ProcessMessages();
  const QRect kehys = f.Widget()->frameGeometry();
  EXPECT_EQ(kehys.left(), alue.Left);
  EXPECT_EQ(kehys.width(), alue.Width());
  EXPECT_EQ(kehys.height(), 200);
  EXPECT_EQ(kehys.top() + kehys.height(), alue.Bottom);
  f.SetMenu(nullptr);
}

// A person dragging the window's edge meets the form's limits as a
// program setting its size does; the frame's menu bar is not counted.
TEST_F(FormsTest, ResizingTheWindowKeepsToTheFormsLimits) {
  TMainMenu menu;
  auto* kohta = new TMenuItem(&menu);
  kohta->SetCaption(QStringLiteral("Toiminnot"));
  menu.Items()->Add(kohta);
  TForm f;
  f.SetMenu(&menu);
  f.SetBorderStyle(bsSizeable);
  f.SetBounds(50, 50, 400, 300);
  f.Constraints().SetMinWidth(300);
  f.Constraints().SetMinHeight(200);
  f.Constraints().SetMaxWidth(700);
  f.Constraints().SetMaxHeight(500);
  f.Show();
  Application->ProcessMessages();
  QWidget* ikkuna = f.Widget()->window();
  ikkuna->resize(100, 100);
  Application->ProcessMessages();
  EXPECT_EQ(f.Width(), 300);
  EXPECT_EQ(f.Height(), 200);
  EXPECT_EQ(ikkuna->width(), 300) << "a narrower window would cut the form";
  EXPECT_GT(ikkuna->height(), 200);
  ikkuna->resize(2000, 2000);
  Application->ProcessMessages();
  EXPECT_EQ(f.Width(), 700);
  EXPECT_EQ(f.Height(), 500);
  EXPECT_EQ(ikkuna->width(), 700);
  ikkuna->resize(500, 400);
  Application->ProcessMessages();
  EXPECT_EQ(f.Width(), 500);
  EXPECT_LT(f.Height(), 400) << "the menu bar stands above the client";
  f.SetMenu(nullptr);
}

TEST_F(FormsTest, CloseActions) {
  {
    EventForm f(nullptr, &log);
    f.SetName(QStringLiteral("F"));
    f.Show();
    log.clear();
    f.AllowClose = false;
    f.Close();
    EXPECT_EQ(log, QStringList{"F.CloseQuery"});
    EXPECT_TRUE(f.Visible());
    f.AllowClose = true;
    f.SetAction = true;
    f.Action = caNone;
    f.Close();
    EXPECT_TRUE(f.Visible());
    f.Action = caHide;
    f.Close();
    EXPECT_FALSE(f.Visible());
  }
  log.clear();
  auto* freed = new EventForm(nullptr, &log);
  freed->SetName(QStringLiteral("G"));
  freed->Show();
  freed->SetAction = true;
  freed->Action = caFree;
  const int count = Screen->FormCount();
  freed->Close();
  // Freed after the events queued now, not at once.
  EXPECT_EQ(Screen->FormCount(), count);
  EXPECT_FALSE(log.contains(QStringLiteral("G.Destroy")));
  Application->ProcessMessages();
  EXPECT_EQ(Screen->FormCount(), count - 1);
  EXPECT_EQ(log.last(), QStringLiteral("G.Destroy"));
}

TEST_F(FormsTest, ReleaseFreesLaterAndSurvivesAnEarlierDelete) {
  auto* f = new TForm();
  bool destroyed = false;
  f->OnDestroy = [&](TObject*) { destroyed = true; };
  f->Release();
  EXPECT_FALSE(destroyed);
  Application->ProcessMessages();
  EXPECT_TRUE(destroyed);

  auto* g = new TForm();
  g->Release();
  delete g;  // the queued free must not touch it again
  Application->ProcessMessages();
}

TEST_F(FormsTest, AFormForgetsAPopupParentThatIsFreed) {
  auto* parent = new TForm();
  TForm child;
  child.SetPopupParent(parent);
  EXPECT_EQ(child.PopupParent(), parent);
  delete parent;
  EXPECT_EQ(child.PopupParent(), nullptr);
}

TEST_F(FormsTest, FormsShownOverEachOtherInTurnMakeNoLoopOfParents) {
  TForm a, b;
  a.SetPopupMode(pmExplicit);
  b.SetPopupMode(pmExplicit);
  b.Show();
  a.SetPopupParent(&b);
  a.Show();
  a.Hide();
  b.Hide();
  // b now shown over a, which was shown over b.
  a.Show();
  b.SetPopupParent(&a);
  b.Show();
  int askelia = 0;
  for (QWindow* w = b.Widget()->windowHandle(); w && askelia < 10; w = w->transientParent()) ++askelia;
  // Qt walks these parents when a modal window shows: a loop never ends.
  EXPECT_LT(askelia, 10);
}

TEST_F(FormsTest, ModalFormAnsweredByScript) {
  EventForm dlg(nullptr, &log);
  dlg.SetName(QStringLiteral("Dlg"));
  dlg.SetCaption(QStringLiteral("Valitse kurssi"));
  auto* edit = new TCustomControl(&dlg);
  edit->SetParent(&dlg);
  edit->SetText(QStringLiteral("start"));

  TInteractionScript script;
  script.ExpectModal(QStringLiteral("Valitse kurssi"), [&](TCustomForm& f) {
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.Modal());
    EXPECT_EQ(Application->ModalLevel(), 1);
    EXPECT_EQ(Screen->ActiveForm(), &f);
    edit->SetText(QStringLiteral("Matematiikka"));
    return mrOk;
  });
  EXPECT_EQ(dlg.ShowModal(), mrOk);
  EXPECT_EQ(dlg.ModalResult(), mrOk);
  EXPECT_FALSE(dlg.Visible());
  EXPECT_FALSE(dlg.Modal());
  EXPECT_EQ(edit->Text(), QStringLiteral("Matematiikka"));
  EXPECT_EQ(log, (QStringList{"Dlg.Create", "Dlg.Show", "Dlg.Activate", "Dlg.CloseQuery", "Dlg.Close",
                              "Dlg.Hide", "Dlg.Deactivate"}));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(FormsTest, ModalFormThatRefusesToCloseFailsTheScript) {
  EventForm dlg(nullptr, &log);
  dlg.AllowClose = false;
  TInteractionScript script;
  script.ExpectModal(QString(), mrCancel);
  EXPECT_THROW(dlg.ShowModal(), EInteractionError);
  EXPECT_FALSE(dlg.Visible());
  EXPECT_FALSE(dlg.Modal());
}

TEST_F(FormsTest, ShowModalOfAVisibleFormRaises) {
  TForm f;
  f.Show();
  TInteractionScript script;
  EXPECT_THROW(f.ShowModal(), EInvalidOperation);
  EXPECT_TRUE(script.Done());
}

TEST_F(FormsTest, ModalLoopEndsWhenModalResultIsSet) {
  // The program's own loop: a queued call plays the user.
  TForm f;
  QMetaObject::invokeMethod(qApp, [&] { f.SetModalResult(mrYes); }, Qt::QueuedConnection);
  class LoopService : public TInteractionScript {
   public:
    void RunModal(TCustomForm& form) override { form.ModalLoop(); }
  } service;
  EXPECT_EQ(f.ShowModal(), mrYes);
  QMetaObject::invokeMethod(qApp, [&] { f.Close(); }, Qt::QueuedConnection);
  EXPECT_EQ(f.ShowModal(), mrCancel);  // Close of a modal form cancels
}

TEST_F(FormsTest, CentringAndBorderStyles) {
  TForm f;
  f.SetBounds(0, 0, 200, 100);
  f.SetPosition(poScreenCenter);
  f.Show();
  const TRect work = Screen->WorkAreaRect();
  EXPECT_EQ(f.Left(), work.Left + (work.Width() - 200) / 2);
  EXPECT_EQ(f.Top(), work.Top + (work.Height() - 100) / 2);

  TForm child(&f);
  child.SetBounds(0, 0, 100, 50);
  child.SetPosition(poOwnerFormCenter);
  child.SetBorderStyle(bsDialog);
  child.Show();
  EXPECT_EQ(child.Left(), f.Left() + 50);
  EXPECT_EQ(child.Top(), f.Top() + 25);
  EXPECT_EQ(child.Widget()->minimumWidth(), 100);  // a dialog border does not resize

  TForm tool;
  tool.SetBorderStyle(bsToolWindow);
  tool.SetFormStyle(fsStayOnTop);
  tool.Show();
  EXPECT_TRUE(tool.Widget()->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(tool.Widget()->windowFlags() & Qt::WindowType_Mask, Qt::Tool);

  // Borderless and above all: a hint, framed and activated by nobody.
  TForm hint;
  hint.SetBorderStyle(bsNone);
  hint.SetFormStyle(fsStayOnTop);
  hint.SetBounds(10, 10, 80, 20);
  hint.Show();
  EXPECT_EQ(hint.Widget()->windowType(), Qt::ToolTip);
  EXPECT_TRUE(hint.Widget()->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(hint.Left(), 10);
  hint.Hide();
}

// Where the user drags a window is where the form is: a later size or
// border change, hiding and showing again keep it there, and a dialog
// centred on it opens over it.
TEST_F(FormsTest, AMovedWindowStaysWhereTheUserPutIt) {
  TForm f;
  f.SetBounds(0, 0, 300, 200);
  f.SetPosition(poScreenCenter);
  f.SetBorderStyle(bsSingle);
  f.Show();
  const TRect work = Screen->WorkAreaRect();
  ASSERT_EQ(f.Left(), work.Left + (work.Width() - 300) / 2);
  // The user drags the window by its title bar.
  f.Widget()->move(40, 30);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.Left(), 40);
  EXPECT_EQ(f.Top(), 30);

  const struct {
    const char* Nimi;
    std::function<void()> Muutos;
  } muutokset[] = {
      {"client size", [&] { f.SetClientWidth(420); }},
      {"sizeable border", [&] { f.SetBorderStyle(bsSizeable); }},
      {"hidden and shown", [&] {
         f.Hide();
         f.Show();
       }},
  };
  for (const auto& m : muutokset) {
    SCOPED_TRACE(m.Nimi);
    m.Muutos();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Left(), 40);
    EXPECT_EQ(f.Top(), 30);
    EXPECT_EQ(f.Widget()->pos(), QPoint(40, 30));
  }

  TForm dialog(&f);
  dialog.SetBounds(0, 0, 100, 50);
  dialog.SetPosition(poOwnerFormCenter);
  dialog.Show();
  EXPECT_EQ(dialog.Left(), 40 + (f.Width() - 100) / 2);
  EXPECT_EQ(dialog.Top(), 30 + (f.Height() - 50) / 2);
  // Moved by the user and shown again, it stays; a new position is applied
  // once more.
  dialog.Widget()->move(500, 400);
  QCoreApplication::processEvents();
  dialog.Hide();
  dialog.Show();
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog.Left(), 500);
  dialog.Hide();
  dialog.SetPosition(poOwnerFormCenter);
  dialog.Show();
  EXPECT_EQ(dialog.Left(), 40 + (f.Width() - 100) / 2);
}

// A dialog without an owner form, given the form it opens over, is centred
// over that form rather than the main form.
TEST_F(FormsTest, ADialogWithoutAnOwnerFormIsCentredOverItsPopupParent) {
  TForm paa;
  paa.SetBounds(0, 0, 300, 200);
  TCustomForm* vanha = Application->MainForm();
  Application->SetMainForm(&paa);
  TForm ikkuna;
  ikkuna.SetBounds(400, 300, 600, 400);
  ikkuna.Show();
  TForm dialog(nullptr);
  dialog.SetBounds(0, 0, 100, 50);
  dialog.SetPosition(poOwnerFormCenter);
  dialog.SetPopupMode(pmExplicit);
  dialog.SetPopupParent(&ikkuna);
  dialog.Show();
  EXPECT_EQ(dialog.Left(), 400 + (600 - 100) / 2);
  EXPECT_EQ(dialog.Top(), 300 + (400 - 50) / 2);
  dialog.Hide();
  Application->SetMainForm(vanha);
}

// A dialog centred on a form that is embedded in a window (a page of it)
// opens over the place that form has on the screen, not at its place
// within its parent taken as a place on the screen.
TEST_F(FormsTest, ADialogCentredOnAnEmbeddedFormGoesOverItsPlaceOnTheScreen) {
  TUpotettuLomake u;
  const QPoint ruudulla = u.Ruudulla;
  ASSERT_NE(ruudulla, QPoint(0, 0));
  EXPECT_EQ(u.Upotettu.ScreenBoundsRect(), Bounds(ruudulla.x(), ruudulla.y(), 560, 400));
  EXPECT_EQ(Screen->MonitorFromWindow(&u.Upotettu).Left(), Screen->MonitorFromRect(u.Ikkuna.BoundsRect()).Left());
  TForm dialog(&u.Upotettu);
  dialog.SetBounds(0, 0, 200, 100);
  dialog.SetPosition(poOwnerFormCenter);
  dialog.Show();
  EXPECT_EQ(dialog.Left(), ruudulla.x() + (560 - 200) / 2);
  EXPECT_EQ(dialog.Top(), ruudulla.y() + (400 - 100) / 2);
  dialog.Hide();
}

// A window manager that takes a hidden window's frame away reports the
// bare window a title bar lower: that is no move by the user, and a dialog
// shown again (as after each of its child dialogs) stays where it was.
TEST_F(FormsTest, ADialogShownAgainStaysWhereItWas) {
  TForm owner;
  owner.SetBounds(100, 80, 600, 400);
  owner.Show();
  TForm dialog(&owner);
  dialog.SetBounds(0, 0, 300, 200);
  dialog.SetPosition(poOwnerFormCenter);
  dialog.SetBorderStyle(bsDialog);
  dialog.Show();
  QCoreApplication::processEvents();
  const QPoint paikka = dialog.Widget()->pos();
  ASSERT_EQ(paikka, QPoint(dialog.Left(), dialog.Top()));
  for (int kerta = 1; kerta <= 3; ++kerta) {
    SCOPED_TRACE(kerta);
    dialog.Hide();
    dialog.Widget()->move(paikka + QPoint(0, 21 * kerta));
    QCoreApplication::processEvents();
    owner.SetBounds(owner.Left(), owner.Top(), owner.Width(), owner.Height());
    dialog.Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.Widget()->pos(), paikka);
    EXPECT_EQ(QPoint(dialog.Left(), dialog.Top()), paikka);
  }
}

// A window opens no larger than the work area of its screen and wholly on
// it, its frame included, so that its title bar can be taken to move it.
// The tests' screen is the laptop's, 1280 x 1000.
TEST(FormsScreenTest, AWindowOpensWithinTheWorkAreaFrameIncluded) {
  QScreen* s = QGuiApplication::primaryScreen();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->geometry().size(), QSize(1280, 1000));
  const QRect work = s->availableGeometry();
  struct {
    const char* Nimi;
    int L, T, W, H;
  } cases[] = {
      {"a preview taller than the screen", 0, 0, 808, 1016},
      {"wider and taller than the screen", -40, -30, 1400, 1100},
      {"its title bar above the screen", 300, -25, 600, 400},
      {"off the right and bottom", 1000, 850, 500, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Nimi);
    TForm f;
    f.SetBounds(c.L, c.T, c.W, c.H);
    f.Show();
    QCoreApplication::processEvents();
    const QRect frame = f.Widget()->frameGeometry();
    EXPECT_TRUE(work.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                       << frame.height();
    EXPECT_EQ(frame.topLeft(), QPoint(f.Left(), f.Top()));
    if (c.W + 10 < work.width() && c.H + 10 < work.height()) {
      EXPECT_EQ(QSize(f.Width(), f.Height()), QSize(c.W, c.H)) << "a size that fits stays";
    }
  }
}

TEST_F(FormsTest, FormEmbeddedInAPanel) {
  TForm host;
  auto* panel = new TCustomControl(&host);
  panel->SetParent(&host);
  panel->SetAlign(alClient);
  TForm inner;
  inner.SetBorderStyle(bsNone);
  inner.SetParent(panel);
  inner.SetAlign(alClient);
  inner.Show();
  host.Show();
  EXPECT_FALSE(inner.Widget()->isWindow());
  EXPECT_EQ(inner.Width(), host.ClientWidth());
  EXPECT_TRUE(inner.Showing());
  EXPECT_EQ(Screen->ActiveForm(), &host);
  inner.SetParent(nullptr);
}

TEST_F(FormsTest, MDIChildrenLiveInTheFrameArea) {
  TForm frame;
  frame.SetBounds(0, 0, 600, 400);
  frame.SetFormStyle(fsMDIForm);
  auto* bar = new TCustomControl(&frame);
  bar->SetParent(&frame);
  bar->SetHeight(50);
  bar->SetAlign(alTop);
  TForm child1, child2;
  child1.SetFormStyle(fsMDIChild);
  EXPECT_THROW(child1.Show(), EInvalidOperation);  // no MDI main form yet
  child1.Hide();
  TCustomForm* oldMain = Application->MainForm();
  Application->SetMainForm(&frame);
  frame.Show();
  EXPECT_EQ(frame.MDIClientRect(), TRect(0, 50, 600, 400));

  int activations = 0;
  child1.OnActivate = [&](TObject*) { ++activations; };
  child1.SetBounds(10, 20, 200, 100);
  child1.Show();
  child2.SetFormStyle(fsMDIChild);
  child2.Show();
  EXPECT_EQ(frame.MDIChildCount(), 2);
  EXPECT_EQ(frame.MDIChildren(0), &child1);
  EXPECT_EQ(frame.ActiveMDIChild(), &child2);
  EXPECT_EQ(Screen->ActiveForm(), &frame);
  EXPECT_EQ(child1.Width(), 200);
  EXPECT_EQ(child1.ClientWidget()->width(), 200);
  // Moving a child moves its window in the area; the form stays under the
  // window's title bar.
  const auto subOf = [](TForm& F) {
    QWidget* sub = F.Widget();
    while (sub && !sub->inherits("QMdiSubWindow")) sub = sub->parentWidget();
    return sub;
  };
  for (const TPoint& p : {TPoint(0, 0), TPoint(40, 30)}) {
    SCOPED_TRACE(p.X);
    child1.SetBounds(p.X, p.Y, 200, 100);
    QWidget* sub = subOf(child1);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->pos(), QPoint(p.X, p.Y));
    EXPECT_EQ(child1.Widget()->geometry(), sub->contentsRect());
  }
  frame.Next();
  EXPECT_NE(frame.ActiveMDIChild(), &child2);
  EXPECT_GE(activations, 1);

  child2.Close();  // an MDI child minimises
  EXPECT_TRUE(child2.Visible());
  EXPECT_EQ(child2.WindowState(), wsMinimized);
  {
    TForm child3;
    child3.SetFormStyle(fsMDIChild);
    child3.Show();
    EXPECT_EQ(frame.MDIChildCount(), 3);
  }
  EXPECT_EQ(frame.MDIChildCount(), 2);
  // The title bar's buttons follow the border icons, before and after showing.
  const auto buttons = [](TForm& F) {
    QWidget* sub = F.Widget();
    while (sub && !sub->inherits("QMdiSubWindow")) sub = sub->parentWidget();
    return sub ? sub->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                       Qt::WindowMaximizeButtonHint)
               : Qt::WindowFlags();
  };
  EXPECT_EQ(buttons(child1), Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
  child1.SetBorderIcons(TBorderIcons{biSystemMenu});
  EXPECT_EQ(buttons(child1), Qt::WindowFlags(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(child1.Visible());
  {
    TForm closeOnly;
    closeOnly.SetFormStyle(fsMDIChild);
    closeOnly.SetBorderIcons(TBorderIcons{biSystemMenu});
    closeOnly.Show();
    EXPECT_EQ(buttons(closeOnly), Qt::WindowFlags(Qt::WindowCloseButtonHint));
  }
  Application->SetMainForm(oldMain);
}

TEST_F(FormsTest, ApplicationCreateFormMainFormAndTerminate) {
  Application.Reset();
  TForm* main = nullptr;
  Application->CreateForm(main);
  TForm* second = nullptr;
  Application->CreateForm(second);
  EXPECT_EQ(Application->MainForm(), main);
  EXPECT_EQ(main->Owner(), static_cast<TComponent*>(Application));
  main->Show();
  EXPECT_FALSE(Application->Terminated());
  main->Close();  // closing the main form ends the program
  EXPECT_TRUE(Application->Terminated());
  delete second;
  Application.Reset();  // frees the main form
  EXPECT_EQ(Application->MainForm(), nullptr);
  EXPECT_FALSE(Application->Terminated());
}

// A service that runs the real modal loops: the form's own and a Qt
// dialog's, as the program does on a display.
class TRealLoops : public TInteractionScript {
 public:
  void RunModal(TCustomForm& form) override { form.ModalLoop(); }
};

TEST_F(FormsTest, CancelledOrTerminatedModalLoopsReturn) {
  TRealLoops loops;
  for (const bool terminate : {false, true}) {
    SCOPED_TRACE(terminate ? "Terminate" : "CancelModalLoops");
    Application.Reset();
    EXPECT_FALSE(Application->CancelModalLoops());
    TForm form(nullptr);
    form.SetName(QStringLiteral("Modal"));
    // A box over the modal form, both in their loops, when the program
    // ends them: the box, then the form return; nothing is left running.
    QDialog* box = new QDialog(form.Widget());
    bool cancelled = false;
    QTimer::singleShot(0, [&] { box->exec(); });
    QTimer::singleShot(50, [&] {
      ASSERT_TRUE(box->isVisible());
      if (terminate)
        Application->Terminate();
      else
        cancelled = Application->CancelModalLoops();
    });
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [&] {
      box->reject();
      form.SetModalResult(mrAbort);
    });
    safety.start(5000);
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(safety.isActive());
    EXPECT_EQ(cancelled, !terminate);
    EXPECT_EQ(Application->Terminated(), terminate);
    EXPECT_FALSE(Application->CancelModalLoops());
    delete box;
  }
  Application.Reset();
}

// The window system's word that a window was destroyed (X11's DestroyNotify),
// as another program's destroying it brings it.
void WindowDestroyed(WId Window) {
  uint8_t e[32] = {};
  e[0] = 17;
  const auto id = static_cast<uint32_t>(Window);
  std::memcpy(e + 4, &id, sizeof id);
  std::memcpy(e + 8, &id, sizeof id);
  qintptr result = 0;
  QAbstractEventDispatcher::instance()->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"), e, &result);
}

// A modal form whose window another program destroys ends its loop as
// cancelled (another window's end changes nothing) and shows again in a new
// window; a form shown without its loop is hidden.
TEST_F(FormsTest, AWindowDestroyedFromOutsideEndsItsModalLoop) {
  TRealLoops loops;
  TForm form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  WId ikkuna = 0;
  bool nakyiViela = false;
  QTimer::singleShot(0, [&] {
    ikkuna = form.Widget()->windowHandle()->winId();
    WindowDestroyed(ikkuna + 1000);
  });
  QTimer::singleShot(50, [&] {
    nakyiViela = form.Visible();
    WindowDestroyed(ikkuna);
  });
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [&] { form.SetModalResult(mrAbort); });
  safety.start(5000);
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_TRUE(safety.isActive()) << "the loop ended by itself";
  EXPECT_TRUE(nakyiViela) << "another window's end";
  EXPECT_FALSE(form.Visible());
  form.Show();
  ASSERT_NE(form.Widget()->windowHandle(), nullptr);
  EXPECT_TRUE(form.Widget()->isVisible());
  const WId uusi = form.Widget()->windowHandle()->winId();
  EXPECT_NE(uusi, ikkuna) << "a window of its own again";
  WindowDestroyed(uusi);
  Application->ProcessMessages();
  EXPECT_FALSE(form.Visible());
}

// A window opened while a modal form runs (a register opened from a pick
// dialog) takes the user's clicks; the modal form's opener does not.
TEST_F(FormsTest, AWindowOpenedDuringAModalLoopTakesClicks) {
  TRealLoops loops;
  TForm avaaja(nullptr);
  avaaja.SetBounds(0, 0, 200, 100);
  auto* vanha = new TButton(&avaaja);
  vanha->SetParent(&avaaja);
  vanha->SetBounds(10, 10, 80, 25);
  avaaja.Show();
  TForm dialogi(nullptr);
  dialogi.SetBounds(20, 20, 200, 100);
  TForm uusi(nullptr);
  uusi.SetBounds(300, 0, 200, 100);
  auto* nappi = new TButton(&uusi);
  nappi->SetParent(&uusi);
  nappi->SetBounds(10, 10, 80, 25);
  int klikit = 0, vanhanKlikit = 0;
  nappi->OnClick = [&](TObject*) { ++klikit; };
  vanha->OnClick = [&](TObject*) { ++vanhanKlikit; };
  auto klikkaa = [](TButton* B) {
    QWidget* w = B->Widget();
    const QPoint p = w->mapTo(w->window(), w->rect().center());
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {}, p);
  };
  QTimer::singleShot(0, [&] {
    uusi.Show();
    Application->ProcessMessages();
    klikkaa(nappi);
    klikkaa(vanha);
    Application->ProcessMessages();
    dialogi.SetModalResult(mrOk);
  });
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [&] { dialogi.SetModalResult(mrAbort); });
  safety.start(5000);
  EXPECT_EQ(dialogi.ShowModal(), mrOk);
  EXPECT_EQ(klikit, 1);
  EXPECT_EQ(vanhanKlikit, 0) << "the window open when the loop began is blocked";
}

TEST_F(FormsTest, UnhandledExceptionsGoToTheHandler) {
  QString seen;
  Application->OnException = [&](TObject*, const std::exception& e) { seen = QString::fromUtf8(e.what()); };
  try {
    throw EConvertError(QStringLiteral("'x' is not a valid integer value"));
  } catch (...) {
    Application->HandleException(nullptr);
  }
  EXPECT_EQ(seen, QStringLiteral("'x' is not a valid integer value"));
  seen.clear();
  try {
    Abort();
  } catch (...) {
    Application->HandleException(nullptr);
  }
  EXPECT_TRUE(seen.isEmpty());  // EAbort is silent
  Application->OnException = nullptr;

  // Without a handler the message is shown (with a full stop added).
  Application->SetTitle(QStringLiteral("Selkar"));
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Levy on täynnä."), IDOK);
  try {
    throw EInOutError(QStringLiteral("Levy on täynnä"));
  } catch (...) {
    Application->HandleException(nullptr);
  }
  EXPECT_EQ(script.LastMessage().Caption, QStringLiteral("Selkar"));
  EXPECT_EQ(script.LastMessage().Icon, IDI_HAND);
  EXPECT_TRUE(script.Done());
  // Windows keep their own captions: the title is not the display name a
  // window manager appends to each of them.
  EXPECT_FALSE(QGuiApplication::applicationDisplayName().contains(QStringLiteral("Selkar")));
}

// A cursor of the program's own drawn when first shown: registered at once,
// drawn once, the bitmap's transparent colour see-through as in one given
// whole.
TEST_F(FormsTest, CursorImageIsDrawnWhenFirstShown) {
  auto paint = [](TBitmap& b) {
    b.SetPixelFormat(pf24bit);
    b.SetSize(8, 8);
    b.SetTransparentColor(clFuchsia);
    b.Canvas()->Brush()->SetStyle(bsSolid);
    b.Canvas()->Brush()->SetColor(clFuchsia);
    b.Canvas()->FillRect(TRect(0, 0, 8, 8));
    b.Canvas()->Brush()->SetColor(clBlack);
    b.Canvas()->FillRect(TRect(0, 0, 4, 4));
  };
  int drawn = 0;
  Screen->SetCursorImage(9001, [&drawn, paint](TBitmap& b) {
    ++drawn;
    paint(b);
  }, 1, 2);
  EXPECT_TRUE(Screen->HasCursorImage(9001));
  EXPECT_EQ(drawn, 0) << "not before it is shown";
  TBitmap whole;
  paint(whole);
  Screen->SetCursorImage(9002, whole, 1, 2);
  QImage shown[2];
  for (int k = 0; k < 2; ++k) {
    Screen->SetCursor(9001 + k);
    const QCursor* c = QGuiApplication::overrideCursor();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->shape(), Qt::BitmapCursor);
    EXPECT_EQ(c->hotSpot(), QPoint(1, 2));
    shown[k] = c->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  }
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(shown[0], shown[1]) << "drawn later as given whole";
  EXPECT_EQ(shown[0].pixel(1, 1), qRgba(0, 0, 0, 255));
  EXPECT_EQ(qAlpha(shown[0].pixel(6, 6)), 0);
  Screen->SetCursor(9001);
  EXPECT_EQ(drawn, 1) << "drawn once";
  Screen->SetCursor(crDefault);
}

TEST_F(FormsTest, ScreenCursorStackAndMetrics) {
  EXPECT_EQ(Screen->Cursor(), crDefault);
  {
    TCursorScope busy;
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    {
      TCursorScope inner(crHandPoint);
      EXPECT_EQ(Screen->Cursor(), crHandPoint);
    }
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
  }
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  Screen->SetCursor(crHourGlass);
  Screen->SetCursor(crSizeWE);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
  Screen->SetCursor(crDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  EXPECT_EQ(Screen->PixelsPerInch(), 96);
  EXPECT_GE(Screen->MonitorCount(), 1);
  EXPECT_GT(Screen->Width(), 0);
  EXPECT_TRUE(Screen->Monitors(0).Primary);
  EXPECT_FALSE(Screen->WorkAreaRect().IsEmpty());
}

}  // namespace

namespace {

TEST(FormsPaintTest, PaintToGivesTheClientAreaOfAFormAndAnyWindowedControl) {
  TForm form;
  form.SetColor(clYellow);
  form.SetClientWidth(120);
  form.SetClientHeight(80);
  auto* menu = new TMainMenu(&form);
  auto* item = new TMenuItem(menu);
  item->SetCaption(QStringLiteral("&Tiedosto"));
  menu->Items()->Add(item);
  form.SetMenu(menu);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  panel->SetBounds(10, 10, 40, 30);
  panel->SetColor(clBlue);
  TBitmap bmp;
  form.PaintTo(bmp);
  EXPECT_EQ(bmp.Width(), 120);
  EXPECT_EQ(bmp.Height(), 80);
  EXPECT_EQ(bmp.Pixel(2, 2), clYellow);  // the menu bar is not part of it
  EXPECT_EQ(bmp.Pixel(30, 25), clBlue);
  panel->PaintTo(bmp);
  EXPECT_EQ(bmp.Width(), 40);
  EXPECT_EQ(bmp.Pixel(20, 15), clBlue);
}

TEST(FormsMenuBarTest, AskingForTheMenuBarLeavesIt) {
  TForm form;
  auto* menu = new TMainMenu(&form);
  auto* item = new TMenuItem(menu);
  item->SetCaption(QStringLiteral("Muokkaa"));
  menu->Items()->Add(item);
  form.SetMenu(menu);
  QMenuBar* bar = FormMenuBar(&form);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(FormMenuBar(&form, false), bar);
  EXPECT_EQ(FormMenuBar(&form), bar);
  form.SetMenu(nullptr);
  EXPECT_EQ(FormMenuBar(&form), nullptr);
}

}  // namespace

// The window system may give the keyboard to another window as a dialog
// over a modal window ends; the modal window takes it back, its control
// with the focus again, since no other window can take keys meanwhile.
TEST(FormsKeyboardTest, AModalWindowTakesTheKeyboardBackWhenADialogEnds) {
  TForm main(nullptr);
  main.SetBounds(0, 0, 200, 100);
  main.Show();
  TForm dlg(nullptr);
  dlg.SetBounds(50, 50, 200, 100);
  auto* eka = new TEdit(&dlg);
  eka->SetParent(&dlg);
  auto* toka = new TEdit(&dlg);
  toka->SetParent(&dlg);
  toka->SetTop(40);
  dlg.Widget()->window()->setWindowModality(Qt::ApplicationModal);
  dlg.Show();
  Application->ProcessMessages();
  toka->SetFocus();
  Application->ProcessMessages();
  main.Widget()->window()->windowHandle()->requestActivate();
  Application->ProcessMessages();
  ASSERT_EQ(QApplication::activeWindow(), main.Widget()->window()) << "the window system gave the keyboard away";
  ReturnKeyboardTo(dlg.Widget());
  Application->ProcessMessages();
  EXPECT_EQ(QApplication::activeWindow(), dlg.Widget()->window());
  EXPECT_EQ(QApplication::focusWidget(), toka->Widget());
  dlg.Widget()->window()->setWindowModality(Qt::NonModal);
}

// A button clicked just before a message came holds the keyboard when the
// message ends: it shows that it has it, so that the keyboard is not lost
// to the eye (the original platform marks a focused button as the default
// one).
TEST(FormsKeyboardTest, AClickedButtonShowsItHasTheKeyboardWhenADialogEnds) {
  TForm dlg(nullptr);
  dlg.SetBounds(50, 50, 240, 100);
  auto* kentta = new TEdit(&dlg);
  kentta->SetParent(&dlg);
  auto* ok = new TButton(&dlg);
  ok->SetParent(&dlg);
  ok->SetBounds(10, 40, 89, 25);
  ok->SetCaption(QStringLiteral("Ok"));
  dlg.Show();
  Application->ProcessMessages();
  kentta->SetFocus();
  QTest::mouseClick(ok->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 12));
  Application->ProcessMessages();
  ASSERT_EQ(QApplication::focusWidget(), ok->Widget()) << "a click gives a button the keyboard";
  auto naytetty = [&] {
    QStyleOption o;
    o.initFrom(ok->Widget());
    return o.state.testFlag(QStyle::State_HasFocus) && o.state.testFlag(QStyle::State_KeyboardFocusChange);
  };
  EXPECT_FALSE(naytetty()) << "a click alone draws no focus";
  // A message over it took the keyboard and gave it back.
  TForm viesti(nullptr);
  viesti.SetBounds(80, 60, 150, 60);
  viesti.Show();
  viesti.Widget()->window()->activateWindow();
  Application->ProcessMessages();
  viesti.Hide();
  ReturnKeyboardTo(dlg.Widget());
  Application->ProcessMessages();
  EXPECT_EQ(QApplication::focusWidget(), ok->Widget());
  EXPECT_TRUE(naytetty()) << "the button shows its focus";
}
