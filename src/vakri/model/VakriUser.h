// The logged-in user as the timetabling module sees him: every right
// question of the timetabling windows, reports and commands is answered
// here through one pluggable source (the registry user's group rights or
// the directory-service keywords).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"

using TVakriSallittuFunction = std::function<bool(int32_t Id)>;

class TVakriUser : public TPersistent {
 public:
  TVakriUser() = default;

  // The source's answer for right Id. Without a source nothing is granted:
  // a user whose rights were never wired may do nothing.
  bool Sallittu(int32_t Id) const;
  // Right 1: the user may change data.
  bool SallittuChange() const { return Sallittu(1); }
  // The directory-service test over the received keywords; assignable to
  // OnVakriSallittu.
  bool VakriSallittuLdap(int32_t Id) const;
  // The next group-name format: 0 counts as 1, 9 wraps to 1.
  uint8_t IncRyhmaFormat();

  const TVakriSallittuFunction& OnVakriSallittu() const { return FOnVakriSallittu; }
  void SetOnVakriSallittu(TVakriSallittuFunction Value) { FOnVakriSallittu = std::move(Value); }
  const QString& LdapAuthOikeudet() const { return FLdapAuthOikeudet; }
  // Stores the comma-separated keywords and rebuilds the code string.
  void SetLdapAuthOikeudet(const QString& Value);
  const QByteArray& AvatutVakriLdapOikeudet() const { return FAvatutVakriLdapOikeudet; }
  uint8_t UserRyhmaFormat() const { return FUserRyhmaFormat; }
  void SetUserRyhmaFormat(uint8_t Value) { FUserRyhmaFormat = Value; }
  const QString& TunnisteVakrissa() const { return FTunnisteVakrissa; }
  void SetTunnisteVakrissa(const QString& Value) { FTunnisteVakrissa = Value; }
  const QString& Login() const { return FLogin; }
  void SetLogin(const QString& Value) { FLogin = Value; }
  // The schools (customer number and name) for which the user may create
  // timetable files.
  struct TAsiakas {
    int32_t Numero = 0;
    QString Nimi;
  };
  const std::vector<TAsiakas>& Asiakkaat() const { return FAsiakkaat; }
  void SetAsiakkaat(std::vector<TAsiakas> Value) { FAsiakkaat = std::move(Value); }

  // The right number of a directory-service keyword (already trimmed and
  // lower-cased), 0 when it names no right.
  static uint8_t LdapOikeusNumero(const QString& Avainsana);

 private:
  TVakriSallittuFunction FOnVakriSallittu;
  QString FLdapAuthOikeudet;
  QByteArray FAvatutVakriLdapOikeudet;
  uint8_t FUserRyhmaFormat = 0;
  QString FTunnisteVakrissa;
  QString FLogin;
  std::vector<TAsiakas> FAsiakkaat;
};

// The program-wide timetabling user; null until the main screen creates it.
TVakriUser* VakriUser();
// Whether the program-wide user holds right Nro; no user holds none.
bool VakriOikeus(int32_t Nro);
void SetVakriUser(std::unique_ptr<TVakriUser> Value);
