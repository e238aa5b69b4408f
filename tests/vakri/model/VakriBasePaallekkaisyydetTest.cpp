/*
 * Builds small schools in memory and checks who is busy at a given weekday, time and set of dates.
 * PaallKoulu makes the school, Ryhma and Sijoita put groups and placed bars in it, and Paivalle
 * gives search dates that line up with the bars' dates. A test then asks CheckPaallekkaisyys for a
 * yes or no, with or without texts, or a list search for records, bars or resources. Found records
 * belong to the caller, so PaallHae and the loops that read them also free them. Tests that
 * compare sums or index numbers run HandleChanges between building and asking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "platform/DateTime.h"
#include "vakri/model/VakriBase.h"

namespace {

// Mondays of an autumn and of a spring, as day numbers.
TPvmArray PaallMaanantait(int Alku, int Lkm) {
  TPvmArray d;
  // Each step is seven days, so a list that starts on a Monday holds only Mondays. Lkm 0 gives an
  // empty list.
  for (int i = 0; i < Lkm; ++i) d.push_back(Alku + 7 * i);
  return d;
}

// The pointers to the course, teachers and students come from the school K, and the destructor
// deletes only K. Use none of them after the fixture is gone.
struct PaallKoulu {
  TVakriKoulu* K = new TVakriKoulu();
  // Starts well above the school's own index 1, so the numbers handed out do not meet it.
  uint32_t Seuraava = 1000;
  int32_t Maanantai = 0;
  TPvmArray Syksy;
  TPvmArray Kevat;
  TKurssi* Ku = nullptr;
  std::vector<TResurssi*> Ope;
  std::vector<TResurssi*> Opp;

  PaallKoulu() {
    K->SetIdx(1);
    // Gives an object the next free number when the school asks for one. The lambda holds a
    // pointer to this fixture, so a PaallKoulu must not be copied; a copy would also delete K
    // twice.
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
    Maanantai = static_cast<int32_t>(EncodeDate(2026, 8, 10));
    // The date arithmetic of the fixture rests on this day being a Monday: weekday 1 adds nothing
    // to it, weekday 2 adds one day.
    EXPECT_EQ(DayOfTheWeek(Maanantai), 1);
    Syksy = PaallMaanantait(Maanantai, 10);
    // The last autumn date is 63 days after Maanantai and the first spring date 154 days after it,
    // so no date is in both lists.
    Kevat = PaallMaanantait(Maanantai + 7 * 22, 10);
    Ku = K->CreateKurssi(1, QStringLiteral("MA1"), QStringLiteral("Matikka"), QStringLiteral("MA1"));
    for (int i = 0; i < 3; ++i)
      Ope.push_back(K->CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("OPE%1").arg(i),
                                      QStringLiteral("Ope%1").arg(i), {}, {}, {}, {}, {}));
    for (int i = 0; i < 6; ++i)
      Opp.push_back(K->CreateResurssi(vakrityyppi::Oppilas, 0, QStringLiteral("S%1").arg(i),
                                      QStringLiteral("Opp%1").arg(i), {}, {}, {}, {}, {}));
  }
  ~PaallKoulu() { delete K; }

  // Makes a group of the shared course Ku. The numbers are indexes into Opp, 0 to 5, and are not
  // range-checked. An empty list gives a group without students.
  TRyhma* Ryhma(const QString& Nimi, std::initializer_list<int> Oppilaat) {
    TRyhma* g = K->CreateRyhma(vakrityyppi::Ryhma, Ku, Nimi, QString());
    for (int i : Oppilaat) g->AddOppResurssi(Opp[static_cast<size_t>(i)]);
    return g;
  }
  // A placed bar: weekday, start and length in minutes, dates (weekday 1 ->
  // the Mondays given, other weekdays shifted), teachers.
  TPalkki* Sijoita(TPalkki* p, int Paiva, int Alkaa, int Kesto, const TPvmArray& Mondays,
                   std::initializer_list<int> Opet = {}) {
    p->SetPaiva(static_cast<uint16_t>(Paiva));
    p->SetAlkaa(static_cast<uint16_t>(Alkaa));
    p->SetMinuutteja(Kesto);
    // The old dates go first, so placing a bar again replaces them. Nothing here removes teachers
    // the bar already has.
    p->Paivat.clear();
    // For weekday 2 each Monday moves on by one day. The dates and the weekday set above must
    // agree in this way, or a search by weekday and dates would miss the bar.
    for (int32_t d : Mondays) p->Paivat.push_back(d + Paiva - 1);
    for (int i : Opet) p->AddResurssi(Ope[static_cast<size_t>(i)]);
    // Comes last, when weekday, time, dates and teachers are all in place, so the change that is
    // announced is the finished bar.
    p->AnnounceChange();
    return p;
  }
  // Shifts by the same Paiva - 1 as Sijoita, so a search for weekday 2 asks about the very
  // Tuesdays a bar was placed on.
  TPvmArray Paivalle(const TPvmArray& Mondays, int Paiva) const {
    TPvmArray d;
    for (int32_t x : Mondays) d.push_back(x + Paiva - 1);
    return d;
  }
};

// Holds the found records and, at the same index, a plain copy of each one's values, so a test can
// compare a whole list at once. The records are freed together with this object.
struct PaallTulos {
  std::vector<std::unique_ptr<TPaallekkaisyys>> Omistetut;
  std::vector<std::tuple<int, int, int, int>> Valit;  // weekday, start, end, kind
};

// Runs the resource search and takes over what it found. Kohde can be a resource, a group or a
// list of resources; the tests pass all three. With the defaults no overlap is allowed, nothing is
// skipped and the infos are built.
PaallTulos PaallHae(PaallKoulu& f, TObject* Kohde, const TPvmArray& Paivat, int Paiva,
                    TSalliPaallekkaisyys Salli = EiPaallekkaisyyksia, TVakriBaseClass* Ohitettava = nullptr,
                    TPaallekkaisyysHakuParams Param = {RakennaPaallekkaisyysInfot}) {
  TSafeTList l;
  f.K->GetResPaallekkaisyydet(Kohde, &l, Paivat, nullptr, Paiva, nullptr, nullptr, Salli, Param, Ohitettava);
  PaallTulos t;
  for (int i = 0; i < l.Count(); ++i) {
    // The list is untyped, so the cast is right only because this search puts nothing but clash
    // records in it.
    auto* p = static_cast<TPaallekkaisyys*>(VakriOlio(l.Items(i)));
    t.Omistetut.emplace_back(p);
    t.Valit.emplace_back(p->Paiva(), p->Alkaa(), p->Loppuu(), p->Tyyppi());
  }
  return t;
}

// One autumn Monday lesson is asked about from many sides. Spans are half open: a slot of 480-525
// is free beside a lesson that starts at 525, while 480-526 shares a minute with it and is busy.
TEST(VakriBasePaallekkaisyydet, TouchingEndsAndDatesTable) {
  PaallKoulu f;
  TRyhma* g = f.Ryhma(QStringLiteral("A"), {0, 1});
  f.Sijoita(g->CreatePalkki(), 1, 525, 45, f.Syksy, {0});  // 8:45-9:30
  const TPvmArray ma = f.Paivalle(f.Syksy, 1);
  const TPvmArray kevat = f.Paivalle(f.Kevat, 1);
  // One question: who, on which dates and weekday, from which minute and for how many minutes. A
  // null Paivat stands for an empty date list.
  struct Tapaus {
    const char* Nimi;
    TVakriBaseClass* Kohde;
    const TPvmArray* Paivat;
    int Paiva, Alkaa, Min;
    bool Varattu;
  };
  // Two rows are busy with no lesson near: Tuesday asked with Monday dates only, and Monday asked
  // with no dates. A weekday left without dates counts as taken all day. Weekdays -1 and 8 lie
  // outside the week and come out free, the first even at the lesson's own time.
  const Tapaus tapaukset[] = {
      {"ends where the lesson starts", f.Opp[0], &ma, 1, 480, 45, false},
      {"one minute into the lesson", f.Opp[0], &ma, 1, 480, 46, true},
      {"starts where the lesson ends", f.Opp[0], &ma, 1, 570, 30, false},
      {"inside the lesson", f.Opp[1], &ma, 1, 540, 10, true},
      {"around the lesson", f.Ope[0], &ma, 1, 500, 200, true},
      {"other student", f.Opp[2], &ma, 1, 480, 120, false},
      {"other teacher", f.Ope[1], &ma, 1, 480, 120, false},
      {"spring dates, autumn lesson", f.Opp[0], &kevat, 1, 525, 45, false},
      {"no date on Tuesday: whole day", f.Opp[2], &ma, 2, 600, 45, true},
      {"no dates at all", f.Opp[2], nullptr, 1, 600, 45, true},
      {"the group itself", g, &ma, 1, 540, 10, true},
      {"no weekday: no record lies on it", f.Opp[0], &ma, -1, 525, 45, false},
      {"a day past the week", f.Opp[2], &ma, 8, 600, 45, false},
  };
  const TPvmArray tyhja;
  for (const Tapaus& c : tapaukset) {
    const TPvmArray& d = c.Paivat ? *c.Paivat : tyhja;
    // The two nulls mean that no object is skipped and no texts are collected. The last argument
    // chooses the short form of the texts, so it has no effect on this answer.
    EXPECT_EQ(f.K->CheckPaallekkaisyys(c.Kohde, d, c.Paiva, c.Alkaa, c.Min, EiPaallekkaisyyksia, nullptr, nullptr,
                                       false),
              c.Varattu)
        << c.Nimi;
    // The texts-collecting form answers the same.
    TSafeStringList tekstit;
    EXPECT_EQ(f.K->CheckPaallekkaisyys(c.Kohde, d, c.Paiva, c.Alkaa, c.Min, EiPaallekkaisyyksia, nullptr, &tekstit,
                                       false),
              c.Varattu)
        << c.Nimi << " (with texts)";
  }
  // An empty entry of a target list stands for nothing.
  TSafeTList lista;
  // The null entry must not stop the search before the real student after it: 540-550 lies in the
  // lesson and is busy, 600-610 comes after its end at 570 and is free.
  lista.Add(nullptr);
  lista.Add(VakriItem(f.Opp[0]));
  EXPECT_TRUE(f.K->CheckPaallekkaisyys(&lista, ma, 1, 540, 10, EiPaallekkaisyyksia, nullptr, nullptr, false));
  EXPECT_FALSE(f.K->CheckPaallekkaisyys(&lista, ma, 1, 600, 10, EiPaallekkaisyyksia, nullptr, nullptr, false));
  // A weekday without dates adds no text.
  TSafeStringList tekstit;
  // Weekday 3 has none of the asked Monday dates, so the answer is busy although there is no
  // lesson to name. An empty text list is therefore no sign of a free slot.
  EXPECT_TRUE(f.K->CheckPaallekkaisyys(f.Opp[0], ma, 3, 600, 45, EiPaallekkaisyyksia, nullptr, &tekstit, false));
  EXPECT_EQ(tekstit.Count(), 0);
}

// Both bars belong to groups of the same student, so one search meets both. Records join only when
// they share at least a minute: 480-525 and 524-570 become 480-570.
TEST(VakriBasePaallekkaisyydet, RecordsMergeOnlyWhenIntervalsMeet) {
  struct Tapaus {
    // The bars are given as start and length, but Odotus holds start and end, so 480 with 45 is
    // expected as 480-525.
    int A1, L1, A2, L2;
    std::vector<std::pair<int, int>> Odotus;
  };
  const Tapaus tapaukset[] = {
      {480, 45, 524, 46, {{480, 570}}},           // 8:00-8:45 and 8:44-9:30
      {480, 45, 525, 45, {{480, 525}, {525, 570}}},  // touching stays two
      {480, 90, 500, 10, {{480, 570}}},           // inside
      {600, 30, 480, 30, {{480, 510}, {600, 630}}},  // apart, sorted by start
      {500, 60, 480, 30, {{480, 560}}},           // starts earlier, reaches in
  };
  for (const Tapaus& c : tapaukset) {
    // Each case needs a fresh school, since bars left from an earlier case would show up in the
    // search.
    PaallKoulu f;
    TRyhma* a = f.Ryhma(QStringLiteral("A"), {0});
    TRyhma* b = f.Ryhma(QStringLiteral("B"), {0});
    f.Sijoita(a->CreatePalkki(), 1, c.A1, c.L1, f.Syksy);
    f.Sijoita(b->CreatePalkki(), 1, c.A2, c.L2, f.Syksy);
    PaallTulos t = PaallHae(f, f.Opp[0], f.Paivalle(f.Syksy, 1), 1);
    std::vector<std::pair<int, int>> valit;
    for (auto& [d, s, e, k] : t.Valit) {
      EXPECT_EQ(d, 1);
      // Kind 0 is an ordinary clash. Kind 2, met in the edge-lesson tests, would be a restriction.
      EXPECT_EQ(k, 0);
      valit.emplace_back(s, e);
    }
    // Compared without sorting, so the search itself has to return the records by start time: the
    // bar at 600 is created first but must come after the one at 480.
    EXPECT_EQ(valit, c.Odotus) << c.A1 << "+" << c.L1 << " " << c.A2 << "+" << c.L2;
  }
}

// The school grows as the test goes on, so each part sees what the parts above it added. Teacher 0
// starts with a lesson at 600-645 and a reservation at 700-760.
TEST(VakriBasePaallekkaisyydet, AllowanceSkippedObjectsAndTexts) {
  PaallKoulu f;
  TRyhma* g = f.Ryhma(QStringLiteral("A"), {0, 1});
  TPalkki* tunti = f.Sijoita(g->CreatePalkki(), 1, 600, 45, f.Syksy, {0});
  TSijoitusTyyppi* st = f.K->CreateSijoitustyyppi(QStringLiteral("Kokous"), QStringLiteral("K"));
  // The reservation is made without a group, so teacher 0 is reached only through the bar itself.
  TPalkki* varaus = f.Sijoita(f.K->CreateVaraus(st), 1, 700, 60, f.Syksy, {0});
  const TPvmArray ma = f.Paivalle(f.Syksy, 1);

  // A lesson does not clash with a reservation of its teacher, nor a
  // reservation with anything, when reservations are allowed.
  EXPECT_TRUE(f.K->CheckPaallekkaisyys(f.Ope[0], ma, 1, 700, 30, EiPaallekkaisyyksia, nullptr, nullptr, false));
  EXPECT_FALSE(f.K->CheckPaallekkaisyys(f.Ope[0], ma, 1, 700, 30, SalliVaraukset, nullptr, nullptr, false));
  EXPECT_FALSE(f.K->CheckPaallekkaisyys(varaus, ma, 1, 600, 45, SalliVaraukset, nullptr, nullptr, false));
  // With SalliKaikki even the teacher's own lesson time comes out free.
  EXPECT_FALSE(f.K->CheckPaallekkaisyys(f.Ope[0], ma, 1, 600, 45, SalliKaikki, nullptr, nullptr, false));

  // Skipping the group: students still clash, the teacher no more.
  EXPECT_TRUE(f.K->CheckPaallekkaisyys(f.Opp[0], ma, 1, 600, 45, SalliVaraukset, g, nullptr, false));
  EXPECT_FALSE(f.K->CheckPaallekkaisyys(f.Ope[0], ma, 1, 600, 45, SalliVaraukset, g, nullptr, false));
  // Skipping the bar's chain skips it altogether.
  EXPECT_FALSE(f.K->CheckPaallekkaisyys(f.Opp[0], ma, 1, 600, 45, SalliVaraukset, tunti, nullptr, false));

  // Texts: each distinct once; the short form gives the bar's caption.
  TRyhma* g2 = f.Ryhma(QStringLiteral("B"), {0});
  // This lesson, 620-665, overlaps the first one at 620-645 for student 0. Student 1 is not in it.
  f.Sijoita(g2->CreatePalkki(), 1, 620, 45, f.Syksy);
  TSafeTList kohteet;
  kohteet.Add(VakriItem(f.Opp[0]));
  kohteet.Add(VakriItem(f.Opp[1]));
  TSafeStringList pitkat;
  EXPECT_TRUE(f.K->CheckPaallekkaisyys(&kohteet, ma, 1, 610, 10, EiPaallekkaisyyksia, nullptr, &pitkat, false));
  // The asked 610-620 lies in the first lesson and only touches the second, yet two texts are
  // expected, because the two lessons overlap each other. Student 1 shares the first lesson and
  // adds no third text.
  EXPECT_EQ(pitkat.Count(), 2);
  TSafeStringList lyhyet;
  EXPECT_TRUE(f.K->CheckPaallekkaisyys(&kohteet, ma, 1, 610, 10, EiPaallekkaisyyksia, nullptr, &lyhyet, true));
  ASSERT_EQ(lyhyet.Count(), 2);
  // The order of the two texts is left open, so either may name A. The missing colon shows that
  // the short form has no clock times.
  EXPECT_TRUE(lyhyet.Strings(0).contains(QStringLiteral("A")) || lyhyet.Strings(1).contains(QStringLiteral("A")));
  EXPECT_FALSE(lyhyet.Strings(0).contains(QStringLiteral(":")));

  // A placement type that allows overlaps counts only when asked to.
  st->SetSalliPaallekkaisyydet(true);
  // The setting sits on the placement type and not on the bar, so the bar is announced as changed
  // before the next search.
  varaus->AnnounceChange();
  EXPECT_FALSE(f.K->CheckPaallekkaisyys(f.Ope[0], ma, 1, 700, 30, EiPaallekkaisyyksia, nullptr, nullptr, false));
  PaallTulos t = PaallHae(f, f.Ope[0], ma, 1, EiPaallekkaisyyksia, nullptr,
                          {RakennaPaallekkaisyysInfot, TarkistaVaikkaSalliPaallekkaisyydet});
  // These are the lesson at 600-645 and the reservation at 700-760, which the extra option brings
  // back into the search.
  EXPECT_EQ(t.Valit.size(), 2u);
}

// The virtual bar v carries the weekday, time and dates, while the students and the teacher sit on
// the chain ta-tb behind it. The search has to go from v through its link to ta and on to tb, or
// half of the people would look free.
TEST(VakriBasePaallekkaisyydet, VirtualPlacementIsExaminedThroughItsTrayChain) {
  PaallKoulu f;
  TTarjotin* tr = f.K->CreateTarjotin(QStringLiteral("T"));
  TRyhma* a = f.Ryhma(QStringLiteral("A"), {0});
  TRyhma* b = f.Ryhma(QStringLiteral("B"), {1});
  TPalkki* ta = a->CreatePalkki();
  TPalkki* tb = b->CreatePalkki();
  // The test sets both directions of the link by hand, so the chain can be walked from either bar.
  ta->KetjuNext = tb;
  tb->KetjuPrev = ta;
  // The teacher is on the second bar, so finding Ope[2] shows that the walk goes on past the
  // linked head.
  tb->AddResurssi(f.Ope[2]);
  ta->AddTarjotin(tr, false);
  TPalkki* v = f.K->CreatePalkki(nullptr);
  v->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
  v->AddVirtualLink(ta);
  // Only v gets a time, Tuesday 600-660; ta and tb are given none.
  f.Sijoita(v, 2, 600, 60, f.Syksy);
  const TPvmArray ti = f.Paivalle(f.Syksy, 2);
  EXPECT_TRUE(f.K->CheckPaallekkaisyys(f.Opp[0], ti, 2, 630, 10, EiPaallekkaisyyksia, nullptr, nullptr, false));
  EXPECT_TRUE(f.K->CheckPaallekkaisyys(f.Opp[1], ti, 2, 630, 10, EiPaallekkaisyyksia, nullptr, nullptr, false));
  EXPECT_TRUE(f.K->CheckPaallekkaisyys(f.Ope[2], ti, 2, 600, 10, EiPaallekkaisyyksia, nullptr, nullptr, false));
  // Student 2 is in neither group, so the placement must keep busy only those in its chain.
  EXPECT_FALSE(f.K->CheckPaallekkaisyys(f.Opp[2], ti, 2, 600, 10, EiPaallekkaisyyksia, nullptr, nullptr, false));
  // The placement itself, as the bar under test, does not clash with itself.
  EXPECT_FALSE(f.K->CheckPaallekkaisyys(v, ti, 2, 600, 60, EiPaallekkaisyyksia, nullptr, nullptr, false));
  PaallTulos t = PaallHae(f, b, ti, 2);  // a group of the tray chain, as a whole
  EXPECT_TRUE(t.Valit.empty());
}

// The bars get a period and their groups a rotating position, but no weekday or time. What decides
// a clash here is whether two groups in the same position share a student.
TEST(VakriBasePaallekkaisyydet, RotatingLessonsAndStudyModules) {
  PaallKoulu f;
  TJaksoJarj* jj = f.K->CreateJaksoJarj(QStringLiteral("J"));
  TJakso* j = f.K->CreateJakso(jj, QStringLiteral("1"), f.Maanantai, f.Maanantai + 60);
  j->SetLaskennallinenPituus(MakeMurto(9, 1, true));
  TJakso* koe = f.K->CreateJakso(jj, QStringLiteral("Koeviikko"), f.Maanantai + 61, f.Maanantai + 67);
  // The computed length is zero, and searches asked about this period must come back empty
  // although A and B share a student.
  koe->SetLaskennallinenPituus(MurtoZero());
  TKiertoTuntiPositio* pos = f.K->CreateKiertoTuntiPositio(QStringLiteral("1"));
  TRyhma* a = f.Ryhma(QStringLiteral("A"), {0, 1});
  TRyhma* b = f.Ryhma(QStringLiteral("B"), {1, 2});
  TRyhma* c = f.Ryhma(QStringLiteral("C"), {3});
  // With one position for all three, only the students make a difference: A and B share student 1,
  // A and C share nobody.
  for (TRyhma* g : {a, b, c}) g->SetKiertoTuntiPositio(pos);
  TPalkki* pa = a->CreatePalkki();
  TPalkki* pb = b->CreatePalkki();
  TPalkki* pc = c->CreatePalkki();
  for (TPalkki* p : {pa, pb, pc}) {
    p->SetJakso(j);
    p->AnnounceChange();
  }
  f.K->HandleChanges();  // numbered: the sums tell the chains apart
  TSafeTList l;
  f.K->GetKiertoTuntiKaavioPaallekkaisyydet(pa, j, &l);
  ASSERT_EQ(l.Count(), 1);  // B shares a student, C nothing
  EXPECT_EQ(VakriOlio(l.Items(0)), pb);
  TSafeTList res;
  // Lists who clashes rather than which bar they clash with. Student 1 is the only one in both A
  // and B.
  f.K->GetKiertoTuntiKaavioResPaallekkaisyydet(pa, j, &res);
  ASSERT_EQ(res.Count(), 1);
  EXPECT_EQ(VakriOlio(res.Items(0)), f.Opp[1]);
  TSafeTList koeTulos;
  f.K->GetKiertoTuntiKaavioPaallekkaisyydet(pa, koe, &koeTulos);
  EXPECT_EQ(koeTulos.Count(), 0);

  // Parallel groups of a study-module tray clash with each other.
  TTarjotin* tr = f.K->CreateTarjotin(QStringLiteral("Opintojakso"));
  tr->SetOpintojaksoTarjotin(true);
  // These are further bars of groups A and B, chained and put in the tray; pa and pb stay outside
  // it.
  TPalkki* ta = a->CreatePalkki();
  TPalkki* tb = b->CreatePalkki();
  ta->KetjuNext = tb;
  tb->KetjuPrev = ta;
  ta->AddTarjotin(tr, false);
  TSafeTList ryhmat;
  // The question is asked with pa, which is not in the tray, but its group A is there through ta.
  // The answer holds the parallel group and not its bar.
  f.K->GetOpintojaksoPaallekkaisyydet(pa, j, &ryhmat);
  ASSERT_EQ(ryhmat.Count(), 1);
  EXPECT_EQ(VakriOlio(ryhmat.Items(0)), b);
  TSafeTList koeRyhmat;
  f.K->GetOpintojaksoPaallekkaisyydet(pa, koe, &koeRyhmat);
  EXPECT_EQ(koeRyhmat.Count(), 0);
}

// The chain with C and the pair d1, d2 use one position but share no people, so neither part
// disturbs the answer about the other.
TEST(VakriBasePaallekkaisyydet, RotatingPositionOfTheBarItselfAndSharedTeaching) {
  PaallKoulu f;
  TJaksoJarj* jj = f.K->CreateJaksoJarj(QStringLiteral("J"));
  TJakso* j = f.K->CreateJakso(jj, QStringLiteral("1"), f.Maanantai, f.Maanantai + 60);
  j->SetLaskennallinenPituus(MakeMurto(9, 1, true));
  TKiertoTuntiPositio* pos = f.K->CreateKiertoTuntiPositio(QStringLiteral("1"));
  // A chain whose second bar sits in the position; its head's group does not.
  TRyhma* a = f.Ryhma(QStringLiteral("A"), {0});
  TRyhma* b = f.Ryhma(QStringLiteral("B"), {1});
  TRyhma* c = f.Ryhma(QStringLiteral("C"), {1, 2});
  TRyhma* d = f.Ryhma(QStringLiteral("D"), {3, 4});
  // A is left out. If the chain's head pa decided for pb, there would be no position to search in
  // and pc would not be found.
  for (TRyhma* g : {b, c, d}) g->SetKiertoTuntiPositio(pos);
  TPalkki* pa = a->CreatePalkki();
  TPalkki* pb = b->CreatePalkki();
  pa->KetjuNext = pb;
  pb->KetjuPrev = pa;
  TPalkki* pc = c->CreatePalkki();
  // Two bars of one group with one teacher; the second keeps one attendee.
  TPalkki* d1 = d->CreatePalkki();
  TPalkki* d2 = d->CreatePalkki();
  d1->AddResurssi(f.Ope[0]);
  d2->AddResurssi(f.Ope[0]);
  TSafeTList lasna;
  lasna.Add(VakriItem(f.Opp[3]));
  // D has students 3 and 4, but d2 is now attended by student 3 alone.
  d2->AddPalkinOppilaat(&lasna);
  for (TPalkki* p : {pa, pb, pc, d1, d2}) {
    p->SetJakso(j);
    p->AnnounceChange();
  }
  f.K->HandleChanges();
  // Group, teacher and period are the same on both bars, so the attendee list has to make the sums
  // differ. With equal sums d2 could pass for d1 itself.
  ASSERT_NE(d1->Crc(), d2->Crc());

  TSafeTList l;
  f.K->GetKiertoTuntiKaavioPaallekkaisyydet(pb, j, &l);
  ASSERT_EQ(l.Count(), 1) << "B's position, not its head's";
  EXPECT_EQ(VakriOlio(l.Items(0)), pc);
  // The same teaching of one group shares no teacher as a clash; the
  // attendee it shares is listed.
  TSafeTList res;
  f.K->GetKiertoTuntiKaavioResPaallekkaisyydet(d1, j, &res);
  // Neither teacher 0, who teaches both bars, nor student 4, who attends only d1, may be in the
  // list.
  ASSERT_EQ(res.Count(), 1);
  EXPECT_EQ(VakriOlio(res.Items(0)), f.Opp[3]);
}

// The indexed time check agrees with a plain walk over every bar, school by
// random school.
TEST(VakriBasePaallekkaisyydet, TimeCheckAgreesWithPlainWalk) {
  // The fixed seed makes a failing school come back on the next run of the same build.
  std::mt19937 rnd(321u);
  // Gives a number from 0 to m - 1. As m is a divisor, it must be above zero.
  auto n = [&rnd](int m) { return static_cast<int>(rnd() % static_cast<uint32_t>(m)); };
  for (int koulu = 0; koulu < 20; ++koulu) {
    PaallKoulu f;
    std::vector<TRyhma*> ryhmat;
    for (int i = 0; i < 4; ++i) {
      // The group starts empty and each student joins it with a chance of one in two, so a group
      // can also stay without students.
      TRyhma* g = f.Ryhma(QStringLiteral("G%1").arg(i), {});
      for (int s = 0; s < 6; ++s)
        if (n(2)) g->AddOppResurssi(f.Opp[static_cast<size_t>(s)]);
      ryhmat.push_back(g);
    }
    std::vector<TPalkki*> palkit;
    for (int i = 0; i < 12; ++i) {
      TPalkki* p = ryhmat[static_cast<size_t>(n(4))]->CreatePalkki();
      // Gives Monday or Tuesday, a start from 480 to 765, a length from 15 to 90, autumn or spring
      // dates and one teacher. Steps of 15 minutes let touching ends turn up.
      f.Sijoita(p, 1 + n(2), 480 + 15 * n(20), 15 * (1 + n(6)), n(2) ? f.Syksy : f.Kevat, {n(3)});
      palkit.push_back(p);
    }
    const TPvmArray paivat = f.Paivalle(f.Syksy, 1);
    for (int k = 0; k < 40; ++k) {
      const bool ope = n(2);
      TResurssi* r = ope ? f.Ope[static_cast<size_t>(n(3))] : f.Opp[static_cast<size_t>(n(6))];
      const int paiva = 1 + n(2);
      // Starts run from 450 to 845 and lengths from 5 to 100, so some questions end before the
      // earliest possible lesson at 480.
      const int alkaa = 450 + 5 * n(80);
      const int min = 5 + 5 * n(20);
      const TPvmArray d = f.Paivalle(f.Syksy, 1);
      // Weekday 2 has no date among the Mondays asked, which counts as busy all day. The walk
      // therefore starts from true there, and no bar can turn it back.
      bool odotus = paiva != 1;  // only Monday dates asked
      for (TPalkki* p : palkit) {
        if (p->Paiva() != paiva || !PvmArraysIntersect(p->Paivat, d)) continue;
        // Strict comparisons on both sides keep touching ends free: a bar at 480-525 does not meet
        // a question that starts at 525.
        if (!(p->Alkaa() < alkaa + min && alkaa < p->Alkaa() + p->Minuutteja())) continue;
        // A teacher is looked for among the bar's own resources, a student also through the bar's
        // group.
        if (p->MuutResurssit()->IndexOf(VakriItem(r)) >= 0 || (!ope && p->Ryhma()->OppilasExists(r))) odotus = true;
      }
      EXPECT_EQ(f.K->CheckPaallekkaisyys(r, d, paiva, alkaa, min, EiPaallekkaisyyksia, nullptr, nullptr, false),
                odotus)
          << "school " << koulu << " query " << k;
      TSafeStringList t;
      EXPECT_EQ(f.K->CheckPaallekkaisyys(r, d, paiva, alkaa, min, EiPaallekkaisyyksia, nullptr, &t, false), odotus)
          << "school " << koulu << " query " << k << " (texts)";
    }
    (void)paivat;
  }
}

TEST(VakriBasePaallekkaisyydet, FirstAndLastDateAndPlacementsBehindRecords) {
  PaallKoulu f;
  TPvmArray yhteiset;
  f.K->FindYhteisetPaivat(f.Syksy, yhteiset);
  EXPECT_TRUE(yhteiset.empty());  // no dated period system
  TJaksoJarj* jj = f.K->CreateJaksoJarj(QStringLiteral("J"));
  // The period runs from day 14 to day 40 after the first Monday. Of the ten Mondays, days 14, 21,
  // 28 and 35 fall inside, 0 and 7 come too early and 42 too late.
  f.K->CreateJakso(jj, QStringLiteral("1"), f.Maanantai + 14, f.Maanantai + 40);
  EXPECT_EQ(f.K->EkaPaiva(), f.Maanantai + 14);
  EXPECT_EQ(f.K->VikaPaiva(), f.Maanantai + 40);
  f.K->FindYhteisetPaivat(f.Syksy, yhteiset);
  EXPECT_EQ(yhteiset, (TPvmArray{f.Maanantai + 14, f.Maanantai + 21, f.Maanantai + 28, f.Maanantai + 35}));
  // The output list still holds four dates here, so the call has to empty it even when it has
  // nothing to add.
  f.K->FindYhteisetPaivat(TPvmArray{}, yhteiset);
  EXPECT_TRUE(yhteiset.empty());

  TRyhma* a = f.Ryhma(QStringLiteral("A"), {0});
  TRyhma* b = f.Ryhma(QStringLiteral("B"), {1});
  TPalkki* pa = f.Sijoita(a->CreatePalkki(), 1, 600, 45, f.Syksy);
  TPalkki* pb = f.Sijoita(b->CreatePalkki(), 1, 700, 45, f.Syksy, {0});
  const TPvmArray ma = f.Paivalle(f.Syksy, 1);
  TSafeTList haettavat;
  haettavat.Add(VakriItem(f.Opp[0]));
  haettavat.Add(VakriItem(f.Ope[0]));
  TSafeTList recs;
  // Student 0 gives a record at 600-645 and teacher 0 one at 700-745. They do not meet, so they
  // stay two.
  f.K->GetResPaallekkaisyydet(&haettavat, &recs, ma, nullptr, 1, nullptr, nullptr, EiPaallekkaisyyksia, {}, nullptr);
  ASSERT_EQ(recs.Count(), 2);
  TSafeTList sij;
  // Goes from the records back to the bars behind them, so recs must still be alive and come from
  // a search for the same resources and dates.
  f.K->GetPaallekkaisetSijoitukset(&haettavat, &recs, &sij, ma, nullptr);
  EXPECT_EQ(sij.Count(), 2);
  TSafeTList ilmanA;
  f.K->GetPaallekkaisetSijoitukset(&haettavat, &recs, &ilmanA, ma, a);
  ASSERT_EQ(ilmanA.Count(), 1);
  EXPECT_EQ(VakriOlio(ilmanA.Items(0)), pb);
  (void)pa;
  // The records are the caller's to free. The bars in sij and ilmanA belong to the school and must
  // not be deleted here.
  for (int i = 0; i < recs.Count(); ++i) delete VakriOlio(recs.Items(i));
}

// Edge lessons with the edge-lesson option: the tested edge lesson is kept
// out of its students' busy span of the day, and a found edge lesson keeps
// its free side of the day (before it when its students' other lessons come
// after it, after it when they come before).
TEST(VakriBasePaallekkaisyydet, EdgeLessonRestrictionsReachTheSearch) {
  using TVali = std::tuple<int, int, int, int>;  // weekday, start, end, kind
  // Odotetut must be written in sorted order, since the results are sorted before they are
  // compared.
  struct Tapaus {
    const char* Nimi;
    std::function<TPalkki*(PaallKoulu&)> Rakenna;  // gives the tested bar
    bool Reunat;
    std::vector<TVali> Odotetut;
  };
  const std::vector<Tapaus> tapaukset = {
      {"tested edge lesson: Tuesday lessons 9-10 and 11-12",
       [](PaallKoulu& f) {
         TRyhma* a = f.Ryhma(QStringLiteral("A"), {0, 1});
         f.Sijoita(a->CreatePalkki(), 2, 540, 60, f.Syksy);
         f.Sijoita(a->CreatePalkki(), 2, 660, 60, f.Syksy);
         TRyhma* e = f.Ryhma(QStringLiteral("E"), {0, 1});
         // As an edge lesson the tested bar may not fall between its students' first start, 540,
         // and last end, 720. One kind 2 record covers all of 540-720, the free hour 600-660
         // included.
         e->SetIsReunatunti(true);
         return e->CreatePalkki();
       },
       true,
       {{2, 540, 600, 0}, {2, 540, 720, 2}, {2, 660, 720, 0}}},
      {"the same without the option", nullptr, false, {{2, 540, 600, 0}, {2, 660, 720, 0}}},
      {"found edge lesson with its students' lessons after it",
       [](PaallKoulu& f) {
         // R at 480-540 comes before B at 600-660, so its free side is the morning, and 0-480 is
         // recorded as kind 2.
         TRyhma* r = f.Ryhma(QStringLiteral("R"), {2, 3});
         r->SetIsReunatunti(true);
         f.Sijoita(r->CreatePalkki(), 2, 480, 60, f.Syksy);
         f.Sijoita(f.Ryhma(QStringLiteral("B"), {2, 3})->CreatePalkki(), 2, 600, 60, f.Syksy);
         return f.Ryhma(QStringLiteral("T"), {2})->CreatePalkki();
       },
       true,
       {{2, 0, 480, 2}, {2, 480, 540, 0}, {2, 600, 660, 0}}},
      {"found edge lesson with its students' lessons before it",
       [](PaallKoulu& f) {
         // Here R at 840-900 comes after B, so its free side is the rest of the day: 900-1440,
         // where 1440 minutes is midnight.
         TRyhma* r = f.Ryhma(QStringLiteral("R"), {2, 3});
         r->SetIsReunatunti(true);
         f.Sijoita(r->CreatePalkki(), 2, 840, 60, f.Syksy);
         f.Sijoita(f.Ryhma(QStringLiteral("B"), {2, 3})->CreatePalkki(), 2, 600, 60, f.Syksy);
         return f.Ryhma(QStringLiteral("T"), {2})->CreatePalkki();
       },
       true,
       {{2, 600, 660, 0}, {2, 840, 900, 0}, {2, 900, 1440, 2}}},
      {"found edge lesson whose students the tested bar does not share",
       [](PaallKoulu& f) {
         TRyhma* r = f.Ryhma(QStringLiteral("R"), {2, 3});
         r->SetIsReunatunti(true);
         f.Sijoita(r->CreatePalkki(), 2, 480, 60, f.Syksy);
         f.Sijoita(f.Ryhma(QStringLiteral("B"), {2, 3, 4})->CreatePalkki(), 2, 600, 60, f.Syksy);
         // Student 4 is in B but not in R. The edge lesson is therefore not found, and no free
         // side is recorded even with the option on.
         return f.Ryhma(QStringLiteral("T"), {4})->CreatePalkki();
       },
       true,
       {{2, 600, 660, 0}}},
  };
  for (size_t i = 0; i < tapaukset.size(); ++i) {
    const Tapaus& t = tapaukset[i];
    SCOPED_TRACE(t.Nimi);
    PaallKoulu f;
    // A case without a builder reuses the one before it.
    const auto& rakenna = t.Rakenna ? t.Rakenna : tapaukset[i - 1].Rakenna;
    TPalkki* testattava = rakenna(f);
    f.K->HandleChanges();
    TPaallekkaisyysHakuParams param{RakennaPaallekkaisyysInfot};
    // Without this option no kind 2 record is expected, as the second row shows.
    if (t.Reunat) param.Include(TarkistaReunatuntiPaallekkaisyydet);
    TSafeTList l;
    f.K->GetPaallekkaisyydet(testattava, &l, f.Paivalle(f.Syksy, 2), 2, nullptr, EiPaallekkaisyyksia, param, nullptr);
    std::vector<TVali> saadut;
    for (int j = 0; j < l.Count(); ++j) {
      // Frees the record at the end of its round; only the values copied to saadut live on.
      std::unique_ptr<TPaallekkaisyys> p(static_cast<TPaallekkaisyys*>(VakriOlio(l.Items(j))));
      saadut.emplace_back(p->Paiva(), p->Alkaa(), p->Loppuu(), p->Tyyppi());
      if (p->Tyyppi() == 2) {
        ASSERT_EQ(p->Infot()->Count(), 1);
        EXPECT_TRUE(static_cast<TPaallekkaisyysInfo*>(p->Infot()->Items(0))->Info.contains(QStringLiteral("reunatunti")));
      }
    }
    // The order in which the search returns its records is not tested here; the next test compares
    // it unsorted.
    std::sort(saadut.begin(), saadut.end());
    EXPECT_EQ(saadut, t.Odotetut);
  }
}

// Clashes are recorded in the order of the school's bars, a found edge
// lesson's restriction just before its own clashes: the first clash of a
// time makes its record, and a clash of a later bar joins a restriction that
// an earlier edge lesson left there.
TEST(VakriBasePaallekkaisyydet, RecordsFollowTheOrderOfTheSchoolsBars) {
  using TVali = std::tuple<int, int, int, int, int>;  // weekday, start, end, kind, infos
  // The bars are the same in both rounds. Only the creation order of the teacher's lesson and the
  // edge lesson changes, and with it the expected records.
  for (const bool tuntiEnsin : {true, false}) {
    SCOPED_TRACE(tuntiEnsin ? "teacher's lesson before the edge lesson" : "edge lesson first");
    PaallKoulu f;
    // The tested bar's teacher has a lesson at 7:00-7:50, its student an
    // edge lesson at 8:00-9:00 whose students have a lesson after it.
    auto tunti = [&f] { f.Sijoita(f.Ryhma(QStringLiteral("C"), {4})->CreatePalkki(), 2, 420, 50, f.Syksy, {0}); };
    if (tuntiEnsin) tunti();
    TRyhma* r = f.Ryhma(QStringLiteral("R"), {2, 3});
    r->SetIsReunatunti(true);
    f.Sijoita(r->CreatePalkki(), 2, 480, 60, f.Syksy);
    if (!tuntiEnsin) tunti();
    f.Sijoita(f.Ryhma(QStringLiteral("B"), {2, 3})->CreatePalkki(), 2, 600, 60, f.Syksy);
    TPalkki* testattava = f.Ryhma(QStringLiteral("T"), {2})->CreatePalkki();
    testattava->AddResurssi(f.Ope[0]);
    f.K->HandleChanges();
    TSafeTList l;
    f.K->GetPaallekkaisyydet(testattava, &l, f.Paivalle(f.Syksy, 2), 2, nullptr, EiPaallekkaisyyksia,
                             {RakennaPaallekkaisyysInfot, TarkistaReunatuntiPaallekkaisyydet}, nullptr);
    std::vector<TVali> saadut;
    for (int j = 0; j < l.Count(); ++j) {
      std::unique_ptr<TPaallekkaisyys> p(static_cast<TPaallekkaisyys*>(VakriOlio(l.Items(j))));
      saadut.emplace_back(p->Paiva(), p->Alkaa(), p->Loppuu(), p->Tyyppi(), p->Infot()->Count());
    }
    // With the teacher's lesson first, 420-470 gets a record of its own. With the edge lesson
    // first, the restriction 0-480 is already there, so the later clash falls inside it and
    // becomes its second info, leaving one record fewer.
    const std::vector<TVali> odotus =
        tuntiEnsin ? std::vector<TVali>{{2, 0, 480, 2, 1}, {2, 420, 470, 0, 1}, {2, 480, 540, 0, 1}, {2, 600, 660, 0, 1}}
                   : std::vector<TVali>{{2, 0, 480, 2, 2}, {2, 480, 540, 0, 1}, {2, 600, 660, 0, 1}};
    EXPECT_EQ(saadut, odotus);
  }
}

// The bar that first meets a time is the record's bar, whatever the order
// of the searched resources.
TEST(VakriBasePaallekkaisyydet, FirstBarOfTheSchoolGivesTheRecordItsBar) {
  // Two lessons at the same time, 600-660, give one record with two infos, but its PalkkiIdx can
  // name only one bar.
  PaallKoulu f;
  TPalkki* pa = f.Sijoita(f.Ryhma(QStringLiteral("A"), {0})->CreatePalkki(), 1, 600, 60, f.Syksy);
  TPalkki* pb = f.Sijoita(f.Ryhma(QStringLiteral("B"), {1})->CreatePalkki(), 1, 600, 60, f.Syksy);
  f.K->HandleChanges();  // numbered
  // With equal numbers the PalkkiIdx check below could not tell which bar was chosen.
  ASSERT_NE(pa->Idx(), pb->Idx());
  for (const bool toinenEnsin : {true, false}) {
    SCOPED_TRACE(toinenEnsin ? "B's student searched first" : "A's student searched first");
    // The first question after a change and the indexed ones agree.
    for (int kerta = 0; kerta < 2; ++kerta) {
      TSafeTList haettavat;
      // The list is turned round between the rounds but the expected bar is not: pa was created
      // first and must win both times.
      haettavat.Add(VakriItem(f.Opp[toinenEnsin ? 1 : 0]));
      haettavat.Add(VakriItem(f.Opp[toinenEnsin ? 0 : 1]));
      PaallTulos t = PaallHae(f, &haettavat, f.Paivalle(f.Syksy, 1), 1);
      ASSERT_EQ(t.Omistetut.size(), 1u);
      EXPECT_EQ(t.Omistetut[0]->PalkkiIdx(), pa->Idx());
      EXPECT_EQ(t.Omistetut[0]->Infot()->Count(), 2);
    }
    // After this the second round, like the first, begins with a question asked right after a
    // change.
    pb->AnnounceChange();
  }
}

// A tray bar placed twice through virtual placements is busy at both times.
TEST(VakriBasePaallekkaisyydet, EachVirtualPlacementOfATrayBarIsBusy) {
  PaallKoulu f;
  TTarjotin* tr = f.K->CreateTarjotin(QStringLiteral("T"));
  TPalkki* ta = f.Ryhma(QStringLiteral("A"), {0})->CreatePalkki();
  ta->AddTarjotin(tr, false);
  // Both virtual bars link to the same tray bar, and neither placement may hide the other.
  for (const int alkaa : {480, 600}) {
    TPalkki* v = f.K->CreatePalkki(nullptr);
    v->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
    v->AddVirtualLink(ta);
    f.Sijoita(v, 1, alkaa, 45, f.Syksy);
  }
  const TPvmArray ma = f.Paivalle(f.Syksy, 1);
  // Nothing changes between the two rounds, so the second answer must equal the first.
  for (int kerta = 0; kerta < 2; ++kerta) {
    PaallTulos t = PaallHae(f, f.Opp[0], ma, 1);
    EXPECT_EQ(t.Valit, (std::vector<std::tuple<int, int, int, int>>{{1, 480, 525, 0}, {1, 600, 645, 0}}));
  }
  TSafeStringList tekstit;
  EXPECT_TRUE(f.K->CheckPaallekkaisyys(f.Opp[0], ma, 1, 610, 10, EiPaallekkaisyyksia, nullptr, &tekstit, false));
  // 610-620 meets only the placement at 600-645, so the one at 480-525 adds no text.
  EXPECT_EQ(tekstit.Count(), 1);
}

}  // namespace
