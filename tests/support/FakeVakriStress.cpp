#include "support/FakeVakriStress.h"

#include <QByteArray>

#include "support/FakeVakriServer.h"

namespace {

// A 16-bit little-endian integer at Pos; -1 past the end.
int FakeStressI16(const QByteArray& Data, qsizetype Pos) {
  if (Pos + 2 > Data.size()) return -1;
  return static_cast<uint8_t>(Data[Pos]) | (static_cast<uint8_t>(Data[Pos + 1]) << 8);
}

}  // namespace

TFakeVakriStress::TFakeVakriStress(TFakeVakriServer& Server) : FTila(std::make_shared<TTila>()) {
  auto tila = FTila;
  Server.SetHandler("STRS", [tila](const TFakeVakriRequest& r, TFakeVakriServer&) {
    const int julk = FakeStressI16(r.Payload, 0);
    const int kuvaus = FakeStressI16(r.Payload, 2);
    if (julk < 0 || kuvaus < 0 || r.Payload.size() != 4) return TFakeVakriReply::Of("#ERROR");
    std::lock_guard<std::mutex> g(tila->Lock);
    if (!tila->Ok) return TFakeVakriReply::Of("#ERROR");
    const TMuutos m{r.SchoolId, julk != 0, kuvaus != 0};
    tila->Muutokset.push_back(m);
    tila->Koulut[r.SchoolId] = m;
    return TFakeVakriReply::Of("ok");
  });
}

std::vector<TFakeVakriStress::TMuutos> TFakeVakriStress::Muutokset() const {
  std::lock_guard<std::mutex> g(FTila->Lock);
  return FTila->Muutokset;
}

bool TFakeVakriStress::Tila(uint32_t KouluId, TMuutos& Tila) const {
  std::lock_guard<std::mutex> g(FTila->Lock);
  const auto i = FTila->Koulut.find(KouluId);
  if (i == FTila->Koulut.end()) return false;
  Tila = i->second;
  return true;
}

void TFakeVakriStress::SetVastaus(bool Ok) {
  std::lock_guard<std::mutex> g(FTila->Lock);
  FTila->Ok = Ok;
}
