// The mass-operation chooser over the demo school: its tabs by the
// operations asked for, which placements each tab lists, the action
// button, the shared hiding of other period systems, the editor's
// identical-only option, a pushed deletion of its period, and the
// placement window's menu that opens, toggles and follows the choosers.
#include <set>

#include "SijFormTestSupport.h"
#include "controls/kysyrivi.h"
#include "platform/Keys.h"
#include "vakri/basedata/VakriPerustietoLista.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/grid/VakriRyhmittelyCtrlSarake.h"
#include "vakri/mainwin/VakriValitsePalkitLista.h"
#include "vakri/placement/VakriValitsePalkitDlg.h"

namespace {

using namespace sijformtest;

// One dialog at a time lives in D, opened on the period Syksy. The fixture also saves and restores
// two process-wide options, the shared hiding flag and MuokkaaVainIdenttisia, so that a test that
// flips them does not change the tests after it.
class ValitsePalkitTest : public SijFormMuutokset {
 protected:
  void SetUp() override {
    SijFormMuutokset::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so the failure is asked for
    // here before K and Syksy are used.
    if (HasFatalFailure()) return;
    FPalvelut.OnLuoValitsePalkitLista = LuoValitsePalkitPerusLista;
    // The old value is read before it is overwritten. Tests thus start with the hiding on, and
    // TearDown can put back what was there.
    FVanhaPiilota = ValitsePalkitPiilotaMuut();
    ValitsePalkitPiilotaMuut() = true;
    FVanhaIdenttiset = TSijCtrl::MuokkaaVainIdenttisia;
    // The demo's placed bars carry no dates: they meet on the term's days.
    ASSERT_FALSE(Syksy->Paivat().empty());
    for (int i = 0; i < K->Palkit()->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i);
      // A bar counts as placed when it belongs to Syksy and has a day above 0; the rest keep their
      // dates and stay out of Sijoitetut.
      if (p->Jakso() == Syksy && p->Paiva() > 0) {
        p->Paivat = Syksy->Paivat();
        Sijoitetut.push_back(p);
      }
    }
    // Two bars are the least that works: one gets locked below, and at least one must stay
    // unlocked so that both locking tabs have a row.
    ASSERT_GE(Sijoitetut.size(), 2u);
    Lukittu = Sijoitetut.front();
    Lukittu->SetLukittu(true);
  }
  void TearDown() override {
    // The dialog goes before the options are restored: freeing an open editing chooser writes
    // MuokkaaVainIdenttisia back, which would otherwise overwrite the restored value. It also
    // holds K and Syksy, so it must be gone before the base TearDown.
    D.reset();
    ValitsePalkitPiilotaMuut() = FVanhaPiilota;
    TSijCtrl::MuokkaaVainIdenttisia = FVanhaIdenttiset;
    SijFormMuutokset::TearDown();
  }
  // Opens a chooser for the given operations and makes it D. The new dialog is constructed before
  // the assignment frees the former one, so two exist for a moment. The returned pointer is valid
  // until the next Avaa or D.reset().
  TValitsePalkitDlg* Avaa(const QString& Toiminnot) {
    D = std::make_unique<TValitsePalkitDlg>(nullptr);
    D->SetKoulu(K);
    D->SetJakso(Syksy);
    D->SetToiminnot(Toiminnot);
    D->Show();
    Application->ProcessMessages();
    return D.get();
  }
  // The rows of the active tab as a set, so that comparisons do not depend on their order. A row
  // listed twice would collapse into one here.
  std::set<TObject*> Rivit() const {
    std::set<TObject*> s;
    TSafeTList* r = D->Lista()->Rivit();
    for (int i = 0; i < r->Count(); ++i) s.insert(static_cast<TObject*>(r->Items(i)));
    return s;
  }
  std::vector<int> Tabit() const {
    std::vector<int> v;
    // A page's Tag holds its operation number, which need not equal the page's index: for "23"
    // page 0 has Tag 2.
    for (int i = 0; i < D->Tabi->PageCount(); ++i) v.push_back(static_cast<int>(D->Tabi->Pages(i)->Tag()));
    return v;
  }

  std::unique_ptr<TValitsePalkitDlg> D;
  std::vector<TPalkki*> Sijoitetut;
  TPalkki* Lukittu = nullptr;
  bool FVanhaPiilota = true;
  bool FVanhaIdenttiset = true;
};

TEST_F(ValitsePalkitTest, TabsFollowTheOperationsAskedFor) {
  struct TTapaus {
    const char* Toiminnot;
    std::vector<int> Tabit;
  };
  // The string is read character by character. An empty one gives the tabs 1, 2 and 3 but not
  // editing (0); the "x" of "x3" counts as 0; the 9 and 4 of "94" make no tab, which leaves the
  // dialog without one and Toiminto() at -1.
  const TTapaus tapaukset[] = {
      {"23", {2, 3}}, {"", {1, 2, 3}}, {"0", {0}}, {"1", {1}}, {"x3", {0, 3}}, {"94", {}}};
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Toiminnot);
    Avaa(QString::fromLatin1(t.Toiminnot));
    EXPECT_EQ(Tabit(), t.Tabit);
    EXPECT_EQ(D->Toiminto(), t.Tabit.empty() ? -1 : t.Tabit.front()) << "the first tab made is the active one";
    EXPECT_EQ(D->Caption(), QStringLiteral("Jakson sijoitusten massatoiminnot  (Syyslukukausi)"));
  }
  Avaa(QStringLiteral("1"));
  EXPECT_EQ(D->Tabi->Pages(0)->Caption(), QStringLiteral("Valitse poistettavat sijoitukset"));
  EXPECT_EQ(D->OK->Caption(), QStringLiteral("Poista valitut sijoitukset"));
  EXPECT_EQ(D->Peruuta->Caption(), QStringLiteral("Sulje"));
  EXPECT_EQ(D->ClientHeight(), 600);
  EXPECT_GE(D->ClientWidth(), 600);
}

TEST_F(ValitsePalkitTest, LockingTabsListUnlockedOrLockedBarsAndTheButtonNeedsAChoice) {
  Avaa(QStringLiteral("23"));
  ASSERT_EQ(D->Toiminto(), 2);
  EXPECT_EQ(D->OK->Caption(), QStringLiteral("Lukitse valitut sijoitukset"));
  std::set<TObject*> rivit = Rivit();
  EXPECT_EQ(rivit.count(Lukittu), 0u);
  // The count starts at 1 because Sijoitetut[0] is the locked bar, which belongs to the other tab.
  for (size_t i = 1; i < Sijoitetut.size(); ++i) EXPECT_EQ(rivit.count(Sijoitetut[i]), 1u) << i;
  for (TObject* o : rivit) EXPECT_NE(dynamic_cast<TPalkki*>(o), nullptr) << "only lesson bars";

  EXPECT_FALSE(D->OK->Enabled());
  D->Kaikki->Click();
  EXPECT_TRUE(D->OK->Enabled());
  // The number of chosen objects is compared with the size of a set, so this also fails if the
  // list shows a bar twice.
  EXPECT_EQ(D->Lista()->ValitutOliot()->Count(), static_cast<int>(rivit.size()));
  D->Tyhjaa->Click();
  EXPECT_FALSE(D->OK->Enabled());

  // The picture is taken before the tab changes, so it shows the locking tab with nothing chosen.
  if (qEnvironmentVariableIsSet("SELKAR_RENDER_DIR")) {
    TBitmap kuva;
    D->PaintTo(kuva);
    kuva.ToImage().save(QDir(qEnvironmentVariable("SELKAR_RENDER_DIR")).filePath(QStringLiteral("massatoiminnot.png")));
  }
  D->Tabi->SetActivePage(D->Tabi->Pages(1));
  // The page was set from code, so the test calls the change handler itself instead of relying on
  // SetActivePage to raise it.
  D->TabiChange(D->Tabi);
  EXPECT_EQ(D->Toiminto(), 3);
  EXPECT_EQ(D->OK->Caption(), QStringLiteral("Poista lukitus valituilta sijoituksilta"));
  EXPECT_EQ(Rivit(), std::set<TObject*>{Lukittu});
  // The tabs share one list panel and one option panel, which move to the active page. Code that
  // needs them must go through the dialog, not through a fixed page.
  EXPECT_EQ(D->PalkkiPerus()->Paneeli()->Parent(), D->Tabi->Pages(1));
  EXPECT_EQ(D->OptioPanel->Parent(), D->Tabi->Pages(1));

  // The action hands the dialog to the caller, which reads the choice;
  // without a caller it answers Yes.
  D->Kaikki->Click();
  int toiminto = -1, valittuja = 0;
  // The counters start at -1 and 0, so a handler that did not run fails the checks below. The
  // ASSERT leaves just the lambda, and the captured locals are the reason the handler is cleared
  // before the end.
  D->OnTallenna = [&](TObject* S) {
    auto* d = dynamic_cast<TValitsePalkitDlg*>(S);
    ASSERT_NE(d, nullptr);
    toiminto = d->Toiminto();
    valittuja = d->Lista()->ValitutOliot()->Count();
  };
  D->OK->Click();
  EXPECT_EQ(toiminto, 3);
  EXPECT_EQ(valittuja, 1);
  EXPECT_TRUE(D->Visible()) << "the dialog stays open";
  D->OnTallenna = nullptr;
  D->OK->Click();
  EXPECT_EQ(D->ModalResult(), mrYes);
}

TEST_F(ValitsePalkitTest, HidingOtherPeriodSystemsIsSharedByTheNextChooser) {
  Avaa(QStringLiteral("1"));
  EXPECT_TRUE(D->PiilotaMuutJJarj->Checked());
  // MyosMuutJJarj is the opposite of the box: hiding checked means that the bars of other systems
  // are left out.
  EXPECT_FALSE(D->PalkkiPerus()->MyosMuutJJarj());
  D->PiilotaMuutJJarj->Click();
  EXPECT_FALSE(ValitsePalkitPiilotaMuut());
  EXPECT_TRUE(D->PalkkiPerus()->MyosMuutJJarj());
  // This is a new dialog, so the unchecked box can come only from the shared flag and not from the
  // former window.
  Avaa(QStringLiteral("23"));
  EXPECT_FALSE(D->PiilotaMuutJJarj->Checked());
  EXPECT_TRUE(D->PalkkiPerus()->MyosMuutJJarj());
}

TEST_F(ValitsePalkitTest, TheEditingChooserSwitchesIdenticalOnlyOffUntilItCloses) {
  // Set to true so that switching it off is visible; with false the test could not tell a chooser
  // that leaves the option alone from one that clears it.
  TSijCtrl::MuokkaaVainIdenttisia = true;
  Avaa(QStringLiteral("1"));
  EXPECT_TRUE(TSijCtrl::MuokkaaVainIdenttisia);
  D->Close();
  Avaa(QStringLiteral("0"));
  EXPECT_FALSE(TSijCtrl::MuokkaaVainIdenttisia);
  D->SuljeMenu->Click();
  EXPECT_TRUE(TSijCtrl::MuokkaaVainIdenttisia);
  // Freed while open, it gives the option back too; closing and then
  // freeing gives it back once.
  Avaa(QStringLiteral("0"));
  EXPECT_FALSE(TSijCtrl::MuokkaaVainIdenttisia);
  D.reset();
  EXPECT_TRUE(TSijCtrl::MuokkaaVainIdenttisia);
  Avaa(QStringLiteral("0"));
  D->Close();
  // Close has given true back already. Setting false by hand exposes a second restore: if the
  // destructor gave the saved value back again, the option would turn true.
  TSijCtrl::MuokkaaVainIdenttisia = false;
  D.reset();
  EXPECT_FALSE(TSijCtrl::MuokkaaVainIdenttisia);
}

// The list's header menu has one command: filtering by the column whose
// header was pressed. It chooses that column in the filter row and the
// typed text then narrows the rows to those whose column holds it.
TEST_F(ValitsePalkitTest, TheHeaderMenuFiltersByThePressedColumn) {
  Avaa(QStringLiteral("1"));
  TCustomRyhCtrl* g = D->Lista();
  ASSERT_NE(g->Header(), nullptr);
  TPopupMenu* m = g->Header()->PopupMenu();
  ASSERT_NE(m, nullptr);
  std::vector<TMenuItem*> komennot;
  for (int i = 0; i < m->Items()->Count(); ++i)
    if (m->Items()->Items(i)->Caption() != QStringLiteral("-")) komennot.push_back(m->Items()->Items(i));
  ASSERT_EQ(komennot.size(), 1u);
  EXPECT_EQ(komennot[0]->Caption(), QStringLiteral("Rajaa sarakkeen sisällön mukaan..."));

  auto* paneeli = dynamic_cast<TCustomPerusTietoEdit*>(D->PalkkiPerus()->Paneeli());
  ASSERT_NE(paneeli, nullptr);
  ASSERT_TRUE(paneeli->NaytaTxt()->Parent() && paneeli->SarakeCombo()) << "the filter row is shown";
  // A column that filters, and the text one of its rows shows.
  const int riveja = g->Oliot()->Count();
  ASSERT_GE(riveja, 2);
  // x is the left edge of column i. The loop's step adds the width of column i before moving on,
  // also after a continue, while a break leaves both on the column found: with widths 50 and 80,
  // column 2 starts at 130.
  int x = 0, i = 0;
  QString haettava;
  for (; i < g->SarakeCount(); x += g->Sarake(i++)->Width()) {
    TRyhSarake* s = g->Sarake(i);
    if (s->NoFilter() || paneeli->SarakeCombo()->Items()->IndexOf(s->Caption()) < 0) continue;
    // Row 0 supplies the search text, and some other row must not contain it. The filter then
    // keeps at least row 0 and drops at least one row, which the counts at the end rely on.
    const QString eka = s->FilterText(static_cast<TObject*>(g->Oliot()->Items(0)));
    bool eroaa = false;
    for (int r = 1; r < riveja && !eroaa; ++r)
      eroaa = !s->FilterText(static_cast<TObject*>(g->Oliot()->Items(r))).contains(eka, Qt::CaseInsensitive);
    if (!eka.isEmpty() && eroaa) {
      haettava = eka;
      break;
    }
  }
  ASSERT_LT(i, g->SarakeCount()) << "some column tells the rows apart";
  // The press lands 3 pixels inside the column found and records it as the popup's column, so it
  // has to come before the menu command is clicked.
  g->HeaderMouseDown(mbMiddle, {}, x + 3, 5);
  ASSERT_EQ(g->HeaderPopupSarake(), g->Sarake(i));
  komennot[0]->Click();
  EXPECT_EQ(paneeli->SarakeCombo()->Text(), g->Sarake(i)->Caption());
  // The command alone just prepares the filter: it chooses the column and colours the text field
  // yellow. The rows are narrowed when SuoritaFilterNappi is clicked.
  EXPECT_EQ(paneeli->NaytaTxt()->Color(), clYellow);
  EXPECT_EQ(g->Oliot()->Count(), riveja) << "not applied before the text";
  paneeli->NaytaTxt()->SetText(haettava);
  paneeli->SuoritaFilterNappi()->Click();
  EXPECT_GE(g->Oliot()->Count(), 1);
  EXPECT_LT(g->Oliot()->Count(), riveja);
  for (int r = 0; r < g->Oliot()->Count(); ++r)
    EXPECT_TRUE(g->Sarake(i)->FilterText(static_cast<TObject*>(g->Oliot()->Items(r))).contains(haettava, Qt::CaseInsensitive));
}

TEST_F(ValitsePalkitTest, ASearchChoosesTheRowFoundAndOffersTheNext) {
  Avaa(QStringLiteral("1"));
  // The menu's handler is what refreshes the Enabled state of its commands, so it is called before
  // the state is read, here and again after the search.
  D->MenuEtsiClick(D->MenuEtsi);
  EXPECT_FALSE(D->Etsiseuraava->Enabled());
  EXPECT_FALSE(D->OK->Enabled());
  // The answer is scripted before the click, because the click opens a modal dialog and does not
  // return until that has closed.
  FScript.ExpectModal(QStringLiteral("Anna hakusana"), [](TCustomForm& f) {
    auto& q = dynamic_cast<TKysyNimi&>(f);
    q.Rivi->SetText(QStringLiteral("7A"));
    SendKey(q.Rivi, VK_RETURN);
    return q.ModalResult();
  });
  D->AloitaEtsi->Click();
  // The typed word is wrapped in asterisks, so "7A" is looked for as "*7A*".
  EXPECT_EQ(D->Lista()->Etsittava(), QStringLiteral("*7A*"));
  EXPECT_NE(D->Lista()->SelectedOlio(), nullptr);
  EXPECT_TRUE(D->OK->Enabled()) << "the row found is chosen";
  D->MenuEtsiClick(D->MenuEtsi);
  EXPECT_TRUE(D->Etsiseuraava->Enabled());
}

TEST_F(ValitsePalkitTest, DeletingItsPeriodClosesTheChooser) {
  Avaa(QStringLiteral("23"));
  D->Kaikki->Click();
  Muuta(Luokka->Idx());
  EXPECT_TRUE(D->Visible()) << "another change only refreshes";
  EXPECT_EQ(D->Jakso(), Syksy);
  // The index is read while the period still exists; Syksy is not touched after the deletion.
  const uint32_t syksy = Syksy->Idx();
  Poista({syksy});
  EXPECT_FALSE(D->Visible());
  EXPECT_EQ(D->ModalResult(), mrNo);
  // The chooser must drop its pointer to the period as well as close, or it would keep the address
  // of a deleted object.
  EXPECT_EQ(D->Jakso(), nullptr);
}

TEST_F(ValitsePalkitTest, TheWindowsMenuTogglesItsChoosersAndTheyFollowItsPeriod) {
  Avaa(QStringLiteral("1"));
  D.reset();
  // The base's Avaa has to be named in full, since the fixture's own Avaa hides it. This one opens
  // the placement window W used below.
  SijFormTest::Avaa();
  TSijCtrl::MuokkaaVainIdenttisia = true;
  W->PopupMuokkaa->Click();
  EXPECT_FALSE(TSijCtrl::MuokkaaVainIdenttisia);
  // Toggled shut, the editing chooser gives the option back.
  W->PopupMuokkaa->Click();
  EXPECT_EQ(W->MuokkaaMassanaFormi(), nullptr);
  EXPECT_TRUE(TSijCtrl::MuokkaaVainIdenttisia);
  W->PopupMuokkaa->Click();
  TValitsePalkitDlg* muokkaa = W->MuokkaaMassanaFormi();
  ASSERT_NE(muokkaa, nullptr);
  EXPECT_TRUE(muokkaa->Visible());
  EXPECT_EQ(muokkaa->Toiminnot(), QStringLiteral("0"));
  EXPECT_EQ(muokkaa->Jakso(), Syksy);
  EXPECT_EQ(muokkaa->Owner(), W);
  W->PopupLukitse->Click();
  ASSERT_NE(W->LukitseMassanaFormi(), nullptr);
  EXPECT_EQ(W->LukitseMassanaFormi()->Toiminnot(), QStringLiteral("23"));
  // The check marks follow the windows when this menu handler runs, not at the moment a window
  // opens or closes.
  W->PopupMassaToiminnotClick(W->PopupMassaToiminnot);
  EXPECT_TRUE(W->PopupMuokkaa->Checked());
  EXPECT_TRUE(W->PopupLukitse->Checked());
  EXPECT_FALSE(W->PopupTyhjenna->Checked());
  // A second click closes the window it opened.
  W->PopupLukitse->Click();
  EXPECT_EQ(W->LukitseMassanaFormi(), nullptr);
  // A hidden one is opened anew.
  muokkaa->Close();
  W->PopupMassaToiminnotClick(W->PopupMassaToiminnot);
  EXPECT_FALSE(W->PopupMuokkaa->Checked());
  W->PopupMuokkaa->Click();
  ASSERT_NE(W->MuokkaaMassanaFormi(), nullptr);
  EXPECT_TRUE(W->MuokkaaMassanaFormi()->Visible());

  TJakso* toinen = nullptr;
  for (int i = 0; i < K->Jaksot()->Count() && !toinen; ++i)
    if (VakriOlioAs<TJakso>(K->Jaksot(), i) != Syksy) toinen = VakriOlioAs<TJakso>(K->Jaksot(), i);
  ASSERT_NE(toinen, nullptr);
  W->VaihdaJakso(toinen);
  EXPECT_EQ(W->MuokkaaMassanaFormi()->Jakso(), toinen);

  // The option is still off because the editing chooser is open; ReleaseSubForms then has to free
  // that chooser for the option to return.
  EXPECT_FALSE(TSijCtrl::MuokkaaVainIdenttisia);
  W->ReleaseSubForms();
  EXPECT_TRUE(TSijCtrl::MuokkaaVainIdenttisia);
  EXPECT_EQ(W->MuokkaaMassanaFormi(), nullptr);
  EXPECT_EQ(W->PoistaMassanaFormi(), nullptr);
}

}  // namespace
