// A small demo data set for the fake registry server: a few registers, a
// demo user whose group opens them, a school and a handful of cards. The
// same set serves the program selkar-fakeservers and the login tests.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>

class TFakeRegistryServer;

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

// The students of a running demo besides the four of the demo data: cards
// 5 to 40, most of them living in Espoo (the default search lists those),
// every seventh archived. The program selkar-fakeservers installs them.
void InstallFakeDemoOpiskelijat(TFakeRegistryServer& server);

// The rights record of a group: one section per register (name, rights).
QByteArray FakeDemoRights(const QList<QPair<QByteArray, QByteArray>>& sections);

// Messages the registry server pushes to every connected client.
void FakePushInfo(TFakeRegistryServer& server, const QString& text);
void FakePushDisconnect(TFakeRegistryServer& server, const QString& reason);
void FakePushCardsDeleted(TFakeRegistryServer& server, const QString& kanta, const QList<int32_t>& cards);
// The card as the demo store holds it now.
void FakePushCardChanged(TFakeRegistryServer& server, const QString& kanta, int32_t number);
