/*
 * Turns each "MSGS" request into a record by parameter position and answers it from the script.
 * Accepted messages are appended to Messages; a refused one leaves no record there.
 */
#include "support/FakeRegistryMessages.h"

#include <cstring>

#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"

TFakeMessageQueue& TFakeMessageQueue::Install(TFakeRegistryServer& server) {
  TFakeMessageQueue* queue = &server.State<TFakeMessageQueue>();
  server.SetHandler("MSGS", [queue](const TFakeRequest& req, TFakeRegistryServer&) {
    const fakeserver::TFakeParams p = fakeserver::ParseParams(req.Payload);
    TFakeQueuedMessage m;
    m.Type = p.IntAt(0);
    m.Recipient = p.TextAt(1);
    m.Phone = p.TextAt(2);
    // The time is copied bit for bit, and only from exactly 8 bytes; otherwise it stays 0.
    if (const QByteArray aika = p.RawAt(3); aika.size() == 8) std::memcpy(&m.SendDateTime, aika.constData(), 8);
    m.Subject = p.TextAt(4);
    m.Body = p.TextAt(5);
    m.School = p.IntAt(6);
    m.SenderName = p.TextAt(8);
    m.SenderAddress = p.TextAt(9);
    m.Attachments = p.RawAt(10);
    m.RecipientSSN = p.TextAt(14);
    m.RecipientCard = p.IntAt(15);
    m.QueueId = p.TextAt(25);
    int32_t code = 0;
    // With Answers {0, 7} the first request is stored, the second gets 400 with 7, and the third
    // is stored again.
    if (!queue->Answers.empty()) {
      code = queue->Answers.front();
      queue->Answers.pop_front();
    }
    if (code == 0) {
      queue->Messages.push_back(m);
      return TFakeReply::Of(fakeserver::BuildParams(200, {}));
    }
    return TFakeReply::Of(fakeserver::BuildParams(400, {fakeserver::IntParam(code)}));
  });
  return *queue;
}
