// The rights page of a user group: the group's rights in one register at a
// time, as check boxes over the group card's rights field (1000).
#pragma once

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "registry/register/PasswdRekRuutu.h"

class TCheckListBox;
class TComboBox;
class TLabel;

class TOikeusPohja : public TPasswdPohja {
 public:
  // The field of a group card that holds its rights.
  static constexpr int32_t OikeusKentta = 1000;
  // The sections that are no register: the general and the timetabling
  // rights.
  static constexpr const char* YleisetOsio = "muutoikeudet";
  static constexpr const char* VakriOsio = "vakrioikeudet";

  explicit TOikeusPohja(TComponent* AOwner = nullptr);
  ~TOikeusPohja() override;

  void Init() override;
  // Reads the rights of card Value (none for a new card) and forgets the
  // changes.
  void SetIndex(int32_t Value) override;
  void EnabloiOikeudet(bool Sallittu) override;
  bool IsChanged() const override { return FMuutettu; }
  void GetChanges(TMuutokset* Muutokset) override;
  void ClearMuutokset() override;
  // A copy of card Vanha takes its rights, as a change.
  void KloonaaKortista(int32_t Vanha) override;
  void ResizeSpecialControls() override;

  // Shows register Nimi's rights (the sections' stored lower-case names).
  void ValitseKanta(const QString& Nimi);
  // Ticks or clears right Numero of the shown register, as the user does.
  void AsetaOikeus(int32_t Numero, bool Paalla);
  const QByteArray& Oikeudet() const { return FOikeudet; }

  TLabel* KantaOtsikko = nullptr;
  TComboBox* Kannat = nullptr;
  TCheckListBox* Lista = nullptr;

 private:
  void LueKortti(int32_t Kortti);
  void NaytaOikeudet();
  void ListaClickCheck();

  QStringList FKantaNimet;
  std::vector<int32_t> FNumerot;
  QByteArray FOikeudet;
  QByteArray FAlkuperaiset;
  bool FMuutettu = false;
};

// The name a person knows a rights section by: the register's name in the
// user's language ("hide (<name>)" for a hidden one, the register's own
// name when it has none), or the general and the timetabling rights'
// names.
QString OikeusOsionNimi(const QString& Osio);
