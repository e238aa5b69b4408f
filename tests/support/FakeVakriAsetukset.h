// What the fake timetabling server answers for the settings window of a
// timetable file: per-user directory-service keywords (so that two users
// of one server have different rights), the file facts, the settings,
// rename and print-settings commands, the name check, the file count and
// the maintenance commands. Replies can be replaced per command.
#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <mutex>

class TFakeVakriServer;

class TFakeVakriAsetukset {
 public:
  // Installs the handlers on Server; every scripted reply starts as "ok".
  explicit TFakeVakriAsetukset(TFakeVakriServer& Server);

  // The keywords "LDOI" answers to a connection that logged in as User.
  void SetKeywords(const QString& User, const QByteArray& Keywords);
  // The reply of one of "ASE1", "CHNM", "ASE4", "YPIT", "CHKN", "ICSK".
  void SetReply(const QByteArray& Command, const QByteArray& Payload);
  // "FNFO": name, size, created and modified (texts with 16-bit lengths).
  void SetFileFacts(const QString& Name, const QString& Size, const QString& Created, const QString& Modified);
  // "CLKM": whether one more file fits and the maximum.
  void SetFileCount(bool Fits, int MaxCount);

  // Little-endian readers of request payloads for the tests.
  static QByteArray TakeLen16(const QByteArray& Data, qsizetype& Pos);
  static QByteArray TakeBytes(const QByteArray& Data, qsizetype& Pos, qsizetype Count);
  static QByteArray Len16(const QByteArray& Data);

 private:
  struct TTila {
    std::mutex Lock;
    std::map<int, QString> Users;  // connection -> user
    std::map<QString, QByteArray> Keywords;
    std::map<QByteArray, QByteArray> Replies;
  };
  std::shared_ptr<TTila> FTila;
};
