// Totals, checksum, caches, ordinal numbers and captions of a lesson chain.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <functional>
#include <memory>

#include "Utils/murto.h"
#include "platform/DateTime.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBaseYksikot.h"

namespace {

// One chain holds a bar without a period (2 hours), one in J1 (3) and one in the whole-year period
// of another system (4). The different hours let each sum show which bars went into it.
TEST(PalkkiKetjuSummat, WeeklyHoursByPeriodScope) {
  KetjuKoulu s;
  TPalkki* ilman = s.Ketju({s.Ryhmat[0]}, SkMurto(2));
  TPalkki* j1 = s.Ketju({s.Ryhmat[0]}, SkMurto(3), s.J1);
  TPalkki* vuosi = s.Ketju({s.Ryhmat[0]}, SkMurto(4), s.Vuosi);
  TPalkkiKetju k;
  k.AddPalkki(ilman);
  k.AddPalkki(j1);
  k.AddPalkki(vuosi);
  const TMurtoLuku osuus = JaksoOsuus(vuosi, s.J1, 0);
  // A zero share would let the J1 case pass even if the overlapping bar were ignored.
  ASSERT_TRUE(MurtoIsPositive(osuus));
  struct Case {
    const char* Nimi;
    TVakriBaseClass* Alue;
    TMurtoLuku Odotettu;
  };
  // With no period only the 2 counts. J1 gives 3 plus the year bar's share of 4, so a share of 1/4
  // would make 4. Vuosi gives its own 4 plus a share of the 3. The bar without a period is left
  // out of both.
  const Case cases[] = {
      {"no period: only bars without one", nullptr, SkMurto(2)},
      {"a period: its bar and the overlapping share", s.J1, MurtoAdd(SkMurto(3), MurtoMul(SkMurto(4), osuus))},
      {"the other system's period", s.Vuosi, MurtoAdd(SkMurto(4), MurtoMul(SkMurto(3), JaksoOsuus(j1, s.Vuosi, 0)))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nimi);
    EXPECT_TRUE(MurtoEquals(k.Kesto(c.Alue, TLaskentaTila::Kaikki, false, false), c.Odotettu))
        << MurtoToStr(k.Kesto(c.Alue, TLaskentaTila::Kaikki, false, false)).toStdString();
  }
  // Counting modes: nothing is placed.
  EXPECT_TRUE(MurtoIsZero(k.Kesto(s.J1, TLaskentaTila::Sijoitettu, false, false)));
  EXPECT_TRUE(MurtoIsZero(k.SijoitettuKesto(s.Kurssit[0])));
  // Over a system: its bars, the bars without a period and the other
  // system's bar by its share of its own days in each period.
  const TMurtoLuku vuodesta = MurtoAdd(JaksoOsuus(vuosi, s.J1, 1), JaksoOsuus(vuosi, s.J2, 1));
  // The 5 is 3 from the J1 bar and 2 from the bar without a period.
  EXPECT_TRUE(MurtoEquals(k.SijoitettamatonKesto(s.JJ, false), MurtoAdd(SkMurto(5), MurtoMul(SkMurto(4), vuodesta))))
      << MurtoToStr(k.SijoitettamatonKesto(s.JJ, false)).toStdString();
  // The flag leaves out the bar without a period, so 5 drops to 3 while the year bar's part stays.
  EXPECT_TRUE(MurtoEquals(k.SijoitettamatonKesto(s.JJ, true), MurtoAdd(SkMurto(3), MurtoMul(SkMurto(4), vuodesta))));
  // For a single period the bar without a period is left out even with the flag off, and only the
  // J1 part of the year bar counts.
  EXPECT_TRUE(MurtoEquals(k.SijoitettamatonKesto(s.J1, false), MurtoAdd(SkMurto(3), MurtoMul(SkMurto(4), JaksoOsuus(vuosi, s.J1, 1)))));
}

TEST(PalkkiKetjuSummat, ExamWeekCountsOnlyWhenAsked) {
  KetjuKoulu s;
  TPalkki* a = s.Ketju({s.Ryhmat[0]}, SkMurto(2), s.J1);
  TPalkki* b = s.Ketju({s.Ryhmat[0]}, SkMurto(1), s.J2);
  // A calculated length of zero is what makes J2 an exam week. The bar keeps its minutes, and the
  // sums decide whether to count them.
  s.J2->SetLaskennallinenPituus(MurtoZero());
  TPalkkiKetju k;
  k.AddPalkki(a);
  k.AddPalkki(b);
  const double j1 = s.K->LaskePalkinTyomaaraMinuutit(a, true, s.J1, false);
  const double j2 = s.K->LaskePalkinTyomaaraMinuutit(b, true, s.J2, false);
  // Both minute values must be above zero, or the sums with and without the exam week would be the
  // same and the test would prove nothing.
  ASSERT_GT(j1, 0);
  ASSERT_GT(j2, 0);
  EXPECT_EQ(k.Tuntimaara(s.JJ, TLaskentaTila::Kaikki, false, false), static_cast<int32_t>(std::nearbyint(j1)));
  // The two exact values are added first and rounded once. Rounding each of them first could
  // differ by a minute.
  EXPECT_EQ(k.Tuntimaara(s.JJ, TLaskentaTila::Kaikki, true, false), static_cast<int32_t>(std::nearbyint(j1 + j2)));
  // Asking for the exam week directly does not count it either; the flag must be on.
  EXPECT_EQ(k.Tuntimaara(s.J2, TLaskentaTila::Kaikki, false, false), 0);
  EXPECT_EQ(k.Tuntimaara(s.JJ, TLaskentaTila::Sijoitettu, true, false), 0);
}

TEST(PalkkiKetjuSummat, LessonMinutesRoundHalvesToEven) {
  KetjuKoulu s;
  struct Case {
    int64_t Osoittaja;
    int32_t Odotettu;
  };
  // Contact teaching without a period counts its weekly hours once: 60 min each.
  const Case cases[] = {{181, 90}, {183, 92}, {180, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Osoittaja);
    TPalkki* a = s.Ketju({s.Ryhmat[0]}, MakeMurto(c.Osoittaja, 120, true));
    a->SetIsLahiopetus(true);
    TPalkkiKetju k;
    k.AddPalkki(a);
    // Checks that the unrounded value really ends in a half. Without this a small error in the
    // minutes could decide the rounding and hide which rule is used.
    ASSERT_DOUBLE_EQ(s.K->LaskePalkinTyomaaraMinuutit(a, true, nullptr, false), c.Osoittaja / 2.0);
    EXPECT_EQ(k.Tuntimaara(nullptr, TLaskentaTila::Kaikki, false, false), c.Odotettu);
  }
}

TEST(PalkkiKetjuSummat, WorkloadSkipsExamWeeksAlways) {
  KetjuKoulu s;
  TPalkki* a = s.Ketju({s.Ryhmat[0]}, SkMurto(2), s.J1);
  TPalkki* b = s.Ketju({s.Ryhmat[0]}, SkMurto(2), s.J2);
  a->AddResurssi(s.Ope[0]);
  b->AddResurssi(s.Ope[0]);
  TPalkkiKetju k;
  k.AddPalkki(a);
  k.AddPalkki(b);
  // The workload is counted for the object the chain is ordered by, so the teacher must be on the
  // bars and the chain ordered by that teacher before the sums are read.
  k.Jarjesta(s.Ope[0], thVakriUser);
  const int32_t molemmat = k.Tyomaara(s.JJ, TLaskentaTila::Kaikki, false);
  const int32_t j1 = k.Tyomaara(s.J1, TLaskentaTila::Kaikki, false);
  EXPECT_EQ(molemmat, j1 + k.Tyomaara(s.J2, TLaskentaTila::Kaikki, false));
  // The expected value goes the same way in two steps: minutes of the bar in J1, then the workload
  // those minutes mean for this teacher. It is rounded only at the end.
  const double odotettu = MurtoToFloat(a->PalkinTyomaara(s.K->LaskePalkinTyomaaraMinuutit(a, true, s.J1, false),
                                                         static_cast<TOpettaja*>(s.Ope[0])));
  ASSERT_GT(j1, 0);
  EXPECT_EQ(j1, static_cast<int32_t>(std::nearbyint(odotettu)));
  // Turning J2 into an exam week takes effect at the next call, with no new ordering. The total
  // for the system falls to the J1 part, and J2 alone gives zero.
  s.J2->SetLaskennallinenPituus(MurtoZero());
  EXPECT_EQ(k.Tyomaara(s.JJ, TLaskentaTila::Kaikki, false), j1);
  EXPECT_EQ(k.Tyomaara(s.J2, TLaskentaTila::Kaikki, false), 0);
}

TEST(PalkkiKetjuSummat, BillingCodesWithShares) {
  KetjuKoulu s;
  TRyhma* g = s.K->CreateRyhma(vakrityyppi::Ryhma, s.Kurssit[0], QStringLiteral("LASK"), QString());
  for (int i = 0; i < 4; ++i) g->AddOppResurssi(s.Opp[static_cast<size_t>(i)]);
  // The chain is built before the students have their codes, and each pass of the loop changes
  // them. The same chain must still give the caption of the current codes.
  auto k = UusiKetju(s.Ketju({g}, SkMurto(1)));
  struct Case {
    const char* Nimi;
    const char* Paikat[4];
    QString Prosentein, Ilman;
  };
  // Three of four students with A make 75% and one with B makes 25%. A single code covers the
  // whole unit, so no share is printed even when shares are asked for.
  const Case cases[] = {
      {"one code for the whole unit", {"A", "A", "A", "A"}, QStringLiteral("A"), QStringLiteral("A")},
      {"three to one", {"A", "B", "A", "A"}, QStringLiteral("A (75%), B (25%)"), QStringLiteral("A, B")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nimi);
    for (int i = 0; i < 4; ++i) s.Opp[static_cast<size_t>(i)]->SetKustannusPaikka(QString::fromUtf8(c.Paikat[i]));
    EXPECT_EQ(k->LaskutunnisteetCaption({kp}, true, QStringLiteral(", "), true), c.Prosentein);
    EXPECT_EQ(k->LaskutunnisteetCaption({kp}, false, QStringLiteral(", "), false), c.Ilman);
  }
}

TEST(PalkkiKetjuSummat, ValidityOfTheOwnPieces) {
  KetjuKoulu s;
  TPalkki* a = s.Ketju({s.Ryhmat[0], s.Ryhmat[1]}, SkMurto(1));
  const int32_t d1 = SijoitusKoulu::Maanantai;
  a->SetVoimassaoloAlk(d1);
  auto k = UusiKetju(a);
  // The second piece is open at the start.
  EXPECT_EQ(k->VoimassaoloAlk(), 0);
  a->KetjuNext->SetVoimassaoloAlk(d1 + 3);
  // Now both pieces have a start and the earlier one, d1, wins over d1 + 3. The chain reads the
  // dates from its bars, so it need not be built again.
  EXPECT_EQ(k->VoimassaoloAlk(), d1);
  // No end is set on either piece, so the caption stops after the dash.
  EXPECT_EQ(k->VoimassaoloCaption(), QStringLiteral("09.09.2024 -"));
  a->SetVoimassaoloLop(d1 + 10);
  a->KetjuNext->SetVoimassaoloLop(d1 + 20);
  // The later end counts: d1 is 9 September, and 20 days later is the 29th. The first piece ends
  // ten days before that.
  EXPECT_EQ(k->VoimassaoloCaption(), QStringLiteral("09.09.2024 - 29.09.2024"));
  EXPECT_FALSE(k->IsVoimassaoleva(d1 + 30));
  EXPECT_TRUE(k->IsVoimassaoleva(d1 + 1));
  // Day 0 lies before the start but counts as valid, because 0 stands for no date given. Day d1 +
  // 30, after both ends, does not.
  EXPECT_TRUE(k->IsVoimassaoleva(0));
}

TEST(PalkkiKetjuSummat, AccountCodeOfTeaching) {
  KetjuKoulu s;
  TKurssiTyyppi* kt = s.K->CreateKurssityyppi(QStringLiteral("Lähi"));
  s.Ryhmat[0]->SetKurssiTyyppi(kt);
  auto k = UusiKetju(s.Ketju({s.Ryhmat[0]}, SkMurto(1)));
  // A course type without an account code gives this default text. A code of its own replaces it
  // in the next step.
  EXPECT_EQ(k->TiliTunnus(), QStringLiteral("Lähiopetus"));
  kt->SetTiliTunnus(QStringLiteral("T100"));
  EXPECT_EQ(k->TiliTunnus(), QStringLiteral("T100"));
  // This setting wins over the code: the result is empty although T100 is still set.
  kt->SetLasketaanHuojennuksiin(true);
  EXPECT_EQ(k->TiliTunnus(), QString());
}

// --- checksum and caches ---

TEST(PalkkiKetjuCrc, TeachersCountOnlyWhenAsked) {
  KetjuKoulu s;
  TPalkki* a = s.Ketju({s.Ryhmat[0]}, SkMurto(1));
  // Same group and hours as the first bar, with only the teacher different. The checksums must
  // match until teachers are asked for.
  TPalkki* b = s.Ketju({s.Ryhmat[0]}, SkMurto(1));
  a->AddResurssi(s.Ope[0]);
  b->AddResurssi(s.Ope[1]);
  auto ka = UusiKetju(a);
  auto kb = UusiKetju(b);
  EXPECT_NE(ka->KetjuSimpleCrc(), 0u);
  EXPECT_EQ(ka->KetjuSimpleCrc(), kb->KetjuSimpleCrc());
  ka->HuomioiEriOpettajat = true;
  kb->HuomioiEriOpettajat = true;
  // Turning the switch does not change a checksum that is already there. It must be calculated
  // again before the chains can differ.
  ka->LaskeKetjuSimpleCrc();
  kb->LaskeKetjuSimpleCrc();
  EXPECT_NE(ka->KetjuSimpleCrc(), kb->KetjuSimpleCrc());
  // Another group is another row.
  auto kc = UusiKetju(s.Ketju({s.Ryhmat[1]}, SkMurto(1)));
  EXPECT_NE(kc->KetjuSimpleCrc(), kb->KetjuSimpleCrc());
  TPalkkiKetju ei;
  // The switch must be off before the ordering to leave the checksum at zero. Turned off later, it
  // would not clear the value of an earlier ordering.
  ei.HuomioiKetjuCrc = false;
  ei.AddPalkki(a);
  ei.Jarjesta(nullptr, thVakriUser);
  EXPECT_EQ(ei.KetjuSimpleCrc(), 0u);
}

TEST(PalkkiKetjuCrc, NotesFlagsStayAfterReordering) {
  KetjuKoulu s;
  TPalkki* a = s.Ketju({s.Ryhmat[0], s.Ryhmat[1]}, SkMurto(1));
  a->SetMuistiinpanot(QStringLiteral("muista"));
  auto k = UusiKetju(a);
  EXPECT_TRUE(k->IsMuistiinpanoja());
  EXPECT_FALSE(k->IsLisatietoja());
  // The note is on the first piece, with group 0. Ordering by group 1 leaves one own piece, the
  // other one, yet the flag must still speak for the whole chain.
  k->Jarjesta(s.Ryhmat[1], thVakriUser);
  EXPECT_EQ(k->JarjLkm(), 1);
  EXPECT_TRUE(k->IsMuistiinpanoja());
}

TEST(PalkkiKetjuCrc, CacheOfClassesSchoolsAndCurricula) {
  KetjuKoulu s;
  s.Kurssit[0]->SetOpsi(QStringLiteral("OPS2016"));
  s.Kurssit[3]->SetOpsi(QStringLiteral("LOPS2021"));
  // The spaces around the name must be gone from the cached list. One student has a school name,
  // and the others add no empty entry to it.
  s.Opp[0]->SetKouluNimi(QStringLiteral(" Keskuskoulu "));
  auto k = UusiKetju(s.Ketju({s.Ryhmat[0], s.Ryhmat[3]}, SkMurto(1)));
  EXPECT_EQ(k->CachedLkCaption(), QStringLiteral("7A/7B"));
  // Groups 0 and 3 have eight students each and none in common, so the count is 16.
  EXPECT_EQ(k->CachedResurssiCount(), 16);
  // The curricula come in alphabetical order: LOPS2021 is first although it belongs to the second
  // piece.
  EXPECT_EQ(k->OpsiCaption(QStringLiteral(", ")), QStringLiteral("LOPS2021, OPS2016"));
  ASSERT_EQ(k->CachedOppKoulut()->Count(), 1);
  EXPECT_EQ(k->CachedOppKoulut()->Strings(0), QStringLiteral("Keskuskoulu"));
}

TEST(PalkkiKetjuCrc, ClassFillRate) {
  KetjuKoulu s;
  struct Case {
    const char* Nimi;
    int Oppilaita;
    QString Odotettu;
  };
  const Case cases[] = {{"some of the class", 8, QStringLiteral("8/12")}, {"the whole class", 12, QString()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nimi);
    TRyhma* g = s.K->CreateRyhma(vakrityyppi::Ryhma, s.Kurssit[0], QStringLiteral("TA"), QString());
    for (int i = 0; i < c.Oppilaita; ++i) g->AddOppResurssi(s.Opp[static_cast<size_t>(i)]);
    TPalkkiKetju k;
    // The fill rate is worked out only on request, so the switch is set before the chain is filled
    // and ordered.
    k.HuomioiTayttoAsteet = true;
    k.AddPalkki(s.Ketju({g}, SkMurto(1)));
    k.Jarjesta(s.Lk7A, thVakriUser);
    // Class 7A has twelve students. Eight of them in the group give 8/12; when the whole class
    // takes part there is nothing to tell and the text is empty.
    EXPECT_EQ(k.LkTayttoAste(), c.Odotettu);
    // Through a student, the student's main class counts.
    k.Jarjesta(s.Opp[0], thVakriUser);
    EXPECT_EQ(k.LkTayttoAste(), c.Odotettu);
  }
}

TEST(PalkkiKetjuCrc, PieceClassesFollowTheNewOrder) {
  KetjuKoulu s;
  // Group 0 holds students of 7A only, group 3 of both classes.
  TPalkki* a = s.Ketju({s.Ryhmat[0], s.Ryhmat[3]}, SkMurto(1));
  auto k = UusiKetju(a);
  EXPECT_EQ(k->LkCaption(k->Pala(0), QStringLiteral("/")), QStringLiteral("7A"));
  EXPECT_EQ(k->LkCaption(k->Pala(1), QStringLiteral("/")), QStringLiteral("7A/7B"));
  // Ordering by 7B moves the piece of group 3 to the front. The classes kept for each piece must
  // move with it, or position 0 would still answer 7A.
  k->Jarjesta(s.Lk7B, thVakriUser);
  ASSERT_EQ(k->Pala(0), a->KetjuNext);
  EXPECT_EQ(k->LkCaption(k->Pala(0), QStringLiteral("/")), QStringLiteral("7A/7B"));
  EXPECT_EQ(k->LkCaption(k->Pala(1), QStringLiteral("/")), QStringLiteral("7A"));
  // The first argument limits the caption to own pieces. Only group 3 has 7B students, and its
  // piece alone gives both classes.
  EXPECT_EQ(k->LkCaption(true, QStringLiteral("/")), QStringLiteral("7A/7B"));
  // A bar that is not part of the chain has no class list here, so the result is null and a caller
  // must be ready for that.
  EXPECT_EQ(k->PalkinLuokat(s.Ketju({s.Ryhmat[1]}, SkMurto(1))), nullptr);
}

TEST(PalkkiKetjuCrc, OrdinalNumberAmongTheUnitsLessons) {
  KetjuKoulu s;
  TJaksoJarj* viikot = s.K->CreateJaksoJarj(QStringLiteral("Viikot"));
  std::vector<TJakso*> vk;
  for (int i = 0; i < 8; ++i) {
    // Each period runs seven days from a Monday, so period i holds exactly one of the dates given
    // to the bars below, Monday + 7 * i.
    TJakso* j = s.K->CreateJakso(viikot, QStringLiteral("Vk%1").arg(i + 1), SijoitusKoulu::Maanantai + 7 * i,
                                 SijoitusKoulu::Maanantai + 7 * i + 6);
    // A length of one keeps these weeks from counting as exam weeks, which are marked by a length
    // of zero.
    j->SetLaskennallinenPituus(MurtoOne());
    vk.push_back(j);
  }
  struct Case {
    const char* Nimi;
    TMurtoLuku Vvt;
    int Viikko;
    QString Odotettu;
    bool KaksiPalaa = false;
  };
  // The numbers go on from the lessons of earlier dates. With two lessons a date, two dates come
  // before the third and use up 1 to 4, so the third has 5 and 6. With one lesson a date, six come
  // before the seventh. The placement is 75 minutes in each case, so the weekly hours, not the
  // length, set the lessons per date.
  const Case cases[] = {
      {"two lessons a date, third date", SkMurto(2), 2, QStringLiteral("5.-6.")},
      {"one lesson, seventh date", SkMurto(1), 6, QStringLiteral("7.")},
      // Both bars lead to one placement: it is one lesson, not two.
      {"the group twice in one chain", SkMurto(1), 6, QStringLiteral("7."), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nimi);
    // A new group for each case, so that lessons placed by earlier cases do not count towards its
    // numbers.
    TRyhma* g = s.K->CreateRyhma(vakrityyppi::Ryhma, s.Kurssit[0], QStringLiteral("JN"), QString());
    TPalkki* p = c.KaksiPalaa ? s.Ketju({g, g}, c.Vvt) : s.Ketju({g}, c.Vvt);
    KetjuKoulu::Aseta(p, s.J1, 1, 480, 75);
    // The dates set by the placement are replaced with eight Mondays, one for each week period, so
    // the date's position in the list gives the expected number.
    p->Paivat.clear();
    for (int i = 0; i < 8; ++i) p->Paivat.push_back(SijoitusKoulu::Maanantai + 7 * i);
    TPalkkiKetju k;
    k.AddPalkki(p);
    EXPECT_EQ(k.JarjestysNumero(), QString()) << "no period set";
    k.SetJakso(vk[static_cast<size_t>(c.Viikko)]);
    EXPECT_EQ(k.JarjestysNumero(), c.Odotettu);
    // Also holds for the chain with the same group twice: its two bars give one placement, not
    // two.
    ASSERT_EQ(k.KaikkiSijoitukset()->Count(), 1);
  }
  // A lesson of the same unit on the same date that starts earlier counts first.
  TRyhma* g = s.K->CreateRyhma(vakrityyppi::Ryhma, s.Kurssit[0], QStringLiteral("JM"), QString());
  TPalkki* aamu = s.Ketju({g}, SkMurto(1));
  TPalkki* ilta = s.Ketju({g}, SkMurto(1));
  KetjuKoulu::Aseta(aamu, s.J1, 1, 480, 45);
  // This lesson starts at minute 600 (10:00) and the other at 480 (08:00) on the same date. The
  // later one is number 2 although the earlier one is not in its chain: the numbering looks at the
  // lessons of the group, not at the chain.
  KetjuKoulu::Aseta(ilta, s.J1, 1, 600, 45);
  TPalkkiKetju k;
  k.AddPalkki(ilta);
  k.SetJakso(vk[0]);
  EXPECT_EQ(k.JarjestysNumero(), QStringLiteral("2."));
  TPalkkiKetju k2;
  k2.AddPalkki(aamu);
  k2.SetJakso(vk[0]);
  EXPECT_EQ(k2.JarjestysNumero(), QStringLiteral("1."));
}

// --- captions ---

TEST(PalkkiKetjuCaptions, ChainCaptions) {
  KetjuKoulu s;
  TTarjotin* t = s.K->CreateTarjotin(QStringLiteral("Tarjotin"));
  TPalkki* a = s.Ketju({s.Ryhmat[0], s.Ryhmat[1]}, SkMurto(1), s.J1);
  TPalkki* ilman = s.Ketju({nullptr, nullptr}, SkMurto(1));
  TPalkki* tarj = s.Ketju({s.Ryhmat[2]}, SkMurto(1), s.J1);
  tarj->SetTarjotin(t);
  tarj->SetJohtoNumero(QStringLiteral("12"));
  auto ka = UusiKetju(a);
  auto kIlman = UusiKetju(ilman);
  auto kTarj = UusiKetju(tarj);
  kTarj->SetJakso(s.J1);
  // This teacher is on none of the bars, so the chain has no own piece. Asking for own pieces only
  // then falls back to the bar the chain was made from, instead of giving an empty caption.
  auto kTyhja = UusiKetju(a, s.Ope[3]);
  struct Case {
    const char* Nimi;
    // Plain pointers into the chains made above. Their owners must stay alive until the loop has
    // run.
    TPalkkiKetju* Ketju;
    bool VainOmat, Johto, Kurssi;
    QString Odotettu;
  };
  const Case cases[] = {
      {"pieces", ka.get(), false, false, false, QStringLiteral("KU0.1/KU1.1")},
      {"course names", ka.get(), false, false, true, QStringLiteral("Kurssi 0/Kurssi 1")},
      {"no own piece: the origin bar", kTyhja.get(), true, false, false, QStringLiteral("KU0.1")},
      {"no groups, course names", kIlman.get(), false, false, true, QStringLiteral("-/-")},
      {"lead number", kTarj.get(), false, true, false, QStringLiteral("12: KU2.1")},
      {"lead number not asked", kTarj.get(), false, false, false, QStringLiteral("KU2.1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nimi);
    EXPECT_EQ(c.Ketju->Caption(c.VainOmat, c.Johto, c.Kurssi), c.Odotettu);
  }
  EXPECT_TRUE(kTarj->IsTarjottimessa());
  kTarj->SetNaytaJohtonumero(false);
  EXPECT_EQ(kTarj->Caption(false, true, false), QStringLiteral("KU2.1"));
  EXPECT_FALSE(ka->IsTarjottimessa());
}

TEST(PalkkiKetjuCaptions, ResourcesAndGroupSizes) {
  KetjuKoulu s;
  TPalkki* a = s.Ketju({nullptr, s.Ryhmat[0], s.Ryhmat[1]}, SkMurto(1));
  a->KetjuNext->AddResurssi(s.Ope[0]);
  a->KetjuNext->AddResurssi(s.Ope[1]);
  auto k = UusiKetju(a);
  // Here each piece keeps its place even when it has no teacher. The middle one of three has two,
  // which gives a separator before and after the pair.
  EXPECT_EQ(k->ResCaption(vakrityyppi::Opettaja, false, nullptr, false),
            QStringLiteral("/") + s.Ope[0]->LyhCaption() + QStringLiteral(", ") + s.Ope[1]->LyhCaption() +
                QStringLiteral("/"));
  // The group-less first piece adds nothing and no leading separator.
  EXPECT_EQ(k->RyhmaKootCaption(false, false), QStringLiteral("8/8"));
  // Groups 0 and 1 share S03..S07.
  EXPECT_EQ(k->RyhmaKootYhteensaCaption(false), QStringLiteral("11"));
  auto opp = k->KetjunOppilaat(s.Lk7A, false);
  // The eleven students are S00 to S10, and each belongs to 7A. That is why the 7B count below is
  // zero.
  EXPECT_EQ(opp->Count(), 11);
  EXPECT_EQ(k->KetjunOppilaatCount(s.Lk7B, false), 0);
  // The answer is the piece where the object was found, here the second one through its teacher;
  // the course below is found through the group of the third. An object on no piece, or null,
  // gives null.
  EXPECT_EQ(k->OlioExists(s.Ope[1], false), a->KetjuNext);
  EXPECT_EQ(k->OlioExists(s.Kurssit[1], false), a->KetjuNext->KetjuNext);
  EXPECT_EQ(k->OlioExists(s.Ope[2], false), nullptr);
  EXPECT_EQ(k->OlioExists(nullptr, false), nullptr);
}

TEST(PalkkiKetjuCaptions, NamedClassCountsByItsManualSize) {
  KetjuKoulu s;
  auto* lk = static_cast<TLuokka*>(s.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("8C"), QString()));
  // The class has no student objects, only this number. The count must come from here, or it would
  // be zero.
  lk->SetManualOppLkm(24);
  TRyhma* g = s.K->CreateRyhma(vakrityyppi::Ryhma, s.Kurssit[0], QStringLiteral("NIM"), QString());
  g->AddNimettyRyhma(lk, false);
  auto k = UusiKetju(s.Ketju({g}, SkMurto(1)));
  EXPECT_EQ(k->KetjunOppilaatCount(lk, false), 24);
  auto muu = UusiKetju(s.Ketju({s.Ryhmat[0]}, SkMurto(1)));
  // A chain whose groups do not name the class must not take its manual size.
  EXPECT_EQ(muu->KetjunOppilaatCount(lk, false), 0);
}

}  // namespace

namespace {

// What the cache refresh fills, as one comparable value.
QString KetjuValimuisti(TPalkkiKetju& K) {
  auto teksti = [](TSafeStringList* L) {
    QStringList v;
    for (int i = 0; i < L->Count(); ++i) v << L->Strings(i);
    return v.join(QLatin1Char(','));
  };
  // The two numbers are filled in one at a time and the five texts in a single call. Filling the
  // texts one by one could replace a percent sign and digit inside an earlier text.
  return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
      .arg(K.CachedVapaana())
      .arg(K.CachedResurssiCount())
      .arg(K.CachedLkCaption(), ListaCaption(K.CachedLuokat(), QStringLiteral(","), 0), teksti(K.CachedOppKoulut()),
           teksti(K.CachedOpsit()), teksti(K.CachedYksikot()));
}

}  // namespace

// Re-ordering keeps a chain's cached values only while the model is the
// same: each change below is made without any announcement, and after the
// next re-ordering the chain must agree with one built afresh.
TEST(PalkkiKetjuCrc, CacheFollowsUnannouncedChangesAcrossReordering) {
  struct Muutos {
    const char* Nimi;
    // Each change gets the school, the first bar of the chain and a spare bar that belongs to no
    // other chain piece yet.
    std::function<void(KetjuKoulu&, TPalkki* Ketju, TPalkki* Vara)> Tee;
  };
  const Muutos muutokset[] = {
      {"a student joins a group", [](KetjuKoulu& s, TPalkki*, TPalkki*) { s.Ryhmat[0]->AddOppResurssi(s.Opp[20]); }},
      {"a student leaves a group", [](KetjuKoulu& s, TPalkki*, TPalkki*) { s.Ryhmat[3]->DelOppResurssi(s.Opp[16]); }},
      {"a student's school", [](KetjuKoulu& s, TPalkki*, TPalkki*) { s.Opp[1]->SetKouluNimi(QStringLiteral("Lyseo")); }},
      {"students lose their class",
       [](KetjuKoulu& s, TPalkki*, TPalkki*) {
         // Students 12 to 16 are the 7B part of group 3. Without their main class, 7B must
         // disappear from the cached classes.
         for (size_t i = 12; i <= 16; ++i) s.Opp[i]->SetMainRyhma(nullptr);
       }},
      {"a class's school", [](KetjuKoulu& s, TPalkki*, TPalkki*) { s.Lk7A->SetKouluNimi(QStringLiteral("Lyseo")); }},
      {"a class renamed", [](KetjuKoulu& s, TPalkki*, TPalkki*) { s.Lk7B->SetLyhenne(QStringLiteral("7C")); }},
      {"a student joins a class", [](KetjuKoulu& s, TPalkki*, TPalkki*) { s.Lk7A->AddOppResurssi(s.Opp[20]); }},
      {"a course's curriculum", [](KetjuKoulu& s, TPalkki*, TPalkki*) { s.Kurssit[0]->SetOpsi(QStringLiteral("OPS2016")); }},
      {"a group's unit", [](KetjuKoulu& s, TPalkki*, TPalkki*) { s.Ryhmat[3]->SetYksikko(QStringLiteral("Lukio")); }},
      {"a bar's own attendees",
       [](KetjuKoulu& s, TPalkki* a, TPalkki*) {
         // The bar's own list has to be created before a student can be added to it. It then makes
         // the bar's attendees differ from those of its group.
         a->CreatePalkinOppilaat();
         a->OppResurssit()->Add(VakriItem(s.Opp[0]));
       }},
      {"a bar joins the chain",
       [](KetjuKoulu&, TPalkki* a, TPalkki* vara) {
         // Both directions are linked, from the old last piece to the spare bar and back, because
         // a chain can be walked either way. The case after this one cuts both in the same manner.
         a->KetjuNext->KetjuNext = vara;
         vara->KetjuPrev = a->KetjuNext;
       }},
      {"a group's bar leaves the chain", [](KetjuKoulu&, TPalkki* a, TPalkki*) {
         a->KetjuNext->KetjuPrev = nullptr;
         a->KetjuNext = nullptr;
       }},
  };
  for (const Muutos& m : muutokset) {
    SCOPED_TRACE(m.Nimi);
    // A new school for each change, since the changes stay in the model and would mix with the
    // next one.
    KetjuKoulu s;
    TPalkki* a = s.Ketju({s.Ryhmat[0], s.Ryhmat[3]}, SkMurto(1));
    TPalkki* vara = s.Ketju({s.Ryhmat[1]}, SkMurto(1));
    auto k = UusiKetju(a, s.Lk7A);
    // The chain is ordered by 7B and its cache filled before the change. The cached values are
    // thus in place and could go stale when the ordering goes back to 7A.
    k->Jarjesta(s.Lk7B, thVakriUser);
    k->UpdateCache();
    const QString ennen = KetjuValimuisti(*k);
    m.Tee(s, a, vara);
    k->Jarjesta(s.Lk7A, thVakriUser);
    k->UpdateCache();
    auto uusi = UusiKetju(a, s.Lk7A);
    // If the change did not alter the cached values, the comparison below would pass with an old
    // cache too.
    EXPECT_NE(KetjuValimuisti(*uusi), ennen) << "the change must show in the cached values";
    // Both chains are ordered by 7A at this point, so values that depend on the order can be
    // compared.
    EXPECT_EQ(KetjuValimuisti(*k), KetjuValimuisti(*uusi));
  }
}

// The checksum waits for its first read after ordering and then is the
// one of that ordering, also in a copy made before the read.
TEST(PalkkiKetjuCrc, ChecksumOfTheLastOrdering) {
  KetjuKoulu s;
  TPalkki* a = s.Ketju({s.Ryhmat[0], s.Ryhmat[3]}, SkMurto(1));
  auto kA = UusiKetju(a, s.Lk7A);
  auto kB = UusiKetju(a, s.Lk7B);
  const uint32_t crcB = kB->KetjuSimpleCrc();
  // Besides showing that the order matters, this reads the 7A checksum, so kA holds an old value
  // that the next ordering must replace.
  ASSERT_NE(kA->KetjuSimpleCrc(), crcB);
  kA->Jarjesta(s.Lk7B, thVakriUser);
  TPalkkiKetju kopio;
  // The copy is made while the new checksum is still waiting to be calculated, so the waiting
  // state must be copied too. A copy of the old number alone would give the 7A value.
  kopio.Kloonaa(kA.get());
  EXPECT_EQ(kopio.KetjuSimpleCrc(), crcB);
  EXPECT_EQ(kA->KetjuSimpleCrc(), crcB);
  // Calculating it on demand must give the same value as the delayed calculation on first read.
  kA->LaskeKetjuSimpleCrc();
  EXPECT_EQ(kA->KetjuSimpleCrc(), crcB);
}

// An ordering that ends early, or switches turned after ordering, leave the
// checksum of the last full ordering, read or not.
TEST(PalkkiKetjuCrc, ChecksumKeptUntilTheNextFullOrdering) {
  KetjuKoulu s;
  TPalkki* a = s.Ketju({s.Ryhmat[0], s.Ryhmat[3]}, SkMurto(1));
  a->AddResurssi(s.Ope[0]);
  a->KetjuNext->AddResurssi(s.Ope[1]);
  // Hides this teacher from a thHoploOpe ordering, which then ends early. A thVakriUser ordering
  // by the same teacher still runs through and has a checksum of its own, as the check below
  // shows.
  s.Ope[1]->SetPiilotaHoplossaMode(1);
  const uint32_t crcOpe0 = UusiKetju(a, s.Ope[0])->KetjuSimpleCrc();
  ASSERT_NE(crcOpe0, UusiKetju(a, s.Ope[1])->KetjuSimpleCrc());

  // The first step is an ordering that ends early. The others turn switches that would change the
  // checksum or leave it out if they had been set before the ordering.
  const std::function<void(TPalkkiKetju&)> jalkeen[] = {
      [&](TPalkkiKetju& k) { k.Jarjesta(s.Ope[1], thHoploOpe); },
      [](TPalkkiKetju& k) { k.HuomioiEriOpettajat = true; },
      [](TPalkkiKetju& k) { k.HuomioiLasketaanTyomaariin = true; },
      [](TPalkkiKetju& k) { k.HuomioiKetjuCrc = false; },
  };
  for (size_t i = 0; i < std::size(jalkeen); ++i) {
    SCOPED_TRACE(i);
    TPalkkiKetju k;
    k.AddPalkki(a);
    k.Jarjesta(s.Ope[0], thVakriUser);
    // The checksum has not been read yet, so its first calculation happens after this step. It
    // must still use the order and the switches of the full ordering before it.
    jalkeen[i](k);
    EXPECT_EQ(k.KetjuSimpleCrc(), crcOpe0);
  }
  // A hidden object after a read checksum: the read value stays too.
  TPalkkiKetju k;
  k.AddPalkki(a);
  k.Jarjesta(s.Ope[0], thVakriUser);
  ASSERT_EQ(k.KetjuSimpleCrc(), crcOpe0);
  k.Jarjesta(s.Ope[1], thHoploOpe);
  EXPECT_EQ(k.KetjuSimpleCrc(), crcOpe0);
  // The hidden teacher leaves no own pieces, so the order has changed while the checksum has not.
  // The two need not describe the same ordering.
  EXPECT_EQ(k.JarjLkm(), 0);
}
