// The base-data window: one tab per kind of timetabling object, each with
// its list-and-edit panel; the window routes its menus and keys to the
// panel of the active tab, holds the workload queries the resource grids
// show and refreshes everything after the change feed.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "vakri/views/VakriIkkunatCtrl.h"

class TAction;
class TActionList;
class TCustomPerusTietoEdit;
class TOppPerusTietoEdit;
class TOptPerusTietoEdit;
class THnePerusTietoEdit;
class TLkPerusTietoEdit;
class TMuuResPerusTietoEdit;
class TRyhmaPerusTietoEdit;
class TKiertotuntikaavioForm;
class TRyhma;
class TSafeTList;
class THloPerusTietoEdit;
class TProjektiPerusTietoEdit;
class TMuuTyoPerusTietoEdit;
class TTALajiPerusTietoEdit;
class TKurssiTyyppiPerusTietoEdit;
class TSijoitusTyyppiPerusTietoEdit;
class TMenuItem;
class TOppilaanVvtHaku;
class TPageControl;
class TPopupMenu;
class TSplitter;
class TTabSheet;
class TTyomaaratHaku;
class TUpdateOlio;

class TPerustietoForm : public TVakriIkkuna {
 public:
  // Page indexes of the tabs.
  enum : int {
    tiOppilaat = 0,
    tiLuokat,
    tiOpettajat,
    tiHuoneet,
    tiHenkilot,
    tiMuut,
    tiKurssit,
    tiRyhmat,
    tiProjektit,
    tiMuutTyot,
    tiTALajit,
    tiKTyypit,
    tiSTyypit,
    tiJaksojarjestelmat,
    tiKiertoTuntiKaavio,
    tiRungot,
    TabiLkm
  };
  static constexpr int PaneeliLkm = tiSTyypit + 1;

  explicit TPerustietoForm(TComponent* AOwner = nullptr);
  ~TPerustietoForm() override;

  void ReleaseSubForms() override;

  // The active page index (FActiveTab until the window is built).
  int ActiveTab() const;
  int GetActiveTab() const { return ActiveTab(); }
  // Object type code of the active tab.
  int ActiveTyyppi() const;
  bool IsTALajitFormOpen() const;
  void MuutaActionListStatus(bool OnOff);
  void PaivitaRuutu();
  TCustomPerusTietoEdit* GetPerusTietoEdit(int Index) const;
  // The panels the change feed refreshes: the window's own and the active one.
  std::vector<TCustomPerusTietoEdit*> MuutoksenPaneelit() const;
  // Written by the opener before the window is shown.
  int FActiveTab = -1;

  // The user's tab change: asks the panel being left first.
  bool ValitseTabi(int Index);

  // Change-feed hooks.
  void OnBeforeChange(TObject* Sender);
  void OnAfterChange(TObject* Sender);

  // Menu commands.
  void ToiminnotMenuClick(TObject* Sender);
  void piUudenLisaysClick(TObject* Sender);
  void DeleteClick(TObject* Sender);
  void NaytaMenuClick(TObject* Sender);
  void MenuRajausClick(TObject* Sender);
  void MenuSyottoClick(TObject* Sender);
  void MenuLaskeMuutKoulutClick(TObject* Sender);
  void MenuEtsiClick(TObject* Sender);
  void EtsiExecute(TObject* Sender);
  void CtrlSClick(TObject* Sender);
  void CtrlUClick(TObject* Sender);
  void CtrlAClick(TObject* Sender);
  void CtrlCClick(TObject* Sender);
  void ESCExecute(TObject* Sender);
  void mnuValSarClick(TObject* Sender);
  void mnuRajaaClick(TObject* Sender);
  void mnuPalautaClick(TObject* Sender);
  void mnuSovitaClick(TObject* Sender);
  void OnAfterFilter(TObject* Sender);
  void OnStartEdit(TObject* Sender);
  void OnStopEdit(TObject* Sender);
  // The work-time types grid's switch to a type's own school.
  void OnVaihdaKoulu(TObject* Sender);

  void SaveMenuAsetukset(bool MenuAsetukset);
  void LoadMenuAsetukset();
  void UpdateTabVisibility();

  // ---- parts the tests and the other commands reach
  TPageControl* Tabi() const { return FTabi; }
  TTabSheet* Sivu(int Index) const;
  TOppPerusTietoEdit* OppPerus() const { return FOppPerus; }
  TOptPerusTietoEdit* OptPerus() const { return FOptPerus; }
  THnePerusTietoEdit* HnePerus() const { return FHnePerus; }
  TLkPerusTietoEdit* LkPerus() const { return FLkPerus; }
  TMuuResPerusTietoEdit* MuuPerus() const { return FMuuPerus; }
  TRyhmaPerusTietoEdit* RyhmaPerus() const { return FRyhmaPerus; }
  THloPerusTietoEdit* HloPerus() const { return FHloPerus; }
  TProjektiPerusTietoEdit* ProjektiPerus() const { return FProjektiPerus; }
  TMuuTyoPerusTietoEdit* MuuTyoPerus() const { return FMuuTyoPerus; }
  TTALajiPerusTietoEdit* TALajiPerus() const { return FTALajiPerus; }
  TKurssiTyyppiPerusTietoEdit* KTyyppiPerus() const { return FKTyyppiPerus; }
  TSijoitusTyyppiPerusTietoEdit* STyyppiPerus() const { return FSTyyppiPerus; }
  TCustomPerusTietoEdit* ActiveEdit() const { return FActiveEdit; }
  TTyomaaratHaku* TyomaaratHaku() const { return FTyomaaratHaku; }
  TOppilaanVvtHaku* OppVvtHaku() const { return FOppVvtHaku; }
  // ---- the panels' questions
  // A deletion the server refused, by the grid's object type.
  void ShowErrorMessage(int Tyyppi);
  // Confirms a course abbreviation (1), code (2) or curriculum (3) change,
  // or overlapping resources of a group (4); 0 or more goes on, 6 when
  // nothing was asked.
  int VarmistaMuutos(int Moodi, TObject* Olio);
  // Before a group's new resource list is saved: overlaps and overfilled
  // rooms are asked about; 0 or more saves, -1 skips the field, -2
  // cancels the save. The busy and overfilled ones leave the list.
  int KysyPaallekkaisyys(TRyhma* Ryhma, TSafeTList* Resurssit);
  bool CheckVarmistaMuutos(int Nro) const { return Nro >= 1 && Nro <= 4 && FCheckVarmistaMuutos[Nro - 1]; }
  void SetCheckVarmistaMuutos(int Nro, bool Value);
  bool ActionStatus() const { return FTmpActionStatus; }
  TMenuItem* ToiminnotMenu() const { return IkkunaItem(); }
  TMenuItem* piUusi() const { return FpiUusi; }
  TMenuItem* piKopioi() const { return FpiKopioi; }
  TMenuItem* piPoista() const { return FpiPoista; }
  TMenuItem* NaytaMenu() const { return FNaytaMenu; }
  TMenuItem* MenuRajaus() const { return FMenuRajaus; }
  TMenuItem* MenuSyotto() const { return FMenuSyotto; }
  TMenuItem* MenuLaskeMuutKoulut() const { return FMenuLaskeMuutKoulut; }
  TMenuItem* AsetuksetMenu() const { return FAsetuksetMenu; }
  TMenuItem* MenuEtsi() const { return FMenuEtsi; }
  TMenuItem* AloitaEtsi() const { return FAloitaEtsi; }
  TMenuItem* EtsiSeuraava() const { return FEtsiSeuraava; }
  TAction* KopioiAction() const { return FKopioi; }
  TAction* SelAllAction() const { return FSelAll; }
  TSplitter* VaakaSplitter() const { return FVaakaSplitter; }
  // The period manager of the period-system page (nullptr when none).
  TForm* JaksoPerus() const { return FJaksoPerus; }
  TKiertotuntikaavioForm* KiertoTuntikaavioPerus() const { return FKiertoTuntikaavioPerus; }
  bool Rakennettu() const { return FRakennettu; }

  // ---- window commands: transfers, printouts, statistics, settings
  void KytkeKomennot();
  void KomennotNaytetaan();
  void SetSiirtoOikeudet();
  void SetPrintShortCut(TObject* Sender = nullptr);
  void KysyArviointiKerrat();
  void MenuZuzoderuzidClick(TObject* Sender);
  void MenuVanhastaVakristaClick(TObject* Sender);
  void MenuTiedostostaClick(TObject* Sender);
  void MenuTeeCsvClick(TObject* Sender);
  void MenuSiirrotClick(TObject* Sender);
  void mnuPktClick(TObject* Sender);
  void mnuMuuPktClick(TObject* Sender);
  void mnuAjatClick(TObject* Sender);
  void mnuTyoajatClick(TObject* Sender);
  void MenuPoistaValintojaClick(TObject* Sender);
  void TulosteetClick(TObject* Sender);
  void mnuTulostaRyhmistaClick(TObject* Sender);
  void mnuTulostaTyosuunnitelmaClick(TObject* Sender);
  void mnuTulostaTiliraporttiClick(TObject* Sender);
  void mnuTulostaTiliraporttiResClick(TObject* Sender);
  void mnuTulostaTunnitClick(TObject* Sender);
  void mnuTulostaJakaumaClick(TObject* Sender);
  void mnuTulostaJaksotusClick(TObject* Sender);
  void mnuTulostaLukkariClick(TObject* Sender);
  void mnuTulostaTuntimaaratClick(TObject* Sender);
  void mnuTulostaOppTuntimaaratClick(TObject* Sender);
  void mnuTulostaOppValinnatClick(TObject* Sender);
  void mnuTulostaResTuntimaaratClick(TObject* Sender);
  void mnuTulostaResTuntijakoKoosteClick(TObject* Sender);
  void CtrlPClick(TObject* Sender);
  void mnuTilastoClick(TObject* Sender);
  void AsetuksetMenuClick(TObject* Sender);
  void VaritMenuClick(TObject* Sender);
  TMenuItem* Tiedonsiirrot() const { return FTiedonsiirrot; }
  TMenuItem* Tulosteet() const { return FTulosteet; }
  // A command item of the transfer, printouts or settings menu by name.
  TMenuItem* KomentoItem(const QString& Nimi) const;
  // The report class the item would print on the active tab (empty: none).
  QString TulosteLuokka(const TMenuItem* Item) const;

 private:
  void TulostaItem(TObject* Sender);
  bool ValitseKomennonTabi(int Index, TObject* Sender);
  TMenuItem* KomentoMenu(TMenuItem* Isanta, const QString& Nimi, int Teksti, const char* Oletus, bool Pisteet,
                         TNotifyEvent OnClick);
  TMenuItem* FTiedonsiirrot = nullptr;
  TMenuItem* FTulosteet = nullptr;
  TMenuItem* FMenuSiirrot = nullptr;
  TMenuItem* FVaritMenu = nullptr;
  struct TKomentoTeksti {
    TMenuItem* Item;
    int Teksti;
    const char* Oletus;
    bool Pisteet;
  };
  std::vector<TKomentoTeksti> FKomentoTekstit;
  // The printouts menu's items, one per row of the printout table.
  std::vector<TMenuItem*> FTulosteItemit;
  TForm* FSiirtoForm = nullptr;
  TForm* FVanhastaVakristaForm = nullptr;
  TForm* FTilastoForm = nullptr;
  TForm* FTunnitSelkarseenForm = nullptr;

 public:

 protected:
  void Naytetaan() override;

 private:
  void FormCreate();
  void FormShow();
  void FormClose();
  void FormDestroy();
  void TabiChanging(TObject* Sender, bool& AllowChange);
  void TabiChange(TObject* Sender);
  void LuoPaneelit();
  void KytkeEditorinLista(int Index);
  void KytkePaneeli(TCustomPerusTietoEdit* Paneeli, int Index, const QString& KantaNimi, bool HandleClick,
                    bool AfterFilter, bool ShowError);
  TMenuItem* UusiItem(TMenuItem* Isanta, const QString& Nimi, TNotifyEvent OnClick, TShortCut Pikanappain = 0);
  TAction* UusiAction(const QString& Nimi, TShortCut Pikanappain, TNotifyEvent OnExecute);
  // What the panels of the active tab can do (enable rules of the menus).
  bool Oikeus12() const;
  void VapautaHaut();

  TPageControl* FTabi = nullptr;
  std::array<TTabSheet*, TabiLkm> FSivut{};
  TMenuItem* FpiUusi = nullptr;
  TMenuItem* FpiKopioi = nullptr;
  TMenuItem* FpiPoista = nullptr;
  TMenuItem* FNaytaMenu = nullptr;
  TMenuItem* FMenuRajaus = nullptr;
  TMenuItem* FMenuSyotto = nullptr;
  TMenuItem* FAsetuksetMenu = nullptr;
  TMenuItem* FMenuLaskeMuutKoulut = nullptr;
  TMenuItem* FmnuSovita = nullptr;
  TMenuItem* FmnuSovitaWindow = nullptr;
  TMenuItem* FmnuSovitaToAll = nullptr;
  TMenuItem* FmnuPalauta = nullptr;
  TMenuItem* FMenuEtsi = nullptr;
  TMenuItem* FAloitaEtsi = nullptr;
  TMenuItem* FEtsiSeuraava = nullptr;
  TActionList* FActionList1 = nullptr;
  TAction* FSave = nullptr;
  TAction* FNew = nullptr;
  TAction* FSelAll = nullptr;
  TAction* FKopioi = nullptr;
  TAction* FPrint = nullptr;
  TAction* FMuutaNimiFormat = nullptr;
  TAction* FEtsi = nullptr;
  TAction* FEtsiNext = nullptr;
  TAction* FESC = nullptr;

  TOppPerusTietoEdit* FOppPerus = nullptr;
  TLkPerusTietoEdit* FLkPerus = nullptr;
  TOptPerusTietoEdit* FOptPerus = nullptr;
  THnePerusTietoEdit* FHnePerus = nullptr;
  TMuuResPerusTietoEdit* FMuuPerus = nullptr;
  TRyhmaPerusTietoEdit* FRyhmaPerus = nullptr;
  THloPerusTietoEdit* FHloPerus = nullptr;
  TProjektiPerusTietoEdit* FProjektiPerus = nullptr;
  TMuuTyoPerusTietoEdit* FMuuTyoPerus = nullptr;
  TTALajiPerusTietoEdit* FTALajiPerus = nullptr;
  TKurssiTyyppiPerusTietoEdit* FKTyyppiPerus = nullptr;
  TSijoitusTyyppiPerusTietoEdit* FSTyyppiPerus = nullptr;
  // The panels by page index (nullptr where the kind has none yet).
  std::array<TCustomPerusTietoEdit*, PaneeliLkm> FPaneelit{};
  std::array<std::unique_ptr<TPopupMenu>, TabiLkm> FSarakeMenut;
  TUpdateOlio* FUpdateOlio = nullptr;
  TSplitter* FVaakaSplitter = nullptr;
  TCustomPerusTietoEdit* FActiveEdit = nullptr;
  TTyomaaratHaku* FTyomaaratHaku = nullptr;
  TOppilaanVvtHaku* FOppVvtHaku = nullptr;
  bool FTmpActionStatus = false;
  std::array<bool, 4> FCheckVarmistaMuutos{{true, true, true, true}};
  bool FRakennettu = false;
  TForm* FJaksoPerus = nullptr;
  TKiertotuntikaavioForm* FKiertoTuntikaavioPerus = nullptr;
};
