/*
 * Checks how a chain object collects the linked pieces of a bar, orders them for a chosen object
 * and answers questions about times, periods, classes and types. A test builds its own KetjuKoulu,
 * links bars in it with Ketju, and hands the head bar to a chain, which follows KetjuNext to the
 * other pieces. Jarjesta then brings the pieces that belong to the given object to the front, and
 * JarjLkm tells how many those own pieces are. Settings go in before Jarjesta, because the results
 * read afterwards depend on them. The chains point at bars of the school, so the school is
 * declared first and outlives them.
 */
#include "vakri/engines/VakriPalkkiKetjut.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <set>

#include "Utils/murto.h"
#include "vakri/engines/KetjuKoulu.h"

namespace {

// Copies the pieces in their present order, so one EXPECT_EQ checks both which pieces are in the
// chain and how they are ordered. The result is a snapshot: a later Jarjesta on the chain does not
// change it.
std::vector<TPalkki*> KetjuPalat(const TPalkkiKetju& k) {
  std::vector<TPalkki*> v;
  for (int i = 0; i < k.Count(); ++i) v.push_back(k.Pala(i));
  return v;
}

TEST(PalkkiKetju, AddPalkkiFillsPiecesAndTakesOneBarPerPeriod) {
  KetjuKoulu s;
  TPalkki* a = s.Ketju({s.Ryhmat[0], s.Ryhmat[1]}, SkMurto(2), s.J1);
  TPalkki* toinen = s.Ketju({s.Ryhmat[0], s.Ryhmat[1]}, SkMurto(1), s.J1);
  TPalkki* j2 = s.Ketju({s.Ryhmat[0], s.Ryhmat[1]}, SkMurto(2), s.J2);
  TPalkkiKetju k;
  EXPECT_TRUE(k.AddPalkki(a));
  EXPECT_EQ(k.OrigPalkki(), a);
  EXPECT_EQ(k.SijPalkki(), a);
  EXPECT_EQ(KetjuPalat(k), (std::vector<TPalkki*>{a, a->KetjuNext}));
  // Both pieces count as own before any call to Jarjesta; AddPalkki alone leaves the chain in a
  // usable state.
  EXPECT_EQ(k.JarjLkm(), 2);
  EXPECT_EQ(k.JJarj(), s.JJ);
  // A second bar of the same period is not taken.
  EXPECT_FALSE(k.AddPalkki(toinen));
  EXPECT_TRUE(k.AddPalkki(j2));
  // The count covers a and j2 only, so the refused bar has left nothing behind in the chain.
  EXPECT_EQ(k.JaksoPalkkiPalat()->Count(), 2);
  // Unplaced with hours left in J1: only a placed bar or AddToinen gets in.
  EXPECT_FALSE(k.AddPalkkiAllowDupe(toinen, false));
  // The last three arguments are day, start minute and length in minutes: the split test below
  // reads day 1, start 480 and end 480 + 75 = 555 from the same values. Placing the bar is the
  // only change between the refusal above and the acceptance below.
  KetjuKoulu::Aseta(toinen, s.J1, 1, 480, 75);
  EXPECT_TRUE(k.AddPalkkiAllowDupe(toinen, false));
  // Unplaced period bars sort before placed ones.
  EXPECT_EQ(k.JaksoPalkkiPalat()->Items(2), toinen);
  // J1 holds a and toinen, which makes 2. A null period sets no limit, so j2 is counted as well
  // and the answer is 3.
  EXPECT_EQ(k.JaksoPalkitCount(s.J1), 2);
  EXPECT_EQ(k.JaksoPalkitCount(nullptr), 3);
  EXPECT_EQ(k.KetjunJaksotCaption(), QStringLiteral("1 - 2"));
}

TEST(PalkkiKetju, VirtualPlacementTakesThePiecesOfItsTrayBar) {
  KetjuKoulu s;
  TPalkki* tarj = s.Ketju({s.Ryhmat[0], s.Ryhmat[1]}, SkMurto(1), s.J1);
  TPalkki* virt = s.K->CreatePalkki(s.Ryhmat[0]);
  virt->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
  // The link is in place before AddPalkki, which fills the pieces through it. From then on the two
  // roles differ: the origin is the linked bar, while the placed bar is the virtual one.
  virt->VirtualLink = tarj;
  TPalkkiKetju k;
  k.AddPalkki(virt);
  EXPECT_EQ(k.OrigPalkki(), tarj);
  EXPECT_EQ(k.SijPalkki(), virt);
  EXPECT_EQ(KetjuPalat(k), (std::vector<TPalkki*>{tarj, tarj->KetjuNext}));
}

// Ordering is a stable partition: matching pieces move to the front and the others keep their
// relative order. With a, b, c and the teacher only on c, the result is c, a, b with one own
// piece. An object that matches nothing leaves the order alone and gives 0, whereas null makes
// every piece own.
TEST(PalkkiKetju, OrderingPutsTheOwnPiecesFirst) {
  KetjuKoulu s;
  TPalkki* a = s.Ketju({s.Ryhmat[0], s.Ryhmat[1], s.Ryhmat[3]}, SkMurto(1));
  TPalkki* b = a->KetjuNext;
  TPalkki* c = b->KetjuNext;
  c->AddResurssi(s.Ope[1]);
  struct Case {
    const char* Nimi;
    TVakriBaseClass* Kohde;
    std::vector<TPalkki*> Palat;
    int Omat;
  };
  const Case cases[] = {
      {"no object: all own", nullptr, {a, b, c}, 3},
      {"the teacher of the third", s.Ope[1], {c, a, b}, 1},
      // Only group 3 holds students of 7B.
      {"a class", s.Lk7B, {c, a, b}, 1},
      {"a group", s.Ryhmat[1], {b, a, c}, 1},
      {"a course", s.Kurssit[0], {a, b, c}, 1},
      {"nobody", s.Ope[3], {a, b, c}, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.Nimi);
    // A new chain for each case makes each one start from a, b, c; reuse of a single chain is
    // tested separately below.
    TPalkkiKetju k;
    k.AddPalkki(a);
    k.Jarjesta(t.Kohde, thVakriUser);
    EXPECT_EQ(KetjuPalat(k), t.Palat);
    EXPECT_EQ(k.JarjLkm(), t.Omat);
    EXPECT_EQ(k.JarjKohde(), t.Kohde);
  }
  // One chain ordered for one object after another starts from the order
  // the last one left: the others keep that order behind the own pieces.
  TPalkkiKetju k;
  k.AddPalkki(a);
  // Each row depends on the rows before it, so they cannot be reordered or removed freely. From a,
  // b, c the teacher gives c, a, b; group 1 then pulls b forward and gives b, c, a; course 0 pulls
  // a forward and gives a, b, c. The last row matches nothing and so repeats the order left by 7B.
  const std::pair<TVakriBaseClass*, std::vector<TPalkki*>> vuorot[] = {
      {s.Ope[1], {c, a, b}}, {s.Ryhmat[1], {b, c, a}}, {s.Kurssit[0], {a, b, c}}, {nullptr, {a, b, c}},
      {s.Lk7B, {c, a, b}},   {s.Ope[3], {c, a, b}}};
  for (const auto& [kohde, palat] : vuorot) {
    SCOPED_TRACE(kohde ? kohde->Caption().toStdString() : "-");
    k.Jarjesta(kohde, thVakriUser);
    EXPECT_EQ(KetjuPalat(k), palat);
  }
}

TEST(PalkkiKetju, TeacherHiddenInTheStudentViewWhenTheTrayHidesTeachers) {
  KetjuKoulu s;
  TTarjotin* tarjotin = s.K->CreateTarjotin(QStringLiteral("T"));
  TPalkki* a = s.Ketju({s.Ryhmat[0]}, SkMurto(1), s.J1);
  a->SetTarjotin(tarjotin);
  a->AddResurssi(s.Ope[0]);
  TPalkkiKetju k;
  k.AddPalkki(a);
  k.Jarjesta(s.Ope[0], thHoploOpp);
  EXPECT_EQ(k.JarjLkm(), 0);
  // The option is turned on after the first ordering, and Jarjesta is run again to bring JarjLkm
  // up to date. The same teacher on the same piece now counts as own.
  tarjotin->SetNaytaRyhmanOpt(true);
  k.Jarjesta(s.Ope[0], thHoploOpp);
  EXPECT_EQ(k.JarjLkm(), 1);
}

TEST(PalkkiKetju, SplitByTimeGivesOneChainPerTimeLaterFirst) {
  KetjuKoulu s;
  TPalkki* a = s.Ketju({s.Ryhmat[0], s.Ryhmat[1], s.Ryhmat[2]}, SkMurto(1));
  KetjuKoulu::Aseta(a, s.J1, 1, 480, 75);
  // Aseta gave all three pieces the start 480. Moving the middle one to 570 leaves two distinct
  // times, and the first and third piece share a chain although they are not neighbours in the
  // link order.
  a->KetjuNext->SetAlkaa(570);
  auto l = JaaKetjuAjoittain(a, true);
  ASSERT_EQ(l->Count(), 2);
  TPalkkiKetju* myohempi = KetjuItem(l.get(), 0);
  TPalkkiKetju* aiempi = KetjuItem(l.get(), 1);
  // The placed bar of a split chain is its own first piece, not the head of the whole linked
  // chain.
  EXPECT_EQ(myohempi->SijPalkki(), a->KetjuNext);
  EXPECT_EQ(KetjuPalat(*myohempi), (std::vector<TPalkki*>{a->KetjuNext}));
  EXPECT_EQ(KetjuPalat(*aiempi), (std::vector<TPalkki*>{a, a->KetjuNext->KetjuNext}));
  aiempi->Jarjesta(nullptr, thVakriUser);
  EXPECT_EQ(aiempi->KetjuAlkaa(), 480);
  EXPECT_EQ(aiempi->KetjuLoppuu(), 555);
  EXPECT_EQ(aiempi->KetjuPaiva(), 1);
  // With false the differing times are ignored and all pieces stay in one chain.
  auto yksi = JaaKetjuAjoittain(a, false);
  EXPECT_EQ(yksi->Count(), 1);
  // The smart pointer looks after the list, and the chains in it are released by this separate
  // call while the list still exists. The pointers myohempi and aiempi must not be used after it.
  VapautaKetjut(l.get());
  VapautaKetjut(yksi.get());
}

TEST(PalkkiKetju, TimesComeFromTheOwnPieces) {
  KetjuKoulu s;
  TPalkki* a = s.Ketju({s.Ryhmat[0], s.Ryhmat[1]}, SkMurto(1));
  KetjuKoulu::Aseta(a, s.J1, 2, 480, 45);
  a->KetjuNext->SetAlkaa(500);
  a->KetjuNext->SetMinuutteja(60);
  // Only the piece of group 0 is own, so the end is 480 + 45 = 525, although the second piece runs
  // from 500 to 560.
  auto k = UusiKetju(a, s.Ryhmat[0]);
  EXPECT_EQ(k->KetjuAlkaa(), 480);
  EXPECT_EQ(k->KetjuLoppuu(), 525);
  // Changing the switch is followed by LaskeKetjunAjat, which works the times out again. The end
  // now takes in the second piece too: 500 + 60 = 560.
  k->HuomioiRuokaVuorot = false;
  k->LaskeKetjunAjat();
  EXPECT_EQ(k->KetjuLoppuu(), 560);
}

TEST(PalkkiKetju, TrayGivesOneChainPerHead) {
  KetjuKoulu s;
  TTarjotin* t = s.K->CreateTarjotin(QStringLiteral("T"));
  TPalkki* a = s.Ketju({s.Ryhmat[0], s.Ryhmat[1]}, SkMurto(1), s.J1);
  TPalkki* b = s.Ketju({s.Ryhmat[2]}, SkMurto(1), s.J1);
  // This bar shares the period but is never given the tray, so it must not show up in the list.
  // The two-piece chain a gives one entry, not two, and its tray is set on the head alone.
  s.Ketju({s.Ryhmat[3]}, SkMurto(1), s.J1);
  a->SetTarjotin(t);
  b->SetTarjotin(t);
  auto l = GetTarjotinKetjut(t);
  ASSERT_EQ(l->Count(), 2);
  EXPECT_EQ(KetjuItem(l.get(), 0)->OrigPalkki(), a);
  EXPECT_EQ(KetjuItem(l.get(), 1)->OrigPalkki(), b);
  VapautaKetjut(l.get());
}

}  // namespace

namespace {

// A chain of another school's bar: its pieces are mapped by identifiers.
TEST(PalkkiKetjuToinenKoulu, OrderingMapsTheObjectIntoTheChainsSchool) {
  KetjuKoulu a;
  KetjuKoulu b;
  TPalkki* p = b.Ketju({b.Ryhmat[0], b.Ryhmat[1], b.Ryhmat[2]}, SkMurto(1), b.J1);
  p->AddResurssi(b.Ope[0]);
  p->KetjuNext->KetjuNext->AddResurssi(b.Ope[2]);
  // Builds a fresh chain for each block, since ordering a chain of another school can drop pieces
  // for good. The bar is added first and the chain is then marked as another school's.
  auto uusi = [&]() {
    auto k = std::make_unique<TPalkkiKetju>();
    k->AddPalkki(p);
    k->SetIsToisenKoulunKetju(true);
    return k;
  };
  {
    auto k = uusi();
    // Any bar is taken: the period of another school is not compared.
    EXPECT_TRUE(k->AddPalkki(b.Ketju({b.Ryhmat[0]}, SkMurto(1), b.J1)));
    // The teacher asked for belongs to school a while the pieces hold teachers of school b.
    // JarjKohde returns the counterpart found in b, and OrigJarjKohde keeps the object that was
    // passed in.
    k->Jarjesta(a.Ope[2], thVakriUser);
    EXPECT_EQ(k->JarjKohde(), b.Ope[2]);
    EXPECT_EQ(k->OrigJarjKohde(), a.Ope[2]);
    // Pieces that hold no target are dropped.
    EXPECT_EQ(KetjuPalat(*k), (std::vector<TPalkki*>{p->KetjuNext->KetjuNext}));
    EXPECT_EQ(k->JarjLkm(), 1);
  }
  // This teacher is created in school a only, so there is no counterpart in b. In that case no
  // piece is dropped: all three stay and none is own.
  TResurssi* vieras = a.Res(vakrityyppi::Opettaja, QStringLiteral("VIERAS"));
  {
    auto k = uusi();
    k->Jarjesta(vieras, thVakriUser);
    EXPECT_EQ(k->Count(), 3);
    EXPECT_EQ(k->JarjLkm(), 0);
  }
  {
    auto k = uusi();
    TSafeTList kohteet;
    kohteet.Add(VakriItem(b.Ope[0]));
    // Targets given directly stand in for the mapping. They are added before Jarjesta, which then
    // keeps only p, the piece with b.Ope[0], even though vieras itself has no counterpart.
    EXPECT_TRUE(k->AddToisenKoulunKohteet(&kohteet));
    k->Jarjesta(vieras, thVakriUser);
    EXPECT_EQ(KetjuPalat(*k), (std::vector<TPalkki*>{p}));
    EXPECT_EQ(k->JarjLkm(), 1);
  }
  TPalkkiKetju oma;
  oma.AddPalkki(p);
  TSafeTList kohteet;
  kohteet.Add(VakriItem(b.Ope[0]));
  // A chain that is not marked as another school's refuses such targets and reports it by
  // returning false.
  EXPECT_FALSE(oma.AddToisenKoulunKohteet(&kohteet));
}

TEST(PalkkiKetjuToinenKoulu, CourseTypeFoundByName) {
  KetjuKoulu a;
  KetjuKoulu b;
  TKurssiTyyppi* ka = a.K->CreateKurssityyppi(QStringLiteral("Lähi"));
  TPalkki* p = b.Ketju({b.Ryhmat[0]}, SkMurto(1), b.J1);
  auto k = std::make_unique<TPalkkiKetju>();
  k->AddPalkki(p);
  k->SetIsToisenKoulunKetju(true);
  k->Jarjesta(nullptr, thVakriUser);
  EXPECT_EQ(k->OlioExists(ka, false), nullptr);
  TKurssiTyyppi* kb = b.K->CreateKurssityyppi(QStringLiteral("Lähi"));
  b.Ryhmat[0]->SetKurssiTyyppi(kb);
  // The type was created and set on the group after the earlier miss, with no new Jarjesta in
  // between. The lookup therefore reads the current state of the groups and does not remember that
  // nothing was found before.
  EXPECT_EQ(k->OlioExists(ka, false), p);
}

}  // namespace

namespace {

TEST(PalkkiKetjuLajit, PiecesLackingATeacherComeFirst) {
  KetjuKoulu s;
  TPalkki* a = s.Ketju({s.Ryhmat[0], s.Ryhmat[1], nullptr}, SkMurto(1));
  a->AddResurssi(s.Ope[0]);
  TTyhjatResPalkkiKetju k;
  k.AddPalkki(a);
  // Own pieces here are those without a teacher, so the one holding Ope[0] goes behind the one
  // that lacks a teacher, even though Ope[0] is the object passed in.
  k.Jarjesta(s.Ope[0], thHoploOpp);
  // The group-less piece is never counted as lacking.
  EXPECT_EQ(KetjuPalat(k), (std::vector<TPalkki*>{a->KetjuNext, a, a->KetjuNext->KetjuNext}));
  EXPECT_EQ(k.JarjLkm(), 1);
  // No piece has a room, so both pieces with a group are lacking and the count is 2, not 3.
  k.SetTyhjaResTyyppi(vakrityyppi::Huone);
  k.Jarjesta(nullptr, thVakriUser);
  EXPECT_EQ(k.JarjLkm(), 2);
}

TEST(PalkkiKetjuLajit, StudentChainShowsOneGroupsBars) {
  KetjuKoulu s;
  TPalkki* a = s.Ketju({s.Ryhmat[0], s.Ryhmat[1], s.Ryhmat[0]}, SkMurto(1));
  TOppKohtainenPalkkiKetju k;
  k.AddPalkki(a);
  // The group is set before ordering because Jarjesta uses it to drop the piece of group 1. Two
  // pieces remain, yet JarjLkm is 1, so in this chain type it does not equal the number of
  // matching pieces.
  k.SetKohdeRyhma(s.Ryhmat[0]);
  k.Jarjesta(s.Opp[0], thVakriUser);
  EXPECT_EQ(KetjuPalat(k), (std::vector<TPalkki*>{a, a->KetjuNext->KetjuNext}));
  EXPECT_EQ(k.JarjLkm(), 1);
  EXPECT_EQ(k.JarjKohde(), s.Opp[0]);
}

TEST(PalkkiKetjuLajit, CloneCopiesTheRowButNotTheSchoolState) {
  KetjuKoulu s;
  TPalkki* a = s.Ketju({s.Ryhmat[0], s.Ryhmat[3]}, SkMurto(1), s.J1);
  KetjuKoulu::Aseta(a, s.J1, 3, 600, 45);
  TPalkkiKetju k;
  k.AddPalkki(a);
  k.SetJakso(s.J1);
  k.HuomioiEriOpettajat = true;
  k.Jarjesta(s.Lk7B, thVakriUser);
  // The cache is filled after ordering and before cloning, so that the copy has a cached caption
  // to take over.
  k.UpdateCache();
  TPalkkiKetju kopio;
  kopio.Kloonaa(&k);
  EXPECT_EQ(KetjuPalat(kopio), KetjuPalat(k));
  EXPECT_EQ(kopio.JarjLkm(), 1);
  EXPECT_EQ(kopio.JarjKohde(), s.Lk7B);
  EXPECT_EQ(kopio.KetjuAlkaa(), 600);
  EXPECT_EQ(kopio.KetjuPaiva(), 3);
  EXPECT_EQ(kopio.KetjuSimpleCrc(), k.KetjuSimpleCrc());
  // Ordering for 7B puts the piece of group 3 first, yet the caption begins with 7A: class names
  // do not follow the order of the pieces.
  EXPECT_EQ(kopio.CachedLkCaption(), QStringLiteral("7A/7B"));
  EXPECT_EQ(kopio.Jakso(), s.J1);
  // The source has this switch on. Switches and the JJarj link stay behind, so a clone that needs
  // them must have them set again.
  EXPECT_FALSE(kopio.HuomioiEriOpettajat);
  EXPECT_EQ(kopio.JJarj(), nullptr);
  EXPECT_EQ(kopio.LkCaption(kopio.Pala(0), QStringLiteral("/")), QStringLiteral("7A/7B"));
}

TEST(PalkkiKetjuLajit, PeriodBarQueries) {
  KetjuKoulu s;
  TPalkki* j1 = s.Ketju({s.Ryhmat[0]}, SkMurto(2), s.J1);
  TPalkki* j2 = s.Ketju({s.Ryhmat[0]}, SkMurto(1), s.J2);
  TPalkkiKetju k;
  k.AddPalkki(j1);
  k.AddPalkki(j2);
  EXPECT_FALSE(k.IsEmpty());
  EXPECT_TRUE(k.IsJaksotettu());
  EXPECT_FALSE(k.KaikkiSijoitettu(s.J1));
  EXPECT_FALSE(k.KaikkiSijoitettu(s.Vuosi));
  // With true the search is limited to unplaced bars. That is why the same call returns null once
  // j1 has been placed, while false still finds it.
  EXPECT_EQ(k.JaksoPalkki(s.J1, true), j1);
  KetjuKoulu::Aseta(j1, s.J1, 2, 480, 75);
  EXPECT_TRUE(k.KaikkiSijoitettu(s.J1));
  EXPECT_EQ(k.JaksoPalkki(s.J1, true), nullptr);
  EXPECT_EQ(k.JaksoPalkki(s.J1, false), j1);
  // Placed dates first, then the unplaced period's dates in period-bar order.
  const TPvmArray paivat = k.SijoitusPaivat(true);
  // j1 is placed and adds its own dates; j2 is not, so all dates of its period J2 stand in for it.
  // Without the flag only the dates of j1 remain.
  EXPECT_EQ(paivat.size(), j1->Paivat.size() + s.J2->Paivat().size());
  EXPECT_EQ(k.SijoitusPaivat(false), j1->Paivat);
  // Neither bar was made for Vuosi itself. With true the bars of J1 and J2 are counted under it,
  // which gives 2; with false only an exact match would do, which gives 0.
  auto vuodessa = k.JaksoPalkit(s.Vuosi, true);
  EXPECT_EQ(vuodessa->Count(), 2);
  EXPECT_EQ(k.JaksoPalkit(s.Vuosi, false)->Count(), 0);
  EXPECT_EQ(k.EtsittavatJaksoPalkit(s.J2, s.Ryhmat[0])->Count(), 1);
  EXPECT_EQ(k.EtsittavatJaksoPalkit(nullptr, s.Ryhmat[1])->Count(), 0);
}

TEST(PalkkiKetjuLajit, TypesOfThePieces) {
  KetjuKoulu s;
  TKurssiTyyppi* t1 = s.K->CreateKurssityyppi(QStringLiteral("Yksi"));
  TKurssiTyyppi* t2 = s.K->CreateKurssityyppi(QStringLiteral("Kaksi"));
  // The indexes run against the order of the pieces: the first piece has the type with index 9,
  // the second the one with index 5. The type with index 9 is on two pieces but is listed once,
  // and group 3, which was given no type, adds nothing.
  t1->SetIdx(5);
  t2->SetIdx(9);
  s.Ryhmat[0]->SetKurssiTyyppi(t2);
  s.Ryhmat[1]->SetKurssiTyyppi(t1);
  s.Ryhmat[2]->SetKurssiTyyppi(t2);
  auto k = UusiKetju(s.Ketju({s.Ryhmat[0], s.Ryhmat[1], s.Ryhmat[2], s.Ryhmat[3]}, SkMurto(1)));
  auto l = k->TyypitLista(ktKurssityyppi, false);
  ASSERT_EQ(l->Count(), 2);
  // By object index, not by the order of the pieces.
  EXPECT_EQ(l->Items(0), t1);
  EXPECT_EQ(k->TyypitCaption(ktKurssityyppi, false), QStringLiteral("Yksi/Kaksi"));
  EXPECT_EQ(k->TyypitCaption(ktSijoitustyyppi, false), QString());
}

}  // namespace

namespace {

TEST(PalkkiKetjuLajit, TypeAllowsByTheOriginBar) {
  KetjuKoulu s;
  TSijoitusTyyppi* t = s.K->CreateSijoitustyyppi(QStringLiteral("Vain varaukset"), QStringLiteral("VV"));
  t->SetSalliOpetus(false);
  t->SetSalliVaraus(true);
  TPalkkiKetju opetus;
  // An empty chain has no origin bar to judge by, so it is refused whatever the type allows.
  EXPECT_FALSE(t->Sallittu(&opetus));
  opetus.AddPalkki(s.Ketju({s.Ryhmat[0]}, SkMurto(1)));
  EXPECT_FALSE(t->Sallittu(&opetus));
  TPalkkiKetju varaus;
  varaus.AddPalkki(s.K->CreateVaraus(t));
  EXPECT_TRUE(t->Sallittu(&varaus));
}

}  // namespace

namespace {

// Other work: the same task of other groups is added beside the origin's.
TEST(PalkkiKetjuLajit, OtherWorkGathersTheOtherGroupsBars) {
  KetjuKoulu s;
  TRyhma* x = s.K->CreateMuuTyo(QStringLiteral("Valvonta"));
  TRyhma* y = s.K->CreateMuuTyo(QStringLiteral("Valvonta"));
  x->AddOppResurssi(s.Opp[0]);
  y->AddOppResurssi(s.Opp[12]);
  y->AddOppResurssi(s.Opp[13]);
  // A group made by CreateMuuTyo already has a bar, so the test takes that one and does not create
  // another.
  TPalkki* px = VakriOlioAs<TPalkki>(x->Palkit(), 0);
  TPalkki* py = VakriOlioAs<TPalkki>(y->Palkit(), 0);
  TPalkkiKetju k;
  k.AddPalkki(px);
  EXPECT_TRUE(k.IsMuutaTyota());
  EXPECT_TRUE(k.AddPalkkiAllowDupe(py, true));
  ASSERT_EQ(k.ToisenRyhmanPalkitCount(), 1);
  EXPECT_EQ(k.ToisenRyhmanPalkki(0, px), py);
  // Index 1 is past the single gathered bar; the answer is null, so callers can ask without
  // checking the count first.
  EXPECT_EQ(k.ToisenRyhmanPalkki(1, px), nullptr);
  k.Jarjesta(nullptr, thVakriUser);
  EXPECT_EQ(k.LkCaption(px, QStringLiteral("/")), QStringLiteral("7A/7B"));
  // One student in x and two in y make 3. With the second argument false only the origin's group
  // is counted, which gives 1.
  EXPECT_EQ(k.RyhmaKootCaption(false, true), QStringLiteral("3"));
  EXPECT_EQ(k.RyhmaKootCaption(false, false), QStringLiteral("1"));
  EXPECT_EQ(k.RyhmaKootYhteensaCaption(false), QStringLiteral("3"));
}

}  // namespace

namespace {

// A report that remembers the bars' classes and tags for one row after
// another merges the same chains as one that finds them each time: the
// checksum, the classes' texts and the tags agree for every bar and every
// row object, also where one bar's own pieces differ by the row, for other
// work shared with another group, for bars of one group read from the group
// and for a bar of that group with students of its own.
TEST(PalkkiKetjuLajit, ClassMemoryKeepsEveryChecksum) {
  KetjuKoulu s;
  // Tags through the students' classes and one student of her own.
  s.Lk7A->SetKustannusPaikka(QStringLiteral("KP-A"));
  s.Opp[3]->SetKustannusPaikka(QStringLiteral("KP-3"));
  TPalkki* ryhmanA = s.Ketju({s.Ryhmat[2]}, SkMurto(1));
  TPalkki* ryhmanB = s.Ketju({s.Ryhmat[2]}, SkMurto(2));
  TPalkki* omat = s.Ketju({s.Ryhmat[2]}, SkMurto(3));
  omat->CreatePalkinOppilaat();
  omat->AddPalkinOppilas(s.Opp[13]);
  omat->AddPalkinOppilas(s.Opp[14]);
  ASSERT_NE(omat->OppResurssit(), nullptr);
  // The source tells whose classes the memory keeps. Two bars of one group share one source, so
  // what was found for the first serves the second. A bar with students of its own is its own
  // source; otherwise it would be given the classes of its group.
  EXPECT_EQ(TPalkkienLuokatMuisti::LuokkienLahde(ryhmanA), TPalkkienLuokatMuisti::LuokkienLahde(ryhmanB));
  EXPECT_EQ(TPalkkienLuokatMuisti::LuokkienLahde(omat), omat);
  TRyhma* x = s.K->CreateMuuTyo(QStringLiteral("Valvonta"));
  TRyhma* y = s.K->CreateMuuTyo(QStringLiteral("Valvonta"));
  x->AddOppResurssi(s.Opp[0]);
  y->AddOppResurssi(s.Opp[12]);
  TPalkki* px = VakriOlioAs<TPalkki>(x->Palkit(), 0);
  TPalkki* py = VakriOlioAs<TPalkki>(y->Palkit(), 0);
  // A bar, and the other group's bar its chain takes beside it.
  const std::vector<std::pair<TPalkki*, TPalkki*>> palkit = {
      {s.Ketju({s.Ryhmat[0], s.Ryhmat[1], s.Ryhmat[0]}, SkMurto(1)), nullptr},
      {s.Ketju({s.Ryhmat[1], s.Ryhmat[3]}, SkMurto(2)), nullptr},
      {s.Ketju({s.Ryhmat[2]}, SkMurto(1)), nullptr},
      {px, nullptr},
      {px, py},
      {ryhmanA, nullptr},
      {omat, nullptr},
      {ryhmanB, nullptr}};
  const std::vector<TVakriBaseClass*> kohteet = {nullptr, s.Lk7A, s.Lk7B, s.Opp[0], s.Opp[13], s.Ryhmat[1]};
  // The switches a report may set, met in turn by one memory (the reports
  // show no lead numbers; with them, or with the workload switch, nothing is
  // kept): the second round meets every chain again.
  const std::function<void(TPalkkiKetju&)> kytkimet[] = {
      [](TPalkkiKetju&) {},
      [](TPalkkiKetju& k) { k.HuomioiEriOpettajat = true; },
      [](TPalkkiKetju& k) { k.HuomioiEriResurssit = true; },
      [](TPalkkiKetju& k) { k.HuomioiKurssiTyyppi = false; },
      [](TPalkkiKetju& k) { k.HuomioiResurssienTiedot = false; },
      [](TPalkkiKetju& k) { k.HuomioiMuunTyonLuokat = false; },
      [](TPalkkiKetju& k) { k.SetNaytaJohtonumero(true); },
      [](TPalkkiKetju& k) { k.HuomioiLasketaanTyomaariin = true; }};
  // Builds one chain; with a null memory it finds everything itself and serves as the reference.
  // The order matters: the common switches are set first so that kytkin can override them, as it
  // does for HuomioiMuunTyonLuokat, and Jarjesta comes last so that it sees the final values.
  auto tee = [&](const std::pair<TPalkki*, TPalkki*>& p, TVakriBaseClass* kohde, TPalkkienLuokatMuisti* muisti,
                 const std::function<void(TPalkkiKetju&)>& kytkin) {
    auto k = std::make_unique<TPalkkiKetju>();
    k->SetLuokkaMuisti(muisti);
    k->AddPalkki(p.first);
    if (p.second) k->AddPalkkiAllowDupe(p.second, true);
    k->HuomioiMuunTyonLuokat = true;
    k->HuomioiLaskuTunnisteet = true;
    k->SetNaytaJohtonumero(false);
    kytkin(*k);
    k->Jarjesta(kohde, thVakriUser);
    return k;
  };
  // One memory serves all 2 * 8 * 6 * 8 = 768 combinations, so an entry kept under one switch or
  // row is met again under the others. It is declared outside the loops and outlives every chain
  // that points to it. In the bar list omat stands between ryhmanA and ryhmanB, so the group's
  // entry is asked for again right after the bar with its own students.
  TPalkkienLuokatMuisti muisti;
  std::set<int32_t> omia;
  std::set<QString> tekstit, tunnisteet;
  for (int kierros = 0; kierros < 2; ++kierros)
    for (size_t v = 0; v < std::size(kytkimet); ++v)
      for (TVakriBaseClass* kohde : kohteet)
        for (const auto& p : palkit) {
          SCOPED_TRACE(QStringLiteral("%1 %2 %3 switches %4")
                           .arg(kohde ? kohde->Caption() : QStringLiteral("-"), p.first->Ryhma()->Caption())
                           .arg(p.second != nullptr)
                           .arg(v)
                           .toStdString());
          // The two chains differ only in the memory, so any difference between them below comes
          // from it.
          auto ilman = tee(p, kohde, nullptr, kytkimet[v]);
          auto kanssa = tee(p, kohde, &muisti, kytkimet[v]);
          EXPECT_EQ(kanssa->KetjuSimpleCrc(), ilman->KetjuSimpleCrc());
          EXPECT_EQ(kanssa->LkCaption(true, QString()), ilman->LkCaption(true, QString()));
          EXPECT_EQ(kanssa->LkCaption(true, QStringLiteral("/")), ilman->LkCaption(true, QStringLiteral("/")));
          EXPECT_EQ(kanssa->LkCaption(false, QStringLiteral("/")), ilman->LkCaption(false, QStringLiteral("/")));
          for (bool omatPalat : {true, false})
            EXPECT_EQ(kanssa->LaskutunnisteetCaption(TVakriLaskuTunnisteet{all}, omatPalat, QStringLiteral(";"), true),
                      ilman->LaskutunnisteetCaption(TVakriLaskuTunnisteet{all}, omatPalat, QStringLiteral(";"), true));
          // These sets are filled from the reference chains. The comparisons above would also pass
          // if every combination gave the same text, so the sets record that the data really
          // varies.
          if (p.first == omat || p.first == ryhmanA) tekstit.insert(ilman->LkCaption(true, QStringLiteral("/")));
          if (p.first == omat || p.first == ryhmanA)
            tunnisteet.insert(
                ilman->LaskutunnisteetCaption(TVakriLaskuTunnisteet{all}, true, QStringLiteral(";"), false));
          omia.insert(ilman->JarjLkm());
          if (p.first == px) tekstit.insert(ilman->LkCaption(true, QString()));
        }
  EXPECT_GE(tekstit.size(), 4u) << "the other group's bar adds its classes; the own students have theirs";
  EXPECT_GE(tunnisteet.size(), 2u) << "the own students' tags";
  // For the bar with groups 0, 1 and 0, a null row makes all three pieces own, while a row for
  // group 1 makes only one own.
  EXPECT_GE(omia.size(), 2u) << "the rows choose different own pieces";
}

}  // namespace
