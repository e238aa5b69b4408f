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
