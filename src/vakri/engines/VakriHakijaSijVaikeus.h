// The bars of a target still to place in a period, as chains measured by
// how much room is left for them on the placement grid: free lessons
// weighted by day, days with room and a combined figure. Also which chains
// could go to each grid lesson and how many of the target's students are
// already busy then.
#pragma once

#include <cstdint>
#include <memory>

#include "Utils/SafeStringList.h"
#include "platform/DateTime.h"
#include "vakri/engines/VakriHakija.h"

class TPalkkiKetju;

class TSijVaikeusHaku : public TVakriHaku {
 public:
  TSijVaikeusHaku();
  ~TSijVaikeusHaku() override;

  // 0 or an index without a grid: the school's default grid.
  uint32_t GridIdx() const { return FGridIdx; }
  void SetGridIdx(uint32_t Value) { FGridIdx = Value; }
  uint32_t SijoitusJaksoIdx() const { return FSijJaksoIdx; }
  void SetSijoitusJaksoIdx(uint32_t Value) { FSijJaksoIdx = Value; }
  TVakriSijoitteluMoodi SijoitteluMoodi() const { return FSijoitteluMoodi; }
  void SetSijoitteluMoodi(TVakriSijoitteluMoodi Value) { FSijoitteluMoodi = Value; }
  // One entry per real grid lesson of the period's weekdays; nullptr
  // before the first run with a grid.
  TSafeObjectList* Mahdollisuudet() const { return FMahdollisuudet.get(); }
  TDateTime PiilotusPvm() const { return FPiilotusPvm; }
  void SetPiilotusPvm(TDateTime Value) { FPiilotusPvm = Value; }
  bool HuomioiTayttoAsteet() const { return FHuomioiTayttoAsteet; }
  void SetHuomioiTayttoAsteet(bool Value) { FHuomioiTayttoAsteet = Value; }
  bool MyosMuutJJarj() const { return FMyosMuutJJarj; }
  void SetMyosMuutJJarj(bool Value) { FMyosMuutJJarj = Value; }
  // Grid lessons free for at least one chain that holds the target.
  int32_t VapaitaTunteja() const { return FVapaitaTunteja; }
  // The grid of the last run.
  TSijGrid* Grid() const { return FGrid; }

  void Tyhjenna() override;
  void Hae() override;

  // The school's placements of the objects (the target first) on the dates,
  // as one search of the school would give them. That search tests each
  // placed chain against every object until one matches; here it is asked
  // chain by chain, only of the chains holding one of the objects and only
  // with the objects that chain holds. A target that is neither a resource
  // nor a class is searched for as such.
  static void HaeKoulunSijoitukset(TVakriKoulu* Koulu, TVakriBaseClass* Kohde, TSafeTList* Etsittavat,
                                   TSafeTList* Tulos, const TPvmArray& Paivat, TDateTime PiilotusPvm);

 private:
  bool JaetutResurssit(TPalkki* Palkki, TSafeTList* Lista);
  int32_t VertaaEtsittavaRes(void* Item) const;
  void LaskeSijoitusVaikeus(TPalkkiKetju* Ketju);
  int32_t LaskeVapaatMahdollisuudet(int32_t Alkaa, int32_t Loppuu, int32_t Paiva);
  TPalkki* EtsiReunatunti(int32_t Alku, int32_t Suunta, bool VainEnsimmainen);
  void LaskeTayttoAsteet(TVakriBaseClass* Kohde);

  uint32_t FGridIdx = 0;
  uint32_t FSijJaksoIdx = 0;
  TVakriSijoitteluMoodi FSijoitteluMoodi = smSijoittamatta;
  TSijGrid* FGrid = nullptr;
  // Placements blocking the chain being measured, by day column, start
  // and end.
  std::unique_ptr<TSafeTList> FPaallekkaisyydet;
  // Placements of the target and of the result bars' resources, also in
  // the other schools.
  std::unique_ptr<TSafeTList> FSijoitukset;
  TVakriBaseClass* FEtsittavaRes = nullptr;
  int32_t FMinTuntikoko = 30;
  std::unique_ptr<TSafeObjectList> FMahdollisuudet;
  TDateTime FPiilotusPvm = 0;
  bool FHuomioiTayttoAsteet = false;
  bool FMyosMuutJJarj = false;
  int32_t FVapaitaTunteja = 0;
  // While one chain is measured.
  TVakriBaseClass* FKohde = nullptr;
  TPalkkiKetju* FMitattava = nullptr;
  int32_t FMitattavaPaiva = 0;
};
