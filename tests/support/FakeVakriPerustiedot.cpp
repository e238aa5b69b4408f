#include "support/FakeVakriPerustiedot.h"

#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "support/FakeCardStore.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeVakriKentat.h"
#include "support/FakeVakriServer.h"
#include "support/FakeWire.h"

namespace fakevakriperustiedot {

using TKentat = std::map<int32_t, QByteArray>;

// The server's type codes and card fields used here.
constexpr int Oppilas = 1;
constexpr int Opettaja = 2;
constexpr int LuokkaTyyppi = 11;
constexpr int KurssiTyyppi = 50;
constexpr int TALaji = 41;
constexpr int KenttaTyyppi = 2;

// Reads the request's fields in order; past the end everything reads empty.
struct TLukija {
  const QByteArray& P;
  qsizetype Pos = 0;
  int I16() {
    if (Pos + 2 > P.size()) {
      Pos = P.size();
      return 0;
    }
    const int v = static_cast<int16_t>(static_cast<uint8_t>(P[Pos]) | (static_cast<uint8_t>(P[Pos + 1]) << 8));
    Pos += 2;
    return v;
  }
  uint32_t U32() {
    const uint32_t v = FakeVakriReadU32(P, Pos);
    Pos = std::min(Pos + 4, P.size());
    return v;
  }
  QByteArray T16() {
    const int n = static_cast<uint16_t>(I16());
    const QByteArray t = P.mid(Pos, n);
    Pos = std::min(Pos + n, P.size());
    return t;
  }
};

int32_t Compact(const QByteArray& b) { return FakeVakriLueKompakti(b); }

std::vector<uint32_t> Lista(const QByteArray& b) { return FakeVakriOlioLista(b); }

QByteArray ListaBuf(const std::vector<uint32_t>& l) { return FakeVakriOlioListaBuf(l); }

// One school's cards as the commands change them; the changed cards are
// written back and pushed together.
class TMuokkaus {
 public:
  explicit TMuokkaus(TFakeVakriSchool& S) : FS(S) {}
  TKentat* Kortti(uint32_t Idx) {
    auto m = FMuutetut.find(Idx);
    if (m != FMuutetut.end()) return &m->second;
    const auto k = FS.Cards.find(Idx);
    TKentat f;
    if (k == FS.Cards.end() || !FakeVakriParseCard(k->second, f)) return nullptr;
    return &FMuutetut.emplace(Idx, f).first->second;
  }
  // The fields as they stand, without marking the card changed.
  TKentat Lue(uint32_t Idx) const {
    TKentat f;
    if (auto m = FMuutetut.find(Idx); m != FMuutetut.end()) return m->second;
    if (auto k = FS.Cards.find(Idx); k != FS.Cards.end()) FakeVakriParseCard(k->second, f);
    return f;
  }
  TKentat& Uusi(uint32_t Idx, TKentat F) { return FMuutetut[Idx] = std::move(F); }
  uint32_t SeuraavaIdx() const {
    uint32_t m = 0;
    for (const auto& [idx, kortti] : FS.Cards) m = std::max(m, idx);
    for (const auto& [idx, kentat] : FMuutetut) m = std::max(m, idx);
    return m + 1;
  }
  int Tyyppi(uint32_t Idx) const { return Compact(Lue(Idx)[KenttaTyyppi]); }
  // Every object of the type.
  std::vector<uint32_t> Kaikki(int Tyyppi) const {
    std::vector<uint32_t> v;
    for (const auto& [idx, kortti] : FS.Cards) {
      TKentat f;
      if (FakeVakriParseCard(kortti, f) && Compact(f[KenttaTyyppi]) == Tyyppi) v.push_back(idx);
    }
    return v;
  }
  // The first object of the type whose field holds the value.
  uint32_t Etsi(int Tyyppi, int32_t Kentta, const QByteArray& Arvo) const {
    for (const auto& [idx, kortti] : FS.Cards) {
      TKentat f;
      if (!FakeVakriParseCard(kortti, f)) continue;
      if (Compact(f[KenttaTyyppi]) == Tyyppi && f[Kentta] == Arvo) return idx;
    }
    return 0;
  }
  // Writes the changed cards into the school; the "CHG" body, empty when
  // nothing changed.
  QByteArray Kirjoita() {
    if (FMuutetut.empty()) return {};
    QByteArray chg = QByteArray("CHG") + fakeserver::UInt32Le(FS.Id);
    for (const auto& [idx, kentat] : FMuutetut) {
      const QByteArray kortti = fakeserver::BuildRecordCard(static_cast<int32_t>(idx), kentat);
      FS.Cards[idx] = kortti;
      const QByteArray tietue = QByteArray("Y") + kortti;
      chg += fakeserver::UInt32Le(static_cast<uint32_t>(tietue.size())) + tietue;
    }
    return chg;
  }

 private:
  TFakeVakriSchool& FS;
  std::map<uint32_t, TKentat> FMuutetut;
};

void Aseta(TKentat& K, int32_t Kentta, const QByteArray& Arvo) {
  if (Arvo.isEmpty())
    K.erase(Kentta);
  else
    K[Kentta] = Arvo;
}

// Moves the student into the class (0: out of every class). The classes
// that list the student are found by their lists, not by the student's
// own field, which a change record may have overwritten.
void SiirraLuokkaan(TMuokkaus& M, uint32_t Opp, uint32_t Luokka) {
  TKentat* o = M.Kortti(Opp);
  if (!o) return;
  for (uint32_t l : M.Kaikki(LuokkaTyyppi)) {
    std::vector<uint32_t> opp = Lista(M.Lue(l)[100]);
    if (l == Luokka || std::find(opp.begin(), opp.end(), Opp) == opp.end()) continue;
    TKentat* k = M.Kortti(l);
    std::erase(opp, Opp);
    Aseta(*k, 100, opp.empty() ? QByteArray() : ListaBuf(opp));
  }
  Aseta(*o, 22, Luokka ? FakeVakriCompactInt(static_cast<int32_t>(Luokka)) : QByteArray());
  if (Luokka)
    if (TKentat* l = M.Kortti(Luokka)) {
      std::vector<uint32_t> opp = Lista((*l)[100]);
      if (std::find(opp.begin(), opp.end(), Opp) == opp.end()) opp.push_back(Opp);
      (*l)[100] = ListaBuf(opp);
    }
}

// Each command applied to the school: the reply, the index made (0 when
// none), and a refusal leaves the cards as they were.
struct TTulos {
  QByteArray Vastaus = "ok";
  uint32_t Idx = 0;
};

TTulos Resurssi(TMuokkaus& M, const QByteArray& P) {
  TLukija r{P};
  const int tyyppi = r.I16();
  const auto korttiNro = static_cast<int32_t>(r.U32());
  const QByteArray tunnistus = r.T16(), nimi1 = r.T16(), nimi2 = r.T16(), lyh = r.T16(), koulu = r.T16(),
                   lasku = r.T16(), luokka = r.T16();
  if (tyyppi < Oppilas || tyyppi > 5 || tunnistus.isEmpty()) return {"error"};
  // One identifier per resource kind.
  if (M.Etsi(tyyppi, 3, tunnistus)) return {"error"};
  const uint32_t idx = M.SeuraavaIdx();
  TKentat& k = M.Uusi(idx, {{KenttaTyyppi, FakeVakriCompactInt(tyyppi)}, {3, tunnistus}});
  Aseta(k, 10, lyh);
  Aseta(k, 11, nimi1);
  Aseta(k, 12, nimi2);
  Aseta(k, 19, lasku);
  Aseta(k, 250, korttiNro > 0 ? FakeVakriCompactInt(korttiNro) : QByteArray());
  Aseta(k, 251, koulu);
  if (tyyppi == Oppilas && !luokka.isEmpty())
    if (const uint32_t l = M.Etsi(LuokkaTyyppi, 10, luokka)) SiirraLuokkaan(M, idx, l);
  return {"ok", idx};
}

TTulos Ryhma(TMuokkaus& M, const QByteArray& P) {
  TLukija r{P};
  const int tyyppi = r.I16();
  const uint32_t kurssi = r.U32();
  const QByteArray nimi = r.T16(), aste = r.T16(), selite = r.T16(), koulu = r.T16();
  if ((tyyppi != 10 && tyyppi != LuokkaTyyppi && tyyppi != 39) || nimi.isEmpty()) return {"error"};
  if (kurssi && M.Tyyppi(kurssi) != 50) return {"error"};
  if (tyyppi == LuokkaTyyppi && M.Etsi(LuokkaTyyppi, 10, nimi)) return {"#ERROR_DUPLICATE"};
  const uint32_t idx = M.SeuraavaIdx();
  TKentat& k = M.Uusi(idx, {{KenttaTyyppi, FakeVakriCompactInt(tyyppi)}, {10, nimi}});
  Aseta(k, 11, selite);
  Aseta(k, 50, kurssi ? FakeVakriCompactInt(static_cast<int32_t>(kurssi)) : QByteArray());
  Aseta(k, 71, aste);
  Aseta(k, 251, koulu);
  return {fakeserver::UInt32Le(idx), idx};
}

TTulos Luokalle(TMuokkaus& M, const QByteArray& P) {
  TLukija r{P};
  const uint32_t luokka = r.U32();
  const uint32_t opp = r.U32();
  if (M.Tyyppi(opp) != Oppilas || (luokka && M.Tyyppi(luokka) != LuokkaTyyppi)) return {"error"};
  SiirraLuokkaan(M, opp, luokka);
  return {};
}

TTulos TyoaikaLaji(TMuokkaus& M, const QByteArray& P) {
  TLukija r{P};
  const QByteArray nimi = r.T16();
  const uint32_t ope = r.U32();
  const auto tavoite = static_cast<int32_t>(r.U32());
  const auto sidottu = static_cast<int32_t>(r.U32());
  const auto sitomaton = static_cast<int32_t>(r.U32());
  if (M.Tyyppi(ope) != Opettaja) return {"error"};
  // A teacher has each work-time type once; no name is the school's
  // default type.
  std::vector<uint32_t> lajit = Lista(M.Lue(ope)[40]);
  for (uint32_t l : lajit)
    if (M.Lue(l)[11] == nimi) return {"error"};
  const uint32_t idx = M.SeuraavaIdx();
  // The card keeps the target, the bound part and the unregulated rest.
  TKentat& k = M.Uusi(idx, {{KenttaTyyppi, FakeVakriCompactInt(TALaji)},
                            {20, FakeVakriCompactInt(static_cast<int32_t>(ope))}});
  Aseta(k, 11, nimi);
  Aseta(k, 21, FakeVakriCompactInt(tavoite));
  Aseta(k, 22, FakeVakriCompactInt(sidottu));
  Aseta(k, 23, FakeVakriCompactInt(tavoite - sidottu - sitomaton));
  lajit.push_back(idx);
  (*M.Kortti(ope))[40] = ListaBuf(lajit);
  return {"ok", idx};
}

// A course type ("TYP+": name), placement type ("TLJ+": name,
// abbreviation) or project ("PRO+": abbreviation, name). The key a kind is
// found by (a course type's name, the others' abbreviation or name) may
// not be taken, case ignored.
TTulos Tyypitys(TMuokkaus& M, const QByteArray& Komento, const QByteArray& P) {
  TLukija r{P};
  const QByteArray a = r.T16(), b = r.T16();
  int tyyppi = 90;
  QByteArray nimi = a, lyh;
  int32_t avainKentta = 11;
  if (Komento == "TLJ+") {
    tyyppi = 33;
    lyh = b;
    avainKentta = 10;
  } else if (Komento == "PRO+") {
    tyyppi = 40;
    lyh = a;
    nimi = b;
  }
  const QByteArray avain = avainKentta == 10 ? lyh : nimi;
  if (avain.isEmpty()) return {"error"};
  for (uint32_t o : M.Kaikki(tyyppi))
    if (QString::fromUtf8(M.Lue(o)[avainKentta]).compare(QString::fromUtf8(avain), Qt::CaseInsensitive) == 0)
      return {"#ERROR_DUPLICATE"};
  const uint32_t idx = M.SeuraavaIdx();
  TKentat& k = M.Uusi(idx, {{KenttaTyyppi, FakeVakriCompactInt(tyyppi)}});
  Aseta(k, 10, lyh);
  Aseta(k, 11, nimi);
  // A new course type's work coefficients are unset ("0"): it counts in no
  // workload until they are given.
  if (tyyppi == 90) k[20] = k[21] = "0";
  return {"ok", idx};
}

// An other task ("MUU+": name, duration, course, project, teacher, course
// type, students or groups, attendance, placement type, work mode) becomes
// a group card of type 39 (name, course, project, course type) and one
// other-work bar (type 38) carrying the duration, the types, the mode and
// the teacher. A named object must exist and be of its kind.
TTulos MuuTyo(TMuokkaus& M, const QByteArray& P) {
  TLukija r{P};
  const QByteArray nimi = r.T16();
  const QByteArray kesto = P.mid(r.Pos, 4);
  r.U32();
  const uint32_t kurssi = r.U32();
  const uint32_t projekti = r.U32();
  const uint32_t ope = r.U32();
  const uint32_t ktyyppi = r.U32();
  r.T16();  // students or groups
  r.T16();  // attendance
  const uint32_t styyppi = r.U32();
  const int moodi = r.I16();
  auto vaara = [&M](uint32_t Idx, int Tyyppi) { return Idx && M.Tyyppi(Idx) != Tyyppi; };
  if (nimi.isEmpty() || vaara(ope, Opettaja) || vaara(kurssi, 50) || vaara(projekti, 40) || vaara(ktyyppi, 90) ||
      vaara(styyppi, 33))
    return {"error"};
  auto kompakti = [](uint32_t Idx) { return Idx ? FakeVakriCompactInt(static_cast<int32_t>(Idx)) : QByteArray(); };
  auto int32 = [](uint32_t Idx) { return Idx ? fakeserver::Le32(Idx) : QByteArray(); };
  const uint32_t idx = M.SeuraavaIdx();
  TKentat& k = M.Uusi(idx, {{KenttaTyyppi, FakeVakriCompactInt(39)}, {10, nimi}});
  Aseta(k, 50, kompakti(kurssi));
  Aseta(k, 51, kompakti(projekti));
  Aseta(k, 14, int32(ktyyppi));
  TKentat& b = M.Uusi(idx + 1, {{KenttaTyyppi, FakeVakriCompactInt(38)}, {53, FakeVakriCompactInt(static_cast<int32_t>(idx))}});
  Aseta(b, 22, kesto);
  Aseta(b, 50, int32(ktyyppi));
  Aseta(b, 51, int32(styyppi));
  Aseta(b, 93, moodi > 0 ? FakeVakriCompactInt(moodi) : QByteArray());
  if (ope) Aseta(b, 101, ListaBuf({ope}));
  return {"ok", idx};
}

}  // namespace fakevakriperustiedot

QByteArray FakeVakriLuoOliot(TFakeVakriSchool& School, const std::vector<TFakeVakriUusiOlio>& Uudet) {
  namespace f = fakevakriperustiedot;
  f::TMuokkaus m(School);
  // What this run made, found before it is in the school's cards.
  std::map<QByteArray, uint32_t> luokat;
  std::map<std::pair<int, QByteArray>, uint32_t> tehdyt;
  auto luokka = [&](const QByteArray& Lyhenne) {
    const auto i = luokat.find(Lyhenne);
    return i != luokat.end() ? i->second : m.Etsi(f::LuokkaTyyppi, 10, Lyhenne);
  };
  for (const TFakeVakriUusiOlio& u : Uudet) {
    if (u.Tyyppi != f::LuokkaTyyppi || u.Lyhenne.isEmpty() || luokka(u.Lyhenne)) continue;
    const uint32_t idx = m.SeuraavaIdx();
    f::TKentat& k = m.Uusi(idx, {{f::KenttaTyyppi, FakeVakriCompactInt(f::LuokkaTyyppi)}, {10, u.Lyhenne}});
    f::Aseta(k, 71, u.LkAste);
    f::Aseta(k, 251, u.Koulu);
    luokat[u.Lyhenne] = idx;
  }
  for (const TFakeVakriUusiOlio& u : Uudet) {
    if (u.Tyyppi < f::Oppilas || u.Tyyppi > 5 || u.Tunnistus.isEmpty()) continue;
    if (tehdyt.count({u.Tyyppi, u.Tunnistus}) || m.Etsi(u.Tyyppi, 3, u.Tunnistus)) continue;
    const uint32_t idx = m.SeuraavaIdx();
    tehdyt[{u.Tyyppi, u.Tunnistus}] = idx;
    f::TKentat& k = m.Uusi(idx, {{f::KenttaTyyppi, FakeVakriCompactInt(u.Tyyppi)}, {3, u.Tunnistus}});
    f::Aseta(k, 10, u.Lyhenne);
    f::Aseta(k, 11, u.Nimi1);
    f::Aseta(k, 12, u.Nimi2);
    f::Aseta(k, 250, u.KorttiNro > 0 ? FakeVakriCompactInt(u.KorttiNro) : QByteArray());
    f::Aseta(k, 251, u.Koulu);
    if (u.Tyyppi == f::Oppilas && !u.Luokka.isEmpty())
      if (const uint32_t l = luokka(u.Luokka)) f::SiirraLuokkaan(m, idx, l);
  }
  std::set<QByteArray> kurssit;
  for (const TFakeVakriUusiOlio& u : Uudet) {
    if (u.Tyyppi != f::KurssiTyyppi || u.Lyhenne.isEmpty() || kurssit.count(u.Lyhenne) ||
        m.Etsi(f::KurssiTyyppi, 10, u.Lyhenne))
      continue;
    kurssit.insert(u.Lyhenne);
    std::vector<uint32_t> valitsijat;
    for (const QByteArray& t : u.Luokka.split(','))
      if (const auto i = tehdyt.find({f::Oppilas, t}); i != tehdyt.end())
        valitsijat.push_back(i->second);
      else if (const uint32_t o = t.isEmpty() ? 0 : m.Etsi(f::Oppilas, 3, t))
        valitsijat.push_back(o);
    f::TKentat& k = m.Uusi(m.SeuraavaIdx(), {{f::KenttaTyyppi, FakeVakriCompactInt(f::KurssiTyyppi)}, {10, u.Lyhenne}});
    f::Aseta(k, 11, u.Nimi1);
    f::Aseta(k, 12, u.Nimi2);
    f::Aseta(k, 250, u.KorttiNro > 0 ? FakeVakriCompactInt(u.KorttiNro) : QByteArray());
    if (!valitsijat.empty()) f::Aseta(k, 100, FakeVakriOlioListaBuf(valitsijat));
  }
  return m.Kirjoita();
}

struct TFakeVakriPerustiedot::TTila {
  std::mutex Lukko;
  std::map<QByteArray, std::deque<QByteArray>> Hylkaykset;
  uint32_t ViimeIdx = 0;
};

TFakeVakriPerustiedot::TFakeVakriPerustiedot(TFakeVakriServer& Server) : FTila(std::make_shared<TTila>()) {
  namespace f = fakevakriperustiedot;
  for (const QByteArray& komento : Komennot()) {
    std::shared_ptr<TTila> tila = FTila;
    Server.SetHandler(komento, [tila, komento](const TFakeVakriRequest& req, TFakeVakriServer& server) {
      {
        std::lock_guard<std::mutex> hold(tila->Lukko);
        std::deque<QByteArray>& jono = tila->Hylkaykset[komento];
        if (!jono.empty()) {
          const QByteArray vastaus = jono.front();
          jono.pop_front();
          return TFakeVakriReply::Of(vastaus);
        }
      }
      f::TTulos tulos{"#ERROR unknown school"};
      QByteArray chg;
      server.WithSchool(req.SchoolId, [&](TFakeVakriSchool* s) {
        if (!s) return;
        f::TMuokkaus m(*s);
        if (komento == "RES+") tulos = f::Resurssi(m, req.Payload);
        if (komento == "RYH+") tulos = f::Ryhma(m, req.Payload);
        if (komento == "COLK") tulos = f::Luokalle(m, req.Payload);
        if (komento == "TAL+") tulos = f::TyoaikaLaji(m, req.Payload);
        if (komento == "TYP+" || komento == "TLJ+" || komento == "PRO+") tulos = f::Tyypitys(m, komento, req.Payload);
        if (komento == "MUU+") tulos = f::MuuTyo(m, req.Payload);
        if (tulos.Vastaus == "ok" || tulos.Idx) chg = m.Kirjoita();
      });
      if (tulos.Idx) {
        std::lock_guard<std::mutex> hold(tila->Lukko);
        tila->ViimeIdx = tulos.Idx;
      }
      // The change reaches every session before the answer does.
      TFakeVakriReply reply = TFakeVakriReply::Of(tulos.Vastaus);
      if (!chg.isEmpty()) server.Push(chg);
      return reply;
    });
  }
}

TFakeVakriPerustiedot::~TFakeVakriPerustiedot() = default;

void TFakeVakriPerustiedot::Hylkaa(const QByteArray& Command, const QByteArray& Reply) {
  std::lock_guard<std::mutex> hold(FTila->Lukko);
  FTila->Hylkaykset[Command].push_back(Reply);
}

uint32_t TFakeVakriPerustiedot::ViimeIdx() const {
  std::lock_guard<std::mutex> hold(FTila->Lukko);
  return FTila->ViimeIdx;
}

QList<QByteArray> TFakeVakriPerustiedot::Komennot() {
  return {"RES+", "RYH+", "COLK", "TAL+", "TYP+", "TLJ+", "PRO+", "MUU+"};
}
