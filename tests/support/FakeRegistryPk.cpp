#include "support/FakeRegistryPk.h"

#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"

using namespace fakeserver;

void InstallFakeRegistryToimeenpano(TFakeRegistryServer& server) {
  TFakeToimeenpano* tila = &server.State<TFakeToimeenpano>();
  server.SetHandler("TOPA", [tila](const TFakeRequest& req, TFakeRegistryServer&) {
    const TFakeParams p = ParseParams(req.Payload);
    QString virheet;
    QList<int32_t> uudet;
    {
      std::lock_guard<std::mutex> hold(tila->Mutex);
      tila->Pyynnot.push_back({p.IntAt(0), p.IntAt(1), Int32s(p.RawAt(2)), p.RawAt(3)});
      virheet.swap(tila->Virheet);
      uudet.swap(tila->UudetKortit);
    }
    TFakeParams r;
    r.Text(virheet);
    r.IntArray(uudet);
    return TFakeReply::Of(r.Build());
  });
}
