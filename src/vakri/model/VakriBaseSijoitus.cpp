// Lesson bar placement: placing, moving, resizing and unplacing chains,
// periods of unplaced hours, placement times and dates.
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "vakri/model/VakriBase.h"

namespace {
TPalkki* SijoitusPalkki(void* Item) { return static_cast<TPalkki*>(VakriOlio(Item)); }
}  // namespace

// The search starts at the chain's head whichever bar it is called on. An unplaced chain gives
// null at once, and PoistaSijoitus zeroes FToistoId when it turns a chain back to unplaced.
TPalkki* TPalkki::ToistettuSijoitus() {
  TPalkki* head = FirstPalkki();
  if (!head->IsSijoitus()) return nullptr;
  for (TPalkki* p = head; p; p = p->KetjuNext)
    if (p->FToistoId != 0) return p;
  return nullptr;
}

// Looks for the unplaced chain that hours can be taken from or returned to, and answers its head.
// A null Jakso stands for hours without a period. Null means there is no such chain, and the
// callers then make one, refuse, or turn the placed chain itself into the unplaced one.
TPalkki* TPalkki::FindSijoittamatonPalkki(TJakso* Jakso, TSijoittamattomatMoodi Etsinta) {
  TPalkki* head = FirstPalkki();
  TPalkki* linkki = head->VirtualLink;
  // A linked chain in the right period is the nearest match, so the group's list is not searched.
  // The comparison uses the bar the method was called on, not the head.
  if (linkki && linkki->FJakso == Jakso && linkki->IdenttinenPalkki(this)) return linkki->FirstPalkki();
  TPalkki* ryhmanPalkki = head;
  if (linkki) {
    // The bars to search belong to the group behind the link. The tray's lead bar is preferred,
    // and the link itself serves when there is none.
    ryhmanPalkki = linkki->FirstTarjotinPalkinPalkki();
    if (!ryhmanPalkki) ryhmanPalkki = linkki;
  }
  TRyhma* g = ryhmanPalkki->FRyhma;
  if (!g) return nullptr;
  TPalkki* ekaValinta = nullptr;
  TPalkki* tokaValinta = nullptr;
  TSafeTList* palkit = g->Palkit();
  for (int i = 0; i < palkit->Count(); ++i) {
    TPalkki* p = SijoitusPalkki(palkit->Items(i));
    if (p->IsSijoitus() || !p->IdenttinenPalkki(this)) continue;
    TPalkki* ph = p->FirstPalkki();
    if (ph->IsSijoitus()) continue;
    // An exact period match ends the search, and null matches null here. The candidates below are
    // weaker, so a later exact match in the list still wins over them.
    if (ph->FJakso == Jakso) return ph;
    // Another period is accepted only in the EtsiKaikiltaJaksoilta mode and when both periods
    // exist, because the length and date comparisons below read both.
    if (Etsinta != EtsiKaikiltaJaksoilta || !Jakso || !ph->FJakso) continue;
    // A period at least as long that meets the placement's (or the asked
    // period's) dates can give the hours.
    if (MurtoLess(ph->FJakso->ViikkojaPituus(), Jakso->ViikkojaPituus())) continue;
    // The placement's own dates weigh more than the asked period's, so the two kinds of candidate
    // are kept apart. Among several of the same kind the last one in the list stays.
    if (PvmArraysIntersect(ph->FJakso->Paivat(), head->Paivat))
      ekaValinta = ph;
    else if (PvmArraysIntersect(ph->FJakso->Paivat(), Jakso->Paivat()))
      tokaValinta = ph;
  }
  return ekaValinta ? ekaValinta : tokaValinta;
}

// ---------------------------------------------------------------------------
// Weekly hours moving between placed and unplaced chains
// ---------------------------------------------------------------------------

namespace {
// The word for success, shared so that callers can compare Tulos with it. Refusals leave other
// words: "error1" for an overlap, "error2" for hours that do not suffice, "error5" when the
// weekday has no dates, and plain "error" for the early exits.
const QString& SijTulosOk() {
  static const QString s = QStringLiteral("ok");
  return s;
}

// Each bar of a chain carries the whole chain's hours, not a share, so the same amount goes to all
// of them. A two-bar chain at 3 given -1 has 2 on both bars. A negative Lisays takes hours away,
// and the result is not limited at zero.
void SijKetjuLisaaVvt(TPalkki* Head, TMurtoLuku Lisays) {
  for (TPalkki* p = Head->FirstPalkki(); p; p = p->KetjuNext) {
    p->SetVvt(MurtoAdd(p->Vvt(), Lisays));
    p->AnnounceChange();
  }
}

void SijKetjuAsetaVvt(TPalkki* Head, TMurtoLuku Vvt) {
  for (TPalkki* p = Head->FirstPalkki(); p; p = p->KetjuNext) {
    p->SetVvt(Vvt);
    p->AnnounceChange();
  }
}

// Without a period the answer is empty, which Sijoita reports as "error5".
TPvmArray SijViikonpaivanPaivat(const TJakso* Jakso, int Paiva) {
  TPvmArray r;
  if (Jakso) PvmArrayFilterWeekday(Jakso->Paivat(), r, Paiva);
  return r;
}

// The target is cleared before the source is read, so both must not be the same list. A null
// source leaves the target empty. The lesson pointers are copied, not the lessons.
void SijKopioiTunnit(TSafeTList* Kohde, const TSafeTList* Tunnit) {
  Kohde->Clear();
  if (Tunnit)
    for (int i = 0; i < Tunnit->Count(); ++i) Kohde->Add(Tunnit->Items(i));
}
// One new bar per bar of Lahde's chain, linked in the same order and given
// the source's basic, editor, student and resource data. A bar of a group
// is made in that group, a group-less one by Ryhmaton (nil leaves it out);
// Viimeistele sets the rest before the change is announced. Answers the
// first new bar.
TPalkki* SijKopioiKetju(TPalkki* Lahde, const std::function<TPalkki*(TPalkki*)>& Ryhmaton,
                        const std::function<void(TPalkki*, TPalkki*)>& Viimeistele) {
  TPalkki* eka = nullptr;
  TPalkki* edellinen = nullptr;
  for (TPalkki* s = Lahde->FirstPalkki(); s; s = s->KetjuNext) {
    TPalkki* b = s->Ryhma() ? s->Ryhma()->CreatePalkki() : Ryhmaton(s);
    // A bar left out does not break the chain: edellinen stays at the last bar made, so A, B, C
    // without B becomes A linked to C. If no bar is made, the answer is null.
    if (!b) continue;
    if (edellinen) {
      edellinen->KetjuNext = b;
      b->KetjuPrev = edellinen;
    } else {
      eka = b;
    }
    b->CopyPerusTiedot(s);
    b->CopyEditoriTiedot(s);
    b->CopyPalkinOppilaat(s);
    b->CopyPalkinResurssienTiedot(s);
    Viimeistele(b, s);
    b->AnnounceChange();
    edellinen = b;
  }
  return eka;
}
}  // namespace

// Makes an unplaced counterpart of the chain, with Vvt on each new bar, for hours that no existing
// unplaced chain can take. Sijoita and Resize call it when a placed chain shrinks or leaves a
// remainder.
TPalkki* TPalkki::UusiSijoittamatonKopio(TJakso* Jakso, TMurtoLuku Vvt) {
  if (!FKoulu) return nullptr;
  bool ryhmaton = false;
  TPalkki* viimeinen = nullptr;
  TPalkki* eka = SijKopioiKetju(
      this,
      [&](TPalkki* s) {
        // Without a link the copy keeps the source's kind; a link makes it a
        // virtual placement until it is turned into a real one below.
        TPalkki* b = FKoulu->CreatePalkki(nullptr);
        b->SetTyyppi(s->VirtualLink ? vakrityyppi::VirtuaaliPalkki : s->FTyyppi);
        ryhmaton = ryhmaton || s->VirtualLink;
        return b;
      },
      [&](TPalkki* b, TPalkki* s) {
        // The tray placements stay with the source: a placement is listed by
        // one tray bar only, or freeing either would free it twice.
        b->AddTarjotin(s->FTarjotin, true);
        b->AddVirtualLink(s->VirtualLink);
        b->FJakso = Jakso;
        b->FVvt = Vvt;
        viimeinen = b;
      });
  // The flag is set only by a group-less bar that has a link, so a chain of group bars skips the
  // conversion. It runs after the copying, when the new chain is linked to its end.
  if (ryhmaton && viimeinen) viimeinen->ConvertVirtualLinkToSijoitus();
  return eka;
}

// Places an unplaced chain whole, splits a part off it, or moves a placed chain. The hours needed
// are worked out first, then the overlap, amount and dates are checked, then the unplaced
// counterpart is balanced, and last the bars are written. The answer is the head of the placed
// chain, which is a new chain after a split, or null with the reason in Tulos.
TPalkki* TPalkki::Sijoita(QString& Tulos, TJakso* Jaksolle, int32_t Paiva, int32_t Alkaa, int32_t Kesto,
                          const TSafeTList* Tunnit, TSalliPaallekkaisyys Paallekkaisyys,
                          TSijoittamattomatMoodi Etsinta, const QString& Tekija) {
  Tulos = QStringLiteral("error");
  if (!FKoulu) return nullptr;
  TPalkki* head = FirstPalkki();
  const bool varaus = head->IsVaraus();
  const bool sijoitettu = head->IsSijoitus();
  // The period where left-over hours belong. EtsiJaksottamattomista sends them to hours without a
  // period, the other modes to the bar's present period.
  TJakso* jaannosJakso = Etsinta != EtsiJaksottamattomista ? FJakso : nullptr;
  int32_t alkaa = Alkaa;
  int32_t kesto = Kesto;
  TMurtoLuku h = FKoulu->LaskePalkinSijoitettavaVvt(this, Tunnit, alkaa, kesto);
  // From here h is in the measure of the bar's present period, so it can be compared with FVvt.
  // The placed bars store t below, the same amount in the target period's measure.
  h = FKoulu->LaskeJaksoChangeVvt(h, Jaksolle, FJakso);
  const TPvmArray paivat = SijViikonpaivanPaivat(Jaksolle, Paiva);
  if (FKoulu->CheckPaallekkaisyys(this, Jaksolle ? Jaksolle->Paivat() : TPvmArray(), Paiva, alkaa, kesto,
                                  Paallekkaisyys, nullptr, nullptr, false)) {
    Tulos = QStringLiteral("error1");
    return nullptr;
  }
  // A reservation uses no hours from a pool, so it passes this test and the later amount tests
  // too.
  if (!varaus && !MurtoIsPositive(h)) {
    Tulos = QStringLiteral("error2");
    return nullptr;
  }
  // Every refusal is found before anything changes.
  if (paivat.empty()) {
    Tulos = QStringLiteral("error5");
    return nullptr;
  }
  const TMurtoLuku t = FKoulu->LaskeJaksoChangeVvt(h, head->FJakso, Jaksolle);
  if (sijoitettu) {
    TPalkki* u = head->FindSijoittamatonPalkki(jaannosJakso, Etsinta);
    if (!varaus && !MurtoEquals(h, head->FVvt)) {
      // The sign decides the direction, and r is kept positive. In one and the same measure, a
      // chain at 3 moved to a slot of 2 gives 1 back to the unplaced hours, while a slot of 4
      // needs 1 more from them.
      const bool vapautuu = MurtoLess(h, head->FVvt);
      TMurtoLuku r = vapautuu ? MurtoSub(head->FVvt, h) : MurtoSub(h, head->FVvt);
      // R is a measure of the head's present period, so that period makes
      // it period-free; the new period would scale it by the wrong share
      // when the chain moves to another period.
      if (Etsinta == EtsiJaksottamattomista)
        r = FKoulu->LaskeJaksottamatonVvt(this, r, head->FJakso);
      else if (u)
        r = FKoulu->LaskeJaksoChangeVvt(r, head->FJakso, u->FJakso);
      if (vapautuu) {
        if (u)
          SijKetjuLisaaVvt(u, r);
        else if (MurtoIsPositive(r))
          head->UusiSijoittamatonKopio(jaannosJakso, r);
      } else {
        // Growing needs an unplaced chain with at least r hours. The refusal comes before either
        // chain has been changed.
        if (!u || MurtoLess(u->FVvt, r)) {
          Tulos = QStringLiteral("error2");
          return nullptr;
        }
        if (MurtoEquals(u->FVvt, r)) {
          // A tray placement's U is its tray bar: that stays with nothing
          // unplaced, deleting it would take every placement with it.
          if (head->VirtualLink) {
            u->FVvt = MurtoZero();
            u->AnnounceChange();
          } else {
            u->RemoveVirtualLink();
            u->Vapauta();
          }
        } else {
          SijKetjuLisaaVvt(u, MurtoSub(MurtoZero(), r));
        }
      }
    }
  } else {
    // Hours without a period are stored period-free, so h must be turned into that measure before
    // it is compared with FVvt and subtracted from it in the split below.
    if (!FJakso) h = FKoulu->LaskeJaksottamatonVvt(this, h, Jaksolle);
    if (!varaus && MurtoLess(head->FVvt, h)) {
      Tulos = QStringLiteral("error2");
      return nullptr;
    }
  }
  // An unplaced tray bar with a lead number is not turned into a placement itself, even when the
  // hours match exactly. It stays as the source, and a virtual bar linked to it is placed instead.
  const bool tarjotinPalkki = head->FTarjotin && !head->FJohtoNumero.isEmpty();
  TPalkki* tulos = nullptr;
  // An unplaced chain of 5 hours placed with h = 5 becomes the placement itself. With h = 2 the
  // other branch makes a new placed chain and leaves 3 on the source. A chain already placed is
  // rewritten here whatever its hours, as the difference was settled above.
  if ((!tarjotinPalkki && MurtoEquals(h, head->FVvt)) || sijoitettu) {
    for (TPalkki* p = head; p; p = p->KetjuNext) {
      p->FJakso = Jaksolle;
      // A bar already placed goes through ChangeGridTunnit, which keeps its alternative-time
      // lessons when the move names the same lessons. An unplaced bar has no such choice to keep
      // and takes the list as it is.
      if (p->IsSijoitus()) {
        p->ChangeGridTunnit(Tunnit);
        p->NollaaVaihtoehtoisetAjat();
      } else {
        SijKopioiTunnit(p->FGridTunnit.get(), Tunnit);
      }
      p->Paivat = paivat;
      p->FPaiva = static_cast<uint16_t>(Paiva);
      p->FAlkaa = static_cast<uint16_t>(alkaa);
      p->FKesto = kesto;
      // Freed first: the placed measure is T whatever the placements held.
      p->VapautaTarjSijoitukset();
      p->FVvt = t;
      // The last argument is true when a chain is placed for the first time and false when it is
      // moved.
      p->AsetaTimeStamp(Tekija, !sijoitettu);
      p->AnnounceChange();
    }
    tulos = head;
  } else if (MurtoLessOrEqual(h, FVvt)) {
    TPalkki* edellinen = nullptr;
    for (TPalkki* s = head; s; s = s->KetjuNext) {
      TPalkki* b = nullptr;
      if (tarjotinPalkki) {
        // One virtual bar stands for the whole tray chain, so no counterparts are made for the
        // other bars, and the loop is left after the head.
        if (!edellinen) {
          b = FKoulu->CreatePalkki(nullptr);
          b->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
          b->AddVirtualLink(head);
        }
      } else {
        // A bar without a group gets its counterpart too, or its hours
        // would be lost from the placed part.
        b = s->FRyhma ? s->FRyhma->CreatePalkki() : FKoulu->CreatePalkki(nullptr);
        // A group-less bar must be given the source's kind by hand. Otherwise a reservation's
        // counterpart could be taken for another kind of bar.
        if (!s->FRyhma) b->SetTyyppi(s->FTyyppi);
        if (edellinen) {
          edellinen->KetjuNext = b;
          b->KetjuPrev = edellinen;
        }
        b->CopyPerusTiedot(s);
        b->CopyEditoriTiedot(s);
        b->CopyPalkinOppilaat(s);
        b->CopyPalkinResurssienTiedot(s);
        b->AddTarjotin(s->FTarjotin, true);
        b->AddVirtualLink(s->VirtualLink);
      }
      if (b) {
        b->FJakso = Jaksolle;
        b->Paivat = paivat;
        b->FPaiva = static_cast<uint16_t>(Paiva);
        SijKopioiTunnit(b->FGridTunnit.get(), Tunnit);
        b->FAlkaa = static_cast<uint16_t>(alkaa);
        b->FKesto = kesto;
        b->FVvt = t;
        b->AsetaTimeStamp(Tekija, true);
        b->AnnounceChange();
        if (!tulos) tulos = b;
        edellinen = b;
      }
      // The source loses h, not t, because its FVvt is in its own period's measure.
      s->FVvt = MurtoSub(s->FVvt, h);
      s->AnnounceChange();
      if (tarjotinPalkki) break;
    }
  } else {
    Tulos = QStringLiteral("error2");
    return nullptr;
  }
  // A linked placement on alternative-time lessons becomes a real placement, while one on ordinary
  // lessons that has no changes against its tray becomes a virtual one. With changes and ordinary
  // lessons it keeps the form it has.
  if (tulos && tulos->VirtualLink) {
    if (tulos->IsVaihtoehtoinenAika())
      tulos->ConvertVirtualLinkToSijoitus();
    else if (!tulos->TarjotinMuutoksia())
      tulos->ConvertSijoitusToVirtualLink();
  }
  Tulos = SijTulosOk();
  return tulos;
}

TPalkki* TPalkki::Sijoita(QString& Tulos, TJakso* Jaksolle, int32_t Paiva, int32_t Alkaa, int32_t Kesto,
                          TSijGridTunti* Tunti, TSalliPaallekkaisyys Paallekkaisyys, TSijoittamattomatMoodi Etsinta,
                          const QString& Tekija) {
  // The list lives only for this call, which is enough because the bars copy its items. A null
  // Tunti gives an empty list.
  TSafeTList tunnit;
  if (Tunti) tunnit.Add(VakriItem(Tunti));
  return Sijoita(Tulos, Jaksolle, Paiva, Alkaa, Kesto, &tunnit, Paallekkaisyys, Etsinta, Tekija);
}

TPalkki* TPalkki::Sijoita(QString& Tulos, TJakso* Jaksolle, int32_t Paiva, int32_t Alkaa, int32_t Kesto,
                          const TSafeTList* Tunnit, TSalliPaallekkaisyys Paallekkaisyys,
                          TSijoittamattomatMoodi Etsinta, const TPalkkiProperties& PalkkiProperties,
                          const QString& Tekija) {
  // For teaching the overlap check inside the placement is sufficient, and the properties are
  // copied after it has succeeded. Other bars take the longer way below: place with everything
  // allowed, copy the properties, then check with the caller's own rule.
  if (IsOpetusta()) {
    TPalkki* p = Sijoita(Tulos, Jaksolle, Paiva, Alkaa, Kesto, Tunnit, Paallekkaisyys, Etsinta, Tekija);
    if (Tulos != SijTulosOk()) return nullptr;
    if (p) p->CopyPalkkiProperties(PalkkiProperties);
    return p;
  }
  // The teacher's own data take part in the check, so it runs after them.
  TPalkki* head = FirstPalkki();
  // The old placement is recorded before Sijoita overwrites the head. The lessons need a list of
  // their own, since the head's live list is changed by the move.
  const bool siirto = head->IsSijoitus();
  TJakso* vanhaJakso = head->FJakso;
  const int32_t vanhaPaiva = head->FPaiva;
  const int32_t vanhaAlkaa = head->FAlkaa;
  const int32_t vanhaKesto = head->FKesto;
  TSafeTList vanhatTunnit;
  SijKopioiTunnit(&vanhatTunnit, head->FGridTunnit.get());
  TPalkki* p = Sijoita(Tulos, Jaksolle, Paiva, Alkaa, Kesto, Tunnit, SalliKaikki, Etsinta, Tekija);
  if (Tulos != SijTulosOk() || !p) return nullptr;
  p->CopyPalkkiProperties(PalkkiProperties);
  if (FKoulu->CheckPaallekkaisyys(p, Jaksolle ? Jaksolle->Paivat() : TPvmArray(), Paiva, p->FAlkaa, p->FKesto,
                                  Paallekkaisyys, nullptr, nullptr, false)) {
    // The editor and resource data come back from the bar the call was made on before the
    // placement is undone, because PoistaSijoitus looks for the unplaced chain by comparing bar
    // contents.
    if (p != this) {
      p->CopyEditoriTiedot(this);
      p->CopyPalkinResurssienTiedot(this);
    }
    if (siirto && p == head) {
      // A refused move puts the chain back: unplacing would delete a
      // reservation that was placed before.
      QString palautus;
      p->Sijoita(palautus, vanhaJakso, vanhaPaiva, vanhaAlkaa, vanhaKesto, &vanhatTunnit, SalliKaikki, Etsinta,
                 Tekija);
    } else {
      // A new placement is simply removed. Its hours go back to the unplaced chain, and a new
      // reservation is deleted.
      p->PoistaSijoitus(Etsinta);
    }
    Tulos = QStringLiteral("error1");
    return nullptr;
  }
  return p;
}

// Changes the start, length and lessons of a placed chain, while its weekday and period stay.
// Hours gained or lost are balanced against the unplaced counterpart. The refusals all come before
// the first change, so false means that nothing was altered.
bool TPalkki::Resize(QString& Tulos, int32_t Alkaa, int32_t Kesto, const TSafeTList* Tunnit,
                     TSalliPaallekkaisyys Paallekkaisyys, TSijoittamattomatMoodi Etsinta, const QString& Tekija) {
  Tulos = QStringLiteral("error");
  if (!FKoulu) return false;
  TPalkki* head = FirstPalkki();
  if (!head->IsSijoitus()) return false;
  const bool varaus = head->IsVaraus();
  TJakso* jaannosJakso = Etsinta != EtsiJaksottamattomista ? FJakso : nullptr;
  TPalkki* u = head->FindSijoittamatonPalkki(jaannosJakso, Etsinta);
  if (FKoulu->CheckPaallekkaisyys(head, head->FJakso ? head->FJakso->Paivat() : head->Paivat, head->FPaiva, Alkaa,
                                  Kesto, Paallekkaisyys, nullptr, nullptr, false)) {
    Tulos = QStringLiteral("error1");
    return false;
  }
  int32_t alkaa = Alkaa;
  int32_t kesto = Kesto;
  const TMurtoLuku n = FKoulu->LaskePalkinSijoitettavaVvt(this, Tunnit, alkaa, kesto);
  // What the new length may use is the chain's own hours plus those of the counterpart, both in
  // the measure of the chain's period.
  TMurtoLuku saatavilla = head->FVvt;
  if (u) {
    TMurtoLuku uv = u->FVvt;
    if (Etsinta != EtsiJaksottamattomista) {
      uv = FKoulu->LaskeJaksoChangeVvt(uv, u->FJakso, head->FJakso);
    } else if (FJakso) {
      // Period-free hours are divided by the period's share to get the period's measure: 12 such
      // hours and a divisor of 6 allow 2 more. Contact teaching uses the computed length and other
      // teaching the period's effect. A zero divisor leaves the amount as it is.
      const TMurtoLuku jakaja = u->IsLahiopetus() ? FJakso->LaskennallinenPituus() : FJakso->JaksotusVaikutus(nullptr);
      if (MurtoIsNonZero(jakaja)) uv = MurtoDiv(uv, jakaja);
    }
    saatavilla = MurtoAdd(saatavilla, uv);
  }
  // With 3 placed and 2 available, a new need of 4 leaves 1 unplaced, and a need of 6 gives -1,
  // which is refused as "error2" unless the chain is a reservation.
  TMurtoLuku jaannos = MurtoSub(saatavilla, n);
  if (!varaus && (MurtoIsNegative(jaannos) || !MurtoIsNonZero(n))) {
    Tulos = QStringLiteral("error2");
    return false;
  }
  // A chain without a period keeps its own dates, as there is no period to pick the weekday from.
  const TPvmArray paivat = head->FJakso ? SijViikonpaivanPaivat(head->FJakso, head->FPaiva) : head->Paivat;
  if (paivat.empty()) {
    Tulos = QStringLiteral("error5");
    return false;
  }
  if (Etsinta == EtsiJaksottamattomista) jaannos = FKoulu->LaskeJaksottamatonVvt(this, jaannos, FJakso);
  // For a tray placement the remainder is written straight to the linked tray bar, and no separate
  // unplaced chain is made or freed.
  if (head->FTarjotin && !head->FJohtoNumero.isEmpty()) {
    if (TPalkki* linkki = head->VirtualLink) {
      linkki->FVvt = jaannos;
      linkki->AnnounceChange();
    }
  } else if (!varaus) {
    if (!u) {
      if (MurtoIsPositive(jaannos)) head->UusiSijoittamatonKopio(jaannosJakso, jaannos);
    } else if (!MurtoIsPositive(jaannos) && u->FirstPalkki()->TarjSijoituksetCount() == 0) {
      // Reached when nothing remains and the chain lists no tray placements. With placements it is
      // kept, and its hours are set below instead.
      u->RemoveVirtualLink();
      u->Vapauta();
    } else {
      // The amount is set, not added, because the remainder already includes what this chain held
      // before.
      SijKetjuAsetaVvt(u, FKoulu->LaskeJaksoChangeVvt(jaannos, head->FJakso, u->FJakso));
    }
  }
  for (TPalkki* p = head; p; p = p->KetjuNext) {
    p->Paivat = paivat;
    // The start is stored in 16 bits, so it is limited before the cast: -5 becomes 0 and not
    // 65531.
    p->FAlkaa = static_cast<uint16_t>(std::clamp(alkaa, 0, 65535));
    p->FKesto = kesto;
    p->ChangeGridTunnit(Tunnit);
    // Freed first: the resized measure is N whatever the placements held.
    p->VapautaTarjSijoitukset();
    p->FVvt = n;
    p->AsetaTimeStamp(Tekija, false);
    p->AnnounceChange();
  }
  Tulos = SijTulosOk();
  return true;
}

// Ends in one of three ways: a reservation or virtual placement is deleted and null returned, the
// hours join an unplaced chain and the placed one is freed, or the chain itself becomes unplaced.
// Callers must go on with the returned pointer, since the chain they started from may have been
// freed.
TPalkki* TPalkki::PoistaSijoitus(TSijoittamattomatMoodi Etsinta) {
  if (!IsSijoitus()) return nullptr;
  TPalkki* head = FirstPalkki();
  // A linked real placement is turned into its virtual form first, because the type test that
  // follows decides whether the chain is deleted without moving hours to an unplaced chain.
  if (head->VirtualLink && head->FTyyppi != vakrityyppi::VirtuaaliPalkki) head->ConvertSijoitusToVirtualLink();
  if (head->FTyyppi == vakrityyppi::Varaus || head->FTyyppi == vakrityyppi::VirtuaaliPalkki) {
    head->Vapauta();
    return nullptr;
  }
  TJakso* kohdeJakso = Etsinta != EtsiJaksottamattomista ? FJakso : nullptr;
  TPalkki* u = head->FindSijoittamatonPalkki(kohdeJakso, Etsinta);
  // The freed hours are converted to the measure of where they go: period-free in the
  // EtsiJaksottamattomista mode, otherwise the period of the chain found. If none is found, the
  // chain stays in its own period and the amount is right as it is.
  TMurtoLuku vapautuu = head->FVvt;
  if (FKoulu) {
    if (Etsinta == EtsiJaksottamattomista)
      vapautuu = FKoulu->LaskeJaksottamatonVvt(head, vapautuu, head->FJakso);
    else if (u)
      vapautuu = FKoulu->LaskeJaksoChangeVvt(vapautuu, head->FJakso, u->FJakso);
  }
  if (u) {
    // Every bar of the chain carries the chain's hours.
    SijKetjuLisaaVvt(u, vapautuu);
    head->Vapauta();
    return u;
  }
  // With no chain to join, the placement data are cleared from each bar of the chain, and it lives
  // on as the unplaced hours.
  for (TPalkki* p = head; p; p = p->KetjuNext) {
    p->FLukittu = false;
    p->FPaiva = 0;
    p->Paivat.clear();
    p->FAlkaa = 0;
    p->FGridTunnit->Clear();
    p->FToistoId = 0;
    p->FJakso = kohdeJakso;
    p->FVvt = vapautuu;
    p->AnnounceChange();
  }
  // The reset chain may now equal another one, so the school gets a chance to merge them. The
  // merged chain, if there is one, is the one returned.
  TPalkki* yhdistetty = FKoulu ? FKoulu->YhdistaSamanlaiseen(head) : nullptr;
  head->VapautaTarjSijoitukset();
  return yhdistetty ? yhdistetty : head;
}

// Replaces the lessons unless the new list means the same ones. An empty or null list against an
// empty one counts as the same.
void TPalkki::ChangeGridTunnit(const TSafeTList* UudetTunnit) {
  // Copying a list onto itself would clear it before it was read.
  if (UudetTunnit == FGridTunnit.get()) return;
  const int n = UudetTunnit ? UudetTunnit->Count() : 0;
  if (n == FGridTunnit->Count()) {
    bool samat = true;
    for (int i = 0; i < n && samat; ++i) {
      auto* vanha = VakriOlioAs<TSijGridTunti>(FGridTunnit.get(), i);
      auto* uusi = VakriOlioAs<TSijGridTunti>(UudetTunnit, i);
      // An old lesson's alternative or base lesson counts as the same lesson. Otherwise a move or
      // resize that names ordinary lessons would drop the alternative times chosen for the bar.
      samat = uusi == vanha || uusi == vanha->AltTunti() || uusi == vanha->AltEmo();
    }
    if (samat) return;
  }
  SijKopioiTunnit(FGridTunnit.get(), UudetTunnit);
}

// A placed bar outside the tray has nothing left to place. For the rest the tray calculation gives
// the amount, so a tray bar's placements are taken into account there.
TMurtoLuku TPalkki::SijoittamattaVvt() {
  if (IsSijoitus() && !IsTarjottimessa()) return MurtoZero();
  return TarjotinVvt(false);
}

// Zero and negative hours are refused. Bars that already have the value are not announced, and the
// tray is reordered once, after the whole chain has its new hours. True also comes back when
// nothing differed.
bool TPalkki::ChangePalkinVvt(TMurtoLuku UusiKesto) {
  if (!MurtoIsPositive(UusiKesto)) return false;
  for (TPalkki* p = FirstPalkki(); p; p = p->KetjuNext) {
    if (MurtoEquals(p->FVvt, UusiKesto)) continue;
    p->FVvt = UusiKesto;
    p->AnnounceChange();
  }
  TPalkki* head = FirstPalkki();
  if (head->FTarjotin && FKoulu) FKoulu->UudelleenJarjestaTarjotinPalkit(head->FTarjotin, nullptr);
  return true;
}

// ---------------------------------------------------------------------------
// Periods of unplaced hours
// ---------------------------------------------------------------------------

TPalkki* TPalkki::UusiJaksoKopio(TJakso* Jakso, TMurtoLuku Vvt) {
  if (!FKoulu) return nullptr;
  // Unlike UusiSijoittamatonKopio, this gives the copy no virtual link, and a group-less bar keeps
  // its source's kind. A null Jakso makes a chain of period-free hours.
  return SijKopioiKetju(
      this,
      [&](TPalkki* s) {
        TPalkki* b = FKoulu->CreatePalkki(nullptr);
        b->SetTyyppi(s->FTyyppi);
        return b;
      },
      [&](TPalkki* b, TPalkki* s) {
        b->FJakso = Jakso;
        // Joining the tray renumbers: the lead number and tray name are
        // given before and again after.
        b->FJohtoNumero = s->FJohtoNumero;
        b->FTarjotinNimi = s->FTarjotinNimi;
        b->AddTarjotin(s->FTarjotin, true);
        b->FJohtoNumero = s->FJohtoNumero;
        b->FTarjotinNimi = s->FTarjotinNimi;
        b->FNimi = s->FNimi;
        b->FVvt = Vvt;
      });
}

// Sets the chain's hours in Jaksolle to JaksVvt and balances the change against the pool, the
// matching chain without a period. Zero takes the hours out of the period. Here q is the period's
// chain, pooli the pool, and d the hours to return to the pool, in the period's measure and
// negative when they are taken from it.
TPalkki* TPalkki::Jaksota(TJakso* Jaksolle, TMurtoLuku JaksVvt, TPalkki* NollaPalkki, bool EstaMiinus) {
  if (!FKoulu || IsVirtSijoitus()) return nullptr;
  TPalkki* head = FirstPalkki();
  // A head without a period is the pool itself, so NollaPalkki matters only when the head has a
  // period.
  TPalkki* pooli = head->FJakso ? (NollaPalkki ? NollaPalkki->FirstPalkki() : nullptr) : head;
  TPalkki* q = (!head->IsSijoitus() && head->FJakso == Jaksolle) ? head : nullptr;
  if (head->FRyhma) {
    // Zero means that the checksum has not been computed yet. Both sides need theirs before the
    // comparison.
    if (head->FCrc == 0) head->LaskeCrc();
    TSafeTList* palkit = head->FRyhma->Palkit();
    for (int i = 0; i < palkit->Count() && (!pooli || !q); ++i) {
      TPalkki* h = VakriOlioAs<TPalkki>(palkit, i)->FirstPalkki();
      if (h->IsSijoitus() || h->Deleted() != dsAktiivinen) continue;
      if (h->FCrc == 0) h->LaskeCrc();
      // Same checksum only: a chain matching bar by bar in another order
      // or under another name is left alone.
      if (h->FCrc != head->FCrc) continue;
      if (!h->FJakso && !pooli)
        pooli = h;
      else if (Jaksolle && h->FJakso == Jaksolle && !q)
        q = h;
    }
  }
  // A difference between the stored hours and the tray calculation shows that placements use part
  // of them. Such a chain must not be freed or moved out of its period, so its hours are only
  // reduced.
  const bool qSijoituksia = q && !MurtoEquals(q->FVvt, q->TarjotinVvt(false));
  TMurtoLuku d = MurtoZero();
  if (!MurtoIsNonZero(JaksVvt)) {
    if (!q) return nullptr;
    if (pooli) {
      d = q->FVvt;
      if (!qSijoituksia) {
        q->Vapauta();
        q = nullptr;
      } else {
        // The hours go to the pool; left on Q too they would count twice.
        SijKetjuLisaaVvt(q, MurtoSub(MurtoZero(), d));
      }
    } else if (!qSijoituksia) {
      // With no pool to receive the hours, the period's chain becomes the pool: it loses its
      // period and its hours are made period-free. If that gives zero, the chain is freed.
      const TMurtoLuku vapaa = FKoulu->LaskeJaksottamatonVvt(q, q->FVvt, Jaksolle);
      if (!MurtoIsNonZero(vapaa)) {
        q->Vapauta();
        return nullptr;
      }
      for (TPalkki* p = q; p; p = p->KetjuNext) {
        p->FJakso = nullptr;
        p->AddTarjotin(head->FTarjotin, true);
        p->FVvt = vapaa;
        p->AnnounceChange();
      }
      return q;
    } else {
      d = q->FVvt;
      SijKetjuLisaaVvt(q, MurtoSub(MurtoZero(), d));
    }
  } else {
    const TMurtoLuku tarve = pooli ? FKoulu->LaskeJaksottamatonVvt(pooli, JaksVvt, Jaksolle) : MurtoZero();
    // With EstaMiinus the call is refused, before any change, if the pool is already negative or
    // holds less than is needed. The second test applies only to a period with a positive computed
    // length.
    if (EstaMiinus) {
      if (pooli && MurtoIsNegative(pooli->FVvt)) return nullptr;
      if (Jaksolle && MurtoIsPositive(Jaksolle->LaskennallinenPituus()) &&
          (!pooli || MurtoLess(pooli->FVvt, tarve)))
        return nullptr;
    }
    if (q) {
      // Going from 2 hours to 5 gives d = -3, which the last step takes from the pool in
      // period-free measure.
      d = MurtoSub(q->FVvt, JaksVvt);
      SijKetjuAsetaVvt(q, JaksVvt);
    } else if (pooli && MurtoEquals(pooli->FVvt, tarve)) {
      // The pool covers the need exactly, so it moves into the period as it is. With d still zero,
      // the balancing step below is skipped and no empty pool is left behind.
      for (TPalkki* p = pooli; p; p = p->KetjuNext) {
        p->FJakso = Jaksolle;
        p->AddTarjotin(p->FTarjotin, true);
        p->FVvt = JaksVvt;
        p->AnnounceChange();
      }
      q = pooli;
      pooli = nullptr;
    } else {
      q = head->UusiJaksoKopio(Jaksolle, JaksVvt);
      d = MurtoSub(MurtoZero(), JaksVvt);
    }
  }
  if (MurtoIsNonZero(d)) {
    if (pooli) {
      const TMurtoLuku vapaa = FKoulu->LaskeJaksottamatonVvt(pooli, d, Jaksolle);
      // A pool that comes to exactly zero is freed. Without EstaMiinus it may go below zero: a
      // pool of 2 that gives 3 stays at -1.
      if (!MurtoIsNonZero(MurtoAdd(pooli->FVvt, vapaa))) {
        pooli->Vapauta();
        pooli = nullptr;
      } else {
        SijKetjuLisaaVvt(pooli, vapaa);
      }
    } else {
      // Without a pool the balance gets a chain of its own, which may be negative, so that the
      // total remains traceable.
      const TMurtoLuku vapaa = FKoulu->LaskeJaksottamatonVvt(head, d, Jaksolle);
      if (MurtoIsNonZero(vapaa)) pooli = head->UusiJaksoKopio(nullptr, vapaa);
    }
  }
  return q ? q : pooli;
}

// Gives the chain's hours in Jaksolle a share that follows from a change in period lengths. The
// share is added to the matching unplaced chain, or a new chain is made for it. A zero difference
// changes nothing and gives null.
TPalkki* TPalkki::JaksotaErotus(TJakso* Jaksolle, TMurtoLuku EroVvt, TJakso* UusiJakso, TJakso* VanhaJakso) {
  if (!FKoulu || !MurtoIsNonZero(EroVvt)) return nullptr;
  if (!VanhaJakso) VanhaJakso = UusiJakso;
  TPalkki* head = FirstPalkki();
  TMurtoLuku e = EroVvt;
  if (Jaksolle) {
    if (MurtoIsNonZero(Jaksolle->LaskennallinenPituus())) e = MurtoDiv(EroVvt, Jaksolle->LaskennallinenPituus());
  } else if (!IsLahiopetus() && UusiJakso) {
    if (VanhaJakso != UusiJakso) {
      // When the period itself changes, the difference of the two periods' effects replaces
      // EroVvt, which then matters only by not being zero.
      e = MurtoSub(VanhaJakso->JaksotusVaikutus(nullptr), UusiJakso->JaksotusVaikutus(nullptr));
    } else if (UusiJakso->JaksoJarj() && MurtoIsNonZero(UusiJakso->JaksoJarj()->LaskennallinenPituus())) {
      e = MurtoDiv(EroVvt, UusiJakso->JaksoJarj()->LaskennallinenPituus());
    }
  }
  // The factor scales the chain's own hours: a difference of 6 over a length of 3 gives 2, and a
  // chain of 4 hours gets a share of 8.
  const TMurtoLuku osuus = MurtoMul(e, head->FVvt);
  TPalkki* u = head->FindSijoittamatonPalkki(Jaksolle, EtsiValitultaJaksolta);
  if (u) {
    const TMurtoLuku summa = MurtoAdd(u->FVvt, osuus);
    // A chain that reaches zero is removed, but one in a tray is kept with zero hours.
    if (!u->FirstPalkki()->FTarjotin && !MurtoIsNonZero(summa)) {
      u->RemoveVirtualLink();
      u->Vapauta();
      return nullptr;
    }
    SijKetjuAsetaVvt(u, summa);
    return u->FirstPalkki();
  }
  // The virtual bar that Sijoita makes has no group, and the copying below leaves group-less bars
  // out, so the linked chain is the one to copy.
  TPalkki* lahde = (head->IsVirtSijoitus() && head->VirtualLink) ? head->VirtualLink->FirstPalkki() : head;
  // Only the bars of groups carry a period share.
  return SijKopioiKetju(
      lahde, [](TPalkki*) -> TPalkki* { return nullptr; },
      [&](TPalkki* b, TPalkki* s) {
        b->AddVirtualLink(s->VirtualLink);
        b->FJakso = Jaksolle;
        b->FVvt = osuus;
      });
}

// ---------------------------------------------------------------------------
// Placement times, dates and grid lessons
// ---------------------------------------------------------------------------

namespace {
// Times of day are in minutes, and this is their upper limit: 24 * 60.
constexpr int32_t SijVuorokausi = 1440;

TSijGridTunti* SijTunti(const TSafeTList* Tunnit, int Index) { return VakriOlioAs<TSijGridTunti>(Tunnit, Index); }
}  // namespace

int32_t TPalkki::SijoitusAlkaa() const {
  if (!IsSijoitus()) return 0;
  // The lessons win over the stored start, and the first in the list is taken as the earliest. A
  // start outside the day becomes 0 and is not limited to the edge: 1500 gives 0.
  const int32_t a = FGridTunnit->Count() > 0 ? SijTunti(FGridTunnit.get(), 0)->Alkaa() : FAlkaa;
  return a > SijVuorokausi || a < 0 ? 0 : a;
}

int32_t TPalkki::SijoitusLoppuu() const {
  if (!IsSijoitus()) return 0;
  int32_t l = 0;
  if (FGridTunnit->Count() > 0) {
    l = SijTunti(FGridTunnit.get(), FGridTunnit->Count() - 1)->Loppuu();
  } else {
    l = FAlkaa > SijVuorokausi ? 0 : FAlkaa;
    if (FKesto > 0) l += FKesto;
  }
  // The end is limited to the day, unlike the start: 1400 plus 90 minutes gives 1440.
  return std::clamp(l, 0, SijVuorokausi);
}

int32_t TPalkki::SijoitusMinuutteja() const {
  if (!IsSijoitus()) return 0;
  const int32_t m = SijoitusLoppuu() - SijoitusAlkaa();
  return m > 0 ? m : 0;
}

// As SijoitusAlkaa, but a lesson on an alternative time is traced to its base lesson, so the
// answer is the ordinary start. Without lessons the two agree.
int32_t TPalkki::EmoSijoitusAlkaa() const {
  if (!IsSijoitus()) return 0;
  if (FGridTunnit->Count() == 0) return SijoitusAlkaa();
  const int32_t a = SijTunti(FGridTunnit.get(), 0)->BaseTunti()->Alkaa();
  return a > SijVuorokausi || a < 0 ? 0 : a;
}

int32_t TPalkki::EmoSijoitusLoppuu() const {
  if (!IsSijoitus()) return 0;
  if (FGridTunnit->Count() == 0) return SijoitusLoppuu();
  const int32_t l = SijTunti(FGridTunnit.get(), FGridTunnit->Count() - 1)->BaseTunti()->Loppuu();
  return std::clamp(l, 0, SijVuorokausi);
}

// The first date by the mode asked for. Positive hours in a period give the period's start, unless
// only placed hours are asked for. After that come the tray's placements, and last the chain's own
// dates. Zero means that no date was found.
int32_t TPalkki::PvmAlkaa(TLaskentaTila Moodi) {
  TPalkki* head = FirstPalkki();
  if (Moodi != TLaskentaTila::Sijoitettu && head->IsJaksotus() && MurtoIsPositive(head->FVvt))
    return head->FJakso->JaksoAlkaa();
  if (Moodi == TLaskentaTila::Sijoittamatta) return 0;
  if (head->FTarjotin) {
    // Zero serves as "none yet", so dates of zero or less are skipped. The placements are in no
    // assumed order, and each date is compared.
    int32_t eka = 0;
    for (int i = 0; i < head->TarjSijoituksetCount(); ++i)
      for (const int32_t d : VakriOlioAs<TPalkki>(head->FTarjSijoitukset.get(), i)->Paivat)
        if (d > 0 && (eka == 0 || d < eka)) eka = d;
    return eka;
  }
  if (head->IsSijoitus() && !head->Paivat.empty()) return head->Paivat.front();
  return 0;
}

int32_t TPalkki::PvmLoppuu(TLaskentaTila Moodi) {
  TPalkki* head = FirstPalkki();
  if (Moodi != TLaskentaTila::Sijoitettu && head->IsJaksotus() && MurtoIsPositive(head->FVvt))
    return head->FJakso->JaksoLoppuu();
  if (Moodi == TLaskentaTila::Sijoittamatta) return 0;
  if (head->FTarjotin) {
    int32_t vika = 0;
    for (int i = 0; i < head->TarjSijoituksetCount(); ++i)
      for (const int32_t d : VakriOlioAs<TPalkki>(head->FTarjSijoitukset.get(), i)->Paivat)
        if (d > 0 && d > vika) vika = d;
    return vika;
  }
  // The last element is taken as the latest date, so Paivat must be kept in ascending order.
  if (head->IsSijoitus() && !head->Paivat.empty()) return head->Paivat.back();
  return 0;
}

bool TPalkki::OsuuJaksolle(const TPvmArray& EtsiPaivat, int32_t PiilotaAlkaen, TJakso* VainJakso) {
  if (VainJakso && VainJakso != FJakso) return false;
  // An unplaced tray bar with a lead number is judged by its period's dates instead of its own.
  const bool jaksonPaivat = !IsSijoitus() && IsTarjottimessa() && !FirstPalkki()->FJohtoNumero.isEmpty() && FJakso;
  const TPvmArray& omat = jaksonPaivat ? FJakso->Paivat() : Paivat;
  size_t i = 0;
  size_t j = 0;
  while (i < omat.size() && j < EtsiPaivat.size()) {
    // Both arrays are walked in ascending order, so once an asked date reaches the limit no later
    // one can count. Own dates 5 and 9 against 7 and 9 with a limit of 9 give false, though 9 is
    // in both. A limit of zero or less is no limit.
    if (PiilotaAlkaen > 0 && EtsiPaivat[j] >= PiilotaAlkaen) return false;
    if (omat[i] == EtsiPaivat[j]) return true;
    if (omat[i] < EtsiPaivat[j])
      ++i;
    else
      ++j;
  }
  return false;
}

bool TPalkki::NaytaSijoitusJaksolla(const TJakso* NaytettavaJakso) const {
  if (NaytettavaJakso == FJakso) return true;
  // A placement from another period is also shown in a period where its weekday occurs exactly
  // once.
  return NaytettavaJakso && PvmArrayCountWeekday(NaytettavaJakso->Paivat(), FPaiva) == 1;
}

bool TPalkki::SamatPaivat(const TPvmArray& Verrattavat) const { return PvmArraysEqual(Paivat, Verrattavat); }

bool TPalkki::SamaSijoitusAika(const TPalkki* Sij) const {
  // Compares the weekday and the effective times, so equal lessons and equal stored times can
  // match. Dates and periods play no part.
  return Sij && FPaiva == Sij->FPaiva && SijoitusAlkaa() == Sij->SijoitusAlkaa() &&
         SijoitusLoppuu() == Sij->SijoitusLoppuu();
}

bool TPalkki::SamaSijoitusAika(const TPalkki* Sij, const TPvmArray& SijPaivat) const {
  // The dates compared are those passed in, not the ones Sij holds.
  return SamaSijoitusAika(Sij) && SamatPaivat(SijPaivat);
}

std::unique_ptr<TSafeTList> TPalkki::GetBasicGridTunnit() const {
  auto l = std::make_unique<TSafeTList>();
  for (int i = 0; i < FGridTunnit->Count(); ++i) l->Add(VakriItem(SijTunti(FGridTunnit.get(), i)->BaseTunti()));
  return l;
}

bool TPalkki::AlkaaMyohemmin() const { return !IsVirtSijoitus() && IsVaihtoehtoinenAika(); }

void TPalkki::SetAlkaaMyohemmin(bool value) {
  bool vaihtui = false;
  for (int i = 0; i < FGridTunnit->Count(); ++i) {
    TSijGridTunti* t = SijTunti(FGridTunnit.get(), i);
    TSijGridTunti* uusi = value ? t->AltTunti() : t->AltEmo();
    // A lesson without a counterpart in the wanted direction stays as it is, so a bar may end up
    // with both kinds. If no lesson was swapped, no change is announced.
    if (!uusi) continue;
    FGridTunnit->SetItems(i, VakriItem(uusi));
    vaihtui = true;
  }
  if (vaihtui) AnnounceChange();
}

bool TPalkki::IsVaihtoehtoinenAikaEnabled() const {
  for (int i = 0; i < FGridTunnit->Count(); ++i) {
    const TSijGridTunti* t = SijTunti(FGridTunnit.get(), i);
    if (t->AltTunti() || t->AltEmo()) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Rotating-lesson positions and edge lessons
// ---------------------------------------------------------------------------

TKiertoTuntiPositio* TPalkki::KiertoTuntiPositio() const {
  // A virtual placement gets its group through its link.
  const TPalkki* p = (IsVirtSijoitus() && VirtualLink) ? VirtualLink : this;
  return p->FRyhma ? p->FRyhma->KiertoTuntiPositio() : nullptr;
}

bool TPalkki::IsSijoitettuKiertoTuntiPositoon(const TKiertoTuntiPositio* Positio) {
  TKiertoTuntiPositio* oma = KiertoTuntiPositio();
  // The bar's own position is tried first, then the given one. Without a given position, a bar
  // with no position of its own also passes.
  if (oma && oma->FindTunti(this)) return true;
  if (Positio) return Positio->FindTunti(this) != nullptr;
  return oma == nullptr;
}

bool TPalkki::IsReunatunti() {
  TPalkki* head = FirstPalkki();
  TPalkki* lahde = (head->IsVirtSijoitus() && head->VirtualLink) ? head->VirtualLink->FirstPalkki() : head;
  for (TPalkki* p = lahde; p; p = p->KetjuNext)
    if (p->FRyhma && p->FRyhma->IsReunatunti()) return true;
  return false;
}

std::unique_ptr<TSafeTList> TPalkki::ReunatuntiOppResurssit() {
  auto l = std::make_unique<TSafeTList>();
  if (FKoulu) {
    // The comparison holds a plain pointer to the school, so the returned list must not be sorted
    // after the school is gone.
    l->SetOnSortCompare([k = FKoulu](void* a, void* b) { return k->CompareResurssiTyyppiTunnistus(a, b); });
  }
  TPalkki* head = FirstPalkki();
  TPalkki* lahde = (head->IsVirtSijoitus() && head->VirtualLink) ? head->VirtualLink->FirstPalkki() : head;
  auto lisaa = [&l](void* o) {
    // A student may be in the group and in a named sub-group, or in several groups of the chain,
    // but is listed once.
    if (l->IndexOf(o) < 0) {
      if (l->OnSortCompare())
        l->SortAdd(o);
      else
        l->Add(o);
    }
  };
  for (TPalkki* p = lahde; p; p = p->KetjuNext) {
    const TRyhma* g = p->FRyhma;
    if (!g || !g->IsReunatunti()) continue;
    for (int i = 0; i < g->OppResurssit()->Count(); ++i) lisaa(g->OppResurssit()->Items(i));
    for (int i = 0; i < g->NimetytRyhmat()->Count(); ++i) {
      const auto* n = VakriOlioAs<TRyhma>(g->NimetytRyhmat(), i);
      for (int k = 0; k < n->OppResurssit()->Count(); ++k) lisaa(n->OppResurssit()->Items(k));
    }
  }
  return l;
}

// Tells on which side of this edge lesson its students have other placements: 1 after, 2 before,
// -2 on both sides, -1 on neither. Zero means that the question does not apply, as the bar is not
// placed, is no edge lesson or has no school.
int32_t TPalkki::ReunatuntiSuunta() {
  if (!IsSijoitus() || !IsReunatunti() || !FKoulu) return 0;
  TPalkki* head = FirstPalkki();
  std::unique_ptr<TSafeTList> oppilaat =
      (IsVirtSijoitus() && VirtualLink) ? VirtualLink->ReunatuntiOppResurssit() : ReunatuntiOppResurssit();
  TSafeTList paallekkaiset;
  FKoulu->GetPaallekkaisyydet(this, &paallekkaiset, Paivat, FPaiva, oppilaat.get(), SalliVaraukset,
                              TPaallekkaisyysHakuParams({OhitaSamanRyhmanSijoitukset}), nullptr);
  const int32_t alkaa = head->SijoitusAlkaa();
  const int32_t loppuu = head->SijoitusLoppuu();
  bool ennen = false;
  bool jalkeen = false;
  for (int i = 0; i < paallekkaiset.Count(); ++i) {
    const auto* r = VakriOlioAs<TPaallekkaisyys>(&paallekkaiset, i);
    if (r->Alkaa() < alkaa) ennen = true;
    if (r->Loppuu() > loppuu) jalkeen = true;
  }
  // The entries found are freed here one by one, after the last read of them.
  for (int i = 0; i < paallekkaiset.Count(); ++i) delete VakriOlio(paallekkaiset.Items(i));
  if (ennen && jalkeen) return -2;
  if (jalkeen) return 1;
  if (ennen) return 2;
  return -1;
}
