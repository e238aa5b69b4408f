// The window in which a user sorts the saved printouts (the register's
// ".tul" register) or saved searches (its ".hku" register): lists them by
// owner school, type and archive state and writes types, owner group and
// school, visibility, the archived flag and the signing settings straight
// to the chosen cards.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Forms.h"

class TAction;
class TActionList;
class TButton;
class TCheckBox;
class TComboBox;
class TCustomMulti;
class TGroupBox;
class TKanta;
class TLabel;
class TNumCheckListBox;
class TNumComboBox;
class TNumListBox;
class TRekKortti;
class TTulTyypit;

enum TTulTypeStyle {
  TTulEditType = 0,  // saved printouts
  THakuType = 1      // saved searches
};

class TTulTypeForm : public TForm {
 public:
  explicit TTulTypeForm(TComponent* AOwner = nullptr);
  ~TTulTypeForm() override;

  TLabel* OmistajaLbl = nullptr;
  TNumComboBox* OmistajaCbo = nullptr;
  TLabel* TulTypeHakuLbl = nullptr;
  TNumComboBox* TulTypeHakuCbo = nullptr;
  TLabel* ArkistoLbl = nullptr;
  TComboBox* ArkistoValintaCbo = nullptr;
  TNumListBox* TulList = nullptr;
  TGroupBox* TulTyypitGrp = nullptr;
  TNumCheckListBox* TulTypeList = nullptr;
  TGroupBox* TulRyhmaGrp = nullptr;
  TNumComboBox* TulRyhmaCbo = nullptr;
  TCheckBox* EiRyhmaaTulArkChk = nullptr;
  TGroupBox* OmistajaMuutosGrp = nullptr;
  TNumComboBox* OmistajaMuutosCbo = nullptr;
  TCheckBox* NakyyKaikilleChk = nullptr;
  TGroupBox* AsetuksetGrp = nullptr;
  TCheckBox* ArkistoituChk = nullptr;
  TGroupBox* MuutAsetuksetGrp = nullptr;
  TCheckBox* SalliAllekirjoitusChk = nullptr;
  TCheckBox* SalliSuomiFiViestiChk = nullptr;
  TButton* Save = nullptr;
  // The form's "Close" button (the name Close is the form's own method).
  TButton* CloseBtn = nullptr;
  TActionList* ActionList = nullptr;
  TAction* SaveAction = nullptr;

  TTulTypeStyle Style() const { return FStyle; }
  // Also sets the owner-school filter to the user's school of saved items.
  void SetStyle(TTulTypeStyle Value);
  // The bound ".tul" or ".hku" register's name, empty when none.
  QString KantaNimi() const;
  // Binds to register Name's ".tul" or ".hku" register and fills the lists.
  void SetKantaNimi(const QString& Name);
  void ShowTulRyhma();
  bool ShowTyypit() const { return FShowTyypit; }
  void SetShowTyypit(bool Value);
  void SetShowAllekirjoitusAsetukset(bool Value);
  void SetShowSuomiFiViestiAsetukset(bool Value);

  // The handlers, as the controls run them.
  void TulListClick(TObject* Sender);
  void OmistajaCboChange(TObject* Sender);
  void TulTypeHakuCboChange(TObject* Sender);
  void ArkistoValintaCboChange(TObject* Sender);
  void SaveClick(TObject* Sender);
  // Enables Save exactly when a setting differs from the loaded item.
  bool MuutosTarkistus();
  // The list search of the current filters.
  QString ListaHakurivi() const;
  int32_t ArkistoSuodatin() const { return FArkistoMoodi; }
  int32_t HaettuKoulu() const { return FHaettuKoulu; }
  int32_t Index() const { return FIndex; }

 protected:
  void Resize() override;

 private:
  // False when the user cancelled the question of unsaved changes.
  bool KysyTallennus();
  void TaytaLista();
  void TaytaTyypit();
  void LataaKortti(int32_t Kortti);
  void PaivitaTyyppiLista();
  int32_t ValittuRyhma() const;
  int32_t ValittuOmistaja() const;
  bool TyypitMuuttuneet(bool TarkkaKirjoitus) const;
  void Asettele();

  int32_t FIndex = 0;
  TKanta* FKanta = nullptr;
  std::unique_ptr<TRekKortti> FTulKortti;
  std::unique_ptr<TCustomMulti> FTulTyypit;
  int32_t FHaettuKoulu = 1;
  int32_t FHaettuTulTyyppi = -1;
  std::unique_ptr<TTulTyypit> FTulTypes;
  QString FEtsittavaTieto;
  int32_t FTulRyhma = -1;
  bool FEiTulArk = false;
  int32_t FOmistaja = -1;
  bool FNakyyKaikille = false;
  bool FArkistoitu = false;
  int32_t FArkistoMoodi = 0;
  bool FShowTyypit = false;
  bool FSalliAllekirjoitus = false;
  bool FSalliSuomiFiViesti = false;
  TTulTypeStyle FStyle = TTulEditType;
};
