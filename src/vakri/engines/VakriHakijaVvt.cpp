/*
 * Recomputes the Vvt sums of a school's students from the bars of their groups. Hae first clears
 * every student, then totals each group's bars as fractions, split into placed and unplaced
 * shares, and adds both shares to each of the group's students. The outcome is stored in the
 * student objects, and nothing is put in the query's result list here.
 */
#include "vakri/engines/VakriHakijaVvt.h"

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriLog.h"

namespace {

class TVvtAjastin {
 public:
  explicit TVvtAjastin(const TVakriKoulu* Koulu)
      : FAjastin(TVakriLog::Timing(QStringLiteral("TOppilaanVvtHaku.Hae"), Koulu, {})) {}
  ~TVvtAjastin() { TVakriLog::EndTiming(FAjastin); }
  TVvtAjastin(const TVvtAjastin&) = delete;
  TVvtAjastin& operator=(const TVvtAjastin&) = delete;

 private:
  TLogTimer FAjastin;
};

}  // namespace

void TOppilaanVvtHaku::Hae() {
  TVakriHaku::Hae();
  TVakriKoulu* koulu = Koulu();
  if (!koulu) return;
  TVvtAjastin ajastin(koulu);
  // Must precede the group loop: the amounts below are added on top, so a repeated run would
  // otherwise count them twice.
  for (int i = 0; i < koulu->Oppilaat()->Count(); ++i) VakriOlioAs<TOppilas>(koulu->Oppilaat(), i)->ClearVvt();

  for (int i = 0; i < koulu->Ryhmat()->Count(); ++i) {
    auto* ryhma = VakriOlioAs<TRyhma>(koulu->Ryhmat(), i);
    if (ryhma->Tyyppi() == vakrityyppi::Luokka || ryhma->Tyyppi() == vakrityyppi::MuuTehtava) continue;
    // Speculative members (proposals of the grouping engine) get nothing.
    const int32_t oppilaita = ryhma->OppCount(false);
    if (oppilaita == 0) continue;
    const TMurtoLuku kesto = ryhma->RyhmanKesto(rkmToteutunut);
    TMurtoLuku summa = MurtoZero();
    TMurtoLuku sijoittamatta = MurtoZero();
    auto laske = [&](TPalkki* Palkki) {
      const TMurtoLuku w = koulu->LaskePalkinOpintoviikot(Palkki, ryhma, kesto);
      // A bar without a period counts only when its amount is positive; one with a period counts
      // whatever its sign.
      if (!Palkki->Jakso() && !MurtoIsPositive(w)) return;
      summa = MurtoAdd(summa, w);
      if (!Palkki->IsSijoitus()) sijoittamatta = MurtoAdd(sijoittamatta, w);
    };
    for (int j = 0; j < ryhma->Palkit()->Count(); ++j) {
      TPalkki* paa = VakriOlioAs<TPalkki>(ryhma->Palkit(), j)->FirstPalkki();
      laske(paa);
      // Virtual placements hang from the first bar's own list, so they are counted separately from
      // the group's bars.
      if (TSafeTList* tarj = paa->TarjSijoitukset())
        for (int k = 0; k < tarj->Count(); ++k) {
          auto* virt = VakriOlioAs<TPalkki>(tarj, k);
          if (virt->IsVirtSijoitus()) laske(virt);
        }
    }
    // With bars of 3 placed and 2 unplaced, summa is 5 and sijoittamatta 2, which leaves 3 as
    // placed.
    const TMurtoLuku sijoitettu = MurtoSub(summa, sijoittamatta);
    // Adding nothing changes no sum: spare the students' conversions.
    const bool lisaaSijoitettu = MurtoIsNonZero(sijoitettu);
    const bool lisaaSijoittamatta = MurtoIsNonZero(sijoittamatta);
    if (!lisaaSijoitettu && !lisaaSijoittamatta) continue;
    // Each student gets the group's full amounts, not a share divided by the head count.
    for (int32_t k = 0; k < oppilaita; ++k) {
      TOppilas* oppilas = ryhma->GetOppilas(k);
      if (!oppilas) continue;
      if (lisaaSijoitettu) oppilas->AddVvt(sijoitettu, TLaskentaTila::Sijoitettu);
      if (lisaaSijoittamatta) oppilas->AddVvt(sijoittamatta, TLaskentaTila::Sijoittamatta);
    }
  }
}

// The query has no parameters beyond the school, so the match accepts any candidate and there is
// nothing to set.
TOppilaanVvtHaku* TVakriHakija::AddOppilaanVvtHaku(TObject* Caller, TVakriKoulu* Koulu) {
  return Pyyda<TOppilaanVvtHaku>(
      Caller, Koulu, QStringLiteral("AddOppilaanVvtHaku"), QStringLiteral("FindOppilaanVvtHaku"),
      [](const TOppilaanVvtHaku&) { return true; }, [](TOppilaanVvtHaku&) {});
}

TOppilaanVvtHaku* TVakriHakija::FindOppilaanVvtHaku(TVakriKoulu* Koulu) {
  return Etsi<TOppilaanVvtHaku>(Koulu, QStringLiteral("FindOppilaanVvtHaku"),
                                [](const TOppilaanVvtHaku&) { return true; });
}
