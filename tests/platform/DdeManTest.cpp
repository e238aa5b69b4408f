#include "platform/DdeMan.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/TestSupport.h"

namespace {

using testsupport::PumpUntil;

// A service name of this process and test alone: parallel test processes
// share the runtime folder.
QString DdeTestService(const char* Test) {
  return QStringLiteral("ddetest-%1-%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(Test));
}

// Opens the conversation from another thread while this one runs the event
// loop, as a second program would.
bool DdeTestOpen(const QString& Service) {
  std::atomic<int> result{-1};
  std::thread client([&] { result = DdeOpenConversation(Service, 5000) ? 1 : 0; });
  PumpUntil([&] { return result >= 0; }, 10000);
  client.join();
  return result == 1;
}

mode_t DdeTestMode(const QString& Path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(Path).constData(), &st) != 0) return 0;
  return st.st_mode;
}

TEST(DdeServerConvTest, AConversationIsAnsweredAndOpensOnTheMainThread) {
  TComponent owner;
  auto* conv = new TDdeServerConv(&owner);
  conv->SetServiceName(DdeTestService("open"));
  int opened = 0;
  bool mainThread = false;
  TObject* sender = nullptr;
  conv->OnOpen = [&](TObject* s) {
    ++opened;
    sender = s;
    mainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
  };
  EXPECT_FALSE(conv->Listening());
  EXPECT_TRUE(conv->SocketPath().isEmpty());
  ASSERT_TRUE(conv->Listen());
  ASSERT_TRUE(conv->Listen()) << "listening already";
  const QString path = conv->SocketPath();
  EXPECT_TRUE(path.endsWith(DdeTestService("open") + QStringLiteral(".dde"))) << path.toStdString();
  // A socket, the user's own: nobody else may even connect.
  const mode_t mode = DdeTestMode(path);
  EXPECT_TRUE(S_ISSOCK(mode));
  EXPECT_EQ(mode & 0777, static_cast<mode_t>(S_IRWXU));

  EXPECT_TRUE(DdeTestOpen(DdeTestService("open")));
  EXPECT_TRUE(PumpUntil([&] { return opened == 1; }, 5000));
  EXPECT_TRUE(DdeTestOpen(DdeTestService("open")));
  EXPECT_TRUE(PumpUntil([&] { return opened == 2; }, 5000));
  EXPECT_EQ(sender, conv);
  EXPECT_TRUE(mainThread);
  EXPECT_FALSE(DdeOpenConversation(DdeTestService("nobody"), 500)) << "no server by that name";

  conv->Close();
  EXPECT_FALSE(conv->Listening());
  EXPECT_FALSE(QFileInfo::exists(path)) << "the socket goes with the server";
  EXPECT_FALSE(DdeOpenConversation(DdeTestService("open"), 500));
  EXPECT_EQ(opened, 2);
}

// In a folder others may enter the socket is made in a private folder
// beside it first, and that folder goes again.
TEST(DdeServerConvTest, InAFolderOthersMayEnterTheSocketIsStillTheUsersAlone) {
  TDdeServerConv probe;
  probe.SetServiceName(DdeTestService("probe"));
  ASSERT_TRUE(probe.Listen());
  const QString shared = QFileInfo(probe.SocketPath()).absolutePath() + QStringLiteral("/") + DdeTestService("shared");
  probe.Close();
  ASSERT_TRUE(QDir().mkpath(shared));
  ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0755), 0);
  const QString service = DdeTestService("shared") + QStringLiteral("/conv");
  {
    TDdeServerConv conv;
    conv.SetServiceName(service);
    int opened = 0;
    conv.OnOpen = [&](TObject*) { ++opened; };
    ASSERT_TRUE(conv.Listen());
    EXPECT_EQ(QFileInfo(conv.SocketPath()).absolutePath(), shared);
    const mode_t mode = DdeTestMode(conv.SocketPath());
    EXPECT_TRUE(S_ISSOCK(mode));
    EXPECT_EQ(mode & 0777, static_cast<mode_t>(S_IRWXU));
    // Beside it only the lock of its name, the user's alone too.
    EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("conv.dde"), QStringLiteral("conv.dde.lock")}));
    EXPECT_EQ(DdeTestMode(conv.SocketPath() + QStringLiteral(".lock")) & 0777, static_cast<mode_t>(S_IRUSR | S_IWUSR));
    EXPECT_TRUE(DdeTestOpen(service));
    EXPECT_TRUE(PumpUntil([&] { return opened == 1; }, 5000));
  }
  EXPECT_TRUE(QDir(shared).removeRecursively());
}

// What a run that ended without closing leaves at the name is taken over.
TEST(DdeServerConvTest, WhatARunLeftBehindIsTakenOver) {
  enum class TLeft { Socket, File };
  for (const TLeft left : {TLeft::Socket, TLeft::File}) {
    SCOPED_TRACE(left == TLeft::Socket ? "socket nobody listens on" : "plain file");
    TDdeServerConv conv;
    conv.SetServiceName(DdeTestService("left"));
    ASSERT_TRUE(conv.Listen());
    const QString path = conv.SocketPath();
    conv.Close();
    if (left == TLeft::Socket) {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un a{};
      a.sun_family = AF_UNIX;
      const QByteArray p = QFile::encodeName(path);
      std::memcpy(a.sun_path, p.constData(), static_cast<size_t>(p.size()));
      ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
      ::close(fd);
    } else {
      testsupport::WriteFile(path, "left");
    }
    ASSERT_TRUE(QFileInfo::exists(path));
    int opened = 0;
    conv.OnOpen = [&](TObject*) { ++opened; };
    ASSERT_TRUE(conv.Listen());
    EXPECT_TRUE(S_ISSOCK(DdeTestMode(path)));
    EXPECT_TRUE(DdeTestOpen(DdeTestService("left")));
    EXPECT_TRUE(PumpUntil([&] { return opened == 1; }, 5000));
  }
}

// The name is a run's while it listens: a second run, in this process or
// another, neither takes it over nor opens a conversation there, and its
// closing leaves the name be. A run that is killed leaves its socket
// behind; the next one replaces it and listens.
TEST(DdeServerConvTest, TheNameStaysWithTheRunThatListensAndPassesOnOnceItIsGone) {
  if (qEnvironmentVariableIsSet("SELKAR_TEST_DDE_OWNER")) {
    // The other run: listens and answers until it is killed.
    TDdeServerConv conv;
    conv.SetServiceName(qEnvironmentVariable("SELKAR_TEST_DDE_OWNER"));
    ASSERT_TRUE(conv.Listen());
    std::printf("listening\n");
    std::fflush(stdout);
    PumpUntil([] { return false; }, 60000);
    return;
  }
  const QString service = DdeTestService("twice");
  TDdeServerConv first, second;
  first.SetServiceName(service);
  second.SetServiceName(service);
  int firstOpened = 0, secondOpened = 0;
  first.OnOpen = [&](TObject*) { ++firstOpened; };
  second.OnOpen = [&](TObject*) { ++secondOpened; };
  ASSERT_TRUE(first.Listen());
  const QString path = first.SocketPath();
  const QByteArray encoded = QFile::encodeName(path);
  struct stat made {};
  ASSERT_EQ(::lstat(encoded.constData(), &made), 0);
  EXPECT_FALSE(second.Listen()) << "the first run answers there";
  EXPECT_FALSE(second.Listening());
  second.Close();
  struct stat now {};
  ASSERT_EQ(::lstat(encoded.constData(), &now), 0);
  EXPECT_EQ(now.st_ino, made.st_ino) << "the first run's socket is kept";
  EXPECT_TRUE(DdeTestOpen(service));
  EXPECT_TRUE(PumpUntil([&] { return firstOpened == 1; }, 5000));
  EXPECT_EQ(secondOpened, 0);
  first.Close();
  EXPECT_FALSE(QFileInfo::exists(path));
  ASSERT_TRUE(second.Listen()) << "the name is free once the first run closed";
  EXPECT_TRUE(DdeTestOpen(service));
  EXPECT_TRUE(PumpUntil([&] { return secondOpened == 1; }, 5000));
  second.Close();

  // Another run of the program listens at the name, then is killed.
  QProcess other;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* v : {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_FILTER", "GTEST_SHUFFLE"})
    env.remove(QString::fromLatin1(v));
  env.insert(QStringLiteral("SELKAR_TEST_DDE_OWNER"), service);
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QFileInfo(path).absolutePath());
  other.setProcessEnvironment(env);
  other.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=DdeServerConvTest.TheNameStaysWithTheRunThatListensAndPassesOnOnceItIsGone")});
  QByteArray said;
  while (!said.contains("listening\n") && other.waitForReadyRead(30000)) said += other.readAllStandardOutput();
  ASSERT_TRUE(said.contains("listening\n")) << said.toStdString();
  EXPECT_FALSE(second.Listen()) << "another process listens there";
  EXPECT_TRUE(DdeTestOpen(service)) << "and answers";
  other.kill();
  other.waitForFinished(10000);
  EXPECT_TRUE(S_ISSOCK(DdeTestMode(path))) << "the killed process left its socket";
  ASSERT_TRUE(second.Listen()) << "what the killed process left is replaced";
  EXPECT_TRUE(DdeTestOpen(service));
  EXPECT_TRUE(PumpUntil([&] { return secondOpened == 2; }, 5000));
  second.Close();
  EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(DdeServerConvTest, ClosedOrRenamedFromItsOwnHandler) {
  TDdeServerConv conv;
  conv.SetServiceName(DdeTestService("first"));
  ASSERT_TRUE(conv.Listen());
  const QString first = conv.SocketPath();
  int opened = 0;
  conv.OnOpen = [&](TObject*) {
    ++opened;
    // A new name while listening listens on it at once.
    conv.SetServiceName(DdeTestService("second"));
  };
  EXPECT_TRUE(DdeTestOpen(DdeTestService("first")));
  EXPECT_TRUE(PumpUntil([&] { return opened == 1; }, 5000));
  EXPECT_TRUE(conv.Listening());
  EXPECT_FALSE(QFileInfo::exists(first));
  EXPECT_TRUE(conv.SocketPath().endsWith(DdeTestService("second") + QStringLiteral(".dde")));

  conv.OnOpen = [&](TObject*) {
    ++opened;
    conv.Close();
  };
  EXPECT_TRUE(DdeTestOpen(DdeTestService("second")));
  EXPECT_TRUE(PumpUntil([&] { return opened == 2; }, 5000));
  EXPECT_FALSE(conv.Listening());
  // The loop goes on without the freed notifier.
  PumpUntil([] { return false; }, 50);
  EXPECT_FALSE(DdeOpenConversation(DdeTestService("second"), 300));
  EXPECT_EQ(opened, 2);
}


// Out of descriptors, a waiting caller cannot be taken: the server waits
// without spinning and answers once descriptors are free again.
TEST(DdeServerConvTest, OutOfDescriptorsTheServerWaitsAndThenAnswers) {
  TComponent owner;
  auto* conv = new TDdeServerConv(&owner);
  conv->SetServiceName(DdeTestService("emfile"));
  int opened = 0;
  conv->OnOpen = [&](TObject*) { ++opened; };
  ASSERT_TRUE(conv->Listen());
  const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(client, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const QByteArray path = QFile::encodeName(conv->SocketPath());
  ASSERT_LT(static_cast<size_t>(path.size()), sizeof addr.sun_path);
  std::memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));

  // The undefined-behaviour sanitizer reads an object's type through a pipe
  // the first time it checks a call on that type: out of descriptors it
  // cannot, and reports the object as of the wrong type. The calls of the
  // wait (the event loop's, the server's on its socket notifier) are made
  // once while descriptors are to spare, so that their types are known by
  // then. In a build without the sanitizer this only spins the loop once.
  {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    auto notifier = std::make_unique<QSocketNotifier>(client, QSocketNotifier::Read);
    QSocketNotifier* n = notifier.get();
    n->setEnabled(false);
    n->setEnabled(true);
  }
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
  std::vector<int> filler;
  rlimit low = before;
  low.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) filler.push_back(fd);
  ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

  timespec c0{}, c1{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
  {
    // The event loop itself, not a pump that sleeps between rounds.
    QEventLoop loop;
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    loop.exec();
  }
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
  const double cpuMs = (c1.tv_sec - c0.tv_sec) * 1e3 + (c1.tv_nsec - c0.tv_nsec) / 1e6;
  for (int fd : filler) ::close(fd);
  ::setrlimit(RLIMIT_NOFILE, &before);
  EXPECT_EQ(opened, 0);
  EXPECT_LT(cpuMs, 150.0) << "the server spun while it could not take the caller";

  EXPECT_TRUE(PumpUntil([&] { return opened == 1; }, 3000));
  char answer[8] = {};
  EXPECT_EQ(::recv(client, answer, sizeof answer, 0), 3);
  EXPECT_STREQ(answer, "OK\n");
  ::close(client);
  conv->Close();
}

}  // namespace
