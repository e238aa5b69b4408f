// What an OpenID sign-in hands to the registry login: plain data, kept
// here so that the session needs nothing from the configuration layer.
#pragma once

#include <QString>

struct TOpenIdAuthInfoModel {
  QString ConfigurationURL;
  QString ClientId;
  QString AccessToken;
  QString IdToken;
  QString SessionId;
};
