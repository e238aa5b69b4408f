// The grouping window's additional commands: the levelling window opened
// from "Lisätoiminnot" and the items enabled by the rights.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QThread>
#include <QWidget>

#include "Utils/utils.h"
#include "support/VakriTestiPalvelut.h"
#include "controls/SimpleCapCtrls.h"
#include "platform/ActnList.h"
#include "platform/Clipboard.h"
#include "platform/Keys.h"
#include "support/FakeVakriPalkkiKomennot.h"
#include "support/FakeVakriServer.h"
#include "support/FakeVakriTarjotinKomennot.h"
#include "support/RealInput.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/periods/VakriJaksoValintaCtrl.h"
#include "vakri/placement/VakriSijoitteluForm.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "platform/Buttons.h"
#include "vakri/trays/RyhFormTestSupport.h"
#include "vakri/trays/TarjotinTestVastaus.h"
#include "vakri/trays/VakriRyhmittelyKomennot.h"
#include "vakri/trays/VakriRyhmittelyKoneCtrl.h"
#include "vakri/trays/VakriTarjotinCreateDlg.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"
#include "vakri/infogrids/VakriMuutRyhCtrlVarit.h"
#include "vakri/views/VakriVariForm.h"
#include "vakri/views/VariTiedotCtrl.h"
#include "vakri/trays/VakriDragDropTarjotin.h"
#include "vakri/trays/VakriTarjotinTasoitus.h"

namespace {

TEST_F(RyhFormTest, LevellingOpensFromTheAdditionalCommandsOnTheSchoolsTrays) {
  TRyhForm* f = Avaa();
  f->LisaToiminnot->Click();
  EXPECT_TRUE(f->TarjotinTasoittaja->Enabled()) << "the demo school has a course tray";
  EXPECT_TRUE(f->YhdistaSamat->Enabled());
  EXPECT_FALSE(f->TarjotinAakkosta->Enabled()) << "not on the tray tab";
  EXPECT_EQ(f->TarjotinTasoittaja->Caption(), QStringLiteral("Kurssitarjottimen ryhmäkokojen tasoitus.."));
  f->TarjotinTasoittaja->Click();
  Application->ProcessMessages();
  TTarjotinTasoitaForm* t = nullptr;
  // The click returns nothing, so the new window is looked up by type among the Screen's forms.
  // The loop keeps the last match, and null means that no such window was opened.
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* x = dynamic_cast<TTarjotinTasoitaForm*>(Screen->Forms(i))) t = x;
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->Visible());
  // The grouping window carries tag 7 itself, so this checks that the levelling window is given
  // the same tag.
  EXPECT_EQ(t->Tag(), 7);
  EXPECT_EQ(t->Koulu(), FKoulu);
  EXPECT_EQ(t->TarjottimetCtrl()->Oliot()->Count(), FKoulu->Tarjottimet()->Count());
  t->Close();
  // Messages are pumped after Close so that anything it left queued runs inside this test and not
  // in the next one.
  Application->ProcessMessages();
}

}  // namespace

namespace {

// Records the printouts the window asks for.
class RyhKomennotTest : public RyhFormTest {
 protected:
  // The base fixture is set up first, then the service hooks. The printout hook stores a copy of
  // each request instead of printing, so a test can read it after the click. The pointers inside a
  // request are still the window's own objects and are only good while those live.
  void SetUp() override {
    RyhFormTest::SetUp();
    FPalvelut.OnRyhmittelyTuloste = [this](const TRyhTulostePyynto& P) { FPyynnot.push_back(P); };
    FPalvelut.OnLuoApuValintaCtrl = LuoApuValintaCtrl;
  }
  testsupport::TVakriTestiPalvelut FPalvelut;
  // Declared after FPalvelut because it takes a reference to it. Members are built in this order
  // and destroyed in reverse, so the scope ends while the services object still exists.
  TVakriPalvelutScope FPalvelutScope{FPalvelut};
  // Finds the printout item that holds the F6 shortcut, or null when none does. It reports a
  // failure if two items hold it, and then returns the later one.
  static TMenuItem* F6Kohta(TRyhForm* F) {
    TMenuItem* loyty = nullptr;
    for (int i = 0; i < F->TulosteetMenu->Count(); ++i)
      if (F->TulosteetMenu->Items(i)->ShortCut() == ShortCut(VK_F6, {})) {
        // A non-fatal check, since the ASSERT macros of gtest can't be used in a function that
        // returns a value. At the first match loyty is still null and the check passes; a second
        // match finds it set.
        EXPECT_EQ(loyty, nullptr) << "F6 on one item only";
        loyty = F->TulosteetMenu->Items(i);
      }
    return loyty;
  }
  // The requests in the order they were made, so index 0 is the first printout clicked in the
  // test.
  std::vector<TRyhTulostePyynto> FPyynnot;
  // "Uusi tarjotin" clicked in the tray panel, the dialog saved under Nimi.
  void UusiTarjotinNapilla(TRyhKoneCtrl* Kone, const QString& Nimi) {
    // The answer is queued before the button is clicked, because the dialog is modal and the click
    // doesn't return until it has been answered. Nimi is captured by value. The dynamic_cast to a
    // reference throws if some other form comes up under this title.
    FScript.ExpectModal(QStringLiteral("Luo uusi tarjotin"), [Nimi](TCustomForm& F) {
      auto& d = dynamic_cast<TTarjotinCreateDlg&>(F);
      d.EditNimi->Edit()->SetText(Nimi);
      d.Tallenna->Click();
      return d.ModalResult();
    });
    TButton* uusi = Kone->UusiButton();
    // A failed ASSERT leaves only this helper, not the test that called it. Tests therefore wrap
    // the call in ASSERT_NO_FATAL_FAILURE or look at HasFailure afterwards.
    ASSERT_TRUE(uusi->Enabled());
    // The point is in the button widget's own coordinates: a button of 80 by 24 is clicked at (40,
    // 12).
    realinput::Click(uusi->Widget(), QPoint(uusi->Width() / 2, uusi->Height() / 2));
    Application->ProcessMessages();
    // Shows that the dialog really came and was answered. Without this a button that did nothing
    // would go unnoticed until a later check on the tray.
    ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  }
};

// Each printout is clicked in turn and read back from FPyynnot. F6 is looked up again after some
// of the clicks, because the shortcut moves to the item used last.
TEST_F(RyhKomennotTest, PrintoutsCarryTheWindowsMembersAndF6FollowsTheLastOneUsed) {
  TRyhForm* f = Avaa();
  EXPECT_EQ(F6Kohta(f), f->JaksotusTulostus) << "the first item at start";
  for (int i = 0; i < f->TulosteetMenu->Count(); ++i) EXPECT_TRUE(f->TulosteetMenu->Items(i)->Enabled());

  f->OpetusRyhmatTuloste->Click();
  // The size is asserted before each index is used, so a printout that sent no request stops the
  // test here instead of reading past the end of the vector.
  ASSERT_EQ(FPyynnot.size(), 1u);
  EXPECT_EQ(FPyynnot[0].Laji, TRyhTuloste::OpetusRyhmat);
  EXPECT_EQ(FPyynnot[0].Koulu, FKoulu);
  EXPECT_EQ(FPyynnot[0].KutsuForm, f);
  // These compare pointers: the request must hand over the grid's and the window's own lists, not
  // lists with equal contents.
  EXPECT_EQ(FPyynnot[0].ValitutOliot, f->RyhCtrl()->ValitutOliot());
  EXPECT_EQ(FPyynnot[0].Rastitettavat, f->Kohteet());
  EXPECT_EQ(FPyynnot[0].Jakso, f->Jakso());
  // The group printout goes by the single period, so the period system stays null. The summary
  // printout below is the other way round: it carries the period system and no selected objects.
  EXPECT_EQ(FPyynnot[0].JaksoJarj, nullptr);
  EXPECT_EQ(F6Kohta(f), f->OpetusRyhmatTuloste);

  f->JaksotusKoosteTulostus->Click();
  ASSERT_EQ(FPyynnot.size(), 2u);
  EXPECT_EQ(FPyynnot[1].Laji, TRyhTuloste::JaksotusKooste);
  EXPECT_EQ(FPyynnot[1].JaksoJarj, f->JaksoJarj());
  EXPECT_EQ(FPyynnot[1].Rastitettavat, f->Kohteet());
  EXPECT_EQ(FPyynnot[1].ValitutOliot, nullptr);

  // The tray report off the tray tab: no tray ticked, no colours.
  f->KurssitarjotinTulostus->Click();
  ASSERT_EQ(FPyynnot.size(), 3u);
  EXPECT_EQ(FPyynnot[2].Laji, TRyhTuloste::Tarjotin);
  EXPECT_EQ(FPyynnot[2].Rastitettavat, nullptr);
  EXPECT_EQ(FPyynnot[2].Varit, TRyhTulosteVarit::EiVareja);
  EXPECT_EQ(F6Kohta(f), f->KurssitarjotinTulostus);
  // On the tray tab with the course-type colours: the selected tray.
  f->RyhmittelyTab->SetTabIndex(1);
  // The index is set from code and the change handler is then called by hand; the two together do
  // what a user's click on the tab would do.
  f->RyhmittelyTabChange();
  Application->ProcessMessages();
  // Both colour items are set by hand, the course-type one on and the "no colour" one off, so the
  // menu shows one choice when the report reads it.
  f->MenuNaytaKurType->SetChecked(true);
  f->MenuNaytaEiVari->SetChecked(false);
  f->KurssitarjotinTulostus->Click();
  ASSERT_EQ(FPyynnot.size(), 4u);
  EXPECT_EQ(FPyynnot[3].Varit, TRyhTulosteVarit::KurVari);
  // The ticked list is checked only when the window's period has a tray selected. In that case it
  // must hold that one tray and nothing else.
  if (TTarjotin* t = f->RyhKone()->ValittuTarjotin()) {
    ASSERT_NE(FPyynnot[3].Rastitettavat, nullptr);
    ASSERT_EQ(FPyynnot[3].Rastitettavat->Count(), 1);
    EXPECT_EQ(VakriOlio(FPyynnot[3].Rastitettavat->Items(0)), t);
  }
}

TEST_F(RyhKomennotTest, WithoutPrintRightsEveryPrintoutStaysDisabled) {
  // Grants every right except 3 and 16: asked for 18 it answers true, for 3 or 16 false. The
  // printouts are therefore disabled by these two rights and not by a general lack of rights.
  VakriUser()->SetOnVakriSallittu([](int32_t Oikeus) { return Oikeus != 3 && Oikeus != 16; });
  TRyhForm* f = Avaa();
  // Some printouts also need a tray. With no tray in the school they would be disabled anyway, and
  // the loop below would prove nothing about the rights.
  ASSERT_GT(FKoulu->Tarjottimet()->Count(), 0);
  f->TulosteetMenu->Click();
  for (int i = 0; i < f->TulosteetMenu->Count(); ++i) {
    SCOPED_TRACE(f->TulosteetMenu->Items(i)->Caption().toStdString());
    EXPECT_FALSE(f->TulosteetMenu->Items(i)->Enabled());
  }
  // Right 16 alone is enough; the tray printouts need a tray too.
  VakriUser()->SetOnVakriSallittu([](int32_t Oikeus) { return Oikeus == 16; });
  // The new rights are in place before this second window opens, so both its start-up and its menu
  // click see them. The first window stays open meanwhile.
  TRyhForm* g = Avaa();
  g->TulosteetMenu->Click();
  for (TMenuItem* m : {g->JaksotusTulostus, g->KurssitarjotinTulostus, g->KurssitarjotinRyhmatTulostus,
                       g->KurssitarjotinLukkari})
    EXPECT_TRUE(m->Enabled());
  EXPECT_FALSE(g->YhdistaSamat->Enabled()) << "right 18 missing";
  EXPECT_FALSE(g->MenuPaalllekkaisyydet->Enabled());
}

TEST_F(RyhKomennotTest, SelectAllAndEscActOnTheGroupingTabOnly) {
  TRyhForm* f = Avaa();
  TRyhCtrl* r = f->RyhCtrl();
  // With at least two rows, "all selected" can't be mistaken for a single selected row.
  ASSERT_GT(r->Rivit()->Count(), 1);
  f->ValitseKaikki->Execute();
  EXPECT_EQ(r->ValitutOliot()->Count(), r->Rivit()->Count());
  f->ESC->Execute();
  EXPECT_EQ(r->ValitutOliot()->Count(), 0);
  // On the tray tab neither does anything.
  f->ValitseKaikki->Execute();
  // Everything was selected just before leaving the grouping tab, so ESC has something to clear.
  // The selection still counts every row afterwards, which shows that ESC did nothing on the tray
  // tab.
  f->RyhmittelyTab->SetTabIndex(1);
  f->RyhmittelyTabChange();
  f->ESC->Execute();
  EXPECT_EQ(r->ValitutOliot()->Count(), r->Rivit()->Count());
  f->RyhmittelyTab->SetTabIndex(0);
  f->RyhmittelyTabChange();
  // Back on the grouping tab ESC works again and empties the selection. The next step needs that
  // start: a count of 0 after "select all" then means the command was ignored in the grouping
  // mode.
  f->ESC->Execute();
  // In a grouping mode neither.
  r->SetMoodi(ryhJaaKahteen);
  f->ValitseKaikki->Execute();
  EXPECT_EQ(r->ValitutOliot()->Count(), 0);
  r->SetMoodi(ryhNormaali);
}

TEST_F(RyhKomennotTest, TheAuxiliaryPanelClosesWhole) {
  TRyhForm* f = Avaa();
  TRyhCtrl* r = f->RyhCtrl();
  ASSERT_GT(r->Rivit()->Count(), 0);
  // Splitting acts on the selected group, so a row is selected before the command is clicked.
  r->SetSelectedOlio(static_cast<TObject*>(r->Rivit()->Items(0)));
  r->MenuJaaKahteen()->Click();
  Application->ProcessMessages();
  ASSERT_EQ(r->Moodi(), ryhJaaKahteen);
  EXPECT_GT(f->ApuPaneeli->Width(), 0);
  EXPECT_TRUE(f->ToiminnotLocked());
  // The panel's fields are changed from their resting state first. Otherwise the checks after
  // "Hylkää" would pass even if closing the panel reset nothing.
  f->OptioChk->SetChecked(true);
  f->Edit1->SetText(QStringLiteral("A"));
  f->Hylkaa->Click();
  EXPECT_EQ(r->Moodi(), ryhNormaali);
  EXPECT_EQ(f->ApuPaneeli->Width(), 0);
  EXPECT_FALSE(f->ToiminnotLocked());
  EXPECT_FALSE(f->OptioChk->Checked());
  EXPECT_FALSE(f->Edit1->Visible());
  EXPECT_TRUE(f->Edit1->Text().isEmpty());
  EXPECT_TRUE(f->TulosteetMenu->Enabled());
}

// The panel's handlers are called directly and the requests are read from the fake server.
// Reordering, locking and a refused new tray are covered, in that order.
TEST_F(RyhKomennotTest, TrayPanelCommandsReachTheServer) {
  TFakeVakriTarjotinKomennot komennot(FServer, {"TPAJ", "ADDT", "TARC"});
  TRyhForm* f = Avaa();
  TPalkki* a = nullptr;
  TPalkki* b = nullptr;
  // Looks for two bars that are in a tray and head their chain, that is, have no KetjuPrev. The
  // conditional on the left is an assignable target: the first hit goes to a, and as a is then set
  // the second goes to b, which ends the loop.
  for (int i = 0; i < FKoulu->Palkit()->Count() && !b; ++i) {
    auto* p = VakriOlioAs<TPalkki>(FKoulu->Palkit(), i);
    if (!p->IsTarjottimessa() || p->KetjuPrev) continue;
    (a ? b : a) = p;
  }
  ASSERT_NE(b, nullptr) << "the demo school's tray has bars";
  f->RyhKone()->OnMuutaJarj(a, b);
  auto tpaj = FServer.RequestsFor("TPAJ");
  ASSERT_EQ(tpaj.size(), 1u);
  // The order of the two indexes matters: the bar being moved comes first and the one it is moved
  // to second, as in the call.
  EXPECT_EQ(tpaj[0].Payload, CardinalToRaw(a->Idx()) + CardinalToRaw(b->Idx()));
  // Read before the call, because the command flips the state. A bar that was locked must send a
  // payload ending in "0", and an unlocked one a payload ending in "1".
  const bool lukossa = b->Lukittu();
  f->RyhKone()->OnLukitseTarjotinPalkkeja({b});
  auto lock = FServer.RequestsFor("LOCK");
  ASSERT_EQ(lock.size(), 1u);
  EXPECT_TRUE(lock[0].Payload.endsWith(lukossa ? "0" : "1"));

  // A name the server refuses: its reply is shown, no tray is made.
  const int ennen = FKoulu->Tarjottimet()->Count();
  // From here on the fake answers ADDT with this error, so the name "Syksy" typed below is refused
  // whatever trays the school has.
  komennot.Vastaa("ADDT", "#ERROR_DUPLICATE");
  FScript.ExpectModal(QStringLiteral("Luo uusi tarjotin"), [](TCustomForm& F) {
    auto& d = dynamic_cast<TTarjotinCreateDlg&>(F);
    d.EditNimi->Edit()->SetText(QStringLiteral("Syksy"));
    d.Tallenna->Click();
    return d.ModalResult();
  });
  TTarjotinKysymys q;
  // The second answer in the queue: first comes the create dialog, then this error message, whose
  // text is kept in q. Both are queued before OnUusiTarjotin, which shows them one after the other
  // before it returns.
  TarjotinVastaa(FScript, QStringLiteral("Virhe tarjotinta luodessa"), TTarjotinNappi::Ok, -1, &q);
  f->RyhKone()->OnUusiTarjotin(nullptr);
  EXPECT_EQ(q.Viesti, QStringLiteral("Tällä jaksolla on jo samanniminen kurssitarjotin.\r\nTarjotinta ei luotu."));
  EXPECT_EQ(FServer.RequestsFor("ADDT").size(), 1u);
  // The refused ADDT must be the end of it: no TARC request follows and the number of trays stays
  // as it was.
  EXPECT_TRUE(FServer.RequestsFor("TARC").empty());
  EXPECT_EQ(FKoulu->Tarjottimet()->Count(), ennen);
}

// Each new tray gives the panel a query of its own: the previous one is let
// go once, the new one is held, and closing the window afterwards is clean.
TEST_F(RyhKomennotTest, ANewTrayHandsThePanelItsQueryAndTheWindowClosesCleanly) {
  TFakeVakriPalkkiKomennot palkit(FServer);
  TRyhForm* f = Avaa();
  f->RyhmittelyTab->SetTabIndex(1);
  f->RyhmittelyTabChange();
  Application->ProcessMessages();
  TRyhKoneCtrl* kone = f->RyhKone();
  // The query held before the first new tray, if there is one. It is kept only to compare
  // addresses and must not be read through, as the panel lets it go when the next tray is made.
  TVakriHaku* vanha = kone->TarjotinHaku();
  for (const char* nimi : {"Kevät", "Syksy"}) {
    SCOPED_TRACE(nimi);
    ASSERT_NO_FATAL_FAILURE(UusiTarjotinNapilla(kone, QString::fromUtf8(nimi)));
    ASSERT_NE(kone->ValittuTarjotin(), nullptr);
    EXPECT_EQ(kone->ValittuTarjotin()->Nimi(), QString::fromUtf8(nimi));
    EXPECT_FALSE(kone->ValittuTarjotin()->OpintojaksoTarjotin()) << "left unticked in the dialog";
    TVakriHaku* nyt = kone->TarjotinHaku();
    ASSERT_NE(nyt, nullptr);
    EXPECT_NE(nyt, vanha);
    EXPECT_GE(FHakija->HakuLista()->IndexOf(nyt), 0);
    // Index 0 and a count of 1 together mean that the panel is the query's sole user and is listed
    // once. A query taken twice would give a count of 2 and still be held after one release.
    EXPECT_EQ(nyt->Users()->IndexOf(kone), 0) << "held once, by the panel";
    EXPECT_EQ(nyt->Users()->Count(), 1);
    // The second round compares with the first new tray's query, so each tray must bring a query
    // different from the one before it.
    vanha = nyt;
  }
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  f->Close();
  Application->ProcessMessages();
  // The window is closed, so kone serves only as an address to search for. A negative index means
  // that no query left in the list still names the panel as its user.
  for (int i = 0; i < FHakija->HakuLista()->Count(); ++i)
    EXPECT_LT(static_cast<TVakriHaku*>(FHakija->HakuLista()->Items(i))->Users()->IndexOf(kone), 0);
}

// The window on the demo tray's period with a second, empty tray "Syksy"
// made by the panel's button; the new tray is the panel's current one.
class RyhKaksiTarjotintaTest : public RyhKomennotTest {
 protected:
  // The window on the demo tray's period, its tray tab shown.
  TRyhForm* AvaaDemoTarjottimella() {
    // Made once per test even when several windows are opened, as in the deletion test with its
    // three rounds. Being a member it also outlasts this method.
    if (!FPalkit) FPalkit = std::make_unique<TFakeVakriPalkkiKomennot>(FServer);
    TRyhForm* f = Avaa();
    FDemoTarjotin = static_cast<TTarjotin*>(VakriOlio(FKoulu->Tarjottimet()->Items(0)));
    // The window need not open on the tray's period, so it is moved there before the tray tab is
    // shown. Without that the panel might have no tray to select.
    f->AsetaJakso(FDemoTarjotin->Jakso(), nullptr, false);
    Application->ProcessMessages();
    KlikkaaTabia(f->RyhmittelyTab, 1);
    return f;
  }
  TRyhForm* AvaaKahdella() {
    TRyhForm* f = AvaaDemoTarjottimella();
    TRyhKoneCtrl* kone = f->RyhKone();
    // A fatal failure in here doesn't stop this method, because it returns a value and can't use
    // the ASSERT macros. The caller should look at HasFailure before relying on the second tray.
    UusiTarjotinNapilla(kone, QStringLiteral("Syksy"));
    FUusiTarjotin = kone->ValittuTarjotin();
    EXPECT_NE(FUusiTarjotin, nullptr);
    EXPECT_NE(FUusiTarjotin, FDemoTarjotin);
    // One tab for the demo tray and one for "Syksy". The new tray must therefore have been made in
    // the demo tray's period.
    EXPECT_EQ(kone->Tabi()->Tabs()->Count(), 2);
    return f;
  }
  // A click on the tab's text.
  static void KlikkaaTabia(TCustomTabControl* Tabi, int Nro) {
    // Nro must be the index of an existing tab. An empty rectangle would put the click in a corner
    // instead of on a tab, so it stops the helper.
    const TRect r = Tabi->TabRect(Nro);
    ASSERT_FALSE(r.IsEmpty());
    realinput::Click(Tabi->Widget(), QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    Application->ProcessMessages();
  }
  // Gives the index of the first tab with exactly this text, or -1 when there is none. Tests go by
  // the name so that they don't depend on the order of the tabs.
  static int TabiNimella(TRyhKoneCtrl* Kone, const QString& Nimi) {
    for (int i = 0; i < Kone->Tabi()->Tabs()->Count(); ++i)
      if (Kone->Tabi()->Tabs()->Strings(i) == Nimi) return i;
    return -1;
  }
  // Owned by the fixture. Members of a derived class are destroyed before those of its base, so
  // the fake goes while the base fixture is still whole.
  std::unique_ptr<TFakeVakriPalkkiKomennot> FPalkit;
  // Both trays belong to the school and are only borrowed here. After a deletion FUusiTarjotin no
  // longer points to a live tray.
  TTarjotin* FDemoTarjotin = nullptr;
  TTarjotin* FUusiTarjotin = nullptr;
};

// A tray picked by clicking its tab shows its own bars, and the other one
// its own again.
TEST_F(RyhKaksiTarjotintaTest, ClickingATrayTabShowsThatTraysBars) {
  TRyhForm* f = AvaaKahdella();
  TRyhKoneCtrl* kone = f->RyhKone();
  TTarjotinCtrl* c = kone->TarjotinCtrl();
  ASSERT_EQ(c->KetjuBoxCount(), 0) << "the new tray has no bars";
  ASSERT_TRUE(FDemoTarjotin->LuokkaHaku().isEmpty());
  const int demo = TabiNimella(kone, FDemoTarjotin->Nimi());
  ASSERT_GE(demo, 0);
  KlikkaaTabia(kone->Tabi(), demo);
  EXPECT_EQ(kone->ValittuTarjotin(), FDemoTarjotin);
  EXPECT_EQ(c->KetjuBoxCount(), 4) << "the demo tray's four tray bars";
  EXPECT_GT(c->DragItemCount(), 0);
  ASSERT_FALSE(kone->Ketjut().empty());
  // The chains may also hold depot groups, which have no tray, and chains without an original bar.
  // Those are passed over; each bar that does have a tray must have the demo tray.
  for (TPalkkiKetju* k : kone->Ketjut())
    if (TPalkki* p = k->OrigPalkki(); p && p->Tarjotin()) {
      EXPECT_EQ(p->Tarjotin(), FDemoTarjotin);
    }
  KlikkaaTabia(kone->Tabi(), TabiNimella(kone, QStringLiteral("Syksy")));
  EXPECT_EQ(kone->ValittuTarjotin(), FUusiTarjotin);
  EXPECT_EQ(c->KetjuBoxCount(), 0);
  EXPECT_GT(c->DragItemCount(), 0) << "the period's depot groups";
}

// The shown tray deleted, by "Poista tarjotin" or by another user while
// the tray tab is open or closed: the panel drops it and shows the tray
// that is left, also when the tray tab is opened afterwards.
TEST_F(RyhKaksiTarjotintaTest, ADeletedTrayLeavesThePanelOnTheTrayThatIsLeft) {
  struct Tapaus {
    const char* Nimi;
    bool Painike;
    bool TabiAuki;
  };
  const Tapaus tapaukset[] = {
      {"Poista tarjotin", true, true},
      {"pushed, tray tab open", false, true},
      {"pushed, tray tab closed", false, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TRyhForm* f = AvaaKahdella();
    // The helper can't stop the test by itself, and the steps below read through FUusiTarjotin.
    if (HasFailure()) return;
    TRyhKoneCtrl* kone = f->RyhKone();
    // Kept for an address comparison only. The indexes are copied now because the tray itself
    // can't be read once it has been deleted.
    const TTarjotin* poistettu = FUusiTarjotin;
    const uint32_t idx = FUusiTarjotin->Idx();
    const uint32_t kouluId = FKoulu->KouluId();
    if (!t.TabiAuki) KlikkaaTabia(f->RyhmittelyTab, 0);
    if (t.Painike) {
      // The fake server answers the delete command and also pushes the deletion notice, so the
      // window learns of it the same way as when another user deletes the tray. The indexes are
      // captured by value and stay valid after the tray is gone.
      FServer.SetHandler("DELO", [kouluId, idx](const TFakeVakriRequest&, TFakeVakriServer& S) {
        S.PushDeletions(kouluId, {idx});
        return TFakeVakriReply::Of(QByteArray("ok"));
      });
      TarjotinVastaa(FScript, QStringLiteral("Poistetaanko?"), TTarjotinNappi::Kylla);
      TButton* poista = kone->PoistaButton();
      ASSERT_TRUE(poista->Enabled());
      realinput::Click(poista->Widget(), QPoint(poista->Width() / 2, poista->Height() / 2));
      Application->ProcessMessages();
      EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
      EXPECT_EQ(FServer.RequestsFor("DELO").size(), 1u);
      // The handler holds this round's index, so it is taken away, and the recorded requests are
      // cleared, before another tray is made.
      FServer.RemoveHandler("DELO");
      FServer.ClearRequests();
    } else {
      FServer.PushDeletions(kouluId, {idx});
    }
    // The deletion doesn't have to arrive at once, so the update is polled until the school no
    // longer finds the tray. At most 200 rounds of 10 ms give it about two seconds, and the
    // assertion after the loop catches the case where it never came.
    for (int i = 0; i < 200 && FKoulu->FindOlio(idx, 0); ++i) {
      QThread::msleep(10);
      Application->ProcessMessages();
      FTimer->UpdateNow();
    }
    ASSERT_EQ(FKoulu->FindOlio(idx, 0), nullptr);
    Application->ProcessMessages();
    EXPECT_NE(kone->ValittuTarjotin(), poistettu) << "the freed tray is not the current one";
    if (!t.TabiAuki) {
      // With the tray tab closed the panel only drops the deleted tray and selects nothing. The
      // click that opens the tab is what makes it choose the tray that is left.
      EXPECT_EQ(kone->ValittuTarjotin(), nullptr);
      KlikkaaTabia(f->RyhmittelyTab, 1);
    }
    EXPECT_EQ(kone->ValittuTarjotin(), FDemoTarjotin);
    ASSERT_EQ(kone->Tabi()->Tabs()->Count(), 1);
    EXPECT_EQ(kone->Tabi()->Tabs()->Strings(0), FDemoTarjotin->Nimi());
    EXPECT_EQ(kone->TarjotinCtrl()->KetjuBoxCount(), 4);
    f->Close();
    Application->ProcessMessages();
  }
}

// A depot group dragged with the mouse into the tray part of its area
// becomes a tray bar of its own: the server numbers it and the surface
// draws its box where the group was dropped.
TEST_F(RyhKomennotTest, ADepotGroupDroppedInTheTrayPartBecomesATrayBar) {
  TFakeVakriPalkkiKomennot palkit(FServer);
  TRyhForm* f = Avaa();
  f->RyhmittelyTab->SetTabIndex(1);
  f->RyhmittelyTabChange();
  Application->ProcessMessages();
  TRyhKoneCtrl* kone = f->RyhKone();
  ASSERT_NO_FATAL_FAILURE(UusiTarjotinNapilla(kone, QStringLiteral("Syksy")));
  TTarjotin* tarjotin = kone->ValittuTarjotin();
  ASSERT_NE(tarjotin, nullptr);
  TTarjotinCtrl* c = kone->TarjotinCtrl();
  ASSERT_EQ(c->KetjuBoxCount(), 0) << "a new tray has no bars";
  TTarjotinItem* item = nullptr;
  // An item whose bar has no tray is still in the depot. The first such item is taken.
  for (int i = 0; i < c->DragItemCount() && !item; ++i)
    if (c->DragItem(i)->Palkki() && !c->DragItem(i)->Palkki()->Tarjotin()) item = c->DragItem(i);
  ASSERT_NE(item, nullptr) << "the depot holds the period's groups";
  TPalkki* palkki = item->Palkki();
  TTarjotinAlueBox* alue = nullptr;
  // An item belongs to the area whose vertical span holds its top edge. The span excludes its
  // lower end, so an item that starts exactly where one area ends counts to the next.
  for (int i = 0; i < c->AlueBoxCount() && !alue; ++i) {
    TTarjotinAlueBox* a = c->AlueBox(i);
    if (item->Top >= a->Top && item->Top < a->Top + a->Height) alue = a;
  }
  ASSERT_NE(alue, nullptr);
  QWidget* w = c->Widget();
  const QPoint alku(item->Left + item->Width / 2, item->Top + item->Height / 2);
  // VarikkoX is measured from the area's left edge and marks where the depot begins, so half of it
  // lies in the middle of the tray part. With Left 0, VarikkoX 400, Top 100 and CaptionHeight 20
  // the drop point is (200, 132).
  const QPoint loppu(alue->Left + alue->VarikkoX / 2, alue->Top + alue->CaptionHeight + 12);
  // Taken before the button goes down, so that no trace of the drag is in the picture compared
  // with at the end.
  const QImage ennen = w->grab().toImage();
  realinput::Press(w, alku);
  // The pointer travels in ten steps, as a hand would move it, instead of jumping. For a distance
  // of (200, -50) the third step is (60, -15) from the start, and the tenth lands exactly on
  // loppu.
  for (int i = 1; i <= 10; ++i) {
    const QPoint p = alku + (loppu - alku) * i / 10;
    QTest::mouseMove(realinput::WindowOf(w), realinput::InWindow(w, p));
  }
  realinput::Release(w, loppu);
  Application->ProcessMessages();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();

  EXPECT_EQ(palkki->Tarjotin(), tarjotin);
  EXPECT_EQ(palkki->JohtoNumero(), QStringLiteral("1")) << "the tray's first bar";
  ASSERT_EQ(c->KetjuBoxCount(), 1);
  TTarjotinKetjuBox* box = c->KetjuBox(0);
  EXPECT_TRUE(box->OrigPalkki() && box->OrigPalkki()->SamassaKetjussa(palkki));
  EXPECT_TRUE(box->Caption().startsWith(QStringLiteral("1: "))) << box->Caption().toStdString();
  EXPECT_LT(box->Left, alue->Left + alue->VarikkoX) << "in the tray part";
  bool groupInTray = false;
  // The items are searched again after the drop, as the surface may have laid them out anew. The
  // group must now lie left of the depot's edge.
  for (int i = 0; i < c->DragItemCount(); ++i)
    if (c->DragItem(i)->Palkki() == palkki) groupInTray = c->DragItem(i)->Left < alue->Left + alue->VarikkoX;
  EXPECT_TRUE(groupInTray) << "the group's item moved out of the depot";
  // Drawn: the box's caption strip is painted where there was empty space.
  const QImage jalkeen = w->grab().toImage();
  // The sample lies 2 pixels inside the box's frame and is at most 56 wide. A box 100 wide with a
  // caption 18 high gives 56 by 14, or 784 pixels.
  const QRect r(box->Left + 2, box->Top + 2, std::min(box->Width, 60) - 4, box->CaptionHeight - 4);
  int muuttuneet = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (ennen.pixel(x, y) != jalkeen.pixel(x, y)) ++muuttuneet;
  // More than half of the sample must differ from the earlier picture, 392 of 784 for instance. A
  // stray line or a little text wouldn't be enough; the strip itself has to be painted.
  EXPECT_GT(muuttuneet, r.width() * r.height() / 2);
}

// A tray group dragged with the mouse onto another tray bar moves there
// alone: the bar it left keeps its other group, and the surface shows the
// group in the bar it joined.
TEST_F(RyhKomennotTest, ATrayGroupDroppedOnAnotherTrayBarMovesAlone) {
  TFakeVakriPalkkiKomennot palkit(FServer);
  TRyhForm* f = Avaa();
  // The demo's groups share students: overlaps are confirmed one by one.
  f->MenuPaallKysy->Click();
  f->RyhmittelyTab->SetTabIndex(1);
  f->RyhmittelyTabChange();
  Application->ProcessMessages();
  TRyhKoneCtrl* kone = f->RyhKone();
  ASSERT_NO_FATAL_FAILURE(UusiTarjotinNapilla(kone, QStringLiteral("Syksy")));
  TTarjotin* tarjotin = kone->ValittuTarjotin();
  ASSERT_NE(tarjotin, nullptr);
  TTarjotinCtrl* c = kone->TarjotinCtrl();
  // Three lone depot groups of one area: two in one tray bar, one in another.
  std::vector<TPalkki*> ryhmat;
  TTarjotinAlueBox* alue = nullptr;
  // The list is emptied for each area, so the three groups come from one area and are not gathered
  // across several. If the first area has two lone groups and the second has three, the loop ends
  // with those three and alue on the second, which the drop point is checked against later.
  for (int i = 0; i < c->AlueBoxCount() && ryhmat.size() < 3; ++i) {
    alue = c->AlueBox(i);
    ryhmat.clear();
    for (int j = 0; j < c->DragItemCount() && ryhmat.size() < 3; ++j) {
      TTarjotinItem* it = c->DragItem(j);
      if (it->Palkki() && !it->Palkki()->Tarjotin() && !it->Palkki()->KetjuPrev && !it->Palkki()->KetjuNext &&
          it->Top >= alue->Top && it->Top < alue->Top + alue->Height)
        ryhmat.push_back(it->Palkki());
    }
  }
  ASSERT_EQ(ryhmat.size(), 3u) << "an area of three lone depot groups";
  TPalkki* a = ryhmat[0];
  TPalkki* b = ryhmat[1];
  TPalkki* d = ryhmat[2];
  const uint32_t koulu = FKoulu->KouluId();
  // The fourth argument chooses the bar: 0 starts a new one, and another group's index joins that
  // group's bar. Thus a and b share one bar and d gets its own, which makes the two boxes asserted
  // below.
  ASSERT_TRUE(FTalk->AddTarjotinPalkki(koulu, tarjotin->Idx(), a->Idx(), 0, 0, 1, QString()));
  ASSERT_TRUE(FTalk->AddTarjotinPalkki(koulu, tarjotin->Idx(), b->Idx(), a->Idx(), 0, 1, QString()));
  ASSERT_TRUE(FTalk->AddTarjotinPalkki(koulu, tarjotin->Idx(), d->Idx(), 0, 0, 1, QString()));
  // The bars were added by talking to the server directly, so the update is fetched at once and
  // the messages handled before the surface is read.
  VakriUpdateNow();
  Application->ProcessMessages();
  ASSERT_EQ(c->KetjuBoxCount(), 2);
  // Finds the box whose chain includes the group, so any member of a bar leads to its box, not
  // just the first. The other helper, kohde, finds the group's own item. Both give null when
  // nothing matches.
  const auto laatikko = [c](TPalkki* p) -> TTarjotinKetjuBox* {
    for (int i = 0; i < c->KetjuBoxCount(); ++i)
      if (c->KetjuBox(i)->OrigPalkki() && c->KetjuBox(i)->OrigPalkki()->SamassaKetjussa(p)) return c->KetjuBox(i);
    return nullptr;
  };
  const auto kohde = [c](TPalkki* p) -> TTarjotinItem* {
    for (int i = 0; i < c->DragItemCount(); ++i)
      if (c->DragItem(i)->Palkki() == p) return c->DragItem(i);
    return nullptr;
  };
  TTarjotinItem* item = kohde(b);
  TTarjotinKetjuBox* toinen = laatikko(d);
  // Checks the starting point: the bar b is in and the bar it is dragged to must be two different
  // boxes.
  ASSERT_TRUE(item && toinen && laatikko(a) != toinen);

  // The answer to the overlap question must be waiting before the mouse is released, since the
  // question comes up during the drop.
  TarjotinVastaa(FScript, QStringLiteral("Sallitaanko päällekkäisyydet?"), TTarjotinNappi::Kylla);
  QWidget* w = c->Widget();
  const QPoint alku(item->Left + item->Width / 2, item->Top + item->Height / 2);
  // Aims near the lower right corner of the target box, 12 pixels from the right and 6 from the
  // bottom. A box at (10, 40) of 120 by 60 is hit at (118, 94).
  const QPoint loppu(toinen->Left + toinen->Width - 12, toinen->Top + toinen->Height - 6);
  ASSERT_LT(loppu.x(), alue->Left + alue->VarikkoX) << "in the tray part";
  realinput::Press(w, alku);
  for (int i = 1; i <= 10; ++i)
    QTest::mouseMove(realinput::WindowOf(w), realinput::InWindow(w, alku + (loppu - alku) * i / 10));
  realinput::Release(w, loppu);
  Application->ProcessMessages();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();

  auto tpal = FServer.RequestsFor("TPAL");
  // Three requests come from setting up the bars and the fourth from the drop. More than four
  // would mean that the drag moved something else too.
  ASSERT_EQ(tpal.size(), 4u);
  // The moved group's index is followed directly by that of the group whose bar it joins. The
  // payload has other fields as well, so it is searched and not compared whole.
  EXPECT_TRUE(tpal.back().Payload.contains(CardinalToRaw(b->Idx()) + CardinalToRaw(d->Idx())));
  EXPECT_FALSE(a->KetjuNext) << "the group it left stays in its bar alone";
  EXPECT_EQ(a->Tarjotin(), tarjotin);
  EXPECT_EQ(d->KetjuNext, b);
  ASSERT_EQ(c->KetjuBoxCount(), 2);
  // Box and items are looked up anew, because those found before the drop may have been replaced
  // when the surface was laid out again.
  TTarjotinKetjuBox* uusiLaatikko = laatikko(d);
  TTarjotinItem* siirretty = kohde(b);
  TTarjotinItem* jaanyt = kohde(a);
  ASSERT_TRUE(uusiLaatikko && siirretty && jaanyt);
  EXPECT_TRUE(uusiLaatikko->GetRect().Contains(TPoint(siirretty->Left + 1, siirretty->Top + 1)))
      << "drawn in the bar it joined";
  EXPECT_FALSE(uusiLaatikko->GetRect().Contains(TPoint(jaanyt->Left + 1, jaanyt->Top + 1)));
}

TEST_F(RyhKomennotTest, ClipboardCommandsActOnTheFocusedField) {
  TRyhForm* f = Avaa();
  // Each row brings its own functions for setting, reading and selecting the text, so the loop
  // needs to know nothing of the field's type. Another kind of field is covered by adding a row.
  struct Tapaus {
    const char* Nimi;
    TWinControl* Kentta;
    std::function<void(const QString&)> Aseta;
    std::function<QString()> Lue;
    std::function<void()> ValitseKaikki;
  } tapaukset[] = {
      {"name box", f->NimiCombo, [f](const QString& T) { f->NimiCombo->SetText(T); },
       [f]() { return f->NimiCombo->Text(); }, [f]() { f->NimiCombo->SelectAll(); }},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The menu commands aren't told which field to use and go by the focus. The focus and the
    // active form are therefore set and asserted first, or a later failure would say little about
    // the commands.
    t.Kentta->SetFocus();
    Screen->SetActiveForm(f);
    ASSERT_EQ(f->ActiveControl(), t.Kentta);
    ASSERT_EQ(Screen->ActiveForm(), f);
    ASSERT_EQ(Screen->ActiveControl(), t.Kentta);
    t.Aseta(QStringLiteral("mat*"));
    t.ValitseKaikki();
    // Emptied first, so that the text found afterwards can only come from the copy command.
    Clipboard()->SetAsText(QString());
    f->MenuKopioi->Click();
    EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("mat*"));
    // The text is selected again so that the cut has something to take. The paste then has to
    // bring "mat*" back into the emptied field.
    t.ValitseKaikki();
    f->MenuLeikkaa->Click();
    EXPECT_TRUE(t.Lue().isEmpty());
    f->MenuLiita->Click();
    EXPECT_EQ(t.Lue(), QStringLiteral("mat*"));
  }
}

TEST_F(RyhKomennotTest, SettingsOpenTheColoursAndTheHiddenPeriodManager) {
  TRyhForm* f = Avaa();
  TCustomForm* omistaja = nullptr;
  TVakriKoulu* koulu = nullptr;
  // Takes the place of the period editor and only notes who asked for it and for which school. It
  // writes to locals of this test, so it must not be called after the test has ended.
  FPalvelut.OnRyhmittelyJaksoEditori = [&](TCustomForm* O, TVakriKoulu* K) {
    omistaja = O;
    koulu = K;
  };
  EXPECT_FALSE(f->JaksotMenu->Visible());
  // The item is hidden, but Click still runs its command, which is how the test reaches it.
  f->JaksotMenu->Click();
  EXPECT_EQ(omistaja, f);
  EXPECT_EQ(koulu, FKoulu);

  // The colour window gets its contents from this factory, so the hook is set before the menu item
  // is clicked.
  FPalvelut.OnLuoVariTiedot = LuoVariTiedotCtrl;
  f->VaritMenu->Click();
  Application->ProcessMessages();
  TVariForm* v = nullptr;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* x = dynamic_cast<TVariForm*>(Screen->Forms(i))) v = x;
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->Visible()) << "shown without waiting";
  EXPECT_EQ(v->Tag(), 7);
  EXPECT_EQ(v->Koulu(), FKoulu);
  v->Close();
  Application->ProcessMessages();
}

TEST_F(RyhKomennotTest, SearchIsOfferedOffTheTrayTabAndNextOnlyWithATerm) {
  TRyhForm* f = Avaa();
  f->MenuEtsi->Click();
  EXPECT_TRUE(f->AloitaEtsi->Enabled());
  EXPECT_FALSE(f->EtsiSeuraava->Enabled()) << "no term yet";
  f->RyhCtrl()->SetEtsittava(QStringLiteral("x"));
  // The menu is clicked again after each change and the items are read only after that, since
  // opening the menu is when their state has to be right.
  f->MenuEtsi->Click();
  EXPECT_TRUE(f->EtsiSeuraava->Enabled());
  f->RyhmittelyTab->SetTabIndex(1);
  f->RyhmittelyTabChange();
  f->MenuEtsi->Click();
  // The search term set above is still there, so it is the tray tab that disables both items here,
  // not a missing term.
  EXPECT_FALSE(f->AloitaEtsi->Enabled());
  EXPECT_FALSE(f->EtsiSeuraava->Enabled());
}

}  // namespace

namespace {

// The first tray of a period that has none: made by the panel's button, it
// is shown with no error and the panel holds its query once.
TEST_F(RyhKaksiTarjotintaTest, TheFirstTrayOfAPeriodWithNoTraysIsMadeWithoutAnError) {
  TFakeVakriPalkkiKomennot palkit(FServer);
  TRyhForm* f = Avaa();
  TJakso* tyhja = nullptr;
  // Goes through the school's periods and takes the first one that no tray refers to.
  for (int i = 0; i < FKoulu->Jaksot()->Count() && !tyhja; ++i) {
    auto* j = static_cast<TJakso*>(VakriOlio(FKoulu->Jaksot()->Items(i)));
    bool onTarjotin = false;
    for (int k = 0; k < FKoulu->Tarjottimet()->Count(); ++k)
      if (static_cast<TTarjotin*>(VakriOlio(FKoulu->Tarjottimet()->Items(k)))->Jakso() == j) onTarjotin = true;
    if (!onTarjotin) tyhja = j;
  }
  ASSERT_NE(tyhja, nullptr) << "the demo school has a period with no trays";
  f->AsetaJakso(tyhja, nullptr, false);
  Application->ProcessMessages();
  // The period is changed before the tray tab is opened, so the panel starts out with no tray and
  // no earlier one to let go.
  KlikkaaTabia(f->RyhmittelyTab, 1);
  TRyhKoneCtrl* kone = f->RyhKone();
  EXPECT_EQ(kone->ValittuTarjotin(), nullptr);
  ASSERT_NO_FATAL_FAILURE(UusiTarjotinNapilla(kone, QStringLiteral("Syksy")));
  ASSERT_NE(kone->ValittuTarjotin(), nullptr);
  EXPECT_EQ(kone->ValittuTarjotin()->Nimi(), QStringLiteral("Syksy"));
  // The dialog is given only a name, so the period must have come from the window.
  EXPECT_EQ(kone->ValittuTarjotin()->Jakso(), tyhja);
  TVakriHaku* nyt = kone->TarjotinHaku();
  ASSERT_NE(nyt, nullptr);
  EXPECT_GE(FHakija->HakuLista()->IndexOf(nyt), 0);
  EXPECT_EQ(nyt->Users()->IndexOf(kone), 0);
  EXPECT_EQ(nyt->Users()->Count(), 1);
  f->Close();
  Application->ProcessMessages();
}

}  // namespace

namespace {

// The tray properties dialog filled as a person does: a click in the name
// field, the name typed, a click on "Tallenna".
void KirjoitaJaTallenna(TTarjotinCreateDlg& D, const QString& Nimi) {
  QWidget* nimi = D.EditNimi->Edit()->Widget();
  // The click moves the focus to the name field, so that the keys typed next go there. They are
  // added to what the field holds, so the field is expected to be empty.
  realinput::Click(nimi, QPoint(nimi->width() / 2, nimi->height() / 2));
  QTest::keyClicks(nimi, Nimi);
  QWidget* tallenna = D.Tallenna->Widget();
  realinput::Click(tallenna, QPoint(tallenna->width() / 2, tallenna->height() / 2));
}

bool OnTarjotin(TVakriKoulu* K, TJakso* J) {
  for (int k = 0; k < K->Tarjottimet()->Count(); ++k)
    if (static_cast<TTarjotin*>(VakriOlio(K->Tarjottimet()->Items(k)))->Jakso() == J) return true;
  return false;
}

// Clicks the window's next-period arrow up to a period with no trays; null
// when none comes.
TJakso* SeuraavaJaksoIlmanTarjottimia(TRyhForm* F) {
  TJaksoValintaCtrl* jv = F->JaksoValinta();
  TSpeedButton* seuraava = jv->SeuraavaNappi();
  // Stops at the first period without trays, when the arrow is disabled at the last period, or
  // after eight clicks, so it can't run forever.
  for (int n = 0; n < 8 && OnTarjotin(F->Koulu(), F->Jakso()) && seuraava->Enabled(); ++n) {
    // The arrow has no widget of its own, so the click goes to the selector's widget at the middle
    // of the arrow. With Left 150 and Width 20 that is x = 160.
    realinput::Click(jv->Widget(),
                     QPoint(seuraava->Left() + seuraava->Width() / 2, seuraava->Top() + seuraava->Height() / 2));
    Application->ProcessMessages();
  }
  // Asked once more, because the loop may also have ended on a disabled arrow or the click limit
  // with a tray still in the period.
  return OnTarjotin(F->Koulu(), F->Jakso()) ? nullptr : F->Jakso();
}

// The item of the window's "Toiminnot" menu with that caption.
TMenuItem* ToiminnotKohta(TForm* F, const QString& Teksti) {
  TMainMenu* m = F->Menu();
  if (!m || m->Items()->Count() == 0) return nullptr;
  // The menu is taken by its place as the first one, not by its name. The item's caption must
  // match exactly, with any hotkey mark included.
  TMenuItem* toiminnot = m->Items()->Items(0);
  for (int i = 0; i < toiminnot->Count(); ++i)
    if (toiminnot->Items(i)->Caption() == Teksti) return toiminnot->Items(i);
  return nullptr;
}

// The tray tab was shown on a period with a tray, so the panel holds that
// tray's query; the next period has no trays. The first tray made there by
// hand is shown at once without an error, the old query is let go once,
// and closing the placement window and then the grouping window is clean.
TEST_F(RyhKaksiTarjotintaTest, AFirstTrayAfterATrayShownInAnotherPeriodIsMadeByHandAndTheWindowsCloseCleanly) {
  TRyhForm* f = AvaaDemoTarjottimella();
  TTarjotin* demo = FDemoTarjotin;
  TRyhKoneCtrl* kone = f->RyhKone();
  ASSERT_EQ(kone->ValittuTarjotin(), demo);
  TVakriHaku* vanha = kone->TarjotinHaku();
  ASSERT_NE(vanha, nullptr) << "the shown tray's query is held";

  TJakso* tyhja = SeuraavaJaksoIlmanTarjottimia(f);
  ASSERT_NE(tyhja, nullptr) << "the demo school has a period with no trays after the tray's";
  // Moving to a period without trays must clear the panel's selection and its tabs before the new
  // tray is made. Otherwise the next checks could be met by the earlier tray.
  ASSERT_EQ(kone->ValittuTarjotin(), nullptr);
  EXPECT_EQ(kone->Tabi()->Tabs()->Count(), 0);

  FScript.ExpectModal(QStringLiteral("Luo uusi tarjotin"), [](TCustomForm& F) {
    auto& d = dynamic_cast<TTarjotinCreateDlg&>(F);
    KirjoitaJaTallenna(d, QStringLiteral("Talvi"));
    return d.ModalResult();
  });
  TButton* uusi = kone->UusiButton();
  ASSERT_TRUE(uusi->Enabled());
  realinput::Click(uusi->Widget(), QPoint(uusi->Width() / 2, uusi->Height() / 2));
  Application->ProcessMessages();
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();

  TTarjotin* t = kone->ValittuTarjotin();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Nimi(), QStringLiteral("Talvi"));
  EXPECT_EQ(t->Jakso(), tyhja);
  ASSERT_EQ(kone->Tabi()->Tabs()->Count(), 1);
  EXPECT_EQ(kone->Tabi()->Tabs()->Strings(0), QStringLiteral("Talvi"));
  EXPECT_TRUE(kone->TarjotinCtrl()->Visible()) << "the new tray's surface is shown";
  TVakriHaku* nyt = kone->TarjotinHaku();
  ASSERT_NE(nyt, nullptr);
  EXPECT_NE(nyt, vanha);
  EXPECT_EQ(nyt->Users()->IndexOf(kone), 0);
  EXPECT_EQ(nyt->Users()->Count(), 1);
  // Only the address is searched for: the old query may be gone by now and must not be read
  // through.
  EXPECT_LT(FHakija->HakuLista()->IndexOf(vanha), 0) << "the earlier tray's query is let go";

  // The placement window by Ctrl+F12 (made by the program's own window
  // services), closed from its own menu, then the grouping window from its
  // menu.
  TVakriIkkunaPalvelut ikkunat;
  // Replaces the fixture's services for the rest of this test, so that the shortcut opens a real
  // window. It is declared after the services it refers to and therefore ends before them.
  TVakriPalvelutScope ikkunatScope{ikkunat};
  // Counted before the key is pressed, so that exactly one new form can be required, not just some
  // placement window.
  const int ennen = Screen->FormCount();
  realinput::KeyIn(f->Widget(), Qt::Key_F12, Qt::ControlModifier);
  Application->ProcessMessages();
  TSijForm* sij = nullptr;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* x = dynamic_cast<TSijForm*>(Screen->Forms(i))) sij = x;
  ASSERT_NE(sij, nullptr) << "Ctrl+F12 opens the placement window";
  EXPECT_EQ(Screen->FormCount(), ennen + 1);
  TMenuItem* sijSulje = ToiminnotKohta(sij, QStringLiteral("Sulje"));
  ASSERT_NE(sijSulje, nullptr);
  sijSulje->Click();
  Application->ProcessMessages();
  for (int i = 0; i < Screen->FormCount(); ++i) EXPECT_EQ(dynamic_cast<TSijForm*>(Screen->Forms(i)), nullptr);
  TMenuItem* ryhSulje = ToiminnotKohta(f, QStringLiteral("Sulje"));
  ASSERT_NE(ryhSulje, nullptr);
  ryhSulje->Click();
  Application->ProcessMessages();
  // The window is closed, so f is only compared as an address. The same goes for kone in the loop
  // after this one.
  for (int i = 0; i < Screen->FormCount(); ++i) EXPECT_NE(Screen->Forms(i), f) << "the grouping window is gone";
  for (int i = 0; i < FHakija->HakuLista()->Count(); ++i)
    EXPECT_LT(static_cast<TVakriHaku*>(FHakija->HakuLista()->Items(i))->Users()->IndexOf(kone), 0);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

// Another tray of the period arrives by the server's change notice while
// the dialog is still open; the tray saved then is the current one, both
// have tabs, and the panel holds the query once.
TEST_F(RyhKaksiTarjotintaTest, ATrayArrivingWhileTheNewTrayDialogIsOpenLeavesTheSavedOneCurrent) {
  TRyhForm* f = AvaaDemoTarjottimella();
  TRyhKoneCtrl* kone = f->RyhKone();
  ASSERT_NE(kone->TarjotinHaku(), nullptr);
  TJakso* tyhja = SeuraavaJaksoIlmanTarjottimia(f);
  ASSERT_NE(tyhja, nullptr);

  // This runs while the click further down is waiting for the dialog, so the locals it captures by
  // reference are still alive.
  FScript.ExpectModal(QStringLiteral("Luo uusi tarjotin"), [&](TCustomForm& F) {
    auto& d = dynamic_cast<TTarjotinCreateDlg&>(F);
    // Adds a tray through the server connection, past the window, as another user's change would
    // arrive. Fetching the update then makes the panel list it while the dialog is still up.
    EXPECT_EQ(VakriTalk()->AddTarjotin(FKoulu->KouluId(), QStringLiteral("Muu"), QString(), QString(), OlioIdx(tyhja)),
              QStringLiteral("ok"));
    VakriUpdateNow();
    Application->ProcessMessages();
    EXPECT_EQ(kone->Tabi()->Tabs()->Count(), 1) << "the other tray is listed while the dialog is open";
    KirjoitaJaTallenna(d, QStringLiteral("Talvi"));
    return d.ModalResult();
  });
  TButton* uusi = kone->UusiButton();
  realinput::Click(uusi->Widget(), QPoint(uusi->Width() / 2, uusi->Height() / 2));
  Application->ProcessMessages();
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();

  ASSERT_NE(kone->ValittuTarjotin(), nullptr);
  EXPECT_EQ(kone->ValittuTarjotin()->Nimi(), QStringLiteral("Talvi"));
  EXPECT_EQ(kone->Tabi()->Tabs()->Count(), 2);
  // The text is read at the selected index and not at a fixed place, so the test doesn't depend on
  // the order in which "Muu" and "Talvi" are listed.
  EXPECT_EQ(kone->Tabi()->Tabs()->Strings(kone->Tabi()->TabIndex()), QStringLiteral("Talvi"));
  TVakriHaku* nyt = kone->TarjotinHaku();
  ASSERT_NE(nyt, nullptr);
  // The panel was refreshed once by the notice and once by the save, and it must still be listed
  // as the query's user a single time.
  EXPECT_EQ(nyt->Users()->IndexOf(kone), 0);
  EXPECT_EQ(nyt->Users()->Count(), 1);
  f->Close();
  Application->ProcessMessages();
  for (int i = 0; i < FHakija->HakuLista()->Count(); ++i)
    EXPECT_LT(static_cast<TVakriHaku*>(FHakija->HakuLista()->Items(i))->Users()->IndexOf(kone), 0);
}

}  // namespace
