#include "support/FakeRegistryPk.h"

#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"

using namespace fakeserver;

void InstallFakeRegistryToimeenpano(TFakeRegistryServer& server) {
  TFakeToimeenpano* tila = &server.State<TFakeToimeenpano>();
  server.SetHandler("TOPA", [tila](const TFakeRequest& req, TFakeRegistryServer&) {
    const TFakeParams p = ParseParams(req.Payload);
    QString virheet;
    {
      std::lock_guard<std::mutex> hold(tila->Mutex);
      tila->Pyynnot.push_back({p.IntAt(0), p.IntAt(1), Int32s(p.RawAt(2))});
      virheet.swap(tila->Virheet);
    }
    TFakeParams r;
    r.Text(virheet);
    r.IntArray({});
    return TFakeReply::Of(r.Build());
  });
}
