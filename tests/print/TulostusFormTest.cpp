/*
 * Drives the print choice dialog by direct handler calls, scripted showings and simulated mouse
 * and keyboard input, then checks the output target, the enabled and visible controls and the
 * ticked cards. Each test gets a fresh form from the fixture: Kortit fills its card list, Nayta
 * shows it with a callback in the user's place and returns the chosen target, and Tab switches the
 * output page. The form outlives each showing, so a test can show it repeatedly or go on checking
 * it after Nayta returns.
 */
#include "print/TulostusForm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <vector>

#include "controls/LargeFonts.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "support/GlobalPrinterScope.h"
#include "support/RealInput.h"

namespace {

struct TulostusFormTest : ::testing::Test {
  // Declared before F, so the printer scope exists before the form is made in SetUp and is still
  // there when the form is destroyed, since members go in reverse order.
  testsupport::TGlobalPrinterScope FTulostin;
  void SetUp() override {
    F = std::make_unique<TTulostusValintaForm>();
  }
  // Refills the list with Lkm cards, the first Rastitut of them ticked. Names and ListaNumerot
  // grow in step: Kortit(3, 1) gives "Kortti 1" to "Kortti 3" with numbers 100 to 102, and only
  // the first is ticked.
  void Kortit(int Lkm, int Rastitut = 0) {
    F->Clear();
    for (int i = 0; i < Lkm; ++i) {
      F->Lista->Items()->Add(QStringLiteral("Kortti %1").arg(i + 1));
      F->ListaNumerot.push_back(100 + i);
      F->Lista->SetChecked(i, i < Rastitut);
    }
  }
  // Shows the dialog; Vastaus plays the user.
  TTulostusKohde Nayta(std::function<void(TTulostusValintaForm&)> Vastaus) {
    // The handler captures Vastaus by reference, which holds because ShowModal returns before this
    // function does.
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm&) {
      Vastaus(*F);
      // A button click in Vastaus leaves a modal result. If nothing was clicked the result is 0,
      // and mrCancel ends the showing as the close box would.
      return F->ModalResult() != 0 ? F->ModalResult() : static_cast<int>(mrCancel);
    });
    F->ShowModal();
    // Fails if the scripted dialog never appeared. EXPECT is needed here, since the ASSERT macros
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    return F->TulostusKohde();
  }
  // Calls the change handler itself, so the controls are updated whether or not setting the index
  // raises the event. Index 1 is the file page and 2 the clipboard page.
  void Tab(int i) {
    F->TulostusTapaTab->SetTabIndex(i);
    F->TulostusTapaTabChange(F->TulostusTapaTab);
  }
  std::unique_ptr<TTulostusValintaForm> F;
};

TEST_F(TulostusFormTest, OnlyTheActionButtonsChooseATarget) {
  // One ticked card is needed, because an empty check list disables both action buttons.
  Kortit(2, 1);
  EXPECT_EQ(Nayta([](TTulostusValintaForm& f) { f.Esikatseluun->Click(); }), Esikatselu);
  EXPECT_EQ(F->Caption(), QStringLiteral("Tulostus"));
  // The close box or Paluu at a later showing cancel.
  EXPECT_EQ(Nayta([](TTulostusValintaForm&) {}), Hylkaa);
  // Both cancelled showings follow a successful preview on the same form, so a target left over
  // from the earlier showing would be caught here.
  EXPECT_EQ(Nayta([](TTulostusValintaForm& f) { f.Paluu->Click(); }), Hylkaa);
  F->SetTulosteNimi(QStringLiteral("Opettajat"));
  struct Tapaus {
    int Tab, Muoto;
    // Picks the button to click: true for Esikatseluun, false for Kirjoittimelle.
    bool Esikatselu;
    TTulostusKohde Kohde;
  };
  // On the file page each format has two targets, one per button: {1, 1, true} selects format 1,
  // clicks the preview button and expects HtmlSelain. The clipboard page has a single row, as its
  // preview button is disabled.
  const Tapaus tapaukset[] = {{1, 0, false, PdfTiedosto}, {1, 0, true, PdfSelain},  {1, 1, false, HtmlTiedosto},
                              {1, 1, true, HtmlSelain},   {1, 2, false, TxtTiedosto}, {1, 2, true, TxtSelain},
                              {2, 0, false, Leikekirja}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.Tab << " " << t.Muoto << " " << t.Esikatselu);
    EXPECT_EQ(Nayta([&](TTulostusValintaForm& f) {
                // Set before the page changes, so the handler called by Tab already sees the new
                // format.
                f.Tiedostomuoto->SetItemIndex(t.Muoto);
                Tab(t.Tab);
                (t.Esikatselu ? f.Esikatseluun : f.Kirjoittimelle)->Click();
              }),
              t.Kohde);
  }
  EXPECT_EQ(F->Caption(), QStringLiteral("Tulostus: Opettajat"));
  EXPECT_EQ(F->TulostettavatTab->Tabs()->Strings(0), QStringLiteral("Tulostettavat kortit"));
}

TEST_F(TulostusFormTest, CountsReadAsNumbersWithinLimits) {
  struct Tapaus {
    const char* Teksti;
    int Sivut;
    int Kopiot;
  };
  // The same text goes to the page counts and the copy count. "120" is held to 50 pages but stays
  // 120 copies; words, zero, negatives and empty text all read as 1, and blanks around a number
  // are ignored.
  const Tapaus tapaukset[] = {{"120", 50, 120}, {"kolme", 1, 1}, {"0", 1, 1}, {"-3", 1, 1}, {" 7 ", 7, 7}, {"", 1, 1}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Teksti);
    F->ThXCount->SetText(QString::fromUtf8(t.Teksti));
    F->ThYCount->SetText(QString::fromUtf8(t.Teksti));
    EXPECT_EQ(F->ThumbXCount(), t.Sivut);
    EXPECT_EQ(F->ThumbYCount(), t.Sivut);
    F->KopioLkmEdit->SetText(QString::fromUtf8(t.Teksti));
    // The copy count is read only for the printer target; with the clipboard the same text gives
    // 1.
    F->SetTulostusKohde(Kirjoitin);
    EXPECT_EQ(F->KopioLkm(), t.Kopiot);
    F->SetTulostusKohde(Leikekirja);
    EXPECT_EQ(F->KopioLkm(), 1);
  }
  // With one page each way there is nothing to scale over, so ThScale must be off.
  F->SetThumbXCount(1);
  F->SetThumbYCount(1);
  EXPECT_FALSE(F->ThScale->Enabled());
  // Two pages across on the PDF file tab: no stretching, scaling offered.
  Tab(1);
  // Enabled by hand first, so that the disabled state checked below can only come from the key
  // handler.
  F->StretchFiles->SetEnabled(true);
  F->ThXCount->SetText(QStringLiteral("2"));
  F->ThXCountKeyUp(F->ThXCount);
  EXPECT_FALSE(F->StretchFiles->Enabled());
  EXPECT_TRUE(F->ThScale->Enabled());
  // With these custom labels and the last argument true, the same count of 2 no longer offers
  // scaling.
  F->SetCustomThumbLoc(QStringLiteral("Sivut"), QStringLiteral("X"), QStringLiteral("Y"), true);
  F->ThXCountKeyUp(F->ThXCount);
  EXPECT_FALSE(F->ThScale->Enabled());
  // The X count was still 2 here, so reading 1 afterwards shows that the reset reached it.
  F->NollaaAsetukset();
  EXPECT_EQ(F->ThumbXCount(), 1);
}

TEST_F(TulostusFormTest, ControlsFollowTheOutputTab) {
  // The ticked card keeps the buttons available, so that any disabling seen below comes from the
  // page, the printer or the list being emptied.
  Kortit(3, 1);
  F->SetVarjostusChkVisible(true);
  F->SetStretchFilesVisible(true);
  Nayta([&](TTulostusValintaForm& f) {
    // No printer device here: printing is not offered, the preview is.
    EXPECT_FALSE(f.Kirjoittimelle->Enabled());
    EXPECT_TRUE(f.Esikatseluun->Enabled());
    EXPECT_FALSE(f.Kirjoittimet->Enabled());
    EXPECT_TRUE(f.ThumbFrame->Visible());
    EXPECT_EQ(f.Kirjoittimelle->Caption(), QStringLiteral("Tulosta"));
    // Saving to the clipboard needs no printer, so the button that was disabled for printing
    // becomes enabled under its new caption. The preview button stays in view but disabled.
    Tab(2);
    EXPECT_TRUE(f.Esikatseluun->Visible());
    EXPECT_FALSE(f.Esikatseluun->Enabled());
    EXPECT_TRUE(f.LeikeAsetukset->Visible());
    EXPECT_FALSE(f.ThumbFrame->Visible());
    EXPECT_FALSE(f.AsetuksetGrp->Visible());
    EXPECT_TRUE(f.Kirjoittimelle->Enabled());
    EXPECT_EQ(f.Kirjoittimelle->Caption(), QStringLiteral("Tallenna"));
    Tab(1);
    EXPECT_TRUE(f.Tiedostomuoto->Visible());
    EXPECT_TRUE(f.StretchFiles->Visible());
    EXPECT_TRUE(f.SplitFiles->Visible());
    EXPECT_FALSE(f.LeikeAsetukset->Visible());
    // Only the format changes, with no call to Tab: the checks below expect the controls to follow
    // the selection by itself.
    f.Tiedostomuoto->SetItemIndex(2);
    EXPECT_TRUE(f.LeikeAsetukset->Visible());
    EXPECT_FALSE(f.VarjostusChk->Enabled());
    EXPECT_FALSE(f.ThumbFrame->Visible());
    // An empty check list disables both buttons unless it is not in use.
    f.TyhjaaClick(nullptr);
    EXPECT_FALSE(f.Kirjoittimelle->Enabled());
    EXPECT_FALSE(f.Esikatseluun->Enabled());
    f.SetRastitusEiKaytossa(true);
    EXPECT_TRUE(f.Kirjoittimelle->Enabled());
    EXPECT_TRUE(f.Esikatseluun->Enabled());
  });
}

TEST_F(TulostusFormTest, SeparatorOnlyForSeparatedTextOutputs) {
  struct Tapaus {
    // True selects the separator mode, false the fixed-width mode.
    bool Erotin;
    int Tab, Muoto, Valinta;
    QChar Odotettu;
  };
  // QChar(0) means that no separator applies. {true, 1, 2, 1} is separated text to a text file and
  // gives a comma; with format 0 the same choice gives none, and fixed width gives none even on
  // the clipboard page.
  const Tapaus tapaukset[] = {{true, 0, 0, 2, QChar(0)},          {true, 2, 0, 2, QLatin1Char(';')},
                              {true, 2, 0, 0, QLatin1Char('\t')}, {true, 1, 2, 1, QLatin1Char(',')},
                              {true, 1, 0, 1, QChar(0)},          {false, 2, 0, 2, QChar(0)}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.Tab << " " << t.Muoto << " " << t.Valinta);
    (t.Erotin ? F->LeikeErotinmerkki : F->LeikeVakiomittainen)->SetChecked(true);
    // Lets the form react to the radio choice; the separator group is shown only in separator
    // mode.
    F->LeikeValintaClick(nullptr);
    EXPECT_EQ(F->LeikeGrp->Visible(), t.Erotin);
    F->Tiedostomuoto->SetItemIndex(t.Muoto);
    Tab(t.Tab);
    F->LeikeErotin->SetItemIndex(t.Valinta);
    EXPECT_EQ(F->ErotinMerkki(), t.Odotettu);
  }
}

TEST_F(TulostusFormTest, ClicksToggleItemsAndRememberedSelections) {
  Kortit(4);
  TCheckListBox* l = F->Lista;
  // A click on an item's text toggles it.
  l->SetItemIndex(1);
  // Leaves exactly item 1 selected, whatever setting the item index did to the selection.
  l->ClearSelection();
  l->SetSelected(1, true);
  F->ListaClick(l);
  EXPECT_TRUE(l->Checked(1));
  F->ListaClick(l);
  EXPECT_FALSE(l->Checked(1));
  // Three items selected, two of them checked.
  l->SetChecked(0, true);
  l->SetChecked(1, true);
  for (int i = 0; i < 3; ++i) l->SetSelected(i, true);
  // Stores the three selected items in CheckedTemp, which the box clicks below act on as a group.
  F->ListaClick(l);
  EXPECT_EQ(F->CheckedTemp()->Count(), 3);
  // Imitates a click on a box in the order the handler relies on: the item becomes current, its
  // mark flips, and only then does ListaClickCheck run.
  const auto laatikko = [&](int i) {
    l->SetItemIndex(i);
    l->SetChecked(i, !l->Checked(i));  // the box toggles itself first
    F->ListaClickCheck(l);
  };
  // The group is not fully ticked, so the box click ticks all three. The next one finds them all
  // ticked and clears them all; item 3 was never selected and stays as it was.
  laatikko(1);
  EXPECT_TRUE(l->Checked(0) && l->Checked(1) && l->Checked(2));
  laatikko(1);
  EXPECT_FALSE(l->Checked(0) || l->Checked(1) || l->Checked(2));
  EXPECT_FALSE(l->Checked(3));
  // Greyed items keep their state when the list is emptied.
  F->KaikkiClick(nullptr);
  EXPECT_TRUE(l->Checked(0) && l->Checked(3));
  l->SetAllowGrayed(true);
  l->SetState(3, cbGrayed);
  F->TyhjaaClick(nullptr);
  EXPECT_FALSE(l->Checked(0));
  EXPECT_EQ(l->State(3), cbGrayed);
}

// "Tulostettavat kortit" by the mouse: a click on a card's box ticks it
// and again unticks it, a click on a name ticks it, and a box click among
// lines selected with Shift ticks them all.
TEST_F(TulostusFormTest, TheMouseTicksCardsByTheirBoxesAndNames) {
  Kortit(4);
  Nayta([](TTulostusValintaForm& f) {
    TCheckListBox* l = f.Lista;
    QWidget* alue = realinput::ListArea(l);
    realinput::Click(alue, realinput::BoxOf(l, 1));
    EXPECT_TRUE(l->Checked(1)) << "a click on a box ticks it";
    realinput::Click(alue, realinput::BoxOf(l, 1));
    EXPECT_FALSE(l->Checked(1)) << "a second click unticks it";
    realinput::Click(alue, realinput::TextOf(l, 2));
    EXPECT_TRUE(l->Checked(2)) << "a click on a name ticks it";
    realinput::Click(alue, realinput::TextOf(l, 3), Qt::ShiftModifier);
    EXPECT_FALSE(l->Checked(3)) << "Shift only selects";
    realinput::Click(alue, realinput::BoxOf(l, 3));
    EXPECT_TRUE(l->Checked(2) && l->Checked(3));
    EXPECT_TRUE(l->Selected(2) && l->Selected(3)) << "the selection stays";
    EXPECT_FALSE(l->Checked(0) || l->Checked(1));
  });
}

// A click on the box of the one card remembered from a click on its name
// toggles it once, and the action buttons follow the marks each time.
TEST_F(TulostusFormTest, TheButtonsFollowABoxClickOnTheRememberedCard) {
  Kortit(3);
  Nayta([](TTulostusValintaForm& f) {
    TCheckListBox* l = f.Lista;
    QWidget* alue = realinput::ListArea(l);
    // The name click ticks card 1 and also remembers it as the selection. If the box click then
    // toggled both the box and the remembered card, the two changes would cancel out and the card
    // would stay ticked.
    realinput::Click(alue, realinput::TextOf(l, 1));
    // On failure this leaves only the lambda; Nayta then closes the dialog as cancelled.
    ASSERT_TRUE(l->Checked(1));
    EXPECT_TRUE(f.Esikatseluun->Enabled());
    realinput::Click(alue, realinput::BoxOf(l, 1));
    EXPECT_FALSE(l->Checked(1)) << "the box unticks it";
    EXPECT_FALSE(f.Esikatseluun->Enabled()) << "nothing is ticked";
    EXPECT_FALSE(f.Kirjoittimelle->Enabled());
    realinput::Click(alue, realinput::BoxOf(l, 1));
    EXPECT_TRUE(l->Checked(1)) << "and ticks it again";
    EXPECT_TRUE(f.Esikatseluun->Enabled());
    EXPECT_FALSE(l->Checked(0) || l->Checked(2));
  });
}

// "Tulostettavat kortit" by the keyboard: the arrows move without ticking,
// Space ticks the current card and again unticks it, Space on lines
// selected with Shift sets them all as a box click among them does, and a
// key that moves nothing does not swallow the next click.
TEST_F(TulostusFormTest, TheKeyboardTicksCardsWithSpace) {
  Kortit(4);
  Nayta([](TTulostusValintaForm& f) {
    TCheckListBox* l = f.Lista;
    QWidget* lista = l->Widget();
    QWidget* alue = realinput::ListArea(l);
    // One character per card, so "-x--" means that only the second is ticked. A single comparison
    // thus covers the whole list, and a failure prints all of it.
    const auto rastit = [l] {
      QString s;
      for (int i = 0; i < l->Count(); ++i) s += l->Checked(i) ? QLatin1Char('x') : QLatin1Char('-');
      return s;
    };
    l->SetFocus();
    realinput::Key(lista, Qt::Key_Home);
    realinput::Key(lista, Qt::Key_Down);
    ASSERT_EQ(l->ItemIndex(), 1);
    EXPECT_EQ(rastit(), QStringLiteral("----")) << "the arrows only move";
    realinput::Key(lista, Qt::Key_Space);
    EXPECT_EQ(rastit(), QStringLiteral("-x--")) << "Space ticks the current card";
    // Either button will do, because without a printer device only the preview is offered on the
    // first page.
    EXPECT_TRUE(f.Kirjoittimelle->Enabled() || f.Esikatseluun->Enabled()) << "the buttons follow";
    realinput::Key(lista, Qt::Key_Space);
    EXPECT_EQ(rastit(), QStringLiteral("----")) << "and again unticks it";
    realinput::Key(lista, Qt::Key_Down, Qt::ShiftModifier);
    realinput::Key(lista, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(l->SelCount(), 3);
    realinput::Key(lista, Qt::Key_Space);
    EXPECT_EQ(rastit(), QStringLiteral("-xxx")) << "the selected cards are ticked together";
    realinput::Click(alue, realinput::TextOf(l, 0));
    EXPECT_EQ(rastit(), QStringLiteral("xxxx")) << "a click after Space is not lost";
    realinput::Key(lista, Qt::Key_Down, Qt::ShiftModifier);
    realinput::Key(lista, Qt::Key_Space);
    EXPECT_EQ(rastit(), QStringLiteral("--xx")) << "all ticked: Space unticks them together";
    realinput::Key(lista, Qt::Key_End);
    EXPECT_EQ(rastit(), QStringLiteral("--xx")) << "moving off a selection of several ticks nothing";
    // The current line is already the last, so this key moves nothing. The click after it must
    // still count.
    realinput::Key(lista, Qt::Key_Down);
    realinput::Click(alue, realinput::TextOf(l, 0));
    EXPECT_EQ(rastit(), QStringLiteral("x-xx")) << "a key that moved nothing does not swallow the click";
  });
}

TEST_F(TulostusFormTest, FontDialogSetsThePrintFont) {
  EXPECT_EQ(F->FontNimi->Caption(), QStringLiteral("Arial, koko:8"));
  TInteractionScript script;
  // The callback plays the font dialog: it receives the current font, edits it in place and
  // returns true to accept.
  script.ExpectFont([](TFontRequest& r) {
    EXPECT_EQ(r.Name, QStringLiteral("Arial"));
    EXPECT_EQ(r.Size, 8);
    r.Name = QStringLiteral("DejaVu Sans");
    r.Size = 11;
    r.Bold = true;
    r.StrikeOut = true;
    return true;
  });
  F->ValitseFontClick(nullptr);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(F->TulostusFont()->Name(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(F->TulostusFont()->Size(), 11);
  // Strike-out was requested too, but only bold is expected to reach the print font.
  EXPECT_EQ(F->TulostusFont()->Style(), TVirtualFontStyles{vfsBold});
  EXPECT_EQ(F->FontNimi->Caption(), QStringLiteral("DejaVu Sans, koko:11"));
  EXPECT_EQ(F->OtsikkoTxt->Text(), QString()) << "the title field is no font label";
}

// On the file tab of a statistics printout the settings group shows the
// shading, split and stretch boxes one under another, all inside it.
TEST_F(TulostusFormTest, TheSettingsBoxesOfTheFileTabLieApart) {
  Kortit(3, 1);
  F->SetVarjostusChkVisible(true);
  F->SetStretchFilesVisible(true);
  Nayta([&](TTulostusValintaForm& f) {
    // Returning to page 1 after page 0 checks that the layout is right again after controls have
    // been hidden and shown.
    for (int tab : {1, 0, 1}) {
      SCOPED_TRACE(tab);
      Tab(tab);
      std::vector<TControl*> nakyvat;
      // The casts give the braced list one element type; with mixed pointer types the loop could
      // not deduce it.
      for (TControl* c : {static_cast<TControl*>(f.KopioLkmLbl), static_cast<TControl*>(f.VarjostusChk),
                          static_cast<TControl*>(f.SplitFiles), static_cast<TControl*>(f.StretchFiles)})
        if (c->Visible()) nakyvat.push_back(c);
      // Keeps the loop below from passing on an empty list: the file page must show all four
      // controls, the printer page at least two.
      ASSERT_GE(nakyvat.size(), tab == 1 ? 4u : 2u);
      for (size_t i = 0; i < nakyvat.size(); ++i) {
        SCOPED_TRACE(nakyvat[i]->Name().toStdString());
        EXPECT_LE(nakyvat[i]->BoundsRect().Bottom, f.AsetuksetGrp->ClientHeight());
        // Compares neighbours among the visible controls only, so the list above must be in
        // top-to-bottom order.
        if (i > 0) {
          EXPECT_LE(nakyvat[i - 1]->BoundsRect().Bottom, nakyvat[i]->Top());
        }
      }
      EXPECT_LE(f.AsetuksetGrp->BoundsRect().Bottom, f.TulostusTapaTab->ClientHeight());
    }
  });
}

TEST_F(TulostusFormTest, RenderedDialogKeepsItsGroupsApart) {
  Kortit(5, 2);
  // Lives outside the lambda so that the painted picture can still be saved and measured after the
  // dialog has closed.
  TBitmap kuva;
  Nayta([&](TTulostusValintaForm& f) {
    EXPECT_EQ(f.ClientWidth(), 512);
    EXPECT_EQ(f.ClientHeight(), 330);
    f.PaintTo(kuva);
  });
  // The picture is written only when the variable is set, so ordinary runs leave no file behind.
  if (!qEnvironmentVariableIsEmpty("SELKAR_RENDER_DIR"))
    kuva.SaveToFile(QDir(qEnvironmentVariable("SELKAR_RENDER_DIR")).filePath(QStringLiteral("tulostusform.png")));
  ASSERT_GE(kuva.Width(), 512);
  // The list and the output area do not overlap; the buttons lie below the
  // output tabs and inside the window.
  const TRect lista = F->TulostettavatTab->BoundsRect();
  const TRect tapa = F->TulostusTapaTab->BoundsRect();
  EXPECT_LE(lista.Right, tapa.Left);
  EXPECT_LE(tapa.Bottom, F->Paluu->Top());
  EXPECT_LE(F->Paluu->BoundsRect().Right, F->ClientWidth());
  EXPECT_LE(F->Kirjoittimelle->BoundsRect().Right, F->Esikatseluun->Left());
  // These three lie inside the output tabs, so they are held against the width of the tabs and not
  // against their right edge in the window.
  for (TControl* c : {static_cast<TControl*>(F->ThumbFrame), static_cast<TControl*>(F->FontFrame),
                      static_cast<TControl*>(F->AsetuksetGrp)})
    EXPECT_LE(c->BoundsRect().Right, tapa.Width()) << c->Name().toStdString();
  EXPECT_LE(F->ThumbFrame->BoundsRect().Bottom, F->FontFrame->Top());
  EXPECT_LE(F->FontFrame->BoundsRect().Bottom, F->AsetuksetGrp->Top());
}

// The dialog opens at its own size and can grow, but not below its minimum.
TEST_F(TulostusFormTest, TheDialogCannotBeMadeSmallerThanItsMinimum) {
  Kortit(2);
  Nayta([&](TTulostusValintaForm& f) {
    EXPECT_EQ(f.ClientWidth(), ScaleByDpi(512));
    EXPECT_EQ(f.ClientHeight(), ScaleByDpi(330));
    // Both dimensions are under the minimum, so the form stops at 492 by 322, a little below its
    // opening size of 512 by 330. The larger size set afterwards is taken exactly.
    f.SetClientSize(ScaleByDpi(300), ScaleByDpi(200));
    EXPECT_EQ(f.ClientWidth(), ScaleByDpi(492));
    EXPECT_EQ(f.ClientHeight(), ScaleByDpi(322));
    f.SetClientSize(ScaleByDpi(600), ScaleByDpi(400));
    EXPECT_EQ(f.ClientWidth(), ScaleByDpi(600));
    EXPECT_EQ(f.ClientHeight(), ScaleByDpi(400));
  });
}

}  // namespace
