// The student register window of the demo data opens the attachments
// window from its attachment button, listing the demo student's files.
#include <gtest/gtest.h>

#include "platform/Buttons.h"
#include "registry/cardeditor/LiiteFrm.h"
#include "registry/cardeditor/LiitteetCommon.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "support/FakeDemoLiitteet.h"

class LiiteRekRuutuTest : public henkedittest::TRekRuutuFixture {};

TEST_F(LiiteRekRuutuTest, TheAttachmentButtonListsTheDemoStudentsAttachments) {
  InstallFakeDemoLiitteet(FServer);
  Kirjaudu(1);
  TRekRuutu* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = r->Form();
  ASSERT_TRUE(w->LiiteBtn->Visible());
  Napsauta({Ikkuna()->NimiListaBox->FindIndex(1)});
  ASSERT_TRUE(w->LiiteBtn->Enabled());
  QStringList rivit;
  QString otsikko;
  bool lisays = false;
  Script.ExpectModal(QStringLiteral("LiiteForm"), [&](TCustomForm& f) {
    auto& l = dynamic_cast<TLiiteForm&>(f);
    otsikko = l.Caption();
    for (int i = 0; i < l.Grid()->Oliot()->Count(); ++i)
      rivit << static_cast<TLiiteItem*>(l.Grid()->Oliot()->Items(i))->LocalFile();
    lisays = l.LisaaBtn->Enabled();
    return static_cast<int>(mrCancel);
  });
  w->LiiteBtn->Click();
  EXPECT_EQ(rivit, QStringList({QStringLiteral("Erityisen tuen päätös.txt"), QStringLiteral("Päättötodistus.pdf")}));
  EXPECT_TRUE(otsikko.startsWith(QLatin1String("Liitteet - "))) << otsikko.toStdString();
  EXPECT_TRUE(lisays);
}
