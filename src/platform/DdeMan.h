// The server side of a DDE conversation. Windows DDE has no counterpart
// here: a conversation is a local socket in the user's runtime folder,
// readable and writable by the user alone. A program that connects to it
// opens the conversation (OnOpen); Windows DDE programs cannot talk to it.
#pragma once

#include <QString>
#include <memory>

#include "platform/Component.h"

class TDdeServerConv : public TComponent {
 public:
  explicit TDdeServerConv(TComponent* owner = nullptr);
  ~TDdeServerConv() override;

  // The service name: the socket's file name in the runtime folder. Empty
  // (the default) = the program's name.
  const QString& ServiceName() const { return FServiceName; }
  void SetServiceName(const QString& value);
  // Starts listening; false when the socket could not be made or another
  // run listens at the name (what a run that ended left there is replaced).
  bool Listen();
  void Close();
  bool Listening() const;
  // The socket's full path while listening.
  QString SocketPath() const;

  // Fires on the main thread for every conversation opened.
  TNotifyEvent OnOpen;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
  QString FServiceName;
};

// A server item of a conversation; kept for its name only.
class TDdeServerItem : public TComponent {
 public:
  explicit TDdeServerItem(TComponent* owner = nullptr) : TComponent(owner) {}
};

// The client side: opens the conversation of ServiceName (for tests and
// tools). True when the server accepted it.
bool DdeOpenConversation(const QString& ServiceName, int TimeoutMs = 3000);

// The socket file of a service's conversations.
QString DdeServiceSocketPath(const QString& ServiceName);

// The client side of a conversation with another program (the one a task
// is left for). On the socket, after connecting: the line "TOPIC " and the
// topic, answered "OK" (or "NO"); then for each macro the line "EXECUTE "
// with its length in bytes, the bytes, and the answer "OK" when the
// program acknowledged it. Each step waits at most TimeoutMs.
class TDdeClientConv : public TComponent {
 public:
  explicit TDdeClientConv(TComponent* owner = nullptr);
  ~TDdeClientConv() override;

  // The service and topic of the next OpenLink; closes an open link.
  bool SetLink(const QString& Service, const QString& Topic);
  const QString& DdeService() const { return FService; }
  const QString& DdeTopic() const { return FTopic; }
  // Opens the conversation: true when the program answered the topic.
  bool OpenLink();
  void CloseLink();
  bool Linked() const { return FSocket >= 0; }
  // Sends the macro, as the bytes the program reads (the ANSI code page);
  // with WaitFlg true only when the program acknowledged it, else as soon
  // as it is sent.
  bool ExecuteMacro(const QByteArray& Macro, bool WaitFlg);
  int TimeoutMs() const { return FTimeoutMs; }
  void SetTimeoutMs(int Value) { FTimeoutMs = Value; }

 private:
  bool Send(const QByteArray& Bytes);
  bool Answered();
  QString FService;
  QString FTopic;
  int FSocket = -1;
  int FTimeoutMs = 3000;
};
