/*
 * Runs the three chart commands in two stages. KkKomento checks a request and collects its new,
 * changed and deleted cards in a TKkMuokkaus; Valmis then applies them to the school and builds
 * the push message from the same cards. The second stage runs only on the answer "ok", so a
 * refused request leaves the school as it was. Parent and child cards name each other, so adding a
 * position or lessons also rewrites the parent's list.
 */
#include "support/FakeVakriKierto.h"

#include <QString>
#include <map>
#include <vector>

#include "support/FakeCardStore.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeVakriKentat.h"
#include "support/FakeVakriServer.h"

namespace fakevakrikierto {

using TKentat = std::map<int32_t, QByteArray>;

// Card fields: 2 the type, 11 the name, 13 the owner (a position's chart, a
// lesson's position) or a chart's positions, 14 a position's lessons or a
// lesson's weekday, 15 a lesson's grid lesson.
constexpr int Kaavio = 86, Positio = 87, Tunti = 88;

// Little-endian and unsigned: bytes 05 01 give 261. A cut field gives 0 and puts Pos past the end,
// where mid() yields nothing and the size check of KIEC fails.
int KkLue16(const QByteArray& P, qsizetype& Pos) {
  if (Pos + 2 > P.size()) {
    Pos = P.size() + 1;
    return 0;
  }
  const int v = static_cast<uint8_t>(P[Pos]) | (static_cast<uint8_t>(P[Pos + 1]) << 8);
  Pos += 2;
  return v;
}

int32_t KkKompakti(const QByteArray& b) { return FakeVakriLueKompakti(b); }

std::vector<uint32_t> KkLista(const QByteArray& b) { return FakeVakriOlioLista(b); }

QByteArray KkListaBuf(const std::vector<uint32_t>& l) { return FakeVakriOlioListaBuf(l); }

class TKkMuokkaus {
 public:
  explicit TKkMuokkaus(TFakeVakriSchool& S) : FS(S) {}
  // Collected fields win over the school's card, so a command sees its own earlier writes. The
  // result is a copy: edits to it count only once passed to Kirjoita.
  TKentat Lue(uint32_t Idx) const {
    if (auto m = FUudet.find(Idx); m != FUudet.end()) return m->second;
    TKentat f;
    if (auto k = FS.Cards.find(Idx); k != FS.Cards.end()) FakeVakriParseCard(k->second, f);
    return f;
  }
  int Tyyppi(uint32_t Idx) const { return KkKompakti(Lue(Idx)[2]); }
  // Walks the school's own cards only; a card collected under a new index is not listed until
  // Valmis has run.
  std::vector<uint32_t> Kaikki(int T) const {
    std::vector<uint32_t> v;
    for (const auto& [idx, kortti] : FS.Cards)
      if (Tyyppi(idx) == T) v.push_back(idx);
    return v;
  }
  // FViime is needed because collected cards are not in FS.Cards yet: with 40 as the highest
  // index, two calls in a row give 41 and 42.
  uint32_t Seuraava() {
    uint32_t m = FViime;
    for (const auto& [idx, kortti] : FS.Cards) m = std::max(m, idx);
    return FViime = m + 1;
  }
  void Kirjoita(uint32_t Idx, TKentat F) { FUudet[Idx] = std::move(F); }
  // Only queued. The card keeps its index until Valmis, so a new lesson cannot be given the number
  // of one that the same request removes.
  void Poista(uint32_t Idx) { FPoistetut.push_back(Idx); }
  // Each record is a 32-bit length, then "Y" and the whole card or "D" and the index. Deletions
  // follow the writes, so an index in both lists ends up gone.
  QByteArray Valmis() {
    QByteArray chg = QByteArray("CHG") + fakeserver::UInt32Le(FS.Id);
    for (const auto& [idx, f] : FUudet) {
      FS.Cards[idx] = fakeserver::BuildRecordCard(static_cast<int32_t>(idx), f);
      const QByteArray tietue = QByteArray("Y") + FS.Cards[idx];
      chg += fakeserver::UInt32Le(static_cast<uint32_t>(tietue.size())) + tietue;
    }
    for (uint32_t idx : FPoistetut) {
      FS.Cards.erase(idx);
      const QByteArray tietue = QByteArray("D") + FakeVakriCompactInt(static_cast<int32_t>(idx));
      chg += fakeserver::UInt32Le(static_cast<uint32_t>(tietue.size())) + tietue;
    }
    return chg;
  }

 private:
  TFakeVakriSchool& FS;
  std::map<uint32_t, TKentat> FUudet;
  std::vector<uint32_t> FPoistetut;
  uint32_t FViime = 0;
};

bool KkNimiVapaa(const TKkMuokkaus& M, const std::vector<uint32_t>& Oliot, const QByteArray& Nimi) {
  for (uint32_t o : Oliot)
    if (M.Lue(o)[11] == Nimi) return false;
  return true;
}

// The reply; the cards go into the school only on "ok".
QByteArray KkKomento(TKkMuokkaus& M, const QByteArray& Komento, const QByteArray& P) {
  qsizetype pos = 0;
  if (Komento == "ADDK") {
    const int n = KkLue16(P, pos);
    const QByteArray nimi = P.mid(pos, n);
    if (nimi.isEmpty() || !KkNimiVapaa(M, M.Kaikki(Kaavio), nimi)) return "error";
    M.Kirjoita(M.Seuraava(), {{2, FakeVakriCompactInt(Kaavio)}, {11, nimi}});
    return "ok";
  }
  if (Komento == "ADDP") {
    const uint32_t kaavio = FakeVakriReadU32(P, 0);
    pos = 4;
    const int n = KkLue16(P, pos);
    const QByteArray nimi = P.mid(pos, n);
    if (M.Tyyppi(kaavio) != Kaavio || nimi.isEmpty()) return "error";
    TKentat k = M.Lue(kaavio);
    // A chart without positions has no field 13, which reads as an empty list.
    std::vector<uint32_t> positiot = KkLista(k[13]);
    if (!KkNimiVapaa(M, positiot, nimi)) return "error";
    const uint32_t idx = M.Seuraava();
    M.Kirjoita(idx, {{2, FakeVakriCompactInt(Positio)}, {11, nimi}, {13, FakeVakriCompactInt(static_cast<int32_t>(kaavio))}});
    positiot.push_back(idx);
    k[13] = KkListaBuf(positiot);
    M.Kirjoita(kaavio, k);
    return "ok";
  }
  // KIEC
  const uint32_t positio = FakeVakriReadU32(P, 0);
  pos = 4;
  const int nPaivat = KkLue16(P, pos);
  const QByteArray paivat = P.mid(pos, nPaivat);
  pos += nPaivat;
  const uint32_t nTunnit = FakeVakriReadU32(P, pos);
  const QByteArray tunnit = P.mid(pos + 4, static_cast<qsizetype>(nTunnit));
  // A weekday takes 2 bytes and a grid lesson 4, so equal counts mean double the bytes: 3 days are
  // 6 bytes against 12. The last test refuses a request that ends before the second block's
  // length.
  if (M.Tyyppi(positio) != Positio || paivat.size() * 2 != tunnit.size() || pos + 4 + tunnit.size() > P.size())
    return "error";
  TKentat p = M.Lue(positio);
  for (uint32_t vanha : KkLista(p[14])) M.Poista(vanha);
  std::vector<uint32_t> uudet;
  // i counts bytes of the weekday block, and the matching grid lesson starts at i * 2: the second
  // pair is read at bytes 2 and 4.
  for (qsizetype i = 0; i + 2 <= paivat.size(); i += 2) {
    qsizetype q = i;
    const int paiva = KkLue16(paivat, q);
    const uint32_t tunti = FakeVakriReadU32(tunnit, i * 2);
    const uint32_t idx = M.Seuraava();
    M.Kirjoita(idx, {{2, FakeVakriCompactInt(Tunti)},
                     {13, FakeVakriCompactInt(static_cast<int32_t>(positio))},
                     {14, FakeVakriCompactInt(paiva)},
                     {15, FakeVakriCompactInt(static_cast<int32_t>(tunti))}});
    uudet.push_back(idx);
  }
  // Two empty blocks are accepted and clear the position; the field is then dropped, not kept as a
  // list of none.
  if (uudet.empty())
    p.erase(14);
  else
    p[14] = KkListaBuf(uudet);
  M.Kirjoita(positio, p);
  return "ok";
}

}  // namespace fakevakrikierto

void AsennaFakeVakriKierto(TFakeVakriServer& Server) {
  for (const char* k : {"ADDK", "ADDP", "KIEC"}) {
    const QByteArray komento(k);
    Server.SetHandler(komento, [komento](const TFakeVakriRequest& req, TFakeVakriServer& server) {
      QByteArray vastaus = "#ERROR unknown school";
      QByteArray chg;
      // When the school is not found, the preset error text stands and chg stays empty, so nothing
      // is pushed.
      server.WithSchool(req.SchoolId, [&](TFakeVakriSchool* s) {
        if (!s) return;
        fakevakrikierto::TKkMuokkaus m(*s);
        vastaus = fakevakrikierto::KkKomento(m, komento, req.Payload);
        if (vastaus == "ok") chg = m.Valmis();
      });
      // The change reaches every session before the answer does.
      if (!chg.isEmpty()) server.Push(chg);
      return TFakeVakriReply::Of(vastaus);
    });
  }
}
