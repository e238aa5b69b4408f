// E-mail and text messages to the cards chosen in a register window: the
// user picks the field that holds the address or number, writes the
// message, adds files to an e-mail and may give a later sending time, and
// each recipient's message goes to the registry server's message queue
// ("MSGS"), which sends it when its time comes. The summary tells how many
// were sent, refused and without a usable recipient, as the print
// sending's.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "session/SelkarRequests.h"

class TButton;
class TCheckBox;
class TComboBox;
class TDateTimePicker;
class TEdit;
class TListBox;
class THenkEditIsanta;
class TKanta;
class TLabel;
class TMemo;
class TSMTPLahetysLog;

// The composition window of both kinds of message.
class TViestiForm : public TForm {
 public:
  TViestiForm(TComponent* AOwner, TMessageType Tyyppi);
  ~TViestiForm() override;

  TMessageType Tyyppi() const { return FTyyppi; }
  // The register, the register window and the cards messaged; the field
  // list is filled from the register.
  void SetKanta(TKanta* Value);
  TKanta* Kanta() const { return FKanta; }
  THenkEditIsanta* RekRuutu = nullptr;
  void SetValitutKortit(const TIntegerArray& Kortit);
  const TIntegerArray& ValitutKortit() const { return FValitut; }

  // A field that holds the recipients: its text in the list and the
  // expression that reads it for a card.
  struct TKenttaValinta {
    QString Teksti;
    QString Lauseke;
  };
  const std::vector<TKenttaValinta>& Kentat() const { return FKentat; }

  // Sends the message to every chosen card (the send button); false, after
  // telling why, when something needed is missing. The summary follows.
  bool Laheta();
  const TSMTPLahetysLog& Loki() const { return *FLoki; }

  // The files an e-mail carries (local paths).
  QStringList Liitteet() const;
  void LisaaLiitteet(const QStringList& Tiedostot);
  // When the messages are to go: now unless a later time is chosen.
  TDateTime Lahetysaika() const;

  TLabel* KorttiLkm = nullptr;
  TComboBox* KenttaCombo = nullptr;
  TEdit* LahettajaEdit = nullptr;
  TEdit* OtsikkoEdit = nullptr;
  TMemo* ViestiMemo = nullptr;
  TListBox* LiiteLista = nullptr;
  TButton* LisaaLiiteNappi = nullptr;
  TButton* PoistaLiiteNappi = nullptr;
  TCheckBox* AjastusChk = nullptr;
  TDateTimePicker* AikaEdit = nullptr;
  TButton* LahetaNappi = nullptr;
  TButton* PeruNappi = nullptr;

 private:
  void LisaaKentat(TKanta* Kanta, const QString& Etuliite, const QString& Polku, bool Linkit);
  bool Kelpaa(const class TKenttaMaaritys* M) const;

  TMessageType FTyyppi;
  TKanta* FKanta = nullptr;
  TIntegerArray FValitut;
  std::vector<TKenttaValinta> FKentat;
  std::unique_ptr<TSMTPLahetysLog> FLoki;
};

// An e-mail to cards of a register window.
class TCustomEmail : public TObject {
 public:
  TKanta* Kanta = nullptr;
  THenkEditIsanta* RekRuutu = nullptr;
  TIntegerArray Valitut;
  // Modal over Owner; true when the messages were sent.
  virtual bool ShowForm(TCustomForm* Owner) = 0;
};

// Group e-mail of a register window: shows its composition window.
class TRyhmaEmail : public TCustomEmail {
 public:
  bool ShowForm(TCustomForm* Owner) override;
};

// The text-message window.
class TSmsForm : public TViestiForm {
 public:
  explicit TSmsForm(TComponent* AOwner);
};

// A phone number a text message can go to: an optional "+", then 6 to 15
// digits, blanks, hyphens and brackets aside.
bool PuhelinnumeroKelpaa(const QString& Numero);

// The windows opened from the register window's commands, over Ikkuna.
bool LahetaRyhmaEmail(TCustomForm* Ikkuna, THenkEditIsanta& Isanta, TKanta* Kanta, const TIntegerArray& Valitut);
bool LahetaTekstiviestit(TCustomForm* Ikkuna, THenkEditIsanta& Isanta, TKanta* Kanta, const TIntegerArray& Valitut);
