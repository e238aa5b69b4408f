// The teacher work plan: one teacher a page, the teacher's lesson chains in
// the chosen periods with teaching and other work, subtotals and totals,
// then summary tables (reliefs, the school-year plan against the teaching
// obligation, hours by working-time category, tag, course type and
// placement type) and an optional date-and-signature block.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "vakri/listreports/VakriPrintTuntimaarat.h"

class TOpettaja;
class TTulostusCell;

class TVakriCustomTyosuunnitelmaTuloste : public TVakriCustomTuntimaaratTuloste {
 public:
  TVakriCustomTyosuunnitelmaTuloste();

  // Writes the page header after the body.
  virtual void TulostaYlatunniste();

  void Tulosta() override;
  void LueValintaLomake() override;

  int32_t VoimassaoloPvm() const { return FVoimassaoloPvm; }
  void SetVoimassaoloPvm(int32_t Value) { FVoimassaoloPvm = Value; }
  TOpettaja* Opettaja() const { return FOpettaja; }

  // Starts a page: the working-time targets go in again.
  void UusiSivu() { FTASummaLaskijaInitDone = false; }
  // Adds the teacher's working-time targets (times Kerroin) once a page.
  void LisaaTALajienTavoitteet(TOpettaja* Ope, double Kerroin);

 protected:
  TOpettaja* FOpettaja = nullptr;
  int32_t FVoimassaoloPvm = 0;
  bool FTASummaLaskijaInitDone = false;
};

// Where a body column stands; the by-period plan splits the amounts.
enum class TTyosuunnitelmaSarake {
  TALaji, TAMoodi, Ryhma, Kesto, Luokat, Koko, KurssiTyyppi, SijoitusTyyppi, Tunniste,
  Opetus, MuuTyo, Jaksotettu, Sijoitettu, Kontakti, Voimassaolo, Koulu
};

class TVakriTyosuunnitelmaTuloste : public TVakriCustomTyosuunnitelmaTuloste {
 public:
  TVakriTyosuunnitelmaTuloste();

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void TaytaTulostettavat() override;
  void LueValintaLomake() override;
  void TulostaSivunOtsikko() override;
  void TulostaRunko() override;
  void TulostaAlatunniste() override;
  void TulostaYlatunniste() override;

  // Prints the summary tables from Rivi on (into the footer grid when no
  // grid is given); true when the row moved.
  bool TulostaYhteenvedot(int& Rivi, TTulostusGrid* Grid = nullptr);

  bool TulostaLukuvuosiSuunnitelma() const { return FTulostaLukuvuosiSuunnitelma; }
  void SetTulostaLukuvuosiSuunnitelma(bool Value) { FTulostaLukuvuosiSuunnitelma = Value; }
  bool TulostaVaikkaEiTyomaaraa() const { return FTulostaVaikkaEiTyomaaraa; }
  void SetTulostaVaikkaEiTyomaaraa(bool Value) { FTulostaVaikkaEiTyomaaraa = Value; }
  // Index of the group column: 0, or 1 and 2 with the working-time columns.
  int RyhmaSarake() const;

 protected:
  // The body's columns in print order; Periodit marks the place of the
  // by-period block (the two amount columns in the annual plan).
  std::vector<TTyosuunnitelmaSarake> KuvausSarakkeet() const;
  std::vector<TTyosuunnitelmaSarake> LoppuSarakkeet() const;
  // The page's bars (with the other schools' when asked) as chains.
  std::unique_ptr<TSafeTList> KeraaSivunKetjut();
  // Sorts the chains into teaching, other tasks, without workload, reliefs.
  void JaaOsioihin(const TSafeTList& Ketjut, std::vector<TPalkkiKetju*> Osiot[4]);
  // Feeds the calculators with a valid chain's amounts; false: a relief
  // chain (no row). Also adds the row's study weeks.
  bool SyotaLaskijat(TPalkkiKetju* K, TKetjuTulostusRivi* Rivi, const TTuntimaaraJako* Jako);
  TTulostusCell* SeuraavaSolu();
  void TulostaOtsikkoSolu(TTyosuunnitelmaSarake Sarake);
  void TulostaKuvausSolu(TTyosuunnitelmaSarake Sarake, TKetjuTulostusRivi* Rivi, const TTuntimaaraJako* Jako,
                         TVirtualColor Tausta, TVirtualColor Teksti);
  void TulostaMaaraSolu(int Minuutit, TVirtualColor Tausta, TVirtualColor Teksti);
  QString MinuutitTekstina(double Minuutit) const;

  // A page's body starts: totals and run state cleared, the teacher and
  // the printed periods taken.
  virtual void AloitaRunko();
  // The page's chains that no row took are freed; the rows go.
  virtual void VapautaRunko(TSafeTList* Ketjut);

  void TulostaOtsikkoRivi();
  void TulostaKetjut(const std::vector<TPalkkiKetju*>& Ketjut);
  void TulostaKetjuRivi(TPalkkiKetju* Ketju);
  void TulostaSummaRivi(double Arvo, const TTuntimaaraJako* Nyt, const TTuntimaaraJako* Ennen, const QString& Teksti);

  bool FTulostaLukuvuosiSuunnitelma = true;
  bool FTulostaVaikkaEiTyomaaraa = false;

  // Body run state.
  int FRivi = 0;
  int FSarake = 0;
  int FOsionEkaRivi = 0;
  uint32_t FEdTunniste = 0;
  TKetjuTulostusRivi* FEdRivi = nullptr;
  TTuntimaaraJako* FEdJako = nullptr;
  // Row objects made during the body (they own their chains' copies).
  std::vector<std::unique_ptr<TKetjuTulostusRivi>> FRivit;
  std::vector<std::unique_ptr<TTuntimaaraJako>> FJaot;
};
