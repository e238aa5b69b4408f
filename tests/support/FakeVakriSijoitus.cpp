#include "support/FakeVakriSijoitus.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>

#include "support/FakeCardStore.h"
#include "support/FakeVakriKentat.h"
#include "support/FakeVakriServer.h"

namespace {

QByteArray SijFakeLe32(uint32_t v) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return b;
}

int16_t SijFakeLue16(const QByteArray& p, qsizetype at) {
  if (at + 2 > p.size()) return 0;
  return static_cast<int16_t>(static_cast<uint8_t>(p[at]) | (static_cast<uint8_t>(p[at + 1]) << 8));
}

// A compact integer of a card field (0 for none).
int32_t SijFakeLueCompact(const QByteArray& b) {
  int32_t v = 0;
  for (qsizetype i = b.size() - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[i]);
  if (b.size() == 2) v = static_cast<int16_t>(v);
  return v;
}



// The period's dates that fall on the weekday (1 Monday .. 7 Sunday);
// day 0 is a Saturday.
std::vector<int32_t> SijFakeViikonpaivanPaivat(const std::vector<int32_t>& paivat, int paiva) {
  std::vector<int32_t> out;
  for (int32_t d : paivat)
    if ((d + 5) % 7 + 1 == paiva) out.push_back(d);
  return out;
}

}  // namespace

struct TFakeVakriSijoitus::TTila {
  std::mutex Lukko;
  std::map<QByteArray, std::deque<QByteArray>> Vastaukset;
  std::map<QByteArray, int> Katkaisut;
  uint32_t SeuraavaIdx = 0;
};

TFakeVakriSijoitus::TFakeVakriSijoitus(TFakeVakriServer& Server) : FTila(std::make_shared<TTila>()) {
  for (const QByteArray& komento : {QByteArray("SIJ+"), QByteArray("SIJV")}) {
    std::shared_ptr<TTila> tila = FTila;
    Server.SetHandler(komento, [tila, komento](const TFakeVakriRequest& req, TFakeVakriServer& server) {
      {
        std::lock_guard<std::mutex> hold(tila->Lukko);
        if (tila->Katkaisut[komento] > 0) {
          --tila->Katkaisut[komento];
          TFakeVakriReply r;
          r.Drop = true;
          return r;
        }
        std::deque<QByteArray>& jono = tila->Vastaukset[komento];
        if (!jono.empty()) {
          const QByteArray v = jono.front();
          jono.pop_front();
          return TFakeVakriReply::Of(v);
        }
      }
      const QByteArray& p = req.Payload;
      // Both: object, period, length, weekday, start, grid lessons.
      const uint32_t kohde = FakeVakriReadU32(p, 0);
      const uint32_t jakso = FakeVakriReadU32(p, 4);
      const int kesto = SijFakeLue16(p, 8);
      const int paiva = SijFakeLue16(p, 10);
      const int alkaa = SijFakeLue16(p, 12);
      const auto tunnitLen = static_cast<uint16_t>(SijFakeLue16(p, 14));
      const QByteArray tunnit = p.mid(16, tunnitLen);
      const uint32_t varaus = komento == "SIJV" ? FakeVakriReadU32(p, 16 + tunnitLen) : 0;
      QByteArray chg;
      bool ok = false;
      server.WithSchool(req.SchoolId, [&](TFakeVakriSchool* s) {
        if (!s) return;
        std::map<int32_t, QByteArray> jaksoKentat;
        const auto jk = s->Cards.find(jakso);
        if (jk == s->Cards.end() || !FakeVakriParseCard(jk->second, jaksoKentat)) return;
        std::map<int32_t, QByteArray> f;
        uint32_t idx = kohde;
        if (komento == "SIJ+") {
          const auto c = s->Cards.find(kohde);
          if (c == s->Cards.end() || !FakeVakriParseCard(c->second, f) || SijFakeLueCompact(f[2]) < 30 ||
              SijFakeLueCompact(f[2]) > 38)
            return;
        } else {
          if (s->Cards.find(kohde) == s->Cards.end() || s->Cards.find(varaus) == s->Cards.end()) {
            // Type 1 is the school's own reservation type: no card.
            if (varaus != 1) return;
          }
          // Other commands add cards too: never behind the store's last index.
          tila->SeuraavaIdx = std::max(tila->SeuraavaIdx, s->Cards.empty() ? 1u : s->Cards.rbegin()->first + 1);
          idx = tila->SeuraavaIdx++;
          f[2] = FakeVakriCompactInt(32);
          if (varaus != 1) f[51] = SijFakeLe32(varaus);
          f[101] = QByteArray("\x01\x00", 2) + SijFakeLe32(kohde);
        }
        f[52] = FakeVakriCompactInt(static_cast<int32_t>(jakso));
        f[20] = QByteArray::number(kesto);
        f[75] = FakeVakriCompactInt(paiva);
        f.erase(76);
        f[77] = FakeVakriCompactInt(alkaa);
        f[78] = tunnit.isEmpty() ? QByteArray()
                                 : QByteArray(1, static_cast<char>((tunnit.size() / 4) & 0xFF)) +
                                       QByteArray(1, static_cast<char>(((tunnit.size() / 4) >> 8) & 0xFF)) + tunnit;
        f[72] = FakeVakriPaivatBuf(SijFakeViikonpaivanPaivat(FakeVakriLuePaivat(jaksoKentat[27]), paiva));
        for (auto it = f.begin(); it != f.end();) it = it->second.isEmpty() ? f.erase(it) : std::next(it);
        s->Cards[idx] = fakeserver::BuildRecordCard(static_cast<int32_t>(idx), f);
        const QByteArray record = QByteArray("Y") + s->Cards[idx];
        chg = QByteArray("CHG") + SijFakeLe32(req.SchoolId) + SijFakeLe32(static_cast<uint32_t>(record.size())) + record;
        ok = true;
      });
      if (!ok) return TFakeVakriReply::Of("error");
      server.Push(chg);
      return TFakeVakriReply::Of("ok");
    });
  }
}

TFakeVakriSijoitus::~TFakeVakriSijoitus() = default;

void TFakeVakriSijoitus::Vastaa(const QByteArray& Command, const QByteArray& Reply) {
  std::lock_guard<std::mutex> hold(FTila->Lukko);
  FTila->Vastaukset[Command].push_back(Reply);
}

void TFakeVakriSijoitus::Katkaise(const QByteArray& Command) {
  std::lock_guard<std::mutex> hold(FTila->Lukko);
  ++FTila->Katkaisut[Command];
}
