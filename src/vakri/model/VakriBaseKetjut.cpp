// Bar chains: detaching bars, splitting hours and students off, joining
// chains under the double-booking rules, merging similar bars, reordering.
#include <QString>
#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "vakri/model/VakriBase.h"

namespace {
// Marker for ErotaOppilaat: a group code equal to it leaves the cloned group's own code unchanged.
// Callers compare by value, so the text itself is part of the contract.
const QString& KetjuSama() {
  static const QString s = QStringLiteral("SAMA");
  return s;
}

// Walks forward only, so callers pass the head to get the whole chain. The result is a snapshot: a
// loop over it goes on correctly while the bars are being relinked or detached.
std::vector<TPalkki*> KetjuBarit(TPalkki* Head) {
  std::vector<TPalkki*> r;
  for (TPalkki* p = Head; p; p = p->KetjuNext) r.push_back(p);
  return r;
}

// Links the bars in the order given; the first becomes a head.
void KetjuLinkita(const std::vector<TPalkki*>& Barit) {
  for (size_t i = 0; i < Barit.size(); ++i) {
    Barit[i]->KetjuPrev = i > 0 ? Barit[i - 1] : nullptr;
    Barit[i]->KetjuNext = i + 1 < Barit.size() ? Barit[i + 1] : nullptr;
  }
}

// Takes a bar out of its chain: the neighbours are linked to each other.
void KetjuIrrota(TPalkki* p) {
  // Both neighbours are read before the links are cleared, and the change notices wait until every
  // link is in place, so a listener sees a closed chain.
  TPalkki* prev = p->KetjuPrev;
  TPalkki* next = p->KetjuNext;
  if (prev) prev->KetjuNext = next;
  if (next) next->KetjuPrev = prev;
  p->KetjuPrev = nullptr;
  p->KetjuNext = nullptr;
  if (prev) prev->AnnounceChange();
  if (next) next->AnnounceChange();
}

// Eka is a reference because an empty chain starts with Uusi itself. Otherwise Uusi goes after the
// last bar; its own KetjuNext is left alone, so bars behind it would follow along.
void KetjuLiitaPeraan(TPalkki*& Eka, TPalkki* Uusi) {
  if (!Eka) {
    Eka = Uusi;
    return;
  }
  TPalkki* vika = Eka->LastPalkki();
  vika->KetjuNext = Uusi;
  Uusi->KetjuPrev = vika;
}


bool KetjuRyhmanOppilas(const TRyhma* g, const TVakriBaseClass* o) { return g && g->OppilasExists(o); }
}  // namespace

// Detaches one bar and returns the head of what remains. Two results need telling apart:
// Erotettava itself means it was alone and nothing remains, nullptr means it was missing or not in
// this chain and nothing changed.
TPalkki* TPalkki::Erota(TPalkki* Erotettava) {
  if (!Erotettava || !SamassaKetjussa(Erotettava)) return nullptr;
  TPalkki* vanhaHead = FirstPalkki();
  // Kept before clearing, because when the head leaves, its successor takes over the tray name and
  // lead number. A bar leaving from further back has just its own two fields cleared.
  const QString nimi = Erotettava->FTarjotinNimi;
  const QString johto = Erotettava->FJohtoNumero;
  Erotettava->FTarjotinNimi.clear();
  Erotettava->FJohtoNumero.clear();
  TPalkki* uusiHead = vanhaHead;
  // A leaving head first changes places with its successor: A-B-C becomes B-A-C, and A is then
  // taken out like an inner bar, leaving B-C. The virtual link moves to B while A is still in the
  // chain.
  if (Erotettava == vanhaHead && vanhaHead->KetjuNext) {
    TPalkki* f = vanhaHead->KetjuNext;
    vanhaHead->KetjuNext = f->KetjuNext;
    if (f->KetjuNext) f->KetjuNext->KetjuPrev = vanhaHead;
    f->KetjuNext = vanhaHead;
    vanhaHead->KetjuPrev = f;
    f->KetjuPrev = nullptr;
    f->FTarjotinNimi = nimi;
    f->FJohtoNumero = johto;
    f->AnnounceChange();
    vanhaHead->VaihdaVirtualLink(f, false, false);
    uusiHead = f;
  }
  // After the swap above a former head has a KetjuPrev, so just a bar that was alone from the
  // start gets here.
  if (!Erotettava->KetjuPrev && !Erotettava->KetjuNext) {
    Erotettava->VaihdaVirtualLink(nullptr, false, false);
    Erotettava->HuomioiTarjotinSijoitukset(false);
    return Erotettava;
  }
  // The detached bar gets its hours from the remaining head, and the placement data too if that
  // head is a placement. The remaining chain recounts its placements last, once the bar is out.
  Erotettava->NollaaTarjotinSijoitukset(true);
  Erotettava->FVvt = uusiHead->TarjotinVvt(false);
  KetjuIrrota(Erotettava);
  if (uusiHead->IsSijoitus()) Erotettava->CopySijoitusTiedot(uusiHead);
  Erotettava->AnnounceChange();
  uusiHead->HuomioiTarjotinSijoitukset(false);
  return uusiHead;
}

// Splits hours off the whole chain: with 5 unplaced hours and EroVvt 2, each bar with a group
// drops by 2 and gets a counterpart of 2 hours in a new parallel chain. Asking for exactly the
// unplaced amount makes no new bars and returns this, which need not be the head; asking for more
// returns nullptr with nothing changed.
TPalkki* TPalkki::ErotaAikaa(TMurtoLuku EroVvt) {
  const TMurtoLuku v = SijoittamattaVvt();
  if (MurtoGreater(EroVvt, v)) return nullptr;
  if (MurtoEquals(EroVvt, v)) return this;
  TPalkki* eka = nullptr;
  TPalkki* edellinen = nullptr;
  for (TPalkki* s = FirstPalkki(); s; s = s->KetjuNext) {
    // A bar without a group has no group to make its counterpart in.
    if (!s->FRyhma) continue;
    TPalkki* b = s->FRyhma->CreatePalkki();
    if (!b) continue;
    if (edellinen) {
      edellinen->KetjuNext = b;
      b->KetjuPrev = edellinen;
    } else {
      eka = b;
    }
    b->FVvt = EroVvt;
    s->FVvt = MurtoSub(s->FVvt, EroVvt);
    // The copy calls run after the new bar is linked and has its hours, and the change notices
    // come after both bars hold their final hours.
    b->CopyPerusTiedot(s);
    b->CopyEditoriTiedot(s);
    b->CopyPalkinOppilaat(s);
    b->CopyPalkinResurssienTiedot(s);
    s->AnnounceChange();
    b->AnnounceChange();
    edellinen = b;
  }
  return eka;
}

// Takes Lkm consecutive bars starting from Erotettava, at least one even for Lkm 0, and stops at
// the chain's end. The bars are listed first because ErotaMonta cuts the KetjuNext links this loop
// follows.
TPalkki* TPalkki::ErotaLkm(TPalkki* Erotettava, int32_t Lkm) {
  if (!Erotettava || !SamassaKetjussa(Erotettava)) return nullptr;
  TSafeTList lista;
  TPalkki* p = Erotettava;
  for (int32_t i = 0; p && i < std::max(Lkm, 1); ++i, p = p->KetjuNext) lista.Add(VakriItem(p));
  return ErotaMonta(&lista);
}

// Detaches the listed bars one by one, then joins them to each other into a new chain and returns
// its head. Nothing detached gives nullptr.
TPalkki* TPalkki::ErotaMonta(const TSafeTList* Erotettavat) {
  if (!Erotettavat) return nullptr;
  std::vector<TPalkki*> irti;
  TPalkki* jaljella = FirstPalkki();
  for (int i = 0; i < Erotettavat->Count() && jaljella; ++i) {
    auto* e = VakriOlioAs<TPalkki>(Erotettavat, i);
    // The call goes through the remaining chain's head, since this bar may itself be among those
    // already detached. When Erota returns the bar itself, nothing remains and the loop ends; a
    // failure also ends it, but the bars detached so far are still joined below.
    TPalkki* r = jaljella->Erota(e);
    if (!r) break;
    irti.push_back(e);
    jaljella = r == e ? nullptr : r;
  }
  TPalkki* tulos = nullptr;
  for (TPalkki* e : irti) {
    if (!tulos) {
      tulos = e;
      continue;
    }
    if (TPalkki* r = tulos->Yhdista(e, SalliKaikkiTuplat, nullptr, true)) tulos = r;
  }
  AnnounceChange();
  return tulos ? tulos->FirstPalkki() : nullptr;
}

// Joins by adding hours instead of bars: a 2-hour chain that takes in an identical 3-hour one has
// 5 hours on each of its bars. The other chain's hours are read from its head before that is
// freed.
TPalkki* TPalkki::YhdistaIdenttinenPalkki(TPalkki* Yhdistettava) {
  TPalkki* muu = Yhdistettava->FirstPalkki();
  const TMurtoLuku lisa = muu->FVvt;
  for (TPalkki* p = FirstPalkki(); p; p = p->KetjuNext) {
    p->FVvt = MurtoAdd(p->FVvt, lisa);
    p->AnnounceChange();
  }
  muu->RemoveVirtualLink();
  muu->Vapauta();
  return this;
}

// Joins the other chain to this one and returns the joined head, or nullptr when the join is
// refused. EiTuplia refuses shared other resources and splits shared students off; SalliOppTuplat
// does just the first, SalliMuutTuplat just the second, and SalliKaikkiTuplat neither. Hours
// beyond the common amount stay behind in their own chain.
TPalkki* TPalkki::Yhdista(TPalkki* Yhdistettava, TSalliTuplat TuplaSaanto, TPalkki* YhdKohta, bool YhdistaIdenttinen) {
  TPalkki* head = FirstPalkki();
  if (!Yhdistettava || TuplaSaanto == Peruuta || !FKoulu) return nullptr;
  TPalkki* muu = Yhdistettava->FirstPalkki();
  if (muu == head) return nullptr;
  // Runs on each return from here on, refusals included, so the placements are recounted however
  // the join ends. It starts with this bar and is pointed at the joined head just before the
  // successful return; a deleted bar is skipped.
  struct Paivitys {
    TPalkki* P;
    ~Paivitys() {
      if (P && P->Deleted() == dsAktiivinen) P->FirstPalkki()->HuomioiTarjotinSijoitukset(false);
    }
  } paivitys{this};
  if (YhdistaIdenttinen && head->IdenttinenPalkki(muu)) return YhdistaIdenttinenPalkki(muu);
  if ((TuplaSaanto == EiTuplia || TuplaSaanto == SalliOppTuplat) && TuplaMuitaResursseja(muu) > 0) return nullptr;
  // Two placements join whole and must have equal hours. Otherwise the smaller unplaced amount is
  // joined: with 3 and 2 hours the common part is 2, and the first chain keeps 1 hour outside the
  // join.
  const bool kokonaan = head->IsSijoitus() && muu->IsSijoitus();
  TMurtoLuku tunnit = MurtoZero();
  if (kokonaan) {
    if (!MurtoEquals(head->FVvt, muu->FVvt)) return nullptr;
    tunnit = head->FVvt;
  } else {
    const TMurtoLuku a = head->SijoittamattaVvt();
    const TMurtoLuku b = muu->SijoittamattaVvt();
    tunnit = MurtoLess(a, b) ? a : b;
    if (!MurtoIsPositive(tunnit)) return nullptr;
  }
  // The position is turned into a zero-based index before any splitting, because ErotaAikaa may
  // replace the bars with new ones and YhdKohta would then not be in the joined chain. With the
  // third bar as target, kohta is 2 and the joined bars land in front of it; -1 leaves them at the
  // end.
  int32_t kohta = -1;
  if (YhdKohta) {
    int32_t n = 0;
    for (TPalkki* p = head; p; p = p->KetjuNext, ++n)
      if (p == YhdKohta) kohta = n;
    if (kohta < 0) return nullptr;
  }
  if (TuplaSaanto == EiTuplia || TuplaSaanto == SalliMuutTuplat) {
    std::unique_ptr<TSafeTList> jaetut = TuplaOppValinnat(muu, false);
    if (jaetut->Count() > 0) {
      // If the other chain's students are all shared, nothing would be left to join: 5 shared of 5
      // is refused, while 2 of 5 splits those two off. This check precedes the split, so a refusal
      // here leaves both chains as they were.
      if (jaetut->Count() >= muu->PalkinOppResurssitCount(false, nullptr)) return nullptr;
      // Listed before the split, since muu may itself be a bar that moves away with the shared
      // students.
      const std::vector<TPalkki*> ennen = KetjuBarit(muu);
      TPalkki* erotettu = muu->ErotaOppilaat(jaetut.get(), KetjuSama(), KetjuSama(), false);
      // The other chain goes on from a bar that kept its students.
      muu = nullptr;
      for (TPalkki* p : ennen)
        if (p->Deleted() == dsAktiivinen && (!erotettu || !p->SamassaKetjussa(erotettu))) {
          muu = p->FirstPalkki();
          break;
        }
      if (!muu) return nullptr;
      // The shared students' hours join a chain like theirs where one waits.
      if (erotettu && erotettu->Deleted() == dsAktiivinen) FKoulu->YhdistaSamanlaiseen(erotettu);
      // The hours are read again after the split and may only lower the common amount; two
      // placements keep the equal hours checked earlier.
      const TMurtoLuku b = muu->SijoittamattaVvt();
      if (!kokonaan && MurtoLess(b, tunnit)) tunnit = b;
    }
  }
  // Both trays are remembered here because the other side's bars get this side's tray further
  // down, yet its old tray must still be put in order at the end.
  TTarjotin* omaTarjotin = head->FTarjotin;
  TTarjotin* muuTarjotin = muu->FTarjotin;
  // The other chain's placements give their hours back before either chain
  // is split, so its part below is always there to take.
  muu->VapautaTarjSijoitukset();
  if (!kokonaan) {
    const TMurtoLuku b = muu->SijoittamattaVvt();
    if (MurtoLess(b, tunnit)) tunnit = b;
    if (!MurtoIsPositive(tunnit)) return nullptr;
  }
  TPalkki* osa1 = kokonaan ? head : head->ErotaAikaa(tunnit);
  if (!osa1) return nullptr;
  TPalkki* osa2 = kokonaan ? muu : muu->ErotaAikaa(tunnit);
  if (!osa2) return nullptr;
  osa2 = osa2->FirstPalkki();
  // Counted while osa2 is still a chain of its own, so the later move takes just the bars that
  // came from the other side.
  const int32_t lkm = osa2->KetjuPituus();
  TPalkki* vika = osa1->LastPalkki();
  vika->KetjuNext = osa2;
  osa2->KetjuPrev = vika;
  // The old head is now an inner bar, and the tray name and lead number belong to the head of the
  // joined chain.
  osa2->FTarjotinNimi.clear();
  osa2->FJohtoNumero.clear();
  for (TPalkki* p = osa2; p; p = p->KetjuNext) {
    p->SetTarjotin(vika->FTarjotin);
    p->AnnounceChange();
  }
  TPalkki* yhdistetty = osa1->FirstPalkki();
  if (kohta >= 0) yhdistetty->SiirraPalkissa(osa2, kohta, lkm);
  yhdistetty = yhdistetty->FirstPalkki();
  yhdistetty->AddTarjotin(omaTarjotin, false);
  // In a tray the lead numbers follow; outside one similar bars become one.
  if (omaTarjotin)
    FKoulu->UudelleenJarjestaTarjotinPalkit(omaTarjotin, nullptr);
  else
    yhdistetty->YhdistaSamatRyhmat();
  if (muuTarjotin && muuTarjotin != omaTarjotin) FKoulu->UudelleenJarjestaTarjotinPalkit(muuTarjotin, nullptr);
  yhdistetty = yhdistetty->FirstPalkki();
  yhdistetty->AnnounceChange();
  // Merging similar bars may have freed either of these, so their state is checked before they
  // announce anything.
  if (vika->Deleted() == dsAktiivinen) vika->AnnounceChange();
  if (muu->Deleted() == dsAktiivinen) muu->AnnounceChange();
  paivitys.P = yhdistetty;
  return yhdistetty;
}

// Moves Lkm bars starting from Siirrettava. Kohta is counted in the chain without the moved bars:
// in A-B-C-D, moving two bars from A to position 1 leaves C-D and gives C-A-B-D. Too large an Lkm
// stops at the chain's end, and Kohta is clamped to the remaining length.
void TPalkki::SiirraPalkissa(TPalkki* Siirrettava, int32_t Kohta, int32_t Lkm) {
  std::vector<TPalkki*> barit = KetjuBarit(FirstPalkki());
  auto alku = std::find(barit.begin(), barit.end(), Siirrettava);
  if (alku == barit.end() || Lkm <= 0) return;
  auto loppu = alku + std::min<std::ptrdiff_t>(Lkm, barit.end() - alku);
  std::vector<TPalkki*> siirretyt(alku, loppu);
  barit.erase(alku, loppu);
  const size_t kohta = static_cast<size_t>(std::clamp<int32_t>(Kohta, 0, static_cast<int32_t>(barit.size())));
  barit.insert(barit.begin() + static_cast<std::ptrdiff_t>(kohta), siirretyt.begin(), siirretyt.end());
  // Has to be read before relinking; afterwards FirstPalkki gives the new head, and the change of
  // head would go unnoticed.
  TPalkki* vanhaHead = FirstPalkki();
  KetjuLinkita(barit);
  for (TPalkki* p : barit) p->AnnounceChange();
  TPalkki* uusiHead = barit.front();
  if (uusiHead != vanhaHead) {
    // A chain's hours, tray name and lead number are read from its head, so a new head takes them
    // over. The old head's texts are cleared later, after this copy and after the link change.
    uusiHead->FVvt = vanhaHead->FVvt;
    uusiHead->FTarjotinNimi = vanhaHead->FTarjotinNimi;
    uusiHead->FJohtoNumero = vanhaHead->FJohtoNumero;
  }
  // Also under the same head: real placements are rebuilt to the new order.
  vanhaHead->VaihdaVirtualLink(uusiHead, false, false);
  if (uusiHead != vanhaHead) {
    vanhaHead->FTarjotinNimi.clear();
    vanhaHead->FJohtoNumero.clear();
    vanhaHead->AnnounceChange();
  }
  uusiHead->AnnounceChange();
}

// ---------------------------------------------------------------------------
// Double bookings of a planned join
// ---------------------------------------------------------------------------

std::unique_ptr<TSafeTList> TPalkki::TuplaOppValinnat(TPalkki* Yhdistettava, bool Single) {
  auto tulos = std::make_unique<TSafeTList>();
  if (!Yhdistettava) return tulos;
  std::unique_ptr<TSafeTList> omat = FirstPalkki()->PalkinOppResurssit(false, nullptr);
  std::unique_ptr<TSafeTList> muut = Yhdistettava->PalkinOppResurssit(Single, nullptr);
  std::unordered_set<const void*> s;
  for (int i = 0; i < omat->Count(); ++i) s.insert(omat->Items(i));
  for (int i = 0; i < muut->Count(); ++i)
    if (s.count(muut->Items(i)) && tulos->IndexOf(muut->Items(i)) < 0) tulos->Add(muut->Items(i));
  return tulos;
}

int32_t TPalkki::TuplaOppValintoja(TPalkki* Yhdistettava) { return TuplaOppValinnat(Yhdistettava, false)->Count(); }

// Resources other than student choices that both sides use, each listed once however many bars
// share it, so Count gives distinct clashes. The list is sorted when FKoulu exists.
std::unique_ptr<TSafeTList> TPalkki::TuplaMuutResurssit(TPalkki* Yhdistettava, bool Single) {
  auto tulos = std::make_unique<TSafeTList>();
  if (FKoulu) {
    tulos->SetOnSortCompare(FKoulu->SortCompare(&TVakriKoulu::CompareResurssiTyyppiTunnistus));
  }
  if (!Yhdistettava) return tulos;
  TPalkki* head = FirstPalkki();
  std::vector<TPalkki*> omat = KetjuBarit(head);
  // The chains holding this head's placements count as its own bars, so a resource reserved just
  // in a placement also clashes.
  for (int i = 0; i < head->TarjSijoituksetCount(); ++i)
    for (TPalkki* p = VakriOlioAs<TPalkki>(head->FTarjSijoitukset.get(), i)->FirstPalkki(); p; p = p->KetjuNext)
      omat.push_back(p);
  const bool muuTarjottimessa = Yhdistettava->IsTarjottimessa();
  // Every type counts: a reservation's students are among these too.
  auto muutResurssit = [](const TPalkki* p) {
    std::vector<void*> r;
    for (int i = 0; i < p->MuutResurssit()->Count(); ++i) r.push_back(p->MuutResurssit()->Items(i));
    return r;
  };
  for (TPalkki* y = Single ? Yhdistettava : Yhdistettava->FirstPalkki(); y; y = Single ? nullptr : y->KetjuNext) {
    const std::vector<void*> yr = muutResurssit(y);
    for (TPalkki* t : omat) {
      const std::vector<void*> tr = muutResurssit(t);
      std::vector<void*> yhteiset;
      for (void* o : tr)
        if (std::find(yr.begin(), yr.end(), o) != yr.end()) yhteiset.push_back(o);
      if (yhteiset.empty()) continue;
      // Fully equal bars outside trays are the same teaching, not a clash.
      if (yhteiset.size() == tr.size() && !t->IsTarjottimessa() && !muuTarjottimessa && y->SamanlainenPalkkiPala(t))
        continue;
      for (void* o : yhteiset)
        if (tulos->IndexOf(o) < 0) {
          if (tulos->OnSortCompare())
            tulos->SortAdd(o);
          else
            tulos->Add(o);
        }
    }
  }
  return tulos;
}

int32_t TPalkki::TuplaMuitaResursseja(TPalkki* Yhdistettava) { return TuplaMuutResurssit(Yhdistettava, false)->Count(); }

int32_t TPalkki::TuplaResursseja(TPalkki* Yhdistettava, bool Single) {
  return TuplaOppValinnat(Yhdistettava, Single)->Count() + TuplaMuutResurssit(Yhdistettava, Single)->Count();
}

// Counts students class by class, over this side's classes and the main classes of the other
// side's students. If 2 of a class of 10 are on both sides, 1 on neither, 3 only here and 4 only
// there, the results are Tuplia 2, Vapaana 1 and Sopii 3; the last 4 go into no count. The outputs
// are zeroed even without a bar to compare.
void TPalkki::LaskeTuplatVapaatSopivat(TPalkki* Yhdistettava, int32_t& Tuplia, int32_t& Vapaana, int32_t& Sopii,
                                       bool Single) {
  Tuplia = 0;
  Vapaana = 0;
  Sopii = 0;
  if (!Yhdistettava) return;
  std::vector<const TRyhma*> luokat;
  auto lisaaLuokka = [&luokat](const TRyhma* l) {
    // A class is taken in once, or its students would be counted again for each classmate found on
    // the other side.
    if (l && std::find(luokat.begin(), luokat.end(), l) == luokat.end()) luokat.push_back(l);
  };
  std::unique_ptr<TSafeTList> omatLuokat = LkList(false);
  for (int i = 0; i < omatLuokat->Count(); ++i)
    lisaaLuokka(static_cast<const TRyhma*>(VakriOlio(omatLuokat->Items(i))));
  for (TPalkki* y = Single ? Yhdistettava : Yhdistettava->FirstPalkki(); y; y = Single ? nullptr : y->KetjuNext) {
    const TRyhma* g = y->FRyhma;
    if (!g) continue;
    for (int32_t i = 0; i < g->OppCount(false); ++i)
      if (const TOppilas* o = g->GetOppilas(i)) lisaaLuokka(o->MainRyhma());
  }
  std::unique_ptr<TSafeTList> omat = FirstPalkki()->PalkinOppResurssit(false, nullptr);
  std::unique_ptr<TSafeTList> muut = Yhdistettava->PalkinOppResurssit(Single, nullptr);
  std::unordered_set<const void*> omaSet;
  std::unordered_set<const void*> muuSet;
  for (int i = 0; i < omat->Count(); ++i) omaSet.insert(omat->Items(i));
  for (int i = 0; i < muut->Count(); ++i) muuSet.insert(muut->Items(i));
  for (const TRyhma* l : luokat) {
    for (int i = 0; i < l->OppResurssit()->Count(); ++i) {
      const void* o = l->OppResurssit()->Items(i);
      const bool taalla = omaSet.count(o) > 0;
      const bool siella = muuSet.count(o) > 0;
      if (taalla && siella)
        ++Tuplia;
      else if (!taalla && !siella)
        ++Vapaana;
      else if (taalla)
        ++Sopii;
    }
  }
}

// Fills one text per resource type from the shared resources. True means that some clash exists,
// even one whose type has no text here, so a caller can get true with the four texts still
// cleared.
bool TPalkki::EtsiMuutTuplat(TPalkki* Yhdistettava, QString& Opt, QString& Hne, QString& Hlo, QString& Muu, bool Single) {
  Opt.clear();
  Hne.clear();
  Hlo.clear();
  Muu.clear();
  if (!FKoulu) return false;
  std::unique_ptr<TSafeTList> kaikki = TuplaMuutResurssit(Yhdistettava, Single);
  if (kaikki->Count() == 0) return false;
  // The list arrives sorted by type and identity; it is sorted again by caption so that each text
  // lists its names in that order.
  kaikki->SetOnSortCompare(FKoulu->SortCompare(&TVakriKoulu::CompareLyhCaption));
  kaikki->SortAgain();
  const uint8_t tyypit[] = {vakrityyppi::Opettaja, vakrityyppi::Huone, vakrityyppi::Henkilokunta,
                            vakrityyppi::MuuResurssi};
  // Runs parallel to tyypit: index k ties a type to its text, so the two tables and the loop limit
  // must change together.
  QString* tekstit[] = {&Opt, &Hne, &Hlo, &Muu};
  for (int k = 0; k < 4; ++k) {
    TSafeTList osa;
    for (int i = 0; i < kaikki->Count(); ++i)
      if (VakriOlio(kaikki->Items(i))->Tyyppi() == tyypit[k]) osa.Add(kaikki->Items(i));
    if (osa.Count() > 0) *tekstit[k] = FKoulu->ResurssiListaCaption(&osa, tyypit[k], QStringLiteral("/"));
  }
  return true;
}

// ---------------------------------------------------------------------------
// Splitting students and classes off, merging similar bars
// ---------------------------------------------------------------------------

TPalkki* TPalkki::ErotaOppilaat(const TSafeTList* Tuplat, const QString& RyhTunnus1, const QString& RyhTunnus2,
                                bool Single) {
  if (!Tuplat || Tuplat->Count() == 0 || !FKoulu) return nullptr;
  // Classes stand for their students: the split follows the students.
  std::vector<const TVakriBaseClass*> erotettavat;
  // The first item decides how the whole list is read: if it is a class, items that are not
  // classes are skipped.
  const bool luokittain = dynamic_cast<TRyhma*>(VakriOlio(Tuplat->Items(0))) != nullptr;
  for (int i = 0; i < Tuplat->Count(); ++i) {
    TVakriBaseClass* o = VakriOlio(Tuplat->Items(i));
    if (!luokittain) {
      erotettavat.push_back(o);
      continue;
    }
    if (auto* l = dynamic_cast<TRyhma*>(o))
      for (int32_t k = 0; k < l->OppCount(false); ++k) erotettavat.push_back(l->GetOppilas(k));
  }
  TPalkki* tulos = nullptr;
  TPalkki* uudet = nullptr;
  TPalkki* siirretyt = nullptr;
  // The loop needs this snapshot because bars leave the chain on the way. The hours are read up
  // front for the same reason: the head may be gone when a later new bar needs them.
  const std::vector<TPalkki*> barit = Single ? std::vector<TPalkki*>{this} : KetjuBarit(FirstPalkki());
  const TMurtoLuku ketjunVvt = FirstPalkki()->FVvt;
  for (TPalkki* b : barit) {
    TRyhma* g = b->FRyhma;
    if (!g) continue;
    std::unordered_set<const void*> erotetaan;
    for (const TVakriBaseClass* o : erotettavat)
      if (KetjuRyhmanOppilas(g, o)) erotetaan.insert(o);
    if (erotetaan.empty()) continue;
    // Of the two clones, k is for the students who stay and e for those who leave.
    TRyhma* k = g->Kloonaa();
    TRyhma* e = g->Kloonaa();
    if (!k || !e) continue;
    if (RyhTunnus1 != KetjuSama()) k->SetRyhmaTunnus(RyhTunnus1);
    if (RyhTunnus2 != KetjuSama()) e->SetRyhmaTunnus(RyhTunnus2);
    const int32_t n = g->OppCount(false);
    // Walking a copy keeps the indexes steady while students are added to the clones and taken off
    // the bar.
    std::vector<TOppilas*> oppilaat;
    for (int32_t i = 0; i < n; ++i)
      if (TOppilas* o = g->GetOppilas(i)) oppilaat.push_back(o);
    for (TOppilas* o : oppilaat) {
      if (!erotetaan.count(o)) {
        k->AddOppResurssi(o);
      } else {
        e->AddOppResurssi(o);
        b->DelPalkinOppilas(o);
      }
    }
    const bool eOppilaita = e->OppResurssit()->Count() > 0;
    const bool kOppilaita = k->OppResurssit()->Count() > 0;
    if (eOppilaita && !kOppilaita) {
      if (RyhTunnus2 != KetjuSama()) {
        g->SetRyhmaTunnus(RyhTunnus2);
        g->AnnounceChange();
      }
      if (RyhTunnus1 != KetjuSama()) {
        e->SetRyhmaTunnus(RyhTunnus1);
        e->AnnounceChange();
        TPalkki* u = e->CreatePalkki();
        u->CopyPerusTiedot(b);
        u->CopyEditoriTiedot(b);
        u->CopyPalkinResurssienTiedot(b);
        u->FVvt = b->FVvt;
        u->AnnounceChange();
        KetjuLiitaPeraan(uudet, u);
      }
      k->VapautaJosTyhja();
      e->VapautaJosTyhja();
      // The whole bar moves: its chain goes on without it.
      TPalkki* next = b->KetjuNext;
      const bool uusiHead = next && !b->KetjuPrev;
      if (next) {
        next->FNimi = b->FNimi;
        if (uusiHead) {
          next->FTarjotinNimi = b->FTarjotinNimi;
          next->FJohtoNumero = b->FJohtoNumero;
          // The tray placements stay with the tray chain, not with the bar
          // that leaves it.
          b->VaihdaVirtualLink(next, false, false);
        }
      }
      // The remaining chain's head must be found before KetjuIrrota clears the links. It is null
      // when the bar was alone, and then there is nothing to recount.
      TPalkki* jaaHead = b->KetjuPrev ? b->FirstPalkki() : next;
      KetjuIrrota(b);
      if (jaaHead) jaaHead->HuomioiTarjotinSijoitukset(false);
      KetjuLiitaPeraan(siirretyt, b);
      b->SetTarjotin(nullptr);
      b->AnnounceChange();
      if (!tulos) tulos = b;
    } else if (eOppilaita) {
      // An equal group that already exists is used instead of the clone, which is freed; the same
      // is done for k below.
      if (TRyhma* sama = FKoulu->FindIdenttinenRyhma(e)) {
        e->Vapauta();
        e = sama;
      }
      TPalkki* u = e->CreatePalkki();
      u->CopyPerusTiedot(b);
      u->CopyEditoriTiedot(b);
      u->CopyPalkinResurssienTiedot(b);
      u->FVvt = ketjunVvt;
      u->AnnounceChange();
      KetjuLiitaPeraan(uudet, u);
      g->PoistaPalkki(b);
      if (TRyhma* sama = FKoulu->FindIdenttinenRyhma(k)) {
        k->Vapauta();
        k = sama;
      }
      b->SetRyhma(k);
      k->Palkit()->Add(VakriItem(b));
      // When g has lost its last bar, its CopyArviointiTiedot data passes to k. This has to
      // precede VapautaJosTyhja, which may free g.
      if (g->Palkit()->Count() == 0) k->CopyArviointiTiedot(g);
      b->AnnounceChange();
      k->AnnounceChange();
      e->AnnounceChange();
      g->VapautaJosTyhja();
      if (!tulos) tulos = u;
    } else {
      k->VapautaJosTyhja();
      e->VapautaJosTyhja();
    }
  }
  return tulos;
}

// Splits classes off the chain, one at a time or, with YhdistaErotetut, in a single split. Returns
// the first part split off, or its merged chain if it found an alike one.
TPalkki* TPalkki::ErotaLuokat(const TSafeTList* Erotettavat, bool YhdistaErotetut) {
  if (!Erotettavat) return nullptr;
  // A chain without students is split by the class objects themselves; otherwise a class stands
  // for the chain's students whose MainRyhma it is. The list is taken once, before the first
  // split.
  std::unique_ptr<TSafeTList> oppilaat = FirstPalkki()->PalkinOppResurssit(false, nullptr);
  const bool luokittain = oppilaat->Count() == 0;
  TSafeTList kaikki;
  TPalkki* tulos = nullptr;
  // This chain may go into an alike one; the splitting goes on from that.
  TPalkki* ketju = FirstPalkki();
  auto yhdista = [&](TPalkki* Erotettu) -> TPalkki* {
    if (!Erotettu || !FKoulu) return Erotettu;
    // If the split moved the chain away whole, ketju and the split part are the same chain, and it
    // must be offered for merging just once, below.
    if (ketju->Deleted() == dsAktiivinen && !ketju->SamassaKetjussa(Erotettu))
      if (TPalkki* m = FKoulu->YhdistaSamanlaiseen(ketju)) ketju = m;
    TPalkki* m = FKoulu->YhdistaSamanlaiseen(Erotettu);
    return m ? m : Erotettu;
  };
  for (int i = 0; i < Erotettavat->Count(); ++i) {
    auto* luokka = dynamic_cast<TRyhma*>(VakriOlio(Erotettavat->Items(i)));
    if (!luokka) continue;
    TSafeTList kerays;
    if (luokittain) {
      kerays.Add(VakriItem(luokka));
    } else {
      for (int k = 0; k < oppilaat->Count(); ++k) {
        auto* o = dynamic_cast<TResurssi*>(VakriOlio(oppilaat->Items(k)));
        if (o && o->MainRyhma() == luokka) kerays.Add(oppilaat->Items(k));
      }
    }
    if (YhdistaErotetut) {
      for (int k = 0; k < kerays.Count(); ++k) kaikki.Add(kerays.Items(k));
    } else if (kerays.Count() > 0) {
      TPalkki* r = yhdista(ketju->ErotaOppilaat(&kerays, KetjuSama(), KetjuSama(), false));
      if (!tulos) tulos = r;
    }
  }
  if (YhdistaErotetut && kaikki.Count() > 0)
    tulos = yhdista(ketju->ErotaOppilaat(&kaikki, KetjuSama(), KetjuSama(), false));
  return tulos;
}

namespace {
// Memberships of Lahde merged into C as the similar-bar merge does it.
void KetjuYhdistaJasenet(TRyhma* C, const TRyhma* Lahde) {
  const bool lahdeTyhja = Lahde->OppResurssit()->Count() == 0 && Lahde->NimettyRyhmaCount() == 0;
  if (lahdeTyhja) return;
  const bool cTyhja = C->OppResurssit()->Count() == 0 && C->NimettyRyhmaCount() == 0;
  if (cTyhja) {
    for (int i = 0; i < Lahde->NimettyRyhmaCount(); ++i) C->AddNimettyRyhma(Lahde->GetNimettyRyhma(i), false);
    for (int i = 0; i < Lahde->OppResurssit()->Count(); ++i)
      C->AddOppResurssi(VakriOlioAs<TResurssi>(Lahde->OppResurssit(), i));
    return;
  }
  if (C->NimettyRyhmaCount() == 0) {
    for (int32_t i = 0; i < Lahde->OppCount(false); ++i)
      if (TOppilas* o = Lahde->GetOppilas(i))
        if (!C->OppilasExists(o)) C->AddOppResurssi(o);
    return;
  }
  if (Lahde->NimettyRyhmaCount() > 0) {
    for (int i = 0; i < Lahde->NimettyRyhmaCount(); ++i) C->AddNimettyRyhma(Lahde->GetNimettyRyhma(i), false);
    return;
  }
  // C has named groups and Lahde just students, so PuraNimetytRyhmat runs on C before the students
  // are added.
  C->PuraNimetytRyhmat();
  for (int i = 0; i < Lahde->OppResurssit()->Count(); ++i) {
    auto* o = VakriOlioAs<TResurssi>(Lahde->OppResurssit(), i);
    if (!C->OppilasExists(o)) C->AddOppResurssi(o);
  }
}
}  // namespace

// Merges pairs of similar bars until none is left. The earlier bar of a pair survives, so the head
// stays the same bar. Each merge frees one bar and restarts the search from the head, as links and
// groups have changed; four bars thus take at most three merges.
void TPalkki::YhdistaSamatRyhmat() {
  if (!FKoulu) return;
  bool jatka = true;
  while (jatka) {
    jatka = false;
    for (TPalkki* b = FirstPalkki(); b && !jatka; b = b->KetjuNext) {
      TRyhma* g = b->FRyhma;
      if (!g) continue;
      for (TPalkki* t = b->KetjuNext; t; t = t->KetjuNext) {
        if (!b->SamanlainenPalkkiPala(t)) continue;
        TRyhma* g2 = t->FRyhma;
        // If t is the only bar of g2, that group may go with it, so its data is saved to g first
        // and reaches c below if g becomes empty too.
        if (g2 && g2->Palkit()->Count() == 1) g->CopyArviointiTiedot(g2);
        TRyhma* c = g->Kloonaa();
        KetjuYhdistaJasenet(c, g);
        if (g2) KetjuYhdistaJasenet(c, g2);
        // Both bars' own students are gathered, each once, before b changes group and t is freed;
        // b gets them back once it is in c.
        TSafeTList oppilaat;
        for (TPalkki* p : {b, t}) {
          std::unique_ptr<TSafeTList> l = p->PalkinOppResurssit(true, nullptr);
          for (int i = 0; i < l->Count(); ++i)
            if (oppilaat.IndexOf(l->Items(i)) < 0) oppilaat.Add(l->Items(i));
        }
        if (TRyhma* sama = FKoulu->FindIdenttinenRyhma(c)) {
          c->Vapauta();
          c = sama;
          c->AnnounceChange();
        }
        g->PoistaPalkki(b);
        b->SetRyhma(c);
        if (c->Palkit()->IndexOf(VakriItem(b)) < 0) c->Palkit()->Add(VakriItem(b));
        b->AddPalkinOppilaat(&oppilaat);
        if (g->Palkit()->Count() == 0) c->CopyArviointiTiedot(g);
        b->AnnounceChange();
        KetjuIrrota(t);
        t->Vapauta();
        // FindIdenttinenRyhma may have returned g or g2 itself as c, and that group now holds b,
        // so it must not be released. g2 may also have gone already when t was freed.
        if (g != c) g->VapautaJosTyhja();
        if (g2 && g2 != g && g2 != c && g2->Deleted() == dsAktiivinen) g2->VapautaJosTyhja();
        jatka = true;
        break;
      }
    }
  }
}
