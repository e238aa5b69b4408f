// A printout's pre-search: whether it runs before printing, its archive
// mode (0 also archived cards, 1 not archived, 2 only archived), search
// line, sort order and split field, and the condition that offers the
// printout in the schools' web service. The report files and the
// properties dialog hold it alike and hand it over whole.
#pragma once

#include <QString>
#include <cstdint>

class TEsiHakuAsetukset {
 public:
  bool EsiHakuOn() const { return FEsiHakuOn; }
  void SetEsiHakuOn(bool Value) { FEsiHakuOn = Value; }
  int32_t EsiHakuArk() const { return FEsiHakuArk; }
  void SetEsiHakuArk(int32_t Value) { FEsiHakuArk = Value; }
  const QString& EsiHakuMaar() const { return FEsiHakuMaar; }
  void SetEsiHakuMaar(const QString& Value) { FEsiHakuMaar = Value; }
  const QString& EsiHakuJarj() const { return FEsiHakuJarj; }
  void SetEsiHakuJarj(const QString& Value) { FEsiHakuJarj = Value; }
  const QString& EsiHakuKatko() const { return FEsiHakuKatko; }
  void SetEsiHakuKatko(const QString& Value) { FEsiHakuKatko = Value; }
  const QString& EsiHoploEhto() const { return FEsiHoploEhto; }
  void SetEsiHoploEhto(const QString& Value) { FEsiHoploEhto = Value; }

  // All of another's pre-search.
  void KopioiEsiHaku(const TEsiHakuAsetukset& Lahde) { *this = Lahde; }
  // None: off, not archived cards, every line empty.
  void TyhjennaEsiHaku() { *this = TEsiHakuAsetukset(); }

 protected:
  QString FEsiHakuMaar;
  QString FEsiHakuKatko;
  QString FEsiHakuJarj;
  QString FEsiHoploEhto;
  int32_t FEsiHakuArk = 1;
  bool FEsiHakuOn = false;
};
