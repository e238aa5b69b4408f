// The placement window's lesson, overlap, daily-count and missing-resource
// printouts over the demo school, run from the menu as a user would: one
// page of each in the preview and in a PDF, looked at as a picture.
#include <QDir>
#include <QFile>
#include <QProcess>

#include "SijFormTestSupport.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/Menus.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/reports/EsikatseluKuva.h"
#include "vakri/reports/VakriPrint.h"

namespace {

using namespace sijformtest;

class SijTuntiRaportitTest : public SijFormTest {
 protected:
  testsupport::TGlobalPrinterScope FTulostin;
  void TearDown() override {
    for (int i = Screen->FormCount() - 1; i >= 0; --i)
      if (auto* e = dynamic_cast<TEsikatseluForm*>(Screen->Forms(i))) e->Close();
    Application->ProcessMessages();
    UnohdaTulosteValinnat();
    SijFormTest::TearDown();
  }
  TMenuItem* Kohta(const char* Nimi) const {
    return dynamic_cast<TMenuItem*>(W->FindComponent(QString::fromLatin1(Nimi)));
  }
  static TEsikatseluForm* Esikatselu() {
    for (int i = Screen->FormCount() - 1; i >= 0; --i)
      if (auto* e = dynamic_cast<TEsikatseluForm*>(Screen->Forms(i)); e && e->Visible()) return e;
    return nullptr;
  }
};

struct TRaportti {
  const char* Kohta;
  const char* Nimi;
  const char* Otsikko;  // the dialog's caption starts with it
};
const TRaportti SijRaportit[] = {
    {"TulostaTuntiTaulukko", "tuntitaulukko", "Tuntitaulukko"},
    {"TulostaTuntiLista", "tuntilista", "Tuntilistaus"},
    {"TulostaPaallekkaisyydet", "sijtuplat", "Päällekkäisyydet sijoittelussa"},
    {"TulostaOppKapasiteetit", "kapasiteetti", "Jaksojen päiväkohtaiset opiskelijamäärät"},
    {"TulostaTyhjatRes", "tyhjatres", "Resursseja puuttuu"},
};

TEST_F(SijTuntiRaportitTest, EachPrintoutShowsTheDemoSchoolInThePreview) {
  TVakriIkkunaPalvelut palvelut;
  TVakriPalvelutScope scope(palvelut);
  Avaa();
  W->TulosteetMenu()->Click();
  for (const TRaportti& r : SijRaportit) {
    SCOPED_TRACE(r.Nimi);
    ASSERT_NE(Kohta(r.Kohta), nullptr);
    EXPECT_TRUE(Kohta(r.Kohta)->Enabled());
    FScript.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
      auto& v = static_cast<TTulostusValintaForm&>(f);
      EXPECT_TRUE(v.Caption().startsWith(QString::fromUtf8(r.Otsikko))) << v.Caption().toStdString();
      v.Esikatseluun->Click();
      return v.ModalResult();
    });
    Kohta(r.Kohta)->Click();
    ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    TEsikatseluForm* e = Esikatselu();
    ASSERT_NE(e, nullptr) << "a preview with a page";
    TBitmap kuva;
    EsikatseluSivunKuva(e, 1, QString::fromLatin1(r.Nimi) + QStringLiteral(".png"), kuva);
    e->Close();
    Application->ProcessMessages();
    ASSERT_GT(kuva.Width(), 500);
    // The title at the top left, the body's text below the header.
    EXPECT_GT(TummatPisteetMm(kuva, 5, 5, 150, 25), 100) << "the title";
    EXPECT_GT(TummatPisteetMm(kuva, 5, 25, kuva.Width() * 25.4 / 96, 120), 300) << "the body";
  }
}

TEST_F(SijTuntiRaportitTest, EachPrintoutWritesAPdfPage) {
  TVakriIkkunaPalvelut palvelut;
  TVakriPalvelutScope scope(palvelut);
  Avaa();
  W->TulosteetMenu()->Click();
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("sijraportit"));
  for (const TRaportti& r : SijRaportit) {
    SCOPED_TRACE(r.Nimi);
    const QString pdf = QDir(kansio).filePath(QString::fromLatin1(r.Nimi) + QStringLiteral(".pdf"));
    FScript.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
      auto& v = static_cast<TTulostusValintaForm&>(f);
      FScript.ExpectSaveFile(QString(), pdf);
      v.TulostusTapaTab->SetTabIndex(1);
      v.TulostusTapaTabChange(v.TulostusTapaTab);
      v.Tiedostomuoto->SetItemIndex(0);
      v.KirjoittimelleClick(v.Kirjoittimelle);
      return v.ModalResult();
    });
    Kohta(r.Kohta)->Click();
    ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString png = QDir(kansio).filePath(QString::fromLatin1(r.Nimi));
    if (QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"), QStringLiteral("1"),
                           QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), pdf, png}) != 0)
      GTEST_SKIP() << "no pdftoppm";
    TBitmap kuva;
    kuva.LoadFromFile(png + QStringLiteral(".png"));
    ASSERT_GT(kuva.Width(), 500);
    EXPECT_GT(TummatPisteetMm(kuva, 5, 25, kuva.Width() * 25.4 / 96, 120), 300) << "the body";
  }
}

}  // namespace
