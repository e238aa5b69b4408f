// Totals of a lesson chain over its period bars, its work-time accounting,
// billing codes and validity dates.
#include <cmath>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "vakri/engines/VakriPalkkiKetjut.h"

namespace {

// Halves to the even neighbour; outside the Integer range a range error.
int32_t KetjuSummatPyorista(double Summa) {
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  const double r = std::nearbyint(Summa);
  // Written as a negated range test so that NaN, which fails every comparison, also throws. The
  // check must come before the cast, whose result is undefined for values out of range.
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw ERangeError(QStringLiteral("Range check error"));
  return static_cast<int32_t>(r);
}

// The passes of a period scope: each period of a system, the period, or
// one pass without a period.
std::vector<TJakso*> KetjuSummatJaksot(TVakriBaseClass* JaksoTaiJJarj) {
  // A system of four periods gives four passes and a system without periods gives none, so its
  // totals are 0. Null, or an object of another type, gives one pass with a null period.
  std::vector<TJakso*> t;
  if (auto* jj = dynamic_cast<TJaksoJarj*>(JaksoTaiJJarj)) {
    for (int i = 0; i < jj->Jaksot()->Count(); ++i) t.push_back(VakriOlioAs<TJakso>(jj->Jaksot(), i));
  } else {
    t.push_back(dynamic_cast<TJakso*>(JaksoTaiJJarj));
  }
  return t;
}

// A period counts as such when its computed length is not positive. A null period never does, so
// the pass without a period is not skipped.
bool KetjuSummatKoeviikko(const TJakso* Jakso) { return Jakso && !MurtoIsPositive(Jakso->LaskennallinenPituus()); }

bool KetjuSummatMoodiSallii(const TPalkki* P, TLaskentaTila Moodi) {
  switch (Moodi) {
    case TLaskentaTila::Sijoittamatta: return !P->IsSijoitus();
    case TLaskentaTila::Sijoitettu: return P->IsSijoitus();
    case TLaskentaTila::Kaikki: return true;
  }
  return true;
}

// Dates are day numbers, and 0 or less stands for no date.
QString KetjuSummatPvmText(int32_t Pvm) {
  return Pvm > 0 ? FormatDateTime(QStringLiteral("dd.mm.yyyy"), TDateTime(Pvm)) : QString();
}

}  // namespace

// Sums the minutes of every accepted bar in every pass and rounds once at the end. Two bars of
// 22.5 minutes give 45, where rounding each one first would give 44.
int32_t TPalkkiKetju::Tuntimaara(TVakriBaseClass* JaksoTaiJJarj, TLaskentaTila Moodi, bool HuomioiKoeviikot,
                                 bool VainJaksotetut) const {
  double summa = 0;
  for (TJakso* j : KetjuSummatJaksot(JaksoTaiJJarj)) {
    if (!HuomioiKoeviikot && KetjuSummatKoeviikko(j)) continue;
    for (int i = 0; i < FJaksoPalkit->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(FJaksoPalkit.get(), i);
      // The school does the calculation, so a bar without one cannot be counted. The period j goes
      // along as is, null included.
      if ((VainJaksotetut && !p->Jakso()) || !KetjuSummatMoodiSallii(p, Moodi) || !p->Koulu()) continue;
      summa += p->Koulu()->LaskePalkinTyomaaraMinuutit(p, true, j, false);
    }
  }
  return KetjuSummatPyorista(summa);
}

// Takes the same minutes as Tuntimaara but converts them through a piece of the bar before
// summing. Periods without computed length are always left out here.
int32_t TPalkkiKetju::Tyomaara(TVakriBaseClass* JaksoTaiJJarj, TLaskentaTila Moodi, bool VainJaksotetut) const {
  auto* ope = dynamic_cast<TOpettaja*>(FJarjKohde);
  double summa = 0;
  for (TJakso* j : KetjuSummatJaksot(JaksoTaiJJarj)) {
    if (KetjuSummatKoeviikko(j)) continue;
    for (int i = 0; i < FJaksoPalkit->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(FJaksoPalkit.get(), i);
      if ((VainJaksotetut && !p->Jakso()) || !KetjuSummatMoodiSallii(p, Moodi) || !p->Koulu()) continue;
      const double min = p->Koulu()->LaskePalkinTyomaaraMinuutit(p, true, j, false);
      if (min == 0) continue;
      // The conversion uses the piece that belongs to the chain's target, or the first piece when
      // there is no target. If no piece is found, the bar adds nothing. ope is null unless the
      // target is a teacher.
      TPalkki* b = FJarjKohde ? p->EtsittavaPalkki(FJarjKohde, 0) : p->FirstPalkki();
      if (b) summa += MurtoToFloat(b->PalkinTyomaara(min, ope));
    }
  }
  return KetjuSummatPyorista(summa);
}

// Sums exact fractions, so unlike the minute totals nothing is rounded.
TMurtoLuku TPalkkiKetju::Kesto(TVakriBaseClass* JaksoTaiJJarj, TLaskentaTila Moodi, bool HuomioiKoeviikot,
                               bool VainJaksotetut) const {
  TMurtoLuku tulos = MurtoZero();
  for (TJakso* j : KetjuSummatJaksot(JaksoTaiJJarj)) {
    if (!HuomioiKoeviikot && KetjuSummatKoeviikko(j)) continue;
    for (int i = 0; i < FJaksoPalkit->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(FJaksoPalkit.get(), i);
      if ((VainJaksotetut && !p->Jakso()) || !KetjuSummatMoodiSallii(p, Moodi)) continue;
      TMurtoLuku m = MurtoEmpty();
      // A bar counts in full in its own period, and in the pass without a period when it has none
      // itself. A bar of another period system counts by its share: 2 with a share of 1/2 adds 1.
      // A bar in another period of the same system leaves m empty, so a pass over the whole system
      // counts it once.
      if (p->Jakso() == j) {
        m = p->Vvt();
      } else if (p->Jakso() && j && p->Jakso()->JaksoJarj() != j->JaksoJarj()) {
        const TMurtoLuku osuus = JaksoOsuus(p, j, 0);
        if (MurtoIsNonZero(osuus)) m = MurtoMul(p->Vvt(), osuus);
      }
      if (MurtoIsNonZero(m)) tulos = MurtoAdd(tulos, m);
    }
  }
  return tulos;
}

namespace {

// Goes through the bars once instead of once per period, so a bar that counts in full cannot be
// added twice for a system. Without a period or a system the result is zero.
TMurtoLuku KetjuSummatSijoitusKesto(const TSafeTList* JaksoPalkit, TVakriBaseClass* JaksoTaiJJarj, bool Sijoitetut,
                               bool VainJaksotetut, bool ToisenKoulun) {
  TMurtoLuku tulos = MurtoZero();
  auto* jj = dynamic_cast<TJaksoJarj*>(JaksoTaiJJarj);
  auto* jakso = dynamic_cast<TJakso*>(JaksoTaiJJarj);
  if (!jj && !jakso) return tulos;
  const TJaksoJarj* alue = jj ? jj : jakso->JaksoJarj();
  for (int i = 0; i < JaksoPalkit->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(JaksoPalkit, i);
    if (p->IsSijoitus() != Sijoitetut) continue;
    if (!Sijoitetut && VainJaksotetut && !p->Jakso()) continue;
    // For a single period only its own bars count in full. For a system all bars in its periods
    // do, and so do unplaced bars without a period; a placed bar without a period adds nothing.
    const bool taysi = jakso ? p->Jakso() == jakso
                             : (p->Jakso() ? p->Jakso()->JaksoJarj() == jj : !Sijoitetut);
    if (taysi) {
      tulos = MurtoAdd(tulos, p->Vvt());
      continue;
    }
    // The remaining bars count by share, which needs a period. For the own school it must also
    // belong to another system; otherwise a bar in a neighbouring period would be added here too.
    if (!p->Jakso() || !(ToisenKoulun || p->Jakso()->JaksoJarj() != alue)) continue;
    TMurtoLuku osuus = MurtoZero();
    if (jakso) {
      osuus = JaksoOsuus(p, jakso, 1);
    } else {
      // The shares of all the system's periods are summed before multiplying: shares 1/4 and 1/4
      // with a duration of 3 add 3/2.
      for (int k = 0; k < jj->Jaksot()->Count(); ++k) {
        const TMurtoLuku o = JaksoOsuus(p, VakriOlioAs<TJakso>(jj->Jaksot(), k), 1);
        if (MurtoIsNonZero(o)) osuus = MurtoAdd(osuus, o);
      }
    }
    if (MurtoIsPositive(osuus)) tulos = MurtoAdd(tulos, MurtoMul(p->Vvt(), osuus));
  }
  return tulos;
}

}  // namespace

TMurtoLuku TPalkkiKetju::SijoitettuKesto(TVakriBaseClass* JaksoTaiJJarj) const {
  // The fourth argument has an effect only on unplaced bars, so false changes nothing here.
  return KetjuSummatSijoitusKesto(FJaksoPalkit.get(), JaksoTaiJJarj, true, false, FIsToisenKoulunKetju);
}

TMurtoLuku TPalkkiKetju::SijoitettamatonKesto(TVakriBaseClass* JaksoTaiJJarj, bool VainJaksotetut) const {
  return KetjuSummatSijoitusKesto(FJaksoPalkit.get(), JaksoTaiJJarj, false, VainJaksotetut, FIsToisenKoulunKetju);
}

TMurtoLuku TPalkkiKetju::TarjotinKesto(const TJakso* Jakso) const {
  TMurtoLuku tulos = MurtoZero();
  for (int i = 0; i < FJaksoPalkit->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(FJaksoPalkit.get(), i);
    // A null Jakso selects the bars without a period. Bars with a VirtualLink are left out of this
    // total.
    if (p->Jakso() != Jakso || p->VirtualLink) continue;
    const TMurtoLuku v = p->TarjotinVvt(false);
    if (MurtoIsNonZero(v)) tulos = MurtoAdd(tulos, v);
  }
  return tulos;
}

TMurtoLuku TPalkkiKetju::OvYhteensa(const TSafeTList* Jaksot) const {
  TMurtoLuku tulos = MurtoZero();
  // The group and its duration come from the first piece and are fetched once, then used for every
  // bar. Without own pieces the group is null and the duration zero.
  TRyhma* ryhma = FJarjLkm > 0 && Count() > 0 ? Pala(0)->Ryhma() : nullptr;
  const TMurtoLuku kesto = ryhma ? ryhma->RyhmanKesto(rkmToteutunut) : MurtoZero();
  for (int i = 0; i < FJaksoPalkit->Count(); ++i) {
    TPalkki* h = VakriOlioAs<TPalkki>(FJaksoPalkit.get(), i)->FirstPalkki();
    if (KetjuSummatKoeviikko(h->Jakso()) || !h->Koulu()) continue;
    TMurtoLuku ov = h->Koulu()->LaskePalkinOpintoviikot(h, ryhma, kesto);
    // A bar without a period counts only with a positive value, while one with a period may also
    // lower the total.
    if (!h->Jakso() && !MurtoIsPositive(ov)) continue;
    // A null list means no limit, and a bar whose period is listed counts in full. Otherwise the
    // value is scaled by the summed shares of the listed periods: 2 with shares 1/4 and 1/4 gives
    // 1. With no positive share it becomes zero.
    if (h->Jakso() && Jaksot && Jaksot->IndexOf(VakriItem(h->Jakso())) < 0) {
      TMurtoLuku q = MurtoZero();
      for (int k = 0; k < Jaksot->Count(); ++k) {
        const TMurtoLuku o = JaksoOsuus(h, static_cast<TJakso*>(VakriOlio(Jaksot->Items(k))), 1);
        if (MurtoIsNonZero(o)) q = MurtoAdd(q, o);
      }
      ov = MurtoIsPositive(q) ? MurtoMul(ov, q) : MurtoZero();
    }
    if (MurtoIsNonZero(ov)) tulos = MurtoAdd(tulos, ov);
  }
  return tulos;
}

// --- work time ---

bool TPalkkiKetju::LasketaanTyomaariin() const { return Count() > 0 && Pala(0)->LasketaanTyomaariin(ResurssiKohde()); }

// The first piece answers for the whole chain, and an empty chain gives false. The Count() test
// must precede Pala(0).
bool TPalkkiKetju::LasketaanLaajuuksiin() const {
  return Count() > 0 && Pala(0)->LasketaanLaajuuksiin(ResurssiKohde());
}

bool TPalkkiKetju::LasketaanHuojennuksiin() const {
  return Count() > 0 && Pala(0)->LasketaanHuojennuksiin(ResurssiKohde());
}

int32_t TPalkkiKetju::TAMoodi() const {
  // 0 is also the answer when the chain has pieces but none of its own.
  if (FJarjLkm <= 0 || Count() == 0) return 0;
  return Pala(0)->TAMoodi(ResurssiKohde(), false);
}

QString TPalkkiKetju::TAMoodiCaption() const { return TAMoodiNimi(TAMoodi()); }

// Asks every piece without naming a resource, so the list can differ from TAMoodiCaption, which
// asks the first piece about the chain's resource.
QString TPalkkiKetju::TAMoodiKaikkiPalkit(const QString& Erotin) const {
  QString s;
  for (int i = 0; i < Count(); ++i) LisaaErottimellaIdx(s, TAMoodiNimi(Pala(i)->TAMoodi(nullptr, false)), i, Erotin);
  return s;
}

QString TPalkkiKetju::TALaji() const {
  if (FJarjLkm <= 0 || Count() == 0) return QString();
  return Pala(0)->TALaji(ResurssiKohde(), false);
}

QString TPalkkiKetju::TALajiCaption() const { return TALajiNimiCaption(TALaji()); }

std::unique_ptr<TSafeStringList> TPalkkiKetju::TALajitLista(bool VainOmat) const {
  auto l = std::make_unique<TSafeStringList>();
  // The comparison must be set before the first SortAddUnique. It puts the list in Finnish text
  // order.
  l->SetOnSortCompare([](const QString& a, const QString& b) { return CompareTextFi(a, b); });
  // Here VainOmat means the first piece alone, not all FJarjLkm pieces.
  const int n = VainOmat ? std::min(1, Count()) : Count();
  for (int i = 0; i < n; ++i) l->SortAddUnique(Pala(i)->TALaji(ResurssiKohde(), true));
  return l;
}

QString TPalkkiKetju::TALajitKaikkiPalkit(const QString& Erotin) const {
  auto l = TALajitLista(false);
  QString s;
  for (int i = 0; i < l->Count(); ++i) LisaaErottimellaIdx(s, TALajiNimiCaption(l->Strings(i)), i, Erotin);
  return s;
}

QString TPalkkiKetju::TiliTunnus() const {
  // A code is given only for teaching that counts in the extents and is not a relief. The code of
  // the course type comes first, and the general text is used when there is no type or its code is
  // empty.
  if (FJarjLkm <= 0 || Count() == 0 || !IsOpetusta() || !LasketaanLaajuuksiin() || LasketaanHuojennuksiin())
    return QString();
  const TKurssiTyyppi* kt = Pala(0)->KurssiTyyppi(ResurssiKohde(), false);
  if (kt && !kt->TiliTunnus().isEmpty()) return kt->TiliTunnus();
  return LocText(9546, QStringLiteral("Lähiopetus"));
}

// --- billing ---

std::unique_ptr<TSafeStringList> TPalkkiKetju::Laskutunnisteet(const TVakriLaskuTunnisteet& Osat,
                                                               bool VainOmat) const {
  auto l = std::make_unique<TSafeStringList>();
  const int n = LukuMaara(VainOmat);
  // The codes are narrowed to the chain's target only when own pieces are asked for and the target
  // is a resource. A null res leaves them unrestricted by resource.
  const TVakriBaseClass* res = VainOmat && dynamic_cast<TResurssi*>(FJarjKohde) ? FJarjKohde : nullptr;
  // Keeps the first occurrence of each code, so the result follows the order of the pieces.
  auto lisaa = [&l](const TSafeStringList& t) {
    for (int k = 0; k < t.Count(); ++k)
      if (l->CaseIndexOf(t.Strings(k)) < 0) l->Add(t.Strings(k));
  };
  for (int i = 0; i < n && i < Count(); ++i) {
    // With FLuokkaMuisti set, the lists are taken through it. Otherwise the piece returns its own,
    // and a null result adds nothing.
    if (FLuokkaMuisti) {
      lisaa(FLuokkaMuisti->Laskutunnisteet(Pala(i), Osat, res, HuomioiResurssienTiedot));
    } else if (auto t = Pala(i)->Laskutunnisteet(Osat, res, HuomioiResurssienTiedot)) {
      lisaa(*t);
    }
  }
  return l;
}

double TPalkkiKetju::LaskutunnisteProsentti(const TVakriLaskuTunnisteet& Osat, const QString& Etsittava) const {
  double summa = 0;
  const int n = std::min(FJarjLkm, Count());
  for (int i = 0; i < n; ++i)
    summa += Pala(i)->LaskutunnisteProsentti(Osat, Etsittava, ResurssiKohde(), HuomioiResurssienTiedot);
  // The mean over the own pieces, where a piece without the code counts as 0: shares 1.0 and 0.5
  // give 0.75, and 1.0 and 0 give 0.5. A positive sum needs at least one piece, so n is not 0 in
  // the division.
  return summa > 0 ? summa / n : summa;
}

QString TPalkkiKetju::LaskutunnisteetCaption(const TVakriLaskuTunnisteet& Osat, bool VainOmat, const QString& Erotin,
                                             bool MyosProsentit) const {
  auto l = Laskutunnisteet(Osat, VainOmat);
  QString s;
  for (int i = 0; i < l->Count(); ++i) {
    QString t = l->Strings(i);
    if (MyosProsentit) {
      // A single code is taken as the whole without calculating, so it is shown without a
      // percentage. A share of 0.25 gives "code (25%)".
      const double osuus = l->Count() == 1 ? 1.0 : LaskutunnisteProsentti(Osat, t);
      if (osuus < 1)
        t = QStringLiteral("%1 (%2%3)")
                .arg(t)
                .arg(static_cast<int>(std::nearbyint(osuus * 100)))
                .arg(QStringLiteral("%"));
    }
    LisaaErottimellaIdx(s, t, i, Erotin);
  }
  return s;
}

double TPalkkiKetju::LuokanOppilasLkmProsentti(const TLuokka* Luokka) const {
  double summa = 0;
  const int n = std::min(FJarjLkm, Count());
  for (int i = 0; i < n; ++i) summa += Pala(i)->LuokanOppilasLkmProsentti(Luokka);
  // Averaged in the same way as LaskutunnisteProsentti, with the own pieces weighing equally
  // whatever their length.
  return summa > 0 ? summa / n : summa;
}

// --- validity ---

int32_t TPalkkiKetju::VoimassaoloAlk() const {
  int32_t tulos = 0;
  const int n = std::min(FJarjLkm, Count());
  for (int i = 0; i < n; ++i) {
    const int32_t v = Pala(i)->VoimassaoloAlk();
    // 0 means no start date. One such piece leaves the whole chain open at the start, so the
    // search ends at once.
    if (v == 0) return 0;
    // The test on i takes the first value as it is. Without it the initial 0 would stay the
    // smallest. Starts 45000 and 44900 give 44900.
    if (i == 0 || v < tulos) tulos = v;
  }
  return tulos;
}

int32_t TPalkkiKetju::VoimassaoloLop() const {
  int32_t tulos = 0;
  const int n = std::min(FJarjLkm, Count());
  for (int i = 0; i < n; ++i) {
    const int32_t v = Pala(i)->VoimassaoloLop();
    // One piece without an end date leaves the chain open at the end. Otherwise the latest end
    // wins.
    if (v == 0) return 0;
    if (i == 0 || v > tulos) tulos = v;
  }
  return tulos;
}

QString TPalkkiKetju::VoimassaoloCaption() const {
  const QString a = KetjuSummatPvmText(VoimassaoloAlk());
  const QString l = KetjuSummatPvmText(VoimassaoloLop());
  if (a.isEmpty() && l.isEmpty()) return QString();
  // A missing side leaves only the dash: "dd.mm.yyyy -" for an open end and "- dd.mm.yyyy" for an
  // open start, after the outer blank is trimmed.
  return QStringLiteral("%1 - %2").arg(a, l).trimmed();
}

bool TPalkkiKetju::IsVoimassaoleva(int32_t Pvm) const {
  // No date to test, or no own pieces, counts as valid.
  if (Pvm <= 0) return true;
  const int n = std::min(FJarjLkm, Count());
  if (n <= 0) return true;
  for (int i = 0; i < n; ++i)
    if (Pala(i)->IsVoimassaoleva(Pvm)) return true;
  return false;
}
