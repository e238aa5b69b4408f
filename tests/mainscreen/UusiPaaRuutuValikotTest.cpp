// The main screen's maintenance menu, quick searches, small commands,
// search-line parameter questions, help links and version dialog, against
// the fake registry and timetabling servers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "controls/kysyrivi.h"
#include "mainscreen/HelpUtils.h"
#include "mainscreen/PaaRuutuTestSupport.h"
#include "mainscreen/RSAKeyWizard.h"
#include "mainscreen/VersioInfo.h"
#include "config/SalasanaVaihto.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "registry/search/ValKurssi.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "platform/SysInfo.h"
#include "session/clioikeudet.h"
#include "support/FakeDemoData.h"
#include "support/RealInput.h"
#include "support/FakeVakriServer.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/VakriIkkunatCtrl.h"

namespace {

using namespace paaruututest;

// Fixture for the menu, search and dialog tests of the main window. It adds two helpers to
// PaaRuutuFixture and resets state that lives outside the window.
class ValikotTest : public PaaRuutuFixture {
 protected:
  // Field numbers and the timetabling user are set through free functions, so they outlive the
  // window. A test that stops between its two FieldNumMenu clicks would otherwise leave the
  // numbers on for the tests after it.
  void TearDown() override {
    SetShowFieldNumbers(false);
    SetVakriUser(nullptr);
    PaaRuutuFixture::TearDown();
  }
  // OpenMenu() gives the menu widget on screen, or null when there is none. The check therefore
  // holds just until CloseMenu().
  static bool Avoinna(TPopupMenu* m) { return m->OpenMenu() != nullptr; }
  // A registry login of a user who may also open timetabling.
  void Kirjaudu(const QString& User, const QString& Password) {
    // The ini file is written before the window opens, and the login fields can be filled after
    // that. The mode is checked straight after the click, so the login has to finish within
    // Click().
    WriteIni();
    TIsoPaaruutu& f = Open();
    f.LoginName->SetText(User);
    f.Passwd->SetText(Password);
    f.Login->Click();
    // A failed EXPECT in a helper does not stop the calling test. The callers therefore assert
    // that SelkarTalk() is not null before they use it.
    EXPECT_EQ(f.PaaruutuMode(), prSelkar_VakriLogin);
  }
};

// The cast is to a reference, so a dialog of another class throws std::bad_cast instead of giving
// a null pointer.
TKysyNimi& Kysymys(TCustomForm& f) { return dynamic_cast<TKysyNimi&>(f); }

// Beside the test program, where they outlive the test's temporary folder.
QString Kuvakansio() {
  // The path ends with a slash, so callers append a bare file name. mkpath also succeeds when the
  // folder is already there.
  const QString kansio = QCoreApplication::applicationDirPath() + QStringLiteral("/screens/");
  QDir().mkpath(kansio);
  return kansio;
}

// Draws the form into a bitmap and saves it under Nimi, whose extension selects the image format.
// The picture is not compared with anything; a failed save is the one thing that fails the test.
void Tallenna(TCustomForm& Form, const QString& Nimi) {
  TBitmap kuva;
  Form.PaintTo(kuva);
  EXPECT_TRUE(kuva.ToImage().save(Kuvakansio() + Nimi));
}

// ---------------------------------------------------------------------------
// Help links

TEST(HelpUtilsTest, AddressesFollowTheLanguage) {
  // The fields are the Finnish, Swedish and English page names. The Swedish one is empty so that
  // language 2 has to fall back.
  const TLangSubPage sivu{QStringLiteral("hinnasto"), QString(), QStringLiteral("prices")};
  // The common start of the addresses is found by asking for a page named "x" and cutting that one
  // letter off. This happens before the loop installs a language, and the result should end in a
  // slash, which is checked after the loop.
  const QString pohja = TSirvantaWwwUtils::Page(TLangSubPage{QStringLiteral("x"), {}, {}}).chopped(1);
  // Language 4 expects the same results as 1, so an unknown number acts as Finnish. For language 2
  // the folder is "sv/", yet the page is plain "hinnasto" because its Swedish name is empty.
  // Language 3 gives "en/prices", folder included.
  struct {
    int Kieli;
    QString Suffix, Kansio, Sivu;
  } cases[] = {
      {1, QString(), QString(), QStringLiteral("hinnasto")},
      {2, QStringLiteral("/index_sv.html"), QStringLiteral("sv/"), QStringLiteral("hinnasto")},
      {3, QString(), QStringLiteral("en/"), QStringLiteral("en/prices")},
      {4, QString(), QString(), QStringLiteral("hinnasto")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Kieli);
    // The locale is handed over as a unique_ptr, so each round replaces the one before it.
    SetGlobalLocale(std::make_unique<TConstLocale>(c.Kieli));
    EXPECT_EQ(HelpPageSuffix(), c.Suffix);
    EXPECT_EQ(LangFolder(), c.Kansio);
    EXPECT_TRUE(THelpUtils::HelpPage().startsWith(QStringLiteral("https://")));
    // Every string ends with an empty suffix, so that comparison would prove nothing. For an empty
    // suffix the address has to end in ".fi" instead, which shows that nothing was added after it.
    EXPECT_TRUE(THelpUtils::HelpPage().endsWith(c.Suffix.isEmpty() ? QStringLiteral(".fi") : c.Suffix));
    EXPECT_EQ(TSirvantaWwwUtils::Page(sivu), pohja + c.Sivu) << "an empty Swedish page falls back without a folder";
  }
  // Without this the tests that follow would run in language 4.
  SetGlobalLocale(nullptr);
  EXPECT_TRUE(pohja.startsWith(QStringLiteral("https://")) && pohja.endsWith(QLatin1Char('/')));

  EXPECT_FALSE(HelpExtrasEnabled()) << "no session";
  TVuDerovuTalk talk(nullptr, false, ctOther);
  // The session object is a local variable and the current session is global. The earlier pointer
  // is kept and put back before the object goes out of scope; otherwise the global would point to
  // a dead object.
  TVuDerovuTalk* vanha = SetSelkarTalk(&talk);
  talk.Settings().AdminMode = true;
  EXPECT_TRUE(HelpExtrasEnabled());
  talk.Settings().AdminMode = false;
  EXPECT_FALSE(HelpExtrasEnabled());
  SetSelkarTalk(vanha);

  TInteractionScript script;
  // An expectation is registered before the call that meets it. Done() at the end then shows that
  // the announced openings took place.
  script.ExpectShellOpen(THelpUtils::HelpVideos());
  THelpUtils::OpenHelpVideos();
  script.ExpectShellOpen(TSirvantaWwwUtils::Page(sivu));
  TSirvantaWwwUtils::OpenPage(nullptr, sivu);
  // A browser that does not open reports nothing.
  script.ExpectShellOpen(THelpUtils::CommunityPage(), false);
  THelpUtils::OpenCommunityPage();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// ---------------------------------------------------------------------------
// Maintenance menu

TEST_F(ValikotTest, MaintenanceMenuOpensOnlyForItsUsersWithTheirItems) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  EXPECT_EQ(f.VersioLabel->PopupMenu(), nullptr) << "no right-click way around the check";
  EXPECT_EQ(f.PopupMenu(), nullptr);
  // The click on the version label is what opens the menu. The same click is repeated below after
  // the rights have changed, so the rights are looked at on each click.
  f.VersioLabel->Click();
  EXPECT_FALSE(Avoinna(f.PaaPopUp)) << "an ordinary user gets no menu";

  // The mode is switched in the settings of the running session, with no new login.
  f.Settings().SupportMode = true;
  f.VersioLabel->Click();
  ASSERT_TRUE(Avoinna(f.PaaPopUp));
  EXPECT_TRUE(f.mnuKalusta->Visible());
  EXPECT_FALSE(f.LocRefresh->Visible());
  EXPECT_FALSE(f.mnuNollaaAsetukset->Visible());
  EXPECT_FALSE(f.mnuVakriStress->Visible()) << "no timetable file open";
  f.PaaPopUp->CloseMenu();

  // One mode is turned off before the other is turned on, because the two show different items:
  // mnuKalusta belongs to support, and LocRefresh and mnuNollaaAsetukset to the administrator.
  f.Settings().SupportMode = false;
  f.Settings().AdminMode = true;
  f.VersioLabel->Click();
  ASSERT_TRUE(Avoinna(f.PaaPopUp));
  for (TMenuItem* m : {f.LocRefresh, f.LocNumbers, f.FieldNumMenu, f.LocKieli, f.mnuNollaaAsetukset})
    EXPECT_TRUE(m->Visible()) << m->Name().toStdString();
  EXPECT_FALSE(f.mnuKalusta->Visible());
  EXPECT_FALSE(f.mnuVakriDedazodo->Visible());
  // The picture has to be taken while the menu is open, since OpenMenu() is null after
  // CloseMenu().
  f.PaaPopUp->OpenMenu()->grab().save(Kuvakansio() + QStringLiteral("paaruutu-valikko.png"));
  f.SetClientSize(1000, 640);
  Tallenna(f, QStringLiteral("paaruutu-admin.png"));
  f.PaaPopUp->CloseMenu();

  // Text numbers, field numbers and the language.
  f.LocNumbers->Click();
  // LocNumbers and FieldNumMenu are toggles: the first click turns the numbers on and the second
  // turns them off, which also leaves the global state as it was.
  EXPECT_TRUE(f.LocNumbers->Checked());
  ASSERT_NE(GlobalLocale(), nullptr);
  EXPECT_TRUE(GlobalLocale()->LocDebug());
  f.LocNumbers->Click();
  EXPECT_FALSE(GlobalLocale()->LocDebug());
  f.FieldNumMenu->Click();
  EXPECT_TRUE(ShowFieldNumbers());
  f.FieldNumMenu->Click();
  EXPECT_FALSE(ShowFieldNumbers());
  f.LocEnglish->Click();
  // Language 3 is English and 1 is Finnish. The tick has to move with the choice, so both items
  // are checked.
  EXPECT_EQ(GlobalLocale()->LangId(), 3);
  EXPECT_TRUE(f.LocEnglish->Checked());
  EXPECT_FALSE(f.LocSuomi->Checked());
  // The expected names are Finnish under language 3 too. What is checked is that the rebuilt list
  // has exactly these three rows in this order, none lost or doubled.
  EXPECT_EQ(Texts(f.RekLista), (QStringList{QStringLiteral("Opiskelijat"), QStringLiteral("Opettajat"),
                                            QStringLiteral("Arviointi")}))
      << "the launcher is rebuilt";
  f.LocSuomi->Click();
  EXPECT_EQ(GlobalLocale()->LangId(), 1);
  EXPECT_FALSE(f.LocEnglish->Checked());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// The demo of scripts/run: the demo user edits and prints in both modules,
// the limited user only reads timetabling.
TEST_F(ValikotTest, TheDemoUserMayEditAndPrintInBothModules) {
  // The rights are put on the fake server before the login, so that the session opened by it can
  // be asked about them.
  InstallFakeDemoRunRights(FServer, FDemo);
  Kirjaudu(FDemo.User, FDemo.Password);
  ASSERT_NE(SelkarTalk(), nullptr);
  TClientOikeudet* o = SelkarTalk()->Oikeudet();
  // Opening a register and printing from it are separate rights, so each register is asked about
  // both.
  for (const char* rekisteri : {"OppHenk", "OptHenk", "Kurssit", "Lk"}) {
    SCOPED_TRACE(rekisteri);
    EXPECT_TRUE(o->KannanAvausSallittu(QString::fromLatin1(rekisteri)));
    EXPECT_TRUE(o->TulostusSallittu(QString::fromLatin1(rekisteri)));
  }
  // Base data, placement, selections, grouping and trays; their printouts.
  for (int32_t oikeus : {2, 3, 4, 12, 13, 14, 15, 16, 17, 18, 19}) EXPECT_TRUE(o->VakriSallittu(oikeus)) << oikeus;
  // The file's settings, versions and connection keys stay the administrator's.
  EXPECT_FALSE(o->VakriKaikkiSallittu());
  EXPECT_FALSE(o->VakriVersionHallintaSallittu());
}

// The server is set up as in the test before, and just the login differs. Any difference in the
// answers comes from the user.
TEST_F(ValikotTest, TheLimitedDemoUserOnlyReadsTimetabling) {
  InstallFakeDemoRunRights(FServer, FDemo);
  Kirjaudu(FDemo.LimitedUser, FDemo.LimitedPassword);
  ASSERT_NE(SelkarTalk(), nullptr);
  TClientOikeudet* o = SelkarTalk()->Oikeudet();
  EXPECT_TRUE(o->VakriSallittu(2));
  // Rights 3, 12, 13 and 17 are among those the full demo user has, so a refusal here shows the
  // limit and not a right missing from the setup.
  for (int32_t oikeus : {3, 12, 13, 17}) EXPECT_FALSE(o->VakriSallittu(oikeus)) << oikeus;
  EXPECT_FALSE(o->TulostusSallittu(QStringLiteral("Kurssit")));
}

TEST_F(ValikotTest, ResettingUserSettingsBringsTheHelpVideoHighlightBack) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.AdminUser, FDemo.AdminPassword);
  // Opening the help videos turns the highlight off ...
  script.ExpectShellOpen(THelpUtils::HelpVideos());
  // The function is run by its number, without a click on the list.
  f.ToimintoListaValikot(21);
  EXPECT_FALSE(f.HighLighHelpVideos());
  // Opening the videos must not start a timetabling session as a side effect.
  EXPECT_EQ(f.VakriSession(), nullptr);
  // ... and the reset turns it and the notice on again.
  f.mnuNollaaAsetukset->Click();
  EXPECT_TRUE(f.HighLighHelpVideos());
  EXPECT_TRUE(f.HelpVideosInfoPending());
  ASSERT_NE(SelkarTalk(), nullptr);
  // The reset has to reach the user's stored settings as well as the flags of the window, so 600
  // and 601 are read back from the session.
  EXPECT_EQ(SelkarTalk()->Oikeudet()->Asetukset()->AsetusText(600, false), QStringLiteral("1"));
  EXPECT_EQ(SelkarTalk()->Oikeudet()->Asetukset()->AsetusText(601, false), QStringLiteral("1"));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// ---------------------------------------------------------------------------
// Quick search and function list

TEST_F(ValikotTest, QuickSearchListsPrefixHitsFirstAndEnterOpensTheFirst) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.AdminUser, FDemo.AdminPassword);
  // This full list is used twice: as the state after login and as the result of an empty search.
  const QStringList kaikki = {QStringLiteral("Ainekoodit"),    QStringLiteral("Harjoittelu- ja työssäoppimispaikat"),
                              QStringLiteral("Huoltajat"),
                              QStringLiteral("Hyväksiluvut"),  QStringLiteral("Kirjasto"),
                              QStringLiteral("Koulut"),        QStringLiteral("Kunnat"),
                              QStringLiteral("Laskutyypit"),   QStringLiteral("Luokka-asteet"),
                              QStringLiteral("Muut resurssit"), QStringLiteral("Näytöt"),
                              QStringLiteral("Opettajien tehtävät"), QStringLiteral("Päätökset"),
                              QStringLiteral("Tasot"),         QStringLiteral("Työssäoppiminen"),
                              QStringLiteral("Työssäoppimisen ohjaus"), QStringLiteral("Yksiköt")};
  // The cases below make sense for exactly these rows, so the test stops here if they differ.
  ASSERT_EQ(Texts(f.MuutRekLista), kaikki);
  // Search words are separated by commas, trimmed, and matched without regard to case. Words are
  // taken in order, and each gives its prefix hits before its inner hits, in list order. With
  // "nat, K", "nat" brings Kunnat, then K brings Kirjasto and Koulut, then names with a k inside,
  // such as Ainekoodit. With "ul,kou", Koulut matches both words but is listed once.
  struct {
    QString Haku;
    QStringList Rivit;
  } cases[] = {
      {QStringLiteral("lu"),
       {QStringLiteral("Luokka-asteet"), QStringLiteral("Harjoittelu- ja työssäoppimispaikat"),
        QStringLiteral("Hyväksiluvut"), QStringLiteral("Koulut")}},
      {QStringLiteral("nat, K"),
       {QStringLiteral("Kunnat"), QStringLiteral("Kirjasto"), QStringLiteral("Koulut"), QStringLiteral("Ainekoodit"),
        QStringLiteral("Harjoittelu- ja työssäoppimispaikat"), QStringLiteral("Hyväksiluvut"),
        QStringLiteral("Laskutyypit"), QStringLiteral("Luokka-asteet"), QStringLiteral("Päätökset"),
        QStringLiteral("Yksiköt")}},
      {QStringLiteral("ul,kou"), {QStringLiteral("Koulut")}},
      {QStringLiteral("zz"), {}},
      {QString(), kaikki},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Haku.toStdString());
    f.Pikahaku->SetText(c.Haku);
    // SetText alone is not a key press, so the filter is called directly.
    f.FilteroiRekisteriLista();
    EXPECT_EQ(Texts(f.MuutRekLista), c.Rivit);
  }

  QStringList avatut;
  // Replaces the creation of register windows with a recorder: opening a register just adds its
  // name to avatut.
  f.RekRuutuLuoja = [&avatut](const QString&, const QString& Nimi, const QString&, const QByteArray&, uint8_t) {
    avatut << Nimi;
  };
  // Any other key refilters.
  f.Pikahaku->SetText(QStringLiteral("zz"));
  // "zz" matches nothing, so the key press leaves an empty list. The Enter that follows has no row
  // to open.
  SendKey(f.Pikahaku, VK_END);
  EXPECT_TRUE(Texts(f.MuutRekLista).isEmpty());
  SendKey(f.Pikahaku, VK_RETURN);
  EXPECT_TRUE(avatut.isEmpty()) << "nothing listed, nothing opened";
  // The list is still empty from "zz" when this text is set. The first Enter therefore just
  // filters, giving Kunnat, and the second opens that row.
  f.Pikahaku->SetText(QStringLiteral("kun"));
  SendKey(f.Pikahaku, VK_RETURN);
  EXPECT_EQ(Texts(f.MuutRekLista), QStringList{QStringLiteral("Kunnat")}) << "an empty list refilters";
  SendKey(f.Pikahaku, VK_RETURN);
  EXPECT_EQ(avatut, QStringList{QStringLiteral("KUNNAT")});
  // The recorder holds a reference to the local avatut, so it has to be removed before the test
  // ends and the list is destroyed.
  f.RekRuutuLuoja = nullptr;

  // A field that holds the placeholder as text is emptied when entered.
  f.Pikahaku->SetText(QStringLiteral("Hae   "));
  // The enter and exit handlers are called directly, so the result does not depend on real focus
  // changes. The hint includes three trailing spaces, and the text has to match it exactly to be
  // cleared.
  f.PikahakuEnter(f.Pikahaku);
  EXPECT_EQ(f.Pikahaku->Text(), QString());
  f.PikahakuExit(f.Pikahaku);
  EXPECT_EQ(f.Pikahaku->TextHint(), QStringLiteral("Hae   "));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(ValikotTest, FunctionListOpensHelpAndVersionInformation) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  // The user clicks the line's text.
  auto aja = [&f](int32_t Nro) {
    // The row is looked up by function number, so the test does not depend on the order of the
    // list. A failed ASSERT here leaves the lambda but not the test.
    const int rivi = f.ToimintoLista->FindIndex(Nro);
    ASSERT_GE(rivi, 0) << Nro;
    realinput::Click(realinput::ListArea(f.ToimintoLista), realinput::TextOf(f.ToimintoLista, rivi));
    // Handles the messages left by the click before the selection is checked; no row may stay
    // selected afterwards.
    Application->ProcessMessages();
    EXPECT_EQ(f.ToimintoLista->ItemIndex(), -1);
  };
  script.ExpectShellOpen(THelpUtils::HelpPage());
  aja(2);
  script.ExpectShellOpen(THelpUtils::CommunityPage());
  aja(22);
  // Only the registry side is in use: its panel shows, the timetabling one
  // does not.
  script.ExpectModal(QStringLiteral("frmVersioInfo"), [](TCustomForm& Form) {
    auto& d = dynamic_cast<TfrmVersioInfo&>(Form);
    EXPECT_EQ(d.Caption(), QStringLiteral("Versiotiedot"));
    EXPECT_TRUE(d.ServerGroup->Visible());
    EXPECT_FALSE(d.VakriGroup->Visible());
    EXPECT_EQ(d.ClientProtocol->Caption(), QStringLiteral("TCP"));
    // Compared with the facts held by the program instead of a fixed text, so the fake server's
    // version can change freely.
    EXPECT_EQ(d.ServerVersio->Caption(), ServerFacts().SrvVersio);
    // The click sets the dialog's ModalResult, and the handler returns it as the answer to the
    // waiting caller.
    d.OK->Click();
    return d.ModalResult();
  });
  aja(7);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(ValikotTest, FunctionListOpensThePasswordAndLoginKeyDialogs) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  script.ExpectModal(QStringLiteral("SalasanaForm"), [](TCustomForm& Form) {
    auto& d = dynamic_cast<TSalasanaForm&>(Form);
    d.Hylkaa->Click();
    return d.ModalResult();
  });
  // Cancelling the dialog has to come back as false, meaning the password was not changed.
  EXPECT_FALSE(f.VaihdaSalasana(false));
  script.ExpectModal(QStringLiteral("RSAKeyForm"), [](TCustomForm& Form) {
    auto& d = dynamic_cast<TRSAKeyForm&>(Form);
    EXPECT_EQ(d.Caption(), QStringLiteral("Kirjautumisavainten hallinta"));
    d.BtnExit->Click();
    return d.ModalResult();
  });
  f.ToimintoListaValikot(14);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// ---------------------------------------------------------------------------
// Application messages, temporary files

TEST_F(ValikotTest, CtrlShiftWAndTheWheelUnderTheMouse) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  // The message is built by hand and given straight to the handler, so no real key event is
  // involved.
  TAppMessage m;
  m.Kind = TAppMessage::KeyDown;
  m.Key = 'W';
  m.Shift = TShiftState{ssCtrl, ssShift};
  bool handled = false;
  // Tells the application that a modal dialog is open without showing one. The matching
  // ModalEnded() below is needed, or the same message would be refused the second time too.
  Application->ModalStarted();
  f.ApplicationEventsMessage(m, handled);
  EXPECT_FALSE(handled) << "a modal dialog is open";
  Application->ModalEnded();
  f.ApplicationEventsMessage(m, handled);
  EXPECT_TRUE(handled);

  // A list inside a panel scrolls under the mouse although an edit field
  // elsewhere has the focus.
  TForm w(nullptr);
  w.SetBounds(0, 0, 300, 300);
  // The form owns its controls, so they are deleted with it when the test ends.
  auto* paneeli = new TPanel(&w);
  paneeli->SetParent(&w);
  paneeli->SetBounds(0, 0, 200, 120);
  auto* lista = new TListBox(&w);
  lista->SetParent(paneeli);
  lista->SetBounds(10, 10, 150, 100);
  // A hundred rows do not fit in a list 100 high. With fewer rows TopIndex could stay 0 even when
  // the wheel works.
  for (int i = 0; i < 100; ++i) lista->Items()->Add(QString::number(i));
  auto* rivi = new TEdit(&w);
  rivi->SetParent(&w);
  rivi->SetBounds(10, 200, 100, 22);
  w.Show();
  rivi->SetFocus();
  Application->ProcessMessages();
  TAppMessage rulla;
  rulla.Kind = TAppMessage::MouseWheel;
  // The message is addressed to the focused edit field while its position lies over the list, so
  // the handler has to choose by position.
  rulla.Control = rivi;
  rulla.ScreenPos = lista->ClientToScreen(TPoint(20, 20));
  // One notch of the wheel towards the user, which scrolls down.
  rulla.WheelDelta = -120;
  handled = false;
  f.ApplicationEventsMessage(rulla, handled);
  EXPECT_TRUE(handled);
  EXPECT_GT(lista->TopIndex(), 0);
  // The list itself receiving the wheel is left alone.
  rulla.Control = lista;
  // Still true from the call before, so it has to be cleared for the next check to mean anything.
  handled = false;
  f.ApplicationEventsMessage(rulla, handled);
  EXPECT_FALSE(handled);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// Two windows of the program in one place, the last active one minimized
// (a placement window's list and the grouping window behind it): the wheel
// over the shown list scrolls that list, not the hidden one.
TEST_F(ValikotTest, TheWheelScrollsTheShownWindowsListNotAMinimizedOnesInItsPlace) {
  LoginAs(FDemo.User, FDemo.Password);
  // A window together with its list, so that two equal ones can be made in a loop. The form is a
  // member and takes its list with it.
  struct TIkkuna {
    TForm Form{nullptr};
    TListBox* Lista = nullptr;
  };
  TIkkuna nakyva, pienennetty;
  // Both windows get the same place and the same list. pienennetty is shown second, which makes it
  // the last active one.
  for (TIkkuna* i : {&nakyva, &pienennetty}) {
    i->Form.SetBounds(40, 60, 300, 300);
    i->Lista = new TListBox(&i->Form);
    i->Lista->SetParent(&i->Form);
    i->Lista->SetBounds(10, 10, 150, 100);
    for (int r = 0; r < 100; ++r) i->Lista->Items()->Add(QString::number(r));
    i->Form.Show();
    Application->ProcessMessages();
  }
  pienennetty.Form.SetWindowState(wsMinimized);
  Application->ProcessMessages();
  // This is the condition the test is about. If the minimized window were not first in the order,
  // the wheel could find the right list by chance.
  ASSERT_EQ(Screen->Forms(0), &pienennetty.Form) << "the minimized window was the last active";
  QWidget* alue = nakyva.Lista->Widget();
  // The event is sent to the native window, not to the list, so the point has to be in window
  // coordinates. That way the program itself has to find the list under the mouse.
  const QPoint kohta = alue->mapTo(alue->window(), QPoint(30, 30));
  QWheelEvent rulla(QPointF(kohta), QPointF(alue->mapToGlobal(QPoint(30, 30))), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(alue->window()->windowHandle(), &rulla);
  Application->ProcessMessages();
  EXPECT_GT(nakyva.Lista->TopIndex(), 0);
  // The same point lies over this list's place too, so an unmoved list shows that the minimized
  // window was passed over.
  EXPECT_EQ(pienennetty.Lista->TopIndex(), 0);
}

TEST_F(ValikotTest, TemporaryPrintoutsOfTheProgramOnlyAreDeleted) {
  const QString oma = GetProgramTempFolder();
  // The program's folder has to lie inside the general one without being the same folder.
  // Otherwise the two groups of files below could not be told apart.
  ASSERT_TRUE(oma.startsWith(GetTempFolder()));
  ASSERT_NE(oma, GetTempFolder());
  // Two kinds of names are expected to go: sq6 with .tmp, and Printout with .pdf, both in the
  // program's own folder.
  const QStringList omat = {oma + QStringLiteral("sq6abc.tmp"), oma + QStringLiteral("Printout1.pdf")};
  // One file has the right folder but another name, and two have a matching name but the wrong
  // folder. Name and folder both have to fit before a file is deleted.
  const QStringList pysyvat = {oma + QStringLiteral("muistio.txt"), GetTempFolder() + QStringLiteral("sq6muu.tmp"),
                               GetTempFolder() + QStringLiteral("Printout9.pdf")};
  for (const QString& n : omat + pysyvat) testsupport::WriteFile(n, "x");
  {
    TInteractionScript script;
    WriteIni();
    Open();
    // The window is opened and destroyed before anything is checked, so it does not matter which
    // of the two steps deletes the files.
    delete FForm;
    // The pointer is cleared because the window was deleted here; a teardown that used it again
    // would touch freed memory.
    FForm = nullptr;
    FGone = false;
  }
  for (const QString& n : omat) EXPECT_FALSE(QFile::exists(n)) << n.toStdString();
  for (const QString& n : pysyvat) EXPECT_TRUE(QFile::exists(n)) << n.toStdString();
}

// ---------------------------------------------------------------------------
// Parameter questions of search lines

TEST_F(ValikotTest, TypedValuesOfSearchLines) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  // Registers the answer to the next question. The handler runs later, when the parameters of this
  // lambda no longer exist, so it captures them by value.
  auto vastaa = [&script](const QString& Teksti, int Rasti, bool Ok) {
    script.ExpectModal(QStringLiteral("Anna"), [Teksti, Rasti, Ok](TCustomForm& Form) {
      TKysyNimi& q = Kysymys(Form);
      q.Rivi->SetText(Teksti);
      // A negative value means the question must have no check box; 0 and 1 set the box.
      if (Rasti >= 0) {
        EXPECT_TRUE(q.OptioChk->Visible());
        q.OptioChk->SetChecked(Rasti == 1);
      } else {
        EXPECT_FALSE(q.OptioChk->Visible());
      }
      if (Ok) q.Ok->Click();
      else q.Hylkaa->Click();
      return Ok ? mrOk : mrCancel;
    });
  };
  // Type 0 trims the text, turns inner quotes into question marks and puts quotes around it. Type
  // 1 takes a number: "2,5" becomes "2.5", an empty line gives 0, and "kaksi" fails and empties
  // the value. Type 4 pads a date, so 1.2.2024 becomes 01.02.2024. After a cancel the value stays
  // "alku" and the flag stays false, although the box was ticked.
  struct {
    int Tyyppi;
    QString Syote;
    int Rasti;  // -1: no check box
    bool Ok;
    bool Tulos;
    QString Arvo;
    bool Oletus;
  } cases[] = {
      {0, QStringLiteral(" Aho \"Pekka\" "), 1, true, true, QStringLiteral("\"Aho ?Pekka?\""), true},
      {0, QStringLiteral("x"), 0, true, true, QStringLiteral("\"x\""), false},
      {0, QStringLiteral("x"), 1, false, false, QStringLiteral("alku"), false},
      {1, QStringLiteral("2,5"), -1, true, true, QStringLiteral("2.5"), false},
      {1, QStringLiteral("0"), -1, true, true, QStringLiteral("0"), false},
      {1, QString(), -1, true, true, QStringLiteral("0"), false},
      {1, QStringLiteral("kaksi"), -1, true, false, QString(), false},
      {4, QStringLiteral("1.2.2024"), 1, true, true, QStringLiteral("01.02.2024"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((QString::number(c.Tyyppi) + QLatin1Char(' ') + c.Syote).toStdString());
    vastaa(c.Syote, c.Rasti, c.Ok);
    // A start value that no answer gives, so a value left alone can be told from one that was
    // written.
    QString arvo = QStringLiteral("alku");
    bool oletus = false;
    EXPECT_EQ(f.KysyHakuArvo(arvo, oletus, QStringLiteral("nimi"), QStringLiteral("Ohje"), c.Tyyppi), c.Tulos);
    EXPECT_EQ(arvo, c.Arvo);
    EXPECT_EQ(oletus, c.Oletus);
  }
  // Other types ask nothing.
  QString arvo;
  bool oletus = false;
  EXPECT_FALSE(f.KysyHakuArvo(arvo, oletus, QStringLiteral("nimi"), QString(), 7));
  EXPECT_FALSE(f.KysyHakuParametri(arvo, QString(), 35));
  // An unknown parameter type returns false but still writes 0 into the value, which was empty
  // before.
  EXPECT_EQ(arvo, QStringLiteral("0"));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(ValikotTest, ChoicesOfSearchLines) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  // The averaging mode from a fixed list.
  script.ExpectModal(QStringLiteral("Valitse keskiarvon laskentatapa"), [](TCustomForm& Form) {
    auto& p = dynamic_cast<TPickOne&>(Form);
    EXPECT_EQ(p.CustomInfo(), QStringLiteral("Laskenta"));
    // The choice is made by typing the row's text. The caller gets the number behind it, here 2
    // for "Geometrinen".
    p.ValLista()->Rivi()->SetText(QStringLiteral("Geometrinen"));
    p.Ok->Click();
    return p.ModalResult();
  });
  QString arvo;
  EXPECT_TRUE(f.KysyHakuParametri(arvo, QStringLiteral("Laskenta"), 33));
  EXPECT_EQ(arvo, QStringLiteral("2"));
  // A cancelled credit type gives 0.
  script.ExpectModal(QStringLiteral("Valitse laajuustyyppi"), [](TCustomForm& Form) {
    auto& p = dynamic_cast<TPickOne&>(Form);
    p.Hylkaa->Click();
    return p.ModalResult();
  });
  EXPECT_FALSE(f.KysyHakuParametri(arvo, QString(), 34));
  // The value was "2" from the choice above, so 0 shows that a cancel overwrites it.
  EXPECT_EQ(arvo, QStringLiteral("0"));
  // Register choices go through the link picker with their register and
  // sort order; nothing chosen gives 0.
  struct {
    int Tyyppi;
    QString Otsikko, Kanta, Aakkostus;
  } linkit[] = {
      {25, QStringLiteral("Valitse opiskelija"), QStringLiteral("opphenk"), QStringLiteral("K2&K3")},
      {28, QStringLiteral("Valitse arvosana"), QStringLiteral("arvosana"), QStringLiteral("K7^L2&L2")},
      {32, QStringLiteral("Valitse koulu"), QStringLiteral("kouluntiedot"), QStringLiteral("K2&K4")},
  };
  for (const auto& l : linkit) {
    SCOPED_TRACE(l.Tyyppi);
    // Capturing the case by reference is fine here, because the dialog opens and closes within the
    // same round of the loop.
    script.ExpectModal(l.Otsikko, [&l](TCustomForm& Form) {
      auto& p = dynamic_cast<TPickOne&>(Form);
      EXPECT_EQ(p.Caption(), l.Otsikko);
      EXPECT_EQ(p.CustomInfo(), QStringLiteral("Oppilas"));
      EXPECT_EQ(p.Kanta(), l.Kanta);
      EXPECT_EQ(p.HakuAakkostus(), l.Aakkostus);
      p.Hylkaa->Click();
      return p.ModalResult();
    });
    // Starts from 9 so that the expected 0 has to be written by the call.
    arvo = QStringLiteral("9");
    EXPECT_FALSE(f.KysyHakuParametri(arvo, QStringLiteral("Oppilas"), l.Tyyppi));
    EXPECT_EQ(arvo, QStringLiteral("0"));
  }
  // A course through the course picker, the placeholder's text shown above
  // its buttons; a cancelled one gives 0.
  script.ExpectModal(QStringLiteral("Valitse kurssi"), [](TCustomForm& Form) {
    auto& v = dynamic_cast<TValitseKurssi&>(Form);
    EXPECT_TRUE(v.TekstiPnl->Visible());
    EXPECT_EQ(v.TekstiMemo->Text(), QStringLiteral("Kurssi"));
    v.Hylkaa->Click();
    return v.ModalResult();
  });
  EXPECT_FALSE(f.KysyHakuParametri(arvo, QStringLiteral("Kurssi"), 24));
  EXPECT_EQ(arvo, QStringLiteral("0"));
  // Filled in by the handler and compared after the call, so the test needs no fixed course
  // number.
  int32_t kurssi = 0;
  script.ExpectModal(QStringLiteral("Valitse kurssi"), [&kurssi](TCustomForm& Form) {
    auto& v = dynamic_cast<TValitseKurssi&>(Form);
    EXPECT_FALSE(v.TekstiPnl->Visible());
    TKurssiOpsiPaneeli* p = v.Ctrl();
    EXPECT_FALSE(p->KurssiLista.Rivit.empty());
    // EXPECT does not stop the handler, so front() is guarded separately; it may not be called on
    // an empty list.
    if (!p->KurssiLista.Rivit.empty()) {
      kurssi = p->KurssiLista.Rivit.front().Numero;
      p->KurssiLista.SetSelected(0, true);
    }
    v.Ok->Click();
    return v.ModalResult();
  });
  EXPECT_TRUE(f.KysyHakuParametri(arvo, QString(), 24));
  // The result is the course's number as text, not its row in the list.
  EXPECT_EQ(arvo, QString::number(kurssi));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// ---------------------------------------------------------------------------
// Version dialog

TEST(VersioInfoTest, ClientStripIsTheBannerColourDarkened) {
  // Light colours have to come back darker and dark ones unchanged. An empty setting stands for
  // the default colour.
  struct {
    QString Banneri;
    bool Muuttuu;
  } cases[] = {
      {QStringLiteral("$FFFFFF"), true},
      {QStringLiteral("$80E0F0"), true},
      {QStringLiteral("$400000"), false},
      {QString(), false},  // the default $996100 is dark already
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Banneri.toStdString());
    const TColor v = VersioInfoClientVari(c.Banneri);
    // A weighted brightness: the weights 77, 151 and 28 add up to 256, so the result runs from 0
    // to 255. White gives 255 and has to be darkened to below 150.
    const int kirkkaus = (77 * GetRValue(v) + 151 * GetGValue(v) + 28 * GetBValue(v)) / 256;
    EXPECT_LT(kirkkaus, 150);
    if (c.Muuttuu) EXPECT_NE(v, TextToColor(c.Banneri, 0x996100));
    else EXPECT_EQ(v, c.Banneri.isEmpty() ? 0x996100 : TextToColor(c.Banneri, 0x996100));
  }
}

// Fixture for the version dialog with a timetabling server. It owns a fake server and a client
// session that tests can make the program's current one.
class VersioInfoVakriTest : public PaaRuutuFixture {
 protected:
  // The order matters. The global session pointer is cleared while FTalk still exists, then the
  // client is destroyed, and the server is stopped last. The version texts are global too and are
  // emptied so that they do not show up in another test.
  void TearDown() override {
    if (VakriTalk() == FTalk.get()) SetVakriTalk(nullptr);
    FTalk.reset();
    FVakri.Stop();
    SetServerVersionText(QString());
    SetServerVersionDate(QString());
    SetVakriUser(nullptr);
    PaaRuutuFixture::TearDown();
  }
  TFakeVakriServer FVakri;
  // Declared after the server, so it is destroyed before it even without the explicit reset.
  std::unique_ptr<TVakriKoulutManagerClient> FTalk;
};

TEST_F(VersioInfoVakriTest, PanelsStackByWhatIsInUse) {
  TInteractionScript script;
  LoginAs(FDemo.User, FDemo.Password);
  // The reply to VNFO is two packed texts, first the version and then its date.
  FVakri.SetReply("VNFO", PackText16(QStringLiteral("7.40.1.2")) + PackText16(QStringLiteral("01.12.2026")));
  // The server returns the port it listens on. The same number is used again below for the
  // temporary connection.
  const int portti = FVakri.StartTcp();
  FTalk = std::make_unique<TVakriKoulutManagerClient>();
  SetVakriTalk(FTalk.get());
  ASSERT_EQ(FTalk->Connect(QStringLiteral("127.0.0.1"), portti, pTCP), csOk);

  // From a timetabling window: no registry panel, the timetabling one
  // moves up under the client panel.
  script.ExpectModal(QStringLiteral("frmVersioInfo"), [](TCustomForm& Form) {
    auto& d = dynamic_cast<TfrmVersioInfo&>(Form);
    EXPECT_FALSE(d.ServerGroup->Visible());
    EXPECT_TRUE(d.VakriGroup->Visible());
    // Panels are stacked with a gap of 10. With the registry panel hidden, the timetabling panel
    // is measured from the client panel.
    EXPECT_EQ(d.VakriGroup->Top(), d.ClientGroup->Top() + d.ClientGroup->Height() + 10);
    EXPECT_EQ(d.VakriServerVersio->Caption(), QStringLiteral("7.40.1.2"));
    EXPECT_EQ(d.VakriServerPvm->Caption(), QStringLiteral("01.12.2026"));
    EXPECT_EQ(d.OK->Left(), (d.ClientWidth() - d.OK->Width()) / 2);
    // The dialog shrinks with its panels: the height is the bottom of the last panel plus the gap
    // of 10 and another 40.
    EXPECT_EQ(d.ClientHeight(), d.VakriGroup->Top() + d.VakriGroup->Height() + 10 + 40);
    Tallenna(d, QStringLiteral("versiotiedot-vakri.png"));
    d.OK->Click();
    return d.ModalResult();
  });
  VakriPalvelut().NaytaVersiotiedot(nullptr);

  // Both servers; without a database date the registry panel is 80 high and
  // the timetabling panel keeps its place.
  UpdateServerFacts([](TServerFacts& f) { f.SrvKantaPvm = 0; });
  script.ExpectModal(QStringLiteral("frmVersioInfo"), [](TCustomForm& Form) {
    auto& d = dynamic_cast<TfrmVersioInfo&>(Form);
    EXPECT_TRUE(d.ServerGroup->Visible());
    EXPECT_EQ(d.ServerGroup->Height(), 80);
    EXPECT_FALSE(d.KantaPvm->Visible());
    // The position uses the full height of 100 although the panel is 80 high, so the visible gap
    // is 30 here instead of 10.
    EXPECT_EQ(d.VakriGroup->Top(), d.ServerGroup->Top() + 100 + 10);
    Tallenna(d, QStringLiteral("versiotiedot.png"));
    // The handler may also return a result without clicking a button.
    return mrOk;
  });
  NaytaVersiotiedot(TVersioInfot{viSelkar, viVakri});
  UpdateServerFacts([](TServerFacts& f) { f.SrvKantaPvm = 46000; });
  script.ExpectModal(QStringLiteral("frmVersioInfo"), [](TCustomForm& Form) {
    auto& d = dynamic_cast<TfrmVersioInfo&>(Form);
    // With a database date the panel is back at 100, so the 80 above came from the missing date
    // and did not stick.
    EXPECT_EQ(d.ServerGroup->Height(), 100);
    EXPECT_TRUE(d.KantaPvm->Visible());
    EXPECT_EQ(d.KantaPvm->Caption(), FormatDateTime(QStringLiteral("dd.mm.yyyy"), 46000));
    return mrOk;
  });
  NaytaVersiotiedot(TVersioInfot{viSelkar, viVakri});

  // A session not connected asks through a temporary one of the configured
  // server; an unreachable server leaves the earlier values.
  FTalk->Disconnect();
  // The temporary connection takes its address from the settings, so they are pointed at the same
  // fake server.
  FTalk->Settings().VakriHost = QStringLiteral("127.0.0.1");
  FTalk->Settings().VakriPort = portti;
  FVakri.SetReply("VNFO", PackText16(QStringLiteral("7.41.0.0")) + PackText16(QStringLiteral("02.12.2026")));
  const size_t ennen = FVakri.RequestsFor("VNFO").size();
  script.ExpectModal(QStringLiteral("frmVersioInfo"), [](TCustomForm& Form) {
    auto& d = dynamic_cast<TfrmVersioInfo&>(Form);
    EXPECT_EQ(d.VakriServerVersio->Caption(), QStringLiteral("7.41.0.0"));
    return mrOk;
  });
  NaytaVersiotiedot(TVersioInfot{viVakri});
  // Exactly one more request: the dialog asks once, and showing the version does not repeat the
  // question.
  EXPECT_EQ(FVakri.RequestsFor("VNFO").size(), ennen + 1);
  FVakri.Stop();
  script.ExpectModal(QStringLiteral("frmVersioInfo"), [](TCustomForm& Form) {
    auto& d = dynamic_cast<TfrmVersioInfo&>(Form);
    EXPECT_EQ(d.VakriServerVersio->Caption(), QStringLiteral("7.41.0.0"));
    return mrOk;
  });
  NaytaVersiotiedot(TVersioInfot{viVakri});
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

}  // namespace
