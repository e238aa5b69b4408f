// Shared helpers of every test binary.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>

// Readable failure messages for Qt's text and byte types.
void PrintTo(const QString& s, std::ostream* os);
void PrintTo(const QByteArray& b, std::ostream* os);

namespace testsupport {

// The run's own temporary folder (with a trailing "/"), removed at exit.
QString TempDir();

// A fresh empty folder below TempDir() for one test.
QString NewTempFolder(const QString& name);

// Where a test keeps a rendered picture for people to look at: the folder
// SELKAR_RENDER_DIR when set, else the run's temporary folder.
QString RenderPath(const QString& fileName);

// Runs the main thread's event loop (and pending Synchronize calls) until
// Done holds or TimeoutMs passes; the final value of Done.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Whole-file helpers; a file that cannot be written fails the test, one
// that cannot be read gives empty bytes.
void WriteFile(const QString& name, const QByteArray& data);
QByteArray ReadAll(const QString& name);

// The running test once more, in a fresh process of this binary with the
// variables added to its environment (the parent's test selection and
// sharding are not passed on): for what only a fresh start shows. The
// test tells the child by one of those variables. Its exit code (-1 when
// it did not end in time) and, in Output, its standard output.
int RunThisTestInAChild(const QStringList& Variables, QString* Output = nullptr, int TimeoutMs = 60000);

// Hex dump of bytes, "01 ff 41" style, for comparing byte layouts.
QString Hex(const QByteArray& b);

// Bytes from a hex text; blanks are ignored ("01 ff41" -> 01 ff 41).
QByteArray FromHex(const char* hex);

// Whether libxml2's xmllint (a program of its own, run as a child process)
// takes each text, as UTF-8, for a well-formed XML document; its complaint
// otherwise. One run checks them all (each text a file of its own).
bool XmlLintAccepts(const QStringList& texts, QString* complaint = nullptr);
bool XmlLintAccepts(const QString& text, QString* complaint = nullptr);

// The bytes decoded by glibc's iconv (a program of its own, run as a child
// process) from the code page From ("WINDOWS-1252", "CP437", "ISO646-FI",
// "UTF-8"); false with iconv's complaint when it refuses them.
bool IconvDecode(const QByteArray& data, const QString& from, QString& text, QString* complaint = nullptr);

// The rows of a separated-values text (UTF-8) as python3's csv module reads
// them with the delimiter given.
QList<QStringList> PythonCsvRows(const QByteArray& utf8, const QString& delimiter);

}  // namespace testsupport
