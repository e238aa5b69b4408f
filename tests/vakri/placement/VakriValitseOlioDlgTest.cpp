// The object chooser: what it enables and shows with and without
// candidates, where its guidance bubble, chooser and buttons go, and its
// answer.
#include <gtest/gtest.h>

#include <QImage>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/skctrlsCombo.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "print/errorlog.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriBase.h"
#include "vakri/placement/VakriValitseOlioDlg.h"

namespace {

// The fixture holds a school with two period systems, a candidate list and a list of reasons.
// Nayta hands these to the dialog through its public fields, shows it without a modal loop and
// lets the messages run, after which a test reads the controls and clicks them directly.
class ValitseOlioDlg : public ::testing::Test {
 protected:
  void SetUp() override {
    K = std::make_unique<TVakriKoulu>();
    A = K->CreateJaksoJarj(QStringLiteral("Lukuvuoden viikot"));
    B = K->CreateJaksoJarj(QStringLiteral("Kevään viikot"));
    Virheet.MkiError(PackText16(QStringLiteral("Seuraavia ryhmän päiviä ei löytynyt jaksojärjestelmästä: Lukukaudet.")));
    Virheet.MkiError(PackText16(QStringLiteral("07.01.2027\r\n")));
  }
  void TearDown() override {
    // D is null if a test never called Nayta. The dialog goes before the messages are run, while
    // the school and the lists it points to still exist.
    if (D) D->Hide();
    D.reset();
    Application->ProcessMessages();
  }
  // A null Oletus means no default choice, and Syita false leaves the dialog without a list of
  // reasons. Candidates are added to Lista without emptying it, so this is meant for one call in a
  // test. The fixture keeps ownership of the returned dialog.
  TValitseOlioDialog* Nayta(std::initializer_list<TVakriBaseClass*> Ehdokkaat, TVakriBaseClass* Oletus,
                            bool Syita = true) {
    for (TVakriBaseClass* o : Ehdokkaat) Lista.Add(VakriItem(o));
    D = std::make_unique<TValitseOlioDialog>(nullptr);
    // The dialog gets the addresses of the lists, which is why they are members and not locals of
    // this method. All fields are set before Show.
    D->FOliot = &Lista;
    D->FDefaultOlio = Oletus;
    D->FVirheLista = Syita ? &Virheet : nullptr;
    D->FComboCap = QStringLiteral("Jaksojärjestelmät, joihin siirto mahdollista");
    D->FOhjeCap = QStringLiteral("Sijoitus voidaan siirtää vain sellaiseen jaksojärjestelmään, jossa siirrettävän "
                                 "sijoituksen päivämäärät eivät muutu.");
    D->FOhjeIcon = 32516;
    D->Show();
    Application->ProcessMessages();
    return D.get();
  }

  std::unique_ptr<TVakriKoulu> K;
  TJaksoJarj *A = nullptr, *B = nullptr;
  TSafeTList Lista;
  TMessageList Virheet;
  // Declared last and so destroyed first, ahead of the lists and the school it refers to.
  std::unique_ptr<TValitseOlioDialog> D;
};

TEST_F(ValitseOlioDlg, TwoCandidatesWaitForAChoiceAndTheReasonsCanBeShown) {
  TValitseOlioDialog* d = Nayta({A, B}, nullptr);
  EXPECT_TRUE(d->ListaCtrl()->Enabled());
  EXPECT_FALSE(d->Tallenna->Enabled()) << "nothing chosen yet";
  EXPECT_TRUE(d->Virheet->Visible());
  EXPECT_FALSE(d->Jatka->Visible());
  EXPECT_EQ(d->SelectedOlio(), nullptr);

  // The bubble on top, the chooser under it; the buttons along the bottom
  // from the frame's left, "Paluu" at its right edge.
  ASSERT_NE(d->Ohje(), nullptr);
  EXPECT_EQ(d->Ohje()->Top(), ScaleByDpi(12));
  // With a bubble 60 high and no scaling the chooser starts at 12 + 60 + 2 = 74. Each distance is
  // scaled by itself, as rounding a scaled sum could differ by a dot.
  EXPECT_EQ(d->ListaCtrl()->Top(), ScaleByDpi(12) + d->Ohje()->Height() + ScaleByDpi(2));
  EXPECT_EQ(d->ListaCtrl()->Left(), 10);
  // Ten on either side, not scaled: a frame 400 wide gives a chooser of 380.
  EXPECT_EQ(d->ListaCtrl()->Width(), d->Tausta->Width() - 20);
  EXPECT_EQ(d->Tallenna->Left(), d->Tausta->Left());
  EXPECT_EQ(d->Virheet->Left(), d->Tallenna->Left() + d->Tallenna->Width() + ScaleByDpi(5));
  EXPECT_EQ(d->Paluu->Left() + d->Paluu->Width(), d->Tausta->Left() + d->Tausta->Width());
  EXPECT_GE(d->Tallenna->Top(), d->Tausta->Top() + d->Tausta->Height());

  TBitmap bm;
  d->PaintTo(bm);
  const QImage kuva = bm.ToImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("valitse_olio.png")));
  EXPECT_EQ(kuva.width(), d->Width());

  // The value 2 stands for B, the second candidate; the choice is what enables the save button.
  d->ListaCtrl()->ChangeData(IntToVarRaw(2));
  EXPECT_EQ(d->SelectedOlio(), B);
  EXPECT_TRUE(d->Tallenna->Enabled());
  d->Tallenna->Click();
  EXPECT_EQ(d->ModalResult(), mrOk);
  // The dialog was not opened modally, so the first answer does not end it and a second button can
  // replace the result.
  d->Paluu->Click();
  EXPECT_EQ(d->ModalResult(), mrCancel);
}

TEST_F(ValitseOlioDlg, WithoutCandidatesOnlyTheReasonsAndReturnRemain) {
  TValitseOlioDialog* d = Nayta({}, nullptr);
  EXPECT_FALSE(d->ListaCtrl()->Enabled());
  EXPECT_FALSE(d->Tallenna->Enabled());
  EXPECT_TRUE(d->Virheet->Visible());
  EXPECT_TRUE(d->Paluu->Enabled());
}

TEST_F(ValitseOlioDlg, TheOnlyCandidateIsChosenAtFirstAndNoReasonsHideTheirButton) {
  // A is handed in as the default too, so the choice is there without any change in the chooser.
  TValitseOlioDialog* d = Nayta({A}, A, false);
  EXPECT_EQ(d->SelectedOlio(), A);
  EXPECT_TRUE(d->Tallenna->Enabled());
  EXPECT_FALSE(d->Virheet->Visible());
  // "Paluu" moves along the bottom right after the hidden buttons.
  EXPECT_EQ(d->Paluu->Left() + d->Paluu->Width(), d->Tausta->Left() + d->Tausta->Width());
}

}  // namespace
