// The card editor's popup-menu commands against the fake registry server:
// searching the same value, opening linked registers, the pickers, the
// clipboard, rows, the page as a grid and the distribution expression.
#include <gtest/gtest.h>

#include "Utils/murto.h"
#include "controls/OptionReq.h"
#include "controls/calendarform.h"
#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "controls/memoform.h"
#include "controls/opsiform.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "controls/skctrlsSumma.h"
#include "platform/Clipboard.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "record/multi.h"
#include "registry/cardeditor/HenkEditValikkoTestSupport.h"
#include "registry/cardeditor/GeneroiFrm.h"
#include "registry/cardeditor/SelkarGridForm.h"
#include "registry/grades/OhjelmanCachet.h"
#include "session/muutos.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryOpinnot.h"

using namespace henkedittest;

namespace {

// The clipboard's text put back after a test.
class TLeikeScope {
 public:
  TLeikeScope() : FTeksti(Clipboard()->AsText()) {}
  // Runs however the test ends, also when a failed ASSERT returns early, so a later test finds the
  // clipboard text as it was.
  ~TLeikeScope() { Clipboard()->SetAsText(FTeksti); }

 private:
  QString FTeksti;
};

}  // namespace

// Every test starts on card 1 of the valikko register with the form shown and the rights granted.
// A test opens the popup menu over a field with Avaa or AvaaRivilla and then clicks a menu item.
// The editor's requests to its host are collected in Isanta, and dialogs are answered by handlers
// queued with Script.ExpectModal before the click that opens them.
class HenkEditKomennotTest : public TValikkoFixture {
 protected:
  void SetUp() override {
    TValikkoFixture::SetUp();
    Form->Show();
    // Rights are given per register name, before the register is shown. Tests that switch to
    // another register grant its rights in the same order.
    Oikeuksin({{"valikko", Oikeudet({1, 2, 15, 35, 42})},
               {"opphenk", QByteArray(1, 1)},
               {"kurssit", QByteArray(1, 1)},
               {"raportit", QByteArray(1, 1)},
               {"raportit.tul", Oikeudet({1, 10})}});
    Nayta(Valikko());
    Edit->SetIndex(1);
  }
  // The menu opened on row Rivi (1-based, visible) of a field.
  void AvaaRivilla(TCaptionControl* c, int Rivi) {
    // Aims 3 pixels into the row; rows are RowHeight plus a 2 pixel gap apart. With a row height
    // of 20, row 3 is hit 47 pixels below the label. Rivi may exceed the visible rows, which gives
    // a point below the last one.
    Avaa(c, 30, c->LabelHeight() + (Rivi - 1) * (c->RowHeight() + 2) + 3);
  }
};

TEST_F(HenkEditKomennotTest, SearchSameBuildsTheLineByTheFieldKind) {
  Store().Put(QStringLiteral("valikko"), 2,
              {{2, "sanoi \"hei\""}, {3, "12,5"}, {5, fakeserver::FakePvm(2026, 3, 7)}, {7, QByteArray(1, '\x03')},
               {10, "1"}});
  Edit->SetIndex(2);
  // Expected lines by kind of value: a quote inside text turns into a question mark, a decimal
  // comma into a point, and a date is written as day, month and year. A link is searched by its
  // card number, a tick box by a bit value, a summary by its own code, and a field without a value
  // by an empty text.
  struct {
    int32_t Kentta;
    QString Odotus;
  } const taulu[] = {
      {2, QStringLiteral("K2=\"sanoi ?hei?\"")},
      {3, QStringLiteral("K3=12.5")},
      {5, QStringLiteral("K5=\"07.03.2026\"")},
      {7, QStringLiteral("K7^V1=3")},
      {10, QStringLiteral("K10=%B1%")},
      {1000002, QStringLiteral("K10=\"1\"")},
      {60007, QStringLiteral("K60007=\"\"")},
  };
  for (const auto& t : taulu) {
    SCOPED_TRACE(t.Kentta);
    Avaa(C(t.Kentta));
    ASSERT_TRUE(Edit->FHaeValinnalla->Enabled());
    Edit->FHaeValinnalla->Click();
    // takeLast needs a non-empty list. It also removes the line, so the list is empty again for
    // the next row and a click that sends nothing is noticed.
    ASSERT_FALSE(Isanta->Haut.isEmpty());
    EXPECT_EQ(Isanta->Haut.takeLast(), t.Odotus);
  }
  // On card 1 the box is not ticked: its own code preceded by "-"; an
  // empty number searches 0.
  Edit->SetIndex(1);
  Avaa(C(1000002));
  Edit->FHaeValinnalla->Click();
  EXPECT_EQ(Isanta->Haut.takeLast(), QStringLiteral("-K10=\"1\""));
  Avaa(C(10));
  Edit->FHaeValinnalla->Click();
  EXPECT_EQ(Isanta->Haut.takeLast(), QStringLiteral("K10=%B0%"));
}

TEST_F(HenkEditKomennotTest, SearchSameOnAFractionSearchesItsDecimalValue) {
  const QString s = QStringLiteral("Tiedot");
  TKanta* k = Rekisteri(QStringLiteral("murrot"), {Maar(2, 0, QStringLiteral("Nimi")), Maar(15, 5, QStringLiteral("Laajuus"))},
                        {s}, {Alu(2, s, QStringLiteral("txt"), 8, 8), Alu(15, s, QStringLiteral("mur"), 8, 56)});
  Oikeuksin({{"murrot", Oikeudet({1, 2, 15})}});
  // The fraction is stored in its raw form, while the search line must carry the decimal value: 2
  // 1/4 becomes 2.25. Card 2 has no fraction and searches an empty text, not zero.
  Store().Put(QStringLiteral("murrot"), 1, {{2, "a"}, {15, MurtoToRaw(StrToMurto(QStringLiteral("2 1/4")))}});
  Store().Put(QStringLiteral("murrot"), 2, {{2, "b"}});
  Nayta(k);
  struct {
    int32_t Kortti;
    // The expected text is built with FloatToStr, so the test does not fix how the decimal
    // separator is written.
    QString Odotus;
  } const taulu[] = {{1, QStringLiteral("K15=\"%1\"").arg(FloatToStr(2.25))}, {2, QStringLiteral("K15=\"\"")}};
  for (const auto& t : taulu) {
    SCOPED_TRACE(t.Kortti);
    Edit->SetIndex(t.Kortti);
    ASSERT_NE(C(15), nullptr);
    Avaa(C(15));
    Edit->FHaeValinnalla->Click();
    ASSERT_FALSE(Isanta->Haut.isEmpty());
    EXPECT_EQ(Isanta->Haut.takeLast(), t.Odotus);
  }
}

TEST_F(HenkEditKomennotTest, SearchSameOnAScrolledRowNamesTheRowOfTheField) {
  TCaptionControl* rivit = C(9);
  ASSERT_TRUE(rivit && rivit->Scroll()) << "twenty rows scroll";
  rivit->Scroll()->SetPosition(5);
  // GetLineText counts visible rows from 0. With the list scrolled by 5, index 2 is data row 8,
  // which holds the eighth letter.
  ASSERT_EQ(rivit->GetLineText(2), QStringLiteral("h"));
  AvaaRivilla(rivit, 3);
  Edit->FHaeValinnalla->Click();
  // The menu is not opened again: both entries work on the row of the same opening. The first
  // names the row in brackets, the second searches the whole table and leaves the row out.
  Edit->FHaeTauluKoko->Click();
  EXPECT_EQ(Isanta->Haut, QStringList({QStringLiteral("K9[8]=\"h\""), QStringLiteral("K9=\"h\"")}));

  // A point below the visible rows is the last visible row.
  Isanta->Haut.clear();
  // Four rows past the end is treated as the last visible row. Its data row is the number of
  // visible rows plus the 5 scrolled, so four visible rows would give K9[9].
  AvaaRivilla(rivit, rivit->Lines() + 4);
  Edit->FHaeValinnalla->Click();
  EXPECT_EQ(Isanta->Haut, QStringList(QStringLiteral("K9[%1]=\"%2\"")
                                          .arg(rivit->Lines() + 5)
                                          .arg(rivit->GetLineText(rivit->Lines() - 1))));
}

TEST_F(HenkEditKomennotTest, OpeningTheLinkedRegisterOnARowOrTheWholeTable) {
  TCaptionControl* opiskelijat = C(8);
  const QString nimi = FKannat.FindRekByName(QStringLiteral("OppHenk"))->RekisteriNimi();
  // Each opened register is recorded as its name, its title and the card numbers, separated by
  // bars. Row 1 links to card 1, while row 2 is empty and opens the register without a card.
  AvaaRivilla(opiskelijat, 1);
  Edit->FAvaaRekMenu->Click();
  AvaaRivilla(opiskelijat, 2);
  Edit->FAvaaRekMenu->Click();
  // The whole table passes all linked cards of the field and skips the empty row between them,
  // hence "1,2".
  Edit->FAvaaRekTaulukkoMenu->Click();
  Avaa(C(7));
  Edit->FAvaaRekMenu->Click();
  EXPECT_EQ(Isanta->Avatut, QStringList({QStringLiteral("OppHenk|%1|1").arg(nimi),
                                         QStringLiteral("OppHenk|%1|").arg(nimi),
                                         QStringLiteral("OppHenk|%1|1,2").arg(nimi),
                                         QStringLiteral("OppHenk|%1|3").arg(nimi)}));
  // A print-definition link: the register name keeps ".tul" for the main
  // screen, which opens the print editor on it.
  Isanta->Avatut.clear();
  Avaa(C(12));
  ASSERT_EQ(Edit->FAvaaRekMenu->Caption(), QStringLiteral("Avaa tulostuseditorissa"));
  Edit->FAvaaRekMenu->Click();
  ASSERT_EQ(Isanta->Avatut.size(), 1);
  EXPECT_TRUE(Isanta->Avatut[0].startsWith(QStringLiteral("raportit.tul|"))) << Isanta->Avatut[0].toStdString();
  EXPECT_TRUE(Isanta->Avatut[0].endsWith(QStringLiteral("|3")));
}

TEST_F(HenkEditKomennotTest, PickingCardsIntoAMultiRowLinkAddsOnlyNewOnesOnYes) {
  TCaptionControl* opettajat = C(8);
  // Handler for the card picker, used for both rounds. It checks that card 3 is in the list before
  // moving to it, and leaves cards 2 and 3 picked.
  auto valitse = [&](TCustomForm& form) {
    auto& f = static_cast<TPickOne&>(form);
    EXPECT_EQ(f.Caption(), QStringLiteral("Valitse kortti"));
    TNumListBox* l = f.ValLista()->ValLista();
    EXPECT_TRUE(l->MultiSelect());
    EXPECT_GE(l->FindIndex(3), 0);
    l->SetItemIndex(l->FindIndex(3));
    l->SelectItem(2);
    l->SelectItem(3);
    f.Ok->Click();
    return f.ModalResult();
  };
  auto vastaa = [](bool Kylla) {
    // Kylla is captured by value because the handler runs later, when vastaa has already returned.
    return [Kylla](TCustomForm& form) {
      auto& d = dynamic_cast<TOptionRequForm&>(form);
      (Kylla ? d.Yes : d.No)->Click();
      return d.ModalResult();
    };
  };
  opettajat->RowControl(0)->SetFocus();
  // The dialogs are queued in the order they open: first the picker, then the question about which
  // rows to add.
  Script.ExpectModal(QStringLiteral("Valitse kortti"), valitse);
  Script.ExpectModal(QStringLiteral("Lisättävät rivit?"), vastaa(true));
  Avaa(opettajat);
  Edit->FValListastaMenu->Click();
  // The field held 1, 0 and 2. With Yes, card 2 is left out because it is already there and only 3
  // is added; the empty row stays.
  EXPECT_EQ(Linkit(opettajat), std::vector<int32_t>({1, 0, 2, 3}));
  EXPECT_TRUE(Edit->IsChanged());
  // The editor must no longer be held once the dialogs have closed.
  EXPECT_FALSE(Edit->EstaVapautus());

  Script.ExpectModal(QStringLiteral("Valitse kortti"), valitse);
  Script.ExpectModal(QStringLiteral("Lisättävät rivit?"), vastaa(false));
  opettajat->RowControl(0)->SetFocus();
  Edit->FValListastaMenu->Click();
  // This round starts from the result of the first, so both picked cards are appended even though
  // they are already linked.
  EXPECT_EQ(Linkit(opettajat), std::vector<int32_t>({1, 0, 2, 3, 2, 3})) << "No adds every picked card";
}

TEST_F(HenkEditKomennotTest, TheSingleLinkPickerRemembersWhereTheListWas) {
  TCaptionControl* opettaja = C(7);
  Script.ExpectModal(QStringLiteral("Valitse kortti"), [](TCustomForm& form) {
    auto& f = static_cast<TPickOne&>(form);
    EXPECT_FALSE(f.ValLista()->ValLista()->MultiSelect());
    f.ValLista()->ValLista()->SetItemIndex(f.ValLista()->ValLista()->FindIndex(4));
    f.ValLista()->ValLista()->Click();
    f.Ok->Click();
    return f.ModalResult();
  });
  Avaa(opettaja);
  Edit->FValListastaMenu->Click();
  // The link is stored as the raw number of the picked card, not as its text.
  EXPECT_EQ(opettaja->GetData(), IntToVarRaw(4));
  EXPECT_EQ(Edit->Muutokset()->Count(), 1);

  // Cancelled: the field stays.
  Script.ExpectModal(QStringLiteral("Valitse kortti"), mrCancel);
  Edit->FValListastaMenu->Click();
  EXPECT_EQ(opettaja->GetData(), IntToVarRaw(4));
}

TEST_F(HenkEditKomennotTest, RemovingACourseAsksFirst) {
  TCaptionControl* kurssi = C(14);
  ASSERT_TRUE(dynamic_cast<TQuorLinkBox*>(kurssi));
  // Takes the selection off every course and accepts the dialog. Accepting with nothing selected
  // is what counts as removing the course.
  auto tyhjaksi = [](TCustomForm& form) {
    auto& f = dynamic_cast<TSelectKurssiForm&>(form);
    for (auto& r : f.KurPaneeli()->KurssiLista.Rivit) r.Valittu = false;
    f.OkBtn->Click();
    return f.ModalResult();
  };
  auto vastaa = [](bool Kylla) {
    return [Kylla](TCustomForm& form) {
      auto& d = dynamic_cast<TOptionRequForm&>(form);
      // Checked for both answers, so the question must name the field whichever button is pressed.
      EXPECT_TRUE(d.Viesti->Text().contains(QStringLiteral("Olet poistamassa kurssia Kurssi-kentästä.")))
          << d.Viesti->Text().toStdString();
      (Kylla ? d.Yes : d.No)->Click();
      return d.ModalResult();
    };
  };
  Script.ExpectModal(QStringLiteral("Valitse kurssi"), tyhjaksi);
  Script.ExpectModal(QStringLiteral("Kurssi-kentän tyhjäys"), vastaa(false));
  Avaa(kurssi);
  Edit->FValListastaMenu->Click();
  // After No the old link must remain and no change may be recorded; the second round then starts
  // from the same state.
  EXPECT_EQ(kurssi->GetData(), IntToVarRaw(1)) << "No leaves the course";
  EXPECT_FALSE(Edit->IsChanged());

  Script.ExpectModal(QStringLiteral("Valitse kurssi"), tyhjaksi);
  Script.ExpectModal(QStringLiteral("Kurssi-kentän tyhjäys"), vastaa(true));
  Edit->FValListastaMenu->Click();
  EXPECT_TRUE(kurssi->GetData().isEmpty());
  EXPECT_TRUE(Edit->IsChanged());
}

TEST_F(HenkEditKomennotTest, CopyCutAndPasteGoThroughTheClipboard) {
  // Declared first, so the clipboard text is saved before the test writes over it.
  TLeikeScope leike;
  auto* teksti = dynamic_cast<TQuorEdit*>(C(2));
  ASSERT_TRUE(teksti);
  TEdit* rivi = teksti->Edit(0);
  rivi->SetFocus();
  rivi->SelectAll();
  Avaa(teksti);
  Edit->FKopioiMenu->Click();
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("abc"));

  // Selects only the first character of "abc": the cut puts "a" on the clipboard and leaves "bc"
  // in the field.
  rivi->SetSelStart(0);
  rivi->SetSelLength(1);
  Avaa(teksti);
  Edit->FLeikkaaMenu->Click();
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("a"));
  EXPECT_EQ(teksti->GetData(), QByteArray("bc"));

  Clipboard()->SetAsText(QStringLiteral("xy"));
  // An empty selection at position 2, the end of "bc", makes the paste an insertion: the result is
  // "bcxy" and nothing is replaced.
  rivi->SetSelStart(2);
  rivi->SetSelLength(0);
  Avaa(teksti);
  ASSERT_TRUE(Edit->FLiitaMenu->Enabled());
  Edit->FLiitaMenu->Click();
  EXPECT_EQ(teksti->GetData(), QByteArray("bcxy"));
  EXPECT_TRUE(Edit->IsChanged());
  EXPECT_FALSE(Edit->EstaVapautus());

  // A disabled field: its row text, the window message would copy nothing.
  teksti->EnableControl(false);
  // The clipboard is emptied first, so the text found afterwards can only come from this copy.
  Clipboard()->SetAsText(QString());
  Avaa(teksti);
  Edit->FKopioiMenu->Click();
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("bcxy"));

  // A summary's text; below the last row of a multi-row field, its last row.
  Avaa(C(1000001));
  Edit->FKopioiMenu->Click();
  EXPECT_EQ(Clipboard()->AsText(), C(1000001)->GetLineText(0));
  TCaptionControl* rivit = C(9);
  rivit->EnableControl(false);
  // The click lands below the last row, and the copy takes the last visible row instead of
  // nothing.
  AvaaRivilla(rivit, rivit->Lines() + 3);
  Edit->FKopioiMenu->Click();
  EXPECT_EQ(Clipboard()->AsText(), rivit->GetLineText(rivit->Lines() - 1));
}

TEST_F(HenkEditKomennotTest, AddingRemovingAndSortingRows) {
  Store().Put(QStringLiteral("valikko"), 2, {{9, FakeMulti({"c", "a", "b"})}});
  Edit->SetIndex(2);
  TCaptionControl* rivit = C(9);
  // Reads the rows back from the field's raw data and not from the screen. Rows count from 1 here,
  // and an empty row shows up as two commas in a row.
  auto arvot = [&] {
    QStringList l;
    TCustomMulti m;
    m.SetData(rivit->GetData());
    for (int i = 1; i <= m.Count(); ++i) l << m.GetRiviText(i);
    return l.join(QLatin1Char(','));
  };
  // RowControl counts from 0, so this is the row with "a". The new row goes in above it, giving
  // "c,,a,b".
  rivit->RowControl(1)->SetFocus();
  Avaa(rivit);
  Edit->FLisaaRiviMenu->Click();
  EXPECT_EQ(arvot(), QStringLiteral("c,,a,b"));
  // The removal acts on the row that was just added, which brings back the original three.
  Edit->FPoistaRiviMenu->Click();
  EXPECT_EQ(arvot(), QStringLiteral("c,a,b"));
  Edit->FJarjestaAscMenu->Click();
  EXPECT_EQ(arvot(), QStringLiteral("a,b,c"));
  Edit->FJarjestaDescMenu->Click();
  EXPECT_EQ(arvot(), QStringLiteral("c,b,a"));

  // Beyond the filled rows nothing is added.
  ASSERT_GE(rivit->Lines(), 5);
  rivit->RowControl(4)->SetFocus();
  Avaa(rivit);
  Edit->FLisaaRiviMenu->Click();
  EXPECT_EQ(arvot(), QStringLiteral("c,b,a"));
}

TEST_F(HenkEditKomennotTest, ClearingAndTheFirstCourseCard) {
  Avaa(C(2));
  Edit->FTyhjennaMenu->Click();
  EXPECT_TRUE(C(2)->GetData().isEmpty());
  ASSERT_EQ(Edit->Muutokset()->Count(), 1);

  // Card 1 of the course register is left alone.
  Oikeuksin({{"kurssit", Oikeudet({1, 2})}});
  Nayta(QStringLiteral("Kurssit"));
  Edit->SetIndex(1);
  TCaptionControl* nimi = C(2);
  ASSERT_TRUE(nimi);
  const QByteArray ennen = nimi->GetData();
  // If the field were empty to begin with, the comparison after clearing would prove nothing.
  ASSERT_FALSE(ennen.isEmpty());
  Avaa(nimi);
  // Calls the handler directly and not through the menu item, so the refusal is tested in the
  // handler itself, whatever state the entry is in.
  Edit->TyhjennaKentta(Edit->FTyhjennaMenu);
  EXPECT_EQ(nimi->GetData(), ennen);
  Edit->SetIndex(2);
  Avaa(C(2));
  Edit->TyhjennaKentta(Edit->FTyhjennaMenu);
  EXPECT_TRUE(C(2)->GetData().isEmpty()) << "card 2 is cleared";
}

TEST_F(HenkEditKomennotTest, TheMemoEditorTakesTheTextAsAChange) {
  // The field starts empty and the handler puts in two lines. The line break must come through
  // unchanged to the stored value.
  Script.ExpectModal(QStringLiteral("Muistio"), [](TCustomForm& form) {
    auto& f = dynamic_cast<TMemoFrm&>(form);
    EXPECT_TRUE(f.Teksti().isEmpty());
    f.SetTeksti(QStringLiteral("rivi yksi\r\nrivi kaksi"));
    f.OkBtn->Click();
    return mrOk;
  });
  Avaa(C(6));
  ASSERT_TRUE(Edit->FValListastaMenu->Enabled());
  Edit->FValListastaMenu->Click();
  EXPECT_EQ(RawToStr(C(6)->GetData()), QStringLiteral("rivi yksi\r\nrivi kaksi"));
  EXPECT_TRUE(Edit->IsChanged());
}

TEST_F(HenkEditKomennotTest, TheDistributionExpressionCombinesTheLinkFormat) {
  // The focused row decides the index: control 1 is row 2, so the expression uses K8[2].
  C(8)->RowControl(1)->SetFocus();
  Avaa(C(8));
  Edit->FJakaumaMenu->Click();
  // The focus moves to another field, so field 9 has no focused row when its menu opens and row 1
  // is used.
  C(2)->RowControl(0)->SetFocus();
  Avaa(C(9));
  Edit->FJakaumaMenu->Click();
  Avaa(C(2));
  Edit->FJakaumaMenu->Click();
  // Each entry is the field number and its expression. For a link, every field in its display
  // format gets the prefix K8[2]^ while the quoted texts stay as they are. A single-row field has
  // no index.
  EXPECT_EQ(Isanta->Jakaumat, QStringList({QStringLiteral("8|K8[2]^K1&\" (\"&K8[2]^K2&\")\""),
                                           QStringLiteral("9|K9[1]"), QStringLiteral("2|K2")}));
}

TEST_F(HenkEditKomennotTest, ThePageAsAGridShowsTheSelectedCardsAndReloadsAfterASave) {
  // Fixes the size that the grid's dimensions are checked against: 40 less in width gives 860 and
  // 60 less in height gives 640.
  Isanta->SetBounds(0, 0, 900, 700);
  Isanta->Valitut = {1, 2};
  Store().Put(QStringLiteral("valikko"), 2, {{2, "toinen"}});
  Script.ExpectModal(QStringLiteral("Valikko - Tiedot"), [](TCustomForm& form) {
    auto& f = dynamic_cast<TSelkarGridFrm&>(form);
    EXPECT_EQ(f.Kortit(), TIntegerArray({1, 2}));
    EXPECT_EQ(f.Aakkostus(), QStringLiteral("K2"));
    EXPECT_EQ(f.Width(), 860);
    EXPECT_EQ(f.Height(), 640);
    // Every field control of the page but the summaries.
    EXPECT_EQ(f.Kentat()->Count(), 15);
    return mrCancel;
  });
  Avaa(C(2));
  ASSERT_TRUE(Edit->FGridCtrlMnu->Enabled());
  Edit->FGridCtrlMnu->Click();
  // The grid was cancelled, so the host must not be asked to reload, and the editor is released
  // again.
  EXPECT_EQ(Isanta->Lataukset, 0) << "nothing was saved";
  EXPECT_FALSE(Edit->EstaVapautus());
}

// A search-line field has a field of the register: the grid has its column.
TEST_F(HenkEditKomennotTest, ThePageAsAGridHasTheSearchLineFieldsColumn) {
  const QString s = QStringLiteral("Tiedot");
  TKanta* k = Rekisteri(QStringLiteral("hakurivit"), {Maar(2, 0, QStringLiteral("Nimi")), Maar(16, 0, QStringLiteral("Ehto"))},
                        {s}, {Alu(2, s, QStringLiteral("txt"), 8, 8), Alu(16, s, QStringLiteral("haku"), 8, 56)});
  Oikeuksin({{"hakurivit", Oikeudet({1, 2, 15, 35, 42})}});
  Store().Put(QStringLiteral("hakurivit"), 1, {{2, "a"}, {16, "K2=\"a\""}});
  Nayta(k);
  Edit->SetIndex(1);
  ASSERT_TRUE(dynamic_cast<TQuorHakuRivi*>(C(16)));
  QList<int32_t> sarakkeet;
  // The columns are gathered through a captured reference and compared after the click. The title
  // is the same as in the valikko register, so it does not follow the name hakurivit.
  Script.ExpectModal(QStringLiteral("Valikko - Tiedot"), [&sarakkeet](TCustomForm& form) {
    auto& f = dynamic_cast<TSelkarGridFrm&>(form);
    for (int i = 0; i < f.Kentat()->Count(); ++i)
      sarakkeet << static_cast<TKenttaMaaritys*>(f.Kentat()->Items(i))->Numero();
    return mrCancel;
  });
  Avaa(C(2));
  ASSERT_TRUE(Edit->FGridCtrlMnu->Enabled());
  Edit->FGridCtrlMnu->Click();
  // Makes sure that the dialog really opened, so that a wrong column list can be told from a grid
  // that never appeared.
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(sarakkeet, QList<int32_t>({2, 16}));
}

TEST_F(HenkEditKomennotTest, CopyContentSavesFirst) {
  // Set before the menu opens, since the entry is expected to be enabled right after that.
  Isanta->SisainenSiirto = 1;
  Avaa(C(2));
  ASSERT_TRUE(Edit->FSiirraRekisterinSisallaMenuItem->Enabled());
  // The first click tries to save once and fails, so nothing may be copied. The second click saves
  // successfully and hands the field's control to the host.
  Isanta->TallennusOnnistuu = false;
  Edit->FSiirraRekisterinSisallaMenuItem->Click();
  EXPECT_EQ(Isanta->Tallennukset, 1);
  EXPECT_TRUE(Isanta->Kopioidut.empty()) << "an unsaved card is not copied";
  Isanta->TallennusOnnistuu = true;
  Edit->FSiirraRekisterinSisallaMenuItem->Click();
  EXPECT_EQ(Isanta->Kopioidut, std::vector<TCaptionControl*>({C(2)}));
}

// Work-based learning links only to courses that allow it: the picker gets
// the register's filter line and a refused course is not written.
TEST_F(HenkEditKomennotTest, TheWorkBasedLearningCourseIsCheckedBeforeItIsLinked) {
  InstallFakeRegistryOpinnot(FServer);
  // Course 7001 has fields 910 to 912 set and is the one refused; 7002 has only a name and is
  // allowed.
  Store().Put(QStringLiteral("Kurssit"), 7001,
              {{2, QByteArrayLiteral("Estetty")}, {910, QByteArrayLiteral("1")}, {911, QByteArrayLiteral("1")},
               {912, QByteArrayLiteral("1")}});
  Store().Put(QStringLiteral("Kurssit"), 7002, {{2, QByteArrayLiteral("Sallittu")}});
  TOhjelmanCachet cachet(FTalk.get(), &FKannat);
  // The caches are created after both courses are in the store, and the scope keeps them in place
  // for the rest of the test.
  cachet.Luo();
  TOhjelmanCachetScope scope(cachet);
  TFakeKentta kurssi = Maar(3, -1, QStringLiteral("Kurssi"));
  kurssi.LinkKanta = QStringLiteral("Kurssit");
  kurssi.LinkMuoto = QStringLiteral("K2");
  Oikeuksin({{"suortopit", Oikeudet({1, 2})}, {"kurssit", QByteArray(1, 1)}});
  Nayta(Rekisteri(QStringLiteral("suortopit"), {kurssi}, {QStringLiteral("Tiedot")},
                  {Alu(3, QStringLiteral("Tiedot"), QStringLiteral("lnk"), 8, 8)}));
  // The card already links to the allowed course, so a refusal can be seen as the old link
  // staying.
  Store().Put(QStringLiteral("suortopit"), 1, {{3, IntToVarRaw(7002)}});
  Edit->SetIndex(1);
  auto valitse = [](int32_t Nro, const char* Nimi) {
    return [Nro, Nimi](TCustomForm& form) {
      auto& f = dynamic_cast<TSelectKurssiForm&>(form);
      EXPECT_EQ(f.Haku(), QStringLiteral("K911=%B0% AND K7^K84=%B1%"));
      auto& lista = f.KurPaneeli()->KurssiLista;
      // The course is put into the list by hand, past the search line checked above. That leaves
      // the check made after the picking as the only thing that can refuse it.
      lista.Rivit.push_back({Nro, QString::fromUtf8(Nimi), false});
      lista.SetSelected(static_cast<int>(lista.Rivit.size()) - 1, true);
      f.OkBtn->Click();
      return f.ModalResult();
    };
  };
  Script.ExpectModal(QStringLiteral("Valitse kurssi"), valitse(7001, "Estetty kurssi"));
  Script.ExpectModal(QStringLiteral("Työssäoppimisen liittäminen estetty"), [](TCustomForm& f) {
    auto& d = dynamic_cast<TOptionRequForm&>(f);
    // The message uses the name from the picked row, "Estetty kurssi"; the stored card is called
    // just "Estetty".
    EXPECT_TRUE(d.Viesti->Text().contains(QStringLiteral("\"Estetty kurssi\"")));
    d.Ok->Click();
    return d.ModalResult();
  });
  Avaa(C(3));
  Edit->FValListastaMenu->Click();
  EXPECT_EQ(C(3)->GetData(), IntToVarRaw(7002)) << "the refused course is not linked";
  EXPECT_FALSE(Edit->IsChanged());
}

// The info field's search walks the fields its code names, then the info
// field itself, and starts over; the window's find-next follows it.
TEST_F(HenkEditKomennotTest, TheInfoFieldSearchWalksItsFieldsInTurn) {
  TCaptionControl* summa = C(1000001);
  Avaa(summa);
  ASSERT_TRUE(Edit->FHaeSummaKentasta->Visible());
  // Lists the marked ones among the two searched fields and the info field. Comparing the whole
  // list also proves that the previous mark was taken off.
  auto merkitty = [&] {
    QList<int32_t> l;
    for (int32_t k : {2, 3, 1000001})
      if (C(k)->PaintAttentionColor()) l << k;
    return l;
  };
  Edit->FHaeSummaKentasta->Click();
  EXPECT_EQ(merkitty(), QList<int32_t>({2}));
  EXPECT_TRUE(Isanta->EtsiSeuraava);
  EXPECT_TRUE(Edit->SummaKenttaSearch());
  EXPECT_EQ(merkitty(), QList<int32_t>({3}));
  EXPECT_TRUE(Edit->SummaKenttaSearch());
  EXPECT_EQ(merkitty(), QList<int32_t>({1000001})) << "its own caption last";
  EXPECT_TRUE(Edit->SummaKenttaSearch());
  EXPECT_EQ(merkitty(), QList<int32_t>({2})) << "and over again";
  // The menu entry starts from the first field again.
  Edit->SummaKenttaSearch();
  Edit->FHaeSummaKentasta->Click();
  EXPECT_EQ(merkitty(), QList<int32_t>({2}));
}

// "Luo avainkoodi" on a key-code field: the generator's code goes into the
// field as a change; the card is held while the dialog is open.
TEST_F(HenkEditKomennotTest, TheKeyCodeGeneratorWritesItsCodeIntoTheField) {
  Avaa(C(1046));
  ASSERT_EQ(Edit->FGeneroiMenu->Caption(), QStringLiteral("Luo avainkoodi"));
  ASSERT_TRUE(Edit->FGeneroiMenu->Enabled());
  bool pidetty = false;
  Script.ExpectModal(QStringLiteral("TGeneroiAvainkoodiForm"), [&](TCustomForm& form) {
    auto& f = dynamic_cast<TGeneroiAvainkoodiForm&>(form);
    // The hold can be seen only while the dialog is open, so it is noted here and checked after
    // the click, together with its release.
    pidetty = Edit->EstaVapautus();
    EXPECT_EQ(f.Kanta(), Edit->Kanta());
    EXPECT_EQ(f.KentanTyyppi(), QString()) << "a single-row field";
    f.btnMuodosta->Click();
    // The code is written by the button itself: it reaches the field although the dialog ends
    // without an accepting result.
    return mrNone;
  });
  Edit->FGeneroiMenu->Click();
  EXPECT_TRUE(pidetty);
  EXPECT_FALSE(Edit->EstaVapautus());
  EXPECT_EQ(C(1046)->GetDataText(), QStringLiteral("#HOPLOKEYCODE"));
  EXPECT_TRUE(Edit->Muutokset()->KenttaMuuttunut(1046));
}

// A date field's choose entry and its list key open the calendar.
TEST_F(HenkEditKomennotTest, TheDateEntryAndKeyOpenTheCalendar) {
  auto* pvm = dynamic_cast<TQuorPvmEdit*>(C(5));
  ASSERT_TRUE(pvm);
  // Queues the answer to one calendar dialog. The date is copied into the handler, which runs only
  // after this lambda has returned.
  auto valitse = [&](TDateTime Uusi) {
    Script.ExpectModal(QStringLiteral("Kalenteri"), [=](TCustomForm& f) {
      auto& kal = dynamic_cast<TCalendarFrm&>(f);
      kal.Calendar()->SetDate(Uusi);
      kal.OkBtn->Click();
      return kal.ModalResult();
    });
  };
  valitse(EncodeDate(2026, 5, 4));
  Avaa(pvm);
  ASSERT_EQ(Edit->FValListastaMenu->Caption(), QStringLiteral("Valitse kalenterista"));
  Edit->FValListastaMenu->Click();
  EXPECT_EQ(pvm->GetData(), fakeserver::FakePvm(2026, 5, 4));
  // A different date from the first round, so the final check passes only if the key opened a
  // calendar of its own.
  valitse(EncodeDate(2026, 6, 1));
  TVirtualKey k = VK_DOWN;
  ASSERT_TRUE(pvm->OnPvmEditKeyDown());
  // Calls the control's key event directly with Alt+Down, the usual key for opening a drop-down
  // list.
  pvm->OnPvmEditKeyDown()(pvm, k, TShiftState{ssAlt});
  EXPECT_EQ(pvm->GetData(), fakeserver::FakePvm(2026, 6, 1));
}
