// Adding other work for teachers: the dialog in which the task is given
// and the routines that start it for what is selected in a grid (one task
// per group's teacher, or per teacher). Every task is one "MUU+"; the
// update timer stays silent while a routine runs.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "Utils/murto.h"
#include "platform/Forms.h"
#include "vakri/model/VakriViite.h"

class TAction;
class TActionList;
class TButton;
class TComboBox;
class TInfoCtrl;
class TMuuTyoCreateInfoPanel;
class TOppValintaRyhCtrl;
class TPalkkiKetju;
class TRyhmaInfoPanel;
class TVakriEditControlsPopupMenu;
class TGroupBox;
class TJakso;
class TLabel;
class TPanel;
class TQuorEdit;
class TQuorNimiListaBox;
class TQuorTextMurto;
class TQuorValintaBox;
class TRadioButton;
class TRyhma;
class TSafeTList;
class TVakriBaseClass;
class TVakriKoulu;

class TLisaaMuutaTyotaDlg : public TForm {
 public:
  explicit TLisaaMuutaTyotaDlg(TComponent* AOwner = nullptr);
  ~TLisaaMuutaTyotaDlg() override;

  TPanel* AlaPaneeli = nullptr;
  TButton* Tallenna = nullptr;
  TButton* Hylkaa = nullptr;
  TPanel* ToimintoPanel = nullptr;
  TPanel* KantatPanel = nullptr;
  TPanel* InfoPanel = nullptr;
  TPanel* RyhInfoPanel = nullptr;
  TPanel* MuuInfoPanel = nullptr;
  TPanel* OppilasPanel = nullptr;
  TGroupBox* OppilasGroup = nullptr;
  TPanel* ValitseOppilaatPanel = nullptr;
  TPanel* OppilasGroupPanel = nullptr;
  TPanel* PainikePanel = nullptr;
  TButton* KaikkiBtn = nullptr;
  TButton* TyhjaaBtn = nullptr;
  TActionList* ActionList1 = nullptr;
  TAction* Save = nullptr;
  TRadioButton* OppilaatIlman = nullptr;
  TRadioButton* OppilaatRyhmasta = nullptr;
  TRadioButton* OppilaatValitse = nullptr;
  TLabel* LasnaolotLabel = nullptr;
  TComboBox* Lasnaolot = nullptr;

  TVakriKoulu* Koulu() const { return FKoulu; }
  // A new start: the lists, group and common teacher are reset.
  void SetKoulu(TVakriKoulu* Value);
  TRyhma* Ryhma() const { return FRyhma; }
  void SetRyhma(TRyhma* Value) { FRyhma = Value; }
  TVakriBaseClass* RyhmanOpettaja() const { return FRyhmanOpettaja; }
  void SetRyhmanOpettaja(TVakriBaseClass* Value) { FRyhmanOpettaja = Value; }
  TJakso* Jakso() const { return FJakso; }
  void SetJakso(TJakso* Value) { FJakso = Value; }
  TSafeTList* MuuTyoValitut() const { return FMuuTyoValitut.get(); }
  TSafeTList* MuuTyoOpettajat() const { return FMuuTyoOpettajat.get(); }
  void SetMuuTyoOpettajat(const TSafeTList* Value);

  TQuorEdit* NimiEdit() const { return FNimi; }
  TQuorTextMurto* KestoEdit() const { return FKesto; }
  TQuorNimiListaBox* OpettajaBox() const { return FOpettaja; }
  TQuorNimiListaBox* KurssiBox() const { return FKurssi; }
  TQuorNimiListaBox* ProjektiBox() const { return FProjekti; }
  TQuorValintaBox* TAMoodiBox() const { return FTAMoodi; }
  TGroupBox* EditGroup() const { return FEditGroup; }
  // Made at the first show.
  TOppValintaRyhCtrl* OppTiedot() const { return FOppTiedot; }
  TRyhmaInfoPanel* RyhmaInfo() const { return FRyhmaInfo; }
  TMuuTyoCreateInfoPanel* MuuTyoInfo() const { return FMuuTyoInfo; }
  TVakriEditControlsPopupMenu* CtrlMenu() const { return FCtrlMenu.get(); }

  // The group and the one teacher a selected object stands for; the result
  // is the entry for the selected list (a group, or nullptr).
  TVakriBaseClass* GetRyhmaAndOpettaja(TObject* Olio, TRyhma*& Ryh, TVakriBaseClass*& Ope);
  // The one teacher of a bar or group; else nullptr and the reason.
  TVakriBaseClass* HaeOpettaja(TVakriBaseClass* Olio, QString& Syy);
  // The group of a chain's bar pieces: the only one, or the one the user
  // picks when there are several (nullptr for none or No).
  TRyhma* ValitseKetjunRyhma(TPalkkiKetju* Ketju);

  void FormShow(TObject* Sender);
  void CheckMuutokset(TObject* Sender);
  void TallennaClick(TObject* Sender);
  void HylkaaClick(TObject* Sender);
  void PainikeClick(TObject* Sender);
  void OppilaatRadioClick(TObject* Sender);
  void SijoitaKentat();
  bool VarmistaTallennus();

  // The values the routines send.
  QString Nimi() const;
  TMurtoLuku Kesto() const;
  // The length in minutes as text (hours and minutes).
  QString KestoStr() const;
  uint32_t ValittuIdx(TQuorNimiListaBox* Box) const;
  int32_t TAMoodi() const;
  bool OppilaidenLasnaolo() const;
  QByteArray OppilaatBuffer(TRyhma* MultiRyhma) const;
  QString Otsikko() const;
  int MuutTyotLkm() const;
  int OppilaidenLkm() const;
  // The preview's workload text and total.
  QString TuomaaraStr() const;
  int TyomaaraYhteensa() const;
  // The object chosen in a list box (the several-objects placeholder and
  // none read as nullptr).
  TVakriBaseClass* OlioIndeksilla(TQuorNimiListaBox* Box) const;
  // The group an entry of the selected list stands for: itself, or a bar's.
  static TRyhma* MuuTyoValittuRyhma(TVakriBaseClass* Valittu);
  bool OppilaatKunnossa() const;
  TQuorNimiListaBox* KurssiTyyppiBox() const { return FKurssiTyyppi; }
  TQuorNimiListaBox* SijoitusTyyppiBox() const { return FSijoitusTyyppi; }

 private:
  void TaytaMuuTyoLista(TQuorNimiListaBox* Box, TSafeTList* Oliot, TVakriBaseClass* Olio, bool Useita);
  void TaytaTyyppiLista(TQuorNimiListaBox* Box, TSafeTList* Tyypit);
  void PaivitaTyomaaraInfo();

  TVakriKoulu* FKoulu = nullptr;
  TVakriViite<TRyhma> FRyhma;
  TVakriViite<TVakriBaseClass> FRyhmanOpettaja;
  TVakriViite<TJakso> FJakso;
  std::unique_ptr<TSafeTList> FMuuTyoValitut;
  std::unique_ptr<TSafeTList> FMuuTyoOpettajat;
  TGroupBox* FEditGroup = nullptr;
  TQuorEdit* FNimi = nullptr;
  TQuorTextMurto* FKesto = nullptr;
  TQuorNimiListaBox* FOpettaja = nullptr;
  TQuorNimiListaBox* FKurssi = nullptr;
  TQuorNimiListaBox* FProjekti = nullptr;
  TQuorNimiListaBox* FKurssiTyyppi = nullptr;
  TQuorNimiListaBox* FSijoitusTyyppi = nullptr;
  TQuorValintaBox* FTAMoodi = nullptr;
  TOppValintaRyhCtrl* FOppTiedot = nullptr;
  TInfoCtrl* FRyhInfoKehys = nullptr;
  TInfoCtrl* FMuuInfoKehys = nullptr;
  TRyhmaInfoPanel* FRyhmaInfo = nullptr;
  TMuuTyoCreateInfoPanel* FMuuTyoInfo = nullptr;
  std::unique_ptr<TVakriEditControlsPopupMenu> FCtrlMenu;
};

// The starting routines. Slot keeps the caller's dialog: made when empty,
// always left there, never freed here.
void LisaaMuuTyoYhdelle(TLisaaMuutaTyotaDlg*& Slot, TVakriKoulu* Koulu, TObject* Olio, TJakso* Jakso);
void LisaaMuutaTyota(TLisaaMuutaTyotaDlg*& Slot, TVakriKoulu* Koulu, TSafeTList* Valitut, TJakso* Jakso);
void LisaaMuutaTyotaOpettajille(TLisaaMuutaTyotaDlg*& Slot, TVakriKoulu* Koulu, TSafeTList* Valitut);
