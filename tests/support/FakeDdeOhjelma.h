// An outside program's end of a DDE conversation, on the socket of its
// service: it answers the topics it serves and acknowledges the macros it
// gets (or keeps silent, as a program that hangs), and records both.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TFakeDdeOhjelma {
 public:
  // Listens on the socket of Service; Topics are the topics it answers.
  TFakeDdeOhjelma(const QString& Service, QStringList Topics);
  ~TFakeDdeOhjelma();
  TFakeDdeOhjelma(const TFakeDdeOhjelma&) = delete;
  TFakeDdeOhjelma& operator=(const TFakeDdeOhjelma&) = delete;

  bool Listening() const { return FSocket >= 0; }
  // False: macros are read but never acknowledged.
  std::atomic<bool> Acknowledge{true};
  // What the program does with a macro (on its own thread), before it
  // acknowledges it; set before the first conversation.
  std::function<void(const QString& Topic, const QByteArray& Macro)> OnMacro;

  struct TKeskustelu {
    QString Topic;
    std::vector<QByteArray> Macros;
  };
  // The conversations so far, each when it has ended.
  std::vector<TKeskustelu> Keskustelut();
  // Waits until Count conversations have ended (at most TimeoutMs).
  bool OdotaKeskustelut(size_t Count, int TimeoutMs = 5000);

 private:
  void Palvele();
  void Keskustele(int Asiakas);
  QString FPath;
  QStringList FTopics;
  int FSocket = -1;
  int FHerata[2] = {-1, -1};
  std::mutex FMutex;
  std::vector<TKeskustelu> FKeskustelut;
  std::thread FThread;
};
