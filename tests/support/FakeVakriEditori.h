// Answers of the fake timetabling server to the lesson editor's requests:
// "OVER" (one lesson's data for one resource) is answered "ok" unless a
// test scripts a refusal or a dropped connection for it; "MUUT" keeps the
// server's own card store, except for a scripted refusal or drop of the
// next change record. The server records every request as usual.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class TFakeVakriServer;
class TVakriKoulu;
struct TFakeVakriDemoTiedosto;

class TFakeVakriEditori {
 public:
  // Installs the handlers on Server.
  explicit TFakeVakriEditori(TFakeVakriServer& Server);
  ~TFakeVakriEditori();

  // The next request of Command ("MUUT" or "OVER") is answered with Reply
  // and changes nothing (each scripted answer once, in order).
  void Hylkaa(const QByteArray& Command, const QByteArray& Reply);
  // The next request of Command closes the connection unanswered.
  void Katkaise(const QByteArray& Command);

 private:
  struct TTila;
  std::shared_ptr<TTila> FTila;
  TFakeVakriServer& FServer;
};

// Registers a school like the demo school, first changed by Muokkaa (its
// changes written to the cards), with its one published file.
TFakeVakriDemoTiedosto InstallFakeVakriMuokattuKoulu(TFakeVakriServer& Server, uint32_t KouluId,
                                                     const QString& Tiedosto,
                                                     const std::function<void(TVakriKoulu*)>& Muokkaa);
