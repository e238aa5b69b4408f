// The report-style list view and the tool bar, driven as a user would and
// rendered with PaintTo.
#include "platform/ListView.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStringList>
#include <QApplication>
#include <QMouseEvent>
#include <QTreeView>

#include "FormFixture.h"
#include "platform/Imaging.h"
#include "platform/Menus.h"
#include "platform/SystemMetrics.h"
#include "platform/ToolBar.h"
#include "support/TestSupport.h"

namespace {

// A press and release at a widget point, as a mouse click delivers them.
void ListViewTestClick(QWidget* w, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // The same point is given twice, in the widget's own coordinates and on the screen, so at must
  // be relative to w and not to the form.
  const QPointF local(at), global(w->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, mods);
  QApplication::sendEvent(w, &press);
  // The last button argument holds the buttons still down after the event, hence NoButton here and
  // LeftButton in the press. sendEvent returns only after the handlers have run, so a test can
  // check the result on its next line.
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, mods);
  QApplication::sendEvent(w, &release);
}

// Fixture with three columns and three rows. The tests rely on the starting order Virtanen 0,
// Aalto 1, Mäkinen 2. The form, Make and log come from the base class.
class ListViewTest : public FormFixture {
 protected:
  void SetUp() override {
    lv = Make<TListView>(10, 10, 300, 150);
    lv->SetViewStyle(vsReport);
    lv->SetRowSelect(true);
    // The widths add up to 240, with the third column running from 180 to 240. The row tests use
    // these numbers to pick points inside a given column.
    const struct {
      const char* caption;
      int width;
      TAlignment alignment;
    } cols[] = {{"Nimi", 120, taLeftJustify}, {"Luokka", 60, taCenter}, {"Tunnit", 60, taRightJustify}};
    for (const auto& c : cols) {
      TListColumn* col = lv->Columns()->Add();
      col->SetCaption(QString::fromUtf8(c.caption));
      col->SetWidth(c.width);
      col->SetAlignment(c.alignment);
    }
    AddRow(QStringLiteral("Virtanen"), QStringLiteral("9B"), QStringLiteral("12"));
    AddRow(QStringLiteral("Aalto"), QStringLiteral("7A"), QStringLiteral("30"));
    AddRow(QStringLiteral("Mäkinen"), QStringLiteral("8C"), QStringLiteral("4"));
    // Hooked up after the rows are in, so filling the list cannot put entries in the log. A null
    // item is logged as "-".
    lv->OnSelectItem = [this](TObject*, TListItem* item, bool selected) {
      log << QStringLiteral("%1 %2").arg(item ? item->Caption() : QStringLiteral("-"), selected ? "on" : "off");
    };
    form.Show();
  }
  // Column 0 shows the caption, so sub-item 0 (group) belongs to column 1 and sub-item 1 (hours)
  // to column 2.
  void AddRow(const QString& name, const QString& group, const QString& hours) {
    TListItem* it = lv->Items()->Add();
    it->SetCaption(name);
    it->SubItems()->Add(group);
    it->SubItems()->Add(hours);
  }
  // The static_cast checks nothing at run time: it holds only while the list view's widget is a
  // QTreeView.
  QTreeView* View() { return static_cast<QTreeView*>(lv->Widget()); }
  // A click at a client point of the list view, as the mouse gives it.
  void ClickAt(TPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* vp = View()->viewport();
    // Client points count from the list view's corner, header included, but the viewport starts
    // below the header. With the viewport at (0, 20), client point (210, 30) becomes viewport
    // point (210, 10).
    ListViewTestClick(vp, QPoint(p.X, p.Y) - vp->pos(), mods);
  }
  QStringList Captions() {
    QStringList out;
    // Reads the items and not the Qt model, so tests that care about what the view shows check the
    // model as well.
    for (int i = 0; i < lv->Items()->Count(); ++i) out << lv->Items()->Item(i)->Caption();
    return out;
  }
  TListView* lv = nullptr;
};

TEST_F(ListViewTest, ColumnsAndSubItemsShowInTheReport) {
  QAbstractItemModel* m = View()->model();
  ASSERT_EQ(m->rowCount(), 3);
  ASSERT_EQ(m->columnCount(), 3);
  EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Luokka"));
  EXPECT_EQ(m->index(1, 0).data().toString(), QStringLiteral("Aalto"));
  EXPECT_EQ(m->index(1, 2).data().toString(), QStringLiteral("30"));
  // The value can hold a vertical flag too, so only the AlignRight bit is compared.
  EXPECT_EQ(m->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);
  EXPECT_TRUE(View()->header()->isVisible());
  EXPECT_EQ(View()->header()->sectionSize(0), 120);
  // Widths the user drags come back to the columns.
  View()->header()->resizeSection(1, 75);
  EXPECT_EQ(lv->Columns()->Items(1)->Width(), 75);
  // A sub-item changed later shows at once.
  lv->Items()->Item(2)->SubItems()->Put(1, QStringLiteral("5"));
  // Sub-item 1 was changed, which is model column 2. No refresh is called in between.
  EXPECT_EQ(m->index(2, 2).data().toString(), QStringLiteral("5"));
  // Three items give valid indexes 0 to 2, so 3 is the first one past the end. The next line tries
  // the other side with -1.
  EXPECT_THROW(lv->Items()->Item(3), EListError);
  EXPECT_THROW(lv->Columns()->Items(-1), EListError);
}

TEST_F(ListViewTest, AClickAnywhereOnTheRowSelectsTheWholeRow) {
  TListItem* aalto = lv->Items()->Item(1);
  // The rectangle is in client points, the same coordinates ClickAt expects.
  const TRect r = aalto->DisplayRect(drBounds);
  ASSERT_FALSE(r.IsEmpty());
  // 120 + 60 + 60 = 240. The click below, 200 from the left, therefore falls in the third column
  // and not on the caption.
  EXPECT_GE(r.Width(), 240);
  // On the third column's text.
  ClickAt(TPoint(r.Left + 200, r.Top + r.Height() / 2));
  EXPECT_EQ(lv->Selected(), aalto);
  EXPECT_EQ(lv->ItemIndex(), 1);
  // The selection model counts cells: one row of three columns gives 3 indexes.
  EXPECT_EQ(View()->selectionModel()->selectedIndexes().size(), 3);
  EXPECT_EQ(lv->GetItemAt(r.Left + 5, r.Top + 2), aalto);
  // Another row: the old one goes first.
  ClickAt(lv->Items()->Item(2)->DisplayRect(drBounds).CenterPoint());
  // The first click finds nothing selected and logs one entry; the second logs the row it releases
  // and then the new one.
  EXPECT_EQ(log, QStringList({"Aalto on", "Aalto off", "Mäkinen on"}));
  EXPECT_EQ(lv->SelCount(), 1);

  // From code, the same events; nullptr clears.
  log.clear();
  lv->SetItemIndex(0);
  EXPECT_EQ(log, QStringList({"Mäkinen off", "Virtanen on"}));
  EXPECT_TRUE(View()->selectionModel()->isRowSelected(0, QModelIndex()));
  lv->SetSelected(nullptr);
  EXPECT_EQ(lv->Selected(), nullptr);
  EXPECT_FALSE(View()->selectionModel()->hasSelection());
}

TEST_F(ListViewTest, MultiSelectWithControlClicks) {
  lv->SetMultiSelect(true);
  ClickAt(lv->Items()->Item(0)->DisplayRect(drBounds).CenterPoint());
  // Control adds the row to the selection; a plain click would replace it.
  ClickAt(lv->Items()->Item(2)->DisplayRect(drBounds).CenterPoint(), Qt::ControlModifier);
  EXPECT_EQ(lv->SelCount(), 2);
  EXPECT_TRUE(lv->Items()->Item(2)->Selected());
  EXPECT_FALSE(lv->Items()->Item(1)->Selected());
  // Deleting a selected item keeps the others selected.
  lv->Items()->Delete(0);
  // Items 0 and 2 were selected. With item 0 gone, Mäkinen moves up from row 2 to row 1 and must
  // still be selected there.
  EXPECT_EQ(lv->SelCount(), 1);
  EXPECT_TRUE(View()->selectionModel()->isRowSelected(1, QModelIndex()));
  lv->SelectAll();
  EXPECT_EQ(lv->SelCount(), 2);
}

TEST_F(ListViewTest, ColumnClickSortsThroughOnCompare) {
  // Shared by both handlers below. It stays -1 until a header click sets it.
  int sortColumn = -1;
  // A negative result puts a before b, a positive one puts it after.
  lv->OnCompare = [&](TObject*, TListItem* a, TListItem* b, int, int& result) {
    const auto key = [&](TListItem* it) {
      // Column 0 sorts by caption; column n reads sub-item n - 1.
      return sortColumn == 0 ? it->Caption() : it->SubItems()->Strings(sortColumn - 1);
    };
    // Hours compare as numbers, giving 4, 12, 30. As text the order would be "12", "30", "4".
    result = sortColumn == 2 ? key(a).toInt() - key(b).toInt() : QString::compare(key(a), key(b));
  };
  lv->OnColumnClick = [&](TObject* sender, TListColumn* column) {
    EXPECT_EQ(sender, lv);
    // Must be set before AlphaSort, because the compare handler reads it during the sort.
    sortColumn = column->Index();
    lv->AlphaSort();
  };
  // Virtanen is selected at row 0 before sorting, so that the test can follow it to its new row.
  lv->Items()->Item(0)->SetSelected(true);
  QHeaderView* h = View()->header();
  const auto clickHeader = [&](int section) {
    // Ten pixels into the section keeps the click away from the border, where a header starts a
    // resize instead.
    ListViewTestClick(h->viewport(), QPoint(h->sectionViewportPosition(section) + 10, 5));
  };
  clickHeader(2);
  EXPECT_EQ(Captions(), QStringList({"Mäkinen", "Virtanen", "Aalto"}));
  EXPECT_EQ(View()->model()->index(0, 2).data().toString(), QStringLiteral("4"));
  // The selection travels with its item.
  EXPECT_EQ(lv->ItemIndex(), 1);
  EXPECT_TRUE(View()->selectionModel()->isRowSelected(1, QModelIndex()));
  clickHeader(1);
  // Sorted by group text: 7A, 8C, 9B.
  EXPECT_EQ(Captions(), QStringList({"Aalto", "Mäkinen", "Virtanen"}));
  // Without ColumnClick the captions are not buttons.
  lv->SetColumnClick(false);
  clickHeader(2);
  // Still 1 from the previous click, which shows that the handler did not run.
  EXPECT_EQ(sortColumn, 1);
}

TEST_F(ListViewTest, SortTypeTextKeepsCaptionsInOrder) {
  lv->SetSortType(stText);
  EXPECT_EQ(Captions(), QStringList({"Aalto", "Mäkinen", "Virtanen"}));
  // The caption is set after Add, so the sort must follow caption changes and not only new items.
  lv->Items()->Add()->SetCaption(QStringLiteral("Björk"));
  EXPECT_EQ(Captions(), QStringList({"Aalto", "Björk", "Mäkinen", "Virtanen"}));
  // Negating the comparison turns the order round. The sort type is still stText, yet the explicit
  // sort decides the order here.
  lv->CustomSort([](TListItem* a, TListItem* b, intptr_t) { return -QString::compare(a->Caption(), b->Caption()); }, 0);
  EXPECT_EQ(Captions().first(), QStringLiteral("Virtanen"));
}

TEST_F(ListViewTest, OwnerDrawnRowsGetTheWholeRowAndTheirState) {
  QStringList drawn;
  lv->SetOwnerDraw(true);
  lv->Items()->Item(1)->SetSelected(true);
  lv->OnDrawItem = [&](TListView* sender, TListItem* item, const TRect& rect, TOwnerDrawState state) {
    // Equal rectangles let the pixel checks below work out their positions from DisplayRect.
    EXPECT_EQ(rect, item->DisplayRect(drBounds));
    drawn << QStringLiteral("%1%2").arg(item->Caption(), state.Contains(odSelected) ? "*" : "");
    sender->Canvas()->Brush()->SetColor(state.Contains(odSelected) ? clRed : clLime);
    sender->Canvas()->FillRect(rect);
  };
  TBitmap bmp;
  lv->PaintTo(bmp);
  // One entry for each row from the top down, with the star only on the selected one. A row drawn
  // twice would fail here.
  EXPECT_EQ(drawn, QStringList({"Virtanen", "Aalto*", "Mäkinen"}));
  const TRect r0 = lv->Items()->Item(0)->DisplayRect(drBounds);
  const TRect r1 = lv->Items()->Item(1)->DisplayRect(drBounds);
  // A point in the third column shows that the fill is not cut off at the first one.
  EXPECT_EQ(bmp.Pixel(r0.Left + 200, r0.Top + 2), clLime);
  EXPECT_EQ(bmp.Pixel(r1.Left + 5, r1.Top + 2), clRed);
  lv->OnDrawItem = nullptr;  // later repaints must not reach this test's locals
}

// ---------------------------------------------------------------------------

class ToolBarTest : public FormFixture {
 protected:
  // Image 0 is red, 1 blue and 2 green, so one pixel near a button's centre tells which image was
  // drawn.
  void SetUp() override {
    images.SetWidth(16);
    images.SetHeight(16);
    for (TColor c : {clRed, clBlue, clGreen}) {
      TBitmap b(16, 16);
      b.Canvas()->Brush()->SetColor(c);
      // Right and bottom are exclusive: pixels 2 to 13 are filled, leaving a two-pixel margin
      // around the square.
      b.Canvas()->FillRect(TRect(2, 2, 14, 14));
      images.Add(&b, nullptr);
    }
    bar = new TToolBar(&form);
    bar->SetParent(&form);
    bar->SetImages(&images);
  }
  TToolButton* AddButton(TToolButtonStyle style, int image, const QString& hint = {}) {
    auto* b = new TToolButton(&form);
    b->SetParent(bar);
    b->SetStyle(style);
    b->SetImageIndex(image);
    b->SetHint(hint);
    b->SetShowHint(true);
    // The index is read at click time, so it gives the button's place at that moment. Separators
    // count as places too.
    b->OnClick = [this, b](TObject*) { log << QStringLiteral("click %1").arg(b->Index()); };
    return b;
  }
  TImageList images;
  TToolBar* bar = nullptr;
};

TEST_F(ToolBarTest, ButtonsLineUpInOrderAndSeparatorsAreNarrow) {
  TToolButton* a = AddButton(tbsButton, 0);
  TToolButton* sep = AddButton(tbsSeparator, -1);
  TToolButton* b = AddButton(tbsDropDown, 1);
  TToolButton* c = AddButton(tbsCheck, 2);
  EXPECT_EQ(bar->Align(), alTop);
  // The separator is counted, which makes b number 2.
  EXPECT_EQ(bar->ButtonCount(), 4);
  EXPECT_EQ(bar->Buttons(2), b);
  EXPECT_EQ(a->BoundsRect(), TRect(0, 0, 23, 22));
  EXPECT_EQ(sep->Left(), 23);
  EXPECT_EQ(sep->Width(), 8);
  // 23 for the first button plus 8 for the separator.
  EXPECT_EQ(b->Left(), 31);
  EXPECT_EQ(b->Width(), 23 + TToolButton::DropDownWidth);
  EXPECT_EQ(c->Left(), b->Left() + b->Width());
  // A button freed leaves no gap.
  delete sep;
  // b moves left by the separator's 8 pixels, from 31 to 23, and its index drops from 2 to 1.
  EXPECT_EQ(b->Left(), 23);
  EXPECT_EQ(b->Index(), 1);
  EXPECT_THROW(bar->Buttons(5), EListError);
}

TEST_F(ToolBarTest, CheckButtonsStayDownAndGroupedOnesReleaseEachOther) {
  TToolButton* a = AddButton(tbsCheck, 0);
  TToolButton* b = AddButton(tbsCheck, 1);
  TToolButton* c = AddButton(tbsButton, 2);
  a->SetGrouped(true);
  b->SetGrouped(true);
  SendClick(a, 5, 5);
  EXPECT_TRUE(a->Down());
  SendClick(b, 5, 5);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  // The last one down stays down without AllowAllUp.
  SendClick(b, 5, 5);
  EXPECT_TRUE(b->Down());
  SendClick(c, 5, 5);
  EXPECT_FALSE(c->Down());
  // The second click on b is logged although its state did not change: OnClick runs either way.
  EXPECT_EQ(log, QStringList({"click 0", "click 1", "click 1", "click 2"}));
}

TEST_F(ToolBarTest, TheArrowDropsTheMenuAndTheFaceClicks) {
  auto* menu = new TPopupMenu(&form);
  auto* item = new TMenuItem(menu);
  item->SetCaption(QStringLiteral("Viikko"));
  menu->Items()->Add(item);
  QStringList popped;
  menu->OnPopup = [&](TObject*) { popped << QStringLiteral("popup"); };
  TToolButton* b = AddButton(tbsDropDown, 0, QStringLiteral("Tulosta|Tulostaa valitun"));
  b->SetDropdownMenu(menu);
  form.Show();
  // Four pixels from the right edge is inside the arrow part; x = 5 further down is on the face.
  SendClick(b, b->Width() - 4, 5);
  EXPECT_EQ(popped, QStringList({"popup"}));
  EXPECT_EQ(menu->PopupComponent(), b);
  EXPECT_TRUE(log.isEmpty());
  // Closed first, so that the face click starts with no menu open and a second popup would show in
  // the count.
  menu->CloseMenu();
  SendClick(b, 5, 5);
  EXPECT_EQ(log, QStringList({"click 0"}));
  EXPECT_EQ(popped.size(), 1);
  // The short hint is the part before the bar character.
  EXPECT_EQ(GetShortHint(b->Hint()), QStringLiteral("Tulosta"));
}

TEST_F(ToolBarTest, ButtonsDrawTheirImageAndDownState) {
  TToolButton* a = AddButton(tbsButton, 0);
  TToolButton* b = AddButton(tbsCheck, 1);
  b->SetDown(true);
  TBitmap bmp;
  bar->PaintTo(bmp);
  // Button bounds are relative to the bar, and so is the bitmap painted from it, so the points
  // need no conversion.
  const TPoint ca = a->BoundsRect().CenterPoint();
  const TPoint cb = b->BoundsRect().CenterPoint();
  EXPECT_EQ(bmp.Pixel(ca.X, ca.Y), clRed);
  // Down: the image moves one pixel and the frame is sunken.
  EXPECT_EQ(bmp.Pixel(cb.X + 1, cb.Y + 1), clBlue);
  EXPECT_EQ(bmp.Pixel(b->Left(), b->Top() + 5), ColorToRGB(clBtnShadow));
  // The edge pixel matches one just inside it, so a button that is up has no frame.
  EXPECT_EQ(bmp.Pixel(a->Left(), a->Top() + 5), bmp.Pixel(a->Left() + 1, a->Top() + 1));
}

// A small form with a tool bar over a list view, rendered for a look; the
// picture goes to $SELKAR_SHOTS when that is set.
TEST_F(ToolBarTest, SmallFormWithToolBarAndListViewRenders) {
  form.SetClientWidth(320);
  form.SetClientHeight(180);
  AddButton(tbsButton, 0, QStringLiteral("Uusi"));
  AddButton(tbsDivider, -1);
  AddButton(tbsCheck, 1)->SetDown(true);
  AddButton(tbsDropDown, 2);
  auto* lv = new TListView(&form);
  lv->SetParent(&form);
  lv->SetAlign(alClient);
  lv->SetViewStyle(vsReport);
  lv->SetGridLines(true);
  for (const char* c : {"Nimi", "Luokka"}) {
    TListColumn* col = lv->Columns()->Add();
    col->SetCaption(QString::fromUtf8(c));
    col->SetWidth(120);
  }
  for (const char* n : {"Virtanen", "Aalto", "Mäkinen"}) {
    TListItem* it = lv->Items()->Add();
    it->SetCaption(QString::fromUtf8(n));
    it->SubItems()->Add(QStringLiteral("9B"));
  }
  lv->Items()->Item(1)->SetSelected(true);
  form.Show();
  TBitmap bmp;
  form.PaintTo(bmp);
  EXPECT_EQ(bmp.Width(), form.ClientWidth());
  EXPECT_EQ(bmp.Height(), form.ClientHeight());
  // alClient takes the space the top-aligned bar leaves, so the list starts right below it.
  EXPECT_EQ(lv->Top(), bar->Height());
  // The tool bar's first image and the selected row are there.
  EXPECT_EQ(bmp.Pixel(11, 11), clRed);
  const TRect sel = lv->Items()->Item(1)->DisplayRect(drBounds);
  // The row rectangle is relative to the list view, so its position on the form is added. Only
  // "not the window colour" is required, as the highlight colour is not fixed here.
  EXPECT_NE(bmp.Pixel(lv->Left() + sel.Left + 200, lv->Top() + sel.Top + 3), ColorToRGB(clWindow));
  // Without the variable no file is written, and the result of save does not affect the test.
  if (const QByteArray dir = qgetenv("SELKAR_SHOTS"); !dir.isEmpty())
    bmp.Image().save(QString::fromLocal8Bit(dir) + QStringLiteral("/toolbar-listview.png"));
}

TEST(SystemMetricsTest, PartsOfWindowsHaveSizes) {
  EXPECT_GT(GetSystemMetrics(SM_CXVSCROLL), 8);
  EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_GT(GetSystemMetrics(SM_CYCAPTION), 10);
  EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CYBORDER), 1);
  EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
  // An unknown index gives 0 and does not throw.
  EXPECT_EQ(GetSystemMetrics(9999), 0);
}

}  // namespace
