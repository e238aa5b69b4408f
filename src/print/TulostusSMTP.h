// E-mailing of registry printouts: every card's part becomes a PDF that is
// uploaded as an attachment and handed to the registry server's message
// queue, addressed to people found through fields of that card. The
// client never talks to a mail server.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/Object.h"
#include "print/TulostusTaulu.h"
#include "record/SuomiFiUtils.h"
#include "record/kentat.h"
#include "session/MessageProps.h"
#include "session/SelkarRequests.h"

class TKanta;
class TKenttaList;
class TKenttaMaaritys;

enum TSMTPLahetysStatus {
  ltSent,
  ltInvalidEmail,
  ltNoEmail,
  ltError,
  ltSuomiFiNoSotu,
  ltSuomiFiPropsMissing,
  ltSuomiFiAllreadySent,
  ltSuomiFiRecipientNotAllowed
};

// The results of one sending run.
class TSMTPLahetysLog : public TObject {
 public:
  TSMTPLahetysLog();
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  const TIntegerArray& Cards() const { return FCards; }
  void Clear();
  void Add(TSMTPLahetysStatus Status, int32_t Card);
  // The server's answer to one message: sent, or the status its error
  // code means (listed with the card where the card is at fault).
  void AddTulos(bool Lahetetty, int32_t ErrorCode, int32_t Card);
  // Drops the recipients Kelpaa refuses (each counted invalid with the
  // card); none left counts the card as having none. False when none is left.
  bool KarsiOsoitteet(QStringList& Osoitteet, int32_t Card, bool (*Kelpaa)(const QString&));
  // Text messages: the missing and invalid recipients are phone numbers.
  void SetTekstiviestit(bool Value) { FTekstiviestit = Value; }
  int32_t Lkm(TSMTPLahetysStatus Status) const { return FCounter[static_cast<size_t>(Status)]; }
  int32_t VirheLkm() const;
  // The summary's text and icon (MB_ICONINFORMATION or MB_ICONWARNING).
  QString RaporttiTeksti(unsigned& Ikoni) const;
  // The summary dialog; offers to open the listed cards when there are
  // any and the log has a register.
  void ShowRaport();
  void AvaaVirheellisetKortit();

 private:
  TKanta* FKanta = nullptr;
  bool FTekstiviestit = false;
  TIntegerArray FCards;
  std::vector<int32_t> FCounter;
};

// The ini file's e-mail sender ("Smtp", "Sender"), copied by the main
// screen at login; empty when none.
QString SMTPLahettajaOletus();
void SetSMTPLahettajaOletus(const QString& Osoite);

// The sender of e-mail as "name" <address>, the first found of the ini's
// sender, the user's and the staff card's address and the school's, and
// of the staff card's, the user's and the school's name; empty when the
// address holds "<" or no name is found.
QString SMTPLahettajaTeksti();

// The fields of a register as its form lists them; all its definitions
// when it has no form layout.
TKenttaList* SMTPKannanKentat(TKanta* Kanta);

// Which field holds the recipients. Row codes: 0 the whole field, 1 the
// first row, 2 the second, 3 the last.
class TSMTPVastaanottajaMaaritys : public TObject {
 public:
  const TKenttaMaaritys* EmoLinkKMaar = nullptr;
  const TKenttaMaaritys* LinkKMaar = nullptr;
  int32_t LinkKRivi = 0;
  const TKenttaMaaritys* EmailKMaar = nullptr;
  int32_t EmailKRivi = 0;
  TSuomiFiRecipientDatabase SuomiFiKanta = srdbUnknown;

  // The e-mail field Tunniste mod 100000 of Kanta; not found clears all.
  void AddTunniste(TKanta* Kanta, int32_t Tunniste);
  // Only the two row codes.
  void AddTunniste(int32_t Tunniste);
  void Clear();
  void Assign(const TSMTPVastaanottajaMaaritys& Other);
  TKanta* EmailKanta() const;
  // The recipient expression in the registry query language; empty
  // without an e-mail field (or, for national e-messages, an unknown kind).
  QString GetAakkostus(TTulostusKohde Kohde);

  // The choice number of fields and row codes.
  static int32_t Tunniste(int32_t Kentta, int32_t EmailRivi, int32_t LinkRivi) {
    return Kentta + EmailRivi * 1000000 + LinkRivi * 100000;
  }
  static QString RiviSuffiksi(int32_t Rivi);
  // The kind of recipient of an e-mail field: its identity-code field's
  // register and number; unknown without one. (Asked through the print
  // services, which tests replace.)
  static TSuomiFiRecipientDatabase EtsiSotuKanta(const TKenttaMaaritys* EmailKMaar, int32_t& SotuKentta);
};

// One message to send.
class TSMTPVastaanottajaTiedot : public TObject {
 public:
  TSMTPVastaanottajaTiedot();
  ~TSMTPVastaanottajaTiedot() override;
  QStringList Email;
  std::unique_ptr<TSuomifiRecipient> SuomiFi;
  QString EmailAsText() const { return Email.join(QStringLiteral(",")); }
};
using TSMTPVastaanottajaTiedotArray = std::vector<std::unique_ptr<TSMTPVastaanottajaTiedot>>;

// The sender of one registry printout.
class TSMTPLahettaja : public TObject {
 public:
  TSMTPLahettaja();
  ~TSMTPLahettaja() override;
  // The log and the recipient definition; the sender and the list stay.
  void Clear();
  TSMTPLahetysLog* Log() const { return FLog.get(); }
  TSMTPVastaanottajaMaaritys* Vastaanottaja() const { return FVastaanottaja.get(); }
  void SetVastaanottaja(const TSMTPVastaanottajaMaaritys& Value);
  // Sender address and name from a text "name" <address> (both the whole
  // text without "<").
  void SetLahettaja(const QString& Teksti);
  QString LahettajaOsoite;
  QString LahettajaNimi;
  TPikaHakuOsumat VastaanottajaLista;
  TSMTPVastaanottajaTiedotArray GetVastaanottajaTiedot(int32_t Numero, TMessageType Tyyppi) const;

 private:
  std::unique_ptr<TSMTPLahetysLog> FLog;
  std::unique_ptr<TSMTPVastaanottajaMaaritys> FVastaanottaja;
};

// The address check of e-mail sending: trimmed and lower-cased, one at
// sign, no two dots in a row, only a-z, å, ä, ö, digits and @ / = . - + _,
// the local part not starting or ending with a dot, a dot in the domain
// before its last two characters.
bool SMTPOsoiteKelpaa(const QString& Osoite);

// Uploads a local file as an attachment of the registry server's message
// queue: its server-side name ("$(SELKARATTACHMENT)" and the file's name
// without the characters file names may not hold), or empty when the file
// could not be uploaded.
QString SMTPLiitaTiedosto(const QString& Tiedosto);
// A message's Attachments for those server-side names: their count as a
// 16-bit integer, then each name with a 16-bit length.
QByteArray SMTPLiitteet(const QStringList& PalvelinNimet);
