// The registry session the program creates: the server's pushed messages
// (card changes and removals, progress, information texts, support
// connections), the message-handler thread that announces card changes,
// the busy indicator driven from the session, and the program-wide notice
// of a lost connection.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "Utils/ThreadLock.h"
#include "session/CliTalk.h"

class TRawStringList;
class TSafeStringList;
class TVuDerovuTalk;

using TCloseTukiyhteysEvent = std::function<void(const QString& Id)>;

// The program-wide lost-connection notice. A non-empty text means the
// connection to the registry server has been lost; the first reason stays.
QString YhteysKatkesiOtsikko();
QString YhteysKatkesiTeksti();
// Records a loss: the title becomes text 6095 and the message Reason
// unless one was recorded already.
void SetYhteysKatkesi(const QString& Reason);
// Empties both (at the end of the program run, and between tests).
void ResetYhteysKatkesi();

// The program-wide registry session (nullptr before the main screen makes
// it). Not owned.
TVuDerovuTalk* SelkarTalk();
TVuDerovuTalk* SetSelkarTalk(TVuDerovuTalk* Value);
// The settings of the registry session; the defaults without one.
const TClientSettings& SelkarSettings();

// Takes queued messages of its session and handles them, one at a time.
class TCliTalkMessageHandlerThread : public TOrvexThread {
 public:
  // Starts at once. The session must outlive the thread.
  explicit TCliTalkMessageHandlerThread(TVuDerovuTalk* Session);
  ~TCliTalkMessageHandlerThread() override;

  bool Active() const { return FActive.load(); }
  void SetActive(bool Value) { FActive = Value; }

 protected:
  void Execute() override;

 private:
  TVuDerovuTalk* FSession;
  std::atomic<bool> FActive{true};
};

class TVuDerovuTalk : public TClientTalkBase {
 public:
  TVuDerovuTalk(TClientKannat* Tietokanta, bool CreateMessageHandler, TClientType ClientType);
  ~TVuDerovuTalk() override;

  // Sender is the connection (reader thread) or nullptr (handler thread).
  void HandleMessage(TObject* Sender, const QByteArray& Msg) override;
  bool ShowVuzir() override;
  void HideVuzir() override;

  // The oldest information text the server pushed, taken out; empty when
  // there is none.
  QString GetInfoViesti();

  bool IgnoreVuzir() const { return FIgnoreVuzir.load(); }
  void SetIgnoreVuzir(bool Value) { FIgnoreVuzir = Value; }
  int32_t VuzirProsentti() const { return FVuzirProsentti.load(); }

  // The handler thread's side of the queue: the oldest message, taken out;
  // empty when the queue is empty.
  QByteArray TakeMessage();
  int32_t MessageQueueCount();
  bool HasMessageHandler() const { return FMessageQueueHandler != nullptr; }

  TCloseTukiyhteysEvent OnCloseTukiyhteys;

 private:
  void AfterConnect(bool InitialConnection, TConnectionStatus& Status);
  void InstallConnectionHooks(TSelkarConnectionBase* Connection);
  void QueueMessage(const QByteArray& Msg);
  void StopMessageHandler();

  std::atomic<bool> FIgnoreVuzir{false};
  std::atomic<int32_t> FVuzirProsentti{0};
  std::unique_ptr<TRawStringList> FMessageQueue;
  std::unique_ptr<TThreadLock> FMessageQueueLock;
  std::unique_ptr<TCliTalkMessageHandlerThread> FMessageQueueHandler;
  bool FCreateMsgHandler;
  std::unique_ptr<TThreadLock> FInfoLock;
  std::unique_ptr<TSafeStringList> FInfoViestit;
};
