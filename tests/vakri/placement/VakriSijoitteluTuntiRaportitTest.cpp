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
#include "Utils/pvmutils.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/reports/EsikatseluKuva.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/reports/VakriPrint.h"

namespace {

using namespace sijformtest;

// Valmistele changes the school's model first, then Avaa opens the window and each row of
// SijRaportit goes through its menu item. The answers to the print dialog are queued in FScript
// before the click that opens it. The outcome is judged as a picture: dark dots are counted in
// areas given in millimetres, so the tests tell a filled page from an empty one without depending
// on exact text.
class SijTuntiRaportitTest : public SijFormTest {
 protected:
  testsupport::TGlobalPrinterScope FTulostin;
  void TearDown() override {
    // Counting down keeps the remaining indexes valid if Close takes a form out of the list. This
    // also closes a preview that a failed assertion left open.
    for (int i = Screen->FormCount() - 1; i >= 0; --i)
      if (auto* e = dynamic_cast<TEsikatseluForm*>(Screen->Forms(i))) e->Close();
    Application->ProcessMessages();
    UnohdaTulosteValinnat();
    SijFormTest::TearDown();
  }
  // The showcase's class lessons get their dates, as in the running demo,
  // and 7A's second placed lesson moves onto its first without its room: an
  // overlap of the class's students and a lesson lacking a room.
  void Valmistele() {
    TPalkki* eka = nullptr;
    for (int i = 0; i < K->Palkit()->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i);
      if (!p || !p->IsSijoitus() || !p->Jakso()) continue;
      // Every placed bar with a period and no dates gets them here, before the next line narrows
      // the search to the class. The first bar's dates are thus filled in before they are copied
      // to the moved one.
      if (p->Paivat.empty()) PvmArrayFilterWeekday(p->Jakso()->Paivat(), p->Paivat, p->Paiva());
      // Only the head of a chain counts, in the autumn period and of the shown class.
      if (p->KetjuPrev || p->Jakso() != Syksy || !p->Ryhma() || p->Ryhma()->LkCaption() != Luokka->Caption()) continue;
      if (!eka) {
        eka = p;
      } else if (!Siirretty) {
        // Day, start, length and dates all come from the first bar, so the two coincide by weekday
        // as well as by date. The grid lessons are cleared because they belonged to the old place.
        // Once Siirretty is set no other bar is moved, but the loop runs on to date the rest.
        p->SetPaiva(static_cast<uint16_t>(eka->Paiva()));
        p->SetAlkaa(static_cast<uint16_t>(eka->SijoitusAlkaa()));
        p->SetMinuutteja(eka->SijoitusMinuutteja());
        p->GridTunnit()->Clear();
        p->Paivat = eka->Paivat;
        Siirretty = p;
      }
    }
    ASSERT_NE(Siirretty, nullptr);
    // The moved lesson lost its room.
    std::vector<TResurssi*> huoneet;
    // The rooms are gathered first and removed afterwards, so that the removal cannot shift the
    // list while it is being indexed.
    for (int i = 0; i < Siirretty->MuutResurssit()->Count(); ++i)
      if (auto* r = dynamic_cast<TResurssi*>(VakriOlio(Siirretty->MuutResurssit()->Items(i)));
          r && r->Tyyppi() == vakrityyppi::Huone)
        huoneet.push_back(r);
    for (TResurssi* r : huoneet) Siirretty->DelResurssi(r);
    K->HandleChanges();
  }
  // Null until Valmistele has moved a bar; it also serves there as the mark that one move is
  // enough.
  TPalkki* Siirretty = nullptr;
  TMenuItem* Kohta(const char* Nimi) const {
    return dynamic_cast<TMenuItem*>(W->FindComponent(QString::fromLatin1(Nimi)));
  }
  // The search starts from the end of the form list and passes over hidden forms, so a closed
  // preview still listed is not taken. Null means that no preview is showing.
  static TEsikatseluForm* Esikatselu() {
    for (int i = Screen->FormCount() - 1; i >= 0; --i)
      if (auto* e = dynamic_cast<TEsikatseluForm*>(Screen->Forms(i)); e && e->Visible()) return e;
    return nullptr;
  }
};

// Kohta is the menu item's component name and Nimi the base name of the picture and PDF files, so
// it must differ between rows. Both are read as Latin-1, Otsikko as UTF-8 because of its accented
// letters.
struct TSijRaportti {
  const char* Kohta;
  const char* Nimi;
  const char* Otsikko;  // in the dialog's caption
};
const TSijRaportti SijRaportit[] = {
    {"TulostaTuntiTaulukko", "tuntitaulukko", "Tuntitaulukko"},
    {"TulostaTuntiLista", "tuntilista", "Tuntilistaus"},
    {"TulostaPaallekkaisyydet", "sijtuplat", "Päällekkäisyydet sijoittelussa"},
    {"TulostaOppKapasiteetit", "kapasiteetti", "Jaksojen päiväkohtaiset opiskelijamäärät"},
    {"TulostaTyhjatRes", "tyhjatres", "Resursseja puuttuu"},
};

TEST_F(SijTuntiRaportitTest, EachPrintoutShowsTheDemoSchoolInThePreview) {
  TVakriIkkunaPalvelut palvelut;
  TVakriPalvelutScope scope(palvelut);
  Valmistele();
  Avaa();
  W->TulosteetMenu()->Click();
  for (const TSijRaportti& r : SijRaportit) {
    SCOPED_TRACE(r.Nimi);
    ASSERT_NE(Kohta(r.Kohta), nullptr);
    EXPECT_TRUE(Kohta(r.Kohta)->Enabled());
    // Queued before the click below, which returns only when the dialog has been answered.
    FScript.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
      auto& v = static_cast<TTulostusValintaForm&>(f);
      EXPECT_TRUE(v.Caption().contains(QString::fromUtf8(r.Otsikko))) << v.Caption().toStdString();
      // A maximum the class's days exceed.
      if (TEdit* max = VakriTulostusSivu(&v)->Edit(QStringLiteral("VakriOppKapasiteetti_Max")); max && max->Visible())
        max->SetText(QStringLiteral("2"));
      v.Esikatseluun->Click();
      return v.ModalResult();
    });
    Kohta(r.Kohta)->Click();
    ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    TEsikatseluForm* e = Esikatselu();
    ASSERT_NE(e, nullptr) << "a preview with a page";
    TBitmap kuva;
    EsikatseluSivunKuva(e, 1, QString::fromLatin1(r.Nimi) + QStringLiteral(".png"), kuva);
    // Closed within the round, so that the next one cannot mistake this preview for its own.
    e->Close();
    Application->ProcessMessages();
    ASSERT_GT(kuva.Width(), 500);
    // The title at the top left, the body's text below the header.
    EXPECT_GT(TummatPisteetMm(kuva, 5, 5, 150, 25), 100) << "the title";
    // The picture's width is turned from dots at 96 to the inch into millimetres: 794 dots give
    // 794 * 25.4 / 96, about 210 mm, the width of an A4 page.
    EXPECT_GT(TummatPisteetMm(kuva, 5, 25, kuva.Width() * 25.4 / 96, 120), 300) << "the body";
  }
}

TEST_F(SijTuntiRaportitTest, EachPrintoutWritesAPdfPage) {
  TVakriIkkunaPalvelut palvelut;
  TVakriPalvelutScope scope(palvelut);
  Valmistele();
  Avaa();
  W->TulosteetMenu()->Click();
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("sijraportit"));
  for (const TSijRaportti& r : SijRaportit) {
    SCOPED_TRACE(r.Nimi);
    const QString pdf = QDir(kansio).filePath(QString::fromLatin1(r.Nimi) + QStringLiteral(".pdf"));
    FScript.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
      auto& v = static_cast<TTulostusValintaForm&>(f);
      // The file question comes up while the dialog is still handling its print button, so its
      // answer has to be queued in here before that click.
      FScript.ExpectSaveFile(QString(), pdf);
      // The tab is set first, then its change handler is called by hand, and only then is the file
      // format chosen and the printing started.
      v.TulostusTapaTab->SetTabIndex(1);
      v.TulostusTapaTabChange(v.TulostusTapaTab);
      v.Tiedostomuoto->SetItemIndex(0);
      v.KirjoittimelleClick(v.Kirjoittimelle);
      return v.ModalResult();
    });
    Kohta(r.Kohta)->Click();
    ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    // The name has no extension, since pdftoppm adds ".png" to it itself; with -singlefile no page
    // number is added.
    const QString png = QDir(kansio).filePath(QString::fromLatin1(r.Nimi));
    // A program that cannot be started also gives a non-zero result. The skip leaves the whole
    // test, so the remaining rows are not run then.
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
