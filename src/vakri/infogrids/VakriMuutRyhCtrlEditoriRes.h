// The lesson editor's per-teacher lesson data grid: what the edited lesson
// counts as for each of its teachers (course or task type, placement type,
// work-time type and mode, billing parts), with overrides kept pending until
// the editor saves the lesson.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/model/VakriViite.h"

class TMenuItem;
class TPalkki;
class TPalkinResurssinTieto;

using TVakriGetPalkkiEvent = std::function<TPalkki*(TObject* Resurssi)>;

class TNaytaEditoriResurssienTiedotCtrl : public TNaytaTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TNaytaEditoriResurssienTiedotCtrl)
  explicit TNaytaEditoriResurssienTiedotCtrl(TComponent* AOwner = nullptr);
  ~TNaytaEditoriResurssienTiedotCtrl() override;

  void CreateNaytaSarakkeet() override;
  void CreateMenus() override;
  void MenuPopup(TObject* Sender) override;
  uint8_t LaskutunnisteOsat() override;
  void MuutaLaskutunnisteet(TObject* Sender) override;

  // Pending records, at most one per teacher, ascending by the teacher's
  // index; never one equal to the stored state.
  TSafeTList* Tiedot() const { return FTiedot.get(); }
  bool Muutoksia() const { return FTiedot->Count() > 0; }
  void TyhjaaTiedot();
  // The edit event: records an override for the row's teacher (all
  // selected teachers when the row is among them).
  bool KirjaaMuutos(TObject* Item, TRyhSarake* Sarake, const QString& NewText);
  void PalkkiVaihtui(TObject* Value);
  void NollaaClick(TObject* Sender);

  // Lookups of the columns.
  TPalkinResurssinTieto* EtsiResurssinTieto(TObject* Olio);
  TPalkki* EtsiResurssinPalkki(TObject* Res);
  // The pending record, else the stored one of the teacher's bar.
  TPalkinResurssinTieto* EfektiivinenTieto(TObject* Res);
  bool ResurssiTyomaariin(TObject* Res);
  QString HaeLaskutunniste(TObject* Olio, uint8_t Osat);

  TRyhSarake* SarakeSlot(int I) const { return FSarake[static_cast<size_t>(I)]; }
  TMenuItem* NollaaMenu() const { return FNollaaMenu; }
  uint32_t EditoriPalkkiIdx() const { return FEditoriPalkkiIdx; }

  TNotifyEvent OnTiedotChange;
  TVakriGetPalkkiEvent OnGetResurssinPalkki;


 private:
  void LisaaJarjestykseen(TPalkinResurssinTieto* Tieto);
  void Muuttui();
  void ValitseTunniste(TObject* Sender);

  uint32_t FEditoriPalkkiIdx = 0;
  TMenuItem* FNollaaMenu = nullptr;
  std::unique_ptr<TSafeTList> FTiedot;
  std::array<TRyhSarake*, 8> FSarake{};
  TPalkinResurssinTieto* FTempTieto = nullptr;
  TVakriViite<TPalkki> FTempPalkki;
  TObject* FTempResurssi = nullptr;
};

// ---- the columns: they read a row's effective data through the grid

class TPalkinResurssinTietoSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinResurssinTietoSarake)
 protected:
  TPalkinResurssinTieto* GetResurssinTieto(TObject* Olio);
  TPalkki* GetResurssinPalkki(TObject* Olio);
  bool GetLasketaanTyomaariin(TObject* Olio);
  TPalkinResurssinTieto* EfektiivinenTieto(TObject* Olio);
};

class TPalkinResurssinValintaTietoSarake : public TValintaListaSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinResurssinValintaTietoSarake)
 protected:
  TPalkinResurssinTieto* GetResurssinTieto(TObject* Olio);
  TPalkki* GetResurssinPalkki(TObject* Olio);
  bool GetLasketaanTyomaariin(TObject* Olio);
  TPalkinResurssinTieto* EfektiivinenTieto(TObject* Olio);
};

class TPalkinResurssinTyyppiSarake : public TPalkinResurssinTietoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinResurssinTyyppiSarake)
  explicit TPalkinResurssinTyyppiSarake(uint8_t OlioTyyppi = 90);
  uint8_t OlioTyyppi() const { return FOlioTyyppi; }
  TSafeStringList* GetVaihtoehdot() override;
  TSafeStringList* GetPickerVaihtoehdot() override { return GetVaihtoehdot(); }
  QString GetEditTieto() override;
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
  TColor TekstiVari(TObject* Olio) override;
  // The type of this kind the row counts as: the override, else the bar's.
  TVakriTyypitys* Tyyppi(TObject* Olio, bool& Ohitettu);

 private:
  uint8_t FOlioTyyppi;
};

class TPalkinResurssinTunnisteSarake : public TPalkinResurssinTietoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinResurssinTunnisteSarake)
  explicit TPalkinResurssinTunnisteSarake(TVakriLaskuTunnisteOsa Osa = kp);
  TVakriLaskuTunnisteOsa Osa() const { return FOsa; }
  QString TunnisteTeksti(TObject* Olio, const QString& Erotin, bool Osuudet);
  QString GetEditTieto() override;
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
  QString HintText(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;

 private:
  TVakriLaskuTunnisteOsa FOsa;
};

class TPalkinResurssinTALajiSarake : public TPalkinResurssinTietoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinResurssinTALajiSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
};

class TPalkinResurssinTAMoodiSarake : public TPalkinResurssinValintaTietoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinResurssinTAMoodiSarake)
  TPalkinResurssinTAMoodiSarake();
  int GetRealIndex(const QString& Data) override;
  bool NaytaVaihtoehdot() override;
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
  QString GetEditTieto() override;
  TColor TekstiVari(TObject* Olio) override;
};
