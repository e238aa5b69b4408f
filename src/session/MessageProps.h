// The properties of one e-mail, text message or national e-message as the
// message request sends them. The message windows fill them; the request
// reads them.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/DateTime.h"
#include "platform/Object.h"
#include "record/SuomiFiUtils.h"

// The national e-message address of one recipient, held by TMessageRecipient.
class TSuomifiRecipient : public TObject {
 public:
  int32_t Card = 0;
  TSuomiFiRecipientDatabase Database = srdbUnknown;
  QString SSN;
  QString Identifier;
};

class TSuomiFiSender : public TObject {
 public:
  int32_t Card = 0;
  TSuomiFiDatabase Database = sdbUnknown;
  int32_t MessageId = 0;
  QString MessageName;
  QString MessageDescription;
  QString MessageDigest;
};

class TSuomiFiProps : public TObject {
 public:
  QString QueueId;
};

// The SuomiFi part is made with the object, so a reader may dereference it without a null test as
// long as nobody resets or moves the pointer.
class TMessageRecipient : public TObject {
 public:
  TMessageRecipient() : SuomiFi(std::make_unique<TSuomifiRecipient>()) {}
  QString EmailAddress;
  QString PhoneNumber;
  std::unique_ptr<TSuomifiRecipient> SuomiFi;
};

// The sender's counterpart of TMessageRecipient, with the same rule for its SuomiFi part. The
// unique_ptr member makes the type impossible to copy.
class TMessageSender : public TObject {
 public:
  TMessageSender() : SuomiFi(std::make_unique<TSuomiFiSender>()) {}
  QString Name;
  QString EmailAddress;
  int32_t HoploUserId = 0;
  std::unique_ptr<TSuomiFiSender> SuomiFi;
};

// The root of the tree: it owns its three parts and, through them, the recipient's and the
// sender's SuomiFi parts, so deleting it frees everything. Pass it by reference or pointer, since
// it cannot be copied.
class TMessageProps : public TObject {
 public:
  TMessageProps()
      : Recipient(std::make_unique<TMessageRecipient>()),
        Sender(std::make_unique<TMessageSender>()),
        SuomiFi(std::make_unique<TSuomiFiProps>()) {}
  QString Subject;
  QString Body;
  QString HtmlBody;
  TDateTime SendDateTime = 0;
  int32_t LangId = 0;
  QByteArray Attachments;
  QString TimedStepIdentifier;
  std::unique_ptr<TMessageRecipient> Recipient;
  std::unique_ptr<TMessageSender> Sender;
  std::unique_ptr<TSuomiFiProps> SuomiFi;
};
