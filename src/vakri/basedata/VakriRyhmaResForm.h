// The group resources dialog: for one or more teaching groups or other
// tasks, which teachers, rooms, staff and other resources their lessons
// use, which students they have and which classes or groups they are made
// of. Each kind has a tab with a checkable grid; the candidates offered are
// by default only the resources free at the groups' lesson times (also in
// the other schools sharing the person or room). Saving sends one change
// record and the students' add and remove requests.
#pragma once

#include <QString>
#include <array>
#include <memory>

#include "platform/Forms.h"
#include "vakri/model/VakriViite.h"

class TAction;
class TActionList;
class TButton;
class TCheckBox;
class TLabel;
class TMainMenu;
class TMenuItem;
class TNaytaTiedotCtrl;
class TPalkki;
class TPanel;
class TPopupMenu;
class TQuorPageControl;
class TRyhma;
class TSafeStringList;
class TSafeTList;
class TSpeechBubbleControl;
class TTabSheet;
class TVakriKoulu;

// The busy test of one bar: the candidates busy at the bar's time leave
// Ehdokkaat (the group filter as in the school's own test), then the same
// persons and rooms of the other schools sharing them are tested against
// the bar there. The identifiers of every busy one go to Tunnisteet
// (sorted, no repeats); the ones busy only in another school stay in
// Ehdokkaat.
void RyhmaResVaratut(TVakriKoulu* Koulu, TPalkki* Palkki, TSafeTList* Ehdokkaat, TRyhma* RyhmaFilter,
                     TSafeStringList* Tunnisteet);

class TRyhmaResForm : public TForm {
 public:
  // The tabs in page order (the positions of NaytaTabit).
  enum TResTabi { rtOpettajat, rtHuoneet, rtHenkilot, rtMuut, rtOppilaat, rtLuokat, rtRyhmat, rtLkm };

  explicit TRyhmaResForm(TComponent* AOwner = nullptr);
  ~TRyhmaResForm() override;

  TQuorPageControl* PageResurssit = nullptr;
  std::array<TTabSheet*, rtLkm> Tabit{};
  // The note panels of the first five tabs.
  std::array<TPanel*, rtOppilaat + 1> InfoPaneelit{};
  TLabel* SelkarHakuLbl = nullptr;
  TCheckBox* chkVainVapaat = nullptr;
  TCheckBox* chkVainJosTilaa = nullptr;
  TCheckBox* chkVainLuokatIlmanRyhmaa = nullptr;
  TPanel* BottomPanel = nullptr;
  TButton* btnTallenna = nullptr;
  TButton* btnPeruuta = nullptr;
  TActionList* ActionList1 = nullptr;
  TAction* SaveAction = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* MenuToiminnot = nullptr;
  TMenuItem* MenuTallenna = nullptr;
  TMenuItem* MenuPeruuta = nullptr;
  TMenuItem* MenuEtsi = nullptr;
  TMenuItem* AloitaEtsi = nullptr;
  TMenuItem* EtsiSeuraava = nullptr;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  // The groups being edited (the caller's list).
  TSafeTList* Ryhmat() const { return FRyhmat; }
  void SetRyhmat(TSafeTList* Value) { FRyhmat = Value; }
  const QString& Otsikko() const { return FOtsikko; }
  void SetOtsikko(const QString& Value) { FOtsikko = Value; }
  const QString& NaytaTabit() const { return FNaytaTabit; }
  // "1" in a position puts that tab in use; short texts are padded with "0".
  void SetNaytaTabit(const QString& Value);
  bool Nayta(int Tabi) const { return Tabi >= 0 && Tabi < rtLkm && FNayta[static_cast<size_t>(Tabi)]; }

  // Reloads the dialog for the current groups (before every showing).
  void Init();

  TNaytaTiedotCtrl* Grid(int Tabi) const;
  TNaytaTiedotCtrl* AktCtrl() const { return FAktCtrl; }
  // The candidate rows of a tab.
  TSafeTList* Ehdokkaat(int Tabi) const;
  // The objects checked when the dialog was loaded.
  TSafeTList* AlkuLista(int Tabi) const;
  bool Muuttunut(int Tabi) const { return Tabi >= 0 && Tabi < rtLkm && FMuutokset[static_cast<size_t>(Tabi)]; }
  TSpeechBubbleControl* Ohje(int Tabi) const;

  // The candidates of every tab in use, busy ones marked.
  void PaivitaNakyvatListat();
  // The room grid's student count of a room (0 for anything else).
  int OppilasLkm(TObject* Olio);

  void btnTallennajaClick(TObject* Sender);
  void btnPeruutaClick(TObject* Sender);
  void ListClickCheck(TObject* Sender);
  void chkVainVapaatClick(TObject* Sender);
  void PageResurssitChange(TObject* Sender);
  void ValitseSarakkeetMenuClick(TObject* Sender);
  // Whether the tab strip paints the tab at that index among the visible
  // tabs bold (its page has changes).
  bool TabiLihava(int NakyvaIndex) const;

 private:
  void FormShow();
  // The save with its questions; true when it went through.
  bool Tallenna(TObject* Sender);
  void FormClose(TCloseAction& Action);
  void FormResize();
  void AsetaSarakkeet();
  void AsetaHakuLabel();
  void AsetaAlaosa();
  void NaytaOhje(int Tabi, const QString& Teksti, TColor Vari, int Ikoni);
  void PiilotaOhjeet();
  // The checks of the tabs in use as object index strings; false when the
  // save did not go through completely.
  bool TallennaResurssit();
  // The group's own list of the tab's kind (the caller frees it).
  std::unique_ptr<TSafeTList> RyhmanLista(TRyhma* Ryhma, int Tabi) const;
  TRyhma* RyhmaAt(int Index) const;
  int RyhmaCount() const;

  TVakriKoulu* FKoulu = nullptr;
  TSafeTList* FRyhmat = nullptr;
  TVakriViite<TRyhma> FRyhma;
  std::array<bool, rtLkm> FMuutokset{};
  bool FInit = false;
  QString FNaytaTabit;
  QString FOtsikko;
  std::array<TSpeechBubbleControl*, rtOppilaat + 1> FOhjeet{};
  std::array<bool, rtOppilaat + 1> FOhjeNakyvissa{};
  std::array<bool, rtLkm> FNayta{};
  TNaytaTiedotCtrl* FAktCtrl = nullptr;
  std::array<TNaytaTiedotCtrl*, rtLkm> FCtrl{};
  std::array<std::unique_ptr<TPopupMenu>, rtLkm> FSarakeMenut;
  std::array<std::unique_ptr<TSafeTList>, rtLkm> FAlkuListat;
  std::unique_ptr<TSafeTList> FResList;
  std::array<std::unique_ptr<TSafeTList>, rtLkm> FListat;
  bool FRekisteroity = false;
};
