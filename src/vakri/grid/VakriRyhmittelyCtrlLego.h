// The lego column of the grouping grid: one narrow slot per student of a
// class on each chain row, coloured by how the student relates to the
// chain; a click toggles the student in the side panel's choice grid.
#pragma once

#include <QString>

#include "vakri/grid/VakriRyhmittelyCtrlSarake.h"

class TLuokka;
class TOppilas;
class TResurssi;
class TPalkkiKetju;

class TLegoSarake : public TRyhSarake {
 public:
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
  void PaintOlio(TObject* Olio) override;
  QString HintText(TObject* Olio) override;

  // The colour of student S's slot on a chain row (before the row's
  // selection and highlight shades).
  TColor SlotinVari(TPalkkiKetju* Ketju, TOppilas* S, bool Valittu);

 private:
  TColor PaallekkaisyysVari(TOppilas* S, TResurssi* R, TColor C);
  TColor ValintaVari(TOppilas* S);
  bool ValintaMoodi() const;

  int FLegoLeveys = 6;
  TLuokka* FLuokka = nullptr;
};
