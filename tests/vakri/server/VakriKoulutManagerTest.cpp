// The school manager against the fake timetabling server: the file list,
// opening a file, pushed messages, the mirrors' lending and the import of
// queued changes.
#include "vakri/server/VakriKoulutManager.h"

#include <gtest/gtest.h>

#include <QDate>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Threads.h"
#include "record/kortti.h"
#include "session/CaptureLogger.h"
#include "session/libnokoutils.h"
#include "support/FakeVakriServer.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKortti.h"
#include "vakri/model/VakriUser.h"

namespace {
// A program-wide timetabling user whose rights the test chooses; none
// without a rights function.
void KmAsetaOikeudet(TVakriSallittuFunction Oikeudet) {
  // An empty function stands for having no user at all, which differs from a user whose function
  // refuses each right: the ignore flag of the file list helps the latter but not the former.
  if (!Oikeudet) {
    SetVakriUser(nullptr);
    return;
  }
  auto user = std::make_unique<TVakriUser>();
  user->SetOnVakriSallittu(std::move(Oikeudet));
  SetVakriUser(std::move(user));
}
}  // namespace

namespace {

constexpr uint32_t KmLukio = 4051;
constexpr uint32_t KmAikuis = 4052;

// A school of the store: school 1, group 2 ("MA1"), student 3.
void KmTaytaKoulu(TFakeVakriServer& Server, uint32_t KouluId, const QString& Kuvaus) {
  // The school is built with the real model and exporter, and its cards are then copied to the
  // fake server. Indexes follow the order of creation, which makes the group number 2.
  // KmRyhmaMuutos and the FindRyhma(2) checks depend on that, so a new object belongs after the
  // existing ones.
  TCliKantaExport v;
  auto* k = new TVakriKoulu();
  v.SetNewKanta(true);
  v.SetKoulu(k);
  v.SetEvents();
  k->SetKuvaus(Kuvaus);
  k->HandleChanges();
  TRyhma* g = k->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("MA1"), QString());
  k->HandleChanges();
  g->AddOppResurssi(k->CreateResurssi(vakrityyppi::Oppilas, 0, QStringLiteral("o"), QStringLiteral("Oppilas"),
                                      QString(), QString(), QString(), QString(), QString()));
  k->HandleChanges();
  // Cards are numbered from 1 and the card list is indexed by the same number, so the loop
  // includes KorttiLkm itself. Numbers that LueKortti refuses are left out of the store.
  for (int32_t i = 1; i <= v.KorttiLkm(); ++i)
    if (v.LueKortti(i)) Server.PutCard(KouluId, static_cast<uint32_t>(i), v.KorttiList()[static_cast<size_t>(i)]);
}

// A pushed change message: the group 2 of the school renamed.
QByteArray KmRyhmaMuutos(uint32_t KouluId, const QString& Nimi) {
  // The card addresses object 2, gives its type in field 2 and the new name in field 10, which the
  // tests read back through Lyhenne. The record is marked as major, so the message would be queued
  // even while another school is active.
  TRekKorttiBase k;
  k.Clear();
  k.Setkortti(2);
  AddCompact(k, 2, vakrityyppi::Ryhma);
  k.AddText(10, Nimi);
  return QByteArray("CHG") + CardinalToRaw(KouluId) + MuutosKorttiRecord(k.Data(), true);
}

// Builds the message in the order the manager reads it: tag, file name, operation, text for the
// user and version. Operation 1 connects a file and 2 unplugs it. The version is the same in each
// message, as these tests don't look at it.
QByteArray KmHot(const QString& Tiedosto, int32_t Operaatio, const QString& Teksti) {
  TVakriFileVersion v;
  v.Id = QStringLiteral("V");
  v.Mode = vmActive;
  return QByteArray("HOT") + PackText16(Tiedosto) + IntToRaw(Operaatio) + PackText16(Teksti) +
         PackLen16(v.Serialize());
}

// The position must exist; the tests check the length of the list before they call this.
TVakriClientTalkKoulu* KmEntry(TVakriClientKoulut* M, int I) {
  return static_cast<TVakriClientTalkKoulu*>(M->CliTalkKoulut()->Items(I));
}

QStringList KmTiedostot(TVakriClientKoulut* M) {
  QStringList l;
  for (int i = 0; i < M->CliTalkKoulut()->Count(); ++i) l << KmEntry(M, i)->Filename();
  return l;
}

// Offers two files of two schools to a user who is already logged in. One is published with all
// its details filled in, the other is unpublished and from outside, so that listing it depends on
// rights. Nothing is listed or opened yet when a test begins.
class VakriKoulutManagerServer : public ::testing::Test {
 protected:
  void SetUp() override {
    TLibNokoUtils::ResetForTesting();
    FOldTimeout = TVakriConnectionBase::RequestTimeoutMs();
    TVakriConnectionBase::SetRequestTimeoutMs(30000);
    // Log level and loggers are program-wide like the timeout. Verbose level lets the capture
    // logger see the messages that some tests search for.
    FOldLevel = TLog::Level();
    TLog::AddLogger(FLogger);
    TLog::SetLevel(llVerbose);
    FServer.AddUser(QStringLiteral("opettaja"), QString());
    FServer.AddSchool(KmLukio, QStringLiteral("Lukio"));
    FServer.AddSchool(KmAikuis, QStringLiteral("Aikuislukio"));
    TFakeVakriFile lukio;
    lukio.SrvFileName = QStringLiteral("lukio.vkr");
    lukio.Caption = QStringLiteral("Lukion työjärjestys");
    lukio.Description = QStringLiteral("Lukio");
    lukio.VersionId = QStringLiteral("A1");
    lukio.VersionNumber = QStringLiteral("3");
    lukio.VersionInfo = QStringLiteral("syksy");
    lukio.PublishedHoplo = true;
    lukio.SharedWithOthers = true;
    lukio.CustomerNumber = 321;
    lukio.FirstDay = QDate(2026, 8, 1);
    lukio.LastDay = QDate(2027, 5, 31);
    lukio.ExtraInfo = QStringLiteral("Päivälukio");
    FServer.AddFile(KmLukio, lukio);
    TFakeVakriFile aikuis;
    aikuis.SrvFileName = QStringLiteral("aikuis.vkr");
    aikuis.Description = QStringLiteral("Aikuislukio");
    aikuis.VersionId = QStringLiteral("B1");
    // Being unpublished is what makes this file depend on the user's rights or on the ignore flag.
    aikuis.Published = false;
    aikuis.Outside = true;
    FServer.AddFile(KmAikuis, aikuis);
    // The entries added above describe the files; the cards stored here under the same school ids
    // are the content that opening a file loads.
    KmTaytaKoulu(FServer, KmLukio, QStringLiteral("Lukio"));
    KmTaytaKoulu(FServer, KmAikuis, QStringLiteral("Aikuislukio"));
    FServer.StartTcp();
    ASSERT_EQ(FTalk.Connect(QStringLiteral("127.0.0.1"), FServer.TcpPort(), pTCP), csOk);
    ASSERT_TRUE(FTalk.Login(QStringLiteral("opettaja"), QStringLiteral("F"), QString()));
    // Right 2 is enough to have the unpublished file listed, so both files show unless a test sets
    // other rights. It is set after the login so that this choice is the one in force.
    KmAsetaOikeudet([](int32_t Oikeus) { return Oikeus == 2; });
  }
  void TearDown() override {
    SetVakriUser(nullptr);
    FTalk.Disconnect();
    FServer.Stop();
    TVakriConnectionBase::SetRequestTimeoutMs(FOldTimeout);
    TLog::SetLevel(FOldLevel);
    TLog::ClearLoggers();
  }
  TVakriClientKoulut* Peili() { return FTalk.Mirror(0); }

  TFakeVakriServer FServer;
  TVakriKoulutManagerClient FTalk;
  std::shared_ptr<sessiontest::TCaptureLogger> FLogger = std::make_shared<sessiontest::TCaptureLogger>();
  int32_t FOldTimeout = 0;
  TLogLevel FOldLevel = llInfo;
};

TEST_F(VakriKoulutManagerServer, ListsTheUsersFilesWithVersionsAndPublishFlags) {
  ASSERT_TRUE(FTalk.HaeSallitutKoulut(false, false));
  const auto logk = FServer.RequestsFor("LOGK");
  ASSERT_EQ(logk.size(), 1u);
  EXPECT_EQ(logk[0].SchoolId, 0u);
  // No school to compare versions with, rights not ignored.
  EXPECT_EQ(logk[0].Payload, QByteArray("\x00\x00\x01\x00" "0", 5));
  // In the order of the descriptions.
  ASSERT_EQ(KmTiedostot(Peili()), (QStringList{QStringLiteral("aikuis.vkr"), QStringLiteral("lukio.vkr")}));

  const TVakriClientTalkKoulu* a = KmEntry(Peili(), 0);
  EXPECT_FALSE(a->JulkVakri());
  EXPECT_TRUE(a->Ulkopuolinen());
  EXPECT_EQ(a->Caption(), QStringLiteral("Aikuislukio"));

  const TVakriClientTalkKoulu* l = KmEntry(Peili(), 1);
  EXPECT_EQ(l->Caption(), QStringLiteral("Lukion työjärjestys"));
  EXPECT_TRUE(l->Julkinen());
  EXPECT_TRUE(l->JulkHoplo());
  EXPECT_TRUE(l->JulkMuut());
  EXPECT_FALSE(l->Ulkopuolinen());
  EXPECT_EQ(l->Kuvaus(), QStringLiteral("Lukio"));
  EXPECT_EQ(l->Asiakasnumero, 321);
  EXPECT_EQ(l->EkaPaiva(), EncodeDate(2026, 8, 1));
  EXPECT_EQ(l->VikaPaiva(), EncodeDate(2027, 5, 31));
  EXPECT_EQ(l->Lisatiedot(), QStringLiteral("Päivälukio"));
  EXPECT_EQ(l->Version().Id, QStringLiteral("A1"));
  EXPECT_EQ(l->Version().Number, QStringLiteral("3"));
  EXPECT_EQ(l->Version().Info, QStringLiteral("syksy"));
  EXPECT_EQ(l->Version().Mode, vmActive);
  // SetUp gives no creation time, so this value is a default of the fake server's side.
  EXPECT_EQ(l->Version().CreatedAt, EncodeDate(2026, 1, 5) + EncodeTime(10, 0, 0, 0));
  // With false as the second argument the files are listed without loading their schools.
  EXPECT_EQ(l->Koulu(), nullptr);

  // A refresh keeps the entries (and their schools) in place.
  TVakriKoulu* koulu = FTalk.AvaaKoulu(QStringLiteral("lukio.vkr"), false);
  ASSERT_NE(koulu, nullptr);
  ASSERT_TRUE(FTalk.HaeSallitutKoulut(false, false));
  EXPECT_EQ(Peili()->CliTalkKoulut()->Count(), 2);
  // The same pointer must come back, since whoever opened the school goes on using it after a
  // refresh.
  EXPECT_EQ(Peili()->FindKouluByFilename(QStringLiteral("lukio.vkr"))->Koulu(), koulu);
}

TEST_F(VakriKoulutManagerServer, AFileNotPublishedToAllNeedsARightOrTheIgnoreFlag) {
  struct Tapaus {
    const char* Nimi;
    TVakriSallittuFunction Oikeudet;
    bool Ohita;
    bool Mukana;
  };
  // The ignore flag needs a timetabling user to work on: without one the unpublished file stays
  // out even when the flag is set. Right 1 or right 2 is enough alone, and a right of another
  // number doesn't help.
  const std::vector<Tapaus> tapaukset = {
      {"no timetabling user", {}, false, false},
      {"no user, rights ignored", {}, true, false},
      {"no right", [](int32_t) { return false; }, false, false},
      {"no right, rights ignored", [](int32_t) { return false; }, true, true},
      {"right 1", [](int32_t o) { return o == 1; }, false, true},
      {"right 2", [](int32_t o) { return o == 2; }, false, true},
      {"another right", [](int32_t o) { return o == 3; }, false, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    KmAsetaOikeudet(t.Oikeudet);
    // A refresh keeps entries in place, so an entry left by an earlier case could make this one
    // pass or fail wrongly.
    FTalk.ClearKoulut(nullptr);
    FServer.ClearRequests();
    ASSERT_TRUE(FTalk.HaeSallitutKoulut(t.Ohita, false));
    // The requests were cleared just above, so the first one belongs to this case. The flag is the
    // last byte of the payload.
    EXPECT_EQ(FServer.RequestsFor("LOGK").at(0).Payload.right(1), t.Ohita ? QByteArray("1") : QByteArray("0"));
    // The published file has to show in all cases; otherwise an empty list would look like a
    // correct refusal of the other file.
    EXPECT_TRUE(KmTiedostot(Peili()).contains(QStringLiteral("lukio.vkr")));
    EXPECT_EQ(KmTiedostot(Peili()).contains(QStringLiteral("aikuis.vkr")), t.Mukana);
  }
}

TEST_F(VakriKoulutManagerServer, OpensAListedFileAndReloadsItOnLogin) {
  // Not listed yet: nothing is asked of the server.
  EXPECT_EQ(FTalk.AvaaKoulu(QStringLiteral("lukio.vkr"), false), nullptr);
  EXPECT_TRUE(FServer.RequestsFor("EXPO").empty());

  ASSERT_TRUE(FTalk.HaeSallitutKoulut(false, false));
  TVakriKoulu* koulu = FTalk.AvaaKoulu(QStringLiteral("lukio.vkr"), false);
  ASSERT_NE(koulu, nullptr);
  const auto expo = FServer.RequestsFor("EXPO");
  ASSERT_EQ(expo.size(), 1u);
  // The payload is the file name, then the login flag as a text of its own: length 1 with the low
  // byte first, then "0". The size 3 is given because the literal holds a zero byte, and the
  // literal is split because the digit would otherwise be read as part of the hex escape.
  EXPECT_EQ(expo[0].Payload, PackText16(QStringLiteral("lukio.vkr")) + QByteArray("\x01\x00" "0", 3));
  EXPECT_EQ(koulu->KouluId(), KmLukio);
  EXPECT_EQ(koulu->SrvFileName(), QStringLiteral("lukio.vkr"));
  ASSERT_NE(koulu->FindRyhma(2), nullptr);
  EXPECT_EQ(koulu->FindRyhma(2)->Lyhenne(), QStringLiteral("MA1"));
  TVakriClientTalkKoulu* entry = Peili()->FindKouluByFilename(QStringLiteral("lukio.vkr"));
  EXPECT_EQ(entry->Koulu(), koulu);
  EXPECT_EQ(entry->KouluId(), KmLukio);
  // The loaded school can be found both by file name and by school id, and both ways must lead to
  // the same object.
  EXPECT_EQ(Peili()->FindKouluById(KmLukio), koulu);

  // Without the login flag the loaded school comes back as it is.
  koulu->SetKuvaus(QStringLiteral("muutettu täällä"));
  // The description changed just above exists on this side alone, so it works as a marker: a
  // reload would bring back "Lukio".
  EXPECT_EQ(FTalk.AvaaKoulu(QStringLiteral("lukio.vkr"), false), koulu);
  EXPECT_EQ(koulu->Kuvaus(), QStringLiteral("muutettu täällä"));

  // With it the school is loaded afresh and replaces the old one.
  TVakriKoulu* uusi = FTalk.AvaaKoulu(QStringLiteral("lukio.vkr"), true);
  // From here on the test uses uusi, because koulu points to a school that the mirror no longer
  // holds.
  ASSERT_NE(uusi, nullptr);
  EXPECT_EQ(uusi->Kuvaus(), QStringLiteral("Lukio"));
  EXPECT_EQ(entry->Koulu(), uusi);
  EXPECT_EQ(Peili()->FindKouluById(KmLukio), uusi);
  // The count shows that the new school took the place of the old one and was not added beside it.
  EXPECT_EQ(Peili()->VakriKanta()->Koulut()->Count(), 1);
  EXPECT_EQ(FServer.RequestsFor("EXPO").back().Payload.right(1), QByteArray("1"));

  // A refusal opens nothing and leaves the loaded school alone.
  FServer.SetReply("EXPO", "error");
  EXPECT_EQ(FTalk.AvaaKoulu(QStringLiteral("lukio.vkr"), true), nullptr);
  // The old school may be replaced only after the new one has arrived, or a refusal would leave
  // the entry without a school.
  EXPECT_EQ(entry->Koulu(), uusi);
  // A stream that is no school opens nothing either.
  FServer.SetReply("EXPO", QByteArray("1") + CardinalToRaw(KmAikuis) + QByteArray("roskaa"));
  // The reply starts with an accepting "1" and a proper school id, so it is the content after them
  // that fails. The entry stays in the list without a school and can be tried again.
  EXPECT_EQ(FTalk.AvaaKoulu(QStringLiteral("aikuis.vkr"), false), nullptr);
  EXPECT_EQ(Peili()->FindKouluByFilename(QStringLiteral("aikuis.vkr"))->Koulu(), nullptr);
}

TEST_F(VakriKoulutManagerServer, AFailedFileListIsEmptyAndLogged) {
  // This school stands for the one that asks. Its file name goes along with the request, and its
  // version X doesn't match the version Y of the listed draft.
  TVakriKoulu nakija;
  nakija.SetSrvFileName(QStringLiteral("oma.vkr"));
  nakija.SetVersion(TVakriFileVersion{QStringLiteral("X"), QString(), 0, vmUnknown, QString()});
  struct Tapaus {
    const char* Nimi;
    QByteArray Vastaus;
    TVakriKoulu* HaeKoulu;
    QString Loki;
  };
  TVakriFileVersion luonnos;
  luonnos.Id = QStringLiteral("Y");
  luonnos.Mode = vmDraft;
  // One complete entry: caption, file name, version and information buffer, each behind its own
  // length. The cases below cut it or show it to an asker with another version.
  const QByteArray kelvollinen = PackText16(QStringLiteral("K")) + PackText16(QStringLiteral("k.vkr")) +
                                 PackLen16(luonnos.Serialize()) + PackLen16(QByteArray("111"));
  // Cutting two bytes leaves the information buffer with a length of 3 but a single byte of
  // content, so the entry starts well and runs out at its very end.
  const std::vector<Tapaus> tapaukset = {
      {"empty reply", QByteArray(), nullptr, QStringLiteral("Empty response")},
      {"error", QByteArray("error"), nullptr, QStringLiteral("Error response")},
      {"cut entry", kelvollinen.left(kelvollinen.size() - 2), nullptr, QStringLiteral("File list cut")},
      {"version not seen", kelvollinen, &nakija, QStringLiteral("Version problem")},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FServer.SetReply("LOGK", t.Vastaus);
    // The log keeps growing through the loop. Searching just the lines added after this point
    // keeps a message of an earlier case from satisfying this one.
    const int ennen = FLogger->Lines().size();
    EXPECT_TRUE(FTalk.HaeSallitutKoulutMetadata(t.HaeKoulu, false).empty());
    EXPECT_TRUE(FLogger->Lines().mid(ennen).join(QLatin1Char('\n')).contains(t.Loki));
    if (t.HaeKoulu) {
      // Nine bytes are the two of the length and the seven characters of "oma.vkr".
      EXPECT_EQ(FServer.RequestsFor("LOGK").back().Payload.left(9), PackText16(QStringLiteral("oma.vkr")));
    }
  }
  // The whole list fails as one: nothing is added.
  FServer.SetReply("LOGK", QByteArray());
  // HaeSallitutKoulutMetadata answers a failure with an empty list, while this call returns false,
  // which is how a caller can tell a failure from a user without files.
  EXPECT_FALSE(FTalk.HaeSallitutKoulut(false, true));
  EXPECT_EQ(Peili()->CliTalkKoulut()->Count(), 0);
  // A good entry is read with everything it holds.
  FServer.SetReply("LOGK", kelvollinen);
  // The same draft that was refused for nakija is accepted here, because without an asking school
  // there is no version to compare with.
  const TVakriClientKouluMetadataArray md = FTalk.HaeSallitutKoulutMetadata(nullptr, false);
  ASSERT_EQ(md.size(), 1u);
  EXPECT_EQ(md[0].Caption, QStringLiteral("K"));
  EXPECT_EQ(md[0].Filename, QStringLiteral("k.vkr"));
  EXPECT_EQ(md[0].Version.Mode, vmDraft);
  EXPECT_EQ(md[0].InfoBuf, QByteArray("111"));
}

TEST_F(VakriKoulutManagerServer, QueuedChangesAreImportedInArrivalOrderAndBadOnesOnlyLogged) {
  ASSERT_TRUE(FTalk.HaeSallitutKoulut(false, false));
  TVakriKoulu* koulu = FTalk.AvaaKoulu(QStringLiteral("lukio.vkr"), false);
  ASSERT_NE(koulu, nullptr);
  // HandleMessage just puts the message in the mirror's queue. The school changes when
  // ImportServerChanges runs, so the code using the model decides when that happens.
  FTalk.HandleMessage(nullptr, KmRyhmaMuutos(KmLukio, QStringLiteral("MA2")));
  // A record cut short: the importer refuses this message only.
  FTalk.HandleMessage(nullptr, QByteArray("CHG") + CardinalToRaw(KmLukio) + QByteArray::fromHex("20000000595959"));
  FTalk.HandleMessage(nullptr, KmRyhmaMuutos(KmLukio, QStringLiteral("MA3")));
  // A deletion of an object the school does not have.
  FTalk.HandleMessage(nullptr, QByteArray("CHG") + CardinalToRaw(KmLukio) + MuutosPoistoRecord(99));
  // The faulty messages are queued like the others, since their records are not examined until the
  // import.
  EXPECT_EQ(Peili()->GetChangeMsgCount(), 4);
  Peili()->ImportServerChanges();
  EXPECT_EQ(Peili()->GetChangeMsgCount(), 0);
  // MA3 and not MA2 shows two things: the messages were applied in the order of arrival, and the
  // refused one between them did not stop the rest.
  EXPECT_EQ(koulu->FindRyhma(2)->Lyhenne(), QStringLiteral("MA3"));
  EXPECT_TRUE(koulu->Update());
  // All four messages count, including the two that could not be applied.
  EXPECT_EQ(Peili()->GetGlobalChangeCount(), 4u);
  EXPECT_TRUE(FLogger->Text().contains(QStringLiteral("Change feed not applied")));
  EXPECT_TRUE(FLogger->Text().contains(
      QStringLiteral("TVakriClientKoulut.ImportServerChanges Object not found (delete): 99")));
  // The errors have moved to the log and the importer's list is empty, so a later import doesn't
  // start with old errors.
  EXPECT_EQ(Peili()->CliImporter()->ImportErrors()->Count(), 0);
}

TEST_F(VakriKoulutManagerServer, HotPlugMessagesAddDropAndReport) {
  // No school active: a connected file becomes an entry that the next
  // import loads.
  FTalk.HandleMessage(nullptr, KmHot(QStringLiteral("lukio.vkr"), 1, QStringLiteral("Uusi tiedosto")));
  ASSERT_EQ(KmTiedostot(Peili()), QStringList{QStringLiteral("lukio.vkr")});
  // With no active school there is nobody to warn, so connecting a file leaves no notice.
  EXPECT_EQ(FTalk.HotMessageManager()->Count(), 0);
  Peili()->ImportServerChanges();
  TVakriKoulu* lukio = Peili()->FindKouluByFilename(QStringLiteral("lukio.vkr"))->Koulu();
  ASSERT_NE(lukio, nullptr);
  EXPECT_EQ(lukio->KouluId(), KmLukio);

  // With a school active, a connect only tells the user.
  FTalk.SetActiveKoulu(lukio);
  // The entry list must stay as it is while a school is in use; the connect turns into a
  // maintenance notice carrying the text of the message.
  FTalk.HandleMessage(nullptr, KmHot(QStringLiteral("aikuis.vkr"), 1, QStringLiteral("Huoltokatko")));
  EXPECT_EQ(KmTiedostot(Peili()), QStringList{QStringLiteral("lukio.vkr")});
  TVakriHotMessageItem viesti = FTalk.GetHotMessage();
  EXPECT_EQ(viesti.HotType, hmtMaintenance);
  EXPECT_EQ(viesti.Msg, QStringLiteral("Huoltokatko"));
  // Each notice is marked as handled before the next message is sent, so the next GetHotMessage
  // returns the new notice and not this one.
  FTalk.HotMessageHandled(viesti);

  // Unplugging another loaded school: maintenance notice; the active one:
  // log-out notice. Both are dropped at the next import.
  Peili()->AddSchool({QStringLiteral("aikuis.vkr"), QStringLiteral("A"), {}, QByteArray("1")}, false);
  // The connect above gave this file no entry, so it was added by hand to make opening possible.
  TVakriKoulu* aikuis = FTalk.AvaaKoulu(QStringLiteral("aikuis.vkr"), false);
  ASSERT_NE(aikuis, nullptr);
  FTalk.HandleMessage(nullptr, KmHot(QStringLiteral("aikuis.vkr"), 2, QStringLiteral("Poistettu")));
  // The school is marked but stays loaded, so pointers to it hold until the next import drops it.
  EXPECT_EQ(aikuis->ActiveStatus(), asUnplugged);
  viesti = FTalk.GetHotMessage();
  EXPECT_EQ(viesti.HotType, hmtMaintenance);
  FTalk.HotMessageHandled(viesti);
  FTalk.HandleMessage(nullptr, KmHot(QStringLiteral("lukio.vkr"), 2, QStringLiteral("Suljettu")));
  EXPECT_EQ(lukio->ActiveStatus(), asUnplugged);
  viesti = FTalk.GetHotMessage();
  EXPECT_EQ(viesti.HotType, hmtLogout);
  EXPECT_EQ(viesti.Msg, QStringLiteral("Suljettu"));
  FTalk.HotMessageHandled(viesti);
  // The import below drops lukio, so it must stop being the active school first.
  FTalk.SetActiveKoulu(nullptr);
  std::vector<TVakriKoulu*> unohdetut;
  // The manager calls this for the schools it drops, which gives the owner of other pointers a
  // chance to let go of them. Here it must be called once for each of the two schools.
  FTalk.OnForgetKoulu = [&unohdetut](TVakriKoulu* k) { unohdetut.push_back(k); };
  Peili()->ImportServerChanges();
  EXPECT_TRUE(KmTiedostot(Peili()).isEmpty());
  EXPECT_EQ(Peili()->VakriKanta()->Koulut()->Count(), 0);
  EXPECT_EQ(unohdetut.size(), 2u);

  // Without an active school an unplug removes the entry at once.
  FTalk.HandleMessage(nullptr, KmHot(QStringLiteral("lukio.vkr"), 1, QString()));
  // No school is active now, so the entry just made by the connect is gone without waiting for an
  // import, and no notice is left behind.
  FTalk.HandleMessage(nullptr, KmHot(QStringLiteral("lukio.vkr"), 2, QString()));
  EXPECT_TRUE(KmTiedostot(Peili()).isEmpty());
  EXPECT_EQ(FTalk.HotMessageManager()->Count(), 0);
}

TEST_F(VakriKoulutManagerServer, ALostConnectionMarksEveryLoadedSchool) {
  // The second argument asks for the schools to be loaded as well, which is why both are in the
  // mirror without a call to AvaaKoulu.
  ASSERT_TRUE(FTalk.HaeSallitutKoulut(false, true));
  ASSERT_EQ(Peili()->VakriKanta()->Koulut()->Count(), 2);
  FServer.DropConnections();
  // The client notices the loss some time after the server drops the connection, so the test keeps
  // handling events until the mark appears, for at most 20 seconds.
  ASSERT_TRUE(testsupport::PumpUntil(
      [this] { return Peili()->FindKouluById(KmLukio)->ActiveStatus() == asDisconnected; }, 20000));
  EXPECT_EQ(Peili()->FindKouluById(KmAikuis)->ActiveStatus(), asDisconnected);
  EXPECT_EQ(FTalk.GetHotMessage().HotType, hmtLogout);
}

TEST_F(VakriKoulutManagerServer, ClearingKeepsOnlyTheLoggedSchool) {
  ASSERT_TRUE(FTalk.HaeSallitutKoulut(false, true));
  TVakriKoulu* lukio = Peili()->FindKouluById(KmLukio);
  ASSERT_NE(lukio, nullptr);
  // The school passed in survives as the same object with its entry, so a pointer to it stays
  // good. Passing null keeps nothing, and lukio must not be used after that call.
  FTalk.ClearKoulut(lukio);
  EXPECT_EQ(KmTiedostot(Peili()), QStringList{QStringLiteral("lukio.vkr")});
  EXPECT_EQ(Peili()->VakriKanta()->Koulut()->Count(), 1);
  EXPECT_EQ(Peili()->FindKouluById(KmLukio), lukio);
  FTalk.ClearKoulut(nullptr);
  EXPECT_EQ(Peili()->CliTalkKoulut()->Count(), 0);
  EXPECT_EQ(Peili()->VakriKanta()->Koulut()->Count(), 0);
}

TEST_F(VakriKoulutManagerServer, AWorkThreadsListIsItsOwnAndGivenBack) {
  ASSERT_TRUE(FTalk.HaeSallitutKoulut(false, false));
  TVakriKoulu* lukio = FTalk.AvaaKoulu(QStringLiteral("lukio.vkr"), false);
  ASSERT_NE(lukio, nullptr);
  // The list is made as this school's version sees it.
  lukio->SetVersion(TVakriFileVersion{QStringLiteral("A1"), QStringLiteral("3"), 0, vmActive, QString()});
  // The caller holds this list until it hands it back with ReleaseKoulutLista. It mixes entries of
  // the mirror with new ones, so deleting its items directly would take away entries that the
  // mirror still uses.
  TSafeTList* lista = Peili()->HaeSallitutKoulutLista(lukio, false);
  ASSERT_NE(lista, nullptr);
  ASSERT_EQ(lista->Count(), 2);
  // The mirror's own entries are shared, the others are new.
  EXPECT_EQ(static_cast<TVakriClientTalkKoulu*>(lista->Items(1))->Koulu(), lukio);
  Peili()->ReleaseKoulutLista(lista);
  // Giving the list back must leave the shared entry and its loaded school untouched.
  EXPECT_EQ(Peili()->FindKouluByFilename(QStringLiteral("lukio.vkr"))->Koulu(), lukio);
}

// ---------------------------------------------------------------------------
// Without a server

TEST(VakriKoulutManager, ChangeMessagesOfOtherSchoolsNeedAMajorRecord) {
  // The second argument decides whether a record is minor or major, and the queueing rule for
  // other schools looks at that alone; the content is of no matter here.
  const QByteArray pieni = MuutosKorttiRecord(QByteArray("kortti"), false);
  const QByteArray iso = MuutosKorttiRecord(QByteArray("kortti"), true);
  const QByteArray poisto = MuutosPoistoRecord(9);
  struct Tapaus {
    const char* Nimi;
    bool Aktiivinen;
    uint32_t KouluId;
    QByteArray Recordit;
    bool Jonoon;
  };
  // Messages for the active school are queued whatever they hold, and so are all messages while no
  // school is active. For another school one major record or deletion is enough, at any position:
  // with a minor record first and a major one second the whole message is queued, so the check
  // can't stop at the first record.
  const std::vector<Tapaus> tapaukset = {
      {"own school, minor only", true, 7, pieni + pieni, true},
      {"other school, minor only", true, 8, pieni + pieni, false},
      {"other school, a major one last", true, 8, pieni + iso, true},
      {"other school, a deletion", true, 8, pieni + poisto, true},
      {"other school, no records", true, 8, QByteArray(), false},
      {"no active school, minor only", false, 8, pieni, true},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVakriKoulutManagerClient talk;
    TVakriKoulu aktiivinen;
    aktiivinen.SetKouluId(7);
    if (t.Aktiivinen) talk.SetActiveKoulu(&aktiivinen);
    // Messages are handed in directly, so this test needs no connection. Id 7 is the active school
    // and 8 another one.
    talk.HandleMessage(nullptr, QByteArray("CHG") + CardinalToRaw(t.KouluId) + t.Recordit);
    EXPECT_EQ(talk.Mirror(0)->GetChangeMsgCount(), t.Jonoon ? 1 : 0);
  }
}

TEST(VakriKoulutManager, OptimisationResultsAndUnreadableMessagesReachNoModel) {
  TVakriKoulutManagerClient talk;
  talk.HandleMessage(nullptr, QByteArray("OPT") + PackLen32(QByteArray("ratkaisu")));
  const TVakriHotMessageItem opt = talk.GetHotMessage();
  EXPECT_EQ(opt.HotType, hmtOptimization);
  EXPECT_EQ(opt.Data, QByteArray("ratkaisu"));
  // The text is the manager's own; the message carries nothing but the result data.
  EXPECT_EQ(opt.Msg, QStringLiteral("Optimointiongelma ratkaistu"));
  talk.HotMessageHandled(opt);
  // Cut or unknown messages change nothing and raise nothing.
  for (const QByteArray& m : {QByteArray("CHG\x01"), QByteArray("HOT\x05"), QByteArray("XYZabc"), QByteArray()}) {
    // The CHG message ends inside its school id and the HOT message inside the length of its file
    // name. Reading must stop there without adding a queue item, an entry or a notice.
    talk.HandleMessage(nullptr, m);
    EXPECT_EQ(talk.Mirror(0)->GetChangeMsgCount(), 0);
    EXPECT_EQ(talk.Mirror(0)->CliTalkKoulut()->Count(), 0);
    EXPECT_EQ(talk.HotMessageManager()->Count(), 0);
  }
}

TEST(VakriKoulutManager, TheInformationBufferFillsWhatItHolds) {
  // A complete buffer: four flag characters, the description, the customer number, the first and
  // last day, and the extra information. The fields have no names, so their order decides what
  // each one means.
  const QByteArray taysi = QByteArray("1011") + PackText16(QStringLiteral("Kuvaus")) + SmallIntToRaw(42) +
                           EncodePvmRaw(1, 8, 2026) + EncodePvmRaw(31, 5, 2027) + PackText16(QStringLiteral("Lisä"));
  // The flags go by position: "1011" gives published for timetabling, not for the web service,
  // shared with others, and a last "1" for a school that is not from outside.
  TVakriClientTalkKoulu e({QStringLiteral("a.vkr"), QStringLiteral("A"), {}, taysi});
  EXPECT_TRUE(e.JulkVakri());
  EXPECT_FALSE(e.JulkHoplo());
  EXPECT_TRUE(e.JulkMuut());
  EXPECT_FALSE(e.Ulkopuolinen());
  EXPECT_EQ(e.Kuvaus(), QStringLiteral("Kuvaus"));
  EXPECT_EQ(e.Asiakasnumero, 42);
  EXPECT_EQ(e.EkaPaiva(), EncodeDate(2026, 8, 1));
  EXPECT_EQ(e.VikaPaiva(), EncodeDate(2027, 5, 31));
  EXPECT_EQ(e.Lisatiedot(), QStringLiteral("Lisä"));

  // An empty buffer keeps everything; three bytes set only the flags.
  e.Init({QStringLiteral("a.vkr"), QStringLiteral("B"), {}, QByteArray()});
  // Init on an existing entry takes over the new caption, while the values of the earlier buffer
  // stay because the new one is empty.
  EXPECT_EQ(e.Caption(), QStringLiteral("B"));
  EXPECT_TRUE(e.JulkVakri());
  EXPECT_EQ(e.Kuvaus(), QStringLiteral("Kuvaus"));
  TVakriClientTalkKoulu kolme({QStringLiteral("b.vkr"), QString(), {}, QByteArray("011")});
  EXPECT_FALSE(kolme.JulkVakri());
  EXPECT_TRUE(kolme.JulkHoplo());
  EXPECT_TRUE(kolme.JulkMuut());
  // The fourth flag is missing here. Only a "0" in that place marks an outside school, so its
  // absence doesn't.
  EXPECT_FALSE(kolme.Ulkopuolinen());
  EXPECT_TRUE(kolme.Kuvaus().isEmpty());
  EXPECT_EQ(kolme.EkaPaiva(), 0);
  EXPECT_TRUE(kolme.Lisatiedot().isEmpty());

  // Fields that run past the end read as 0 or empty; byte 4 "0" marks an
  // outside organisation.
  TVakriClientTalkKoulu lyhyt({QStringLiteral("c.vkr"), QString(), {}, QByteArray("1110") + PackText16(QStringLiteral("K")) + QByteArray("\x05", 1)});
  EXPECT_TRUE(lyhyt.Ulkopuolinen());
  EXPECT_EQ(lyhyt.Kuvaus(), QStringLiteral("K"));
  // One byte is left where the customer number needs two, so the number reads as 0 and not as 5,
  // and the fields after it are empty too.
  EXPECT_EQ(lyhyt.Asiakasnumero, 0);
  EXPECT_EQ(lyhyt.VikaPaiva(), 0);
  TVakriClientTalkKoulu liian({QStringLiteral("d.vkr"), QString(), {}, QByteArray("1111\x50\x00" "ab", 8)});
  // The length promises 80 bytes but two follow. The text is dropped as a whole, not cut to "ab".
  EXPECT_TRUE(liian.Kuvaus().isEmpty());
}

TEST(VakriKoulutManager, AMirrorIsLentToOneThreadAtATime) {
  TVakriKoulutManagerClient talk;
  TVakriClientKoulut* m = talk.Acquire(QStringLiteral("testi"));
  // The thread that holds the mirror gets the same one again at once. Loans are counted, so two
  // calls of Acquire need two of Release.
  EXPECT_EQ(talk.Acquire(QStringLiteral("testi 2")), m);
  EXPECT_EQ(m->ThreadId(), CurrentThreadId());
  EXPECT_EQ(talk.GetMine(CurrentThreadId()), m);
  talk.Release(m);
  // The first Release takes the count from 2 to 1, so the mirror still belongs to this thread.
  EXPECT_EQ(m->ThreadId(), CurrentThreadId());

  // These are written by the other thread, hence atomic, and the assertions on them wait until it
  // has been joined.
  std::atomic<bool> sai{false};
  std::atomic<TThreadID> lainaaja{0};
  std::thread toinen([&] {
    TVakriClientKoulut* t = talk.Acquire(QStringLiteral("toinen"));
    lainaaja = t->ThreadId();
    sai = (t == m);
    talk.Release(t);
  });
  // Still lent here: the other thread waits until the last release.
  EXPECT_EQ(m->ThreadId(), CurrentThreadId());
  // This must come before the join: the other thread waits in Acquire for this release, and
  // joining first would hang the test.
  talk.Release(m);
  toinen.join();
  EXPECT_TRUE(sai.load());
  EXPECT_NE(lainaaja.load(), CurrentThreadId());
  EXPECT_NE(lainaaja.load(), 0u);
  // Thread id 0 means that the mirror is lent to nobody.
  EXPECT_EQ(m->ThreadId(), 0u);
  EXPECT_EQ(talk.GetMine(CurrentThreadId()), nullptr);
}

TEST(VakriKoulutManager, MoreMirrorsLendToMoreThreads) {
  TVakriKoulutManagerClient talk;
  // The argument is the total wanted, not the number to add: the manager starts with one mirror
  // and has two after this.
  talk.IncreaseMirrorCount(2);
  ASSERT_EQ(talk.MirrorCount(), 2);
  TVakriClientKoulut* oma = talk.Acquire(QStringLiteral("yksi"));
  TVakriClientKoulut* toisen = nullptr;
  std::thread toinen([&] {
    toisen = talk.Acquire(QStringLiteral("kaksi"));
    talk.Release(toisen);
  });
  // The join can return while this thread still holds its mirror, because the second thread gets
  // the other one. With a single mirror it would wait for a release that comes later.
  toinen.join();
  EXPECT_NE(toisen, oma);
  talk.Release(oma);
}

// Three loaded schools with the same teacher "#7_Opettaja/Olli".
class VakriKoulutManagerLookup : public ::testing::Test {
 protected:
  // Adds a school the way a loaded one would stand in the mirror, but without a server: first the
  // entry, then the school itself, then the link between them. The id is the number of schools
  // before it plus one, so the first gets 1 and the second 2.
  TVakriKoulu* Lisaa(const QString& Tiedosto, bool Jaettu, bool Hoplo, TDateTime Eka, TDateTime Vika) {
    Peili()->AddSchool({Tiedosto, Tiedosto, {}, QByteArray("1")}, false);
    auto* k = new TVakriKoulu();
    k->SetKouluId(static_cast<uint32_t>(Peili()->VakriKanta()->Koulut()->Count() + 1));
    k->SetJulkinenKaikkiKoulut(Jaettu);
    k->SetJulkinenHoplo(Hoplo);
    k->SetEkaPaiva(Eka);
    k->SetVikaPaiva(Vika);
    TVakriFileVersion v;
    // The file name is stored as the version id so that the test can later find the entry that
    // belongs to each school.
    v.Id = Tiedosto;
    v.Mode = vmActive;
    k->SetVersion(v);
    k->CreateResurssi(vakrityyppi::Opettaja, 7, QStringLiteral("#7_Opettaja/Olli"), QStringLiteral("Opettaja"),
                      QStringLiteral("Olli"), QStringLiteral("OO"), QString(), QString(), QString());
    Peili()->VakriKanta()->AddKoulu(k);
    Peili()->FindKouluByFilename(Tiedosto)->SetKoulu(k);
    return k;
  }
  TVakriClientKoulut* Peili() { return FTalk.Mirror(0); }
  TResurssi* Ope(TVakriKoulu* K) { return K->FindResurssi(QStringLiteral("#7_Opettaja/Olli"), 0); }
  // Besides collecting the file names, this checks that each record holds exactly one object, so
  // it doesn't suit a search with several targets.
  static QStringList Koulut(const TToistenKoulujenResurssit& R) {
    QStringList l;
    for (const auto& t : R) {
      EXPECT_EQ(t->Resurssit->Count(), 1);
      l << t->Koulu->SrvFileName();
    }
    return l;
  }

  TVakriKoulutManagerClient FTalk;
};

TEST_F(VakriKoulutManagerLookup, FindsTheSamePersonInSharedSchoolsOfTheSameTime) {
  const TDateTime syksy = EncodeDate(2026, 8, 1), kevat = EncodeDate(2027, 5, 31);
  // Each of the other schools differs from the searching one in one respect: jaettu is not
  // published to the web service, yksityinen is not shared, and vanha covers the year before.
  TVakriKoulu* oma = Lisaa(QStringLiteral("oma"), true, true, syksy, kevat);
  TVakriKoulu* jaettu = Lisaa(QStringLiteral("jaettu"), true, false, syksy, kevat);
  Lisaa(QStringLiteral("yksityinen"), false, true, syksy, kevat);
  Lisaa(QStringLiteral("vanha"), true, true, EncodeDate(2025, 8, 1), EncodeDate(2026, 5, 31));
  for (int i = 0; i < 4; ++i) {
    TVakriKoulu* k = VakriOlioAs<TVakriKoulu>(Peili()->VakriKanta()->Koulut(), i);
    k->SetSrvFileName(Peili()->FindKouluByFilename(k->Version().Id)->Filename());
  }

  TToistenKoulujenResurssit r;
  // Without days the periods of the schools are compared. The year of vanha ends on 31 May 2026,
  // before oma starts on 1 August, so it is left out; yksityinen is left out because it isn't
  // shared.
  FTalk.FindResurssinKoulut(Ope(oma), r, {});
  EXPECT_EQ(Koulut(r), QStringList{QStringLiteral("jaettu")});
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(VakriOlio(r[0]->Resurssit->Items(0)), Ope(jaettu));

  // Days given: the other school's time must meet them.
  r.clear();
  // One matching day is enough. 1 March 2026 falls in the year of vanha and 1 September 2026 in
  // that of jaettu, so both are found, although vanha doesn't overlap the searching school.
  FTalk.FindResurssinKoulut(Ope(oma), r, {static_cast<int32_t>(EncodeDate(2026, 3, 1)), static_cast<int32_t>(EncodeDate(2026, 9, 1))});
  EXPECT_EQ(Koulut(r), (QStringList{QStringLiteral("jaettu"), QStringLiteral("vanha")}));

  // A list of objects gathers into one record per school.
  r.clear();
  TSafeTList kohteet;
  kohteet.Add(VakriItem(Ope(oma)));
  kohteet.Add(VakriItem(Ope(oma)));
  FTalk.FindResurssienKoulut(&kohteet, r, {});
  ASSERT_EQ(r.size(), 1u);
  // The same teacher was given twice and is counted twice: results are grouped by school, but
  // repeated objects are not merged.
  EXPECT_EQ(r[0]->Resurssit->Count(), 2);

  // The web-service view: published schools, or what the caller allows.
  r.clear();
  // By default a school must be both shared and published to the web service. Each option lifts
  // one of these demands and leaves the other and the comparison of periods in force, so vanha
  // doesn't appear in any of the three searches.
  FTalk.FindResurssinKoulutHoplossa(Ope(oma), r, {}, {});
  EXPECT_TRUE(r.empty());
  FTalk.FindResurssinKoulutHoplossa(Ope(oma), r, {SalliEiJulkinenKaikkiKoulut}, {});
  EXPECT_EQ(Koulut(r), QStringList{QStringLiteral("yksityinen")});
  r.clear();
  FTalk.FindResurssinKoulutHoplossa(Ope(oma), r, {SalliEiJulkinenHoplossa}, {});
  EXPECT_EQ(Koulut(r), QStringList{QStringLiteral("jaettu")});

  // A weak identifier or a school not shared finds nothing.
  r.clear();
  // A weak identifier is not enough to say that two records mean the same person, so the search
  // gives no result even though jaettu holds an equal one.
  Ope(oma)->SetWeakTunnistus(true);
  FTalk.FindResurssinKoulut(Ope(oma), r, {});
  EXPECT_TRUE(r.empty());
  Ope(oma)->SetWeakTunnistus(false);
  // Sharing has to hold on the searching side too: jaettu is still shared, but oma no longer is.
  oma->SetJulkinenKaikkiKoulut(false);
  FTalk.FindResurssinKoulut(Ope(oma), r, {});
  EXPECT_TRUE(r.empty());
  // The mirror was given back each time.
  EXPECT_EQ(Peili()->ThreadId(), 0u);
}

}  // namespace
