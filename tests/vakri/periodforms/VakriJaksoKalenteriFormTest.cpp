// The period calendar view: which periods it shows around the selected
// one, exam weeks, the date search, the selector's calendar button, and a
// render of the demo school's week system.
#include "vakri/periodforms/VakriJaksoKalenteriForm.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/kysyrivi.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "support/TestSupport.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaJaksot.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/periodforms/VakriJaksoValintaForm.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/placement/VakriSijoitteluCtrlKalenteri.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace jaksokalenteritest {

// Ten two-week periods (the fourth an exam week) and a four-period system.
struct Koulu {
  // Builds both period systems on a fresh school, with real dates and lengths, before any view
  // sees it. The class-save callback is left empty, so saving an object through it does nothing.
  Koulu() {
    K->SetIdx(1);
    // New objects get their index from Seuraava, counting up from 100, well clear of the school's
    // own index 1. The lambda captures this, so a Koulu must stay where it was built.
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
    Maanantai = static_cast<int32_t>(EncodeDate(2026, 8, 10));
    JJ = K->CreateJaksoJarj(QStringLiteral("Jaksot"));
    for (int i = 0; i < 10; ++i) {
      // Each period runs from a Monday to the Friday of the following week: J1 covers days 0 to 11
      // and J2 starts on day 14. Days 12 and 13, the weekend between, belong to no period.
      J.push_back(K->CreateJakso(JJ, QStringLiteral("J%1").arg(i + 1), Maanantai + 14 * i, Maanantai + 14 * i + 11));
      // A calculated length of zero is what makes J[3] the exam week; the others get a length of
      // 2.
      J.back()->SetLaskennallinenPituus(i == 3 ? MurtoZero() : MakeMurto(2, 1, true));
    }
    Nelja = K->CreateJaksoJarj(QStringLiteral("Neljä"));
    for (int i = 0; i < 4; ++i) {
      N.push_back(K->CreateJakso(Nelja, QStringLiteral("N%1").arg(i + 1), Maanantai + 35 * i,
                                 Maanantai + 35 * i + 30));
      N.back()->SetLaskennallinenPituus(MakeMurto(5, 1, true));
    }
    // Done after every period has its dates and length, and before the changes are handled.
    JJ->ClearTempTiedot();
    Nelja->ClearTempTiedot();
    K->HandleChanges();
  }
  // K alone is deleted here; the period and system pointers are plain references into the school.
  ~Koulu() { delete K; }
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 100;
  int32_t Maanantai = 0;
  TJaksoJarj* JJ = nullptr;
  TJaksoJarj* Nelja = nullptr;
  std::vector<TJakso*> J;
  std::vector<TJakso*> N;
};

// An entry that is not a TJakso becomes a null pointer instead of being skipped, so a stray object
// makes a comparison fail and can't pass as a shorter list.
std::vector<TJakso*> Lista(const TSafeTList* L) {
  std::vector<TJakso*> v;
  for (int i = 0; i < L->Count(); ++i) v.push_back(dynamic_cast<TJakso*>(VakriOlio(L->Items(i))));
  return v;
}

class JaksoKalenteriTest : public ::testing::Test {
 protected:
  // The script is in place before the form exists, so it can answer any dialog the form opens.
  // Exam weeks are turned on first as well, so the tests start with all ten periods on show.
  void SetUp() override {
    SetInteractionService(&script);
    SetNaytaKoeviikot(true);
    v = std::make_unique<TJaksoKalententeriForm>();
    v->SetKoulu(s.K);
    v->Show();
  }
  // The form goes first, while the interaction service and the school are still there. The option
  // and the service are global, so both are put back for the next test. The last check fails if a
  // dialog that was expected never came up.
  void TearDown() override {
    v.reset();
    SetNaytaKoeviikot(false);
    SetInteractionService(nullptr);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  // Both ends are included, hence the + 1: Valit(0, 4) gives five periods, J1 to J5.
  std::vector<TJakso*> Valit(int Eka, int Vika) {
    return std::vector<TJakso*>(s.J.begin() + Eka, s.J.begin() + Vika + 1);
  }
  Koulu s;
  std::unique_ptr<TJaksoKalententeriForm> v;
  TInteractionScript script;
};

// With n neighbours on either side the view wants 2n + 1 periods and slides that window to stay
// inside the system. For n = 2, J[0] would need -2 to 2 and gets 0 to 4, J[9] would need 7 to 11
// and gets 5 to 9, while J[5] gets 3 to 7 unshifted.
TEST_F(JaksoKalenteriTest, NeighbouringPeriodsAreShiftedAtTheEndsOfTheSystem) {
  v->SetJakso(s.J[0]);
  EXPECT_EQ(Lista(v->Jaksot()), s.J) << "every period while the option is off";
  EXPECT_EQ(v->MenuPois->Checked(), true);
  v->MenuPrevNext2->Click();
  EXPECT_EQ(v->PrevNextLkm(), 2);
  EXPECT_EQ(Lista(v->Jaksot()), Valit(0, 4));
  EXPECT_EQ(Lista(v->Lista()->CheckLista()), Valit(0, 4)) << "the list checks exactly them";
  v->SetJakso(s.J[9]);
  EXPECT_EQ(Lista(v->Jaksot()), Valit(5, 9));
  v->SetJakso(s.J[5]);
  EXPECT_EQ(Lista(v->Jaksot()), Valit(3, 7));
  // More than the system holds: all of it.
  v->MenuPrevNext5->Click();
  // Choosing a period of another system also switches the view to that system. Five neighbours ask
  // for eleven periods and there are four.
  v->SetJakso(s.N[1]);
  EXPECT_EQ(v->JaksoJarj(), s.Nelja);
  EXPECT_EQ(Lista(v->Jaksot()), s.N);
  // A count of 0 stands for the option being off, which shows the whole system and not just the
  // selected period.
  v->MenuPois->Click();
  EXPECT_EQ(v->PrevNextLkm(), 0);
  EXPECT_EQ(Lista(v->Jaksot()), s.N);
}

TEST_F(JaksoKalenteriTest, AnotherCountIsAskedUntilItReadsAsANumber) {
  v->SetJakso(s.J[0]);
  // Queues one answer for the count dialog. The text is captured by value because the handler runs
  // later, during the menu click.
  auto vastaa = [this](const QString& Teksti) {
    script.ExpectModal(QStringLiteral("Montako edellistä ja seuraavaa jaksoa näytetään?"), [Teksti](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      q.Rivi->SetText(Teksti);
      SendKey(q.Rivi, VK_RETURN);
      return q.ModalResult();
    });
  };
  // All three answers are used up by a single click: a word and a negative number make the dialog
  // come back, and 1 ends it. With J[0] selected, one neighbour means a window of three, shifted
  // to 0 to 2.
  vastaa(QStringLiteral("kolme"));
  vastaa(QStringLiteral("-1"));
  vastaa(QStringLiteral("1"));
  v->MenuPrevNextMuu->Click();
  EXPECT_EQ(v->PrevNextLkm(), 1);
  EXPECT_TRUE(v->MenuPrevNextMuu->Checked());
  EXPECT_EQ(Lista(v->Jaksot()), Valit(0, 2));
  // Empty counts as 0: nothing changes.
  vastaa(QString());
  // One queued answer is enough here, since an empty reply is accepted and doesn't bring the
  // dialog back.
  v->MenuPrevNextMuu->Click();
  EXPECT_EQ(v->PrevNextLkm(), 1);
}

TEST_F(JaksoKalenteriTest, ExamWeeksLeaveAtOnceAndFollowTheOptionChangedElsewhere) {
  v->SetJakso(s.J[0]);
  ASSERT_EQ(v->Jaksot()->Count(), 10);
  // The parent menu is clicked before the item's visibility and check mark are read, here and
  // again after the change of system.
  v->MenuNayta->Click();
  EXPECT_TRUE(v->MenuKoeViikot->Visible());
  EXPECT_TRUE(v->MenuKoeViikot->Checked());
  // The item changes the global option, not just this view, and J[3] leaves both the shown periods
  // and the selection list without a new SetJakso.
  v->MenuKoeViikot->Click();
  EXPECT_FALSE(NaytaKoeviikot());
  EXPECT_EQ(v->Jaksot()->Count(), 9);
  EXPECT_EQ(v->Jaksot()->IndexOf(VakriItem(s.J[3])), -1);
  EXPECT_EQ(v->Lista()->Oliot()->IndexOf(static_cast<TObject*>(s.J[3])), -1);
  // The selector turns them on: the next period update filters anew.
  SetNaytaKoeviikot(true);
  v->SetJakso(s.J[1]);
  EXPECT_EQ(v->Jaksot()->Count(), 10);
  // A system without exam weeks hides the item.
  v->SetJakso(s.N[0]);
  v->MenuNayta->Click();
  EXPECT_FALSE(v->MenuKoeViikot->Visible());
}

TEST_F(JaksoKalenteriTest, DateSearchPicksTheHoldingPeriodOrSaysNone) {
  v->SetJakso(s.J[0]);
  std::vector<TJakso*> klikatut;
  v->OnJaksoClick = [&](TJakso* P) { klikatut.push_back(P); };
  auto pvm = [this](const QString& Teksti) {
    script.ExpectModal(QStringLiteral("Anna päivämäärä"), [Teksti](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      q.Rivi->SetText(Teksti);
      SendKey(q.Rivi, VK_RETURN);
      return q.ModalResult();
    });
  };
  // Day 14 * 6 + 2 = 86 is 4.11.2026, inside J[6], which covers days 84 to 95.
  pvm(FormatDateTime(QStringLiteral("d.m.yyyy"), s.Maanantai + 14 * 6 + 2));
  v->EtsiPvm->Click();
  EXPECT_EQ(v->Jakso(), s.J[6]);
  // A successful search reports the period through the same event as a click on a timetable.
  EXPECT_EQ(klikatut, std::vector<TJakso*>{s.J[6]});
  // A day in the hidden exam week is not found; the selection stays.
  v->MenuKoeViikot->SetChecked(true);
  v->MenuKoeViikot->Click();
  ASSERT_EQ(v->Jaksot()->Count(), 9);
  // Day 43 is 22.9.2026, inside J[3] (days 42 to 53), so the date does belong to the system but to
  // no period on show. The date dialog comes first and the message after it, in the order they are
  // queued.
  pvm(FormatDateTime(QStringLiteral("d.m.yyyy"), s.Maanantai + 14 * 3 + 1));
  script.ExpectMessage(QStringLiteral("Päivämäärää ei löytynyt yhdeltäkään jaksolta."), IDOK);
  v->EtsiPvm->Click();
  EXPECT_EQ(v->Jakso(), s.J[6]);
  // A failed search raises no click event, so the count stays at the one from the first search.
  EXPECT_EQ(klikatut.size(), 1u);
}

TEST_F(JaksoKalenteriTest, TheListPanelShowsWithTheSplitterAtItsEdge) {
  v->SetJakso(s.J[0]);
  EXPECT_FALSE(v->ValintaPanel->Visible());
  v->MenuValitse->Click();
  EXPECT_TRUE(v->MenuValitse->Checked());
  EXPECT_TRUE(v->ValintaPanel->Visible());
  EXPECT_TRUE(v->Splitter->Visible());
  EXPECT_EQ(v->ValintaPanel->Width(), 140);
  EXPECT_NE(v->Lista()->Header()->Images(), nullptr) << "the sort arrows";
  EXPECT_EQ(v->Splitter->Left(), v->ValintaPanel->Left() + v->ValintaPanel->Width());
  // Mini's Left is relative to ToimintoPanel, so the panel's own Left is added to compare it with
  // the splitter. Together with the check above, this puts list, splitter and calendar side by
  // side with no gap or overlap.
  EXPECT_EQ(v->Mini()->Left() + v->ToimintoPanel->Left(), v->Splitter->Left() + v->Splitter->Width());
  // Unchecking a period in the list drops its timetable.
  TSafeTList kolme;
  for (int i = 0; i < 3; ++i) kolme.Add(VakriItem(s.J[static_cast<size_t>(i)]));
  v->Lista()->SetCheckLista(&kolme);
  // Setting the check list from code is followed by a direct call of the handler, which stands in
  // for the user's tick and makes the view read the list.
  v->Lista()->OnCheckClick(nullptr);
  EXPECT_EQ(Lista(v->Jaksot()), Valit(0, 2));
}

TEST_F(JaksoKalenteriTest, ADataChangeKeepsTheShownPeriodsUntilTheSystemsPeriodsChange) {
  // Plays one data change as the view sees it: told before, the change made and handled by the
  // school, told after. An empty Tee gives a refresh in which nothing changed.
  auto muutos = [this](const std::function<void()>& Tee) {
    v->EnnenMuutoksia(nullptr);
    if (Tee) Tee();
    s.K->HandleChanges();
    v->MuutostenJalkeen(nullptr);
  };
  v->SetJakso(s.J[0]);
  v->MenuPrevNext2->Click();
  ASSERT_EQ(Lista(v->Jaksot()), Valit(0, 4));
  // J[7] lies outside the shown window of 0 to 4, so its change must not pull it in or reset the
  // window.
  muutos([this] { s.J[7]->SetKuvaus(QStringLiteral("muutettu")); });
  EXPECT_EQ(Lista(v->Jaksot()), Valit(0, 4)) << "the periods around the selected one";
  EXPECT_EQ(Lista(v->Lista()->CheckLista()), Valit(0, 4));
  EXPECT_EQ(Lista(v->Lista()->Oliot()), s.J);
  EXPECT_EQ(v->Mini()->Lukkarit().size(), 5u);
  // A subset ticked in the list stays as well.
  TSafeTList kaksi;
  // J[1] and J[3] are not adjacent, so no window around a selected period could produce this pair
  // by chance.
  kaksi.Add(VakriItem(s.J[1]));
  kaksi.Add(VakriItem(s.J[3]));
  v->Lista()->SetCheckLista(&kaksi);
  v->Lista()->OnCheckClick(nullptr);
  ASSERT_EQ(Lista(v->Jaksot()), (std::vector<TJakso*>{s.J[1], s.J[3]}));
  muutos(nullptr);
  EXPECT_EQ(Lista(v->Jaksot()), (std::vector<TJakso*>{s.J[1], s.J[3]}));
  EXPECT_EQ(Lista(v->Lista()->CheckLista()), (std::vector<TJakso*>{s.J[1], s.J[3]}));
  // A shown period deleted: the rest of them stay, the list loses its row.
  TJakso* poistettava = s.J[1];
  muutos([&] { ASSERT_TRUE(s.K->PoistaJakso(poistettava)); });
  // After the erase the former J[3] sits at index 2, which is why the next check expects s.J[2] as
  // the one ticked period left.
  s.J.erase(s.J.begin() + 1);
  EXPECT_EQ(Lista(v->Jaksot()), std::vector<TJakso*>{s.J[2]});
  EXPECT_EQ(Lista(v->Lista()->Oliot()), s.J);
  EXPECT_EQ(v->Mini()->Lukkarit().size(), 1u);
  // A new period in the system: its periods are listed and shown anew.
  muutos([this] {
    // Days 140 to 151 are the eleventh two-week slot, right after J10. Nine periods were left, so
    // the system is back to ten, and the one-period subset gives way to all of them.
    s.J.push_back(s.K->CreateJakso(s.JJ, QStringLiteral("J11"), s.Maanantai + 140, s.Maanantai + 151));
    s.J.back()->SetLaskennallinenPituus(MakeMurto(2, 1, true));
    s.JJ->ClearTempTiedot();
  });
  EXPECT_EQ(Lista(v->Jaksot()), s.J);
  EXPECT_EQ(Lista(v->Lista()->Oliot()), s.J);
  EXPECT_EQ(v->Mini()->Lukkarit().size(), 10u);
}

TEST(JaksoKalenteriValitsin, TheSelectorsCalendarButtonOpensTheViewOnItsPeriod) {
  Koulu s;
  TVakriIkkunaPalvelut palvelut;
  // Declared before the form, so the services outlive it when the locals are destroyed in reverse
  // order.
  TVakriPalvelutScope scope(palvelut);
  TForm form;
  form.SetBounds(0, 0, 600, 100);
  auto* valitsin = new TJaksoValintaCtrl(&form);
  valitsin->SetParent(&form);
  valitsin->SetKoulu(s.K);
  valitsin->SetNaytaKalenteri(true);
  valitsin->SetEnabled(true);
  valitsin->SetJakso(s.J[2]);
  int valinnat = 0;
  valitsin->OnValintaClick = [&](TObject*) { ++valinnat; };
  form.Show();
  valitsin->KalenteriNappi()->Click();
  auto* k = dynamic_cast<TJaksoKalententeriForm*>(valitsin->KalenteriForm());
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->FormStyle(), fsStayOnTop);
  EXPECT_EQ(k->Jakso(), s.J[2]);
  EXPECT_EQ(k->JaksoJarj(), s.JJ);
  EXPECT_TRUE(k->Caption().contains(QStringLiteral("Kalenterinäkymä  |  ")));
  // A click on a timetable goes back to the selector.
  k->OnJaksoClick(s.J[5]);
  EXPECT_EQ(valinnat, 1);
  EXPECT_EQ(valitsin->Jakso(), s.J[5]);
  EXPECT_FALSE(valitsin->KalenteriNappi()->Enabled()) << "one view at a time";
  // Releases the calendar the selector opened; k is not used after this.
  valitsin->ReleaseSubForms();
  EXPECT_EQ(valitsin->KalenteriForm(), nullptr);
}

class JaksoKalenteriPalvelinTest : public VakriNakymaPalvelinTest {};

TEST_F(JaksoKalenteriPalvelinTest, RendersTheWeekSystemOfATeacherAt96Dpi) {
  TVakriHakija hakija;
  hakija.SetKoulu(FKoulu);
  SetVakriHakija(&hakija);
  TJaksoJarj* viikot = nullptr;
  // There is no break, so the last week system in the list is the one used.
  for (int i = 0; i < FKoulu->JaksoJarjestelmat()->Count(); ++i)
    if (auto* jj = dynamic_cast<TJaksoJarj*>(VakriOlio(FKoulu->JaksoJarjestelmat()->Items(i)));
        jj && jj->IsViikkoJJarj())
      viikot = jj;
  ASSERT_NE(viikot, nullptr);
  SetNaytaKoeviikot(true);
  TResurssi* ope = VakriOlioAs<TResurssi>(FKoulu->Opettajat(), 2);
  {
    // The inner block destroys the form before the searcher is unregistered below.
    TJaksoKalententeriForm k;
    k.SetClientSize(700, 480);
    k.SetKoulu(FKoulu);
    k.SetNaytettava(ope);
    k.Show();
    k.SetJakso(VakriOlioAs<TJakso>(viikot->Jaksot(), 1));
    hakija.HandleAfterChange(nullptr);
    k.MenuPrevNext2->Click();
    k.PaivitaRuutu();
    // Two neighbours on either side make five weeks, or fewer if the system is shorter.
    EXPECT_EQ(k.Jaksot()->Count(), std::min(5, viikot->Jaksot()->Count()));
    EXPECT_TRUE(k.Caption().endsWith(ope->LongCaption()));
    EXPECT_TRUE(k.Caption().contains(viikot->Caption()));
    ASSERT_EQ(k.Mini()->Lukkarit().size(), static_cast<size_t>(k.Jaksot()->Count()));
    // A stopped resize rebuilds once the timer fires.
    k.SetClientSize(760, 480);
    EXPECT_TRUE(k.Mini()->ResizeKesken());
    // The timer is fired by hand, so the test needn't wait for it. Until then the resize counts as
    // pending.
    k.ResizeAjastin()->OnTimer(nullptr);
    EXPECT_FALSE(k.Mini()->ResizeKesken());
    EXPECT_EQ(k.Mini()->Width(), 760);
    TBitmap b;
    k.PaintTo(b);
    QImage kuva = b.ToImage();
    // SELKAR_TEST_KUVAT names a folder that keeps the render for a look.
    const QString kansio = qEnvironmentVariable("SELKAR_TEST_KUVAT", testsupport::TempDir());
    kuva.save(kansio + QStringLiteral("/jaksokalenteri.png"));
    ASSERT_EQ(kuva.width(), 760);
    // The timetables are drawn: more than the background colour appears.
    const QColor tausta = kuva.pixelColor(kuva.width() - 2, kuva.height() - 2);
    int muita = 0;
    // Samples every fourth pixel both ways: at 760 by 480 that is 190 * 120 = 22800 points, of
    // which more than 500 must differ from the background.
    for (int y = 0; y < kuva.height(); y += 4)
      for (int x = 0; x < kuva.width(); x += 4) muita += kuva.pixelColor(x, y) != tausta;
    EXPECT_GT(muita, 500);
    // The selected (second) week's caption band is dark, the first's not.
    const int w = k.Mini()->Width() / 3;
    EXPECT_LT(kuva.pixelColor(w + 10, 5).lightness(), 60);
    EXPECT_GT(kuva.pixelColor(10, 5).lightness(), 180);
  }
  SetNaytaKoeviikot(false);
  // The searcher is a local object, so the global pointer to it is cleared before it goes out of
  // scope.
  SetVakriHakija(nullptr);
}

TEST_F(JaksoKalenteriPalvelinTest, ARefreshKeepsTheFoundPlacementsUnlessAnOverlapBarIsMarked) {
  TVakriHakija hakija;
  hakija.SetKoulu(FKoulu);
  SetVakriHakija(&hakija);
  SetNaytaKoeviikot(true);
  TJaksoJarj* viikot = nullptr;
  for (int i = 0; i < FKoulu->JaksoJarjestelmat()->Count(); ++i)
    if (auto* jj = dynamic_cast<TJaksoJarj*>(VakriOlio(FKoulu->JaksoJarjestelmat()->Items(i)));
        jj && jj->IsViikkoJJarj())
      viikot = jj;
  ASSERT_NE(viikot, nullptr);
  TResurssi* ope = VakriOlioAs<TResurssi>(FKoulu->Opettajat(), 2);
  {
    TJaksoKalententeriForm k;
    k.SetClientSize(700, 480);
    k.SetKoulu(FKoulu);
    k.SetNaytettava(ope);
    k.Show();
    k.SetJakso(VakriOlioAs<TJakso>(viikot->Jaksot(), 1));
    hakija.HandleAfterChange(nullptr);
    k.PaivitaRuutu();
    FScript.ExpectModal(QStringLiteral("Anna hakusana"), [](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      q.Rivi->SetText(QStringLiteral("*"));
      SendKey(q.Rivi, VK_RETURN);
      return q.ModalResult();
    });
    k.AloitaEtsi->Click();
    // This copy of the buffer serves twice: to show that the next refresh leaves the selection
    // alone, and to supply the index of a real bar to mark.
    const QByteArray loydetyt = k.ValitutOliotBuf();
    ASSERT_FALSE(loydetyt.isEmpty());
    k.PaivitaRuutu();
    EXPECT_EQ(k.ValitutOliotBuf(), loydetyt) << "no overlap bar: the owner still reads the search's placements";
    // A marked overlap bar's placements replace the selection.
    auto* palkki = dynamic_cast<TPalkki*>(FKoulu->FindOlio(RawPosToCardinal(loydetyt, 1), 0));
    ASSERT_NE(palkki, nullptr);
    k.SetPaallekkaisPalkki(palkki);
    k.SetNaytaPaallekkaisyydet(true);
    k.PaivitaRuutu();
    const QByteArray baari = k.ValitutOliotBuf();
    ASSERT_FALSE(baari.isEmpty());
    // The buffer holds four bytes per placement, so a 12-byte result must be the bar's index three
    // times over. A size that is not a multiple of four would fail as well, because the division
    // rounds down.
    EXPECT_EQ(baari, OlioIdxBuf(palkki).repeated(baari.size() / 4)) << "only the bar's placements";
  }
  SetNaytaKoeviikot(false);
  SetVakriHakija(nullptr);
}

}  // namespace jaksokalenteritest
