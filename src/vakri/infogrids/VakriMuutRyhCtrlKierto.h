// The positions of a rotating-lesson scheme (column family 2000) with
// their rename command, and the position column of the group and bar grids.
#pragma once

#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"

class TKiertoTuntiPositio;

class TKiertoTuntiKaavioCtrl : public TResTiedotCtrl {
 public:
  explicit TKiertoTuntiKaavioCtrl(TComponent* AOwner = nullptr);
  void CreateMenus() override;
  void MenuPopup(TObject* Sender) override;
  void CreateSarakkeet(const QString& Nakyvat) override;
  // Asks the selected position's new name and sends it.
  void MuutaNimiClick(TObject* Sender);
  TMenuItem* MuutaNimi() const { return FMuutaNimi; }

 private:
  TMenuItem* FMuutaNimi = nullptr;
};

class TKiertoTuntiPositioCaptionSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKiertoTuntiPositioCaptionSarake)
  TKiertoTuntiPositioCaptionSarake();
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
};

class TKiertoTuntiPositioVvtSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKiertoTuntiPositioVvtSarake)
  TKiertoTuntiPositioVvtSarake();
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
};

class TKiertoTuntiPositioPaikatSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKiertoTuntiPositioPaikatSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
};

// The position a group, bar or bar chain belongs to.
class TKiertoTuntiPositioSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKiertoTuntiPositioSarake)
  bool MassaMuokattava() const override { return true; }
  static TKiertoTuntiPositio* Positio(TObject* Olio);
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
  QString HintText(TObject* Olio) override;
  bool AlwaysShowHint(TObject*) override { return true; }
  TSafeStringList* GetVaihtoehdot() override;
  QString GetEditTieto() override;
};
