#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "Utils/murto.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "platform/ExtCtrls.h"
#include "platform/ComCtrls.h"
#include "platform/StdCtrls.h"
#include "support/TestSupport.h"
#include "vakri/basedata/VakriArvKerratTietoEdit.h"
#include "vakri/exchange/VakriValitseListastaDlg.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace vakrivalitselistastatest {

// Two teaching groups whose courses have three assessment rounds, without
// rounds or an interval of their own.
class ValitseListastaTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    for (int i = 0; i < FKoulu->Ryhmat()->Count() && FRyhmat.Count() < 2; ++i) {
      auto* r = static_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i)));
      if (r->Tyyppi() != vakrityyppi::Ryhma || !r->Kurssi() || r->ArviointiKerratCount() > 0) continue;
      r->Kurssi()->SetArviointiKertoja(3);
      r->SetArviointiVali(MurtoZero());
      r->Kurssi()->SetArviointiVali(MurtoZero());
      FRyhmat.Add(VakriItem(r));
    }
  }
  TRyhma* Ryhma(int I) { return static_cast<TRyhma*>(VakriOlio(FRyhmat.Items(I))); }
  void Kysymys(bool Kylla) {
    FScript.ExpectModal(QStringLiteral("Haluatko jatkaa?"), [Kylla](TCustomForm& F) {
      auto& r = dynamic_cast<TOptionRequForm&>(F);
      (Kylla ? r.Yes : r.No)->Click();
      return r.ModalResult();
    });
  }
  TSafeTList FRyhmat;
};

// The dialog under its note, rendered at 96 dpi: at least 550 x 450, the
// note above the list, the new-period-system button for the rounds panel.
TEST_F(ValitseListastaTest, TheRoundsPanelSitsUnderItsNote) {
  ASSERT_EQ(FRyhmat.Count(), 2);
  FScript.ExpectModal(QStringLiteral("Valitse aineittaisille ryhmille arviointikerrat"), [&](TCustomForm& F) {
    auto& d = dynamic_cast<TValitseListastaDialog&>(F);
    Application->ProcessMessages();
    const QImage kuva = d.Widget()->grab().toImage();
    EXPECT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("vakri_pk_arviointikerrat.png"))));
    EXPECT_GE(d.ClientWidth(), 550);
    EXPECT_GE(d.Height(), 450);
    EXPECT_TRUE(d.OhjePnl->Visible());
    EXPECT_EQ(d.OhjePnl->Height(), d.Ohje->Height() + 2);
    EXPECT_TRUE(d.Ohje->Text().startsWith(QStringLiteral("Kaikille siirrettäville ryhmille")));
    EXPECT_TRUE(d.Ohje->Text().contains(QStringLiteral("klikkaa Luo uudet arviointikerrat -painiketta")));
    EXPECT_LE(d.OhjePnl->Top() + d.OhjePnl->Height(), d.ListaPnl->Top());
    EXPECT_TRUE(d.UusiJJarj->Visible());
    EXPECT_EQ(d.Jatka->Caption(), QStringLiteral("Jatka"));
    // The grid lists the two groups.
    auto* p = dynamic_cast<TArvKerratTietoEdit*>(d.Lista());
    EXPECT_NE(p, nullptr);
    if (p && p->OrigIdxList()) {
      EXPECT_EQ(p->OrigIdxList()->Count(), 2);
    }
    // The grid is the dialog's, its header with the sort arrows.
    if (p && p->ListaCtrl()) {
      EXPECT_EQ(p->ListaCtrl()->OwnerForm(), &d);
      EXPECT_TRUE(p->ListaCtrl()->Header() && p->ListaCtrl()->Header()->Images());
    }
    // The note's bubble is drawn: a dark pixel somewhere in it.
    const QImage ohje = d.Ohje->Widget()->grab().toImage();
    bool tumma = false;
    for (int y = 0; y < ohje.height() && !tumma; ++y)
      for (int x = 0; x < ohje.width() && !tumma; ++x) tumma = qGray(ohje.pixel(x, y)) < 90;
    EXPECT_TRUE(tumma);
    return static_cast<int>(3);
  });
  EXPECT_EQ(ValitseArviointiKerrat(FKoulu, &FRyhmat), 3);
}

// Undefined groups: "Jatka" asks; yes goes on (7), no stops (3). Every
// group defined: "Peruuta" is disabled and "Jatka" gives 6 at once.
TEST_F(ValitseListastaTest, JatkaAsksWhileGroupsAreUndefined) {
  ASSERT_EQ(FRyhmat.Count(), 2);
  for (bool kylla : {true, false}) {
    SCOPED_TRACE(kylla ? "yes" : "no");
    FScript.ExpectModal(QStringLiteral("Valitse aineittaisille"), [&](TCustomForm& F) {
      auto& d = dynamic_cast<TValitseListastaDialog&>(F);
      EXPECT_TRUE(d.Peruuta->Enabled());
      Kysymys(kylla);
      d.Jatka->Click();
      return d.ModalResult();
    });
    EXPECT_EQ(ValitseArviointiKerrat(FKoulu, &FRyhmat), kylla ? 7 : 3);
  }
  FScript.ExpectModal(QStringLiteral("Valitse aineittaisille"), [&](TCustomForm& F) {
    auto& d = dynamic_cast<TValitseListastaDialog&>(F);
    Ryhma(0)->SetArviointiVali(MakeMurto(3, 1, true));
    Ryhma(1)->SetArviointiVali(MakeMurto(2, 1, true));
    d.PeruutusSaanto();
    EXPECT_FALSE(d.Peruuta->Enabled());
    // The close box leaves the dialog open while nothing is left to define.
    EXPECT_FALSE(d.CloseQuery());
    d.Jatka->Click();
    return d.ModalResult();
  });
  EXPECT_EQ(ValitseArviointiKerrat(FKoulu, &FRyhmat), 6);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

}  // namespace vakrivalitselistastatest
