// The pick-one dialogs of saved printouts and summaries on the demo
// registry: the owner-school combo as the demo users get it, picked with the
// mouse.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QStringList>

#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "platform/StdCtrls.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/Syote.h"

namespace pickcodedemotest {

class PickCodeDemoTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  static QStringList Koulut(TPickOne& F) {
    QStringList r;
    for (int i = 0; i < F.OmistajaCbo->Count(); ++i)
      r << QStringLiteral("%1 %2").arg(F.OmistajaCbo->GetNum(i)).arg(F.OmistajaCbo->Items()->Strings(i));
    return r;
  }
};

// The administrator (card 3, every right) gets every school of the demo;
// the picked school narrows the list to its printouts. The teacher (card 1)
// has neither right 134 nor a community: no owner choice.
TEST_F(PickCodeDemoTest, TheAdministratorPicksAnOwnerSchool) {
  struct TTapaus {
    const char* Nimi;
    bool Tyypit;
    TPickOneCaller Kutsuja;
    const char* Otsikko;
  };
  const TTapaus tapaukset[] = {
      {"printout picker", true, PCEditori, "Tulosteet koulusta:"},
      {"summary picker", false, PCArvYhteenveto, "Arviointiyhteenvedot koulusta:"},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Kirjaudu(3);
    std::unique_ptr<TPickOne> f(t.Tyypit ? new TPickOneTuloste(nullptr) : new TPickOne(nullptr));
    f->SetCaller(t.Kutsuja);
    f->SetKanta(QStringLiteral("OppHenk.tul"));
    f->SetHakuAakkostus(QStringLiteral("K2"));
    f->SetHakuRivi(QString());
    ASSERT_TRUE(f->OmistajaGrp->Visible());
    EXPECT_EQ(f->OmistajaGrp->Caption(), QString::fromUtf8(t.Otsikko));
    EXPECT_EQ(Koulut(*f), QStringList({"0 ", "1 DEMO", "2 DLUK"}));

    f->Show();
    auto* combo = qobject_cast<QComboBox*>(f->OmistajaCbo->Widget());
    ASSERT_TRUE(testsupport::ValitseListasta(combo, QStringLiteral("DEMO")));
    EXPECT_EQ(f->OmistajaCbo->AbsIndex(), 1);
    EXPECT_EQ(f->OmistajaCbo->Text(), QStringLiteral("DEMO"));
    EXPECT_TRUE(f->ValLista()->ViimeHaku().contains(QStringLiteral("K15^V1=1")))
        << f->ValLista()->ViimeHaku().toStdString();
    f->Hide();

    Kirjaudu(1);
    std::unique_ptr<TPickOne> opettaja(new TPickOne(nullptr));
    opettaja->SetCaller(t.Kutsuja);
    opettaja->SetKanta(QStringLiteral("OppHenk.tul"));
    EXPECT_FALSE(opettaja->OmistajaGrp->Visible());
  }
}

}  // namespace pickcodedemotest
