// The administration registers of the fake registry server: the directory
// connection test ("CONN") with scripted JSON replies, the school
// information's payment and info-column fields, reference-number series
// ("laskutyypit"), user accounts and groups with their forms, web-service
// accounts ("wpasswd"), the message queue ("viestijono") and the error log
// ("log"), with demo cards.
#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <mutex>
#include <optional>

class TFakeRegistryServer;
class TFakeCardStore;

// What "CONN" answers and what it was asked.
struct TFakeHallinto {
  std::mutex Mutex;
  // The JSON text of the next replies; unset: every role of every asked
  // school succeeded. An empty text answers without the list.
  std::optional<QByteArray> ConnVastaus;
  // The school numbers of each "CONN" request, in order.
  QList<QList<int32_t>> ConnKoulut;
};

// Installs "CONN" only (a test's own registers stay as they are).
void InstallFakeRegistryConn(TFakeRegistryServer& server);
// "CONN", the registers with their definitions, forms and demo cards, and
// the demo administrator's (group 3) rights on them. Over the demo data:
// the school card keeps what it holds.
void InstallFakeRegistryHallinto(TFakeRegistryServer& server);
