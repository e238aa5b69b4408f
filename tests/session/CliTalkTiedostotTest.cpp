// File and attachment commands of the registry session against the fake
// server: the bytes each command sends, and how each reply form is read.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Exceptions.h"
#include "record/kanta.h"
#include "session/CliTalk.h"
#include "session/FileAreaFixture.h"
#include "session/SkCliTalk.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryFiles.h"
#include "support/FakeRegistryServer.h"
#include "support/TestSupport.h"

namespace {

// Expected bytes, built here rather than with the client's encoders.
QByteArray I32(int32_t v) { return fakeserver::Int32Le(v); }
// Lengths go in front of the bytes, two bytes wide here and four in L32. L16("Ville") is therefore
// seven bytes, and an empty piece still sends its length of zero.
QByteArray L16(const QByteArray& b) { return fakeserver::Len16(b); }
QByteArray L32(const QByteArray& b) { return fakeserver::Len32(b); }

// FServer and FTalk come from the base fixture, which builds both anew for each test and connects
// them before the body runs. Scripted replies and logged requests therefore do not leak from one
// test into the next.
class CliTalkTiedostot : public sessiontest::TFileAreaFixture {
 protected:
  // The payload the server got for the last request of Command.
  QByteArray Last(const QByteArray& command) {
    const auto all = FServer.RequestsFor(command);
    return all.empty() ? QByteArray("<none>") : all.back().Payload;
  }
};

// Return values are ignored here; the table is about the request bytes alone. Handle 5 was never
// opened, which does not matter because the request is logged whatever the answer is.
TEST_F(CliTalkTiedostot, PayloadsFollowTheLayouts) {
  TKanta kanta(QStringLiteral("liitteet"), 1, 1);
  QByteArray buf;
  struct TCase {
    QByteArray Code;
    std::function<void()> Call;
    QByteArray Expected;
  };
  // Numbers go as four little-endian bytes, flags as the digits "1" and "0", and texts as
  // Windows-1252, so Pöllö takes five bytes. The first OPEN payload is 2+12 for the name, 4 for
  // the 3, 1+1 for the flags, 4 for the 77, 2+5 for Pöllö and 1 for the last flag: 32 bytes. In
  // CPAT the length in front of the cards counts bytes, so {8, 70000} is announced as 8, not 2.
  const std::vector<TCase> cases = {
      {"OPEN",
       [&] { FTalk->OpenFile(QStringLiteral("raportti.txt"), 3, true, false, 77, QStringLiteral("Pöllö"), true); },
       L16("raportti.txt") + I32(3) + "1" + "0" + I32(77) + L16("P\xF6ll\xF6") + "1"},
      {"SIZE", [&] { FTalk->FileSize(5); }, I32(5)},
      {"READ", [&] { FTalk->ReadFile(5, 32000, buf); }, I32(5) + I32(32000)},
      {"WRIT", [&] { FTalk->WriteFile(5, "rivi\r\n"); }, I32(5) + L16("rivi\r\n")},
      {"CLSF", [&] { FTalk->CloseFile(5); }, I32(5)},
      {"NAME", [&] { FTalk->FileName(-2); }, I32(-2)},
      {"FKOR", [&] { FTalk->FileKortti(5); }, I32(5)},
      {"DELT", [&] { FTalk->DeleteTempFile(QStringLiteral("tmp/a.txt")); }, L16("tmp/a.txt")},
      {"DOCS", [&] { FTalk->HaeLiiteTiedostot(QStringLiteral("OppHenk"), 40000); }, L16("OppHenk") + I32(40000)},
      {"DOCP",
       [&] { FTalk->PoistaLiiteTiedosto(QStringLiteral("kuva.jpg"), 12, QStringLiteral("Ville")); },
       L16("kuva.jpg") + I32(12) + L16("Ville")},
      {"DOCR", [&] { FTalk->NimeaLiiteTiedosto(QStringLiteral("kuva.jpg"), 9); }, L16("kuva.jpg") + I32(9)},
      {"DOCO", [&] { FTalk->GetSalliLiitteet(); }, QByteArray()},
      {"DOCE",
       [&] { FTalk->GetRekKortilleLiitteita(QStringLiteral("OppHenk"), I32(1) + I32(2)); },
       L16("OppHenk") + L16(I32(1) + I32(2))},
      {"CPAT", [&] { FTalk->CopyAttachments(&kanta, 7, {8, 70000}); }, L16("liitteet") + I32(7) + L32(I32(8) + I32(70000))},
      {"CPAT", [&] { FTalk->CopyAttachments(&kanta, 7, {}); }, L16("liitteet") + I32(7) + L32(QByteArray())},
      {"WRIT", [&] { FTalk->WriteFile(5, QByteArray()); }, I32(5) + L16(QByteArray())},
  };
  // The lambdas hold kanta and buf by reference, so both must stay alive until this loop has
  // ended.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Code.constData());
    c.Call();
    EXPECT_EQ(Last(c.Code), c.Expected);
  }
}

// Every reply is scripted, so handles and names in the calls need not exist in the file area.
// Results are turned into text to let one table hold numbers, flags and strings.
TEST_F(CliTalkTiedostot, ReplyFormsAreRead) {
  struct TCase {
    QByteArray Code;
    QByteArray Reply;
    std::function<QString()> Call;
    QString Expected;
  };
  QByteArray buf;
  // Takes 64 bits because a file size may pass 32: the eight-byte SIZE reply has low half 5 and
  // high half 1, which is 5 + 4294967296 = 4294967301.
  const auto n = [](int64_t v) { return QString::number(v); };
  const auto b = [](bool v) { return QString::fromLatin1(v ? "true" : "false"); };
  // Short numeric replies are filled up with zero bytes: 10 27 reads as 0x2710 = 10000. Failure
  // differs by command: OpenFile gives 0, FileSize gives -1 but 0 for an empty reply, and
  // WriteFile gives the length it was asked to write unless the reply is an error word. CloseFile
  // accepts the exact lower-case "ok", so "OK" is a failure. HaeLiiteTiedostot hands even "ERROR"
  // to its caller, and GetSalliLiitteet turns the out-of-range 3 into 0.
  const std::vector<TCase> cases = {
      {"OPEN", I32(12), [&] { return n(FTalk->OpenFile("f", 0, false, false, 0, {}, false)); }, "12"},
      {"OPEN", "", [&] { return n(FTalk->OpenFile("f", 0, false, false, 0, {}, false)); }, "0"},
      {"OPEN", "ERROR", [&] { return n(FTalk->OpenFile("f", 0, false, false, 0, {}, false)); }, "0"},
      {"OPEN", "error", [&] { return n(FTalk->OpenFile("f", 0, false, false, 0, {}, false)); }, "0"},
      {"OPEN", "\x07", [&] { return n(FTalk->OpenFile("f", 0, false, false, 0, {}, false)); }, "7"},
      {"SIZE", I32(5) + I32(1), [&] { return n(FTalk->FileSize(1)); }, "4294967301"},
      {"SIZE", "", [&] { return n(FTalk->FileSize(1)); }, "0"},
      {"SIZE", "ERROR", [&] { return n(FTalk->FileSize(1)); }, "-1"},
      {"SIZE", "error", [&] { return n(FTalk->FileSize(1)); }, "-1"},
      {"SIZE", QByteArray("\x10\x27", 2), [&] { return n(FTalk->FileSize(1)); }, "10000"},
      {"READ", "abc", [&] {
         // The read needs its own statement: within one expression, C++ does not promise that the
         // call would run before buf is converted.
         const bool got = FTalk->ReadFile(1, 10, buf);
         return b(got) + QString::fromLatin1(buf);
       }, "trueabc"},
      {"READ", "", [&] {
         // buf still holds "abc" from the case before. The expected text is a bare "false", so
         // ReadFile has to empty the buffer when nothing was read.
         const bool got = FTalk->ReadFile(1, 10, buf);
         return b(got) + QString::fromLatin1(buf);
       }, "false"},
      {"WRIT", "ok", [&] { return n(FTalk->WriteFile(1, "abcd")); }, "4"},
      {"WRIT", "ERROR", [&] { return n(FTalk->WriteFile(1, "abcd")); }, "0"},
      {"WRIT", "error", [&] { return n(FTalk->WriteFile(1, "abcd")); }, "0"},
      {"WRIT", "", [&] { return n(FTalk->WriteFile(1, "abcd")); }, "4"},
      {"WRIT", "ok", [&] { return n(FTalk->WriteFile(1, "")); }, "0"},
      {"CLSF", "ok", [&] { return b(FTalk->CloseFile(1)); }, "true"},
      {"CLSF", "OK", [&] { return b(FTalk->CloseFile(1)); }, "false"},
      {"CLSF", "ERROR", [&] { return b(FTalk->CloseFile(1)); }, "false"},
      {"CLSF", "", [&] { return b(FTalk->CloseFile(1)); }, "false"},
      {"NAME", "kansio/t\xE4m\xE4.txt", [&] { return FTalk->FileName(1); }, QStringLiteral("kansio/tämä.txt")},
      {"NAME", "kansio/t\xC3\xA4m\xC3\xA4.txt", [&] { return FTalk->FileName(1); }, QStringLiteral("kansio/tämä.txt")},
      {"NAME", "ERROR", [&] { return FTalk->FileName(1); }, ""},
      {"NAME", "", [&] { return FTalk->FileName(1); }, ""},
      {"FKOR", I32(40000), [&] { return n(FTalk->FileKortti(1)); }, "40000"},
      {"FKOR", "", [&] { return n(FTalk->FileKortti(1)); }, "0"},
      {"FKOR", "error", [&] { return n(FTalk->FileKortti(1)); }, "0"},
      {"FKOR", "\x05", [&] { return n(FTalk->FileKortti(1)); }, "5"},
      {"DELT", "ok", [&] { return b(FTalk->DeleteTempFile("t")); }, "true"},
      {"DELT", "error", [&] { return b(FTalk->DeleteTempFile("t")); }, "false"},
      {"DOCS", "a.pdf;b.jpg", [&] { return QString::fromLatin1(FTalk->HaeLiiteTiedostot("K", 1)); }, "a.pdf;b.jpg"},
      {"DOCS", "ERROR", [&] { return QString::fromLatin1(FTalk->HaeLiiteTiedostot("K", 1)); }, "ERROR"},
      {"DOCP", "ok", [&] { return b(FTalk->PoistaLiiteTiedosto("a", 0, {})); }, "true"},
      {"DOCP", "ERROR", [&] { return b(FTalk->PoistaLiiteTiedosto("a", 0, {})); }, "false"},
      {"DOCR", "ok", [&] { return b(FTalk->NimeaLiiteTiedosto("a", 1)); }, "true"},
      {"DOCR", "", [&] { return b(FTalk->NimeaLiiteTiedosto("a", 1)); }, "false"},
      {"DOCO", QByteArray("\x00\x00", 2), [&] { return n(FTalk->GetSalliLiitteet()); }, "0"},
      {"DOCO", QByteArray("\x01\x00", 2), [&] { return n(FTalk->GetSalliLiitteet()); }, "1"},
      {"DOCO", QByteArray("\x02\x00", 2), [&] { return n(FTalk->GetSalliLiitteet()); }, "2"},
      {"DOCO", QByteArray("\x03\x00", 2), [&] { return n(FTalk->GetSalliLiitteet()); }, "0"},
      {"DOCO", "\x02", [&] { return n(FTalk->GetSalliLiitteet()); }, "2"},
      {"DOCO", "", [&] { return n(FTalk->GetSalliLiitteet()); }, "0"},
      {"DOCO", "ERROR", [&] { return n(FTalk->GetSalliLiitteet()); }, "0"},
      {"DOCE", "ok", [&] { return b(FTalk->GetRekKortilleLiitteita("K", I32(1))); }, "true"},
      {"DOCE", "error", [&] { return b(FTalk->GetRekKortilleLiitteita("K", I32(1))); }, "false"},
  };
  for (const TCase& c : cases) {
    // Shown in hex because some replies hold zero or control bytes that would cut or garble the
    // trace.
    SCOPED_TRACE((c.Code + " <- " + c.Reply.toHex()).constData());
    FServer.SetReply(c.Code, c.Reply);
    EXPECT_EQ(c.Call(), c.Expected);
  }
}

TEST_F(CliTalkTiedostot, TooLongPieceIsRefusedBeforeSending) {
  // 32767 is the largest length a signed 16-bit field can hold, so 32768 is the first size to be
  // refused. The exception has to come before sending, which the two empty request logs below
  // confirm.
  EXPECT_THROW(FTalk->WriteFile(1, QByteArray(32768, 'x')), ERangeError);
  EXPECT_THROW(FTalk->GetRekKortilleLiitteita("K", QByteArray(32768, 'x')), ERangeError);
  EXPECT_TRUE(FServer.RequestsFor("WRIT").empty());
  EXPECT_TRUE(FServer.RequestsFor("DOCE").empty());
  // Handle 1 is not open in the file area, so the success reply is scripted to test the largest
  // allowed piece by itself.
  FServer.SetReply("WRIT", "ok");
  EXPECT_EQ(FTalk->WriteFile(1, QByteArray(32767, 'x')), 32767);
}

TEST_F(CliTalkTiedostot, OpenReadWriteCloseAgainstTheFileArea) {
  // The text is 11 bytes long and belongs to card 321; both numbers are asked back through the
  // handle below.
  Area().Put("opetus/tiedote.txt", "hello world", 321);
  const int32_t h = FTalk->OpenFile(QStringLiteral("opetus/tiedote.txt"), 0, false, false, 0, {}, false);
  // Zero is the answer for a refused open, and everything after this needs a real handle, so the
  // test stops here on failure.
  ASSERT_GT(h, 0);
  EXPECT_EQ(FTalk->FileSize(h), 11);
  EXPECT_EQ(FTalk->FileName(h), QStringLiteral("opetus/tiedote.txt"));
  EXPECT_EQ(FTalk->FileKortti(h), 321);
  QByteArray buf;
  ASSERT_TRUE(FTalk->ReadFile(h, 5, buf));
  EXPECT_EQ(buf, "hello");
  // The read position moves on with each read of the handle. After "hello" six bytes are left, and
  // asking for 100 gives just those six without an error.
  ASSERT_TRUE(FTalk->ReadFile(h, 100, buf));
  EXPECT_EQ(buf, " world");
  // At the end of the file the result is false and the buffer is emptied, so a reading loop can
  // stop on the result alone.
  EXPECT_FALSE(FTalk->ReadFile(h, 100, buf));
  EXPECT_TRUE(buf.isEmpty());
  EXPECT_TRUE(FTalk->CloseFile(h));
  // A closed handle is gone on the server, so closing it a second time reports failure.
  EXPECT_FALSE(FTalk->CloseFile(h));
  // A name outside the server's area gets no handle.
  EXPECT_EQ(FTalk->OpenFile(QStringLiteral("../salaiset.txt"), 0, false, false, 0, {}, false), 0);
  EXPECT_EQ(FTalk->OpenFile(QStringLiteral("puuttuu.txt"), 0, false, false, 0, {}, false), 0);
}

TEST_F(CliTalkTiedostot, CopyAttachmentsNeedsARegister) {
  // The card list is valid, so the missing register is the sole reason for the exception. It comes
  // before any CPAT request is sent.
  EXPECT_THROW(FTalk->CopyAttachments(nullptr, 1, {2}), ECliTalkException);
  EXPECT_TRUE(FServer.RequestsFor("CPAT").empty());
}

}  // namespace
