// The statistics dialog: the user chooses the timetable statistics, runs
// them and prints the result. It stays open after printing so the choices
// can be changed and printed again; the base-data window keeps it.
#pragma once

#include <memory>

#include "platform/Forms.h"

class TButton;
class TCategoryPanel;
class TCategoryPanelGroup;
class TCheckBox;
class TComboBox;
class TDateTimePicker;
class TGroupBox;
class TLabel;
class TPanel;
class TRadioButton;
class TScrollBox;
class TSpeechBubbleControl;
class TVakriKoulu;
class TVakriTilastoija;

class TTilastoForm : public TForm {
 public:
  explicit TTilastoForm(TComponent* AOwner = nullptr);
  ~TTilastoForm() override;

  TVakriKoulu* Koulu() const { return FKoulu; }
  // The first call after creation also presets the dates and clock lists.
  void SetKoulu(TVakriKoulu* Value);
  // The statistics of the last run (nullptr before the first).
  TVakriTilastoija* Tilastoija() const { return FTilastoija.get(); }

  void SuoritaClick();
  void OptiotClick();

  TPanel* ApaPaneeli = nullptr;
  TButton* Suorita = nullptr;
  TButton* Peruuta = nullptr;
  TGroupBox* Rajaus = nullptr;
  TRadioButton* TilastoiKaikki = nullptr;
  TRadioButton* TilastoiAikavali = nullptr;
  TDateTimePicker* DtpAlkaa = nullptr;
  TDateTimePicker* DtpLoppuu = nullptr;
  TLabel* ValiViiva = nullptr;
  TGroupBox* Asetukset = nullptr;
  TLabel* HuomioiLbl = nullptr;
  TComboBox* HuomioiCbo = nullptr;
  TCheckBox* ChkVainOmaKoulu = nullptr;
  TGroupBox* Tiedot = nullptr;
  TScrollBox* TiedotScroll = nullptr;
  TCategoryPanelGroup* TilastoitavatGroup = nullptr;
  TCategoryPanel* PnlTuntikehys = nullptr;
  TCheckBox* chkTuntikehysLk = nullptr;
  TCheckBox* chkTuntikehysLkaste = nullptr;
  TCheckBox* chkTuntikehysOpettajat = nullptr;
  TCategoryPanel* PnlRyhmakoot = nullptr;
  TCheckBox* ChkRyhmakootTyypit = nullptr;
  TCheckBox* ChkRyhmakootAsteet = nullptr;
  TCheckBox* ChkRyhmakootOpettajat = nullptr;

  // One room-rate panel: the clock range, breakdown, teaching-only and
  // weekday choices.
  struct TAstePaneeli {
    TCategoryPanel* Pnl = nullptr;
    TCheckBox* ChkKlo = nullptr;
    TComboBox* KloAlk = nullptr;
    TComboBox* KloLop = nullptr;
    TLabel* KloValiViiva = nullptr;
    TCheckBox* ChkTiloittain = nullptr;
    TCheckBox* ChkOpetuksesta = nullptr;
    TCheckBox* ChkPva = nullptr;
    TCheckBox* Pvat[7] = {};
  };
  TAstePaneeli Kaytto;  // PnlKayttoaste: Kma .. Ksu
  TAstePaneeli Taytto;  // PnlTayttoaste: Tma .. Tsu

 private:
  void FormShow();
  void TilastoiRadioClick();
  void ChkKloClick(TAstePaneeli& P);
  void KloChange(TAstePaneeli& P, bool Alku);
  void ChkPvaClick(TAstePaneeli& P);
  void LuoAstePaneeli(TAstePaneeli& P, TCategoryPanel* Pnl, bool Opetuksesta);

  TVakriKoulu* FKoulu = nullptr;
  std::unique_ptr<TVakriTilastoija> FTilastoija;
  bool FInit = true;
  TSpeechBubbleControl* FOhje = nullptr;
};

// Shows the statistics dialog for the school, made into Kept on first use.
void AvaaTilastoForm(TForm* Owner, TVakriKoulu* Koulu, TForm*& Kept);
