// A small demo data set for the fake registry server: a few registers, a
// demo user whose group opens them, a school and a handful of cards. The
// same set serves the program selkar-fakeservers and the login tests.
#pragma once

#include <QString>

class TFakeRegistryServer;

struct TFakeDemoInfo {
  QString User;
  QString Password;
  QString UserName;  // the user's own name on the user card
  QString School;
};

// Installs the command handlers and the demo data on the server.
TFakeDemoInfo InstallFakeDemoData(TFakeRegistryServer& server);
