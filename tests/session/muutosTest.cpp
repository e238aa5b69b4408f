/*
 * Tests how collected field changes are saved, through TMuutokset and the variant that works
 * behind a busy form. A test selects a register and a card, adds changes with their old values and
 * calls Save, which sends one SAVM request. The fake store compares old values and locks, and its
 * refusals come back as lines in Viestit. Where a fixed reply replaces the store's answer, the
 * tests decode the request instead. Dialogs are answered by a TInteractionScript, so what a test
 * expects must be queued before the call that shows it.
 */
#include "session/muutos.h"

#include <gtest/gtest.h>

#include "Utils/SafeStringList.h"
#include "platform/Interaction.h"
#include "record/GradebookUtils.h"
#include "record/kanta.h"
#include "session/JuppariForm.h"
#include "session/MessageListService.h"
#include "session/SaveTestSupport.h"
#include "session/SessionTestFixture.h"
#include "support/FakeRegistrySave.h"
#include "support/ViestiListaKaappaus.h"
#include "support/TestSupport.h"

namespace {

using fakeserver::ReadInt32Le;

// (register, card, field) of each record of a save request.
struct TRecord {
  QByteArray Kanta;
  int32_t Kortti;
  int32_t Kentta;
  bool operator==(const TRecord&) const = default;
};

std::vector<TRecord> Records(const TFakeRequest& req) {
  const QByteArray d = fakeserver::ParseParams(req.Payload).RawAt(0);
  std::vector<TRecord> out;
  qsizetype pos = 0;
  // Reads a 32-bit length and that many bytes, and moves pos past both: "Kurssit" takes 4 + 7 = 11
  // bytes. pos is captured by reference, so the order of calls is the layout of the record.
  auto len32 = [&] {
    const int32_t n = ReadInt32Le(d, pos);
    const QByteArray v = d.mid(pos + 4, n);
    pos += 4 + n;
    return v;
  };
  // Twelve bytes are the smallest record head: the length of an empty name, the card and the
  // field.
  while (pos + 12 <= d.size()) {
    const QByteArray nimi = len32();
    const int32_t kortti = ReadInt32Le(d, pos);
    const int32_t kentta = ReadInt32Le(d, pos + 4);
    pos += 8;
    // Unnamed records with card 1 or 2 end after the head. Reading two values for them would put
    // every later record out of step.
    if (nimi.isEmpty() && (kortti == 1 || kortti == 2)) continue;
    len32();
    len32();
    // Other unnamed records do carry the two values, which are read past before the record is left
    // out.
    if (!nimi.isEmpty()) out.push_back({nimi, kortti, kentta});
  }
  return out;
}

class TTestSuoritusHelper : public TSuoritusHelperBase {
 public:
  bool Enabled = true;
  TKanta* KantaPtr = nullptr;
  bool SaveEnabled() const override { return Enabled; }
  int32_t kortti() const override { return 44; }
  int32_t Kentta() const override { return 1200; }
  TKanta* Kanta() const override { return KantaPtr; }
};

class MuutosTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    Connect(false);
    savetest::UseRegisters(FKannat, {"OppHenk", "Kurssit", "OppSuor"});
    FSave = &TFakeSaveStore::Install(FServer);
    // Drops whatever connecting has sent, so the tests see their own requests.
    FServer.ClearRequests();
  }
  void TearDown() override {
    // Let finished work threads end before the session goes.
    sessiontest::PumpUntil([] { return false; }, 50);
    TSessionFixture::TearDown();
  }
  TKanta* Kanta(const char* nimi) { return FKannat.FindRekByName(QLatin1String(nimi)); }
  std::vector<TRecord> LastSave() {
    const auto reqs = FServer.RequestsFor("SAVM");
    return reqs.empty() ? std::vector<TRecord>{} : Records(reqs.back());
  }
  // Two changes of the course card, one of card 2.
  void CourseChanges(TMuutokset& m) {
    // The register and card stay selected until they are changed, so each AddMuutosText goes to
    // the pair set last.
    m.SetKanta(Kanta("Kurssit"));
    m.SetKortti(1);
    m.AddMuutosText(5, QStringLiteral("uusi"), QStringLiteral("vanha"));
    m.AddMuutosText(6, QStringLiteral("uusi"), QStringLiteral("vanha"));
    m.SetKortti(2);
    m.AddMuutosText(5, QStringLiteral("uusi"), QStringLiteral("vanha"));
  }

  TFakeSaveStore* FSave = nullptr;
};

TEST_F(MuutosTest, RegisterNameFollowsTheRegister) {
  TMuutokset m;
  m.SetKanta(Kanta("Kurssit"));
  EXPECT_EQ(Kanta("Kurssit"), m.Kanta());
  EXPECT_EQ(QStringLiteral("KURSSIT"), m.KantaNimi());
}

TEST_F(MuutosTest, CourseCardIsRefusedOncePerSave) {
  // Fixes the save result at 1 whatever is sent, so these tests look at the request and not at the
  // store.
  FServer.SetReply("SAVM", fakeserver::BuildParams(200, {fakeserver::IntParam(1), {4, {}}}));
  TInteractionScript script;
  // One message is queued although card 1 has two changes; a second question would find no answer
  // in the script.
  script.ExpectMessage(QStringLiteral("Selkar-kurssia ei voi muuttaa"), IDOK);
  TMuutokset m;
  CourseChanges(m);
  EXPECT_EQ(1, m.Save(false));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(QStringLiteral("Selkar-kurssin muuttaminen estetty."), script.LastMessage().Caption);
  EXPECT_EQ((std::vector<TRecord>{{"Kurssit", 2, 5}}), LastSave());

  // Card 2 alone goes without a word.
  TMuutokset other;
  other.SetKanta(Kanta("Kurssit"));
  other.SetKortti(2);
  other.AddMuutosText(5, QStringLiteral("a"), QStringLiteral("b"));
  EXPECT_EQ(1, other.Save(false));
  EXPECT_EQ((std::vector<TRecord>{{"Kurssit", 2, 5}}), LastSave());
}

TEST_F(MuutosTest, SupportStaffIsAskedEverySave) {
  FServer.SetReply("SAVM", fakeserver::BuildParams(200, {fakeserver::IntParam(1), {4, {}}}));
  FTalk->Settings().SupportMode = true;
  FTalk->Settings().SekoitusMode = true;
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Haluatko varmasti muuttaa Selkar-kurssia? (ORVEX)"), IDNO)
      .ExpectMessage(QStringLiteral("Haluatko varmasti muuttaa Selkar-kurssia? (ORVEX)"), IDYES);
  TMuutokset m;
  CourseChanges(m);
  // The same object is saved three times in this test, so Save must leave the collected changes in
  // place. The first answer is No, which drops both records of card 1.
  m.Save(false);
  EXPECT_EQ((std::vector<TRecord>{{"Kurssit", 2, 5}}), LastSave());
  // Yes lets the whole edit of the course card through.
  m.Save(false);
  EXPECT_EQ((std::vector<TRecord>{{"Kurssit", 1, 5}, {"Kurssit", 1, 6}, {"Kurssit", 2, 5}}), LastSave());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();

  // Support mode alone refuses.
  FTalk->Settings().SekoitusMode = false;
  // With SekoitusMode off there is no question, just the refusal, and the earlier Yes does not
  // carry over.
  script.ExpectMessage(QStringLiteral("Selkar-kurssia ei voi muuttaa"), IDOK);
  m.Save(false);
  EXPECT_EQ((std::vector<TRecord>{{"Kurssit", 2, 5}}), LastSave());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(MuutosTest, CardOneOfAnotherRegisterIsNotTheCourseCard) {
  FServer.SetReply("SAVM", fakeserver::BuildParams(200, {fakeserver::IntParam(1), {4, {}}}));
  TInteractionScript script;  // nothing may be asked
  TMuutokset m;
  // The course card is register and card number together: here card 1 belongs to OppHenk and the
  // Kurssit change is on card 2, so both are sent.
  m.SetKanta(Kanta("OppHenk"));
  m.SetKortti(1);
  m.AddMuutosText(3, QStringLiteral("x"), QStringLiteral("y"));
  m.SetKanta(Kanta("Kurssit"));
  m.SetKortti(2);
  m.AddMuutosText(3, QStringLiteral("x"), QStringLiteral("y"));
  EXPECT_EQ(1, m.Save(false));
  EXPECT_EQ((std::vector<TRecord>{{"OppHenk", 1, 3}, {"Kurssit", 2, 3}}), LastSave());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(MuutosTest, StudyRecordPiece) {
  TTestSuoritusHelper helper;
  helper.KantaPtr = Kanta("OppSuor");
  TMuutokset m;
  helper.Enabled = false;
  // A helper that does not allow saving is turned away before anything is touched: no change is
  // added and no register is selected.
  EXPECT_FALSE(m.AddMuutosSuorPala(&helper, "pala", "vanha"));
  EXPECT_EQ(0, m.Count());
  EXPECT_EQ(nullptr, m.Kanta());

  helper.Enabled = true;
  EXPECT_TRUE(m.AddMuutosSuorPala(&helper, "pala", "vanha"));
  EXPECT_EQ(helper.KantaPtr, m.Kanta());
  EXPECT_EQ(44, m.Kortti());
  // GetMuutos takes the field first and the card second, the reverse of how a change is selected.
  EXPECT_EQ(QByteArray("pala"), m.GetMuutos(1200, 44));
}

TEST_F(MuutosTest, MessagesOfAFailedSave) {
  TMuutokset m;
  TInteractionScript script;
  m.NaytaViestit();  // nothing to show
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();

  // A single line goes to a message box with the singular caption "Virhe"; the two lines further
  // down go to the list under the plural "Virheitä". Both ways empty Viestit.
  m.Viestit()->Add(QStringLiteral("Kortin 5 kenttä 2 on muuttunut"));
  script.ExpectMessage(QStringLiteral("Kortin 5 kenttä 2 on muuttunut"), IDOK);
  m.NaytaViestit();
  EXPECT_EQ(QStringLiteral("Virhe tallennuksen yhteydessä"), script.LastMessage().Caption);
  EXPECT_EQ(0, m.Viestit()->Count());

  // The print engine's list, once installed, gets the lines and the layout.
  auto lista = std::make_unique<TViestiListaKaappaus>();
  m.Viestit()->Add(QStringLiteral("eka"));
  m.Viestit()->Add(QStringLiteral("toka"));
  m.NaytaViestit();
  // Copied out because reset() destroys the capture object, and its fields with it.
  const QString title = lista->Otsikko;
  const QStringList lines = lista->Rivit;
  const TMessageOrientation orientation = lista->Suunta;
  lista.reset();
  EXPECT_EQ(QStringLiteral("Virheitä tallennuksen yhteydessä"), title);
  EXPECT_EQ((QStringList{"eka", "toka"}), lines);
  EXPECT_EQ(moNone, orientation);
  EXPECT_EQ(0, m.Viestit()->Count());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(MuutosTest, LongMessageListAsksFirst) {
  TSafeStringList lines;
  // The lines are "0" to "100", one more than the limit of 100 passed below.
  for (int i = 0; i < 101; ++i) lines.Add(QString::number(i));
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Viestejä on 101. Haluatko nähdä ne kaikki?"), IDNO);
  ShowMessageList(QStringLiteral("Otsikko"), &lines, 100, moAuto);
  EXPECT_EQ(QStringLiteral("Serveri lähetti yli 100 viestiä"), script.LastMessage().Caption);
  script.ExpectMessage(QStringLiteral("Viestejä on 101"), IDYES).ExpectMessage(QStringLiteral("100"), IDOK);
  ShowMessageList(QStringLiteral("Otsikko"), &lines, 100, moAuto);
  EXPECT_EQ(QStringLiteral("Otsikko"), script.LastMessage().Caption);
  // Exactly at the limit, or without one, nothing is asked.
  lines.Delete(100);
  script.ExpectMessage(QStringLiteral("99"), IDOK);
  ShowMessageList(QStringLiteral("Otsikko"), &lines, 100, moAuto);
  EXPECT_EQ(100, lines.Count());
  // A null list shows nothing, since the script has no message left for it.
  ShowMessageList(QStringLiteral("Otsikko"), nullptr, 100, moAuto);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// Save, read back, lock and release against the fake server's card store.
TEST_F(MuutosTest, SaveReadLockReleaseCycle) {
  FStore->Put("OppHenk", 5, {{2, "Aino"}, {3, "Virta"}});
  TKanta* opp = Kanta("OppHenk");

  QString holder;
  ASSERT_TRUE(FTalk->LukitseKortti(opp, 5, holder));
  TMuutokset m;
  m.SetKanta(opp);
  m.SetKortti(5);
  m.AddMuutosText(2, QStringLiteral("Aino-Maria"), QStringLiteral("Aino"));
  // The card has no field 4 yet, so the empty old value agrees with the store.
  m.AddMuutosText(4, QStringLiteral("Helsinki"), QString());
  EXPECT_EQ(-1, m.Save(false));
  EXPECT_EQ(0, m.Viestit()->Count());
  FTalk->VapautaKortti(opp, 5);
  EXPECT_EQ(QString(), FSave->LockHolder("OppHenk", 5));

  TRekKortti kortti;
  kortti.SetKanta(opp);
  ASSERT_TRUE(kortti.Read(5));
  EXPECT_EQ(QStringLiteral("Aino-Maria"), kortti.GetText(2));
  EXPECT_EQ(QStringLiteral("Virta"), kortti.GetText(3));
  EXPECT_EQ(QStringLiteral("Helsinki"), kortti.GetText(4));

  // A stale old value, and a card another user holds, refuse the save;
  // the messages wait in Viestit for the caller.
  FSave->Lock("OppHenk", 5, QStringLiteral("Matti"));
  TMuutokset stale;
  stale.SetKanta(opp);
  stale.SetKortti(5);
  // Two things are wrong at once: the store now holds "Aino-Maria", not "Aino", and the card is
  // locked by another user. Both are reported, the lock first, and the result is 0 instead of -1.
  stale.AddMuutosText(2, QStringLiteral("Aina"), QStringLiteral("Aino"));
  EXPECT_EQ(0, stale.Save(false));
  ASSERT_EQ(2, stale.Viestit()->Count());
  EXPECT_EQ(QStringLiteral("Kortti 5 on käyttäjän Matti lukitsema"), stale.Viestit()->Get(0));
  EXPECT_EQ(QStringLiteral("Kortin 5 kenttä 2 on muuttunut"), stale.Viestit()->Get(1));
  EXPECT_EQ(QByteArray("Aino-Maria"), FStore->Field("OppHenk", 5, 2));
}

TEST_F(MuutosTest, ALinkNumberWhoseFirstByteIsTheMarkerSignIsStored) {
  // 2083 = 0x823: its first raw byte is '#', as the instructions' are.
  FStore->Put("OppHenk", 5, {{2, "Aino"}});
  TMuutokset m;
  m.SetKanta(Kanta("OppHenk"));
  m.SetKortti(5);
  m.AddMuutos(20, IntToRaw(2083), MuutosIgnore);
  m.AddMuutosText(3, QStringLiteral("Virta"), QString());
  // Puts an instruction into the same save as the 2083 link, so the two must be told apart by more
  // than their first byte.
  m.AddUniikkiAvain(3, 0);
  EXPECT_EQ(-1, m.Save(false));
  EXPECT_EQ(IntToRaw(2083), FStore->Field("OppHenk", 5, 20));
  EXPECT_EQ(QByteArray("Virta"), FStore->Field("OppHenk", 5, 3));
}

TEST_F(MuutosTest, WithoutASessionNothingIsSaved) {
  SetSelkarTalk(nullptr);
  TMuutokset m;
  m.SetKanta(Kanta("OppHenk"));
  m.SetKortti(5);
  m.AddMuutosText(2, QStringLiteral("a"), QStringLiteral("b"));
  // Without a session this class returns 0 quietly; TWorkThreadMuutokset throws in the same case.
  EXPECT_EQ(0, m.Save(false));
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
}

class WorkThreadMuutosTest : public MuutosTest {
 protected:
  // The server holds the save until the busy form shows, so the form always
  // shows however loaded the machine; it closes when the work is done.
  void SetUp() override {
    MuutosTest::SetUp();
    // Must follow the base SetUp, which sets FSave.
    FSave->HoldSaves();
  }
  void TearDown() override {
    // A test that ends before its form step would otherwise leave a save held while the session is
    // taken down.
    FSave->ReleaseSaves();
    MuutosTest::TearDown();
  }
  // Runs as the modal step of the busy form: lets the held save go, then pumps events until the
  // form may close. Without the release the work could not finish, and the wait would fail.
  int WaitForWork(TCustomForm& form) {
    FSave->ReleaseSaves();
    auto& f = dynamic_cast<TVuzirForm&>(form);
    EXPECT_TRUE(sessiontest::PumpUntil([&f] { return f.FormCloseAllowed(); }));
    return mrOk;
  }
  std::function<int(TCustomForm&)> WaitForWorkStep() {
    return [this](TCustomForm& form) { return WaitForWork(form); };
  }
};

TEST_F(WorkThreadMuutosTest, SavesBehindTheBusyForm) {
  FStore->Put("OppHenk", 5, {{2, "Aino"}});
  TInteractionScript script;
  script.ExpectModal(QStringLiteral("Tallennetaan..."), WaitForWorkStep());
  TWorkThreadMuutokset m;
  m.SetKanta(Kanta("OppHenk"));
  m.SetKortti(5);
  m.AddMuutosText(2, QStringLiteral("Eino"), QStringLiteral("Aino"));
  EXPECT_EQ(-1, m.Save(false));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(QByteArray("Eino"), FStore->Field("OppHenk", 5, 2));
}

TEST_F(WorkThreadMuutosTest, ShowsTheServersMessagesItself) {
  FStore->Put("OppHenk", 5, {{2, "Aino"}});
  TInteractionScript script;
  script.ExpectModal(QStringLiteral("Tallennetaan..."), WaitForWorkStep())
      .ExpectMessage(QStringLiteral("Kortin 5 kenttä 2 on muuttunut"), IDOK);
  TWorkThreadMuutokset m;
  m.SetKanta(Kanta("OppHenk"));
  m.SetKortti(5);
  // The old value does not match the stored "Aino", so the server refuses. Save then shows the
  // message itself and empties Viestit, where plain TMuutokset leaves the lines to the caller.
  m.AddMuutosText(2, QStringLiteral("Eino"), QStringLiteral("Ei tämä"));
  EXPECT_EQ(0, m.Save(false));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(QStringLiteral("Virhe tallennuksen yhteydessä"), script.LastMessage().Caption);
  EXPECT_EQ(0, m.Viestit()->Count());
  EXPECT_EQ(QByteArray("Aino"), FStore->Field("OppHenk", 5, 2));
}

TEST_F(WorkThreadMuutosTest, AFailedSaveReachesTheCaller) {
  // The work fails at once (no session to send through), before the busy
  // form would show.
  SetSelkarTalk(nullptr);
  // Left empty, so a busy form or message would have no scripted answer.
  TInteractionScript script;
  TWorkThreadMuutokset m;
  m.SetKanta(Kanta("OppHenk"));
  m.SetKortti(5);
  m.AddMuutosText(2, QStringLiteral("Eino"), QStringLiteral("Aino"));
  EXPECT_THROW(m.Save(false), ECliTalkException);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
}

}  // namespace
