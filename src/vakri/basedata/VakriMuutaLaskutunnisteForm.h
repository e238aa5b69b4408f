// The billing-identifier dialog: cost centre and accounting identifiers
// 1-3 chosen from the registry's code lists, the account number typed.
// It shows only the parts its caller asks for and tells which changed;
// LaskutunnisteDialogi sends those of the chosen objects as one change
// record.
#pragma once

#include <QString>
#include <functional>

#include "platform/Forms.h"
#include "vakri/model/VakriBaseFwd.h"

class TAction;
class TActionList;
class TButton;
class TEdit;
class TGroupBox;
class TLabel;
class TMenuItem;
class TNumComboBox;
class TPanel;
class TPopupMenu;
class TSafeTList;
class TVakriKoulu;

// The current value of the parts Osat of an object, when the caller knows
// it better than the object.
using TVakriGetTunnisteEvent = std::function<QString(TObject* Olio, const TVakriLaskuTunnisteet& Osat)>;

class TTMuutaLaskutunnisteDlg : public TForm {
 public:
  explicit TTMuutaLaskutunnisteDlg(TComponent* AOwner = nullptr);

  TPanel* AlaPaneeli = nullptr;
  TButton* Ok = nullptr;
  TButton* Hylkaa = nullptr;
  TGroupBox* LaskutunnistePanel = nullptr;
  TLabel* KPLabel = nullptr;
  TNumComboBox* KPCombo = nullptr;
  TLabel* Tun1Label = nullptr;
  TNumComboBox* Tun1Combo = nullptr;
  TLabel* Tun2Label = nullptr;
  TNumComboBox* Tun2Combo = nullptr;
  TLabel* Tun3Label = nullptr;
  TNumComboBox* Tun3Combo = nullptr;
  TLabel* TNroLabel = nullptr;
  TEdit* TNroText = nullptr;
  TPopupMenu* PopupMenu = nullptr;
  TMenuItem* ValitseMenu = nullptr;
  TActionList* ActionList1 = nullptr;
  TAction* ValitseF3 = nullptr;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  TSafeTList* Valitut() const { return FValitut; }
  void SetValitut(TSafeTList* Value) { FValitut = Value; }
  const TVakriLaskuTunnisteet& Naytettavat() const { return FNaytettavat; }
  void SetNaytettavat(const TVakriLaskuTunnisteet& Value) { FNaytettavat = Value; }
  TVakriGetTunnisteEvent OnGetLaskutunniste;

  // The chosen value of one part (empty for all).
  QString Laskutunniste(TVakriLaskuTunnisteOsa Osa) const;
  // The part's chosen value differs from its value at opening; for all,
  // any part does.
  bool Muuttunut(TVakriLaskuTunnisteOsa Osa) const;

  void FormShow();
  void JarjestaOsat();
  QString NykyinenArvo(const TVakriLaskuTunnisteet& Osat) const;
  void TaytaLista(TVakriLaskuTunnisteOsa Osa, TNumComboBox* Combo);
  void Valitse(TNumComboBox* Combo);
  void ValitseMenuClick(TObject* Sender);
  void ComboKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void ComboKeyPress(TObject* Sender, QChar& Key);
  void OkClick(TObject* Sender);
  void HylkaaClick(TObject* Sender);

 protected:
  void DoShow() override;

 private:
  TNumComboBox* Combo(TVakriLaskuTunnisteOsa Osa) const;
  TVakriLaskuTunnisteOsa ComboOsa(const TObject* Combo) const;

  TVakriKoulu* FKoulu = nullptr;
  TSafeTList* FValitut = nullptr;
  TVakriLaskuTunnisteet FNaytettavat;
  // Each shown part's value at opening.
  QString FOrigKP, FOrigTun1, FOrigTun2, FOrigTun3, FOrigTNro;
  QString* Orig(TVakriLaskuTunnisteOsa Osa);
  bool FInitDone = false;
};

// Opens the dialog for the objects and sends the changed parts; true when
// it was shown.
bool LaskutunnisteDialogi(TVakriKoulu* Koulu, TSafeTList* Valitut, const TVakriLaskuTunnisteet& Naytettavat);
