// Lists for the grouping, selection and tray views: the teaching groups of
// students, classes and resources, the tray bars a class may choose, the bars
// of a tray and their lead numbers, a period's default tray, and the
// resources and schools shared with other schools.
#include <QVariantList>
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Utils/Collation.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriListCache.h"

namespace {

// Gives an empty string for null and for objects that are neither class nor group; GetRyhmat
// treats an empty grade as unknown.
QString RylLkAste(const TVakriBaseClass* o) {
  if (const auto* l = dynamic_cast<const TLuokka*>(o)) return l->LkAste();
  if (const auto* g = dynamic_cast<const TRyhma*>(o)) return g->RyhmanLkAste();
  return QString();
}

bool RylHasJaksonPalkki(const TRyhma* g, const TJakso* Jakso) { return !Jakso || g->GetJaksonPalkki(Jakso); }

// An object in a memo key: the object itself, also before it has its index.
qulonglong RylAvain(const void* Olio) { return static_cast<qulonglong>(reinterpret_cast<quintptr>(Olio)); }

}  // namespace

// ===========================================================================
// Comparisons of tray lists
// ===========================================================================

int32_t TVakriKoulu::ComparePalkkiJaksoTuntimaaraTarjotinCaption(void* Item1, void* Item2) const {
  // Orders by period, then larger measure first, then lead number, then caption.
  // UudelleenJarjestaTarjotinPalkit relies on this: bars of equal hours in a tray must be
  // neighbours, and equal lead numbers must be neighbours among them.
  TPalkki* p1 = VakriRivinPalkkiItem(Item1);
  TPalkki* p2 = VakriRivinPalkkiItem(Item2);
  // A bar without a period compares as an empty caption and so comes before the named periods.
  const QString j1 = p1->Jakso() ? p1->Jakso()->Caption() : QString();
  const QString j2 = p2->Jakso() ? p2->Jakso()->Caption() : QString();
  if (const int32_t r = CompareStrOrdinal(j1, j2)) return r;
  // A chain row weighs its study weeks in the period, a bar its tray hours.
  const TMurtoLuku v1 = VakriTarjotinMitta(Item1, p1);
  const TMurtoLuku v2 = VakriTarjotinMitta(Item2, p2);
  if (MurtoGreater(v1, v2)) return -1;
  if (MurtoLess(v1, v2)) return 1;
  if (const int32_t r = VakriVertaaJohtoNumerot(p1->JohtoNumero(), p2->JohtoNumero())) return r;
  return CompareSortKeyFi(p1->Caption(), p2->Caption());
}

int32_t TVakriKoulu::ComparePalkkiCrcTarjotinIdx(void* Item1, void* Item2) const {
  auto* p1 = static_cast<TPalkki*>(VakriOlio(Item1));
  auto* p2 = static_cast<TPalkki*>(VakriOlio(Item2));
  // A zero Crc is taken as not yet computed, so sorting may fill it in on the bars as a side
  // effect.
  if (p1->Crc() == 0) p1->LaskeCrc();
  if (p2->Crc() == 0) p2->LaskeCrc();
  const uint32_t a = p1->CrcTarjotin();
  const uint32_t b = p2->CrcTarjotin();
  // Compared rather than subtracted: 4000000000 minus 0 does not fit a signed 32-bit result and
  // would turn the order round.
  return a < b ? -1 : (a > b ? 1 : 0);
}

// ===========================================================================
// Tray bars a class may choose
// ===========================================================================

std::unique_ptr<TSafeTList> TVakriKoulu::GetOppilaanValittavat(TSafeTList* Haettavat, TJakso* Jakso,
                                                              bool VainLkAste) {
  auto tulos = std::make_unique<TSafeTList>();
  tulos->SetOnSortCompare(SortCompare(&TVakriKoulu::ComparePalkkiCrcTarjotinIdx));
  if (!Haettavat || Haettavat->Count() == 0) return tulos;

  // Holds just the tests that depend on the bar and Jakso, because its result is cached under a
  // key made from Jakso alone. A test on Haettavat or VainLkAste here would give one caller's
  // answer to another.
  auto suodatin = [Jakso](TPalkki* p) {
    if (p->KetjuPrev || p->Deleted() != dsAktiivinen || p->Tyyppi() == vakrityyppi::VirtuaaliPalkki ||
        p->Tyyppi() == vakrityyppi::MuuTyoPalkki || !p->Ryhma())
      return false;
    if (Jakso && p->Jakso() != Jakso) return false;
    return MurtoIsPositive(p->TarjotinVvt(false));
  };
  auto luokalle = [VainLkAste](TPalkki* p, TLuokka* lk) {
    // Membership is asked first and settles the matter, whatever the tray's class search says.
    if (p->RyhmaExists(lk, {KokoPalkki, TarkistaLkAste}, thVakriUser)) return true;
    TTarjotin* t = p->Tarjotin();
    // A tray with a class search decides alone; a refusal here is final and the course grades are
    // not looked at.
    if (t && !t->LuokkaHaku().isEmpty()) return t->NakyyLuokalle(lk->LyhCaption(), QStringLiteral("#NONE#"));
    for (TPalkki* m = p; m; m = m->KetjuNext) {
      TRyhma* g = m->Ryhma();
      if (!g || !g->Kurssi()) continue;
      const QString& kls = g->Kurssi()->LkAste();
      // With VainLkAste a course without a grade never matches. Without it such a course suits any
      // class, but then the bar needs a tray or the group must have no classes. One matching bar
      // in the chain is enough.
      if (VainLkAste) {
        if (!kls.isEmpty() && kls == lk->LkAste()) return true;
      } else if ((kls.isEmpty() || kls == lk->LkAste()) && (t || !g->OnLuokkia())) {
        return true;
      }
    }
    return false;
  };

  const TPvmArray tyhja;
  const QByteArray avain = TVakriCacheParams::Init(QStringLiteral("TVakriKoulu.GetOppilaanValittavat"),
                                                   Jakso ? Jakso->Paivat() : tyhja, {RylAvain(Jakso)});
  TVakriListCache* c = FListCaches->Cache(avain, ctNormal);
  // On the first pass each bar goes through Filter, and Ready() closes the list after the loop.
  // Later passes skip the test. The loop must therefore not be left early, or a partial list would
  // be marked ready.
  const bool valmis = c->IsReady();
  TSafeTList* ehdokkaat = c->Items(FPalkit.get());
  uint32_t edellinenCrc = 0;
  bool edellinen = false;
  for (int i = 0; i < ehdokkaat->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(ehdokkaat, i);
    if (!valmis && !c->Filter(VakriItem(p), suodatin(p))) continue;
    bool ok = false;
    // Neighbouring bars with the same nonzero Crc share one answer. With Crc values 7, 7, 0, 7 the
    // second bar reuses the first, while the third and fourth are worked out anew. Zero never
    // counts as a match.
    if (p->Crc() != 0 && p->Crc() == edellinenCrc) {
      ok = edellinen;
    } else {
      // Entries that are not classes are passed over, and the first class that accepts the bar
      // ends the search.
      for (int k = 0; k < Haettavat->Count() && !ok; ++k)
        if (auto* lk = dynamic_cast<TLuokka*>(VakriOlio(Haettavat->Items(k)))) ok = luokalle(p, lk);
      edellinenCrc = p->Crc();
      edellinen = ok;
    }
    if (ok) tulos->SortAdd(VakriItem(p));
  }
  if (!valmis) c->Ready();
  return tulos;
}

// ===========================================================================
// Teaching groups of students, classes and resources
// ===========================================================================

void TVakriKoulu::GetRyhmat(TSafeTList* Haettavat, TSafeTList* TulosLista, TJakso* Jakso, bool MyosTyhjat,
                            bool VainLkAste) {
  // Adds to what TulosLista already holds; the groups in it are noted below so that none is added
  // twice.
  if (!TulosLista) return;
  TulosLista->SetOnSortCompare(SortCompare(&TVakriKoulu::CompareRyhmaNimettyTyyppiCaption));
  std::vector<TVakriBaseClass*> haettavat;
  if (Haettavat)
    for (int i = 0; i < Haettavat->Count(); ++i) haettavat.push_back(VakriOlio(Haettavat->Items(i)));
  std::unordered_set<const void*> lisatyt;
  for (int i = 0; i < TulosLista->Count(); ++i) lisatyt.insert(TulosLista->Items(i));

  // Tells whether a group belongs to one searched object. The tests run from the most certain to
  // the loosest, and several of them end the search with their own answer. A null entry matches
  // every group.
  auto kuuluu = [&](TRyhma* g, TVakriBaseClass* s) {
    if (!s) return true;
    if (s->Tyyppi() == vakrityyppi::Oppilas) return g->OppilasExists(s);
    if (vakrityyppi::IsResurssi(s->Tyyppi())) {
      // A resource belongs through the group's bars, and with Jakso given only the bars in that
      // period count.
      for (int k = 0; k < g->Palkit()->Count(); ++k) {
        auto* p = VakriOlioAs<TPalkki>(g->Palkit(), k);
        if ((!Jakso || p->Jakso() == Jakso) && p->ResurssiExists(s, false, thVakriUser)) return true;
      }
      return false;
    }
    auto* sg = dynamic_cast<TRyhma*>(s);
    if (!sg) return false;
    // Once a group has named groups, these alone decide; its students are not consulted.
    if (g->NimettyRyhmaCount() > 0) return g->NimettyRyhmaExists(sg);
    const int32_t n = g->OppCount(false);
    for (int32_t k = 0; k < n; ++k) {
      TOppilas* o = g->GetOppilas(k);
      if (o && o->MainRyhma() == sg) return true;
    }
    TKurssi* ku = g->Kurssi();
    // Under VainLkAste a course with a grade decides by that grade, so the students who chose the
    // course are looked at only when this line does not apply.
    if (VainLkAste && ku && !ku->LkAste().isEmpty()) return RylLkAste(sg) == ku->LkAste();
    // Last resort: a group still counts when someone who chose its course has the searched group
    // as main group.
    if (ku)
      for (int k = 0; k < ku->Valinnat()->Count(); ++k) {
        auto* o = dynamic_cast<TResurssi*>(VakriOlio(ku->Valinnat()->Items(k)));
        if (o && o->MainRyhma() == sg) return true;
      }
    return false;
  };

  for (int i = 0; i < FRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
    if (g->Tyyppi() != vakrityyppi::Ryhma || g->Deleted() != dsAktiivinen || lisatyt.count(g)) continue;
    if (!RylHasJaksonPalkki(g, Jakso)) continue;
    bool ok = false;
    // A group without students cannot be matched through them, so it is matched by grade. An empty
    // grade on either side passes; a course grade of 7 against a searched grade of 8 does not.
    // With nothing searched for, neither branch adds a group.
    if (MyosTyhjat && !VainLkAste && g->OppCount(false) == 0) {
      const QString kls = g->Kurssi() ? g->Kurssi()->LkAste() : QString();
      for (TVakriBaseClass* s : haettavat) {
        // Anything searched for that is not a group, null included, accepts the empty group
        // without a look at grades.
        if (!s || !vakrityyppi::IsRyhma(s->Tyyppi())) {
          ok = true;
          break;
        }
        const QString sls = RylLkAste(s);
        if (sls.isEmpty() || kls.isEmpty() || sls == kls) {
          ok = true;
          break;
        }
      }
    } else {
      for (TVakriBaseClass* s : haettavat)
        if (kuuluu(g, s)) {
          ok = true;
          break;
        }
    }
    if (ok && lisatyt.insert(g).second) TulosLista->SortAdd(VakriItem(g));
  }
}

// Finds groups through placed bars, so a group with no placed bar is left out even if the resource
// belongs to it. Like GetRyhmat it adds to the list it is given.
void TVakriKoulu::GetResRyhmat(TResurssi* Haettava, TSafeTList* TulosLista) {
  if (!TulosLista) return;
  TulosLista->SetOnSortCompare(SortCompare(&TVakriKoulu::CompareRyhmaTyyppiCaption));
  if (!Haettava) return;
  const bool oppilas = Haettava->Tyyppi() == vakrityyppi::Oppilas;
  std::unordered_set<const void*> lisatyt;
  for (int i = 0; i < TulosLista->Count(); ++i) lisatyt.insert(TulosLista->Items(i));
  for (int i = 0; i < FPalkit->Count(); ++i) {
    auto* h = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    if (h->KetjuPrev || !h->IsSijoitus() || h->Deleted() != dsAktiivinen) continue;
    // For a virtual placement the chain is walked from the bar it links to.
    TPalkki* x = (h->IsVirtSijoitus() && h->VirtualLink) ? h->VirtualLink : h;
    for (TPalkki* m = x; m; m = m->KetjuNext) {
      TRyhma* g = m->Ryhma();
      if (!g || lisatyt.count(g)) continue;
      // A student belongs through the group, another resource through the single bar. A group is
      // noted only when it matches, so a later bar of the same group can still bring it in.
      const bool on = oppilas ? g->OppilasExists(Haettava) : m->MuutResurssit()->IndexOf(VakriItem(Haettava)) >= 0;
      if (on) {
        lisatyt.insert(g);
        TulosLista->SortAdd(VakriItem(g));
      }
    }
  }
}

// ===========================================================================
// Bars of trays
// ===========================================================================

std::unique_ptr<TSafeTList> TVakriKoulu::GetTarjotinPalkit(const TTarjotin* Tarjotin, TMurtoLuku Vvt) {
  // A null Tarjotin takes the bars of every tray, and a Vvt that is not positive takes every
  // length.
  auto tulos = std::make_unique<TSafeTList>();
  tulos->SetOnSortCompare(SortCompare(&TVakriKoulu::ComparePalkkiJaksoTuntimaaraTarjotinCaption));
  auto suodatin = [Tarjotin](TPalkki* p) {
    if (p->KetjuPrev || !p->Tarjotin() || p->Deleted() != dsAktiivinen) return false;
    return !Tarjotin || p->Tarjotin() == Tarjotin;
  };
  // The letter in the key keeps this list apart from that of the other GetTarjotinPalkit, which
  // uses the same name. Vvt is left out of both key and filter, so one cached list serves all
  // lengths.
  const QByteArray avain =
      TVakriCacheParams::Init(QStringLiteral("TVakriKoulu.GetTarjotinPalkit"), {QStringLiteral("T"), RylAvain(Tarjotin)});
  TVakriListCache* c = FListCaches->Cache(avain, ctNormal);
  const bool valmis = c->IsReady();
  TSafeTList* ehdokkaat = c->Items(FPalkit.get());
  const bool kaikki = !MurtoIsPositive(Vvt);
  for (int i = 0; i < ehdokkaat->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(ehdokkaat, i);
    if (!valmis && !c->Filter(VakriItem(p), suodatin(p))) continue;
    if (kaikki || MurtoEquals(p->TarjotinVvt(true), Vvt)) tulos->SortAdd(VakriItem(p));
  }
  if (!valmis) c->Ready();
  return tulos;
}

// The sign of OppilasIdx picks the question: positive keeps the bars the student is on, negative
// those the student is not on, and zero asks nothing. MinValLkm matters only for a positive index.
std::unique_ptr<TSafeTList> TVakriKoulu::GetTarjotinPalkit(TSafeTList* Tarjottimet, int32_t OppilasIdx,
                                                          int32_t MinValLkm) {
  auto tulos = std::make_unique<TSafeTList>();
  tulos->SetOnSortCompare(SortCompare(&TVakriKoulu::ComparePalkkiJaksoTuntimaaraTarjotinCaption));
  std::unordered_set<const void*> tarjottimet;
  if (Tarjottimet)
    for (int i = 0; i < Tarjottimet->Count(); ++i) tarjottimet.insert(Tarjottimet->Items(i));
  auto suodatin = [&](TPalkki* p) {
    if (p->KetjuPrev || !p->Tarjotin() || p->Deleted() != dsAktiivinen) return false;
    // A null list accepts any tray but an empty one accepts none, which is why the key also
    // records whether the list was null.
    return !Tarjottimet || tarjottimet.count(p->Tarjotin()) > 0;
  };
  // Widened before the sign is turned, since -2147483648 has no positive counterpart in 32 bits.
  const uint32_t idx = static_cast<uint32_t>(OppilasIdx < 0 ? -static_cast<int64_t>(OppilasIdx) : OppilasIdx);
  // If the student is not found, a positive index gives no bars and a negative one gives them all.
  TVakriBaseClass* opp = OppilasIdx != 0 ? FindOlio(idx, vakrityyppi::Oppilas) : nullptr;
  qulonglong lista = 1469598103934665603ULL;
  if (Tarjottimet)
    for (int i = 0; i < Tarjottimet->Count(); ++i) lista = (lista ^ RylAvain(Tarjottimet->Items(i))) * 1099511628211ULL;
  const QByteArray avain = TVakriCacheParams::Init(QStringLiteral("TVakriKoulu.GetTarjotinPalkit"),
                                                   {QStringLiteral("L"), Tarjottimet != nullptr, lista});
  TVakriListCache* c = FListCaches->Cache(avain, ctNormal);
  const bool valmis = c->IsReady();
  TSafeTList* ehdokkaat = c->Items(FPalkit.get());
  for (int i = 0; i < ehdokkaat->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(ehdokkaat, i);
    if (!valmis && !c->Filter(VakriItem(p), suodatin(p))) continue;
    bool ok = true;
    if (OppilasIdx != 0) {
      const bool on = opp && p->OppilasExists(opp, true, thVakriUser, true);
      if (OppilasIdx > 0)
        ok = on && (MinValLkm <= 0 || p->OppilaanRyhma(opp, MinValLkm - 1, thVakriUser) != nullptr);
      else
        ok = !on;
    }
    if (ok) tulos->SortAdd(VakriItem(p));
  }
  if (!valmis) c->Ready();
  return tulos;
}

// Gives each run of bars with equal hours distinct lead numbers. Numbers already in use stay; only
// empty and repeated ones are replaced. In a run of 1, 2, 2 one of the last two becomes 3.
void TVakriKoulu::UudelleenJarjestaTarjotinPalkit(TTarjotin* Tarjotin, TPalkki* UusiPalkki) {
  // Needed because GetTarjotinPalkit reads a null tray as all trays, which would then be numbered
  // together.
  if (!Tarjotin) return;
  std::unique_ptr<TSafeTList> palkit = GetTarjotinPalkit(Tarjotin, MurtoEmpty());
  const QString nollattu = QStringLiteral("#NOLLATTU#");
  int64_t laskuri = 0;
  QString edellinen = nollattu;
  std::vector<TPalkki*> jono;
  // Ends a run. Numbers are given out only here, when laskuri holds the highest number of the
  // whole run; given out earlier, they could clash with one further on. The reset lets the next
  // run start from 1.
  auto paata = [&]() {
    for (TPalkki* p : jono) {
      p->SetJohtoNumero(QString::number(++laskuri));
      p->AnnounceChange();
    }
    jono.clear();
    laskuri = 0;
    edellinen = nollattu;
  };
  // A bar is numbered once: the new bar standing in for several bars of a
  // run would otherwise take one number after another, each but the last
  // lost as a gap in the run.
  auto jonoon = [&jono](TPalkki* p) {
    for (TPalkki* q : jono)
      if (q == p) return;
    jono.push_back(p);
  };
  TMurtoLuku vvt = MurtoEmpty();
  for (int i = 0; i < palkit->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(palkit.get(), i);
    const TMurtoLuku v = p->TarjotinVvt(true);
    if (i > 0 && !MurtoEquals(v, vvt)) paata();
    vvt = v;
    const QString nro = p->JohtoNumero();
    // Comparing with the previous number alone is enough, as the sort puts equal numbers side by
    // side.
    if (!nro.isEmpty() && nro != edellinen) {
      edellinen = nro;
      bool ok = false;
      const int64_t n = nro.toLongLong(&ok);
      // A lead number that is not a number is kept but counts as -1, so it never raises the
      // counter.
      laskuri = std::max(laskuri, ok ? n : int64_t(-1));
    } else if (UusiPalkki && UusiPalkki != p && UusiPalkki->JohtoNumero() == nro) {
      jonoon(UusiPalkki);
    } else {
      jonoon(p);
    }
  }
  // The loop ends a run only when the hours change, so the last run has to be closed here.
  paata();
}

// Without an old tray the period's first tray is taken. With one, a tray with the same class
// search is preferred, case and outer spaces aside, and the period's first tray is the fallback. A
// period without trays gives null.
TTarjotin* TVakriKoulu::GetJaksonDefaultTarjotin(TJakso* Jakso, TTarjotin* VanhaTarjotin) {
  TTarjotin* eka = nullptr;
  const QString haku = VanhaTarjotin ? VanhaTarjotin->LuokkaHaku().toLower().trimmed() : QString();
  for (int i = 0; i < FTarjottimet->Count(); ++i) {
    auto* t = VakriOlioAs<TTarjotin>(FTarjottimet.get(), i);
    if (t->Jakso() != Jakso) continue;
    if (!VanhaTarjotin) return t;
    if (!eka) eka = t;
    if (t->LuokkaHaku().toLower().trimmed() == haku) return t;
  }
  return eka;
}

// ===========================================================================
// Shared with other schools
// ===========================================================================

std::unique_ptr<TSafeTList> TVakriKoulu::YhteisetResurssit(TPalkki* Palkki) {
  // Collects the resources with a GlobRes from the whole chain, whichever of its bars is given.
  auto tulos = std::make_unique<TSafeTList>();
  tulos->SetOnSortCompare(SortCompare(&TVakriKoulu::CompareResurssiTyyppiTunnistus));
  if (!Palkki) return tulos;
  std::unordered_set<const void*> lisatyt;
  auto lisaa = [&](TVakriBaseClass* o) {
    auto* r = dynamic_cast<TResurssi*>(o);
    // The set is needed because the same student or resource may appear on several bars of the
    // chain.
    if (r && r->GlobRes() && lisatyt.insert(r).second) tulos->SortAdd(VakriItem(r));
  };
  for (TPalkki* p = Palkki->FirstPalkki(); p; p = p->KetjuNext) {
    if (TRyhma* g = p->Ryhma()) {
      const int32_t n = g->OppCount(false);
      for (int32_t i = 0; i < n; ++i) lisaa(g->GetOppilas(i));
    }
    for (int i = 0; i < p->MuutResurssit()->Count(); ++i) lisaa(VakriOlio(p->MuutResurssit()->Items(i)));
  }
  return tulos;
}

// Finds schools through shared resources: a school is listed only if one of this school's
// resources leads to it and both schools have the public setting on.
std::unique_ptr<TSafeTList> TVakriKoulu::GetResurssienKaikkiJulkisetKoulut() {
  auto tulos = std::make_unique<TSafeTList>();
  tulos->SetOnSortCompare([](void* a, void* b) {
    return CompareStrOrdinal(static_cast<TVakriKoulu*>(VakriOlio(a))->TiedostoLower(),
                             static_cast<TVakriKoulu*>(VakriOlio(b))->TiedostoLower());
  });
  if (!FJulkinenKaikkiKoulut) return tulos;
  std::unordered_set<const void*> lisatyt;
  for (int i = 0; i < FResurssit->Count(); ++i) {
    auto* r = dynamic_cast<TResurssi*>(VakriOlio(FResurssit->Items(i)));
    if (!r || !r->GlobRes()) continue;
    const TSafeTList* muut = r->GlobRes()->KoulujenResurssit();
    // A resource's list may name this school too, and several resources may lead to the same
    // school; the tests below drop both cases.
    for (int k = 0; k < muut->Count(); ++k) {
      TVakriKoulu* kk = VakriOlio(muut->Items(k))->Koulu();
      if (kk && kk != this && kk->JulkinenKaikkiKoulut() && lisatyt.insert(kk).second) tulos->SortAdd(VakriItem(kk));
    }
  }
  return tulos;
}
