#include "platform/DdeMan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

QString DdeManSocketPath(const QString& service) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  const QString name = service.isEmpty() ? QCoreApplication::applicationName() : service;
  return QDir(folder).filePath(name + QStringLiteral(".dde"));
}

}  // namespace

struct TDdeServerConv::TImpl {
  std::unique_ptr<QLocalServer> Server;
};

TDdeServerConv::TDdeServerConv(TComponent* owner) : TComponent(owner), FImpl(std::make_unique<TImpl>()) {}

TDdeServerConv::~TDdeServerConv() { Close(); }

void TDdeServerConv::SetServiceName(const QString& value) {
  const bool wasListening = Listening();
  Close();
  FServiceName = value;
  if (wasListening) Listen();
}

bool TDdeServerConv::Listen() {
  if (Listening()) return true;
  const QString path = DdeManSocketPath(FServiceName);
  auto server = std::make_unique<QLocalServer>();
  // Only the user's own programs may open the conversation.
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(path)) {
    // A socket left behind by a crashed run is taken over only when nobody
    // answers on it.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(200)) return false;
    QLocalServer::removeServer(path);
    if (!server->listen(path)) return false;
  }
  QLocalServer* raw = server.get();
  QObject::connect(raw, &QLocalServer::newConnection, raw, [this, raw]() {
    while (QLocalSocket* socket = raw->nextPendingConnection()) {
      socket->write("OK\n");
      socket->flush();
      socket->disconnectFromServer();
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      if (OnOpen) OnOpen(this);
    }
  });
  FImpl->Server = std::move(server);
  return true;
}

void TDdeServerConv::Close() {
  if (FImpl && FImpl->Server) {
    FImpl->Server->close();
    FImpl->Server.reset();
  }
}

bool TDdeServerConv::Listening() const { return FImpl && FImpl->Server && FImpl->Server->isListening(); }

QString TDdeServerConv::SocketPath() const { return Listening() ? FImpl->Server->fullServerName() : QString(); }

bool DdeOpenConversation(const QString& ServiceName, int TimeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(DdeManSocketPath(ServiceName));
  if (!socket.waitForConnected(TimeoutMs)) return false;
  return socket.waitForReadyRead(TimeoutMs) && socket.readAll().startsWith("OK");
}
