#include "support/FakeRegistryCommands3.h"

#include "support/FakeRegistryCommands.h"

using namespace fakeserver;

namespace {

TFakeReply Quer(const TFakeRequest& r, TFakeRegistryServer& server) {
  TFakeReader in{r.Payload};
  in.Len32();
  in.Len32();
  in.Int();  // step size
  const int32_t job = in.Int();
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
  t.Cards = Int32s(in.RawAt(0));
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
  TFakeReader in{r.Payload};
  in.Len16();  // register
  in.Small();  // card
  const QString url = QString::fromUtf8(in.Len16());
  const QString method = QString::fromUtf8(in.Len16());
  auto& s = server.State<TFakeCommands3State>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  s.WebRequests.push_back({method, url});
  return TFakeReply::Of(Int16Le(s.WebStatus) + Len32("OK") + Len32((method + QStringLiteral(" ") + url).toUtf8()) +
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
