/*
 * Tests a speech bubble control on a 300 by 80 area: where the body and the pointer tip fall for
 * each direction, how lines wrap, and how text, icon and pointer decide the height. Most checks
 * read the computed geometry directly, without painting. Two tests show the form, since one
 * follows what painting does to the lines and the other reads colours from the drawn image.
 */
#include "controls/SpeechBubbleCtrl.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>

#include "controls/LargeFonts.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "support/TestSupport.h"

namespace {

QString BubbleRenderPath(const QString& name) {
  return testsupport::RenderPath(name);
}

QColor BubbleRgb(TColor c) {
  // System colours have to be resolved to real ones first. The lowest byte of the result is red,
  // so the bytes are taken out one at a time for QColor.
  const TColor v = ColorToRGB(c);
  return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

class SpeechBubbleTest : public ::testing::Test {
 protected:
  SpeechBubbleTest() {
    form.SetBounds(50, 50, 400, 300);
    bubble = new TSpeechBubbleControl(&form);
    bubble->SetParent(&form);
    bubble->Font()->SetName(QStringLiteral("DejaVu Sans"));
    bubble->SetBounds(10, 10, 300, 80);
  }
  TForm form;
  TSpeechBubbleControl* bubble;
};

TEST_F(SpeechBubbleTest, PointerSideMovesTheBodyAndTheTip) {
  // With size 5 and position 10 the tip lies at 16 along the side it is on. Without a pointer the
  // body is the control less one pixel at each edge, and a pointer moves only the edge it is on:
  // the top goes from 1 to 6, the bottom from 79 to 75.
  bubble->SetBubbleSize(5);
  bubble->SetBubblePosition(10);
  struct Case {
    TBubbleDirection dir;
    TRect body;
    TPoint tip;
  } cases[] = {
      {bdTop, TRect(1, 6, 299, 79), TPoint(16, 1)},
      {bdLeft, TRect(6, 1, 299, 79), TPoint(1, 16)},
      {bdBottom, TRect(1, 1, 299, 75), TPoint(16, 79)},
      {bdRight, TRect(1, 1, 295, 79), TPoint(299, 16)},
      {bdNone, TRect(1, 1, 299, 79), TPoint(0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.dir));
    bubble->SetBubbleDirection(c.dir);
    const TRect b = bubble->BodyRect();
    EXPECT_EQ(b.Left, c.body.Left);
    EXPECT_EQ(b.Top, c.body.Top);
    EXPECT_EQ(b.Right, c.body.Right);
    EXPECT_EQ(b.Bottom, c.body.Bottom);
    // Without a pointer there is no tip to compare. Otherwise the middle one of the points is the
    // tip.
    if (c.dir != bdNone) {
      EXPECT_EQ(bubble->PointerPoints()[1].X, c.tip.X);
      EXPECT_EQ(bubble->PointerPoints()[1].Y, c.tip.Y);
    }
  }
  // The thin pointer is right-angled: its base end lies under the tip.
  bubble->SetBubbleDirection(bdTop);
  bubble->SetBubbleShape(bsThin);
  EXPECT_EQ(bubble->PointerPoints()[2].X, bubble->PointerPoints()[1].X);
}

TEST_F(SpeechBubbleTest, AutoHeightFollowsTheLinesAndTheIcon) {
  // The line height must be measured in the bubble's own font, or lh would not be the one the
  // bubble counts with.
  bubble->Canvas()->Font()->Assign(*bubble->Font());
  const int lh = bubble->Canvas()->TextHeight(QStringLiteral("X"));
  bubble->AddLine(QStringLiteral("Yksi"));
  bubble->AddLine(QStringLiteral("Kaksi"));
  bubble->AddLine(QStringLiteral("Kolme"));
  for (TBubbleDirection dir : {bdNone, bdTop, bdBottom, bdLeft}) {
    SCOPED_TRACE(static_cast<int>(dir));
    bubble->SetBubbleDirection(dir);
    bubble->SetAutoHeight(true);
    // Only a pointer above or below takes up height. One at the side narrows the body instead, so
    // bdLeft gives the same height as bdNone.
    const int extra = (dir == bdTop || dir == bdBottom) ? 6 : 0;
    EXPECT_EQ(bubble->Height(), 3 * lh + 2 * 5 + ScaleByDpi(2) + extra);
  }
  // A lone short line next to an icon: the icon's room decides.
  bubble->SetBubbleDirection(bdNone);
  bubble->Lines()->Clear();
  bubble->AddLine(QStringLiteral("Huom"));
  bubble->SetIcon(IDI_ASTERISK);
  ASSERT_TRUE(bubble->IconImage()->Visible());
  // SetAutoHeight is not called again here: while it is on, changes to the lines and the icon
  // update the height by themselves.
  EXPECT_EQ(bubble->Height(), bubble->IconSpace() + ScaleByDpi(5));
}

TEST_F(SpeechBubbleTest, WrapsAtTheBodyWidthAndKeepsQuotedWordsTogether) {
  bubble->AddLine(QStringLiteral("alpha beta \"gamma delta\" epsilon zeta eta theta iota kappa lambda"));
  bubble->AddLine(QString());
  const QStringList wide = bubble->WrappedLines(1000);
  // Nothing wraps at 1000, which shows two other rules: the quotation marks are left out of the
  // result, and an empty line stays as a line of its own.
  ASSERT_EQ(wide.size(), 2);
  EXPECT_EQ(wide[0], QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda"));
  EXPECT_EQ(wide[1], QString());
  const QStringList narrow = bubble->WrappedLines(120);
  EXPECT_GT(narrow.size(), 3);
  // The pieces are joined with a bar, so a pair broken at its space would read gamma|delta and not
  // be found.
  EXPECT_TRUE(narrow.contains(QStringLiteral("gamma delta")) || narrow.join(QLatin1Char('|')).contains(QStringLiteral("gamma delta")));
  // The width passed in is that of the box: 10 pixels of margin and one more come off, so for 120
  // a line must stay under 109.
  for (const QString& l : narrow) EXPECT_LT(bubble->Canvas()->TextWidth(l), 120 - 10 - 1) << l.toStdString();
}

TEST_F(SpeechBubbleTest, TextReplacesAddedLinesAtPaint) {
  bubble->SetText(QStringLiteral("Ensimmäinen\nToinen"));
  bubble->AddLine(QStringLiteral("Kadonnut"));
  form.Show();
  TBitmap bmp;
  bubble->PaintTo(bmp);
  // Painting builds the lines anew from the text, so the line added after SetText is lost and two
  // remain. Added lines last only while the text is empty, as the second half shows.
  ASSERT_EQ(bubble->Lines()->Count(), 2);
  EXPECT_EQ(bubble->Lines()->Strings(1), QStringLiteral("Toinen"));
  bubble->SetText(QString());
  bubble->AddLine(QStringLiteral("Näkyy"));
  EXPECT_EQ(bubble->WrappedLines(280).last(), QStringLiteral("Näkyy"));
  form.Hide();
}

TEST_F(SpeechBubbleTest, IconThatDoesNotFitIsPutOutOfSightAndBadIconIsDropped) {
  bubble->SetIcon(IDI_ASTERISK);
  ASSERT_NE(bubble->IconImage(), nullptr);
  EXPECT_EQ(bubble->IconImage()->Left(), 9);
  bubble->SetWidth(30);
  bubble->PlaceIcon();
  // An icon without room is moved left by its own width, just outside the control, and not made
  // invisible.
  EXPECT_EQ(bubble->IconImage()->Left(), -bubble->IconImage()->Width());

  TSpeechBubbleControl other(&form);
  other.SetBounds(0, 0, 200, 50);
  // No icon has this number. The image object exists all the same, but it is not visible and
  // reserves no space, so the text keeps the full width.
  other.SetIcon(12345);
  ASSERT_NE(other.IconImage(), nullptr);
  EXPECT_FALSE(other.IconImage()->Visible());
  EXPECT_EQ(other.IconSpace(), 0);
}

TEST_F(SpeechBubbleTest, PanelAndParentControl) {
  auto* panel = new TPanel(&form);
  bubble->SetBubbleDirection(bdTop);
  bubble->AddPanel(panel);
  EXPECT_EQ(panel->Parent(), bubble);
  // The panel keeps clear of the pointer and the outline: 10 + 65 ends 5 pixels above the bottom
  // of 80, and 5 + 289 ends 6 pixels before the right edge of 300.
  EXPECT_EQ(panel->Top(), 10);
  EXPECT_EQ(panel->Left(), 5);
  EXPECT_EQ(panel->Width(), 300 - 11);
  EXPECT_EQ(panel->Height(), 80 - 15);
  EXPECT_EQ(panel->Color(), bubble->BackColor());

  auto* holder = new TPanel(&form);
  holder->SetParent(&form);
  auto* edit = new TPanel(&form);
  edit->SetParent(holder);
  // The bubble goes into the parent of the given control, not into the control itself, so the two
  // become siblings and share coordinates.
  bubble->SetParentControl(edit);
  EXPECT_EQ(bubble->Parent(), holder);
  EXPECT_EQ(bubble->ParentControl(), edit);
  bubble->SetParentControl(nullptr);
  EXPECT_EQ(bubble->ParentControl(), nullptr);
}

TEST_F(SpeechBubbleTest, RendersAsARoundedNoteWithPointer) {
  form.SetColor(clBtnFace);
  bubble->SetBubbleDirection(bdTop);
  bubble->SetIcon(IDI_ASTERISK);
  bubble->SetText(QStringLiteral("Valitse siirrettävät oppilaat ja perustiedot. Tämä rivi on niin pitkä, että se "
                                 "rivittyy kuplan sisällä."));
  // Called once the direction, icon and text are in place, as the height depends on them.
  bubble->SetAutoHeight(true);
  form.Show();
  Application->ProcessMessages();
  const QImage img = bubble->Widget()->grab().toImage();
  img.save(BubbleRenderPath(QStringLiteral("speechbubble.png")));
  // Outside the box the form shows, inside the note colour, the tip is drawn.
  EXPECT_EQ(img.pixelColor(0, 0).rgb(), BubbleRgb(clBtnFace).rgb());
  // Four rows from the bottom is inside the outline but below the last line of text, so the plain
  // note colour is expected.
  EXPECT_EQ(img.pixelColor(150, bubble->Height() - 4).rgb(), BubbleRgb(bubble->BackColor()).rgb());
  EXPECT_EQ(img.pixelColor(16, 3).rgb(), BubbleRgb(bubble->BackColor()).rgb());
  form.Hide();
}

}  // namespace
