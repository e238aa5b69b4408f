// A demo page in layout mode rendered offscreen at 96 and at 120 dpi: two
// fields selected together show their marks, a widened field has pushed its
// neighbour aside, and everything sits on the grid. Checked by geometry and
// chosen pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "controls/LargeFonts.h"
#include "platform/ScrollBox.h"
#include "registry/cardeditor/HenkEditTestSupport.h"
#include "support/TestSupport.h"

using namespace henkedittest;

class HenkEditAsetteluRenderTest : public THenkEditFixture {
 protected:
  QColor Piste(const QImage& kuva, TControl* c, int x, int y) {
    const TPoint p = c->ClientToParent(TPoint(x, y), Form);
    return kuva.pixelColor(p.X, p.Y);
  }
};

TEST_F(HenkEditAsetteluRenderTest, ADemoPageInLayoutModeAsTheUserSeesIt) {
  struct TCase {
    int Dpi;
    const char* Tiedosto;
  };
  const TCase cases[] = {{96, "henkedit-asettelu-96dpi.png"}, {120, "henkedit-asettelu-120dpi.png"}};
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Dpi);
    TScreenPixelsScope dpi(t.Dpi);
    const QString sivu = QStringLiteral("Perustiedot");
    TKanta* k = Rekisteri(QStringLiteral("asettelu%1").arg(t.Dpi),
                          {Maar(1, 0, QStringLiteral("Sukunimi")), Maar(2, 0, QStringLiteral("Etunimet")),
                           Maar(3, 7, QStringLiteral("Lisätiedot")), Maar(4, 0, QStringLiteral("Luokka"))},
                          {sivu},
                          {Alu(1, sivu, QStringLiteral("txt"), 8, 8, 160), Alu(2, sivu, QStringLiteral("txt"), 176, 8, 160),
                           Alu(3, sivu, QStringLiteral("memo"), 8, 56, 328, 80),
                           Alu(4, sivu, QStringLiteral("txt"), 344, 8, 120)});
    Form->Font()->SetName(QStringLiteral("DejaVu Sans"));
    Form->Font()->SetHeight(-11);
    Form->SetClientWidth(ScaleByDpi(520));
    Form->SetClientHeight(ScaleByDpi(200));
    Edit->SetAlign(alClient);
    Edit->SetKanta(k);
    Edit->SetEditMode(true);
    Edit->ShowFields();
    Edit->SetJarjestaAutomaattisesti(true);
    const int g = ScaleByDpi(8);

    // Field 2 widened past field 4's left edge and let go: 4 makes room.
    C(2)->SetWidth(ScaleByDpi(200));
    SendMouseDown(C(2), mbLeft, {ssLeft}, 40, 3);
    SendMouseUp(C(2), mbLeft, {}, 40, 3);
    const int oikea = C(2)->Left() + C(2)->Width();
    EXPECT_EQ(C(4)->Left(), (oikea + 8) / 8 * 8);
    EXPECT_GT(C(4)->Left(), oikea);
    // Fields 1 and 3 selected together.
    for (int32_t n : {1, 3}) {
      SendMouseDown(C(n), mbLeft, {ssCtrl, ssLeft}, 40, 3);
      SendMouseUp(C(n), mbLeft, {ssCtrl}, 40, 3);
    }
    ASSERT_EQ(Edit->SiirtoKenttaLista().size(), 2u);
    for (int32_t n : {1, 2, 3}) {
      EXPECT_EQ(C(n)->Left() % g, 0) << "field " << n << " on the grid";
      EXPECT_EQ(C(n)->Top() % g, 0) << "field " << n << " on the grid";
    }
    EXPECT_EQ(C(1)->Left(), ScaleByDpi(8));
    EXPECT_EQ(C(3)->Top(), ScaleByDpi(56));

    Application->ProcessMessages();
    const QImage kuva = Form->Widget()->grab().toImage();
    ASSERT_FALSE(kuva.isNull());
    ASSERT_TRUE(kuva.save(testsupport::RenderPath(QString::fromLatin1(t.Tiedosto))));
    // The selection mark: a black square in the selected fields' corner.
    for (int32_t n : {1, 3}) {
      EXPECT_EQ(Piste(kuva, C(n), 1, 1), QColor(Qt::black)) << "field " << n << " marked";
      EXPECT_EQ(Piste(kuva, C(n), 3, 3), QColor(Qt::black)) << "field " << n << " marked";
      EXPECT_NE(Piste(kuva, C(n), 6, 1), QColor(Qt::black)) << "field " << n << ": the mark is 4 pixels";
    }
    for (int32_t n : {2, 4}) EXPECT_NE(Piste(kuva, C(n), 1, 1), QColor(Qt::black)) << "field " << n << " unmarked";
    // The pushed field is drawn where it went: its box's frame right after
    // a strip of page beside field 2's box.
    TScrollBox* sb = Edit->ActiveScrollBox();
    const QColor sivunVari = Piste(kuva, sb, ScaleByDpi(500), ScaleByDpi(120));
    TWinControl* rivi4 = C(4)->GetControl();
    ASSERT_TRUE(rivi4);
    EXPECT_NE(Piste(kuva, rivi4, 0, rivi4->Height() / 2), sivunVari) << "the pushed field's frame";
    EXPECT_EQ(Piste(kuva, sb, oikea + 1, C(2)->Top() + C(2)->GetControl()->Top() + 4), sivunVari)
        << "the gap between field 2 and the pushed field is the page";
  }
}
