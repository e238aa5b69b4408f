// The multi-row fill question: the three answers, leaving without one, the
// disabled Ok, the descriptions passing the focus on, and the form as drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <memory>

#include "controls/LargeFonts.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "registry/cardeditor/MoniRiviKys.h"
#include "support/TestSupport.h"

namespace {

// Runs the TMoniriviKysymys form in two ways. The answer tests register a TInteractionScript
// handler, call ShowModal, and read Tulos() once the form has closed. The focus and drawing tests
// show the form without a modal loop and process pending messages before they look at focus, sizes
// or pixels. Every test, and each pass of a loop, creates its own form, so no choice carries over.
TEST(MoniriviKysymysTest, EachChoiceGivesItsAnswer) {
  struct Tapaus {
    const char* Nimi;
    TRadioButton* TMoniriviKysymys::*Valinta;
    int32_t Tulos;
  };
  const Tapaus tapaukset[] = {{"add", &TMoniriviKysymys::AddMode, 1},
                              {"change", &TMoniriviKysymys::ChangeMode, 2},
                              {"last", &TMoniriviKysymys::LastMode, 3}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    auto f = std::make_unique<TMoniriviKysymys>(Application);
    TInteractionScript script;
    // Must be registered before ShowModal, which returns only once the form is closed. The lambda
    // holds f by reference, so the form has to outlive that call.
    script.ExpectModal(QStringLiteral("MoniriviKysymys"), [&](TCustomForm&) {
      EXPECT_FALSE(f->Ok->Enabled());
      EXPECT_FALSE(f->AddMode->Checked() || f->ChangeMode->Checked() || f->LastMode->Checked());
      // A choice changed once more before Ok: only the last one counts.
      f->AddMode->SetChecked(true);
      (f.get()->*t.Valinta)->SetChecked(true);
      EXPECT_TRUE(f->Ok->Enabled());
      // The bools add up to the number of checked buttons: for "change" that is 0 + 1 + 0, so
      // checking one must clear AddMode.
      EXPECT_EQ(int(f->AddMode->Checked()) + int(f->ChangeMode->Checked()) + int(f->LastMode->Checked()), 1);
      f->Ok->Click();
      return mrNone;
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    EXPECT_EQ(f->Tulos(), t.Tulos);
  }
}

TEST(MoniriviKysymysTest, LeavingWithoutAnAnswerGivesNone) {
  for (bool sulje : {false, true}) {
    SCOPED_TRACE(sulje ? "closed" : "Hylkää");
    auto f = std::make_unique<TMoniriviKysymys>(Application);
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("MoniriviKysymys"), [&](TCustomForm&) {
      // A choice is made first, so the 0 expected below shows that a checked button alone gives no
      // answer.
      f->LastMode->SetChecked(true);
      if (sulje)
        f->Close();
      else
        f->Hylkaa->Click();
      return mrNone;
    });
    EXPECT_NE(f->ShowModal(), mrOk);
    EXPECT_EQ(f->Tulos(), 0);
  }
}

TEST(MoniriviKysymysTest, ADescriptionPassesTheFocusOn) {
  auto f = std::make_unique<TMoniriviKysymys>(Application);
  f->Show();
  Application->ProcessMessages();
  // The handler is called directly with the memo as sender; no choice is made yet, so the focus
  // must skip Ok.
  f->AddViestiEnter(f->ChangeViesti);
  EXPECT_EQ(f->ActiveControl(), f->Hylkaa) << "Ok is disabled";
  f->ChangeMode->SetChecked(true);
  f->AddViestiEnter(f->LastViesti);
  EXPECT_EQ(f->ActiveControl(), f->Ok);
  f->Hide();
}

TEST(MoniriviKysymysTest, TheQuestionAsDrawn) {
  // The pixel positions below hold at 96 dpi, so any other density ends the test here.
  ASSERT_EQ(ScreenPixels(), 96);
  auto f = std::make_unique<TMoniriviKysymys>(Application);
  f->Font()->SetName(QStringLiteral("DejaVu Sans"));
  f->Show();
  Application->ProcessMessages();
  EXPECT_EQ(f->Caption(), QStringLiteral("Valitse, miten rivit täytetään"));
  EXPECT_EQ(f->LastMode->Caption(), QStringLiteral("Viimeisen rivin täydennys"));
  EXPECT_EQ(f->ClientWidth(), 345);
  EXPECT_EQ(f->ClientHeight(), 285);
  const std::pair<TPanel*, int> paneelit[] = {{f->Panel1, 8}, {f->Panel2, 88}, {f->Panel3, 168}};
  for (const auto& [p, y] : paneelit) {
    EXPECT_EQ(p->Top(), y);
    EXPECT_EQ(p->Width(), 330);
    EXPECT_EQ(p->Height(), 70);
  }
  EXPECT_EQ(f->Ok->Left(), 72);
  EXPECT_EQ(f->Hylkaa->Left(), 168);
  EXPECT_EQ(f->Ok->Top(), 252);
  QImage kuva = f->Widget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("monirivikysymys.png"))));
  // The description is written in the memo: dark pixels inside it, the
  // gap between two panels has none.
  auto tummia = [&](int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += qGray(kuva.pixel(x, y)) < 100;
    return n;
  };
  // The memo's position is relative to its panel, so both offsets are added to reach image
  // coordinates.
  EXPECT_GT(tummia(f->Panel1->Left() + f->AddViesti->Left(), f->Panel1->Top() + f->AddViesti->Top(), 200, 14), 10);
  // Panel1 ends at 8 + 70 = 78 and Panel2 starts at 88, so rows 80 to 85 lie in the gap.
  EXPECT_EQ(tummia(20, 80, 300, 6), 0);
  f->Hide();
}

}  // namespace
