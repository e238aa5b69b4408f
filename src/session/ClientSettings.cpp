/*
 * Picks the timetabling host and port from the ini's ports, the login's address and the protocol
 * switch, and turns off modes the server's greeting does not permit.
 */
#include "session/ClientSettings.h"

#include "Utils/versiotieto.h"

TClientSettings::TClientSettings()
    : ClientVersionText(TVersiotieto::ProgramVersion()), VakriVersionText(TVersiotieto::VakriVersion()) {}

void TClientSettings::ValitseVakriPortti() {
  if (UseHttp) {
    if (VakriHttpPort <= 0) {
      // With a single ini port, say 2083, HTTPS takes it and TCP gets 2020, so a later switch to
      // TCP has a port to return to.
      VakriHttpPort = VakriTcpPort;
      VakriTcpPort = DefaultVakriTcpPort;
    }
    VakriPort = VakriHttpPort;
  } else {
    VakriPort = VakriTcpPort;
  }
}

void TClientSettings::TaydennaVakriOsoite(const QString& KoulunHost, int32_t KoulunPort) {
  if (VakriHost.isEmpty()) VakriHost = KoulunHost;
  if (VakriPort == 0) VakriPort = KoulunPort;
  if (VakriHost.isEmpty()) VakriHost = QStringLiteral("127.0.0.1");
  if (VakriPort == 0) VakriPort = DefaultVakriPort;
}

void TClientSettings::VaihdaProtokolla(bool Http) {
  UseHttp = Http;
  if (Http) {
    // Just a port of the other protocol is swapped: 2020 without an HTTPS port in the ini becomes
    // 2083, a typed 3000 matching neither stays.
    if (VakriHttpPort > 0 && VakriPort == VakriTcpPort)
      VakriPort = VakriHttpPort;
    else if (VakriPort == DefaultVakriTcpPort)
      VakriPort = DefaultVakriHttpPort;
  } else {
    if (VakriTcpPort > 0 && VakriPort == VakriHttpPort)
      VakriPort = VakriTcpPort;
    else if (VakriPort == DefaultVakriHttpPort)
      VakriPort = DefaultVakriTcpPort;
  }
}

void TClientSettings::OtaPalvelimenTiedot(const TServerFacts& Facts) {
  if (!Facts.SrvFeatureBit0 && !SupportMode) {
    SekoitusMode = false;
    AdminMode = false;
  }
}
