/*
 * Gives a test process one temporary folder and builds file, event-loop, byte-text and
 * child-process helpers around it. The folder is created on first use and held by a function
 * static, so a normal exit removes it with whatever was written below it. The checks by xmllint,
 * iconv and python3 wait with time limits and turn a failed start, a timeout, a crash or a nonzero
 * exit code into a failure result. The folder and its counters are unsynchronised statics, so
 * their users belong on one thread.
 */
#include "support/TestSupport.h"

#include "platform/Threads.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {
std::unique_ptr<QTemporaryDir>& RunDir() {
  static std::unique_ptr<QTemporaryDir> dir;
  return dir;
}
}  // namespace

void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

void PrintTo(const QByteArray& b, std::ostream* os) {
  bool printable = true;
  for (char c : b) {
    const auto u = static_cast<unsigned char>(c);
    // One byte outside 0x20 to 0x7e switches the whole array to hex: 41 42 prints as b"AB", 41 0a
    // as hex[41 0a]. An empty array prints as b"".
    if (u < 0x20 || u >= 0x7f) {
      printable = false;
      break;
    }
  }
  if (printable)
    *os << "b\"" << b.toStdString() << '"';
  else
    *os << "hex[" << testsupport::Hex(b).toStdString() << ']';
}

namespace testsupport {

QString TempDir() {
  auto& dir = RunDir();
  if (!dir) {
    dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/selkar-test-XXXXXX");
    dir->setAutoRemove(true);
  }
  return dir->path() + "/";
}

QString NewTempFolder(const QString& name) {
  static int counter = 0;
  // The counter is shared by every name and never goes back, so asking twice for "a" gives "a-1"
  // and "a-2", and a later "b" gets "b-3".
  const QString path = TempDir() + name + "-" + QString::number(++counter);
  QDir().mkpath(path);
  return path + "/";
}

QString RenderPath(const QString& fileName) {
  const QString dir =
      qEnvironmentVariableIsSet("SELKAR_RENDER_DIR") ? qEnvironmentVariable("SELKAR_RENDER_DIR") : TempDir();
  QDir().mkpath(dir);
  return QDir(dir).filePath(fileName);
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    // The condition gets one last look after the time is up, since it may have come true during
    // the final sleep.
    if (t.elapsed() > timeoutMs) return done();
    CheckSynchronize();
    QCoreApplication::processEvents();
    Sleep(1);
  }
  return true;
}

void WriteFile(const QString& name, const QByteArray& data) {
  QFile f(name);
  // A short write counts as a failure too. ADD_FAILURE does not throw or return, so the test goes
  // on after it.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
    ADD_FAILURE() << "cannot write " << name.toStdString();
}

QByteArray ReadAll(const QString& name) {
  QFile f(name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int RunThisTestInAChild(const QStringList& Variables, QString* Output, int TimeoutMs) {
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  if (t == nullptr) return -1;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The child must run just this test, once. An inherited shard could leave the test out, and an
  // inherited output setting could make the child write over the parent's report.
  for (const char* v : {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE", "GTEST_FILTER",
                        "GTEST_OUTPUT", "GTEST_REPEAT", "GTEST_SHUFFLE"})
    env.remove(QString::fromLatin1(v));
  for (const QString& v : Variables) {
    // Only the first "=" splits: "A=b=c" sets A to "b=c". Without one, left(-1) takes the whole
    // text as the name and the value is empty.
    const qsizetype eq = v.indexOf(QLatin1Char('='));
    env.insert(v.left(eq), eq < 0 ? QString() : v.mid(eq + 1));
  }
  QProcess child;
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(t->test_suite_name()),
                                                          QString::fromUtf8(t->name()))});
  // This is also false when the child could not start; the kill below then has nothing to do.
  const bool ended = child.waitForFinished(TimeoutMs);
  if (!ended) {
    child.kill();
    child.waitForFinished(5000);
  }
  if (Output) *Output = QString::fromLocal8Bit(child.readAllStandardOutput());
  // A crash gives -1 like a timeout does. Output is filled in either case with what the child had
  // printed by then.
  return ended && child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

QString Hex(const QByteArray& b) {
  return QString::fromLatin1(b.toHex(' '));
}

QByteArray FromHex(const char* hex) {
  QByteArray clean(hex);
  clean.replace(' ', QByteArray());
  return QByteArray::fromHex(clean);
}

bool XmlLintAccepts(const QStringList& texts, QString* complaint) {
  if (texts.isEmpty()) return true;
  static int run = 0;
  const QString folder = NewTempFolder(QStringLiteral("xmllint%1").arg(++run));
  QStringList args{QStringLiteral("--noout")};
  for (qsizetype i = 0; i < texts.size(); ++i) {
    // Names count from 1, so a complaint about text3.xml means texts[2].
    const QString name = folder + QStringLiteral("text%1.xml").arg(i + 1);
    WriteFile(name, texts[i].toUtf8());
    args << name;
  }
  QProcess lint;
  lint.start(QStringLiteral("xmllint"), args);
  if (!lint.waitForStarted(5000)) {
    if (complaint) *complaint = QStringLiteral("xmllint did not start (Debian package libxml2-utils)");
    return false;
  }
  if (!lint.waitForFinished(20000)) {
    lint.kill();
    lint.waitForFinished();
    if (complaint) *complaint = QStringLiteral("xmllint did not finish");
    return false;
  }
  if (complaint) *complaint = QString::fromUtf8(lint.readAllStandardError());
  return lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
}

bool XmlLintAccepts(const QString& text, QString* complaint) {
  return XmlLintAccepts(QStringList{text}, complaint);
}

namespace {

// Runs a program with the bytes on its standard input; false when it did
// not start or finish, or ended with an error.
bool RunFilter(const QString& program, const QStringList& args, const QByteArray& input, QByteArray& output,
               QString* complaint) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForStarted(5000)) {
    if (complaint) *complaint = program + QStringLiteral(" did not start");
    return false;
  }
  // The input is only queued here and goes out while waitForFinished runs, which also collects the
  // output. Closing the channel marks the end of input; a program that reads to the end would
  // otherwise wait until the timeout.
  p.write(input);
  p.closeWriteChannel();
  if (!p.waitForFinished(20000)) {
    p.kill();
    p.waitForFinished();
    if (complaint) *complaint = program + QStringLiteral(" did not finish");
    return false;
  }
  output = p.readAllStandardOutput();
  if (complaint) *complaint = QString::fromUtf8(p.readAllStandardError());
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

bool IconvDecode(const QByteArray& data, const QString& from, QString& text, QString* complaint) {
  QByteArray out;
  if (!RunFilter(QStringLiteral("iconv"), {QStringLiteral("-f"), from, QStringLiteral("-t"), QStringLiteral("UTF-8")},
                 data, out, complaint))
    return false;
  // Reached only on success, so a refused decoding leaves the caller's text as it was.
  text = QString::fromUtf8(out);
  return true;
}

QList<QStringList> PythonCsvRows(const QByteArray& utf8, const QString& delimiter) {
  const QString script = QStringLiteral(
      "import csv, io, json, sys\n"
      "text = sys.stdin.buffer.read().decode('utf-8')\n"
      "print(json.dumps(list(csv.reader(io.StringIO(text, newline=''), delimiter=sys.argv[1]))))\n");
  QByteArray out;
  QString complaint;
  QList<QStringList> rows;
  if (!RunFilter(QStringLiteral("python3"), {QStringLiteral("-c"), script, delimiter}, utf8, out, &complaint)) {
    // The failure comes back as a single row with one cell, so a comparison with the expected rows
    // fails and shows the reason.
    rows.append({QStringLiteral("python3 failed: ") + complaint});
    return rows;
  }
  const QJsonArray all = QJsonDocument::fromJson(out).array();
  for (const QJsonValue& r : all) {
    QStringList cells;
    for (const QJsonValue& c : r.toArray()) cells << c.toString();
    rows.append(cells);
  }
  return rows;
}

}  // namespace testsupport
