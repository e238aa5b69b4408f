// The properties of one saved item (a saved search or sort order, a report
// definition, a list report, a distribution or a summary): owner group and
// school, default, visibility, archive mode, types, info mark, pre-search
// and chained printouts. The caller fills the properties, shows the dialog
// and, after "Ok", reads them back and stores them itself; the dialog
// writes nothing to the server.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Forms.h"
#include "registry/search/EsiHakuAsetukset.h"

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TGroupBox;
class TKanta;
class TLabel;
class TNumCheckListBox;
class TNumComboBox;
class TNumListBox;
class TPanel;
class TPopupMenu;
class TTulTyypit;

enum TTulPropStyle {
  TTulEditProp = 0,    // report definition
  TListaProp = 1,      // list report
  TJakaumaProp = 2,    // distribution
  THakuProp = 3,       // saved search
  TLuetteloProp = 4,   // saved sort order
  TYhteenvetoProp = 5  // summary
};

class TTulostePropForm : public TForm, public TEsiHakuAsetukset {
 public:
  explicit TTulostePropForm(TComponent* AOwner = nullptr);
  ~TTulostePropForm() override;

  TGroupBox* ThumbFrame = nullptr;
  TLabel* ThXLabel = nullptr;
  TEdit* ThXCount = nullptr;
  TLabel* ThYLabel = nullptr;
  TEdit* ThYCount = nullptr;
  TCheckBox* ThScale = nullptr;
  TGroupBox* OikeusFrame = nullptr;
  TCheckBox* TulVainRyhma = nullptr;
  TNumComboBox* TulRyhma = nullptr;
  TCheckBox* EiRyhmaaTulArkChk = nullptr;
  TCheckBox* TulKaikkiKoulut = nullptr;
  TLabel* OmistajaLbl = nullptr;
  TNumComboBox* OmistajaCbo = nullptr;
  TGroupBox* EsiHakuFrame = nullptr;
  TLabel* TulEhtoLbl = nullptr;
  TPanel* TulEhtoPnl = nullptr;
  TLabel* HoploEhtoLabel = nullptr;
  TPanel* HoploEhtoPnl = nullptr;
  TCheckBox* EsiHakuEnable = nullptr;
  TLabel* EsiHakuLabel = nullptr;
  TPanel* EsiHakuPnl = nullptr;
  TLabel* EsiJarjLabel = nullptr;
  TPanel* EsiJarjPnl = nullptr;
  TLabel* KatkoLabel = nullptr;
  TPanel* KatkoKenttaPnl = nullptr;
  TGroupBox* KetjuFrame = nullptr;
  TNumListBox* KetjuLista = nullptr;
  TButton* KetjuLisaa = nullptr;
  TButton* KetjuPoista = nullptr;
  TButton* MoveUpButton = nullptr;
  TButton* MoveDownButton = nullptr;
  TGroupBox* AsetuksetGrp = nullptr;
  TCheckBox* OletusChk = nullptr;
  TCheckBox* HoplossaChk = nullptr;
  TCheckBox* InfoTietoChk = nullptr;
  TLabel* ArkistoLbl = nullptr;
  TComboBox* ArkistoCbo = nullptr;
  TGroupBox* TulTypeGrp = nullptr;
  TNumCheckListBox* TulTypeList = nullptr;
  TGroupBox* MuutAsetuksetGrp = nullptr;
  TCheckBox* SalliAllekirjoitusChk = nullptr;
  TCheckBox* SalliSuomiFiViestiChk = nullptr;
  TButton* Ok = nullptr;
  TButton* Hylkaa = nullptr;

  TTulPropStyle Style() const { return FStyle; }
  void SetStyle(TTulPropStyle Value);
  bool OkClicked() const { return FOkClicked; }
  TKanta* EsiKanta() const { return FEsiKanta; }
  void SetEsiKanta(TKanta* Value) { FEsiKanta = Value; }
  const QString& TulostusEhto() const { return FTulEhto; }
  void SetTulostusEhto(const QString& Value) { FTulEhto = Value; }
  // The chosen group's number, -1 when none; writing sets the group to
  // preselect.
  int32_t OmistajaRyhma() const;
  void SetOmistajaRyhma(int32_t Value) { FRyhma = Value; }
  // The chosen school's number, -1 when none.
  int32_t OmistajaKoulu() const;
  void SetOmistajaKoulu(int32_t Value);
  bool Oletus() const;
  void SetOletus(bool Value);
  bool NakyyHoplossa() const;
  void SetNakyyHoplossa(bool Value);
  bool RekisterinInfoTieto() const;
  void SetRekisterinInfoTieto(bool Value);
  // The box counts only with a group chosen.
  bool EiRyhmaTulArk() const;
  void SetEiRyhmaTulArk(bool Value);
  bool SalliAllekirjoitus() const;
  void SetSalliAllekirjoitus(bool Value);
  bool SalliSuomiFiViesti() const;
  void SetSalliSuomiFiViesti(bool Value);
  // The checked type identifiers as a multi value; empty when none.
  QByteArray TulosteTyypit() const;
  void SetTulosteTyypit(const QByteArray& Value);
  // 0 also from the archive, 1 not from the archive, 2 only from it; the
  // reader answers 1 for every style but a saved search.
  int32_t ArkistoMoodi() const;
  void SetArkistoMoodi(int32_t Value);

  // Which parts show for the register's printouts (TulKanta may be nil).
  void InitForm(TKanta* TulKanta);
  // Rights, the school list and the lines of the panels, for register Kanta.
  void EnabloiOikeudet(const QString& Kanta);

  // The handlers, as the controls run them.
  void OletusChkClick(TObject* Sender);
  void TulVainRyhmaClick(TObject* Sender);
  void EsiHakuEnableClick(TObject* Sender);
  // A click on one of the five line panels opens a builder for it.
  void PaneeliClick(TObject* Sender);
  void KetjuLisaaClick(TObject* Sender);
  void KetjuPoistaClick(TObject* Sender);
  void MoveUpButtonClick(TObject* Sender);
  void MoveDownButtonClick(TObject* Sender);
  void PaivitaKetjuNapit();
  // The chained list's hint: text 4413 and one line per printout.
  QString KetjuVihje() const;

 protected:
  void FormShow(TObject* Sender);

 private:
  void Asettele();
  void TaytaRyhmat();
  void EsiHakuKentat();
  void KetjuListaMouseMove();

  bool FOkClicked = false;
  int32_t FRyhma = 0;
  TTulPropStyle FStyle = TTulEditProp;
  TKanta* FEsiKanta = nullptr;
  int32_t FOmistaja = 0;
  std::unique_ptr<TTulTyypit> FTulTypes;
  QString FEtsittavaTieto;
  QString FTulEhto;
  QByteArray FValitutTulTyypit;
  bool FFormInitDone = false;
  // The info mark as written: the box stays hidden, and a hidden box must
  // not read back as a removed mark.
  bool FInfoTieto = false;
  TPopupMenu* FTyyppiMenu = nullptr;
};
