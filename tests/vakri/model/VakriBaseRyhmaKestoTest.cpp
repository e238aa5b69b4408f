/*
 * Checks how a group's duration is summed from its bars and how a wanted duration or teaching form
 * is written back to them. KestoBar supplies the bars; RyhmanKesto reads them through sets of
 * modes, ChangeRyhmanKesto alters or adds unperiodised bars until the planned sum matches, and the
 * two form conversions rescale those bars. A periodised bar counts by its measure times the
 * period's length, an unperiodised one by its plain measure. A bar chained to another group limits
 * what the changing calls may do, as its measure is shared.
 */
#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "vakri/model/SijoitusKoulu.h"
#include "vakri/model/VakriBase.h"

namespace {

// Contact teaching is switched off so that the measure is not read as weekly minutes; tests that
// need the other form set it afterwards. A null period gives an unperiodised bar.
TPalkki* KestoBar(TRyhma* g, TMurtoLuku Vvt, TJakso* Jakso = nullptr) {
  TPalkki* p = g->CreatePalkki();
  p->SetIsLahiopetus(false);
  p->SetVvt(Vvt);
  p->SetJakso(Jakso);
  return p;
}

// A bar periodised in the first half-year period (effect 1/2 in the default
// system) and a negative unperiodised bar.
TEST(RyhmanKesto, MeasuresOverPeriodisedAndNegativeBars) {
  SijoitusKoulu s;
  TRyhma* g = s.Ryhmat[0];
  TPalkki* jaks = KestoBar(g, SkMurto(2), s.J1);
  TPalkki* miinus = KestoBar(g, SkMurto(-1));
  // The two bars get different modes so that the bound and unregulated rows of the table can pick
  // out one bar at a time.
  jaks->SetPalkinTAMoodi(1);
  miinus->SetPalkinTAMoodi(4);

  // The periodised bar gives 2 * 1/2 = 1 and the other -1. Planned adds both to 0, realised leaves
  // the negative out and stays at 1, and exceeding has just the -1. Bound planned finds the bar of
  // mode 1, unregulated planned the bar of mode 4.
  struct Tapaus {
    const char* Nimi;
    TRyhmanKestoMoodit Moodit;
    TMurtoLuku Odotus;
  } tapaukset[] = {
      {"realised", {rkmToteutunut}, SkMurto(1)},
      {"planned", {rkmSuunniteltu}, SkMurto(0)},
      {"periodised", {rkmJaksotettu}, SkMurto(1)},
      {"exceeding", {rkmYlitetty}, SkMurto(-1)},
      {"bound", {rkmSidottu, rkmSuunniteltu}, SkMurto(1)},
      {"unregulated planned", {rkmSaantelematon, rkmSuunniteltu}, SkMurto(-1)},
      {"unregulated realised", {rkmSaantelematon}, SkMurto(0)},
      {"unbound", {rkmSitomaton, rkmSuunniteltu}, SkMurto(0)},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    EXPECT_PRED2(MurtoEquals, g->RyhmanKesto(t.Moodit), t.Odotus);
  }
  EXPECT_PRED2(MurtoEquals, g->RyhmanKesto(rkmSuunniteltu), SkMurto(0));
  // Restricted to a period, or to the heads without one.
  EXPECT_PRED2(MurtoEquals, g->RyhmanKesto(s.J1, rkmToteutunut), SkMurto(1));
  EXPECT_PRED2(MurtoEquals, g->RyhmanKesto(s.J2, rkmToteutunut), SkMurto(0));
  // A null period selects the bars that have none, not the whole group. That leaves the negative
  // bar, which is not realised (0) but is planned (-1).
  EXPECT_PRED2(MurtoEquals, g->RyhmanKesto(nullptr, rkmToteutunut), SkMurto(0));
  EXPECT_PRED2(MurtoEquals, g->RyhmanKesto(nullptr, rkmSuunniteltu), SkMurto(-1));

  // A period of no computed length counts nothing.
  s.J1->SetLaskennallinenPituus(MurtoZero());
  // The bar still has its measure of 2, but 2 * 0 = 0.
  EXPECT_PRED2(MurtoEquals, g->RyhmanKesto(rkmJaksotettu), SkMurto(0));
}

TEST(RyhmanKesto, ContactTeachingCountsMinutes) {
  SijoitusKoulu s;
  TRyhma* g = s.Ryhmat[0];
  // 90 weekly minutes, unperiodised and unplaced: counted once as 1.5 hours.
  TPalkki* p = KestoBar(g, SkMurto(3, 2));
  p->SetIsLahiopetus(true);
  // The form is read from the bars: setting it on the group's bar is enough for the group to
  // report it.
  EXPECT_TRUE(g->IsLahiopetus());
  EXPECT_PRED2(MurtoEquals, g->RyhmanKesto(rkmToteutunut), SkMurto(3, 2));
  // The rule for negative bars holds for contact teaching too: left out of the realised sum, kept
  // in the planned one.
  p->SetVvt(SkMurto(-1));
  EXPECT_PRED2(MurtoEquals, g->RyhmanKesto(rkmToteutunut), SkMurto(0));
  EXPECT_PRED2(MurtoEquals, g->RyhmanKesto(rkmSuunniteltu), SkMurto(-1));
}

TEST(ChangeRyhmanKesto, AdjustsOrFreesTheLoneUnperiodisedBar) {
  SijoitusKoulu s;
  TRyhma* g = s.Ryhmat[0];
  TPalkki* p = KestoBar(g, SkMurto(3));
  ASSERT_PRED2(MurtoEquals, g->RyhmanKesto(rkmSuunniteltu), SkMurto(3));

  // The bar is unperiodised and in no chain, so its own measure is altered from 3 to 2 and no
  // second bar appears.
  EXPECT_TRUE(g->ChangeRyhmanKesto(SkMurto(2)));
  EXPECT_EQ(p->Vvt(), SkMurto(2));
  EXPECT_EQ(g->Palkit()->Count(), 1);
  // False tells that the duration already was the wanted one and nothing was changed.
  EXPECT_FALSE(g->ChangeRyhmanKesto(SkMurto(2)));

  // A remainder of exactly zero leaves no bar behind. The pointer p is invalid from here on.
  EXPECT_TRUE(g->ChangeRyhmanKesto(SkMurto(0)));
  EXPECT_EQ(g->Palkit()->Count(), 0);
  EXPECT_PRED2(MurtoEquals, g->RyhmanKesto(rkmSuunniteltu), SkMurto(0));
}

TEST(ChangeRyhmanKesto, NegativeRemainderFreesTheBarAndAddsTheDifference) {
  SijoitusKoulu s;
  TRyhma* g = s.Ryhmat[0];
  TPalkki* jaks = KestoBar(g, SkMurto(2), s.J1);  // counts 1
  KestoBar(g, SkMurto(1));
  ASSERT_PRED2(MurtoEquals, g->RyhmanKesto(rkmSuunniteltu), SkMurto(2));

  // The planned sum is 1 + 1 = 2 and has to fall by 2. The unperiodised bar would be left with 1 -
  // 2 = -1, so a bar of -1 takes its place, and 1 + (-1) gives the wanted 0. The periodised bar is
  // not touched.
  EXPECT_TRUE(g->ChangeRyhmanKesto(SkMurto(0)));
  ASSERT_EQ(g->Palkit()->Count(), 2);
  EXPECT_EQ(VakriOlioAs<TPalkki>(g->Palkit(), 0), jaks);
  TPalkki* uusi = VakriOlioAs<TPalkki>(g->Palkit(), 1);
  EXPECT_EQ(uusi->Jakso(), nullptr);
  EXPECT_EQ(uusi->Vvt(), SkMurto(-1));
  EXPECT_PRED2(MurtoEquals, g->RyhmanKesto(rkmSuunniteltu), SkMurto(0));
}

TEST(ChangeRyhmanKesto, ChainedUnperiodisedBarGetsANewBarBeside) {
  SijoitusKoulu s;
  TRyhma* g = s.Ryhmat[0];
  // The chain's first group is g, so the head is g's own bar, yet its measure also concerns the
  // other group.
  TPalkki* head = s.Ketju({g, s.Ryhmat[1]}, SkMurto(2));
  head->SetIsLahiopetus(false);
  head->SetNimi(QStringLiteral("Malli"));
  ASSERT_PRED2(MurtoEquals, g->RyhmanKesto(rkmSuunniteltu), SkMurto(2));

  // Altering the head would change the other group's duration as well, so the missing 3 - 2 = 1
  // goes to a new bar.
  EXPECT_TRUE(g->ChangeRyhmanKesto(SkMurto(3)));
  EXPECT_EQ(head->Vvt(), SkMurto(2));
  ASSERT_EQ(g->Palkit()->Count(), 2);
  TPalkki* uusi = VakriOlioAs<TPalkki>(g->Palkit(), 1);
  EXPECT_EQ(uusi->Vvt(), SkMurto(1));
  EXPECT_EQ(uusi->Jakso(), nullptr);
  // The new bar must stay outside the chain, or the other group would be drawn into the addition.
  EXPECT_EQ(uusi->KetjuPrev, nullptr);
  EXPECT_EQ(uusi->KetjuNext, nullptr);
  EXPECT_PRED2(MurtoEquals, g->RyhmanKesto(rkmSuunniteltu), SkMurto(3));
}

TEST(ChangeLahiopetus, RoundTripRestoresUnperiodisedMeasures) {
  SijoitusKoulu s;
  TRyhma* g = s.Ryhmat[0];
  TPalkki* vapaa = KestoBar(g, SkMurto(2));
  TPalkki* jaks = KestoBar(g, SkMurto(3), s.J1);
  const TMurtoLuku d = s.K->GetDefaultLaskennallinenPituus();
  // The way back has to undo a multiplication by d, which could not be done if d were zero.
  ASSERT_TRUE(MurtoIsPositive(d));

  // Refused because the group is not in contact teaching yet; the same goes for the repeated
  // conversion below.
  EXPECT_FALSE(g->ChangeLahiopetus2Ov());
  EXPECT_TRUE(g->ChangeOv2Lahiopetus());
  EXPECT_TRUE(g->IsLahiopetus());
  EXPECT_TRUE(jaks->IsLahiopetus());
  // Just the unperiodised bar is rescaled, from 2 to 2 * d. The periodised one changes its form
  // but keeps its 3, since the period already supplies the length.
  EXPECT_EQ(vapaa->Vvt(), MurtoMul(SkMurto(2), d));
  EXPECT_EQ(jaks->Vvt(), SkMurto(3));
  EXPECT_FALSE(g->ChangeOv2Lahiopetus());

  EXPECT_TRUE(g->ChangeLahiopetus2Ov());
  EXPECT_FALSE(g->IsLahiopetus());
  EXPECT_EQ(vapaa->Vvt(), SkMurto(2));
  EXPECT_EQ(jaks->Vvt(), SkMurto(3));
}

TEST(ChangeLahiopetus, RefusedWithAChainedBar) {
  SijoitusKoulu s;
  TRyhma* g = s.Ryhmat[0];
  TPalkki* head = s.Ketju({g, s.Ryhmat[1]}, SkMurto(2));
  head->SetIsLahiopetus(false);
  EXPECT_FALSE(g->ChangeOv2Lahiopetus());
  EXPECT_EQ(head->Vvt(), SkMurto(2));
  EXPECT_FALSE(head->IsLahiopetus());
  // The form is switched by hand so that the opposite conversion would have something to do. Its
  // refusal is then due to the chain and not to the bar already being in the wanted form.
  head->SetIsLahiopetus(true);
  EXPECT_FALSE(g->ChangeLahiopetus2Ov());
  EXPECT_TRUE(head->IsLahiopetus());
}

TEST(RyhmanPalkit, ChainedPeriodisedPlacedQueries) {
  SijoitusKoulu s;
  TRyhma* g = s.Ryhmat[0];
  // A group without bars answers no to every question and has a duration of zero.
  EXPECT_FALSE(g->IsLahiopetus());
  EXPECT_FALSE(g->IsRyhmanPalkkejaKetjutettu());
  EXPECT_FALSE(g->IsRyhmanPalkkejaJaksotettu());
  EXPECT_FALSE(g->IsRyhmanPalkkejaSijoitettu());
  EXPECT_PRED2(MurtoEquals, g->RyhmanKesto(rkmToteutunut), SkMurto(0));

  TPalkki* p = KestoBar(g, SkMurto(1), s.J1);
  EXPECT_TRUE(g->IsRyhmanPalkkejaJaksotettu());
  EXPECT_FALSE(g->IsRyhmanPalkkejaSijoitettu());
  p->SetPaiva(1);  // placed: no longer a periodisation
  EXPECT_FALSE(g->IsRyhmanPalkkejaJaksotettu());
  EXPECT_TRUE(g->IsRyhmanPalkkejaSijoitettu());
  EXPECT_FALSE(g->IsRyhmanPalkkejaKetjutettu());
  // Here g has the second bar of the chain, not the head, and still counts as chained.
  s.Ketju({s.Ryhmat[1], g}, SkMurto(1));
  EXPECT_TRUE(g->IsRyhmanPalkkejaKetjutettu());
}

TEST(RyhmanTyoaika, ModesAndTypesOfCountedBars) {
  SijoitusKoulu s;
  TRyhma* g = s.Ryhmat[0];
  EXPECT_EQ(g->TAMoodi(), 0);
  EXPECT_EQ(g->TAMoodiKaikkiPalkit(QStringLiteral(", ")), QString());

  TKurssiTyyppi* laskettu = s.K->CreateKurssityyppi(QStringLiteral("L"));
  laskettu->SetOpetusTyoKerroin(MurtoOne());
  laskettu->SetTALaji(QStringLiteral("Ohjaus"));
  TKurssiTyyppi* toinen = s.K->CreateKurssityyppi(QStringLiteral("T"));
  toinen->SetOpetusTyoKerroin(MurtoOne());
  toinen->SetTALaji(QStringLiteral("Arviointi"));
  TKurssiTyyppi* eiLaskettu = s.K->CreateKurssityyppi(QStringLiteral("E"));
  eiLaskettu->SetTALaji(QStringLiteral("Valvonta"));
  // With both work factors empty, bars of this type do not count towards working time, so neither
  // its name nor its bar's mode may appear in the results.
  eiLaskettu->SetOpetusTyoKerroin(MurtoEmpty());
  eiLaskettu->SetOheisTyoKerroin(MurtoEmpty());

  TPalkki* a = KestoBar(g, SkMurto(1));
  a->SetPalkinKurssiTyyppi(laskettu);
  a->SetPalkinTAMoodi(1);
  TPalkki* b = KestoBar(g, SkMurto(1));
  b->SetPalkinKurssiTyyppi(toinen);
  b->SetPalkinTAMoodi(4);
  // Repeats the type and, further down, the mode of the first bar, to show that duplicates are
  // merged.
  TPalkki* c = KestoBar(g, SkMurto(1));
  c->SetPalkinKurssiTyyppi(laskettu);
  TPalkki* ei = KestoBar(g, SkMurto(1));
  ei->SetPalkinKurssiTyyppi(eiLaskettu);
  ei->SetPalkinTAMoodi(2);
  TPalkki* nolla = KestoBar(g, SkMurto(0));
  nolla->SetPalkinKurssiTyyppi(toinen);
  nolla->SetPalkinTAMoodi(4);
  c->SetPalkinTAMoodi(1);

  // The modes combine as bits: 1 | 4 = 5. Adding them up would count the repeated 1 twice, and the
  // uncounted bar's 2 would have made it 7.
  EXPECT_EQ(g->TAMoodi(), 5);
  EXPECT_EQ(g->TAMoodiKaikkiPalkit(QStringLiteral(", ")), TAMoodiNimi(1) + QStringLiteral(", ") + TAMoodiNimi(4));

  // The names come in alphabetical order and once each, although Ohjaus was met first and on two
  // bars. The caller owns the list.
  std::unique_ptr<TSafeStringList> l = g->TALajitListKaikkiPalkit();
  ASSERT_EQ(l->Count(), 2);
  EXPECT_EQ(l->Strings(0), QStringLiteral("Arviointi"));
  EXPECT_EQ(l->Strings(1), QStringLiteral("Ohjaus"));
  EXPECT_EQ(g->TALajitKaikkiPalkit(QStringLiteral("/")), QStringLiteral("Arviointi/Ohjaus"));
}

}  // namespace
