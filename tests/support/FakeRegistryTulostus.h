// What the registry printout's e-mail asks of the registry server, over the
// fake's card store: "GETP" (an expression of one card, the sender lookups)
// and "NUMR" (an expression for each listed card, the recipients).
#pragma once

#include <QByteArray>

class TFakeRegistryServer;

// Installs "GETP" and "NUMR" on the server; the card store must be
// installed already. Expressions: "Kn" (field n), "V1" (the card number),
// quoted texts, joined with "+" or "&" (a blank between the parts).
void InstallFakeRegistryTulostus(TFakeRegistryServer& Server);
// A user's rights section of a group card (field 1000): the register's name
// and one byte per right, each with a 16-bit length.
QByteArray FakeRegistryTulostusOikeudet(const QByteArray& Kanta, std::initializer_list<int> Oikeudet);
