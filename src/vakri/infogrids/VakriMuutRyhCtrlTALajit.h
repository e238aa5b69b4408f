// The work-time type grids (column family 1900): a teacher's working time
// by work-time type and mode against its targets, and the columns that show
// the work-time type and mode of bars, placement types and groups.
#pragma once

#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkkiInfo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"

// Work-time mode codes and their choice positions: the choice editor
// reports "1".."3" for the three modes (no empty choice), stored as 1, 2, 4.
int TAMoodiValinnasta(const QString& Data);
// The three mode names in choice order.
void LisaaTAMoodiVaihtoehdot(TSafeStringList* Lista);

class TTALajiTiedotCtrl : public TResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TTALajiTiedotCtrl)
  explicit TTALajiTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateMenus() override;
  void CreateSarakkeet(const QString& Nakyvat) override;
  TColor GetTekstiVari(TObject* Olio) override;
  TColor GetTaustaVari(TObject* Olio) override;
};

// One teacher's work-time types for looking (the list window of a teacher).
class TNaytaTALajiTiedotCtrl : public TNaytaTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TNaytaTALajiTiedotCtrl)
  explicit TNaytaTALajiTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateMenus() override;
  void CreateNaytaSarakkeet() override;
  TColor GetTekstiVari(TObject* Olio) override;
  TColor GetTaustaVari(TObject* Olio) override;
};

// How a work-time type grid builds its columns: the editable grid shows
// all of them, the display grid leaves out the teacher and superior
// columns and edits nothing.
void LuoTALajiSarakkeet(TResTiedotCtrl* Grid, bool Muokattava);
// Another school's work-time type: faded in both grids.
bool ToisenKoulunTALaji(TObject* Olio);

// The work-time type of a bar, or of the bars of its chain.
class TPalkinTALajiSarake : public TPalkinInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinTALajiSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
};

// The work-time mode of a bar, or of the bars of its chain.
class TPalkinTAMoodiSarake : public TPalkinInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinTAMoodiSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
};

// "Työn luonne" of placement types, groups and other work.
class TTAMoodiSarake : public TValintaListaSarake {
 public:
  RYH_SARAKE_KOPIO(TTAMoodiSarake)
  bool MassaMuokattava() const override { return true; }
  TTAMoodiSarake();
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
  int GetRealIndex(const QString& Data) override;
  // Only an object of one mode offers the choices.
  bool NaytaVaihtoehdot() override;
  TColor TekstiVari(TObject* Olio) override;
};
