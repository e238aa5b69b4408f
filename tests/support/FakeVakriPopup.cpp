/*
 * Answers "DELS" by stripping the placement fields from the listed bar cards and telling the
 * clients. The payload is split into bar indices and scope text, the cards are parsed and stripped
 * into a side map, and the store is written once every bar has passed.
 */
#include "support/FakeVakriPopup.h"

#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeVakriServer.h"

namespace fakevakripopup {

uint16_t Lue16(const QByteArray& p, qsizetype at) {
  if (at + 2 > p.size()) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(p[at]) | (static_cast<uint8_t>(p[at + 1]) << 8));
}

// The placement of a bar card: weekday, minute of day, start, grid
// lessons and dates.
const int32_t SijoitusKentat[] = {72, 75, 76, 77, 78};

}  // namespace fakevakripopup

TFakeVakriPoistoPyynto FakeVakriLuePoistoPyynto(const QByteArray& Payload) {
  TFakeVakriPoistoPyynto r;
  const uint16_t n = fakevakripopup::Lue16(Payload, 0);
  qsizetype pos = 2;
  for (uint16_t i = 0; i + 4 <= n && pos + 4 <= Payload.size(); i += 4, pos += 4)
    r.Palkit.push_back(FakeVakriReadU32(Payload, pos));
  // The scope text starts after the announced list: with n = 8, two indices are read at 2 and 6
  // and the length of the text stands at 10.
  pos = 2 + n;
  const uint16_t m = fakevakripopup::Lue16(Payload, pos);
  r.Etsinta = Payload.mid(pos + 2, m);
  return r;
}

void AsennaFakeVakriPopup(TFakeVakriServer& Server) {
  Server.SetHandler("DELS", [](const TFakeVakriRequest& req, TFakeVakriServer& server) {
    const TFakeVakriPoistoPyynto p = FakeVakriLuePoistoPyynto(req.Payload);
    if (p.Palkit.empty()) return TFakeVakriReply::Of("error");
    QByteArray chg;
    bool ok = true;
    server.WithSchool(req.SchoolId, [&](TFakeVakriSchool* s) {
      if (!s) {
        ok = false;
        return;
      }
      // Collects the stripped fields apart from the store, so that a bad index later in the list
      // can still leave it untouched; a bar listed twice gives one entry.
      std::map<uint32_t, std::map<int32_t, QByteArray>> muutetut;
      for (uint32_t idx : p.Palkit) {
        const auto c = s->Cards.find(idx);
        std::map<int32_t, QByteArray> f;
        if (c == s->Cards.end() || !FakeVakriParseCard(c->second, f)) {
          ok = false;
          return;
        }
        for (int32_t k : fakevakripopup::SijoitusKentat) f.erase(k);
        muutetut[idx] = f;
      }
      for (auto& [idx, f] : muutetut) {
        s->Cards[idx] = fakeserver::BuildRecordCard(static_cast<int32_t>(idx), f);
        const QByteArray record = QByteArray("Y") + s->Cards[idx];
        chg += fakeserver::UInt32Le(static_cast<uint32_t>(record.size())) + record;
      }
      chg = QByteArray("CHG") + fakeserver::UInt32Le(req.SchoolId) + chg;
    });
    if (!ok) return TFakeVakriReply::Of("error");
    // Push locks the mutex that WithSchool holds during the callback, so it has to wait until
    // here.
    server.Push(chg);
    return TFakeVakriReply::Of("ok");
  });
}
