// The database of loaded schools: schools, the resources shared across
// them and their overlap check; registry column queries, identifiers, text
// clean-up, unit texts and the cache of other schools' resources.
#include <utility>
#include <vector>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/ThreadLock.h"
#include "platform/SysInfo.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseListaApu.h"

// ===========================================================================
// TVakriKanta
// ===========================================================================

TToisenKoulunResurssit::TToisenKoulunResurssit() : Resurssit(std::make_unique<TSafeTList>()) {}

TToisenKoulunResurssit::~TToisenKoulunResurssit() = default;

TVakriKanta::TVakriKanta()
    : FKoulut(std::make_unique<TSafeTList>()),
      FKaikkiResurssit(std::make_unique<TSafeTList>()),
      FVakriKantaLock(std::make_unique<TThreadLock>(QStringLiteral("VakriKantaLock"))) {
  // Records are kept in ordinal order of their identifier. The search callback below must use the
  // same comparison, with the sought identifier on the left, or SortFind would look in the wrong
  // half.
  FKaikkiResurssit->SetOnSortCompare([](void* a, void* b) {
    return CompareStrOrdinal(static_cast<TCustomResurssi*>(O(a))->Tunnistus(),
                             static_cast<TCustomResurssi*>(O(b))->Tunnistus());
  });
  FKaikkiResurssit->SetOnSearchCompare([this](void* a) {
    return CompareStrOrdinal(FEtsittavaTunnistus, static_cast<TCustomResurssi*>(O(a))->Tunnistus());
  });
}

TVakriKanta::~TVakriKanta() {
  // Deleting a school can call RemoveKoulu through OnDestroy, which shortens this list during the
  // loop. Hence the walk from the end and the renewed check of the index.
  for (int i = FKoulut->Count() - 1; i >= 0; --i) {
    if (i >= FKoulut->Count()) continue;
    auto* k = static_cast<TVakriKoulu*>(O(FKoulut->Items(i)));
    delete k;
  }
  FKoulut->Clear();
  // Resource records go after the schools, because RemoveKoulu still looks them up while a school
  // is being removed.
  for (int i = 0; i < FKaikkiResurssit->Count(); ++i) delete O(FKaikkiResurssit->Items(i));
  FKaikkiResurssit->Clear();
}

// Registers the school, hooks its callbacks to this database and links its resources with those of
// the schools already loaded. A school that already has an id keeps it.
void TVakriKanta::AddKoulu(TVakriKoulu* Koulu) {
  if (Koulu->KouluId() == 0) {
    uint32_t id;
    // Random gives 0 to 2147483646, so ids run from 1 to 2147483647 and never hit 0, which means
    // "no id". A number already in use is drawn again.
    do {
      id = static_cast<uint32_t>(Random(2147483647)) + 1;
    } while (FindKouluId(id));
    Koulu->SetKouluId(id);
  }
  FKoulut->Add(VakriItem(Koulu));
  // The callbacks hold a plain pointer to this database, so it must not go away before a school
  // that may still call them.
  Koulu->OnDestroy = [this](TVakriKoulu* k) { RemoveKoulu(k); };
  Koulu->OnAddResurssi = [this](TVakriKoulu* k, TVakriBaseClass* o) {
    if (auto* r = dynamic_cast<TResurssi*>(o)) AddResurssi(k, r);
  };
  Koulu->OnDestroyResurssi = [this](TVakriKoulu* k, TVakriBaseClass* o) {
    if (auto* r = dynamic_cast<TResurssi*>(o)) RemoveResurssi(k, r);
  };
  Koulu->OnCheckPaallekkaisyys = [this](TVakriKoulu* k, TSafeTList* e, const TPvmArray& p, int paiva, int alkaa,
                                        int min, TSalliPaallekkaisyys s, TSafeStringList* t) {
    return CheckPaallekkaisyys(k, e, p, paiva, alkaa, min, s, t);
  };
  for (int i = 0; i < Koulu->Resurssit()->Count(); ++i)
    AddResurssi(Koulu, VakriOlioAs<TResurssi>(Koulu->Resurssit(), i));
  // AddResurssi raises this flag when it finds a shared identifier; links made while registering
  // are not to count as a change.
  Koulu->SetResurssinTunnisteChanged(false);
}

void TVakriKanta::RemoveKoulu(TVakriKoulu* Koulu) {
  const int i = FKoulut->IndexOf(VakriItem(Koulu));
  // A school that is not listed is ignored, so a second call does nothing.
  if (i < 0) return;
  FKoulut->Delete(i);
  if (FKaikkiResurssit->Count() == 0) return;
  for (int j = 0; j < Koulu->Resurssit()->Count(); ++j) {
    auto* r = VakriOlioAs<TResurssi>(Koulu->Resurssit(), j);
    // A school appended without registration has resources in no record.
    TGlobaaliResurssi* g = r->Tunnistus().isEmpty() ? nullptr : FindGlobaaliResurssi(r->Tunnistus());
    // RemoveResurssi throws when no record has the identifier, so both the record and its link to
    // this resource are checked first.
    if (g && g->KoulujenResurssit()->IndexOf(VakriItem(r)) >= 0) RemoveResurssi(Koulu, r);
  }
}

TGlobaaliResurssi* TVakriKanta::FindGlobaaliResurssi(const QString& Tunnistus) {
  // The sought identifier reaches the search callback through this member, so two searches must
  // not run at the same time.
  FEtsittavaTunnistus = Tunnistus;
  const int i = FKaikkiResurssit->SortFind();
  return i < 0 ? nullptr : VakriOlioAs<TGlobaaliResurssi>(FKaikkiResurssit.get(), i);
}

void TVakriKanta::AddResurssi(TVakriKoulu* Koulu, TResurssi* Res) {
  // An empty identifier identifies nothing: it is shared with nobody.
  if (Res->Tunnistus().isEmpty()) return;
  // A complete record is built up front because SortAddUnique needs an item to compare. If the
  // identifier already has a record, the new one is freed when the method ends.
  auto uusi = std::make_unique<TGlobaaliResurssi>();
  uusi->SetTunnistus(Res->Tunnistus());
  uusi->SetTyyppi(Res->Tyyppi());
  uusi->SetNimi(Res->Nimi());
  uusi->SetNimi2(Res->Nimi2());
  uusi->SetLyhenne(Res->Lyhenne());
  uusi->KoulujenResurssit()->Add(VakriItem(Res));
  const int i = FKaikkiResurssit->SortAddUnique(VakriItem(uusi.get()));
  // Zero or more means that the record was inserted and the list now holds it, so the smart
  // pointer lets go. GlobRes is not set here, since the resource is not shared with anybody yet.
  if (i >= 0) {
    uusi.release();
    return;
  }
  // A negative result encodes the index of the existing record: -1 means index 0 and -4 means
  // index 3.
  auto* g = VakriOlioAs<TGlobaaliResurssi>(FKaikkiResurssit.get(), -1 - i);
  if (g->KoulujenResurssit()->IndexOf(VakriItem(Res)) < 0) g->KoulujenResurssit()->Add(VakriItem(Res));
  // Every holder gets the link, because the first one was added before there was anyone to share
  // with.
  for (int j = 0; j < g->KoulujenResurssit()->Count(); ++j)
    VakriOlioAs<TResurssi>(g->KoulujenResurssit(), j)->SetGlobRes(g);
  if (Koulu) Koulu->SetResurssinTunnisteChanged(true);
}

// Looks the record up by the resource's current identifier, which must therefore still be the one
// it was added under. A resource without an identifier has no record and just loses its link.
void TVakriKanta::RemoveResurssi(TVakriKoulu* Koulu, TResurssi* Res) {
  (void)Koulu;
  if (Res->Tunnistus().isEmpty()) {
    Res->SetGlobRes(nullptr);
    return;
  }
  FEtsittavaTunnistus = Res->Tunnistus();
  const int i = FKaikkiResurssit->SortFind();
  if (i < 0) throw TVakriKantaVirhe(QStringLiteral("Globaali resurssi ei löydy!"));
  auto* g = VakriOlioAs<TGlobaaliResurssi>(FKaikkiResurssit.get(), i);
  g->KoulujenResurssit()->Remove(VakriItem(Res));
  // The last holder takes the record with it; it leaves the list before being deleted, so the list
  // never holds a dead pointer.
  if (g->KoulujenResurssit()->Count() == 0) {
    FKaikkiResurssit->Delete(i);
    delete g;
  }
  Res->SetGlobRes(nullptr);
}

TVakriKoulu* TVakriKanta::FindKouluId(uint32_t KouluId) const {
  if (KouluId == 0) return nullptr;
  for (int i = 0; i < FKoulut->Count(); ++i) {
    auto* k = static_cast<TVakriKoulu*>(O(FKoulut->Items(i)));
    if (k->KouluId() == KouluId) return k;
  }
  return nullptr;
}

TVakriKoulu* TVakriKanta::GetKouluByName(const QString& Tiedosto) const {
  for (int i = 0; i < FKoulut->Count(); ++i) {
    auto* k = static_cast<TVakriKoulu*>(O(FKoulut->Items(i)));
    if (k->Tiedosto() == Tiedosto) return k;
  }
  return nullptr;
}

// True when the event starts inside the window, ends inside it or covers it. For a window of 45
// minutes from 600, an event from 590 to 620 has d = -10 and c = 25 and hits by its end. One from
// 540 to 600 has c = 45 and misses, so merely touching the start is no overlap. One from 590 to
// 660 has both negative and covers the window.
bool TVakriKanta::OsuuValille(int PAlkaa, int PKesto, int Alkaa, int Minuutteja) {
  const int d = PAlkaa - Alkaa;
  const int c = (Alkaa + Minuutteja) - (PAlkaa + PKesto);
  return (d >= 0 && d < Minuutteja) || (c >= 0 && c < Minuutteja) || (d < 0 && c < 0);
}

// First gathers, for each other school, the resources that share an identifier with the sought
// ones, then asks each of those schools for its reservations. Returns true at the first school
// that clashes, so texts from later schools are not collected.
bool TVakriKanta::CheckPaallekkaisyys(TVakriKoulu* Koulu, TSafeTList* Etsittavat, const TPvmArray& Paivat, int Paiva,
                                      int Alkaa, int Minuutteja, TSalliPaallekkaisyys Paallekkaisyys,
                                      TSafeStringList* Paallekkaisyydet) {
  if (!Koulu || !Etsittavat || !Koulu->JulkinenKaikkiKoulut()) return false;
  std::vector<std::unique_ptr<TToisenKoulunResurssit>> holders;
  for (int i = 0; i < Etsittavat->Count(); ++i) {
    auto* r = dynamic_cast<TResurssi*>(O(Etsittavat->Items(i)));
    // Without GlobRes the resource has not been linked to a holder in another school, so there is
    // nothing to compare.
    if (!r || r->WeakTunnistus() || !r->GlobRes()) continue;
    TSafeTList* muut = r->GlobRes()->KoulujenResurssit();
    for (int j = 0; j < muut->Count(); ++j) {
      auto* m = VakriOlioAs<TResurssi>(muut, j);
      TVakriKoulu* k = m->Koulu();
      if (m == r || m->WeakTunnistus() || !k || k == Koulu) continue;
      // A school with the same UniqueId counts as the same school even if it is another object,
      // and both schools must have JulkinenKaikkiKoulut set.
      if (k->UniqueId() == Koulu->UniqueId() || !k->JulkinenKaikkiKoulut()) continue;
      if (!Koulu->Version().Visible(k->Version()) || !Koulu->SamaanAikaan(k)) continue;
      // One holder per school lets all its resources go into a single query.
      TToisenKoulunResurssit* h = nullptr;
      for (auto& x : holders)
        if (x->Koulu == k) h = x.get();
      if (!h) {
        holders.push_back(std::make_unique<TToisenKoulunResurssit>());
        h = holders.back().get();
        h->Koulu = k;
      }
      if (h->Resurssit->IndexOf(VakriItem(m)) < 0) h->Resurssit->Add(VakriItem(m));
    }
  }
  for (auto& h : holders) {
    TSafeTList tulokset;
    TPaallekkaisyysHakuParams hp;
    // The explaining infos are requested only when the caller passed a list for their texts.
    if (Paallekkaisyydet) hp = {RakennaPaallekkaisyysInfot};
    h->Koulu->GetResPaallekkaisyydet(h->Resurssit.get(), &tulokset, Paivat, nullptr, Paiva, nullptr, nullptr,
                                     Paallekkaisyys, hp, nullptr);
    bool osui = false;
    for (int i = 0; i < tulokset.Count(); ++i) {
      auto* p = static_cast<TPaallekkaisyys*>(O(tulokset.Items(i)));
      // The results are narrowed to the asked day and minutes. Only the first hit in a school
      // supplies texts, since osui blocks the later ones.
      if (!osui && p->Paiva() == Paiva && OsuuValille(p->Minuutti(), p->Kesto(), Alkaa, Minuutteja)) {
        osui = true;
        if (Paallekkaisyydet)
          for (int j = 0; j < p->Infot()->Count(); ++j) {
            auto* info = static_cast<TPaallekkaisyysInfo*>(p->Infot()->Items(j));
            // The limits are inclusive here, unlike the start test in OsuuValille: with a window
            // from 600, an info that ends at 600 is still listed. Each text is added once.
            if (info->Loppuu >= Alkaa && info->Alkaa <= Alkaa + Minuutteja &&
                Paallekkaisyydet->IndexOf(info->Text()) < 0)
              Paallekkaisyydet->Add(info->Text());
          }
      }
    }
    // The result objects belong to this method and must be deleted before returning, which is why
    // a hit does not leave the loop above early.
    for (int i = 0; i < tulokset.Count(); ++i) delete O(tulokset.Items(i));
    if (osui) return true;
  }
  return false;
}

// Each Lock needs its own UnLock on every way out, exceptions included, as no guard object
// releases it.
void TVakriKanta::Lock(const QString& Kutsuja) { FVakriKantaLock->Lock(Kutsuja); }

void TVakriKanta::UnLock() { FVakriKantaLock->UnLock(); }

// ===========================================================================
// Registry column queries, identifiers, text clean-up, unit texts
// ===========================================================================

QString TSelkarSarakeHaku::Caption() const { return FNimi; }

void TSelkarSarakeHaku::SetHaku(const QString& value) {
  // Setting the same text again keeps the fetched results; a different one drops them, since they
  // belong to the old query.
  if (value == FHaku) return;
  FHaku = value;
  FHakuTulokset.clear();
}

// Several base numbers share a table, such as 300 and 10300. An unknown number gives an empty
// string, which callers must be ready for.
QString TSelkarSarakeHaku::SelkarKanta() const {
  switch (FHakuBase) {
    case 100:
    case 10100:
      return QStringLiteral("opphenk");
    case 300:
    case 10300:
      return QStringLiteral("opthenk");
    case 400:
    case 10400:
      return QStringLiteral("hnehenk");
    case 500:
    case 10500:
      return QStringLiteral("kalusto");
    case 600:
    case 700:
    case 900:
    case 1000:
      return QStringLiteral("kurssit");
    case 1800:
    case 10800:
      return QStringLiteral("henkilokunta");
    default:
      return QString();
  }
}

// Cleans the finished text, so both names are covered: 12, "A B" and "C,D" give "#12_A_B/CD".
QString TVakriTunnisteGenerator::GenerateTunnisteHlo(int32_t KorttiNumero, const QString& Sukunimi,
                                                     const QString& Etunimi) {
  QString t = Format(QStringLiteral("#%d_%s/%s"), {KorttiNumero, Sukunimi, Etunimi});
  t.remove(QLatin1Char(','));
  t.replace(QLatin1Char(' '), QLatin1Char('_'));
  return t;
}

QString TVakriTunnisteGenerator::GenerateTunnisteHne(int32_t KorttiNumero, const QString& Lyhenne) {
  return Format(QStringLiteral("H%d#%s"), {KorttiNumero, Lyhenne});
}

QString TVakriTunnisteGenerator::GenerateTunnisteMuu(int32_t Numero, const QString& Nimike) {
  return Format(QStringLiteral("%d/%s"), {Numero, Nimike});
}

QString TZizirUimiFormatter::GetValidText(const QString& Text) {
  QString t = Text;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t;
}

// Replaces line breaks that were written out as visible characters, either #13#10 or backslash
// codes, with real ones. Other text is kept.
QString TZizirUimiFormatter::GetValidMemo(const QString& Text) {
  QString t = Text;
  t.replace(QStringLiteral("#13#10"), QStringLiteral("\r\n"));
  t.replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"));
  return t;
}

QString VakriMarkerText() { return QStringLiteral("!"); }
QString VakriUseitaText() { return LocText(132, QStringLiteral("(useita)")); }
QString VakriTyhjiaText() { return LocText(11169, QStringLiteral("(tyhjiä)")); }
QString VakriLkAsteText() { return LocText(3932, QStringLiteral("lkaste:")); }
QString VakriTALajiOletusText() { return LocText(10964, QStringLiteral("Opetus ja ohjaus")); }

TToistenKoulujenResurssitCache::~TToistenKoulujenResurssitCache() { Clear(); }

// FKohde keeps its value, which does no harm: with the list empty, the next GetResurssit for the
// same target builds its entries again.
void TToistenKoulujenResurssitCache::Clear() { FLista.clear(); }

// Remembers one target at a time, with one entry per school. The caller owns the returned list and
// may change it without touching the cache. Targets are compared by address only, so Clear is
// needed when a target's identifiers or a school's resources change.
std::unique_ptr<TSafeTList> TToistenKoulujenResurssitCache::GetResurssit(TVakriKoulu* Koulu,
                                                                         TVakriBaseClass* Kohde) {
  auto tulos = std::make_unique<TSafeTList>();
  if (Kohde != FKohde) {
    Clear();
    FKohde = Kohde;
  }
  if (!Kohde) return tulos;
  for (const auto& e : FLista)
    if (e->Koulu == Koulu) {
      tulos->CopyFrom(*e->Resurssit);
      return tulos;
    }
  auto e = std::make_unique<TToisenKoulunResurssit>();
  e->Koulu = Koulu;
  TResTunnisteet tunnisteet;
  Kohde->FindTunnisteet(tunnisteet);
  // Identifiers the school does not know are left out. A null school gets an empty entry, which is
  // remembered like the others.
  if (Koulu)
    for (const QString& t : tunnisteet)
      if (TResurssi* r = Koulu->FindResurssi(t, 0)) e->Resurssit->Add(VakriItem(r));
  // Must come before the move, after which e is null.
  tulos->CopyFrom(*e->Resurssit);
  FLista.push_back(std::move(e));
  return tulos;
}
