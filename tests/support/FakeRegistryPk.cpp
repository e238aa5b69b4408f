#include "support/FakeRegistryPk.h"

#include <chrono>

#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"

using namespace fakeserver;

void InstallFakeRegistryToimeenpano(TFakeRegistryServer& server) {
  TFakeToimeenpano* tila = &server.State<TFakeToimeenpano>();
  server.SetHandler("TOPA", [tila](const TFakeRequest& req, TFakeRegistryServer&) {
    const TFakeParams p = ParseParams(req.Payload);
    QString virheet;
    QList<int32_t> uudet;
    bool kelvoton = false;
    {
      std::unique_lock<std::mutex> hold(tila->Mutex);
      tila->Pyynnot.push_back({p.IntAt(0), p.IntAt(1), Int32s(p.RawAt(2)), p.RawAt(3)});
      tila->FVapautettu.wait_for(hold, std::chrono::minutes(1), [tila] { return !tila->FPidossa; });
      virheet.swap(tila->Virheet);
      uudet.swap(tila->UudetKortit);
      std::swap(kelvoton, tila->KelvotonSeuraava);
    }
    TFakeParams r;
    if (kelvoton)
      r.Int(0);
    else
      r.Text(virheet);
    r.IntArray(uudet);
    return TFakeReply::Of(r.Build());
  });
}

void TFakeToimeenpano::Pida() {
  std::lock_guard<std::mutex> hold(Mutex);
  FPidossa = true;
}

void TFakeToimeenpano::Vapauta() {
  {
    std::lock_guard<std::mutex> hold(Mutex);
    FPidossa = false;
  }
  FVapautettu.notify_all();
}
