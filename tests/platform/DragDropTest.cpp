// Drag and drop inside the program, driven by mouse events; files dropped
// from the desktop.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QStringList>
#include <memory>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

namespace {

// Gives each test a fresh form with three controls of 100 by 100 that do not overlap. Mouse events
// go to the source throughout, as for a button held down on it, and points over other controls are
// translated into its coordinates. The handlers write to one shared log, so the order of events
// across controls can be compared as a list.
class DragDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm>();
    form->SetBounds(50, 50, 400, 300);
    // These positions are what the coordinates in the expected logs are worked out from; moving a
    // control changes those numbers.
    source = Make(QStringLiteral("Source"), 10, 10);
    target = Make(QStringLiteral("Target"), 200, 10);
    other = Make(QStringLiteral("Other"), 10, 150);
    form->Show();
  }
  TCustomControl* Make(const QString& name, int x, int y) {
    // The form is both owner and parent, so the tests hold plain pointers and leave the freeing to
    // it, except where one deletes the target on purpose.
    auto* c = new TCustomControl(form.get());
    c->SetName(name);
    c->SetParent(form.get());
    c->SetBounds(x, y, 100, 100);
    return c;
  }
  // The cast gives null for a null object and for one that is no component, so both are logged as
  // "nil". An end of drag without a target appears that way.
  static QString NameOf(TObject* o) {
    auto* c = dynamic_cast<TComponent*>(o);
    return c ? c->Name() : QStringLiteral("nil");
  }
  // Logs the drag state as its number: 0 on entering, 1 on leaving, 2 on moving within the
  // control. The accept value is copied into the handler and is the answer to each of these calls.
  void Record(TControl* c, bool accept) {
    c->OnDragOver = [this, accept](TObject* s, TObject* src, int x, int y, TDragState st, bool& acc) {
      log << QStringLiteral("%1.over %2 %3 %4,%5").arg(NameOf(s), NameOf(src)).arg(st).arg(x).arg(y);
      acc = accept;
    };
    c->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) {
      log << QStringLiteral("%1.drop %2 %3,%4").arg(NameOf(s), NameOf(src)).arg(x).arg(y);
    };
  }
  // Moves the mouse (held on the source) to a point of another control.
  void MoveTo(TControl* c, int x, int y) {
    // Goes through screen coordinates, so the result may lie outside the source. The target's
    // point 20,30 is 220,40 on the form, which is 210,30 for a source at 10,10.
    const TPoint p = source->ScreenToClient(c->ClientToScreen(TPoint(x, y)));
    SendMouseMove(source, {ssLeft}, p.X, p.Y);
  }
  void ReleaseAt(TControl* c, int x, int y) {
    const TPoint p = source->ScreenToClient(c->ClientToScreen(TPoint(x, y)));
    // The shift set is empty, unlike in MoveTo, because the button is no longer held once it is
    // released.
    SendMouseUp(source, mbLeft, {}, p.X, p.Y);
  }

  std::unique_ptr<TForm> form;
  TCustomControl* source = nullptr;
  TCustomControl* target = nullptr;
  TCustomControl* other = nullptr;
  QStringList log;
};

TEST_F(DragDropTest, DragFromOneControlToAnotherCallsTheEventsInOrder) {
  // In this mode the press itself begins the drag, with no call to BeginDrag.
  source->SetDragMode(dmAutomatic);
  source->OnStartDrag = [this](TObject* s, TDragObject*&) { log << NameOf(s) + QStringLiteral(".start"); };
  source->OnEndDrag = [this](TObject* s, TObject* t, int x, int y) {
    log << QStringLiteral("%1.end %2 %3,%4").arg(NameOf(s), NameOf(t)).arg(x).arg(y);
  };
  bool mouseDown = false;
  source->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { mouseDown = true; };
  // The source records too and refuses, so the log shows that it is treated as a possible target
  // like any other control.
  Record(source, false);
  Record(target, true);
  Record(other, false);

  SendMouseDown(source, mbLeft, {}, 5, 5);
  EXPECT_TRUE(source->Dragging());
  EXPECT_FALSE(mouseDown);  // an automatic drag takes the press
  MoveTo(other, 1, 1);
  // The cursor follows the answer of the control under the mouse: forbidden over one that refuses,
  // copy over one that accepts.
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
  MoveTo(target, 20, 30);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::DragCopyCursor);
  // A second point within the same control gives a move, state 2, and no new enter.
  MoveTo(target, 21, 31);
  ReleaseAt(target, 21, 31);
  EXPECT_FALSE(source->Dragging());
  // A null pointer means that no override is left, so the drag has taken back each cursor it set.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // A leave goes to the old control but carries the new point in that control's coordinates.
  // Other's 1,1 is 11,151 on the form, so 1,141 for the source; the target's 20,30 is 220,40, so
  // 210,-110 for Other. An accepted drop sends the target no leave, and the end follows the drop.
  EXPECT_EQ(log, (QStringList{
                     "Source.start",
                     "Source.over Source 0 5,5",   // enter the control under the mouse
                     "Source.over Source 1 1,141",  // leave, at the new point
                     "Other.over Source 0 1,1",
                     "Other.over Source 1 210,-110",
                     "Target.over Source 0 20,30",
                     "Target.over Source 2 21,31",
                     "Target.drop Source 21,31",
                     "Source.end Target 21,31",
                 }));
}

TEST_F(DragDropTest, RefusedDropEndsWithoutTarget) {
  Record(target, false);
  source->OnEndDrag = [this](TObject*, TObject* t, int x, int y) {
    log << QStringLiteral("end %1 %2,%3").arg(NameOf(t)).arg(x).arg(y);
  };
  // The drag mode is not automatic here, so the press reaches this handler, and true starts the
  // drag at once without a threshold.
  source->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { source->BeginDrag(true); };
  SendMouseDown(source, mbLeft, {}, 5, 5);
  MoveTo(target, 10, 10);
  ReleaseAt(target, 10, 10);
  // A refusing target gets a leave in place of the drop. The end then names no target and carries
  // 0,0, not the point of release.
  EXPECT_EQ(log, (QStringList{"Target.over Source 0 10,10", "Target.over Source 1 10,10", "end nil 0,0"}));
}

TEST_F(DragDropTest, ThresholdDragKeepsClicksAndEscapeCancels) {
  int clicks = 0;
  source->OnClick = [&](TObject*) { ++clicks; };
  // With false the drag waits until the mouse has moved past 5 pixels, so that a press can still
  // turn out to be a click.
  source->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { source->BeginDrag(false, 5); };
  source->OnEndDrag = [this](TObject*, TObject* t, int, int) { log << QStringLiteral("end ") + NameOf(t); };
  Record(target, true);

  // A click without moving: no drag events, the click arrives.
  SendMouseDown(source, mbLeft, {}, 5, 5);
  // Two pixels each way from 5,5, which is within the threshold of 5.
  SendMouseMove(source, {ssLeft}, 7, 7);
  SendMouseUp(source, mbLeft, {}, 7, 7);
  EXPECT_EQ(clicks, 1);
  // OnEndDrag arrives even though the drag never got past its threshold, so a handler must cope
  // with an end that no drag-over came before.
  EXPECT_EQ(log, QStringList{"end nil"});
  log.clear();

  // Past the threshold the drag starts; Escape cancels it.
  SendMouseDown(source, mbLeft, {}, 5, 5);
  MoveTo(target, 50, 50);
  EXPECT_TRUE(source->Dragging());
  SendKeyDown(source, VK_ESCAPE);
  EXPECT_FALSE(source->Dragging());
  // Escape takes the drag off the target with a leave at the last point, then ends it without a
  // target. No drop is logged although the target accepts.
  EXPECT_EQ(log, (QStringList{"Target.over Source 0 50,50", "Target.over Source 1 50,50", "end nil"}));
  // The button is still down after Escape. Its release must not count as a click, though it is
  // back on the source.
  SendMouseUp(source, mbLeft, {}, 5, 5);
  EXPECT_EQ(clicks, 1);
}

TEST_F(DragDropTest, OwnDragObjectIsTheSourceAndEndDragFromCode) {
  // Lives on the stack of the test, so the drag has to end before the test returns; EndDrag below
  // sees to that.
  TDragObject obj;
  // The pointer is passed by reference: what the handler puts there stands in for the control as
  // the source that targets are told of.
  source->OnStartDrag = [&](TObject*, TDragObject*& d) { d = &obj; };
  TObject* seen = nullptr;
  target->OnDragOver = [&](TObject*, TObject* src, int, int, TDragState, bool& acc) {
    seen = src;
    acc = true;
  };
  bool dropped = false;
  target->OnDragDrop = [&](TObject*, TObject*, int, int) { dropped = true; };
  SendMouseDown(source, mbLeft, {}, 5, 5);
  source->BeginDrag(true);
  MoveTo(target, 5, 5);
  EXPECT_EQ(seen, &obj);
  EXPECT_EQ(obj.Control(), source);
  EXPECT_EQ(obj.DragTarget(), target);
  // Ends the drag from code with no mouse release; true asks for the drop, which goes to the
  // control last dragged over.
  source->EndDrag(true);
  EXPECT_TRUE(dropped);
  EXPECT_FALSE(source->Dragging());
}

TEST_F(DragDropTest, TargetFreedDuringTheDrag) {
  Record(target, true);
  source->BeginDrag(true);
  MoveTo(target, 5, 5);
  // Freed while it is the current drag target, so the next mouse event must not send a leave or a
  // drop to it.
  delete target;
  // Keeps the fixture from holding a pointer to the freed control.
  target = nullptr;
  ReleaseAt(other, 5, 5);
  EXPECT_FALSE(source->Dragging());
}

TEST_F(DragDropTest, FilesDroppedFromTheDesktop) {
  QStringList got;
  target->OnDropFiles = [&](TObject* s, const QStringList& files) {
    if (s == target) got = files;
  };
  // The control is told to take files from the desktop before any are sent. This path uses
  // OnDropFiles and none of the drag events above.
  target->DragAcceptFiles(true);
  SendDropFiles(target, {QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/b c.txt")}, 10, 10);
  // The name with a space stays one entry, and the order of the files is kept.
  EXPECT_EQ(got, (QStringList{QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/b c.txt")}));
}

// A list box that drags its lines still selects by a press, as the
// original's: the click selects and is the list's click, a Ctrl-click adds
// a line, and a press on a selected line drags them past the threshold.
TEST_F(DragDropTest, ListBoxOfAutomaticDragSelectsByAPressAndDragsPastTheThreshold) {
  auto* l = new TListBox(form.get());
  l->SetParent(form.get());
  l->SetBounds(10, 150, 150, 120);
  for (const char* t : {"Biologia 1", "Biologia 2", "Biologia 3"}) l->Items()->Add(t);
  l->SetMultiSelect(true);
  l->SetDragMode(dmAutomatic);
  Record(target, true);
  int clicks = 0;
  l->OnClick = [&](TObject*) { ++clicks; };
  // The centres come from the list's own layout, so the test does not depend on the height of a
  // line.
  const TPoint p0 = l->ItemRect(0).CenterPoint(), p2 = l->ItemRect(2).CenterPoint();

  SendClick(l, p0.X, p0.Y);
  EXPECT_TRUE(l->Selected(0));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(l->Dragging());
  SendMouseDown(l, mbLeft, {ssCtrl}, p2.X, p2.Y);
  SendMouseUp(l, mbLeft, {ssCtrl}, p2.X, p2.Y);
  EXPECT_TRUE(l->Selected(0));
  EXPECT_TRUE(l->Selected(2));
  EXPECT_FALSE(l->Selected(1));
  EXPECT_EQ(clicks, 2);

  SendMouseDown(l, mbLeft, {}, p0.X, p0.Y);
  // Dragging is already true on the press, before any movement; the threshold decides only whether
  // a drag or a click comes of it.
  EXPECT_TRUE(l->Dragging());
  EXPECT_EQ(l->SelCount(), 2) << "a press on a selected line keeps the others for the drag";
  // The mouse is held on the list here, not on the source, so MoveTo and ReleaseAt do not fit and
  // the point is translated for the list.
  const TPoint t = l->ScreenToClient(target->ClientToScreen(TPoint(20, 20)));
  SendMouseMove(l, {ssLeft}, t.X, t.Y);
  SendMouseUp(l, mbLeft, {}, t.X, t.Y);
  EXPECT_FALSE(l->Dragging());
  EXPECT_FALSE(log.filter(QStringLiteral("Target.drop")).isEmpty()) << log.join(QStringLiteral("; ")).toStdString();
  EXPECT_EQ(clicks, 2) << "a drag is no click";
}

}  // namespace
