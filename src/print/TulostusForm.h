// The print-options dialog every printout shows before it prints: what to
// print (a check list on object-kind tabs), where (printer, file,
// clipboard) and how (copies, thumbnails, font, shading, file splitting,
// text separators). It prints nothing: the owner reads the choice back.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "record/kentat.h"
#include "platform/Forms.h"
#include "print/TulostusTaulu.h"
#include "print/VirtualFont.h"

class TTabControl;
class TCheckListBox;
class TPanel;
class TLabel;
class TButton;
class TComboBox;
class TRadioGroup;
class TGroupBox;
class TEdit;
class TCheckBox;
class TRadioButton;
class TPopupMenu;
class TMenuItem;
class TPageControl;
class TTabSheet;
class TTulostusYoSivu;
class TQuorEdit;
class TQuorValintaBox;
class TQuorMemo;

// A registry-query filter of an object-kind tab. The timetabling views
// make them (through the print services); the dialog only runs and clears
// them.
class TTulostusSelkarHaku {
 public:
  virtual ~TTulostusSelkarHaku();
  // The query text; empty when none.
  virtual QString SelkarHaku() const = 0;
  // Forgets the objects to check before a new query.
  virtual void TyhjaaTarkistettavat() = 0;
  // Asks the register and the search and runs it (the text changes only
  // when the user accepts).
  virtual void Hae() = 0;
  virtual void Clear() = 0;
  // Shows the query's state in the label.
  virtual void AsetaHakuLabel(TLabel* Label) = 0;
  // Whether the query lets the object be printed (all pass without one).
  virtual bool Hyvaksyy(TObject* Olio) const = 0;
};

// The timetabling page of the dialog: the option panels and the period
// choice of the timetable reports, which make it and give it to the dialog.
class TTulostusVakriSivuRajapinta {
 public:
  virtual ~TTulostusVakriSivuRajapinta();
  // Builds the page for the dialog's report type (see the dialog's
  // KalustaVakri).
  virtual void KalustaVakri(const QByteArray& RastitettavatBuffer, int Tyyppi) = 0;
  // The chosen period system's number while the default box is checked.
  virtual unsigned CurrentJJarjIdx() const = 0;
  // The texts of every control, as the dialog's showing sets them.
  virtual void AsetaTekstit() = 0;
  // The dialog's client height at 96 dpi while the page shows.
  virtual int Korkeus() const = 0;
  // The settings group shows on every output tab (the report type's files
  // have settings of their own).
  virtual bool AsetuksetAina() const = 0;
};

class TTulostusValintaForm : public TForm {
 public:
  explicit TTulostusValintaForm(TComponent* Owner = nullptr);
  ~TTulostusValintaForm() override;

  // --- the general area's controls
  TPanel* OtsikkoPanel = nullptr;
  TLabel* OtsikkoLbl = nullptr;
  TEdit* OtsikkoTxt = nullptr;
  TTabControl* TulostettavatTab = nullptr;
  TCheckListBox* Lista = nullptr;
  TPanel* TulostettavatPainikkeet = nullptr;
  TButton* Kaikki = nullptr;
  TButton* Tyhjaa = nullptr;
  TPanel* TulostettavatHaku = nullptr;
  TLabel* SelkarHaku = nullptr;
  TPopupMenu* SelkarHakuPopupMenu = nullptr;
  TMenuItem* VakriRajaaHaulla = nullptr;
  TMenuItem* VakriTyhjaaHaku = nullptr;
  TTabControl* TulostusTapaTab = nullptr;
  TLabel* KirjoitinLabel = nullptr;
  TComboBox* Kirjoittimet = nullptr;
  TButton* TulAsetukset = nullptr;
  TRadioGroup* Tiedostomuoto = nullptr;
  TGroupBox* ThumbFrame = nullptr;
  TLabel* ThXLabel = nullptr;
  TEdit* ThXCount = nullptr;
  TLabel* ThYLabel = nullptr;
  TEdit* ThYCount = nullptr;
  TCheckBox* ThScale = nullptr;
  TGroupBox* FontFrame = nullptr;
  TLabel* FontNimi = nullptr;
  TButton* ValitseFont = nullptr;
  TGroupBox* AsetuksetGrp = nullptr;
  TLabel* KopioLkmLbl = nullptr;
  TEdit* KopioLkmEdit = nullptr;
  TCheckBox* VarjostusChk = nullptr;
  TCheckBox* SplitFiles = nullptr;
  TCheckBox* StretchFiles = nullptr;
  TGroupBox* LeikeAsetukset = nullptr;
  TRadioButton* LeikeVakiomittainen = nullptr;
  TRadioButton* LeikeErotinmerkki = nullptr;
  TGroupBox* LeikeGrp = nullptr;
  TLabel* LeikeErotinLbl = nullptr;
  TComboBox* LeikeErotin = nullptr;
  TCheckBox* LeikeLainausmerkki = nullptr;
  TGroupBox* SMTPGrp = nullptr;
  TButton* Kirjoittimelle = nullptr;
  TButton* Esikatseluun = nullptr;
  TButton* Paluu = nullptr;
  TPageControl* VakriPage = nullptr;
  TPanel* VakriLukkariAsetukset = nullptr;

  // The number of each check-list item (card or object), in item order.
  std::vector<int> ListaNumerot;

  // --- properties
  // The report type of a timetable report (TVakriTulosteTyyppi of the
  // timetabling reports); 0 for every other printout.
  int VakriTulosteTyyppi() const { return FVakriTulosteTyyppi; }
  void SetVakriTulosteTyyppi(int Value) { FVakriTulosteTyyppi = Value; }
  unsigned DefaultJJarjIdx() const { return FDefaultJJarjIdx; }
  void SetDefaultJJarjIdx(unsigned Value) { FDefaultJJarjIdx = Value; }
  const QString& TulosteNimi() const { return FTulosteNimi; }
  void SetTulosteNimi(const QString& Value) { FTulosteNimi = Value; }
  int PrevTabIndex() const { return FPrevTabIndex; }
  void SetPrevTabIndex(int Value) { FPrevTabIndex = Value; }
  TSafeIntList* CheckedTemp() const { return FCheckedTemp.get(); }
  bool HTMLTyojarj() const { return FHTMLTyojarj; }
  void SetHTMLTyojarj(bool Value) { FHTMLTyojarj = Value; }
  bool ICalendar() const { return FICalendar; }
  void SetICalendar(bool Value) { FICalendar = Value; }
  bool VakriMode() const { return FVakriMode; }
  void SetVakriMode(bool Value) { FVakriMode = Value; }
  bool RastitusEiKaytossa() const { return FRastitusEiKaytossa; }
  void SetRastitusEiKaytossa(bool Value);
  TVirtualFont* TulostusFont() const { return FTulostusFont.get(); }
  int KopioLkm() const { return FKopioLkm; }
  TTulostusKohde TulostusKohde() const { return FTulostusKohde; }
  void SetTulostusKohde(TTulostusKohde Value);
  TCustomForm* ParentForm() const { return FParentForm; }
  void SetParentForm(TCustomForm* Value);
  bool ThumbScale() const;
  void SetThumbScale(bool Value);
  int ThumbXCount() const;
  void SetThumbXCount(int Value);
  int ThumbYCount() const;
  void SetThumbYCount(int Value);
  void SetFontFrameVisible(bool Value);
  void SetVarjostusChkVisible(bool Value);
  void SetStretchFilesVisible(bool Value);
  void SetOtsikkoPanelVisible(bool Value);

  // Held for an owner that fills the list itself; the dialog never raises
  // it. While it is unset the registry printout lists itself alone.
  TNotifyEvent OnShowTulostusForm;
  TNotifyEvent OnTulostettavatAiheChange;
  TNotifyEvent OnPaivitaTulostettavat;

  // --- operations
  void SetCustomThumbLoc(const QString& Cap, const QString& X, const QString& Y, bool ScaleDisabled);
  void NollaaAsetukset();
  void TulosteVaihtunut();
  // TAB, the chosen separator, or 0 for fixed-width text.
  QChar ErotinMerkki() const;
  void Clear();
  void ClearTabs();
  void AddNewTab(const QString& Caption, int HakuNro);
  TTulostusSelkarHaku* VakriSelkarHaku() const;
  void ShowSelected();
  void PaivitaKontrollit();
  // The seven registry-query objects, each made once.
  void LuoSelkarHakijat();
  // The window's size for the timetabling or seating page.
  void AsetaKoko();
  // Grows the window until every option of the timetabling page shows.
  void MahdutaVakriSivut();
  // The timetabling page with its option panels, given by the timetable
  // reports (null before); the reports read its controls by name.
  TTulostusVakriSivuRajapinta* Vakri() const { return FVakriSivu.get(); }
  void SetVakriSivu(std::unique_ptr<TTulostusVakriSivuRajapinta> Sivu);
  // Builds the timetabling page (nothing without one).
  void KalustaVakri(const QByteArray& RastitettavatBuffer, int Tyyppi);
  unsigned CurrentJJarjIdx();
  // The matriculation-exam seating page, made on first use.
  TTulostusYoSivu* Yo();

  // --- the four sheets of VakriPage, shared by the timetabling and the
  // seating page (made by LuoVakriSivut), and PageControl1, the never-shown
  // home of the option panels no sheet shows.
  TPanel* PageControl1 = nullptr;
  TTabSheet* VakriSivu1 = nullptr;
  TTabSheet* VakriSivu2 = nullptr;
  TTabSheet* VakriSivu3 = nullptr;
  TTabSheet* VakriSivu4 = nullptr;
  void LuoVakriSivut();
  // Moves a panel onto a sheet: with Alkuun above the panels already there,
  // else below them.
  void ShowAsetuksetTabi(TPanel* Kohde, TTabSheet* AParent, bool Alkuun);

  // --- handlers
  void FormCreate();
  void FormShow();
  void FormClose();
  void EsikatseluunClick(TObject* Sender);
  void KirjoittimelleClick(TObject* Sender);
  void PaluuClick(TObject* Sender);
  void TulAsetuksetClick(TObject* Sender);
  void ValitseFontClick(TObject* Sender);
  void KirjoittimetChange(TObject* Sender);
  void ThXCountKeyUp(TObject* Sender);
  void LeikeValintaClick(TObject* Sender);
  void TulostusTapaTabChange(TObject* Sender);
  void TulostusTapaTabChanging(TObject* Sender, bool& AllowChange);
  void TulostettavatTabChange(TObject* Sender);
  void KaikkiClick(TObject* Sender);
  void TyhjaaClick(TObject* Sender);
  void ListaClick(TObject* Sender);
  void ListaClickCheck(TObject* Sender);
  void ListaKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void ListaKeyPress(TObject* Sender, QChar& Key);
  void SelkarHakuClick(TObject* Sender);
  void VakriTyhjaaHakuClick(TObject* Sender);
  void SelkarHakuPopupMenuPopup(TObject* Sender);

  // --- the e-mail and national e-message tabs (TulostusFormSMTP.cpp)
  // Adds the output tab of SMTPPdf or SuomiFiPdf once per showing.
  void CreateSMTPTab(TTulostusKohde Kohde);
  void UpdateSMTPVastaanottajatCombo(const TPikaHakuOsumat& Lista);
  // The chosen entry's position (from 1) as a variable-length byte string;
  // empty when none is chosen.
  QByteArray GetSMTPVastaanottaja();
  QString SMTPLahettaja() const;
  void SetSMTPLahettaja(const QString& Value);
  QString SMTPOtsikko() const;
  QString SMTPViesti() const;
  const TPikaHakuOsumat& SMTPVastaanottajat() const { return FSMTPVastaanottajat; }
  void SetSMTPVastaanottajat(const TPikaHakuOsumat& Value) { FSMTPVastaanottajat = Value; }
  const TPikaHakuOsumat& SuomiFiVastaanottajat() const { return FSuomiFiVastaanottajat; }
  void SetSuomiFiVastaanottajat(const TPikaHakuOsumat& Value) { FSuomiFiVastaanottajat = Value; }
  TNotifyEvent OnSMTPValListaClick;
  // The target of output tab Index: SMTPPdf or SuomiFiPdf for an added
  // tab, Hylkaa for the three fixed ones.
  TTulostusKohde TulostusTapaKohde(int Index) const;
  TQuorEdit* SMTPLahettajaEdit() const { return FSMTPLahettajaEdit; }
  TQuorEdit* SMTPOtsikkoEdit() const { return FSMTPOtsikkoEdit; }
  TQuorValintaBox* SMTPVastaanottajaCombo() const { return FSMTPVastaanottajaCombo; }
  TButton* SMTPVastaanottajaButton() const { return FSMTPVastaanottajaButton; }
  TQuorMemo* SMTPViestiMemo() const { return FSMTPViestiMemo; }
  TMenuItem* SMTPValitseListaMenu() const { return FSMTPValitseListaMenu; }
  void SMTPVastaanottajaValitse(TObject* Sender);
  void AsetteleSMTPKontrollit(TTulostusKohde Kohde);

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;

 private:
  void Rakenna();
  void NaytaFontti();
  void AsetaTekstit();
  void TaytaKirjoittimet();
  bool KirjoitinOlemassa() const;
  bool Kaytettavissa(int Index) const;
  void Valitse(TTulostusKohde Kohde);
  int OtsikkoSiirto() const;

  TTulostusKohde FTulostusKohde = Hylkaa;
  std::unique_ptr<TVirtualFont> FTulostusFont;
  bool FCheck = false;
  // The next click comes from a key pressed on a selection of several.
  bool FNappainKlikki = false;
  QString FTulosteNimi;
  bool FVakriMode = false;
  TCustomForm* FParentForm = nullptr;
  int FVakriTulosteTyyppi = 0;
  std::unique_ptr<TSafeIntList> FCheckedTemp;
  int FPrevTabIndex = 0;
  bool FHTMLTyojarj = false;
  bool FRastitusEiKaytossa = false;
  bool FICalendar = false;
  bool FFontFrameVisible = true;
  bool FVarjostusChkVisible = false;
  bool FStretchFilesVisible = false;
  int FKopioLkm = 1;
  bool FCustomThumbLoc = false;
  bool FThumbScaleDisabled = false;
  unsigned FDefaultJJarjIdx = 0;
  std::vector<std::unique_ptr<TTulostusSelkarHaku>> FVakriSelkarHakijat;
  std::vector<TTulostusSelkarHaku*> FVakriSelkarTabHaut;
  std::unique_ptr<TTulostusVakriSivuRajapinta> FVakriSivu;
  std::unique_ptr<TTulostusYoSivu> FYoSivu;

  // The e-mail tabs.
  void LuoSMTPKontrollit();
  void PaivitaSMTPKontrollit();
  void SMTPFormClose();
  void SMTPTabChange();
  TQuorEdit* FSMTPLahettajaEdit = nullptr;
  TQuorEdit* FSMTPOtsikkoEdit = nullptr;
  TQuorValintaBox* FSMTPVastaanottajaCombo = nullptr;
  TButton* FSMTPVastaanottajaButton = nullptr;
  TQuorMemo* FSMTPViestiMemo = nullptr;
  TPopupMenu* FSMTPPopUpMenu = nullptr;
  TMenuItem* FSMTPValitseListaMenu = nullptr;
  QString FSMTPLahettaja;
  TPikaHakuOsumat FSuomiFiVastaanottajat;
  TPikaHakuOsumat FSMTPVastaanottajat;
  // Kinds of the output tabs added behind the three fixed ones, in order.
  std::vector<TTulostusKohde> FSMTPTabit;
};

// The program-wide dialog instance the main screen makes after login; null
// before. Not owned here.
TTulostusValintaForm* TulostusValintaForm();
void SetTulostusValintaForm(TTulostusValintaForm* Form);
