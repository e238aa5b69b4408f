/*
 * Checks the seating page of the print selection form: which panels it shows for a kind of list,
 * and how its fields are restored from and packed into a settings string. KalustaYoIstumajarj
 * takes the kind and the saved string and sets up the page; GetYoAsetukset then packs the current
 * fields for a kind. The layout of the string depends on the kind. Fields created in one run are
 * reused by later runs on the same form.
 */
#include "print/TulostusYoSivu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Utils/utils.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "support/GlobalPrinterScope.h"

namespace {

// --- the seating page

struct TulostusYoSivuTest : ::testing::Test {
  // Declared before the form, so it is set up first and is still there when the form is destroyed.
  testsupport::TGlobalPrinterScope FTulostin;
  void SetUp() override {
    F = std::make_unique<TTulostusValintaForm>();
    S = F->Yo();
  }
  // The visible panels of a sheet from top to bottom, by name.
  QStringList Sivu(TTabSheet* Sheet) const {
    // Sorted by the top edge, because the order of the child controls need not be their order on
    // the sheet.
    std::vector<TControl*> c;
    for (int i = 0; i < Sheet->ControlCount(); ++i)
      if (Sheet->Controls(i)->Visible()) c.push_back(Sheet->Controls(i));
    std::sort(c.begin(), c.end(), [](TControl* a, TControl* b) { return a->Top() < b->Top(); });
    QStringList n;
    for (TControl* x : c) n << x->Name();
    return n;
  }
  std::unique_ptr<TTulostusValintaForm> F;
  // Obtained from the form in SetUp and usable only as long as the form lives.
  TTulostusYoSivu* S = nullptr;
};

TEST_F(TulostusYoSivuTest, FirstNameListRunPacksItsDefaults) {
  S->KalustaYoIstumajarj(1, QByteArray());
  EXPECT_TRUE(F->OtsikkoPanel->Visible());
  EXPECT_TRUE(F->VakriSivu2->TabVisible());
  EXPECT_FALSE(F->VakriSivu1->TabVisible());
  EXPECT_EQ(Sivu(F->VakriSivu2), QStringList({"YoPanelTulostettavatTiedot", "YoPanelTulostettavatTiedot2",
                                               "YoPanelNimiLista", "YoPanelJarjestaminen"}));
  EXPECT_EQ(S->GetYoJarjTapa(), 1);
  ASSERT_NE(S->YoEritJarjEdit(), nullptr);
  EXPECT_FALSE(S->YoEritJarjEdit()->EnabledStatus());
  F->OtsikkoTxt->SetText(QString());
  // In order: the heading, three check boxes, the special-arrangements text, the sort order and
  // the identity-code flag. An empty text is packed as a zero length alone.
  const QByteArray odotettu = IntToRaw(0) + "000" + IntToRaw(0) + IntToRaw(1) + "0";
  EXPECT_EQ(S->GetYoAsetukset(1), odotettu);
  EXPECT_EQ(S->GetYoAsetukset(4), QByteArray());
}

TEST_F(TulostusYoSivuTest, SavedStringsRestoreAndShortOnesUncheckTheRest) {
  const QByteArray vanha = PackText32(QStringLiteral("Kevät")) + "110" + PackText32(QStringLiteral("Erit.")) +
                           IntToRaw(3);  // no identity-code flag yet
  // Checked beforehand so that the test can tell a box cleared by the short string from one that
  // was never touched.
  S->chkYoTulostaHetu->SetChecked(true);
  S->KalustaYoIstumajarj(1, vanha);
  EXPECT_EQ(F->OtsikkoTxt->Text(), QStringLiteral("Kevät"));
  EXPECT_TRUE(S->chkYoTulostaAineet->Checked());
  EXPECT_TRUE(S->chkYoTulostaKokNumerot->Checked());
  EXPECT_FALSE(S->chkYoNaytaErityisjarj->Checked());
  EXPECT_FALSE(S->chkYoTulostaHetu->Checked());
  EXPECT_EQ(S->GetYoJarjTapa(), 3);
  EXPECT_EQ(S->GetYoEritJarjTeksti(), QString()) << "the box is unchecked";
  EXPECT_EQ(S->GetYoAsetukset(1), vanha + "0") << "the field's text is still packed";
  S->chkYoNaytaErityisjarj->SetChecked(true);
  EXPECT_TRUE(S->YoEritJarjEdit()->EnabledStatus());
  EXPECT_EQ(S->GetYoEritJarjTeksti(), QStringLiteral("Erit."));
}

TEST_F(TulostusYoSivuTest, ChartHasNoOrderAndASecondRunReusesTheFields) {
  // Kind 2 packs the heading and five check boxes. It has no sort order, so the order reads as 0.
  S->KalustaYoIstumajarj(2, PackText32(QStringLiteral("Sali")) + "10101");
  EXPECT_EQ(S->GetYoJarjTapa(), 0);
  EXPECT_EQ(S->GetYoAsetukset(2), PackText32(QStringLiteral("Sali")) + "10101");
  EXPECT_TRUE(S->chkYoKorostaErityisJarj->Checked());
  EXPECT_FALSE(S->chkYoReunaviivat->Checked());

  // Kind 3 packs the sort order alone, with no heading and no flags.
  S->KalustaYoIstumajarj(3, IntToRaw(4));
  TQuorValintaBox* jarjestys = S->YoOppJarjCombo();
  TQuorValintaBox* huone = S->YoHuoneValintaCombo();
  ASSERT_NE(huone, nullptr);
  EXPECT_EQ(S->GetYoJarjTapa(), 4);
  EXPECT_EQ(S->GetYoAsetukset(3), IntToRaw(4));
  // Counted after the first run of kind 3. The three runs that follow may add only the text field
  // that kind 1 needs; a larger count would mean that fields are created again on each run.
  const int kenttia = F->ComponentCount();
  S->KalustaYoIstumajarj(3, IntToRaw(2));
  S->KalustaYoIstumajarj(1, QByteArray());
  S->KalustaYoIstumajarj(1, QByteArray());
  EXPECT_EQ(S->YoOppJarjCombo(), jarjestys);
  EXPECT_EQ(S->YoHuoneValintaCombo(), huone);
  EXPECT_EQ(F->ComponentCount(), kenttia + 1) << "only the special-arrangements field is new";
  // After five runs the panel must hold two combo boxes, not a new pair for each run.
  int jarjestysKenttia = 0;
  for (int i = 0; i < S->YoPanelJarjestaminen->ControlCount(); ++i)
    if (dynamic_cast<TQuorValintaBox*>(S->YoPanelJarjestaminen->Controls(i))) ++jarjestysKenttia;
  EXPECT_EQ(jarjestysKenttia, 2);
}

}  // namespace
