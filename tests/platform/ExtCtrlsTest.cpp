// Panels, radio groups, splitters, images, paint boxes, bevels, shapes.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "FormFixture.h"
#include "support/RealInput.h"

namespace {

class ExtCtrlsTest : public FormFixture {};

TEST_F(ExtCtrlsTest, PanelBevelsNarrowTheAlignedAreaAndPaint) {
  auto* p = Make<TPanel>(0, 0, 200, 100);
  p->SetColor(clWhite);
  p->SetBevelWidth(2);
  p->SetBorderWidth(3);
  auto* child = Make<TPanel>(0, 0, 10, 10, p);
  child->SetAlign(alClient);
  EXPECT_EQ(child->BoundsRect(), Rect(5, 5, 195, 95));
  p->SetBevelInner(bvLowered);
  EXPECT_EQ(child->BoundsRect(), Rect(7, 7, 193, 93));
  p->SetBevelOuter(bvNone);
  p->SetBevelInner(bvNone);
  EXPECT_EQ(child->BoundsRect(), Rect(3, 3, 197, 97));

  p->SetBevelOuter(bvRaised);
  child->SetVisible(false);
  TBitmap bmp;
  p->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(0, 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(bmp.Pixel(1, 50), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(bmp.Pixel(199, 99), ColorToRGB(clBtnShadow));
  EXPECT_EQ(bmp.Pixel(198, 50), ColorToRGB(clBtnShadow));
  EXPECT_EQ(bmp.Pixel(10, 10), clWhite);
  p->SetBevelOuter(bvLowered);
  p->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(0, 0), ColorToRGB(clBtnShadow));
}

TEST_F(ExtCtrlsTest, PanelCaptionIsPaintedWithAlignment) {
  auto* p = Make<TPanel>(0, 0, 200, 40);
  p->SetColor(clWhite);
  p->SetBevelOuter(bvNone);
  p->Font()->SetColor(clBlack);
  p->Font()->SetSize(14);
  p->SetCaption("MMMM");
  auto inkColumns = [&](int from, int to) {
    TBitmap bmp;
    p->PaintTo(bmp);
    int ink = 0;
    for (int x = from; x < to; ++x)
      for (int y = 0; y < 40; ++y) ink += bmp.Pixel(x, y) != clWhite;
    return ink;
  };
  p->SetAlignment(taLeftJustify);
  EXPECT_GT(inkColumns(0, 60), 0);
  EXPECT_EQ(inkColumns(140, 200), 0);
  p->SetAlignment(taRightJustify);
  EXPECT_EQ(inkColumns(0, 60), 0);
  EXPECT_GT(inkColumns(140, 200), 0);
}

TEST_F(ExtCtrlsTest, RadioGroupItemsButtonsAndClicks) {
  auto* g = Make<TRadioGroup>(0, 0, 210, 100);
  g->SetCaption("Lukukausi");
  g->Items()->SetCommaText("Syksy,Kevät,Kesä,Talvi");
  ASSERT_EQ(g->ButtonCount(), 4);
  EXPECT_EQ(g->Buttons(1)->Caption(), "Kevät");
  EXPECT_EQ(g->ItemIndex(), -1);
  int clicks = 0;
  g->OnClick = [&](TObject*) { ++clicks; };

  // From code: the button is checked and OnClick fires.
  g->SetItemIndex(1);
  EXPECT_TRUE(g->Buttons(1)->Checked());
  EXPECT_EQ(clicks, 1);
  g->SetItemIndex(1);
  EXPECT_EQ(clicks, 1);

  // Two columns: two buttons in each, the second column further right.
  g->SetColumns(2);
  EXPECT_EQ(g->Buttons(0)->Left(), 8);
  EXPECT_EQ(g->Buttons(2)->Left(), 8 + (210 - 10) / 2);
  EXPECT_EQ(g->Buttons(2)->Top(), g->Buttons(0)->Top());
  EXPECT_GT(g->Buttons(1)->Top(), g->Buttons(0)->Top());

  // The user's click on another button.
  form.Show();
  SendClick(g->Buttons(3), 6, g->Buttons(3)->Height() / 2);
  EXPECT_EQ(g->ItemIndex(), 3);
  EXPECT_FALSE(g->Buttons(1)->Checked());
  EXPECT_EQ(clicks, 2);

  // A disabled item does not take the click.
  g->Buttons(0)->SetEnabled(false);
  SendClick(g->Buttons(0), 6, g->Buttons(0)->Height() / 2);
  EXPECT_EQ(g->ItemIndex(), 3);

  // Fewer items: the index stays in range.
  g->Items()->Delete(3);
  EXPECT_EQ(g->ButtonCount(), 3);
  EXPECT_EQ(g->ItemIndex(), 2);
  EXPECT_TRUE(g->Buttons(2)->Checked());
  g->SetItemIndex(-1);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(g->Buttons(i)->Checked());
}

class SplitterTest : public ExtCtrlsTest {
 public:
  SplitterTest() {
    left = Make<TPanel>(0, 0, 100, 300);
    left->SetAlign(alLeft);
    splitter = Make<TSplitter>(100, 0, 4, 300);
    splitter->SetAlign(alLeft);
    client = Make<TPanel>(0, 0, 10, 10);
    client->SetAlign(alClient);
    splitter->OnMoved = [this](TObject*) { ++moved; };
    form.Show();
  }
  // Drags the splitter from its middle by dx, in steps.
  void Drag(int dx, int steps = 2) {
    const TPoint start = splitter->ClientToScreen(TPoint(2, 150));
    SendMouseDown(splitter, mbLeft, {}, 2, 150);
    for (int i = 1; i <= steps; ++i) {
      const TPoint p = splitter->ScreenToClient(TPoint(start.X + dx * i / steps, start.Y));
      SendMouseMove(splitter, {ssLeft}, p.X, p.Y);
    }
    const TPoint p = splitter->ScreenToClient(TPoint(start.X + dx, start.Y));
    SendMouseUp(splitter, mbLeft, {}, p.X, p.Y);
  }
  TPanel* left = nullptr;
  TSplitter* splitter = nullptr;
  TPanel* client = nullptr;
  int moved = 0;
};

TEST_F(SplitterTest, DragResizesTheNeighbour) {
  EXPECT_EQ(splitter->Cursor(), crHSplit);
  Drag(50);
  EXPECT_EQ(left->Width(), 150);
  EXPECT_EQ(splitter->Left(), 150);
  EXPECT_EQ(client->Left(), 154);
  EXPECT_EQ(client->Width(), 400 - 154);
  EXPECT_EQ(moved, 1);  // once, on release

  splitter->SetResizeStyle(rsUpdate);
  moved = 0;
  Drag(-40, 4);
  EXPECT_EQ(left->Width(), 110);
  EXPECT_EQ(client->Left(), 114);
  EXPECT_EQ(moved, 4);  // while dragging
}

TEST_F(SplitterTest, LimitsSnapAndCanResize) {
  splitter->SetMinSize(40);
  // At most all but MinSize for the client control.
  Drag(500);
  EXPECT_EQ(left->Width(), 400 - 4 - 40);
  // Below MinSize: snaps to nothing with AutoSnap...
  Drag(-400);
  EXPECT_EQ(left->Width(), 0);
  EXPECT_EQ(splitter->Left(), 0);
  Drag(100);
  EXPECT_EQ(left->Width(), 100);
  // ... and stops at MinSize without.
  splitter->SetAutoSnap(false);
  Drag(-90);
  EXPECT_EQ(left->Width(), 40);
  // OnCanResize may refuse or change the size.
  splitter->OnCanResize = [](TObject*, int& size, bool& accept) {
    if (size > 200)
      accept = false;
    else
      size = size / 10 * 10;
  };
  Drag(33);
  EXPECT_EQ(left->Width(), 70);
  Drag(300);
  EXPECT_EQ(left->Width(), 70);
}

// What a person sees of a splitter drag: the parent's client area as a
// picture, the mouse held on the splitter.
class SplitterBandTest : public SplitterTest {
 public:
  QImage Shot() { return form.ClientWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // Presses the splitter at its middle and moves by d in steps, holding,
  // through the window as the mouse comes.
  static QPoint Press(TSplitter* s, QPoint d, int steps = 3) {
    QWidget* w = s->Widget();
    QWidget* top = w->window();
    const QPoint start = realinput::InWindow(w, QPoint(s->Width() / 2, s->Height() / 2));
    QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, start);
    for (int i = 1; i <= steps; ++i) QTest::mouseMove(top->windowHandle(), start + d * i / steps);
    return start + d;
  }
  void Press(QPoint d) { end = Press(splitter, d); }
  static void Release(TSplitter* s, QPoint at) {
    QTest::mouseRelease(s->Widget()->window()->windowHandle(), Qt::LeftButton, {}, at);
  }
  // The pixels that differ between two pictures: where, how many, and
  // whether every one of them is the other inverted.
  struct Diff {
    QRect Box;
    int Count = 0;
    bool Inverted = true;
  };
  static Diff Compare(const QImage& a, const QImage& b) {
    Diff d;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
        if (p == q) continue;
        ++d.Count;
        d.Box |= QRect(x, y, 1, 1);
        if ((p ^ q) != 0x00ffffffu) d.Inverted = false;
      }
    return d;
  }
  int Bands() { return form.ClientWidget()->findChildren<QWidget*>(QStringLiteral("splitterBand")).size(); }
  QPoint end;
};

// The band shows where the splitter will go, clamped as the size is;
// after release the splitter stands there and no band remains.
TEST_F(SplitterBandTest, ADragShowsTheBandWhereTheSplitterWillGo) {
  struct Case {
    TResizeStyle Style;
    int Dx;
    int Size;  // the left panel's after release, the band's left edge too
  };
  const Case cases[] = {
      {rsPattern, 50, 150},
      {rsLine, -30, 70},
      {rsPattern, 290, 400 - 30 - 4},  // MinSize left to the client panel
      {rsLine, -90, 0},                // below MinSize: snapped shut
      {rsNone, 40, 140},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.Style << " dx " << c.Dx);
    left->SetWidth(100);
    splitter->SetResizeStyle(c.Style);
    const int controls = form.ControlCount();
    const QImage before = Shot();
    Press(QPoint(c.Dx, 0));
    const QImage during = Shot();
    EXPECT_EQ(left->Width(), 100);  // not yet resized
    EXPECT_EQ(form.ControlCount(), controls);
    const Diff d = Compare(before, during);
    const QRect band(c.Size, 0, 4, 300);
    if (c.Style == rsNone) {
      EXPECT_EQ(d.Count, 0);
    } else {
      EXPECT_EQ(d.Box, band);
      EXPECT_TRUE(d.Inverted);
      // A hatch inverts every other pixel, a line all of them.
      EXPECT_EQ(d.Count, c.Style == rsPattern ? 4 * 300 / 2 : 4 * 300);
    }
    Release(splitter, end);
    EXPECT_EQ(left->Width(), c.Size);
    EXPECT_EQ(splitter->Left(), c.Size);
    EXPECT_EQ(Bands(), 0);
    // The splitter itself where the band was, in its plain colour.
    const QImage after = Shot();
    const QRgb plain = ColorToRGB(splitter->Color()) | 0xff000000u;
    int other = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = band.left(); x <= band.right(); ++x) other += after.pixel(x, y) != plain;
    EXPECT_EQ(other, 0);
  }
}

TEST_F(SplitterBandTest, UpdateResizesLiveWithoutABand) {
  splitter->SetResizeStyle(rsUpdate);
  Press(QPoint(60, 0));
  EXPECT_EQ(left->Width(), 160);
  EXPECT_EQ(splitter->Left(), 160);
  EXPECT_GT(moved, 0);
  EXPECT_EQ(Bands(), 0);
  Release(splitter, end);
  EXPECT_EQ(left->Width(), 160);
}

// Esc in the middle of a drag ends it wherever the focus is: the band
// goes, the release sizes nothing, and the window's Cancel button is not
// pressed by it. The next drag works as before.
TEST_F(SplitterBandTest, EscEndsTheDragAndTheReleaseSizesNothing) {
  auto* edit = Make<TEdit>(10, 10, 80, 22, client);
  auto* cancel = Make<TButton>(10, 40, 80, 25, client);
  cancel->SetCancel(true);
  int cancels = 0;
  cancel->OnClick = [&](TObject*) { ++cancels; };
  for (TResizeStyle style : {rsPattern, rsLine}) {
    SCOPED_TRACE(testing::Message() << "style " << style);
    splitter->SetResizeStyle(style);
    left->SetWidth(100);
    moved = 0;
    edit->SetFocus();
    ASSERT_TRUE(edit->Focused());
    const QImage before = Shot();
    Press(QPoint(50, 0));
    ASSERT_EQ(Bands(), 1);
    realinput::KeyIn(edit->Widget(), Qt::Key_Escape);
    EXPECT_EQ(Bands(), 0);
    QTest::mouseMove(splitter->Widget()->window()->windowHandle(), end + QPoint(20, 0));
    EXPECT_EQ(Bands(), 0);
    Release(splitter, end + QPoint(20, 0));
    EXPECT_EQ(left->Width(), 100);
    EXPECT_EQ(splitter->Left(), 100);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(cancels, 0);
    // Below the edit, whose caret blinks.
    const QRect below(0, 70, 400, 230);
    EXPECT_EQ(Compare(before.copy(below), Shot().copy(below)).Count, 0);
    // Esc after the drag is the window's again.
    realinput::KeyIn(edit->Widget(), Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    cancels = 0;
    Press(QPoint(30, 0));
    Release(splitter, end);
    EXPECT_EQ(left->Width(), 130);
    EXPECT_EQ(moved, 1);
  }
}

// The control being sized freed in the middle of a drag: the drag ends
// with it, and the release sizes nothing.
TEST_F(SplitterBandTest, TheSizedControlFreedMidDragEndsTheDrag) {
  Press(QPoint(50, 0));
  ASSERT_EQ(Bands(), 1);
  delete left;
  left = nullptr;
  EXPECT_EQ(Bands(), 0);
  QTest::mouseMove(splitter->Widget()->window()->windowHandle(), end + QPoint(10, 0));
  EXPECT_EQ(Bands(), 0);
  Release(splitter, end + QPoint(10, 0));
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(splitter->Left(), 0);
}

// A sized control owned elsewhere tells the splitter nothing when it goes;
// the drag ends all the same.
TEST_F(SplitterBandTest, ASizedControlOfAnotherOwnerFreedMidDragEndsTheDrag) {
  auto* own = new TPanel(nullptr);
  own->SetParent(client);
  own->SetBounds(0, 0, 60, 300);
  own->SetAlign(alLeft);
  auto* s = Make<TSplitter>(60, 0, 4, 300, client);
  s->SetAlign(alLeft);
  ASSERT_EQ(s->Left(), own->Left() + own->Width());
  const QPoint at = Press(s, QPoint(40, 0));
  ASSERT_EQ(Bands(), 1);
  delete own;
  QTest::mouseMove(s->Widget()->window()->windowHandle(), at + QPoint(10, 0));
  EXPECT_EQ(Bands(), 0);
  Release(s, at + QPoint(10, 0));
  EXPECT_EQ(Bands(), 0);
}

// A splitter at the bottom bands across; the band takes neither focus nor
// a place among the controls, and goes with the splitter or its parent
// freed in the middle of a drag.
TEST_F(ExtCtrlsTest, ABottomSplittersBandAndItsEnd) {
  auto* edit = Make<TEdit>(0, 0, 100, 24);
  edit->SetAlign(alTop);
  auto* host = Make<TPanel>(0, 0, 10, 10);
  host->SetAlign(alClient);
  auto* bottom = Make<TPanel>(0, 0, 10, 80, host);
  bottom->SetAlign(alBottom);
  auto* s = Make<TSplitter>(0, 0, 5, 10, host);
  s->SetAlign(alBottom);
  form.Show();
  edit->SetFocus();
  const int top = s->Top();
  ASSERT_EQ(s->Height(), 5);
  ASSERT_EQ(bottom->Top(), top + 5);
  QWidget* hw = host->ClientWidget();
  const QImage before = hw->grab().toImage().convertToFormat(QImage::Format_RGB32);
  auto press = [&](TSplitter* sp, int dy) { SplitterBandTest::Press(sp, QPoint(0, dy)); };
  press(s, 30);
  const QImage during = hw->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const auto d = SplitterBandTest::Compare(before, during);
  EXPECT_EQ(d.Box, QRect(s->Left(), top + 30, s->Width(), 5));
  EXPECT_TRUE(d.Inverted);
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(host->ControlCount(), 2);
  auto bands = [&] { return form.ClientWidget()->findChildren<QWidget*>(QStringLiteral("splitterBand")).size(); };
  EXPECT_EQ(bands(), 1);
  // The band lets the mouse through to the panel under it.
  EXPECT_EQ(hw->childAt(200, top + 32), bottom->Widget());
  delete s;
  EXPECT_EQ(bands(), 0);
  EXPECT_EQ(bottom->Height(), 80);
  QWindow* window = form.Widget()->window()->windowHandle();
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(200, 250));

  s = Make<TSplitter>(0, 0, 5, 10, host);
  s->SetAlign(alBottom);
  press(s, -30);
  EXPECT_EQ(bands(), 1);
  delete host;
  EXPECT_EQ(bands(), 0);
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(200, 250));
}

TEST_F(ExtCtrlsTest, SplitterOnTheRightAndAtTheBottom) {
  auto* bottom = Make<TPanel>(0, 0, 10, 80);
  bottom->SetAlign(alBottom);
  auto* s = new TSplitter(&form);
  s->SetParent(&form);
  s->SetAlign(alBottom);
  s->SetBounds(0, 200, 10, 5);
  EXPECT_EQ(s->Cursor(), crVSplit);
  EXPECT_EQ(s->Top(), 300 - 80 - 5);
  form.Show();
  const TPoint start = s->ClientToScreen(TPoint(50, 2));
  SendMouseDown(s, mbLeft, {}, 50, 2);
  TPoint p = s->ScreenToClient(TPoint(start.X, start.Y - 30));
  SendMouseMove(s, {ssLeft}, p.X, p.Y);
  SendMouseUp(s, mbLeft, {}, p.X, p.Y);
  EXPECT_EQ(bottom->Height(), 110);
  EXPECT_EQ(bottom->Top(), 190);
  EXPECT_EQ(s->Top(), 185);
}

// The sized control's minimum holds against a drag and against the snap:
// its own constraint, or that of the child filling it plus the children
// beside that child.
TEST_F(ExtCtrlsTest, ASplitterKeepsTheSizedControlsMinimum) {
  auto* bottom = Make<TPanel>(0, 0, 10, 150);
  bottom->SetAlign(alBottom);
  auto* s = new TSplitter(&form);
  s->SetParent(&form);
  s->SetAlign(alBottom);
  s->SetBounds(0, 100, 10, 5);
  auto* tabs = new TPanel(&form);
  tabs->SetParent(bottom);
  tabs->SetAlign(alClient);
  tabs->Constraints().SetMinHeight(80);
  auto* strip = new TPanel(&form);
  strip->SetParent(bottom);
  strip->SetAlign(alTop);
  strip->SetHeight(10);
  form.Show();
  auto drag = [&](int Dy) {
    const TPoint start = s->ClientToScreen(TPoint(50, 2));
    SendMouseDown(s, mbLeft, {}, 50, 2);
    const TPoint p = s->ScreenToClient(TPoint(start.X, start.Y + Dy));
    SendMouseMove(s, {ssLeft}, p.X, p.Y);
    SendMouseUp(s, mbLeft, {}, p.X, p.Y);
  };
  drag(40);  // 110: still room
  EXPECT_EQ(bottom->Height(), 110);
  drag(40);  // 70 would cut the child
  EXPECT_EQ(bottom->Height(), 90);
  drag(85);  // below MinSize: the snap stops there too
  EXPECT_EQ(bottom->Height(), 90);
  EXPECT_GE(tabs->Height(), 80);
  // Without the child's minimum the snap closes the panel as before.
  tabs->Constraints().SetMinHeight(0);
  drag(85);
  EXPECT_EQ(bottom->Height(), 0);
}

TEST_F(ExtCtrlsTest, ASplitterTurnedToAnEdgeTakesItsWidthAsItsHeight) {
  // Made on the left edge (3 x 100), then put on the top edge, then on the
  // right: each turn swaps width and height; edge to edge keeps them.
  auto* s = new TSplitter(&form);
  s->SetParent(&form);
  ASSERT_EQ(s->Align(), alLeft);
  ASSERT_EQ(s->Width(), 3);
  s->SetAlign(alTop);
  EXPECT_EQ(s->Height(), 3);
  s->SetAlign(alBottom);
  EXPECT_EQ(s->Height(), 3);
  s->SetAlign(alRight);
  EXPECT_EQ(s->Width(), 3);
  s->SetAlign(alNone);
  EXPECT_EQ(s->Width(), 3);
}

TEST_F(ExtCtrlsTest, ImageDestRect) {
  auto* img = Make<TImage>(0, 0, 100, 50);
  img->Picture()->Bitmap()->SetSize(40, 20);
  struct Case {
    bool Stretch, Center, Proportional;
    TRect Expected;
  };
  const Case cases[] = {
      {false, false, false, Rect(0, 0, 40, 20)},
      {false, true, false, Rect(30, 15, 70, 35)},
      {true, false, false, Rect(0, 0, 100, 50)},
      {true, false, true, Rect(0, 0, 100, 50)},
      {false, false, true, Rect(0, 0, 40, 20)},  // proportional only shrinks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Stretch << c.Center << c.Proportional);
    img->SetStretch(c.Stretch);
    img->SetCenter(c.Center);
    img->SetProportional(c.Proportional);
    EXPECT_EQ(img->DestRect(), c.Expected);
  }
  img->Picture()->Bitmap()->SetSize(200, 50);
  img->SetStretch(false);
  img->SetProportional(true);
  img->SetCenter(true);
  EXPECT_EQ(img->DestRect(), Rect(0, 12, 100, 37));

  img->SetAutoSize(true);
  EXPECT_EQ(img->Width(), 200);
  EXPECT_EQ(img->Height(), 50);
}

TEST_F(ExtCtrlsTest, ImagePaintsItsPictureAndCanvasDrawsOnIt) {
  auto* img = Make<TImage>(0, 0, 20, 20);
  TBitmap pic(10, 10);
  pic.Canvas()->Brush()->SetColor(clRed);
  pic.Canvas()->FillRect(Rect(0, 0, 10, 10));
  img->Picture()->SetGraphic(&pic);
  img->SetStretch(true);
  TBitmap bmp;
  Render(img, bmp);
  EXPECT_EQ(bmp.Pixel(15, 15), clRed);

  auto* blank = Make<TImage>(0, 0, 30, 20);
  blank->Canvas()->Brush()->SetColor(clBlue);
  blank->Canvas()->FillRect(Rect(0, 0, 30, 20));
  EXPECT_EQ(blank->Picture()->Width(), 30);
  Render(blank, bmp);
  EXPECT_EQ(bmp.Pixel(25, 15), clBlue);
}

TEST_F(ExtCtrlsTest, PaintBoxPaintsInOnPaint) {
  auto* pb = Make<TPaintBox>(0, 0, 40, 30);
  int paints = 0;
  pb->OnPaint = [&](TObject*) {
    ++paints;
    pb->Canvas()->Brush()->SetColor(clLime);
    pb->Canvas()->FillRect(Rect(0, 0, 20, 30));
    pb->Canvas()->Brush()->SetColor(clFuchsia);
    pb->Canvas()->FillRect(Rect(20, 0, 40, 30));
  };
  TBitmap bmp;
  Render(pb, bmp);
  EXPECT_GE(paints, 1);
  EXPECT_EQ(bmp.Pixel(5, 5), clLime);
  EXPECT_EQ(bmp.Pixel(35, 25), clFuchsia);
  pb->OnPaint = nullptr;
}

TEST_F(ExtCtrlsTest, BevelAndShapePaint) {
  auto* b = Make<TBevel>(0, 0, 30, 20);
  TBitmap bmp;
  Render(b, bmp);
  EXPECT_EQ(bmp.Pixel(0, 10), ColorToRGB(clBtnShadow));
  EXPECT_EQ(bmp.Pixel(29, 10), ColorToRGB(clBtnHighlight));
  b->SetStyle(bsRaised);
  b->SetShape(bsTopLine);
  Render(b, bmp);
  EXPECT_EQ(bmp.Pixel(10, 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(bmp.Pixel(10, 1), ColorToRGB(clBtnShadow));

  auto* s = Make<TShape>(0, 0, 40, 20);
  s->Brush()->SetColor(clYellow);
  s->Pen()->SetColor(clBlack);
  Render(s, bmp);
  EXPECT_EQ(bmp.Pixel(0, 0), clBlack);
  EXPECT_EQ(bmp.Pixel(20, 10), clYellow);
  s->SetShape(stCircle);
  Render(s, bmp);
  EXPECT_EQ(bmp.Pixel(20, 10), clYellow);
  EXPECT_NE(bmp.Pixel(2, 10), clYellow);  // outside the circle
}

}  // namespace
