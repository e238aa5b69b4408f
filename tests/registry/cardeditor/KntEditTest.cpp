// The field-layout editor window: its title, start page, catalogue filters,
// retired fields, find and the questions when it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/QuorTree.h"
#include "controls/kysyrivi.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "platform/ActnList.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "registry/cardeditor/HenkEditTestSupport.h"
#include "registry/cardeditor/KntEdit.h"
#include "registry/webforms/KasittelysaantoRuutu.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

// Drives a real editor window on registers made up in memory and checks what the user would see:
// catalogue tree, card editor controls, window title and dialogs. Avaa builds the editor into the
// fixture's one Editori slot and shows it without a modal loop, so a test can click its buttons
// and menus directly. Dialogs opened by those clicks are answered from Script, where the expected
// answer has to be queued before the click that opens the dialog. Puu turns the tree into lines of
// text, which makes filter results comparable in one assertion. Changes are judged through
// LaskeCrc and through the questions Close asks.
TFakeKentta Kentta(int32_t Nro, int32_t Tyyppi, const QString& Nimi, const QString& Aihe = QString(),
                   int32_t Leader = 0) {
  TFakeKentta k = Maar(Nro, Tyyppi, Nimi);
  k.Aihe = Aihe;
  k.Leader = Leader;
  return k;
}

class KntEditTest : public THenkEditFixture {
 protected:
  // The editor is hidden and destroyed before the base fixture tears down, so the window does not
  // outlive the register and script that the base set up.
  void TearDown() override {
    // Editori is null when a test ended before its first Avaa.
    if (Editori) Editori->SetVisible(false);
    Editori.reset();
    THenkEditFixture::TearDown();
  }

  // The editor shown on register Kanta (not modally: the test drives it).
  TKenttaEditori* Avaa(TKanta* Kanta, int DefTab = 0, bool Arviointi = false) {
    // The assignment destroys the editor of an earlier Avaa without calling Close on it, so no
    // save question is involved. Pointers taken from that earlier editor or its card editor are
    // dangling afterwards; read what you need from them before opening again.
    if (Arviointi)
      Editori = std::make_unique<TArviointiKenttaEditori>(nullptr);
    else
      Editori = std::make_unique<TRekisteriKenttaEditori>(nullptr);
    // The start index goes in before the register and before Show, because the tests read the
    // active page straight after Avaa returns.
    Editori->SetDefTabIndex(DefTab);
    Editori->SetKanta(Kanta);
    Editori->Show();
    return Editori.get();
  }

  // The catalogue as "subject: field, field" lines in tree order; a subject
  // node shown expanded is marked "+".
  QStringList Puu() const {
    QStringList out;
    // First is the root node; its children are the subjects, and their children are the fields.
    TQuorNode* juuri = Editori->KenttaPuu->Items()->First;
    // A tree without a root gives an empty list, not a list with an empty line.
    if (!juuri) return out;
    for (TQuorNode* a : juuri->Children) {
      QStringList kentat;
      for (TQuorNode* k : a->Children) {
        // A node that is not a TChkQuorNode has no check state and is written as its bare caption.
        auto* c = dynamic_cast<TChkQuorNode*>(k);
        // In these tests "[x]" turns up on fields that have a place in the layout, so the expected
        // lines also show which fields are placed.
        kentat << k->Caption() + (c && c->ChkState() == cbChecked ? QStringLiteral("[x]") : QString());
      }
      // Collapsed() reads the other way round from its name here: it is true for a subject whose
      // fields are showing. Assertions on Parent()->Collapsed() further down therefore check that
      // the subject was opened.
      out << a->Caption() + (a->Collapsed() ? QStringLiteral("+") : QString()) + QStringLiteral(": ") +
                 kentat.join(QStringLiteral(", "));
    }
    return out;
  }

  // Null when no node is selected, so callers assert on it before reading the caption.
  TQuorNode* Valittu() const { return Editori->KenttaPuu->Selected(); }

  // "Etsi kenttä..." answered with Teksti; Ilmoitus: the notice expected
  // after it (none when empty).
  void Etsi(const QString& Teksti, const QString& Ilmoitus = QString()) {
    // The answer is queued first because the click below runs the dialog to its end before
    // returning.
    Script.ExpectModal(QStringLiteral("Anna hakusana"), [Teksti](TCustomForm& f) {
      // The cast is to a reference, so another form under the same title throws std::bad_cast and
      // is not mistaken for the search prompt.
      auto& q = dynamic_cast<TKysyNimi&>(f);
      q.SetLineText(Teksti);
      q.SetResult(true);
      return mrOk;
    });
    // Queued after the prompt, since the notice appears only once the search has run.
    if (!Ilmoitus.isEmpty()) Kysymys(Ilmoitus, true, IDI_INFORMATION);
    Editori->EtsiKentta->Click();
  }

  // The find's notices come in the question dialog: the one titled Otsikko
  // with that icon, answered Yes (or OK) or No.
  void Kysymys(const QString& Otsikko, bool Kylla, int Ikoni) {
    // The handler runs later, when the dialog opens and Kysymys has already returned, so it
    // captures its arguments by value.
    Script.ExpectModal(Otsikko, [=](TCustomForm& Form) {
      auto* r = dynamic_cast<TOptionRequForm*>(&Form);
      EXPECT_NE(r, nullptr) << "not the question dialog: " << Otsikko.toStdString();
      // The expectation above does not stop the handler, so it leaves here before r is used;
      // mrCancel lets the dialog end.
      if (!r) return static_cast<int>(mrCancel);
      EXPECT_EQ(r->Icon(), Ikoni);
      // A notice shows no Yes button; then Ok is pressed and Kylla plays no part.
      if (r->Yes && r->Yes->Visible())
        (Kylla ? r->Yes : r->No)->Click();
      else
        r->Ok->Click();
      // The button's click has set the form's modal result; passing it on gives the editor the
      // same answer as a user's click would.
      return r->ModalResult();
    });
  }

  std::unique_ptr<TKenttaEditori> Editori;
};

TEST_F(KntEditTest, OpensOnTheRegisterWithItsCardEditorInLayoutMode) {
  TKanta* k = Rekisteri(QStringLiteral("knttesti"), {Maar(1, 0, QStringLiteral("Sukunimi"))}, {QStringLiteral("Tiedot")},
                        {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8)});
  Avaa(k);
  // Fatal, because the lines below dereference the card editor.
  ASSERT_NE(Editori->henkedit(), nullptr);
  EXPECT_TRUE(Editori->henkedit()->EditMode());
  EXPECT_EQ(Editori->henkedit()->KenttaEditori(), Editori.get());
  EXPECT_NE(Editori->henkedit()->FindControl(1), nullptr);
  EXPECT_EQ(Editori->henkedit()->Parent(), Editori->HenkEditPnl);
}

TEST_F(KntEditTest, TitleNamesTheRegisterUnlessItsNameIsHide) {
  struct Tapaus {
    const char* Nimi;
    const char* Lokalisoitu;
    const char* Otsikko;
  };
  for (const Tapaus& t : {Tapaus{"kntpiilo", "hide", "Kenttäeditori"},
                          Tapaus{"kntnakyva", "Testirekisteri", "Kenttäeditori - Testirekisteri"}}) {
    const QString nimi = QString::fromUtf8(t.Nimi);
    const QString lok = QString::fromUtf8(t.Lokalisoitu);
    // Adding the register by hand gives it the localized name under test. The editor compares that
    // name, not the register's own: "kntpiilo" is left out of the title because its localized name
    // is "hide".
    FKannat.AddKanta(nimi, lok, lok, lok, 1, 1);
    TKanta* k = Rekisteri(nimi, {Maar(1, 0, QStringLiteral("Nimi"))}, {QStringLiteral("Tiedot")},
                          {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8)});
    Avaa(k);
    EXPECT_EQ(Editori->Caption(), QString::fromUtf8(t.Otsikko)) << t.Nimi;
  }
}

TEST_F(KntEditTest, StartPageCountsOnlyPagesWithFields) {
  // Page 1 ("Tyhjä") has no fields: the opener's index 2 is the fourth page.
  TKanta* k = Rekisteri(QStringLiteral("kntsivut"),
                        {Maar(1, 0, QStringLiteral("A")), Maar(2, 0, QStringLiteral("B")),
                         Maar(3, 0, QStringLiteral("C"))},
                        {QStringLiteral("Yksi"), QStringLiteral("Tyhjä"), QStringLiteral("Kolme"),
                         QStringLiteral("Neljä")},
                        {Alu(1, QStringLiteral("Yksi"), QStringLiteral("txt"), 8, 8),
                         Alu(2, QStringLiteral("Kolme"), QStringLiteral("txt"), 8, 8),
                         Alu(3, QStringLiteral("Neljä"), QStringLiteral("txt"), 8, 8)});
  struct Tapaus {
    int DefTab;
    int Sivu;
  };
  // The pages are 0 Yksi, 1 Tyhjä, 2 Kolme and 3 Neljä. Counting only pages with fields gives
  // Yksi, Kolme, Neljä, so index 0 opens page 0, index 1 opens page 2 and index 2 opens page 3.
  for (const Tapaus& t : {Tapaus{0, 0}, Tapaus{1, 2}, Tapaus{2, 3}}) {
    Avaa(k, t.DefTab);
    // The empty page still exists in the card editor; it is skipped only when the start index is
    // counted.
    ASSERT_EQ(Editori->henkedit()->PageCount(), 4);
    EXPECT_EQ(Editori->henkedit()->ActivePageIndex(), t.Sivu) << t.DefTab;
    EXPECT_EQ(Editori->henkedit()->Pages(t.Sivu)->Caption(), Editori->henkedit()->Pages(t.Sivu)->Caption());
  }
  // The grading editor takes the index as given.
  Avaa(k, 2, true);
  // The same index 2 on the same register meant page 3 in the loop above; here it stays 2.
  EXPECT_EQ(Editori->AloitusSivu(), 2);
  // -1 from the opener is page 0.
  Editori->SetDefTabIndex(-1);
  EXPECT_EQ(Editori->DefTabIndex(), 0);
}

TEST_F(KntEditTest, TypeFilterMuutShowsButtonsReferencesAndTheRarerKinds) {
  struct Tapaus {
    int32_t Tyyppi;
    bool Muut;
  };
  // The second value tells whether the type belongs under "Muut". The types are picked around the
  // borders: 7 and 8, 9 and 10, 17 and 18.
  const std::vector<Tapaus> tapaukset = {{-2, false}, {-1, false}, {0, false},  {3, false},  {7, false},
                                         {8, true},   {9, true},   {10, false}, {17, false}, {18, true},
                                         {19, true},  {50, true},  {52, true},  {53, true}};
  std::vector<TFakeKentta> kentat;
  // Adding 100 keeps the field numbers positive and distinct also for the pointer types: -2
  // becomes field 98 and 53 becomes field 153.
  for (const Tapaus& t : tapaukset)
    kentat.push_back(Kentta(100 + t.Tyyppi, t.Tyyppi, QStringLiteral("T%1").arg(t.Tyyppi), QStringLiteral("Aihe")));
  Avaa(Rekisteri(QStringLiteral("knttyypit"), kentat, {QStringLiteral("Tiedot")}, {}));
  // The filter's value is the position in TyyppiValinnat counted from one. That list has 20
  // entries with "Muut" last, so 20 picks "Muut", and 1 picks the empty first entry, which means
  // no filter.
  Editori->TyyppiFiltteri()->ChangeData(IntToVarRaw(20));
  const QString puu = Puu().join(QLatin1Char('\n'));
  for (const Tapaus& t : tapaukset) {
    const QString nimi = QStringLiteral("T%1").arg(t.Tyyppi);
    // Splitting at ": " and ", " compares whole names and not parts of them. It relies on the
    // fields sharing one subject, so the tree is a single line, and on none being placed, so no
    // name carries "[x]".
    EXPECT_EQ(puu.split(QRegularExpression(QStringLiteral("[:,] "))).contains(nimi), t.Muut) << t.Tyyppi << "\n"
                                                                                             << puu.toStdString();
  }
  // Back to no type filter: everything again, subjects collapsed.
  Editori->TyyppiFiltteri()->ChangeData(IntToVarRaw(1));
  EXPECT_EQ(Puu().size(), 1);
  // Names are separated by commas, so the 14 fields make 13 of them.
  EXPECT_EQ(Puu().first().count(QLatin1Char(',')), static_cast<int>(tapaukset.size()) - 1);
  EXPECT_FALSE(Puu().first().startsWith(QStringLiteral("Aihe+")));
}

TEST_F(KntEditTest, TypeNamesOfTheCatalogue) {
  struct Tapaus {
    int32_t Tyyppi;
    const char* Nimi;
  };
  // A multi-row type is mostly its single-row type plus ten (0 and 10, 9 and 19), but the pointers
  // are -1 and -2. Numbers without a name, such as 20 and 51, give an empty string.
  for (const Tapaus& t : {Tapaus{-2, "Monirivinen osoitin"}, Tapaus{-1, "Osoitin"}, Tapaus{0, "Teksti"},
                          Tapaus{10, "Monirivinen teksti"}, Tapaus{14, "Monirivinen pvm"}, Tapaus{9, "Viitenumerokenttä"},
                          Tapaus{19, "Monirivinen viitenumerokenttä"}, Tapaus{53, "Optioryhmä"}, Tapaus{51, ""},
                          Tapaus{20, ""}})
    EXPECT_EQ(TKenttaEditori::TyyppiNimi(t.Tyyppi), QString::fromUtf8(t.Nimi)) << t.Tyyppi;
  const QStringList valinnat = TKenttaEditori::TyyppiValinnat();
  // An empty entry first, "Muut" last and 18 type names between them. A position is not a type
  // number: type 10, "Monirivinen teksti", is at index 11. Adding or removing an entry also shifts
  // the value the type filter uses for "Muut".
  ASSERT_EQ(valinnat.size(), 20);
  EXPECT_EQ(valinnat.first(), QString());
  EXPECT_EQ(valinnat.at(1), QStringLiteral("Monirivinen osoitin"));
  EXPECT_EQ(valinnat.at(11), QStringLiteral("Monirivinen teksti"));
  EXPECT_EQ(valinnat.last(), QStringLiteral("Muut"));
}

TEST_F(KntEditTest, NameFilterFindsByPartOfTheNameAndOpensEverySubject) {
  Avaa(Rekisteri(QStringLiteral("kntnimet"),
                 {Kentta(1, 0, QStringLiteral("Sukunimi"), QStringLiteral("Perustiedot")),
                  Kentta(2, 0, QStringLiteral("Osoite"), QStringLiteral("Yhteystiedot")),
                  Kentta(3, 0, QStringLiteral("Kutsumanimi"), QStringLiteral("Perustiedot")),
                  Kentta(4, 0, QStringLiteral("Huoltajan NIMI"), QStringLiteral("Yhteystiedot")),
                  Kentta(5, 0, QStringLiteral("Muu"))},
                 {QStringLiteral("Tiedot")}, {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8)}));
  // Subjects and fields come sorted by name, not in the order of their numbers. Field 5 was given
  // no subject and is listed under "Muut kentät".
  EXPECT_EQ(Puu(), (QStringList{QStringLiteral("Muut kentät: Muu"),
                                QStringLiteral("Perustiedot: Kutsumanimi, Sukunimi[x]"),
                                QStringLiteral("Yhteystiedot: Huoltajan NIMI, Osoite")}));
  // The spaces round the text are dropped and case is ignored, so "Huoltajan NIMI" matches too.
  // "Muu" does not, and its subject disappears along with it.
  Editori->NimiFiltteri()->SetText(QStringLiteral(" nimi "));
  EXPECT_EQ(Puu(), (QStringList{QStringLiteral("Perustiedot+: Kutsumanimi, Sukunimi[x]"),
                                QStringLiteral("Yhteystiedot+: Huoltajan NIMI")}));
  Editori->NimiFiltteri()->SetText(QString());
  EXPECT_EQ(Puu().size(), 3);
  // "Muut kentät" is back as the first line, so "Perustiedot" is at index 1.
  EXPECT_FALSE(Puu().at(1).startsWith(QStringLiteral("Perustiedot+")));
}

TEST_F(KntEditTest, RetiredFieldsArePlacedUnderOldFieldsAndOfferedForRemovalOnce) {
  // The "/hide" ending of the subject is what makes fields 2 and 3 retired. Only field 2 gets a
  // place in the layout, which decides whether a retired field is listed.
  TKanta* k = Rekisteri(QStringLiteral("kntvanhat"),
                        {Kentta(1, 0, QStringLiteral("Sukunimi"), QStringLiteral("Perustiedot")),
                         Kentta(2, 0, QStringLiteral("Vanha osoite"), QStringLiteral("Yhteystiedot/hide")),
                         Kentta(3, 0, QStringLiteral("Vanha puhelin"), QStringLiteral("Yhteystiedot/hide"))},
                        {QStringLiteral("Tiedot")},
                        {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8),
                         Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 48)});
  Avaa(k);
  // The placed one is listed apart; the one not placed is not listed.
  EXPECT_EQ(Puu(), (QStringList{QStringLiteral("Perustiedot: Sukunimi[x]"),
                                QStringLiteral("Vanhat kentät: Vanha osoite[x]")}));
  // Filling again (a filter on and off) neither lists the other nor
  // offers the placed one twice.
  Editori->NimiFiltteri()->SetText(QStringLiteral("vanha"));
  Editori->NimiFiltteri()->SetText(QString());
  EXPECT_EQ(Puu().size(), 2);
  // The removal list is built afresh on each fill; if it were appended to, the three fills so far
  // would have left field 2 in it more than once.
  ASSERT_EQ(Editori->PoistoKentat().size(), 1u);

  // Cancel keeps the window open with the field placed.
  Script.ExpectMessage(QStringLiteral("Poistetaanko vanhat kentät?"), IDCANCEL);
  // Close asks about the retired fields before anything else, and Cancel there ends the closing,
  // so no save question is queued for this round.
  Editori->Close();
  EXPECT_TRUE(Editori->Visible());
  const QString teksti = Script.LastMessage().Text;
  // The count, not mere presence, shows that the refilled tree did not add the name to the
  // question a second time.
  EXPECT_EQ(teksti.count(QStringLiteral("   - Vanha osoite")), 1) << teksti.toStdString();
  EXPECT_FALSE(teksti.contains(QStringLiteral("Vanha puhelin")));
  EXPECT_NE(Editori->henkedit()->FindControl(2), nullptr);

  // Yes removes it; that is a change, so the save question follows.
  Script.ExpectMessage(QStringLiteral("Poistetaanko vanhat kentät?"), IDYES);
  // The two answers are used in the order they are queued: first the removal, then the saving it
  // makes necessary.
  Script.ExpectMessage(QStringLiteral("Tallennetaanko?"), IDNO);
  Editori->Close();
  EXPECT_FALSE(Editori->Visible());
  // Closing only hides the window; Editori still owns it, so its card editor can be inspected. The
  // control is gone from there although the answer to saving was No.
  EXPECT_EQ(Editori->henkedit()->FindControl(2), nullptr);
  EXPECT_NE(Editori->henkedit()->FindControl(1), nullptr);
  EXPECT_FALSE(Editori->Saved());
}

TEST_F(KntEditTest, FindExactNameFirstThenPartsAndAsksAtTheEnd) {
  // "Nimi" leads a table (its node reads "Nimi (määräävä)").
  Avaa(Rekisteri(QStringLiteral("knthaku"),
                 {Kentta(1, 0, QStringLiteral("Etunimi"), QStringLiteral("A")),
                  Kentta(2, 0, QStringLiteral("Nimi"), QStringLiteral("B")),
                  Kentta(3, 0, QStringLiteral("Nimen lisä"), QStringLiteral("B"), 2),
                  Kentta(4, 0, QStringLiteral("Sukunimi"), QStringLiteral("C")),
                  Kentta(5, 0, QStringLiteral("Osoite"), QStringLiteral("C"))},
                 {QStringLiteral("Tiedot")},
                 {Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8),
                  Alu(3, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 48)}));
  // There is nothing to continue from before the first search.
  EXPECT_FALSE(Editori->EtsiSeuraava->Enabled());
  // The leading space and the case do not matter. The exact name wins over "Etunimi", which
  // contains the text and comes earlier in the tree, and it is matched against the field's name,
  // not the node's caption with its "(määräävä)" ending.
  Etsi(QStringLiteral(" NIMI"));
  ASSERT_NE(Valittu(), nullptr);
  EXPECT_EQ(Valittu()->Caption(), QStringLiteral("Nimi (määräävä)"));
  EXPECT_TRUE(Valittu()->Parent()->Collapsed());
  EXPECT_TRUE(Editori->EtsiSeuraava->Enabled());
  // The hit's control is painted in the attention colour.
  ASSERT_NE(Editori->KorostettavaControl(), nullptr);
  EXPECT_EQ(Editori->KorostettavaControl()->Kentta(), 2);
  EXPECT_TRUE(Editori->KorostettavaControl()->PaintAttentionColor());

  // Find next: containment from the start, the exact hit skipped once;
  // then on in tree order.
  const QStringList odotetut{QStringLiteral("Etunimi"), QStringLiteral("Nimi (määräävä)"),
                             QStringLiteral("Sukunimi")};
  // "Nimi" comes up a second time because this round looks for names containing the text, starting
  // from the top. "Nimen lisä" and "Osoite" are passed over, as neither contains "nimi".
  for (const QString& o : odotetut) {
    Editori->EtsiSeuraava->Click();
    ASSERT_NE(Valittu(), nullptr);
    EXPECT_EQ(Valittu()->Caption(), o);
  }
  // An unplaced hit clears the attention colour.
  EXPECT_EQ(Editori->KorostettavaControl(), nullptr);
  // "Sukunimi" is in the catalogue but has no control in the layout, so there is no placed field
  // to point at.
  EXPECT_EQ(Editori->KenttaIndex(), -1);

  // At the end: No stops, Yes starts over (Ctrl+N as a person types it).
  Kysymys(QStringLiteral("Haku on lopussa"), false, IDI_QUESTION);
  QWidget* ikkuna = Editori->Widget();
  // The window is activated and the events are run so that the focus has settled before the key is
  // sent; with no focused widget the key goes to the window itself.
  ikkuna->activateWindow();
  QApplication::processEvents();
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : ikkuna, Qt::Key_N, Qt::ControlModifier);
  // Lets whatever the key press left in the queue finish before the results are read.
  Application->ProcessMessages();
  EXPECT_FALSE(Editori->EtsiSeuraava->Enabled());
  EXPECT_EQ(Valittu()->Caption(), QStringLiteral("Sukunimi"));
  // The answer No disabled the command, so it is enabled by hand to reach the same question again
  // and answer Yes.
  Editori->EtsiSeuraava->SetEnabled(true);
  Kysymys(QStringLiteral("Haku on lopussa"), true, IDI_QUESTION);
  Editori->EtsiSeuraava->Click();
  // Starting over goes back to the top of the tree, where "Etunimi" is the first name containing
  // the text.
  EXPECT_EQ(Valittu()->Caption(), QStringLiteral("Etunimi"));

  // No exact name: the first containing one; nothing at all: the notice.
  Etsi(QStringLiteral("nime"));
  // "Etunimi" comes earlier but contains "nimi", not "nime", so the first hit is in subject B.
  EXPECT_EQ(Valittu()->Caption(), QStringLiteral("Nimen lisä"));
  Etsi(QStringLiteral("puhelin"), QStringLiteral("Kentän nimiä ei löytynyt"));
  EXPECT_FALSE(Editori->EtsiSeuraava->Enabled());
}

TEST_F(KntEditTest, FindClearsTheFilters) {
  Avaa(Rekisteri(QStringLiteral("kntsuodhaku"),
                 {Kentta(1, 0, QStringLiteral("Sukunimi"), QStringLiteral("A")),
                  Kentta(2, 4, QStringLiteral("Syntymäaika"), QStringLiteral("A"))},
                 {QStringLiteral("Tiedot")}, {}));
  // The filter hides "Sukunimi", so the search below can select its node only if the filters are
  // emptied first.
  Editori->NimiFiltteri()->SetText(QStringLiteral("aika"));
  ASSERT_EQ(Puu(), (QStringList{QStringLiteral("A+: Syntymäaika")}));
  Etsi(QStringLiteral("sukunimi"));
  EXPECT_EQ(Editori->NimiFiltteri()->Text(), QString());
  ASSERT_NE(Valittu(), nullptr);
  EXPECT_EQ(Valittu()->Caption(), QStringLiteral("Sukunimi"));
}

TEST_F(KntEditTest, SavingAndClosingAsksNothingAMovedControlAsks) {
  const std::vector<TFakeKentta> kentat{Maar(1, 0, QStringLiteral("Sukunimi")), Maar(2, 0, QStringLiteral("Etunimi"))};
  const std::vector<TFakeAsettelu> paikat{Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8),
                                          Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 48)};
  // Unchanged: closing asks nothing.
  Avaa(Rekisteri(QStringLiteral("kntsulje"), kentat, {QStringLiteral("Tiedot")}, paikat));
  Editori->Sulje->Click();
  EXPECT_FALSE(Editori->Visible());
  EXPECT_FALSE(Editori->Saved());

  // Moved, then "Tallenna": saved and closed without a question.
  Avaa(Rekisteri(QStringLiteral("kntsulje"), kentat, {QStringLiteral("Tiedot")}, paikat));
  // Sixteen pixels to the right are enough to count as a change, so the missing question below
  // comes from the button, not from an unchanged layout.
  Editori->henkedit()->FindControl(2)->SetLeft(Editori->henkedit()->FindControl(2)->Left() + 16);
  Editori->Tallenna->Click();
  EXPECT_FALSE(Editori->Visible());
  EXPECT_TRUE(Editori->Saved());

  struct Tapaus {
    int Vastaus;
    bool Auki;
    bool Tallennettu;
  };
  // Yes has to stay last: the check after the loop reopens the register and compares it with what
  // this round saved.
  for (const Tapaus& t : {Tapaus{IDCANCEL, true, false}, Tapaus{IDNO, false, false}, Tapaus{IDYES, false, true}}) {
    Avaa(Rekisteri(QStringLiteral("kntsulje"), kentat, {QStringLiteral("Tiedot")}, paikat));
    TCaptionControl* c = Editori->henkedit()->FindControl(1);
    c->SetTop(c->Top() + 120);
    // Only this one question is queued; an unchanged layout would leave it unanswered and
    // LastMessage would not be its text.
    Script.ExpectMessage(QStringLiteral("Tallennetaanko?"), t.Vastaus);
    Editori->Sulje->Click();
    EXPECT_EQ(Script.LastMessage().Text, QStringLiteral("Tallennetaanko muutokset?"));
    EXPECT_EQ(Editori->Visible(), t.Auki) << t.Vastaus;
    EXPECT_EQ(Editori->Saved(), t.Tallennettu) << t.Vastaus;
  }
  // The next opening shows the field where it was saved.
  const int top = Editori->henkedit()->FindControl(1)->Top();
  // The register is looked up and not built again with Rekisteri, which would be given the
  // original places. The expected top is read before this line, because Avaa destroys the editor
  // it comes from.
  Avaa(FKannat.FindRekByName(QStringLiteral("kntsulje")));
  EXPECT_EQ(Editori->henkedit()->FindControl(1)->Top(), top);
  Editori->Sulje->Click();
}

TEST_F(KntEditTest, ChecksumFollowsTheLayoutAndTheSettingsOfControls) {
  Avaa(Rekisteri(QStringLiteral("kntcrc"), {Maar(1, 0, QStringLiteral("A")), Maar(2, 7, QStringLiteral("B"))},
                 {QStringLiteral("Tiedot"), QStringLiteral("Muut")},
                 {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8),
                  Alu(2, QStringLiteral("Muut"), QStringLiteral("memo"), 8, 8, 200, 80)}));
  THenkEdit* h = Editori->henkedit();
  const uint32_t alku = Editori->LaskeCrc();
  // Calculating the sum changes nothing it depends on, so a second call gives the same value.
  EXPECT_EQ(Editori->LaskeCrc(), alku);
  // Tee makes one change and Peru takes it back, so each round can start from the same sum.
  struct Muutos {
    const char* Mika;
    std::function<void()> Tee, Peru;
  };
  // Field 1 is a one-line text and field 2 a memo on the other page; the height counts for the
  // memo only, so both kinds are needed.
  TCaptionControl* a = h->FindControl(1);
  TCaptionControl* b = h->FindControl(2);
  ASSERT_TRUE(a && b);
  const std::vector<Muutos> muutokset = {
      {"vasen", [&] { a->SetLeft(a->Left() + 8); }, [&] { a->SetLeft(a->Left() - 8); }},
      {"muistion korkeus", [&] { b->SetHeight(b->Height() + 8); }, [&] { b->SetHeight(b->Height() - 8); }},
      {"lukuryhmät", [&] { a->ReadGroups = IntToRaw(5); }, [&] { a->ReadGroups.clear(); }},
      {"pakollinen", [&] { a->SetPakollinen(!a->Pakollinen()); }, [&] { a->SetPakollinen(!a->Pakollinen()); }},
      {"ohje", [&] { a->SetOhjeTeksti(QStringLiteral("x")); }, [&] { a->SetOhjeTeksti(QString()); }},
      {"sivun nimi", [&] { h->Pages(1)->SetCaption(QStringLiteral("Lisää")); },
       [&] { h->Pages(1)->SetCaption(QStringLiteral("Muut")); }},
  };
  // Each round checks both directions: the change alters the sum and taking it back restores
  // exactly the first value. A change left in place would therefore show up in its own round.
  for (const Muutos& m : muutokset) {
    // Peru for the read groups only empties them, which need not be what the control started with,
    // so the original bytes are kept and put back below.
    const QByteArray ryhmat = a->ReadGroups;
    m.Tee();
    EXPECT_NE(Editori->LaskeCrc(), alku) << m.Mika;
    m.Peru();
    if (std::string(m.Mika) == "lukuryhmät") a->ReadGroups = ryhmat;
    EXPECT_EQ(Editori->LaskeCrc(), alku) << m.Mika;
  }
  // The height of a one-line field is not part of it.
  a->SetHeight(a->Height() + 8);
  // The same eight pixels changed the sum when they were added to the memo.
  EXPECT_EQ(Editori->LaskeCrc(), alku);
}

TEST_F(KntEditTest, PageActionsMoveWithinThePages) {
  Avaa(Rekisteri(QStringLiteral("kntsivuliike"),
                 {Maar(1, 0, QStringLiteral("A")), Maar(2, 0, QStringLiteral("B")), Maar(3, 0, QStringLiteral("C"))},
                 {QStringLiteral("Yksi"), QStringLiteral("Kaksi"), QStringLiteral("Kolme")},
                 {Alu(1, QStringLiteral("Yksi"), QStringLiteral("txt"), 8, 8),
                  Alu(2, QStringLiteral("Kaksi"), QStringLiteral("txt"), 8, 8),
                  Alu(3, QStringLiteral("Kolme"), QStringLiteral("txt"), 8, 8)}));
  THenkEdit* h = Editori->henkedit();
  struct Askel {
    TAction* Toiminto;
    int Sivu;
  };
  // The steps run on one editor and build on each other: from page 0 Previous stays at 0, Next
  // goes to 1, Last to 2, Next stays at 2 and First returns to 0. Reordering them changes the
  // expected pages.
  for (const Askel& a : {Askel{Editori->PreviousTabAct, 0}, Askel{Editori->NextTabAct, 1},
                         Askel{Editori->LastTabAct, 2}, Askel{Editori->NextTabAct, 2},
                         Askel{Editori->FirstTabAct, 0}}) {
    a.Toiminto->Execute();
    EXPECT_EQ(h->ActivePageIndex(), a.Sivu) << a.Toiminto->Name().toStdString();
  }
}

TEST_F(KntEditTest, ClickingAControlSelectsItsFieldInTheCatalogue) {
  Avaa(Rekisteri(QStringLiteral("kntklik"),
                 {Kentta(1, 4, QStringLiteral("Syntymäaika"), QStringLiteral("Perustiedot")),
                  Kentta(2, 0, QStringLiteral("Osoite"), QStringLiteral("Yhteystiedot"))},
                 {QStringLiteral("Tiedot")},
                 {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8),
                  Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 48)}));
  TCaptionControl* c = Editori->henkedit()->FindControl(1);
  // The handler is called directly with the control, so no mouse position is involved.
  Editori->HenkEditKenttaClick(c);
  EXPECT_EQ(Editori->SelectedControl(), c);
  EXPECT_EQ(Editori->ValittuTab(), 0);
  ASSERT_NE(Valittu(), nullptr);
  EXPECT_EQ(Valittu()->Caption(), QStringLiteral("Syntymäaika"));
  // The field's subject was closed; selecting the field opens it so that the node can be seen.
  EXPECT_TRUE(Valittu()->Parent()->Collapsed());
  EXPECT_TRUE(Editori->KopioiSivulle->Enabled());
  // The description starts with the name of the field's type, here a date, and ends with its GDPR
  // class after an empty line.
  EXPECT_EQ(Editori->Kuvaus->Text(), QStringLiteral("Pvm.  \r\n\r\nGDPR-luokitus: Yleinen"));
  // A click on a subject clears the description and the selection index.
  Editori->KenttaPuuNodeClick(Editori->KenttaPuu, Valittu()->Parent(), mbLeft);
  EXPECT_EQ(Editori->Kuvaus->Text(), QString());
  EXPECT_EQ(Editori->KenttaIndex(), -1);
}

}  // namespace

namespace {

// The check-rule window reached from the menu: its title, the register and
// the shared rule list it edits; an edit there is a change of the layout.
TEST_F(KntEditTest, CheckRulesOpenInTheRuleWindowAndCountAsAChange) {
  struct Tapaus {
    const char* Nimi;
    bool Arviointi;
    const char* Otsikko;
  };
  // The grading editor names its screen, "Suoritusruutu", in the title, even though its register
  // is given the same localized name as the other one.
  for (const Tapaus& t : {Tapaus{"kntsaannot", false, "Tarkistussäännöt - Sääntörekisteri"},
                          Tapaus{"arvsyota", true, "Tarkistussäännöt - Suoritusruutu"}}) {
    SCOPED_TRACE(t.Nimi);
    const QString nimi = QString::fromUtf8(t.Nimi);
    // A register of this name may already exist; it is added only when the lookup finds none.
    if (!FKannat.FindRekByName(nimi))
      FKannat.AddKanta(nimi, QStringLiteral("Sääntörekisteri"), QStringLiteral("Sääntörekisteri"),
                       QStringLiteral("Sääntörekisteri"), 1, 1);
    TKanta* k = Rekisteri(nimi, {Maar(1, 0, QStringLiteral("A"))}, {QStringLiteral("Tiedot")},
                          {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8)});
    // Recreate reads the register's layout objects again, so the rule list is fetched and filled
    // after it. The same list pointer is later compared with the one the rule window edits.
    SelkarKentat()->Recreate(k);
    TSelkarSaantoList* saannot = SelkarKentat()->Saannot(k);
    ASSERT_NE(saannot, nullptr);
    for (const char* ohje : {"Ensimmäinen", "Toinen"}) {
      auto* s = new TSaantoMaaritys;
      s->SetKoodi(QStringLiteral("K1=\"\""));
      s->SetOhje(QString::fromUtf8(ohje));
      saannot->Add(s);
    }
    TKasittelysaantoAvaaja avaaja;
    Avaa(k, 0, t.Arviointi);
    Editori->SetSaannot(&avaaja);
    // Taken after the two rules are in the list, so the difference below comes from the removal
    // alone.
    const uint32_t ennen = Editori->LaskeCrc();
    // The handler captures by reference; it runs inside the menu click below, while these locals
    // still exist.
    Script.ExpectModal(QString::fromUtf8(t.Otsikko), [&](TCustomForm& f) {
      auto& r = dynamic_cast<TKasittelysaantoRuutu&>(f);
      EXPECT_EQ(r.Caption(), QString::fromUtf8(t.Otsikko));
      EXPECT_EQ(r.SaantoFrame->Kanta(), k);
      EXPECT_EQ(r.SaantoFrame->KasittelySaannot(), saannot);
      EXPECT_EQ(r.SaantoFrame->KasSaannotLst->Items()->Count(), 2);
      // The block on freeing the card editor holds only while the rule window is open; it is
      // checked again as released after the click returns.
      EXPECT_TRUE(Editori->henkedit()->EstaVapautus()) << "the card editor stays while the rules are edited";
      r.SaantoFrame->KasSaannotLst->SetItemIndex(0);
      // The selection was set from code, so the buttons' enabled state is brought up to date
      // before Poista is clicked.
      r.SaantoFrame->EnabloiOikeudet();
      r.SaantoFrame->PoistaBtn->Click();
      return mrOk;
    });
    Editori->MuokkaaSaannotMnu->Click();
    EXPECT_FALSE(Editori->henkedit()->EstaVapautus());
    // The window works on the register's own list, not on a copy, so the removal is visible here
    // at once and "Toinen" moves to index 0.
    ASSERT_EQ(saannot->Count(), 1);
    EXPECT_EQ(saannot->Saanto(0)->Ohje(), QStringLiteral("Toinen"));
    // The rules are part of the sum, which is why closing asks about saving although no control
    // was touched.
    EXPECT_NE(Editori->LaskeCrc(), ennen);
    // Cancel keeps the window open with the change unsaved.
    Script.ExpectMessage(QStringLiteral("Tallennetaanko?"), IDCANCEL);
    Editori->Sulje->Click();
    EXPECT_TRUE(Editori->Visible());
  }
}

// "Järjestä automaattisesti" reaches the card editor and the user's
// setting 200, and is read from there when the window opens.
TEST_F(KntEditTest, AutomaticArrangementIsTheUsersSetting) {
  TClientOikeudet* o = SelkarTalk()->Oikeudet();
  ASSERT_TRUE(o && o->Asetukset());
  const QByteArray ennen = o->Asetukset()->Asetus(200, true);
  // Puts the user's setting back in its destructor, so it is restored also when a fatal assertion
  // leaves the test early.
  struct TPalautus {
    TClientOikeudet* O;
    QByteArray Arvo;
    ~TPalautus() { O->Asetukset()->SetAsetus(200, Arvo, true); }
  } palautus{o, ennen};
  // Written before Avaa, because the window reads the setting when it opens.
  o->Asetukset()->SetAsetus(200, "1", true);
  TKanta* k = Rekisteri(QStringLiteral("kntjarj"), {Maar(1, 0, QStringLiteral("A"))}, {QStringLiteral("Tiedot")},
                        {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8)});
  Avaa(k);
  EXPECT_TRUE(Editori->JarjAutoMnu->Checked());
  EXPECT_TRUE(Editori->henkedit()->JarjestaAutomaattisesti());
  Editori->JarjAutoMnu->Click();
  EXPECT_FALSE(Editori->JarjAutoMnu->Checked());
  EXPECT_FALSE(Editori->henkedit()->JarjestaAutomaattisesti());
  // The click stores the setting at once, without the layout being saved or the window closed.
  EXPECT_EQ(o->Asetukset()->Asetus(200, true), QByteArray("0"));
}

}  // namespace

namespace {

// The grading editor: no page commands and help fields only.
TEST_F(KntEditTest, TheGradingEditorHasNoPageCommandsAndOnlyHelpFields) {
  TKanta* k = Rekisteri(QStringLiteral("kntarv"), {Maar(1, 0, QStringLiteral("A"))}, {QStringLiteral("Tiedot")},
                        {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8)});
  // The same register is opened in both editors, so the differences come from the editor's kind
  // and not from the data.
  for (bool arviointi : {false, true}) {
    SCOPED_TRACE(arviointi);
    Avaa(k, 0, arviointi);
    EXPECT_EQ(Editori->KopioiJokaSivulle->Visible(), !arviointi);
    EXPECT_EQ(Editori->UusiSumma->Visible(), !arviointi);
    EXPECT_EQ(Editori->UusiEhto->Visible(), !arviointi);
    EXPECT_TRUE(Editori->UusiOhje->Visible());
    // With the sum button hidden, the help button takes over its left edge; in the register editor
    // the two stand at different places.
    EXPECT_EQ(Editori->UusiOhje->Left() == Editori->UusiSumma->Left(), arviointi);
    EXPECT_EQ(Editori->TuoYksiMnu->Enabled(), !arviointi);
    EXPECT_EQ(Editori->VieAktMenu->Enabled(), !arviointi);
    EXPECT_TRUE(Editori->TuoKokMnu->Enabled());
    EXPECT_TRUE(Editori->VieKokMenu->Enabled());
    EXPECT_EQ(dynamic_cast<TArvSyottoHenkEdit*>(Editori->henkedit()) != nullptr, arviointi);
  }
}

// Made lower while the card editor is at its least height, the window takes
// the difference off the lower panel.
TEST_F(KntEditTest, ALowerWindowTakesTheLowerPanelDownOnceTheCanvasIsAtItsLeast) {
  Avaa(Rekisteri(QStringLiteral("kntkoko"), {Maar(1, 0, QStringLiteral("A"))}, {QStringLiteral("Tiedot")},
                 {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8)}));
  Editori->SetHeight(700);
  Editori->AlaPnl->SetHeight(300);
  // The new sizes take effect through queued messages, so they are run before a height is read.
  Application->ProcessMessages();
  const int canvas = Editori->HenkEditPnl->Height();
  // Makes sure the first reduction, the canvas height less 160, is more than 40 pixels and really
  // tests the case where the canvas has room.
  ASSERT_GT(canvas, 200);
  // Lower, but the canvas keeps room: the lower panel stays.
  Editori->SetHeight(700 - (canvas - 160));
  // The canvas should now be about 160 high, ten above its least height of 150, so the lower panel
  // has had nothing to give.
  Application->ProcessMessages();
  EXPECT_EQ(Editori->AlaPnl->Height(), 300);
  // Lower again by 40: the canvas is at its least, the lower panel gives way.
  Editori->SetHeight(Editori->Height() - 40);
  // Taking 40 more from a canvas of 160 would leave 120. The canvas stops at 150, so the rest,
  // about 30, has to come off the lower panel's 300.
  Application->ProcessMessages();
  EXPECT_GE(Editori->HenkEditPnl->Height(), 150);
  EXPECT_LT(Editori->AlaPnl->Height(), 300);
  // The lower panel has a least height of its own, so it does not give way without end.
  EXPECT_GE(Editori->AlaPnl->Height(), 120);
}

}  // namespace

namespace {

// The card editor rebuilt its controls after a find: the next find marks
// the new control and lets the freed one be.
TEST_F(KntEditTest, AFindAfterTheCardEditorRebuiltItsControlsMarksTheNewOne) {
  Avaa(Rekisteri(QStringLiteral("kntuusiksi"),
                 {Kentta(1, 0, QStringLiteral("Sukunimi"), QStringLiteral("A")),
                  Kentta(2, 0, QStringLiteral("Etunimi"), QStringLiteral("A"))},
                 {QStringLiteral("Tiedot")},
                 {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8),
                  Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 48)}));
  Etsi(QStringLiteral("sukunimi"));
  ASSERT_NE(Editori->KorostettavaControl(), nullptr);
  // Rebuilding frees the control the first search marked. The next search cannot simply unmark a
  // remembered pointer; it has to know that the control is gone.
  Editori->henkedit()->ShowFields();
  Etsi(QStringLiteral("etunimi"));
  ASSERT_NE(Editori->KorostettavaControl(), nullptr);
  EXPECT_EQ(Editori->KorostettavaControl(), Editori->henkedit()->FindControl(2));
  EXPECT_TRUE(Editori->KorostettavaControl()->PaintAttentionColor());
  // Field 1 has a new control by now, and the mark of the first search has not passed on to it.
  EXPECT_FALSE(Editori->henkedit()->FindControl(1)->PaintAttentionColor());
}

}  // namespace

namespace {

// The number filter: one field by its number; what is no positive number
// filters nothing. It is shown only while field numbers are.
TEST_F(KntEditTest, NumberFilterShowsOneFieldByItsNumber) {
  // Showing field numbers is a setting outside the editor, so its value is kept and put back when
  // the test ends, however it ends.
  const bool numerot = ShowFieldNumbers();
  struct TPalautus {
    bool Arvo;
    ~TPalautus() { SetShowFieldNumbers(Arvo); }
  } palautus{numerot};
  TKanta* k = Rekisteri(QStringLiteral("kntnumero"),
                        {Kentta(1, 0, QStringLiteral("Sukunimi"), QStringLiteral("A")),
                         Kentta(12, 0, QStringLiteral("Etunimi"), QStringLiteral("A")),
                         Kentta(120, 0, QStringLiteral("Osoite"), QStringLiteral("B"))},
                        {QStringLiteral("Tiedot")}, {});
  // The editor is opened anew for each value. True comes last on purpose: the editor left open has
  // its number filter visible for the cases below.
  for (bool nakyy : {false, true}) {
    SetShowFieldNumbers(nakyy);
    Avaa(k);
    EXPECT_EQ(Editori->NumeroFiltteri()->Visible(), nakyy);
  }
  struct Tapaus {
    const char* Teksti;
    QStringList Puu;
  };
  const QStringList kaikki{QStringLiteral("A: Etunimi, Sukunimi"), QStringLiteral("B: Osoite")};
  // The number has to match as a whole: "12" finds field 12 but not 120 or 1. A negative number, a
  // letter and an empty text leave the full catalogue with its subjects closed.
  for (const Tapaus& t : {Tapaus{"12", {QStringLiteral("A+: Etunimi")}}, Tapaus{"-12", kaikki},
                          Tapaus{"x", kaikki}, Tapaus{"120", {QStringLiteral("B+: Osoite")}},
                          Tapaus{"", kaikki}}) {
    Editori->NumeroFiltteri()->SetText(QString::fromLatin1(t.Teksti));
    EXPECT_EQ(Puu(), t.Puu) << t.Teksti;
  }
}

}  // namespace
