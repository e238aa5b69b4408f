/*
 * Answers TOPA from a script that the test shares with the handler through TFakeToimeenpano. A
 * request is recorded, held while the test has paused answers, and then takes the scripted result.
 * For modes 8 and 9 it also rewrites the PkSuor card before replying.
 */
#include "support/FakeRegistryPk.h"

#include <chrono>
#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeSearchLines.h"

using namespace fakeserver;

void InstallFakeRegistryToimeenpano(TFakeRegistryServer& server) {
  TFakeToimeenpano* tila = &server.State<TFakeToimeenpano>();
  server.SetHandler("TOPA", [tila](const TFakeRequest& req, TFakeRegistryServer& server) {
    const TFakeParams p = ParseParams(req.Payload);
    QString virheet;
    QList<int32_t> uudet;
    bool kelvoton = false;
    {
      std::unique_lock<std::mutex> hold(tila->Mutex);
      // Recording comes before the wait, so a test can see the request while its answer is still
      // held.
      tila->Pyynnot.push_back({p.IntAt(0), p.IntAt(1), Int32s(p.RawAt(2)), p.RawAt(3)});
      // Waiting releases the mutex, which lets the test script the result or call Vapauta
      // meanwhile.
      tila->FVapautettu.wait_for(hold, std::chrono::minutes(1), [tila] { return !tila->FPidossa; });
      // Swapping with empty locals uses the script up: the following request starts without texts,
      // cards or a forced failure.
      virheet.swap(tila->Virheet);
      uudet.swap(tila->UudetKortit);
      std::swap(kelvoton, tila->KelvotonSeuraava);
    }
    // Students moved into grade book G (mode 8) or out of it (9): the
    // book's card of performances gains or loses them.
    const int32_t moodi = p.IntAt(0), g = p.IntAt(1);
    if (!kelvoton && (moodi == 8 || moodi == 9) && g > 0) {
      TFakeCardStore& store = server.State<TFakeCardStore>();
      std::map<int32_t, QByteArray> kirja;
      store.CardFields(QStringLiteral("PkSuor"), g, kirja);
      const int32_t kurssi = fakesearch::LinkNumber(store.Field(QStringLiteral("PkHenk"), g, 1000));
      for (int32_t c : Int32s(p.RawAt(2))) {
        if (moodi == 9) {
          kirja.erase(c);
        } else if (!kirja.count(c)) {
          // A student already in the book keeps the old performance; only a new one gets a copy
          // from OppSuor, or a default when that is empty.
          const QByteArray pala = kurssi > 0 ? store.Field(QStringLiteral("OppSuor"), c, kurssi) : QByteArray();
          kirja[c] = pala.isEmpty() ? fakedemoopsi::Suoritus(2026, 0, 0, 0, 0, 0, 0) : pala;
        }
      }
      store.Put(QStringLiteral("PkSuor"), g, kirja);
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
