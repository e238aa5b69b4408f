// Lesson bars: data, resources, students, per-resource data, copies,
// checksums and sameness of chains.
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/crcCounter.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "vakri/model/VakriBase.h"

namespace {

// Implements the behaviour of a bar (TPalkki) and of the doubly linked chain it belongs to:
// lookups of resources and students, per-resource overrides, checksums, comparison, and links
// between a tray bar and its placements. Chain queries walk KetjuNext from FirstPalkki(), and
// those that build lists gather objects in TPalkkiKeraaja and return a new list the caller owns. A
// null FOppResurssit means the bar takes its students from its group FRyhma, while an existing
// list replaces them, even when empty. VirtualLink leads from a placement to its tray bar, and
// several methods follow it before reading data. LaskeCrc() folds a chain into checksums that
// IdenttinenPalkki() uses as a shortcut.
TVakriBaseClass* PalkkiO(void* Item) { return VakriOlio(Item); }

using TPalkkiVertailu = int32_t (TVakriKoulu::*)(void*, void*) const;
using TPalkkiHaku = int32_t (TVakriKoulu::*)(void*) const;

// Collects distinct objects in the order met; Lista() sorts them by the
// school's comparison and hands out a list that keeps it.
class TPalkkiKeraaja {
 public:
  // Koulu may be null. Lista() then sets no comparisons and leaves the objects in the order they
  // were added.
  explicit TPalkkiKeraaja(const TVakriKoulu* Koulu) : FKoulu(Koulu) {}
  // Returns true only the first time an object is seen; null and repeats are dropped. Identity is
  // the pointer, so two objects with the same caption both stay.
  bool Lisaa(TVakriBaseClass* o) {
    if (!o || !FNahty.insert(o).second) return false;
    FOliot.push_back(o);
    return true;
  }
  // A null list counts as empty, so GetOppilaat() can hand over FOppResurssit without testing it
  // first.
  void LisaaLista(const TSafeTList* l) {
    if (!l) return;
    for (int i = 0; i < l->Count(); ++i) Lisaa(PalkkiO(l->Items(i)));
  }
  bool Sisaltaa(const TVakriBaseClass* o) const { return FNahty.count(o) > 0; }
  // Sorts FOliot in place, then copies the pointers into a new list. The same comparison is also
  // set on that list, so a later SortAdd() follows the order already there. A null Haku leaves the
  // list without a search comparison, as the callers that sort by index or by caption and index
  // do.
  std::unique_ptr<TSafeTList> Lista(TPalkkiVertailu Vertailu, TPalkkiHaku Haku) {
    auto l = std::make_unique<TSafeTList>();
    if (FKoulu && Vertailu) {
      const TVakriKoulu* k = FKoulu;
      // The sort is stable: objects the comparison calls equal keep the order in which they were
      // met, so chain order decides between them.
      std::stable_sort(FOliot.begin(), FOliot.end(), [k, Vertailu](TVakriBaseClass* a, TVakriBaseClass* b) {
        return (k->*Vertailu)(VakriItem(a), VakriItem(b)) < 0;
      });
      auto* kk = const_cast<TVakriKoulu*>(k);
      l->SetOnSortCompare(kk->SortCompare(Vertailu));
      if (Haku) l->SetOnSearchCompare(kk->SearchCompare(Haku));
    }
    l->SetCapacity(static_cast<int>(FOliot.size()));
    for (TVakriBaseClass* o : FOliot) l->Add(VakriItem(o));
    return l;
  }

 private:
  const TVakriKoulu* FKoulu;
  std::unordered_set<const TVakriBaseClass*> FNahty;
  std::vector<TVakriBaseClass*> FOliot;
};

// The bar's list order: resource type and caption.
void PalkkiAsetaVertailut(TSafeTList* l, TVakriKoulu* Koulu) {
  // Without a school the list gets no comparison, and PalkkiLisaaJarjestyksessa() then appends
  // instead of inserting in order.
  if (!Koulu) return;
  l->SetOnSortCompare(Koulu->SortCompare(&TVakriKoulu::CompareResurssiTyyppiCaption));
  l->SetOnSearchCompare(Koulu->SearchCompare(&TVakriKoulu::CompareFindResurssiTyyppiCaption));
}

// A null list or a null object counts as not found, so optional lists such as FOppResurssit and
// FTarjSijoitukset can be passed as they are.
bool PalkkiListaSisaltaa(const TSafeTList* l, const TVakriBaseClass* o) {
  return l && o && l->IndexOf(const_cast<TVakriBaseClass*>(o)) >= 0;
}

// Sorted and unique when the list has its comparison, else by pointer.
bool PalkkiLisaaJarjestyksessa(TSafeTList* l, TVakriBaseClass* o) {
  // Repeats are refused before anything is added. The false result lets AddPalkinOppilas() skip
  // its change notice when nothing changed.
  if (l->IndexOf(VakriItem(o)) >= 0) return false;
  if (l->OnSortCompare())
    l->SortAdd(VakriItem(o));
  else
    l->Add(VakriItem(o));
  return true;
}

// Compares position by position, so the same two objects in opposite order count as different.
// Callers that mean "same set" must pass lists sorted alike. Neither list may be null.
bool PalkkiSamatListat(const TSafeTList* a, const TSafeTList* b) {
  if (a->Count() != b->Count()) return false;
  for (int i = 0; i < a->Count(); ++i)
    if (a->Items(i) != b->Items(i)) return false;
  return true;
}

// Splits at the first separator: "ab<|>Cd" gives "ab" when Nimi is false and "Cd" when it is true.
// Without a separator the whole text is the identifier and the name is empty. Further separators
// stay inside the name part.
QString PalkkiTunnisteOsa(const QString& s, bool Nimi) {
  static const QString erotin = QStringLiteral("<|>");
  const int i = s.indexOf(erotin);
  if (i < 0) return Nimi ? QString() : s;
  return Nimi ? s.mid(i + erotin.size()) : s.left(i);
}

// Writes the low byte first whatever the host's byte order, so 0x01020304 becomes 04 03 02 01. The
// checksums and OppBuf() depend on this layout staying fixed.
void PalkkiPutU32(QByteArray& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A value outside the 16-bit range is written as 0 instead of being cut: 40000 gives 00 00, while
// -1 gives FF FF. The low byte comes first, as in PalkkiPutU32().
void PalkkiPutI16(QByteArray& b, int32_t v) {
  if (v < -32768 || v > 32767) v = 0;
  const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
  b.append(static_cast<char>(u & 0xFF));
  b.append(static_cast<char>(u >> 8));
}

}  // namespace

// ===========================================================================
// Data and properties
// ===========================================================================

QString TPalkki::TekijanTunniste() const { return PalkkiTunnisteOsa(FTekijanTunniste, false); }
QString TPalkki::TekijanNimi() const { return PalkkiTunnisteOsa(FTekijanTunniste, true); }
QString TPalkki::MuokkaajanTunniste() const { return PalkkiTunnisteOsa(FMuokkaajanTunniste, false); }
QString TPalkki::MuokkaajanNimi() const { return PalkkiTunnisteOsa(FMuokkaajanTunniste, true); }

// Zero means the bar has no start of its own, and the group's start applies. If that is missing
// too, the result is 0, which IsVoimassaoleva() reads as no limit. VoimassaoloLop() treats the end
// the same way.
int32_t TPalkki::VoimassaoloAlk() const {
  if (FVoimassaoloAlk != 0) return FVoimassaoloAlk;
  return FRyhma ? FRyhma->VoimassaoloAlk() : 0;
}

int32_t TPalkki::VoimassaoloLop() const {
  if (FVoimassaoloLop != 0) return FVoimassaoloLop;
  return FRyhma ? FRyhma->VoimassaoloLop() : 0;
}

// The buffer is computed on first use, and an empty buffer is the mark for "not computed". Code
// that changes FPalkinResurssienTiedot or an entry in it must clear the buffer, or LaskeCrc() and
// the comparisons work on old bytes.
const QByteArray& TPalkki::PalkinResurssienTiedotBuffer() {
  if (FPalkinResurssienTiedotBuffer.isEmpty()) FPalkinResurssienTiedotBuffer = LaskePalkinResurssienTiedotBuffer(nullptr);
  return FPalkinResurssienTiedotBuffer;
}

// ===========================================================================
// Chain navigation
// ===========================================================================

TPalkki* TPalkki::LastPalkki() {
  // Walks forward from this bar, so the result is never null and is the same from anywhere in the
  // chain. Like the other walks here, it ends only because the last bar's KetjuNext is null; the
  // chain must never form a ring.
  TPalkki* p = this;
  while (p->KetjuNext) p = p->KetjuNext;
  return p;
}

// Counts from the head, so the answer does not depend on which bar is asked; a bar on its own
// gives 1.
int32_t TPalkki::KetjuPituus() {
  int32_t n = 0;
  for (TPalkki* p = FirstPalkki(); p; p = p->KetjuNext) ++n;
  return n;
}

// Zero-based: the head gives 0 and the third bar gives 2. PosPalkki() is the inverse.
int32_t TPalkki::KetjuPositio() {
  int32_t n = 0;
  for (TPalkki* p = KetjuPrev; p; p = p->KetjuPrev) ++n;
  return n;
}

// Returns -1 for null as well as for a bar of another chain, which SamassaKetjussa() uses as its
// test.
int32_t TPalkki::PalkkiPos(TPalkki* Palkki) {
  int32_t n = 0;
  for (TPalkki* p = FirstPalkki(); p; p = p->KetjuNext, ++n)
    if (p == Palkki) return n;
  return -1;
}

TPalkki* TPalkki::PosPalkki(int32_t Index) {
  // A negative index has to be rejected here: the loop below would take no step for it and the
  // head would be returned. In a chain of three, index 2 gives the last bar and index 3 gives
  // null.
  if (Index < 0) return nullptr;
  TPalkki* p = FirstPalkki();
  while (p && Index-- > 0) p = p->KetjuNext;
  return p;
}

// Also true when Palkki is this bar itself.
bool TPalkki::SamassaKetjussa(TPalkki* Palkki) { return Palkki && Palkki->PalkkiPos(this) >= 0; }

// ===========================================================================
// Other resources
// ===========================================================================

TVakriBaseClass* TPalkki::MapOlio(const TVakriBaseClass* Olio) const {
  // Translates an object into this bar's school so that the pointer comparisons elsewhere work. An
  // object of the same school is returned as it is. A resource of another school is looked up by
  // its Tunnistus(), and objects of other types from another school give null.
  if (!Olio) return nullptr;
  if (Olio->Koulu() == FKoulu) return const_cast<TVakriBaseClass*>(Olio);
  if (!FKoulu || !vakrityyppi::IsResurssi(Olio->Tyyppi())) return nullptr;
  return FKoulu->FindResurssi(static_cast<const TCustomResurssi*>(Olio)->Tunnistus(), 0);
}

bool TPalkki::ResurssiExists(const TVakriBaseClass* Res, bool KokoPalkki, TVakriUserContext Context) {
  const TVakriBaseClass* r = MapOlio(Res);
  if (!r) return false;
  // The first bar that holds the resource settles the answer: if the resource is hidden there for
  // Context, later bars are not tried. With KokoPalkki false the loop runs once, for this bar.
  for (TPalkki* p = KokoPalkki ? FirstPalkki() : this; p; p = KokoPalkki ? p->KetjuNext : nullptr)
    if (PalkkiListaSisaltaa(p->FMuutResurssit.get(), r)) return !p->Piilotettu(Context, r);
  return false;
}

bool TPalkki::ResurssiExists(const QString& Tunnistus, bool KokoPalkki, TVakriUserContext Context) {
  TResurssi* r = FKoulu ? FKoulu->FindResurssi(Tunnistus, 0) : nullptr;
  return r && ResurssiExists(r, KokoPalkki, Context);
}

bool TPalkki::ResurssiTyyppiExists(uint8_t Tyyppi) {
  for (TPalkki* p = FirstPalkki(); p; p = p->KetjuNext)
    for (int i = 0; i < p->FMuutResurssit->Count(); ++i)
      if (PalkkiO(p->FMuutResurssit->Items(i))->Tyyppi() == Tyyppi) return true;
  return false;
}

// Tyyppi 0 accepts all types, and a null VainRyhma accepts all bars. A caller that passes a bar's
// own FRyhma therefore gets the whole chain when that bar has no group. A resource found on
// several bars is listed once.
std::unique_ptr<TSafeTList> TPalkki::ResurssiList(uint8_t Tyyppi, const TRyhma* VainRyhma) {
  TPalkkiKeraaja k(FKoulu);
  for (TPalkki* p = FirstPalkki(); p; p = p->KetjuNext) {
    if (VainRyhma && p->FRyhma != VainRyhma) continue;
    for (int i = 0; i < p->FMuutResurssit->Count(); ++i) {
      TVakriBaseClass* r = PalkkiO(p->FMuutResurssit->Items(i));
      if (Tyyppi == 0 || r->Tyyppi() == Tyyppi) k.Lisaa(r);
    }
  }
  return k.Lista(&TVakriKoulu::CompareResurssiTyyppiCaption, &TVakriKoulu::CompareFindResurssiTyyppiCaption);
}

int32_t TPalkki::ResurssitCount(uint8_t Tyyppi, const TRyhma* VainRyhma) {
  return ResurssiList(Tyyppi, VainRyhma)->Count();
}

// Gathers like ResurssiList() without the group filter, but orders by CompareIdx and sets no
// search comparison on the result.
std::unique_ptr<TSafeTList> TPalkki::ResurssiListUnique(uint8_t Tyyppi) {
  TPalkkiKeraaja k(FKoulu);
  for (TPalkki* p = FirstPalkki(); p; p = p->KetjuNext)
    for (int i = 0; i < p->FMuutResurssit->Count(); ++i) {
      TVakriBaseClass* r = PalkkiO(p->FMuutResurssit->Items(i));
      if (Tyyppi == 0 || r->Tyyppi() == Tyyppi) k.Lisaa(r);
    }
  return k.Lista(&TVakriKoulu::CompareIdx, nullptr);
}

// Returns the first bar with a group that lacks the wanted type; null means no such gap was found.
// Tyyppi 0 asks for both a teacher and a room, so a bar with a teacher but no room is returned.
// Bars without a group are passed over.
TPalkki* TPalkki::ResurssiTayttamatta(uint8_t Tyyppi, const TRyhma* VainRyhma) {
  auto onTyyppi = [](const TPalkki* p, uint8_t t) {
    for (int i = 0; i < p->FMuutResurssit->Count(); ++i)
      if (PalkkiO(p->FMuutResurssit->Items(i))->Tyyppi() == t) return true;
    return false;
  };
  for (TPalkki* p = FirstPalkki(); p; p = p->KetjuNext) {
    if (!p->FRyhma || (VainRyhma && p->FRyhma != VainRyhma)) continue;
    if (Tyyppi == 0) {
      if (!onTyyppi(p, vakrityyppi::Opettaja) || !onTyyppi(p, vakrityyppi::Huone)) return p;
    } else if (!onTyyppi(p, Tyyppi)) {
      return p;
    }
  }
  return nullptr;
}

// With PalautaEka the first match wins. Without it a second match makes the result null, so a
// non-null answer means exactly one: two teachers on the bar give null, one teacher gives that
// teacher.
TResurssi* TPalkki::SingleResurssi(uint8_t Tyyppi, bool PalautaEka) const {
  TResurssi* tulos = nullptr;
  for (int i = 0; i < FMuutResurssit->Count(); ++i) {
    auto* r = VakriOlioAs<TResurssi>(FMuutResurssit.get(), i);
    if (r->Tyyppi() != Tyyppi) continue;
    if (PalautaEka) return r;
    if (tulos) return nullptr;
    tulos = r;
  }
  return tulos;
}

// Single limits the search to this bar. A resource shared by several bars appears once, so the
// count from PalkinMuutResurssitCount() can be smaller than the sum over the bars.
std::unique_ptr<TSafeTList> TPalkki::PalkinMuutResurssit(bool Single, uint8_t Tyyppi) {
  TPalkkiKeraaja k(FKoulu);
  for (TPalkki* p = Single ? this : FirstPalkki(); p; p = Single ? nullptr : p->KetjuNext)
    for (int i = 0; i < p->FMuutResurssit->Count(); ++i) {
      TVakriBaseClass* r = PalkkiO(p->FMuutResurssit->Items(i));
      if (Tyyppi == 0 || r->Tyyppi() == Tyyppi) k.Lisaa(r);
    }
  return k.Lista(&TVakriKoulu::CompareResurssiTyyppiTunnistus, &TVakriKoulu::CompareFindResurssiTyyppiTunnistus);
}

QByteArray TPalkki::PalkinMuutResurssitBuffer(bool Single, uint8_t Tyyppi) {
  return OlioListaIdxBuf(PalkinMuutResurssit(Single, Tyyppi).get());
}

int32_t TPalkki::PalkinMuutResurssitCount(bool Single, uint8_t Tyyppi) {
  return PalkinMuutResurssit(Single, Tyyppi)->Count();
}

// Students and other resources go through one collector, so a student who is both a participant
// and listed among the bar's resources comes out once. The two partial lists are temporary; only
// the object pointers are carried over.
std::unique_ptr<TSafeTList> TPalkki::PalkinKaikkiResurssit(bool Single) {
  TPalkkiKeraaja k(FKoulu);
  k.LisaaLista(PalkinOppResurssit(Single, nullptr).get());
  k.LisaaLista(PalkinMuutResurssit(Single, 0).get());
  return k.Lista(&TVakriKoulu::CompareResurssiTyyppiTunnistus, &TVakriKoulu::CompareFindResurssiTyyppiTunnistus);
}

QByteArray TPalkki::PalkinKaikkiResurssitBuffer(bool Single) { return OlioListaIdxBuf(PalkinKaikkiResurssit(Single).get()); }

int32_t TPalkki::PalkinKaikkiResurssitCount() { return PalkinKaikkiResurssit(false)->Count(); }

std::unique_ptr<TSafeTList> TPalkki::PalkinKaikkiResurssitByIdx(bool Single) {
  TPalkkiKeraaja k(FKoulu);
  for (TPalkki* p = Single ? this : FirstPalkki(); p; p = Single ? nullptr : p->KetjuNext) {
    // Students are taken from the group here, through its named groups and its own OppResurssit().
    // The bar's FOppResurssit is not read, so the result can differ from PalkinKaikkiResurssit()
    // when the bar has its own student list.
    if (const TRyhma* g = p->FRyhma) {
      for (int i = 0; i < g->NimetytRyhmat()->Count(); ++i) {
        std::unique_ptr<TSafeTList> osa(VakriOlioAs<TRyhma>(g->NimetytRyhmat(), i)->GetOppilaat());
        k.LisaaLista(osa.get());
      }
      k.LisaaLista(g->OppResurssit());
    }
    k.LisaaLista(p->FMuutResurssit.get());
  }
  return k.Lista(&TVakriKoulu::CompareIdx, nullptr);
}

// Puts the other resources first and the classes from LkList() after them. The two parts are
// sorted by different rules, so the combined list carries no comparison.
std::unique_ptr<TSafeTList> TPalkki::PalkinMiniResurssit() {
  auto l = std::make_unique<TSafeTList>();
  std::unique_ptr<TSafeTList> muut = PalkinMuutResurssit(false, 0);
  std::unique_ptr<TSafeTList> luokat = LkList(false);
  for (int i = 0; i < muut->Count(); ++i) l->Add(muut->Items(i));
  for (int i = 0; i < luokat->Count(); ++i) l->Add(luokat->Items(i));
  return l;
}

std::unique_ptr<TSafeTList> TPalkki::OppilaanPalkinMuutResurssit(const TVakriBaseClass* Opp, uint8_t Tyyppi) {
  for (TPalkki* p = FirstPalkki(); p; p = p->KetjuNext)
    if (p->OppilasExists(Opp, false, thVakriUser, true)) return p->PalkinMuutResurssit(true, Tyyppi);
  // When the student is on no bar the caller still gets a list, empty but with its comparisons
  // set, and never null.
  return TPalkkiKeraaja(FKoulu).Lista(&TVakriKoulu::CompareResurssiTyyppiTunnistus,
                                       &TVakriKoulu::CompareFindResurssiTyyppiTunnistus);
}

std::unique_ptr<TSafeTList> TPalkki::RyhmanMuutResurssit() const {
  TPalkkiKeraaja k(FKoulu);
  k.LisaaLista(FMuutResurssit.get());
  return k.Lista(&TVakriKoulu::CompareResurssiTyyppiTunnistus, &TVakriKoulu::CompareFindResurssiTyyppiTunnistus);
}

TPalkki* TPalkki::ResurssinPalkki(const TResurssi* Res, int Index) {
  const TVakriBaseClass* r = MapOlio(Res);
  if (!r) return nullptr;
  // A virtual placement is stripped of its own resources by ConvertSijoitusToVirtualLink(), so the
  // search runs over the chain of the tray bar it links to. The bar returned may then belong to
  // another chain than this one.
  TPalkki* alku = (IsVirtSijoitus() && VirtualLink) ? VirtualLink : FirstPalkki();
  int n = 0;
  for (TPalkki* p = alku; p; p = p->KetjuNext) {
    // A student is on a bar through its attendance as well: workload by
    // student looks for the student's own bar.
    const bool pitaa =
        PalkkiListaSisaltaa(p->FMuutResurssit.get(), r) ||
        (r->Tyyppi() == vakrityyppi::Oppilas &&
         (PalkkiListaSisaltaa(p->FOppResurssit.get(), r) || (!p->FOppResurssit && p->FRyhma && p->FRyhma->OppilasExists(r))));
    // Index counts matches, not bars: with matches on the first and third bars, Index 0 gives the
    // first bar and Index 1 the third. The counter advances only on a match, because && stops
    // before n++ otherwise.
    if (pitaa && n++ == Index) return p;
  }
  return nullptr;
}

bool TPalkki::EtsittavaPalkkiPala(const TVakriBaseClass* Etsi) {
  // Null matches any bar. ManualOppCount() and PalkinOppResurssit() rely on this to mean "no
  // filter".
  if (!Etsi) return true;
  switch (Etsi->Tyyppi()) {
    case vakrityyppi::Oppilas:
      return OppilasExists(Etsi, false, thVakriUser, true);
    case vakrityyppi::Opettaja:
    case vakrityyppi::Huone:
    case vakrityyppi::MuuResurssi:
    case vakrityyppi::Henkilokunta:
      return ResurssiExists(Etsi, false, thVakriUser);
    case vakrityyppi::Ryhma:
    case vakrityyppi::MuuTehtava:
      // Groups are compared by pointer without MapOlio(), so a group of another school does not
      // match here. Students and other resources are mapped inside the methods called above.
      return FRyhma == Etsi;
    case vakrityyppi::Luokka:
      // The empty parameter set limits the search to this bar and leaves out the grade-level and
      // course-choice checks.
      return RyhmaExists(static_cast<const TRyhma*>(Etsi), {}, thVakriUser);
    case vakrityyppi::Palkki:
      return Etsi == this;
    case vakrityyppi::SijoitusTyyppi:
      // Compares the type in force, so a bar with no type of its own still matches through the
      // type that its course supplies.
      return SijoitusTyyppi(nullptr, false) == Etsi;
    case vakrityyppi::Projekti:
      return FRyhma && FRyhma->Projekti() == Etsi;
    case vakrityyppi::Kurssi:
      return FRyhma && FRyhma->Kurssi() == Etsi;
    case vakrityyppi::KurssiTyyppi:
      return KurssiTyyppi(nullptr, false) == Etsi;
    default:
      return false;
  }
}

TPalkki* TPalkki::EtsittavaPalkki(const TVakriBaseClass* Etsi, int32_t Index) {
  // Null finds nothing here, although EtsittavaPalkkiPala() would accept it on any bar.
  if (!Etsi) return nullptr;
  TPalkki* alku = (IsVirtSijoitus() && VirtualLink) ? VirtualLink : FirstPalkki();
  int32_t n = 0;
  for (TPalkki* p = alku; p; p = p->KetjuNext)
    if (p->EtsittavaPalkkiPala(Etsi) && n++ == Index) return p;
  return nullptr;
}

QString TPalkki::GetOpeTunnisteet() const {
  QStringList t;
  for (int i = 0; i < FMuutResurssit->Count(); ++i) {
    auto* r = VakriOlioAs<TCustomResurssi>(FMuutResurssit.get(), i);
    if (r->Tyyppi() == vakrityyppi::Opettaja) t << r->Tunnistus();
  }
  return t.join(QLatin1Char(','));
}

QString TPalkki::GetHloTunnisteet() const {
  QStringList t;
  for (int i = 0; i < FMuutResurssit->Count(); ++i) {
    auto* r = VakriOlioAs<TCustomResurssi>(FMuutResurssit.get(), i);
    if (r->Tyyppi() == vakrityyppi::Henkilokunta) t << r->Tunnistus();
  }
  return t.join(QLatin1Char(','));
}

// ===========================================================================
// Students
// ===========================================================================

void TPalkki::CreatePalkinOppilaat() {
  // Leaves the bar with an empty list of its own, which means it has no students until some are
  // added. An existing list is emptied and reused, and only a new one needs its comparisons set.
  if (FOppResurssit) {
    FOppResurssit->Clear();
    return;
  }
  FOppResurssit = std::make_unique<TSafeTList>();
  PalkkiAsetaVertailut(FOppResurssit.get(), FKoulu);
}

// Dropping the list does not leave the bar without students: it goes back to following its group.
// No change is announced here.
void TPalkki::ClearPalkinOppilaat() { FOppResurssit.reset(); }

// Works only on a bar that already has its own list; on a bar that follows its group it does
// nothing. FOppResurssit may be null after the call, because CheckPalkinOppilaat() drops a list
// that has become equal to the group's.
void TPalkki::AddPalkinOppilas(TResurssi* Oppilas) {
  if (!FOppResurssit || !Oppilas) return;
  if (PalkkiLisaaJarjestyksessa(FOppResurssit.get(), Oppilas)) AnnounceChange();
  CheckPalkinOppilaat();
}

void TPalkki::DelPalkinOppilas(TResurssi* Oppilas) {
  if (!FOppResurssit) return;
  if (FOppResurssit->Remove(VakriItem(Oppilas)) >= 0) AnnounceChange();
  CheckPalkinOppilaat();
}

// Drops the bar's own list once it repeats the group's students, so that the bar follows later
// changes in the group again. With group A, B, C, a list A, B stays, and adding C removes it.
// Returns true only when the list was dropped.
bool TPalkki::CheckPalkinOppilaat() {
  if (!FRyhma || !FOppResurssit) return false;
  // The counts are compared first because GetOppilaat() builds a whole new list.
  if (FRyhma->OppCount(false) != FOppResurssit->Count()) return false;
  std::unique_ptr<TSafeTList> ryhman(FRyhma->GetOppilaat());
  if (!PalkkiSamatListat(ryhman.get(), FOppResurssit.get())) return false;
  FOppResurssit.reset();
  AnnounceChange();
  return true;
}

void TPalkki::AddPalkinOppilaat(const TSafeTList* Oppilaat) {
  if (!FRyhma || !Oppilaat) return;
  // This copy must be taken before AddOppResurssi() below changes the group. It is needed both for
  // the comparison and for keeping the group's other bars as they were.
  std::unique_ptr<TSafeTList> entiset(FRyhma->GetOppilaat());
  // The collector removes repeats and sorts by type and caption, because the comparison with the
  // group's list goes position by position.
  TPalkkiKeraaja k(FKoulu);
  k.LisaaLista(Oppilaat);
  std::unique_ptr<TSafeTList> annetut =
      k.Lista(&TVakriKoulu::CompareResurssiTyyppiCaption, &TVakriKoulu::CompareFindResurssiTyyppiCaption);
  // The given students are just the group's students, so the bar needs no list and follows the
  // group.
  if (PalkkiSamatListat(entiset.get(), annetut.get())) {
    FOppResurssit.reset();
    AnnounceChange();
    return;
  }
  CreatePalkinOppilaat();
  bool lisatty = false;
  for (int i = 0; i < annetut->Count(); ++i) {
    auto* s = static_cast<TResurssi*>(PalkkiO(annetut->Items(i)));
    PalkkiLisaaJarjestyksessa(FOppResurssit.get(), s);
    if (TKurssi* ku = FRyhma->Kurssi()) ku->DelOppValinta(s);
    if (FRyhma->AddOppResurssi(s)) lisatty = true;
  }
  // Say the group has A and B on bars X and Y, neither with its own list, and X is given A, B and
  // C. C joins the group, so Y would gain C as well; Y therefore gets the list A, B. The list of X
  // now equals the group's, and CheckPalkinOppilaat() drops it.
  if (lisatty) {
    // The group's other list-less bars keep exactly the students they had.
    for (int i = 0; i < FRyhma->Palkit()->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(FRyhma->Palkit(), i);
      if (p == this || !p->FRyhma || p->FOppResurssit) continue;
      p->CreatePalkinOppilaat();
      // The old students are appended in the order the group gave them, which is the order
      // CheckPalkinOppilaat() later compares against.
      for (int j = 0; j < entiset->Count(); ++j) p->FOppResurssit->Add(entiset->Items(j));
      p->AnnounceChange();
    }
    CheckPalkinOppilaat();
  }
  AnnounceChange();
}

// With HuomioiLasnaolot the bar's own list decides even when it is empty, giving 0 whatever the
// group holds. AlsoSpekuloinnit has an effect only when the group is counted.
int32_t TPalkki::OppCount(bool AlsoSpekuloinnit, bool HuomioiLasnaolot) const {
  if (HuomioiLasnaolot && FOppResurssit) return FOppResurssit->Count();
  return FRyhma ? FRyhma->OppCount(AlsoSpekuloinnit) : 0;
}

int32_t TPalkki::SingleOppCount() { return PalkinOppResurssit(true, nullptr)->Count(); }

int32_t TPalkki::SingleManualOppCount(bool AlsoSpekuloinnit, bool HuomioiLasnaolot) const {
  if (HuomioiLasnaolot && FOppResurssit) return FOppResurssit->Count();
  return FRyhma ? FRyhma->ManualOppCount(AlsoSpekuloinnit) : 0;
}

// Adds up the counts of the matching bars without removing repeats, so a student on two bars
// counts twice. PalkinOppResurssitCount() counts distinct students instead.
int32_t TPalkki::ManualOppCount(const TVakriBaseClass* Etsi, bool AlsoSpekuloinnit, bool HuomioiLasnaolot) {
  int32_t n = 0;
  for (TPalkki* p = FirstPalkki(); p; p = p->KetjuNext)
    if (p->EtsittavaPalkkiPala(Etsi)) n += p->SingleManualOppCount(AlsoSpekuloinnit, HuomioiLasnaolot);
  return n;
}

// Indexes run over the same students that OppCount(false, true) counts, and callers loop from 0 to
// that count. The range is checked here for the bar's own list; otherwise the index goes to the
// group as it is.
TOppilas* TPalkki::GetOppilasSingle(int32_t Index) const {
  if (FOppResurssit) {
    if (Index < 0 || Index >= FOppResurssit->Count()) return nullptr;
    return VakriOlioAs<TOppilas>(FOppResurssit.get(), Index);
  }
  return FRyhma ? FRyhma->GetOppilas(Index) : nullptr;
}

TOppilas* TPalkki::GetOppilas(int32_t Index) const { return GetOppilasSingle(Index); }

std::unique_ptr<TSafeTList> TPalkki::GetOppilaat() const {
  // The group's GetOppilaat() hands out a list that the receiver must delete, so it is wrapped at
  // once. A bar with neither list nor group falls through to an empty list.
  if (!FOppResurssit && FRyhma) return std::unique_ptr<TSafeTList>(FRyhma->GetOppilaat());
  TPalkkiKeraaja k(FKoulu);
  k.LisaaLista(FOppResurssit.get());
  return k.Lista(&TVakriKoulu::CompareResurssiTyyppiCaption, &TVakriKoulu::CompareFindResurssiTyyppiCaption);
}

// Four bytes per student in list order, so three students give 12 bytes. The same students in
// another order give a different buffer, which matters to the checksum and to TarjotinMuutoksia().
QByteArray TPalkki::OppBuf() const {
  QByteArray b;
  const int32_t n = OppCount(false, true);
  b.reserve(n * 4);
  for (int32_t i = 0; i < n; ++i) PalkkiPutU32(b, OlioIdx(GetOppilas(i)));
  return b;
}

bool TPalkki::OppilasExists(const TVakriBaseClass* Opp, bool KokoPalkki, TVakriUserContext Context,
                            bool HuomioiLasnaolot) {
  const TVakriBaseClass* o = MapOlio(Opp);
  if (!o) return false;
  for (TPalkki* p = KokoPalkki ? FirstPalkki() : this; p; p = KokoPalkki ? p->KetjuNext : nullptr) {
    // A hidden bar is skipped and the search goes on, whereas ResurssiExists() stops at the first
    // bar that holds the resource.
    if (p->Piilotettu(Context, o)) continue;
    bool on = false;
    // The bar's own list has the last word: a student who is in the group but not on that list is
    // not on the bar. A reservation without a group finds students among its other resources.
    if (HuomioiLasnaolot && p->FOppResurssit)
      on = PalkkiListaSisaltaa(p->FOppResurssit.get(), o);
    else if (p->FRyhma)
      on = p->FRyhma->OppilasExists(o);
    else if (p->IsVaraus())
      on = p->ResurssiExists(o, false, thVakriUser);
    if (on) return true;
  }
  return false;
}

std::unique_ptr<TSafeTList> TPalkki::PalkinOppResurssit(bool Single, const TVakriBaseClass* Etsi) {
  TPalkkiKeraaja k(FKoulu);
  for (TPalkki* p = Single ? this : FirstPalkki(); p; p = Single ? nullptr : p->KetjuNext) {
    // Bars without a group are left out, so students held only as resources of a reservation do
    // not appear. A null Etsi lets all the remaining bars through.
    if (!p->FRyhma || !p->EtsittavaPalkkiPala(Etsi)) continue;
    const int32_t n = p->OppCount(false, true);
    for (int32_t i = 0; i < n; ++i) k.Lisaa(p->GetOppilas(i));
  }
  return k.Lista(&TVakriKoulu::CompareResurssiTyyppiTunnistus, &TVakriKoulu::CompareFindResurssiTyyppiTunnistus);
}

int32_t TPalkki::PalkinOppResurssitCount(bool Single, const TVakriBaseClass* Etsi) {
  return PalkinOppResurssit(Single, Etsi)->Count();
}

QByteArray TPalkki::PalkinOppResurssitBuf(bool Single, const TVakriBaseClass* Etsi) {
  return OlioListaIdxBuf(PalkinOppResurssit(Single, Etsi).get());
}

std::unique_ptr<TSafeTList> TPalkki::YhdysLuokkienOppilaat() {
  auto l = std::make_unique<TSafeTList>();
  if (!FRyhma) return l;
  // Builds a text key from the captions of the teachers and rooms that the bar's group has in the
  // chain. Two bars count as held together when these keys and the course captions are equal.
  auto opeHuone = [](TPalkki* p) {
    std::unique_ptr<TSafeTList> o = p->ResurssiList(vakrityyppi::Opettaja, p->FRyhma);
    std::unique_ptr<TSafeTList> h = p->ResurssiList(vakrityyppi::Huone, p->FRyhma);
    return ListaCaption(o.get(), QStringLiteral("/"), 0) + ListaCaption(h.get(), QStringLiteral("/"), 0);
  };
  const QString oma = opeHuone(this);
  const QString kurssi = FRyhma->Kurssi() ? FRyhma->Kurssi()->Caption() : QString();
  std::unordered_set<const TVakriBaseClass*> nahty;
  auto lisaa = [&](TPalkki* p) {
    const int32_t n = p->OppCount(false, true);
    for (int32_t i = 0; i < n; ++i) {
      TOppilas* s = p->GetOppilas(i);
      if (s && nahty.insert(s).second) l->Add(VakriItem(s));
    }
  };
  // This bar's students go in first, and those of the matching bars follow in chain order. Repeats
  // are dropped by the set, and the list is not sorted.
  lisaa(this);
  for (TPalkki* p = FirstPalkki(); p; p = p->KetjuNext) {
    if (p == this || !p->FRyhma) continue;
    const QString pk = p->FRyhma->Kurssi() ? p->FRyhma->Kurssi()->Caption() : QString();
    if (pk != kurssi) continue;
    const QString t = opeHuone(p);
    // An empty key must not match, or bars that have neither teacher nor room would all be taken
    // as held together.
    if (!t.isEmpty() && t == oma) lisaa(p);
  }
  return l;
}

int32_t TPalkki::YhdysLuokkienOppilaatCount() { return YhdysLuokkienOppilaat()->Count(); }

TRyhma* TPalkki::OppilaanRyhma(const TVakriBaseClass* Opp, int32_t Index, TVakriUserContext Context) {
  const TVakriBaseClass* o = MapOlio(Opp);
  if (!o) return nullptr;
  const auto* s = dynamic_cast<const TOppilas*>(o);
  int32_t n = 0;
  for (TPalkki* p = FirstPalkki(); p; p = p->KetjuNext) {
    if (p->Piilotettu(Context, o) || !p->FRyhma) continue;
    TRyhma* g = p->FRyhma;
    // A student belongs to a group here in one of three ways: by being on the bar, by having a
    // main class among the group's named groups, or by being in its SpekulointiResurssit(). Index
    // then counts the matching bars, so one group on two bars is counted twice.
    bool on = p->OppilasExists(o, false, thVakriUser, true);
    if (!on && s && s->MainRyhma() && g->NimettyRyhmaExists(s->MainRyhma())) on = true;
    if (!on && PalkkiListaSisaltaa(g->SpekulointiResurssit(), o)) on = true;
    if (on && n++ == Index) return g;
  }
  return nullptr;
}

std::unique_ptr<TSafeTList> TPalkki::LkList(bool Single) {
  TPalkkiKeraaja k(FKoulu);
  auto paaluokka = [&k](const TVakriBaseClass* o) {
    if (const auto* s = dynamic_cast<const TResurssi*>(o))
      if (s->Tyyppi() == vakrityyppi::Oppilas && s->MainRyhma()) k.Lisaa(s->MainRyhma());
  };
  for (TPalkki* p = Single ? this : FirstPalkki(); p; p = Single ? nullptr : p->KetjuNext) {
    // The source of classes depends on the bar: its other resources when it has no group, its own
    // student list when there is one, and otherwise the group's named groups and separately added
    // students.
    if (!p->FRyhma) {
      for (int i = 0; i < p->FMuutResurssit->Count(); ++i) paaluokka(PalkkiO(p->FMuutResurssit->Items(i)));
    } else if (p->FOppResurssit) {
      for (int i = 0; i < p->FOppResurssit->Count(); ++i) paaluokka(PalkkiO(p->FOppResurssit->Items(i)));
    } else {
      const TRyhma* g = p->FRyhma;
      for (int i = 0; i < g->NimetytRyhmat()->Count(); ++i) {
        auto* n = VakriOlioAs<TRyhma>(g->NimetytRyhmat(), i);
        // A named group that is a class is taken as it is. Any other named group is asked for its
        // classes through its own LkList(), and the collector removes repeats.
        if (dynamic_cast<TLuokka*>(n)) {
          k.Lisaa(n);
        } else {
          std::unique_ptr<TSafeTList> osa(n->LkList());
          k.LisaaLista(osa.get());
        }
      }
      for (int i = 0; i < g->OppResurssit()->Count(); ++i) paaluokka(PalkkiO(g->OppResurssit()->Items(i)));
    }
  }
  return k.Lista(&TVakriKoulu::CompareCaptionIdx, nullptr);
}

std::unique_ptr<TSafeStringList> TPalkki::LkAsteList() {
  auto l = std::make_unique<TSafeStringList>();
  for (TPalkki* p = FirstPalkki(); p; p = p->KetjuNext) {
    if (!p->FRyhma) continue;
    // Reads the group's students even when the bar has its own list, so attendance does not affect
    // the grade levels.
    std::unique_ptr<TSafeTList> opp(p->FRyhma->GetOppilaat());
    for (int i = 0; i < opp->Count(); ++i) {
      auto* s = VakriOlioAs<TResurssi>(opp.get(), i);
      // The cast gives null both for a student without a main group and for a main group that is
      // not a class; both are skipped.
      const auto* lk = dynamic_cast<const TLuokka*>(s->MainRyhma());
      if (!lk) continue;
      if (l->IndexOf(lk->LkAste()) < 0) l->Add(lk->LkAste());
    }
  }
  return l;
}

bool TPalkki::RyhmaExists(const TRyhma* Ryhma, const TRyhmaHakuParams& HakuParam, TVakriUserContext Context) {
  if (!Ryhma) return false;
  // Read only by the grade-level check.
  const auto lkCaption = [Ryhma] { return dynamic_cast<const TLuokka*>(Ryhma) ? Ryhma->Caption() : QString(); };
  const bool koko = HakuParam.Contains(KokoPalkki);
  // Running total of students over the bars visited so far. The grade-level check below needs it
  // to be 0, so it can succeed only until the first bar with students: after bars with 0 and 5
  // students the total is 5 and the check stays off.
  int32_t laskuri = 0;
  auto onPaaluokanOppilas = [Ryhma, Context](const TResurssi* s) {
    return s && s->Tyyppi() == vakrityyppi::Oppilas && s->MainRyhma() == Ryhma && !s->Piilotettu(Context);
  };
  auto onPaaluokka = [&](const TVakriBaseClass* o) { return onPaaluokanOppilas(dynamic_cast<const TResurssi*>(o)); };
  for (TPalkki* p = koko ? FirstPalkki() : this; p; p = koko ? p->KetjuNext : nullptr) {
    if (p->Piilotettu(Context, nullptr)) continue;
    if (!p->FRyhma) {
      for (int i = 0; i < FMuutResurssit->Count(); ++i)
        if (onPaaluokka(PalkkiO(FMuutResurssit->Items(i)))) return true;
      continue;
    }
    TRyhma* g = p->FRyhma;
    const int32_t n = p->OppCount(false, true);
    laskuri += n;
    // A named group counts directly only while the bar follows its group. If the bar has its own
    // student list, the class has to be found through one of the students on it.
    if (!p->FOppResurssit && g->NimettyRyhmaExists(Ryhma) && !g->Piilotettu(Context)) return true;
    if (HakuParam.Contains(TarkistaLkAste) && p->IsOpetusta() && laskuri == 0 && g->Kurssi() && !lkCaption().isEmpty() &&
        WildcardMatch(lkCaption(), g->Kurssi()->LkAste()))
      return true;
    // The bar's students are students already: no type check per student.
    for (int32_t i = 0; i < n; ++i)
      if (onPaaluokanOppilas(p->GetOppilas(i))) return true;
    // Looks also among the students who have chosen the course, even if they are not on the bar.
    if (HakuParam.Contains(TarkistaKurssiValinnat) && p->IsOpetusta() && g->Kurssi()) {
      const TSafeTList* v = g->Kurssi()->Valinnat();
      for (int i = 0; i < v->Count(); ++i)
        if (onPaaluokka(PalkkiO(v->Items(i)))) return true;
    }
  }
  return false;
}

// ===========================================================================
// Per-resource data
// ===========================================================================

void TPalkki::CreatePalkinResurssienTiedot() {
  if (FPalkinResurssienTiedot)
    FPalkinResurssienTiedot->Clear();
  else
    FPalkinResurssienTiedot = std::make_unique<TSafeTList>();
  FPalkinResurssienTiedotBuffer.clear();
}

void TPalkki::ClearPalkinResurssienTiedot() {
  FPalkinResurssienTiedot.reset();
  FPalkinResurssienTiedotBuffer.clear();
}

void TPalkki::AddPalkinResurssinTieto(TPalkinResurssinTieto* Tieto) {
  // The list is created on first need, and adding the same entry twice keeps it once. The buffer
  // is cleared even for a repeat, since the entry's contents may have changed.
  if (!FPalkinResurssienTiedot) FPalkinResurssienTiedot = std::make_unique<TSafeTList>();
  if (FPalkinResurssienTiedot->IndexOf(VakriItem(Tieto)) < 0) FPalkinResurssienTiedot->Add(VakriItem(Tieto));
  FPalkinResurssienTiedotBuffer.clear();
}

// Compares pointers on this bar only. An object from another school has to go through MapOlio()
// first, as GetPalkinResurssinTieto() and OpettajanPalkki() do.
TPalkinResurssinTieto* TPalkki::ResurssinTieto(const TVakriBaseClass* Olio) const {
  if (!Olio || !FPalkinResurssienTiedot) return nullptr;
  for (int i = 0; i < FPalkinResurssienTiedot->Count(); ++i) {
    auto* t = VakriOlioAs<TPalkinResurssinTieto>(FPalkinResurssienTiedot.get(), i);
    if (t->Resurssi() == Olio) return t;
  }
  return nullptr;
}

TPalkinResurssinTieto* TPalkki::GetPalkinResurssinTieto(const TVakriBaseClass* Resurssi, bool Single) {
  const TVakriBaseClass* r = MapOlio(Resurssi);
  if (!r) return nullptr;
  TPalkki* p = this;
  // Without Single the entry is read from the first bar that holds the resource, which may be a
  // bar of the linked tray chain. The result is null when no bar holds it or the object is not a
  // resource.
  if (!Single) {
    p = vakrityyppi::IsResurssi(r->Tyyppi()) ? ResurssinPalkki(static_cast<const TResurssi*>(r), 0) : nullptr;
    if (!p) return nullptr;
  }
  return p->ResurssinTieto(r);
}

void TPalkki::CheckPalkinResurssienTiedot() {
  if (!FPalkinResurssienTiedot) return;
  // Runs backwards because Delete(i) moves the later entries down. An entry stays only while its
  // resource is still among the bar's other resources and the entry holds something.
  for (int i = FPalkinResurssienTiedot->Count() - 1; i >= 0; --i) {
    auto* t = VakriOlioAs<TPalkinResurssinTieto>(FPalkinResurssienTiedot.get(), i);
    if (PalkkiListaSisaltaa(FMuutResurssit.get(), t->Resurssi()) && !t->IsEmpty()) continue;
    // The entry leaves the list, and the cached bytes go, before its deletion is announced, so the
    // bar no longer refers to it by then.
    FPalkinResurssienTiedot->Delete(i);
    FPalkinResurssienTiedotBuffer.clear();
    t->AnnounceDelete();
    AnnounceChange();
  }
  if (FPalkinResurssienTiedot && FPalkinResurssienTiedot->Count() == 0) FPalkinResurssienTiedot.reset();
}

void TPalkki::ChangePalkinResurssinTieto(TPalkinResurssinTieto* Tieto) {
  if (!Tieto) return;
  // An entry that is empty, or that reports itself identical to the bar, is taken off the list and
  // its deletion is announced; otherwise it is added or kept. Callers should not use Tieto after
  // this call.
  if (Tieto->IsEmpty() || Tieto->Identtinen(this)) {
    if (FPalkinResurssienTiedot) {
      FPalkinResurssienTiedot->Remove(VakriItem(Tieto));
      if (FPalkinResurssienTiedot->Count() == 0) FPalkinResurssienTiedot.reset();
    }
    Tieto->AnnounceDelete();
  } else {
    AddPalkinResurssinTieto(Tieto);
    Tieto->AnnounceChange();
  }
  // Must come before the check below: TarjotinMuutoksia() compares PalkinResurssienTiedotBuffer(),
  // and an old buffer would hide or invent a difference.
  FPalkinResurssienTiedotBuffer.clear();
  TPalkki* head = FirstPalkki();
  // A placement that had departed from its tray bar goes back to being virtual when this change
  // removes the last difference.
  if (head->VirtualLink && head->FTyyppi == vakrityyppi::Palkki && !head->TarjotinMuutoksia())
    head->ConvertSijoitusToVirtualLink();
  AnnounceChange();
}

QByteArray TPalkki::LaskePalkinResurssienTiedotBuffer(const TVakriBaseClass* Resurssi) const {
  QByteArray b;
  if (!FPalkinResurssienTiedot) return b;
  for (int i = 0; i < FPalkinResurssienTiedot->Count(); ++i) {
    auto* t = VakriOlioAs<TPalkinResurssinTieto>(FPalkinResurssienTiedot.get(), i);
    // Without Resurssi the bytes of all entries are joined in list order, which is what the cache
    // holds. With a resource only the first matching entry counts.
    if (!Resurssi) {
      b += t->CrcBuf();
    } else if (t->Resurssi() == Resurssi) {
      b += t->CrcBuf();
      break;
    }
  }
  return b;
}

void TPalkki::CopyPalkinResurssienTiedot(const TPalkki* Sorsa) {
  if (FPalkinResurssienTiedot) {
    // The list is moved out first, so the bar already has no entries while their deletion is
    // announced.
    std::unique_ptr<TSafeTList> vanhat = std::move(FPalkinResurssienTiedot);
    for (int i = vanhat->Count() - 1; i >= 0; --i) PalkkiO(vanhat->Items(i))->AnnounceDelete();
  }
  FPalkinResurssienTiedotBuffer.clear();
  // A null or entry-less source leaves this bar without entries, so the call also works as a
  // reset.
  if (!Sorsa || !Sorsa->FPalkinResurssienTiedot || Sorsa->FPalkinResurssienTiedot->Count() == 0 || !FKoulu) return;
  // New entries are created from the source's entries through the school, so the two bars do not
  // share entry objects and can be edited separately.
  FPalkinResurssienTiedot = std::make_unique<TSafeTList>();
  for (int i = 0; i < Sorsa->FPalkinResurssienTiedot->Count(); ++i)
    FPalkinResurssienTiedot->Add(VakriItem(FKoulu->CreatePalkinResurssinTieto(
        VakriOlioAs<TPalkinResurssinTieto>(Sorsa->FPalkinResurssienTiedot.get(), i))));
}

// ===========================================================================
// Types, modes and hiding
// ===========================================================================

// The bar that answers for Olio and the teacher's own data on it: for a
// teacher, that teacher's bar of the chain unless Single; else this bar.
const TPalkki* TPalkki::OpettajanPalkki(const TVakriBaseClass* Olio, bool Single,
                                        const TPalkinResurssinTieto*& Tieto) const {
  const TPalkki* p = this;
  Tieto = nullptr;
  const TVakriBaseClass* o = MapOlio(Olio);
  if (o && o->Tyyppi() == vakrityyppi::Opettaja) {
    // If the teacher is on no bar of the chain, p stays at this bar. Tieto is set only for a
    // teacher who has an entry on the chosen bar, and is null otherwise.
    if (!Single)
      if (TPalkki* q = const_cast<TPalkki*>(this)->ResurssinPalkki(static_cast<const TResurssi*>(o), 0)) p = q;
    Tieto = p->ResurssinTieto(o);
  }
  return p;
}

// The first value found wins: the teacher's own entry, then the bar, then the group.
// SijoitusTyyppi() follows the same steps but takes its last fallback from the group's course.
TKurssiTyyppi* TPalkki::KurssiTyyppi(const TVakriBaseClass* Olio, bool Single) const {
  const TPalkinResurssinTieto* t = nullptr;
  const TPalkki* p = OpettajanPalkki(Olio, Single, t);
  if (t && t->KurssiTyyppi()) return t->KurssiTyyppi();
  if (p->FKurssiTyyppi) return p->FKurssiTyyppi;
  return p->FRyhma ? p->FRyhma->KurssiTyyppi() : nullptr;
}

TSijoitusTyyppi* TPalkki::SijoitusTyyppi(const TVakriBaseClass* Olio, bool Single) const {
  const TPalkinResurssinTieto* t = nullptr;
  const TPalkki* p = OpettajanPalkki(Olio, Single, t);
  if (t && t->SijoitusTyyppi()) return t->SijoitusTyyppi();
  if (p->FSijoitusTyyppi) return p->FSijoitusTyyppi;
  return (p->FRyhma && p->FRyhma->Kurssi()) ? p->FRyhma->Kurssi()->SijoitusTyyppi() : nullptr;
}

// Returns -1 when the work is not counted in the workload. Otherwise the order is the teacher's
// entry, the bar's own mode and the school's default, where only values above 0 count as set. With
// 2 in the teacher's entry and 1 on the bar, that teacher gets 2 and a query without an object
// gets 1.
int32_t TPalkki::TAMoodi(const TVakriBaseClass* Olio, bool Single) const {
  const TVakriBaseClass* o = MapOlio(Olio);
  if (!LasketaanTyomaariin(o)) return -1;
  // The default depends on whether this bar is teaching, even when the teacher was found on
  // another bar of the chain. Without a school it is 1.
  auto oletus = [this]() -> int32_t {
    if (!FKoulu) return 1;
    return IsOpetusta() ? FKoulu->TAMoodiOpetus() : FKoulu->TAMoodiMuuTyo();
  };
  const TPalkki* p = this;
  if (o && o->Tyyppi() == vakrityyppi::Opettaja) {
    p = Single ? this : const_cast<TPalkki*>(this)->ResurssinPalkki(static_cast<const TResurssi*>(o), 0);
    if (!p) return oletus();
    if (const TPalkinResurssinTieto* t = p->ResurssinTieto(o))
      if (t->TAMoodi() > 0) return t->TAMoodi();
  }
  if (p->FTAMoodi > 0) return p->FTAMoodi;
  return oletus();
}

namespace {
// Honours the entry of any resource type, whereas TAMoodi() looks at entries for teachers only. A
// resource that is on no bar gets this bar's general mode.
int32_t PalkkiResurssinMoodi(TPalkki* Palkki, const TVakriBaseClass* Resurssi) {
  if (!Resurssi) return Palkki->TAMoodi(nullptr, false);
  const TVakriBaseClass* r = Palkki->MapOlio(Resurssi);
  TPalkki* p = (r && vakrityyppi::IsResurssi(r->Tyyppi())) ? Palkki->ResurssinPalkki(static_cast<const TResurssi*>(r), 0)
                                                            : nullptr;
  if (!p) return Palkki->TAMoodi(nullptr, false);
  if (const TPalkinResurssinTieto* t = p->ResurssinTieto(r))
    if (t->TAMoodi() > 0) return t->TAMoodi();
  return p->TAMoodi(nullptr, false);
}
}  // namespace

// This and the next two queries compare one mode with 1, 2 and 4, so at most one of them is true.
// All three are false when the mode is -1.
bool TPalkki::IsSidottu(const TVakriBaseClass* Resurssi) { return PalkkiResurssinMoodi(this, Resurssi) == 1; }
bool TPalkki::IsSitomaton(const TVakriBaseClass* Resurssi) { return PalkkiResurssinMoodi(this, Resurssi) == 2; }
bool TPalkki::IsSaantelematon(const TVakriBaseClass* Resurssi) { return PalkkiResurssinMoodi(this, Resurssi) == 4; }

bool TPalkki::TyyppiExists(const TVakriBaseClass* Tyyppi, bool KokoPalkki) {
  if (!Tyyppi) return false;
  for (TPalkki* p = KokoPalkki ? FirstPalkki() : this; p; p = KokoPalkki ? p->KetjuNext : nullptr) {
    if (Tyyppi->Tyyppi() == vakrityyppi::SijoitusTyyppi && p->SijoitusTyyppi(nullptr, false) == Tyyppi) return true;
    if (Tyyppi->Tyyppi() == vakrityyppi::KurssiTyyppi && p->KurssiTyyppi(nullptr, false) == Tyyppi) return true;
  }
  return false;
}

// Only the thHoploOpp context can hide a bar; for thVakriUser and the others the answer is false
// at once. The placement type in force on this bar decides, without searching the chain.
bool TPalkki::Piilotettu(TVakriUserContext Context, const TVakriBaseClass* Olio) const {
  if (Context != thHoploOpp) return false;
  const TSijoitusTyyppi* s = SijoitusTyyppi(Olio, true);
  return s && s->Piilotettu(Context);
}

// ===========================================================================
// Colours, validity and stamps
// ===========================================================================

void TPalkki::SetVarit(int32_t Vari1, int32_t Vari2) {
  FVarit.clear();
  TVakriColors::SetColor(FVarit, Vari1, Vari2);
}

int32_t TPalkki::GetVari(uint8_t Tyyppi, const TVakriBaseClass* Olio, int32_t DefaultVari) const {
  const TVakriBaseClass* o = MapOlio(Olio);
  if (Tyyppi == vakrityyppi::SijoitusTyyppi) {
    const TSijoitusTyyppi* s = SijoitusTyyppi(o, false);
    return s ? s->GetVari(1, 0) : DefaultVari;
  }
  if (Tyyppi == vakrityyppi::KurssiTyyppi) {
    const TKurssiTyyppi* k = KurssiTyyppi(o, false);
    return k ? k->GetVari(1, 0) : DefaultVari;
  }
  return SingleResurssiVari(Tyyppi, DefaultVari);
}

// Gives a colour only when all coloured resources of the type agree. Resources without a defined
// colour are ignored: red, none, red gives red, while red and blue give DefaultVari.
int32_t TPalkki::SingleResurssiVari(uint8_t Tyyppi, int32_t DefaultVari) const {
  bool loytyi = false;
  int32_t vari = DefaultVari;
  for (int i = 0; i < FMuutResurssit->Count(); ++i) {
    auto* r = VakriOlioAs<TCustomResurssi>(FMuutResurssit.get(), i);
    if (r->Tyyppi() != Tyyppi || !TVakriColors::IsDefined(r->Varit())) continue;
    const int32_t v = TVakriColors::GetColor(r->Varit(), 1, DefaultVari);
    if (loytyi && v != vari) return DefaultVari;
    loytyi = true;
    vari = v;
  }
  return vari;
}

// A date of 0 or less asks about no particular day and is accepted. Both ends are inclusive and 0
// leaves an end open: with 100 to 200, days 100 and 200 are valid and 201 is not.
bool TPalkki::IsVoimassaoleva(int32_t Pvm) const {
  if (Pvm <= 0) return true;
  const int32_t a = VoimassaoloAlk();
  const int32_t l = VoimassaoloLop();
  return (a <= 0 || a <= Pvm) && (l <= 0 || l >= Pvm);
}

// A new bar gets its creator stamp and loses any modifier stamp. A later change touches only the
// modifier, so the creator stays.
void TPalkki::AsetaTimeStamp(const QString& Tekija, bool Uusi) {
  if (Uusi) {
    FTekijanTunniste = Tekija;
    FTekijanTimeStamp = Now();
    FMuokkaajanTunniste.clear();
    FMuokkaajanTimeStamp = 0;
  } else {
    FMuokkaajanTunniste = Tekija;
    FMuokkaajanTimeStamp = Now();
  }
}

// ===========================================================================
// Copying between bars
// ===========================================================================

void TPalkki::CopyPerusTiedot(const TPalkki* Sorsa) {
  if (!Sorsa) return;
  // The group and the two types are filled in only where this bar has none. The period, the stamps
  // and the contact-teaching flag below are overwritten in all cases.
  if (!FRyhma && Sorsa->FRyhma) SetRyhma(Sorsa->FRyhma);
  if (!FKurssiTyyppi) FKurssiTyyppi = Sorsa->FKurssiTyyppi;
  if (!FSijoitusTyyppi) FSijoitusTyyppi = Sorsa->FSijoitusTyyppi;
  FIsLahiopetus = Sorsa->IsLahiopetus();
  FJakso = Sorsa->FJakso;
  FTekijanTunniste = Sorsa->FTekijanTunniste;
  FTekijanTimeStamp = Sorsa->TekijanTimeStamp();
  FMuokkaajanTunniste = Sorsa->FMuokkaajanTunniste;
  FMuokkaajanTimeStamp = Sorsa->MuokkaajanTimeStamp();
}

// Replaces the fields a user edits, including the whole resource list. The group, the student list
// and the per-resource entries are not copied; CopyPalkinOppilaat() and
// CopyPalkinResurssienTiedot() handle the last two. Sorsa must be another bar, because the
// resource list is cleared before it is read.
void TPalkki::CopyEditoriTiedot(const TPalkki* Sorsa) {
  if (!Sorsa) return;
  FNimi = Sorsa->FNimi;
  FKurssiTyyppi = Sorsa->FKurssiTyyppi;
  FSijoitusTyyppi = Sorsa->FSijoitusTyyppi;
  FMuutResurssit->Clear();
  for (int i = 0; i < Sorsa->FMuutResurssit->Count(); ++i) FMuutResurssit->Add(Sorsa->FMuutResurssit->Items(i));
  FLisatietoja = Sorsa->FLisatietoja;
  FMuistiinpanot = Sorsa->FMuistiinpanot;
  FTunnus = Sorsa->FTunnus;
  FTAMoodi = Sorsa->FTAMoodi;
  AnnounceChange();
}

// A source without its own list makes this bar follow its own group. A source with a list goes
// through AddPalkinOppilaat(), which may add students to this bar's group.
void TPalkki::CopyPalkinOppilaat(const TPalkki* Sorsa) {
  if (Sorsa && Sorsa->FOppResurssit)
    AddPalkinOppilaat(Sorsa->FOppResurssit.get());
  else
    ClearPalkinOppilaat();
}

// Adds only what is missing and keeps what is here, unlike CopyEditoriTiedot(), which replaces the
// list.
void TPalkki::CopyMuutResurssit(const TPalkki* Sorsa) {
  if (!Sorsa) return;
  for (int i = 0; i < Sorsa->FMuutResurssit->Count(); ++i) {
    auto* r = VakriOlioAs<TResurssi>(Sorsa->FMuutResurssit.get(), i);
    if (!ResurssiExists(r, false, thVakriUser)) AddResurssi(r);
  }
}

void TPalkki::CopySijoitusTiedot(const TPalkki* Sorsa) {
  if (!Sorsa) return;
  FJakso = Sorsa->FJakso;
  FPaiva = Sorsa->FPaiva;
  Paivat = Sorsa->Paivat;
  // The hour list is emptied before it is filled, so Sorsa must be another bar. The hours
  // themselves are shared with the source, not duplicated.
  FGridTunnit->Clear();
  for (int i = 0; i < Sorsa->FGridTunnit->Count(); ++i) FGridTunnit->Add(Sorsa->FGridTunnit->Items(i));
  FAlkaa = Sorsa->FAlkaa;
  FKesto = Sorsa->FKesto;
  FVvt = Sorsa->FVvt;
}

void TPalkki::CopyPalkkiProperties(const TPalkkiProperties& Properties) {
  if (!FKoulu) return;
  auto* ope = dynamic_cast<TResurssi*>(FKoulu->FindOlio(Properties.Opettaja, vakrityyppi::Opettaja));
  // The properties are attached to a teacher, so nothing changes if the teacher is not found in
  // this school.
  if (!ope) return;
  auto* kt = dynamic_cast<TKurssiTyyppi*>(FKoulu->FindOlio(Properties.KurssiTyyppi, vakrityyppi::KurssiTyyppi));
  auto* st = dynamic_cast<TSijoitusTyyppi*>(FKoulu->FindOlio(Properties.SijoitusTyyppi, vakrityyppi::SijoitusTyyppi));
  // A reservation takes the properties itself, whether or not the teacher is on it. Otherwise they
  // go to the teacher's first bar, and without such a bar nothing is written.
  TPalkki* kohde = IsVaraus() ? this : ResurssinPalkki(ope, 0);
  if (!kohde) return;
  TPalkinResurssinTieto* t = kohde->GetPalkinResurssinTieto(ope, true);
  // A new entry is not on any list yet; ChangePalkinResurssinTieto() below either adds it or
  // discards it if it turns out to hold nothing of its own.
  if (!t) t = FKoulu->CreatePalkinResurssinTieto(nullptr);
  t->SetResurssi(ope);
  // A null type clears the entry's own value, while a type not allowed on the bar leaves the old
  // value in place. The mode likewise changes only for 1, 2 or 4.
  if (!kt || kt->Sallittu(kohde)) t->SetKurssiTyyppi(kt);
  if (!st || st->Sallittu(kohde)) t->SetSijoitusTyyppi(st);
  if (Properties.TAMoodi == 1 || Properties.TAMoodi == 2 || Properties.TAMoodi == 4) t->SetTAMoodi(Properties.TAMoodi);
  kohde->ChangePalkinResurssinTieto(t);
  kohde->FTunnus = Properties.Tunnus;
  kohde->FLisatietoja = Properties.Lisatietoja;
  kohde->AnnounceChange();
}

// ===========================================================================
// Checksums and sameness of chains
// ===========================================================================

void TPalkki::LaskeCrc() {
  // A virtual placement takes its contents from the tray bar it links to, while the results are
  // stored on this bar.
  TPalkki* lahde = (IsVirtSijoitus() && VirtualLink) ? VirtualLink : this;
  // The checksums cover the whole chain and are kept on its head. A later bar returns here with
  // its fields unchanged.
  if (lahde->KetjuPrev) return;
  TCrcCounter c1, c2, c3, c4, c5;
  // The school's id goes into all counters but c5, so FCrcResurssit depends only on the indexes of
  // the resources.
  if (FKoulu) {
    const QByteArray id = FKoulu->UniqueId();
    c1.Add(id);
    c2.Add(id);
    c3.Add(id);
    c4.Add(id);
  }
  static const QByteArray muut("#MUUT#");
  // Stands for a list that exists but is empty. Without it, a bar whose own student list is empty
  // would give the same checksum as a bar that follows its group.
  static const QByteArray tyhja("#TYHJA#");
  for (TPalkki* b = lahde; b; b = b->KetjuNext) {
    QByteArray k;
    if (b->FRyhma) PalkkiPutU32(k, OlioIdx(b->FRyhma->Kurssi()));
    const QByteArray ryhma = OlioIdxBuf(b->FRyhma);
    QByteArray s9 = ryhma;
    s9 += b->FLisatietoja.toUtf8();
    s9 += b->FMuistiinpanot.toUtf8();
    s9 += b->FTunnus.toUtf8();
    s9 += b->FNimi.toUtf8();
    // The types and the mode enter as they are in force, so a change in the group, the course or
    // the school's default changes the checksum even if the bar's own fields stay the same.
    s9 += OlioIdxBuf(b->KurssiTyyppi(nullptr, false));
    s9 += OlioIdxBuf(b->SijoitusTyyppi(nullptr, false));
    PalkkiPutI16(s9, b->TAMoodi(nullptr, false));
    s9 += k;
    c2.Add(s9);
    c4.Add(s9);
    // The simple checksum sees only the group, the name and the course, so edits to notes,
    // resources or types leave it alone.
    c1.Add(ryhma + b->FNimi.toUtf8() + k);
    c2.Add(muut);
    c4.Add(muut);
    for (int i = 0; i < b->FMuutResurssit->Count(); ++i) {
      QByteArray r;
      PalkkiPutU32(r, OlioIdx(PalkkiO(b->FMuutResurssit->Items(i))));
      c2.Add(r);
      c4.Add(r);
      c5.Add(r);
    }
    if (b->FOppResurssit) {
      const QByteArray o = b->OppBuf();
      c2.Add(o.isEmpty() ? tyhja : o);
      c4.Add(o.isEmpty() ? tyhja : o);
    }
    if (b->FPalkinResurssienTiedot) {
      const QByteArray t = b->PalkinResurssienTiedotBuffer();
      c2.Add(t.isEmpty() ? tyhja : t);
      c4.Add(t.isEmpty() ? tyhja : t);
    }
    QByteArray g;
    PalkkiPutU32(g, OlioIdx(b->FRyhma));
    c3.Add(g);
    QByteArray m;
    // Goes only into c4, so a bar that starts later changes FCrcEditori but not FCrc.
    PalkkiPutI16(m, b->AlkaaMyohemmin() ? 1 : 0);
    c4.Add(m);
  }
  QByteArray t;
  // The tray and the period come from this bar and not from the linked one, so two virtual
  // placements of one tray bar in different periods differ in FCrcTarjotin.
  PalkkiPutU32(t, OlioIdx(FTarjotin));
  PalkkiPutU32(t, OlioIdx(FJakso));
  c3.Add(t);
  if (IsTarjottimessa()) {
    c3.Add(MurtoToRaw(FVvt));
    c3.Add(FJohtoNumero.toUtf8());
  }
  FCrcTarjotin = c3.CountCRC();
  FCrcSimple = c1.CountCRC();
  FCrcEditori = c4.CountCRC();
  FCrcResurssit = c5.CountCRC();
  // FCrc is never overwritten with 0, because IdenttinenPalkki() reads 0 as "no checksum". In that
  // case the earlier value stays.
  if (c2.CountCRC() != 0) FCrc = c2.CountCRC();
}

bool TPalkki::IdenttinenPalkki(TPalkki* Yhdistettava) {
  if (!Yhdistettava) return false;
  TPalkki* tama = (IsVirtSijoitus() && VirtualLink) ? VirtualLink : this;
  TPalkki* toinen = (Yhdistettava->IsVirtSijoitus() && Yhdistettava->VirtualLink) ? Yhdistettava->VirtualLink : Yhdistettava;
  // Equal non-zero checksums are accepted as sameness without a closer look. Different ones prove
  // nothing, since the checksum depends on the order of the bars and the comparison below does
  // not.
  if (tama->FCrc != 0 && tama->FCrc == toinen->FCrc) return true;
  std::vector<TPalkki*> omat;
  std::vector<TPalkki*> muut;
  for (TPalkki* p = tama->FirstPalkki(); p; p = p->KetjuNext) omat.push_back(p);
  for (TPalkki* p = toinen->FirstPalkki(); p; p = p->KetjuNext) muut.push_back(p);
  if (omat.size() != muut.size()) return false;
  for (TPalkki* o : muut) {
    auto it = std::find_if(omat.begin(), omat.end(), [o](TPalkki* t) { return o->IdenttinenPalkkiPala(t); });
    if (it == omat.end()) return false;
    // A matched bar is used up, so repeats need as many partners: a chain with equal bars A, A
    // does not match A, B.
    omat.erase(it);
  }
  return true;
}

bool TPalkki::IdenttinenPalkkiPala(TPalkki* Toinen) {
  if (!SamanlainenPalkkiPala(Toinen)) return false;
  if (!FRyhma) return true;
  // Students are compared by position, so both bars must list them in the same order. A bar
  // without a group is settled already by SamanlainenPalkkiPala().
  const int32_t n = OppCount(false, true);
  if (n != Toinen->OppCount(false, true)) return false;
  if (n > 0) {
    for (int32_t i = 0; i < n; ++i)
      if (GetOppilas(i) != Toinen->GetOppilas(i)) return false;
    return true;
  }
  // With no students on either side, the named groups decide. The other bar has a group here,
  // because SamanlainenPalkkiPala() would have failed otherwise.
  return PalkkiSamatListat(FRyhma->NimetytRyhmat(), Toinen->FRyhma->NimetytRyhmat());
}

bool TPalkki::SamanlainenPalkkiPala(TPalkki* Toinen) {
  if (!Toinen) return false;
  if (FRyhma) {
    const TRyhma* g = Toinen->FRyhma;
    // Groups are compared by course, identifier and caption and not by pointer, so two separate
    // group objects can count as alike. Bars without a group are compared by name.
    if (!g || g->Kurssi() != FRyhma->Kurssi() || g->RyhmaTunnus() != FRyhma->RyhmaTunnus() ||
        g->Caption() != FRyhma->Caption())
      return false;
  } else if (Toinen->FRyhma || Toinen->FNimi != FNimi) {
    return false;
  }
  if (FLisatietoja != Toinen->FLisatietoja || FMuistiinpanot != Toinen->FMuistiinpanot || FTunnus != Toinen->FTunnus)
    return false;
  if (KurssiTyyppi(nullptr, false) != Toinen->KurssiTyyppi(nullptr, false) ||
      SijoitusTyyppi(nullptr, false) != Toinen->SijoitusTyyppi(nullptr, false) ||
      TAMoodi(nullptr, false) != Toinen->TAMoodi(nullptr, false))
    return false;
  if (PalkinResurssienTiedotBuffer() != Toinen->PalkinResurssienTiedotBuffer()) return false;
  // With equal counts, finding each of this bar's resources on the other bar is enough to show the
  // same set, as long as a list holds no repeats. The order does not matter.
  if (FMuutResurssit->Count() != Toinen->FMuutResurssit->Count()) return false;
  for (int i = 0; i < FMuutResurssit->Count(); ++i)
    if (!Toinen->ResurssiExists(PalkkiO(FMuutResurssit->Items(i)), false, thVakriUser)) return false;
  return true;
}

bool TPalkki::SamojaOppilaita(const TSafeTList* ToisenOppilaat) {
  if (!ToisenOppilaat || ToisenOppilaat->Count() == 0) return false;
  TPalkki* p = (IsVirtSijoitus() && VirtualLink) ? VirtualLink : this;
  std::unique_ptr<TSafeTList> omat = p->PalkinOppResurssit(false, nullptr);
  std::unordered_set<const void*> s;
  for (int i = 0; i < omat->Count(); ++i) s.insert(omat->Items(i));
  for (int i = 0; i < ToisenOppilaat->Count(); ++i)
    if (s.count(ToisenOppilaat->Items(i))) return true;
  return false;
}

bool TPalkki::SamojaResursseja(const TSafeTList* ToisenResurssit) {
  if (!ToisenResurssit || ToisenResurssit->Count() == 0) return false;
  TPalkki* p = (IsVirtSijoitus() && VirtualLink) ? VirtualLink : this;
  std::unique_ptr<TSafeTList> omat = p->PalkinMuutResurssit(false, 0);
  for (int i = 0; i < ToisenResurssit->Count(); ++i)
    if (omat->IndexOf(ToisenResurssit->Items(i)) >= 0) return true;
  return false;
}

// Counts pairs of bars, not groups: a group on two bars here and three bars there adds 6. Single
// narrows only the other side to one bar.
int32_t TPalkki::SamojaRyhmia(TPalkki* Toinen, bool Single) {
  if (!Toinen) return 0;
  int32_t n = 0;
  for (TPalkki* p = FirstPalkki(); p; p = p->KetjuNext) {
    if (!p->FRyhma) continue;
    for (TPalkki* q = Single ? Toinen : Toinen->FirstPalkki(); q; q = Single ? nullptr : q->KetjuNext)
      if (q->FRyhma == p->FRyhma) ++n;
  }
  return n;
}

bool TPalkki::SamatResurssit(uint8_t Tyyppi, TPalkki* Palkki) {
  if (!Palkki) return false;
  std::unique_ptr<TSafeTList> a = ResurssiList(Tyyppi, FRyhma);
  std::unique_ptr<TSafeTList> b = Palkki->ResurssiList(Tyyppi, Palkki->FRyhma);
  return PalkkiSamatListat(a.get(), b.get());
}

// ===========================================================================
// Tray bars, tray placements and virtual links
// ===========================================================================

void TPalkki::SetTarjotin(TTarjotin* value) {
  FTarjotin = value;
  // The number and name belong to a tray position, so an ordinary bar loses them with the tray.
  // Other bar types keep them here; AddTarjotin() clears them itself.
  if (!value && FTyyppi == vakrityyppi::Palkki) {
    FJohtoNumero.clear();
    FTarjotinNimi.clear();
  }
}

void TPalkki::AddTarjotin(TTarjotin* UusiTarjotin, bool Single) {
  TTarjotin* tarjotin = UusiTarjotin;
  for (TPalkki* p = Single ? this : FirstPalkki(); p; p = Single ? nullptr : p->KetjuNext) {
    // A tray of another period gives way to that period's default tray.
    bool vaihdettu = false;
    // A replacement tray is carried over to the following bars and tested again against their
    // periods. The lookup may give null, in which case the bar ends up without a tray.
    if (tarjotin && tarjotin->Jakso() != p->FJakso && FKoulu) {
      tarjotin = FKoulu->GetJaksonDefaultTarjotin(p->FJakso, tarjotin);
      vaihdettu = true;
    }
    p->SetTarjotin(tarjotin);
    if (!tarjotin) {
      p->FJohtoNumero.clear();
      p->FTarjotinNimi.clear();
    }
    // The order is rebuilt only when the tray was swapped, and only after SetTarjotin() has made
    // the bar point to it.
    if (vaihdettu && tarjotin) FKoulu->UudelleenJarjestaTarjotinPalkit(tarjotin, p);
    p->AnnounceChange();
  }
}

// For a placement this gives the linked tray bar, and for a bar lying in a tray the head of its
// own chain. Null means the chain has nothing to do with a tray.
TPalkki* TPalkki::FirstTarjotinPalkinPalkki() {
  TPalkki* h = FirstPalkki();
  if (h->VirtualLink) return h->VirtualLink;
  return h->FTarjotin ? h : nullptr;
}

bool TPalkki::TarjotinToisessaJaksossa() {
  TPalkki* t = FirstTarjotinPalkinPalkki();
  return t && t->FJakso != FJakso;
}

// Adds the placed amounts back to what is left on the tray bar, converted to this bar's period.
// Where all periods are the same, 3 left with placements of 2 and -1 gives 4 with HuomioiMiinus
// and 5 without it.
TMurtoLuku TPalkki::PalkinTarjotinVvt(bool HuomioiMiinus) const {
  TMurtoLuku v = FVvt;
  if (!FTarjSijoitukset) return v;
  for (int i = 0; i < FTarjSijoitukset->Count(); ++i) {
    auto* s = VakriOlioAs<TPalkki>(FTarjSijoitukset.get(), i);
    if (!HuomioiMiinus && !MurtoIsPositive(s->FVvt)) continue;
    v = MurtoAdd(v, FKoulu ? FKoulu->LaskeJaksoChangeVvt(s->FVvt, s->FJakso, FJakso) : s->FVvt);
  }
  return v;
}

TMurtoLuku TPalkki::TarjotinVvt(bool HuomioiMiinus) { return FirstPalkki()->PalkinTarjotinVvt(HuomioiMiinus); }

void TPalkki::AddTarjotinSijoitus(TPalkki* Pal) {
  if (!FTarjSijoitukset) FTarjSijoitukset = std::make_unique<TSafeTList>();
  FTarjSijoitukset->Add(VakriItem(Pal));
}

int32_t TPalkki::RemoveTarjotinSijoitus(TPalkki* Pal) {
  if (!FTarjSijoitukset) return -1;
  return FTarjSijoitukset->Remove(VakriItem(Pal));
}

void TPalkki::CopyTarjotinSijoitukset(const TSafeTList* Lista) {
  if (!Lista) return;
  if (!FTarjSijoitukset) FTarjSijoitukset = std::make_unique<TSafeTList>();
  FTarjSijoitukset->CopyFrom(*Lista);
}

bool TPalkki::FindTarjotinSijoitus(const TPalkki* Pal) const { return PalkkiListaSisaltaa(FTarjSijoitukset.get(), Pal); }

std::unique_ptr<TSafeTList> TPalkki::HaeVirtuaaliSijoitukset() const {
  auto l = std::make_unique<TSafeTList>();
  if (FTarjSijoitukset)
    for (int i = 0; i < FTarjSijoitukset->Count(); ++i)
      if (VakriOlioAs<TPalkki>(FTarjSijoitukset.get(), i)->VirtualLink) l->Add(FTarjSijoitukset->Items(i));
  return l;
}

// Sets both directions, the link here and the entry in the tray bar's placement list, which have
// to agree. An earlier link is not undone, so call RemoveVirtualLink() first, as
// VaihdaVirtualLink() does.
void TPalkki::AddVirtualLink(TPalkki* VirtualEmo) {
  if (!VirtualEmo) return;
  VirtualLink = VirtualEmo;
  AnnounceChange();
  VirtualEmo->AddTarjotinSijoitus(this);
  VirtualEmo->AnnounceChange();
}

void TPalkki::RemoveVirtualLink() {
  if (!VirtualLink) return;
  TPalkki* emo = VirtualLink;
  // This shortens the tray bar's placement list, so a caller looping over that list must allow for
  // it.
  emo->RemoveTarjotinSijoitus(this);
  emo->AnnounceChange();
  VirtualLink = nullptr;
  AnnounceChange();
}

void TPalkki::VaihdaVirtualLink(TPalkki* UusiEmo, bool OnlyConvert, bool NollaaSijoitukset) {
  if (!IsTarjottimessa()) return;
  // The new parent first receives the total, including the placed amounts; the loop then subtracts
  // each placement as it moves. With 3 left here and placements 1 and 2 in the same period, the
  // new parent goes from 6 down to 3 while this bar rises from 3 to 6.
  if (UusiEmo && UusiEmo != this) UusiEmo->FVvt = PalkinTarjotinVvt(false);
  if (!FTarjSijoitukset) return;
  for (int i = FTarjSijoitukset->Count() - 1; i >= 0; --i) {
    // Releasing, converting or unlinking a placement can shorten or remove the list during the
    // loop, so both the list and the index are tested again.
    if (!FTarjSijoitukset || i >= FTarjSijoitukset->Count()) continue;
    auto* p = VakriOlioAs<TPalkki>(FTarjSijoitukset.get(), i);
    TPalkki* q = p;
    // A placement of its own (not virtual) is either turned back into a virtual one or has its
    // chain rebuilt to match this tray chain. The rebuild may return another bar, q, as the one to
    // carry the link.
    if (p->FTyyppi == vakrityyppi::Palkki) {
      if (NollaaSijoitukset)
        p->ConvertSijoitusToVirtualLink();
      else
        q = PaivitaTarjotinSijoitukset(p, UusiEmo);
    }
    if (OnlyConvert) continue;
    if (!UusiEmo) {
      p->Vapauta();
      continue;
    }
    if (p->VirtualLink == UusiEmo) continue;
    if (q != p && q->Paivat != p->Paivat) q->Paivat = p->Paivat;
    p->RemoveVirtualLink();
    p->AnnounceChange();
    // The old link was removed just above, so the placement is never on two parents' lists at
    // once. If q is another bar than p, the lock and the amount move to it as well.
    q->AddVirtualLink(UusiEmo);
    q->FLukittu = p->FLukittu;
    q->FVvt = p->FVvt;
    q->AnnounceChange();
    p->FGlobTunniste.clear();
    const TMurtoLuku v = FKoulu ? FKoulu->LaskeJaksoChangeVvt(p->FVvt, p->FJakso, UusiEmo->FJakso) : p->FVvt;
    UusiEmo->FVvt = MurtoSub(UusiEmo->FVvt, v);
    FVvt = MurtoAdd(FVvt, v);
    UusiEmo->AnnounceChange();
    AnnounceChange();
  }
}

void TPalkki::HuomioiTarjotinSijoitukset(bool NollaaSijoitukset) {
  // OnlyConvert is true, so the null parent does not cause placements to be released; they are
  // only brought up to date or made virtual.
  FirstPalkki()->VaihdaVirtualLink(nullptr, true, NollaaSijoitukset);
}

// Rebuilds the chain of Poikkeus to follow this tray chain. If the tray has groups A and C and the
// placement has A and B, bar A is reused with its edits, C is created, B is released, and the
// result is A followed by C.
TPalkki* TPalkki::PaivitaTarjotinSijoitukset(TPalkki* Poikkeus, TPalkki* UusiEmo) {
  if (!Poikkeus) return nullptr;
  std::vector<TPalkki*> pooli;
  for (TPalkki* p = Poikkeus->FirstPalkki(); p; p = p->KetjuNext) pooli.push_back(p);
  // All the old links are cut before the new chain is built, so a bar that is not reused has no
  // ties to it when released.
  for (TPalkki* p : pooli) {
    p->KetjuPrev = nullptr;
    p->KetjuNext = nullptr;
  }
  TPalkki* vastaus = nullptr;
  TPalkki* edellinen = nullptr;
  for (TPalkki* s = FirstPalkki(); s; s = s->KetjuNext) {
    TPalkki* b = nullptr;
    // Bars are matched by group, and a matched one leaves the pool so that it cannot be used
    // twice.
    auto it = std::find_if(pooli.begin(), pooli.end(), [s](TPalkki* p) { return p->FRyhma == s->FRyhma; });
    if (it != pooli.end()) {
      b = *it;
      pooli.erase(it);
    } else if (FKoulu) {
      // A missing bar takes its time and place from the placement and its contents from the tray
      // bar. The hours are taken through BaseTunti(), so an alternative time is not passed on to
      // the new bar.
      b = FKoulu->CreatePalkki(s->FRyhma);
      b->FJakso = Poikkeus->FJakso;
      b->FPaiva = Poikkeus->FPaiva;
      b->FAlkaa = Poikkeus->FAlkaa;
      b->FKesto = Poikkeus->FKesto;
      b->Paivat = Poikkeus->Paivat;
      for (int i = 0; i < Poikkeus->FGridTunnit->Count(); ++i)
        b->FGridTunnit->Add(VakriItem(VakriOlioAs<TSijGridTunti>(Poikkeus->FGridTunnit.get(), i)->BaseTunti()));
      b->FVvt = Poikkeus->FVvt;
      b->CopyEditoriTiedot(s);
      b->CopyPalkinResurssienTiedot(s);
    }
    if (!b) continue;
    if (edellinen) {
      edellinen->KetjuNext = b;
      b->KetjuPrev = edellinen;
    }
    edellinen = b;
    b->AnnounceChange();
    if (UusiEmo && b->FRyhma == UusiEmo->FRyhma && !vastaus) vastaus = b;
  }
  for (auto it = pooli.rbegin(); it != pooli.rend(); ++it) (*it)->Vapauta();
  return vastaus ? vastaus : Poikkeus;
}

void TPalkki::NollaaTarjotinSijoitukset(bool NollaaKaikki) {
  TPalkki* head = FirstPalkki();
  // Turns the placements of Emo that no longer differ from it into virtual ones; with VainTama
  // only that one is considered. It runs backwards and tests the list again because a conversion
  // may change it.
  auto palautaVirtuaaleiksi = [](TPalkki* Emo, TPalkki* VainTama) {
    if (!Emo->FTarjSijoitukset) return;
    for (int i = Emo->FTarjSijoitukset->Count() - 1; i >= 0; --i) {
      if (!Emo->FTarjSijoitukset || i >= Emo->FTarjSijoitukset->Count()) continue;
      auto* s = VakriOlioAs<TPalkki>(Emo->FTarjSijoitukset.get(), i);
      if (s->FTyyppi != vakrityyppi::Palkki || !s->IsSijoitus()) continue;
      if (VainTama && s != VainTama) continue;
      if (!s->TarjotinMuutoksia()) s->ConvertSijoitusToVirtualLink();
    }
  };
  // Called on a placement, it only tests whether that placement can become virtual; neither its
  // contents nor the tray bar are rewritten.
  if (head->VirtualLink) {
    palautaVirtuaaleiksi(head->VirtualLink, head);
    return;
  }
  if (!head->FTarjotin || !head->FTarjSijoitukset) return;
  const int32_t pos = KetjuPositio();
  for (int i = head->FTarjSijoitukset->Count() - 1; i >= 0; --i) {
    auto* s = VakriOlioAs<TPalkki>(head->FTarjSijoitukset.get(), i);
    if (s->FTyyppi == vakrityyppi::Palkki) {
      // The counterpart is the bar at the same position in the placement's chain, and it is
      // touched only if it has the same group. Elsewhere the placement keeps its contents.
      TPalkki* b = s->FirstPalkki()->PosPalkki(pos);
      if (b && b->FRyhma == FRyhma) {
        b->CopyEditoriTiedot(this);
        // Without NollaaKaikki only the editor fields are reset, so different students,
        // alternative times or per-resource data can still keep the placement separate.
        if (NollaaKaikki) {
          b->NollaaVaihtoehtoisetAjat();
          b->CopyPalkinOppilaat(this);
          b->CopyPalkinResurssienTiedot(this);
        }
        b->AnnounceChange();
      }
    } else {
      s->AnnounceChange();
    }
  }
  // Must follow the copying: only then do the placements match the tray bar and pass the test for
  // becoming virtual.
  palautaVirtuaaleiksi(head, nullptr);
}

void TPalkki::ConvertVirtualLinkToSijoitus() {
  // Turns a virtual placement into real bars copied from the tray chain. VirtualLink stays set, so
  // TarjotinMuutoksia() can compare them later and the change can be undone.
  if (FTyyppi != vakrityyppi::VirtuaaliPalkki || !VirtualLink) return;
  TPalkki* edellinen = nullptr;
  for (TPalkki* s = VirtualLink; s; s = s->KetjuNext) {
    TPalkki* b = nullptr;
    // The first round reuses this bar as the head, so the placement keeps its identity; the later
    // rounds create a bar for each remaining tray bar.
    if (!edellinen) {
      b = this;
      FTyyppi = vakrityyppi::Palkki;
      SetRyhma(s->FRyhma);
      if (FRyhma && FRyhma->Palkit()->IndexOf(VakriItem(this)) < 0) FRyhma->Palkit()->Add(VakriItem(this));
    } else {
      if (!FKoulu) break;
      b = FKoulu->CreatePalkki(s->FRyhma);
      // The new bars get the head's time and place, so the whole chain sits in the same slot.
      b->CopySijoitusTiedot(this);
      edellinen->KetjuNext = b;
      b->KetjuPrev = edellinen;
    }
    b->CopyEditoriTiedot(s);
    b->CopyPalkinResurssienTiedot(s);
    b->CopyPalkinOppilaat(s);
    b->AnnounceChange();
    edellinen = b;
  }
}

void TPalkki::ConvertSijoitusToVirtualLink() {
  // The bar has to leave its group's bar list before the pointer is cleared, or the group would
  // still count it.
  if (FRyhma) {
    FRyhma->Palkit()->Remove(VakriItem(this));
    FRyhma = nullptr;
  }
  FTyyppi = vakrityyppi::VirtuaaliPalkki;
  NollaaVaihtoehtoisetAjat();
  FMuutResurssit->Clear();
  FOppResurssit.reset();
  AnnounceChange();
  // The rest of the chain is cut off on both sides before it is released, so this bar stays alone
  // as the virtual placement.
  if (TPalkki* loput = KetjuNext) {
    KetjuNext = nullptr;
    loput->KetjuPrev = nullptr;
    loput->Vapauta();
  }
}

// Finds the bar at the same position as TarjPalkkiPala has in its own chain: position 2 takes two
// steps from here. This bar should be the head of the placement's chain, and a shorter chain gives
// null.
TPalkki* TPalkki::GetSijPalkkiFromVirtual(TPalkki* TarjPalkkiPala) {
  if (!TarjPalkkiPala) return nullptr;
  TPalkki* p = this;
  for (int32_t n = TarjPalkkiPala->KetjuPositio(); p && n > 0; --n) p = p->KetjuNext;
  return p;
}

namespace {
bool PalkkiTarjotinEroaa(TPalkki* Sijoitus, bool Editori) {
  // A virtual placement has no contents of its own to differ, and without a link there is nothing
  // to compare with.
  if (Sijoitus->IsVirtSijoitus() || !Sijoitus->VirtualLink) return false;
  TPalkki* a = Sijoitus->FirstPalkki();
  TPalkki* b = Sijoitus->VirtualLink;
  // The placement's chain and the tray chain are walked side by side, so bars are compared by
  // position. The resource lists must match in order as well.
  for (; a && b; a = a->KetjuNext, b = b->KetjuNext) {
    if (a->Ryhma() != b->Ryhma() || a->SingleCaption() != b->SingleCaption() ||
        a->KurssiTyyppi(nullptr, false) != b->KurssiTyyppi(nullptr, false) ||
        a->PalkinSijoitusTyyppi() != b->PalkinSijoitusTyyppi() ||
        !PalkkiSamatListat(a->MuutResurssit(), b->MuutResurssit()) || a->Lisatietoja() != b->Lisatietoja() ||
        a->Muistiinpanot() != b->Muistiinpanot() || a->Tunnus() != b->Tunnus() ||
        a->TAMoodi(nullptr, false) != b->TAMoodi(nullptr, false))
      return true;
    // The editor check stops at the fields above, leaving out students, alternative times and
    // per-resource data.
    if (Editori) continue;
    if (a->OppBuf() != b->OppBuf() || a->IsVaihtoehtoinenAika() != b->IsVaihtoehtoinenAika() ||
        a->PalkinResurssienTiedotBuffer() != b->PalkinResurssienTiedotBuffer())
      return true;
  }
  return false;
}
}  // namespace

bool TPalkki::TarjotinMuutoksia() { return PalkkiTarjotinEroaa(this, false); }
bool TPalkki::TarjotinEditoriMuutoksia() { return PalkkiTarjotinEroaa(this, true); }

bool TPalkki::TarjotinSijoitusMuutoksia() {
  TPalkki* head = FirstPalkki();
  if (!head->FTarjotin || !head->FTarjSijoitukset) return false;
  for (int i = head->FTarjSijoitukset->Count() - 1; i >= 0; --i) {
    auto* s = VakriOlioAs<TPalkki>(head->FTarjSijoitukset.get(), i);
    if (s->FTyyppi != vakrityyppi::Palkki) continue;
    for (TPalkki* b = s->FirstPalkki(); b; b = b->KetjuNext) {
      // Looks only at bars of the same group, wherever they stand in the placement's chain, so a
      // different order of bars is not a change here.
      if (b->FRyhma != FRyhma) continue;
      if (b->FNimi != FNimi || b->KurssiTyyppi(nullptr, false) != KurssiTyyppi(nullptr, false) ||
          b->SijoitusTyyppi(nullptr, false) != FSijoitusTyyppi ||
          !PalkkiSamatListat(b->FMuutResurssit.get(), FMuutResurssit.get()) || b->FLisatietoja != FLisatietoja ||
          b->FMuistiinpanot != FMuistiinpanot || b->FTunnus != FTunnus)
        return true;
    }
  }
  return false;
}

bool TPalkki::TarjotinVirtuaaliSijoituksia() {
  TPalkki* head = FirstPalkki();
  if (!head->FTarjotin || !head->FTarjSijoitukset) return false;
  for (int i = 0; i < head->FTarjSijoitukset->Count(); ++i)
    if (VakriOlioAs<TPalkki>(head->FTarjSijoitukset.get(), i)->IsVirtSijoitus()) return true;
  return false;
}

bool TPalkki::TarjotinPoikkeusSijoituksia() {
  for (TPalkki* p = FirstPalkki(); p; p = p->KetjuNext) {
    if (!p->FTarjSijoitukset) continue;
    for (int i = 0; i < p->FTarjSijoitukset->Count(); ++i) {
      auto* s = VakriOlioAs<TPalkki>(p->FTarjSijoitukset.get(), i);
      // A placement that still has its link but is no longer of the virtual type has contents of
      // its own, and that is what counts as an exception.
      if (s->VirtualLink && s->FTyyppi != vakrityyppi::VirtuaaliPalkki) return true;
    }
  }
  return false;
}

TPalkki* TPalkki::OpintojaksoPalkki(bool KokoRyhma) {
  if (KokoRyhma && FRyhma) {
    // The group's bar lying in a study-module tray.
    for (int i = 0; i < FRyhma->Palkit()->Count(); ++i) {
      TPalkki* t = VakriOlioAs<TPalkki>(FRyhma->Palkit(), i)->FirstTarjotinPalkinPalkki();
      if (t && t->FirstPalkki()->FTarjotin && t->FirstPalkki()->FTarjotin->OpintojaksoTarjotin()) return t;
    }
    // With KokoRyhma the group's bars alone decide; the search does not fall back to this bar's
    // chain.
    return nullptr;
  }
  TPalkki* t = FirstTarjotinPalkinPalkki();
  if (!t) return nullptr;
  const TTarjotin* tr = t->FirstPalkki()->FTarjotin;
  return tr && tr->OpintojaksoTarjotin() ? t : nullptr;
}

bool TPalkki::IsVaihtoehtoinenAika() const {
  // Only a placed bar is at a time at all.
  if (!IsSijoitus()) return false;
  // One hour that is not real is enough to make the whole placement an alternative time.
  for (int i = 0; i < FGridTunnit->Count(); ++i)
    if (!VakriOlioAs<TSijGridTunti>(FGridTunnit.get(), i)->IsReal()) return true;
  return false;
}

// Replaces each hour with its BaseTunti() in the same position, so the number and order of the
// hours stay as they were. No change is announced here.
void TPalkki::NollaaVaihtoehtoisetAjat() {
  for (int i = 0; i < FGridTunnit->Count(); ++i)
    FGridTunnit->SetItems(i, VakriItem(VakriOlioAs<TSijGridTunti>(FGridTunnit.get(), i)->BaseTunti()));
}
