// The student files of Aura, an outside student-file system: one line per
// student, its values separated by "#". TAuraSiirto reads what both files
// share; the basic-education file adds guardians, decisions and grade level.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "registry/national/siirto.h"

class TRadioGroup;

// The values of one line; '' when unknown.
class TAuraSiirtoRivi : public TObject {
 public:
  ~TAuraSiirtoRivi() override = default;
  // Empties every value but the school's code.
  virtual void Clear();

  QString HenkiloTunnus;
  QString Etunimet;
  QString Sukunimi;
  QString Sukupuoli;
  QString Lahiosoite;
  QString PostiNro;
  QString KotiPuh;
  QString Email;
  QString Kotikunta;
  QString Aidinkieli;
  QString Kotikieli;
  QString Kansalaisuus;
  QString KouluKoodi;
  QString Opettaja;
  QString Luokka;
  QString PostiTP;
  QString Huoltajuus;
};

class TAuraSiirtoPKRivi : public TAuraSiirtoRivi {
 public:
  void Clear() override;

  QString Paatokset;
  QString Huoltajat;
  QString Turvakielto;
  QString MatkaPuh;
  QString LuokkaAste;
  QString OppTyyppi;
};

class TAuraSiirtoAmmRivi : public TAuraSiirtoRivi {
 public:
  // Empties the school's code too.
  void Clear() override;

  QString AsuinKunta;
  QString LahiosoiteOpiskelu;
  QString PostiNroOpiskelu;
  QString OpiskeluPuh;
  QString OpiskelijaNro;
  QString Lahiomainen;
  QString Eropaiva;
  QString EronSyy;
  QString LasnaOlo;
  QString Aloituspaiva;
  QString Paattymispaiva;
  QString Tutkinto;
  QString Koulutusohjelma;
  QString ErityisOpPeruste;
  QString ErityisOpRyhma;
  QString Asevelvollisuus;
  QString PostiTPOpiskelu;
  QString Tyokokemus;
  QString ErityisOpLisat;
  QString KouluNimi;
  QString Opiskelumuoto;
  QString Koulutustyyppi;
  QString TuplaTutkinto;
  QString OpintRahoitus;
};

class TAuraSiirto : public TCustomSiirto {
 public:
  ~TAuraSiirto() override;

  QString GetOhje() override;
  void AlustaForm() override;
  void Hae() override;
  // The line of one student; '' when the card cannot be read or has an
  // error.
  QString RakennaRivi(int32_t kortti) override;
  // Fills the file's own values of the row from the card.
  virtual void TaytaRivi();
  // The line without its trailing "#" characters; the row is cleared.
  virtual QString MuodostaRivi(const QString& Rivi);

  const QString& KouluKoodi() const { return FKouluKoodi; }
  TRadioGroup* HakuValinta() const { return FHakuValinta; }

 protected:
  explicit TAuraSiirto(std::unique_ptr<TAuraSiirtoRivi> Rivi);
  // A code register's text through the job's cache ('' for card 0).
  QString Koodi(const QString& Kanta, const QString& Lauseke, int32_t Kortti);

  QString FKouluKoodi;
  TRadioGroup* FHakuValinta = nullptr;
  std::unique_ptr<TAuraSiirtoRivi> FRivi;
};

// The basic-education file.
class TAuraPkSiirto : public TAuraSiirto {
 public:
  TAuraPkSiirto();

  void TaytaRivi() override;
  QString MuodostaRivi(const QString& Rivi) override;

 private:
  TAuraSiirtoPKRivi& PkRivi() { return static_cast<TAuraSiirtoPKRivi&>(*FRivi); }
};

// The vocational-education file: study address, periods, programme,
// special needs, work experience and next of kin.
class TAuraAmmSiirto : public TAuraSiirto {
 public:
  TAuraAmmSiirto();

  void TaytaRivi() override;
  QString MuodostaRivi(const QString& Rivi) override;

 private:
  TAuraSiirtoAmmRivi& AmmRivi() { return static_cast<TAuraSiirtoAmmRivi&>(*FRivi); }
};
