// The lunch-shift window: for one period, weekday and lesson slot that has
// an alternative start time, the lessons at the normal time (shift 1) and
// at the alternative time (shift 2) with the students in total; selected
// lessons move to the other shift by a change record sent to the server.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "platform/Forms.h"
#include "vakri/model/VakriViite.h"

class TBitBtn;
class TButton;
class TJakso;
class TMainMenu;
class TMenuItem;
class TPalkki;
class TPalkkiTiedotCtrl;
class TPanel;
class TSijGrid;
class TSijGridTunti;
class TSpeechBubbleControl;
class TTabControl;
class TUpdateOlio;
class TVakriKoulu;


class TVakriRuokavuorotForm : public TForm {
 public:
  explicit TVakriRuokavuorotForm(TComponent* AOwner = nullptr);
  ~TVakriRuokavuorotForm() override;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value);
  TSijGrid* Grid() const;
  void SetGrid(TSijGrid* Value) { FGrid = Value; }
  TSijGridTunti* Tunti() const { return FTunti1; }
  TSijGridTunti* Tunti2() const { return FTunti2; }
  void SetTunti(TSijGridTunti* Value);
  TJakso* Jakso() const { return FJakso; }
  void SetJakso(TJakso* Value) { FJakso = Value; }
  int32_t Paiva() const { return Fpaiva; }
  void SetPaiva(int32_t Value) { Fpaiva = Value; }

  void Paivita();
  void PaivitaNapit();
  void SiirraVuoroon(int Vuoro);
  void Ruokavuoroon1Click(TObject* Sender);
  void Ruokavuoroon2Click(TObject* Sender);
  void VaihdaPaiva(TObject* Sender);
  void SuljeClick(TObject* Sender);
  void TulosteetClick(TObject* Sender);
  void mnuRuokaVuorotClick(TObject* Sender);
  // The students of both shifts counted by the latest fill.
  int32_t OppilaitaYhteensa() const { return FYhteensa; }

  TPanel* Toiminnot = nullptr;
  TButton* Sulje = nullptr;
  TTabControl* Paivat = nullptr;
  TPanel *Tausta1 = nullptr, *Klo1 = nullptr, *Tunnit1 = nullptr;
  TPanel* TaustaKeski = nullptr;
  TBitBtn *Ruokavuoroon2 = nullptr, *Ruokavuoroon1 = nullptr;
  TPanel *Tausta2 = nullptr, *Klo2 = nullptr, *Tunnit2 = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem *Tiedosto = nullptr, *mnuSulje = nullptr, *Tulosteet = nullptr, *mnuRuokaVuorot = nullptr;

  TPalkkiTiedotCtrl* Ruoka1Ctrl() const { return Ruoka1; }
  TPalkkiTiedotCtrl* Ruoka2Ctrl() const { return Ruoka2; }
  TSpeechBubbleControl* Ohje() const { return FOhje; }

 private:
  void FormCreate();
  void FormShow();
  void FormResize();
  void HandleBeforeChange();
  void HandleAfterChange();
  // The bar lies in the window's period, weekday and slot.
  bool OnPaikalla(const TPalkki* Palkki) const;
  TPalkkiTiedotCtrl* LuoRuudukko(TPanel* Paikka, int Tag);

  uint32_t TuntiIdx = 0;
  uint32_t JaksoIdx = 0;
  TPalkkiTiedotCtrl* Ruoka1 = nullptr;
  TPalkkiTiedotCtrl* Ruoka2 = nullptr;
  TVakriKoulu* FKoulu = nullptr;
  TVakriViite<TSijGrid> FGrid;
  TSijGridTunti* FTunti1 = nullptr;
  TSijGridTunti* FTunti2 = nullptr;
  TVakriViite<TJakso> FJakso;
  int32_t Fpaiva = 0;
  TUpdateOlio* FUpdate = nullptr;
  bool FInit = false;
  TSpeechBubbleControl* FOhje = nullptr;
  int32_t FYhteensa = 0;
};
