// The placement check queries: double bookings and placed bars lacking a
// resource.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/pvmutils.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaSijVirheet.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"

namespace vakrihakijasijvirheettest {

// A test school with its own query cache. The destructor body runs before the members and the base
// are destroyed, so queries still held by a caller are released while the school they read exists.
struct TarkistusKoulu : KetjuKoulu {
  TVakriHakija Hakija;
  TObject Kutsuja;

  TarkistusKoulu() { Hakija.SetKoulu(K); }
  ~TarkistusKoulu() {
    while (Hakija.HakuLista()->Count() > 0) {
      // Each round strips one query of its users, and the freed query leaves the list, which is
      // what ends the outer loop. The user count is read once up front because the query must not
      // be touched after its last release.
      auto* q = static_cast<TVakriHaku*>(Hakija.HakuLista()->Last());
      // The last release frees the query.
      for (int n = q->Users()->Count(); n > 0; --n) Hakija.FreeHaku(static_cast<TObject*>(q->Users()->Last()), q);
    }
  }

  // A one-bar chain of a group placed on a weekday of a period.
  TPalkki* Sijoitettu(TRyhma* G, TJakso* Jakso, int Paiva, int Alkaa, int Kesto) {
    TPalkki* p = G ? G->CreatePalkki() : K->CreatePalkki(nullptr);
    Aseta(p, Jakso, Paiva, Alkaa, Kesto);
    p->AnnounceChange();
    K->HandleChanges();  // numbers the new objects
    return p;
  }
  QStringList Virheet() {
    // The fixture's caller is the only user here, so the release below drops the query and the
    // next call searches afresh. The texts are copied out before that. Findings come as messages
    // alone, so the list of result objects has to stay empty.
    TSijVirheetHaku* q = Hakija.AddSijVirheetHaku(&Kutsuja, K);
    QStringList l;
    for (int i = 0; i < q->Viestit()->Count(); ++i) l << q->Viestit()->Get(i);
    EXPECT_EQ(q->Tulokset()->Count(), 0);
    Hakija.FreeHaku(&Kutsuja, q);
    return l;
  }
};

// Builds the expected message: the fixed prefix, the bar, the resource and the period in
// parentheses. Wording and spacing matter, because the tests compare whole strings.
QString Rivi(TPalkki* B, TVakriBaseClass* Res) {
  return QStringLiteral("Päällekkäinen varaus: ") + B->SingleCaption() + QLatin1Char(' ') + Res->LongCaption() +
         QStringLiteral(" (") + B->Jakso()->Caption() + QLatin1Char(')');
}

// Groups 0 and 1 share students S03..S07.
TEST(VakriHakijaSijVirheet, OverlapsNeedTheSameDayOverlappingTimesAndACommonDate) {
  struct Rivi {
    const char* Nimi;
    // A function rather than a period, because each row builds a school of its own and the period
    // exists only once that school does. The lambdas capture nothing, so they convert to this
    // pointer type.
    TJakso* (*Jakso2)(TarkistusKoulu&);
    int Paiva2, Alkaa2, Kesto2;
    int Odotettu;
  };
  auto j1 = [](TarkistusKoulu& k) { return k.J1; };
  auto j2 = [](TarkistusKoulu& k) { return k.J2; };
  // The first bar runs on weekday 1 from 480 to 480 + 75 = 555. A start at 540 overlaps it by 15,
  // while 555 only touches its end and 405 + 75 = 480 only touches its start. An overlap gives one
  // message for each of the five shared students.
  const Rivi rivit[] = {
      {"same time", j1, 1, 480, 75, 5},
      {"overlapping start", j1, 1, 540, 75, 5},
      {"touching", j1, 1, 555, 75, 0},
      {"ending where the other starts", j1, 1, 405, 75, 0},
      {"another day", j1, 2, 480, 75, 0},
      {"no common date", j2, 1, 480, 75, 0},
  };
  for (const Rivi& r : rivit) {
    SCOPED_TRACE(r.Nimi);
    TarkistusKoulu k;
    k.Sijoitettu(k.Ryhmat[0], k.J1, 1, 480, 75);
    k.Sijoitettu(k.Ryhmat[1], r.Jakso2(k), r.Paiva2, r.Alkaa2, r.Kesto2);
    EXPECT_EQ(k.Virheet().size(), r.Odotettu);
  }
}

TEST(VakriHakijaSijVirheet, LinesNameTheLaterBarAndEachSharedResource) {
  TarkistusKoulu k;
  TPalkki* a = k.Sijoitettu(k.Ryhmat[0], k.J1, 3, 480, 75);
  TPalkki* b = k.Sijoitettu(k.Ryhmat[1], k.J1, 3, 500, 75);
  // The resources go in after the placement, so both bars are announced again below.
  a->AddResurssi(k.Ope[0]);
  b->AddResurssi(k.Ope[0]);
  // Only the later bar has this room, so it must give no line.
  b->AddResurssi(k.Huone[1]);
  a->AnnounceChange();
  b->AnnounceChange();
  QStringList odotettu;
  // The comparison covers the order too: students S03 to S07 first, then the shared teacher.
  for (int s = 3; s <= 7; ++s) odotettu << Rivi(b, k.Opp[static_cast<size_t>(s)]);
  odotettu << Rivi(b, k.Ope[0]);
  EXPECT_EQ(k.Virheet(), odotettu);
  EXPECT_TRUE(odotettu[0].startsWith(QStringLiteral("Päällekkäinen varaus: ")));
  EXPECT_TRUE(odotettu[0].endsWith(QStringLiteral(" (1)")));
}

TEST(VakriHakijaSijVirheet, BarsOfOneChainNeverReportEachOther) {
  TarkistusKoulu k;
  // In separate bars at one time these two groups give five messages, as the table above shows.
  // Joined in one chain they must give none.
  TPalkki* paa = k.Ketju({k.Ryhmat[0], k.Ryhmat[1]}, SkMurto(1));
  KetjuKoulu::Aseta(paa, k.J1, 1, 480, 75);
  for (TPalkki* p = paa; p; p = p->KetjuNext) p->AnnounceChange();
  k.K->HandleChanges();
  EXPECT_TRUE(k.Virheet().isEmpty());
}

TEST(VakriHakijaSijVirheet, StudentInANamedSubGroupAndDirectlyIsReportedTwice) {
  TarkistusKoulu k;
  // Group 3 holds S09..S16; a new group holds class 7A (S00..S11) and S10.
  TRyhma* g = k.K->CreateRyhma(vakrityyppi::Ryhma, k.Kurssit[0], QStringLiteral("KU0.2"), QString());
  g->AddNimettyRyhma(k.Lk7A, false);
  // Loaded data may list a class member directly too; editing never does.
  g->OppResurssit()->Add(VakriItem(k.Opp[10]));
  // 600 to 660 and 630 to 690 overlap. The students common to class 7A and group 3 are S09, S10
  // and S11.
  k.Sijoitettu(k.Ryhmat[3], k.J1, 5, 600, 60);
  TPalkki* b = k.Sijoitettu(g, k.J1, 5, 630, 60);
  const QStringList rivit = k.Virheet();
  EXPECT_EQ(rivit.count(Rivi(b, k.Opp[10])), 2);
  EXPECT_EQ(rivit.count(Rivi(b, k.Opp[9])), 1);
  EXPECT_EQ(rivit.size(), 4);  // S09, S10 and S11 from the class, S10 again
}

TEST(VakriHakijaSijVirheet, OneQueryPerSchoolRefreshedAfterChanges) {
  TarkistusKoulu k;
  TObject toinen;
  TSijVirheetHaku* q = k.Hakija.AddSijVirheetHaku(&k.Kutsuja, k.K);
  // A second caller gets the same query and is registered beside the first, so each of them has to
  // release it.
  EXPECT_EQ(k.Hakija.AddSijVirheetHaku(&toinen, k.K), q);
  EXPECT_EQ(k.Hakija.FindSijVirheetHaku(k.K), q);
  EXPECT_EQ(q->Viestit()->Count(), 0);
  k.Sijoitettu(k.Ryhmat[0], k.J1, 1, 480, 75);
  k.Sijoitettu(k.Ryhmat[1], k.J1, 1, 480, 75);
  // The flag marks the school as changed, and the refresh pass then re-runs its queries. The query
  // already held shows the five shared students without a new request.
  k.K->SetUpdate(true);
  k.Hakija.HandleAfterChange(nullptr);
  k.K->SetUpdate(false);
  EXPECT_EQ(q->Viestit()->Count(), 5);
  k.Hakija.FreeHaku(&toinen, q);
  k.Hakija.FreeHaku(&k.Kutsuja, q);
}

// --- bars lacking a resource ----------------------------------------------------

std::vector<TPalkki*> Puuttuvat(TarkistusKoulu& k, int32_t Tyyppi, uint32_t JaksoIdx) {
  // Lists the placed bars of one period that lack a resource of the type, where 0 means teacher or
  // room. Each result is a chain that carries the period and type asked for, and its placed bar is
  // what the tests compare.
  TSijTyhjatResHaku* q = k.Hakija.AddSijoitusIlmanResHaku(&k.Kutsuja, k.K, Tyyppi, JaksoIdx);
  std::vector<TPalkki*> r;
  for (int i = 0; i < q->Tulokset()->Count(); ++i) {
    auto* ketju = dynamic_cast<TTyhjatResPalkkiKetju*>(KetjuItem(q->Tulokset(), i));
    EXPECT_NE(ketju, nullptr);
    // EXPECT_NE records a failure but goes on, so a result of another class is skipped before the
    // pointer is used.
    if (!ketju) continue;
    EXPECT_EQ(ketju->Jakso(), k.K->FindOlio(JaksoIdx, vakrityyppi::Jakso));
    EXPECT_EQ(ketju->TyhjaResTyyppi(), static_cast<uint32_t>(Tyyppi));
    r.push_back(ketju->SijPalkki());
  }
  k.Hakija.FreeHaku(&k.Kutsuja, q);
  return r;
}

TEST(VakriHakijaSijTyhjatRes, PlacedHeadsOfThePeriodLackingAResource) {
  TarkistusKoulu k;
  TPalkki* molemmat = k.Sijoitettu(k.Ryhmat[0], k.J1, 1, 480, 75);
  molemmat->AddResurssi(k.Ope[0]);
  molemmat->AddResurssi(k.Huone[0]);
  TPalkki* opettaja = k.Sijoitettu(k.Ryhmat[1], k.J1, 2, 480, 75);
  opettaja->AddResurssi(k.Ope[1]);
  TPalkki* tyhja = k.Sijoitettu(k.Ryhmat[2], k.J1, 3, 480, 75);
  // A chain whose second bar lacks its teacher is listed by its head.
  TPalkki* paa = k.Ketju({k.Ryhmat[3], k.Ryhmat[0]}, SkMurto(1));
  KetjuKoulu::Aseta(paa, k.J1, 4, 480, 75);
  // The head has both a teacher and a room, the second bar a room only. The chain therefore lacks
  // a teacher but no room, and stays out of the room row.
  paa->AddResurssi(k.Ope[2]);
  paa->AddResurssi(k.Huone[2]);
  paa->KetjuNext->AddResurssi(k.Huone[3]);
  // Not listed: unplaced, another period, a reservation.
  TPalkki* sijoittamaton = k.Ryhmat[2]->CreatePalkki();
  sijoittamaton->SetJakso(k.J1);
  k.Sijoitettu(k.Ryhmat[2], k.J2, 3, 480, 75);
  TPalkki* varaus = k.K->CreateVaraus(nullptr);
  KetjuKoulu::Aseta(varaus, k.J1, 5, 480, 75);
  for (TPalkki* p : k.Ketjut()) p->AnnounceChange();
  k.K->HandleChanges();

  struct Rivi {
    const char* Nimi;
    int32_t Tyyppi;
    std::vector<TPalkki*> Odotettu;
  };
  // A bar with a teacher but no room appears in the first and third rows, and the one with both in
  // none. The vectors are compared in order as well.
  const Rivi rivit[] = {
      {"teacher or room", 0, {opettaja, tyhja, paa}},
      {"teacher", vakrityyppi::Opettaja, {tyhja, paa}},
      {"room", vakrityyppi::Huone, {opettaja, tyhja}},
  };
  for (const Rivi& r : rivit) {
    SCOPED_TRACE(r.Nimi);
    EXPECT_EQ(Puuttuvat(k, r.Tyyppi, k.J1->Idx()), r.Odotettu);
  }
  // An index that matches no period gives an empty result, not an error.
  EXPECT_TRUE(Puuttuvat(k, 0, 99999).empty());
  EXPECT_TRUE(Puuttuvat(k, 0, k.JJ->Idx()).empty());
}

TEST(VakriHakijaSijTyhjatRes, VirtualPlacementJudgedByItsTrayBar) {
  TarkistusKoulu k;
  TTarjotin* t = k.K->CreateTarjotin(QStringLiteral("T"));
  t->SetJakso(k.J1);
  TPalkki* tarj = k.Ryhmat[0]->CreatePalkki();
  tarj->SetJakso(k.J1);
  tarj->SetTarjotin(t);
  tarj->AddResurssi(k.Ope[0]);
  // The virtual bar has no resources of its own, only a link to the tray bar, which has a teacher
  // but no room. So the room search lists the virtual bar itself and the teacher search lists
  // nothing.
  TPalkki* virt = k.K->CreatePalkki(nullptr);
  virt->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
  virt->AddVirtualLink(tarj);
  KetjuKoulu::Aseta(virt, k.J1, 2, 480, 75);
  virt->AnnounceChange();
  k.K->HandleChanges();
  EXPECT_EQ(Puuttuvat(k, vakrityyppi::Huone, k.J1->Idx()), std::vector<TPalkki*>{virt});
  EXPECT_TRUE(Puuttuvat(k, vakrityyppi::Opettaja, k.J1->Idx()).empty());
}

TEST(VakriHakijaSijTyhjatRes, SharesByTypeAndPeriodAndSeesChanges) {
  TarkistusKoulu k;
  TPalkki* p = k.Sijoitettu(k.Ryhmat[0], k.J1, 1, 480, 75);
  TSijTyhjatResHaku* q = k.Hakija.AddSijoitusIlmanResHaku(&k.Kutsuja, k.K, 0, k.J1->Idx());
  EXPECT_EQ(k.Hakija.AddSijoitusIlmanResHaku(&k.Kutsuja, k.K, 0, k.J1->Idx()), q);
  EXPECT_EQ(k.Hakija.FindSijoitusIlmanResHaku(k.K, 0, k.J1->Idx()), q);
  // Another type or another period makes a separate query. The queries of this test are left to
  // the fixture's destructor to release.
  TSijTyhjatResHaku* muu = k.Hakija.AddSijoitusIlmanResHaku(&k.Kutsuja, k.K, vakrityyppi::Huone, k.J1->Idx());
  EXPECT_NE(muu, q);
  EXPECT_NE(k.Hakija.AddSijoitusIlmanResHaku(&k.Kutsuja, k.K, 0, k.J2->Idx()), q);
  ASSERT_EQ(q->Tulokset()->Count(), 1);

  // The period's bar list is kept between runs; a change drops it.
  p->AddResurssi(k.Ope[0]);
  p->AddResurssi(k.Huone[0]);
  p->AnnounceChange();
  // The first bar now has both resources and leaves the result, while this one has neither and
  // enters it. The count stays 1, so the last check has to look at which bar it is.
  TPalkki* uusi = k.Sijoitettu(k.Ryhmat[1], k.J1, 2, 480, 75);
  k.K->SetUpdate(true);
  k.Hakija.HandleAfterChange(nullptr);
  k.K->SetUpdate(false);
  ASSERT_EQ(q->Tulokset()->Count(), 1);
  EXPECT_EQ(KetjuItem(q->Tulokset(), 0)->SijPalkki(), uusi);
}

}  // namespace vakrihakijasijvirheettest
