// One teacher's workload as the registry's workload card holds it: the
// planned, annual, actual and overtime figures, the teaching weeks and
// three row tables (billing identifiers, lesson chains, work-time types)
// whose columns become the card's multi-value fields.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "platform/Object.h"

class TCustomMulti;
class TCustomSummaLaskija;
class TOpettaja;
class TSafeTList;
class TTuntimaaraJako;
class TVakriKoulu;

// Two decimals with a decimal comma; the empty text for zero.
QString DecimalCommaText(double Value);
// Minutes as decimal hours ("01,50"); the empty text for zero.
QString TyomaaraTunnit(int32_t Minuutit);

class TTyomaaraJako : public TObject {
 public:
  TTyomaaraJako() { Clear(); }
  void Clear();

  int32_t Yhteensa = 0;
  int32_t Opetus = 0;
  int32_t MuuTyo = 0;
  int32_t Sidottu = 0;
  int32_t Sitomaton = 0;
  int32_t Saantelematon = 0;
  double Vvt = 0;
  double Prosentit = 0;
};

class TTyomaaratSelkarseenTiedot : public TObject {
 public:
  // Nothing is owned; Huojennukset and TyoaikaLajiJako may be nullptr.
  TTyomaaratSelkarseenTiedot(TVakriKoulu* Koulu, TOpettaja* Opettaja, TTuntimaaraJako* Huojennukset,
                             TCustomSummaLaskija* TyoaikaLajiJako, TCustomSummaLaskija* TyomaaraJako,
                             TSafeTList* TyomaaraRivit);
  ~TTyomaaratSelkarseenTiedot() override;
  TTyomaaratSelkarseenTiedot(const TTyomaaratSelkarseenTiedot&) = delete;
  TTyomaaratSelkarseenTiedot& operator=(const TTyomaaratSelkarseenTiedot&) = delete;

  // False (nothing computed) without a teacher or a workload calculator.
  // SiirraSuunnitelma: the work plan (planned, annual and overtime too);
  // otherwise only the actual figures and the rows.
  bool Populate(bool SiirraSuunnitelma);

  double Viikot() const { return FViikot; }
  TTyomaaraJako Suunniteltu;
  TTyomaaraJako Vuotuoinen;
  TTyomaaraJako Toteutunut;
  TTyomaaraJako Ylitunnit;
  std::array<std::unique_ptr<TCustomMulti>, 10> LasTunMulti;
  std::array<std::unique_ptr<TCustomMulti>, 14> RyhmatMulti;
  std::array<std::unique_ptr<TCustomMulti>, 9> TALajiMulti;

 private:
  void TaytaRyhmat();
  void TaytaLaskutunnisteet();
  void TaytaTALajit();
  // Weekly hours and a share of the actual total; 0 where they divide by 0.
  double Vvt(int32_t Minuutit) const;
  double Prosentit(int32_t Minuutit) const;

  TVakriKoulu* FKoulu;
  TOpettaja* FOpettaja;
  TTuntimaaraJako* FHuojennukset;
  TCustomSummaLaskija* FTyoaikaLajiJako;
  TCustomSummaLaskija* FTyomaaraJako;
  TSafeTList* FTyomaaraRivit;
  double FViikot = 0;
};
