// The rotation-lesson chart editor on its base-data tab: a tab per chart,
// the chosen chart's positions, and per grid template the lessons of the
// chosen position, edited in a copy until "Tallenna positio" sends them.
#pragma once

#include <memory>

#include "platform/Forms.h"
#include "vakri/model/VakriViite.h"

// Forward declarations are enough here because the form holds these types by pointer or through a
// template.
class TBitBtn;
class TGroupBox;
class TKiertoTuntiKaavio;
class TKiertoTuntiKaavioPerustietoEdit;
class TKiertoTuntiPositio;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuorEdit;
class TSafeTList;
class TSijCtrlPanel;
class TSijGrid;
class TSplitter;
class TTabControl;
class TUpdateOlio;
class TVakriKoulu;
namespace vakrisijoittelu {
class TKiertoTuntiKaavioCtrl;
}

class TKiertotuntikaavioForm : public TForm {
 public:
  explicit TKiertotuntikaavioForm(TComponent* AOwner = nullptr);
  // The destructor needs a body in a source file that sees the full TSafeTList: FGridit is a
  // unique_ptr to a type that is only declared here, and a version defaulted in this header would
  // not compile.
  ~TKiertotuntikaavioForm() override;

  TPanel* AlaPalkki = nullptr;
  TBitBtn* UusiKaavio = nullptr;
  TBitBtn* PoistaKaavio = nullptr;
  TBitBtn* TallennaKaavio = nullptr;
  TGroupBox* EditGroup = nullptr;
  TTabControl* KaavioTab = nullptr;
  TPanel* KaavioFrame = nullptr;
  TPanel* KaavioPanel = nullptr;
  TPanel* KaavioTausta = nullptr;
  TPanel* KaavioPainikkeet = nullptr;
  TBitBtn* UusiPositio = nullptr;
  TBitBtn* PoistaPositio = nullptr;
  TBitBtn* TallennaPositio = nullptr;
  TSplitter* Splitter1 = nullptr;
  TPanel* GridPanel = nullptr;
  TTabControl* GridTab = nullptr;
  TPanel* GridTausta = nullptr;
  TPopupMenu* PopupMenu = nullptr;
  TMenuItem* MenuVaihtoehtoinen = nullptr;
  TMenuItem* MenuTyhjaaTunnit = nullptr;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value);
  TKiertoTuntiKaavioPerustietoEdit* PerusKaavio() const { return FPerusKaavio; }
  TKiertoTuntiKaavio* SelectedKaavio() const;
  TKiertoTuntiPositio* SelectedPositio() const;
  TQuorEdit* KaavioNimi() const { return FKaavioNimi; }
  // The template control shown, or nullptr.
  vakrisijoittelu::TKiertoTuntiKaavioCtrl* NakyvaGrid() const;

  void PaivitaRuutu();
  // Ctrl+S of the base-data window.
  void TallennaClick();

  void FormShow();
  void PaivitaKaaviot();
  void PaivitaGridit();
  void PaivitaPainikkeet();
  void KaavioTabChange(TObject* Sender);
  // Runs before the tab moves, whereas KaavioTabChange runs after it. AllowChange is passed by
  // reference, so setting it to false keeps the user on the present chart.
  void KaavioTabChanging(TObject* Sender, bool& AllowChange);
  void GridTabChange(TObject* Sender);
  void GridTabChanging(TObject* Sender, bool& AllowChange);
  void KaavioListaClick(TObject* Sender);
  bool KaavioListaCheckChanges(TObject* Sender);
  void CheckIfMuutettu(TObject* Sender);
  void GridClick(TObject* Sender);
  void PopupMenuPopup(TObject* Sender);
  void MenuTyhjaaTunnitClick(TObject* Sender);
  void MenuVaihtoehtoinenClick(TObject* Sender);
  void UusiKaavioClick(TObject* Sender);
  void PoistaKaavioClick(TObject* Sender);
  void TallennaKaavioClick(TObject* Sender);
  void UusiPositioClick(TObject* Sender);
  void PoistaPositioClick(TObject* Sender);
  void TallennaPositioClick(TObject* Sender);
  void OnBeforeChange(TObject* Sender);
  void OnAfterChange(TObject* Sender);

 protected:
  void DoShow() override;

 private:
  TKiertoTuntiPositio* MuutosPositio() const;
  bool PositioMuuttunut() const;
  // Not const, unlike PositioMuuttunut(), so a const method of the form cannot call it.
  bool KaavioMuuttunut();
  TSafeTList* ValitutPositiot() const;

  TVakriKoulu* FKoulu = nullptr;
  TUpdateOlio* FUpdateOlio = nullptr;
  TKiertoTuntiKaavioPerustietoEdit* FPerusKaavio = nullptr;
  // Held by value for a type only declared here, so TVakriViite has to work as a member while its
  // target type is still incomplete.
  TVakriViite<TKiertoTuntiKaavio> FSelectedKaavio;
  // A bare pointer whose type cannot tell that the position is gone. Code that frees or replaces
  // positions must see to it that this one is cleared or set anew.
  TKiertoTuntiPositio* FSelectedPositio = nullptr;
  TVakriViite<TSijGrid> FSelectedGrid;
  // The three indexes start at 0, the value LmtIdx() and ValittuIdx() of the task dialog also use
  // for no object.
  uint32_t FSelectedKaavioIdx = 0;
  uint32_t FSelectedPositioIdx = 0;
  uint32_t FSelectedGridIdx = 0;
  TQuorEdit* FKaavioNimi = nullptr;
  // Freed by its own type, after the destructor's body has run and before TForm's destructor
  // starts. Nothing that the base class tears down later may still use this list.
  std::unique_ptr<TSafeTList> FGridit;
  TSijCtrlPanel* FGridPanel = nullptr;
};
