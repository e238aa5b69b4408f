// The transfer job base and its dialog with a job of scripted cards: the
// result message, the error and information lists and their summary, the
// saving of rows and the check list.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "Utils/utils.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/national/SiirtoTestSupport.h"

namespace {

using namespace siirtotest;
using testsupport::ReadAll;
using testsupport::WriteFile;

// A job over scripted cards: each gives its row and reports its errors
// with the card loaded, as the real jobs do.
class TKoeSiirto : public TCustomSiirto {
 public:
  // Nro is the key by which the job asks for the row. An empty Rivi gives no row, so a card can
  // report errors and add nothing to the result.
  struct TKortti {
    int32_t Nro;
    QString SNimi;
    QString ENimet;
    QString Rivi;
    QStringList Virheet;
  };
  std::vector<TKortti> Kortit;
  // Written into the printer's state when the rows have been printed.
  TVirtualPrinterOrientation Suunta = vpoPortrait;
  int Loppuja = 0;

  // Lists the cards to go through and sets their count. The list is emptied first, so a second run
  // on the same job follows the Kortit of that moment.
  void Hae() override {
    FLista.clear();
    for (const TKortti& k : Kortit) FLista.push_back({k.Nro, k.SNimi});
    FLkm = static_cast<int32_t>(FLista.size());
  }
  // Looks the card up by number, takes the first match and returns its row. A number that is not
  // in the script gives a null text and leaves the loaded card as it was.
  QString RakennaRivi(int32_t kortti) override {
    for (const TKortti& k : Kortit) {
      if (k.Nro != kortti) continue;
      // The new card replaces the one before and stays loaded after the return, which lets a test
      // add fields to it and question the job about them.
      FRekKortti = std::make_unique<TRekKortti>();
      FRekKortti->Clear();
      FRekKortti->AddText(2, k.SNimi);
      FRekKortti->AddText(3, k.ENimet);
      FRekKortti->Setkortti(k.Nro);
      // Errors come after the names and the number have been set, since AddError takes its prefix
      // from the loaded card: card 11 gives "Aalto Aino (11): ".
      for (const QString& v : k.Virheet) AddError(v);
      return k.Rivi;
    }
    return QString();
  }
  // Runs while the job still has the printer, so Suunta holds the orientation used for the rows;
  // after printing, only the one put back could be seen.
  void TulostaLoppu(TTulostusTauluSelkar*) override {
    ++Loppuja;
    Suunta = GlobalPrinter->GetOrientation();
  }
  using TCustomSiirto::FVirhe;
  using TCustomSiirto::FTiedotOk;
};

class SiirtoTest : public ::testing::Test {
 protected:
  // A dialog or message that was expected but never came fails the test here, so the tests need no
  // check of their own for it.
  void TearDown() override { EXPECT_TRUE(Script.Done()) << Script.Report().toStdString(); }

  TInteractionScript Script;
  TSiirtoPalvelut Palvelut;
  testsupport::TGlobalPrinterScope Kirjoitin;
};

TEST_F(SiirtoTest, ResultMessageCountsRowsAndErrorsAndTheButtonsFollow) {
  // Only a card with a text in its row counts as a row: Berg with an error and an empty row gives
  // 1 row and 1 error. The count decides between rivi and riviä, and any error changes the icon to
  // a warning.
  struct {
    const char* Kuvaus;
    std::vector<TKoeSiirto::TKortti> Kortit;
    QString Teksti;
    int Ikoni;
    bool Virheet, Tallenna;
  } const tapaukset[] = {
      {"no hits", {}, QStringLiteral("Tiedonsiirron tuloksena on 0 riviä."), IDI_INFORMATION, false, false},
      {"two rows",
       {{1, "Aalto", "Aino", "rivi 1", {}}, {2, "Berg", "Bertta", "rivi 2", {}}},
       QStringLiteral("Tiedonsiirron tuloksena on 2 riviä."),
       IDI_INFORMATION,
       false,
       true},
      {"a row and an error",
       {{1, "Aalto", "Aino", "rivi 1", {}}, {2, "Berg", "Bertta", "", {"Ei sukunimeä"}}},
       QStringLiteral("Tiedonsiirron tuloksena on 1 rivi.\nTiedonsiirto sisältää 1 virheen!"),
       IDI_WARNING,
       true,
       true},
      {"errors only",
       {{2, "Berg", "Bertta", "", {"Ei sukunimeä"}}},
       QStringLiteral("Tiedonsiirron tuloksena on 0 riviä.\nTiedonsiirto sisältää 1 virheen!"),
       IDI_WARNING,
       true,
       false},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    TKoeSiirto s;
    s.Kortit = t.Kortit;
    TTulosViesti tulos;
    // They begin as true, so that a false one afterwards must have been read from the dialog.
    bool virheet = true, tallenna = true, tulosta = true;
    Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
      // Before the first run there is nothing to list, save or print.
      EXPECT_FALSE(d.Virheet->Enabled());
      EXPECT_FALSE(d.Tallenna->Enabled());
      EXPECT_FALSE(d.Tulosta->Enabled());
      // The message must be expected before the click, because the whole run and its message
      // happen inside the click.
      OdotaTulos(Script, tulos);
      d.Siirra->Click();
      virheet = d.Virheet->Enabled();
      tallenna = d.Tallenna->Enabled();
      tulosta = d.Tulosta->Enabled();
    });
    // The line break of the message may be CR LF; it is reduced to LF so the expected texts can be
    // written with a plain one.
    EXPECT_EQ(tulos.Teksti.replace(QStringLiteral("\r\n"), QStringLiteral("\n")), t.Teksti);
    EXPECT_EQ(tulos.Ikoni, t.Ikoni);
    // The message offers its one choice, the summary of errors, only when there are errors.
    EXPECT_EQ(tulos.Valintoja, t.Virheet ? 1 : 0);
    EXPECT_EQ(virheet, t.Virheet);
    EXPECT_EQ(tallenna, t.Tallenna);
    // Printing follows the same rule as saving: both need at least one row. With errors only, the
    // error list can be opened while these two stay off.
    EXPECT_EQ(tulosta, t.Tallenna);
    EXPECT_TRUE(Palvelut.Listat.empty()) << "no list is shown unasked";
  }
}

TEST_F(SiirtoTest, ErrorsCarryTheirCardAndTheSummaryCountsEachText) {
  TKoeSiirto s;
  s.SetCaption(QStringLiteral("&Kela"));
  // The script gives "Ei sukunimeä" three times, "Ei etunimeä" twice and the two last texts once
  // each: seven errors in the list and four lines in the summary.
  s.Kortit = {{11, "Aalto", "Aino", "", {"Ei sukunimeä", "Ei etunimeä"}},
              {12, "Berg", "Bertta", "", {"Ei sukunimeä", "Ei etunimeä"}},
              {13, "Carlsson", "Carl", "", {"Ei sukunimeä"}},
              {14, "Dahl", "Dan", "", {"aaa", "Öö"}}};
  TTulosViesti tulos;
  Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
    // The last argument accepts the offer of the summary, which is therefore shown during the run,
    // before the click on the error button opens the full list.
    OdotaTulos(Script, tulos, true);
    d.Siirra->Click();
    d.Virheet->Click();
  });
  // The accelerator mark of the menu text is dropped, so the name can stand in headings.
  EXPECT_EQ(s.Caption(), QStringLiteral("Kela"));
  // The list keeps the order of the cards and, within a card, the order in which the errors were
  // reported.
  EXPECT_EQ(Virheet(s), QStringList({QStringLiteral("Aalto Aino (11): Ei sukunimeä"),
                                     QStringLiteral("Aalto Aino (11): Ei etunimeä"),
                                     QStringLiteral("Berg Bertta (12): Ei sukunimeä"),
                                     QStringLiteral("Berg Bertta (12): Ei etunimeä"),
                                     QStringLiteral("Carlsson Carl (13): Ei sukunimeä"),
                                     QStringLiteral("Dahl Dan (14): aaa"), QStringLiteral("Dahl Dan (14): Öö")}));
  // The summary (asked in the result message), then the list itself.
  ASSERT_EQ(Palvelut.Listat.size(), 2u);
  const auto& yhteenveto = Palvelut.Listat[0];
  EXPECT_TRUE(yhteenveto.Otsikko.contains(QStringLiteral("Yhteenveto"))) << yhteenveto.Otsikko.toStdString();
  // The column headings travel in the title, separated by a bar.
  EXPECT_TRUE(yhteenveto.Otsikko.contains(QStringLiteral("Virhe|Lkm"))) << yhteenveto.Otsikko.toStdString();
  ASSERT_EQ(yhteenveto.Rivit.size(), 4u);
  // Most frequent first; equal counts case-insensitively in Finnish order.
  EXPECT_EQ(yhteenveto.Rivit[0], QStringList({QStringLiteral("Ei sukunimeä"), QStringLiteral("3")}));
  EXPECT_EQ(yhteenveto.Rivit[1], QStringList({QStringLiteral("Ei etunimeä"), QStringLiteral("2")}));
  EXPECT_EQ(yhteenveto.Rivit[2], QStringList({QStringLiteral("aaa"), QStringLiteral("1")}));
  EXPECT_EQ(yhteenveto.Rivit[3], QStringList({QStringLiteral("Öö"), QStringLiteral("1")}));
  EXPECT_TRUE(Palvelut.Listat[1].Otsikko.startsWith(QStringLiteral("Kela"))) << Palvelut.Listat[1].Otsikko.toStdString();
  EXPECT_EQ(Palvelut.Listat[1].Rivit.size(), 7u);
}

TEST_F(SiirtoTest, EmptyErrorsAddNothingAndErrorsWithoutACardHaveNoPrefix) {
  TKoeSiirto s;
  // Cleared by hand so it can be seen that an empty text leaves the flag alone, while the real
  // error further down sets it.
  s.FVirhe = false;
  s.AddError(QString());
  EXPECT_EQ(s.ErrorCount(), 0);
  EXPECT_TRUE(s.VirheLista()->MainHeader().isEmpty()) << "no heading either";
  EXPECT_FALSE(s.FVirhe);
  EXPECT_TRUE(s.Virheet().empty());
  // The caption is given before the first real error, because the heading of the error list is
  // taken from it.
  s.SetCaption(QStringLiteral("Siirto"));
  s.AddError(QStringLiteral("Ilman korttia"));
  EXPECT_TRUE(s.FVirhe);
  EXPECT_EQ(s.VirheLista()->MainHeader(), QStringLiteral("Siirto"));
  // A card object without a number gives no prefix either.
  s.Kortit = {{0, "Nolla", "Kortti", "", {"Kortti nolla"}}};
  // Called directly, without a run: the job now has a card with names, but number 0 keeps them out
  // of the error's text.
  s.RakennaRivi(0);
  EXPECT_EQ(Virheet(s), QStringList({QStringLiteral("Ilman korttia"), QStringLiteral("Kortti nolla")}));
  EXPECT_EQ(KorttiEtuliite(&s, nullptr), QString());
  // An empty information line is still a line.
  s.AddInfo(QString());
  EXPECT_EQ(s.InfoLista()->ErrorCount(), 1);
  EXPECT_EQ(s.InfoLista()->MainHeader(), QStringLiteral("Siirto"));
}

TEST_F(SiirtoTest, ASecondRunStartsFromEmptyListsAndAClearedTiedotOkKeepsTheButtons) {
  TKoeSiirto s;
  s.Kortit = {{1, "Aalto", "Aino", "rivi", {"Virhe"}}};
  TTulosViesti tulos;
  bool tallenna = false, virheet = false;
  Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
    OdotaTulos(Script, tulos);
    d.Siirra->Click();
    // Added between the runs to give the information list something that the second run has to
    // remove.
    s.AddInfo(QStringLiteral("tieto"));
    // A failed ASSERT leaves only this lambda, not the test. It also shows that an information
    // line is not counted as an error.
    ASSERT_EQ(s.ErrorCount(), 1);
    // The next run has nothing: every list starts empty and the job says
    // so, so the buttons keep what the first run gave them.
    s.Kortit.clear();
    // Without this, a run that finds nothing would switch both buttons off, as the case with no
    // hits shows.
    s.FTiedotOk = false;
    OdotaTulos(Script, tulos);
    d.Siirra->Click();
    tallenna = d.Tallenna->Enabled();
    virheet = d.Virheet->Enabled();
  });
  EXPECT_EQ(s.ErrorCount(), 0);
  EXPECT_EQ(s.InfoLista()->ErrorCount(), 0);
  EXPECT_TRUE(s.Virheet().empty());
  EXPECT_EQ(s.GetSiirtoLkm(), 0);
  EXPECT_TRUE(tallenna);
  EXPECT_TRUE(virheet);
  // With no errors left the second message is plain information, although the error button is
  // still on from the first run.
  EXPECT_EQ(tulos.Ikoni, IDI_INFORMATION);
}

TEST_F(SiirtoTest, IgnoredRowsCountAndPrintButAreNotWritten) {
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("siirto-ignore"));
  const QString tiedosto = kansio + QStringLiteral("siirto.txt");
  TKoeSiirto s;
  // The middle row is exactly the mark that keeps a row out of the file. It is a row like the
  // others for the count, so the result message says 3 and the file has two.
  s.Kortit = {{1, "A", "A", "eka", {}}, {2, "B", "B", "#IGNORE#", {}}, {3, "C", "C", "kolmas", {}}};
  TTulosViesti tulos;
  Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
    OdotaTulos(Script, tulos);
    d.Siirra->Click();
    // The file name and then the message are expected in the order in which the click brings them.
    Script.ExpectSaveFile(QString(), tiedosto);
    OdotaViesti(Script, QStringLiteral("Tallennus tehty"));
    d.Tallenna->Click();
  });
  EXPECT_TRUE(tulos.Teksti.startsWith(QStringLiteral("Tiedonsiirron tuloksena on 3 riviä.")));
  EXPECT_EQ(s.GetSiirtoLkm(), 3);
  EXPECT_EQ(ReadAll(tiedosto), QByteArray("eka\r\nkolmas\r\n"));
}

TEST_F(SiirtoTest, SavedRowsMessageNamesTheWrittenCountAndTheFile) {
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("siirto-viesti"));
  const QString tiedosto = kansio + QStringLiteral("siirto.txt");
  TKoeSiirto s;
  s.Kortit = {{1, "A", "A", "eka", {}}, {2, "B", "B", "#IGNORE#", {}}};
  TTulosViesti tulos;
  // The job's handlers are called directly here, with no dialog open and no sender, and the result
  // message comes all the same.
  OdotaTulos(Script, tulos);
  s.SiirraClick(nullptr);
  Script.ExpectSaveFile(QString(), tiedosto);
  // The job holds two rows and one of them is ignored, so the message says 1, the number written,
  // and not the 2 of the result message.
  OdotaViesti(Script, QStringLiteral("Tallennus tehty"), QStringLiteral("1 rivi talletettu tiedostoon ") + tiedosto);
  s.TallennaClick(nullptr);
  // Cancelling the save dialog writes nothing and says nothing.
  QFile::remove(tiedosto);
  // An empty name answers the save dialog as its cancel button would. No message is expected after
  // it.
  Script.ExpectSaveFile(QString(), QString());
  s.TallennaClick(nullptr);
  EXPECT_FALSE(QFile::exists(tiedosto));
  // With no rows nothing is asked at all.
  s.SiirtoLista()->Clear();
  s.TallennaClick(nullptr);
}

TEST_F(SiirtoTest, AFileThatCannotBeCreatedKeepsTheRowsAndAnOldFile) {
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("siirto-luku"));
  TKoeSiirto s;
  s.Kortit = {{1, "A", "A", "uusi rivi", {}}};
  TTulosViesti tulos;
  OdotaTulos(Script, tulos);
  s.SiirraClick(nullptr);
  // A folder that does not exist and cannot be made (below a file).
  WriteFile(kansio + QStringLiteral("tiedosto"), "x");
  Script.ExpectSaveFile(QString(), kansio + QStringLiteral("tiedosto/alla/siirto.txt"));
  OdotaViesti(Script, QStringLiteral("Virhe tallennuksessa"), QStringLiteral("Siirtotiedostoa ei voi luoda."));
  s.TallennaClick(nullptr);
  // A failed save does not touch the result, so the user can try another file without a new run.
  EXPECT_EQ(Rivit(s), QStringList({QStringLiteral("uusi rivi")}));

  // A write that fails part-way leaves the old file as it was and no
  // temporary file beside it.
  const QString vanha = kansio + QStringLiteral("vanha.txt");
  WriteFile(vanha, "vanha sisältö\r\n");
  class TKatkeava : public TKoeSiirto {
   public:
    // Throws in the closing step, when the writing of the file has already begun.
    void KirjoitaLoppu() override { throw Exception(QStringLiteral("levy täynnä")); }
  } k;
  k.Kortit = s.Kortit;
  OdotaTulos(Script, tulos);
  k.SiirraClick(nullptr);
  Script.ExpectSaveFile(QString(), vanha);
  // Unlike a file that cannot be created, this failure is not turned into a message: the exception
  // leaves the click handler.
  EXPECT_THROW(k.TallennaClick(nullptr), Exception);
  EXPECT_EQ(ReadAll(vanha), QByteArray("vanha sisältö\r\n"));
  // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
  EXPECT_EQ(QDir(kansio).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("tiedosto"), QStringLiteral("vanha.txt")}));
}

// The register window the job was started from, away from the screen's
// centre where the job's own dialog stands.
class TKoeRekRuutu : public THenkEditIsanta {
 public:
  // The centre of this window is at 270, 230, the point on which the messages are expected.
  TKoeRekRuutu() { Ikkuna.SetBounds(20, 30, 500, 400); }
  bool IsantaReadOnly() const override { return false; }
  TNumListBox* IsantaNimiLista() const override { return nullptr; }
  void ValitseKortti(int32_t) override {}
  // The job gets the window from here and centres its messages on it; the other members only
  // satisfy the interface.
  TCustomForm* IsantaIkkuna() override { return &Ikkuna; }
  TForm Ikkuna;
};

// Both messages of saving stand centred on the register window, whichever
// window is active, with their icons.
TEST_F(SiirtoTest, SaveMessagesAreCentredOnTheRegisterWindow) {
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("siirto-keskelle"));
  // A plain file under this name makes the path of the second case impossible to create.
  WriteFile(kansio + QStringLiteral("tiedosto"), "x");
  const struct {
    const char* Kuvaus;
    QString Tiedosto, Otsikko, Teksti;
    int Ikoni;
  } tapaukset[] = {
      {"saved", kansio + QStringLiteral("siirto.txt"), QStringLiteral("Tallennus tehty"),
       QStringLiteral("1 rivi talletettu tiedostoon ") + kansio + QStringLiteral("siirto.txt"), IDI_INFORMATION},
      {"cannot be created", kansio + QStringLiteral("tiedosto/alla/siirto.txt"), QStringLiteral("Virhe tallennuksessa"),
       QStringLiteral("Siirtotiedostoa ei voi luoda."), IDI_ERROR},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    // Declared before the job, which is given its address, so that the window is still there when
    // the job is destroyed.
    TKoeRekRuutu ruutu;
    TKoeSiirto s;
    s.SetRekRuutu(&ruutu);
    s.Kortit = {{1, "A", "A", "rivi", {}}};
    TTulosViesti tulos;
    TSiirtoViesti viesti;
    Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
      OdotaTulos(Script, tulos);
      // The buttons are pressed with mouse events on their widgets, so the job's own dialog is in
      // use while the messages are placed on the register window.
      QTest::mouseClick(d.Siirra->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
      Script.ExpectSaveFile(QString(), t.Tiedosto);
      OdotaViesti(Script, t.Otsikko, t.Teksti, &viesti);
      QTest::mouseClick(d.Tallenna->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    });
    EXPECT_EQ(viesti.Ikoni, t.Ikoni);
    // A width of zero would mean that no message box was measured, and the sums below would then
    // be meaningless.
    ASSERT_GT(viesti.Leveys, 0);
    // The box was centred before it laid out its buttons, which may
    // change its size a little; the screen's centre is far from here.
    TForm& r = ruutu.Ikkuna;
    EXPECT_NEAR(viesti.Vasen + viesti.Leveys / 2, r.Left() + r.Width() / 2, 20);
    EXPECT_NEAR(viesti.Yla + viesti.Korkeus / 2, r.Top() + r.Height() / 2, 20);
  }
}

TEST_F(SiirtoTest, CheckListTurnsToLandscapeAboveSeventyFiveCharacters) {
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("siirto-tulostus"));
  // The limit itself stays in portrait: a longest row of 75 characters does not turn the page, 76
  // does.
  struct {
    int Pituus;
    TVirtualPrinterOrientation Suunta;
  } const tapaukset[] = {{75, vpoPortrait}, {76, vpoLandscape}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Pituus);
    // Each case starts from portrait, so landscape in the second one can only come from the job.
    GlobalPrinter->SetOrientation(vpoPortrait);
    TKoeSiirto s;
    s.SetCaption(QStringLiteral("Tarkistus"));
    // The longest row decides for the whole list; the short second row neither lowers the measure
    // nor turns its own page.
    s.Kortit = {{1, "A", "A", QString(t.Pituus, QLatin1Char('x')), {}}, {2, "B", "B", QStringLiteral("lyhyt"), {}}};
    TTulosViesti tulos;
    OdotaTulos(Script, tulos);
    s.SiirraClick(nullptr);
    EXPECT_EQ(s.MaxRiviPituus(), t.Pituus);
    // Destination and file are what the print dialog would have given, so they have to be set
    // before the print click.
    Palvelut.Kohde = HtmlTiedosto;
    // The length is part of the name, so the second case cannot read the page printed by the
    // first.
    Palvelut.Tiedosto = kansio + QStringLiteral("lista%1.html").arg(t.Pituus);
    s.TulostaClick(nullptr);
    EXPECT_EQ(s.Loppuja, 1);
    // The orientation noted while printing is compared first and the one left on the printer
    // afterwards, which tells turning the page apart from putting it back.
    EXPECT_EQ(s.Suunta, t.Suunta);
    EXPECT_EQ(GlobalPrinter->GetOrientation(), vpoPortrait) << "the orientation is put back";
    const QString html = QString::fromUtf8(ReadAll(Palvelut.Tiedosto));
    EXPECT_TRUE(html.contains(QStringLiteral("Tarkistus")));
    EXPECT_TRUE(html.contains(QStringLiteral("lyhyt")));
  }
  // To PDF: the whole title and the rows.
  {
    TKoeSiirto s;
    s.SetCaption(QStringLiteral("Opiskelutietojen siirto (2. aste)"));
    // Sixteen characters of row start and 140 letters x make a row of 156, far above the limit of
    // 75.
    s.Kortit = {{1, "A", "A", QStringLiteral("K01234         T") + QString(140, QLatin1Char('x')), {}}};
    TTulosViesti tulos;
    OdotaTulos(Script, tulos);
    s.SiirraClick(nullptr);
    Palvelut.Kohde = PdfTiedosto;
    Palvelut.Tiedosto = kansio + QStringLiteral("lista.pdf");
    s.TulostaClick(nullptr);
    // The dash sends the text of the PDF to standard output. The test needs pdftotext on the
    // machine and stops here if it fails, since there would be no text to examine.
    const TAjo teksti = Aja(QStringLiteral("pdftotext"), {Palvelut.Tiedosto, QStringLiteral("-")});
    ASSERT_EQ(teksti.Koodi, 0) << teksti.Virhe.toStdString();
    EXPECT_TRUE(QString::fromUtf8(teksti.Ulos).contains(QStringLiteral("Opiskelutietojen siirto (2. aste)")))
        << teksti.Ulos.toStdString();
    EXPECT_TRUE(QString::fromUtf8(teksti.Ulos).contains(QStringLiteral("K01234"))) << teksti.Ulos.toStdString();
    // 156 Courier characters are wider than a landscape page: the rest of the row goes on a page of its
    // own (a glyph cut by the edge shows on both), nothing is lost.
    EXPECT_GE(QString::fromUtf8(teksti.Ulos).count(QLatin1Char('x')), 140) << teksti.Ulos.toStdString();
    // Draws the first page as a picture for looking at; its result is not checked.
    Aja(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
                                     QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                     Palvelut.Tiedosto, testsupport::RenderPath(QStringLiteral("siirto-tarkistuslista"))});
  }
  // A cancelled print dialog prints nothing.
  TKoeSiirto s;
  s.Kortit = {{1, "A", "A", QStringLiteral("rivi"), {}}};
  TTulosViesti tulos;
  OdotaTulos(Script, tulos);
  s.SiirraClick(nullptr);
  // The job's closing step is not reached when the dialog is refused, so its counter stays at
  // zero.
  Palvelut.Kohde = Hylkaa;
  s.TulostaClick(nullptr);
  EXPECT_EQ(s.Loppuja, 0);
}

TEST_F(SiirtoTest, ServerErrorCardShowsItsLinesInTwoColumns) {
  // Builds the kind of card the server returns: one line of the list in each field, with the
  // fields numbered from 1.
  auto kortti = [](const std::vector<QByteArray>& Kentat) {
    TRekKorttiBase k;
    k.Clear();
    for (size_t i = 0; i < Kentat.size(); ++i) k.Add(static_cast<int32_t>(i + 1), Kentat[i]);
    return k.Data();
  };
  // Two forms of nothing: no data at all, and the data of a card without fields.
  ShowKorttiVirheet(QStringLiteral("Otsikko"), QStringLiteral("Eka"), QStringLiteral("Toka"), QByteArray());
  ShowKorttiVirheet(QStringLiteral("Otsikko"), QStringLiteral("Eka"), QStringLiteral("Toka"), kortti({}));
  EXPECT_TRUE(Palvelut.Listat.empty()) << "an empty list shows nothing";
  // Each field is divided at its comma into the two columns. In the second line the quotes keep
  // "Kemia, syventävä" whole and only the comma after them divides; the third has no comma and
  // gives a row of one cell.
  ShowKorttiVirheet(QStringLiteral("Seuraavia kursseja ei voitu poistaa, koska ne ovat käytössä."),
                    QStringLiteral("Poistettava kurssi"), QStringLiteral("Käytössä opsissa / opiskelijan hopsissa"),
                    kortti({"Matematiikka 1,12", "\"Kemia, syventävä\",7", "Yksin", QByteArray("\xc4idinkieli,3")}));
  ASSERT_EQ(Palvelut.Listat.size(), 1u);
  const auto& l = Palvelut.Listat[0];
  EXPECT_TRUE(l.Otsikko.contains(QStringLiteral("Seuraavia kursseja ei voitu poistaa")));
  // The title carries both column headings after the explanation, joined with a bar.
  EXPECT_TRUE(l.Otsikko.contains(QStringLiteral("Poistettava kurssi|Käytössä opsissa / opiskelijan hopsissa")));
  ASSERT_EQ(l.Rivit.size(), 4u);
  EXPECT_EQ(l.Rivit[0], QStringList({QStringLiteral("Matematiikka 1"), QStringLiteral("12")}));
  EXPECT_EQ(l.Rivit[1], QStringList({QStringLiteral("Kemia, syventävä"), QStringLiteral("7")}));
  EXPECT_EQ(l.Rivit[2], QStringList({QStringLiteral("Yksin")}));
  EXPECT_EQ(l.Rivit[3], QStringList({QStringLiteral("Äidinkieli"), QStringLiteral("3")})) << "Windows-1252 bytes";
}

// The dialog as drawn at 96 dpi: the instruction above, the run button
// over its lower edge, four buttons in a row.
TEST_F(SiirtoTest, DialogLayout) {
  TKoeSiirto s;
  s.SetCaption(QStringLiteral("Opiskelutietojen siirto"));
  QImage kuva;
  QRect siirra, paluu;
  QString siirraTeksti;
  Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
    d.SetOhje(QStringLiteral("Tämä toiminto tekee tiedonsiirron."));
    EXPECT_EQ(d.ClientWidth(), 361);
    EXPECT_EQ(d.ClientHeight(), 145);
    EXPECT_EQ(d.Caption(), QStringLiteral("Opiskelutietojen siirto"));
    // The places are copied while the dialog is open and compared after it has closed.
    siirra = QRect(d.Siirra->Left(), d.Siirra->Top(), d.Siirra->Width(), d.Siirra->Height());
    paluu = QRect(d.Paluu->Left(), d.Paluu->Top(), d.Paluu->Width(), d.Paluu->Height());
    siirraTeksti = d.Siirra->Caption();
    // Draws the dialog into a picture, from which colours and text can be checked; the saved copy
    // is for looking at.
    kuva = d.Widget()->grab().toImage();
    kuva.save(testsupport::RenderPath(QStringLiteral("siirto-dialogi.png")));
  });
  // 128 and half of 105 make 180.5, half of the client width 361: the run button is centred.
  EXPECT_EQ(siirra, QRect(128, 84, 105, 25));
  // 272 + 81 = 353 leaves 8 pixels to the right edge, and 116 + 25 = 141 leaves 4 to the lower
  // one.
  EXPECT_EQ(paluu, QRect(272, 116, 81, 25));
  EXPECT_EQ(siirraTeksti, QStringLiteral("Tee tiedonsiirto"));
  ASSERT_FALSE(kuva.isNull());
  // The memo has the dialog's face colour: no white field behind the text.
  const QColor tausta = kuva.pixelColor(12, 12);
  EXPECT_EQ(tausta, kuva.pixelColor(5, 5));
  // Dark text in the memo's first line, centred.
  bool teksti = false;
  // Searches a band around the middle of the width, at the height of the first line, and stops at
  // the first dark pixel. Text set to the left edge and ending before 100 would not be found.
  for (int x = 100; x < 260 && !teksti; ++x)
    for (int y = 8; y < 24 && !teksti; ++y) teksti = kuva.pixelColor(x, y).lightness() < 100;
  EXPECT_TRUE(teksti);
}

// The degree's completion date from a card: the first certificate row of
// kind 1, 2 or 16 gives its date, else the graduation date; flag 1 reports
// a missing date, flag 2 leaves two differing dates unreported.
TEST_F(SiirtoTest, DegreeDateFromTheCertificateRowsOrTheGraduationDate) {
  const QByteArray kevat = EncodePvmRaw(31, 5, 2026), syksy = EncodePvmRaw(15, 12, 2025),
                   talvi = EncodePvmRaw(1, 2, 2026);
  // Packs the values into one field of several rows. Kinds and dates are separate fields, and the
  // same row number in both belongs to the same certificate.
  auto rivit = [](const std::vector<QByteArray>& R) {
    TCustomMulti m;
    for (const QByteArray& r : R) m.Add(r);
    return m.Data();
  };
  // In the first case row 1 is of kind 5 and is passed over, and row 2 of kind 2 gives the spring
  // date. With kinds 16 and 1 both would do, and the earlier row wins, not the smaller kind.
  struct {
    const char* Kuvaus;
    std::vector<QByteArray> Lajit, Pvmt;
    QByteArray Valmistunut;
    // The flags are bits and can be joined: 3 asks for both, and with a date present it reports
    // nothing.
    int32_t Liput;
    QByteArray Tulos;
    QStringList Virheet;
  } const tapaukset[] = {
      {"kind 2 in the second row", {IntToVarRaw(5), IntToVarRaw(2)}, {syksy, kevat}, kevat, 0, kevat, {}},
      {"the first of kinds 16 and 1", {IntToVarRaw(16), IntToVarRaw(1)}, {talvi, kevat}, QByteArray(), 0, talvi, {}},
      {"no certificate row of a degree kind", {IntToVarRaw(3)}, {syksy}, kevat, 0, kevat, {}},
      {"dates that differ",
       {IntToVarRaw(1)},
       {syksy},
       kevat,
       0,
       syksy,
       {QStringLiteral("Aalto Aino (7): Tutkintotodistuksen päivämäärä ja valmistumispäivä eroavat toisistaan")}},
      {"dates that differ, left unchecked", {IntToVarRaw(1)}, {syksy}, kevat, 2, syksy, {}},
      {"no date at all", {}, {}, QByteArray(), 0, QByteArray(), {}},
      {"no date at all, reported",
       {},
       {},
       QByteArray(),
       1,
       QByteArray(),
       {QStringLiteral("Aalto Aino (7): Tutkinnon suorittamispäivämäärä puuttuu")}},
      {"a date, flag 1 reports nothing", {}, {}, kevat, 3, kevat, {}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    TKoeSiirto s;
    s.Kortit = {{7, "Aalto", "Aino", "", {}}};
    // Used only to load card 7, whose row is empty. The loaded card gives the errors their prefix.
    s.RakennaRivi(7);
    TRekKortti* k = s.RekKortti();
    ASSERT_NE(k, nullptr);
    // Only values that exist are added, so the cases without a date test a missing field and not
    // one that is present but empty.
    if (!t.Valmistunut.isEmpty()) k->Add(203, t.Valmistunut);
    if (!t.Pvmt.empty()) k->Add(580, rivit(t.Pvmt));
    if (!t.Lajit.empty()) k->Add(581, rivit(t.Lajit));
    // The date is compared in its stored form, and an empty array stands for no date.
    EXPECT_EQ(s.TutkinnonSuoritusPvm(t.Liput), t.Tulos);
    EXPECT_EQ(Virheet(s), t.Virheet);
  }
}

// The saved file in the job's character set: Windows-1252, or UTF-8 with
// its byte-order mark; CR LF after every row; an older, longer file of the
// name is replaced whole.
TEST_F(SiirtoTest, SavedFileTakesTheJobsCharacterSet) {
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("siirto-merkisto"));
  struct {
    const char* Kuvaus;
    TSiirtoCharSet Merkisto;
    QByteArray Odotettu;
  } const tapaukset[] = {
      {"Windows-1252", csAnsi, QByteArray("\xc4iti\r\nk\xf6\xf6ri\r\n")},
      {"UTF-8", csUtf, QByteArray("\xef\xbb\xbf\xc3\x84iti\r\nk\xc3\xb6\xc3\xb6ri\r\n")},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    const QString tiedosto = kansio + QStringLiteral("siirto.txt");
    // 200 bytes are more than either result needs. If the file were written over without being
    // replaced, the end of the old one would remain and the comparison would fail.
    WriteFile(tiedosto, QByteArray(200, 'v'));
    TKoeSiirto s;
    s.SetCharSet(t.Merkisto);
    // The letters outside ASCII show the character set: Ä is the byte c4 in Windows-1252 and the
    // bytes c3 84 in UTF-8.
    s.Kortit = {{1, "A", "A", QStringLiteral("Äiti"), {}}, {2, "B", "B", QStringLiteral("kööri"), {}}};
    TTulosViesti tulos;
    OdotaTulos(Script, tulos);
    s.SiirraClick(nullptr);
    // The message comes also when the file name is given by the caller, so it has to be expected
    // before Save.
    OdotaViesti(Script, QStringLiteral("Tallennus tehty"), QStringLiteral("2 riviä talletettu tiedostoon ") + tiedosto);
    // A name given and no question: no save dialog.
    s.Save(tiedosto, false);
    // Bytes are compared, not decoded text, so the byte-order mark is seen to stand once at the
    // start of the UTF-8 file and to be absent from the other.
    EXPECT_EQ(ReadAll(tiedosto), t.Odotettu);
  }
}

}  // namespace
