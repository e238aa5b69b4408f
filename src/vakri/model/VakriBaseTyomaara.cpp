// Workload, weekly hours and work-time types of a school.
#include <cmath>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "platform/Format.h"
#include "vakri/model/VakriBase.h"

namespace {

// A string list sorted ignoring case, each string once.
std::unique_ptr<TSafeStringList> TyomaaraLajiteltuLista() {
  auto l = std::make_unique<TSafeStringList>();
  l->SetCaseSensitive(false);
  l->SetSorted(true);
  return l;
}

// Find needs the sorted order, so names must be added before the callers turn sorting off. The
// list ignores case, so "Tuki" and "tuki" become one entry, in the spelling met first.
void TyomaaraLisaaKerran(TSafeStringList* l, const QString& s) {
  int i = 0;
  if (!l->Find(s, i)) l->Add(s);
}

// One week is the neutral factor: hours without a period are counted once.
TMurtoLuku TyomaaraJaksonViikot(const TJakso* Jakso) { return Jakso ? Jakso->ViikkojaPituus() : MurtoOne(); }

}  // namespace

TMurtoLuku TVakriKoulu::JaksotusKerroin() const {
  // Not set (zero, also a card without the field) reads as 1, and so does a
  // raw 1: a numerator without a denominator.
  if (MurtoIsZero(FJaksotusKerroin) || FJaksotusKerroin == 1) return MurtoOne();
  return FJaksotusKerroin;
}

// Gives the factor that turns a bar's hours into its total: the number of weeks or of times held.
TMurtoLuku TVakriKoulu::LaskePalkinTyomaaraPaivat(TPalkki* Palkki, bool LaskeJaksolta, TJakso* Jakso) {
  if (!Palkki) return MurtoZero();
  if (LaskeJaksolta && Jakso && Jakso != Palkki->Jakso()) {
    const TMurtoLuku o = JaksoOsuus(Palkki, Jakso, 2);
    // No share at all becomes zero, so that the caller's product is zero too.
    return o == MurtoEmpty() ? MurtoZero() : o;
  }
  if (Palkki->IsSijoitus()) {
    // In exact counting, and for reservations, each date counts: three dates give 3. Otherwise a
    // placement counts by the weeks of its period, whatever its dates.
    if (FLaskeExactTyomaaraPaivat || Palkki->IsVaraus())
      return MakeMurto(static_cast<int64_t>(Palkki->Paivat.size()), 1, true);
    return TyomaaraJaksonViikot(Palkki->Jakso());
  }
  if (!Palkki->IsJaksotus()) {
    // Contact teaching without a period holds its total hours already, so they are multiplied by
    // one. Other bars get a default length, taken from the bar's own school before this one.
    if (Palkki->IsLahiopetus()) return MurtoOne();
    TVakriKoulu* k = Palkki->Koulu() ? Palkki->Koulu() : this;
    if (const TJaksoJarj* jj = k->OletusJaksoJarj()) return jj->LaskennallinenPituus();
    return k->GetDefaultLaskennallinenPituus();
  }
  return TyomaaraJaksonViikot(Palkki->Jakso());
}

// Weekly hours times 60 times the factor above: 2 hours over 6 weeks give 2 * 60 * 6 = 720
// minutes. Negative hours of a bar without a period count as zero unless HuomioiMiinus is set; in
// a period they are kept.
double TVakriKoulu::LaskePalkinTyomaaraMinuutit(TPalkki* Palkki, bool LaskeJaksolta, TJakso* Jakso,
                                                bool HuomioiMiinus) {
  if (!Palkki) return 0;
  if (!Palkki->Jakso() && !HuomioiMiinus && !MurtoIsPositive(Palkki->Vvt())) return 0;
  return MurtoToFloat(Palkki->Vvt()) * 60.0 * MurtoToFloat(LaskePalkinTyomaaraPaivat(Palkki, LaskeJaksolta, Jakso));
}

TMurtoLuku TVakriKoulu::LaskePalkinVvt(TPalkki* Palkki) {
  if (!Palkki) return MurtoZero();
  // Total contact hours are turned into weekly ones: 76 hours with a default length of 38 weeks
  // give 2.
  if (!Palkki->Jakso() && Palkki->IsLahiopetus()) {
    const TMurtoLuku d = GetDefaultLaskennallinenPituus();
    // No default length: the hours stay as they are rather than divide by zero.
    return MurtoIsNonZero(d) ? MurtoDiv(Palkki->Vvt(), d) : Palkki->Vvt();
  }
  return Palkki->Jakso() ? MurtoMul(Palkki->Vvt(), Palkki->Jakso()->JaksotusVaikutus(nullptr)) : Palkki->Vvt();
}

// Keeps the total hours when a bar moves to a period of another length: 2 a week over 6 weeks
// become 4 a week over 3 weeks, 12 in both.
TMurtoLuku TVakriKoulu::LaskeJaksoChangeVvt(TMurtoLuku Vvt, const TJakso* Jaksosta, const TJakso* Jaksoon) const {
  if (!Jaksosta || !Jaksoon || Jaksosta == Jaksoon) return Vvt;
  return MurtoMul(Vvt, MurtoDiv(Jaksosta->ViikkojaPituus(), Jaksoon->ViikkojaPituus()));
}

TMurtoLuku TVakriKoulu::LaskeJaksottamatonVvt(const TPalkki* Palkki, TMurtoLuku JaksotettuVvt,
                                              const TJakso* Jaksolle) const {
  if (!Palkki || !Jaksolle) return JaksotettuVvt;
  // Contact teaching goes back to total hours by the length of the period, where other bars use
  // the period's effect.
  if (Palkki->IsLahiopetus()) return MurtoMul(JaksotettuVvt, Jaksolle->LaskennallinenPituus());
  return MurtoMul(JaksotettuVvt, Jaksolle->JaksotusVaikutus(nullptr));
}

TMurtoLuku TVakriKoulu::LaskePalkinOpintoviikot(TPalkki* Palkki, const TRyhma* Ryhma, TMurtoLuku RyhmanKesto) {
  if (!Palkki) return MurtoZero();
  TMurtoLuku v, d, m;
  if (Palkki->IsLahiopetus()) {
    const double min = LaskePalkinTyomaaraMinuutit(Palkki, false, Palkki->Jakso(), false);
    v = MakeMurto(Round(min), 60, true);
    d = MurtoZero();
    m = MurtoOne();
    // The divisor is sought from the course type, then the course, then the school, and the first
    // one that is not zero is used. With 19 hours taught, a course of 76 contact hours and extent
    // 2 gives 19 / 76 * 2 = 0.5, and a type with 38 hours per unit gives 19 / 38 = 0.5.
    if (Ryhma)
      if (const TKurssiTyyppi* kt = Ryhma->KurssiTyyppi()) d = kt->LahiopetusPerOv();
    if (!MurtoIsNonZero(d) && Ryhma && Ryhma->Kurssi()) {
      d = Ryhma->Kurssi()->Lahiopetus();
      m = MurtoIsNonZero(Ryhma->Kurssi()->Vvt()) ? Ryhma->Kurssi()->Vvt() : MurtoOne();
    }
    if (!MurtoIsNonZero(d)) {
      d = GetDefaultLaskennallinenPituus();
      m = MurtoOne();
    }
  } else {
    const TJakso* kohde = Palkki->VirtualLink ? Palkki->VirtualLink->Jakso() : Palkki->Jakso();
    v = LaskeJaksoChangeVvt(Palkki->Vvt(), Palkki->Jakso(), kohde);
    if (!MurtoIsNonZero(v)) return MurtoZero();
    if (kohde) v = MurtoMul(v, kohde->JaksotusVaikutus(OletusJaksoJarj()));
    // The duration cancels out in the result, but as the divisor it makes a group of zero duration
    // count nothing.
    d = RyhmanKesto;
    m = RyhmanKesto;
  }
  // Nothing to divide by counts nothing.
  if (!MurtoIsNonZero(d)) return MurtoZero();
  return MurtoMul(MurtoDiv(v, d), m);
}

// With lessons, Alkaa and Kesto are set here from the first and the last, so the list must be in
// time order. Without them Kesto is read as given and Alkaa is left alone.
TMurtoLuku TVakriKoulu::LaskePalkinSijoitettavaVvt(const TPalkki* Palkki, const TSafeTList* Tunnit, int32_t& Alkaa,
                                                   int32_t& Kesto) {
  const bool lessons = Tunnit && Tunnit->Count() > 0;
  if (lessons) {
    Alkaa = VakriOlioAs<TSijGridTunti>(Tunnit, 0)->Alkaa();
    Kesto = VakriOlioAs<TSijGridTunti>(Tunnit, Tunnit->Count() - 1)->Loppuu() - Alkaa;
  }
  // Work other than teaching is measured by the clock, breaks included: 8:00-9:45 is 105 / 60
  // hours. Teaching sums the hours of the lessons instead, so breaks don't count.
  if (!Palkki || !Palkki->IsOpetusta()) return MakeMurto(Kesto, 60, true);
  if (lessons) {
    TMurtoLuku s = MurtoZero();
    for (int i = 0; i < Tunnit->Count(); ++i) s = MurtoAdd(s, VakriOlioAs<TSijGridTunti>(Tunnit, i)->Vvt());
    return s;
  }
  TSijGrid* g = DefaultGrid();
  return g ? g->GetMinuuttiVvt(Kesto) : MurtoZero();
}

int32_t TVakriKoulu::TAMoodi(uint8_t Tyyppi) const {
  switch (Tyyppi) {
    case vakrityyppi::Ryhma:
    case vakrityyppi::Palkki:
    case vakrityyppi::VirtuaaliPalkki:
    case vakrityyppi::Kurssi:
      return FTAMoodiOpetus;
    default:
      return FTAMoodiMuuTyo;
  }
}

bool TVakriKoulu::IsTALajiNimiOletus(const QString& Nimi) const { return Nimi.isEmpty() || Nimi == TALajiCaption(); }

std::unique_ptr<TSafeStringList> TVakriKoulu::TALajiVaihtoehdot() const {
  auto l = TyomaaraLajiteltuLista();
  const QString oletus = TALajiCaption();
  const TSafeStringList* rekisterista = RekisterinTALajit();
  // When the register has types, they replace the school's own list altogether. The default name
  // is skipped in both loops, as it is put first at the end and would otherwise appear twice.
  if (rekisterista->Count() > 0) {
    for (int i = 0; i < rekisterista->Count(); ++i)
      if (rekisterista->Strings(i) != oletus) TyomaaraLisaaKerran(l.get(), rekisterista->Strings(i));
  } else {
    for (int i = 0; i < FTALajit->Count(); ++i) {
      const QString n = VakriOlioAs<TTALaji>(FTALajit.get(), i)->TALajinNimi();
      if (!n.isEmpty() && n != oletus) TyomaaraLisaaKerran(l.get(), n);
    }
  }
  // The default name leads the sorted list.
  l->SetSorted(false);
  l->Insert(0, oletus);
  return l;
}

std::unique_ptr<TSafeStringList> TVakriKoulu::GetTiliTunnisteet() const {
  auto l = TyomaaraLajiteltuLista();
  bool tyhja = false;
  for (int i = 0; i < FKurssiTyypit->Count(); ++i) {
    auto* kt = VakriOlioAs<TKurssiTyyppi>(FKurssiTyypit.get(), i);
    if (!kt->LasketaanTyomaariin()) continue;
    const QString t = kt->TiliTunnus();
    // Only a type without an identifier counts as contact teaching; one of
    // blanks names nothing and is left out.
    if (t.isEmpty()) tyhja = true;
    if (t.trimmed().isEmpty()) continue;
    TyomaaraLisaaKerran(l.get(), t);
  }
  // The contact teaching text stands for types without an identifier, and also keeps the result
  // from being empty. Sorting is turned off first, since a sorted list chooses the places itself.
  if (tyhja || l->Count() == 0) {
    l->SetSorted(false);
    l->Insert(0, LocText(9546, QStringLiteral("Lähiopetus")));
  }
  return l;
}

std::unique_ptr<TSafeTList> TVakriKoulu::TALajitLista(bool MyosMuutKoulut) {
  auto l = std::make_unique<TSafeTList>();
  l->SetOnSortCompare(SortCompare(&TVakriKoulu::CompareLongCaption));
  for (int i = 0; i < FOpettajat->Count(); ++i) {
    auto* ope = VakriOlioAs<TResurssi>(FOpettajat.get(), i);
    const TSafeTList* lajit = ope->TALajit();
    for (int j = 0; j < lajit->Count(); ++j) {
      auto* t = VakriOlioAs<TTALaji>(lajit, j);
      if (t->IsToisenKoulunTALaji() && !MyosMuutKoulut) continue;
      // The list holds the teachers' own objects, not copies, so it must not outlive them.
      if (l->IndexOf(VakriItem(t)) < 0) l->SortAdd(VakriItem(t));
    }
  }
  return l;
}
