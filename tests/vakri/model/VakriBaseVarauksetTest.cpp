/*
 * Tests how a school works out which teachers, students and rooms are taken at a given time, and
 * what follows from it: shorter candidate lists, full rooms left out, warnings, and reservations
 * made or refused. A test typically builds a group, makes a bar for it with its resources, places
 * the bar in time or links it into a chain, and then asks the school. Answers arrive in lists the
 * test passes by pointer, and the checks read names and texts back from those. Times are minutes
 * from midnight, so 600 is 10:00.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "platform/DateTime.h"
#include "platform/StringList.h"
#include "vakri/model/VakriBase.h"

namespace {

// gtest builds this anew for each test, so indices, people and dates start out alike. Created
// objects are numbered from 100, clear of the school's own 1 and of the literal type code 1 used
// further down. The destructor deletes the school and nothing else; the other pointers merely
// refer to what the school created.
struct VarKoulu : public ::testing::Test {
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 100;
  int32_t Maanantai = 0;
  TJaksoJarj* JJ = nullptr;
  TJakso* Syksy = nullptr;
  TKurssi* Ku = nullptr;
  std::vector<TResurssi*> Ope;
  std::vector<TResurssi*> Opp;
  std::vector<TResurssi*> Hne;

  VarKoulu() {
    K->SetIdx(1);
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
    Maanantai = static_cast<int32_t>(EncodeDate(2026, 8, 10));
    JJ = K->CreateJaksoJarj(QStringLiteral("Jaksot"));
    // Monday to Thursday of ten weeks: no Friday in the period.
    Syksy = K->CreateJakso(JJ, QStringLiteral("1"), 0, 0);
    // 10 August 2026 is a Monday, so 7 * w + p steps through Monday to Thursday of week w. The
    // last Monday is Maanantai + 63, 12 October; several tests lean on that value.
    TPvmArray d;
    for (int w = 0; w < 10; ++w)
      for (int p = 0; p < 4; ++p) d.push_back(Maanantai + 7 * w + p);
    Syksy->SetPaivat(d);
    Ku = K->CreateKurssi(1, QStringLiteral("MA1"), QStringLiteral("Matikka"), QStringLiteral("MA1"));
    for (int i = 0; i < 3; ++i)
      Ope.push_back(K->CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("OPE%1").arg(i),
                                      QStringLiteral("Ope%1").arg(i), {}, {}, {}, {}, {}));
    for (int i = 0; i < 40; ++i)
      Opp.push_back(K->CreateResurssi(vakrityyppi::Oppilas, 0, QStringLiteral("S%1").arg(i),
                                      QStringLiteral("Opp%1").arg(i), {}, {}, {}, {}, {}));
    for (int i = 0; i < 3; ++i)
      Hne.push_back(K->CreateResurssi(vakrityyppi::Huone, 0, QStringLiteral("H%1").arg(i),
                                      QStringLiteral("Huone%1").arg(i), {}, {}, {}, {}, {}));
    K->HandleChanges();
  }
  ~VarKoulu() override { delete K; }

  // Takes students Eka to Eka + Lkm - 1 of the forty, so Eka + Lkm must not exceed 40. Ranges that
  // do not meet give groups without a common student, which shows whose lesson made a student
  // busy.
  TRyhma* Ryhma(const QString& Nimi, int Eka, int Lkm) {
    TRyhma* g = K->CreateRyhma(vakrityyppi::Ryhma, Ku, Nimi, QString());
    for (int i = Eka; i < Eka + Lkm; ++i) g->AddOppResurssi(Opp[static_cast<size_t>(i)]);
    return g;
  }
  // Paiva counts from 1 for Monday, hence the - 1 when the weekday's dates are looked up; 0 would
  // index outside the array. The change is announced last, when period, weekday, time and dates
  // agree.
  TPalkki* Sijoita(TPalkki* p, int Paiva, int Alkaa, int Kesto) {
    p->SetJakso(Syksy);
    p->SetPaiva(static_cast<uint16_t>(Paiva));
    p->SetAlkaa(static_cast<uint16_t>(Alkaa));
    p->SetMinuutteja(Kesto);
    p->Paivat = Syksy->VkoPaivat()[static_cast<size_t>(Paiva - 1)];
    p->AnnounceChange();
    return p;
  }
  TPalkki* Palkki(TRyhma* g, std::initializer_list<TResurssi*> Res) {
    TPalkki* p = K->CreatePalkki(g);
    for (TResurssi* r : Res) p->AddResurssi(r);
    return p;
  }
  void Linkita(TPalkki* a, TPalkki* b) {
    a->KetjuNext = b;
    b->KetjuPrev = a;
    a->AnnounceChange();
  }
  static QStringList Nimet(const TSafeTList& l) {
    QStringList n;
    for (int i = 0; i < l.Count(); ++i) n << static_cast<TCustomResurssi*>(VakriOlio(l.Items(i)))->Tunnistus();
    return n;
  }
  static QStringList Rivit(const TSafeStringList& l) {
    QStringList n;
    for (int i = 0; i < l.Count(); ++i) n << l.Get(i);
    return n;
  }
};

// The tested bar runs 600 to 660 on Monday. B, from 630 to 690, takes OPE0, S2 and S3 out. C
// begins at 660, where the tested bar ends, and a shared edge is no overlap. D has the same hours
// a day later.
TEST_F(VarKoulu, BusyCandidatesLeaveAndTheirIdentifiersAreRecorded) {
  TPalkki* tama = Sijoita(Palkki(Ryhma("A", 0, 2), {}), 1, 600, 60);
  Sijoita(Palkki(Ryhma("B", 2, 2), {Ope[0]}), 1, 630, 60);   // meets
  Sijoita(Palkki(Ryhma("C", 4, 2), {Ope[1]}), 1, 660, 45);   // touches the end
  Sijoita(Palkki(Ryhma("D", 6, 2), {Ope[2]}), 2, 600, 60);   // another weekday
  TSafeTList ehdokkaat;
  for (int i = 0; i < 3; ++i) ehdokkaat.Add(VakriItem(Ope[static_cast<size_t>(i)]));
  for (int i = 2; i < 6; ++i) ehdokkaat.Add(VakriItem(Opp[static_cast<size_t>(i)]));
  TSafeStringList tunnisteet;
  K->FilterVaratutResurssit(tama, &ehdokkaat, &tunnisteet, nullptr);
  EXPECT_EQ(Nimet(ehdokkaat), (QStringList{"OPE1", "OPE2", "S4", "S5"}));
  EXPECT_EQ(Rivit(tunnisteet), (QStringList{"OPE0", "S2", "S3"}));
  EXPECT_TRUE(tunnisteet.Sorted());
}

// The identifier list works both ways: a name in it on entry removes its candidate, as with OPE2,
// and a removed candidate's name is added, as with OPE1. OPE1's employment ends at Maanantai + 30
// while the bar's last date is Maanantai + 63. The school has no other bar, so neither removal can
// come from a clash.
TEST_F(VarKoulu, KnownIdentifierAndEndedEmploymentRemoveWithoutTimeTest) {
  TPalkki* tama = Sijoita(Palkki(Ryhma("A", 0, 2), {}), 1, 600, 60);
  static_cast<TOpettaja*>(Ope[1])->SetTyosuhdeLop(Maanantai + 30);  // ends before the last date
  TSafeTList ehdokkaat;
  for (TResurssi* r : Ope) ehdokkaat.Add(VakriItem(r));
  TSafeStringList tunnisteet;
  tunnisteet.Add(QStringLiteral("OPE2"));
  K->FilterVaratutResurssit(tama, &ehdokkaat, &tunnisteet, nullptr);
  EXPECT_EQ(Nimet(ehdokkaat), QStringList{"OPE0"});
  EXPECT_EQ(Rivit(tunnisteet), (QStringList{"OPE1", "OPE2"}));
}

// This call takes a list of bars and changes it: the bar whose type allows overlaps is deleted.
// OPE0 then stays a candidate although B holds the same hour.
TEST_F(VarKoulu, BarThatMayOverlapIsDroppedAndFiltersNothing) {
  TSijoitusTyyppi* salliva = K->CreateSijoitustyyppi(QStringLiteral("Päivystys"), QStringLiteral("PÄ"));
  salliva->SetSalliPaallekkaisyydet(true);
  TPalkki* tama = Sijoita(Palkki(Ryhma("A", 0, 2), {}), 1, 600, 60);
  tama->SetPalkinSijoitusTyyppi(salliva);
  Sijoita(Palkki(Ryhma("B", 2, 2), {Ope[0]}), 1, 600, 60);
  TSafeTList palkit;
  palkit.Add(VakriItem(tama));
  TSafeTList ehdokkaat;
  ehdokkaat.Add(VakriItem(Ope[0]));
  TSafeStringList tunnisteet;
  K->FilterVaratutResurssit(&palkit, &ehdokkaat, &tunnisteet, nullptr);
  EXPECT_EQ(palkit.Count(), 0);
  EXPECT_EQ(Nimet(ehdokkaat), QStringList{"OPE0"});
}

// Neither bar has a time, so the chain alone decides. With group a passed, the people of pb (S2,
// S3 and OPE0) count as busy, while a's own students and the unused OPE1 stay.
TEST_F(VarKoulu, GroupFilterMakesTheOtherGroupsOfTheChainBusy) {
  TRyhma* a = Ryhma("A", 0, 2);
  TRyhma* b = Ryhma("B", 2, 2);
  TPalkki* pa = Palkki(a, {});
  TPalkki* pb = Palkki(b, {Ope[0]});
  Linkita(pa, pb);
  TSafeTList ehdokkaat;
  for (int i = 0; i < 4; ++i) ehdokkaat.Add(VakriItem(Opp[static_cast<size_t>(i)]));
  ehdokkaat.Add(VakriItem(Ope[0]));
  ehdokkaat.Add(VakriItem(Ope[1]));
  TSafeStringList tunnisteet;
  K->FilterVaratutResurssit(pa, &ehdokkaat, &tunnisteet, a);
  EXPECT_EQ(Nimet(ehdokkaat), (QStringList{"S0", "S1", "OPE1"}));
}

// Groups of one chain in the same room are added up. Eleven in B make 20 + 11 = 31 against the
// limit of 30, and H0 leaves; ten make exactly 30, and it stays. H1 would be filled exactly, 20 of
// 20, and also stays.
TEST_F(VarKoulu, FullRoomsLeave) {
  auto* iso = static_cast<THuone*>(Hne[0]);
  auto* pieni = static_cast<THuone*>(Hne[1]);
  iso->SetMaxOppilasMaara(30);  // H2 has no limit
  pieni->SetMaxOppilasMaara(20);
  TPalkki* tama = Palkki(Ryhma("A", 0, 20), {});
  TPalkki* toinen = Palkki(Ryhma("B", 20, 11), {iso});
  Linkita(tama, toinen);
  struct Tapaus {
    const char* Nimi;
    int Toisessa;
    QStringList Jaa;
  } tapaukset[] = {
      {"eleven already in the big room", 11, {"H1", "H2"}},
      {"ten already in the big room", 10, {"H0", "H1", "H2"}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The rows depend on their order: this takes the last of B's eleven out of the group made
    // before the loop, and nothing puts the student back.
    if (t.Toisessa == 10) toinen->Ryhma()->DelOppResurssi(Opp[30]);
    TSafeTList huoneet;
    for (TResurssi* h : Hne) huoneet.Add(VakriItem(h));
    K->FilterTaydetHuoneet(tama, &huoneet);
    EXPECT_EQ(Nimet(huoneet), t.Jaa);
  }
}

TEST_F(VarKoulu, OtherChainBarsInTheRoomCountTheirGroups) {
  auto* iso = static_cast<THuone*>(Hne[0]);
  iso->SetMaxOppilasMaara(30);
  TPalkki* tama = Palkki(Ryhma("A", 0, 20), {});
  TPalkki* toinen = Palkki(Ryhma("B", 20, 11), {iso});
  Linkita(tama, toinen);
  // Three of B's eleven attend its bar: the room still has to hold B.
  TSafeTList lasna;
  for (int i = 20; i < 23; ++i) lasna.Add(VakriItem(Opp[static_cast<size_t>(i)]));
  toinen->AddPalkinOppilaat(&lasna);
  // Makes sure the setup took. If attendees were counted, 20 + 3 = 23 would fit in 30 and H0 would
  // stay; counting the whole group gives 31.
  ASSERT_EQ(toinen->SingleManualOppCount(false, true), 3);
  TSafeTList huoneet;
  for (TResurssi* h : Hne) huoneet.Add(VakriItem(h));
  K->FilterTaydetHuoneet(tama, &huoneet);
  EXPECT_EQ(Nimet(huoneet), (QStringList{"H1", "H2"}));
}

// The two linked bars share the hour, yet neither makes the other's people busy, whether the
// question starts from the head or from the second bar. C overlaps from 630 to 660 and is outside
// the chain, so its OPE2, S4 and S5 are found both times.
TEST_F(VarKoulu, AChainDoesNotMakeItselfBusyWhicheverOfItsBarsIsTested) {
  TPalkki* pa = Sijoita(Palkki(Ryhma("A", 0, 2), {Ope[0]}), 1, 600, 60);
  TPalkki* pb = Sijoita(Palkki(Ryhma("B", 2, 2), {Ope[1]}), 1, 600, 60);
  Linkita(pa, pb);
  Sijoita(Palkki(Ryhma("C", 4, 2), {Ope[2]}), 1, 630, 60);  // another chain at the time
  for (TPalkki* testattava : {pa, pb}) {
    SCOPED_TRACE(testattava == pa ? "the head" : "the second bar");
    TSafeTList ehdokkaat;
    for (TResurssi* r : Ope) ehdokkaat.Add(VakriItem(r));
    for (int i = 0; i < 6; ++i) ehdokkaat.Add(VakriItem(Opp[static_cast<size_t>(i)]));
    TSafeStringList tunnisteet;
    K->FilterVaratutResurssit(testattava, &ehdokkaat, &tunnisteet, nullptr);
    EXPECT_EQ(Rivit(tunnisteet), (QStringList{"OPE2", "S4", "S5"}));
  }
}

// The searched Mondays of Syksy are held against the bar's own period. K1 runs from 4 January to
// 31 March, tammi + 86, and contains none of them, so the text names all ten dates. K2 contains
// just the tenth, and one is enough to keep the warning away.
TEST_F(VarKoulu, ADateOutsideTheGroupsPeriodisationIsWarned) {
  TJaksoJarj* toinenJJ = K->CreateJaksoJarj(QStringLiteral("Kevät"));
  const int32_t tammi = static_cast<int32_t>(EncodeDate(2027, 1, 4));
  TJakso* kevat = K->CreateJakso(toinenJJ, QStringLiteral("K1"), tammi, tammi + 86);
  // Reaches back to the autumn's last Monday, 12 October.
  TJakso* laaja = K->CreateJakso(toinenJJ, QStringLiteral("K2"), Maanantai + 63, tammi);
  struct Tapaus {
    const char* Nimi;
    TJakso* Oma;
    bool Varoitus;
  } tapaukset[] = {
      {"the group's period lies elsewhere", kevat, true},
      {"one of the weekday's dates is inside it", laaja, false},
      {"a period of the same system", Syksy, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TPalkki* tama = Palkki(Ryhma("A", 0, 2), {Ope[0]});
    tama->SetJakso(t.Oma);
    TSafeTList res;
    TSafeStringList varoitukset;
    for (int kerta = 0; kerta < 2; ++kerta)
      K->GetTunninVaratutResurssit(Syksy, 1, 600, 660, &res, &varoitukset, nullptr, tama, nullptr);
    if (!t.Varoitus) {
      EXPECT_EQ(varoitukset.Count(), 0);
      continue;
    }
    QStringList maanantait;
    for (int w = 0; w < 10; ++w) maanantait << FormatDateTime(QStringLiteral("d.m."), Maanantai + 7 * w);
    ASSERT_EQ(varoitukset.Count(), 1) << "each distinct text once";
    EXPECT_EQ(varoitukset.Get(0), QStringLiteral("Päivämäärä %1 ei kuulu ryhmän jaksotuksen aikavälille "
                                                 "4.1. - 31.3.2027. (K1)")
                                      .arg(maanantait.join(QStringLiteral(", "))));
  }
}

// The time asked for is 630 to 675, which meets B's 600 to 660, so OPE1 gives error1. Two
// different causes share error6: an unknown type code and an empty list of targets. Code 1 leads
// to the type that VarattuSijoitus returns, as the checks of the ok row show.
TEST_F(VarKoulu, ReservationResultCodes) {
  TSijoitusTyyppi* eiVaraukseen = K->CreateSijoitustyyppi(QStringLiteral("Opetus"), QStringLiteral("OP"));
  eiVaraukseen->SetSalliVaraus(false);
  // Skips the busy check, which would already refuse a day the period lacks.
  TSijoitusTyyppi* salliva = K->CreateSijoitustyyppi(QStringLiteral("Päivystys"), QStringLiteral("PÄ"));
  salliva->SetSalliPaallekkaisyydet(true);
  Sijoita(Palkki(Ryhma("B", 0, 2), {Ope[1]}), 1, 600, 60);
  K->HandleChanges();
  struct Tapaus {
    const char* Nimi;
    int32_t Koodi;
    TResurssi* Kohde;
    int Paiva;
    const char* Tulos;
  } tapaukset[] = {
      {"no such type", 99999, Ope[0], 1, "error6"},
      {"type not for reservations", static_cast<int32_t>(eiVaraukseen->Idx()), Ope[0], 1, "error7"},
      {"teacher busy", 1, Ope[1], 1, "error1"},
      {"no Friday in the period", static_cast<int32_t>(salliva->Idx()), Ope[0], 5, "error5"},
      {"nothing to reserve", 1, nullptr, 1, "error6"},
      {"free teacher", 1, Ope[0], 1, "ok"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    const int ennen = K->Palkit()->Count();
    TSafeTList kohteet;
    if (t.Kohde) kohteet.Add(VakriItem(t.Kohde));
    QString tulos;
    TPalkki* p = K->SijoitaVaraus(tulos, &kohteet, t.Koodi, Syksy, t.Paiva, 630, 45, nullptr, EiPaallekkaisyyksia,
                                  QStringLiteral("tekija"));
    EXPECT_EQ(tulos, QString::fromLatin1(t.Tulos));
    if (tulos == QLatin1String("ok")) {
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->Tyyppi(), vakrityyppi::Varaus);
      EXPECT_EQ(p->PalkinSijoitusTyyppi(), K->VarattuSijoitus());
      EXPECT_EQ(p->Paiva(), 1);
      EXPECT_EQ(p->Alkaa(), 630);
      EXPECT_EQ(p->Minuutteja(), 45);
      EXPECT_EQ(p->Paivat, Syksy->VkoPaivat()[0]);
      EXPECT_EQ(p->TekijanTunniste(), QStringLiteral("tekija"));
      // 45 of 60 minutes reduce to 3/4.
      EXPECT_TRUE(MurtoEquals(p->Vvt(), MakeMurto(3, 4, true)));
      EXPECT_EQ(K->Palkit()->Count(), ennen + 1);
    } else {
      EXPECT_EQ(p, nullptr);
      EXPECT_EQ(K->Palkit()->Count(), ennen);  // nothing made on failure
    }
  }
}

TEST_F(VarKoulu, ReservationOfAGroupTakesTheGroupsStudentsOnly) {
  TRyhma* g = Ryhma("A", 0, 3);
  TSafeTList kohteet;
  kohteet.Add(VakriItem(Ope[0]));
  kohteet.Add(VakriItem(g));
  QString tulos;
  TPalkki* p = K->SijoitaVaraus(tulos, &kohteet, 1, Syksy, 2, 480, 60, nullptr, EiPaallekkaisyyksia, {});
  ASSERT_EQ(tulos, QStringLiteral("ok"));
  EXPECT_EQ(Nimet(*p->MuutResurssit()), (QStringList{"S0", "S1", "S2"}));
}

// On Monday A runs 600 to 660, B 660 to 720 and C 480 to 540. The span 630 to 660 meets A but
// merely touches B; 500 to 610 meets C for 40 minutes and A for 10. The empty span at 630 finds
// nothing even though it lies inside A. Students come from the bar's group, teachers and rooms
// from the bar itself.
TEST_F(VarKoulu, ResourcesBusyInASpan) {
  TPalkki* a = Sijoita(Palkki(Ryhma("A", 0, 2), {Ope[0], Hne[0]}), 1, 600, 60);
  Sijoita(Palkki(Ryhma("B", 2, 2), {Ope[1]}), 1, 660, 60);  // starts at the end of the span
  TPalkki* c = Sijoita(Palkki(Ryhma("C", 4, 1), {Ope[2]}), 1, 480, 60);
  (void)a;
  (void)c;
  struct Tapaus {
    const char* Nimi;
    int Paiva, Alkaa, Loppuu;
    bool VainOpettajat;
    QStringList Odotettu;
  } tapaukset[] = {
      {"span meeting one lesson", 1, 630, 660, false, {"S0", "S1", "OPE0", "H0"}},
      {"only the searched", 1, 630, 660, true, {"OPE0"}},
      {"span over two", 1, 500, 610, false, {"S4", "OPE2", "S0", "S1", "OPE0", "H0"}},
      {"empty span", 1, 630, 630, false, {}},
      {"no weekday", 0, 630, 660, false, {}},
      {"another weekday", 2, 600, 660, false, {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TSafeTList res;
    TSafeTList opet;
    for (TResurssi* r : Ope) opet.Add(VakriItem(r));
    // The last argument limits the answer to the listed resources; null sets no limit.
    K->GetTunninVaratutResurssit(Syksy, t.Paiva, t.Alkaa, t.Loppuu, &res, nullptr, nullptr, nullptr,
                                 t.VainOpettajat ? &opet : nullptr);
    QStringList saatu = Nimet(res);
    QStringList odotettu = t.Odotettu;
    saatu.sort();
    odotettu.sort();
    EXPECT_EQ(saatu, odotettu);
  }
}

// Weekday 5 is Friday, on which the period has no dates. That goes to the error list, not to the
// warnings, and asking twice still leaves one row.
TEST_F(VarKoulu, MissingWeekdayOfThePeriodIsAnError) {
  TPalkki* tama = Palkki(Ryhma("A", 0, 2), {Ope[0]});
  tama->SetJakso(Syksy);
  TSafeTList res;
  TSafeStringList varoitukset;
  TSafeStringList virheet;
  for (int kerta = 0; kerta < 2; ++kerta)
    K->GetTunninVaratutResurssit(Syksy, 5, 600, 660, &res, &varoitukset, &virheet, tama, nullptr);
  ASSERT_EQ(virheet.Count(), 1);
  EXPECT_EQ(virheet.Get(0), QStringLiteral("Jaksolta (1) ei löydy seuraavaa viikonpäivää: ") + WeekdayName(5));
  EXPECT_EQ(varoitukset.Count(), 0);
}

// S0's lesson ends at 540 and S1's starts at 720, so 600 to 660 falls in the middle of the
// students' day and is warned about. The span 420 to 470 ends before the first lesson at 480 and
// counts as the start of the day.
TEST_F(VarKoulu, EdgeLessonWarnings) {
  TRyhma* reuna = Ryhma("R", 0, 2);
  reuna->SetIsReunatunti(true);
  TPalkki* tama = Palkki(reuna, {});
  tama->SetJakso(Syksy);
  tama->SetVvt(MakeMurto(1, 1, true));
  // The edge lesson's students have lessons before and after the span.
  Sijoita(Palkki(Ryhma("B", 0, 1), {Ope[0]}), 1, 480, 60);
  Sijoita(Palkki(Ryhma("C", 1, 1), {Ope[1]}), 1, 720, 60);
  K->HandleChanges();
  TSafeTList res;
  TSafeStringList varoitukset;
  K->GetTunninVaratutResurssit(Syksy, 1, 600, 660, &res, &varoitukset, nullptr, tama, nullptr);
  ASSERT_EQ(varoitukset.Count(), 1);
  const QString cap = tama->ReunatuntiCaption();
  EXPECT_EQ(varoitukset.Get(0), cap + QStringLiteral(" on reunatunti, joka suositellaan sijoitettavaksi päivän alkuun tai "
                                                     "loppuun.\r\nJos teet sijoituksen tähän, ei ") +
                                    cap + QStringLiteral(" ole enää reunatunti."));
  TSafeStringList eiVaroituksia;
  K->GetTunninVaratutResurssit(Syksy, 1, 420, 470, &res, &eiVaroituksia, nullptr, tama, nullptr);
  EXPECT_EQ(eiVaroituksia.Count(), 0);
}

TEST_F(VarKoulu, ReservedTypeIsRenamed) {
  K->UpdateVarattuNimi(0);
  EXPECT_EQ(K->VarattuSijoitus()->Nimi(), LocText(202, QStringLiteral("Varattu"), 0));
  EXPECT_EQ(K->VarattuSijoitus()->Lyhenne(), K->VarattuSijoitus()->Nimi());
}

}  // namespace
