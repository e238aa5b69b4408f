#include "support/FakeRegistryCommands3.h"

#include "support/FakeRegistryCommands.h"

using namespace fakeserver;

namespace {

// Cursor readers of the request payloads; short data reads as empty.
struct TReader {
  const QByteArray& Data;
  qsizetype Pos = 0;

  int32_t Int32() {
    const int32_t v = ReadInt32Le(Data, Pos);
    Pos += 4;
    return v;
  }
  int16_t Int16() {
    if (Pos + 2 > Data.size()) {
      Pos += 2;
      return 0;
    }
    const auto v = static_cast<int16_t>(static_cast<uint8_t>(Data[Pos]) | (static_cast<uint8_t>(Data[Pos + 1]) << 8));
    Pos += 2;
    return v;
  }
  QByteArray Bytes(qsizetype n) {
    const QByteArray b = Data.mid(Pos, n);
    Pos += n;
    return b;
  }
  QByteArray Len16() { return Bytes(static_cast<uint16_t>(Int16())); }
  QByteArray Len32() { return Bytes(Int32()); }
};

QString TextOf(const QByteArray& bytes) { return QString::fromUtf8(bytes); }

QList<int32_t> IntsOf(const QByteArray& raw) {
  QList<int32_t> out;
  for (qsizetype i = 0; i + 4 <= raw.size(); i += 4) out.push_back(ReadInt32Le(raw, i));
  return out;
}

TFakeReply Quer(const TFakeRequest& r, TFakeRegistryServer& server) {
  TReader in{r.Payload};
  in.Len32();
  in.Len32();
  in.Int32();  // step size
  const int32_t job = in.Int32();
  auto& s = server.State<TFakeCommands3State>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  // Job n serves piece n - 1; the last piece ends the job with -1.
  const int32_t piece = job <= 0 ? 0 : job - 1;
  if (piece >= s.QueryChunks.size()) return TFakeReply::Of(Int32Le(-1) + Len32("") + Len32("no such job"));
  const int32_t next = piece + 1 >= s.QueryChunks.size() ? -1 : piece + 2;
  return TFakeReply::Of(Int32Le(next) + Len32(s.QueryChunks[piece].toUtf8()) + Len32(""));
}

TFakeReply Transfer(const TFakeRequest& r, TFakeRegistryServer& server) {
  TFakeParams in;
  TFakeParams out;
  if (!TFakeParams::Parse(r.Payload, in) || in.Values.size() < 2) {
    out.Code = 400;
    out.Info = "bad request";
    return TFakeReply::Of(out.Build());
  }
  TFakeCommands3State::TTransfer t;
  t.Command = r.Command;
  t.Cards = IntsOf(in.RawAt(0));
  if (r.Command == "KSIM") {
    t.Extra = in.RawAt(1);
    t.Production = in.BoolAt(2);
  } else {
    t.Production = in.BoolAt(1);
  }
  const qsizetype n = t.Cards.size();
  {
    auto& s = server.State<TFakeCommands3State>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    s.Transfers.push_back(t);
  }
  out.Text(QString()).Text(QStringLiteral("%1 siirretty").arg(n));
  return TFakeReply::Of(out.Build());
}

TFakeReply Errors(const TFakeRequest& r, TFakeRegistryServer& server) {
  auto& s = server.State<TFakeCommands3State>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  TFakeParams out;
  out.IntArray(r.Command == "KOSE" ? s.KoskiErrors : s.EHoksErrors);
  return TFakeReply::Of(out.Build());
}

// The server would call the address; this one only records what it would
// call and answers for the web service.
TFakeReply Webr(const TFakeRequest& r, TFakeRegistryServer& server) {
  TReader in{r.Payload};
  in.Len16();  // register
  in.Int16();  // card
  const QString url = TextOf(in.Len16());
  const QString method = TextOf(in.Len16());
  auto& s = server.State<TFakeCommands3State>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  s.WebRequests.push_back({method, url});
  QByteArray status(2, '\0');
  status[0] = static_cast<char>(s.WebStatus & 0xFF);
  status[1] = static_cast<char>((s.WebStatus >> 8) & 0xFF);
  return TFakeReply::Of(status + Len32("OK") + Len32((method + QStringLiteral(" ") + url).toUtf8()) +
                        Len32(s.WebHeaders.toUtf8()));
}

}  // namespace

void InstallFakeRegistryCommands3(TFakeRegistryServer& server) {
  server.SetHandler("QUER", Quer);
  for (const char* c : {"KOSK", "VLKT", "KSIM", "SSIM", "HOKS"}) server.SetHandler(c, Transfer);
  server.SetHandler("KOSE", Errors);
  server.SetHandler("HOKE", Errors);
  server.SetHandler("WEBR", Webr);
}
