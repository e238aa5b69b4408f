// The register window's "Tulostearkisto" request reaches the print archive
// through the main screen's services: the archive of the chosen card opens
// modally with its printouts.
#include <gtest/gtest.h>

#include "mainscreen/PaaRuudunPalvelut.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusArkistoSave.h"
#include "print/TulostusEsikatseluForm.h"
#include "registry/register/RekRuutu.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/reporteditor/EsikatseluMDIForm.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"
#include "support/GlobalPrinterScope.h"

namespace tulostusarkistoavaustest {

// As a member the printer scope lasts for the whole test: it is made after the session of the base
// class and goes before it.
class TulostusArkistoAvausTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  testsupport::TGlobalPrinterScope FTulostin;
};

TEST_F(TulostusArkistoAvausTest, TheMainScreenOpensThePrintArchiveOfTheChosenCards) {
  TTulostusArkistoTallentaja w;
  w.SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  const QByteArray teksti("C2\nw1,0,0,2000,10000,0\nTTodistus\nZ12\nFArial\nM5000\nH500\nW5000\n");
  // One printout in field 1 of archive card 2: a name with its length, three bytes, the text
  // "10:00" with its length, the size of the content in four bytes, the content and a 16-bit zero.
  // The size is taken from teksti, so the content can be changed freely.
  Store().Put(QStringLiteral("OppHenk.tulark"), 2,
              {{1, fakeserver::Len16("Todistus") + fakeserver::Len16(QByteArray("\x0f\xd2\x22", 3)) +
                       fakeserver::Len16("10:00") + fakeserver::Int32Le(static_cast<int32_t>(teksti.size())) +
                       teksti + fakeserver::Int16Le(0)}});
  Kirjaudu(3);
  // Kept for the end of the test: the preview frame is the main form while it is open and has to
  // give the place back.
  TCustomForm* paaLomake = Application->MainForm();
  TPalvelujenAsennus palvelut;
  TRekRuutu rekisteri(nullptr);
  TRekAliIkkuna pyynto;
  pyynto.Luokka = QStringLiteral("TTulostusArkistoViewer");
  pyynto.Kanta = QStringLiteral("OppHenk");
  // For card 2 this gives "Berg Bertta", the start of the title expected below.
  pyynto.HakuRivi = QStringLiteral("K2+\" \"+K3");
  pyynto.Data = fakeserver::Int32Le(2);
  TInteractionScript script;
  QString info, esikatselu;
  script.ExpectModal(QStringLiteral("EsikatseluMDI"), [&](TCustomForm& f) {
    auto& kehys = dynamic_cast<TEsikatseluMDI&>(f);
    EXPECT_EQ(Application->MainForm(), &kehys);
    // Copied out here, since the frame is not there to ask once its modal run is over.
    info = kehys.InfoArea->Caption();
    if (kehys.Count() > 0) esikatselu = kehys.Forms(0)->TulosteNimi();
    return static_cast<int>(mrCancel);
  });
  EXPECT_TRUE(RekRuutuPalvelut().AvaaAliIkkuna(rekisteri, pyynto));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  // Shown with its one printout chosen and previewed.
  EXPECT_EQ(info, QStringLiteral("  1 / 1"));
  EXPECT_EQ(esikatselu, QStringLiteral("Berg Bertta - Todistus"));
  EXPECT_EQ(Application->MainForm(), paaLomake);

  // Another module's window is not the archive's business.
  pyynto.Luokka = QStringLiteral("TEiTunnettu");
  EXPECT_FALSE(RekRuutuPalvelut().AvaaAliIkkuna(rekisteri, pyynto));
}

}  // namespace tulostusarkistoavaustest
