// Colour requests on the fake timetabling server: "COLO" (object index,
// text colour, background colour, the colour that stands for none) sets
// fields 201 and 202 of the object's card and pushes the changed card to
// every session as "CHG". A background equal to the no-colour value, with
// no text colour, removes the pair.
#pragma once

#include <QByteArray>
#include <cstdint>

class TFakeVakriServer;

// Installs the "COLO" handler; an unknown object answers "error".
void AsennaFakeVakriVarit(TFakeVakriServer& Server);

// Another user's colour change: stores the pair (both 0 removes it) and
// pushes the card. False when the card does not exist.
bool FakeVakriAsetaVarit(TFakeVakriServer& Server, uint32_t KouluId, uint32_t OlioIdx, int32_t Vari1, int32_t Vari2);

// The fields of one "COLO" request.
struct TFakeVakriVariPyynto {
  uint32_t OlioIdx = 0;
  int32_t Vari1 = 0;
  int32_t Vari2 = 0;
  int32_t EiVaria = 0;
};
TFakeVakriVariPyynto FakeVakriLueVariPyynto(const QByteArray& Payload);
