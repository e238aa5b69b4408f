/*
 * Runs the placement type grid against the demo school: its column layout, the use counts behind
 * the deletion question, the requests sent for clicks and deletions, and the rendered rows. SetUp
 * builds the grid from the school's own list of types. The counting tests first clear the
 * placement types of the bars and their courses and then set the few they need, so the expected
 * numbers don't depend on the demo data. Requests are read back from the test server and compared
 * byte by byte.
 */
#include <gtest/gtest.h>

#include "EntityGridTestSupport.h"

using namespace infogridtest;

namespace {

class SijoitusTyyppiTest : public EntityGridTest<TSijoitusTyyppiTiedotCtrl> {
 protected:
  // The base SetUp may fail fatally, which ends only that function; without the check Rakenna
  // would go on with a fixture that is not ready.
  void SetUp() override {
    EntityGridTest::SetUp();
    if (HasFatalFailure()) return;
    Rakenna(vakrityyppi::SijoitusTyyppi, FKoulu->SijoitusTyypit());
  }
  // Gives the first type with this abbreviation, or nullptr if there is none, so callers assert
  // the result before using it.
  TSijoitusTyyppi* Tyyppi(const QString& Lyhenne) const {
    for (int i = 0; i < FKoulu->SijoitusTyypit()->Count(); ++i) {
      auto* t = static_cast<TSijoitusTyyppi*>(VakriOlio(FKoulu->SijoitusTyypit()->Items(i)));
      if (t->Lyhenne() == Lyhenne) return t;
    }
    return nullptr;
  }
};

TEST_F(SijoitusTyyppiTest, ColumnsFollowTheLayoutAndTheAllowInColumnsFollowTheirLeader) {
  struct TTapaus {
    const char* Nimi;
    QByteArray Asettelu;
    std::vector<int> Sarakkeet;
    uint8_t Osat;
  };
  const std::vector<int> oletus{1301, 1300, 1302, 1303, 1304, 1305, 1398, 1330, 1331, 1332};
  // A SarakeTietue holds the column number, its width and its place. A negative width hides the
  // column, while 0 still shows it. Columns 1331 and 1332 stay behind 1330: hiding 1330 removes
  // them although 1331 has a width of 90, and moving it to place 0 takes them along. The billing
  // columns add up to 2 + 16 + 32 = 50 in the parts mask.
  const TTapaus tapaukset[] = {
      {"no layout", {}, oletus, 0},
      {"teaching hidden hides the two others", SarakeTietue(1330, -1, 100) + SarakeTietue(1331, 90, 100), 
       {1301, 1300, 1302, 1303, 1304, 1305, 1398}, 0},
      {"teaching moved first: the others follow", SarakeTietue(1330, 0, 0) + SarakeTietue(1332, 120, 100),
       {1330, 1331, 1332, 1301, 1300, 1302, 1303, 1304, 1305, 1398}, 0},
      {"billing parts", SarakeTietue(1396, 0, 100) + SarakeTietue(1383, 0, 100) + SarakeTietue(1384, 0, 100),
       {1301, 1300, 1302, 1303, 1304, 1305, 1398, 1396, 1383, 1384, 1330, 1331, 1332}, 2 | 16 | 32},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FKoulu->SetSijTypeSarStr(t.Asettelu);
    g->CreateSarakkeet(QString());
    EXPECT_EQ(Numerot(), t.Sarakkeet);
    EXPECT_EQ(g->LaskutunnisteOsat(), t.Osat);
  }
  // The loop ended with the billing layout, so the third one is set again, and the columns rebuilt
  // from it, before the widths are read.
  FKoulu->SetSijTypeSarStr(tapaukset[2].Asettelu);
  g->CreateSarakkeet(QString());
  EXPECT_EQ(SarakeNro(1332)->Width(), 120) << "a follower keeps its own stored width";
  EXPECT_EQ(g->SortSarake(), SarakeNro(1301));
  EXPECT_EQ(g->NimiSarake(), SarakeNro(1300));
  EXPECT_TRUE(SarakeNro(1303)->Hint().contains(QStringLiteral("Huomioidaan vain muissa tehtävissä ja varauksissa")));
}

TEST_F(SijoitusTyyppiTest, DeletionQuestionNamesReservationsAndGroups) {
  TSijoitusTyyppi* kaytetty = Tyyppi(QStringLiteral("ETÄ"));
  TSijoitusTyyppi* vapaa = Tyyppi(QStringLiteral("VAL"));
  ASSERT_NE(kaytetty, nullptr);
  ASSERT_NE(vapaa, nullptr);
  // The demo school's bars: drop every use, then two reservations and
  // three group bars of the type.
  int varauksia = 0, ryhmia = 0;
  // One pass can both clear and assign: a bar is cleared before it gets the type, and later bars
  // clear only themselves and their courses. The courses have to be cleared too, since a bar
  // without its own type counts for its course's.
  for (int i = 0; i < FKoulu->Palkit()->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(VakriOlio(FKoulu->Palkit()->Items(i)));
    p->SetPalkinSijoitusTyyppi(nullptr);
    if (p->Ryhma() && p->Ryhma()->Kurssi()) p->Ryhma()->Kurssi()->SetSijoitusTyyppi(nullptr);
    if (p->IsVaraus() && varauksia < 2) {
      p->SetPalkinSijoitusTyyppi(kaytetty);
      ++varauksia;
    } else if (!p->IsVaraus() && p->Ryhma() && ryhmia < 3) {
      p->SetPalkinSijoitusTyyppi(kaytetty);
      ++ryhmia;
    }
  }
  ASSERT_EQ(varauksia, 2);
  ASSERT_EQ(ryhmia, 3);

  ValitseG({vapaa});
  QString viesti;
  // The answer has to be set up before PoistaOlioita asks the question. Here it is no, so viesti
  // is filled but no DELO request may follow.
  Vastaa(QStringLiteral("Poistetaanko?"), false, &viesti);
  g->PoistaOlioita();
  EXPECT_EQ(viesti, QStringLiteral("Haluatko poistaa valitut tiedot? (1 kpl)")) << "an unused type: the plain question";
  EXPECT_TRUE(Pyynnot("DELO").empty());

  // The indices are read before the deletion is confirmed, so the expected bytes don't lean on the
  // types afterwards.
  const uint32_t a = kaytetty->Idx(), b = vapaa->Idx();
  ValitseG({kaytetty, vapaa});
  Vastaa(QStringLiteral("Poistetaanko?"), true, &viesti);
  g->PoistaOlioita();
  EXPECT_TRUE(viesti.startsWith(QStringLiteral("Valittuja tyyppejä on käytetty 2 varauksessa ja 3 ryhmässä.\r\n\r\n")))
      << viesti.toStdString();
  EXPECT_TRUE(viesti.endsWith(QStringLiteral("(2 kpl)")));
  const auto delo = Pyynnot("DELO");
  ASSERT_EQ(delo.size(), 1u);
  QByteArray idt = U32(a) + U32(b);
  if (g->ValitutOliot()->Count() == 2 && g->ValitutOliot()->Items(0) != static_cast<void*>(kaytetty))
    idt = U32(b) + U32(a);
  EXPECT_EQ(delo[0].left(2), I16(vakrityyppi::SijoitusTyyppi));
  // The whole request is the type number 33, both indices wrapped by L32 and a closing 0. The
  // indices may come in either order.
  EXPECT_TRUE(delo[0] == I16(33) + L32(U32(a) + U32(b)) + I16(0) || delo[0] == I16(33) + L32(U32(b) + U32(a)) + I16(0));
}

TEST_F(SijoitusTyyppiTest, OwnTypeAndPerResourceTypeCountTwice) {
  TSijoitusTyyppi* t = Tyyppi(QStringLiteral("ETÄ"));
  ASSERT_NE(t, nullptr);
  TPalkki* palkki = nullptr;
  for (int i = 0; i < FKoulu->Palkit()->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(VakriOlio(FKoulu->Palkit()->Items(i)));
    p->SetPalkinSijoitusTyyppi(nullptr);
    if (p->Ryhma() && p->Ryhma()->Kurssi()) p->Ryhma()->Kurssi()->SetSijoitusTyyppi(nullptr);
    // The first group bar with at least one other resource will do; the resource is needed to hang
    // a type of its own on.
    if (!palkki && !p->IsVaraus() && p->Ryhma() && p->MuutResurssit() && p->MuutResurssit()->Count() > 0) palkki = p;
  }
  ASSERT_NE(palkki, nullptr);
  auto tieto = std::make_unique<TPalkinResurssinTieto>();
  tieto->SetResurssi(static_cast<TResurssi*>(VakriOlio(palkki->MuutResurssit()->Items(0))));
  tieto->SetSijoitusTyyppi(t);
  // Only the raw pointer goes to the bar; tieto still owns the object.
  palkki->AddPalkinResurssinTieto(tieto.get());
  palkki->SetPalkinSijoitusTyyppi(t);
  ValitseG({t});
  int varauksia = -1, ryhmia = -1;
  g->LaskeKaytot(varauksia, ryhmia);
  EXPECT_EQ(varauksia, 0);
  // A single bar gives 2: one use for its own type and one for the type of its resource.
  EXPECT_EQ(ryhmia, 2);
  // Taken off the bar's list before tieto frees it at the end of the test, or the list would be
  // left with a dangling pointer. The counts above use EXPECT, so a wrong count does not skip this
  // step.
  palkki->PalkinResurssienTiedot()->Remove(VakriItem(tieto.get()));
}

// A bar without a placement type of its own has its course's; such bars
// count as uses of the course's type.
TEST_F(SijoitusTyyppiTest, BarsTakingTheirCoursesTypeCountAsUses) {
  TSijoitusTyyppi* t = Tyyppi(QStringLiteral("ETÄ"));
  ASSERT_NE(t, nullptr);
  TKurssi* kurssi = nullptr;
  for (int i = 0; i < FKoulu->Palkit()->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(VakriOlio(FKoulu->Palkit()->Items(i)));
    p->SetPalkinSijoitusTyyppi(nullptr);
    if (p->Ryhma() && p->Ryhma()->Kurssi()) {
      p->Ryhma()->Kurssi()->SetSijoitusTyyppi(nullptr);
      if (!kurssi && !p->IsVaraus()) kurssi = p->Ryhma()->Kurssi();
    }
  }
  ASSERT_NE(kurssi, nullptr);
  // Set only after the loop, which clears the type of every course it meets, this one included.
  kurssi->SetSijoitusTyyppi(t);
  int odotetutVaraukset = 0, odotetutRyhmat = 0;
  for (int i = 0; i < FKoulu->Palkit()->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(VakriOlio(FKoulu->Palkit()->Items(i)));
    // The expected counts come from the bars of the course itself, split into reservations and
    // groups, so they hold however many the demo school has.
    if (p->Ryhma() && p->Ryhma()->Kurssi() == kurssi) ++(p->IsVaraus() ? odotetutVaraukset : odotetutRyhmat);
  }
  ASSERT_GT(odotetutRyhmat, 0);
  ValitseG({t});
  int varauksia = -1, ryhmia = -1;
  g->LaskeKaytot(varauksia, ryhmia);
  EXPECT_EQ(varauksia, odotetutVaraukset);
  EXPECT_EQ(ryhmia, odotetutRyhmat);
  kurssi->SetSijoitusTyyppi(nullptr);
}

TEST_F(SijoitusTyyppiTest, AClickInAnAllowInColumnSendsItsFlagKind) {
  TSijoitusTyyppi* t = Tyyppi(QStringLiteral("KOK"));
  ASSERT_NE(t, nullptr);
  FServer.SetReply("MCHK", "ok");
  struct TTapaus {
    int Nro;
    int Laji;
  };
  for (const TTapaus& c : {TTapaus{1330, 10}, TTapaus{1331, 11}, TTapaus{1332, 12}}) {
    SCOPED_TRACE(c.Nro);
    FServer.ClearRequests();
    // With nothing selected, the click concerns only the highlighted row, and the request carries
    // a single index.
    ValitseG({});
    g->SetKorostettuRivi(g->Oliot()->IndexOf(t));
    // Read before the click, because the request carries the opposite of the present state: "0"
    // when the flag was on, "1" when it was off. The kind follows the column, 1330 giving 10 and
    // 1332 giving 12.
    const bool oli = SarakeNro(c.Nro)->GetIntSisalto(t) == 1;
    g->CheckClick(SarakeNro(c.Nro));
    const auto mchk = Pyynnot("MCHK");
    ASSERT_EQ(mchk.size(), 1u);
    EXPECT_EQ(mchk[0], L32(U32(t->Idx())) + QByteArray(oli ? "0" : "1") + I16(c.Laji));
  }
}

TEST_F(SijoitusTyyppiTest, RenderOfTheDemoSchoolsPlacementTypes) {
  g->Sort();
  const QImage kuva = Piirra(QStringLiteral("sijoitustyypit"));
  ASSERT_EQ(g->Oliot()->Count(), FKoulu->SijoitusTyypit()->Count());
  ASSERT_GE(g->Oliot()->Count(), 3);
  const int top = g->PiirtoRect().Top;
  const int h = g->Rivikorkeus();
  // The probes below rely on these widths: the abbreviation covers x 0 to 99 and the name 100 to
  // 249, and the spans 2 to 98 and 102 to 248 keep off the edges.
  EXPECT_EQ(g->Sarake(0)->Width(), 100);
  EXPECT_EQ(g->Sarake(1)->Left(), 100);
  EXPECT_EQ(g->Sarake(1)->Width(), 150);
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    EXPECT_TRUE(Mustetta(kuva, 2, 98, top + r * h + h / 2)) << "the abbreviation";
    EXPECT_TRUE(Mustetta(kuva, 102, 248, top + r * h + h / 2)) << "the name";
  }
  // The strip where a fourth row would lie must be blank, so this holds while the demo school has
  // exactly three types.
  EXPECT_FALSE(Mustetta(kuva, 2, 248, top + 3 * h + h / 2)) << "no fourth row";
}

}  // namespace
