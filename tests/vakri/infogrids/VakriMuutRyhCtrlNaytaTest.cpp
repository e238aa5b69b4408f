/*
 * Exercises the display grids that list students, teachers, rooms, classes and other resources
 * with a check box column in front. A fixture builds a student grid in check mode over a demo
 * school, and the tests drive it through menu clicks, pastes, mouse presses and rendering. Checks
 * are compared by object index order, and each report from the grid is recorded by its sender.
 * Checks also travel through a clipboard that grids of one kind share, so the fixture empties it
 * around each test. Columns depend on switches and stored layouts, which have to be set before the
 * columns are built.
 */
#include <gtest/gtest.h>

#include "EntityGridTestSupport.h"
#include "Utils/SafeStringList.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKatalogi.h"
#include "vakri/views/VakriVarit.h"

using namespace infogridtest;

namespace {

// Check reports land in Lahettajat as the sender pointer, so a test can tell both how many times
// the grid reported and whether the check column or the grid itself was named. Clear the vector
// after preparing the checks when only the next action should count.
class NaytaOppTest : public EntityGridTest<TNaytaOppTiedotCtrl> {
 protected:
  void SetUp() override {
    RastiLeikepoydat().Tyhjenna();
    EntityGridTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this line the
    // code below would go on to use a grid that may not exist.
    if (HasFatalFailure()) return;
    g->OnCheckClick = [this](TObject* Sender) { Lahettajat.push_back(Sender); };
    // Check mode has to be on before the columns are built, because the check column is only made
    // during the build.
    g->SetCheckEnabled(true);
    g->CreateNaytaSarakkeet();
    g->SetNakyvaLista(FKoulu->Oppilaat());
  }
  void TearDown() override {
    EntityGridTest::TearDown();
    RastiLeikepoydat().Tyhjenna();
  }
  // The paste question answered with a radio choice (0 keep, 1 replace) or
  // No (-1); its text goes to Viesti.
  void VastaaLiitos(int Valinta, QString* Viesti = nullptr) {
    // The lambda copies Valinta and the Viesti pointer and runs later, when the dialog opens. The
    // string behind Viesti must therefore still be alive at that time.
    FScript.ExpectModal(QStringLiteral("Rastien liittäminen taulukkoon: Opiskelijat"), [=](TCustomForm& Form) {
      auto* r = dynamic_cast<TOptionRequForm*>(&Form);
      EXPECT_NE(r, nullptr);
      // A form of another kind has already failed the expectation; returning cancel lets the
      // dialog end instead of dereferencing null.
      if (!r) return static_cast<int>(mrCancel);
      if (Viesti) *Viesti = r->Viesti->Text();
      EXPECT_EQ(r->BoxCount(), 2);
      for (int i = 0; i < r->BoxCount(); ++i)
        EXPECT_FALSE(dynamic_cast<TRadioButton*>(r->Box(i))->Checked()) << "none preselected";
      if (Valinta < 0) {
        r->No->Click();
      } else {
        dynamic_cast<TRadioButton*>(r->Box(Valinta))->SetChecked(true);
        r->Yes->Click();
      }
      return r->ModalResult();
    });
  }
  // Takes a snapshot of the check list in its own order, so comparing it with a vector checks the
  // order as well as the contents.
  std::vector<TObject*> Rastit() const {
    std::vector<TObject*> v;
    for (int i = 0; i < g->CheckLista()->Count(); ++i) v.push_back(static_cast<TObject*>(g->CheckLista()->Items(i)));
    return v;
  }
  void Rastita(std::initializer_list<int> Oppilaat) {
    TSafeTList l;
    for (int i : Oppilaat) l.Add(Oppilas(i));
    g->SetCheckLista(&l);
  }
  // The result points at the one FLista member, so a second call overwrites what an earlier call
  // returned. Two results cannot be used side by side.
  TSafeTList* Lista(std::initializer_list<int> Oppilaat) {
    FLista.Clear();
    for (int i : Oppilaat) FLista.Add(Oppilas(i));
    return &FLista;
  }
  // The students in check-list order (by object index).
  std::vector<TObject*> IdxJarjestys(const std::vector<int>& Oppilaat) const {
    // Expected checks can be written in any order in a test, since they are sorted here the way
    // the grid is expected to keep them.
    std::vector<TObject*> v;
    for (int i : Oppilaat) v.push_back(Oppilas(i));
    std::sort(v.begin(), v.end(), [](TObject* a, TObject* b) {
      return static_cast<TVakriBaseClass*>(a)->Idx() < static_cast<TVakriBaseClass*>(b)->Idx();
    });
    return v;
  }
  // The enabled state, visibility and captions of the menu items are read after this call, so it
  // has to be repeated after each change that should show in the menu.
  void Popup() { g->MenuPopup(g->MainMenu()); }

  std::vector<TObject*> Lahettajat;
  TSafeTList FLista;
};

TEST_F(NaytaOppTest, DisplayLayoutStartsFromTheBaseDataLayoutUntilItsOwnIsStored) {
  struct TTapaus {
    const char* Nimi;
    QByteArray Perus, Nayta;
    std::vector<int> Sarakkeet;
  };
  // A record holds column number, width and position. Base column 109 corresponds to display
  // column 10109, and a width of -1 hides it, so the second case loses 10109 while 190 brings in
  // 10190. In the third case the display layout wins: base 109 is ignored, and positions 100 and
  // 101 put 10101 before 10100.
  const TTapaus tapaukset[] = {
      {"nothing stored: built-in defaults", {}, {}, {0, 10100, 10101, 10109}},
      {"base-data layout hides gender, shows school", SarakeTietue(109, -1, 100) + SarakeTietue(190, 70, 100), {},
       {0, 10190, 10100, 10101}},
      {"own layout lists two: the rest hidden", SarakeTietue(109, 60, 100),
       SarakeTietue(10101, 0, 100) + SarakeTietue(10100, 0, 101), {0, 10101, 10100}},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FKoulu->SetOppSarStr(t.Perus);
    FKoulu->SetNaytaOppSarStr(t.Nayta);
    g->NaytaVvtSarakkeet = false;
    g->CreateNaytaSarakkeet();
    EXPECT_EQ(Numerot(), t.Sarakkeet);
    EXPECT_EQ(g->SarakeBase(), 10100);
    // Starting from the base layout must not write it into the display layout: with nothing stored
    // of its own, the grid still reports an empty string.
    EXPECT_EQ(g->SarakeString(), t.Nayta);
  }
  // The stored width of the base layout is taken when the display grid has
  // none; the school column then sorts.
  FKoulu->SetOppSarStr(SarakeTietue(190, 70, 100));
  FKoulu->SetNaytaOppSarStr({});
  g->CreateNaytaSarakkeet();
  EXPECT_EQ(SarakeNro(10190)->Width(), 70);
  EXPECT_EQ(g->SortSarake(), SarakeNro(10190));
  EXPECT_EQ(g->NimiSarake(), SarakeNro(10101));
}

TEST_F(NaytaOppTest, FixedColumnsFollowTheSwitchesAndTheCheckColumnComesFirst) {
  FKoulu->SetOppSarStr({});
  FKoulu->SetNaytaOppSarStr({});
  g->NaytaVvtSarakkeet = true;
  g->NaytaPaallekkaisyysSarake = true;
  g->NaytaSelkarValinnanJaksoSarake = true;
  g->CheckCaption().isEmpty();
  g->CreateNaytaSarakkeet();
  std::vector<QString> otsikot;
  for (int i = 0; i < g->SarakeCount(); ++i) otsikot.push_back(g->Sarake(i)->Caption());
  // The check column comes first, then the catalogue columns, then those brought in by the three
  // switches.
  const std::vector<QString> odotettu{"Valitse",    "Lk",         "Opiskelija",    "Sukupuoli",     "Valintoja",
                                      "Sijoitettu", "Sijoittamatta", "Valinnan jakso", "Päällekkäisyys"};
  EXPECT_EQ(otsikot, odotettu);
  EXPECT_EQ(g->Sarake(0), g->ChkSarake());
  EXPECT_EQ(g->ChkSarake()->Width(), 21);
  EXPECT_EQ(g->ChkSarake()->Nro(), 0);
  // In check mode the summary row counts checks; the grid without check mode further down has no
  // summary mode.
  EXPECT_EQ(g->SummaRiviMode(), srmRastiLkm);

  // Name columns only overrides the three switches, which are still on: nine columns shrink to the
  // check column and the three catalogue ones.
  g->SetVainNimiSarakkeet(true);
  g->SetCheckCaption(QStringLiteral("Mukana"));
  g->CreateNaytaSarakkeet();
  EXPECT_EQ(Numerot(), (std::vector<int>{0, 10100, 10101, 10109}));
  EXPECT_EQ(g->Sarake(0)->Caption(), QStringLiteral("Mukana"));
}

TEST_F(NaytaOppTest, WithoutCheckModeThereIsNoCheckColumnNorCheckItems) {
  // This grid never gets SetCheckEnabled, so it shows the state a display grid has by default. It
  // is constructed with the form as owner and is not deleted here.
  auto* toinen = new TNaytaOptTiedotCtrl(form.get());
  toinen->SetKoulu(FKoulu);
  toinen->CreateNaytaSarakkeet();
  toinen->SetNakyvaLista(FKoulu->Opettajat());
  EXPECT_EQ(toinen->ChkSarake(), nullptr);
  EXPECT_EQ(toinen->ChkAllMenu(), nullptr);
  EXPECT_EQ(toinen->ChkPasteMenu(), nullptr);
  EXPECT_EQ(toinen->SummaRiviMode(), srmNone);
  // A grid without columns gets neither the check nor the in-group column.
  FKoulu->SetNaytaOppSarStr(SarakeTietue(10100, -1, 0));
  // Both layouts hide columns through a negative width, and the name-only switch keeps the extra
  // columns out. The count is then 0 although check mode is still on from SetUp, which shows that
  // the check column is not added to an otherwise empty grid.
  FKoulu->SetOppSarStr(SarakeTietue(109, -1, 0) + SarakeTietue(101, -1, 0) + SarakeTietue(100, -1, 0));
  g->SetVainNimiSarakkeet(true);
  g->CreateNaytaSarakkeet();
  g->NaytaRyhmaSarake();
  EXPECT_EQ(g->SarakeCount(), 0);
  EXPECT_EQ(g->ChkSarake(), nullptr);
  EXPECT_EQ(g->RyhmaSarake(), nullptr);
}

TEST_F(NaytaOppTest, CheckAllRemoveAndTheMenuState) {
  const int n = g->Oliot()->Count();
  // With no more than one student the ordering loop below would compare nothing and pass.
  ASSERT_GT(n, 100);
  Popup();
  EXPECT_TRUE(g->ChkAllMenu()->Enabled());
  EXPECT_FALSE(g->UnChkAllMenu()->Enabled());
  EXPECT_FALSE(g->ChkCopyMenu()->Enabled());
  EXPECT_FALSE(g->ChkPasteMenu()->Enabled()) << "empty clipboard";
  EXPECT_EQ(g->ChkPasteMenu()->Caption(), QStringLiteral("Liitä rastitetut"));

  g->ChkAllMenu()->Click();
  EXPECT_EQ(g->CheckLista()->Count(), n);
  // Strictly rising indexes prove two things at once: the list is sorted, and no student is in it
  // twice.
  for (int i = 1; i < n; ++i)
    ASSERT_LT(static_cast<TVakriBaseClass*>(g->CheckLista()->Items(i - 1))->Idx(),
              static_cast<TVakriBaseClass*>(g->CheckLista()->Items(i))->Idx());
  // Checking everything gives one report for the whole click, not one for each student.
  ASSERT_EQ(Lahettajat.size(), 1u);
  EXPECT_EQ(Lahettajat[0], g->ChkSarake());
  Popup();
  EXPECT_FALSE(g->ChkAllMenu()->Enabled());
  EXPECT_TRUE(g->UnChkAllMenu()->Enabled());

  g->UnChkAllMenu()->Click();
  EXPECT_EQ(g->CheckLista()->Count(), 0);
  EXPECT_EQ(Lahettajat.size(), 2u);
}

TEST_F(NaytaOppTest, CopyAndPasteChecks) {
  struct TTapaus {
    const char* Nimi;
    std::vector<int> Ennen;
    std::vector<int> Leikepoyta;
    int Vastaus;  // -2 no question, -1 No, 0 keep, 1 replace
    std::vector<int> Jalkeen;
  };
  // The question comes only when the paste would lose a check. With 1 and 2 checked and 2 and 5 on
  // the clipboard, student 1 would go: No leaves 1 and 2, keep gives 1, 2 and 5. With 5 and 3 on
  // the clipboard, replace leaves only those two, in index order.
  const TTapaus tapaukset[] = {
      {"the same list asks nothing", {1, 2}, {1, 2}, -2, {1, 2}},
      {"a superset asks nothing", {1, 2}, {1, 2, 5}, -2, {1, 2, 5}},
      {"lacking a check asks; No keeps them", {1, 2}, {2, 5}, -1, {1, 2}},
      {"keep and add", {1, 2}, {2, 5}, 0, {1, 2, 5}},
      {"replace", {1, 2}, {5, 3}, 1, {3, 5}},
      {"into an unchecked grid", {}, {7, 4}, -2, {4, 7}},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TSafeTList ennen, lp;
    for (int i : t.Ennen) ennen.Add(Oppilas(i));
    for (int i : t.Leikepoyta) lp.Add(Oppilas(i));
    // The clipboard is a byte buffer of object indexes and holds no pointers, so it can outlive
    // the local list it was made from.
    RastiLeikepoydat().Opiskelijat = OlioListaIdxBuf(&lp);
    g->SetCheckLista(&ennen);
    // Cleared after the checks are set, so that only the report of the paste is counted.
    Lahettajat.clear();
    // An answer is scripted only where a question is expected, and Done below then verifies that
    // the scripted dialog really was used.
    if (t.Vastaus > -2) VastaaLiitos(t.Vastaus);
    g->ChkPasteMenu()->Click();
    EXPECT_TRUE(FScript.Done());
    EXPECT_EQ(Rastit(), IdxJarjestys(t.Jalkeen));
    // This covers the first case too, where the paste changes nothing and still reports once.
    ASSERT_EQ(Lahettajat.size(), 1u) << "every paste reports";
    EXPECT_EQ(Lahettajat[0], g->ChkSarake());
  }
  // Copy with nothing checked leaves the clipboard as it was.
  const QByteArray ennen = RastiLeikepoydat().Opiskelijat;
  // A null list stands for no checks at all.
  g->SetCheckLista(nullptr);
  g->ChkCopyMenu()->Click();
  EXPECT_EQ(RastiLeikepoydat().Opiskelijat, ennen);
  Rastita({9, 3});
  g->ChkCopyMenu()->Click();
  QByteArray odotettu;
  // The copied buffer holds one 32-bit index per checked student in rising index order, whatever
  // order the checks were given in.
  for (TObject* o : IdxJarjestys({9, 3})) odotettu += U32(static_cast<TVakriBaseClass*>(o)->Idx());
  EXPECT_EQ(RastiLeikepoydat().Opiskelijat, odotettu);
  Popup();
  EXPECT_EQ(g->ChkPasteMenu()->Caption(), QStringLiteral("Liitä rastitetut  (2 kpl)"));
  EXPECT_TRUE(g->ChkPasteMenu()->Enabled());
}

TEST_F(NaytaOppTest, PasteWarnsOfObjectsTheGridDoesNotShow) {
  struct TTapaus {
    int Nakyvat;
    bool Nimet;
  };
  const int kaikki = FKoulu->Oppilaat()->Count();
  // The middle case below hides 100 students, so this leaves at least 10 of them visible.
  ASSERT_GE(kaikki, 110);
  // These sizes leave 3, 100 and 99 students out of the grid. The warning names them at 3 and at
  // 99 but not at 100, so the limit for listing names lies between the last two.
  for (const TTapaus& t : {TTapaus{kaikki - 3, true}, TTapaus{kaikki - 100, false}, TTapaus{kaikki - 99, true}}) {
    SCOPED_TRACE(t.Nakyvat);
    TSafeTList nakyvat;
    for (int i = 0; i < t.Nakyvat; ++i) nakyvat.Add(Oppilas(i));
    g->SetNakyvaLista(&nakyvat);
    g->SetCheckLista(nullptr);
    // The clipboard holds the whole school plus one index that matches no student. That extra
    // index must not be counted: with three students hidden the warning says 3, not 4.
    RastiLeikepoydat().Opiskelijat = OlioListaIdxBuf(FKoulu->Oppilaat()) + U32(0x7FFFFF00);  // one deleted
    QString viesti;
    Vastaa(QStringLiteral("Varoitus"), true, &viesti);
    g->LiitaRastitetutClick(nullptr);
    EXPECT_TRUE(FScript.Done());
    const int puuttuu = kaikki - t.Nakyvat;
    EXPECT_TRUE(viesti.contains(QStringLiteral("(%1 kpl)").arg(puuttuu))) << viesti.toStdString();
    // The last student is hidden in each case, so the name appears in the warning exactly when
    // names are listed.
    EXPECT_EQ(viesti.contains(Oppilas(kaikki - 1)->LyhCaption()), t.Nimet);
    // Only the students the grid shows become checked; the hidden ones are dropped.
    EXPECT_EQ(g->CheckLista()->Count(), t.Nakyvat);
  }
}

TEST_F(NaytaOppTest, ChecksCopiedInOneWindowPasteIntoAnotherOfTheSameKind) {
  // A second form with its own grids shows that the clipboard belongs to the kind of grid and not
  // to a window.
  TForm toinenIkkuna;
  auto* toinen = new TNaytaOppTiedotCtrl(&toinenIkkuna);
  toinen->SetKoulu(FKoulu);
  toinen->SetCheckEnabled(true);
  toinen->CreateNaytaSarakkeet();
  toinen->SetNakyvaLista(FKoulu->Oppilaat());
  auto* opettajat = new TNaytaOptTiedotCtrl(&toinenIkkuna);
  opettajat->SetKoulu(FKoulu);
  opettajat->SetCheckEnabled(true);
  opettajat->CreateNaytaSarakkeet();
  opettajat->SetNakyvaLista(FKoulu->Opettajat());

  Rastita({4, 6});
  g->ChkCopyMenu()->Click();
  toinen->ChkPasteMenu()->Click();
  EXPECT_TRUE(toinen->CheckLista()->SameList(*g->CheckLista()));
  opettajat->MenuPopup(opettajat->MainMenu());
  EXPECT_FALSE(opettajat->ChkPasteMenu()->Enabled()) << "the teachers' clipboard is another";
}

TEST_F(NaytaOppTest, ColumnsRebuiltWithoutCheckModeForgetTheCheckColumn) {
  Rastita({1});
  TRastiSarake* vanha = g->ChkSarake();
  ASSERT_NE(vanha, nullptr);
  // Turning check mode off does not remove the column by itself; the rebuild on the next line
  // does.
  g->SetCheckEnabled(false);
  g->CreateNaytaSarakkeet();
  EXPECT_EQ(g->ChkSarake(), nullptr);
  for (int i = 0; i < g->SarakeCount(); ++i) EXPECT_EQ(dynamic_cast<TRastiSarake*>(g->Sarake(i)), nullptr);
  // A paste after it is clean and reports with the grid as sender.
  RastiLeikepoydat().Opiskelijat = U32(Oppilas(1)->Idx()) + U32(Oppilas(2)->Idx());
  Lahettajat.clear();
  // With no check column to name, the report carries the grid itself as sender.
  g->ChangeChecked(Lista({1, 2}));
  ASSERT_EQ(Lahettajat.size(), 1u);
  EXPECT_EQ(Lahettajat[0], g);
  EXPECT_EQ(g->CheckLista()->Count(), 2) << "the check list survives rebuilds";
  // Called with a null sender, the handler here takes the list from two checks to none.
  g->RastitaKaikkiClick(nullptr);
  EXPECT_EQ(g->CheckLista()->Count(), 0);
  // Draws once more so that painting also runs with checks in the list but no column to show them.
  Piirra(QStringLiteral("nayta_ilman_rasteja"));
}

TEST_F(NaytaOppTest, ActivatingTheCheckColumnTogglesChecks) {
  FSaaMuuttaa = true;
  struct TTapaus {
    const char* Nimi;
    std::vector<int> Valitut, Ennen;
    int Korostettu;
    std::vector<int> Jalkeen;
  };
  // The highlighted row decides the scope. Student 5 is outside the selection of 1 and 2, so only
  // 5 toggles. When the highlight is inside the selection, the whole selection goes one way: 1, 2
  // and 3 with only 2 checked all become checked, while 1 and 2, both checked, are unchecked and
  // leave 7 alone.
  const TTapaus tapaukset[] = {
      {"highlighted, not selected: toggles alone", {1, 2}, {}, 5, {5}},
      {"highlighted and checked", {}, {5, 2}, 5, {2}},
      {"selection partly checked: all checked", {1, 2, 3}, {2}, 2, {1, 2, 3}},
      {"selection all checked: all unchecked", {1, 2}, {1, 2, 7}, 1, {7}},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TSafeTList v, e;
    for (int i : t.Valitut) v.Add(Oppilas(i));
    for (int i : t.Ennen) e.Add(Oppilas(i));
    g->SetValitutOliot(&v);
    g->SetCheckLista(&e);
    // The highlight is a row number in the grid's own order, so the student has to be looked up in
    // the grid's list.
    g->SetKorostettuRivi(g->Oliot()->IndexOf(Oppilas(t.Korostettu)));
    Lahettajat.clear();
    g->MuutaValinta(g->ChkSarake());
    EXPECT_EQ(Rastit(), IdxJarjestys(t.Jalkeen));
    EXPECT_EQ(Lahettajat.size(), 1u);
  }
}

// A press on a check box toggles and reports while checks are on; once
// they are switched off, a check column left in the grid does nothing.
TEST_F(NaytaOppTest, APressOnACheckBoxDoesNothingWhileChecksAreOff) {
  FSaaMuuttaa = true;
  TRastiSarake* rasti = g->ChkSarake();
  ASSERT_NE(rasti, nullptr);
  // The grid is drawn before the box and row geometry are read for the mouse position.
  Piirra(QStringLiteral("nayta_rastipainallus"));
  const TRect box = rasti->RastiRect();
  // The vertical middle of the first row, which is where the student at index 0 is drawn.
  const int y = g->PiirtoRect().Top + g->Rivikorkeus() / 2;
  auto paina = [&] {
    SendMouseDown(g, mbLeft, {}, box.Left + 2, y);
    SendMouseUp(g, mbLeft, {}, box.Left + 2, y);
  };
  TObject* eka = static_cast<TObject*>(g->Oliot()->Items(0));
  paina();
  ASSERT_EQ(Lahettajat.size(), 1u);
  EXPECT_EQ(Lahettajat[0], rasti);
  EXPECT_EQ(Rastit(), std::vector<TObject*>{eka});
  Lahettajat.clear();
  // No rebuild follows, so the column stays in the grid and the press below still hits it.
  g->SetCheckEnabled(false);
  paina();
  EXPECT_TRUE(Lahettajat.empty());
  EXPECT_EQ(Rastit(), std::vector<TObject*>{eka});
}

TEST_F(NaytaOppTest, StudentGridPicksTheActiveGroupsStudents) {
  TPalkki* palkki = nullptr;
  for (int i = 0; i < FKoulu->Palkit()->Count() && !palkki; ++i) {
    auto* p = static_cast<TPalkki*>(VakriOlio(FKoulu->Palkit()->Items(i)));
    // Takes the first bar whose group has students, since an empty group could not show that
    // checks are added.
    if (p->Ryhma() && p->Ryhma()->OppCount(false) > 0) palkki = p;
  }
  ASSERT_NE(palkki, nullptr);
  Popup();
  EXPECT_FALSE(g->ValitseRyhmaMenu()->Visible()) << "no active bar";
  // The active bar is kept as an index, not as a pointer, which is why an index without a bar can
  // resolve to null at the end of the test.
  g->SetActivePalkkiIdx(static_cast<int>(palkki->Idx()));
  EXPECT_EQ(g->AktiivinenRyhma(), palkki->Ryhma());
  Popup();
  EXPECT_TRUE(g->ValitseRyhmaMenu()->Visible());
  EXPECT_TRUE(g->ValitseRyhmaMenu()->Enabled());
  Lahettajat.clear();
  g->ValitseRyhmaMenu()->Click();
  EXPECT_EQ(g->CheckLista()->Count(), palkki->Ryhma()->OppCount(false));
  ASSERT_EQ(Lahettajat.size(), 1u);
  // Picking the group's students reports the grid as sender, unlike the check-all item, which
  // reports the check column.
  EXPECT_EQ(Lahettajat[0], g);
  Popup();
  EXPECT_FALSE(g->ValitseRyhmaMenu()->Enabled()) << "all of them checked";
  g->SetActivePalkkiIdx(0x7FFFFFF0);
  EXPECT_EQ(g->AktiivinenRyhma(), nullptr) << "a bar that no longer exists";
}

TEST_F(NaytaOppTest, DisplayGridsOfEachKindBuildTheirCatalogue) {
  // The catalogues as they are by default: without the teachers' layout of
  // the demo school, which the teachers' display grid would start from.
  FKoulu->SetOpeSarStr({});
  FKoulu->SetSortResCaptionsByName(true);
  auto teeRuudukko = [&](TNaytaTiedotCtrl* r, TSafeTList* Lista) {
    r->SetParent(form.get());
    r->SetKoulu(FKoulu);
    r->SetCheckEnabled(true);
    r->CreateNaytaSarakkeet();
    r->SetNakyvaLista(Lista);
    // The in-group column is added after the others. It has number 0 like the check column, so the
    // expected lists both start and end with 0.
    r->NaytaRyhmaSarake();
    std::vector<int> v;
    for (int i = 0; i < r->SarakeCount(); ++i) v.push_back(r->Sarake(i)->Nro());
    return v;
  };
  auto* ope = new TNaytaOptTiedotCtrl(form.get());
  EXPECT_EQ(teeRuudukko(ope, FKoulu->Opettajat()), (std::vector<int>{0, 10300, 10301, 10302, 10398, 0}));
  EXPECT_EQ(ope->SortSarake()->Nro(), 10301) << "the school sorts by name";
  EXPECT_EQ(ope->Kuvaus(), QStringLiteral("Opettajat"));
  EXPECT_EQ(ope->Sarake(3)->EditMode(), editNone);
  EXPECT_EQ(ope->Sarake(4)->Width(), 35);
  EXPECT_TRUE(dynamic_cast<TResRyhmassaSarake*>(ope->RyhmaSarake()));
  auto* hne = new TNaytaHneTiedotCtrl(form.get());
  EXPECT_EQ(teeRuudukko(hne, FKoulu->Huoneet()), (std::vector<int>{0, 10400, 10401, 10405, 10498, 0}));
  EXPECT_EQ(hne->Kuvaus(), QStringLiteral("Opetustilat"));
  auto* lk = new TNaytaLkTiedotCtrl(form.get());
  // Following these positions literally would put 10206 first, ahead of 10200 at 5 and 10201 at 6.
  // The expected order still opens with the latter two.
  FKoulu->SetNaytaLktSarStr(SarakeTietue(10206, 0, 0) + SarakeTietue(10200, 0, 5) + SarakeTietue(10201, 0, 6));
  EXPECT_EQ(teeRuudukko(lk, FKoulu->Luokat()), (std::vector<int>{0, 10200, 10201, 10206, 0}))
      << "only the special-class column takes its stored position";
  EXPECT_TRUE(lk->Kuvaus().isEmpty());
  EXPECT_TRUE(lk->ShowSummat());
  auto* muut = new TNaytaMuutTiedotCtrl(form.get());
  EXPECT_EQ(teeRuudukko(muut, FKoulu->MuutResurssit()), (std::vector<int>{0, 10500, 10501, 10598, 0}));
  EXPECT_EQ(muut->Kuvaus(), QStringLiteral("Muut resurssit"));
  g->NaytaRyhmaSarake();
  EXPECT_TRUE(dynamic_cast<TOppRyhmassaSarake*>(g->RyhmaSarake()));
  EXPECT_TRUE(g->MyosSpekuloinnit);
  EXPECT_EQ(g->Sarake(g->SarakeCount() - 1)->Caption(), QStringLiteral("Ryhmässä"));
}

TEST_F(NaytaOppTest, ChooserCatalogueListsTheDisplayFamiliesItsLettersName) {
  struct THaku {
    int Nro, Base;
    const char* Nimi;
  };
  // Queries of the display teacher family, of the base-data teacher family
  // and of the display class family (classes list no queries).
  for (const THaku& h : {THaku{-201, 10300, "Huoltajat"}, THaku{-202, 300, "Ope-haku"},
                         THaku{-203, 10200, "Luokan haku"}, THaku{-204, 10300, "Puhelin, \"koti\""}}) {
    TSelkarSarakeHaku* s = FKoulu->CreateSelkarSarakeHaku(QString::fromUtf8(h.Nimi));
    s->SetNro(h.Nro);
    s->SetNimi(QString::fromUtf8(h.Nimi));
    // The base number ties a query to a family: the two queries with 10300 turn up among the
    // display teachers, while those with 300 and 10200 must not turn up at all.
    s->SetHakuBase(h.Base);
  }
  struct TRivi {
    int Nro;
    QString Nimi, Perhe;
    bool operator==(const TRivi& o) const { return Nro == o.Nro && Nimi == o.Nimi && Perhe == o.Perhe; }
  };
  auto luettelo = [&](const QString& Kirjaimet) {
    // The caller owns the returned list, so the smart pointer frees it.
    std::unique_ptr<TSafeStringList> l(g->ValittavatSarakkeet(Kirjaimet));
    std::vector<TRivi> v;
    for (int i = 0; i < l->Count(); ++i) {
      const QStringList k = SarakeKatalogiKentat(l->Strings(i));
      EXPECT_EQ(k.size(), 4) << l->Strings(i).toStdString();
      // The size check above does not stop the test, so a short line is skipped before its fields
      // are indexed.
      if (k.size() < 4) continue;
      EXPECT_TRUE(k[3].isEmpty()) << l->Strings(i).toStdString();
      v.push_back({k[0].toInt(), k[1], k[2]});
    }
    return v;
  };
  // Collapses neighbouring rows of the same family into one name. A family split into two runs
  // would appear twice, so this also checks that its rows stay together.
  auto perheet = [](const std::vector<TRivi>& Rivit) {
    std::vector<QString> v;
    for (const TRivi& r : Rivit)
      if (v.empty() || v.back() != r.Perhe) v.push_back(r.Perhe);
    return v;
  };
  const QString O = QStringLiteral("Opettajat"), H = QStringLiteral("Opetustilat");
  const std::vector<TRivi> opeJaHne{
      {10300, "Lyh.", O},        {10301, "Opettaja", O}, {10318, "Virka/toimi", O},
      {10313, "Selite", O},      {10302, "Tuntiopettaja", O}, {10319, "Esimies", O},
      {10398, "Väri", O},        {-201, "Huoltajat", O},  {-204, "Puhelin, \"koti\"", O},
      {10400, "Lyh.", H},        {10401, "Opetustila", H}, {10404, "Kuvaus", H},
      {10405, "Paikkoja", H},    {10498, "Väri", H}};
  // No letters mean every family. HO and OH both give teachers before rooms, so the order of the
  // letters has no effect; unknown letters are skipped, and only unknown ones give an empty list.
  const struct {
    const char* Kirjaimet;
    std::vector<QString> Perheet;
  } tapaukset[] = {
      {"", {"Luokat", "Opettajat", "Opetustilat", "Henkilökunta", "Muut resurssit", "Opiskelijat"}},
      {"HO", {"Opettajat", "Opetustilat"}},
      {"S", {"Opiskelijat"}},
      {"xEy", {"Henkilökunta"}},
      {"q", {}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kirjaimet);
    EXPECT_EQ(perheet(luettelo(QString::fromUtf8(t.Kirjaimet))), t.Perheet);
  }
  EXPECT_EQ(luettelo(QStringLiteral("OH")), opeJaHne) << "queries of 10300 follow Väri, in the school's order";
  const std::vector<TRivi> kaikki = luettelo(QString());
  // The nine teacher rows are seven columns and two queries. Adding up the sizes, index 5 is the
  // last class column, and staff start at 6 + 9 + 5 = 20, which makes index 21 their second row.
  ASSERT_EQ(kaikki.size(), 6u + 9u + 5u + 5u + 4u + 4u);
  EXPECT_EQ(kaikki.front(), (TRivi{10290, "Koulu", "Luokat"}));
  EXPECT_EQ(kaikki[5], (TRivi{10206, "Erityisluokka", "Luokat"}));
  EXPECT_EQ(kaikki[21], (TRivi{10801, "Henkilökunta", "Henkilökunta"}));
  EXPECT_EQ(kaikki.back(), (TRivi{10109, "Sukupuoli", "Opiskelijat"}));
  // The raw line as the chooser reads it.
  std::unique_ptr<TSafeStringList> l(g->ValittavatSarakkeet(QStringLiteral("L")));
  EXPECT_EQ(l->Strings(0), QStringLiteral("10290,\"Koulu\",\"Luokat\",\"\""));
}

TEST_F(NaytaOppTest, RenderShowsTheCheckColumnWithTicks) {
  g->NaytaVvtSarakkeet = false;
  g->CreateNaytaSarakkeet();
  g->SetNakyvaLista(FKoulu->Oppilaat());
  // Sorting comes before the checks are chosen, so that items 0 and 2 are the ones drawn on the
  // first and third rows.
  g->Sort();
  TSafeTList rastit;
  rastit.Add(g->Oliot()->Items(0));
  rastit.Add(g->Oliot()->Items(2));
  g->SetCheckLista(&rastit);
  const QImage kuva = Piirra(QStringLiteral("nayta_opiskelijat_rastit"));
  ASSERT_FALSE(kuva.isNull());
  TRastiSarake* s = g->ChkSarake();
  auto rivinY = [&](int Rivi) { return g->PiirtoRect().Top + Rivi * g->Rivikorkeus() + g->Rivikorkeus() / 2; };
  // Inside the box: the tick, or white.
  const int x0 = s->Left() + s->Width() / 2 - 3, x1 = s->Left() + s->Width() / 2 + 3;
  EXPECT_EQ(s->Left(), 0);
  EXPECT_EQ(s->Width(), 21);
  EXPECT_TRUE(Mustetta(kuva, x0, x1, rivinY(0)));
  EXPECT_FALSE(Mustetta(kuva, x0, x1, rivinY(1)));
  EXPECT_TRUE(Mustetta(kuva, x0, x1, rivinY(2)));
  TRyhSarake* nimi = g->NimiSarake();
  // The unchecked second row does have ink in its name column, so the missing tick above is not
  // just a row that was never drawn.
  EXPECT_TRUE(Mustetta(kuva, nimi->Left() + 2, nimi->Left() + nimi->Width(), rivinY(1))) << "names drawn beside";
}

TEST_F(NaytaOppTest, ACheckColumnOfAGridWithCheckingOffDrawsNoBoxFrame) {
  g->NaytaVvtSarakkeet = false;
  g->CreateNaytaSarakkeet();
  g->SetNakyvaLista(FKoulu->Oppilaat());
  auto* oma = new TRastiSarake;
  // The column is added directly to the grid and stays there while check mode is switched, because
  // the loop never rebuilds the columns.
  g->AddSarake(oma, QStringLiteral("Oma"), 40);
  struct TTapaus {
    const char* Nimi;
    bool Rastitus;
    bool Kehys;
  };
  const TTapaus tapaukset[] = {{"checking on", true, true}, {"checking off", false, false}};
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    g->SetCheckEnabled(t.Rastitus);
    const QImage kuva = Piirra(QStringLiteral("nayta_opiskelijat_oma_rasti"));
    ASSERT_FALSE(kuva.isNull());
    const TRect box = oma->RastiBox();
    // The box's vertical coordinates are offset by the top of the drawing area, which samples the
    // middle of the frame's left edge on the first row.
    const int y = g->PiirtoRect().Top + (box.Top + box.Bottom) / 2;
    // The frame's left edge: dark with a frame, the cell's light background without.
    EXPECT_EQ(qGray(kuva.pixel(box.Left, y)) < 160, t.Kehys) << std::hex << kuva.pixel(box.Left, y);
  }
}

}  // namespace
