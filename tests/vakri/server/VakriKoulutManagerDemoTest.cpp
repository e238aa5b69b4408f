// The demo school of the fake timetabling server, opened through the
// timetabling session as a user of the registry demo: it holds what it was
// built with, object for object.
#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <memory>
#include <set>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "session/libnokoutils.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriServer.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/model/VakriUser.h"

namespace {

// Each test starts with the demo school in the fake server's store and the client connected but
// not logged in, so a test has to call Login itself before it lists or opens anything. FDemo keeps
// the file name, description and school id of the installed school for later comparison.
class VakriKoulutManagerDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    TLibNokoUtils::ResetForTesting();
    // The timeout is shared by the whole test program, so the old value is kept here and put back
    // in TearDown.
    FOldTimeout = TVakriConnectionBase::RequestTimeoutMs();
    TVakriConnectionBase::SetRequestTimeoutMs(30000);
    FDemo = InstallFakeVakriDemoKoulu(FServer, {QStringLiteral("demo"), QStringLiteral("paakayttaja")});
    // The school is installed before the server starts to listen, so no client can meet a
    // half-filled store. If an assertion fails here, the test body is skipped but TearDown still
    // runs.
    ASSERT_GT(FServer.StartTcp(), 0);
    ASSERT_EQ(FTalk.Connect(QStringLiteral("127.0.0.1"), FServer.TcpPort(), pTCP), csOk);
  }
  void TearDown() override {
    // The timetabling user is program-wide; left in place it would carry over into the next test.
    SetVakriUser(nullptr);
    FTalk.Disconnect();
    FServer.Stop();
    TVakriConnectionBase::SetRequestTimeoutMs(FOldTimeout);
  }

  TFakeVakriServer FServer;
  TFakeVakriDemoTiedosto FDemo;
  TVakriKoulutManagerClient FTalk;
  int32_t FOldTimeout = 0;
};

TEST_F(VakriKoulutManagerDemo, OnlyTheDemoUsersLogInWithTheEmptyPassword) {
  // An unknown name and a known name with a wrong password are both refused first, so the last
  // login also shows that a refusal leaves the connection usable.
  EXPECT_FALSE(FTalk.Login(QStringLiteral("vieras"), QStringLiteral("F"), QString()));
  EXPECT_FALSE(FTalk.Login(QStringLiteral("demo"), QStringLiteral("F"), QStringLiteral("demo1234")));
  EXPECT_TRUE(FTalk.Login(QStringLiteral("demo"), QStringLiteral("F"), QString()));
}

TEST_F(VakriKoulutManagerDemo, TheOpenedDemoSchoolHoldsWhatItWasBuiltWith) {
  ASSERT_TRUE(FTalk.Login(QStringLiteral("demo"), QStringLiteral("F"), QString()));
  // The list has to be fetched before the file is opened, because AvaaKoulu returns null for a
  // file that has no entry in the mirror.
  ASSERT_TRUE(FTalk.HaeSallitutKoulut(false, false));
  TVakriClientTalkKoulu* entry = FTalk.Mirror(0)->FindKouluByFilename(FDemo.Tiedosto);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Caption(), QStringLiteral("Demolukio"));
  TVakriKoulu* koulu = FTalk.AvaaKoulu(FDemo.Tiedosto, false);
  ASSERT_NE(koulu, nullptr);
  EXPECT_EQ(koulu->KouluId(), FDemo.KouluId);
  EXPECT_EQ(koulu->Kuvaus(), QStringLiteral("Demolukio"));

  // The generator gives the sizes asked for...
  const TFakeVakriKoulunKoko koko = FakeVakriDemoKoko();
  {
    // This plain school lives in its own block, and k points into it, so k must not be used after
    // the block ends.
    const std::unique_ptr<TCliKantaExport> pelkka = RakennaFakeVakriKoulu(koko, FDemo.Kuvaus);
    TVakriKoulu* k = pelkka->Koulu();
    EXPECT_EQ(k->Oppilaat()->Count(), koko.Oppilaita);
    EXPECT_EQ(k->Opettajat()->Count(), koko.Opettajia);
    EXPECT_EQ(k->Huoneet()->Count(), koko.Huoneita);
    EXPECT_EQ(k->Luokat()->Count(), koko.Luokkia);
    EXPECT_EQ(k->Kurssit()->Count(), koko.Kursseja);
    // The classes are groups too.
    EXPECT_EQ(k->Ryhmat()->Count(), koko.Ryhmia + koko.Luokkia);
    int sijoitettuja = 0;
    // A day of 0 means that the bar has no place in the grid. With 10 groups and 3 placed bars for
    // each, the count would have to be 30.
    for (int i = 0; i < k->Palkit()->Count(); ++i)
      if (VakriOlioAs<TPalkki>(k->Palkit(), i)->Paiva() > 0) ++sijoitettuja;
    EXPECT_EQ(sijoitettuja, koko.Ryhmia * koko.SijoitettujaRyhmalla);
  }
  // ...and the same school every time: the served file has the showcase
  // on top, object for object.
  const std::unique_ptr<TCliKantaExport> vienti = RakennaFakeVakriKoulu(FakeVakriDemoTiedostonKoko(), FDemo.Kuvaus);
  TVakriKoulu* alkup = vienti->Koulu();
  EXPECT_GT(alkup->Oppilaat()->Count(), koko.Oppilaita);
  EXPECT_GT(alkup->Tarjottimet()->Count(), 0);

  const struct {
    const char* Nimi;
    TSafeTList* (TVakriKoulu::*Lista)() const;
  } listat[] = {{"students", &TVakriKoulu::Oppilaat}, {"teachers", &TVakriKoulu::Opettajat},
                {"rooms", &TVakriKoulu::Huoneet},     {"classes", &TVakriKoulu::Luokat},
                {"courses", &TVakriKoulu::Kurssit},   {"groups", &TVakriKoulu::Ryhmat},
                {"bars", &TVakriKoulu::Palkit},       {"periods", &TVakriKoulu::Jaksot},
                {"grid lessons", &TVakriKoulu::SijTunnit}, {"trays", &TVakriKoulu::Tarjottimet}};
  for (const auto& l : listat) {
    SCOPED_TRACE(l.Nimi);
    // Without this check two empty lists would pass the comparison of counts below.
    EXPECT_GT((alkup->*l.Lista)()->Count(), 0);
    EXPECT_EQ((koulu->*l.Lista)()->Count(), (alkup->*l.Lista)()->Count());
  }

  // The sorted lists of the loaded school are in their order.
  for (TSafeTList* l : {koulu->Resurssit(), koulu->Oppilaat(), koulu->Opettajat(), koulu->Huoneet(), koulu->Luokat(),
                        koulu->Ryhmat(), koulu->Kurssit()}) {
    EXPECT_FALSE(l->SortDeferred());
    // Neighbours are compared with the list's own sort function. A result of 0 is accepted, so
    // equal keys may stand side by side.
    for (int i = 1; i < l->Count(); ++i) ASSERT_LE(l->OnSortCompare()(l->Items(i - 1), l->Items(i)), 0) << i;
  }

  int sijoitettuja = 0;
  for (int i = 0; i < alkup->Oliot()->Count(); ++i) {
    TVakriBaseClass* a = VakriOlio(alkup->Oliot()->Items(i));
    // Objects are paired by index and not by position, so the order of the lists plays no part
    // here.
    TVakriBaseClass* b = koulu->FindOlio(a->Idx(), 0);
    ASSERT_NE(b, nullptr) << "index " << a->Idx();
    // A different type has to end the test at once, because the static casts of b further down
    // rely on a and b having the same type.
    ASSERT_EQ(b->Tyyppi(), a->Tyyppi()) << "index " << a->Idx();
    EXPECT_EQ(b->Caption(), a->Caption()) << "index " << a->Idx();
    if (auto* pa = dynamic_cast<TPalkki*>(a)) {
      auto* pb = dynamic_cast<TPalkki*>(b);
      ASSERT_NE(pb, nullptr);
      ASSERT_NE(pb->Jakso(), nullptr);
      EXPECT_EQ(pb->Jakso()->Idx(), pa->Jakso()->Idx());
      EXPECT_EQ(pb->Paiva(), pa->Paiva());
      EXPECT_EQ(pb->Alkaa(), pa->Alkaa());
      EXPECT_EQ(pb->Minuutteja(), pa->Minuutteja());
      EXPECT_EQ(pb->MuutResurssit()->Count(), pa->MuutResurssit()->Count());
      EXPECT_EQ(pb->GridTunnit()->Count(), pa->GridTunnit()->Count());
      // Tray bars keep their tray and their chain.
      auto idx = [](const TVakriBaseClass* o) { return o ? o->Idx() : 0u; };
      // The helper turns a missing object into 0, so two bars without a tray or a next link
      // compare as equal.
      EXPECT_EQ(idx(pb->Tarjotin()), idx(pa->Tarjotin())) << "index " << a->Idx();
      EXPECT_EQ(idx(pb->KetjuNext), idx(pa->KetjuNext)) << "index " << a->Idx();
      if (pa->Paiva() > 0) ++sijoitettuja;
      // A placed lesson shows in the weeks of its period: it carries the
      // period's dates on its weekday, as served.
      if (pa->Paiva() > 0 && pa->IsOpetusta()) {
        EXPECT_EQ(pb->Paivat, pa->Paivat) << "index " << a->Idx();
        EXPECT_FALSE(pb->Paivat.empty()) << "index " << a->Idx();
        for (int32_t d : pb->Paivat) {
          // Day numbers count from 30 December 1899, and dayOfWeek gives 1 for Monday. Day 2 is 1
          // January 1900, a Monday, so a bar with Paiva 1 could hold the days 2, 9 and 16.
          ASSERT_EQ(QDate(1899, 12, 30).addDays(d).dayOfWeek(), pb->Paiva()) << "index " << a->Idx();
          ASSERT_TRUE(d >= pb->Jakso()->JaksoAlkaa() && d <= pb->Jakso()->JaksoLoppuu()) << "index " << a->Idx();
        }
      }
      if (pa->IsOpetusta()) {
        EXPECT_EQ(pb->Vvt(), pa->Vvt()) << "index " << a->Idx();
      }
    } else if (auto* ra = dynamic_cast<TRyhma*>(a)) {
      EXPECT_EQ(static_cast<TRyhma*>(b)->OppResurssit()->Count(), ra->OppResurssit()->Count());
    } else if (auto* ka = dynamic_cast<TKurssi*>(a)) {
      EXPECT_EQ(static_cast<TKurssi*>(b)->Valinnat()->Count(), ka->Valinnat()->Count()) << "index " << a->Idx();
    }
  }
  // The showcase must add placed bars to those of the plain school, while the next check makes
  // sure that some bars stay unplaced.
  EXPECT_GT(sijoitettuja, koko.Ryhmia * koko.SijoitettujaRyhmalla);
  EXPECT_LT(sijoitettuja, koulu->Palkit()->Count());

  // The lessons of a group counted in weekly hours add up to its course's.
  int vvtRyhmia = 0;
  for (int i = 0; i < koulu->Ryhmat()->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(koulu->Ryhmat(), i);
    // Groups without a course, or whose course is counted in another unit, have no such sum to
    // compare.
    if (!g->Kurssi() || g->Kurssi()->Yksikko() != QStringLiteral("vvt")) continue;
    TMurtoLuku summa = 0;
    for (int b = 0; b < g->Palkit()->Count(); ++b) summa = MurtoAdd(summa, VakriOlioAs<TPalkki>(g->Palkit(), b)->Vvt());
    EXPECT_EQ(summa, g->Kurssi()->Vvt()) << g->Caption().toStdString();
    ++vvtRyhmia;
  }
  // This fails if the loop above skipped all groups and so compared nothing.
  EXPECT_GT(vvtRyhmia, 0);

  // Each teacher tells apart by abbreviation in the timetables, and people
  // have a gender, as the server sends them.
  std::set<QString> lyhenteet;
  for (int i = 0; i < koulu->Opettajat()->Count(); ++i) {
    auto* o = VakriOlioAs<TOpettaja>(koulu->Opettajat(), i);
    // insert reports false in its second value when the abbreviation is already in the set, so the
    // second of two teachers sharing one fails.
    EXPECT_TRUE(lyhenteet.insert(o->Lyhenne()).second) << o->Lyhenne().toStdString();
  }
  for (TSafeTList* l : {koulu->Opettajat(), koulu->Oppilaat()}) {
    std::set<QString> sukupuolet;
    for (int i = 0; i < l->Count(); ++i) sukupuolet.insert(VakriOlioAs<TResurssi>(l, i)->SukupuoliStr());
    // The set must match exactly: a person with an empty or unknown gender adds a third value, and
    // a list with one gender lacks a value.
    EXPECT_EQ(sukupuolet, (std::set<QString>{QStringLiteral("Mies"), QStringLiteral("Nainen")}));
  }
}

}  // namespace

namespace {

// What the main screen does when the user picks the demo file.
TEST_F(VakriKoulutManagerDemo, TheOpenedDemoSchoolListsTheAllowedSchoolsAgain) {
  ASSERT_TRUE(FTalk.Login(QStringLiteral("demo"), QStringLiteral("F"), QString()));
  ASSERT_TRUE(FTalk.HaeSallitutKoulut(false, false));
  TVakriKoulu* koulu = FTalk.AvaaKoulu(FDemo.Tiedosto, true);
  ASSERT_NE(koulu, nullptr);
  FTalk.SetActiveKoulu(koulu);
  // The active school is kept while the other entries go, so the next listing meets an entry that
  // already has its school loaded.
  FTalk.ClearKoulut(koulu);
  EXPECT_TRUE(FTalk.HaeSallitutKoulut(false, true));
}

}  // namespace
