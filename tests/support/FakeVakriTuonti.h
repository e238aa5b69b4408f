// Answers of the fake timetabling server to the registry import: "ICSV"
// (an import record stream with its nine option flags, or none) and
// "ICSF" (the iCalendar file-name expression of an object type). Each
// "ICSV" is read apart from the client's encoder and kept; the answer is
// "ok" unless the test scripts remark lines or "error". With Sovella on
// (the demo servers) the stream's new persons, rooms, classes and courses
// are made in the school and pushed as "CHG" before the answer.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class TFakeVakriServer;

struct TFakeVakriIcsv {
  uint32_t SchoolId = 0;
  uint32_t JJarjId = 0;
  uint32_t GridId = 0;
  QByteArray Stream;  // the stream's bytes as sent
  QByteArray Flags;   // the option bytes after the stream, as sent ("" without)
  // The stream's lines (each ended by CR LF; a rest without one is kept
  // apart in Rest) decoded as UTF-8 when valid, else as Latin-1.
  QStringList Lines;
  QByteArray Rest;
};

class TFakeVakriTuonti {
 public:
  explicit TFakeVakriTuonti(TFakeVakriServer& Server);
  ~TFakeVakriTuonti();

  // The next "ICSV" is answered with Reply (each once, in order); "ok"
  // when none is scripted.
  void Vastaa(const QByteArray& Reply);
  // The "ICSF" answer for an object type; "#UNKNOWN" when unset.
  void SetIcsHaku(uint32_t Tyyppi, const QByteArray& Lauseke);
  void SetSovella(bool Value);
  std::vector<TFakeVakriIcsv> Pyynnot() const;

  // One quoted comma line split as the server reads it: a quote opens a
  // value at its start and closes it before a comma or at the end.
  static QStringList Kentat(const QString& Line);

 private:
  struct TTila;
  std::shared_ptr<TTila> FTila;
};
