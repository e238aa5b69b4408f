// The check rules of a register or of a web form: each rule a search-line
// condition and the message shown when a card meets it. The rule frame
// edits a rule list in place (lists the rules by their messages, shows the
// chosen rule, adds, changes and removes rules) and reports every change;
// saving the list is its owner's business. The window shows the frame
// modally for the field-layout editor.
#pragma once

#include <QString>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "registry/cardeditor/KntEdit.h"

class TButton;
class TGroupBox;
class TKanta;
class TNumListBox;
class TSelkarSaantoList;
class TStaticText;

class TKasittelySaantoFrame : public TPanel {
 public:
  explicit TKasittelySaantoFrame(TComponent* AOwner = nullptr);

  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  // The list edited in place (not owned).
  TSelkarSaantoList* KasittelySaannot() const { return FSaannot; }
  void SetKasittelySaannot(TSelkarSaantoList* Value);
  // Called after each change of the list.
  TNotifyEvent OnSaannotChange;

  // Lists the rules again, each message cut to the list's width.
  void UpdateEhdot();
  void LokalisoiFrame();
  // Shows the chosen rule and enables the buttons.
  void EnabloiOikeudet();

  void LisaaBtnClick(TObject* Sender);
  void PoistaBtnClick(TObject* Sender);
  void HakuStxtDblClick(TObject* Sender);
  void OhjeStxtDblClick(TObject* Sender);
  // Whether the last condition dialog was confirmed.
  bool OkClicked() const { return FOkClicked; }

  TGroupBox* SaannotGrp = nullptr;
  TNumListBox* KasSaannotLst = nullptr;
  TStaticText* HakuStxt = nullptr;
  TStaticText* OhjeStxt = nullptr;
  TButton* MuutaHakuBtn = nullptr;
  TButton* MuutaOhjeBtn = nullptr;
  TButton* PoistaBtn = nullptr;
  TButton* LisaaBtn = nullptr;

 protected:
  void Resize() override;

 private:
  // The condition through the search dialog, the message through the text
  // dialog; the present value when not confirmed.
  QString EditHaku(const QString& Haku);
  QString EditOhje(const QString& Ohje);
  void Muutettu();
  class TSaantoLukko;

  TKanta* FKanta = nullptr;
  TSelkarSaantoList* FSaannot = nullptr;
  bool FOkClicked = false;
  bool FPaivittaa = false;
};

class TKasittelysaantoRuutu : public TForm {
 public:
  explicit TKasittelysaantoRuutu(TComponent* AOwner = nullptr);

  TKasittelySaantoFrame* SaantoFrame = nullptr;
  TPanel* SaantoPanel = nullptr;
  TButton* SuljeBtn = nullptr;

 protected:
  void Resize() override;
};

// The field-layout editor's way to the window.
class TKasittelysaantoAvaaja : public TKenttaEditoriSaannot {
 public:
  void MuokkaaSaantoja(TCustomForm* Editori, TKanta* Kanta, TSelkarSaantoList* Saannot,
                       const QString& Otsikko) override;
};
