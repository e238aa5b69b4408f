// The periodisation grid beside the grouping grid: the hours of each of
// the leader's lesson chains in every period of the selected period
// system. It only offers the commands and the editable cells; the grouping
// window carries them out through the events and the grid's edit event.
#pragma once

#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"

class TMenuItem;
class TJaksotusSarake;

// Whether a change to several rows is confirmed first; on at every login to
// a school, off once the user ticks "Älä huomauta massamuutoksesta
// jatkossa" (a per-login option, VakriGlobals).
bool& JaksotusVarmistaMassamuutos();

class TJaksotusCtrl : public TRyhCtrl {
 public:
  // Its column widths are not the layout the display grids store.
  bool TallentaaLeveydet() const override { return false; }
  RYH_CTRL_KOPIO(TJaksotusCtrl)
  explicit TJaksotusCtrl(TComponent* AOwner = nullptr);

  // Appends the columns: the one without a period, then one per period.
  void CreateSarakkeet();
  // The number of period columns (the column count minus one).
  int JaksotCount() const { return SarakeCount() - 1; }
  void ScrollToSelectedJakso();

  void CreateMenus() override;
  void MenuPopup(TObject* Sender) override;
  TColor OnGetSarakeBrushColor(int Index) override;
  TColor OnGetSarakeFontColor(int Index) override;
  void OptimoiSarakeLeveydet(TRyhSarake* Sarake) override;
  void SarakeRightClick(TRyhSarake* Sarake, TObject* Olio, int X, int Y) override;
  bool VarmistaMassamuutos() override;
  bool JaksotusRuudukko() const override { return true; }

  // ---- events (the grouping window answers them)
  // A periodisation command; the sender's tag: 0 to the selected period,
  // 1 evenly, 2 clear, 3 onward from the selected period.
  TNotifyEvent OnTeeJaksotus;
  // A display setting; the sender's tag: 10 equal widths, 11 unperiodised
  // as a sum, 12 sums of the active rows, 13-15 the duration mode.
  TNotifyEvent OnAsetusChange;
  // Every popup: the owner fills the item (caption, visibility, handler).
  TNotifyEvent OnGetAktiivinenKohdeMenu;

  TMenuItem* MenuValitulle() const { return FMenuValitulle; }
  TMenuItem* MenuTasaisesti() const { return FMenuTasaisesti; }
  TMenuItem* MenuEteenpain() const { return FMenuEteenpain; }
  TMenuItem* MenuNollaa() const { return FMenuNollaa; }
  TMenuItem* MenuIdenttisetSarLeveydet() const { return FMenuIdenttisetSarLeveydet; }
  TMenuItem* MenuKestoMoodi() const { return FMenuKestoMoodi; }
  TMenuItem* MenuKestoVvt() const { return FMenuKestoVvt; }
  TMenuItem* MenuKestoTuokio() const { return FMenuKestoTuokio; }
  TMenuItem* MenuKestoTunnit() const { return FMenuKestoTunnit; }
  TMenuItem* MenuOldJaksotusMode() const { return FMenuOldJaksotusMode; }
  TMenuItem* MenuHuomioiVainKohde() const { return FMenuHuomioiVainKohde; }
  TMenuItem* MenuAktiivinenKohde() const { return FMenuAktiivinenKohde; }

 protected:
  int EditOikeus() const override { return 18; }

 private:
  TJaksotusSarake* LisaaJaksoSarake(TJakso* Jakso);

  TMenuItem* FMenuValitulle = nullptr;
  TMenuItem* FMenuTasaisesti = nullptr;
  TMenuItem* FMenuEteenpain = nullptr;
  TMenuItem* FMenuNollaa = nullptr;
  TMenuItem* FMenuIdenttisetSarLeveydet = nullptr;
  TMenuItem* FMenuKestoMoodi = nullptr;
  TMenuItem* FMenuKestoVvt = nullptr;
  TMenuItem* FMenuKestoTuokio = nullptr;
  TMenuItem* FMenuKestoTunnit = nullptr;
  TMenuItem* FMenuOldJaksotusMode = nullptr;
  TMenuItem* FMenuHuomioiVainKohde = nullptr;
  TMenuItem* FMenuAktiivinenKohde = nullptr;
};
