/*
 * Drives the dialog that picks several numbered rows and checks the packed value it gives and
 * takes back. The fixture builds one form with two columns and its rows, and Pick shows it modally
 * while a scripted user selects rows and finishes it. The packed value is compared with
 * TLinkMulti, so the form and the record code have to agree on the format.
 */
#include "controls/PickCodeMany.h"

#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "platform/Interaction.h"
#include "record/multi.h"
#include "support/RealInput.h"

namespace {

class PickCodeManyTest : public ::testing::Test {
 protected:
  // The separator and the columns are set before the rows, because Add splits its text by them as
  // it runs. The rows include a text with a trailing separator, one with a single piece, an empty
  // one, and a number too large for a signed 16-bit value.
  PickCodeManyTest() {
    frm = new TPickManyForm(Application);
    frm->SetCaption(QStringLiteral("Omistajakoulut"));
    frm->Clear();
    frm->SetErotin(QStringLiteral("||"));
    frm->AddColumn(QStringLiteral("Koulu"));
    frm->AddColumn(QStringLiteral("Kunta"));
    frm->Add(3, QStringLiteral("Aseman koulu||Espoo"));
    frm->Add(7, QStringLiteral("Kirkonkylän koulu||Vantaa||"));
    frm->Add(9, QStringLiteral("Mäen koulu"));
    frm->Add(40000, QStringLiteral("Etäkoulu||Helsinki"));
    frm->Add(12, QString());
  }
  ~PickCodeManyTest() override {
    delete frm;
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    Application->ProcessMessages();
  }
  // Shows the dialog; the user selects the rows of the numbers and then
  // does what finish does.
  bool Pick(const std::vector<int>& numbers, const std::function<void(TPickManyForm&)>& finish) {
    // The caption must equal the one the constructor sets. The lambda runs inside ShowModal below,
    // so its references to the arguments are still valid then.
    script.ExpectModal(QStringLiteral("Omistajakoulut"), [&](TCustomForm&) {
      EXPECT_EQ(frm->Ok->Caption(), QStringLiteral("Ok"));
      EXPECT_EQ(frm->Hylkaa->Caption(), QStringLiteral("Hylkää"));
      for (int n : numbers) frm->Lista->Lista()->SetSelected(frm->Lista->FindRiviIndex(n), true);
      finish(*frm);
      return frm->ModalResult();
    });
    frm->ShowModal();
    return frm->Tulos();
  }
  TInteractionScript script;
  TPickManyForm* frm = nullptr;
};

TEST_F(PickCodeManyTest, RowTextsSplitAtTheSeparator) {
  EXPECT_EQ(frm->Lista->LineCount(), 4) << "an empty row text adds no row";
  EXPECT_EQ(frm->Lista->Get(3, 1), QStringLiteral("Espoo"));
  EXPECT_EQ(frm->Lista->Get(7, 0), QStringLiteral("Kirkonkylän koulu"));
  EXPECT_EQ(frm->Lista->Get(7, 1), QStringLiteral("Vantaa")) << "the empty remainder adds nothing";
  EXPECT_EQ(frm->Lista->Get(9, 0), QStringLiteral("Mäen koulu"));
  frm->Add(11, QStringLiteral("a||b||c||d"));
  EXPECT_EQ(frm->Lista->Get(11, 1), QStringLiteral("b")) << "pieces past the last column are dropped";
  EXPECT_EQ(frm->Lista->Column(1)->Caption(), QStringLiteral("Kunta"));
  EXPECT_GE(frm->Lista->Column(0)->Width(), frm->Lista->TextWidth(QStringLiteral("Kirkonkylän koulu")));
}

// Without a separator a row's text goes whole into the first column: an
// empty text still makes a row that can be chosen.
TEST_F(PickCodeManyTest, WithoutASeparatorAnEmptyTextIsARow) {
  frm->SetErotin(QString());
  frm->Add(15, QString());
  ASSERT_GE(frm->Lista->FindRiviIndex(15), 0);
  EXPECT_EQ(frm->Lista->LineCount(), 5);
  EXPECT_EQ(frm->Lista->Get(15, 0), QString());
}

TEST_F(PickCodeManyTest, TwoDialogsMayBeOpenAtOnce) {
  TPickManyForm* toinen = nullptr;
  EXPECT_NO_THROW(toinen = new TPickManyForm(Application));
  delete toinen;
}

TEST_F(PickCodeManyTest, AcceptedChoicePutsTheFirstNumberFirst) {
  // The chosen first number is moved to the front and the others follow in list order: rows 3, 7
  // and 9 give 7, 3, 9.
  frm->SetEnsimmainen(7);
  EXPECT_TRUE(Pick({3, 9, 7}, [](TPickManyForm& f) { f.Ok->Click(); }));
  const QByteArray v = frm->Valitut();
  EXPECT_EQ(v, TLinkMulti::ToMulti({7, 3, 9}));
  EXPECT_EQ(TLinkMulti::ToArray(v), (TIntegerArray{7, 3, 9}));
  EXPECT_EQ(frm->Valittu(), 7);
}

TEST_F(PickCodeManyTest, LargeNumbersTakeFourBytesAndComeBack) {
  EXPECT_TRUE(Pick({40000}, [](TPickManyForm& f) { f.Ok->Click(); }));
  const QByteArray v = frm->Valitut();
  // The count 1 and the length 4 take two bytes each, low byte first. 40000 is 9C40 in hex, so its
  // four bytes are 40 9c 00 00.
  EXPECT_EQ(v, QByteArray::fromHex("0100" "0400" "409c0000"));
  EXPECT_EQ(frm->Valittu(), 40000);
  // Written back, the value selects the same row.
  frm->Lista->Lista()->ClearSelection();
  frm->SetValitut(v);
  EXPECT_EQ(frm->Valitut(), v);
}

TEST_F(PickCodeManyTest, NothingChosenOrWindowClosedGivesNothing) {
  // OK with no row selected is still an acceptance: the result is true while the value is empty
  // and the number 0.
  EXPECT_TRUE(Pick({}, [](TPickManyForm& f) { f.Ok->Click(); }));
  EXPECT_TRUE(frm->Valitut().isEmpty());
  EXPECT_EQ(frm->Valittu(), 0);

  // The accepted dialog before left the result true, so it is cleared to keep that answer from
  // being taken for the one of the closed window.
  frm->SetTulos(false);
  EXPECT_FALSE(Pick({3}, [](TPickManyForm& f) { f.Close(); })) << "closed from the system menu";
  EXPECT_FALSE(Pick({3}, [](TPickManyForm& f) { f.Hylkaa->Click(); }));
}

TEST_F(PickCodeManyTest, WritingValitutSelectsKnownNumbersAndKeepsOthers) {
  frm->Lista->Lista()->SetSelected(frm->Lista->FindRiviIndex(9), true);
  // Writing adds to the selection and does not clear it: row 9 stays selected and row 3 joins it.
  // The single byte written next is too short even for the count and changes nothing.
  frm->SetValitut(TLinkMulti::ToMulti({3, 555}));
  EXPECT_EQ(TLinkMulti::ToArray(frm->Valitut()), (TIntegerArray{3, 9})) << "555 has no row";
  frm->SetValitut(QByteArray("\x05", 1));
  EXPECT_EQ(TLinkMulti::ToArray(frm->Valitut()), (TIntegerArray{3, 9})) << "malformed value: nothing";

  frm->SetMultiSelect(false);
  EXPECT_FALSE(frm->MultiSelect());
  frm->Lista->Lista()->ClearSelection();
  frm->SetValitut(TLinkMulti::ToMulti({9}));
  EXPECT_EQ(frm->Valittu(), 9);
}

// Escape, pressed in the list as a person presses it, rejects the dialog
// as "Hylkää" does.
TEST_F(PickCodeManyTest, EscapeRejects) {
  EXPECT_FALSE(Pick({3}, [](TPickManyForm& f) {
    // The key goes to the control that has the focus; if the form names none, the list takes it.
    TWinControl* kohde = f.ActiveControl() ? f.ActiveControl() : f.Lista;
    realinput::Key(kohde->Widget(), Qt::Key_Escape);
    EXPECT_EQ(f.ModalResult(), mrCancel) << "Escape left the dialog open";
  }));
}

}  // namespace
