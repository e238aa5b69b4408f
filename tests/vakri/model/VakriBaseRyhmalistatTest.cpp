/*
 * Builds a small school in memory and checks how it finds groups, tray bars, default trays and
 * shared resources, and how it numbers bars within a tray. The fixture creates periods, courses,
 * classes, teachers and students, and its helpers add groups and bars to that same school. The
 * group and tray-bar queries run after HandleChanges, which follows the setup edits. Results whose
 * order is not part of the expectation are sorted by pointer before they are compared, so those
 * tests check membership only.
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

// The raw pointers below refer to objects made through K and are never deleted one by one.
// GoogleTest builds a new fixture for each test, so edits in one test do not reach another.
struct RylKoulu : public ::testing::Test {
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 100;
  int32_t Maanantai = 0;
  TJaksoJarj* JJ = nullptr;
  TJakso* Syksy = nullptr;
  TJakso* Kevat = nullptr;
  TKurssi* Ku7 = nullptr;  // grade 7
  TKurssi* Ku = nullptr;   // no grade
  TLuokka* L7A = nullptr;
  TLuokka* L7B = nullptr;
  TLuokka* L8A = nullptr;
  std::vector<TResurssi*> Ope;
  std::vector<TResurssi*> Opp;

  RylKoulu() {
    K->SetIdx(1);
    // Hands out consecutive numbers from 100, so they are nonzero. TrayBarsOfAStudent relies on
    // that, because there 0 means no student and a negated number means the student is left out.
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
    Maanantai = static_cast<int32_t>(EncodeDate(2026, 8, 10));
    JJ = K->CreateJaksoJarj(QStringLiteral("Jaksot"));
    // Both periods span 69 days from first to last date and start on the same weekday. The second
    // starts 140 days after the first, so they share no dates.
    Syksy = K->CreateJakso(JJ, QStringLiteral("1"), Maanantai, Maanantai + 69);
    Kevat = K->CreateJakso(JJ, QStringLiteral("2"), Maanantai + 140, Maanantai + 209);
    Ku7 = K->CreateKurssi(1, QStringLiteral("MA7"), QStringLiteral("Matikka 7"), QStringLiteral("MA7"));
    Ku7->SetLkAste(QStringLiteral("7"));
    Ku = K->CreateKurssi(2, QStringLiteral("KU"), QStringLiteral("Kuvis"), QStringLiteral("KU"));
    L7A = Luokka("7A", "7");
    L7B = Luokka("7B", "7");
    L8A = Luokka("8A", "8");
    for (int i = 0; i < 2; ++i)
      Ope.push_back(K->CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("OPE%1").arg(i),
                                      QStringLiteral("Ope%1").arg(i), {}, {}, {}, {}, {}));
    // Students 0-1 in 7A, 2-3 in 7B, 4-5 in 8A.
    TLuokka* luokat[] = {L7A, L7A, L7B, L7B, L8A, L8A};
    for (int i = 0; i < 6; ++i) {
      Opp.push_back(K->CreateResurssi(vakrityyppi::Oppilas, 0, QStringLiteral("S%1").arg(i),
                                      QStringLiteral("Opp%1").arg(i), {}, {}, {}, {}, {}));
      // Membership is recorded on both sides: the student knows its main class, and the class
      // lists the student. Class searches in the tests go through these links.
      Opp.back()->SetMainRyhma(luokat[i]);
      luokat[i]->AddOppResurssi(Opp.back());
    }
    K->HandleChanges();
  }
  ~RylKoulu() override { delete K; }

  TLuokka* Luokka(const char* Nimi, const char* Aste) {
    auto* l = static_cast<TLuokka*>(K->CreateRyhma(vakrityyppi::Luokka, nullptr, QString::fromLatin1(Nimi), {}));
    l->SetLkAste(QString::fromLatin1(Aste));
    return l;
  }
  // Oppilaat holds indexes into Opp, 0 to 5, and they are not range checked. An empty list gives a
  // group without students, which several tests need.
  TRyhma* Ryhma(const QString& Nimi, TKurssi* Kurssi, std::initializer_list<int> Oppilaat) {
    TRyhma* g = K->CreateRyhma(vakrityyppi::Ryhma, Kurssi, Nimi, QString());
    for (int i : Oppilaat) g->AddOppResurssi(Opp[static_cast<size_t>(i)]);
    return g;
  }
  // A null j leaves the bar without a period. Opet holds indexes into Ope, where only 0 and 1
  // exist. The bar gets no day or dates here, so it starts out unplaced.
  TPalkki* Palkki(TRyhma* g, TJakso* j, std::initializer_list<int> Opet = {}) {
    TPalkki* p = K->CreatePalkki(g);
    p->SetJakso(j);
    for (int i : Opet) p->AddResurssi(Ope[static_cast<size_t>(i)]);
    return p;
  }
  // Takes its argument by value, so the caller's list keeps its order and a const list can be
  // passed.
  static std::vector<TRyhma*> S(std::vector<TRyhma*> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
};

TEST_F(RylKoulu, GroupsOfStudentsClassesAndResources) {
  TRyhma* a = Ryhma("A", Ku7, {0, 2});   // students of 7A and 7B
  TRyhma* b = Ryhma("B", Ku, {4});       // a student of 8A
  TRyhma* c = Ryhma("C", Ku7, {4, 5});   // grade-7 course, only 8A students
  TRyhma* tyhja = Ryhma("T", Ku7, {});
  TRyhma* nimetty = Ryhma("N", Ku, {});
  // The group has no students of its own and is tied to 7B only by name. That is why it turns up
  // for student 2, who is in 7B, and for the 7B search.
  nimetty->AddNimettyRyhma(L7B, false);
  TRyhma* kevaalla = Ryhma("K", Ku, {1});
  Palkki(a, Syksy, {0});
  Palkki(b, Syksy, {1});
  Palkki(c, Syksy);
  Palkki(tyhja, Syksy);
  Palkki(nimetty, Syksy);
  Palkki(kevaalla, Kevat, {0});
  K->HandleChanges();
  // One search and its expected groups. A null Jakso lifts the period limit, so teacher 0 then
  // finds both the autumn group A and the spring group K. Tyhjat also admits student-less groups
  // that suit the class: T comes up for 7A but not for 8A, since its course is for grade 7.
  // VainLkAste goes by the course's grade instead of the students, which brings in C although it
  // has only 8A students.
  struct Tapaus {
    const char* Nimi;
    std::vector<TVakriBaseClass*> Haettavat;
    TJakso* Jakso;
    bool Tyhjat, VainLkAste;
    std::vector<TRyhma*> Odotettu;
  } tapaukset[] = {
      {"nobody: every group of the period", {nullptr}, Syksy, false, false, {a, b, c, tyhja, nimetty}},
      {"nobody, empty groups asked for", {nullptr}, Syksy, true, false, {a, b, c, tyhja, nimetty}},
      {"a student", {Opp[2]}, nullptr, false, false, {a, nimetty}},
      {"a teacher on the bars of the period", {Ope[0]}, Syksy, false, false, {a}},
      {"a teacher without period", {Ope[0]}, nullptr, false, false, {a, kevaalla}},
      {"a class through its students", {L7A}, nullptr, false, false, {a, kevaalla}},
      // Named classes decide for a group that has them.
      {"a named class", {L7B}, Syksy, false, false, {a, nimetty}},
      // The course's grade level finds the group without any 7A student.
      {"grade level", {L7A}, Syksy, false, true, {a, c, tyhja}},
      {"empty group of the grade", {L7A}, Syksy, true, false, {a, tyhja}},
      {"empty group of another grade", {L8A}, Syksy, true, false, {b, c}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TSafeTList h;
    // The "nobody" cases hold a single null, so the search list then has one null entry rather
    // than being empty.
    for (TVakriBaseClass* o : t.Haettavat) h.Add(VakriItem(o));
    TSafeTList l;
    K->GetRyhmat(&h, &l, t.Jakso, t.Tyhjat, t.VainLkAste);
    std::vector<TRyhma*> v;
    for (int i = 0; i < l.Count(); ++i) v.push_back(VakriOlioAs<TRyhma>(&l, i));
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, S(t.Odotettu));
  }
}

// Whether a bar counts as placed is decided for its whole chain. Teacher 1 sits only on the second
// bar, which gets no day itself, yet group B is found. Group C has student 0 too, but its bar is
// unplaced and stays out.
TEST_F(RylKoulu, GroupsOfThePlacedBarsOfAResource) {
  TRyhma* a = Ryhma("A", Ku, {0});
  TRyhma* b = Ryhma("B", Ku, {1});
  TRyhma* c = Ryhma("C", Ku, {0});
  TPalkki* pa = Palkki(a, Syksy, {0});
  TPalkki* pb = Palkki(b, Syksy, {1});
  // A chain is linked in both directions by hand. The day and dates are then set on the head only.
  pa->KetjuNext = pb;
  pb->KetjuPrev = pa;
  pa->SetPaiva(1);
  pa->Paivat = Syksy->VkoPaivat()[0];
  Palkki(c, Syksy, {0});  // unplaced
  K->HandleChanges();
  TSafeTList l;
  K->GetResRyhmat(Opp[0], &l);
  ASSERT_EQ(l.Count(), 1);
  EXPECT_EQ(l.Items(0), VakriItem(a));
  TSafeTList l2;
  K->GetResRyhmat(Ope[1], &l2);
  ASSERT_EQ(l2.Count(), 1);
  EXPECT_EQ(l2.Items(0), VakriItem(b));
}

// Existing numbers are kept where possible, and the rest continue above the highest. From 1, 3,
// blank and 3, the first two stay, and the blank and the second 3 become 4 and 5. The gap at 2 is
// not filled.
TEST_F(RylKoulu, RenumberingKeepsLeadNumbersDense) {
  TTarjotin* t = K->CreateTarjotin(QStringLiteral("T"));
  t->SetJakso(Syksy);
  std::vector<TPalkki*> p;
  for (const char* nro : {"1", "3", "", "3"}) {
    TPalkki* b = Palkki(Ryhma(QStringLiteral("R%1").arg(p.size()), Ku, {}), Syksy);
    b->SetVvt(MakeMurto(2, 1, true));
    b->SetTarjotin(t);
    b->SetJohtoNumero(QString::fromLatin1(nro));
    p.push_back(b);
  }
  TPalkki* muuVvt = Palkki(Ryhma("X", Ku, {}), Syksy);
  muuVvt->SetVvt(MakeMurto(1, 1, true));
  muuVvt->SetTarjotin(t);
  K->HandleChanges();
  K->UudelleenJarjestaTarjotinPalkit(t, nullptr);
  EXPECT_EQ(p[0]->JohtoNumero(), QStringLiteral("1"));
  EXPECT_EQ(p[1]->JohtoNumero(), QStringLiteral("3"));
  // Which of the two bars gets 4 and which gets 5 is left open, so the numbers are sorted before
  // comparing.
  QStringList muut{p[2]->JohtoNumero(), p[3]->JohtoNumero()};
  muut.sort();
  EXPECT_EQ(muut, (QStringList{"4", "5"}));
  // Hours of their own make a run of their own, numbered from 1.
  EXPECT_EQ(muuVvt->JohtoNumero(), QStringLiteral("1"));
}

// The second argument names the bar that must give way when numbers collide. Both bars start as 2;
// the old one keeps it and the new one moves to 3.
TEST_F(RylKoulu, NewBarTakesTheNextNumberInsteadOfTheOldOne) {
  TTarjotin* t = K->CreateTarjotin(QStringLiteral("T"));
  TPalkki* vanha = Palkki(Ryhma("A", Ku, {}), nullptr);
  TPalkki* uusi = Palkki(Ryhma("B", Ku, {}), nullptr);
  for (TPalkki* b : {vanha, uusi}) {
    b->SetVvt(MakeMurto(2, 1, true));
    b->SetTarjotin(t);
    b->SetJohtoNumero(QStringLiteral("2"));
  }
  K->HandleChanges();
  K->UudelleenJarjestaTarjotinPalkit(t, uusi);
  EXPECT_EQ(vanha->JohtoNumero(), QStringLiteral("2"));
  EXPECT_EQ(uusi->JohtoNumero(), QStringLiteral("3"));
}

TEST_F(RylKoulu, TrayBarsOfAStudent) {
  TTarjotin* t = K->CreateTarjotin(QStringLiteral("T"));
  TTarjotin* t2 = K->CreateTarjotin(QStringLiteral("T2"));
  TRyhma* a = Ryhma("A", Ku, {0, 1});
  TRyhma* b = Ryhma("B", Ku, {1});
  TPalkki* pa = Palkki(a, nullptr);
  TPalkki* pa2 = Palkki(b, nullptr);
  pa->KetjuNext = pa2;
  pa2->KetjuPrev = pa;
  TPalkki* pb = Palkki(Ryhma("C", Ku, {2}), nullptr);
  TPalkki* toisessa = Palkki(Ryhma("D", Ku, {1}), nullptr);
  // The tray is set on the head only. The second bar of the chain never appears in the results,
  // which hold one entry per chain.
  pa->SetTarjotin(t);
  pb->SetTarjotin(t);
  toisessa->SetTarjotin(t2);
  K->HandleChanges();
  TSafeTList vainT;
  vainT.Add(VakriItem(t));
  // Idx 0 returns the chains whoever is on them, a positive number those with that student, and a
  // negative number those without. Min is the least number of the chain's groups the student must
  // be in. A null tray list searches all trays. The items are copied out before the returned list
  // is freed at the end of the call.
  auto hae = [&](TSafeTList* Tarjottimet, int32_t Idx, int32_t Min) {
    std::unique_ptr<TSafeTList> l = K->GetTarjotinPalkit(Tarjottimet, Idx, Min);
    std::vector<void*> v;
    for (int i = 0; i < l->Count(); ++i) v.push_back(l->Items(i));
    std::sort(v.begin(), v.end());
    return v;
  };
  auto s = [](std::initializer_list<TPalkki*> l) {
    std::vector<void*> v;
    for (TPalkki* p : l) v.push_back(VakriItem(p));
    std::sort(v.begin(), v.end());
    return v;
  };
  // The cast to a signed type comes before the minus sign below; negating an unsigned number would
  // wrap round instead of giving a negative one.
  const auto i0 = static_cast<int32_t>(Opp[0]->Idx());
  const auto i1 = static_cast<int32_t>(Opp[1]->Idx());
  EXPECT_EQ(hae(&vainT, 0, 0), s({pa, pb}));
  EXPECT_EQ(hae(nullptr, 0, 0), s({pa, pb, toisessa}));
  EXPECT_EQ(hae(&vainT, i0, 0), s({pa}));
  EXPECT_EQ(hae(&vainT, -i0, 0), s({pb}));
  // Student 1 is in two groups of the first chain, student 0 in one.
  EXPECT_EQ(hae(&vainT, i1, 2), s({pa}));
  EXPECT_EQ(hae(&vainT, i0, 2), s({}));
  // Student 1 is in the first chain and in group D on the other tray, so only the bar of group C
  // is left.
  EXPECT_EQ(hae(nullptr, -i1, 0), s({pb}));
}

// The default tray is the one whose class filter equals that of the tray being replaced, and
// otherwise the period's first tray, here also the one without a filter. A period without trays
// gives null.
TEST_F(RylKoulu, DefaultTrayOfAPeriod) {
  EXPECT_EQ(K->GetJaksonDefaultTarjotin(Kevat, nullptr), nullptr);
  TTarjotin* s1 = K->CreateTarjotin(QStringLiteral("S1"));
  TTarjotin* s2 = K->CreateTarjotin(QStringLiteral("S2"));
  TTarjotin* k1 = K->CreateTarjotin(QStringLiteral("K1"));
  TTarjotin* k2 = K->CreateTarjotin(QStringLiteral("K2"));
  s1->SetJakso(Syksy);
  s2->SetJakso(Syksy);
  k1->SetJakso(Kevat);
  k2->SetJakso(Kevat);
  // The spaces are deliberate: this filter must still match "7*" on the spring tray, so
  // surrounding blanks do not count in the comparison.
  s2->SetLuokkaHaku(QStringLiteral(" 7* "));
  k2->SetLuokkaHaku(QStringLiteral("7*"));
  EXPECT_EQ(K->GetJaksonDefaultTarjotin(Kevat, nullptr), k1);
  EXPECT_EQ(K->GetJaksonDefaultTarjotin(Kevat, s2), k2);
  EXPECT_EQ(K->GetJaksonDefaultTarjotin(Kevat, s1), k1);
  // No spring tray has this filter, so the search falls back to k1 rather than returning null.
  s1->SetLuokkaHaku(QStringLiteral("9*"));
  EXPECT_EQ(K->GetJaksonDefaultTarjotin(Kevat, s1), k1);
}

// AddTarjotin checks the tray against the bar's period, while the SetTarjotin calls in the setup
// put a bar on a tray directly. The spring bar is offered the autumn tray and lands on the spring
// tray with the same filter.
TEST_F(RylKoulu, TrayOfAnotherPeriodGivesWayToThePeriodsDefaultTray) {
  TTarjotin* syksy = K->CreateTarjotin(QStringLiteral("S"));
  syksy->SetJakso(Syksy);
  syksy->SetLuokkaHaku(QStringLiteral("7*"));
  TTarjotin* kevat = K->CreateTarjotin(QStringLiteral("K"));
  kevat->SetJakso(Kevat);
  kevat->SetLuokkaHaku(QStringLiteral("7*"));
  TPalkki* olemassa = Palkki(Ryhma("A", Ku, {}), Kevat);
  olemassa->SetVvt(MakeMurto(2, 1, true));
  olemassa->SetTarjotin(kevat);
  olemassa->SetJohtoNumero(QStringLiteral("1"));
  TPalkki* p = Palkki(Ryhma("B", Ku, {}), Kevat);
  p->SetVvt(MakeMurto(2, 1, true));
  K->HandleChanges();
  p->AddTarjotin(syksy, false);
  EXPECT_EQ(p->Tarjotin(), kevat);
  // The number is given as part of AddTarjotin, with no separate renumbering. The bar already
  // there has 1 and the same hours, so this one gets 2.
  EXPECT_EQ(p->JohtoNumero(), QStringLiteral("2"));
  TPalkki* q = Palkki(Ryhma("C", Ku, {}), Syksy);
  q->AddTarjotin(syksy, false);
  EXPECT_EQ(q->Tarjotin(), syksy);
  q->AddTarjotin(nullptr, false);
  EXPECT_EQ(q->Tarjotin(), nullptr);
}

// A bar is open to a class through its students, its course grade or the tray's class filter. With
// VainLkAste set, a course without a grade no longer qualifies by itself: bar C drops out for 7A,
// but bar A stays because a 7A student is on it.
TEST_F(RylKoulu, TrayBarsAClassMayChoose) {
  TTarjotin* vapaa = K->CreateTarjotin(QStringLiteral("V"));
  TTarjotin* rajattu = K->CreateTarjotin(QStringLiteral("R"));
  rajattu->SetLuokkaHaku(QStringLiteral("8*"));
  auto tarjottimeen = [&](TRyhma* g, TTarjotin* t) {
    TPalkki* p = Palkki(g, Syksy);
    p->SetVvt(MakeMurto(2, 1, true));
    p->SetTarjotin(t);
    return p;
  };
  TPalkki* omat = tarjottimeen(Ryhma("A", Ku, {0}), rajattu);       // a 7A student on it
  TPalkki* seitsemas = tarjottimeen(Ryhma("B", Ku7, {4}), vapaa);  // grade-7 course
  TPalkki* kaikille = tarjottimeen(Ryhma("C", Ku, {4}), vapaa);     // no grade
  TKurssi* ku8 = K->CreateKurssi(3, QStringLiteral("MA8"), QStringLiteral("Matikka 8"), QStringLiteral("MA8"));
  ku8->SetLkAste(QStringLiteral("8"));
  TPalkki* kasille = tarjottimeen(Ryhma("D", ku8, {}), rajattu);    // 8th graders only
  TPalkki* ilmanTunteja = tarjottimeen(Ryhma("E", Ku, {}), vapaa);
  // Replaces the hours the helper has just set. A bar with zero hours is not offered, so this one
  // is missing from each expected list although its tray is open to all.
  ilmanTunteja->SetVvt(MurtoZero());
  K->HandleChanges();
  auto hae = [&](TLuokka* lk, bool VainLkAste) {
    TSafeTList h;
    h.Add(VakriItem(lk));
    std::unique_ptr<TSafeTList> l = K->GetOppilaanValittavat(&h, Syksy, VainLkAste);
    std::vector<void*> v;
    for (int i = 0; i < l->Count(); ++i) v.push_back(l->Items(i));
    std::sort(v.begin(), v.end());
    return v;
  };
  auto s = [](std::initializer_list<TPalkki*> l) {
    std::vector<void*> v;
    for (TPalkki* p : l) v.push_back(VakriItem(p));
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(hae(L7A, false), s({omat, seitsemas, kaikille}));
  EXPECT_EQ(hae(L7A, true), s({omat, seitsemas}));
  // The tray's class filter shows a bar to 8A without any 8A student.
  EXPECT_EQ(hae(L8A, false), s({omat, seitsemas, kaikille, kasille}));
  (void)ilmanTunteja;
}

TEST_F(RylKoulu, SharedResourcesAndPublishingSchools) {
  TVakriKanta kanta;
  auto* toinen = new TVakriKoulu();
  auto* kolmas = new TVakriKoulu();
  toinen->SetTiedosto(QStringLiteral("b-koulu"));
  kolmas->SetTiedosto(QStringLiteral("A-koulu"));
  K->SetTiedosto(QStringLiteral("oma"));
  kanta.AddKoulu(toinen);
  kanta.AddKoulu(kolmas);
  TResurssi* yhteinen = Ope[0];
  // K is not added to the database, so its teacher is registered by hand. The teachers created
  // below have the same code and name, and the three are joined under one global resource.
  kanta.AddResurssi(K, yhteinen);
  // Schools of the database register their resources themselves.
  TResurssi* r2 = toinen->CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("OPE0"), QStringLiteral("Ope0"), {},
                                         {}, {}, {}, {});
  TResurssi* r3 = kolmas->CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("OPE0"), QStringLiteral("Ope0"), {},
                                         {}, {}, {}, {});
  (void)r2;
  (void)r3;
  ASSERT_NE(yhteinen->GlobRes(), nullptr);

  TPalkki* p = Palkki(Ryhma("A", Ku, {0, 1}), Syksy, {0, 1});
  // The bar has two teachers and two students, but only teacher 0 also exists in other schools, so
  // the list has one entry.
  std::unique_ptr<TSafeTList> y = K->YhteisetResurssit(p);
  ASSERT_EQ(y->Count(), 1);
  EXPECT_EQ(y->Items(0), VakriItem(yhteinen));

  EXPECT_EQ(K->GetResurssienKaikkiJulkisetKoulut()->Count(), 0);
  K->SetJulkinenKaikkiKoulut(true);
  toinen->SetJulkinenKaikkiKoulut(true);
  kolmas->SetJulkinenKaikkiKoulut(true);
  std::unique_ptr<TSafeTList> koulut = K->GetResurssienKaikkiJulkisetKoulut();
  ASSERT_EQ(koulut->Count(), 2);
  // The schools come ordered by file name, not by when they were added: "A-koulu" precedes
  // "b-koulu" although it was added second. K is public as well but is not listed among its own
  // results.
  EXPECT_EQ(koulut->Items(0), VakriItem(kolmas));
  EXPECT_EQ(koulut->Items(1), VakriItem(toinen));
  toinen->SetJulkinenKaikkiKoulut(false);
  EXPECT_EQ(K->GetResurssienKaikkiJulkisetKoulut()->Count(), 1);
  // The database is local to this test and is destroyed before the fixture deletes K, so K's
  // teacher is taken out of it while both still exist.
  kanta.RemoveResurssi(K, yhteinen);
}

}  // namespace
