// Saved searches and sort orders of the demo registers: the registers
// "OppHenk.hku" and "Kurssit.hku" (added to Registers) with items of the
// demo school, one of another school visible in all schools, default and
// info marks, and a search that asks a date when it runs.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

class TFakeCardStore;
struct TFakeRegister;

void InstallFakeDemoHaut(TFakeCardStore& store, std::vector<TFakeRegister>& registers);

// The report-editor definition (field 100) of the students' saved printout
// "Päättötodistus": a header with the title and the school's logo from
// "Kuvat", the student's names, municipality and number, a footer line.
QString FakeDemoPaattotodistus();
// The demo's transcript: the student and a line per graded course.
QString FakeDemoOpintosuoritusote();

// A search of a saved-item register ("<register>.hku"): the line as the
// fake search reads it; the output expression's "&" groups as values, the
// owner school (a link in field 15) as its card number and an absent field
// as an empty text; typed text values when the client sorts (ClientSort).
// The reply of the server's "HAE " (rows of card number and text).
QByteArray FakeHkuHakuVastaus(const TFakeCardStore& store, const QString& kanta, const QString& line,
                              const QString& expression, int32_t maxLkm, bool ClientSort);
