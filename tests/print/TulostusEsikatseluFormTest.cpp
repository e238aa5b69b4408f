/*
 * Drives the print preview window the way a user would, through its menus, actions, dialogs and
 * key presses, and checks page, zoom, caption, printed sheets and drawn pixels. The fixture holds
 * one form; a test fills it with blank pages or with a laid-out table, then opens it modally under
 * an interaction script whose callback does the clicking while the window is up. Tests that print
 * first install a counting device for the preview and then build a new form, which replaces the
 * one made in the set-up.
 */
#include "print/TulostusEsikatseluForm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "controls/kysyrivi.h"
#include "platform/ActnList.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "print/PrintTestSupport.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTauluCanvas.h"
#include "print/errorlog.h"
#include "Utils/utils.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"

namespace esikatselutest {

// A device that only counts the sheets of its print jobs.
class ArkkiLaskuri : public printtest::FixedPrinter {
 public:
  // Makes the device count as present; with no printer the preview keeps its print items disabled.
  ArkkiLaskuri() { PrinterExists = true; }
  void BeginDoc() override {
    ++Jobs;
    // Beginning a job already opens its first sheet, and NewPage adds one for each further sheet.
    // A three-sheet job is thus one BeginDoc and two NewPage calls.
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

struct EsikatseluTest : ::testing::Test {
  // Declared before F, so it is destroyed after it: the form goes while the printer scope is still
  // in place.
  testsupport::TGlobalPrinterScope FTulostin;
  void SetUp() override {
    F = std::make_unique<TEsikatseluForm>();
  }
  // The devices installed by the tests are locals of the test bodies, so the setting must not
  // outlive the test that made it.
  void TearDown() override { SetEsikatseluTulostin(nullptr); }
  // Replaces the pages of the current F with Lkm blank ones. A newly made form has no pages, so
  // this has to be called again after F is replaced.
  void Sivut(int Lkm) {
    TTulostaja* t = F->Tulostaja();
    t->Clear();
    for (int i = 0; i < Lkm; ++i) t->Pages()->Add(new TTulostusSivu());
  }
  // Shows the window modally; Kayttaja plays the user.
  void Nayta(std::function<void(TEsikatseluForm&)> Kayttaja) {
    // ShowModal blocks until the window closes, so what happens inside must be registered
    // beforehand. The returned mrCancel then ends the modal state. A failing ASSERT in Kayttaja
    // leaves just that function, and the window still closes.
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("EsikatseluForm"), [&](TCustomForm&) {
      Kayttaja(*F);
      return static_cast<int>(mrCancel);
    });
    F->ShowModal();
    // Catches a window that was never shown; without this the checks in Kayttaja could be skipped
    // unnoticed.
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  std::vector<QString> Sivuvalikko() const {
    std::vector<QString> v;
    for (int i = 0; i < F->MenuPage->Count(); ++i) v.push_back(F->MenuPage->Items(i)->Caption());
    return v;
  }
  std::unique_ptr<TEsikatseluForm> F;
};

// The preview's activation event is the window's own: a handler set on the
// preview hears the window come to the front.
TEST_F(EsikatseluTest, TheActivationEventIsTheWindows) {
  int aktivoinnit = 0;
  F->OnActivate = [&](TObject*) { ++aktivoinnit; };
  F->Show();
  F->Activate();
  // One activation for Show and Activate together, not one from each.
  EXPECT_EQ(aktivoinnit, 1);
  // The handler refers to a local counter and F outlives this function, so it is removed before
  // the counter goes.
  F->OnActivate = nullptr;
  F->Hide();
}

TEST_F(EsikatseluTest, PageMenuAndNavigation) {
  Sivut(31);
  Nayta([&](TEsikatseluForm& f) {
    auto v = Sivuvalikko();
    // 31 pages is the first count that brings in the question item: one question plus pages 1 to
    // 30. Page 31 gets no item of its own, and an item's index equals its page number.
    ASSERT_EQ(v.size(), 31u);
    EXPECT_EQ(v[0], QStringLiteral("Valitse sivu"));
    EXPECT_EQ(v[1], QStringLiteral("1"));
    EXPECT_EQ(v[30], QStringLiteral("30"));
    EXPECT_EQ(f.CurrentPage(), 1);
    EXPECT_FALSE(f.MenuFirst->Enabled());
    f.MenuLast->Click();
    EXPECT_EQ(f.CurrentPage(), 31);
    EXPECT_FALSE(f.MenuNext->Enabled());
    f.MenuPage->Items(30)->Click();
    EXPECT_EQ(f.CurrentPage(), 30);
    EXPECT_TRUE(f.MenuPage->Items(30)->Checked());
    f.MenuNext->Click();
    EXPECT_EQ(f.CurrentPage(), 31);
  });
  // The page question: letters, 0 and negatives go to page 1, too large
  // numbers to the last page, a cancel keeps the page.
  struct Tapaus {
    const char* Vastaus;
    bool Ok;
    int Sivu;
  };
  const Tapaus tapaukset[] = {{" 7 ", true, 7}, {"kolme", true, 1}, {"0", true, 1},
                              {"-4", true, 1},  {"99", true, 31},   {"5", false, 1}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Vastaus);
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Valitse näytettävä sivu (1-31)"), [&](TCustomForm& k) {
      // Casting to a reference throws if some other dialog turns up, instead of going on with a
      // wrong object.
      auto& q = dynamic_cast<TKysyNimi&>(k);
      // The answer is typed before a cancel too, so the last case shows that the 5 is discarded
      // and page 1 stays.
      q.Rivi->SetText(QString::fromUtf8(t.Vastaus));
      if (!t.Ok) return static_cast<int>(mrCancel);
      q.Ok->Click();
      return static_cast<int>(mrOk);
    });
    F->MenuPage->Items(0)->Click();
    EXPECT_EQ(F->CurrentPage(), t.Sivu);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    // Each case starts from page 1; otherwise the cancelled one would find the page left by the 99
    // before it.
    F->MenuFirst->Click();
  }
}

TEST_F(EsikatseluTest, ShortPrintoutsHaveShortPageMenus) {
  // With 30 pages the question item is absent, so the first item is page 1 itself.
  Sivut(30);
  Nayta([&](TEsikatseluForm&) { EXPECT_EQ(Sivuvalikko().front(), QStringLiteral("1")); });
  EXPECT_TRUE(F->MenuPage->Enabled());
  // A fresh form keeps one page count from affecting the next; it starts empty until Sivut fills
  // it.
  F = std::make_unique<TEsikatseluForm>();
  Sivut(1);
  Nayta([&](TEsikatseluForm& f) { EXPECT_FALSE(f.MenuPage->Enabled()); });
  F = std::make_unique<TEsikatseluForm>();
  Nayta([&](TEsikatseluForm& f) {
    EXPECT_EQ(f.CurrentPage(), 0);
    EXPECT_EQ(f.Caption(), QStringLiteral("Esikatselu sivu 0/0"));
    EXPECT_FALSE(f.MenuNext->Enabled() || f.MenuLast->Enabled() || f.MenuPrint->Enabled());
  });
}

TEST_F(EsikatseluTest, ZoomStepsAndLimits) {
  Sivut(2);
  Nayta([&](TEsikatseluForm& f) {
    // Joins the captions of the checked items: an empty result means none is checked, and two
    // checked items would show up as a longer text.
    const auto tarkistettu = [&] {
      QString s;
      for (int i = 0; i < f.MenuZoom->Count(); ++i)
        if (f.MenuZoom->Items(i)->Checked()) s += f.MenuZoom->Items(i)->Caption();
      return s;
    };
    ASSERT_EQ(f.MenuZoom->Count(), 9);
    EXPECT_EQ(f.MenuZoom->Items(3)->Caption(), QStringLiteral("Zoom 90%"));
    EXPECT_EQ(tarkistettu(), QStringLiteral("Zoom 100%"));
    const int leveys100 = f.TulostusCanvas()->Width();
    f.ZoomUp->Execute();
    EXPECT_EQ(f.Zoom(), 110);
    // 110 is reached by stepping and has no menu item, so no item is checked.
    EXPECT_EQ(tarkistettu(), QString());
    // The width follows the zoom, 110/100 of the starting width, with two pixels allowed for
    // rounding.
    EXPECT_NEAR(f.TulostusCanvas()->Width(), leveys100 * 11 / 10, 2);
    f.MenuZoom->Items(2)->Click();
    EXPECT_EQ(f.Zoom(), 200);
    f.ZoomNumUp->Execute();
    EXPECT_EQ(f.Zoom(), 200);
    f.MenuZoom->Items(8)->Click();
    EXPECT_EQ(f.Zoom(), 40);
    f.ZoomDown->Execute();
    EXPECT_EQ(f.Zoom(), 40);
    f.ZoomNum100->Execute();
    EXPECT_EQ(f.Zoom(), 100);
    EXPECT_EQ(f.TulostusCanvas()->Width(), leveys100);
    // The keys are the shortcuts of the actions.
    EXPECT_EQ(f.ZoomUp->ShortCut(), ShortCut(187, TShiftState{ssCtrl}));
    EXPECT_EQ(f.ZoomNumDown->ShortCut(), ShortCut(109, TShiftState{ssCtrl}));
  });
}

TEST_F(EsikatseluTest, CaptionNamesPageAndRefresh) {
  Sivut(5);
  F->SetTulosteNimi(QStringLiteral("Opettajat"));
  F->SetUpdateEnabled(true);
  Nayta([&](TEsikatseluForm& f) {
    EXPECT_TRUE(f.MenuAsetukset->Visible());
    f.MenuNext->Click();
    EXPECT_EQ(f.Caption(), QStringLiteral("Esikatselu sivu 2/5 [Opettajat]"));
    int paivityksia = 0;
    f.OnUpdate = [&](TObject*) { ++paivityksia; };
    f.MenuUpdate->Click();
    f.MenuAutoUpdate->Click();
    EXPECT_TRUE(f.MenuAutoUpdate->Checked());
    EXPECT_FALSE(f.MenuUpdate->Enabled());
    // Calls the handler directly, past the disabled menu item. The count stays at the one manual
    // refresh, so the handler itself declines while automatic updating is on.
    f.MenuUpdateClick(f.MenuUpdate);
    EXPECT_EQ(paivityksia, 1);
    EXPECT_EQ(f.Caption(), QStringLiteral("Esikatselu sivu 2/5 [Opettajat] (Automaattisesti päivittyvä)"));
  });
}

TEST_F(EsikatseluTest, PrintingAllSheetsAndTheCurrentPage) {
  // No printer: both print items stay disabled.
  Sivut(9);
  Nayta([&](TEsikatseluForm& f) {
    EXPECT_FALSE(f.MenuPrint->Enabled());
    EXPECT_FALSE(f.MenuPrintAll->Enabled());
  });
  ArkkiLaskuri laite;
  SetEsikatseluTulostin(&laite);
  F = std::make_unique<TEsikatseluForm>();
  Sivut(9);
  // Two by two puts four pages on a sheet, so nine pages take three sheets: 4 + 4 + 1.
  F->Tulostaja()->SetThumbXCount(2);
  F->Tulostaja()->SetThumbYCount(2);
  int ennen = 0, jalkeen = 0;
  F->OnBeforeTulostaPrintterille = [&](TObject*) { ++ennen; };
  F->OnAfterTulostaPrintterille = [&](TObject*) { ++jalkeen; };
  Nayta([&](TEsikatseluForm& f) {
    EXPECT_TRUE(f.MenuPrintAll->Enabled());
    f.MenuPrintAll->Click();
    EXPECT_EQ(laite.Jobs, 1);
    EXPECT_EQ(laite.Sheets, 3);
    EXPECT_EQ(f.Tulostaja()->Pages()->Count(), 9);  // the preview keeps its pages
  });
  // The events frame the whole job, so three sheets still give one call each.
  EXPECT_EQ(ennen, 1);
  EXPECT_EQ(jalkeen, 1);
}

// A preview made while no program-wide printer exists prints to the
// preview's device all the same.
TEST_F(EsikatseluTest, PrintingFromThePreviewWithoutAProgramWidePrinter) {
  printtest::TIlmanYhteistaTulostinta ilman;
  ArkkiLaskuri laite;
  SetEsikatseluTulostin(&laite);
  F = std::make_unique<TEsikatseluForm>();
  Sivut(3);
  Nayta([&](TEsikatseluForm& f) {
    ASSERT_TRUE(f.MenuPrint->Enabled());
    f.MenuPrint->Click();
    EXPECT_EQ(laite.Jobs, 1);
    f.MenuPrintAll->Click();
    EXPECT_EQ(laite.Jobs, 2);
    // The current page takes one sheet, then the full printout takes three, with one page to a
    // sheet.
    EXPECT_EQ(laite.Sheets, 1 + 3);
  });
  // The preview goes before the printer made for it.
  F.reset();
  // Messages still queued are handled here, while the device and the guard are in scope.
  Application->ProcessMessages();
}

TEST_F(EsikatseluTest, PreviewShowsAWhitePageWithItsCells) {
  TTulostusTauluCanvas t;
  TTulostusGrid* g = t.CreateGrid({tgAll});
  t.SetMainGrid(g);
  t.AddSolu(0, 0, QStringLiteral("Esikatselun otsikko"))->SetBorderBits(15);
  g->SetLeft(1000);
  g->SetTop(1000);
  // Enough rows to run past one page, which the page count below relies on.
  for (int r = 1; r < 80; ++r) t.AddSolu(r, 0, QStringLiteral("Rivi %1").arg(r));
  t.SetTulosteNimi(QStringLiteral("Koe"));
  SivutaEsikatseluun(t, *F);
  ASSERT_GE(F->Tulostaja()->PageCount(), 2);
  TBitmap kuva;
  Nayta([&](TEsikatseluForm& f) {
    // Paints directly, so the bitmap is filled without waiting for a paint event. It is copied
    // while the window is open and examined afterwards.
    f.PaperPaint(nullptr);
    kuva.Assign(*f.TmpBitMap());
    EXPECT_EQ(f.Caption(), QStringLiteral("Esikatselu sivu 1/%1 [Koe]").arg(f.Tulostaja()->PageCount()));
  });
  if (!qEnvironmentVariableIsEmpty("SELKAR_RENDER_DIR"))
    kuva.SaveToFile(QDir(qEnvironmentVariable("SELKAR_RENDER_DIR")).filePath(QStringLiteral("esikatselu.png")));
  ASSERT_GT(kuva.Width(), 100);
  EXPECT_EQ(kuva.Pixel(2, 2), clWhite);
  // Ink of the first cell near the grid's corner (10 mm = 38 px).
  int muste = 0;
  // The scan starts some pixels before the corner, so the cell's border counts as ink along with
  // its text.
  for (int y = 30; y < 70; ++y)
    for (int x = 30; x < 200; ++x) muste += kuva.Pixel(x, y) != clWhite;
  EXPECT_GT(muste, 50);
}

// A message list is laid out on the device the preview draws it with: the
// text that sets its column's width stays one line there, and is not cut
// by the one-line row ("… tiedoissa on puutteita").
TEST_F(EsikatseluTest, AMessageListsTextsFitTheirColumnsOnThePreviewsDevice) {
  TMessageList l;
  l.SetOrientation(moAuto);
  l.SetMainHeader(QStringLiteral("Yhteenveto"));
  l.SetMkiHeaders(PackText16(QStringLiteral("Virhe")) + PackText16(QStringLiteral("Lkm")));
  // In the order the transfer sorts them: the longest is not the first.
  for (const QString& v : {QStringLiteral("Kotikunta puuttuu"), QStringLiteral("Oppisopimuksen alkamispäivää ei ole voitu merkitä"),
                           QStringLiteral("Oppisopimuspaikka puuttuu tai sen tiedoissa on puutteita"),
                           QStringLiteral("Tutkinto puuttuu")})
    l.MkiError(PackText16(v) + PackText16(QStringLiteral("33")));
  std::unique_ptr<TTulostusTaulu> t = l.Build(GlobalPrinter->PageWidthmm(), GlobalPrinter->PageHeightmm());
  SivutaEsikatseluun(*t, *F);
  ASSERT_EQ(F->Tulostaja()->PageCount(), 1);
  TVirtualPrinter* vp = F->Tulostaja()->GetVPrinter();
  int solut = 0;
  for (int g = 0; g < t->Grids()->Count(); ++g) {
    TTulostusGrid* grid = t->GridItem(g);
    for (int i = 0; i < grid->Cells()->Count(); ++i) {
      if (!grid->CellItem(i)->IsCell()) continue;
      auto* cell = static_cast<TTulostusCell*>(grid->CellItem(i));
      // Leaves out texts that say nothing of a single column's width: empty ones, those with line
      // breaks and those spread over several columns.
      if (cell->Text().isEmpty() || cell->Text().contains(QLatin1Char('\n')) || cell->ColspanText() != 1) continue;
      // TextWidth measures with the font set last, so the cell's own font must be set first.
      vp->SetVirtualFont(cell->Font());
      // As the page driver wraps it before drawing.
      const int tila = vp->Convertmm2PrtPix(cell->WidthColspanText() - 2 * cell->HorizMargin());
      EXPECT_LE(vp->TextWidth(cell->Text()), tila) << cell->Text().toStdString();
      ++solut;
    }
  }
  // A header and four messages in two columns make 5 x 2 = 10 texts. The limit keeps the test from
  // passing when the loop measured nothing.
  EXPECT_GE(solut, 10);
  Nayta([&](TEsikatseluForm& f) {
    f.PaperPaint(nullptr);
    f.TmpBitMap()->SaveToFile(testsupport::RenderPath(QStringLiteral("viestilista-esikatselu.png")));
  });
}

}  // namespace esikatselutest

namespace esikatselutest {

// Escape closes the preview as its close box does, after a click into the
// page too: shown modally (a registry printout) and shown without waiting
// (a timetable report that follows its data).
TEST_F(EsikatseluTest, EscapeClosesThePreview) {
  Sivut(2);
  const auto klikkaaJaEsc = [](TEsikatseluForm& f) {
    // Lets the window finish showing first, since the click needs its native window and final
    // layout.
    Application->ProcessMessages();
    QWidget* paperi = f.TulostusCanvas()->Widget();
    // Sent to the top-level window rather than the paper widget, so that Qt itself picks the
    // receiver and moves the focus as for a real click. The point is therefore mapped from the
    // paper to the window.
    QTest::mouseClick(paperi->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      paperi->mapTo(paperi->window(), QPoint(40, 40)));
    Application->ProcessMessages();
    QTest::keyClick(paperi->window()->windowHandle(), Qt::Key_Escape);
    Application->ProcessMessages();
  };
  int suljettu = 0;
  F->OnClose = [&](TObject*) { ++suljettu; };
  int tulos = mrNone;
  Nayta([&](TEsikatseluForm& f) {
    klikkaaJaEsc(f);
    // Read before the script returns its own mrCancel, which would otherwise hide an Escape that
    // did nothing.
    tulos = f.ModalResult();
  });
  EXPECT_EQ(tulos, mrCancel) << "the modal preview stayed open";
  // Escape and the script's result both end the same showing, yet the close event comes once.
  EXPECT_EQ(suljettu, 1);
  F->SetUpdateEnabled(true);
  F->Show();
  ASSERT_TRUE(F->Visible());
  klikkaaJaEsc(*F);
  EXPECT_FALSE(F->Visible()) << "the preview shown without waiting stayed open";
  // The counter carries on from the modal part: one close there and one here.
  EXPECT_EQ(suljettu, 2);
}

}  // namespace esikatselutest
