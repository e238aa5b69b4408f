/*
 * Checks the placement queries of the school model against a small school that is built anew for
 * each test. Helpers create groups, bars and reservations and place them on weekdays; a test then
 * asks the school for the bars of a target and compares the returned pointers with the expected
 * ones. The queries remember earlier candidates in the school's list caches, so edits are
 * announced or handled before the next question, and several tests ask twice or clear the caches
 * to compare a remembered answer with a fresh one. Chains, virtual bars and equal checksums are
 * set up by hand, since they change which bar gets tested and which one is returned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "platform/DateTime.h"
#include "vakri/model/VakriBase.h"

namespace {

// A school with one autumn period of ten weeks, a spring period of another
// period system, a course, teachers and students.
struct SijlKoulu : public ::testing::Test {
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 100;
  int32_t Maanantai = 0;
  TJaksoJarj* JJ = nullptr;
  TJaksoJarj* JJ2 = nullptr;
  TJakso* Syksy = nullptr;
  TJakso* Kevat = nullptr;
  TJakso* Muu = nullptr;  // another system, overlapping the autumn
  TKurssi* Ku = nullptr;
  std::vector<TResurssi*> Ope;
  std::vector<TResurssi*> Opp;

  SijlKoulu() {
    K->SetIdx(1);
    // Has to be set before the first Create call below, because the handler hands out the ids.
    // They count up from 100, so no two objects share one and none meets the school's own id 1.
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    // An empty handler: saving has no effect here, and the tests see only the objects in memory.
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
    // 10 August 2026 is a Monday. Day offsets from it therefore keep the weekday when they are
    // multiples of seven, which the date cases rely on.
    Maanantai = static_cast<int32_t>(EncodeDate(2026, 8, 10));
    JJ = K->CreateJaksoJarj(QStringLiteral("Jaksot"));
    JJ2 = K->CreateJaksoJarj(QStringLiteral("Muut"));
    // Both ends are included, so 0 to 69 gives 70 days, or ten weeks, each weekday occurring ten
    // times.
    Syksy = K->CreateJakso(JJ, QStringLiteral("1"), Maanantai, Maanantai + 69);
    Kevat = K->CreateJakso(JJ, QStringLiteral("2"), Maanantai + 140, Maanantai + 209);
    // Days 7 to 20 are the second and third week of the autumn period. The overlap is what lets
    // the queries with other period systems allowed find bars of this period.
    Muu = K->CreateJakso(JJ2, QStringLiteral("M"), Maanantai + 7, Maanantai + 20);
    Ku = K->CreateKurssi(1, QStringLiteral("MA1"), QStringLiteral("Matikka"), QStringLiteral("MA1"));
    // Valid teacher indexes in the helpers are 0 to 2; they are not range checked.
    for (int i = 0; i < 3; ++i)
      Ope.push_back(K->CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("OPE%1").arg(i),
                                      QStringLiteral("Ope%1").arg(i), {}, {}, {}, {}, {}));
    // Student indexes run from 0 to 5, and Ryhma takes them unchecked as well.
    for (int i = 0; i < 6; ++i)
      Opp.push_back(K->CreateResurssi(vakrityyppi::Oppilas, 0, QStringLiteral("S%1").arg(i),
                                      QStringLiteral("Opp%1").arg(i), {}, {}, {}, {}, {}));
  }
  // The tests delete none of the objects they create; the school is the one thing freed here.
  ~SijlKoulu() override { delete K; }

  TRyhma* Ryhma(const QString& Nimi, std::initializer_list<int> Oppilaat, TKurssi* Kurssi = nullptr) {
    // Without a course of its own the group gets Ku, so a question about Ku concerns nearly every
    // lesson in these tests.
    TRyhma* g = K->CreateRyhma(vakrityyppi::Ryhma, Kurssi ? Kurssi : Ku, Nimi, QString());
    for (int i : Oppilaat) g->AddOppResurssi(Opp[static_cast<size_t>(i)]);
    return g;
  }
  // Placed in the period on the weekday: the period's dates of that day.
  TPalkki* Sijoita(TPalkki* p, TJakso* j, int Paiva, int Alkaa, int Kesto) {
    p->SetJakso(j);
    p->SetPaiva(static_cast<uint16_t>(Paiva));
    p->SetAlkaa(static_cast<uint16_t>(Alkaa));
    p->SetMinuutteja(Kesto);
    // Weekdays count from 1 for Monday while the array starts at 0, so Wednesday, 3, reads element
    // 2. Paiva must be at least 1: a 0 would turn into a huge index. To take a bar off the
    // timetable a test calls SetPaiva(0) directly instead.
    p->Paivat = j->VkoPaivat()[static_cast<size_t>(Paiva - 1)];
    // Announced last, when period, weekday, time and dates are all in place, so that remembered
    // answers are dropped for the finished placement.
    p->AnnounceChange();
    return p;
  }
  TPalkki* Palkki(TRyhma* g, std::initializer_list<int> Opet = {}) {
    TPalkki* p = K->CreatePalkki(g);
    for (int i : Opet) p->AddResurssi(Ope[static_cast<size_t>(i)]);
    return p;
  }
  TPalkki* Varaus(std::initializer_list<TResurssi*> Res) {
    // A reservation is made from a placement type, not from a group, so its teachers and students
    // are reached only as resources added here.
    TPalkki* p = K->CreateVaraus(K->VarattuSijoitus());
    for (TResurssi* r : Res) p->AddResurssi(r);
    return p;
  }
  void Linkita(TPalkki* a, TPalkki* b) {
    // Both directions are set by hand and must agree. The first argument becomes the head, the bar
    // that queries return on behalf of the chain.
    a->KetjuNext = b;
    b->KetjuPrev = a;
    a->AnnounceChange();
  }
  // A tray of the autumn period with the third teacher's bar, placed on
  // Wednesday through a virtual bar.
  struct TTarjotinSijoitus {
    TTarjotin* Tarjotin;
    TPalkki* Virtuaali;
  };
  TTarjotinSijoitus TarjotinSijoitus() {
    TTarjotin* t = K->CreateTarjotin(QStringLiteral("Tarjotin"));
    t->SetJakso(Syksy);
    // The group is left without students on purpose: the tray test with classes depends on that.
    TPalkki* tarj = Palkki(Ryhma("T", {}), {2});
    // The tray bar gets a period but no weekday or time. The placement is carried by the virtual
    // bar alone.
    tarj->SetJakso(Syksy);
    tarj->SetTarjotin(t);
    TPalkki* virt = K->CreatePalkki(nullptr);
    virt->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
    // Linked before the placement is announced, so the virtual bar already leads to its teacher
    // when queries run. It has no group or resources of its own.
    virt->AddVirtualLink(tarj);
    Sijoita(virt, Syksy, 3, 600, 45);
    return {t, virt};
  }
  std::vector<void*> Sijoitukset(TObject* Kohde, const TPvmArray& Paivat, TDateTime Piilota = 0,
                                 TJakso* VainJakso = nullptr, int32_t HakuPvm = 0, bool AlwaysTarjotin = false) {
    TSafeTList l;
    // The defaults switch the filters off: no dates, no hiding date, any period, and HakuPvm 0 for
    // no validity check. The list is copied in the order received, so comparisons with this result
    // also test the order.
    K->GetSijoitukset(Kohde, &l, Paivat, Piilota, nullptr, AlwaysTarjotin, VainJakso, false, HakuPvm, thVakriUser);
    std::vector<void*> v;
    for (int i = 0; i < l.Count(); ++i) v.push_back(l.Items(i));
    return v;
  }
};

std::vector<void*> SijlV(std::initializer_list<TPalkki*> l) {
  std::vector<void*> v;
  // VakriItem is the same conversion the tests use when adding objects to a TSafeTList, which
  // makes these pointers comparable with the list items.
  for (TPalkki* p : l) v.push_back(VakriItem(p));
  return v;
}

TEST_F(SijlKoulu, WithoutTargetOrDatesEveryValidPlacedHeadInPlacementOrder) {
  // Created before the Monday bar but expected after it, which shows that the order comes from the
  // placement and not from creation.
  TPalkki* ti = Sijoita(Palkki(Ryhma("A", {0}), {0}), Syksy, 2, 600, 45);
  TPalkki* ma = Sijoita(Palkki(Ryhma("B", {1}), {1}), Syksy, 1, 600, 45);
  TPalkki* jasen = Sijoita(Palkki(Ryhma("C", {2})), Syksy, 1, 600, 45);
  // The second bar is placed too, yet it is missing from both answers, as its head stands for it.
  Linkita(ma, jasen);
  Palkki(Ryhma("D", {3}), {0});  // unplaced
  TPalkki* vanha = Sijoita(Palkki(Ryhma("E", {4})), Syksy, 3, 480, 45);
  // Validity ends the day before the period begins. The bar is still listed when no search date is
  // given, and drops out once Maanantai is asked for.
  vanha->SetVoimassaoloLop(Maanantai - 1);
  // The expired bar starts at 480, earlier than the others, but comes last because the weekday is
  // compared before the start time.
  EXPECT_EQ(Sijoitukset(nullptr, {}), SijlV({ma, ti, vanha}));
  EXPECT_EQ(Sijoitukset(nullptr, {}, 0, nullptr, Maanantai), SijlV({ma, ti}));
}

TEST_F(SijlKoulu, DatesBeforeTheHidingDateAndThePeriodDecide) {
  TPalkki* p = Sijoita(Palkki(Ryhma("A", {0}), {0}), Syksy, 1, 600, 45);
  // The Monday of the third week, day 14 of the period, and so one of the bar's ten dates. Adding
  // one gives a Tuesday, on which the bar has nothing.
  const int32_t viikko3 = Maanantai + 14;
  struct Tapaus {
    const char* Nimi;
    TPvmArray Paivat;
    TDateTime Piilota;
    TJakso* VainJakso;
    bool Loytyy;
  } tapaukset[] = {
      {"a common Monday", {viikko3}, 0, nullptr, true},
      {"no common date", {viikko3 + 1}, 0, nullptr, false},
      {"common date on the hiding date", {viikko3}, TDateTime(viikko3), nullptr, false},
      {"common date before the hiding date, time of day ignored", {viikko3}, viikko3 + 1.75, nullptr, true},
      {"only period", {viikko3}, 0, Syksy, true},
      {"another period", {viikko3}, 0, Kevat, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // A date counts only if it is strictly before the hiding date. With viikko3 + 1.75 the limit
    // is the Tuesday, so the Monday still passes; with viikko3 itself it does not.
    EXPECT_EQ(Sijoitukset(Ope[0], t.Paivat, t.Piilota, t.VainJakso).size(), t.Loytyy ? 1u : 0u);
  }
  (void)p;
}

TEST_F(SijlKoulu, TargetsOfEveryKind) {
  TLuokka* lk = static_cast<TLuokka*>(K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("7A"), {}));
  // The class holds no bars itself. It is matched through this student, who sits in the group of
  // the lesson.
  Opp[0]->SetMainRyhma(lk);
  TRyhma* g = Ryhma("A", {0, 1});
  TPalkki* opetus = Sijoita(Palkki(g, {0}), Syksy, 1, 600, 45);
  // Holds the second teacher and third student, neither of whom is in the lesson, so each target
  // below points to exactly one of the two bars.
  TPalkki* varaus = Sijoita(Varaus({Ope[1], Opp[2]}), Syksy, 2, 600, 45);
  TKurssiTyyppi* kt = K->CreateKurssityyppi(QStringLiteral("Lähi"));
  opetus->SetPalkinKurssiTyyppi(kt);
  TKurssi* muuKurssi = K->CreateKurssi(2, QStringLiteral("FY1"), QStringLiteral("Fysiikka"), QStringLiteral("FY1"));
  struct Tapaus {
    const char* Nimi;
    TObject* Kohde;
    std::vector<void*> Odotettu;
  } tapaukset[] = {
      {"teacher of the lesson", Ope[0], SijlV({opetus})},
      {"teacher of the reservation", Ope[1], SijlV({varaus})},
      {"student of the group", Opp[1], SijlV({opetus})},
      {"student resource of the reservation", Opp[2], SijlV({varaus})},
      {"class of a student", lk, SijlV({opetus})},
      {"group", g, SijlV({opetus})},
      // A course finds its lesson bars but never a reservation.
      {"course", Ku, SijlV({opetus})},
      {"other course", muuKurssi, {}},
      {"course type", kt, SijlV({opetus})},
      {"placement type", K->VarattuSijoitus(), SijlV({varaus})},
      {"period is no target kind", Syksy, {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // No dates are given, so the target alone decides. An unsuitable kind such as a period gives
    // an empty answer, unlike a null target, which gives all placed heads.
    EXPECT_EQ(Sijoitukset(t.Kohde, {}), t.Odotettu);
  }
}

TEST_F(SijlKoulu, ListOfTargetsMatchesAnyButStopsAtAnUnknownKind) {
  TPalkki* a = Sijoita(Palkki(Ryhma("A", {0}), {0}), Syksy, 1, 600, 45);
  TPalkki* b = Sijoita(Palkki(Ryhma("B", {1}), {1}), Syksy, 2, 600, 45);
  TSafeTList kohteet;
  // The second teacher is added first, yet the Monday bar leads the answer: the order of the
  // targets has no effect on the order of the bars.
  kohteet.Add(VakriItem(Ope[1]));
  kohteet.Add(VakriItem(Ope[0]));
  EXPECT_EQ(Sijoitukset(&kohteet, {}), SijlV({a, b}));
  TSafeTList katkeava;
  katkeava.Add(VakriItem(Ope[1]));
  // The period is no target kind and ends the matching at this point. The first teacher behind it
  // is not looked at, so bar a is missing, while the match before it still counts.
  katkeava.Add(VakriItem(Kevat));
  katkeava.Add(VakriItem(Ope[0]));
  EXPECT_EQ(Sijoitukset(&katkeava, {}), SijlV({b}));
}

TEST_F(SijlKoulu, RememberedCandidatesFollowChangesOfTheSchool) {
  TPalkki* a = Sijoita(Palkki(Ryhma("A", {0}), {0}), Syksy, 1, 600, 45);
  const TPvmArray paivat = Syksy->Paivat();
  EXPECT_EQ(Sijoitukset(Ope[0], paivat), SijlV({a}));
  // The same question again with nothing changed in between, which may be answered from the
  // remembered candidates and has to give the same list.
  EXPECT_EQ(Sijoitukset(Ope[0], paivat), SijlV({a}));
  // Sijoita announces the new bar. A stale candidate list would lack it and the next check would
  // fail.
  TPalkki* b = Sijoita(Palkki(Ryhma("B", {1}), {0}), Syksy, 2, 600, 45);
  EXPECT_EQ(Sijoitukset(Ope[0], paivat), SijlV({a, b}));
  // Weekday 0 makes the bar unplaced. The setter is followed by an explicit announcement, as the
  // remembered candidates must notice the removal too.
  b->SetPaiva(0);
  b->AnnounceChange();
  EXPECT_EQ(Sijoitukset(Ope[0], paivat), SijlV({a}));
  // Another date list is another question.
  EXPECT_EQ(Sijoitukset(Ope[0], Kevat->Paivat()), SijlV({}));
}

TEST_F(SijlKoulu, VirtualPlacementIsTestedThroughItsTrayBar) {
  const auto [t, virt] = TarjotinSijoitus();
  // The teacher belongs to the tray bar, but the answer names the virtual bar, since that is the
  // one with a place in the timetable.
  EXPECT_EQ(Sijoitukset(Ope[2], {}), SijlV({virt}));
  TLuokka* lk = static_cast<TLuokka*>(K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("8B"), {}));
  EXPECT_EQ(Sijoitukset(lk, {}), SijlV({}));
  // Shown to a class when the tray bar has no students and the tray is
  // visible to the class.
  EXPECT_EQ(Sijoitukset(lk, {}, 0, nullptr, 0, true), SijlV({virt}));
  // The tray is now limited to classes matching 9*, which 8B does not, so the same question that
  // found the bar above comes back empty.
  t->SetLuokkaHaku(QStringLiteral("9*"));
  t->AnnounceChange();
  EXPECT_EQ(Sijoitukset(lk, {}, 0, nullptr, 0, true), SijlV({}));
}

// A resource question asked again tests only the remembered candidates that
// hold the resource; the answer must be the one of the full walk.
TEST_F(SijlKoulu, RepeatedResourceQuestionAnswersAsTheFullWalk) {
  TarjotinSijoitus();
  // The second teacher only on the chain's second bar.
  TPalkki* paa = Sijoita(Palkki(Ryhma("A", {0}), {0}), Syksy, 1, 600, 45);
  // A teacher found only here must still bring up the head, so a candidate search that looked at
  // the head's own resources alone would miss the chain.
  TPalkki* jasen = Sijoita(Palkki(Ryhma("B", {1}), {1}), Syksy, 1, 600, 45);
  Linkita(paa, jasen);
  Sijoita(Varaus({Ope[1], Opp[3]}), Syksy, 2, 480, 45);
  // Equal lessons side by side: their checksums make runs.
  for (int i = 0; i < 3; ++i) Sijoita(Palkki(Ryhma(QStringLiteral("C%1").arg(i), {4}), {0, 2}), Syksy, 4, 600, 45);
  Sijoita(Palkki(Ryhma("D", {5}), {}), Syksy, 5, 600, 45);
  // Two neighbours with one checksum but different teachers: the second
  // takes the first one's answer.
  TPalkki* ekaSamaCrc = Sijoita(Palkki(Ryhma("E", {5}), {0}), Syksy, 5, 480, 45);
  // Friday's bars start at 480, 540 and 600, so these two stand next to each other in placement
  // order, with the one at 600 after them.
  TPalkki* tokaSamaCrc = Sijoita(Palkki(Ryhma("F", {5}), {1}), Syksy, 5, 540, 45);
  // Every real checksum is computed first and the two forced ones are set afterwards; the other
  // way round this loop would overwrite them.
  for (int i = 0; i < K->Palkit()->Count(); ++i) VakriOlioAs<TPalkki>(K->Palkit(), i)->LaskeCrc();
  ekaSamaCrc->SetCrc(0x5A5A5A5A);
  tokaSamaCrc->SetCrc(0x5A5A5A5A);
  // A list of targets goes through the same comparison as single resources, with a match on either
  // teacher being enough.
  TSafeTList kaksi;
  kaksi.Add(VakriItem(Ope[2]));
  kaksi.Add(VakriItem(Ope[1]));
  std::vector<TObject*> kohteet{Ope[0], Ope[1], Ope[2], Opp[3], Opp[5], &kaksi};
  for (const TPvmArray& paivat : {TPvmArray{}, Syksy->Paivat()})
    for (size_t n = 0; n < kohteet.size(); ++n) {
      SCOPED_TRACE(testing::Message() << "target " << n << ", dates " << paivat.size());
      TObject* k = kohteet[n];
      // With the caches empty the next call has to walk all bars, and its answer serves as the
      // reference for the repeated ones.
      K->ListCaches()->Clear();
      const std::vector<void*> koko = Sijoitukset(k, paivat);
      EXPECT_EQ(Sijoitukset(k, paivat), koko);
      // Another target's remembered question comes first.
      K->ListCaches()->Clear();
      // Leaves candidates of a different teacher in the caches, to show that the question under
      // test does not pick up that teacher's answer.
      Sijoitukset(k == Ope[0] ? Ope[1] : Ope[0], paivat);
      EXPECT_EQ(Sijoitukset(k, paivat), koko);
    }
  K->ListCaches()->Clear();
  // The chain's head and the reservation make two. The bar at 540 also has this teacher but takes
  // the answer of its neighbour at 480, which has another one, and is left out.
  EXPECT_EQ(Sijoitukset(Ope[1], {}).size(), 2u);
  EXPECT_EQ(Sijoitukset(Ope[1], {}).size(), 2u);
  // The virtual bar of the tray plus the three equal Thursday lessons. Asked with warm caches,
  // after the other teacher's questions.
  EXPECT_EQ(Sijoitukset(Ope[2], {}).size(), 4u);
}

TEST_F(SijlKoulu, WaitingBarsOfATarget) {
  TRyhma* g = Ryhma("A", {0});
  TPalkki* vapaa = Palkki(g, {0});
  vapaa->SetVvt(MakeMurto(2, 1, true));
  TPalkki* syksylla = Palkki(g, {0});
  syksylla->SetJakso(Syksy);
  syksylla->SetVvt(MakeMurto(3, 1, true));
  TPalkki* muulla = Palkki(g, {0});
  muulla->SetJakso(Muu);
  muulla->SetVvt(MakeMurto(1, 1, true));
  TPalkki* tarjottimessa = Palkki(g, {0});
  tarjottimessa->SetVvt(MakeMurto(2, 1, true));
  tarjottimessa->SetTarjotin(K->CreateTarjotin(QStringLiteral("T")));
  // Has the same teacher and a value above zero, but is already placed, so none of the waiting
  // lists may contain it.
  TPalkki* sijoitettu = Sijoita(Palkki(g, {0}), Syksy, 1, 600, 45);
  sijoitettu->SetVvt(MakeMurto(2, 1, true));
  // No period and no tray, just like the first bar, but with nothing left to place; the zero alone
  // keeps it out.
  TPalkki* nolla = Palkki(g, {0});
  nolla->SetVvt(MurtoZero());
  // The bars were changed through setters without an announcement, so pending changes are handled
  // before the first question.
  K->HandleChanges();
  auto hae = [&](TVakriBaseClass* Kohde, TJakso* Jakso, TMurtoLuku Min, bool MuutJJarj) {
    TSafeTList l;
    K->GetSijoitettavat(Kohde, &l, Jakso, Min, MuutJJarj);
    std::vector<void*> v;
    for (int i = 0; i < l.Count(); ++i) v.push_back(l.Items(i));
    // Sorted by address, so these checks compare which bars are found and not their order.
    // Expected lists of more than one bar need the same sorting.
    std::sort(v.begin(), v.end());
    return v;
  };
  auto lajiteltu = [](std::vector<void*> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  // Without a period only bars without one and outside trays.
  EXPECT_EQ(hae(Ope[0], nullptr, MurtoEmpty(), false), SijlV({vapaa}));
  EXPECT_EQ(hae(Ope[0], Syksy, MurtoEmpty(), false), SijlV({syksylla}));
  // The bar's value must exceed the minimum: 3 against a minimum of 3 fails, and 3 against 2
  // passes on the next line.
  EXPECT_EQ(hae(Ope[0], Syksy, MakeMurto(3, 1, true), false), SijlV({}));
  EXPECT_EQ(hae(Ope[0], Syksy, MakeMurto(2, 1, true), false), SijlV({syksylla}));
  // The last argument lets in periods of another system. The bar in Muu qualifies because those
  // dates overlap the autumn.
  EXPECT_EQ(hae(Ope[0], Syksy, MurtoEmpty(), true), lajiteltu(SijlV({syksylla, muulla})));
  EXPECT_EQ(hae(Opp[0], Syksy, MurtoEmpty(), false), SijlV({syksylla}));
  EXPECT_EQ(hae(Ope[1], Syksy, MurtoEmpty(), false), SijlV({}));
  // A course is no target for waiting bars, even though all of these bars belong to a group of Ku.
  // The placement query does accept a course.
  EXPECT_EQ(hae(Ku, Syksy, MurtoEmpty(), false), SijlV({}));
}

TEST_F(SijlKoulu, GroupingViewBarsByPeriodListAndKind) {
  TRyhma* g = Ryhma("A", {0});
  TPalkki* ilman = Palkki(g, {0});
  ilman->SetVvt(MakeMurto(2, 1, true));
  TPalkki* syksy = Palkki(g, {0});
  syksy->SetJakso(Syksy);
  TPalkki* kevat = Palkki(g, {0});
  kevat->SetJakso(Kevat);
  TPalkki* muu = Palkki(g, {0});
  muu->SetJakso(Muu);
  // Shares teacher and period with the waiting autumn bar, so only the flag for placements can
  // tell them apart.
  TPalkki* sijoitettu = Sijoita(Palkki(g, {0}), Syksy, 1, 600, 45);
  TPalkki* varaus = Varaus({Ope[0]});
  varaus->SetJakso(Syksy);
  K->HandleChanges();
  auto hae = [&](TSafeTList* Jaksot, bool Sijoitukset, bool Varaukset, bool MuutJJarj) {
    TSafeTList l;
    // The two flags add kinds to the unplaced lesson bars and do not replace them. The period list
    // is passed as a pointer because null and empty mean different things.
    K->GetRyhmiteltavat(Ope[0], Jaksot, &l, Sijoitukset, false, Varaukset, MuutJJarj, false, {}, 0);
    std::vector<void*> v;
    for (int i = 0; i < l.Count(); ++i) v.push_back(l.Items(i));
    std::sort(v.begin(), v.end());
    return v;
  };
  auto s = [](std::initializer_list<TPalkki*> l) {
    std::vector<void*> v = SijlV(l);
    std::sort(v.begin(), v.end());
    return v;
  };
  TSafeTList vainNil;
  // A null entry in the list asks for bars without a period. An empty list gives the same answer.
  vainNil.Add(nullptr);
  TSafeTList syksyLista;
  syksyLista.Add(VakriItem(Syksy));
  TSafeTList tyhja;
  EXPECT_EQ(hae(&vainNil, false, false, false), s({ilman}));
  EXPECT_EQ(hae(&tyhja, false, false, false), s({ilman}));
  EXPECT_EQ(hae(&syksyLista, false, false, false), s({syksy}));
  EXPECT_EQ(hae(&syksyLista, true, false, false), s({syksy, sijoitettu}));
  EXPECT_EQ(hae(&syksyLista, true, true, false), s({syksy, sijoitettu, varaus}));
  EXPECT_EQ(hae(&syksyLista, false, false, true), s({syksy, muu}));
  // A null list means no limit by period: bars without one, of both terms and of the other system
  // all appear, even with the flag for other systems off.
  EXPECT_EQ(hae(nullptr, false, false, false), s({ilman, syksy, kevat, muu}));
  // Two lists with the same dates but different periods are different questions.
  TJakso* kopio = K->CreateJakso(JJ2, QStringLiteral("K"), 0, 0);
  // The dates are copied exactly, so only the identity of the period tells the two lists apart.
  kopio->SetPaivat(Syksy->Paivat());
  TPalkki* kopiolla = Palkki(g, {0});
  kopiolla->SetJakso(kopio);
  TSafeTList kopioLista;
  kopioLista.Add(VakriItem(kopio));
  // Asked right before the copy's list, so that the autumn answer is the one remembered.
  // Candidates kept by dates alone would return the autumn bar for the copy.
  EXPECT_EQ(hae(&syksyLista, false, false, false), s({syksy}));
  EXPECT_EQ(hae(&kopioLista, false, false, false), s({kopiolla}));
}

// The grouping view's bars of resources through the caller's index: each
// answer is the walk's over every candidate, for a room without bars, a bar
// in two rooms, a room on a chain's later bar, runs of one checksum and a
// reservation; the index follows a change of the school.
TEST_F(SijlKoulu, GroupingViewThroughAnIndexAnswersAsTheFullWalk) {
  TarjotinSijoitus();
  std::vector<TResurssi*> h;
  for (int i = 0; i < 3; ++i)
    h.push_back(K->CreateResurssi(vakrityyppi::Huone, 0, QStringLiteral("H%1").arg(i), QStringLiteral("Huone%1").arg(i),
                                  {}, {}, {}, {}, {}));
  TPalkki* kahdessa = Palkki(Ryhma("A", {0}), {0});
  kahdessa->AddResurssi(h[0]);
  kahdessa->AddResurssi(h[1]);
  TPalkki* paa = Palkki(Ryhma("B", {1}), {1});
  TPalkki* jasen = Palkki(Ryhma("C", {2}));
  // The head has no room. The room must lead to the head through this later bar, and the later bar
  // itself must not be listed.
  jasen->AddResurssi(h[1]);
  Linkita(paa, jasen);
  for (int i = 0; i < 3; ++i) Palkki(Ryhma(QStringLiteral("D%1").arg(i), {3}), {0})->AddResurssi(h[0]);
  // Neighbours with one checksum in different rooms: the second takes the
  // first one's answer.
  TPalkki* ekaSamaCrc = Palkki(Ryhma("E", {4}));
  ekaSamaCrc->AddResurssi(h[0]);
  TPalkki* tokaSamaCrc = Palkki(Ryhma("F", {4}));
  tokaSamaCrc->AddResurssi(h[1]);
  TPalkki* varaus = Varaus({h[1]});
  varaus->SetJakso(Syksy);
  K->HandleChanges();
  // As in the test of repeated placements, the computed checksums come first so that the two
  // forced ones survive.
  for (int i = 0; i < K->Palkit()->Count(); ++i) VakriOlioAs<TPalkki>(K->Palkit(), i)->LaskeCrc();
  ekaSamaCrc->SetCrc(0x5A5A5A5A);
  tokaSamaCrc->SetCrc(0x5A5A5A5A);
  auto hae = [&](TObject* Kohde, TSafeTList* Jaksot, TVakriResurssiHakemisto* Hakemisto) {
    TSafeTList l;
    K->GetRyhmiteltavat(Kohde, Jaksot, &l, true, true, true, true, false, {}, 0, Hakemisto);
    std::vector<void*> v;
    for (int i = 0; i < l.Count(); ++i) v.push_back(l.Items(i));
    // Left unsorted, so an answer through the index must match the full walk in order as well as
    // in content.
    return v;
  };
  // Demands exactly one occurrence, so a bar listed twice counts as an error and not as found.
  auto sisaltaa = [](const std::vector<void*>& v, TPalkki* p) { return std::count(v.begin(), v.end(), VakriItem(p)) == 1; };
  TSafeTList syksyLista;
  syksyLista.Add(VakriItem(Syksy));
  TSafeTList kaksi;
  kaksi.Add(VakriItem(h[2]));
  kaksi.Add(VakriItem(h[1]));
  // Includes a room without bars, a list of rooms, a student and a course, so the index must also
  // leave targets other than single resources with the right answer.
  std::vector<TObject*> kohteet{h[0], h[1], h[2], Ope[0], Ope[2], &kaksi, Opp[1], Ku};
  for (TSafeTList* jaksot : {static_cast<TSafeTList*>(nullptr), &syksyLista})
    for (size_t n = 0; n < kohteet.size(); ++n) {
      SCOPED_TRACE(testing::Message() << "target " << n << (jaksot ? ", autumn" : ", all periods"));
      TObject* k = kohteet[n];
      K->ListCaches()->Clear();
      // The reference answer: empty caches and no index.
      const std::vector<void*> koko = hae(k, jaksot, nullptr);
      TVakriResurssiHakemisto hakemisto;
      EXPECT_EQ(hae(k, jaksot, &hakemisto), koko);
      EXPECT_EQ(hae(k, jaksot, &hakemisto), koko) << "asked again through the index";
      // Another target's question through the same index comes first.
      K->ListCaches()->Clear();
      TVakriResurssiHakemisto toinen;
      // Asked twice so that the index has already served another target when the one under test
      // arrives.
      hae(k == h[0] ? h[1] : h[0], jaksot, &toinen);
      hae(k == h[0] ? h[1] : h[0], jaksot, &toinen);
      EXPECT_EQ(hae(k, jaksot, &toinen), koko);
    }
  TVakriResurssiHakemisto hakemisto;
  hae(h[2], nullptr, &hakemisto);
  EXPECT_TRUE(hae(h[2], nullptr, &hakemisto).empty()) << "a room without bars";
  // The same question was asked twice, but the index counts one and not two.
  EXPECT_EQ(hakemisto.Count(), 1);
  const std::vector<void*> h0 = hae(h[0], nullptr, &hakemisto), h1 = hae(h[1], nullptr, &hakemisto);
  EXPECT_TRUE(sisaltaa(h0, kahdessa) && sisaltaa(h1, kahdessa)) << "a bar in two rooms";
  EXPECT_TRUE(sisaltaa(h1, paa) && !sisaltaa(h1, jasen)) << "the chain through its head";
  EXPECT_TRUE(sisaltaa(h0, tokaSamaCrc) && !sisaltaa(h1, tokaSamaCrc)) << "the run's first bar answers";
  EXPECT_TRUE(sisaltaa(h1, varaus));
  // The bar in two rooms, the three equal lessons and both bars with the forced checksum make six,
  // although the last of them is really in the other room.
  EXPECT_EQ(h0.size(), 6u);
  // A change of the school: the same index object answers anew.
  kahdessa->AddResurssi(h[2]);
  kahdessa->AnnounceChange();
  EXPECT_EQ(hae(h[2], nullptr, &hakemisto), SijlV({kahdessa}));
  EXPECT_EQ(hae(h[2], nullptr, &hakemisto), SijlV({kahdessa})) << "not the index of the cleared cache";
}

TEST_F(SijlKoulu, RepeatedPlacementsBySide) {
  TRyhma* g = Ryhma("A", {0});
  TPalkki* oma = Sijoita(Palkki(g, {0}), Syksy, 3, 600, 45);
  TPalkki* aiempiPaiva = Sijoita(Palkki(g, {0}), Syksy, 1, 600, 45);
  TPalkki* myohempi = Sijoita(Palkki(g, {0}), Kevat, 3, 600, 45);
  TPalkki* erilainen = Sijoita(Palkki(Ryhma("B", {1}), {1}), Kevat, 2, 600, 45);
  TPalkki* muuId = Sijoita(Palkki(g, {0}), Kevat, 4, 600, 45);
  // The different bar shares the id on purpose: the id alone makes bars repeats of each other,
  // whatever their group or teacher. The bar with id 8 must stay out of every answer.
  for (TPalkki* p : {oma, aiempiPaiva, myohempi, erilainen}) p->SetToistoId(7);
  muuId->SetToistoId(8);
  K->HandleChanges();
  auto hae = [&](const QString& Params) {
    std::unique_ptr<TSafeTList> l = K->GetToistetutSijoitukset(oma, Params);
    std::vector<void*> v;
    for (int i = 0; i < l->Count(); ++i) v.push_back(l->Items(i));
    std::sort(v.begin(), v.end());
    // The counting method has to agree with the length of the list, and being inside the helper it
    // is checked for each parameter string.
    EXPECT_EQ(K->GetToistetutSijoituksetCount(oma, Params), l->Count());
    return v;
  };
  auto s = [](std::initializer_list<TPalkki*> l) {
    std::vector<void*> v = SijlV(l);
    std::sort(v.begin(), v.end());
    return v;
  };
  struct Tapaus {
    const char* Params;
    std::vector<void*> Odotettu;
  } tapaukset[] = {
      {"", s({oma, aiempiPaiva, myohempi, erilainen})},
      {"!", s({})},
      {"<", s({aiempiPaiva})},
      {">", s({myohempi, erilainen})},
      {"<>", s({aiempiPaiva, myohempi, erilainen})},
      {"!>", s({myohempi})},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Params);
    // An empty string gives the whole set including the bar itself, while the signs pick the
    // earlier or later side without it. With ! the bar that differs in group, teacher and weekday
    // falls away, and ! without a side gives nothing.
    EXPECT_EQ(hae(QString::fromLatin1(t.Params)), t.Odotettu);
  }
  // Never given a repeat id, so it has no repeats and does not even list itself.
  TPalkki* ilmanId = Sijoita(Palkki(g, {0}), Syksy, 5, 600, 45);
  EXPECT_EQ(K->GetToistetutSijoitukset(ilmanId, QString())->Count(), 0);
  EXPECT_EQ(K->GetToistetutSijoituksetCount(ilmanId, QString()), 0);
}

TEST_F(SijlKoulu, LockedPlacementsOfAPeriod) {
  TPalkki* a = Sijoita(Palkki(Ryhma("A", {0})), Syksy, 1, 600, 45);
  TPalkki* b = Sijoita(Palkki(Ryhma("B", {1})), Syksy, 2, 600, 45);
  // Locked but in the spring period, so it would show up in the first list if the period were
  // ignored.
  Sijoita(Palkki(Ryhma("C", {2})), Kevat, 2, 600, 45)->SetLukittu(true);
  b->SetLukittu(true);
  auto lukitut = K->GetLukitutSijoitukset(Syksy, true);
  // Asserted, not just expected, because the next line reads item 0 of the list.
  ASSERT_EQ(lukitut->Count(), 1);
  EXPECT_EQ(lukitut->Items(0), VakriItem(b));
  auto vapaat = K->GetLukitutSijoitukset(Syksy, false);
  ASSERT_EQ(vapaat->Count(), 1);
  EXPECT_EQ(vapaat->Items(0), VakriItem(a));
  // A null period gives an empty list that can still be read, not bars of all periods.
  EXPECT_EQ(K->GetLukitutSijoitukset(nullptr, true)->Count(), 0);
}

}  // namespace
