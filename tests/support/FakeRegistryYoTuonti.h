// The registry server's side of the matriculation imports: "IMPT" of the
// results file (kind, trial flag, the file's text) and "YTLA" of the exam
// points (the file's bytes, "1" for a trial, "0" for real). Both record
// what they were asked and answer with the JSON a test scripts, apart for
// a trial and a real request.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

class TFakeRegistryServer;

class TFakeYoTuonti {
 public:
  // One request as the server read it.
  struct TPyynto {
    QByteArray Komento;  // "IMPT" or "YTLA"
    int32_t Laji = 0;    // the import kind of "IMPT"
    bool Kokeilu = false;
    QByteArray Data;   // the text's bytes (IMPT) or the file's (YTLA)
    bool Ehja = true;  // the request held exactly what it should
  };

  // The JSON text a command answers with, for a trial or a real request.
  void SetVastaus(const QByteArray& Komento, bool Kokeilu, const QByteArray& Json);
  QByteArray Vastaus(const QByteArray& Komento, bool Kokeilu) const;
  void Kirjaa(const TPyynto& Pyynto);
  std::vector<TPyynto> Pyynnot(const QByteArray& Komento) const;
  void Tyhjenna();

 private:
  mutable std::mutex FMutex;
  std::map<std::pair<QByteArray, bool>, QByteArray> FVastaukset;
  std::vector<TPyynto> FPyynnot;
};

// The two handlers; the demo's answers until a test scripts its own.
void InstallFakeRegistryYoTuonti(TFakeRegistryServer& Server);
