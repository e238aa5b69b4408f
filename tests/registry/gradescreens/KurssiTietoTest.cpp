// The course-type page under a course-type card: reading the display mode,
// choosing one and the bytes saved, the parts dialog of the free mode, and
// the 18 sample bars drawn at 96 dpi.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>
#include <map>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "record/muutokset.h"
#include "registry/gradescreens/KurssiTieto.h"
#include "registry/gradescreens/PkPohjaTestSupport.h"
#include "registry/register/OpsiRekRuutu.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryPkPohja.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

QByteArray KtOsa(int16_t Laji, int16_t Leveys) {
  return fakeserver::Int16Le(4) + fakeserver::Int16Le(Laji) + fakeserver::Int16Le(Leveys);
}

}  // namespace

class KurssiTietoTest : public TRekRuutuFixture {
 protected:
  void TearDown() override {
    Sulje();
    FCachet.Pura();
    TRekRuutuFixture::TearDown();
  }
  // Course type 3 with this field 2000, shown in the course-type window.
  TKurssiTieto* Avaa_(const QByteArray& Tulostus) {
    std::map<int32_t, QByteArray> k = {{2, "Soveltava"}};
    if (!Tulostus.isNull()) k[2000] = Tulostus;
    Store().Put(QStringLiteral("KurType"), 3, k);
    FCachet.Luo(FTalk.get(), &FKannat);
    FR = Avaa<TKurTypeRekRuutu>(QStringLiteral("KurType"));
    Ikkuna()->SetBounds(0, 0, 800, 640);
    Ikkuna()->Font()->SetName(QStringLiteral("DejaVu Sans"));
    Ikkuna()->HaeRivi(QString(), 0);
    TNumListBox* l = Ikkuna()->NimiListaBox;
    l->ClearSelection();
    l->SetItemIndex(l->FindIndex(3));
    l->SetSelected(l->FindIndex(3), true);
    Ikkuna()->NimiListaClick(l);
    Ikkuna()->Show();
    Application->ProcessMessages();
    FR->ResizeSpecialControls();
    return FR->FKurssiTieto;
  }
  static TRadioButton* Nappi(TKurssiTieto* T, int32_t Tila) { return T->CtrlList()[static_cast<size_t>(Tila - 1)]; }
  static int32_t Valittu(TKurssiTieto* T) {
    int32_t v = 0;
    for (TRadioButton* r : T->CtrlList())
      if (r->Checked()) v = r->Tag();
    return v;
  }
  TKurTypeRekRuutu* FR = nullptr;
  pkpohjatest::TPkCachet FCachet;
};

// Field 2000 read as the mode and the free mode's format: one byte
// unsigned, two bytes signed, more split after two bytes.
TEST_F(KurssiTietoTest, TheStoredModeAndFormatAreRead) {
  struct TCase {
    const char* Nimi;
    QByteArray Tieto;
    int32_t Tila;
    QByteArray Muoto;
  };
  const QByteArray muoto = fakeserver::Int16Le(1) + KtOsa(1, 120);
  const TCase cases[] = {
      {"no field", QByteArray(), 0, {}},
      {"one byte", QByteArray("\x0c", 1), 12, {}},
      {"one byte above 127", QByteArray("\xf0", 1), 240, {}},
      {"two bytes signed", QByteArray("\xf0\xff", 2), -16, {}},
      {"mode and format", fakeserver::Int16Le(18) + muoto, 18, muoto},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Nimi);
    TKurssiTieto* t = Avaa_(c.Tieto);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Index(), 3);
    EXPECT_EQ(t->ValittuTyyppi(), c.Tila);
    EXPECT_EQ(t->MuotoData(), c.Muoto);
    ASSERT_EQ(t->CtrlList().size(), 18u);
    EXPECT_EQ(Valittu(t), c.Tila >= 1 && c.Tila <= 18 ? c.Tila : 0);
    EXPECT_FALSE(t->IsChanged());
    Sulje();
  }
}

// Choosing a mode records field 2000 against the cached mode and format;
// choosing the cached one again leaves nothing to save.
TEST_F(KurssiTietoTest, ChoosingAModeIsSavedAsFieldTwoThousand) {
  const QByteArray muoto = fakeserver::Int16Le(1) + KtOsa(2, 60);
  TKurssiTieto* t = Avaa_(fakeserver::Int16Le(18) + muoto);
  Nappi(t, 5)->SetChecked(true);
  EXPECT_TRUE(t->IsChanged());
  EXPECT_TRUE(Ikkuna()->Save->Enabled());
  Nappi(t, 18)->SetChecked(true);
  EXPECT_FALSE(t->IsChanged()) << "the cached mode and format again";
  Nappi(t, 9)->SetChecked(true);
  FServer.ClearRequests();
  ASSERT_NE(Ikkuna()->SaveMuutokset(false), 0);
  const auto saves = FServer.RequestsFor("SAVM");
  ASSERT_EQ(saves.size(), 1u);
  const std::vector<TFakeTallennettu> m = FakeTallennetut(saves[0]);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].Kentta, 2000);
  EXPECT_EQ(m[0].Tieto, fakeserver::Int16Le(9) + muoto);
  EXPECT_EQ(m[0].Vanha, fakeserver::Int16Le(18) + muoto);
  EXPECT_EQ(Store().Field(QStringLiteral("KurType"), 3, 2000), fakeserver::Int16Le(9) + muoto);
}

// A copy carries the mode with the old value "IGNORE", so the new card
// always gets it.
TEST_F(KurssiTietoTest, ACopyRecordsTheModeAgainstIgnore) {
  TKurssiTieto* t = Avaa_(QByteArray("\x07", 1));
  t->KloonaaKortti(nullptr);
  ASSERT_EQ(t->Muutokset()->Count(), 1);
  TMuutos* m = t->Muutokset()->MuutosLista()->Items(0);
  EXPECT_EQ(m->Kentta, 2000);
  EXPECT_EQ(m->Tieto, fakeserver::Int16Le(7));
  EXPECT_EQ(m->OldTieto, QByteArray("IGNORE"));
}

// Without a card the buttons only uncheck and the edit icon does nothing.
TEST_F(KurssiTietoTest, WithoutACardNothingIsChosen) {
  TKurssiTieto* t = Avaa_(QByteArray("\x02", 1));
  t->SetIndex(0);
  Nappi(t, 4)->SetChecked(true);
  EXPECT_EQ(Valittu(t), 0);
  t->MuokkaaMuotoa(nullptr);
  EXPECT_FALSE(t->IsChanged());
}

// The parts dialog: the proposed widths, refused widths, the order of the
// lines and the format bytes.
TEST_F(KurssiTietoTest, ThePartsDialogBuildsTheFormat) {
  TKurssiTietoChkForm f(nullptr);
  TNumCheckListBox* l = f.Lista();
  ASSERT_EQ(l->Count(), 10);
  auto vastaa = [this](const QString& Ehdotus, const QString& Vastaus) {
    Script.ExpectModal(QString(), [Ehdotus, Vastaus](TCustomForm& k) {
      auto& q = dynamic_cast<TKysyNimi&>(k);
      EXPECT_EQ(q.LineText(), Ehdotus);
      q.Rivi->SetText(Vastaus);
      q.OkClick(nullptr);
      return q.ModalResult();
    });
  };
  auto rastita = [&](int32_t Laji) {
    const int i = l->FindIndex(Laji);
    l->SetItemIndex(i);
    l->SetChecked(i, true);
    f.ListaClickCheck(l);
  };
  // A width outside 10..200 leaves the line unchecked.
  vastaa(QStringLiteral("160"), QStringLiteral("5"));
  rastita(1);
  EXPECT_FALSE(l->Checked(l->FindIndex(1)));
  vastaa(QStringLiteral("60"), QStringLiteral("250"));
  rastita(2);
  EXPECT_FALSE(l->Checked(l->FindIndex(2)));
  EXPECT_TRUE(f.DataRivi().isEmpty());
  // Arv 60 moved above Nimi 160, then Pvm 60.
  vastaa(QStringLiteral("160"), QStringLiteral("160"));
  rastita(1);
  vastaa(QStringLiteral("60"), QStringLiteral("60"));
  rastita(2);
  EXPECT_EQ(l->Items()->Strings(l->FindIndex(2)), QStringLiteral("Arv, maksimileveys 60"));
  f.BtnUp()->Click();
  EXPECT_EQ(l->FindIndex(2), 0);
  f.BtnUp()->Click();
  EXPECT_EQ(l->FindIndex(2), 0) << "the top line stays";
  vastaa(QStringLiteral("60"), QStringLiteral("60"));
  rastita(5);
  EXPECT_EQ(f.DataRivi(), fakeserver::Int16Le(3) + KtOsa(2, 60) + KtOsa(1, 160) + KtOsa(5, 60));
  l->SetItemIndex(l->Count() - 1);
  f.BtnDown()->Click();
  EXPECT_EQ(l->ItemIndex(), l->Count() - 1) << "the bottom line stays";
  // A stored format checks its parts with their widths.
  TKurssiTietoChkForm g(nullptr);
  g.SetDataRivi(fakeserver::Int16Le(2) + KtOsa(3, 50) + KtOsa(8, 90));
  EXPECT_EQ(g.DataRivi(), fakeserver::Int16Le(2) + KtOsa(3, 50) + KtOsa(8, 90));
}

// The parts dialog as shown at 96 dpi: the list 350 x 300 at the top, OK,
// the arrows and "Hylkää" in a row below it, all inside the window.
TEST_F(KurssiTietoTest, ThePartsDialogAsShown) {
  ASSERT_EQ(ScreenPixels(), 96);
  TKurssiTietoChkForm f(nullptr);
  f.SetQuestion(QStringLiteral("Valitse näkyvät osat"));
  f.Show();
  Application->ProcessMessages();
  TNumCheckListBox* l = f.Lista();
  EXPECT_EQ(l->Left(), 0);
  EXPECT_EQ(l->Top(), 0);
  EXPECT_EQ(l->Width(), 350);
  EXPECT_EQ(l->Height(), 300);
  EXPECT_EQ(f.ClientWidth(), 350);
  EXPECT_EQ(f.ClientHeight(), 300 + f.Ok->Height() + 10);
  for (TControl* b : std::initializer_list<TControl*>{f.Ok, f.BtnUp(), f.BtnDown(), f.Hylkaa}) {
    EXPECT_TRUE(b->Visible());
    EXPECT_GE(b->Top(), l->Top() + l->Height()) << "below the list";
    EXPECT_LE(b->Top() + b->Height(), f.ClientHeight());
    EXPECT_GE(b->Left(), 0);
    EXPECT_LE(b->Left() + b->Width(), f.ClientWidth());
  }
  EXPECT_LT(f.Ok->Left() + f.Ok->Width(), f.BtnUp()->Left());
  EXPECT_LE(f.BtnUp()->Left() + f.BtnUp()->Width(), f.BtnDown()->Left());
  EXPECT_LT(f.BtnDown()->Left() + f.BtnDown()->Width(), f.Hylkaa->Left());
  const QImage kuva = f.Widget()->grab().toImage();
  EXPECT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("KurssiTietoChkForm.png"))));
  f.Hide();
}

// The edit icon opens the dialog over the stored format; OK records the
// new format with the mode.
TEST_F(KurssiTietoTest, TheEditIconStoresTheChosenParts) {
  const QByteArray vanha = fakeserver::Int16Le(1) + KtOsa(1, 100);
  TKurssiTieto* t = Avaa_(fakeserver::Int16Le(18) + vanha);
  Script.ExpectModal(QStringLiteral("Valitse näkyvät osat"), [](TCustomForm& k) {
    auto& f = dynamic_cast<TKurssiTietoChkForm&>(k);
    EXPECT_EQ(f.DataRivi(), fakeserver::Int16Le(1) + KtOsa(1, 100));
    f.PaivitaRivi(4, 70, true);
    f.OkClick(nullptr);
    return f.ModalResult();
  });
  t->MuokkaaMuotoa(nullptr);
  const QByteArray uusi = fakeserver::Int16Le(2) + KtOsa(1, 100) + KtOsa(4, 70);
  EXPECT_EQ(t->MuotoData(), uusi);
  ASSERT_EQ(t->Muutokset()->Count(), 1);
  EXPECT_EQ(t->Muutokset()->MuutosLista()->Items(0)->Tieto, fakeserver::Int16Le(18) + uusi);
}

// The 18 sample bars at 96 dpi: buttons where the table puts them, each
// bar starting after its button and the icon's width, the edit icon beside
// mode 18, and a free format wider than 500 widening the area.
TEST_F(KurssiTietoTest, TheSampleBarsDrawnAtNinetySixDpi) {
  TKurssiTieto* t = Avaa_(fakeserver::Int16Le(18) + fakeserver::Int16Le(2) + KtOsa(1, 400) + KtOsa(2, 300));
  TKurssiTietoPalat* p = t->KurssiTietoPalat();
  ASSERT_NE(p, nullptr);
  const std::pair<int32_t, TPoint> paikat[] = {{1, {5, 15}},    {6, {5, 140}},   {14, {5, 165}}, {13, {5, 190}},
                                               {18, {5, 265}},  {7, {260, 15}},  {15, {260, 165}}};
  for (const auto& [tila, piste] : paikat) {
    SCOPED_TRACE(tila);
    EXPECT_EQ(Nappi(t, tila)->Left(), piste.X);
    EXPECT_EQ(Nappi(t, tila)->Top(), piste.Y);
    EXPECT_EQ(Nappi(t, tila)->Width(), 20);
  }
  EXPECT_EQ(t->CtrlGroup()->Left(), 8);
  EXPECT_EQ(t->ScrollBox()->Left(), 7);
  QImage kuva = t->Widget()->grab().toImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("KurssiTieto.png")));
  // The free format is 700 wide: the area grows to 750.
  EXPECT_EQ(p->Width(), 750);
  ASSERT_NE(p->EditIcon(), nullptr);
  EXPECT_TRUE(p->EditIcon()->Visible());
  EXPECT_EQ(p->EditIcon()->Left(), 25);
  EXPECT_EQ(p->EditIcon()->Top(), 269);
  // Mode 1's bar: the type's silver face right of button and icon, the
  // group's face colour left of it.
  const QImage alue = p->Widget()->grab().toImage();
  const int x0 = 5 + 20 + 12;
  const QColor palkki = alue.pixelColor(x0 + 30, 15 + 1 + 10);
  EXPECT_NE(palkki, alue.pixelColor(x0 - 6, 15 + 1 + 10));
  // Each bar is painted: the middle of every bar differs from the gap
  // below the last row.
  const QColor tausta = alue.pixelColor(400, 285);
  for (TRadioButton* r : t->CtrlList()) {
    SCOPED_TRACE(r->Tag());
    EXPECT_NE(alue.pixelColor(r->Left() + 20 + 12 + 4, r->Top() + 10), tausta);
  }
}
