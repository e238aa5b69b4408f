// The placement, waiting-bar and clash queries of the query cache.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "platform/DateTime.h"
#include "vakri/engines/SijHakuKoulu.h"
#include "vakri/engines/VakriHakijaSijoitukset.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"

namespace {

using SijoituksetHaku = SijHakuKoulu;

TEST(VakriHakijaSijoitukset, SharedSubQueryOfModeOneServesOtherTargetsOnTheSameDates) {
  SijoituksetHaku f;
  // The first two placements lie on the dates of the first period and the third in the second
  // period, so a search by the first period's dates must leave the third out.
  TPalkki* ma = f.Sijoitettu(f.Ryhmat[0], {f.Ope[0]}, 1, 480, 75);
  TPalkki* ti = f.Sijoitettu(f.Ryhmat[1], {f.Ope[1]}, 2, 570, 75);
  f.Sijoitettu(f.Ryhmat[2], {f.Ope[2]}, 3, 660, 75, f.J2);
  f.Valmis();
  const TPvmArray& paivat = f.J1->Paivat();
  // In mode 1 the sub-query collects the placements on the given dates whatever the targets are,
  // and each reader picks its own targets from it. That is why queries for two different teachers
  // can share it.
  TSijoituksetHaku* q0 =
      f.Hakija->AddSijoituksetHaku(&f.A, f.K, f.Idx({f.Ope[0]}), 1, paivat, 0, false, false, true);
  TSijoituksetHaku* q1 =
      f.Hakija->AddSijoituksetHaku(&f.B, f.K, f.Idx({f.Ope[1]}), 1, paivat, 0, false, false, true);
  ASSERT_NE(q0->SubHaku(), nullptr);
  EXPECT_EQ(q0->SubHaku(), q1->SubHaku());
  EXPECT_EQ(f.Hakija->HakuLista()->Count(), 3);
  // The sub-query has to stand before its readers in the list. If a reader re-ran first, it would
  // filter the old results.
  EXPECT_EQ(f.Hakija->HakuLista()->IndexOf(q0->SubHaku()), 0);
  EXPECT_EQ(SijHakuItems(q0->SubHaku()->Tulokset()), SijHakuPalkit({ma, ti}));
  EXPECT_EQ(SijHakuItems(q0->Tulokset()), SijHakuPalkit({ma}));
  EXPECT_EQ(SijHakuItems(q1->Tulokset()), SijHakuPalkit({ti}));

  // A new lesson of the first teacher reaches its reader through the
  // sub-query, which re-runs first.
  TPalkki* ke = f.Sijoitettu(f.Ryhmat[3], {f.Ope[0]}, 3, 750, 75);
  f.Muutos();
  EXPECT_EQ(SijHakuItems(q0->Tulokset()), SijHakuPalkit({ma, ke}));

  // The pointer is kept because the reader is freed next. The sub-query lives on while the second
  // reader uses it and goes with that reader's release.
  TVakriHaku* sub = q0->SubHaku();
  f.Hakija->FreeHaku(&f.A, q0);
  EXPECT_EQ(f.Hakija->HakuLista()->IndexOf(sub), 0);
  f.Hakija->FreeHaku(&f.B, q1);
  EXPECT_EQ(f.Hakija->HakuLista()->Count(), 0);
}

TEST(VakriHakijaSijoitukset, ModeTwoReadsTheTargetsAllDatesFromItsSubQuery) {
  SijoituksetHaku f;
  TPalkki* syksy = f.Sijoitettu(f.Ryhmat[0], {f.Ope[0]}, 1, 480, 75);
  TPalkki* kevat = f.Sijoitettu(f.Ryhmat[1], {f.Ope[0]}, 2, 480, 75, f.J2);
  f.Sijoitettu(f.Ryhmat[2], {f.Ope[1]}, 1, 570, 75);
  f.Valmis();
  const QByteArray ope = f.Idx({f.Ope[0]});
  // The two queries differ only in their dates. The sub-query of mode 2 depends on the targets and
  // not on the dates, so both read the same one.
  TSijoituksetHaku* q1 = f.Hakija->AddSijoituksetHaku(&f.A, f.K, ope, 2, f.J1->Paivat(), 0, false, false, true);
  TSijoituksetHaku* q2 = f.Hakija->AddSijoituksetHaku(&f.A, f.K, ope, 2, f.J2->Paivat(), 0, false, false, true);
  ASSERT_NE(q1->SubHaku(), nullptr);
  EXPECT_EQ(q1->SubHaku(), q2->SubHaku());
  auto* sub = static_cast<TSijoituksetHaku*>(q1->SubHaku());
  EXPECT_EQ(sub->KohteetIdxBuf(), ope);
  // No dates means no date limit: the sub-query holds the teacher's placements of both periods,
  // and each reader narrows them to its own dates.
  EXPECT_TRUE(sub->Paivat().empty());
  EXPECT_EQ(SijHakuItems(sub->Tulokset()), SijHakuPalkit({syksy, kevat}));
  EXPECT_EQ(SijHakuItems(q1->Tulokset()), SijHakuPalkit({syksy}));
  EXPECT_EQ(SijHakuItems(q2->Tulokset()), SijHakuPalkit({kevat}));
  f.Hakija->FreeHaku(&f.A, q1);
  f.Hakija->FreeHaku(&f.A, q2);
  EXPECT_EQ(f.Hakija->HakuLista()->Count(), 0);
}

TEST(VakriHakijaSijoitukset, WithoutTargetsDatesOrModeTheQueryRunsInOneStep) {
  SijoituksetHaku f;
  TPalkki* ma = f.Sijoitettu(f.Ryhmat[0], {f.Ope[0]}, 1, 480, 75);
  TPalkki* ti = f.Sijoitettu(f.Ryhmat[1], {f.Ope[1]}, 2, 570, 75);
  f.Valmis();
  const TPvmArray tyhja;
  // A sub-query needs a mode other than 0, targets and dates together, and each row leaves out one
  // of the three. Missing targets select the placements of every teacher, and missing dates set no
  // date limit.
  struct Tapaus {
    const char* Nimi;
    QByteArray Kohteet;
    uint8_t Moodi;
    const TPvmArray* Paivat;
    std::vector<void*> Odotettu;
  } tapaukset[] = {
      {"mode 0", f.Idx({f.Ope[0]}), 0, &f.J1->Paivat(), SijHakuPalkit({ma})},
      {"mode 1 without dates", f.Idx({f.Ope[0]}), 1, &tyhja, SijHakuPalkit({ma})},
      {"mode 2 without dates", f.Idx({f.Ope[1]}), 2, &tyhja, SijHakuPalkit({ti})},
      {"mode 1 without targets", QByteArray(), 1, &f.J1->Paivat(), SijHakuPalkit({ma, ti})},
      {"mode 2 without targets", QByteArray(), 2, &f.J1->Paivat(), SijHakuPalkit({ma, ti})},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TSijoituksetHaku* q = f.Hakija->AddSijoituksetHaku(&f.A, f.K, t.Kohteet, t.Moodi, *t.Paivat, 0, false, false, true);
    EXPECT_EQ(q->SubHaku(), nullptr);
    EXPECT_EQ(f.Hakija->HakuLista()->Count(), 1);
    EXPECT_EQ(SijHakuItems(q->Tulokset()), t.Odotettu);
    // Released in each round, so that the list length of 1 counts this row's query alone.
    f.Hakija->FreeHaku(&f.A, q);
  }
}

TEST(VakriHakijaSijoitukset, PeriodRestrictionAndTheActiveSchoolsPeriod) {
  SijoituksetHaku f;
  TPalkki* syksy = f.Sijoitettu(f.Ryhmat[0], {f.Ope[0]}, 1, 480, 75);
  TPalkki* kevat = f.Sijoitettu(f.Ryhmat[1], {f.Ope[0]}, 1, 570, 75, f.J2);
  f.Valmis();
  // The year's dates cover both periods, so only the period index can tell the two placements
  // apart.
  const TPvmArray& vuosi = f.Vuosi->Paivat();
  const QByteArray ope = f.Idx({f.Ope[0]});
  // Index 0 finds no period: nothing is restricted.
  TSijoituksetHaku* q = f.Hakija->AddSijoituksetHaku(&f.A, f.K, ope, 0, vuosi, 0, false, true, true);
  EXPECT_EQ(SijHakuItems(q->Tulokset()), SijHakuPalkit({syksy, kevat}));
  TSijoituksetHaku* j1 = f.Hakija->AddSijoituksetHaku(&f.A, f.K, ope, 0, vuosi, OlioIdx(f.J1), false, true, true);
  EXPECT_EQ(SijHakuItems(j1->Tulokset()), SijHakuPalkit({syksy}));

  // Another school numbered the same way: its own first period has the same
  // index, but the period is looked up in the active school, which none of
  // its bars lie in.
  SijHakuKoulu toinen;
  TPalkki* oma = toinen.Sijoitettu(toinen.Ryhmat[0], {toinen.Ope[0]}, 1, 480, 75);
  toinen.Valmis();
  TToisenKoulunResurssit r;
  r.Koulu = toinen.K;
  r.Resurssit->Add(VakriItem(toinen.Ope[0]));
  // The null entry keeps its place in the target index buffer, as the comparison below requires.
  r.Resurssit->Add(nullptr);
  for (TSijoituksetHaku* vanhempi : {q, j1}) {
    auto* t = static_cast<TSijoituksetHaku*>(vanhempi->LuoToisenKoulunHaku(&r));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->ToisenKoulunHaku());
    EXPECT_EQ(t->KohteetIdxBuf(), toinen.Idx({toinen.Ope[0], nullptr}));
    // The child query takes over its parent's period index. With index 0 it finds the other
    // school's bar, and with the index of the first period it finds nothing.
    EXPECT_EQ(t->JaksoIdx(), vanhempi->JaksoIdx());
    EXPECT_EQ(SijHakuItems(t->Tulokset()), vanhempi == q ? SijHakuPalkit({oma}) : SijHakuPalkit({}));
    // The parent was registered as the caller of this query, so the release names the parent. It
    // happens before the other school goes out of scope.
    f.Hakija->FreeHaku(vanhempi, t);
  }
  f.Hakija->FreeHaku(&f.A, q);
  f.Hakija->FreeHaku(&f.A, j1);
}

TEST(VakriHakijaSijoitukset, WaitingBarsBecomeChainsAndOtherKindsDrop) {
  SijoituksetHaku f;
  TPalkki* a = f.Palkki(f.Ryhmat[0], {f.Ope[0]});
  TPalkki* varaus = f.K->CreateVaraus(f.K->VarattuSijoitus());
  varaus->AddResurssi(f.Ope[0]);
  varaus->SetVvt(MurtoOne());
  varaus->SetJakso(f.J1);
  TRyhma* muu = f.K->CreateMuuTyo(QStringLiteral("Kokous"));
  // CreateMuuTyo returns the group, so its bar is fetched as the last one in the school's list.
  // The assert confirms that it belongs to that group before it is changed.
  TPalkki* muuTyo = VakriOlioAs<TPalkki>(f.K->Palkit(), f.K->Palkit()->Count() - 1);
  ASSERT_EQ(muuTyo->Ryhma(), muu);
  muuTyo->AddResurssi(f.Ope[0]);
  muuTyo->SetVvt(MurtoOne());
  muuTyo->SetJakso(f.J1);
  TPalkki* b = f.Palkki(f.Ryhmat[1], {f.Ope[0]});
  // Neither this placed bar nor the next one, which has another teacher, is waiting for teacher 0,
  // so they are not among the four counted below.
  TPalkki* sijoitettu = f.Sijoitettu(f.Ryhmat[2], {f.Ope[0]}, 2, 480, 75);
  f.Palkki(f.Ryhmat[3], {f.Ope[1]});
  f.Valmis();

  // Unwraps the result chains to the bars they were made from. List items are void pointers, so
  // the cast goes to TObject first and from there down to the chain class.
  auto palkit = [](const TVakriHaku* q) {
    std::vector<TPalkki*> v;
    for (int i = 0; i < q->Tulokset()->Count(); ++i)
      v.push_back(static_cast<TPalkkiKetju*>(static_cast<TObject*>(q->Tulokset()->Items(i)))->OrigPalkki());
    return v;
  };
  TSijoitettavatHaku* q = f.Hakija->AddSijoitettavatHaku(&f.A, f.K, OlioIdx(f.Ope[0]), OlioIdx(f.J1), false);
  // The school's own waiting list holds four bars: the two lessons, the reservation and the
  // CreateMuuTyo bar. Filtering it down to the lessons gives the expected bars in the order the
  // school lists them, so the test assumes no order of its own.
  TSafeTList odotettu;
  f.K->GetSijoitettavat(f.Ope[0], &odotettu, f.J1, 0, false);
  ASSERT_EQ(odotettu.Count(), 4);
  std::vector<TPalkki*> opetus;
  for (void* p : SijHakuItems(&odotettu))
    if (p == VakriItem(a) || p == VakriItem(b)) opetus.push_back(static_cast<TPalkki*>(VakriOlio(p)));
  EXPECT_EQ(palkit(q), opetus);
  EXPECT_EQ(q->MinKesto(), 0);
  auto* eka = static_cast<TPalkkiKetju*>(static_cast<TObject*>(q->Tulokset()->Items(0)));
  EXPECT_EQ(eka->JarjKohde(), f.Ope[0]);

  // The period's placements of the target too; without a period none.
  TSijoitettavatHaku* myos = f.Hakija->AddSijoitettavatHaku(&f.A, f.K, OlioIdx(f.Ope[0]), OlioIdx(f.J1), true);
  std::vector<TPalkki*> kaikki = palkit(myos);
  // The two waiting lessons and the placement on weekday 2.
  EXPECT_EQ(kaikki.size(), 3u);
  EXPECT_NE(std::find(kaikki.begin(), kaikki.end(), sijoitettu), kaikki.end());
  TSijoitettavatHaku* ilman = f.Hakija->AddSijoitettavatHaku(&f.A, f.K, OlioIdx(f.Ope[0]), 0, true);
  EXPECT_EQ(ilman->Tulokset()->Count(), 0);
  EXPECT_EQ(f.Hakija->FindSijoitettavatHaku(f.K, OlioIdx(f.Ope[0]), OlioIdx(f.J1), true), myos);

  // A change re-runs the query and its old chains are freed.
  f.Sijoitettu(f.Ryhmat[3], {f.Ope[0]}, 3, 480, 75);
  f.Muutos();
  // Two waiting lessons and, with the new one on weekday 3, two placements of the teacher.
  EXPECT_EQ(palkit(myos).size(), 4u);
  for (TVakriHaku* h : {static_cast<TVakriHaku*>(q), static_cast<TVakriHaku*>(myos), static_cast<TVakriHaku*>(ilman)})
    f.Hakija->FreeHaku(&f.A, h);
}

// Adds a reader for clash results to the test school. Valit turns each result into a pair of
// weekday and start, so that tests can compare clashes by value instead of by object.
struct Paallekkaisyydet : SijHakuKoulu {
  std::vector<std::pair<int, int>> Valit(const TVakriHaku* q) const {
    std::vector<std::pair<int, int>> v;
    for (int i = 0; i < q->Tulokset()->Count(); ++i) {
      const auto* r = static_cast<const TPaallekkaisyys*>(VakriOlio(q->Tulokset()->Items(i)));
      v.emplace_back(r->Paiva(), r->Alkaa());
    }
    return v;
  }
};

TEST(VakriHakijaSijoitukset, ClashesOfABarOfItsResourcesOrOfAVirtualPlacement) {
  Paallekkaisyydet f;
  // The weekdays keep the cases apart. Day 1 has teacher 0 twice, 480 to 555 against 500 to 545.
  // Day 2 has a room alone, and day 4 a virtual bar from 660 to 735 against teacher 2 from 700 to
  // 730. The weekday of a clash thus tells which case it came from.
  TPalkki* oma = f.Sijoitettu(f.Ryhmat[0], {f.Ope[0]}, 1, 480, 75);
  f.Sijoitettu(nullptr, {f.Ope[0]}, 1, 500, 45);
  TPalkki* huone = f.Sijoitettu(nullptr, {f.Huone[1]}, 2, 600, 45);
  TTarjotin* tr = f.K->CreateTarjotin(QStringLiteral("T"));
  TPalkki* tarj = f.Palkki(f.Ryhmat[3], {f.Ope[2]});
  tarj->AddTarjotin(tr, false);
  TPalkki* virt = f.K->CreatePalkki(nullptr);
  virt->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
  virt->AddVirtualLink(tarj);
  KetjuKoulu::Aseta(virt, f.J1, 4, 660, 75);
  virt->AnnounceChange();
  f.Sijoitettu(nullptr, {f.Ope[2]}, 4, 700, 30);
  f.Valmis();
  const TPvmArray& paivat = f.J1->Paivat();

  // With an empty resource list the bar's own resources are searched, and the final 0 names no
  // object to skip.
  TPaallekkaisyydetHaku* q = f.Hakija->AddPaallekkaisyydetHaku(&f.A, f.K, OlioIdx(oma), paivat, {}, 0);
  EXPECT_TRUE(q->UpdateAlways());
  EXPECT_TRUE(q->MyosMuutKoulut());
  auto valit = f.Valit(q);
  // An empty result would let the loop below pass without checking anything.
  ASSERT_FALSE(valit.empty());
  for (const auto& v : valit) EXPECT_EQ(v.first, 1);

  // Given resources are searched even when the bar is not found.
  TPaallekkaisyydetHaku* res =
      f.Hakija->AddPaallekkaisyydetHaku(&f.A, f.K, 999999, paivat, f.Idx({f.Huone[1]}), 0);
  EXPECT_EQ(f.Valit(res), (std::vector<std::pair<int, int>>{{2, 600}}));
  // With neither a bar nor resources there is nothing to search by, and the result is empty
  // instead of holding every placement on the dates.
  TPaallekkaisyydetHaku* eiMitaan = f.Hakija->AddPaallekkaisyydetHaku(&f.A, f.K, 999999, paivat, {}, 0);
  EXPECT_EQ(eiMitaan->Tulokset()->Count(), 0);

  // The virtual placement clashes through the tray chain's teacher.
  TPaallekkaisyydetHaku* v = f.Hakija->AddPaallekkaisyydetHaku(&f.A, f.K, OlioIdx(virt), paivat, {}, 0);
  valit = f.Valit(v);
  ASSERT_FALSE(valit.empty());
  for (const auto& x : valit) EXPECT_EQ(x.first, 4);

  // The object to skip leaves its clash out.
  TPaallekkaisyydetHaku* ohita = f.Hakija->AddPaallekkaisyydetHaku(&f.A, f.K, 999999, paivat, f.Idx({f.Huone[1]}),
                                                                  OlioIdx(huone));
  // The same search without the skipped object gave the pair 2, 600 above, so that bar was its
  // only hit.
  EXPECT_EQ(ohita->Tulokset()->Count(), 0);
  for (TVakriHaku* h : {static_cast<TVakriHaku*>(q), static_cast<TVakriHaku*>(res), static_cast<TVakriHaku*>(eiMitaan),
                        static_cast<TVakriHaku*>(v), static_cast<TVakriHaku*>(ohita)})
    f.Hakija->FreeHaku(&f.A, h);
}

TEST(VakriHakijaSijoitukset, ClashesOfTheSamePersonInAnotherSchool) {
  Paallekkaisyydet f;
  TVakriKoulutManagerClient talk;
  // SetVakriTalk hands back the earlier session, which is put back at the end so that later tests
  // do not get this local one.
  TVakriKoulutManagerClient* entinen = SetVakriTalk(&talk);
  TVakriFileVersion versio;
  versio.Mode = vmActive;
  versio.Id = QStringLiteral("oma");
  f.K->SetVersion(versio);
  f.K->SetJulkinenKaikkiKoulut(true);

  // The other school, owned by the session: the same teacher on Tuesday.
  talk.Mirror(0)->AddSchool({QStringLiteral("toinen"), QStringLiteral("toinen"), {}, QByteArray("1")}, false);
  auto* k = new TVakriKoulu();
  // The numbering handler below gives new objects indices from 5000 up. It holds this counter by
  // reference, so the counter must live as long as the school numbers objects.
  uint32_t seuraava = 5000;
  k->OnZuvuzUrumerateClass = [&seuraava](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(seuraava++); };
  k->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
  k->SetKouluId(2);
  k->SetJulkinenKaikkiKoulut(true);
  // The second school's year spans the dates of the first period, the same dates the query
  // searches.
  k->SetEkaPaiva(f.J1->JaksoAlkaa());
  k->SetVikaPaiva(f.J1->JaksoLoppuu());
  versio.Id = QStringLiteral("toinen");
  k->SetVersion(versio);
  // This teacher is a separate object in another school. It is created with the Tunnistus of the
  // first school's teacher 1, which is what the two have in common.
  TResurssi* ope = k->CreateResurssi(vakrityyppi::Opettaja, 0, f.Ope[1]->Tunnistus(), QStringLiteral("Ope"), {}, {},
                                     {}, {}, {});
  TPalkki* siellaTi = k->CreatePalkki(nullptr);
  siellaTi->AddResurssi(ope);
  KetjuKoulu::Aseta(siellaTi, f.J1, 2, 500, 45);
  // Aseta was given a period that belongs to the first school. The link is cleared because this
  // bar is in the second one, and the placement still counts as weekday 2 in the result below.
  siellaTi->SetJakso(nullptr);
  siellaTi->AnnounceChange();
  talk.Mirror(0)->VakriKanta()->AddKoulu(k);
  // The school goes both into the database and onto the entry added above under the same file
  // name.
  talk.Mirror(0)->FindKouluByFilename(QStringLiteral("toinen"))->SetKoulu(k);
  k->HandleChanges();

  // 480 to 555 against 500 to 545 on weekday 2. No other bar of the first school has this teacher,
  // so a clash can only come from the second school.
  TPalkki* oma = f.Sijoitettu(f.Ryhmat[0], {f.Ope[1]}, 2, 480, 75);
  f.Valmis();
  TPaallekkaisyydetHaku* q = f.Hakija->AddPaallekkaisyydetHaku(&f.A, f.K, OlioIdx(oma), f.J1->Paivat(), {}, 0);
  auto valit = f.Valit(q);
  ASSERT_FALSE(valit.empty());
  for (const auto& v : valit) EXPECT_EQ(v.first, 2);

  // Without the session the other school is not reached.
  SetVakriTalk(nullptr);
  // The query keeps its old result until it runs again, so a refresh is needed before the count is
  // read.
  f.Muutos();
  EXPECT_EQ(q->Tulokset()->Count(), 0);
  f.Hakija->FreeHaku(&f.A, q);
  SetVakriTalk(entinen);
}

}  // namespace
