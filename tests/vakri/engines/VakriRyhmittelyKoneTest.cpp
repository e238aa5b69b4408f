// The grouping engine: its rules on small hand-built schools, a checker
// over runs on generated schools, and the saving of proposals through the
// timetabling session against the fake timetabling server.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "support/FakeVakriServer.h"
#include "support/FakeWire.h"
#include "support/TestSupport.h"
#include "vakri/engines/VakriRyhmittelyKone.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace vakriryhmittelykonetest {

// A school of one period with course trays built by hand.
struct Koulu {
  // The school is created here and deleted in the destructor. The trays, courses, students and
  // groups handed out by the helpers are plain pointers, so a test must not use them after its
  // Koulu is gone.
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 100;
  TJakso* Jakso = nullptr;
  std::map<QString, TTarjotin*> Tarjottimet;

  Koulu() {
    K->SetIdx(1);
    // Gives every object the model reports a number of its own, starting from 100 and so apart
    // from the school's own 1. The saving tests tell groups and students apart by these numbers in
    // the request bytes. The callback holds this, so a Koulu must stay where it was built.
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
    TJaksoJarj* jj = K->CreateJaksoJarj(QStringLiteral("Jaksot"));
    Jakso = K->CreateJakso(jj, QStringLiteral("1"), 45544, 45544 + 41);
  }
  ~Koulu() { delete K; }
  // Not copyable: two copies would delete the same school, and the number callback of the copy
  // would still count in the first one.
  Koulu(const Koulu&) = delete;
  Koulu& operator=(const Koulu&) = delete;

  TRyhma* Luokka(const QString& Nimi) { return K->CreateRyhma(vakrityyppi::Luokka, nullptr, Nimi, QString()); }
  TOppilas* Opp(const QString& Nimi, TRyhma* Luokka = nullptr) {
    auto* o = static_cast<TOppilas*>(
        K->CreateResurssi(vakrityyppi::Oppilas, 0, Nimi, Nimi, QStringLiteral("Etu"), QString(), {}, {}, {}));
    // A student made without a class gets a null main group. That will do for the small schools,
    // but the checker reads the caption of the main group, so generated students are all given
    // one.
    o->SetMainRyhma(Luokka);
    return o;
  }
  TKurssi* Kurssi(const QString& Nimi, std::initializer_list<TOppilas*> Valitsijat = {}) {
    TKurssi* k = K->CreateKurssi(0, Nimi, Nimi, Nimi);
    for (TOppilas* o : Valitsijat) k->AddOppValinta(o);
    return k;
  }
  // A Max of 0 means no maximum. The members given are put in directly and do not thereby choose
  // the course; a choice comes only from the list given to Kurssi.
  TRyhma* Ryhma(TKurssi* Kurssi, const QString& Nimi, int32_t Max = 0, std::initializer_list<TOppilas*> Jasenet = {}) {
    TRyhma* g = K->CreateRyhma(vakrityyppi::Ryhma, Kurssi, Nimi, QString());
    g->SetMaxOppLkm(Max);
    for (TOppilas* o : Jasenet) g->AddOppResurssi(o);
    return g;
  }
  TTarjotin* Tarjotin(const QString& Nimi) {
    // The reference points into the map, so assigning to it stores the new tray there. A second
    // call with the same name returns the same tray, which lets several chains share it under
    // different lead numbers.
    TTarjotin*& t = Tarjottimet[Nimi];
    if (!t) {
      t = K->CreateTarjotin(Nimi);
      t->SetJakso(Jakso);
    }
    return t;
  }
  // A bar chain of one bar per group, the head in the tray with that lead
  // number; weekly hours 2 on every bar.
  TPalkki* Ketju(const QString& TarjotinNimi, const QString& Nro, std::initializer_list<TRyhma*> Ryhmat) {
    TPalkki* paa = nullptr;
    TPalkki* edellinen = nullptr;
    for (TRyhma* g : Ryhmat) {
      TPalkki* p = K->CreatePalkki(g);
      p->SetVvt(MakeMurto(2, 1, true));
      p->SetJakso(Jakso);
      // Bars are linked both ways in the order given. Only the first gets the tray and the lead
      // number; the later ones belong to the slot through the links alone. An empty list gives a
      // null head.
      if (edellinen) {
        edellinen->KetjuNext = p;
        p->KetjuPrev = edellinen;
      } else {
        paa = p;
        p->SetTarjotin(Tarjotin(TarjotinNimi));
        p->SetJohtoNumero(Nro);
      }
      edellinen = p;
    }
    return paa;
  }
  // Called when the school is fully built and before an engine looks at it, so that the model has
  // dealt with the changes made by hand.
  void Valmis() { K->HandleChanges(); }
};

// Captions of the students proposed to the group, in the order of the proposal list; the tests of
// repeated runs compare that order too.
QStringList Ehdotukset(const TRyhma* g) {
  QStringList l;
  for (int i = 0; i < g->SpekulointiResurssit()->Count(); ++i)
    l << VakriOlio(g->SpekulointiResurssit()->Items(i))->Caption();
  return l;
}

QStringList Rivit(const TRyhKone& Kone) {
  QStringList l;
  for (int i = 0; i < Kone.Viestit()->Count(); ++i) l << Kone.Viestit()->Get(i);
  return l;
}

// Works on its own copy. Used where a test fixes which lines are given but not the order they come
// in.
QStringList Lajiteltu(QStringList l) {
  l.sort();
  return l;
}

// Builds an expected line. Loput holds the five quoted fields after the student: tray, period,
// lead number or reason, weekly hours, and the groups separated by a comma and a space.
QString Rivi(const TOppilas* o, const QString& Loput) {
  return QStringLiteral("\"Tupla\";\"") + o->LongCaption() + QStringLiteral("\";") + Loput;
}

TEST(RyhKone, SchoolWithoutTrayBarsGivesNothing) {
  Koulu k;
  TOppilas* a = k.Opp(QStringLiteral("A"));
  TKurssi* ku = k.Kurssi(QStringLiteral("KU"), {a});
  TRyhma* g = k.Ryhma(ku, QStringLiteral("KU1"));
  // The only bar of the group is in no tray, so A's choice has nowhere to go. The run must stay
  // silent about it: no proposal, and no line either.
  g->CreatePalkki();
  k.Valmis();
  TRyhKone kone;
  kone.SetKoulu(k.K);
  kone.Run();
  EXPECT_EQ(kone.Viestit()->Count(), 0);
  EXPECT_EQ(g->SpekulointiResurssit()->Count(), 0);
}

// The most constrained course goes first: P has one slot, Q two; placing Q
// first into slot 1 would leave P nowhere.
TEST(RyhKone, MostConstrainedCourseIsPlacedFirst) {
  Koulu k;
  TOppilas* a = k.Opp(QStringLiteral("A"));
  // Q is created before P, so taking the courses in the order of creation would try Q first and
  // the test would notice. With P placed in slot 1, the chain of Q1 and P1 is taken and only Q2 is
  // left for Q.
  TKurssi* q = k.Kurssi(QStringLiteral("Q"), {a});
  TKurssi* p = k.Kurssi(QStringLiteral("P"), {a});
  TRyhma* q1 = k.Ryhma(q, QStringLiteral("Q1"));
  TRyhma* q2 = k.Ryhma(q, QStringLiteral("Q2"));
  TRyhma* p1 = k.Ryhma(p, QStringLiteral("P1"));
  k.Ketju(QStringLiteral("A"), QStringLiteral("1"), {q1, p1});
  k.Ketju(QStringLiteral("A"), QStringLiteral("2"), {q2});
  k.Valmis();
  TRyhKone kone;
  kone.SetKoulu(k.K);
  kone.Run();
  EXPECT_EQ(Ehdotukset(p1), QStringList{a->Caption()});
  EXPECT_EQ(Ehdotukset(q2), QStringList{a->Caption()});
  EXPECT_TRUE(Ehdotukset(q1).isEmpty());
  EXPECT_EQ(kone.Viestit()->Count(), 0);
}

// Scores: 60 for a group alone in its slot, 60 shared among the parallel
// groups of the course in one slot (integer division); blocked groups give
// nothing.
TEST(RyhKone, ChoiceScores) {
  struct Rivi {
    const char* Nimi;
    std::vector<int> Paikat;  // slot of each group of the course
    bool EkaLukittu;
    int32_t Vaikeus;
  };
  // Worked out: three parallel groups give 60 / 3 = 20 each, 60 in all; seven give 60 / 7 = 8
  // each, so 56. Two parallel and one alone give 30 + 30 + 60 = 120. With the first of two groups
  // locked, only the 60 of the other remains.
  const std::vector<Rivi> rivit = {
      {"alone", {1}, false, 60},
      {"two slots", {1, 2}, false, 120},
      {"two parallel", {1, 1}, false, 60},
      {"three parallel", {1, 1, 1}, false, 60},
      {"seven parallel", {1, 1, 1, 1, 1, 1, 1}, false, 56},
      {"parallel and alone", {1, 1, 2}, false, 120},
      {"locked left out", {1, 2}, true, 60},
  };
  for (const Rivi& r : rivit) {
    SCOPED_TRACE(r.Nimi);
    Koulu k;
    TOppilas* a = k.Opp(QStringLiteral("A"));
    TKurssi* ku = k.Kurssi(QStringLiteral("KU"), {a});
    // Groups by slot number. Those with the same number are linked below into one chain, which is
    // what makes them parallel; each number becomes a lead number in tray A.
    std::map<int, std::vector<TRyhma*>> paikat;
    for (size_t i = 0; i < r.Paikat.size(); ++i) {
      TRyhma* g = k.Ryhma(ku, QStringLiteral("KU%1").arg(i + 1));
      if (i == 0 && r.EkaLukittu) g->SetLukittu(true);
      paikat[r.Paikat[i]].push_back(g);
    }
    for (const auto& [paikka, ryhmat] : paikat) {
      TPalkki* edellinen = nullptr;
      for (TRyhma* g : ryhmat) {
        TPalkki* p = k.K->CreatePalkki(g);
        if (edellinen) {
          edellinen->KetjuNext = p;
          p->KetjuPrev = edellinen;
        } else {
          p->SetTarjotin(k.Tarjotin(QStringLiteral("A")));
          p->SetJohtoNumero(QString::number(paikka));
        }
        edellinen = p;
      }
    }
    k.Valmis();
    TRyhKone kone;
    kone.SetKoulu(k.K);
    // The student's choice is asked directly, without a run of the engine, because the score is
    // the return value of ValitseRyhma and cannot be read from the proposals. The chosen group
    // comes back through the reference.
    TKoneOppilas o;
    o.SetOppilas(a);
    o.SetRyhKone(&kone);
    TRyhma* valittu = nullptr;
    EXPECT_EQ(o.ValitseRyhma(ku, valittu, false), r.Vaikeus);
    EXPECT_NE(valittu, nullptr);
  }
}

// Which of two eligible groups takes the student.
TEST(RyhKone, TieBreakBetweenEligibleGroups) {
  struct Rivi {
    const char* Nimi;
    int32_t Max1, Jasenia1, Max2, Jasenia2;
    int Odotettu;  // 1 or 2
  };
  // Free places are the maximum less the members: 10 - 5 = 5 against 12 - 5 = 7 picks the second
  // group, and 12 - 5 = 7 against 10 - 5 = 5 the first. As soon as one group has no maximum the
  // number of students decides: 1 against 3 picks the first.
  const std::vector<Rivi> rivit = {
      {"equal free places: the earlier", 10, 2, 10, 2, 1},
      {"more free places", 10, 5, 12, 5, 2},
      {"fewer free places", 12, 5, 10, 5, 1},
      {"no maximums: fewer students", 0, 4, 0, 3, 2},
      {"no maximums, equal: the earlier", 0, 3, 0, 3, 1},
      {"one maximum: fewer students", 20, 1, 0, 3, 1},
  };
  for (const Rivi& r : rivit) {
    SCOPED_TRACE(r.Nimi);
    Koulu k;
    TOppilas* a = k.Opp(QStringLiteral("A"));
    TKurssi* ku = k.Kurssi(QStringLiteral("KU"), {a});
    TRyhma* g1 = k.Ryhma(ku, QStringLiteral("KU1"), r.Max1);
    TRyhma* g2 = k.Ryhma(ku, QStringLiteral("KU2"), r.Max2);
    // Fillers only: they are members but chose nothing, so A is the one student to be placed and
    // the one possible proposal.
    for (int i = 0; i < r.Jasenia1; ++i) g1->AddOppResurssi(k.Opp(QStringLiteral("X%1").arg(i)));
    for (int i = 0; i < r.Jasenia2; ++i) g2->AddOppResurssi(k.Opp(QStringLiteral("Y%1").arg(i)));
    // The groups get a slot each and neither is blocked, so both are open to A and only the places
    // and sizes can tell them apart.
    k.Ketju(QStringLiteral("A"), QStringLiteral("1"), {g1});
    k.Ketju(QStringLiteral("A"), QStringLiteral("2"), {g2});
    k.Valmis();
    TRyhKone kone;
    kone.SetKoulu(k.K);
    kone.Run();
    EXPECT_EQ(Ehdotukset(r.Odotettu == 1 ? g1 : g2), QStringList{a->Caption()});
    EXPECT_TRUE(Ehdotukset(r.Odotettu == 1 ? g2 : g1).isEmpty());
  }
}

TEST(RyhKone, BlockedGroupsAndTheirLines) {
  Koulu k;
  TRyhma* l1 = k.Luokka(QStringLiteral("L1"));
  TRyhma* l2 = k.Luokka(QStringLiteral("L2"));
  // A is in L2 and the others in L1, so the class filter of tray B shuts out A alone.
  TOppilas* a = k.Opp(QStringLiteral("A"), l2);
  TOppilas* b = k.Opp(QStringLiteral("B"), l1);
  TOppilas* c = k.Opp(QStringLiteral("C"), l1);
  // Locked: never placed.
  TKurssi* lu = k.Kurssi(QStringLiteral("LU"), {a});
  TRyhma* lu1 = k.Ryhma(lu, QStringLiteral("LU1"));
  lu1->SetLukittu(true);
  // Full: its maximum reached by members and proposals.
  TKurssi* ta = k.Kurssi(QStringLiteral("TA"), {b, c});
  // A maximum of 2 with Z already in leaves one place for two choosers, B and C.
  TRyhma* ta1 = k.Ryhma(ta, QStringLiteral("TA1"), 2, {k.Opp(QStringLiteral("Z"))});
  // Shown only to the classes L1*.
  TKurssi* lh = k.Kurssi(QStringLiteral("LH"), {a, b});
  TRyhma* lh1 = k.Ryhma(lh, QStringLiteral("LH1"));
  k.Tarjotin(QStringLiteral("B"))->SetLuokkaHaku(QStringLiteral("L1*"));
  k.Ketju(QStringLiteral("A"), QStringLiteral("1"), {lu1});
  k.Ketju(QStringLiteral("A"), QStringLiteral("2"), {ta1});
  k.Ketju(QStringLiteral("B"), QStringLiteral("3"), {lh1});
  k.Valmis();
  TRyhKone kone;
  kone.SetKoulu(k.K);
  kone.Run();
  EXPECT_TRUE(Ehdotukset(lu1).isEmpty());
  EXPECT_EQ(Ehdotukset(ta1).size(), 1);
  EXPECT_EQ(Ehdotukset(lh1), QStringList{b->Caption()});
  // Which of B and C gets the last place is not fixed here; the expected line is made for the one
  // left without.
  const TOppilas* ilman = Ehdotukset(ta1).contains(b->Caption()) ? c : b;
  // A locked or full group is reported without tray and period, with the reason in the field of
  // the lead number. A refusal by the class filter names the tray and the period, and its reason
  // begins with the tray's name.
  QStringList odotetut = {
      Rivi(a, QStringLiteral("\"\";\"\";\"Lukittu\";\"0\";\"LU1\"")),
      Rivi(a, QStringLiteral("\"B\";\"1\";\"B (luokkahaku)\";\"0\";\"LH1\"")),
      Rivi(ilman, QStringLiteral("\"\";\"\";\"Täynnä\";\"0\";\"TA1\"")),
  };
  EXPECT_EQ(Lajiteltu(Rivit(kone)), Lajiteltu(odotetut));

  // Without honouring the sizes both take the full group.
  kone.SetHuomioiRyhmaKoot(false);
  kone.Run();
  EXPECT_EQ(Ehdotukset(ta1).size(), 2);
}

TEST(RyhKone, OverlapsAndDoubleGroupsInOneChain) {
  Koulu k;
  TOppilas* a = k.Opp(QStringLiteral("A"));
  TOppilas* b = k.Opp(QStringLiteral("B"));
  TKurssi* x = k.Kurssi(QStringLiteral("X"), {a});
  TKurssi* y = k.Kurssi(QStringLiteral("Y"), {a});
  TKurssi* v = k.Kurssi(QStringLiteral("V"));
  TKurssi* w = k.Kurssi(QStringLiteral("W"));
  TRyhma* x1 = k.Ryhma(x, QStringLiteral("X1"));
  TRyhma* y1 = k.Ryhma(y, QStringLiteral("Y1"));
  // B is a member of two groups of one chain; A of one group of another.
  TRyhma* v1 = k.Ryhma(v, QStringLiteral("V1"), 0, {b});
  TRyhma* w1 = k.Ryhma(w, QStringLiteral("W1"), 0, {a, b});
  k.Ketju(QStringLiteral("A"), QStringLiteral("12"), {x1, y1});
  k.Ketju(QStringLiteral("A"), QStringLiteral("13"), {v1, w1});
  k.Valmis();
  TRyhKone kone;
  kone.SetKoulu(k.K);
  kone.Run();
  // X and Y overlap: one placed, the other reported with both groups.
  const bool xEnsin = !Ehdotukset(x1).isEmpty();
  // On two truth values, being unequal means that exactly one of X1 and Y1 got A. Which one is
  // left open, since the two courses are equally constrained.
  EXPECT_NE(xEnsin, !Ehdotukset(y1).isEmpty());
  // The group that was refused comes first in the line, then the one the student already sits in.
  const QString ryhmat = xEnsin ? QStringLiteral("Y1, X1") : QStringLiteral("X1, Y1");
  // The weekly hours tell the two kinds of line apart: 0 where an overlap stopped a proposal, and
  // the 2 hours of the bar where the student is a member of both groups. A sits in just one group
  // of chain 13 and gets no line for it.
  QStringList odotetut = {
      Rivi(a, QStringLiteral("\"A\";\"1\";\"12\";\"0\";\"") + ryhmat + QLatin1Char('"')),
      Rivi(b, QStringLiteral("\"A\";\"1\";\"13\";\"2\";\"V1, W1\"")),
  };
  EXPECT_EQ(Lajiteltu(Rivit(kone)), Lajiteltu(odotetut));
}

// A class named in a group puts its students in the group's bars: a choice
// in the same chain overlaps, as the model's own membership test says.
TEST(RyhKone, NamedClassCountsAsMembership) {
  Koulu k;
  TRyhma* l1 = k.Luokka(QStringLiteral("L1"));
  TOppilas* a = k.Opp(QStringLiteral("A"), l1);
  TOppilas* b = k.Opp(QStringLiteral("B"));
  TKurssi* v = k.Kurssi(QStringLiteral("V"));
  TKurssi* x = k.Kurssi(QStringLiteral("X"), {a, b});
  TRyhma* v1 = k.Ryhma(v, QStringLiteral("V1"));
  // A is not added to V1 as a member; only the class L1 is named there. B has no class, and so
  // shows what happens without the naming.
  v1->AddNimettyRyhma(l1, false);
  TRyhma* x1 = k.Ryhma(x, QStringLiteral("X1"));
  TPalkki* paa = k.Ketju(QStringLiteral("A"), QStringLiteral("4"), {v1, x1});
  k.Valmis();
  // Secures the premise: the model itself must count A as sitting in V1. If it did not, the
  // overlap expected below would have no ground.
  ASSERT_EQ(paa->OppilaanRyhma(a, 0, thVakriUser), v1);
  TRyhKone kone;
  kone.SetKoulu(k.K);
  kone.Run();
  EXPECT_EQ(Ehdotukset(x1), QStringList{b->Caption()});
  EXPECT_EQ(Rivit(kone), QStringList{Rivi(a, QStringLiteral("\"A\";\"1\";\"4\";\"0\";\"X1, V1\""))});
}

TEST(RyhKone, MembersKeepTheirGroupAndRunsRepeat) {
  Koulu k;
  TOppilas* a = k.Opp(QStringLiteral("A"));
  TOppilas* b = k.Opp(QStringLiteral("B"));
  TKurssi* ku = k.Kurssi(QStringLiteral("KU"), {a, b});
  TRyhma* g1 = k.Ryhma(ku, QStringLiteral("KU1"), 0, {a});
  TRyhma* g2 = k.Ryhma(ku, QStringLiteral("KU2"));
  k.Ketju(QStringLiteral("A"), QStringLiteral("1"), {g1});
  k.Ketju(QStringLiteral("A"), QStringLiteral("2"), {g2});
  k.Valmis();
  TRyhKone kone;
  kone.SetKoulu(k.K);
  kone.Run();
  const QStringList eka1 = Ehdotukset(g1), eka2 = Ehdotukset(g2);
  EXPECT_FALSE(eka1.contains(a->Caption()));
  EXPECT_FALSE(eka2.contains(a->Caption()));
  // One proposal in all, and it is B's: A is already a member of KU1. Whether B lands in KU1 or
  // KU2 is left open.
  EXPECT_EQ(eka1.size() + eka2.size(), 1);
  // The second run starts with the proposals of the first still in the model. It must come to the
  // same result, so the old ones may neither add up nor count as taken places.
  kone.Run();
  EXPECT_EQ(Ehdotukset(g1), eka1);
  EXPECT_EQ(Ehdotukset(g2), eka2);
  // Clearing with the proposals withdraws them; destruction keeps them.
  kone.Clear(true);
  EXPECT_TRUE(Ehdotukset(g1).isEmpty() && Ehdotukset(g2).isEmpty());
  {
    // The inner block ends this engine's life before the count below, which then reads the
    // proposals from the model alone.
    TRyhKone toinen;
    toinen.SetKoulu(k.K);
    toinen.Run();
  }
  EXPECT_EQ(Ehdotukset(g1).size() + Ehdotukset(g2).size(), 1);
}

// A chooser who is a member of a group of the course keeps that group,
// wherever the group's chain comes in the tray order, also in no tray.
TEST(RyhKone, AMemberIsNeverProposedASecondGroupOfTheCourse) {
  const char* paikat[] = {"first chain", "later chain", "no tray"};
  for (int paikka = 0; paikka < 3; ++paikka) {
    SCOPED_TRACE(paikat[paikka]);
    Koulu k;
    TOppilas* a = k.Opp(QStringLiteral("A"));
    TKurssi* ku = k.Kurssi(QStringLiteral("KU"), {a});
    TRyhma* g[3] = {k.Ryhma(ku, QStringLiteral("KU1")), k.Ryhma(ku, QStringLiteral("KU2")),
                    k.Ryhma(ku, QStringLiteral("KU3"))};
    // The round decides which group A belongs to: KU1 in the first chain, KU2 in the later one, or
    // KU3, which is in no tray.
    g[paikka]->AddOppResurssi(a);
    k.Ketju(QStringLiteral("A"), QStringLiteral("1"), {g[0]});
    k.Ketju(QStringLiteral("A"), QStringLiteral("2"), {g[1]});
    // The bar of KU3 has hours but no tray, so going through the tray chains alone would never
    // come across A's membership there.
    g[2]->CreatePalkki()->SetVvt(MakeMurto(2, 1, true));
    k.Valmis();
    TRyhKone kone;
    kone.SetKoulu(k.K);
    kone.Run();
    // All three groups are checked, the member's own among them: a proposal on top of the
    // membership would be wrong as well.
    for (TRyhma* x : g) EXPECT_TRUE(Ehdotukset(x).isEmpty()) << x->Caption().toStdString();
  }
}

TEST(RyhKone, ConflictKeysAndEntries) {
  Koulu k;
  TKurssi* ku = k.Kurssi(QStringLiteral("KU"));
  TRyhma* g1 = k.Ryhma(ku, QStringLiteral("G1"));
  TRyhma* g2 = k.Ryhma(ku, QStringLiteral("G2"));
  TKoneTuplat t;
  // Entries are joined by tray, lead number and period. G1 and G2 fall into one entry although the
  // locked one is added between them, and adding G2 twice lists it once, so four additions leave
  // two entries.
  t.Add(QStringLiteral("A"), QStringLiteral("12"), QStringLiteral("1"), g1, MakeMurto(3, 2, true), QString());
  t.Add(g1, QStringLiteral("Lukittu"));
  t.Add(QStringLiteral("A"), QStringLiteral("12"), QStringLiteral("1"), g2, MakeMurto(3, 2, true), QString());
  t.Add(QStringLiteral("A"), QStringLiteral("12"), QStringLiteral("1"), g2, MakeMurto(3, 2, true), QString());
  ASSERT_EQ(t.Count(), 2);
  // Entries keep the order in which they were first added. The hours 3/2 are written as the mixed
  // number 1 1/2, and the period comes before the lead number, the reverse of the order in the
  // call.
  EXPECT_EQ(t.Get(0), QStringLiteral("\"A\";\"1\";\"12\";\"1 1/2\";\"G1, G2\""));
  EXPECT_EQ(t.Get(1), QStringLiteral("\"\";\"\";\"Lukittu\";\"0\";\"G1\""));
  // An index past the last entry gives an empty string instead of failing.
  EXPECT_EQ(t.Get(2), QString());
  // One group without info gives nothing.
  t.Add(QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("2"), g1, QString());
  EXPECT_EQ(t.Get(2), QString());
  t.Clear();
  EXPECT_EQ(t.Count(), 0);
}

// ---------------------------------------------------------------------------
// Checker over generated schools
// ---------------------------------------------------------------------------

struct Generoitu {
  // Declared first, so it is ready before the constructor body fills the vectors. These hold plain
  // pointers into this school and own nothing.
  Koulu k;
  std::vector<TOppilas*> Opp;
  std::vector<TKurssi*> Kurssit;
  std::vector<TPalkki*> Paat;

  // Builds the whole school from one seed, so a failing seed can be run again as it was with the
  // same standard library. Adding or moving a draw shifts every draw after it and thereby changes
  // the school of every seed.
  explicit Generoitu(unsigned Siemen) {
    std::mt19937 arpa(Siemen);
    auto luku = [&arpa](int a, int b) { return std::uniform_int_distribution<int>(a, b)(arpa); };
    std::vector<TRyhma*> luokat;
    for (int i = 1; i <= 6; ++i) luokat.push_back(k.Luokka(QStringLiteral("L%1").arg(i)));
    // Forty students to each of the six classes, dealt out by i % 6. The zero-padded numbers keep
    // the captions distinct, which the checker needs to find a student from a line.
    for (int i = 0; i < 240; ++i)
      Opp.push_back(k.Opp(QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')), luokat[static_cast<size_t>(i % 6)]));
    // Tray C is open only to L1 and L2, so students of the other four classes run into the class
    // filter whenever they choose a course placed there.
    k.Tarjotin(QStringLiteral("C"))->SetLuokkaHaku(QStringLiteral("L1*,L2*"));
    const QStringList tarjottimet = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // Per tray four slots; each slot a chain built from its groups.
    std::map<std::pair<int, int>, std::vector<TRyhma*>> paikat;
    for (int c = 0; c < 30; ++c) {
      TKurssi* ku = k.Kurssi(QStringLiteral("K%1").arg(c));
      Kurssit.push_back(ku);
      // A course stays in one tray, but each of its groups draws its own slot. Two of them may
      // land in the same one and become parallel groups.
      const int tarjotin = c % 3;
      const int ryhmia = luku(1, 3);
      for (int r = 0; r < ryhmia; ++r) {
        // One group in five has no maximum; the others get 6 to 16.
        TRyhma* g = k.Ryhma(ku, QStringLiteral("K%1.%2").arg(c).arg(r + 1), luku(0, 4) == 0 ? 0 : luku(6, 16));
        if (luku(0, 19) == 0) g->SetLukittu(true);
        // At most 6 members against a smallest maximum of 6: members alone may fill a group but
        // never exceed it, so the check against the maximum can fail only through proposals.
        const int jasenia = luku(0, 6);
        // Drawn with no regard to earlier draws, so a student may become a member of several
        // groups of one course or of one chain. The checker allows for both.
        for (int j = 0; j < jasenia; ++j) g->AddOppResurssi(Opp[static_cast<size_t>(luku(0, 239))]);
        paikat[{tarjotin, luku(1, 4)}].push_back(g);
      }
    }
    for (const auto& [paikka, ryhmat] : paikat) {
      TPalkki* edellinen = nullptr;
      for (TRyhma* g : ryhmat) {
        TPalkki* p = k.K->CreatePalkki(g);
        p->SetVvt(MakeMurto(2, 1, true));
        p->SetJakso(k.Jakso);
        if (edellinen) {
          edellinen->KetjuNext = p;
          p->KetjuPrev = edellinen;
        } else {
          p->SetTarjotin(k.Tarjotin(tarjottimet[paikka.first]));
          p->SetJohtoNumero(QString::number(paikka.second));
          // Only the heads are kept. A head carries the tray and the lead number, by which the
          // checker finds the chain a line speaks of.
          Paat.push_back(p);
        }
        edellinen = p;
      }
    }
    for (TOppilas* o : Opp) {
      // Two to five draws; the same course may come up twice, so a student can end up with fewer
      // different choices.
      const int valintoja = luku(2, 5);
      for (int v = 0; v < valintoja; ++v) Kurssit[static_cast<size_t>(luku(0, 29))]->AddOppValinta(o);
    }
    // Half of the members chose their course too.
    for (TKurssi* ku : Kurssit)
      for (int r = 0; r < ku->Ryhmat()->Count(); ++r) {
        auto* g = VakriOlioAs<TRyhma>(ku->Ryhmat(), r);
        for (int j = 0; j < g->OppResurssit()->Count(); ++j)
          if (luku(0, 1) == 0) ku->AddOppValinta(VakriOlioAs<TOppilas>(g->OppResurssit(), j));
      }
    k.Valmis();
  }
};

// Whether the student sits in the group's bar (members, named classes,
// proposals), as the model's own membership test tells.
bool Istuu(TPalkki* p, const TOppilas* o) {
  // OppilaanRyhma gives the student's groups one index at a time, and a null ends them. The loop
  // therefore needs no count.
  for (int i = 0;; ++i) {
    TRyhma* g = p->OppilaanRyhma(o, i, thVakriUser);
    if (!g) return false;
    if (g == p->Ryhma()) return true;
  }
}

// All groups of the chain in which the student sits, as the model lists them. Repeats are not
// removed here; a caller that counts different groups must do it.
std::vector<TRyhma*> KetjunRyhmat(TPalkki* Paa, const TOppilas* o) {
  std::vector<TRyhma*> r;
  for (int i = 0;; ++i) {
    TRyhma* g = Paa->OppilaanRyhma(o, i, thVakriUser);
    if (!g) return r;
    r.push_back(g);
  }
}

// Asks the bars first, which also covers classes named in the group, and then the member and
// proposal lists themselves, so a student is found even if no bar tells of him.
bool RyhmassaOppilas(TRyhma* g, const TOppilas* o) {
  for (int i = 0; i < g->Palkit()->Count(); ++i)
    if (Istuu(VakriOlioAs<TPalkki>(g->Palkit(), i), o)) return true;
  return g->OppilasExists(o) || g->SpekulointiResurssit()->IndexOf(const_cast<TOppilas*>(o)) >= 0;
}

// Does not work out one right answer. It checks properties that every correct result has, in both
// directions: each proposal obeys the rules, each choice left unplaced is explained by lines, and
// each line gives a reason that holds in the model.
TEST(RyhKone, CheckerOnGeneratedSchools) {
  for (unsigned siemen : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(siemen);
    Generoitu s(siemen);
    TRyhKone kone;
    kone.SetKoulu(s.k.K);
    kone.Run();

    // Lines by student.
    std::map<QString, const TOppilas*> nimella;
    for (const TOppilas* o : s.Opp) nimella[o->LongCaption()] = o;
    // One line taken apart: T the tray, P the period, M the lead number or the reason, W the
    // weekly hours, Ryhmat the captions of the groups.
    struct Kentat {
      QString T, P, M, W;
      QStringList Ryhmat;
    };
    std::map<const TOppilas*, std::vector<Kentat>> rivit;
    // Six captures after the fixed first field, the student being the first. A field may not hold
    // a quotation mark, or the line does not match and the test stops there.
    static const QRegularExpression malli(
        QStringLiteral("^\"Tupla\";\"([^\"]*)\";\"([^\"]*)\";\"([^\"]*)\";\"([^\"]*)\";\"([^\"]*)\";\"([^\"]*)\"$"));
    for (const QString& r : Rivit(kone)) {
      const QRegularExpressionMatch m = malli.match(r);
      ASSERT_TRUE(m.hasMatch()) << r.toStdString();
      ASSERT_TRUE(nimella.count(m.captured(1))) << r.toStdString();
      rivit[nimella[m.captured(1)]].push_back(
          {m.captured(2), m.captured(3), m.captured(4), m.captured(5), m.captured(6).split(QStringLiteral(", "))});
    }
    auto ryhmaNimella = [&](const QString& nimi) -> TRyhma* {
      for (TKurssi* ku : s.Kurssit)
        for (int i = 0; i < ku->Ryhmat()->Count(); ++i)
          if (VakriOlioAs<TRyhma>(ku->Ryhmat(), i)->Caption() == nimi) return VakriOlioAs<TRyhma>(ku->Ryhmat(), i);
      return nullptr;
    };
    // Tray and lead number together point to one chain, because the generator made a single chain
    // for each slot of a tray.
    auto ketju = [&](const QString& t, const QString& nro) -> TPalkki* {
      for (TPalkki* h : s.Paat)
        if (h->Tarjotin()->Nimi() == t && h->JohtoNumero() == nro) return h;
      return nullptr;
    };
    // Takes the head of a chain, since the tray hangs on the head, and a student with a class;
    // every generated student has one.
    auto piilossa = [](TPalkki* Paa, const TOppilas* o) {
      return !Paa->Tarjotin()->NakyyLuokalle(o->MainRyhma()->Caption(), QStringLiteral("#NONE#"));
    };
    auto paat = [](TRyhma* g) {
      std::vector<TPalkki*> l;
      for (int i = 0; i < g->Palkit()->Count(); ++i) l.push_back(VakriOlioAs<TPalkki>(g->Palkit(), i)->FirstPalkki());
      return l;
    };

    // Proposals: only to choosers without a group of the course, one group
    // per course, within the maximum, never locked, never hidden, alone in
    // each of the group's chains.
    for (TKurssi* ku : s.Kurssit) {
      for (int i = 0; i < ku->Ryhmat()->Count(); ++i) {
        auto* g = VakriOlioAs<TRyhma>(ku->Ryhmat(), i);
        const int ehd = g->SpekulointiResurssit()->Count();
        if (ehd == 0) continue;
        EXPECT_FALSE(g->Lukittu()) << g->Caption().toStdString();
        // The same count is held to at most the maximum here and to at least the maximum for a
        // line saying full. A group with proposals that is reported full is therefore exactly at
        // its maximum.
        if (g->MaxOppLkm() > 0) {
          EXPECT_LE(g->OppCount(true), g->MaxOppLkm()) << g->Caption().toStdString();
        }
        for (int j = 0; j < ehd; ++j) {
          auto* o = static_cast<TOppilas*>(VakriOlio(g->SpekulointiResurssit()->Items(j)));
          EXPECT_GE(ku->Valinnat()->IndexOf(o), 0);
          EXPECT_FALSE(g->OppilasExists(o));
          for (TPalkki* h : paat(g)) {
            EXPECT_FALSE(piilossa(h, o));
            // The one group found is the proposal itself. A second would mean that the student was
            // proposed into a slot where he already sat.
            const std::vector<TRyhma*> siella = KetjunRyhmat(h, o);
            EXPECT_EQ(siella.size(), 1u) << g->Caption().toStdString();
          }
        }
      }
      for (TOppilas* o : s.Opp) {
        int ryhmia = 0;
        // Adds a truth value for each group, so the sum is the number of groups of the course the
        // student is in by any road.
        for (int i = 0; i < ku->Ryhmat()->Count(); ++i) ryhmia += RyhmassaOppilas(VakriOlioAs<TRyhma>(ku->Ryhmat(), i), o);
        const bool valitsi = ku->Valinnat()->IndexOf(o) >= 0;
        bool jasen = false;
        for (int i = 0; i < ku->Ryhmat()->Count(); ++i) jasen = jasen || VakriOlioAs<TRyhma>(ku->Ryhmat(), i)->OppilasExists(o);
        // Proposals never add a second group of a course, and a member of
        // a group of the course is proposed none.
        if (!jasen) {
          EXPECT_LE(ryhmia, 1) << o->Caption().toStdString();
        } else {
          for (int i = 0; i < ku->Ryhmat()->Count(); ++i)
            EXPECT_LT(VakriOlioAs<TRyhma>(ku->Ryhmat(), i)->SpekulointiResurssit()->IndexOf(o), 0)
                << o->Caption().toStdString();
        }
        // An unplaced choice: every group blocked, each one reported. Of
        // the bars refused by the class filter only the first of equal
        // captions is, so one such line for the course will do.
        if (!valitsi || ryhmia > 0) continue;
        bool luokkahakuRivi = false;
        // Looking up a student without lines adds an empty list to the map; the later loops over
        // the lines simply find nothing in it.
        for (const Kentat& r : rivit[o])
          for (int i = 0; i < ku->Ryhmat()->Count(); ++i)
            luokkahakuRivi = luokkahakuRivi || (r.M.endsWith(QStringLiteral("(luokkahaku)")) &&
                                                r.Ryhmat.contains(VakriOlioAs<TRyhma>(ku->Ryhmat(), i)->Caption()));
        for (int i = 0; i < ku->Ryhmat()->Count(); ++i) {
          TRyhma* g = VakriOlioAs<TRyhma>(ku->Ryhmat(), i);
          bool mainittu = false;
          for (const Kentat& r : rivit[o]) mainittu = mainittu || r.Ryhmat.contains(g->Caption());
          bool piilotettu = false;
          for (TPalkki* h : paat(g)) piilotettu = piilotettu || piilossa(h, o);
          // A group passes if some line of the student names it. Otherwise it must be hidden from
          // him, and a class filter line must exist for some group of the same course.
          EXPECT_TRUE(mainittu || (piilotettu && luokkahakuRivi))
              << o->Caption().toStdString() << " " << g->Caption().toStdString();
        }
      }
    }

    // Every line names a reason that holds.
    for (const auto& [o, lista] : rivit) {
      for (const Kentat& r : lista) {
        SCOPED_TRACE((o->Caption() + QLatin1Char(' ') + r.M + QLatin1Char(' ') + r.Ryhmat.join(QLatin1Char('/'))).toStdString());
        std::vector<TRyhma*> ryhmat;
        for (const QString& n : r.Ryhmat) {
          ryhmat.push_back(ryhmaNimella(n));
          ASSERT_NE(ryhmat.back(), nullptr);
        }
        // The field M tells the kind of line: a fixed reason, a text ending in the class filter
        // mark, or else the lead number of a chain.
        if (r.M == QStringLiteral("Lukittu")) {
          for (TRyhma* g : ryhmat) EXPECT_TRUE(g->Lukittu());
        } else if (r.M == QStringLiteral("Täynnä")) {
          for (TRyhma* g : ryhmat) EXPECT_GE(g->OppCount(true), g->MaxOppLkm());
        } else if (r.M.endsWith(QStringLiteral("(luokkahaku)"))) {
          for (TRyhma* g : ryhmat) {
            bool estetty = false;
            // The group may have bars in several chains; the one that is hidden must be in the
            // tray the line names.
            for (TPalkki* h : paat(g)) estetty = estetty || (h->Tarjotin()->Nimi() == r.T && piilossa(h, o));
            EXPECT_TRUE(estetty);
          }
        } else {
          TPalkki* h = ketju(r.T, r.M);
          ASSERT_NE(h, nullptr);
          EXPECT_GE(ryhmat.size(), 2u);
          const std::vector<TRyhma*> siella = KetjunRyhmat(h, o);
          for (TRyhma* g : ryhmat) {
            bool ketjussa = false;
            for (TPalkki* p : paat(g)) ketjussa = ketjussa || p == h;
            EXPECT_TRUE(ketjussa);
          }
          // A refused group is named in the line though the student does not sit in it, so for 0
          // hours only some group of the chain is asked for. For 2 hours, the length of every
          // generated bar, he must sit in each group named.
          if (r.W == QStringLiteral("0")) {
            // An overlap: the student sits in one of the groups.
            EXPECT_FALSE(siella.empty());
          } else {
            EXPECT_EQ(r.W, QStringLiteral("2"));
            for (TRyhma* g : ryhmat) EXPECT_NE(std::find(siella.begin(), siella.end(), g), siella.end());
          }
        }
      }
    }
    // A student in two groups of one tray chain has that chain's line.
    for (const TOppilas* o : s.Opp)
      for (TPalkki* h : s.Paat) {
        std::vector<TRyhma*> siella = KetjunRyhmat(h, o);
        std::sort(siella.begin(), siella.end());
        // Repeats are dropped first, so that one group listed twice does not pass for a double
        // membership.
        siella.erase(std::unique(siella.begin(), siella.end()), siella.end());
        if (siella.size() < 2) continue;
        bool loytyi = false;
        // Only a line with the bar's hours counts; a line with 0 hours for the same chain tells of
        // a refused choice, not of the double membership.
        for (const Kentat& r : rivit[o]) loytyi = loytyi || (r.T == h->Tarjotin()->Nimi() && r.M == h->JohtoNumero() && r.W == QStringLiteral("2"));
        EXPECT_TRUE(loytyi) << o->Caption().toStdString() << " " << h->JohtoNumero().toStdString();
      }

    // The same model gives the same run.
    const QStringList rivit1 = Rivit(kone);
    std::vector<QStringList> ehdotukset1;
    for (TKurssi* ku : s.Kurssit)
      for (int i = 0; i < ku->Ryhmat()->Count(); ++i) ehdotukset1.push_back(Ehdotukset(VakriOlioAs<TRyhma>(ku->Ryhmat(), i)));
    // Run over its own earlier proposals. Lines and proposals must come out equal to the last one,
    // their order included.
    kone.Run();
    EXPECT_EQ(Rivit(kone), rivit1);
    std::vector<QStringList> ehdotukset2;
    for (TKurssi* ku : s.Kurssit)
      for (int i = 0; i < ku->Ryhmat()->Count(); ++i) ehdotukset2.push_back(Ehdotukset(VakriOlioAs<TRyhma>(ku->Ryhmat(), i)));
    EXPECT_EQ(ehdotukset1, ehdotukset2);
  }
}

// ---------------------------------------------------------------------------
// Saving against the fake timetabling server
// ---------------------------------------------------------------------------

constexpr uint32_t KouluId = 4021;
using fakeserver::Le16;
using fakeserver::Le32;

class RyhKoneTallennus : public ::testing::Test {
 protected:
  void SetUp() override {
    // The timeout belongs to the connection class and not to one connection, so the old value is
    // kept and put back for the tests that come after.
    FVanhaAika = TVakriConnectionBase::RequestTimeoutMs();
    TVakriConnectionBase::SetRequestTimeoutMs(30000);
    // User and school are in place before the server starts and the client logs in. The global
    // session and timer are exchanged last, once the login has succeeded.
    FServer.AddUser(QStringLiteral("opettaja"), QString());
    FServer.AddSchool(KouluId, QStringLiteral("Lukio"));
    FServer.StartTcp();
    ASSERT_EQ(FTalk.Connect(QStringLiteral("127.0.0.1"), FServer.TcpPort(), pTCP), csOk);
    ASSERT_TRUE(FTalk.Login(QStringLiteral("opettaja"), QStringLiteral("F"), QString()));
    FVanhaTalk = SetVakriTalk(&FTalk);
    FVanhaAjastin = SetVakriUpdateTimer(&FAjastin);
  }
  void TearDown() override {
    // The globals are put back before the client and the timer die with the fixture, or they would
    // be left pointing at dead objects. The client disconnects before the server stops.
    SetVakriUpdateTimer(FVanhaAjastin);
    SetVakriTalk(FVanhaTalk);
    FTalk.Disconnect();
    FServer.Stop();
    TVakriConnectionBase::SetRequestTimeoutMs(FVanhaAika);
  }

  TFakeVakriServer FServer;
  TVakriKoulutManagerClient FTalk;
  TVakriUpdateTimer FAjastin;
  TVakriKoulutManagerClient* FVanhaTalk = nullptr;
  TVakriUpdateTimer* FVanhaAjastin = nullptr;
  int32_t FVanhaAika = 0;
};

TEST_F(RyhKoneTallennus, ProposalsGoAsGroupSelectionsWhileTheTimerIsSilent) {
  Koulu k;
  // The same school number as on the server; it is expected in every request below.
  k.K->SetKouluId(KouluId);
  TOppilas* a = k.Opp(QStringLiteral("A"));
  TOppilas* b = k.Opp(QStringLiteral("B"));
  TKurssi* x = k.Kurssi(QStringLiteral("X"), {a, b});
  TKurssi* y = k.Kurssi(QStringLiteral("Y"), {a});
  TRyhma* x1 = k.Ryhma(x, QStringLiteral("X1"));
  TRyhma* y1 = k.Ryhma(y, QStringLiteral("Y1"));
  TKurssi* oj = k.Kurssi(QStringLiteral("OJ"), {b});
  TRyhma* oj1 = k.Ryhma(oj, QStringLiteral("OJ1"));
  // Marks the tray before OJ1's chain goes into it. B chose OJ and the group is neither full nor
  // locked, so the kind of tray is what keeps the proposal away.
  k.Tarjotin(QStringLiteral("M"))->SetOpintojaksoTarjotin(true);
  k.Ketju(QStringLiteral("A"), QStringLiteral("1"), {x1});
  k.Ketju(QStringLiteral("A"), QStringLiteral("2"), {y1});
  k.Ketju(QStringLiteral("M"), QStringLiteral("1"), {oj1});
  k.Valmis();
  TRyhKone kone;
  kone.SetKoulu(k.K);
  kone.Run();
  // A and B both get X1. The chains are in different slots, so A can also take Y1.
  ASSERT_EQ(x1->SpekulointiResurssit()->Count(), 2);
  ASSERT_EQ(y1->SpekulointiResurssit()->Count(), 1);
  // The study-module group takes no proposal.
  EXPECT_EQ(oj1->SpekulointiResurssit()->Count(), 0);

  // Atomic, so that the server's handler may count on another thread than the one the test runs
  // on.
  std::atomic<int> hiljaa{0};
  std::atomic<int> pyyntoja{0};
  FServer.SetHandler("RVA+", [&](const TFakeVakriRequest&, TFakeVakriServer&) {
    ++pyyntoja;
    if (FAjastin.SilentMode()) ++hiljaa;
    return TFakeVakriReply::Of("ok");
  });
  // Without a list, all groups with proposals are saved.
  EXPECT_TRUE(kone.SaveValinnat(nullptr));
  EXPECT_FALSE(FAjastin.SilentMode());
  // Equal counts mean that each request came while the timer was silent. That would also hold for
  // no requests at all, which the size check below rules out.
  EXPECT_EQ(hiljaa.load(), pyyntoja.load());
  const std::vector<TFakeVakriRequest> r = FServer.RequestsFor("RVA+");
  ASSERT_EQ(r.size(), 2u);
  // Each group with its proposals; every request but the last says more follow.
  auto ids = [](const TRyhma* g) {
    QByteArray b;
    for (int i = 0; i < g->SpekulointiResurssit()->Count(); ++i) b += Le32(VakriOlio(g->SpekulointiResurssit()->Items(i))->Idx());
    return b;
  };
  std::vector<const TRyhma*> jarjestys;
  for (const TFakeVakriRequest& q : r) {
    EXPECT_EQ(q.SchoolId, KouluId);
    // The order in which the groups are sent is left open, so each request is matched to its group
    // by the number in its first four bytes.
    jarjestys.push_back(q.Payload.left(4) == Le32(x1->Idx()) ? x1 : y1);
  }
  ASSERT_NE(jarjestys[0], jarjestys[1]);
  for (size_t i = 0; i < r.size(); ++i) {
    const QByteArray lista = ids(jarjestys[i]);
    // The length field counts bytes, not students: the two students of X1 give 8 and the one of Y1
    // gives 4. After the list come four zero bytes, then 4 if another request follows or 0 in the
    // last one.
    EXPECT_EQ(testsupport::Hex(r[i].Payload),
              testsupport::Hex(Le32(jarjestys[i]->Idx()) + Le16(static_cast<int>(lista.size())) + lista + Le32(0) +
                               Le16(i + 1 < r.size() ? 4 : 0)));
  }

  // Bars stand for their groups; a refusal makes the result false; the
  // study-module group is never sent.
  FServer.ClearRequests();
  FServer.SetReply("RVA+", "virhe");
  TSafeTList palkit;
  // The list mixes kinds on purpose: a bar, which must lead to its group Y1, and the group OJ1
  // itself, which must be left out even when asked for by name.
  palkit.Add(VakriItem(VakriOlioAs<TPalkki>(y1->Palkit(), 0)));
  palkit.Add(VakriItem(oj1));
  EXPECT_FALSE(kone.SaveValinnat(&palkit));
  const std::vector<TFakeVakriRequest> r2 = FServer.RequestsFor("RVA+");
  ASSERT_EQ(r2.size(), 1u);
  EXPECT_EQ(r2[0].Payload.left(4), Le32(y1->Idx()));
  EXPECT_EQ(r2[0].Payload.right(2), Le16(4));
  // The silence must end after a refusal too, not only after a save that went well.
  EXPECT_FALSE(FAjastin.SilentMode());
}

TEST(RyhKone, SavingWithoutSessionSendsNothing) {
  // The session is a global shared by all tests of the program, so the old one is put back at the
  // end.
  TVakriKoulutManagerClient* vanha = SetVakriTalk(nullptr);
  Koulu k;
  TRyhKone kone;
  kone.SetKoulu(k.K);
  EXPECT_FALSE(kone.SaveValinnat(nullptr));
  SetVakriTalk(vanha);
}

}  // namespace vakriryhmittelykonetest
