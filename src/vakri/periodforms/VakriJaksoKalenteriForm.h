// The calendar view the period selector opens beside its window: one mini
// timetable per period of the current period system, of the object the
// window shows; neighbouring periods only, exam weeks hidden, keyword and
// date searches, and a click on a timetable picks that period.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "vakri/periods/VakriJaksoValintaCtrl.h"
#include "vakri/model/VakriViite.h"

class TMainMenu;
class TMiniKalenteriSijCtrl;
class TMenuItem;
class TNaytaJaksoTiedotCtrl;
class TPanel;
class TSplitter;
class TTimer;
class TUpdateOlio;

class TJaksoKalententeriForm : public TJaksoKalenteriNakyma {
 public:
  explicit TJaksoKalententeriForm(TComponent* AOwner = nullptr);
  ~TJaksoKalententeriForm() override;

  // ---- the selector's hook
  void SetKoulu(TVakriKoulu* Value) override;
  void SetNaytettava(TVakriBaseClass* Value) override { FNaytettava = Value; }
  void SetGrid(TSijGrid* Value) override;
  void SetJakso(TJakso* Value) override;
  void SetMiniPiilotaMuutKoulut(bool Value) override;
  void SetPiilotaMuutKoulut(bool Value) override { FPiilotaMuutKoulut = Value; }
  void SetNaytaPaallekkaisyydet(bool Value) override { FNaytaPaallekkaisyydet = Value; }
  void SetPaallekkaisPalkki(TPalkki* Value) override { FPaalPalkki = Value; }
  void PaivitaRuutu() override;
  QByteArray ValitutOliotBuf() const override;

  TVakriKoulu* Koulu() const { return FKoulu; }
  TMiniKalenteriSijCtrl* Mini() const { return FMini; }
  TNaytaJaksoTiedotCtrl* Lista() const { return FLista; }
  TVakriBaseClass* Naytettava() const { return FNaytettava; }
  bool PiilotaMuutKoulut() const { return FPiilotaMuutKoulut; }
  bool NaytaPaallekkaisyydet() const { return FNaytaPaallekkaisyydet; }
  TPalkki* PaallekkaisPalkki() const { return FPaalPalkki; }
  // The set template, else the school's default.
  TSijGrid* Grid() const;
  TJakso* Jakso() const { return FJakso; }
  TJaksoJarj* JaksoJarj() const { return FJaksoJarj; }
  void SetJaksoJarj(TJaksoJarj* Value);
  int32_t PrevNextLkm() const { return FPrevNextLkm; }
  // The periods whose timetables are shown, in order.
  TSafeTList* Jaksot() const { return FJaksot.get(); }

  // The system's periods, exam weeks only while they are shown (new list).
  std::unique_ptr<TSafeTList> NaytettavatJaksot();
  void PaivitaJaksot(const TSafeTList* Lista);
  void PaivitaLista(const TSafeTList* Lista);
  // 2N + 1 periods around P, shifted at the ends of the system.
  void NaytaViereisetJaksot(TJakso* P);

  // ---- menu commands (also for tests)
  void MenuNaytaClick(TObject* Sender);
  void MenuKoeViikotClick(TObject* Sender);
  void MenuPrevNextClick(TObject* Sender);
  void MenuPrevNextMuuClick(TObject* Sender);
  void MenuValitseClick(TObject* Sender);
  void MenuEtsiClick(TObject* Sender);
  void AloitaEtsiClick(TObject* Sender);
  void EtsiseuraavaClick(TObject* Sender);
  void EtsiPvmClick(TObject* Sender);

  // ---- change feed
  void EnnenMuutoksia(TObject* Sender);
  void MuutostenJalkeen(TObject* Sender);

  TSplitter* Splitter = nullptr;
  TPanel* ValintaPanel = nullptr;
  TPanel* ToimintoPanel = nullptr;
  TMainMenu* MainMenu = nullptr;
  TMenuItem* MenuToiminnot = nullptr;
  TMenuItem* MenuSulje = nullptr;
  TMenuItem* MenuNayta = nullptr;
  TMenuItem* MenuValitse = nullptr;
  TMenuItem* MenuKoeViikot = nullptr;
  TMenuItem* MenuPrevNext = nullptr;
  TMenuItem* MenuPois = nullptr;
  TMenuItem* MenuPrevNext2 = nullptr;
  TMenuItem* MenuPrevNext5 = nullptr;
  TMenuItem* MenuPrevNext10 = nullptr;
  TMenuItem* MenuPrevNextMuu = nullptr;
  TMenuItem* MenuEtsi = nullptr;
  TMenuItem* AloitaEtsi = nullptr;
  TMenuItem* Etsiseuraava = nullptr;
  TMenuItem* EtsiPvm = nullptr;
  // Ends a sizing: the mini timetables rebuild once it settles.
  TTimer* ResizeAjastin() const { return FResizeAjastin; }

 protected:
  void DoShow() override;
  void Resize() override;

 private:
  void AsetaOtsikot();
  void KoeViikot(bool Valikosta);
  void ValitseLista(const TSafeTList* Lista);
  void ResizeValmis(TObject* Sender);

  TVakriKoulu* FKoulu = nullptr;
  TMiniKalenteriSijCtrl* FMini = nullptr;
  TNaytaJaksoTiedotCtrl* FLista = nullptr;
  TUpdateOlio* FUpdateOlio = nullptr;
  TVakriViite<TVakriBaseClass> FNaytettava;
  TVakriViite<TSijGrid> FGrid;
  TVakriViite<TJakso> FJakso;
  TVakriViite<TJaksoJarj> FJaksoJarj;
  std::unique_ptr<TSafeTList> FJaksot;
  QByteArray FValitutTemp;
  // The shown periods and the list's rows across a data change.
  QByteArray FJaksotTemp;
  QByteArray FRivitTemp;
  uint32_t FNaytettavaIdx = 0;
  uint32_t FPaalPalkkiIdx = 0;
  uint32_t FJJarjIdx = 0;
  uint32_t FJaksoIdx = 0;
  int32_t FPrevNextLkm = 0;
  bool FPiilotaMuutKoulut = false;
  bool FNaytaPaallekkaisyydet = false;
  TVakriViite<TPalkki> FPaalPalkki;
  bool FTempNaytaKoeviikot = false;
  TTimer* FResizeAjastin = nullptr;
};

// The view as the selector's calendar (installed with the choice dialog).
TJaksoKalenteriNakyma* LuoJaksoKalenteriNakyma(TComponent* Owner);
