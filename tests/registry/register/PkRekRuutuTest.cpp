// The assessment-book register: the controller's rights, the completion
// date question, the executed-book guard, the clone rules, and the batch
// operations the server runs on the selected books ("TOPA", "CPPK").
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "Utils/utils.h"
#include "controls/Ilmoita.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "controls/askoptionsfrm.h"
#include "platform/DateTime.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "registry/cardeditor/tasoitusfrm.h"
#include "registry/gradescreens/pkpohja.h"
#include "registry/grades/ArvKirjaSiirtoFrm.h"
#include "registry/national/vakrista.h"
#include "registry/register/PkRekRuutu.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "registry/search/RekRuutuUtils.h"
#include "session/muutos.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoPkKirjat.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeRegistryPk.h"
#include "support/FakeRegistryPkPohja.h"
#include "support/FakeRegistryTyopaivat.h"
#include "support/TestSupport.h"
#include "support/ViestiListaKaappaus.h"

using namespace henkedittest;

namespace {

// Used for field numbers as well as card numbers: PkI32(40) is the whole list of one field to
// empty in the copy test.
QByteArray PkI32(int32_t v) { return fakeserver::Int32Le(v); }

// The test's clock, put back when the scope ends.
struct TPkKelloScope {
  // The moment is copied into the function, so the clock stands still and every reading within the
  // scope gives the same value.
  explicit TPkKelloScope(TDateTime Nyt) {
    SetNowFunction([Nyt] { return Nyt; });
  }
  // Done in the destructor so that the clock is also put back when a failed ASSERT leaves the test
  // early.
  ~TPkKelloScope() { ResetNowFunction(); }
};

// An option question answered Yes (with the boxes Laatikot checked) or No.
std::function<int(TCustomForm&)> PkKylla(std::initializer_list<int> Laatikot = {}, bool Vastaus = true) {
  // An initializer list only refers to an array that dies with the call. The vector copy lets the
  // returned function use the numbers later, when the window opens.
  std::vector<int> l(Laatikot);
  return [l, Vastaus](TCustomForm& F) {
    auto& o = dynamic_cast<TOptionRequForm&>(F);
    // Boxes are only checked here; those not listed keep the state the window gave them.
    for (int i : l) dynamic_cast<TCheckBox*>(o.Box(i))->SetChecked(true);
    (Vastaus ? o.Yes : o.No)->Click();
    return o.ModalResult();
  };
}

// The option dialog answered with a choice (-1 none) and its first box.
std::function<int(TCustomForm&)> PkValinta(int Valittu, bool Laatikko) {
  return [Valittu, Laatikko](TCustomForm& F) {
    auto& a = dynamic_cast<TAskOptionFrm&>(F);
    a.OptionGrp->SetItemIndex(Valittu);
    // The box is set both on and off, so its starting state does not matter. In a dialog without
    // boxes Laatikko has no effect.
    if (!a.Optiot().empty()) a.Optiot()[0]->SetChecked(Laatikko);
    a.OkBtn->Click();
    return a.ModalResult();
  };
}

}  // namespace

class PkRekRuutuTest : public TRekRuutuFixture {
 protected:
  void AsennaPalvelimelle() override {
    // The state that Topa() and Cppk() hand out lives in this server, so the tests can steer its
    // answers and read what it received.
    InstallFakeRegistryToimeenpano(FServer);
    InstallFakeRegistryTyopaivat(FServer);
    InstallFakeRegistryPkPohja(FServer);
  }
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    // As a failed ASSERT leaves only the base's SetUp, the test must not go on to fill a store
    // that may not be ready.
    if (HasFatalFailure()) return;
    const QString s = QStringLiteral("Arviointikirja");
    // Eight fields are defined but only 2, 4 and 40 are placed on the page. The copy test depends
    // on this: of the placed ones it expects just field 40 to be offered for emptying.
    Rekisteri(QStringLiteral("PkHenk"),
              {Maar(1, 6, QStringLiteral("Arkistoitu")), Maar(2, 0, QStringLiteral("Ryhmä")),
               Maar(4, 4, QStringLiteral("Päättymispäivä")), Maar(6, 1, QStringLiteral("Opettaja")),
               Maar(30, 1, QStringLiteral("Tyyppi")), Maar(40, 0, QStringLiteral("Huomautus")),
               Maar(1001, 0, QStringLiteral("Toimeenpano")), Maar(1003, 0, QStringLiteral("Palvelimen tieto"))},
              {s},
              {Paikka(2, s, "txt", 8, 8), Paikka(4, s, "pvm", 8, 56), Paikka(40, s, "txt", 240, 8)});
    if (!FKannat.FindRekByName(QStringLiteral("PkSuor")))
      FKannat.AddKanta(QStringLiteral("PkSuor"), QStringLiteral("PkSuor"), QStringLiteral("PkSuor"),
                       QStringLiteral("PkSuor"), 1, 1);
    // Books 1-4 list as 7A, 7B, 8C, 9D: kind 3, 11 (closed), 7 (from the
    // timetabling module, executed) and 3.
    Store().Put(QStringLiteral("PkHenk"), 1, {{2, "7A"}, {10, IntToVarRaw(2)}, {30, IntToVarRaw(3)}});
    // Book 2 is the only one of kind 11. A selection that includes row 1 is what disables the book
    // operations.
    Store().Put(QStringLiteral("PkHenk"), 2, {{2, "7B"}, {30, IntToVarRaw(11)}});
    // Kind 7 and the filled fields 1001 and 1003 make book 3 the one for the read-only and clone
    // tests.
    Store().Put(QStringLiteral("PkHenk"), 3, {{2, "8C"}, {30, IntToVarRaw(7)}, {1001, "2026-01-05"}, {1003, "S"}});
    Store().Put(QStringLiteral("PkHenk"), 4, {{2, "9D"}, {30, IntToVarRaw(3)}});
    // Book 1 holds students 1 and 2, book 3 students 1 and 2 graded (cards
    // 4 and 5 of the grade register); student 3 is in group 2.
    Store().Put(QStringLiteral("PkSuor"), 1, {{1, PkPala(0)}, {2, PkPala(0)}});
    Store().Put(QStringLiteral("PkSuor"), 3, {{1, PkPala(4)}, {2, PkPala(5)}});
    Store().PutField(QStringLiteral("OppHenk"), 3, 8, IntToVarRaw(2));
    // Comes after the register's fields have been defined above, so the list is rebuilt from them.
    FKentat.Recreate(FKannat.FindRekByName(QStringLiteral("PkHenk")));
  }

  // All rights of the book operations (1 new card, 3 copy, 15 search, 30
  // transfers, 244-252) but those left out; the user is teacher 77.
  TPkRekRuutu* Kirjat(std::initializer_list<int> Ilman = {}) {
    // Each right is one byte whose value is its number, so Kirjat({252}) gives the same bytes but
    // for the last one.
    QByteArray oikeudet;
    // The columns of grades (48), absences (49) and remarks (54).
    for (int r : {1, 2, 3, 15, 30, 48, 49, 54, 244, 245, 246, 247, 248, 249, 250, 251, 252})
      if (std::find(Ilman.begin(), Ilman.end(), r) == Ilman.end()) oikeudet += static_cast<char>(r);
    // User 40 belongs to group 7 through field 10, a single byte of value 7, and that group's card
    // below carries the rights. Field 11 holds the teacher number 77.
    Store().Put(QStringLiteral("Passwd"), 40, {{7, "Opettaja"}, {10, QByteArray(1, 7)}, {11, IntToVarRaw(77)}});
    Store().Put(QStringLiteral("groups"), 7, {{2, "testi"}, {1000, FakeDemoRights({{"pkhenk", oikeudet}})}});
    // The login comes after both cards are written and before the window opens, so the window sees
    // these rights.
    Kirjaudu(40);
    auto* r = Avaa<TPkRekRuutu>(QStringLiteral("PkHenk"));
    // Lists all four books. Rows 0 to 3 are the books 1 to 4, which the row numbers in the tests
    // rely on.
    Ikkuna()->HaeRivi(QString(), 0);
    return r;
  }
  // A field on the page, readable and writable by the test user's group.
  static TFakeAsettelu Paikka(int32_t Nro, const QString& Sivu, const char* Tyyppi, int Left, int Top) {
    TFakeAsettelu a = Alu(Nro, Sivu, QString::fromLatin1(Tyyppi), Left, Top);
    // Group 7 is the one Kirjat() puts the user in.
    a.ReadGroups = a.WriteGroups = {1, 7};
    return a;
  }
  // Hands out the live state by reference: tests empty its list of requests, preset the new books
  // or error lines it answers with, and read back what came.
  TFakeToimeenpano& Topa() { return FServer.State<TFakeToimeenpano>(); }
  // A stored performance: choice year 1901 and a grade card (0: none).
  static QByteArray PkPala(int32_t Arvosana) { return fakedemoopsi::Suoritus(1901, Arvosana, 0, 0, 0, 0, 0); }
  TFakeTyopaivat& Cppk() { return FServer.State<TFakeTyopaivat>(); }
  static void GradeMode(TGradebookSuorKantaMode Mode) {
    // Call it before Kirjat(), as the tests do, so that the window opens in the wanted mode.
    UpdateServerFacts([Mode](TServerFacts& f) { f.SrvArviointikirjaMode = Mode; });
  }
};

// ---------------------------------------------------------------------------
// The controller

TEST_F(PkRekRuutuTest, ANewBookNamesTheTeacherOnlyWithoutRight246) {
  // The 77 expected in the first row is the teacher number that Kirjat() writes to the user's
  // card.
  struct {
    bool Oikeus246;
    QByteArray Odotettu;
  } const tapaukset[] = {{false, IntToVarRaw(77)}, {true, QByteArray()}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Oikeus246 ? "with 246" : "without 246");
    auto* r = t.Oikeus246 ? Kirjat() : Kirjat({246});
    // Index -1 stands for a new card that is not stored yet.
    r->SetIndex(-1);
    EXPECT_EQ(r->HenkEdit()->GetFieldData(6), t.Odotettu);
    // None of the stored books has field 6, so an empty value shows that opening one fills nothing
    // in.
    r->SetIndex(1);
    EXPECT_TRUE(r->HenkEdit()->GetFieldData(6).isEmpty()) << "an existing card keeps its own";
    Sulje();
  }
}

// The question comes when the date is more than 364 days off the current
// moment; the clock stands at 10 o'clock.
TEST_F(PkRekRuutuTest, ACompletionDateMoreThanAYearOffAsksFirst) {
  const TDateTime tanaan = EncodeDate(2026, 12, 17);
  // Ten hours past midnight make the two directions differ. A date 365 days ahead is 364.58 days
  // off and asks, while 364 ahead is 363.58 and does not. Backwards, 364 days is 364.42 off and
  // asks, while 363 is 363.42 and does not.
  TPkKelloScope kello(tanaan + 10.0 / 24);
  struct {
    int Paivia;
    bool Arkistoitu;
    bool Kysyy;
  } const tapaukset[] = {{365, false, true}, {364, false, false}, {-364, false, true},
                         {-363, false, false}, {0, false, false}, {400, true, false}};
  auto* r = Kirjat();
  Napsauta({0});
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Paivia);
    // An archived book is never asked about here: the last row lies 400 days ahead and still
    // passes.
    r->HenkEdit()->ChangeFieldData(1, QByteArray(1, t.Arkistoitu ? 1 : 0));
    r->HenkEdit()->ChangeFieldData(4, DateToPvmRaw(tanaan + t.Paivia));
    // No message is queued for these rows, so the check has to pass without a question.
    if (!t.Kysyy) {
      EXPECT_TRUE(r->CheckPakolliset());
      continue;
    }
    const QString pvm = FormatDateTime(QStringLiteral("dd.mm.yyyy"), tanaan + t.Paivia);
    // For 365 days the text names 17.12.2027. No makes the check fail.
    Script.ExpectMessage(QStringLiteral("Suorituspäivämäärä ") + pvm + QStringLiteral(" poikkeaa yli vuodella"), IDNO);
    EXPECT_FALSE(r->CheckPakolliset());
    // The same date is asked about again after the refusal, and Yes lets it pass: the earlier
    // answer is not remembered.
    Script.ExpectMessage(QStringLiteral("Suorituspäimäärän varmistus"), IDYES);
    EXPECT_TRUE(r->CheckPakolliset());
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }
}

TEST_F(PkRekRuutuTest, AnExecutedBookIsReadOnlyWithoutRight252InTheBookStoreMode) {
  // Only the first row locks the book: right 252 is missing and the grades are kept in the book
  // store. Changing either one leaves it writable.
  struct {
    bool Oikeus252;
    TGradebookSuorKantaMode Tila;
    bool Lukutila;
  } const tapaukset[] = {{false, gbPkSuor, true}, {true, gbPkSuor, false}, {false, gbOppSuor, false}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(::testing::Message() << t.Oikeus252 << " " << t.Tila);
    GradeMode(t.Tila);
    auto* r = t.Oikeus252 ? Kirjat() : Kirjat({252});
    // Row 2 is book 3, the executed one; row 0 below is not executed.
    Napsauta({2});
    EXPECT_EQ(Ikkuna()->ReadOnly(), t.Lukutila);
    // The notice in the window must come and go together with the lock.
    EXPECT_EQ(FindIlmo(Ikkuna(), QStringLiteral("Ilmo")) != nullptr, t.Lukutila);
    Napsauta({0});
    EXPECT_FALSE(Ikkuna()->ReadOnly()) << "the next book is writable again";
    (void)r;
    Sulje();
  }
}

TEST_F(PkRekRuutuTest, ACloneOfATimetablingBookLosesItsKindAndExecutionData) {
  auto* r = Kirjat();
  Napsauta({2});
  // Both questions are queued before the clone starts, as they are asked during the call. The
  // first is answered Yes with its first box checked.
  Script.ExpectModal(QStringLiteral("Arviointikirjan kopiointi"), PkKylla({0}));
  Script.ExpectMessage(QStringLiteral("Haluatko kopioida myös arvosanat?"), IDYES);
  Ikkuna()->CloneKorttiClick(nullptr);
  // The clone is a new card, not yet stored.
  ASSERT_EQ(r->Index(), -1);
  EXPECT_TRUE(r->HenkEdit()->GetFieldData(30).isEmpty());
  EXPECT_TRUE(r->HenkEdit()->GetFieldData(1001).isEmpty());
  EXPECT_TRUE(r->HenkEdit()->GetFieldData(1003).isEmpty());
  // The name is copied as it is; only the kind and the execution fields are emptied.
  EXPECT_EQ(r->HenkEdit()->GetFieldData(2), QByteArray("8C"));
  // The page takes the old book's students with their grades: the question
  // comes from the page, the copy's changes wait in the page's change set.
  TPkPohja* p = r->PkPohja();
  EXPECT_EQ(p->OppLkm(), 2);
  EXPECT_EQ(p->Muutokset()->GetMuutos(1, -1), PkPala(4));
  EXPECT_EQ(p->Muutokset()->GetMuutos(2, -1), PkPala(5));

  // The clone is still unsaved, so moving to another book asks first. No drops it.
  Script.ExpectMessage(QStringLiteral("Tallennetaanko?"), IDNO);
  Napsauta({0});
  // Book 1 without its grades: its students come with empty performances.
  Script.ExpectMessage(QStringLiteral("Haluatko kopioida myös arvosanat?"), IDNO);
  // Book 1 is of kind 3, and only the question about the grades is queued for it: the copy
  // question with its box belongs to the timetabling book.
  Ikkuna()->CloneKorttiClick(nullptr);
  EXPECT_EQ(TPkRekRuutu::Kirjatyyppi(r->HenkEdit()->GetFieldData(30)), 3) << "other kinds stay";
  EXPECT_EQ(p->OppLkm(), 2);
}

TEST_F(PkRekRuutuTest, ABookOfTheClosedKindDisablesTheBookOperationsButTheCopy) {
  // The thirteen items that a book of kind 11 must disable. The copy is checked apart, since it
  // stays enabled throughout.
  auto* r = Kirjat();
  TMenuItem* const suljetut[] = {r->FToimMenu,        r->FKaytosToimMenu, r->FPoistaArvKirjaOppMenu,
                                 r->FTasoitusMenu,    r->FLisHakuMenu,    r->FLisMenu,
                                 r->FLisNumMenu,      r->FLisRyhMenu,     r->FPoistaOppMenu,
                                 r->FSiivoaMenu,      r->FHoploPoissaolotMenu, r->FPaivitaMenu,
                                 r->FPaivitaValinnatMenu};
  Napsauta({0});
  for (TMenuItem* m : suljetut) EXPECT_TRUE(m->Enabled()) << m->Caption().toStdString();
  EXPECT_TRUE(r->FKopioiArvKirjatMenu->Enabled());
  // Row 1 is book 2 of kind 11. One such book among three is enough to disable the items for the
  // whole selection.
  Napsauta({0, 1, 3});
  for (TMenuItem* m : suljetut) EXPECT_FALSE(m->Enabled()) << m->Caption().toStdString();
  EXPECT_TRUE(r->FKopioiArvKirjatMenu->Enabled());
  // Without any book of kind 11 several books still allow adding by group.
  Napsauta({0, 3});
  // These two items differ in what they need: adding by group works for several books, adding by
  // name only for one.
  EXPECT_TRUE(r->FLisRyhMenu->Enabled());
  EXPECT_FALSE(r->FLisMenu->Enabled()) << "by name needs one book";
}

TEST_F(PkRekRuutuTest, TheStudentRecordModeHidesSixItems) {
  for (TGradebookSuorKantaMode tila : {gbPkSuor, gbOppSuor}) {
    SCOPED_TRACE(tila);
    // The mode is set before each window is opened, and the window closed at the end of the round,
    // so neither round sees the other's menu.
    GradeMode(tila);
    auto* r = Kirjat();
    Napsauta({0});
    // The items are hidden and not just disabled. The mover below is the counter-check: it stays
    // visible in both modes.
    for (TMenuItem* m : {r->FToimMenu, r->FKaytosToimMenu, r->FPaivitaMenu, r->FPaivitaValinnatMenu,
                         r->FKaytYhtVetoMenu, r->FSiivoaMenu})
      EXPECT_EQ(m->Visible(), tila == gbPkSuor) << m->Caption().toStdString();
    EXPECT_TRUE(r->FTasoitusMenu->Visible());
    Sulje();
  }
}

TEST_F(PkRekRuutuTest, ThePageItemsReachTheBookPage) {
  auto* r = Kirjat();
  Napsauta({0});
  TPkPohja* p = r->PkPohja();
  // Book 1 starts with the students 1 and 2; the counts below build on this.
  ASSERT_EQ(p->OppLkm(), 2);
  // The search window of students to add; cancelled, the card is let go
  // again.
  Script.ExpectModal(QStringLiteral("Opiskelijoiden lisääminen arviointikirjaan"), mrCancel);
  r->FLisHakuMenu->Click();
  // The card is held while the search window is open, so a cancel must release it too.
  EXPECT_FALSE(r->HenkEdit()->EstaVapautus());
  // A name, then a card number, is typed in the row below the students.
  r->FLisMenu->Click();
  EXPECT_TRUE(p->NimiEdit());
  EXPECT_FALSE(p->NumEdit());
  // The two students take the rows 1 and 2, which makes row 3 the first free one.
  EXPECT_EQ(p->Hiiri(), TPoint(0, 3));
  // A fixed column of a VCL-style grid takes no typing, so column 0 must not be fixed while the
  // name is entered.
  EXPECT_EQ(p->FGrid->FixedCols(), 0);
  r->FLisNumMenu->Click();
  EXPECT_TRUE(p->NumEdit());
  // Removing: the second student chosen from the list.
  Script.ExpectModal(QStringLiteral("Valitse poistettavat opiskelijat"), [](TCustomForm& F) {
    auto& d = dynamic_cast<TPickOne&>(F);
    TNumListBox* l = d.ValLista()->ValLista();
    // The row is set from code, so Click() is called by hand to let the dialog take the choice
    // before Ok.
    l->SetItemIndex(1);
    l->SetSelected(1, true);
    l->Click();
    d.Ok->Click();
    return d.ModalResult();
  });
  r->FPoistaOppMenu->Click();
  EXPECT_EQ(p->OppLkm(), 1);
  // The second row of the list was student 2.
  EXPECT_FALSE(p->OppilasKirjassa(2));
  // By the group field: the students of the book's group 2 (class 1A, and
  // student 3 put in it above) come in; the archived one and those of
  // other classes do not.
  r->FLisRyhMenu->Click();
  // Field 10 of book 1 holds 2, so group 2 is added. Student 2, removed a moment ago, comes back
  // with it. With a single book no window is asked and the page is filled directly.
  for (int32_t n : {2, 3, 5, 37}) EXPECT_TRUE(p->OppilasKirjassa(n)) << n;
  EXPECT_FALSE(p->OppilasKirjassa(21)) << "archived";
  EXPECT_FALSE(p->OppilasKirjassa(4)) << "of class 3A";
  EXPECT_EQ(p->OppLkm(), 11);
  // Emptying the grid: No keeps the students' performances, Yes records
  // each one cleared.
  p->ClearMuutokset();
  Script.ExpectModal(QStringLiteral("Tyhjennyksen varmistus"), PkKylla({}, false));
  r->FSiivoaMenu->Click();
  // The page's changes were cleared just before the question, so any change seen here would come
  // from the declined emptying.
  EXPECT_FALSE(p->IsChanged());
  Script.ExpectModal(QStringLiteral("Tyhjennyksen varmistus"), PkKylla());
  r->FSiivoaMenu->Click();
  // One change for each of the eleven students. Earlier changes are not in the count, as they were
  // cleared above.
  EXPECT_EQ(p->Muutokset()->Count(), 11);
}

// The windows of other modules go through the controller's hook: the Untis
// transfer (feature bit 7 only) and the behaviour summary, kept after its
// first use.
TEST_F(PkRekRuutuTest, TheUntisTransferAndTheBehaviourSummaryOpenTheirWindows) {
  // The round with the feature on comes last, so the window opened after the loop still has the
  // transfer item.
  for (bool bitti7 : {false, true}) {
    SCOPED_TRACE(bitti7);
    Ominaisuudet(false, false, false, bitti7);
    auto* r = Kirjat();
    // Without the feature the item is not created at all, so code using it must allow for a null
    // pointer.
    EXPECT_EQ(r->FUntiksestaMenu != nullptr, bitti7);
    EXPECT_EQ(Item(r->FSiirtoMenu, QStringLiteral("Tiedonsiirto Untiksesta")) != nullptr, bitti7);
    Sulje();
  }
  auto* r = Kirjat();
  Napsauta({0});
  ASSERT_TRUE(r->FUntiksestaMenu->Enabled());
  // The transfer window opens in Untis mode over a disabled register window,
  // without waiting: the click returns while it stays open.
  r->FUntiksestaMenu->Click();
  TVakristaForm* v = nullptr;
  // The open transfer window is found among the components that the register window owns.
  for (int i = 0; i < Ikkuna()->ComponentCount(); ++i)
    if (auto* f = dynamic_cast<TVakristaForm*>(Ikkuna()->Components(i))) v = f;
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->Visible());
  EXPECT_EQ(v->Caption(), QStringLiteral("Tiedonsiirto Untiksesta"));
  EXPECT_FALSE(Ikkuna()->Enabled());
  // The record of windows opened through the hook stays empty, so the transfer window was really
  // created and not just noted.
  EXPECT_TRUE(AliIkkunat().empty()) << "the window itself answered";
  v->Paluu->Click();
  // The close is completed only as queued messages run, so the checks on the freed window and the
  // enabled register come after this.
  Application->ProcessMessages();
  EXPECT_TRUE(Ikkuna()->Enabled()) << "the window works again once the transfer window is gone";
  for (int i = 0; i < Ikkuna()->ComponentCount(); ++i)
    EXPECT_EQ(dynamic_cast<TVakristaForm*>(Ikkuna()->Components(i)), nullptr) << "freed on close";
  r->FKaytYhtVetoMenu->Click();
  // The second click is the point of the test: it is recorded as well, but with a window that is
  // not new.
  r->FKaytYhtVetoMenu->Click();
  ASSERT_EQ(AliIkkunat().size(), 2u);
  EXPECT_EQ(AliIkkunat()[0].Luokka, QStringLiteral("TKaytosYhtVeto"));
  EXPECT_TRUE(AliIkkunat()[0].Uusi);
  EXPECT_FALSE(AliIkkunat()[1].Uusi) << "the summary is made once";
}

// A card with unsaved edits: the absence fetch goes on only after the save
// question was not cancelled (then the page checks the book first): a
// cancel keeps the edit pending, a No drops it.
TEST_F(PkRekRuutuTest, AbsencesFromTheWebServiceWaitForThePendingSave) {
  // Odottaa is true when the fetch must stop and leave the edit waiting, which only the cancel
  // does.
  struct {
    int Vastaus;
    bool Odottaa;
  } const tapaukset[] = {{IDCANCEL, true}, {IDNO, false}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Vastaus);
    auto* r = Kirjat();
    Napsauta({0});
    // The edit in field 40 is what makes the card unsaved and enables its Save button.
    r->HenkEdit()->ChangeFieldData(40, "muutettu");
    ASSERT_TRUE(Ikkuna()->Save->Enabled());
    Script.ExpectMessage(QStringLiteral("Tallennetaanko?"), t.Vastaus);
    // Gone on, the page stops at the book's missing dates.
    if (!t.Odottaa) Script.ExpectModal(QStringLiteral("Täydennä päivämäärä"), mrOk);
    r->FHoploPoissaolotMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    // After a cancel the button is still enabled because the edit is pending; after No there is
    // nothing left to save.
    EXPECT_EQ(Ikkuna()->Save->Enabled(), t.Odottaa);
    // Neither answer leads to a batch request: the one stops at the save question, the other at
    // the missing dates.
    EXPECT_TRUE(Topa().Pyynnot.empty());
    Sulje();
  }
}

// ---------------------------------------------------------------------------
// Batch operations

TEST_F(PkRekRuutuTest, EachItemSendsItsModeOptionsAndBooks) {
  // Aja queues the answers and then clicks the item. The other members are the values the request
  // must carry.
  struct TTapaus {
    const char* Nimi;
    std::function<void(TPkRekRuutu*, TInteractionScript&)> Aja;
    int32_t Moodi;
    int32_t Optiot;
    QByteArray OptioStr;
  };
  auto poisto = [](int Valittu, bool Laatikko) {
    // Copies both values, since the inner function runs in the loop, long after poisto has
    // returned.
    return [=](TPkRekRuutu* r, TInteractionScript& s) {
      s.ExpectModal(QStringLiteral("Poista lähteneitä opiskelijoita..."), PkValinta(Valittu, Laatikko));
      r->FPoistaArvKirjaOppMenu->Click();
    };
  };
  // In mode 4 the choices 0, 1 and 2 give the options 2, 4 and 6, and the checked box adds 1.
  // Choice 1 with the box is thus 4 + 1 = 5, and no choice without it is 0.
  const TTapaus tapaukset[] = {
      {"execution", [](TPkRekRuutu* r, TInteractionScript& s) {
         s.ExpectModal(QStringLiteral("Vahvista toimeenpano."), PkKylla());
         r->FToimMenu->Click();
       }, 1, 0, {}},
      {"behaviour", [](TPkRekRuutu* r, TInteractionScript& s) {
         s.ExpectModal(QStringLiteral("Vahvista hajautetun käyttäytymisen toimeenpano."), PkKylla());
         r->FKaytosToimMenu->Click();
       }, 2, 0, {}},
      {"archived", poisto(0, false), 4, 2, {}},
      {"other schools", poisto(1, false), 4, 4, {}},
      {"both", poisto(2, false), 4, 6, {}},
      {"archived, executed too", poisto(0, true), 4, 3, {}},
      {"other schools, executed too", poisto(1, true), 4, 5, {}},
      {"both, executed too", poisto(2, true), 4, 7, {}},
      {"no choice", poisto(-1, false), 4, 0, {}},
      {"one student, executed too", [](TPkRekRuutu* r, TInteractionScript& s) {
         // Choice 3 asks for a student and uses mode 11, whose options carry the student's number
         // instead of flags: -3 with the box checked, 3 without it.
         s.ExpectModal(QStringLiteral("Poista lähteneitä opiskelijoita..."), PkValinta(3, true));
         s.ExpectModal(QStringLiteral("Valitse opiskelija"), [](TCustomForm& F) {
           auto& p = dynamic_cast<TPickOne&>(F);
           TNumListBox* l = p.ValLista()->ValLista();
           // The row is looked up by the student's number, so the order of the list does not
           // matter.
           l->SetItemIndex(l->FindIndex(3));
           l->Click();
           p.Ok->Click();
           return p.ModalResult();
         });
         r->FPoistaArvKirjaOppMenu->Click();
       }, 11, -3, {}},
      {"one student", [](TPkRekRuutu* r, TInteractionScript& s) {
         s.ExpectModal(QStringLiteral("Poista lähteneitä opiskelijoita..."), PkValinta(3, false));
         // Same pick as in the case before; only the cleared box differs, and with it the sign of
         // the number.
         s.ExpectModal(QStringLiteral("Valitse opiskelija"), [](TCustomForm& F) {
           auto& p = dynamic_cast<TPickOne&>(F);
           TNumListBox* l = p.ValLista()->ValLista();
           l->SetItemIndex(l->FindIndex(3));
           l->Click();
           p.Ok->Click();
           return p.ModalResult();
         });
         r->FPoistaArvKirjaOppMenu->Click();
       }, 11, 3, {}},
      {"choices", [](TPkRekRuutu* r, TInteractionScript& s) {
         // The plain confirmations have no options to give, so only the mode tells these requests
         // apart.
         s.ExpectModal(QStringLiteral("Vahvista valintojen päivitys."), PkKylla());
         r->FPaivitaValinnatMenu->Click();
       }, 6, 0, {}},
      {"by group into both books", [](TPkRekRuutu* r, TInteractionScript& s) {
         // With two books the item asks its own window and goes to the server, unlike the single
         // book that is filled on the page. The choice is left at none, and the box alone gives
         // option 1.
         s.ExpectModal(QStringLiteral("Lisää opiskelijat arviointikirjoihin"), PkValinta(-1, true));
         r->FLisRyhMenu->Click();
       }, 7, 1, {}},
      {"by group without tutors", [](TPkRekRuutu* r, TInteractionScript& s) {
         s.ExpectModal(QStringLiteral("Lisää opiskelijat arviointikirjoihin"), PkValinta(-1, false));
         r->FLisRyhMenu->Click();
       }, 7, 0, {}},
      {"update, graded too", [](TPkRekRuutu* r, TInteractionScript& s) {
         // The first box sends option 1 and needs no further window.
         s.ExpectModal(QStringLiteral("Päivitys"), PkKylla({0}));
         r->FPaivitaMenu->Click();
       }, 10, 1, {}},
      {"update, chosen columns", [](TPkRekRuutu* r, TInteractionScript& s) {
         // The second box sends option 2 and opens the choice of columns, whose result travels in
         // the option string.
         s.ExpectModal(QStringLiteral("Päivitys"), PkKylla({1}));
         s.ExpectModal(QStringLiteral("Valitse päivitettävät tiedot"), [](TCustomForm& F) {
           auto& t = dynamic_cast<TSimpleTasoittaja&>(F);
           EXPECT_EQ(t.Otsikko1->Caption(), QStringLiteral("Päivitettävät tiedot"));
           // Picking the item 561 does not send 561 itself: the request is expected to carry the
           // two numbers 560 and 566.
           t.Lista1->SetSelected(t.Lista1->FindIndex(561), true);
           t.Siirra1->Click();
           t.Tallenna->Click();
           return t.ModalResult();
         });
         r->FPaivitaMenu->Click();
       }, 10, 2, PkI32(560) + PkI32(566)},
  };
  // One window serves all the cases, so each round selects its books again and empties the list of
  // requests.
  auto* r = Kirjat();
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Rows 0 and 3 are the books 1 and 4, both of kind 3, so none of the items is disabled.
    Napsauta({0, 3});
    Topa().Pyynnot.clear();
    t.Aja(r, Script);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    // Must hold before the first request is read, and also shows that no item sends its request
    // twice.
    ASSERT_EQ(Topa().Pyynnot.size(), 1u);
    const auto& p = Topa().Pyynnot[0];
    EXPECT_EQ(p.Moodi, t.Moodi);
    EXPECT_EQ(p.Optiot, t.Optiot);
    EXPECT_EQ(p.Kortit, QList<int32_t>({1, 4}));
    EXPECT_EQ(p.OptioStr, t.OptioStr);
  }
}

// "Valitse opiskelija" cancelled, or closed by its close box, removes no
// one and sends nothing.
TEST_F(PkRekRuutuTest, NoStudentPickedSendsNoRemoval) {
  auto* r = Kirjat();
  // True rejects the picker with its own button; false leaves it with mrCancel and no button.
  for (const bool hylatty : {true, false}) {
    SCOPED_TRACE(hylatty);
    Napsauta({0, 3});
    Topa().Pyynnot.clear();
    // The first dialog is answered Ok in both rounds, so what stops the removal is the picker
    // alone.
    Script.ExpectModal(QStringLiteral("Poista lähteneitä opiskelijoita..."), PkValinta(3, true));
    Script.ExpectModal(QStringLiteral("Valitse opiskelija"), [hylatty](TCustomForm& F) {
      auto& p = dynamic_cast<TPickOne&>(F);
      if (!hylatty) return static_cast<int>(mrCancel);
      p.Hylkaa->Click();
      return p.ModalResult();
    });
    r->FPoistaArvKirjaOppMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    // No student must not be sent as number 0 or the like: there is no request at all.
    EXPECT_TRUE(Topa().Pyynnot.empty());
  }
}

// The main screen's launcher, as the execution's new books ask it.
class TPkAvaukset final : public TRekRuutuPalvelut {
 public:
  // Records what would be opened instead of opening it. The two lists grow together, so the same
  // index in both belongs to one call.
  void AvaaRekisteri(const QString& Nimi, const QString&, const QByteArray& Avattavat, uint8_t) override {
    Nimet << Nimi;
    // The parameter is const, so a local copy is handed to the parser.
    QByteArray a = Avattavat;
    Haut.push_back(TRekRuutuUtils::GetAvattavatHakuParams(a));
  }
  QStringList Nimet;
  std::vector<TRekRuutuAvattavatHakuParams> Haut;
};

// Each row: whether the card has unsaved edits (their saving declined),
// the new books the server made and whether the user opens them.
TEST_F(PkRekRuutuTest, AnExecutionOpensItsNewBooksInANewWindowOnRequest) {
  // Uudet is what the server will report as new. With an empty list the question about opening
  // them is not asked.
  struct {
    const char* Nimi;
    bool Muokattu;
    QList<int32_t> Uudet;
    bool Avataan;
  } const tapaukset[] = {{"new books opened", false, {7, 8}, true},
                         {"new books left", false, {7, 8}, false},
                         {"edits declined, no new books", true, {}, false}};
  // Declared before the scope object, so it is destroyed after it and no call can reach a dead
  // recorder.
  TPkAvaukset avaukset;
  TRekRuutuPalvelutScope palvelut{avaukset};
  auto* r = Kirjat();
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Napsauta({0});
    avaukset.Nimet.clear();
    avaukset.Haut.clear();
    Topa().Pyynnot.clear();
    // Preset before the click, as the answer to this round's execution reads it.
    Topa().UudetKortit = t.Uudet;
    if (t.Muokattu) {
      r->HenkEdit()->ChangeFieldData(40, "muutettu");
      ASSERT_TRUE(Ikkuna()->Save->Enabled());
      // The edit is declined first, then a notice says that unsaved changes do not go along; the
      // confirmation comes last. The steps are queued in that order.
      Script.ExpectMessage(QStringLiteral("Tallennetaanko?"), IDNO);
      Script.ExpectModal(QStringLiteral("Toimeenpano"), [](TCustomForm& F) {
        auto& o = dynamic_cast<TOptionRequForm&>(F);
        EXPECT_EQ(o.Viesti->Text(), QStringLiteral("Tallentamattomat muutokset eivät siirry toimeenpanossa!"));
        return static_cast<int>(mrOk);
      });
    }
    Script.ExpectModal(QStringLiteral("Vahvista toimeenpano."), PkKylla());
    if (!t.Uudet.isEmpty())
      Script.ExpectModal(QStringLiteral("Haetaanko uudet arviointikirjat?"), PkKylla({}, t.Avataan));
    r->FToimMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(Topa().Pyynnot.size(), 1u) << "declining to save does not stop the execution";
    // Checked before the entries are read, and shows that a No opens nothing.
    ASSERT_EQ(avaukset.Haut.size(), t.Avataan ? 1u : 0u);
    if (t.Avataan) {
      EXPECT_EQ(avaukset.Nimet[0], QStringLiteral("PKHENK"));
      // The new books 7 and 8 become a search by card numbers, so the new window lists just these
      // two.
      EXPECT_EQ(avaukset.Haut[0].Haku, QStringLiteral("(V1=\"7;8\")"));
      EXPECT_EQ(avaukset.Haut[0].HakuSelvana, QStringLiteral("Uudet arviointikirjat"));
    }
    if (t.Muokattu) {
      EXPECT_TRUE(Store().Field(QStringLiteral("PkHenk"), 1, 40).isEmpty()) << "the edit was dropped";
    }
  }
}

TEST_F(PkRekRuutuTest, SchoolField949DecidesWhetherExecutionMayStart) {
  // An empty field allows the execution, and so does "01"; of the three values only the single "0"
  // stops it.
  struct {
    const char* Arvo;
    bool Lahtee;
  } const tapaukset[] = {{"", true}, {"0", false}, {"01", true}};
  auto* r = Kirjat();
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Arvo);
    // The card is changed while the register window stays open, so the setting must be read after
    // the window was opened.
    Store().Put(QStringLiteral("KoulunTiedot"), 1, {{2, "Demokoulu"}, {949, t.Arvo}});
    Napsauta({0});
    Topa().Pyynnot.clear();
    if (t.Lahtee)
      Script.ExpectModal(QStringLiteral("Vahvista toimeenpano."), PkKylla());
    else
      Script.ExpectMessage(QStringLiteral("Toimeenpanon asetukset puuttuvat"), IDOK);
    r->FToimMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    // A refused start ends with its message: no confirmation is queued and nothing reaches the
    // server.
    EXPECT_EQ(Topa().Pyynnot.size(), t.Lahtee ? 1u : 0u);
  }
}

TEST_F(PkRekRuutuTest, TheExecutionQuestionCountsBooksEndingOverSixtyDaysAhead) {
  auto* r = Kirjat();
  // The server decides which books end too late; it hears the line.
  QString kuultu;
  // Replaced only after Kirjat() has listed the books; set earlier, this answer would have served
  // the name list as well.
  FServer.SetHandler("HAE ", [&kuultu](const TFakeRequest& req, TFakeRegistryServer&) {
    const fakeserver::TFakeParams p = fakeserver::ParseParams(req.Payload);
    // The search line is the second parameter of the request, at index 1.
    kuultu = fakeserver::DecodeText(p.RawAt(1));
    // Reports two hits, the books 1 and 4, whatever the search asks for.
    return TFakeReply::Of(fakeserver::BuildParams(
        200, {fakeserver::RawParam(fakeserver::HitReply({{1, "1"}, {4, "4"}}))}));
  });
  r->Form()->NimiListaBox->SetItemIndex(0);
  for (int i : {0, 2, 3}) r->Form()->NimiListaBox->SetSelected(i, true);
  // The rows were selected from code, so the list's click handler is called once for the whole
  // selection.
  r->Form()->NimiListaClick(r->Form()->NimiListaBox);
  QString kysymys;
  Script.ExpectModal(QStringLiteral("Vahvista toimeenpano."), [&kysymys](TCustomForm& F) {
    auto& o = dynamic_cast<TOptionRequForm&>(F);
    // The text is taken out before No closes the window, and is examined after the click has
    // returned.
    kysymys = o.Viesti->Text();
    o.No->Click();
    return o.ModalResult();
  });
  r->FToimMenu->Click();
  // The number 2 comes from the server's hits. Three books are selected and none of them has an
  // end date in the store, so it cannot be counted from the cards here.
  EXPECT_TRUE(kysymys.startsWith(QStringLiteral("2 arviointikirjan päättymispäivä on yli 60 päivää tulevaisuudessa.")))
      << kysymys.toStdString();
  EXPECT_TRUE(kysymys.contains(QStringLiteral("Haluatko toimeenpanna valitut arviointikirjat?")));
  // Rows 0, 2 and 3 give the cards 1, 3 and 4. The 60 days stand in the condition on field 4,
  // compared by the server.
  EXPECT_EQ(kuultu, QStringLiteral("K1=%B0% AND (V1=\"1;3;4\") AND K4>V2+60"));
  EXPECT_TRUE(Topa().Pyynnot.empty()) << "No sends nothing";
}

TEST_F(PkRekRuutuTest, MoreThanAHundredMessageLinesAskFirst) {
  TViestiListaKaappaus listat;
  struct {
    int Riveja;
    int Vastaus;  // 0: not asked
    bool Naytetaan;
  } const tapaukset[] = {{100, 0, true}, {101, IDYES, true}, {101, IDNO, false}, {0, 0, false}};
  // The limit is passed only above 100: exactly 100 lines are shown at once, 101 ask first, and
  // none at all opens no list.
  auto* r = Kirjat();
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(::testing::Message() << t.Riveja << " " << t.Vastaus);
    Napsauta({0});
    QStringList rivit;
    for (int i = 1; i <= t.Riveja; ++i) rivit << QStringLiteral("Huomautus %1").arg(i);
    // The lines travel as one text with line breaks between them; no lines give an empty text.
    Topa().Virheet = rivit.join(QLatin1Char('\n'));
    // The recorder lives through all the rounds, so its count starts again in each.
    listat.Listoja = 0;
    Script.ExpectModal(QStringLiteral("Vahvista valintojen päivitys."), PkKylla());
    if (t.Vastaus) Script.ExpectMessage(QStringLiteral("Serveri lähetti yli 100 viestiä"), t.Vastaus);
    r->FPaivitaValinnatMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(listat.Listoja, t.Naytetaan ? 1 : 0);
    if (t.Naytetaan) {
      EXPECT_EQ(listat.Otsikko, QStringLiteral("Valintojen päivitys opiskelijarekisteriin"));
      EXPECT_EQ(listat.Rivit.size(), t.Riveja);
    }
  }
}

TEST_F(PkRekRuutuTest, TheCopySendsTheFieldsToEmptyOnlyWhenAskedToChoose) {
  // Choosing the fields but moving none sends the same empty list as not choosing at all.
  struct {
    const char* Nimi;
    bool Valitse;
    bool Siirra;
    QByteArray Tyhjattavat;
  } const tapaukset[] = {{"no choice", false, false, {}}, {"nothing moved", true, false, {}},
                         {"one field moved", true, true, PkI32(40)}};
  TViestiListaKaappaus listat;
  auto* r = Kirjat();
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The previous round ended with the new books listed, so the whole register is fetched again
    // to make rows 0 and 3 the books 1 and 4.
    Ikkuna()->HaeRivi(QString(), 0);
    Napsauta({0, 3});
    FServer.ClearRequests();
    Cppk().Kopiot.clear();
    Cppk().KopioViestit = QStringLiteral("Kirjalla 9D ei kurssia");
    QStringList tarjotut;
    Script.ExpectModal(QStringLiteral("Kopioi arviointikirjat"), [&t](TCustomForm& F) {
      auto& f = dynamic_cast<TCopyArvKirjatFrm&>(F);
      // This box decides whether the window of fields follows, so that window is queued only for
      // the rows that check it.
      f.FValitseKentatChk->SetChecked(t.Valitse);
      f.OkBtn->Click();
      return f.ModalResult();
    });
    if (t.Valitse)
      Script.ExpectModal(QStringLiteral("Valitse kopioitavat kentät"), [&](TCustomForm& F) {
        auto& s = dynamic_cast<TSimpleTasoittaja&>(F);
        // Noted before anything is moved, as the moved item would leave this list.
        for (int i = 0; i < s.Lista1->Count(); ++i) tarjotut << s.Lista1->Items()->Get(i);
        if (t.Siirra) {
          s.Lista1->SetSelected(s.Lista1->FindIndex(40), true);
          s.Siirra1->Click();
        }
        s.Tallenna->Click();
        return s.ModalResult();
      });
    Script.ExpectMessage(QStringLiteral("Arviointikirjoja kopioitiin 2 kpl."), IDOK);
    r->FKopioiArvKirjatMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    ASSERT_EQ(Cppk().Kopiot.size(), 1u);
    // Both books go in one request, as two numbers of four bytes each.
    EXPECT_EQ(Cppk().Kopiot[0].Kirjat, PkI32(1) + PkI32(4));
    EXPECT_EQ(Cppk().Kopiot[0].TyhjKentat, t.Tyhjattavat);
    if (t.Valitse) {
      // The notes may be emptied; name and date never.
      EXPECT_EQ(tarjotut, QStringList({"Huomautus"}));
    }
    // The server's remark is listed although the copy succeeded, so both the message and the list
    // are expected.
    EXPECT_EQ(listat.Rivit, QStringList({"Kirjalla 9D ei kurssia"}));
    // The new books are listed.
    QStringList haut;
    // The command is four characters long, so its trailing space belongs to the comparison.
    for (const TFakeRequest& q : FServer.Requests())
      if (q.Command == "HAE ") haut << fakeserver::DecodeText(fakeserver::ParseParams(q.Payload).RawAt(1));
    EXPECT_TRUE(haut.contains(QStringLiteral("K1=%B0% AND V1>=500"))) << haut.join(" | ").toStdString();
  }
}

TEST_F(PkRekRuutuTest, TheMoverNeedsExactlyTwoBooks) {
  auto* r = Kirjat();
  // One book is too few and three are too many; the row with two comes after the loop.
  for (auto rivit : {std::initializer_list<int>{0}, std::initializer_list<int>{0, 2, 3}}) {
    Napsauta(rivit);
    Script.ExpectModal(QStringLiteral("Valitse kaksi arviointikirjaa."), mrOk);
    r->FTasoitusMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    // Nothing was created and the window was not left disabled by the refused attempt.
    EXPECT_EQ(r->Tasoittaja(), nullptr);
    EXPECT_TRUE(Ikkuna()->Enabled());
  }
  Napsauta({0, 3});
  r->FTasoitusMenu->Click();
  ASSERT_NE(r->Tasoittaja(), nullptr);
  // The sides follow the order of the list: row 0 gives book 1 on side 0 and row 3 gives book 4 on
  // side 1.
  EXPECT_EQ(r->Tasoittaja()->Puoli(0)->Numero, 1);
  EXPECT_EQ(r->Tasoittaja()->Puoli(1)->Numero, 4);
  EXPECT_FALSE(Ikkuna()->Enabled());
  // While the mover is open the card is held and the register window disabled. Both must be undone
  // when it closes.
  EXPECT_TRUE(r->HenkEdit()->EstaVapautus());
  r->Tasoittaja()->Close();
  // As with the transfer window, the closed mover is gone only after the messages have run.
  Application->ProcessMessages();
  EXPECT_EQ(r->Tasoittaja(), nullptr);
  EXPECT_TRUE(Ikkuna()->Enabled());
  EXPECT_FALSE(r->HenkEdit()->EstaVapautus());
}

// ---------------------------------------------------------------------------
// The window as the user sees it

TEST_F(PkRekRuutuTest, TheBookPageFillsTheWindowBelowTheCardEditor) {
  auto* r = Kirjat();
  TCustomRekRuutu* w = Ikkuna();
  // Layout and picture both depend on the font and the window size, so these are fixed before
  // anything is measured.
  w->Font()->SetName(QStringLiteral("DejaVu Sans"));
  w->SetBounds(0, 0, 1024, 768);
  Napsauta({0});
  // Lays the window out for its new size with the book shown; the positions below are read after
  // this.
  w->FormResize();
  Application->ProcessMessages();
  THenkEdit* h = r->HenkEdit();
  TPkPohja* p = r->PkPohja();
  // Two pixels separate the card editor from the page, and the page then reaches down to the
  // bottom edge.
  EXPECT_EQ(p->Top(), h->Top() + h->Height() + 2);
  EXPECT_EQ(p->Left(), h->Left());
  EXPECT_EQ(p->Width(), h->Width());
  EXPECT_EQ(p->Top() + p->Height(), w->ClientHeight());
  EXPECT_LT(h->Height(), w->ClientHeight() / 2) << "the card editor takes a quarter";
  const QImage kuva = w->Widget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("pkrekruutu-96dpi.png"))));
  // The page holds its grid and, at its right, the choice list's side
  // panel; the name list beside it lists the four books.
  EXPECT_EQ(p->ListaPnl->Width(), 145);
  // The panel ends exactly at the page's right edge, so it keeps its 145 pixels and the grid takes
  // what is left.
  EXPECT_EQ(p->ListaPnl->Left() + p->ListaPnl->Width(), p->Width());
  EXPECT_GT(p->FGrid->Width(), 200);
  EXPECT_EQ(p->FGrid->DefaultRowHeight(), 18);
  EXPECT_EQ(w->NimiListaBox->Count(), 4);

  // Enlarged the page covers the window's height; shrunk it is a 25-pixel
  // strip at the bottom.
  p->SetBig(true);
  EXPECT_EQ(p->Top(), 0);
  EXPECT_EQ(p->Height(), w->ClientHeight());
  // Enlarged, the page keeps its left edge, so the name list stays visible, and one pixel is left
  // free at the right.
  EXPECT_EQ(p->Width(), w->ClientWidth() - p->Left() - 1);
  // Goes straight from enlarged to shrunk, so the strip must not keep the enlarged position.
  p->SetSmall(true);
  EXPECT_EQ(p->Height(), 25);
  EXPECT_EQ(p->Top(), w->ClientHeight() - 25);
  // The editor gets the height less 30, and less the info panel when that shows. With a client
  // height of 768 and no panel, the strip starts at 743 and the editor is 738 high.
  EXPECT_EQ(h->Height(), w->ClientHeight() - 30 - (w->RekInfoPnl->Visible() ? w->RekInfoPnl->Height() : 0));
}

// The demo's book register, as scripts/run shows it to the demo user.
class PkDemoKirjatTest : public TRekRuutuFixture {
 protected:
  void AsennaPalvelimelle() override {
    // The rights come from the demo's own setup and not from Kirjat(), so the enabled items below
    // tell what the demo user may do.
    InstallFakeDemoRunRights(FServer, FDemo);
    InstallFakeDemoPkKirjat(FServer);
    InstallFakeRegistryToimeenpano(FServer);
  }
};

TEST_F(PkDemoKirjatTest, TheDemoUserOpensABookWithItsOperations) {
  // This fixture defines no register itself, so the test stops here if the demo did not bring one.
  ASSERT_NE(FKannat.FindRekByName(QStringLiteral("PkHenk")), nullptr);
  auto* r = Avaa<TPkRekRuutu>(QStringLiteral("PkHenk"));
  TCustomRekRuutu* w = Ikkuna();
  w->Font()->SetName(QStringLiteral("DejaVu Sans"));
  w->SetBounds(0, 0, 1024, 768);
  w->HaeRivi(QString(), 0);
  // The demo has two books of its own, not the four of the other fixture.
  ASSERT_EQ(w->NimiListaBox->Count(), 2);
  Napsauta({0});
  w->FormResize();
  Application->ProcessMessages();
  EXPECT_FALSE(w->ReadOnly());
  for (TMenuItem* m : {r->FToimMenu, r->FTasoitusMenu, r->FLisMenu, r->FPaivitaMenu, r->FKopioiArvKirjatMenu})
    EXPECT_TRUE(m->Enabled()) << m->Caption().toStdString();
  // The control is found by its field number, 2, the book's name.
  TCaptionControl* nimi = r->HenkEdit()->FindControl(2);
  ASSERT_NE(nimi, nullptr);
  // The control must hold what the card holds, before the picture is examined for it.
  EXPECT_EQ(nimi->GetData(), r->HenkEdit()->kortti()->Get(2));
  const QImage kuva = w->Widget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("pkrekruutu-demo-96dpi.png"))));
  // The book's name is written in its field: dark text at its left end.
  const TPoint alku = nimi->ClientToParent(TPoint(0, 0), w);
  // Starts at white and keeps the darkest grey found in the first 120 pixels of the field. The
  // field's corner is given in window coordinates because the picture is of the whole window. An
  // empty light field would stay above 100.
  int tummin = 255;
  for (int y = alku.Y; y < alku.Y + nimi->Height(); ++y)
    for (int x = alku.X; x < alku.X + 120; ++x) tummin = std::min(tummin, qGray(kuva.pixel(x, y)));
  EXPECT_LT(tummin, 100);
  // The page starts right below the card editor.
  EXPECT_EQ(r->PkPohja()->Top(), r->HenkEdit()->Top() + r->HenkEdit()->Height() + 2);
}

// The student picker of the removal opens centred over the window.
TEST_F(PkRekRuutuTest, TheStudentPickerIsCentredOverTheWindow) {
  auto* r = Kirjat();
  TCustomForm* ikkuna = r->Form();
  // A place away from the screen's corner, so a picker centred on the screen or left at 0, 0 is
  // unlikely to pass.
  ikkuna->SetBounds(50, 40, 700, 500);
  // Two books of an open kind, so the removal item is enabled.
  Napsauta({0, 3});
  Script.ExpectModal(QStringLiteral("Poista lähteneitä opiskelijoita..."), PkValinta(3, false));
  Script.ExpectModal(QStringLiteral("Valitse opiskelija"), [ikkuna](TCustomForm& F) {
    // Compares doubled centres to avoid halving odd sizes. The window's is 2 * 50 + 700 = 800; a
    // picker 301 wide at 249 gives 799 and passes. The tolerance of 2 allows one pixel of real
    // shift.
    EXPECT_LE(std::abs(2 * F.Left() + F.Width() - 2 * ikkuna->Left() - ikkuna->Width()), 2);
    EXPECT_LE(std::abs(2 * F.Top() + F.Height() - 2 * ikkuna->Top() - ikkuna->Height()), 2);
    // Cancelling ends the removal without a request, so no further window has to be queued.
    return static_cast<int>(mrCancel);
  });
  r->FPoistaArvKirjaOppMenu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
}
