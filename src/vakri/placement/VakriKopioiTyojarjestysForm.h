// The copy-timetable dialog of the placement window: which placements to
// copy, from which periods to which (pairs of rows, or a range with a
// step), or from which classes to which, on which weekdays and with which
// options. It copies nothing itself; the placement window reads the
// answers after Yes. One instance is kept and remembers its choices while
// the period system stays the same.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Forms.h"
#include "vakri/model/VakriBaseFwd.h"

class TButton;
class TCaptionControl;
class TCheckBox;
class TComboBox;
class TCustomMulti;
class TGroupBox;
class TJakso;
class TJaksoJarj;
class TLabel;
class TNumListBox;
class TPageControl;
class TPanel;
class TQuorNimiListaBox;
class TQuorNumEdit;
class TRadioButton;
class TSafeTList;
class TScrollBox;
class TSijGrid;
class TSpeechBubbleControl;
class TTabSheet;
class TVakriBaseClass;
class TVakriKoulu;

class TKopioiTyojarjestysForm : public TForm {
 public:
  explicit TKopioiTyojarjestysForm(TComponent* AOwner = nullptr);
  ~TKopioiTyojarjestysForm() override;

  // ---- set before showing
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  TSijGrid* Grid() const;
  void SetGrid(TSijGrid* Value) { FGrid = Value; }
  TJakso* Jakso() const { return FJakso; }
  void SetJakso(TJakso* Value);
  TVakriBaseClass* Naytettava() const { return FNaytettava; }
  void SetNaytettava(TVakriBaseClass* Value) { FNaytettava = Value; }
  int32_t ValitutCount() const { return FValitutCount; }
  TSafeTList* ValitutPalkit() const { return FValitutPalkit.get(); }
  void SetValitutPalkit(const TSafeTList* Value);
  bool SimpleMode() const { return FSimpleMode; }
  void SetSimpleMode(bool Value) { FSimpleMode = Value; }

  // ---- answers
  int KopioitavatJaksotCount();
  TJakso* SelectedFromJakso(int Rivi);
  TJakso* SelectedToJakso(int Rivi);
  std::unique_ptr<TSafeTList> KopioitavatOliot();
  bool KopioiVainValitut() const;
  bool KopioiOpetus() const;
  bool KopioiTehtavat() const;
  bool KopioiVaraukset() const;
  bool KopioiKaikki() const;
  TSalliPaallekkaisyys SalliPaallekkaisyys() const;
  bool IsJaksotettu() const;
  bool EstaJaksotusMiinukselle() const;
  bool IsKopioiRuoka() const;
  bool IsTulostaPaallekkaisyydet() const;
  bool IsToistoKaavaan() const;
  bool IsKopioiTiedot() const;
  bool KaikkiLuokatLoydyttava() const;
  bool IsKopioiToselta() const;
  std::unique_ptr<TSafeTList> SelectedFromLuokat();
  QString KopioitavatVkonPaivat() const;
  TVakriBaseClass* SelectedKohde() const { return FNaytettava; }

  // ---- behaviour
  void FormShow();
  void FormClose();
  void PaivitaKaytettavyys();
  // Every change of a control ends here; Kohteista: the change came from
  // the target period list.
  void OnTarkistaTallennus(bool Kohteista = false);
  // The controls' handlers: the enabling rules, the check (the kind list
  // and the period page run the enabling rules first), the layout.
  void CheckEnabledClick(TObject* Sender);
  void TarkistaTallennusClick(TObject* Sender);
  void FormResize(TObject* Sender);
  void JaksotPanelResize(TObject* Sender);
  TJakso* EhdotaLahdeJakso(int Rivi);
  void KopioiLinkkiClick(TObject* Sender);
  void TyhjaaClick(TObject* Sender);
  void PaivatLinkkiClick(TObject* Sender);
  void TallennaClick(TObject* Sender);
  void PaluuClick(TObject* Sender);
  void AsetaViikonpaivat();
  // -1 for no bars, 0 for bars on different days, else their day 1..7.
  int ValittujenPaiva() const;
  void AsetteleLomake();
  void OnJaksoAlkChange();
  void OnJaksoLopChange();
  // The period of the range page's list rows and the first page's rows.
  TJakso* RiviJakso(TCaptionControl* Box, int Rivi);
  QList<TJakso*> RivienJaksot(TCaptionControl* Box);
  void AsetaRivienJaksot(TCaptionControl* Box, const QList<TJakso*>& Jaksot);
  static QString JaksonOtsikko(const TJakso* Jakso);

  // ---- components
  TPageControl* AsetuksetPageCtrl = nullptr;
  TTabSheet *AsetuksetTab = nullptr, *PoliisiTab = nullptr;
  TGroupBox* KopioitavatTiedot = nullptr;
  TRadioButton *Valitut = nullptr, *Kaikki = nullptr;
  TComboBox* Siirra = nullptr;
  TGroupBox* KopioitavatAset = nullptr;
  TLabel* PaalComboLabel = nullptr;
  TComboBox* PaalCombo = nullptr;
  TCheckBox *Jaksotettu = nullptr, *Ruokavuorot = nullptr, *EstaMiinus = nullptr, *TulostaPaallekkaisyydet = nullptr,
            *Toistokaava = nullptr, *SamatTiedot = nullptr;
  TPageControl* JaksotTab = nullptr;
  TTabSheet *KopioitavatJaksot = nullptr, *AikavalinJaksot = nullptr;
  TPanel* OtsikkoPanel = nullptr;
  TLabel *JaksostaLbl = nullptr, *JaksoonLbl = nullptr;
  TScrollBox* JaksotPanel = nullptr;
  TPanel* KopioiLinkkiPanel = nullptr;
  TLabel *lblThisJakso = nullptr, *lblNextJakso = nullptr;
  TButton* Tyhjaa = nullptr;
  TGroupBox* KopioiPanel = nullptr;
  TNumListBox* ListaBox = nullptr;
  TGroupBox* Viikonpaivat = nullptr;
  TLabel* LblVko = nullptr;
  std::array<TCheckBox*, 7> ChkPaivat{};
  TGroupBox* LisaAset = nullptr;
  TCheckBox *TarkistaLuokat = nullptr, *ToiseltaLuokalta = nullptr;
  TPanel* AlaPaneeli = nullptr;
  TButton *Tallenna = nullptr, *Paluu = nullptr;

  // ---- controls made at the first show
  TQuorNimiListaBox* FFromLuokat = nullptr;
  TQuorNimiListaBox* FToLuokat = nullptr;
  TQuorNimiListaBox* FFromJaksot = nullptr;
  TQuorNimiListaBox* FToJaksot = nullptr;
  TQuorNimiListaBox* FFromJakso = nullptr;
  TQuorNumEdit* FJaksoToista = nullptr;
  TQuorNimiListaBox* FToJaksoAlk = nullptr;
  TQuorNimiListaBox* FToJaksoLop = nullptr;
  TSpeechBubbleControl* Ohje() const { return FOhje; }

 private:
  void LuoKomponentit();
  void LuoAjonaikaiset();
  void AsetaTekstit();
  void TaytaKopioitavat();
  void LataaValinnat();
  void TallennaValinnat();
  void TaytaJaksoListat();
  void TaytaLoppuLista();
  void AsetteleJaksoListat();
  bool AikavaliSivu() const;
  TJakso* JaksoIndeksista(int Index) const;
  int JaksonIndeksi(const TJakso* J) const;
  int Askel() const;
  void AsetaYksiJakso(TQuorNimiListaBox* Box, TJakso* J);

  QByteArray FTmpFromJakso, FTmpToJaksoAlk, FTmpToJaksoLop;
  QByteArray TTmpJaksoToista = QByteArrayLiteral("1");
  std::unique_ptr<TCustomMulti> FTmpFromJaksot, FTmpToJaksot, FTmpFromLuokat, FTmpToLuokat;
  TVakriKoulu* FKoulu = nullptr;
  TSijGrid* FGrid = nullptr;
  TJakso* FJakso = nullptr;
  TJaksoJarj* FJJarj = nullptr;
  int32_t FValitutCount = 0;
  std::unique_ptr<TSafeTList> FValitutPalkit;
  bool FSimpleMode = false;
  bool UpdateKesken = false;
  TVakriBaseClass* FNaytettava = nullptr;
  bool FInitDone = false;
  TSpeechBubbleControl* FOhje = nullptr;
};
