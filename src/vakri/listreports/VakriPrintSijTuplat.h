// Placement-overlap reports: object by object, the pairs of placed lessons
// that collide in time, each pair as two rows. The file variants run after
// a file was imported into a public school or a version was published, and
// print only the pairs with another school's placement.
#pragma once

#include <QString>
#include <memory>

#include "Utils/pvmutils.h"
#include "vakri/reports/VakriPrintTaulukko.h"

class TCustomForm;
class TPalkki;
class TPaallekkaisyysInfo;

// Writes the objects' short captions into the header's row Rivi, or "the
// number of objects" when the names need more than one line.
void KohteetOtsikkoon(TVakriCustomTuloste& Tuloste, const TSafeTList* Oliot, int Rivi);
// The print dialog's list of a report that prints no objects: the single
// checked row "Tuloste".
void TaytaTulosteRivi(TVakriCustomTuloste& Tuloste);

class TVakriSijoitusTuplatTuloste : public TVakriPerusTaulukkoTuloste {
 public:
  TVakriSijoitusTuplatTuloste();

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  bool SeuraavaSivu() override;
  void LueValintaLomake() override;
  void TulostaSivunOtsikko() override;
  void TulostaRunko() override;

  // Whether a colliding pair of bars is printed.
  virtual bool TulostetaankoPari(TPalkki* Palkki1, TPalkki* Palkki2);
  // The objects whose overlaps are printed, in order (a new list).
  virtual std::unique_ptr<TSafeTList> TarkistettavatKohteet();
  // A new list of the object's overlaps; the caller frees them.
  virtual std::unique_ptr<TSafeTList> KohteenPaallekkaisyydet(TVakriBaseClass* Kohde);

  std::unique_ptr<TSafeTList> HaeResPaallekkaisyydet(TVakriBaseClass* Kohde, const TPvmArray& Paivat,
                                                     bool VainOpetus, TJakso* VainJakso);

  bool TulostaVainOpetus() const { return FVainOpetus; }
  void SetTulostaVainOpetus(bool Value) { FVainOpetus = Value; }
  bool TulostaMuutKoulut() const { return FMuutKoulut; }
  void SetTulostaMuutKoulut(bool Value) { FMuutKoulut = Value; }
  // The checked objects as the page body reads them (tests fill it).
  TSafeTList* KaikkiOliot() const { return ApuTulOliot(); }

 protected:
  bool FVainOpetus = false;
  bool FMuutKoulut = false;
  QString FTulInfo;

 private:
  void KirjoitaPari(TVakriBaseClass* Kohde, TPaallekkaisyysInfo* I1, TPaallekkaisyysInfo* I2, int& Rivi,
                    int PariNro, TVakriBaseClass*& ViimeOtsikko, bool& OtsikkoKirjoitettu);
};

class TVakriTuoTiedostoTuplatTuloste : public TVakriSijoitusTuplatTuloste {
 public:
  TVakriTuoTiedostoTuplatTuloste(const QString& TulCaption, const QString& TulInfo);

  void TaytaTulostettavat() override;
  void LueRastitetut() override;
  void KeraaTulostettavat() override;
  bool SeuraavaSivu() override;
  void LueValintaLomake() override;
  bool TulostetaankoPari(TPalkki* Palkki1, TPalkki* Palkki2) override;
  std::unique_ptr<TSafeTList> TarkistettavatKohteet() override;
  std::unique_ptr<TSafeTList> KohteenPaallekkaisyydet(TVakriBaseClass* Kohde) override;

  // What the preview tells when the file has no overlaps.
  const QString& TyhjaSivuInfo() const { return FTyhjaSivuInfo; }

 private:
  bool FSivuAnnettu = false;
  QString FTyhjaSivuInfo;
};

class TVakriJulkaiseTiedostoTuplatTuloste : public TVakriTuoTiedostoTuplatTuloste {
 public:
  using TVakriTuoTiedostoTuplatTuloste::TVakriTuoTiedostoTuplatTuloste;
};

// Prints the overlaps of Koulu's file with the other public files, after an
// import (Julkaisu false) or a published version; the report frees itself.
void TulostaTiedostonTuplat(TCustomForm* Kutsuja, TVakriKoulu* Koulu, const QString& Otsikko, const QString& Info,
                            bool Julkaisu);
