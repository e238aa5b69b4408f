// The course-tray optimisation service behind the fake timetabling server:
// "OPTS" records each problem (its JSON text) and answers a scripted reply
// text; the solution is pushed on demand as the "OPT" message (problem id,
// status, body), built here byte by byte. In demo mode every accepted
// problem is "solved" a little later with each block's id and a position.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TFakeVakriServer;

class TFakeVakriOptimointi {
 public:
  // Installs the handler on Server; it answers "0" until told otherwise.
  explicit TFakeVakriOptimointi(TFakeVakriServer& Server);
  ~TFakeVakriOptimointi();
  TFakeVakriOptimointi(const TFakeVakriOptimointi&) = delete;
  TFakeVakriOptimointi& operator=(const TFakeVakriOptimointi&) = delete;

  // The reply text of the following requests ("0", "-3", "abc", ...).
  void SetVastaus(const QByteArray& Vastaus);
  // The JSON texts of the problems received, in order. A payload whose
  // length field does not match its bytes is recorded as "#BAD LENGTH".
  std::vector<QByteArray> Ongelmat() const;
  // Pushes the answer of a problem to every session.
  void Ratkaise(const QString& Id, int16_t Status, const QByteArray& Body);
  // Demo mode: each problem answered "0" or "1" is solved after DelayMs
  // (status 2, id "demo-N").
  void SetDemo(int DelayMs);

  // The message body "OPT" + the length-prefixed answer.
  static QByteArray OptViesti(const QString& Id, int16_t Status, const QByteArray& Body);
  // The demo solution of a problem: {"problemId":..,"blocks":[{"id":..,"position":..},..]}.
  static QByteArray DemoRatkaisu(const QString& Id, const QByteArray& Ongelma);

 private:
  struct TTila;
  std::shared_ptr<TTila> FTila;
  TFakeVakriServer& FServer;
};
