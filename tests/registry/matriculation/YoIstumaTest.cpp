#include "registry/matriculation/YoIstuma.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "controls/enhctrls.h"
#include "platform/Grids.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "registry/register/HallintoTestSupport.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "support/FakeDemoData.h"
#include "support/TestSupport.h"

namespace {

using henkedittest::TRekRuutuFixture;

class YoIstumaTest : public TRekRuutuFixture {
 protected:
  TOppRekRuutu* Opiskelijat() {
    KayttajaOikeuksin("opphenk", QByteArray("\x01\x02\x05\x0f\x61", 5));
    Store().Put(QStringLiteral("KoulunTiedot"), 1, {{209, "kevät 2027"}});
    return Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  }
};

TEST_F(YoIstumaTest, TheWindowsStudentsGetSeatsInTheWindowsOrder) {
  auto* r = Opiskelijat();
  Ikkuna()->HaeRivi(QString(), 0);
  const TNumListBox* l = Ikkuna()->IsantaNimiLista();
  ASSERT_GT(l->Count(), 1);
  QStringList rivit;
  QString otsikko;
  Script.ExpectModal(QStringLiteral("YO-istumajärjestys"), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TYoIstumaForm&>(F);
    for (int i = 0; i < f.Lista->Count(); ++i) rivit << f.Lista->Items()->Strings(i);
    otsikko = f.Otsikko->Caption();
    EXPECT_EQ(f.OppAakkostus, r->Aakkostus());
    const QImage kuva = F.Widget()->grab().toImage();
    EXPECT_FALSE(kuva.isNull());
    kuva.save(testsupport::RenderPath(QStringLiteral("YoIstuma.png")));
    return static_cast<int>(mrOk);
  });
  r->FYoIstumaMenu->Click();
  ASSERT_EQ(rivit.size(), l->Count());
  EXPECT_EQ(rivit.first(), QStringLiteral("1.  ") + l->Items()->Strings(0));
  EXPECT_EQ(rivit.last(), QStringLiteral("%1.  %2").arg(l->Count()).arg(l->Items()->Strings(l->Count() - 1)));
  EXPECT_EQ(otsikko, QStringLiteral("Opiskelijoita %1").arg(l->Count()));
  EXPECT_TRUE(AliIkkunat().empty());
}

TEST_F(YoIstumaTest, NoStudentsNoSeatingOrder) {
  auto* r = Opiskelijat();
  Ikkuna()->IsantaNimiLista()->Clear();
  hallintotest::TKysymys viesti;
  hallintotest::Vastaa(Script, QStringLiteral("YO-istumajärjestys"), true, &viesti);
  r->FYoIstumaMenu->Click();
  EXPECT_EQ(viesti.Teksti, QStringLiteral("Ikkunassa ei ole opiskelijoita."));
  EXPECT_TRUE(AliIkkunat().empty());
}

// The registrations of the student shown: term, subject by its name,
// exemption fee and the left-out mark, one row each in the card's order;
// the window is the program-wide one while it is shown.
TEST_F(YoIstumaTest, TheShownStudentsRegistrationsAreListed) {
  auto* r = Opiskelijat();
  Ikkuna()->HaeRivi(QString(), 0);
  const int rivi = Ikkuna()->IsantaNimiLista()->FindIndex(1);
  ASSERT_GE(rivi, 0);
  Napsauta({rivi});
  QList<QStringList> solut;
  QString opiskelija;
  bool muuttuja = false;
  Script.ExpectModal(QStringLiteral("Ylioppilastutkinnon ilmoittautumistiedot"), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TYtlForm&>(F);
    muuttuja = YtlForm == &f;
    opiskelija = f.Opiskelija->Caption();
    for (int y = 0; y < f.Ilmoittautumiset->RowCount(); ++y) {
      QStringList rivi;
      for (int x = 0; x < f.Ilmoittautumiset->ColCount(); ++x) rivi << f.Ilmoittautumiset->Cells(x, y);
      solut << rivi;
    }
    const QRect ala = f.Rajoitus->Widget()->geometry();
    EXPECT_LE(ala.bottom(), f.Sulje->Widget()->geometry().top()) << "the notice stays above the button";
    const QImage kuva = F.Widget()->grab().toImage();
    EXPECT_FALSE(kuva.isNull());
    kuva.save(testsupport::RenderPath(QStringLiteral("YtlForm.png")));
    return static_cast<int>(mrOk);
  });
  r->FYtlMenuUlos->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(muuttuja);
  EXPECT_EQ(YtlForm, nullptr);
  EXPECT_EQ(opiskelija, Ikkuna()->IsantaNimiLista()->Items()->Strings(rivi));
  const QList<QStringList> odotetut = {
      {QStringLiteral("Kirjoitusaika"), QStringLiteral("Koe"), QStringLiteral("Erivapausmaksu"),
       QStringLiteral("Ei laskuteta")},
      {QStringLiteral("2027K"), QStringLiteral("EA Englanti, pitkä"), QString(), QString()},
      {QStringLiteral("2027K"), QStringLiteral("M Matematiikka, pitkä"), QStringLiteral("14,50"), QString()},
      {QStringLiteral("2026S"), QStringLiteral("BI Biologia"), QString(), QStringLiteral("Kyllä")}};
  EXPECT_EQ(solut, odotetut);
  EXPECT_TRUE(AliIkkunat().empty());
}

// A student without registrations shows one empty row; with no student
// chosen the command says so and opens nothing.
TEST_F(YoIstumaTest, NoRegistrationsOrNoStudent) {
  auto* r = Opiskelijat();
  Ikkuna()->HaeRivi(QString(), 0);
  const int rivi = Ikkuna()->IsantaNimiLista()->FindIndex(2);
  ASSERT_GE(rivi, 0);
  Napsauta({rivi});
  int rivit = -1;
  QString ensimmainen;
  Script.ExpectModal(QStringLiteral("Ylioppilastutkinnon ilmoittautumistiedot"), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TYtlForm&>(F);
    rivit = f.Ilmoittautumiset->RowCount();
    ensimmainen = f.Ilmoittautumiset->Cells(0, 1) + f.Ilmoittautumiset->Cells(1, 1);
    return static_cast<int>(mrOk);
  });
  r->FYtlMenuUlos->Click();
  EXPECT_EQ(rivit, 2);
  EXPECT_EQ(ensimmainen, QString());

  TNumListBox* l = Ikkuna()->IsantaNimiLista();
  for (int i = 0; i < l->Count(); ++i) l->SetSelected(i, false);
  l->SetItemIndex(-1);
  Ikkuna()->NimiListaClick(l);
  hallintotest::TKysymys viesti;
  hallintotest::Vastaa(Script, QStringLiteral("Ylioppilastutkinnon ilmoittautumistiedot"), true, &viesti);
  r->FYtlMenuUlos->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(viesti.Teksti, QStringLiteral("Valitse kortti"));
  EXPECT_TRUE(AliIkkunat().empty());
}

}  // namespace
