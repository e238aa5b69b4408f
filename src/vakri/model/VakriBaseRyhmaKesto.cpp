// A group's duration over its bars, the switch between contact-teaching and
// weekly-hour forms, and the work-time types and modes of its bars.
#include <QString>
#include <cmath>
#include <functional>
#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "platform/Set.h"
#include "vakri/model/VakriBase.h"

namespace {

// Gives the bar in slot i already cast. The caller keeps i below Count(); no range check is made
// here.
TPalkki* RyhmaKestoPalkki(const TSafeTList* Palkit, int i) { return VakriOlioAs<TPalkki>(Palkit, i); }

// The chain head's own value and those of its virtual tray placements.
TMurtoLuku RyhmaKestoPalkinArvo(TVakriKoulu* Koulu, TPalkki* Head, bool Lahiopetus, bool Suunniteltu,
                                bool Ylitetty) {
  // Yields hours in both forms: contact teaching turns minutes into a fraction over 60, so 90
  // minutes give 90/60, while the other form works from Vvt. Without a school the first gives zero
  // and the second the bar's Vvt unconverted.
  auto arvo = [&](TPalkki* p) -> TMurtoLuku {
    TMurtoLuku v;
    if (Lahiopetus) {
      const double min = Koulu ? Koulu->LaskePalkinTyomaaraMinuutit(p, false, nullptr, Suunniteltu) : 0.0;
      // Halves go to the even neighbour (the default rounding mode).
      v = MakeMurto(static_cast<int64_t>(std::nearbyint(min)), 60, true);
    } else {
      // A tray placement may lie in another period than the head, so its value is converted to the
      // head's period before the two are added.
      v = Koulu ? Koulu->LaskeJaksoChangeVvt(p->Vvt(), p->Jakso(), Head->Jakso()) : p->Vvt();
    }
    // Only a head without a period is filtered by sign. A value of -2 counts as zero unless
    // planned hours are asked for, and 3 counts as zero under rkmYlitetty, which thus leaves the
    // negative values alone.
    if (!Head->Jakso()) {
      if ((MurtoIsNegative(v) && !Suunniteltu) || (MurtoIsPositive(v) && Ylitetty)) v = MurtoZero();
    }
    return v;
  };
  TMurtoLuku summa = arvo(Head);
  if (TSafeTList* sij = Head->TarjSijoitukset())
    for (int i = 0; i < sij->Count(); ++i) {
      TPalkki* x = RyhmaKestoPalkki(sij, i);
      if (x->IsVirtSijoitus()) summa = MurtoAdd(summa, arvo(x));
    }
  return summa;
}

// Shared by both RyhmanKesto forms. OnJakso is needed beside Jakso because a null Jakso with
// OnJakso set selects the bars without a period, while OnJakso unset lets bars of different
// periods through.
TMurtoLuku RyhmaKestoLaske(const TRyhma* Ryhma, bool OnJakso, const TJakso* Jakso, TRyhmanKestoMoodit Moodit) {
  TVakriKoulu* k = Ryhma->Koulu();
  const bool sidottu = Moodit.Contains(rkmSidottu);
  const bool sitomaton = Moodit.Contains(rkmSitomaton);
  const bool saantelematon = Moodit.Contains(rkmSaantelematon);
  const bool vainLasketut = sidottu || sitomaton || saantelematon;
  const bool ylitetty = Moodit.Contains(rkmYlitetty);
  // rkmYlitetty has to imply planned hours, since the negative values it collects would otherwise
  // be zeroed in RyhmaKestoPalkinArvo.
  const bool suunniteltu = Moodit.Contains(rkmSuunniteltu) || ylitetty;
  const bool jaksotettu = Moodit.Contains(rkmJaksotettu);
  const bool lahiopetus = Ryhma->IsLahiopetus();
  TMurtoLuku summa = MurtoZero();
  const TSafeTList* palkit = Ryhma->Palkit();
  for (int i = 0; i < palkit->Count(); ++i) {
    TPalkki* p = RyhmaKestoPalkki(palkit, i);
    if (vainLasketut) {
      if (!p->LasketaanTyomaariin(nullptr)) continue;
      const int32_t m = p->TAMoodi(nullptr, true);
      // Each mode asked for is tested by itself, against the single value TAMoodi gives for the
      // bar: 1, 2 or 4.
      if ((sidottu && m != 1) || (sitomaton && m != 2) || (saantelematon && m != 4)) continue;
    }
    // The work-time tests above look at the group's own bar, but period and value come from the
    // head of its chain.
    TPalkki* h = p->FirstPalkki();
    if (OnJakso) {
      if (h->Jakso() != Jakso) continue;
    } else {
      if (jaksotettu && !h->Jakso()) continue;
      if (ylitetty && h->Jakso()) continue;
    }
    // A bar in a period whose calculated length is zero or less adds nothing. Heads without a
    // period pass, as the null test comes first.
    if (h->Jakso() && !MurtoIsPositive(h->Jakso()->LaskennallinenPituus())) continue;
    TMurtoLuku v = RyhmaKestoPalkinArvo(k, h, lahiopetus, suunniteltu, ylitetty);
    if (MurtoIsZero(v)) continue;
    // Only weekly hours are scaled by the period's effect. Contact-teaching values go into the sum
    // as they are.
    if (h->Jakso() && !lahiopetus) v = MurtoMul(v, h->Jakso()->JaksotusVaikutus(k ? k->OletusJaksoJarj() : nullptr));
    summa = MurtoAdd(summa, v);
  }
  return summa;
}

// Lets TALajitListKaikkiPalkit keep a bar that has no positive tray hours of its own but is placed
// virtually.
bool RyhmaKestoVirtSijoituksia(const TPalkki* Head) {
  if (const TSafeTList* sij = Head->TarjSijoitukset())
    for (int i = 0; i < sij->Count(); ++i)
      if (RyhmaKestoPalkki(sij, i)->IsVirtSijoitus()) return true;
  return false;
}

// The minutes of every bar summed as real numbers, to the nearest whole
// minute (a half to the even neighbour), as hours.
TMurtoLuku RkMinuutitTunteina(const TSafeTList* Palkit, const std::function<TMurtoLuku(TPalkki*)>& Minuutit) {
  // Rounding once at the end keeps the parts of a minute: three bars of 30.4 minutes sum to 91.2
  // and give 91/60, where rounding each bar first would give 90/60. A null list gives zero.
  double summa = 0;
  for (int i = 0; Palkit && i < Palkit->Count(); ++i) summa += MurtoToFloat(Minuutit(VakriOlioAs<TPalkki>(Palkit, i)));
  return MakeMurto(static_cast<int64_t>(std::nearbyint(summa)), 60, true);
}

}  // namespace

TMurtoLuku TRyhma::RyhmanTuntiMaara() const {
  return RkMinuutitTunteina(Palkit(), [](TPalkki* p) { return p->PalkinTuntiMaara(); });
}

TMurtoLuku TRyhma::RyhmanTyomaara() const {
  return RkMinuutitTunteina(Palkit(), [](TPalkki* p) { return p->PalkinTyomaara(0, nullptr); });
}

TMurtoLuku TRyhma::RyhmanKesto(TRyhmanKestoMoodit Moodit) const {
  return RyhmaKestoLaske(this, false, nullptr, Moodit);
}

// A null Jakso here means the bars whose chain head has no period, not the whole group.
TMurtoLuku TRyhma::RyhmanKesto(const TJakso* Jakso, TRyhmanKestoMoodit Moodit) const {
  return RyhmaKestoLaske(this, true, Jakso, Moodit);
}

// Brings the planned duration to UusiKesto by putting the whole difference on a bar without a
// period; bars placed in periods are left alone.
bool TRyhma::ChangeRyhmanKesto(TMurtoLuku UusiKesto) {
  // Each round frees one bar, so the rounds end.
  for (;;) {
    // Planned hours are needed because a bar without a period may hold a negative Vvt. Any other
    // mode would read it as zero, and the difference would come out wrong.
    const TMurtoLuku kesto = RyhmanKesto(rkmSuunniteltu);
    if (MurtoEquals(kesto, UusiKesto)) return false;
    const TMurtoLuku ero = MurtoSub(UusiKesto, kesto);
    TPalkki* s = GetJaksonPalkki(nullptr);
    // A chained bar is not altered; it serves only as the model for a new bar below.
    if (s && !s->KetjuPrev && !s->KetjuNext) {
      const TMurtoLuku q = MurtoAdd(s->Vvt(), ero);
      // With a target of 2, a period bar worth 3 and a loose bar of 1, the difference is -2 and q
      // is -1. The loose bar is freed, and the next round finds 3 and a difference of -1. A
      // group's only bar takes the negative value itself.
      if (MurtoIsNegative(q) && FPalkit->Count() > 1) {
        s->Vapauta();
        continue;
      }
      if (MurtoIsZero(q)) {
        s->Vapauta();
      } else {
        s->SetVvt(q);
        s->AnnounceChange();
      }
      return true;
    }
    // An empty group has no model, and the new bar then gets just the difference.
    TPalkki* malli = s ? s : (FPalkit->Count() > 0 ? VakriOlioAs<TPalkki>(FPalkit.get(), 0) : nullptr);
    TPalkki* uusi = CreatePalkki();
    if (!uusi) return false;
    if (malli) {
      uusi->CopyEditoriTiedot(malli);
      uusi->CopyPerusTiedot(malli);
      uusi->CopyPalkinResurssienTiedot(malli);
    }
    // Period and Vvt are set after the copying, so nothing taken from the model can override them.
    uusi->SetJakso(nullptr);
    uusi->SetVvt(ero);
    uusi->AnnounceChange();
    return true;
  }
}

// Refuses groups with chained bars. With a default length of 38, a measure of 76 becomes 2. Bars
// in a period change form but keep their measure. An empty group returns false, as IsLahiopetus is
// false for it.
bool TRyhma::ChangeLahiopetus2Ov() {
  if (!IsLahiopetus() || IsRyhmanPalkkejaKetjutettu()) return false;
  const TMurtoLuku d = FKoulu ? FKoulu->GetDefaultLaskennallinenPituus() : MurtoZero();
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* p = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    p->SetIsLahiopetus(false);
    // Without a default length the measure stays rather than divide by zero.
    if (!p->Jakso() && MurtoIsNonZero(d)) p->SetVvt(MurtoDiv(p->Vvt(), d));
    p->AnnounceChange();
  }
  return true;
}

// The reverse of ChangeLahiopetus2Ov: with a default length of 38, a measure of 2 becomes 76. An
// empty group passes the test and returns true with nothing changed.
bool TRyhma::ChangeOv2Lahiopetus() {
  if (IsLahiopetus() || IsRyhmanPalkkejaKetjutettu()) return false;
  const TMurtoLuku d = FKoulu ? FKoulu->GetDefaultLaskennallinenPituus() : MurtoZero();
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* p = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    p->SetIsLahiopetus(true);
    if (!p->Jakso() && MurtoIsNonZero(d)) p->SetVvt(MurtoMul(p->Vvt(), d));
    p->AnnounceChange();
  }
  return true;
}

// The first bar answers for the whole group, so a change of form has to set the flag on every bar,
// as the two methods above do.
bool TRyhma::IsLahiopetus() const {
  return FPalkit->Count() > 0 && VakriOlioAs<TPalkki>(FPalkit.get(), 0)->IsLahiopetus();
}

bool TRyhma::IsRyhmanPalkkejaKetjutettu() const {
  for (int i = 0; i < FPalkit->Count(); ++i)
    if (VakriOlioAs<TPalkki>(FPalkit.get(), i)->KetjuPituus() > 1) return true;
  return false;
}

bool TRyhma::IsRyhmanPalkkejaJaksotettu() const {
  for (int i = 0; i < FPalkit->Count(); ++i)
    if (VakriOlioAs<TPalkki>(FPalkit.get(), i)->FirstPalkki()->IsJaksotus()) return true;
  return false;
}

// Placement is read from the chain head: either it is placed itself or it has tray placements.
bool TRyhma::IsRyhmanPalkkejaSijoitettu() const {
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* h = VakriOlioAs<TPalkki>(FPalkit.get(), i)->FirstPalkki();
    if (h->IsSijoitus() || h->TarjSijoituksetCount() > 0) return true;
  }
  return false;
}

std::unique_ptr<TSafeStringList> TRyhma::TALajitListKaikkiPalkit() const {
  auto l = std::make_unique<TSafeStringList>();
  TVakriKoulu* k = FKoulu;
  // The list outlives this call, so the comparison captures the school pointer by value and not
  // the group. The school must live as long as the list is sorted.
  l->SetOnSortCompare([k](const QString& a, const QString& b) -> int32_t {
    return k ? k->CompareString(a, b) : QString::compare(a, b);
  });
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* p = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    if (!p->LasketaanTyomaariin(nullptr)) continue;
    // Zero tray hours alone do not drop a bar; a virtual placement of its chain head keeps its
    // type in the list.
    if (!MurtoIsPositive(p->TarjotinVvt(false)) && !RyhmaKestoVirtSijoituksia(p->FirstPalkki())) continue;
    l->SortAddUnique(p->TALaji(nullptr, true));
  }
  return l;
}

QString TRyhma::TALajitKaikkiPalkit(const QString& Erotin) const {
  std::unique_ptr<TSafeStringList> l = TALajitListKaikkiPalkit();
  QString s;
  for (int i = 0; i < l->Count(); ++i) {
    const QString c = TALajiNimiCaption(l->Strings(i));
    if (!c.isEmpty()) LisaaErottimella(s, c, Erotin);
  }
  return s;
}

// Collects the modes as bits: a group with one bar of mode 1 and one of mode 4 gives 5. The loop
// stops at 7, when no further bit can be added.
int32_t TRyhma::TAMoodi() const {
  int32_t m = 0;
  for (int i = 0; i < FPalkit->Count() && m != 7; ++i) {
    TPalkki* p = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    if (!p->LasketaanTyomaariin(nullptr)) continue;
    if (p->IsSidottu(nullptr))
      m |= 1;
    else if (p->IsSitomaton(nullptr))
      m |= 2;
    else if (p->IsSaantelematon(nullptr))
      m |= 4;
  }
  return m;
}

QString TRyhma::TAMoodiKaikkiPalkit(const QString& Erotin) const {
  const int32_t m = TAMoodi();
  QString s;
  // The fixed order of the bits makes the text independent of the order of the bars.
  for (int32_t b : {1, 2, 4})
    if (m & b) LisaaErottimella(s, TAMoodiNimi(b), Erotin);
  return s;
}
