/*
 * Applies requests that create and edit timetable grids, their days and lessons, and some settings
 * on the school card. PohjaSovita reads the payload through TPohjaLukija and collects its edits in
 * TPohjaMuutos, leaving the stored cards alone. Only when it succeeds does Chg write the collected
 * cards to the school and build the message to push, so a refused request needs no undoing. A
 * reply queued with Vastaa is used up first and skips all of this.
 */
#include "support/FakeVakriPohjat.h"

#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "support/FakeCardStore.h"
#include "support/FakeVakriKentat.h"
#include "support/FakeVakriServer.h"

namespace {

using TPohjaKentat = std::map<int32_t, QByteArray>;

// Low byte first: 258 becomes 02 01 00 00.
QByteArray PohjaLe32(uint32_t v) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return b;
}

QByteArray PohjaLe16(int v) {
  return QByteArray(1, static_cast<char>(v & 0xFF)) + QByteArray(1, static_cast<char>((v >> 8) & 0xFF));
}

// Reads the request's fields in order.
struct TPohjaLukija {
  // A reference, so the payload must outlive the reader. The order of the calls is the wire
  // format: each read starts where the previous one ended.
  const QByteArray& P;
  qsizetype Pos = 0;
  int I16() {
    // A value that does not fit reads as 0 and leaves Pos where it was.
    if (Pos + 2 > P.size()) return 0;
    const auto v = static_cast<int16_t>(static_cast<uint8_t>(P[Pos]) | (static_cast<uint8_t>(P[Pos + 1]) << 8));
    Pos += 2;
    return v;
  }
  uint32_t U32() {
    const uint32_t v = FakeVakriReadU32(P, Pos);
    Pos += 4;
    return v;
  }
  QByteArray Bytes(qsizetype n) {
    const QByteArray b = P.mid(Pos, n);
    Pos += n;
    return b;
  }
  // The length is taken as unsigned, so one above 32767 does not move Pos backwards.
  QByteArray L16() { return Bytes(static_cast<uint16_t>(I16())); }
};

// An object list: a 16-bit count, then each index as a 16-bit length and a
// compact integer.
QByteArray PohjaLista(const std::vector<uint32_t>& l) {
  QByteArray b = PohjaLe16(static_cast<int>(l.size()));
  for (uint32_t v : l) {
    const QByteArray c = FakeVakriCompactInt(static_cast<int32_t>(v));
    b += PohjaLe16(static_cast<int>(c.size())) + c;
  }
  return b;
}

std::vector<uint32_t> PohjaListanIndeksit(const QByteArray& b) {
  std::vector<uint32_t> out;
  // Skips the count and reads to the end of the data instead; an empty field gives an empty list.
  qsizetype pos = 2;
  while (pos + 2 <= b.size()) {
    const int len = static_cast<uint8_t>(b[pos]) | (static_cast<uint8_t>(b[pos + 1]) << 8);
    pos += 2;
    out.push_back(static_cast<uint32_t>(FakeVakriLueKompakti(b.mid(pos, len))));
    pos += len;
  }
  return out;
}

// The changes of one request: cards written back and pushed together.
struct TPohjaMuutos {
  TFakeVakriSchool* S;
  // Holds every card loaded or created during the request, including those only read. Chg stores
  // and pushes them all.
  std::map<uint32_t, TPohjaKentat> Kortit;
  uint32_t Seuraava = 0;

  TPohjaKentat* Kortti(uint32_t Idx) {
    const auto k = Kortit.find(Idx);
    if (k != Kortit.end()) return &k->second;
    const auto c = S->Cards.find(Idx);
    if (c == S->Cards.end()) return nullptr;
    TPohjaKentat f;
    if (!FakeVakriParseCard(c->second, f)) return nullptr;
    return &(Kortit[Idx] = f);
  }
  // Gives -1 when the card is missing or does not parse. A result equal to a real type therefore
  // also proves that Kortti returns a card, and the callers dereference it on that basis.
  int32_t Tyyppi(uint32_t Idx) {
    TPohjaKentat* f = Kortti(Idx);
    return f ? FakeVakriLueKompakti((*f)[2]) : -1;
  }
  uint32_t Uusi(int32_t Tyyppi) {
    // New cards exist only in Kortit until Chg runs, so the stored cards cannot show which indexes
    // are taken. The counter starts once, above the highest stored index, and then runs on by
    // itself; 0 means not started.
    if (Seuraava == 0) Seuraava = S->Cards.empty() ? 1 : S->Cards.rbegin()->first + 1;
    const uint32_t idx = Seuraava++;
    Kortit[idx][2] = FakeVakriCompactInt(Tyyppi);
    return idx;
  }
  // Takes the first card of type 100 in index order. The cards examined on the way are loaded into
  // Kortit as well.
  TPohjaKentat* Koulu() {
    for (const auto& [idx, card] : S->Cards)
      if (Tyyppi(idx) == 100) return Kortti(idx);
    return nullptr;
  }
  // A lesson's times: start, end, duration, weekly hours.
  void Ajat(TPohjaKentat& f, int Alkaa, int Loppuu, const QByteArray& Vvt) {
    f[20] = FakeVakriCompactInt(Alkaa);
    f[21] = FakeVakriCompactInt(Loppuu);
    // The duration is derived, so a lesson from 480 to 525 stores 45.
    f[22] = FakeVakriCompactInt(Loppuu - Alkaa);
    f[24] = Vvt;
  }
  QByteArray Chg(uint32_t KouluId) {
    QByteArray chg = QByteArray("CHG") + PohjaLe32(KouluId);
    for (auto& [idx, f] : Kortit) {
      // An empty value means "remove this field", which also clears the blanks that operator[]
      // leaves when a missing field is read. Fields 100 and 300 are kept even when empty.
      for (auto it = f.begin(); it != f.end();) it = it->second.isEmpty() && it->first != 300 && it->first != 100
                                                          ? f.erase(it)
                                                          : std::next(it);
      S->Cards[idx] = fakeserver::BuildRecordCard(static_cast<int32_t>(idx), f);
      const QByteArray record = QByteArray("Y") + S->Cards[idx];
      chg += PohjaLe32(static_cast<uint32_t>(record.size())) + record;
    }
    return chg;
  }
};

// False when the request names objects the school does not have.
bool PohjaSovita(const QByteArray& Komento, const QByteArray& P, TPohjaMuutos& M) {
  TPohjaLukija r{P};
  if (Komento == "SGR+") {
    const QByteArray nimi = r.L16();
    const int paivia = r.I16(), tunteja = r.I16(), alkaa = r.I16(), kesto = r.I16(), tauko = r.I16();
    const QByteArray vvt = r.Bytes(4);
    // Checked before the first Uusi call; a week has one to seven days, with at least one lesson
    // of positive length.
    if (paivia < 1 || paivia > 7 || tunteja < 1 || kesto < 1) return false;
    const uint32_t grid = M.Uusi(81);
    const uint32_t paiva = M.Uusi(82);
    std::vector<uint32_t> tunnit;
    for (int t = 0; t < tunteja; ++t) {
      const uint32_t idx = M.Uusi(83);
      // Each lesson starts one length and one break after the previous one: with a start of 480,
      // length 45 and break 15, the lessons run 480 to 525, 540 to 585 and so on.
      const int a = alkaa + t * (kesto + tauko);
      M.Ajat(M.Kortit[idx], a, a + kesto, vvt);
      M.Kortit[idx][11] = QByteArray::number(t + 1) + ".";
      tunnit.push_back(idx);
    }
    M.Kortit[paiva][100] = PohjaLista(tunnit);
    M.Kortit[grid][11] = nimi;
    // All days share one day card: a five-day grid lists the same index five times, so a later
    // change to that card's lessons shows on every day.
    M.Kortit[grid][300] = PohjaLista(std::vector<uint32_t>(static_cast<size_t>(paivia), paiva));
    return true;
  }
  if (Komento == "SGT+") {
    const uint32_t paiva = r.U32();
    const int alkaa = r.I16(), loppuu = r.I16(), altAlkaa = r.I16(), altLoppuu = r.I16();
    const QByteArray vvt = r.Bytes(4);
    const uint32_t emo = r.U32();
    // An emo of 0 means no parent; any other value must name an existing lesson.
    if (M.Tyyppi(paiva) != 82 || (emo && M.Tyyppi(emo) != 83)) return false;
    const uint32_t idx = M.Uusi(83);
    // A lesson with a parent takes the second pair of times, and the two cards point at each
    // other: field 31 holds the parent, and the parent's field 30 the new lesson. A later one with
    // the same parent replaces that field 30.
    if (emo) {
      M.Ajat(M.Kortit[idx], altAlkaa, altLoppuu, vvt);
      M.Kortit[idx][31] = PohjaLe32(emo);
      (*M.Kortti(emo))[30] = PohjaLe32(idx);
    } else {
      M.Ajat(M.Kortit[idx], alkaa, loppuu, vvt);
    }
    // With or without a parent, the new lesson is appended to the day's list.
    TPohjaKentat& p = *M.Kortti(paiva);
    std::vector<uint32_t> tunnit = PohjaListanIndeksit(p[100]);
    tunnit.push_back(idx);
    p[100] = PohjaLista(tunnit);
    return true;
  }
  if (Komento == "SGTC") {
    const uint32_t idx = r.U32();
    const int alkaa = r.I16(), loppuu = r.I16();
    const QByteArray vvt = r.Bytes(4);
    if (M.Tyyppi(idx) != 83) return false;
    M.Ajat(*M.Kortti(idx), alkaa, loppuu, vvt);
    return true;
  }
  if (Komento == "SGRC") {
    const uint32_t grid = r.U32();
    const QByteArray nimi = r.L16();
    const QByteArray paivat = r.L16();
    // For minOletus and nro, -2 means leave as it is. A payload that ends early reads as 0, which
    // counts as a given value.
    const int oletus = r.I16(), minOletus = r.I16(), nro = r.I16();
    if (M.Tyyppi(grid) != 81) return false;
    TPohjaKentat& g = *M.Kortti(grid);
    g[11] = nimi;
    // An empty list keeps the grid's present days. Otherwise the plain 4-byte indexes are
    // re-encoded as an object list, with repeated days kept.
    if (!paivat.isEmpty()) {
      std::vector<uint32_t> l;
      for (qsizetype i = 0; i + 4 <= paivat.size(); i += 4) l.push_back(FakeVakriReadU32(paivat, i));
      g[300] = PohjaLista(l);
    }
    // Any value but 1 stores an empty field, which Chg then drops from the card.
    if (minOletus != -2) g[403] = minOletus == 1 ? FakeVakriCompactInt(1) : QByteArray();
    if (nro != -2) g[501] = QByteArray::number(nro);
    // The default grid is recorded on the school card, not on the grid; other values leave the
    // present default in place.
    if (oletus == 1)
      if (TPohjaKentat* k = M.Koulu()) (*k)[220] = FakeVakriCompactInt(static_cast<int32_t>(grid));
    return true;
  }
  if (Komento == "MINS") {
    const QByteArray kestot = r.L16();
    const QByteArray tauot = r.L16();
    const int mins = r.I16();
    TPohjaKentat* k = M.Koulu();
    // The settings belong to the school card, so without one the request is refused.
    if (!k) return false;
    (*k)[402] = FakeVakriCompactInt(mins);
    (*k)[403] = kestot;
    (*k)[404] = tauot;
    return true;
  }
  return false;
}

}  // namespace

struct TFakeVakriPohjat::TTila {
  std::mutex Lukko;
  std::map<QByteArray, std::deque<QByteArray>> Vastaukset;
};

TFakeVakriPohjat::TFakeVakriPohjat(TFakeVakriServer& Server) : FTila(std::make_shared<TTila>()) {
  for (const QByteArray& komento :
       {QByteArray("SGR+"), QByteArray("SGT+"), QByteArray("SGTC"), QByteArray("SGRC"), QByteArray("MINS")}) {
    // Shared ownership keeps the queue alive for the handler after the TFakeVakriPohjat object is
    // gone.
    std::shared_ptr<TTila> tila = FTila;
    Server.SetHandler(komento, [tila, komento](const TFakeVakriRequest& req, TFakeVakriServer& server) {
      {
        std::lock_guard<std::mutex> hold(tila->Lukko);
        std::deque<QByteArray>& jono = tila->Vastaukset[komento];
        if (!jono.empty()) {
          const QByteArray v = jono.front();
          jono.pop_front();
          return TFakeVakriReply::Of(v);
        }
      }
      QByteArray chg;
      server.WithSchool(req.SchoolId, [&](TFakeVakriSchool* s) {
        if (!s) return;
        TPohjaMuutos m{s, {}, 0};
        if (PohjaSovita(komento, req.Payload, m)) chg = m.Chg(req.SchoolId);
      });
      // Chg returns at least its header, so an empty result can only mean that the school was not
      // found or the request was refused.
      if (chg.isEmpty()) return TFakeVakriReply::Of("error");
      server.Push(chg);
      return TFakeVakriReply::Of("ok");
    });
  }
}

TFakeVakriPohjat::~TFakeVakriPohjat() = default;

// Each queued reply answers one request of that command, oldest first, and that request changes no
// cards whatever the reply says.
void TFakeVakriPohjat::Vastaa(const QByteArray& Command, const QByteArray& Reply) {
  std::lock_guard<std::mutex> hold(FTila->Lukko);
  FTila->Vastaukset[Command].push_back(Reply);
}
