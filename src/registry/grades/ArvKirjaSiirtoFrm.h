// Small batch dialogs that ask a date range and a few options before the
// registry server changes many cards at once: the grade-book copy, the
// web service's lesson marks, the student workday report and the workday
// calculators. Each is built at run time on TKysyPvmOptFrm.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Forms.h"
#include "record/kenttanum.h"

class TBevel;
class TButton;
class TComboBox;
class TRekKorttiBase;
class TCheckBox;
class TGroupBox;
class TKanta;
class TLabel;
class TMemo;
class TPanel;
class TRadioButton;
class TRadioGroup;
class TSimpleCCComboBox;
class TSimpleCCEdit;
class TAkkLaskin;
class TSrvAkkLaskuri;

// A date range and an options group. Subclasses add their controls in
// LuoKontrollit, size the form in AsetaKoko and decide the OK button in
// TarkistaArvot; the answers are read after the modal result OK. Create
// them with Luo so that the virtual build steps run.
class TKysyPvmOptFrm : public TForm {
 public:
  explicit TKysyPvmOptFrm(TComponent* AOwner = nullptr);

  template <class T>
  static T* Luo(TComponent* AOwner = nullptr) {
    auto* f = new T(AOwner);
    f->DoCreate();
    return f;
  }

  TGroupBox* OptiotGrp = nullptr;
  TSimpleCCEdit* AlkuPvmEdit = nullptr;
  TSimpleCCEdit* LoppuPvmEdit = nullptr;
  TButton* OkBtn = nullptr;
  TButton* HylkaaBtn = nullptr;
  TButton* TyhjaaBtn = nullptr;
  TButton* NollaaBtn = nullptr;

  // Packed dates (3 bytes) or empty.
  QByteArray AlkamisPvm() { return GetAlkamisPvm(); }
  QByteArray PaattymisPvm() { return GetPaattymisPvm(); }
  // A non-empty date is shown as dd.mm.yyyy; an empty one leaves the edit.
  void SetAlkamisPvm(const QByteArray& Value);
  void SetPaattymisPvm(const QByteArray& Value);
  bool PvmPakollinen() const { return FPvmPak; }
  void SetPvmPakollinen(bool Value) { FPvmPak = Value; }

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void OkBtnClick(TObject* Sender);
  void HylkaaBtnClick(TObject* Sender);
  // What leaving a date field does: today shortcuts expanded, the text
  // normalised (empty when it is no date), then the OK rule.
  void PvmExit(TSimpleCCEdit* Edit);
  // F3 in a date field: the calendar.
  void PvmKalenteri(TSimpleCCEdit* Edit);

 protected:
  virtual QByteArray GetPaattymisPvm();
  virtual QByteArray GetAlkamisPvm();
  virtual void LuoKontrollit();
  virtual void AsetaKoko();
  virtual void TarkistaArvot();
  virtual void PaivitaTila() {}

  // The edit's date packed, empty when it holds no date.
  static QByteArray EditPvm(const TSimpleCCEdit* Edit);
  static void AsetaEditPvm(TSimpleCCEdit* Edit, const QByteArray& Pvm);
  // Form height from a designed window height (the design counts the
  // title bar and borders; here the client area is sized).
  void AsetaKorkeus(int Suunniteltu);
  template <class T>
  T* Lapsi(TWinControl* Parent, const QString& Nimi) {
    auto* c = new T(this);
    c->SetName(Nimi);
    c->SetParent(Parent);
    return c;
  }

 private:
  bool FPvmPak = false;
};

// How the selected grade books are copied.
class TCopyArvKirjatFrm : public TKysyPvmOptFrm {
 public:
  explicit TCopyArvKirjatFrm(TComponent* AOwner = nullptr) : TKysyPvmOptFrm(AOwner) {}

  bool EiKurssiMuutosta() const;
  bool PoistaArkistoidut() const;
  bool PoistaKaikki() const;
  bool SailytaNimi() const;
  bool ValitseKentat() const;

  TRadioButton* FSeurKurssiRBtn = nullptr;
  TRadioButton* FSamaKurssiRBtn = nullptr;
  TCheckBox* FPoistaArkistoidutChk = nullptr;
  TCheckBox* FPoistaKaikkiChk = nullptr;
  TCheckBox* FSailytaNimiChk = nullptr;
  TCheckBox* FValitseKentatChk = nullptr;

 protected:
  void LuoKontrollit() override;
};

// Which students' web-service lesson marks are deleted or cleaned, over
// which dates, and how.
class THoploMerkinnatFrm : public TKysyPvmOptFrm {
 public:
  explicit THoploMerkinnatFrm(TComponent* AOwner = nullptr) : TKysyPvmOptFrm(AOwner) {}

  const QByteArray& Valitut() const { return FValitut; }
  void SetValitut(const QByteArray& Value);
  const QByteArray& Haetut() const { return FHaetut; }
  void SetHaetut(const QByteArray& Value);
  // The chosen students: the selected, the listed or "#ALL#".
  QByteArray Kortit() const;
  // 0 deletes marks; else 1 remarks, 2 refinements, 4 reasons cleared.
  int Tehtava() const;
  void SetTehtava(int Value);
  bool FormReadOnly() const { return FReadOnly; }
  void SetFormReadOnly(bool Value) { FReadOnly = Value; }

  TRadioGroup* FHakuGrp = nullptr;
  TGroupBox* FTehtavaGrp = nullptr;
  TRadioButton* FKaikkiOpt = nullptr;
  TRadioButton* FAikavaliOpt = nullptr;
  TRadioButton* FMuuTehtavaOpt = nullptr;
  TCheckBox* FTyhjaaHuomatusChk = nullptr;
  TCheckBox* FTyhjaaTarkennusChk = nullptr;
  TCheckBox* FTyhjaaSyyChk = nullptr;

 protected:
  QByteArray GetPaattymisPvm() override;
  QByteArray GetAlkamisPvm() override;
  void LuoKontrollit() override;
  void AsetaKoko() override;
  void TarkistaArvot() override;
  void PaivitaTila() override;

 private:
  void TehtavaMuuttui();
  QByteArray FValitut;
  QByteArray FHaetut;
  bool FReadOnly = false;
};

// Shows the marks dialog over Owner and, on OK, has the server do it
// ("POLO"). True when the server answered "ok".
bool KysyHoploMerkinnat(const QByteArray& Valitut, const QByteArray& Haetut, const QByteArray& AlkuPvm,
                        const QByteArray& LoppuPvm, int Tehtava, bool ReadOnly, TCustomForm* Owner);

// The grade-book copy asked over Owner and sent ("CPPK") for the grade
// books ArvKirjat. With "Valitse kopioitavat tiedot..." checked,
// ValitseKentat chooses the fields to empty first (false cancels). False
// when cancelled; else the server's count of new books, the first new one
// and its message.
bool KysyKopioiArviointikirjat(const QByteArray& ArvKirjat, TCustomForm* Owner,
                               const std::function<bool(QByteArray& TyhjKentat)>& ValitseKentat,
                               int32_t& UudetLkm, int32_t& EkaUusi, QString& Viesti);

// The workday calculator: two of start, end and number of workdays give
// the third. This one counts on the client from the school's hour tables;
// TSrvAkkLaskinFrm has the server count.
class TAkkLaskinFrm : public TKysyPvmOptFrm {
 public:
  explicit TAkkLaskinFrm(TComponent* AOwner = nullptr);
  ~TAkkLaskinFrm() override;

  TSimpleCCEdit* FPaivaLkmEdit = nullptr;
  TAkkLaskin* Laskin() const { return FLaskin.get(); }

  virtual void LaskeClick(TObject* Sender);
  virtual void NaytaPaivaLkm(double Value);
  virtual void Tyhjenna(TObject* Sender);

 protected:
  virtual void LuoLaskin();
  virtual void VapautaLaskin();
  void LuoKontrollit() override;
  void AsetaKoko() override;

 private:
  std::unique_ptr<TAkkLaskin> FLaskin;
};

// The calculator on the registry server's counter: from the chosen card's
// own data or from the figures typed here. Shown without waiting.
class TSrvAkkLaskinFrm : public TAkkLaskinFrm {
 public:
  explicit TSrvAkkLaskinFrm(TComponent* AOwner = nullptr);
  ~TSrvAkkLaskinFrm() override;

  int32_t Kortti() const { return FKortti; }
  void SetKortti(int32_t Value);
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  // 0 while the card's own data are used.
  double TuntejaPerOPT() const;
  void SetTuntejaPerOPT(double Value) { FTuntejaPerOTP = Value; }
  // The school's hours of Monday to Sunday, ";" between.
  void InitOpetuspaivat(const QString& Pilkkurivi);
  TSrvAkkLaskuri* SrvLaskin() const { return FSrvLaskin.get(); }
  // The workday count as text with 2 decimals; empty when none; above
  // 32767 warns and is cut to it.
  QString PaivaLkmTeksti();

  void LaskeClick(TObject* Sender) override;
  void NaytaPaivaLkm(double Value) override;
  void Tyhjenna(TObject* Sender) override;
  void NaytaClick(TObject* Sender);
  void NollaaClick(TObject* Sender);
  void KortinTiedotClick(TObject* Sender);

  TCheckBox* FKortinTiedotChk = nullptr;
  TSimpleCCEdit* FOppLkmEdit = nullptr;
  TSimpleCCEdit* FOpetustuntejaPerPaivaEdit = nullptr;
  TSimpleCCEdit* FTuntejaPerOTPEdit = nullptr;
  TGroupBox* FOpetuspaivatGrp = nullptr;
  TCheckBox* FPaivaChk[7] = {};

 protected:
  void LuoLaskin() override;
  void VapautaLaskin() override;
  void LuoKontrollit() override;
  void AsetaKoko() override;
  void TarkistaArvot() override;
  void PaivitaTila() override;

 private:
  void NaytaTunnit();
  QString FOrigAlkuPvm;
  QString FOrigLoppuPvm;
  QString FOrigPvmLkm;
  std::unique_ptr<TSrvAkkLaskuri> FSrvLaskin;
  int32_t FKortti = 0;
  TKanta* FKanta = nullptr;
  double FTuntejaPerOTP = 0;
};

// Required dates and the funding-form box: the base of the workday report.
class TAkkLaskentaFrm : public TKysyPvmOptFrm {
 public:
  explicit TAkkLaskentaFrm(TComponent* AOwner = nullptr) : TKysyPvmOptFrm(AOwner) {
    SetName(QStringLiteral("AkkLaskentaFrm"));
  }
  bool Rahoitusmuodot() const;
  TCheckBox* FRahoitusChk = nullptr;

 protected:
  void LuoKontrollit() override;
};

// The student workday report: the period, the cards, a list or a summary
// grouped by schools, cost centres, units, funding forms, qualifications or
// another field, the printed figures, saving to the cards.
class TSrvAkkLaskentaFrm : public TAkkLaskentaFrm {
 public:
  explicit TSrvAkkLaskentaFrm(TComponent* AOwner = nullptr) : TAkkLaskentaFrm(AOwner) {}

  int32_t Optiot() const;
  TArvKirjaLaskentaOpts HakuOptiot() const;
  // 0 the selected cards, 1 all listed cards. Written with the number of
  // selected cards.
  int Hakutapa() const;
  void SetHakutapa(int ValittujaLkm);
  QByteArray TulTiedot() const;
  QByteArray OletusValinnat() const;
  void SetOletusValinnat(const QByteArray& Value);
  QString MuuKentta() const;
  void SetMuuKentta(const QString& Value);
  QString MuuNimi() const;
  void SetMuuNimi(const QString& Value);
  const QString& OppAakkostus() const { return FOppAakkostus; }
  void SetOppAakkostus(const QString& Value);
  bool KokoaOpiskelijat() const { return FKokoaOpp; }
  void SetKokoaOpiskelijat(bool Value);
  bool TulostaOppLuokittain() const;
  bool Tallenna() const;
  void SetTallenna(bool Value);
  bool TallennusSallittu() const { return FTallennusSallittu; }
  void SetTallennusSallittu(bool Value);
  int32_t SopimusIdx() const;
  int32_t RahoitusIdx() const;
  QString Lisatieto() const;
  void ShowHankintasopimukset(bool Value);
  void ShowSuunnittelu(bool Value);

  // The other field chosen on the student register; the caption asked.
  void ValitseMuuKentta();
  void MuutaNimea();
  void ValitseAakkostus();

  TRadioButton* FLuetteloOpt = nullptr;
  TRadioButton* FKoosteOpt = nullptr;
  TCheckBox* FKoulutChk = nullptr;
  TCheckBox* FKustPaikatChk = nullptr;
  TCheckBox* FYksikotChk = nullptr;
  TCheckBox* FTutkinnotChk = nullptr;
  TCheckBox* FMuuChk = nullptr;
  TPanel* FMuuPnl = nullptr;
  TCheckBox* FTallennaChk = nullptr;
  TGroupBox* FAsetuksetGrp = nullptr;
  TGroupBox* FTulTyyppiGrp = nullptr;
  TGroupBox* FTulTiedotGrp = nullptr;
  TLabel* FOppAakkLbl = nullptr;
  TPanel* FOppAakkPnl = nullptr;
  TCheckBox* FSivutusModeChk = nullptr;
  TCheckBox* FOppisopimusChk = nullptr;
  TLabel* FSopimusNumLbl = nullptr;
  TComboBox* FSopimusCbo = nullptr;
  TRadioButton* FSuunnitteluOpt = nullptr;
  TButton* FMuutaNimeaBtn = nullptr;
  TLabel* FRahMuotoLbl = nullptr;
  TComboBox* FRahMuotoCbo = nullptr;
  TGroupBox* FLisatiedotGrp = nullptr;
  TMemo* FLisatiedotMmo = nullptr;
  TRadioGroup* FHakuKortitGrp = nullptr;
  TCheckBox* FPoistaTyhjatChk = nullptr;
  // The printed-figure boxes in order, tags 1..10.
  std::vector<TCheckBox*> FTulTiedotChk;

 protected:
  void LuoKontrollit() override;
  void AsetaKoko() override;
  void TarkistaArvot() override;
  void PaivitaTila() override;

 private:
  void Sovita();
  void MuuClick();
  void KysyNimi();
  QString FMuuNimi;
  QString FMuuKentta;
  QString FOppAakkostus;
  bool FKokoaOpp = false;
  bool FTallennusSallittu = false;
  bool FValitsee = false;
};

// What the register window hands the workday report.
struct TAkkRaporttiPyynto {
  TCustomForm* Ikkuna = nullptr;
  TKanta* Kanta = nullptr;
  // The card shown (its start dates), or nullptr.
  TRekKorttiBase* Kortti = nullptr;
  QByteArray Valitut;
  QByteArray Haetut;
  bool ReadOnly = false;
};

// The register window's "Opiskelijatyöpäivälaskenta": the dialog kept in
// Pidetty (made on first use, owned by the window), shown until cancelled,
// each OK printing one report; the printed-figure choice is kept as the
// user's setting 300.
void AjaTyopaivaRaportti(TSrvAkkLaskentaFrm*& Pidetty, const TAkkRaporttiPyynto& Pyynto);

// The register window's "Työpäivälaskin": the calculator kept in Pidetty,
// centred over Ikkuna and shown without waiting on card Kortti.
void AvaaTyopaivaLaskin(TSrvAkkLaskinFrm*& Pidetty, TCustomForm* Ikkuna, TKanta* Kanta, int32_t Kortti);
// The same for a window that keeps its calculator as an owned component
// (the one it owns is reused, else one is made and owned by it).
TSrvAkkLaskinFrm* AvaaTyopaivaLaskin(TCustomForm* Ikkuna, TKanta* Kanta, int32_t Kortti);
// The calculator such a window keeps, or nullptr.
TSrvAkkLaskinFrm* TyopaivaLaskin(TCustomForm* Ikkuna);
