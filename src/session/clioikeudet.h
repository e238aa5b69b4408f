// The logged user's rights and personal settings. The rights come from the
// rights records of the user's groups. The settings are small numbered values kept
// on the registry server as one byte string (field 1001 of the user's
// card), one section of general settings and one section per register;
// only the general section and the current register's section are unpacked.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/Object.h"

struct TRawNimiNumero {
  int32_t Numero = 0;
  QByteArray Nimi;
};

using TRawNimiLista = std::vector<TRawNimiNumero>;

// The search line that matches exactly these cards; empty for none.
QString KorttinumerotHakuriviksi(const TIntegerArray& Kortit);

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

class TClientOikeudet;
class TCustomKanta;
class TKanta;
class TMuutokset;
class TOikeudet;

// A listener told when the loaded rights have changed. Owned by whoever
// asked for it; destroying it takes it off its parent's list.
class TClientOikeusNotify : public TObject {
 public:
  ~TClientOikeusNotify() override;
  TNotifyEvent OnChange;
  TClientOikeudet* Parent() const { return FParent; }
  // Only stores the value.
  void SetParent(TClientOikeudet* Value) { FParent = Value; }

 private:
  TClientOikeudet* FParent = nullptr;
};

// What the logged user may do: the rights of the user's groups (a right is
// granted when any group grants it), the user's own card fields and
// personal settings. Used from the main thread only; a reload must not
// overlap rights questions.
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

  // Loads the user card, the group rights and the groups' timetabling keys
  // through the program-wide registry session; the listeners hear of it
  // when anything changed. Server failures reach the caller.
  void ReadOikeudet();

  // The caller owns the listener.
  std::unique_ptr<TClientOikeusNotify> CreateNotify();
  void DeleteNotify(TClientOikeusNotify* Notify);
  void SignalChange();

  // Nil registers and empty names raise Exception.
  bool KannanAvausSallittu(const QString& KantaNimi);
  bool KannanAvausSallittu(const TCustomKanta* Kanta);
  bool KannanOikeusSallittu(const QString& KantaNimi, int32_t Id);
  bool KannanOikeusSallittu(const TCustomKanta* Kanta, int32_t Id);
  // True when any of the rights is granted.
  bool KannanOikeusSallittu(const QString& KantaNimi, const TIntegerArray& Ids);
  bool KannanOikeusSallittu(const TCustomKanta* Kanta, const TIntegerArray& Ids);
  bool TulostusSallittu(const QString& KantaNimi);
  bool TulostusSallittu(const TCustomKanta* Kanta);
  bool YleisetOikeusSallittu(int32_t Id);
  bool OikeusJossainRekisterissa(int32_t Oikeus);
  bool OikeusLahettaaSahkopostia();
  bool OikeusLahettaaSMS();
  // KenttaOikeudet: 16-bit group numbers; all-rights groups do not count.
  bool KenttaSallittu(const QByteArray& KenttaOikeudet) const;
  bool KaikkiSallittu() const;
  bool YllapitoSallittu() const;

  bool VakriSallittu(int32_t Id);
  bool VakriKaikkiSallittu() const;
  bool VakriVersionHallintaSallittu();
  bool VakriYhteysavaintenMuokkausSallittu();
  TStringArray VakriConnectionSecrets() const;

  // The search restriction of the saved searches or printout definitions
  // of settings AsetusIndex.
  QString TulHaku(int32_t AsetusIndex, bool VainKoulunOmatHautJaTul);

  QByteArray Asetus(int32_t Id, bool Yleinen, bool ReturnNull = false) const;
  QString AsetusText(int32_t Id, bool Yleinen, bool ReturnNull = false) const;
  // Saves the settings to the user card; shows nothing. False (and a log
  // warning) when they were not saved; the settings in memory stay.
  bool TallennaAsetukset();

  const TIntegerArray& Ryhmat() const { return FRyhmat; }
  const QString& LoggedUserName() const { return FLoggedUserName; }
  int32_t Opettajanumero() const { return FOpettajaNumero; }
  int32_t Henkilonumero() const { return FHenkiloNumero; }
  int32_t KouluIdx() const { return FKouluIdx; }
  void SetKouluIdx(int32_t Value) { FKouluIdx = Value; }
  int32_t YhteisoIdx() const { return FYhteisoIdx; }
  int32_t AsetusIdKentat() const { return FAsetusIdKentat; }
  int32_t AsetusIdHaut() const { return FAsetusIdHaut; }
  void SetAsetusIdHaut(int32_t Value) { FAsetusIdHaut = Value; }
  int32_t AsetusIdTulosteet() const { return FAsetusIdTulosteet; }
  TKayttajaAsetukset* Asetukset() const { return FAsetukset.get(); }

 private:
  void HaeRyhmaOikeudet();
  void HaeRyhmaAvaimet(TKanta* Ryhmat);

  int32_t FLoggedUser = 0;
  bool FGlobalUser = false;
  std::vector<std::unique_ptr<TOikeudet>> FOikeudet;
  TIntegerArray FRyhmat;
  QString FKantaNimi;
  QString FLoggedUserName;
  std::vector<TClientOikeusNotify*> FNotifyList;
  int32_t FOpettajaNumero = 0;
  int32_t FKouluIdx = 0;
  int32_t FYhteisoIdx = 0;
  int32_t FAsetusIdKentat = 0;
  int32_t FAsetusIdHaut = 0;
  int32_t FAsetusIdTulosteet = 0;
  std::unique_ptr<TKayttajaAsetukset> FAsetukset;
  std::unique_ptr<TMuutokset> FAsetusMuutos;
  uint32_t FCrcSum = 0;
  int32_t FHenkiloNumero = 0;
  TStringArray FVakriKeysFromUsername;
  TStringArray FVakriKeysFromGroups;
};
