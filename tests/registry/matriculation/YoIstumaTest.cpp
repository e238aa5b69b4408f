#include "registry/matriculation/YoIstuma.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "controls/enhctrls.h"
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
  EXPECT_TRUE(r->AliIkkunat().empty());
}

TEST_F(YoIstumaTest, NoStudentsNoSeatingOrder) {
  auto* r = Opiskelijat();
  Ikkuna()->IsantaNimiLista()->Clear();
  hallintotest::TKysymys viesti;
  hallintotest::Vastaa(Script, QStringLiteral("YO-istumajärjestys"), true, &viesti);
  r->FYoIstumaMenu->Click();
  EXPECT_EQ(viesti.Teksti, QStringLiteral("Ikkunassa ei ole opiskelijoita."));
  EXPECT_TRUE(r->AliIkkunat().empty());
}

}  // namespace
