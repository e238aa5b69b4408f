// The connection and mode settings of one run: the hosts, ports and
// protocol of the registry and timetabling servers and the support, admin
// and test modes. The main routine builds them once from the ini file and
// hands the one object to the main screen and to both sessions; whoever
// needs a setting reaches it through the session it works with.
#pragma once

#include <QString>
#include <cstdint>

#include "record/kenttanum.h"
#include "session/ConnectionVariables.h"

struct TClientSettings {
  // The timetabling server's ports when the ini names none: TCP, TCP beside
  // an HTTPS port, and HTTPS.
  static constexpr int32_t DefaultVakriPort = 2000;
  static constexpr int32_t DefaultVakriTcpPort = 2020;
  static constexpr int32_t DefaultVakriHttpPort = 2083;

  // Registry server: the ports of the ini and whether HTTPS is used.
  QString SelkarHost;
  bool UseHttp = false;
  int32_t SelkarTcpPort = 0;
  int32_t SelkarHttpPort = 0;
  // Prefer an IPv4 address when a name resolves to both kinds.
  bool PreferIPv4 = true;

  // The HTTPS transport of both servers: seconds between polls, keep-alive
  // connections, minutes before the HTTP client object is renewed (the
  // registry server may prefer others for its own session), and how long
  // one request may take.
  int32_t PollInterval = 1;
  bool Keepalive = true;
  int32_t HttpClientRefreshInterval = 5;
  int32_t HttpRequestTimeoutMs = 60000;

  // Timetabling server: the ini's TCP and HTTPS ports and the one in use.
  QString VakriHost;
  int32_t VakriTcpPort = 0;
  int32_t VakriHttpPort = 0;
  int32_t VakriPort = 0;

  // The version texts the windows show (the ini may replace them).
  QString ClientVersionText;
  QString VakriVersionText;
  // The banner's colour text of the ini.
  QString BannerBackColorText;

  // The maker's administrator mode.
  bool AdminMode = false;
  // The support connection (Support/SupportMode of the ini, not with OpenID).
  bool SupportMode = false;
  // Mixing of the course data (support staff only; the server may forbid it).
  bool SekoitusMode = false;
  // Admin/Tammerva and Vakri/RuzeEnable of the ini.
  bool TammervaMode = false;
  bool VakriRuzeEnabled = false;
  // The timetabling administrator view (the backup reminder stays off).
  bool VakriAdminMode = false;
  // The stand-in of the process's window-object quota: the field controls
  // the card editors may hold at once; 0 no limit.
  int32_t KenttaBudjetti = 0;
  // Settings/PrintSeparateChars of the ini: the printer draws every
  // character at its own measured position.
  bool PrintSeparateChars = false;
  // Settings/OrvexSignApiUrl of the ini: the e-signature service's
  // address; empty, nothing is sent to the service.
  QString OrvexSignApiUrl;

  TClientSettings();

  TProtocol Protocol() const { return UseHttp ? pHTTP : pTCP; }
  // The registry port in use for the protocol (the ini's HTTPS port, else
  // its TCP port).
  int32_t SelkarPort() const { return UseHttp && SelkarHttpPort > 0 ? SelkarHttpPort : SelkarTcpPort; }
  // Picks the timetabling port of the protocol from the ini's ports; over
  // HTTPS without an HTTPS port the ini's port is the HTTPS one.
  void ValitseVakriPortti();
  // The timetabling address a login uses: the typed one, else the school's,
  // else this computer with the default port.
  void TaydennaVakriOsoite(const QString& KoulunHost, int32_t KoulunPort);
  // The login's protocol switch: the timetabling port follows it.
  void VaihdaProtokolla(bool Http);
  // The server's greeting: mixing needs feature bit 0 or the support mode.
  void OtaPalvelimenTiedot(const TServerFacts& Facts);
};
