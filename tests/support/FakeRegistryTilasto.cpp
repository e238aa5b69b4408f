/*
 * Answers the statistics count by recording the request, then taking the next scripted answer or,
 * when none is left, counting the asked cards among the store's search hits.
 */
#include "support/FakeRegistryTilasto.h"

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"

using namespace fakeserver;

void InstallFakeRegistryTilasto(TFakeRegistryServer& Server) {
  Server.SetHandler("TIL ", [](const TFakeRequest& req, TFakeRegistryServer& server) {
    TFakeReader r{req.Payload};
    TFakeTilastoPyynto p;
    p.Raaka = req.Payload;
    p.Kanta = DecodeText(r.Len32());
    p.HakuRivi = DecodeText(r.Len16());
    const QByteArray kysely = r.Len32();
    for (const auto& [kentta, data] : ParseCardFields(kysely))
      if (data.size() == 4) p.Kortit.append(ReadInt32Le(data, 0));
    std::optional<int32_t> vastaus;
    {
      auto& s = server.State<TFakeTilastoState>();
      std::lock_guard<std::mutex> hold(s.Mutex);
      s.Pyynnot.push_back(p);
      // A scripted 0 is still an answer, because the test below asks whether a value is present.
      // The lock ends before the store is searched.
      if (!s.Vastaukset.isEmpty()) vastaus = s.Vastaukset.takeFirst();
    }
    if (!vastaus) {
      int32_t n = 0;
      for (const auto& hit : server.State<TFakeCardStore>().Search(p.Kanta, p.HakuRivi, QString()))
        if (p.Kortit.contains(hit.first)) ++n;
      vastaus = n;
    }
    return TFakeReply::Of(Int32Le(*vastaus));
  });
}
