// Grids whose rows are lesson bars: the common base of the bar display
// grids (the lesson editor opened on the chosen bars), the bars of one
// group or other-work item with the group commands of the grouping
// window, and the bars of a lunch shift; and the date and workload
// columns of bar rows.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/model/VakriBaseFwd.h"

class TJakso;
class TJaksoJarj;
class TMenuItem;
class TPalkki;
class TVakriBaseClass;

using TVakriGetOlioEvent = std::function<TVakriBaseClass*(TObject* Sender)>;

// The base of the display grids of bars: "Ominaisuudet..." opens the
// lesson editor for the chosen bars.
class TNaytaCustomPalkitTiedotCtrl : public TNaytaTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TNaytaCustomPalkitTiedotCtrl)
  explicit TNaytaCustomPalkitTiedotCtrl(TComponent* AOwner = nullptr);

  // A separator and "Ominaisuudet...", which the grid's OnOpenEditor runs too.
  void LisaaOminaisuudetMenu();
  void MenuPopup(TObject* Sender) override;
  void AvaaOminaisuudet(TObject* Sender);

  bool Single() const { return FSingle; }
  // Passed on to every bar info column (their single-bar mode).
  void SetSingle(bool Value);
  TMenuItem* OminaisuudetMenu() const { return FOminaisuudetMenu; }
  bool HuomautaIfNotIdentical() const { return FHuomautaIfNotIdentical; }
  // The ordering target handed to the editor; empty: the grid's group or
  // the open editor's.
  TVakriGetOlioEvent OnGetJarjKohde;

 protected:
  // The head bar the editor would open on: the single selected row's, else
  // the highlighted row's; nullptr for none.
  TPalkki* AvattavaPalkki();

 private:
  bool FSingle = true;
  TMenuItem* FOminaisuudetMenu = nullptr;
};

// The bars of one group, or of one other-work item, with the group
// commands of the grouping window.
class TNaytaRyhmanPalkitTiedotCtrl : public TNaytaCustomPalkitTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TNaytaRyhmanPalkitTiedotCtrl)
  explicit TNaytaRyhmanPalkitTiedotCtrl(TComponent* AOwner = nullptr);

  void CreateMenus() override;
  void MenuPopup(TObject* Sender) override;
  void CreateNaytaSarakkeet() override;

  bool IsMuutaTyota() const { return FIsMuutaTyota; }
  void SetIsMuutaTyota(bool Value) { FIsMuutaTyota = Value; }

  void YhdistaClick(TObject* Sender);
  void IrrotaTuntejaClick(TObject* Sender);
  void MuutaKestoaClick(TObject* Sender);
  void PoistaNegativeClick(TObject* Sender);

  TMenuItem* YhdistaMenu() const { return FYhdistaMenu; }
  TMenuItem* IrrotaTuntejaMenu() const { return FIrrotaTuntejaMenu; }
  TMenuItem* MuutaKestoaMenu() const { return FMuutaKestoa; }
  TMenuItem* PoistaNegativeMenu() const { return FPoistaNegative; }

  // The head of the single selected bar's chain (S) and of the highlighted
  // row's (H); nullptr for none.
  TPalkki* ValittuPalkki();
  TPalkki* KorostettuPalkki();

 private:
  // A column looked up under Nro in the editable grid's layout; ByPaikka
  // takes the stored position, else it goes after those before it.
  TRyhSarake* LisaaPalkkiSarake(TRyhSarake* Sarake, int Nro, const QString& Caption, int Oletus, bool ByPaikka);
  TRyhSarake* LisaaLoppuun(TRyhSarake* Sarake, const QString& Caption, int Leveys, bool Skaalaa = true);

  bool FIsMuutaTyota = false;
  TMenuItem* FYhdistaMenu = nullptr;
  TMenuItem* FIrrotaTuntejaMenu = nullptr;
  TMenuItem* FMuutaKestoa = nullptr;
  TMenuItem* FPoistaNegative = nullptr;
};

// The bars of a lunch shift.
class TPalkkiTiedotCtrl : public TResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TPalkkiTiedotCtrl)
  explicit TPalkkiTiedotCtrl(TComponent* AOwner = nullptr);

  void CreateMenus() override;
  // Called by the lunch-shift window once the school is set.
  void CreatePalkkiSarakkeet();
  void NaytaOppilaatClick(TObject* Sender);
  TMenuItem* NaytaOppilaatMenu() const { return FNaytaOppilaat; }

 private:
  TMenuItem* FNaytaOppilaat = nullptr;
};

// ---- bar columns

// The days of the chain head: its placement's, else its period's.
class TPalkinSijoitusPvmSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinSijoitusPvmSarake)
  TPalkinSijoitusPvmSarake();
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override { return GetInfo(Olio); }
  int GetIntSisalto(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
};

// The teachers' workload of the bar's chain, in minutes shown as hours.
class TPalkinTyomaaraSarake : public TAikaInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinTyomaaraSarake)
  int GetIntSisalto(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  void PaintSumma() override { PaintAikaSumma(); }
};
