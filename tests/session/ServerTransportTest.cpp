// The choice of transport from the hub's address resolution, shared by the
// registry and the timetabling sessions.
#include "session/ServerTransport.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerTransportTest, ResolutionChoosesTheTransportAndTheReasonForTcp) {
  struct Case {
    const char* Name;
    TProtocol Default;
    TSelkarHubResolveType Type;
    int32_t HttpPort;
    bool HttpsAnswers;
    TProtocol Protocol;
    const char* Host;
    int32_t Port;
    TTCPUseReason Reason;
    bool Probed;
  };
  const Case cases[] = {
      {"forced: no probe, resolved address", pTCP, phrForced, 443, false, pHTTP, "10.0.0.5", 443, tcpNone, false},
      {"forced without port", pTCP, phrForced, 0, false, pTCP, "10.0.0.5", 2000, tcpHttpPortMissing, false},
      {"resolved without port", pTCP, phrResolved, 0, false, pTCP, "10.0.0.5", 2000, tcpHttpPortMissing, false},
      {"ip based", pTCP, phrIPBased, 0, false, pTCP, "10.0.0.5", 2000, tcpIPConnect, false},
      {"hub not found", pTCP, phrNotFound, 0, false, pTCP, "10.0.0.5", 2000, tcpHubNotFound, false},
      {"no library", pTCP, phrOpenSSLError, 0, false, pTCP, "10.0.0.5", 2000, tcpNoLib, false},
      {"hub timed out", pTCP, phrConnectionTimeout, 0, false, pTCP, "10.0.0.5", 2000, tcpHubTimeout, false},
      {"unresolved", pTCP, phrUnresolved, 0, false, pTCP, "10.0.0.5", 2000, tcpUnknown, false},
      {"https answers: original name", pTCP, phrResolved, 443, true, pHTTP, "koulu.example", 443, tcpNone, true},
      {"https blocked", pTCP, phrResolved, 443, false, pTCP, "10.0.0.5", 2000, tcpConnectionBlocked, true},
      {"https asked for", pHTTP, phrResolved, 443, true, pHTTP, "10.0.0.5", 2000, tcpNone, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TIpResolveResult ip;
    ip.OriginalHost = QStringLiteral("koulu.example");
    ip.NewHost = QStringLiteral("10.0.0.5");
    ip.Port = 2000;
    ip.HttpPort = c.HttpPort;
    ip.ResolveType = c.Type;
    bool probed = false;
    const TTransportChoice choice = ChooseTransport(ip, c.Default, [&](const QString& Host, int32_t Port) {
      probed = true;
      EXPECT_EQ(Host, QStringLiteral("koulu.example"));
      EXPECT_EQ(Port, c.HttpPort);
      return c.HttpsAnswers;
    });
    EXPECT_EQ(choice.Protocol, c.Protocol);
    EXPECT_EQ(choice.Host, QString::fromLatin1(c.Host));
    EXPECT_EQ(choice.Port, c.Port);
    EXPECT_EQ(choice.TCPUseReason, c.Reason);
    EXPECT_EQ(probed, c.Probed);
  }
}

}  // namespace
