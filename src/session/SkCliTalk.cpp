/*
 * Keeps the client session's server messages, connection-loss notice and progress indicator in
 * step between threads. Connections deliver messages with themselves as Sender; those that
 * announce changes or close a support link are queued and handled a second time with a null
 * Sender, by the worker thread or by whoever else drains the queue. Progress and info texts are
 * taken in directly. After each successful connect the idle connections get hooks that feed the
 * indicator and the notice. The worker and the connections call back into the session, so both
 * must be stopped before it is destroyed.
 */
#include "session/SkCliTalk.h"

#include <mutex>

#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "session/VuzirHook.h"

namespace {

std::mutex GNoticeMutex;
QString GYhteysKatkesiOtsikko;
QString GYhteysKatkesiTeksti;
std::atomic<TVuDerovuTalk*> GSelkarTalk{nullptr};

}  // namespace

QString YhteysKatkesiOtsikko() {
  std::lock_guard<std::mutex> hold(GNoticeMutex);
  return GYhteysKatkesiOtsikko;
}

QString YhteysKatkesiTeksti() {
  std::lock_guard<std::mutex> hold(GNoticeMutex);
  return GYhteysKatkesiTeksti;
}

void SetYhteysKatkesi(const QString& Reason) {
  // Looked up before locking, so the mutex is held only for the assignments.
  const QString otsikko = LocText(6095, QStringLiteral("Yhteys katkesi"));
  std::lock_guard<std::mutex> hold(GNoticeMutex);
  GYhteysKatkesiOtsikko = otsikko;
  // The first reason stays until ResetYhteysKatkesi. If a connection dies with its own reason and
  // the general disconnect text follows, the specific one is still shown.
  if (GYhteysKatkesiTeksti.isEmpty()) GYhteysKatkesiTeksti = Reason;
}

void ResetYhteysKatkesi() {
  std::lock_guard<std::mutex> hold(GNoticeMutex);
  GYhteysKatkesiOtsikko.clear();
  GYhteysKatkesiTeksti.clear();
}

TVuDerovuTalk* SelkarTalk() { return GSelkarTalk.load(); }

// The reference belongs to the installed session and must not be kept beyond its life; without a
// session it is to defaults that last as long as the program.
const TClientSettings& SelkarSettings() {
  static const TClientSettings oletus;
  const TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Settings() : oletus;
}

// Hands back the previous session, which lets a caller restore it later. Ownership does not
// change.
TVuDerovuTalk* SetSelkarTalk(TVuDerovuTalk* Value) { return GSelkarTalk.exchange(Value); }

// ---------------------------------------------------------------------------

TCliTalkMessageHandlerThread::TCliTalkMessageHandlerThread(TVuDerovuTalk* Session)
    : TOrvexThread(true), FSession(Session) {
  // Started only here, when FSession is set, because Execute uses it right away.
  Start();
}

TCliTalkMessageHandlerThread::~TCliTalkMessageHandlerThread() {
  // Execute looks at this flag between messages, so the wait below lasts at most for the message
  // in hand or one 10 ms sleep.
  FActive = false;
  Terminate();
  if (Started() && !Finished()) WaitFor();
}

void TCliTalkMessageHandlerThread::Execute() {
  TOrvexThread::Execute();
  while (FActive.load()) {
    const QByteArray msg = FSession->TakeMessage();
    if (msg.isEmpty()) {
      Sleep(10);
      continue;
    }
    try {
      // The null Sender marks the message as coming from the queue; with a connection there it
      // would be queued again without end.
      FSession->HandleMessage(nullptr, msg);
    } catch (const std::exception& e) {
      // One message that fails is logged and the loop goes on to the next; uncaught, the exception
      // would end the handling of all later ones.
      TLog::Error(QStringLiteral("TCliTalkMessageHandlerThread.Execute"), e);
    }
  }
  Terminate();
}

// ---------------------------------------------------------------------------

TVuDerovuTalk::TVuDerovuTalk(TClientKannat* Tietokanta, bool CreateMessageHandler, TClientType ClientType)
    : TClientTalkBase(Tietokanta, ClientType),
      FMessageQueue(std::make_unique<TRawStringList>()),
      FMessageQueueLock(std::make_unique<TThreadLock>(QStringLiteral("Clitalk.MessageQueue"))),
      FCreateMsgHandler(CreateMessageHandler),
      FInfoLock(std::make_unique<TThreadLock>(QStringLiteral("SkCliTalk.Info"))),
      FInfoViestit(std::make_unique<TSafeStringList>()) {
  this->OnAfterConnect = [this](bool InitialConnection, TConnectionStatus& Status) {
    AfterConnect(InitialConnection, Status);
  };
}

TVuDerovuTalk::~TVuDerovuTalk() {
  // The worker goes first, since it takes messages from this session and calls its handlers.
  StopMessageHandler();
  // The connections call HandleMessage from their reader threads; they
  // must be gone before this object's part of the session is.
  Quit();
  DisconnectClients();
  // Another session may have been installed meanwhile; that one is left in place.
  if (SelkarTalk() == this) SetSelkarTalk(nullptr);
}

void TVuDerovuTalk::StopMessageHandler() {
  if (!FMessageQueueHandler) return;
  // The worker finishes its current message and leaves the rest queued. Calling this from a
  // handler on the worker itself would never return.
  FMessageQueueHandler->SetActive(false);
  while (!FMessageQueueHandler->Finished()) Sleep(10);
  FMessageQueueHandler.reset();
}

void TVuDerovuTalk::QueueMessage(const QByteArray& Msg) {
  TLockHold hold(*FMessageQueueLock, QStringLiteral("Add"));
  FMessageQueue->Add(Msg);
}

// Oldest first. The count and the removal share one lock, so two takers cannot get the same
// message. An empty result stands for an empty queue.
QByteArray TVuDerovuTalk::TakeMessage() {
  TLockHold hold(*FMessageQueueLock, QStringLiteral("Get"));
  if (FMessageQueue->Count() == 0) return {};
  QByteArray msg = FMessageQueue->Get(0);
  FMessageQueue->Delete(0);
  return msg;
}

int32_t TVuDerovuTalk::MessageQueueCount() {
  TLockHold hold(*FMessageQueueLock, QStringLiteral("Count"));
  return FMessageQueue->Count();
}

void TVuDerovuTalk::HandleMessage(TObject* Sender, const QByteArray& Msg) {
  // Byte 0 is skipped, bytes 1 to 3 are the tag and the payload starts at byte 4. A message too
  // short for a tag matches no branch and is ignored.
  const QByteArray tag = Msg.mid(1, 3);
  const QByteArray payload = Msg.mid(4);
  const bool fromConnection = Sender != nullptr;

  if (tag == "KCH") {
    if (fromConnection) {
      QueueMessage(Msg);
    } else {
      FLastChMessage = Now();
      AnnounceKorttiChange(payload);
    }
  } else if (tag == "RMC") {
    if (fromConnection)
      QueueMessage(Msg);
    else
      AnnounceKorttiPoisto(payload);
  } else if (tag == "JUP") {
    // A progress message without its two bytes carries nothing to show.
    if (payload.size() >= 2) FVuzirProsentti = RawPosToSmallInt(payload, 1);
  } else if (tag == "INF") {
    int pos = 1;
    const QString text = UnpackText32(payload, pos);
    // The text is unpacked before the lock is taken, so a reader in GetInfoViesti is held up only
    // for the append.
    TLockHold hold(*FInfoLock, QStringLiteral("HandleMessage"));
    FInfoViestit->Add(text);
  } else if (tag == "TUK") {
    if (fromConnection) {
      QueueMessage(Msg);
    } else {
      int pos = 1;
      const QString id = UnpackText32(payload, pos);
      const QString action = UnpackText32(payload, pos);
      // Any other action is ignored, and so is "close" while no handler is set.
      if (OnCloseTukiyhteys && action == QLatin1String("close")) OnCloseTukiyhteys(id);
    }
  }
}

// Returns each text once, oldest first; an empty string when none is waiting.
QString TVuDerovuTalk::GetInfoViesti() {
  TLockHold hold(*FInfoLock, QStringLiteral("GetInfo"));
  if (FInfoViestit->Count() == 0) return QString();
  const QString text = FInfoViestit->Strings(0);
  FInfoViestit->Delete(0);
  return text;
}

// True means that this call made the indicator visible, so its caller is the one to hide it. A
// nested call finds it visible and gets false.
bool TVuDerovuTalk::ShowVuzir() {
  // Without an indicator nothing is shown, so nothing needs hiding later.
  if (IgnoreVuzir() || !Vuzir() || VuzirVisible()) return false;
  VuzirShowForm();
  return true;
}

void TVuDerovuTalk::HideVuzir() {
  if (!IgnoreVuzir()) VuzirHideForm();
}

void TVuDerovuTalk::InstallConnectionHooks(TSelkarConnectionBase* Connection) {
  // Without this a new request would start with the percentage the last one ended on.
  Connection->BeforeWaiting = [this] { FVuzirProsentti = 0; };
  // Only while the indicator is shown: its percentage also sets the progress
  // cursor when hidden, and any request slower than one slice of the wait
  // would leave that cursor behind it.
  Connection->WhileWaiting = [this] {
    if (!IgnoreVuzir() && VuzirVisible()) VuzirSetProsentti(FVuzirProsentti.load());
  };
  Connection->SetOnDie([](TSelkarConnectionBase*, const QByteArray& Reason) { SetYhteysKatkesi(RawToStr(Reason)); });
  Connection->SetOnDisconnect([](TObject*) {
    SetYhteysKatkesi(RawToStr(StrToRaw(LocText(6090, QStringLiteral("Yhteys palvelimelle katkesi.")))));
  });
}

void TVuDerovuTalk::AfterConnect(bool /*InitialConnection*/, TConnectionStatus& Status) {
  // A failed connect installs nothing and starts no worker.
  if (Status != csOk) return;
  // A reconnect keeps the worker that is already running; a second one could handle messages out
  // of order.
  if (FCreateMsgHandler && !FMessageQueueHandler)
    FMessageQueueHandler = std::make_unique<TCliTalkMessageHandlerThread>(this);
  // Every idle connection gets the hooks, not only the first: progress and
  // loss are reported whichever connection a request borrows. Connections
  // lent out now were connected earlier and have them already.
  TLockHold hold(*FQueueLock, QStringLiteral("AfterConnect"));
  for (TSelkarConnectionBase* c : FIdleClients) InstallConnectionHooks(c);
}
