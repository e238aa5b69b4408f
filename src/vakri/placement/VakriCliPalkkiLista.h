// The lists beside the placement grid: the bar chains still to place
// (TCustomPalkkiLista), the placement types with which time is reserved
// (TVarausLista) and the placed bars that lack a teacher or a room
// (TTyhjatResLista). The placement window fills their rows; the grid drags
// the chosen row of the shown list into the timetable.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "vakri/grid/VakriRyhmittelyCtrl.h"
#include "vakri/model/VakriViite.h"

class TJakso;
class TMenuItem;
class TPalkki;
class TPalkkiKetju;
class TSafeStringList;
class TSijGrid;
class TSijoitettuSarake;
class TSijoittamattaSarake;
class TVarausTuntejaSarake;
class TVarausTALajiSarake;
class TVarausTAMoodiSarake;
class TKetjuTyhjatResCaptionSarake;

class TCustomPalkkiLista : public TCustomRyhCtrl {
 public:
  RYH_CTRL_KOPIO(TCustomPalkkiLista)
  explicit TCustomPalkkiLista(TComponent* AOwner = nullptr);
  ~TCustomPalkkiLista() override;

  // Columns and menu, once.
  void Init();
  virtual void CreateSarakkeet(TSafeStringList* Nakyvat);

  // ---- what the placement grid asks of the shown list
  // A row is chosen (a bar is being dragged in from the list).
  bool IsValittuRivi() const;
  void ClearValittuRivi();
  // The bar of every row, in row order.
  std::vector<TPalkki*> RivienPalkit() const;
  // The rows' bars that fit the span painted in the grid (filled and
  // cleared by the grid).
  std::vector<TPalkki*> FSijMahdollisuudet;
  bool SijMahdollinen(TObject* Rivi) const;
  // The grid asks for it while it paints itself: the list paints later.
  void Repaint() { Invalidate(); }

  // The chain of a row (nullptr for the reservation list's rows).
  static TPalkkiKetju* RivinKetju(TObject* Rivi);
  // The bar the row's commands act on: the row's bar of the selected row,
  // else of the highlighted row.
  TPalkki* KomennonPalkki();
  TObject* KomennonRivi();

  TSijGrid* SijoitusGrid() const { return FSijoitusGrid; }
  void SetSijoitusGrid(TSijGrid* Value);
  TJakso* SijoitusJakso() const { return FSijoitusJakso; }
  void SetSijoitusJakso(TJakso* Value);
  int32_t VapaitaTunteja() const { return FVapaitaTunteja; }
  void SetVapaitaTunteja(int32_t Value);
  TSijoittamattaSarake* TuntiSarake() const { return FTuntiSarake; }
  TSijoitettuSarake* SijoitettuSarake() const { return FSijoitettuSarake; }

  // ---- overridden operations of the grid
  TColor GetTekstiVari(TObject* Olio) override;
  void MenuPopup(TObject* Sender) override;
  void CreateMenus() override;
  void SetValitutOliotBuffer(const QByteArray& Buffer) override;
  TSafeStringList* ValittavatSarakkeet(const QString& Naytettavat) override;
  void TyhjaaSarakkeet() override;

  // ---- the command items
  TMenuItem *FSijoitaPositioonMenu = nullptr, *FOminaisuudetMenu = nullptr, *FNaytaOppilaatMenu = nullptr,
            *FNaytaOpettajaMenu = nullptr, *FNaytaPalkinJaksoMenu = nullptr, *FNaytaHuoneMenu = nullptr,
            *FNaytaLuokkaMenu = nullptr, *FYhdistaTarjMenu = nullptr, *FIrrotaTuntejaMenu = nullptr,
            *FMuutaKestoaMenu = nullptr, *FSiirraToiseenMenu = nullptr, *FSiirraSeuraavaanMenu = nullptr,
            *FYhdistaMenu = nullptr, *FPoistaNegativeMenu = nullptr, *FJaaKahteenMenu = nullptr,
            *FAvaaSelkarRekMenu = nullptr, *FAvaaSelkarArvRekMenu = nullptr;

  // ---- events raised to the host
  TNotifyEvent OnSijoitaPositioonClick;
  TNotifyEvent OnOminaisuudetClick;
  TNotifyEvent OnAvaaLukkariClick;
  TNotifyEvent OnYhdistaTarjClick;
  TNotifyEvent OnSiirraToiseenClick;
  TNotifyEvent OnSiirryJaksoonClick;
  TNotifyEvent OnAvaaNaytaOppilaatClick;

  // Refills the tray-bar submenu for the bar; returns its item count.
  int TaytaTarjotinMenu(TPalkki* Palkki);

 protected:
  // The submenus of teachers, rooms and classes for the row's chain.
  void TaytaLukkariMenut(TObject* Rivi);
  void OminaisuudetClick(TObject* Sender);
  void AvaaSelkarsessa(bool Arviointi);
  void YhdistaClick();

  TSijoittamattaSarake* FTuntiSarake = nullptr;
  TSijoitettuSarake* FSijoitettuSarake = nullptr;
  TVakriViite<TJakso> FSijoitusJakso;
  TVakriViite<TSijGrid> FSijoitusGrid;
  int32_t FVapaitaTunteja = 0;
};

class TVarausLista : public TCustomPalkkiLista {
 public:
  RYH_CTRL_KOPIO(TVarausLista)
  explicit TVarausLista(TComponent* AOwner = nullptr);

  void CreateSarakkeet(TSafeStringList* Nakyvat) override;
  // No popup menu of its own.
  void CreateMenus() override {}
  TColor GetTekstiVari(TObject* Olio) override;
  // The school's reserved-placement type first, then every type that
  // allows reservations; a vanished selection is cleared.
  void PaivitaLista();

  TVarausTuntejaSarake* TuntejaSarake() const { return FTuntejaSarake; }

 private:
  TVarausTuntejaSarake* FTuntejaSarake = nullptr;
  TVarausTALajiSarake* FTALajiSarake = nullptr;
  TVarausTAMoodiSarake* FTAMoodiSarake = nullptr;
};

class TTyhjatResLista : public TCustomPalkkiLista {
 public:
  RYH_CTRL_KOPIO(TTyhjatResLista)
  explicit TTyhjatResLista(TComponent* AOwner = nullptr);
  ~TTyhjatResLista() override;

  void CreateSarakkeet(TSafeStringList* Nakyvat) override;
  void CreateMenus() override;
  void MenuPopup(TObject* Sender) override;

  // 2 teacher, 3 room, 0 either.
  uint8_t OlioTyyppi() const { return FOlioTyyppi; }
  void SetOlioTyyppi(uint8_t Value);
  TKetjuTyhjatResCaptionSarake* TyhResSarake() const { return FTyhResSarake; }
  // The caption of the first column for a kind.
  static QString TyhjaCaption(uint8_t Tyyppi);

  TMenuItem *FOpettajaTyhjaMenu = nullptr, *FOpetustilaTyhjaMenu = nullptr, *FMolemmatTyhjaMenu = nullptr;
  TNotifyEvent OnHaeTyhjatClick;
  TNotifyEvent OnTulostaTyhjatRes;

 private:
  void TyhjaClick(TMenuItem* Item);
  uint8_t FOlioTyyppi = 2;
  TKetjuTyhjatResCaptionSarake* FTyhResSarake = nullptr;
};
