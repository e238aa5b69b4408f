// The fake registry server's side of the grade-book page: "GETS", the
// sorted values of a list of cards, evaluating the expression it is sent,
// and a reader of the change records of a save ("SAVM").
//
// "GETS" takes the register (32-bit length text), the expression (16-bit
// length text) and a query card whose fields 1..n each hold a card number
// (4 bytes). It answers a card whose fields 1..n each hold the 1-based
// place in the query (4 bytes) and the expression's value for that card,
// sorted by the value. Terms join with "&" (a blank between the values);
// "N<n>" is field n as a number, other terms as the wider search shows
// them (FakeSearchLines.h); a term the fake does not know gives nothing.
// Cards that do not exist are left out.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

class TFakeRegistryServer;
struct TFakeRequest;

// Also lists the registers "PkHenk" and "PkSuor" when the server has not.
void InstallFakeRegistryPkPohja(TFakeRegistryServer& Server);

// One change record of a save: register, card, field, value and old value.
struct TFakeTallennettu {
  QString Kanta;
  int32_t Kortti = 0;
  int32_t Kentta = 0;
  QByteArray Tieto;
  QByteArray Vanha;
  bool operator==(const TFakeTallennettu&) const = default;
};

// The change records of a "SAVM" request, special records left out.
std::vector<TFakeTallennettu> FakeTallennetut(const TFakeRequest& Req);
