// The changes and additions to the applicants of the joint application's
// post-selection, as a fixed-width file of 127 characters a line, chosen by
// the application year and term.
#pragma once

#include <QString>
#include <cstdint>

#include "registry/national/siirto.h"

class TComboBox;
class TEdit;
class TGroupBox;

class TJalkivalSiirto : public TCustomSiirto {
 public:
  TJalkivalSiirto();

  void TulostaLoppu(TTulostusTauluSelkar* Taulu) override;
  QString GetOhje() override;
  int32_t MaxRiviPituus() override;
  void AlustaForm() override;
  void Hae() override;
  QString RakennaRivi(int32_t kortti) override;
  void Siirra() override;

  // Taken from the selector when the dialog has one.
  const QString& HakuVuosi() const { return FHakuVuosi; }
  void SetHakuVuosi(const QString& Value) { FHakuVuosi = Value; }
  const QString& HakuKausi() const { return FHakuKausi; }
  void SetHakuKausi(const QString& Value) { FHakuKausi = Value; }
  TEdit* JalkiVuosi() const { return FJalkiVuosi; }
  TComboBox* JalkiKausi() const { return FJalkiKausi; }

  // The selector's proposal on day Tanaan: the application year and term.
  static void Ehdotus(TDateTime Tanaan, int32_t& Vuosi, bool& Kevat);

 private:
  QString FAlueKoodi;
  QString FKouluKoodi;
  QString FHakuVuosi;
  QString FHakuKausi;
  TGroupBox* FJalkiAikaFrame = nullptr;
  TEdit* FJalkiVuosi = nullptr;
  TComboBox* FJalkiKausi = nullptr;
  // The typed year was refused: the run stops without a result.
  bool FVuosiHylatty = false;
};
