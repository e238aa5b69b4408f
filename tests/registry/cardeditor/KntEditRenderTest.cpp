// The field-layout editor on a demo register rendered offscreen at 96 dpi:
// the card editor on the left in layout mode, the catalogue on the right
// with a found field selected and its control in the attention colour, the
// lower panel below. Checked by geometry and chosen pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <memory>

#include "controls/LargeFonts.h"
#include "controls/QuorTree.h"
#include "controls/kysyrivi.h"
#include "controls/skctrls.h"
#include "platform/ComCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "registry/cardeditor/HenkEditTestSupport.h"
#include "registry/cardeditor/KntEdit.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

class KntEditRenderTest : public THenkEditFixture {
 protected:
  void TearDown() override {
    if (Editori) Editori->SetVisible(false);
    Editori.reset();
    THenkEditFixture::TearDown();
  }
  static QColor Rgb(TColor c) {
    const TColor v = ColorToRGB(c);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
  }
  // Client coordinates: the picture is of the client area, below the menu.
  QColor Piste(const QImage& Kuva, TControl* C, int X, int Y) {
    const TPoint p = C->ClientToParent(TPoint(X, Y), Editori.get());
    return Kuva.pixelColor(p.X, p.Y);
  }
  std::unique_ptr<TKenttaEditori> Editori;
};

TEST_F(KntEditRenderTest, TheEditorOnADemoRegisterAsTheUserSeesIt) {
  TScreenPixelsScope dpi(96);
  const QString sivu = QStringLiteral("Perustiedot");
  TFakeKentta suku = Maar(1, 0, QStringLiteral("Sukunimi"));
  suku.Aihe = QStringLiteral("Henkilötiedot");
  TFakeKentta etu = Maar(2, 0, QStringLiteral("Etunimet"));
  etu.Aihe = QStringLiteral("Henkilötiedot");
  TFakeKentta lisa = Maar(3, 7, QStringLiteral("Lisätiedot"));
  lisa.Aihe = QStringLiteral("Muistiinpanot");
  TFakeKentta luokka = Maar(4, 0, QStringLiteral("Luokka"));
  luokka.Aihe = QStringLiteral("Opinnot");
  TKanta* k = Rekisteri(QStringLiteral("kntrender"), {suku, etu, lisa, luokka}, {sivu, QStringLiteral("Lisää")},
                        {Alu(1, sivu, QStringLiteral("txt"), 8, 8, 160), Alu(2, sivu, QStringLiteral("txt"), 176, 8, 160),
                         Alu(3, sivu, QStringLiteral("memo"), 8, 56, 328, 80)});
  Editori = std::make_unique<TRekisteriKenttaEditori>(nullptr);
  Editori->Font()->SetName(QStringLiteral("DejaVu Sans"));
  Editori->SetBounds(0, 0, 900, 600);
  Editori->SetKanta(k);
  Editori->Show();
  Editori->SetClientWidth(900);
  Editori->SetClientHeight(600);
  Application->ProcessMessages();

  // Find "Etunimet": its subject opens, its node is selected, its control
  // gets the attention colour.
  Script.ExpectModal(QStringLiteral("Anna hakusana"), [](TCustomForm& f) {
    auto& q = dynamic_cast<TKysyNimi&>(f);
    q.SetLineText(QStringLiteral("etunimet"));
    q.SetResult(true);
    return mrOk;
  });
  Editori->EtsiKentta->Click();
  Application->ProcessMessages();

  // Geometry: the catalogue on the right at its width, the canvas and the
  // lower panel share the rest.
  EXPECT_EQ(Editori->KenttaLista->Width(), 225);
  EXPECT_EQ(Editori->KenttaLista->Left() + Editori->KenttaLista->Width(), Editori->ClientWidth());
  EXPECT_LE(Editori->PohjaPanel->Left() + Editori->PohjaPanel->Width(), Editori->KenttaLista->Left());
  EXPECT_EQ(Editori->AlaPnl->Height(), 160);
  EXPECT_EQ(Editori->AlaPnl->Top() + Editori->AlaPnl->Height(), Editori->PohjaPanel->ClientHeight());
  EXPECT_GE(Editori->HenkEditPnl->Height(), 150);
  EXPECT_EQ(Editori->henkedit()->Parent(), Editori->HenkEditPnl);
  // The tree, the filters and the description stacked 2 pixels apart.
  EXPECT_EQ(Editori->HakuPanel->Top(), Editori->KenttaPuu->Top() + Editori->KenttaPuu->Height() + 2);
  EXPECT_EQ(Editori->Kuvaus->Top(), Editori->HakuPanel->Top() + Editori->HakuPanel->Height() + 2);
  EXPECT_LE(Editori->Kuvaus->Top() + Editori->Kuvaus->Height(), Editori->KenttaTabi->ClientHeight());
  ASSERT_NE(Editori->KenttaPuu->Selected(), nullptr);
  EXPECT_EQ(Editori->KenttaPuu->Selected()->Caption(), QStringLiteral("Etunimet"));
  EXPECT_TRUE(Editori->Kuvaus->Text().startsWith(QStringLiteral("Teksti. ")));

  const QImage kuva = Editori->ClientWidget()->grab().toImage();
  ASSERT_FALSE(kuva.isNull());
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("kntedit-96dpi.png"))));
  // The found field's edit box in the attention colour, its neighbour not.
  TCaptionControl* etsitty = Editori->henkedit()->FindControl(2);
  TCaptionControl* toinen = Editori->henkedit()->FindControl(1);
  ASSERT_TRUE(etsitty && toinen);
  TWinControl* rivi = etsitty->GetControl();
  ASSERT_NE(rivi, nullptr);
  const QColor huomio = Piste(kuva, rivi, rivi->Width() - 6, rivi->Height() / 2);
  EXPECT_EQ(huomio, Rgb(HuomioVari)) << huomio.name().toStdString();
  TWinControl* toinenRivi = toinen->GetControl();
  EXPECT_NE(Piste(kuva, toinenRivi, toinenRivi->Width() - 6, toinenRivi->Height() / 2), huomio);
  // The description memo in the info colour.
  EXPECT_EQ(Piste(kuva, Editori->Kuvaus, Editori->Kuvaus->Width() - 8, Editori->Kuvaus->Height() - 8),
            Rgb(clInfoBk));
}

// However narrow the window (down to its least width), the copy buttons
// stay inside the rights tab, right of the two group lists.
TEST_F(KntEditRenderTest, TheCopyButtonsStayInsideTheRightsTab) {
  TScreenPixelsScope dpi(96);
  const QString sivu = QStringLiteral("Perustiedot");
  TKanta* k = Rekisteri(QStringLiteral("kntkapea"), {Maar(1, 0, QStringLiteral("Sukunimi"))}, {sivu},
                        {Alu(1, sivu, QStringLiteral("txt"), 8, 8, 160)});
  Editori = std::make_unique<TRekisteriKenttaEditori>(nullptr);
  Editori->Font()->SetName(QStringLiteral("DejaVu Sans"));
  Editori->SetBounds(0, 0, 1200, 600);
  Editori->SetKanta(k);
  Editori->Show();
  struct {
    int Leveys;
    int Lista;
  } const tapaukset[] = {{1200, 230}, {900, 230}, {800, 0}, {750, 0}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Leveys);
    Editori->SetWidth(t.Leveys);
    Application->ProcessMessages();
    TTabSheet* tabi = Editori->TabOikeudet;
    auto* luku = dynamic_cast<TControl*>(Editori->FindComponent(QStringLiteral("ReadChkList")));
    TControl* kirjoitus = dynamic_cast<TControl*>(Editori->FindComponent(QStringLiteral("WriteChkList")));
    ASSERT_TRUE(luku && kirjoitus);
    if (t.Lista) {
      EXPECT_EQ(kirjoitus->Width(), t.Lista);
    }
    EXPECT_EQ(luku->Width(), kirjoitus->Width());
    EXPECT_LT(luku->Left() + luku->Width(), kirjoitus->Left());
    EXPECT_EQ(kirjoitus->Left(), Editori->WriteGroupLabel->Left());
    for (TButton* b : {Editori->KopioiSivulle, Editori->KopioiJokaSivulle}) {
      EXPECT_GT(b->Left(), kirjoitus->Left() + kirjoitus->Width());
      EXPECT_LE(b->Left() + b->Width(), tabi->ClientWidth());
    }
  }
  const QImage kuva = Editori->ClientWidget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("kntedit-750.png"))));
}

}  // namespace
