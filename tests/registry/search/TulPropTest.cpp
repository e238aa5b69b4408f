// The properties dialog of saved items: the archive choice and the
// default, the info mark, the owner group's archive flag, the types, the
// decorated sort lines, the chained printouts and the laid-out window.
#include "registry/search/TulProp.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "platform/CheckLst.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/multi.h"
#include "support/TestSupport.h"

namespace {

QByteArray PropTyypit(std::initializer_list<const char*> Rivit) {
  TCustomMulti m;
  for (const char* r : Rivit) m.AddText(QString::fromUtf8(r));
  return m.Data();
}

class TulPropTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (F.Visible()) F.Hide();
    Application->ProcessMessages();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }
  TInteractionScript Script;
  TTulostePropForm F;
};

TEST_F(TulPropTest, ADefaultSearchNeverSearchesTheArchive) {
  F.SetStyle(THakuProp);
  F.InitForm(nullptr);
  // A stored default search with "Hae vain arkistosta", written by the
  // caller: no message, the choice goes to "Älä hae arkistosta" and locks.
  F.SetArkistoMoodi(2);
  F.SetOletus(true);
  F.EnabloiOikeudet(QStringLiteral("OppHenk"));
  F.Show();
  Application->ProcessMessages();
  EXPECT_FALSE(F.ArkistoCbo->Enabled());
  EXPECT_EQ(F.ArkistoCbo->ItemIndex(), 0);
  EXPECT_EQ(F.ArkistoMoodi(), 1);

  auto klikkaa = [](TControl* C) {
    QTest::mouseClick(C->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(6, C->Height() / 2));
    Application->ProcessMessages();
  };
  // Unchecked, the choice opens; the user picks the third item by keys.
  klikkaa(F.OletusChk);
  EXPECT_FALSE(F.Oletus());
  ASSERT_TRUE(F.ArkistoCbo->Enabled());
  F.ArkistoCbo->Widget()->setFocus();
  QTest::keyClick(F.ArkistoCbo->Widget(), Qt::Key_Down);
  QTest::keyClick(F.ArkistoCbo->Widget(), Qt::Key_Down);
  Application->ProcessMessages();
  EXPECT_EQ(F.ArkistoMoodi(), 2);

  // Making it the default again: the message and "Älä hae arkistosta".
  Script.ExpectModal(QStringLiteral("Oletushaku"), [](TCustomForm& Form) {
    EXPECT_TRUE(Form.Caption().contains(QStringLiteral("Oletushaku")));
    return static_cast<int>(mrOk);
  });
  klikkaa(F.OletusChk);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(F.Oletus());
  EXPECT_EQ(F.ArkistoCbo->ItemIndex(), 0);
  EXPECT_EQ(F.ArkistoCbo->Items()->Strings(0), QStringLiteral("Älä hae arkistosta"));
  EXPECT_FALSE(F.ArkistoCbo->Enabled());

  // "Ok" hands the caller a default search that does not search the archive.
  klikkaa(F.Ok);
  EXPECT_TRUE(F.OkClicked());
  EXPECT_TRUE(F.Oletus());
  EXPECT_EQ(F.ArkistoMoodi(), 1);
}

TEST_F(TulPropTest, ArchiveModesReadBackByStyle) {
  struct TCase {
    TTulPropStyle Style;
    int32_t Kirjoitettu;
    int Rivi;
    int32_t Luettu;
  } cases[] = {{THakuProp, 0, 1, 0},     {THakuProp, 1, 0, 1},     {THakuProp, 2, 2, 2},
               {THakuProp, 9, 1, 0},     {TLuetteloProp, 0, 1, 1}, {TLuetteloProp, 2, 2, 1},
               {TJakaumaProp, 0, 1, 1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Style << " " << c.Kirjoitettu);
    TTulostePropForm f;
    f.SetStyle(c.Style);
    f.SetArkistoMoodi(c.Kirjoitettu);
    EXPECT_EQ(f.ArkistoCbo->ItemIndex(), c.Rivi);
    EXPECT_EQ(f.ArkistoMoodi(), c.Luettu);
  }
}

TEST_F(TulPropTest, MarksThatTheUserCannotSeeReadBackAsWritten) {
  // The sort order's info box stays hidden; the mark must survive "Ok".
  F.SetStyle(TLuetteloProp);
  for (bool arvo : {true, false}) {
    F.SetRekisterinInfoTieto(arvo);
    EXPECT_FALSE(F.InfoTietoChk->Visible());
    EXPECT_EQ(F.RekisterinInfoTieto(), arvo);
  }
  // Without a group the archive flag of the group means nothing.
  F.SetOmistajaRyhma(0);
  F.SetEiRyhmaTulArk(true);
  EXPECT_FALSE(F.EiRyhmaaTulArkChk->Checked());
  F.EiRyhmaaTulArkChk->SetChecked(true);
  EXPECT_FALSE(F.EiRyhmaTulArk());
  EXPECT_EQ(F.OmistajaRyhma(), -1);
}

TEST_F(TulPropTest, StoredTypesUnknownToTheTypeRegisterAreListedChecked) {
  F.SetStyle(THakuProp);
  F.SetTulosteTyypit(PropTyypit({"raportti", "Kuva"}));
  ASSERT_EQ(F.TulTypeList->Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(F.TulTypeList->Checked(i));
    EXPECT_EQ(F.TulTypeList->Items()->Strings(i), F.TulTypeList->GetStrTunniste(i));
  }
  // In list order, which sorts by caption.
  EXPECT_EQ(F.TulosteTyypit(), PropTyypit({"Kuva", "raportti"}));
  // Written again in another case: the same item, unchecked first.
  F.SetTulosteTyypit(PropTyypit({"RAPORTTI"}));
  EXPECT_EQ(F.TulTypeList->Count(), 2);
  EXPECT_EQ(F.TulosteTyypit(), PropTyypit({"raportti"}));
  F.SetTulosteTyypit(QByteArray());
  EXPECT_TRUE(F.TulosteTyypit().isEmpty());
}

TEST_F(TulPropTest, SortAndBreakLinesShowTheirOrderInWords) {
  struct TCase {
    const char* Rivi;
    const char* Teksti;
  } cases[] = {{"-K2", "K2 (Käänteinen aakkostus)"},
               {"-", "-"},
               {"*", "*"},
               {"*K2&K3", "K2, K3 (Satunnainen järjestys)"},
               {"K2&K3", "K2, K3"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Rivi);
    F.SetEsiHakuJarj(QString::fromUtf8(c.Rivi));
    F.SetEsiHakuKatko(QString::fromUtf8(c.Rivi));
    F.EnabloiOikeudet(QStringLiteral("OppHenk"));
    EXPECT_EQ(F.EsiJarjPnl->Caption(), QString::fromUtf8(c.Teksti));
    EXPECT_EQ(F.KatkoKenttaPnl->Caption(), QString::fromUtf8(c.Teksti));
  }
  // The pre-search box switches its panels.
  F.SetEsiHakuOn(false);
  F.EnabloiOikeudet(QStringLiteral("OppHenk"));
  EXPECT_FALSE(F.EsiHakuPnl->Enabled());
  F.EsiHakuEnable->Toggle();
  EXPECT_TRUE(F.EsiHakuOn());
  EXPECT_TRUE(F.EsiJarjPnl->Enabled());
  EXPECT_TRUE(F.KatkoKenttaPnl->Enabled());
}

TEST_F(TulPropTest, ChainedPrintoutsMoveAndSayWhatTheyHold) {
  EXPECT_TRUE(F.KetjuVihje().isEmpty());
  F.KetjuLista->AddItem(QStringLiteral("Luokkalista"), 4);
  F.KetjuLista->AddItem(QStringLiteral("Todistus"), 9);
  EXPECT_EQ(F.KetjuVihje(), QStringLiteral("Kootut tulosteet:\n  - Luokkalista\n  - Todistus"));
  F.KetjuLista->SetItemIndex(1);
  F.PaivitaKetjuNapit();
  EXPECT_TRUE(F.MoveUpButton->Enabled());
  EXPECT_FALSE(F.MoveDownButton->Enabled());
  F.MoveUpButtonClick(nullptr);
  EXPECT_EQ(F.KetjuLista->GetNum(0), 9);
  EXPECT_EQ(F.KetjuLista->ItemIndex(), 0);
  EXPECT_FALSE(F.MoveUpButton->Enabled());
  EXPECT_TRUE(F.MoveDownButton->Enabled());
  F.KetjuPoistaClick(nullptr);
  ASSERT_EQ(F.KetjuLista->Count(), 1);
  EXPECT_EQ(F.KetjuLista->GetNum(0), 4);
  F.KetjuLista->SetItemIndex(-1);
  F.PaivitaKetjuNapit();
  EXPECT_FALSE(F.KetjuPoista->Enabled());
}

TEST_F(TulPropTest, TheSearchStyleLaysOutItsGroupsInOneColumn) {
  ASSERT_EQ(ScreenPixels(), 96);
  F.SetStyle(THakuProp);
  F.SetNakyyHoplossa(true);
  F.InitForm(nullptr);
  F.SetArkistoMoodi(1);
  F.SetOletus(false);
  F.EnabloiOikeudet(QStringLiteral("OppHenk"));
  F.Show();
  Application->ProcessMessages();
  EXPECT_EQ(F.Caption(), QStringLiteral("Haun ominaisuudet"));
  EXPECT_FALSE(F.ThumbFrame->Visible());
  EXPECT_FALSE(F.KetjuFrame->Visible());
  EXPECT_FALSE(F.EsiHakuFrame->Visible());
  EXPECT_EQ(F.OikeusFrame->Left(), 6);
  EXPECT_EQ(F.AsetuksetGrp->Top(), F.OikeusFrame->Top() + F.OikeusFrame->Height() + 2);
  // Two boxes 18 apart, the archive label 4 below them.
  EXPECT_EQ(F.OletusChk->Top(), 18);
  EXPECT_EQ(F.HoplossaChk->Top(), 36);
  EXPECT_EQ(F.ArkistoLbl->Top(), 58);
  EXPECT_EQ(F.AsetuksetGrp->Height(), F.ArkistoCbo->Top() + F.ArkistoCbo->Height() + 8);
  EXPECT_EQ(F.ClientWidth(), F.OikeusFrame->Left() + F.OikeusFrame->Width() + 6);
  const int alin = F.AsetuksetGrp->Top() + F.AsetuksetGrp->Height();
  EXPECT_EQ(F.ClientHeight(), alin + F.Ok->Height() + 12);
  EXPECT_LT(F.Ok->Left() + F.Ok->Width(), F.Hylkaa->Left());
  EXPECT_EQ(F.Hylkaa->Left() + F.Hylkaa->Width(), F.ClientWidth() - 6);

  const QImage kuva = F.Widget()->grab().toImage();
  ASSERT_FALSE(kuva.isNull());
  kuva.save(testsupport::RenderPath(QStringLiteral("TulPropHaku.png")));
  // The group frames are drawn on the dialog's face: a pixel inside a group
  // and a pixel of the face between the buttons differ from the text.
  EXPECT_NE(kuva.pixelColor(F.OikeusFrame->Left() + 2, F.OikeusFrame->Top() + 40), QColor(Qt::black));
}

}  // namespace
