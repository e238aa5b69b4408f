// Deleting placements on the fake timetabling server: "DELS" (a 16-bit
// length and the bars' 4-byte indices, then the search scope as text with
// a 16-bit length) takes the weekday, start, grid lessons and dates off
// every listed bar card and pushes the changed cards as "CHG". The server
// records the request as usual; an unknown bar answers "error" and
// changes nothing.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

class TFakeVakriServer;

// Installs the "DELS" handler.
void AsennaFakeVakriPopup(TFakeVakriServer& Server);

// The fields of one "DELS" request.
struct TFakeVakriPoistoPyynto {
  std::vector<uint32_t> Palkit;
  QByteArray Etsinta;
};
TFakeVakriPoistoPyynto FakeVakriLuePoistoPyynto(const QByteArray& Payload);
