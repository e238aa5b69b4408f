// The fake timetabling server's file list: what "LOGK" answers.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <mutex>

#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeVakriServer.h"

namespace {

// Text travels as Latin-1, so characters outside it do not survive.
QByteArray FakeVakriListText(const QString& text) { return fakeserver::Len16(text.toLatin1()); }

// Three bytes, big-endian: year * 512 + month * 32 + day.
QByteArray FakeVakriListDate(const QDate& date) {
  // 10 August 2026 gives 2026 * 512 + 8 * 32 + 10 = 1037578, sent as 0F D5 0A. An invalid date
  // becomes three zero bytes.
  const uint32_t v = date.isValid() ? static_cast<uint32_t>(date.year() * 512 + date.month() * 32 + date.day()) : 0;
  QByteArray b(3, '\0');
  b[0] = static_cast<char>((v >> 16) & 0xFF);
  b[1] = static_cast<char>((v >> 8) & 0xFF);
  b[2] = static_cast<char>(v & 0xFF);
  return b;
}

// The version info uses Len32, unlike the texts before it, which use Len16.
QByteArray FakeVakriListVersion(const TFakeVakriFile& f) {
  return FakeVakriListText(f.VersionId) + FakeVakriListText(f.VersionNumber) + FakeVakriListText(f.VersionCreatedAt) +
         fakeserver::Int16Le(f.VersionMode) + fakeserver::Len32(f.VersionInfo.toLatin1());
}

QByteArray FakeVakriListInfo(const TFakeVakriFile& f) {
  QByteArray b;
  b += f.Published ? '1' : '0';
  b += f.PublishedHoplo ? '1' : '0';
  b += f.SharedWithOthers ? '1' : '0';
  // Inverted compared with the three flags above: a file marked Outside sends '0'.
  b += f.Outside ? '0' : '1';
  b += FakeVakriListText(f.Description);
  b += fakeserver::Int16Le(f.CustomerNumber);
  b += FakeVakriListDate(f.FirstDay);
  b += FakeVakriListDate(f.LastDay);
  b += FakeVakriListText(f.ExtraInfo);
  return b;
}

}  // namespace

// Lists the files of every school, whatever the request holds. Entries follow each other without a
// count or separator, so a reader depends on the length prefixes; with no files the reply is
// empty.
TFakeVakriReply TFakeVakriServer::FileList(const TFakeVakriRequest& /*request*/) const {
  QByteArray reply;
  for (const auto& [id, school] : FSchools)
    for (const TFakeVakriFile& f : school.Files)
      reply += FakeVakriListText(f.Caption.isEmpty() ? f.Description : f.Caption) + FakeVakriListText(f.SrvFileName) +
               fakeserver::Len16(FakeVakriListVersion(f)) + fakeserver::Len16(FakeVakriListInfo(f));
  return TFakeVakriReply::Of(reply);
}
