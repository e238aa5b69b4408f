// The demo's two assessment books: the books' own cards ("PkHenk": 2 the
// name, 3 and 4 the dates, 6 the teacher, 10 the class, 30 the kind, 1000
// the course) and their study-record cards ("PkSuor": one field per
// student, the field number the student's card number, the data a study
// record). Also "GETS", the sorted texts of a list of cards.
//
// "GETS" takes the register (32-bit length text), the sort expression
// (16-bit length text) and a query card whose fields 1..n each hold a card
// number (4 bytes). It answers a card whose fields 1..n each hold the
// 1-based place in the query (4 bytes) and the card's text, sorted by the
// text; on "OppHenk" the text is the surname and first names. Cards that
// do not exist are left out.
#pragma once

#include <QByteArray>

class TFakeRegistryServer;

// Book 1: Aalto Aino (1) and Berg Bertta (2); book 2: Berg Bertta (2),
// Carlsson Carl (3) and Virtanen Ville (4). Part of the demo data; puts the
// books back as the demo made them.
void InstallFakeDemoArviointikirjat(TFakeRegistryServer& server);

// A student's record in a demo book, as it stands in the study-record card.
QByteArray FakeDemoPkSuoritus(int32_t Kirja, int32_t Opiskelija);
