// The work-time types dialog: one set of work-time types (name, target,
// bound and unbound hours) given to one or many teachers at once, one
// "TAL+" per row and teacher, skipping teachers who already have a type
// of that name. The rows keep themselves consistent while typed.
#pragma once

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Forms.h"

class TButton;
class TEdit;
class TMainMenu;
class TMenuItem;
class TPanel;
class TQuorEdit;
class TQuorFreeNimiListaBox;
class TSafeTList;
class TVakriBaseClass;
class TVakriKoulu;

// One row to save: the name and its target, bound and unbound minutes.
struct TTAlajiPala {
  QString Nimi;
  int32_t Tavoite = 0;
  int32_t Sidottu = 0;
  int32_t Sitomaton = 0;
};
using TTalajiArray = std::vector<TTAlajiPala>;

class TLisaaTALajejaDlg : public TForm {
 public:
  static constexpr int Riveja = 15;

  explicit TLisaaTALajejaDlg(TComponent* AOwner = nullptr);
  ~TLisaaTALajejaDlg() override;

  TPanel* AlaPaneeli = nullptr;
  TButton* Tallenna = nullptr;
  TButton* Hylkaa = nullptr;
  TPanel* Tausta = nullptr;
  TPanel* YlaPaneeli = nullptr;
  TPanel* Yhteensa = nullptr;
  TEdit* TavoiteYht = nullptr;
  TEdit* SidottuYht = nullptr;
  TEdit* SitomatonYht = nullptr;
  TEdit* SaantelematonYht = nullptr;
  TEdit* SidottuProsYht = nullptr;
  TEdit* SitomatonProsYht = nullptr;
  TButton* Tyhjaa = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* ToiminnotMenu = nullptr;
  TMenuItem* KopioiMenu = nullptr;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  // The teachers to receive the types (not owned).
  TSafeTList* Opettajat() const { return FOpettajat; }
  void SetOpettajat(TSafeTList* Value) { FOpettajat = Value; }

  TQuorFreeNimiListaBox* Nimi() const { return FNimi; }
  TQuorEdit* Tavoite() const { return FTavoite; }
  TQuorEdit* Sidottu() const { return FSidottu; }
  TQuorEdit* Sitomaton() const { return FSitomaton; }
  TQuorEdit* Saantelematon() const { return FSaantelematon; }
  TQuorEdit* SidottuPros() const { return FSidottuPros; }
  TQuorEdit* SitomatonPros() const { return FSitomatonPros; }

  void FormShow(TObject* Sender);
  // Leaving a number cell (nullptr: every row recomputed from the hours).
  void HandleLineExit(TObject* Sender);
  void HandleFocus(TObject* Sender);
  void LaskeRivit();
  void TyhjaaClick(TObject* Sender);
  void TallennaClick(TObject* Sender);
  void HylkaaClick(TObject* Sender);
  void ToiminnotMenuClick(TObject* Sender);
  // Starts from the work-time types of a teacher picked in the search window.
  void KopioiMenuClick(TObject* Sender);
  // The rows from Opettaja's work-time types (nullptr empties them).
  void TaytaOpettajalta(TVakriBaseClass* Opettaja);
  // The names the name column offers: the school's choices not yet typed
  // in any row, each with its position among the choices.
  std::vector<std::pair<int32_t, QString>> NimiLista() const;
  // The rows with a name, as they are saved.
  TTalajiArray Rivit() const;

 private:
  // Row I (0-based) of a column as typed.
  static QString Solu(TQuorEdit* Sarake, int I);
  static void AsetaSolu(TQuorEdit* Sarake, int I, const QString& Teksti);
  QString NimiRivi(int I) const;

  TVakriKoulu* FKoulu = nullptr;
  TSafeTList* FOpettajat = nullptr;
  TQuorFreeNimiListaBox* FNimi = nullptr;
  TQuorEdit* FTavoite = nullptr;
  TQuorEdit* FSidottu = nullptr;
  TQuorEdit* FSitomaton = nullptr;
  TQuorEdit* FSaantelematon = nullptr;
  TQuorEdit* FSidottuPros = nullptr;
  TQuorEdit* FSitomatonPros = nullptr;
  int FMargin = 5;
};
