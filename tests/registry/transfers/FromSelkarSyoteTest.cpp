// The export wizard driven as a person drives it: clicks on list rows,
// buttons, radio buttons and check boxes, typing, the list's popup menu.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "registry/search/hakuform.h"
#include "registry/transfers/FromSelkarTestSupport.h"
#include "support/FakeCodec.h"
#include "support/RealInput.h"
#include "support/KayttajanSyote.h"

using namespace fromselkartesti;

namespace {

class FromSelkarSyoteTest : public TFromSelkarFixture {
 protected:
  TFakePrntState& Prnt() { return FServer.State<TFakePrntState>(); }
  void VastaaPrnt(TFakePrntVastaaja V) {
    std::lock_guard<std::mutex> hold(Prnt().Mutex);
    Prnt().Vastaaja = std::move(V);
  }
  // A click on the text of the list's row.
  void KlikkaaRivia(int Rivi, Qt::KeyboardModifiers M = {}) {
    realinput::Click(realinput::ListArea(L->SaverList), realinput::TextOf(L->SaverList, Rivi), M);
    Application->ProcessMessages();
  }
  void RiviOikealla(int Rivi) {
    QWidget* w = realinput::ListArea(L->SaverList);
    const QPoint kohta = realinput::TextOf(L->SaverList, Rivi);
    QTest::mouseClick(realinput::WindowOf(w), Qt::RightButton, {}, realinput::InWindow(w, kohta));
    Application->ProcessMessages();
  }
  // A click on the box of a check box, not on its caption.
  static void KlikkaaRuutua(TCheckBox* C) {
    auto* w = qobject_cast<QCheckBox*>(C->Widget());
    ASSERT_NE(w, nullptr);
    QStyleOptionButton o;
    o.initFrom(w);
    const QRect r = w->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, w);
    realinput::Click(w, r.center());
    Application->ProcessMessages();
  }
  // A click on the circle of a radio button.
  static void KlikkaaYmpyraa(TRadioButton* B) {
    QWidget* w = B->Widget();
    QStyleOptionButton o;
    o.initFrom(w);
    const QRect r = w->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &o, w);
    realinput::Click(w, r.center());
    Application->ProcessMessages();
  }
  void Klikkaa(TControl* C) {
    syote::Klikkaa(C);
    Application->ProcessMessages();
  }
  QString Kansio = testsupport::NewTempFolder("syote");
};

// After OK on a refusal of the settings step the next key lands in what is
// missing: Space picks a type, a typed ";" is the separator.
TEST_F(FromSelkarSyoteTest, ARefusedSettingsStepLeavesTheFocusInTheMissingChoice) {
  L->Show();
  L->Widget()->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(L->Widget()->window()));
  KlikkaaRivia(0);
  Klikkaa(L->Seuraava);
  ASSERT_EQ(Vaihe(), TFromSiirtoVaihe::Maaritykset);

  Script.ExpectMessage(QStringLiteral("Et ole valinnut tiedonsiirron tyyppiä"), IDOK);
  Klikkaa(L->Seuraava);
  ASSERT_EQ(Vaihe(), TFromSiirtoVaihe::Maaritykset);
  syote::Nappain(L.get(), Qt::Key_Space);
  Application->ProcessMessages();
  EXPECT_EQ(S().Tyyppi(), 0) << "Space after OK chooses the first type";

  KlikkaaYmpyraa(L->TyyppiFrame->Buttons(3));
  ASSERT_EQ(S().Tyyppi(), 3);
  Script.ExpectMessage(QStringLiteral("Et ole määritellyt erotinmerkkiä."), IDOK);
  Klikkaa(L->Seuraava);
  ASSERT_EQ(Vaihe(), TFromSiirtoVaihe::Maaritykset);
  syote::Nappain(L.get(), Qt::Key_Semicolon);
  Application->ProcessMessages();
  EXPECT_EQ(L->EroEdit()->Text(), QStringLiteral(";"));
  EXPECT_EQ(S().Erotinmerkki(), QStringLiteral(";"));
  Klikkaa(L->Seuraava);
  EXPECT_EQ(Vaihe(), TFromSiirtoVaihe::Kentat);
}

TEST_F(FromSelkarSyoteTest, ASeparatedExportBuiltWithTheMouseAndTheKeyboard) {
  VastaaPrnt(FakeKorttiDataVastaaja([](int32_t Kortti) {
    return QList<QPair<int32_t, QString>>{{1, QStringLiteral("Nimi  %1").arg(Kortti)}};
  }));
  L->SetValitut({3, 1});
  L->Show();
  Application->ProcessMessages();
  EXPECT_FALSE(L->Seuraava->Enabled());
  KlikkaaRivia(0);
  ASSERT_TRUE(L->Seuraava->Enabled()) << "a click on \"Uusi tiedonsiirto\" chooses it";
  Klikkaa(L->Seuraava);
  ASSERT_EQ(Vaihe(), TFromSiirtoVaihe::Maaritykset);

  // The settings: separated values, UTF-8, quotes and names.
  EXPECT_FALSE(L->EroEdit()->Visible());
  KlikkaaYmpyraa(L->TyyppiFrame->Buttons(3));
  EXPECT_EQ(S().Tyyppi(), 3);
  EXPECT_TRUE(L->EroEdit()->Visible());
  EXPECT_TRUE(L->MSarjaFrame->Enabled());
  KlikkaaYmpyraa(L->MSarjaFrame->Buttons(3));
  EXPECT_EQ(S().Merkkisarja(), 3);
  syote::Kirjoita(L->EroEdit(), QStringLiteral(" ; "));
  EXPECT_EQ(S().Erotinmerkki(), QStringLiteral(";"));
  KlikkaaRuutua(L->LainausChk());
  KlikkaaRuutua(L->KntNimetChk());
  EXPECT_TRUE(S().Lainausmerkit());
  EXPECT_TRUE(S().Kenttanimet());
  EXPECT_FALSE(L->TiedostoEdit->Enabled());
  Klikkaa(L->Seuraava);
  ASSERT_EQ(Vaihe(), TFromSiirtoVaihe::Kentat);

  // A text column and a data column by their buttons.
  Vastaa(QStringLiteral("Määritä vakioteksti"), QStringLiteral("KOULU"));
  Klikkaa(L->LisaaTxt);
  Script.ExpectModal(QStringLiteral("Määritä siirtotiedostoon lisättävä tieto"), [](TCustomForm& F) {
    auto& r = dynamic_cast<THakuRuutu&>(F);
    r.SetHakuRivi(QStringLiteral("K2"));
    r.Ok->Click();
    return r.ModalResult();
  });
  Klikkaa(L->LisaaDat);
  ASSERT_EQ(Lista(), (QStringList{"Teksti: \"KOULU\"", "Sukunimi"}));

  // The data column chosen by a click, its keyword from the popup menu.
  KlikkaaRivia(1);
  EXPECT_TRUE(L->MuutaBtn->Enabled());
  EXPECT_TRUE(L->MovePrevBtn->Enabled());
  EXPECT_FALSE(L->MoveNextBtn->Enabled());
  RiviOikealla(1);
  QMenu* valikko = L->PopupMnu->OpenMenu();
  ASSERT_NE(valikko, nullptr) << "a right click on a column opens the keyword menu";
  ASSERT_TRUE(syote::KlikkaaValikossa(valikko, QStringLiteral("DELSPC")));
  Application->ProcessMessages();
  EXPECT_EQ(S().GetKenttaOfIndex(1)->Handler(), QStringLiteral("DELSPC"));
  EXPECT_EQ(Lista().back(), QStringLiteral("Sukunimi, DELSPC"));

  // The data column first: a click on the button that moves it up.
  Klikkaa(L->MovePrevBtn);
  EXPECT_EQ(Lista(), (QStringList{"Sukunimi, DELSPC", "Teksti: \"KOULU\""}));
  Klikkaa(L->Seuraava);
  ASSERT_EQ(Vaihe(), TFromSiirtoVaihe::Kortit);

  // The register window's cards, one of them deleted again.
  ASSERT_TRUE(L->LisaaTxt->Enabled());
  Klikkaa(L->LisaaTxt);
  ASSERT_EQ(Lista(), (QStringList{"Aalto Aino", "Carlsson Carl"}));
  EXPECT_FALSE(L->Poista->Enabled());
  KlikkaaRivia(0);
  ASSERT_TRUE(L->Poista->Enabled());
  Klikkaa(L->Poista);
  ASSERT_EQ(Lista(), QStringList{"Carlsson Carl"});

  // No file name: the run shows a preview that "Tallenna" saves.
  Klikkaa(L->Seuraava);
  ASSERT_EQ(Vaihe(), TFromSiirtoVaihe::Tiedonsiirto);
  EXPECT_EQ(Lista(), (QStringList{"\"Sukunimi\";\"KOULU\"", "\"Nimi 3\";\"KOULU\""}));
  EXPECT_EQ(L->Seuraava->Caption(), QStringLiteral("Tallenna"));
  const QString tiedosto = Kansio + "nimet.csv";
  Script.ExpectSaveFile(QString(), tiedosto);
  Klikkaa(L->Seuraava);
  EXPECT_EQ(testsupport::ReadAll(tiedosto),
            QByteArray("\xEF\xBB\xBF\"Sukunimi\";\"KOULU\"\r\n\"Nimi 3\";\"KOULU\"\r\n"));
  ASSERT_EQ(Vaihe(), TFromSiirtoVaihe::Tallennus);
  EXPECT_EQ(L->Hylkaa->Caption(), QStringLiteral("Sulje"));
  Klikkaa(L->Hylkaa);
  EXPECT_FALSE(L->Visible());
}

}  // namespace
