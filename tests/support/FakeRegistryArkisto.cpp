/*
 * Answers "CREK" by reading a name, noting it in the maker's own list and adding a hidden register
 * to the registry state. Both objects live in the server's State, each behind its own mutex, and
 * the handler takes these one after the other, never nested. Install sets up the save store before
 * its own handler.
 */
#include "support/FakeRegistryArkisto.h"

#include "support/FakeCodec.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistrySave.h"
#include "support/FakeRegistryServer.h"

using namespace fakeserver;

struct TFakeRegisterMakerHandler {
  // "CREK": 16-bit texts name and file name, 32-bit index size.
  static TFakeReply Make(TFakeRegisterMaker& m, const TFakeRequest& req, TFakeRegistryServer& server) {
    TFakeReader r{req.Payload};
    const QString nimi = DecodeText(r.Len16());
    r.Len16();
    r.Int();
    if (!r.Ok) return TFakeReply::Of("ERROR");
    {
      std::lock_guard<std::mutex> hold(m.FMutex);
      // Refusal is checked before the name is noted, so a refused request changes neither list.
      if (m.FRefuse) return TFakeReply::Of({});
      m.FMade << nimi;
    }
    // The register list names it from now on, out of the lists' sight.
    TFakeRegistryState& s = server.State<TFakeRegistryState>();
    {
      std::lock_guard<std::mutex> hold(s.Mutex);
      // FindRegister ignores case: a repeated name is noted again in FMade but adds no second
      // register.
      if (!s.FindRegister(nimi)) {
        TFakeRegister uusi;
        uusi.Name = nimi;
        uusi.Fi = uusi.Sv = uusi.En = QStringLiteral("hide");
        s.Registers.push_back(uusi);
      }
    }
    return TFakeReply::Of(Len32(nimi.toUtf8()) + Int32Le(1) + Int32Le(1));
  }
};

QStringList TFakeRegisterMaker::Made() const {
  std::lock_guard<std::mutex> hold(FMutex);
  return FMade;
}

void TFakeRegisterMaker::Refuse(bool Value) {
  std::lock_guard<std::mutex> hold(FMutex);
  FRefuse = Value;
}

TFakeRegisterMaker& TFakeRegisterMaker::Install(TFakeRegistryServer& server) {
  TFakeSaveStore::Install(server);
  TFakeRegisterMaker& m = server.State<TFakeRegisterMaker>();
  TFakeRegisterMaker* mp = &m;
  server.SetHandler("CREK", [mp](const TFakeRequest& req, TFakeRegistryServer& srv) {
    return TFakeRegisterMakerHandler::Make(*mp, req, srv);
  });
  return m;
}
