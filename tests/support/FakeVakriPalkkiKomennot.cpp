#include "support/FakeVakriPalkkiKomennot.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "Utils/murto.h"
#include "support/FakeCardStore.h"
#include "support/FakeVakriKentat.h"
#include "support/FakeVakriServer.h"

namespace fakepalkkikomennot {

using TKentat = std::map<int32_t, QByteArray>;

QByteArray PkLe32(uint32_t v) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return b;
}

QByteArray PkLe16(int v) {
  return QByteArray(1, static_cast<char>(v & 0xFF)) + QByteArray(1, static_cast<char>((v >> 8) & 0xFF));
}

// A reader of a request's fields; reads past the end give zeros and empty
// fields, and mark the request as cut.
struct TPkLukija {
  const QByteArray& P;
  qsizetype Pos = 0;
  bool Vajaa = false;
  explicit TPkLukija(const QByteArray& Payload) : P(Payload) {}
  QByteArray Tavut(qsizetype n) {
    if (n < 0 || Pos + n > P.size()) {
      Vajaa = true;
      Pos = P.size();
      return QByteArray();
    }
    const QByteArray b = P.mid(Pos, n);
    Pos += n;
    return b;
  }
  uint32_t U32() {
    const QByteArray b = Tavut(4);
    return b.size() == 4 ? FakeVakriReadU32(b, 0) : 0;
  }
  int I16() {
    const QByteArray b = Tavut(2);
    return b.size() == 2 ? static_cast<int16_t>(static_cast<uint8_t>(b[0]) | (static_cast<uint8_t>(b[1]) << 8)) : 0;
  }
  uint8_t Tavu() {
    const QByteArray b = Tavut(1);
    return b.isEmpty() ? 0 : static_cast<uint8_t>(b[0]);
  }
  QByteArray L16() { return Tavut(static_cast<uint16_t>(I16())); }
  QByteArray L32() { return Tavut(static_cast<qsizetype>(U32())); }
  std::vector<uint32_t> Indeksit(int Lkm) {
    std::vector<uint32_t> out;
    for (int i = 0; i < Lkm && !Vajaa; ++i) out.push_back(U32());
    return out;
  }
};

std::vector<uint32_t> PkIndeksiLista(const QByteArray& b) {
  std::vector<uint32_t> out;
  for (qsizetype i = 0; i + 4 <= b.size(); i += 4) out.push_back(FakeVakriReadU32(b, i));
  return out;
}

// An object list of a card: a 16-bit count, then each index as a compact
// integer with a 16-bit length.
std::vector<uint32_t> PkLueOliot(const QByteArray& b) {
  std::vector<uint32_t> out;
  TPkLukija r(b);
  const int n = r.I16();
  for (int i = 0; i < n && !r.Vajaa; ++i) {
    const QByteArray idx = r.L16();
    out.push_back(static_cast<uint32_t>(FakeVakriLueKompakti(idx)));
  }
  return out;
}

QByteArray PkKirjoitaOliot(const std::vector<uint32_t>& oliot) {
  QByteArray b = PkLe16(static_cast<int>(oliot.size()));
  for (uint32_t o : oliot) {
    const QByteArray idx = FakeVakriCompactInt(static_cast<int32_t>(o));
    b += PkLe16(static_cast<int>(idx.size())) + idx;
  }
  return b;
}



// The changes of one request to one school: cards read once, written and
// pushed together.
class TPkMuutokset {
 public:
  explicit TPkMuutokset(TFakeVakriSchool& School) : FSchool(School) {}

  TKentat* Kentat(uint32_t Idx) {
    if (Idx == 0) return nullptr;
    const auto found = FMuuttuneet.find(Idx);
    if (found != FMuuttuneet.end()) return &found->second;
    const auto card = FSchool.Cards.find(Idx);
    TKentat f;
    if (card == FSchool.Cards.end() || !FakeVakriParseCard(card->second, f)) return nullptr;
    return &FMuuttuneet.emplace(Idx, f).first->second;
  }
  // A card read without marking it changed.
  TKentat Lue(uint32_t Idx) const {
    const auto found = FMuuttuneet.find(Idx);
    if (found != FMuuttuneet.end()) return found->second;
    TKentat f;
    const auto card = FSchool.Cards.find(Idx);
    if (card != FSchool.Cards.end()) FakeVakriParseCard(card->second, f);
    return f;
  }
  int32_t Tyyppi(uint32_t Idx) const {
    TKentat f = Lue(Idx);
    return f.empty() ? -1 : FakeVakriLueKompakti(f[2]);
  }
  bool OnPalkki(uint32_t Idx) const {
    const int32_t t = Tyyppi(Idx);
    return t >= 30 && t <= 38;
  }
  uint32_t Uusi(const TKentat& Kentat) {
    uint32_t idx = FSchool.Cards.empty() ? 1 : FSchool.Cards.rbegin()->first + 1;
    if (!FMuuttuneet.empty()) idx = std::max(idx, FMuuttuneet.rbegin()->first + 1);
    FMuuttuneet[idx] = Kentat;
    return idx;
  }
  void Poista(uint32_t Idx) {
    FMuuttuneet.erase(Idx);
    if (FSchool.Cards.erase(Idx) > 0) FPoistetut.push_back(Idx);
  }
  // The cards of the school as they stand in this request.
  template <class F>
  void KaikkiKortit(F&& Teko) const {
    for (const auto& [idx, card] : FSchool.Cards) {
      if (FMuuttuneet.count(idx)) continue;
      TKentat f;
      if (FakeVakriParseCard(card, f)) Teko(idx, f);
    }
    for (const auto& [idx, f] : FMuuttuneet) Teko(idx, f);
  }
  // Another group of the same kind, course, abbreviation, code and
  // students, 0 for none.
  uint32_t Identtinen(const TKentat& Ryhma, uint32_t Paitsi) const {
    uint32_t loytyi = 0;
    const auto arvo = [](const TKentat& f, int32_t k) { return f.count(k) ? f.at(k) : QByteArray(); };
    KaikkiKortit([&](uint32_t idx, const TKentat& f) {
      if (loytyi || idx == Paitsi) return;
      for (int32_t k : {2, 10, 15, 50, 100})
        if (arvo(f, k) != arvo(Ryhma, k)) return;
      loytyi = idx;
    });
    return loytyi;
  }
  int RyhmanPalkkeja(uint32_t Ryhma) const {
    int n = 0;
    KaikkiKortit([&](uint32_t, const TKentat& f) {
      const auto t = f.find(2);
      const int32_t tyyppi = t == f.end() ? -1 : FakeVakriLueKompakti(t->second);
      const auto g = f.find(53);
      if (tyyppi >= 30 && tyyppi <= 38 && g != f.end() && static_cast<uint32_t>(FakeVakriLueKompakti(g->second)) == Ryhma)
        ++n;
    });
    return n;
  }
  static void Aseta(TKentat& f, int32_t Kentta, const QByteArray& Arvo) {
    if (Arvo.isEmpty())
      f.erase(Kentta);
    else
      f[Kentta] = Arvo;
  }

  // The chain of a bar, head first.
  std::vector<uint32_t> Ketju(uint32_t Palkki) const {
    std::set<uint32_t> nahty{Palkki};
    uint32_t paa = Palkki;
    for (;;) {
      const auto edellinen = static_cast<uint32_t>(FakeVakriLueKompakti(Lue(paa)[55]));
      if (edellinen == 0 || !nahty.insert(edellinen).second) break;
      paa = edellinen;
    }
    std::vector<uint32_t> out;
    nahty.clear();
    for (uint32_t p = paa; p != 0 && nahty.insert(p).second;)
      out.push_back(p), p = static_cast<uint32_t>(FakeVakriLueKompakti(Lue(p)[56]));
    return out;
  }
  // Links the bars into one chain in this order.
  void Linkita(const std::vector<uint32_t>& Palkit) {
    for (size_t i = 0; i < Palkit.size(); ++i) {
      TKentat* f = Kentat(Palkit[i]);
      if (!f) continue;
      Aseta(*f, 55, i > 0 ? FakeVakriCompactInt(static_cast<int32_t>(Palkit[i - 1])) : QByteArray());
      Aseta(*f, 56, i + 1 < Palkit.size() ? FakeVakriCompactInt(static_cast<int32_t>(Palkit[i + 1])) : QByteArray());
    }
  }
  // Takes the bars out of their chains; the rest of each chain stays linked.
  void Irrota(const std::vector<uint32_t>& Palkit) {
    const std::set<uint32_t> pois(Palkit.begin(), Palkit.end());
    std::set<uint32_t> kasitelty;
    for (uint32_t p : Palkit) {
      if (kasitelty.count(p)) continue;
      std::vector<uint32_t> jaa;
      for (uint32_t q : Ketju(p)) {
        kasitelty.insert(q);
        if (!pois.count(q)) jaa.push_back(q);
      }
      Linkita(jaa);
    }
    for (uint32_t p : Palkit) Linkita({p});
  }
  static uint32_t Olio(const TKentat& f, int32_t Kentta) {
    const auto it = f.find(Kentta);
    return it == f.end() ? 0 : static_cast<uint32_t>(FakeVakriLueKompakti(it->second));
  }
  // The tray bar's name, lead number and tray placements pass from its old
  // head to its new one.
  void SiirraPaa(uint32_t Vanha, uint32_t Uusi) {
    if (Vanha == Uusi || !Kentat(Vanha) || !Kentat(Uusi)) return;
    TKentat* v = Kentat(Vanha);
    TKentat* u = Kentat(Uusi);
    for (int32_t k : {12, 13}) {
      Aseta(*u, k, v->count(k) ? v->at(k) : QByteArray());
      v->erase(k);
    }
    std::vector<uint32_t> sijoitukset;
    KaikkiKortit([&](uint32_t idx, const TKentat& f) {
      if (Olio(f, 121) == Vanha) sijoitukset.push_back(idx);
    });
    for (uint32_t s : sijoitukset) (*Kentat(s))[121] = FakeVakriCompactInt(static_cast<int32_t>(Uusi));
  }
  // Takes the bars out of their chains; where a head leaves, the first bar
  // that stays heads the rest.
  void OtaKetjusta(const std::vector<uint32_t>& Palkit) {
    const std::set<uint32_t> pois(Palkit.begin(), Palkit.end());
    std::set<uint32_t> kasitelty;
    for (uint32_t p : Palkit) {
      if (kasitelty.count(p)) continue;
      const std::vector<uint32_t> ketju = Ketju(p);
      kasitelty.insert(ketju.begin(), ketju.end());
      const auto jaa = std::find_if(ketju.begin(), ketju.end(), [&](uint32_t q) { return !pois.count(q); });
      if (pois.count(ketju.front()) && jaa != ketju.end()) SiirraPaa(ketju.front(), *jaa);
    }
    Irrota(Palkit);
  }
  // The tray placements of bars no longer in a tray go.
  void PoistaTarjotinSijoitukset(const std::vector<uint32_t>& Palkit) {
    const std::set<uint32_t> palkit(Palkit.begin(), Palkit.end());
    std::vector<uint32_t> pois;
    KaikkiKortit([&](uint32_t idx, const TKentat& f) {
      if (FakeVakriLueKompakti(f.count(2) ? f.at(2) : QByteArray()) == 37 && palkit.count(Olio(f, 121)))
        pois.push_back(idx);
    });
    for (uint32_t s : pois) Poista(s);
  }
  // The highest lead number of the tray's bars.
  int SuurinJohtoNumero(uint32_t Tarjotin) const {
    int suurin = 0;
    KaikkiKortit([&](uint32_t, const TKentat& f) {
      const auto n = f.find(13);
      if (Olio(f, 90) == Tarjotin && n != f.end()) suurin = std::max(suurin, n->second.toInt());
    });
    return suurin;
  }

  // The "CHG" message of the changes; empty when nothing changed.
  QByteArray Kirjoita(uint32_t KouluId) {
    if (FMuuttuneet.empty() && FPoistetut.empty()) return QByteArray();
    QByteArray chg = QByteArray("CHG") + PkLe32(KouluId);
    for (auto& [idx, f] : FMuuttuneet) {
      for (auto it = f.begin(); it != f.end();) it = it->second.isEmpty() ? f.erase(it) : std::next(it);
      FSchool.Cards[idx] = fakeserver::BuildRecordCard(static_cast<int32_t>(idx), f);
      const QByteArray record = QByteArray("Y") + FSchool.Cards[idx];
      chg += PkLe32(static_cast<uint32_t>(record.size())) + record;
    }
    for (uint32_t idx : FPoistetut) {
      const QByteArray record = QByteArray("D") + FakeVakriCompactInt(static_cast<int32_t>(idx));
      chg += PkLe32(static_cast<uint32_t>(record.size())) + record;
    }
    return chg;
  }

 private:
  TFakeVakriSchool& FSchool;
  std::map<uint32_t, TKentat> FMuuttuneet;
  std::vector<uint32_t> FPoistetut;
};

// The refusal text of a request, empty when it was applied.
using TPkKasittelija = QByteArray (*)(const TFakeVakriRequest&, TPkMuutokset&, QByteArray& Vastaus);

QByteArray PkYhdista(const TFakeVakriRequest& req, TPkMuutokset& m, QByteArray&) {
  TPkLukija r(req.Payload);
  r.Tavu();
  const int n = r.I16();
  const std::vector<uint32_t> palkit = r.Indeksit(n);
  if (r.Vajaa || n < 2) return "Yhdistett\xe4vi\xe4 palkkeja on oltava v\xe4hint\xe4\xe4n kaksi";
  std::vector<uint32_t> ketju;
  std::set<uint32_t> mukana;
  for (uint32_t p : palkit) {
    if (!m.OnPalkki(p)) return "Palkkia ei l\xf6ydy";
    if (mukana.count(p)) continue;
    for (uint32_t q : m.Ketju(p))
      if (mukana.insert(q).second) ketju.push_back(q);
  }
  if (ketju.size() == m.Ketju(palkit.front()).size()) return "Palkit ovat jo samassa ketjussa";
  m.Linkita(ketju);
  return QByteArray();
}

QByteArray PkErotaRyhmia(const TFakeVakriRequest& req, TPkMuutokset& m, QByteArray&) {
  TPkLukija r(req.Payload);
  const int n = r.I16();
  const bool yhd = r.L16() == "YHD";
  const std::vector<uint32_t> palkit = r.Indeksit(n);
  if (r.Vajaa || n < 1) return "Irrotettavia palkkeja ei ole";
  for (uint32_t p : palkit)
    if (!m.OnPalkki(p)) return "Palkkia ei l\xf6ydy";
  m.Irrota(palkit);
  if (yhd) m.Linkita(palkit);
  return QByteArray();
}

QByteArray PkErotaLuokkia(const TFakeVakriRequest& req, TPkMuutokset& m, QByteArray&) {
  TPkLukija r(req.Payload);
  const int n = r.I16();
  const bool yhd = r.L16() == "YHD";
  const uint32_t palkki = r.U32();
  const std::vector<uint32_t> luokat = r.Indeksit(n);
  if (r.Vajaa || !m.OnPalkki(palkki)) return "Palkkia ei l\xf6ydy";
  const std::set<uint32_t> lk(luokat.begin(), luokat.end());
  std::vector<uint32_t> irrotettavat;
  for (uint32_t p : m.Ketju(palkki))
    if (lk.count(static_cast<uint32_t>(FakeVakriLueKompakti(m.Lue(p)[53])))) irrotettavat.push_back(p);
  if (irrotettavat.empty()) return "Luokkia ei l\xf6ydy palkista";
  m.Irrota(irrotettavat);
  if (yhd) m.Linkita(irrotettavat);
  return QByteArray();
}

QByteArray PkErotaOppilaita(const TFakeVakriRequest& req, TPkMuutokset& m, QByteArray&) {
  TPkLukija r(req.Payload);
  const uint32_t palkki = r.U32();
  const std::vector<uint32_t> oppilaat = PkIndeksiLista(r.L16());
  const QByteArray tunnus1 = r.L16();
  const QByteArray tunnus2 = r.L16();
  if (r.Vajaa || !m.OnPalkki(palkki)) return "Palkkia ei l\xf6ydy";
  const std::set<uint32_t> siirtyvat(oppilaat.begin(), oppilaat.end());
  // Every bar of the chain: its group G splits into the group that stays
  // (K) and the one that leaves (E), each an existing identical group where
  // the school has one; the bar takes K, a new bar of E joins the chain of
  // new bars. So a request for each bar of a group ends in the same two
  // groups.
  std::vector<uint32_t> uudet;
  std::vector<uint32_t> siirretyt;
  for (uint32_t b : m.Ketju(palkki)) {
    const auto g = static_cast<uint32_t>(FakeVakriLueKompakti(m.Lue(b)[53]));
    const TKentat gf = m.Lue(g);
    if (gf.empty()) continue;
    std::vector<uint32_t> jaavat;
    std::vector<uint32_t> lahtevat;
    for (uint32_t o : PkLueOliot(gf.count(100) ? gf.at(100) : QByteArray()))
      (siirtyvat.count(o) ? lahtevat : jaavat).push_back(o);
    if (lahtevat.empty()) continue;
    if (jaavat.empty()) {
      // The whole group leaves: the bar keeps it under the new code.
      if (tunnus2 != "SAMA") TPkMuutokset::Aseta(*m.Kentat(g), 15, tunnus2);
      siirretyt.push_back(b);
      continue;
    }
    TKentat k = gf;
    k[100] = PkKirjoitaOliot(jaavat);
    if (tunnus1 != "SAMA") TPkMuutokset::Aseta(k, 15, tunnus1);
    TKentat e = gf;
    e[100] = PkKirjoitaOliot(lahtevat);
    if (tunnus2 != "SAMA") TPkMuutokset::Aseta(e, 15, tunnus2);
    for (TKentat* f : {&k, &e}) f->erase(999);
    uint32_t eIdx = m.Identtinen(e, g);
    if (!eIdx) eIdx = m.Uusi(e);
    const bool muitaPalkkeja = m.RyhmanPalkkeja(g) > 1;
    uint32_t kIdx = m.Identtinen(k, g);
    if (!kIdx && !muitaPalkkeja) {
      // G's last bar: G itself is what stays.
      *m.Kentat(g) = k;
      kIdx = g;
    }
    if (!kIdx) kIdx = m.Uusi(k);
    TKentat uusiPalkki = m.Lue(b);
    uusiPalkki[53] = FakeVakriCompactInt(static_cast<int32_t>(eIdx));
    for (int32_t kentta : {55, 56, 999}) uusiPalkki.erase(kentta);
    uudet.push_back(m.Uusi(uusiPalkki));
    (*m.Kentat(b))[53] = FakeVakriCompactInt(static_cast<int32_t>(kIdx));
    if (kIdx != g && !muitaPalkkeja) m.Poista(g);
  }
  if (uudet.empty() && siirretyt.empty()) return "Opiskelijoita ei l\xf6ydy ryhm\xe4st\xe4";
  if (!siirretyt.empty() && !uudet.empty()) {
    m.Irrota(siirretyt);
    m.Linkita(siirretyt);
  }
  m.Linkita(uudet);
  return QByteArray();
}

// Bars into a course tray: the bar and the bars after it in its chain, as
// many as asked (0, or as many as the chain has: the whole chain), leave
// their chain. With a parent bar they join its chain before the bar of the
// join position (none: at the end); without one they are a tray bar of
// their own, numbered after the tray's highest lead number and named as
// asked.
QByteArray PkTarjottimeen(const TFakeVakriRequest& req, TPkMuutokset& m, QByteArray&) {
  TPkLukija r(req.Payload);
  const uint32_t tarjotin = r.U32();
  const uint32_t palkki = r.U32();
  const uint32_t emo = r.U32();
  const uint32_t kohta = r.U32();
  const int lkm = r.I16();
  const QByteArray nimi = r.L16();
  if (r.Vajaa || m.Tyyppi(tarjotin) != 70 || !m.OnPalkki(palkki) || (emo != 0 && !m.OnPalkki(emo)))
    return "Palkkia tai tarjotinta ei l\xf6ydy";
  const QByteArray tarjotinKentta = FakeVakriCompactInt(static_cast<int32_t>(tarjotin));
  const std::vector<uint32_t> lahde = m.Ketju(palkki);
  std::vector<uint32_t> siirto = lahde;
  if (lkm > 0 && static_cast<size_t>(lkm) < lahde.size()) {
    const auto alku = std::find(lahde.begin(), lahde.end(), palkki);
    siirto.assign(alku, alku + std::min<std::ptrdiff_t>(lkm, lahde.end() - alku));
  }
  const std::set<uint32_t> siirrettavat(siirto.begin(), siirto.end());
  if (emo != 0 && siirrettavat.count(emo)) return "Palkki on jo tarjotinpalkissa";
  const bool kokonaan = siirto.size() == lahde.size();
  // A tray bar of the tray made a tray bar of its own again: it already is.
  if (emo == 0 && kokonaan && TPkMuutokset::Olio(m.Lue(lahde.front()), 90) == tarjotin &&
      !m.Lue(lahde.front())[13].isEmpty())
    return QByteArray();
  m.OtaKetjusta(siirto);
  if (kokonaan) m.PoistaTarjotinSijoitukset(siirto);
  for (uint32_t p : siirto) {
    TKentat* f = m.Kentat(p);
    (*f)[90] = tarjotinKentta;
    for (int32_t k : {12, 13}) f->erase(k);
  }
  if (emo != 0) {
    std::vector<uint32_t> yhdessa = m.Ketju(emo);
    const uint32_t paa = yhdessa.front();
    auto paikka = std::find(yhdessa.begin(), yhdessa.end(), kohta);
    yhdessa.insert(paikka, siirto.begin(), siirto.end());
    m.Linkita(yhdessa);
    m.SiirraPaa(paa, yhdessa.front());
    return QByteArray();
  }
  const int suurin = m.SuurinJohtoNumero(tarjotin);
  m.Linkita(siirto);
  TKentat* paa = m.Kentat(siirto.front());
  (*paa)[13] = QByteArray::number(suurin + 1);
  TPkMuutokset::Aseta(*paa, 12, nimi);
  return QByteArray();
}

// Out of the course tray by kind: 0 the bar alone out of its tray bar, 1 the
// bar's whole chain as one, 2 the whole tray bar taken apart into lone bars.
QByteArray PkTarjottimesta(const TFakeVakriRequest& req, TPkMuutokset& m, QByteArray&) {
  TPkLukija r(req.Payload);
  const uint32_t palkki = r.U32();
  const int tyyppi = r.I16();
  if (r.Vajaa || !m.OnPalkki(palkki)) return "Palkkia ei l\xf6ydy";
  // A virtual placement is the tray bar's placement: it goes.
  if (m.Tyyppi(palkki) == 37) {
    m.Poista(palkki);
    return QByteArray();
  }
  const std::vector<uint32_t> pois = tyyppi == 0 ? std::vector<uint32_t>{palkki} : m.Ketju(palkki);
  if (tyyppi == 0) m.OtaKetjusta(pois);
  if (tyyppi == 2) m.Irrota(pois);
  m.PoistaTarjotinSijoitukset(pois);
  for (uint32_t p : pois)
    for (int32_t k : {90, 12, 13}) m.Kentat(p)->erase(k);
  return QByteArray();
}

QByteArray PkSiirra(const TFakeVakriRequest& req, TPkMuutokset& m, QByteArray& Vastaus) {
  TPkLukija r(req.Payload);
  const std::vector<uint32_t> palkit = PkIndeksiLista(r.L32());
  const uint32_t jakso = r.U32();
  r.L16();  // overlaps allowed
  r.L16();  // all
  r.L16();  // user
  const bool sijoittamattomiin = r.L16() == "-1";
  if (r.Vajaa || (jakso != 0 && m.Tyyppi(jakso) != 61)) return "Jaksoa ei l\xf6ydy";
  const std::vector<int32_t> jaksonPaivat = FakeVakriLuePaivat(m.Lue(jakso)[27]);
  for (uint32_t p : palkit) {
    TKentat* f = m.Kentat(p);
    if (!f || !m.OnPalkki(p)) continue;
    TPkMuutokset::Aseta(*f, 52, jakso ? FakeVakriCompactInt(static_cast<int32_t>(jakso)) : QByteArray());
    const int32_t paiva = FakeVakriLueKompakti((*f)[75]);
    if (sijoittamattomiin || jakso == 0 || paiva <= 0) {
      for (int32_t k : {72, 75, 76, 77, 78}) f->erase(k);
    } else {
      std::vector<int32_t> paivat;
      for (int32_t d : jaksonPaivat)
        if ((d + 5) % 7 + 1 == paiva) paivat.push_back(d);
      TPkMuutokset::Aseta(*f, 72, FakeVakriPaivatBuf(paivat));
    }
  }
  Vastaus = QByteArray();
  return QByteArray();
}

// A tray bar, its whole chain, changes course tray (0: out of every tray).
// A lead number the new tray already has gives way to the next free one.
QByteArray PkVaihdaTarjotin(const TFakeVakriRequest& req, TPkMuutokset& m, QByteArray&) {
  TPkLukija r(req.Payload);
  const uint32_t palkki = r.U32();
  const uint32_t tarjotin = r.U32();
  if (r.Vajaa || !m.OnPalkki(palkki) || (tarjotin != 0 && m.Tyyppi(tarjotin) != 70))
    return "Palkkia tai tarjotinta ei l\xf6ydy";
  const std::vector<uint32_t> ketju = m.Ketju(palkki);
  if (tarjotin == 0) {
    m.PoistaTarjotinSijoitukset(ketju);
    for (uint32_t p : ketju)
      for (int32_t k : {90, 12, 13}) m.Kentat(p)->erase(k);
    return QByteArray();
  }
  const std::set<uint32_t> omat(ketju.begin(), ketju.end());
  const QByteArray numero = m.Lue(ketju.front())[13];
  bool varattu = false;
  m.KaikkiKortit([&](uint32_t idx, const TKentat& f) {
    const auto n = f.find(13);
    if (!omat.count(idx) && TPkMuutokset::Olio(f, 90) == tarjotin && n != f.end() && n->second == numero)
      varattu = true;
  });
  const int suurin = m.SuurinJohtoNumero(tarjotin);
  for (uint32_t p : ketju) (*m.Kentat(p))[90] = FakeVakriCompactInt(static_cast<int32_t>(tarjotin));
  if (varattu || numero.isEmpty()) (*m.Kentat(ketju.front()))[13] = QByteArray::number(suurin + 1);
  return QByteArray();
}

// Two tray bars change places: they swap lead numbers.
QByteArray PkVaihdaJarjestys(const TFakeVakriRequest& req, TPkMuutokset& m, QByteArray&) {
  TPkLukija r(req.Payload);
  const uint32_t a = r.U32();
  const uint32_t b = r.U32();
  if (r.Vajaa || !m.OnPalkki(a) || !m.OnPalkki(b)) return "Palkkia ei l\xf6ydy";
  const uint32_t paaA = m.Ketju(a).front();
  const uint32_t paaB = m.Ketju(b).front();
  if (paaA == paaB || !TPkMuutokset::Olio(m.Lue(paaA), 90) || !TPkMuutokset::Olio(m.Lue(paaB), 90))
    return "Palkit eiv\xe4t ole kahdessa tarjotinpalkissa";
  const QByteArray nroA = m.Lue(paaA)[13];
  TPkMuutokset::Aseta(*m.Kentat(paaA), 13, m.Lue(paaB)[13]);
  TPkMuutokset::Aseta(*m.Kentat(paaB), 13, nroA);
  return QByteArray();
}

// The groups of each listed bar's chain in order: 1 by abbreviation, 20 by
// course type, 21 by placement type, any other by the group's abbreviation
// and identifier; equal ones keep their order.
QByteArray PkJarjestaRyhmat(const TFakeVakriRequest& req, TPkMuutokset& m, QByteArray&) {
  TPkLukija r(req.Payload);
  const std::vector<uint32_t> palkit = PkIndeksiLista(r.L32());
  const int tapa = r.I16();
  if (r.Vajaa || palkit.empty()) return "Palkkeja ei ole";
  const auto teksti = [](const TKentat& f, int32_t k) { return f.count(k) ? QString::fromUtf8(f.at(k)) : QString(); };
  const auto avain = [&](uint32_t p) {
    const TKentat pf = m.Lue(p);
    const TKentat g = m.Lue(TPkMuutokset::Olio(pf, 53));
    const QString ryhma = teksti(g, 10) + QLatin1Char('\x01') + teksti(g, 15);
    if (tapa == 20) return teksti(m.Lue(TPkMuutokset::Olio(g, 14)), 11) + QLatin1Char('\x01') + ryhma;
    if (tapa == 21) return teksti(m.Lue(TPkMuutokset::Olio(pf, 51)), 11) + QLatin1Char('\x01') + ryhma;
    return tapa == 1 ? teksti(g, 10) : ryhma;
  };
  std::set<uint32_t> kasitelty;
  for (uint32_t p : palkit) {
    if (!m.OnPalkki(p)) return "Palkkia ei l\xf6ydy";
    if (kasitelty.count(p)) continue;
    std::vector<uint32_t> ketju = m.Ketju(p);
    kasitelty.insert(ketju.begin(), ketju.end());
    const uint32_t paa = ketju.front();
    std::stable_sort(ketju.begin(), ketju.end(),
                     [&](uint32_t x, uint32_t y) { return QString::compare(avain(x), avain(y)) < 0; });
    if (ketju == m.Ketju(p)) continue;
    m.Linkita(ketju);
    m.SiirraPaa(paa, ketju.front());
  }
  return QByteArray();
}

// The listed groups take the rotating-scheme position (0: none).
QByteArray PkKiertoTuntiPositio(const TFakeVakriRequest& req, TPkMuutokset& m, QByteArray& Vastaus) {
  TPkLukija r(req.Payload);
  const std::vector<uint32_t> ryhmat = PkIndeksiLista(r.L16());
  const uint32_t positio = r.U32();
  r.L16();  // user
  if (r.Vajaa || ryhmat.empty() || (positio != 0 && m.Tyyppi(positio) != 87)) return "Positiota ei l\xf6ydy";
  for (uint32_t g : ryhmat) {
    const int32_t t = m.Tyyppi(g);
    if (t < 10 || t > 19) return "Ryhm\xe4\xe4 ei l\xf6ydy";
  }
  for (uint32_t g : ryhmat)
    TPkMuutokset::Aseta(*m.Kentat(g), 80, positio ? FakeVakriCompactInt(static_cast<int32_t>(positio)) : QByteArray());
  Vastaus = R"({"status":"ok","overlaps":[],"problems":[]})";
  return QByteArray();
}

// Hours detached from each listed bar's chain: every bar of a group gives
// the hours to a new unplaced bar of its group, and the new bars form one
// chain outside trays. Detaching a chain's whole hours changes nothing.
QByteArray PkIrrotaTunteja(const TFakeVakriRequest& req, TPkMuutokset& m, QByteArray&) {
  TPkLukija r(req.Payload);
  const TMurtoLuku ero = RawToMurto(r.Tavut(4));
  const std::vector<uint32_t> palkit = PkIndeksiLista(r.L16());
  if (r.Vajaa || palkit.empty() || !MurtoIsPositive(ero)) return "Irrotettavia tunteja ei ole";
  const auto vvt = [&](uint32_t p) { return RawToMurto(m.Lue(p)[22]); };
  std::vector<std::vector<uint32_t>> ketjut;
  std::set<uint32_t> kasitelty;
  for (uint32_t p : palkit) {
    if (!m.OnPalkki(p)) return "Palkkia ei l\xf6ydy";
    if (kasitelty.count(p)) continue;
    std::vector<uint32_t> ketju;
    for (uint32_t q : m.Ketju(p))
      if (kasitelty.insert(q).second && TPkMuutokset::Olio(m.Lue(q), 53)) ketju.push_back(q);
    for (uint32_t q : ketju)
      if (MurtoGreater(ero, vvt(q))) return "Palkin kesto on pienempi kuin irrotettavat tunnit";
    ketjut.push_back(ketju);
  }
  for (const std::vector<uint32_t>& ketju : ketjut) {
    std::vector<uint32_t> uudet;
    for (uint32_t q : ketju) {
      const TMurtoLuku jaa = MurtoSub(vvt(q), ero);
      if (!MurtoIsPositive(jaa)) continue;
      TKentat uusi = m.Lue(q);
      for (int32_t k : {12, 13, 21, 55, 56, 72, 75, 76, 77, 78, 90, 121, 999}) uusi.erase(k);
      uusi[22] = MurtoToRaw(ero);
      uudet.push_back(m.Uusi(uusi));
      TKentat* f = m.Kentat(q);
      f->erase(21);
      (*f)[22] = MurtoToRaw(jaa);
    }
    m.Linkita(uudet);
  }
  return QByteArray();
}

// A course tray's properties, each into its field of the tray's card; an
// empty, zero or unticked value clears the field.
QByteArray PkMuutaTarjotin(const TFakeVakriRequest& req, TPkMuutokset& m, QByteArray&) {
  TPkLukija r(req.Payload);
  const uint32_t tarjotin = r.U32();
  std::vector<std::pair<int32_t, QByteArray>> kentat;
  const auto teksti = [&](int32_t k) { kentat.emplace_back(k, r.L16()); };
  const auto aika = [&](int32_t k) {
    const QByteArray b = r.Tavut(8);
    kentat.emplace_back(k, b.count('\0') == b.size() ? QByteArray() : b);
  };
  const auto lippu = [&](int32_t k) { kentat.emplace_back(k, r.I16() != 0 ? QByteArray("1") : QByteArray()); };
  const auto luku = [&](int32_t k) {
    const int v = r.I16();
    kentat.emplace_back(k, v != 0 ? FakeVakriCompactInt(v) : QByteArray());
  };
  const auto murto = [&](int32_t k) {
    const QByteArray b = r.Tavut(4);
    kentat.emplace_back(k, b.size() == 4 && (b[0] != 0 || b[1] != 0) ? b : QByteArray());
  };
  teksti(11);
  teksti(13);
  teksti(15);
  aika(60);
  aika(61);
  lippu(80);
  lippu(81);
  luku(71);
  luku(70);
  lippu(180);
  luku(171);
  murto(72);
  murto(172);
  teksti(100);
  aika(160);
  aika(161);
  lippu(82);
  lippu(83);
  lippu(84);
  teksti(16);
  kentat.emplace_back(17, r.Tavu() == '1' ? QByteArray("1") : QByteArray());
  if (r.Vajaa || m.Tyyppi(tarjotin) != 70) return "Tarjotinta ei l\xf6ydy";
  TKentat* f = m.Kentat(tarjotin);
  for (const auto& [k, v] : kentat) TPkMuutokset::Aseta(*f, k, v);
  return QByteArray();
}

// A new course tray of a period; a name the period's trays already have is
// refused as a duplicate.
QByteArray PkUusiTarjotin(const TFakeVakriRequest& req, TPkMuutokset& m, QByteArray&) {
  TPkLukija r(req.Payload);
  const QByteArray nimi = r.L16();
  const QByteArray kuvaus = r.L16();
  const QByteArray haku = r.L16();
  const uint32_t jakso = r.U32();
  if (r.Vajaa || nimi.isEmpty() || (jakso != 0 && m.Tyyppi(jakso) != 61)) return "#ERROR_INVALID";
  const QByteArray jaksoKentta = FakeVakriCompactInt(static_cast<int32_t>(jakso));
  bool sama = false;
  m.KaikkiKortit([&](uint32_t, const TKentat& f) {
    const auto arvo = [&f](int32_t k) { return f.count(k) ? f.at(k) : QByteArray(); };
    if (FakeVakriLueKompakti(arvo(2)) == 70 && arvo(11) == nimi && arvo(52) == jaksoKentta) sama = true;
  });
  if (sama) return "#ERROR_DUPLICATE";
  TKentat t{{2, FakeVakriCompactInt(70)}, {11, nimi}};
  TPkMuutokset::Aseta(t, 13, kuvaus);
  TPkMuutokset::Aseta(t, 15, haku);
  TPkMuutokset::Aseta(t, 52, jaksoKentta);
  m.Uusi(t);
  return QByteArray();
}

// A period of a period system: its name, days, length and description on
// its card; period 0 is a new period at the end of the system's list.
QByteArray PkMuutaJakso(const TFakeVakriRequest& req, TPkMuutokset& m, QByteArray&) {
  TPkLukija r(req.Payload);
  const uint32_t jarj = r.U32();
  const uint32_t jakso = r.U32();
  const QByteArray nimi = r.L16();
  const QByteArray paivat = r.L16();
  const QByteArray pituus = r.Tavut(4);
  const QByteArray kuvaus = r.L16();
  if (r.Vajaa || m.Tyyppi(jarj) != 60 || (jakso != 0 && m.Tyyppi(jakso) != 61)) return "Jaksoa ei l\xf6ydy";
  TKentat uusi{{2, FakeVakriCompactInt(61)}, {30, FakeVakriCompactInt(static_cast<int32_t>(jarj))}};
  TKentat* f = jakso ? m.Kentat(jakso) : &uusi;
  TPkMuutokset::Aseta(*f, 11, nimi);
  TPkMuutokset::Aseta(*f, 13, kuvaus);
  TPkMuutokset::Aseta(*f, 27, paivat);
  f->erase(17);
  TPkMuutokset::Aseta(*f, 18, pituus);
  if (jakso == 0) {
    std::vector<uint32_t> jaksot = PkLueOliot(m.Lue(jarj)[105]);
    jaksot.push_back(m.Uusi(uusi));
    (*m.Kentat(jarj))[105] = PkKirjoitaOliot(jaksot);
  }
  return QByteArray();
}

// A period system's name and flags; system 0 is a new one.
QByteArray PkMuutaJaksoJarj(const TFakeVakriRequest& req, TPkMuutokset& m, QByteArray&) {
  TPkLukija r(req.Payload);
  const uint32_t jarj = r.U32();
  const QByteArray nimi = r.L16();
  const bool oletus = r.L16() == "1";
  r.L16();  // the web service's default system
  const bool salliHoplossa = r.L16() == "1";
  if (r.Vajaa || nimi.isEmpty() || (jarj != 0 && m.Tyyppi(jarj) != 60)) return "Jaksoj\xe4rjestelm\xe4\xe4 ei l\xf6ydy";
  TKentat uusi{{2, FakeVakriCompactInt(60)}};
  TKentat* f = jarj ? m.Kentat(jarj) : &uusi;
  (*f)[11] = nimi;
  TPkMuutokset::Aseta(*f, 12, salliHoplossa ? QByteArray("1") : QByteArray());
  TPkMuutokset::Aseta(*f, 13, oletus ? QByteArray("1") : QByteArray());
  if (jarj == 0) m.Uusi(uusi);
  return QByteArray();
}

// Each bar goes to the periods of the system that hold its dates: the
// first keeps the bar, every further one gets a copy of it with that
// period's dates; the copies of one period form one chain, as the bars did.
QByteArray PkJaksotaViikoille(const TFakeVakriRequest& req, TPkMuutokset& m, QByteArray&) {
  TPkLukija r(req.Payload);
  const std::vector<uint32_t> palkit = PkIndeksiLista(r.L32());
  const uint32_t jarj = r.U32();
  if (r.Vajaa || m.Tyyppi(jarj) != 60) return "Jaksoj\xe4rjestelm\xe4\xe4 ei l\xf6ydy";
  const std::vector<uint32_t> jaksot = PkLueOliot(m.Lue(jarj)[105]);
  std::map<uint32_t, std::vector<uint32_t>> kopiot;
  for (uint32_t p : palkit) {
    if (!m.Kentat(p) || !m.OnPalkki(p)) continue;
    const std::vector<int32_t> paivat = FakeVakriLuePaivat((*m.Kentat(p))[72]);
    if (paivat.empty()) continue;
    bool ensimmainen = true;
    for (uint32_t j : jaksot) {
      const std::vector<int32_t> jp = FakeVakriLuePaivat(m.Lue(j)[27]);
      std::vector<int32_t> jaksolla;
      for (int32_t d : paivat)
        if (std::find(jp.begin(), jp.end(), d) != jp.end()) jaksolla.push_back(d);
      if (jaksolla.empty()) continue;
      if (ensimmainen) {
        TKentat* f = m.Kentat(p);
        (*f)[52] = FakeVakriCompactInt(static_cast<int32_t>(j));
        (*f)[72] = FakeVakriPaivatBuf(jaksolla);
        ensimmainen = false;
        continue;
      }
      TKentat kopio = m.Lue(p);
      kopio[52] = FakeVakriCompactInt(static_cast<int32_t>(j));
      kopio[72] = FakeVakriPaivatBuf(jaksolla);
      for (int32_t k : {55, 56, 999}) kopio.erase(k);
      kopiot[j].push_back(m.Uusi(kopio));
    }
  }
  for (const auto& [j, ketju] : kopiot) m.Linkita(ketju);
  return QByteArray();
}

const std::map<QByteArray, TPkKasittelija>& PkKasittelijat() {
  static const std::map<QByteArray, TPkKasittelija> k = {
      {"PAL+", &PkYhdista},       {"PAL-", &PkErotaRyhmia},     {"PAC-", &PkErotaLuokkia},
      {"PAO-", &PkErotaOppilaita}, {"TPAL", &PkTarjottimeen},    {"DELP", &PkTarjottimesta},
      {"MOVE", &PkSiirra},        {"SVKO", &PkJaksotaViikoille}, {"PALT", &PkVaihdaTarjotin},
      {"ADDT", &PkUusiTarjotin},  {"TARC", &PkMuutaTarjotin},   {"TPAJ", &PkVaihdaJarjestys},
      {"PAAK", &PkJarjestaRyhmat}, {"KIEV", &PkKiertoTuntiPositio}, {"SPLt", &PkIrrotaTunteja},
      {"JAKC", &PkMuutaJakso},    {"JARC", &PkMuutaJaksoJarj}};
  return k;
}

}  // namespace fakepalkkikomennot

namespace fpk = fakepalkkikomennot;

struct TFakeVakriPalkkiKomennot::TTila {
  std::mutex Lukko;
  std::map<QByteArray, std::deque<QByteArray>> Vastaukset;
  std::map<QByteArray, int> Katkaisut;
};

TFakeVakriPalkkiKomennot::TFakeVakriPalkkiKomennot(TFakeVakriServer& Server) : FTila(std::make_shared<TTila>()) {
  for (const auto& [komento, kasittelija] : fpk::PkKasittelijat()) {
    std::shared_ptr<TTila> tila = FTila;
    const QByteArray cmd = komento;
    const fpk::TPkKasittelija k = kasittelija;
    Server.SetHandler(cmd, [tila, cmd, k](const TFakeVakriRequest& req, TFakeVakriServer& server) {
      {
        std::lock_guard<std::mutex> hold(tila->Lukko);
        if (tila->Katkaisut[cmd] > 0) {
          --tila->Katkaisut[cmd];
          TFakeVakriReply r;
          r.Drop = true;
          return r;
        }
        std::deque<QByteArray>& jono = tila->Vastaukset[cmd];
        if (!jono.empty()) {
          const QByteArray v = jono.front();
          jono.pop_front();
          return TFakeVakriReply::Of(v);
        }
      }
      QByteArray chg;
      QByteArray virhe = "Koulua ei l\xf6ydy";
      QByteArray vastaus = "ok";
      server.WithSchool(req.SchoolId, [&](TFakeVakriSchool* s) {
        if (!s) return;
        fpk::TPkMuutokset m(*s);
        virhe = k(req, m, vastaus);
        if (virhe.isEmpty()) chg = m.Kirjoita(req.SchoolId);
      });
      if (!virhe.isEmpty()) return TFakeVakriReply::Of(virhe);
      if (!chg.isEmpty()) server.Push(chg);
      return TFakeVakriReply::Of(vastaus);
    });
  }
}

TFakeVakriPalkkiKomennot::~TFakeVakriPalkkiKomennot() = default;

void TFakeVakriPalkkiKomennot::Vastaa(const QByteArray& Command, const QByteArray& Reply) {
  std::lock_guard<std::mutex> hold(FTila->Lukko);
  FTila->Vastaukset[Command].push_back(Reply);
}

void TFakeVakriPalkkiKomennot::Katkaise(const QByteArray& Command) {
  std::lock_guard<std::mutex> hold(FTila->Lukko);
  ++FTila->Katkaisut[Command];
}

QList<QByteArray> TFakeVakriPalkkiKomennot::Komennot() {
  QList<QByteArray> out;
  for (const auto& [komento, k] : fpk::PkKasittelijat()) out.push_back(komento);
  return out;
}
