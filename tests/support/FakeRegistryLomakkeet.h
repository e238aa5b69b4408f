// The web service's form-definition register ("Lomakkeet") of the demo:
// its field definitions, its card form and a few forms, one of them a
// profile page and one a page-tab form. The server's searches read the
// form register (field 10) and type (field 160) of a stored form as the
// constants N10 and N160.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>

class TFakeCardStore;
class TFakeRegistryServer;

// Stores a form card and its search constants.
void PutFakeLomake(TFakeCardStore& store, int32_t number, const std::map<int32_t, QByteArray>& fields);

// Installs the register, its form ("Lomakkeet.knt") and the demo forms;
// after the demo data (selkar-fakeservers and the form register's tests).
void InstallFakeRegistryLomakkeet(TFakeRegistryServer& server);
