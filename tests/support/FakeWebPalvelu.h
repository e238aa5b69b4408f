// A web service on 127.0.0.1 for the registry server's web requests: a
// ticket service (a user name and password give a ticket-granting address,
// that address and a service identity give a ticket) and JSON documents by
// path. Every request is recorded.
#pragma once

#include "support/HttplibAsetukset.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <mutex>
#include <thread>
#include <vector>

class TFakeWebPalvelu {
 public:
  struct TPyynto {
    std::string Method;
    std::string Path;
    std::multimap<std::string, std::string> Params;
    std::multimap<std::string, std::string> Headers;
    std::string Body;
  };

  TFakeWebPalvelu();
  ~TFakeWebPalvelu();
  TFakeWebPalvelu(const TFakeWebPalvelu&) = delete;
  TFakeWebPalvelu& operator=(const TFakeWebPalvelu&) = delete;

  // The port bound on 127.0.0.1.
  int Start();
  void Stop();
  QString Osoite(const QString& Polku) const;

  // Serves Body as JSON at Polku (GET or POST).
  void Dokumentti(const std::string& Polku, const std::string& Body);
  std::vector<TPyynto> Pyynnot();

  // The ticket service's one user, and the ticket it gives.
  std::string Tunnus = "palvelu";
  std::string Salasana = "salainen";
  std::string Tiketti = "ST-1-abc";

 private:
  void Tallenna(const httplib::Request& Req);
  httplib::Server FServer;
  std::thread FThread;
  int FPort = 0;
  std::mutex FMutex;
  std::map<std::string, std::string> FDokumentit;
  std::vector<TPyynto> FPyynnot;
};
