// The lego column of the grouping grid: one narrow slot per student of a
// class on each chain row, coloured by how the student relates to the
// chain; a click toggles the student in the side panel's choice grid.
#pragma once

#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "vakri/grid/VakriRyhmittelyCtrlSarake.h"
#include "vakri/model/VakriViite.h"

class TLuokka;
class TKurssi;
class TRyhma;
class TOppilas;
class TResurssi;
class TPalkkiKetju;

class TLegoSarake : public TRyhSarake {
 public:
  RYH_SARAKE_KOPIO(TLegoSarake)
  TLegoSarake();

  int LegoLeveys() const { return FLegoLeveys; }
  void SetLegoLeveys(int Value) { FLegoLeveys = Value; }
  TLuokka* Luokka() const { return FLuokka; }
  void SetLuokka(TLuokka* Value) { FLuokka = Value; }
  // The class's student count, at least 1.
  int OppilasLkm() const;
  void LaskeLeveys();
  // The student whose slot holds X (from the column's left edge).
  TOppilas* EtsiOppilas(int X) const;

  void SetWidth(int Value) override;
  void SetParent(TCustomRyhCtrl* Value) override;
  QString GetStrSisalto(TObject* Olio) override;
  void HandleClick(int X, int Y) override;
  bool AlwaysShowHint(TObject*) override { return true; }
  bool OtsikkoKeskella() const override { return true; }
  void PaintOlio(TObject* Olio) override;
  QString HintText(TObject* Olio) override;

  // The colour of student S's slot on a chain row (before the row's
  // selection and highlight shades).
  TColor SlotinVari(TPalkkiKetju* Ketju, TOppilas* S, bool Valittu);

 private:
  TColor PaallekkaisyysVari(TOppilas* S, TResurssi* R, TColor C);
  TColor ValintaVari(TOppilas* S);
  bool ValintaMoodi() const;

  // The slots of the class's students that a group holds or a course's
  // choices name, kept while the school is unchanged: a row then asks the
  // exact colour only of the students its chain may concern.
  using TPaikkaBitit = std::vector<uint64_t>;
  void PaivitaValimuisti();
  const TPaikkaBitit& RyhmanPaikat(TRyhma* Ryhma);
  const TPaikkaBitit& KurssinPaikat(TKurssi* Kurssi);
  void Merkitse(TPaikkaBitit& Bitit, const void* Olio) const;

  int FLegoLeveys = 6;
  TVakriViite<TLuokka> FLuokka;
  uint64_t FSukupolvi = UINT64_MAX;
  TVakriViite<TLuokka> FValimuistiLuokka;
  int FValimuistiLkm = -1;
  std::unordered_map<const void*, int> FPaikat;
  std::unordered_map<const void*, TPaikkaBitit> FRyhmaBitit;
  std::unordered_map<const void*, TPaikkaBitit> FKurssiBitit;
};
