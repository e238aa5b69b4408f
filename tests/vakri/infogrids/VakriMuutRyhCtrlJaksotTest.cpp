/*
 * Checks the period grid over a demo school: which columns a stored layout produces, what the
 * cells and the menu contain, and how rows are coloured. The fixture builds the grid on the
 * default period system, and a test then changes the layout, the visible list or the clock. A
 * layout takes effect when the columns are created again, so the two steps are kept together in
 * one helper. The colour tests paint the grid and read single pixels, at positions worked out from
 * the column edges and the row height.
 */
#include <gtest/gtest.h>

#include "EntityGridTestSupport.h"
#include "Utils/murto.h"
#include "platform/DateTime.h"
#include "vakri/views/VakriVarit.h"

using namespace infogridtest;

namespace {

class JaksoTiedotTest : public EntityGridTest<TJaksoTiedotCtrl> {
 protected:
  void SetUp() override {
    EntityGridTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function only. Without this test the
    // code below would go on with a school or grid that may not exist.
    if (HasFatalFailure()) return;
    jj = FKoulu->DefaultJaksoJarj();
    ASSERT_NE(jj, nullptr);
    Rakenna(61, jj->Jaksot());
  }
  void TearDown() override {
    // The clock function is global, so a date fixed by one test would otherwise carry over to the
    // next.
    ResetNowFunction();
    EntityGridTest::TearDown();
  }
  void Asettelu(const QByteArray& Str) {
    // The string is stored in the school first, because the columns are laid out from it while
    // they are being created.
    FKoulu->SetJaksoSarStr(Str);
    g->CreateSarakkeet(QString());
  }
  // A week-based period system of three weeks from Monday 7.12.2026,
  // today being Wednesday of the second week.
  TJaksoJarj* Viikot() {
    TJaksoJarj* v = FKoulu->CreateJaksoJarj(QStringLiteral("Viikot"));
    const int32_t ma = static_cast<int32_t>(EncodeDate(2026, 12, 7));
    for (int i = 0; i < 3; ++i) {
      // Each period runs from Monday to Friday: the second one covers ma + 7 to ma + 11.
      TJakso* j = FKoulu->CreateJakso(v, QStringLiteral("Viikko %1").arg(50 + i), ma + 7 * i, ma + 7 * i + 4);
      j->SetLaskennallinenPituus(MurtoOne());
    }
    // ma + 9 is the Wednesday of the second week. The added 0.4 is a time of day, so finding
    // today's period must not depend on an exact midnight. The lambda copies ma, since it is
    // called after this function has returned.
    SetNowFunction([ma] { return TDateTime(ma + 9) + 0.4; });
    return v;
  }
  TJaksoJarj* jj = nullptr;
};

// A negative width in a layout record hides that column, while columns the layout does not mention
// stay visible. The default sort column is 801, so hiding it leaves the grid unsorted, written as
// -1 in the table.
TEST_F(JaksoTiedotTest, ColumnsFollowTheSchoolsLayout) {
  struct TTapaus {
    const char* Nimi;
    QByteArray Asettelu;
    bool VainNimet;
    std::vector<int> Sarakkeet;
    int Lajittelu;
    bool Summat;
  };
  const TTapaus tapaukset[] = {
      {"no layout: every column", QByteArray(), false, {800, 801, 802, 803, 804, 805, 895, 896}, 801, true},
      {"start hidden: no sort column", SarakeTietue(801, -80, 100), false, {800, 802, 803, 804, 805, 895, 896}, -1,
       true},
      {"name columns only", QByteArray(), true, {800, 801, 802, 803, 804, 805}, 801, false},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Cleared on each round, so that a true afterwards can only come from building the columns.
    g->SetShowSummat(false);
    g->SetVainNimiSarakkeet(t.VainNimet);
    Asettelu(t.Asettelu);
    EXPECT_EQ(Numerot(), t.Sarakkeet);
    EXPECT_EQ(g->SortSarake() ? g->SortSarake()->Nro() : -1, t.Lajittelu);
    EXPECT_EQ(g->ShowSummat(), t.Summat);
    EXPECT_EQ(g->LaskutunnisteOsat(), 0);
  }
  g->SetVainNimiSarakkeet(false);
  // A stored width is capped at the column's maximum.
  Asettelu(SarakeTietue(801, 150, 100) + SarakeTietue(800, 150, 100));
  // Both records ask for 150 pixels: column 801 stops at its maximum of 80, while column 800 gets
  // the full width.
  EXPECT_EQ(SarakeNro(801)->Width(), 80);
  EXPECT_EQ(SarakeNro(800)->Width(), 150);
  EXPECT_TRUE(SarakeNro(803)->InfoSarake()) << "not a selection grid";
}

// In the diagnostic mode the object-index column stands where the layout
// puts it, and not at all where the layout hides it.
TEST_F(JaksoTiedotTest, TheIndexColumnFollowsTheLayoutInTheDiagnosticMode) {
  // Must exist before the layouts below are built, because the set of columns is decided at that
  // moment.
  TDiagnostiikkaTila diagnostiikka;
  Asettelu(QByteArray());
  EXPECT_EQ(Numerot(), (std::vector<int>{800, 801, 802, 803, 804, 805, 895, 896, 899}));
  // The last value of the record is the position: 0 brings the index column to the front, although
  // it comes last by default.
  Asettelu(SarakeTietue(899, 50, 0));
  ASSERT_NE(SarakeNro(899), nullptr);
  EXPECT_EQ(Numerot().front(), 899);
  Asettelu(SarakeTietue(899, -50, 100));
  EXPECT_EQ(SarakeNro(899), nullptr);
}

TEST_F(JaksoTiedotTest, PeriodCells) {
  TJakso* oletus = FKoulu->DefaultJakso();
  ASSERT_NE(oletus, nullptr);
  TJakso* toinen = nullptr;
  // Takes the first period that is not the default one, since only the default period's name
  // carries the suffix.
  for (int i = 0; i < jj->Jaksot()->Count() && !toinen; ++i)
    if (jj->Jaksot()->Items(i) != oletus) toinen = static_cast<TJakso*>(jj->Jaksot()->Items(i));
  ASSERT_NE(toinen, nullptr);
  EXPECT_EQ(SarakeNro(800)->GetInfo(oletus), oletus->Nimi() + QStringLiteral(" (oletus)"));
  EXPECT_EQ(SarakeNro(800)->GetInfo(toinen), toinen->Nimi());
  EXPECT_EQ(SarakeNro(801)->GetInfo(oletus), FormatDateTime(QStringLiteral("dd.mm.yyyy"), oletus->JaksoAlkaa()));
  EXPECT_EQ(SarakeNro(803)->GetInfo(oletus), QString::number(oletus->Paivat().size()));
  // A period without dates.
  TJakso* tyhja = FKoulu->CreateJakso(jj, QStringLiteral("Ilman päiviä"), 0, -1);
  tyhja->SetPaivat({});
  EXPECT_EQ(SarakeNro(801)->GetInfo(tyhja), QStringLiteral("-"));
  EXPECT_EQ(SarakeNro(802)->GetInfo(tyhja), QStringLiteral("-"));
  EXPECT_EQ(SarakeNro(801)->GetIntSisalto(tyhja), 0);
  EXPECT_EQ(SarakeNro(803)->GetInfo(tyhja), QString());
}

TEST_F(JaksoTiedotTest, MenuOnlyWhenTheOwnerBuildsIt) {
  // Either no menu or an empty one is accepted; the null test has to come first.
  EXPECT_TRUE(!g->MainMenu() || g->MainMenu()->Items()->Count() == 0) << "a period choice list has no items";
  g->CreateMenus();
  EXPECT_EQ(Menut(), (std::vector<QString>{QStringLiteral("Valitse kaikki"), QStringLiteral("Valitse käänteisesti"),
                                           QStringLiteral("Kopioi valitut leikepöydälle"),
                                           QStringLiteral("Tulosta valitut..."), QStringLiteral("Poista")}));
}

TEST_F(JaksoTiedotTest, TodaysPeriodAndSelectedDisabledPeriodsInTheirColours) {
  TJaksoJarj* v = Viikot();
  g->SetNakyvaLista(v->Jaksot());
  ASSERT_EQ(g->Oliot()->Count(), 3);
  auto* tanaan = static_cast<TJakso*>(v->Jaksot()->Items(1));
  auto* eka = static_cast<TJakso*>(v->Jaksot()->Items(0));
  auto* vika = static_cast<TJakso*>(v->Jaksot()->Items(2));
  ASSERT_TRUE(tanaan->IsTanaan());
  const int top = g->PiirtoRect().Top;
  const int h = g->Rivikorkeus();
  auto tausta = [&](const QImage& K, TJakso* J) {
    // The sampled point is near the right edge and the top of the row, to stay clear of the text.
    // The mask drops the alpha byte that QImage::pixel returns, so that only the colour is
    // compared.
    return K.pixel(SarakeNro(800)->Left() + SarakeNro(800)->Width() - 3, top + g->Oliot()->IndexOf(J) * h + 2) &
           0xFFFFFF;
  };
  // Off: today's period looks like any other.
  g->SetKorostettuRivi(g->Oliot()->IndexOf(eka));
  QImage kuva = Piirra(QStringLiteral("jaksot_ei_korostusta"));
  EXPECT_EQ(tausta(kuva, tanaan), tausta(kuva, vika));
  // On: yellow, and 93 % of it as the highlighted row.
  g->SetKorostaTanaan(true);
  kuva = Piirra(QStringLiteral("jaksot_tanaan"));
  EXPECT_EQ(tausta(kuva, tanaan), KuvanRgb(TColor(0x0000FFFF)));
  g->SetKorostettuRivi(g->Oliot()->IndexOf(tanaan));
  kuva = Piirra(QStringLiteral("jaksot_tanaan_korostettu"));
  EXPECT_EQ(tausta(kuva, tanaan), KuvanRgb(SkaalaaVari(TColor(0x0000FFFF), 93)));
  // Selected, it takes the selection colour.
  g->SetKorostettuRivi(g->Oliot()->IndexOf(eka));
  ValitseG({tanaan, vika});
  kuva = Piirra(QStringLiteral("jaksot_valittu"));
  EXPECT_EQ(tausta(kuva, tanaan), tausta(kuva, vika));
  EXPECT_NE(tausta(kuva, tanaan), KuvanRgb(TColor(0x0000FFFF)));
  // A selected disabled period is white on dark red.
  g->DisabledLista()->Add(vika);
  // This row is both selected and disabled, and the disabled colours win over the selection.
  // Today's row is still selected but not disabled, so its text must not turn white.
  EXPECT_EQ(g->GetTekstiVari(vika), TColor(0x00FFFFFF));
  EXPECT_EQ(g->GetTaustaVari(vika), TColor(0x000000BB));
  EXPECT_NE(g->GetTekstiVari(tanaan), TColor(0x00FFFFFF));
  kuva = Piirra(QStringLiteral("jaksot_estetty"));
  const QRgb p = kuva.pixel(SarakeNro(800)->Left() + SarakeNro(800)->Width() - 3, top + 2 * h + 2);
  // 0x000000BB is red 187 with no green or blue, well inside these limits.
  EXPECT_GT(qRed(p), 150);
  EXPECT_LT(qGreen(p), 40);
  EXPECT_LT(qBlue(p), 40);
}

TEST_F(JaksoTiedotTest, RenderOfTheDemoSchoolsPeriods) {
  const QImage kuva = Piirra(QStringLiteral("jaksot"));
  ASSERT_GT(g->Oliot()->Count(), 0);
  const int top = g->PiirtoRect().Top;
  const int h = g->Rivikorkeus();
  // The default 80, whatever the names' lengths.
  const int nimi = g->Sarake(0)->Width();
  EXPECT_EQ(nimi, 80);
  EXPECT_TRUE(Mustetta(kuva, 2, nimi - 2, top + h / 2)) << "the period's name";
  EXPECT_TRUE(Mustetta(kuva, nimi + 2, nimi + 78, top + h / 2)) << "its first date";
  // Sorted by the first date.
  for (int i = 1; i < g->Oliot()->Count(); ++i)
    EXPECT_LE(static_cast<TJakso*>(g->Oliot()->Items(i - 1))->JaksoAlkaa(),
              static_cast<TJakso*>(g->Oliot()->Items(i))->JaksoAlkaa());
}

}  // namespace
