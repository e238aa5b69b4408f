// The options dialog of the transfers from the timetable to the student
// registry: assessment books of groups or other tasks, the students'
// school-day times, and the removal of course choices for groups or
// students. The dialog transfers nothing; the caller reads its choices
// into the exporter after OK. Its settings live in the school's database.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Forms.h"
#include "vakri/exchange/VakriSelkarseenPk.h"
#include "vakri/model/VakriViite.h"

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TGroupBox;
class TJakso;
class TJaksoJarj;
class TLabel;
class TMainMenu;
class TMenuItem;
class TPanel;
class TRadioButton;
class TSafeTList;
class TVakriKoulu;

enum TRuutuMode { rmArvPk, rmArvMuuPk, rmValRyh, rmAjat, rmValOpp };

class TVakriPkForm : public TForm {
 public:
  explicit TVakriPkForm(TComponent* AOwner = nullptr);
  ~TVakriPkForm() override;

  // Written before showing.
  TRuutuMode RuutuMode() const { return FRuutuMode; }
  void SetRuutuMode(TRuutuMode Value) { FRuutuMode = Value; }
  bool DisableValitut() const { return FDisableValitut; }
  void SetDisableValitut(bool Value) { FDisableValitut = Value; }
  TSafeTList* ValitutRyhmat() const { return FValitutRyhmat.get(); }
  void SetValitutRyhmat(const TSafeTList* Value);
  // Written: whether any object was chosen; read: "only the chosen ones".
  bool VainValitut() const;
  void SetVainValitut(bool Value) { FValittuja = Value; }
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }

  // Read after OK.
  QString Luokka() const;
  QString KurssiTunniste() const;
  TMakerMode SiirtoMode() const;
  TTunnistaMode TunnistaMode() const;
  bool HuomioiValinnat() const;
  bool KorttiNumerolla() const;
  TJakso* ValittuJakso() const;
  TJaksoJarj* ValittuJJarj() const;
  bool HuomioiVainValittuJakso() const;
  bool HuomioiVainValittuJJarj() const;
  TPvmMode PvmTiedotMode() const;
  const QString& PvmAlkaa() const { return FPvmAlkaa; }
  const QString& PvmLoppuu() const { return FPvmLoppuu; }
  bool PaivitaArv() const;
  bool PaivitaVal() const;
  int32_t NimiFormat() const;
  bool UpdateNimi() const;
  bool UpdatePvm() const;
  bool UpdateMaxKoko() const;
  int32_t UpdateKurType() const;
  int32_t ArvKirjaKouluMode() const;
  // Bits: 1 no choice of the course, 2 interruption, 4 recognition,
  // 8 exemption, 16 passed.
  int32_t ValintaPoistoParams() const;

  // The settings record of the window's choices, and applying one.
  QByteArray AsetusLohko();
  void LueAsetusLohko(const QByteArray& Lohko);
  bool TallennaAsetukset();
  void LueTallennetutAsetukset();
  // The custom dates asked (also from the date list).
  void KysyPaivamaarat();

  TGroupBox* ArvKirjatGrp = nullptr;
  TRadioButton* KaikkiOpt = nullptr;
  TRadioButton* ValitutOpt = nullptr;
  TPanel* LuokkaPnl = nullptr;
  TLabel* LuokkaLbl = nullptr;
  TEdit* LuokkaEdit = nullptr;
  TButton* LuokkaBtn = nullptr;
  TGroupBox* JaksotGrp = nullptr;
  TLabel* JarjestelmaLbl = nullptr;
  TComboBox* JarjestelmaCbo = nullptr;
  TLabel* JaksotLbl = nullptr;
  TComboBox* JaksotCbo = nullptr;
  TCheckBox* HuomioiVainJJarjChk = nullptr;
  TCheckBox* HuomVainJaksoChk = nullptr;
  TGroupBox* SiirtoTapaGrp = nullptr;
  TCheckBox* chkPaivitaArv = nullptr;
  TComboBox* SiirtoModeCbo = nullptr;
  TGroupBox* TiedotGrp = nullptr;
  TLabel* NimiLbl = nullptr;
  TComboBox* NimiCbo = nullptr;
  TLabel* PvmLbl = nullptr;
  TComboBox* PvmCbo = nullptr;
  TComboBox* ArvKerratCbo = nullptr;
  TCheckBox* chkUpdateNimi = nullptr;
  TCheckBox* chkUpdatePvm = nullptr;
  TCheckBox* chkMaxKoko = nullptr;
  TGroupBox* OptiotGrp = nullptr;
  TCheckBox* TunnistaLyhenne = nullptr;
  TComboBox* TunnistaCbo = nullptr;
  TCheckBox* TunnistaPaate = nullptr;
  TEdit* KurssiNro = nullptr;
  TCheckBox* TunnistaValinnat = nullptr;
  TCheckBox* TunnistakorttiNro = nullptr;
  TGroupBox* ZuzoderuzidGrp = nullptr;
  TCheckBox* chkPoistaJosEiValintaa = nullptr;
  TCheckBox* chkPoistaJosKeskeytys = nullptr;
  TCheckBox* chkPoistaJosHyvaksiluku = nullptr;
  TCheckBox* chkPoistaJosVapautus = nullptr;
  TCheckBox* chkPoistaJosSuoritettu = nullptr;
  TButton* Muodosta = nullptr;
  TButton* Hylkaa = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* MenuToiminnot = nullptr;
  TMenuItem* MenuAsetuksetSave = nullptr;
  TMenuItem* MenuAsetuksetRead = nullptr;
  TMenuItem* MenuSulje = nullptr;
  TMenuItem* MenuAsetukset = nullptr;
  TMenuItem* MenuArvkirjat = nullptr;
  TMenuItem* MenuArvKirjaVal = nullptr;
  TMenuItem* MenuArvKirjaOpp = nullptr;
  TMenuItem* MenuArvKirjaOpt = nullptr;
  TMenuItem* MenuArvKirjaAllOpt = nullptr;
  TMenuItem* MenuKurssityyppi = nullptr;
  TMenuItem* MenuKurssityyppiEi = nullptr;
  TMenuItem* MenuKurssityyppiEhto = nullptr;
  TMenuItem* MenuKurssityyppiAina = nullptr;
  TMenuItem* MenuPaivitaVal = nullptr;

  // Kept for the callers' tests.
  TComboBox* JaksoCombo() const { return JaksotCbo; }
  TButton* OkButton() const { return Muodosta; }

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;

 private:
  void FormShow();
  void Asettele();
  void TaytaJarjestelmat();
  void JarjestelmaChange();
  void JaksoChange();
  void TaytaSiirtoTavat(bool Kolme);
  void Saannot();
  void RajausTarkistus();
  void PaivitaPvmTeksti();
  bool PvmParOk() const;
  void MuodostaClick();
  void LuokkaBtnClick();
  void PaivitaValikko();
  void TallennaIstuntoon();

  TRuutuMode FRuutuMode = rmArvPk;
  bool FDisableValitut = false;
  bool FValittuja = false;
  std::unique_ptr<TSafeTList> FValitutRyhmat;
  TVakriKoulu* FKoulu = nullptr;
  QString FPvmAlkaa, FPvmLoppuu;
  bool FArvKerratSallittu = true;
  bool FPeruttu = false;
  bool FPvmNakyvissa = true;
  bool FNaytetty = false;
  int FNimiIdx = 0;
  int FPvmIdx = 0;
  bool FLataa = false;
};

// The custom dates remembered for the rest of the run: the assessment
// books of groups and of other tasks keep a pair each.
void VakriPkUnohdaPaivamaarat();
