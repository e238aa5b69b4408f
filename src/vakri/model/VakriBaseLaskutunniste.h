// A billing identifier: cost centre, identifiers 1-3 and account number, as
// groups, the per-resource data of bars and placement types carry them
// (projects use the first three parts).
#pragma once

#include <QString>
#include <initializer_list>

#include "vakri/model/VakriBaseFwd.h"

class TVakriLaskutunniste {
 public:
  const QString& KustannusPaikka() const { return FKustannusPaikka; }
  void SetKustannusPaikka(const QString& value) { FKustannusPaikka = value; }
  const QString& Laskutunniste1() const { return FLaskutunniste1; }
  void SetLaskutunniste1(const QString& value) { FLaskutunniste1 = value; }
  const QString& Laskutunniste2() const { return FLaskutunniste2; }
  void SetLaskutunniste2(const QString& value) { FLaskutunniste2 = value; }
  const QString& Laskutunniste3() const { return FLaskutunniste3; }
  void SetLaskutunniste3(const QString& value) { FLaskutunniste3 = value; }
  const QString& TiliNumero() const { return FTiliNumero; }
  void SetTiliNumero(const QString& value) { FTiliNumero = value; }

  // The selected ones of the first Osia parts joined by Erotin.
  QString JoinOsat(const TVakriLaskuTunnisteet& Osat, const QString& Erotin, int Osia = 5) const;
  // Parts of Pala at Erotin into the first Osia parts in order; in update
  // mode only empty parts are written.
  void SplitOsat(const QString& Pala, const QString& Erotin, bool UpdateMode, int Osia = 5);

  bool operator==(const TVakriLaskutunniste&) const = default;

 protected:
  QString FKustannusPaikka;
  QString FLaskutunniste1;
  QString FLaskutunniste2;
  QString FLaskutunniste3;
  QString FTiliNumero;
};

// The selected parts (in the order given, each with its flag bit) joined by
// Erotin; an empty part keeps its place.
struct TVakriLaskuOsa {
  TVakriLaskuTunnisteOsa Osa;
  const QString* Teksti;
};
QString JoinLaskutunniste(std::initializer_list<TVakriLaskuOsa> Osat, const TVakriLaskuTunnisteet& Valitut,
                          const QString& Erotin);
// Parts of Pala at Erotin into the fields in order; in update mode only
// empty fields are written.
void SplitLaskutunnisteOsat(const QString& Pala, const QString& Erotin, bool UpdateMode,
                            std::initializer_list<QString*> Kentat);
