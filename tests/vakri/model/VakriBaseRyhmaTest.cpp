/*
 * Covers how a group holds its students, directly or through whole named classes, and what follows
 * from that for counting, comparing, copying and its bars. RyhmaKoulu builds a school with index
 * and save hooks, and its helpers make classes and students for the tests. Naming classes keeps
 * the group's own student list empty; removing one student dissolves the classes into single
 * students, and completing them packs the classes again. Bars may carry an attendee list of their
 * own, which exists just while it differs from the group's full set. Comparisons are mostly by
 * pointer, so order and identity are checked together.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Utils/SafeStringList.h"
#include "vakri/model/VakriBase.h"

namespace {

// A school numbered and saved as the session does it.
struct RyhmaKoulu {
  // Owned by the fixture and deleted in its destructor, so objects created through it must not be
  // used after the fixture is gone.
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 1000;
  RyhmaKoulu() {
    K->SetIdx(1);
    // Gives out rising indexes from 1000, clear of the school's own 1. The hook captures this, so
    // the fixture must stay where it is: a copy would share the school and delete it twice.
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    // Saving does nothing, so changes can be handled without any storage behind the school.
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
  }
  ~RyhmaKoulu() { delete K; }

  // Student names carry a two-digit number from zero, as in 7B-05, so that sorting by caption
  // keeps the order of creation even beyond ten students.
  TLuokka* Luokka(const QString& Nimi, const QString& Aste, int Oppilaita) {
    auto* l = static_cast<TLuokka*>(K->CreateRyhma(vakrityyppi::Luokka, nullptr, Nimi, QString()));
    l->SetLkAste(Aste);
    for (int i = 0; i < Oppilaita; ++i) l->AddOppResurssi(Oppilas(Nimi + QStringLiteral("-%1").arg(i, 2, 10, QLatin1Char('0'))));
    return l;
  }
  TOppilas* Oppilas(const QString& Nimi) {
    // The name serves as the identifier as well. The cast relies on the type asked for in the same
    // call.
    return static_cast<TOppilas*>(K->CreateResurssi(vakrityyppi::Oppilas, 0, Nimi, Nimi, QString(), QString(), {}, {}, {}));
  }
};

// Puts the objects into a list that compares by value, so that one expectation covers both content
// and order. The objects themselves are not owned.
QList<TVakriBaseClass*> RyhmaItems(const TSafeTList* l) {
  QList<TVakriBaseClass*> r;
  for (int i = 0; i < l->Count(); ++i) r << VakriOlio(l->Items(i));
  return r;
}

TEST(VakriBaseRyhma, NamedClassesCountIndexDissolveAndPack) {
  RyhmaKoulu f;
  TLuokka* a = f.Luokka(QStringLiteral("7A"), QStringLiteral("7"), 20);
  TLuokka* b = f.Luokka(QStringLiteral("7B"), QStringLiteral("7"), 18);
  TKurssi* ku = f.K->CreateKurssi(1, QStringLiteral("MA1"), QStringLiteral("Matikka"), QStringLiteral("MA1"));
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("MA1.1"), QString());
  // Added in reverse on purpose: 7B goes in first and must still come second.
  g->AddNimettyRyhma(b, true);
  g->AddNimettyRyhma(a, true);
  ASSERT_EQ(g->NimettyRyhmaCount(), 2);
  EXPECT_EQ(g->GetNimettyRyhma(0), a);  // sorted by caption
  EXPECT_EQ(g->OppCount(false), 38);
  // The index runs through the classes one after another: 7A takes 0 to 19, so 25 is number 5 of
  // 7B. Index 38 is one past the end and gives null.
  EXPECT_EQ(g->GetOppilas(25), b->GetOppilas(5));
  EXPECT_EQ(g->GetOppilas(25)->Tunnistus(), QStringLiteral("7B-05"));
  EXPECT_EQ(g->GetOppilas(38), nullptr);
  EXPECT_TRUE(g->OppilasExists(a->GetOppilas(0)));
  EXPECT_EQ(g->OppResurssit()->Count(), 0);

  TOppilas* s = a->GetOppilas(3);
  // A class can be named just as a whole, so taking one student out dissolves both classes and
  // leaves 38 - 1 = 37 single students.
  ASSERT_TRUE(g->DelOppResurssi(s));
  EXPECT_EQ(g->NimettyRyhmaCount(), 0);
  EXPECT_EQ(g->OppResurssit()->Count(), 37);
  EXPECT_EQ(g->OppCount(false), 37);
  // The group still counts as class-based after the dissolving, which is what lets the student's
  // return pack the classes again below.
  EXPECT_TRUE(g->Luokittainen());
  EXPECT_EQ(s->MainRyhma(), a);  // leaving a group never touches the class

  ASSERT_TRUE(g->AddOppResurssi(s));
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(RyhmaItems(g->NimetytRyhmat()), (QList<TVakriBaseClass*>{a, b}));
  EXPECT_EQ(g->OppResurssit()->Count(), 0);
  EXPECT_EQ(g->OppCount(false), 38);

  // A second class-based group of the same classes is identical.
  TRyhma* g2 = f.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("MA1.1"), QString());
  g->SetRyhmaTunnus(QStringLiteral("#CLASSNAME"));
  g2->SetRyhmaTunnus(QStringLiteral("#CLASSNAME"));
  g2->AddNimettyRyhma(a, true);
  // With the same identifier but just one of the two classes, the groups are not yet identical.
  EXPECT_FALSE(g2->IsIdenttinen(g));
  g2->AddNimettyRyhma(b, true);
  EXPECT_TRUE(g2->IsIdenttinen(g));
  // The search must pass over g2 itself, which would match trivially, and find the other group.
  EXPECT_EQ(f.K->FindIdenttinenRyhma(g2), g);
  g2->SetRyhmaTunnus(QStringLiteral("2"));
  EXPECT_FALSE(g2->IsIdenttinen(g));
  EXPECT_EQ(f.K->FindIdenttinenRyhma(g2), nullptr);
}

TEST(VakriBaseRyhma, RefusalsAndSizes) {
  RyhmaKoulu f;
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("G"), QString());
  TResurssi* ope = f.K->CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("T"), QStringLiteral("Ope"), {}, {}, {}, {}, {});
  TOppilas* s = f.Oppilas(QStringLiteral("S"));
  // A group takes students and refuses a teacher. The refusals here are told by the return value,
  // as is adding the same student twice.
  EXPECT_FALSE(g->AddOppResurssi(ope));
  EXPECT_FALSE(g->DelOppResurssi(s));
  EXPECT_TRUE(g->IsEmpty());
  EXPECT_TRUE(g->AddOppResurssi(s));
  EXPECT_FALSE(g->AddOppResurssi(s));
  EXPECT_FALSE(g->IsEmpty());

  // A limit of 0 means no limit, so 30 students do not fill the group. With a limit of 12, the
  // group is full at 12 and over at 13; 11 students and one speculative make it full just when
  // speculation is counted.
  struct Tapaus {
    int Max, Oppilaita, Spekuloivia;
    bool Taynna, Liikaa, TaynnaSpek;
  };
  for (const Tapaus& t : {Tapaus{0, 30, 0, false, false, false}, Tapaus{12, 12, 0, true, false, true},
                          Tapaus{12, 13, 0, true, true, true}, Tapaus{12, 11, 1, false, false, true}}) {
    SCOPED_TRACE(t.Max * 100 + t.Oppilaita);
    TRyhma* r = f.K->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("R"), QString());
    r->SetMaxOppLkm(t.Max);
    for (int i = 0; i < t.Oppilaita; ++i) r->AddOppResurssi(f.Oppilas(QStringLiteral("O%1").arg(i)));
    // Speculative students go straight into their own list and not through AddOppResurssi, so the
    // plain count does not see them.
    for (int i = 0; i < t.Spekuloivia; ++i) r->SpekulointiResurssit()->Add(VakriItem(f.Oppilas(QStringLiteral("P%1").arg(i))));
    EXPECT_EQ(r->Taynna(false), t.Taynna);
    EXPECT_EQ(r->Liikaa(false), t.Liikaa);
    EXPECT_EQ(r->Taynna(true), t.TaynnaSpek);
    EXPECT_EQ(r->OppCount(true), t.Oppilaita + t.Spekuloivia);
  }

  g->SetVoimassaoloAlk(45000);
  // The start day itself is valid and the day before is not. No end is set yet, so 46000 passes,
  // and a date of 0 passes as well.
  for (auto [pvm, odotus] : {std::pair{46000, true}, std::pair{44999, false}, std::pair{45000, true}, std::pair{0, true}})
    EXPECT_EQ(g->IsVoimassaoleva(pvm), odotus) << pvm;
  g->SetVoimassaoloLop(45500);
  EXPECT_FALSE(g->IsVoimassaoleva(46000));
}

TEST(VakriBaseRyhma, ClasswiseSwitchesAndIndexBuffer) {
  RyhmaKoulu f;
  TLuokka* a = f.Luokka(QStringLiteral("8A"), QStringLiteral("8"), 3);
  TLuokka* b = f.Luokka(QStringLiteral("8B"), QStringLiteral("8"), 2);
  // Changes are handled before the classes are referred to by index in the buffer below.
  f.K->HandleChanges();
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("G"), QString());
  // The buffer is a run of raw indexes. The last one belongs to no object and is skipped without
  // spoiling the others.
  g->AddNimetytRyhmat(OlioIdxBuf(a) + OlioIdxBuf(b) + CardinalToRaw(999999));
  EXPECT_EQ(g->NimettyRyhmaCount(), 2);
  EXPECT_EQ(g->OppCount(false), 5);

  // The same method also takes command words. This one replaces the named classes by their
  // students: 3 + 2 = 5.
  g->AddNimetytRyhmat("#CLASSWISE_OFF");
  EXPECT_EQ(g->NimettyRyhmaCount(), 0);
  EXPECT_EQ(g->OppResurssit()->Count(), 5);
  EXPECT_FALSE(g->Luokittainen());

  // Switching back on packs the students into their whole classes again.
  g->AddNimetytRyhmat("#CLASSWISE_ON");
  EXPECT_EQ(g->NimettyRyhmaCount(), 2);
  EXPECT_EQ(g->OppResurssit()->Count(), 0);

  // One class missing a student stays as individual students.
  g->AddNimetytRyhmat("#CLASSWISE_OFF");
  g->DelOppResurssi(b->GetOppilas(0));
  g->AddNimetytRyhmat("#CLASSWISE_ON");
  // Packing is all or nothing: 8A is still complete, yet it too stays as single students because
  // 8B lacks one.
  EXPECT_EQ(g->NimettyRyhmaCount(), 0);
  EXPECT_EQ(g->OppResurssit()->Count(), 4);
  EXPECT_TRUE(g->NimettyRyhmaExists(nullptr) == false);

  // The classes are found through the single students here, as none is named any more. The caller
  // frees the list.
  std::unique_ptr<TSafeTList> lk(g->LkList());
  EXPECT_EQ(RyhmaItems(lk.get()), (QList<TVakriBaseClass*>{a, b}));

  // A group never becomes its own sub-group, directly or through another;
  // a class switched class-wise does not pack into itself.
  TRyhma* h = f.K->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("H"), QString());
  h->AddNimettyRyhma(g, false);
  // Since h already holds g, this would close a circle in which counting never ends, so the call
  // must have no effect.
  g->AddNimettyRyhma(h, false);
  g->AddNimettyRyhma(g, false);
  EXPECT_FALSE(g->NimettyRyhmaExists(h));
  EXPECT_EQ(h->OppCount(false), 4);
  a->AddNimetytRyhmat("#CLASSWISE_ON");
  EXPECT_EQ(a->NimettyRyhmaCount(), 0);
  EXPECT_EQ(a->OppCount(false), 3);
  EXPECT_EQ(g->SingleLuokka(), nullptr);
  EXPECT_TRUE(g->LkExists(b));
  // Four students remain, each taking a four-byte index in the buffer.
  EXPECT_EQ(g->OppBuf().size(), 16);
}

TEST(VakriBaseRyhma, GradeLevelsAndWrongLevelChoices) {
  RyhmaKoulu f;
  TLuokka* a = f.Luokka(QStringLiteral("7A"), QStringLiteral("7"), 2);
  TLuokka* c = f.Luokka(QStringLiteral("9C"), QStringLiteral("9"), 1);
  TKurssi* ku = f.K->CreateKurssi(1, QStringLiteral("K"), QStringLiteral("Kurssi"), QStringLiteral("K"));
  ku->SetLkAste(QStringLiteral("7"));
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("K.1"), QString());
  g->AddOppResurssi(a->GetOppilas(0));
  EXPECT_FALSE(g->IsVaaranLkAsteenValintoja());
  // The course is for grade 7, so one student from grade 9 is enough to raise the warning.
  g->AddOppResurssi(c->GetOppilas(0));
  std::unique_ptr<TSafeStringList> asteet(g->LkAsteList());
  ASSERT_EQ(asteet->Count(), 2);
  EXPECT_EQ(asteet->Strings(0), QStringLiteral("7"));
  EXPECT_TRUE(g->IsVaaranLkAsteenValintoja());
  // Membership in the group gives one kind of choice; a student chosen for the course but not in
  // the group gives the other, and a null student gives none.
  EXPECT_EQ(g->OppilaanValinta(a->GetOppilas(0)), vsRyhmaValinta);
  ku->AddOppValinta(a->GetOppilas(1));
  EXPECT_EQ(g->OppilaanValinta(a->GetOppilas(1)), vsKurssiValinta);
  EXPECT_EQ(g->OppilaanValinta(nullptr), vsEiValintaa);
}

TEST(VakriBaseRyhma, BarsOfTheGroup) {
  RyhmaKoulu f;
  TKurssi* ku = f.K->CreateKurssi(1, QStringLiteral("K"), QStringLiteral("Kurssi"), QStringLiteral("K"));
  ku->SetVvt(MakeMurto(2, 1, true));
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("K.1"), QString());
  TPalkki* p1 = g->CreatePalkki();
  // A new bar starts with the course's measure, not with zero.
  EXPECT_EQ(p1->Vvt(), MakeMurto(2, 1, true));
  EXPECT_FALSE(p1->IsLahiopetus());
  TPalkki* p2 = g->CreatePalkki();
  p2->SetVvt(MakeMurto(-1, 2, true));
  TPalkki* p3 = g->CreatePalkki();
  // A negative bar is preferred over the later p3. Once p2 turns positive, the last bar is chosen
  // instead.
  EXPECT_EQ(g->GetJaksonPalkki(nullptr), p2);
  p2->SetVvt(MakeMurto(1, 2, true));
  EXPECT_EQ(g->GetJaksonPalkki(nullptr), p3);  // the last lone bar
  TJaksoJarj* jj = f.K->CreateJaksoJarj(QStringLiteral("J"));
  TJakso* j = f.K->CreateJakso(jj, QStringLiteral("1"), 45000, 45010);
  EXPECT_EQ(g->GetJaksonPalkki(j), nullptr);

  EXPECT_EQ(g->GetFirstPalkki(), p1);
  // The call takes no argument, so the group itself remembers the place. A second walk over the
  // same group, started in the middle of this one, would disturb it.
  EXPECT_EQ(g->GetNextPalkki(), p2);
  EXPECT_EQ(g->GetNextPalkki(), p3);
  EXPECT_EQ(g->GetNextPalkki(), nullptr);

  // An attendee list follows the group's students when asked to.
  TOppilas* s1 = f.Oppilas(QStringLiteral("S1"));
  TOppilas* s2 = f.Oppilas(QStringLiteral("S2"));
  TOppilas* s3 = f.Oppilas(QStringLiteral("S3"));
  g->AddOppResurssi(s1);
  TSafeTList vain;
  vain.Add(VakriItem(s1));
  // All of the group's students make no list of its own.
  p1->AddPalkinOppilaat(&vain);
  EXPECT_EQ(p1->OppResurssit(), nullptr);
  g->AddOppResurssi(s3);
  // The same call as before now gives the bar its own list, because S3 has joined the group and S1
  // is no longer everyone.
  p1->AddPalkinOppilaat(&vain);
  ASSERT_NE(p1->OppResurssit(), nullptr);
  // The last argument decides whether bars with a list of their own take the new student. Here it
  // is false, so the count stays at 1; with true further down it becomes 2.
  g->AddOppResurssi(s2, false, false);
  EXPECT_EQ(p1->OppResurssit()->Count(), 1);
  g->DelOppResurssi(s2);
  g->AddOppResurssi(s2, false, true);
  EXPECT_EQ(p1->OppResurssit()->Count(), 2);
  // Leaving the group also removes the student from the bar's list, so an attendee is never left
  // over from outside the group.
  g->DelOppResurssi(s1);
  EXPECT_EQ(RyhmaItems(p1->OppResurssit()), (QList<TVakriBaseClass*>{s2}));
  std::unique_ptr<TSafeTList> lasna(g->GetLasnaolijat());
  // S3 is missing from p1's list, but the other bars have no list of their own and so are attended
  // by the whole group.
  EXPECT_EQ(lasna->Count(), 2);  // S2 and S3
  EXPECT_TRUE(g->IsLasnaolioita());

  // Other-task bars.
  TRyhma* muu = f.K->CreateRyhma(vakrityyppi::MuuTehtava, nullptr, QStringLiteral("Kokous"), QString());
  // Set before the bar is created, since the new bar takes its mode from here.
  f.K->SetTAMoodiMuuTyo(2);
  TPalkki* mp = muu->CreatePalkki();
  EXPECT_EQ(mp->Tyyppi(), vakrityyppi::MuuTyoPalkki);
  EXPECT_TRUE(mp->IsLahiopetus());
  EXPECT_EQ(mp->PalkinTAMoodi(), 2);
  EXPECT_EQ(f.K->FindMuuTyoRyhma(muu->MuuTyoCrcBuf()), muu);
  // A buffer that matches no other-task group gives null.
  EXPECT_EQ(f.K->FindMuuTyoRyhma(QByteArray("x")), nullptr);

  g->PoistaPalkki(p3);
  EXPECT_EQ(g->Palkit()->Count(), 2);
}

TEST(VakriBaseRyhma, CopiesAndGlobalIdentifier) {
  RyhmaKoulu f;
  f.K->SetTiedosto(QStringLiteral("Koulu.VKD"));
  TKurssiTyyppi* kt = f.K->CreateKurssityyppi(QStringLiteral("Pakollinen"));
  TKurssi* ku = f.K->CreateKurssi(1, QStringLiteral("K"), QStringLiteral("Kurssi"), QStringLiteral("K"));
  ku->SetKurssiTyyppi(kt);
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("K.1"), QString());
  // Without a type of its own a teaching group reads its course's type; its
  // own stays empty, and a group of another kind does not read the course's.
  EXPECT_EQ(g->KurssiTyyppi(), kt);
  EXPECT_EQ(g->RyhmanKurssiTyyppi(), nullptr);
  TRyhma* tehtava = f.K->CreateRyhma(vakrityyppi::MuuTehtava, ku, QStringLiteral("T"), QString());
  EXPECT_EQ(tehtava->KurssiTyyppi(), nullptr);
  TKurssiTyyppi* oma = f.K->CreateKurssityyppi(QStringLiteral("Oma"));
  tehtava->SetKurssiTyyppi(oma);
  EXPECT_EQ(tehtava->KurssiTyyppi(), oma);
  g->SetRyhmaTunnus(QStringLiteral("#CLASSNAME"));
  g->SetMaxOppLkm(25);
  g->SetVoimassaoloAlk(45000);
  g->SetLaskutunniste3(QStringLiteral("L3"));
  g->SetArvKirjaKortti(77);
  g->AddOppResurssi(f.Oppilas(QStringLiteral("S")));
  // The copy gets the settings but not the students or the assessment-book card; those come
  // through the separate copy calls below.
  TRyhma* k = g->Kloonaa();
  EXPECT_EQ(k->Kurssi(), ku);
  EXPECT_EQ(k->Lyhenne(), QStringLiteral("K.1"));
  EXPECT_EQ(k->TallennettuRyhmaTunnus(), QStringLiteral("#CLASSNAME"));
  EXPECT_EQ(k->MaxOppLkm(), 25);
  EXPECT_EQ(k->VoimassaoloAlk(), 45000);
  EXPECT_EQ(k->Laskutunniste3Oma(), QStringLiteral("L3"));
  EXPECT_EQ(k->RyhmanKurssiTyyppi(), kt);  // the course's type became its own
  EXPECT_EQ(k->OppCount(false), 0);
  EXPECT_EQ(k->ArvKirjaKortti(), 0);
  k->CopyArviointiTiedot(g);
  EXPECT_EQ(k->ArvKirjaKortti(), 77);
  k->CopyResurssit(g);
  EXPECT_EQ(k->OppCount(false), 1);
  f.K->HandleChanges();
  // The file name appears in lower case although it was set as Koulu.VKD, and the index keeps
  // groups of the same caption apart.
  EXPECT_EQ(g->BuildGlobTunniste(), QStringLiteral("koulu.vkd/%1/K.1##").arg(g->Idx()));
}

TEST(VakriBaseRyhma, NamedCaptionOrdersGroupsOfTheSameCaption) {
  RyhmaKoulu f;
  TLuokka* a = f.Luokka(QStringLiteral("1A"), QStringLiteral("1"), 0);
  TLuokka* b = f.Luokka(QStringLiteral("1B"), QStringLiteral("1"), 0);
  TRyhma* g1 = f.K->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("G"), QString());
  TRyhma* g2 = f.K->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("G"), QString());
  g1->AddNimettyRyhma(b, true);
  g2->AddNimettyRyhma(a, true);
  // The captions are equal, so the named classes decide: g1 has 1B and g2 has 1A, which puts g1
  // later. Swapping the arguments must flip the sign, or sorting would be unreliable.
  EXPECT_GT(f.K->CompareRyhmaNimettyTyyppiCaption(VakriItem(g1), VakriItem(g2)), 0);
  EXPECT_LT(f.K->CompareRyhmaNimettyTyyppiCaption(VakriItem(g2), VakriItem(g1)), 0);
  EXPECT_EQ(f.K->CompareRyhmaNimettyTyyppiCaption(VakriItem(g1), VakriItem(g1)), 0);
  EXPECT_TRUE(g1->NimettynaToisessaRyhmassa() == false);
  // Being named is seen from the class's side, while g1 names a class but is itself named nowhere.
  EXPECT_TRUE(b->NimettynaToisessaRyhmassa());
}

TEST(VakriBaseRyhma, ImportPalkinOppilaatByOptions) {
  RyhmaKoulu f;
  TKurssi* ku = f.K->CreateKurssi(1, QStringLiteral("K"), QStringLiteral("Kurssi"), QStringLiteral("K"));
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("K.1"), QString());
  TOppilas* a = f.Oppilas(QStringLiteral("A"));
  TOppilas* b = f.Oppilas(QStringLiteral("B"));
  TOppilas* c = f.Oppilas(QStringLiteral("C"));
  g->AddOppResurssi(a);
  TPalkki* p = g->CreatePalkki();
  f.K->HandleChanges();

  // A locked group keeps its members; the bar takes only members.
  g->SetLukittu(true);
  // B is not a member and the lock keeps it out, so A alone remains for the bar.
  f.K->ImportPalkinOppilaat(p, OlioIdxBuf(a) + OlioIdxBuf(b), QStringLiteral("R"));
  EXPECT_EQ(g->OppCount(false), 1);
  EXPECT_EQ(p->OppResurssit(), nullptr);  // all of the group: no list of its own

  g->SetLukittu(false);
  // With these options the import rewrites the group as well: B and C come in, and A moves to the
  // course's choices.
  f.K->ImportPalkinOppilaat(p, OlioIdxBuf(b) + OlioIdxBuf(c), QStringLiteral("RDK"));
  // A attends no bar any more: out of the group, back among the choices; the
  // bar then has all of the group's students and drops its own list.
  EXPECT_EQ(p->OppResurssit(), nullptr);
  std::unique_ptr<TSafeTList> opp = p->GetOppilaat();
  EXPECT_EQ(RyhmaItems(opp.get()), (QList<TVakriBaseClass*>{b, c}));
  EXPECT_FALSE(g->OppilasExists(a));
  EXPECT_TRUE(g->OppilasExists(b));
  EXPECT_EQ(RyhmaItems(ku->Valinnat()), (QList<TVakriBaseClass*>{a}));

  TPalkki* ilman = f.K->CreatePalkki(nullptr);
  // Without a group there is nobody to pick attendees from, so no list is made.
  f.K->ImportPalkinOppilaat(ilman, OlioIdxBuf(a), QStringLiteral("R"));
  EXPECT_EQ(ilman->OppResurssit(), nullptr);
}

// The students of named classes: one list in caption order (case aside,
// then the identifier), each student once, also after a rename.
TEST(VakriBaseRyhma, TheStudentsOfNamedClassesComeSortedAndOnce) {
  RyhmaKoulu f;
  TLuokka* a = f.Luokka(QStringLiteral("7A"), QStringLiteral("7"), 3);
  TLuokka* b = f.Luokka(QStringLiteral("7B"), QStringLiteral("7"), 2);
  TOppilas* a1 = a->GetOppilas(1);
  TOppilas* a2 = a->GetOppilas(2);
  TOppilas* b0 = b->GetOppilas(0);
  // Renaming changes the sort caption but not the identifier, which is why the expected order
  // below can still be given by the original identifiers. The lower-case name shows that case is
  // ignored.
  a2->SetNimi(QStringLiteral("aaro"));
  b0->SetNimi(QStringLiteral("Bertta"));
  // Both classes hold the same student.
  b->AddOppResurssi(a1);
  TKurssi* ku = f.K->CreateKurssi(1, QStringLiteral("MA1"), QStringLiteral("Matikka"), QStringLiteral("MA1"));
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("MA1.1"), QString());
  g->AddNimettyRyhma(b, true);
  g->AddNimettyRyhma(a, true);
  // The student shared by both classes must appear once, giving five entries in all, where the
  // count below gives 3 + 3 = 6.
  std::unique_ptr<TSafeTList> opp(g->GetOppilaat());
  QStringList tunnukset;
  for (TVakriBaseClass* o : RyhmaItems(opp.get())) tunnukset << static_cast<TOppilas*>(o)->Tunnistus();
  EXPECT_EQ(tunnukset, (QStringList{QStringLiteral("7A-00"), QStringLiteral("7A-01"), QStringLiteral("7B-01"),
                                    QStringLiteral("7A-02"), QStringLiteral("7B-00")}));
  EXPECT_EQ(g->OppCount(false), 6) << "counted per class";
  // The list keeps the school's order for later additions.
  ASSERT_TRUE(opp->OnSortCompare());
  TOppilas* c = f.Oppilas(QStringLiteral("7A-00x"));
  // The added name falls between 7A-00 and 7A-01, so it must land at index 1 and not at the end.
  opp->SortAdd(VakriItem(c));
  EXPECT_EQ(VakriOlio(opp->Items(1)), c);
}

}  // namespace
