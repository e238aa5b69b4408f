/*
 * Saves hand-built pages to the print archive and reads the result back from a fake server's
 * store. The driver holds the pages, the saver turns them into text with one command per line, and
 * each card printed becomes one record. Two kinds of archive are covered, one belonging to a
 * register and one common to all, along with a save refused halfway. The later tests run the menu
 * commands on a preview form, with the dialogs queued in the order they open; there the form's own
 * driver holds the pages.
 */
#include "print/TulostusArkistoSave.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/Exceptions.h"
#include "platform/Interaction.h"
#include "print/PrintTestSupport.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPrint.h"
#include "print/TulostusSivutus.h"
#include "session/SessionTestFixture.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryArkisto.h"
#include "support/FakeRegistrySave.h"
#include "support/GlobalPrinterScope.h"

namespace arkistotest {

// One record of the per-register archive, read with the fake's own codec.
struct TTietue {
  QString Nimi;
  QByteArray Pvm;
  QString Klo;
  QString Teksti;
  int Ryhma = 0;
  // Set from AtEnd after the last field, so a record with bytes left over does not pass.
  bool Ok = false;
};

TTietue Pura(const QByteArray& Data) {
  fakeserver::TFakeReader r{Data};
  TTietue t;
  // The data carries no field names, so the reads must keep this order and these length sizes; one
  // wrong read would shift all that follow.
  t.Nimi = fakeserver::DecodeText(r.Len16());
  t.Pvm = r.Len16();
  t.Klo = fakeserver::DecodeText(r.Len16());
  t.Teksti = fakeserver::DecodeText(r.Len32());
  t.Ryhma = r.Small();
  t.Ok = r.AtEnd();
  return t;
}

class ArkistoTest : public sessiontest::TSessionFixture {
 protected:
  // GlobalPrinter is used in SetUp, in the tests and in TearDown, and this member outlives all
  // three.
  testsupport::TGlobalPrinterScope FTulostin;
  void SetUp() override {
    Connect(false);
    Maker = &TFakeRegisterMaker::Install(FServer);
    // Kept because a test turns GlobalPrinter to landscape; TearDown puts it back.
    VanhaSuunta = GlobalPrinter->Orientation();
    Laite.SetOrientation(vpoPortrait);
    Ajuri.SetVPrinter(&Laite);
    // The mode the saver has to restore; the tests look for it again after saving.
    Ajuri.SetTulostusMode(tmScreen);
  }
  void TearDown() override {
    GlobalPrinter->SetOrientation(VanhaSuunta);
    // The pages point to grids and slices owned by this fixture, so they are cleared while those
    // still exist.
    Ajuri.Clear();
    sessiontest::TSessionFixture::TearDown();
  }
  // A grid of one column, its rows' heights and texts given.
  TTulostusGrid* Grid(int Leveys, const std::vector<std::pair<int, QString>>& Rivit) {
    // The fixture owns the grid. The returned pointer stays valid when the vector grows, since
    // only the unique_ptr objects move.
    Grids.push_back(std::make_unique<TTulostusGrid>());
    TTulostusGrid* g = Grids.back().get();
    g->SetColWidths({Leveys});
    g->Column(0)->SetLeft(0);
    g->SetWidth(Leveys);
    for (size_t r = 0; r < Rivit.size(); ++r) {
      TTulostusCell* c = g->CreateCell(static_cast<int>(r), 0, 0);
      c->SetText(Rivit[r].second);
      // Font and size are fixed here because they come out in the expected text as FArial and Z12.
      c->Font()->SetName(QStringLiteral("Arial"));
      c->Font()->SetSize(12);
      g->RowItem(static_cast<int>(r))->SetHeight(Rivit[r].first);
    }
    return g;
  }
  // A continuation page (JatkoIdx above 0) hangs on the page before it, as
  // pagination leaves it; its slice is kept here.
  TTulostusSivu* Sivu(TTulostaja& T, int Kortti, int SivuNro, TTulostusGrid* G, int Korkeus, int JatkoIdx = 0) {
    TTulostusSivu* s = JatkoIdx > 0 ? new TJatkoSivu() : new TTulostusSivu();
    // Needs a page already in T, as the new one is hung on the last. It is also added to Pages
    // like the others, yet PageCount leaves it out.
    if (JatkoIdx > 0) T.PageItem(T.Pages()->Count() - 1)->JatkoSivu = s;
    s->TunnistusIdx = Kortti;
    s->SivuNro = SivuNro;
    s->JatkoIdx = JatkoIdx;
    auto* slice = new TSivutusGrid();
    slice->Grid = G;
    slice->Left = G->Left();
    slice->Top = G->Top();
    slice->Width = G->Width();
    // The slice height is given apart from the row heights and is what the w line shows: 2000 in
    // the first test, where the rows make 1000.
    slice->Height = Korkeus;
    slice->AlkuRow = 0;
    // The last row is included, so the slice covers the whole grid.
    slice->LoppuRow = G->RowCount() - 1;
    if (JatkoIdx > 0) JatkoSlices.emplace_back(slice);
    s->Grids()->Add(slice);
    T.Pages()->Add(s);
    return s;
  }
  // Three cards of two pages each; the second page of card 22 continues
  // its first page sideways.
  void KolmeKorttia(TTulostaja& T) {
    // Page numbers run on from 1 to 6 over the cards. For card 22 the second page gets JatkoIdx 1,
    // which leaves five pages by PageCount.
    int nro = 0;
    for (int kortti : {11, 22, 33})
      for (int i = 0; i < 2; ++i) {
        ++nro;
        Sivu(T, kortti, nro, Grid(10000, {{500, QStringLiteral("Kortti %1 sivu %2").arg(kortti).arg(i + 1)}}), 1000,
             kortti == 22 && i == 1 ? 1 : 0);
      }
  }
  // Reads what reached the store, not what the saver believes it sent. A field that was not saved
  // comes back empty.
  QByteArray Kentta(const QString& Kanta, int Kortti, int Nro) { return FStore->Field(Kanta, Kortti, Nro); }

  TFakeRegisterMaker* Maker = nullptr;
  TVirtualPrinterOrientation VanhaSuunta = vpoPortrait;
  std::vector<std::unique_ptr<TTulostusGrid>> Grids;
  std::vector<std::unique_ptr<TSivutusGrid>> JatkoSlices;
  printtest::FixedPrinter Laite;
  // Declared last and so destroyed first, before the device and the grids it refers to.
  TTulostaja Ajuri;
};

TEST(TulArkistoTekstiTest, LineBreaksOfEveryKindBecomeOneEscape) {
  // CR LF is one break, while a lone CR or LF is one each: CR LF CR gives two escapes, not three.
  const std::pair<const char*, const char*> tapaukset[] = {
      {"a\r\nb", "a#13#10b"}, {"a\nb", "a#13#10b"},       {"a\rb", "a#13#10b"},
      {"a\n\nb", "a#13#10#13#10b"}, {"\r\n\r", "#13#10#13#10"}, {"ei vaihtoa", "ei vaihtoa"},
  };
  for (const auto& [sisaan, ulos] : tapaukset) {
    SCOPED_TRACE(sisaan);
    EXPECT_EQ(TulArkistoTeksti(QString::fromLatin1(sisaan)), QString::fromLatin1(ulos));
  }
}

TEST_F(ArkistoTest, FirstCellOfACardOnALandscapePageGivesTheDocumentedLines) {
  // Just GlobalPrinter is turned. Laite stays portrait, and the L line is still expected below.
  GlobalPrinter->SetOrientation(vpoLandscape);
  TTulostusGrid* g = Grid(27700, {{600, QStringLiteral("Kurssit")}, {400, QStringLiteral("Toinen")}});
  for (int r = 0; r < 2; ++r) {
    auto* c = static_cast<TTulostusCell*>(g->FindCell(r, 0, 0));
    c->SetBold(true);
    c->SetBorderBits(4);
  }
  Sivu(Ajuri, 1234, 1, g, 2000);
  TKanta* oppilaat = FKannat.FindRekByName(QStringLiteral("OppHenk"));
  TTulostusArkistoTallentaja w;
  w.SetKanta(oppilaat);
  // True stands for an archive of the register's own, here OppHenk.tulark; the test with
  // TulArkisto expects false.
  ASSERT_TRUE(w.NewTulArkMode());
  w.SetTulostaja(&Ajuri);
  w.SetTulNimi(QStringLiteral("Kurssilista"));
  w.SetTulRyhma(3);
  EXPECT_EQ(w.Tallenna(), 1);

  // The per-register archive was made with name, file name and index size.
  ASSERT_EQ(Maker->Made(), QStringList({QStringLiteral("OppHenk.tulark")}));
  const auto crek = FServer.RequestsFor("CREK");
  ASSERT_EQ(crek.size(), 1u);
  // Each name has 14 characters, hence 0E 00 before it, and E8 03 00 00 is 1000 with the low byte
  // first. Two times 16 bytes and 4 more make 36.
  EXPECT_EQ(crek[0].Payload, QByteArray("\x0e\x00OppHenk.tulark\x0e\x00OppHenk.tulark\xe8\x03\x00\x00", 36));
  EXPECT_EQ(FServer.RequestsFor("CARD").size(), 1u) << "the card is read to find a free field";
  ASSERT_EQ(FServer.RequestsFor("SAVM").size(), 1u);

  const TTietue t = Pura(Kentta(QStringLiteral("OppHenk.tulark"), 1234, 1));
  ASSERT_TRUE(t.Ok);
  EXPECT_EQ(t.Nimi, QStringLiteral("Kurssilista"));
  // The moment of saving is not fixed, so only the sizes can be compared.
  EXPECT_EQ(t.Pvm.size(), 3);
  EXPECT_EQ(t.Klo.size(), 5);
  EXPECT_EQ(t.Ryhma, 3);
  // The second cell: only its text and the geometry that changed.
  EXPECT_EQ(t.Teksti, QStringLiteral("C1234\nL\nw1,0,0,2000,27700,0\nTKurssit\nSB\nZ12\nFArial\n"
                                     "GH3,77952755905512\nGV1,88976377952756\nM27700\nH600\nW27700\nALT\nB4\n"
                                     "TToinen\nH400\nY600\n"));
  EXPECT_EQ(Ajuri.TulostusMode(), tmScreen);
  // The handlers must be empty again, as one left behind could be called after the local w is
  // gone.
  EXPECT_FALSE(Ajuri.OnPaintCell || Ajuri.OnPaintGrid);
}

TEST_F(ArkistoTest, CellCommandsFollowTheCellsProperties) {
  // The last line of the first text looks like a card command. Stored with escapes it stays inside
  // the T line, so it cannot be read as the start of card 99.
  TTulostusGrid* g = Grid(9000, {{500, QStringLiteral("a\r\nb\nC99")}, {500, QString()}, {500, QString()},
                                 {500, QStringLiteral("###PageNum###/###PageCount###")}});
  // With no margin the expected text has no GH line, unlike in the test before.
  g->SetHorizMargin(0);
  auto cell = [&](int r) { return static_cast<TTulostusCell*>(g->FindCell(r, 0, 0)); };
  // Red sits in the low byte. This colour is written by name, as clRed, and the grey F4F4F4 below
  // in hex.
  cell(0)->Font()->SetColor(0x0000FF);
  cell(0)->SetVertical(true);
  cell(1)->SetBorderBits(15);                        // only a border: written
  cell(1)->SetBackColor(0xF4F4F4);
  cell(1)->Font()->SetColor(static_cast<TVirtualColor>(0xFF000008u));  // window text: no colour line
  cell(1)->SetHorizAlign(haRight);
  cell(1)->SetVertAlign(vaBottom);
  cell(1)->Font()->SetStyle(TVirtualFontStyles{vfsItalic, vfsUnderline});
  cell(1)->SetPisteviiva(3);
  cell(2)->SetBackColor(0xFFFFFF);  // white: the cell is written without a colour line
  // With SivuNro 1 and SivuLkm 1 the page marks of the last cell are stored already filled in, as
  // 1/1.
  Sivu(Ajuri, 5, 1, g, 3000)->SivuLkm = 1;
  TTulostusArkistoTallentaja w;
  w.SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  w.SetTulostaja(&Ajuri);
  ASSERT_EQ(w.Tallenna(), 1);
  const TTietue t = Pura(Kentta(QStringLiteral("OppHenk.tulark"), 5, 1));
  // A property holds until another line changes it, so going back to the default takes a line too:
  // V0, a bare S, B0 and P0. Y grows by 500 a row, and the last cell needs only its text and Y.
  EXPECT_EQ(t.Teksti,
            QStringLiteral("C5\nw1,0,0,3000,9000,0\n"
                           "Ta#13#10b#13#10C99\nS\nZ12\nFArial\nGV1,88976377952756\nM9000\nH500\nW9000\nALT\n"
                           "cFclRed\nV1\n"
                           "T\nSIU\nY500\nARB\ncB$00F4F4F4\nB15\nP3\nV0\n"
                           "T\nS\nY1000\nALT\nB0\nP0\n"
                           "T1/1\nY1500\n"));
}

TEST_F(ArkistoTest, ThreeCardsOfTwoPagesGiveThreeRecords) {
  KolmeKorttia(Ajuri);
  TTulostusArkistoTallentaja w;
  w.SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  w.SetTulostaja(&Ajuri);
  w.SetTulNimi(QStringLiteral("Todistukset"));
  EXPECT_EQ(w.Tallenna(), 3);
  EXPECT_EQ(FServer.RequestsFor("SAVM").size(), 3u) << "one save per card";
  const QString tulark = QStringLiteral("OppHenk.tulark");
  // The mark that opens the second page: N for an ordinary page, NJ for the sideways continuation
  // of card 22.
  const std::pair<int, const char*> odotetut[] = {{11, "N"}, {22, "NJ"}, {33, "N"}};
  for (const auto& [kortti, uusi] : odotetut) {
    SCOPED_TRACE(kortti);
    const TTietue t = Pura(Kentta(tulark, kortti, 1));
    ASSERT_TRUE(t.Ok);
    const QStringList rivit = t.Teksti.split(QLatin1Char('\n'));
    EXPECT_EQ(rivit.front(), QStringLiteral("C%1").arg(kortti));
    // One C line in the record: the second page must not open the card anew.
    EXPECT_EQ(rivit.filter(QRegularExpression(QStringLiteral("^C"))).size(), 1);
    const qsizetype toinen = rivit.indexOf(QStringLiteral("TKortti %1 sivu 2").arg(kortti));
    // Covers a text not found, which gives -1, and keeps the two look-backs below inside the list.
    // They expect the page mark and then the w line just before the text.
    ASSERT_GT(toinen, 2);
    EXPECT_EQ(rivit.at(toinen - 2), QString::fromLatin1(uusi));
    EXPECT_TRUE(rivit.at(toinen - 1).startsWith(QLatin1Char('w')));
  }

  // Saving again adds a second record to each card.
  EXPECT_EQ(w.Tallenna(), 3);
  for (int kortti : {11, 22, 33}) {
    EXPECT_TRUE(Pura(Kentta(tulark, kortti, 2)).Ok) << kortti;
    // Equal texts show that the second save starts afresh. Had it remembered the last cell of the
    // first, it would leave out lines that had not changed.
    EXPECT_EQ(Pura(Kentta(tulark, kortti, 2)).Teksti, Pura(Kentta(tulark, kortti, 1)).Teksti);
  }
}

TEST_F(ArkistoTest, CommonArchiveGetsANewCardPerRecord) {
  // Must come before SetKanta, which settles the archive: Kanta and NewTulArkMode answer for it
  // right afterwards.
  savetest::UseRegisters(FKannat, {"OppHenk", "TulArkisto"});
  Sivu(Ajuri, 77, 1, Grid(5000, {{500, QStringLiteral("Yksi")}}), 1000);
  TTulostusArkistoTallentaja w;
  w.SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  EXPECT_FALSE(w.NewTulArkMode());
  ASSERT_NE(w.Kanta(), nullptr);
  // Kanta gives the archive here, not the register that was set. OppHenk itself is stored in field
  // 4.
  EXPECT_EQ(w.Kanta()->Nimi(), QStringLiteral("TulArkisto"));
  w.SetTulostaja(&Ajuri);
  w.SetTulNimi(QStringLiteral("Lista"));
  EXPECT_EQ(w.Tallenna(), 1);
  EXPECT_TRUE(Maker->Made().isEmpty());
  const QString arkisto = QStringLiteral("TulArkisto");
  // The server gives the new card its number.
  const auto kortit = FStore->Cards(arkisto);
  ASSERT_EQ(kortit.size(), 1u);
  const int uusi = kortit.front().first;
  EXPECT_GT(uusi, 0);
  // Here the parts have fields of their own: the name in 2, the printed card's number as text in
  // 3, and the command text in 20. In a register's own archive they share a single field.
  EXPECT_EQ(Kentta(arkisto, uusi, 2), QByteArray("Lista"));
  EXPECT_EQ(Kentta(arkisto, uusi, 3), QByteArray("77"));
  EXPECT_EQ(Kentta(arkisto, uusi, 4), QByteArray("OppHenk"));
  EXPECT_EQ(Kentta(arkisto, uusi, 10).size(), 3);
  EXPECT_EQ(Kentta(arkisto, uusi, 11).size(), 5);
  EXPECT_TRUE(Kentta(arkisto, uusi, 20).startsWith("C77\nw1,0,0,1000,5000,0\nTYksi\n"));
}

TEST_F(ArkistoTest, RefusedSaveRaisesAfterTheDriverIsRestored) {
  KolmeKorttia(Ajuri);
  // The middle card is locked, so one save comes before the refusal and one would come after it.
  FServer.State<TFakeSaveStore>().Lock(QStringLiteral("OppHenk.tulark"), 22, QStringLiteral("toinen"));
  TTulostusArkistoTallentaja w;
  w.SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  w.SetTulostaja(&Ajuri);
  try {
    w.Tallenna();
    FAIL() << "the refused save was taken for a success";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("toinen"))) << e.Message().toStdString();
  }
  // Tallenna leaves by an exception here, and the driver must be put back on that path too.
  EXPECT_EQ(Ajuri.TulostusMode(), tmScreen);
  EXPECT_FALSE(Ajuri.OnPaintCell || Ajuri.OnPaintGrid);
  EXPECT_TRUE(Pura(Kentta(QStringLiteral("OppHenk.tulark"), 11, 1)).Ok) << "the card before was saved";
  // Saving stops at the refused card: card 11 keeps its record and card 33 is not tried.
  EXPECT_TRUE(Kentta(QStringLiteral("OppHenk.tulark"), 33, 1).isEmpty());
}

// The menu commands over an open preview.
class ArkistoEsikatseluTest : public ArkistoTest {
 protected:
  void SetUp() override {
    ArkistoTest::SetUp();
    F = std::make_unique<TEsikatseluForm>();
    F->SetTulosteNimi(QStringLiteral("Todistukset"));
    W.SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
    W.SetEsikatselu(F.get());
    // The form's own driver is the source here; Ajuri from the base fixture holds no pages in
    // these tests.
    W.SetTulostaja(F->Tulostaja());
  }
  void TearDown() override {
    // The form goes first, because its pages point to grids the base fixture owns. W still holds
    // the form's pointer after this and must not be used.
    F.reset();
    ArkistoTest::TearDown();
  }
  void Nimi(TInteractionScript& Script, const QString& Vastaus, bool Ok = true) {
    // Captures by value, since the handler runs only when the dialog opens, after this method has
    // returned.
    Script.ExpectModal(QStringLiteral("Anna tulosteen nimi"), [=](TCustomForm& k) {
      auto& q = dynamic_cast<TKysyNimi&>(k);
      EXPECT_EQ(q.LineText(), QStringLiteral("Todistukset"));
      q.Rivi->SetText(Vastaus);
      // Cancel returns before the click, so the dialog's own OK handling does not run.
      if (!Ok) return static_cast<int>(mrCancel);
      q.Ok->Click();
      return static_cast<int>(mrOk);
    });
  }
  void Viesti(TInteractionScript& Script, const QString& Otsikko, const QString& Teksti) {
    Script.ExpectModal(Otsikko, [=](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      EXPECT_EQ(d.Viesti->Text(), Teksti);
      return static_cast<int>(mrOk);
    });
  }
  void Kylla(TInteractionScript& Script) {
    Script.ExpectModal(QStringLiteral("Tallennetaanko tulostearkistoon?"), [](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      d.Yes->Click();
      // The click sets the dialog's result, which is handed on, so the button itself is tested and
      // not an assumed answer.
      return d.ModalResult();
    });
  }
  std::unique_ptr<TEsikatseluForm> F;
  TTulostusArkistoTallentaja W;
};

TEST_F(ArkistoEsikatseluTest, SavingTheCardShownStoresOnlyItsPages) {
  KolmeKorttia(*F->Tulostaja());
  F->SetCurrentPage(4);  // the continuation page is not a preview page: page 4 is card 33
  {
    TInteractionScript script;
    Nimi(script, QStringLiteral("Valitut"));
    Viesti(script, QStringLiteral("Tallennettu"), QStringLiteral("Sivu tallennettu."));
    W.TallennaValittu(nullptr);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  const QString tulark = QStringLiteral("OppHenk.tulark");
  const TTietue t = Pura(Kentta(tulark, 33, 1));
  EXPECT_EQ(t.Nimi, QStringLiteral("Valitut"));
  // The N line shows that both pages of card 33 were stored, though only its first was on show.
  EXPECT_TRUE(t.Teksti.contains(QStringLiteral("\nN\n")));
  EXPECT_TRUE(Kentta(tulark, 11, 1).isEmpty());
  EXPECT_TRUE(Kentta(tulark, 22, 1).isEmpty());
  EXPECT_EQ(F->Tulostaja()->TulostusMode(), tmScreen);
}

TEST_F(ArkistoEsikatseluTest, SavingAllAsksFirstAndCountsThePages) {
  KolmeKorttia(*F->Tulostaja());
  const int sivut = F->Tulostaja()->PageCount();
  // Six pages were built, but the continuation page is not counted. The question and the closing
  // message must give the same 5.
  ASSERT_EQ(sivut, 5);
  {
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Tallennetaanko tulostearkistoon?"), [](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      EXPECT_EQ(d.Viesti->Text(), QStringLiteral("Tallennetaanko 5 sivua tulostearkistoon?"));
      d.No->Click();
      return d.ModalResult();
    });
    W.TallennaKaikki(F.get());
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
  {
    TInteractionScript script;
    Kylla(script);
    // Yes to the question but cancel at the name: the second place where the user can back out.
    Nimi(script, QStringLiteral("Todistukset"), false);
    W.TallennaKaikki(F.get());
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty()) << "a cancelled name saves nothing";
  F->Tulostaja()->SetZoom(70);
  {
    TInteractionScript script;
    Kylla(script);
    Nimi(script, QStringLiteral("Kaikki"));
    Viesti(script, QStringLiteral("Tallennettu"), QStringLiteral("5 sivua tallennettu."));
    W.TallennaKaikki(F.get());
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  EXPECT_EQ(F->Tulostaja()->Zoom(), 70) << "the preview's zoom comes back";
  // These are the first records of the cards, so the two abandoned rounds before took no field.
  for (int kortti : {11, 22, 33}) EXPECT_EQ(Pura(Kentta(QStringLiteral("OppHenk.tulark"), kortti, 1)).Nimi, "Kaikki");
}

TEST_F(ArkistoEsikatseluTest, WithoutAnArchiveTheUserIsToldNothingWasSaved) {
  // Set before SetKanta, because that call looks for the archive. SetUp has already handled
  // OppHenk, so another register is given here.
  Maker->Refuse(true);
  W.SetKanta(FKannat.FindRekByName(QStringLiteral("Kuvat")));
  EXPECT_EQ(W.Kanta(), nullptr);
  Sivu(*F->Tulostaja(), 9, 1, Grid(5000, {{500, QStringLiteral("Yksi")}}), 1000);
  F->SetCurrentPage(1);
  TInteractionScript script;
  // The name is asked for even without an archive; the failure is told only after it.
  Nimi(script, QStringLiteral("Yksi"));
  Viesti(script, QStringLiteral("Tallennus epäonnistui"), QStringLiteral("Tallennus epäonnistui"));
  W.TallennaValittu(nullptr);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
}

}  // namespace arkistotest
