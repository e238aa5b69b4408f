// The printout of chosen web forms from the forms register's window: for
// each form a box of its basic data and then its definition as rows, the
// field list (mode 1) or all data (mode 2), each form from a new page.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Object.h"

class TCustomForm;
class THenkEditIsanta;
class TKanta;
class TLomakeEditori;
class TRekKortti;
class TTulostusTauluSelkar;

class TLomakeTulostaja : public TObject {
 public:
  TLomakeTulostaja();
  ~TLomakeTulostaja() override;

  // The window whose name list gives the forms.
  THenkEditIsanta* RekRuutu() const { return FRekRuutu; }
  void SetRekRuutu(THenkEditIsanta* Value);
  TTulostusTauluSelkar* TulTaulu() const { return FTaulu.get(); }
  // The window's editor turns definitions into rows; it shows the same
  // form afterwards.
  TLomakeEditori* Editori() const { return FEditori; }
  void SetEditori(TLomakeEditori* Value) { FEditori = Value; }
  // 1 the field list, 2 all data.
  int32_t Moodi() const { return FMode; }
  void SetMoodi(int32_t Value) { FMode = Value; }
  // Asks the forms and the output, then prints; false when nothing was.
  bool Tulosta();

  // The print dialog with the window's forms, the selected ones checked.
  void ShowPrintDialog(TObject* Sender);
  const std::vector<int32_t>& Valitut() const { return FValitut; }

 private:
  void LuoTaulu();
  void CollectValitut();
  void AddHeader();
  void AddContent();
  void AddPerustiedot(TRekKortti& Kortti, bool Ensimmainen);
  void CloseBlock();
  int32_t Rivi(const QString& Otsikko, const QString& Arvo, bool Kasvaa, uint8_t OtsikkoReuna = 8,
               uint8_t ArvoReuna = 2);

  THenkEditIsanta* FRekRuutu = nullptr;
  std::unique_ptr<TTulostusTauluSelkar> FTaulu;
  std::vector<int32_t> FKortit;
  std::vector<int32_t> FValitut;
  TLomakeEditori* FEditori = nullptr;
  int32_t FMode = 0;
  TKanta* FLomakkeet = nullptr;
  int32_t FRivi = 1;
  int32_t FBlokinAlku = -1;
  bool FTulostettu = false;
};
