// The grids of the course-tray optimisation window: the courses and the
// bars an optimisation problem will contain.
#pragma once

#include <vector>

#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"

class TOptimoiTiedotCtrl : public TResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TOptimoiTiedotCtrl)
  explicit TOptimoiTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateMenus() override;
  TMenuItem* PoistaOptimoitavaMenu() const { return FPoista; }
  // The delete command: the window takes the selected rows out.
  TNotifyEvent OnPoista;

 private:
  TMenuItem* FPoista = nullptr;
};

class TOptimoiPalkitTiedotCtrl : public TOptimoiTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TOptimoiPalkitTiedotCtrl)
  using TOptimoiTiedotCtrl::TOptimoiTiedotCtrl;
  void CreatePalkkiSarakkeet();
};

class TPalkkejaSarake;

class TOptimoiKurssitTiedotCtrl : public TOptimoiTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TOptimoiKurssitTiedotCtrl)
  explicit TOptimoiKurssitTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateKurssiSarakkeet();
  void Init(TSafeTList* OptimoitavatPalkit);
  TPalkkejaSarake* OptimoitaviaSarake() const { return FOptimoitaviaSarake; }

 private:
  TPalkkejaSarake* FOptimoitaviaSarake = nullptr;
};

class TKurssiCaptionSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKurssiCaptionSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
};

// The weekly hours of the head of the bar's chain.
class TPalkinVvtSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinVvtSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
};

// How many of the bars to optimise hold the row's object; the bars are
// kept by index and looked up each time.
class TPalkkejaSarake : public TNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkkejaSarake)
  void AddPalkit(TSafeTList* Palkit);
  int GetIntSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  void PaintSumma() override { PaintNumSumma(); }

 private:
  std::vector<uint32_t> FPalkitIdxArray;
};
