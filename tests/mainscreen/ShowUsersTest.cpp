// The logged-in users window against the fake registry server: rows and
// idle times, refreshes that keep a pending choice, messages and
// disconnects by the rights of the user.
#include "mainscreen/ShowUsers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QCursor>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "platform/DateTime.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/Timers.h"
#include "record/multi.h"
#include "session/SessionTestFixture.h"
#include "session/clioikeudet.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryKayttajat.h"
#include "support/KayttajanSyote.h"
#include "support/TestSupport.h"

namespace showuserstest {

using TKayttaja = TFakeRegistryKayttajat::TKayttaja;

// 15.12.2026 12:00 local time.
TDateTime ShowUsersNyt() { return EncodeDateTime(2026, 12, 15, 12, 0, 0, 0); }

// Builds the rights value for a group's card: the field name and then the right numbers, each part
// wrapped by Len16. The numbers are stored as one raw byte each, so {6, 8} gives a two-byte second
// part and an empty list gives an empty one.
QByteArray ShowUsersOikeudet(std::initializer_list<int> ids) {
  QByteArray oikeudet;
  for (int id : ids) oikeudet += static_cast<char>(id);
  return fakeserver::Len16("muutoikeudet") + fakeserver::Len16(oikeudet);
}

// Every test starts with the same four users, and the tests refer to them by row: 0 is the
// session's own client, 1 is {A}, 2 is {B} with no activity time, and 3 has a time but no client
// id. Changing their order or ids changes what most of the tests below check.
class ShowUsersTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    // The clock is fixed before any window opens, because the expected idle times are worked out
    // from 12:00.
    SetNowFunction(&ShowUsersNyt);
    Connect(false);
    savetest::UseRegisters(FKannat, {"Passwd", "groups"});
    FFake = std::make_unique<TFakeRegistryKayttajat>(FServer);
    // The first row takes its id from FTalk, so the connection must exist by now. That id is what
    // lets the list mark the user's own row with an asterisk.
    FFake->SetKayttajat({
        {FTalk->ClientId(), QStringLiteral("Minä"), QStringLiteral("10.0.0.1"), QStringLiteral("2026-12-15T11:59:30.000")},
        {QStringLiteral("{A}"), QStringLiteral("Maija"), QStringLiteral("10.0.0.2"),
         QStringLiteral("2026-12-13T09:00:00.250")},
        {QStringLiteral("{B}"), QStringLiteral("Pekka"), QStringLiteral("10.0.0.3"), QString()},
        {QString(), QStringLiteral("Palvelu"), QStringLiteral("10.0.0.4"), QStringLiteral("2026-12-15T10:45:00.000")},
    });
  }
  void TearDown() override {
    // The window goes first, while the fixed clock and the session it uses still exist. The script
    // is checked after that, so a dialog that was expected but never opened fails the test.
    delete UserListForm();
    Application->ProcessMessages();
    ResetNowFunction();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    TSessionFixture::TearDown();
  }
  // Gives the logged-in user exactly these rights, through a group: user card 12 links to group
  // card 3, whose field 1000 holds them. Both cards must be stored before ReadOikeudet, which
  // reads the rights from them.
  void Oikeudet(std::initializer_list<int> ids) {
    TClientOikeudet* oik = FTalk->Oikeudet();
    oik->SetLoggedUser(12);
    FStore->Put("Passwd", 12, {{7, "Maija"}, {10, TLinkMulti::ToMulti({3})}});
    FStore->Put("groups", 3, {{1, "ryhmä"}, {1000, ShowUsersOikeudet(ids)}});
    oik->ReadOikeudet();
  }
  TUserListForm& Nayta() {
    NaytaKayttajat(nullptr);
    EXPECT_NE(UserListForm(), nullptr);
    return *UserListForm();
  }
  std::vector<QString> Rivit(TUserListForm& f) {
    std::vector<QString> r;
    for (int i = 0; i < f.UserList->Count(); ++i) r.push_back(f.UserList->Items()->Get(i));
    return r;
  }
  // The fake server logs list requests and disconnects in the same record. A disconnect carries a
  // client id and a plain list request an empty one, so only the empty ones are counted.
  size_t Listahakuja() {
    size_t n = 0;
    for (const QString& id : FFake->Pudotukset()) n += id.isEmpty() ? 1 : 0;
    return n;
  }

  TInteractionScript FScript;
  std::unique_ptr<TFakeRegistryKayttajat> FFake;
};

TEST(ShowUsersTauko, IdleTimeInDaysHoursAndMinutes) {
  struct TCase {
    const char* Nimi;
    double Ero;
    const char* Teksti;
  };
  // Ero is a difference in days, so 65.0 / 1440 is 65 minutes and shows as 1:05, while 2 + 3.0 /
  // 24 shows as 2d 3:00. Less than a minute shows nothing, and neither does a negative difference,
  // where the last activity is later than now.
  const TCase cases[] = {
      {"2 days 3 hours", 2 + 3.0 / 24, "2d 3:00"},
      {"30 seconds", 30.0 / 86400, ""},
      {"1 hour 5 minutes", 65.0 / 1440, "1:05"},
      {"exactly one day", 1.0, "0:00"},
      {"3 days sharp", 3.0, "3d "},
      {"clock ahead of now", -0.5, ""},
  };
  const TDateTime nyt = ShowUsersNyt();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Nimi);
    EXPECT_EQ(KayttajanTaukoTeksti(nyt, nyt - c.Ero), QString::fromUtf8(c.Teksti));
  }
  // A zero time means that no activity is known. It must give an empty text, not a count of days
  // from the start of the calendar.
  EXPECT_EQ(KayttajanTaukoTeksti(nyt, 0.0), QString());
}

TEST_F(ShowUsersTest, RowsShowNameAddressAndIdleTime) {
  TUserListForm& f = Nayta();
  EXPECT_TRUE(f.Visible());
  EXPECT_TRUE(f.UserListTimer->Enabled());
  EXPECT_EQ(f.UserListTimer->Interval(), 10000u);
  EXPECT_EQ(f.UserList->PopupMenu(), f.KickPopup);
  EXPECT_TRUE(f.UserList->MultiSelect());
  EXPECT_EQ(f.RefreshList->Caption(), QStringLiteral("Päivitä"));
  EXPECT_EQ(f.SendMessage->Caption(), QStringLiteral("Lähetä viesti"));
  EXPECT_EQ(f.KickUser->Caption(), QStringLiteral("Katkaise yhteys"));
  EXPECT_TRUE(f.KickPopup->Items()->Items(2)->IsLine());
  EXPECT_FALSE(f.SendMessage->Enabled());
  EXPECT_FALSE(f.KickUser->Enabled());
  // Maija's last activity is 2 days, 2 hours and 59 minutes and 59.75 seconds ago; the minutes are
  // cut, not rounded, hence 2:59. The user's own 30 seconds and Pekka's missing time both leave
  // the idle part empty, but the two spaces before it stay.
  const std::vector<QString> odotettu = {
      QStringLiteral("Minä [10.0.0.1]*  "),
      QStringLiteral("Maija [10.0.0.2]  2d 2:59"),
      QStringLiteral("Pekka [10.0.0.3]  "),
      QStringLiteral("Palvelu [10.0.0.4]  1:15"),
  };
  EXPECT_EQ(Rivit(f), odotettu);
  // The number is the entry's place in the server's list. It equals the row here only because
  // every entry became a row.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.UserList->GetNum(i), i);
  EXPECT_EQ(f.UserList->GetTunniste(1)->StrTunniste, QStringLiteral("{A}"));
  EXPECT_EQ(f.Caption(), QStringLiteral("Selkarin käyttäjät (4)"));
  Application->ProcessMessages();
  EXPECT_TRUE(f.Widget()->grab().toImage().save(testsupport::RenderPath(QStringLiteral("ShowUsers.png"))));
}

TEST_F(ShowUsersTest, APendingChoiceIsNeverSweptAway) {
  TUserListForm& f = Nayta();
  f.UserList->SetSelected(1, true);
  // The same reply again: nothing rebuilt, the selection stays.
  f.TaytaKayttajaLista(QString::fromUtf8(FFake->KayttajaJson()));
  EXPECT_TRUE(f.UserList->Selected(1));

  // The server's list now differs from the one shown, so a refresh that slipped through would be
  // seen in the rows as well as in the request count.
  FFake->SetKayttajat({{QStringLiteral("{C}"), QStringLiteral("Uusi"), QStringLiteral("10.0.0.9"), QString()}});
  const size_t ennen = Listahakuja();
  // The timer's handler is called directly instead of waiting ten seconds. Both the timer and the
  // button must hold back while a row is chosen.
  f.UserListTimerTimer(f.UserListTimer);
  f.RefreshList->Click();
  EXPECT_EQ(Listahakuja(), ennen) << "no request while a row is chosen";
  EXPECT_EQ(f.UserList->Count(), 4);
  EXPECT_TRUE(f.UserList->Selected(1));

  // With the choice gone, the next tick sends exactly one request and the new list replaces all
  // four rows.
  f.UserList->SetSelected(1, false);
  f.UserListTimerTimer(f.UserListTimer);
  EXPECT_EQ(Listahakuja(), ennen + 1);
  EXPECT_EQ(Rivit(f), std::vector<QString>{QStringLiteral("Uusi [10.0.0.9]  ")});
  EXPECT_EQ(f.Caption(), QStringLiteral("Selkarin käyttäjät (1)"));

  // Empty and broken replies leave the list as it is.
  for (const char* vastaus : {"", "{\"users\":[{\"id\":", "[1,2]", "{\"muut\":[]}"}) {
    // The four replies fail in different ways: nothing at all, JSON cut short, an array instead of
    // an object, and an object without users.
    SCOPED_TRACE(vastaus);
    f.TaytaKayttajaLista(QString::fromUtf8(vastaus));
    EXPECT_EQ(Rivit(f), std::vector<QString>{QStringLiteral("Uusi [10.0.0.9]  ")});
  }
}

TEST_F(ShowUsersTest, ARowKeepsItsPositionInTheServersList) {
  TUserListForm& f = Nayta();
  // The first entry is a plain number and makes no row, but it still uses up position 0. Ville is
  // therefore on row 0 with number 1.
  f.TaytaKayttajaLista(QStringLiteral(R"({"users":[1,{"id":"{X}","name":"Ville","IP":"10.0.0.7"}]})"));
  ASSERT_EQ(f.UserList->Count(), 1);
  EXPECT_EQ(f.UserList->GetNum(0), 1);
  EXPECT_EQ(f.UserList->GetTunniste(0)->StrTunniste, QStringLiteral("{X}"));
}

TEST_F(ShowUsersTest, CommandsFollowTheRightsAndTheChosenRows) {
  struct TCase {
    const char* Nimi;
    std::initializer_list<int> Oikeudet;
    std::vector<int> Valitut;
    bool Viesti, Katkaisu;
  };
  // Right 6 allows messages and right 8 disconnecting. A command also needs a chosen row with a
  // client id, so row 3 leaves both disabled even with both rights.
  const TCase cases[] = {
      {"both rights", {6, 8}, {1}, true, true},
      {"messages only", {6}, {1, 2}, true, false},
      {"disconnects only", {8}, {2}, false, true},
      {"no rights", {}, {1}, false, false},
      {"rows without id", {6, 8}, {3}, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Nimi);
    // Each case gets a new window, opened after its rights are read, so no choice or button state
    // carries over from the case before.
    delete UserListForm();
    Oikeudet(c.Oikeudet);
    TUserListForm& f = Nayta();
    for (int i : c.Valitut) f.UserList->SetSelected(i, true);
    // The rows were chosen from code, so the click handler that updates the buttons is run by
    // hand.
    f.UserListClick(f.UserList);
    EXPECT_EQ(f.SendMessage->Enabled(), c.Viesti);
    EXPECT_EQ(f.KickUser->Enabled(), c.Katkaisu);
  }
}

TEST_F(ShowUsersTest, AMessageGoesToEveryChosenClientInRowOrder) {
  Oikeudet({6});
  TUserListForm& f = Nayta();
  // The rows are chosen from the bottom up to show that the sending order follows the list and not
  // the order of choosing. Row 3 has no id, so three chosen rows give two messages.
  for (int i : {3, 2, 1}) f.UserList->SetSelected(i, true);
  f.UserListClick(f.UserList);
  // The answer must be queued before the click, since the question opens and closes inside Click.
  FScript.ExpectModal(QStringLiteral("Lähetettävä viesti"), [](TCustomForm& q) {
    auto& k = dynamic_cast<TKysyNimi&>(q);
    k.Rivi->SetText(QStringLiteral("Kahvi on valmis"));
    k.Ok->Click();
    return k.ModalResult();
  });
  f.SendMessage->Click();
  const auto viestit = FFake->Viestit();
  ASSERT_EQ(viestit.size(), 2u);
  EXPECT_EQ(viestit[0].ClientId, QStringLiteral("{A}"));
  EXPECT_EQ(viestit[1].ClientId, QStringLiteral("{B}"));
  EXPECT_EQ(viestit[0].Teksti, QStringLiteral("Kahvi on valmis"));

  FScript.ExpectModal(QStringLiteral("Lähetettävä viesti"), mrCancel);
  f.SendMessage->Click();
  EXPECT_EQ(FFake->Viestit().size(), 2u) << "a cancelled question sends nothing";
}

TEST_F(ShowUsersTest, DisconnectingDropsEachChosenClientAndShowsTheLastList) {
  Oikeudet({8});
  TUserListForm& f = Nayta();
  for (int i : {1, 2, 3}) f.UserList->SetSelected(i, true);
  f.UserListClick(f.UserList);
  f.KickUser->Click();
  // The log also holds the list request made when the window opened, so the disconnects are read
  // from its end. Row 3 was chosen too but has no id and adds no request.
  const auto pyynnot = FFake->Pudotukset();
  ASSERT_GE(pyynnot.size(), 3u);
  EXPECT_EQ(pyynnot[pyynnot.size() - 2], QStringLiteral("{A}"));
  EXPECT_EQ(pyynnot.back(), QStringLiteral("{B}"));
  // The rows come from the reply to the last disconnect. Unlike a timer refresh, this update goes
  // through although rows were chosen when the command started.
  EXPECT_EQ(Rivit(f), (std::vector<QString>{QStringLiteral("Minä [10.0.0.1]*  "),
                                            QStringLiteral("Palvelu [10.0.0.4]  1:15")}));
  EXPECT_EQ(Screen->Cursor(), crDefault);

  // An empty last reply: the list is asked for again.
  FFake->SetTyhjaVastaus(true);
  f.UserList->SetSelected(0, true);
  f.UserListClick(f.UserList);
  const size_t ennen = FFake->Pudotukset().size();
  f.KickUser->Click();
  const auto jalkeen = FFake->Pudotukset();
  // One request is the disconnect of row 0, and the second, with an empty id, is the list request
  // that makes up for the empty reply.
  ASSERT_EQ(jalkeen.size(), ennen + 2);
  EXPECT_EQ(jalkeen.back(), QString());
}

TEST_F(ShowUsersTest, TheWindowIsKeptAndOnlyHidden) {
  TUserListForm& f = Nayta();
  f.Close();
  // Events are run first so that a release left to the event queue would have happened before the
  // pointers are compared.
  Application->ProcessMessages();
  ASSERT_EQ(UserListForm(), &f);
  EXPECT_FALSE(f.Visible());
  EXPECT_FALSE(f.UserListTimer->Enabled());
  // This choice, made while the window is hidden, is a marker: it is still there after reopening
  // only if the rows were not rebuilt.
  f.UserList->SetSelected(0, true);
  Nayta();
  EXPECT_EQ(UserListForm(), &f);
  EXPECT_TRUE(f.Visible());
  EXPECT_TRUE(f.UserListTimer->Enabled());
  EXPECT_TRUE(f.UserList->Selected(0)) << "the same list: rows kept";
}

// As a person uses it: a click on a row, the row's menu opened with the
// right button and closed with Esc twice over, and Esc closing the window.
TEST_F(ShowUsersTest, APersonChoosesFromTheMenuAndClosesTheWindowWithEsc) {
  Oikeudet({6, 8});
  TUserListForm& f = Nayta();
  Application->ProcessMessages();
  QWidget* ikkuna = f.Widget()->window();
  // Gives a point inside the row, halfway down, in the coordinates of the top-level window,
  // because the mouse events are sent to that window and not to the list.
  auto kohta = [&](int Rivi) {
    const TRect r = f.UserList->ItemRect(Rivi);
    return f.UserList->Widget()->mapTo(ikkuna, QPoint(r.Left + 20, (r.Top + r.Bottom) / 2));
  };
  QTest::mouseClick(ikkuna->windowHandle(), Qt::LeftButton, {}, kohta(1));
  Application->ProcessMessages();
  ASSERT_TRUE(f.UserList->Selected(1));
  EXPECT_TRUE(f.SendMessage->Enabled()) << "the click on the row enables the commands";
  EXPECT_TRUE(f.KickUser->Enabled());
  // Two rounds are needed: a menu that opens only the first time would pass a single one.
  for (int kerta = 1; kerta <= 2; ++kerta) {
    SCOPED_TRACE(kerta);
    // The pointer stands where a person's right click is.
    const QPoint kursori = QCursor::pos();
    QCursor::setPos(ikkuna->mapToGlobal(kohta(2)));
    QTest::mouseClick(ikkuna->windowHandle(), Qt::RightButton, {}, kohta(2));
    Application->ProcessMessages();
    // The pointer is put back before the checks, so a failed ASSERT cannot leave it moved for
    // later tests.
    QCursor::setPos(kursori);
    auto* valikko = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(valikko, nullptr) << "the menu opens every time";
    EXPECT_EQ(valikko, f.KickPopup->OpenMenu());
    // Not under the pointer: there it would take the keyboard from the
    // window where the focus follows the pointer, and close at once.
    EXPECT_FALSE(valikko->geometry().contains(ikkuna->mapToGlobal(kohta(2))));
    // The key goes to the menu itself; the same key sent to the window, as done after the loop,
    // hides the window.
    QTest::keyClick(valikko, Qt::Key_Escape);
    Application->ProcessMessages();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(f.Visible()) << "Esc in the menu closes only the menu";
  }
  syote::Nappain(&f, Qt::Key_Escape);
  Application->ProcessMessages();
  EXPECT_FALSE(f.Visible());
  EXPECT_FALSE(f.UserListTimer->Enabled());
  EXPECT_EQ(UserListForm(), &f) << "hidden, not freed";
}

// A right click on a row not chosen chooses it, so the row's menu offers
// its commands without a left click first.
TEST_F(ShowUsersTest, ARightClickChoosesTheRowItsMenuIsFor) {
  Oikeudet({6, 8});
  TUserListForm& f = Nayta();
  Application->ProcessMessages();
  QWidget* ikkuna = f.Widget()->window();
  const TRect r = f.UserList->ItemRect(1);
  const QPoint kohta = f.UserList->Widget()->mapTo(ikkuna, QPoint(r.Left + 20, (r.Top + r.Bottom) / 2));
  const QPoint kursori = QCursor::pos();
  QCursor::setPos(ikkuna->mapToGlobal(kohta));
  QTest::mouseClick(ikkuna->windowHandle(), Qt::RightButton, {}, kohta);
  Application->ProcessMessages();
  QCursor::setPos(kursori);
  auto* valikko = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(valikko, nullptr);
  // No left click came before this, so the choice and the enabled commands come from the right
  // click alone.
  EXPECT_TRUE(f.UserList->Selected(1));
  EXPECT_TRUE(f.SendMessage->Enabled());
  EXPECT_TRUE(f.KickUser->Enabled());
  QTest::keyClick(valikko, Qt::Key_Escape);
  Application->ProcessMessages();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(ShowUsersTest, WithoutASessionNothingIsAsked) {
  // The session is removed before the window opens, so even the first list request must be left
  // out and the log stays empty.
  SetSelkarTalk(nullptr);
  TUserListForm& f = Nayta();
  EXPECT_EQ(f.UserList->Count(), 0);
  EXPECT_FALSE(f.MessagesAllowed());
  EXPECT_FALSE(f.KickAllowed());
  EXPECT_TRUE(FFake->Pudotukset().empty());
  // The session is restored for TearDown, which still has to delete the window and end the
  // session.
  SetSelkarTalk(FTalk.get());
}

}  // namespace showuserstest
