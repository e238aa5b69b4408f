// The demo data set of the fake registry server: the registers with their
// field definitions (FakeDemoKentat.h) and forms (FakeDemoLomakkeet.h),
// demo users whose groups open them, the schools, and cards laid out as
// the definitions say: students, teachers, staff, courses, classes, grade
// books, curricula, attachments. The same set serves the program
// selkar-fakeservers and the tests.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstdint>

class TFakeCardStore;
class TFakeRegistryServer;
struct TFakeRegister;

struct TFakeDemoInfo {
  QString User;
  QString Password;
  QString UserName;  // the user's own name on the user card
  QString School;
  // A user whose group opens only the course register.
  QString LimitedUser;
  QString LimitedPassword;
  int32_t LimitedCard = 0;
  int32_t LimitedGroup = 0;
  // A user whose group has all rights.
  QString AdminUser;
  QString AdminPassword;
  // The numbered-text catalogue's session (FakeDemoTekstit.h), where the
  // server keeps one.
  QString TextUser;
  QString TextPassword;
};

// Installs the command handlers and the demo data on the server.
TFakeDemoInfo InstallFakeDemoData(TFakeRegistryServer& server);

// What a running demo server shows besides its registers: the logged-in
// users list (a few other users of the school, and everyone who logs in,
// each login with an identifier of its own) and the service status reports
// (e-mail, text messages, e-signatures, early-education transfer errors).
// The program selkar-fakeservers installs it; the login tests keep without.
void InstallFakeDemoActivity(TFakeRegistryServer& server);

// The rights a demo is for, as selkar-fakeservers gives them: the demo
// user's group may also print the teaching registers and edit and print in
// timetabling, the limited user's group may only read timetabling (for
// trying rights) and the administrators' group may do everything there.
// The login tests keep the demo data without them.
void InstallFakeDemoRunRights(TFakeRegistryServer& server, const TFakeDemoInfo& demo);

// The demo's students, cards 1 to 40 (part of the demo data): most of them
// living in Espoo (the default search lists those), in the classes TVT21,
// 1A, 2A and 3A, every seventh from card 7 on archived. Puts them back as
// the demo made them.
void InstallFakeDemoOpiskelijat(TFakeRegistryServer& server);

// The card number of the demo's course of this name in the course register
// "Kurssit" (cards 1 to 32), 0 when the demo has none of that name.
int32_t FakeDemoKurssinKortti(const QString& Nimi);

// The surnames and first names of those students ("Aalto Aino"), cards 1
// to 40 in order.
QStringList FakeDemoOpiskelijoidenNimet();

// The rights record of a group: one section per register (name, rights).
QByteArray FakeDemoRights(const QList<QPair<QByteArray, QByteArray>>& sections);
// A rights record with these rights added to its sections (a section made
// when missing; a right already there is not repeated).
QByteArray FakeDemoAddRights(const QByteArray& record, const QList<QPair<QByteArray, QByteArray>>& sections);
// The same on the rights record of a group's card.
void FakeDemoSetRights(TFakeCardStore& store, int32_t group, const QList<QPair<QByteArray, QByteArray>>& sections);

// A register of the list that the lists do not show ("hide").
TFakeRegister FakeDemoPiilotettu(const QString& name);

// The demo server's searches: "HAE " reads fields through links and shows
// the whole sort order (the wider search of FakeSearchLines), saved
// searches and printouts answer from their registers; "HAEC" and "NUMR"
// are those of FakeRekRuutuHaut.h.
void InstallFakeDemoHaku(TFakeRegistryServer& server);

// Messages the registry server pushes to every connected client.
void FakePushInfo(TFakeRegistryServer& server, const QString& text);
void FakePushDisconnect(TFakeRegistryServer& server, const QString& reason);
void FakePushCardsDeleted(TFakeRegistryServer& server, const QString& kanta, const QList<int32_t>& cards);
// The card as the demo store holds it now.
void FakePushCardChanged(TFakeRegistryServer& server, const QString& kanta, int32_t number);
