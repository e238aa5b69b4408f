// The phrase bank of verbal assessment: a small tool window that lists the
// ready phrases of one topic ("sanlause" cards of a "sanaihe" topic) and
// hands the chosen one to a field or to its host. It edits no phrases.
// The window is made once per owner and only hidden when closed, so the
// topic and its list stay for the next show.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "platform/Forms.h"
#include "registry/cardeditor/LausePankkiPalvelut.h"

class TButton;
class TCaptionControl;
class TListBox;
class TQuorLinkBox;

class TLauseForm : public TForm {
 public:
  explicit TLauseForm(TComponent* AOwner = nullptr);
  ~TLauseForm() override;

  // The course whose default topic is chosen on showing.
  int32_t Kurssi() const { return FKurssi; }
  void SetKurssi(int32_t Value) { FKurssi = Value; }
  // The field a chosen phrase is appended to.
  TCaptionControl* CallerCtrl() const { return FCtrl; }
  void SetCallerCtrl(TCaptionControl* Value);
  TNotifyEvent OnLisaa;
  const TNotifyEvent& OnLisaaKaikille() const { return FOnLisaaKaikille; }
  // Also shows the button that adds to everybody.
  void SetOnLisaaKaikille(TNotifyEvent Value);
  TCloseEvent OnFormClose;

  // Another host takes the shown bank over: the close handler of the one
  // before runs (it lets go as if the bank had closed) and is dropped.
  void VaihdaIsanta();
  // The chosen phrase without its leading number; empty with none chosen.
  QString ValittuLause() const;
  int32_t NykAihe() const { return FNykAihe; }
  TQuorLinkBox* AiheCtrl() const { return FAiheCtrl; }

  TListBox* Lauseet = nullptr;
  TButton* Lisaa = nullptr;
  TButton* LisaaKaikilleBtn = nullptr;
  TButton* Sulje = nullptr;

  void LauseetClick(TObject* Sender);
  void LauseetDblClick(TObject* Sender);
  void LisaaClick(TObject* Sender);
  void LisaaKaikilleBtnClick(TObject* Sender);
  void SuljeClick(TObject* Sender);
  // The phrases of the topic the topic field shows.
  void LataaLauseet();

 private:
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  // The topic register's display format for the user's school.
  static QString AiheMuoto();

  int32_t FKurssi = 0;
  TCaptionControl* FCtrl = nullptr;
  TNotifyEvent FOnLisaaKaikille;
  TQuorLinkBox* FAiheCtrl = nullptr;
  int32_t FNykAihe = 0;
};

// The program-wide phrase bank of the card editor and the grade-entry
// window, made on first use.
TLauseForm* JaettuLauseForm();
// The shared phrase bank when it has been made; nullptr otherwise.
TLauseForm* TehtyLauseForm();

// The card editor's memo fields on the program-wide phrase bank: the bank
// placed under the field, its phrases appended to the field, and forgotten
// by a card editor that goes away.
class TJaettuLausePankki final : public TLausePankkiPalvelut {
 public:
  bool NaytaLausePankki(TCaptionControl* Kentta, TObject* Kayttaja, int Vasen, int Leveys, int Yla,
                        TNotifyEvent Suljettu) override;
  bool LausePankkiNakyy() override;
  void AsetaLausePankinKentta(TCaptionControl* Kentta) override;
  void IrrotaLausePankista(TObject* Kayttaja, TCaptionControl* Kentta) override;

 private:
  // Who opened the bank last from a card editor; nullptr once it closed.
  TObject* FKayttaja = nullptr;
};
