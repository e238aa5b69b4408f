// The registry server's message queue as the fake server keeps it: "MSGS"
// requests are recorded and answered as the test scripts them (accepted,
// or refused with an error code). Nothing is sent anywhere.
#pragma once

#include <QByteArray>
#include <QString>
#include <deque>
#include <vector>

class TFakeRegistryServer;

struct TFakeQueuedMessage {
  int32_t Type = 0;
  QString Recipient;
  QString Phone;
  double SendDateTime = 0;  // when to send it (days from 30.12.1899)
  QString Subject;
  QString Body;
  int32_t School = 0;
  QString SenderName;
  QString SenderAddress;
  QByteArray Attachments;  // 16-bit count, then each name with a 16-bit length
  QString RecipientSSN;
  int32_t RecipientCard = 0;
  QString QueueId;
};

class TFakeMessageQueue {
 public:
  // Installs the "MSGS" handler; the queue lives as long as the server.
  static TFakeMessageQueue& Install(TFakeRegistryServer& server);
  // Error codes for the next requests in order; 0 = accepted. Requests
  // beyond the script are accepted.
  std::deque<int32_t> Answers;
  std::vector<TFakeQueuedMessage> Messages;
};
