/*
 * Adds up to three course choices to courses that have groups but no bar on a tray. Candidates
 * share the course's grade level and belong to none of its groups, and only choices that
 * AddOppValinta accepts count towards the three.
 */
#include "support/FakeVakriDemoValinnat.h"

#include "vakri/model/VakriBase.h"

namespace {

// Courses on a tray already carry their students' choices.
bool DemoValinnatTarjottimella(TKurssi* Kurssi) {
  TSafeTList* r = Kurssi->Ryhmat();
  for (int i = 0; r && i < r->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(r, i);
    TSafeTList* palkit = g ? g->Palkit() : nullptr;
    for (int j = 0; palkit && j < palkit->Count(); ++j)
      if (VakriOlioAs<TPalkki>(palkit, j)->Tarjotin()) return true;
  }
  return false;
}

}  // namespace

void LisaaFakeVakriDemoValinnat(TVakriKoulu* K) {
  constexpr int ValitsijoitaKurssilla = 3;
  TSafeTList* kurssit = K->Kurssit();
  TSafeTList* oppilaat = K->Oppilaat();
  for (int i = 0; kurssit && i < kurssit->Count(); ++i) {
    auto* kurssi = VakriOlioAs<TKurssi>(kurssit, i);
    if (!kurssi || !kurssi->Ryhmat() || kurssi->Ryhmat()->Count() == 0 || DemoValinnatTarjottimella(kurssi)) continue;
    int lisatty = 0;
    // Start at a different student for each course so the choices spread.
    const int n = oppilaat->Count();
    for (int j = 0; j < n && lisatty < ValitsijoitaKurssilla; ++j) {
      // With 12 students, course 1 tries 7, 0, 5, 10 and so on. An empty student list never enters
      // the loop, so there is no division by zero.
      auto* o = VakriOlioAs<TOppilas>(oppilaat, (i * 7 + j * 5) % n);
      if (!o || o->LkAste() != kurssi->LkAste() || kurssi->OppilaanRyhma(o)) continue;
      if (kurssi->AddOppValinta(o)) ++lisatty;
    }
  }
}
