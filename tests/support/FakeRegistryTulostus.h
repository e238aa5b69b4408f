// What the registry printout's e-mail asks of the registry server, over the
// fake's card store: "GETP" (an expression of one card, the sender lookups)
// and "NUMR" (an expression for each listed card, the recipients), and the
// printout picker's search of a register's definitions.
#pragma once

#include <QByteArray>

class TFakeRegistryServer;

// Installs "GETP", "NUMR" and "HAE " on the server (a search of a ".tul"
// register reads its line as the wider search of FakeSearchLines.h does,
// the visibility the session puts in front included, but compares the kind
// words K3="..." without case).
// "GETP" answers alone and inside a batch, for a stored card or for card
// bytes the request carries, with the field's type code for a lone "Kn"; a
// condition ("Kn=...") of a stored card answers "1" or "0";
// the card store must be installed already. Expressions: "Kn" (field n), "V1" (the card number),
// quoted texts, joined with "+" or "&" (a blank between the parts).
void InstallFakeRegistryTulostus(TFakeRegistryServer& Server);
// "GETP" alone (the card editor's link texts and summary values).
void InstallFakeRegistryGetp(TFakeRegistryServer& Server);
// A user's rights section of a group card (field 1000): the register's name
// and one byte per right, each with a 16-bit length.
QByteArray FakeRegistryTulostusOikeudet(const QByteArray& Kanta, std::initializer_list<int> Oikeudet);
