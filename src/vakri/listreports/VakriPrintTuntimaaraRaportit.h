// The hour counts of classes, students, rooms, staff and other resources:
// one page per object listing its lesson chains with study weeks and hours,
// a totals row, and a footer with the planned hours of the school year and
// the hours by accounting tag, course type and placement type.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "print/VirtualFont.h"
#include "vakri/listreports/VakriPrintTuntimaarat.h"

class TSafeStringList;
class TTulostusCell;

class TVakriTuntimaaratTuloste : public TVakriCustomTuntimaaratTuloste {
 public:
  TVakriTuntimaaratTuloste();
  ~TVakriTuntimaaratTuloste() override;

  // --- virtual operations added here
  // One row of the main grid, one cell per caption of FCaptions.
  virtual void TulostaKetjuRivi(TPalkkiKetju* Ketju, int32_t Minuutit, double Ov, int32_t Rivi,
                                TVirtualColor Vari) = 0;
  // The page's column captions into FCaptions.
  virtual void LuoSarakeOtsikot() = 0;

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void AlustaValintaLomake() override;
  void LueValintaLomake() override;
  void TulostaRunko() override;
  void TulostaAlatunniste() override;

  const TSafeStringList* Captions() const { return FCaptions.get(); }
  double SummaMinuutit() const { return FSummaMinuutit; }
  double JaksotettuMinuutit() const { return FJaksotettuMinuutit; }
  double SijoitettuMinuutit() const { return FSijoitettuMinuutit; }

  bool FTulostaHne = false;
  bool FTulostaOpe = false;

 protected:
  void SivutAlkavat() override;
  void SivutPaattyivat() override;
  // The chains of the page's objects (with the other schools' when asked)
  // for the page's first object; the caller frees the list and the chains.
  std::unique_ptr<TSafeTList> KeraaSivunKetjut(bool MyosMuutTyot);
  // Writes one cell of a chain row under the caption: the columns the
  // three report kinds share.
  void TulostaKetjuSolu(int Sarake, const QString& Otsikko, TPalkkiKetju* Ketju, int32_t Minuutit, double Ov,
                        int32_t Rivi, TVirtualColor Vari, bool RajaaResurssit);
  TTulostusCell* Solu(int Rivi, int Sarake);
  // The captions of a class, student or resource page.
  enum class TLaji { Luokka, Oppilas, Resurssi };
  void LisaaOtsikot(TLaji Laji);

  TVakriBaseClass* FTulOlio = nullptr;
  std::unique_ptr<TSafeStringList> FCaptions;
  // Kept for the pages of one printout: the index of the bars by resource
  // and the classes found, forgotten when the school's caches are cleared.
  struct TSivujenMuisti;
  std::unique_ptr<TSivujenMuisti> FSivut;
  double FSummaMinuutit = 0;
  double FJaksotettuMinuutit = 0;
  double FSijoitettuMinuutit = 0;
};

class TVakriLuokanTuntimaaratTuloste : public TVakriTuntimaaratTuloste {
 public:
  TVakriLuokanTuntimaaratTuloste();
  void TaytaTulostettavat() override;
  void TulostaKetjuRivi(TPalkkiKetju* Ketju, int32_t Minuutit, double Ov, int32_t Rivi, TVirtualColor Vari) override;
  void LuoSarakeOtsikot() override;
};

class TVakriOppilaanTuntimaaratTuloste : public TVakriTuntimaaratTuloste {
 public:
  TVakriOppilaanTuntimaaratTuloste();
  void TaytaTulostettavat() override;
  void TulostaKetjuRivi(TPalkkiKetju* Ketju, int32_t Minuutit, double Ov, int32_t Rivi, TVirtualColor Vari) override;
  void LuoSarakeOtsikot() override;
};

class TVakriResurssinTuntimaaratTuloste : public TVakriTuntimaaratTuloste {
 public:
  TVakriResurssinTuntimaaratTuloste();
  void TaytaTulostettavat() override;
  void TulostaKetjuRivi(TPalkkiKetju* Ketju, int32_t Minuutit, double Ov, int32_t Rivi, TVirtualColor Vari) override;
  void LuoSarakeOtsikot() override;

  int32_t OlioTyyppi() const { return FOlioTyyppi; }
  void SetOlioTyyppi(int32_t Value) { FOlioTyyppi = Value; }

 protected:
  int32_t FOlioTyyppi = 0;
};

class TVakriHneTuntimaaratTuloste : public TVakriResurssinTuntimaaratTuloste {
 public:
  TVakriHneTuntimaaratTuloste();
};

class TVakriHloTuntimaaratTuloste : public TVakriResurssinTuntimaaratTuloste {
 public:
  TVakriHloTuntimaaratTuloste();
};

class TVakriMuuResTuntimaaratTuloste : public TVakriResurssinTuntimaaratTuloste {
 public:
  TVakriMuuResTuntimaaratTuloste();
};

// "0.##" with the program's decimal separator: at most two decimals.
QString TuntimaaraDesimaalit(double Arvo);
