// The preview's fitting on the screen, its optional menus, mouse-wheel
// paging, printing a page with its continuation pages and the notice of
// automatic refresh (general setting 602).
#include <gtest/gtest.h>

#include <QWidget>

#include "controls/OptionReq.h"
#include "platform/ActnList.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "platform/SystemMetrics.h"
#include "print/PrintTestSupport.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusSivutus.h"
#include "session/SessionTestFixture.h"
#include "session/clioikeudet.h"
#include "support/GlobalPrinterScope.h"

namespace valikkotest {

// Counts the sheets of its print jobs.
class Arkit : public printtest::FixedPrinter {
 public:
  // Marks a printer as present, as the page test needs MenuPrint enabled before it clicks it.
  Arkit() { PrinterExists = true; }
  void BeginDoc() override {
    // The first sheet is counted here and each further one in NewPage, so a job of three sheets
    // gives 1 + 2 = 3.
    ++Sheets;
    FPrinting = true;
  }
  void NewPage() override { ++Sheets; }
  void EndDoc() override { FPrinting = false; }
  bool Printing() override { return FPrinting; }
  // Not reset between jobs: it is the running total of the device.
  int Sheets = 0;
  bool FPrinting = false;
};

class EsikatseluValikotTest : public ::testing::Test {
 protected:
  // Declared before F, so the scope is in place when SetUp creates the form and outlasts it.
  testsupport::TGlobalPrinterScope FTulostin;
  void SetUp() override {
    F = std::make_unique<TEsikatseluForm>();
  }
  void TearDown() override {
    F.reset();
    // A device set by a test is a local of the test's body and no longer exists here, so the form
    // must not keep pointing at it in the next test.
    SetEsikatseluTulostin(nullptr);
  }
  void Sivut(int Lkm) {
    for (int i = 0; i < Lkm; ++i) F->Tulostaja()->Pages()->Add(new TTulostusSivu());
  }
  // Shows F modally and runs Kayttaja while the window is open, when its sizes and menus are live;
  // then closes it with mrCancel. The script has to be filled before ShowModal, which blocks.
  // Done() fails the test if the window never came up, as otherwise the checks in Kayttaja would
  // be skipped unnoticed.
  void Nayta(const std::function<void(TEsikatseluForm&)>& Kayttaja) {
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("EsikatseluForm"), [&](TCustomForm&) {
      Kayttaja(*F);
      return static_cast<int>(mrCancel);
    });
    F->ShowModal();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  std::unique_ptr<TEsikatseluForm> F;
};

// The whole window fits: its menu bar (and the window manager's frame) are
// not left below the screen's edge or its title bar above it.
TEST_F(EsikatseluValikotTest, WindowFitsTheWorkArea) {
  Sivut(2);
  Nayta([&](TEsikatseluForm& f) {
    const TRect alue = Screen->MonitorFromWindow(&f).WorkareaRect;
    // A lambda, as each zoom changes the window and the geometry must be read anew; frameGeometry
    // counts the window manager's frame in.
    const auto ikkuna = [&f] { return f.Widget()->frameGeometry(); };
    f.MenuZoom->Items(8)->Click();  // 40 %: the whole paper shows
    EXPECT_EQ(f.ClientWidth(), f.TulostusCanvas()->Width());
    EXPECT_LE(ikkuna().height(), alue.Height());
    f.MenuZoom->Items(0)->Click();
    // Kept for the last check: zooming in from 100 % may not make the window narrower.
    const int leveys100 = f.Width();
    f.MenuZoom->Items(2)->Click();  // 200 %: taller and wider than the screen
    ASSERT_GT(f.TulostusCanvas()->Height(), alue.Height());
    EXPECT_EQ(ikkuna().height(), alue.Height());
    EXPECT_EQ(ikkuna().top(), alue.Top);
    EXPECT_LT(f.Height(), alue.Height()) << "the menu bar takes its part";
    // What the window has across beyond its client area, needed to turn the canvas width into a
    // full window width.
    const int reunat = ikkuna().width() - f.ClientWidth();
    // The paper is taller than the work area, so room for a scroll bar is added. For example, a
    // canvas of 1600 with edges of 4 and a bar of 16 gives 1620 on a work area 1920 wide, but 1280
    // on one 1280 wide.
    const int leveaksi =
        std::min(alue.Width(), f.TulostusCanvas()->Width() + reunat + GetSystemMetrics(SM_CYHSCROLL));
    EXPECT_EQ(ikkuna().width(), leveaksi);
    EXPECT_GE(ikkuna().left(), alue.Left);
    EXPECT_GE(f.Width(), leveys100);
  });
}

// Each optional menu is one top-level item however often it is asked for: the five calls here add
// three.
TEST_F(EsikatseluValikotTest, OptionalMenusAreAddedOnce) {
  Sivut(1);
  const int ennen = F->MainMenu->Items()->Count();
  F->ShowPrinterMenu();
  F->ShowPrinterMenu();
  int pdf = 0, poisto = 0;
  // The two handlers add 1 and 10, so the sum tells which ran: 1 for the first alone, 10 if the
  // second replaced it, 11 if both are called.
  F->ShowPdfPrintMenu([&](TObject*) { ++pdf; });
  F->ShowPdfPrintMenu([&](TObject*) { pdf += 10; });
  // One handler serves both subitems and tells them apart by the Tag of the sender, which must
  // therefore be the clicked item.
  F->ShowPoistoTulArkMenu([&](TObject* s) { poisto = static_cast<int>(dynamic_cast<TMenuItem*>(s)->Tag()); });
  TMenuItem* juuri = F->MainMenu->Items();
  ASSERT_EQ(juuri->Count(), ennen + 3);
  EXPECT_EQ(juuri->Items(juuri->Count() - 2)->Caption(), QStringLiteral("Kirjoittimen asetukset..."));
  // The pdf item belongs straight after MenuPrintAll, so its place is looked up from that item and
  // not fixed as a number.
  const int pdfPaikka = juuri->IndexOf(F->MenuPrintAll) + 1;
  EXPECT_EQ(juuri->Items(pdfPaikka)->Caption(), QStringLiteral("Tulosta pdf"));
  juuri->Items(pdfPaikka)->Click();
  EXPECT_EQ(pdf, 1) << "the first event stays";
  TMenuItem* p = F->MenuPoista();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Caption(), QStringLiteral("Poista tulostearkistosta"));
  ASSERT_EQ(p->Count(), 2);
  EXPECT_EQ(p->Items(0)->Caption(), QStringLiteral("Valittu tuloste"));
  EXPECT_EQ(p->Items(1)->Caption(), QStringLiteral("Kaikki valitut tulosteet"));
  // The second item is clicked first, so poisto goes 0, 2, 1 and each click has to change it.
  p->Items(1)->Click();
  EXPECT_EQ(poisto, 2);
  p->Items(0)->Click();
  EXPECT_EQ(poisto, 1);
  // The zoom keys can be switched off; the page keys stay.
  F->EnableShortCuts(false);
  EXPECT_FALSE(F->ZoomUp->Enabled() || F->ZoomNum100->Enabled());
}

TEST_F(EsikatseluValikotTest, WheelScrollsAndAtTheEndPassesOn) {
  Sivut(3);
  int ohi = 0;
  TObject* lahettaja = nullptr;
  // The handler leaves its last parameter alone, so the true seen in kasitelty afterwards comes
  // from the form, not from here.
  F->OnMouseWheel = [&](TObject* s, TShiftState, int Delta, TPoint, bool&) {
    ++ohi;
    lahettaja = s;
    EXPECT_EQ(Delta, -120);
  };
  Nayta([&](TEsikatseluForm& f) {
    f.MenuZoom->Items(8)->Click();  // 40 %: the whole paper shows
    bool kasitelty = false;
    f.ScrollBox->OnMouseWheel(f.ScrollBox, {}, -120, TPoint(10, 10), kasitelty);
    EXPECT_TRUE(kasitelty);
    EXPECT_EQ(ohi, 1) << "the whole paper shows: the owner pages";
    // The event is passed on in the form's name, although it came from the scroll box.
    EXPECT_EQ(lahettaja, &f);
    f.MenuZoom->Items(2)->Click();  // 200 %: the paper scrolls
    // Cleared so that the next check proves this call and not the one before.
    kasitelty = false;
    f.ScrollBox->OnMouseWheel(f.ScrollBox, {}, -120, TPoint(10, 10), kasitelty);
    EXPECT_TRUE(kasitelty);
    // One notch of -120 moves the paper down 120 from the top; ohi stays 1, as the owner is not
    // asked while the paper can still scroll.
    EXPECT_EQ(f.ScrollBox->VertScrollBar()->Position(), 120);
    EXPECT_EQ(ohi, 1);
  });
}

TEST_F(EsikatseluValikotTest, PrintingAPageTakesItsContinuationPages) {
  Arkit laite;
  SetEsikatseluTulostin(&laite);
  // Preview page 1 continues over two more printer pages; page 2 does not.
  TTulostaja* t = F->Tulostaja();
  auto* eka = new TTulostusSivu();
  t->Pages()->Add(eka);
  TTulostusSivu* edellinen = eka;
  for (int i = 1; i <= 2; ++i) {
    auto* jatko = new TJatkoSivu();
    jatko->JatkoIdx = i;
    // The pages form a chain, eka to the first jatko to the second, and each is also added to
    // Pages. The list thus holds four objects, while PageCount gives 2 because continuations are
    // not preview pages of their own.
    edellinen->JatkoSivu = jatko;
    t->Pages()->Add(jatko);
    edellinen = jatko;
  }
  t->Pages()->Add(new TTulostusSivu());
  int jalkeen = 0;
  F->OnAfterTulostaPrintterille = [&](TObject*) { ++jalkeen; };
  Nayta([&](TEsikatseluForm& f) {
    EXPECT_EQ(t->PageCount(), 2);
    ASSERT_TRUE(f.MenuPrint->Enabled());
    f.MenuPrint->Click();
    // Preview page 1 and its two continuations: one BeginDoc and two NewPage calls.
    EXPECT_EQ(laite.Sheets, 3);
    f.MenuNext->Click();
    f.MenuPrint->Click();
    // Page 2 adds a single sheet to the running total, 3 + 1.
    EXPECT_EQ(laite.Sheets, 4);
    EXPECT_EQ(f.CurrentPage(), 2);
  });
  // The event comes once for each print command, not for each sheet.
  EXPECT_EQ(jalkeen, 2);
}

// The notice of automatic refresh against the user's general setting 602.
class AutoUpdateNoticeTest : public sessiontest::TSessionFixture {
 protected:
  testsupport::TGlobalPrinterScope FTulostin;
  void SetUp() override {
    Connect(false);
    // The flag is global and is cleared by a showing, so each test has to raise it first.
    AutoUpdateNoticePending = true;
  }
  void TearDown() override {
    AutoUpdateNoticePending = true;
    sessiontest::TSessionFixture::TearDown();
  }
  // Shows a refreshable preview; Ilmoitus answers the notice (none: it
  // must not appear).
  void Nayta(const std::function<int(TOptionRequForm&)>& Ilmoitus) {
    // A new form for each showing, so that only the flag and the stored setting carry over from
    // one to the next.
    TEsikatseluForm f;
    f.Tulostaja()->Pages()->Add(new TTulostusSivu());
    f.SetUpdateEnabled(true);
    // The notice comes while the window is being shown.
    TInteractionScript script;
    // An empty Ilmoitus leaves the notice out of the script, which then expects the preview window
    // alone.
    if (Ilmoitus)
      script.ExpectModal(QStringLiteral("Tulosteen automaattinen päivitys"), [&](TCustomForm& k) {
        return Ilmoitus(dynamic_cast<TOptionRequForm&>(k));
      });
    script.ExpectModal(QStringLiteral("EsikatseluForm"), static_cast<int>(mrCancel));
    f.ShowModal();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  TClientOikeudet* Oikeudet() { return FTalk->Oikeudet(); }
};

TEST_F(AutoUpdateNoticeTest, ShownOnceAndNeverAgainOnceTicked) {
  Nayta([](TOptionRequForm& d) {
    EXPECT_TRUE(d.Viesti->Text().startsWith(QStringLiteral("Vakrin tulosteet eivät enää päivity automaattisesti.")));
    EXPECT_TRUE(d.Viesti->Text().contains(QStringLiteral("Asetukset / Päivitä tuloste automaattisesti.")));
    EXPECT_EQ(d.BoxCount(), 1);
    d.Ok->Click();
    return d.ModalResult();
  });
  EXPECT_FALSE(AutoUpdateNoticePending);
  EXPECT_TRUE(Oikeudet()->Asetus(602, true).isEmpty()) << "OK without the box keeps the setting";
  Nayta(nullptr);  // once per run

  // Raising the flag by hand stands for a new run of the program, while the user's setting stays
  // as stored.
  AutoUpdateNoticePending = true;
  Nayta([](TOptionRequForm& d) {
    dynamic_cast<TCheckBox*>(d.Box(0))->SetChecked(true);
    d.Ok->Click();
    return d.ModalResult();
  });
  // Ticking the box and pressing OK stores "0", unlike the plain OK above, which left the setting
  // empty.
  EXPECT_EQ(Oikeudet()->Asetus(602, true), QByteArray("0"));
  AutoUpdateNoticePending = true;
  Nayta(nullptr);  // the setting keeps it away in later runs too
  // The flag is used up even when the setting suppressed the notice.
  EXPECT_FALSE(AutoUpdateNoticePending);
}

}  // namespace valikkotest
