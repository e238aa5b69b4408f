// Cookies received from and sent to the registry server's HTTPS side: the
// received cookie text ("a=1; b=2") and cookies of our own that can be
// written as Set-Cookie lines.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/Object.h"

class TCookie : public TObject {
 public:
  TCookie() = default;

  QString Name;
  QString Value;
  int32_t MaxAge = -1;  // -1: no Max-Age
  bool HttpOnly = true;
};

using TCookieArray = std::vector<std::unique_ptr<TCookie>>;

class TCookieJar : public TObject {
 public:
  TCookieJar() = default;

  // Takes ownership; a cookie of the same name (exact case) is replaced in
  // its place, otherwise appended.
  void Add(std::unique_ptr<TCookie> cookie);
  void Add(const QString& name, const QString& value, int32_t maxAge);
  // Stores the received cookie text.
  void Init(const QString& requestCookieData);
  bool Has(const QString& name, bool onlyNewCookies) const;
  // The jar's value, else the received text's, else empty.
  QString GetValue(const QString& name) const;
  // Empties a held cookie and sets Max-Age 0, or adds such a cookie.
  void Remove(const QString& name);
  QStringList GenerateCookieHeaders() const;

  bool ForceSecure() const { return FForceSecure; }
  void SetForceSecure(bool value) { FForceSecure = value; }
  const TCookieArray& Cookies() const { return FCookies; }

 private:
  TCookie* Find(const QString& name) const;
  // Finds name in the received text; false when absent.
  bool FindReceived(const QString& name, QString& value) const;

  TCookieArray FCookies;
  bool FForceSecure = true;
  QString FRequestCookieData;
};
