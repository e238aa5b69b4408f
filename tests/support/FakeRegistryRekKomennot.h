// Canned replies of the fake registry server for the register commands:
// the send-queue removal ("RMQE"), the step-wise RAKETTI-VIRTA transfer
// ("VRTA"), the Varda start ("VART"), the course update of study records
// ("CP2S") and the recommended-fields report ("SUOS"); the national
// transfers come from InstallFakeRegistryCommands3. Tests choose the pieces;
// the demo run gets a small well-formed set.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "support/FakeRegistryServer.h"

class TFakeRekKomennotState {
 public:
  std::mutex Mutex;
  // One VRTA step's answer: error records, information records (pairs of
  // 16-bit-length texts), a percentage and a piece of the file.
  struct TVirtaPala {
    QList<QPair<QString, QString>> Virheet;
    QList<QPair<QString, QString>> Tiedot;
    int16_t Prosentti = 0;
    QByteArray Teksti;
  };
  std::vector<TVirtaPala> VirtaPalat;
  // Every step's parameter as the client sent it (choice byte and data).
  std::vector<QByteArray> VirtaKyselyt;
  // Every send-queue removal: the cards and the queue type.
  std::vector<std::pair<QList<int32_t>, int32_t>> Jonot;
  // The lines of the course update's answer.
  QString Cp2sVastaus = QStringLiteral("Aalto Aino: Matematiikka 1\r\n");
};

// The VRTA pieces of a small well-formed file of two students.
std::vector<TFakeRekKomennotState::TVirtaPala> FakeVirtaDemoPalat();

// Registers RMQE, VRTA, VART and CP2S (and the transfers of Commands3).
void InstallFakeRegistryRekKomennot(TFakeRegistryServer& server);
