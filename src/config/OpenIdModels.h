// Tokens of a completed OpenID sign-in, as the login code hands them to the
// registry session's OpenID login.
#pragma once

#include <QString>

#include "platform/Object.h"

class TOpenIdAuthInfoModel : public TObject {
 public:
  QString ConfigurationURL;
  QString ClientId;
  QString AccessToken;
  QString IdToken;
  QString SessionId;
};
