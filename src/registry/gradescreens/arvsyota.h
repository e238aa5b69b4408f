// Grade entry for one course of one student: the modal window
// "Kurssisuoritukset" with one tab per attempt at the course over a
// grade-entry card editor laid out by register "arvsyota", the buttons that
// accept, add, delete and reorder attempts, the link cards behind the
// performance, the phrase bank, the student's own course data, the absence
// fetch and the performance on the clipboard. The variant TSanlaArvForm
// edits one partial assessment of a performance. The window never saves:
// the opener stores the edited piece when OKPainettu is set.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "record/kenttanum.h"
#include "record/kentat.h"

class TAction;
class TActionList;
class TArvSyottoForm;
class TBitBtn;
class TButton;
class TCaptionControl;
class TCheckBox;
class THenkEdit;
class TMenuItem;
class TOpsi;
class TPanel;
class TQuorLinkBox;
class TQuorPvmEdit;
class TKanta;
class TRekKortti;
class TRekKorttiBase;
class TSuoritus;

// A link button's caption for Lkm linked cards, and its hint (empty for
// none): with Lyhenna a caption of 16 or more characters is cut to 12 and
// "...", the whole caption becoming the hint.
struct TLinkkiOtsikko {
  QString Caption;
  QString Hint;
};
TLinkkiOtsikko LinkkiNapinOtsikko(const QString& Perus, int32_t Lkm, bool Lyhenna);

// The student's own changes of course Kurssi (performance Suoritus) in the
// course-override window of register Kurssit, titled Otsikko, over Omistaja.
// With OpsinOhitus the curriculum's own deviations of the course show
// beneath them; Ohitus comes back as those less the student's values
// (nullptr: none). False when the window was not accepted and nothing
// changed; otherwise the performance's course change is rewritten and
// Tulos is the window's card (nullptr: the changes were removed).
// RekIkkuna: the register window that keeps the view among its popups
// (nullptr: Omistaja, when it is one).
bool MuokkaaOmatKurssitiedot(TKanta* Kurssit, TOpsi* Opsi, int32_t Kurssi, bool OpsinOhitus, TSuoritus& Suoritus,
                             const QString& Otsikko, TCustomForm* Omistaja, std::unique_ptr<TRekKorttiBase>& Ohitus,
                             std::unique_ptr<TRekKortti>& Tulos, TCustomForm* RekIkkuna = nullptr);

// The tabs of the attempts over the grade-entry editor.
class TSuoritusTab : public TTabControl {
 public:
  explicit TSuoritusTab(TComponent* AOwner);
  ~TSuoritusTab() override;

  int32_t Kurssi() const { return FKurssi; }
  void SetKurssi(int32_t Value);
  TSuoritus* Suoritus() const { return FSuoritus; }
  void SetSuoritus(TSuoritus* Value);
  bool ReadOnly() const { return FReadOnly; }
  bool SanLauseEnabled() const { return FSanLause; }
  const QString& SanlaCaption() const { return FSanlaCap; }
  void SetSanlaCaption(const QString& Value) { FSanlaCap = Value; }
  bool IsChanged();
  THenkEdit* HenkEdit() const { return FHenkEdit; }
  int32_t Asteikko() const { return FAsteikko; }
  int32_t SAsteikko() const { return FSAsteikko; }
  TQuorPvmEdit* PvmCtrl() const { return FPvmCtrl; }

  void Init(bool UpdateCrc);
  void NaytaSuoritus(bool Muutoksena);
  void TallennaSuoritus();
  // Every field control's raw value under its number; the caller owns it.
  std::unique_ptr<TRekKortti> KenttaKortti();
  uint32_t SuoritusCrc(bool Tallenna);
  void TaytaValilehdet();
  TMenuItem* GetAsteikkoMenu();

  // The record operations.
  bool OkClicked();
  void UusiClicked();
  void PoistaClicked();
  void HylkaaClicked(const QByteArray& VanhaPala);
  void EkaksiClicked();
  void PaivitaLukitus(TSuoritus* S);

  // Handlers.
  void TabChange(TObject* Sender);
  void KenttaChange(TObject* Sender);
  void ArvGetList(const QString& Filter, const QString& Kanta, const QString& Muoto, const QString& Haku,
                  int32_t Valittu, TPikaHakuOsumat& Lista);
  void SArvGetList(const QString& Filter, const QString& Kanta, const QString& Muoto, const QString& Haku,
                   int32_t Valittu, TPikaHakuOsumat& Lista);
  void TyyppiGetList(const QString& Filter, const QString& Kanta, const QString& Muoto, const QString& Haku,
                     int32_t Valittu, TPikaHakuOsumat& Lista);
  void LisatietoGetList(const QString& Filter, const QString& Kanta, const QString& Muoto, const QString& Haku,
                        int32_t Valittu, TPikaHakuOsumat& Lista);
  void TabKeyPress(TObject* Sender, QChar& Key);
  void AsteikkoMenuClick(TObject* Sender);
  void EditPopup(TObject* Control);

  // The search lines of the choice lists (F the typed text, M the display
  // format); a typed double quote is written as an apostrophe.
  static QString ArvosanaHakuRivi(const QString& F, const QString& M, int32_t Asteikko);
  static QString LisatietoHakuRivi(const QString& F, const QString& M);
  static QString TyyppiHakuRivi(const QString& F, const QString& M, bool MuuSuoritus, int32_t Taso);

 private:
  // What field Kentta shows of the current record (bytes, or a text with
  // OnTeksti); false for a field the window does not fill.
  bool KentanArvo(int32_t Kentta, QByteArray& Arvo, QString& Teksti, bool& OnTeksti);
  // The current record's defaults from the course while nothing is graded.
  void KurssinOletukset();
  // The course data of a new attempt.
  void UudenKurssiarvot();
  void Hae(const QString& HakuRivi, const QString& Kanta, const QString& Muoto, int32_t Valittu,
           TPikaHakuOsumat& Lista);
  int32_t KurssinKenttaLinkki(int32_t Kentta);
  QByteArray MuutArvosanaNimet();
  void SovitaIkkuna();
  bool MuuttunutEditori() const;

  THenkEdit* FHenkEdit = nullptr;
  TSuoritus* FSuoritus = nullptr;
  int32_t FKurssi = 0;
  bool FMuuSuor = false;
  int32_t FAsteikko = 0;
  int32_t FSAsteikko = 0;
  int32_t FValinta = 0;
  bool FVanhaArvSuor = false;
  TQuorLinkBox* FArvCtrl = nullptr;
  TQuorLinkBox* FSArvCtrl = nullptr;
  TQuorPvmEdit* FPvmCtrl = nullptr;
  TQuorPvmEdit* FAPvmCtrl = nullptr;
  QByteArray FPvmData;
  QByteArray FAPvmData;
  bool FReadOnly = true;
  bool FSanLause = false;
  uint32_t FSuoritusCrc = 0;
  QString FSanlaCap;
  TArvSyottoForm* FForm = nullptr;
  TCaptionControl* FPopupCtrl = nullptr;
};

class TArvSyottoForm : public TForm {
 public:
  explicit TArvSyottoForm(TComponent* AOwner = nullptr);
  ~TArvSyottoForm() override;

  virtual void FormShow(TObject* Sender);
  virtual THenkEdit* CreateHenkEdit(TSuoritusTab* SuoritusTab);

  // ---- set by the opener
  // The window that opens this one (not the platform parent).
  TForm* ParentForm() const { return FParentForm; }
  void SetParentForm(TForm* Value) { FParentForm = Value; }
  TSuoritus* Suoritus() const { return FSuoritus; }
  void SetSuoritus(TSuoritus* Value) { FSuoritus = Value; }
  int32_t Kurssi() const { return FKurssi; }
  void SetKurssi(int32_t Value);
  bool MuuSuoritus() const { return FMuuSuor; }
  TOpsi* Opsi() const { return FOpsi; }
  void SetOpsi(TOpsi* Value) { FOpsi = Value; }
  int32_t OppKortti() const { return FOppNro; }
  void SetOppKortti(int32_t Value) { FOppNro = Value; }
  const QString& OppNimi() const { return FOppNimi; }
  void SetOppNimi(const QString& Value) { FOppNimi = Value; }
  const QString& KurNimi() const { return FKurNimi; }
  void SetKurNimi(const QString& Value) { FKurNimi = Value; }
  TLaajuusTyyppi LaajuusTyyppi() const { return FLaajuusTyyppi; }
  void SetLaajuusTyyppi(TLaajuusTyyppi Value) { FLaajuusTyyppi = Value; }
  TSuoritus* VanhaSuoritus() const { return FVanhaSuoritus; }
  void SetVanhaSuoritus(TSuoritus* Value) { FVanhaSuoritus = Value; }
  bool KysySuorPvmVarmistus() const { return FKysySuorPvmVarmistus; }
  void SetKysySuorPvmVarmistus(bool Value) { FKysySuorPvmVarmistus = Value; }
  bool LaajennettuMuuArviointi() const { return FLaajennettuMuuArviointi; }
  void SetLaajennettuMuuArviointi(bool Value) { FLaajennettuMuuArviointi = Value; }

  // ---- read after closing
  bool OKPainettu() const { return FOKPainettu; }
  void SetOKPainettu(bool Value) { FOKPainettu = Value; }
  bool HylkaaPainettu() const { return FHylkaaPainettu; }
  bool UpdateLasketut() const { return FUpdateLasketut; }

  // New menu items at every read (owner the window).
  TMenuItem* KopioiSuoritusMenu();
  TMenuItem* KorvaaSuoritusMenu();
  TMenuItem* HaePoissaolotMenu();

  TSuoritusTab* SuoritusTab() const { return FSuoritusTab; }
  TCaptionControl* KurNimiCtrl() const { return FKurNimiCtrl; }
  void SetKurNimiCtrl(TCaptionControl* Value) { FKurNimiCtrl = Value; }

  // ---- controls
  TPanel* BottomPnl = nullptr;
  TCheckBox* ArvLukittuChk = nullptr;
  TCheckBox* SiirraKoskeenChk = nullptr;
  TButton* Lausepankki = nullptr;
  TBitBtn* KurTiedotBtn = nullptr;
  TBitBtn* NayttoBtn = nullptr;
  TBitBtn* TopBtn = nullptr;
  TBitBtn* HyvLukuBtn = nullptr;
  TButton* Ok = nullptr;
  TButton* Uusi = nullptr;
  TButton* Poista = nullptr;
  TButton* Hylkaa = nullptr;
  TButton* EkaksiBtn = nullptr;
  TActionList* ActionList = nullptr;
  TAction* CopySuorToClipBrd = nullptr;
  TAction* PasteSuorFromClipBrd = nullptr;

  // ---- handlers and operations
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormResize(TObject* Sender);
  void OkClick(TObject* Sender);
  void HylkaaClick(TObject* Sender);
  void PoistaClick(TObject* Sender);
  void UusiClick(TObject* Sender);
  void EkaksiBtnClick(TObject* Sender);
  void LausepankkiClick(TObject* Sender);
  void ArvLukittuChkClick(TObject* Sender);
  void LinkkiBtnClick(TObject* Sender);
  void LauseLisatty(TObject* Sender);
  void KurTiedotBtnClick(TObject* Sender);
  void HaePoissaolotMenuClick(TObject* Sender);
  void CopySuorToClipBrdExecute(TObject* Sender);
  void PasteSuorFromClipBrdExecute(TObject* Sender);
  void EnabloiOikeudet();
  bool TarkistaSaannot();
  void PaivitaLinkkiNapit();
  void PaivitaLinkkiOtsikot();
  int AlaPaneelinKorkeus() const;
  // A right of the rights group "arvsyota".
  static bool Oikeus(int32_t Id);

 protected:
  void LuoTab();
  void KeskitaJaOtsikot();

  QByteArray FOldData;
  int32_t FKurssi = 0;
  bool FMuuSuor = false;
  TSuoritus* FSuoritus = nullptr;
  TSuoritus* FVanhaSuoritus = nullptr;
  TSuoritusTab* FSuoritusTab = nullptr;
  TOpsi* FOpsi = nullptr;
  bool FSiirretty = false;
  TLaajuusTyyppi FLaajuusTyyppi{};
  bool FOKPainettu = false;
  bool FHylkaaPainettu = false;
  QString FOppNimi;
  QString FKurNimi;
  int32_t FOppNro = 0;
  QString FNayttoCap;
  QString FTopCap;
  QString FHyvLukuCap;
  TCaptionControl* FKurNimiCtrl = nullptr;
  bool FUpdateLasketut = false;
  TForm* FParentForm = nullptr;
  bool FKysySuorPvmVarmistus = true;
  bool FLaajennettuMuuArviointi = false;
};

// One partial assessment of a performance.
class TSanlaArvForm : public TArvSyottoForm {
 public:
  using TArvSyottoForm::TArvSyottoForm;

  // A link multi-value of the teachers allowed in the assessment.
  const QByteArray& SallitutOpet() const { return FSallitutOpet; }
  void SetSallitutOpet(const QByteArray& Value) { FSallitutOpet = Value; }

  void FormShow(TObject* Sender) override;
  THenkEdit* CreateHenkEdit(TSuoritusTab* SuoritusTab) override;

 private:
  QByteArray FSallitutOpet;
};
