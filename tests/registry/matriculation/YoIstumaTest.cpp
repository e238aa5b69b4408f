/*
 * Plays a user through two windows of the student register: the seating order, with its name list
 * print, and the registration file fetched from a fake server. The tests that go through the menu
 * queue the answers on Script first and click the menu item last, because the click runs the whole
 * chain of dialogs before it returns. The lambdas copy much of what they see into locals, which
 * are compared after the click. Two tests skip the menu and call the printing and sorting
 * functions directly.
 */
#include "registry/matriculation/YoIstuma.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include "controls/enhctrls.h"
#include "platform/Grids.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "print/SivutusTestSupport.h"
#include "print/TulostusForm.h"
#include "print/TulostusYoSivu.h"
#include "registry/matriculation/YoIstumaTuloste.h"
#include "session/clioikeudet.h"
#include "Utils/utils.h"
#include "registry/register/HallintoTestSupport.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryCommands3.h"
#include "support/FakeSearchLines.h"
#include "support/GlobalPrinterScope.h"
#include "support/KayttajanSyote.h"
#include "support/TestSupport.h"

namespace {

using henkedittest::TRekRuutuFixture;

class YoIstumaTest : public TRekRuutuFixture {
 protected:
  // Writes the term into the school's information before the register window is opened. The
  // registration file test expects this same text in the window's term field, in the request and,
  // without its space, in the suggested file name, so it must be changed in those places too.
  TOppRekRuutu* Opiskelijat() {
    // The length 5 counts the escaped bytes; a byte added to the literal without raising it would
    // be cut off.
    KayttajaOikeuksin("opphenk", QByteArray("\x01\x02\x05\x0f\x61", 5));
    Store().PutField(QStringLiteral("KoulunTiedot"), 1, 209, "kevät 2027");
    return Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  }
};

TEST_F(YoIstumaTest, TheWindowsStudentsGetSeatsInTheWindowsOrder) {
  auto* r = Opiskelijat();
  // The test needs at least two names after this search, so that the first and last rows checked
  // below are different ones.
  Ikkuna()->HaeRivi(QString(), 0);
  const TNumListBox* l = Ikkuna()->IsantaNimiLista();
  ASSERT_GT(l->Count(), 1);
  QStringList rivit;
  QString otsikko;
  Script.ExpectModal(QStringLiteral("YO-istumajärjestys"), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TYoIstumaForm&>(F);
    // The form belongs to the modal run, so its rows and caption are copied out here for the
    // comparisons after the click.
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
  // A row is the seat number, a full stop, two spaces and the name. Seats count from 1 and the
  // list from 0, so with three names the last row is seat 3 with the name at index 2.
  EXPECT_EQ(rivit.first(), QStringLiteral("1.  ") + l->Items()->Strings(0));
  EXPECT_EQ(rivit.last(), QStringLiteral("%1.  %2").arg(l->Count()).arg(l->Items()->Strings(l->Count() - 1)));
  EXPECT_EQ(otsikko, QStringLiteral("Opiskelijoita %1").arg(l->Count()));
  EXPECT_TRUE(AliIkkunat().empty());
}

TEST_F(YoIstumaTest, NoStudentsNoSeatingOrder) {
  auto* r = Opiskelijat();
  // Emptied after the window has opened, so the menu handler meets a window without rows. It must
  // answer with a message box; no modal form is queued here. The box carries the same title as the
  // seating form, so its text is what identifies it.
  Ikkuna()->IsantaNimiLista()->Clear();
  hallintotest::TKysymys viesti;
  hallintotest::Vastaa(Script, QStringLiteral("YO-istumajärjestys"), true, &viesti);
  r->FYoIstumaMenu->Click();
  EXPECT_EQ(viesti.Teksti, QStringLiteral("Ikkunassa ei ole opiskelijoita."));
  EXPECT_TRUE(AliIkkunat().empty());
}

// The registration file for the Matriculation Examination Board: the
// window opens for the register window, with no card chosen, on the term
// of the school's information and the user's school; the server makes the
// file for the term, the school and the numbering, and it is saved as the
// server gave it, and the user is told where. The window is the
// program-wide one while it is shown.
TEST_F(YoIstumaTest, TheRegistrationFileIsMadeByTheServerAndSaved) {
  // This fake answers the file request and records what it was asked in TFakeCommands3State, which
  // the end of the test reads back.
  InstallFakeRegistryCommands3(FServer);
  fakesearch::Install(FServer, Store());
  auto* r = Opiskelijat();
  const QString tiedosto = testsupport::NewTempFolder(QStringLiteral("ytl")) + QStringLiteral("ytl.json");
  QString aika, koulu;
  bool muuttuja = false;
  Script.ExpectModal(QStringLiteral("Ylioppilastutkinnon ilmoittautumistiedot"), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TYtlForm&>(F);
    // Compared while the form is showing; after the click the same global is expected to be null
    // again.
    muuttuja = YtlForm == &f;
    aika = f.Kirjoitusaika->Text();
    koulu = f.Koulu->Text();
    EXPECT_FALSE(f.Numeroi->Checked());
    // Clicks near the left edge at half height, on the tick box. It was unticked a line earlier,
    // so this one click must reach the server as Numeroi being true.
    syote::Klikkaa(f.Numeroi, 4, f.Numeroi->Height() / 2);
    const QImage kuva = F.Widget()->grab().toImage();
    EXPECT_FALSE(kuva.isNull());
    kuva.save(testsupport::RenderPath(QStringLiteral("YtlForm.png")));
    syote::Klikkaa(f.Tallenna);
    // Hands back the result that the click on Tallenna left, not a fixed one, so the test also
    // depends on the button closing the window.
    return F.ModalResult();
  });
  // The scripted answer puts the file in a fresh temporary folder, so the name the program
  // suggested has to be read from LastFile.
  Script.ExpectSaveFile(QStringLiteral("Tallenna tiedostoksi"), tiedosto);
  hallintotest::TKysymys tallennettu;
  hallintotest::Vastaa(Script, QStringLiteral("Ylioppilastutkinnon ilmoittautumistiedot"), true, &tallennettu);
  r->FYtlMenuUlos->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(tallennettu.Teksti, QStringLiteral("Tiedot on tallennettu tiedostoon ") + tiedosto);
  EXPECT_EQ(tallennettu.Ikoni, IDI_INFORMATION);
  EXPECT_TRUE(muuttuja);
  EXPECT_EQ(YtlForm, nullptr);
  EXPECT_EQ(aika, QStringLiteral("kevät 2027"));
  EXPECT_FALSE(koulu.isEmpty());
  EXPECT_EQ(Script.LastFile().DefaultExt, QStringLiteral("json"));
  // The suggestion carries the term without its space: "kevät 2027" becomes "kevät2027". What
  // follows the second underscore is left unchecked.
  EXPECT_TRUE(Script.LastFile().FileName.startsWith(QStringLiteral("ytl_kevät2027_")))
      << Script.LastFile().FileName.toStdString();
  auto& s = FServer.State<TFakeCommands3State>();
  ASSERT_EQ(s.YtlPyynnot.size(), 1u);
  EXPECT_EQ(s.YtlPyynnot[0].Kirjoitusaika, QStringLiteral("kevät 2027"));
  EXPECT_GT(s.YtlPyynnot[0].Koulu, 0);
  EXPECT_TRUE(s.YtlPyynnot[0].Numeroi);
  EXPECT_EQ(testsupport::ReadAll(tiedosto), s.YtlTiedosto);
  EXPECT_TRUE(AliIkkunat().empty());
}

// Without a term nothing is asked of the server and the window stays; a
// server that refuses is told; Peruuta closes without a file.
TEST_F(YoIstumaTest, NoTermOrARefusalSavesNothing) {
  InstallFakeRegistryCommands3(FServer);
  auto* r = Opiskelijat();
  QStringList viestit;
  Script.ExpectModal(QStringLiteral("Ylioppilastutkinnon ilmoittautumistiedot"), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TYtlForm&>(F);
    syote::Klikkaa(f.Kirjoitusaika);
    // The field opens with the school's term in it, so it is selected and deleted to reach the
    // case of a missing term.
    QTest::keyClick(f.Kirjoitusaika->Widget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.Kirjoitusaika->Widget(), Qt::Key_Delete);
    syote::Klikkaa(f.Tallenna);
    // mrNone means the window stays open, so the user can correct the term and try again in the
    // same window.
    EXPECT_EQ(f.ModalResult(), mrNone);
    syote::Kirjoita(f.Kirjoitusaika, QStringLiteral("2027K"));
    {
      auto& s = FServer.State<TFakeCommands3State>();
      // The fake may answer on another thread, so its reply is changed under the state's mutex.
      // The inner block drops the lock before the next click; a request needing the same mutex
      // would otherwise wait for this thread while this thread waits for the request.
      std::lock_guard<std::mutex> hold(s.Mutex);
      s.YtlTiedosto = "error";
    }
    syote::Klikkaa(f.Tallenna);
    EXPECT_EQ(f.ModalResult(), mrNone);
    syote::Klikkaa(f.Peruuta);
    return F.ModalResult();
  });
  hallintotest::TKysymys eka, toka;
  // The boxes are queued in the order of the two clicks on Tallenna: first the missing term, then
  // the server's refusal, whose text is the reply set above.
  hallintotest::Vastaa(Script, QStringLiteral("Ylioppilastutkinnon ilmoittautumistiedot"), true, &eka);
  hallintotest::Vastaa(Script, QStringLiteral("Tiedonsiirrossa virheitä"), true, &toka);
  r->FYtlMenuUlos->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(eka.Teksti, QStringLiteral("Kirjoitusaika puuttuu."));
  EXPECT_EQ(toka.Teksti, QStringLiteral("error"));
  auto& s = FServer.State<TFakeCommands3State>();
  // Two clicks but one request: the click with the empty term must stop before the server is
  // called, and the one recorded carries the term typed afterwards.
  ASSERT_EQ(s.YtlPyynnot.size(), 1u);
  EXPECT_EQ(s.YtlPyynnot[0].Kirjoitusaika, QStringLiteral("2027K"));
  EXPECT_TRUE(AliIkkunat().empty());
}

// The seating order's name list prints through the print dialog's seating
// page: the options ticked there choose the columns and the order, and
// are kept in the user's setting 160 for the next run, which shows them.
TEST_F(YoIstumaTest, TheNameListPrintsWithTheSeatingPagesOptionsAndKeepsThem) {
  testsupport::TGlobalPrinterScope tulostin;
  auto* r = Opiskelijat();
  Ikkuna()->HaeRivi(QString(), 0);
  const TNumListBox* l = Ikkuna()->IsantaNimiLista();
  ASSERT_GT(l->Count(), 1);
  const QString pdf = testsupport::NewTempFolder(QStringLiteral("istuma")) + QStringLiteral("istuma.pdf");
  // Starts as true so that the check for an unticked box can pass only if the print dialog was
  // really reached.
  bool hetuAlussa = true;
  // Chooses printing to a PDF file. The change handler is called by hand after the index is set,
  // and the print button is clicked last, when the output is already chosen.
  const auto pdfTab = [](TTulostusValintaForm& v) {
    v.TulostusTapaTab->SetTabIndex(1);
    v.TulostusTapaTabChange(v.TulostusTapaTab);
    syote::Klikkaa(v.Kirjoittimelle);
  };
  Script.ExpectModal(QStringLiteral("YO-istumajärjestys"), [&](TCustomForm& F) {
    syote::Klikkaa(dynamic_cast<TYoIstumaForm&>(F).TulostaNappi);
    return static_cast<int>(mrOk);
  });
  Script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& F) {
    auto& v = dynamic_cast<TTulostusValintaForm&>(F);
    TTulostusYoSivu* yo = v.Yo();
    hetuAlussa = yo->chkYoTulostaHetu->Checked();
    syote::Klikkaa(yo->chkYoTulostaHetu, 4, yo->chkYoTulostaHetu->Height() / 2);
    syote::Kirjoita(v.OtsikkoTxt, QStringLiteral("Kevään salijako"));
    pdfTab(v);
    // If the print click left no result, mrOk is given instead, so that the scripted dialog still
    // ends.
    return v.ModalResult() == mrNone ? static_cast<int>(mrOk) : v.ModalResult();
  });
  Script.ExpectSaveFile(QStringLiteral("Istumajärjestys"), pdf);
  r->FYoIstumaMenu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_FALSE(hetuAlussa);
  ASSERT_TRUE(QFile::exists(pdf));
  const QByteArray asetus = FTalk->Oikeudet()->Asetukset()->Asetus(YoNimiListaAsetus, true);
  // The setting is compared whole: the packed title, three characters, two raw integers and a
  // closing character. A change in the order or width of these parts shows up here.
  EXPECT_EQ(asetus, PackText32(QStringLiteral("Kevään salijako")) + "000" + IntToRaw(0) + IntToRaw(1) + "1");
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  // The text of the PDF is checked where pdftotext is installed; elsewhere the test rests on the
  // file's existence and the kept setting.
  if (!pdftotext.isEmpty()) {
    QProcess p;
    p.start(pdftotext, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(teksti.contains(QStringLiteral("Kevään salijako"))) << teksti.toStdString();
    // This column heading is the printed effect of the box ticked in the dialog.
    EXPECT_TRUE(teksti.contains(QStringLiteral("Henkilötunnus"))) << teksti.toStdString();
  }

  // The next run shows what the last one kept.
  Script.ExpectModal(QStringLiteral("YO-istumajärjestys"), [&](TCustomForm& F) {
    syote::Klikkaa(dynamic_cast<TYoIstumaForm&>(F).TulostaNappi);
    return static_cast<int>(mrOk);
  });
  Script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& F) {
    auto& v = dynamic_cast<TTulostusValintaForm&>(F);
    // The first run left this variable false, so a true value must come from the reopened dialog's
    // box.
    hetuAlussa = v.Yo()->chkYoTulostaHetu->Checked();
    EXPECT_EQ(v.OtsikkoTxt->Text(), QStringLiteral("Kevään salijako"));
    // Cancelled, so no second save dialog is queued.
    return static_cast<int>(mrCancel);
  });
  r->FYoIstumaMenu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(hetuAlussa);
}

// In the preview the name list begins right under its header, at the
// header's left edge and in its columns.
TEST_F(YoIstumaTest, TheNameListStandsUnderItsHeader) {
  testsupport::TGlobalPrinterScope tulostin;
  Opiskelijat();
  sivutustest::TPaaGridinAlku alku;
  sivutustest::EsikatseleJaMittaa(Script, alku);
  // One row is enough to measure where the list starts, and calling the function directly avoids
  // the seating window.
  EXPECT_TRUE(TulostaYoNimiLista(Ikkuna(), {{1, 1, QStringLiteral("Aalto Anna")}}, QStringLiteral("2027K")));
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  // Keeps the next comparison from passing on two zeros.
  EXPECT_GT(alku.HeaderinAla, 0);
  EXPECT_EQ(alku.Top, alku.HeaderinAla);
  EXPECT_EQ(alku.Left, 500);
  EXPECT_EQ(alku.SarakeVasen, alku.HeaderSarakeVasen);
}

// The name list's orders: by seat, by name, by exam (then by seat).
TEST(YoNimiListaTest, RowsInTheOrderChosen) {
  const std::vector<TYoNimiListaRivi> rivit = {
      {1, QStringLiteral("Öljy Ville"), QString(), QStringLiteral("M")},
      {2, QStringLiteral("Aalto Aino"), QString(), QStringLiteral("EA")},
      {3, QStringLiteral("Berg Bertta"), QString(), QStringLiteral("EA")}};
  // Reduces the sorted rows to their seat numbers, which are unique and so identify the rows.
  const auto jarjestys = [&](int Tapa) {
    std::vector<int32_t> p;
    for (const TYoNimiListaRivi& r : JarjestaYoNimiLista(rivit, Tapa)) p.push_back(r.Paikka);
    return p;
  };
  EXPECT_EQ(jarjestys(4), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(jarjestys(2), (std::vector<int32_t>{1, 2, 3}));
  // By name, Ö sorts after A and B, which gives 2, 3, 1. By exam, EA comes before M and the two EA
  // rows fall back to their seats, which gives 2, 3, 1 as well.
  EXPECT_EQ(jarjestys(3), (std::vector<int32_t>{2, 3, 1}));
  EXPECT_EQ(jarjestys(1), (std::vector<int32_t>{2, 3, 1}));
}

}  // namespace
