// Reserved resources: the candidates of a picker that are busy at a lesson's
// time, rooms too small for a lesson, reservation bars, the resources busy in
// a time span with the edge-lesson and period warnings of the placement view.
#include <QVariantList>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/StringList.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriListCache.h"

namespace {

// One of the two types is enough: a bar whose placement type forbids overlaps is still exempt when
// its course type allows them. A missing type counts as not allowing.
bool VarSalliiPaallekkaisyydet(TPalkki* p) {
  const TSijoitusTyyppi* s = p->SijoitusTyyppi(nullptr, false);
  if (s && s->SalliPaallekkaisyydet()) return true;
  const TKurssiTyyppi* k = p->KurssiTyyppi(nullptr, false);
  return k && k->SalliPaallekkaisyydet();
}

// A virtual placement is first traced back to the bar it stands for, because the position is read
// from that bar's group. The result is null for a bar without a group, such as a plain
// reservation, and callers must expect that.
TKiertoTuntiPositio* VarPositio(TPalkki* p) {
  TPalkki* t = (p->IsVirtSijoitus() && p->VirtualLink) ? p->VirtualLink : p;
  return t->Ryhma() ? t->Ryhma()->KiertoTuntiPositio() : nullptr;
}

// Unplaced, or placed in one of the lessons of its rotating position.
bool VarPositiossa(TPalkki* p, TKiertoTuntiPositio* Positio) {
  // An unplaced bar passes even when Positio is null, so callers test the position itself
  // separately. A placed bar with a null position fails.
  return !p->IsSijoitus() || (Positio && Positio->FindTunti(p));
}

// Candidates still free, with the identifiers of the ones found busy.
class VarEhdokkaat {
 public:
  // Takes a snapshot of the candidates into a hash set. The list itself stays as it is until
  // Kirjoita, so indexes into it remain valid while candidates are being marked busy.
  VarEhdokkaat(TSafeTList* Lista, TSafeStringList* Tunnisteet) : FLista(Lista), FTunnisteet(Tunnisteet) {
    for (int i = 0; i < Lista->Count(); ++i) FVapaat.insert(Lista->Items(i));
  }
  bool Tyhja() const { return FVapaat.empty(); }
  // Compares addresses only, so the pointer given must be the same address that the list stores.
  bool Vapaa(const void* r) const { return FVapaat.count(r) > 0; }
  // The erase is both the test and the removal. A resource that isn't a candidate, or was found
  // busy earlier, ends here, so FTunnisteet only gets identifiers of candidates and gets each of
  // them once from this object.
  void Varaa(TVakriBaseClass* r) {
    if (!r || FVapaat.erase(r) == 0) return;
    if (auto* c = dynamic_cast<TCustomResurssi*>(r)) FTunnisteet->Add(c->Tunnistus());
  }
  // The students of one bar (a reservation's student resources) and its
  // other resources.
  void VaraaPalkin(TPalkki* p) {
    // With a group the attendees are fetched by index up to OppCount. A reservation has no group,
    // and its students come from MuutResurssit in the loop below.
    if (p->Ryhma()) {
      const int32_t n = p->OppCount(false, true);
      for (int32_t i = 0; i < n; ++i) Varaa(p->GetOppilas(i));
    }
    for (int i = 0; i < p->MuutResurssit()->Count(); ++i) Varaa(VakriOlio(p->MuutResurssit()->Items(i)));
  }
  // Starts from the head of the chain whichever bar is given, and stops once no free candidate is
  // left, since nothing further could change the result.
  void VaraaKetjun(TPalkki* p) {
    for (TPalkki* m = p->FirstPalkki(); m && !Tyhja(); m = m->KetjuNext) VaraaPalkin(m);
  }
  // Writes the free candidates back in their order.
  void Kirjoita() {
    // Runs backwards because Delete moves the later entries down: going forwards, deleting index 2
    // would bring the old index 3 into its place and the loop would step over it.
    for (int i = FLista->Count() - 1; i >= 0; --i)
      if (!Vapaa(FLista->Items(i))) FLista->Delete(i);
  }

 private:
  // Both lists belong to the caller and must outlive this object.
  TSafeTList* FLista;
  TSafeStringList* FTunnisteet;
  std::unordered_set<const void*> FVapaat;
};

// Spans are half-open, so lessons back to back don't meet: 480-525 and 525-570 give false, because
// 525 < 525 fails. 480-525 and 500-545 give true, since 500 lies inside the first span.
bool VarValitKohtaavat(int32_t a1, int32_t l1, int32_t a2, int32_t l2) {
  return (a1 >= a2 && a1 < l2) || (a2 >= a1 && a2 < l1);
}

}  // namespace

// ===========================================================================
// Busy candidates
// ===========================================================================

void TVakriKoulu::FilterVaratutResurssit(TPalkki* Palkki, TSafeTList* Etsittavat, TSafeStringList* VarTunnisteet,
                                         TRyhma* RyhmaFilter) {
  // The bar goes into a local list, so when the other overload drops a bar that may overlap, only
  // this temporary list changes. A null bar leaves the list empty, and that overload then returns
  // without touching the candidates.
  TSafeTList palkit;
  if (Palkki) palkit.Add(VakriItem(Palkki));
  FilterVaratutResurssit(&palkit, Etsittavat, VarTunnisteet, RyhmaFilter);
}

void TVakriKoulu::FilterVaratutResurssit(TSafeTList* Palkit, TSafeTList* Etsittavat, TSafeStringList* VarTunnisteet,
                                         TRyhma* RyhmaFilter) {
  if (!Etsittavat || Etsittavat->Count() == 0 || !Palkit || Palkit->Count() == 0) return;
  // Stands in when the caller wants no identifiers, so the code below always has a list to write
  // to.
  TSafeStringList omat;
  TSafeStringList* tunnisteet = VarTunnisteet ? VarTunnisteet : &omat;
  // These settings stay on the caller's list after the call. Duplicates are ignored because the
  // first pass below marks resources whose identifiers are already there, and Varaa then adds them
  // again.
  tunnisteet->SetSorted(true);
  tunnisteet->SetDuplicates(dupIgnore);
  VarEhdokkaat e(Etsittavat, tunnisteet);
  // Its destructor writes the result back on every return below, so an early exit needs no call of
  // its own. It is declared after e and so destroyed before it, while the set is still alive.
  struct Kirjoittaja {
    VarEhdokkaat& E;
    ~Kirjoittaja() { E.Kirjoita(); }
  } kirjoittaja{e};

  // Identifiers found busy before.
  for (int i = Etsittavat->Count() - 1; i >= 0; --i) {
    // A caller can pass the same identifier list to several calls: what one call found busy is
    // dropped at once in the next, without testing any bars for it.
    auto* r = dynamic_cast<TCustomResurssi*>(VakriOlio(Etsittavat->Items(i)));
    if (r && tunnisteet->IndexOf(r->Tunnistus()) >= 0) e.Varaa(r);
  }
  if (e.Tyhja()) return;

  // The bars to test; bars that may overlap are dropped from the given list.
  std::vector<TPalkki*> testattavat;
  for (int i = Palkit->Count() - 1; i >= 0; --i) {
    auto* p = dynamic_cast<TPalkki*>(VakriOlio(Palkit->Items(i)));
    if (!p) continue;
    // Only the placement type is asked here. For the bars on the other side of the comparison,
    // VarSalliiPaallekkaisyydet asks the course type as well.
    const TSijoitusTyyppi* s = p->SijoitusTyyppi(nullptr, false);
    if (s && s->SalliPaallekkaisyydet()) {
      Palkit->Delete(i);
      continue;
    }
    testattavat.push_back(p);
    // An unplaced bar has no time of its own, so the virtual placements of its chain are tested
    // beside it. They go only to testattavat, not to Palkit, and so don't affect the date range
    // worked out below.
    if (!p->IsSijoitus()) {
      std::unique_ptr<TSafeTList> v = p->FirstPalkki()->HaeVirtuaaliSijoitukset();
      for (int j = 0; j < v->Count(); ++j) testattavat.push_back(VakriOlioAs<TPalkki>(v.get(), j));
    }
  }
  // Each given bar may overlap, so nobody becomes busy beyond those already matched by identifier.
  if (Palkit->Count() == 0) return;
  // 0 means no date found yet. Bars with the spans 100-150 and 120-200 give eka = 100 and vika =
  // 200. Bars of another school or without a period are left out.
  int32_t eka = 0;
  int32_t vika = 0;
  for (int i = 0; i < Palkit->Count(); ++i) {
    auto* p = dynamic_cast<TPalkki*>(VakriOlio(Palkit->Items(i)));
    if (!p || p->Koulu() != this || !p->Jakso()) continue;
    const int32_t a = p->PvmAlkaa(TLaskentaTila::Kaikki);
    const int32_t l = p->PvmLoppuu(TLaskentaTila::Kaikki);
    if (a > 0 && (eka == 0 || a < eka)) eka = a;
    if (l > vika) vika = l;
  }

  // Teachers outside their employment on the first or last date.
  if (eka > 0 && vika > 0)
    for (int i = Etsittavat->Count() - 1; i >= 0; --i) {
      // Only the two end dates are tested: with eka = 100 and vika = 200, a teacher whose
      // employment ends on day 150 is dropped, because day 200 fails.
      auto* o = dynamic_cast<TOpettaja*>(VakriOlio(Etsittavat->Items(i)));
      if (o && e.Vapaa(o) && (!o->IsTyosuhteessa(eka) || !o->IsTyosuhteessa(vika))) e.Varaa(o);
    }
  if (e.Tyhja()) return;

  // The other groups of the chains of a group's bars are busy then.
  if (RyhmaFilter)
    for (TPalkki* b : testattavat) {
      // A virtual placement is replaced by its source bar, whose chain is the one to search for
      // the group's bar.
      TPalkki* t = (b->IsVirtSijoitus() && b->VirtualLink) ? b->VirtualLink : b;
      TPalkki* oma = t->EtsittavaPalkki(RyhmaFilter, 0);
      if (!oma || oma->IsOpintojaksoTarjottimessa(true)) continue;
      // The group's own bar is passed over, so this step doesn't make its present teacher and room
      // busy for itself.
      for (TPalkki* m = oma->FirstPalkki(); m && !e.Tyhja(); m = m->KetjuNext)
        if (m != oma) e.VaraaPalkin(m);
    }
  if (e.Tyhja()) return;

  // Every other bar that meets a tested bar makes its resources busy.
  auto suodatin = [](TPalkki* c) {
    // The answer is stored in the list cache, so this filter may depend only on the candidate bar,
    // never on the tested bars or the other arguments. Only chain heads pass; VaraaKetjun reaches
    // the rest of the chain from there.
    if (c->KetjuPrev || c->Deleted() != dsAktiivinen || VarSalliiPaallekkaisyydet(c)) return false;
    if (c->IsSijoitus()) return true;
    return c->Jakso() && !c->Jakso()->IsKoeViikko() && VarPositio(c);
  };
  auto kohtaa = [](TPalkki* c, TPalkki* b) {
    // Not only B itself: the head of B's chain stands at B's time, and its
    // chain would make B's own teacher, room and students busy.
    if (c == b->FirstPalkki()) return false;
    // When both are placed, real times decide alone: same weekday, at least one common date and
    // meeting clock times. The rotating position isn't looked at in that case.
    if (c->IsSijoitus() && b->IsSijoitus())
      return c->Paiva() == b->Paiva() && PvmArraysIntersect(c->Paivat, b->Paivat) &&
             VarValitKohtaavat(c->SijoitusAlkaa(), c->SijoitusLoppuu(), b->SijoitusAlkaa(), b->SijoitusLoppuu());
    // At least one of the two is unplaced, so position stands in for time: they meet when both
    // have the same position in the same period. A placed bar takes part only if it sits in one of
    // that position's lessons.
    TKiertoTuntiPositio* pos = VarPositio(c);
    if (!pos || !c->Jakso() || c->Jakso()->IsKoeViikko() || !VarPositiossa(c, pos)) return false;
    return b->Jakso() == c->Jakso() && VarPositio(b) == pos && VarPositiossa(b, pos);
  };
  // The key has only the method's name and no arguments, which is enough because the cached filter
  // uses none of them.
  const QByteArray avain = TVakriCacheParams::Init(QStringLiteral("TVakriKoulu.FilterVaratutResurssit"));
  TVakriListCache* c = FListCaches->Cache(avain, ctNormal);
  // Read once before the loop, since the loop has to know whether this call is the one filling the
  // cache.
  const bool valmis = c->IsReady();
  TSafeTList* ehdokkaat = c->Items(FPalkit.get());
  for (int i = 0; i < ehdokkaat->Count(); ++i) {
    // Leaving early is allowed only with a finished cache. While it is being filled, each bar must
    // still reach Filter, or Ready would seal an incomplete list.
    if (valmis && e.Tyhja()) break;
    auto* cp = VakriOlioAs<TPalkki>(ehdokkaat, i);
    if (!valmis && !c->Filter(VakriItem(cp), suodatin(cp))) continue;
    // During filling the remaining bars go through the filter above, but the costlier comparison
    // is skipped once no candidate is free.
    if (e.Tyhja()) continue;
    for (TPalkki* b : testattavat)
      if (kohtaa(cp, b)) {
        // A virtual placement gives the time, but its resources are taken from the source bar's
        // chain. One meeting is enough, because the whole chain is marked at once; hence the
        // break.
        e.VaraaKetjun((cp->IsVirtSijoitus() && cp->VirtualLink) ? cp->VirtualLink : cp);
        break;
      }
  }
  // Comes after the full pass, so that a later call finds either a complete list or none.
  if (!valmis) c->Ready();
}

void TVakriKoulu::FilterTaydetHuoneet(TPalkki* Palkki, TSafeTList* Huoneet) {
  if (!Palkki || !Huoneet) return;
  // Counts students held directly as resources, which is how a bar without a group carries its
  // attendees.
  auto oppilasResursseja = [](TPalkki* p) {
    int32_t n = 0;
    for (int i = 0; i < p->MuutResurssit()->Count(); ++i)
      if (VakriOlio(p->MuutResurssit()->Items(i))->Tyyppi() == vakrityyppi::Oppilas) ++n;
    return n;
  };
  // The bar counts its own attendees; the other bars of the chain in the
  // room count their groups.
  const int32_t oma = Palkki->Ryhma() ? Palkki->SingleManualOppCount(false, true) : oppilasResursseja(Palkki);
  for (int i = Huoneet->Count() - 1; i >= 0; --i) {
    auto* h = dynamic_cast<THuone*>(VakriOlio(Huoneet->Items(i)));
    // A capacity of 0 or less means no limit, and entries that aren't rooms are left in the list.
    if (!h || h->MaxOppilasMaara() <= 0) continue;
    int32_t n = oma;
    // Other bars of the chain that already use this room share it at the same time, so their
    // students are added to the bar's own.
    for (TPalkki* m = Palkki->FirstPalkki(); m; m = m->KetjuNext)
      if (m != Palkki && m->MuutResurssit()->IndexOf(VakriItem(h)) >= 0)
        n += m->Ryhma() ? m->Ryhma()->OppCount(false) : oppilasResursseja(m);
    // A room that fills exactly is kept: with 18 students here, 12 in another bar and room for 30,
    // the sum 30 passes, while 13 in the other bar gives 31 and removes the room.
    if (h->MaxOppilasMaara() < n) Huoneet->Delete(i);
  }
}

// ===========================================================================
// Reservations
// ===========================================================================

TPalkki* TVakriKoulu::SijoitaVaraus(QString& Tulos, TSafeTList* Kohteet, int32_t VarausKoodi, TJakso* Jaksolle,
                                    int Paiva, int Alkaa, int Kesto, TSafeTList* Tunnit,
                                    TSalliPaallekkaisyys Paallekkaisyys, const QString& Tekija) {
  Tulos = QStringLiteral("error");
  // The steps below read these local values, not Alkaa and Kesto, so that the clash test and the
  // finished bar use the same start and length as the call here.
  int32_t alkaa = Alkaa;
  int32_t kesto = Kesto;
  const TMurtoLuku vvt = LaskePalkinSijoitettavaVvt(nullptr, Tunnit, alkaa, kesto);
  TSijoitusTyyppi* tyyppi = nullptr;
  // Code 1 is reserved for the school's built-in reservation type; other codes are looked up as
  // object ids. An id that isn't found, or isn't a placement type, leaves tyyppi null and ends in
  // "error6".
  if (VarausKoodi == 1)
    tyyppi = FVarattuSijoitus.get();
  else
    tyyppi = dynamic_cast<TSijoitusTyyppi*>(FindOlio(static_cast<uint32_t>(VarausKoodi), vakrityyppi::SijoitusTyyppi));
  if (!tyyppi) {
    Tulos = QStringLiteral("error6");
    return nullptr;
  }
  if (!tyyppi->SalliVaraus()) {
    Tulos = QStringLiteral("error7");
    return nullptr;
  }
  // With no period the reference points to this empty array. The weekday filter below then finds
  // no dates and the call ends in "error5", if the overlap check hasn't stopped it first.
  const TPvmArray tyhja;
  const TPvmArray& jaksonPaivat = Jaksolle ? Jaksolle->Paivat() : tyhja;
  if (!tyyppi->SalliPaallekkaisyydet() &&
      CheckPaallekkaisyys(Kohteet, jaksonPaivat, Paiva, alkaa, kesto, Paallekkaisyys, nullptr, nullptr, false)) {
    Tulos = QStringLiteral("error1");
    return nullptr;
  }
  TPvmArray paivat;
  // The reservation gets its own list of dates: those of the period that fall on the wanted
  // weekday.
  PvmArrayFilterWeekday(jaksonPaivat, paivat, Paiva);
  if (paivat.empty()) {
    Tulos = QStringLiteral("error5");
    return nullptr;
  }
  // The resources first: a reservation with none is never made.
  std::vector<TResurssi*> resurssit;
  if (Kohteet)
    for (int i = 0; i < Kohteet->Count(); ++i) {
      TVakriBaseClass* o = VakriOlio(Kohteet->Items(i));
      if (auto* g = dynamic_cast<TRyhma*>(o)) {
        resurssit.clear();
        for (int j = 0; j < g->OppResurssit()->Count(); ++j)
          resurssit.push_back(VakriOlioAs<TResurssi>(g->OppResurssit(), j));
      } else if (auto* r = dynamic_cast<TResurssi*>(o)) {
        resurssit.push_back(r);
      }
    }
  if (resurssit.empty()) {
    Tulos = QStringLiteral("error6");
    return nullptr;
  }
  // Nothing is created before this point, so a failed check above leaves no half-made bar in the
  // school.
  TPalkki* p = CreateVaraus(tyyppi);
  p->SetJakso(Jaksolle);
  p->Paivat = paivat;
  p->SetPaiva(static_cast<uint16_t>(Paiva));
  p->SetAlkaa(static_cast<uint16_t>(alkaa));
  p->SetMinuutteja(kesto);
  if (Tunnit) p->GridTunnit()->CopyFrom(*Tunnit);
  p->SetVvt(vvt);
  p->AsetaTimeStamp(Tekija, true);
  p->SetPalkinKurssiTyyppi(tyyppi->KurssiTyyppi());
  p->SetPalkinTAMoodi(tyyppi->TAMoodi());
  for (TResurssi* r : resurssit) p->AddResurssi(r);
  // Announced once, after dates, times and resources are in place, so that whoever reacts sees the
  // finished reservation.
  p->AnnounceChange();
  Tulos = QStringLiteral("ok");
  return p;
}

// The name and the abbreviation get the same text, so long and short captions of the built-in
// reservation type read alike.
void TVakriKoulu::UpdateVarattuNimi(int32_t Kieli) {
  const QString nimi = LocText(202, QStringLiteral("Varattu"), Kieli);
  FVarattuSijoitus->SetNimi(nimi);
  FVarattuSijoitus->SetLyhenne(nimi);
}

// ===========================================================================
// Resources busy in a time span
// ===========================================================================

void TVakriKoulu::GetTunninVaratutResurssit(TJakso* Jakso, int Paiva, int Alkaa, int Loppuu, TSafeTList* ResLista,
                                            TSafeStringList* Varoitukset, TSafeStringList* Virheet,
                                            TPalkki* SelfPalkki, TSafeTList* Etsittavat) {
  if (!Jakso || Jakso->Paivat().empty() || Paiva == 0 || Loppuu <= Alkaa || !ResLista) return;
  // Work goes on with the chain's head, because the main loop also visits heads only and can then
  // recognise its own chain by pointer.
  TPalkki* self = SelfPalkki ? SelfPalkki->FirstPalkki() : nullptr;
  std::unique_ptr<TSafeTList> reunaOpp;
  if (self && self->IsReunatunti()) reunaOpp = self->ReunatuntiOppResurssit();
  // A checksum of 0 means not yet calculated. It has to be filled in before the loop compares
  // CrcSimple values.
  if (self && self->Crc() == 0) self->LaskeCrc();

  // Seeded with what ResLista already holds, so calls for several spans can gather into one list
  // without doubles.
  std::unordered_set<const void*> lisatyt;
  for (int i = 0; i < ResLista->Count(); ++i) lisatyt.insert(ResLista->Items(i));
  std::unordered_set<const void*> etsittavat;
  // No list means no limit, but an empty list means that no resource qualifies, so nothing is
  // added.
  if (Etsittavat)
    for (int i = 0; i < Etsittavat->Count(); ++i) etsittavat.insert(Etsittavat->Items(i));

  // Adds the warning for a bar at most once, by comparing the whole text. It uses Varoitukset
  // without a check and is called only after the loop has made sure that the list exists.
  auto varoita = [&](TPalkki* p) {
    const QString cap = p->ReunatuntiCaption();
    const QString t = Format(LocText(9288, QStringLiteral("%s on reunatunti, joka suositellaan sijoitettavaksi "
                                                          "päivän alkuun tai loppuun.")),
                             {cap}) +
                      QStringLiteral("\r\n") +
                      Format(LocText(9289, QStringLiteral("Jos teet sijoituksen tähän, ei %s ole enää reunatunti.")),
                             {cap});
    if (Varoitukset->IndexOf(t) < 0) Varoitukset->Add(t);
  };
  auto jakaaOppilaita = [](TPalkki* p, const TSafeTList* Oppilaat) {
    for (int i = 0; i < Oppilaat->Count(); ++i)
      if (p->OppilasExists(VakriOlio(Oppilaat->Items(i)), true, thVakriUser, true)) return true;
    return false;
  };
  // Kept over the whole loop, since the lesson before and the lesson after are normally found in
  // different bars.
  bool reunaEnnen = false;
  bool reunaJalkeen = false;

  for (int i = 0; i < FPalkit->Count(); ++i) {
    auto* h = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    if (h->KetjuPrev || h == self || !h->IsSijoitus() || h->Deleted() != dsAktiivinen || h->Paiva() != Paiva) continue;
    if (!PvmArraysIntersect(h->Paivat, Jakso->Paivat()) || VarSalliiPaallekkaisyydet(h)) continue;
    const int32_t ha = h->SijoitusAlkaa();
    const int32_t hl = h->SijoitusLoppuu();
    TPalkki* x = (h->IsVirtSijoitus() && h->VirtualLink) ? h->VirtualLink : h;
    // Each member is tested with its own time if it is placed, otherwise with the head's. A chain
    // that touches the span only partly therefore makes busy just the resources of the members
    // that meet it.
    for (TPalkki* m = x; m; m = m->KetjuNext) {
      const int32_t a = m->IsSijoitus() ? m->SijoitusAlkaa() : ha;
      const int32_t l = m->IsSijoitus() ? m->SijoitusLoppuu() : hl;
      if (!VarValitKohtaavat(a, l, Alkaa, Loppuu)) continue;
      std::unique_ptr<TSafeTList> res = m->PalkinKaikkiResurssit(true);
      for (int k = 0; k < res->Count(); ++k) {
        void* r = res->Items(k);
        if (Etsittavat && etsittavat.count(r) == 0) continue;
        if (lisatyt.insert(r).second) ResLista->Add(r);
      }
    }

    // Resources are done by now. The rest only produces warnings, which need both a bar to place
    // and a list to write to.
    if (!Varoitukset || !self) continue;
    if (h->Crc() == 0) h->LaskeCrc();
    // Bars with equal simple checksums give no warnings against each other.
    if (h->CrcSimple() == self->CrcSimple()) continue;
    // The bar to place is an edge lesson. It loses that standing when its students have lessons on
    // both sides: for the span 540-585, bars at 480-525 and 600-645 set one flag each, and the
    // second one triggers the warning.
    if (reunaOpp && !(reunaEnnen && reunaJalkeen) && jakaaOppilaita(h, reunaOpp.get())) {
      if (ha < Alkaa) reunaEnnen = true;
      if (hl > Loppuu) reunaJalkeen = true;
      if (reunaEnnen && reunaJalkeen) varoita(self);
    }
    // The opposite case: the bar already in the timetable is the edge lesson, and the new
    // placement may take the edge from it.
    if (h->IsReunatunti()) {
      std::unique_ptr<TSafeTList> hOpp = h->ReunatuntiOppResurssit();
      if (!jakaaOppilaita(self, hOpp.get())) continue;
      const int32_t suunta = h->ReunatuntiSuunta();
      // Direction 1 tests the span from midnight to the lesson's start, direction 2 from its end
      // to 1440, the minutes in a day. An edge lesson at 480-525 with direction 1 warns for a
      // placement at 420-465, as that falls inside 0-480.
      if ((suunta == 1 && VarValitKohtaavat(0, ha, Alkaa, Loppuu)) ||
          (suunta == 2 && VarValitKohtaavat(hl, 1440, Alkaa, Loppuu)))
        varoita(h);
    }
  }

  if (!self || !self->Jakso()) return;
  TPvmArray paivat;
  PvmArrayFilterWeekday(Jakso->Paivat(), paivat, Paiva);
  // The period has no such weekday, so there are no dates to compare and the method ends here,
  // with or without an error list.
  if (paivat.empty()) {
    if (Virheet) {
      const QString t = Format(LocText(10965, QStringLiteral("Jaksolta (%s) ei löydy seuraavaa viikonpäivää: %s")),
                               {Jakso->Caption(), WeekdayName(Paiva)});
      if (Virheet->IndexOf(t) < 0) Virheet->Add(t);
    }
    return;
  }
  if (!Varoitukset) return;
  TPalkki* arvioitava = self;
  // A bar already placed on one of these dates needs no date warning. Otherwise the period of its
  // chain's unplaced bar is the one to judge by.
  if (!self->IsJaksotus()) {
    if (PvmArraysIntersect(self->Paivat, paivat)) return;
    arvioitava = self->FindSijoittamatonPalkki(self->Jakso(), EtsiValitultaJaksolta);
  }
  if (!arvioitava || !arvioitava->Jakso()) return;
  const TJakso* oma = arvioitava->Jakso();
  // Periods of the same scheme give no warning; only a placement into another scheme's period can
  // fall outside the planned dates.
  if (oma->JaksoJarj() == Jakso->JaksoJarj()) return;
  // A single date inside the planned period is enough to stay silent. The warning is for
  // placements where every date lies outside.
  for (int32_t d : paivat)
    if (d >= oma->JaksoAlkaa() && d <= oma->JaksoLoppuu()) return;
  const QString t = Format(LocText(9290, QStringLiteral("Päivämäärä %s ei kuulu ryhmän jaksotuksen aikavälille %s. (%s)")),
                           {PvmArrayToText(paivat, QStringLiteral("d.m."), QStringLiteral(", ")),
                            PvmRangeText(oma->JaksoAlkaa(), oma->JaksoLoppuu(), QStringLiteral("d.m.yyyy")),
                            oma->Caption()});
  if (Varoitukset->IndexOf(t) < 0) Varoitukset->Add(t);
}
