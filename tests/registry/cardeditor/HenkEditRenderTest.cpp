// A demo student card rendered offscreen at 96 dpi as a user would see it:
// its pages, a read-only field, a required field marked after a failed
// check and the help bubble. Checked by geometry and chosen pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "controls/LargeFonts.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsSumma.h"
#include "platform/ScrollBox.h"
#include "registry/cardeditor/HenkEditTestSupport.h"
#include "support/TestSupport.h"

using namespace henkedittest;

class HenkEditRenderTest : public THenkEditFixture {
 protected:
  static QColor Rgb(TColor c) {
    const TColor v = ColorToRGB(c);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
  }
  QImage Kuva() { return Form->Widget()->grab().toImage(); }
  // The darkest grey in a field's first row (its text).
  int Tummin(const QImage& kuva, TCaptionControl* c) {
    int tummin = 255;
    for (int y = c->LabelHeight() + 3; y < c->LabelHeight() + 16; ++y)
      for (int x = 4; x < 60; ++x) tummin = std::min(tummin, qGray(Piste(kuva, c, x, y).rgb()));
    return tummin;
  }
  QColor Piste(const QImage& kuva, TControl* c, int x, int y) {
    const TPoint p = c->ClientToParent(TPoint(x, y), Form);
    return kuva.pixelColor(p.X, p.Y);
  }
};

TEST_F(HenkEditRenderTest, ADemoStudentCardAsTheUserSeesIt) {
  ASSERT_EQ(ScreenPixels(), 96);
  Form->SetCaption(QStringLiteral("Opiskelijat"));
  Form->Font()->SetName(QStringLiteral("DejaVu Sans"));
  Form->Font()->SetHeight(-11);
  Form->SetClientWidth(660);
  Form->SetClientHeight(330);
  Edit->SetAlign(alClient);
  Nayta(QStringLiteral("OppHenk"));
  Edit->SetIndex(1);

  // The name emptied and the check run: the field is marked.
  auto* nimi = dynamic_cast<TQuorEdit*>(C(2));
  ASSERT_TRUE(nimi);
  nimi->Edit(0)->SetText(QString());
  Script.ExpectMessage(QStringLiteral("Kenttää Sukunimi ei ole täytetty."), mrOk);
  EXPECT_FALSE(Edit->CheckPakolliset());
  EXPECT_TRUE(nimi->PaintAttentionColor()) << "the window is not shown: marked instead of focused";
  Edit->NaytaOhje(C(5));
  Application->ProcessMessages();

  // Pages: three tabs, the first active.
  ASSERT_EQ(Edit->PageCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Edit->Pages(i)->TabVisible());
  EXPECT_EQ(Edit->Pages(0)->Caption(), QStringLiteral("Perustiedot"));
  EXPECT_EQ(Edit->ActivePageIndex(), 0);
  TScrollBox* sb = Edit->ActiveScrollBox();
  // Fields where the layout puts them, none over another.
  EXPECT_EQ(C(2)->BoundsRect(), TRect(8, 8, 128, 8 + C(2)->Height()));
  EXPECT_EQ(C(3)->Left(), 136);
  EXPECT_EQ(C(11)->Left(), 270);
  EXPECT_EQ(C(1000001)->BoundsRect(), TRect(450, 8, 630, 48));
  std::vector<TCaptionControl*> sivulla = Edit->SivunControls(sb);
  EXPECT_EQ(sivulla.size(), 21u) << "seventeen fields and four summaries";
  for (size_t i = 0; i < sivulla.size(); ++i)
    for (size_t j = i + 1; j < sivulla.size(); ++j) {
      TRect yhteinen;
      EXPECT_FALSE(IntersectRect(yhteinen, sivulla[i]->BoundsRect(), sivulla[j]->BoundsRect()))
          << sivulla[i]->Kentta() << " and " << sivulla[j]->Kentta();
    }
  TSpeechBubbleControl* kupla = Edit->KenttaOhje();
  ASSERT_TRUE(kupla && kupla->Visible());
  EXPECT_EQ(kupla->Parent(), sb);
  EXPECT_EQ(kupla->BubbleDirection(), bdTop) << "no room above: below its field, pointing up";
  EXPECT_EQ(kupla->Top(), C(5)->Top() + C(5)->Height());
  EXPECT_EQ(kupla->Left(), C(5)->Left());
  EXPECT_FALSE(C(11)->EnabledStatus()) << "the student number is read-only";
  EXPECT_TRUE(C(8)->EnabledStatus());

  const QImage kuva = Kuva();
  ASSERT_FALSE(kuva.isNull());
  ASSERT_EQ(kuva.width(), 660);
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("henkedit-opiskelija-96dpi.png"))));

  EXPECT_EQ(Piste(kuva, C(2), 100, C(2)->LabelHeight() + 10), Rgb(HuomioVari)) << "the marked required field";
  EXPECT_EQ(Piste(kuva, C(8), 200, C(8)->LabelHeight() + 10), Rgb(clWindow)) << "a writable field";
  // The read-only field's text is drawn lighter than a writable field's.
  EXPECT_GT(Tummin(kuva, C(11)), Tummin(kuva, C(8)) + 40) << "the read-only field is greyed";
  EXPECT_EQ(Piste(kuva, C(1000002), 150, C(1000002)->LabelHeight() + 8), Rgb(clSilver)) << "a summary row";
}
