// The frame of several print previews: previews by tag, arrangement, zoom
// for all, printing all after a question, nested redraw suspension.
#include <gtest/gtest.h>

#include "controls/OptionReq.h"
#include "platform/ActnList.h"
#include "platform/Buttons.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/ToolBar.h"
#include "print/PrintTestSupport.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusPrint.h"
#include "registry/reporteditor/EsikatseluMDIForm.h"
#include "support/GlobalPrinterScope.h"

namespace esikatselumditest {

// A device that counts the print jobs sent to it.
class TyoLaskuri : public printtest::FixedPrinter {
 public:
  TyoLaskuri() { PrinterExists = true; }
  void BeginDoc() override {
    ++Jobs;
    FPrinting = true;
  }
  void EndDoc() override { FPrinting = false; }
  bool Printing() override { return FPrinting; }
  int Jobs = 0;
  bool FPrinting = false;
};

// The frame's user, recording the menus it was asked to add.
struct ValikkoKirjuri : TEsikatseluMDIKayttaja {
  void CreateMenus(TEsikatseluForm* Form, TMainMenu* Menu) override {
    Lomakkeet.push_back(Form);
    EXPECT_EQ(Menu, Form->MainMenu);
  }
  std::vector<TEsikatseluForm*> Lomakkeet;
};

class EsikatseluMDITest : public ::testing::Test {
 protected:
  void SetUp() override { FPaaLomake = Application->MainForm(); }
  void TearDown() override {
    delete FKehys;
    SetEsikatseluTulostin(nullptr);
    EXPECT_EQ(Application->MainForm(), FPaaLomake) << "the main form comes back";
  }
  TEsikatseluMDI* Kehys(int Esikatseluja) {
    FKehys = new TEsikatseluMDI(nullptr);
    EXPECT_EQ(Application->MainForm(), FKehys);
    for (int i = 0; i < Esikatseluja; ++i) FKehys->CreateMdiChildForm(i, -1)->SetTag(i);
    return FKehys;
  }
  testsupport::TGlobalPrinterScope FTulostin;
  TCustomForm* FPaaLomake = nullptr;
  TEsikatseluMDI* FKehys = nullptr;
};

TEST_F(EsikatseluMDITest, PreviewsByTag) {
  ValikkoKirjuri kayttaja;
  FKehys = new TEsikatseluMDI(nullptr);
  FKehys->SetViewer(&kayttaja);
  TEsikatseluMDI* k = FKehys;
  TEsikatseluForm* a = k->CreateMdiChildForm(0, 0);
  a->SetTag(0);
  k->CreateMdiChildForm(1, 1)->SetTag(1);
  EXPECT_EQ(a->FormStyle(), fsMDIChild);
  EXPECT_TRUE(a->Visible());
  EXPECT_EQ(a->BorderIcons(), TBorderIcons{biSystemMenu});
  // An existing tag returns its window, moved to the place asked, and the
  // user adds no second set of menus.
  EXPECT_EQ(k->CreateMdiChildForm(1, 0), a);
  EXPECT_EQ(k->Count(), 2);
  EXPECT_EQ(k->Forms(1), a);
  EXPECT_EQ(kayttaja.Lomakkeet.size(), 2u);
  // A negative tag always makes a new one, tagged -1 until the caller tags it.
  TEsikatseluForm* b = k->CreateMdiChildForm(0, -2);
  TEsikatseluForm* c = k->CreateMdiChildForm(0, -2);
  EXPECT_NE(b, c);
  EXPECT_EQ(k->Count(), 4);
  EXPECT_EQ(k->Forms(0), c);
  EXPECT_EQ(b->Tag(), -1);
  EXPECT_EQ(kayttaja.Lomakkeet.size(), 4u);
  k->CloseTuloste(0);
  EXPECT_EQ(k->Count(), 3);
  for (int i = 0; i < k->Count(); ++i) EXPECT_NE(k->Forms(i), a);
  k->ReleaseForms(1);
  EXPECT_EQ(k->Count(), 1);
  EXPECT_EQ(k->Forms(0), c);
  k->ReleaseForms(0);
  EXPECT_EQ(k->Count(), 0);
  EXPECT_EQ(k->Caption(), QStringLiteral("Tulostearkisto"));
}

TEST_F(EsikatseluMDITest, CaptionFollowsThePreviewAndAClosedPreviewLeavesTheList) {
  TEsikatseluMDI* k = Kehys(2);
  std::vector<TObject*> suljetut;
  k->OnCloseTuloste = [&](TObject* s) { suljetut.push_back(s); };
  TEsikatseluForm* a = k->Forms(0);
  a->SetTulosteNimi(QStringLiteral("Meikäläinen - Todistus"));
  k->ActivateForm(a);
  EXPECT_EQ(k->Caption(), QStringLiteral("Tulostearkisto  [Meikäläinen - Todistus]"));
  k->CloseForm(a);
  ASSERT_EQ(suljetut.size(), 1u);
  EXPECT_EQ(suljetut[0], a);
  EXPECT_EQ(k->Count(), 1);
  EXPECT_EQ(k->Caption(), QStringLiteral("Tulostearkisto"));
  EXPECT_FALSE(k->ToolButtonNext->Enabled());
  delete a;  // the closed preview is its own now
}

TEST_F(EsikatseluMDITest, ButtonsWorkFromTwoPreviews) {
  TEsikatseluMDI* k = Kehys(1);
  for (TControl* c : std::initializer_list<TControl*>{k->ToolButtonPrev, k->ToolButtonNext, k->ToolButtonNone,
                                                      k->ToolButtonCustom, k->ToolButtonCascade,
                                                      k->ToolButtonVerticaly, k->ToolButtonHorizontaly})
    EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
  k->CreateMdiChildForm(1, -1);
  for (TControl* c : std::initializer_list<TControl*>{k->ToolButtonPrev, k->ToolButtonNext, k->ToolButtonNone,
                                                      k->ToolButtonCustom, k->ToolButtonCascade,
                                                      k->ToolButtonVerticaly, k->ToolButtonHorizontaly})
    EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();
  k->UpdateInfo(12, 3);
  EXPECT_EQ(k->InfoArea->Caption(), QStringLiteral("  12 / 3"));
  // The arrangement buttons, then two separators before the step buttons.
  QStringList napit;
  for (int i = 0; i < k->ToolBar2->ButtonCount(); ++i) {
    TToolButton* b = k->ToolBar2->Buttons(i);
    napit << b->Name() + (b->Style() == tbsSeparator ? QStringLiteral(" -") : QString());
  }
  EXPECT_EQ(napit, QStringList({QStringLiteral("ToolButtonNone"), QStringLiteral("ToolButtonCustom"),
                                QStringLiteral("ToolButtonCascade"), QStringLiteral("ToolButtonVerticaly"),
                                QStringLiteral("ToolButtonHorizontaly"), QStringLiteral("ToolButtonSplitter -"),
                                QStringLiteral("ToolButton1 -")}));
}

TEST_F(EsikatseluMDITest, ZoomForAllIsKeptWithin40And200) {
  TEsikatseluMDI* k = Kehys(2);
  TMenuItem kohta(nullptr);
  struct Tapaus {
    TObject* Lahettaja;
    int Tag;
    int Ennen;
    int Jalkeen;
  };
  for (const Tapaus& c : {Tapaus{&kohta, 250, 100, 200}, Tapaus{k->ZoomUp, 0, 200, 200},
                          Tapaus{&kohta, 20, 200, 40}, Tapaus{k->ZoomDown, 0, 40, 40},
                          Tapaus{k->ZoomNumUp, 0, 40, 50}, Tapaus{k->Zoom100, 0, 50, 100},
                          Tapaus{k->ZoomDown, 0, 100, 90}, Tapaus{k->ZoomNum100, 0, 90, 100}}) {
    SCOPED_TRACE(c.Tag);
    ASSERT_EQ(k->Zoom(), c.Ennen);
    kohta.SetTag(c.Tag);
    const int piirrot = k->Uudelleenpiirrot();
    const int leveys = k->Forms(0)->Width();
    k->MenuZoomClik(c.Lahettaja);
    EXPECT_EQ(k->Zoom(), c.Jalkeen);
    for (int i = 0; i < k->Count(); ++i) EXPECT_EQ(k->Forms(i)->Zoom(), c.Jalkeen);
    // Nothing is laid out again when the zoom stays; the paper and its
    // window follow a new zoom.
    EXPECT_EQ(k->Uudelleenpiirrot(), piirrot + (c.Ennen == c.Jalkeen ? 0 : 1));
    if (c.Jalkeen > c.Ennen) {
      EXPECT_GT(k->Forms(0)->Width(), leveys);
    }
    if (c.Jalkeen < c.Ennen) {
      EXPECT_LT(k->Forms(0)->Width(), leveys);
    }
  }
}

TEST_F(EsikatseluMDITest, ArrangementsPlaceThePreviews) {
  TEsikatseluMDI* k = Kehys(3);
  k->SetBounds(0, 0, 1000, 700);
  k->SetJarjestys(ejCascade);
  const int d = TEsikatseluMDI::PorrasVali();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(k->Forms(i)->Left(), i * d) << i;
    EXPECT_EQ(k->Forms(i)->Top(), i * d) << i;
  }
  // A new preview goes after the others.
  TEsikatseluForm* uusi = k->CreateMdiChildForm(3, -1);
  EXPECT_EQ(uusi->Left(), 3 * d);
  EXPECT_EQ(uusi->Top(), 3 * d);
  k->ReleaseForms(3);
  k->ToolButtonCustom->Click();
  EXPECT_EQ(k->Jarjestys(), ejCustom);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(k->Forms(i)->BoundsRect().TopLeft(), TPoint(0, 0)) << i;

  // Side by side in rows: what does not fit starts a new row under the
  // tallest of the row before. Windows are placed by their outer size
  // (title bar and borders), so neighbours touch without covering.
  const int leveys = k->MDIClientRect().Width();
  ASSERT_GT(leveys, 300);
  const int w = leveys * 2 / 5;
  k->Forms(0)->SetBounds(0, 0, w, 100);
  k->Forms(1)->SetBounds(0, 0, w, 150);
  k->Forms(2)->SetBounds(0, 0, w, 120);
  const TSize ikkuna = k->Forms(1)->MDIWindowSize();
  ASSERT_GT(ikkuna.cx, w);
  ASSERT_GT(ikkuna.cy, 150);
  k->ToolButtonHorizontaly->Click();
  EXPECT_EQ(k->Forms(0)->BoundsRect().TopLeft(), TPoint(0, 0));
  EXPECT_EQ(k->Forms(1)->BoundsRect().TopLeft(), TPoint(ikkuna.cx, 0));
  EXPECT_EQ(k->Forms(2)->BoundsRect().TopLeft(), TPoint(0, ikkuna.cy));
  // A preview that ends exactly at the client edge starts the next row
  // too, unless it is the first of its row.
  const int reuna = ikkuna.cx - w;
  const int eka = leveys / 2;
  k->Forms(0)->SetBounds(0, 0, eka - reuna, 100);
  k->Forms(1)->SetBounds(0, 0, leveys - eka - reuna, 150);
  k->Forms(2)->SetBounds(0, 0, w / 4, 120);
  ASSERT_EQ(k->Forms(0)->MDIWindowSize().cx + k->Forms(1)->MDIWindowSize().cx, leveys);
  const int korkeus0 = k->Forms(0)->MDIWindowSize().cy;
  k->ReArrangeForms(nullptr);
  EXPECT_EQ(k->Forms(0)->BoundsRect().TopLeft(), TPoint(0, 0));
  EXPECT_EQ(k->Forms(1)->BoundsRect().TopLeft(), TPoint(0, korkeus0));
  EXPECT_EQ(k->Forms(2)->BoundsRect().TopLeft(), TPoint(k->Forms(1)->MDIWindowSize().cx, korkeus0));
  // The first of a row stays in it however wide, and ends it.
  k->Forms(1)->SetBounds(0, 0, leveys + 10, 150);
  k->ReArrangeForms(nullptr);
  EXPECT_EQ(k->Forms(1)->BoundsRect().TopLeft(), TPoint(0, korkeus0));
  EXPECT_EQ(k->Forms(2)->BoundsRect().TopLeft(), TPoint(0, korkeus0 + k->Forms(1)->MDIWindowSize().cy));
  for (int i = 0; i < 3; ++i) k->Forms(i)->SetBounds(0, 0, w, 100 + 20 * i);
  // One row: side by side whatever the width.
  k->ToolButtonVerticaly->Click();
  EXPECT_EQ(k->Forms(1)->BoundsRect().TopLeft(), TPoint(ikkuna.cx, 0));
  EXPECT_EQ(k->Forms(2)->BoundsRect().TopLeft(), TPoint(2 * ikkuna.cx, 0));
  // None: the windows stay where they are.
  k->ToolButtonNone->Click();
  k->Forms(0)->SetBounds(40, 50, w, 100);
  k->ReArrangeForms(nullptr);
  EXPECT_EQ(k->Forms(0)->BoundsRect().TopLeft(), TPoint(40, 50));
}

TEST_F(EsikatseluMDITest, PrintingAllAsksWithTheCountWhenThereAreSeveral) {
  TyoLaskuri laite;
  SetEsikatseluTulostin(&laite);
  struct Tapaus {
    int Esikatseluja;
    bool Kysytaan;
    bool Kylla;
    int Toita;
  };
  for (const Tapaus& c : {Tapaus{1, false, true, 1}, Tapaus{3, true, false, 0}, Tapaus{3, true, true, 3}}) {
    SCOPED_TRACE(c.Esikatseluja * 10 + c.Kylla);
    delete FKehys;
    TEsikatseluMDI* k = Kehys(c.Esikatseluja);
    for (int i = 0; i < k->Count(); ++i) k->Forms(i)->Tulostaja()->Pages()->Add(new TTulostusSivu());
    laite.Jobs = 0;
    TInteractionScript script;
    QString kysymys;
    if (c.Kysytaan)
      script.ExpectModal(QStringLiteral("Tulostus"), [&](TCustomForm& f) {
        auto& d = dynamic_cast<TOptionRequForm&>(f);
        kysymys = d.Viesti->Text();
        (c.Kylla ? d.Yes : d.No)->Click();
        return d.ModalResult();
      });
    k->MenuPrintClick(k->MenuPrint);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    if (c.Kysytaan) {
      EXPECT_EQ(kysymys, QStringLiteral("Haluatko tulostaa kaikki valittuna olevat tulosteet? (3 kpl)"));
    }
    EXPECT_EQ(laite.Jobs, c.Toita);
  }
}

TEST_F(EsikatseluMDITest, NestedSuspensionsRepaintOnce) {
  TEsikatseluMDI* k = Kehys(0);
  k->LockClientWindowUpdate();
  k->LockClientWindowUpdate();
  EXPECT_FALSE(k->Paivitys());
  k->UnlockClientWindowUpdate();
  EXPECT_EQ(k->Uudelleenpiirrot(), 0);
  EXPECT_FALSE(k->Paivitys());
  k->UnlockClientWindowUpdate();
  EXPECT_EQ(k->Uudelleenpiirrot(), 1);
  EXPECT_TRUE(k->Paivitys());
  k->UnlockClientWindowUpdate();  // one too many changes nothing
  EXPECT_EQ(k->Uudelleenpiirrot(), 1);
}

}  // namespace esikatselumditest
