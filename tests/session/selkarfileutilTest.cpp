/*
 * Exercises the text and binary file classes of the session layer against a fake server. A test
 * seeds the fake file area, or a temporary local folder, drives one file object through it, then
 * compares the resulting bytes, the raw request payloads and the number of handles still open. The
 * file objects reach the server through a global connection set with SetSelkarTalk, so tests that
 * talk to the server install it first and put the old one back afterwards. Dialogs and disk
 * changes are answered by a script that must be set up before the call that asks.
 */
#include "session/selkarfileutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <algorithm>

#include <atomic>
#include <csignal>
#include <memory>

#include <sys/resource.h>

#include <chrono>
#include <thread>

#include "platform/Clipboard.h"
#include "platform/Exceptions.h"
#include "platform/Interaction.h"
#include "platform/Threads.h"
#include "session/CliTalk.h"
#include "session/FileAreaFixture.h"
#include "session/SkCliTalk.h"
#include "session/VuzirHook.h"
#include "record/kanta.h"
#include "session/SaveTestSupport.h"
#include "support/FakeCardStore.h"
#include "support/FakeRegistryFiles.h"
#include "support/FakeRegistrySave.h"
#include "support/FakeRegistryServer.h"
#include "support/TestSupport.h"

namespace {

using fakeserver::Int32Le;

// An unopenable file gives a marker instead of an empty array, so a comparison can tell a missing
// file from an empty one and the failure message shows which it was.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed ASSERT returns from this helper only; the calling test goes on. The data reaches the
// disk when the QFile is destroyed at the end, so callers can read the file at once.
void WriteAll(const QString& path, const QByteArray& data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

// i * 7 alone would repeat after 256 bytes; i / 251 shifts later stretches so that lost, repeated
// or swapped pieces show. Byte 0 is 0, byte 256 is 1 (1792 + 1, low 8 bits) and byte 32000 is 127,
// so two neighbouring 32000-byte pieces differ.
QByteArray Pattern(int size) {
  QByteArray b(size, '\0');
  for (int i = 0; i < size; ++i) b[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return b;
}

// Adds to the base fixture the global connection and a temporary folder. The order matters: the
// base must have built FTalk before it is installed, and the global is put back before the base
// takes its parts down.
class SelkarFileUtil : public sessiontest::TFileAreaFixture {
 protected:
  void SetUp() override {
    TFileAreaFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // here before FTalk is used. GoogleTest still calls TearDown afterwards, which then installs
    // the null in FOld.
    if (HasFatalFailure()) return;
    FOld = SetSelkarTalk(FTalk.get());
    FDir = testsupport::NewTempFolder(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  void TearDown() override {
    SetSelkarTalk(FOld);
    TFileAreaFixture::TearDown();
  }
  QString Path(const QString& name) const { return FDir + QStringLiteral("/") + name; }

  TVuDerovuTalk* FOld = nullptr;
  QString FDir;
};

// ---------------------------------------------------------------------------
// Line files

TEST_F(SelkarFileUtil, ReadLnSplitsAtLineFeedsAndEndsWithEof) {
  // Covers three line ends at once: CR LF, a bare LF, and a last line with none.
  Area().Put("rivit.txt", "a\r\nb\nc");
  TLineFile f;
  f.SetFileName(QStringLiteral("rivit.txt"));
  EXPECT_FALSE(f.Open());  // no mode yet
  f.SetMode(0);
  ASSERT_TRUE(f.Open());
  EXPECT_FALSE(f.Open());  // already open
  EXPECT_EQ(f.ReadLn(), QStringLiteral("a"));
  EXPECT_EQ(f.ReadLn(), QStringLiteral("b"));
  EXPECT_EQ(f.ReadLn(), QStringLiteral("c"));
  // Having returned the last line does not set Eof; it takes one more read that finds nothing. A
  // loop that tests Eof before reading therefore gets one extra empty string.
  EXPECT_FALSE(f.Eof());
  EXPECT_EQ(f.ReadLn(), QString());
  EXPECT_TRUE(f.Eof());
  // The OPEN layout of a line file: no temp, no e-mail, no update, no
  // deleter, no overwrite.
  EXPECT_EQ(FServer.RequestsFor("OPEN").back().Payload,
            QByteArray("\x09\x00rivit.txt", 11) + Int32Le(0) + "00" + Int32Le(0) + QByteArray(2, '\0') + "0");
  f.Close();
  EXPECT_EQ(f.HandleIdx(), 0);
  // Reading after Close gives an empty string instead of failing, and the handle is back at 0, the
  // value that means no open file.
  EXPECT_EQ(f.ReadLn(), QString());
  EXPECT_EQ(Area().OpenHandleCount(), 0);
}

// Both failures are reported by the return value alone: first no name is set, then the name is not
// in the server's area.
TEST_F(SelkarFileUtil, OpenFailsWithoutNameOrServerFile) {
  TLineFile f;
  f.SetMode(0);
  EXPECT_FALSE(f.Open());
  f.SetFileName(QStringLiteral("puuttuu.txt"));
  EXPECT_FALSE(f.Open());
  EXPECT_EQ(f.HandleIdx(), 0);
}

TEST_F(SelkarFileUtil, Utf8CharacterCutByARefillStaysWhole) {
  // The 10000-byte refill ends inside "ä" (two bytes) and inside "€"
  // (three bytes) of the second refill.
  const QByteArray first = QByteArray(9999, 'x') + "\xC3\xA4\n";
  // The first line takes 10002 bytes, so its last letter straddles offset 10000. The 9996 y's then
  // fill 10002 to 19997, the line feed is at 19998 and the first byte of the euro sign at 19999,
  // the last byte of the second refill. Changing any of these lengths moves the cuts and the test
  // no longer checks them.
  const QByteArray second = QByteArray(9998 - 2, 'y') + "\n" + "\xE2\x82\xAC" + "z\n";
  Area().Put("utf8.txt", first + second);
  TLineFile f;
  f.SetFileName(QStringLiteral("utf8.txt"));
  f.SetMode(0);
  ASSERT_TRUE(f.Open());
  EXPECT_EQ(f.ReadLn(), QString(9999, QLatin1Char('x')) + QStringLiteral("ä"));
  EXPECT_EQ(f.ReadLn(), QString(9996, QLatin1Char('y')));
  EXPECT_EQ(f.ReadLn(), QStringLiteral("€z"));
}

TEST_F(SelkarFileUtil, LongLinesAndCodePage1252) {
  // A line longer than one refill comes back whole; text that is not
  // UTF-8 is read as code page 1252.
  Area().Put("pitka.txt", QByteArray(25000, 'p') + "\r\nk\xE4si\xFF\n");
  // The 25000 characters need three refills of 10000 bytes. In the second line E4 is followed by a
  // plain letter and FF never occurs in UTF-8, so the line cannot be decoded that way and the code
  // page is used.
  TLineFile f;
  f.SetFileName(QStringLiteral("pitka.txt"));
  f.SetMode(0);
  ASSERT_TRUE(f.Open());
  EXPECT_EQ(f.ReadLn(), QString(25000, QLatin1Char('p')));
  EXPECT_EQ(f.ReadLn(), QStringLiteral("käsiÿ"));
}

// A line break counts as an end only if the next line begins with one of the added starts. The
// break between x and y stays inside the text because y is no such start, while the one before #z
// ends the first result.
TEST_F(SelkarFileUtil, ReadLnSafeIfBinaryBreaksOnlyBeforeAllowedStarts) {
  Area().Put("bin.txt", "x\r\ny\r\n#z\r\nq\r\nw");
  TLineFile f;
  f.SetFileName(QStringLiteral("bin.txt"));
  f.SetMode(0);
  f.AddAllowedLineStart(QStringLiteral("!"));
  f.AddAllowedLineStart(QStringLiteral("#"));
  ASSERT_TRUE(f.Open());
  EXPECT_EQ(f.ReadLnSafeIfBinary(), QStringLiteral("x\r\ny"));
  // No allowed start follows: the text up to the first break, and what
  // follows that break stays for the next call.
  EXPECT_EQ(f.ReadLnSafeIfBinary(), QStringLiteral("#z"));
  EXPECT_EQ(f.ReadLnSafeIfBinary(), QStringLiteral("q"));
  EXPECT_EQ(f.ReadLnSafeIfBinary(), QStringLiteral("w"));
  EXPECT_EQ(f.ReadLnSafeIfBinary(), QString());
  EXPECT_TRUE(f.Eof());
}

// WriteLn converts its text to code page 1252 and WriteAnsiLn passes the given bytes on as they
// are; both add CR LF. The capital Ä therefore arrives as the single byte C4.
TEST_F(SelkarFileUtil, WriteLnSendsAnsiLinesAndFlagsShortWrites) {
  TLineFile f;
  f.SetFileName(QStringLiteral("ulos.txt"));
  f.SetMode(1);
  ASSERT_TRUE(f.Open());
  f.WriteLn(QStringLiteral("Äänestys"));
  f.WriteAnsiLn("\xF6ljy");
  EXPECT_FALSE(f.Error());
  Area().RefuseWrites = true;
  f.WriteLn(QStringLiteral("ei mene"));
  EXPECT_TRUE(f.Error());
  f.Close();
  // Close resets the error flag, so a caller who wants to know whether the writes succeeded must
  // ask Error before closing.
  EXPECT_FALSE(f.Error());
  EXPECT_EQ(Area().Get("ulos.txt"), QByteArray("\xC4\xE4nestys\r\n\xF6ljy\r\n"));
}

// The mode decides the direction: in mode 0 the clipboard text is there to read after Open, and in
// mode 1 the written lines replace the clipboard text by the time Close returns.
TEST_F(SelkarFileUtil, ClipLineFilePutsTextOnTheClipboardOnlyInMode1) {
  Clipboard()->SetAsText(QStringLiteral("eka\r\ntoka"));
  {
    TClipLineFile f;
    f.SetMode(0);
    ASSERT_TRUE(f.Open());
    EXPECT_EQ(f.ReadLn(), QStringLiteral("eka"));
    EXPECT_EQ(f.ReadLn(), QStringLiteral("toka"));
    EXPECT_EQ(f.ReadLn(), QString());
    EXPECT_TRUE(f.Eof());
    f.WriteLn(QStringLiteral("ei näy"));
    f.Close();
  }
  // Checked after the block so that the destructor has run too: neither it nor Close may store the
  // line written in mode 0.
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("eka\r\ntoka"));
  TClipLineFile w;
  w.SetMode(1);
  ASSERT_TRUE(w.Open());
  w.WriteLn(QStringLiteral("a"));
  w.WriteLn(QStringLiteral("b"));
  w.Close();
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("a\r\nb\r\n"));
}

TEST_F(SelkarFileUtil, TxtBufLineFileWorksInMemory) {
  Clipboard()->SetAsText(QStringLiteral("koskematon"));
  TTxtBufLineFile f;
  f.SetMode(1);
  ASSERT_TRUE(f.Open());
  // The text is given after Open, and its lines can be read straight away.
  f.SetBuffer(QStringLiteral("r1\nr2"));
  EXPECT_EQ(f.ReadLn(), QStringLiteral("r1"));
  EXPECT_EQ(f.ReadLn(), QStringLiteral("r2"));
  EXPECT_EQ(f.ReadLn(), QString());
  f.WriteLn(QStringLiteral("x"));
  // The lines already read are no longer in the buffer; what remains is the written line with its
  // CR LF.
  EXPECT_EQ(f.GetBuffer(), QStringLiteral("x\r\n"));
  f.Close();
  // Close empties the buffer, so the result has to be fetched with GetBuffer before it.
  EXPECT_EQ(f.GetBuffer(), QString());
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("koskematon"));
  EXPECT_TRUE(FServer.RequestsFor("OPEN").empty());
}

// ---------------------------------------------------------------------------
// Binary copies

class TRecordingVuzir : public TVuzirIndicator {
 public:
  bool Visible() const override { return true; }
  int32_t Prosentti() const override { return FLast; }
  void ShowForm(TObject*) override {}
  void HideForm() override {}
  // Keeps the last percentage and counts the calls, so a test can tell a copy that reported 100 at
  // the end from one that reported nothing.
  void SetProsentti(int32_t Value) override {
    FLast = Value;
    ++FCalls;
  }
  int32_t FLast = 0;
  int FCalls = 0;
};

TEST_F(SelkarFileUtil, CopyFromServerWritesTheWholeFileWithProgress) {
  const QByteArray data = Pattern(100000);
  Area().Put("arkisto/tiedosto.bin", data);
  TRecordingVuzir vuzir;
  TVuzirIndicator* old = SetVuzir(&vuzir);
  TBinFile f;
  f.SetFileName(QStringLiteral("arkisto/tiedosto.bin"));
  f.SetLocalName(Path(QStringLiteral("kopio.bin")));
  // The result is stored first and the old indicator put back before any ASSERT. An ASSERT that
  // failed earlier would leave the test at once, with the global still pointing at the local
  // vuzir.
  const bool ok = f.CopyFromServer();
  SetVuzir(old);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ReadAll(Path(QStringLiteral("kopio.bin"))), data);
  EXPECT_EQ(f.ServerFileName(), QStringLiteral("arkisto/tiedosto.bin"));
  EXPECT_EQ(f.FileSize(), 100000);
  EXPECT_EQ(vuzir.FLast, 100);
  EXPECT_GT(vuzir.FCalls, 0);
  const auto reads = FServer.RequestsFor("READ");
  ASSERT_GE(reads.size(), 3u);
  // The wanted length follows the first 4 bytes of a READ payload. The copy starts with a short
  // read of 100 bytes and goes on with 32000 at a time, so 100000 bytes need well over the three
  // reads required above.
  EXPECT_EQ(reads[0].Payload.mid(4), Int32Le(100));
  EXPECT_EQ(reads[1].Payload.mid(4), Int32Le(32000));
  EXPECT_EQ(Area().OpenHandleCount(), 0);
}

TEST_F(SelkarFileUtil, FailedDownloadLeavesNoFileUnderTheFinalName) {
  Area().Put("iso.bin", Pattern(100000));
  // The limit lies beyond the first two reads (100 + 32000 = 32100 bytes), so the copy has already
  // received data when the reading fails.
  Area().ReadFailAfter = 40000;
  const QString target = Path(QStringLiteral("iso.bin"));
  WriteAll(target, "vanha sisalto");
  TBinFile f;
  f.SetFileName(QStringLiteral("iso.bin"));
  f.SetLocalName(target);
  EXPECT_FALSE(f.CopyFromServer());
  // The old file is untouched and no partial file is left behind.
  EXPECT_EQ(ReadAll(target), QByteArray("vanha sisalto"));
  // Listing the folder also catches a leftover under some temporary name, which a look at the
  // target alone would miss.
  EXPECT_EQ(QDir(FDir).entryList(QDir::Files), QStringList{QStringLiteral("iso.bin")});
  EXPECT_EQ(Area().OpenHandleCount(), 0);
}

TEST_F(SelkarFileUtil, DownloadCutByTheConnectionLeavesNoFile) {
  Area().Put("katkeava.bin", Pattern(100000));
  // The handler runs on the server's thread and stays installed after this
  // test body: it must not hold on to a local.
  auto reads = std::make_shared<std::atomic<int>>(0);
  // Two replies carry data and the connection is dropped from the third on. The counter is
  // captured by value as a shared pointer, which keeps it alive as long as the handler, and it is
  // atomic because the server's thread increments it.
  FServer.SetHandler("READ", [reads](const TFakeRequest&, TFakeRegistryServer&) {
    TFakeReply r = TFakeReply::Of(QByteArray(32000, 'a'));
    r.Drop = ++*reads >= 3;
    return r;
  });
  TBinFile f;
  f.SetFileName(QStringLiteral("katkeava.bin"));
  f.SetLocalName(Path(QStringLiteral("katkeava.bin")));
  // A lost connection comes out as an exception, unlike a failed read, for which CopyFromServer
  // returns false.
  EXPECT_ANY_THROW(f.CopyFromServer());
  EXPECT_TRUE(QDir(FDir).entryList(QDir::Files).isEmpty());
}

// The downloaded file that cannot take its final name (a folder of that
// name appeared meanwhile) is a failed copy, not a success without a file.
TEST_F(SelkarFileUtil, DownloadWhoseFileCannotBeKeptFails) {
  Area().Put("kadonnut.bin", Pattern(20000));
  auto reads = std::make_shared<std::atomic<int>>(0);
  auto sent = std::make_shared<std::atomic<int>>(0);
  const QString dir = FDir;
  FServer.SetHandler("READ", [reads, sent, dir](const TFakeRequest& req, TFakeRegistryServer&) {
    // The folder is made during the second read, when the copy is already under way, so it is only
    // the final naming that can meet it.
    if (++*reads == 2) QDir(dir).mkdir(QStringLiteral("kadonnut.bin"));
    // The handler plays a 20000-byte file: it answers with the smaller of the wanted length and
    // what is left. Wanted lengths of 100, 32000 and 32000 give 100, 19900 and 0 bytes, and the
    // empty reply marks the end.
    const int want = static_cast<int>(qFromLittleEndian<qint32>(req.Payload.constData() + 4));
    const int n = std::max(0, std::min(want, 20000 - sent->load()));
    *sent += n;
    return TFakeReply::Of(QByteArray(n, 'a'));
  });
  TBinFile f;
  f.SetFileName(QStringLiteral("kadonnut.bin"));
  f.SetLocalName(Path(QStringLiteral("kadonnut.bin")));
  EXPECT_FALSE(f.CopyFromServer());
  EXPECT_GE(reads->load(), 2);
  // The filter leaves out the folder itself, so an empty list means that no file, temporary or
  // final, was left.
  EXPECT_TRUE(QDir(FDir).entryList(QDir::Files).isEmpty());
}

// A full disk that takes the bytes into the buffer but refuses the last
// flush: the copy fails and no cut file is kept under the final name.
TEST_F(SelkarFileUtil, DownloadWhoseLastFlushFailsLeavesNoFile) {
  Area().Put("pieni.bin", Pattern(100));
  TBinFile f;
  f.SetFileName(QStringLiteral("pieni.bin"));
  f.SetLocalName(Path(QStringLiteral("pieni.bin")));
  rlimit vanha{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vanha), 0);
  // Writing past the size limit raises SIGXFSZ, which would end the whole test process by default.
  // When it is ignored, the write fails with an error that the copy can report.
  const auto vanhaSignaali = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered, because an ordinary process can raise it again up to the
  // unchanged hard limit. The limit holds for the whole process, so it is restored right after the
  // copy, before anything else needs to write a file.
  rlimit raja = vanha;
  raja.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &raja), 0);
  const bool ok = f.CopyFromServer();
  setrlimit(RLIMIT_FSIZE, &vanha);
  std::signal(SIGXFSZ, vanhaSignaali);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(QDir(FDir).entryList(QDir::Files).isEmpty());
}

// An empty server file and a missing one look the same to the caller: the result is false and no
// local file appears.
TEST_F(SelkarFileUtil, DownloadOfMissingOrEmptyFileMakesNothing) {
  Area().Put("tyhja.bin", QByteArray());
  for (const QString& name : {QStringLiteral("tyhja.bin"), QStringLiteral("puuttuu.bin")}) {
    SCOPED_TRACE(name.toStdString());
    TBinFile f;
    f.SetFileName(name);
    f.SetLocalName(Path(name));
    EXPECT_FALSE(f.CopyFromServer());
    EXPECT_FALSE(QFile::exists(Path(name)));
  }
  // A size the server reports as failed stops the copy at once.
  Area().Put("virhe.bin", "abc");
  Area().SizeReplyOverride = "ERROR";
  TBinFile f;
  f.SetFileName(QStringLiteral("virhe.bin"));
  f.SetLocalName(Path(QStringLiteral("virhe.bin")));
  EXPECT_FALSE(f.CopyFromServer());
  // The server's request list is not cleared in between, so the count covers the two earlier
  // copies as well as this one.
  EXPECT_TRUE(FServer.RequestsFor("READ").size() <= 1u);
  EXPECT_EQ(Area().OpenHandleCount(), 0);
}

TEST_F(SelkarFileUtil, CopyToServerSendsPiecesAndReadsTheCard) {
  const QByteArray data = Pattern(70000);
  WriteAll(Path(QStringLiteral("liite.pdf")), data);
  // The third argument is the card number that the fake area ties to the name; the upload is
  // expected to bring it back through Kortti.
  Area().Put("liitteet/liite.pdf", "", 4242);
  TAttachmentFile f;
  f.SetFileName(QStringLiteral("liitteet/liite.pdf"));
  f.SetLocalName(Path(QStringLiteral("liite.pdf")));
  ASSERT_TRUE(f.CopyToServer());
  EXPECT_EQ(Area().Get("liitteet/liite.pdf"), data);
  EXPECT_EQ(f.Kortti(), 4242);
  EXPECT_EQ(f.FileWritten(), 70000);
  const auto writes = FServer.RequestsFor("WRIT");
  // 70000 bytes go out as 32000, 32000 and 6000. A request carries 6 bytes in front of its data,
  // hence the upper limit checked below.
  ASSERT_EQ(writes.size(), 3u);
  for (const auto& w : writes) EXPECT_LE(w.Payload.size(), 4 + 2 + 32000);
  EXPECT_EQ(FServer.RequestsFor("OPEN").back().Payload.mid(2 + 18, 4), Int32Le(1));  // mode 1
  EXPECT_EQ(Area().OpenHandleCount(), 0);
}

TEST_F(SelkarFileUtil, EmptyOrRefusedUploadIsNoSuccess) {
  WriteAll(Path(QStringLiteral("tyhja.txt")), QByteArray());
  TSelkarAttachmentFile empty;
  empty.SetFileName(QStringLiteral("liitteet/tyhja.txt"));
  empty.SetLocalName(Path(QStringLiteral("tyhja.txt")));
  // Sending nothing is a failure even though the server file was created by the opening. This
  // class then has that file deleted, so no empty attachment remains.
  EXPECT_FALSE(empty.CopyToServer());
  // The empty file the server made is removed by its file part.
  ASSERT_EQ(FServer.RequestsFor("DOCP").size(), 1u);
  EXPECT_EQ(FServer.RequestsFor("DOCP").back().Payload,
            QByteArray("\x09\x00tyhja.txt", 11) + Int32Le(0) + QByteArray(2, '\0'));
  EXPECT_FALSE(Area().Has("liitteet/tyhja.txt"));

  WriteAll(Path(QStringLiteral("data.txt")), "sisalto");
  // With refused writes a file that does have content fails too, so the result depends on what the
  // server accepted.
  Area().RefuseWrites = true;
  TBinFile refused;
  refused.SetFileName(QStringLiteral("data.txt"));
  refused.SetLocalName(Path(QStringLiteral("data.txt")));
  EXPECT_FALSE(refused.CopyToServer());
}

TEST_F(SelkarFileUtil, MailAttachmentOpensInItsOwnFolderAndIsNeverDeleted) {
  WriteAll(Path(QStringLiteral("tyhja.txt")), QByteArray());
  TMailAttachmentFile f;
  f.SetFileName(QStringLiteral("viesti.txt"));
  f.SetLocalName(Path(QStringLiteral("tyhja.txt")));
  // An empty attachment is still an attachment.
  EXPECT_TRUE(f.CopyToServer());
  EXPECT_EQ(FServer.RequestsFor("OPEN").back().Payload,
            QByteArray("\x0A\x00viesti.txt", 12) + Int32Le(1) + "01" + Int32Le(0) + QByteArray(2, '\0') + "0");
  // The name now comes from the server, which put the file in a mail folder; it is no longer the
  // bare name given to SetFileName. The directory form keeps its trailing slash.
  EXPECT_EQ(f.ServerFileName(), QStringLiteral("email/0001/viesti.txt"));
  EXPECT_EQ(f.ServerFileDir(), QStringLiteral("email/0001/"));
  EXPECT_TRUE(FServer.RequestsFor("DOCP").empty());
}

TEST_F(SelkarFileUtil, FileDialogsSetTheLocalName) {
  TInteractionScript script;
  script.ExpectOpenFile(QString(), {Path(QStringLiteral("valittu.txt"))});
  // The empty answer plays a cancelled save dialog.
  script.ExpectSaveFile(QString(), QString());
  TBinFile f;
  f.SetFilter(QStringLiteral("Teksti (*.txt)|*.txt"));
  f.SetDefExt(QStringLiteral("txt"));
  EXPECT_TRUE(f.OpenName());
  EXPECT_EQ(f.LocalName(), Path(QStringLiteral("valittu.txt")));
  EXPECT_FALSE(f.PromptName());
  // Cancelling clears the local name, so the name chosen in the earlier dialog is lost and must
  // not be relied on after PromptName returns false.
  EXPECT_EQ(f.LocalName(), QString());
  EXPECT_TRUE(script.LastFile().OverwritePrompt);
  EXPECT_EQ(script.LastFile().DefaultExt, QStringLiteral("txt"));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// Only A: and B: count as removable, and for them the folders are dropped and the letter is made a
// capital. Asema is simply the first character as a capital, so backup.bak gives B without being
// on drive B; Korppu has to be asked to tell the two apart.
TEST(SelkarFileUtilNames, RemovableDiskNames) {
  struct TCase {
    QString In, Out, Asema;
    bool Korppu;
  };
  const TCase cases[] = {
      {QStringLiteral("a:\\backup\\data.bak"), QStringLiteral("A:\\data.bak"), QStringLiteral("A"), true},
      {QStringLiteral("B:/x/y.bak"), QStringLiteral("B:\\y.bak"), QStringLiteral("B"), true},
      {QStringLiteral("C:\\data.bak"), QStringLiteral("C:\\data.bak"), QStringLiteral("C"), false},
      {QStringLiteral("backup.bak"), QStringLiteral("backup.bak"), QStringLiteral("B"), false},
      {QStringLiteral("/home/a/data.bak"), QStringLiteral("/home/a/data.bak"), QStringLiteral("/"), false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.In.toStdString());
    TBinFile f;
    f.SetLocalName(c.In);
    EXPECT_EQ(f.LocalName(), c.Out);
    EXPECT_EQ(f.Asema(), c.Asema);
    EXPECT_EQ(f.Korppu(), c.Korppu);
  }
}

// An empty result means that the name was refused, so callers must test for it before opening
// anything. Backslashes count as separators, which is why a\b.pdf lands in a subfolder and
// a\..\..\x is refused just like its slash form.
TEST(SelkarFileUtilNames, ServerNamesStayInsideTheFolder) {
  const QString dir = QStringLiteral("/tmp/kohde");
  EXPECT_EQ(SafeLocalFileName(dir, QStringLiteral("liite.pdf")), QStringLiteral("/tmp/kohde/liite.pdf"));
  EXPECT_EQ(SafeLocalFileName(dir, QStringLiteral("a\\b.pdf")), QStringLiteral("/tmp/kohde/a/b.pdf"));
  for (const QString& bad : {QStringLiteral("../x"), QStringLiteral("a/../../x"), QStringLiteral("/etc/passwd"),
                            QStringLiteral("\\\\server\\x"), QStringLiteral("C:\\x"), QStringLiteral(".."),
                            QStringLiteral("a//b"), QString(), QStringLiteral("a\\..\\..\\x")}) {
    SCOPED_TRACE(bad.toStdString());
    EXPECT_EQ(SafeLocalFileName(dir, bad), QString());
  }
}

// ---------------------------------------------------------------------------
// Removable-disk backups

TEST(SelkarFileUtilNames, BackupIndexLayout) {
  // The index is little-endian: 2 bytes of disk number, 4 of total size and 4 of bytes remaining.
  // 3000000 is 2DC6C0 in hexadecimal and so stands as c0 c6 2d 00, and 1600000 is 186A00, stored
  // as 00 6a 18 00.
  EXPECT_EQ(BuildBackupIndex(2, 3000000, 1600000), QByteArray::fromHex("0200c0c62d00006a1800"));
  // The largest size still fits the 10 bytes; 4 GiB and more do not.
  EXPECT_EQ(BuildBackupIndex(1, 0xFFFFFFFFLL, 0xFFFFFFFFLL), QByteArray::fromHex("0100ffffffffffffffff"));
  // Cut to 32 bits this would become 1073741827, a believable size, so it has to be refused and
  // not shortened. The pair with that very number as the remainder shows that the total is checked
  // on its own.
  const int64_t big = 5LL * 1024 * 1024 * 1024 + 3;
  for (const auto& [koko, jaljella] : {std::pair<int64_t, int64_t>{0x100000000LL, 0x100000000LL},
                                       {big, big - 4294967296LL}, {big, 0}, {3000000, -1}}) {
    SCOPED_TRACE(koko);
    EXPECT_THROW(BuildBackupIndex(1, koko, jaljella), ERangeError);
  }
  int32_t levy = 0;
  int64_t koko = 0, jaljella = 0;
  ASSERT_TRUE(ParseBackupIndex(QByteArray::fromHex("0100c0c62d00c0c62d00"), levy, koko, jaljella));
  EXPECT_EQ(levy, 1);
  EXPECT_EQ(koko, 3000000);
  EXPECT_EQ(jaljella, 3000000);
  // Only the first 10 bytes count, whatever follows them.
  ASSERT_TRUE(ParseBackupIndex(QByteArray::fromHex("0300ffffffffffffffff") + QByteArray(16, '\x01'), levy, koko,
                               jaljella));
  EXPECT_EQ(levy, 3);
  EXPECT_EQ(koko, 0xFFFFFFFFLL);
  EXPECT_EQ(jaljella, 0xFFFFFFFFLL);
  // Nine bytes are one short of a full index, which is reported by false instead of an exception.
  EXPECT_FALSE(ParseBackupIndex(QByteArray(9, '\0'), levy, koko, jaljella));
}

// Disks that each take a fixed number of bytes.
class TSmallDiskBackup : public TBackupFile {
 public:
  explicit TSmallDiskBackup(int64_t Capacity) : FCapacity(Capacity) {}

 protected:
  // Returns fewer bytes than it was given when the disk fills up, which is how the backup learns
  // that it needs the next one. With 1376100 bytes already on a 1400000-byte disk, a 32000-byte
  // piece is cut to 23900. The max keeps the room from going negative.
  int64_t WriteLocalBytes(const QByteArray& Data) override {
    const int64_t room = std::max<int64_t>(0, FCapacity - FFileWrittenPerFile);
    return TBackupFile::WriteLocalBytes(Data.left(static_cast<qsizetype>(std::min<int64_t>(room, Data.size()))));
  }

 private:
  int64_t FCapacity;
};

TEST_F(SelkarFileUtil, BackupSpansDisksAndRestoresInOrder) {
  const QByteArray data = Pattern(3000000);
  Area().Put("varmuus/kopio.bak", data);
  QStringList disks;
  for (int i = 1; i <= 3; ++i) {
    // Ordinary folders stand in for the disks; the script hands them over when a disk is asked
    // for.
    disks << Path(QStringLiteral("levy%1").arg(i));
    ASSERT_TRUE(QDir().mkpath(disks.last()));
  }
  {
    TInteractionScript script;
    // The first disk is not asked for because SetDiskFolder supplies it below. The 3000000 bytes
    // fill two disks of 1400000 and leave 200000 for a third, so exactly two changes are expected.
    script.ExpectMessage(QStringLiteral("levy numero 2 asemaan A"), IDOK);
    script.ExpectFolder(QString(), disks[1]);
    script.ExpectMessage(QStringLiteral("levy numero 3"), IDOK);
    script.ExpectFolder(QString(), disks[2]);
    TSmallDiskBackup backup(1400000);
    backup.SetFileName(QStringLiteral("varmuus/kopio.bak"));
    backup.SetLocalName(QStringLiteral("a:\\kopiot\\data.bak"));
    backup.SetDiskFolder(disks[0]);
    ASSERT_TRUE(backup.CopyFromServer());
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    // The number counts from zero: it is 2 after the third disk, although the messages and the
    // index files count from 1.
    EXPECT_EQ(backup.LevyNro(), 2);
  }
  // The remainder is the amount still to come when the disk is started, its own part included:
  // 3000000, then 1600000, then 200000. On disk 1 it therefore equals the total.
  const QByteArray expected[] = {QByteArray::fromHex("0100c0c62d00c0c62d00"),
                                 QByteArray::fromHex("0200c0c62d00006a1800"),
                                 QByteArray::fromHex("0300c0c62d00400d0300")};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(ReadAll(disks[i] + QStringLiteral("/skdata.idx")), expected[i]);
    // For the last disk mid stops at the end of the data and yields the final 200000 bytes.
    EXPECT_EQ(ReadAll(disks[i] + QStringLiteral("/data.bak")), data.mid(i * 1400000, 1400000));
  }

  // Restore, with disk 2 inserted first.
  TInteractionScript script;
  // No disk folder is set for the restore, so it starts by asking for one. Disk 2 is recognised by
  // its index as the wrong one, and Retry leads to a new question without any of its data being
  // used.
  script.ExpectFolder(QString(), disks[1]);
  script.ExpectMessage(QStringLiteral("levy numero 2."), IDRETRY);
  script.ExpectFolder(QString(), disks[0]);
  script.ExpectMessage(QStringLiteral("levy numero 2 asemaan A"), IDOK);
  script.ExpectFolder(QString(), disks[1]);
  script.ExpectMessage(QStringLiteral("levy numero 3 asemaan A"), IDOK);
  script.ExpectFolder(QString(), disks[2]);
  TBackupFile restore;
  restore.SetFileName(QStringLiteral("varmuus/palautus.bak"));
  restore.SetLocalName(QStringLiteral("A:\\data.bak"));
  ASSERT_TRUE(restore.CopyToServer());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(script.LastMessage().Caption, QStringLiteral("Anna seuraava levy."));
  EXPECT_EQ(Area().Get("varmuus/palautus.bak"), data);
}

TEST_F(SelkarFileUtil, RestoreStopsOnAnIndexThatDoesNotFit) {
  const QString disk = Path(QStringLiteral("levy"));
  ASSERT_TRUE(QDir().mkpath(disk));
  // Nothing comes before disk 1, so its remainder should equal the total; here it is 1000000
  // short. Cancel in the message ends the restore with false.
  WriteAll(disk + QStringLiteral("/skdata.idx"), BuildBackupIndex(1, 3000000, 2000000));
  WriteAll(disk + QStringLiteral("/data.bak"), "abc");
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Varmuuskopion koko ei täsmää"), IDCANCEL);
  TBackupFile restore;
  restore.SetFileName(QStringLiteral("palautus.bak"));
  restore.SetLocalName(QStringLiteral("A:\\data.bak"));
  restore.SetDiskFolder(disk);
  EXPECT_FALSE(restore.CopyToServer());
  EXPECT_EQ(script.LastMessage().Caption, QStringLiteral("Väärä levy!"));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(SelkarFileUtil, RestoreWithoutIndexBeepsAndReadsTheFile) {
  const QString disk = Path(QStringLiteral("levy"));
  ASSERT_TRUE(QDir().mkpath(disk));
  WriteAll(disk + QStringLiteral("/data.bak"), "koko sisalto");
  // The script expects no message or folder question: a missing index is not treated as a wrong
  // disk but as a backup that fits on one, signalled by a single beep.
  TInteractionScript script;
  TBackupFile restore;
  restore.SetFileName(QStringLiteral("palautus.bak"));
  restore.SetLocalName(QStringLiteral("A:\\data.bak"));
  restore.SetDiskFolder(disk);
  EXPECT_TRUE(restore.CopyToServer());
  EXPECT_EQ(script.Beeps().size(), 1u);
  EXPECT_EQ(Area().Get("palautus.bak"), QByteArray("koko sisalto"));
}

TEST_F(SelkarFileUtil, BackupOfFourGibibytesToDisksStopsWithARangeError) {
  // The server claims 5 GiB, more than the disk index can hold.
  const int64_t big = 5LL * 1024 * 1024 * 1024;
  Area().Put("iso.bak", Pattern(1000));
  QByteArray size(8, '\0');
  // Lays the size out as 8 little-endian bytes, the form of a size reply: 5 GiB becomes 00 00 00
  // 40 01 00 00 00. The shift binds tighter than the mask, so one byte is picked at a time.
  for (int i = 0; i < 8; ++i) size[i] = static_cast<char>(static_cast<uint64_t>(big) >> (8 * i) & 0xFF);
  Area().SizeReplyOverride = size;
  const QString disk = Path(QStringLiteral("levy"));
  ASSERT_TRUE(QDir().mkpath(disk));
  TBackupFile backup;
  backup.SetFileName(QStringLiteral("iso.bak"));
  backup.SetLocalName(QStringLiteral("A:\\iso.bak"));
  backup.SetDiskFolder(disk);
  EXPECT_THROW(backup.CopyFromServer(), ERangeError);
  EXPECT_EQ(FServer.RequestsFor("CLSF").size(), 1u) << "the server file is closed";
  // Neither the index nor the data file exists, so the size must be turned down before anything is
  // written to the disk.
  EXPECT_FALSE(QFile::exists(disk + QStringLiteral("/skdata.idx")));
  EXPECT_FALSE(QFile::exists(disk + QStringLiteral("/iso.bak")));
}

TEST_F(SelkarFileUtil, BackupServerNameOpensTheFileAsTemporary) {
  Area().Put("varmuus/kopio.bak", "x");
  TBackupFile backup;
  backup.SetFileName(QStringLiteral("varmuus/kopio.bak"));
  // Asking for the name is enough to make the object open the server file, as the request read
  // below shows.
  EXPECT_EQ(backup.ServerFileName(), QStringLiteral("varmuus/kopio.bak"));
  const QByteArray open = FServer.RequestsFor("OPEN").back().Payload;
  // Skips the 2 length bytes and the 17 characters of the name to reach the mode and the two
  // flags. The first flag is set here, whereas a mail attachment sets the second.
  EXPECT_EQ(open.mid(2 + 17, 4 + 2), Int32Le(0) + "10");
}

TEST(SelkarAttachmentFile, UpdateKorttiWritesTheSizeInKilobytes) {
  TFakeRegistryServer server;
  InstallFakeRegistryFiles(server);
  TFakeSaveStore::Install(server);
  TFakeCardStore& store = server.State<TFakeCardStore>();
  const int port = server.StartTcp();
  TClientKannat kannat;
  savetest::UseRegisters(kannat, {"OppHenk", "liitteet"});
  TVuDerovuTalk talk(&kannat, false, ctOther);
  ASSERT_EQ(talk.Connect(QStringLiteral("127.0.0.1"), port, pTCP), csOk);
  // The global now points at a local object, so the old connection is put back at the end, before
  // talk is destroyed.
  TVuDerovuTalk* old = SetSelkarTalk(&talk);
  const QString dir = testsupport::NewTempFolder(QStringLiteral("UpdateKortti"));
  struct TCase {
    int Size;
    QByteArray Kb;
  };
  // The size is rounded to the nearest kilobyte but is at least 1: 100 bytes give 1, 1535 bytes
  // (just under 1.5) give 1 and 1536 bytes (exactly 1.5) give 2.
  for (const TCase& c : {TCase{100, "1"}, TCase{1536, "2"}, TCase{1535, "1"}}) {
    SCOPED_TRACE(c.Size);
    // The card is stored afresh in each round, so the value saved in the previous round cannot
    // pass for the new one. Field 1001 starts as 1 to show that the update also clears it.
    store.Put(QStringLiteral("liitteet"), 55, {{4, "\x09"}, {1001, "1"}});
    server.State<TFakeFileArea>().Put("liitteet/a.bin", "", 55);
    WriteAll(dir + QStringLiteral("/a.bin"), QByteArray(c.Size, 'a'));
    TSelkarAttachmentFile f;
    f.SetFileName(QStringLiteral("liitteet/a.bin"));
    f.SetLocalName(dir + QStringLiteral("/a.bin"));
    ASSERT_TRUE(f.CopyToServer());
    ASSERT_EQ(f.Kortti(), 55);
    f.UpdateKortti();
    EXPECT_EQ(store.Field(QStringLiteral("liitteet"), 55, 4), c.Kb);
    EXPECT_TRUE(store.Field(QStringLiteral("liitteet"), 55, 1001).isEmpty() ||
                store.Field(QStringLiteral("liitteet"), 55, 1001) == "0");
  }
  // No card: nothing is saved.
  const size_t saves = server.RequestsFor("SAVM").size();
  // This object has copied nothing and so has no card; the unchanged count of SAVM requests proves
  // that the update stops before it reaches the server.
  TSelkarAttachmentFile none;
  none.UpdateKortti();
  EXPECT_EQ(server.RequestsFor("SAVM").size(), saves);
  SetSelkarTalk(old);
}

// A local file that fails after the first pieces, as a full disk or a
// cancelled copy would.
class TFailingLocalFile : public TBinFile {
 protected:
  // The first piece goes through and the second throws, so the copy breaks off with the server
  // file open and data already moved. Reading and writing share the counter, so each copy needs a
  // new object.
  void WriteLocalChunk(const QByteArray& Data) override {
    if (++FPieces >= 2) throw Exception(QStringLiteral("Kirjoitusvirhe"));
    TBinFile::WriteLocalChunk(Data);
  }
  bool ReadLocalChunk(QByteArray& Data) override {
    if (++FPieces >= 2) throw Exception(QStringLiteral("Lukuvirhe"));
    return TBinFile::ReadLocalChunk(Data);
  }

 private:
  int FPieces = 0;
};

// A backup's copy runs on a work thread and asks for the disk from there.
class TDiskAsker : public TBinFile {
 public:
  // Gives the test a way to call LocalPath by itself, which asks for the disk and builds the full
  // path without any copying.
  QString Path() { return LocalPath(); }
};

TEST_F(SelkarFileUtil, ACopyThatFailsMidwayClosesTheServerFile) {
  Area().Put("iso.bin", Pattern(200000));
  {
    TFailingLocalFile f;
    f.SetFileName(QStringLiteral("iso.bin"));
    f.SetLocalName(Path(QStringLiteral("iso.bin")));
    EXPECT_THROW(f.CopyFromServer(), Exception);
    // Checked while f still exists, so it is the failing copy that must close the handle; leaving
    // that to the destructor would not pass.
    EXPECT_EQ(Area().OpenHandleCount(), 0);
  }
  WriteAll(Path(QStringLiteral("lahto.bin")), Pattern(200000));
  TFailingLocalFile f;
  f.SetFileName(QStringLiteral("palautus.bin"));
  f.SetLocalName(Path(QStringLiteral("lahto.bin")));
  EXPECT_THROW(f.CopyToServer(), Exception);
  EXPECT_EQ(Area().OpenHandleCount(), 0);
}

TEST_F(SelkarFileUtil, TheDiskIsAskedForOnTheMainThread) {
  const QString disk = Path(QStringLiteral("levy"));
  struct TKirjaava : TInteractionScript {
    std::atomic<bool> Paasaikeessa{false};
    bool Folder(TFolderRequest& request) override {
      // Notes the thread at the moment the question arrives, then lets the script answer as usual.
      Paasaikeessa = IsMainThread();
      return TInteractionScript::Folder(request);
    }
  } script;
  script.ExpectFolder(QStringLiteral("levy numero 1 asemaan A"), disk);
  TDiskAsker f;
  f.SetLocalName(QStringLiteral("A:\\data.bak"));
  QString polku;
  std::atomic<bool> valmis{false};
  // polku is an ordinary string written by the worker, so it is read only after the join. valmis
  // is set last and is atomic because the main thread polls it meanwhile.
  std::thread tyo([&] {
    polku = f.Path();
    valmis = true;
  });
  // The worker waits for an answer that the main thread has to give, so the main thread must keep
  // handling events here. Joining first would leave both waiting for each other.
  testsupport::PumpUntil([&] { return valmis.load(); }, 20000);
  tyo.join();
  EXPECT_TRUE(script.Paasaikeessa);
  EXPECT_EQ(polku, disk + QStringLiteral("/data.bak"));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

}  // namespace
