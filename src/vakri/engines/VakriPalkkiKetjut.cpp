/*
 * Fills lesson chains with bars, orders their pieces around a target object and answers questions
 * about periods and placement. The first bar given to a chain fixes its school, origin bar and
 * pieces; later bars join only the period bars, which are kept sorted. Jarjesta then puts the
 * pieces that hold the target first and records their number in FJarjLkm, which the time
 * calculation and the VainOmat readers rely on. Position-based class lists are dropped whenever
 * the pieces change. The free routines at the end build lists of chains that the caller must free.
 */
#include "vakri/engines/VakriPalkkiKetjut.h"

#include <utility>

#include "Utils/Collation.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"

namespace {

// Unplaced bars sort before placed ones, then by the start of the period, where a missing period
// counts as 0. An unplaced bar of a late period thus still precedes a placed bar of an early one.
// KaikkiSijoitettu, which stops at the first bar of a period, depends on this order.
int32_t KetjutJaksoPalkkiVertailu(void* Item1, void* Item2) {
  auto* p1 = static_cast<TPalkki*>(VakriOlio(Item1));
  auto* p2 = static_cast<TPalkki*>(VakriOlio(Item2));
  if (p1->IsSijoitus() != p2->IsSijoitus()) return p1->IsSijoitus() ? 1 : -1;
  const int32_t a1 = p1->Jakso() ? p1->Jakso()->JaksoAlkaa() : 0;
  const int32_t a2 = p2->Jakso() ? p2->Jakso()->JaksoAlkaa() : 0;
  return a1 < a2 ? -1 : (a1 > a2 ? 1 : 0);
}

int32_t KetjutLuokkaVertailu(void* Item1, void* Item2) {
  return CompareTextFi(VakriOlio(Item1)->LyhCaption(), VakriOlio(Item2)->LyhCaption());
}

}  // namespace

// Does nothing, but TPalkkiKetjuLista needs a setup function for each list it creates, and these
// lists stay unsorted.
void PalkkiKetjuAlustaLista(TSafeTList& Lista) { (void)Lista; }

void PalkkiKetjuAlustaLuokat(TSafeTList& Lista) { Lista.SetOnSortCompare(KetjutLuokkaVertailu); }

void PalkkiKetjuAlustaTekstiLista(TSafeStringList& Lista) {
  Lista.SetOnSortCompare([](const QString& a, const QString& b) { return CompareTextFi(a, b); });
}

TPalkkiKetju::TPalkkiKetju()
    : FJaksoPalkit(std::make_unique<TSafeTList>()), FPalkkiPalat(std::make_unique<TSafeTList>()) {
  FJaksoPalkit->SetOnSortCompare(KetjutJaksoPalkkiVertailu);
  // Starts from the active school, so that SetOrigPalkki can tell whether the first bar belongs to
  // another one. Without a manager FKoulu stays null, and the first bar's school is then not
  // counted as foreign.
  if (TVakriKoulutManagerClient* talk = VakriTalk()) FKoulu = talk->ActiveKoulu();
}

TPalkkiKetju::~TPalkkiKetju() = default;

void TPalkkiKetju::VapautaPalkkienLuokat() { FCPalkkienLuokat.clear(); }

// The first bar with a period decides FJJarj; later calls leave it alone once it is set.
void TPalkkiKetju::AsetaJJarj(const TPalkki* Palkki) {
  if (!FJJarj && Palkki && Palkki->Jakso()) FJJarj = Palkki->Jakso()->JaksoJarj();
}

void TPalkkiKetju::SetOrigPalkki(TPalkki* Value) {
  if (!Value) return;
  // The comparison has to come before FKoulu is overwritten on the next line, or it would never
  // find a difference. A second call with a bar of the same school therefore clears the flag
  // again.
  FIsToisenKoulunKetju = FKoulu && FKoulu != Value->Koulu();
  FKoulu = Value->Koulu();
  FSijPalkki = Value;
  TPalkki* p = Value;
  // A virtual bar lends only its placement, kept in FSijPalkki. The origin bar and the pieces come
  // from the bar it links to.
  if (p->Tyyppi() == vakrityyppi::VirtuaaliPalkki && p->VirtualLink) p = p->VirtualLink;
  FOrigPalkki = p;
  FPalkkiPalat->Clear();
  VapautaPalkkienLuokat();
  // Walks the whole bar chain from its head, so the pieces are the same whichever bar of the chain
  // was given. Until an ordering says otherwise they all count as own.
  for (TPalkki* b = p->FirstPalkki(); b; b = b->KetjuNext) FPalkkiPalat->Add(VakriItem(b));
  FJarjLkm = FPalkkiPalat->Count();
  AsetaJJarj(p);
}

// Takes one bar per period: a second bar of the same period returns false and is not stored. In
// another school's chain JaksoPalkki finds nothing, so there repeated periods are accepted.
bool TPalkkiKetju::AddPalkki(TPalkki* Palkki) {
  if (!Palkki) return false;
  if (!FOrigPalkki) {
    SetOrigPalkki(Palkki);
  } else if (JaksoPalkki(Palkki->Jakso(), false)) {
    AsetaJJarj(Palkki);
    return false;
  }
  FJaksoPalkit->SortAdd(VakriItem(Palkki));
  AsetaJJarj(Palkki);
  return true;
}

// Needs an origin bar already set. Placed bars are always taken; an unplaced one is refused when
// the period already has an unplaced bar with positive weekly hours, unless AddToinen is set.
bool TPalkkiKetju::AddPalkkiAllowDupe(TPalkki* Palkki, bool AddToinen) {
  if (!Palkki || !FOrigPalkki) return false;
  const bool otetaan = Palkki->IsSijoitus() || !JaksoPalkki(Palkki->Jakso(), true) || AddToinen;
  if (otetaan) {
    FJaksoPalkit->SortAdd(VakriItem(Palkki));
    // In work other than teaching, bars of different groups can share a chain. Those of a group
    // other than the origin bar's are also listed separately for ToisenRyhmanPalkki.
    if (IsMuutaTyota() && Palkki->Ryhma() != FOrigPalkki->Ryhma()) FToisenRyhmanPalkit->Add(VakriItem(Palkki));
  }
  AsetaJJarj(Palkki);
  return otetaan;
}

// Copies the bars, ordering, times and cached values, but not the switches, FKoulu, FJJarj or the
// separate list of other groups' bars. The bars themselves are shared, not duplicated.
void TPalkkiKetju::Kloonaa(const TPalkkiKetju* Ketju) {
  if (!Ketju) return;
  FOrigPalkki = Ketju->FOrigPalkki;
  FSijPalkki = Ketju->FSijPalkki;
  FJarjLkm = Ketju->FJarjLkm;
  FSijoitusVaikeus = Ketju->FSijoitusVaikeus;
  FCVapaana = Ketju->FCVapaana;
  FCLkCaption = Ketju->FCLkCaption;
  FCLuokat->CopyFrom(*Ketju->FCLuokat);
  FCOppKoulut->CopyFrom(*Ketju->FCOppKoulut);
  FCOpsit->CopyFrom(*Ketju->FCOpsit);
  FCYksikot->CopyFrom(*Ketju->FCYksikot);
  FCResurssiCount = Ketju->FCResurssiCount;
  FVapaitaPaivia = Ketju->FVapaitaPaivia;
  FVapaitaTunteja = Ketju->FVapaitaTunteja;
  FJarjKohde = Ketju->FJarjKohde;
  FOrigJarjKohde = Ketju->FOrigJarjKohde;
  FLkTayttoAste = Ketju->FLkTayttoAste;
  FJakso = Ketju->FJakso;
  FJaksoPalkit->CopyFrom(*Ketju->FJaksoPalkit);
  FPalkkiPalat->CopyFrom(*Ketju->FPalkkiPalat);
  VapautaPalkkienLuokat();
  FKetjuAlkaa = Ketju->FKetjuAlkaa;
  FKetjuLoppuu = Ketju->FKetjuLoppuu;
  FKetjuPaiva = Ketju->FKetjuPaiva;
  // The copy's own switches and school may differ: take the value itself.
  FKetjuSimpleCrc = Ketju->KetjuSimpleCrc();
  // The value has just been taken, so nothing is pending; a flag left on from an earlier ordering
  // of this chain would mark the copied sum as still to be computed.
  FKetjuCrcOdottaa = false;
  // The generation and print travel with the cached values copied above, since they tell which
  // state those values were built from.
  FCSukupolvi = Ketju->FCSukupolvi;
  FCSormenjalki = Ketju->FCSormenjalki;
}

// An own school's chain ignores the call. The pointer is borrowed and Jarjesta clears it on
// leaving, so it has to be set again before each ordering that should use it.
void TPalkkiKetju::SetToistenKoulujenResurssitCache(TToistenKoulujenResurssitCache* Value) {
  if (FIsToisenKoulunKetju) FToistenKoulujenResurssitCache = Value;
}

// Changes the target without reordering the pieces. In another school's chain FJarjKohde becomes
// the first counterpart found there, while FOrigJarjKohde keeps the object given; without a
// counterpart both stay the same.
void TPalkkiKetju::SetJarjKohde(TVakriBaseClass* Value) {
  FJarjKohde = Value;
  FOrigJarjKohde = Value;
  if (FIsToisenKoulunKetju && Value) {
    auto v = VastaavatOliot(Value);
    if (v->Count() > 0) FJarjKohde = VakriOlio(v->Items(0));
  }
}

std::unique_ptr<TSafeTList> TPalkkiKetju::VastaavatOliot(const TVakriBaseClass* Olio) const {
  auto l = std::make_unique<TSafeTList>();
  if (!Olio || !FKoulu) return l;
  // Course types are matched by name and placement types by abbreviation, and both return before
  // the resource cache is consulted. The identifier search at the end runs only when no cache is
  // set.
  if (const auto* kt = dynamic_cast<const TKurssiTyyppi*>(Olio)) {
    if (TKurssiTyyppi* t = FKoulu->FindKurssityyppi(kt->Nimi(), nullptr)) l->Add(VakriItem(t));
    return l;
  }
  if (const auto* st = dynamic_cast<const TSijoitusTyyppi*>(Olio)) {
    if (TSijoitusTyyppi* t = FKoulu->FindSijoitustyyppi(st->Lyhenne(), nullptr)) l->Add(VakriItem(t));
    return l;
  }
  if (FToistenKoulujenResurssitCache)
    return FToistenKoulujenResurssitCache->GetResurssit(FKoulu, const_cast<TVakriBaseClass*>(Olio));
  TResTunnisteet tunnisteet;
  Olio->FindTunnisteet(tunnisteet);
  for (const QString& t : tunnisteet)
    if (TResurssi* r = FKoulu->FindResurssi(t, 0)) l->Add(VakriItem(r));
  return l;
}

// Replaces any earlier targets with a copy of the list, so the caller keeps its own. An own
// school's chain, or an empty list, changes nothing and returns false.
bool TPalkkiKetju::AddToisenKoulunKohteet(const TSafeTList* Kohteet) {
  if (!FIsToisenKoulunKetju || !Kohteet || Kohteet->Count() == 0) return false;
  if (!FToisenKoulunKohteet) FToisenKoulunKohteet = std::make_unique<TSafeTList>();
  FToisenKoulunKohteet->CopyFrom(*Kohteet);
  return true;
}

// Removes the pieces that hold none of the targets given to AddToisenKoulunKohteet; with no
// targets everything stays, FJarjLkm included. Afterwards all remaining pieces count as own.
void TPalkkiKetju::SuodataToisenKoulunKohteet() {
  if (!FToisenKoulunKohteet || FToisenKoulunKohteet->Count() == 0) return;
  VapautaPalkkienLuokat();
  // Runs backwards because a deletion shifts the later pieces down; going forwards, the piece
  // after a deleted one would be skipped.
  for (int i = FPalkkiPalat->Count() - 1; i >= 0; --i) {
    TPalkki* p = Pala(i);
    bool loytyi = false;
    for (int k = 0; k < FToisenKoulunKohteet->Count() && !loytyi; ++k) {
      TVakriBaseClass* o = VakriOlio(FToisenKoulunKohteet->Items(k));
      loytyi = o->Tyyppi() == vakrityyppi::Oppilas ? p->OppilasExists(o, false, thVakriUser, true)
                                                   : p->ResurssiExists(o, false, thVakriUser);
    }
    if (!loytyi) FPalkkiPalat->Delete(i);
  }
  FJarjLkm = FPalkkiPalat->Count();
}

namespace {

// Whether the piece holds the target, by the target's kind.
bool KetjutPalaOsuu(TPalkki* Pala, TVakriBaseClass* Kohde, TVakriUserContext Context) {
  if (auto* lk = dynamic_cast<TLuokka*>(Kohde)) return Pala->RyhmaExists(lk, TRyhmaHakuParams{}, Context);
  if (dynamic_cast<TOpettaja*>(Kohde) || dynamic_cast<THuone*>(Kohde) || dynamic_cast<THenkilokunta*>(Kohde))
    return Pala->ResurssiExists(Kohde, false, Context);
  if (dynamic_cast<TOppilas*>(Kohde)) return Pala->OppilasExists(Kohde, false, Context, true);
  if (dynamic_cast<TMuuResurssi*>(Kohde)) return Pala->ResurssiExists(Kohde, false, Context);
  if (dynamic_cast<TKurssi*>(Kohde)) return Pala->Ryhma() && Pala->Ryhma()->Kurssi() == Kohde;
  if (dynamic_cast<TProjekti*>(Kohde)) return Pala->Ryhma() && Pala->Ryhma()->Projekti() == Kohde;
  if (dynamic_cast<TRyhma*>(Kohde)) return Pala->Ryhma() == Kohde;
  if (dynamic_cast<TVakriTyypitys*>(Kohde)) return Pala->TyyppiExists(Kohde, false);
  // A target of some other kind matches no piece, so in an own school's chain FJarjLkm becomes 0
  // and the order is unchanged.
  return false;
}

}  // namespace

// Puts the pieces that hold Kohde first and counts them in FJarjLkm. With pieces A, B, C where
// only B and C hold the target, the order becomes B, C, A and the count 2. Without a target, all
// pieces of an own school's chain count as own.
void TPalkkiKetju::Jarjesta(TVakriBaseClass* Kohde, TVakriUserContext Context) {
  // An ordering that ends early keeps the checksum of the previous one: a
  // sum still pending is taken from the pieces and object it was asked for.
  TVakriBaseClass* edellinenKohde = FJarjKohde;
  TVakriBaseClass* edellinenOrigKohde = FOrigJarjKohde;
  const int32_t edellinenLkm = FJarjLkm;
  // Puts the previous target and count back, has the pending checksum computed, then restores the
  // new ones. It must run before any piece is moved or removed, because the sum also reads the
  // pieces.
  const auto kesken = [&] {
    if (!FKetjuCrcOdottaa) return;
    std::swap(FJarjKohde, edellinenKohde);
    std::swap(FOrigJarjKohde, edellinenOrigKohde);
    const int32_t lkm = FJarjLkm;
    FJarjLkm = edellinenLkm;
    KetjuSimpleCrc();
    FJarjLkm = lkm;
    std::swap(FJarjKohde, edellinenKohde);
    std::swap(FOrigJarjKohde, edellinenOrigKohde);
  };
  FJarjKohde = Kohde;
  FOrigJarjKohde = Kohde;
  FJarjLkm = 0;
  // Positions change below: the per-piece class lists would point at the
  // old pieces.
  VapautaPalkkienLuokat();
  std::unique_ptr<TSafeTList> kohteet;
  // The destructor clears the borrowed resource cache on every way out, the early returns
  // included.
  struct Siivous {
    TPalkkiKetju* K;
    ~Siivous() { K->FToistenKoulujenResurssitCache = nullptr; }
  } siivous{this};

  TVakriBaseClass* testattava = Kohde;
  if (Kohde) {
    if (FIsToisenKoulunKetju) {
      kohteet = VastaavatOliot(Kohde);
      if (kohteet->Count() == 0) {
        // The pending sum is taken first, since the filter on the next line may delete pieces it
        // belongs to. This return also skips the time calculation.
        kesken();
        SuodataToisenKoulunKohteet();
        return;
      }
      FJarjKohde = VakriOlio(kohteet->Items(0));
      testattava = FJarjKohde;
    }
    // A target hidden in this context leaves FJarjLkm at 0 and the pieces in place, so none of
    // them is shown as own. The same holds for a hidden period and for the tray's teacher setting
    // below.
    if (auto* r = dynamic_cast<TResurssi*>(testattava); r && r->Piilotettu(Context)) return kesken();
    if (FOrigPalkki && FOrigPalkki->Jakso() && FOrigPalkki->Jakso()->Piilotettu(Context)) return kesken();
    if (Context == thHoploOpp && dynamic_cast<TOpettaja*>(testattava) && FOrigPalkki) {
      TPalkki* t = FOrigPalkki->FirstTarjotinPalkinPalkki();
      TTarjotin* tarj = t ? t->FirstPalkki()->Tarjotin() : nullptr;
      if (tarj && !tarj->NaytaRyhmanOpt()) return kesken();
    }
    // The target itself, or in another school's chain what stands for it there.
    const auto osuu = [&](TPalkki* p) {
      if (!kohteet) return KetjutPalaOsuu(p, Kohde, Context);
      for (int k = 0; k < kohteet->Count(); ++k)
        if (KetjutPalaOsuu(p, VakriOlio(kohteet->Items(k)), Context)) return true;
      return false;
    };
    // The own pieces go first, the others after them in their order (in
    // another school's chain the others go). Most chains are in that order
    // already, a single piece always: they stay as they are.
    int omia = 0;
    bool jarjestyksessa = true;
    for (int i = 0; i < FPalkkiPalat->Count(); ++i) {
      if (osuu(Pala(i))) {
        // A matching piece is in place only if all pieces before it matched too. Matches at 0 and
        // 1 keep the flag; matches at 0 and 2 clear it, because at index 2 only one own piece has
        // been counted.
        jarjestyksessa = jarjestyksessa && omia == i;
        ++omia;
      } else if (FIsToisenKoulunKetju) {
        jarjestyksessa = false;
      }
    }
    // The target has counterparts in the other school but no piece holds them, so the separately
    // given targets decide which pieces remain.
    if (FIsToisenKoulunKetju && omia == 0) {
      SuodataToisenKoulunKohteet();
    } else {
      FJarjLkm = omia;
      if (!jarjestyksessa) {
        TSafeTList omat, muut;
        for (int i = 0; i < FPalkkiPalat->Count(); ++i) {
          TPalkki* p = Pala(i);
          if (osuu(p))
            omat.Add(VakriItem(p));
          else if (!FIsToisenKoulunKetju)
            muut.Add(VakriItem(p));
        }
        FPalkkiPalat->CopyFrom(omat);
        for (int i = 0; i < muut.Count(); ++i) FPalkkiPalat->Add(muut.Items(i));
      }
    }
  } else if (FIsToisenKoulunKetju) {
    SuodataToisenKoulunKohteet();
  } else {
    FJarjLkm = FPalkkiPalat->Count();
  }
  // FJarjLkm must be final here, because the times may be limited to the own pieces. The checksum
  // request follows once order, count and times are settled.
  LaskeKetjunAjat();
  KetjuJarjestetty();
  if (HuomioiTayttoAsteet && !FIsToisenKoulunKetju &&
      (dynamic_cast<TRyhma*>(testattava) || dynamic_cast<TOppilas*>(testattava)))
    LaskeLkTayttoAste(FJarjKohde);
}

// Here a piece is own when its group still lacks a resource of FTyhjaResTyyppi. Kohde is only
// recorded and has no effect on the order; pieces without a group go last.
void TTyhjatResPalkkiKetju::Jarjesta(TVakriBaseClass* Kohde, TVakriUserContext) {
  FJarjLkm = 0;
  FJarjKohde = Kohde;
  FOrigJarjKohde = Kohde;
  VapautaPalkkienLuokat();
  TSafeTList omat, muut;
  for (int i = 0; i < FPalkkiPalat->Count(); ++i) {
    TPalkki* p = Pala(i);
    const bool puuttuu =
        p->Ryhma() && p->ResurssiTayttamatta(static_cast<uint8_t>(FTyhjaResTyyppi), p->Ryhma()) != nullptr;
    (puuttuu ? omat : muut).Add(VakriItem(p));
  }
  FJarjLkm = omat.Count();
  FPalkkiPalat->CopyFrom(omat);
  for (int i = 0; i < muut.Count(); ++i) FPalkkiPalat->Add(muut.Items(i));
  LaskeKetjunAjat();
  KetjuJarjestetty();
}

void TOppKohtainenPalkkiKetju::Jarjesta(TVakriBaseClass* Kohde, TVakriUserContext) {
  FJarjKohde = Kohde;
  FOrigJarjKohde = Kohde;
  VapautaPalkkienLuokat();
  // Rebuilds the pieces from the bar chain on each ordering, so a changed FKohdeRyhma takes effect
  // the next time and pieces of other groups are left out altogether.
  FPalkkiPalat->Clear();
  if (FOrigPalkki)
    for (TPalkki* b = FOrigPalkki->FirstPalkki(); b; b = b->KetjuNext)
      if (b->Ryhma() == FKohdeRyhma) FPalkkiPalat->Add(VakriItem(b));
  FJarjLkm = 1;
  LaskeKetjunAjat();
  KetjuJarjestetty();
}

// Takes the earliest start and the latest end, with 0 meaning no time. Placed pieces at 480 to 525
// and 530 to 575 give 480 and 575. The loop stops at the first unplaced piece, so later ones are
// not read.
void TPalkkiKetju::LaskeKetjunAjat() {
  FKetjuAlkaa = 0;
  FKetjuLoppuu = 0;
  FKetjuPaiva = -1;
  // With the meal-shift switch on, only the own pieces set the times. The smaller number is needed
  // because FJarjLkm can exceed the list: TOppKohtainenPalkkiKetju sets it to 1 even when no piece
  // was found.
  const int n = HuomioiRuokaVuorot ? std::min(FJarjLkm, Count()) : Count();
  for (int i = 0; i < n; ++i) {
    TPalkki* p = Pala(i);
    if (!p->IsSijoitus()) break;
    const int32_t a = p->SijoitusAlkaa();
    const int32_t l = p->SijoitusLoppuu();
    if (a != 0 && (FKetjuAlkaa == 0 || a < FKetjuAlkaa)) FKetjuAlkaa = a;
    if (l != 0 && (FKetjuLoppuu == 0 || l > FKetjuLoppuu)) FKetjuLoppuu = l;
  }
  // The day comes from the placement bar alone and stays -1 without one. Its start and end only
  // fill in what the pieces left at 0.
  if (FSijPalkki) {
    FKetjuPaiva = FSijPalkki->Paiva();
    if (FKetjuAlkaa == 0) FKetjuAlkaa = FSijPalkki->SijoitusAlkaa();
    if (FKetjuLoppuu == 0) FKetjuLoppuu = FSijPalkki->SijoitusLoppuu();
  }
}

// --- period bars ---

TPalkki* TPalkkiKetju::JaksoPalkki(const TJakso* Jakso, bool VainSijoittamaton) const {
  if (FIsToisenKoulunKetju) return nullptr;
  for (int i = 0; i < FJaksoPalkit->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(FJaksoPalkit.get(), i);
    if (p->Jakso() != Jakso) continue;
    // The check for unplaced bars with hours applies only when a period is given; for a null
    // period the first bar without a period is returned, placed or not.
    if (VainSijoittamaton && Jakso && (p->IsSijoitus() || !MurtoIsPositive(p->Vvt()))) continue;
    return p;
  }
  return nullptr;
}

std::unique_ptr<TSafeTList> TPalkkiKetju::JaksoPalkit() const {
  auto l = std::make_unique<TSafeTList>();
  l->CopyFrom(*FJaksoPalkit);
  return l;
}

std::unique_ptr<TSafeTList> TPalkkiKetju::JaksoPalkit(const TJakso* Jakso, bool MyosMuutJJarj) const {
  auto l = std::make_unique<TSafeTList>();
  for (int i = 0; i < FJaksoPalkit->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(FJaksoPalkit.get(), i);
    if (p->Jakso() == Jakso) {
      // Bars of exactly this period are always included. With MyosMuutJJarj, so are bars whose
      // period belongs to another JaksoJarj but covers a positive share of the asked one; another
      // school's chain skips the JaksoJarj comparison.
      l->Add(VakriItem(p));
    } else if (MyosMuutJJarj && Jakso && p->Jakso() &&
               (FIsToisenKoulunKetju || p->Jakso()->JaksoJarj() != Jakso->JaksoJarj()) &&
               MurtoIsPositive(JaksoOsuus(p, Jakso, 0))) {
      l->Add(VakriItem(p));
    }
  }
  return l;
}

int32_t TPalkkiKetju::JaksoPalkitCount(const TJakso* Jakso) const {
  // A null period means all period bars here, unlike in JaksoPalkki and JaksoPalkit, where it
  // matches only bars without a period.
  if (!Jakso) return FJaksoPalkit->Count();
  int32_t n = 0;
  for (int i = 0; i < FJaksoPalkit->Count(); ++i)
    if (VakriOlioAs<TPalkki>(FJaksoPalkit.get(), i)->Jakso() == Jakso) ++n;
  return n;
}

std::unique_ptr<TSafeTList> TPalkkiKetju::KetjunJaksot() const {
  auto l = std::make_unique<TSafeTList>();
  if (FKoulu) l->SetOnSortCompare(FKoulu->SortCompare(&TVakriKoulu::SortCompareJaksonAlkupvm));
  for (int i = 0; i < FJaksoPalkit->Count(); ++i) {
    TJakso* j = VakriOlioAs<TPalkki>(FJaksoPalkit.get(), i)->Jakso();
    // Several bars can share a period, so each period is listed once, and bars without one are
    // skipped. Sorting by start date needs a school; without it the order of the bars is kept.
    if (!j || l->IndexOf(VakriItem(j)) >= 0) continue;
    if (FKoulu)
      l->SortAdd(VakriItem(j));
    else
      l->Add(VakriItem(j));
  }
  return l;
}

QString TPalkkiKetju::KetjunJaksotCaption() const { return JaksoListaCaption(KetjunJaksot().get()); }

std::unique_ptr<TSafeTList> TPalkkiKetju::EtsittavatJaksoPalkit(const TJakso* Jakso,
                                                                const TVakriBaseClass* Etsi) const {
  auto l = std::make_unique<TSafeTList>();
  for (int i = 0; i < FJaksoPalkit->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(FJaksoPalkit.get(), i);
    if (Jakso && p->Jakso() != Jakso) continue;
    // Each bar is replaced by what EtsittavaPalkki returns for the searched object, and bars that
    // return null are left out. A null Jakso searches all periods.
    if (TPalkki* e = p->EtsittavaPalkki(Etsi, 0)) l->Add(VakriItem(e));
  }
  return l;
}

// Empty means that no period bar has weekly hours, so a chain with bars of zero hours is empty, as
// is one with no bars.
bool TPalkkiKetju::IsEmpty() const {
  for (int i = 0; i < FJaksoPalkit->Count(); ++i)
    if (MurtoIsNonZero(VakriOlioAs<TPalkki>(FJaksoPalkit.get(), i)->Vvt())) return false;
  return true;
}

bool TPalkkiKetju::IsJaksotettu() const {
  for (int i = 0; i < FJaksoPalkit->Count(); ++i)
    if (VakriOlioAs<TPalkki>(FJaksoPalkit.get(), i)->Jakso()) return true;
  return false;
}

bool TPalkkiKetju::KaikkiSijoitettu(const TJakso* Jakso) const {
  for (int i = 0; i < FJaksoPalkit->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(FJaksoPalkit.get(), i);
    if (p->Jakso() != Jakso) continue;
    // The first bar of the period settles the answer. As unplaced bars are sorted first, one with
    // hours gives false even if a placed bar follows. Zero hours leave nothing to place and count
    // as placed; a period without bars gives false.
    return MurtoIsZero(p->FirstPalkki()->Vvt()) || p->IsSijoitus();
  }
  return false;
}

// Returns 0 without a placement bar, whereas KetjuPaiva uses -1 for that case.
int32_t TPalkkiKetju::SijoitusPaiva() const { return FSijPalkki ? FSijPalkki->Paiva() : 0; }

// Dates are appended bar by bar, neither sorted across bars nor cleared of repeats. An unplaced
// bar contributes all days of its period, and only when asked.
TPvmArray TPalkkiKetju::SijoitusPaivat(bool MyosSijoittamattomat) const {
  TPvmArray tulos;
  for (int i = 0; i < FJaksoPalkit->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(FJaksoPalkit.get(), i);
    if (p->IsSijoitus())
      tulos.insert(tulos.end(), p->Paivat.begin(), p->Paivat.end());
    else if (MyosSijoittamattomat && p->IsJaksotus())
      tulos.insert(tulos.end(), p->Jakso()->Paivat().begin(), p->Jakso()->Paivat().end());
  }
  return tulos;
}

bool TPalkkiKetju::Piilotettu(TVakriUserContext Context) const {
  // Only the first piece is asked, which after ordering is an own one if there are any. A chain
  // without pieces is not hidden.
  return Count() > 0 && Pala(0)->Piilotettu(Context, FJarjKohde);
}

TKiertoTuntiPositio* TPalkkiKetju::KiertoTuntiPositio() const {
  return FOrigPalkki ? FOrigPalkki->KiertoTuntiPositio() : nullptr;
}

bool TPalkkiKetju::IsVaraus() const { return FOrigPalkki && FOrigPalkki->IsVaraus(); }
bool TPalkkiKetju::IsMuutaTyota() const { return FOrigPalkki && FOrigPalkki->IsMuutaTyota(); }
bool TPalkkiKetju::IsLahiOpetus() const { return FOrigPalkki && FOrigPalkki->IsLahiopetus(); }
bool TPalkkiKetju::IsOpetusta() const { return FOrigPalkki && FOrigPalkki->IsOpetusta(); }

bool TPalkkiKetju::SalliPaallekkaisyydet() const {
  // Teaching never allows overlaps, whatever the origin bar itself would answer.
  return FOrigPalkki && !IsOpetusta() && FOrigPalkki->SalliPaallekkaisyydet();
}

bool TPalkkiKetju::SalliYhdistaminen(const TPalkkiKetju* ToinenKetju) const {
  return ToinenKetju && FOrigPalkki && ToinenKetju->FOrigPalkki && IsMuutaTyota() == ToinenKetju->IsMuutaTyota() &&
         IsLahiOpetus() == ToinenKetju->IsLahiOpetus();
}

TVakriBaseClass* TPalkkiKetju::ResurssiKohde() const {
  return HuomioiResurssienTiedot && dynamic_cast<TResurssi*>(FJarjKohde) ? FJarjKohde : nullptr;
}

TPalkki* TPalkkiKetju::ToisenRyhmanPalkki(int32_t Index, TPalkki* Palkki) const {
  if (Index < 0 || Index >= FToisenRyhmanPalkit->Count() || !Palkki) return nullptr;
  // Finds the piece of the other group's bar chain at the same position that Palkki has in its
  // own.
  return VakriOlioAs<TPalkki>(FToisenRyhmanPalkit.get(), Index)->PosPalkki(Palkki->KetjuPositio());
}

// --- free routines ---

void VapautaKetjut(TSafeTList* Ketjut) {
  if (!Ketjut) return;
  // Items must be TPalkkiKetju pointers stored as they are, not through VakriItem, because
  // KetjuItem casts them straight back. The bars they refer to are not freed.
  for (int i = 0; i < Ketjut->Count(); ++i) delete KetjuItem(Ketjut, i);
  Ketjut->Clear();
}

// Groups the pieces by equal start and end. Pieces at 8 to 9, 8 to 9 and 9 to 10 give two chains,
// the one starting at 9 first. Without Jaa, or for a virtual placement, the result is a single
// chain with all pieces.
std::unique_ptr<TSafeTList> JaaKetjuAjoittain(TPalkki* Palkki, bool Jaa) {
  auto tulos = std::make_unique<TSafeTList>();
  if (!Palkki) return tulos;
  // Later start first, then later end first.
  tulos->SetOnSortCompare([](void* a, void* b) {
    TPalkki* p1 = static_cast<TPalkkiKetju*>(a)->SijPalkki();
    TPalkki* p2 = static_cast<TPalkkiKetju*>(b)->SijPalkki();
    if (const int32_t r = p2->SijoitusAlkaa() - p1->SijoitusAlkaa()) return r;
    return p2->SijoitusLoppuu() - p1->SijoitusLoppuu();
  });
  if (!Jaa || Palkki->IsVirtSijoitus()) {
    auto* k = new TPalkkiKetju();
    k->AddPalkki(Palkki);
    tulos->Add(k);
    return tulos;
  }
  for (TPalkki* b = Palkki->FirstPalkki(); b; b = b->KetjuNext) {
    TPalkkiKetju* k = nullptr;
    for (int i = 0; i < tulos->Count() && !k; ++i) {
      TPalkkiKetju* c = KetjuItem(tulos.get(), i);
      if (c->SijPalkki()->SijoitusAlkaa() == b->SijoitusAlkaa() &&
          c->SijPalkki()->SijoitusLoppuu() == b->SijoitusLoppuu())
        k = c;
    }
    if (!k) {
      k = new TPalkkiKetju();
      k->AddPalkki(b);
      // AddPalkki has loaded the whole bar chain, so the pieces are cleared and only those of this
      // time are added below. It must also precede SortAdd, whose comparison reads the placement
      // bar it sets.
      k->PalkkiPalat()->Clear();
      tulos->SortAdd(k);
    }
    k->PalkkiPalat()->Add(VakriItem(b));
  }
  return tulos;
}

std::unique_ptr<TSafeTList> GetTarjotinKetjut(const TTarjotin* Tarjotin) {
  auto tulos = std::make_unique<TSafeTList>();
  if (!Tarjotin || !Tarjotin->Koulu()) return tulos;
  TSafeTList* palkit = Tarjotin->Koulu()->Palkit();
  for (int i = 0; i < palkit->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(palkit, i);
    // Only chain heads are taken, since SetOrigPalkki collects the remaining pieces itself;
    // otherwise a chain of three bars would be listed three times.
    if (p->KetjuPrev || p->Tarjotin() != Tarjotin) continue;
    auto* k = new TPalkkiKetju();
    // Called directly rather than through AddPalkki, so these chains have pieces but an empty list
    // of period bars.
    k->SetOrigPalkki(p);
    tulos->Add(k);
  }
  return tulos;
}
