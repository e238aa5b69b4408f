// The exam grades of one exam occasion of a student: one packed piece per
// exam (participation, course, grade book, grade, extra text,
// acknowledgement date, assessed items). The occasion is the card field the
// value is stored in.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "record/bittipala.h"

class TKoePala : public TBittiPala {
 public:
  TKoePala() = default;

  uint8_t ItemType(int32_t Item) const override;
  void Clear() override;

  int32_t KoeTilaisuus() const { return FKoeTilaisuus; }
  void SetKoeTilaisuus(int32_t Value) { FKoeTilaisuus = Value; }
  const QByteArray& KoePala() const { return Pala(); }
  void SetKoePala(const QByteArray& Value) { SetPala(Value); }

  // Bit 0 of item 0; clearing keeps bits 1..7 and drops any higher ones.
  bool Osallistuu() const { return (GetInt(0) & 1) != 0; }
  void SetOsallistuu(bool Value);
  int32_t Kurssi() const { return GetInt(1); }
  void SetKurssi(int32_t Value) { SetInt(1, Value); }
  int32_t ArvKirja() const { return GetInt(2); }
  void SetArvKirja(int32_t Value) { SetInt(2, Value); }
  // Texts and bytes longer than 32767 bytes are not stored: false, old value kept.
  QString Arvosana() const { return GetText(3); }
  bool SetArvosana(const QString& Value) { return SetText(3, Value); }
  QByteArray ArvosanaRaw() const { return GetStr(3); }
  bool SetArvosanaRaw(const QByteArray& Value) { return SetStr(3, Value); }
  QString Lisatieto() const { return GetText(4); }
  bool SetLisatieto(const QString& Value) { return SetText(4, Value); }
  QByteArray LisatietoRaw() const { return GetStr(4); }
  bool SetLisatietoRaw(const QByteArray& Value) { return SetStr(4, Value); }
  QByteArray KuittausPvm() const { return GetBytes3(5); }
  void SetKuittausPvm(const QByteArray& Value) { SetBytes3(5, Value); }
  QByteArray ArvKohteet() const { return GetStr(6); }
  bool SetArvKohteet(const QByteArray& Value) { return SetStr(6, Value); }

 private:
  int32_t FKoeTilaisuus = 0;
};
