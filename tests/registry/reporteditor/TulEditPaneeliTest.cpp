// The cell property panel and the editors behind it: the kind tabs a cell
// gets, the kind committed when a cell is left, changes going into the
// other selected cells, the content buttons, the search and cross-reference
// dialogs as they open, the memo's popups, the course types from the
// registry, and the panel drawn for a text cell and a study-record cell.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "controls/AlgnCtrl.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "controls/memoform.h"
#include "controls/skctrlsEdit.h"
#include "platform/Buttons.h"
#include "platform/CheckLst.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "record/kanta.h"
#include "registry/reporteditor/TulEditGrid.h"
#include "registry/reporteditor/TulEditPaneeli.h"
#include "registry/reporteditor/tulfile.h"
#include "registry/search/hakuform.h"
#include "session/SessionTestFixture.h"
#include "support/FakeCodec.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"

namespace {

using fakeserver::Int32Le;

// A report of a table grid, a study-record grid and a last footer with a
// sum at column 2, row 1 and a count at column 0, row 0.
const QString kRaportti = QStringLiteral(
    "Papersize 794,1123,Portrait,9\r\nHeader clone\r\nHeader clone\r\nHeader clone\r\n"
    "Footer 0,1043,794,80\r\n RowHeights 40,40\r\n CellWidths 100,100,100,494\r\n"
    "  Cell 0,0\r\n    Count K1=1\r\n  Cell 1,2\r\n    Sum K10\r\n  Cell 1,3\r\n    Text \"loppu\"\r\n"
    "Footer clone\r\nFooter clone\r\n"
    "Grid 20,100,400,60\r\n RowHeights 20,20,20\r\n CellWidths 100,100,100,100\r\n"
    "  Cell 0,0\r\n    Text \"Nimi\"\r\n  Cell 0,1\r\n    Data K2\r\n"
    "Grades 20,200,400,60\r\n RowHeights 20,20,20\r\n CellWidths 100,100,100,100\r\n"
    "  Cell 0,0\r\n   Type \"#SAME#\"\r\n    Data F1()^2\r\n  Cell 0,1\r\n   Type \"lk\",\"Ammatillinen\"\r\n"
    "    Text \"x\"\r\n");

// Ties a fake registry server, a report document on its page and the panel together, so a test
// only picks a cell, works the panel's controls and reads the cell back. The controls' handlers
// are called directly, with no user and no event loop.
class TulEditPaneeliTest : public sessiontest::TSessionFixture {
 protected:
  // The order matters: registers and the search handler stand before the panel is made, and the
  // document gets its page, register and text handler before it reads the report.
  void SetUp() override {
    GlobalPrinter->SetOrientation(vpoPortrait);
    Connect(false);
    savetest::UseRegisters(FKannat, {"OppHenk", "OppSuor", "Kurtype", "OppHenk.hku", "OppSuor.hku"});
    // Course types as the registry answers the panel's search: name and
    // key, and one row without the separator.
    FServer.SetHandler("HAE ", [](const TFakeRequest& req, TFakeRegistryServer&) {
      // The first parameter names the register searched. A register not handled below leaves the
      // row count at 0 and is answered with a valid, empty hit list.
      const auto p = fakeserver::ParseParams(req.Payload);
      QByteArray rivit;
      int n = 0;
      // A client-sorted hit: one typed text item per "&" group.
      auto rivi = [&](int32_t nro, std::initializer_list<QByteArray> osat) {
        // Each item is a zero byte, a length and its bytes; the row's own length counts the record
        // number and the items but not itself. Row 5: items of 17, 9 and 7 bytes make 33, so the
        // length sent is 37.
        QByteArray teksti;
        for (const QByteArray& o : osat) teksti += QByteArray(1, '\0') + Int32Le(static_cast<int32_t>(o.size())) + o;
        rivit += Int32Le(4 + static_cast<int32_t>(teksti.size())) + Int32Le(nro) + teksti;
        ++n;
      };
      if (p.TextAt(0) == QLatin1String("Kurtype")) {
        // The trailing blanks and the capital key are deliberate input: the course type test
        // expects "Lukio" and "lk" from this row.
        rivi(4, {"Lukio  ", "<@@>", "LK"});
        rivi(5, {"Ammatillinen", "<@@>", "am"});
        rivi(6, {"Ilman erotinta"});
      }
      // The saved searches of the study-record register: name, line,
      // default flag and owner.
      if (p.TextAt(0) == QLatin1String("OppSuor.hku"))
        rivi(3, {"Hyv\xC3\xA4ksytyt", "<|>", "K5=1", "<|>", "", "<|>", "1"});
      return TFakeReply::Of(fakeserver::BuildParams(200, {fakeserver::RawParam(Int32Le(n) + rivit)}));
    });
    // The client registers live outside the fixture, so the former ones are kept here for TearDown
    // to put back.
    FVanhatKannat = ClientKannat();
    SetClientKannat(&FKannat);
    form.SetBounds(0, 0, 900, 700);
    pohja = new TTulEditPohja(&form);
    pohja->SetParent(&form);
    pohja->SetBounds(0, 0, 794, 1123);
    doc.SetPohja(pohja);
    doc.SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
    // Stands in for the readable text of a definition: the line itself in angle brackets, so K10
    // is shown as <K10>. Each question is also noted as register and line, e.g. "OppSuor:F1()^10",
    // which lets a test see which register a cell's definition was read against.
    doc.OnAvaaHakuRivi = [this](TObject*, TKanta* k, const QString& r) {
      kysytyt << (k ? k->Nimi() : QStringLiteral("-")) + QLatin1Char(':') + r;
      return QStringLiteral("<") + r + QLatin1Char('>');
    };
    doc.LueMaaritys(kRaportti);
    paneeli = new TTulEditPaneeli(&form);
    paneeli->SetParent(&form);
    // Right of the page, which is 794 wide, so the two do not overlap.
    paneeli->SetLeft(800);
  }

  // The former registers go back before the base fixture is taken down; otherwise the client
  // setting would still point at this fixture's registers.
  void TearDown() override {
    SetClientKannat(FVanhatKannat);
    sessiontest::TSessionFixture::TearDown();
  }

  // Only the course type searches. The panel also searches for saved conditions with the same
  // command, and those must not count when a test checks that the types are fetched once.
  std::vector<TFakeRequest> TyyppiHaut() const {
    std::vector<TFakeRequest> out;
    for (const TFakeRequest& r : FServer.RequestsFor("HAE "))
      if (fakeserver::ParseParams(r.Payload).TextAt(0) == QLatin1String("Kurtype")) out.push_back(r);
    return out;
  }
  // The third footer is a clone of the first in the report, so it carries the same count and sum
  // cells. The grids below follow their order in the report: the table first, the study records
  // second.
  TTulEditGrid* Alatunniste() { return doc.GetFooter(2); }
  TTulEditGrid* Taulu() { return doc.Grids()[0]; }
  TTulEditGrid* Suoritukset() { return doc.Grids()[1]; }

  QStringList Tabit(TTabControl* t) {
    QStringList l;
    for (int i = 0; i < t->Tabs()->Count(); ++i) l << t->Tabs()->Get(i);
    return l;
  }
  QStringList Kohdat(TPopupMenu* m) {
    QStringList l;
    for (int i = 0; i < m->Items()->Count(); ++i) l << m->Items()->Items(i)->Caption();
    return l;
  }
  // Chooses a kind as a click on its tab would: the index first, then the change handler, which
  // reads the new index. Tabs run text, data, count, sum, average, reference from 0 to 5; the last
  // four exist only on a cell of the last footer.
  void ValitseLaji(int Tab) {
    paneeli->FKenttaTab->SetTabIndex(Tab);
    paneeli->FKenttaTab->OnChange(paneeli->FKenttaTab);
  }

  // Members go in reverse order, so the resolution and printer scopes declared first outlast the
  // form and the controls drawn with them.
  TScreenPixelsScope dpi{96};
  testsupport::TGlobalPrinterScope tulostin;
  TForm form;
  TTulEditPohja* pohja = nullptr;
  // Declared after the form, so the document goes before the form that owns its page.
  tulfile::TTulosteFile doc;
  TTulEditPaneeli* paneeli = nullptr;
  QStringList kysytyt;
  TClientKannat* FVanhatKannat = nullptr;
};

TEST_F(TulEditPaneeliTest, TheLastFooterOffersSixKindsAndOtherCellsTwo) {
  const QStringList kaikki{QStringLiteral("Teksti"), QStringLiteral("Tieto"), QStringLiteral("Lkm"),
                           QStringLiteral("Summa"),  QStringLiteral("Ka"),    QStringLiteral("Ref")};
  // EditCell takes the row first: row 1, column 2 is the sum cell, and its kind opens tab 3. The
  // memo shows the readable text of the definition, not the definition, and is therefore closed to
  // typing.
  paneeli->SetCell(Alatunniste()->EditCell(1, 2));
  EXPECT_TRUE(paneeli->Visible());
  EXPECT_TRUE(paneeli->ViimeinenHeader());
  EXPECT_EQ(Tabit(paneeli->FKenttaTab), kaikki);
  EXPECT_EQ(paneeli->FKenttaTab->TabIndex(), 3);
  EXPECT_EQ(paneeli->Teksti()->Text(), QStringLiteral("<K10>"));
  EXPECT_TRUE(paneeli->Teksti()->ReadOnly());

  paneeli->SetCell(Taulu()->EditCell(0, 1));
  EXPECT_FALSE(paneeli->ViimeinenHeader());
  EXPECT_EQ(Tabit(paneeli->FKenttaTab), kaikki.mid(0, 2));
  // The panel is itself a tab control with one tab for each content of the cell; the kind tabs are
  // a second control inside it.
  EXPECT_EQ(Tabit(paneeli), QStringList{QStringLiteral("Solun sisältö")});
  // The height without the course type part; a study-record cell makes the panel 698 high.
  EXPECT_EQ(paneeli->Height(), 400);
  EXPECT_FALSE(paneeli->FTyyppiLista->Visible());

  // Nothing shown: the panel hides.
  paneeli->SetCell(nullptr);
  EXPECT_FALSE(paneeli->Visible());
}

TEST_F(TulEditPaneeliTest, LeavingACellCommitsTheKindOfItsTab) {
  // What the cell holds before, the tab it is left on, and the text, definition and kind it must
  // have afterwards.
  struct Tapaus {
    const char* Nimi;
    int Tab;
    QString Teksti;
    QString Maaritys;
    TCellTyyppi Laji;
    QString JaaTeksti;
    QString JaaMaaritys;
  };
  const std::vector<Tapaus> tapaukset = {
      {"a text on tab 0 clears the definitions", 0, QStringLiteral("a"), QStringLiteral("K2"), TCellTyyppi::clTeksti,
       QStringLiteral("a"), QString()},
      {"a definition on tab 1 clears the text", 1, QStringLiteral("a"), QStringLiteral("K2"), TCellTyyppi::clKentta,
       QString(), QStringLiteral("K2")},
      {"an empty cell becomes a text", 1, QString(), QString(), TCellTyyppi::clTeksti, QString(), QString()},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TTulEditCell* c = Taulu()->EditCell(2, 3);
    // The same cell serves all three cases, so its content and kind are wiped first; a leftover
    // from the case before would otherwise decide the result.
    c->Clear();
    c->SetTyyppi(TCellTyyppi::clNone);
    c->Content()->SetText(t.Teksti);
    c->SetMaaritys(t.Maaritys);
    // The average definition gets the same value as the data definition. A text clears both, while
    // leaving on the data tab keeps the average's K2 beside the data's.
    c->SetKaMaaritys(t.Maaritys);
    paneeli->SetCell(c);
    ValitseLaji(t.Tab);
    // Giving the panel another cell is what commits the old one; until then the texts and
    // definitions of both kinds may stand side by side in the cell.
    paneeli->SetCell(Taulu()->EditCell(0, 0));
    EXPECT_EQ(c->Text(), t.JaaTeksti);
    EXPECT_EQ(c->Maaritys(), t.JaaMaaritys);
    EXPECT_EQ(c->KaMaaritys(), t.JaaMaaritys);
    EXPECT_EQ(c->Tyyppi(), t.Laji);
  }
}

TEST_F(TulEditPaneeliTest, ChangesGoIntoTheCellAndTheOtherSelectedCells) {
  TTulEditGrid* g = Taulu();
  // Selects columns 0 to 2 of row 1 and shows the last of them, so the other two can change only
  // through the selection.
  g->SelectRegion(g->EditCell(1, 0), g->EditCell(1, 2));
  TTulEditCell* c = g->EditCell(1, 2);
  paneeli->SetCell(c);
  // Every selected cell, and a cell outside the selection untouched.
  auto kaikissa = [g](const std::function<bool(TTulEditCell*)>& Ehto) {
    for (int s = 0; s <= 2; ++s)
      if (!Ehto(g->EditCell(1, s))) return false;
    return true;
  };
  TTulEditCell* ulkona = g->EditCell(2, 0);

  // Spacing 0 is a leader of spacing 0: stored as 1; unchecking stores 0.
  paneeli->FPisteViivaa->SetChecked(true);
  paneeli->FPisteStep->SetText(QStringLiteral("0"));
  EXPECT_TRUE(kaikissa([](TTulEditCell* x) { return x->Pisteviiva() == 1; }));
  EXPECT_EQ(ulkona->Pisteviiva(), 0);
  // The stored value is the spacing plus one, which leaves 0 free to mean no leader: a spacing of
  // 4 is stored as 5.
  paneeli->FPisteStep->SetText(QStringLiteral("4"));
  EXPECT_EQ(c->Pisteviiva(), 5);
  paneeli->FPisteViivaa->SetChecked(false);
  EXPECT_TRUE(kaikissa([](TTulEditCell* x) { return x->Pisteviiva() == 0; }));
  EXPECT_FALSE(paneeli->FPisteStep->Enabled());

  // Wrapping lines makes the cell multi-line too.
  paneeli->FNoColspanChk->SetChecked(true);
  EXPECT_TRUE(paneeli->FMoniRivi->Checked());
  EXPECT_TRUE(kaikissa([](TTulEditCell* x) { return x->NoColspan() && x->TarvMonirivi(); }));

  paneeli->FLeikkaus->SetChecked(true);
  paneeli->FLeikkausPit->SetText(QStringLiteral("3"));
  EXPECT_TRUE(kaikissa([](TTulEditCell* x) { return x->MidPituus() == 3; }));
  // A length that is no number counts as 0, so the text is not an error but takes the cut away.
  paneeli->FLeikkausPit->SetText(QStringLiteral("x"));
  EXPECT_EQ(c->MidPituus(), 0);

  // A size that is no number is 10 and shows so.
  paneeli->FFontSizeEdit->SetText(QStringLiteral("14"));
  // Plays the user leaving the box, the point where a typed size is read, put into the cells and
  // written back to the box in its valid form.
  paneeli->FFontSizeEdit->ControlExit(paneeli->FFontSizeEdit->Edit(0));
  EXPECT_TRUE(kaikissa([](TTulEditCell* x) { return x->Font()->Size() == 14; }));
  EXPECT_EQ(ulkona->Font()->Size(), 10);
  paneeli->FFontSizeEdit->SetText(QStringLiteral("iso"));
  paneeli->FFontSizeEdit->ControlExit(paneeli->FFontSizeEdit->Edit(0));
  EXPECT_EQ(c->Font()->Size(), 10);
  EXPECT_EQ(paneeli->FFontSizeEdit->Text(), QStringLiteral("10"));

  // The button's state is set first, since the click handler called by hand does not toggle it but
  // takes the style from it.
  paneeli->FBold->SetDown(true);
  paneeli->FBold->OnClick(paneeli->FBold);
  EXPECT_TRUE(kaikissa([](TTulEditCell* x) { return x->Font()->Style().Contains(fsBold); }));

  paneeli->FKirjoitusAsuCbo->SetItemIndex(1);
  paneeli->FKirjoitusAsuCbo->OnSelect(paneeli->FKirjoitusAsuCbo);
  EXPECT_TRUE(kaikissa([](TTulEditCell* x) { return x->KirjoitusAsu() == 1; }));

  // The border panel: bits and alignment; a vertical cell gets them turned.
  TAlignControl* a = paneeli->FBorderPanel->AlignControl();
  // The inner control only holds the choice; the panel's click carries borders and alignment from
  // it into the cells.
  a->SetBorderBits(5);
  a->SetHorizAlign(haRight);
  a->SetVertAlign(vaCenter);
  paneeli->FBorderPanel->Click();
  EXPECT_TRUE(kaikissa([](TTulEditCell* x) {
    return x->BorderBits() == 5 && x->HorizAlign() == haRight && x->VertAlign() == vaCenter;
  }));
  paneeli->FOrientationCbo->SetItemIndex(0);
  paneeli->FOrientationCbo->OnSelect(paneeli->FOrientationCbo);
  EXPECT_TRUE(c->Vert());
  // The control shows the alignment as it looks on the turned text, while the cell keeps its own:
  // the cell's right becomes the control's top, and the cell's vertical centre the control's
  // horizontal centre.
  EXPECT_EQ(a->HorizAlign(), haCenter);
  EXPECT_EQ(a->VertAlign(), vaTop);
  a->SetHorizAlign(haLeft);
  a->SetVertAlign(vaBottom);
  paneeli->FBorderPanel->Click();
  // The same turn backwards: left in the control is stored as the cell's top, and bottom in the
  // control as the cell's left.
  EXPECT_EQ(c->VertAlign(), vaTop);
  EXPECT_EQ(c->HorizAlign(), haLeft);

  // Colours through the colour dialog; a cancelled one changes nothing.
  TInteractionScript script;
  // The answers are used in the order given: the background button gets yellow, the font button
  // gets the cancel.
  script.ExpectColor([](TColorRequest& r) {
    r.Color = clYellow;
    return true;
  });
  script.ExpectColor([](TColorRequest&) { return false; });
  paneeli->FBackgroundColorBtn->Click();
  EXPECT_TRUE(kaikissa([](TTulEditCell* x) { return x->BackgroundColor() == clYellow; }));
  // The alignment control takes the cell's background too, so it previews the cell's colour.
  EXPECT_EQ(a->Color(), clYellow);
  paneeli->FFontColorBtn->Click();
  EXPECT_EQ(c->Font()->Color(), clWindowText);
  // Fails if an expected dialog did not open; the report then tells which.
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();

  // Typing on tab 0 gives every selected text cell the text.
  paneeli->Teksti()->SetText(QStringLiteral("rivi 1\r\nrivi 2"));
  // A line break is stored in the cell as the characters #13#10, not as a real break, so the text
  // stays on one line.
  EXPECT_EQ(c->Text(), QStringLiteral("rivi 1#13#10rivi 2"));
  EXPECT_EQ(g->EditCell(1, 0)->Text(), QStringLiteral("rivi 1#13#10rivi 2"));
}

TEST_F(TulEditPaneeliTest, ContentButtonsAddRemoveAndMoveContents) {
  TTulEditCell* c = Taulu()->EditCell(0, 0);
  paneeli->SetCell(c);
  paneeli->FAddSisalto->Click();
  paneeli->FCopySisalto->Click();
  // The first tab has a name and the later ones their position, counted from 1. Both buttons
  // append at the end and the panel moves to the new content, hence index 2 after two clicks.
  EXPECT_EQ(Tabit(paneeli), (QStringList{QStringLiteral("Solun sisältö"), QStringLiteral("2"), QStringLiteral("3")}));
  ASSERT_EQ(c->Contents().size(), 3u);
  EXPECT_EQ(c->Index(), 2);
  EXPECT_EQ(paneeli->TabIndex(), 2);
  EXPECT_TRUE(c->Contents()[1]->IsEmpty());
  // Marks the third content, so its place can be followed through the move.
  c->Contents()[2]->SetText(QStringLiteral("kolmas"));

  // Content 3 to position 1: asked with the two tabs' captions; No keeps.
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Siirretäänkö: 3 -> Solun sisältö ?"), mrNo);
  script.ExpectMessage(QStringLiteral("Siirretäänkö: 3 -> Solun sisältö ?"), mrYes);
  // The first round is answered No and the second Yes. The second finds the same menu and the same
  // question, which shows that No left the order alone.
  for (int kerta = 0; kerta < 2; ++kerta) {
    paneeli->FSiirraEhtoPopup->OnPopup = nullptr;
    paneeli->FMoveSisalto->Click();
    // The content on show is not offered as a target for itself; only the other two positions are.
    ASSERT_EQ(Kohdat(paneeli->FSiirraEhtoPopup), (QStringList{QStringLiteral("Solun sisältö"), QStringLiteral("2")}));
    paneeli->FSiirraEhtoPopup->Items()->Items(0)->Click();
  }
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(script.LastMessage().Caption, QStringLiteral("Solunsisällön siirto"));
  // The content is put in before the target and the rest shift down: Nimi, empty, kolmas becomes
  // kolmas, Nimi, empty. A swap would have put the empty one second. The panel follows the moved
  // content to tab 0.
  EXPECT_EQ(c->Contents()[0]->Text(), QStringLiteral("kolmas"));
  EXPECT_EQ(c->Contents()[1]->Text(), QStringLiteral("Nimi"));
  EXPECT_EQ(paneeli->TabIndex(), 0);

  // Deleting down to the last: one new empty content, one tab.
  for (int i = 0; i < 3; ++i) paneeli->FDelSisalto->Click();
  ASSERT_EQ(c->Contents().size(), 1u);
  EXPECT_TRUE(c->Contents()[0]->IsEmpty());
  EXPECT_EQ(Tabit(paneeli), QStringList{QStringLiteral("Solun sisältö")});
}

TEST_F(TulEditPaneeliTest, TheMemosOpenTheirSearchDialogsAndTheFooterCellsForReferences) {
  // The count cell of the last footer, where all six kinds can be chosen.
  TTulEditCell* c = Alatunniste()->EditCell(0, 0);
  paneeli->SetCell(c);
  TInteractionScript script;
  // Tab 0 opens nothing.
  ValitseLaji(0);
  paneeli->Teksti()->Click();
  EXPECT_EQ(script.Log().size(), 0);

  struct Tapaus {
    int Tab;
    QString Otsikko;
    TRuutuTyyppi Tyyppi;
    bool Historia;
    QString Rivi;
  };
  // The count opens a search dialog with history; the data definition opens the same form in
  // another mode, without it.
  for (const Tapaus& t : {Tapaus{2, QStringLiteral("Solun lukumääräehto"), rtHaku, true, QStringLiteral("K1=1")},
                          Tapaus{1, QStringLiteral("Solun tietomääritys"), rtMuu, false, QString()}}) {
    SCOPED_TRACE(t.Otsikko.toStdString());
    // Both rounds start from a count cell, whatever the tab chosen before made of it.
    c->SetTyyppi(TCellTyyppi::clLkm);
    ValitseLaji(t.Tab);
    // Must be queued before the click: the dialog opens inside Click, and this function then
    // checks it and gives its result.
    script.ExpectModal(t.Otsikko, [&](TCustomForm& f) {
      // A cast to a reference throws if another form opened, so the test fails here rather than on
      // a null pointer.
      auto& d = dynamic_cast<THakuRuutu&>(f);
      EXPECT_EQ(d.RuutuTyyppi(), t.Tyyppi);
      EXPECT_EQ(d.HistoriaEnabled(), t.Historia);
      EXPECT_EQ(d.Moodi(), hkTulostus);
      EXPECT_FALSE(d.MenuVisible());
      if (t.Tyyppi == rtMuu) {
        EXPECT_TRUE(d.Vakiot().Contains(19) && d.Vakiot().Contains(22) && d.Vakiot().Contains(23));
      }
      EXPECT_EQ(d.Kanta(), doc.Kanta());
      return mrCancel;
    });
    paneeli->Teksti()->Click();
    // Cancelling leaves the count definition as the report gave it, on the data tab as well.
    EXPECT_EQ(c->LkmMaaritys(), QStringLiteral("K1=1"));
  }
  // The dialog is made once and kept.
  THakuRuutu* haku = paneeli->HakuRuutu();
  ASSERT_NE(haku, nullptr);
  script.ExpectModal(QStringLiteral("Solun ehdon määritys"), mrCancel);
  paneeli->FEhto->Click();
  EXPECT_EQ(paneeli->HakuRuutu(), haku);

  // The cross-reference dialog offers the footer's count and sum.
  ValitseLaji(5);
  script.ExpectModal(QStringLiteral("Solun ristiviittausmääritys"), [](TCustomForm& f) {
    auto& d = dynamic_cast<TRistiviittausHakuruutu&>(f);
    EXPECT_EQ(d.RuutuTyyppi(), rtRistiviittaus);
    // Only the count and the sum are offered, not the footer's text cell. The key is column times
    // 10000 plus row: column 2, row 1 gives 20001. The caption names the column first too, the
    // reverse of EditCell.
    const TRistiviittausSolut odotetut{{0, QStringLiteral("<K1=1> (Solu [0,0])")},
                                       {20001, QStringLiteral("<K10> (Solu [2,1])")}};
    EXPECT_EQ(d.CustomKentat(), odotetut);
    return mrCancel;
  });
  paneeli->Teksti()->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(c->RistiviittausMaaritys(), QString());
}

TEST_F(TulEditPaneeliTest, TheMemosPopupsOfferEditingReadyDefinitionsAndSavedConditions) {
  // The same number, name and line as the hit the fake server answers with, so the list and the
  // record behind it agree.
  FStore->Put("OppSuor.hku", 3, {{2, "Hyväksytyt"}, {3, "K5=1"}, {50, "1"}});
  // A cell the report leaves empty, so whatever it holds later came from a menu.
  TTulEditCell* c = Suoritukset()->EditCell(1, 1);
  paneeli->SetCell(c);
  ValitseLaji(0);
  EXPECT_EQ(Kohdat(paneeli->FKenttaPopUp), (QStringList{QStringLiteral("Kopioi"), QStringLiteral("Leikkaa"),
                                                         QStringLiteral("Liitä"), QStringLiteral("-"),
                                                         QStringLiteral("Muokkaa sisältöä")}));
  // The text dialog: cancelled it changes nothing, accepted its text goes in.
  TInteractionScript script;
  script.ExpectModal(QStringLiteral("Solun sisältö"), [](TCustomForm& f) {
    dynamic_cast<TMemoFrm&>(f).SetTeksti(QStringLiteral("ei"));
    return mrCancel;
  });
  script.ExpectModal(QStringLiteral("Solun sisältö"), [](TCustomForm& f) {
    auto& d = dynamic_cast<TMemoFrm&>(f);
    d.MainMemo->SetText(QStringLiteral("kyllä"));
    d.OkBtnClick(nullptr);
    return mrOk;
  });
  // Index 4, since the separator counts as an item. The first click meets the cancelled dialog and
  // the second the accepted one.
  paneeli->FKenttaPopUp->Items()->Items(4)->Click();
  EXPECT_EQ(c->Text(), QString());
  paneeli->FKenttaPopUp->Items()->Items(4)->Click();
  EXPECT_EQ(c->Text(), QStringLiteral("kyllä"));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();

  // A study-record cell's other tabs: the five ready data definitions.
  ValitseLaji(1);
  EXPECT_EQ(Kohdat(paneeli->FKenttaPopUp),
            (QStringList{QStringLiteral("Arvosana arvosana-muodossa"), QStringLiteral("Arvosana kirjaimin"),
                         QStringLiteral("Kurssin nimi"), QStringLiteral("Opintoviikkoja"),
                         QStringLiteral("Poissaoloja")}));
  paneeli->FKenttaPopUp->Items()->Items(1)->Click();
  // A ready definition does the whole job of the dialog: it sets the definition, asks for its
  // readable text, turns the kind into data and refreshes the memo.
  EXPECT_EQ(c->Maaritys(), QStringLiteral("F1()^10"));
  EXPECT_EQ(c->MaaritysText(), QStringLiteral("<F1()^10>"));
  EXPECT_EQ(c->Tyyppi(), TCellTyyppi::clKentta);
  EXPECT_EQ(paneeli->Teksti()->Text(), QStringLiteral("<F1()^10>"));
  // A study-record cell's definition is read against OppSuor, although the report's own register
  // is OppHenk.
  EXPECT_TRUE(kysytyt.contains(QStringLiteral("OppSuor:F1()^10")));
  // A table cell's definition tab offers nothing.
  paneeli->SetCell(Taulu()->EditCell(0, 1));
  EXPECT_TRUE(Kohdat(paneeli->FKenttaPopUp).isEmpty());

  // Saved searches of the study-record register as conditions.
  paneeli->SetCell(c);
  // Named as the saved-search list names it (another school's mark).
  ASSERT_EQ(Kohdat(paneeli->FEhtoPopUp), QStringList{QStringLiteral("* Hyväksytyt")});
  paneeli->FEhtoPopUp->Items()->Items(0)->Click();
  // The condition gets a copy of the saved search's line, not its name, and is shown through the
  // same text handler as the definitions.
  EXPECT_EQ(c->EhtoMaaritys(), QStringLiteral("K5=1"));
  EXPECT_EQ(c->EhtoText(), QStringLiteral("<K5=1>"));
  EXPECT_EQ(paneeli->FEhto->Text(), QStringLiteral("<K5=1>"));
}

TEST_F(TulEditPaneeliTest, CourseTypesComeFromTheRegistryOnceAndAreChosenPerCell) {
  // The first cell has the mark for the same type, the second a list of its own with one key and
  // one display name.
  TTulEditCell* sama = Suoritukset()->EditCell(0, 0);
  TTulEditCell* omat = Suoritukset()->EditCell(0, 1);
  paneeli->SetCell(sama);
  EXPECT_TRUE(paneeli->FTyyppiLista->Visible());
  EXPECT_TRUE(paneeli->FTulostaHistoria->Visible());
  // The hit without the separator adds no type; the hits come sorted.
  ASSERT_EQ(paneeli->FTyyppiLista->Items()->Count(), 2);
  // Sorting puts Ammatillinen at 0 and Lukio at 1, although the server sent them the other way
  // round. The name has lost its trailing blanks and the key is in lower case.
  EXPECT_EQ(paneeli->FTyyppiLista->Items()->Get(1), QStringLiteral("Lukio"));
  EXPECT_EQ(paneeli->FTyyppiLista->GetStrTunniste(1), QStringLiteral("lk"));
  // The item keeps the record number of its row, 5 for Ammatillinen, so it does not depend on the
  // item's place in the list.
  EXPECT_EQ(paneeli->FTyyppiLista->GetNum(0), 5);
  const auto haut = TyyppiHaut();
  ASSERT_EQ(haut.size(), 1u);
  const auto p = fakeserver::ParseParams(haut[0].Payload);
  // Register, condition and row format of the search, joined by a bar only to compare them at
  // once. The separator in the format is what splits name from key in the answer.
  EXPECT_EQ(p.TextAt(0) + QLatin1Char('|') + p.TextAt(1) + QLatin1Char('|') + p.TextAt(2),
            QStringLiteral("Kurtype|K1=%B0%|L2&\"<@@>\"&K2"));
  // "#SAME#": the box checked, the list closed.
  EXPECT_TRUE(paneeli->FSamaKurType->Checked());
  EXPECT_FALSE(paneeli->FTyyppiLista->Enabled());

  // A key or a display name checks its type.
  paneeli->SetCell(omat);
  EXPECT_FALSE(paneeli->FSamaKurType->Checked());
  EXPECT_TRUE(paneeli->FTyyppiLista->Checked(0));
  EXPECT_TRUE(paneeli->FTyyppiLista->Checked(1));
  // Setting a check from code does not reach the cell by itself; the click handler called after
  // both reads the whole list.
  paneeli->FTyyppiLista->SetChecked(0, false);
  paneeli->FTyyppiLista->SetChecked(1, false);
  paneeli->FTyyppiLista->OnClickCheck(paneeli->FTyyppiLista);
  ASSERT_NE(omat->Tyypit(), nullptr);
  // With nothing checked the cell has an empty list, which is not the same as having none.
  EXPECT_EQ(omat->Tyypit()->Count(), 0);
  // The box replaces the list with the single mark, so own types and the mark do not stand
  // together.
  paneeli->FSamaKurType->SetChecked(true);
  ASSERT_EQ(omat->Tyypit()->Count(), 1);
  EXPECT_EQ(omat->Tyypit()->Get(0), QStringLiteral("#SAME#"));

  // The list dialog: its checks come back as a list click.
  paneeli->FSamaKurType->SetChecked(false);
  TInteractionScript script;
  script.ExpectModal(QStringLiteral("Tulostuvat kurssityypit"), [](TCustomForm& f) {
    // The dialog's list is found by its type among the form's components; its first item is
    // Ammatillinen, hence "am" in the cell.
    for (int i = 0; i < f.ComponentCount(); ++i)
      if (auto* l = dynamic_cast<TNumCheckListBox*>(f.Components(i))) l->SetChecked(0, true);
    return mrOk;
  });
  paneeli->FListaPopUp->Items()->Items(0)->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  ASSERT_EQ(omat->Tyypit()->Count(), 1);
  EXPECT_EQ(omat->Tyypit()->Get(0), QStringLiteral("am"));

  EXPECT_EQ(paneeli->GetLocaleTyyppiNimi(QStringLiteral("am")), QStringLiteral("Ammatillinen"));
  // A key the registry does not know is shown as it is, so a type since removed still has a
  // caption.
  EXPECT_EQ(paneeli->GetLocaleTyyppiNimi(QStringLiteral("xx")), QStringLiteral("xx"));
  // Two cells, the dialog and the name lookups later there is still one search: the types are
  // fetched once and kept.
  EXPECT_EQ(TyyppiHaut().size(), 1u);
}

// The panel as a person sees it, for a text cell and for a study-record
// cell; geometry and chosen pixels kept.
TEST_F(TulEditPaneeliTest, ThePanelDrawnForATextCellAndAStudyRecordCell) {
  // Alone at the form's left edge. The cell is set before the form is shown, since the cell
  // decides the panel's height and visible parts.
  paneeli->SetLeft(0);
  paneeli->ResetPrinter();
  paneeli->SetCell(Taulu()->EditCell(0, 0));
  form.Show();
  TBitmap teksti;
  paneeli->PaintTo(teksti);
  teksti.SaveToFile(testsupport::RenderPath(QStringLiteral("TulEditPaneeli.png")));
  // 232 pixels times 0.985 scaled: at 96 dpi the width itself.
  EXPECT_EQ(teksti.Width(), 232);
  EXPECT_EQ(teksti.Height(), 400);
  // The kind tabs keep 3 pixels at both sides: 232 less 6 is the 226 from 3 to 229. They begin 4
  // below the condition memo, which ends at 83.
  EXPECT_EQ(paneeli->FKenttaTab->BoundsRect(), TRect(3, 87, 229, 397));
  EXPECT_EQ(paneeli->FEhto->BoundsRect(), TRect(3, 46, 229, 83));
  EXPECT_EQ(paneeli->FDelSisalto->BoundsRect(), TRect(187, 23, 229, 43));
  EXPECT_EQ(paneeli->FAddSisalto->Left(), 55);
  // The border panel is white where its control leaves a margin.
  const TRect r = paneeli->FBorderPanel->BoundsRect();
  // The border panel's place is relative to the kind tabs, so their corner (3, 87) is added to
  // reach the picture's own coordinates; 2 more goes inside the edge.
  EXPECT_EQ(teksti.Pixel(3 + r.Left + 2, 87 + r.Top + 2), clWhite);

  paneeli->SetCell(Suoritukset()->EditCell(0, 1));
  TBitmap suoritus;
  paneeli->PaintTo(suoritus);
  suoritus.SaveToFile(testsupport::RenderPath(QStringLiteral("TulEditPaneeliSuoritus.png")));
  EXPECT_EQ(suoritus.Height(), 698);
  // Below the 400 pixels a text cell's panel has: the course type part fills the height added for
  // study records.
  EXPECT_EQ(paneeli->FTyyppiLista->Top(), 416);
  EXPECT_EQ(paneeli->FTyyppiLista->Height(), 698 + paneeli->FTyyppiLabel->Height() - 401 - 90);
  // The parts hang from one another with gaps of 2 pixels, so a change in the list's height moves
  // all that follow; the last must still end within the panel.
  EXPECT_EQ(paneeli->FLisaEhto->Top(), paneeli->FTyyppiLista->Top() + paneeli->FTyyppiLista->Height() + 2);
  EXPECT_EQ(paneeli->FSivunVaihto->Top(), paneeli->FLisaEhto->Top() + paneeli->FLisaEhto->Height() + 2);
  EXPECT_EQ(paneeli->FTulostaHistoria->Top(), paneeli->FSivunVaihto->Top() + paneeli->FSivunVaihto->Height() + 2);
  EXPECT_LE(paneeli->FTulostaHistoria->Top() + paneeli->FTulostaHistoria->Height(), 698);
  EXPECT_TRUE(paneeli->FTulostaHistoria->Visible());
}

}  // namespace
