// The progress-barrier and grade-calculation rule page under a course card:
// reading the rules of a card, editing them as a user would and the bytes
// the save sends, copying a card, and the page drawn at 96 dpi.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>
#include <map>

#include "Utils/utils.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/StdCtrls.h"
#include "record/muutokset.h"
#include "registry/gradescreens/eteneste.h"
#include "registry/register/OpsiRekRuutu.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "session/muutos.h"
#include "support/FakeRegistryPkPohja.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

QByteArray EtenRec(int32_t Kpl, int32_t Tyyppi) { return IntToRaw(Kpl) + IntToRaw(Tyyppi); }

}  // namespace

class EtenEditTest : public TRekRuutuFixture {
 protected:
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    if (HasFatalFailure()) return;
    const QString s = QStringLiteral("Kurssi");
    FKentat.Recreate(Rekisteri(QStringLiteral("Kurssit"), {Maar(2, 0, QStringLiteral("Nimi"))}, {s},
                               {Alu(2, s, QStringLiteral("txt"), 8, 8)}));
    Store().Put(QStringLiteral("kurtype"), 4, {{2, "Pakollinen"}});
  }
  // Course 5 with these fields, opened in the course window.
  TEtenEdit* Avaa_(const std::map<int32_t, QByteArray>& Kentat) {
    std::map<int32_t, QByteArray> k = Kentat;
    k[2] = "Kurssi 5";
    Store().Put(QStringLiteral("Kurssit"), 5, k);
    Store().Put(QStringLiteral("Kurssit"), 6, {{2, "Kurssi 6"}});
    FR = Avaa<TKurssiRekRuutu>(QStringLiteral("Kurssit"));
    Ikkuna()->HaeRivi(QString(), 0);
    TNumListBox* l = Ikkuna()->NimiListaBox;
    l->ClearSelection();
    l->SetItemIndex(l->FindIndex(5));
    l->SetSelected(l->FindIndex(5), true);
    Ikkuna()->NimiListaClick(l);
    Application->ProcessMessages();
    return FR->FEtenEdit;
  }
  // A new rule on the current tab, as the user fills it in.
  static void Lisaa(TEtenEdit* E, int32_t Peruste, const QString& Kpl, bool Kumoaa = false) {
    E->LisaaButton()->Click();
    E->PerusteKentta()->SetAbsIndex(Peruste);
    E->OnEdit(E->PerusteKentta());
    E->KplKentta()->Edit(0)->SetText(Kpl);
    E->OnEdit(E->KplKentta());
    if (Kumoaa) E->KumoaCheck()->SetChecked(true);
  }
  std::map<int32_t, QByteArray> Tallenna() {
    FServer.ClearRequests();
    EXPECT_NE(Ikkuna()->SaveMuutokset(false), 0);
    std::map<int32_t, QByteArray> m;
    const auto saves = FServer.RequestsFor("SAVM");
    EXPECT_EQ(saves.size(), 1u);
    for (const auto& r : saves)
      for (const TFakeTallennettu& t : FakeTallennetut(r))
        if (t.Kortti == 5) m[t.Kentta] = t.Tieto;
    return m;
  }
  TKurssiRekRuutu* FR = nullptr;
  TInteractionScript FScript;
};

// A card without rules: two empty lists, captions without counts and, on
// the grade tab, one condition sufficing.
TEST_F(EtenEditTest, ACardWithoutRulesShowsEmptyLists) {
  TEtenEdit* e = Avaa_({});
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Index(), 5);
  EXPECT_FALSE(e->ReadOnly());
  ASSERT_EQ(e->Tabs()->Tabs()->Count(), 2);
  EXPECT_EQ(e->Tabs()->Tabs()->Strings(0), QStringLiteral("Etenemiseste, kun..."));
  EXPECT_EQ(e->Tabs()->Tabs()->Strings(1), QStringLiteral("Laske arvosana, kun..."));
  EXPECT_EQ(e->EtenEsteListBox()->Count(), 0);
  EXPECT_EQ(e->ArvosanaListBox()->Count(), 0);
  EXPECT_EQ(e->EtenEditTitle()->Caption(), QStringLiteral("Etenemisesteet"));
  e->SetTabIndex(1);
  EXPECT_EQ(e->EtenEditTitle()->Caption(), QStringLiteral("Arvosanan laskenta"));
  EXPECT_TRUE(e->YksiTotRButton()->Checked());
  EXPECT_FALSE(e->KaikkiTotRButton()->Checked());
  EXPECT_FALSE(e->IsChanged());
  EXPECT_FALSE(e->PoistaButton()->Enabled());
  EXPECT_TRUE(e->LisaaButton()->Enabled());
}

// Stored rules come back as list lines with their texts; a stored rule the
// writing would drop is a change at once.
TEST_F(EtenEditTest, StoredRulesAreReadWithTheirTexts) {
  TEtenEdit* e = Avaa_({{1000, EtenRec(3, -1) + EtenRec(2, 4)},
                        {1007, EtenRec(40, -2)},
                        {2007, EtenRec(2 * 65536 + 5, -1) + EtenRec(5, -2)},
                        {2107, "10"},
                        {2004, EtenRec(80, -1)},
                        {2200, "1"}});
  ASSERT_EQ(e->EtenEsteListBox()->Count(), 3);
  EXPECT_EQ(e->EtenEsteListBox()->Items()->Strings(0), QStringLiteral("3 kpl hylättyjä,kaikki kurssityypit"));
  EXPECT_EQ(e->EtenEsteListBox()->Items()->Strings(1), QStringLiteral("2 kpl hylättyjä,kurssityyppi pakollinen"));
  EXPECT_EQ(e->EtenEsteListBox()->Items()->Strings(2),
            QStringLiteral("40% arvostelluista kursseista hylätty, huomioitavat kurssityypit"));
  EXPECT_EQ(e->Tabs()->Tabs()->Strings(0), QStringLiteral("Etenemiseste, kun... (3)"));
  EXPECT_EQ(e->Tabs()->Tabs()->Strings(1), QStringLiteral("Laske arvosana, kun... (3)"));
  ASSERT_EQ(e->ArvosanaLista().size(), 3u);
  // Field order: basis 4 before basis 7.
  EXPECT_EQ(e->ArvosanaListBox()->Items()->Strings(0),
            QStringLiteral("80% valituista kursseista suoritettu,kaikki kurssityypit"));
  EXPECT_EQ(e->ArvosanaListBox()->Items()->Strings(1),
            QStringLiteral("vähintään 2 1/2 opintopistettä,kaikki kurssityypit"));
  EXPECT_TRUE(e->ArvosanaLista()[1]->kumoaa);
  EXPECT_FALSE(e->ArvosanaLista()[2]->kumoaa);
  // A packed amount of 5 has no denominator: it reads as 0 and is dropped
  // by the next write, which makes the page changed right away.
  EXPECT_EQ(e->ArvosanaListBox()->Items()->Strings(2),
            QStringLiteral("vähintään 0 opintopistettä,huomioitavat kurssityypit"));
  EXPECT_TRUE(e->IsChanged());
  e->SetTabIndex(1);
  EXPECT_TRUE(e->KaikkiTotRButton()->Checked());
  // Selecting a line shows the rule in the editing controls.
  e->ArvosanaListBox()->SetItemIndex(1);
  e->OnSelect(e->ArvosanaListBox());
  EXPECT_EQ(e->KplKentta()->Edit(0)->Text(), QStringLiteral("2 1/2"));
  EXPECT_EQ(e->PerusteKentta()->AbsIndex(), 7);
  EXPECT_TRUE(e->KaikkiRButton()->Checked());
  EXPECT_TRUE(e->KumoaCheck()->Checked());
  EXPECT_TRUE(e->PoistaButton()->Enabled());
}

// Rules entered as a user would and the fields the save sends.
TEST_F(EtenEditTest, EditedRulesAreSavedAsRecords) {
  struct TSaanto {
    int Tab;
    int32_t Peruste;
    const char* Kpl;
    bool Kumoaa;
  };
  struct TCase {
    const char* Nimi;
    std::vector<TSaanto> Saannot;
    std::map<int32_t, QByteArray> Odotettu;
  };
  const TCase cases[] = {
      {"a barrier of basis 0 and count 0 is dropped, basis 5 kept",
       {{0, 0, "", false}, {0, 5, "", false}},
       {{1005, EtenRec(0, -1)}}},
      {"an amount of 2 1/2 is a packed fraction",
       {{1, 7, "2 1/2", false}},
       {{2007, EtenRec(2 * 65536 + 5, -1)}, {2107, "0"}}},
      {"three grade rules with their overrides",
       {{1, 0, "1", false}, {1, 0, "2", true}, {1, 0, "3", false}},
       {{2000, EtenRec(1, -1) + EtenRec(2, -1) + EtenRec(3, -1)}, {2100, "010"}}},
      {"a percentage of chosen courses stops at 100, a barrier percentage not",
       {{1, 4, "150", false}, {0, 7, "150", false}},
       {{2004, EtenRec(100, -1)}, {2104, "0"}, {1007, EtenRec(150, -1)}}},
      {"an integer basis takes the whole part of a fraction",
       {{1, 0, "7/2", false}},
       {{2000, EtenRec(3, -1)}, {2100, "0"}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Nimi);
    TEtenEdit* e = Avaa_({});
    for (const TSaanto& s : c.Saannot) {
      e->SetTabIndex(s.Tab);
      Lisaa(e, s.Peruste, QString::fromUtf8(s.Kpl), s.Kumoaa);
    }
    EXPECT_TRUE(Ikkuna()->Save->Enabled());
    EXPECT_EQ(Tallenna(), c.Odotettu);
    EXPECT_FALSE(e->IsChanged()) << "saved rules are the new baseline";
    Sulje();
  }
}

// The course types of a rule: a chosen type, the types taken into account,
// and a chosen type without a card (all types).
TEST_F(EtenEditTest, TheCourseTypeOfARule) {
  TEtenEdit* e = Avaa_({});
  Lisaa(e, 0, QStringLiteral("2"));
  e->HuomRButton()->SetChecked(true);
  EXPECT_EQ(e->EtenEsteListBox()->Items()->Strings(0), QStringLiteral("2 kpl hylättyjä,huomioitavat kurssityypit"));
  Lisaa(e, 1, QStringLiteral("1"));
  e->ValRButton()->SetChecked(true);
  EXPECT_TRUE(e->TyyppiKentta()->Enabled());
  e->TyyppiKentta()->ChangeData(IntToVarRaw(4));
  EXPECT_EQ(e->EtenEsteListBox()->Items()->Strings(1),
            QStringLiteral("1 kpl peräkkäisiä hylättyjä,kurssityyppi pakollinen"));
  Lisaa(e, 2, QStringLiteral("1"));
  e->ValRButton()->SetChecked(true);
  EXPECT_EQ(Tallenna(), (std::map<int32_t, QByteArray>{
                            {1000, EtenRec(2, -2)}, {1001, EtenRec(1, 4)}, {1002, EtenRec(1, -1)}}));
}

// F3 let go in the course-type field opens the course-type picker.
TEST_F(EtenEditTest, F3InTheCourseTypeFieldOpensThePicker) {
  TEtenEdit* e = Avaa_({});
  Lisaa(e, 1, QStringLiteral("1"));
  e->ValRButton()->SetChecked(true);
  ASSERT_TRUE(e->TyyppiKentta()->Enabled());
  TNumComboBox* c = e->TyyppiKentta()->Combo(0);
  ASSERT_NE(c, nullptr);
  c->SetFocus();
  Application->ProcessMessages();
  QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : c->Widget();
  bool avattiin = false;
  FScript.ExpectModal(QStringLiteral("Valitse kurssityyppi"), [&](TCustomForm&) {
    avattiin = true;
    return static_cast<int>(mrCancel);
  });
  realinput::Key(at, Qt::Key_F3);
  EXPECT_TRUE(avattiin);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

// Removing the last line selects the new last line; removing the only one
// leaves nothing selected and the editing controls disabled.
TEST_F(EtenEditTest, RemovingLinesMovesTheSelection) {
  TEtenEdit* e = Avaa_({{1000, EtenRec(1, -1) + EtenRec(2, -1) + EtenRec(3, -1)}});
  TListBox* l = e->EtenEsteListBox();
  l->SetItemIndex(2);
  e->OnSelect(l);
  e->PoistaButton()->Click();
  EXPECT_EQ(l->Count(), 2);
  EXPECT_EQ(l->ItemIndex(), 1);
  EXPECT_EQ(e->Selected(), e->EtenEsteLista()[1].get());
  EXPECT_EQ(e->Tabs()->Tabs()->Strings(0), QStringLiteral("Etenemiseste, kun... (2)"));
  l->SetItemIndex(0);
  e->OnSelect(l);
  e->PoistaButton()->Click();
  EXPECT_EQ(l->ItemIndex(), 0);
  e->PoistaButton()->Click();
  EXPECT_EQ(l->Count(), 0);
  EXPECT_EQ(e->Selected(), nullptr);
  EXPECT_FALSE(e->PoistaButton()->Enabled());
  EXPECT_FALSE(e->KplKentta()->Enabled());
  EXPECT_EQ(Tallenna(), (std::map<int32_t, QByteArray>{{1000, QByteArray()}}));
}

// A read-only page ignores edits: Lisää and Poista are off and the title
// says so.
TEST_F(EtenEditTest, AReadOnlyPageTakesNoEdits) {
  TEtenEdit* e = Avaa_({{1000, EtenRec(1, -1)}});
  e->SetReadOnly(true);
  EXPECT_FALSE(e->LisaaButton()->Enabled());
  EXPECT_EQ(e->EtenEditTitle()->Caption(), QStringLiteral("Etenemisesteet - muuttaminen estetty"));
  e->OnLisaaClick(nullptr);
  e->EtenEsteListBox()->SetItemIndex(0);
  e->OnSelect(nullptr);
  e->OnPoistaClick(nullptr);
  EXPECT_EQ(e->EtenEsteLista().size(), 1u);
  EXPECT_FALSE(e->IsChanged());
}

// A copy records every non-empty rule field, flag field and field 2200 as
// changes without old values.
TEST_F(EtenEditTest, ACopiedCardCarriesItsRules) {
  TEtenEdit* e = Avaa_({{1003, EtenRec(0, -1)}, {2001, EtenRec(0, -2)}, {2101, "1"}, {2200, "1"}});
  EXPECT_FALSE(e->IsChanged());
  e->KloonaaKortti(nullptr);
  std::map<int32_t, std::pair<QByteArray, QByteArray>> m;
  TMuutokset* t = e->Muutokset();
  for (int i = 0; i < t->Count(); ++i) {
    TMuutos* x = t->MuutosLista()->Items(i);
    m[x->Kentta] = {x->Tieto, x->OldTieto};
  }
  const std::map<int32_t, std::pair<QByteArray, QByteArray>> odotettu = {
      {1003, {EtenRec(0, -1), {}}}, {2001, {EtenRec(0, -2), {}}}, {2101, {"1", {}}}, {2200, {"1", {}}}};
  EXPECT_EQ(m, odotettu);
}

// The page drawn at 96 dpi: tabs, the list at (4, 26) half the page wide,
// the type group on the right, and the size button at the top right.
TEST_F(EtenEditTest, ThePageDrawnAtNinetySixDpi) {
  TEtenEdit* e = Avaa_({{1000, EtenRec(3, -1) + EtenRec(2, 4)}, {1005, EtenRec(0, -2)}});
  Ikkuna()->SetBounds(0, 0, 800, 600);
  Ikkuna()->Show();
  Application->ProcessMessages();
  FR->ResizeSpecialControls();
  e->EtenEsteListBox()->SetItemIndex(1);
  e->OnSelect(nullptr);
  Application->ProcessMessages();
  ASSERT_TRUE(e->Big());
  EXPECT_EQ(e->Height(), 220);
  const int w = e->Tabs()->ClientWidth();
  EXPECT_EQ(e->EtenEsteListBox()->Left(), 4);
  EXPECT_EQ(e->EtenEsteListBox()->Top(), 26);
  EXPECT_EQ(e->EtenEsteListBox()->Width(), w / 2);
  EXPECT_EQ(e->KplKentta()->Left(), 4 + w / 2 + 8);
  EXPECT_EQ(e->KplKentta()->Top(), 26);
  // The condition choices show their whole captions side by side.
  EXPECT_EQ(e->KaikkiTotRButton()->Left(), e->YksiTotRButton()->Left() + e->YksiTotRButton()->Width() + 2);
  ASSERT_NE(e->MinMaxBtn(), nullptr);
  EXPECT_EQ(e->MinMaxBtn()->Left() + e->MinMaxBtn()->Width(), w);
  EXPECT_TRUE(e->TyyppiKentta()->Enabled());
  QImage kuva = e->Widget()->grab().toImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("eteneste.png")));
  // The list's white field against the page's face colour.
  const QColor lista = kuva.pixelColor(e->EtenEsteListBox()->Left() + 8, e->EtenEsteListBox()->Top() + 70);
  EXPECT_EQ(lista, QColor(Qt::white));
  // The size button shrinks the page to its tab row.
  e->MinMaxBtn()->Click();
  EXPECT_FALSE(e->Big());
  EXPECT_EQ(e->Height(), 25);
  e->MinMaxBtn()->Click();
  EXPECT_EQ(e->Height(), 220);
}
