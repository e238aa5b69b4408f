// Copying timetables in the fake timetabling server: "COPY" (placements to
// another period) and "COP2" (another class's timetable) answer with the
// reply texts a test scripts, in order, one per request; with nothing
// scripted the reply is empty (everything copied). A scripted drop closes
// the connection instead of answering. The requests stay recorded by the
// server.
#pragma once

#include <QByteArray>
#include <memory>

class TFakeVakriServer;

class TFakeVakriKopiointi {
 public:
  // Installs the handlers on Server.
  explicit TFakeVakriKopiointi(TFakeVakriServer& Server);
  ~TFakeVakriKopiointi();

  // The next request of Command ("COPY" or "COP2") is answered with Reply.
  void Vastaa(const QByteArray& Command, const QByteArray& Reply);
  // The next request of Command closes the connection instead.
  void Katkaise(const QByteArray& Command);

 private:
  struct TTila;
  std::shared_ptr<TTila> FTila;
  TFakeVakriServer& FServer;
};
