// The summaries of the student register's cards: the registry server
// computes each from one "AYHT" request and answers a table that is printed
// here. TCustomYhtVeto gathers the parameters in its dialog TArvYhtForm,
// sends the request and prints the reply; each kind adds its own controls.
// A summary object belongs to its register window (it is one of the
// window's components) and keeps its dialog and choices between runs.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controls/PickCode.h"
#include "platform/Forms.h"
#include "record/kentat.h"
#include "registry/summaries/YhtVetoAsetukset.h"

class TButton;
class TCheckBox;
class TComboBox;
class TCustomRekRuutu;
class TGroupBox;
class TKanta;
class TLabel;
class TMainMenu;
class TMemo;
class TMenuItem;
class TNumCheckListBox;
class TPanel;
class TPopupMenu;
class TQuorLinkBox;
class TQuorNumEdit;
class TQuorPvmEdit;
class TRadioButton;
class TRadioGroup;
class TServerGrid;
class TTabControl;
class TTulostusTauluSelkar;
namespace opsiedit {
class TKurssiOpsiPaneeli;
}

enum TMasterType { mtNil, mtArviointi, mtValinta, mtPoissaolo, mtTilasto, mtKaytos };
enum TYhtVetoTyyppi { ytKurType, ytKurssit, ytHoplo };

class TCustomYhtVeto;

// The dialog of every kind. Closing it only hides it.
class TArvYhtForm : public TForm {
 public:
  explicit TArvYhtForm(TComponent* AOwner = nullptr);
  ~TArvYhtForm() override;

  TTabControl* YhtTyyppi = nullptr;
  TGroupBox* TyyppiFrame = nullptr;
  TNumCheckListBox* Tyypit = nullptr;
  TGroupBox* KurssiFrame = nullptr;
  TRadioGroup* HakuValinta = nullptr;
  TButton* Laske = nullptr;
  TGroupBox* MuutGrp = nullptr;
  TCheckBox* KokoTunChk = nullptr;
  TCheckBox* PoistaTyhjat = nullptr;
  TCheckBox* YhdArvChk = nullptr;
  TCheckBox* EiLapsiaChk = nullptr;
  TCheckBox* HistoriaChk = nullptr;
  TCheckBox* SukupuoletChk = nullptr;
  TCheckBox* TulostaValitutJaksotChk = nullptr;
  TCheckBox* VainAjallisestiEkaSuorChk = nullptr;
  TGroupBox* OtsikkoGrp = nullptr;
  TMemo* OtsikkoMemo = nullptr;
  TCheckBox* AllekirjoitusChk = nullptr;
  TGroupBox* AakkostusGrp = nullptr;
  TPanel* AakkostusPnl = nullptr;
  TButton* MuutaAakkBtn = nullptr;
  TGroupBox* VaakaGrp = nullptr;
  TComboBox* VaakaCbo = nullptr;
  TPopupMenu* PopMenu = nullptr;
  TMenuItem* ValFromList = nullptr;
  TMainMenu* Valikko = nullptr;
  TMenuItem* ToiminnotMnu = nullptr;
  TMenuItem* TyhjMnu = nullptr;
  TMenuItem* AvaaMnu = nullptr;
  TMenuItem* TallennaMnu = nullptr;
  TMenuItem* TallennaAsMnu = nullptr;
  TMenuItem* PoistaMnu = nullptr;
  TMenuItem* SuljeMnu = nullptr;
  TMenuItem* AsetuksetMnu = nullptr;
  TMenuItem* OminaisuudetMnu = nullptr;

  TCustomYhtVeto* Master() const { return FMaster; }
  void SetMaster(TCustomYhtVeto* V) { FMaster = V; }
  TMasterType MasterType() const { return FMasterType; }
  void SetMasterType(TMasterType V) { FMasterType = V; }
  const QString& Aakkostus() const { return FAakkostus; }
  void SetAakkostus(const QString& V);

  bool KaikkiArkistoimattomat() const;
  bool KaikkiValitut() const;
  bool EiTyhjiaRiveja() const;
  bool TulostaKokoNimi() const;
  bool YhdistaArvosanat() const;
  bool AlaLaskeLapsia() const;
  bool TulostaValitutJaksot() const;
  bool TulostaAllekirjoitus() const;
  bool LaskeSummatSukupuolittain() const;
  QString Otsikko() const;
  QString ValKurssit() const;
  int ValKurssitLkm() const;
  int32_t SelOpsi() const;
  void SetSelOpsi(int32_t V);
  int32_t SelKurssi() const;
  void SetSelKurssi(int32_t V);
  // The chosen courses as request field 14 wants them: the tree's nodes
  // when its page is active, else the list's courses.
  QByteArray ValitutKurssitRaw() const;

  // The course panel; made on the first course tab.
  opsiedit::TKurssiOpsiPaneeli* KurPaneeli() const { return FKurPaneeli; }
  void EnabloiTabit();
  void SetActiveTab(int Index);
  // The checks of "Laske"; false keeps the dialog open.
  bool TarkistaPakolliset();
  // The sort order as readable text on its panel.
  void PaivitaAakkostus();
  // The course types stored in user setting 100.
  const QString& TyypitMem() const { return FTyypitMem; }
  void SetTyypitMem(const QString& V) { FTyypitMem = V; }
  // Closed with Escape since it was shown: cancelled, so nothing of it is
  // stored in the user's settings (the close box and "Sulje" store).
  bool Peruttu() const { return FPeruttu; }
  bool DialogKey(TVirtualKey Key, TShiftState Shift) override;

 protected:
  void DoShow() override;

 private:
  void LuoKontrollit();
  void LuoValikot();
  void AsetaTekstit();
  void MuutaAakkostus();
  opsiedit::TKurssiOpsiPaneeli* FKurPaneeli = nullptr;
  QString FAakkostus;
  QString FTyypitMem;
  TCustomYhtVeto* FMaster = nullptr;
  TMasterType FMasterType = mtNil;
  bool FPeruttu = false;
};

class TCustomYhtVeto : public TComponent {
 public:
  // Owner: the register window the object stays with.
  TCustomYhtVeto(TComponent* AOwner, std::unique_ptr<TYhteenveto> Asetukset);
  ~TCustomYhtVeto() override;

  TArvYhtForm* Form() const { return FArvYhtForm; }
  TCustomRekRuutu* RekRuutu() const { return FRekRuutu; }
  void SetRekRuutu(TCustomRekRuutu* V);
  TYhtVetoTyyppi Tyyppi() const { return FType; }
  void SetTyyppi(TYhtVetoTyyppi V) { FType = V; }
  int32_t OpsiNum() const { return FOpsiNum; }
  void SetOpsiNum(int32_t V) { FOpsiNum = V; }
  int32_t KurssiNum() const { return FKurssiNum; }
  void SetKurssiNum(int32_t V) { FKurssiNum = V; }
  TYhteenveto* Yhteenveto() const { return FYhteenveto.get(); }
  int VarjotusPos() const { return FVarjotusPos; }

  // The dialog loop: prepare, show, run and print, again until closed.
  void ShowForm();

  virtual void AlustaForm();
  virtual QByteArray ValitutKoodit();
  virtual int32_t TilastoValinnat();
  virtual QString TulosteOtsikko();
  virtual QByteArray HenkiloRajaus();
  virtual int32_t KeskiarvoTapa() { return 0; }
  virtual QByteArray PvmRajaus();
  virtual int32_t AlaRaja();
  virtual int32_t YlaRaja() { return -1; }
  virtual int32_t Vuosi();
  virtual int32_t Jakso() { return 0; }
  virtual int32_t AikarajausTapa() { return 1; }
  virtual int32_t LaskentaTapa();
  virtual void AsetaTyyppi(TYhtVetoTyyppi T);
  virtual bool TarkistaValinnat() { return true; }
  virtual QString LyhytTunniste() { return QString(); }
  virtual void LueAsetukset() {}
  virtual void KirjoitaAsetukset();
  virtual void MuistaValitut(TNumCheckListBox* Lista);
  virtual void ValintaMuuttui() {}
  virtual void Tyhjenna();
  // The rounded-grades byte of the behaviour summary.
  virtual bool PyoristetytArvosanat() { return false; }
  // The printout's name.
  virtual QString TulosteNimi() const = 0;

  // The request after "AYHT"; empty when there is nothing to send.
  QByteArray RakennaKysely();
  // Lays the reply out on the printout and prints it.
  void TulostaYhteenveto(TTulostusTauluSelkar* Taulu, TServerGrid* Grid);
  // The same laid out without printing.
  void RakennaYhteenveto(TTulostusTauluSelkar* Taulu, TServerGrid* Grid);

  // Saved definitions.
  void AvaaYhteenveto();
  void TallennaYhteenveto();
  // The save step; a new definition goes to school Koulu when above 0.
  void TallennaKouluun(int32_t Koulu);
  void TallennaNimella();
  void PoistaYhteenveto();
  void Ominaisuudet();
  void LomakeAsetuksiin();
  void AsetuksetLomakkeelle();
  virtual void OmatAsetuksiin() {}
  virtual void OmatLomakkeelle() {}
  void PaivitaValikot();
  bool OmistajaSallii(int32_t Numero);

  // The group-ticking handlers of a code list.
  void KoodiListaClick(TNumCheckListBox* Lista);
  void KoodiListaClickCheck(TNumCheckListBox* Lista);
  // The popup "Valitse kaikki" / "Valitse käänteisesti" / "Poista valinnat".
  TPopupMenu* LuoValintaValikko(TNumCheckListBox* Lista);
  static void ValintaValikkoToiminto(TNumCheckListBox* Lista, int Tag);
  void TabMuuttui();

 protected:
  // The kind's caption after opening or saving a definition.
  virtual QString OtsikkoSana() const = 0;
  virtual TPickOneCaller PickerKutsuja() const = 0;
  virtual std::unique_ptr<TYhteenveto> UusiAsetus() const = 0;
  virtual bool Tilasto() const { return false; }
  // The date-limit group with its mode entries (code, text).
  void LuoPvmRyhma(const std::vector<std::pair<int32_t, QString>>& Moodit);
  int32_t PvmMoodi() const;
  void SetPvmMoodi(int32_t Koodi);
  // The teacher field under the options group.
  void LuoOpettajaKentta(const QString& Otsikko, const QString& Kanta, const QString& Muoto);
  void ValitseListasta(TQuorLinkBox* Kentta);
  // The link fields' handlers: F3 opens the card picker, typing lists the
  // register's cards that begin with the text.
  void OpettajaKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void OpettajaGetList(const QString& Filter, const QString& Kanta, const QString& Muoto, const QString& Haku,
                       int32_t Valittu, TPikaHakuOsumat& Lista);
  // The dialog's popup and the two handlers above for a link field.
  void LiitaLinkkiKentta(TQuorLinkBox* Kentta);
  // The grade list of the grade and behaviour summaries in its frame, with
  // the framework's group ticking, and the average kinds below it.
  void LuoArvosanaLista(TGroupBox*& Kehys, TNumCheckListBox*& Lista, int Top);
  void LuoKeskiarvoValinta(TGroupBox*& Kehys, TComboBox*& Valinta, int Top, const TPikaHakuOsumat& Lajit);
  // The six average kinds by their numbers 1..6.
  static TPikaHakuOsumat KeskiarvoLajit();
  // The register's non-archived cards as ticked items, disabled while it
  // fills; Teksti, when given, makes each item's text from the hit's, and
  // Jarjesta puts the hits in the order they are offered.
  static void TaytaKoodiLista(TNumCheckListBox* Lista, const QString& Kanta, const QString& Muoto,
                              const std::function<QString(const QString&)>& Teksti = {},
                              const std::function<void(TPikaHakuOsumat&)>& Jarjesta = {});
  // The grades of the user's school: the grade and its scale's name.
  static void TaytaArvosanaLista(TNumCheckListBox* Lista);
  // The ticked items' numbers; every item ticked is none (all).
  static QByteArray TikatutKoodit(const TNumCheckListBox* Lista);
  // ", keskiarvo: " and the chosen kind in lower case; empty for none.
  static QString KeskiarvoOtsikko(const TComboBox* Valinta);
  // The average kind the user last chose (user setting 101), 0 none.
  static int32_t MuistettuKeskiarvo();
  static void MuistaKeskiarvo(int32_t Laji);
  // "Laskettavat laajuudet" with its five boxes, the school's own unit
  // ticked.
  void LuoLaajuusKehys();

  TArvYhtForm* FArvYhtForm = nullptr;
  TCustomRekRuutu* FRekRuutu = nullptr;
  int FTop = 0;
  TGroupBox* FTilastoFrame = nullptr;
  TCheckBox* FOvChk = nullptr;
  TCheckBox* FOpChk = nullptr;
  TCheckBox* FTKIChk = nullptr;
  TCheckBox* FOspChk = nullptr;
  TCheckBox* FTunnitChk = nullptr;
  TQuorPvmEdit* FAlkuEdit = nullptr;
  TQuorPvmEdit* FLoppuEdit = nullptr;
  TComboBox* FHakuMoodi = nullptr;
  int32_t FTapa = 0;
  TYhtVetoTyyppi FType = ytKurType;
  TGroupBox* FPvmGrp = nullptr;
  TPopupMenu* FTyyppiPopupMenu = nullptr;
  int32_t FOpsiNum = 0;
  int32_t FKurssiNum = 0;
  TQuorLinkBox* FOpettajaLnkEdit = nullptr;
  std::vector<int32_t> FCheckedTemp;
  bool FCheck = false;
  int FVarjotusPos = 0;
  TKanta* FKanta = nullptr;
  std::unique_ptr<TYhteenveto> FYhteenveto;

 private:
  void TaytaTyypit();
  bool FAlustettu = false;
};

// What the grade and behaviour summaries share: the grade list (every
// grade ticked counts as none), the average kind remembered in user
// setting 101, and "Tulosta myös samannimiset arvosanat" enabled by a tick.
class TArvosanaYhtVeto : public TCustomYhtVeto {
 public:
  using TCustomYhtVeto::TCustomYhtVeto;

  TNumCheckListBox* ArvLista() const { return FArvLista; }
  TComboBox* KaTapaCbo() const { return FKaTapaCbo; }
  const TPikaHakuOsumat& KeskiarvotLst() const { return FKeskiarvotLst; }
  TQuorLinkBox* OpettajaKentta() const { return FOpettajaLnkEdit; }
  // The chosen average kind, 0 none.
  int32_t ValittuKeskiarvo() const;
  void SetValittuKeskiarvo(int32_t Laji);

  QByteArray ValitutKoodit() override { return TikatutKoodit(FArvLista); }
  QString TulosteOtsikko() override { return TCustomYhtVeto::TulosteOtsikko() + KeskiarvoOtsikko(FKaTapaCbo); }
  int32_t KeskiarvoTapa() override { return ValittuKeskiarvo(); }
  int32_t AikarajausTapa() override { return PvmMoodi(); }
  void LueAsetukset() override;
  void KirjoitaAsetukset() override;
  void MuistaValitut(TNumCheckListBox* Lista) override;
  void ValintaMuuttui() override;
  QString TulosteNimi() const override;

 protected:
  // The grade list and the average below the card choice, and the list's
  // selection popup; the list is filled whenever it is empty.
  void LuoArvosanaSivu();
  void TaytaArvosanatTyhjana();
  // The grades in the record ticked (the others keep their ticks).
  void TikkaaArvosanat(const QByteArray& Numerot);
  // The common clearing, then the record's defaults into the dialog.
  void TyhjennaArvosanat(const QString& Otsikko);

  TGroupBox* FArvFrame = nullptr;
  TNumCheckListBox* FArvLista = nullptr;
  TGroupBox* FKaTapaFrame = nullptr;
  TComboBox* FKaTapaCbo = nullptr;
  // The average kinds the combo offers after its empty first item.
  TPikaHakuOsumat FKeskiarvotLst;
  TPopupMenu* FArvListPopup = nullptr;
  int32_t FKaType = -1;
  bool FSivuLuotu = false;
};

// The grade summary.
class TArvYhtVeto : public TArvosanaYhtVeto {
 public:
  explicit TArvYhtVeto(TComponent* AOwner);
  ~TArvYhtVeto() override;

  void AlustaForm() override;
  QByteArray ValitutKoodit() override;
  int32_t TilastoValinnat() override;
  QString TulosteOtsikko() override;
  void AsetaTyyppi(TYhtVetoTyyppi T) override;
  void Tyhjenna() override;
  void OmatAsetuksiin() override;
  void OmatLomakkeelle() override;

 protected:
  QString OtsikkoSana() const override;
  TPickOneCaller PickerKutsuja() const override;
  std::unique_ptr<TYhteenveto> UusiAsetus() const override { return std::make_unique<TArvyhteenveto>(); }

 private:
  TArvyhteenveto& Asetus() const { return static_cast<TArvyhteenveto&>(*FYhteenveto); }
  void LuoSivu();
};

// The behaviour-grade summary of the assessment books.
class TKaytosYhtVeto : public TArvosanaYhtVeto {
 public:
  explicit TKaytosYhtVeto(TComponent* AOwner);
  ~TKaytosYhtVeto() override;

  TCheckBox* TulostaPyoristetty() const { return FTulostaPyoristetty; }

  void AlustaForm() override;
  int32_t TilastoValinnat() override { return 16; }
  void AsetaTyyppi(TYhtVetoTyyppi T) override { FType = T; }
  bool PyoristetytArvosanat() override;
  void Tyhjenna() override;
  void OmatAsetuksiin() override;
  void OmatLomakkeelle() override;
  // The page's own options into the settings record and back.
  void KaytosLomakeAsetuksiin();
  void KaytosAsetuksetLomakkeelle();

 protected:
  QString OtsikkoSana() const override;
  TPickOneCaller PickerKutsuja() const override { return PCKaytosYhteenveto; }
  std::unique_ptr<TYhteenveto> UusiAsetus() const override { return std::make_unique<TKaytosyhteenveto>(); }

 private:
  TKaytosyhteenveto& Asetus() const { return static_cast<TKaytosyhteenveto&>(*FYhteenveto); }
  void LuoSivu();
  TCheckBox* FTulostaPyoristetty = nullptr;
};

// What the choice summary and the statistics printout share: the school
// year and the period of the choices.
class TCustomValintaYhtVeto : public TCustomYhtVeto {
 public:
  using TCustomYhtVeto::TCustomYhtVeto;

  TRadioButton* KaikkiVuosiOpt() const { return FKaikkiVuosiOpt; }
  TRadioButton* ValittuVuosiOpt() const { return FValittuVuosiOpt; }
  TComboBox* VuosiCbo() const { return FVuosiCbo; }
  TRadioButton* KaikkiJaksoOpt() const { return FKaikkiJaksoOpt; }
  TRadioButton* ValittuJaksoOpt() const { return FValittuJaksoOpt; }
  TComboBox* JaksoCbo() const { return FJaksoCbo; }

  int32_t Vuosi() override;
  int32_t Jakso() override;

 protected:
  // The year frame at Vasen, Ylä; the period frame at its own place.
  void LuoVuosiJakso(int Vasen, int Yla, int Leveys, int JaksoVasen, int JaksoYla, int JaksoLeveys);
  bool VuosiValittu() const;
  bool JaksoValittu() const;
  void ValinnatAsetuksiin(bool& Vuosivalinta, int32_t& Vuosi, bool& Jaksovalinta, int32_t& Jakso) const;
  void ValinnatLomakkeelle(bool Vuosivalinta, int32_t Vuosi, bool Jaksovalinta, int32_t Jakso);

  TGroupBox* FValintaVuosiFrame = nullptr;
  TRadioButton* FKaikkiVuosiOpt = nullptr;
  TRadioButton* FValittuVuosiOpt = nullptr;
  TComboBox* FVuosiCbo = nullptr;
  TGroupBox* FValintaJaksoFrame = nullptr;
  TRadioButton* FKaikkiJaksoOpt = nullptr;
  TRadioButton* FValittuJaksoOpt = nullptr;
  TComboBox* FJaksoCbo = nullptr;
  bool FSivuLuotu = false;
};

// The choice summary.
class TValintaYhtVeto : public TCustomValintaYhtVeto {
 public:
  explicit TValintaYhtVeto(TComponent* AOwner);
  ~TValintaYhtVeto() override;

  void AlustaForm() override;
  int32_t TilastoValinnat() override;
  QString TulosteOtsikko() override;
  void Tyhjenna() override;
  void OmatAsetuksiin() override;
  void OmatLomakkeelle() override;
  // The page's own options into the settings record and back.
  void ValintaLomakeAsetuksiin();
  void ValintaAsetuksetLomakkeelle();
  QString TulosteNimi() const override;

 protected:
  QString OtsikkoSana() const override;
  TPickOneCaller PickerKutsuja() const override { return PCValYhteenveto; }
  std::unique_ptr<TYhteenveto> UusiAsetus() const override { return std::make_unique<TValintayhteenveto>(); }

 private:
  TValintayhteenveto& Asetus() const { return static_cast<TValintayhteenveto&>(*FYhteenveto); }
};

// The statistics printout.
class TTilastointi : public TCustomValintaYhtVeto {
 public:
  explicit TTilastointi(TComponent* AOwner);
  ~TTilastointi() override;

  TCheckBox* ValinnatChk() const { return FValinnatChk; }
  TCheckBox* SuorituksetChk() const { return FSuorituksetChk; }
  TCheckBox* PoissaolotChk() const { return FPoissaolotChk; }
  TCheckBox* KeskiarvoChk() const { return FKeskiarvoChk; }
  TCheckBox* MiehetChk() const { return FMiehetChk; }
  TCheckBox* NaisetChk() const { return FNaisetChk; }
  TCheckBox* YhteensaChk() const { return FYhteensaChk; }

  void AlustaForm() override;
  int32_t TilastoValinnat() override;
  QString TulosteOtsikko() override;
  void AsetaTyyppi(TYhtVetoTyyppi T) override;
  bool TarkistaValinnat() override;
  void Tyhjenna() override;
  void OmatAsetuksiin() override;
  void OmatLomakkeelle() override;
  // The page's own options into the settings record and back.
  void TilastoLomakeAsetuksiin();
  void TilastoAsetuksetLomakkeelle();
  QString TulosteNimi() const override;

 protected:
  QString OtsikkoSana() const override;
  TPickOneCaller PickerKutsuja() const override { return PCTilastointi; }
  std::unique_ptr<TYhteenveto> UusiAsetus() const override { return std::make_unique<TTilastoyhteenveto>(); }
  bool Tilasto() const override { return true; }

 private:
  TTilastoyhteenveto& Asetus() const { return static_cast<TTilastoyhteenveto&>(*FYhteenveto); }
  void LuoTilastoSivu();
  // At least one of men, women and both stays ticked.
  void SukupuoliMuuttui();
  TGroupBox* FTilastoValinnatFrame = nullptr;
  TCheckBox* FValinnatChk = nullptr;
  TCheckBox* FSuorituksetChk = nullptr;
  TCheckBox* FPoissaolotChk = nullptr;
  TLabel* FSukupuoliLbl = nullptr;
  TCheckBox* FMiehetChk = nullptr;
  TCheckBox* FNaisetChk = nullptr;
  TCheckBox* FKeskiarvoChk = nullptr;
  TCheckBox* FYhteensaChk = nullptr;
  TCheckBox* FLaskeOpsistaChk = nullptr;
  TCheckBox* FSkippaaTunnustamiset = nullptr;
  TLabel* FTiedotLbl = nullptr;
  TLabel* FLaajuudetLbl = nullptr;
  bool FTilastoLuotu = false;
  bool FPalautetaan = false;
};

// The absence and lesson-mark summary: absences on the courses of the
// chosen course types or on chosen courses, or the lesson marks recorded
// in the web service grouped one of five ways.
class TPoissaYhtVeto : public TCustomYhtVeto {
 public:
  explicit TPoissaYhtVeto(TComponent* AOwner);
  ~TPoissaYhtVeto() override;

  TGroupBox* PoloTyyppiFrame() const { return FPoloTyyppiFrame; }
  TNumCheckListBox* PoloTyyppiLista() const { return FPoloTyyppiLista; }
  TNumCheckListBox* MerkinnanSyyLista() const { return FMerkinnanSyyLista; }
  TGroupBox* MinMaxFrame() const { return FMinMaxFrame; }
  TQuorNumEdit* MinEdit() const { return FMinEdit; }
  TQuorNumEdit* MaxEdit() const { return FMaxEdit; }
  TQuorLinkBox* OpettajaKentta() const { return FOpettajaLnkEdit; }
  TQuorLinkBox* HenkiloKentta() const { return FHenkiloLnkEdit; }
  TComboBox* OptioCbo() const { return FOptioCbo; }
  TCheckBox* TulLyhytnimiChk() const { return FTulLyhytnimiChk; }
  TCheckBox* TunnitChk() const { return FTunnitChk; }
  TGroupBox* TilastoFrame() const { return FTilastoFrame; }
  TGroupBox* PvmGrp() const { return FPvmGrp; }
  TComboBox* HakuMoodi() const { return FHakuMoodi; }
  TQuorPvmEdit* AlkuEdit() const { return FAlkuEdit; }
  const TPikaHakuOsumat& OptioLst() const { return FOptioLst; }

  void AlustaForm() override;
  QByteArray ValitutKoodit() override;
  int32_t TilastoValinnat() override;
  QString TulosteOtsikko() override;
  QByteArray HenkiloRajaus() override;
  int32_t AlaRaja() override;
  int32_t YlaRaja() override;
  int32_t LaskentaTapa() override;
  void AsetaTyyppi(TYhtVetoTyyppi T) override;
  bool TarkistaValinnat() override;
  QString LyhytTunniste() override;
  void Tyhjenna() override;
  void OmatAsetuksiin() override;
  void OmatLomakkeelle() override;
  QString TulosteNimi() const override { return PoissaOtsikko(); }

  // The dialog's title, the same text on every tab.
  QString PoissaOtsikko() const;
  // "tuntimerkintää" on the lesson-mark tab, "poissaoloa" elsewhere.
  QString PoissaYksikko() const;
  void PaivitaRajaOtsikot();
  // A change of one person field: the other is open only while it is empty.
  void HenkiloMuuttui(TQuorLinkBox* Kentta);
  // The page's own options into the settings record and back.
  void PoissaLomakeAsetuksiin();
  void PoissaAsetuksetLomakkeelle();

 protected:
  QString OtsikkoSana() const override { return PoissaOtsikko(); }
  TPickOneCaller PickerKutsuja() const override { return PCPoisYhteenveto; }
  std::unique_ptr<TYhteenveto> UusiAsetus() const override { return std::make_unique<TPoissayhteenveto>(); }

 private:
  TPoissayhteenveto& Asetus() const { return static_cast<TPoissayhteenveto&>(*FYhteenveto); }
  bool Hoplo() const;
  void LuoSivu();
  // The grouping's number, -1 for none.
  int32_t Ryhmittely() const;
  static int32_t PoissaRaja(TQuorNumEdit* Kentta);
  static QByteArray RuksitutNumerot(const TNumCheckListBox* Lista);
  static void RuksaaNumerot(TNumCheckListBox* Lista, const QByteArray& Numerot);
  TGroupBox* FPoloTyyppiFrame = nullptr;
  TNumCheckListBox* FPoloTyyppiLista = nullptr;
  TPopupMenu* FPoloTyyppiPopupMenu = nullptr;
  TNumCheckListBox* FMerkinnanSyyLista = nullptr;
  TGroupBox* FMinMaxFrame = nullptr;
  TQuorNumEdit* FMinEdit = nullptr;
  TQuorNumEdit* FMaxEdit = nullptr;
  TQuorLinkBox* FHenkiloLnkEdit = nullptr;
  TLabel* FOptioLbl = nullptr;
  TComboBox* FOptioCbo = nullptr;
  TCheckBox* FTulLyhytnimiChk = nullptr;
  TPikaHakuOsumat FOptioLst;
  bool FSivuLuotu = false;
};

// The summary of a window's kind, found among its components (nullptr
// when it has none of that class).
TCustomYhtVeto* EtsiYhtVeto(TComponent* Ikkuna, const QString& Luokka);
// Makes the summary of class Luokka ("TArvYhtVeto", ...) owned by Ikkuna;
// nullptr for a class that is not a summary.
TCustomYhtVeto* LuoYhtVeto(TComponent* Ikkuna, const QString& Luokka);
// The starting year of the current school year.
int32_t YhtNykyinenLukuvuosi();
