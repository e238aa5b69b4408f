// The registry launcher, the message bar, the timers and the screen modes
// of the main screen, against the fake registry server.
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <vector>

#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/kysyrivi.h"
#include "support/KayttajanSyote.h"
#include "mainscreen/CliKentatRekisterit.h"
#include "mainscreen/CliTimer.h"
#include "mainscreen/HelpUtils.h"
#include "mainscreen/MessageBarQueue.h"
#include "platform/Buttons.h"
#include "registry/register/OppLisaRekRuutu.h"
#include "registry/register/RekRuutu.h"
#include "mainscreen/PaaRuutuTestSupport.h"
#include "Utils/versiotieto.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/Interaction.h"
#include "print/TulostusForm.h"
#include "print/TulostusSMTP.h"
#include "print/TulostusTauluSelkar.h"
#include <QImage>
#include "platform/Graphics.h"
#include "record/kanta.h"
#include "session/clioikeudet.h"
#include "support/FakeCardStore.h"
#include "support/RealInput.h"
#include "support/FakeRegistryOppLisa.h"

namespace {

using namespace paaruututest;
using testsupport::PumpUntil;

// The fixture holds the open main screen in FForm, and FGone tells that it has been destroyed. A
// test that opens several screens in turn deletes FForm itself and resets both, so that the next
// one starts afresh and the fixture does not delete a form twice.
class LauncherTest : public PaaRuutuFixture {};

TEST_F(LauncherTest, ListsFollowTheUsersRights) {
  // Toiminnot holds the numbers of the function items, not their row indexes, in the order in
  // which the list shows them. The other lists are compared by their texts, also in order, so a
  // changed sorting fails here as well as a missing right.
  struct {
    QString User, Password;
    QStringList Rek, Apu, Yllapito, Muut;
    QList<int32_t> Toiminnot;
  } cases[] = {
      {FDemo.User,
       FDemo.Password,
       {"Opiskelijat", "Opettajat", "Arviointi"},
       {"Kurssit", "Luokat"},
       {},
       {QStringLiteral("Hyväksiluvut"), QStringLiteral("Näytöt"), QStringLiteral("Päätökset"),
        QStringLiteral("Työssäoppiminen")},
       {2, 22, 7, 5, 3}},
      {FDemo.LimitedUser, FDemo.LimitedPassword, {}, {"Kurssit"}, {}, {}, {2, 22, 7}},
      // All rights: every register, the other registers sorted by name,
      // and the status reports.
      {FDemo.AdminUser,
       FDemo.AdminPassword,
       {"Opiskelijat", "Opettajat", "Opetustilat", "Arviointi"},
       {"Opetussuunnitelmat", "Kurssit", "Luokat", "Arvosanat", "Kurssityypit", "Arviointiasteikot",
        QStringLiteral("Henkilökunta")},
       {"Koulun tiedot", QStringLiteral("Käyttäjät"), QStringLiteral("Käyttäjäryhmät")},
       {"Ainekoodit", QStringLiteral("Harjoittelu- ja työssäoppimispaikat"), "Huoltajat",
        QStringLiteral("Hyväksiluvut"),
        "Kirjasto", "Koulut", "Kunnat", "Laskutyypit", "Luokka-asteet", "Muut resurssit", QStringLiteral("Näytöt"),
        QStringLiteral("Opettajien tehtävät"), QStringLiteral("Päätökset"), "Tasot", QStringLiteral("Työssäoppiminen"),
        QStringLiteral("Työssäoppimisen ohjaus"), QStringLiteral("Yksiköt")},
       {2, 22, 7, 5, 3, 4, 6, 8, 9, 11}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.User.toStdString());
    TInteractionScript script;
    TIsoPaaruutu& f = LoginAs(c.User, c.Password);
    EXPECT_EQ(Texts(f.RekLista), c.Rek);
    EXPECT_EQ(Texts(f.ApuRekLista), c.Apu);
    EXPECT_EQ(Texts(f.YllapitoLista), c.Yllapito);
    EXPECT_EQ(Texts(f.MuutRekLista), c.Muut);
    EXPECT_EQ(Numbers(f.ToimintoLista), c.Toiminnot);
    EXPECT_FALSE(f.AmmYleissivGroupBox->Visible());
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    // The next user needs a new main screen, because the lists are built for the user who logs in.
    // Deleting the form without clearing the pointer would leave a dangling one for the fixture.
    delete FForm;
    FForm = nullptr;
    FGone = false;
  }
}

TEST_F(LauncherTest, FunctionsRunByTheirNumber) {
  // The message sent further down waits for a reply from the server, so the fake has to know one
  // for it.
  FServer.SetReply("INFO", "ok");
  WriteIni(QStringLiteral("[Info]\nWebpage1=Koulun sivut,https://koulu.example.fi/\n"));
  TInteractionScript script;
  TIsoPaaruutu& f = Open();
  f.LoginName->SetText(FDemo.AdminUser);
  f.Passwd->SetText(FDemo.AdminPassword);
  f.Login->Click();
  ASSERT_EQ(f.PaaruutuMode(), prOnlySelkar);
  // The page of the settings file is item 100 and comes last; the part before the comma is its
  // text and the part after it the address opened.
  ASSERT_EQ(Numbers(f.ToimintoLista).last(), 100);
  EXPECT_EQ(Texts(f.ToimintoLista).last(), QStringLiteral("Koulun sivut"));

  script.ExpectShellOpen(QStringLiteral("https://koulu.example.fi/"));
  // FindIndex turns the item's number into its row, so the test does not depend on where the
  // user's rights put the item. The index is set first, as the click handler acts on the chosen
  // row.
  f.ToimintoLista->SetItemIndex(f.ToimintoLista->FindIndex(100));
  f.ToimintoListaClick(f.ToimintoLista);
  // The handler takes the choice away after running the function, so the list is ready for the
  // same item to be chosen again, as item 6 is twice below.
  EXPECT_EQ(f.ToimintoLista->ItemIndex(), -1);

  // The program's one-line question, with its own two buttons.
  script.ExpectModal(QStringLiteral("Lähetettävä viesti"), [](TCustomForm& q) {
    auto& k = dynamic_cast<TKysyNimi&>(q);
    EXPECT_EQ(k.Ok->Caption(), QStringLiteral("Ok"));
    EXPECT_EQ(k.Hylkaa->Caption(), QStringLiteral("Hylkää"));
    k.Rivi->SetText(QStringLiteral("Kokous alkaa"));
    k.Ok->Click();
    return k.ModalResult();
  });
  f.ToimintoLista->SetItemIndex(f.ToimintoLista->FindIndex(6));
  f.ToimintoListaClick(f.ToimintoLista);
  const auto viestit = FServer.RequestsFor("INFO");
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_TRUE(viestit[0].Payload.contains("Kokous alkaa"));
  // A cancelled question sends nothing.
  script.ExpectModal(QStringLiteral("Lähetettävä viesti"), mrCancel);
  f.ToimintoLista->SetItemIndex(f.ToimintoLista->FindIndex(6));
  f.ToimintoListaClick(f.ToimintoLista);
  // Still the one request of the accepted question: the cancelled one added none.
  EXPECT_EQ(FServer.RequestsFor("INFO").size(), 1u);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// In the administrator mode the help videos follow the help pages and stay
// yellow until the user opens them.
TEST_F(LauncherTest, HelpVideosItemIsYellowUntilOpened) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.AdminUser, FDemo.AdminPassword);
  EXPECT_EQ(Numbers(f.ToimintoLista).mid(0, 2), (QList<int32_t>{2, 22})) << "not without the administrator mode";
  f.Settings().AdminMode = true;
  // Setting the mode does not change lists that are already built; they have to be built again
  // before item 21 appears between 2 and 22.
  f.PaivitaListat();
  ASSERT_GE(Numbers(f.ToimintoLista).size(), 3);
  EXPECT_EQ(Numbers(f.ToimintoLista).mid(0, 3), (QList<int32_t>{2, 21, 22}));
  EXPECT_EQ(Texts(f.ToimintoLista).value(1), QStringLiteral("Ohjevideot"));
  // Without this the colour of a chosen row could stand in for the colour under test.
  f.ToimintoLista->SetItemIndex(-1);
  // The list is painted into a bitmap and one pixel read 4 pixels in from the row's right end, at
  // half its height, to stay clear of a short text. The mask drops the alpha byte, so that plain
  // yellow compares as 0xFFFF00.
  const auto vari = [&f](int Index) {
    TBitmap kuva;
    f.ToimintoLista->PaintTo(kuva);
    const TRect r = f.ToimintoLista->ItemRect(Index);
    return kuva.ToImage().pixelColor(r.Right - 4, (r.Top + r.Bottom) / 2).rgb() & 0xFFFFFF;
  };
  ASSERT_TRUE(f.HighLighHelpVideos());
  EXPECT_EQ(vari(1), 0xFFFF00u) << "the help videos";
  EXPECT_NE(vari(0), 0xFFFF00u) << "the help pages";
  // Opening the videos is what takes the yellow away, so the address is expected before the click
  // and the colour is read again after it.
  script.ExpectShellOpen(THelpUtils::HelpVideos());
  f.ToimintoLista->SetItemIndex(1);
  f.ToimintoListaClick(f.ToimintoLista);
  EXPECT_FALSE(f.HighLighHelpVideos());
  EXPECT_NE(vari(1), 0xFFFF00u);
  f.Settings().AdminMode = false;
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(LauncherTest, CatalogueGroupsBySchoolTypeAndHidesWhatItMust) {
  // The type codes of the school card.
  const std::pair<int32_t, Koulutyyppi> tyypit[] = {{11, ktPK}, {12, ktPK}, {19, ktPK}, {20, ktAMM}, {29, ktAMM},
                                                   {30, ktMUU}, {15, ktMUU}, {0, ktMUU}};
  // The codes are not one plain range for a type: 11, 12 and 19 give ktPK, but 15, which lies
  // between them, gives ktMUU, as do 0 and 30.
  for (const auto& [koodi, tyyppi] : tyypit) {
    SCOPED_TRACE(koodi);
    EXPECT_EQ(KoulutyyppiKoodista(koodi), tyyppi);
  }

  // The catalogue is built from a list made by hand, with no server in between, so that each rule
  // about names and groups has a register of its own.
  TClientKannat kannat;
  auto lisaa = [&kannat](const QString& Nimi, const QString& Fi) {
    kannat.AddKanta(Nimi, Fi, QString(), QString(), 1, 1);
  };
  lisaa(QStringLiteral("OppHenk"), QStringLiteral("Opiskelijat"));
  lisaa(QStringLiteral("tutkinnot"), QStringLiteral("Tutkinnot"));
  lisaa(QStringLiteral("kuljetus"), QStringLiteral("Kuljetus"));
  lisaa(QStringLiteral("zeta"), QStringLiteral("Zeta"));
  lisaa(QStringLiteral("alfa"), QStringLiteral("Ä-rekisteri"));
  // A register with no shown name is listed under its own name, "beta".
  lisaa(QStringLiteral("beta"), QString());
  // The shown name "hide" keeps a register out of the lists, except in the administrator mode at
  // the end of this test. The three registers added after it do not appear for ktAMM either,
  // though they have ordinary names.
  lisaa(QStringLiteral("salainen"), QStringLiteral("hide"));
  lisaa(QStringLiteral("kurssisuor"), QStringLiteral("Suoritukset"));
  lisaa(QStringLiteral("rollback1"), QStringLiteral("Palautus"));
  lisaa(QStringLiteral("kurssit.tul"), QStringLiteral("Tulosteet"));

  // Flattens the catalogue to "group: name" lines, so that one comparison covers the grouping, the
  // names and the order.
  auto rivit = [](const TSelkarRekisterit& r) {
    QStringList t;
    for (const auto& m : r.Rekisterit()) t << m->ParentNimi + QStringLiteral(": ") + m->Nimi;
    return t;
  };
  const TSelkarRekisterit amm(&kannat, ktAMM);
  // The other registers are sorted by shown name without regard to case, so beta comes before
  // Kuljetus, and in the Finnish way, with Ä after Z. They were added as Zeta, Ä-rekisteri and
  // beta, so the order of adding would fail.
  EXPECT_EQ(rivit(amm), (QStringList{QStringLiteral("Rekisterit: Opiskelijat"),
                                     QStringLiteral("Koulutyyppikohtaiset: Tutkinnot"),
                                     QStringLiteral("Muut rekisterit: beta"), QStringLiteral("Muut rekisterit: Kuljetus"),
                                     QStringLiteral("Muut rekisterit: Zeta"),
                                     QStringLiteral("Muut rekisterit: Ä-rekisteri")}));
  // For the other school type the two trade places: Kuljetus moves into the group of the type and
  // Tutkinnot goes among the other registers. Neither is lost from the catalogue.
  const TSelkarRekisterit pk(&kannat, ktPK);
  EXPECT_TRUE(rivit(pk).contains(QStringLiteral("Koulutyyppikohtaiset: Kuljetus")));
  EXPECT_TRUE(rivit(pk).contains(QStringLiteral("Muut rekisterit: Tutkinnot")));
  const TSelkarRekisterit muu(&kannat, ktMUU);
  for (const QString& r : rivit(muu)) EXPECT_FALSE(r.startsWith(QStringLiteral("Koulutyyppikohtaiset"))) << r.toStdString();

  // The administrator mode comes with the registry session's settings.
  TVuDerovuTalk talk(nullptr, false, ctOther);
  talk.Settings().AdminMode = true;
  // The constructor reads the mode through the published session, so talk is published just while
  // the catalogue is built. The previous session is put back before talk goes out of scope;
  // otherwise the pointer would be left at a destroyed object.
  TVuDerovuTalk* vanha = SetSelkarTalk(&talk);
  const TSelkarRekisterit admin(&kannat, ktMUU);
  SetSelkarTalk(vanha);
  // The administrator sees the hidden register with its real name in brackets, as its shown name
  // is the same "hide" for any such register.
  EXPECT_TRUE(rivit(admin).contains(QStringLiteral("Muut rekisterit: hide (salainen)")));
}

TEST_F(LauncherTest, SchoolTypeGroupFollowsTheSchoolCard) {
  {
    // The fake's state is shared with the server's side, so it is changed under its lock. The
    // block ends before the login, which needs the server to be able to take the same lock.
    std::lock_guard<std::mutex> hold(State().Mutex);
    for (const char* n : {"tutkinnot", "kuljetus", "koulutyypit"}) {
      TFakeRegister r;
      r.Name = QLatin1String(n);
      r.Fi = QLatin1String(n);
      // The shown name is the register's name with a capital: "tutkinnot" becomes "Tutkinnot", the
      // text the lists are compared with.
      r.Fi[0] = r.Fi[0].toUpper();
      State().Registers.push_back(r);
    }
  }
  TFakeCardStore& store = FServer.State<TFakeCardStore>();
  // Field 88 of the school's card holds a card number, here 1, and the link tells that the card is
  // in koulutyypit. The type code itself is in field 2 of that card, so the cases change the type
  // by rewriting the one card and leave the school's card alone.
  store.Put(QStringLiteral("KoulunTiedot"), 1, {{1, "Demokoulu"}, {88, fakeserver::Int32Le(1)}});
  store.SetLink(QStringLiteral("KoulunTiedot"), 88, QStringLiteral("koulutyypit"));
  struct {
    const char* Koodi;
    bool Nakyy;
    QString Otsikko;
    QStringList Rekisterit;
  } cases[] = {{"21",
                true,
                QStringLiteral("Ammatilliset"),
                {QStringLiteral("Harjoittelu- ja työssäoppimispaikat"), QStringLiteral("Näytöt"),
                 QStringLiteral("Työssäoppimisen ohjaus"), QStringLiteral("Työssäoppiminen"), "Tutkinnot",
                 QStringLiteral("Hyväksiluvut")}},
               {"11", true, QStringLiteral("Yleissivistävä koulutus"), {"Kuljetus"}},
               {"15", false, QString(), {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Koodi);
    // Written before the login, since the launcher reads the school's type as it is built.
    store.Put(QStringLiteral("koulutyypit"), 1, {{2, c.Koodi}});
    TInteractionScript script;
    TIsoPaaruutu& f = LoginAs(FDemo.AdminUser, FDemo.AdminPassword);
    EXPECT_EQ(f.AmmYleissivGroupBox->Visible(), c.Nakyy);
    EXPECT_EQ(Texts(f.AmmYleissivLista), c.Rekisterit);
    if (c.Nakyy) {
      EXPECT_EQ(f.AmmYleissivGroupBox->Caption(), c.Otsikko);
      // The school-type box heads the right column.
      EXPECT_EQ(f.AmmYleissivGroupBox->Top(), 0);
      // The box of the other registers comes below the school-type box with a gap of 10, and moves
      // up to the top of the column when that box is hidden.
      EXPECT_EQ(f.MuutRekGroupBox->Top(), f.AmmYleissivGroupBox->Height() + 10);
    } else {
      // Without a group for the school type its registers are not lost: Tutkinnot is found among
      // the others.
      EXPECT_TRUE(Texts(f.MuutRekLista).contains(QStringLiteral("Tutkinnot")));
      EXPECT_EQ(f.MuutRekGroupBox->Top(), 0);
    }
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    delete FForm;
    FForm = nullptr;
    FGone = false;
  }
}

TEST_F(LauncherTest, RegistersOpenByNameWithTheirControllerClass) {
  struct TAvaus {
    QString Luokka, Nimi, Otsikko;
    QByteArray Avattavat;
    int Avaaja;
  };
  std::vector<TAvaus> avatut;
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  // Takes the place of the step that makes the window, so the test sees what would be opened
  // without a register window or its requests to the server.
  f.RekRuutuLuoja = [&](const QString& Luokka, const QString& Nimi, const QString& Otsikko,
                        const QByteArray& Avattavat, uint8_t Avaaja) {
    avatut.push_back({Luokka, Nimi, Otsikko, Avattavat, Avaaja});
  };
  // A printout to edit is passed as a marker followed by the card number in four bytes, the lowest
  // first: 12 is 0c 00 00 00.
  const QByteArray tul12 = QByteArray("#TULEDIT#") + QByteArray("\x0c\x00\x00\x00", 4);
  // A name with ".tul" opens the register it belongs to, so "kurssit.tul" with "12" becomes
  // KURSSIT and the marker with 12; text that is no number gives 0. Names come out in capitals.
  // viestijono drops the card "5" it is given and turns opener 4 into 1, while henkilokunta keeps
  // its 3. A name without a class of its own gets TSimpleRekRuutu.
  struct {
    QString Nimi;
    QByteArray Avattavat;
    int Avaaja;
    TAvaus Odotettu;
  } cases[] = {
      {"kurssit.tul", "12", 1, {"TKurssiRekRuutu", "KURSSIT", "Tuloste", tul12, 1}},
      {"kurssit.tul", "ei numero", 1,
       {"TKurssiRekRuutu", "KURSSIT", "Tuloste", QByteArray("#TULEDIT#") + QByteArray(4, '\0'), 1}},
      {"henkilokunta", "", 3, {"TSotuRekRuutu", "HENKILOKUNTA", "Tuloste", "", 3}},
      {"QuorVkrLaskutus", "", 1, {"TLaskutusRekRuutu", "QUORVKRLASKUTUS", "Tuloste", "", 1}},
      {"viestijono", "5", 4, {"TViestiJonoRekRuutu", "VIESTIJONO", "Tuloste", "", 1}},
      {"tuntematon", "", 1, {"TSimpleRekRuutu", "TUNTEMATON", "Tuloste", "", 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Nimi.toStdString());
    avatut.clear();
    f.AvaaRekisteri(nullptr, c.Nimi, QStringLiteral("Tuloste"), c.Avattavat, static_cast<uint8_t>(c.Avaaja));
    // An ASSERT, because the lines after it read the first element; the list is emptied before
    // each case, so one element means exactly one opening.
    ASSERT_EQ(avatut.size(), 1u);
    EXPECT_EQ(avatut[0].Luokka, c.Odotettu.Luokka);
    EXPECT_EQ(avatut[0].Nimi, c.Odotettu.Nimi);
    EXPECT_EQ(avatut[0].Avattavat, c.Odotettu.Avattavat);
    EXPECT_EQ(avatut[0].Avaaja, c.Odotettu.Avaaja);
  }
  // From a list: the entry's register and shown name; the selection goes.
  avatut.clear();
  // Row 0 is Opiskelijat for this user, which is the register opphenk and has a controller class
  // of its own.
  f.RekLista->SetItemIndex(0);
  f.RekListaClick(f.RekLista);
  ASSERT_EQ(avatut.size(), 1u);
  EXPECT_EQ(avatut[0].Luokka, QStringLiteral("TOppRekRuutu"));
  EXPECT_EQ(avatut[0].Otsikko, QStringLiteral("Opiskelijat"));
  EXPECT_EQ(f.RekLista->ItemIndex(), -1);
  // Nothing chosen: nothing opens.
  f.RekListaClick(f.ApuRekLista);
  // ApuRekLista has no chosen row here, so the count stays at the one opening made from RekLista.
  EXPECT_EQ(avatut.size(), 1u);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(LauncherTest, TheEmailSummaryOpensItsInvalidCardsAndTheIniSenderIsTheDefault) {
  std::vector<std::pair<QString, QByteArray>> avatut;
  // The default sender belongs to the whole process, not to the form. It is emptied here so that
  // an earlier test's value cannot pass for the one read from the file, and again at the end for
  // the tests that follow.
  SetSMTPLahettajaOletus(QString());
  WriteIni(QStringLiteral("[Smtp]\nSender=kanslia@koulu.example\n"));
  TIsoPaaruutu& f = Open();
  // The summary opens its cards through the main screen, so the call is caught here with the
  // register's name and the card list.
  f.RekRuutuLuoja = [&](const QString&, const QString& Nimi, const QString&, const QByteArray& Avattavat, uint8_t) {
    avatut.emplace_back(Nimi, Avattavat);
  };
  EXPECT_TRUE(SMTPLahettajaOletus().isEmpty()) << "read at login";
  f.LoginName->SetText(FDemo.User);
  f.Passwd->SetText(FDemo.Password);
  f.Login->Click();
  ASSERT_EQ(f.PaaruutuMode(), prOnlySelkar);
  EXPECT_EQ(SMTPLahettajaOletus(), QStringLiteral("kanslia@koulu.example"));

  ASSERT_NE(ClientKannat(), nullptr);
  // Any register of the logged-in session will do; the log needs one to name when the cards are
  // opened.
  TKanta* kanta = ClientKannat()->Kanta(0);
  ASSERT_NE(kanta, nullptr);
  TSMTPLahetysLog log;
  log.SetKanta(kanta);
  // One card has an address that is not valid and the other has none. Both count as cards to be
  // corrected, so the link opens them together as "3,5".
  log.Add(ltInvalidEmail, 3);
  log.Add(ltNoEmail, 5);
  TInteractionScript script;
  // The summary has an OK button and, below the message, a link a click
  // on which opens the cards and closes the summary.
  QString linkki;
  script.ExpectModal(QStringLiteral("Yhteenveto"), [&](TCustomForm& d) {
    auto& f = dynamic_cast<TOptionRequForm&>(d);
    EXPECT_TRUE(f.Ok->Visible());
    EXPECT_FALSE(f.Yes->Visible());
    EXPECT_EQ(f.Icon(), IDI_WARNING);
    EXPECT_TRUE(f.HelpLink->Visible());
    linkki = f.HelpLink->Caption();
    const TRect r = f.HelpLink->BoundsRect();
    // A real click at the middle of the link, 4 pixels above its lower edge, instead of a call to
    // its handler: this also shows that the link is where the user can reach it. The inner f is
    // the summary, not the main screen.
    realinput::Click(f.ClientWidget(), QPoint((r.Left + r.Right) / 2, r.Bottom - 4));
    EXPECT_EQ(avatut.size(), 1u) << "the link opens the cards";
    // The click has already closed the summary, so its own result is returned rather than one made
    // up by the test.
    return f.ModalResult();
  });
  log.ShowRaport();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_TRUE(linkki.contains(QStringLiteral("Avaa virheelliset kortit uuteen ikkunaan"))) << linkki.toStdString();
  ASSERT_EQ(avatut.size(), 1u);
  EXPECT_EQ(avatut[0].first, kanta->Nimi().toUpper());
  EXPECT_EQ(avatut[0].second, QByteArray("3,5"));
  SetSMTPLahettajaOletus(QString());
}

// After login the registry's printouts share one print dialog: the output
// chosen for one printout is there for the next.
TEST_F(LauncherTest, PrintoutsShareOnePrintDialogAfterLogin) {
  // The shared dialog is made at login. Checking that there is none before shows that it does not
  // come from an earlier test.
  EXPECT_EQ(TulostusValintaForm(), nullptr);
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  ASSERT_NE(TulostusValintaForm(), nullptr);
  TInteractionScript script;
  for (int kerta = 0; kerta < 2; ++kerta) {
    SCOPED_TRACE(kerta);
    // A new printout object in each round: if the tab is remembered, it is the shared dialog that
    // remembers it.
    TTulostusTauluSelkar tuloste(&f);
    tuloste.SetTulosteNimi(QStringLiteral("Luettelo %1").arg(kerta + 1));
    script.ExpectModal(QStringLiteral("TulostusValintaForm"), [kerta](TCustomForm& d) {
      auto& v = dynamic_cast<TTulostusValintaForm&>(d);
      if (kerta == 0) {
        // The handler is called after the index is set, as a user's change of tab would do; the
        // second round then expects index 1 without having set it.
        v.TulostusTapaTab->SetTabIndex(1);
        v.TulostusTapaTabChange(v.TulostusTapaTab);
      } else {
        EXPECT_EQ(v.TulostusTapaTab->TabIndex(), 1) << "the file tab chosen for the first printout";
      }
      // The dialog is left with Paluu in both rounds, so the chosen tab has to last even though
      // the dialog was not accepted.
      v.Paluu->Click();
      return v.ModalResult();
    });
    tuloste.ShowForm();
    EXPECT_EQ(tuloste.TulostusForm(), TulostusValintaForm());
  }
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(LauncherTest, TheStudentRegisterOpensThroughItsControllerWithItsNames) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  f.RekLista->SetItemIndex(0);
  f.RekListaClick(f.RekLista);
  TCustomRekRuutu* ikkuna = nullptr;
  // Opening from the list returns nothing, so the window is looked for among the forms on the
  // screen.
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* r = dynamic_cast<TCustomRekRuutu*>(Screen->Forms(i))) ikkuna = r;
  ASSERT_NE(ikkuna, nullptr);
  auto* ctrl = dynamic_cast<TOppRekRuutu*>(ikkuna->Rekisteri());
  ASSERT_NE(ctrl, nullptr) << "the student register has a controller of its own";
  EXPECT_EQ(ctrl->RekNimi(), QStringLiteral("OPPHENK"));
  // The default search: the students of Espoo (municipality card 3) not
  // archived.
  size_t espoolaiset = 0;
  // The expected number is counted from the fake's own cards: field 60 holds the single byte 3 and
  // field 1, the mark of an archived card, is missing. Cards numbered 0 or below are left out. A
  // change in the demo data therefore does not break the test.
  for (const auto& [n, k] : FServer.State<TFakeCardStore>().Cards(QStringLiteral("OppHenk")))
    if (n > 0 && k.count(60) && k.at(60) == QByteArray(1, '\x03') && !k.count(1)) ++espoolaiset;
  // Guards the comparison below: with no matching cards an empty list would pass it without the
  // search having worked.
  EXPECT_GT(espoolaiset, 2u);
  EXPECT_EQ(ikkuna->NimiLista().Rivit.size(), espoolaiset);
  EXPECT_TRUE(ikkuna->Visible());
  EXPECT_TRUE(ikkuna->Caption().startsWith(QStringLiteral("Opiskelijat multiSelkar ")));
  // Closing frees the window and its controller.
  bool gone = false;
  // The form is freed after Close by the event loop, so its end is learnt from the event; the
  // pointer itself may not be asked any more.
  ikkuna->OnDestroy = [&gone](TObject*) { gone = true; };
  ikkuna->Close();
  EXPECT_TRUE(PumpUntil([&] { return gone; }, 10000));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// A double click on a register opens one window; a register opens again
// beside its open window and after its windows are closed, each window
// with a name of its own.
TEST_F(LauncherTest, ARegisterOpensOncePerDoubleClickAndAgainAfterClosing) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  // Looked up anew at each call, because windows are opened and closed between the calls. The
  // result is a copy, so closing the windows while going through it does not disturb the loop.
  auto ikkunat = [] {
    std::vector<TCustomRekRuutu*> r;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* w = dynamic_cast<TCustomRekRuutu*>(Screen->Forms(i))) r.push_back(w);
    return r;
  };
  auto nimet = [&] {
    QStringList r;
    for (TCustomRekRuutu* w : ikkunat()) r << w->Name();
    // Sorted, so that the order in which the screen holds its forms does not matter.
    r.sort();
    return r;
  };
  ASSERT_EQ(f.RekLista->Items()->Strings(0), QStringLiteral("Opiskelijat"));
  // The clicks go to the middle of row 0 as mouse messages, since the difference between one click
  // and two is lost when the handler is called directly.
  const TPoint p = f.RekLista->ItemRect(0).CenterPoint();
  SendDblClick(f.RekLista, p.X, p.Y);
  // The double click holds two presses on the same row, and the second must not open
  // RekRuutu_OPPHENK_1.
  EXPECT_EQ(nimet(), QStringList{"RekRuutu_OPPHENK"});
  SendClick(f.RekLista, p.X, p.Y);
  EXPECT_EQ(nimet(), (QStringList{"RekRuutu_OPPHENK", "RekRuutu_OPPHENK_1"}));
  for (TCustomRekRuutu* w : ikkunat()) w->Close();
  EXPECT_TRUE(PumpUntil([&] { return ikkunat().empty(); }, 10000));
  SendClick(f.RekLista, p.X, p.Y);
  // With both windows gone the plain name is free again, so the new window is not numbered on from
  // the closed ones.
  EXPECT_EQ(nimet(), QStringList{"RekRuutu_OPPHENK"});
  for (TCustomRekRuutu* w : ikkunat()) w->Close();
  EXPECT_TRUE(PumpUntil([&] { return ikkunat().empty(); }, 10000));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// --- pushed messages and the timers --------------------------------------

// A register window that records the deletions it is told about.
struct TPoistot {
  std::vector<TIntegerArray> Kerrat;
};

TEST_F(LauncherTest, PushedMessagesReachTheClientTimerEndToEnd) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.LimitedUser, FDemo.LimitedPassword);
  ASSERT_NE(f.ClientTimer(), nullptr);
  // Ticks are stepped by hand.
  f.ClientTimer()->SetEnabled(false);
  QStringList tiedotteet;
  // Takes the place of showing the message to the user, so that no dialog stops the test.
  f.ClientTimer()->OnInfoViesti = [&](const QString& t) { tiedotteet << t; };
  ASSERT_TRUE(Texts(f.RekLista).isEmpty());

  // An info message: shown on a tick, one per tick.
  FakePushInfo(FServer, QStringLiteral("Palvelin käynnistetään uudelleen"));
  FakePushInfo(FServer, QStringLiteral("Toinen tiedote"));
  // The arrival cannot be timed, so the loop both runs events and ticks until two texts have come.
  // The comparison after it also holds them to the order in which they were sent.
  ASSERT_TRUE(PumpUntil([&] {
    f.ClientTimer()->TimerClick(nullptr);
    return tiedotteet.size() == 2;
  }, 30000));
  EXPECT_EQ(tiedotteet, (QStringList{QStringLiteral("Palvelin käynnistetään uudelleen"), QStringLiteral("Toinen tiedote")}));

  // Deleted cards: an open window of the register hears each card once.
  f.ApuRekLista->SetItemIndex(0);
  // The limited user's only auxiliary register is Kurssit, which is row 0.
  f.RekListaClick(f.ApuRekLista);
  TCustomRekRuutu* kurssit = nullptr;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* r = dynamic_cast<TCustomRekRuutu*>(Screen->Forms(i)); r && r->Rekisteri() &&
                                                                       r->Rekisteri()->RekNimi() == "KURSSIT")
      kurssit = r;
  ASSERT_NE(kurssit, nullptr);
  std::vector<TIntegerArray> kerrat;
  // Keeps each call separately, so the test sees both how many times the window was told and which
  // cards it was told of.
  kurssit->OnKorttiPoisto = [&](TCustomRekRuutu*, const TIntegerArray& k) { kerrat.push_back(k); };
  // Two pushes with card 2 in both: by the tick they have been gathered into one call with 1 and
  // 2.
  FakePushCardsDeleted(FServer, QStringLiteral("Kurssit"), {1, 2});
  FakePushCardsDeleted(FServer, QStringLiteral("Kurssit"), {2});
  // Another user's card changes, then a deletion elsewhere closes the row:
  // the session's handler takes the messages in order.
  FakePushCardChanged(FServer, QStringLiteral("Passwd"), 1);
  // Set on the session's message thread.
  std::atomic<bool> merkki{false};
  auto* talk = SelkarTalk();
  ASSERT_NE(talk, nullptr);
  // The session's own handler is kept and called first. Replacing it would cut off the path to the
  // client timer that the test is about.
  const auto vanhaPoisto = talk->OnKorttiPoisto;
  talk->OnKorttiPoisto = [&, vanhaPoisto](TKanta* k, const TIntegerArray& kortit) {
    vanhaPoisto(k, kortit);
    if (k->Nimi().compare(QStringLiteral("OptHenk"), Qt::CaseInsensitive) == 0) merkki = true;
  };
  // The last message serves as a marker. The session takes messages in order, so once this one has
  // been seen, the deletions and the card change before it have been handled too.
  FakePushCardsDeleted(FServer, QStringLiteral("OptHenk"), {9});
  ASSERT_TRUE(PumpUntil([&] { return merkki.load(); }, 30000));
  // The changed card was number 1, not the logged-in user's, so no new reading of rights is asked
  // for.
  EXPECT_FALSE(f.ClientTimer()->RefreshPending());
  f.ClientTimer()->TimerClick(nullptr);
  ASSERT_EQ(kerrat.size(), 1u);
  EXPECT_EQ(kerrat[0], (TIntegerArray{1, 2}));
  // A tick without new messages must not repeat the deletions already told.
  f.ClientTimer()->TimerClick(nullptr);
  EXPECT_EQ(kerrat.size(), 1u);

  // The user's own card changes with new rights: the rights are read
  // again on a tick and the launcher follows.
  const QByteArray luku("\x01\x02\x03", 3);
  // The new rights are on the server before the change is pushed, because the push carries no
  // rights: the client reads the group again when it hears of it. The right to opphenk is what is
  // new, and brings Opiskelijat into a list that was empty.
  FServer.State<TFakeCardStore>().Put(
      QStringLiteral("groups"), FDemo.LimitedGroup,
      {{1, "Kurssisihteerit"}, {1000, FakeDemoRights({{"kurssit", luku}, {"opphenk", luku}})}});
  FakePushCardChanged(FServer, QStringLiteral("Passwd"), FDemo.LimitedCard);
  ASSERT_TRUE(PumpUntil([&] {
    f.ClientTimer()->TimerClick(nullptr);
    return !Texts(f.RekLista).isEmpty();
  }, 30000));
  EXPECT_EQ(Texts(f.RekLista), QStringList{QStringLiteral("Opiskelijat")});
  EXPECT_FALSE(f.ClientTimer()->RefreshPending());

  // A change of one of the user's groups asks for the same.
  FakePushCardChanged(FServer, QStringLiteral("groups"), FDemo.LimitedGroup);
  // No tick is given here, so the request is seen waiting; above it had been used up by the tick
  // that read the rights.
  EXPECT_TRUE(PumpUntil([&] { return f.ClientTimer()->RefreshPending(); }, 30000));

  // The server ends the connection: the next tick closes the main screen,
  // which tells why.
  FakePushDisconnect(FServer, QStringLiteral("Palvelin suljettiin"));
  QString notice;
  QTimer dismiss;
  // The notice appears inside the tick below, which does not return until it is answered. This
  // timer runs from the same event loop, takes the text of the visible notice and accepts it;
  // without it the test would stand still there.
  QObject::connect(&dismiss, &QTimer::timeout, [&] {
    for (int i = 0; i < Application->ComponentCount(); ++i)
      if (auto* o = dynamic_cast<TOptionRequForm*>(Application->Components(i)); o && o->Visible()) {
        notice = o->Viesti->Text();
        o->Ok->Click();
      }
  });
  dismiss.start(20);
  ASSERT_TRUE(PumpUntil([&] {
    // The closing screen takes its timer along, so both are checked before the tick: f may not be
    // touched once FGone is set.
    if (!FGone && f.ClientTimer()) f.ClientTimer()->TimerClick(nullptr);
    return FGone;
  }, 30000));
  dismiss.stop();
  EXPECT_EQ(notice, QStringLiteral("Palvelin suljettiin"));
  // The form has destroyed itself, so the fixture must not delete it again.
  FForm = nullptr;
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(LauncherTest, ALossRecordedBeforeTheLoginDoesNotCloseTheScreen) {
  TInteractionScript script;
  WriteIni();
  TIsoPaaruutu& f = Open();
  // Recorded while the login window is open, after the form was made, so it is the login itself
  // that has to forget it.
  SetYhteysKatkesi(QStringLiteral("vanha katkos"));
  f.LoginName->SetText(FDemo.User);
  f.Passwd->SetText(FDemo.Password);
  f.Login->Click();
  ASSERT_EQ(f.PaaruutuMode(), prOnlySelkar);
  bool suljettu = false;
  // In place of closing the screen a flag is set, which the tick would do at once if the old loss
  // were still recorded.
  f.ClientTimer()->OnDisconnect = [&suljettu](TObject*) { suljettu = true; };
  f.ClientTimer()->TimerClick(nullptr);
  EXPECT_FALSE(suljettu);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(LauncherTest, MainTimerCountsWrapsAndRefreshesTheBarEveryHalfHour) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  f.PaaruutuTimer->SetEnabled(false);
  // One below the largest 32-bit signed value. The next tick starts again from 1 instead of
  // reaching that value, so the counter cannot overflow.
  f.SetTimerTickCounter(2147483646);
  f.PaaruutuTimerTimer(nullptr);
  EXPECT_EQ(f.TimerTickCounter(), 1);

  ASSERT_TRUE(f.MessagebarBackPanel->Visible());
  {
    std::lock_guard<std::mutex> hold(State().Mutex);
    // The notices vanish at the server alone. The bar goes on showing the old one until it is
    // refreshed, which makes the moment of the refresh visible.
    State().MessagebarItemsJson = "[]";
  }
  // The first tick makes 17 999 and leaves the bar as it is; the second makes 18 000 and asks the
  // server. Half an hour in 18 000 ticks is a tick of 100 ms.
  f.SetTimerTickCounter(17998);
  f.PaaruutuTimerTimer(nullptr);
  EXPECT_TRUE(f.MessagebarBackPanel->Visible());
  f.PaaruutuTimerTimer(nullptr);  // tick 18 000
  EXPECT_FALSE(f.MessagebarBackPanel->Visible());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(LauncherTest, ObjectQuotaWarnsOnceEachTimeItTurnsRed) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  // Unknown on this platform: the check is off.
  EXPECT_FALSE(f.GetUserObjectLimitReached());
  int32_t n = 0;
  // The number of objects is given by the test, in place of a platform that cannot tell it. The
  // limit set next turns the check on.
  f.UserObjectCount = [&n] { return n; };
  f.SetUserObjectLimit(10000);
  // With a limit of 10 000 the light is yellow from 8 000 and red from 9 000. The message comes on
  // turning red and not while staying there: 9 000 warns, 9 500 does not, and after a fall to 8
  // 500 the 9 100 warns again.
  struct {
    int32_t Count;
    TTrafficLight State;
    bool Message;
  } steps[] = {{7999, tlGreen, false}, {8000, tlYellow, false}, {9000, tlRed, true}, {9500, tlRed, false},
               {8500, tlYellow, false}, {9100, tlRed, true},  {100, tlGreen, false}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.Count);
    n = s.Count;
    // Queued just for the steps that are to warn, and checked in each step, so that a message
    // missing or coming a step late is traced to its count.
    if (s.Message) script.ExpectMessage(QStringLiteral("Liikaa avoimia rekisteri-ikkunoita"), IDOK);
    EXPECT_EQ(f.GetUserObjectLimitReached(), s.State == tlRed);
    EXPECT_EQ(f.UserObjectLimitState(), s.State);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
}

// --- message bar ------------------------------------------------------------

TEST(MessageBarQueueTest, MostCriticalFirstAndBrowsingWraps) {
  TMessageBarQueue q;
  // An empty queue answers with an item of type mbNone and tag 0, so a caller need not ask first
  // whether there are any.
  EXPECT_EQ(q.CurrentItem().ItemType, mbNone);
  EXPECT_EQ(q.CurrentItem().BtnTag, 0);
  // The items keep the order in which they were added: a is 0, b is 1 and c is 2. The reading
  // starts at the most critical one, the first of equals, which is b at position 1. Browsing then
  // goes by position, not by severity: b, c, and round to a; back from a it comes to c.
  q.Add(mbUnsentSMTP, mbsInfo, "a", "", "", "", -1);
  q.Add(mbKoskiErrors, mbsError, "b", "", "", "", -1);
  q.Add(mbKoskiErrors, mbsError, "c", "", "", "", -1);
  EXPECT_EQ(q.CurrentItem().Text, "b");
  EXPECT_EQ(q.CurrentPos(), 1);
  EXPECT_TRUE(q.Find(mbKoskiErrors));
  EXPECT_FALSE(q.Find(mbVardaErrors));
  q.NextItem();
  q.NextItem();
  EXPECT_EQ(q.CurrentItem().Text, "a");  // past the last: the first
  q.PrevItem();
  EXPECT_EQ(q.CurrentItem().Text, "c");  // before the first: the last
  // Clearing keeps the position; the next read clamps it.
  q.Clear();
  // The position is still 2 from c, while nothing is left to read. With d as the single item, that
  // position would be past the end if it were not brought back.
  EXPECT_EQ(q.MostCriticalType(), mbNone);
  q.Add(mbGenericWarning, mbsInfo, "d", "", "", "", -1);
  EXPECT_EQ(q.CurrentItem().Text, "d");
}

TEST_F(LauncherTest, MessageBarShowsBrowsesAndDisappears) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  // The demo server publishes one notice.
  ASSERT_TRUE(f.MessagebarBackPanel->Visible());
  // Panel 2 carries the text; panel 0 stands at the left and panel 1 holds the icon. The checks of
  // the picture below use the same numbers.
  EXPECT_EQ(f.MessageBar->Panels()->Items(2)->Text(), QStringLiteral("Palvelimen huoltokatko perjantaina klo 16"));
  EXPECT_EQ(f.HandleMessagebarBtn->Caption(), QStringLiteral("Lisätietoja"));
  EXPECT_FALSE(f.MessageBarNext->Visible());
  EXPECT_FALSE(f.MessageBarLkm->Visible());
  EXPECT_EQ(f.MessageBarIconName(), QStringLiteral("caution"));
  // The browse buttons carry the arrow pictures, no text.
  for (TButton* b : {f.MessageBarPrev, f.MessageBarNext}) {
    auto* bb = dynamic_cast<TBitBtn*>(b);
    ASSERT_NE(bb, nullptr);
    EXPECT_GT(bb->Glyph()->Width(), 0);
    EXPECT_EQ(bb->Caption(), QString());
  }
  {
    // The icon panel shows the warning picture, not only its background.
    TBitmap kuva;
    f.MessageBar->PaintTo(kuva);
    const QImage img = kuva.ToImage();
    const int vasen = f.MessageBar->Panels()->Items(0)->Width();
    // Counts clearly coloured pixels in the 16 columns where the icon starts. A grey or white
    // background has hardly any saturation, so more than 10 of them mean that a picture was drawn.
    int varilliset = 0;
    for (int x = vasen; x < vasen + 16 && x < img.width(); ++x)
      for (int y = 0; y < img.height(); ++y) {
        const QColor c = img.pixelColor(x, y);
        if (c.saturation() > 80) ++varilliset;
      }
    EXPECT_GT(varilliset, 10);
    // The picture stands 6 pixels below the panel's top.
    auto ylinRivi = [](const QImage& Kuva, int Vasen, int Leveys) {
      // Gives the topmost row with anything but white in the given columns, or -1 when all of it
      // is white.
      for (int y = 0; y < Kuva.height(); ++y)
        for (int x = Vasen; x < Vasen + Leveys && x < Kuva.width(); ++x)
          if (Kuva.pixelColor(x, y) != QColor(Qt::white)) return y;
      return -1;
    };
    // The same icon alone on white tells how many empty rows the picture itself has at its top. If
    // its first mark were on row 1, the bar's would be expected at the panel's top + 6 + 1, with
    // the 6 scaled to the screen.
    TBitmap ikoni(16, 16);
    ikoni.Canvas()->Brush()->SetColor(clWhite);
    ikoni.Canvas()->FillRect(TRect{0, 0, 16, 16});
    DrawSystemIcon(*ikoni.Canvas(), 0, 0, IDI_EXCLAMATION, 16);
    const int ikoninYlin = ylinRivi(ikoni.ToImage(), 0, 16);
    // The -1 of a blank picture would shift the expected row by one instead of showing that no
    // icon was drawn.
    ASSERT_GE(ikoninYlin, 0);
    const TRect paneeli = f.MessageBar->PanelRect(1);
    EXPECT_EQ(ylinRivi(img, paneeli.Left, 16), paneeli.Top + ScaleByDpi(6) + ikoninYlin);
  }
  const int korkeusBaarilla = f.SelkarToiminnotPanel->Height();
  // Its button opens the long text above the bar and closes it again.
  syote::Klikkaa(f.HandleMessagebarBtn);
  // The bubble is the control that also explains the login warnings. Here it has no pointer,
  // stands with its lower edge on the bar's top, and is 2 pixels in from the bar at both ends.
  TSpeechBubbleControl* kupla = f.FLoginWarningInfo;
  EXPECT_TRUE(kupla->Visible());
  EXPECT_EQ(kupla->Text(), QStringLiteral("Palvelu ei ole käytettävissä klo 16-18."));
  EXPECT_EQ(kupla->BubbleDirection(), bdNone);
  EXPECT_EQ(kupla->Top() + kupla->Height(), f.MessagebarBackPanel->Top());
  EXPECT_EQ(kupla->Left(), f.MessagebarBackPanel->Left() + 2);
  EXPECT_EQ(kupla->Width(), f.MessagebarBackPanel->Width() - 4);
  EXPECT_EQ(kupla->Height(), kupla->MaxHeight()) << "as high as its text";
  syote::Klikkaa(f.HandleMessagebarBtn);
  EXPECT_FALSE(kupla->Visible());

  {
    std::lock_guard<std::mutex> hold(State().Mutex);
    // Two notices without a long text. The server has them at once, but the bar learns of them
    // only from the refresh below.
    State().MessagebarItemsJson = R"([{"text":"eka","info":""},{"text":"toka","info":""}])";
  }
  f.UpdateMessagebarBtn->Click();
  EXPECT_TRUE(f.MessageBarNext->Visible());
  EXPECT_EQ(f.MessageBarLkm->Caption(), QStringLiteral("1/2"));
  {
    // The counter covers no icon: it stands just left of the action button,
    // also when the window grows.
    const auto lkm = [&f] {
      // Measured again at each call, since the counter moves when the window is widened.
      return QRect(f.MessageBarLkm->Left(), f.MessageBarLkm->Top(), f.MessageBarLkm->Width(),
                   f.MessageBarLkm->Height());
    };
    const QRect ikoni(f.MessageBar->Panels()->Items(0)->Width(), 0, f.MessageBar->Panels()->Items(1)->Width(),
                      f.MessageBar->Height());
    EXPECT_FALSE(lkm().intersects(ikoni));
    EXPECT_LT(lkm().right(), f.HandleMessagebarBtn->Left());
    // The lower limit keeps the counter beside the button: it may start at most three of its own
    // widths to the left. Being merely left of the button would also be true at the far end of the
    // bar.
    EXPECT_GT(lkm().left(), f.HandleMessagebarBtn->Left() - 3 * lkm().width());
    f.SetWidth(f.Width() + 120);
    EXPECT_LT(lkm().right(), f.HandleMessagebarBtn->Left());
    EXPECT_GT(lkm().left(), f.HandleMessagebarBtn->Left() - 3 * lkm().width());
  }
  f.MessageBarNext->Click();
  EXPECT_EQ(f.MessageBarLkm->Caption(), QStringLiteral("2/2"));
  EXPECT_EQ(f.MessageBar->Panels()->Items(2)->Text(), QStringLiteral("toka"));
  // Forward from 2/2 comes round to 1/2, and the step back after it comes round the other way to
  // the last notice.
  f.MessageBarNext->Click();
  EXPECT_EQ(f.MessageBarLkm->Caption(), QStringLiteral("1/2"));
  f.MessageBarPrev->Click();
  EXPECT_EQ(f.MessageBar->Panels()->Items(2)->Text(), QStringLiteral("toka"));

  // No notices: the bar goes and the launcher grows into its room.
  {
    std::lock_guard<std::mutex> hold(State().Mutex);
    State().MessagebarItemsJson = "[]";
  }
  f.UpdateMessagebarBtn->Click();
  EXPECT_FALSE(f.MessagebarBackPanel->Visible());
  EXPECT_GT(f.SelkarToiminnotPanel->Height(), korkeusBaarilla);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(LauncherTest, OldServersAreNotAskedForNotices) {
  // The version has to be set before the login, where the client learns it. The fake still holds
  // its one notice, so a hidden bar shows that it was not asked for.
  FServer.SetServerVersion(29, 83, "4.65.2.1", "Demokaupunki");
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  EXPECT_TRUE(FServer.RequestsFor("MBAR").empty());
  EXPECT_FALSE(f.MessagebarBackPanel->Visible());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// --- modes and layout -------------------------------------------------------

// With the log-out button the logged-in window has no Close in its system
// menu, in every mode after the login.
TEST_F(LauncherTest, TheLogOutButtonTakesTheCloseAway) {
  TInteractionScript script;
  WriteIni(QStringLiteral("[Login]\nLogOutButton=1\n"));
  TIsoPaaruutu& f = Open();
  f.LoginName->SetText(FDemo.User);
  f.Passwd->SetText(FDemo.Password);
  f.Login->Click();
  ASSERT_EQ(f.PaaruutuMode(), prOnlySelkar);
  EXPECT_FALSE(f.BorderIcons().Contains(biSystemMenu));
  // Checked in a second mode too, because a change of mode sets the form up again and could bring
  // the system menu back.
  f.SetPaaruutuMode(prSelkarVakri);
  EXPECT_FALSE(f.BorderIcons().Contains(biSystemMenu));
}

TEST_F(LauncherTest, ModesSizeTheFormAndShareTheWidth) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  const int L = f.SelkarToiminnotPanel->Left();
  ASSERT_EQ(L, 10);
  // Room for two columns of 275 and a margin on both sides: 2 x 275 + 2 x 10 = 570.
  EXPECT_GE(f.ClientWidth(), 2 * 275 + 2 * L);
  EXPECT_GE(f.ClientHeight(), 640);
  EXPECT_EQ(f.Constraints().MinHeight(), 640);
  EXPECT_EQ(f.SelkarToiminnotPanel->Width(), f.ClientWidth() - 2 * L);
  EXPECT_FALSE(f.VakriLabelPanel->Visible());

  // The form is taken through the modes in turn, so panels shown by one mode have to be hidden by
  // the next, not just left as a new form has them.
  struct {
    TPaaruutuMode Mode;
    bool Login, Launcher, VakriLogin, VakriLauncher, VakriLabel;
  } modes[] = {{prSelkar_VakriLogin, false, true, true, false, true},
               {prSelkarVakri, false, true, false, true, true},
               {prOnlySelkar, false, true, false, false, false}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.Mode);
    f.SetPaaruutuMode(m.Mode);
    EXPECT_EQ(f.SelkarLoginPanel->Visible(), m.Login);
    EXPECT_EQ(f.SelkarToiminnotPanel->Visible(), m.Launcher);
    EXPECT_EQ(f.VakriLoginPanel->Visible(), m.VakriLogin);
    EXPECT_EQ(f.VakriToiminnotPanel->Visible(), m.VakriLauncher);
    EXPECT_EQ(f.VakriLabelPanel->Visible(), m.VakriLabel);
  }
  EXPECT_EQ(f.VersioLabel->Caption(), QStringLiteral("multiSelkar ") + ShortVersionText(f.Settings().ClientVersionText));

  // Side by side: the width beyond 771 pixels goes one third to the
  // registry launcher.
  f.SetPaaruutuMode(prSelkarVakri);
  // The two widths make 613 + 457 = 1070, which is the 1100 less three margins of 10. The
  // timetabling launcher starts at 20 + 613 + 4 = 637. The handler is called directly so that the
  // layout is done for this size before it is measured.
  f.SetClientSize(1100, 700);
  f.FormResize(nullptr);
  EXPECT_EQ(f.SelkarToiminnotPanel->Width(), 613);
  EXPECT_EQ(f.VakriToiminnotPanel->Width(), 457);
  EXPECT_EQ(f.VakriToiminnotPanel->Left(), 2 * L + 613 + 4);
  EXPECT_EQ(f.VakriLabel->Caption(), QStringLiteral("Vakri ") + ShortVersionText(f.Settings().VakriVersionText));

  // Re-entering the mode changes nothing; the re-layout command redoes it.
  f.VakriLabelPanel->SetVisible(false);
  // The panel was hidden by hand as a mark: had the layout been done again, it would be visible.
  // The command after it does lay out again, though the mode is the same.
  f.SetPaaruutuMode(prSelkarVakri);
  EXPECT_FALSE(f.VakriLabelPanel->Visible());
  f.mnuKalusta->Click();
  EXPECT_TRUE(f.VakriLabelPanel->Visible());

  // Back to the login mode: no minimum size.
  f.SetPaaruutuMode(prLoginSelkar);
  // A minimum left over from the launcher would keep the login window from shrinking to its own
  // size.
  EXPECT_EQ(f.Constraints().MinWidth(), 0);
  EXPECT_EQ(f.Constraints().MinHeight(), 0);
  EXPECT_EQ(f.VersioLabel->Caption(), QStringLiteral("Selkar kirjautuminen"));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// On a screen of 144 dpi the small offsets of the layout grow with the
// rest: 2, 4, 6 and 10 design pixels are 3, 6, 9 and 15.
TEST_F(LauncherTest, SideBySideOffsetsAreScaledWithTheScreen) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  // The resolution holds until the end of the test and is set before the mode is entered, as the
  // layout then scales its measures. They are scaled one by one with the fraction dropped, 15 to
  // 22 and 9 to 13, which is why the box below is 131 high and not 89 x 1.5.
  TScreenPixelsScope dpi(144);
  f.SetPaaruutuMode(prSelkarVakri, f.mnuKalusta);
  f.SetClientSize(1800, 1000);
  f.FormResize(nullptr);
  const int L = f.SelkarToiminnotPanel->Left();
  const int rek = f.SelkarToiminnotPanel->Width();
  EXPECT_EQ(f.VakriToiminnotPanel->Left(), 2 * L + rek + 6);
  EXPECT_EQ(f.VakriLoginPanel->Left(), f.VakriToiminnotPanel->Left() - 9);
  EXPECT_EQ(f.VakriLabelPanel->Left(), f.VakriToiminnotPanel->Left());
  EXPECT_EQ(f.VakriLabelPanel->Left() + f.VakriLabelPanel->Width(), f.ClientWidth() - 15);
  // Four lines of the registers box: 27 + 4 x 22 + 13 and the 2 as 3.
  EXPECT_EQ(f.RekGroupBox->Height(), 131);
  // The message bar's bubble stands 2 in from the bar and 4 narrower.
  ASSERT_TRUE(f.MessagebarBackPanel->Visible());
  syote::Klikkaa(f.HandleMessagebarBtn);
  ASSERT_TRUE(f.FLoginWarningInfo->Visible());
  EXPECT_EQ(f.FLoginWarningInfo->Left(), f.MessagebarBackPanel->Left() + 3);
  EXPECT_EQ(f.FLoginWarningInfo->Width(), f.MessagebarBackPanel->Width() - 6);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// The login sub-panel stands 8 pixels below the school field's place, the
// field shown or not.
TEST_F(LauncherTest, TheLoginSubPanelStandsBelowTheSchoolField) {
  // With a school given in the settings the field is hidden but keeps its place, so the position
  // of the sub-panel is the same sum in both cases.
  struct {
    const char* Ini;
    bool Shown;
  } cases[] = {{"", true}, {"[Login]\nSchool=7\n", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Ini);
    TInteractionScript script;
    WriteIni(QString::fromLatin1(c.Ini));
    TIsoPaaruutu& f = Open();
    EXPECT_EQ(f.FKouluLista->Visible(), c.Shown);
    EXPECT_EQ(f.SubPanelLoginData->Top(), f.FKouluLista->Top() + f.FKouluLista->Height() + 8);
    // The login panel ends where its sub-panel ends, with no empty room below.
    EXPECT_EQ(f.SelkarLoginPanel->Height(), f.SubPanelLoginData->Top() + f.SubPanelLoginData->Height());
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    delete FForm;
    FForm = nullptr;
    FGone = false;
  }
}

TEST_F(LauncherTest, RegisterBoxesShrinkToTheirLinesWithinLimits) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.AdminUser, FDemo.AdminPassword);
  // The height of a box of four lines: 18 above them, 15 for a line, 9 below and 2 more, or 89 in
  // all. It is also the least a box may have.
  const int need4 = 18 + 15 * 4 + 9 + 2;
  const int d = 10;
  // Three maintenance registers: the box is still four lines high.
  ASSERT_EQ(f.YllapitoLista->Items()->Count(), 3);
  // Both boxes stand in the same column, with the auxiliary registers between them taking what is
  // left.
  EXPECT_EQ(f.RekGroupBox->Height(), need4);
  EXPECT_EQ(f.YllapitoGroupBox->Height(), need4);
  EXPECT_EQ(f.ApuRekGroupBox->Top(), need4 + d);
  // The left column has three boxes and so two gaps. With a panel 600 high, G is 580 and the
  // middle box gets 580 - 2 x 89 = 402.
  const int G = f.SelkarToiminnotPanel->Height() - 2 * d;
  EXPECT_EQ(f.ApuRekGroupBox->Height(), G - 2 * need4);
  // Ten functions: as many lines as fit in 30 % of the right column.
  const int H = G + d;
  // The right column has two boxes and a single gap, hence H = G + d. Ten lines would need 179,
  // but no more than 30 % of H is given, and no less than 89. With H at 555 the share is 166.5,
  // cut to 166, which is within both limits.
  EXPECT_EQ(f.ToimintoGroupBox->Height(), std::max(need4, std::min(static_cast<int>(H * 0.3), 18 + 150 + 9 + 2)));
  EXPECT_EQ(f.ToimintoGroupBox->Top(), f.MuutRekGroupBox->Height() + d);
  EXPECT_EQ(f.MuutRekGroupBox->Left(), 20 + (f.SelkarToiminnotPanel->Width() - 20) / 2);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// The warning icons are 12 x 12 and stand on the right end of their field;
// the timetabling one stays there when its panel and field widen.
TEST_F(LauncherTest, WarningIconsFollowTheRightEndOfTheirField) {
  WriteIni();
  TInteractionScript script;
  TIsoPaaruutu& f = Open();
  // One check serves both icons, each with the field it belongs to; the position is counted from
  // the field, so moving a field does not break the test.
  const std::pair<TImage*, TEdit*> pairs[] = {{f.FLoginWarningIcon, f.SrvIp},
                                              {f.FLoginWarningVakriIcon, f.VakriServerEdit}};
  for (const auto& [ikoni, kentta] : pairs) {
    SCOPED_TRACE(ikoni->Name().toStdString());
    EXPECT_EQ(ikoni->Width(), ScaleByDpi(12));
    EXPECT_EQ(ikoni->Height(), ScaleByDpi(12));
    EXPECT_EQ(ikoni->Left() + ikoni->Width(), kentta->Left() + kentta->Width());
    // The icon stands on the field's upper edge, not over its text.
    EXPECT_EQ(ikoni->Top() + ikoni->Height(), kentta->Top());
  }
  // The field widens with its panel, and the icon has to keep to its right end without the layout
  // being called by the test.
  f.VakriLoginPanel->SetWidth(f.VakriLoginPanel->Width() + 120);
  EXPECT_EQ(f.FLoginWarningVakriIcon->Left() + f.FLoginWarningVakriIcon->Width(),
            f.VakriServerEdit->Left() + f.VakriServerEdit->Width());
}

// The icons are pictures of the system's warning icon, drawn on their
// panel; a click where the registry one stands opens the bubble and the
// next one closes it.
TEST_F(LauncherTest, WarningIconsShowTheSystemWarningIconAndOpenTheBubble) {
  WriteIni();
  TInteractionScript script;
  TIsoPaaruutu& f = Open();
  const int koko = ScaleByDpi(12);
  // Draws the expected picture: the system's icon at the given size on the given background. The
  // background matters because the icon has transparent parts. Converting to a format without
  // alpha leaves the visible colours to compare.
  auto merkki = [koko](TColor Tausta) {
    TBitmap kuva(koko, koko);
    kuva.Canvas()->Brush()->SetColor(Tausta);
    kuva.Canvas()->FillRect(TRect{0, 0, koko, koko});
    EXPECT_TRUE(DrawSystemIcon(*kuva.Canvas(), 0, 0, IDI_EXCLAMATION, koko));
    return kuva.ToImage().convertToFormat(QImage::Format_RGB32);
  };
  for (TImage* ikoni : {f.FLoginWarningIcon, f.FLoginWarningVakriIcon}) {
    SCOPED_TRACE(ikoni->Name().toStdString());
    EXPECT_EQ(ikoni->Cursor(), crHandPoint);
    ASSERT_NE(ikoni->Picture()->Graphic(), nullptr);
    EXPECT_EQ(ikoni->Picture()->Graphic()->ToImage().convertToFormat(QImage::Format_RGB32),
              merkki(ikoni->Parent()->Color()));
  }
  // A numeric address is what makes the icon visible; without it the panel would be painted with
  // no icon to find.
  f.SrvIp->SetText(QStringLiteral("10.0.0.5"));
  TImage* ikoni = f.FLoginWarningIcon;
  ASSERT_TRUE(ikoni->Visible());
  // The panel as it is painted shows the icon where the control stands.
  TBitmap paneeli;
  f.SelkarLoginPanel->PaintTo(paneeli);
  EXPECT_TRUE(paneeli.ToImage().save(testsupport::RenderPath(QStringLiteral("LoginWarningIcon.png"))));
  // The picture is cut from the painted panel at the icon's place, so this covers the position and
  // the background, where the check above covered just the image held by the control.
  EXPECT_EQ(paneeli.ToImage().copy(ikoni->Left(), ikoni->Top(), koko, koko).convertToFormat(QImage::Format_RGB32),
            merkki(f.SelkarLoginPanel->Color()));
  const int x = ikoni->Left() + ikoni->Width() / 2;
  const int y = ikoni->Top() + ikoni->Height() / 2;
  // The click goes to the panel at the icon's middle, not to the icon, as a user's click arrives
  // at the window the icon is drawn on and has to be passed on from there.
  syote::Klikkaa(f.SelkarLoginPanel, x, y);
  EXPECT_TRUE(f.FLoginWarningInfo->Visible());
  // The bubble is shared with the message bar, so it has to be moved to the login panel when it is
  // opened here.
  EXPECT_EQ(f.FLoginWarningInfo->Parent(), f.SelkarLoginPanel);
  syote::Klikkaa(f.SelkarLoginPanel, x, y);
  EXPECT_FALSE(f.FLoginWarningInfo->Visible());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(LauncherTest, NumericAddressesAreWarnedAboutOutsideAdminMode) {
  WriteIni();
  TInteractionScript script;
  TIsoPaaruutu& f = Open();
  struct {
    TEdit* Field;
    TImage* Icon;
    QString Text;
    bool Admin, Warned;
  } cases[] = {
      {f.SrvIp, f.FLoginWarningIcon, "10.0.0.5", false, true},
      {f.SrvIp, f.FLoginWarningIcon, "selkar.koulu.fi", false, false},
      {f.SrvIp, f.FLoginWarningIcon, "256.1.1.1", false, false},
      {f.VakriServerEdit, f.FLoginWarningVakriIcon, "192.168.1.20", false, true},
      {f.SrvIp, f.FLoginWarningIcon, "10.0.0.5", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text.toStdString());
    // Set before the text, since it is the change of the text that runs the check.
    f.Settings().AdminMode = c.Admin;
    c.Field->SetText(c.Text);
    // Colour, hint and icon go together: a field that is not warned about has to be back to white
    // and without the hint, also right after a case that was.
    EXPECT_EQ(c.Field->Color(), c.Warned ? static_cast<TColor>(0x00D0CCFF) : clWhite);
    EXPECT_EQ(c.Field->Hint(), c.Warned ? QStringLiteral("Yhteyttä IP-osoitteella ei suositella") : QString());
    EXPECT_EQ(c.Icon->Visible(), c.Warned);
  }
  // The icon opens the explanation under the field and closes it again.
  f.Settings().AdminMode = false;
  f.SrvIp->SetText(QStringLiteral("10.0.0.5"));
  syote::Klikkaa(f.FLoginWarningIcon);
  TSpeechBubbleControl* kupla = f.FLoginWarningInfo;
  EXPECT_TRUE(kupla->Visible());
  EXPECT_TRUE(kupla->Text().startsWith(QStringLiteral("Kirjautumisosoite vaikuttaa olevan")));
  // A speech bubble pointing up at the field, with the warning icon, as
  // high as its text.
  EXPECT_EQ(kupla->BubbleDirection(), bdTop);
  ASSERT_NE(kupla->IconImage(), nullptr);
  EXPECT_TRUE(kupla->IconImage()->Visible());
  EXPECT_EQ(kupla->Top(), f.SrvIp->Top() + f.SrvIp->Height());
  EXPECT_EQ(kupla->Left(), f.SrvIp->Left());
  // The bubble starts at the address field's left edge and ends 5 pixels before the right end of
  // the port field, so it covers the width of both.
  EXPECT_EQ(kupla->Left() + kupla->Width(), f.SrvPort->Left() + f.SrvPort->Width() - 5);
  EXPECT_EQ(kupla->Height(), kupla->MaxHeight());
  syote::Klikkaa(kupla);
  EXPECT_FALSE(kupla->Visible()) << "a click on the bubble closes it";
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// A dotted address: four parts of one to three ASCII digits, each at most
// 255, around blanks at either end; anything else is a name.
TEST(LauncherAddressTest, FourDottedNumbersUpTo255AreAnIpv4Address) {
  const struct {
    const char16_t* Text;
    bool Address;
  } cases[] = {
      {u"10.0.0.5", true},          {u"255.255.255.255", true}, {u"0.0.0.0", true},
      {u"  192.168.1.20\t", true},  {u"001.002.003.004", true}, {u"1.2.3.4\n", true},
      {u"256.1.1.1", false},        {u"1.2.3.256", false},      {u"1.2.300.4", false},
      {u"1234.1.1.1", false},       {u"1.2.3.0004", false},     {u"1.2.3", false},
      {u"1.2.3.4.5", false},        {u"1..2.3", false},         {u".1.2.3", false},
      {u"1.2.3.", false},           {u"1.2.3.4 x", false},      {u"1. 2.3.4", false},
      {u"", false},                 {u"selkar.koulu.fi", false}, {u"\u0661.2.3.4", false},
      {u"\uff11.2.3.4", false},     {u"-1.2.3.4", false},       {u"1,2,3,4", false},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf16(c.Text);
    EXPECT_EQ(OnIpv4Osoite(text), c.Address) << text.toStdString();
  }
}

TEST_F(LauncherTest, LocalisingResetsTheQuickSearches) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  f.Pikahaku->SetText(QStringLiteral("kurs"));
  // The texts are set again on the form as it stands, so a search begun in the old language is
  // emptied and its hint comes back into view.
  f.LokalisoiTekstit();
  EXPECT_EQ(f.Pikahaku->Text(), QString());
  EXPECT_EQ(f.Pikahaku->TextHint(), QStringLiteral("Hae   "));
  EXPECT_EQ(f.VakriPikaHaku->TextHint(), QStringLiteral("Hae   "));
  EXPECT_EQ(f.MessageBarPrev->Hint(), QStringLiteral("Edellinen viesti"));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// The registers behind study records open with their own controllers.
TEST_F(LauncherTest, StudyRecordLinkRegistersOpenWithTheirControllers) {
  // The registers of this test are not in the plain demo data, so they are added before the login,
  // when the client gets its list of registers.
  InstallFakeDemoOppLisa(FServer);
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  struct Tapaus {
    const char* Nimi;
    // A cast needs its class when the code is compiled, so each case brings its own check instead
    // of a class name to compare.
    std::function<bool(TRekRuutu*)> Luokka;
  };
  const Tapaus tapaukset[] = {
      {"suornaytot", [](TRekRuutu* r) { return dynamic_cast<TOppNayttoRekRuutu*>(r) != nullptr; }},
      {"suortopit", [](TRekRuutu* r) { return dynamic_cast<TOppTopRekRuutu*>(r) != nullptr; }},
      {"suorhyvluvut", [](TRekRuutu* r) { return dynamic_cast<TOppHyvLukuRekRuutu*>(r) != nullptr; }},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Opened by name as a link would do it, with no cards to open, since these registers need not
    // be in the user's launcher lists.
    f.AvaaRekisteri(nullptr, QString::fromLatin1(t.Nimi), QStringLiteral("Suoritukset"), QByteArray(), 1);
    TCustomRekRuutu* ikkuna = nullptr;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* r = dynamic_cast<TCustomRekRuutu*>(Screen->Forms(i)))
        if (r->Rekisteri() && r->Rekisteri()->RekNimi() == QString::fromLatin1(t.Nimi).toUpper()) ikkuna = r;
    ASSERT_NE(ikkuna, nullptr);
    EXPECT_TRUE(t.Luokka(ikkuna->Rekisteri()));
    // The window is deleted at once rather than closed and waited for. Running the pending events
    // after it keeps leftovers of this window out of the next case.
    ikkuna->SetForceClose(true);
    delete ikkuna;
    Application->ProcessMessages();
  }
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

}  // namespace
