/*
 * Tests the bars of the school model with GoogleTest: chain links, resources, students,
 * per-resource data, validity dates, checksums, and placements made from a tray. Each test builds
 * its own PalkkiKoulu, whose school owns the objects and whose callback gives them their indices,
 * so tests share no state. Bars are chained by hand through KetjuNext and KetjuPrev, and calls on
 * one bar may answer for that bar or for its whole chain, often by a flag. Checksums are read from
 * the first bar of a chain, after a change is announced and the sum computed. Tray tests go from a
 * virtual placement to a real one and back again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "vakri/model/VakriBase.h"

namespace {

// A school numbered as the session does it, with two courses, groups,
// teachers, rooms and students.
struct PalkkiKoulu {
  // Owned by the fixture and deleted in its destructor. The other pointers here are borrowed from
  // the school, so a test must not use them once the fixture is gone.
  TVakriKoulu* K = new TVakriKoulu();
  // The next index the callback hands out: 1000, 1001 and so on, well apart from the index 1 set
  // on the school itself.
  uint32_t Seuraava = 1000;
  TKurssi* Ku1 = nullptr;
  TKurssi* Ku2 = nullptr;
  TRyhma* G1 = nullptr;
  TRyhma* G2 = nullptr;
  std::vector<TResurssi*> Ope;
  std::vector<TResurssi*> Huone;
  std::vector<TResurssi*> Opp;
  TKurssiTyyppi* Kt = nullptr;
  TSijoitusTyyppi* St = nullptr;

  PalkkiKoulu() {
    K->SetIdx(1);
    K->SetUniqueId(QByteArray("koulu-1"));
    // Set before the first Create call so that the objects made below can get their indices from
    // it. The lambda holds this fixture's address, so the fixture has to stay where it was built.
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    // Saving does nothing, so the tests need no storage behind the school.
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
    Ku1 = K->CreateKurssi(1, QStringLiteral("MA1"), QStringLiteral("Matikka"), QStringLiteral("MA1"));
    Ku2 = K->CreateKurssi(2, QStringLiteral("ÄI1"), QStringLiteral("Äidinkieli"), QStringLiteral("ÄI1"));
    G1 = K->CreateRyhma(vakrityyppi::Ryhma, Ku1, QStringLiteral("MA1.1"), QString());
    G2 = K->CreateRyhma(vakrityyppi::Ryhma, Ku2, QStringLiteral("ÄI1.1"), QString());
    for (int i = 0; i < 3; ++i) {
      Ope.push_back(Res(vakrityyppi::Opettaja, QStringLiteral("OPE%1").arg(i)));
      Huone.push_back(Res(vakrityyppi::Huone, QStringLiteral("H%1").arg(i)));
    }
    for (int i = 0; i < 6; ++i) Opp.push_back(Res(vakrityyppi::Oppilas, QStringLiteral("S%1").arg(i)));
    // The two groups overlap: G1 has S0 to S3 and G2 has S2 to S5. S2 and S3 are in both, so a
    // distinct count gives 6 and a count per group gives 4 + 4 = 8. Later expectations rest on
    // these numbers.
    for (int i = 0; i < 4; ++i) G1->AddOppResurssi(Opp[i]);
    for (int i = 2; i < 6; ++i) G2->AddOppResurssi(Opp[i]);
    Kt = K->CreateKurssityyppi(QStringLiteral("Valinnainen"));
    St = K->CreateSijoitustyyppi(QStringLiteral("Etä"), QStringLiteral("E"));
    K->HandleChanges();
  }
  ~PalkkiKoulu() { delete K; }

  TResurssi* Res(uint8_t Tyyppi, const QString& Tunnus) {
    return K->CreateResurssi(Tyyppi, 0, Tunnus, Tunnus, QString(), QString(), {}, {}, {});
  }
  // A chain of one bar per group (nil = a group-less bar), linked in order.
  std::vector<TPalkki*> Ketju(std::initializer_list<TRyhma*> Ryhmat) {
    std::vector<TPalkki*> k;
    for (TRyhma* g : Ryhmat) {
      // A bar with a group is made through that group, one without is made straight from the
      // school.
      TPalkki* p = g ? g->CreatePalkki() : K->CreatePalkki(nullptr);
      // Both directions are linked, since the tests walk a chain forwards and backwards. The first
      // bar gets no predecessor and the last no successor.
      if (!k.empty()) {
        k.back()->KetjuNext = p;
        p->KetjuPrev = k.back();
      }
      k.push_back(p);
    }
    return k;
  }
};

// Turns the list into a QList so that EXPECT_EQ compares both content and order. A null list comes
// out empty as well, so a test that must tell null from empty has to check the pointer itself.
QList<TVakriBaseClass*> PalkkiItems(const TSafeTList* l) {
  QList<TVakriBaseClass*> r;
  if (l)
    for (int i = 0; i < l->Count(); ++i) r << VakriOlio(l->Items(i));
  return r;
}

// Call this with the first bar of a chain: for a later bar LaskeCrc computes nothing and the
// result would be 0. The change is announced before computing, and the sum is read last.
uint32_t Summa(TPalkki* Head) {
  Head->AnnounceChange();
  Head->LaskeCrc();
  return Head->Crc();
}

TEST(VakriBasePalkki, ChainNavigationAndResourceQueries) {
  PalkkiKoulu f;
  auto k = f.Ketju({f.G1, f.G2, nullptr});
  // A second chain from the same group: sharing a group does not make two bars part of one chain.
  auto toinen = f.Ketju({f.G1});
  EXPECT_EQ(k[2]->FirstPalkki(), k[0]);
  EXPECT_EQ(k[0]->LastPalkki(), k[2]);
  EXPECT_EQ(k[1]->KetjuPituus(), 3);
  EXPECT_EQ(toinen[0]->KetjuPituus(), 1);
  EXPECT_EQ(k[0]->KetjuPositio(), 0);
  EXPECT_EQ(k[2]->KetjuPositio(), 2);
  EXPECT_EQ(k[0]->PalkkiPos(k[2]), 2);
  // A bar of another chain has no position here and gives -1, while a position past the end, 3 in
  // a chain of three, gives null.
  EXPECT_EQ(k[0]->PalkkiPos(toinen[0]), -1);
  EXPECT_EQ(k[1]->PosPalkki(0), k[0]);
  EXPECT_EQ(k[1]->PosPalkki(3), nullptr);
  EXPECT_TRUE(k[2]->SamassaKetjussa(k[0]));
  EXPECT_FALSE(k[2]->SamassaKetjussa(toinen[0]));
  EXPECT_FALSE(k[2]->SamassaKetjussa(nullptr));

  // Ope[1] goes in before Ope[0], yet the results below start with Ope[0], so they do not follow
  // the order of adding.
  k[0]->AddResurssi(f.Ope[1]);
  k[0]->AddResurssi(f.Ope[0]);
  k[1]->AddResurssi(f.Ope[0]);
  k[1]->AddResurssi(f.Huone[2]);
  // Two teachers: no single one unless the first is asked for.
  EXPECT_EQ(k[0]->SingleResurssi(vakrityyppi::Opettaja, false), nullptr);
  EXPECT_EQ(k[0]->SingleResurssi(vakrityyppi::Opettaja, true), f.Ope[0]);
  EXPECT_EQ(k[1]->SingleResurssi(vakrityyppi::Huone, false), f.Huone[2]);
  // The group bar with a teacher but no room is the one left unfilled.
  EXPECT_EQ(k[0]->ResurssiTayttamatta(0, nullptr), k[0]);
  // Both group bars have a teacher. The third bar has none, but it has no group and so does not
  // count as unfilled.
  EXPECT_EQ(k[0]->ResurssiTayttamatta(vakrityyppi::Opettaja, nullptr), nullptr);
  // Limited to G2, the search looks at k[1], which has a room; the roomless k[0] belongs to G1.
  EXPECT_EQ(k[0]->ResurssiTayttamatta(vakrityyppi::Huone, f.G2), nullptr);
  // Bars without a group are not reported as unfilled even when they hold no resources at all.
  auto ilmanRyhmia = f.Ketju({nullptr, nullptr});
  EXPECT_EQ(ilmanRyhmia[0]->ResurssiTayttamatta(0, nullptr), nullptr);

  // Asked from the third bar, which has no resources of its own, the list covers the whole chain.
  // Ope[0] is on two bars but appears once. The caller owns the returned list.
  std::unique_ptr<TSafeTList> kaikki = k[2]->ResurssiList(0, nullptr);
  EXPECT_EQ(PalkkiItems(kaikki.get()), (QList<TVakriBaseClass*>{f.Ope[0], f.Ope[1], f.Huone[2]}));
  EXPECT_EQ(k[0]->ResurssitCount(vakrityyppi::Opettaja, f.G2), 1);
  // The room is on k[1]. With true the whole chain is searched and it is found; with false the
  // search stays on k[2] and fails.
  EXPECT_TRUE(k[2]->ResurssiExists(f.Huone[2], true, thVakriUser));
  EXPECT_FALSE(k[2]->ResurssiExists(f.Huone[2], false, thVakriUser));
  EXPECT_TRUE(k[0]->ResurssiExists(QStringLiteral("OPE1"), false, thVakriUser));
  EXPECT_FALSE(k[0]->ResurssiExists(QStringLiteral("EIOLE"), true, thVakriUser));
  EXPECT_EQ(k[0]->GetOpeTunnisteet(), QStringLiteral("OPE0,OPE1"));
  EXPECT_EQ(k[1]->ResurssinPalkki(f.Huone[2], 0), k[1]);
  EXPECT_EQ(k[1]->ResurssinPalkki(f.Ope[0], 1), k[1]);
  EXPECT_EQ(k[1]->ResurssinPalkki(f.Ope[2], 0), nullptr);

  // Students of the chain, distinct; all resources by index.
  EXPECT_EQ(k[0]->PalkinOppResurssitCount(false, nullptr), 6);
  // With true the count covers this bar alone, the four students of G1. The course filter on the
  // next line picks out the bar of G2, which also has four.
  EXPECT_EQ(k[0]->PalkinOppResurssitCount(true, nullptr), 4);
  EXPECT_EQ(k[0]->PalkinOppResurssitCount(false, f.Ku2), 4);
  // Six distinct students plus Ope[0], Ope[1] and Huone[2] make nine; the teacher on two bars
  // counts once.
  EXPECT_EQ(k[0]->PalkinKaikkiResurssitCount(), 9);
  EXPECT_EQ(k[0]->PalkinKaikkiResurssitByIdx(false)->Count(), 9);
  // Here students are counted per bar, 4 + 4, so S2 and S3 count twice, unlike in the distinct
  // count of 6 above.
  EXPECT_EQ(k[0]->ManualOppCount(f.Ope[0], false, false), 8);  // both bars have the teacher

  // A resource of another school maps to this school's by its identifier.
  PalkkiKoulu muu;
  EXPECT_TRUE(k[0]->ResurssiExists(muu.Ope[1], false, thVakriUser));
  // The bar is in a group with the very same identifier, but a group is not matched as a resource.
  EXPECT_FALSE(k[0]->ResurssiExists(muu.G1, false, thVakriUser));
}

TEST(VakriBasePalkki, StudentsAndAttendeeLists) {
  PalkkiKoulu f;
  TPalkki* ilman = f.K->CreatePalkki(nullptr);
  EXPECT_EQ(ilman->OppCount(false, true), 0);
  EXPECT_EQ(ilman->GetOppilas(0), nullptr);
  // A bar without a group still gives a list object, only an empty one, though asking it for a
  // single student gives null.
  EXPECT_EQ(ilman->GetOppilaat()->Count(), 0);

  TPalkki* p1 = f.G1->CreatePalkki();
  TPalkki* p2 = f.G1->CreatePalkki();
  // The group hands over a list that the caller must free, hence the unique_ptr.
  std::unique_ptr<TSafeTList> kaikki(f.G1->GetOppilaat());
  p1->AddPalkinOppilaat(kaikki.get());
  EXPECT_EQ(p1->OppResurssit(), nullptr);  // the whole group: no own list

  // Added in the order S1, S0, but the bar's own list comes back as S0, S1.
  TSafeTList osa;
  osa.Add(VakriItem(f.Opp[1]));
  osa.Add(VakriItem(f.Opp[0]));
  p1->AddPalkinOppilaat(&osa);
  ASSERT_NE(p1->OppResurssit(), nullptr);
  EXPECT_EQ(PalkkiItems(p1->OppResurssit()), (QList<TVakriBaseClass*>{f.Opp[0], f.Opp[1]}));
  // With true the bar's own list of two is counted, with false the four students of its group.
  EXPECT_EQ(p1->OppCount(false, true), 2);
  EXPECT_EQ(p1->OppCount(false, false), 4);
  EXPECT_EQ(p2->OppResurssit(), nullptr);

  // A new student through one bar: the other list-less bar keeps the former four.
  osa.Add(VakriItem(f.Opp[5]));
  // S5 is not in G1, so the group grows from four to five while p1's own list becomes S0, S1 and
  // S5. A bar without a list follows its group and would gain S5 unasked, so p2 is given a list of
  // the former four.
  p1->AddPalkinOppilaat(&osa);
  EXPECT_EQ(f.G1->OppCount(false), 5);
  ASSERT_NE(p2->OppResurssit(), nullptr);
  EXPECT_EQ(p2->OppResurssit()->Count(), 4);
  // The last argument picks where to look: true asks the bar's own list, which lacks S5, and false
  // asks the group, which now has it.
  EXPECT_FALSE(p2->OppilasExists(f.Opp[5], false, thVakriUser, true));
  EXPECT_TRUE(p2->OppilasExists(f.Opp[5], false, thVakriUser, false));
  EXPECT_TRUE(p1->OppilasExists(f.Opp[5], false, thVakriUser, true));
  EXPECT_EQ(p1->OppBuf(), OlioIdxBuf(f.Opp[0]) + OlioIdxBuf(f.Opp[1]) + OlioIdxBuf(f.Opp[5]));

  // The last missing student joins p2's list: it is the group again.
  p2->AddPalkinOppilas(f.Opp[5]);
  // The list of four plus S5 equals the group's five students, so the bar drops it and follows the
  // group again. Null here means the whole group, not that there are no students.
  EXPECT_EQ(p2->OppResurssit(), nullptr);
  // Deleting a student of the list keeps the rest.
  p1->DelResurssi(f.Opp[1]);
  EXPECT_EQ(PalkkiItems(p1->OppResurssit()), (QList<TVakriBaseClass*>{f.Opp[0], f.Opp[5]}));

  // Classes of a bar through its students' main classes.
  auto* lk = static_cast<TLuokka*>(f.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("7A"), QString()));
  lk->SetLkAste(QStringLiteral("7"));
  // Of p1's students S0 and S5 only S0 is put in a class, so one class and one level are expected
  // below.
  lk->AddOppResurssi(f.Opp[0]);
  EXPECT_EQ(PalkkiItems(p1->LkList(true).get()), (QList<TVakriBaseClass*>{lk}));
  EXPECT_TRUE(p1->RyhmaExists(lk, {}, thVakriUser));
  EXPECT_FALSE(ilman->RyhmaExists(lk, {}, thVakriUser));
  // A student added straight to a bar without a group is enough for the bar to find that student's
  // class.
  ilman->AddResurssi(f.Opp[0]);
  EXPECT_TRUE(ilman->RyhmaExists(lk, {}, thVakriUser));
  std::unique_ptr<TSafeStringList> asteet = p1->LkAsteList();
  ASSERT_EQ(asteet->Count(), 1);
  EXPECT_EQ(asteet->Strings(0), QStringLiteral("7"));
}

TEST(VakriBasePalkki, PerResourceDataAndProperties) {
  PalkkiKoulu f;
  TPalkki* p = f.G1->CreatePalkki();
  p->SetPaiva(1);
  p->AddResurssi(f.Ope[0]);
  // The data object is tied to a teacher first and then given to the bar, which keeps this very
  // object: the lookup below returns the same pointer.
  TPalkinResurssinTieto* t = f.K->CreatePalkinResurssinTieto(nullptr);
  t->SetResurssi(f.Ope[0]);
  t->SetKurssiTyyppi(f.Kt);
  p->ChangePalkinResurssinTieto(t);
  ASSERT_NE(p->PalkinResurssienTiedot(), nullptr);
  EXPECT_EQ(p->GetPalkinResurssinTieto(f.Ope[0], false), t);
  EXPECT_EQ(p->KurssiTyyppi(f.Ope[0], false), f.Kt);
  EXPECT_EQ(p->KurssiTyyppi(nullptr, false), nullptr);
  // With one entry the buffer of the whole list equals that entry's own buffer.
  EXPECT_EQ(p->PalkinResurssienTiedotBuffer(), t->CrcBuf());

  // Removing the resource drops its data and the emptied list.
  EXPECT_TRUE(p->DelResurssi(f.Ope[0]));
  EXPECT_EQ(p->PalkinResurssienTiedot(), nullptr);
  // The removed data object is marked deleted and can still be read here.
  EXPECT_EQ(t->Deleted(), dsPoistettu);

  // Properties in one step: mode 3 is ignored, an unknown type clears.
  p->AddResurssi(f.Ope[1]);
  TPalkkiProperties pr;
  // The properties carry indices instead of pointers, so this needs the numbering done by the
  // fixture's callback.
  pr.Opettaja = f.Ope[1]->Idx();
  pr.KurssiTyyppi = f.Kt->Idx();
  pr.TAMoodi = 2;
  pr.Tunnus = QStringLiteral("X1");
  pr.Lisatietoja = QStringLiteral("lisää");
  p->CopyPalkkiProperties(pr);
  TPalkinResurssinTieto* u = p->GetPalkinResurssinTieto(f.Ope[1], true);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->KurssiTyyppi(), f.Kt);
  EXPECT_EQ(u->TAMoodi(), 2);
  EXPECT_EQ(p->Tunnus(), QStringLiteral("X1"));
  EXPECT_EQ(p->Lisatietoja(), QStringLiteral("lisää"));
  EXPECT_TRUE(p->IsSitomaton(f.Ope[1]));
  pr.TAMoodi = 3;
  // Far above any index handed out in this fixture, so no course type is found and the one set
  // before is cleared. The mode stays 2 because 3 is not taken.
  pr.KurssiTyyppi = 999999;
  p->CopyPalkkiProperties(pr);
  u = p->GetPalkinResurssinTieto(f.Ope[1], true);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->KurssiTyyppi(), nullptr);
  EXPECT_EQ(u->TAMoodi(), 2);
  // A teacher not on the bar changes nothing.
  pr.Opettaja = f.Ope[2]->Idx();
  // A new text is offered together with the wrong teacher, so the old X1 shows that the bar's own
  // fields are left alone too, not just the teacher's data.
  pr.Tunnus = QStringLiteral("ei");
  p->CopyPalkkiProperties(pr);
  EXPECT_EQ(p->Tunnus(), QStringLiteral("X1"));
}

TEST(VakriBasePalkki, ValidityStampsAndCreatorTexts) {
  PalkkiKoulu f;
  TPalkki* p = f.G1->CreatePalkki();
  f.G1->SetVoimassaoloAlk(100);
  f.G1->SetVoimassaoloLop(200);
  struct Tapaus {
    int32_t Alk, Lop, Pvm;
    bool Odotus;
  };
  // An own date of 0 falls back to the group's 100 to 200, and both ends count as valid. For
  // example {150, 0, 200} uses its own start and the group's end and is valid, while {0, 180, 190}
  // is past its own end. A tested date of 0 or below is valid whatever the group's dates.
  const Tapaus tapaukset[] = {
      {0, 0, 0, true},      {0, 0, -5, true},    {0, 0, 99, false},   {0, 0, 100, true},
      {0, 0, 200, true},    {0, 0, 201, false},  {150, 0, 120, false}, {150, 0, 200, true},
      {0, 180, 190, false}, {-1, -1, 500, true},  // a negative own date hides the group's
  };
  for (const Tapaus& c : tapaukset) {
    p->SetVoimassaoloAlk(c.Alk);
    p->SetVoimassaoloLop(c.Lop);
    EXPECT_EQ(p->IsVoimassaoleva(c.Pvm), c.Odotus) << c.Alk << " " << c.Lop << " " << c.Pvm;
  }
  // The last row left -1 as the own start, and it is returned as it stands instead of the group's
  // 100.
  EXPECT_EQ(p->PalkinVoimassaoloAlk(), -1);

  // The text is split at <|> into identifier and name. The flag chooses the creator (true) or the
  // editor (false). A text without the separator, as with liisa below, is all identifier and
  // leaves the name empty.
  p->AsetaTimeStamp(QStringLiteral("mat<|>Matti Meikäläinen"), true);
  EXPECT_EQ(p->TekijanTunniste(), QStringLiteral("mat"));
  EXPECT_EQ(p->TekijanNimi(), QStringLiteral("Matti Meikäläinen"));
  // The creator's time reads 0 until the bar is given a day; after SetPaiva it is above zero.
  EXPECT_EQ(p->TekijanTimeStamp(), 0);  // not placed
  p->SetPaiva(2);
  EXPECT_GT(p->TekijanTimeStamp(), 0);
  p->AsetaTimeStamp(QStringLiteral("liisa"), false);
  EXPECT_EQ(p->MuokkaajanTunniste(), QStringLiteral("liisa"));
  EXPECT_EQ(p->MuokkaajanNimi(), QString());

  // A placement type outside workload makes the mode -1 for everyone.
  f.St->SetLasketaanLaajuuksiin(false);
  p->SetPalkinSijoitusTyyppi(f.St);
  // The placement type is decided before any resource is looked at: null and a teacher who is not
  // on this bar give the same -1.
  EXPECT_EQ(p->TAMoodi(nullptr, false), -1);
  EXPECT_EQ(p->TAMoodi(f.Ope[0], false), -1);

  // A class is refused as the group of a bar. The call throws and the bar keeps its former group.
  EXPECT_THROW(p->SetRyhma(static_cast<TRyhma*>(
                   f.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("8A"), QString()))),
               TVakriKantaVirhe);
  EXPECT_EQ(p->Ryhma(), f.G1);
}

// ---------------------------------------------------------------------------
// Checksums and sameness
// ---------------------------------------------------------------------------

TEST(VakriBasePalkki, IdenticalChainsAndOrder) {
  PalkkiKoulu f;
  auto a = f.Ketju({f.G1, f.G2});
  auto b = f.Ketju({f.G1, f.G2});
  auto c = f.Ketju({f.G2, f.G1});
  for (auto* k : {&a, &b, &c})
    for (TPalkki* p : *k) {
      // Teacher and name follow the group, not the place in the chain, so c has the same bars as a
      // and differs from it in order alone.
      p->AddResurssi(p->Ryhma() == f.G1 ? f.Ope[0] : f.Ope[1]);
      p->SetNimi(p->Ryhma()->Caption());
    }
  const uint32_t sa = Summa(a[0]);
  // Zero is also what a bar without a computed sum gives, so without this check the equalities
  // below could hold between sums that were not computed.
  EXPECT_NE(sa, 0u);
  EXPECT_EQ(Summa(b[0]), sa);
  EXPECT_NE(Summa(c[0]), sa);  // order counts in the sum...
  EXPECT_TRUE(a[0]->IdenttinenPalkki(c[0]));  // ...not in the comparison
  EXPECT_TRUE(a[0]->IdenttinenPalkki(b[0]));
  EXPECT_EQ(a[0]->CrcSimple(), b[0]->CrcSimple());
  EXPECT_EQ(a[0]->CrcResurssit(), b[0]->CrcResurssit());

  // The second bar of a chain computes nothing.
  a[1]->AnnounceChange();
  a[1]->LaskeCrc();
  EXPECT_EQ(a[1]->Crc(), 0u);

  // An empty attendee list differs from none.
  b[1]->CreatePalkinOppilaat();
  EXPECT_NE(Summa(b[0]), sa);
  EXPECT_FALSE(a[0]->IdenttinenPalkki(b[0]));
  // Clearing takes the bar back to having no list at all, and the old sum returns. Emptying the
  // list would not be enough.
  b[1]->ClearPalkinOppilaat();
  EXPECT_EQ(Summa(b[0]), sa);

  // A group-less bar is never similar to a group bar.
  TPalkki* ilman = f.K->CreatePalkki(nullptr);
  EXPECT_FALSE(ilman->SamanlainenPalkkiPala(a[0]));
  EXPECT_FALSE(a[0]->SamanlainenPalkkiPala(ilman));
  EXPECT_EQ(a[0]->SamojaRyhmia(c[0], false), 2);
  // G1 of a[0] is found in the other chain although it stands second there, which gives 1. With
  // false both groups of the chain are counted.
  EXPECT_EQ(a[0]->SamojaRyhmia(c[0], true), 1);
  std::unique_ptr<TSafeTList> opp = a[0]->PalkinOppResurssit(false, nullptr);
  // The list has all six students of chain a, and c[1] is a bar of G1, whose four students are
  // among them.
  EXPECT_TRUE(c[1]->SamojaOppilaita(opp.get()));
  EXPECT_TRUE(a[1]->SamatResurssit(vakrityyppi::Opettaja, b[1]));
  EXPECT_FALSE(a[0]->SamatResurssit(vakrityyppi::Opettaja, b[1]));
}

// Every counted field changed on one bar of one of two equal chains changes
// the sum, whatever the starting content.
TEST(VakriBasePalkki, ChecksumPropertyOverRandomEdits) {
  PalkkiKoulu f;
  // The seed is fixed and numbers are taken with a plain remainder, so a failing round comes back
  // the same on every run. The standard fixes the output of mt19937, but not that of its
  // distributions.
  std::mt19937 rnd(20261214u);
  auto luku = [&rnd](int n) { return static_cast<int>(rnd() % static_cast<uint32_t>(n)); };
  auto teksti = [&](const QString& pohja) { return pohja + QString::number(luku(1000)); };

  // Random but equal starting content for the two chains.
  auto tayta = [&](TPalkki* p, uint32_t siemen) {
    // Each call has its own generator, so one seed gives the same content for a bar of each chain
    // and nothing is drawn from the shared rnd.
    std::mt19937 r(siemen);
    auto n = [&r](int m) { return static_cast<int>(r() % static_cast<uint32_t>(m)); };
    p->SetNimi(QStringLiteral("N%1").arg(n(5)));
    p->SetLisatietoja(n(2) ? QStringLiteral("L%1").arg(n(5)) : QString());
    p->SetTunnus(n(2) ? QStringLiteral("T%1").arg(n(5)) : QString());
    p->AddResurssi(f.Ope[n(3)]);
    if (n(2)) p->AddResurssi(f.Huone[n(3)]);
  };

  struct Muokkaus {
    const char* Nimi;
    std::function<void(TPalkki*)> Tee;
  };
  // The text edits append at least one letter, and the mode edit picks a value other than the
  // current one, so the field really changes. The lambdas hold the fixture and the generator by
  // reference and must not outlive this test.
  const std::vector<Muokkaus> muokkaukset = {
      {"Lisatietoja", [&](TPalkki* p) { p->SetLisatietoja(p->Lisatietoja() + teksti(QStringLiteral("+"))); }},
      {"Muistiinpanot", [&](TPalkki* p) { p->SetMuistiinpanot(p->Muistiinpanot() + teksti(QStringLiteral("m"))); }},
      {"Tunnus", [&](TPalkki* p) { p->SetTunnus(p->Tunnus() + teksti(QStringLiteral("t"))); }},
      {"Nimi", [&](TPalkki* p) { p->SetNimi(p->Nimi() + teksti(QStringLiteral("n"))); }},
      {"course type", [&](TPalkki* p) { p->SetPalkinKurssiTyyppi(f.Kt); }},
      {"placement type", [&](TPalkki* p) { p->SetPalkinSijoitusTyyppi(f.St); }},
      {"work-time mode", [&](TPalkki* p) { p->SetPalkinTAMoodi(p->PalkinTAMoodi() == 4 ? 2 : 4); }},
      {"group",
       [&](TPalkki* p) {
         TRyhma* uusi = p->Ryhma() == f.G1 ? f.G2 : f.G1;
         // The bar is moved by hand from one group's list to the other's before its group is set,
         // so that the lists and the bar agree.
         p->Ryhma()->Palkit()->Remove(VakriItem(p));
         uusi->Palkit()->Add(VakriItem(p));
         p->SetRyhma(uusi);
       }},
      {"other resource", [&](TPalkki* p) { p->AddResurssi(f.Ope[2] == p->SingleResurssi(2, true) ? f.Huone[2] : f.Ope[2]); }},
      {"resource removed", [&](TPalkki* p) { p->DelResurssi(p->SingleResurssi(vakrityyppi::Opettaja, true)); }},
      {"attendees",
       [&](TPalkki* p) {
         // The student is one of the group's first two, so the group itself does not change and
         // chain a keeps its sum. The bar gets a list of one instead of following its group.
         TSafeTList l;
         l.Add(VakriItem(p->GetOppilas(luku(2))));
         p->AddPalkinOppilaat(&l);
       }},
      {"per-resource data",
       [&](TPalkki* p) {
         TPalkinResurssinTieto* t = f.K->CreatePalkinResurssinTieto(nullptr);
         t->SetResurssi(p->SingleResurssi(vakrityyppi::Opettaja, true));
         t->SetLaskutunniste1(teksti(QStringLiteral("lt")));
         p->ChangePalkinResurssinTieto(t);
       }},
  };

  // The groups keep a bar of their own while the chains come and go.
  f.G1->CreatePalkki();
  f.G2->CreatePalkki();
  int kierroksia = 0;
  for (int kierros = 0; kierros < 200; ++kierros) {
    // One seed for each place in the chain, used for both chains: a[0] and b[0] get s0, a[1] and
    // b[1] get s1.
    const uint32_t s0 = rnd();
    const uint32_t s1 = rnd();
    auto a = f.Ketju({f.G1, f.G2});
    auto b = f.Ketju({f.G1, f.G2});
    tayta(a[0], s0);
    tayta(b[0], s0);
    tayta(a[1], s1);
    tayta(b[1], s1);
    const uint32_t sa = Summa(a[0]);
    ASSERT_EQ(Summa(b[0]), sa) << "equal chains, round " << kierros;
    ASSERT_TRUE(a[0]->IdenttinenPalkki(b[0]));
    const Muokkaus& m = muokkaukset[static_cast<size_t>(luku(static_cast<int>(muokkaukset.size())))];
    // Either bar may be edited, but the sum is read from b[0], so an edit on the second bar has to
    // show in the sum of the first.
    TPalkki* kohde = b[static_cast<size_t>(luku(2))];
    m.Tee(kohde);
    EXPECT_NE(Summa(b[0]), sa) << m.Nimi << ", round " << kierros;
    ++kierroksia;
    // The links are cut before the bars are released, so that each one goes as a bar on its own.
    for (auto* k : {&a, &b}) {
      (*k)[0]->KetjuNext = nullptr;
      (*k)[1]->KetjuPrev = nullptr;
      (*k)[1]->Vapauta();
      (*k)[0]->Vapauta();
    }
    f.K->HandleChanges();
  }
  EXPECT_EQ(kierroksia, 200);
}

// ---------------------------------------------------------------------------
// Tray bars and their placements
// ---------------------------------------------------------------------------

// A real placement that differs from its tray bar only by a student turns
// virtual again when the group's student change reaches both.
TEST(VakriBasePalkki, AGroupsStudentChangeResetsItsPlacements) {
  for (const bool lisays : {true, false}) {
    SCOPED_TRACE(lisays ? "added" : "removed");
    PalkkiKoulu f;
    TTarjotin* tr = f.K->CreateTarjotin(QStringLiteral("Tarjotin"));
    auto t = f.Ketju({f.G1, f.G2});
    t[0]->AddTarjotin(tr, false);
    t[0]->SetJohtoNumero(QStringLiteral("1"));
    t[0]->SetVvt(MakeMurto(2, 1, true));
    // The list starts empty and gets three students. With all four of the group it would be
    // dropped as equal to the group, and the test needs a list.
    t[0]->CreatePalkinOppilaat();
    // Three of the group's four students: a list of the bar's own.
    for (int i = 0; i < 3; ++i) t[0]->AddPalkinOppilas(f.Opp[static_cast<size_t>(i)]);
    TPalkki* v = f.K->CreatePalkki(nullptr);
    v->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
    v->SetPaiva(1);
    v->SetVvt(MakeMurto(1, 1, true));
    v->AddVirtualLink(t[0]);
    v->ConvertVirtualLinkToSijoitus();
    ASSERT_EQ(v->Tyyppi(), vakrityyppi::Palkki);
    // The real placement must have a student list of its own as well, or the change below could
    // not be seen as a difference between two lists.
    ASSERT_TRUE(v->OppResurssit());
    // The tray bar alone has the change at first: the placement differs.
    TResurssi* s = lisays ? f.Opp[4] : f.Opp[0];
    // S4 is outside G1 and S0 is in both lists. After this step the tray bar has S0, S1, S2, S4 or
    // just S1, S2, while the placement still has S0, S1, S2.
    if (lisays)
      t[0]->AddPalkinOppilas(s);
    else
      t[0]->DelPalkinOppilas(s);
    ASSERT_TRUE(v->TarjotinMuutoksia());
    // The same change now goes through the group and reaches the placement too. The two lists
    // become equal, which turns the placement virtual while its link to the tray bar stays.
    if (lisays)
      ASSERT_TRUE(f.G1->AddOppResurssi(s, false, true));
    else
      ASSERT_TRUE(f.G1->DelOppResurssi(s));
    EXPECT_EQ(v->Tyyppi(), vakrityyppi::VirtuaaliPalkki);
    EXPECT_EQ(v->VirtualLink, t[0]);
  }
}

TEST(VakriBasePalkki, TrayBarsPlacementsAndLinks) {
  PalkkiKoulu f;
  TTarjotin* tr = f.K->CreateTarjotin(QStringLiteral("Tarjotin"));
  auto t = f.Ketju({f.G1, f.G2});
  // Before the chain is on a tray there is no first tray bar, and removing a bar that is not a
  // placement gives -1.
  EXPECT_EQ(t[0]->FirstTarjotinPalkinPalkki(), nullptr);
  EXPECT_EQ(t[0]->RemoveTarjotinSijoitus(t[1]), -1);
  t[0]->AddTarjotin(tr, false);
  t[0]->SetJohtoNumero(QStringLiteral("1"));
  t[0]->SetVvt(MakeMurto(2, 1, true));
  t[0]->AddResurssi(f.Ope[0]);
  // The tray was added to the first bar alone, yet the second one answers for the chain.
  EXPECT_TRUE(t[1]->IsTarjottimessa());
  EXPECT_EQ(t[1]->FirstTarjotinPalkinPalkki(), t[0]);

  // Placements: one virtual, one with minus one hour.
  TPalkki* v1 = f.K->CreatePalkki(nullptr);
  v1->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
  v1->SetPaiva(1);
  v1->SetVvt(MakeMurto(1, 1, true));
  v1->AddVirtualLink(t[0]);
  TPalkki* v2 = f.K->CreatePalkki(nullptr);
  v2->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
  v2->SetPaiva(2);
  v2->SetVvt(MakeMurto(-1, 1, true));
  v2->AddVirtualLink(t[0]);
  EXPECT_TRUE(v1->IsVirtSijoitus());
  EXPECT_EQ(t[0]->TarjSijoituksetCount(), 2);
  // The tray bar's own two hours and the one of v1 make three; the minus hour of v2 does not lower
  // this sum.
  EXPECT_EQ(t[1]->TarjotinVvt(false), MakeMurto(3, 1, true));
  EXPECT_EQ(t[1]->TarjotinVvt(true), MakeMurto(2, 1, true));
  EXPECT_TRUE(t[0]->TarjotinVirtuaaliSijoituksia());
  EXPECT_FALSE(t[0]->TarjotinPoikkeusSijoituksia());
  EXPECT_FALSE(v1->TarjotinMuutoksia());

  // Virtual to real: a chain like the tray chain, still linked.
  v1->ConvertVirtualLinkToSijoitus();
  ASSERT_EQ(v1->Tyyppi(), vakrityyppi::Palkki);
  ASSERT_EQ(v1->KetjuPituus(), 2);
  EXPECT_EQ(v1->Ryhma(), f.G1);
  EXPECT_EQ(v1->KetjuNext->Ryhma(), f.G2);
  // The day comes from the placement, while groups and teacher come from the tray chain.
  EXPECT_EQ(v1->KetjuNext->Paiva(), 1);
  EXPECT_EQ(v1->VirtualLink, t[0]);
  EXPECT_TRUE(v1->ResurssiExists(f.Ope[0], false, thVakriUser));
  // A tray bar is matched with the placement's bar at the same place: t[1] is second, so this is
  // the second bar of v1.
  EXPECT_EQ(v1->GetSijPalkkiFromVirtual(t[1]), v1->KetjuNext);
  EXPECT_FALSE(v1->TarjotinMuutoksia());
  // A real placement counts as an exception even while its content equals the tray's.
  EXPECT_TRUE(t[0]->TarjotinPoikkeusSijoituksia());
  // A longer placement chain with equal common pairs does not differ.
  TPalkki* lisa = f.K->CreatePalkki(nullptr);
  v1->KetjuNext->KetjuNext = lisa;
  lisa->KetjuPrev = v1->KetjuNext;
  EXPECT_FALSE(v1->TarjotinMuutoksia());
  v1->KetjuNext->SetLisatietoja(QStringLiteral("eri"));
  EXPECT_TRUE(v1->TarjotinMuutoksia());
  EXPECT_TRUE(v1->TarjotinEditoriMuutoksia());
  EXPECT_TRUE(t[1]->TarjotinSijoitusMuutoksia());
  // Propagating the tray bar's edits makes it equal and virtual again.
  t[1]->NollaaTarjotinSijoitukset(false);
  EXPECT_EQ(v1->Tyyppi(), vakrityyppi::VirtuaaliPalkki);
  EXPECT_EQ(v1->KetjuNext, nullptr);
  EXPECT_EQ(v1->Ryhma(), nullptr);
  EXPECT_EQ(v1->MuutResurssit()->Count(), 0);

  // Deleting a placement gives its hours back to the tray bar.
  v2->Vapauta();
  EXPECT_EQ(t[0]->Vvt(), MakeMurto(1, 1, true));
  EXPECT_EQ(t[0]->TarjSijoituksetCount(), 1);
  // Releasing without a new tray bar deletes the placements.
  t[0]->VaihdaVirtualLink(nullptr, false, false);
  EXPECT_EQ(t[0]->TarjSijoituksetCount(), 0);
  EXPECT_EQ(v1->Deleted(), dsPoistettu);

  // The tray setter empties a lesson bar's tray texts, not a reservation's.
  TPalkki* r = f.K->CreateVaraus(nullptr);
  // Both bars go through the same calls, with the texts set while the tray is in place, so it is
  // the final SetTarjotin(nullptr) that empties them or leaves them.
  for (TPalkki* p : {t[0], r}) {
    p->SetTarjotin(tr);
    p->SetJohtoNumero(QStringLiteral("7"));
    p->SetTarjotinNimi(QStringLiteral("rivi"));
    p->SetTarjotin(nullptr);
  }
  EXPECT_EQ(t[0]->JohtoNumero(), QString());
  EXPECT_EQ(t[0]->TarjotinNimi(), QString());
  EXPECT_EQ(r->JohtoNumero(), QStringLiteral("7"));
  EXPECT_EQ(r->TarjotinNimi(), QStringLiteral("rivi"));
}

}  // namespace
