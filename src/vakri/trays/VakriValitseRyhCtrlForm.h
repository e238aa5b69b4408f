// The secondary list window: the members of one target (a bar's or a
// chain's students, a group's bars, a chain's groups or classes, the
// students missing from a bar, chain or tray, a placement's repeats, a
// resource's work-time types) in a grid that follows every model change.
// Shown modally with a choice grid it is the chooser of a split or a
// detach; the openers and choosers that make it live here too.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Forms.h"
#include "vakri/model/VakriViite.h"

class TButton;
class TCheckBox;
class TCustomRyhCtrl;
class TEdit;
class TInfoCtrl;
class TPalkkiInfoPanel;
class TLabel;
class TMainMenu;
class TMenuItem;
class TNumComboBox;
class TPalkki;
class TPanel;
class TPopupMenu;
class TRawStringList;
class TRyhma;
class TSafeStringList;
class TSafeTList;
class TSplitter;
class TTarjotin;
class TUpdateOlio;
class TVakriBaseClass;
class TVakriKoulu;

enum TNaytaFormilla : uint8_t {
  naytaKetjunOpp,
  naytaRyhmanOpp,
  naytaPalkkienOpp,
  naytaRyhmanPalkit,
  naytaMuuTyoPalkit,
  naytaKetjunRyh,
  naytaKetjunLk,
  naytaPalkinKaikkiTunnit,
  naytaPalkinPuuttuvat,
  naytaKetjunPuuttuvat,
  naytaTarjPuuttuvat,
  naytaPalkinToistetut,
  naytaOpettajanTALajit
};

class TCustomRyhCtrlForm : public TForm {
 public:
  explicit TCustomRyhCtrlForm(TComponent* AOwner = nullptr);
  ~TCustomRyhCtrlForm() override;

  TPanel* TyoPaneeli = nullptr;
  TPanel* FilterPanel = nullptr;
  TLabel* FilterTxt = nullptr;
  TNumComboBox* Filter = nullptr;
  TPanel* InfoPaneeli = nullptr;
  TSplitter* Splitter1 = nullptr;
  TPanel* RyhmaJakoPanel = nullptr;
  TLabel* RyhmaJakoKopioi = nullptr;
  TCheckBox* RyhmaJakoNumeroi = nullptr;
  TEdit* RyhmaTunnus1 = nullptr;
  TEdit* RyhmaTunnus2 = nullptr;
  TPanel* AlaPaneeli = nullptr;
  TButton* OK = nullptr;
  TButton* Peruuta = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* MenuToiminnot = nullptr;
  TMenuItem* MenuOK = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* MenuPeruuta = nullptr;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  TNaytaFormilla Naytettava() const { return FNaytettava; }
  void SetNaytettava(TNaytaFormilla Value) { FNaytettava = Value; }
  TVakriBaseClass* Kohde() const { return FKohde; }
  // Stores the object and its index (0 for none).
  void SetKohde(TVakriBaseClass* Value);
  uint32_t KohdeIdx() const { return FKohdeIdx; }
  TSafeTList* Kohteet() const { return FKohteet.get(); }
  // Copies the list (none: empties) and keeps its index buffer.
  void AddKohteet(const TSafeTList* Lista);
  void TyhjaaKohteet();
  // Rows to select at the next fill, then forgotten.
  void SetValitutBuffer(const QByteArray& Value) { FValitutBuffer = Value; }
  TCustomForm* ParentForm() const { return PopupParent(); }
  // An explicit popup parent; tag 77 (hidden on close, reused) with one,
  // 7 (freed on close) without.
  void SetParentForm(TCustomForm* Value);
  // The popup parent; the window is then freed when closed.
  TCustomForm* ChangeParentForm();
  TCustomRyhCtrl* Lista() const { return FLista; }
  // Takes the grid: builds it into the window and makes its columns.
  void SetLista(TCustomRyhCtrl* Value);
  TSafeTList* Oliot() const { return FOliot.get(); }
  TInfoCtrl* InfoArea() const { return FInfoArea; }
  TPalkkiInfoPanel* PalkkiInfoGrid() const { return FPalkkiInfoGrid; }
  bool InitDone() const { return FInitDone; }

  void Paivita(bool Nayta);
  // Offers the group filter for a bar or chain.
  void ShowFilter(TObject* Olio);
  // The bar info area below the grid (the group's-bars window).
  void NaytaInfoAlue();
  void LuoSarakkeet();
  // The column catalogue key "S" for a display grid of student modes.
  QString SarakeValinnat() const;
  bool TarkistaValinnat();

  void FormShow();
  void OKClick(TObject* Sender);
  void PeruutaClick(TObject* Sender);
  void MenuToiminnotClick(TObject* Sender);
  void FilterChange(TObject* Sender);
  void ValitseSarakkeetMenuClick(TObject* Sender);
  void RyhmaJakoNumeroiClick(TObject* Sender);
  void RyhmaJakoKopioiClick(TObject* Sender);
  void HandleBeforeChange(TObject* Sender);
  void HandleAfterChange(TObject* Sender);


 protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;

 private:
  void TaytaLista();
  void PaivitaPalkkiInfo(bool Vierita);
  // The list's mouse move and choice: the bar info follows.
  void ListaMuuttui(TObject* Sender);
  void HaeOpiskelijat();
  void HaeRyhmanPalkit();
  void HaeRyhmanKaikkiTunnit();
  void HaeKetjunRyhmat();
  void HaeLuokat();
  void HaePuuttuvat();
  void HaeToistuvat();
  void HaeTyoaikalajit();
  void LisaaRyhmanPalkki(TPalkki* Palkki);
  TVakriKoulu* KohteenKoulu() const;
  void LuoFiltterit();
  bool FiltteriHyvaksyy(TPalkki* Palkki) const;
  void ValitseRyhmienOpiskelijat(TObject* Sender);
  void AsetaJarjestys(int32_t (TVakriKoulu::*Compare)(void*, void*) const);

  TVakriKoulu* FKoulu = nullptr;
  TNaytaFormilla FNaytettava = naytaKetjunOpp;
  TVakriViite<TVakriBaseClass> FKohde;
  uint32_t FKohdeIdx = 0;
  std::unique_ptr<TSafeTList> FKohteet;
  QByteArray FKohteetIdx;
  TCustomRyhCtrl* FLista = nullptr;
  std::unique_ptr<TSafeTList> FOliot;
  QByteArray FValitutBuffer;
  std::unique_ptr<TSafeStringList> FFiltterit;
  TVakriViite<TVakriBaseClass> FFilterOlio;
  TInfoCtrl* FInfoArea = nullptr;
  TPalkkiInfoPanel* FPalkkiInfoGrid = nullptr;
  std::unique_ptr<TPopupMenu> FSarakeMenu;
  TUpdateOlio* FUpdateOlio = nullptr;
  bool FInitDone = false;
};

// ---- openers (Form: the caller's kept window, in and out)

void NaytaOpiskelijat(TVakriKoulu* Koulu, TObject* Olio, TNaytaFormilla Naytettava);
void NaytaSijoituksenOpiskelijat(TForm*& Form, TVakriKoulu* Koulu, TObject* Olio, TNaytaFormilla Naytettava,
                                 bool Uusi);
void NaytaTyoaikalajit(TForm*& Form, TVakriKoulu* Koulu, TVakriBaseClass* Kohde, bool Uusi);
void NaytaRyhmanTunnit(TForm*& Form, TVakriKoulu* Koulu, TRyhma* Ryhma, TNaytaFormilla Naytettava, bool Uusi);
void NaytaRyhmanKaikkiTunnit(TForm*& Form, TVakriKoulu* Koulu, TPalkki* Palkki, const QByteArray& Valitut,
                             bool Uusi);
void NaytaToistuvatSijoitukset(TForm*& Form, TVakriKoulu* Koulu, TPalkki* Palkki, const QByteArray& Valitut,
                               bool Uusi);

// ---- choosers (modal, the update timer silent meanwhile)

// Sub-group indices of the group's named sub-groups, each twice.
QByteArray NimetytRyhmatBuf(TRyhma* Ryhma);
// One buffer per bar (empty list: nothing to do); "SAMA" as both names
// for a split without names.
TRawStringList* KysyRyhmaJako(TSafeTList* Palkit, QString& RyhmaTun1, QString& RyhmaTun2);
bool VarmistaRyhmaJako(int Valitsematta, int Valittu, int PalkkiLkm, bool Nimetty);
QByteArray KysyIrrotettavatRyhmat(TPalkki* Palkki);
QByteArray KysyIrrotettavatLuokat(TPalkki* Palkki);
// The last confirmations of those two: Yes with the chosen bars' or
// classes' short captions.
bool VarmistaRyhmienIrrotus(TSafeTList* Palkit);
bool VarmistaLuokkienIrrotus(TSafeTList* Luokat);
