// The fake timetabling server's file versions, server-side backups and the
// import of a local file: the maintenance request "YPIT" (version and
// backup words), "DWLI", "UPLI", "LCLM", "CHKN" and "CLKM". The state is
// shared with the test, which reads what arrived and scripts failures.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class TFakeVakriServer;

struct TFakeVakriVersio {
  QByteArray UniqueId;
  uint32_t KouluId = 0;
  QString Caption;
  QString FileName;
  QString Id;
  QString Number;
  QString CreatedAt = QStringLiteral("2026-01-05T10:00:00.000");
  int Mode = 1;  // 0 unknown, 1 draft, 2 active
  QString Info;
};

struct TFakeVakriVarmari {
  QString Tiedosto;   // "..[ddmmyyhhnnss_m].vrd"
  QString Kommentti;
  QByteArray Data;    // what "DWLI" serves
  int IkaPaivia = 0;  // how old: the time span of "SNAPLIST" filters by it
};

// A file the import checks against ("CHKN").
struct TFakeVakriPalvelinTiedosto {
  QByteArray UniqueId;
  QString Kuvaus;
  QByteArray Salasana;
  QByteArray Versio;  // a serialized version record
  int AsiakasNro = 0;
};

struct TFakeVakriVersiotTila {
  mutable std::mutex Lukko;
  std::vector<TFakeVakriVersio> Versiot;
  std::vector<TFakeVakriVarmari> Varmarit;
  std::vector<TFakeVakriPalvelinTiedosto> Tiedostot;
  // Replies that replace the built-in ones, by maintenance word
  // ("SNAPSHOT") or command ("CHKN", "DWLI", ...).
  std::map<QByteArray, QByteArray> Vastaukset;
  // "LCLM": the reply for the file's bytes.
  std::function<QByteArray(const QByteArray& Tiedosto)> Metatiedot;
  int MaxTiedostoja = 10;
  bool MahtuuLisaa = true;
  // What arrived.
  std::vector<QByteArray> YllapitoSanat;  // maintenance words in order
  QByteArray ViimeksiSalasana;            // "DWLI"'s password
  struct TLahetys {
    QByteArray UniqueId;
    QString Tiedosto;
    QByteArray Data;
    QString UusiKuvaus;
    uint32_t AsiakasNro = 0;
  };
  std::vector<TLahetys> Lahetetyt;  // "UPLI"
  struct THaku {
    QByteArray UniqueId;
    int AsiakasNro = 0;
    QString Kuvaus;
    QString Versio;
    int Moodi = 0;
  };
  std::vector<THaku> Haut;  // "CHKN"

  std::vector<QByteArray> Sanat() const {
    std::lock_guard<std::mutex> l(Lukko);
    return YllapitoSanat;
  }
};

// Installs the handlers on the server; they keep the state alive.
std::shared_ptr<TFakeVakriVersiotTila> InstallFakeVakriVersiot(TFakeVakriServer& Server);
// The "VERSIONLIST" reply of the versions.
QByteArray FakeVakriVersioLista(const std::vector<TFakeVakriVersio>& Versiot);
// The version record as the server writes it.
QByteArray FakeVakriVersioTietue(const QString& Id, const QString& Number, int Mode, const QString& Info = QString(),
                                 const QString& CreatedAt = QStringLiteral("2026-01-05T10:00:00.000"));
