// The chooser of a period's placements for mass operations (edit, delete,
// lock, unlock): it lists the placements and hands the chosen ones to its
// caller's event, which carries the operation out.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Forms.h"
#include "vakri/model/VakriBaseFwd.h"
#include "vakri/model/VakriViite.h"

class TButton;
class TCustomRyhCtrl;
class TJakso;
class TMainMenu;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TTabSheet;
class TUpdateOlio;
class TVakriKoulu;
class TWinControl;

// The list panel of placements the chooser shows. The base-data bar panel
// is such a panel; it lives above this folder, so the chooser makes it
// through the timetabling services.
class TValitsePalkitLista {
 public:
  virtual ~TValitsePalkitLista() = default;
  // The panel itself, to be placed on the chooser; owned by the chooser.
  virtual TWinControl* Paneeli() const = 0;
  virtual TCustomRyhCtrl* Lista() const = 0;
  virtual void SetKoulu(TVakriKoulu* Koulu) = 0;
  virtual void SetJakso(TJakso* Jakso) = 0;
  virtual void SetMyosMuutJJarj(bool Value) = 0;
  virtual bool MyosMuutJJarj() const = 0;
  virtual void SetShowFilter(bool Value) = 0;
  // True keeps the object listed.
  virtual void SetOnFilter(std::function<bool(TObject* Olio)> Filter) = 0;
  // The grid's row click, raised by the panel.
  virtual void SetOnClick(TNotifyEvent Event) = 0;
  // All columns, and the filter row when it is shown.
  virtual void CreateSarakkeet() = 0;
  virtual void Paivita() = 0;
  // Filtering by the column whose header menu was opened last.
  virtual void StartFilter() = 0;
};

// Shared by every chooser for the whole run: hide the placements of other
// period systems (on at start).
bool& ValitsePalkitPiilotaMuut();

class TValitsePalkitDlg : public TForm {
 public:
  explicit TValitsePalkitDlg(TComponent* AOwner = nullptr);
  ~TValitsePalkitDlg() override;

  TPanel* ToimintoPanel = nullptr;
  TButton* OK = nullptr;
  TButton* Peruuta = nullptr;
  TPageControl* Tabi = nullptr;
  TPanel* OptioPanel = nullptr;
  TButton* Kaikki = nullptr;
  TButton* Tyhjaa = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem *ToiminnotMenu = nullptr, *SuljeMenu = nullptr, *AsetuksetMenu = nullptr, *PiilotaMuutJJarj = nullptr,
            *MenuEtsi = nullptr, *AloitaEtsi = nullptr, *Etsiseuraava = nullptr;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  TJakso* Jakso() const { return FJakso; }
  // Sets the caption and, once the list exists, its period (refreshed).
  void SetJakso(TJakso* Value);
  const TKestoMoodi& KestoMode() const { return FKestoMode; }
  void SetKestoMode(const TKestoMoodi& Value) { FKestoMode = Value; }
  const QString& Toiminnot() const { return FToiminnot; }
  void SetToiminnot(const QString& Value) { FToiminnot = Value; }
  // The active tab's operation: 0 edit, 1 delete, 2 lock, 3 unlock.
  int Toiminto() const;
  // The list's grid; its selected rows are the chosen placements.
  TCustomRyhCtrl* Lista() const;
  TValitsePalkitLista* PalkkiPerus() const { return FPalkkiPerus.get(); }

  TNotifyEvent OnTallenna;

  void OKClick(TObject* Sender);
  void PeruutaClick(TObject* Sender);
  void KaikkiClick(TObject* Sender);
  void TyhjaaClick(TObject* Sender);
  void TabiChange(TObject* Sender);
  void PiilotaMuutJJarjClick(TObject* Sender);
  void MenuEtsiClick(TObject* Sender);
  void AloitaEtsiClick(TObject* Sender);
  // The operation's filter: only bars, locked or not by the operation.
  bool Suodata(TObject* Olio) const;
  void Paivita();
  void PaivitaNappi();

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;

 private:
  void HandleBeforeChange(TObject* Sender);
  void HandleAfterChange(TObject* Sender);

  TUpdateOlio* FUpdate = nullptr;
  std::unique_ptr<TValitsePalkitLista> FPalkkiPerus;
  std::unique_ptr<TPopupMenu> FSarakeMenu;
  TVakriKoulu* FKoulu = nullptr;
  TVakriViite<TJakso> FJakso;
  TKestoMoodi FKestoMode;
  QString FToiminnot;
  uint32_t FJaksoIdx = 0;
  bool MuokkaaVainIdenttisiaTemp = false;
  // The option is switched off and not yet given back.
  bool FIdenttisetOtettu = false;
  void PalautaIdenttiset();
  bool FNaytetty = false;
};
