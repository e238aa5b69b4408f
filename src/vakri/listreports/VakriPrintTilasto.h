// The statistics report: the hour frame, group sizes and use and fill rates
// that the statistics window computed, as totals tables on one continuous
// table. It computes nothing itself and owns none of its calculators.
#pragma once

#include <cstdint>

#include "vakri/reports/VakriPrintTaulukko.h"

class TCustomSummaLaskija;
class TSimpleSummaLaskija;
class TKeskiarvoSummaLaskija;

class TVakriTilastoTuloste : public TVakriPerusTaulukkoTuloste {
 public:
  TVakriTilastoTuloste();

  void TaytaTulostettavat() override;
  void LueRastitetut() override;
  void TulostaSivunOtsikko() override;
  void Tulosta() override;
  void TulostaRunko() override;

  TSimpleSummaLaskija* TuntiKehysLaskija = nullptr;
  TSimpleSummaLaskija* TuntiKehysLkLaskija = nullptr;
  TSimpleSummaLaskija* TuntiKehysAsteLaskija = nullptr;
  TCustomSummaLaskija* TuntiKehysOpettajatLaskija = nullptr;
  TKeskiarvoSummaLaskija* RyhmaKokoLaskija = nullptr;
  TKeskiarvoSummaLaskija* RyhmaKokoTyypitLaskija = nullptr;
  TKeskiarvoSummaLaskija* RyhmaKokoAsteetLaskija = nullptr;
  TKeskiarvoSummaLaskija* RyhmaKokoOpettajatLaskija = nullptr;
  TKeskiarvoSummaLaskija* KayttoAsteLaskija = nullptr;
  TKeskiarvoSummaLaskija* TayttoAsteLaskija = nullptr;

  int32_t TilastoLoppuu() const { return FLoppuu; }
  void SetTilastoLoppuu(int32_t Value) { FLoppuu = Value; }
  int32_t TilastoAlkaa() const { return FAlkaa; }
  void SetTilastoAlkaa(int32_t Value) { FAlkaa = Value; }

 private:
  int32_t FLoppuu = 0;
  int32_t FAlkaa = 0;
};
