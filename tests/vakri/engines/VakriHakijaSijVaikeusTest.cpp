// The placement-difficulty query: room left for each waiting chain on the
// grid, the grid lessons' possible chains and fill rates.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <tuple>
#include <vector>

#include "Utils/SafeStringList.h"
#include "vakri/engines/SijHakuKoulu.h"
#include "vakri/engines/VakriHakijaSijVaikeus.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"

namespace {

struct SijVaikeus : SijHakuKoulu {
  // Each call adds the caller A to a query, and the tests release it with the same A. The period
  // is J1 in every request, and a grid index of 0 leaves the choice to the school's default grid.
  TSijVaikeusHaku* Hae(TVakriBaseClass* Kohde, TVakriSijoitteluMoodi Moodi = smSijoittamatta, uint32_t GridIdx = 0,
                       bool TayttoAsteet = false) {
    return Hakija->AddSijVaikeusHaku(&A, K, OlioIdx(Kohde), GridIdx, OlioIdx(J1), Moodi, TayttoAsteet, false);
  }
  static TPalkkiKetju* Ketju(const TVakriHaku* q, int i) {
    // The list holds untyped pointers made from TObject pointers, so the way back goes through
    // TObject too. Casting straight to the chain type could give a wrong address if the base does
    // not sit at its start.
    return static_cast<TPalkkiKetju*>(static_cast<TObject*>(q->Tulokset()->Items(i)));
  }
  static TSijMahdollisuus* Mahd(const TSijVaikeusHaku* q, int Paiva, int Alkaa) {
    for (int i = 0; i < q->Mahdollisuudet()->Count(); ++i) {
      auto* m = static_cast<TSijMahdollisuus*>(q->Mahdollisuudet()->Items(i));
      if (m->Paiva() == Paiva && m->Alkaa() == Alkaa) return m;
    }
    // No such lesson on the grid gives null. The tests read straight through the result, so they
    // must name a day and a start time that the grid has.
    return nullptr;
  }
  // Difficulty, free days and free lessons of a chain.
  static std::tuple<int32_t, int32_t, int32_t> Luvut(const TPalkkiKetju* k) {
    return {k->SijoitusVaikeus(), k->VapaitaPaivia(), k->VapaitaTunteja()};
  }
};

// A free lesson weighs 10 on a day when the chain's groups do not meet and 2 on a day when they
// do. Wednesday has four free lessons and adds 8, so the difficulty is 40 + 50 + 8 + 50 + 50 =
// 198. Wednesday is also missing from the free days, which makes them 4; Monday still counts as
// one, though a lesson there is taken.
TEST(VakriHakijaSijVaikeus, FreeLessonsCountTenfoldOnDaysWithoutTheChainsGroups) {
  SijVaikeus f;
  TPalkki* u = f.Palkki(f.Ryhmat[0], {f.Ope[0]});
  // Monday: another group with shared students; Wednesday: the same unit
  // already placed, so the chain's group meets that day.
  f.Sijoitettu(f.Ryhmat[1], {}, 1, 570, 75);
  TPalkki* ke = f.Sijoitettu(f.Ryhmat[0], {f.Ope[0]}, 3, 660, 75);
  f.Valmis();
  TSijVaikeusHaku* q = f.Hae(f.Ope[0]);
  EXPECT_TRUE(q->UpdateAlways());
  EXPECT_EQ(q->Grid(), f.Viikko);
  ASSERT_EQ(q->Tulokset()->Count(), 1);
  TPalkkiKetju* k = SijVaikeus::Ketju(q, 0);
  EXPECT_EQ(k->OrigPalkki(), u);
  EXPECT_EQ(k->Jakso(), f.J1);
  // Mon 4 x 10, Tue 5 x 10, Wed 4 x 2, Thu and Fri 5 x 10.
  EXPECT_EQ(SijVaikeus::Luvut(k), std::make_tuple(198, 4, 23));
  EXPECT_EQ(q->VapaitaTunteja(), 23);
  // The chain lists the placements of its own unit in the period. The Monday placement blocks a
  // lesson but belongs to another group, so it is not among them.
  EXPECT_EQ(SijHakuItems(k->JaksoSijoitukset()), SijHakuPalkit({ke}));
  // Five days of five lessons: a lesson where nothing fits still has its entry, with an empty list
  // of chains.
  EXPECT_EQ(q->Mahdollisuudet()->Count(), 25);
  EXPECT_EQ(SijVaikeus::Mahd(q, 1, 570)->MahdOliot()->Count(), 0);
  EXPECT_FALSE(SijVaikeus::Mahd(q, 1, 570)->KohdeLoytyi());
  EXPECT_EQ(SijVaikeus::Mahd(q, 1, 480)->MahdOliot()->Items(0), static_cast<void*>(static_cast<TObject*>(k)));
  EXPECT_TRUE(SijVaikeus::Mahd(q, 1, 480)->KohdeLoytyi());

  // The next change batch re-runs it with fresh chains.
  f.Sijoitettu(f.Ryhmat[1], {}, 2, 480, 75);
  f.Muutos();
  // Tuesday loses one lesson of weight 10, so 198 becomes 188 and 23 becomes 22. The chain is
  // fetched again from the query, because the re-run replaced the chains and the old pointer k
  // must not be used.
  EXPECT_EQ(SijVaikeus::Luvut(SijVaikeus::Ketju(q, 0)), std::make_tuple(188, 4, 22));
  f.Hakija->FreeHaku(&f.A, q);
}

TEST(VakriHakijaSijVaikeus, AGapNeedsThirtyMinutes) {
  SijVaikeus f;
  // Each pair is a start and a length in minutes: 480-500, 510-530 and 600-620, so the day ends at
  // 620.
  TSijGrid* lyhyt = f.Grid(QStringLiteral("Lyhyt"), 1, {{480, 20}, {510, 20}, {600, 20}});
  f.Palkki(f.Ryhmat[0], {f.Ope[0]});
  f.Sijoitettu(f.Ryhmat[1], {}, 1, 480, 30);
  TPalkki* toinen = f.Sijoitettu(f.Ryhmat[1], {f.Ope[3]}, 1, 539, 61);
  f.Valmis();
  TSijVaikeusHaku* q = f.Hae(f.Ope[0], smSijoittamatta, OlioIdx(lyhyt));
  struct Tapaus {
    int Alkaa;
    int32_t Vapaita;
  } tapaukset[] = {{539, 0}, {540, 1}, {530, 0}};
  // The first placement ends at 510 and the moved one starts at the tested time. The gap is 29
  // minutes for 539, 30 for 540 and 20 for 530, so only the middle case leaves the lesson at 510
  // free. The last case also shows that the count goes back down.
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Alkaa);
    // The length shrinks as the start moves, so the placement ends at 600 in every case and only
    // the gap before it changes.
    KetjuKoulu::Aseta(toinen, f.J1, 1, t.Alkaa, 600 - t.Alkaa);
    toinen->AnnounceChange();
    f.Muutos();
    ASSERT_EQ(q->Tulokset()->Count(), 1);
    // The lesson 600-620 is only 20 minutes from the day's end.
    EXPECT_EQ(SijVaikeus::Ketju(q, 0)->VapaitaTunteja(), t.Vapaita);
  }
  f.Hakija->FreeHaku(&f.A, q);
}

TEST(VakriHakijaSijVaikeus, AnEdgeLessonOnlyCountsBeforeAndAfterTheDaysBlocks) {
  SijVaikeus f;
  TRyhma* g = f.Ryhmat[2];  // students shared with both blocking groups
  f.Palkki(g, {f.Ope[2]});
  f.Sijoitettu(f.Ryhmat[1], {}, 1, 570, 75);
  f.Sijoitettu(f.Ryhmat[3], {}, 1, 750, 75);
  f.Valmis();
  TSijVaikeusHaku* q = f.Hae(f.Ope[2]);
  EXPECT_EQ(SijVaikeus::Ketju(q, 0)->VapaitaTunteja(), 23);
  // The flag is set on the waiting chain's own group, not on the blocking ones. Of the 25 lessons
  // the blocks take two, leaving 23. The one at 660 lies between them and now drops out as well:
  // 22 lessons of weight 10 give 220, and all five days remain free days.
  g->SetIsReunatunti(true);
  f.Muutos();
  // The lesson between the blocks no longer counts.
  EXPECT_EQ(SijVaikeus::Luvut(SijVaikeus::Ketju(q, 0)), std::make_tuple(220, 5, 22));
  f.Hakija->FreeHaku(&f.A, q);
}

// A blocking edge lesson of shared students: with lessons after it, the
// day before it counts as taken; with lessons before it, the day after it.
TEST(VakriHakijaSijVaikeus, BlockingEdgeLessonsTakeTheRestOfTheDay) {
  struct Tapaus {
    const char* Nimi;
    int ReunaAlkaa;
    int MuuAlkaa;
    // Free lessons expected with the blocking group as an edge lesson and as an ordinary one. An
    // ordinary one leaves 25 - 2 = 23 in both cases. An edge lesson at 660 with a lesson at 750
    // also takes 480 and 570, leaving 21. An edge lesson at 570 with a lesson at 480 also takes
    // 660, 750 and 840, leaving 20.
    int32_t Reunana, Tavallisena;
  } tapaukset[] = {
      {"lessons after the edge lesson", 660, 750, 21, 23},
      {"lessons before the edge lesson", 570, 480, 20, 23},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    SijVaikeus f;
    TRyhma* reuna = f.K->CreateRyhma(vakrityyppi::Ryhma, f.Kurssit[0], QStringLiteral("R"), QString());
    TRyhma* muu = f.K->CreateRyhma(vakrityyppi::Ryhma, f.Kurssit[1], QStringLiteral("M"), QString());
    // The same four students go into both groups, and they are students of the waiting chain's
    // group too. Without shared students the placements would not block the chain at all.
    for (int i = 0; i < 4; ++i) {
      reuna->AddOppResurssi(f.Opp[static_cast<size_t>(i)]);
      muu->AddOppResurssi(f.Opp[static_cast<size_t>(i)]);
    }
    f.Palkki(f.Ryhmat[0], {f.Ope[0]});
    f.Sijoitettu(reuna, {}, 1, t.ReunaAlkaa, 75);
    f.Sijoitettu(muu, {}, 1, t.MuuAlkaa, 75);
    f.Valmis();
    TSijVaikeusHaku* q = f.Hae(f.Ope[0]);
    EXPECT_EQ(SijVaikeus::Ketju(q, 0)->VapaitaTunteja(), t.Tavallisena);
    // The flag is turned on after the first count, so the same query and the same placements are
    // measured both ways.
    reuna->SetIsReunatunti(true);
    f.Muutos();
    EXPECT_EQ(SijVaikeus::Ketju(q, 0)->VapaitaTunteja(), t.Reunana);
    f.Hakija->FreeHaku(&f.A, q);
  }
}

TEST(VakriHakijaSijVaikeus, OverlapsAllowedGiveMinusOneAndMarkNothing) {
  SijVaikeus f;
  TSijoitusTyyppi* st = f.K->CreateSijoitustyyppi(QStringLiteral("Vapaa"), QStringLiteral("V"));
  // A reservation of this type may overlap anything, so counting free lessons for it means
  // nothing. The chain is still a result, but its three figures are -1.
  st->SetSalliPaallekkaisyydet(true);
  TPalkki* varaus = f.K->CreateVaraus(st);
  varaus->AddResurssi(f.Ope[0]);
  varaus->SetVvt(MurtoOne());
  varaus->SetJakso(f.J1);
  varaus->AnnounceChange();
  f.Valmis();
  TSijVaikeusHaku* q = f.Hae(f.Ope[0]);
  ASSERT_EQ(q->Tulokset()->Count(), 1);
  EXPECT_EQ(SijVaikeus::Luvut(SijVaikeus::Ketju(q, 0)), std::make_tuple(-1, -1, -1));
  // The -1 of the chain does not reach the query's own total, which stays at 0.
  EXPECT_EQ(q->VapaitaTunteja(), 0);
  for (int i = 0; i < q->Mahdollisuudet()->Count(); ++i) {
    EXPECT_EQ(static_cast<TSijMahdollisuus*>(q->Mahdollisuudet()->Items(i))->MahdOliot()->Count(), 0);
  }
  f.Hakija->FreeHaku(&f.A, q);
}

TEST(VakriHakijaSijVaikeus, FreeLessonsOfTheTargetCountOnceAndModesPickTheBars) {
  SijVaikeus f;
  f.Palkki(f.Ryhmat[0], {f.Ope[0]});
  f.Palkki(f.Ryhmat[1], {f.Ope[0]});
  f.Palkki(f.Ryhmat[3], {f.Ope[2]});
  f.Palkki(f.Ryhmat[3], {f.Ope[2]}, f.J2);
  TPalkki* jaksoton = f.Palkki(f.Ryhmat[0], {f.Ope[0]});
  // This bar loses its period, so the searches for bars of J1 pass it by and it is left for the
  // mode that looks for bars without one.
  jaksoton->SetJakso(nullptr);
  f.Valmis();
  TSijVaikeusHaku* q = f.Hae(f.Ope[0]);
  ASSERT_EQ(q->Tulokset()->Count(), 2);
  // Both chains of the teacher fit all 25 lessons. The query counts lessons and not pairs of chain
  // and lesson, so the total is 25 and not 50, while the entry checked next lists both chains.
  EXPECT_EQ(q->VapaitaTunteja(), 25);
  EXPECT_EQ(SijVaikeus::Mahd(q, 5, 840)->MahdOliot()->Count(), 2);

  struct Tapaus {
    const char* Nimi;
    TVakriBaseClass* Kohde;
    TVakriSijoitteluMoodi Moodi;
    int Tuloksia;
    int32_t Vapaita;
  } tapaukset[] = {
      {"all of the period, no target", nullptr, smSijoittamattaAll, 3, 0},
      {"the target's, no target", nullptr, smSijoittamatta, 0, 0},
      {"without a period", f.Ope[0], smJaksottamatta, 1, 25},
  };
  // With no target the first mode finds the three J1 bars, two of one teacher and one of another,
  // while the second mode finds nothing. In both cases the total of free lessons is 0.
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TSijVaikeusHaku* h = f.Hae(t.Kohde, t.Moodi);
    EXPECT_EQ(h->Tulokset()->Count(), t.Tuloksia);
    EXPECT_EQ(h->VapaitaTunteja(), t.Vapaita);
    if (t.Moodi == smJaksottamatta && h->Tulokset()->Count() == 1) {
      EXPECT_EQ(SijVaikeus::Ketju(h, 0)->OrigPalkki(), jaksoton);
      // The request names J1, yet a chain found in this mode keeps having no period.
      EXPECT_EQ(SijVaikeus::Ketju(h, 0)->Jakso(), nullptr);
    }
    // Without a target no lesson is marked, even in the row where three chains are found.
    if (t.Kohde == nullptr) {
      for (int i = 0; i < h->Mahdollisuudet()->Count(); ++i)
        EXPECT_EQ(static_cast<TSijMahdollisuus*>(h->Mahdollisuudet()->Items(i))->MahdOliot()->Count(), 0);
    }
    f.Hakija->FreeHaku(&f.A, h);
  }
  f.Hakija->FreeHaku(&f.A, q);
}

TEST(VakriHakijaSijVaikeus, TheDefaultGridOrNone) {
  SijVaikeus f;
  f.Palkki(f.Ryhmat[0], {f.Ope[0]});
  f.Valmis();
  // Zero, an index that names nothing and the index of an object that is no grid all lead to the
  // default grid. A bad index is thus not an error and does not empty the result.
  for (uint32_t idx : {0u, 999999u, OlioIdx(f.J1)}) {
    TSijVaikeusHaku* q = f.Hae(f.Ope[0], smSijoittamatta, idx);
    EXPECT_EQ(q->Grid(), f.Viikko);
    EXPECT_EQ(q->Tulokset()->Count(), 1);
    f.Hakija->FreeHaku(&f.A, q);
  }

  // A school with no grid at all. There is a waiting bar that would otherwise be found, so the
  // empty result comes from the missing grid.
  KetjuKoulu ilman;
  TPalkki* p = ilman.Ryhmat[0]->CreatePalkki();
  p->SetJakso(ilman.J1);
  p->SetVvt(MurtoOne());
  p->AddResurssi(ilman.Ope[0]);
  ilman.K->HandleChanges();
  TVakriHakija hakija;
  TObject kutsuja;
  TSijVaikeusHaku* q =
      hakija.AddSijVaikeusHaku(&kutsuja, ilman.K, OlioIdx(ilman.Ope[0]), 0, OlioIdx(ilman.J1), smSijoittamatta,
                               true, false);
  EXPECT_EQ(q->Tulokset()->Count(), 0);
  // The list itself is null here and not just empty, so code that reads the lessons must check for
  // it.
  EXPECT_EQ(q->Mahdollisuudet(), nullptr);
  hakija.FreeHaku(&kutsuja, q);
}

// No bar is waiting, so the texts come from the placements alone. For a class they give the
// students of the class who are in the lesson and the size of the class; for another target, just
// the number of students.
TEST(VakriHakijaSijVaikeus, FillRatesOfAClassAndOfAnotherTarget) {
  SijVaikeus f;
  f.Sijoitettu(f.Ryhmat[0], {}, 1, 480, 75);           // S00..S07, all of 7A
  f.Sijoitettu(f.Ryhmat[3], {}, 2, 570, 75);           // S09..S16, three of 7A
  f.Sijoitettu(f.Ryhmat[1], {f.Ope[1]}, 3, 660, 75);  // S03..S10
  f.Valmis();
  TSijVaikeusHaku* lk = f.Hae(f.Lk7A, smSijoittamatta, 0, true);
  EXPECT_EQ(SijVaikeus::Mahd(lk, 1, 480)->LkmInfo(), QStringLiteral("8/12"));
  // The group has eight students, but only S09, S10 and S11 belong to the class, hence 3 and not
  // 8.
  EXPECT_EQ(SijVaikeus::Mahd(lk, 2, 570)->LkmInfo(), QStringLiteral("3/12"));
  EXPECT_EQ(SijVaikeus::Mahd(lk, 3, 660)->LkmInfo(), QStringLiteral("8/12"));
  // A lesson without a placement gets an empty text, not a zero count.
  EXPECT_EQ(SijVaikeus::Mahd(lk, 1, 570)->LkmInfo(), QString());
  EXPECT_EQ(SijVaikeus::Mahd(lk, 1, 480)->Oppilaat(), nullptr);
  TSijVaikeusHaku* ope = f.Hae(f.Ope[1], smSijoittamatta, 0, true);
  EXPECT_EQ(SijVaikeus::Mahd(ope, 3, 660)->LkmInfo(), QStringLiteral("8"));
  // The lesson has a placement, but the teacher is not in it, so it does not count for this
  // target.
  EXPECT_EQ(SijVaikeus::Mahd(ope, 1, 480)->LkmInfo(), QString());
  f.Hakija->FreeHaku(&f.A, lk);
  f.Hakija->FreeHaku(&f.A, ope);
}

TEST(VakriHakijaSijVaikeus, APlacementOnADayTheGridLacksBlocksNoLaterDay) {
  SijVaikeus f;
  TSijGrid* g = f.K->CreateSijGrid(QStringLiteral("Ei keskiviikkoa"));
  for (int i = 0; i < 5; ++i) {
    if (i == 2) {
      // The null keeps Wednesday's place in the list. If the day were left out, Thursday and
      // Friday would move one step earlier and no longer match the day numbers of the placements,
      // which count from 1.
      g->Paivat()->Add(nullptr);
      continue;
    }
    TSijGridPaiva* d = f.K->CreateSijGridPaiva(QString());
    for (int t = 0; t < 5; ++t) {
      TSijGridTunti* gt = f.K->CreateSijGridTunti(QString());
      gt->SetAlkaa(480 + 90 * t);
      gt->SetKesto(75);
      d->Tunnit()->SortAdd(VakriItem(gt));
    }
    g->Paivat()->Add(VakriItem(d));
  }
  f.Palkki(f.Ryhmat[0], {f.Ope[0]});
  // Day 3 has no lessons on this grid, so this placement has nothing to block. The Thursday
  // placement after it must still take its one lesson, and no other.
  f.Sijoitettu(f.Ryhmat[1], {}, 3, 480, 75);
  f.Sijoitettu(f.Ryhmat[1], {f.Ope[3]}, 4, 480, 75);
  f.Valmis();
  TSijVaikeusHaku* q = f.Hae(f.Ope[0], smSijoittamatta, OlioIdx(g));
  ASSERT_EQ(q->Tulokset()->Count(), 1);
  // Mon, Tue and Fri 5 each, Thursday 4.
  EXPECT_EQ(SijVaikeus::Ketju(q, 0)->VapaitaTunteja(), 19);
  f.Hakija->FreeHaku(&f.A, q);
}

// The chain-by-chain search of a school's placements gives what one search
// of the school with all the objects gives, in the same order.
TEST(VakriHakijaSijVaikeus, ChainByChainSearchMatchesTheSchoolsSearch) {
  SijVaikeus f;
  // A fixed seed and a plain remainder give the same draws on each run of the same build, so a
  // failure can be repeated.
  std::mt19937 rnd(11);
  auto arpa = [&rnd](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
  TTarjotin* tr = f.K->CreateTarjotin(QStringLiteral("T"));
  // The group now also contains a whole class, so the searches must find its bars through the
  // class and not just through the group.
  f.Ryhmat[1]->AddNimettyRyhma(f.Lk7B, false);
  std::vector<TPalkki*> palkit;
  for (int i = 0; i < 80; ++i) {
    TJakso* j = arpa(4) == 0 ? f.J2 : f.J1;
    // Kind 0 is a reservation, 1 a virtual bar linked to a bar in a tray, 2 a bar with students of
    // its own and 3 a chain of two bars. The other four values give plain bars, so about half of
    // the rounds are plain.
    const int laji = arpa(8);
    TPalkki* p = nullptr;
    if (laji == 0) {
      p = f.K->CreateVaraus(f.K->VarattuSijoitus());
      p->AddResurssi(arpa(2) ? f.Ope[static_cast<size_t>(arpa(4))] : f.Opp[static_cast<size_t>(arpa(24))]);
    } else if (laji == 1) {
      TPalkki* tarj = f.Palkki(f.Ryhmat[static_cast<size_t>(arpa(4))], {f.Ope[static_cast<size_t>(arpa(4))]});
      tarj->AddTarjotin(tr, false);
      p = f.K->CreatePalkki(nullptr);
      p->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
      p->AddVirtualLink(tarj);
    } else {
      p = f.Palkki(f.Ryhmat[static_cast<size_t>(arpa(4))],
                   {f.Ope[static_cast<size_t>(arpa(4))], f.Huone[static_cast<size_t>(arpa(4))]}, j);
      if (laji == 2) {
        p->CreatePalkinOppilaat();
        p->AddPalkinOppilas(f.Opp[static_cast<size_t>(arpa(24))]);
      }
      if (laji == 3) {
        TPalkki* jasen = f.Palkki(f.Ryhmat[static_cast<size_t>(arpa(4))], {f.Huone[static_cast<size_t>(arpa(4))]}, j);
        p->KetjuNext = jasen;
        jasen->KetjuPrev = p;
        // Only the head is given a time and stored in the list; the second bar is reached through
        // the links.
        KetjuKoulu::Aseta(p, j, 1 + arpa(5), 480 + 45 * arpa(9), 45);
        p->AnnounceChange();
        palkit.push_back(p);
        // The head has been placed and stored already. Going on to the common end would place it
        // anew and store it twice, and the list must have exactly one bar per round because a
        // later draw picks from 80.
        continue;
      }
    }
    // Days run from 1 to 5 and starts from 480 to 840 in steps of 45 minutes. With 80 rounds on so
    // few times many placements share a time, which makes the order of the results matter.
    KetjuKoulu::Aseta(p, j, 1 + arpa(5), 480 + 45 * arpa(9), 45);
    p->AnnounceChange();
    palkit.push_back(p);
  }
  f.Valmis();

  const std::vector<TVakriBaseClass*> kohteet = {nullptr, f.Lk7A, f.Lk7B, f.Ope[1], f.Opp[5], f.Huone[2], f.Ryhmat[1],
                                                 f.Kurssit[2]};
  for (TVakriBaseClass* kohde : kohteet) {
    // Round 0 searches with the target alone, or with an empty list when there is none. Rounds 1
    // and 2 add the resources of two and four random bars. Round 1 uses the days of the whole
    // year, the others those of J1, and round 2 also passes a date 20 days after the start of J1.
    for (int kierros = 0; kierros < 3; ++kierros) {
      SCOPED_TRACE(testing::Message() << (kohde ? kohde->Caption().toStdString() : "-") << " " << kierros);
      TSafeTList etsittavat;
      if (kohde) etsittavat.Add(VakriItem(kohde));
      for (int k = 0; k < kierros * 2; ++k) {
        // The returned list is owned here and lives for one pass. Its objects are added only if
        // they are not there yet, so the search list has no duplicates.
        std::unique_ptr<TSafeTList> r = palkit[static_cast<size_t>(arpa(80))]->PalkinKaikkiResurssitByIdx(false);
        for (int x = 0; x < r->Count(); ++x)
          if (etsittavat.IndexOf(r->Items(x)) < 0) etsittavat.Add(r->Items(x));
      }
      const TPvmArray& paivat = kierros == 1 ? f.Vuosi->Paivat() : f.J1->Paivat();
      const TDateTime piilota = kierros == 2 ? TDateTime(f.J1->JaksoAlkaa() + 20) : TDateTime(0);
      TSafeTList koulun, ketjuittain;
      f.K->GetSijoitukset(&etsittavat, &koulun, paivat, piilota, nullptr, false, nullptr, true, 0, thVakriUser);
      TSijVaikeusHaku::HaeKoulunSijoitukset(f.K, kohde, &etsittavat, &ketjuittain, paivat, piilota);
      // Compared in order, so the same placements in another order would fail too.
      EXPECT_EQ(SijHakuItems(&ketjuittain), SijHakuItems(&koulun));
      // Two empty lists would be equal as well. Over the whole year every target must find
      // something, which shows that the comparison has real content.
      if (kierros == 1 && kohde) {
        EXPECT_GT(koulun.Count(), 0);
      }
    }
  }
}

}  // namespace
