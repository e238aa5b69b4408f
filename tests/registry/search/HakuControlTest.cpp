/*
 * Renders the search-line control inside a real form and checks two things: the caret position it
 * reports and the red caret it paints. A test typically changes the items or the caret, calls
 * Kuva() to show the form and paint, and only then reads KursorinPaikka(), ScrollStart() or
 * pixels. Expected positions are computed from text widths measured on the control's own canvas,
 * so they follow the font in use. The last test lets a TTilakone feed the control and compares the
 * two sides' item count and caret.
 */
#include "registry/search/HakuControl.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "controls/HakuriviTestiKannat.h"
#include "controls/Tilakone.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "support/TestSupport.h"

namespace {

class HakuControlTest : public ::testing::Test {
 protected:
  HakuControlTest() {
    Lomake.SetBounds(40, 40, 420, 200);
    // The form is passed to the constructor and the fixture never deletes C.
    C = new THakuControl(&Lomake);
    C->SetParent(&Lomake);
    C->Font()->SetName(QStringLiteral("DejaVu Sans"));
    C->Font()->SetSize(9);
    C->SetBounds(8, 8, 300, 70);
  }
  ~HakuControlTest() override { Lomake.Hide(); }
  QImage Kuva() {
    Lomake.Show();
    Application->ProcessMessages();
    return C->Widget()->grab().toImage();
  }
  static bool Punainen(const QImage& Kuva, int X, int Y) {
    // The margins accept a slightly blended red but reject white, which fails on green and blue,
    // and black, which fails on red.
    const QColor c = Kuva.pixelColor(X, Y);
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
  }
  // Columns of the picture that hold a red pixel.
  static QList<int> PunaisetSarakkeet(const QImage& Kuva) {
    // The inner break ends a column at its first red pixel, so each x is listed once and in
    // ascending order. A caret one pixel wide gives a single entry whatever its height.
    QList<int> r;
    for (int x = 0; x < Kuva.width(); ++x)
      for (int y = 0; y < Kuva.height(); ++y)
        if (Punainen(Kuva, x, y)) {
          r << x;
          break;
        }
    return r;
  }
  TForm Lomake;
  THakuControl* C = nullptr;
};

TEST_F(HakuControlTest, AnEmptyControlShowsTheCaretThreePixelsIn) {
  const QImage kuva = Kuva();
  EXPECT_EQ(C->KursorinPaikka().X, 3);
  EXPECT_EQ(C->KursorinPaikka().Y, 4);
  EXPECT_EQ(PunaisetSarakkeet(kuva), (QList<int>{3}));
  // White inside, the sunken frame's dark shadow at the top left.
  EXPECT_EQ(kuva.pixelColor(150, 35).rgb(), QColor(Qt::white).rgb());
  EXPECT_NE(kuva.pixelColor(0, 0).rgb(), QColor(Qt::white).rgb());
}

TEST_F(HakuControlTest, TheCaretFollowsTheItemsAndTheLinesWrap) {
  C->Add(QStringLiteral("Sukunimi"));
  C->Add(QStringLiteral("="));
  Kuva();
  // Measuring needs the control's font on the canvas, or the expected widths could come from
  // another font.
  C->Canvas()->Font()->Assign(*C->Font());
  const int leveys = C->Canvas()->TextWidth(QStringLiteral("Sukunimi")) + 4 + C->Canvas()->TextWidth(QStringLiteral("=")) + 4;
  // Each item takes its text width plus 4, the first starts at 4, and the caret stands 3 before
  // the next item's place. With widths 60 and 8 that is 4 + 76 - 3 = 77.
  EXPECT_EQ(C->KursorinPaikka().X, 4 + leveys - 3);
  EXPECT_EQ(C->KursorinPaikka().Y, 4);
  // With the caret at 0 the items start two pixels further right.
  C->SetKursori(0);
  Kuva();
  EXPECT_EQ(C->KursorinPaikka().X, 3);
  C->SetKursori(1);
  Kuva();
  EXPECT_EQ(C->KursorinPaikka().X, 4 + C->Canvas()->TextWidth(QStringLiteral("Sukunimi")) + 4 - 3);
  // Items that do not fit on the line go on the next one.
  C->SetKursori(2);
  for (int i = 0; i < 12; ++i) C->Add(QStringLiteral("Etunimet"));
  Kuva();
  const int rivi = C->Canvas()->TextHeight(QStringLiteral("Etunimet"));
  EXPECT_GT(C->KursorinPaikka().Y, 4 + rivi);
  EXPECT_FALSE(C->ScrollRight());
}

TEST_F(HakuControlTest, AnItemWiderThanTheControlIsSplit) {
  C->SetBounds(8, 8, 120, 70);
  C->Add(QString(40, QLatin1Char('m')));
  Kuva();
  C->Canvas()->Font()->Assign(*C->Font());
  const int rivi = C->Canvas()->TextHeight(QStringLiteral("m"));
  // The caret stands after the rest of the item, lines further down.
  EXPECT_GE(C->KursorinPaikka().Y, 2 + 2 * rivi + 2);
  EXPECT_LT(C->KursorinPaikka().X, 116);
}

TEST_F(HakuControlTest, ItemsBeforeACaretOutOfViewScrollAway) {
  C->SetBounds(8, 8, 120, 40);
  for (int i = 0; i < 20; ++i) C->Add(QStringLiteral("Kohta%1").arg(i));
  Kuva();
  // One paint may not scroll far enough, so painting repeats until the start reaches 19. The count
  // of 20 ends the loop even if it never does.
  for (int i = 0; i < 20 && C->ScrollStart() < 19; ++i) Kuva();
  EXPECT_GT(C->ScrollStart(), 0);
  const QImage kuva = Kuva();
  EXPECT_FALSE(PunaisetSarakkeet(kuva).isEmpty());
}

TEST_F(HakuControlTest, AddPilkkuAndDeleteAtTheStartDoNothing) {
  C->AddPilkku();
  C->Delete();
  EXPECT_TRUE(C->Palat().isEmpty());
  C->Add(QStringLiteral("a"));
  C->AddPilkku();
  // The comma joins the item before the caret, so one Delete removes both.
  EXPECT_EQ(C->Palat(), QStringList{"a,"});
  C->Delete();
  EXPECT_TRUE(C->Palat().isEmpty());
  EXPECT_EQ(C->Kursori(), 0);
}

TEST_F(HakuControlTest, AReleaseOfTheLeftButtonClicks) {
  int klikit = 0;
  C->OnClick = [&](TObject*) { ++klikit; };
  Lomake.Show();
  SendClick(C, 10, 10);
  EXPECT_EQ(klikit, 1);
  SendMouseUp(C, mbRight, {}, 10, 10);
  EXPECT_EQ(klikit, 1);
}

// A long line built by the machine, wrapped in the control; the picture is
// kept for people to look at.
TEST_F(HakuControlTest, ALongLineOfTheMachine) {
  hakurivitesti::THakuriviTestiKannat k;
  C->SetBounds(8, 8, 400, 90);
  Lomake.SetBounds(40, 40, 420, 120);
  TTilakone m;
  m.SetKanta(k.Opp);
  m.SetRivi(C);
  m.SetHakurivi(QStringLiteral("K1=%B0% AND (K2=\"Virtanen\" OR K3=\"Aino\") AND K7^K2<>\"\" AND "
                               "F12({%D01.08.2026%},{V19})>2 AND K25>=%D01.01.2010% AND K5=\"9C\" AND "
                               "F16({\"tekstiä\"},{K2})=\"x\""));
  // Moving the caret makes the comparison below cover a position other than the one SetHakurivi
  // leaves.
  m.MoveLeft();
  m.MoveLeft();
  const QImage kuva = Kuva();
  kuva.save(testsupport::RenderPath(QStringLiteral("hakucontrol.png")));
  EXPECT_EQ(C->Palat().size(), m.Count());
  EXPECT_EQ(C->Kursori(), m.Kursori());
  EXPECT_EQ(PunaisetSarakkeet(kuva).size(), 1);
  // The control belongs to the fixture and outlives the machine, so the two are parted before m is
  // destroyed.
  m.SetRivi(nullptr);
}

}  // namespace
