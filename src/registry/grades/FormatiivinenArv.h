// The formative assessments of one assessment occasion of a student: one
// packed piece per assessment event (date, value, teacher, texts, scale
// labels). The first piece also holds the certificate text and the
// teachers' private notes of the whole occasion, row-aligned by teacher.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "record/bittipala.h"

class TFormatiivinenPala : public TBittiPala {
 public:
  TFormatiivinenPala() = default;

  uint8_t ItemType(int32_t Item) const override;
  void Clear() override;

  int32_t ArviointiTilaisuus() const { return FArviointiTilaisuus; }
  void SetArviointiTilaisuus(int32_t Value) { FArviointiTilaisuus = Value; }

  // Items of the selected piece. Values with a 16-bit length longer than
  // 32767 bytes are not stored: false, old value kept.
  QByteArray ArviointiPvm() const { return GetBytes3(0); }
  void SetArviointiPvm(const QByteArray& Value) { SetBytes3(0, Value); }
  QByteArray Arvio() const { return GetStr(1); }
  bool SetArvio(const QByteArray& Value) { return SetStr(1, Value); }
  QByteArray OpeLisArvio() const { return GetStr(2); }
  bool SetOpeLisArvio(const QByteArray& Value) { return SetStr(2, Value); }
  int32_t Opettaja() const { return GetInt(3); }
  void SetOpettaja(int32_t Value) { SetInt(3, Value); }
  // Eight-bit text in the system code page.
  QString ArviointiKlo() const;
  bool SetArviointiKlo(const QString& Value);
  QString Tekstiarvio() const { return RawToText(GetLongStr(5)); }
  void SetTekstiarvio(const QString& Value) { SetLongText(5, Value); }
  QByteArray TekstiarvioRaw() const { return GetLongStr(5); }
  void SetTekstiarvioRaw(const QByteArray& Value) { SetLongStr(5, Value); }
  QByteArray SkaalaAlku() const { return GetStr(6); }
  bool SetSkaalaAlku(const QByteArray& Value) { return SetStr(6, Value); }
  QByteArray SkaalaLoppu() const { return GetStr(7); }
  bool SetSkaalaLoppu(const QByteArray& Value) { return SetStr(7, Value); }
  QByteArray SkaalaAlkuOpeLis() const { return GetStr(8); }
  bool SetSkaalaAlkuOpeLis(const QByteArray& Value) { return SetStr(8, Value); }
  QByteArray SkaalaLoppuOpeLis() const { return GetStr(9); }
  bool SetSkaalaLoppuOpeLis(const QByteArray& Value) { return SetStr(9, Value); }

  // Items of the whole occasion, kept in piece 1 whatever piece is selected
  // (the readers of the notes read the selected piece).
  QString TodistusTeksti() const { return RawToText(TodistusTekstiRaw()); }
  void SetTodistusTeksti(const QString& Value);
  QByteArray TodistusTekstiRaw() const;
  void SetTodistusTekstiRaw(const QByteArray& Value);
  QByteArray OpenMuistioKirjaaja() const { return GetLongStr(11); }
  void SetOpenMuistioKirjaaja(const QByteArray& Value);
  QByteArray OpenMuistioTeksti() const { return GetLongStr(12); }
  void SetOpenMuistioTeksti(const QByteArray& Value);

  // 1-based number of the first piece of this date (byte for byte) and
  // teacher; -1 when none.
  int32_t FindIndex(const QByteArray& Pvm, int32_t OpeKortti) const;
  void UusiArviointi();
  // By date; an undated piece stays before the pieces taken after it.
  void SortByPvm();
  QString GetOpettajanMuistio(int32_t Ope) const;
  void SetOpettajanMuistio(int32_t Ope, const QString& Value);

 private:
  static QString RawToText(const QByteArray& Raw);
  // Writes item n of piece 1 and selects the same piece number again.
  void SetLongStrPala1(int32_t n, const QByteArray& Value);
  QByteArray Pala1Item(int32_t n) const;

  int32_t FArviointiTilaisuus = 0;
};
