// The attachments window against the fake registry server: what the
// buttons allow, adding, deleting, opening and saving, the web-service
// visibility, the window as drawn, and the register window opening it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QWidget>

#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "registry/cardeditor/LiiteFrm.h"
#include "registry/cardeditor/LiiteTestSupport.h"
#include "registry/cardeditor/LiitteetCommon.h"
#include "registry/cardeditor/LiitteetUtils.h"
#include "registry/cardeditor/henkedit.h"
#include "support/FakeRegistrySave.h"
#include "support/TestSupport.h"

namespace liitefrmtest {

// The window the attachments belong to.
class TOmistaja : public THenkEditIsanta {
 public:
  // A test turns the flag ReadOnly and calls EnabloiOikeudet again; the buttons follow at that
  // point.
  bool IsantaReadOnly() const override { return ReadOnly; }
  TNumListBox* IsantaNimiLista() const override { return nullptr; }
  void ValitseKortti(int32_t) override {}
  bool ReadOnly = false;
};

// Runs the real window on the fake registry server, with Script answering its message boxes, file
// dialogs and shell calls. Tests put files on the server with Liite, list them with Avaa, choose
// rows with Valitse and then press the window's own buttons.
class LiiteFrmTest : public liitetest::TLiiteFixture {
 protected:
  void SetUp() override {
    liitetest::TLiiteFixture::SetUp();
    // Set before the window is made, so a test starts with the rights to add and delete; the
    // button test then takes them away one at a time.
    KayttajaOikeuksin("opphenk", QByteArray("\x01\x96\x97\x98", 4));
    Form = new TLiiteForm(nullptr);
  }
  void TearDown() override {
    // The window has no owner and is deleted here, while Omistaja, whose address it was given in
    // Avaa, still exists.
    delete Form;
    Form = nullptr;
    // The list of copies does not belong to the window, so files and names would otherwise carry
    // over to the next test.
    PoistaLiiteKopiot();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    liitetest::TLiiteFixture::TearDown();
  }
  // Card 5 of the student register with the given owner.
  void Avaa(int32_t Kortti = 5) {
    // The owner, the register and the card are in place before the buttons are worked out. A test
    // calls Avaa again on the same window to list the attachments anew after a change.
    Form->SetRekRuutu(&Omistaja);
    Form->SetKantaNimi(QStringLiteral("OppHenk"));
    Form->SetKortti(Kortti);
    Form->EnabloiOikeudet(nullptr);
  }
  // The index counts in the client's list, while Rivit below reads the grid. Code that needs a
  // place on the screen has to look the row up in the grid, as the web-visibility test does with
  // IndexOf.
  TLiiteItem* Rivi(int i) const { return Form->LiiteClient()->LiiteList()->Item(i); }
  QStringList Rivit() const {
    QStringList l;
    for (int i = 0; i < Form->Grid()->Oliot()->Count(); ++i)
      l << static_cast<TLiiteItem*>(Form->Grid()->Oliot()->Items(i))->LocalFile();
    return l;
  }
  // Selecting from code is followed by an explicit EnabloiOikeudet, so that Napit and the clicks
  // see buttons that match the new selection.
  void Valitse(std::initializer_list<int> Rivit) {
    TSafeTList l;
    for (int r : Rivit) l.Add(Rivi(r));
    Form->Grid()->SetValitutOliot(&l);
    Form->EnabloiOikeudet(Form->Grid());
  }
  QString Tiedosto(const QString& Nimi, const QByteArray& Data) {
    const QString p = QDir(testsupport::TempDir()).filePath(Nimi);
    QFile f(p);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(Data);
    return p;
  }
  // What the buttons allow: open, save, add, delete.
  std::vector<bool> Napit() const {
    return {Form->AvaaBtn->Enabled(), Form->TallennaBtn->Enabled(), Form->LisaaBtn->Enabled(),
            Form->PoistaBtn->Enabled()};
  }

  TLiiteForm* Form = nullptr;
  TOmistaja Omistaja;
  TInteractionScript Script;
};

}  // namespace liitefrmtest

using liitefrmtest::LiiteFrmTest;

TEST_F(LiiteFrmTest, TheButtonsFollowRowsSelectionRightsAndTheOwner) {
  Avaa();
  EXPECT_EQ(Napit(), (std::vector<bool>{false, false, true, false})) << "no rows";
  Liite("opphenk_5_a.pdf", "a", "1.1.2026 10:00");
  Avaa();
  EXPECT_EQ(Form->Grid()->Oliot()->Count(), 1);
  // Drops any selection that listing may have left, so the case really has rows but no chosen one.
  Form->Grid()->SetSelectedOlio(nullptr);
  Form->EnabloiOikeudet(nullptr);
  EXPECT_EQ(Napit(), (std::vector<bool>{false, false, true, false})) << "rows, none selected";
  Valitse({0});
  EXPECT_EQ(Napit(), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(Form->HoploSarake()->EditMode(), customgridctrl::editCheck);

  // Opening and saving change nothing on the server, so they stay allowed; adding and deleting do
  // not.
  Omistaja.ReadOnly = true;
  Form->EnabloiOikeudet(nullptr);
  EXPECT_EQ(Napit(), (std::vector<bool>{true, true, false, false})) << "a read-only owner";

  Omistaja.ReadOnly = false;
  // Leaving out 0x97 takes away adding, and leaving out 0x98 further down takes away deleting. The
  // same right to add also governs the ticks of the web-visibility column.
  KayttajaOikeuksin("opphenk", QByteArray("\x01\x96\x98", 3));
  Avaa();
  Valitse({0});
  EXPECT_EQ(Napit(), (std::vector<bool>{true, true, false, true})) << "without adding";
  EXPECT_EQ(Form->HoploSarake()->EditMode(), customgridctrl::editNone) << "nobody ticks without adding";
  KayttajaOikeuksin("opphenk", QByteArray("\x01\x96\x97", 3));
  Avaa();
  Valitse({0});
  EXPECT_EQ(Napit(), (std::vector<bool>{true, true, true, false})) << "without deleting";
}

TEST_F(LiiteFrmTest, ThreeFilesOfWhichTheSecondIsRefusedGiveOneMessageAndTwoRows) {
  Avaa();
  const QString a = Tiedosto(QStringLiteral("eka.pdf"), "1111");
  const QString b = Tiedosto(QStringLiteral("toka.pdf"), "2222");
  const QString c = Tiedosto(QStringLiteral("kolmas.pdf"), "3333");
  // The match is on part of the name, so toka.pdf is refused on the server while the local file is
  // in order.
  Area().RefuseOpenOf = "toka";
  Script.ExpectOpenFile(QString(), {a, b, c});
  // One message for one refused file. Its text must name the full local path, which is what b
  // holds.
  Script.ExpectMessage(b, IDOK);
  Form->LisaaBtn->Click();
  EXPECT_TRUE(Script.LastFile().MultiSelect);
  EXPECT_TRUE(Script.LastFile().FileName.isEmpty());
  EXPECT_TRUE(Script.LastFile().Filter.isEmpty());
  EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Virhe tallennuksessa!"));
  EXPECT_EQ(Script.LastMessage().Text, QStringLiteral("Tiedoston tallennus (%1) palvelimelle ei onnistunut!").arg(b));
  // Sorted before comparing, because this test is about which files arrived and not about their
  // order.
  QStringList rivit = Rivit();
  rivit.sort();
  EXPECT_EQ(rivit, QStringList({"eka.pdf", "kolmas.pdf"}));
  // The third file shows that a refusal in the middle does not stop the ones after it.
  EXPECT_EQ(Area().Get("docs/opphenk_5_kolmas.pdf"), QByteArray("3333"));

  // Cancelled: nothing is sent.
  FServer.ClearRequests();
  // An empty list of files stands for a cancelled dialog.
  Script.ExpectOpenFile(QString(), {});
  Form->LisaaBtn->Click();
  EXPECT_TRUE(Pyynnot("OPEN").empty());
}

TEST_F(LiiteFrmTest, DeletingAsksWithNoAsDefaultAndRemovesTheSelectedRows) {
  Liite("opphenk_5_a.pdf", "a", "1.1.2026 10:00");
  Liite("opphenk_5_b.pdf", "b", "2.1.2026 10:00");
  Liite("opphenk_5_c.pdf", "c", "3.1.2026 10:00");
  Avaa();
  ASSERT_EQ(Rivit(), QStringList({"c.pdf", "b.pdf", "a.pdf"}));
  // With the newest row first, indexes 0 and 2 are c.pdf and a.pdf; b.pdf between them must
  // survive both rounds.
  Valitse({0, 2});
  Script.ExpectMessage(QStringLiteral("Haluatko poistaa valitut tiedostot?"), IDNO);
  Form->PoistaBtn->Click();
  EXPECT_EQ(Script.LastMessage().DefaultButton, IDNO);
  EXPECT_EQ(Rivit().size(), 3);
  // After a No nothing may reach the server, not even a question about the files.
  EXPECT_TRUE(Pyynnot("DOCP").empty());

  Valitse({0, 2});
  // One refused by the server stays without a word.
  Area().Files.erase("docs/opphenk_5_a.pdf");
  Script.ExpectMessage(QStringLiteral("Haluatko poistaa valitut tiedostot?"), IDYES);
  Form->PoistaBtn->Click();
  // c.pdf is gone and a.pdf stays, since the server refused it. When c.pdf leaves the list a.pdf
  // moves from place 2 to 1, so the second delete must not go by a stale index and hit b.pdf.
  EXPECT_EQ(Rivit(), QStringList({"b.pdf", "a.pdf"}));
  EXPECT_EQ(Pyynnot("DOCP").size(), 2u);
  EXPECT_FALSE(Area().Has("docs/opphenk_5_c.pdf"));
}

TEST_F(LiiteFrmTest, AnAttachmentOpensFromATemporaryCopyThatGoesAtTheEnd) {
  Liite("opphenk_5_Todistus.pdf", "%PDF-1.4 todistus", "1.1.2026 10:00");
  Avaa();
  Valitse({0});
  // What is expected is part of the path: the copy has a name of its own but keeps the extension
  // of the attachment.
  Script.ExpectShellOpen(QStringLiteral(".pdf"));
  Form->AvaaBtn->Click();
  ASSERT_EQ(Script.ShellOpened().size(), 1);
  const QString kopio = Script.ShellOpened().first();
  EXPECT_TRUE(QFileInfo(kopio).fileName().startsWith(QLatin1String("sq6")));
  QFile f(kopio);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The copy has to be complete when the shell gets it.
  EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4 todistus"));
  f.close();
  EXPECT_TRUE(LiiteKopiot().contains(kopio));
  PoistaLiiteKopiot();
  EXPECT_FALSE(QFile::exists(kopio));

  // A file the server no longer has.
  Area().Files.erase("docs/opphenk_5_Todistus.pdf");
  Script.ExpectMessage(QStringLiteral("Tiedostoa (Todistus.pdf) ei voitu avata."), IDOK);
  // The row is still selected, so the button works, but the download fails: a message comes and
  // the shell is not called.
  Form->AvaaBtn->Click();
  EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Virhe"));
}

// An ordinary file the desktop has no program for is only told about:
// one OK button, nothing saved.
TEST_F(LiiteFrmTest, AFileTheDesktopCannotOpenIsToldWithOneButton) {
  Liite("opphenk_5_kaavio.xyz", "kaavio", "1.1.2026 10:00");
  Avaa();
  Valitse({0});
  // The false makes the shell answer that it could not open the file, which leads to the message
  // expected next.
  Script.ExpectShellOpen(QStringLiteral(".xyz"), false);
  Script.ExpectMessage(QStringLiteral("Tuntematon tiedostotyyppi!"), IDOK);
  Form->AvaaBtn->Click();
  // Checked already here, so that the message read below is known to be the last one and no save
  // dialog is still waited for.
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  const TMessageRequest& m = Script.LastMessage();
  EXPECT_EQ(m.Text, QStringLiteral("Käyttöjärjestelmä ei osaa avata kyseistä tiedostotyyppiä automaattisesti.\n"
                                   "Tallenna tiedosto paikalliseksi ja avaa haluamallasi ohjelmalla."));
  EXPECT_EQ(m.Caption, QStringLiteral("Tuntematon tiedostotyyppi!"));
  // The icon is compared through the same conversion from flags that message boxes use, so the
  // test does not depend on its stored form.
  EXPECT_EQ(m.Icon, MessageRequestFromFlags(QString(), QString(), MB_ICONWARNING).Icon);
  EXPECT_EQ(m.Buttons, std::vector<int>{IDOK});
}

TEST_F(LiiteFrmTest, ProgramsAndScriptsNeverReachTheShell) {
  // Three ways to be caught: x.exe by name and content, x.sh by both as well, and kirje.pdf by its
  // content alone, since its name looks like a document.
  Liite("opphenk_5_x.exe", QByteArray("MZ\x90\x00", 4) + QByteArray(100, '\0'), "3.1.2026 10:00");
  Liite("opphenk_5_x.sh", "#!/bin/sh\necho hei\n", "2.1.2026 10:00");
  Liite("opphenk_5_kirje.pdf", "#!/bin/sh\necho hei\n", "1.1.2026 10:00");
  Avaa();
  ASSERT_EQ(Rivit(), QStringList({"x.exe", "x.sh", "kirje.pdf"}));
  for (int r : {0, 1, 2}) {
    SCOPED_TRACE(r);
    Valitse({r});
    // The title is that of the unknown file type above, but this box can be cancelled; Cancel ends
    // the matter with nothing saved or opened.
    Script.ExpectMessage(QStringLiteral("Tuntematon tiedostotyyppi!"), IDCANCEL);
    Form->AvaaBtn->Click();
  }
  // Saving is offered; the saved program is not offered to be opened.
  const QString kohde = QDir(testsupport::TempDir()).filePath(QStringLiteral("tallennettu.exe"));
  Valitse({0});
  // OK leads on to the save dialog. No question about opening the file is scripted after it, so
  // one would show up as unexpected.
  Script.ExpectMessage(QStringLiteral("Tuntematon tiedostotyyppi!"), IDOK);
  Script.ExpectSaveFile(QStringLiteral(""), kohde);
  Form->AvaaBtn->Click();
  EXPECT_EQ(Script.LastFile().FileName, QStringLiteral("x.exe"));
  EXPECT_TRUE(QFile::exists(kohde));
  // Covers the whole test: neither the three cancelled attempts nor the saved program got to the
  // shell.
  EXPECT_TRUE(Script.ShellOpened().isEmpty());
  // Either no copy was listed or it is already off the disk, so a program does not lie about in
  // the temporary folder.
  EXPECT_TRUE(LiiteKopiot().isEmpty() || !QFile::exists(LiiteKopiot().first()));
}

TEST_F(LiiteFrmTest, SavingDownloadsToTheChosenFileAndAsksToOpenIt) {
  Liite("opphenk_5_Kuva.png", "kuvadata", "1.1.2026 10:00");
  Avaa();
  Valitse({0});
  // Cancelled: nothing is downloaded or shown.
  Script.ExpectSaveFile(QString(), QString());
  // The dialog comes before the download, so a cancel costs no request to the server.
  Form->TallennaBtn->Click();
  EXPECT_TRUE(Pyynnot("OPEN").empty());
  EXPECT_EQ(Script.LastFile().FileName, QStringLiteral("Kuva.png"));
  EXPECT_TRUE(Script.LastFile().OverwritePrompt);

  const QString kohde = QDir(testsupport::TempDir()).filePath(QStringLiteral("oma.png"));
  // The steps in their order: the chosen file, the question whether to open it, and the shell with
  // the saved file itself, not a temporary copy.
  Script.ExpectSaveFile(QString(), kohde);
  Script.ExpectMessage(QStringLiteral("Avataanko tiedosto?"), IDYES);
  Script.ExpectShellOpen(QStringLiteral("oma.png"));
  Form->TallennaBtn->Click();
  EXPECT_EQ(Script.LastMessage().Text, kohde + QStringLiteral("\n\rAvataanko tiedosto?"));
  QFile f(kohde);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("kuvadata"));
}

TEST_F(LiiteFrmTest, TheWebVisibilityIsSavedOnTheAttachmentCardOnly) {
  FKannat.AddKanta(QStringLiteral("liitteet"), QStringLiteral("Liitteet"), QStringLiteral("Bilagor"),
                   QStringLiteral("Attachments"), 1, 1);
  // The number after the time is the attachment's own card: a.pdf has none (0), b.pdf has card 77.
  Liite("opphenk_5_a.pdf", "a", "2.1.2026 10:00", 0);
  Liite("opphenk_5_b.pdf", "b", "1.1.2026 10:00", 77);
  Avaa();
  ASSERT_EQ(Rivit(), QStringList({"a.pdf", "b.pdf"}));
  FServer.ClearRequests();
  customgridctrl::TCustomGridCtrl* g = Form->Grid();
  // Without an attachment card nothing is sent and the box stays.
  EXPECT_TRUE(g->OnEdit(g, Rivi(0), Form->HoploSarake(), QStringLiteral("1"), QStringLiteral("0")));
  // The handler answers true for this row too, so its result does not tell whether the tick was
  // saved; the row itself has to be asked.
  EXPECT_FALSE(Rivi(0)->NakyyHoplossa());
  EXPECT_TRUE(FServer.Requests().empty());
  // The handler is called the way the grid would call it, with the new value 1 before the old
  // value 0.
  EXPECT_TRUE(g->OnEdit(g, Rivi(1), Form->HoploSarake(), QStringLiteral("1"), QStringLiteral("0")));
  EXPECT_TRUE(Rivi(1)->NakyyHoplossa());
  EXPECT_FALSE(FServer.Requests().empty());
  EXPECT_EQ(Form->HoploSarake()->IntValue(Rivi(1)), 1);

  // A click in the box of the shown window: the row with a card is ticked
  // off again, the one without stays as it was.
  Form->Show();
  Application->ProcessMessages();
  // The box is measured inside one row, so the click adds the top of the drawing area and the
  // height of the rows above.
  const TRect box = Form->HoploSarake()->LaskeRastiBox(g->Rivikorkeus());
  auto napsauta = [&](TLiiteItem* Kohde) {
    // HissiPlus is taken off to turn the place in the list into a place in the visible part.
    const int rivi = g->Oliot()->IndexOf(Kohde) - g->HissiPlus();
    const int y = g->PiirtoRect().Top + rivi * g->Rivikorkeus() + (box.Top + box.Bottom) / 2;
    const int x = (box.Left + box.Right) / 2;
    SendMouseDown(g, mbLeft, {}, x, y);
    SendMouseUp(g, mbLeft, {}, x, y);
    Application->ProcessMessages();
  };
  // The row was ticked through the handler above, so a click on its box must now clear it.
  napsauta(Rivi(1));
  EXPECT_FALSE(Rivi(1)->NakyyHoplossa());
  FServer.ClearRequests();
  napsauta(Rivi(0));
  EXPECT_FALSE(Rivi(0)->NakyyHoplossa());
  // The click on the row without a card must not send a request either, just like the direct call
  // earlier.
  EXPECT_TRUE(FServer.Requests().empty());
  Form->Hide();
}

// The window as a user sees it at 96 dpi: the buttons in their places
// after a resize, the sum row, a ticked and an empty box.
TEST_F(LiiteFrmTest, TheWindowAsDrawn) {
  // The pixel positions below hold at this resolution.
  ASSERT_EQ(ScreenPixels(), 96);
  Liite("opphenk_5_Päättötodistus.pdf", QByteArray(2048, 'p'), "12.6.2026 09:41", 31, true);
  Liite("opphenk_5_Erityisen tuen päätös.txt", QByteArray(1000, 't'), "20.8.2026 13:05", 32, false);
  // One named font for the window and one for the grid, so that the picture and the column widths
  // do not depend on the desktop's default.
  Form->Font()->SetName(QStringLiteral("DejaVu Sans"));
  Form->Grid()->Font()->SetName(QStringLiteral("DejaVu Sans"));
  Avaa();
  Form->SetOtsikko(QStringLiteral("Aalto Aino"));
  Form->Show();
  Application->ProcessMessages();
  EXPECT_EQ(Form->Caption(), QStringLiteral("Liitteet - Aalto Aino"));
  EXPECT_EQ(Form->ClientWidth(), 616);
  EXPECT_EQ(Form->ClientHeight(), 275);
  // The panel is 38 high and stands at the bottom; the grid takes the remaining 237 pixels above
  // it.
  EXPECT_EQ(Form->NappiPanel->Top(), 275 - 38);
  EXPECT_EQ(Form->Grid()->Height(), 275 - 38);
  // Buttons of 75 with gaps of 2 between neighbours: 3 + 75 + 2 = 80 on the left, and 383, 460,
  // 537 on the right. The last one ends at 612, 4 short of the edge at 616.
  const std::pair<TButton*, int> paikat[] = {{Form->AvaaBtn, 3}, {Form->TallennaBtn, 80}, {Form->LisaaBtn, 383},
                                             {Form->PoistaBtn, 460}, {Form->SuljeBtn, 537}};
  for (const auto& [b, x] : paikat) {
    EXPECT_EQ(b->Left(), x) << b->Caption().toStdString();
    EXPECT_EQ(b->Width(), 75);
    EXPECT_EQ(b->Height(), 25);
  }
  EXPECT_EQ(Form->AvaaBtn->Caption(), QStringLiteral("Avaa"));
  EXPECT_EQ(Form->SuljeBtn->Caption(), QStringLiteral("Sulje"));
  // Sums: the sizes' total and the ticked rows.
  EXPECT_EQ(Form->Grid()->Sarake(5)->SummaText(customgridctrl::srmYhteensa), QStringLiteral("3048"));
  // One of the two attachments was put in as visible on the web, so the column counts 1. The size
  // column adds 2048 and 1000 to 3048.
  EXPECT_EQ(Form->HoploSarake()->SummaText(customgridctrl::srmRastiLkm), QStringLiteral("1"));
  EXPECT_GE(Form->HoploSarake()->Width(), 90) << "90, or what its header needs";

  QImage kuva = Form->Widget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("liiteform.png"))));
  // The check boxes: the newest row (ticked) has dark pixels inside its
  // box, the other one only white.
  customgridctrl::TCustomGridCtrl* g = Form->Grid();
  const TRect box = Form->HoploSarake()->LaskeRastiBox(g->Rivikorkeus());
  const int x0 = box.Left;
  // Counts dark pixels inside the box of a row. Two pixels are left out on all sides, so the box's
  // own frame is not taken for a tick. The grid's place in the window is added because the picture
  // shows the whole window.
  auto tummia = [&](int Rivi) {
    int n = 0;
    const int y0 = g->Top() + g->PiirtoRect().Top + Rivi * g->Rivikorkeus() + box.Top;
    for (int y = y0 + 2; y < y0 + box.Height() - 2; ++y)
      for (int x = g->Left() + x0 + 2; x < g->Left() + x0 + box.Width() - 2; ++x) n += qGray(kuva.pixel(x, y)) < 100;
    return n;
  };
  EXPECT_GT(tummia(0), 3) << "the ticked box";
  EXPECT_EQ(tummia(1), 0) << "the empty box";

  // Wider: the right-hand buttons follow the edge, the left ones stay.
  Form->SetClientWidth(800);
  Application->ProcessMessages();
  EXPECT_EQ(Form->AvaaBtn->Left(), 3);
  // The window grew from 616 to 800, so the right-hand buttons move by 184: 537 becomes 721 and
  // 383 becomes 567.
  EXPECT_EQ(Form->SuljeBtn->Left(), 537 + 184);
  EXPECT_EQ(Form->LisaaBtn->Left(), 383 + 184);
  // The columns must still fit after the resize, without going past the grid's edge.
  EXPECT_LE(Form->Grid()->SarakeWidth(), Form->Grid()->Width());
  Form->Hide();
}

// The window as drawn with the attachments a card may have: every header
// shows whole (the columns grow to hold them), and the sum cell of the
// web-visibility column counts the ticked rows, "0" when none is.
TEST_F(LiiteFrmTest, EveryHeaderShowsWholeAndAnUntickedListCountsZero) {
  struct TCase {
    const char* Nimi;
    std::vector<bool> Hoplo;  // one attachment per entry: ticked or not
    bool Lkm;                 // a count in the web-visibility column's sum cell
  };
  const TCase cases[] = {
      {"no attachments", {}, false},
      {"one attachment without a signature state, not ticked", {false}, true},
      {"two attachments, none ticked", {false, false}, true},
      {"one of two ticked", {true, false}, true},
  };
  ASSERT_EQ(ScreenPixels(), 96);
  int kierros = 0;
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Nimi);
    ++kierros;
    {
      // The fake server's files are shared, so they are cleared under its mutex. The block lets
      // the lock go before Liite and the new window use the server again.
      std::lock_guard<std::mutex> hold(Area().Mutex);
      Area().Files.clear();
    }
    for (size_t i = 0; i < t.Hoplo.size(); ++i)
      Liite(QStringLiteral("opphenk_5_Liite %1.pdf").arg(i + 1).toUtf8(), "x", "1.1.2026 10:00",
            static_cast<int32_t>(40 + i), t.Hoplo[i]);
    // A new window for each case, so the column widths of the previous one cannot make the headers
    // fit.
    delete Form;
    Form = new TLiiteForm(nullptr);
    Form->Font()->SetName(QStringLiteral("DejaVu Sans"));
    Form->Grid()->Font()->SetName(QStringLiteral("DejaVu Sans"));
    Avaa();
    Form->Show();
    Application->ProcessMessages();
    customgridctrl::TCustomGridCtrl* g = Form->Grid();
    const QImage kuva = Form->Widget()->grab().toImage();
    // The running number keeps the pictures of the four cases apart.
    ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("liiteform-otsikot%1.png").arg(kierros))));

    // Cut the way the header cuts a text that does not fit its section.
    TBitmap mitta(1, 1);
    // The bitmap of one pixel is there for its canvas, which measures texts in the header's font
    // without drawing on the window.
    mitta.Canvas()->Font()->Assign(*g->Header()->Font());
    for (int i = 0; i < g->SarakeCount(); ++i) {
      customgridctrl::TCustomSarake* s = g->Sarake(i);
      THeaderSection* osa = s->Otsikko();
      ASSERT_TRUE(osa);
      // The room for the text is the section less 6 pixels, and 13 less again when it carries an
      // image: a section of 90 with an image leaves 71.
      const int tilaa = osa->Width() - 6 - (osa->ImageIndex() >= 0 ? 13 : 0);
      // A text that fits comes back unchanged, so equality means the header is not cut.
      EXPECT_EQ(EllipsisText(mitta.Canvas(), s->Caption(), tilaa, true, 1), s->Caption());
    }
    EXPECT_LE(g->SarakeWidth(), g->Width()) << "the columns still fit the window";

    // Dark pixels of a text in the web-visibility column's sum cell.
    const customgridctrl::TCustomSarake* h = Form->HoploSarake();
    // The sum row lies right under the attachment rows, so its top depends on how many rows there
    // are.
    const int summaTop = g->Top() + g->PiirtoRect().Top + g->RiviLkm() * g->Rivikorkeus();
    int tummia = 0;
    for (int y = summaTop + 2; y < summaTop + g->Rivikorkeus() - 1; ++y)
      for (int x = g->Left() + h->Left() + 2; x < g->Left() + h->Left() + h->Width() - 2; ++x)
        tummia += qGray(kuva.pixel(x, y)) < 120;
    // The count has to be drawn even when it is 0, but an empty list leaves the cell blank.
    // Looking for any dark pixel tells these two apart, which the sum's value alone might not.
    EXPECT_EQ(tummia > 0, t.Lkm);
    Form->Hide();
  }
}

