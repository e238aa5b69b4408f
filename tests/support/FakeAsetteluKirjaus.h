// The layout cards the client wrote to the fake registry server: every
// whole-card write ("SAVK") into a layout register "<register>.knt", read
// back from the server's recording in the order they came.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <vector>

class TFakeRegistryServer;

struct TFakeAsetteluKirjoitus {
  QString Kanta;  // "OppHenk.knt"
  int32_t Kortti = 0;
  std::map<int32_t, QByteArray> Kentat;  // the card's rows by field number
};

std::vector<TFakeAsetteluKirjoitus> FakeAsetteluKirjoitukset(const TFakeRegistryServer& server);
