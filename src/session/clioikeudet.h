// The logged user's rights and personal settings. So far the rights hold
// only who is logged in; the rights themselves and the search restrictions
// come with the rights loading. The settings are small numbered values kept
// on the registry server as one byte string (field 1001 of the user's
// card), one section of general settings and one section per register;
// only the general section and the current register's section are unpacked.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/Object.h"

struct TRawNimiNumero {
  int32_t Numero = 0;
  QByteArray Nimi;
};

using TRawNimiLista = std::vector<TRawNimiNumero>;

class TKayttajaAsetukset : public TObject {
 public:
  // The name of the general section.
  static constexpr const char* YleisetNimi = "yleisetasetukset";

  TKayttajaAsetukset() = default;

  const QString& KantaNimi() const { return FKantaNimi; }
  // Packs the current register's section and unpacks Value's (lower-cased).
  // A section that cannot be packed raises ERangeError and nothing changes.
  void SetKantaNimi(const QString& Value);

  const QByteArray& Asetukset() const { return FAsetukset; }
  // Takes a new settings string and unpacks its general section.
  void SetAsetukset(const QByteArray& Value);

  void SetAsetus(int32_t Id, const QByteArray& Value, bool Yleinen);
  void SetAsetusText(int32_t Id, const QString& Value, bool Yleinen);
  // The first value stored under Id; empty, or "#NULL#" with ReturnNull,
  // when there is none. Never raises.
  QByteArray Asetus(int32_t Id, bool Yleinen, bool ReturnNull = false) const;
  QString AsetusText(int32_t Id, bool Yleinen, bool ReturnNull = false) const;

  // Packs one list back into the settings string. A value or section body
  // longer than 32767 bytes cannot be packed: ERangeError reaches the
  // caller and the settings string is left as it was. Returns empty.
  QString OnSaveAsetukset(bool Yleinen);

  const TRawNimiLista& YleisetAsetukset() const { return FYleisetAsetukset; }
  const TRawNimiLista& KantaAsetukset() const { return FKantaAsetukset; }

 private:
  // The list that belongs to the current register (the general list when
  // the general section itself is selected).
  TRawNimiLista& RegisterList();
  const TRawNimiLista& RegisterList() const;
  // Start (0-based) of the section whose header is Header, walking the
  // sections from the first; -1 when absent.
  qsizetype FindSection(const QByteArray& RawNimi) const;

  QString FKantaNimi;
  QByteArray FRawKantaNimi;
  QByteArray FKantaAsetusStr;
  QByteArray FAsetukset;
  TRawNimiLista FYleisetAsetukset;
  TRawNimiLista FKantaAsetukset;
};

class TClientOikeudet : public TObject {
 public:
  TClientOikeudet();
  ~TClientOikeudet() override;

  // The logged user's card in the users register; also ends a global login.
  void SetLoggedUser(int32_t Id);
  int32_t LoggedUser() const { return FLoggedUser; }
  // Logged in with a global key: no user card.
  bool GlobalUser() const { return FGlobalUser; }
  void SetGlobalUser(bool Value) { FGlobalUser = Value; }

  int32_t AsetusIdHaut() const { return FAsetusIdHaut; }
  void SetAsetusIdHaut(int32_t Value) { FAsetusIdHaut = Value; }
  int32_t AsetusIdTulosteet() const { return FAsetusIdTulosteet; }

  // The search restriction of the saved searches or printout definitions
  // of settings AsetusIndex; empty while no rights are loaded.
  QString TulHaku(int32_t AsetusIndex, bool VainKoulunOmatHautJaTul);

 private:
  int32_t FLoggedUser = 0;
  bool FGlobalUser = false;
  int32_t FAsetusIdHaut = 0;
  int32_t FAsetusIdTulosteet = 0;
};
