// The school's finds of objects by index, identifier and name, and the
// comparisons its sorted lists and finds use.
#include "Utils/Collation.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseListaApu.h"
#include "vakri/model/VakriResurssiAvain.h"

// ===========================================================================
// TVakriKoulu: finding
// ===========================================================================

TVakriBaseClass* TVakriKoulu::FindOlio(uint32_t Idx, int32_t Tyyppi) const {
  // Index 0 stands for no object, so it gives null without a search.
  if (Idx == 0) return nullptr;
  auto* self = const_cast<TVakriKoulu*>(this);
  // CompareFindIdx takes the key from this member, so it must be set before SortFind runs. The
  // find is const to its callers, yet it writes state of the school that the next find by index
  // overwrites.
  self->FEtsittavaIdx = Idx;
  const int i = FOliot->SortFind();
  if (i < 0) return nullptr;
  TVakriBaseClass* o = O(FOliot->Items(i));
  // The type does not steer the search; it only filters the one object the index led to. A caller
  // therefore gets the same null for an unknown index and for an object of another type.
  switch (Tyyppi) {
    case 0: return o;
    case vakrityyppi::KaikkiResurssit: return vakrityyppi::IsResurssi(o->Tyyppi()) ? o : nullptr;
    case vakrityyppi::KaikkiRyhmat: return vakrityyppi::IsRyhma(o->Tyyppi()) ? o : nullptr;
    default: return o->Tyyppi() == Tyyppi ? o : nullptr;
  }
}

// Text that gives no number falls back to 0, which the find by number answers with null.
TVakriBaseClass* TVakriKoulu::FindOlio(const QString& IdxText, int32_t Tyyppi) const {
  return FindOlio(StrToCardinalDef(IdxText, 0), Tyyppi);
}

// Reads the string as packed four-byte indexes and returns a new list that the caller must delete.
// Order and duplicates are kept, and indexes that lead to no object of the wanted type are left
// out.
TSafeTList* TVakriKoulu::FindOliot(const QByteArray& IdxString, int32_t Tyyppi) const {
  auto* l = new TSafeTList();
  // Positions count from 1 and a last incomplete index is ignored: with 10 bytes, positions 1 and
  // 5 are read, and 9 stops the loop because 9 + 3 exceeds 10.
  for (int pos = 1; pos + 3 <= IdxString.size(); pos += 4)
    if (TVakriBaseClass* o = FindOlio(RawPosToCardinal(IdxString, pos), Tyyppi)) l->Add(VakriItem(o));
  return l;
}

// Replaces the part of the list that has the given type and leaves objects of other types in
// place; type 0 replaces everything. The type is compared as an exact code here, so the group
// filters of FindOlio, -1 and -2, match nothing. No comparison is set on the list, so it must
// arrive with the one SortAddUnique is to use.
void TVakriKoulu::ImportFromString(TSafeTList* Lista, const QByteArray& IdxString, int32_t Tyyppi) const {
  if (Tyyppi == 0) {
    Lista->Clear();
  } else {
    // Goes backwards so that a deletion does not shift the items still to be checked.
    for (int i = Lista->Count() - 1; i >= 0; --i)
      if (O(Lista->Items(i))->Tyyppi() == Tyyppi) Lista->Delete(i);
  }
  for (int pos = 1; pos + 3 <= IdxString.size(); pos += 4) {
    TVakriBaseClass* o = FindOlio(RawPosToCardinal(IdxString, pos), 0);
    if (o && (Tyyppi == 0 || o->Tyyppi() == Tyyppi)) Lista->SortAddUnique(VakriItem(o));
  }
}

// The object's C++ class decides, not its type code, so bars stored under different codes are all
// found. An index of something else gives null.
TPalkki* TVakriKoulu::FindPalkki(uint32_t Idx) const { return dynamic_cast<TPalkki*>(FindOlio(Idx, 0)); }

TPalkki* TVakriKoulu::FindPalkki(const QString& IdxText) const { return dynamic_cast<TPalkki*>(FindOlio(IdxText, 0)); }

// A class is turned away before the cast to a group, so this find gives null for it even though
// the KaikkiRyhmat filter of FindOlio accepts classes.
TRyhma* TVakriKoulu::FindRyhma(uint32_t Idx) const {
  TVakriBaseClass* o = FindOlio(Idx, 0);
  if (dynamic_cast<TLuokka*>(o)) return nullptr;
  return dynamic_cast<TRyhma*>(o);
}

// The identifier alone is searched for, and the type is checked on the single hit afterwards. Type
// 0 accepts any hit, and other values must equal its code exactly. The key travels in
// FEtsittavaTunnistus, which CompareFindResurssiTunnistus reads.
TResurssi* TVakriKoulu::FindResurssi(const QString& Tunnistus, int32_t Tyyppi) const {
  auto* self = const_cast<TVakriKoulu*>(this);
  self->FEtsittavaTunnistus = Tunnistus;
  const int i = FResurssit->SortFind();
  if (i < 0) return nullptr;
  auto* r = VakriOlioAs<TResurssi>(FResurssit.get(), i);
  return (Tyyppi == 0 || r->Tyyppi() == Tyyppi) ? r : nullptr;
}

void TVakriKoulu::FindResurssit(TVakriBaseClass* Etsittava, TSafeTList* Tulokset) const {
  auto* self = const_cast<TVakriKoulu*>(this);
  // Set before the null check, so the result list is ordered by index even when there is nothing
  // to look for. Items already in the list are not cleared.
  Tulokset->SetOnSortCompare(self->SortCompare(&TVakriKoulu::CompareIdx));
  if (!Etsittava) return;
  TResTunnisteet tunnisteet;
  Etsittava->FindTunnisteet(tunnisteet);
  // Identifiers without a matching resource are passed over, and a resource reached through
  // several identifiers is added once.
  for (const QString& t : tunnisteet)
    if (TResurssi* r = FindResurssi(t, 0)) Tulokset->SortAddUnique(VakriItem(r));
}

// Gathers the resources of many objects into one list. Null entries are skipped, and a resource
// shared by several objects appears once.
void TVakriKoulu::FindResurssit(TSafeTList* Etsittavat, TSafeTList* Tulokset) const {
  auto* self = const_cast<TVakriKoulu*>(this);
  Tulokset->SetOnSortCompare(self->SortCompare(&TVakriKoulu::CompareIdx));
  if (!Etsittavat) return;
  TResTunnisteet tunnisteet;
  for (int i = 0; i < Etsittavat->Count(); ++i) {
    TVakriBaseClass* o = O(Etsittavat->Items(i));
    if (!o) continue;
    o->FindTunnisteet(tunnisteet);
    for (const QString& t : tunnisteet)
      if (TResurssi* r = FindResurssi(t, 0)) Tulokset->SortAddUnique(VakriItem(r));
  }
}

// Courses have a key member of their own, so this find leaves the key of the resource finds
// untouched.
TKurssi* TVakriKoulu::FindKurssi(const QString& Tunnistus) const {
  auto* self = const_cast<TVakriKoulu*>(this);
  self->FEtsittavaKurssiTunnistus = Tunnistus;
  const int i = FKurssit->SortFind();
  return i < 0 ? nullptr : VakriOlioAs<TKurssi>(FKurssit.get(), i);
}

// Returns the first match in list order. A grade of "-2" accepts every grade, while an empty grade
// matches only courses whose grade is empty.
TKurssi* TVakriKoulu::FindKurssiByKorttinumero(int32_t KorttiNro, const QString& Opsi, const QString& LkAste) const {
  for (int i = 0; i < FKurssit->Count(); ++i) {
    auto* k = VakriOlioAs<TKurssi>(FKurssit.get(), i);
    if (k->SelkarKorttiNro() == KorttiNro && k->Opsi() == Opsi &&
        (LkAste == QLatin1String("-2") || k->LkAste() == LkAste))
      return k;
  }
  return nullptr;
}

// Grade and school name are each ignored when given as "-2"; the abbreviation must always match.
// The first class that passes is returned.
TLuokka* TVakriKoulu::FindLuokka(const QString& Lyhenne, const QString& LkAste, const QString& KouluNimi) const {
  for (int i = 0; i < FLuokat->Count(); ++i) {
    auto* l = VakriOlioAs<TLuokka>(FLuokat.get(), i);
    if (l->Lyhenne() != Lyhenne) continue;
    if (LkAste != QLatin1String("-2") && l->LkAste() != LkAste) continue;
    if (KouluNimi != QLatin1String("-2")) {
      QString nimi = l->KouluNimi();
      // Commas are turned into dots in a copy of the stored name only, so the caller must pass the
      // name already in that form: a stored "A, B" is found with "A. B" and not with "A, B".
      nimi.replace(QLatin1Char(','), QLatin1Char('.'));
      if (nimi != KouluNimi) continue;
    }
    return l;
  }
  return nullptr;
}

TSijGrid* TVakriKoulu::FindGrid(uint32_t Idx) const {
  for (int i = 0; i < FSijGrids->Count(); ++i)
    if (O(FSijGrids->Items(i))->Idx() == Idx) return VakriOlioAs<TSijGrid>(FSijGrids.get(), i);
  return nullptr;
}

TSijGrid* TVakriKoulu::FindGridByNimi(const QString& Nimi) const {
  for (int i = 0; i < FSijGrids->Count(); ++i) {
    auto* g = VakriOlioAs<TSijGrid>(FSijGrids.get(), i);
    if (g->Nimi() == Nimi) return g;
  }
  return nullptr;
}

TTALaji* TVakriKoulu::FindTALaji(const QString& Tunnistus) const {
  for (int i = 0; i < FTALajit->Count(); ++i) {
    auto* t = VakriOlioAs<TTALaji>(FTALajit.get(), i);
    if (t->Tunnistus() == Tunnistus) return t;
  }
  return nullptr;
}

// Builds the combined identifier from name and teacher index: name "Tuki" with teacher index 12 is
// looked up as "Tuki#12".
TTALaji* TVakriKoulu::FindTALaji(const QString& Nimi, const TOpettaja* Opettaja) const {
  return FindTALaji(Nimi + QLatin1Char('#') + QString::number(OlioIdx(Opettaja)));
}

TKiertoTuntiPositio* TVakriKoulu::FindKiertoTuntiPositio(const QString& LongCaption) const {
  for (int i = 0; i < FKiertoTuntiPositiot->Count(); ++i) {
    auto* p = VakriOlioAs<TKiertoTuntiPositio>(FKiertoTuntiPositiot.get(), i);
    if (p->LongCaption() == LongCaption) return p;
  }
  return nullptr;
}

// Ohitettava is passed over, so a caller can ask whether another type than the one it holds
// already bears the name. Null passes over nothing.
TKurssiTyyppi* TVakriKoulu::FindKurssityyppi(const QString& Nimi, const TKurssiTyyppi* Ohitettava) const {
  for (int i = 0; i < FKurssiTyypit->Count(); ++i) {
    auto* t = VakriOlioAs<TKurssiTyyppi>(FKurssiTyypit.get(), i);
    if (t != Ohitettava && CompareTextFi(t->Nimi(), Nimi) == 0) return t;
  }
  return nullptr;
}

TSijoitusTyyppi* TVakriKoulu::FindSijoitustyyppi(const QString& Lyhenne, const TSijoitusTyyppi* Ohitettava) const {
  for (int i = 0; i < FSijoitusTyypit->Count(); ++i) {
    auto* t = VakriOlioAs<TSijoitusTyyppi>(FSijoitusTyypit.get(), i);
    if (t != Ohitettava && CompareTextFi(t->Lyhenne(), Lyhenne) == 0) return t;
  }
  return nullptr;
}

// A type without a name is known by its abbreviation here. One that has a name is compared by the
// name only, so its abbreviation does not find it.
TSijoitusTyyppi* TVakriKoulu::FindSijoitustyyppiByNimi(const QString& Nimi) const {
  for (int i = 0; i < FSijoitusTyypit->Count(); ++i) {
    auto* t = VakriOlioAs<TSijoitusTyyppi>(FSijoitusTyypit.get(), i);
    const QString& n = t->Nimi().isEmpty() ? t->Lyhenne() : t->Nimi();
    if (CompareTextFi(n, Nimi) == 0) return t;
  }
  return nullptr;
}

TProjekti* TVakriKoulu::FindProjekti(const QString& Nimi) const {
  for (int i = 0; i < FProjektit->Count(); ++i) {
    auto* p = VakriOlioAs<TProjekti>(FProjektit.get(), i);
    if (CompareTextFi(p->Nimi(), Nimi) == 0) return p;
  }
  return nullptr;
}

TSelkarSarakeHaku* TVakriKoulu::FindSelkarSarakeHaku(int32_t Nro) const {
  for (int i = 0; i < FSelkarSarakeHaut->Count(); ++i) {
    auto* h = VakriOlioAs<TSelkarSarakeHaku>(FSelkarSarakeHaut.get(), i);
    if (h->Nro() == Nro) return h;
  }
  return nullptr;
}

TRyhma* TVakriKoulu::FindRyhmaByArvPkNro(int32_t Nro) const {
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
    if (g->ArvKirjaKortti() == Nro) return g;
  }
  return nullptr;
}

// The first period system in list order with an acceptable period on the date wins.
TJakso* TVakriKoulu::FindJaksoByDate(int32_t Pvm, TVakriUserContext Context) const {
  for (int i = 0; i < FJaksoJarjestelmat->Count(); ++i) {
    const auto* jj = VakriOlioAs<TJaksoJarj>(FJaksoJarjestelmat.get(), i);
    // The web service sees only the week systems it may place in, and not
    // the periods hidden from it.
    if (Context != thVakriUser && (!jj->HoploSalliSijoittelu() || !jj->IsViikkoJJarj())) continue;
    TJakso* j = jj->FindJakso(Pvm);
    // A system without a period on the date, or with a hidden one, does not end the search; a
    // later system may still supply a period.
    if (!j || (Context != thVakriUser && j->HoploEstetty())) continue;
    return j;
  }
  return nullptr;
}

// Collects the courses that suit the given classes, and with Jakso only those with at least one
// bar in that period. A null entry in Haettavat asks for all grades, and entries other than
// classes are ignored. Results are added to what TulosLista already holds.
void TVakriKoulu::GetKurssit(TSafeTList* Haettavat, TSafeTList* TulosLista, TJakso* Jakso) {
  bool kaikki = false;
  QStringList asteet;
  if (Haettavat)
    for (int i = 0; i < Haettavat->Count(); ++i) {
      TVakriBaseClass* o = O(Haettavat->Items(i));
      if (!o)
        kaikki = true;
      else if (o->Tyyppi() == vakrityyppi::Luokka)
        asteet << static_cast<TLuokka*>(o)->LkAste();
    }
  TulosLista->SetOnSortCompare(SortCompare(&TVakriKoulu::CompareRyhmaTyyppiCaption));
  for (int i = 0; i < FKurssit->Count(); ++i) {
    auto* k = VakriOlioAs<TKurssi>(FKurssit.get(), i);
    // A course without a grade suits every choice. With one class of grade "7" chosen, courses of
    // grade "7" and those with no grade pass, and grade "8" is dropped. If Haettavat is null or
    // empty, only courses with no grade remain.
    if (!(kaikki || k->LkAste().isEmpty() || asteet.contains(k->LkAste()))) continue;
    if (Jakso) {
      bool loytyi = false;
      for (int g = 0; g < k->Ryhmat()->Count() && !loytyi; ++g) {
        TSafeTList* palkit = VakriOlioAs<TRyhma>(k->Ryhmat(), g)->Palkit();
        for (int p = 0; p < palkit->Count() && !loytyi; ++p)
          loytyi = VakriOlioAs<TPalkki>(palkit, p)->Jakso() == Jakso;
      }
      if (!loytyi) continue;
    }
    TulosLista->SortAdd(VakriItem(k));
  }
}

// ===========================================================================
// TVakriKoulu: comparisons
// ===========================================================================

int32_t TVakriKoulu::CompareIdx(void* Item1, void* Item2) const {
  // The unsigned difference is read as signed: 5 - 8 wraps to 4294967293, which becomes -3. The
  // sign is right while the two indexes are less than 2^31 apart. CompareFindIdx uses the same
  // arithmetic, so sorting and searching agree.
  return static_cast<int32_t>(OlioIdx(O(Item1)) - OlioIdx(O(Item2)));
}

int32_t TVakriKoulu::CompareCaption(void* Item1, void* Item2) const {
  return CompareSortKeyFi(O(Item1)->Caption(), O(Item2)->Caption());
}

// The index settles equal captions, so different objects keep a fixed order and do not count as
// duplicates.
int32_t TVakriKoulu::CompareCaptionIdx(void* Item1, void* Item2) const {
  if (const int32_t r = CompareCaption(Item1, Item2)) return r;
  return CompareIdx(Item1, Item2);
}

int32_t TVakriKoulu::CompareLongCaption(void* Item1, void* Item2) const {
  return CompareSortKeyFi(O(Item1)->LongCaption(), O(Item2)->LongCaption());
}

int32_t TVakriKoulu::CompareLyhCaption(void* Item1, void* Item2) const {
  return CompareSortKeyFi(O(Item1)->LyhCaption(), O(Item2)->LyhCaption());
}

// Puts external students after everyone else and orders each part by long caption. An object that
// is not a student counts as not external, so mixed lists can be sorted too.
int32_t TVakriKoulu::CompareOppLongCaption(void* Item1, void* Item2) const {
  const auto* o1 = dynamic_cast<TOppilas*>(O(Item1));
  const auto* o2 = dynamic_cast<TOppilas*>(O(Item2));
  const bool ext1 = o1 && o1->IsUlkopuolinen();
  const bool ext2 = o2 && o2->IsUlkopuolinen();
  if (ext1 != ext2) return ext1 ? 1 : -1;
  return CompareLongCaption(Item1, Item2);
}

// Both items must be courses, as the casts are unchecked. The index only orders courses that share
// an identifier; CompareFindKurssiTunnistus leaves it out, so each of those matches the key.
int32_t TVakriKoulu::CompareKurssiTunnistus(void* Item1, void* Item2) const {
  const auto* k1 = static_cast<TKurssi*>(O(Item1));
  const auto* k2 = static_cast<TKurssi*>(O(Item2));
  if (const int32_t r = CompareStrOrdinal(k1->Tunnistus(), k2->Tunnistus())) return r;
  return CompareIdx(Item1, Item2);
}

int32_t TVakriKoulu::CompareResurssiTunnistus(void* Item1, void* Item2) const {
  return CompareStrOrdinal(static_cast<TCustomResurssi*>(O(Item1))->Tunnistus(),
                           static_cast<TCustomResurssi*>(O(Item2))->Tunnistus());
}

int32_t TVakriKoulu::CompareResurssiTyyppiTunnistus(void* Item1, void* Item2) const {
  const auto* r1 = static_cast<TCustomResurssi*>(O(Item1));
  const auto* r2 = static_cast<TCustomResurssi*>(O(Item2));
  if (const int32_t r = r1->Tyyppi() - r2->Tyyppi()) return r;
  return CompareStrOrdinal(r1->Tunnistus(), r2->Tunnistus());
}

// The appended identifier orders resources whose captions are equal apart from case. It keeps its
// own case: caption "Aalto" with identifier "X1" gives "aaltoX1".
QString ResurssiTyyppiCaptionAvain(const TCustomResurssi* Resurssi) {
  return LowerStr(Resurssi->Caption()) + Resurssi->Tunnistus();
}

int32_t TVakriKoulu::CompareResurssiTyyppiCaption(void* Item1, void* Item2) const {
  const auto* r1 = static_cast<TCustomResurssi*>(O(Item1));
  const auto* r2 = static_cast<TCustomResurssi*>(O(Item2));
  if (const int32_t r = r1->Tyyppi() - r2->Tyyppi()) return r;
  return CompareStrOrdinal(ResurssiTyyppiCaptionAvain(r1), ResurssiTyyppiCaptionAvain(r2));
}

int32_t TVakriKoulu::CompareRyhmaTyyppiCaption(void* Item1, void* Item2) const {
  // Only the same object compares as 0; different objects that tie on type, caption and index end
  // up with 1 below.
  if (Item1 == Item2) return 0;
  const TVakriBaseClass* g1 = O(Item1);
  const TVakriBaseClass* g2 = O(Item2);
  if (const int32_t r = g1->Tyyppi() - g2->Tyyppi()) return r;
  if (const int32_t r = CompareStrOrdinal(LowerStr(g1->Caption()), LowerStr(g2->Caption()))) return r;
  // Widened to 64 bits before subtracting, so indexes far apart, such as 1 and 4294967295, still
  // get the right sign.
  if (const int32_t r = Sign(static_cast<int64_t>(g1->Idx()) - static_cast<int64_t>(g2->Idx()))) return r;
  return 1;
}

int32_t TVakriKoulu::ComparePalkkiCrc(void* Item1, void* Item2) const {
  return CompareCardinal(static_cast<TPalkki*>(O(Item1))->Crc(), static_cast<TPalkki*>(O(Item2))->Crc());
}

// A checksum of 0 means not yet calculated, so it is filled in here and sorting may change the
// bars. ComparePalkkiCrc and CompareFindPalkkiCrc read the stored value as it is and calculate
// nothing.
int32_t TVakriKoulu::ComparePalkkiCrcIdx(void* Item1, void* Item2) const {
  auto* p1 = static_cast<TPalkki*>(O(Item1));
  auto* p2 = static_cast<TPalkki*>(O(Item2));
  if (p1->Crc() == 0) p1->LaskeCrc();
  if (p2->Crc() == 0) p2->LaskeCrc();
  if (const int32_t r = CompareCardinal(p1->Crc(), p2->Crc())) return r;
  return CompareIdx(Item1, Item2);
}

// Gives a sort position, not a day number. When the week starts on day 7, that day becomes 0 and
// days 1 to 6 become 2 to 7; otherwise the day is its own position.
int32_t TVakriKoulu::PaivaJarjestys(int32_t Paiva) const {
  if (FWeekStartDay == 7) return Paiva == 7 ? 0 : Paiva + 1;
  return Paiva;
}

// Each bar is judged by what its FirstPalkki returns, so two bars with the same first bar compare
// as equal. A first bar without a period counts as starting at 0.
int32_t TVakriKoulu::ComparePalkkiJaksoPaivaAlkaa(void* Item1, void* Item2) const {
  TPalkki* h1 = static_cast<TPalkki*>(O(Item1))->FirstPalkki();
  TPalkki* h2 = static_cast<TPalkki*>(O(Item2))->FirstPalkki();
  const int32_t a1 = h1->Jakso() ? h1->Jakso()->JaksoAlkaa() : 0;
  const int32_t a2 = h2->Jakso() ? h2->Jakso()->JaksoAlkaa() : 0;
  if (const int32_t r = a1 - a2) return r;
  if (const int32_t r = h1->Paiva() - h2->Paiva()) return r;
  if (const int32_t r = h1->Alkaa() - h2->Alkaa()) return r;
  return CompareIdx(VakriItem(h1), VakriItem(h2));
}

int32_t TVakriKoulu::SortCompareSijoitus(void* Item1, void* Item2) const {
  auto* p1 = static_cast<TPalkki*>(O(Item1));
  auto* p2 = static_cast<TPalkki*>(O(Item2));
  if (const int32_t r = PaivaJarjestys(p1->Paiva()) - PaivaJarjestys(p2->Paiva())) return r;
  if (const int32_t r = p1->SijoitusAlkaa() - p2->SijoitusAlkaa()) return r;
  // Reversed on purpose of order: of two bars starting together, the one that ends later comes
  // first. With ends 525 and 570 the result is 45, which puts the first item after the second.
  if (const int32_t r = p2->SijoitusLoppuu() - p1->SijoitusLoppuu()) return r;
  if (const int32_t r = CompareStrOrdinal(p1->Caption(), p2->Caption())) return r;
  // From here on the keys only separate bars that look alike in time and caption; the index comes
  // last, so different bars do not tie.
  if (const int32_t r = CompareCardinal(p1->Crc(), p2->Crc())) return r;
  const int32_t a1 = p1->Jakso() ? p1->Jakso()->JaksoAlkaa() : 0;
  const int32_t a2 = p2->Jakso() ? p2->Jakso()->JaksoAlkaa() : 0;
  if (const int32_t r = a1 - a2) return r;
  return CompareIdx(Item1, Item2);
}

int32_t TVakriKoulu::SortCompareSijoitusByJakso(void* Item1, void* Item2) const {
  auto* p1 = static_cast<TPalkki*>(O(Item1));
  auto* p2 = static_cast<TPalkki*>(O(Item2));
  const int32_t a1 = p1->Jakso() ? p1->Jakso()->JaksoAlkaa() : 0;
  const int32_t a2 = p2->Jakso() ? p2->Jakso()->JaksoAlkaa() : 0;
  if (const int32_t r = a1 - a2) return r;
  // A bar without a period is treated as spanning 0 to 100000, so it sorts ahead of periods that
  // start later than 0. Among equal starts the longer period comes first: 100 to 200 precedes 100
  // to 150.
  const int32_t l1 = p1->Jakso() ? p1->Jakso()->JaksoLoppuu() : 100000;
  const int32_t l2 = p2->Jakso() ? p2->Jakso()->JaksoLoppuu() : 100000;
  if (const int32_t r = l2 - l1) return r;
  if (const int32_t r = PaivaJarjestys(p1->Paiva()) - PaivaJarjestys(p2->Paiva())) return r;
  if (const int32_t r = p1->SijoitusAlkaa() - p2->SijoitusAlkaa()) return r;
  if (const int32_t r = p2->SijoitusLoppuu() - p1->SijoitusLoppuu()) return r;
  return CompareIdx(Item1, Item2);
}

// Key minus item, the same direction as CompareIdx with the key as the first item. A find
// comparison must follow the order its list was sorted in, or the search goes the wrong way.
int32_t TVakriKoulu::CompareFindIdx(void* Item) const { return static_cast<int32_t>(FEtsittavaIdx - OlioIdx(O(Item))); }

int32_t TVakriKoulu::CompareFindCaption(void* Item) const { return CompareStrOrdinal(FEtsittavaCaption, O(Item)->Caption()); }

int32_t TVakriKoulu::CompareFindKurssiTunnistus(void* Item) const {
  return CompareStrOrdinal(FEtsittavaKurssiTunnistus, static_cast<TKurssi*>(O(Item))->Tunnistus());
}

int32_t TVakriKoulu::CompareFindResurssiTunnistus(void* Item) const {
  return CompareStrOrdinal(FEtsittavaTunnistus, static_cast<TCustomResurssi*>(O(Item))->Tunnistus());
}

int32_t TVakriKoulu::CompareFindPalkkiCrc(void* Item) const {
  return CompareCardinal(FEtsittavaPalkkiCrc, static_cast<TPalkki*>(O(Item))->Crc());
}

// Follows the key order of CompareResurssiTyyppiTunnistus, type code first and then identifier.
// Both key members must be set before the search, and FindResurssi overwrites FEtsittavaTunnistus
// without touching the type.
int32_t TVakriKoulu::CompareFindResurssiTyyppiTunnistus(void* Item) const {
  const auto* r = static_cast<TCustomResurssi*>(O(Item));
  if (const int32_t d = FEtsittavaTyyppi - r->Tyyppi()) return d;
  return CompareStrOrdinal(FEtsittavaTunnistus, r->Tunnistus());
}

int32_t TVakriKoulu::CompareFindResurssiTyyppiCaption(void* Item) const {
  const TVakriBaseClass* r = O(Item);
  if (const int32_t d = FEtsittavaTyyppi - r->Tyyppi()) return d;
  // Both sides are lowered, so the key may be given in any case.
  return CompareStrOrdinal(LowerStr(FEtsittavaCaption), LowerStr(r->Caption()));
}

int32_t TVakriKoulu::CompareFindRyhmaTyyppiCaption(void* Item) const {
  const TVakriBaseClass* g = O(Item);
  if (const int32_t d = FEtsittavaRyhmaTyyppi - g->Tyyppi()) return d;
  return CompareStrOrdinal(FEtsittavaRyhmaCaption, g->Caption());
}
