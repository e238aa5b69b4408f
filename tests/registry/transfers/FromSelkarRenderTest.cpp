// The wizard's steps as drawn offscreen at 96 dpi: where the controls
// stand and a few colours, each step kept as a picture to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "controls/LargeFonts.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "registry/transfers/FromSelkarTestSupport.h"

using namespace fromselkartesti;

namespace {

class FromSelkarRenderTest : public TFromSelkarFixture {
 protected:
  QImage Kuva(const char* Nimi) {
    Application->ProcessMessages();
    QImage kuva = L->Widget()->grab().toImage();
    EXPECT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("fromselkar-%1.png").arg(QLatin1String(Nimi)))));
    return kuva;
  }
  // A point of a control in the picture of the form.
  QPoint Kohta(TWinControl* C, int X, int Y) { return C->Widget()->mapTo(L->Widget(), QPoint(X, Y)); }
  static int Kirkkaus(const QColor& C) { return (C.red() + C.green() + C.blue()) / 3; }
};

TEST_F(FromSelkarRenderTest, EveryStepAsDrawn) {
  ASSERT_EQ(ScreenPixels(), 96);
  L->Font()->SetName(QStringLiteral("DejaVu Sans"));
  L->Show();
  EXPECT_EQ(L->ClientWidth(), 480);
  EXPECT_EQ(L->ClientHeight(), 397);

  // The first step: the list left, its buttons right, the moves below.
  Valitse(1);
  QImage alku = Kuva("alku");
  EXPECT_EQ(L->SaverList->Left(), 8);
  EXPECT_EQ(L->SaverList->Top(), 40);
  EXPECT_EQ(L->TuoTiedonsiirto->Left(), 366);
  EXPECT_EQ(L->Poista->Top(), 100);
  EXPECT_EQ(L->Seuraava->Left() + L->Seuraava->Width() + 5, L->Hylkaa->Left());
  EXPECT_EQ(L->Hylkaa->Left() + L->Hylkaa->Width(), 472);
  EXPECT_EQ(L->Hylkaa->Top() + L->Hylkaa->Height() + 8, 397);
  // The list is white below its last item; the help line lies on the
  // window's own colour.
  EXPECT_GT(Kirkkaus(alku.pixelColor(Kohta(L->SaverList, 200, 280))), 250);
  const QPoint ohje = Kohta(L->Ohje, 440, 8);
  EXPECT_LT(Kirkkaus(alku.pixelColor(ohje)), 250);
  EXPECT_GT(Kirkkaus(alku.pixelColor(ohje)), 200);

  // The settings of a separated-values file.
  Valitse(0);
  L->Seuraava->Click();
  L->TyyppiFrame->SetItemIndex(3);
  Kuva("asetukset");
  EXPECT_EQ(L->AsetuksetGrp->Height(), 125);
  EXPECT_EQ(L->EroLabel()->Top(), L->TiedostoEdit->Top() + L->TiedostoEdit->Height() + 4);
  EXPECT_EQ(L->EroLabel()->Left(), 4);
  EXPECT_EQ(L->EroEdit()->Top(), L->EroLabel()->Top() + L->EroLabel()->Height() + 2);
  EXPECT_EQ(L->LainausChk()->Left(), L->EroEdit()->Left() + L->EroEdit()->Width() + 20);
  EXPECT_EQ(L->LainausChk()->Top(), L->EroEdit()->Top() - 6);
  EXPECT_EQ(L->KntNimetChk()->Top(), L->LainausChk()->Top() + L->LainausChk()->Height() + 2);
  EXPECT_LE(L->KntNimetChk()->Top() + L->KntNimetChk()->Height(), L->AsetuksetGrp->Height());
  EXPECT_LE(L->AsetuksetGrp->Top() + L->AsetuksetGrp->Height(), L->FromSelkarFrame->Height());
  EXPECT_FALSE(L->SaverList->Visible());
  L->TyyppiFrame->SetItemIndex(2);
  EXPECT_EQ(L->AsetuksetGrp->Height(), 80);
  EXPECT_FALSE(L->EroEdit()->Visible());

  // The columns: the move buttons with their arrows.
  L->EroEdit()->SetText(QStringLiteral(";"));
  L->Seuraava->Click();
  for (const char* n : {"Sukunimi, pituus 12", "Etunimet, pituus 10"}) {
    auto k = std::make_unique<TFrKentta>(Opp);
    k->SetNimi(QString::fromUtf8(n));
    S().AddKentta(std::move(k));
  }
  L->NaytaVaihe();
  ValitseRivit({1});
  QImage kentat = Kuva("kentat");
  for (TBitBtn* b : {L->MoveFirstBtn, L->MovePrevBtn, L->MoveNextBtn, L->MoveLastBtn}) {
    EXPECT_TRUE(b->Visible());
    EXPECT_EQ(b->Left(), 366);
  }
  EXPECT_TRUE(L->MoveFirstBtn->Enabled());
  EXPECT_FALSE(L->MoveNextBtn->Enabled());
  // The arrow's dark pixels in the middle of an enabled button.
  int tummia = 0;
  for (int y = 6; y < 20; ++y)
    for (int x = 8; x < 22; ++x)
      if (Kirkkaus(kentat.pixelColor(Kohta(L->MovePrevBtn, x, y))) < 120) ++tummia;
  EXPECT_GT(tummia, 8);

  // The last step: the help text grows, "Tallenna määritykset" beside "Sulje".
  S().SetVaihe(TFromSiirtoVaihe::Tallennus);
  S().SetTiedosto(QStringLiteral("/tmp/siirto.txt"));
  L->NaytaVaihe();
  Kuva("tallennus");
  EXPECT_EQ(L->Ohje->Height(), 64);
  EXPECT_EQ(L->Seuraava->Width(), 150);
  EXPECT_EQ(L->Seuraava->Left(), L->Hylkaa->Left() - 2 - 150);
  EXPECT_FALSE(L->Edellinen->Visible());
  L->Hide();
}

}  // namespace
