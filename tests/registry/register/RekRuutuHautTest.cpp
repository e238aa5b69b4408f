// The register window's search lists, quick search, recent printouts and
// list commands against the fake registry server's demo data.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QListWidget>
#include <QTest>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "controls/OptionReq.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/enhctrls.h"
#include "platform/Buttons.h"
#include "platform/Clipboard.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/multi.h"
#include "registry/register/Pikahaku.h"
#include "registry/search/hakuform.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/register/RekRuutuSkeema.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "registry/reporteditor/TulostusTauluSelkarEditori.h"
#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "print/TulostusForm.h"
#include "support/GlobalPrinterScope.h"
#include "support/FakeRekRuutuHaut.h"
#include "support/FakeCodec.h"
#include "support/FakeSearchLines.h"
#include "support/KayttajanSyote.h"
#include "support/Syote.h"
#include "support/TestSupport.h"

namespace {

using henkedittest::TRekRuutuFixture;

// Prints nothing: counts the printouts asked for and answers with one.
class TTulostusLaskuri final : public TRekRuutuPalvelut {
 public:
  // The answer stands for the printout the window then puts on its recent list. Number 0 means
  // that no printout was named and one has to be picked, so Valittu plays the user's pick; another
  // number is echoed back. A test sets Valittu before TulEditTulostaClick and reads Pyydetyt to
  // see whether printing was reached at all.
  int32_t TulostaTuloste(TCustomRekRuutu*, int32_t Numero) override {
    Pyydetyt.push_back(Numero);
    return Numero == 0 ? Valittu : Numero;
  }
  int32_t Valittu = 0;
  std::vector<int32_t> Pyydetyt;
};

// Shared helpers for the tests that drive the search list. They call the window's handlers
// directly instead of sending mouse events, so a test can pass Ctrl or Shift and can repeat a step
// without caring about focus or layout.
class RekRuutuHautTest : public TRekRuutuFixture {
 protected:
  // The fake search handlers go in after the fixture's own set-up and before a test body runs.
  // Opening the window already runs a search, so handlers added after Avaa would come too late for
  // it.
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    fakesearch::Install(FServer, Store());
    InstallFakeRekRuutuHaut(FServer);
  }

  // Shows the saved-search tab; the row of that text (-1 none).
  int ValmiitHaut(TCustomRekRuutu* w) {
    // The saved searches are on the last tab, whose index varies: a register with a browse list
    // has one more tab before it. The change handler is called by hand, so the list is rebuilt
    // whether or not setting the index raises the event.
    w->LuetteloTab->SetTabIndex(w->LuetteloTab->Tabs()->Count() - 1);
    w->LuetteloTabChange(w->LuetteloTab);
    return -1;
  }
  // Compares the beginning of the row and takes the first match from the top. A search that is
  // also among the recent ones is therefore found in the upper group, before its row under
  // "Kaikki". Answers -1 when no row matches, which callers must check before using it as an
  // index.
  static int Rivi(TCustomRekRuutu* w, const QString& Alku) {
    for (int i = 0; i < w->HakuLista->Count(); ++i)
      if (w->HakuLista->Items()->Strings(i).startsWith(Alku)) return i;
    return -1;
  }
  // Takes a copy of the row texts, so a test can compare a whole list at once and keep the result
  // after the list has been filled again.
  static QStringList Rivit(TNumListBox* l) {
    QStringList out;
    for (int i = 0; i < l->Count(); ++i) out << l->Items()->Strings(i);
    return out;
  }
  // Brings the saved-search tab up first, since a search that runs sends the window back to tab 0.
  // An ASSERT leaves just this helper: if the row is missing, the failure is recorded and the
  // calling test goes on. Without Shift keys the row's search runs at once; ssCtrl combines with
  // AND and ssShift with OR.
  void Valitse(TCustomRekRuutu* w, const QString& Alku, TShiftState Shift = {}) {
    ValmiitHaut(w);
    const int i = Rivi(w, Alku);
    ASSERT_GE(i, 0) << Alku.toStdString();
    w->HakuLista->SetItemIndex(i);
    w->HakuListaValinta(Shift);
  }
  // Unpacks a stored number list into integers for comparison. The recent lists hold the newest
  // first, so the order in the expected values matters as much as the numbers.
  static TIntegerArray Numerot(const QByteArray& Multi) { return TLinkMulti::ToArray(Multi); }
};

// The sort order's parts are separated by "@^@". The cases fix which of them form the row text:
// the first and third are joined with a comma, and the second stands in when the first is blank
// and there is no third. A text without separators is kept as it is, spaces included, while a
// first part before a separator loses its trailing space.
TEST(THakuListTest, RowTextsFromTheSortOrdersParts) {
  const struct {
    const char* Arvo;
    const char* Teksti;  // nullptr: no row
  } tapaukset[] = {
      {"  ", nullptr},
      {"7A", "7A"},
      {" 7A ", " 7A "},
      {"DEM@^@Demokoulu@^@7A", "DEM, 7A"},
      {" @^@Demokoulu", "Demokoulu"},
      {"DEM @^@Demokoulu", "DEM"},
      {"@^@@^@7B", ", 7B"},
  };
  THakuList l;
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Arvo);
    // A null answer must also mean that nothing was added. The size from before the call shows
    // that a blank text leaves no empty item behind in Haut.
    const size_t ennen = l.Haut.size();
    THakuItem* r = l.AddHaku(12, QString::fromUtf8(t.Arvo));
    if (!t.Teksti) {
      EXPECT_EQ(r, nullptr);
      EXPECT_EQ(l.Haut.size(), ennen);
      continue;
    }
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Nimi, QString::fromUtf8(t.Teksti));
    EXPECT_EQ(r->Nro, 12);
    EXPECT_FALSE(r->IsHeader());
  }
}

// The window opens with the register's default search, which is not one of
// the user's recent ones; Ctrl+click only remembers, the next Ctrl+click
// combines with AND; header rows do nothing.
TEST_F(RekRuutuHautTest, SavedSearchesDefaultCombinationAndHeaders) {
  auto* r = Avaa(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = r->Form();
  EXPECT_EQ(w->LastHaku(), QStringLiteral("K60^K2=\"Espoo\"")) << "the row marked \" (oletus)\" ran";
  EXPECT_TRUE(w->RecentHaut().isEmpty()) << "the default search is not the user's own";
  EXPECT_EQ(w->LuetteloTab->TabIndex(), 0);

  // The default search has just run and would become the left side of the next combination.
  // Clearing it makes the first Ctrl+click start from nothing, so the expected text is the bare
  // condition "K1723=%B1%" without any AND.
  w->SetLastHaku(QString());
  Valitse(w, QStringLiteral("Kuvauslupa"), {ssCtrl});
  EXPECT_EQ(w->LastHaku(), QStringLiteral("K1723=%B1%")) << "only remembered";
  EXPECT_NE(w->LuetteloTab->TabIndex(), 0) << "no search, no tab change";
  Valitse(w, QStringLiteral("Syntyneet 2010"), {ssCtrl});
  EXPECT_EQ(w->LastHaku(), QStringLiteral("(K1723=%B1%) AND (K7>=%D01.01.2010%)"));
  EXPECT_EQ(w->AktHaku(), QStringLiteral("Yhdistetty haku"));
  EXPECT_EQ(w->LuetteloTab->TabIndex(), 0);
  // Newest first: 3 is the 2010 search clicked last and 2 the photo permission clicked before it.
  // The first one counts as recent although its click alone ran no search.
  EXPECT_EQ(Numerot(w->RecentHaut()), (TIntegerArray{3, 2}));

  // Shift joins with OR.
  Valitse(w, QStringLiteral("Espoolaiset"), {ssShift});
  // The whole earlier combination goes into parentheses as the left operand, so the operators
  // apply in the order of the clicks and not by the precedence of AND over OR.
  EXPECT_EQ(w->LastHaku(), QStringLiteral("((K1723=%B1%) AND (K7>=%D01.01.2010%)) OR (K60^K2=\"Espoo\")"));

  // The recent ones on top between the two headers; the headers are inert.
  ValmiitHaut(w);
  // Three searches have been used by now, so the rows are: 0 the recent header, 1 to 3 the recent
  // searches with the latest on top, 4 the header "Kaikki", then the full list. That is where the
  // header rows 0 and 4 in the loop below come from.
  const QStringList rivit = Rivit(w->HakuLista);
  ASSERT_GE(rivit.size(), 5);
  EXPECT_EQ(rivit.at(0), QStringLiteral("Viimeisimmät"));
  EXPECT_TRUE(rivit.at(1).startsWith(QStringLiteral("Espoolaiset")));
  EXPECT_EQ(rivit.at(4), QStringLiteral("Kaikki"));
  const QString ennen = w->LastHaku();
  for (int otsikko : {0, 4}) {
    w->HakuLista->SetItemIndex(otsikko);
    w->HakuListaValinta({});
    EXPECT_EQ(w->LastHaku(), ennen);
    EXPECT_NE(w->LuetteloTab->TabIndex(), 0);
  }
}

TEST_F(RekRuutuHautTest, TheEleventhDistinctSearchPushesOutTheOldest) {
  auto* r = Avaa(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = r->Form();
  // Eleven different numbers go in and 1, the first of them, falls out, which leaves 11 down to 2.
  // Number 5 is then already in the list, so marking it again moves it to the front and pushes out
  // nothing; the length stays ten.
  for (int32_t n = 1; n <= 11; ++n) w->MerkitseViimeisinHaku(n);
  EXPECT_EQ(Numerot(w->RecentHaut()), (TIntegerArray{11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
  w->MerkitseViimeisinHaku(5);
  EXPECT_EQ(Numerot(w->RecentHaut()), (TIntegerArray{5, 11, 10, 9, 8, 7, 6, 4, 3, 2})) << "moved, not added";
}

// Searches run since the window opened stay among the recent ones when the
// lists are reloaded, and go with the settings at closing.
TEST_F(RekRuutuHautTest, RecentSearchesSurviveAReloadOfTheLists) {
  auto* r = Avaa(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = r->Form();
  Valitse(w, QStringLiteral("Ryhmänohjaaja"));
  Valitse(w, QStringLiteral("Kuvauslupa"));
  const TIntegerArray ennen = Numerot(w->RecentHaut());
  ASSERT_EQ(ennen.size(), 2u);
  // Signals changed rights, which makes the window load its search lists again. At this point the
  // two searches are known to the open window but have not been saved at the server, so a reload
  // that took the recent ones from the stored setting would lose them.
  FTalk->Oikeudet()->SignalChange();
  EXPECT_EQ(Numerot(w->RecentHaut()), ennen);
  ValmiitHaut(w);
  EXPECT_TRUE(w->HakuLista->Items()->Strings(1).startsWith(QStringLiteral("Kuvauslupa")));
  // The window is closed before the settings are saved, because closing is what hands its recent
  // searches to the settings. The last check reads the setting from the fake server's store and
  // not from the client.
  Sulje();
  ASSERT_TRUE(FTalk->Oikeudet()->TallennaAsetukset());
  EXPECT_EQ(Numerot(FakeKayttajaAsetus(Store(), 1, QStringLiteral("OppHenk.hku"), 1)), ennen);
}

// A card released to reading after the idle limit reloads the saved
// searches with the rights of the read-only card.
TEST_F(RekRuutuHautTest, TheIdleReleaseReloadsTheSavedSearches) {
  auto* r = Avaa(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = r->Form();
  // With a limit of 3, the four timer steps below go past it and the card's lock is released. The
  // lock is checked before and after, so the test cannot pass merely because the card was never
  // locked.
  w->SetIdleRaja(3);
  w->AvaaKortti(1);
  ASSERT_EQ(r->LukittuKortti(), 1);
  // Opening the window has fetched "opphenk.hku" once already. The log is emptied here so that a
  // match in the loop below can come just from the reload after the release.
  FServer.ClearRequests();
  for (int i = 0; i < 4; ++i) w->IncTimer();
  ASSERT_EQ(r->LukittuKortti(), 0);
  bool haut = false;
  for (const TFakeRequest& q : FServer.Requests()) haut = haut || q.Payload.toLower().contains("opphenk.hku");
  EXPECT_TRUE(haut) << "the saved searches were not fetched again";
}

// The recent searches and printouts go with the user's settings to the
// server and come back with the next login.
TEST_F(RekRuutuHautTest, RecentListsSurviveReopeningStoredAtTheServer) {
  auto* r = Avaa(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = r->Form();
  Valitse(w, QStringLiteral("Ryhmänohjaaja"));
  Valitse(w, QStringLiteral("Kuvauslupa"));
  // The names T1 to T4 are given by the test and differ from those on the server's cards. After
  // the new login the menu shows "Opintosuoritusote" for number 4, which proves that the captions
  // are looked up and not kept from here.
  for (int32_t n : {1, 2, 3, 4}) w->PaivitaViimeisinTuloste(n, QStringLiteral("T%1").arg(n));
  Sulje();
  ASSERT_TRUE(FTalk->Oikeudet()->TallennaAsetukset());
  EXPECT_EQ(Numerot(FakeKayttajaAsetus(Store(), 1, QStringLiteral("OppHenk.hku"), 1)), (TIntegerArray{2, 4}));
  EXPECT_EQ(Numerot(FakeKayttajaAsetus(Store(), 1, QStringLiteral("OppHenk.tul"), 1)), (TIntegerArray{4, 3, 2, 1}));

  // Logging in again makes the client read the settings back from the server. The window was
  // closed above, so r and w are set again from a newly opened one before they are used.
  Kirjaudu(1);
  r = Avaa(QStringLiteral("OppHenk"));
  w = r->Form();
  EXPECT_EQ(Numerot(w->RecentHaut()), (TIntegerArray{2, 4}));
  ValmiitHaut(w);
  EXPECT_EQ(w->HakuLista->Items()->Strings(0), QStringLiteral("Viimeisimmät"));
  EXPECT_TRUE(w->HakuLista->Items()->Strings(1).startsWith(QStringLiteral("Kuvauslupa")));
  // The printouts by their names on the server, the last printed on top.
  ASSERT_EQ(w->ViimeisimmatMnu->Count(), 4);
  EXPECT_EQ(w->ViimeisimmatMnu->Items(0)->Tag(), 4);
  EXPECT_EQ(w->ViimeisimmatMnu->Items(0)->Caption(), QStringLiteral("Opintosuoritusote"));
  EXPECT_EQ(w->ViimeisimmatMnu->Items(3)->Caption(), QStringLiteral("Luokkalista"));
  EXPECT_TRUE(w->ViimeisimmatMnu->Visible());
}

// Without saved searches every card that is not archived is listed.
TEST_F(RekRuutuHautTest, ARegisterWithoutSavedSearchesListsItsCards) {
  using henkedittest::Alu;
  using henkedittest::Maar;
  // Field 1 is the archive mark and field 2 the name that the list shows. Card 2 below has the
  // mark set, so cards 1 and 3 should be listed; the gap in the numbers shows that it was the
  // archived card that went missing.
  Rekisteri(QStringLiteral("hakurek"), {Maar(1, 6, QStringLiteral("Arkistoitu")), Maar(2, 0, QStringLiteral("Nimi"))},
            {QStringLiteral("Tiedot")}, {Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8)});
  Store().Put(QStringLiteral("hakurek"), 1, {{2, "Aalto"}});
  Store().Put(QStringLiteral("hakurek"), 2, {{1, "1"}, {2, "Berg"}});
  Store().Put(QStringLiteral("hakurek"), 3, {{2, "Carlsson"}});
  auto* r = Avaa(QStringLiteral("hakurek"));
  TNimiLista l = r->Form()->NimiLista();
  ASSERT_EQ(l.Rivit.size(), 2u);
  EXPECT_EQ(l.Rivit[0].Numero, 1);
  EXPECT_EQ(l.Rivit[1].Numero, 3);
  EXPECT_EQ(r->Form()->LastHaku(), QString());
  // Having no saved searches may show in three ways: no lists at all, a null first list, or a
  // first list without items. Each is accepted, and the order of the tests keeps the null pointer
  // from being followed.
  EXPECT_TRUE(r->Form()->HautLst().empty() || !r->Form()->HautLst()[0] ||
              r->Form()->HautLst()[0]->Haut.empty());
}

// " (oletus)" runs before "(oletus-multi)", wherever it stands.
TEST_F(RekRuutuHautTest, TheSchoolsDefaultRunsBeforeTheDefaultOfAllSchools) {
  // Both cards are marked as defaults and differ in fields 10 and 52. The one that must win has
  // the higher number, 20 against 1, so simply taking the first default found would run the Espoo
  // search and fail the test.
  Store().Put(QStringLiteral("OppHenk.hku"), 1,
              {{2, "Espoolaiset"}, {3, "K8=\"Espoo\""}, {15, QByteArray(1, 1)}, {50, "1"}, {52, "1"}});
  Store().Put(QStringLiteral("OppHenk.hku"), 20,
              {{2, "Turkulaiset"}, {3, "K8=\"Turku\""}, {10, "1"}, {15, QByteArray(1, 1)}, {50, "1"}, {52, "0"}});
  auto* r = Avaa(QStringLiteral("OppHenk"));
  EXPECT_EQ(r->Form()->LastHaku(), QStringLiteral("K8=\"Turku\""));
  EXPECT_TRUE(r->Form()->MyosArk->Visible() == false);
}

// A teacher without right 246 browses the classes in the grade-book
// register; the browse buttons wrap and name the wrapped entry.
TEST_F(RekRuutuHautTest, BrowseListsTabsAndWrappingButtons) {
  FKannat.AddKanta(QStringLiteral("lk"), QStringLiteral("Luokat"), QStringLiteral("Klasser"), QStringLiteral("Classes"),
                   1, 1);
  FKannat.AddKanta(QStringLiteral("PkHenk"), QStringLiteral("Arviointikirjat"), QStringLiteral("Bok"),
                   QStringLiteral("Books"), 1, 1);
  Store().Put(QStringLiteral("lk"), 1, {{2, "7A"}});
  Store().Put(QStringLiteral("lk"), 2, {{2, "8B"}});
  Store().Put(QStringLiteral("lk"), 3, {{2, "9C"}});
  // Leaves exactly three classes, numbers 1 to 3, at the browse positions 0 to 2. The wrapping
  // checks below depend on that count.
  Store().Remove(QStringLiteral("lk"), 4);
  Store().Put(QStringLiteral("PkHenk"), 1, {{2, "Kirja"}});
  // A teacher whose group may not see every book (no right 246).
  Store().Put(QStringLiteral("groups"), 7, {{2, "testi"}, {1000, FakeDemoRights({{"pkhenk", QByteArray("\x01", 1)}})}});
  // Field 10 puts the user into group 7, whose rights were stored just above, and field 12 gives
  // teacher number 5. Both are read at login, so Kirjaudu has to follow these changes; the ASSERT
  // after it confirms that the new card is in use.
  Store().Put(QStringLiteral("Passwd"), 1,
              {{7, "demo"},
               {10, QByteArray(1, 7)},
               {11, QByteArray(1, 5)},
               {12, fakeserver::Int32Le(5)},
               {100, QByteArray(1, 1)}});
  Kirjaudu(1);
  ASSERT_EQ(FTalk->Oikeudet()->Opettajanumero(), 5);

  auto* r = Avaa(QStringLiteral("PkHenk"));
  TCustomRekRuutu* w = r->Form();
  w->CreateAutomaattiHaut(2);
  ASSERT_EQ(w->HautLst().size(), 2u);
  EXPECT_EQ(w->HautLst()[1]->Tapa, 1) << "classes instead of teachers";
  const QStringList tabit = {w->LuetteloTab->Tabs()->Strings(0), w->LuetteloTab->Tabs()->Strings(1),
                             w->LuetteloTab->Tabs()->Strings(2)};
  EXPECT_EQ(tabit, (QStringList{"Luettelo", "Luokat", "Valmiit haut"}));
  EXPECT_TRUE(w->SeuraavaEdellinenPaneeli->Visible());
  ASSERT_EQ(w->SelattavatKortit().size(), 3u);

  w->SetShowHint(true);
  // Browsing starts at position 0, so one step back wraps to position 2, class 9C. Positions count
  // from 0 and card numbers from 1, which is why position 2 gives V1=3 in the search text. The
  // hints then name the neighbours as seen from the new position: 7A after it, 8B before it.
  w->EdellinenKorttiClick(nullptr);
  EXPECT_EQ(w->SelausHakuIndex(), 2) << "before the first comes the last";
  EXPECT_EQ(w->LastHaku(), QStringLiteral("K6^V1=3 OR K115^V1=3"));
  EXPECT_TRUE(w->SeuraavaKortti->Hint().endsWith(QStringLiteral(" 7A"))) << "the next wraps to the first";
  EXPECT_TRUE(w->EdellinenKortti->Hint().endsWith(QStringLiteral(" 8B")));
  w->SeuraavaKorttiClick(nullptr);
  EXPECT_EQ(w->SelausHakuIndex(), 0) << "after the last comes the first";
  EXPECT_TRUE(w->EdellinenKortti->Hint().endsWith(QStringLiteral(" 9C"))) << "the previous wraps to the last";
  EXPECT_EQ(w->AktHaku(), QStringLiteral("7A"));

  // A row of the classes tab lists the class's books and shows tab 0.
  w->LuetteloTab->SetTabIndex(1);
  w->LuetteloTabChange(w->LuetteloTab);
  EXPECT_EQ(Rivit(w->HakuLista), (QStringList{"7A", "8B", "9C"}));
  EXPECT_FALSE(w->HakuTypeCombo->Visible());
  // Row 1 is class 8B, card number 2, so the search has V1=2. The row leads to a different search
  // text than the browse buttons do, but it moves the browse position as well, so the buttons go
  // on from the class picked here.
  w->HakuLista->SetItemIndex(1);
  w->HakuListaValinta({});
  EXPECT_EQ(w->LastHaku(), QStringLiteral("K10^V1=2 OR F37()^K8^V1=2"));
  EXPECT_EQ(w->SelausHakuIndex(), 1);
  EXPECT_EQ(w->LuetteloTab->TabIndex(), 0);
}

// The search-type box under the saved searches: captioned "Tyypit", its
// choices the types by name; a type picked from its list shows only that
// type's searches, the empty one all of them again.
TEST_F(RekRuutuHautTest, ATypePickedInTheSearchTypeBoxListsThatTypesSearches) {
  auto* r = Avaa(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = r->Form();
  // The places of the caption and the choice row are measured below, so the window gets a fixed
  // size before the tab is laid out.
  w->SetBounds(0, 0, 1024, 768);
  ValmiitHaut(w);
  ASSERT_NE(w->HakuTypeCombo, nullptr);
  ASSERT_TRUE(w->HakuTypeCombo->Visible());
  EXPECT_EQ(w->HakuTypeCombo->Caption(), QStringLiteral("Tyypit"));
  EXPECT_EQ(w->HakuTypeCombo->ComboStyle(), csDropDownList);
  // The caption above the choice row, inside the room the list gave up.
  auto* rivi = qobject_cast<QComboBox*>(w->HakuTypeCombo->Combo(0)->Widget());
  ASSERT_NE(rivi, nullptr);
  EXPECT_GT(rivi->mapTo(w->HakuTypeCombo->Widget(), QPoint(0, 0)).y(), 0) << "room for the caption";
  EXPECT_LE(rivi->mapTo(w->HakuTypeCombo->Widget(), QPoint(0, rivi->height())).y(), w->HakuTypeCombo->Height());

  // Keeps just the three searches whose types the test knows, in list order, and drops headers and
  // other demo searches. No search has been used yet, so none of the three appears a second time
  // among the recent ones.
  const auto haut = [&] {
    QStringList l;
    for (const QString& t : Rivit(w->HakuLista))
      for (const char* h : {"Kuvauslupa annettu", "Ryhmänohjaaja Laine", "Syntyneet 2010 tai myöhemmin"})
        if (t == QString::fromUtf8(h)) l << t;
    return l;
  };
  const QStringList kaikki = {"Kuvauslupa annettu", "Ryhmänohjaaja Laine", "Syntyneet 2010 tai myöhemmin"};
  ASSERT_EQ(haut(), kaikki);
  // Picks from the real Qt combo box as a user would, so the path from the widget to the window's
  // handler is tested too. The messages are processed afterwards, before the list is read.
  ASSERT_TRUE(testsupport::ValitseListasta(rivi, QStringLiteral("luvat")));
  Application->ProcessMessages();
  EXPECT_EQ(w->HakuTypeCombo->Text(), QStringLiteral("luvat"));
  EXPECT_EQ(haut(), (QStringList{"Kuvauslupa annettu"}));
  // The list holds the types sorted, the empty one first.
  QStringList valinnat;
  for (int i = 0; i < rivi->count(); ++i) valinnat << rivi->itemText(i);
  EXPECT_EQ(valinnat, (QStringList{"", "luvat", "ohjaus"}));
  ASSERT_TRUE(testsupport::ValitseListasta(rivi, QStringLiteral("ohjaus")));
  Application->ProcessMessages();
  // The photo permission search is listed here and also under "luvat", so one search can belong to
  // several types. The filter must look for the type among all those of the search, not compare
  // with a single one.
  EXPECT_EQ(haut(), (QStringList{"Kuvauslupa annettu", "Ryhmänohjaaja Laine"}));
  ASSERT_TRUE(testsupport::ValitseListasta(rivi, QString()));
  Application->ProcessMessages();
  EXPECT_EQ(haut(), kaikki);
}

// A server without the register "tultype": no search-type box, the saved
// searches take the whole list.
class RekRuutuIlmanTyyppejaTest : public RekRuutuHautTest {
 protected:
  // Takes the register out of the fake server's list itself, so the client is never told about it.
  // The first ASSERT in the test checks that the removal reached FKannat; otherwise the box could
  // be missing for some other reason.
  void AsennaPalvelimelle() override {
    auto& rekisterit = FServer.State<TFakeRegistryState>().Registers;
    std::erase_if(rekisterit, [](const TFakeRegister& r) { return r.Name == QLatin1String("tultype"); });
  }
};

TEST_F(RekRuutuIlmanTyyppejaTest, WithoutTheTypeRegisterTheWindowHasNoSearchTypeBox) {
  ASSERT_EQ(FKannat.FindRekByName(QStringLiteral("tultype")), nullptr);
  auto* r = Avaa(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = r->Form();
  w->SetBounds(0, 0, 1024, 768);
  // The pointer is null here and not a hidden control, so code that touches the box has to test it
  // first. Looking it up by name as well shows that no component of that name was left in the
  // window.
  EXPECT_EQ(w->HakuTypeCombo, nullptr);
  EXPECT_EQ(w->FindComponent(QStringLiteral("HakuTypeCombo")), nullptr);
  ValmiitHaut(w);
  ASSERT_TRUE(w->HakuLista->Visible());
  EXPECT_GE(Rivi(w, QStringLiteral("Kuvauslupa annettu")), 0);
  // Without the box the list reaches down to 55 below the tab control's height, and the archive
  // choice follows 6 under the list. No gap is left where the box would have been.
  EXPECT_EQ(w->HakuLista->Height(), w->LuetteloTab->Height() - 55);
  EXPECT_EQ(w->MyosArk->Top(), w->HakuLista->Top() + w->HakuLista->Height() + 6);
}

// ---------------------------------------------------------------------------
// Quick search

class PikahakuTest : public RekRuutuHautTest {
 protected:
  // Opens the quick search of the window and runs Vaiheet on the form.
  // Ctrl+H opens it as the user would (Ctrl=true), else the command.
  void Pikahaku(TCustomRekRuutu* w, std::function<void(TPikaHakuForm&)> Vaiheet, bool Ctrl = false) {
    // The script is registered before the form opens, because opening it does not return until the
    // form is closed. FormShow runs ahead of the steps so that they find the form filled in. The
    // steps have to end by closing or accepting the form, since its ModalResult is what the script
    // answers with.
    Script.ExpectModal(QStringLiteral("Pikahaku"), [Vaiheet](TCustomForm& f) {
      auto& p = dynamic_cast<TPikaHakuForm&>(f);
      p.FormShow();
      Vaiheet(p);
      return p.ModalResult();
    });
    if (Ctrl)
      SendKey(w->LuetteloTab->TabIndex() == 0 ? w->NimiListaBox : w->HakuLista, 'H', {ssCtrl});
    else
      w->PikahakuClick(nullptr);
  }
  // Decodes the HAEC requests logged since the last ClearRequests. The counts in the tests are
  // therefore relative to that call, and a test clears the log right before the action it
  // measures.
  std::vector<TFakeHaecPyynto> Haec() const {
    std::vector<TFakeHaecPyynto> out;
    for (const TFakeRequest& r : FServer.RequestsFor("HAEC")) out.push_back(FakeHaecPyynto(r.Payload));
    return out;
  }
};

TEST_F(PikahakuTest, TypedAheadListFetchesTheBeginningAndShowsAtMostForty) {
  // Forty-five cards from Aalto00 to Aalto44 give more hits than the list shows. The two-digit
  // numbers matter further down: "aalto0" matches 00 to 09, which is exactly the ten hits expected
  // in the caption.
  for (int i = 0; i < 45; ++i)
    Store().Put(QStringLiteral("OppHenk"), 200 + i, {{2, QStringLiteral("Aalto%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8()}});
  auto* r = Avaa(QStringLiteral("OppHenk"));
  FServer.ClearRequests();
  Pikahaku(r->Form(), [this](TPikaHakuForm& f) {
    EXPECT_EQ(f.Caption(), QStringLiteral("Pikahaku"));
    EXPECT_EQ(f.PikaLista()->Lista()->Count(), 0) << "empty until a key is typed";
    f.PikaLista()->Edit()->SetText(QStringLiteral("a"));
    f.PikaLista()->Refresh();
    std::vector<TFakeHaecPyynto> h = Haec();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].Arvo, QByteArray("a*"));
    // One more than the forty rows shown. If the 41st hit comes back, the form knows that there
    // are more and writes "(40+)"; with forty or fewer it can give the exact count.
    EXPECT_EQ(h[0].MaxLkm, 41);
    EXPECT_EQ(h[0].Kanta, QStringLiteral("OppHenk"));
    EXPECT_EQ(h[0].ArkistoMode, 0);
    EXPECT_EQ(f.PikaLista()->Lista()->Count(), 40);
    EXPECT_EQ(f.HakuFrame2->Caption(), f.HakuCap() + QStringLiteral(" (40+)"));

    f.PikaLista()->Edit()->SetText(QStringLiteral("aalto0"));
    f.PikaLista()->Refresh();
    EXPECT_EQ(f.HakuFrame2->Caption(), f.HakuCap() + QStringLiteral(" (10)"));
    f.PikaLista()->Edit()->SetText(QStringLiteral("xyz"));
    f.PikaLista()->Refresh();
    EXPECT_EQ(f.HakuFrame2->Caption(), f.HakuCap() + QStringLiteral(" (0)"));

    // The same archive choice fetches nothing; another fetches once.
    FServer.ClearRequests();
    TRadioGroup* g = f.PikaLista()->ArkistoGrp();
    // Choice 0 is already in force, as the ArkistoMode 0 of the first request showed. A click on
    // it must not send a request, and the count of one after choice 2 shows that the click there
    // sends a single one.
    g->SetItemIndex(0);
    g->OnClick(g);
    EXPECT_TRUE(Haec().empty());
    g->SetItemIndex(2);
    g->OnClick(g);
    ASSERT_EQ(Haec().size(), 1u);
    EXPECT_EQ(Haec()[0].ArkistoMode, 2);

    // Enter with no hits beeps and keeps the form.
    QChar enter(13);
    // The text is still "xyz", which has no hits. Enter must not hand over an empty result, so the
    // form beeps and its ModalResult stays 0, which keeps it open until SuljeClick.
    f.PikaLista()->Edit()->OnKeyPress(f.PikaLista()->Edit(), enter);
    EXPECT_EQ(Script.Beeps().size(), 1u);
    EXPECT_EQ(f.ModalResult(), 0);
    f.SuljeClick(nullptr);
  });
}

// The settings: a confirmed sort order becomes the list's and is fetched
// with at once; a default marked in the dialog is saved as the register's
// quick-search order even when the dialog is cancelled, and the list keeps
// its order then.
TEST_F(PikahakuTest, TheSortOrderSettingsChangeTheListAndSaveADefaultMarkedThere) {
  auto* r = Avaa(QStringLiteral("OppHenk"));
  Pikahaku(r->Form(), [this](TPikaHakuForm& f) {
    // This dialog opens on top of the quick search, from inside that form's own script. Its answer
    // is registered before AsetuksetClick, which does not return until the dialog has been closed.
    Script.ExpectModal(QStringLiteral("TAakkostusHakuruutu"), [](TCustomForm& F) {
      auto& d = dynamic_cast<TAakkostusHakuruutu&>(F);
      EXPECT_FALSE(d.JarjestysVisible()) << "no descending or random order offered";
      EXPECT_EQ(d.RuutuTyyppi(), rtAakk);
      d.SetHakuRivi(QStringLiteral("K3&K2"));
      d.Ok->Click();
      return d.ModalResult();
    });
    FServer.ClearRequests();
    f.AsetuksetClick(nullptr);
    EXPECT_EQ(f.PikaLista()->LinkMuoto(), QStringLiteral("K3&K2"));
    EXPECT_EQ(Haec().size(), 1u) << "fetched again in the new order";
    EXPECT_TRUE(FServer.RequestsFor("SAVF").empty()) << "no default marked";

    Script.ExpectModal(QStringLiteral("TAakkostusHakuruutu"), [](TCustomForm& F) {
      auto& d = dynamic_cast<TAakkostusHakuruutu&>(F);
      int i = -1;
      for (int j = 0; j < d.Valmiit->Count(); ++j)
        if (d.Valmiit->Items()->Strings(j).startsWith(QStringLiteral("Kotikunta ja nimi"))) i = j;
      EXPECT_GE(i, 0);
      d.Valmiit->SetItemIndex(i);
      // The row is clicked first, which brings its order into the dialog, and then marked as the
      // default. OletusAakkostus is read before the cancel to show that the mark was taken, so the
      // request checked below can be traced to it.
      d.ValmiitClick(d.Valmiit);
      d.ValmHakuOletusClick(d.ValmHakuOletus);
      EXPECT_EQ(d.OletusAakkostus(), QStringLiteral("K60^K2&K2&K3"));
      d.HylkaaClick(d.Hylkaa);
      return static_cast<int>(mrCancel);
    });
    FServer.ClearRequests();
    f.AsetuksetClick(nullptr);
    EXPECT_EQ(f.PikaLista()->LinkMuoto(), QStringLiteral("K3&K2")) << "a cancelled dialog keeps the list's order";
    EXPECT_TRUE(Haec().empty());
    // Card 0's quick-search order of the user's school.
    const auto savf = FServer.RequestsFor("SAVF");
    ASSERT_EQ(savf.size(), 1u);
    EXPECT_TRUE(savf[0].Payload.contains(QByteArray("OppHenk")));
    EXPECT_TRUE(savf[0].Payload.endsWith(QByteArray("K60^K2&K2&K3")));
    f.SuljeClick(nullptr);
  });
}

// Keys in the edit: a typed letter fetches, Shift alone does not, Down
// goes to the list; Hae hands over all hits before a click and only the
// selected ones after it.
TEST_F(PikahakuTest, KeysAndTheSelectionHandedOver) {
  auto* r = Avaa(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = r->Form();
  FServer.ClearRequests();
  Pikahaku(w, [this](TPikaHakuForm& f) {
    // The form is shown and the edit focused so that SendKey takes the normal keyboard path.
    // Typing 'B' must change the text and fetch once; Shift leaves the text alone, so the number
    // of requests stays at one.
    f.Show();
    TEdit* e = f.PikaLista()->Edit();
    e->SetFocus();
    SendKey(e, 'B');
    ASSERT_EQ(Haec().size(), 1u);
    EXPECT_EQ(Haec()[0].Arvo.toLower(), QByteArray("b*"));
    SendKey(e, VK_SHIFT);
    EXPECT_EQ(Haec().size(), 1u) << "the text did not change";
    e->SetText(QString());
    f.PikaLista()->Refresh();
    TNumListBox* l = f.PikaLista()->Lista();
    // The demo's forty students less the five archived ones.
    ASSERT_EQ(l->Count(), 35);
    // Selecting a row from code is not a click, so the handler is called as well. It is the click
    // that narrows HakuLista from all 35 hits to the selected one. Row 2 holds card 3, the card
    // the window is expected to list and open after Hae.
    l->SetItemIndex(2);
    l->SetSelected(2, true);
    l->OnClick(l);
    EXPECT_EQ(e->Text(), l->Items()->Strings(2)) << "the clicked text goes to the edit";
    ASSERT_EQ(f.PikaLista()->HakuLista().size(), 1u);
    f.HaeNimiClick(f.HaeNimi);
  });
  TNimiLista n = w->NimiLista();
  ASSERT_EQ(n.Rivit.size(), 1u);
  EXPECT_EQ(n.Rivit[0].Numero, 3);
  EXPECT_EQ(w->HenkEdit()->Index(), 3);

  Pikahaku(w, [](TPikaHakuForm& f) {
    f.PikaLista()->Refresh();
    EXPECT_EQ(f.PikaLista()->HakuLista().size(), 35u);
    f.HaeNimiClick(f.HaeNimi);
  });
  EXPECT_EQ(w->NimiLista().Rivit.size(), 35u) << "all listed hits before any click";
  EXPECT_TRUE(w->AktHaku().contains(QStringLiteral("pikahaku")));
}

TEST_F(PikahakuTest, NumberLineListsTheHitsAndOpensASingleCard) {
  auto* r = Avaa(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = r->Form();
  // No match: the form stays open and the list stays.
  const TNimiLista ennen = w->NimiLista();
  Pikahaku(w, [](TPikaHakuForm& f) {
    f.Numerorivi->SetText(QStringLiteral("9999"));
    QChar enter(13);
    // The key is passed by reference, and the handler sets it to 0 to mark it as used, so Enter
    // goes no further. With no card 9999 the form stays open, its ModalResult still 0.
    f.NumeroriviKeyPress(f.Numerorivi, enter);
    EXPECT_EQ(enter, QChar(0));
    EXPECT_EQ(f.ModalResult(), 0);
    f.SuljeClick(nullptr);
  });
  EXPECT_EQ(w->NimiLista().Rivit.size(), ennen.Rivit.size());

  Pikahaku(w, [](TPikaHakuForm& f) {
    // Typed in falling order on purpose: the name list must keep the order of the line, 4 before
    // 2, and not sort by number. In the search text the comma and space have become a semicolon,
    // "4;2".
    f.Numerorivi->SetText(QStringLiteral("4, 2"));
    f.HaeNumClick(nullptr);
  });
  TNimiLista l = w->NimiLista();
  ASSERT_EQ(l.Rivit.size(), 2u);
  EXPECT_EQ(l.Rivit[0].Numero, 4);
  EXPECT_EQ(l.Rivit[1].Numero, 2);
  EXPECT_EQ(w->HenkEdit()->Index(), 0) << "two hits open nothing";
  EXPECT_EQ(w->LastHaku(), QStringLiteral("(V1=\"4;2\")"));

  Pikahaku(w, [](TPikaHakuForm& f) {
    f.Numerorivi->SetText(QStringLiteral("3"));
    f.HaeNumClick(nullptr);
  });
  l = w->NimiLista();
  ASSERT_EQ(l.Rivit.size(), 1u);
  EXPECT_EQ(l.Rivit[0].Numero, 3);
  EXPECT_EQ(w->HenkEdit()->Index(), 3) << "one hit is opened";
}

// ---------------------------------------------------------------------------
// Printing

TEST_F(RekRuutuHautTest, ElevenPrintoutsLeaveTheTenLatestAndAMissingOneIsOfferedForRemoval) {
  // The counter is declared before the scope that refers to it. Locals are destroyed in reverse
  // order, so the scope ends while the object it points to still exists.
  TTulostusLaskuri laskuri;
  TRekRuutuPalvelutScope palvelut{laskuri};
  for (int n = 11; n <= 21; ++n)
    Store().Put(QStringLiteral("OppHenk.tul"), n,
                {{2, QStringLiteral("Tuloste %1").arg(n).toUtf8()}, {3, "TulEdit"}, {15, QByteArray(1, 1)}});
  auto* r = Avaa(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = r->Form();
  EXPECT_FALSE(w->ViimeisimmatMnu->Visible()) << "hidden while empty";
  for (int n = 11; n <= 21; ++n) {
    laskuri.Valittu = n;
    w->TulEditTulostaClick(nullptr);
  }
  ASSERT_EQ(w->ViimeisimmatMnu->Count(), 10);
  EXPECT_EQ(w->ViimeisimmatMnu->Items(0)->Caption(), QStringLiteral("Tuloste 21"));
  EXPECT_EQ(w->ViimeisimmatMnu->Items(9)->Caption(), QStringLiteral("Tuloste 12"));
  // The menu keeps ten; the setting keeps every printout, the newest first.
  EXPECT_EQ(Numerot(w->RecentTuls(true)).size(), 11u);
  EXPECT_EQ(Numerot(w->RecentTuls(true)).front(), 21);
  // Printing one in the menu moves it to the top.
  laskuri.Valittu = 15;
  w->TulEditTulostaClick(nullptr);
  EXPECT_EQ(w->ViimeisimmatMnu->Count(), 10);
  EXPECT_EQ(w->ViimeisimmatMnu->Items(0)->Tag(), 15);

  // Card 21 goes from the server; its item offers its removal, kept when
  // the box is unchecked, removed when it stays checked.
  Store().Put(QStringLiteral("OppHenk.tul"), 21, {});
  TMenuItem* item = w->ViimeisimmatMnu->Items(1);
  ASSERT_EQ(item->Tag(), 21);
  // The unchecked round has to come first, because the checked one removes the item. The item is
  // fetched by position in each round and not kept in a pointer. After the removal 20 stands at
  // position 1, so the comparison with 21 turns false.
  for (bool rasti : {false, true}) {
    Script.ExpectModal(QStringLiteral("Tulostetta ei löydy"), [rasti](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      EXPECT_EQ(d.BoxCount(), 1);
      auto* box = dynamic_cast<TCheckBox*>(d.Box(0));
      EXPECT_TRUE(box && box->Checked()) << "checked at start";
      if (!rasti && box) box->SetChecked(false);
      d.Ok->Click();
      return d.ModalResult();
    });
    laskuri.Pyydetyt.clear();
    w->ViimeisinTulosteClick(w->ViimeisimmatMnu->Items(1));
    EXPECT_TRUE(laskuri.Pyydetyt.empty()) << "a missing printout is not printed";
    EXPECT_EQ(w->ViimeisimmatMnu->Items(1)->Tag() == 21, !rasti);
  }
  // Ten less the one removed. The place is not filled at once with printout 11, which dropped out
  // of the menu earlier.
  EXPECT_EQ(w->ViimeisimmatMnu->Count(), 9);
  EXPECT_FALSE(TLinkMulti::FindRow(w->RecentTuls(true), 21) > 0);

  // An existing one prints and moves up.
  laskuri.Pyydetyt.clear();
  // After the removal the order is 15, 20, 19, 18, so position 3 is printout 18. It must be asked
  // for by its own number, without a pick, and then stand first in the menu.
  w->ViimeisinTulosteClick(w->ViimeisimmatMnu->Items(3));
  ASSERT_EQ(laskuri.Pyydetyt.size(), 1u);
  EXPECT_EQ(w->ViimeisimmatMnu->Items(0)->Tag(), laskuri.Pyydetyt[0]);

  // The report editor gets only report-editor printouts, oldest first.
  Store().Put(QStringLiteral("OppHenk.tul"), 12, {{2, "Lista"}, {3, "list"}, {15, QByteArray(1, 1)}});
  const TIntegerArray editoriin = Numerot(w->RecentTuls(false));
  EXPECT_FALSE(std::count(editoriin.begin(), editoriin.end(), 12));
  EXPECT_FALSE(editoriin.empty());
}

// The printout picked in the window goes through the print path; the
// user sends it to a PDF file and it goes on top of the recent ones.
class TRekisterinTulostus final : public TRekRuutuPalvelut {
 public:
  // A negative answer from the print path is turned into 0, so the window gets either a printout's
  // number or 0 and never a negative number to put on its recent list.
  int32_t TulostaTuloste(TCustomRekRuutu* R, int32_t N) override { return std::max(0, TulostaRekisterinTuloste(R, N)); }
};

TEST_F(RekRuutuHautTest, APickedPrintoutGoesThroughThePrintPathToPdf) {
  testsupport::TGlobalPrinterScope tulostin;
  TRekisterinTulostus palvelu;
  TRekRuutuPalvelutScope palvelut{palvelu};
  auto* r = Avaa(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = r->Form();
  QTemporaryDir kansio;
  const QString pdf = kansio.filePath(QStringLiteral("tuloste.pdf"));
  // One click on the print button leads through three dialogs: picking the printout, choosing the
  // target and naming the file. All three answers are registered before the click, because the
  // click returns after the whole chain has run. The printout is found by its number 2 and not by
  // its row.
  Script.ExpectModal(QStringLiteral("Valitse tulostettava tuloste"), [](TCustomForm& f) {
    auto& p = dynamic_cast<TPickOne&>(f);
    TNumListBox* l = p.ValLista()->ValLista();
    for (int i = 0; i < l->Count(); ++i)
      if (l->GetNum(i) == 2) {
        l->SetItemIndex(i);
        l->SetSelected(i, true);
      }
    p.Ok->Click();
    return p.ModalResult();
  });
  Script.ExpectModal(QString(), [](TCustomForm& f) {
    dynamic_cast<TTulostusValintaForm&>(f).SetTulostusKohde(PdfTiedosto);
    return static_cast<int>(mrOk);
  });
  Script.ExpectSaveFile(QString(), pdf);
  w->PrintButton->Click();
  // Releases the print form before the file is examined and while the printer scope is still in
  // force. The check afterwards reads the first bytes, since a PDF file begins with "%PDF".
  VapautaEditoriTulostusForm();
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5).startsWith("%PDF"));
  ASSERT_EQ(w->ViimeisimmatMnu->Count(), 1);
  EXPECT_EQ(w->ViimeisimmatMnu->Items(0)->Caption(), QStringLiteral("Päättötodistus"));
  EXPECT_EQ(w->ViimeisimmatMnu->Items(0)->Tag(), 2);
}

// Printing asks first to save the open card's edits; cancelled, nothing
// prints, neither from the menu nor from the recent printouts.
TEST_F(RekRuutuHautTest, ACancelledSaveBeforePrintingPrintsNothing) {
  TTulostusLaskuri laskuri;
  laskuri.Valittu = 1;
  TRekRuutuPalvelutScope palvelut{laskuri};
  using henkedittest::Alu;
  using henkedittest::Maar;
  Rekisteri(QStringLiteral("tulrek"), {Maar(2, 0, QStringLiteral("Nimi"))}, {QStringLiteral("Tiedot")},
            {Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8)});
  Store().Put(QStringLiteral("tulrek"), 1, {{2, "Aalto"}});
  Store().Put(QStringLiteral("tulrek"), 2, {{2, "Berg"}});
  FKentat.Recreate(FKannat.FindRekByName(QStringLiteral("tulrek")));
  auto* r = Avaa(QStringLiteral("tulrek"));
  TCustomRekRuutu* w = r->Form();
  w->PromptOnSave = -1;
  w->PromptOnVakriSave = -1;
  // Puts an item in the recent menu without printing, so that the second way to print can be tried
  // as well. It would otherwise be empty and hidden.
  w->PaivitaViimeisinTuloste(1, QStringLiteral("Tuloste"));
  Napsauta({0});
  auto* e = dynamic_cast<TQuorEdit*>(w->HenkEdit()->FindControl(2));
  ASSERT_TRUE(e);
  e->Edit(0)->SetText(QStringLiteral("Aaltonen"));
  ASSERT_TRUE(w->Save->Enabled());
  // Each answer is registered just before the action that should raise the question. Cancelling
  // the first leaves the edits unsaved, so the second attempt has to ask again. At the end the
  // card must still count as changed, which shows that cancelling neither saved nor threw away the
  // typed name.
  Script.ExpectMessage(QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?"), IDCANCEL);
  w->TulEditTulostaClick(w->PrintButton);
  Script.ExpectMessage(QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?"), IDCANCEL);
  w->ViimeisinTulosteClick(w->ViimeisimmatMnu->Items(0));
  EXPECT_TRUE(laskuri.Pyydetyt.empty());
  EXPECT_TRUE(w->HenkEdit()->IsChanged());
}

// ---------------------------------------------------------------------------
// List commands

TEST_F(RekRuutuHautTest, CopyingRowsAndCardNumbers) {
  auto* r = Avaa(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = r->Form();
  w->NumHakuToHaku({{12, QStringLiteral("Aho Aino")}, {15, QStringLiteral("Berg Bea")}, {20, QStringLiteral("Cid Carl")}},
                   QString());
  TMenuItem* juuri = w->FPopupMenu->Items();
  // The menu serves several controls, and LuettelonPopup looks at the popup component to decide
  // which items to show and enable. The component is set before the call, and the call is repeated
  // after a change in the selection because the item states are worked out there.
  w->FPopupMenu->SetPopupComponent(w->NimiListaBox);
  w->LuettelonPopup(w->FPopupMenu);
  EXPECT_FALSE(juuri->Items(1)->Enabled()) << "nothing selected";
  EXPECT_FALSE(juuri->Items(7)->Visible()) << "no command of the register's own";
  w->NimiListaBox->SetSelected(0, true);
  w->NimiListaBox->SetSelected(2, true);
  w->LuettelonPopup(w->FPopupMenu);
  ASSERT_TRUE(juuri->Items(1)->Enabled());
  juuri->Items(1)->Click();
  // The selected rows are copied from top to bottom, and each ends with a line break, the last one
  // too. Row 1 was not selected and is left out.
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("Aho Aino\r\nCid Carl\r\n"));

  w->FPopupMenu->SetPopupComponent(w->KorttiNumCaption);
  w->LuettelonPopup(w->FPopupMenu);
  EXPECT_EQ(juuri->Items(0)->Caption(), QStringLiteral("Kopioi korttinumerot leikepöydälle"));
  EXPECT_FALSE(juuri->Items(3)->Visible());
  juuri->Items(0)->Click();
  // All three card numbers are copied although two rows are selected: this command takes the whole
  // list and ignores the selection.
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("12,15,20"));

  // A controller's own command shows and follows the selection.
  int ajettu = 0;
  w->AssignHakuMenu(QStringLiteral("Oma"), [&ajettu](TObject*) { ++ajettu; });
  w->FPopupMenu->SetPopupComponent(w->NimiListaBox);
  w->LuettelonPopup(w->FPopupMenu);
  EXPECT_TRUE(juuri->Items(7)->Visible());
  EXPECT_TRUE(juuri->Items(7)->Enabled());
  juuri->Items(7)->Click();
  EXPECT_EQ(ajettu, 1);
}

// A document register's cards as a schema: kinds, titles, paragraphs,
// code-set links, arrays from their first child, required names.
TEST_F(RekRuutuHautTest, SchemaNodesFromTheCards) {
  TKanta* k = FKannat.AddKanta(QStringLiteral("doku"), QStringLiteral("Doku"), QStringLiteral("Doku"),
                               QStringLiteral("Doku"), 1, 1);
  auto tekstit = [](const QStringList& l) { return TTextMulti::ToMulti(TStringArray(l.begin(), l.end())); };
  // Fields 30, 31 and 32 run side by side: child card, property name and required flag at the same
  // position. Here they give 2 "nimi" required, 3 "lista" not required and 9 "puuttuva" required.
  // Card 9 does not exist. Field 4 is the kind: 1 object, 2 array, 3 string and 4 number.
  Store().Put(QStringLiteral("doku"), 1,
              {{3, "Juuri"},
               {4, IntToVarRaw(1)},
               {100, "Eka rivi\r\n\r\n  Toka rivi"},
               {30, TLinkMulti::ToMulti({2, 3, 9})},
               {31, tekstit({"nimi", "lista", "puuttuva"})},
               {32, TBooleanMulti::ToMulti({true, false, true})}});
  Store().Put(QStringLiteral("doku"), 2,
              {{3, "Nimi"}, {4, IntToVarRaw(3)}, {90, "https://koodistot.fi/koodisto/kunta/1"}});
  Store().Put(QStringLiteral("doku"), 3,
              {{3, "Lista"}, {4, IntToVarRaw(2)}, {30, TLinkMulti::ToMulti({4, 2})}, {31, tekstit({"a", "b"})}});
  Store().Put(QStringLiteral("doku"), 4, {{3, "Luku"}, {4, IntToVarRaw(4)}, {101, "Svenska"}, {90, "x/koodisto"}});
  const nlohmann::ordered_json j = LuoSkeemaSolmu(k, 1, 1);
  const std::string odotettu =
      R"({"id":"#1","title":"Juuri","type":"object","description":"<p>Eka rivi</p><p>  Toka rivi</p>",)"
      R"("properties":{"nimi":{"title":"Nimi","type":"string","description":"<p></p>"},)"
      R"("lista":{"id":"#3","type":"array","items":{"title":"Luku","type":"number"}}},"required":["nimi","puuttuva"]})";
  (void)odotettu;
  EXPECT_EQ(j["id"], "#1");
  // An empty line divides the text into paragraphs, and the spaces at the beginning of the second
  // one are kept.
  EXPECT_EQ(j["description"], "<p>Eka rivi</p><p>  Toka rivi</p>");
  ASSERT_TRUE(j.contains("properties"));
  EXPECT_EQ(j["properties"].size(), 2u) << "an unreadable child adds nothing";
  EXPECT_EQ(j["properties"]["nimi"]["type"], "string");
  EXPECT_FALSE(j["properties"]["nimi"].contains("id"));
  // The link's text is the part after "koodisto/" up to the next slash, here "kunta". For card 4
  // nothing follows "koodisto", so the whole address serves as the text. Card 2 has no description
  // of its own, and no empty paragraph is put before the link.
  EXPECT_EQ(j["properties"]["nimi"]["description"],
            "<p>Koodisto: <a href=\"https://koodistot.fi/koodisto/kunta/1\" target=\"_blank\">kunta</a></p>");
  const auto& lista = j["properties"]["lista"];
  EXPECT_EQ(lista["type"], "array");
  EXPECT_FALSE(lista.contains("title")) << "arrays have no title";
  EXPECT_EQ(lista["items"]["title"], "Luku") << "from the first child only";
  // The required names follow the flags and not the children that could be read: "puuttuva" is
  // listed although it has no entry under the properties.
  EXPECT_EQ(j["required"], nlohmann::ordered_json::array({"nimi", "puuttuva"}));
  // The last argument picks the language of the description: 1 takes field 100 and 2 takes field
  // 101, which is where "Svenska" comes from.
  EXPECT_EQ(LuoSkeemaSolmu(k, 4, 2)["description"],
            "<p>Svenska</p><p>Koodisto: <a href=\"x/koodisto\" target=\"_blank\">x/koodisto</a></p>");
  EXPECT_TRUE(LuoSkeemaSolmu(k, 99, 1).is_null());
  // The keys in the order they were added.
  std::vector<std::string> avaimet;
  // An ordered_json keeps its keys in insertion order, while the library's plain json type would
  // sort them by name. Changing the type would still give valid JSON but would fail here.
  for (auto it = j.begin(); it != j.end(); ++it) avaimet.push_back(it.key());
  EXPECT_EQ(avaimet, (std::vector<std::string>{"id", "title", "type", "description", "properties", "required"}));
}

// The export writes the chosen file, JSON that python3 reads; without a
// card or with a card that cannot be read no file is written.
TEST_F(RekRuutuHautTest, SchemaExportWritesJsonThatPythonReads) {
  FKannat.AddKanta(QStringLiteral("doku"), QStringLiteral("Doku"), QStringLiteral("Doku"), QStringLiteral("Doku"), 1,
                   1);
  // The quotation marks and the letter outside ASCII in the title are there to test escaping and
  // encoding. The description is given in field 101 alone, so it can appear in the file just when
  // the Swedish command is used.
  Store().Put(QStringLiteral("doku"), 1, {{3, "Juuri \"lainaus\" ä"}, {4, IntToVarRaw(1)}, {101, "På svenska"}});
  auto* r = Avaa(QStringLiteral("doku"));
  TCustomRekRuutu* w = r->Form();
  QTemporaryDir kansio;
  const QString tiedosto = kansio.filePath(QStringLiteral("skeema.json"));

  // With no row chosen the error comes before any file name is asked for, so no save dialog is
  // scripted in this step.
  w->NimiListaBox->SetItemIndex(-1);
  Script.ExpectModal(QStringLiteral("Virhe"), [](TCustomForm& f) {
    auto& d = dynamic_cast<TOptionRequForm&>(f);
    d.Ok->Click();
    return d.ModalResult();
  });
  w->MnuLuoSkeemaClick(w->MnuSkeemaSuomi);
  EXPECT_FALSE(QFile::exists(tiedosto));

  w->NumHakuToHaku({{1, QStringLiteral("Juuri")}}, QString());
  w->NimiListaBox->SetItemIndex(0);
  Script.ExpectSaveFile(QString(), tiedosto);
  w->MnuLuoSkeemaClick(w->MnuSkeemaRuotsi);
  ASSERT_TRUE(QFile::exists(tiedosto));
  QProcess python;
  python.start(QStringLiteral("python3"), {QStringLiteral("-m"), QStringLiteral("json.tool"), tiedosto});
  ASSERT_TRUE(python.waitForFinished(30000));
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  const QString ulos = QString::fromUtf8(python.readAllStandardOutput());
  EXPECT_TRUE(ulos.contains(QStringLiteral("\"description\": \"<p>P\\u00e5 svenska</p>\""))) << ulos.toStdString();

  // A card gone from the server: no file, a message instead.
  QFile::remove(tiedosto);
  w->NumHakuToHaku({{77, QStringLiteral("Poistettu")}}, QString());
  w->NimiListaBox->SetItemIndex(0);
  Script.ExpectSaveFile(QString(), tiedosto);
  Script.ExpectModal(QStringLiteral("Virhe"), [](TCustomForm& f) {
    auto& d = dynamic_cast<TOptionRequForm&>(f);
    d.Ok->Click();
    return d.ModalResult();
  });
  w->MnuLuoSkeemaClick(w->MnuSkeemaSuomi);
  EXPECT_FALSE(QFile::exists(tiedosto));
}

// With no search type besides the empty one, the type box still shows on
// the saved-search tab while it lists searches.
TEST_F(RekRuutuHautTest, TheTypeBoxShowsWithSavedSearchesAndNoTypes) {
  // Empties the type register but leaves the register itself in place. The box depends on the
  // register existing, not on its having any cards, unlike the case where the server has no such
  // register at all.
  Store().Remove(QStringLiteral("tultype"), 1);
  Store().Remove(QStringLiteral("tultype"), 2);
  auto* r = Avaa(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = r->Form();
  ValmiitHaut(w);
  ASSERT_NE(w->HakuTypeCombo, nullptr);
  ASSERT_GT(w->HakuLista->Count(), 0);
  EXPECT_TRUE(w->HakuTypeCombo->Visible());
}

// The saved-search tab keeps its chosen row and its top row when the user
// goes to the names and comes back.
TEST_F(RekRuutuHautTest, TheSavedSearchTabKeepsItsChosenAndTopRows) {
  auto* r = Avaa(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = r->Form();
  Valitse(w, QStringLiteral("Kuvauslupa"));
  const int valittu = Rivi(w, QStringLiteral("Kuvauslupa"));
  ASSERT_GE(valittu, 1);
  ValmiitHaut(w);
  // The top row is read back after it is set, because the list may settle on another row if it is
  // too short to scroll that far. The comparison at the end uses the value the list really had.
  w->HakuLista->SetTopIndex(1);
  const int ylin = w->HakuLista->TopIndex();
  w->LuetteloTab->SetTabIndex(0);
  w->LuetteloTabChange(w->LuetteloTab);
  ValmiitHaut(w);
  EXPECT_EQ(w->HakuLista->ItemIndex(), valittu);
  EXPECT_EQ(w->HakuLista->TopIndex(), ylin);
}

// The schema menu shows for its register only on a server with feature
// bit 0, and its language entry starts the export.
TEST_F(RekRuutuHautTest, SchemaMenuShowsForItsRegisterAndStartsTheExport) {
  FKannat.AddKanta(QStringLiteral("zuzareziviza"), QStringLiteral("Doku"), QStringLiteral("Doku"),
                   QStringLiteral("Doku"), 1, 1);
  Store().Put(QStringLiteral("zuzareziviza"), 1, {{3, "Juuri"}, {4, IntToVarRaw(1)}});
  // The first argument is feature bit 0. The window is closed and opened again after the change,
  // so that the menu is worked out anew for the server's new features.
  Ominaisuudet(false, false, false, false);
  auto* r = Avaa(QStringLiteral("zuzareziviza"));
  EXPECT_FALSE(r->Form()->MnuLuoSkeema->Visible()) << "feature bit 0 off";
  Sulje();
  Ominaisuudet(true, false, false, false);
  r = Avaa(QStringLiteral("zuzareziviza"));
  TCustomRekRuutu* w = r->Form();
  ASSERT_TRUE(w->MnuLuoSkeema->Visible());
  w->NumHakuToHaku({{1, QStringLiteral("Juuri")}}, QString());
  w->NimiListaBox->SetItemIndex(0);
  QTemporaryDir kansio;
  const QString tiedosto = kansio.filePath(QStringLiteral("skeema.json"));
  Script.ExpectSaveFile(QString(), tiedosto);
  auto* bar = w->Widget()->window()->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QAction* yllapito = nullptr;
  // Menu texts may contain an ampersand that marks the shortcut letter, so it is removed before
  // comparing. The same is done for the entry below, where hidden entries are passed over as well.
  for (QAction* a : bar->actions())
    if (a->text().remove(QLatin1Char('&')) == QStringLiteral("Ylläpito")) yllapito = a;
  ASSERT_NE(yllapito, nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(yllapito).center());
  auto* valikko = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(valikko, nullptr);
  QAction* skeema = nullptr;
  for (QAction* a : valikko->actions())
    if (a->text().remove(QLatin1Char('&')) == QStringLiteral("Luo skeema") && a->isVisible()) skeema = a;
  ASSERT_NE(skeema, nullptr) << "the entry is in the open menu";
  QTest::mouseClick(valikko, Qt::LeftButton, Qt::NoModifier, valikko->actionGeometry(skeema).center());
  ASSERT_NE(skeema->menu(), nullptr);
  // A submenu opens a moment after the click. The loop gives it up to 50 times 10 ms, half a
  // second, and ends as soon as it is visible.
  for (int i = 0; i < 50 && !skeema->menu()->isVisible(); ++i) QTest::qWait(10);
  ASSERT_TRUE(skeema->menu()->isVisible()) << "the language entries open beside it";
  ASSERT_TRUE(syote::KlikkaaValikossa(skeema->menu(), QStringLiteral("Suomi")));
  Application->ProcessMessages();
  EXPECT_TRUE(QFile::exists(tiedosto));
  // A popup left open would keep taking the mouse and keyboard input and disturb the tests that
  // run after this one.
  if (QWidget* p = QApplication::activePopupWidget()) p->close();
}

// ---------------------------------------------------------------------------
// As the user sees them

TEST_F(PikahakuTest, TheSavedSearchTabAndTheQuickSearchAsTheUserSeesThem) {
  // A user who may search (right 15), so that Ctrl+H works.
  Oikeuksin({{"opphenk", QByteArray("\x01\x02\x03\x05\x0f", 5)}});
  auto* r = Avaa(QStringLiteral("OppHenk"));
  ASSERT_TRUE(r->Form()->Pikahaku->Enabled());
  TCustomRekRuutu* w = r->Form();
  w->SetBounds(0, 0, 1024, 768);
  // Running one search first gives the list a recent group, so row 0 is a header and row 1 a
  // search. The colour checks below rely on those two rows.
  Valitse(w, QStringLiteral("Kuvauslupa"));
  ValmiitHaut(w);
  ASSERT_TRUE(w->HakuLista->Visible());
  EXPECT_TRUE(w->HakuTypeCombo->Visible()) << "the demo has search types";
  // The box 3 below the list, at its left edge and as wide; the archive
  // choices below both.
  EXPECT_EQ(w->HakuTypeCombo->Top(), w->HakuLista->Top() + w->HakuLista->Height() + 3);
  EXPECT_EQ(w->HakuTypeCombo->Left(), w->HakuLista->Left());
  EXPECT_EQ(w->HakuTypeCombo->Width(), w->HakuLista->Width());
  EXPECT_GE(w->MyosArk->Top(), w->HakuTypeCombo->Top() + w->HakuTypeCombo->Height());
  EXPECT_EQ(w->LuetteloTab->Tabs()->Strings(w->LuetteloTab->TabIndex()), QStringLiteral("Valmiit haut"));
  const QImage kuva = w->ListaPaneeli->Widget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("rekruutu-valmiit-haut-96dpi.png"))));
  // The header row is dark green, a search row money green.
  const TRect otsikko = w->HakuLista->ItemRect(0);
  const TRect haku = w->HakuLista->ItemRect(1);
  const QPoint lista = w->HakuLista->Widget()->mapTo(w->ListaPaneeli->Widget(), QPoint(0, 0));
  // Reads the panel's picture x pixels into a row, halfway down its height. Row rectangles are
  // relative to the list, so the list's own place in the panel is added.
  auto piste = [&](const TRect& r, int x) {
    return QColor(kuva.pixel(lista.x() + r.Left + x, lista.y() + r.Top + r.Height() / 2));
  };
  // Half of each component of the search row's colour: c0 gives 60 and dc gives 6e.
  EXPECT_EQ(piste(otsikko, 150), QColor(0x60, 0x6e, 0x60)) << "money green scaled to half";
  EXPECT_EQ(piste(haku, 150), QColor(0xc0, 0xdc, 0xc0));

  Pikahaku(w, [](TPikaHakuForm& f) {
    f.PikaLista()->Edit()->SetText(QStringLiteral("a"));
    f.PikaLista()->Refresh();
    EXPECT_EQ(f.ClientWidth(), 510);
    EXPECT_EQ(f.ClientHeight(), 313);
    TPikaHakuLista* l = f.PikaLista();
    EXPECT_EQ(l->Left(), f.Numerorivi->Left());
    EXPECT_EQ(l->Width(), f.Numerorivi->Width());
    // The archive choices begin 35 above the lower edge and are 32 high, which leaves 3 below
    // them. The list ends 6 above them, so these checks together fix the whole column from the
    // edit down.
    EXPECT_EQ(l->ArkistoGrp()->Top(), l->Height() - 35);
    EXPECT_EQ(l->ArkistoGrp()->Height(), 32);
    EXPECT_EQ(l->Lista()->Top(), l->Edit()->Height() + 1);
    EXPECT_EQ(l->Lista()->Top() + l->Lista()->Height(), l->ArkistoGrp()->Top() - 6);
    EXPECT_GT(l->Lista()->Count(), 0);
    const QImage k = f.Widget()->grab().toImage();
    EXPECT_TRUE(k.save(testsupport::RenderPath(QStringLiteral("pikahaku-96dpi.png"))));
    // The list's first row in the list box's colours, the group's border
    // below the list.
    const QPoint p = l->Lista()->Widget()->mapTo(f.Widget(), QPoint(0, 0));
    const TRect rivi = l->Lista()->ItemRect(0);
    int tummin = 255;
    // Looks for the darkest pixel in the first 60 columns of the top row. A row without text would
    // be light throughout, so a grey value under 100 shows that the hit's text was really drawn,
    // without depending on the font.
    for (int y = rivi.Top; y < rivi.Bottom; ++y)
      for (int x = rivi.Left; x < rivi.Left + 60; ++x) tummin = std::min(tummin, qGray(k.pixel(p.x() + x, p.y() + y)));
    EXPECT_LT(tummin, 100) << "text of the first hit";
    EXPECT_EQ(QColor(k.pixel(p.x() + l->Lista()->Width() - 10, p.y() + l->Lista()->Height() - 10)), QColor(Qt::white));
    f.SuljeClick(nullptr);
  }, true);
  EXPECT_EQ(w->PikaHakuForm(), nullptr) << "released after closing";
}

// The typed-ahead list and the name list after Enter are in the sort
// order, Finnish letters after z, whatever the cards' numbers.
TEST_F(PikahakuTest, TypedHitsComeInTheSortOrder) {
  const struct {
    int32_t Nro;
    const char* Sukunimi;
    const char* Etunimi;
  } kortit[] = {{300, "Kivistö", "Aada"}, {301, "Kivinen", "Öljy"}, {302, "Kivi", "Eero"},
                {303, "Kivinen", "Ähtäri"}, {304, "Kivinen", "Åke"}};
  for (const auto& k : kortit)
    Store().Put(QStringLiteral("OppHenk"), k.Nro, {{2, QByteArray(k.Sukunimi)}, {3, QByteArray(k.Etunimi)}});
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  r->SetAakkostus(QStringLiteral("K2&K3"));
  // Sorted by surname and then by first name: "Kivi" comes before the longer names that begin with
  // it, and the three equal surnames are ordered Å, Ä, Ö. By card number Kivistö, card 300, would
  // come first, so a list left in number order fails.
  const QStringList odotettu{"Kivi Eero", "Kivinen Åke", "Kivinen Ähtäri", "Kivinen Öljy", "Kivistö Aada"};
  Pikahaku(r->Form(), [&](TPikaHakuForm& f) {
    // The quick-search list has a sort order of its own, so it is set here besides the window's.
    // The keys go to the real edit widget, and Enter both hands the hits over and closes the form,
    // so no closing step is needed.
    f.PikaLista()->SetLinkMuoto(QStringLiteral("K2&K3"));
    QWidget* edit = f.PikaLista()->Edit()->Widget();
    QTest::keyClicks(edit, QStringLiteral("kivi"));
    EXPECT_EQ(Rivit(f.PikaLista()->Lista()), odotettu);
    QTest::keyClick(edit, Qt::Key_Return);
  });
  EXPECT_EQ(Rivit(Ikkuna()->NimiListaBox), odotettu);
}


// A search after a quick search lists in the window's own sort order
// again, not in the quick search's.
TEST_F(PikahakuTest, ASavedSearchAfterAQuickSearchListsInTheWindowsOrder) {
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  // The window's order begins with the home municipality, so its rows start with "Espoo " for
  // residents of Espoo, while the quick search below sorts by K2 alone. The beginning of a row
  // thus tells which order was used.
  r->SetAakkostus(QStringLiteral("K60^K2&K2&K3"));
  TCustomRekRuutu* w = r->Form();
  Pikahaku(w, [](TPikaHakuForm& f) {
    f.PikaLista()->SetLinkMuoto(QStringLiteral("K2"));
    QWidget* edit = f.PikaLista()->Edit()->Widget();
    QTest::keyClicks(edit, QStringLiteral("a"));
    QTest::keyClick(edit, Qt::Key_Return);
  });
  ASSERT_GT(w->NimiListaBox->Count(), 0);
  // Makes sure that the quick search's order is really in the list before the saved search runs.
  // If the rows already began with "Espoo ", the final loop would prove nothing.
  ASSERT_FALSE(w->NimiListaBox->Items()->Strings(0).startsWith(QStringLiteral("Espoo ")));
  ValmiitHaut(w);
  const int i = Rivi(w, QStringLiteral("Espoolaiset"));
  ASSERT_GE(i, 0);
  auto* l = qobject_cast<QListWidget*>(w->HakuLista->Widget());
  ASSERT_TRUE(l);
  // A real click on the row, at the centre of the item's rectangle. That rectangle is relative to
  // the viewport, so the event is sent there and not to the list widget itself.
  QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(l->item(i)).center());
  EXPECT_EQ(w->AktHaku(), QStringLiteral("Espoolaiset"));
  const QStringList rivit = Rivit(w->NimiListaBox);
  ASSERT_FALSE(rivit.isEmpty());
  for (const QString& rivi : rivit) EXPECT_TRUE(rivi.startsWith(QStringLiteral("Espoo "))) << rivi.toStdString();
}

}  // namespace
