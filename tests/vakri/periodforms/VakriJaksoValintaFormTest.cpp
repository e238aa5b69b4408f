// The period choice dialog and its lists: the move-target choice with the
// periods marked where the move would overlap (also through a shared
// school), the exam-week option restored on cancel, the bottom panel, and
// the saving of the hide-in-web-service column on the demo school.
#include "vakri/periodforms/VakriJaksoValintaForm.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QtEndian>
#include <functional>
#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "platform/Timers.h"
#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlJaksot.h"
#include "support/Restore.h"
#include "support/TestSupport.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/placement/VakriSijoitteluCtrlKalenteri.h"
#include "vakri/trays/TarjotinTestKoulut.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace jaksovalintatest {

// The two shared schools with a system of five ten-week periods; the bar
// to move lies in the first.
struct SiirtoTilanne {
  // Builds both schools in step: their last day is moved out and the periods sorted before the bar
  // is placed, and HandleChanges comes last so that the tests start from settled data.
  SiirtoTilanne() : Koulut(Talk) {
    // Keeps the manager client that was set before, because the setting is shared and the
    // destructor has to put it back for later tests.
    Vanha = SetVakriTalk(&Talk);
    TarjotinTestKoulu& o = Koulut.Oma;
    J = {o.Syksy, o.Kevat, o.Jakso(QStringLiteral("3"), 140), o.Jakso(QStringLiteral("4"), 210),
         o.Jakso(QStringLiteral("5"), 280)};
    // Periods made without dates sort once they have them.
    o.JJ->UpdateSortedLists();
    // Day 400 lies past the last period, which starts on day 280 and, at ten weeks, ends before
    // day 350. Both schools get the same last day.
    K()->SetVikaPaiva(o.Maanantai + 400);
    Koulut.Toinen.K->SetVikaPaiva(o.Maanantai + 400);
    // The bar takes three students, a teacher and one more resource on Monday from 600 for 60, so
    // it covers 600 to 660. The resources matter, since an overlap is found through them.
    P = o.Sijoita(o.Palkki(o.Ryhma(QStringLiteral("P"), {Opp(0), Opp(1), Opp(2)}), {Koulut.Ope[0], Koulut.Hne[0]}),
                  1, 600, 60, J[0]);
    K()->HandleChanges();
  }
  ~SiirtoTilanne() {
    // The dialog goes first, while the schools still exist: members are destroyed only after this
    // body has run. Deleting a null pointer does nothing, so tests that never open the dialog are
    // fine.
    delete Dialogi;
    SetVakriTalk(Vanha);
  }
  TVakriKoulu* K() { return Koulut.Oma.K; }
  TResurssi* Opp(int i) { return Koulut.Opp[static_cast<size_t>(i)]; }
  // Another group's bar placed on Monday at Alkaa in period Jakso.
  TPalkki* Este(TarjotinTestKoulu& k, std::initializer_list<TResurssi*> Oppilaat,
                std::initializer_list<TResurssi*> Muut, TJakso* Jakso, int Alkaa = 620) {
    // The running number names the groups E1, E2 and so on in order of the calls, so a test can
    // tell which obstacle a reason text names. The default start 620 falls inside the bar's 600 to
    // 660.
    return k.Sijoita(k.Palkki(k.Ryhma(QStringLiteral("E%1").arg(++Lkm), Oppilaat), Muut), 1, Alkaa, 60, Jakso);
  }
  QByteArray Siirrettavat() const { return OlioIdxBuf(P); }

  // Must stay above Koulut: members are constructed in the order of declaration and Koulut takes
  // Talk in its constructor. Destruction runs the other way, so Talk outlives the schools.
  TVakriKoulutManagerClient Talk;
  TarjotinTestKoulut Koulut;
  TVakriKoulutManagerClient* Vanha = nullptr;
  std::vector<TJakso*> J;
  TPalkki* P = nullptr;
  TJaksoValForm* Dialogi = nullptr;
  int Lkm = 0;
};

// Gives the reason a period is marked with, found by using the period's place in the disabled list
// as the index into the list of texts. An unmarked period gives an empty string, so a mark with an
// empty text would look the same as none.
QString Syy(TJaksoTiedotCtrl* g, TJakso* j) {
  const int i = g->DisabledLista()->IndexOf(static_cast<TObject*>(j));
  return i < 0 ? QString() : g->DisabledInfot()->Strings(i);
}

}  // namespace jaksovalintatest

using namespace jaksovalintatest;

// Places one obstacle setup in each target period, asks SiirronPaallekkaisyydet directly, and then
// checks that the dialog shows the same outcome and returns the chosen period.
TEST(VakriJaksoValintaForm, MoveTargetsWhereTheMoveOverlapsAreDisabledWithReasons) {
  SiirtoTilanne t;
  TarjotinTestKoulu& o = t.Koulut.Oma;
  // Period 2: the teacher is busy; 3: a student in the other school; 4:
  // every resource busy (more than five texts); 5: free. Period 1 holds the
  // bar itself and is never marked, however full.
  t.Este(o, {}, {t.Koulut.Ope[0]}, t.J[1]);
  TarjotinTestKoulu& m = t.Koulut.Toinen;
  // The resource belongs to the second school and has a name of its own. No bar of the first
  // school lies in period 3, so a reason shown there must come through the sharing.
  TResurssi* sama = m.Res(vakrityyppi::Oppilas, QStringLiteral("S1"), QStringLiteral("Toisen nimi"));
  // Starts on day 140 like J[2], so the other school's bar falls on the same dates as the first
  // school's third period.
  TJakso* m3 = m.Jakso(QStringLiteral("3"), 140);
  t.Este(m, {sama}, {}, m3);
  // Six bars start at 600, 605 and so on up to 625, all within the moved bar's time, and take the
  // three students in turn. Six is one more than the five texts that still fit, which gives the
  // #MAX_5 reason.
  for (int i = 0; i < 6; ++i) t.Este(o, {t.Opp(i % 3)}, {}, t.J[3], 600 + 5 * i);
  t.Este(o, {t.Opp(0), t.Opp(1)}, {t.Koulut.Ope[0]}, t.J[0]);
  t.K()->HandleChanges();
  m.K->HandleChanges();

  // A text means the move would overlap; an empty string means that the period is free for it.
  EXPECT_NE(SiirronPaallekkaisyydet(t.K(), t.Siirrettavat(), t.J[1]), QString());
  EXPECT_EQ(SiirronPaallekkaisyydet(t.K(), t.Siirrettavat(), t.J[0]), QString()) << "the bar's own period";
  EXPECT_EQ(SiirronPaallekkaisyydet(t.K(), t.Siirrettavat(), t.J[4]), QString());

  TInteractionScript script;
  // Filled inside the dialog's callback and compared after it closes, which lets the script's own
  // report come first if the dialog never opened.
  QString syyt[5];
  int rivit = 0;
  script.ExpectModal(QStringLiteral("Palkin siirtäminen"), [&](TCustomForm& F) {
    auto& d = dynamic_cast<TJaksoValForm&>(F);
    TJaksoTiedotCtrl* g = d.Lista()->JaksoCtrl();
    EXPECT_NE(g->Header()->Images(), nullptr) << "the sort arrows";
    for (int i = 0; i < 5; ++i) syyt[i] = Syy(g, t.J[static_cast<size_t>(i)]);
    rivit = g->Oliot()->Count();
    EXPECT_FALSE(d.JJarjPaneeli->Visible()) << "the move offers no other system";
    EXPECT_EQ(d.Jakso(), t.J[0]);
    // The calendar tab has to mark as many periods as the list does, here three: periods 2, 3 and
    // 4.
    EXPECT_EQ(d.MiniKalenteri()->DisabledLista()->Count(), g->DisabledLista()->Count());
    // Chooses the one free period other than the bar's own, so the returned value differs from the
    // current period J[0] passed in below.
    g->SetSelectedOlio(t.J[4]);
    return static_cast<int>(mrOk);
  });
  // The last argument decides whether the list offers the no-period row. With false there are five
  // rows for five periods; the later calls pass true and get six.
  TJakso* tulos = ValitseSiirtoJakso(t.Dialogi, t.K(), t.Koulut.Ope[0], t.Siirrettavat(), nullptr, t.J[0], o.JJ, false);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(tulos, t.J[4]);
  EXPECT_EQ(rivit, 5);
  EXPECT_EQ(syyt[0], QString());
  EXPECT_EQ(syyt[1], QStringLiteral("E1")) << "the busy teacher's lesson";
  EXPECT_NE(syyt[2], QString()) << "the shared school's student";
  EXPECT_FALSE(syyt[2].startsWith(QStringLiteral("#MAX")));
  EXPECT_EQ(syyt[3], QStringLiteral("#MAX_5"));
  EXPECT_EQ(syyt[4], QString());

  // Cancel gives back the current period; the no-period row gives none.
  script.ExpectModal(QStringLiteral("Palkin siirtäminen"), static_cast<int>(mrCancel));
  // The current period passed in is J[2], not the period the bar lies in, so the result shows that
  // cancel returns the argument.
  EXPECT_EQ(ValitseSiirtoJakso(t.Dialogi, t.K(), nullptr, t.Siirrettavat(), nullptr, t.J[2], o.JJ, true), t.J[2]);
  script.ExpectModal(QStringLiteral("Palkin siirtäminen"), [&](TCustomForm& F) {
    auto& d = dynamic_cast<TJaksoValForm&>(F);
    TResTiedotCtrl* g = d.Lista()->ListaCtrl();
    EXPECT_EQ(g->Oliot()->Count(), 6);
    // The no-period row is an object of the list panel and not a null entry. It is selected like
    // any other row, and the call turns it into a null result.
    g->SetSelectedOlio(static_cast<TObject*>(d.Lista()->NollaJakso()));
    return static_cast<int>(mrOk);
  });
  EXPECT_EQ(ValitseSiirtoJakso(t.Dialogi, t.K(), nullptr, t.Siirrettavat(), nullptr, t.J[2], o.JJ, true), nullptr);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();

  // A period that holds one of the moved bars is checked no further: a
  // second bar, busy there, marks nothing.
  TPalkki* q = o.Sijoita(o.Palkki(o.Ryhma(QStringLiteral("Q"), {t.Opp(0)}), {}), 1, 600, 60, t.J[1]);
  t.K()->HandleChanges();
  // Moved alone, Q clashes in period 1, because student 0 is already busy there with P and with
  // the last obstacle.
  EXPECT_NE(SiirronPaallekkaisyydet(t.K(), OlioIdxBuf(q), t.J[0]), QString());
  // With P among the moved bars, period 1 holds one of them, so the clash found for Q alone is no
  // longer reported.
  EXPECT_EQ(SiirronPaallekkaisyydet(t.K(), t.Siirrettavat() + OlioIdxBuf(q), t.J[0]), QString());
}

// Opens the dialog several times in a row and changes the clock, the exam-week option and one
// period's length in between. The order counts, since the option and the clock carry over from one
// opening to the next.
TEST(VakriJaksoValintaForm, ExamWeeksFollowTheBoxAndCancelRestoresTheOption) {
  SiirtoTilanne t;
  // Ten days before Maanantai no period has begun, which keeps the link to today's period hidden.
  const int32_t ennen = t.Koulut.Oma.Maanantai - 10;
  SetNowFunction([ennen] { return TDateTime(ennen) + 0.5; });
  // A calculated length of zero makes the third period an exam week, so with the option off the
  // list shows four of the five periods.
  t.J[2]->SetLaskennallinenPituus(MurtoZero());
  // Follows each direct change of a length in this test, so that the next dialog does not work
  // from data the system gathered with the old length.
  t.Koulut.Oma.JJ->ClearTempTiedot();
  SetNaytaKoeviikot(false);
  TInteractionScript script;
  // Opens a fresh dialog, runs Tee in it and closes it with Tulos. The script has to be queued
  // first, because ShowModal returns only when the dialog has been answered. The inner lambda
  // copies both arguments, so it does not depend on avaa's parameters.
  auto avaa = [&](int Tulos, std::function<void(TJaksoValForm&)> Tee) {
    script.ExpectModal(QStringLiteral("Valitse jakso"), [=](TCustomForm& F) {
      auto& d = dynamic_cast<TJaksoValForm&>(F);
      Tee(d);
      return Tulos;
    });
    auto* d = new TJaksoValForm(nullptr);
    d->SetKoulu(t.K());
    d->Init();
    d->SetJaksoJarj(t.Koulut.Oma.JJ);
    d->SetJakso(t.J[0]);
    d->ShowModal();
    delete d;
  };
  avaa(mrCancel, [&](TJaksoValForm& d) {
    EXPECT_TRUE(d.NaytaPanel->Visible());
    EXPECT_TRUE(d.chkNaytaKoeviikot->Visible());
    EXPECT_FALSE(d.LblTanaan->Visible()) << "no period holds today";
    EXPECT_EQ(d.Lista()->ListaCtrl()->Oliot()->Count(), 4);
    d.chkNaytaKoeviikot->SetChecked(true);
    EXPECT_TRUE(NaytaKoeviikot());
    EXPECT_EQ(d.Lista()->ListaCtrl()->Oliot()->Count(), 5) << "shown at once";
    EXPECT_EQ(d.Jakso(), t.J[0]) << "the selection stays";
  });
  EXPECT_FALSE(NaytaKoeviikot()) << "cancel restores the option";
  // Runs after the cancel case on purpose: the option is off again, so finding it on afterwards
  // can only come from this OK.
  avaa(mrOk, [&](TJaksoValForm& d) { d.chkNaytaKoeviikot->SetChecked(true); });
  EXPECT_TRUE(NaytaKoeviikot()) << "OK keeps it";
  SetNaytaKoeviikot(false);

  // Without exam weeks and today's period there is no bottom panel; with
  // today in a period the link selects it.
  t.J[2]->SetLaskennallinenPituus(MakeMurto(10, 1, true));
  t.Koulut.Oma.JJ->ClearTempTiedot();
  avaa(mrCancel, [&](TJaksoValForm& d) { EXPECT_FALSE(d.NaytaPanel->Visible()); });
  // The sixth date of the fourth period; the half day added below puts the clock at noon of that
  // day.
  const int32_t paiva = t.J[3]->Paivat()[5];
  SetNowFunction([paiva] { return TDateTime(paiva) + 0.5; });
  avaa(mrCancel, [&](TJaksoValForm& d) {
    EXPECT_TRUE(d.NaytaPanel->Visible());
    EXPECT_TRUE(d.LblTanaan->Visible());
    EXPECT_FALSE(d.chkNaytaKoeviikot->Visible());
    // The dialog opened on J[0], so landing on J[3] is the work of the link.
    d.LblTanaan->Click();
    EXPECT_EQ(d.Jakso(), t.J[3]);
  });
  // The clock replacement holds for the whole program and would otherwise reach the tests that run
  // after this one.
  ResetNowFunction();
}

TEST(VakriJaksoValintaForm, SwitchingTheSystemPicksThePeriodOfTheFirstDate) {
  SiirtoTilanne t;
  TarjotinTestKoulu& o = t.Koulut.Oma;
  // A week system from the third week of the first period, with a gap.
  TJaksoJarj* viikot = t.K()->CreateJaksoJarj(QStringLiteral("Viikot"));
  std::vector<TJakso*> w;
  for (int i : {2, 3, 6}) {
    // Each week runs from Monday to Friday: V2 covers days 14 to 18, V3 days 21 to 25 and V6 days
    // 42 to 46, counted from Maanantai.
    w.push_back(t.K()->CreateJakso(viikot, QStringLiteral("V%1").arg(i), o.Maanantai + 7 * i, o.Maanantai + 7 * i + 4));
    // A zero length would make the week an exam week, which the list leaves out when the option is
    // off.
    w.back()->SetLaskennallinenPituus(MurtoOne());
  }
  t.K()->HandleChanges();
  struct Tapaus {
    const char* Nimi;
    TJakso* Valittu;
    TJakso* Odotettu;
  };
  // J[0] starts before all weeks; J[1] after all (in no week: the walk
  // ends on the last).
  const Tapaus tapaukset[] = {{"before all", t.J[0], w[0]}, {"after all", t.J[1], w[2]}};
  TInteractionScript script;
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.Nimi);
    TJakso* saatu = nullptr;
    script.ExpectModal(QStringLiteral("Valitse jakso"), [&](TCustomForm& F) {
      auto& d = dynamic_cast<TJaksoValForm&>(F);
      TNumComboBox* cb = d.JJarjCombo();
      EXPECT_EQ(cb->Count(), 2);
      cb->SetItemIndex(1);
      // The handler is called directly after the index is set, so the test does not depend on
      // whether setting it from code raises the change event.
      d.JJarjComboChange(cb);
      // Read before the dialog closes, since the selection after the switch is what is tested and
      // the dialog is then cancelled.
      saatu = d.Jakso();
      EXPECT_EQ(d.JaksoJarj(), viikot);
      return static_cast<int>(mrCancel);
    });
    TJaksoValForm d(nullptr);
    d.SetKoulu(t.K());
    d.Init();
    d.SetJaksoJarj(o.JJ);
    d.SetJakso(c.Valittu);
    d.ShowModal();
    EXPECT_EQ(saatu, c.Odotettu);
  }
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  // A period without dates selects none in the new system.
  TJakso* tyhja = t.K()->CreateJakso(o.JJ, QStringLiteral("Tarjotin"), 0, 0);
  t.K()->HandleChanges();
  EXPECT_EQ(tyhja->JaksoAlkaa(), 0);
}

// A panel that was never given a school must answer with null or empty results. Its no-period row
// exists even so, and its index is 0.
TEST(VakriJaksoValintaForm, ListPanelWithoutSchoolOrRows) {
  TJaksoPerusLista l(nullptr);
  EXPECT_EQ(l.Jakso(), nullptr);
  EXPECT_EQ(l.JaksoJarj(), nullptr);
  EXPECT_TRUE(l.GetSelectedAll().isEmpty());
  EXPECT_TRUE(l.GetSelected().isEmpty());
  EXPECT_EQ(l.NollaJakso()->Caption(), QStringLiteral("Jaksottamatta"));
  EXPECT_EQ(OlioIdx(l.NollaJakso()), 0u);
}

// ---- on the demo school through the fake server

namespace jaksovalintatest {

// Shows the list panel on a form of its own with the demo school's default system, and keeps the
// first row's period as the one the tests edit.
class JaksoListaPalvelinTest : public VakriNakymaPalvelinTest {
 protected:
  // The calendar tab's exam-week switch is the program's.
  testsupport::TRestoreBy<bool> FKoeviikot{NaytaKoeviikot, SetNaytaKoeviikot};
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so without this check the code
    // below would go on with a school that may not be there.
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    form = std::make_unique<TForm>();
    form->SetBounds(0, 0, 800, 400);
    // Made with the form as owner and held here by a plain pointer, so nothing in this class
    // deletes it.
    lista = new TJaksoPerusLista(form.get());
    lista->SetParent(form.get());
    lista->SetBounds(0, 0, 780, 380);
    lista->SetKoulu(FKoulu);
    lista->SetJaksoJarj(FKoulu->DefaultJaksoJarj());
    form->Show();
    jakso = dynamic_cast<TJakso*>(static_cast<TObject*>(lista->ListaCtrl()->Oliot()->Items(0)));
    ASSERT_NE(jakso, nullptr);
  }
  void TearDown() override {
    // The form goes before the base class takes down what it set up, because the panel on it still
    // refers to the school.
    form.reset();
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  // Calls the list's edit handler as a finished cell edit would, with an empty string as the last
  // argument, and passes on whether the handler accepted the edit.
  bool Tallenna(TRyhSarake* S, const QString& Data) {
    return lista->ListaCtrl()->OnEdit(lista->ListaCtrl(), jakso, S, Data, QString());
  }
  std::unique_ptr<TForm> form;
  TJaksoPerusLista* lista = nullptr;
  TJakso* jakso = nullptr;
};

}  // namespace jaksovalintatest

TEST_F(JaksoListaPalvelinTest, HideInWebServiceEditsAreSavedAndRefusalsReported) {
  TPiilotaHoplossaValintaSarake sarake;
  EXPECT_EQ(lista->ListaCtrl()->Oliot()->Count(), FKoulu->DefaultJaksoJarj()->Jaksot()->Count());
  QByteArray idx(4, '\0');
  qToLittleEndian<uint32_t>(jakso->Idx(), idx.data());

  EXPECT_TRUE(Tallenna(&sarake, QStringLiteral("2")));
  auto muut = FServer.RequestsFor("MUUT");
  ASSERT_EQ(muut.size(), 1u);
  // The payload is eight bytes: a 1, the period's index in four bytes with the lowest first, and
  // three more. The last literal is written in two parts because "\x012" would be read as a single
  // hex escape.
  EXPECT_EQ(muut[0].Payload, QByteArray(1, '\1') + idx + QByteArray("\x06\x01" "2", 3));

  // Not a mode number: nothing is sent.
  EXPECT_TRUE(Tallenna(&sarake, QStringLiteral("Kaikilta")));
  EXPECT_EQ(FServer.RequestsFor("MUUT").size(), 1u);

  // A refusal is told and reported as a failure.
  FServer.SetReply("MUUT", "#ERROR Jakso on lukittu");
  QString viesti;
  FScript.ExpectModal(QString(), [&](TCustomForm& F) {
    // A pointer cast is used so that an unexpected form is cancelled and reported as a failed
    // check; a reference cast would throw inside the modal callback.
    auto* r = dynamic_cast<TOptionRequForm*>(&F);
    EXPECT_NE(r, nullptr);
    if (!r) return static_cast<int>(mrCancel);
    viesti = r->Viesti->Text();
    r->Ok->Click();
    return r->ModalResult();
  });
  EXPECT_FALSE(Tallenna(&sarake, QStringLiteral("1")));
  EXPECT_TRUE(viesti.contains(QStringLiteral("Jakso on lukittu"))) << viesti.toStdString();
  // The refused edit did reach the server, so the count goes from one to two although the handler
  // returned false.
  EXPECT_EQ(FServer.RequestsFor("MUUT").size(), 2u);
}

TEST_F(JaksoListaPalvelinTest, DialogRendersItsListAndCalendarTabs) {
  TVakriHakija hakija;
  hakija.SetKoulu(FKoulu);
  // Registers an object that lives on this function's stack, so the registration has to be cleared
  // before the test returns.
  SetVakriHakija(&hakija);
  TJaksoJarj* viikot = nullptr;
  for (int i = 0; i < FKoulu->JaksoJarjestelmat()->Count(); ++i)
    if (auto* jj = dynamic_cast<TJaksoJarj*>(VakriOlio(FKoulu->JaksoJarjestelmat()->Items(i)));
        jj && jj->IsViikkoJJarj())
      viikot = jj;
  ASSERT_NE(viikot, nullptr) << "the demo school's week system";
  ASSERT_TRUE(viikot->IsKoeViikkoja());
  TJakso* viikko = VakriOlioAs<TJakso>(viikot->Jaksot(), 2);
  // Puts today on the second day of the system's third week, which the link, the highlight and the
  // yellow check further down rely on.
  SetNowFunction([viikko] { return TDateTime(viikko->JaksoAlkaa() + 1) + 0.4; });
  SetNaytaKoeviikot(true);
  TResurssi* ope = VakriOlioAs<TResurssi>(FKoulu->Opettajat(), 2);
  QImage kuvat[2];
  int alaKorkeus = 0;
  FScript.ExpectModal(QStringLiteral("Valitse jakso"), [&](TCustomForm& F) {
    auto& d = dynamic_cast<TJaksoValForm&>(F);
    hakija.HandleAfterChange(nullptr);
    EXPECT_GE(d.ClientWidth(), 500);
    EXPECT_EQ(d.Tabi->Tabs()->Count(), 2);
    EXPECT_TRUE(d.LblTanaan->Visible());
    EXPECT_TRUE(d.chkNaytaKoeviikot->Visible());
    alaKorkeus = d.NaytaPanel->Height();
    for (int tab = 0; tab < 2; ++tab) {
      d.Tabi->SetTabIndex(tab);
      // The handler is called by hand after the tab index is set, so that the right page is
      // showing before it is painted.
      d.TabiChange(nullptr);
      d.PaivitaMiniKalenteri();
      TBitmap b;
      d.PaintTo(b);
      kuvat[tab] = b.ToImage();
      kuvat[tab].save(testsupport::TempDir() + QStringLiteral("jaksovalinta%1.png").arg(tab));
    }
    // The loop ended on the calendar tab, so the list is hidden at this point.
    EXPECT_TRUE(d.Lista()->Visible() == false && d.MiniKalenteri()->Visible());
    // Sizing holds the mini timetables back until it settles.
    d.SetWidth(d.Width() + 40);
    EXPECT_TRUE(d.MiniKalenteri()->ResizeKesken());
    // Fires the timer's event directly, which settles the resize without waiting for real time to
    // pass.
    d.ResizeAjastin()->OnTimer(nullptr);
    EXPECT_FALSE(d.MiniKalenteri()->ResizeKesken());
    return static_cast<int>(mrCancel);
  });
  TJaksoValForm d(nullptr);
  d.SetKoulu(FKoulu);
  d.SetNaytaKalenteri(true);
  d.SetNaytettava(ope);
  d.SetKorostaTanaan(true);
  d.Init();
  d.SetJaksoJarj(viikot);
  // Selects the first week while today is in the third, so the selection colour cannot cover the
  // yellow row looked for below.
  d.SetJakso(VakriOlioAs<TJakso>(viikot->Jaksot(), 0));
  d.ShowModal();
  ResetNowFunction();
  SetVakriHakija(nullptr);
  // Link and check box, each followed by its height plus 5, less 2.
  EXPECT_EQ(alaKorkeus, 4 + d.LblTanaan->Height() + 5 + d.chkNaytaKoeviikot->Height() + 5 - 2);
  ASSERT_FALSE(kuvat[0].isNull());
  // The list tab: today's week highlighted in yellow (selected rows aside).
  bool keltainen = false;
  // Samples every third pixel in a strip near the left edge, from y 60 down, and stops at the
  // first exact yellow.
  for (int y = 60; y < kuvat[0].height() && !keltainen; ++y)
    for (int x = 5; x < 200 && !keltainen; x += 3) keltainen = kuvat[0].pixelColor(x, y) == QColor(255, 255, 0);
  EXPECT_TRUE(keltainen);
  EXPECT_NE(kuvat[0], kuvat[1]);
}
