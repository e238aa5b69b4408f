// In-place editing of the own grid: the editors, the multi-row question,
// direct check and rights edits, keys inside the editor and the character
// filter, driven through the layer's input calls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "CustomGridCtrlTestSupport.h"
#include "platform/Keys.h"
#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "controls/calendarform.h"
#include "controls/memoform.h"
#include "platform/Dialogs.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"

namespace customgridctrl::gridtest {
namespace {

// A date column: an empty cell presets the calendar with 5 March 2025.
struct TPvmSarake : TNimiSarake {
  TPvmSarake() {
    SetEditMode(editText);
    SetSortMuoto(srtTime);
  }
  QString TextValue(TObject*) override { return {}; }
  QString DefaultText(TObject*) override { return QStringLiteral("05.03.2025"); }
};

// A link column: a typed text beginning "Lin" finds the card "Linkki"
// number 42, anything else nothing.
struct TLinkkiSarake : TCustomComboSarake {
  TLinkkiSarake() { SetEditMode(editLink); }
  TPikaHakuOsumat LinkItems(TObject* Sender) override {
    auto* e = dynamic_cast<TLinkSarakeEdit*>(Sender);
    if (e && e->Combo()->GetText().startsWith(QLatin1String("Lin"))) return {{42, QStringLiteral("Linkki")}};
    return {};
  }
};

class CustomGridEditTest : public CustomGridFixture {
 protected:
  // A text name column, a read-only number column to press rows by, rows.
  TCustomSarake* Valmista(int Lkm) {
    auto* nimi = Lisaa<TNimiSarake>(QStringLiteral("Nimi"), 120);
    nimi->SetEditMode(editText);
    Lisaa<TLukuSarake>(QStringLiteral("Luku"), 80, 1);
    grid->SetMultiSelect(true);
    Rivit(Lkm);
    Kuva();
    return nimi;
  }
  TEdit* Teksti() const {
    auto* t = dynamic_cast<TTextSarakeEdit*>(grid->Edit());
    return t ? t->Edit() : nullptr;
  }
  static constexpr int LukuX = 150;
};

TEST_F(CustomGridEditTest, AChangeOfOneOfThreeSelectedRowsAsksAndGoesToAllOnYes) {
  TCustomSarake* nimi = Valmista(5);
  Paina(0, {}, LukuX);
  Paina(2, {ssShift}, LukuX);
  ASSERT_EQ(Valitut(), (std::vector<int>{0, 1, 2}));

  // Unchanged: no question, no change.
  grid->StartEdit(nimi, 1);
  ASSERT_TRUE(Teksti());
  EXPECT_EQ(grid->Edit()->OrigTieto(), QStringLiteral("R01"));
  EXPECT_TRUE(grid->MultiEdit());
  grid->CommitEdit();
  EXPECT_TRUE(muutokset.empty());
  EXPECT_EQ(grid->Edit(), nullptr);

  // No: nothing is sent.
  grid->StartEdit(nimi, 1);
  Teksti()->SetText(QStringLiteral("uusi"));
  Vastaa(QStringLiteral("Vahvista muutos"), false);
  grid->CommitEdit();
  EXPECT_TRUE(muutokset.empty());

  // Yes: the three objects in selection order, without the old value.
  grid->StartEdit(nimi, 1);
  Teksti()->SetText(QStringLiteral("uusi"));
  QString viesti;
  Vastaa(QStringLiteral("Vahvista muutos"), true, &viesti);
  grid->CommitEdit();
  EXPECT_EQ(viesti, QStringLiteral("Muutos vaikuttaa useampaan rekisterikorttiin. Muutetaanko tiedot valituille riveille?"));
  ASSERT_EQ(muutokset.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(muutokset[static_cast<size_t>(i)].Olio, Olio(i));
    EXPECT_EQ(muutokset[static_cast<size_t>(i)].Data, QStringLiteral("uusi"));
    EXPECT_EQ(muutokset[static_cast<size_t>(i)].OrigData, QString());
  }

  // A row outside the selection: that row alone, with its old value.
  muutokset.clear();
  grid->StartEdit(nimi, 4);
  Teksti()->SetText(QStringLiteral("toinen"));
  grid->CommitEdit();
  ASSERT_EQ(muutokset.size(), 1u);
  EXPECT_EQ(muutokset[0].Olio, Olio(4));
  EXPECT_EQ(muutokset[0].OrigData, QStringLiteral("R04"));
}

TEST_F(CustomGridEditTest, AChoiceCellSendsTheIndexOfTheChosenItem) {
  Valmista(2);
  auto* valinta = Lisaa<TValintaSarake>(QStringLiteral("Valinta"), 100, 2);
  rivit[0]->FValinta = 2;
  Kuva();
  grid->StartEdit(valinta, 0);
  auto* c = dynamic_cast<TComboSarakeEdit*>(grid->Edit());
  ASSERT_TRUE(c);
  EXPECT_EQ(c->OrigTieto(), QStringLiteral("2"));
  EXPECT_EQ(c->Combo()->Items()->Count(), 3);
  c->Combo()->SetItemIndex(0);
  grid->CommitEdit();
  ASSERT_EQ(muutokset.size(), 1u);
  EXPECT_EQ(muutokset[0].Data, QStringLiteral("0"));
  EXPECT_EQ(muutokset[0].OrigData, QStringLiteral("2"));

  // A link column gets an editor of its own; one hit is chosen at once.
  auto* linkki = Lisaa<TLinkkiSarake>(QStringLiteral("Linkki"), 100, 3);
  Kuva();
  muutokset.clear();
  grid->StartEdit(linkki, 1);
  auto* l = dynamic_cast<TLinkSarakeEdit*>(grid->Edit());
  ASSERT_TRUE(l);
  EXPECT_NE(static_cast<TCustomSarakeEdit*>(l), static_cast<TCustomSarakeEdit*>(c));
  EXPECT_EQ(l->OrigTieto(), QString());
  l->Combo()->SetText(QStringLiteral("Lin"));
  SendKeyUp(l->Combo(), 'N');
  EXPECT_EQ(l->Combo()->GetText(), QStringLiteral("Linkki"));
  EXPECT_EQ(l->GetTieto(), QStringLiteral("42"));
  grid->CommitEdit();
  ASSERT_EQ(muutokset.size(), 1u);
  EXPECT_EQ(muutokset[0].Data, QStringLiteral("42"));
  EXPECT_EQ(grid->Editors()->Count(), 2);
}

TEST_F(CustomGridEditTest, TheRightsCodeCycles) {
  const char* const kierto[][2] = {{"F", "F"},   {"RW", "RW"}, {"R", "Rw"}, {"Rw", "R"},  {"W", "rW"},
                                   {"rW", "W"},  {"", "r"},    {"r", "rw"}, {"rw", ""},   {"x", ""}};
  for (const auto& k : kierto)
    EXPECT_EQ(TCustomGridCtrl::SeuraavaOikeus(QString::fromLatin1(k[0])), QString::fromLatin1(k[1])) << k[0];

  // A click in the box sends the next code; outside it the row is selected.
  Valmista(3);
  auto* oikeus = Lisaa<TOikeusSarake>(QStringLiteral("Oikeus"), 80, 2);
  Kuva();
  const TRect box = oikeus->LaskeOikeusBox(grid->Rivikorkeus());
  const int x = (box.Left + box.Right) / 2;
  const char* const klikit[][2] = {{"r", "rw"}, {"rw", ""}, {"", "r"}, {"RW", "RW"}};
  for (const auto& k : klikit) {
    SCOPED_TRACE(k[0]);
    muutokset.clear();
    rivit[1]->FOikeus = QString::fromLatin1(k[0]);
    Paina(1, {}, x);
    ASSERT_EQ(muutokset.size(), 1u);
    EXPECT_EQ(muutokset[0].Olio, Olio(1));
    EXPECT_EQ(muutokset[0].Data, QString::fromLatin1(k[1]));
    EXPECT_EQ(muutokset[0].OrigData, QString::fromLatin1(k[0]));
  }
  EXPECT_TRUE(Valitut().empty()) << "a click in the box does not select";
  muutokset.clear();
  Paina(1, {}, oikeus->Left() + 2);
  EXPECT_TRUE(muutokset.empty());
  EXPECT_EQ(Valitut(), (std::vector<int>{1}));
}

TEST_F(CustomGridEditTest, ACheckBoxTogglesOneRowOrAsksForTheSelection) {
  Valmista(4);
  auto* rasti = Lisaa<TRastiSarake>(QStringLiteral("X"), 60, 2);
  Kuva();
  const TRect box = rasti->LaskeRastiBox(grid->Rivikorkeus());
  const int x = (box.Left + box.Right) / 2;
  rivit[0]->FRasti = 1;
  Paina(0, {}, x);
  ASSERT_EQ(muutokset.size(), 1u);
  EXPECT_EQ(muutokset[0].Data, QStringLiteral("0"));
  EXPECT_EQ(muutokset[0].OrigData, QStringLiteral("1"));
  EXPECT_TRUE(Valitut().empty());
  // Outside the box the row is selected and nothing toggles.
  muutokset.clear();
  Paina(1, {}, rasti->Left() + 2);
  EXPECT_TRUE(muutokset.empty());
  EXPECT_EQ(Valitut(), (std::vector<int>{1}));
  // Several selected: the first selected object's value decides; Yes sends all.
  Paina(2, {ssShift}, LukuX);
  ASSERT_EQ(Valitut(), (std::vector<int>{1, 2}));
  Vastaa(QStringLiteral("Vahvista muutos"));
  Paina(2, {}, x);
  ASSERT_EQ(muutokset.size(), 2u);
  EXPECT_EQ(muutokset[0].Olio, Olio(1));
  EXPECT_EQ(muutokset[1].Olio, Olio(2));
  EXPECT_EQ(muutokset[0].Data, QStringLiteral("1"));
  EXPECT_EQ(muutokset[1].OrigData, QString());
}

TEST_F(CustomGridEditTest, DownOnTheLastRowAndUpOnTheFirstCommitAndReopen) {
  TCustomSarake* nimi = Valmista(3);
  struct {
    int Rivi;
    TVirtualKey Nappi;
    int Uusi;
  } const tapaukset[] = {{2, VK_DOWN, 2}, {0, VK_UP, 0}, {0, VK_DOWN, 1}, {2, VK_UP, 1}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Rivi * 100 + t.Nappi);
    muutokset.clear();
    grid->StartEdit(nimi, t.Rivi);
    ASSERT_TRUE(Teksti());
    Teksti()->SetText(QStringLiteral("muutettu"));
    SendKey(Teksti(), t.Nappi);
    ASSERT_EQ(muutokset.size(), 1u);
    EXPECT_EQ(muutokset[0].Olio, Olio(t.Rivi));
    ASSERT_TRUE(grid->Edit());
    EXPECT_EQ(grid->Edit()->RiviNro(), t.Uusi);
    grid->StopEdit(grid);
  }
  // Enter commits and moves down.
  muutokset.clear();
  grid->StartEdit(nimi, 0);
  Teksti()->SetText(QStringLiteral("enter"));
  SendKey(Teksti(), VK_RETURN);
  ASSERT_EQ(muutokset.size(), 1u);
  ASSERT_TRUE(grid->Edit());
  EXPECT_EQ(grid->Edit()->RiviNro(), 1);
  // Esc ends without a commit and tells the owner.
  int loput = 0;
  grid->OnStopEdit = [&loput](TObject*) { ++loput; };
  Teksti()->SetText(QStringLiteral("hylätty"));
  SendKey(Teksti(), VK_ESCAPE);
  EXPECT_EQ(grid->Edit(), nullptr);
  EXPECT_EQ(muutokset.size(), 1u);
  EXPECT_EQ(loput, 1);
  grid->OnStopEdit = nullptr;
}

TEST_F(CustomGridEditTest, NumberCellsTakeOnlyTheirCharacters) {
  Valmista(2);
  auto* luku = Lisaa<TLukuSarake>(QStringLiteral("Kok"), 60, 2);
  luku->SetEditMode(editText);
  auto* des = Lisaa<TDesimaaliSarake>(QStringLiteral("Des"), 60, 3);
  des->SetEditMode(editText);
  Kuva();
  struct {
    TCustomSarake* Sarake;
    const char* Kirjoitettu;
    const char* Tulos;
  } const tapaukset[] = {{luku, "1a2,3", "123"}, {des, "1a2,3", "12,3"}, {luku, "4.5", "4.5"}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kirjoitettu);
    grid->StartEdit(t.Sarake, 0);
    ASSERT_TRUE(Teksti());
    Teksti()->SetText(QString());
    for (const char* c = t.Kirjoitettu; *c; ++c) SendChar(Teksti(), QLatin1Char(*c));
    EXPECT_EQ(Teksti()->Text(), QString::fromLatin1(t.Tulos));
    grid->StopEdit(grid);
  }
}

TEST_F(CustomGridEditTest, AReadOnlyObjectOpensNoEditor) {
  TCustomSarake* nimi = Valmista(2);
  rivit[1]->FMuokattava = false;
  grid->StartEdit(nimi, 1);
  EXPECT_EQ(grid->Edit(), nullptr);
  grid->StartEdit(nimi, 5);
  EXPECT_EQ(grid->Edit(), nullptr);
  grid->StartEdit(nimi, 0);
  ASSERT_TRUE(Teksti());
  EXPECT_FALSE(Teksti()->ReadOnly());
}

TEST_F(CustomGridEditTest, ThePencilOpensTheMemoDialogTitledByTheColumn) {
  Valmista(3);
  auto* muistio = Lisaa<TMuistioSarake>(QStringLiteral("Lisätiedot"), 150, 2);
  rivit[1]->FMuistio = QStringLiteral("vanha");
  Kuva();
  const TRect kyna = muistio->PencilBox();
  // Over the pencil the grid shows a hand, elsewhere the default cursor.
  SendMouseMove(grid, {}, kyna.Left + 2, RiviY(1));
  EXPECT_EQ(grid->Cursor(), crHandPoint);
  SendMouseMove(grid, {}, muistio->Left() + 5, RiviY(1));
  EXPECT_EQ(grid->Cursor(), crDefault);
  script.ExpectModal(QStringLiteral("Lisätiedot"), [](TCustomForm& f) {
    auto& m = dynamic_cast<TMemoFrm&>(f);
    EXPECT_EQ(m.Teksti(), QStringLiteral("vanha"));
    m.MainMemo->SetText(QStringLiteral("uusi"));
    m.OkBtn->Click();
    return m.ModalResult();
  });
  Paina(1, {}, kyna.Left + 2);
  ASSERT_EQ(muutokset.size(), 1u);
  EXPECT_EQ(muutokset[0].Olio, Olio(1));
  EXPECT_EQ(muutokset[0].Data, QStringLiteral("uusi"));
  EXPECT_EQ(muutokset[0].OrigData, QStringLiteral("vanha"));
  // Cancelled: nothing.
  script.ExpectModal(QStringLiteral("Lisätiedot"), static_cast<int>(mrCancel));
  Paina(1, {}, kyna.Left + 2);
  EXPECT_EQ(muutokset.size(), 1u);
  // Edited, then cancelled with Hylkää (and Yes to the question) or closed by the close box: nothing either.
  script.ExpectModal(QStringLiteral("Lisätiedot"), [this](TCustomForm& f) {
    auto& m = dynamic_cast<TMemoFrm&>(f);
    m.MainMemo->SetText(QStringLiteral("hylätty"));
    script.ExpectMessage(QStringLiteral("Suljetaanko ruutu, vaikka tekstiä on muutettu?"), IDYES);
    m.HylkaaBtn->Click();
    return m.ModalResult();
  });
  Paina(1, {}, kyna.Left + 2);
  EXPECT_EQ(muutokset.size(), 1u);
  script.ExpectModal(QStringLiteral("Lisätiedot"), [](TCustomForm& f) {
    dynamic_cast<TMemoFrm&>(f).MainMemo->SetText(QStringLiteral("suljettu"));
    return static_cast<int>(mrCancel);
  });
  Paina(1, {}, kyna.Left + 2);
  EXPECT_EQ(muutokset.size(), 1u);
  // Beside the pencil the row is selected.
  Paina(1, {}, muistio->Left() + 5);
  EXPECT_EQ(Valitut(), (std::vector<int>{1}));
}

TEST_F(CustomGridEditTest, TheEditorMenuOffersTheCalendarWhichFillsAndCommitsTheDate) {
  Valmista(2);
  auto* pvm = Lisaa<TPvmSarake>(QStringLiteral("Pvm"), 100, 2);
  pvm->OnOpenKysyPvm = [this](TObject* Sender) { grid->OpenKysyPvm(Sender); };
  Kuva();
  grid->StartEdit(pvm, 0);
  TCustomSarakeEdit* e = grid->Edit();
  ASSERT_TRUE(e);
  e->MainMenuPopup(e->MainMenu());
  EXPECT_TRUE(e->KysyPvmMenu()->Visible());
  EXPECT_FALSE(e->PickerMenu()->Visible()) << "the column has no picker";
  EXPECT_FALSE(e->CopyMenu()->Enabled()) << "nothing selected in an empty cell";
  script.ExpectModal(QString(), [](TCustomForm& f) {
    auto& k = dynamic_cast<TCalendarFrm&>(f);
    k.OkBtn->Click();
    return k.ModalResult();
  });
  e->KysyPvmMenu()->Click();
  ASSERT_EQ(muutokset.size(), 1u);
  EXPECT_EQ(muutokset[0].Data, QStringLiteral("05.03.2025"));
  EXPECT_EQ(muutokset[0].OrigData, QString());
  EXPECT_EQ(grid->Edit(), nullptr) << "the date command commits";
}

// A date picked into a combo cell is its text; the drop-down keeps the
// column's items once.
TEST_F(CustomGridEditTest, ADatePickedIntoAComboCellKeepsItsItemsOnce) {
  struct TComboPvmSarake : TCustomComboSarake {
    TComboPvmSarake() { SetEditMode(editCombo); }
    QStringList ComboItems() override { return {QStringLiteral("01.01.2025"), QStringLiteral("05.03.2025")}; }
    QString TextValue(TObject*) override { return {}; }
    QString DefaultText(TObject*) override { return QStringLiteral("05.03.2025"); }
  };
  Valmista(2);
  auto* pvm = Lisaa<TComboPvmSarake>(QStringLiteral("Pvm"), 100, 2);
  pvm->OnOpenKysyPvm = [this](TObject* Sender) { grid->OpenKysyPvm(Sender); };
  QStringList kohdat;
  int valittu = -2;
  grid->OnEdit = [&](TObject*, TObject* Olio, TCustomSarake*, const QString& Data, const QString& Orig) {
    auto* c = dynamic_cast<TComboSarakeEdit*>(grid->Edit());
    if (c) {
      for (int i = 0; i < c->Combo()->Items()->Count(); ++i) kohdat << c->Combo()->Items()->Strings(i);
      valittu = c->Combo()->ItemIndex();
    }
    muutokset.push_back({Olio, Data, Orig});
    return true;
  };
  Kuva();
  grid->StartEdit(pvm, 0);
  TCustomSarakeEdit* e = grid->Edit();
  ASSERT_TRUE(dynamic_cast<TComboSarakeEdit*>(e));
  script.ExpectModal(QString(), [](TCustomForm& f) {
    auto& k = dynamic_cast<TCalendarFrm&>(f);
    k.OkBtn->Click();
    return k.ModalResult();
  });
  e->KysyPvmMenu()->Click();
  ASSERT_EQ(muutokset.size(), 1u);
  EXPECT_EQ(muutokset[0].Data, QStringLiteral("05.03.2025"));
  EXPECT_EQ(kohdat, (QStringList{QStringLiteral("01.01.2025"), QStringLiteral("05.03.2025")}));
  EXPECT_EQ(valittu, 1);
}

// A repaint of the edited row hands the keys back to its editor when they
// went to one of the grid's own scroll bars, and never takes them from a
// control outside the grid.
TEST_F(CustomGridEditTest, ARepaintGivesTheEditorTheKeysBackFromTheGridsScrollBar) {
  TCustomSarake* nimi = Valmista(40);
  auto* muu = new TEdit(&form);
  muu->SetParent(&form);
  muu->SetBounds(10, 320, 100, 24);
  form.Show();
  QApplication::setActiveWindow(form.Widget());
  Application->ProcessMessages();
  grid->StartEdit(nimi, 2);
  ASSERT_TRUE(Teksti());
  ASSERT_TRUE(Teksti()->Focused());
  QWidget* hissi = reinterpret_cast<TWinControl*>(grid->Scroll())->Widget();
  ASSERT_TRUE(hissi && hissi->isVisible());
  QTest::mouseClick(hissi, Qt::LeftButton, Qt::NoModifier, QPoint(hissi->width() / 2, hissi->height() - 5));
  Application->ProcessMessages();
  ASSERT_EQ(grid->HissiPlus(), 1) << "the click scrolled one row";
  ASSERT_TRUE(grid->Edit()) << "the scroll bar is inside the grid: the edit goes on";
  ASSERT_TRUE(Teksti()->Visible());
  grid->Widget()->repaint();
  EXPECT_TRUE(Teksti()->Focused());
  EXPECT_EQ(QApplication::focusWidget(), Teksti()->Widget());
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xy"));
  EXPECT_TRUE(Teksti()->GetText().endsWith(QLatin1String("xy"))) << "the typed keys reach the editor";

  // Another window active: a repaint leaves its keys alone.
  TForm toinen;
  toinen.SetBounds(700, 0, 200, 100);
  auto* kentta = new TEdit(&toinen);
  kentta->SetParent(&toinen);
  kentta->SetBounds(5, 5, 100, 24);
  toinen.Show();
  QApplication::setActiveWindow(toinen.Widget());
  kentta->SetFocus();
  Application->ProcessMessages();
  grid->Widget()->repaint();
  EXPECT_EQ(QApplication::focusWidget(), kentta->Widget());
  EXPECT_TRUE(kentta->Focused());
  toinen.Hide();
  QApplication::setActiveWindow(form.Widget());
  Application->ProcessMessages();

  // A click into a control outside the grid commits; no repaint brings the
  // editor back.
  QTest::mouseClick(muu->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  Application->ProcessMessages();
  grid->Widget()->repaint();
  EXPECT_EQ(grid->Edit(), nullptr);
  EXPECT_TRUE(muu->Focused());
  ASSERT_EQ(muutokset.size(), 1u);
  EXPECT_TRUE(muutokset[0].Data.endsWith(QLatin1String("xy")));
}

TEST_F(CustomGridEditTest, F3PicksAChoiceFromTheListDialog) {
  Valmista(2);
  auto* valinta = Lisaa<TValintaSarake>(QStringLiteral("Valinta"), 100, 2);
  valinta->OnOpenPicker = [this](TObject* Sender) { grid->OpenPicker(Sender); };
  rivit[0]->FValinta = 2;
  Kuva();
  grid->StartEdit(valinta, 0);
  auto* c = dynamic_cast<TComboSarakeEdit*>(grid->Edit());
  ASSERT_TRUE(c);
  script.ExpectModal(QStringLiteral("Valitse listasta"), [](TCustomForm& f) {
    auto& p = dynamic_cast<TPickOne&>(f);
    EXPECT_EQ(p.Caller(), PCLista);
    EXPECT_EQ(p.ChosenText(), QStringLiteral("kolmas"));
    p.ValLista()->Rivi()->SetText(QStringLiteral("toka"));
    p.Ok->Click();
    return p.ModalResult();
  });
  SendKey(c->Combo(), VK_F3);
  ASSERT_EQ(muutokset.size(), 1u);
  EXPECT_EQ(muutokset[0].Data, QStringLiteral("1"));
  EXPECT_EQ(muutokset[0].OrigData, QStringLiteral("2"));
}

}  // namespace
}  // namespace customgridctrl::gridtest
