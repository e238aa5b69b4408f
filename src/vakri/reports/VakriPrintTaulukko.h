// Table reports: a page loop of header, body and footer per page of the
// print list, the standard order of lesson chains, the query date of
// teacher workloads and the teacher-details lines; and the list base that
// prints one page whose columns the user ticks in the dialog.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "vakri/reports/VakriPrint.h"

class TPalkkiKetju;

class TVakriPerusTaulukkoTuloste : public TVakriCustomTuloste {
 public:
  TVakriPerusTaulukkoTuloste();

  // --- virtual operations added after the report base's
  virtual int VertaaKetjuja(TPalkkiKetju* A, TPalkkiKetju* B);
  virtual bool HakuPvmKaytossa() const;
  virtual void TulostaRunko() {}
  virtual void TulostaAlatunniste() {}

  void LueValintaLomake() override;
  void Tulosta() override;

  // The teacher-details lines of an object; the number of lines.
  int OpettajanTiedot(TVakriBaseClass* Olio, QString& Teksti) const;
  // Sort and search comparisons of a chain list ordered for lookup.
  int VertaaKetjunCrc(TPalkkiKetju* A, TPalkkiKetju* B) const;
  int EtsiKetju(TPalkkiKetju* Element) const;
  void SetEtsittavaKetju(TPalkkiKetju* Value) { FEtsittavaKetju = Value; }

  bool KoosteTuloste() const { return FKoosteTuloste; }
  void SetKoosteTuloste(bool Value) { FKoosteTuloste = Value; }
  int32_t HakuPvm() const { return FHakuPvm; }
  void SetHakuPvm(int32_t Value) { FHakuPvm = Value; }
  void SetHakuPvmKaytossa(bool Value) { FHakuPvmKaytossa = Value; }
  bool TulostaTyosuhde() const { return FTulostaTyosuhde; }
  void SetTulostaTyosuhde(bool Value) { FTulostaTyosuhde = Value; }
  bool TulostaTASHuom() const { return FTulostaTASHuom; }
  void SetTulostaTASHuom(bool Value) { FTulostaTASHuom = Value; }

 protected:
  // Builds one page's body and footer with the update timer off; back on
  // also after a failure. A page whose footer stays empty lets the main
  // grid run to the page bottom.
  void RakennaRunkoJaAlatunniste();

  bool FKoosteTuloste = false;
  TPalkkiKetju* FEtsittavaKetju = nullptr;
  int32_t FHakuPvm = 0;
  bool FHakuPvmKaytossa = false;
  bool FTulostaTyosuhde = false;
  bool FTulostaTASHuom = false;
};

class TVakriPerusListaTuloste : public TVakriPerusTaulukkoTuloste {
 public:
  TVakriPerusListaTuloste();
  ~TVakriPerusListaTuloste() override;

  void LueValintaLomake() override;
  void Tulosta() override;

  const std::vector<bool>& Tulostettavat() const { return FTulostettavat; }
  TSafeTList* OmatValitutOliot() const { return FOmatValitutOliot.get(); }

 protected:
  std::vector<bool> FTulostettavat;
  bool FTyomaaratTuloste = false;

 private:
  std::unique_ptr<TSafeTList> FOmatValitutOliot;
};

// Runs Toiminto with the timetabling update timer switched off and switches
// it back on afterwards, also when Toiminto fails.
void IlmanPaivityksia(const std::function<void()>& Toiminto);
