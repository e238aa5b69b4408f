// The printouts of one web form: its field list (mode 1) or all its data
// (mode 2), made from the form register's window and its form editor.
#pragma once

#include <cstdint>

#include "platform/Object.h"

class TCustomRekRuutu;
class TLomakeEditori;

class TLomakeTulostaja : public TObject {
 public:
  TLomakeTulostaja() = default;

  TCustomRekRuutu* RekRuutu() const { return FRekRuutu; }
  void SetRekRuutu(TCustomRekRuutu* Value) { FRekRuutu = Value; }
  TLomakeEditori* Editori() const { return FEditori; }
  void SetEditori(TLomakeEditori* Value) { FEditori = Value; }
  // 1 the field list, 2 all data.
  int32_t Moodi() const { return FMoodi; }
  void SetMoodi(int32_t Value) { FMoodi = Value; }
  // Prints the form; false when nothing was printed. The printouts are
  // laid out by the editor's pages; the text form prints nothing yet.
  bool Tulosta();

 private:
  TCustomRekRuutu* FRekRuutu = nullptr;
  TLomakeEditori* FEditori = nullptr;
  int32_t FMoodi = 1;
};
