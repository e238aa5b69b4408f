// The control walker, required fields, cloning, moving along the name list
// and finding fields by caption.
#include <gtest/gtest.h>

#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "controls/skctrlsSumma.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "record/kortti.h"
#include "registry/cardeditor/HenkEditTestSupport.h"
#include "session/muutos.h"

using namespace henkedittest;

// Gives the tests a register of three pages with one, three and one field, so that walks across
// pages and within a page can be told apart by field number.
class HenkEditHakuTest : public THenkEditFixture {
 protected:
  // Pages "Yksi" (field 1), "Kaksi" (fields 2, 3, 4) and "Kolme" (field 5).
  TKanta* KolmeSivua(std::vector<TFakeAsettelu> Muutokset = {}) {
    std::vector<TFakeAsettelu> alut = {Alu(1, QStringLiteral("Yksi"), QStringLiteral("txt"), 8, 8),
                                       Alu(2, QStringLiteral("Kaksi"), QStringLiteral("txt"), 8, 8),
                                       Alu(3, QStringLiteral("Kaksi"), QStringLiteral("txt"), 8, 56),
                                       Alu(4, QStringLiteral("Kaksi"), QStringLiteral("txt"), 8, 104),
                                       Alu(5, QStringLiteral("Kolme"), QStringLiteral("txt"), 8, 8)};
    // A changed placement replaces the whole standard one with the same number, its page and
    // position included. A number not among 1 to 5 is ignored.
    for (const TFakeAsettelu& m : Muutokset)
      for (TFakeAsettelu& a : alut)
        if (a.Numero == m.Numero) a = m;
    std::vector<TFakeKentta> kentat;
    for (int i = 1; i <= 5; ++i) kentat.push_back(Maar(i, 0, QStringLiteral("Kenttä %1").arg(i)));
    return Rekisteri(QStringLiteral("kolmesivua"), kentat,
                     {QStringLiteral("Yksi"), QStringLiteral("Kaksi"), QStringLiteral("Kolme")}, alut);
  }
};

// ---------------------------------------------------------------------------
// The walker

TEST_F(HenkEditHakuTest, AVisitorThatRemovesEveryControlIsCalledOncePerControlAndThePageLosesItsTab) {
  Nayta(KolmeSivua());
  THenkEditRunner r(Edit);
  QList<int32_t> kaydyt;
  // The visitor destroys the very control it was given. It notes the number first and then tells
  // the walker through SetRemoved, so that the walker does not go on using the control.
  r.OnControl = [&](TCaptionControl* c, TWinControl* sivu) {
    EXPECT_EQ(sivu, c->Parent());
    kaydyt << c->Kentta();
    Edit->VapautaKontrolli(c);
    r.SetRemoved(true);
    return true;
  };
  EXPECT_TRUE(r.RunPage(Edit->Pages(1)));
  EXPECT_EQ(kaydyt, QList<int32_t>({2, 3, 4}));
  EXPECT_FALSE(Edit->Pages(1)->TabVisible());
  // The last control visited no longer exists, so the walker must not keep a pointer to it.
  EXPECT_EQ(r.LastControl(), nullptr);
  // Five controls less the three of page two leaves fields 1 and 5.
  EXPECT_EQ(Edit->CapControls().size(), 2u);
  EXPECT_FALSE(r.Removed()) << "the walker consumed the flag";
}

// A visitor that returns false ends the whole walk, not just the page: field 4 on the same page
// and field 5 on the next are never visited. LastControl then names the field where it stopped.
TEST_F(HenkEditHakuTest, AVisitorThatStopsOnPageTwoEndsTheWalkThere) {
  Nayta(KolmeSivua());
  THenkEditRunner r(Edit);
  QList<int32_t> kaydyt;
  r.OnControl = [&](TCaptionControl* c, TWinControl*) {
    kaydyt << c->Kentta();
    // A nested walk on the same walker does nothing.
    r.Run();
    return c->Kentta() != 3;
  };
  r.Run();
  EXPECT_EQ(kaydyt, QList<int32_t>({1, 2, 3}));
  ASSERT_TRUE(r.LastControl());
  EXPECT_EQ(r.LastControl()->Kentta(), 3);
  EXPECT_FALSE(r.Running());
}

TEST_F(HenkEditHakuTest, AnEmptyPageLosesItsTabOnlyAfterAFullWalkOutsideLayoutMode) {
  Nayta(KolmeSivua());
  Edit->VapautaKontrolli(C(5));
  TTabSheet* kolme = Edit->Pages(2);
  // Set explicitly, so that the tab is known to be showing whatever removing its only field did to
  // it.
  kolme->SetTabVisible(true);
  THenkEditRunner r(Edit);
  r.OnControl = [](TCaptionControl*, TWinControl*) { return true; };
  r.SetOnlyActive(true);
  r.Run();
  EXPECT_TRUE(kolme->TabVisible()) << "an OnlyActive walk leaves other pages alone";
  EXPECT_FALSE(r.OnlyActive()) << "OnlyActive is one-shot";
  Edit->SetEditMode(true);
  // Since OnlyActive has been used up, this is a full walk; layout mode is the one thing that can
  // keep the empty tab.
  r.Run();
  EXPECT_TRUE(kolme->TabVisible()) << "layout mode keeps every tab";
  Edit->SetEditMode(false);
  r.Run();
  EXPECT_FALSE(kolme->TabVisible());
}

// ---------------------------------------------------------------------------
// Required fields

TEST_F(HenkEditHakuTest, TheFirstEmptyRequiredFieldInWalkOrderIsNamedShownAndFocused) {
  TFakeAsettelu toka = Alu(3, QStringLiteral("Kaksi"), QStringLiteral("txt"), 8, 56);
  toka.Pakollinen = true;
  toka.Nimi = QStringLiteral("Toinen sivu");
  TFakeAsettelu kolmas = Alu(5, QStringLiteral("Kolme"), QStringLiteral("txt"), 8, 8);
  kolmas.Pakollinen = true;
  TKanta* k = KolmeSivua({toka, kolmas});
  // Field 1 is filled, and the required fields 3 and 5 have no value on this card.
  Store().Put(QStringLiteral("kolmesivua"), 1, {{1, "täytetty"}});
  // The window has to be visible, because a control in a hidden window cannot take the focus.
  Form->Show();
  Nayta(k);
  Edit->SetIndex(1);
  ASSERT_EQ(Edit->ActivePageIndex(), 0);
  // The message uses the name from the field's definition, "Kenttä 3", and not the placement's own
  // "Toinen sivu". Field 5 is empty too, but the check stops at the first one.
  Script.ExpectMessage(QStringLiteral("Kenttää Kenttä 3 ei ole täytetty."), mrOk);
  EXPECT_FALSE(Edit->CheckPakolliset());
  EXPECT_TRUE(Script.LastMessage().Caption.contains(QStringLiteral("Pakollinen tieto puuttuu!")));
  EXPECT_EQ(Edit->ActivePageIndex(), 1);
  // Lets a focus change that may be waiting in the message queue take effect before it is checked.
  Application->ProcessMessages();
  EXPECT_TRUE(dynamic_cast<TQuorEdit*>(C(3))->Edit(0)->Focused()) << "the field takes the focus";

  // The same field read-only: painted in the attention colour instead.
  Edit->SetActivePageIndex(0);
  C(3)->EnableControl(false);
  Script.ExpectMessage(QStringLiteral("Kenttää Kenttä 3"), mrOk);
  EXPECT_FALSE(Edit->CheckPakolliset());
  EXPECT_TRUE(C(3)->PaintAttentionColor());

  // Both required fields have to be filled before the check passes. Field 3 is still read-only,
  // and its value counts all the same.
  dynamic_cast<TQuorEdit*>(C(3))->ChangeDataText(QStringLiteral("nyt on"));
  dynamic_cast<TQuorEdit*>(C(5))->ChangeDataText(QStringLiteral("ja tässäkin"));
  EXPECT_TRUE(Edit->CheckPakolliset());
}

// On a new card: the index field passes empty for a user with a school, the
// decision register's fields 2 and 6 when they show "- automaattinen -".
TEST_F(HenkEditHakuTest, RequiredExceptionsOfANewCard) {
  struct Tapaus {
    const char* Rekisteri;
    int32_t Koulu;
    int32_t Indeksi;  // card number of the editor
    QString Teksti;   // the text field 2 shows
    bool Kelpaa;
  };
  // Each exception is met once and then broken in one condition at a time: the school missing or
  // the card not new for the index register, another text or an existing card for the decision
  // register.
  const Tapaus tapaukset[] = {
      {"indeksit", 5, -1, QString(), true},
      {"indeksit", 0, -1, QString(), false},
      {"indeksit", 5, 1, QString(), false},
      {"opppaatokset", 0, -1, QStringLiteral("- automaattinen -"), true},
      {"opppaatokset", 0, -1, QStringLiteral("jotain muuta"), false},
      {"opppaatokset", 0, 1, QStringLiteral("- automaattinen -"), false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(QStringLiteral("%1 school %2 card %3 text '%4'")
                     .arg(QString::fromLatin1(t.Rekisteri))
                     .arg(t.Koulu)
                     .arg(t.Indeksi)
                     .arg(t.Teksti)
                     .toStdString());
    // A link field: the text it shows is not its value.
    TFakeAsettelu kentta = Alu(2, QStringLiteral("Tiedot"), QStringLiteral("lnk"), 8, 8);
    kentta.Pakollinen = true;
    TFakeKentta maar = Maar(2, -1, QStringLiteral("Päättäjä"));
    maar.LinkKanta = QStringLiteral("Opettajat");
    maar.LinkMuoto = QStringLiteral("K1");
    TKanta* k = Rekisteri(QString::fromLatin1(t.Rekisteri), {maar}, {QStringLiteral("Tiedot")}, {kentta}, {}, 2);
    Store().Put(QString::fromLatin1(t.Rekisteri), 1, {{5, "muuta"}});
    KayttajaOikeuksin(QByteArray(t.Rekisteri), QByteArray(1, 41), t.Koulu, 1);
    Nayta(k);
    Edit->SetIndex(t.Indeksi);
    // The text is put in with change handling switched off, so the box shows it while the field's
    // value stays empty. The assertions below confirm that state before the check is run.
    C(2)->SetNoChange(true);
    dynamic_cast<TQuorLinkBox*>(C(2))->Combo(0)->SetText(t.Teksti);
    C(2)->SetNoChange(false);
    ASSERT_TRUE(C(2)->GetData().isEmpty());
    ASSERT_EQ(C(2)->Text(), t.Teksti);
    EXPECT_EQ(Edit->CheckPakollinen(C(2), C(2)->Parent()), t.Kelpaa);
    Edit->SetIndex(0);
  }
}

// ---------------------------------------------------------------------------
// Cloning

TEST_F(HenkEditHakuTest, CloningCopiesTheCopyableFieldsOrEverythingButTheKeyCodes) {
  Nayta(QStringLiteral("OppHenk"));
  auto vanha = FKannat.FindRekByName(QStringLiteral("OppHenk"))->RekKorttiCreate();
  ASSERT_TRUE(vanha->Read(1));
  // Added to the source card so that both kinds of copy have a key code to leave behind; without
  // it the check of 1046 would prove nothing.
  vanha->Add(1046, "AVAIN-1");
  struct Tapaus {
    bool Kaikki;
    QList<int32_t> Kopioitu;
    QList<int32_t> Ei;
  };
  const Tapaus tapaukset[] = {
      {false, {8, 12, 40}, {2, 4, 9, 20, 1046}},
      {true, {2, 4, 8, 9, 12, 20, 40}, {1046}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Kaikki ? "full copy" : "copyable fields");
    // Every row copies onto a new, empty card, so what is found in a field afterwards comes from
    // this copy.
    Edit->SetIndex(-1);
    bool ilmoitettu = false;
    Edit->OnKenttaChange = [&](TObject*, bool Changed) { ilmoitettu = Changed; };
    Edit->KloonaaKortista(vanha.get(), t.Kaikki);
    for (int32_t n : t.Kopioitu) {
      // A copied value must reach three places: the control, the list of changes and the card
      // being edited.
      EXPECT_EQ(C(n)->GetData(), vanha->Get(n)) << n;
      EXPECT_TRUE(Edit->Muutokset()->KenttaMuuttunut(n)) << n;
      EXPECT_EQ(Edit->NykKortti()->Get(n), vanha->Get(n)) << n;
    }
    for (int32_t n : t.Ei) {
      EXPECT_TRUE(C(n)->GetData().isEmpty()) << n;
      EXPECT_FALSE(Edit->Muutokset()->KenttaMuuttunut(n)) << n;
    }
    EXPECT_TRUE(ilmoitettu);
    // The handler refers to a variable of this loop round, so it must be removed before the round
    // ends.
    Edit->OnKenttaChange = nullptr;
    Edit->SetIndex(0);
  }
}

// ---------------------------------------------------------------------------
// The host's name list

TEST_F(HenkEditHakuTest, MovingAlongTheNameList) {
  struct Tapaus {
    // The directions are 1 first, 2 previous, 3 next and 4 last: from row 5 they lead to 0, 4, 6
    // and 9.
    int Suunta;
    int Nykyinen;  // -1 nothing selected
    TShiftState Shift;
    int Avattu;    // -1 nothing happens
    QList<int> Valitut;
  };
  const TShiftState ei, shift{ssShift}, ctrl{ssCtrl};
  // Without a key the selection moves along. Ctrl adds the new row to the old, {5, 6}, and Shift
  // takes the whole stretch between them, so going from 2 to the last selects 2 to 9. At either
  // end nothing is opened and the selection stays.
  const Tapaus tapaukset[] = {
      {3, -1, ei, 0, {0}},
      {4, -1, ei, 9, {9}},
      {1, 5, ei, 0, {0}},
      {2, 5, ei, 4, {4}},
      {3, 5, ei, 6, {6}},
      {4, 5, ei, 9, {9}},
      {3, 9, ei, -1, {9}},
      {2, 0, ei, -1, {0}},
      {3, 5, ctrl, 6, {5, 6}},
      {4, 2, shift, 9, {2, 3, 4, 5, 6, 7, 8, 9}},
      {1, 4, shift, 0, {0, 1, 2, 3, 4}},
  };
  auto* isanta = new TTestIsanta(Form);
  isanta->Lista->SetParent(isanta);
  // Card numbers start at 100 so that they cannot be mixed up with row indexes; row 6 must open
  // card 106.
  for (int i = 0; i < 10; ++i) isanta->Lista->AddItem(QStringLiteral("Kortti %1").arg(i), 100 + i);
  Edit->SetRekRuutu(isanta);
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(QStringLiteral("direction %1 from %2").arg(t.Suunta).arg(t.Nykyinen).toStdString());
    TNumListBox* l = isanta->Lista;
    l->ClearSelection();
    l->SetItemIndex(t.Nykyinen);
    if (t.Nykyinen >= 0) l->SetSelected(t.Nykyinen, true);
    isanta->Avatut.clear();
    Edit->VaihdaKorttia(t.Suunta, t.Shift);
    if (t.Avattu < 0)
      EXPECT_TRUE(isanta->Avatut.empty());
    else
      EXPECT_EQ(isanta->Avatut, std::vector<int32_t>{100 + t.Avattu});
    QList<int> valitut;
    for (int i = 0; i < l->Count(); ++i)
      if (l->Selected(i)) valitut << i;
    EXPECT_EQ(valitut, t.Valitut);
  }
}

// ---------------------------------------------------------------------------
// Finding fields by caption

TEST_F(HenkEditHakuTest, FindFieldTakesTheExactCaptionFirstThenContainingOnes) {
  TKanta* k = Rekisteri(QStringLiteral("nimet"),
                        {Maar(1, 0, QStringLiteral("Sukunimi")), Maar(2, 0, QStringLiteral("Nimi")),
                         Maar(3, 0, QStringLiteral("Etunimi")), Maar(4, 0, QStringLiteral("Osoite"))},
                        {QStringLiteral("Tiedot"), QStringLiteral("Muut")},
                        {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8),
                         Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 56),
                         Alu(3, QStringLiteral("Muut"), QStringLiteral("txt"), 8, 8),
                         Alu(4, QStringLiteral("Muut"), QStringLiteral("txt"), 8, 56)});
  KayttajaOikeuksin("nimet", QByteArray(1, 41), 0, 1);
  Nayta(k);
  struct Askel {
    bool Alusta;
    int32_t Loytyy;  // 0 none
    int Sivu;
  };
  // A fresh search takes the exact "Nimi", field 2. Going on then runs through the captions that
  // contain the word, in page order: 1, 2 once more, and 3 on the second page. After that nothing
  // is left, until a fresh search starts again from field 2.
  const Askel askeleet[] = {{true, 2, 0}, {false, 1, 0}, {false, 2, 0}, {false, 3, 1}, {false, 0, 1}, {true, 2, 0}};
  int i = 0;
  for (const Askel& a : askeleet) {
    SCOPED_TRACE(i++);
    // Blanks around the word and the case of its letters make no difference.
    const bool tulos = Edit->FindField(QStringLiteral(" NIMI "), a.Alusta, false);
    EXPECT_EQ(tulos, a.Loytyy != 0);
    if (a.Loytyy == 0) continue;
    EXPECT_EQ(Edit->ActivePageIndex(), a.Sivu);
    // Only the latest find is painted, so the mark of the previous one must have gone.
    for (int32_t n : {1, 2, 3}) EXPECT_EQ(C(n)->PaintAttentionColor(), n == a.Loytyy) << n;
  }
  EXPECT_TRUE(Edit->FindField(QStringLiteral("etunimi"), false, true));
  EXPECT_FALSE(Edit->FindField(QStringLiteral("nim"), false, true)) << "always exact";
  EXPECT_FALSE(Edit->FindField(QStringLiteral("  "), true, false));
}

TEST_F(HenkEditHakuTest, HighlightedFieldsKeepTheirColourOnAClick) {
  Nayta(KolmeSivua());
  TKenttaList lista;
  // The definition added below lives on the stack, so the list must not delete it.
  lista.FreeItems = false;
  TKenttaMaaritys m;
  m.SetNumero(3);
  lista.Add(&m);
  Edit->HighLightFields(&lista);
  EXPECT_TRUE(C(3)->PaintAttentionColor());
  // The flag is off for a highlighted field, which is what keeps its colour when it is clicked.
  EXPECT_FALSE(C(3)->ResetAttentionColor);
  EXPECT_FALSE(C(2)->PaintAttentionColor());
  Edit->HighLightFields(nullptr);

  TKenttaMaaritys piilo;
  piilo.SetAihe(QStringLiteral("Vanhat/hide"));
  piilo.SetPiilota(true);
  // The definition itself is changed by the call. The flag is thus false when layout mode starts,
  // and the second call must turn it on again.
  Edit->HandleKentta(piilo);
  EXPECT_FALSE(piilo.Piilota()) << "outside layout mode the hide flag is cleared";
  Edit->SetEditMode(true);
  Edit->HandleKentta(piilo);
  EXPECT_TRUE(piilo.Piilota());
}
