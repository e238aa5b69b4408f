// A register's saved searches and sort orders: THaku is one such item, a
// card of the register's saved-search register (the register's name +
// ".hku"), read, saved, deleted, marked as a school's default or info item
// and copied to and from a small ".hku" text file.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Object.h"

class TCustomMulti;
class TKanta;
class TRekKortti;

// The kind of a saved item: card field 50 "1" or "2", file magic
// "VADEZAD6_HAKU" or "VADEZAD6_AAKKOSTUS".
enum class THakuTyyppi { Haku = 0, Luettelo = 1 };

class THaku : public TObject {
 public:
  THaku();
  ~THaku() override;
  THaku(const THaku&) = delete;
  THaku& operator=(const THaku&) = delete;

  // Binds the record to the saved-search register of register KantaNimi
  // (nil while the server has none).
  void Init(const QString& KantaNimi);
  // An unsaved item of the user's own school; nothing is sent.
  void Clear();
  void Read(int32_t Kortti);
  // The item's card number, or -1 when the saved-search register cannot be
  // had. The register is made on the server when missing.
  int32_t Save();
  // Deletes the item's card and clears the record.
  void Delete();
  void SaveToFile(const QString& FileName);
  // Stores the file's item as a new item of the current register.
  void LoadFromFile(const QString& FileName);

  // The default mark: writing sets or removes it on the server at once and
  // takes it from the item of the same school and kind that had it.
  bool Oletus() const { return FOletus; }
  void SetOletus(bool Value);
  // The card whose default mark the last change removed; -1 none, 0 after
  // a save.
  int32_t ExOletus() const { return FExOletus; }
  // 0 archived cards too, 1 none (any other value), 2 only archived.
  int32_t ArkistoMoodi() const { return FArkMoodi; }
  void SetArkistoMoodi(int32_t Value);
  const QString& HakuRivi() const { return FHakuRivi; }
  // A different line also resets the archive mode to 1.
  void SetHakuRivi(const QString& Value);
  // The info mark of sort orders, set on the server at once, unique per
  // school.
  bool InfoTieto() const { return FInfoTieto; }
  void SetInfoTieto(bool Value);
  // Search types: a multi value of text rows (identifiers of "tultype").
  QByteArray HakuTyypit() const;
  void SetHakuTyypit(const QByteArray& Value);

  TKanta* HakuKanta() const { return FHakuKanta; }
  const QString& KantaNimi() const { return FKantaNimi; }

  int32_t HakuNumero = 0;
  QString Nimi;
  bool ReadOnly = false;
  bool KaikkiKoulut = false;
  int32_t Koulu = 0;
  int32_t Ryhma = 0;
  THakuTyyppi Tyyppi = THakuTyyppi::Haku;
  bool NakyyHoplossa = false;

 private:
  // The saved-search register, made on the server when missing; false with
  // the failure shown.
  bool HaeHakuKanta();
  // The first card of the school and kind with the mark in field Kentta
  // loses it; its number, or -1.
  int32_t PoistaMerkki(int32_t Kentta, int32_t Laji, int32_t OletusLaji);
  bool NimiKaytossa(const QString& Nimi) const;

  TKanta* FHakuKanta = nullptr;
  std::unique_ptr<TRekKortti> FHakuKortti;
  QString FKantaNimi;
  bool FOletus = false;
  int32_t FExOletus = 0;
  int32_t FArkMoodi = 1;
  QString FHakuRivi;
  bool FInfoTieto = false;
  std::unique_ptr<TCustomMulti> FHakuTypeMulti;
};
