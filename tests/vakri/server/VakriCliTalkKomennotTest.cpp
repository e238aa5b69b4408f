// The timetabling session's editing and file commands against the fake
// timetabling server: the bytes each command puts on the wire, compared
// with layouts written out by hand here, and what each command makes of
// the replies the server may give.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include <sys/resource.h>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "platform/DateTime.h"
#include "platform/Interaction.h"
#include "session/CliTalk.h"
#include "support/FakeVakriServer.h"
#include "support/FakeWire.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriFileUtils.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/model/VakriUser.h"

namespace vakrikomennottest {

// The school the fake server is given in SetUp. Commands about one school must carry this id in
// the request, while the rows and tests with school 0 are for commands sent without one.
constexpr uint32_t Koulu = 4021;

using fakeserver::Le16;
using fakeserver::Le32;
using fakeserver::I32;
using fakeserver::F64;
// Texts here are Latin-1, which is Windows-1252 for these letters.
QByteArray T16(const QString& s) { return Le16(static_cast<int>(s.toLatin1().size())) + s.toLatin1(); }
// The count is the number of bytes, not of items, so L16(Ids({5, 6})) starts with 8. An empty
// array still sends its count of 0, which is how an absent list looks in the layouts below.
QByteArray L16(const QByteArray& b) { return Le16(static_cast<int>(b.size())) + b; }
// The same as L16 with a 32-bit count. Which of the two a field uses differs from command to
// command, even for lists of ids, so a layout has to be taken from its own row.
QByteArray L32(const QByteArray& b) { return Le32(static_cast<uint32_t>(b.size())) + b; }
// A study-week fraction: denominator in the high half, numerator low.
QByteArray Frac(uint32_t n, uint32_t d) { return Le32(d * 65536 + n); }
// Joins the ids with no count in front. Ids({5, 6}) is eight bytes, and the caller adds L16, L32
// or an item count where the layout has one.
QByteArray Ids(std::initializer_list<uint32_t> ids) {
  QByteArray b;
  for (uint32_t i : ids) b += Le32(i);
  return b;
}
// Numerator first, as in Frac, so a command given Murto(3, 2) is compared with Frac(3, 2), that is
// 2 * 65536 + 3 = 131075.
TMurtoLuku Murto(int n, int d) { return MakeMurto(n, d, false); }

// Gives each test its own fake server and a logged-in session over TCP on the local host. A test
// sets the reply for a command, runs the command through FTalk, and then takes the recorded
// request out with Only to compare its payload.
class VakriKomentoTest : public ::testing::Test {
 protected:
  // The user and the school are added before the server starts, and the server starts before the
  // client is made, as Connect needs the server's port. A failed ASSERT here skips the test body,
  // but TearDown still runs.
  void SetUp() override {
    FOldTimeout = TVakriConnectionBase::RequestTimeoutMs();
    // The timeout is static and so shared by every connection in the process. The old value is
    // saved first and put back in TearDown, so that neither this one nor a shorter one set by a
    // test reaches the tests that run later.
    TVakriConnectionBase::SetRequestTimeoutMs(30000);
    FServer.AddUser(QStringLiteral("opettaja"), QString());
    FServer.AddSchool(Koulu, QStringLiteral("Lukio"));
    FServer.StartTcp();
    FTalk = std::make_unique<TVakriClientTalk>();
    ASSERT_EQ(FTalk->Connect(QStringLiteral("127.0.0.1"), FServer.TcpPort(), pTCP), csOk);
    ASSERT_TRUE(FTalk->Login(QStringLiteral("opettaja"), QStringLiteral("F"), QString()));
  }
  // The client goes before the server, so the session is closed while there is still someone at
  // the other end.
  void TearDown() override {
    FTalk.reset();
    FServer.Stop();
    TVakriConnectionBase::SetRequestTimeoutMs(FOldTimeout);
  }
  // The one request of that command since the last call, or a failure.
  TFakeVakriRequest Only(const QByteArray& command) {
    // The list is held by value, so it survives the clearing on the next line. The clearing is
    // what lets a loop call the same command many times and still find one request each time.
    const auto requests = FServer.RequestsFor(command);
    FServer.ClearRequests();
    // An ASSERT cannot be used in a function that returns a value, so the check is an EXPECT and
    // the next line must cope with an empty list. The caller then gets a default request, and its
    // own comparisons go on without reading past the end.
    EXPECT_EQ(requests.size(), 1u) << command.constData();
    return requests.empty() ? TFakeVakriRequest() : requests.front();
  }

  TFakeVakriServer FServer;
  std::unique_ptr<TVakriClientTalk> FTalk;
  // The request timeout in milliseconds as it was before SetUp.
  int32_t FOldTimeout = 0;
};

// A command whose result is true on "ok" only.
struct OkRow {
  const char* Name;
  // Used twice: to tell the server which command the reply belongs to, and to find the recorded
  // request afterwards.
  QByteArray Command;
  // The school id expected in the request; 0 for a command that is not about one school.
  uint32_t School;
  // The expected payload alone. The server records the command and the school id separately from
  // it.
  QByteArray Fields;
  // Called once for each reply. Some rows capture locals of the test by reference, so those locals
  // must be declared before the table and live as long as it does.
  std::function<bool(TVakriClientTalk&)> Run;
};

// Runs each row once for each reply, with the request checked each time, so the layout must be the
// same whatever the server answers. To add a command, add a row; the loop at the end needs no
// change.
TEST_F(VakriKomentoTest, OkCommandsSendTheirLayoutAndSucceedOnlyOnOk) {
  // The lessons of a rotating-scheme position, for KIEC.
  TSijGridTunti slot1, slot2;
  // The slot indexes 31 and 32 and the days 1 and 3 come back in the KIEC row as two parallel
  // lists: the days as 16-bit numbers under a 16-bit byte count, then the slots as 32-bit ids
  // under a 32-bit one. Both follow the order of the list, so the first day belongs to the first
  // slot.
  slot1.SetIdx(31);
  slot2.SetIdx(32);
  TKiertoTuntiPositioTunti lesson1, lesson2;
  lesson1.SetPaiva(1);
  lesson1.SetTunti(&slot1);
  lesson2.SetPaiva(3);
  lesson2.SetTunti(&slot2);
  // The list is given the addresses of objects on the stack. They are declared before it and so
  // outlive it.
  TSafeTList lessons;
  lessons.Add(&lesson1);
  lessons.Add(&lesson2);
  // The values come back in the SIJM row in another order: TAMoodi, set before the texts here, is
  // the last field of the block there. They differ from each other so that two swapped fields
  // change the bytes.
  TPalkkiProperties props;
  props.Opettaja = 2;
  props.KurssiTyyppi = 90;
  props.SijoitusTyyppi = 33;
  props.TAMoodi = 1;
  props.Tunnus = QStringLiteral("T1");
  props.Lisatietoja = QStringLiteral("Huom");
  const QString tekija = QStringLiteral("mm");

  // The expected bytes are written out by hand and not built with the code under test, so an error
  // there cannot hide in both sides. Arguments within a row mostly differ, which makes a swap
  // visible. A number too large for its field is not simply cut: the kind 70000 is expected as 0,
  // where its low 16 bits would give 4464.
  const std::vector<OkRow>
      rows =
          {
              // First set.
              {"AddKiertoTuntiKaavio", "ADDK", Koulu, T16("Kierto A"),
               [](TVakriClientTalk& t) { return t.AddKiertoTuntiKaavio(Koulu, QStringLiteral("Kierto A")); }},
              {"AddKiertoTuntiPositio", "ADDP", Koulu, I32(7) + T16("P1"),
               [](TVakriClientTalk& t) { return t.AddKiertoTuntiPositio(Koulu, 7, QStringLiteral("P1")); }},
              {"AddKurssi", "KUR+", Koulu,
               I32(1234) + T16("KU1") + T16("Äidinkieli") + T16("ÄI1") + T16("1") + T16("AI01") + Frac(3, 2) + Le32(90),
               [](TVakriClientTalk& t) {
                 // The course type 90 comes before the fraction in the call but after it on the
                 // wire, where it is the last field.
                 return t.AddKurssi(Koulu, 1234, QStringLiteral("KU1"), QStringLiteral("Äidinkieli"),
                                    QStringLiteral("ÄI1"), QStringLiteral("1"), QStringLiteral("AI01"), 90,
                                    Murto(3, 2));
               }},
              {"AddResurssi (billing code before class)", "RES+", Koulu,
               Le16(2) + I32(55) + T16("#55_Meikäläinen/Matti") + T16("Matti") + T16("Meikäläinen") + T16("MM") +
                   T16("Lukio") + T16("LT-7") + T16("1A"),
               [](TVakriClientTalk& t) {
                 // Texts are counted in Latin-1 bytes, one for each letter. "Meikäläinen"
                 // therefore has the count 11; in UTF-8 it would have 13, since each ä takes two
                 // bytes there.
                 return t.AddResurssi(Koulu, 2, 55, QStringLiteral("#55_Meikäläinen/Matti"), QStringLiteral("Matti"),
                                      QStringLiteral("Meikäläinen"), QStringLiteral("MM"), QStringLiteral("Lukio"),
                                      QStringLiteral("1A"), QStringLiteral("LT-7"));
               }},
              {"AddRyhmia without a count", "ADDR", Koulu, L16("TP") + L16(Ids({5, 6})) + Le16(-1),
               [](TVakriClientTalk& t) {
                 // The call leaves out the last argument, yet the field is still sent, as -1 in 16
                 // bits. The LPK row below fills the same field with 3.
                 return t.AddRyhmia(Koulu, QStringLiteral("TP"), Ids({5, 6}));
               }},
              {"AddRyhmia LPK", "ADDR", Koulu, L16("LPK") + L16(Ids({5})) + Le16(3),
               [](TVakriClientTalk& t) { return t.AddRyhmia(Koulu, QStringLiteral("LPK"), Ids({5}), 3); }},
              {"AddKurssityyppi", "TYP+", Koulu, T16("Syventävä"),
               [](TVakriClientTalk& t) { return t.AddKurssityyppi(Koulu, QStringLiteral("Syventävä")); }},
              {"AddSijGrid", "SGR+", Koulu,
               T16("Perus") + Le16(5) + Le16(8) + Le16(495) + Le16(45) + Le16(15) + Frac(1, 38),
               [](TVakriClientTalk& t) {
                 return t.AddSijGrid(Koulu, QStringLiteral("Perus"), 5, 8, 495, 45, 15, Murto(1, 38));
               }},
              {"AddSijGridTunti", "SGT+", Koulu,
               Le32(31) + Le16(495) + Le16(540) + Le16(500) + Le16(545) + Frac(1, 38) + Le32(32),
               [](TVakriClientTalk& t) { return t.AddSijGridTunti(Koulu, 31, 495, 540, 500, 545, Murto(1, 38), 32); }},
              {"AddSijoitusTyyppi", "TLJ+", Koulu, T16("Etä") + T16("E"),
               [](TVakriClientTalk& t) {
                 return t.AddSijoitusTyyppi(Koulu, QStringLiteral("Etä"), QStringLiteral("E"));
               }},
              {"AddTALaji", "TAL+", Koulu, T16("Opetus") + Le32(12) + I32(1600) + I32(1200) + I32(-1),
               [](TVakriClientTalk& t) { return t.AddTALaji(Koulu, QStringLiteral("Opetus"), 12, 1600, 1200, -1); }},
              {"ChangeTarjotin (one raw byte last)", "TARC", Koulu,
               Le32(70) + T16("Syksy") + T16("Kuvaus") + T16("1A,1B") + F64(46000.5) + F64(46010.25) + Le16(1) +
                   Le16(0) + Le16(6) + Le16(1) + Le16(1) + Le16(2) + Frac(19, 1) + Frac(5, 1) + T16("Muut") +
                   F64(46001.0) + F64(46011.0) + Le16(0) + Le16(1) + Le16(1) + T16("2A") + QByteArray("1"),
               [](TVakriClientTalk& t) {
                 // The call and the wire differ in order. "2A" is handed in right after "1A,1B"
                 // but goes out near the end, and the second pair of dates, 46001 and 46011,
                 // follows "Muut", the last argument. The seven flags are spread between the other
                 // fields. The halves and quarters in the dates are exact in binary, so their
                 // bytes can be compared.
                 return t.ChangeTarjotin(Koulu, 70, QStringLiteral("Syksy"), QStringLiteral("Kuvaus"),
                                         QStringLiteral("1A,1B"), QStringLiteral("2A"), 46000.5, 46010.25, 46001.0,
                                         46011.0, true, true, true, false, true, true, false, 6, 1, 2, Murto(19, 1),
                                         Murto(5, 1), QStringLiteral("Muut"));
               }},
              {"AddTarjotinPalkki", "TPAL", Koulu,
               Le32(70) + Le32(71) + Le32(72) + Le32(73) + Le16(3) + T16("Palkki 1"),
               [](TVakriClientTalk& t) {
                 // Four different ids in a row, so that swapping any two of them changes the
                 // payload.
                 return t.AddTarjotinPalkki(Koulu, 70, 71, 72, 73, 3, QStringLiteral("Palkki 1"));
               }},
              {"RemoveTarjotinPalkki", "DELP", Koulu, Le32(71) + Le16(2),
               [](TVakriClientTalk& t) { return t.RemoveTarjotinPalkki(Koulu, 71, 2); }},
              {"RemoveTarjotinPalkki with a kind beyond 16 bits", "DELP", Koulu, Le32(71) + Le16(0),
               [](TVakriClientTalk& t) { return t.RemoveTarjotinPalkki(Koulu, 71, 70000); }},
              {"ChangeJakso (description last)", "JAKC", Koulu,
               Le32(40) + Le32(41) + T16("1. jakso") + L16("\x01\x02") + Frac(6, 1) + T16("Syksy"),
               [](TVakriClientTalk& t) {
                 // The fraction is last in the call but goes out before the description. The two
                 // raw bytes are a counted field like a text, so they are preceded by the count 2.
                 return t.ChangeJakso(Koulu, 40, 41, QStringLiteral("1. jakso"), QStringLiteral("Syksy"), "\x01\x02",
                                      Murto(6, 1));
               }},
              {"ChangeJJarj", "JARC", Koulu, Le32(40) + T16("Jaksot") + L16("1") + L16("0") + L16("1"),
               [](TVakriClientTalk& t) {
                 // Each flag is a counted digit here, three bytes in all. Other commands send a
                 // flag as a 16-bit number, as one bare byte, or as the counted text "-1" for true
                 // and "0" for false, so the encoding cannot be carried over from one command to
                 // another.
                 return t.ChangeJJarj(Koulu, 40, QStringLiteral("Jaksot"), true, false, true);
               }},
              {"ChangeOppLuokka", "COLK", Koulu, Le32(11) + Le32(90),
               [](TVakriClientTalk& t) { return t.ChangeOppLuokka(Koulu, 11, 90); }},
              {"ChangeSijGrid left unchanged", "SGRC", Koulu,
               Le32(30) + T16("Perus") + L16(QByteArray()) + Le16(-2) + Le16(-2) + Le16(-2),
               [](TVakriClientTalk& t) {
                 // The value -2 goes through as it is in each of the three 16-bit fields, and the
                 // empty list of slots is sent as a count of 0. The next row sends real values in
                 // the same fields.
                 return t.ChangeSijGrid(Koulu, 30, QStringLiteral("Perus"), QByteArray(), -2, -2, -2);
               }},
              {"ChangeSijGrid", "SGRC", Koulu,
               Le32(30) + T16("Perus") + L16(Ids({31, 32})) + Le16(1) + Le16(0) + Le16(1),
               [](TVakriClientTalk& t) {
                 return t.ChangeSijGrid(Koulu, 30, QStringLiteral("Perus"), Ids({31, 32}), 1, 0, 1);
               }},
              {"ChangeSijGridPaiva", "SGPC", Koulu, Le32(35) + L16(Ids({31, 32})),
               [](TVakriClientTalk& t) {
                 return t.ChangeSijGridPaiva(Koulu, 35, Ids({31, 32}));
               }},
              {"ChangeSijGridTunti (type last)", "SGTC", Koulu,
               Le32(33) + Le16(495) + Le16(540) + Frac(1, 38) + Le32(34) + Le16(1),
               [](TVakriClientTalk& t) { return t.ChangeSijGridTunti(Koulu, 33, 495, 540, 1, Murto(1, 38), 34); }},
              {"ChangePalkinTarjotin", "PALT", Koulu, Le32(80) + Le32(70),
               [](TVakriClientTalk& t) { return t.ChangePalkinTarjotin(Koulu, 80, 70); }},
              {"ChangeKiertoTuntiPositionTunnit", "KIEC", Koulu, Le32(87) + L16(Le16(1) + Le16(3)) + L32(Ids({31, 32})),
               [&lessons](TVakriClientTalk& t) { return t.ChangeKiertoTuntiPositionTunnit(Koulu, 87, &lessons); }},
              {"ChangeKiertoTuntiPositionTunnit without lessons", "KIEC", Koulu,
               Le32(87) + L16(QByteArray()) + L32(QByteArray()),
               [](TVakriClientTalk& t) {
                 // Without lessons both counts are still sent: after the id come a 16-bit and a
                 // 32-bit zero, six bytes. Leaving out either would shift what the server reads
                 // next.
                 TSafeTList none;
                 return t.ChangeKiertoTuntiPositionTunnit(Koulu, 87, &none);
               }},
              {"ChangeKouluNimi", "CHNM", Koulu, T16("Lukio 2027"),
               [](TVakriClientTalk& t) { return t.ChangeKouluNimi(Koulu, QStringLiteral("Lukio 2027")); }},
              {"ErotaAikaa", "SPLt", Koulu, Frac(1, 2) + L16(Ids({80, 81})),
               [](TVakriClientTalk& t) {
                 // The ids come first in the call, the fraction first on the wire.
                 return t.ErotaAikaa(Koulu, Ids({80, 81}), Murto(1, 2));
               }},
              {"MuutaKestoa", "PALK", Koulu, Frac(2, 1) + L16(Ids({80})) + L16("1"),
               [](TVakriClientTalk& t) { return t.MuutaKestoa(Koulu, Ids({80}), Murto(2, 1), true); }},
              {"ErotaLuokkia joined", "PAC-", Koulu, Le16(2) + L16("YHD") + Le32(80) + Ids({11, 12}),
               [](TVakriClientTalk& t) {
                 // The leading 2 is the number of class ids, not of bytes: Ids({11, 12}) is eight
                 // bytes, divided by four. The ids themselves come last without a count of their
                 // own, after the mark "YHD" and the bar 80.
                 return t.ErotaLuokkia(Koulu, 80, Ids({11, 12}), true);
               }},
              {"ErotaOppilaita", "PAO-", Koulu, Le32(80) + L16(Ids({90, 91})) + T16("SAMA") + T16("B2"),
               [](TVakriClientTalk& t) {
                 return t.ErotaOppilaita(Koulu, 80, Ids({90, 91}), QStringLiteral("SAMA"), QStringLiteral("B2"));
               }},
              {"ErotaRyhmia apart", "PAL-", Koulu, Le16(3) + Le16(0) + Ids({1, 2, 3}),
               [](TVakriClientTalk& t) { return t.ErotaRyhmia(Koulu, Ids({1, 2, 3}), false); }},
              {"ErotaRyhmia joined", "PAL-", Koulu, Le16(3) + Le16(3) + "YHD" + Ids({1, 2, 3}),
               [](TVakriClientTalk& t) {
                 // Two different threes stand in front: the first is the number of ids, the second
                 // the length of "YHD". In the row above, where the bars are kept apart, the
                 // second is 0 and no text follows it.
                 return t.ErotaRyhmia(Koulu, Ids({1, 2, 3}), true);
               }},
              {"Jaksota", "PALJ", Koulu, Le32(80) + Le32(41) + Frac(1, 1) + L16("0"),
               [](TVakriClientTalk& t) { return t.Jaksota(Koulu, 80, 41, Murto(1, 1), false); }},
              {"LukitseOliot on", "LOCK", Koulu, L32(Ids({5, 6})) + "1",
               [](TVakriClientTalk& t) { return t.LukitseOliot(Koulu, Ids({5, 6}), 1); }},
              {"LukitseOliot off", "LOCK", Koulu, L32(Ids({5})) + "0",
               [](TVakriClientTalk& t) { return t.LukitseOliot(Koulu, Ids({5}), 0); }},
              {"JaksotaViikoille", "SVKO", Koulu, L32(Ids({80})) + Le32(40) + L16("1") + T16("mm"),
               [&tekija](TVakriClientTalk& t) { return t.JaksotaViikoille(Koulu, Ids({80}), 40, true, tekija); }},
              {"JarjestaPalkki", "PAAK", Koulu, L32(Ids({80, 81})) + Le16(1),
               [](TVakriClientTalk& t) { return t.JarjestaPalkki(Koulu, Ids({80, 81}), 1); }},
              {"LisaaOppilasKohtainen (length before day)", "OPPA", Koulu,
               Le32(80) + Le32(81) + Le32(90) + Le32(41) + Le16(90) + Le16(2) + Le16(600) + L16(Ids({31})) + L16("-1") +
                   T16("mm"),
               [&tekija](TVakriClientTalk& t) {
                 // The last three numbers in the call are 2, 600 and 90, and they go out as 90, 2,
                 // 600. The value 90 is in the payload twice, once as a 32-bit id and once as a
                 // 16-bit number, and the two must not be mixed up. The flag goes as the text
                 // "-1".
                 return t.LisaaOppilasKohtainen(Koulu, 80, 81, 90, 41, 2, 600, 90, Ids({31}), true, tekija);
               }},
              {"PoistaOppilasKohtainen", "OPPD", Koulu, Le32(80) + Le32(90),
               [](TVakriClientTalk& t) { return t.PoistaOppilasKohtainen(Koulu, 80, 90); }},
              {"MuutaRastia (kind as 16 bits)", "MCHK", Koulu, L32(Ids({5})) + "1" + Le16(3),
               [](TVakriClientTalk& t) { return t.MuutaRastia(Koulu, Ids({5}), true, 3); }},
              {"PoistaOlioita (type as 16 bits)", "DELO", Koulu, Le16(1) + L32(Ids({5, 6})) + T16("Del"),
               [](TVakriClientTalk& t) {
                 // The type is in front of the list on the wire and in the call alike. The row
                 // below passes a null string as the last argument, and that goes out as an empty
                 // text with the count 0.
                 return t.PoistaOlioita(Koulu, 1, Ids({5, 6}), QStringLiteral("Del"));
               }},
              {"PoistaOlioita keeping selections", "DELO", Koulu, Le16(10) + L32(Ids({7})) + T16(""),
               [](TVakriClientTalk& t) { return t.PoistaOlioita(Koulu, 10, Ids({7}), QString()); }},
              {"SetVarit", "COLO", Koulu, Le32(5) + I32(255) + I32(65280) + I32(-1),
               [](TVakriClientTalk& t) { return t.SetVarit(Koulu, 5, 255, 65280, -1); }},
              {"SijoitaAika unperiodised", "SIJ+", Koulu,
               Le32(80) + Le32(41) + Le16(90) + Le16(3) + Le16(600) + L16(Ids({31, 32})) + Le16(1) + Le16(1) +
                   T16("mm"),
               [&tekija](TVakriClientTalk& t) {
                 // The last number before the user says where to search: EtsiJaksottamattomista is
                 // sent as 1, and the two rows below give 0 for EtsiValitultaJaksolta and 2 for
                 // EtsiKaikiltaJaksoilta. DELS sends the same three digits as counted text.
                 return t.SijoitaAika(Koulu, 80, 41, 90, 3, 600, Ids({31, 32}), true, EtsiJaksottamattomista, tekija);
               }},
              {"SijoitaAika selected period", "SIJ+", Koulu,
               Le32(80) + Le32(41) + Le16(90) + Le16(3) + Le16(600) + L16(QByteArray()) + Le16(0) + Le16(0) + T16("mm"),
               [&tekija](TVakriClientTalk& t) {
                 return t.SijoitaAika(Koulu, 80, 41, 90, 3, 600, QByteArray(), false, EtsiValitultaJaksolta, tekija);
               }},
              {"SijoitaAika every period", "SIJ+", Koulu,
               Le32(80) + Le32(41) + Le16(90) + Le16(3) + Le16(600) + L16(QByteArray()) + Le16(0) + Le16(2) + T16("mm"),
               [&tekija](TVakriClientTalk& t) {
                 return t.SijoitaAika(Koulu, 80, 41, 90, 3, 600, QByteArray(), false, EtsiKaikiltaJaksoilta, tekija);
               }},
              {"SijoitaGridiin (day, start, length in; length, day, start out)", "SIJ+", Koulu,
               Le32(80) + Le32(41) + Le16(45) + Le16(2) + Le16(495) + L16(Ids({31})) + Le16(1) + Le16(0) + T16("mm"),
               [&tekija](TVakriClientTalk& t) {
                 // The same command as SijoitaAika, but the arguments come in another order: 2,
                 // 495, 45 in the call against 45, 2, 495 on the wire. The method has no argument
                 // for where to search and sends 0, the number of EtsiValitultaJaksolta.
                 return t.SijoitaGridiin(Koulu, 80, 41, 2, 495, 45, Ids({31}), true, tekija);
               }},
              {"SijoitaVaraus", "SIJV", Koulu,
               Le32(7) + Le32(41) + Le16(90) + Le16(3) + Le16(600) + L16(Ids({31})) + Le32(2) + Le16(0) + T16("mm"),
               [&tekija](TVakriClientTalk& t) {
                 // The 2 is second after the school in the call but goes out after the list of
                 // slots, in 32 bits, and the flag follows it as a 16-bit 0.
                 return t.SijoitaVaraus(Koulu, 7, 2, 41, 3, 600, 90, Ids({31}), false, tekija);
               }},
              {"StressChange", "STRS", Koulu, Le16(1) + Le16(0),
               [](TVakriClientTalk& t) { return t.StressChange(Koulu, true, false); }},
              // Second set.
              {"MuokkaaSijoitustaHoplossa", "SIJM", Koulu,
               Le32(80) + Le32(2) + L16(Le32(2) + Le32(90) + Le32(33) + T16("T1") + T16("Huom") + Le16(1)) + T16("mm"),
               [&props, &tekija](TVakriClientTalk& t) {
                 // The properties form one counted block inside the payload: three 32-bit numbers
                 // (12 bytes), "T1" with its count (4), "Huom" with its count (6) and a 16-bit
                 // number (2), so the count is 24. The 2 in front of the block is the method's own
                 // argument, and the 2 inside it is props.Opettaja.
                 return t.MuokkaaSijoitustaHoplossa(Koulu, 80, 2, props, tekija);
               }},
              {"YhdistaPalkkeja", "PAL+", Koulu, QByteArray("\x05") + Le16(3) + Ids({1, 2, 3}),
               [](TVakriClientTalk& t) {
                 // The mode is one raw byte, then comes the number of ids. In the rows below,
                 // Peruuta and EiTuplia both give 0, SalliOppTuplat 1, SalliMuutTuplat 2 and
                 // SalliKaikkiTuplat 3. The zero byte is built with QByteArray(1, '\0'), because a
                 // literal turned into a QByteArray ends at its first zero and would give an empty
                 // array.
                 return t.YhdistaPalkkeja(Koulu, Ids({1, 2, 3}), 5);
               }},
              {"YhdistaPalkki Peruuta", "PAL+", Koulu, QByteArray(1, '\0') + Le16(2) + Ids({8, 9}),
               [](TVakriClientTalk& t) { return t.YhdistaPalkki(Koulu, 8, 9, Peruuta); }},
              {"YhdistaPalkki EiTuplia", "PAL+", Koulu, QByteArray(1, '\0') + Le16(2) + Ids({8, 9}),
               [](TVakriClientTalk& t) { return t.YhdistaPalkki(Koulu, 8, 9, EiTuplia); }},
              {"YhdistaPalkki SalliOppTuplat", "PAL+", Koulu, QByteArray("\x01") + Le16(2) + Ids({8, 9}),
               [](TVakriClientTalk& t) { return t.YhdistaPalkki(Koulu, 8, 9, SalliOppTuplat); }},
              {"YhdistaPalkki SalliMuutTuplat", "PAL+", Koulu, QByteArray("\x02") + Le16(2) + Ids({8, 9}),
               [](TVakriClientTalk& t) { return t.YhdistaPalkki(Koulu, 8, 9, SalliMuutTuplat); }},
              {"YhdistaPalkki SalliKaikkiTuplat", "PAL+", Koulu, QByteArray("\x03") + Le16(2) + Ids({8, 9}),
               [](TVakriClientTalk& t) { return t.YhdistaPalkki(Koulu, 8, 9, SalliKaikkiTuplat); }},
              {"MuutaTarjotinPalkkiJarj", "TPAJ", Koulu, Le32(8) + Le32(9),
               [](TVakriClientTalk& t) { return t.MuutaTarjotinPalkkiJarj(Koulu, 8, 9); }},
              {"ClearKurssinValinnat", "KVA-", Koulu, L16(Ids({5, 6})) + L16(Ids({90})),
               [](TVakriClientTalk& t) { return t.ClearKurssinValinnat(Koulu, Ids({5, 6}), Ids({90})); }},
              {"ClearKurssinValinnat with CLR", "KVA-", Koulu, L16(Ids({5, 6})) + L16("CLR"),
               [](TVakriClientTalk& t) { return t.ClearKurssinValinnat(Koulu, Ids({5, 6}), "CLR"); }},
              {"DelKurssiValinta", "KVA-", Koulu, L16(Le32(5)) + L16(Le32(90)),
               [](TVakriClientTalk& t) { return t.DelKurssiValinta(Koulu, 5, 90); }},
              {"DelKurssiValintoja", "KVA-", Koulu, L16(Le32(5)) + L16(Ids({90, 91})),
               [](TVakriClientTalk& t) { return t.DelKurssiValintoja(Koulu, 5, Ids({90, 91})); }},
              {"AddKurssiValinta", "KVA+", Koulu, Le32(5) + L16(Le32(90)),
               [](TVakriClientTalk& t) { return t.AddKurssiValinta(Koulu, 5, 90); }},
              {"AddKurssiValintoja", "KVA+", Koulu, Le32(5) + L16(Ids({90, 91})),
               [](TVakriClientTalk& t) { return t.AddKurssiValintoja(Koulu, 5, Ids({90, 91})); }},
              {"AddRyhmaValintoja", "RVA+", Koulu, Le32(12) + L16(Ids({90, 91})) + Le32(0) + Le16(4),
               [](TVakriClientTalk& t) {
                 // The zero between the ids and the 4 is not an argument here. AddRyhmaValinta,
                 // which sends the same command, has its 70 in that place.
                 return t.AddRyhmaValintoja(Koulu, 12, Ids({90, 91}), 4);
               }},
              {"AddRyhmaValintojaMassana", "RVAM", Koulu, Le32(5) + Le16(4) + L32(Ids({90, 91})),
               [](TVakriClientTalk& t) {
                 // The mass form has a command of its own, puts the 4 before the ids and counts
                 // them in 32 bits, whereas AddRyhmaValintoja uses 16.
                 return t.AddRyhmaValintojaMassana(Koulu, 5, 4, Ids({90, 91}));
               }},
              {"ClearRyhmanValinnat", "RVA-", Koulu, L16(Ids({12, 13})) + Le32(0) + L16("CLR") + "1" + Le16(0),
               [](TVakriClientTalk& t) {
                 // The text "CLR" stands where the row below has a list of ids, and the flag is a
                 // bare character without a count. The call gives no value for the last field,
                 // which goes out as 0.
                 return t.ClearRyhmanValinnat(Koulu, Ids({12, 13}), true);
               }},
              {"DelRyhmaValintoja", "RVA-", Koulu, L16(Le32(12)) + Le32(0) + L16(Ids({90})) + "0" + Le16(2),
               [](TVakriClientTalk& t) { return t.DelRyhmaValintoja(Koulu, 12, Ids({90}), false, 2); }},
              {"PoistaSijoituksia selected period", "DELS", Koulu, L16(Ids({80})) + L16("0"),
               [](TVakriClientTalk& t) { return t.PoistaSijoituksia(Koulu, Ids({80}), EtsiValitultaJaksolta); }},
              {"PoistaSijoituksia unperiodised", "DELS", Koulu, L16(Ids({80})) + L16("1"),
               [](TVakriClientTalk& t) { return t.PoistaSijoituksia(Koulu, Ids({80}), EtsiJaksottamattomista); }},
              {"PoistaSijoituksia every period", "DELS", Koulu, L16(Ids({80})) + L16("2"),
               [](TVakriClientTalk& t) { return t.PoistaSijoituksia(Koulu, Ids({80}), EtsiKaikiltaJaksoilta); }},
              {"AddPalkinResurssinTieto", "OVER", Koulu,
               Le32(80) + Le32(2) + Le32(90) + Le32(33) + T16("LT-7") + Le16(2),
               [](TVakriClientTalk&
                      t) { return t.AddPalkinResurssinTieto(Koulu, 80, 2, 90, 33, QStringLiteral("LT-7"), 2); }},
              {"AddProjekti", "PRO+", Koulu, T16("KV") + T16("Kansainvälisyys"),
               [](TVakriClientTalk&
                      t) { return t.AddProjekti(Koulu, QStringLiteral("KV"), QStringLiteral("Kansainvälisyys")); }},
              {"AddKustannusPaikka", "KUS+", Koulu, T16("Lukio") + T16("1200"),
               [](TVakriClientTalk&
                      t) { return t.AddKustannusPaikka(Koulu, QStringLiteral("Lukio"), QStringLiteral("1200")); }},
              {"AddMuuTyo present", "MUU+", Koulu,
               T16("Kerho") + Frac(1, 2) + Le32(60) + Le32(61) + Le32(2) + Le32(90) + L16(Ids({90})) + L16("-1") +
                   Le32(33) + Le16(4),
               [](TVakriClientTalk& t) {
                 // The fraction and the name are sent first although the fraction comes late in
                 // the call. The flag after the list is the counted text "-1".
                 return t.AddMuuTyo(Koulu, QStringLiteral("Kerho"), 60, 61, 2, 90, 33, Murto(1, 2), Ids({90}), true, 4);
               }},
              {"AddMuuTyo absent", "MUU+", Koulu,
               T16("Kerho") + Frac(1, 2) + Le32(0) + Le32(0) + Le32(2) + Le32(0) + L16(QByteArray()) + L16("0") +
                   Le32(0) + Le16(-1),
               [](TVakriClientTalk& t) {
                 // Absent values are not left out: ids go as 0, the list as a count of 0, the flag
                 // as "0" and the last number as -1. The payload therefore keeps its fields in the
                 // same order as in the row above.
                 return t.AddMuuTyo(Koulu, QStringLiteral("Kerho"), 0, 0, 2, 0, 0, Murto(1, 2), QByteArray(), false,
                                    -1);
               }},
              {"ChangeAsetukset (request order)", "ASE1", Koulu,
               T16("10110") + L16("salasana") + T16("-") + L16(F64(46100)) + QByteArray("\x03") + L16(F64(46090)) +
                   QByteArray("\x02") + T16("/ical") + QByteArray("\x04") + QByteArray("\x05") + QByteArray("\x06") +
                   T16("Lisää") + T16("Opetus") + QByteArray("\x01") + QByteArray("\x02"),
               [](TVakriClientTalk& t) {
                 // In the call 2 comes before 3, but on the wire 3 follows the first date and 2
                 // the second. The small numbers are single bytes, and each date is a counted
                 // field of 8 bytes. "/ical", the last argument, goes out before 4, 5 and 6.
                 return t.ChangeAsetukset(Koulu, QStringLiteral("10110"), QStringLiteral("Lisää"), "salasana",
                                          QStringLiteral("-"), F64(46100), F64(46090), 2, 3, 4, 5, 6,
                                          QStringLiteral("Opetus"), 1, 2, QStringLiteral("/ical"));
               }},
              {"ChangeSarakeAsetukset", "ASE2", Koulu, T16("vanha") + L16("\x01\x02"),
               [](TVakriClientTalk& t) { return t.ChangeSarakeAsetukset(Koulu, QStringLiteral("vanha"), "\x01\x02"); }},
              {"ChangeMinSijoitteluAsetukset", "MINS", Koulu, L16(Le16(45) + Le16(75)) + L16(Le16(15)) + Le16(38),
               [](TVakriClientTalk& t) {
                 // The two lists are ready-made bytes that the method only counts: four bytes for
                 // 45 and 75, two bytes for 15.
                 return t.ChangeMinSijoitteluAsetukset(Koulu, Le16(45) + Le16(75), Le16(15), 38);
               }},
              {"GetICSVientiKaytossa", "ICSK", 0, QByteArray(),
               [](TVakriClientTalk& t) { return t.GetICSVientiKaytossa(); }},
          };

  // Success takes the exact reply. Capitals or a space after it already mean failure, and so does
  // an empty reply, which must give false and not an exception.
  const std::vector<std::pair<QByteArray, bool>> replies = {{"ok", true}, {"error", false}, {"#ERROR_LOCKED", false},
                                                            {"", false},  {"OK", false},    {"ok ", false}};
  for (const OkRow& row : rows) {
    SCOPED_TRACE(row.Name);
    for (const auto& [reply, expected] : replies) {
      // An empty reply would leave a blank line in the trace, so it is given a name.
      SCOPED_TRACE(reply.isEmpty() ? "empty reply" : reply.constData());
      FServer.SetReply(row.Command, reply);
      EXPECT_EQ(row.Run(*FTalk), expected);
      // Taken after every run, so a command that sent nothing, or sent its request twice, is
      // reported with its own row and reply.
      const TFakeVakriRequest r = Only(row.Command);
      EXPECT_EQ(r.SchoolId, row.School);
      // Compared as hex, so that a failure prints the bytes in readable form, zeros included.
      EXPECT_EQ(testsupport::Hex(r.Payload), testsupport::Hex(row.Fields));
    }
  }
}

// A command whose result is the reply as text.
struct TextRow {
  const char* Name;
  QByteArray Command;
  uint32_t School;
  QByteArray Fields;
  // Differs from OkRow in that the result is the text itself, so one command can give many
  // different results.
  std::function<QString(TVakriClientTalk&)> Run;
};

// Checks that these methods hand on what the server says, refusals included, without judging it. A
// caller has to look at the text to tell success from failure.
TEST_F(VakriKomentoTest, TextCommandsSendTheirLayoutAndReturnTheReply) {
  const QString tekija = QStringLiteral("mm");
  // The same scheme as in the table above, with tekija captured by reference and so declared
  // first.
  const std::vector<TextRow> rows = {
      {"KopioiTyojarjestys", "COPY", Koulu,
       L32(Ids({80, 81})) + Le32(41) + L16("1") + L16("2") + L16("-1") + L16("0") + L16("-1") + T16("mm") + L16("0") +
           T16("1,2,3"),
       [&tekija](TVakriClientTalk& t) {
         // SalliVaraukset goes as "1" and EtsiKaikiltaJaksoilta as "2". The flags are "-1" and "0"
         // in counted text. The user, last in the call, goes out between the third and the fourth
         // flag, and the list of numbers ends the payload.
         return t.KopioiTyojarjestys(Koulu, Ids({80, 81}), 41, SalliVaraukset, EtsiKaikiltaJaksoilta, true, false, true,
                                     false, QStringLiteral("1,2,3"), tekija);
       }},
      {"KopioiTyojarjestys without overlaps", "COPY", Koulu,
       L32(Ids({80})) + Le32(41) + L16("0") + L16("1") + L16("0") + L16("-1") + L16("0") + T16("mm") + L16("-1") +
           T16(""),
       [&tekija](TVakriClientTalk& t) {
         // Every flag is the opposite of the one in the row above, so between them the two rows
         // show both values in each place. EiPaallekkaisyyksia is sent as "0", and the null string
         // as an empty text.
         return t.KopioiTyojarjestys(Koulu, Ids({80}), 41, EiPaallekkaisyyksia, EtsiJaksottamattomista, false, true,
                                     false, true, QString(), tekija);
       }},
      {"KopioiTyojarjestysToiseltaLuokalta", "COP2", Koulu,
       L32(Ids({11})) + L32(Ids({12, 13})) + L32(Ids({80})) + Le32(41) + L16("2") + L16("0") + L16("-1") + L16("0") +
           T16("mm"),
       [&tekija](TVakriClientTalk& t) {
         // Three lists of ids follow each other, each with its own 32-bit byte count: 4, 8 and 4.
         // The counts are what separates them. SalliKaikki goes as "2".
         return t.KopioiTyojarjestysToiseltaLuokalta(Koulu, Ids({11}), Ids({12, 13}), Ids({80}), 41, SalliKaikki,
                                                     EtsiValitultaJaksolta, true, false, tekija);
       }},
      {"SiirraToiseenJaksoon (unplaced flag after the user)", "MOVE", Koulu,
       L32(Ids({80})) + Le32(42) + L16("-1") + L16("-1") + T16("mm") + L16("-1"),
       [&tekija](TVakriClientTalk& t) {
         return t.SiirraToiseenJaksoon(Koulu, Ids({80}), 42, true, true, true, tekija);
       }},
      {"SaveVakriCsv", "ICSV", Koulu, Le32(40) + Le32(30) + L32("a;b\r\n1;2\r\n"),
       [](TVakriClientTalk& t) { return t.SaveVakriCsv(Koulu, 40, 30, "a;b\r\n1;2\r\n"); }},
      {"SaveZuzoderuzidCsv", "ICSV", Koulu,
       Le32(40) + Le32(30) + L32("nimi;luokka") + QByteArray("1") + "0" + "1" + "0" + "1" + "1" + "0" + "0" + "1",
       [](TVakriClientTalk& t) {
         // Person ids, resource ids, abbreviations, card numbers, old only,
         // classes, course types, grade levels, registry transfer.
         return t.SaveZuzoderuzidCsv(Koulu, 40, 30, QStringLiteral("nimi;luokka"), true, false, true, false, true,
                                     false, true, false, false);
       }},
      {"AddRyhmaValinta", "RVA+", Koulu, Le32(12) + L16(Le32(90)) + Le32(70) + Le16(1),
       [](TVakriClientTalk& t) { return t.AddRyhmaValinta(Koulu, 12, 90, 70, 1); }},
      {"DelRyhmaValinta (tray before resource)", "RVA-", Koulu,
       L16(Le32(12)) + Le32(70) + L16(Le32(90)) + "1" + Le16(0),
       [](TVakriClientTalk& t) { return t.DelRyhmaValinta(Koulu, 12, 90, 70, true, 0); }},
      {"UploadVarmari", "UPLI", 0,
       L16("{uniq}") + T16("lukio.vrd") + T16("Palvelimella suoritettiin kannan tuonti.") + L32("VRDDATA") +
           T16("Lukio kopio") + Le32(1234),
       [](TVakriClientTalk& t) {
         // The Finnish sentence in the payload is not among the arguments: the method adds it
         // between the file name and the contents. The contents have a 32-bit count, the texts a
         // 16-bit one.
         return t.UploadVarmari("{uniq}", QStringLiteral("lukio.vrd"), "VRDDATA", QStringLiteral("Lukio kopio"), 1234);
       }},
      {"HaeResurssinICalendar", "ICAL", 0, T16("#55_Meikäläinen/Matti") + I32(30) + I32(60),
       [](TVakriClientTalk& t) { return t.HaeResurssinICalendar(QStringLiteral("#55_Meikäläinen/Matti"), 30, 60); }},
  };
  // The last two replies are the same word in two encodings and must give the same text. The
  // second is not valid UTF-8, because the byte E4 would have to be followed by two continuation
  // bytes and an l comes soon after. That is what allows the reader to tell them apart.
  const std::vector<std::pair<QByteArray, QString>> replies = {
      {"ok", QStringLiteral("ok")},
      {"3 tuntia siirrettiin", QStringLiteral("3 tuntia siirrettiin")},
      {"#ERROR_OVERLAP", QStringLiteral("#ERROR_OVERLAP")},
      {"error", QStringLiteral("error")},
      {"", QString()},
      {"P\xc3\xa4\xc3\xa4llekk\xc3\xa4in", QStringLiteral("Päällekkäin")},  // UTF-8
      {"P\xe4\xe4llekk\xe4in", QStringLiteral("Päällekkäin")},              // Windows-1252
  };
  for (const TextRow& row : rows) {
    SCOPED_TRACE(row.Name);
    for (const auto& [reply, expected] : replies) {
      SCOPED_TRACE(reply.isEmpty() ? "empty reply" : reply.constData());
      FServer.SetReply(row.Command, reply);
      // An empty reply is compared with a null QString, which Qt treats as equal to an empty one.
      EXPECT_EQ(row.Run(*FTalk), expected);
      const TFakeVakriRequest r = Only(row.Command);
      EXPECT_EQ(r.SchoolId, row.School);
      EXPECT_EQ(testsupport::Hex(r.Payload), testsupport::Hex(row.Fields));
    }
  }
}

TEST_F(VakriKomentoTest, AddRyhmaTakesOnlyAFourByteReplyAsTheIndex) {
  // The fields go out in the order of the call, so one array serves as the expected payload.
  const QByteArray fields = Le16(10) + Le32(5) + T16("ÄI1.1") + T16("1") + T16("Selite") + T16("Lukio");
  auto add = [&] {
    return FTalk->AddRyhma(Koulu, 10, 5, QStringLiteral("ÄI1.1"), QStringLiteral("1"), QStringLiteral("Selite"),
                           QStringLiteral("Lukio"));
  };
  // Success has no "ok" here: the reply is the new index itself in four bytes.
  FServer.SetReply("RYH+", Le32(1021));
  EXPECT_EQ(add(), 1021u);
  EXPECT_EQ(testsupport::Hex(Only("RYH+").Payload), testsupport::Hex(fields));

  // Each failure carries the server's text; a lost connection says so.
  const std::vector<std::pair<QByteArray, QString>> failures = {
      {"error", QStringLiteral("error")}, {"#ERROR_NO_COURSE", QStringLiteral("#ERROR_NO_COURSE")},
      {"ok", QStringLiteral("ok")},       {Le32(7) + "x", QString()},
      {"", QStringLiteral("katkesi")},
  };
  // The replies are 5, 2 and 0 bytes long or longer, none of them four. Le32(7) with an x after it
  // is the sharp case: its first four bytes would read as the index 7, but the length is wrong, so
  // it must be refused. Its expected text is empty, which any message contains, so there just the
  // exception counts.
  for (const auto& [reply, text] : failures) {
    SCOPED_TRACE(testsupport::Hex(reply).toStdString());
    FServer.SetReply("RYH+", reply);
    try {
      add();
      // Reached when add returned a value. It records the failure and throws nothing, so the
      // handler below does not swallow it.
      ADD_FAILURE() << "no exception";
    } catch (const EVakriCommandException& e) {
      EXPECT_TRUE(e.Message().contains(text)) << e.Message().toStdString();
    }
    FServer.ClearRequests();
  }
}

// The result is a text for the user. A duplicate name has its own message, and the other refusals,
// the empty reply among them, share a general one.
TEST_F(VakriKomentoTest, AddTarjotinNamesTheFailure) {
  const std::vector<std::pair<QByteArray, QString>> cases = {
      {"ok", QStringLiteral("ok")},
      {"#ERROR_DUPLICATE", QStringLiteral("samanniminen kurssitarjotin")},
      {"#ERROR_PERIOD", QStringLiteral("Tarjotinta ei voitu luoda.")},
      {"error", QStringLiteral("Tarjotinta ei voitu luoda.")},
      {"", QStringLiteral("Tarjotinta ei voitu luoda.")},
  };
  for (const auto& [reply, text] : cases) {
    SCOPED_TRACE(reply.constData());
    FServer.SetReply("ADDT", reply);
    const QString result =
        FTalk->AddTarjotin(Koulu, QStringLiteral("Syksy"), QStringLiteral("Kuvaus"), QStringLiteral("1A"), 41);
    // Looks for a part of the message, so the wording around it is free to change.
    EXPECT_TRUE(result.contains(text)) << result.toStdString();
    if (reply != "ok") {
      EXPECT_NE(result, QStringLiteral("ok"));
    }
    EXPECT_EQ(testsupport::Hex(Only("ADDT").Payload),
              testsupport::Hex(T16("Syksy") + T16("Kuvaus") + T16("1A") + Le32(41)));
  }
}

// The result is a pointer to the parsed object, and there are two kinds of failure: null when the
// server refuses or the reply is empty, and an exception when the reply is JSON of the wrong kind.
TEST_F(VakriKomentoTest, ChangeKiertoTuntiPositioReadsAJsonObject) {
  const QByteArray fields = L16(Ids({12, 13})) + Le32(87) + T16("mm");
  FServer.SetReply("KIEV", R"({"changed":2})");
  auto json = FTalk->ChangeKiertoTuntiPositio(Koulu, Ids({12, 13}), 87, QStringLiteral("mm"));
  // Fatal, since the next line reads through the pointer.
  ASSERT_NE(json, nullptr);
  EXPECT_EQ(json->at("changed").get<int>(), 2);
  EXPECT_EQ(testsupport::Hex(Only("KIEV").Payload), testsupport::Hex(fields));
  for (const QByteArray& reply : {QByteArray("error"), QByteArray()}) {
    FServer.SetReply("KIEV", reply);
    EXPECT_EQ(FTalk->ChangeKiertoTuntiPositio(Koulu, Ids({12}), 87, QStringLiteral("mm")), nullptr);
  }
  // An array is valid JSON, so the parse succeeds and it is the check for an object that must stop
  // it.
  FServer.SetReply("KIEV", "[1,2]");
  EXPECT_THROW(FTalk->ChangeKiertoTuntiPositio(Koulu, Ids({12}), 87, QStringLiteral("mm")), EVakriCommandException);
}

TEST_F(VakriKomentoTest, StartOptimizationProblemSendsJsonAndMapsTheStatus) {
  // The ordered variant keeps the members as written, while plain nlohmann::json would sort them
  // as id, nimi, palkit. The list {80, 81} becomes an array, whereas pairs that begin with a
  // string make the object.
  const nlohmann::ordered_json problem = {{"nimi", "Syksyn tarjotin ä"}, {"id", "tarjotin-70"}, {"palkit", {80, 81}}};
  // Negative replies come out as the value of an unsigned byte: -2 gives 256 - 2 = 254 and -4
  // gives 252. A reply that is no number, an empty one and the number 6 all give 255, while 5
  // still passes through.
  const std::vector<std::pair<QByteArray, int>> cases = {{"3", 3}, {"0", 0},   {"-2", 254},    {"-4", 252},
                                                         {"5", 5}, {"6", 255}, {"error", 255}, {"", 255}};
  for (const auto& [reply, status] : cases) {
    SCOPED_TRACE(reply.constData());
    FServer.SetReply("OPTS", reply);
    EXPECT_EQ(FTalk->StartOptimizationProblem(Koulu, problem), status);
    const QByteArray payload = Only("OPTS").Payload;
    // Fatal, because the next line subtracts 4 from the size, and a shorter payload would make
    // that negative.
    ASSERT_GE(payload.size(), 4);
    EXPECT_EQ(payload.left(4), Le32(static_cast<uint32_t>(payload.size() - 4)));
    // Compact, members in the order they were given.
    EXPECT_EQ(QString::fromUtf8(payload.mid(4)), QStringLiteral("{\"nimi\":\"Syksyn tarjotin ä\",\"id\":\"tarjotin-70\",\"palkit\":[80,81]}"));
  }
}

// The shuffle renumbers every object: the program-wide update timer must
// stay silent while the server works and speak again afterwards, also
// when the connection drops.
TEST_F(VakriKomentoTest, ShuffleKeepsTheUpdateTimerSilentMeanwhile) {
  TVakriUpdateTimer timer;
  // Returns the timer that was in use. It has to be put back before the test ends, because the new
  // one is a local and the program would be left with a pointer to a dead object.
  TVakriUpdateTimer* vanha = SetVakriUpdateTimer(&timer);
  // Written in the server's handler and read in the test, so it is atomic. The start value -1
  // tells a handler that did not run from one that found the timer speaking, which gives 0.
  std::atomic<int> hiljaaPyynnolla{-1};
  FServer.SetHandler("YPIT", [&](const TFakeVakriRequest&, TFakeVakriServer&) {
    // Looks at the timer while the request is being served, the moment when the client is still
    // waiting for its reply.
    hiljaaPyynnolla = timer.SilentMode() ? 1 : 0;
    TFakeVakriReply r;
    r.Payload = "ok";
    return r;
  });
  EXPECT_EQ(FTalk->SekoitaIdx(Koulu), QByteArray("ok"));
  EXPECT_EQ(hiljaaPyynnolla.load(), 1);
  EXPECT_FALSE(timer.SilentMode());

  // This handler replaces the first and captures nothing. The dropped connection is tried last, as
  // the session is not used for anything after it.
  FServer.SetHandler("YPIT", [](const TFakeVakriRequest&, TFakeVakriServer&) {
    TFakeVakriReply r;
    r.Drop = true;
    return r;
  });
  // Whether the call throws or returns is left open here. What counts is the state of the timer
  // afterwards, on either way out.
  try {
    FTalk->SekoitaIdx(Koulu);
  } catch (const std::exception&) {
  }
  EXPECT_FALSE(timer.SilentMode());
  FServer.RemoveHandler("YPIT");
  // The checks before this are EXPECTs, so a failed one does not skip the restoring.
  SetVakriUpdateTimer(vanha);
}

// These methods return the reply's bytes as they came, without decoding them or looking for "ok".
TEST_F(VakriKomentoTest, RawReplyCommands) {
  FServer.SetReply("LCLM", "\x01\x02kuvaus");
  EXPECT_EQ(FTalk->GetSchoolMetadataFromFile(Koulu, "VRD-FILE"), QByteArray("\x01\x02kuvaus"));
  EXPECT_EQ(Only("LCLM").Payload, L32("VRD-FILE"));

  FServer.SetReply("YPIT", "snap1;snap2");
  // The mode goes out as a word, CLEAN for vmtCleanFile. The two byte fields have different
  // lengths, 1 and 2, so a count taken from the wrong one would show.
  EXPECT_EQ(FTalk->Yllapito(Koulu, vmtCleanFile, "a", "bc", QStringLiteral("info")), QByteArray("snap1;snap2"));
  EXPECT_EQ(testsupport::Hex(Only("YPIT").Payload),
            testsupport::Hex(T16("CLEAN") + L16("a") + L16("bc") + T16("info")));
  FServer.SetReply("YPIT", "ok");
  // The same command with another word and all other fields empty. Each still sends its count: 11
  // bytes for RANDOMIZE with its count and 2 for each of the three, 17 in all.
  EXPECT_EQ(FTalk->SekoitaIdx(Koulu), QByteArray("ok"));
  EXPECT_EQ(testsupport::Hex(Only("YPIT").Payload),
            testsupport::Hex(T16("RANDOMIZE") + L16(QByteArray()) + L16(QByteArray()) + T16("")));

  // The search ends with the mode as a digit, without a length.
  for (const auto& [mode, digit] : {std::pair{khpEtsiKaikki, "0"}, std::pair{khpOhitaUniqId, "1"}}) {
    // The reply holds two counted texts, and the method returns them unparsed, counts included.
    // The error word in the second does not make it fail.
    FServer.SetReply("CHKN", T16("lukio.vkr") + T16("ERROR_NAME_EXISTS"));
    EXPECT_EQ(FTalk->HaeLoytyykoKoulu("{u}", QStringLiteral("lukio.vrd"), 1234, QStringLiteral("Lukio"),
                                      QStringLiteral("2.1"), mode),
              T16("lukio.vkr") + T16("ERROR_NAME_EXISTS"));
    const TFakeVakriRequest r = Only("CHKN");
    EXPECT_EQ(r.SchoolId, 0u);
    EXPECT_EQ(testsupport::Hex(r.Payload), testsupport::Hex(L16("{u}") + T16("lukio.vrd") + I32(1234) + T16("Lukio") +
                                                            T16("2.1") + QByteArray(digit)));
  }
}

TEST_F(VakriKomentoTest, YhdistaPalkkejaNeedsTwoBars) {
  // The server would accept the request, so a false result below can come from the method's own
  // check alone. One id is 4 bytes and an empty list 0, both less than the 8 that two bars need.
  FServer.SetReply("PAL+", "ok");
  EXPECT_FALSE(FTalk->YhdistaPalkkeja(Koulu, Ids({1}), 0));
  EXPECT_FALSE(FTalk->YhdistaPalkkeja(Koulu, QByteArray(), 0));
  EXPECT_TRUE(FServer.RequestsFor("PAL+").empty());
}

TEST_F(VakriKomentoTest, AddSelkarSarakeHakuReadsTheNumber) {
  // The reply is a number in text. Anything that does not read as one gives -1, the empty reply
  // too.
  const std::vector<std::pair<QByteArray, int>> cases = {{"17", 17}, {"error", -1}, {"", -1}, {"#ERROR", -1}};
  for (const auto& [reply, number] : cases) {
    SCOPED_TRACE(reply.constData());
    FServer.SetReply("HKU+", reply);
    EXPECT_EQ(FTalk->AddSelkarSarakeHaku(Koulu, QStringLiteral("Sähköposti"), 2, QStringLiteral("opthenk"),
                                         QStringLiteral("email"), 3),
              number);
    EXPECT_EQ(testsupport::Hex(Only("HKU+").Payload),
              testsupport::Hex(T16("Sähköposti") + Le16(2) + T16("opthenk") + T16("email") + Le16(3)));
  }
}

TEST_F(VakriKomentoTest, UploadKantaDropsTheReplyPrefix) {
  // The word "error" is cut from the front and the reason after it is returned. With no reason
  // nothing is left, so a bare "error" looks the same to the caller as an empty reply, and both
  // are failures.
  const std::vector<std::pair<QByteArray, QString>> cases = {
      {"ok", QStringLiteral("ok")},
      {"errorTiedostoja on liikaa", QStringLiteral("Tiedostoja on liikaa")},
      {"error", QString()},
      {"", QString()},
  };
  for (const auto& [reply, text] : cases) {
    SCOPED_TRACE(reply.constData());
    FServer.SetReply("UPLD", reply);
    EXPECT_EQ(FTalk->UploadKanta(Koulu, 1234, QStringLiteral("Uusi lukio"), "CARDS"), text);
    EXPECT_EQ(testsupport::Hex(Only("UPLD").Payload), testsupport::Hex(I32(1234) + T16("Uusi lukio") + L32("CARDS")));
  }
}

TEST_F(VakriKomentoTest, DownloadVarmariGivesTheCopyOrNothing) {
  // The length is given because the data has a zero byte in the middle: 3 letters, the bytes 0 and
  // 1 and 5 letters make 10. Without it the array would end after "VRD".
  const QByteArray copy("VRD\x00\x01kopio", 10);
  // A reply that starts with "error" is not a copy, even when more text follows, so the caller
  // gets an empty array and not the message as file data.
  const std::vector<std::pair<QByteArray, QByteArray>> cases = {
      {copy, copy}, {"error", ""}, {"error: no file", ""}, {"", ""}};
  for (const auto& [reply, data] : cases) {
    FServer.SetReply("DWLI", reply);
    EXPECT_EQ(FTalk->DownloadVarmari(Koulu, QStringLiteral("lukio.vrd"), "uusi"), data);
    EXPECT_EQ(testsupport::Hex(Only("DWLI").Payload), testsupport::Hex(T16("lukio.vrd") + L16("uusi")));
  }
}

TEST_F(VakriKomentoTest, CheckFileLkmReadsTheMaximumAndTheStatus) {
  struct Case {
    QByteArray Reply;
    bool Result;
    int32_t Max;
  };
  // The maximum is read even when the status is a refusal, as in the second case with 3. One byte
  // is too short for the 16-bit number, so the third case fails with a maximum of 0.
  const std::vector<Case> cases = {
      {Le16(5) + L16("ok"), true, 5}, {Le16(3) + L16("error"), false, 3}, {"\x01", false, 0}, {"", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testsupport::Hex(c.Reply).toStdString());
    FServer.SetReply("CLKM", c.Reply);
    // Starts from a value that no case expects, so the 0 in the last two cases proves that the
    // method wrote to it.
    int32_t max = -7;
    EXPECT_EQ(FTalk->CheckFileLkm(1234, max), c.Result);
    EXPECT_EQ(max, c.Max);
    const TFakeVakriRequest r = Only("CLKM");
    EXPECT_EQ(r.SchoolId, 0u);
    EXPECT_EQ(r.Payload, I32(1234));
  }
}

// One item of the version list as the server sends it.
QByteArray VersionItem(const QByteArray& uniq, uint32_t school, const QString& caption, const QString& file,
                       const QString& number, TDateTime created) {
  // The version record is written by the program's own Serialize, so the test that uses this
  // checks the frame around the record, not the record's layout.
  TVakriFileVersion v;
  v.Id = QStringLiteral("ID-") + number;
  v.Number = number;
  v.CreatedAt = created;
  v.Mode = vmDraft;
  return L16(uniq) + Le32(school) + T16(caption) + T16(file) + L32(v.Serialize());
}

// The list is sent as September, undated, March and must come back as undated, March, September. A
// date of 0 means undated.
TEST_F(VakriKomentoTest, GetVersionsListsUndatedFirstThenOldest) {
  const TDateTime t1 = EncodeDate(2026, 3, 1);
  const TDateTime t2 = EncodeDate(2026, 9, 1);
  FServer.SetReply(
      "YPIT",
      VersionItem("u1", Koulu, QStringLiteral("Lukio"), QStringLiteral("a.vkr"), QStringLiteral("2.0"), t2) +
          VersionItem("u2", Koulu, QStringLiteral("Lukio"), QStringLiteral("b.vkr"), QStringLiteral("0.1"), 0) +
          VersionItem("u3", Koulu, QStringLiteral("Lukio"), QStringLiteral("c.vkr"), QStringLiteral("1.0"), t1) +
          // A cut item at the end is logged and skipped.
          L16("u4") + "\x01\x02");
  // The fourth item ends two bytes into its 32-bit school id. The three whole items before it must
  // still be returned, so the size below is 3.
  auto versions = FTalk->GetVersions(Koulu);
  ASSERT_NE(versions, nullptr);
  ASSERT_EQ(versions->size(), 3u);
  EXPECT_EQ((*versions)[0]->Version().Number, QStringLiteral("0.1"));
  EXPECT_EQ((*versions)[1]->Version().Number, QStringLiteral("1.0"));
  EXPECT_EQ((*versions)[2]->Version().Number, QStringLiteral("2.0"));
  EXPECT_EQ((*versions)[1]->UniqueId(), QByteArray("u3"));
  EXPECT_EQ((*versions)[1]->KouluId(), Koulu);
  EXPECT_EQ((*versions)[1]->FileName(), QStringLiteral("c.vkr"));
  EXPECT_EQ((*versions)[1]->Version().Mode, vmDraft);
  EXPECT_EQ(testsupport::Hex(Only("YPIT").Payload),
            testsupport::Hex(T16("VERSIONLIST") + L16(QByteArray()) + L16(QByteArray()) + T16("")));

  // An empty reply is an empty list and not null, so a caller can go through the result without a
  // special case.
  FServer.SetReply("YPIT", "");
  versions = FTalk->GetVersions(Koulu);
  ASSERT_NE(versions, nullptr);
  EXPECT_TRUE(versions->empty());
}

// Here a reply that merely begins with "ok" is a success, unlike in the table of commands above,
// because more may follow the word. Each reply is tried on all three commands, which share YPIT
// and differ in the word they send.
TEST_F(VakriKomentoTest, VersionCommandsSucceedOnlyOnTheirSuccessReply) {
  struct Case {
    QByteArray Reply;
    bool Create;
    bool Remove;
    bool Activate;
  };
  const std::vector<Case> cases = {
      {"ok", true, true, true},       {"okVERSION-ID", true, true, true}, {"#ERROR_EXISTS", false, false, false},
      {"error", false, false, false}, {"", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Reply.constData());
    FServer.SetReply("YPIT", c.Reply);
    // The number and the caption travel in the two byte fields, and the text field after them
    // stays empty. The ä of "Kevät" is the single byte E4.
    EXPECT_EQ(FTalk->CreateVersion(Koulu, QStringLiteral("2.1"), QStringLiteral("Kevät")), c.Create);
    EXPECT_EQ(testsupport::Hex(Only("YPIT").Payload),
              testsupport::Hex(T16("CREATEVERSION") + L16("2.1") + L16("Kev\xe4t") + T16("")));
    EXPECT_EQ(FTalk->RemoveVersion(Koulu, QStringLiteral("2.1")), c.Remove);
    EXPECT_EQ(testsupport::Hex(Only("YPIT").Payload),
              testsupport::Hex(T16("REMOVEVERSION") + L16("2.1") + L16(QByteArray()) + T16("")));
    EXPECT_EQ(FTalk->ActivateVersion(Koulu, QStringLiteral("2.1")), c.Activate);
    EXPECT_EQ(testsupport::Hex(Only("YPIT").Payload),
              testsupport::Hex(T16("ACTIVATEVERSION") + L16("2.1") + L16(QByteArray()) + T16("")));
  }
}

TEST_F(VakriKomentoTest, ServerAndFileInformation) {
  // The version text is kept for the whole program, outside the session, so the old one is put
  // back after the check.
  const QString oldText = ServerVersionText();
  // The reply has four texts, and the checks use the first two, the version and its date.
  FServer.SetReply("VNFO", T16("Vakri 4.2.1") + T16("01.12.2026") + T16("x") + T16("y"));
  FTalk->GetVersioTieto();
  EXPECT_EQ(ServerVersionText(), QStringLiteral("Vakri 4.2.1"));
  EXPECT_EQ(ServerVersionDate(), QStringLiteral("01.12.2026"));
  EXPECT_EQ(Only("VNFO").SchoolId, 0u);
  SetServerVersionText(oldText);

  FServer.SetReply("FNFO", T16("lukio.vkr") + T16("12 kt") + T16("1.9.2026") + T16("2.9.2026"));
  QString name, size, created, modified;
  // The method fills its four reference arguments in the order of the reply and returns whether it
  // could.
  EXPECT_TRUE(FTalk->GetFileTiedot(Koulu, name, size, created, modified));
  EXPECT_EQ(QStringList({name, size, created, modified}),
            QStringList({QStringLiteral("lukio.vkr"), QStringLiteral("12 kt"), QStringLiteral("1.9.2026"),
                         QStringLiteral("2.9.2026")}));
  EXPECT_EQ(Only("FNFO").SchoolId, Koulu);
  for (const QByteArray& reply : {QByteArray("error"), QByteArray()}) {
    FServer.SetReply("FNFO", reply);
    EXPECT_FALSE(FTalk->GetFileTiedot(Koulu, name, size, created, modified));
  }

  // This reply means that there is no name, and it becomes an empty string. Otherwise the caller
  // would take it for a file name. The next reply has a placeholder, which must come through
  // untouched.
  FServer.SetReply("ICSF", "#UNKNOWN");
  EXPECT_EQ(FTalk->GetICSFilenameHaku(2), QString());
  FServer.SetReply("ICSF", "opettaja_%s.ics");
  EXPECT_EQ(FTalk->GetICSFilenameHaku(2), QStringLiteral("opettaja_%s.ics"));
  // Neither call above cleared the record, so both requests are in it, and the second is the one
  // examined.
  const auto requests = FServer.RequestsFor("ICSF");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].Payload, Le32(2));
  EXPECT_EQ(requests[1].SchoolId, 0u);

  // No identifier, no request.
  FServer.ClearRequests();
  EXPECT_EQ(FTalk->HaeResurssinICalendar(QString(), 30, 60), QString());
  EXPECT_TRUE(FServer.RequestsFor("ICAL").empty());
}

// The program-wide user and the session's support mode for the settings commands.
class VakriAsetusKomentoTest : public VakriKomentoTest {
 protected:
  // The base class sets up first, so FTalk is ready. The school object gets the same id as the
  // server's school, and that id is expected in the requests.
  void SetUp() override {
    VakriKomentoTest::SetUp();
    FKoulu.SetKouluId(Koulu);
  }
  void TearDown() override {
    // The user belongs to the program, not to the fixture, so it is removed here and does not stay
    // for the next test.
    SetVakriUser(nullptr);
    VakriKomentoTest::TearDown();
  }
  void User(std::function<bool(int32_t)> rights) {
    auto user = std::make_unique<TVakriUser>();
    // With an empty function no callback is set at all. That is a case of its own, a user without
    // a source of rights, and not the same as a callback that answers false.
    if (rights) user->SetOnVakriSallittu(std::move(rights));
    SetVakriUser(std::move(user));
  }

  TVakriKoulu FKoulu;
};

// When the change may not go to the server it is made in the local copy instead, and the method
// still returns true. A caller therefore cannot tell from the result whether anything was sent.
TEST_F(VakriAsetusKomentoTest, MenuSettingsGoToTheServerOnlyWithTheRight) {
  struct Case {
    const char* Name;
    std::function<bool(int32_t)> Rights;  // empty: no rights source
    bool Support;
    int32_t Mode;
    bool Sent;
  };
  const auto all = [](int32_t) { return true; };
  // Grants right 21 and nothing else. With it mode 9 is sent and mode 4 is not, so the right that
  // is asked for depends on the mode.
  const auto miniature = [](int32_t id) { return id == 21; };
  const std::vector<Case> cases = {
      {"change right", all, false, 4, true},
      {"change right, support mode", all, true, 4, false},
      {"no change right", miniature, false, 4, false},
      {"miniature settings with right 21", miniature, false, 9, true},
      {"miniature settings, support mode", miniature, true, 9, false},
      {"no rights source", {}, false, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    User(c.Rights);
    // The session and the school object are shared by the cases, so the support mode and the old
    // menu text are set again for each.
    FTalk->Settings().SupportMode = c.Support;
    // Gives the local copy a known old value, so that after the call "vanha" means untouched and
    // "uusi" means changed locally.
    FKoulu.ChangeMenut(c.Mode, "vanha");
    FServer.SetReply("ASE3", "ok");
    EXPECT_TRUE(FTalk->ChangeMenuAsetukset(&FKoulu, "uusi", c.Mode));
    const auto requests = FServer.RequestsFor("ASE3");
    FServer.ClearRequests();
    // Mode 4 is the placement menu block.
    const QByteArray local = FKoulu.SijMenuStr();
    if (c.Sent) {
      ASSERT_EQ(requests.size(), 1u);
      EXPECT_EQ(requests[0].SchoolId, Koulu);
      EXPECT_EQ(requests[0].Payload, Le16(c.Mode) + L16("uusi"));
      // The local copy waits for the server's pushed change.
      if (c.Mode == 4) {
        EXPECT_EQ(local, QByteArray("vanha"));
      }
    } else {
      EXPECT_TRUE(requests.empty());
      if (c.Mode == 4) {
        EXPECT_EQ(local, QByteArray("uusi"));
      }
    }
  }
  User([](int32_t) { return true; });
  FTalk->Settings().SupportMode = false;
  FServer.SetReply("ASE3", "error");
  // Once the request is sent, the server's answer decides the result.
  EXPECT_FALSE(FTalk->ChangeMenuAsetukset(&FKoulu, "uusi", 4));
}

TEST_F(VakriAsetusKomentoTest, PrintSettings) {
  // The identifier goes out twice, once in front and once at the start of this block. The block is
  // 8 + 3 + 3 + 7 + 2 + 12 + 6 = 41 bytes, and the whole is itself sent as a counted field.
  const QByteArray block =
      L16("VIIKKO") + L16("1") + L16("0") + T16("Arial") + Le16(9) + Le32(40) + Le32(2) + Le32(0) + L16("0100");
  struct Case {
    const char* Name;
    QByteArray Tunniste;
    std::function<bool(int32_t)> Rights;
    bool Support;
    int32_t Lop;
    bool Sent;
  };
  const auto all = [](int32_t) { return true; };
  // Denying right 1 alone is enough to stop the sending. The end -5 is expected on the wire as 0,
  // the same bytes as in the first case.
  const std::vector<Case> cases = {
      {"sent", "VIIKKO", all, false, 0, true},
      {"a negative end goes as 0", "VIIKKO", all, false, -5, true},
      {"no identifier", "", all, false, 0, false},
      {"support mode", "VIIKKO", all, true, 0, false},
      {"no change right", "VIIKKO", [](int32_t id) { return id != 1; }, false, 0, false},
      {"no rights source", "VIIKKO", {}, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    User(c.Rights);
    FTalk->Settings().SupportMode = c.Support;
    FServer.SetReply("ASE4", "ok");
    // The result is false whenever nothing is sent, in contrast to the menu settings, which then
    // return true.
    EXPECT_EQ(FTalk->ChangeTulosteAsetukset(&FKoulu, c.Tunniste, true, false, QStringLiteral("Arial"), 9, 40, 2, c.Lop,
                                            "0100"),
              c.Sent);
    const auto requests = FServer.RequestsFor("ASE4");
    FServer.ClearRequests();
    if (c.Sent) {
      ASSERT_EQ(requests.size(), 1u);
      EXPECT_EQ(testsupport::Hex(requests[0].Payload), testsupport::Hex(L16("VIIKKO") + L16(block)));
    } else {
      EXPECT_TRUE(requests.empty());
    }
  }
}

// Adds a temporary directory of its own to each test; it is deleted with its files when the
// fixture is destroyed.
class VakriBackupFileTest : public VakriKomentoTest {
 protected:
  QString Path(const char* name) const { return FDir.filePath(QString::fromLatin1(name)); }

  QTemporaryDir FDir;
};

TEST_F(VakriBackupFileTest, CopyFromServerSavesWhereTheUserChooses) {
  QByteArray copy;
  // 70000 bytes do not fit a 16-bit length, and the data has zero bytes in it. The pattern repeats
  // every 251 bytes, so blocks of the usual powers of two that were lost or swapped would not
  // match.
  for (int i = 0; i < 70000; ++i) copy += static_cast<char>(i % 251);
  FServer.SetReply("DWLI", copy);
  TVakriBackupFileProps props(FTalk.get());
  props.SetKouluId(Koulu);
  props.SetFileName(QStringLiteral("lukio[010926120000_m].vrd"));
  props.SetNewPassword("uusi");
  TInteractionScript script;
  // Expects one save dialog and answers it with this path. The script has to be in place before
  // the copying starts.
  script.ExpectSaveFile(QString(), Path("kopio.vrd"));
  EXPECT_TRUE(props.CopyFromServer());
  // True when the expected dialog was really shown, which the result of the copying alone does not
  // prove.
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(testsupport::ReadAll(Path("kopio.vrd")), copy);
  const TFakeVakriRequest r = Only("DWLI");
  EXPECT_EQ(r.SchoolId, Koulu);
  // The file name is sent with its brackets as it was set, followed by the new password as counted
  // bytes.
  EXPECT_EQ(r.Payload, T16("lukio[010926120000_m].vrd") + L16("uusi"));
}

TEST_F(VakriBackupFileTest, CopyFromServerFailures) {
  {
    SCOPED_TRACE("the user cancels");
    FServer.SetReply("DWLI", "VRD");
    TVakriBackupFileProps props(FTalk.get());
    TInteractionScript script;
    // An empty path as the answer stands for cancelling.
    script.ExpectSaveFile(QString(), QString());
    EXPECT_FALSE(props.CopyFromServer());
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  for (const QByteArray& reply : {QByteArray("error"), QByteArray()}) {
    SCOPED_TRACE(reply.isEmpty() ? "empty reply" : "error");
    FServer.SetReply("DWLI", reply);
    TVakriBackupFileProps props(FTalk.get());
    // No dialog: the script fails on any question.
    TInteractionScript script;
    // The download comes before the question, so a refused or empty reply must end the copying
    // without asking where to save.
    EXPECT_FALSE(props.CopyFromServer());
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  {
    SCOPED_TRACE("the file cannot be created");
    FServer.SetReply("DWLI", "VRD");
    TVakriBackupFileProps props(FTalk.get());
    TInteractionScript script;
    // The directories in this path do not exist, and the method must fail without creating them.
    script.ExpectSaveFile(QString(), Path("puuttuva/kansio/kopio.vrd"));
    EXPECT_FALSE(props.CopyFromServer());
    EXPECT_FALSE(QFile::exists(Path("puuttuva/kansio/kopio.vrd")));
  }
  {
    // A full disk: the bytes go to the buffer, the last flush fails and no
    // file is left.
    SCOPED_TRACE("the last flush fails");
    FServer.SetReply("DWLI", "VRD");
    TVakriBackupFileProps props(FTalk.get());
    TInteractionScript script;
    script.ExpectSaveFile(QString(), Path("taysi.vrd"));
    rlimit vanha{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vanha), 0);
    // Writing past the file size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored the write fails with an error instead, which is the case wanted here, so this
    // must come before the limit is lowered.
    const auto vanhaSignaali = std::signal(SIGXFSZ, SIG_IGN);
    rlimit raja = vanha;
    // Just the soft limit is lowered. A process may raise that again up to its hard limit, which
    // makes the restoring below possible without special rights.
    raja.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &raja), 0);
    // The result is kept and checked after the limit is restored, since a failing check may itself
    // have to write to a file.
    const bool ok = props.CopyFromServer();
    setrlimit(RLIMIT_FSIZE, &vanha);
    std::signal(SIGXFSZ, vanhaSignaali);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    // An empty file can be created even under a limit of 0, so its absence shows that nothing was
    // left behind.
    EXPECT_FALSE(QFile::exists(Path("taysi.vrd")));
  }
  {
    SCOPED_TRACE("no session");
    // Made without a session, so there is nothing to download from, and the method returns false
    // without a dialog.
    TVakriBackupFileProps props;
    TInteractionScript script;
    EXPECT_FALSE(props.CopyFromServer());
  }
}

TEST_F(VakriBackupFileTest, CopyToServerSendsTheWholeFile) {
  QByteArray data;
  // 7 and 256 have no common factor, so the data runs through every byte value, and at 100000
  // bytes it needs the 32-bit count.
  for (int i = 0; i < 100000; ++i) data += static_cast<char>((i * 7) % 256);
  testsupport::WriteFile(Path("1234_lukio.vrd"), data);
  struct Case {
    const char* Name;
    QString NewFileName;
    QByteArray Reply;
    bool Result;
    QString SentName;
  };
  // The server answers an accepted upload with the name it gave the file, so success is not "ok"
  // here. A reply starting with "error" or "#ERROR", or an empty one, is a failure.
  const std::vector<Case> cases = {
      {"own name", QString(), "1234_lukio_2.vkr", true, QStringLiteral("1234_lukio.vrd")},
      {"new name", QStringLiteral("uusi.vrd"), "1234_uusi.vkr", true, QStringLiteral("uusi.vrd")},
      {"refused", QString(), "error", false, QStringLiteral("1234_lukio.vrd")},
      {"refused with a reason", QString(), "#ERROR_QUOTA", false, QStringLiteral("1234_lukio.vrd")},
      {"lost connection", QString(), "", false, QStringLiteral("1234_lukio.vrd")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FServer.SetReply("UPLI", c.Reply);
    TVakriBackupFileProps props(FTalk.get());
    props.SetLocalName(Path("1234_lukio.vrd"));
    props.SetNewFileName(c.NewFileName);
    props.SetUniqueId("{uniq}");
    props.SetNewKuvaus(QStringLiteral("Lukio palautettu"));
    props.SetAsiakasNro(1234);
    EXPECT_EQ(props.CopyToServer(), c.Result);
    // Without a new name the file name of the local path is sent, without its directory. The name
    // is set on a refusal too.
    EXPECT_EQ(props.TempNimi(), c.SentName);
    if (c.Result) {
      EXPECT_EQ(props.ServerFileName(), QString::fromLatin1(c.Reply));
    }
    // The request is sent in full in every case, also those the server refuses, so the payload is
    // checked for each. The new name changes just one field of it.
    const TFakeVakriRequest r = Only("UPLI");
    EXPECT_EQ(r.SchoolId, 0u);
    EXPECT_EQ(testsupport::Hex(r.Payload),
              testsupport::Hex(L16("{uniq}") + T16(c.SentName) + T16("Palvelimella suoritettiin kannan tuonti.") +
                               L32(data) + T16("Lukio palautettu") + Le32(1234)));
  }
}

TEST_F(VakriBackupFileTest, CopyToServerWithoutAFileSendsNothing) {
  // The server would accept an upload, so the false results below come from the missing file and
  // not from a refusal.
  FServer.SetReply("UPLI", "x.vkr");
  TVakriBackupFileProps noName(FTalk.get());
  EXPECT_FALSE(noName.CopyToServer());
  TVakriBackupFileProps missing(FTalk.get());
  missing.SetLocalName(Path("ei_ole.vrd"));
  EXPECT_FALSE(missing.CopyToServer());
  // The name is taken from the path before the file is read, so it is set although the file does
  // not exist.
  EXPECT_EQ(missing.TempNimi(), QStringLiteral("ei_ole.vrd"));
  EXPECT_TRUE(FServer.RequestsFor("UPLI").empty());
}

TEST_F(VakriBackupFileTest, ASilentServerFailsBothCopies) {
  testsupport::WriteFile(Path("1234_lukio.vrd"), "VRD");
  // The server never answers, so the request times out however long it waits.
  TVakriConnectionBase::SetRequestTimeoutMs(300);
  FServer.SetHandler("UPLI", [](const TFakeVakriRequest&, TFakeVakriServer&) {
    TFakeVakriReply r;
    r.Silent = true;
    return r;
  });
  TVakriBackupFileProps up(FTalk.get());
  up.SetLocalName(Path("1234_lukio.vrd"));
  // The upload fails by timeout here, with the request sent but no reply coming, and must return
  // false and not let an exception out.
  EXPECT_FALSE(up.CopyToServer());
  // The connection is gone: the download gets nothing and asks nothing.
  TVakriBackupFileProps down(FTalk.get());
  // With no dialog expected, a question about where to save would fail the test.
  TInteractionScript script;
  EXPECT_FALSE(down.CopyFromServer());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

}  // namespace vakrikomennottest
