// The visible-resources dialog of the mini timetables: a tab per kind of
// resource with every resource of the school and a tick each; what is
// ticked is what the mini window shows, applied at once. It stays open
// beside the mini window and refills itself when that window changes.
#pragma once

#include <array>

#include "platform/Forms.h"
#include "vakri/model/VakriViite.h"

class TButton;
class TJakso;
class TMiniForm;
class TNaytaTiedotCtrl;
class TPanel;
class TQuorPageControl;
class TResTiedotCtrl;
class TTabSheet;
class TVakriKoulu;

class TMinitOptions : public TForm {
 public:
  static constexpr int Lajeja = 5;

  explicit TMinitOptions(TComponent* AOwner = nullptr);
  ~TMinitOptions() override;

  TQuorPageControl* OptionsTab = nullptr;
  TTabSheet *TabLk = nullptr, *TabOpet = nullptr, *TabHnet = nullptr, *TabHlot = nullptr, *TabMuut = nullptr;
  TPanel* ButtonPanel = nullptr;
  TButton* Kaikki = nullptr;
  TButton* Tyhjaa = nullptr;
  TButton* Sulje = nullptr;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  TMiniForm* Formi() const { return FFormi; }
  void SetFormi(TMiniForm* Value) { FFormi = Value; }
  TJakso* Jakso() const { return FJakso; }
  void SetJakso(TJakso* Value) { FJakso = Value; }
  // The list of a kind (0 classes .. 4 other resources), null before Init.
  TNaytaTiedotCtrl* Lista(int Laji) const;
  TResTiedotCtrl* AktCtrl() const { return FAktCtrl; }
  TTabSheet* Tab(int Laji) const;

  void Init();
  void HaeListat();
  // True refills every list from the mini window.
  void SetHaeUudelleen(bool Value);
  void ValintaMuuttui(TObject* Sender);
  void KaytaValinnat();
  void KaikkiClick(TObject* Sender);
  void TyhjaaClick(TObject* Sender);
  void OptionsTabChange(TObject* Sender);
  void SuljeClick(TObject* Sender);
  void SuljeBtnClick(TObject* Sender) { SuljeClick(Sender); }
  void FormShow();

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;

 private:
  TVakriKoulu* FKoulu = nullptr;
  TMiniForm* FFormi = nullptr;
  TVakriViite<TJakso> FJakso;
  TNaytaTiedotCtrl*& ListaPaikka(int Laji);
  TNaytaTiedotCtrl* FHaeLkLista = nullptr;
  TNaytaTiedotCtrl* FHaeOptLista = nullptr;
  TNaytaTiedotCtrl* FHaeHneLista = nullptr;
  TNaytaTiedotCtrl* FHaeHloLista = nullptr;
  TNaytaTiedotCtrl* FHaeMuuLista = nullptr;
  TResTiedotCtrl* FAktCtrl = nullptr;
};
