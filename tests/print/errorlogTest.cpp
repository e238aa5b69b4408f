/*
 * Checks how message lines become a printout, when that printout is shown and what happens to the
 * printer meanwhile. A list of lines is built into a header grid and a main grid, which then go to
 * a preview callback or to the installed preview service; without that service the text comes up
 * in a message box. Dialogs are answered by an interaction script, whose expectations must be
 * queued before the call that opens them. The printer is global state, so the fixtures hold a
 * printer scope, and the orientation must be back to its old value after each showing. The last
 * test runs the same path from a save that the server refuses.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <QImage>
#include <functional>
#include <memory>
#include <stdexcept>

#include "Utils/SafeStringList.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTaulu.h"
#include "print/TulostusPalvelut.h"
#include "print/errorlog.h"
#include "print/VirtualFont.h"
#include "session/SaveTestSupport.h"
#include "session/SessionTestFixture.h"
#include "session/muutos.h"
#include "support/FakeCardStore.h"
#include "support/FakeRegistrySave.h"
#include "support/TestSupport.h"
#include "support/GlobalPrinterScope.h"

namespace {

std::unique_ptr<TSafeStringList> ErrorlogLines(const QStringList& texts) {
  auto l = std::make_unique<TSafeStringList>();
  for (const QString& t : texts) l->Add(t);
  return l;
}

// The session's lists as printouts, shown in a preview of the test's own
// while it lives.
struct TEsikatselu : TTulostusPalvelut {
  explicit TEsikatselu(std::function<void(TTulostusTaulu&)> Nayta) : FNayta(std::move(Nayta)) {}
  // The printout is passed by reference for the length of the call, so the callbacks copy out the
  // texts they want to check later.
  bool EsikatseleViestiLista(TTulostusTaulu& Taulu) override {
    FNayta(Taulu);
    return true;
  }
  std::function<void(TTulostusTaulu&)> FNayta;
  TTulostettavaViestiLista FLista;
  // The scopes come after FNayta and FLista because members are built in this order and destroyed
  // in reverse. The services are thus complete when they are installed, and are withdrawn before
  // the callback and the list go away.
  TTulostusPalvelutScope FScope{*this};
  TSessioPalvelutScope FListaScope{FLista};
};

class ErrorlogTest : public ::testing::Test {
 protected:
  // A new scope for each test, so a changed orientation or font does not carry over to the next
  // one.
  testsupport::TGlobalPrinterScope FTulostin;
};

TEST_F(ErrorlogTest, OneColumnListWithMarkup) {
  const auto lines =
      ErrorlogLines({QStringLiteral("## Otsikko"), QStringLiteral("**Varoitus** ja muuta"), QStringLiteral("rivi"),
                     QStringLiteral("# Iso"), QStringLiteral("### **Pieni punainen**")});
  // Sizes are in hundredths of a millimetre: 21000 by 29700 is an upright A4 page of 210 by 297
  // mm.
  std::unique_ptr<TTulostusTaulu> t = BuildMessageListPrintout(QStringLiteral("Virheet"), *lines, 21000, 29700);

  TTulostusGrid* header = t->HeaderGrid();
  ASSERT_NE(nullptr, header);
  EXPECT_EQ(20000, header->Width());  // the page less 10 mm
  EXPECT_EQ(3, header->RowCount());
  EXPECT_EQ(1000, header->GetRowHeight(0));
  EXPECT_EQ(1500, header->GetColWidth(0));
  // The header's text column is counted from the page width, 18000 here, while the main grid's is
  // counted from the grid width, 20000 - 1500 = 18500. The two sums are not interchangeable.
  EXPECT_EQ(21000 - 1500 - 1500, header->GetColWidth(1));
  TTulostusCell* title = header->FindCell(1, 1, 0);
  ASSERT_NE(nullptr, title);
  EXPECT_EQ(QStringLiteral("Virheet"), title->Text());
  EXPECT_TRUE(title->Bold());
  EXPECT_EQ(12, title->Font()->Size());
  // The span is far larger than the number of columns in this list, so the title is not confined
  // to one column's width.
  EXPECT_EQ(100, title->Colspan());
  TTulostusCell* stamp = header->FindCell(2, 1, 0);
  ASSERT_NE(nullptr, stamp);
  // The stamp comes from the clock at build time, so its form is checked and not its value: day,
  // month, year and time, closed by a line break.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\r\n$"))
                  .match(stamp->Text())
                  .hasMatch())
      << stamp->Text().toStdString();
  EXPECT_EQ(10, stamp->Font()->Size());

  TTulostusGrid* main = t->MainGrid();
  ASSERT_NE(nullptr, main);
  EXPECT_TRUE(main->SpecialRules().Contains(RelativeFromHeader));
  EXPECT_EQ(50, main->MarginFromHeader());
  EXPECT_EQ(80, main->VertMargin());
  EXPECT_EQ(29700, main->Height());
  EXPECT_EQ(1500, main->GetColWidth(0));
  EXPECT_EQ(20000 - 1500, main->GetColWidth(1));
  ASSERT_EQ(5, main->RowCount());

  // One hash mark gives 14 points, two give 12 and three give 11, all bold; plain text has 10.
  // Double asterisks turn the text red without making it bold, and the two kinds of mark combine,
  // as the last row shows: 11 points, bold and red.
  const struct {
    const char* text;
    int size;
    bool bold;
    TVirtualColor color;
  } expected[] = {{"Otsikko", 12, true, 0},
                  {"Varoitus", 10, false, 0x0000FF},
                  {"rivi", 10, false, 0},
                  {"Iso", 14, true, 0},
                  {"Pieni punainen", 11, true, 0x0000FF}};
  for (int r = 0; r < 5; ++r) {
    SCOPED_TRACE(r);
    TTulostusCell* c = main->FindCell(r, 1, 0);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(QString::fromLatin1(expected[r].text), c->Text());
    EXPECT_EQ(expected[r].size, c->Font()->Size());
    EXPECT_EQ(expected[r].bold, c->Bold());
    EXPECT_EQ(expected[r].color, c->Font()->Color());
  }
}

TEST_F(ErrorlogTest, SessionListGoesToThePreview) {
  int shown = 0;
  QStringList texts;
  QString name;
  // Held by pointer so that the test can uninstall the preview halfway with reset().
  auto esikatselu = std::make_unique<TEsikatselu>([&](TTulostusTaulu& t) {
    ++shown;
    name = t.TulosteNimi();
    for (int r = 0; r < t.MainGrid()->RowCount(); ++r) texts << t.MainGrid()->FindCell(r, 1, 0)->Text();
  });
  TSafeStringList lines;
  // 101 lines are one more than the limit of 100 given below, the smallest count that brings up
  // the question.
  for (int i = 0; i < 101; ++i) lines.Add(QString::number(i));

  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Viestejä on 101. Haluatko nähdä ne kaikki?"), IDNO);
  ShowMessageList(QStringLiteral("Otsikko"), &lines, 100, moAuto);
  // Answering No drops the whole list; it is not cut down to the first hundred lines.
  EXPECT_EQ(0, shown);
  // Removes the last line, index 100, and leaves the texts "0" to "99".
  lines.Delete(100);
  ShowMessageList(QStringLiteral("Otsikko"), &lines, 100, moAuto);  // at the limit: no question
  EXPECT_EQ(1, shown);
  EXPECT_EQ(QStringLiteral("Otsikko"), name);
  // A fatal check, because last() must not be called on an empty list.
  ASSERT_EQ(100, texts.size());
  EXPECT_EQ(QStringLiteral("99"), texts.last());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();

  // Uninstalled, the message box is back.
  esikatselu.reset();
  const auto one = ErrorlogLines({QStringLiteral("yksi")});
  script.ExpectMessage(QStringLiteral("yksi"), IDOK);
  ShowMessageList(QStringLiteral("Otsikko"), one.get(), 100, moAuto);
  // The count is still 1: the message box replaced the preview, it did not come in addition to it.
  EXPECT_EQ(1, shown);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// What the preview shows of a list: its rows are drawn on the page (the
// rows' heights are left to their text, so the list is scaled first).
TEST_F(ErrorlogTest, TheListIsDrawnInThePreview) {
  TEsikatselu esikatselu([&](TTulostusTaulu& t) { NaytaEsikatselu(t); });
  int sivuja = 0, tummia = 0;
  TInteractionScript script;
  // The handler runs while the preview is open and its return value closes the form. The form is
  // not available afterwards, so the page count and the dark pixels are copied to outer variables.
  script.ExpectModal(QStringLiteral("EsikatseluForm"), [&](TCustomForm& e) {
    auto& f = dynamic_cast<TEsikatseluForm&>(e);
    sivuja = f.Tulostaja()->PageCount();
    // The list is printed from here: the printer's set-up is offered too.
    TMenuItem* asetukset = nullptr;
    for (int i = 0; i < f.MainMenu->Items()->Count(); ++i)
      if (f.MainMenu->Items()->Items(i)->Caption() == QStringLiteral("Kirjoittimen asetukset..."))
        asetukset = f.MainMenu->Items()->Items(i);
    EXPECT_NE(asetukset, nullptr) << "the preview shows its printer menu";
    if (asetukset) {
      // Queued before Click(), because the click opens the set-up dialog at once. The handler
      // returns false, as if the user had cancelled.
      script.ExpectPrint(true, [](TPrintRequest&) { return false; });
      asetukset->Click();
    }
    // Lets waiting paint events run first, otherwise the picture could be taken before the rows
    // are drawn.
    Application->ProcessMessages();
    const QImage kuva = f.Widget()->grab().toImage();
    // The top 40 pixel rows are left out, so that dark pixels there do not count as list text.
    // What remains must have more than 200 pixels darker than grey level 100.
    for (int y = 40; y < kuva.height(); ++y)
      for (int x = 0; x < kuva.width(); ++x)
        if (qGray(kuva.pixel(x, y)) < 100) ++tummia;
    // The picture is kept for looking at by eye; the test does not depend on it.
    kuva.save(testsupport::RenderPath(QStringLiteral("errorlog-preview.png")));
    return static_cast<int>(mrCancel);
  });
  const auto rivit = ErrorlogLines({QStringLiteral("Ensimmäinen virherivi"), QStringLiteral("Toinen virherivi")});
  ShowMessageList(QStringLiteral("Otsikko"), rivit.get(), 100, moAuto);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(sivuja, 1);
  EXPECT_GT(tummia, 200) << "the rows are drawn";
}

TEST_F(ErrorlogTest, OrientationTurnsForTheListAndBack) {
  ASSERT_NE(nullptr, GlobalPrinter);
  GlobalPrinter->SetOrientation(vpoPortrait);
  TVirtualPrinterOrientation during = vpoPortrait;
  // Records the orientation at the moment of the preview, as it has been turned back by the time
  // the call returns.
  const TMessageListPreview preview = [&](TTulostusTaulu&) { during = GlobalPrinter->Orientation(); };
  const auto shortLines = ErrorlogLines({QStringLiteral("lyhyt")});
  const auto longLines = ErrorlogLines({QString(400, u'M')});

  // moAuto goes by the width of the lines: 400 letters M do not fit the upright page. An explicit
  // orientation wins over the width in both directions, and moNone leaves the printer as it was
  // even for the long line.
  const struct {
    const TSafeStringList* lines;
    TMessageOrientation wanted;
    TVirtualPrinterOrientation shown;
  } cases[] = {{shortLines.get(), moAuto, vpoPortrait},
               {longLines.get(), moAuto, vpoLandscape},
               {shortLines.get(), moLandscape, vpoLandscape},
               {longLines.get(), moPortrait, vpoPortrait},
               {longLines.get(), moNone, vpoPortrait}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.wanted));
    ShowMessageListPrintout(QStringLiteral("T"), *c.lines, c.wanted, preview);
    EXPECT_EQ(c.shown, during);
    // Checked after each case, since the next one relies on starting from portrait.
    EXPECT_EQ(vpoPortrait, GlobalPrinter->Orientation());
  }
  // A failing preview still turns the printer back.
  EXPECT_THROW(ShowMessageListPrintout(QStringLiteral("T"), *shortLines, moLandscape,
                                       [](TTulostusTaulu&) { throw std::runtime_error("preview failed"); }),
               std::runtime_error);
  // The restoring must also happen while an exception passes through, so it cannot be a plain
  // statement after the preview call.
  EXPECT_EQ(vpoPortrait, GlobalPrinter->Orientation());
}

// A two-column list turns the page when its widest first column and its
// widest second column together, not any one line, are wider than the page.
TEST_F(ErrorlogTest, TwoColumnListTurnsByItsWidestColumns) {
  ASSERT_NE(nullptr, GlobalPrinter);
  GlobalPrinter->SetOrientation(vpoPortrait);
  TVirtualPrinterOrientation during = vpoPortrait;
  TEsikatselu esikatselu([&](TTulostusTaulu&) { during = GlobalPrinter->Orientation(); });
  // Two thirds of the room each, on different lines: no line alone is too
  // wide.
  const int tila = GlobalPrinter->PageWidthmm() - 1000 - 1500;
  // TextWidth() measures with the printer's current font, so the 8-point font must be set before
  // the loop below. It starts as a copy of the current font, and so differs in size alone.
  TVirtualFont kahdeksan;
  kahdeksan.Assign(*GlobalPrinter->VirtualFont());
  kahdeksan.SetSize(8);
  GlobalPrinter->SetVirtualFont(&kahdeksan);
  QString puoli;
  // Adds letters while one more still stays under two thirds of the room. If the page is 21000
  // wide, the room is 18500 and the limit 12333: one such text fits, but two side by side need
  // nearly 24700.
  while (GlobalPrinter->ConvertPrtPix2mm(GlobalPrinter->TextWidth(puoli + QStringLiteral("M"))) < tila * 2 / 3)
    puoli += QLatin1Char('M');
  TMessageList l;
  l.SetOrientation(moAuto);
  // The wide texts are in different columns of different lines, so each line fits by itself and
  // only the column maxima together are too wide.
  l.Error2(puoli, QStringLiteral("a"));
  l.Error2(QStringLiteral("b"), puoli);
  l.Nayta();
  EXPECT_EQ(vpoLandscape, during);
  EXPECT_EQ(vpoPortrait, GlobalPrinter->Orientation()) << "turned back";

  TMessageList kapea;
  kapea.SetOrientation(moAuto);
  kapea.Error2(puoli, QStringLiteral("a"));
  kapea.Error2(QStringLiteral("b"), QStringLiteral("c"));
  // Set to the opposite of the expected value, so that the check fails if the preview is never
  // called.
  during = vpoLandscape;
  kapea.Nayta();
  EXPECT_EQ(vpoPortrait, during);

  // The highlight font: red, 10 points, plain, no name of its own.
  EXPECT_EQ(l.HighLightFont()->Color(), 0x0000FFu);
  EXPECT_EQ(l.HighLightFont()->Size(), 10);
  EXPECT_TRUE(l.HighLightFont()->Name().isEmpty());
  // Printer pixels to hundredths of a millimetre.
  const int res = GlobalPrinter->Resolution();
  ASSERT_GT(res, 0);
  EXPECT_EQ(TMessageList::Pix2MM(res), 2540);
  // Whole-number arithmetic from left to right, in the same order as the conversion. At an odd
  // resolution the halving already loses a part: 601 gives 300 * 2540 / 601 = 1267, not 1270.
  EXPECT_EQ(TMessageList::Pix2MM(res / 2), res / 2 * 2540 / res);
}

}  // namespace

namespace {

// A change set the fake registry server refuses, against the real session.
class ErrorlogSaveTest : public sessiontest::TSessionFixture {
 protected:
  // A member of the fixture outlives TearDown(), so the printer is still there while the session
  // is closed.
  testsupport::TGlobalPrinterScope FTulostin;
  void SetUp() override {
    Connect(false);
    savetest::UseRegisters(FKannat, {"OppHenk"});
    TFakeSaveStore::Install(FServer);
  }
  void TearDown() override {
    TSessionFixture::TearDown();
  }
};

TEST_F(ErrorlogSaveTest, ARefusedChangeSetShowsItsMessagesAsAListInThePreview) {
  TFakeCardStore& store = FServer.State<TFakeCardStore>();
  // Card 5 holds Aino and Koski, while the change set below was made against Eino and Järvi. Both
  // fields conflict, which gives one message for each.
  store.Put("OppHenk", 5, {{2, "Aino"}, {3, "Koski"}});
  QStringList tekstit;
  QString nimi;
  TEsikatselu esikatselu([&](TTulostusTaulu& t) {
    nimi = t.TulosteNimi();
    for (int r = 0; r < t.MainGrid()->RowCount(); ++r)
      if (TTulostusCell* c = t.MainGrid()->FindCell(r, 1, 0)) tekstit << c->Text();
    // The texts are recorded before the preview opens, because this call returns only when the
    // form has been closed.
    NaytaEsikatselu(t);
  });
  TInteractionScript script;
  bool esikatselussa = false;
  script.ExpectModal(QStringLiteral("EsikatseluForm"), [&](TCustomForm& e) {
    // The cast is to a reference, so another kind of form would throw instead of passing
    // unnoticed.
    esikatselussa = dynamic_cast<TEsikatseluForm&>(e).Tulostaja() != nullptr;
    return static_cast<int>(mrCancel);
  });
  // Both old values differ from the card's: the server refuses the set.
  TMuutokset m;
  m.SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  m.SetKortti(5);
  m.AddMuutosText(2, QStringLiteral("Eino"), QStringLiteral("Ei tämä"));
  m.AddMuutosText(3, QStringLiteral("Järvi"), QStringLiteral("Eikä tämä"));
  m.Save(false);
  // The card editor shows the server's messages after saving.
  m.NaytaViestit();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_TRUE(esikatselussa) << "the list went to the preview";
  EXPECT_EQ(nimi, QStringLiteral("Virheitä tallennuksen yhteydessä"));
  // Stops here when the count is wrong, because both elements are indexed below; the joined texts
  // show what came instead.
  ASSERT_EQ(tekstit.size(), 2) << tekstit.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(tekstit[0].contains(QStringLiteral("Kortin 5 kenttä 2"))) << tekstit[0].toStdString();
  EXPECT_TRUE(tekstit[1].contains(QStringLiteral("Kortin 5 kenttä 3"))) << tekstit[1].toStdString();
  EXPECT_EQ(store.Field("OppHenk", 5, 2), QByteArray("Aino")) << "nothing was saved";
}

}  // namespace
