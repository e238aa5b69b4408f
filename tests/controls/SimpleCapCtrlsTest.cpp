/*
 * Tests an edit, a memo and a combo box that carry a caption band above an inner control, on a
 * form that is shown only where focus, keys or painting need it. Keys are sent to the inner
 * control, and the events are expected from the outer one. In the combo box, items with numbers
 * come from AddItem or OnFillComboList, RefreshList carries them to the inner box, and AbsIndex
 * gives the number of the selected item, not its row.
 */
#include "controls/SimpleCapCtrls.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>
#include <algorithm>

#include "controls/LargeFonts.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "support/TestSupport.h"

namespace {

class SimpleCapTest : public ::testing::Test {
 protected:
  SimpleCapTest() { form.SetBounds(40, 40, 300, 200); }
  ~SimpleCapTest() override {
    // This body runs before the form member is destroyed, so the form is hidden and waiting
    // messages are handled while it still exists.
    if (form.Visible()) form.Hide();
    Application->ProcessMessages();
  }
  TForm form;
};

QStringList SimpleCapStrings(TComboBox* c) {
  QStringList r;
  for (int i = 0; i < c->Items()->Count(); ++i) r << c->Items()->Strings(i);
  return r;
}

TEST_F(SimpleCapTest, LayoutOfTheInnerControl) {
  auto* e = new TSimpleCCEdit(&form);
  e->SetParent(&form);
  e->SetBounds(0, 0, 120, 40);
  EXPECT_EQ(e->LabelHeight(), ScaleByDpi(14));
  // A label height of 0 gives the inner control all the room, and any other is raised to at least
  // the scaled 14, so 10 acts as 14. The inner control is never lower than 5: a height of 16 less
  // 14 would leave 2, but 5 is used, even though it then reaches past the bottom.
  struct Case {
    int controlHeight, labelHeight, innerTop, innerHeight;
  } cases[] = {
      {40, 0, 0, 40},
      {40, 10, ScaleByDpi(14), 40 - ScaleByDpi(14)},
      {16, 14, 14, 5},
      {40, 20, 20, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.labelHeight);
    e->SetHeight(c.controlHeight);
    e->SetLabelHeight(c.labelHeight);
    EXPECT_EQ(e->Edit()->Top(), c.innerTop);
    EXPECT_EQ(e->Edit()->Height(), c.innerHeight);
    EXPECT_EQ(e->Edit()->Width(), 120);
  }
}

TEST_F(SimpleCapTest, CaptionLinesAndDisabledGrey) {
  form.SetColor(clBtnFace);
  auto* e = new TSimpleCCEdit(&form);
  e->SetParent(&form);
  e->Font()->SetName(QStringLiteral("DejaVu Sans"));
  e->Font()->SetHeight(-11);
  e->SetBounds(10, 10, 150, ScaleByDpi(14) * 2 + 22);
  e->SetLabelHeight(28);
  // The doubled backslash puts a backslash and the letter n into the caption, not a line break.
  // The control splits the caption there itself.
  e->SetCap(QStringLiteral("Alkaa\\nPäättyy"));
  EXPECT_EQ(e->CaptionLines(), (QStringList{QStringLiteral("Alkaa"), QStringLiteral("Päättyy")}));
  form.Show();
  Application->ProcessMessages();
  // Gives the rows, from top to bottom, that hold at least one pixel unlike the background. Front
  // and back are therefore the highest and lowest ink.
  auto rowsWithInk = [](const QImage& img, QRgb back, int from, int to) {
    std::vector<int> rows;
    for (int y = from; y < to; ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) != back) {
          rows.push_back(y);
          break;
        }
    return rows;
  };
  const QImage img = e->Widget()->grab().toImage();
  // The top right corner serves as background, which holds as long as the first caption line is
  // short of the full width.
  const QRgb back = img.pixel(img.width() - 1, 0);
  const std::vector<int> rows = rowsWithInk(img, back, 0, 27);
  ASSERT_FALSE(rows.empty());
  // Ink in both 14-pixel bands: two lines, not one.
  EXPECT_LT(rows.front(), 14);
  EXPECT_GE(rows.back(), 14);

  e->SetEnabled(false);
  EXPECT_FALSE(e->Edit()->Enabled());
  Application->ProcessMessages();
  const QImage grey = e->Widget()->grab().toImage();
  // The darkest ink of the caption: black text when enabled, the grey-text
  // colour when disabled.
  auto darkest = [](const QImage& im) {
    // Rows 0 to 26 lie within the 28-pixel caption band, so the text and frame of the inner edit
    // do not count.
    int d = 255;
    for (int y = 0; y < 27; ++y)
      for (int x = 0; x < im.width(); ++x) d = std::min(d, qGray(im.pixel(x, y)));
    return d;
  };
  const TColor g = ColorToRGB(clGrayText);
  // TColor keeps red in the lowest byte, while qRgb takes red, green and blue as separate
  // arguments, hence the shifts.
  const int greyLevel = qGray(qRgb(g & 0xFF, (g >> 8) & 0xFF, (g >> 16) & 0xFF));
  // Smoothed letter edges are lighter than the text colour, so the darkest pixel is the one to
  // compare. The margins of 40 and 5 leave room for small drawing differences.
  EXPECT_LT(darkest(img), greyLevel - 40);
  EXPECT_GE(darkest(grey), greyLevel - 5);
  grey.save(QDir(testsupport::TempDir()).filePath(QStringLiteral("simplecap-grey.png")));
  if (qEnvironmentVariableIsSet("SELKAR_RENDER_DIR"))
    img.save(QDir(qEnvironmentVariable("SELKAR_RENDER_DIR")).filePath(QStringLiteral("simplecap.png")));
}

TEST_F(SimpleCapTest, MemoCtrlASelectsAll) {
  auto* m = new TSimpleCCMemo(&form);
  m->SetParent(&form);
  m->Memo()->SetText(QStringLiteral("rivi yksi\nrivi kaksi"));
  // Starts with nothing selected, so the full length can only come from the key.
  m->Memo()->SetSelStart(0);
  m->Memo()->SetSelLength(0);
  SendKeyDown(m->Memo(), 'A', TShiftState{ssCtrl});
  EXPECT_EQ(m->Memo()->SelLength(), m->Memo()->Text().size());
}

// Enter and exit are the inner control's, reported once each: the edit
// reports only its exit, the combo both.
TEST_F(SimpleCapTest, EnterAndExitComeOnceFromTheInnerControl) {
  auto* e = new TSimpleCCEdit(&form);
  e->SetParent(&form);
  e->SetBounds(10, 10, 120, 44);
  auto* c = new TSimpleCCComboBox(&form);
  c->SetParent(&form);
  c->SetBounds(10, 60, 120, 44);
  auto* muu = new TEdit(&form);
  muu->SetParent(&form);
  muu->SetBounds(10, 120, 120, 24);
  QStringList loki;
  // A question mark in the log means that the event came with some other sender than the outer
  // control.
  e->OnEnter = [&](TObject* s) { loki << (s == e ? "e.enter" : "e.enter?"); };
  e->OnExit = [&](TObject* s) { loki << (s == e ? "e.exit" : "e.exit?"); };
  c->OnEnter = [&](TObject* s) { loki << (s == c ? "c.enter" : "c.enter?"); };
  c->OnExit = [&](TObject* s) { loki << (s == c ? "c.exit" : "c.exit?"); };
  form.Show();
  e->Edit()->SetFocus();
  // Giving the edit its first focus is preparation, so whatever it logged is dropped before the
  // Tab keys.
  loki.clear();
  SendKey(e->Edit(), VK_TAB);
  ASSERT_EQ(form.ActiveControl(), c->ComboBox());
  SendKey(c->ComboBox(), VK_TAB);
  ASSERT_EQ(form.ActiveControl(), muu);
  SendKey(muu, VK_TAB);
  ASSERT_EQ(form.ActiveControl(), e->Edit());
  // Three Tabs go round from the edit to the combo, to the plain edit and back. The return to the
  // first edit logs nothing, as it does not report being entered.
  EXPECT_EQ(loki, (QStringList{"e.exit", "c.enter", "c.exit"}));
}

TEST_F(SimpleCapTest, NormalComboFillsSelectsAndReportsNumbers) {
  auto* c = new TSimpleCCComboBox(&form);
  c->SetParent(&form);
  c->AddItem(QStringLiteral("Syksy"), 10);
  c->AddItem(QStringLiteral("Kevät"), 20);
  EXPECT_EQ(c->AbsIndex(), -1);
  c->RefreshList();
  EXPECT_EQ(SimpleCapStrings(c->ComboBox()), (QStringList{QStringLiteral("Syksy"), QStringLiteral("Kevät")}));
  EXPECT_EQ(c->AbsIndex(), -1);
  c->SelectItem(QStringLiteral("Kevät"), 20);
  EXPECT_EQ(c->AbsIndex(), 20);
  // An item that is not in the list replaces the whole list: Syksy and Kevät go, and Kesä with
  // number 99 is the only one left.
  c->SelectItem(QStringLiteral("Kesä"), 99);
  ASSERT_EQ(c->Items().size(), 1u);
  EXPECT_EQ(SimpleCapStrings(c->ComboBox()), QStringList{QStringLiteral("Kesä")});
  EXPECT_EQ(c->AbsIndex(), 99);
  c->DelItem(0);
  // Deleting the selected item also ends the selection.
  EXPECT_EQ(c->AbsIndex(), -1);
  EXPECT_TRUE(c->Items().empty());
}

TEST_F(SimpleCapTest, FilterComboKeepsTheSelectionFirst) {
  auto* c = new TSimpleCCComboBox(&form);
  c->SetParent(&form);
  c->SetComboStyle(csFilter);
  int fills = 0;
  // The handler offers the full set whatever has been typed. The narrowing to "ma" happens
  // afterwards, ignores case and drops Musiikki.
  c->OnFillComboList = [&](TObject*) {
    ++fills;
    c->ClearItems();
    for (auto [t, n] : {std::pair{"Matematiikka", 1}, {"Maantieto", 2}, {"Musiikki", 3}})
      c->AddItem(QString::fromUtf8(t), n);
  };
  c->ComboBox()->SetText(QStringLiteral("ma"));
  c->RefreshList();
  EXPECT_EQ(fills, 1);
  // Without a selection only texts that start with the typed text are kept.
  EXPECT_EQ(SimpleCapStrings(c->ComboBox()),
            (QStringList{QStringLiteral("Matematiikka"), QStringLiteral("Maantieto")}));
  c->SelectItem(QStringLiteral("Maantieto"), 2);
  // Number 2 and row 0 differ here: Maantieto was added second but is moved to the top when
  // selected.
  EXPECT_EQ(c->AbsIndex(), 2);
  EXPECT_EQ(SimpleCapStrings(c->ComboBox()).value(0), QStringLiteral("Maantieto"));
  EXPECT_EQ(c->ComboBox()->ItemIndex(), 0);
}

TEST_F(SimpleCapTest, KeyPressHandlerRunsOncePerKey) {
  auto* c = new TSimpleCCComboBox(&form);
  c->SetParent(&form);
  c->SetComboStyle(csFilter);
  int calls = 0;
  c->OnKeyPress = [&](TObject* sender, QChar& key) {
    EXPECT_EQ(sender, c);
    ++calls;
    // The key comes by reference, and setting it to 0 marks it as used. The handler must still
    // have run exactly once for Enter.
    if (key == QChar(13)) key = QChar(0);
  };
  form.Show();
  SendKey(c->ComboBox(), VK_RETURN);
  EXPECT_EQ(calls, 1);
  SendChar(c->ComboBox(), QLatin1Char('k'));
  EXPECT_EQ(calls, 2);
}

}  // namespace
