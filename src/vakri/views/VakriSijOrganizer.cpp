/*
 * Lays overlapping pieces side by side over the width FPaivaLeveys. Pieces wait in a queue until
 * one starts at or after the latest end so far. Flush then puts the group into columns, cuts its
 * time into slices at the pieces' starts and ends, and shares the width slice by slice under
 * several column orders. The result is remembered by the group's shape, each piece goes to
 * FOnFlushPala with its X1 and X2, and the group is dropped. The last group needs an explicit
 * Flush, because the destructor only clears.
 */
#include "vakri/views/VakriSijOrganizer.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "vakri/engines/VakriPalkkiKetjut.h"

namespace {

constexpr int32_t TaysiTulos = 200000;

// Touching pieces do not overlap: 0-45 and 45-90 give false, since the end points are compared
// strictly. Two pieces with equal times fail every strict test and are caught by the containment
// test after it.
bool Paallekkain(const TCustomSijPala* P, const TCustomSijPala* Q) {
  const auto sisalla = [](int32_t v, const TCustomSijPala* r) { return v > r->Alkaa && v < r->Loppuu; };
  if (sisalla(Q->Alkaa, P) || sisalla(Q->Loppuu, P) || sisalla(P->Alkaa, Q) || sisalla(P->Loppuu, Q)) return true;
  return (Q->Alkaa >= P->Alkaa && Q->Loppuu <= P->Loppuu) || (P->Alkaa >= Q->Alkaa && P->Loppuu <= Q->Loppuu);
}

}  // namespace

// The layout of a group depends only on its pieces' times from the
// group's start, in queue order, and on the day's width: a group of the
// same shape (the same lessons on another day or in a repaint after a
// change elsewhere) gets the layout found before without the order
// search.
struct TSijOrganizer::TMuisti {
  struct TAvainHash {
    // The order of the values affects the hash. A collision costs only time, because the map still
    // compares the whole key.
    size_t operator()(const std::vector<int32_t>& Avain) const {
      uint64_t h = 1469598103934665603ull;
      for (int32_t v : Avain) h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
      return static_cast<size_t>(h);
    }
  };
  struct TTulos {
    std::vector<int32_t> Jarjestys;  // the columns' placement numbers, left to right
    std::vector<int32_t> Palat;      // Leveys, X1, X2 of every piece in placing order
    int32_t Kokeillut = 0;
  };
  std::unordered_map<std::vector<int32_t>, TTulos, TAvainHash> Tulokset;
  std::vector<int32_t> Avain;
};

namespace {
constexpr size_t MuistettujaRyhmia = 512;
}  // namespace

TSijOrganizer::TSijOrganizer() : FMuisti(std::make_unique<TMuisti>()) {}

TSijOrganizer::~TSijOrganizer() { Clear(); }

// Drops queued and placed pieces without reporting them, but keeps the remembered layouts. The end
// -1 lets the next piece with a start of zero or more open a new group.
void TSijOrganizer::Clear() {
  FPalat.clear();
  FLadontaJono.clear();
  FSarakkeet.clear();
  FSijAjat.clear();
  FAlkaa = -1;
  FLoppuu = -1;
}

void TSijOrganizer::AddKetju(TPalkkiKetju* Ketju, int32_t Paiva) {
  AddPala(Ketju->KetjuAlkaa(), Ketju->KetjuLoppuu(), Paiva, Ketju);
}

void TSijOrganizer::AddPala(int32_t Alkaa, int32_t Loppuu, int32_t Paiva, TPalkkiKetju* Ketju) {
  // FLoppuu is the latest end in the queue, not that of the last piece added. After 0-90 and 10-30
  // a piece starting at 45 still joins, while one starting at 90 closes the group.
  if (FLoppuu <= Alkaa) {
    Flush();
    Clear();
  }
  std::unique_ptr<TCustomSijPala> uusi = std::make_unique<TSijPala>();
  auto* p = static_cast<TSijPala*>(uusi.get());
  p->Paiva = static_cast<uint16_t>(Paiva);
  p->Ketju = Ketju;
  p->Alkaa = Alkaa;
  p->Loppuu = Loppuu;
  if (Loppuu > FLoppuu) FLoppuu = Loppuu;
  // Start ascending, of equal starts the longer first; equal ones in order.
  auto kohta = std::upper_bound(FLadontaJono.begin(), FLadontaJono.end(), uusi,
                                [](const std::unique_ptr<TCustomSijPala>& a, const std::unique_ptr<TCustomSijPala>& b) {
                                  if (a->Alkaa != b->Alkaa) return a->Alkaa < b->Alkaa;
                                  return a->Loppuu > b->Loppuu;
                                });
  FLadontaJono.insert(kohta, std::move(uusi));
}

// Cuts the slice that holds Kohta strictly inside it. A point on an existing border changes
// nothing, so no empty slice arises.
void TSijOrganizer::Jaa(double Kohta) {
  for (size_t i = 0; i < FSijAjat.size(); ++i) {
    TSijAika* s = FSijAjat[i].get();
    if (s->Alkaa < Kohta && Kohta < s->Loppuu) {
      auto uusi = std::make_unique<TSijAika>();
      uusi->Alkaa = Kohta;
      uusi->Loppuu = s->Loppuu;
      s->Loppuu = Kohta;
      FSijAjat.insert(FSijAjat.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(uusi));
      return;
    }
  }
}

// Takes the leftmost column already free at the piece's start, otherwise opens a new one. The
// start order from the queue matters here, since only a column's latest end is checked.
void TSijOrganizer::Sijoita(TCustomSijPala* P) {
  TSijSarake* sarake = nullptr;
  for (auto& s : FSarakkeet)
    if (s->Loppuu <= P->Alkaa) {
      sarake = s.get();
      break;
    }
  if (!sarake) {
    size_t kohta = FSarakkeet.size();
    int samaLoppu = -1, samaAlku = -1;
    for (size_t i = 0; i < FSarakkeet.size(); ++i) {
      const TSijSarake* s = FSarakkeet[i].get();
      if (s->Loppuu == P->Loppuu) {
        samaLoppu = static_cast<int>(i);
        if (!s->Palat.empty() && s->Palat.back()->Alkaa == P->Alkaa) samaAlku = static_cast<int>(i);
      }
    }
    // A new column goes right after the last one ending at the same time, preferably one whose
    // last piece also starts at the same time, so that like pieces stand together. Without such a
    // column it goes to the right end.
    if (samaAlku >= 0)
      kohta = static_cast<size_t>(samaAlku) + 1;
    else if (samaLoppu >= 0)
      kohta = static_cast<size_t>(samaLoppu) + 1;
    auto uusi = std::make_unique<TSijSarake>();
    uusi->Alkaa = P->Alkaa;
    sarake = uusi.get();
    FSarakkeet.insert(FSarakkeet.begin() + static_cast<std::ptrdiff_t>(kohta), std::move(uusi));
    for (size_t i = kohta; i < FSarakkeet.size(); ++i) FSarakkeet[i]->Nro = static_cast<int32_t>(i) + 1;
  }
  P->Sarake = sarake;
  sarake->Palat.push_back(P);
  if (P->Loppuu > sarake->Loppuu) sarake->Loppuu = P->Loppuu;
}

void TSijOrganizer::SijoitaAjat(TCustomSijPala* P, bool Eka) {
  if (Eka) {
    // Until now FLoppuu was the latest end of the whole queue. From here it is the end of the
    // slices built so far, and grows again piece by piece.
    FAlkaa = P->Alkaa;
    FLoppuu = P->Loppuu;
    auto s = std::make_unique<TSijAika>();
    s->Alkaa = P->Alkaa;
    s->Loppuu = P->Loppuu;
    FSijAjat.push_back(std::move(s));
  } else {
    // Pieces 0-45 and 30-90 show the steps: the slice 0-45 is cut at 30, the cut at 90 finds
    // nothing, and 45-90 is appended, leaving 0-30, 30-45 and 45-90.
    Jaa(P->Alkaa);
    Jaa(P->Loppuu);
    if (P->Loppuu > FLoppuu) {
      auto s = std::make_unique<TSijAika>();
      s->Alkaa = FLoppuu;
      s->Loppuu = P->Loppuu;
      FSijAjat.push_back(std::move(s));
      FLoppuu = P->Loppuu;
    }
  }
}

// Must run after the last cut, when no slice crosses a piece's start or end any more. A shared
// start or end is then enough to show that the slice lies within the piece.
void TSijOrganizer::LaskeAjat() {
  for (auto& sarake : FSarakkeet)
    for (TCustomSijPala* p : sarake->Palat) {
      p->Ajat.clear();
      for (auto& s : FSijAjat)
        if (s->Alkaa == p->Alkaa || s->Loppuu == p->Loppuu || (s->Alkaa > p->Alkaa && s->Loppuu < p->Loppuu))
          p->Ajat.push_back(s.get());
    }
}

// Has to follow every reordering of the columns: it clears the widths of the earlier attempt and
// fills each slice in the columns' order from left to right, which the sizing relies on.
void TSijOrganizer::Jaottele() {
  for (auto& s : FSijAjat) s->Palat.clear();
  for (auto& sarake : FSarakkeet)
    for (TCustomSijPala* p : sarake->Palat) {
      p->Leveys = p->X1 = p->X2 = 0;
      for (TSijAika* s : p->Ajat) s->Palat.push_back(p);
    }
}

// Sizes the slice's open pieces, those of width 0, around the ones fixed by other slices. Returns
// false when a piece would get less than 1 or a fixed piece does not start where its left
// neighbour ends.
bool TSijOrganizer::Mitoita(TSijAika* S) {
  int32_t kaytetty = 0, avoimia = 0, x = 0;
  bool levea = false;
  for (const TCustomSijPala* p : S->Palat) {
    if (p->Leveys == 0) {
      ++avoimia;
      continue;
    }
    kaytetty += p->Leveys;
    if (levea && x < p->X1) kaytetty += p->X1 - x;
    x = p->X2;
    levea = true;
  }
  x = 0;
  for (size_t i = 0; i < S->Palat.size(); ++i) {
    TCustomSijPala* p = S->Palat[i];
    if (p->Leveys == 0) {
      int32_t w;
      // An open piece fills the space up to a fixed right neighbour. Otherwise it takes an even
      // share of what is left, and the last one absorbs the rounding: 100 for three gives 33, 33
      // and 34.
      if (i + 1 < S->Palat.size() && S->Palat[i + 1]->X1 >= 1)
        w = S->Palat[i + 1]->X1 - x;
      else
        w = (FPaivaLeveys - kaytetty) / avoimia;
      if (w < 1) return false;
      p->Leveys = w;
      p->X1 = x;
      p->X2 = x + w;
      x = p->X2;
      kaytetty += w;
      --avoimia;
    } else {
      if (p->X1 != x) return false;
      x = p->X2;
    }
  }
  return true;
}

// Returns -1 when the column order cannot be sized, TaysiTulos when every slice is filled edge to
// edge, and otherwise a score to compare orders by.
int32_t TSijOrganizer::Arvioi() {
  // The counts follow each piece's first width into every slice it spans,
  // so choosing the next slice does not count all pieces again.
  for (auto& s : FSijAjat) {
    s->Avoimia = static_cast<int32_t>(
        std::count_if(s->Palat.begin(), s->Palat.end(), [](auto* p) { return p->Leveys == 0; }));
    s->Leveita = static_cast<int32_t>(s->Palat.size()) - s->Avoimia;
  }
  std::vector<TCustomSijPala*> avoinna;
  while (true) {
    TSijAika* valittu = nullptr;
    int eniten = 0;
    // Slices that already hold a fixed piece go first, the one with most open pieces leading, so
    // that new widths adapt to those already set. Only when none is left does an untouched slice
    // start afresh.
    for (auto& s : FSijAjat)
      if (s->Leveita > 0 && s->Avoimia > eniten) {
        eniten = s->Avoimia;
        valittu = s.get();
      }
    if (!valittu)
      for (auto& s : FSijAjat)
        if (s->Avoimia > eniten) {
          eniten = s->Avoimia;
          valittu = s.get();
        }
    if (!valittu) break;
    avoinna.clear();
    for (TCustomSijPala* p : valittu->Palat)
      if (p->Leveys == 0) avoinna.push_back(p);
    if (!Mitoita(valittu)) return -1;
    for (TCustomSijPala* p : avoinna)
      if (p->Leveys != 0)
        for (TSijAika* s : p->Ajat) {
          --s->Avoimia;
          ++s->Leveita;
        }
  }
  int32_t virheet = 0, summa = 0;
  for (auto& s : FSijAjat) {
    int32_t x = 0;
    for (const TCustomSijPala* p : s->Palat) {
      if (p->X1 != x) ++virheet;
      x = p->X2;
      summa += p->Leveys;
    }
    if (!s->Palat.empty() && s->Palat.back()->X2 != FPaivaLeveys) ++virheet;
  }
  // With width 100 and pieces 0-60 and 0-30, both get 50. The slice 30-60 then ends at 50, which
  // is one error, and the widths summed over the slices are 150, so the score is 145.
  return virheet == 0 ? TaysiTulos : summa - 5 * virheet;
}

// Jarjestys must name every column's SijoitusNro, since a column left out is destroyed with the
// old vector. SijoitusNro stays as the column's identity, while Nro follows the new position.
void TSijOrganizer::Jarjesta(const std::vector<int32_t>& Jarjestys) {
  std::vector<std::unique_ptr<TSijSarake>> uudet;
  uudet.reserve(FSarakkeet.size());
  for (int32_t nro : Jarjestys)
    for (auto& s : FSarakkeet)
      if (s && s->SijoitusNro == nro) {
        uudet.push_back(std::move(s));
        break;
      }
  FSarakkeet = std::move(uudet);
  for (size_t i = 0; i < FSarakkeet.size(); ++i) FSarakkeet[i]->Nro = static_cast<int32_t>(i) + 1;
}

void TSijOrganizer::LaskeLeveydet() {
  const int32_t n = static_cast<int32_t>(FSarakkeet.size());
  for (auto& s : FSarakkeet) s->SijoitusNro = s->Nro;
  for (size_t i = 0; i < FPalat.size(); ++i) SijoitaAjat(FPalat[i].get(), i == 0);
  LaskeAjat();
  FKokeillut = 1;
  // One or two columns keep their order and the score is ignored. This also keeps the modulus n -
  // 1 below from being zero.
  if (n <= 2) {
    Jaottele();
    Arvioi();
    return;
  }
  std::vector<TSarakeJarjestys> jarjestykset;
  TSarakeJarjestys j;
  for (int32_t i = 1; i <= n; ++i) j.Jarjestys.push_back(i);
  const std::vector<int32_t> alku = j.Jarjestys;
  int32_t vaihto = 0;
  while (true) {
    Jarjesta(j.Jarjestys);
    Jaottele();
    j.Tulos = Arvioi();
    jarjestykset.push_back(j);
    if (j.Tulos == TaysiTulos || n > 20) break;
    // Swapping neighbours at a moving position carries the first column to the right end, then the
    // next one, until the starting order returns. Three columns go through all six orders, four
    // through 12 of 24. Above 20 columns only the starting order is tried.
    std::swap(j.Jarjestys[static_cast<size_t>(vaihto)], j.Jarjestys[static_cast<size_t>(vaihto) + 1]);
    vaihto = (vaihto + 1) % (n - 1);
    if (j.Jarjestys == alku) break;
  }
  FKokeillut = static_cast<int32_t>(jarjestykset.size());
  int32_t paras = -1;
  for (const auto& k : jarjestykset) paras = std::max(paras, k.Tulos);
  if (paras == -1) {
    Varalla();
    return;
  }
  for (const auto& k : jarjestykset)
    if (k.Tulos != -1 && k.Tulos >= paras - 2) {
      Jarjesta(k.Jarjestys);
      Jaottele();
      Arvioi();
      return;
    }
}

// Used when no order scored above -1. Gives up the columns and places pieces one by one, each to
// the right of the neighbours already placed.
void TSijOrganizer::Varalla() {
  Jaottele();
  std::vector<TCustomSijPala*> odottaa;
  for (auto& p : FPalat) odottaa.push_back(p.get());
  std::stable_sort(odottaa.begin(), odottaa.end(), [](const TCustomSijPala* a, const TCustomSijPala* b) {
    if (a->Minuutti() != b->Minuutti()) return a->Minuutti() < b->Minuutti();
    if (a->Alkaa != b->Alkaa) return a->Alkaa < b->Alkaa;
    return a->Loppuu > b->Loppuu;
  });
  std::vector<TCustomSijPala*> ajo, ladotut;
  std::unordered_set<const TCustomSijPala*> ladotutJoukko;
  const auto ladottu = [&](const TCustomSijPala* p) { return ladotutJoukko.count(p) > 0; };
  while (!odottaa.empty()) {
    // A run collects pieces that do not overlap one another. When every waiting piece overlaps the
    // run, a new run starts with the first one waiting.
    auto it = std::find_if(odottaa.begin(), odottaa.end(), [&](const TCustomSijPala* p) {
      return std::none_of(ajo.begin(), ajo.end(), [&](const TCustomSijPala* q) { return Paallekkain(p, q); });
    });
    if (it == odottaa.end()) {
      ajo.clear();
      it = odottaa.begin();
    }
    TCustomSijPala* p = *it;
    int k = 0;
    std::vector<TCustomSijPala*> naapurit;
    // The slices holding p are those it spans.
    for (TSijAika* s : p->Ajat) {
      k = std::max(k, static_cast<int>(s->Palat.size()));
      for (TCustomSijPala* q : s->Palat)
        if (std::find(naapurit.begin(), naapurit.end(), q) == naapurit.end()) naapurit.push_back(q);
    }
    if (naapurit.empty()) naapurit.push_back(p);
    int32_t alku = 0;
    int lkm = 0;
    for (const TCustomSijPala* q : naapurit)
      if (ladottu(q))
        alku = std::max(alku, q->X2);
      else
        ++lkm;
    lkm = std::max(1, std::min(lkm, std::max(k, 1)));
    p->X1 = alku;
    // The space right of the placed neighbours is split among those still waiting, this piece
    // included. Three pieces overlapping at once in width 120 get 0-40, 40-80 and 80-120.
    p->X2 = alku + (FPaivaLeveys - alku) / lkm;
    ajo.push_back(p);
    ladotut.push_back(p);
    ladotutJoukko.insert(p);
    odottaa.erase(it);
  }
  // Stretches a piece to the nearest later placed one that overlaps it on the right. With such
  // pieces at 60 and 80, one ending at 40 grows to 60. Widths are set only after this.
  for (size_t i = 0; i < ladotut.size(); ++i) {
    TCustomSijPala* p = ladotut[i];
    if (p->X2 >= FPaivaLeveys) continue;
    int32_t lahin = -1;
    for (size_t j = i; j < ladotut.size(); ++j) {
      const TCustomSijPala* q = ladotut[j];
      if (q != p && Paallekkain(p, q) && q->X1 >= p->X2 && (lahin < 0 || q->X1 < lahin)) lahin = q->X1;
    }
    if (lahin >= 0) p->X2 = lahin;
  }
  for (TCustomSijPala* p : ladotut) p->Leveys = p->X2 - p->X1;
}

void TSijOrganizer::Flush() {
  // Columns are built even for a remembered shape, because the stored order refers to their first
  // numbering, which comes out the same for the same key.
  for (auto& p : FLadontaJono) {
    Sijoita(p.get());
    FPalat.push_back(std::move(p));
  }
  FLadontaJono.clear();
  if (FPalat.empty()) return;
  std::vector<int32_t>& avain = FMuisti->Avain;
  avain.clear();
  avain.push_back(FPaivaLeveys);
  const int32_t alku = FPalat.front()->Alkaa;
  for (const auto& p : FPalat) {
    avain.push_back(p->Alkaa - alku);
    avain.push_back(p->Loppuu - alku);
  }
  // A hit restores the column order and three numbers per piece, but builds no time slices.
  if (const auto it = FMuisti->Tulokset.find(avain); it != FMuisti->Tulokset.end()) {
    for (auto& s : FSarakkeet) s->SijoitusNro = s->Nro;
    Jarjesta(it->second.Jarjestys);
    FAlkaa = alku;
    FLoppuu = alku;
    for (size_t i = 0; i < FPalat.size(); ++i) {
      TCustomSijPala* p = FPalat[i].get();
      p->Leveys = it->second.Palat[3 * i];
      p->X1 = it->second.Palat[3 * i + 1];
      p->X2 = it->second.Palat[3 * i + 2];
      if (p->Loppuu > FLoppuu) FLoppuu = p->Loppuu;
    }
    FKokeillut = it->second.Kokeillut;
  } else {
    LaskeLeveydet();
    TMuisti::TTulos t;
    for (const auto& s : FSarakkeet) t.Jarjestys.push_back(s->SijoitusNro);
    for (const auto& p : FPalat) t.Palat.insert(t.Palat.end(), {p->Leveys, p->X1, p->X2});
    t.Kokeillut = FKokeillut;
    if (FMuisti->Tulokset.size() >= MuistettujaRyhmia) FMuisti->Tulokset.clear();
    FMuisti->Tulokset.emplace(avain, std::move(t));
  }
  // The handler must not keep the piece pointer, as Clear destroys the pieces right after, nor add
  // pieces from within, which could empty FPalat during the loop.
  if (FOnFlushPala)
    for (auto& p : FPalat) FOnFlushPala(this, p.get(), p->X1, p->X2);
  Clear();
}
