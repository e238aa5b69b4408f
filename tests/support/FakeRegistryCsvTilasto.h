// The registry server's CSV statistics "CSVT" for the fake: each request is
// noted as the server reads it (the user's school, the register, the search
// line, the grouping line, the statistics' bytes and their number) and
// answered with a scripted grid of plain cells: by default a header row,
// three groups and a sum row; an empty answer when refused. With Laske the
// grid is counted from the card store instead, as the server counts it: the
// statistics' names as headers, a row per value of the grouping line over
// the cards the search line takes (in text order), and the sums.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <mutex>
#include <vector>

class TFakeRegistryServer;

struct TFakeCsvTilasto {
  struct TPyynto {
    int32_t Koulu = 0;
    QByteArray Kanta;
    QByteArray Haku;
    QByteArray Rivitys;
    QByteArray Data;
    int32_t Lukumaara = 0;
    bool Ok = false;  // read to its end
  };
  std::mutex Mutex;
  std::vector<TPyynto> Pyynnot;
  std::vector<QStringList> Rivit = {{"", "Pojat", "Tytöt"}, {"1A", "3", "4"}, {"1B", "2", "5"}, {"2A", "1", "0"},
                                    {"", "6", "9"}};
  bool Hylkaa = false;
  bool Laske = false;
};

// A server grid packet of plain cells (UTF-8 text), rows as given.
QByteArray FakeCsvGrid(const std::vector<QStringList>& Rivit);

TFakeCsvTilasto& InstallFakeRegistryCsvTilasto(TFakeRegistryServer& Server);
