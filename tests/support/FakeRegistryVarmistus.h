// The registry server's backups, invoices and pictures in the fake: the
// maintenance tasks "YPIT" 1-4 and 7 of the backup register, the account
// summary "MYLS", and the registers "backup", "Laskutus" and "Kuvat" with
// their definitions, forms and demo cards. Tests script the replies
// through TFakeVarmistus; the defaults answer as a server would.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

class TFakeRegistryServer;

struct TFakeVarmistus {
  // One "YPIT" request as the server read it.
  struct TTehtava {
    int32_t Tehtava = 0;
    int32_t Kortti = 0;
    QString Teksti;
    int32_t Optiot = 0;
  };
  std::mutex Mutex;
  std::vector<TTehtava> Tehtavat;
  // A scripted reply text per task; otherwise: tasks 1 and 3 make a backup
  // card and answer its number, 4 and 7 pack Paketti into the temporary
  // file and answer nothing, 2 answers nothing.
  std::map<int32_t, QString> Vastaukset;
  QByteArray Paketti;
  // The invoice cards of each "MYLS" request; the reply when set (else a
  // summary grid of one row per invoice).
  QList<QList<int32_t>> MylsKortit;
  std::optional<QByteArray> MylsVastaus;
};

// The server's name of every transferred backup.
inline constexpr const char* kFakeBackupTiedosto = "$(SELKARTEMP)skdata.tgz";

// A JPEG picture of the demo: head and shoulders, W x H pixels.
QByteArray FakeVarmistusKuva(int W = 180, int H = 220);

// "YPIT", "MYLS", the file commands, the three registers and the
// administrator's (group 3) rights on them. Call before the server starts.
void InstallFakeRegistryVarmistus(TFakeRegistryServer& Server);
