// The import wizard's steps as drawn offscreen at 96 dpi: where the
// controls stand and the marks of the comparison, each step kept as a
// picture to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "controls/LargeFonts.h"
#include "registry/transfers/ToSelkarFormTestSupport.h"

using namespace toselkartesti;

namespace {

class ToSelkarRenderTest : public TToSelkarFixture {
 protected:
  QImage Kuva(const char* Nimi) {
    Application->ProcessMessages();
    QImage kuva = W->Widget()->grab().toImage();
    EXPECT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("toselkar-%1.png").arg(QLatin1String(Nimi)))));
    return kuva;
  }
  // The pixels of a control's area in the picture of the form whose
  // colour leans clearly to red (Punainen) or to blue.
  int Pikseleita(const QImage& Kuva, TWinControl* C, bool Punainen) {
    const QPoint o = C->Widget()->mapTo(W->Widget(), QPoint(0, 0));
    int n = 0;
    for (int y = o.y(); y < o.y() + C->Height() && y < Kuva.height(); ++y)
      for (int x = o.x(); x < o.x() + C->Width() && x < Kuva.width(); ++x) {
        const QColor c = Kuva.pixelColor(x, y);
        const int paa = Punainen ? c.red() : c.blue();
        const int muu = Punainen ? c.blue() : c.red();
        if (paa > 150 && muu < 90 && c.green() < 90) ++n;
      }
    return n;
  }
  // Dark pixels in a column range of a control's first item row.
  int Tummia(const QImage& Kuva, TWinControl* C, int X0, int X1, int Y0, int Y1) {
    const QPoint o = C->Widget()->mapTo(W->Widget(), QPoint(0, 0));
    int n = 0;
    for (int y = o.y() + Y0; y < o.y() + Y1; ++y)
      for (int x = o.x() + X0; x < o.x() + X1; ++x)
        if (qGray(Kuva.pixel(x, y)) < 128) ++n;
    return n;
  }
};

TEST_F(ToSelkarRenderTest, EveryStepAsDrawn) {
  ASSERT_EQ(ScreenPixels(), 96);
  const QByteArray sukunimi1 = Store().Field(QStringLiteral("OppHenk"), 1, 2);
  const QString csv = Tiedosto(QStringLiteral("kuva.csv"), Numero(1) + ";" + sukunimi1 + ";uusi@b.fi\r\n9999;Uusi;u@b.fi\r\n");
  W->Font()->SetName(QStringLiteral("DejaVu Sans"));
  W->Show();
  EXPECT_EQ(W->ClientWidth(), 484);
  EXPECT_EQ(W->ClientHeight(), 511);

  // The source: the file above the list of types; the moves at the bottom
  // right, the frame above them.
  ValitseTyyppi(kCsv);
  W->SiirtoTiedosto->SetText(csv);
  Kuva("0-tiedosto");
  EXPECT_EQ(W->Hylkaa->Left() + W->Hylkaa->Width(), 476);
  EXPECT_EQ(W->Hylkaa->Top() + W->Hylkaa->Height(), 501);
  EXPECT_EQ(W->Seuraava->Left() + W->Seuraava->Width() + 6, W->Hylkaa->Left());
  EXPECT_LE(W->ToSelkarFrame->Top() + W->ToSelkarFrame->Height(), W->Seuraava->Top());
  EXPECT_LE(W->SiirtoTiedosto->Left() + W->SiirtoTiedosto->Width(), W->Selaa->Left());
  EXPECT_LE(W->Ohje->Top() + W->Ohje->Height(), W->SiirtoTiedosto->Top());
  EXPECT_LE(W->LoaderList->Top() + W->LoaderList->Height(), W->ToSelkarFrame->ClientHeight());

  W->Seuraava->Click();
  Kuva("1-asetukset");
  EXPECT_LE(W->MSarjaFrame->Top() + W->MSarjaFrame->Height(), W->IsotPieniksi->Top());
  EXPECT_LE(W->KaikkiUutenaChk->Top() + W->KaikkiUutenaChk->Height(), W->ToSelkarFrame->ClientHeight());

  // The fields: the name left of the middle, "->" at it, the target right.
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 3);
  W->ValKaikkiBtn->Click();
  QImage kentat = Kuva("3-kentat");
  const TRect r = W->Kentat->ItemRect(0);
  const int m = (r.Left + r.Right) / 2;
  // The item's own drawing starts right of its check box: its middle lies
  // a little right of the row's.
  EXPECT_GT(Tummia(kentat, W->Kentat, m - 12, m + 20, r.Top + 2, r.Bottom - 2), 0) << "the arrow";
  EXPECT_GT(Tummia(kentat, W->Kentat, r.Left, r.Left + 16, r.Top + 1, r.Bottom - 1), 0) << "the check box";
  EXPECT_GT(Tummia(kentat, W->Kentat, m + 24, m + 70, r.Top + 2, r.Bottom - 2), 0) << "the target";
  EXPECT_EQ(Tummia(kentat, W->Kentat, m - 40, m - 15, r.Top + 2, r.Bottom - 2), 0)
      << "a short name ends well before the middle";

  W->Seuraava->Click();
  ValitseTunnistus(0);
  Kuva("4-tunnistus");
  EXPECT_TRUE(W->TunnistusLista->Visible());

  // The data: the changed value red, the kept ones blue, and the filters
  // under the frame beside the moves.
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 5);
  QImage tiedot = Kuva("5-tiedot");
  EXPECT_GT(Pikseleita(tiedot, W->SiirtoLista, true), 0) << "red";
  EXPECT_GT(Pikseleita(tiedot, W->SiirtoLista, false), 0) << "blue";
  EXPECT_LE(W->FUudetLbl->Left() + W->FUudetLbl->Width(), W->EdellinenBtn->Left());
  EXPECT_LE(W->FUseatChk->Top() + W->FUseatChk->Height(), W->ClientHeight());
  EXPECT_GE(W->FUudetChk->Top(), W->ToSelkarFrame->Top() + W->ToSelkarFrame->Height());

  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 7);
  Kuva("7-yhteenveto");
  Kysymys(QStringLiteral("Haluatko varmasti siirtää?"), QString(), 'y');
  OdotaTallennus();
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 8);
  Kuva("8-valmis");
  EXPECT_FALSE(W->Seuraava->Visible());
}

}  // namespace
