// Population-register change files: each line carries the changes of one
// person's register data. The lines are read into persons with one change
// part per changed field and the custody relations between persons; the
// list then keeps the students of the student register, with their
// guardians' changes in the guardian rows, and serves them to the import
// engine as separated values with one column per changed field.
#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Object.h"
#include "registry/transfers/Loaders.h"
#include "registry/transfers/ToSelkar.h"

class TKanta;

// ---------------------------------------------------------------------------
// Change parts

// One change of one field of one person.
class TVrkMuutosPala : public TObject {
 public:
  explicit TVrkMuutosPala(int32_t Muutostapa = 3) : FMuutostapa(Muutostapa) {}

  // The target field expression.
  virtual QString GetKenttakoodi() const = 0;
  // Fills the value and the start date from a data group.
  virtual void SetMuutosPala(const QString& PalaData) = 0;
  // Parts of a guardian row.
  virtual bool HuoltajaPala() const { return false; }

  // The value; empty for a removal.
  QString GetMuutosData() const { return FMuutostapa == 4 ? QString() : FMuutosData; }
  // yyyymmdd; anything that is no valid date gives 0.
  void SetAlkuPvm(const QString& Pvm);
  TDateTime AlkuPvm() const { return FAlkuPvm; }

  int32_t FMuutostapa = 3;
  QString FMuutosData;
  // 0 for the person's own field, else the guardian row (from 1).
  int32_t RiviNro = 0;

 protected:
  TDateTime FAlkuPvm = 0;
};

// The person's own identity number.
class TVrkMpHetu final : public TVrkMuutosPala {
 public:
  using TVrkMuutosPala::TVrkMuutosPala;
  QString GetKenttakoodi() const override { return QStringLiteral("K5"); }
  void SetMuutosPala(const QString& PalaData) override { FMuutosData = PalaData; }
};

// A part of a guardian row: the value is given as it stands, without a
// start date.
class TVrkMpHuoltajaPala : public TVrkMuutosPala {
 public:
  using TVrkMuutosPala::TVrkMuutosPala;
  void SetMuutosPala(const QString& PalaData) override { FMuutosData = PalaData; }
  bool HuoltajaPala() const override { return true; }
};

#define SELKAR_VRK_HUOLTAJAPALA(Luokka, Koodi)                                  \
  class Luokka final : public TVrkMpHuoltajaPala {                              \
   public:                                                                      \
    using TVrkMpHuoltajaPala::TVrkMpHuoltajaPala;                               \
    QString GetKenttakoodi() const override { return QStringLiteral(Koodi); }   \
  };
SELKAR_VRK_HUOLTAJAPALA(TVrkMpHuoltajanHetu, "K114")
SELKAR_VRK_HUOLTAJAPALA(TVrkMpHuoltajanSukunimi, "K90")
SELKAR_VRK_HUOLTAJAPALA(TVrkMpHuoltajanEtunimet, "K91")
SELKAR_VRK_HUOLTAJAPALA(TVrkMpHuoltajanTyyppi, "K92")
SELKAR_VRK_HUOLTAJAPALA(TVrkMpHuoltajanLahiosoite, "K93")
SELKAR_VRK_HUOLTAJAPALA(TVrkMpHuoltajanPostiosoite, "K94")
SELKAR_VRK_HUOLTAJAPALA(TVrkMpHuoltajanSahkoposti, "K98")
SELKAR_VRK_HUOLTAJAPALA(TVrkMpHuoltajanKutsumanimi, "K108")
SELKAR_VRK_HUOLTAJAPALA(TVrkMpHuoltajanKansalaisuus, "K115^K3")
#undef SELKAR_VRK_HUOLTAJAPALA

// ---------------------------------------------------------------------------
// Persons and custody

enum THenkiloTyyppi : uint8_t {
  htTuntematon,
  htOpiskelija,
  htTunnistettuOpiskelija,
  htMahdollinenHuoltaja,
  htVarmistettuHuoltaja
};

class THuoltajuusSuhde : public TObject {
 public:
  // Position 16 of a custody group: the guardian type as a choice text of
  // the guardian-type field.
  void SetHuoltajanTyyppi(const QString& Rivi);

  QString OppHetu;
  QString HuolHetu;
  QString HuolTyyppi;
};

class TVrkHenkilo : public TObject {
 public:
  TVrkHenkilo();
  ~TVrkHenkilo() override;

  // Replaces a part of the same field and row only when its start date is
  // later; false when the part was not taken (the caller frees it).
  bool AddUniqueSiirtopala(std::unique_ptr<TVrkMuutosPala>& Pala);
  // The last own part of that field, or nullptr.
  TVrkMuutosPala* GetPala(const QString& Koodi) const;
  // The last part of that guardian row and field, or nullptr.
  TVrkMuutosPala* GetHuoltajaPala(int32_t Rivi, const QString& Koodi) const;
  // The row of the first guardian identity part holding that number; 0
  // when none.
  int32_t HuoltajanRivi(const QString& Hetu) const;
  // The guardian's own changes copied into guardian row Rivi.
  void AddHuoltaja(int32_t Rivi, const TVrkHenkilo& Huoltaja);
  // Only the guardian's identity number in guardian row Rivi.
  void AddHuoltaja(int32_t Rivi, const QString& HuoltajanHetu);
  // The relation's guardian row (a new one when the guardian is not on the
  // card) with the guardian type; Huoltaja is nullptr when the file has no
  // changes of the guardian.
  void AddHuoltajuus(const THuoltajuusSuhde& Huoltajuus, const TVrkHenkilo* Huoltaja);

  const std::vector<std::unique_ptr<TVrkMuutosPala>>& SiirtoPalat() const { return FSiirtopalat; }
  const QString& Hetu() const { return FHetu; }
  void SetHetu(const QString& Value) { FHetu = Value; }
  THenkiloTyyppi HenkiloTyyppi() const { return FHenkiloTyyppi; }
  void SetHenkiloTyyppi(THenkiloTyyppi Value) { FHenkiloTyyppi = Value; }
  int32_t HuoltajaCount() const { return FHuoltajaCount; }
  void SetHuoltajaCount(int32_t Value) { FHuoltajaCount = Value; }

 private:
  std::vector<std::unique_ptr<TVrkMuutosPala>> FSiirtopalat;
  QString FHetu;
  THenkiloTyyppi FHenkiloTyyppi = htTuntematon;
  int32_t FHuoltajaCount = 0;
};

class TVrkHelper {
 public:
  // Choice KenttaNumero's text number RolIndex in the student register, in
  // the user interface's language; empty for 0 or a field it does not have.
  static QString GetKentanRolValue(int32_t KenttaNumero, int32_t RolIndex);
};

// The persons of one change file.
class TVrkSiirtolista : public TObject {
 public:
  TVrkSiirtolista();
  ~TVrkSiirtolista() override;

  // Reads one line of the file.
  void ParsaaRivi(const QString& OrigRivi);
  // Drops the persons without changes.
  void PoistaTyhjat();
  TVrkHenkilo* FindHenkilo(const QString& Hetu) const;
  TVrkHenkilo* AddHenkilo(const QString& Hetu);
  // Keeps the students of the student register, with their guardians'
  // changes and the custody relations in the guardian rows.
  void HuoltajatToOpiskelijat();
  // The output's field definition: "n,\"name\"" a line.
  QString GetSiirtoKentat();
  // One person's values, each quoted, separated by ";"; empty outside the
  // list.
  QString GetSiirtorivi(int32_t Idx) const;

  int32_t Count() const { return static_cast<int32_t>(FHenkilot.size()); }
  TVrkHenkilo* Henkilo(int32_t Idx) const { return FHenkilot[static_cast<size_t>(Idx)].get(); }
  const std::vector<std::unique_ptr<THuoltajuusSuhde>>& Huoltajuudet() const { return FHuoltajuudet; }
  const QStringList& SiirtoKentat() const { return FSiirtoKentat; }
  const QStringList& HuoltajaKentat() const { return FHuoltajaKentat; }
  int32_t HuoltajaRiviCount() const { return FHuoltajaRiviCount; }

 private:
  void ParsaaTietoryhmat(const QString& Data, TVrkHenkilo& Henkilo, const QString& Pvm);
  void LisaaHuoltajuus(const QString& Ryhma, int32_t Koodi, TVrkHenkilo& Henkilo);
  // Removes the persons the predicate names, keeping the order.
  template <class P>
  void Poista(P Poistettava);
  void Indeksoi();

  std::vector<std::unique_ptr<TVrkHenkilo>> FHenkilot;
  // A number's last person.
  QHash<QString, TVrkHenkilo*> FHetuIndeksi;
  QStringList FSiirtoKentat;
  QStringList FHuoltajaKentat;
  std::vector<std::unique_ptr<THuoltajuusSuhde>> FHuoltajuudet;
  int32_t FHuoltajaRiviCount = 0;
};

// The length of a data group by its code; 0 for a code the file format does
// not have.
int32_t TietoryhmanPituus(int32_t Koodi);

// ---------------------------------------------------------------------------
// The loader and the transfer

// Serves a change file as separated values: at its first opening the whole
// file is read into the change list, which gives the header; later
// openings serve one record per student.
class TFromVRKLoader : public TErotinLoader {
 public:
  TFromVRKLoader();
  ~TFromVRKLoader() override;

  void Open() override;
  QString ReadSourceRivi() override;

  TVrkSiirtolista& Siirtolista() { return *FSiirtolista; }

 private:
  std::unique_ptr<TVrkSiirtolista> FSiirtolista;
  int32_t FOppIdx = 0;
  bool FLuettu = false;
};

class TToSelkarFromVrkSiirto : public TToSelkarSiirto {
 public:
  // What the file leaves out ("@NULL@") keeps the existing card's value.
  void TaydennaKortit();
};
