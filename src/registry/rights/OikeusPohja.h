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

  // Shows register Nimi's rights (the register list's lower-case names).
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
