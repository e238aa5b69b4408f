/*
 * Takes a list printout from the print dialog to its target and checks the outcome: files, viewer
 * launches, clipboard, printer jobs, preview and archive. A test fills the list, queues the
 * scripted answers in the order the dialogs will appear, and then runs ShowForm and Print. The
 * fixture swaps the global print dialog and the temporary directory for its own and puts them back
 * afterwards. TearDown also fails a test whose script was not played to its end.
 */
#include "print/TulostusTauluSelkar.h"
#include "print/TulostusPalvelut.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/CheckLst.h"
#include "platform/Clipboard.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "print/PrintTestSupport.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusPrint.h"
#include "support/GlobalPrinterScope.h"
#include "support/RealInput.h"

namespace {

// A printer that counts jobs and sheets instead of printing.
class SelkarArkit : public printtest::FixedPrinter {
 public:
  SelkarArkit() { PrinterExists = true; }
  // Starting a job counts its first sheet, and NewPage counts the ones after it, so a 40-page job
  // is 1 + 39 = 40 sheets.
  void BeginDoc() override {
    ++Jobs;
    ++Sheets;
    FPrinting = true;
  }
  void NewPage() override { ++Sheets; }
  void EndDoc() override { FPrinting = false; }
  bool Printing() override { return FPrinting; }
  int Jobs = 0;
  int Sheets = 0;
  bool FPrinting = false;
};

struct TulostusTauluSelkarTest : ::testing::Test {
  testsupport::TGlobalPrinterScope FTulostin;
  void SetUp() override {
    // The global dialog is set aside and its slot emptied, so a form left by other code does not
    // take part in the test. TearDown puts the same pointer back.
    FVanhaLomake = TulostusValintaForm();
    SetTulostusValintaForm(nullptr);
    FVanhaTemp = TulostusTempHakemisto();
    // The directory is given with its closing slash; the viewer tests look for Printout.pdf and
    // its siblings directly inside Dir.
    SetTulostusTempHakemisto(Dir.path() + QStringLiteral("/"));
    T = std::make_unique<TTulostusTauluSelkar>();
    T->SetTulosteNimi(QStringLiteral("Luettelo"));
  }
  void TearDown() override {
    // The printout goes first and queued messages are handled next, while the script and the
    // test's own globals are still in place. Only then are the old values restored and the script
    // checked.
    T.reset();
    Application->ProcessMessages();
    SetTulostusValintaForm(FVanhaLomake);
    SetTulostusTempHakemisto(FVanhaTemp);
    // The preview printers are locals of the test bodies, so the global pointer to one must not
    // carry over into the next test.
    SetEsikatseluTulostin(nullptr);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }
  // A list of Rivit rows, one page each when Sivuittain.
  void Tayta(int Rivit, bool Sivuittain = false) {
    // Init starts the printout afresh, so a test can call Tayta repeatedly on the same T.
    T->Init();
    // A4 at 96 per inch.
    T->SetPaperWidth(794);
    T->SetPaperHeight(1123);
    // With zero rows no grid is made at all; this is the empty printout of the notice test.
    if (Rivit == 0) return;
    TTulostusGrid* g = T->CreateGrid({tgAll});
    T->SetMainGrid(g);
    g->SetLeft(1000);
    g->SetTop(1000);
    g->SetWidth(10000);
    g->SetColCount(1);
    g->SetColWidth(0, 10000);
    for (int r = 0; r < Rivit; ++r) {
      T->AddSolu(r, 0, QStringLiteral("Rivi %1 äö").arg(r + 1));
      // The last row is followed by a feed too, yet that adds no sheet: 40 rows are expected to
      // print as 40 sheets.
      if (Sivuittain) T->FormFeed();
    }
  }
  // The dialog's answer: the output tab, the file format, the button.
  void Valitse(int Tab, int Muoto, bool Esikatselu) {
    // The values are captured by copy because the lambda runs after Valitse has returned.
    Script.ExpectModal(QStringLiteral("TulostusValintaForm"), [=](TCustomForm& d) {
      auto& f = dynamic_cast<TTulostusValintaForm&>(d);
      EXPECT_EQ(f.Lista->Count(), 1);
      // EXPECT does not stop the lambda, so the count is tested again before item 0 is read.
      if (f.Lista->Count() == 1) {
        EXPECT_EQ(f.Lista->Items()->Strings(0), QStringLiteral("Tuloste"));
        EXPECT_TRUE(f.Lista->Checked(0));
      }
      f.TulostusTapaTab->SetTabIndex(Tab);
      if (Muoto >= 0) f.Tiedostomuoto->SetItemIndex(Muoto);
      // The change handler is called directly once tab and format are set, so the test does not
      // depend on SetTabIndex raising it.
      f.TulostusTapaTabChange(f.TulostusTapaTab);
      if (Esikatselu)
        f.Esikatseluun->Click();
      else
        f.Kirjoittimelle->Click();
      return static_cast<int>(mrOk);
    });
  }
  // ShowForm settles the target. Hylkaa means the user backed out, and then Print must not be
  // called.
  void Aja() {
    T->ShowForm();
    if (T->TulostusKohde() != Hylkaa) T->Print();
  }
  // A file that is missing or cannot be opened gives an empty array, so the content checks that
  // follow fail in the ordinary way.
  static QByteArray Lue(const QString& Nimi) {
    QFile f(Nimi);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Members are destroyed in reverse order, so the directory and the script outlast T even without
  // the reset in TearDown.
  QTemporaryDir Dir;
  TInteractionScript Script;
  std::unique_ptr<TTulostusTauluSelkar> T;
  TTulostusValintaForm* FVanhaLomake = nullptr;
  QString FVanhaTemp;
};

TEST_F(TulostusTauluSelkarTest, FileTargetsWriteTheChosenFileAndACancelWritesNothing) {
  Tayta(3);
  const QString pdf = Dir.filePath(QStringLiteral("lista.x"));
  Valitse(1, 0, false);
  // The first argument is the name the save dialog is expected to propose, taken from
  // SetTulosteNimi in SetUp. The second is the user's choice, and a null string there means
  // cancel.
  Script.ExpectSaveFile(QStringLiteral("Luettelo"), pdf);
  Aja();
  EXPECT_EQ(T->TulostusKohde(), PdfTiedosto);
  EXPECT_EQ(T->Tiedosto(), Dir.filePath(QStringLiteral("lista.pdf"))) << "the extension follows the format";
  const QByteArray p = Lue(Dir.filePath(QStringLiteral("lista.pdf")));
  ASSERT_TRUE(p.startsWith("%PDF"));
  static const QRegularExpression mb(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)"));
  const auto m = mb.match(QString::fromLatin1(p));
  ASSERT_TRUE(m.hasMatch());
  // 794 * 72 / 96 = 595.5 and 1123 * 72 / 96 = 842.25 points, hence the tolerance of one.
  EXPECT_NEAR(m.captured(1).toDouble(), 595, 1);
  EXPECT_NEAR(m.captured(2).toDouble(), 842, 1);

  // Text: the ANSI code page while every character fits, else UTF-8.
  Tayta(2);
  Valitse(1, 2, false);
  Script.ExpectSaveFile(QStringLiteral("Luettelo"), Dir.filePath(QStringLiteral("lista.txt")));
  Aja();
  QByteArray txt = Lue(Dir.filePath(QStringLiteral("lista.txt")));
  // One byte per letter: in UTF-8 both ä and ö would take two, so this match shows which encoding
  // was written.
  EXPECT_TRUE(txt.contains("Rivi 1 \xE4\xF6")) << txt.toStdString();
  EXPECT_FALSE(txt.startsWith("\xEF\xBB\xBF"));
  // The row is added to the existing grid without a new Tayta, so the earlier rows stay. One
  // character outside the code page is enough to turn the whole file to UTF-8.
  T->AddSolu(2, 0, QStringLiteral("Ωmega"));
  Valitse(1, 2, false);
  Script.ExpectSaveFile(QStringLiteral("Luettelo"), Dir.filePath(QStringLiteral("lista.txt")));
  Aja();
  txt = Lue(Dir.filePath(QStringLiteral("lista.txt")));
  EXPECT_TRUE(txt.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(txt.contains(QStringLiteral("Ωmega").toUtf8()));
  EXPECT_TRUE(txt.contains("\r\n"));

  // HTML: UTF-8 with a byte-order mark and CR LF line ends.
  Tayta(2);
  Valitse(1, 1, false);
  Script.ExpectSaveFile(QStringLiteral("Luettelo"), Dir.filePath(QStringLiteral("lista.html")));
  Aja();
  const QByteArray html = Lue(Dir.filePath(QStringLiteral("lista.html")));
  EXPECT_TRUE(html.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(html.contains(QStringLiteral("Rivi 1 äö").toUtf8()));
  EXPECT_TRUE(html.contains("\r\n"));

  // The save dialog cancelled: nothing is printed or written.
  QFile::remove(Dir.filePath(QStringLiteral("lista.pdf")));
  Valitse(1, 0, false);
  Script.ExpectSaveFile(QStringLiteral("Luettelo"), QString());
  Aja();
  EXPECT_EQ(T->TulostusKohde(), Hylkaa);
  EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("lista.pdf"))));
}

// A disk that fills while the text or HTML file is written: the user is
// told the file could not be made, and no viewer is given the cut file.
TEST_F(TulostusTauluSelkarTest, AFailedWriteIsReportedAndNotOpened) {
  // Katseluun picks the viewer target, which writes to the temporary directory under the name
  // Printout; the other cases go through the save dialog.
  struct Tapaus {
    int Muoto;
    bool Katseluun;
    const char* Nimi;
  } tapaukset[] = {{1, false, "lista.html"}, {2, false, "lista.txt"}, {1, true, "Printout.html"},
                   {2, true, "Printout.txt"}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    const QString nimi = Dir.filePath(QString::fromLatin1(t.Nimi));
    // The link makes the target open normally while writes to it fail for lack of space, so the
    // error comes only once data is written out. The device exists on Linux.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), nimi));
    Tayta(2);
    Valitse(1, t.Muoto, t.Katseluun);
    // A viewer target never asks for a name, so queuing a save dialog for it would leave the
    // script unfinished.
    if (!t.Katseluun) Script.ExpectSaveFile(QStringLiteral("Luettelo"), nimi);
    Script.ExpectMessage(QStringLiteral("Tiedostoa ei voitu luoda."), IDOK);
    Aja();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_TRUE(Script.ShellOpened().isEmpty());
    // This removes the link, not the device behind it.
    QFile::remove(nimi);
  }
}

TEST_F(TulostusTauluSelkarTest, ViewerTargetsOpenATemporaryPrintoutFile) {
  struct Tapaus {
    int Muoto;
    TTulostusKohde Kohde;
    const char* Nimi;
  } tapaukset[] = {{0, PdfSelain, "Printout.pdf"}, {1, HtmlSelain, "Printout.html"}, {2, TxtSelain, "Printout.txt"}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Tayta(2);
    Valitse(1, t.Muoto, true);
    // The pattern stops at the dot and so fits every format; the suffix check below tells whether
    // the right one was opened.
    Script.ExpectShellOpen(QStringLiteral("Printout."));
    Aja();
    EXPECT_EQ(T->TulostusKohde(), t.Kohde);
    EXPECT_TRUE(QFile::exists(Dir.filePath(QString::fromLatin1(t.Nimi))));
    // This has to be an ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(Script.ShellOpened().isEmpty());
    EXPECT_TRUE(Script.ShellOpened().back().endsWith(QStringLiteral(".") + QFileInfo(t.Nimi).suffix()));
  }
}

// Without a program that shows the file, the printout is not lost from
// sight: the user is told where it was written.
TEST_F(TulostusTauluSelkarTest, AViewerTargetWithoutAViewerTellsWhereTheFileIs) {
  for (int muoto : {0, 1, 2}) {
    SCOPED_TRACE(muoto);
    Tayta(2);
    Valitse(1, muoto, true);
    // The false makes the launch fail, which is what brings up the message queued next.
    Script.ExpectShellOpen(QStringLiteral("Printout."), false);
    Script.ExpectMessage(QStringLiteral("Printout."), IDOK);
    Aja();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_TRUE(QFile::exists(T->Tiedosto()));
    // The message shows the path with the platform's own separators, so the expected path is
    // converted the same way.
    EXPECT_TRUE(Script.LastMessage().Text.contains(QDir::toNativeSeparators(T->Tiedosto())))
        << Script.LastMessage().Text.toStdString();
  }
}

TEST_F(TulostusTauluSelkarTest, ClipboardAndRawData) {
  Tayta(2);
  Valitse(2, -1, false);
  Aja();
  EXPECT_EQ(T->TulostusKohde(), Leikekirja);
  EXPECT_TRUE(TClipboard().AsText().contains(QStringLiteral("Rivi 2 äö")));
  EXPECT_TRUE(T->Tiedosto().isEmpty());

  // RawData: only the target is recorded.
  auto* f = new TTulostusValintaForm(nullptr);
  T->SetTulostusForm(f);
  T->SetVapautaTulostusForm(true);
  // The hook sets the target itself, so no dialog answer is queued for this ShowForm.
  T->OnShowForm = [f](TObject*) { f->SetTulostusKohde(RawData); };
  T->ShowForm();
  EXPECT_EQ(T->TulostusKohde(), RawData);
  EXPECT_EQ(T->Tulostaja(), nullptr);
  EXPECT_FALSE(T->OnPrint);
}

TEST_F(TulostusTauluSelkarTest, PrinterPrintsOnePartWithoutAskingAndThePreviewAsksAboveOneSheet) {
  SelkarArkit laite;
  SetEsikatseluTulostin(&laite);
  Tayta(40, true);
  int ennen = 0, jalkeen = 0;
  // The two counters show that the hooks around printing run once for the whole job, not once per
  // sheet.
  T->OnBeforeTulostaPrintterille = [&](TObject*) { ++ennen; };
  T->OnAfterTulostaPrintterille = [&](TObject*) { ++jalkeen; };
  Valitse(0, -1, false);
  Aja();
  EXPECT_EQ(T->TulostusKohde(), Kirjoitin);
  EXPECT_EQ(laite.Jobs, 1);
  EXPECT_EQ(laite.Sheets, 40) << "no question for a printout of one part";
  EXPECT_EQ(ennen, 1);
  EXPECT_EQ(jalkeen, 1);

  // From the preview: two sheets ask first; No prints nothing.
  Tayta(2, true);
  Valitse(0, -1, true);
  Script.ExpectModal(QStringLiteral("EsikatseluForm"), [](TCustomForm& e) {
    auto& p = dynamic_cast<TEsikatseluForm&>(e);
    // The print command is given inside the preview, so its question comes up while the preview is
    // still open. The preview closes with mrCancel afterwards, whatever the answer was.
    p.MenuPrintAll->Click();
    return static_cast<int>(mrCancel);
  });
  Script.ExpectMessage(QStringLiteral("Haluatko tulostaa kirjoittimelle 2 sivua?"), IDNO);
  Aja();
  // Still the single job from the direct print above, so answering No started nothing.
  EXPECT_EQ(laite.Jobs, 1);
  EXPECT_EQ(T->EsikatseluForm(), nullptr) << "a modal preview is released when it closes";
}

// "Esikatselu" closes the print dialog and the preview takes over: the
// person prints from the preview, without opening the dialog again.
TEST_F(TulostusTauluSelkarTest, ThePreviewPrintsWithoutTheDialog) {
  SelkarArkit laite;
  SetEsikatseluTulostin(&laite);
  Tayta(2, true);
  TTulostusValintaForm* dialogi = nullptr;
  Script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& d) {
    auto& f = dynamic_cast<TTulostusValintaForm&>(d);
    dialogi = &f;
    // A real mouse click on the button, with the form's own ModalResult returned. Unlike Valitse,
    // which returns mrOk regardless, this shows whether the button itself closes the dialog.
    realinput::Click(f.Esikatseluun->Widget(), f.Esikatseluun->Widget()->rect().center());
    return f.ModalResult();
  });
  Script.ExpectModal(QStringLiteral("EsikatseluForm"), [&](TCustomForm& e) {
    auto& p = dynamic_cast<TEsikatseluForm&>(e);
    // The dialog is read through the saved pointer, so it must be hidden but not yet destroyed
    // while the preview is open.
    EXPECT_TRUE(dialogi && !dialogi->Visible()) << "the dialog closed for the preview";
    EXPECT_TRUE(p.MenuPrintAll->Enabled());
    p.MenuPrintAll->Click();
    return static_cast<int>(mrCancel);
  });
  Script.ExpectMessage(QStringLiteral("Haluatko tulostaa kirjoittimelle 2 sivua?"), IDYES);
  Aja();
  EXPECT_EQ(T->TulostusKohde(), Esikatselu);
  EXPECT_EQ(laite.Jobs, 1);
  EXPECT_EQ(laite.Sheets, 2);
}

TEST_F(TulostusTauluSelkarTest, EmptyPrintoutShowsANoticeOnlyWhenAsked) {
  Tayta(0);
  int jalkeen = 0;
  T->OnAfterTulostaEsikatseluun = [&](TObject*) { ++jalkeen; };
  Valitse(0, -1, true);
  Script.ExpectModal(QStringLiteral("EsikatseluForm"), mrCancel);
  Aja();
  // The hook after the preview runs even though the printout had no pages.
  EXPECT_EQ(jalkeen, 1);

  // From here on the empty printout brings up a notice in place of the preview. The hook still
  // runs, which takes the counter to 2.
  T->SetTulostaTyhjaSivu(false);
  Valitse(0, -1, true);
  Script.ExpectMessage(QStringLiteral("Yhtään sivua ei tulostettu, koska kaikki sivut olivat tyhjiä."), IDOK);
  Aja();
  EXPECT_EQ(T->EsikatseluForm(), nullptr);
  EXPECT_EQ(jalkeen, 2);

  // A text of its own replaces the standard notice.
  T->SetTyhjaSivuInfo(QStringLiteral("Ei valittuja kortteja."));
  Valitse(0, -1, true);
  Script.ExpectMessage(QStringLiteral("Ei valittuja kortteja."), IDOK);
  Aja();
}

TEST_F(TulostusTauluSelkarTest, ArchiveTargetSavesThroughTheArchiveWriterOnlyForACard) {
  // Stands in for the archive writer and only notes the names it is asked to save under. The list
  // belongs to the service below and outlives the writer.
  struct Kirjoittaja : TTulostusArkistoTallentajaRajapinta {
    explicit Kirjoittaja(QStringList* n) : Nimet(n) {}
    void Tallenna(const QString& Nimi) override { *Nimet << Nimi; }
    QStringList* Nimet;
  };
  // The service that hands out the writer. Tehty counts the requests, so a run that never reached
  // the archive can be told from one that did.
  struct Arkisto : TTulostusPalvelut {
    std::unique_ptr<TTulostusArkistoTallentajaRajapinta> LuoArkistoTallentaja(TTulostusTauluSelkar&,
                                                                              TEsikatseluForm&) override {
      ++Tehty;
      return std::make_unique<Kirjoittaja>(&Nimet);
    }
    QStringList Nimet;
    int Tehty = 0;
  } arkisto;
  // Declared after arkisto and so destroyed before it: the service is withdrawn while the object
  // still exists.
  TTulostusPalvelutScope scope(arkisto);
  QStringList& nimet = arkisto.Nimet;
  int& tehty = arkisto.Tehty;
  Tayta(2);
  T->SetTulArkistoSaveName(QStringLiteral("Todistus"));
  // Without a card the preview is shown instead of saving.
  T->SetTulostusKohde(TulArkisto);
  Script.ExpectModal(QStringLiteral("EsikatseluForm"), mrCancel);
  T->TulostaEsikatseluun(T.get());
  EXPECT_EQ(tehty, 0);
  // With the index set, the same call saves. No preview is queued for it, so one that opened would
  // not be expected by the script.
  T->SetTunnistusIdx(12);
  T->TulostaEsikatseluun(T.get());
  EXPECT_EQ(tehty, 1);
  EXPECT_EQ(nimet, QStringList{QStringLiteral("Todistus")});
  EXPECT_EQ(T->EsikatseluForm(), nullptr);
}

// The question counts pages as they come out: sheets times copies, once.
TEST_F(TulostusTauluSelkarTest, TheQuestionCountsEachCopyOnce) {
  SelkarArkit laite;
  SetEsikatseluTulostin(&laite);
  Tayta(5, true);
  Script.ExpectModal(QStringLiteral("TulostusValintaForm"), [](TCustomForm& d) {
    auto& f = dynamic_cast<TTulostusValintaForm&>(d);
    // Three copies of five sheets make 15, the number expected in both the text and the caption of
    // the question.
    f.KopioLkmEdit->SetText(QStringLiteral("3"));
    f.Esikatseluun->Click();
    return static_cast<int>(mrOk);
  });
  Script.ExpectModal(QStringLiteral("EsikatseluForm"), [](TCustomForm& e) {
    dynamic_cast<TEsikatseluForm&>(e).MenuPrintAll->Click();
    return static_cast<int>(mrCancel);
  });
  // The wording is not matched here; it is compared in full through LastMessage after the run.
  Script.ExpectMessage(QString(), IDNO);
  Aja();
  EXPECT_EQ(Script.LastMessage().Text, QStringLiteral("Haluatko tulostaa kirjoittimelle 15 sivua?"));
  EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Tulostetaanko 15 sivua?"));
  EXPECT_EQ(laite.Jobs, 0);
}

}  // namespace
