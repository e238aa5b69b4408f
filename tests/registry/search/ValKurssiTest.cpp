/*
 * Drives the course picker dialog and its panel, and compares the results, stored settings, layout
 * and a rendered picture. Each dialog test queues a handler with ExpectModal before it calls
 * ShowModal; the handler casts the open form to TValitseKurssi, works on the panel from Ctrl() and
 * closes the form, after which control returns to the test. The fixture's tests share a script and
 * a TClientOikeudet per test, and the fixture's destructor checks that the script was used up. The
 * KurssiOpsiPaneeliTest cases need neither, since they build a bare panel.
 */
#include "registry/search/ValKurssi.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "controls/QuorTree.h"
#include "controls/enhctrls.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "session/clioikeudet.h"
#include "support/TestSupport.h"

namespace {

// Appends rows to a list or tree directly, as number, UTF-8 text and level, without any search. It
// does not clear earlier rows or redraw, so callers do that where it matters.
void Rivit(TOpsiKurssiValinta& v, std::initializer_list<std::tuple<int, const char*, int>> t) {
  for (const auto& [n, s, taso] : t) v.Rivit.push_back({n, QString::fromUtf8(s), false, taso});
}

class ValKurssiTest : public ::testing::Test {
 protected:
  // Runs when the test body's dialog is already destroyed but the members are still alive, so the
  // dialog's pointer to oikeudet stays valid for its whole life. An expected dialog that did not
  // open is reported here.
  ~ValKurssiTest() override {
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    Application->ProcessMessages();
  }
  TInteractionScript script;
  TClientOikeudet oikeudet;
};

TEST_F(ValKurssiTest, TheResultFollowsHowTheDialogClosed) {
  enum Tapa { OkYksi, OkKaksi, OkEiMitaan, Kayttaja, HylkaaNappi, Sulje, DoubleClick };
  // One selected course gives its number. Ok with two or none, and the user-defined button, give
  // -1, while cancelling or closing gives 0, so callers can tell "no single course" from
  // "cancelled".
  struct Case {
    Tapa tapa;
    int32_t odotus;
  } cases[] = {{OkYksi, 12}, {OkKaksi, -1}, {OkEiMitaan, -1}, {Kayttaja, -1},
               {HylkaaNappi, 0}, {Sulje, 0},   {DoubleClick, 13}};
  // The same dialog object serves all the cases, so a result or selection left from one showing
  // could leak into the next. That is why the handler clears the list and SetKurssi runs in each
  // round.
  TValitseKurssi v;
  v.SetOikeudet(&oikeudet);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tapa));
    script.ExpectModal(QStringLiteral("Valitse kurssi"), [&c](TCustomForm& F) {
      auto& d = dynamic_cast<TValitseKurssi&>(F);
      TKurssiOpsiPaneeli* p = d.Ctrl();
      p->SetActivePageIndex(0);
      p->KurssiLista.Rivit.clear();
      p->KurssiLista.SetMultiSelect(true);
      Rivit(p->KurssiLista, {{12, "FY1", 0}, {13, "FY2", 0}});
      // Row 0 is selected in the double-click case too. The expected 13 is the number of row 1, so
      // the result must come from the clicked row and not from the earlier selection.
      if (c.tapa != OkEiMitaan) p->KurssiLista.SetSelected(0, true);
      if (c.tapa == OkKaksi) p->KurssiLista.SetSelected(1, true);
      switch (c.tapa) {
        case Kayttaja: d.KayttajanMaarittelemaKurssi->Click(); break;
        case HylkaaNappi: d.Hylkaa->Click(); break;
        case Sulje: d.Close(); break;
        case DoubleClick:
          p->KurssiLista.SetMultiSelect(false);
          p->ListDblClick(1);
          break;
        default: d.Ok->Click();
      }
      return d.ModalResult();
    });
    // 5 is the result of no case, so a showing that failed to set its result would be noticed.
    v.SetKurssi(5);
    v.ShowModal();
    EXPECT_EQ(v.Kurssi(), c.odotus);
  }
}

TEST_F(ValKurssiTest, TheSettingRestoresThePageAndClosingStoresIt) {
  // The setting is two 16-bit little-endian values, the page and the curriculum: 01 00 09 00 is
  // page 1 and curriculum 9. Three or five bytes are not accepted and open page 0 with no
  // curriculum (-1). On closing, 32767 is still stored as ff 7f, but 40000 does not fit a signed
  // 16-bit value and is stored as 0.
  struct Case {
    QByteArray asetus;
    int sivu;
    int32_t opsiAuki;
    int32_t opsiKiinni;
    QByteArray tallennettu;
  } cases[] = {
      {QByteArray::fromHex("01000900"), 1, 9, 9, QByteArray::fromHex("01000900")},
      {QByteArray::fromHex("00000900"), 0, -1, 40000, QByteArray::fromHex("00000000")},
      {QByteArray::fromHex("010009"), 0, -1, 32767, QByteArray::fromHex("0000ff7f")},
      {QByteArray::fromHex("0100090000"), 0, -1, 7, QByteArray::fromHex("00000700")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asetus.toHex().toStdString());
    // Written before the dialog is shown, since the handler already expects the restored page.
    oikeudet.Asetukset()->SetAsetus(TValitseKurssi::AsetusSivu, c.asetus, true);
    TValitseKurssi v;
    v.SetOikeudet(&oikeudet);
    script.ExpectModal(QStringLiteral("Valitse kurssi"), [&c](TCustomForm& F) {
      auto& d = dynamic_cast<TValitseKurssi&>(F);
      EXPECT_EQ(d.Ctrl()->ActivePageIndex(), c.sivu);
      EXPECT_EQ(d.Ctrl()->ValOpsi(), c.opsiAuki);
      // The dialog reports a curriculum only while the curriculum page is open; on the courses
      // page it gives 0 even though the panel itself holds -1.
      EXPECT_EQ(d.GetValOpsi(), c.sivu == 1 ? c.opsiAuki : 0);
      d.Ctrl()->SetValOpsi(c.opsiKiinni);
      d.Hylkaa->Click();
      return d.ModalResult();
    });
    v.ShowModal();
    // The handler leaves through the cancel button, so the page and curriculum are stored even
    // when no course was chosen.
    EXPECT_EQ(oikeudet.Asetus(TValitseKurssi::AsetusSivu, true), c.tallennettu);
  }
}

TEST_F(ValKurssiTest, TheInformationTextTakesItsRoomAboveTheButtons) {
  TValitseKurssi v;
  v.SetOikeudet(&oikeudet);
  script.ExpectModal(QStringLiteral("Valitse kurssi"), [](TCustomForm& F) {
    auto& d = dynamic_cast<TValitseKurssi&>(F);
    EXPECT_EQ(d.Caption(), QStringLiteral("Valitse kurssi"));
    EXPECT_EQ(d.Ok->Caption(), QStringLiteral("Ok"));
    EXPECT_EQ(d.Hylkaa->Caption(), QStringLiteral("Hylkää"));
    EXPECT_EQ(d.KayttajanMaarittelemaKurssi->Hint(), QStringLiteral("Käyttäjän määrittelemä kurssi"));
    TKurssiOpsiPaneeli* p = d.Ctrl();
    EXPECT_EQ(p->Left(), ScaleByDpi(5));
    EXPECT_EQ(p->Top(), ScaleByDpi(5));
    EXPECT_EQ(p->Width(), d.ClientWidth() - ScaleByDpi(10));
    // The height without a text is kept to prove below that removing the text gives the panel its
    // full room back.
    const int tyhja = p->Height();
    EXPECT_EQ(tyhja, d.Ok->Top() - ScaleByDpi(6) - ScaleByDpi(10));
    d.SetCustomInfo(QStringLiteral("Rivi 1\r\nRivi 2"));
    EXPECT_TRUE(d.TekstiPnl->Visible());
    // The room the text itself takes, measured from the top of the text panel to the margin above
    // the buttons. Two lines must take more than 10 pixels each.
    const int rivit = d.Ok->Top() - ScaleByDpi(6) - d.TekstiPnl->Top();
    EXPECT_GT(rivit, 2 * 10);
    // The text panel reaches slightly below the measured room: with unscaled numbers it ends at
    // Ok's top - 6 + 4 - 2, that is 4 above the buttons.
    EXPECT_EQ(d.TekstiPnl->Height(), rivit + ScaleByDpi(4) - ScaleByDpi(2));
    EXPECT_EQ(p->Height(), d.TekstiPnl->Top() - ScaleByDpi(10));
    d.SetCustomInfo(QString());
    EXPECT_FALSE(d.TekstiPnl->Visible());
    EXPECT_EQ(p->Height(), tyhja);
    d.Hylkaa->Click();
    return d.ModalResult();
  });
  v.ShowModal();
}

TEST_F(ValKurssiTest, ABranchOfTheTreeIsChosenOnlyWhereItIsAllowedAndHasNodesBelow) {
  for (const bool sallittu : {false, true}) {
    SCOPED_TRACE(sallittu);
    TValitseKurssi v;
    v.SetOikeudet(&oikeudet);
    // Set before ShowModal, and on a new dialog in each round, so the permission from one round
    // cannot affect the other.
    v.AllowValitseAlikurssit = sallittu;
    script.ExpectModal(QStringLiteral("Valitse kurssi"), [sallittu](TCustomForm& F) {
      auto& d = dynamic_cast<TValitseKurssi&>(F);
      TKurssiOpsiPaneeli* p = d.Ctrl();
      p->SetActivePageIndex(1);
      // A branch is a row and the deeper rows directly after it. Row 0 covers 10, 11, 12 and 13
      // and ends at 20, which is back at level 0. Row 2 is followed by a shallower row and row 4
      // by nothing, so neither has anything below it.
      Rivit(p->OpsiPuu, {{10, "MA", 0}, {11, "MAA1", 1}, {12, "MAA1a", 2}, {13, "MAA2", 1}, {20, "FY", 0}});
      p->PaivitaNakyma();
      EXPECT_EQ(p->AlikurssitTarjolla(0), sallittu);
      EXPECT_EQ(p->AlikurssitTarjolla(1), sallittu);
      EXPECT_FALSE(p->AlikurssitTarjolla(2));
      EXPECT_FALSE(p->AlikurssitTarjolla(4));
      if (!sallittu) {
        // Without the permission the call must leave the dialog open, hence mrNone; the handler
        // then has to close it with Ok.
        p->ValitseAlikurssit(0);
        EXPECT_EQ(d.ModalResult(), mrNone);
        d.Ok->Click();
        return d.ModalResult();
      }
      p->ValitseAlikurssit(0);
      return d.ModalResult();
    });
    v.ShowModal();
    // A chosen branch gives 0 as the single course and its numbers in Kurssit(), so a caller must
    // look at the list before reading 0 as a cancel. Ok with nothing selected gives -1 and an
    // empty list.
    EXPECT_EQ(v.Kurssi(), sallittu ? 0 : -1);
    EXPECT_EQ(v.Kurssit(), sallittu ? (std::vector<int32_t>{10, 11, 12, 13}) : std::vector<int32_t>{});
  }
}

TEST(KurssiOpsiPaneeliTest, PagesSearchesAndFilter) {
  TKurssiOpsiPaneeli p;
  // The panel itself is visible only while at least one of its pages is, so it starts hidden and
  // hides again when both pages are turned off.
  EXPECT_FALSE(p.Visible());
  p.SetKurssitVisible(true);
  EXPECT_TRUE(p.Visible());
  p.SetOpsitVisible(true);
  EXPECT_EQ(p.Sivut()->PageCount(), 2);
  EXPECT_EQ(p.Sivut()->Pages(0)->Name(), QStringLiteral("Kurssisivu"));
  EXPECT_EQ(p.Sivut()->Pages(0)->Caption(), QStringLiteral("Kurssit"));
  EXPECT_EQ(p.Sivut()->Pages(1)->Caption(), QStringLiteral("Opsit"));
  p.SetKurssitVisible(false);
  p.SetOpsitVisible(false);
  EXPECT_FALSE(p.Visible());
  p.SetOpsitVisible(true);
  EXPECT_TRUE(p.Visible());

  // The typed text searches by the sort order's fields, with the restriction.
  p.SetKurssitVisible(true);
  p.SetKurssiAakkostus(QStringLiteral("K2&K3"));
  p.HakuRajoitus = QStringLiteral("K5=1");
  p.Edit()->SetText(QStringLiteral("fy"));
  p.HaeButton()->Click();
  // K2&K3 becomes the two fields joined with a space, the typed text gets a trailing * to match
  // beginnings, and the restriction is added in parentheses so that an OR inside it could not
  // loosen the rest.
  EXPECT_EQ(p.Kurssihaku(), QStringLiteral("K1=%B0% AND \"\"+K2+\" \"+K3=\"fy*\" AND (K5=1)"));
  // Nothing is searched while the panel is disabled.
  p.SetEnabled(false);
  p.SetKurssihaku(QStringLiteral("K1=%B0%"));
  EXPECT_EQ(p.Kurssihaku(), QStringLiteral("K1=%B0% AND \"\"+K2+\" \"+K3=\"fy*\" AND (K5=1)"));

  // The filter: changed only when its courses differ.
  EXPECT_TRUE(p.FilterKurssit({3, 1}));
  // The same courses in another order are no change.
  EXPECT_FALSE(p.FilterKurssit({1, 3}));
  EXPECT_TRUE(p.FilterKurssit({1, 3, 4}));
  // As many courses as before, but 3 has become 2, so comparing the counts alone would miss the
  // change.
  EXPECT_TRUE(p.FilterKurssit({1, 2, 4}));
}

TEST(KurssiOpsiPaneeliTest, LayoutFollowsTheSize) {
  TKurssiOpsiPaneeli p;
  p.SetKurssitVisible(true);
  p.SetOpsitVisible(true);
  p.SetBounds(0, 0, 300, 250);
  // With unscaled numbers the edit is 248 wide, the button starts at 249 and ends at 292, which is
  // also the width of the list below, so their right edges line up.
  EXPECT_EQ(p.Edit()->Width(), 300 - ScaleByDpi(52));
  EXPECT_EQ(p.HaeButton()->Left(), p.Edit()->Width() + 1);
  EXPECT_EQ(p.HaeButton()->Width(), ScaleByDpi(43));
  EXPECT_EQ(p.KurssiListaBox()->Top(), ScaleByDpi(23));
  EXPECT_EQ(p.KurssiListaBox()->Width(), 300 - ScaleByDpi(8));
  EXPECT_EQ(p.KurssiListaBox()->Height(), 250 - ScaleByDpi(53));
  EXPECT_EQ(p.OpsiCombo()->Width(), 300 - ScaleByDpi(9));
  EXPECT_EQ(p.SivuPuu()->Height(), 250 - ScaleByDpi(53));
}

// The dialog as the user sees it: the courses page with hits, the
// information text above the buttons.
TEST_F(ValKurssiTest, RenderedDialogShowsThePagesTheTextAndTheButtons) {
  TValitseKurssi v;
  v.SetOikeudet(&oikeudet);
  v.KayttajanMaarittelemaKurssi->SetVisible(true);
  script.ExpectModal(QStringLiteral("Valitse kurssi"), [](TCustomForm& F) {
    auto& d = dynamic_cast<TValitseKurssi&>(F);
    d.SetCustomInfo(QStringLiteral("Valitse kurssi, jonka arvosanat haetaan"));
    TKurssiOpsiPaneeli* p = d.Ctrl();
    Rivit(p->KurssiLista, {{3, "FY1", 0}, {4, "FY2", 0}, {5, "KE1", 0}});
    p->KurssiLista.SetSelected(1, true);
    p->PaivitaNakyma();
    // Lets pending layout and paint messages run before the picture is taken.
    Application->ProcessMessages();
    const QImage kuva = d.Widget()->grab().toImage();
    kuva.save(testsupport::RenderPath(QStringLiteral("valitsekurssi.png")));
    // The text stands between the panel and the buttons, the list is white
    // and the chosen row is drawn in the selection colour.
    EXPECT_LT(p->Top() + p->Height(), d.TekstiPnl->Top());
    EXPECT_LT(d.TekstiPnl->Top() + d.TekstiPnl->Height(), d.Ok->Top());
    EXPECT_EQ(d.Ok->Top(), d.Hylkaa->Top());
    EXPECT_LT(d.Ok->Left(), d.Hylkaa->Left());
    // The picture covers the whole dialog, so the list's corner is mapped to dialog coordinates
    // before pixels are read.
    const QPoint lista = p->KurssiListaBox()->Widget()->mapTo(d.Widget(), QPoint(0, 0));
    // A column near the right edge, clear of the short course names, so that a pixel there shows
    // the row's background and not its text.
    const int alaX = lista.x() + p->KurssiListaBox()->Width() - 20;
    EXPECT_EQ(kuva.pixelColor(alaX, lista.y() + p->KurssiListaBox()->Height() - 10), QColor(Qt::white));
    // The highlight is one row high and starts one row down.
    int alku = -1, loppu = -1;
    // Two pixels are left out at both ends to keep the list's frame from counting as highlight.
    // alku and loppu end up as the first and last coloured line.
    for (int y = lista.y() + 2; y < lista.y() + p->KurssiListaBox()->Height() - 2; ++y)
      if (kuva.pixelColor(alaX, y) != QColor(Qt::white)) {
        if (alku < 0) alku = y;
        loppu = y;
      }
    // Fails if no coloured line was found, as alku is then still -1.
    EXPECT_GT(alku, 0);
    const int rivi = loppu - alku + 1;
    EXPECT_GE(rivi, 8);
    // Row 1 is selected, so the highlight starts about one row height down. With a row of 16
    // pixels the start may lie 14 to 32 pixels below the list's top, which rules out row 0.
    EXPECT_GE(alku - lista.y(), rivi - 2);
    EXPECT_LE(alku - lista.y(), 2 * rivi);
    d.Hylkaa->Click();
    return d.ModalResult();
  });
  v.ShowModal();
}

}  // namespace
