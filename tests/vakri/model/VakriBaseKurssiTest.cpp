/*
 * Checks how a course of the school model forms its captions, reads its list of numbers, turns
 * student selections into groups and hands its duration and default resources on to bars. Each
 * test builds its own school in memory through KurssiKoulu, makes objects with the school's Create
 * calls and links them with setters. Only the current user lives outside that school, so the one
 * test that sets it also clears it. Several tests call HandleChanges between an edit and the
 * counts that depend on it; keep that order when adding steps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"

namespace {

// Owns one school for the length of a test. Deleting the school is the only cleanup, so tests keep
// plain pointers to what it creates. The numbering callback captures this, so the fixture must
// stay where it was built; a copy would also delete the same school twice.
struct KurssiKoulu {
  TVakriKoulu* K = new TVakriKoulu();
  // Numbers for new objects run upwards from here, clear of the 1 that the school itself gets.
  uint32_t Seuraava = 1000;
  KurssiKoulu() {
    K->SetIdx(1);
    // Set before the first object is created, so that each one gets its own number. The save
    // callback below does nothing, which keeps the tests in memory.
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
  }
  ~KurssiKoulu() { delete K; }

  TOppilas* Oppilas(const QString& Nimi) {
    return static_cast<TOppilas*>(K->CreateResurssi(vakrityyppi::Oppilas, 0, Nimi, Nimi, QString(), QString(), {}, {}, {}));
  }
  // Makes a class with its grade and as many new students as asked, named after the class: "7A"
  // with 3 gets 7A-0, 7A-1 and 7A-2. Zero gives an empty class, which the group-making rules treat
  // as a case of its own.
  TLuokka* Luokka(const QString& Nimi, const QString& Aste, int Oppilaita) {
    auto* l = static_cast<TLuokka*>(K->CreateRyhma(vakrityyppi::Luokka, nullptr, Nimi, QString()));
    l->SetLkAste(Aste);
    for (int i = 0; i < Oppilaita; ++i) l->AddOppResurssi(Oppilas(Nimi + QStringLiteral("-%1").arg(i)));
    return l;
  }
  TKurssi* Kurssi(const QString& Lyhenne) {
    return K->CreateKurssi(0, Lyhenne, QStringLiteral("Nimi ") + Lyhenne, Lyhenne);
  }
};

TEST(VakriBaseKurssi, CaptionsByNamingFormat) {
  KurssiKoulu f;
  TKurssi* k = f.K->CreateKurssi(1, QStringLiteral("MA1"), QStringLiteral("Matematiikka"), QStringLiteral("MA1"));
  k->SetKurssiKoodi(QStringLiteral("MAA01"));
  k->SetLkAste(QStringLiteral("1"));
  // What the three captions give under one naming format. The short caption keeps the codes and
  // leaves out the name, even in format 2 where the plain caption is the name alone.
  struct Rivi {
    uint8_t Format;
    const char* Caption;
    const char* Lyh;
    const char* Long;
  };
  // The last two rows lie past format 9: the plain and short captions fall back to the
  // abbreviation, while the long one gets no code and starts with the space that would have
  // followed it.
  const Rivi rivit[] = {
      {0, "MA1", "MA1", "MA1 Matematiikka lkaste: 1"},
      {1, "MA1", "MA1", "MA1 Matematiikka lkaste: 1"},
      {2, "Matematiikka", "MA1", "MA1 Matematiikka lkaste: 1"},
      {3, "MAA01", "MAA01", "MAA01 Matematiikka lkaste: 1"},
      {4, "MA1 Matematiikka", "MA1", "MA1 Matematiikka lkaste: 1"},
      {5, "MAA01 Matematiikka", "MAA01", "MAA01 Matematiikka lkaste: 1"},
      {6, "MAA01 MA1", "MAA01 MA1", "MAA01 MA1 Matematiikka lkaste: 1"},
      {7, "MAA01 MA1 Matematiikka", "MAA01 MA1", "MAA01 MA1 Matematiikka lkaste: 1"},
      {8, "Matematiikka MA1", "MA1", "MA1 Matematiikka lkaste: 1"},
      {9, "Matematiikka MAA01", "MAA01", "MAA01 Matematiikka lkaste: 1"},
      {10, "MA1", "MA1", " Matematiikka lkaste: 1"},
      {255, "MA1", "MA1", " Matematiikka lkaste: 1"},
  };
  for (const Rivi& r : rivit) {
    SCOPED_TRACE(r.Format);
    f.K->SetRyhmaNimiFormat(r.Format);
    EXPECT_EQ(k->Caption(), QString::fromUtf8(r.Caption));
    EXPECT_EQ(k->LyhCaption(), QString::fromUtf8(r.Lyh));
    EXPECT_EQ(k->LongCaption(), QString::fromUtf8(r.Long));
  }
  // A course with no name and no last argument has an empty caption in formats 0 to 10, so the "X"
  // given as second argument never shows up in it. With a name alone, that name replaces the
  // missing codes, in the short caption too.
  TKurssi* tyhja = f.K->CreateKurssi(2, QStringLiteral("X"), QString(), QString());
  TKurssi* nimi = f.K->CreateKurssi(3, QStringLiteral("Y"), QStringLiteral("Vain nimi"), QString());
  for (uint8_t fmt = 0; fmt <= 10; ++fmt) {
    f.K->SetRyhmaNimiFormat(fmt);
    EXPECT_EQ(tyhja->Caption(), QString());
    EXPECT_EQ(nimi->Caption(), QStringLiteral("Vain nimi")) << int(fmt);
    EXPECT_EQ(nimi->LyhCaption(), QStringLiteral("Vain nimi")) << int(fmt);
  }
}

// The naming menu stores the user's own format; the captions of courses
// and of the groups named after them follow it over the school's.
TEST(VakriBaseKurssi, CaptionsFollowTheUsersOwnNamingFormat) {
  KurssiKoulu f;
  TKurssi* k = f.K->CreateKurssi(1, QStringLiteral("MA1"), QStringLiteral("Matematiikka"), QStringLiteral("MA1"));
  k->SetKurssiKoodi(QStringLiteral("MAA01"));
  // The group gets no name of its own, so its caption is expected to equal the course's in each
  // row below.
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, k, QString(), QString());
  auto u = std::make_unique<TVakriUser>();
  // Ownership moves to SetVakriUser on the next line; the plain pointer is kept to change the
  // format in the loop and must not be used once the user is cleared.
  TVakriUser* user = u.get();
  SetVakriUser(std::move(u));
  struct Rivi {
    uint8_t Koulun;
    uint8_t Kayttajan;
    const char* Caption;
  };
  const Rivi rivit[] = {
      {1, 0, "MA1"},                     // nothing chosen: the school's
      {1, 2, "Matematiikka"},            // the user's choice wins
      {5, 3, "MAA01"},
      {7, 0, "MAA01 MA1 Matematiikka"},
      {0, 8, "Matematiikka MA1"},
  };
  for (const Rivi& r : rivit) {
    SCOPED_TRACE(testing::Message() << int(r.Koulun) << "/" << int(r.Kayttajan));
    f.K->SetRyhmaNimiFormat(r.Koulun);
    user->SetUserRyhmaFormat(r.Kayttajan);
    // Zero means the user has chosen nothing. With school 1 and user 2 the effective format is 2,
    // with school 7 and user 0 it is 7.
    EXPECT_EQ(f.K->GetRyhmaNimiFormat(), r.Kayttajan != 0 ? r.Kayttajan : r.Koulun);
    EXPECT_EQ(k->Caption(), QString::fromUtf8(r.Caption));
    EXPECT_EQ(g->Caption(), QString::fromUtf8(r.Caption));
  }
  // The user is shared by the whole process, so leaving it set would change captions in later
  // tests. With no user the school's format 2 applies again and gives the name.
  SetVakriUser(nullptr);
  f.K->SetRyhmaNimiFormat(2);
  EXPECT_EQ(k->Caption(), QStringLiteral("Matematiikka"));
}

TEST(VakriBaseKurssi, NumbersAssessmentsAndContactTeaching) {
  KurssiKoulu f;
  TKurssi* k = f.Kurssi(QStringLiteral("K"));
  // Empty and non-numeric pieces are dropped, so "3,,x,5" becomes 3 and 5. The result tells
  // whether the list changed: "3,5," reads as the same two numbers and gives false.
  EXPECT_TRUE(k->SetKurssiNumerotStr(QStringLiteral("3,,x,5"), false));
  EXPECT_EQ(k->KurssiNumerot(), (TIntegerArray{3, 5}));
  EXPECT_FALSE(k->SetKurssiNumerotStr(QStringLiteral("3,5,"), false));
  // With the flag set, a lone number changes nothing, as the unchanged "3,5" on the next line
  // shows. Reading with the flag leaves out the last number, so "3,5" comes back as "3".
  EXPECT_FALSE(k->SetKurssiNumerotStr(QStringLiteral("7"), true));
  EXPECT_EQ(k->GetKurssiNumerotStr(false), QStringLiteral("3,5"));
  EXPECT_EQ(k->GetKurssiNumerotStr(true), QStringLiteral("3"));
  // Until it is set by hand, the multiplier is one less than the count of numbers: 3,5 gives 1,
  // then 3,5,9 gives 2 and a single 4 gives 0. A value set by hand, such as the 4 below, replaces
  // the derived one.
  EXPECT_EQ(k->ArviointiKertoja(), 1);
  EXPECT_TRUE(k->SetKurssiNumerotStr(QStringLiteral("3,5,9"), true));
  EXPECT_EQ(k->ArviointiKertoja(), 2);
  EXPECT_TRUE(k->IsAineittainen());
  EXPECT_TRUE(f.K->IsAineittaisiaKursseja());
  EXPECT_TRUE(k->SetKurssiNumerotStr(QStringLiteral("4"), false));
  EXPECT_EQ(k->ArviointiKertoja(), 0);
  k->SetArviointiKertoja(4);
  EXPECT_EQ(k->ArviointiKertoja(), 4);

  EXPECT_FALSE(k->LahiopetusKaytossa());
  TKurssiTyyppi* kt = f.K->CreateKurssityyppi(QStringLiteral("T"));
  // The course type gives contact teaching per unit of duration, so 19 times 3/2 makes 57/2. The
  // course's own value stays zero meanwhile, and contact teaching still counts as in use because
  // the type supplies it. Once the course gets its own 5, that wins.
  kt->SetLahiopetusPerOv(MakeMurto(19, 1, true));
  k->SetKurssiTyyppi(kt);
  k->SetVvt(MakeMurto(3, 2, true));
  EXPECT_EQ(k->Lahiopetus(), MakeMurto(57, 2, true));
  EXPECT_TRUE(MurtoIsZero(k->KurssinLahiopetus()));
  EXPECT_TRUE(k->LahiopetusKaytossa());
  k->SetLahiopetus(MakeMurto(5, 1, true));
  EXPECT_EQ(k->Lahiopetus(), MakeMurto(5, 1, true));

  // Work-time type: placement type, course type, school.
  f.K->SetTALaji(QStringLiteral("Koulun"));
  EXPECT_EQ(k->TALaji(), QStringLiteral("Koulun"));
  kt->SetTALaji(QStringLiteral("Tyypin"));
  EXPECT_EQ(k->TALaji(), QStringLiteral("Tyypin"));
  TSijoitusTyyppi* st = f.K->CreateSijoitustyyppi(QStringLiteral("S"), QStringLiteral("S"));
  st->SetKurssiTyyppi(kt);
  k->SetSijoitusTyyppi(st);
  st->SetTALaji(QStringLiteral("Sijoituksen"));
  // A placement type overrides the course type only if it counts in workload; otherwise the answer
  // is the marker for no work-time type, not the course type's "Tyypin". The expected value asks
  // the placement type itself, so the check holds whichever way a new one counts.
  EXPECT_EQ(k->TALaji(), st->LasketaanTyomaariin() ? QStringLiteral("Sijoituksen") : QStringLiteral("#TALAJI_EMPTY#"));
}

TEST(VakriBaseKurssi, GroupListAndSelections) {
  KurssiKoulu f;
  TKurssi* k = f.Kurssi(QStringLiteral("K"));
  // Creating a group with its course already puts it on the course's list, so adding it again must
  // throw and leave one entry there.
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, k, QStringLiteral("K.1"), QString());
  try {
    k->AddRyhma(g);
    ADD_FAILURE() << "no error";
  } catch (const TVakriKantaVirhe& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Ryhmä jo kurssin listalla"));
  }
  EXPECT_EQ(k->Ryhmat()->Count(), 1);

  TOppilas* s = f.Oppilas(QStringLiteral("S"));
  // Both calls report whether they changed anything: a second add and a second removal of the same
  // student give false.
  EXPECT_TRUE(k->AddOppValinta(s));
  EXPECT_FALSE(k->AddOppValinta(s));
  EXPECT_TRUE(k->DelOppValinta(s));
  EXPECT_FALSE(k->DelOppValinta(s));

  TLuokka* a = f.Luokka(QStringLiteral("7A"), QStringLiteral("7"), 3);
  TLuokka* b = f.Luokka(QStringLiteral("7B"), QStringLiteral("7"), 2);
  // The group names the two classes instead of listing their students; the students count as the
  // group's through those classes.
  g->AddNimettyRyhma(a, true);
  g->AddNimettyRyhma(b, true);
  k->AddOppValinta(s);
  f.K->HandleChanges();
  // One selected student plus 3 of 7A and 2 of 7B make 6. Asking for selections and groups
  // together gives both sources.
  EXPECT_EQ(k->GetOppilaatCount({vmKurssiValinnat, vmRyhmaValinnat}), 6);
  std::unique_ptr<TSafeTList> kaikki(k->GetOppilaat({vmKurssiValinnat, vmRyhmaValinnat}));
  EXPECT_EQ(kaikki->Count(), 6);
  // A student is found in the group through the named class. The one with only a selection has no
  // group yet, hence null.
  EXPECT_EQ(k->OppilaanRyhma(a->GetOppilas(1)), g);
  EXPECT_EQ(k->OppilaanRyhma(s), nullptr);
  EXPECT_EQ(k->LkCaption(), QStringLiteral("7A/7B"));
  std::unique_ptr<TSafeTList> ryhmat(k->LuokanRyhmat(b));
  EXPECT_EQ(ryhmat->Count(), 1);

  // Moves the group's members back to the course's selections: the 5 from the two classes join the
  // 1 already there. The group ends up empty, naming no class and holding no student.
  k->SiirraValinnatKurssiin(g);
  EXPECT_EQ(g->NimettyRyhmaCount(), 0);
  EXPECT_EQ(g->OppCount(false), 0);
  EXPECT_EQ(k->Valinnat()->Count(), 6);
  EXPECT_EQ(a->OppCount(false), 3);  // the classes stay as they were
  // Lists the classes behind the six selections, each once; the student made without a class adds
  // none.
  std::unique_ptr<TSafeTList> lk(k->LkListKurssiValinnat());
  EXPECT_EQ(lk->Count(), 2);
}

TEST(VakriBaseKurssi, NumberedGroupCodes) {
  // Numbering style, how many groups to make, and the code expected on the last of them.
  struct Tapaus {
    uint8_t Numerointi;
    int Monesko;
    const char* Tunnus;
  };
  // Letter styles run out at 26, so the 27th group starts over as A1 and the 28th is B1. Style 3
  // pads to two digits but lets 100 keep three, and style 4 stores a placeholder instead of a
  // number.
  for (const Tapaus& t : {Tapaus{1, 1, "A"}, Tapaus{1, 26, "Z"}, Tapaus{1, 27, "A1"}, Tapaus{1, 28, "B1"},
                          Tapaus{2, 1, "a"}, Tapaus{3, 9, "09"}, Tapaus{3, 100, "100"}, Tapaus{4, 2, "#CLASSNAME"},
                          Tapaus{0, 3, "3"}}) {
    SCOPED_TRACE(t.Tunnus);
    // A new school for each case, because the code depends on how many groups the course already
    // has.
    KurssiKoulu f;
    f.K->SetRyhmaNumerointi(t.Numerointi);
    TKurssi* k = f.Kurssi(QStringLiteral("K"));
    TRyhma* g = nullptr;
    for (int i = 0; i < t.Monesko; ++i) g = k->CreateRyhma(QStringLiteral("T"));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->TallennettuRyhmaTunnus(), QString::fromUtf8(t.Tunnus));
    // These options ask for no bars; the next test adds "P" and gets one.
    EXPECT_EQ(g->Palkit()->Count(), 0);
  }
}

TEST(VakriBaseKurssi, ClassGroupsFromSelectionsWithBars) {
  KurssiKoulu f;
  TLuokka* a = f.Luokka(QStringLiteral("7A"), QStringLiteral("7"), 4);
  TKurssi* k = f.Kurssi(QStringLiteral("K"));
  k->SetVvt(MakeMurto(3, 2, true));
  TResurssi* ope = f.K->CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("T"), QStringLiteral("Ope"), {}, {}, {}, {}, {});
  // The teacher becomes a default resource of the course, which the new group's bar should
  // receive.
  k->DefaultResurssit()->Add(VakriItem(ope));
  TOppilas* irrallinen = f.Oppilas(QStringLiteral("Ilman luokkaa"));
  // With the whole of 7A selected, the group can name the class instead of holding its students
  // one by one, so its own student list stays empty.
  for (int i = 0; i < 4; ++i) k->AddOppValinta(a->GetOppilas(i));
  k->AddOppValinta(irrallinen);

  TRyhma* g = k->CreateRyhma(QStringLiteral("LP"));
  ASSERT_TRUE(g);
  EXPECT_EQ(k->Ryhmat()->Count(), 1);
  EXPECT_EQ(g->NimettyRyhmaCount(), 1);
  EXPECT_EQ(g->GetNimettyRyhma(0), a);
  EXPECT_EQ(g->OppResurssit()->Count(), 0);
  ASSERT_EQ(g->Palkit()->Count(), 1);
  auto* p = VakriOlioAs<TPalkki>(g->Palkit(), 0);
  // The bar starts with the course's duration of 3/2 and its one default teacher.
  EXPECT_EQ(p->Vvt(), MakeMurto(3, 2, true));
  EXPECT_EQ(p->MuutResurssit()->Count(), 1);
  // Selections that went into the group are used up. The student without a class fits no class
  // group and stays selected.
  EXPECT_EQ(k->Valinnat()->Count(), 1);
  EXPECT_EQ(VakriOlio(k->Valinnat()->Items(0)), irrallinen);

  // Only part of the class selected: the group keeps the students.
  KurssiKoulu f2;
  // Two of four students is not the whole class, so naming 7B would bring in two who never chose
  // the course. The group lists the two instead, and their selections are used up as well.
  TLuokka* b = f2.Luokka(QStringLiteral("7B"), QStringLiteral("7"), 4);
  TKurssi* k2 = f2.Kurssi(QStringLiteral("K"));
  k2->AddOppValinta(b->GetOppilas(0));
  k2->AddOppValinta(b->GetOppilas(2));
  TRyhma* g2 = k2->CreateRyhma(QStringLiteral("L"));
  ASSERT_TRUE(g2);
  EXPECT_EQ(g2->NimettyRyhmaCount(), 0);
  EXPECT_EQ(g2->OppResurssit()->Count(), 2);
  EXPECT_EQ(k2->Valinnat()->Count(), 0);
}

TEST(VakriBaseKurssi, ClassGroupsWithoutSelectionsAndPerStudentGroups) {
  KurssiKoulu f;
  // One class of the right grade with students, one of another grade and one of the right grade
  // without students, so that each rule for leaving a class out has its own case.
  f.Luokka(QStringLiteral("7A"), QStringLiteral("7"), 2);
  f.Luokka(QStringLiteral("8A"), QStringLiteral("8"), 2);
  f.Luokka(QStringLiteral("7T"), QStringLiteral("7"), 0);
  TKurssi* k = f.Kurssi(QStringLiteral("K"));
  k->SetLkAste(QStringLiteral("7"));
  // Without "K" classes with students are skipped; an empty one is taken.
  TRyhma* g = k->CreateRyhma(QStringLiteral("L"));
  ASSERT_TRUE(g);
  EXPECT_EQ(k->Ryhmat()->Count(), 1);
  EXPECT_EQ(g->GetNimettyRyhma(0)->Caption(), QStringLiteral("7T"));

  KurssiKoulu f2;
  f2.Luokka(QStringLiteral("7A"), QStringLiteral("7"), 2);
  f2.Luokka(QStringLiteral("8A"), QStringLiteral("8"), 2);
  TKurssi* k2 = f2.Kurssi(QStringLiteral("K"));
  k2->SetLkAste(QStringLiteral("7"));
  // No students yet: one group per student of the grade's classes.
  ASSERT_TRUE(k2->CreateRyhma(QStringLiteral("O")));
  // The course is for grade 7, so the two students of 7A give two groups and those of 8A none. The
  // stored code is a placeholder, not the student's name.
  EXPECT_EQ(k2->Ryhmat()->Count(), 2);
  EXPECT_EQ(VakriOlioAs<TRyhma>(k2->Ryhmat(), 1)->TallennettuRyhmaTunnus(), QStringLiteral("#STUDENTNAME"));
  // Now the course has students but no selections: nothing more to make.
  EXPECT_EQ(k2->CreateRyhma(QStringLiteral("LKD")), nullptr);
  EXPECT_EQ(k2->Ryhmat()->Count(), 2);

  KurssiKoulu f3;
  // This course has no grade of its own, and 7A is accepted all the same.
  f3.Luokka(QStringLiteral("7A"), QStringLiteral("7"), 2);
  f3.Luokka(QStringLiteral("7B"), QStringLiteral("7"), 0);
  TKurssi* k3 = f3.Kurssi(QStringLiteral("K"));
  ASSERT_TRUE(k3->CreateRyhma(QStringLiteral("LKD")));  // "D" skips the empty class
  EXPECT_EQ(k3->Ryhmat()->Count(), 1);
  EXPECT_EQ(VakriOlioAs<TRyhma>(k3->Ryhmat(), 0)->GetNimettyRyhma(0)->Caption(), QStringLiteral("7A"));
}

TEST(VakriBaseKurssi, PerStudentGroupThatExistsAlreadyIsDropped) {
  KurssiKoulu f;
  TKurssi* k = f.Kurssi(QStringLiteral("K"));
  TOppilas* s = f.Oppilas(QStringLiteral("S"));
  // Built by hand to look like what option "O" would make for this student: the same placeholder
  // code and the same single member.
  TRyhma* vanha = f.K->CreateRyhma(vakrityyppi::Ryhma, k, QString(), QString());
  vanha->SetRyhmaTunnus(QStringLiteral("#STUDENTNAME"));
  vanha->AddOppResurssi(s);
  k->AddOppValinta(s);
  f.K->HandleChanges();
  // The only group to make would repeat the existing one, so the result is null. The school's own
  // list is counted too, since a dropped group must not linger there.
  EXPECT_EQ(k->CreateRyhma(QStringLiteral("O")), nullptr);
  f.K->HandleChanges();
  EXPECT_EQ(k->Ryhmat()->Count(), 1);
  EXPECT_EQ(f.K->Ryhmat()->Count(), 1);
}

TEST(VakriBaseKurssi, ChangeKestoTouchesOnlyBarsWithTheOldDuration) {
  KurssiKoulu f;
  TJaksoJarj* jj = f.K->CreateJaksoJarj(QStringLiteral("J"));
  TJakso* j = f.K->CreateJakso(jj, QStringLiteral("1"), 45000, 45040);
  TKurssi* k = f.Kurssi(QStringLiteral("K"));
  k->SetVvt(MakeMurto(2, 1, true));
  // Gives each bar a group of its own on the same course. The bars start with the course's
  // duration of 2, which is what ties them to later changes.
  auto bar = [&]() {
    TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, k, QString(), QString());
    return g->CreatePalkki();
  };
  TPalkki* tavallinen = bar();
  TPalkki* nolla = bar();
  // An empty duration does not count as edited, so this bar is expected to take the new one.
  nolla->SetVvt(MurtoEmpty());
  TPalkki* jaksotettu = bar();
  jaksotettu->SetJakso(j);
  TPalkki* ketju1 = bar();
  TPalkki* ketju2 = bar();
  // Chained by hand through both links, as a bar in a chain must keep its length when the course
  // changes.
  ketju1->KetjuNext = ketju2;
  ketju2->KetjuPrev = ketju1;
  TPalkki* muokattu = bar();
  muokattu->SetVvt(MakeMurto(5, 1, true));
  // Setting the duration the course already has changes nothing and gives false. Going from 2 to 3
  // then reaches the plain and the empty bar, but not the one with a period, the chained one or
  // the one edited to 5.
  EXPECT_FALSE(k->ChangeKesto(MakeMurto(2, 1, true), false));
  EXPECT_TRUE(k->ChangeKesto(MakeMurto(3, 1, true), false));
  EXPECT_EQ(tavallinen->Vvt(), MakeMurto(3, 1, true));
  EXPECT_EQ(nolla->Vvt(), MakeMurto(3, 1, true));
  EXPECT_EQ(jaksotettu->Vvt(), MakeMurto(2, 1, true));
  EXPECT_EQ(ketju1->Vvt(), MakeMurto(2, 1, true));
  EXPECT_EQ(muokattu->Vvt(), MakeMurto(5, 1, true));
  // The hand-made links are undone before the fixture deletes the school, so that neither bar
  // points to the other by then.
  ketju1->KetjuNext = nullptr;
  ketju2->KetjuPrev = nullptr;
}

TEST(VakriBaseKurssi, DelTyhjaRyhmaTakesOnlyAnUntouchedGroup) {
  KurssiKoulu f;
  TKurssi* k = f.Kurssi(QStringLiteral("K"));
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, k, QString(), QString());
  TPalkki* p = g->CreatePalkki();
  // A day on its bar is enough to make the group count as used. Setting the day back to 0 makes it
  // removable again.
  p->SetPaiva(2);
  f.K->HandleChanges();
  EXPECT_FALSE(k->DelTyhjaRyhma());
  p->SetPaiva(0);
  EXPECT_TRUE(k->DelTyhjaRyhma());
  // After this the group and its bar are gone from the school's lists, so g and p must not be used
  // any more. The last call finds nothing to remove and gives false.
  f.K->HandleChanges();
  EXPECT_EQ(k->Ryhmat()->Count(), 0);
  EXPECT_EQ(f.K->Ryhmat()->Count(), 0);
  EXPECT_EQ(f.K->Palkit()->Count(), 0);
  EXPECT_FALSE(k->DelTyhjaRyhma());
}

TEST(VakriBaseKurssi, DefaultResourcesFollowTeachersAndReachBars) {
  KurssiKoulu f;
  auto* ope = static_cast<TOpettaja*>(f.K->CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("T"), QStringLiteral("Ope"), {}, {}, {}, {}, {}));
  auto* huone = static_cast<THuone*>(f.K->CreateResurssi(vakrityyppi::Huone, 0, QStringLiteral("H"), QStringLiteral("Huone"), {}, {}, {}, {}, {}));
  TResurssi* toinen = f.K->CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("T2"), QStringLiteral("Toinen"), {}, {}, {}, {}, {});
  ope->SetHuone(huone);
  TKurssi* k = f.Kurssi(QStringLiteral("K"));
  k->DefaultResurssit()->SortAdd(VakriItem(ope));
  // The teacher has a room, yet it is not counted until the column setting below turns that on.
  EXPECT_EQ(k->KurssinDefaultResurssitCount(0), 1);
  // Column 321 shown: rooms come from the teachers.
  QByteArray rec = SmallIntToRaw(8) + SmallIntToRaw(321) + SmallIntToRaw(40) + SmallIntToRaw(1);
  f.K->SetOpeSarStr(rec);
  // The same course now counts the teacher and the teacher's room. The room is derived, not
  // stored: DefaultResurssitCount, which looks at the course's own list, still finds no room.
  EXPECT_EQ(k->KurssinDefaultResurssitCount(0), 2);
  EXPECT_EQ(k->KurssinDefaultResurssitCount(vakrityyppi::Huone), 1);
  EXPECT_EQ(k->DefaultResurssitCount(vakrityyppi::Huone), 0);
  EXPECT_EQ(k->DefaultResurssiTunnistus(vakrityyppi::Opettaja), QStringLiteral("T"));

  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, k, QString(), QString());
  // Holds the room and the teacher, exactly the course's current defaults, so it is expected to
  // follow them when they change.
  TPalkki* seuraa = g->CreatePalkki();
  seuraa->AddResurssi(huone);
  seuraa->AddResurssi(ope);
  TPalkki* muokattu = g->CreatePalkki();
  // Only the room, which differs from the defaults, so this bar counts as edited and must keep
  // what it has.
  muokattu->AddResurssi(huone);
  TPalkki* tyhja = g->CreatePalkki();
  f.K->HandleChanges();
  // Swaps the teacher for one without a room. The following bar therefore drops from two resources
  // to one, and the bar that was given nothing receives the new teacher.
  EXPECT_TRUE(k->ChangeDefaultResurssit(OlioIdxBuf(toinen), vakrityyppi::Opettaja));
  EXPECT_EQ(k->DefaultResurssitCount(vakrityyppi::Opettaja), 1);
  ASSERT_EQ(seuraa->MuutResurssit()->Count(), 1);
  EXPECT_EQ(VakriOlio(seuraa->MuutResurssit()->Items(0)), toinen);
  EXPECT_EQ(VakriOlio(muokattu->MuutResurssit()->Items(0)), huone);
  EXPECT_EQ(tyhja->MuutResurssit()->Count(), 1);
}

}  // namespace
