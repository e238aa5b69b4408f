// The files an institution sends to Kela for student financial aid: the
// study-status file of universities of applied sciences and of vocational
// institutions (fixed width, 160 characters), and the answer to Kela's
// study-credit file (200 characters a line).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "registry/national/siirto.h"

class TRadioGroup;

// What the two study-status files share: the institution, the choice of
// students and the common per-student fields with their checks.
class TKelaSiirto : public TCustomSiirto {
 public:
  TKelaSiirto();
  ~TKelaSiirto() override;

  void AlustaForm() override;
  void Hae() override;

  const QString& KouluKoodi() const { return FKouluKoodi; }
  const QString& OptiKoodi() const { return FOptiKoodi; }
  TRadioGroup* HakuValinta() const { return FHakuValinta; }

  // Fills the per-student fields from the card in FRekKortti.
  void KelaYhteiset();
  // A packed date as "ddmmyyyy"; '' for no date.
  static QString PoistaPisteet(const QByteArray& PvmStr);

 protected:
  // The written identity code of a graduate: a code with "XXXX" gets the
  // tail of its sex; '' (and the error) when the sex is not known.
  QString ValmistuneenHetu();
  // The fields every row begins with: X + institution, "T", run date, Laji,
  // Kela's institution code, the identity code and the names.
  QString RivinAlku(QChar X, const QString& Laji, const QString& Hetu);
  QString OtsikkoRivi(QChar X, const QString& Laji);
  QString LoppuRivi(QChar X);

  QString FKouluKoodi;
  QByteArray FLukuvAlku;
  QString FAjoPvm;
  QString FOptiKoodi;
  QString FKouluNimi;
  QString FSNimi;
  QString FENimet;
  QString FHetu;
  QByteArray FValm;
  QString FSukup;
  QByteArray FAloitusPvm;
  TRadioGroup* FHakuValinta = nullptr;

 private:
  // The institution data missing from the school information: reported
  // at the start of every run, as the run empties the error list.
  QStringList FKouluVirheet;
};

// Universities of applied sciences: a row for every present, interrupted
// or graduated student.
class TKelaAMK : public TKelaSiirto {
 public:
  TKelaAMK();

  QString GetOhje() override;
  void KirjoitaAlku() override;
  void KirjoitaLoppu() override;
  QString RakennaRivi(int32_t kortti) override;

 private:
  // Autumn and spring attendance from the attendance table of the card.
  void HaeLasnaolot(int32_t& Syksy, int32_t& Kevat);
  int32_t Laajuus();

  QString FLukuVuosi;
};

// Vocational institutions: a row for every graduated student.
class TKelaAmm : public TKelaSiirto {
 public:
  TKelaAmm();

  QString GetOhje() override;
  void KirjoitaAlku() override;
  void KirjoitaLoppu() override;
  QString RakennaRivi(int32_t kortti) override;
};

// Kela's study-credit file answered: each student's row completed with the
// start date and the credits earned.
class TKelaOparit : public TCustomSiirto {
 public:
  TKelaOparit();

  QString GetOhje() override;
  void Hae() override;
  void Siirra() override;

  const QString& OldFile() const { return FOldFile; }

 private:
  QString FAjoPvm;
  QString FOldFile;
};
