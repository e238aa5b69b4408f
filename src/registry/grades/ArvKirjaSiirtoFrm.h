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

#include "platform/Forms.h"

class TBevel;
class TButton;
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
