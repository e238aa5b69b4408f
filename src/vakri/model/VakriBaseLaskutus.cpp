// Billing identifiers of bars and groups, and the workload facts of a bar.
#include <QChar>
#include <QString>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "Utils/Collation.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriTuntimaara.h"

namespace vakrilaskutus {

// Identifiers are compared with their parts joined by a no-break space.
const QString& Erotin() {
  static const QString e(QChar(0x00A0));
  return e;
}

// Leading and trailing blanks and control characters go; the no-break
// separator stays, so an identifier of empty parts still counts.
QString TrimOhjaus(const QString& s) {
  // QString::trimmed() would not do here, as it counts the no-break space as a blank. Two empty
  // parts joined give one U+00A0, which this function keeps and trimmed() would remove.
  int a = 0;
  int b = s.size();
  while (a < b && s.at(a).unicode() <= 0x20) ++a;
  while (b > a && s.at(b - 1).unicode() <= 0x20) --b;
  return s.mid(a, b - a);
}

// Picks the first argument that is neither null nor empty, so callers list their sources by
// priority and pass null for a missing one. The result refers to the chosen string or to the
// static empty one, so the strings passed in must outlive its use.
const QString& EkaEiTyhja(std::initializer_list<const QString*> Arvot) {
  static const QString tyhja;
  for (const QString* a : Arvot)
    if (a && !a->isEmpty()) return *a;
  return tyhja;
}

TMurtoLuku KokonaisinaMurtona(double Arvo) {
  // Halves go to the even neighbour (the default rounding mode).
  return MakeMurto(static_cast<int64_t>(std::nearbyint(Arvo)), 1, true);
}

bool OnKoulu(const TVakriBaseClass* Olio) { return Olio && Olio->Tyyppi() == vakrityyppi::Koulu; }

}  // namespace vakrilaskutus

// ===========================================================================
// Bars: counting rules and work-time type
// ===========================================================================

namespace {

// The school counts a bar as soon as one resource with own data on it does.
template <typename F>
bool VakriLaskutusKoulunSaanto(const TPalkki* Palkki, F Lasketaan) {
  // A bar without resource data gives false, and so does one where no resource counts; the callers
  // then go on to their ordinary type checks. Rows without a resource are skipped.
  const TSafeTList* tiedot = Palkki->PalkinResurssienTiedot();
  if (!tiedot) return false;
  for (int i = 0; i < tiedot->Count(); ++i) {
    const TResurssi* r = VakriOlioAs<TPalkinResurssinTieto>(tiedot, i)->Resurssi();
    if (r && Lasketaan(r)) return true;
  }
  return false;
}

}  // namespace

bool TPalkki::LasketaanTyomaariin(const TVakriBaseClass* Olio) const {
  // The lambda calls this same method with a resource. That ends after one level as long as the
  // resource's Tyyppi() is not Koulu.
  if (vakrilaskutus::OnKoulu(Olio) &&
      VakriLaskutusKoulunSaanto(this, [this](const TResurssi* r) { return LasketaanTyomaariin(r); }))
    return true;
  // Both types must count: the placement type's own course type does not
  // stand in for the bar's.
  if (const TSijoitusTyyppi* s = SijoitusTyyppi(Olio, false))
    if (!s->LasketaanTyomaariin()) return false;
  const TKurssiTyyppi* k = KurssiTyyppi(Olio, false);
  // A missing type does not prevent counting: a bar with neither a placement type nor a course
  // type counts.
  return !k || k->LasketaanTyomaariin();
}

bool TPalkki::LasketaanLaajuuksiin(const TVakriBaseClass* Olio) const {
  if (vakrilaskutus::OnKoulu(Olio) &&
      VakriLaskutusKoulunSaanto(this, [this](const TResurssi* r) { return LasketaanLaajuuksiin(r); }))
    return true;
  // Only the placement type decides here, the course type is not asked. Without a placement type
  // the bar counts.
  const TSijoitusTyyppi* s = SijoitusTyyppi(Olio, false);
  return !s || s->LasketaanLaajuuksiin();
}

bool TPalkki::LasketaanHuojennuksiin(const TVakriBaseClass* Olio) const {
  if (vakrilaskutus::OnKoulu(Olio) &&
      VakriLaskutusKoulunSaanto(this, [this](const TResurssi* r) { return LasketaanHuojennuksiin(r); }))
    return true;
  const TKurssiTyyppi* k = KurssiTyyppi(Olio, false);
  // The default is the reverse of the two methods above: without a course type the answer is
  // false.
  return k && k->LasketaanHuojennuksiin();
}

bool TPalkki::SalliPaallekkaisyydet() const {
  if (IsOpetusta()) return false;
  const TSijoitusTyyppi* s = SijoitusTyyppi(nullptr, false);
  return s && s->SalliPaallekkaisyydet();
}

QString TPalkki::TALaji(const TVakriBaseClass* Olio, bool Single) const {
  // The school is passed on as it is, because LasketaanTyomaariin applies its rule of one counting
  // resource only when it is given the school itself. Other objects go through MapOlio first.
  const TVakriBaseClass* o = vakrilaskutus::OnKoulu(Olio) ? Olio : MapOlio(Olio);
  if (!LasketaanTyomaariin(o)) return TALajiEmpty();
  const QString oletus = FKoulu ? FKoulu->TALaji() : QString();
  if (const TSijoitusTyyppi* s = SijoitusTyyppi(o, Single)) {
    const QString t = s->GetTALaji();
    // A type that merely repeats the school's default is treated as unset, so the next source gets
    // its turn. With default A, placement type A and course type B the result is B.
    if (!t.isEmpty() && t != oletus) return t;
  }
  if (const TKurssiTyyppi* k = KurssiTyyppi(o, Single)) {
    const QString t = k->GetTALaji();
    if (!t.isEmpty() && t != oletus) return t;
  }
  return oletus;
}

// ===========================================================================
// Bars: workload
// ===========================================================================

TMurtoLuku TPalkki::PalkinTuntiMaara() {
  // The calculation starts from FirstPalkki(), so it gives the same minutes whichever bar of the
  // same chain it is called on. A period whose computed length is not positive makes the result
  // zero.
  TPalkki* eka = FirstPalkki();
  if (eka->Jakso() && !MurtoIsPositive(eka->Jakso()->LaskennallinenPituus())) return MakeMurto(0, 1, true);
  if (!FKoulu) return MakeMurto(0, 1, true);
  double min = FKoulu->LaskePalkinTyomaaraMinuutit(eka, false, nullptr, false);
  TSafeTList* sij = eka->TarjSijoitukset();
  for (int i = 0; sij && i < sij->Count(); ++i) {
    TPalkki* s = VakriOlioAs<TPalkki>(sij, i);
    if (s->IsVirtSijoitus()) min += FKoulu->LaskePalkinTyomaaraMinuutit(s, false, nullptr, false);
  }
  // Rounding waits until the whole sum is known: two shares of 22.5 minutes give 45, while
  // rounding each first would give 22 + 22 = 44.
  return vakrilaskutus::KokonaisinaMurtona(min);
}

TMurtoLuku TPalkki::PalkinTyomaara(double Min, TOpettaja* Opettaja) {
  TPalkki* eka = FirstPalkki();
  // A Min of 0 means that the caller gave no minutes, so the bar's own are calculated. If these
  // are 0 too, no teacher is asked.
  if (Min == 0) Min = MurtoToFloat(PalkinTuntiMaara());
  if (Min == 0) return MakeMurto(0, 1, true);
  double summa = 0;
  if (Opettaja) {
    summa = Opettaja->LaskePalkinTyomaara(eka, Min, tmmKaikki, false);
  } else {
    // With no teacher given, the workloads of all teachers found on the bar are added up, each
    // calculated from the same Min, and the total is rounded once at the end.
    std::unique_ptr<TSafeTList> opet = PalkinMuutResurssit(true, vakrityyppi::Opettaja);
    for (int i = 0; i < opet->Count(); ++i)
      if (auto* o = dynamic_cast<TOpettaja*>(VakriOlio(opet->Items(i))))
        summa += o->LaskePalkinTyomaara(eka, Min, tmmKaikki, false);
  }
  return vakrilaskutus::KokonaisinaMurtona(summa);
}

TMurtoLuku TPalkki::Opintoviikot() const {
  // A bar for which IsLahiopetus() is false carries its own value. The others take it from the
  // group's course, and a missing group or course gives zero.
  if (!IsLahiopetus()) return FVvt;
  if (!FRyhma || !FRyhma->Kurssi()) return MakeMurto(0, 1, true);
  return FRyhma->Kurssi()->Vvt();
}

// ===========================================================================
// Bars: billing identifiers
// ===========================================================================

QString TPalkki::HaeLaskuTunniste(const TVakriLaskuTunnisteet& Osat, const TVakriBaseClass* Olio,
                                  const TVakriBaseClass* Resurssi, const QString& Erotin,
                                  bool HuomioiResurssienTiedot) {
  using vakrilaskutus::EkaEiTyhja;
  if (Olio && vakrityyppi::IsResurssi(Olio->Tyyppi())) {
    // A resource that MapOlio does not map to anything yields an empty string, which
    // Laskutunnisteet then leaves out of its list.
    Olio = MapOlio(Olio);
    if (!Olio) return QString();
  }
  const TPalkinResurssinTieto* d =
      (HuomioiResurssienTiedot && Resurssi) ? GetPalkinResurssinTieto(Resurssi, false) : nullptr;
  const TRyhma* g = FRyhma;
  const TSijoitusTyyppi* st = IsVaraus() ? SijoitusTyyppi(nullptr, false) : nullptr;

  // The object's own parts: cost centre and identifiers 1 and 2 only.
  QString oKp, oT1, oT2;
  if (Olio) {
    // An object of some other class leaves these three empty. A group passed as Olio that is not a
    // TLuokka therefore adds nothing of its own here; group parts come in through FRyhma.
    if (const auto* r = dynamic_cast<const TResurssi*>(Olio)) {
      oKp = r->KustannusPaikka();
      oT1 = r->Laskutunniste1();
      oT2 = r->Laskutunniste2();
    } else if (const auto* pr = dynamic_cast<const TProjekti*>(Olio)) {
      oKp = pr->KustannusPaikka();
      oT1 = pr->Laskutunniste1();
      oT2 = pr->Laskutunniste2();
    } else if (const auto* l = dynamic_cast<const TLuokka*>(Olio)) {
      oKp = l->KustannusPaikka();
      oT1 = l->Laskutunniste1();
      oT2 = l->Laskutunniste2();
    }
  }

  // Each part is chosen separately in the order resource data, group, placement type, object, so
  // one identifier can mix sources. If the resource data has no cost centre, the group has 210 and
  // the object 100, the cost centre is 210 even when identifier 1 comes from the object.
  const QString vKp = EkaEiTyhja({d ? &d->KustannusPaikka() : nullptr, g ? &g->KustannusPaikka() : nullptr,
                                 st ? &st->KustannusPaikka() : nullptr, &oKp});
  const QString vT1 = EkaEiTyhja({d ? &d->Laskutunniste1() : nullptr, g ? &g->Laskutunniste1() : nullptr,
                                 st ? &st->Laskutunniste1() : nullptr, &oT1});
  const QString vT2 = EkaEiTyhja({d ? &d->Laskutunniste2() : nullptr, g ? &g->Laskutunniste2() : nullptr,
                                 st ? &st->Laskutunniste2() : nullptr, &oT2});
  // The object has no say in identifier 3. TRyhma::Laskutunniste3(), which falls back to the
  // group's course type, is not used here, so that the placement type still comes before the bar's
  // course type below.
  QString t3 = EkaEiTyhja({d ? &d->Laskutunniste3() : nullptr,
                           (d && d->KurssiTyyppi()) ? &d->KurssiTyyppi()->Laskutunniste3() : nullptr,
                           g ? &g->Laskutunniste3Oma() : nullptr, st ? &st->Laskutunniste3() : nullptr});
  if (t3.isEmpty()) {
    const TKurssiTyyppi* kt = KurssiTyyppi(nullptr, false);
    if (kt && !kt->Laskutunniste3().isEmpty()) {
      // A resource with a course type of its own does not take the bar's.
      const TPalkinResurssinTieto* rt = Resurssi ? GetPalkinResurssinTieto(Resurssi, false) : nullptr;
      // The resource's row is fetched again because d is null when HuomioiResurssienTiedot is
      // false. A course type of the resource's own blocks the bar's course type in that case too.
      if (!(rt && rt->KurssiTyyppi())) t3 = kt->Laskutunniste3();
    }
  }
  const QString vTn = EkaEiTyhja(
      {d ? &d->TiliNumero() : nullptr, g ? &g->TiliNumero() : nullptr, st ? &st->TiliNumero() : nullptr});
  return JoinLaskutunniste({{kp, &vKp}, {tun1, &vT1}, {tun2, &vT2}, {tun3, &t3}, {tnro, &vTn}}, Osat, Erotin);
}

namespace {

// The objects whose identifiers make up a bar's list, and the fallback.
struct VakriLaskutusKohteet {
  std::vector<const TVakriBaseClass*> Oliot;
  bool RyhmaVarana = false;  // group's identifier when the list stays empty
};

// Collects the objects that stand for the group in billing: its students, or its named groups when
// it has those but no students. Objects whose parts are all empty are left out, and since
// LaskutunnisteProsentti divides by the size of this list, they do not weigh in the shares either.
// The vector only points to the objects and does not own them.
VakriLaskutusKohteet VakriLaskutusOppilaittain(const TRyhma* g) {
  VakriLaskutusKohteet k;
  const TVakriLaskuTunnisteet kaikki{all};
  if (g->NimettyRyhmaCount() == 0) {
    // The group's own students are unique already; their order does not
    // matter here, so the sorted copy is not made for every bar.
    const int32_t n = g->OppCount(false);
    for (int i = 0; i < n; ++i) {
      const auto* o = VakriOlioAs<TResurssi>(g->OppResurssit(), i);
      // The empty separator matters: with a visible one the join would contain separators even
      // when every part is empty, and the test would let such objects through.
      if (!o->Laskutunniste(kaikki, QString()).isEmpty()) k.Oliot.push_back(o);
    }
  } else if (g->OppCount(false) > 0) {
    // The caller owns the list that GetOppilaat returns, so it is held in a unique_ptr.
    std::unique_ptr<TSafeTList> opp(g->GetOppilaat());
    for (int i = 0; i < opp->Count(); ++i) {
      const auto* o = VakriOlioAs<TResurssi>(opp.get(), i);
      if (!o->Laskutunniste(kaikki, QString()).isEmpty()) k.Oliot.push_back(o);
    }
  } else {
    for (int i = 0; i < g->NimettyRyhmaCount(); ++i) {
      const TRyhma* n = g->GetNimettyRyhma(i);
      if (!n->Laskutunniste(kaikki, QString()).isEmpty()) k.Oliot.push_back(n);
    }
  }
  return k;
}

// Chooses between collecting by student and collecting by payer. Laskutunnisteet and
// LaskutunnisteProsentti both ask this, so that the shares are calculated on the same basis as the
// list.
bool VakriLaskutusOppilaittainen(const TRyhma* g) {
  return g->Tyyppi() == vakrityyppi::Ryhma || g->ManualOppCount(false) > 0;
}

}  // namespace

const std::vector<const TVakriBaseClass*>& TLaskutusKohteetMuisti::Oppilaittain(const TRyhma* Ryhma) {
  const auto [it, uusi] = FKohteet.try_emplace(Ryhma);
  // The students are collected only when the group is first asked for, and other bars of the group
  // reuse the result. Changes made to students or their identifiers after that do not show in the
  // stored entry.
  if (uusi) it->second = VakriLaskutusOppilaittain(Ryhma).Oliot;
  return it->second;
}

// Builds the bar's sorted identifiers without duplicates. Resource data that overrides comes
// first, then a group that overrides; otherwise the list is made from students or payers. A bar
// without a group goes straight to the payers, and its list can stay empty. LaskutunnisteProsentti
// goes through the same cases in the same order, so the two must be changed together.
std::unique_ptr<TSafeStringList> TPalkki::Laskutunnisteet(const TVakriLaskuTunnisteet& Osat,
                                                          const TVakriBaseClass* Resurssi,
                                                          bool HuomioiResurssienTiedot,
                                                          TLaskutusKohteetMuisti* Kohteet) {
  auto lista = std::make_unique<TSafeStringList>();
  const TVakriKoulu* koulu = FKoulu;
  lista->SetOnSortCompare([koulu](const QString& a, const QString& b) {
    return koulu ? koulu->CompareString(a, b) : CompareTextFi(a, b);
  });
  auto lisaa = [&](const TVakriBaseClass* Olio) {
    const QString t = HaeLaskuTunniste(Osat, Olio, Resurssi, vakrilaskutus::Erotin(), HuomioiResurssienTiedot);
    // An empty single part is dropped, but several empty parts leave their no-break separators and
    // are kept as an entry. Duplicates are dropped here, so ten students with the same identifier
    // make one entry.
    if (vakrilaskutus::TrimOhjaus(t).isEmpty() || lista->CaseIndexOf(t) >= 0) return;
    lista->SortAdd(t);
  };
  // The payer is the group's project if there is one, else the resource asked about, else those
  // teachers of the bar that have at least one part filled in.
  auto maksajittain = [&]() {
    if (FRyhma && FRyhma->Projekti()) {
      lisaa(FRyhma->Projekti());
    } else if (Resurssi) {
      lisaa(Resurssi);
    } else {
      const TVakriLaskuTunnisteet kaikki{all};
      std::unique_ptr<TSafeTList> opet = ResurssiList(vakrityyppi::Opettaja, FRyhma);
      for (int i = 0; i < opet->Count(); ++i) {
        const auto* o = VakriOlioAs<TResurssi>(opet.get(), i);
        if (!o->Laskutunniste(kaikki, QString()).isEmpty()) lisaa(o);
      }
    }
  };

  const TPalkinResurssinTieto* d =
      (HuomioiResurssienTiedot && Resurssi) ? GetPalkinResurssinTieto(Resurssi, false) : nullptr;
  if (d && d->OverrideLaskutunniste(Osat)) {
    lisaa(Resurssi);
  } else if (!FRyhma) {
    maksajittain();
  } else if (FRyhma->OverrideLaskutunniste(Osat)) {
    lisaa(FRyhma);
  } else {
    if (VakriLaskutusOppilaittainen(FRyhma)) {
      if (Kohteet) {
        for (const TVakriBaseClass* o : Kohteet->Oppilaittain(FRyhma)) lisaa(o);
      } else {
        for (const TVakriBaseClass* o : VakriLaskutusOppilaittain(FRyhma).Oliot) lisaa(o);
      }
    } else {
      maksajittain();
    }
    // The group's identifier is tried only after students or payers gave nothing. If that is blank
    // too, one empty entry goes in past the check in lisaa, so this branch never returns an empty
    // list.
    if (lista->Count() == 0) lisaa(FRyhma);
    if (lista->Count() == 0) lista->Add(QString());
  }
  return lista;
}

QString TPalkki::LaskutunnisteetCaption(const TSafeStringList& Lista, const QString& Erotin) {
  QString tulos;
  for (int i = 0; i < Lista.Count(); ++i) {
    if (i > 0) tulos += Erotin;
    tulos += vakrilaskutus::TrimOhjaus(Lista.Get(i));
  }
  return tulos;
}

QString TPalkki::LaskutunnisteetCaption(const TVakriLaskuTunnisteet& Osat, const TVakriBaseClass* Resurssi,
                                        const QString& Erotin, bool MyosProsentit, bool HuomioiResurssienTiedot) {
  std::unique_ptr<TSafeStringList> lista = Laskutunnisteet(Osat, Resurssi, HuomioiResurssienTiedot);
  if (!MyosProsentit) return LaskutunnisteetCaption(*lista, Erotin);
  QString tulos;
  for (int i = 0; i < lista->Count(); ++i) {
    const QString t = vakrilaskutus::TrimOhjaus(lista->Get(i));
    QString rivi = t;
    if (MyosProsentit && lista->Count() > 1) {
      // The untrimmed entry is passed on, because the share is found by exact comparison with
      // freshly built identifiers. The trimmed text is only for display.
      const double osuus = LaskutunnisteProsentti(Osat, lista->Get(i), Resurssi, HuomioiResurssienTiedot);
      // A share of 1 is shown without a percentage. When two of three students match, the share
      // 0.667 is shown as "(67%)".
      if (osuus < 1)
        rivi = QStringLiteral("%1 (%2%3)").arg(t).arg(std::lround(osuus * 100)).arg(QStringLiteral("%"));
    }
    if (i > 0) tulos += Erotin;
    tulos += rivi;
  }
  return tulos;
}

double TPalkki::LaskutunnisteProsentti(const TVakriLaskuTunnisteet& Osat, const QString& Etsittava,
                                       const TVakriBaseClass* Resurssi, bool HuomioiResurssienTiedot) {
  auto vastaa = [&](const TVakriBaseClass* Olio) {
    // Etsittava must be built with the same Osat and with vakrilaskutus::Erotin(), as the entries
    // of Laskutunnisteet are; with another separator nothing of several parts would match.
    return HaeLaskuTunniste(Osat, Olio, Resurssi, vakrilaskutus::Erotin(), HuomioiResurssienTiedot) == Etsittava;
  };
  // Payers are not divided into shares: an identifier found in the list gets 1 and others get 0,
  // even when several teachers give different identifiers.
  auto listassa = [&]() {
    std::unique_ptr<TSafeStringList> l = Laskutunnisteet(Osat, Resurssi, HuomioiResurssienTiedot);
    return l->CaseIndexOf(Etsittava) >= 0 ? 1.0 : 0.0;
  };
  const TPalkinResurssinTieto* d =
      (HuomioiResurssienTiedot && Resurssi) ? GetPalkinResurssinTieto(Resurssi, false) : nullptr;
  if (d && d->OverrideLaskutunniste(Osat)) return vastaa(Resurssi) ? 1.0 : 0.0;
  if (!FRyhma) return listassa();
  if (FRyhma->OverrideLaskutunniste(Osat)) return vastaa(FRyhma) ? 1.0 : 0.0;
  double osuus = 0;
  size_t laskettu = 0;
  if (VakriLaskutusOppilaittainen(FRyhma)) {
    const VakriLaskutusKohteet k = VakriLaskutusOppilaittain(FRyhma);
    laskettu = k.Oliot.size();
    size_t osumat = 0;
    for (const TVakriBaseClass* o : k.Oliot)
      if (vastaa(o)) ++osumat;
    // Only students with some identifier are in the divisor. Of five students, if one has none and
    // three of the rest match, the share is 3 / 4 = 0.75.
    if (laskettu > 0) osuus = static_cast<double>(osumat) / static_cast<double>(laskettu);
  } else {
    osuus = listassa();
  }
  // Mirrors the group fallback of Laskutunnisteet. If students were counted and none matched,
  // laskettu is above zero and the share stays 0.
  if (osuus == 0 && laskettu == 0 && vastaa(FRyhma)) osuus = 1;
  return osuus;
}

double TPalkki::LuokanOppilasLkmProsentti(const TRyhma* Luokka) const {
  if (!FRyhma) return 0;
  // The group's students are those of its named classes when it has any.
  if (FRyhma->OppCount(false) > 0 || FRyhma->NimettyRyhmaCount() == 0) {
    std::unique_ptr<TSafeTList> opp(FRyhma->GetOppilaat());
    // A group with neither students nor named groups ends up here, and returning now avoids a
    // division by zero.
    if (opp->Count() == 0) return 0;
    int n = 0;
    for (int i = 0; i < opp->Count(); ++i)
      if (VakriOlioAs<TResurssi>(opp.get(), i)->MainRyhma() == Luokka) ++n;
    return static_cast<double>(n) / opp->Count();
  }
  // Without students each named group weighs the same whatever its size: for a group with two
  // different named classes, either of them gets 0.5.
  int n = 0;
  for (int i = 0; i < FRyhma->NimettyRyhmaCount(); ++i)
    if (FRyhma->GetNimettyRyhma(i) == Luokka) ++n;
  return static_cast<double>(n) / FRyhma->NimettyRyhmaCount();
}

// ===========================================================================
// Groups: billing identifiers
// ===========================================================================

QString TRyhma::Laskutunniste3() const {
  if (!FLaskutunniste3.isEmpty()) return FLaskutunniste3;
  const TKurssiTyyppi* kt = KurssiTyyppi();
  return kt ? kt->Laskutunniste3() : QString();
}

QString TRyhma::Laskutunniste(const TVakriLaskuTunnisteet& Osat, const QString& Erotin) const {
  // The value is kept in a local variable because the join below takes pointers to its parts, and
  // Laskutunniste3() returns a temporary.
  const QString t3 = Laskutunniste3();
  return JoinLaskutunniste({{kp, &FKustannusPaikka},
                            {tun1, &FLaskutunniste1},
                            {tun2, &FLaskutunniste2},
                            {tun3, &t3},
                            {tnro, &FTiliNumero}},
                           Osat, Erotin);
}

bool TRyhma::OverrideLaskutunniste(const TVakriLaskuTunnisteet& Osat) const {
  bool tulos = true;
  if (Osat.Contains(all) || Osat.Contains(kp)) tulos = !FKustannusPaikka.isEmpty();
  const std::pair<TVakriLaskuTunnisteOsa, const QString*> tunnisteet[] = {
      {tun1, &FLaskutunniste1}, {tun2, &FLaskutunniste2}, {tun3, &FLaskutunniste3}};
  for (const auto& [osa, arvo] : tunnisteet)
    if ((tulos && Osat.Contains(all)) || Osat.Contains(osa)) tulos = !arvo->isEmpty();
  return tulos;
}

QString TRyhma::LaskutunnisteetCaption(const TVakriLaskuTunnisteet& Osat, const TVakriBaseClass* Resurssi,
                                       const QString& Erotin, bool MyosProsentit) const {
  if (OverrideLaskutunniste(Osat) || FTyyppi == vakrityyppi::Luokka)
    return Laskutunniste(Osat, vakrilaskutus::Erotin());
  // Identifier 3 can come from a course type and so differ from bar to bar, which is why the
  // captions of all bars are gathered. For other selections the first bar stands for the whole
  // group.
  if (Osat.Contains(all) || Osat.Contains(tun3)) {
    TSafeStringList l;
    const TVakriKoulu* koulu = FKoulu;
    l.SetOnSortCompare([koulu](const QString& a, const QString& b) {
      return koulu ? koulu->CompareString(a, b) : CompareTextFi(a, b);
    });
    for (int i = 0; i < FPalkit->Count(); ++i) {
      const QString c =
          VakriOlioAs<TPalkki>(FPalkit.get(), i)->LaskutunnisteetCaption(Osat, Resurssi, Erotin, MyosProsentit, true);
      // Whole captions are compared, not the single identifiers in them, so the captions "A" and
      // "A, B" are both kept.
      if (!c.isEmpty() && l.CaseIndexOf(c) < 0) l.SortAdd(c);
    }
    QString tulos;
    for (int i = 0; i < l.Count(); ++i) tulos += (i > 0 ? Erotin : QString()) + l.Get(i);
    return tulos;
  }
  if (FPalkit->Count() == 0) return QString();
  return VakriOlioAs<TPalkki>(FPalkit.get(), 0)->LaskutunnisteetCaption(Osat, Resurssi, Erotin, MyosProsentit, true);
}

// ===========================================================================
// School: billing identifiers over bars
// ===========================================================================

void TVakriKoulu::GetLaskentaTunnisteet(TObject* KohdeTaiKohteet, TSafeTList* Jaksot, TSafeStringList* TulosLista,
                                        const TVakriLaskuTunnisteet& Osat) {
  if (!TulosLista) return;
  // The order is set on the caller's list before anything is added, since SortAddUnique below
  // places the tags by it. Entries already in the list are kept.
  TulosLista->SetOnSortCompare([](const QString& a, const QString& b) { return CompareTextFi(a, b); });
  auto lisaa = [TulosLista](const QString& t) {
    // Tags made only of separators name nothing.
    if (!t.trimmed().isEmpty()) TulosLista->SortAddUnique(t);
  };
  TSafeTList palkit;
  GetRyhmiteltavat(KohdeTaiKohteet, Jaksot, &palkit, true, true, true, true, true, TRyhmaHakuParams(), 0);
  for (int i = 0; i < palkit.Count(); ++i) {
    for (TPalkki* p = VakriOlioAs<TPalkki>(&palkit, i); p; p = p->KetjuNext) {
      // With a null object the school's rule of one counting resource is not applied; the types
      // found for the bar itself decide.
      if (!p->LasketaanLaajuuksiin(nullptr) || p->LasketaanHuojennuksiin(nullptr)) continue;
      std::unique_ptr<TSafeStringList> l = p->Laskutunnisteet(Osat, nullptr, true);
      for (int j = 0; j < l->Count(); ++j) lisaa(l->Get(j));
      // The call above was made without a resource and so did not look at the resources' own data.
      // Their identifiers are added here, and those already listed are not repeated.
      const TSafeTList* tiedot = p->PalkinResurssienTiedot();
      for (int j = 0; tiedot && j < tiedot->Count(); ++j)
        lisaa(VakriOlioAs<TPalkinResurssinTieto>(tiedot, j)->Laskutunniste(Osat, vakrilaskutus::Erotin()));
    }
  }
}
