/*
 * Checks the curriculum editor, its student variant and the course picker. Most tests call
 * FormShow directly, which does the set-up without a visible window, and then work on the embedded
 * editor or course panel. The user rights object must be given before FormShow; it also carries
 * the settings where the picker keeps its last page between showings. The search prompt and the
 * picker itself, where modal, are answered by lambdas queued in the script beforehand.
 */
#include "controls/opsiform.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdlib>

#include "controls/kysyrivi.h"
#include "platform/Interaction.h"
#include "record/multi.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

class OpsiFormTest : public ::testing::Test {
 protected:
  ~OpsiFormTest() override {
    // Fails the test if a queued prompt never came up, for example when a search runs without
    // asking.
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    Application->ProcessMessages();
  }
  // Fills a list directly with course number, text and an unselected state, so the tests need no
  // server. The texts are read as UTF-8 because of names such as "ÄI1".
  static void Kurssit(TOpsiKurssiValinta& v, std::initializer_list<std::pair<int, const char*>> t) {
    for (const auto& [n, s] : t) v.Rivit.push_back({n, QString::fromUtf8(s), false});
  }
  void Hakusana(const QString& text, bool ok) {
    // Queues the answer to the next search prompt, so it must be called before the click that
    // opens it. The text and the button choice are captured by value, as the lambda runs after
    // this helper has returned.
    script.ExpectModal(QStringLiteral("Anna hakusana"), [text, ok](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      q.Rivi->SetText(text);
      (ok ? q.Ok : q.Hylkaa)->Click();
      return q.ModalResult();
    });
  }
  TInteractionScript script;
  TClientOikeudet oikeudet;
};

TEST_F(OpsiFormTest, SetUpGivesCaptionsSearchLinesAndNoDraggingWithoutRight) {
  TOpsiEditForm f;
  f.SetOikeudet(&oikeudet);
  // Nothing has been added to the rights object, so the checks below show the form for a user
  // without the right to edit.
  f.FormShow(&f);
  EXPECT_EQ(f.Caption(), QStringLiteral("Opsin muokkaus"));
  EXPECT_EQ(f.SeuraavaBtn->Caption(), QStringLiteral("Etsi seuraava"));
  EXPECT_FALSE(f.SeuraavaBtn->Enabled());
  EXPECT_FALSE(f.OkBtn->Visible());
  ASSERT_NE(f.OpsiEdit, nullptr);
  // The editor builds two search lines, one for curricula and one for courses; both leave out
  // cards with the archive flag set and differ in the field that must be filled.
  EXPECT_EQ(f.OpsiEdit->OpsiHaku(), QStringLiteral("K1=%B0% AND K2=\"*\""));
  EXPECT_EQ(f.OpsiEdit->Kurssihaku(), QStringLiteral("K1=%B0% AND K3=\"*\""));
  EXPECT_FALSE(f.OpsiEdit->AllowDragging());
  EXPECT_FALSE(f.OpsiEdit->AllowKurssiChange());
}

TEST_F(OpsiFormTest, FirstDefinitionMarksChangedAndStructureIsCompared) {
  TOpsiEditForm f;
  f.SetOikeudet(&oikeudet);
  f.SetMaaritys("abc");
  EXPECT_TRUE(f.Muutettu());
  f.SetMuutettu(false);
  // The same definition again must not count as an edit.
  f.SetMaaritys("abc");
  EXPECT_FALSE(f.Muutettu());
  f.FormShow(&f);
  EXPECT_EQ(f.Maaritys(), QByteArray("abc"));
  // Showing the form is not a change either; only a structure that differs from the one loaded,
  // here "xyz", makes this true.
  EXPECT_FALSE(f.RakenneMuuttunut());
  f.OpsiEdit->SetRakenne("xyz");
  EXPECT_TRUE(f.RakenneMuuttunut());
  EXPECT_EQ(f.RakenneMaaritys(), QByteArray("xyz"));
}

TEST_F(OpsiFormTest, SaveOnlyWhenTheEditorAcceptsTheDefinition) {
  TOpsiEditForm f;
  f.SetOikeudet(&oikeudet);
  f.FormShow(&f);
  bool hyvaksy = false;
  // Captured by reference, so setting hyvaksy below changes the editor's answer without a new
  // handler.
  f.OpsiEdit->OnCheckMaaritys = [&] { return hyvaksy; };
  f.OpsiEdit->SetMaaritys("uusi");
  f.TallennaClick(f.Tallenna);
  // A refused definition leaves the form unmarked, and the text stays in the editor for the next
  // try.
  EXPECT_FALSE(f.Muutettu());
  hyvaksy = true;
  f.TallennaClick(f.Tallenna);
  EXPECT_TRUE(f.Muutettu());
  EXPECT_EQ(f.Maaritys(), QByteArray("uusi"));
}

TEST_F(OpsiFormTest, SearchAsksFindsNextAndCancelDoesNotSearch) {
  TOpsiEditForm f;
  f.SetOikeudet(&oikeudet);
  f.FormShow(&f);
  // "MAA12" appears twice, under numbers 2 and 4, so that finding the next one has somewhere to
  // go.
  Kurssit(f.OpsiEdit->Puu, {{1, "MAA1"}, {2, "MAA12"}, {3, "ÄI1"}, {4, "MAA12"}});

  Hakusana(QStringLiteral("x"), false);
  f.EtsiBtnClick(f.EtsiBtn);
  EXPECT_FALSE(f.SeuraavaBtn->Enabled());
  EXPECT_TRUE(f.OpsiEdit->Puu.ValitutNumerot().empty());

  // Both the spaces and the lower case must be ignored for this to find "MAA12".
  Hakusana(QStringLiteral(" maa12 "), true);
  f.EtsiBtnClick(f.EtsiAct);
  EXPECT_TRUE(f.SeuraavaBtn->Enabled());
  // These are course numbers, not row positions: number 2 is on the second row, index 1.
  EXPECT_EQ(f.OpsiEdit->Puu.ValitutNumerot(), std::vector<int32_t>{2});
  // The handler is shared and the sender decides: from this button it goes on from the last hit
  // with the same word. No prompt is queued, so asking again would fail.
  f.EtsiBtnClick(f.SeuraavaBtn);
  EXPECT_EQ(f.OpsiEdit->Puu.ValitutNumerot(), std::vector<int32_t>{4});

  Hakusana(QStringLiteral("GE"), true);
  f.EtsiBtnClick(f.EtsiBtn);
  // A word without a hit also switches off the search for the next one.
  EXPECT_FALSE(f.SeuraavaBtn->Enabled());
}

TEST_F(OpsiFormTest, StudentFormHandsItsChangesToTheOwner) {
  TOppOpsiEditForm f;
  f.SetOikeudet(&oikeudet);
  f.FormShow(&f);
  // The form and its editor must share one change list, or changes made in the editor would not
  // reach the owner through GetChanges.
  ASSERT_EQ(f.OpsiEdit->OppSuorMuutokset(), f.OppSuorMuutokset());
  f.OppSuorMuutokset()->AddMuutosInt(5, 7);
  TMuutokset paa;
  f.GetChanges(&paa);
  EXPECT_EQ(paa.Count(), 1);
}

TEST_F(OpsiFormTest, PickGivesNoneOneOrSeveralCourses) {
  TSelectKurssiForm f;
  f.SetOikeudet(&oikeudet);
  f.SetMultiSelect(true);
  // The list is filled only after this call, which also sets up the panel that holds it.
  f.FormShow(&f);
  EXPECT_EQ(f.Caption(), QStringLiteral("Valitse kurssi"));
  EXPECT_FALSE(f.Tallenna->Visible());
  EXPECT_TRUE(f.OkBtn->Visible());
  auto& lista = f.KurPaneeli()->KurssiLista;
  Kurssit(lista, {{5, "A"}, {300, "B"}, {70000, "C"}});

  EXPECT_TRUE(f.ValData().isEmpty());
  // -1 stands for no course here and for several courses further down; ValData tells the two
  // apart.
  EXPECT_EQ(f.SelectedKurssi(), -1);

  lista.SetSelected(0, true);
  EXPECT_EQ(f.SelectedKurssi(), 5);
  // The count comes first as two bytes, low byte first, then each number with a two-byte length:
  // one entry, one byte long, value 5.
  EXPECT_EQ(f.ValData(), QByteArray::fromHex("0100" "0100" "05"));

  lista.SetSelected(1, true);
  lista.SetSelected(2, true);
  EXPECT_EQ(f.SelectedKurssi(), -1);
  EXPECT_EQ(f.ValLkm(), 3);
  EXPECT_EQ(f.SelectedKurssiStr(), QStringLiteral("A,B,C"));
  const QByteArray d = f.ValData();
  EXPECT_EQ(TBaseMulti::RowCount(d), 3);
  // Each number takes as few bytes as it fits in out of 1, 2 or 4: 300 is 2c01, and 70000 is too
  // large for two bytes, so it takes four, 70110100.
  EXPECT_EQ(d, QByteArray::fromHex("0300" "0100" "05" "0200" "2c01" "0400" "70110100"));
}

// The owner's sort order (a card field's display format) orders the course
// list; without one the register's own stays.
TEST_F(OpsiFormTest, PickSortsTheCoursesByTheOwnersOrder) {
  TSelectKurssiForm oma;
  oma.SetOikeudet(&oikeudet);
  // Has to be set before FormShow, which hands the order over to the course panel.
  oma.SetAakkostus(QStringLiteral("K3&K2"));
  oma.FormShow(&oma);
  EXPECT_EQ(oma.KurPaneeli()->KurssiAakkostus(), QStringLiteral("K3&K2"));

  TSelectKurssiForm oletus;
  oletus.SetOikeudet(&oikeudet);
  oletus.FormShow(&oletus);
  EXPECT_EQ(oletus.KurPaneeli()->KurssiAakkostus(), QStringLiteral("K2"));
}

TEST_F(OpsiFormTest, PickRestoresAndStoresTheActivePage) {
  struct Case {
    QByteArray asetus;
    int sivu;
    int32_t opsi;
  };
  // The setting is two 16-bit numbers, low byte first: the page and the curriculum, so 01000900 is
  // page 1 with curriculum 9. On page 0 the curriculum is not restored, and a value that is not
  // exactly four bytes long falls back to page 0 and -1.
  const Case cases[] = {
      {QByteArray::fromHex("01000900"), 1, 9},
      {QByteArray::fromHex("00000900"), 0, -1},
      {QByteArray::fromHex("010009"), 0, -1},
      {QByteArray::fromHex("0100090000"), 0, -1},
  };
  for (const auto& c : cases) {
    oikeudet.Asetukset()->SetAsetus(TSelectKurssiForm::AsetusSivu, c.asetus, true);
    // A new form for each case, since the setting is read while the form is being shown.
    TSelectKurssiForm f;
    f.SetOikeudet(&oikeudet);
    f.FormShow(&f);
    EXPECT_EQ(f.KurPaneeli()->ActivePageIndex(), c.sivu) << c.asetus.toHex().toStdString();
    EXPECT_EQ(f.KurPaneeli()->ValOpsi(), c.opsi) << c.asetus.toHex().toStdString();
  }

  // A double click on a course closes with OK; closing stores the page
  // and the curriculum (one out of the int16 range as 0).
  script.ExpectModal(QStringLiteral("Valitse kurssi"), [](TCustomForm& form) {
    auto& f = dynamic_cast<TSelectKurssiForm&>(form);
    f.KurPaneeli()->SetActivePageIndex(0);
    // 40000 is above 32767, the largest value the stored 16-bit field can hold.
    f.KurPaneeli()->SetValOpsi(40000);
    f.KurPaneeli()->KurssiLista.Rivit.push_back({12, QStringLiteral("FY1"), false});
    f.KurPaneeli()->ListDblClick(0);
    return f.ModalResult();
  });
  {
    TSelectKurssiForm f;
    f.SetOikeudet(&oikeudet);
    EXPECT_EQ(f.ShowModal(), mrOk);
    // The choice can still be read after the dialog has closed.
    EXPECT_EQ(f.SelectedKurssi(), 12);
  }
  EXPECT_EQ(oikeudet.Asetus(TSelectKurssiForm::AsetusSivu, true), QByteArray::fromHex("00000000"));

  // On the curriculum page with no node chosen the double click does nothing.
  script.ExpectModal(QStringLiteral("Valitse kurssi"), [](TCustomForm& form) {
    auto& f = dynamic_cast<TSelectKurssiForm&>(form);
    f.KurPaneeli()->SetActivePageIndex(1);
    f.KurPaneeli()->SetValOpsi(7);
    f.KurPaneeli()->KurssiLista.Rivit.push_back({12, QStringLiteral("FY1"), false});
    f.KurPaneeli()->ListDblClick(0);
    // The same double click that closed the dialog on page 0 must leave it open here, although a
    // curriculum number is set.
    EXPECT_EQ(f.ModalResult(), mrNone);
    f.Hylkaa->Click();
    return f.ModalResult();
  });
  {
    TSelectKurssiForm f;
    f.SetOikeudet(&oikeudet);
    EXPECT_NE(f.ShowModal(), mrOk);
  }
  // Closing by the cancel button stores the page as well: page 1 and curriculum 7.
  EXPECT_EQ(oikeudet.Asetus(TSelectKurssiForm::AsetusSivu, true), QByteArray::fromHex("01000700"));
}

}  // namespace

namespace {

// Draws the picker without a modal loop, so no script is needed. The check needs only a picture
// that is not null; the file is written just when OPSIFORM_PNG names one.
TEST(OpsiFormRenderTest, PickDialogRenders) {
  TClientOikeudet oikeudet;
  TSelectKurssiForm f;
  f.SetOikeudet(&oikeudet);
  f.Show();
  const QImage shot = f.Widget()->grab().toImage();
  EXPECT_FALSE(shot.isNull());
  if (const char* p = std::getenv("OPSIFORM_PNG")) shot.save(QString::fromLocal8Bit(p));
  f.Hide();
}

}  // namespace
