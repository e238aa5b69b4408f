// Teaching groups: students, named sub-groups, classes, bars, identity and
// copies; the school's group finds that rest on them.
#include <QByteArray>
#include <algorithm>
#include <QString>
#include <memory>
#include <vector>

#include "Utils/Collation.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/Format.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriResurssiAvain.h"

namespace {

// Lists store void* entries made with VakriItem. VakriOlio is the way back, and the result is a
// base pointer that callers cast further once they know the type.
TVakriBaseClass* RyhmaO(void* Item) { return VakriOlio(Item); }

// A bar of a placement whose students changed: the placement turns virtual
// again when it now matches its tray bar.
void RyhmaNollaaSijoitukset(TPalkki* Palkki) {
  // VirtualLink is read from the first bar of the chain, whichever bar was passed in. The reset
  // can take bars out of the group's list, which is why the callers walk that list from the end
  // and check the index again on every round.
  if (Palkki->FirstPalkki()->VirtualLink) Palkki->NollaaTarjotinSijoitukset(false);
}

// Sorted and unique when the list has its comparison, else by pointer.
bool RyhmaLisaaJarjestyksessa(TSafeTList* Lista, TVakriBaseClass* Olio) {
  // Here the comparison decides what a duplicate is, so an entry that compares equal to one
  // already present is refused and the result is false. Without a comparison the pointer decides
  // and new entries go last.
  if (Lista->OnSortCompare()) return Lista->SortAddUnique(VakriItem(Olio)) >= 0;
  if (Lista->IndexOf(VakriItem(Olio)) >= 0) return false;
  Lista->Add(VakriItem(Olio));
  return true;
}

// Whether Ryhma is Etsittava or holds it among its named sub-groups at any
// depth: such a sub-group would make the student set endless.
bool RyhmaSisaltaa(const TRyhma* Ryhma, const TRyhma* Etsittava) {
  // If A holds B and B holds C, then asking whether A contains C gives true, and AddNimettyRyhma
  // refuses to put A under C. The recursion itself ends only because such circles are never let
  // in.
  if (Ryhma == Etsittava) return true;
  for (int i = 0; i < Ryhma->NimetytRyhmat()->Count(); ++i)
    if (RyhmaSisaltaa(VakriOlioAs<TRyhma>(Ryhma->NimetytRyhmat(), i), Etsittava)) return true;
  return false;
}

// Compares pointers position by position, so both lists must be in the same order: A, B against B,
// A gives false although the members are the same.
bool RyhmaSamatAlkiot(const TSafeTList* A, const TSafeTList* B) {
  if (A->Count() != B->Count()) return false;
  for (int i = 0; i < A->Count(); ++i)
    if (A->Items(i) != B->Items(i)) return false;
  return true;
}

}  // namespace

// ===========================================================================
// Construction, comparisons, announcements
// ===========================================================================

TRyhma::TRyhma()
    : FPalkit(std::make_unique<TSafeTList>()),
      FOppResurssit(std::make_unique<TSafeTList>()),
      FNimetytRyhmat(std::make_unique<TSafeTList>()),
      FSpekulointiResurssit(std::make_unique<TSafeTList>()) {
  // Reserves room for three sub-groups to avoid early reallocation; it is not a limit. The lists
  // have no comparisons yet, because those come from the school through AsetaVertailut.
  FNimetytRyhmat->SetCapacity(3);
  FArviointiVali = MurtoZero();
}

// Frees the lists but not the students and groups in them, which the lists merely point to.
TRyhma::~TRyhma() = default;

void TRyhma::AsetaVertailut() {
  // Without a school the lists keep no comparison, and RyhmaLisaaJarjestyksessa then appends in
  // order of arrival and tests duplicates by pointer.
  if (!FKoulu) return;
  // The sort and search comparisons are set as a pair and must describe the same order, otherwise
  // a search would look in the wrong half of a sorted list.
  FOppResurssit->SetOnSortCompare(FKoulu->SortCompare(&TVakriKoulu::CompareResurssiTyyppiCaption));
  FOppResurssit->SetOnSearchCompare(FKoulu->SearchCompare(&TVakriKoulu::CompareFindResurssiTyyppiCaption));
  FNimetytRyhmat->SetOnSortCompare(FKoulu->SortCompare(&TVakriKoulu::CompareRyhmaTyyppiCaption));
  FNimetytRyhmat->SetOnSearchCompare(FKoulu->SearchCompare(&TVakriKoulu::CompareFindRyhmaTyyppiCaption));
}

void TRyhma::ClearTempJaksot() {
  // Forgets values derived from the group's content. Anything new that is cached from students,
  // bars or course data must be reset here too, because AnnounceChange relies on this method for
  // it.
  FNykyinenCrc = 0;
  FTempJaksot.reset();
  FTempJaksotByJaksoJarj.reset();
  FTempJaksotByArvKerrat.reset();
}

void TRyhma::AnnounceChange() {
  // Must come before the base call, so that code run by the announcement finds the derived lists
  // gone and not out of date.
  ClearTempJaksot();
  TVakriBaseClass::AnnounceChange();
}

QString TRyhma::Yksikko() const {
  // The group's own unit wins; the course's is used only when the own one is empty and there is a
  // course.
  if (!FYksikko.isEmpty() || !FKurssi) return FYksikko;
  return FKurssi->Yksikko();
}

// ===========================================================================
// Students
// ===========================================================================

bool TRyhma::OppilasExists(const TVakriBaseClass* Res) const {
  if (!Res) return false;
  // Searched by pointer, first in the group's own list and then down through the sub-groups.
  // Speculative students are not looked at.
  if (FOppResurssit->IndexOf(const_cast<TVakriBaseClass*>(Res)) >= 0) return true;
  for (int i = 0; i < FNimetytRyhmat->Count(); ++i)
    if (VakriOlioAs<TRyhma>(FNimetytRyhmat.get(), i)->OppilasExists(Res)) return true;
  return false;
}

int32_t TRyhma::OppCount(bool AlsoSpekuloinnit) const {
  // With sub-groups present the own list is not counted at all; the total is the sum over the
  // sub-groups. A student in two of them counts twice: 20 and 15 students with 3 in common give
  // 35, while GetOppilaat returns 32.
  if (FNimetytRyhmat->Count() == 0)
    return FOppResurssit->Count() + (AlsoSpekuloinnit ? FSpekulointiResurssit->Count() : 0);
  int32_t n = 0;
  for (int i = 0; i < FNimetytRyhmat->Count(); ++i)
    n += VakriOlioAs<TRyhma>(FNimetytRyhmat.get(), i)->OppCount(AlsoSpekuloinnit);
  return n;
}

int32_t TRyhma::ManualOppCount(bool AlsoSpekuloinnit) const {
  // Differs from OppCount only below a sub-group: a class contributes its OppilasLkm() figure
  // instead of the number of listed students.
  if (FNimetytRyhmat->Count() == 0) return OppCount(AlsoSpekuloinnit);
  int32_t n = 0;
  for (int i = 0; i < FNimetytRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FNimetytRyhmat.get(), i);
    if (auto* l = dynamic_cast<TLuokka*>(g))
      n += l->OppilasLkm();
    else
      n += g->ManualOppCount(AlsoSpekuloinnit);
  }
  return n;
}

TOppilas* TRyhma::GetOppilas(int32_t Index) const {
  if (Index < 0) return nullptr;
  if (FNimetytRyhmat->Count() == 0) {
    if (Index < FOppResurssit->Count()) return VakriOlioAs<TOppilas>(FOppResurssit.get(), Index);
    // Speculative students follow the own ones: with 10 own students, index 10 becomes 0 and gives
    // the first speculative one. Callers that want real students only must stop at
    // OppCount(false).
    Index -= FOppResurssit->Count();
    if (Index < FSpekulointiResurssit->Count()) return VakriOlioAs<TOppilas>(FSpekulointiResurssit.get(), Index);
    return nullptr;
  }
  for (int i = 0; i < FNimetytRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FNimetytRyhmat.get(), i);
    // Finds the sub-group by using up the index: with 20 and 15 students, index 22 passes the
    // first, becomes 2 and is answered by the second. The count must leave speculative students
    // out, to match the numbering used by callers.
    const int32_t n = g->OppCount(false);
    if (Index < n) return g->GetOppilas(Index);
    Index -= n;
  }
  return nullptr;
}

TSafeTList* TRyhma::GetOppilaat() const {
  // The caller owns the new list, but not the students in it.
  auto* l = new TSafeTList();
  std::vector<TVakriBaseClass*> ehdokkaat;
  const int32_t n = OppCount(false);
  if (FNimetytRyhmat->Count() == 0) {
    // In this branch n equals the length of the own list, as OppCount(false) returns just that
    // when there are no sub-groups.
    for (int i = 0; i < n; ++i) ehdokkaat.push_back(RyhmaO(FOppResurssit->Items(i)));
  } else {
    for (int i = 0; i < FNimetytRyhmat->Count(); ++i) {
      // The recursive call returns a list that must be freed, hence the unique_ptr. The same
      // student may arrive from several sub-groups; repeats are dropped further down.
      std::unique_ptr<TSafeTList> osa(VakriOlioAs<TRyhma>(FNimetytRyhmat.get(), i)->GetOppilaat());
      for (int j = 0; j < osa->Count(); ++j) ehdokkaat.push_back(RyhmaO(osa->Items(j)));
    }
  }
  if (!FKoulu) {
    for (TVakriBaseClass* o : ehdokkaat) RyhmaLisaaJarjestyksessa(l, o);
    return l;
  }
  // The comparisons are set although the sorting is done below, so that a caller can search the
  // result or insert into it in order. The keys built here must therefore give the same order as
  // CompareResurssiTyyppiCaption.
  l->SetOnSortCompare(FKoulu->SortCompare(&TVakriKoulu::CompareResurssiTyyppiCaption));
  l->SetOnSearchCompare(FKoulu->SearchCompare(&TVakriKoulu::CompareFindResurssiTyyppiCaption));
  // The list's own order and uniqueness, with each sort text made once: the
  // comparison would lower both captions on every step.
  struct TAvain {
    int Tyyppi;
    QString Teksti;
    TVakriBaseClass* Olio;
  };
  std::vector<TAvain> avaimet;
  avaimet.reserve(ehdokkaat.size());
  for (TVakriBaseClass* o : ehdokkaat)
    avaimet.push_back({o->Tyyppi(), ResurssiTyyppiCaptionAvain(static_cast<TCustomResurssi*>(o)), o});
  auto vertaa = [](const TAvain& a, const TAvain& b) {
    if (a.Tyyppi != b.Tyyppi) return a.Tyyppi - b.Tyyppi;
    return static_cast<int>(CompareStrOrdinal(a.Teksti, b.Teksti));
  };
  // Stable, so among entries with equal keys the first candidate stays first and is the one kept
  // below.
  std::stable_sort(avaimet.begin(), avaimet.end(), [&](const TAvain& a, const TAvain& b) { return vertaa(a, b) < 0; });
  // Equal keys are neighbours after the sort, so comparing with the previous entry is enough to
  // drop repeats. Uniqueness rests on type and sort text, not on the pointer, just as in the
  // list's own sorted insert.
  for (size_t i = 0; i < avaimet.size(); ++i)
    if (i == 0 || vertaa(avaimet[i - 1], avaimet[i]) != 0) l->Add(VakriItem(avaimet[i].Olio));
  return l;
}

TVakriValintaState TRyhma::OppilaanValinta(const TOppilas* Oppilas) const {
  // Membership of the group outranks a mere choice of the course, so the order of the tests
  // matters. A null student falls through both and gives vsEiValintaa.
  if (OppilasExists(Oppilas)) return vsRyhmaValinta;
  if (Oppilas && FKurssi && FKurssi->Valinnat()->IndexOf(const_cast<TOppilas*>(Oppilas)) >= 0)
    return vsKurssiValinta;
  return vsEiValintaa;
}

// Looks at the presence of sub-groups and not at their content: a group with one sub-group that
// has no students is not empty here, although OppCount gives 0.
bool TRyhma::IsEmpty() const { return FNimetytRyhmat->Count() == 0 && FOppResurssit->Count() == 0; }

bool TRyhma::Taynna(bool HuomioiSpekulointi) const {
  // A maximum of 0 or less means no limit. With a maximum of 20, a group of 20 is full but not
  // over; Liikaa turns true only at 21.
  return FMaxOppLkm > 0 && OppCount(HuomioiSpekulointi) >= FMaxOppLkm;
}

bool TRyhma::Liikaa(bool HuomioiSpekulointi) const {
  return FMaxOppLkm > 0 && OppCount(HuomioiSpekulointi) > FMaxOppLkm;
}

int32_t TRyhma::FindResursseja(const TSafeTList* Etsittavat, int32_t minLkm) const {
  int32_t n = 0;
  const int32_t lkm = OppCount(false);
  // Stops as soon as minLkm hits are found, so the result is capped: pass 1 to learn whether there
  // is an overlap at all, or the group's size for the full count. The searched list needs its sort
  // comparison for SortItemIndex.
  for (int i = 0; i < lkm && n < minLkm; ++i)
    if (Etsittavat->SortItemIndex(VakriItem(GetOppilas(i))) >= 0) ++n;
  return n;
}

QByteArray TRyhma::OppBuf() const {
  QByteArray b;
  const int32_t lkm = OppCount(false);
  // Reserves 4 bytes for each student's index. The order is that of GetOppilas, and a student in
  // two sub-groups is written twice.
  b.reserve(lkm * 4);
  for (int i = 0; i < lkm; ++i) b += OlioIdxBuf(GetOppilas(i));
  return b;
}

bool TRyhma::Piilotettu(TVakriUserContext Context) const {
  if (Context == thVakriUser) return false;
  const int32_t lkm = OppCount(false);
  for (int i = 0; i < lkm; ++i) {
    const TOppilas* o = GetOppilas(i);
    // One visible student makes the group visible. The qualified call runs the base class's test
    // directly and bypasses any override in the student's class.
    if (o && !o->TVakriBaseClass::Piilotettu(Context)) return false;
  }
  // Also reached when the group has no students, so in any context other than thVakriUser an empty
  // group counts as hidden.
  return true;
}

void TRyhma::FindTunnisteet(TResTunnisteet& Tunnisteet) const {
  // The result replaces what the caller had in the container; nothing is appended to earlier
  // content.
  Tunnisteet.clear();
  const int32_t lkm = OppCount(false);
  for (int i = 0; i < lkm; ++i)
    if (const TOppilas* o = GetOppilas(i)) Tunnisteet.push_back(o->Tunnistus());
}

bool TRyhma::AddOppResurssi(TResurssi* Res, bool PoistaMuista, bool TarkistaPalkit) {
  // OppilasExists also looks into the sub-groups, so a student who is present through a class is
  // refused here and the sub-groups stay intact.
  if (!Res || Res->Tyyppi() != vakrityyppi::Oppilas || OppilasExists(Res)) return false;
  const bool luokka = FTyyppi == vakrityyppi::Luokka;
  // Counting and indexing ignore the own list while sub-groups exist, so a student added beside
  // them would not show. The sub-groups are first turned into a plain student list; a class keeps
  // its own.
  if (!luokka && FNimetytRyhmat->Count() > 0) PuraNimetytRyhmat();
  if (!RyhmaLisaaJarjestyksessa(FOppResurssit.get(), Res)) return false;
  // Adding to a class makes that class the student's main group, replacing any earlier one. An
  // ordinary group leaves the pointer alone.
  if (luokka) Res->SetMainRyhma(this);
  // Moves the student within the course by taking them out of its other groups. DelOppResurssi
  // returns false for groups that do not hold the student, so no test is needed first.
  if (PoistaMuista && FKurssi) {
    TSafeTList* ryhmat = FKurssi->Ryhmat();
    for (int i = 0; i < ryhmat->Count(); ++i) {
      auto* g = VakriOlioAs<TRyhma>(ryhmat, i);
      if (g != this) g->DelOppResurssi(Res);
    }
  }
  if (TarkistaPalkit) {
    auto lisaa = [Res](TRyhma* g) {
      for (int i = g->Palkit()->Count() - 1; i >= 0; --i) {
        // A placement made virtual again leaves the group's bar list.
        if (i >= g->Palkit()->Count()) continue;
        auto* p = VakriOlioAs<TPalkki>(g->Palkit(), i);
        // A bar without a list of its own stands for the whole group, so the new student attends
        // it already. Only teaching bars with an explicit list need the addition.
        if (!p->OppResurssit() || !p->IsOpetusta()) continue;
        p->AddPalkinOppilas(Res);
        RyhmaNollaaSijoitukset(p);
      }
    };
    if (luokka && FKoulu) {
      for (int i = FKoulu->Ryhmat()->Count() - 1; i >= 0; --i) {
        auto* g = VakriOlioAs<TRyhma>(FKoulu->Ryhmat(), i);
        // The bars to update belong to the groups that name this class directly as a sub-group,
        // since the class's students attend through them.
        if (g->NimetytRyhmat()->IndexOf(VakriItem(this)) >= 0) lisaa(g);
      }
    } else {
      lisaa(this);
    }
  }
  // The new student may complete a set of whole classes, in which case the list is folded back
  // into sub-groups. This undoes the split made above when nothing stands in the way.
  if (!luokka) KokoaNimetytRyhmat();
  AnnounceChange();
  return true;
}

bool TRyhma::DelOppResurssi(TResurssi* Res) {
  if (!Res || Res->Tyyppi() != vakrityyppi::Oppilas || !OppilasExists(Res)) return false;
  const bool luokka = FTyyppi == vakrityyppi::Luokka;
  if (!luokka && FNimetytRyhmat->Count() > 0) PuraNimetytRyhmat();
  // Needed after the test at the top, which also accepts students found only in a sub-group: a
  // class is not taken apart, so such a student is not in its own list.
  if (FOppResurssit->IndexOf(VakriItem(Res)) < 0) return false;
  // Repeats until the student is gone, in case the list holds the same pointer more than once.
  while (FOppResurssit->Remove(VakriItem(Res)) >= 0) {
    // A student listed in a class that is not its own keeps its own class.
    if (luokka && Res->MainRyhma() == this) Res->SetMainRyhma(nullptr);
  }
  auto poista = [Res](TRyhma* g) {
    for (int i = g->Palkit()->Count() - 1; i >= 0; --i) {
      if (i >= g->Palkit()->Count()) continue;
      auto* p = VakriOlioAs<TPalkki>(g->Palkit(), i);
      // A bar without its own list follows the group and needs no change. Unlike the addition,
      // removal does not ask whether the bar is teaching, so the student leaves every explicit
      // list.
      if (!p->OppResurssit()) continue;
      p->DelPalkinOppilas(Res);
      RyhmaNollaaSijoitukset(p);
    }
  };
  if (luokka && FKoulu) {
    for (int i = FKoulu->Ryhmat()->Count() - 1; i >= 0; --i) {
      auto* g = VakriOlioAs<TRyhma>(FKoulu->Ryhmat(), i);
      if (g->NimetytRyhmat()->IndexOf(VakriItem(this)) >= 0) poista(g);
    }
  } else {
    poista(this);
  }
  if (!luokka) KokoaNimetytRyhmat();
  AnnounceChange();
  return true;
}

// ===========================================================================
// Named sub-groups
// ===========================================================================

void TRyhma::AddNimettyRyhma(TRyhma* Nim, bool ClearOppilaat) {
  // Refuses null, the group itself and a group that already contains this one, since any of these
  // circles would make the student count recurse without end.
  if (!Nim || RyhmaSisaltaa(Nim, this)) return;
  RyhmaLisaaJarjestyksessa(FNimetytRyhmat.get(), Nim);
  // Students now come from the sub-groups. Passing false keeps the own list, but OppCount and
  // GetOppilas ignore it for as long as sub-groups exist.
  if (ClearOppilaat) FOppResurssit->Clear();
  FLuokittainen = true;
  AnnounceChange();
}

void TRyhma::AddNimetytRyhmat(const QByteArray& NimBuffer) {
  // The buffer carries either one of two command texts or a list of object indexes. Turning the
  // classwise mode on also tries at once to fold the present students into whole classes.
  if (NimBuffer == "#CLASSWISE_ON") {
    if (!Luokittainen()) {
      FLuokittainen = true;
      KokoaNimetytRyhmat();
      AnnounceChange();
    }
    return;
  }
  if (NimBuffer == "#CLASSWISE_OFF") {
    if (Luokittainen()) {
      if (FNimetytRyhmat->Count() > 0) PuraNimetytRyhmat();
      // Must follow PuraNimetytRyhmat, which sets the flag to true itself; in the opposite order
      // the mode would be left on.
      FLuokittainen = false;
      AnnounceChange();
    }
    return;
  }
  // Replaces the sub-groups. Unlike PuraNimetytRyhmat, it does not carry the old sub-groups'
  // students over into the own list.
  FNimetytRyhmat->Clear();
  if (!FKoulu) return;
  std::unique_ptr<TSafeTList> l(FKoulu->FindOliot(NimBuffer, vakrityyppi::KaikkiRyhmat));
  for (int i = 0; i < l->Count(); ++i) AddNimettyRyhma(VakriOlioAs<TRyhma>(l.get(), i), true);
}

void TRyhma::PuraNimetytRyhmat() {
  if (FNimetytRyhmat->Count() == 0) return;
  // Remembers that the group was made of sub-groups, so that KokoaNimetytRyhmat may fold it again
  // after the change.
  FLuokittainen = true;
  for (int i = 0; i < FNimetytRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FNimetytRyhmat.get(), i);
    const int32_t n = g->OppCount(false);
    // GetOppilas goes through nested levels, so the result is flat, and the insert drops repeats:
    // 20 and 15 students with 3 in common leave 32 in the own list.
    for (int j = 0; j < n; ++j)
      if (TOppilas* o = g->GetOppilas(j)) RyhmaLisaaJarjestyksessa(FOppResurssit.get(), o);
  }
  // Only now may the sub-groups go, as the loop above reads the students through them.
  FNimetytRyhmat->Clear();
  AnnounceChange();
}

void TRyhma::KokoaNimetytRyhmat() {
  // The reverse of PuraNimetytRyhmat. It does nothing unless the group is in classwise mode and
  // has students of its own.
  if (!Luokittainen() || FOppResurssit->Count() == 0) return;
  if (FTyyppi == vakrityyppi::MuuTehtava) {
    if (!FKurssi) return;
    TSafeTList* ryhmat = FKurssi->Ryhmat();
    for (int i = 0; i < ryhmat->Count(); ++i) {
      auto* g = VakriOlioAs<TRyhma>(ryhmat, i);
      // Comparing counts first avoids building and sorting a student list for groups that cannot
      // match.
      if (g == this || g->OppCount(false) != FOppResurssit->Count()) continue;
      std::unique_ptr<TSafeTList> opp(g->GetOppilaat());
      if (RyhmaSamatAlkiot(opp.get(), FOppResurssit.get())) {
        // A group of type MuuTehtava is tied to the first group of its course with exactly the
        // same students, not to classes. The loop ends here because the own list has just been
        // emptied.
        AddNimettyRyhma(g, true);
        return;
      }
    }
    return;
  }
  std::unique_ptr<TSafeTList> luokat(LkList());
  // The second test stops a class from naming itself: its students have it as their main group, so
  // it turns up in its own class list.
  if (luokat->Count() == 0 || luokat->IndexOf(this) >= 0) return;
  TSafeTList kaikki;
  if (FKoulu) {
    kaikki.SetOnSortCompare(FKoulu->SortCompare(&TVakriKoulu::CompareResurssiTyyppiCaption));
    kaikki.SetOnSearchCompare(FKoulu->SearchCompare(&TVakriKoulu::CompareFindResurssiTyyppiCaption));
  }
  for (int i = 0; i < luokat->Count(); ++i) {
    auto* l = VakriOlioAs<TRyhma>(luokat.get(), i);
    const int32_t n = l->OppCount(false);
    for (int j = 0; j < n; ++j) RyhmaLisaaJarjestyksessa(&kaikki, l->GetOppilas(j));
    // More students than the group has means that at least one class is only partly present, so
    // the remaining classes need not be read.
    if (kaikki.Count() > FOppResurssit->Count()) return;
  }
  // The classes must match the group exactly. Classes of 24 and 26 fold when all 50 students are
  // here, and stay a plain list with 49. A student without a class also prevents it, as nobody in
  // the union corresponds to them.
  if (!RyhmaSamatAlkiot(&kaikki, FOppResurssit.get())) return;
  FOppResurssit->Clear();
  // Inserts directly instead of calling AddNimettyRyhma, so that the change is announced once and
  // not for each class.
  for (int i = 0; i < luokat->Count(); ++i)
    RyhmaLisaaJarjestyksessa(FNimetytRyhmat.get(), VakriOlioAs<TRyhma>(luokat.get(), i));
  FLuokittainen = true;
  AnnounceChange();
}

bool TRyhma::NimettyRyhmaExists(const TRyhma* Nim) const {
  // Direct sub-groups only; deeper levels are not searched.
  return FNimetytRyhmat->IndexOf(const_cast<TRyhma*>(Nim)) >= 0;
}

TRyhma* TRyhma::GetNimettyRyhma(int32_t Index) const {
  if (Index < 0 || Index >= FNimetytRyhmat->Count()) return nullptr;
  return VakriOlioAs<TRyhma>(FNimetytRyhmat.get(), Index);
}

bool TRyhma::SamatNimetytRyhmat(const TRyhma* Toinen) const {
  return Toinen && RyhmaSamatAlkiot(FNimetytRyhmat.get(), Toinen->FNimetytRyhmat.get());
}

bool TRyhma::NimettynaToisessaRyhmassa() const {
  if (!FKoulu) return false;
  TSafeTList* ryhmat = FKoulu->Ryhmat();
  for (int i = 0; i < ryhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(ryhmat, i);
    // Reads all groups of the school, so avoid calling it inside another loop over groups.
    if (g != this && g->NimettyRyhmaExists(this)) return true;
  }
  return false;
}

QString TRyhma::NimettyRyhmaCaption() const {
  // Own students hide the sub-group names. Two sub-groups A and B give " (A/B)", with a leading
  // space so that the text can follow a caption directly.
  if (FNimetytRyhmat->Count() == 0 || FOppResurssit->Count() > 0) return QString();
  return Format(QStringLiteral(" (%s)"), {ListaLyhCaption(FNimetytRyhmat.get(), QStringLiteral("/"), 0)});
}

// ===========================================================================
// Classes
// ===========================================================================

TSafeTList* TRyhma::LkList() const {
  auto* l = new TSafeTList();
  // Ordered by caption and index. Without a school the classes stay in the order in which they are
  // found. The caller frees the list.
  if (FKoulu) l->SetOnSortCompare(FKoulu->SortCompare(&TVakriKoulu::CompareCaptionIdx));
  for (int i = 0; i < FNimetytRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FNimetytRyhmat.get(), i);
    // A class is taken as it is, whatever it contains; any other sub-group is opened and its own
    // classes are collected.
    if (dynamic_cast<TLuokka*>(g)) {
      RyhmaLisaaJarjestyksessa(l, g);
    } else {
      std::unique_ptr<TSafeTList> osa(g->LkList());
      for (int j = 0; j < osa->Count(); ++j) RyhmaLisaaJarjestyksessa(l, RyhmaO(osa->Items(j)));
    }
  }
  // Many students share a class: the short list is searched by pointer
  // before the sorted insert compares captions.
  for (int i = 0; i < FOppResurssit->Count(); ++i)
    if (TRyhma* m = VakriOlioAs<TResurssi>(FOppResurssit.get(), i)->MainRyhma(); m && l->IndexOf(VakriItem(m)) < 0)
      RyhmaLisaaJarjestyksessa(l, m);
  return l;
}

int32_t TRyhma::LkCount() const {
  std::unique_ptr<TSafeTList> l(LkList());
  return l->Count();
}

bool TRyhma::OnLuokkia() const {
  for (int i = 0; i < FNimetytRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FNimetytRyhmat.get(), i);
    // Stops at the first class found, which spares the list that LkCount has to build when only
    // yes or no is wanted.
    if (dynamic_cast<TLuokka*>(g) || g->OnLuokkia()) return true;
  }
  for (int i = 0; i < FOppResurssit->Count(); ++i)
    if (VakriOlioAs<TResurssi>(FOppResurssit.get(), i)->MainRyhma()) return true;
  return false;
}

TLuokka* TRyhma::SingleLuokka() const {
  std::unique_ptr<TSafeTList> l(LkList());
  // Null both for no class and for several. The cast can also give null, because a student's main
  // group is held as a TRyhma and need not be a TLuokka.
  return l->Count() == 1 ? dynamic_cast<TLuokka*>(RyhmaO(l->Items(0))) : nullptr;
}

bool TRyhma::LkExists(const TLuokka* Luokka) const {
  if (!Luokka) return false;
  // Looks in the same places as LkList, namely sub-groups, their sub-groups and the students' main
  // groups, but stops at the first hit and builds no list.
  if (NimettyRyhmaExists(Luokka)) return true;
  for (int i = 0; i < FNimetytRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FNimetytRyhmat.get(), i);
    if (!dynamic_cast<TLuokka*>(g) && g->LkExists(Luokka)) return true;
  }
  for (int i = 0; i < FOppResurssit->Count(); ++i)
    if (VakriOlioAs<TResurssi>(FOppResurssit.get(), i)->MainRyhma() == Luokka) return true;
  return false;
}

TSafeStringList* TRyhma::LkAsteList() const {
  auto* l = new TSafeStringList();
  const int32_t lkm = OppCount(false);
  for (int i = 0; i < lkm; ++i) {
    const TOppilas* o = GetOppilas(i);
    // The year comes from the student's class and not from the student's own field. Students
    // without a class, or with a class that has no year, add nothing.
    const auto* lk = o ? dynamic_cast<const TLuokka*>(o->MainRyhma()) : nullptr;
    if (lk && !lk->LkAste().isEmpty() && l->IndexOf(lk->LkAste()) < 0) l->Add(lk->LkAste());
  }
  return l;
}

int32_t TRyhma::LkAsteCount() const {
  std::unique_ptr<TSafeStringList> l(LkAsteList());
  return l->Count();
}

bool TRyhma::IsVaaranLkAsteenValintoja() const {
  // A course without a year accepts all students, so there is nothing to compare.
  if (!FKurssi || FKurssi->LkAste().isEmpty()) return false;
  std::unique_ptr<TSafeStringList> l(LkAsteList());
  for (int i = 0; i < l->Count(); ++i)
    if (l->Strings(i) != FKurssi->LkAste()) return true;
  return false;
}

// ===========================================================================
// Bars
// ===========================================================================

TPalkki* TRyhma::CreatePalkki() {
  if (!FKoulu) return nullptr;
  // The school creates the bar for this group; without a school the method returns null, so
  // callers must test the result.
  TPalkki* p = FKoulu->CreatePalkki(this);
  if (FKurssi) {
    p->SetIsLahiopetus(FKurssi->LahiopetusKaytossa());
    // Depends on the line above: the bar is asked for the flag just set, and that decides whether
    // the contact-teaching amount or the full amount of the course is used.
    p->SetVvt(p->IsLahiopetus() ? FKurssi->Lahiopetus() : FKurssi->Vvt());
  }
  // Comes after the course block because it overrules the contact-teaching flag. The amount taken
  // from the course stays as it was set.
  if (FTyyppi == vakrityyppi::MuuTehtava) {
    p->SetTyyppi(vakrityyppi::MuuTyoPalkki);
    p->SetIsLahiopetus(true);
    p->SetPalkinTAMoodi(FKoulu->TAMoodiMuuTyo());
  }
  return p;
}

TPalkki* TRyhma::GetFirstPalkki() {
  // The position is kept in the group itself, so only one walk can be under way at a time: a
  // nested loop that calls GetFirstPalkki on the same group restarts the outer one.
  FPalkkiKursori = 0;
  return FPalkit->Count() > 0 ? VakriOlioAs<TPalkki>(FPalkit.get(), 0) : nullptr;
}

TPalkki* TRyhma::GetNextPalkki() {
  ++FPalkkiKursori;
  return FPalkkiKursori < FPalkit->Count() ? VakriOlioAs<TPalkki>(FPalkit.get(), FPalkkiKursori) : nullptr;
}

TPalkki* TRyhma::GetJaksonPalkki(const TJakso* Jakso) const {
  TPalkki* yksin = nullptr;
  TPalkki* eka = nullptr;
  for (int i = 0; i < FPalkit->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    if (p->Jakso() != Jakso) continue;
    if (!eka) eka = p;
    if (!p->KetjuPrev && !p->KetjuNext) {
      // A bar outside any chain with a negative amount wins at once. Failing that, the last
      // unchained bar of the period is taken, and after that the head of the chain of the first
      // bar found.
      if (MurtoIsNegative(p->Vvt())) return p;
      yksin = p;
    }
  }
  if (yksin) return yksin;
  return eka ? eka->FirstPalkki() : nullptr;
}

void TRyhma::PoistaPalkki(TPalkki* Palkki) {
  // Takes the bar off the list without freeing it, and announces nothing when the bar was not
  // there.
  if (FPalkit->Remove(VakriItem(Palkki)) >= 0) AnnounceChange();
}

bool TRyhma::IsLasnaolioita() const {
  for (int i = 0; i < FPalkit->Count(); ++i) {
    const TSafeTList* l = VakriOlioAs<TPalkki>(FPalkit.get(), i)->OppResurssit();
    // A missing list means that the whole group attends, so it counts as attendance even if the
    // group has no students. A list that exists but is empty does not count.
    if (!l || l->Count() > 0) return true;
  }
  return false;
}

TSafeTList* TRyhma::GetLasnaolijat() const {
  auto* tulos = new TSafeTList();
  const int32_t kaikki = OppCount(false);
  // Once the result is as long as the group's count, further bars cannot add anyone, so the loop
  // ends early.
  for (int i = 0; i < FPalkit->Count() && tulos->Count() < kaikki; ++i) {
    const TSafeTList* l = VakriOlioAs<TPalkki>(FPalkit.get(), i)->OppResurssit();
    if (!l) {
      std::unique_ptr<TSafeTList> opp(GetOppilaat());
      // The whole group attends this bar, so the names gathered so far are replaced by the full
      // list and not merged with it.
      tulos->Clear();
      for (int j = 0; j < opp->Count(); ++j) tulos->Add(opp->Items(j));
    } else {
      for (int j = 0; j < l->Count(); ++j)
        if (tulos->IndexOf(l->Items(j)) < 0) tulos->Add(l->Items(j));
    }
  }
  return tulos;
}

// ===========================================================================
// Identity and copies
// ===========================================================================

bool TRyhma::IsIdenttinen(const TRyhma* Toinen) const {
  // Cheap tests come first: course, abbreviation and group identifier must agree before any
  // students are compared.
  if (!Toinen || Toinen->FKurssi != FKurssi || Toinen->FLyhenne != FLyhenne ||
      Toinen->RyhmaTunnus() != RyhmaTunnus())
    return false;
  const int32_t lkm = OppCount(false);
  if (Toinen->OppCount(false) != lkm) return false;
  // Two groups without students would match trivially, so their sub-groups must agree instead.
  if (lkm == 0) return SamatNimetytRyhmat(Toinen);
  for (int i = 0; i < lkm; ++i)
    if (GetOppilas(i) != Toinen->GetOppilas(i)) return false;
  return true;
}

TRyhma* TRyhma::Kloonaa() {
  if (!FKoulu) return nullptr;
  // The copy gets the basic data only. Students, sub-groups and bars are left out; CopyResurssit
  // is the separate step for students.
  TRyhma* g = FKoulu->CreateRyhma(FTyyppi, FKurssi, FLyhenne, QString());
  g->CopyPerusTiedot(this);
  return g;
}

void TRyhma::CopyPerusTiedot(const TRyhma* Toinen) {
  FRyhmaTunnus = Toinen->FRyhmaTunnus;
  FMaxOppLkm = Toinen->FMaxOppLkm;
  FLkAste = Toinen->FLkAste;
  FLukittuMuutKoulut = Toinen->FLukittuMuutKoulut;
  FLukittuOppilailta = Toinen->FLukittuOppilailta;
  FIsReunatunti = Toinen->FIsReunatunti;
  // Read through the getter, where the other lines copy the raw fields, so the copy stores as its
  // own whatever the getter answers.
  FKurssiTyyppi = Toinen->KurssiTyyppi();
  FKustannusPaikka = Toinen->FKustannusPaikka;
  FLaskutunniste1 = Toinen->FLaskutunniste1;
  FLaskutunniste2 = Toinen->FLaskutunniste2;
  FLaskutunniste3 = Toinen->FLaskutunniste3;
  FTiliNumero = Toinen->FTiliNumero;
  FVoimassaoloAlk = Toinen->FVoimassaoloAlk;
  FVoimassaoloLop = Toinen->FVoimassaoloLop;
  FVastuuOpettaja = Toinen->FVastuuOpettaja;
}

void TRyhma::CopyResurssit(const TRyhma* Toinen) {
  // Copies the own list alone. Unlike AddOppResurssi, it changes no main group or bar, leaves
  // sub-groups out and announces nothing.
  for (int i = 0; i < Toinen->FOppResurssit->Count(); ++i)
    RyhmaLisaaJarjestyksessa(FOppResurssit.get(), RyhmaO(Toinen->FOppResurssit->Items(i)));
}

void TRyhma::CopyArviointiTiedot(const TRyhma* Toinen) {
  // A card number already present is kept, along with its checksum; copying happens only into a
  // group whose number is still 0.
  if (FArvKirjaKortti != 0) return;
  FArvKirjaKortti = Toinen->FArvKirjaKortti;
  FSelkarCrc = Toinen->FSelkarCrc;
  FNykyinenCrc = 0;
}

QString TRyhma::BuildGlobTunniste() const {
  const QString tiedosto = FKoulu ? FKoulu->TiedostoLower() : QString();
  // Index 12 with the caption MA1 in the file name abc gives "abc/12/MA1##". Without a school the
  // text begins with the slash.
  return tiedosto + QLatin1Char('/') + QString::number(FIdx) + QLatin1Char('/') + Caption() + QStringLiteral("##");
}

bool TRyhma::IsVoimassaoleva(int32_t Pvm) const {
  // No date asked means valid. A bound of 0 or less is open, and both ends are included: for 100
  // to 200, day 200 is valid and day 201 is not.
  if (Pvm <= 0) return true;
  if (FVoimassaoloAlk > 0 && Pvm < FVoimassaoloAlk) return false;
  if (FVoimassaoloLop > 0 && Pvm > FVoimassaoloLop) return false;
  return true;
}

QByteArray TRyhma::MuuTyoCrcBuf() const {
  // Builds the plain key text that FindMuuTyoRyhma compares byte by byte, so the order of the
  // parts must not change on one side only. Captions are part of the key: renaming a teacher,
  // student or course gives another key.
  QByteArray b = StrToRaw(FLyhenne);
  b += MurtoToRaw(RyhmanKesto(rkmToteutunut));
  if (FKurssi) b += StrToRaw(FKurssi->Caption());
  if (FProjekti) b += StrToRaw(FProjekti->Caption());
  if (TKurssiTyyppi* kt = KurssiTyyppi()) b += StrToRaw(kt->Caption());
  // The temporary list lives until the end of this statement, long enough for the raw pointer
  // passed to ListaCaption.
  b += StrToRaw(ListaCaption(ResListKaikkiPalkit(vakrityyppi::Opettaja, nullptr).get(), QStringLiteral("/"), 0));
  std::unique_ptr<TSafeTList> opp(GetOppilaat());
  b += StrToRaw(ListaCaption(opp.get(), QStringLiteral("/"), 0));
  return b;
}

// ===========================================================================
// School: group finds
// ===========================================================================

TRyhma* TVakriKoulu::FindMuuTyoRyhma(const QByteArray& Avain) const {
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
    // The type is tested first, because building the key collects teachers and students for every
    // group it is asked of.
    if (g->Tyyppi() == vakrityyppi::MuuTehtava && g->MuuTyoCrcBuf() == Avain) return g;
  }
  return nullptr;
}

TRyhma* TVakriKoulu::FindIdenttinenRyhma(const TRyhma* Ryhma) const {
  if (!Ryhma) return nullptr;
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
    // The group itself is skipped, since it would always match, and so are groups that are not
    // active. The first match in the school's order is returned.
    if (g != Ryhma && g->Deleted() == dsAktiivinen && g->IsIdenttinen(Ryhma)) return g;
  }
  return nullptr;
}

int32_t TVakriKoulu::CompareRyhmaNimettyTyyppiCaption(void* Item1, void* Item2) const {
  // Only the same object compares as equal, so a unique list ordered this way keeps two groups
  // whose type and captions agree.
  if (Item1 == Item2) return 0;
  const auto* g1 = static_cast<const TRyhma*>(RyhmaO(Item1));
  const auto* g2 = static_cast<const TRyhma*>(RyhmaO(Item2));
  if (const int32_t r = g1->Tyyppi() - g2->Tyyppi()) return r;
  if (const int32_t r = CompareStrOrdinal(LowerStr(g1->Caption()), LowerStr(g2->Caption()))) return r;
  if (const int32_t r =
          CompareStrOrdinal(LowerStr(g1->NimettyRyhmaCaption()), LowerStr(g2->NimettyRyhmaCaption())))
    return r;
  if (g1->Idx() != g2->Idx()) return g1->Idx() < g2->Idx() ? -1 : 1;
  return 1;
}

void TVakriKoulu::ImportPalkinOppilaat(TPalkki* Palkki, const QByteArray& IdxString, const QString& Optiot) {
  TRyhma* g = Palkki ? Palkki->Ryhma() : nullptr;
  if (!g) return;
  // The letters work independently: R adds the imported students to the group, D removes group
  // students who attend no bar, and K has an effect only together with D.
  const bool lisaa = Optiot.contains(QLatin1Char('R'));
  const bool poista = Optiot.contains(QLatin1Char('D'));
  const bool valinta = Optiot.contains(QLatin1Char('K'));
  const bool lukittu = g->Lukittu();
  std::unique_ptr<TSafeTList> l(FindOliot(IdxString, 0));
  if (lukittu)
    for (int i = l->Count() - 1; i >= 0; --i)
      if (!g->OppilasExists(RyhmaO(l->Items(i)))) l->Delete(i);
  if (lisaa && !lukittu)
    for (int i = l->Count() - 1; i >= 0; --i)
      if (auto* r = dynamic_cast<TResurssi*>(RyhmaO(l->Items(i)))) g->AddOppResurssi(r, false, true);
  Palkki->AddPalkinOppilaat(l.get());
  if (!poista || lukittu) return;
  // Works on a copy of the student list, because DelOppResurssi changes the group's own list and
  // may split or fold its sub-groups during the loop.
  std::unique_ptr<TSafeTList> opp(g->GetOppilaat());
  for (int i = 0; i < opp->Count(); ++i) {
    auto* s = VakriOlioAs<TResurssi>(opp.get(), i);
    bool lasna = false;
    for (int j = 0; j < g->Palkit()->Count() && !lasna; ++j) {
      const TSafeTList* omat = VakriOlioAs<TPalkki>(g->Palkit(), j)->OppResurssit();
      // A student counts as attending if any bar of the group has no list of its own or names the
      // student; the search ends at the first such bar.
      lasna = !omat || omat->IndexOf(VakriItem(s)) >= 0;
    }
    if (lasna) continue;
    g->DelOppResurssi(s);
    TKurssi* k = g->Kurssi();
    // Runs after the removal, so OppilaanRyhma no longer finds this group. A student left without
    // a group in the course is kept as a course choice, unless the choice is already recorded.
    if (valinta && k && !k->OppilaanRyhma(static_cast<TOppilas*>(s)) && k->Valinnat()->IndexOf(VakriItem(s)) < 0)
      k->AddOppValinta(s);
  }
}
