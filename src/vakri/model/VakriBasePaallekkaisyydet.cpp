// Overlap queries of a school: busy times of resources, groups and classes,
// the time check, rotating-lesson and study-module clashes.
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/pvmutils.h"
#include "platform/DateTime.h"
#include "vakri/model/VakriBase.h"

namespace {

TVakriBaseClass* PaallO(void* Item) { return VakriOlio(Item); }

bool PaallOsuuPaivaan(const TPvmArray& Paivat, int Paiva) {
  if (Paivat.empty()) return false;
  // Whole days: the weekday steps by one a day.
  const int eka = DayOfTheWeek(Paivat.front());
  const int32_t d0 = Paivat.front();
  for (int32_t d : Paivat)
    if ((eka - 1 + (d - d0) % 7) % 7 + 1 == Paiva) return true;
  return false;
}

// Half-open intervals meet; touching ends do not.
bool PaallValitLeikkaavat(int32_t a1, int32_t l1, int32_t a2, int32_t l2) { return a1 < l2 && a2 < l1; }

bool PaallSalliiPaallekkaisyydet(const TPalkki* p) {
  const TSijoitusTyyppi* s = p->SijoitusTyyppi(nullptr, false);
  if (s && s->SalliPaallekkaisyydet()) return true;
  const TKurssiTyyppi* k = p->KurssiTyyppi(nullptr, false);
  return k && k->SalliPaallekkaisyydet();
}

}  // namespace

enum TPaallOsumaLaji : uint8_t { paOppilas, paLuokka, paMuu };

struct TPaallMerkinta {
  TPalkki* Ehdokas;  // the placed chain head found in the school's bars
  TPalkki* Jasen;    // the chain member that has the object
  TPalkki* Raportoitava;
  TPaallOsumaLaji Laji;
  // Copied from the head and the reported bar so that most entries are
  // passed over without reading the bars.
  uint16_t Paiva;
  int32_t Alkaa;
  int32_t Loppuu;
  int32_t Jarjestys;  // the head's place among the school's bars
};

struct TVakriKoulu::TPaallekkaisyysHakemisto {
  uint64_t Sukupolvi = ~uint64_t(0);
  // The generation whose first question was answered without the index.
  uint64_t SuoraanKysytty = ~uint64_t(0);
  std::unordered_map<const void*, std::vector<TPaallMerkinta>> Merkinnat;
  std::vector<TPalkki*> Ehdokkaat;
};

// The entries of the placed chains, in the order of the school's bars: each
// member's students, classes and other resources. Kelpaa picks the chain
// heads to read.
template <class TKelpaa, class TLisaa>
void PaallKeraaMerkinnat(const TSafeTList* Palkit, TKelpaa&& Kelpaa, TLisaa&& Lisaa) {
  for (int i = 0; i < Palkit->Count(); ++i) {
    auto* head = VakriOlioAs<TPalkki>(Palkit, i);
    if (head->KetjuPrev || !head->IsSijoitus() || head->Deleted() != dsAktiivinen) continue;
    if (!Kelpaa(head)) continue;
    TPalkki* x = (head->Tyyppi() == vakrityyppi::VirtuaaliPalkki && head->VirtualLink) ? head->VirtualLink : head;
    const uint16_t paiva = head->Paiva();
    for (TPalkki* m = x; m; m = m->KetjuNext) {
      TPalkki* r = m->IsSijoitus() ? m : head;
      const int32_t alkaa = r->SijoitusAlkaa();
      const int32_t loppuu = alkaa + r->Minuutteja();
      auto lisaa = [&](const void* o, TPaallOsumaLaji laji) {
        if (o) Lisaa(o, TPaallMerkinta{head, m, r, laji, paiva, alkaa, loppuu, i});
      };
      if (TRyhma* g = m->Ryhma()) {
        const int32_t n = m->OppCount(false, true);
        for (int32_t k = 0; k < n; ++k) lisaa(m->GetOppilas(k), paOppilas);
        for (int k = 0; k < g->NimetytRyhmat()->Count(); ++k) lisaa(g->NimetytRyhmat()->Items(k), paLuokka);
      }
      for (int k = 0; k < m->MuutResurssit()->Count(); ++k) lisaa(m->MuutResurssit()->Items(k), paMuu);
    }
  }
}

TVakriKoulu::TPaallekkaisyysHakemisto& TVakriKoulu::Hakemisto() {
  if (!FHakemisto) FHakemisto = std::make_shared<TPaallekkaisyysHakemisto>();
  TPaallekkaisyysHakemisto& h = *FHakemisto;
  if (h.Sukupolvi == FListCaches->Sukupolvi()) return h;
  // The lists are emptied, not dropped: a rebuild after a small change
  // fills mostly the same objects' lists again without allocating. An
  // object left with an empty list finds nothing, as one without a list.
  size_t tyhjia = 0;
  for (auto& [o, lista] : h.Merkinnat) {
    tyhjia += lista.empty();
    lista.clear();
  }
  // Lists of objects gone for good are let go once they are the majority.
  if (tyhjia * 2 > h.Merkinnat.size()) h.Merkinnat.clear();
  h.Ehdokkaat.clear();
  h.Sukupolvi = FListCaches->Sukupolvi();
  PaallKeraaMerkinnat(
      FPalkit.get(),
      [&h](TPalkki* Head) {
        h.Ehdokkaat.push_back(Head);
        return true;
      },
      [&h](const void* O, const TPaallMerkinta& E) { h.Merkinnat[O].push_back(E); });
  return h;
}

int32_t TVakriKoulu::ComparePaallekkaisyysInfot(void* Item1, void* Item2) const {
  const auto* a = static_cast<const TPaallekkaisyys*>(PaallO(Item1));
  const auto* b = static_cast<const TPaallekkaisyys*>(PaallO(Item2));
  const int ia = ViikonpaivaToIndex(a->Paiva());
  const int ib = ViikonpaivaToIndex(b->Paiva());
  if (ia != ib) return ia < ib ? -1 : 1;
  if (a->Minuutti() != b->Minuutti()) return a->Minuutti() < b->Minuutti() ? -1 : 1;
  return 0;
}

namespace {

// The query's state: targets, filters and the records it builds.
struct TPaallHaku {
  TVakriKoulu* Koulu = nullptr;
  TSafeTList* Tulos = nullptr;
  const TPvmArray* Paivat = nullptr;
  TPalkki* Self = nullptr;
  TPalkki* SelfHead = nullptr;
  int Paiva = -1;
  TRyhma* VainRyhma = nullptr;
  TJakso* VainJakso = nullptr;
  TSalliPaallekkaisyys Salli = EiPaallekkaisyyksia;
  TPaallekkaisyysHakuParams Param;
  TVakriBaseClass* Ohitettava = nullptr;
  bool Luokat = false;

  // A tested bar inside a chain would clash with the resources of its own
  // chain's other bars, so its head is passed over as well as the bar.
  bool OmaKetju(const TPalkki* h) const { return h == Self || (SelfHead && h == SelfHead); }

  bool EhdokasKelpaa(TPalkki* h) const {
    if (!h->IsSijoitus() || h->Deleted() != dsAktiivinen) return false;
    if (Salli == SalliVaraukset && h->IsVaraus()) return false;
    if (!Param.Contains(TarkistaVaikkaSalliPaallekkaisyydet) && PaallSalliiPaallekkaisyydet(h)) return false;
    if (VainJakso && h->Jakso() != VainJakso) return false;
    if (Paiva != -1 && h->Paiva() != Paiva) return false;
    return PvmArraysIntersect(h->Paivat, *Paivat);
  }

  bool OhitaSamaRyhma(TPalkki* x) const {
    if (!Param.Contains(OhitaSamanRyhmanSijoitukset) || !Self || !Self->IsOpetusta()) return false;
    if (Self->Crc() == 0) Self->LaskeCrc();
    if (x->Crc() == 0) x->LaskeCrc();
    return x->CrcSimple() == Self->CrcSimple();
  }

  bool OhitaJasen(TPalkki* h, TPalkki* m) const {
    return Ohitettava && (h == Ohitettava || m->FirstPalkki() == Ohitettava);
  }

  // Ohitettava stops the scan before the member's other resources.
  bool OhitaMuut(TPalkki* m) const {
    if (!Ohitettava) return false;
    if (auto* p = dynamic_cast<TPalkki*>(Ohitettava); p && p->FirstPalkki() == m->FirstPalkki()) return true;
    const TRyhma* g = m->Ryhma();
    return g && (Ohitettava == g || (g->Kurssi() && Ohitettava == g->Kurssi()));
  }

  void Kirjaa(TPalkki* R, TPalkki* M, const TSafeTList* Tuplat) {
    const int32_t s = R->SijoitusAlkaa();
    const int32_t L = R->Minuutteja();
    const int d = R->Paiva();
    for (int i = 0; i < Tulos->Count(); ++i) {
      auto* rec = static_cast<TPaallekkaisyys*>(PaallO(Tulos->Items(i)));
      if (rec->Paiva() != d) continue;
      const int32_t m = rec->Alkaa();
      const int32_t k = rec->Kesto();
      if (!(m == s || PaallValitLeikkaavat(m, m + k, s, s + L))) continue;
      const int32_t alku = std::min(m, s);
      const int32_t loppu = std::max(m + k, s + L);
      rec->SetMinuutti(static_cast<uint16_t>(alku));
      rec->SetKesto(loppu - alku);
      rec->AddPaallekkaisyys(R, M, Tuplat);
      return;
    }
    auto* rec = new TPaallekkaisyys();
    rec->SetKoulu(Koulu);
    rec->SetPaiva(static_cast<uint16_t>(d));
    rec->SetMinuutti(static_cast<uint16_t>(s));
    rec->SetKesto(L);
    rec->SetTyyppi(0);
    rec->SetRakennaInfot(Param.Contains(RakennaPaallekkaisyysInfot));
    rec->AddPaallekkaisyys(R, M, Tuplat);
    Tulos->SortAdd(VakriItem(rec));
  }

  // An edge-lesson restriction of bar P on weekday d: always a record of
  // its own.
  void KirjaaReuna(TPalkki* P, int d, int32_t Alkaa, int32_t Loppuu) {
    if (Loppuu < Alkaa) return;
    auto* rec = new TPaallekkaisyys();
    rec->SetKoulu(Koulu);
    rec->SetPaiva(static_cast<uint16_t>(d));
    rec->SetMinuutti(static_cast<uint16_t>(Alkaa));
    rec->SetKesto(Loppuu - Alkaa);
    rec->SetTyyppi(2);
    rec->SetRakennaInfot(Param.Contains(RakennaPaallekkaisyysInfot));
    rec->AddReunatuntiPaallekkaisyys(P, Alkaa, Loppuu);
    Tulos->SortAdd(VakriItem(rec));
  }

  // A found edge lesson X (of candidate H) that shares students with the
  // tested bar keeps its side of the day free of it.
  void ReunaLoydetylle(TPalkki* H, TPalkki* X) {
    if (!Self || !Self->IsOpetusta() || !X->IsReunatunti()) return;
    if (Self->Crc() == 0) Self->LaskeCrc();
    if (X->Crc() == 0) X->LaskeCrc();
    if (X->CrcSimple() == Self->CrcSimple()) return;
    std::unique_ptr<TSafeTList> oppilaat = X->ReunatuntiOppResurssit();
    if (!Self->SamojaOppilaita(oppilaat.get())) return;
    TPalkki* p = X->IsSijoitus() ? X : H;
    switch (p->ReunatuntiSuunta()) {
      case 1: KirjaaReuna(p, p->Paiva(), 0, p->SijoitusAlkaa()); break;
      case 2: KirjaaReuna(p, p->Paiva(), p->SijoitusLoppuu(), 1440); break;
      default: break;
    }
  }

  // The edge-lesson step of one candidate, just before its clashes are
  // recorded: a clash of a later bar may join its restriction, one of an
  // earlier bar may not.
  void ReunaEhdokkaalle(TPalkki* h) {
    if (!Param.Contains(TarkistaReunatuntiPaallekkaisyydet) || !Self) return;
    if (OmaKetju(h) || !EhdokasKelpaa(h)) return;
    TPalkki* x = (h->Tyyppi() == vakrityyppi::VirtuaaliPalkki && h->VirtualLink) ? h->VirtualLink : h;
    if (OhitaSamaRyhma(x)) return;
    ReunaLoydetylle(h, x);
  }

  // The tested edge lesson may go only before the first or after the last
  // lesson of its students on a day: their busy span is restricted.
  void ReunaItselle() {
    if (!Param.Contains(TarkistaReunatuntiPaallekkaisyydet) || !Self || !Self->IsReunatunti()) return;
    std::unique_ptr<TSafeTList> oppilaat = Self->ReunatuntiOppResurssit();
    // Without students the search would take the bar's own resources.
    if (oppilaat->Count() == 0) return;
    TSafeTList valiaikainen;
    Koulu->GetPaallekkaisyydet(Self, &valiaikainen, *Paivat, Paiva, oppilaat.get(), SalliVaraukset,
                               TPaallekkaisyysHakuParams({OhitaSamanRyhmanSijoitukset}), nullptr);
    struct TVali {
      int Paiva;
      int32_t Alkaa;
      int32_t Loppuu;
    };
    std::vector<TVali> valit;
    for (int i = 0; i < valiaikainen.Count(); ++i) {
      const auto* r = static_cast<const TPaallekkaisyys*>(PaallO(valiaikainen.Items(i)));
      // Only the students' lessons: a weekday without dates is closed already.
      if (r->Tyyppi() != 0) continue;
      if (valit.empty() || valit.back().Paiva != r->Paiva())
        valit.push_back({r->Paiva(), r->Alkaa(), r->Loppuu()});
      else {
        valit.back().Alkaa = std::min(valit.back().Alkaa, r->Alkaa());
        valit.back().Loppuu = std::max(valit.back().Loppuu, r->Loppuu());
      }
    }
    for (int i = 0; i < valiaikainen.Count(); ++i) delete PaallO(valiaikainen.Items(i));
    valiaikainen.Clear();
    for (const TVali& v : valit)
      if (v.Alkaa < v.Loppuu) KirjaaReuna(Self, v.Paiva, v.Alkaa, v.Loppuu);
  }

  void PaivatIlmanPaivia() {
    for (int wd = 1; wd <= 7; ++wd) {
      if (Paiva != -1 && wd != Paiva) continue;
      if (PaallOsuuPaivaan(*Paivat, wd)) continue;
      auto* rec = new TPaallekkaisyys();
      rec->SetKoulu(Koulu);
      rec->SetPaiva(static_cast<uint16_t>(wd));
      rec->SetMinuutti(0);
      rec->SetKesto(1440);
      rec->SetTyyppi(1);
      rec->SetRakennaInfot(false);
      Tulos->SortAdd(VakriItem(rec));
    }
  }

  void Yhdista() {
    int i = 1;
    while (i < Tulos->Count()) {
      auto* a = static_cast<TPaallekkaisyys*>(PaallO(Tulos->Items(i - 1)));
      auto* b = static_cast<TPaallekkaisyys*>(PaallO(Tulos->Items(i)));
      if (a->Tyyppi() == 0 && b->Tyyppi() == 0 && a->Paiva() == b->Paiva() &&
          PaallValitLeikkaavat(a->Alkaa(), a->Loppuu(), b->Alkaa(), b->Loppuu())) {
        Tulos->Delete(i);
        a->Yhdista(b);
        continue;
      }
      ++i;
    }
  }
};

}  // namespace

void TVakriKoulu::GetResPaallekkaisyydet(TObject* EtsittavaTaiEtsittavat, TSafeTList* TulosLista,
                                         const TPvmArray& Paivat, TPalkki* SelfPalkki, int Paiva, TRyhma* VainRyhma,
                                         TJakso* VainJakso, TSalliPaallekkaisyys Paallekkaisyys,
                                         const TPaallekkaisyysHakuParams& HakuParam, TVakriBaseClass* Ohitettava) {
  if (!TulosLista || Paallekkaisyys == SalliKaikki) return;
  if (SelfPalkki && Paallekkaisyys == SalliVaraukset && SelfPalkki->IsVaraus()) return;
  if (SelfPalkki && !HakuParam.Contains(TarkistaVaikkaSalliPaallekkaisyydet) && PaallSalliiPaallekkaisyydet(SelfPalkki))
    return;
  auto* lista = dynamic_cast<TSafeTList*>(EtsittavaTaiEtsittavat);
  auto* olio = dynamic_cast<TVakriBaseClass*>(EtsittavaTaiEtsittavat);
  if (!lista && !olio) return;
  TulosLista->SetOnSortCompare(SortCompare(&TVakriKoulu::ComparePaallekkaisyysInfot));

  TPaallHaku q;
  q.Koulu = this;
  q.Tulos = TulosLista;
  q.Paivat = &Paivat;
  q.Self = SelfPalkki;
  q.Paiva = Paiva;
  q.VainRyhma = VainRyhma;
  q.VainJakso = VainJakso;
  q.Salli = Paallekkaisyys;
  q.Param = HakuParam;
  q.Ohitettava = Ohitettava;
  q.Luokat = lista && lista->Count() > 0 && dynamic_cast<TLuokka*>(PaallO(lista->Items(0)));
  q.SelfHead = SelfPalkki ? SelfPalkki->FirstPalkki() : nullptr;
  const bool reunat = HakuParam.Contains(TarkistaReunatuntiPaallekkaisyydet) && SelfPalkki;

  if (VainRyhma) {
    // Only the bars of one group: each of its placed members is busy. The
    // list is copied: an edge lesson's side runs queries of its own.
    const std::vector<TPalkki*> ehdokkaat = Hakemisto().Ehdokkaat;
    for (TPalkki* h : ehdokkaat) {
      if (q.OmaKetju(h) || !q.EhdokasKelpaa(h)) continue;
      TPalkki* x = (h->Tyyppi() == vakrityyppi::VirtuaaliPalkki && h->VirtualLink) ? h->VirtualLink : h;
      if (q.OhitaSamaRyhma(x)) continue;
      if (reunat) q.ReunaLoydetylle(h, x);
      for (TPalkki* m = x; m; m = m->KetjuNext)
        if (m->Ryhma() == VainRyhma && !q.OhitaJasen(h, m)) q.Kirjaa(m->IsSijoitus() ? m : h, m, nullptr);
    }
  } else {
    std::vector<const void*> kohteet;
    if (lista)
      for (int i = 0; i < lista->Count(); ++i) kohteet.push_back(lista->Items(i));
    else
      kohteet.push_back(olio);
    // Matches per candidate and chain member; each target once. A tray bar
    // with several virtual placements is a member of each of their chains.
    struct TOsuma {
      TPalkki* H;
      TPalkki* R;
      TPalkki* M;
      int32_t Jarjestys;
      int32_t Syvyys;  // the member's place in its chain
      std::unique_ptr<TSafeTList> Tuplat;
    };
    struct TPariHash {
      size_t operator()(const std::pair<const TPalkki*, const TPalkki*>& p) const {
        return std::hash<const void*>()(p.first) * 31u ^ std::hash<const void*>()(p.second);
      }
    };
    std::vector<TOsuma> osumat;
    std::unordered_map<std::pair<const TPalkki*, const TPalkki*>, size_t, TPariHash> jasenet;
    std::unordered_map<const TPalkki*, bool> kelpaa;
    // The edge step needs every candidate, so the school-wide index is
    // built for it anyway; the list is copied as in the group case.
    std::vector<TPalkki*> ehdokkaat;
    if (reunat) ehdokkaat = Hakemisto().Ehdokkaat;
    // The first question after a change reads only its own targets'
    // entries of the heads that pass; the school-wide index is built when
    // a second one comes. Entries of other heads would be passed over.
    using TMerkinnat = std::unordered_map<const void*, std::vector<TPaallMerkinta>>;
    TMerkinnat omat;
    const TMerkinnat* merkinnat = nullptr;
    if (!FHakemisto) FHakemisto = std::make_shared<TPaallekkaisyysHakemisto>();
    const uint64_t sukupolvi = FListCaches->Sukupolvi();
    if (FHakemisto->Sukupolvi == sukupolvi || FHakemisto->SuoraanKysytty == sukupolvi) {
      merkinnat = &Hakemisto().Merkinnat;
    } else {
      FHakemisto->SuoraanKysytty = sukupolvi;
      const std::unordered_set<const void*> haettavat(kohteet.begin(), kohteet.end());
      PaallKeraaMerkinnat(
          FPalkit.get(), [&q](TPalkki* Head) { return q.EhdokasKelpaa(Head); },
          [&](const void* O, const TPaallMerkinta& E) {
            if (haettavat.count(O)) omat[O].push_back(E);
          });
      merkinnat = &omat;
    }
    for (const void* t : kohteet) {
      auto it = merkinnat->find(t);
      if (it == merkinnat->end()) continue;
      for (const TPaallMerkinta& e : it->second) {
        if (e.Laji == paOppilas && q.Luokat) continue;
        if (e.Laji == paLuokka && !q.Luokat) continue;
        TPalkki* h = e.Ehdokas;
        if (q.OmaKetju(h)) continue;
        auto k = kelpaa.find(h);
        if (k == kelpaa.end()) {
          TPalkki* x = (h->Tyyppi() == vakrityyppi::VirtuaaliPalkki && h->VirtualLink) ? h->VirtualLink : h;
          k = kelpaa.emplace(h, q.EhdokasKelpaa(h) && !q.OhitaSamaRyhma(x)).first;
        }
        if (!k->second || q.OhitaJasen(h, e.Jasen)) continue;
        if (e.Laji == paMuu && q.OhitaMuut(e.Jasen)) continue;
        auto j = jasenet.find({h, e.Jasen});
        if (j == jasenet.end()) {
          int32_t syvyys = 0;
          for (const TPalkki* p = e.Jasen->KetjuPrev; p; p = p->KetjuPrev) ++syvyys;
          j = jasenet.emplace(std::make_pair(h, e.Jasen), osumat.size()).first;
          osumat.push_back({h, e.Raportoitava, e.Jasen, e.Jarjestys, syvyys, std::make_unique<TSafeTList>()});
        }
        TSafeTList* tuplat = osumat[j->second].Tuplat.get();
        if (tuplat->IndexOf(const_cast<void*>(t)) < 0) tuplat->Add(const_cast<void*>(t));
      }
    }
    // Recorded in the order of the school's bars, each chain from its
    // head: the first clash of a time makes its record, and a later one
    // joins the first record it meets.
    std::sort(osumat.begin(), osumat.end(), [](const TOsuma& a, const TOsuma& b) {
      return a.Jarjestys != b.Jarjestys ? a.Jarjestys < b.Jarjestys : a.Syvyys < b.Syvyys;
    });
    size_t seuraava = 0;
    for (TPalkki* h : ehdokkaat) {
      q.ReunaEhdokkaalle(h);
      for (; seuraava < osumat.size() && osumat[seuraava].H == h; ++seuraava)
        q.Kirjaa(osumat[seuraava].R, osumat[seuraava].M, osumat[seuraava].Tuplat.get());
    }
    for (; seuraava < osumat.size(); ++seuraava)
      q.Kirjaa(osumat[seuraava].R, osumat[seuraava].M, osumat[seuraava].Tuplat.get());
  }
  q.PaivatIlmanPaivia();
  q.ReunaItselle();
  q.Yhdista();
}

void TVakriKoulu::GetPaallekkaisyydet(TPalkki* Palkki, TSafeTList* TulosLista, const TPvmArray& Paivat, int Paiva,
                                      const TSafeTList* VainResurssit, TSalliPaallekkaisyys Paallekkaisyys,
                                      const TPaallekkaisyysHakuParams& HakuParam, TVakriBaseClass* Ohitettava) {
  const bool vain = VainResurssit && VainResurssit->Count() > 0;
  if (!Palkki && !vain) return;
  TSafeTList kohteet;
  if (vain) {
    kohteet.CopyFrom(*VainResurssit);
  } else {
    TPalkki* p = (Palkki->IsVirtSijoitus() && Palkki->VirtualLink) ? Palkki->VirtualLink : Palkki;
    std::unique_ptr<TSafeTList> kaikki = p->PalkinKaikkiResurssit(false);
    kohteet.CopyFrom(*kaikki);
  }
  GetResPaallekkaisyydet(&kohteet, TulosLista, Paivat, Palkki, Paiva, nullptr, nullptr, Paallekkaisyys, HakuParam,
                         Ohitettava);
}

bool TVakriKoulu::CheckPaallekkaisyys(TObject* Kohde, const TPvmArray& Paivat, int Paiva, int Alkaa, int Minuutteja,
                                      TSalliPaallekkaisyys Paallekkaisyys, TVakriBaseClass* Ohitettava,
                                      TSafeStringList* Paallekkaisyydet, bool ShortMuoto) {
  if (!Kohde || Paallekkaisyys == SalliKaikki) return false;
  auto* kohdePalkki = dynamic_cast<TPalkki*>(Kohde);
  if (kohdePalkki && Paallekkaisyys == SalliVaraukset && kohdePalkki->IsVaraus()) return false;
  if (kohdePalkki && PaallSalliiPaallekkaisyydet(kohdePalkki)) return false;

  // The target set; a single resource (the usual question of the placement
  // grid) needs no sorted list unless someone else reads it.
  auto* yksi = dynamic_cast<TResurssi*>(Kohde);
  const bool listaa = !yksi || Paallekkaisyydet || OnCheckPaallekkaisyys;
  TSafeTList kohteet;
  std::vector<const void*> haettavat;
  std::unordered_set<const void*> nahty;
  if (listaa) {
    kohteet.SetOnSortCompare(SortCompare(&TVakriKoulu::CompareResurssiTyyppiTunnistus));
    kohteet.SetOnSearchCompare(SearchCompare(&TVakriKoulu::CompareFindResurssiTyyppiTunnistus));
  }
  auto lisaa = [&](TVakriBaseClass* o) {
    if (!o || !nahty.insert(o).second) return;
    haettavat.push_back(o);
    if (listaa) kohteet.SortAdd(VakriItem(o));
  };
  auto lisaaRyhma = [&](const TRyhma* g) {
    const int32_t n = g->OppCount(false);
    for (int32_t i = 0; i < n; ++i) lisaa(g->GetOppilas(i));
  };
  TPalkki* self = nullptr;
  if (auto* l = dynamic_cast<TSafeTList*>(Kohde)) {
    for (int i = 0; i < l->Count(); ++i) {
      TVakriBaseClass* o = PaallO(l->Items(i));
      if (!o) continue;
      if (auto* g = dynamic_cast<TRyhma*>(o))
        lisaaRyhma(g);
      else if (vakrityyppi::IsResurssi(o->Tyyppi()))
        lisaa(o);
    }
  } else if (kohdePalkki) {
    TPalkki* p =
        (kohdePalkki->IsVirtSijoitus() && kohdePalkki->VirtualLink) ? kohdePalkki->VirtualLink : kohdePalkki;
    std::unique_ptr<TSafeTList> kaikki = p->PalkinKaikkiResurssit(false);
    for (int i = 0; i < kaikki->Count(); ++i) lisaa(PaallO(kaikki->Items(i)));
    if (kohdePalkki->IsSijoitus()) self = kohdePalkki;
  } else if (auto* g = dynamic_cast<TRyhma*>(Kohde)) {
    lisaaRyhma(g);
  } else if (yksi) {
    if (listaa)
      lisaa(yksi);
    else
      haettavat.push_back(yksi);
  } else {
    return false;
  }
  if (haettavat.empty()) return false;

  bool varattu = false;
  if (!Paallekkaisyydet) {
    // Only whether: the first busy time on the weekday that meets the span.
    // No record lies on a day outside the week, as with a text list.
    const bool viikonpaiva = Paiva >= 1 && Paiva <= 7;
    if (viikonpaiva && !PaallOsuuPaivaan(Paivat, Paiva)) {
      varattu = true;
    } else if (viikonpaiva) {
      TPaallHaku q;
      q.Koulu = this;
      q.Paivat = &Paivat;
      q.Self = self;
      q.Paiva = Paiva;
      q.Salli = Paallekkaisyys;
      q.Ohitettava = Ohitettava;
      q.SelfHead = self ? self->FirstPalkki() : nullptr;
      TPaallekkaisyysHakemisto& hk = Hakemisto();
      for (size_t i = 0; i < haettavat.size() && !varattu; ++i) {
        auto it = hk.Merkinnat.find(haettavat[i]);
        if (it == hk.Merkinnat.end()) continue;
        for (const TPaallMerkinta& e : it->second) {
          if (e.Paiva != Paiva || e.Laji == paLuokka) continue;
          if (!PaallValitLeikkaavat(e.Alkaa, e.Loppuu, Alkaa, Alkaa + Minuutteja)) continue;
          TPalkki* h = e.Ehdokas;
          if (q.OmaKetju(h)) continue;
          if (!q.EhdokasKelpaa(h) || q.OhitaJasen(h, e.Jasen)) continue;
          if (e.Laji == paMuu && q.OhitaMuut(e.Jasen)) continue;
          varattu = true;
          break;
        }
      }
    }
  } else {
    TSafeTList tulos;
    GetResPaallekkaisyydet(&kohteet, &tulos, Paivat, self, Paiva, nullptr, nullptr, Paallekkaisyys,
                           {RakennaPaallekkaisyysInfot}, Ohitettava);
    for (int i = 0; i < tulos.Count(); ++i) {
      auto* rec = static_cast<TPaallekkaisyys*>(PaallO(tulos.Items(i)));
      if (rec->Paiva() != Paiva) continue;
      const int32_t d = rec->Alkaa() - Alkaa;
      const int32_t e = (Alkaa + Minuutteja) - rec->Loppuu();
      if (!((d >= 0 && d < Minuutteja) || (e >= 0 && e < Minuutteja) || (d < 0 && e < 0))) continue;
      varattu = true;
      for (int j = 0; j < rec->Infot()->Count(); ++j) {
        auto* info = static_cast<TPaallekkaisyysInfo*>(rec->Infot()->Items(j));
        if (info->Loppuu < Alkaa || Alkaa + Minuutteja < info->Alkaa) continue;
        const QString t = ShortMuoto ? info->PalkkiInfo : info->Text();
        if (Paallekkaisyydet->IndexOf(t) < 0) Paallekkaisyydet->Add(t);
      }
    }
    for (int i = 0; i < tulos.Count(); ++i) delete PaallO(tulos.Items(i));
  }
  if (OnCheckPaallekkaisyys && (!varattu || Paallekkaisyydet) &&
      OnCheckPaallekkaisyys(this, &kohteet, Paivat, Paiva, Alkaa, Minuutteja, Paallekkaisyys, Paallekkaisyydet))
    varattu = true;
  return varattu;
}

void TVakriKoulu::GetKiertoTuntiKaavioPaallekkaisyydet(TPalkki* Palkki, TJakso* Jakso, TSafeTList* TulosLista) {
  if (!TulosLista) return;
  TulosLista->SetOnSortCompare(SortCompare(&TVakriKoulu::CompareCaptionIdx));
  if (!Palkki || !Jakso || Jakso->IsKoeViikko()) return;
  // The bar's own position: a virtual placement's is its tray bar's.
  TKiertoTuntiPositio* pos = Palkki->KiertoTuntiPositio();
  if (!pos) return;
  std::unique_ptr<TSafeTList> opp = Palkki->PalkinOppResurssit(false, nullptr);
  std::unique_ptr<TSafeTList> muut = Palkki->PalkinMuutResurssit(false, 0);
  TPalkki* head = Palkki->FirstPalkki();
  if (head->Crc() == 0) head->LaskeCrc();
  for (int i = 0; i < FPalkit->Count(); ++i) {
    auto* c = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    if (c->KetjuPrev || !c->IsOpetusta() || c->Jakso() != Jakso || c->Deleted() != dsAktiivinen) continue;
    if (c->KiertoTuntiPositio() != pos) continue;
    if (c->Crc() == 0) c->LaskeCrc();
    if (c->Crc() == head->Crc() || c == head) continue;
    if (c->IsSijoitus() && !c->IsSijoitettuKiertoTuntiPositoon(nullptr)) continue;
    if (!c->SamojaOppilaita(opp.get()) && !c->SamojaResursseja(muut.get())) continue;
    if (TulosLista->IndexOf(VakriItem(c)) < 0) TulosLista->SortAdd(VakriItem(c));
  }
}

void TVakriKoulu::GetKiertoTuntiKaavioResPaallekkaisyydet(TPalkki* Palkki, TJakso* Jakso, TSafeTList* TulosLista) {
  if (!TulosLista) return;
  TulosLista->SetOnSortCompare(SortCompare(&TVakriKoulu::CompareIdx));
  TSafeTList palkit;
  GetKiertoTuntiKaavioPaallekkaisyydet(Palkki, Jakso, &palkit);
  if (!Palkki) return;
  auto lisaa = [TulosLista](const TSafeTList* l) {
    for (int i = 0; i < l->Count(); ++i)
      if (TulosLista->IndexOf(l->Items(i)) < 0) TulosLista->Add(l->Items(i));
  };
  // Shared as a join would count them: other resources first, then students.
  for (int i = 0; i < palkit.Count(); ++i) {
    auto* c = VakriOlioAs<TPalkki>(&palkit, i);
    lisaa(Palkki->TuplaMuutResurssit(c, false).get());
    lisaa(Palkki->TuplaOppValinnat(c, false).get());
  }
}

void TVakriKoulu::GetOpintojaksoPaallekkaisyydet(TPalkki* Palkki, TJakso* Jakso, TSafeTList* TulosLista) {
  if (!TulosLista) return;
  TulosLista->SetOnSortCompare(SortCompare(&TVakriKoulu::CompareCaptionIdx));
  if (!Palkki || !Jakso || Jakso->IsKoeViikko()) return;
  for (TPalkki* b = Palkki->FirstPalkki(); b; b = b->KetjuNext) {
    TPalkki* t = b->OpintojaksoPalkki(true);
    if (!t) continue;
    const TKiertoTuntiPositio* bp = b->Ryhma() ? b->Ryhma()->KiertoTuntiPositio() : nullptr;
    for (TPalkki* c = t->FirstPalkki(); c; c = c->KetjuNext) {
      TRyhma* g = c->Ryhma();
      if (!g || g == b->Ryhma()) continue;
      if (g->KiertoTuntiPositio() != bp || !g->GetJaksonPalkki(Jakso)) continue;
      if (TulosLista->IndexOf(VakriItem(g)) < 0) TulosLista->SortAdd(VakriItem(g));
    }
  }
}

void TVakriKoulu::GetPaallekkaisetSijoitukset(const TSafeTList* EtsittavatResurssit, const TSafeTList* Paallekkaiset,
                                              TSafeTList* TulosLista, const TPvmArray& Paivat, const TRyhma* EiRyhma) {
  if (!TulosLista) return;
  TulosLista->SetOnSortCompare(SortCompare(&TVakriKoulu::SortCompareSijoitus));
  if (!EtsittavatResurssit || !Paallekkaiset) return;
  std::unordered_set<const void*> haettavat;
  for (int i = 0; i < EtsittavatResurssit->Count(); ++i) haettavat.insert(EtsittavatResurssit->Items(i));
  auto osuu = [Paallekkaiset](const TPalkki* h) {
    for (int i = 0; i < Paallekkaiset->Count(); ++i) {
      auto* r = static_cast<const TPaallekkaisyys*>(PaallO(Paallekkaiset->Items(i)));
      if (r->Paiva() == h->Paiva() &&
          PaallValitLeikkaavat(r->Alkaa(), r->Loppuu(), h->SijoitusAlkaa(), h->SijoitusAlkaa() + h->Minuutteja()))
        return true;
    }
    return false;
  };
  for (TPalkki* h : Hakemisto().Ehdokkaat) {
    TPalkki* x = (h->Tyyppi() == vakrityyppi::VirtuaaliPalkki && h->VirtualLink) ? h->VirtualLink : h;
    if (!PvmArraysIntersect(h->Paivat, Paivat)) continue;
    for (TPalkki* m = x; m; m = m->KetjuNext) {
      const TRyhma* g = m->Ryhma();
      if (g && g == EiRyhma) continue;
      bool osuma = false;
      if (g && g->FindResursseja(EtsittavatResurssit, 1) > 0) {
        osuma = osuu(h);
      } else {
        for (int i = 0; i < m->MuutResurssit()->Count() && !osuma; ++i)
          osuma = haettavat.count(m->MuutResurssit()->Items(i)) > 0 && osuu(h);
      }
      if (!osuma) continue;
      if (TulosLista->IndexOf(VakriItem(m)) < 0) TulosLista->SortAdd(VakriItem(m));
      break;
    }
  }
}

TDateTime TVakriKoulu::EkaPaiva() const {
  if (FEkaPaiva != 0) return FEkaPaiva;
  int32_t eka = 0;
  for (int i = 0; i < FJaksoJarjestelmat->Count(); ++i) {
    const int32_t a = VakriOlioAs<TJaksoJarj>(FJaksoJarjestelmat.get(), i)->Alkaa();
    if (a > 0 && (eka == 0 || a < eka)) eka = a;
  }
  FEkaPaiva = eka;
  return FEkaPaiva;
}

TDateTime TVakriKoulu::VikaPaiva() const {
  if (FVikaPaiva != 0) return FVikaPaiva;
  int32_t vika = 0;
  for (int i = 0; i < FJaksoJarjestelmat->Count(); ++i) {
    const int32_t l = VakriOlioAs<TJaksoJarj>(FJaksoJarjestelmat.get(), i)->Loppuu();
    if (l > 0 && l > vika) vika = l;
  }
  FVikaPaiva = vika;
  return FVikaPaiva;
}

void TVakriKoulu::FindYhteisetPaivat(const TPvmArray& Paivat, TPvmArray& Yhteiset) const {
  Yhteiset.clear();
  const auto eka = static_cast<int32_t>(EkaPaiva());
  const auto vika = static_cast<int32_t>(VikaPaiva());
  if (Paivat.empty() || eka <= 0 || vika <= 0) return;
  for (int32_t d : Paivat)
    if (d >= eka && d <= vika) Yhteiset.push_back(d);
}
