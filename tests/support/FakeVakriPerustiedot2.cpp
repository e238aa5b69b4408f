/*
 * Turns requests that place students in groups, change choosers or add groups and courses into
 * edits of a school's cards. Each command's handler first answers with a queued reply if a test
 * left one; otherwise Sovella reads the payload and edits cards through TMuokkaus, which works on
 * a copy of the school. The handler then encodes the touched cards into one "CHG" message, moves
 * the copy's cards back into the store, pushes the message and answers "ok" or "error". The reply
 * queues are shared between the object and its handlers under a mutex, while cards are reached
 * only inside WithSchool.
 */
#include "support/FakeVakriPerustiedot2.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "support/FakeCardStore.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeVakriKentat.h"
#include "support/FakeVakriServer.h"

namespace {

constexpr int32_t KenttaTyyppi = 2;
constexpr int32_t KenttaTunnistus = 3;
constexpr int32_t KenttaLyhenne = 10;
constexpr int32_t KenttaNimi = 11;
constexpr int32_t KenttaKoodi = 12;
constexpr int32_t KenttaKurssiTyyppi = 14;
constexpr int32_t KenttaLkAste = 15;
constexpr int32_t KenttaVvt = 22;
constexpr int32_t KenttaKurssi = 50;
constexpr int32_t KenttaKorttiNro = 250;
// Students of a group, choosers of a course.
constexpr int32_t KenttaOppilaat = 100;
constexpr int32_t TyyppiRyhma = 10;
// A value of the type field. KenttaKurssi is also 50 but is a field key, so the two constants are
// not interchangeable.
constexpr int32_t TyyppiKurssi = 50;

// The width decides the sign: one byte is read unsigned, two bytes as a signed number, low byte
// first. A single FF gives 255, while FF FF gives -1. An absent field arrives empty and counts as
// 0, which callers take as "no type" or "no course".
int32_t Compact(const QByteArray& b) {
  if (b.isEmpty()) return 0;
  if (b.size() == 1) return static_cast<uint8_t>(b[0]);
  if (b.size() == 2) return static_cast<int16_t>(static_cast<uint8_t>(b[0]) | (static_cast<uint8_t>(b[1]) << 8));
  return static_cast<int32_t>(FakeVakriReadU32(b, 0));
}

// Gives 0 when fewer than two bytes remain; moving the position is left to the caller.
int32_t I16(const QByteArray& p, qsizetype at) {
  if (at + 2 > p.size()) return 0;
  return static_cast<int16_t>(static_cast<uint8_t>(p[at]) | (static_cast<uint8_t>(p[at + 1]) << 8));
}

// Reads a length of Bytes bytes and then that much data, moving pos past both. If the length
// itself does not fit, pos stays put and the result is empty. If the data is cut short, what
// remains is returned but pos still moves by the declared length, so later reads find nothing.
QByteArray Len(const QByteArray& p, qsizetype& pos, int Bytes) {
  if (pos + Bytes > p.size()) return QByteArray();
  // Without the unsigned cast a length above 32767 would turn negative and move pos backwards.
  const qsizetype n = Bytes == 2 ? static_cast<uint16_t>(I16(p, pos)) : FakeVakriReadU32(p, pos);
  const QByteArray out = p.mid(pos + Bytes, n);
  pos += Bytes + n;
  return out;
}

// Splits packed 4-byte indexes; an incomplete tail is dropped, so 10 bytes give two indexes.
std::vector<uint32_t> Indeksit(const QByteArray& b) {
  std::vector<uint32_t> v;
  for (qsizetype i = 0; i + 4 <= b.size(); i += 4) v.push_back(FakeVakriReadU32(b, i));
  return v;
}

std::vector<uint32_t> Lista(const QByteArray& b) { return FakeVakriOlioLista(b); }

QByteArray ListaBuf(const std::vector<uint32_t>& v) { return FakeVakriOlioListaBuf(v); }

// One request applied to a school's cards: the cards changed, by index.
struct TMuokkaus {
  TFakeVakriSchool& Koulu;
  std::map<uint32_t, std::map<int32_t, QByteArray>> Muutetut;

  // Loads a card into Muutetut on first use and returns that working copy, or null when the card
  // is absent or does not parse. A card that is only looked at lands there too, and the handler
  // stores and pushes everything in the map. The pointer survives later insertions, because
  // std::map does not move its elements, but not the card's removal.
  std::map<int32_t, QByteArray>* Kentat(uint32_t Idx) {
    auto it = Muutetut.find(Idx);
    if (it != Muutetut.end()) return &it->second;
    const auto kortti = Koulu.Cards.find(Idx);
    std::map<int32_t, QByteArray> f;
    if (kortti == Koulu.Cards.end() || !FakeVakriParseCard(kortti->second, f)) return nullptr;
    return &Muutetut.emplace(Idx, f).first->second;
  }
  int32_t Tyyppi(uint32_t Idx) {
    auto* f = Kentat(Idx);
    return f ? Compact((*f)[KenttaTyyppi]) : 0;
  }
  std::vector<uint32_t> Oppilaat(uint32_t Idx) {
    auto* f = Kentat(Idx);
    return f ? Lista((*f)[KenttaOppilaat]) : std::vector<uint32_t>();
  }
  // Keeps the existing order and appends only students not yet listed, so 5, 7 plus 7, 9, 9 gives
  // 5, 7, 9.
  void Lisaa(uint32_t Idx, const std::vector<uint32_t>& Uudet) {
    auto* f = Kentat(Idx);
    if (!f) return;
    std::vector<uint32_t> v = Lista((*f)[KenttaOppilaat]);
    for (uint32_t o : Uudet)
      if (std::find(v.begin(), v.end(), o) == v.end()) v.push_back(o);
    (*f)[KenttaOppilaat] = ListaBuf(v);
  }
  // Students who are not in the list are ignored, and the order of the others is kept.
  void Poista(uint32_t Idx, const std::vector<uint32_t>& Pois) {
    auto* f = Kentat(Idx);
    if (!f) return;
    std::vector<uint32_t> v = Lista((*f)[KenttaOppilaat]);
    v.erase(std::remove_if(v.begin(), v.end(),
                           [&Pois](uint32_t o) { return std::find(Pois.begin(), Pois.end(), o) != Pois.end(); }),
            v.end());
    (*f)[KenttaOppilaat] = ListaBuf(v);
  }
  uint32_t KurssiOf(uint32_t Ryhma) {
    auto* f = Kentat(Ryhma);
    return f ? static_cast<uint32_t>(Compact((*f)[KenttaKurssi])) : 0;
  }
  // The course's groups in index order.
  std::vector<uint32_t> Ryhmat(uint32_t Kurssi) {
    // Parses into a local map instead of calling Kentat, so the scan does not mark every card as
    // changed.
    std::vector<uint32_t> v;
    for (const auto& [idx, kortti] : Koulu.Cards) {
      std::map<int32_t, QByteArray> f;
      // Pending edits win over the stored card, so the answer reflects what this request has
      // already done.
      if (auto m = Muutetut.find(idx); m != Muutetut.end())
        f = m->second;
      else if (!FakeVakriParseCard(kortti, f))
        continue;
      if (Compact(f[KenttaTyyppi]) == TyyppiRyhma && static_cast<uint32_t>(Compact(f[KenttaKurssi])) == Kurssi)
        v.push_back(idx);
    }
    return v;
  }
  // One above the highest index in use, or 1 for an empty school. Nothing is reserved: the card
  // must be added with Uusi before the next call, or the same index comes out again.
  uint32_t UusiIdx() {
    uint32_t m = Koulu.Cards.empty() ? 0 : Koulu.Cards.rbegin()->first;
    if (!Muutetut.empty()) m = std::max(m, Muutetut.rbegin()->first);
    return m + 1;
  }
  // Writes to both maps at once: Cards lets UusiIdx and Ryhmat see the new card within the same
  // request, and Muutetut gets it pushed.
  void Uusi(uint32_t Idx, const std::map<int32_t, QByteArray>& f) {
    Koulu.Cards[Idx] = fakeserver::BuildRecordCard(static_cast<int32_t>(Idx), f);
    Muutetut[Idx] = f;
  }
};

}  // namespace

struct TFakeVakriPerustiedot2::TTila {
  std::mutex Lukko;
  std::map<QByteArray, std::deque<QByteArray>> Hylkaykset;
};

namespace {

// Applies the request; false refuses it (nothing is stored then).
bool Sovella(const QByteArray& Cmd, const QByteArray& p, TMuokkaus& m, std::vector<uint32_t>& Poistetut) {
  qsizetype pos = 0;
  if (Cmd == "RVA+") {
    const uint32_t ryhma = FakeVakriReadU32(p, 0);
    pos = 4;
    const std::vector<uint32_t> opp = Indeksit(Len(p, pos, 2));
    // Type 0 means the card could not be loaded or has no type; any other type is accepted as the
    // target.
    if (m.Tyyppi(ryhma) == 0) return false;
    m.Lisaa(ryhma, opp);
    // Placing a student uses up the choice: the student leaves the course's own list on entering
    // the group.
    if (const uint32_t k = m.KurssiOf(ryhma)) m.Poista(k, opp);
    return true;
  }
  if (Cmd == "RVA-") {
    const std::vector<uint32_t> ryhmat = Indeksit(Len(p, pos, 2));
    pos += 4;  // tray
    const QByteArray oppBuf = Len(p, pos, 2);
    // The trailing flag decides whether the removed students return to the course's list; a
    // payload that ends before it means no.
    const bool kurssiin = pos < p.size() && p[pos] == '1';
    for (uint32_t ryhma : ryhmat) {
      // "CLR" stands for everyone in the group. It cannot be mistaken for an index list, whose
      // length is a multiple of four. The list is copied before Poista empties the group, since
      // Lisaa still needs it for the course.
      const std::vector<uint32_t> opp = oppBuf == "CLR" ? m.Oppilaat(ryhma) : Indeksit(oppBuf);
      m.Poista(ryhma, opp);
      if (const uint32_t k = m.KurssiOf(ryhma); k && kurssiin) m.Lisaa(k, opp);
    }
    return true;
  }
  if (Cmd == "KVA+") {
    const uint32_t kurssi = FakeVakriReadU32(p, 0);
    pos = 4;
    const std::vector<uint32_t> opp = Indeksit(Len(p, pos, 2));
    if (m.Tyyppi(kurssi) != TyyppiKurssi) return false;
    m.Lisaa(kurssi, opp);
    return true;
  }
  if (Cmd == "KVA-") {
    const std::vector<uint32_t> kurssit = Indeksit(Len(p, pos, 2));
    const QByteArray oppBuf = Len(p, pos, 2);
    for (uint32_t k : kurssit) m.Poista(k, oppBuf == "CLR" ? m.Oppilaat(k) : Indeksit(oppBuf));
    return true;
  }
  if (Cmd == "RVAM") {
    // Every chooser (or those given) into the course's groups, the
    // smallest group first.
    const uint32_t kurssi = FakeVakriReadU32(p, 0);
    // The student list starts at byte 6, after the 4-byte course index and two bytes that are not
    // read, and its length takes four bytes here.
    pos = 6;
    std::vector<uint32_t> opp = Indeksit(Len(p, pos, 4));
    const std::vector<uint32_t> ryhmat = m.Ryhmat(kurssi);
    if (ryhmat.empty()) return false;
    if (opp.empty()) opp = m.Oppilaat(kurssi);
    for (uint32_t o : opp) {
      uint32_t pienin = ryhmat.front();
      // Sizes are compared again for each student, and a tie goes to the lowest index. With groups
      // of 2 and 3 students, three newcomers go to the first, the first and the second, leaving 4
      // and 4.
      for (uint32_t r : ryhmat)
        if (m.Oppilaat(r).size() < m.Oppilaat(pienin).size()) pienin = r;
      m.Lisaa(pienin, {o});
    }
    m.Poista(kurssi, opp);
    return true;
  }
  if (Cmd == "ADDR") {
    Len(p, pos, 2);  // options ("TP")
    const std::vector<uint32_t> kurssit = Indeksit(Len(p, pos, 2));
    const int32_t lkm = I16(p, pos);
    bool kaikki = true;
    for (uint32_t k : kurssit) {
      auto* kf = m.Kentat(k);
      if (!kf || Compact((*kf)[KenttaTyyppi]) != TyyppiKurssi) return false;
      std::vector<uint32_t> ryhmat = m.Ryhmat(k);
      // A negative lkm adds one group to each course; otherwise it is the total wanted. With two
      // groups and lkm 4, two are added, numbered 3 and 4.
      int lisattavia = lkm < 0 ? 1 : std::max(0, lkm - static_cast<int>(ryhmat.size()));
      for (int n = static_cast<int>(ryhmat.size()) + 1; lisattavia > 0; --lisattavia, ++n) {
        const uint32_t idx = m.UusiIdx();
        m.Uusi(idx, {{KenttaTyyppi, FakeVakriCompactInt(TyyppiRyhma)},
                     {KenttaLyhenne, (*kf)[KenttaTunnistus] + "." + QByteArray::number(n)},
                     {KenttaKurssi, FakeVakriCompactInt(static_cast<int32_t>(k))}});
      }
      // Fewer groups: the last empty ones go; groups with students stay.
      for (int i = static_cast<int>(ryhmat.size()) - 1; lkm >= 0 && i >= 0 && static_cast<int>(ryhmat.size()) > lkm;
           --i) {
        // Going from the end means an erase does not shift the positions still to be visited.
        if (!m.Oppilaat(ryhmat[static_cast<size_t>(i)]).empty()) {
          kaikki = false;
          continue;
        }
        Poistetut.push_back(ryhmat[static_cast<size_t>(i)]);
        ryhmat.erase(ryhmat.begin() + i);
      }
    }
    // Reading the student lists put these groups into Muutetut, so they must leave both maps;
    // otherwise the handler would write them back as changed cards.
    for (uint32_t r : Poistetut) {
      m.Muutetut.erase(r);
      m.Koulu.Cards.erase(r);
    }
    return kaikki;
  }
  if (Cmd == "KUR+") {
    const int32_t kortti = static_cast<int32_t>(FakeVakriReadU32(p, 0));
    pos = 4;
    const QByteArray tunnistus = Len(p, pos, 2);
    const QByteArray nimi = Len(p, pos, 2);
    const QByteArray lyh = Len(p, pos, 2);
    const QByteArray aste = Len(p, pos, 2);
    const QByteArray koodi = Len(p, pos, 2);
    // pos is not moved past these four bytes, which is why the type is read at pos + 4. Both
    // values are stored as the raw bytes received.
    const QByteArray vvt = p.mid(pos, 4);
    const uint32_t tyyppi = FakeVakriReadU32(p, pos + 4);
    // A course identifier must be unique within the school; a second course with the same one is
    // refused before anything is added.
    for (const auto& [idx, c] : m.Koulu.Cards) {
      std::map<int32_t, QByteArray> f;
      if (FakeVakriParseCard(c, f) && Compact(f[KenttaTyyppi]) == TyyppiKurssi && f[KenttaTunnistus] == tunnistus)
        return false;
    }
    std::map<int32_t, QByteArray> f = {{KenttaTyyppi, FakeVakriCompactInt(TyyppiKurssi)},
                                       {KenttaTunnistus, tunnistus},
                                       {KenttaLyhenne, lyh},
                                       {KenttaNimi, nimi},
                                       {KenttaKoodi, koodi},
                                       {KenttaLkAste, aste},
                                       {KenttaVvt, vvt}};
    // Zero means not given, and the field is then left out of the card.
    if (tyyppi) f[KenttaKurssiTyyppi] = p.mid(pos + 4, 4);
    if (kortti) f[KenttaKorttiNro] = FakeVakriCompactInt(kortti);
    m.Uusi(m.UusiIdx(), f);
    return true;
  }
  return false;
}

}  // namespace

TFakeVakriPerustiedot2::TFakeVakriPerustiedot2(TFakeVakriServer& Server) : FTila(std::make_shared<TTila>()) {
  for (const QByteArray& komento : Komennot()) {
    // The handler holds its own reference to the state and does not capture this, so it keeps
    // working after the object is destroyed.
    std::shared_ptr<TTila> tila = FTila;
    Server.SetHandler(komento, [tila, komento](const TFakeVakriRequest& req, TFakeVakriServer& server) {
      {
        // The lock covers only the queue and is released before the school is touched. A queued
        // reply returns from here, so the request is never applied.
        std::lock_guard<std::mutex> hold(tila->Lukko);
        std::deque<QByteArray>& jono = tila->Hylkaykset[komento];
        if (!jono.empty()) {
          const QByteArray vastaus = jono.front();
          jono.pop_front();
          return TFakeVakriReply::Of(vastaus);
        }
      }
      bool ok = false;
      QByteArray chg;
      server.WithSchool(req.SchoolId, [&](TFakeVakriSchool* s) {
        if (!s) return;
        // Applied to a copy: a refused request leaves the store as it was.
        TFakeVakriSchool kopio = *s;
        TMuokkaus m{kopio, {}};
        std::vector<uint32_t> poistetut;
        ok = Sovella(komento, req.Payload, m, poistetut);
        if (komento == "ADDR" && !ok) {
          // Groups that could go went; the rest stay and the reply refuses.
        } else if (!ok) {
          return;
        }
        // After the school id each record has a 4-byte length that includes its leading letter:
        // "Y" and the whole card for a change, "D" and the index for a removal.
        chg = QByteArray("CHG") + fakeserver::UInt32Le(req.SchoolId);
        for (const auto& [idx, f] : m.Muutetut) {
          kopio.Cards[idx] = fakeserver::BuildRecordCard(static_cast<int32_t>(idx), f);
          const QByteArray tietue = QByteArray("Y") + kopio.Cards[idx];
          chg += fakeserver::UInt32Le(static_cast<uint32_t>(tietue.size())) + tietue;
        }
        for (uint32_t idx : poistetut) {
          const QByteArray tietue = QByteArray("D") + FakeVakriCompactInt(static_cast<int32_t>(idx));
          chg += fakeserver::UInt32Le(static_cast<uint32_t>(tietue.size())) + tietue;
        }
        // A request that touched no card, such as "RVA-" with an empty group list, still answers
        // "ok" but pushes nothing.
        if (m.Muutetut.empty() && poistetut.empty()) chg.clear();
        s->Cards = std::move(kopio.Cards);
      });
      if (!chg.isEmpty()) server.Push(chg);
      return TFakeVakriReply::Of(ok ? QByteArray("ok") : QByteArray("error"));
    });
  }
}

TFakeVakriPerustiedot2::~TFakeVakriPerustiedot2() = default;

// Replies queue up per command, so two calls refuse the next two requests. A command outside
// Komennot is stored but never looked up.
void TFakeVakriPerustiedot2::Hylkaa(const QByteArray& Command, const QByteArray& Reply) {
  std::lock_guard<std::mutex> hold(FTila->Lukko);
  FTila->Hylkaykset[Command].push_back(Reply);
}

QList<QByteArray> TFakeVakriPerustiedot2::Komennot() { return {"RVA+", "RVA-", "RVAM", "KVA+", "KVA-", "ADDR", "KUR+"}; }
