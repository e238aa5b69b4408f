// Command handlers of the fake registry server for the bulk work of the
// session: stepwise query exports, national transfers and their error
// lists, and web requests made on the client's behalf. Written apart from
// the client's classes (its own parameter-list codec).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <mutex>
#include <vector>

#include "support/FakeRegistryServer.h"

// What these handlers keep on the server.
class TFakeCommands3State {
 public:
  std::mutex Mutex;
  // The output of a query export, one piece per step.
  QList<QString> QueryChunks = {QStringLiteral("rivi1\n"), QStringLiteral("rivi2\n"), QStringLiteral("rivi3\n")};
  // The errors of the automatic transfers, by command ("KOSE", "HOKE").
  QList<int32_t> KoskiErrors;
  QList<int32_t> EHoksErrors;
  // The matriculation registrations ("YTL2"): every request's term,
  // school and numbering, and the file the server makes for them.
  struct TYtlPyynto {
    QString Kirjoitusaika;
    int32_t Koulu = 0;
    bool Numeroi = false;
  };
  std::vector<TYtlPyynto> YtlPyynnot;
  QByteArray YtlTiedosto = R"({"ilmoittautumiset":[{"hetu":"010203A123B","kokeet":["EA","M"]}]})";
  // The early-education transfer's error report ("VARE"), a JSON list of
  // objects with "id", "type" and "error"; empty: no report (no values).
  QByteArray VardaErrorsJson;
  // The web service's answer to every request forwarded to it.
  int16_t WebStatus = 200;
  QString WebHeaders = QStringLiteral("Content-Type: text/plain");
  // Every transfer seen: command, cards, production service.
  struct TTransfer {
    QByteArray Command;
    QList<int32_t> Cards;
    bool Production = false;
    QByteArray Extra;  // the simulation parameters of "KSIM"
  };
  std::vector<TTransfer> Transfers;
  // Every web request forwarded: method and address.
  std::vector<QPair<QString, QString>> WebRequests;
  // The same requests whole.
  struct TWebPyynto {
    QString Kanta;
    QString Url;
    QString Method;
    QStringList Nimet;
    QStringList Arvot;
    bool Parseri = false;
    QString Headers;
    int32_t Timeout = 0;
    QString Mime;
    QByteArray Payload;
  };
  std::vector<TWebPyynto> WebPyynnot;
  // Loopback addresses are called for real.
  bool WebForward = false;
  // Scripted answers of the web service: the first page whose address
  // has the path Polku and whose query (of the address, and a GET's
  // payload) holds every item of Kysely ("name=value", decoded) answers.
  // A request to a scripted path that no page matches gets 404.
  struct TWebSivu {
    QString Polku;
    QStringList Kysely;
    int16_t Status = 200;
    QByteArray Runko;
  };
  std::vector<TWebSivu> WebSivut;
};

// Registers QUER, KOSK, VLKT, KSIM, SSIM, HOKS, KOSE, HOKE, VARE, YTL2 and WEBR.
void InstallFakeRegistryCommands3(TFakeRegistryServer& server);
