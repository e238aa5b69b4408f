// The list-report printer of a register window: prints a stored list
// definition (kind "list") of the window's register. Only what the
// registry printout's routines call of it; the list layout grows here with
// the summaries.
#pragma once

#include <cstdint>

class TCustomRekRuutu;
class TKanta;

class TListaTulostaja {
 public:
  TListaTulostaja();
  virtual ~TListaTulostaja();
  TListaTulostaja(const TListaTulostaja&) = delete;
  TListaTulostaja& operator=(const TListaTulostaja&) = delete;

  TCustomRekRuutu* RekRuutu() const { return FRekRuutu; }
  void SetRekRuutu(TCustomRekRuutu* Value) { FRekRuutu = Value; }
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  int32_t Tuloste() const { return FTuloste; }

  // Loads definition Numero of the register's ".tul" register.
  virtual void LoadTuloste(int32_t Numero) { FTuloste = Numero; }
  virtual void Tulosta() {}

 private:
  TCustomRekRuutu* FRekRuutu = nullptr;
  TKanta* FKanta = nullptr;
  int32_t FTuloste = 0;
};
