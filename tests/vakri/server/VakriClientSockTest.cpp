// The timetabling connection's frames and the wire bytes of every request,
// compared with the fake server's byte-exact recording.
#include "vakri/server/VakriClientSock.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <QList>
#include <mutex>
#include <string>
#include <thread>
#include <nlohmann/json.hpp>

#include "Utils/utils.h"
#include "platform/Crypto.h"
#include "platform/HttpClient.h"
#include "session/ConnectionVariables.h"
#include "session/HttpConnection.h"
#include "session/libnokoutils.h"
#include "support/FakeVakriServer.h"
#include "support/TestCertificates.h"
#include "support/FakeWire.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriMuutokset.h"

namespace {

using testsupport::FromHex;
using fakeserver::Le32;


// Starts zlib's CRC-32 from 0, so an empty body yields 0.
uint32_t ZCrc(const QByteArray& data) {
  return static_cast<uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size())));
}

// Builds the plain frame that the tests compare with or feed to the reader. The length counts the
// 8 bytes of counter and CRC plus the body, but not the marker or itself: the body "MCHGa" has 5
// bytes, so the length is 13 and the whole frame 18 bytes. The CRC covers the body alone.
QByteArray Frame(uint32_t counter, const QByteArray& body) {
  return QByteArray("#") + Le32(static_cast<uint32_t>(body.size() + 8)) + Le32(counter) + Le32(ZCrc(body)) + body;
}

class VakriWireFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TLibNokoUtils::ResetForTesting();
    // The HTTPS client has to accept the fake server's test certificate, so its CA is registered
    // before a test connects.
    THttpClient::SetExtraTrustedCertificates(testsupport::TestCertificates().CaCertPem);
    FServer.AddUser(QStringLiteral("opettaja"), QString());
    TFakeVakriFile file;
    file.SrvFileName = QStringLiteral("lukio.vkr");
    // The number 4021 comes back in the MUUT request as b50f0000, which is 0x0FB5 in little-endian
    // order.
    FServer.AddFile(4021, file);
    FServer.StartTcp();
    FServer.StartHttps();
  }
  void TearDown() override {
    FServer.Stop();
    // The extra certificates are set statically and would outlive the fixture, so they are cleared
    // for the tests that follow.
    THttpClient::SetExtraTrustedCertificates(QByteArray());
  }
  TFakeVakriServer FServer;
};

class VakriWireTest : public VakriWireFixture, public ::testing::WithParamInterface<TProtocol> {};

// Makes one call per request and then compares the server's recording with the expected list by
// position. Adding, removing or moving a call here means changing the list in the same way.
TEST_P(VakriWireTest, EveryRequestHasTheLayoutOfTheProtocol) {
  const TProtocol protocol = GetParam();
  auto talk = std::make_unique<TVakriClientTalk>();
  ASSERT_EQ(talk->Connect(QStringLiteral("127.0.0.1"), protocol == pTCP ? FServer.TcpPort() : FServer.HttpsPort(),
                          protocol),
            csOk);
  talk->SetTCPUseReason(tcpHubNotFound);
  ASSERT_TRUE(talk->Login(QStringLiteral("opettaja"), QStringLiteral("F"), QString()));
  talk->GetLdapOikeudet();
  TVakriKoulu lukio;
  lukio.SetSrvFileName(QStringLiteral("lukio.vkr"));
  talk->KouluSallittu(&lukio, true);
  talk->KouluSallittu(&lukio, false);
  talk->GetStatusReport();
  TVakriMuutos muutos;
  muutos.SetMuutosIdx(3);
  // Change index 3, field 20 and value 7 appear in the MUUT body as 03000000, 14 and 01 37, the
  // value being sent as the one-character text "7".
  muutos.AddMuutosInt(20, 7);
  talk->SaveMuutokset(4021, muutos.MuutosBuf());
  // Disconnecting sends QUIT, the last expected entry, so it has to come before the recording is
  // read.
  talk->Disconnect();

  const QByteArray none = FromHex("00000000");
  struct Expected {
    const char* Command;
    QByteArray Body;
  };
  // Texts are written as a 16-bit little-endian length and then the bytes: 0800 precedes the eight
  // letters of "opettaja", and an empty text is just 0000. The two LOGS entries differ only in the
  // final "1" or "0", from the true and false passed to KouluSallittu.
  std::vector<Expected> expected = {
      {"LOGN", QByteArray("Q") + none + "LOGN" + FromHex("0800") + "opettaja" + FromHex("0100") + "F" +
                   FromHex("0000") + FromHex("07000000")},
      {"LDOI", QByteArray("Q") + none + "LDOI" + FromHex("0000")},
      {"LOGS", QByteArray("Q") + none + "LOGS" + FromHex("0900") + "lukio.vkr" + FromHex("0100") + "1"},
      {"LOGS", QByteArray("Q") + none + "LOGS" + FromHex("0900") + "lukio.vkr" + FromHex("0100") + "0"},
      {"RPRT", QByteArray("Q") + none + "RPRT"},
      {"MUUT", QByteArray("Q") + FromHex("b50f0000") + "MUUT" + FromHex("01 03000000 14 01 37")},
      {"QUIT", QByteArray("Q") + none + "QUIT"},
  };
  // Over TCP the version and key exchange come before the login, giving ten requests instead of
  // seven. The CRYK body is left empty here because its encrypted key can't be written down
  // beforehand; the loop checks its shape instead.
  if (protocol == pTCP) {
    expected.insert(expected.begin(),
                    {{"INIT", QByteArray("Q") + none + "INIT" + FromHex("1d000000")},
                     {"PUBK", QByteArray("Q") + none + "PUBK" + FromHex("07000000") + "OPENSSL"},
                     {"CRYK", QByteArray()}});
  }
  const auto requests = FServer.Requests();
  // Stops the test on a mismatch, since the loop below indexes both lists by the same number.
  ASSERT_EQ(requests.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].Command);
    const TFakeVakriRequest& r = requests[i];
    EXPECT_EQ(r.Command, QByteArray(expected[i].Command));
    if (QByteArray(expected[i].Command) == "CRYK") {
      // A 16-bit length and the session key under the server's 2048-bit RSA key.
      EXPECT_EQ(r.Body.left(9), QByteArray("Q") + none + "CRYK");
      // 0001 is 256 in little-endian order, the size in bytes of a 2048-bit RSA block. With 9
      // bytes of "Q", school and command and 2 of length, the body has 267 bytes.
      EXPECT_EQ(r.Body.mid(9, 2), FromHex("0001"));
      EXPECT_EQ(r.Body.size(), 11 + 256);
    } else {
      EXPECT_EQ(r.Body, expected[i].Body);
    }
    if (protocol == pTCP) {
      // Frame counters from 1 on, the CRC of the body, encrypted after CRYK.
      EXPECT_EQ(r.Frame, Frame(static_cast<uint32_t>(i + 1), r.Body));
      // Indexes 0 to 2 are INIT, PUBK and CRYK, sent in the clear. LOGN, with counter 4, is the
      // first encrypted frame.
      EXPECT_EQ(r.Encrypted, i >= 3);
    }
  }
  if (protocol == pTCP) {
    // The first frame in full: "#", L = 21, counter 1, CRC, "Q", school 0, "INIT", 29.
    const QByteArray payload = QByteArray("Q") + none + "INIT" + FromHex("1d000000");
    // Length and counter are spelled out as bytes here, so a mistake in the Frame helper can't
    // hide in both sides of the comparison.
    EXPECT_EQ(requests[0].Frame, QByteArray("#") + FromHex("15000000 01000000") + Le32(ZCrc(payload)) + payload);
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, VakriWireTest, ::testing::Values(pTCP, pHTTP),
                         [](const ::testing::TestParamInfo<TProtocol>& info) {
                           return info.param == pTCP ? std::string("Tcp") : std::string("Https");
                         });

// The fake server's frames, read off the socket before the key exchange:
// marker, length, its own counter from 1 and the CRC of the body, also for
// a body of megabytes.
TEST_F(VakriWireFixture, FakeServerFramesCarryLengthCounterAndCrc) {
  QByteArray suuri(2 * 1024 * 1024 + 3, Qt::Uninitialized);
  // The i / 977 term breaks the 256-byte period of i * 31, so a chunk that is lost, repeated or
  // out of place changes the comparison.
  for (qsizetype i = 0; i < suuri.size(); ++i) suuri[i] = static_cast<char>(i * 31 + i / 977);
  FServer.SetReply("ISOV", suuri);
  FServer.SetReply("PIEN", "ok");
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(FServer.TcpPort()));
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // Both requests go out in one send, so the server has to split them itself and answer in order.
  const QByteArray pyynnot = Frame(1, QByteArray("Q") + Le32(0) + "ISOV") + Frame(2, QByteArray("Q") + Le32(0) + "PIEN");
  ASSERT_TRUE(fakeserver::SendAll(fd, pyynnot));
  const QByteArray odotettu = Frame(1, QByteArray("R") + suuri) + Frame(2, "Rok");
  QByteArray saatu;
  char buf[65536];
  while (saatu.size() < odotettu.size()) {
    pollfd p{fd, POLLIN, 0};
    // A silent server ends the wait after ten seconds; the short result then fails the size check
    // instead of hanging the test.
    if (::poll(&p, 1, 10000) <= 0) break;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    saatu.append(buf, n);
  }
  ::close(fd);
  EXPECT_EQ(saatu.size(), odotettu.size());
  // Compared inside EXPECT_TRUE so that a failure doesn't print megabytes of data.
  EXPECT_TRUE(saatu == odotettu);
}

// Sealed, a frame given in parts is one cipher block of the whole: its
// length, an IV, the parts encrypted together; cut short, exactly the
// first bytes of that.
TEST(FakeVakriWire, PartsAreSealedAsOneBlockOfTheWhole) {
  QByteArray runko(300000, Qt::Uninitialized);
  for (qsizetype i = 0; i < runko.size(); ++i) runko[i] = static_cast<char>(i % 241);
  // The first 13 bytes are marker, length, counter and CRC. The CRC is taken over "R" and the body
  // together, although they are passed on as separate parts.
  const QByteArray paa = Frame(5, QByteArray("R") + runko).left(13);
  const QByteArray laji("R");
  const QByteArray avain(32, 'k');
  const QByteArray koko = paa + laji + runko;
  // -1 sends everything, while the other two limits cut the 300014-byte frame near its start and
  // near its middle.
  for (qsizetype raja : {qsizetype(-1), qsizetype(1000), qsizetype(150013)}) {
    for (bool sinetoity : {true, false}) {
      SCOPED_TRACE(std::to_string(raja) + (sinetoity ? " sealed" : " plain"));
      int pari[2];
      ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pari), 0);
      QByteArray saatu;
      // The reader has to run during the send, because 300 kB may not fit in the socket buffer and
      // the sender would block. It ends when the shutdown makes recv return 0, and saatu is read
      // only after the join.
      std::thread lukija([&] {
        char buf[65536];
        for (ssize_t n; (n = ::recv(pari[1], buf, sizeof buf, 0)) > 0;) saatu.append(buf, n);
      });
      EXPECT_TRUE(fakeserver::SendSealed(pari[0], {&paa, &laji, &runko}, sinetoity ? &avain : nullptr, raja));
      ::shutdown(pari[0], SHUT_RDWR);
      lukija.join();
      ::close(pari[0]);
      ::close(pari[1]);
      const qsizetype kaikkiaan = fakeserver::SealedSize(koko.size(), sinetoity);
      ASSERT_EQ(saatu.size(), raja < 0 ? kaikkiaan : raja);
      if (!sinetoity) {
        EXPECT_TRUE(saatu == koko.left(saatu.size()));
        continue;
      }
      // The prefix counts what follows its own 4 bytes, IV included, and gives the full length
      // even when the data is cut short.
      EXPECT_EQ(RawToInt(saatu), static_cast<int32_t>(kaikkiaan - 4));
      // A cut cipher text can't be decrypted as a whole, so only its size and prefix are checked.
      if (raja >= 0) continue;
      EXPECT_TRUE(CryptoAes256CbcDecrypt(avain, saatu.mid(4, 16), saatu.mid(20)) == koko);
    }
  }
}

// With version 19, InitVersion returns false but still stores the version, and the key exchange
// goes on. PUBK then carries a bare "1" instead of the 32-bit number and "OPENSSL".
TEST_F(VakriWireFixture, OldServersGetTheShortKeyRequest) {
  FServer.SetCommVersion(19);
  TVakriConnectionTCP connection(QStringLiteral("127.0.0.1"), FServer.TcpPort(), true);
  connection.Connect();
  EXPECT_FALSE(connection.InitVersion());
  EXPECT_EQ(ServerCommVersion.load(), 19);
  EXPECT_TRUE(connection.InitCrypto());
  const auto pubk = FServer.RequestsFor("PUBK");
  ASSERT_EQ(pubk.size(), 1u);
  EXPECT_EQ(pubk[0].Body, QByteArray("Q") + FromHex("00000000") + "PUBK1");
  connection.Disconnect();
}

TEST_F(VakriWireFixture, ShortInitReplyLeavesTheVersionTextEmpty) {
  FServer.SetHandler("INIT", [](const TFakeVakriRequest&, TFakeVakriServer&) { return TFakeVakriReply::Of("029ab"); });
  // A text is put in place first, so the check fails if InitVersion merely leaves the old value
  // alone.
  SetServerVersionText(QStringLiteral("old"));
  TVakriConnectionTCP connection(QStringLiteral("127.0.0.1"), FServer.TcpPort(), true);
  connection.Connect();
  EXPECT_TRUE(connection.InitVersion());
  EXPECT_TRUE(ServerVersionText().isEmpty());
  connection.Disconnect();
}

// Frames fed to the reader by hand, without a socket.
class VakriFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests look at FMessages right after SocketRead, so they depend on messages being
    // delivered before that call returns.
    FConnection.OnHandleMessage = [this](TVakriConnectionBase*, const QByteArray& msg) {
      std::lock_guard<std::mutex> hold(FMutex);
      FMessages << msg;
    };
  }
  TVakriConnectionTCP FConnection{QStringLiteral("127.0.0.1"), 1, true};
  std::mutex FMutex;
  QList<QByteArray> FMessages;
};

TEST_F(VakriFrameTest, FramesAreTakenWholeAndInOrder) {
  const QByteArray a = Frame(1, "MCHGa");
  const QByteArray b = Frame(2, "MHOTb");
  // The first read holds all of one frame and 3 bytes of the next, which must be kept for later.
  // The leading "M" is stripped before delivery.
  FConnection.SocketRead(a + b.left(3));
  EXPECT_EQ(FMessages, QList<QByteArray>({"CHGa"}));
  FConnection.SocketRead(b.mid(3, 2));  // exactly 5 bytes buffered: wait
  EXPECT_EQ(FMessages.size(), 1);
  FConnection.SocketRead(b.mid(5));
  EXPECT_EQ(FMessages, QList<QByteArray>({"CHGa", "HOTb"}));
  // A body shorter than 8 bytes is passed on whole.
  FConnection.SocketRead(QByteArray("#") + Le32(6) + "MOPTxy");
  // A length of 6 has no room for the 8 bytes of counter and CRC, so all six bytes are message and
  // five remain without the "M".
  EXPECT_EQ(FMessages.last(), QByteArray("OPTxy"));
}

// Frames cut at any byte, and several in one read, come out whole and in
// order; a frame that fills a read alone, as a large reply does, too.
TEST_F(VakriFrameTest, FramesCutAnywhereComeOutWholeAndInOrder) {
  const QByteArray suuri = QByteArray("MCHG") + QByteArray(3000, 's');
  const QByteArray kaikki = Frame(1, "MCHGa") + Frame(2, suuri) + Frame(3, "MHOTb");
  const QList<QByteArray> odotetut = {"CHGa", suuri.mid(1), "HOTb"};
  // The three frames take 18 + 3017 + 18 = 3053 bytes, giving 3052 cuts with neither part empty.
  // The same connection sees counters 1 to 3 in each round, so the reader must accept repeated
  // counters.
  for (qsizetype kohta = 1; kohta < kaikki.size(); ++kohta) {
    SCOPED_TRACE(kohta);
    FMessages.clear();
    FConnection.SocketRead(kaikki.left(kohta));
    FConnection.SocketRead(kaikki.mid(kohta));
    // Stops at the first bad cut, as bytes left in the buffer would spoil the rounds after it.
    ASSERT_EQ(FMessages, odotetut);
  }
  FMessages.clear();
  FConnection.SocketRead(Frame(4, suuri));
  EXPECT_EQ(FMessages, QList<QByteArray>({suuri.mid(1)}));
}

TEST_F(VakriFrameTest, DataThatStartsNoFrameIsRefused) {
  EXPECT_THROW(FConnection.SocketRead("HTTP/1.1 400"), EVakriCryptoException);
  // A new connection keeps the refused bytes above out of this case. Here the marker is right, but
  // the huge length must be refused at once rather than waited for.
  TVakriConnectionTCP other(QStringLiteral("127.0.0.1"), 1, true);
  EXPECT_THROW(other.SocketRead(QByteArray("#") + Le32(0x7FFFFF00) + "xxxx"), EVakriCryptoException);
}

TEST_F(VakriFrameTest, OnlyThePongIsAResponse) {
  EXPECT_THROW(FConnection.SendResponse(1), EVakriConnectionException);
  TVakriConnectionHTTP https(QStringLiteral("127.0.0.1"), 1);
  EXPECT_NO_THROW(https.SendResponse(0));
  EXPECT_THROW(https.SendResponse(2), EVakriConnectionException);
  EXPECT_EQ(https.BaseUrl(), QStringLiteral("https://127.0.0.1:1"));
  // Without a host there is no address to build, so the result is empty even though a port is
  // given.
  EXPECT_TRUE(TVakriConnectionHTTP(QString(), 443).BaseUrl().isEmpty());
}

}  // namespace
