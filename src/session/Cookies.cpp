/*
 * Holds two sources of cookies: the raw received text, parsed anew at each lookup, and the jar's
 * own cookies. Lookups try the jar first, so a cookie set or removed here hides a received one of
 * the same name. The header lines are written from the jar alone; received cookies are not echoed.
 */
#include "session/Cookies.h"

namespace {

// Splits at the first separator, removing one blank on each side of it.
void SplitOnce(const QString& text, QChar separator, QString& left, QString& right) {
  // Without a separator the whole text goes left and right is emptied, which is what ends the loop
  // in FindReceived.
  const qsizetype at = text.indexOf(separator);
  if (at < 0) {
    left = text;
    right.clear();
    return;
  }
  left = text.left(at);
  right = text.mid(at + 1);
  if (left.endsWith(QLatin1Char(' '))) left.chop(1);
  if (right.startsWith(QLatin1Char(' '))) right.remove(0, 1);
}

}  // namespace

TCookie* TCookieJar::Find(const QString& name) const {
  for (const auto& cookie : FCookies)
    if (cookie->Name == name) return cookie.get();
  return nullptr;
}

void TCookieJar::Add(std::unique_ptr<TCookie> cookie) {
  if (!cookie) return;
  for (auto& held : FCookies) {
    if (held->Name == cookie->Name) {
      held = std::move(cookie);
      return;
    }
  }
  FCookies.push_back(std::move(cookie));
}

void TCookieJar::Add(const QString& name, const QString& value, int32_t maxAge) {
  auto cookie = std::make_unique<TCookie>();
  cookie->Name = name;
  cookie->Value = value;
  cookie->MaxAge = maxAge;
  cookie->HttpOnly = true;
  Add(std::move(cookie));
}

void TCookieJar::Init(const QString& requestCookieData) { FRequestCookieData = requestCookieData; }

bool TCookieJar::FindReceived(const QString& name, QString& value) const {
  QString remaining = FRequestCookieData;
  // For "a=1; b=2" the first pass yields "a" and "1" and leaves "b=2", the blank after the
  // semicolon having been dropped by SplitOnce.
  while (!remaining.isEmpty()) {
    QString cookieName, rest, cookieValue;
    SplitOnce(remaining, QLatin1Char('='), cookieName, rest);
    SplitOnce(rest, QLatin1Char(';'), cookieValue, remaining);
    if (cookieName == name) {
      value = cookieValue;
      return true;
    }
  }
  return false;
}

bool TCookieJar::Has(const QString& name, bool onlyNewCookies) const {
  if (Find(name) != nullptr) return true;
  if (onlyNewCookies) return false;
  QString value;
  return FindReceived(name, value);
}

QString TCookieJar::GetValue(const QString& name) const {
  if (const TCookie* cookie = Find(name)) return cookie->Value;
  QString value;
  if (FindReceived(name, value)) return value;
  return QString();
}

void TCookieJar::Remove(const QString& name) {
  if (TCookie* cookie = Find(name)) {
    // The emptied cookie stays in the jar so that its Max-Age=0 line is still sent, telling the
    // receiver to delete it. Has therefore still answers true for it, and GetValue gives an empty
    // text instead of the received value.
    cookie->Value.clear();
    cookie->MaxAge = 0;
    return;
  }
  Add(name, QString(), 0);
}

QStringList TCookieJar::GenerateCookieHeaders() const {
  QStringList lines;
  for (const auto& cookie : FCookies) {
    QString line = QStringLiteral("Set-Cookie: ") + cookie->Name + QLatin1Char('=') + cookie->Value +
                   QStringLiteral("; Path=/; SameSite=Lax");
    if (cookie->HttpOnly) line += QStringLiteral("; HttpOnly");
    if (FForceSecure) line += QStringLiteral("; Secure");
    // Zero must be written too, since it carries a removal; a negative age leaves a session
    // cookie.
    if (cookie->MaxAge >= 0) line += QStringLiteral("; Max-Age=") + QString::number(cookie->MaxAge);
    lines << line;
  }
  return lines;
}
