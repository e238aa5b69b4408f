// The main screen's timetabling column end to end: the registry login
// against the fake registry server, then the timetabling login, files,
// file passwords, logging out and a lost connection against the fake
// timetabling server.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/placement/VakriSijoitteluForm.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "print/TulostusForm.h"
#include "vakri/reports/VakriPrint.h"
#include "controls/kysyrivi.h"
#include "controls/salaista.h"
#include "mainscreen/PaaRuutuTestSupport.h"
#include "platform/Graphics.h"
#include "platform/HttpClient.h"
#include "session/HttpConnection.h"
#include "session/SkCliTalk.h"
#include "session/libnokoutils.h"
#include "support/FakeCardStore.h"
#include "support/FakeVakriOptimointi.h"
#include "support/FakeVakriServer.h"
#include "support/TestCertificates.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/selections/VakriOptimizationResultForm.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "vakri/views/VakriTest.h"
#include "vakri/views/VakriVarit.h"
#include "mainscreen/HelpUtils.h"
#include "support/KayttajanSyote.h"
#include "platform/Menus.h"

namespace {

using namespace paaruututest;
using testsupport::PumpUntil;

// The two school ids key everything in the fake server: the school, its file line and its cards.
// PvTaytaKoulu also builds the school's unique id from them, so 4052 gives "UID-4052", which the
// file password test looks up literally. Change a number here and that text must follow.
constexpr uint32_t PvLukio = 4051;
constexpr uint32_t PvSalattu = 4052;
// The file password in clear text, as a user would type it. Its capital letters count: the "wrong"
// case answers with the same letters in lower case and expects a refusal.
const QString PvSalasana = QStringLiteral("Kuusi#Kuusi");

// Turns clear text into the scrambled form in which a school holds its file password. Kryptaa
// works on the buffer in place, so the local copy is what gets returned.
QByteArray PvSekoita(const QString& Teksti) {
  QByteArray b = StrToRaw(Teksti);
  TCryptaaja::Kryptaa(b);
  return b;
}

// One school with a group and a student, stored card by card in the fake.
void PvTaytaKoulu(TFakeVakriServer& Server, uint32_t KouluId, const QString& Kuvaus, const QString& VersioId,
                  const QByteArray& Salasana, bool Julkinen = false) {
  // The school is built in memory inside an export base and never touches a database. The base
  // numbers and serialises the cards, and the loop at the end copies them to the fake server, so
  // whatever is changed after that loop does not reach the clients.
  TCliKantaExport v;
  auto* k = new TVakriKoulu();
  v.SetNewKanta(true);
  v.SetKoulu(k);
  v.SetEvents();
  k->SetKuvaus(Kuvaus);
  TVakriFileVersion versio;
  versio.Id = VersioId;
  versio.Mode = vmActive;
  k->SetVersion(versio);
  k->SetFilePassword(Salasana);
  // An empty password also switches the question off, so a school filled with QByteArray() opens
  // straight from the launcher, while one with a scrambled password asks first.
  k->SetAskFilePasswdInLogin(!Salasana.isEmpty());
  k->SetJulkinenKaikkiKoulut(Julkinen);
  k->HandleChanges();
  // The unique id is the key under which the main screen remembers a given file password; for
  // school 4051 it becomes "UID-4051". It has to differ between the two schools, or a password
  // given for one would count for the other.
  k->SetUniqueId(QByteArray("UID-") + QByteArray::number(KouluId));
  k->AnnounceChange();
  k->HandleChanges();
  // The group gets one student as its member. The teacher created after it is the one that the
  // own-timetable test looks up as "T5", so number 5 and that code are both relied on further
  // down.
  TRyhma* g = k->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("MA1"), QString());
  k->HandleChanges();
  g->AddOppResurssi(k->CreateResurssi(vakrityyppi::Oppilas, 0, QStringLiteral("o"), QStringLiteral("Oppilas"),
                                      QString(), QString(), QString(), QString(), QString()));
  k->CreateResurssi(vakrityyppi::Opettaja, 5, QStringLiteral("T5"), QStringLiteral("Opettaja"),
                    QStringLiteral("Olli"), QStringLiteral("OO"), QString(), QString(), QString());
  k->HandleChanges();
  // Card numbers start from 1 and the fake server stores each card under the same number. A number
  // that LueKortti cannot read is skipped and the ones after it keep their own numbers, so
  // references between cards still hold.
  for (int32_t i = 1; i <= v.KorttiLkm(); ++i)
    if (v.LueKortti(i)) Server.PutCard(KouluId, static_cast<uint32_t>(i), v.KorttiList()[static_cast<size_t>(i)]);
}

// The timetabling windows open now, with their kinds.
// A press and release at a widget point, as a mouse click delivers them.
void HiiriKlikkaa(QWidget* w, QPoint at) {
  // The events are sent, not posted, so the widget has handled both by the time this returns. Work
  // that a handler posts for later still needs Application->ProcessMessages() from the caller. The
  // release names the left button but reports no button as still held, as Qt does for a real
  // click.
  const QPointF local(at), global(w->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// Lists the kinds of the open timetabling windows in the order of Screen's forms. Other forms, the
// main screen among them, fail the cast and are left out, so an empty result means that no
// timetabling window is open.
std::vector<TVakriWindows> PvIkkunat() {
  std::vector<TVakriWindows> l;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* w = dynamic_cast<TVakriPaaForm*>(Screen->Forms(i))) l.push_back(VakriIkkunanLaji(w));
  return l;
}

// Fixture for the tests below: two schools on the fake timetabling server, one without and one
// with a file password, both transports listening, and the dialog and backup services replaced by
// recorders. Tests normally call Kirjaudu, then KirjauduVakriin, and then click launcher lines
// with Klikkaa.
class VakriLauncherTest : public VakriPaaRuutuFixture {
 protected:
  void SetUp() override {
    VakriPaaRuutuFixture::SetUp();
    FVakri.AddSchool(PvLukio, QStringLiteral("Lukio"));
    FVakri.AddSchool(PvSalattu, QStringLiteral("Aikuislukio"));
    TFakeVakriFile lukio;
    lukio.SrvFileName = QStringLiteral("lukio.vkr");
    lukio.Caption = QStringLiteral("Lukion työjärjestys");
    lukio.Description = QStringLiteral("Lukio");
    lukio.VersionId = QStringLiteral("A1");
    FVakri.AddFile(PvLukio, lukio);
    TFakeVakriFile salattu;
    salattu.SrvFileName = QStringLiteral("salattu.vkr");
    salattu.Caption = QStringLiteral("Aikuislukion työjärjestys");
    salattu.Description = QStringLiteral("Aikuislukio");
    salattu.VersionId = QStringLiteral("B1");
    FVakri.AddFile(PvSalattu, salattu);
    // The version id given here repeats the one in the file's entry above, "A1" for the first
    // school and "B1" for the second. Keep the pairs alike when adding a file, since the entry and
    // the school's cards describe the same version.
    PvTaytaKoulu(FVakri, PvLukio, QStringLiteral("Lukio"), QStringLiteral("A1"), QByteArray());
    PvTaytaKoulu(FVakri, PvSalattu, QStringLiteral("Aikuislukio"), QStringLiteral("B1"), PvSekoita(PvSalasana));
    // Both servers listen in every test, whichever transport it uses. KirjauduVakriin asks them
    // for their ports, so they must be started before the first timetabling login.
    FVakri.StartTcp();
    FVakri.StartHttps();
    // Takes the place of the timetabling dialogs: each request is recorded and answered with
    // result 0, so no window opens and a test reads from FPyynnot what was asked for.
    FVakriDialogit = [this](const TVakriIkkunaPyynto& p, int& Tulos) {
      FPyynnot.push_back(p);
      Tulos = 0;
      return true;
    };
    FVarmuusScope = std::make_unique<TVakriPalvelutScope>(FVarmuus);
  }

  // Closes the main screen inside a table loop; the next round logs in anew.
  void SuljePaaruutu() {
    // Deleting the form takes the path without a close question. FGone goes back to false because
    // TearDown deletes a form only while that flag is false; left true, the form of the next round
    // would stay alive.
    delete FForm;
    FForm = nullptr;
    FGone = false;
  }

  void TearDown() override {
    // A form that already went through its own closing has set FGone, and FForm then points at
    // nothing usable, so it must not be deleted again. A living form goes first, while the backup
    // service and the base fixture still stand.
    if (FForm && !FGone) delete FForm;
    FForm = nullptr;
    FGone = true;
    FVarmuusScope.reset();
    VakriPaaRuutuFixture::TearDown();
  }

  // The registry login; the timetabling login panel is offered after it.
  TIsoPaaruutu& Kirjaudu() {
    WriteIni();
    TIsoPaaruutu& f = Open();
    f.LoginName->SetText(FDemo.User);
    f.Passwd->SetText(FDemo.Password);
    f.Login->Click();
    // EXPECT and not ASSERT: GoogleTest's fatal checks need a function returning void, and this
    // one returns the form. A failed registry login is therefore reported here, but the test goes
    // on with the screen as it is.
    EXPECT_EQ(f.PaaruutuMode(), prSelkar_VakriLogin);
    return f;
  }

  // Logs in to the fake timetabling server over the given protocol. The protocol setting and the
  // port have to agree, as the two transports listen on different ports, and both must be set
  // before the click. The outcome is not checked here, because the refused logins come through
  // this method too; the caller looks at VakriSession().
  void KirjauduVakriin(TIsoPaaruutu& f, TProtocol Protokolla) {
    f.Settings().UseHttp = Protokolla == pHTTP;
    f.VakriServerEdit->SetText(QStringLiteral("127.0.0.1"));
    f.VakriPortEdit->SetText(QString::number(Protokolla == pHTTP ? FVakri.HttpsPort() : FVakri.TcpPort()));
    f.LoginToVakri->Click();
  }

  // Clicks the launcher line with that number (false when it is not there).
  // The answer to the file password question.
  static void VastaaSalasana(TInteractionScript& Script, const QString& Vastaus, bool Ok) {
    // The handler runs later, when the question opens, long after this function has returned. The
    // answer and the choice are therefore captured by value.
    Script.ExpectModal(QStringLiteral("yksittäiskäytön salasana"), [Vastaus, Ok](TCustomForm& Form) {
      auto& q = dynamic_cast<TKysyNimi&>(Form);
      // The field must mask what is typed; a null password character would mean that the password
      // shows in clear text.
      EXPECT_FALSE(q.Rivi->PasswordChar().isNull());
      q.Rivi->SetText(Vastaus);
      if (Ok)
        q.Ok->Click();
      else
        q.Hylkaa->Click();
      return Ok ? mrOk : mrCancel;
    });
  }

  // What the replaced dialogs were asked to open, in order. Opening a school may add entries of
  // its own, so a test clears the list before the step it wants to examine.
  std::vector<TVakriIkkunaPyynto> FPyynnot;
  std::vector<TVakriKoulu*> FVarmuuskopioidut;
  // The backup the reminder takes, recorded.
  struct TVarmuusPalvelut final : TVakriIkkunaPalvelut {
    // The service keeps a reference to the list, not a copy, so the fixture sees each recorded
    // school at once. The list must outlive the service.
    explicit TVarmuusPalvelut(std::vector<TVakriKoulu*>& Lista) : FLista(Lista) {}
    void OtaVarmuuskopio(TForm*, TVakriKoulu* Koulu) override { FLista.push_back(Koulu); }
    std::vector<TVakriKoulu*>& FLista;
  };
  // The order of these members matters: list, service, scope. C++ destroys them in reverse, so the
  // scope that installs the service goes before the service, and the service before the list it
  // writes to.
  TVarmuusPalvelut FVarmuus{FVarmuuskopioidut};
  std::unique_ptr<TVakriPalvelutScope> FVarmuusScope;
};

// Runs the same login test over both transports. The parameter chooses the port and the protocol
// setting in KirjauduVakriin and the transport name expected in the fake server's log.
class VakriLoginTransport : public VakriLauncherTest, public ::testing::WithParamInterface<TProtocol> {};

TEST_P(VakriLoginTransport, LoginListsTheFilesOpensOneAndLogsOut) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu();
  // These are the address and port the screen offers by itself. They are checked before
  // KirjauduVakriin, which overwrites both fields with the fake server's.
  EXPECT_EQ(f.VakriServerEdit->Text(), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(f.VakriPortEdit->Text(), QStringLiteral("2000"));
  KirjauduVakriin(f, GetParam());
  ASSERT_NE(f.VakriSession(), nullptr);
  EXPECT_EQ(VakriTalk(), f.VakriSession());
  EXPECT_EQ(f.PaaruutuMode(), prSelkarVakri);
  EXPECT_EQ(f.VakriListaMode(), 1);
  EXPECT_TRUE(f.VakriPikaHaku->Visible());
  // The search field stands under the list, the list ending one pixel above it.
  EXPECT_EQ(f.VakriLista->Top() + f.VakriLista->Height(), f.VakriPikaHaku->Top() - 1);
  // The bottom edge of the search field is kept for the check after a school is opened: the field
  // is hidden then, and the list has to grow down to this same line.
  const int pohja = f.VakriPikaHaku->Top() + f.VakriPikaHaku->Height();
  EXPECT_TRUE(f.VakriToiminnotPanel->Widget()->grab().save(testsupport::RenderPath(QStringLiteral("VakriLauncher.png"))));
  EXPECT_EQ(f.VakriTiedNimi->Caption(), QStringLiteral("Valitse listalta työjärjestys"));

  // The server heard the registry user's name, mode "F" and no password.
  const auto logins = FVakri.RequestsFor("LOGN");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].Transport, GetParam() == pHTTP ? QStringLiteral("https") : QStringLiteral("tcp"));
  // Each unpacking call moves pos past the field it read, so the three reads must stay in the
  // order of the message: name, mode, password.
  int pos = 1;
  EXPECT_EQ(UnpackText16(logins[0].Payload, pos), FDemo.User);
  EXPECT_EQ(UnpackLen16(logins[0].Payload, pos), QByteArray("F"));
  EXPECT_EQ(UnpackText16(logins[0].Payload, pos), QString());

  // Files first, then the commands of a user who may change data.
  const QStringList tekstit = Texts(f.VakriLista);
  EXPECT_TRUE(tekstit.contains(QStringLiteral("Lukion työjärjestys")));
  EXPECT_TRUE(tekstit.contains(QStringLiteral("Aikuislukion työjärjestys")));
  const QList<int32_t> numerot = Numbers(f.VakriLista);
  // The first two lines are the two files, both numbered 1000, so mid(2) leaves the command lines.
  // A third file in SetUp would shift this.
  EXPECT_EQ(numerot.mid(2), (QList<int32_t>{-1000, -2, -80, -1000, -31, -1000, -100}));

  // The quick search filters by wildcard.
  f.VakriPikaHaku->SetText(QStringLiteral("aikuis"));
  f.FilteroiVakriLista();
  EXPECT_EQ(Texts(f.VakriLista).first(), QStringLiteral("Aikuislukion työjärjestys"));
  EXPECT_EQ(Numbers(f.VakriLista).count(1000), 1);
  f.VakriPikaHaku->SetText(QString());
  f.FilteroiVakriLista();

  ASSERT_TRUE(Klikkaa(f, 1000, QStringLiteral("Lukion työjärjestys")));
  ASSERT_NE(f.VakriKoulu(), nullptr);
  EXPECT_EQ(f.VakriSession()->ActiveKoulu(), f.VakriKoulu());
  EXPECT_EQ(f.VakriListaMode(), 2);
  EXPECT_FALSE(f.VakriPikaHaku->Visible());
  EXPECT_EQ(f.VakriLista->Top() + f.VakriLista->Height(), pohja) << "without the search the list reaches the bottom";
  ASSERT_NE(VakriUpdateTimer(), nullptr);
  EXPECT_EQ(VakriUpdateTimer()->Koulu(), f.VakriKoulu());
  EXPECT_EQ(f.VakriTiedNimi->Caption(), f.VakriKoulu()->KuvausWithVersion());
  EXPECT_EQ(Numbers(f.VakriLista),
            (QList<int32_t>{-12, -13, -11, -10, -1000, -51, -50, -1000, -101, -1000, -100}));

  // No timetabling window was opened, so logging out asks nothing;
  // LogoutWithOpenWindowsAsksAndClosesThem covers the case with the question. The session, the
  // global talk object, the update timer and the school must all be gone when the click returns.
  ASSERT_TRUE(Klikkaa(f, -100));
  EXPECT_EQ(f.PaaruutuMode(), prSelkar_VakriLogin);
  EXPECT_EQ(f.VakriSession(), nullptr);
  EXPECT_EQ(VakriTalk(), nullptr);
  EXPECT_EQ(VakriUpdateTimer(), nullptr);
  EXPECT_EQ(f.VakriKoulu(), nullptr);
  // The good-bye may reach the fake server a moment after the client has let go of the session, so
  // the test waits for it and does not look at the log just once.
  EXPECT_TRUE(FVakri.WaitFor([](const std::vector<TFakeVakriRequest>& r) {
    return std::any_of(r.begin(), r.end(), [](const TFakeVakriRequest& q) { return q.Command == "QUIT"; });
  }));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Transports, VakriLoginTransport, ::testing::Values(pTCP, pHTTP),
                         [](const ::testing::TestParamInfo<TProtocol>& info) {
                           // The suffix names the runs in the test report: the test name ends in
                           // /Tcp or /Https.
                           return info.param == pTCP ? std::string("Tcp") : std::string("Https");
                         });

// The registry server's advice on how often to poll holds for the
// timetabling server's HTTPS poller too.
TEST_F(VakriLauncherTest, TheTimetablingPollerPollsAsTheRegistryServerAdvised) {
  TIsoPaaruutu& f = Kirjaudu();
  ASSERT_NE(SelkarTalk(), nullptr);
  // The advice is planted in the registry connection before the timetabling login, and the new
  // poller must come up with the same 4 seconds. The login goes over HTTPS because the poller
  // belongs to that kind of connection, as the cast below requires.
  SelkarTalk()->TransportOptions().Http->SetPreferredEventInterval(4);
  KirjauduVakriin(f, pHTTP);
  ASSERT_NE(f.VakriSession(), nullptr);
  auto* yhteys = dynamic_cast<TVakriConnectionHTTP*>(f.VakriSession()->Socket());
  ASSERT_NE(yhteys, nullptr);
  ASSERT_NE(yhteys->Polly(), nullptr);
  EXPECT_EQ(yhteys->Polly()->IntervalSeconds(), 4);
}

TEST_F(VakriLauncherTest, RefusedLoginsTellWhyAndLeaveNoSession) {
  // The first refusal is shown to the user word for word. The second is a text in the server's own
  // English and must come out as a Finnish explanation.
  struct {
    QString Hylkays, Odotettu;
  } cases[] = {
      {QStringLiteral("Tunnus tai salasana on väärä"), QStringLiteral("Tunnus tai salasana on väärä")},
      {QStringLiteral("LDAP not enabled in vakriserver.ini"),
       QStringLiteral("Vakri serverillä ei ole LDAP-määrityksiä.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Hylkays.toStdString());
    TInteractionScript script;
    TIsoPaaruutu& f = Kirjaudu();
    script.ExpectMessage(QStringLiteral("Virhe kirjautumisen yhteydessä"), IDOK);
    // The server refuses with its text numbered 0.
    FVakri.SetHandler("LOGN", [c](const TFakeVakriRequest&, TFakeVakriServer&) {
      // The refusal is a block with the number 0 and the packed text, preceded by the block's
      // length in bytes. The length is taken after the block is complete, so a longer text needs
      // no other change.
      QByteArray block = IntToRaw(0) + PackText16(c.Hylkays);
      return TFakeVakriReply::Of(IntToRaw(block.size()) + block + QByteArray("no"));
    });
    KirjauduVakriin(f, pTCP);
    // The refusing handler would otherwise stay for the following logins as well. It is removed as
    // soon as the answer has been used.
    FVakri.RemoveHandler("LOGN");
    EXPECT_TRUE(script.LastMessage().Text.contains(c.Odotettu)) << script.LastMessage().Text.toStdString();
    EXPECT_EQ(f.VakriSession(), nullptr);
    EXPECT_EQ(VakriTalk(), nullptr);
    EXPECT_EQ(f.PaaruutuMode(), prSelkar_VakriLogin);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    SuljePaaruutu();
  }
}

TEST_F(VakriLauncherTest, AnotherServerVersionIsToldAndTheLoginGoesOn) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu();
  f.Settings().VakriVersionText = QStringLiteral("1.2.3.4");
  script.ExpectMessage(QStringLiteral("Clientillä ja serverillä ei ole sama versionumero"), IDOK);
  KirjauduVakriin(f, pTCP);
  EXPECT_TRUE(script.LastMessage().Text.contains(QStringLiteral("eroaa clientin versiosta 1.2.3")));
  EXPECT_NE(f.VakriSession(), nullptr);
  EXPECT_EQ(f.PaaruutuMode(), prSelkarVakri);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(VakriLauncherTest, FileLinesAreDrawnWithTheirMarksAndHints) {
  TIsoPaaruutu& f = Kirjaudu();
  KirjauduVakriin(f, pTCP);
  ASSERT_EQ(f.VakriListaMode(), 1);
  EXPECT_EQ(f.VakriLista->Style(), lbOwnerDrawFixed);
  // -1 means not found, and the loop stops at the first match because its condition requires rivi
  // to be negative still. The ASSERT after it keeps a missing line from reaching ItemRect.
  int rivi = -1;
  for (int i = 0; i < f.VakriLista->Count() && rivi < 0; ++i)
    if (f.VakriLista->Items()->Strings(i) == QStringLiteral("Lukion työjärjestys")) rivi = i;
  ASSERT_GE(rivi, 0);
  // SELKAR_RENDER_DIR set: the file list as a picture to look at.
  if (const QString dir = qEnvironmentVariable("SELKAR_RENDER_DIR"); !dir.isEmpty()) {
    EXPECT_TRUE(f.Widget()->grab().save(dir + QStringLiteral("/launcher-files.png")));
  }
  const TRect r = f.VakriLista->ItemRect(rivi);
  // The handler is called directly with a point just inside the row, 5 pixels from its left edge
  // and 2 below its top. The hint is set on the list's parent, not on the list, so that is where
  // it is read.
  f.VakriListaMouseMove(f.VakriLista, {}, r.Left + 5, r.Top + 2);
  EXPECT_TRUE(f.VakriLista->Parent()->Hint().startsWith(QStringLiteral("Lukion työjärjestys")))
      << f.VakriLista->Parent()->Hint().toStdString();
  EXPECT_TRUE(Klikkaa(f, 1000, QStringLiteral("Lukion työjärjestys")));
  EXPECT_EQ(f.VakriListaMode(), 2);
  EXPECT_EQ(f.VakriLista->Style(), lbStandard) << "the action lines are drawn plainly";
}

TEST_F(VakriLauncherTest, LoginLoadsTheDefaultColoursAndOpeningASchoolItsOwn) {
  // The school's colour block on its card: the active row in red.
  FVakri.WithSchool(PvLukio, [](TFakeVakriSchool* s) {
    for (auto& [index, card] : s->Cards) {
      std::map<int32_t, QByteArray> fields;
      // Skips cards that cannot be parsed and those whose field 2 is not exactly this one byte.
      // Looking up a missing field adds an empty entry to the map, which compares unequal; the map
      // is then dropped with the card untouched.
      if (!FakeVakriParseCard(card, fields) || fields[2] != QByteArray(1, '\x64')) continue;
      fields[316] = PackText16(QStringLiteral("clRed"));
      // The card is rebuilt from all its fields under its old number, so everything but field 316
      // stays. The first match ends the search.
      card = fakeserver::BuildRecordCard(static_cast<int32_t>(index), fields);
      break;
    }
  });
  // Both colours start out black, a value that neither the defaults nor the school gives, so the
  // checks after the login prove that the colours were really loaded.
  VakriVarit().clRyhValittuTausta = clBlack;
  VakriVarit().clSijoitusMahdollinen = clBlack;
  TIsoPaaruutu& f = Kirjaudu();
  KirjauduVakriin(f, pTCP);
  EXPECT_EQ(VakriVarit().clRyhValittuTausta, TColor(0xFBEBDD));
  EXPECT_EQ(VakriVarit().clSijoitusMahdollinen, TColor(0x00FF00));
  // One colour is blackened again before the school is opened. The school sets just the active
  // row's colour, so this one must return to its default: opening a school loads the defaults and
  // then the school's own colours over them.
  VakriVarit().clSijoitusMahdollinen = clBlack;
  ASSERT_TRUE(Klikkaa(f, 1000, QStringLiteral("Lukion työjärjestys")));
  EXPECT_EQ(VakriVarit().clRyhValittuTausta, clRed);
  EXPECT_EQ(VakriVarit().clSijoitusMahdollinen, TColor(0x00FF00));
  // The colours are shared by the whole process. Loading them without a school keeps this test's
  // red row out of the tests that run after it.
  LataaVarit(nullptr, true);
}

// Opening a school starts the per-login options afresh: the width a
// window last gave the shared upper panel does not carry over.
TEST_F(VakriLauncherTest, OpeningASchoolStartsTheUpperPanelsWidthAfresh) {
  // The width is shared by all windows, so the value from before the test is put back when this
  // object goes out of scope, also when an ASSERT leaves the test early.
  testsupport::TRestoreBy<int> leveys{NimiPaneelinLeveys, SetNimiPaneelinLeveys};
  TIsoPaaruutu& f = Kirjaudu();
  KirjauduVakriin(f, pTCP);
  // Set after the login and before the opening, so it is the opening that has to undo it: 400 must
  // turn into 250 scaled to the screen's resolution.
  SetNimiPaneelinLeveys(400);
  auto* lista = qobject_cast<QListWidget*>(f.VakriLista->Widget());
  ASSERT_NE(lista, nullptr);
  int rivi = -1;
  for (int i = 0; i < f.VakriLista->Items()->Count() && rivi < 0; ++i)
    if (f.VakriLista->GetNum(i) == 1000 && f.VakriLista->Items()->Strings(i) == QStringLiteral("Lukion työjärjestys"))
      rivi = i;
  ASSERT_GE(rivi, 0);
  // The click goes to the viewport, which is the widget that receives mouse events in a Qt item
  // view. The row's rectangle is in viewport coordinates too, so its centre can be used as it is.
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, lista->visualItemRect(lista->item(rivi)).center());
  Application->ProcessMessages();
  ASSERT_NE(f.VakriKoulu(), nullptr) << "the school opened";
  EXPECT_EQ(NimiPaneelinLeveys(), ScaleByDpi(250));
}

TEST_F(VakriLauncherTest, FilePasswordIsAskedComparedScrambledAndRemembered) {
  // Each case gives the answer and the button, then whether the question comes, whether the
  // wrong-password message follows and whether the file opens. In "cancelled" the answer itself is
  // right, which shows that Cancel alone keeps the file closed and brings no message.
  struct {
    const char* Nimi;
    bool Admin;
    QString Vastaus;
    bool Ok;
    bool Kysytaan, Vaara, Auki;
  } cases[] = {
      {"right", false, PvSalasana, true, true, false, true},
      {"wrong", false, QStringLiteral("kuusi#kuusi"), true, true, true, false},
      {"cancelled", false, PvSalasana, false, true, false, false},
      {"admin mode", true, QString(), true, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Nimi);
    TInteractionScript script;
    TIsoPaaruutu& f = Kirjaudu();
    // Administrator mode is set after the registry login and before the timetabling one, because
    // the help-video notice comes during the latter. In this mode the file opens without any
    // password question.
    f.Settings().AdminMode = c.Admin;
    if (c.Admin) script.ExpectModal(QStringLiteral("Vakri-ohjevideot"), mrOk);
    KirjauduVakriin(f, pTCP);
    ASSERT_NE(f.VakriSession(), nullptr);
    if (c.Kysytaan) VastaaSalasana(script, c.Vastaus, c.Ok);
    if (c.Vaara) script.ExpectMessage(QStringLiteral("Väärä salasana"), IDOK);
    // Klikkaa tells whether the line was found, not whether the file opened, so it must be true in
    // the refused and cancelled cases as well.
    ASSERT_TRUE(Klikkaa(f, 1000, QStringLiteral("Aikuislukion työjärjestys")));
    EXPECT_EQ(f.VakriKoulu() != nullptr, c.Auki);
    EXPECT_EQ(f.VakriListaMode(), c.Auki ? 2 : 1);
    if (c.Vaara) {
      EXPECT_EQ(script.LastMessage().Text, QStringLiteral("Syöttämäsi salasana on väärin."));
    }
    if (c.Auki) {
      EXPECT_EQ(f.PassWdAnnettu(QByteArray("UID-4052")), true);
      // A switch back to a file whose password was given asks nothing.
      TVakriKoulu* koulu = f.VakriKoulu();
      // The password was stored under the school's unique id when it was accepted. No second
      // question is scripted, so the switch has to succeed from that memory alone.
      EXPECT_TRUE(f.VaihdaTyojarjestys(koulu));
      EXPECT_EQ(f.VakriKoulu(), koulu);
    } else {
      EXPECT_FALSE(f.PassWdAnnettu(QByteArray("UID-4052")));
    }
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    SuljePaaruutu();
  }
}

TEST_F(VakriLauncherTest, WindowListFollowsTheRightsAndOpensTheirWindows) {
  // Each case pairs a user's rights with the exact launcher lines after a file is opened. The byte
  // strings are given with their lengths, so the expected data does not depend on how a C string
  // ends. Line -10 is in all three lists, which is why the test can open it in each round.
  struct {
    QByteArray Oikeudet;
    QList<int32_t> Numerot;
  } cases[] = {
      {QByteArray("\x02", 1), {-12, -13, -11, -10, -1000, -1000, -101, -1000, -100}},
      {QByteArray("\xF4", 1), {-10, -1000, -1000, -101, -1000, -100}},
      {QByteArray("\x02\xF5\xF6\x20", 4), {-12, -13, -11, -10, -1000, -51, -50, -102, -1000, -101, -1000, -100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Oikeudet.toHex().toStdString());
    // The rights are changed before the registry login of the round, so each new main screen
    // starts with them.
    AntaOikeudet(c.Oikeudet);
    TInteractionScript script;
    TIsoPaaruutu& f = Kirjaudu();
    KirjauduVakriin(f, pTCP);
    ASSERT_TRUE(Klikkaa(f, 1000, QStringLiteral("Lukion työjärjestys")));
    EXPECT_EQ(Numbers(f.VakriLista), c.Numerot);
    ASSERT_TRUE(Klikkaa(f, -10));
    ASSERT_EQ(PvIkkunat(), std::vector<TVakriWindows>{kwSijoittelu});
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* w = dynamic_cast<TVakriPaaForm*>(Screen->Forms(i))) {
        EXPECT_EQ(w->Koulu(), f.VakriKoulu());
        EXPECT_EQ(w->Tag(), 7);
        EXPECT_TRUE(w->Visible());
      }
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    // Closing the main screen takes the timetabling windows along.
    SuljePaaruutu();
    EXPECT_TRUE(PvIkkunat().empty());
  }
}

TEST_F(VakriLauncherTest, ClickOnNoLineOpensNothing) {
  AntaOikeudet(QByteArray("\x02", 1));
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu();
  KirjauduVakriin(f, pTCP);
  ASSERT_TRUE(Klikkaa(f, 1000, QStringLiteral("Lukion työjärjestys")));
  ASSERT_TRUE(Klikkaa(f, -10));
  ASSERT_EQ(PvIkkunat(), std::vector<TVakriWindows>{kwSijoittelu});
  // The loop runs from the last form to the first, because closing and releasing a window can take
  // it out of Screen's list and move the later ones down. The windows may go only when messages
  // are processed, hence the wait after the loop.
  for (int i = Screen->FormCount() - 1; i >= 0; --i)
    if (auto* w = dynamic_cast<TVakriPaaForm*>(Screen->Forms(i))) {
      // As "Sulje kaikki ikkunat" closes them.
      w->Close();
      w->Release();
    }
  ASSERT_TRUE(PumpUntil([] { return PvIkkunat().empty(); }, 5000));
  // A click in the empty part under the lines: the highlighted line stays
  // as it was and nothing opens.
  auto* lista = qobject_cast<QListWidget*>(f.VakriLista->Widget());
  ASSERT_NE(lista, nullptr);
  QWidget* alue = lista->viewport();
  // A point 3 pixels above the bottom of the list. The check after it makes sure that no line
  // reaches that far; a longer command list would stop the test there and not give a false result.
  const QPoint tyhja(5, alue->height() - 3);
  ASSERT_EQ(lista->itemAt(tyhja), nullptr);
  HiiriKlikkaa(alue, tyhja);
  Application->ProcessMessages();
  EXPECT_TRUE(PvIkkunat().empty());
  // A click on a line still opens its window.
  const int rivi = f.VakriLista->FindIndex(-10);
  ASSERT_GE(rivi, 0);
  HiiriKlikkaa(alue, lista->visualItemRect(lista->item(rivi)).center());
  Application->ProcessMessages();
  EXPECT_EQ(PvIkkunat(), std::vector<TVakriWindows>{kwSijoittelu});
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  SuljePaaruutu();
}

// The launcher line stays highlighted after it opened its window: a click
// on it after the window closed (its "Sulje") opens the window again, and
// a double click opens one window.
TEST_F(VakriLauncherTest, TheSameLineOpensItsWindowAgainAfterItClosed) {
  AntaOikeudet(QByteArray("\x02", 1));
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu();
  KirjauduVakriin(f, pTCP);
  ASSERT_TRUE(Klikkaa(f, 1000, QStringLiteral("Lukion työjärjestys")));
  auto* lista = qobject_cast<QListWidget*>(f.VakriLista->Widget());
  ASSERT_NE(lista, nullptr);
  const int rivi = f.VakriLista->FindIndex(-10);
  ASSERT_GE(rivi, 0);
  const QPoint kohta = lista->visualItemRect(lista->item(rivi)).center();
  // Closes all timetabling windows and tells whether they were really gone within 5 seconds. The
  // lines below assert it, because a window left over would be counted in the next round.
  auto sulje = [] {
    for (int i = Screen->FormCount() - 1; i >= 0; --i)
      if (auto* w = dynamic_cast<TVakriPaaForm*>(Screen->Forms(i))) {
        w->Close();
        w->Release();
      }
    return PumpUntil([] { return PvIkkunat().empty(); }, 5000);
  };
  // From the second round on the clicked line is already the selected one and stays so. The window
  // must therefore open from the click itself, not from a change of selection.
  for (int kerta = 0; kerta < 3; ++kerta) {
    SCOPED_TRACE(kerta);
    HiiriKlikkaa(lista->viewport(), kohta);
    Application->ProcessMessages();
    EXPECT_EQ(PvIkkunat(), std::vector<TVakriWindows>{kwSijoittelu});
    EXPECT_EQ(f.VakriLista->ItemIndex(), rivi);
    ASSERT_TRUE(sulje());
  }
  // A double click holds two presses on the same line. Comparing with a list of exactly one window
  // catches a second one opened by the second press.
  SendDblClick(f.VakriLista, lista->visualItemRect(lista->item(rivi)).center().x(),
               lista->visualItemRect(lista->item(rivi)).center().y());
  Application->ProcessMessages();
  EXPECT_EQ(PvIkkunat(), std::vector<TVakriWindows>{kwSijoittelu});
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  SuljePaaruutu();
}

// The main screen turns to the timetabling launcher (a sizeable border, new
// limits) where the user put it, not back at its first, centred place.
TEST_F(VakriLauncherTest, TheTimetablingLoginKeepsTheMainScreenWhereTheUserPutIt) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu();
  // Moved after the registry login and before the timetabling one. Messages are processed after
  // the move so that the form has taken in its new place, and again after the login so that a
  // delayed re-centring would show in the checks.
  f.Widget()->move(30, 20);
  Application->ProcessMessages();
  ASSERT_EQ(f.Left(), 30);
  KirjauduVakriin(f, pTCP);
  ASSERT_EQ(f.PaaruutuMode(), prSelkarVakri);
  Application->ProcessMessages();
  EXPECT_EQ(f.Left(), 30);
  EXPECT_EQ(f.Top(), 20);
  EXPECT_EQ(f.Widget()->pos(), QPoint(30, 20));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(VakriLauncherTest, DeletingTheMainScreenWithoutClosingClearsTheTimetablingUser) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu();
  KirjauduVakriin(f, pTCP);
  ASSERT_NE(VakriUser(), nullptr);
  // The form is deleted without a close or a logout, so its destruction alone has to clear the
  // global timetabling user. Otherwise VakriUser() would still give the old user after the screen
  // is gone.
  SuljePaaruutu();
  EXPECT_EQ(VakriUser(), nullptr);
}

TEST_F(VakriLauncherTest, LogoutWithOpenWindowsAsksAndClosesThem) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu();
  KirjauduVakriin(f, pTCP);
  ASSERT_TRUE(Klikkaa(f, 1000, QStringLiteral("Lukion työjärjestys")));
  ASSERT_TRUE(Klikkaa(f, -12));
  ASSERT_TRUE(Klikkaa(f, -11));
  EXPECT_EQ(PvIkkunat().size(), 2u);

  // With No the logout must leave both the session and the two windows as they were. The same
  // click is then repeated with Yes, which closes the windows without asking about each.
  script.ExpectMessage(QStringLiteral("Kirjaudutaanko Vakrista ulos?"), IDNO);
  ASSERT_TRUE(Klikkaa(f, -100));
  EXPECT_NE(f.VakriSession(), nullptr);
  EXPECT_EQ(PvIkkunat().size(), 2u);

  script.ExpectMessage(QStringLiteral("Kirjaudutaanko Vakrista ulos?"), IDYES);
  ASSERT_TRUE(Klikkaa(f, -100));
  EXPECT_EQ(f.VakriSession(), nullptr);
  EXPECT_TRUE(PvIkkunat().empty());
  EXPECT_EQ(f.PaaruutuMode(), prSelkar_VakriLogin);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// The help-video notice comes before the first timetabling login of an
// administrator; the box ticked with OK keeps it away for good.
TEST_F(VakriLauncherTest, TheHelpVideoNoticeComesOnceBeforeTheTimetablingLogin) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu();
  f.Settings().AdminMode = true;
  ASSERT_TRUE(f.HelpVideosInfoPending());
  script.ExpectModal(QStringLiteral("Vakri-ohjevideot"), [this](TCustomForm& Form) {
    auto& r = dynamic_cast<TOptionRequForm&>(Form);
    // The check is made inside the handler, while the notice is open, because the connection
    // appears as soon as the notice has been answered.
    EXPECT_EQ(FVakri.ConnectionCount(), 0) << "the notice comes before the login";
    EXPECT_TRUE(r.Viesti->Text().startsWith(QStringLiteral("Olemme julkaisseet ohjevideoita Vakrin")));
    EXPECT_EQ(r.Help(), THelpUtils::HelpVideos());
    EXPECT_EQ(r.HelpLink->Caption(), QStringLiteral("Tutustu ohjevideoihin"));
    EXPECT_EQ(r.Icon(), IDI_INFORMATION);
    auto* ruutu = qobject_cast<QCheckBox*>(r.Box(0)->Widget());
    EXPECT_EQ(ruutu->text(), QStringLiteral("Älä näytä tätä ilmoitusta enää jatkossa"));
    QStyleOptionButton o;
    o.initFrom(ruutu);
    // The mouse is aimed at the centre of the box's indicator, which the current style works out,
    // so the click hits it whatever the theme or the length of the text.
    QTest::mouseClick(ruutu, Qt::LeftButton, Qt::NoModifier,
                      ruutu->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, ruutu).center());
    syote::Klikkaa(r.Ok);
    EXPECT_EQ(r.Tulos(), 1);
    return r.ModalResult();
  });
  KirjauduVakriin(f, pTCP);
  EXPECT_NE(f.VakriSession(), nullptr);
  EXPECT_FALSE(f.HelpVideosInfoPending());
  // The choice is stored among the user's settings in the registry session, setting 601 with the
  // text "0". That is why it also holds for later logins.
  EXPECT_EQ(SelkarTalk()->Oikeudet()->Asetukset()->AsetusText(601, false), QStringLiteral("0"));
  // Logged out and in again: no second notice.
  ASSERT_TRUE(Klikkaa(f, -100));
  KirjauduVakriin(f, pTCP);
  EXPECT_NE(f.VakriSession(), nullptr);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// Closing the main screen by its close box with a timetabling window open
// asks first; No keeps everything, Yes closes the window with the screen.
TEST_F(VakriLauncherTest, ClosingWithTimetablingWindowsAsksFirst) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu();
  KirjauduVakriin(f, pTCP);
  ASSERT_TRUE(Klikkaa(f, 1000, QStringLiteral("Lukion työjärjestys")));
  ASSERT_TRUE(Klikkaa(f, -12));
  ASSERT_EQ(PvIkkunat().size(), 1u);
  TKanta* passwd = ClientKannat()->FindRekByName(QStringLiteral("passwd"));
  ASSERT_NE(passwd, nullptr);
  // The count must be above zero at this point, or the zero measured during the save below would
  // prove nothing.
  ASSERT_GT(passwd->KorttiChangeEventCount(), 0) << "the client timer listens to the user cards";

  script.ExpectMessage(QStringLiteral("Kirjaudutaanko Vakrista ulos?"), IDNO);
  f.Widget()->close();
  Application->ProcessMessages();
  EXPECT_FALSE(FGone);
  EXPECT_EQ(PvIkkunat().size(), 1u);
  EXPECT_NE(f.VakriSession(), nullptr);
  EXPECT_TRUE(FServer.RequestsFor("QUIT").empty()) << "nothing said good-bye";

  // The settings are saved with the user card's listeners already gone.
  std::atomic<int> kuuntelijat{-1};
  // The fake's own handler is kept and called from the new one, so the settings are saved as usual
  // and the test just looks on.
  const TFakeHandler tallennus = FServer.Handler("SAVM");
  ASSERT_TRUE(tallennus);
  FServer.SetHandler("SAVM", [&, tallennus](const TFakeRequest& r, TFakeRegistryServer& s) {
    kuuntelijat = passwd->KorttiChangeEventCount();
    return tallennus(r, s);
  });
  script.ExpectMessage(QStringLiteral("Kirjaudutaanko Vakrista ulos?"), IDYES);
  f.Widget()->close();
  // The form goes on its own here, and FGone tells when. From then on f must not be used, and
  // TearDown sees the same flag and leaves the pointer alone.
  ASSERT_TRUE(PumpUntil([this] { return FGone; }, 10000));
  EXPECT_TRUE(PvIkkunat().empty());
  EXPECT_EQ(kuuntelijat.load(), 0);
  EXPECT_EQ(FServer.RequestsFor("QUIT").size(), 1u);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(VakriLauncherTest, LostConnectionClosesTheTimetablingSideOnceAndLoginWorksAgain) {
  for (TProtocol protokolla : {pTCP, pHTTP}) {
    SCOPED_TRACE(protokolla == pTCP ? "tcp" : "https");
    TInteractionScript script;
    TIsoPaaruutu& f = Kirjaudu();
    const QStringList rekisterit = Texts(f.RekLista);
    KirjauduVakriin(f, protokolla);
    ASSERT_TRUE(Klikkaa(f, 1000, QStringLiteral("Lukion työjärjestys")));
    ASSERT_TRUE(Klikkaa(f, -10));
    ASSERT_TRUE(Klikkaa(f, -12));
    ASSERT_EQ(PvIkkunat().size(), 2u);
    // The form's own timer is stopped and its handler is called by hand from now on. The loss is
    // then noticed on a tick the test controls, not at a random moment.
    f.PaaruutuTimer->SetEnabled(false);

    script.ExpectMessage(QStringLiteral("Yhteys serveriin katkesi."), IDOK);
    FVakri.DropConnections();
    // Dropping the connections ends a TCP session, but an HTTPS client can simply connect again
    // for its next request. The server is therefore kept down until the session has ended, and
    // brought back before the second login.
    if (protokolla == pHTTP) FVakri.SetHttpsDown(true);
    ASSERT_TRUE(PumpUntil([&] {
      f.PaaruutuTimerTimer(f.PaaruutuTimer);
      return f.VakriSession() == nullptr;
    }, 60000));
    FVakri.SetHttpsDown(false);
    EXPECT_TRUE(PvIkkunat().empty());
    EXPECT_EQ(VakriTalk(), nullptr);
    EXPECT_EQ(VakriUpdateTimer(), nullptr);
    EXPECT_EQ(f.VakriKoulu(), nullptr);
    EXPECT_EQ(f.PaaruutuMode(), prSelkar_VakriLogin);
    // The registry side goes on as it was.
    EXPECT_EQ(Texts(f.RekLista), rekisterit);
    // Five more ticks after the loss. One message box is scripted, so the loss must not be told
    // again by a later tick.
    for (int i = 0; i < 5; ++i) f.PaaruutuTimerTimer(f.PaaruutuTimer);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();

    KirjauduVakriin(f, protokolla);
    EXPECT_NE(f.VakriSession(), nullptr);
    EXPECT_EQ(f.VakriListaMode(), 1);
    SuljePaaruutu();
  }
}

TEST_F(VakriLauncherTest, BackupReminderByAgeModeAndUse) {
  // Tila 0 is the check after opening and 1 the one before a large change. A backup from yesterday
  // shows the difference: after opening nothing is said, since it is under a week old, but before
  // a large change the user is reminded, since none was taken today.
  struct {
    const char* Nimi;
    bool Kaytossa;
    int Ika;              // days since the newest backup; -1: the file knows none
    QByteArray Palvelin;  // the server's newest snapshot when the file knows none
    int Tila;
    QString Odotettu;     // empty: nothing is shown
  } cases[] = {
      {"8 days, after opening", true, 8, {}, 0, QStringLiteral("yli viikon vanha")},
      {"8 days, before a large change", true, 8, {}, 1, QStringLiteral("Tänään ei ole otettu")},
      {"yesterday, after opening", true, 1, {}, 0, QString()},
      {"yesterday, before a large change", true, 1, {}, 1, QStringLiteral("Tänään ei ole otettu")},
      {"today", true, 0, {}, 1, QString()},
      {"a file not in real use", false, 8, {}, 0, QString()},
      {"none anywhere", true, -1, QByteArray(), 0, QStringLiteral("ei ole otettu yhtään")},
      {"today on the server", true, -1, QDate::currentDate().toString(Qt::ISODate).toLatin1() + " 10:00", 1, QString()},
  };
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu();
  KirjauduVakriin(f, pTCP);
  ASSERT_TRUE(Klikkaa(f, 1000, QStringLiteral("Lukion työjärjestys")));
  TVakriKoulu* koulu = f.VakriKoulu();
  ASSERT_NE(koulu, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Nimi);
    koulu->SetTALajitKaytossa(c.Kaytossa);
    // For Ika 8 the newest backup is dated eight days back. A negative Ika gives 0, meaning that
    // the file knows of no backup, and then the server's answer to YPIT decides: an empty one
    // brings the notice, one dated today keeps it away.
    koulu->SetLastVarmariPvm(c.Ika >= 0 ? Date() - c.Ika : 0);
    FVakri.SetReply("YPIT", c.Palvelin);
    FVarmuuskopioidut.clear();
    if (!c.Odotettu.isEmpty()) {
      // The box ticked: the backup is taken at once.
      const QString otsikko = c.Ika < 0 ? QStringLiteral("Ei varmuuskopioita") : QStringLiteral("Ei tuoretta");
      script.ExpectModal(otsikko, [&c](TCustomForm& Form) {
        auto& r = dynamic_cast<TOptionRequForm&>(Form);
        EXPECT_TRUE(r.Viesti->Text().contains(c.Odotettu)) << r.Viesti->Text().toStdString();
        EXPECT_EQ(r.BoxCount(), 1);
        // Ticking the box and pressing OK makes the screen call the backup service, which the
        // fixture has replaced with its recorder. The check after the call expects the open school
        // exactly once, or nothing at all where no notice is shown.
        dynamic_cast<TCheckBox*>(r.Box(0))->SetChecked(true);
        r.Ok->Click();
        return r.ModalResult();
      });
    }
    f.CheckVakriBackups(c.Tila);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    EXPECT_EQ(FVarmuuskopioidut,
              c.Odotettu.isEmpty() ? std::vector<TVakriKoulu*>{} : std::vector<TVakriKoulu*>{koulu});
  }
}

TEST_F(VakriLauncherTest, ServerLogoutIsToldWithTheServersText) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu();
  KirjauduVakriin(f, pTCP);
  ASSERT_TRUE(Klikkaa(f, 1000, QStringLiteral("Lukion työjärjestys")));
  f.PaaruutuTimer->SetEnabled(false);
  script.ExpectMessage(QStringLiteral("Yhteys serveriin katkesi."), IDOK);
  // The server unplugs the open file.
  TVakriFileVersion versio;
  // The push names the file and the version that are open, lukio.vkr and "A1", followed by the
  // text for the user. The message box has the same caption as for a lost connection, but its text
  // must be the server's own.
  versio.Id = QStringLiteral("A1");
  versio.Mode = vmActive;
  FVakri.Push(QByteArray("HOT") + PackText16(QStringLiteral("lukio.vkr")) + IntToRaw(hpoUnplugFile) +
              PackText16(QStringLiteral("Palvelin suljetaan huoltoa varten")) + PackLen16(versio.Serialize()));
  ASSERT_TRUE(PumpUntil([&] {
    f.PaaruutuTimerTimer(f.PaaruutuTimer);
    return f.VakriSession() == nullptr;
  }, 30000));
  EXPECT_EQ(script.LastMessage().Text, QStringLiteral("Palvelin suljetaan huoltoa varten"));
  EXPECT_EQ(f.PaaruutuMode(), prSelkar_VakriLogin);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(VakriLauncherTest, OptimisationCommandAndPushedAnswerReachTheirWindows) {
  TIsoPaaruutu& f = Kirjaudu();
  KirjauduVakriin(f, pTCP);
  ASSERT_TRUE(Klikkaa(f, 1000, QStringLiteral("Lukion työjärjestys")));
  f.PaaruutuTimer->SetEnabled(false);
  // The popup's command asks for the optimisation window of the open file.
  FPyynnot.clear();
  f.mnuVakriDedazodo->Click();
  ASSERT_EQ(FPyynnot.size(), 1u);
  EXPECT_EQ(FPyynnot[0].Laji, vilDedazodo);
  EXPECT_NE(FPyynnot[0].Koulu, nullptr);
  // A solved problem pushed by the server opens its summary on a tick.
  FVakri.Push(TFakeVakriOptimointi::OptViesti(QStringLiteral("p-42"), 2, R"({"blocks":[]})"));
  TOptimizationResultForm* yhteenveto = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    f.PaaruutuTimerTimer(f.PaaruutuTimer);
    for (int i = 0; i < Screen->FormCount() && !yhteenveto; ++i)
      yhteenveto = dynamic_cast<TOptimizationResultForm*>(Screen->Forms(i));
    return yhteenveto != nullptr;
  }, 30000));
  EXPECT_EQ(yhteenveto->ProblemId(), QStringLiteral("p-42"));
  EXPECT_TRUE(yhteenveto->Visible());
  EXPECT_EQ(f.VakriSession()->GetHotMessage().HotType, hmtNone) << "handled once";
  // The summary window is a form of its own that nobody closes in this test, so the test removes
  // it.
  delete yhteenveto;
}

// A pushed answer cut short after its id is handled and dropped on the tick;
// the tick goes on and no result window opens.
TEST_F(VakriLauncherTest, CutOptimisationAnswerIsDroppedOnTheTick) {
  TIsoPaaruutu& f = Kirjaudu();
  KirjauduVakriin(f, pTCP);
  ASSERT_TRUE(Klikkaa(f, 1000, QStringLiteral("Lukion työjärjestys")));
  f.PaaruutuTimer->SetEnabled(false);
  // The length prefix is correct for what is sent, so the message arrives whole and is queued. It
  // is the content that ends after the id, so it is the reading of the content on the tick that
  // runs out of data.
  FVakri.Push(QByteArray("OPT") + PackLen32(PackText16(QStringLiteral("p-43"))));
  // Waits without ticking, so the message is known to be in the session before the one tick under
  // test handles it.
  ASSERT_TRUE(PumpUntil([&] {
    return f.VakriSession()->GetHotMessage().HotType == hmtOptimization;
  }, 30000));
  EXPECT_NO_THROW(f.PaaruutuTimerTimer(f.PaaruutuTimer));
  EXPECT_EQ(f.VakriSession()->GetHotMessage().HotType, hmtNone);
  for (int i = 0; i < Screen->FormCount(); ++i)
    EXPECT_EQ(dynamic_cast<TOptimizationResultForm*>(Screen->Forms(i)), nullptr);
  EXPECT_NE(f.VakriSession(), nullptr);
}

// The maintenance menu's developer test window works on the open file's
// school, does not hold up the main screen and goes when it is closed.
TEST_F(VakriLauncherTest, TheMaintenanceMenusTestWindowOpensOnTheOpenFile) {
  TIsoPaaruutu& f = Kirjaudu();
  KirjauduVakriin(f, pTCP);
  ASSERT_TRUE(Klikkaa(f, 1000, QStringLiteral("Lukion työjärjestys")));
  f.PaaruutuTimer->SetEnabled(false);
  ASSERT_NE(f.VakriKoulu(), nullptr);
  // The fixture's recorder would catch the request and no window would open. With the handler
  // cleared the screen opens the real test window.
  f.OnAvaaVakriDialogi = nullptr;
  f.Settings().AdminMode = true;
  auto testiIkkuna = [] {
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* t = dynamic_cast<TTestForm*>(Screen->Forms(i))) return t;
    // The cast gives both return statements the same type, which a lambda without a written return
    // type requires; a bare nullptr would not compile.
    return static_cast<TTestForm*>(nullptr);
  };
  ASSERT_EQ(testiIkkuna(), nullptr);
  syote::Klikkaa(f.VersioLabel);
  ASSERT_TRUE(syote::KlikkaaValikossa(f.PaaPopUp->OpenMenu(), QStringLiteral("Vakri Test...")));
  TTestForm* testi = testiIkkuna();
  ASSERT_NE(testi, nullptr);
  EXPECT_TRUE(testi->Visible());
  EXPECT_FALSE(testi->Modal());
  EXPECT_EQ(testi->FKoulu, f.VakriKoulu());
  // Closing must also destroy the window, so after the messages are processed it can no longer be
  // found among Screen's forms and testi must not be used.
  testi->Close();
  Application->ProcessMessages();
  EXPECT_EQ(testiIkkuna(), nullptr);
}

// Message boxes as the program shows them (a Qt box in its own loop over
// the active form), for what happens while one is open; every other kind
// of interaction is scripted as usual. A box still open after 20 s is
// closed and counted as stuck.
class TOikeatLaatikot : public TInteractionScript {
 public:
  // Runs once the box is open, from inside the box's own event loop. A test uses it to change the
  // world under a box that is still waiting for its answer.
  std::function<void(const TMessageRequest&)> Avattu;
  QStringList Otsikot;
  bool Jumissa = false;
  // Set if the box was ever seen visible but disabled, a state in which the user could not answer
  // it.
  bool HarmaanaAuki = false;

  int Message(TMessageRequest& r) override {
    Otsikot << r.Caption;
    TCustomForm* omistaja = Screen->ActiveForm();
    // The box is a child of the active form's widget and is destroyed with it if that form goes
    // while exec() is running. The guarded pointer then becomes null, and the delete at the end
    // does nothing.
    QPointer<QMessageBox> box = new QMessageBox(omistaja ? omistaja->Widget() : nullptr);
    FillMessageBox(*box, r);
    QTimer vahti;
    QObject::connect(&vahti, &QTimer::timeout, [&] {
      if (box && box->isVisible() && !box->isEnabled()) HarmaanaAuki = true;
    });
    vahti.start(20);
    // The box is the timer's context object, so the shot is dropped if the box is destroyed first
    // and the handler never meets a dead box.
    QTimer::singleShot(20000, box, [&] {
      Jumissa = true;
      box->reject();
    });
    // A zero delay fires when the event loop in exec() starts to run, so the box is already open
    // by then. The request is copied because the handler runs later.
    if (Avattu) QTimer::singleShot(0, box, [this, r] { Avattu(r); });
    box->exec();
    delete box;
    // The reply does not depend on how the box was closed: it is the request's cancel button, or
    // IDCANCEL when the request names none.
    return r.CancelButton ? r.CancelButton : IDCANCEL;
  }
};

TEST_F(VakriLauncherTest, ServersGoingAwayUnderAnOpenBoxEndTheProgram) {
  TOikeatLaatikot laatikot;
  TIsoPaaruutu& f = Kirjaudu();
  KirjauduVakriin(f, pTCP);
  ASSERT_EQ(f.VakriListaMode(), 1);
  ASSERT_TRUE(Numbers(f.VakriLista).contains(1000));
  // The main form is set so that its closing ends the application, which is what the test waits
  // for. It is taken back at the end because the form is destroyed in TearDown.
  Application->SetMainForm(&f);

  // The timetabling server goes first: its box is up when the registry
  // server goes too, and the timers run on under the box.
  QList<int32_t> riveja;
  // While the first box is up, the lines of the launcher are noted and the registry server is
  // stopped. Both losses are thus under way at the same time.
  laatikot.Avattu = [&](const TMessageRequest&) {
    riveja = Numbers(f.VakriLista);
    FServer.Stop();
  };
  QString ilmoitus;
  bool laatikkoIlmoituksenAikana = false;
  QTimer kuittaa;
  // The registry side tells of its loss in a notice that is not a modal box, so the script cannot
  // catch it. This timer looks for it every 50 ms, notes its text and whether a modal box was
  // still open beside it, and then presses OK.
  QObject::connect(&kuittaa, &QTimer::timeout, [&] {
    for (int i = 0; i < Application->ComponentCount(); ++i)
      if (auto* o = dynamic_cast<TOptionRequForm*>(Application->Components(i)); o && o->Visible()) {
        ilmoitus = o->Viesti->Text();
        laatikkoIlmoituksenAikana = QApplication::activeModalWidget() != nullptr;
        o->Ok->Click();
      }
  });
  kuittaa.start(50);
  FVakri.DropConnections();
  EXPECT_TRUE(PumpUntil([] { return Application->Terminated(); }, 30000));
  kuittaa.stop();

  // Exactly one message box: the timetabling loss. The registry loss must come through the notice
  // and after the box, not as a second box on top of it.
  EXPECT_EQ(laatikot.Otsikot, QStringList{QStringLiteral("Yhteys serveriin katkesi.")});
  // The launcher let go of the closed session's files before the box.
  EXPECT_FALSE(riveja.contains(1000));
  EXPECT_FALSE(laatikot.Jumissa);
  EXPECT_FALSE(laatikot.HarmaanaAuki);
  EXPECT_FALSE(laatikkoIlmoituksenAikana);
  EXPECT_EQ(ilmoitus, QStringLiteral("Yhteys palvelimelle katkesi."));
  EXPECT_FALSE(f.Visible());
  Application->SetMainForm(nullptr);
}

TEST_F(VakriLauncherTest, ImportedFileIsOpenedAndTheSuccessTold) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu();
  KirjauduVakriin(f, pTCP);
  bool tulostettu = false;
  // Stands in for the import itself: it just names the file on the server that the screen is to
  // open next.
  f.OnTuoVakriTiedosto = [](QString& Nimi) {
    Nimi = QStringLiteral("lukio.vkr");
    return true;
  };
  // This must not be called, because the file is not public and the notice has no box to ask for
  // the printout.
  f.OnTulostaTuontiTuplat = [&](const QString&) { tulostettu = true; };
  // A file not public to all schools: no box for the overlap printout.
  script.ExpectModal(QStringLiteral("Tiedoston tuonti"), [](TCustomForm& Form) {
    auto& r = dynamic_cast<TOptionRequForm&>(Form);
    EXPECT_TRUE(r.Viesti->Text().contains(QStringLiteral("Tiedoston tuonti onnistui.")));
    EXPECT_EQ(r.BoxCount(), 0);
    r.Ok->Click();
    return r.ModalResult();
  });
  ASSERT_TRUE(Klikkaa(f, -80));
  ASSERT_NE(f.VakriKoulu(), nullptr);
  EXPECT_EQ(f.VakriKoulu()->SrvFileName(), QStringLiteral("lukio.vkr"));
  EXPECT_EQ(f.VakriListaMode(), 2);
  EXPECT_FALSE(tulostettu);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// A file public to all schools: the notice offers the overlap list, and
// with the box ticked the file report runs; without other files' overlaps
// it tells so.
TEST_F(VakriLauncherTest, ImportIntoAPublicFilePrintsItsOverlapsWhenAsked) {
  // Stores the same school again under the same id, now public to all schools. This has to happen
  // before the login, so that the client reads the new cards.
  PvTaytaKoulu(FVakri, PvLukio, QStringLiteral("Lukio"), QStringLiteral("A1"), QByteArray(), true);
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu();
  KirjauduVakriin(f, pTCP);
  f.OnTuoVakriTiedosto = [](QString& Nimi) {
    Nimi = QStringLiteral("lukio.vkr");
    return true;
  };
  script.ExpectModal(QStringLiteral("Tiedoston tuonti"), [](TCustomForm& Form) {
    auto& r = dynamic_cast<TOptionRequForm&>(Form);
    EXPECT_EQ(r.BoxCount(), 1);
    // The box is fetched only when there is exactly one. The handler returns a value, so it cannot
    // use ASSERT; the null check lets it press OK and end the dialog even when the box is missing.
    auto* box = r.BoxCount() == 1 ? dynamic_cast<TCheckBox*>(r.Box(0)) : nullptr;
    EXPECT_NE(box, nullptr);
    if (box) {
      EXPECT_EQ(box->Caption(), QStringLiteral("Tulosta lista sijoitusten päällekkäisyyksistä muiden julkisten "
                                               "tiedostojen kanssa"));
      box->SetChecked(true);
    }
    r.Ok->Click();
    return r.ModalResult();
  });
  // The ticked box leads first to the print choice and, on its preview button, to the report. The
  // report finds no overlaps with other files and says so in a message. The three expectations are
  // written in the order in which they come up.
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [](TCustomForm& Form) {
    auto& v = static_cast<TTulostusValintaForm&>(Form);
    EXPECT_TRUE(v.Caption().contains(QStringLiteral("Tiedoston tuonti - Päällekkäisyydet sijoittelussa")))
        << v.Caption().toStdString();
    v.Esikatseluun->Click();
    return v.ModalResult();
  });
  script.ExpectMessage(QStringLiteral("Tiedostosta ei löytynyt yhtään päällekkäisyyttä muiden tiedostojen "
                                      "sijoitusten kanssa."),
                       IDOK);
  ASSERT_TRUE(Klikkaa(f, -80));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  UnohdaTulosteValinnat();
}

TEST_F(VakriLauncherTest, TeacherLimitedToTheOwnTimetableStartsAtTheOwnResource) {
  // The demo user is teacher 5, known as "T5" in the timetabling data.
  TFakeCardStore& store = FServer.State<TFakeCardStore>();
  // The own resource is found through a chain: the user's card refers to teacher 5, card 5 of
  // opthenk gives "T5", and PvTaytaKoulu made a teacher with that code in the school. If any link
  // changes, FindResurssi below finds nothing.
  store.Put(QStringLiteral("Passwd"), 1,
            {{7, FDemo.UserName.toLatin1()}, {10, QByteArray("\x01", 1)}, {11, fakeserver::Int32Le(5)},
             {12, fakeserver::Int32Le(5)}});
  store.Put(QStringLiteral("opthenk"), 5, {{1, "Opettaja Olli"}, {40000, "T5"}});
  struct {
    QByteArray Oikeudet;
    bool Omaan;
  } cases[] = {
      {QByteArray("\x09\xF4", 2), true},
      {QByteArray("\x09\x0D\xF4", 3), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Oikeudet.toHex().toStdString());
    AntaOikeudet(c.Oikeudet);
    TInteractionScript script;
    TIsoPaaruutu& f = Kirjaudu();
    KirjauduVakriin(f, pTCP);
    ASSERT_NE(VakriUser(), nullptr);
    EXPECT_EQ(VakriUser()->TunnisteVakrissa(), QStringLiteral("T5"));
    ASSERT_TRUE(Klikkaa(f, 1000, QStringLiteral("Lukion työjärjestys")));
    ASSERT_TRUE(Klikkaa(f, -10));
    TVakriPaaForm* w = nullptr;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* p = dynamic_cast<TVakriPaaForm*>(Screen->Forms(i))) w = p;
    ASSERT_NE(w, nullptr);
    TResurssi* oma = f.VakriKoulu()->FindResurssi(QStringLiteral("T5"), 0);
    ASSERT_NE(oma, nullptr);
    // A placement window takes the kind and the caption in at its first
    // show: it shows the own resource.
    if (auto* sij = dynamic_cast<TSijForm*>(w)) {
      if (c.Omaan) {
        EXPECT_EQ(sij->LajiCombo->ItemIndex(), 1);
        EXPECT_EQ(sij->Sijoittelu()->Naytettava(), oma);
      }
    } else {
      EXPECT_EQ(w->NaytettavaTyyppi(), c.Omaan ? 1 : 0);
      EXPECT_EQ(w->NaytettavaTxt(), c.Omaan ? oma->LongCaption() : QString());
    }
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    SuljePaaruutu();
  }
}

TEST_F(VakriLauncherTest, ModalTimetablingDialogsEndBeforeTheSideCloses) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu();
  KirjauduVakriin(f, pTCP);
  ASSERT_TRUE(Klikkaa(f, 1000, QStringLiteral("Lukion työjärjestys")));
  f.PaaruutuTimer->SetEnabled(false);
  auto dialogeja = [] {
    int n = 0;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (Screen->Forms(i)->Name() == QLatin1String("VakriDialogi")) ++n;
    return n;
  };
  auto uusiDialogi = [] {
    auto* d = new TForm(Application);
    d->SetName(QStringLiteral("VakriDialogi"));
    // The launcher gives its own windows the same tag, as
    // WindowListFollowsTheRightsAndOpensTheirWindows checks, so this plain form stands for a
    // timetabling dialog.
    d->SetTag(7);
    d->SetBorderStyle(bsDialog);
    return d;
  };

  // A lost connection while the dialog is open: the tick ends the dialog
  // first and tells of the loss on a later tick.
  script.ExpectModal(QStringLiteral("VakriDialogi"), [&](TCustomForm& d) {
    FVakri.DropConnections();
    // Waits until the loss has reached the session without ticking, then runs one tick by hand.
    // That tick may only cancel the dialog: the session must still be there, since the dialog's
    // loop is running on top of it.
    EXPECT_TRUE(PumpUntil([&] { return f.VakriSession()->GetHotMessage().HotType == hmtLogout; }, 30000));
    f.PaaruutuTimerTimer(f.PaaruutuTimer);
    EXPECT_EQ(d.ModalResult(), mrCancel);
    EXPECT_NE(f.VakriSession(), nullptr);
    return d.ModalResult();
  });
  TForm* d = uusiDialogi();
  EXPECT_EQ(d->ShowModal(), mrCancel);
  delete d;
  script.ExpectMessage(QStringLiteral("Yhteys serveriin katkesi."), IDOK);
  // With the dialog's loop ended, the next tick can close the timetabling side and show the
  // message that was held back.
  f.PaaruutuTimerTimer(f.PaaruutuTimer);
  EXPECT_EQ(f.VakriSession(), nullptr);
  EXPECT_EQ(f.PaaruutuMode(), prSelkar_VakriLogin);

  // Logging out with the dialog open cancels it; it goes once its loop ends.
  KirjauduVakriin(f, pTCP);
  ASSERT_TRUE(Klikkaa(f, 1000, QStringLiteral("Lukion työjärjestys")));
  script.ExpectModal(QStringLiteral("VakriDialogi"), [&](TCustomForm& dlg) {
    // Logging out ends the session at once, even from inside the dialog's loop. The dialog itself
    // is merely cancelled at this point, as its loop still uses it.
    f.VakriKirjauduUlos(true);
    EXPECT_EQ(dlg.ModalResult(), mrCancel);
    EXPECT_EQ(f.VakriSession(), nullptr);
    return dlg.ModalResult();
  });
  // Unlike the first dialog, this one is not deleted here and its pointer is not kept, because the
  // logout takes care of it. The test waits until no form of that name is left.
  EXPECT_EQ(uusiDialogi()->ShowModal(), mrCancel);
  EXPECT_TRUE(PumpUntil([&] { return dialogeja() == 0; }));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(VakriLauncherTest, ScreenshotsOfTheTimetablingLoginAndLauncher) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu();
  // Beside the test program, where they outlive the test's temporary folder.
  const QString kansio = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
  QDir().mkpath(kansio);
  auto tallenna = [&](const QString& Nimi) {
    // A fixed size before each picture, since the screen changes its limits between the login and
    // the launcher; the pictures stay comparable.
    f.SetClientSize(1000, 640);
    TBitmap kuva;
    f.PaintTo(kuva);
    EXPECT_TRUE(kuva.ToImage().save(kansio + QStringLiteral("/") + Nimi));
  };
  EXPECT_TRUE(f.VakriLoginPanel->Visible());
  tallenna(QStringLiteral("paaruutu-vakri-login.png"));
  KirjauduVakriin(f, pTCP);
  tallenna(QStringLiteral("paaruutu-vakri-tiedostot.png"));
  ASSERT_TRUE(Klikkaa(f, 1000, QStringLiteral("Lukion työjärjestys")));
  tallenna(QStringLiteral("paaruutu-vakri.png"));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

}  // namespace
