// The card editor: loading a card in one batch, the card number's rules,
// change records, fields by the user's rights, pages and the dynamic height.
#include <gtest/gtest.h>

#include <QRect>

#include "Utils/utils.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "controls/skctrlsSumma.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "record/kortti.h"
#include "registry/cardeditor/HenkEditTestSupport.h"
#include "session/muutos.h"
#include "support/TestSupport.h"

using namespace henkedittest;

// GoogleTest takes the suite's name from this class, and all tests of one suite must use the same
// fixture class. It adds no state or setup of its own to THenkEditFixture.
class HenkEditTest : public THenkEditFixture {};

namespace {

QString RiviTeksti(TCaptionControl* c, int rivi = 0) { return c ? c->GetLineText(rivi) : QStringLiteral("<none>"); }

QString SummaTeksti(TCaptionControl* c) {
  auto* s = dynamic_cast<TQuorSumma*>(c);
  return s && s->Teksti(0) ? s->Teksti(0)->Caption() : QStringLiteral("<none>");
}

}  // namespace

// Opening a card must cost two exchanges however many links and summaries it shows: the card
// itself, then one batch with everything the fields need besides. The expected texts then prove
// that the replies of that batch reached the right controls.
TEST_F(HenkEditTest, ADemoStudentOpensWithTheCardReadAndOneBatch) {
  Nayta(QStringLiteral("OppHenk"));
  // Showing the register may talk to the server too, so the log is emptied here and holds just
  // what SetIndex sends.
  FServer.ClearRequests();
  Edit->SetIndex(1);
  EXPECT_EQ(Vaihdot(), QStringList({"CARD", "BATCH"}));
  const auto erat = FServer.Requests();
  // This has to be an ASSERT: the next line indexes the second request, which would be out of
  // range if the batch had not been sent.
  ASSERT_EQ(erat.size(), 2u);
  for (const QByteArray& f : erat[1].Fields) EXPECT_TRUE(f.startsWith("QGETP")) << f.toStdString();

  EXPECT_EQ(RiviTeksti(C(2)), QStringLiteral("Aalto"));
  EXPECT_EQ(RiviTeksti(C(3)), QStringLiteral("Aino"));
  EXPECT_EQ(RiviTeksti(C(12)), QStringLiteral("Laine Sari")) << "the link text came in the batch";
  EXPECT_EQ(RiviTeksti(C(40), 0), QStringLiteral("Matematiikka 1"));
  EXPECT_EQ(RiviTeksti(C(40), 1), QStringLiteral("Äidinkieli 1"));
  EXPECT_EQ(SummaTeksti(C(1000001)), QStringLiteral("Aalto Aino Espoo"));
  EXPECT_EQ(SummaTeksti(C(1000002)), QStringLiteral("1234,50")) << "a decimal reply with two decimals";
  auto* ehto = dynamic_cast<TQuorChkSumma*>(C(1000003));
  ASSERT_TRUE(ehto);
  EXPECT_TRUE(ehto->Box(0)->Checked()) << "the condition holds for the card";
  EXPECT_EQ(SummaTeksti(C(1000004)), QStringLiteral("Alleviivatut kentät ovat pakollisia."));
  EXPECT_FALSE(Edit->IsChanged());
}

// No field of a demo form covers another on its page as the editor lays
// them out with the pinned fonts: a field of several rows has the room of
// the rows it shows.
TEST_F(HenkEditTest, NoDemoFieldCoversAnother) {
  QStringList lomakkeet;
  for (int i = 0; i < FKannat.Count(); ++i) {
    TKanta* k = FKannat.Kanta(i);
    // A register counts as a form when a second one exists under its name with ".knt" added. The
    // ".knt" registers themselves are left out, as are null entries and registers without such a
    // partner.
    if (k && !k->Nimi().endsWith(QLatin1String(".knt")) && FKannat.FindRekByName(k->Nimi() + QStringLiteral(".knt")))
      lomakkeet << k->Nimi();
  }
  // Guards against an empty pass: with no forms collected the loop below would check nothing and
  // still succeed.
  ASSERT_GT(lomakkeet.size(), 10);
  for (const QString& nimi : lomakkeet) {
    SCOPED_TRACE(nimi.toStdString());
    Nayta(nimi);
    Application->ProcessMessages();
    const std::vector<TCaptionControl*> c = Edit->CapControls();
    // Starting j at i + 1 compares each pair once and never a control with itself.
    for (size_t i = 0; i < c.size(); ++i)
      for (size_t j = i + 1; j < c.size(); ++j) {
        // Positions are relative to the parent, so rectangles from different pages cannot be
        // compared: two fields at 8, 8 on separate pages do not overlap. Hidden controls cover
        // nothing.
        if (c[i]->Parent() != c[j]->Parent() || !c[i]->Visible() || !c[j]->Visible()) continue;
        const QRect a(c[i]->Left(), c[i]->Top(), c[i]->Width(), c[i]->Height());
        const QRect b(c[j]->Left(), c[j]->Top(), c[j]->Width(), c[j]->Height());
        // Fields that merely touch pass. A control with top 8 and height 40 fills the pixel rows 8
        // to 47, so one starting at 48 does not intersect it.
        EXPECT_FALSE(a.intersects(b)) << c[i]->Caption().toStdString() << " and " << c[j]->Caption().toStdString();
      }
  }
}

// The demo's "Nimi ja kotikunta" follows the home municipality's link
// (field 60); the class link in field 8 would show as a stray glyph.
TEST_F(HenkEditTest, TheDemoSummaryShowsTheNameAndTheHomeMunicipality) {
  Nayta(QStringLiteral("OppHenk"));
  const struct {
    int32_t Kortti;
    const char* Teksti;
  } tapaukset[] = {{1, "Aalto Aino Espoo"}, {2, "Berg Bertta Vantaa"}, {4, "Virtanen Ville Kerava"}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kortti);
    // The cards follow each other without a visit to index 0, so each round after the first also
    // shows that the summary of the card before is replaced.
    Edit->SetIndex(t.Kortti);
    EXPECT_EQ(SummaTeksti(C(1000001)), QString::fromUtf8(t.Teksti));
  }
}

// Setting the index that is already open reads the card again but keeps the change set, while a
// different index empties the set and ties it to the new card. Other tests rely on this when they
// pass through index 0 to start clean.
TEST_F(HenkEditTest, TheSameIndexKeepsTheChangesAnotherEmptiesThem) {
  Nayta(QStringLiteral("OppHenk"));
  Edit->SetIndex(1);
  auto* kutsumanimi = dynamic_cast<TQuorEdit*>(C(4));
  ASSERT_TRUE(kutsumanimi);
  // The text goes into the edit box itself and not through ChangeFieldData, so the change counted
  // next must have been reported by the control.
  kutsumanimi->Edit(0)->SetText(QStringLiteral("Ainikki"));
  ASSERT_EQ(Edit->Muutokset()->Count(), 1);
  Edit->SetIndex(1);
  EXPECT_EQ(Edit->Muutokset()->Count(), 1) << "a reload keeps the unsaved change";
  EXPECT_EQ(Edit->Muutokset()->Kortti(), 1);
  Edit->SetIndex(2);
  EXPECT_EQ(Edit->Muutokset()->Count(), 0);
  EXPECT_EQ(Edit->Muutokset()->Kortti(), 2) << "the change set applies to the new card";
  EXPECT_EQ(RiviTeksti(C(2)), QStringLiteral("Berg"));
}

TEST_F(HenkEditTest, IndexZeroEmptiesEveryControlAndScrollsThePagesBack) {
  // Field 77 is on the card but has no control on the form. Its value can therefore come only from
  // the loaded card, which index 0 has to empty along with the controls.
  Store().Put(QStringLiteral("OppHenk"), 1, {{2, "Aalto"}, {4, "Aino"}, {77, "ilman kenttää"}});
  Nayta(QStringLiteral("OppHenk"));
  // The low height leaves the page something to scroll. The ASSERT on position 40 matters: had the
  // bar refused to move, finding it at 0 afterwards would prove nothing.
  Edit->SetHeight(120);
  Edit->SetIndex(1);
  EXPECT_EQ(Edit->GetFieldData(77), QByteArray("ilman kenttää")) << "a field without a control: the loaded card";
  TScrollBox* sb = Edit->ActiveScrollBox();
  ASSERT_TRUE(sb);
  sb->VertScrollBar()->SetPosition(40);
  ASSERT_EQ(sb->VertScrollBar()->Position(), 40);
  Edit->SetIndex(0);
  EXPECT_EQ(sb->VertScrollBar()->Position(), 0);
  EXPECT_EQ(sb->HorzScrollBar()->Position(), 0);
  for (TCaptionControl* c : Edit->CapControls()) {
    // Field numbers above 1000000 belong to the summaries, whose content is computed and not
    // stored on the card. The loop leaves them out, and one of them is checked by its text below.
    if (c->Kentta() < 1000000) {
      EXPECT_TRUE(c->GetData().isEmpty()) << c->Kentta();
    }
  }
  EXPECT_TRUE(Edit->GetFieldData(77).isEmpty());
  EXPECT_TRUE(Edit->GetFieldData(4).isEmpty());
  EXPECT_EQ(SummaTeksti(C(1000001)), QString()) << "no card, no summary value";
}

// Defaults on a new card: only in the user register or for apply-at-once
// fields, never with EiOletusarvoja.
TEST_F(HenkEditTest, ANewCardGetsDefaultsOnlyWhereTheyApplyAtOnce) {
  struct Tapaus {
    const char* Rekisteri;
    bool EiOletuksia;
    // Heti is the data expected in field 2, whose default applies at once, and EiHeti that of
    // field 3, whose default does not. An empty value means that no default was applied.
    QByteArray Heti, EiHeti;
  };
  // An ordinary register fills field 2 only, and nothing once defaults are switched off. Passwd
  // fills both fields, although field 3 is not marked to apply at once.
  const Tapaus tapaukset[] = {
      {"oletukset", false, "Uusi", ""},
      {"oletukset", true, "", ""},
      {"Passwd", false, "Uusi", "Ei heti"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.Rekisteri) + (t.EiOletuksia ? " without defaults" : ""));
    TFakeAsettelu heti = Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8);
    // The inner quotes belong to the default expression and mark a literal text. They are gone
    // from the result, so field 2 is expected to hold Uusi without them.
    heti.Oletus = QStringLiteral("\"Uusi\"");
    heti.OletusHeti = true;
    TFakeAsettelu myohemmin = Alu(3, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 56);
    myohemmin.Oletus = QStringLiteral("\"Ei heti\"");
    TFakeAsettelu ilman = Alu(4, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 104);
    TKanta* k = Rekisteri(QString::fromLatin1(t.Rekisteri),
                          {Maar(2, 0, QStringLiteral("Eka")), Maar(3, 0, QStringLiteral("Toka")),
                           Maar(4, 0, QStringLiteral("Kolmas"))},
                          {QStringLiteral("Tiedot")}, {heti, myohemmin, ilman});
    Nayta(k);
    Edit->SetEiOletusarvoja(t.EiOletuksia);
    // Index -1 opens a new, unsaved card, which is what triggers the defaults. The switch for
    // leaving them out has to be set before this call.
    Edit->SetIndex(-1);
    EXPECT_EQ(C(2)->GetData(), t.Heti);
    EXPECT_EQ(C(3)->GetData(), t.EiHeti);
    EXPECT_TRUE(C(4)->GetData().isEmpty());
    EXPECT_EQ(Edit->Muutokset()->KenttaMuuttunut(2), !t.Heti.isEmpty()) << "an applied default is a change";
    // The next round opens -1 as well, and repeating an index keeps the change set. Going through
    // 0 empties it, so no round sees the defaults recorded by the one before.
    Edit->SetIndex(0);
  }
}

// The lock needs three things to agree: the card is number 1, and support and mixing are not both
// on. Either setting alone leaves card 1 locked, and card 2 is open even with both off.
TEST_F(HenkEditTest, CourseCardOneIsReadOnlyButItsSummariesUnlessSupportAndMixingAreOn) {
  struct Tapaus {
    int32_t Kortti;
    bool Tuki, Sekoitus, Lukittu;
  };
  const Tapaus tapaukset[] = {
      {1, false, false, true}, {1, true, false, true}, {1, false, true, true}, {1, true, true, false},
      {2, false, false, false},
  };
  Nayta(QStringLiteral("Kurssit"));
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(QStringLiteral("card %1 support %2 mixing %3").arg(t.Kortti).arg(t.Tuki).arg(t.Sekoitus).toStdString());
    FTalk->Settings().SupportMode = t.Tuki;
    FTalk->Settings().SekoitusMode = t.Sekoitus;
    // Four rounds in a row use card 1. The step through 0 makes each of them open the card anew
    // under the settings just made, instead of repeating the index already shown.
    Edit->SetIndex(0);
    Edit->SetIndex(t.Kortti);
    EXPECT_EQ(C(2)->EnabledStatus(), !t.Lukittu);
    EXPECT_EQ(C(12)->EnabledStatus(), !t.Lukittu);
    EXPECT_TRUE(C(1000001)->EnabledStatus()) << "summaries stay enabled";
  }
  FTalk->Settings().SupportMode = false;
  FTalk->Settings().SekoitusMode = false;
}

// Read groups: a field without any is hidden from a user without right 40,
// one with another group's likewise; right 40 and layout-edit mode show
// them all.
TEST_F(HenkEditTest, FieldsAreShownByReadGroupsRightFortyAndLayoutMode) {
  TFakeAsettelu oma = Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8);
  TFakeAsettelu ilman = Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 56);
  // With the list empty the field belongs to no group at all, which is a different case from the
  // next field, whose groups exist but are not the user's.
  ilman.ReadGroups.clear();
  TFakeAsettelu vieras = Alu(3, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 104);
  vieras.ReadGroups = {9, 12};
  TKanta* k = Rekisteri(QStringLiteral("nakyvyys"),
                        {Maar(1, 0, QStringLiteral("Oma")), Maar(2, 0, QStringLiteral("Ilman")),
                         Maar(3, 0, QStringLiteral("Vieras"))},
                        {QStringLiteral("Tiedot")}, {oma, ilman, vieras});
  Nayta(k);
  EXPECT_TRUE(C(1));
  EXPECT_FALSE(C(2));
  EXPECT_FALSE(C(3));

  // Each change of mode or rights in this test is followed by ShowFields, and the controls are
  // then looked up again with C. Pointers from before the call must not be kept, as the fields may
  // have been rebuilt.
  Edit->SetEditMode(true);
  Edit->ShowFields();
  EXPECT_TRUE(C(1) && C(2) && C(3)) << "layout-edit mode shows every field";
  Edit->SetEditMode(false);

  // The constructor takes a count and then a fill byte, so this is a single byte with the value
  // 40. The rights are passed as bytes holding the numbers of the rights.
  KayttajaOikeuksin("nakyvyys", QByteArray(1, 40));
  Edit->ShowFields();
  EXPECT_TRUE(C(1) && C(2) && C(3)) << "right 40 shows every field";
  // Right 41 does not open every field as 40 does, so the groups decide. Group 12 is among the 9
  // and 12 of field 3, which leaves that field as the only one shown.
  KayttajaOikeuksin("nakyvyys", QByteArray(1, 41), 0, 12);
  Edit->ShowFields();
  EXPECT_FALSE(C(1));
  EXPECT_FALSE(C(2));
  EXPECT_TRUE(C(3)) << "a read group the user shares";
  // The label is looked up by name at each use, because it comes and goes: absent while some field
  // is visible, present when none is, and absent again after the rights return. A stored pointer
  // could outlive it.
  auto ilmoitus = [this]() -> TLabel* {
    return dynamic_cast<TLabel*>(Edit->FindComponent(QStringLiteral("EiKenttiaLabel")));
  };
  EXPECT_EQ(ilmoitus(), nullptr);

  // A user who may see none of the fields is told why the card is blank.
  KayttajaOikeuksin("nakyvyys", QByteArray(1, 41), 0, 13);
  // A known size gives the checks on the notice's left and right edges something definite to hold
  // against. Group 13 is in none of the fields' read groups, so all three disappear.
  Edit->SetBounds(0, 0, 580, 280);
  Edit->ShowFields();
  EXPECT_FALSE(C(1) || C(2) || C(3));
  ASSERT_NE(ilmoitus(), nullptr);
  EXPECT_TRUE(ilmoitus()->Caption().startsWith(
      QStringLiteral("Tässä rekisterissä ei ole kenttiä, joihin käyttäjäryhmälläsi on lukuoikeus.")));
  // No page has a field, so no tab shows; the notice lies on the editor
  // itself, wrapped within it.
  for (int i = 0; i < Edit->PageCount(); ++i) EXPECT_FALSE(Edit->Pages(i)->TabVisible()) << i;
  // The parent matters because every page has lost its tab: a label placed on one of them would be
  // out of sight together with it.
  EXPECT_EQ(ilmoitus()->Parent(), Edit);
  EXPECT_TRUE(ilmoitus()->WordWrap());
  if (TCustomForm* lomake = GetParentForm(Edit)) {
    // A widget reports itself visible only when all its ancestors are shown, so the form has to be
    // shown and its events handled before the check.
    lomake->Show();
    Application->ProcessMessages();
    EXPECT_TRUE(ilmoitus()->Widget()->isVisible());
  }
  EXPECT_GE(ilmoitus()->Left(), 0);
  EXPECT_LE(ilmoitus()->Left() + ilmoitus()->Width(), Edit->Width());
  KayttajaOikeuksin("nakyvyys", QByteArray(1, 40));
  Edit->ShowFields();
  EXPECT_EQ(ilmoitus(), nullptr);
  EXPECT_TRUE(Edit->Pages(0)->TabVisible());
}

// The second argument of FindPage decides what happens to an unknown page: true creates it, false
// only searches and returns null. The page count stays at 3 after both searches, so a failed one
// leaves no empty page behind.
TEST_F(HenkEditTest, PagesAreFoundByTheirExactTextAndNamedAaaInTurn) {
  TScrollBox* tiedot = Edit->FindPage(QStringLiteral("Tiedot"), true);
  TScrollBox* pieni = Edit->FindPage(QStringLiteral("tiedot"), true);
  TScrollBox* muut = Edit->FindPage(QStringLiteral("Muut"), true);
  ASSERT_TRUE(tiedot && pieni && muut);
  EXPECT_NE(tiedot, pieni) << "the page text is compared exactly";
  ASSERT_EQ(Edit->PageCount(), 3);
  EXPECT_EQ(Edit->Pages(0)->Name(), QStringLiteral("a"));
  EXPECT_EQ(Edit->Pages(1)->Name(), QStringLiteral("aa"));
  EXPECT_EQ(Edit->Pages(2)->Name(), QStringLiteral("aaa"));
  EXPECT_EQ(Edit->FindPage(QStringLiteral("Tiedot"), false), tiedot);
  EXPECT_EQ(Edit->FindPage(QStringLiteral("Puuttuu"), false), nullptr);
  EXPECT_EQ(Edit->PageCount(), 3);
  EXPECT_EQ(tiedot->Parent(), Edit->Pages(0));
  EXPECT_EQ(tiedot->Align(), alClient);
}

// The page with the remembered index comes back after a rebuild; a page
// without controls has no tab outside layout-edit mode.
TEST_F(HenkEditTest, ARebuildKeepsTheActivePageAndEmptyPagesHaveNoTab) {
  TKanta* k = Rekisteri(QStringLiteral("sivut"),
                        {Maar(1, 0, QStringLiteral("Eka")), Maar(2, 0, QStringLiteral("Toka"))},
                        {QStringLiteral("Yksi"), QStringLiteral("Tyhja"), QStringLiteral("Kolme")},
                        {Alu(1, QStringLiteral("Yksi"), QStringLiteral("txt"), 8, 8),
                         Alu(2, QStringLiteral("Kolme"), QStringLiteral("txt"), 8, 8)});
  Nayta(k);
  ASSERT_EQ(Edit->PageCount(), 3);
  EXPECT_TRUE(Edit->Pages(0)->TabVisible());
  EXPECT_FALSE(Edit->Pages(1)->TabVisible());
  EXPECT_TRUE(Edit->Pages(2)->TabVisible());
  // Page indexes count the pages without a tab too. Only two tabs show here, yet Kolme is index 2
  // and not 1, since the hidden Tyhja keeps its place.
  Edit->SetActivePageIndex(2);
  Edit->ShowFields();
  EXPECT_EQ(Edit->ActivePageIndex(), 2);
  Edit->SetEditMode(true);
  Edit->ShowFields();
  for (int i = 0; i < Edit->PageCount(); ++i) EXPECT_TRUE(Edit->Pages(i)->TabVisible()) << i;
}

TEST_F(HenkEditTest, DynamicHeightFollowsTheParentAndTheLowestControl) {
  TKanta* k = Rekisteri(QStringLiteral("korkeus"), {Maar(1, 7, QStringLiteral("Muistio"))}, {QStringLiteral("Tiedot")},
                        {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("memo"), 8, 50, 200, 50)});
  // The panel stands between the form and the editor so that the parent's height can be set
  // freely. The form owns it, so the test does not delete it.
  auto* isanta = new TPanel(Form);
  isanta->SetParent(Form);
  Edit->SetParent(isanta);
  Nayta(k);
  // The height rule depends on the lowest control, here ending at 50 + 50 = 100. The value is the
  // same in both rounds, so the difference between 170 and 110 comes from the parent's height
  // alone.
  ASSERT_EQ(C(1)->Top() + C(1)->Height(), 100);
  Edit->SetDynHeight(true);
  int muutoksia = 0;
  // The handler is attached after dynamic height is switched on, so the count covers the two calls
  // of SovitaKorkeus and expects one notice from each.
  Edit->OnHeightChange = [&](TObject*) { ++muutoksia; };
  for (const auto& [vanhempi, odotettu] : {std::pair{1000, 170}, std::pair{300, 110}}) {
    SCOPED_TRACE(vanhempi);
    isanta->SetHeight(vanhempi);
    Edit->SovitaKorkeus();
    EXPECT_EQ(Edit->Height(), odotettu);
  }
  EXPECT_EQ(muutoksia, 2);
}

// Each edit is one entry (field, new, old); editing back leaves none.
TEST_F(HenkEditTest, EachEditIsOneEntryAndEditingBackLeavesNone) {
  Nayta(QStringLiteral("OppHenk"));
  Edit->SetIndex(1);
  int ilmoitukset = 0;
  bool viimeksi = false;
  Edit->OnKenttaChange = [&](TObject*, bool Changed) {
    ++ilmoitukset;
    viimeksi = Changed;
  };
  struct Tapaus {
    int32_t Kentta;
    QByteArray Uusi, Vanha;
    // Muuta carries out the edit in the way that suits the control: through its edit box, its
    // check box or its raw data. Called with false it must restore exactly the bytes in Vanha, or
    // the entry would not disappear.
    std::function<void(TCaptionControl*, bool)> Muuta;  // false: back to the loaded value
  };
  const Tapaus tapaukset[] = {
      {4, "Ainikki", "Aino",
       [](TCaptionControl* c, bool uusi) {
         auto* e = dynamic_cast<TQuorEdit*>(c);
         // A failing ASSERT leaves only this lambda, not the test. The entry count checked right
         // after the call then fails, because no edit was made.
         ASSERT_TRUE(e);
         e->Edit(0)->SetText(uusi ? QStringLiteral("Ainikki") : QStringLiteral("Aino"));
       }},
      {10, "", "1",
       [](TCaptionControl* c, bool uusi) {
         auto* b = dynamic_cast<TQuorCheckBox*>(c);
         ASSERT_TRUE(b);
         // The box is ticked on the loaded card, so the edit clears it: uusi true becomes
         // SetChecked(false). A cleared box is recorded as an empty value against the old "1", not
         // as "0".
         b->Box(0)->SetChecked(!uusi);
       }},
      {6, QByteArray(1, '\x01'), QByteArray(1, '\x02'),
       [](TCaptionControl* c, bool uusi) { c->ChangeData(QByteArray(1, uusi ? '\x01' : '\x02')); }},
      {20, "Uusi osoite", "Kauppakatu 1",
       [](TCaptionControl* c, bool uusi) { c->ChangeData(uusi ? QByteArray("Uusi osoite") : QByteArray("Kauppakatu 1")); }},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Kentta);
    TCaptionControl* c = C(t.Kentta);
    ASSERT_TRUE(c);
    t.Muuta(c, true);
    TMuutosList* lista = Edit->Muutokset()->MuutosLista();
    // Exactly one entry is expected in every round because each round ends by editing back. A
    // leftover from an earlier field would show here as a count of 2.
    ASSERT_EQ(lista->Count(), 1);
    EXPECT_EQ(lista->Items(0)->Kentta, t.Kentta);
    EXPECT_EQ(lista->Items(0)->Tieto, t.Uusi);
    EXPECT_EQ(lista->Items(0)->OldTieto, t.Vanha);
    EXPECT_TRUE(Edit->IsChanged());
    // viimeksi holds the flag of the latest notice. It is false at the start and again after each
    // edit back, so true here proves that this edit sent a notice of its own.
    EXPECT_TRUE(viimeksi);
    EXPECT_EQ(Edit->NykKortti()->Get(t.Kentta), t.Uusi) << "the current card follows";
    EXPECT_EQ(Edit->kortti()->Get(t.Kentta), t.Vanha) << "the loaded card stays";
    t.Muuta(c, false);
    EXPECT_EQ(lista->Count(), 0);
    EXPECT_FALSE(Edit->IsChanged());
    EXPECT_FALSE(viimeksi);
  }
  EXPECT_GT(ilmoitukset, 0);
}

// Without a control there is nothing to remember the old value, so it is taken from the loaded
// card before that is overwritten. With a control, the control does the recording, and the editor
// must not add a second entry for the same edit.
TEST_F(HenkEditTest, ChangeFieldDataWithoutAControlRecordsTheLoadedValueAsOld) {
  Store().Put(QStringLiteral("OppHenk"), 1, {{2, "Aalto"}, {77, "vanha"}});
  Nayta(QStringLiteral("OppHenk"));
  Edit->SetIndex(1);
  Edit->ChangeFieldData(77, "uusi");
  TMuutosList* lista = Edit->Muutokset()->MuutosLista();
  ASSERT_EQ(lista->Count(), 1);
  EXPECT_EQ(lista->Items(0)->Kentta, 77);
  EXPECT_EQ(lista->Items(0)->Tieto, QByteArray("uusi"));
  EXPECT_EQ(lista->Items(0)->OldTieto, QByteArray("vanha"));
  EXPECT_EQ(Edit->kortti()->Get(77), QByteArray("uusi")) << "both buffers change";
  EXPECT_EQ(Edit->NykKortti()->Get(77), QByteArray("uusi"));

  Edit->ChangeFieldData(2, "Aalto-Berg");
  ASSERT_EQ(lista->Count(), 2) << "a field with a control: recorded once, by the control";
  // Entries stand in the order of the edits, so field 77 is at 0 and field 2 at 1.
  EXPECT_EQ(lista->Items(1)->OldTieto, QByteArray("Aalto"));

  // The receiving set is given the editor's register before the changes are collected into it.
  // Collecting does not empty the source, so clearing the editor's set is a separate step.
  TMuutokset paa;
  paa.SetKanta(Edit->Kanta());
  Edit->GetChanges(&paa);
  EXPECT_EQ(paa.Count(), 2);
  EXPECT_EQ(Edit->Muutokset()->Count(), 2) << "the editor's own set stays";
  // Clearing drops the records without undoing the edits: the field keeps its new text, and that
  // text becomes the value later edits are compared with.
  Edit->ClearMuutokset();
  EXPECT_FALSE(Edit->IsChanged());
  EXPECT_EQ(C(2)->GetOldData(), QByteArray("Aalto-Berg")) << "the current value is now the saved one";
}

// Rebuilding the fields reads the card again, which would lose unsaved edits. UpdateFields
// therefore only sets the pending flag while there are changes, and does the rebuild when called
// with an empty change set.
TEST_F(HenkEditTest, ARightsChangeWaitsForTheSaveWhileChangesAreUnsaved) {
  Nayta(QStringLiteral("OppHenk"));
  Edit->SetIndex(1);
  // This pointer serves only to compare identity before the rebuild. After the second UpdateFields
  // the control is fetched again with C, since the old one may be gone.
  TCaptionControl* ennen = C(2);
  Edit->ChangeFieldData(4, "Ainikki");
  Edit->UpdateFields();
  EXPECT_TRUE(Edit->KayttajaRyhmaChangePending());
  EXPECT_EQ(C(2), ennen) << "nothing rebuilt";
  Edit->ClearMuutokset();
  Edit->UpdateFields();
  EXPECT_FALSE(Edit->KayttajaRyhmaChangePending());
  EXPECT_EQ(RiviTeksti(C(2)), QStringLiteral("Aalto")) << "rebuilt and the card read again";
}

// The host window's read-only flag keeps every field but the summaries
// shut; a small register window as the parent decides alone.
TEST_F(HenkEditTest, AReadOnlyHostKeepsTheFieldsShut) {
  auto* isanta = new TTestIsanta(Form);
  isanta->ReadOnlyFlag = true;
  Edit->SetRekRuutu(isanta);
  Nayta(QStringLiteral("OppHenk"));
  Edit->SetIndex(1);
  EXPECT_TRUE(Edit->ReadOnly());
  EXPECT_FALSE(C(8)->EnabledStatus());
  EXPECT_TRUE(C(1000001)->EnabledStatus());
  // The field is disabled and still counts as permitted, so the permission of the field and the
  // window's read-only flag are two separate answers.
  EXPECT_TRUE(Edit->KenttaSallittu(C(8), false)) << "writable but for the window";

  auto* pieni = new TTestIsanta(Form);
  pieni->Pieni = true;
  Edit->SetParent(pieni);
  // The first host is still set and still read-only, so false can come only from the small window
  // that is now the parent.
  EXPECT_FALSE(Edit->ReadOnly()) << "the small window as the parent decides";
  // Another card is opened so that the enabled state of the fields is worked out again under the
  // new parent.
  Edit->SetIndex(2);
  EXPECT_TRUE(C(8)->EnabledStatus());
  pieni->ReadOnlyFlag = true;
  EXPECT_TRUE(Edit->ReadOnly());
  // The editor returns to the form, so it does not end the test as a child of the small window.
  Edit->SetParent(Form);
}

// Tab orders run by top, then left edge; the first of them takes the focus
// when the user may write it.
TEST_F(HenkEditTest, TabOrdersFollowTheLayoutAndTheFirstFieldTakesTheFocus) {
  // Only a control in a shown window can take the focus, so the form has to be visible well before
  // FocusFirst.
  Form->Show();
  Nayta(QStringLiteral("OppHenk"));
  Edit->SetIndex(1);
  const std::vector<TCaptionControl*> jarjestys = Edit->SortedControls(Edit->ActiveScrollBox());
  QList<int32_t> kentat;
  for (TCaptionControl* c : jarjestys) kentat << c->Kentta();
  EXPECT_EQ(kentat.mid(0, 7), QList<int32_t>({2, 3, 4, 1000001, 60007, 5, 7}));
  for (size_t i = 0; i < jarjestys.size(); ++i) EXPECT_EQ(jarjestys[i]->TabOrder(), static_cast<int>(i));
  // The argument is a tab order, not a field number. In the list above, place 5 counted from 0
  // happens to hold field 5; place 4 holds field 60007.
  EXPECT_EQ(Edit->FindTabControl(5), C(5));
  Edit->FocusFirst();
  Application->ProcessMessages();
  EXPECT_TRUE(dynamic_cast<TQuorEdit*>(C(2))->Edit(0)->Focused());

  Edit->ChangeTab(2);
  EXPECT_EQ(Edit->ActivePageIndex(), 2);
  EXPECT_EQ(Edit->FindTabControl(0), C(40)) << "the tab orders of the page shown";
}

// The card just read may be amended by the host before the fill; one field
// can be read again from the server without a change record.
TEST_F(HenkEditTest, TheHostMayAmendTheCardReadAndOneFieldIsReadAgain) {
  Nayta(QStringLiteral("OppHenk"));
  // The hook runs after the card has arrived and before the controls are filled. What it adds must
  // therefore appear both in the control and in the current card.
  Edit->OnReadNewData = [](TObject*, TRekKortti* k) { k->Add(22, "050 000 0000"); };
  Edit->SetIndex(1);
  EXPECT_EQ(C(22)->GetLineText(0), QStringLiteral("050 000 0000"));
  EXPECT_EQ(Edit->NykKortti()->Get(22), QByteArray("050 000 0000"));
  // The hook is removed so that what follows shows the server's data unamended.
  Edit->OnReadNewData = nullptr;

  // The stored card changes while the editor has it open. The editor cannot know the new value of
  // field 4 until it asks, so seeing it proves a fresh read.
  Store().Put(QStringLiteral("OppHenk"), 1, {{2, "Aalto"}, {4, "Ainikki"}});
  FServer.ClearRequests();
  Edit->UpdateField(4);
  // The logged command names have four characters, so the trailing space is part of this one. A
  // single GET also shows that the whole card was not read again.
  EXPECT_EQ(Vaihdot(), QStringList({"GET "}));
  EXPECT_EQ(C(4)->GetLineText(0), QStringLiteral("Ainikki"));
  EXPECT_EQ(C(4)->GetOldData(), QByteArray("Ainikki")) << "shown as the loaded value";
  EXPECT_FALSE(Edit->IsChanged());
  FServer.ClearRequests();
  Edit->UpdateField(77);
  EXPECT_TRUE(FServer.Requests().empty()) << "no control, nothing asked";
}
