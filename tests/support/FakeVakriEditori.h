// Answers of the fake timetabling server to the lesson editor's requests:
// "OVER" (one lesson's data for one resource) is answered "ok", and "MUUT"
// stores the change record in the server's cards (the editor's bar and
// group fields under the card fields the database keeps them in) and
// pushes the changed cards, unless a test scripts a refusal or a dropped
// connection for the next request. The server records every request.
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
