// The fake registry server's side of the logged-in users list ("USER":
// the list, or dropping one client first; "INFO": a message to a client)
// and of the support connection ("TUKI": supported, open, close), with
// every request recorded.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class TFakeRegistryServer;

class TFakeRegistryKayttajat {
 public:
  struct TKayttaja {
    QString Id;
    QString Name;
    QString IP;
    QString LastActive;  // empty: the member is left out
  };
  struct TViesti {
    QString Teksti;
    QString ClientId;
  };

  // Installs the handlers on Server (replacing "TUKI" of the common ones).
  explicit TFakeRegistryKayttajat(TFakeRegistryServer& Server);

  void SetKayttajat(const std::vector<TKayttaja>& Kayttajat);
  // Replaces the member of the same id, else adds one at the end.
  void AddKayttaja(const TKayttaja& Kayttaja);
  // The reply of "USER" as the list stands now.
  QByteArray KayttajaJson() const;
  // Every "USER" request's client id in order ("" for a plain list).
  std::vector<QString> Pudotukset() const;
  std::vector<TViesti> Viestit() const;
  // "USER" answers empty bytes while set.
  void SetTyhjaVastaus(bool Tyhja);

  void SetTukiTuettu(bool Tuettu);
  // The identifier an open request gets; empty refuses.
  void SetTukiVastaus(const QString& Id);
  // The identifier and password of every open request.
  std::vector<std::pair<QString, QString>> TukiAvaukset() const;
  std::vector<QString> TukiSulkemiset() const;

 private:
  struct TTila {
    mutable std::mutex Lock;
    std::vector<TKayttaja> Kayttajat;
    std::vector<QString> Pudotukset;
    std::vector<TViesti> Viestit;
    bool Tyhja = false;
    bool TukiTuettu = true;
    QString TukiVastaus = QStringLiteral("TUKI-1");
    std::vector<std::pair<QString, QString>> TukiAvaukset;
    std::vector<QString> TukiSulkemiset;
    QByteArray Json() const;
  };
  std::shared_ptr<TTila> FTila;
};
