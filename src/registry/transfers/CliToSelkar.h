// The import wizard: a file, a web service or another registry's transfer
// file brought into the cards of one register, step by step over the
// import engine (choose the source, settings, the service query, field
// mapping, identification, comparison, unknown values, check, save).
#pragma once

#include <QChar>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Forms.h"
#include "record/kentat.h"

class TButton;
class TCheckBox;
class TCheckListBox;
class TCustomLoader;
class Exception;
class TEdit;
class TGroupBox;
class THakuRuutu;
class TKanta;
class TKohdeKentta;
class TLabel;
class TListBox;
class TMemo;
class TMenuItem;
class TNumListBox;
class TOpenDialog;
class TPanel;
class TPopupMenu;
class TQuorAakkostusRivi;
class TQuorComboBox;
class TQuorEdit;
class TQuorPasswdEdit;
class TRadioButton;
class TRadioGroup;
class TRestJsonLoader;
class TSiirtoListBox;
class TToSelkarSiirto;
class TTuntematonLinkki;

class TToSelkarForm : public TForm {
 public:
  explicit TToSelkarForm(TComponent* AOwner = nullptr);
  ~TToSelkarForm() override;

  TGroupBox* ToSelkarFrame = nullptr;
  TMemo* Ohje = nullptr;
  TEdit* SiirtoTiedosto = nullptr;
  TButton* Selaa = nullptr;
  TLabel* LoaderLabel = nullptr;
  TNumListBox* LoaderList = nullptr;
  TRadioGroup* MSarjaFrame = nullptr;
  TCheckBox* IsotPieniksi = nullptr;
  TCheckBox* HuomioiArkisto = nullptr;
  TCheckBox* CaseSensitiveChk = nullptr;
  TCheckBox* SailytaVanhatChk = nullptr;
  TCheckBox* KaikkiUutenaChk = nullptr;
  TPanel* KirjautumisTunnusPanel = nullptr;
  TButton* KirjauduBtn = nullptr;
  TPanel* KirjautumisParamsPanel = nullptr;
  TButton* HaeRESTJSONBtn = nullptr;
  TButton* TallennaTiedostoonBtn = nullptr;
  TCheckListBox* Kentat = nullptr;
  TButton* ValKaikkiBtn = nullptr;
  TNumListBox* TunnistusLista = nullptr;
  TSiirtoListBox* SiirtoLista = nullptr;
  TLabel* UusiLabel = nullptr;
  TSiirtoListBox* RemapLista = nullptr;
  TMemo* TulosMemo = nullptr;
  TButton* Seuraava = nullptr;
  TButton* EdellinenBtn = nullptr;
  TButton* Hylkaa = nullptr;
  TLabel* FNaytaLbl = nullptr;
  TCheckBox* FUudetChk = nullptr;
  TCheckBox* FMuuttuvatChk = nullptr;
  TCheckBox* FUseatChk = nullptr;
  TLabel* FUudetLbl = nullptr;
  TLabel* FMuuttuvatLbl = nullptr;
  TLabel* FUseatLbl = nullptr;
  TOpenDialog* OpenDialog = nullptr;
  TPopupMenu* EtsiPopupMenu = nullptr;
  TMenuItem* EtsiMenu = nullptr;
  TMenuItem* EtsiSeuraavaMenu = nullptr;
  TPanel* TutkintoAsetuksetPanel = nullptr;
  TCheckBox* MyosPoistuneetTutkinnotChk = nullptr;
  TGroupBox* HaeTutkinnotFrame = nullptr;
  TRadioButton* HaeKaikkiTutkinnotRadio = nullptr;
  TRadioButton* HaeKoulutustyypinTutkinnotRadio = nullptr;
  TRadioButton* HaeDiaarinumeronTutkinnotRadio = nullptr;
  TEdit* HaeDiaarinumeronTutkinnotEdit = nullptr;
  TListBox* HaeKoulutustyypinTutkinnotLst = nullptr;

  // The step machine; subclasses change single steps.
  virtual void Aloita();
  virtual void NaytaVaihe(bool Nayta);
  virtual bool TarkistaVaihe(bool Eteenpain);
  virtual TKohdeKentta* TunnistusKentta();
  virtual void VaihdaVaihe(int32_t Suunta);
  virtual void AlustaAsetukset();
  virtual void AlustaPalvelu();
  virtual void AlustaKentat();
  virtual void AlustaTunnistus();
  virtual void AlustaTiedot();

  // A non-empty argument replaces the step's own text.
  void NaytaVaiheenOhje(const QString& Ohje, const QString& Otsikko);
  void TaytaKentat();
  void TaytaLoaderList();
  void NaytaYhteenveto();
  // False when nothing was saved (the error was shown).
  bool Tallenna();

  void FormShow();
  void SeuraavaEdellinenClick(TObject* Sender);
  void HylkaaClick(TObject* Sender);
  void SelaaClick(TObject* Sender);
  void LoaderListClick(TObject* Sender);
  void KaikkiUutenaChkClick(TObject* Sender);
  void KirjauduBtnClick(TObject* Sender);
  void HaeRESTJSONBtnClick(TObject* Sender);
  void TallennaTiedostoonBtnClick(TObject* Sender);
  void KirjautumisTunnusPanelResize(TObject* Sender);
  void KirjautumisParamsPanelResize(TObject* Sender);
  void KentatClick(TObject* Sender);
  void KentatClickCheck(TObject* Sender);
  void KentatMouseDown(TObject* Sender);
  void ValKaikkiBtnClick(TObject* Sender);
  void HaeTutkinnotRadioClick(TObject* Sender);
  void HaeDiaarinumeronTutkinnotEditKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void TunnistusListaClick(TObject* Sender);
  void NaytaMouseUp(TObject* Sender);
  void SiirtoListaDelete(TObject* Sender);
  void RemapListaClick(TObject* Sender);
  void EtsiPopupMenuPopup(TObject* Sender);
  void EtsiMenuClick(TObject* Sender);
  void EtsiSeuraavaMenuClick(TObject* Sender);

  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  const QString& ExternalLoader() const { return FExternalLoader; }
  void SetExternalLoader(const QString& Value) { FExternalLoader = Value; }
  const QString& ExternalFile() const { return FExternalFile; }
  void SetExternalFile(const QString& Value) { FExternalFile = Value; }
  bool SearchEnabled() const;
  void SetSearchEnabled(bool Value);
  int32_t Vaihe() const { return FVaihe; }
  TToSelkarSiirto* Siirto() const { return FSiirto.get(); }
  TQuorComboBox* RemapLinkBox() const { return FRemapLinkBox; }
  TQuorEdit* TunnusEdit() const { return FTunnusEdit; }
  TQuorPasswdEdit* SalasanaEdit() const { return FSalasanaEdit; }
  TQuorEdit* ParamNimet() const { return FParamNimet; }
  TQuorAakkostusRivi* ParamHaut() const { return FParamHaut; }
  // The card the save changed, when it changed only one; else 0.
  int32_t AinoaMuuttunut = 0;

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;
  void Resize() override;
  void KentatDrawItem(int Index, const TRect& Rect);
  void TaytaSiirtoLista();
  virtual void PaivitaLukumaarat();
  void PaivitaNaytettavat();
  bool HaeTuntemattomat();
  void TaytaRemapLista();
  void LuoRemapBox(int32_t Tyyppi);
  void RemapBoxKeyPress(QChar& Key);
  // The choices of a link box for the typed text.
  void RemapBoxGetList(const QString& Filter, const QString& Kanta, const QString& Muoto, const QString& Haku,
                       int32_t Valittu, TPikaHakuOsumat& Lista);
  // F3 in a link box: a card picked from the link register.
  void RemapBoxPickCard(TObject* Sender);
  void RemapBoxChange();
  bool Eroaa(const TKohdeKentta* Kohde, const QString& A, const QString& B) const;
  bool TarkistaTiedosto();
  void EtsiSeuraavaOsuma();
  void ParamHautClick(int32_t Rivi);
  // The loader as a web-service loader, or nullptr.
  TRestJsonLoader* RestLoader() const;
  std::unique_ptr<TCustomLoader> LuoRestLoader() const;
  bool KirjautuminenTarvitaan() const;
  // Told when the source gives no incoming fields.
  virtual QString EiSiirrettavaaTeksti() const;
  // Closes the form from inside a step (the modal loop ends).
  void Sulje();
  // A step's failures as the user is told them: the source file held by
  // another program, and the import engine's refusal.
  void TiedostoEiAuennut();
  void SiirtoVirhe(const Exception& E);

  int32_t FVaihe = 0;
  // The first step asks for a transfer type of the list.
  bool FTyyppiValittava = true;
  int32_t FFirstVaihe = 0;
  int32_t FLastVaihe = 8;
  std::unique_ptr<TToSelkarSiirto> FSiirto;

 private:
  std::unique_ptr<THakuRuutu> FHakuRuutu;
  bool FCheckClicked = false;
  TQuorComboBox* FRemapLinkBox = nullptr;
  TTuntematonLinkki* FRemapattava = nullptr;
  int32_t FRemapRivi = -1;
  TKanta* FKanta = nullptr;
  QString FExternalLoader;
  QString FExternalFile;
  TQuorEdit* FTunnusEdit = nullptr;
  TQuorPasswdEdit* FSalasanaEdit = nullptr;
  TQuorEdit* FParamNimet = nullptr;
  TQuorAakkostusRivi* FParamHaut = nullptr;
  bool FSearchEnabled = false;
  QString FSearchText;
  int32_t FSearchIndex = 0;
  bool FSuljettu = false;
};

// Opens the wizard modally on the register, centred over Keskelle; the
// card to select afterwards (0: none).
int32_t AvaaToSelkarForm(TKanta* Kanta, TCustomForm* Keskelle);
// The same with the file filled in and the transfer definition of that
// name chosen (an outside program's answer to import).
int32_t AvaaToSelkarForm(TKanta* Kanta, TCustomForm* Keskelle, const QString& Tiedosto, const QString& Maaritys);
