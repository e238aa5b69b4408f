// The multi-card grid against the fake registry server: loading a page for
// 25 demo students, one change set per changed card, a refused card kept
// with its changes, a required value emptied, and the questions of
// saving, reverting and filtering.
#include <gtest/gtest.h>

#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/Buttons.h"
#include "platform/Controls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "registry/cardeditor/SelkarGridTestSupport.h"
#include "support/FakeCodec.h"

using namespace selkargridtest;

namespace {

// Opens the grid window on demo cards, types into cells, presses save or revert, and compares
// three things: the requests the fake server recorded, the values in its store, and the rows the
// grid shows. A test usually runs Avaa, then Kirjoita, then SaveBtnClick; FServer.ClearRequests
// before a step makes the counts after it cover that step alone. Dialogs are answered by Script,
// so an expectation has to be queued before the action that opens the dialog, and the fixture's
// TearDown fails the test when one is left unused. Tietue and Tietueet turn the expected and the
// sent changes into the same bytes for comparison.
class SelkarGridTest : public TSelkarGridFixture {
 protected:
  // A change record as the server reads it: register, card, field, value
  // and "IGNORE" as the old value.
  static QByteArray Tietue(const QByteArray& Kanta, int32_t Kortti, int32_t Kentta, const QByteArray& Tieto) {
    // Records follow each other with no separator, so the expected data of a card with two changes
    // is simply two results of this function added together.
    return fakeserver::Len32(Kanta) + fakeserver::Int32Le(Kortti) + fakeserver::Int32Le(Kentta) +
           fakeserver::Len32(Tieto) + fakeserver::Len32("IGNORE");
  }
  // The change records of a "SAVM" request, whose payload must be exactly
  // one raw value and nothing else.
  static QByteArray Tietueet(const TFakeRequest& Req) {
    const fakeserver::TFakeParams p = fakeserver::ParseParams(Req.Payload);
    // EXPECT and not ASSERT, because ASSERT returns without a value and works only in a void
    // function. A wrong count is reported here and the comparison below still runs.
    EXPECT_EQ(p.Values.size(), 1u);
    const QByteArray data = p.RawAt(0);
    // Code and Info are taken from the request itself, so this pins only the framing: a second
    // value or stray bytes would make the rebuilt payload differ.
    EXPECT_EQ(Req.Payload, fakeserver::BuildParams(p.Code, {fakeserver::RawParam(data)}, p.Info));
    return data;
  }
};

TEST_F(SelkarGridTest, APageOf25CardsLoadsWithOneCaptionRequestAndOneReadPerCard) {
  // Kortit includes both ends: 5 to 29 is 29 - 5 + 1 = 25 cards. The fixture clears the request
  // list at the end of SetUp, so the counts below come from this opening alone.
  Avaa(Kortit(5, 29));
  EXPECT_EQ(FServer.RequestsFor("GETH").size(), 1u);
  EXPECT_EQ(FServer.RequestsFor("CARD").size(), 25u);
  // OlioCache holds the loaded rows and Oliot the ones shown; with no filter on, both have 25. The
  // assert stops the test before missing rows are dereferenced below.
  ASSERT_EQ(G()->OlioCache()->Count(), 25);
  EXPECT_EQ(G()->Oliot()->Count(), 25);
  // The caption comes from the order string set in Avaa, K2, a space and K3: card 5 has
  // "Heikkinen" in field 2 and "Anna" in field 3.
  EXPECT_EQ(G()->Rivi(5)->Caption(), QStringLiteral("Heikkinen Anna"));
  EXPECT_EQ(G()->Rivi(6)->Caption(), QStringLiteral("Koskinen Leo"));
  // The name column is frozen and first; the page's fields follow in page
  // order.
  EXPECT_EQ(G()->FreezeSarake(), G()->Sarake(0));
  EXPECT_EQ(G()->Sarake(0)->Caption(), QStringLiteral("Luettelo"));
  // Sarake returns null for a field that has no column, so this is checked before the pointer is
  // used.
  ASSERT_TRUE(Sarake(4));
  EXPECT_EQ(Sarake(4)->Caption(), QStringLiteral("Kutsumanimi"));
  EXPECT_EQ(G()->Sarake(0)->Text(G()->Rivi(9)), G()->Rivi(9)->Caption());
  EXPECT_EQ(Sarake(4)->Text(G()->Rivi(9)), QStringLiteral("Oona"));

  // The same cards again ask nothing.
  FServer.ClearRequests();
  // Set directly on the grid with an equal list built anew; the cards compare by number, and
  // neither captions nor cards are fetched a second time.
  G()->SetKortit(Kortit(5, 29));
  EXPECT_TRUE(FServer.RequestsFor("GETH").empty());
  EXPECT_TRUE(FServer.RequestsFor("CARD").empty());
}

TEST_F(SelkarGridTest, EditsInThreeRowsSaveAsThreeChangeSets) {
  Avaa(Kortit(5, 29));
  Kirjoita(7, 4, QStringLiteral("Tuija"));
  // The two trailing spaces are deliberate: the record sent and the stored value are both expected
  // to be "Eeva" without them.
  Kirjoita(12, 3, QStringLiteral("Eeva  "));
  Kirjoita(12, 4, QStringLiteral("Outi"));
  Kirjoita(20, 1046, QStringLiteral("A-12"));
  EXPECT_TRUE(Frm->SaveBtn->Enabled());
  // Kentta reads the server's store and not the grid, so it still gives the old name while the
  // cell already holds the new one.
  EXPECT_EQ(Kentta(7, 4), QByteArray("Topi")) << "nothing is sent before saving";
  FServer.ClearRequests();
  // The question counts cards, not values: four edits were made, but two of them are on card 12,
  // which leaves 3.
  Script.ExpectMessage(QStringLiteral("Tämä tallennus tulee muuttamaan 3 rekisterikorttia."), IDYES);
  Frm->SaveBtnClick(Frm->SaveBtn);

  const auto saves = FServer.RequestsFor("SAVM");
  ASSERT_EQ(saves.size(), 3u);
  EXPECT_EQ(Tietueet(saves[0]), Tietue("OppHenk", 7, 4, "Tuija"));
  // Both edits of card 12 travel in a single request, field 3 before field 4, so a card is saved
  // with its changes together.
  EXPECT_EQ(Tietueet(saves[1]), Tietue("OppHenk", 12, 3, "Eeva") + Tietue("OppHenk", 12, 4, "Outi"));
  EXPECT_EQ(Tietueet(saves[2]), Tietue("OppHenk", 20, 1046, "A-12"));
  EXPECT_EQ(Kentta(7, 4), QByteArray("Tuija"));
  EXPECT_EQ(Kentta(12, 3), QByteArray("Eeva"));
  EXPECT_EQ(Kentta(20, 1046), QByteArray("A-12"));
  // Every card is read again with its caption, one caption request for
  // all.
  EXPECT_EQ(FServer.RequestsFor("GETH").size(), 1u);
  // The reload covers the 25 cards of the window, not just the 3 that were saved.
  EXPECT_EQ(FServer.RequestsFor("CARD").size(), 25u);
  EXPECT_EQ(G()->OlioCache()->Count(), 25);
  // Field 3 is part of the caption, so the new first name shows here only because captions are
  // fetched again after the save.
  EXPECT_EQ(G()->Rivi(12)->Caption(), QStringLiteral("Ojala Eeva"));
  EXPECT_FALSE(G()->IsMuuttunut());
  EXPECT_TRUE(G()->TallennettujaMuutoksia());
  // The form still answers changed after the save, although the grid has no pending edits: the two
  // calls tell different things, and the save button follows the pending edits.
  EXPECT_TRUE(Frm->IsMuuttunut());
  EXPECT_FALSE(Frm->SaveBtn->Enabled());
}

TEST_F(SelkarGridTest, ARefusedCardKeepsItsChangesAndIsListedWhileTheOthersSave) {
  TViestiListaKaappaus listat;
  Avaa(Kortit(5, 29));
  // The lock on card 9 stands in the store before the save, under another name, and makes the
  // server refuse that card while 7 and 11 go through.
  Tallennus().Lock(QStringLiteral("OppHenk"), 9, QStringLiteral("toinen"));
  Kirjoita(7, 4, QStringLiteral("Tuija"));
  Kirjoita(9, 4, QStringLiteral("Pirjo"));
  Kirjoita(11, 4, QStringLiteral("Lauri"));
  const QString otsikko9 = G()->Rivi(9)->Caption();
  // Only a part of the question is given here; the full sentence is checked in the test of the
  // three change sets.
  Script.ExpectMessage(QStringLiteral("3 rekisterikorttia"), IDYES);
  FServer.ClearRequests();
  Frm->SaveBtnClick(Frm->SaveBtn);

  // Card 9 is sent as well and refused by the server, and the refusal does not stop card 11 after
  // it.
  EXPECT_EQ(FServer.RequestsFor("SAVM").size(), 3u);
  EXPECT_EQ(Kentta(7, 4), QByteArray("Tuija"));
  EXPECT_EQ(Kentta(11, 4), QByteArray("Lauri"));
  EXPECT_NE(Kentta(9, 4), QByteArray("Pirjo"));
  ASSERT_EQ(listat.Listoja, 1);
  EXPECT_EQ(listat.Otsikko, QStringLiteral("Virhe tallennuksessa"));
  // One heading row and one row for the refused card. The columns are parted by tabs, and the
  // card's cell is its caption followed by its number in brackets.
  ASSERT_EQ(listat.Rivit.size(), 2);
  EXPECT_EQ(listat.Rivit[0], QStringLiteral("Rekisterikortti\tVirhe"));
  EXPECT_TRUE(listat.Rivit[1].startsWith(otsikko9 + QStringLiteral(" (9)\t"))) << listat.Rivit[1].toStdString();

  TSelkarKorttiData* r9 = G()->Rivi(9);
  ASSERT_TRUE(r9);
  EXPECT_TRUE(r9->IsMuuttunut());
  EXPECT_TRUE(r9->SaveError());
  EXPECT_EQ(Sarake(4)->BrushColor(r9), clYellow) << "the refused card keeps its yellow cell";
  EXPECT_EQ(Sarake(4)->Text(G()->Rivi(7)), QStringLiteral("Tuija")) << "the others are read again";
  EXPECT_EQ(Sarake(4)->BrushColor(G()->Rivi(7)), clNone);
  EXPECT_EQ(FServer.RequestsFor("CARD").size(), 24u) << "every card but the refused one";
  EXPECT_EQ(G()->OlioCache()->Count(), 25);
  EXPECT_TRUE(Frm->SaveBtn->Enabled());

  // Its changes reverted, the refused card's error goes with them: the next
  // save lists nothing and reads that card again too.
  Frm->Show();
  // A point 3 pixels into the shown row of card 9. RiviNro gives the position among the shown
  // rows, so it has to be asked for after any step that changes which rows are shown.
  const int y9 = G()->PiirtoRect().Top + RiviNro(9) * G()->Rivikorkeus() + 3;
  SendMouseDown(G(), mbLeft, {}, 20, y9);
  SendMouseUp(G(), mbLeft, {}, 20, y9);
  // The menu entry passed in picks what is reverted: this one takes the selected rows, and the
  // click above selected card 9.
  G()->RevertChanges(G()->PeruutaRiviMnu());
  EXPECT_FALSE(G()->Rivi(9)->IsMuuttunut());
  EXPECT_FALSE(G()->Rivi(9)->SaveError());
  // A fresh edit gives the save something to do. One changed row that is shown saves without a
  // question, so no message is queued for it.
  Kirjoita(7, 4, QStringLiteral("Tiina"));
  Frm->SaveBtnClick(Frm->SaveBtn);
  // The count is still 1 from the first save; a leftover error on card 9 would have opened a
  // second list.
  EXPECT_EQ(listat.Listoja, 1) << "no stale error listed";
  EXPECT_EQ(Kentta(7, 4), QByteArray("Tiina"));
}

TEST_F(SelkarGridTest, ARequiredValueEmptiedSendsNothingForThatCard) {
  TViestiListaKaappaus listat;
  Avaa(Kortit(5, 10));
  // The test rests on field 2 being a required one, so that is checked first.
  ASSERT_TRUE(Sarake(2)->Pakollinen());
  Kirjoita(6, 2, QString());
  Kirjoita(8, 4, QStringLiteral("Kerttu"));
  // The card with the emptied value still counts in the question: 2 cards are announced, though
  // just one request follows.
  Script.ExpectMessage(QStringLiteral("2 rekisterikorttia"), IDYES);
  FServer.ClearRequests();
  Frm->SaveBtnClick(Frm->SaveBtn);
  const auto saves = FServer.RequestsFor("SAVM");
  // The missing value is found before sending, so card 6 produces no request at all, while card 8
  // is saved as usual.
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(Tietueet(saves[0]), Tietue("OppHenk", 8, 4, "Kerttu"));
  EXPECT_EQ(Kentta(6, 2), QByteArray("Koskinen"));
  ASSERT_EQ(listat.Rivit.size(), 2);
  EXPECT_TRUE(listat.Rivit[1].endsWith(QStringLiteral(" (6)\tPakollisia tietoja puuttuu")))
      << listat.Rivit[1].toStdString();
  // The emptied cell is painted in the grid's colour for missing values, not in the yellow that
  // the refused card's changed cell had.
  EXPECT_EQ(Sarake(2)->BrushColor(G()->Rivi(6)), TSelkarGridCtrl::PuuttuvaVari);
}

// An edit of a row among several selected ones asks; Yes changes every
// selected row, No none of them.
TEST_F(SelkarGridTest, AnEditOfSeveralSelectedRowsAsksFirst) {
  Avaa(Kortit(5, 10));
  // No comes first on purpose: it must leave the rows as they were for the second round. After a
  // Yes the rows would already read "Ilona" and a No could not be told apart.
  for (const int vastaus : {IDNO, IDYES}) {
    SCOPED_TRACE(vastaus);
    // Selections outlast an edit, so they are cleared before rows 5 to 7 are added for the next
    // round.
    G()->PoistaValinnat();
    for (int32_t k : {5, 6, 7}) G()->ValitutOliot()->Add(G()->Rivi(k));
    Script.ExpectModal(QStringLiteral("Vahvista muutos"), [vastaus](TCustomForm& F) {
      auto* r = dynamic_cast<TOptionRequForm*>(&F);
      EXPECT_NE(r, nullptr);
      // ASSERT cannot be used in a lambda that returns a value, so a wrong form is answered with
      // cancel. The cast gives both returns one type, which the deduced return type requires.
      if (!r) return static_cast<int>(mrCancel);
      (vastaus == IDYES ? r->Yes : r->No)->Click();
      return r->ModalResult();
    });
    // Row 6 is edited, one of the three selected. The question opens when Kirjoita commits the
    // edit, which is why the answer is queued before this call.
    Kirjoita(6, 4, QStringLiteral("Ilona"));
    for (int32_t k : {5, 6, 7})
      EXPECT_EQ(Sarake(4)->Text(G()->Rivi(k)) == QStringLiteral("Ilona"), vastaus == IDYES) << k;
    // Row 8 is not selected and must stay untouched even after Yes.
    EXPECT_NE(Sarake(4)->Text(G()->Rivi(8)), QStringLiteral("Ilona"));
  }
}

// One changed row hidden by the filter is named in the save question;
// exactly one shown changed row saves without one.
TEST_F(SelkarGridTest, TheSaveQuestionNamesAChangedRowTheFilterHides) {
  Avaa(Kortit(5, 16));
  Kirjoita(7, 4, QStringLiteral("Tuija"));
  // The filter looks at the edited text: card 7 now reads "Tuija" in field 4, does not match
  // "anna" and drops out of view with its change pending.
  G()->FilterLista(QStringLiteral("anna"), QString(), 4);
  ASSERT_EQ(RiviNro(7), -1);
  int total = 0, hidden = 0;
  // Both numbers are returned through the arguments: all changed rows first, then how many of
  // those are not shown.
  G()->Muuttuvia(total, hidden);
  EXPECT_EQ(total, 1);
  EXPECT_EQ(hidden, 1);
  Script.ExpectMessage(QStringLiteral("Tämä tallennus tulee muuttamaan 1 rekisterikorttia, joista piilotettuja 1."),
                       IDCANCEL);
  Frm->SaveBtnClick(Frm->SaveBtn);
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
  EXPECT_TRUE(G()->IsMuuttunut()) << "Cancel keeps the change";

  // Two empty patterns take the filter off, so row 7 is shown again and the next save needs no
  // queued answer.
  G()->FilterLista(QString(), QString(), 4);
  ASSERT_GE(RiviNro(7), 0);
  Frm->SaveBtnClick(Frm->SaveBtn);
  // The request list was not cleared in between, so a count of 1 also shows that the cancelled
  // attempt sent nothing.
  EXPECT_EQ(FServer.RequestsFor("SAVM").size(), 1u);
  // Every row is shown again after the save.
  EXPECT_EQ(G()->Oliot()->Count(), 12);
}

// No to the save question reverts every change, asking first when more
// than five values would go.
TEST_F(SelkarGridTest, NoToTheSaveQuestionRevertsEverything) {
  Avaa(Kortit(5, 12));
  // Cards 5 to 10 get one new value each, so the number of cards and the number of values are both
  // 6, one above the limit of five.
  for (int32_t k = 5; k <= 10; ++k) Kirjoita(k, 4, QStringLiteral("Kaisa"));
  Script.ExpectMessage(QStringLiteral("6 rekisterikorttia"), IDNO);
  // The answers are used in the order they are queued: the save question comes first, and its No
  // leads to this one.
  Script.ExpectMessage(QStringLiteral("Olet peruuttamassa 6 muutosta. Haluatko jatkaa?"), IDNO);
  Frm->SaveBtnClick(Frm->SaveBtn);
  EXPECT_TRUE(G()->IsMuuttunut()) << "No to the extra question keeps them";

  Script.ExpectMessage(QStringLiteral("6 rekisterikorttia"), IDNO);
  Script.ExpectMessage(QStringLiteral("Olet peruuttamassa 6 muutosta."), IDYES);
  Frm->SaveBtnClick(Frm->SaveBtn);
  EXPECT_FALSE(G()->IsMuuttunut());
  EXPECT_FALSE(Frm->SaveBtn->Enabled());
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());

  // Five values go without the extra question.
  for (int32_t k = 5; k <= 9; ++k) Kirjoita(k, 4, QStringLiteral("Kaisa"));
  // With exactly five values only the save question is queued; an extra question would find no
  // answer waiting.
  Script.ExpectMessage(QStringLiteral("5 rekisterikorttia"), IDNO);
  Frm->SaveBtnClick(Frm->SaveBtn);
  EXPECT_FALSE(G()->IsMuuttunut());
}

TEST_F(SelkarGridTest, TheColumnRevertOnTheNameColumnDoesNothing) {
  Avaa(Kortit(5, 8));
  Kirjoita(6, 4, QStringLiteral("Kaisa"));
  Kirjoita(6, 3, QStringLiteral("Eino"));
  Frm->Show();
  // The last clicked column is the name column.
  SendMouseDown(G(), mbLeft, {}, 20, G()->PiirtoRect().Top + RiviNro(6) * G()->Rivikorkeus() + 3);
  SendMouseUp(G(), mbLeft, {}, 20, G()->PiirtoRect().Top + RiviNro(6) * G()->Rivikorkeus() + 3);
  // The column entry works on the column last pressed, so the test first makes sure the press
  // landed on the name column.
  ASSERT_EQ(G()->MouseDownSarake(), G()->Sarake(0));
  G()->RevertChanges(G()->PeruutaSarakeMenu());
  // Both changes of card 6 are still there, in fields 3 and 4: the column entry did not fall back
  // to the clicked row.
  EXPECT_EQ(G()->Rivi(6)->MuuttuviaTietoja(0), 2);
  // The row entry reverts the selected rows.
  G()->RevertChanges(G()->PeruutaRiviMnu());
  EXPECT_EQ(G()->Rivi(6)->MuuttuviaTietoja(0), 0);
  EXPECT_FALSE(Frm->SaveBtn->Enabled());
}

TEST_F(SelkarGridTest, FilterPatternsShowAndHideRows) {
  Avaa(Kortit(5, 40));
  const int kaikki = G()->OlioCache()->Count();
  struct {
    const char* Nayta;
    const char* Piilota;
    // A comma parts alternatives and a star stands for any ending. "eero" has no star and must
    // match the whole text. The last case has no pattern and removes the filter left by the one
    // before it.
    int32_t Kentta;
  } tapaukset[] = {{"h*,k*", "", 0}, {"", ">1020", 11}, {"eero", "", 4}, {"", "", 4}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nayta);
    G()->FilterLista(QString::fromLatin1(t.Nayta), QString::fromLatin1(t.Piilota), t.Kentta);
    customgridctrl::TCustomSarake* s = G()->Sarake(G()->IndexOfSarake(t.Kentta));
    int odotettu = 0;
    // The walk goes over the loaded rows and not the shown ones, since a row that is wrongly
    // hidden could not be noticed otherwise.
    for (int i = 0; i < G()->OlioCache()->Count(); ++i) {
      auto* r = static_cast<TSelkarKorttiData*>(G()->OlioCache()->Items(i));
      // The text is lowered before comparing, so "Heikkinen Anna" is expected to match "h*": the
      // patterns ignore case.
      const QString teksti = s->Text(r).toLower();
      bool nayta = true;
      if (t.Kentta == 0) nayta = teksti.startsWith(u'h') || teksti.startsWith(u'k');
      // The hiding pattern is a strict comparison: 1020 stays shown and 1021 goes. A text that is
      // not a number counts as 0 here and stays shown.
      if (t.Kentta == 11) nayta = StrToFloatDefAny(teksti, 0) <= 1020;
      if (t.Kentta == 4 && *t.Nayta) nayta = teksti == QStringLiteral("eero");
      if (nayta) ++odotettu;
      EXPECT_EQ(G()->Oliot()->IndexOf(r) >= 0, nayta) << teksti.toStdString();
    }
    // The loop checks the loaded rows one by one; the total also catches a row listed twice or one
    // that was not loaded.
    EXPECT_EQ(G()->Oliot()->Count(), odotettu);
    if (*t.Nayta || *t.Piilota) {
      // Guards the test data: a pattern that hides no row would prove nothing.
      EXPECT_LT(odotettu, kaikki);
      EXPECT_EQ(G()->FilterSarake(), s);
    } else {
      EXPECT_EQ(odotettu, kaikki);
      EXPECT_EQ(G()->FilterSarake(), nullptr);
    }
  }
}

}  // namespace

namespace {

// A value the population information system keeps cannot be edited: its
// cell is button-faced, its hint says why, and a change made to several
// selected rows skips it.
TEST_F(SelkarGridTest, PopulationRegisterValuesAreNotEdited) {
  std::map<int32_t, QByteArray> kortti;
  // The whole card is read, one field is added and the card is put back, so its other fields stay
  // as they were. This precedes Avaa, because the grid reads the cards on opening.
  ASSERT_TRUE(Store().CardFields(QStringLiteral("OppHenk"), 5, kortti));
  kortti[60011] = fakeserver::Int32Le(4);
  Store().Put(QStringLiteral("OppHenk"), 5, kortti);
  Avaa(Kortit(5, 7));
  TSelkarKorttiData* r5 = G()->Rivi(5);
  ASSERT_TRUE(r5);
  customgridctrl::TCustomSarake* kutsumanimi = Sarake(4);
  EXPECT_FALSE(kutsumanimi->OlioEditable(r5));
  // Card 6 was not given the extra field, so the same column stays editable there: the block is
  // decided by row, not for the column as a whole.
  EXPECT_TRUE(kutsumanimi->OlioEditable(G()->Rivi(6)));
  EXPECT_EQ(kutsumanimi->BrushColor(r5), clBtnFace);
  EXPECT_TRUE(kutsumanimi->AlwaysShowHint(r5));
  EXPECT_TRUE(kutsumanimi->HintText(r5).endsWith(
      QStringLiteral("Tieto on päivitetty väestötietojärjestelmästä, joten kentän muuttaminen on estetty.")));
  // Field 3 of the same card shows no such hint, so the block covers single fields and not the
  // whole card.
  EXPECT_FALSE(Sarake(3)->AlwaysShowHint(r5));

  // Both rows are selected but the text is typed into row 6, as row 5 cannot be edited itself.
  // After Yes, row 5 is left out without an error.
  for (int32_t k : {5, 6}) G()->ValitutOliot()->Add(G()->Rivi(k));
  Script.ExpectModal(QStringLiteral("Vahvista muutos"), [](TCustomForm& F) {
    auto* r = dynamic_cast<TOptionRequForm*>(&F);
    if (!r) return static_cast<int>(mrCancel);
    r->Yes->Click();
    return r->ModalResult();
  });
  Kirjoita(6, 4, QStringLiteral("Kaisa"));
  EXPECT_EQ(kutsumanimi->Text(G()->Rivi(6)), QStringLiteral("Kaisa"));
  EXPECT_EQ(kutsumanimi->Text(r5), QStringLiteral("Anna"));
  EXPECT_FALSE(r5->IsMuuttunut());
}

TEST_F(SelkarGridTest, AnEmptyFieldOrCardListGivesAnEmptyGrid) {
  // The setters are called one by one without Avaa, so an empty list reaches the window as its
  // very first content.
  Frm->SetKanta(Kanta);
  Frm->SetKentat(&Sivu);
  Frm->SetKortit({});
  EXPECT_EQ(G()->OlioCache()->Count(), 0);
  EXPECT_TRUE(FServer.RequestsFor("GETH").empty());
  TSafeTList tyhja;
  auto* toinen = new TSelkarGridFrm(nullptr);
  toinen->SetKanta(Kanta);
  toinen->SetAakkostus(QStringLiteral("K2"));
  toinen->SetKentat(&tyhja);
  toinen->SetKortit(Kortit(5, 6));
  // Without fields there is not even a name column, and the two cards given produce no rows.
  EXPECT_EQ(toinen->GridCtrl()->SarakeCount(), 0);
  EXPECT_EQ(toinen->GridCtrl()->Oliot()->Count(), 0);
  // This window has no owner and TearDown deletes only Frm, so it is deleted here, while the field
  // list it was given still exists.
  delete toinen;
}

TEST_F(SelkarGridTest, FindNextIsEnabledOnceThereIsASearchText) {
  Avaa(Kortit(5, 10));
  // This handler refreshes the state of the search entries, so it runs before each look at
  // EtsiNextMnu.
  Frm->EtsiMnuClick(Frm->EtsiMnu);
  EXPECT_FALSE(Frm->EtsiNextMnu->Enabled());
  Script.ExpectModal(QStringLiteral("Anna hakusana"), [](TCustomForm& F) {
    // The cast to a reference throws if another form opens, so a wrong dialog cannot pass
    // unnoticed.
    auto& q = dynamic_cast<TKysyNimi&>(F);
    // Only card 7 (Laine Topi) holds it: "laine" would find card 5's tutor
    // Laine Sari first.
    q.Rivi->SetText(QStringLiteral("topi"));
    q.Ok->Click();
    return q.ModalResult();
  });
  Frm->EtsiFirstMnu->Click();
  Frm->EtsiMnuClick(Frm->EtsiMnu);
  EXPECT_TRUE(Frm->EtsiNextMnu->Enabled());
  // The found row becomes the only selected one.
  ASSERT_EQ(G()->ValitutOliot()->Count(), 1);
  EXPECT_EQ(G()->ValitutOliot()->Items(0), G()->Rivi(7));
}

}  // namespace
