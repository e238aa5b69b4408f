/*
 * Covers the work-time type and staff grids and the display grids of the same families, mainly
 * which columns each builds from the school's layout and settings. Both are read when the columns
 * are created, so the tests change the school first and then call Rakenna, CreateSarakkeet or
 * CreateNaytaSarakkeet. OdotetutNumerot gives the expected work-time columns to the editing and
 * display grids alike. Other tests look at menus, colours, edit modes and the rendered rows.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EntityGridTestSupport.h"
#include "vakri/infogrids/VakriMuutRyhCtrlHlo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"
#include "vakri/views/VakriVarit.h"

namespace talajit_test {

using infogridtest::EntityGridTest;
using infogridtest::SarakeTietue;
using infogridtest::TDiagnostiikkaTila;

// Every column of the family shown, in number order.
inline QByteArray KaikkiTALajiSarakkeet() {
  QByteArray b;
  // Width 0 keeps a column visible, and the places run from 1 for column 1900 to 31 for column
  // 1930.
  for (int n = 1900; n <= 1930; ++n) b += infogridtest::SarakeTietue(n, 0, n - 1899);
  return b;
}

// The layout with the whole family is set in SetUp, before a test builds the grid. The rows are
// not made there: a test that needs them calls Tayta() before Rakenna, and the others work with an
// empty list.
class TALajiGridTest : public EntityGridTest<TTALajiTiedotCtrl> {
 protected:
  void SetUp() override {
    EntityGridTest<TTALajiTiedotCtrl>::SetUp();
    if (HasFatalFailure()) return;
    FKoulu->SetTALajiSarStr(KaikkiTALajiSarakkeet());
  }
  // One work-time type per teacher of the demo school's first three, and
  // one type of another school.
  void Tayta() {
    // Only the second type gets a name; the first and third are created with an empty one, so the
    // tests also meet nameless types.
    for (int i = 0; i < 3; ++i) {
      auto* ope = static_cast<TOpettaja*>(FKoulu->Opettajat()->Items(i));
      TTALaji* t = FKoulu->CreateTALaji(i == 1 ? QStringLiteral("Yhteissuunnittelu") : QString());
      t->SetOpettaja(ope);
      rivit.Add(t);
    }
    // The fixture owns this type itself, and rivit holds just a pointer to it.
    toinen = std::make_unique<TToisenTALaji>();
    toinen->SetNimi(QStringLiteral("Toisen koulun opetus"));
    toinen->SetKouluNimi(QStringLiteral("Naapurilukio"));
    rivit.Add(toinen.get());
  }
  void TearDown() override {
    // The form goes first, while rivit and toinen still exist. Members of this class are destroyed
    // before those of its base, so a form left to the base destructor would outlive the rows its
    // grid was built from.
    form.reset();
    EntityGridTest<TTALajiTiedotCtrl>::TearDown();
  }
  TSafeTList rivit;
  std::unique_ptr<TToisenTALaji> toinen;
};

// The columns of one work-time mode; the overall percentages 1915/1916 are
// not among them, the share columns 1929/1930 are.
const std::vector<int> KMoodiSarakkeet = {1908, 1909, 1910, 1911, 1912, 1913, 1917, 1918, 1919, 1920,
                                          1921, 1922, 1923, 1925, 1926, 1927, 1928, 1929, 1930};

// The numbers a grid built from every column of the family should show.
std::vector<int> OdotetutNumerot(bool Moodit, bool Muokattava) {
  std::vector<int> v;
  for (int n = 1900; n <= 1930; ++n) {
    // Numbers 1914 and 1924 are not expected in any grid, even though the layout lists them. That
    // leaves 29 of the 31.
    if (n == 1914 || n == 1924) continue;
    // The display grid lacks 1900 and 1907, which takes the 29 down to 27.
    if (!Muokattava && (n == 1900 || n == 1907)) continue;
    // The mode list has 19 numbers, so without mode tracking an editing grid is left with 10
    // columns and a display grid with 8.
    if (!Moodit && std::find(KMoodiSarakkeet.begin(), KMoodiSarakkeet.end(), n) != KMoodiSarakkeet.end()) continue;
    v.push_back(n);
  }
  return v;
}

TEST_F(TALajiGridTest, ModeColumnsOnlyWhenTheSchoolTracksModes) {
  // Keeps only the numbers of the family and sorts them, so the comparison concerns which columns
  // exist, not their order or any extra columns.
  auto tyoaikaNumerot = [this] {
    std::vector<int> v;
    for (int n : Numerot())
      if (n >= 1900 && n <= 1930) v.push_back(n);
    std::sort(v.begin(), v.end());
    return v;
  };
  FKoulu->SetTAMoodiSeurantaKaytossa(false);
  Rakenna(vakrityyppi::TALaji, &rivit);
  ASSERT_FALSE(FKoulu->IsTAMoodiSeurantaKaytossa());
  EXPECT_EQ(tyoaikaNumerot(), OdotetutNumerot(false, true)) << "without mode tracking";

  FKoulu->SetTAMoodiSeurantaKaytossa(true);
  // Changing the setting does not touch columns already made; they have to be created again.
  g->CreateSarakkeet(QString());
  EXPECT_EQ(tyoaikaNumerot(), OdotetutNumerot(true, true)) << "with mode tracking";

  // Which columns edit, sum and count as percentages.
  struct {
    int Nro;
    TSarakeEditMode Edit;
    bool Summa;
  } tapaukset[] = {{1902, editText, true},  {1908, editText, true},  {1909, editText, true},
                   {1923, editNone, true},  {1903, editNone, true},  {1915, editNone, false},
                   {1917, editNone, false}, {1929, editNone, true},  {1901, editNone, false}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nro);
    TRyhSarake* s = SarakeNro(t.Nro);
    // All the listed numbers are in the set expected above, so a missing column has already failed
    // there; this only avoids using a null pointer.
    if (!s) continue;
    EXPECT_EQ(s->EditMode(), t.Edit);
    EXPECT_EQ(s->ShowSumma(), t.Summa);
  }
  if (TRyhSarake* s = SarakeNro(1917)) { EXPECT_EQ(s->SortMuoto(), srtPercent); }
  if (TRyhSarake* s = SarakeNro(1910)) { EXPECT_EQ(s->SummaHint(), QStringLiteral("Suunnitellut sidotut tunnit yhteensä")); }
}

TEST_F(TALajiGridTest, AnotherSchoolsTypeIsFadedAndMenusFollowTheList) {
  Tayta();
  Rakenna(vakrityyppi::TALaji, &rivit);
  EXPECT_EQ(g->PerusTyyppi(), vakrityyppi::TALaji);
  EXPECT_TRUE(g->MultiSelect());
  EXPECT_EQ(g->SummaRiviMode(), srmRiviLkm);
  TObject* oma = static_cast<TObject*>(rivit.Items(0));
  EXPECT_EQ(g->GetTekstiVari(toinen.get()), VakriVarit().clInfoSarakeText);
  // The other school's row takes the background of an own row scaled by 95, so the two must be
  // compared within the same grid.
  EXPECT_EQ(g->GetTaustaVari(toinen.get()), SkaalaaVari(g->GetTaustaVari(oma), 95));
  EXPECT_NE(g->GetTekstiVari(oma), VakriVarit().clInfoSarakeText);

  // Without a registry session: no registry items.
  const std::vector<QString> m = Menut();
  // Only the last three items are compared, whatever comes before them. The subtraction needs a
  // menu of at least three items.
  std::vector<QString> omat(m.begin() + (m.size() - 3), m.end());
  EXPECT_EQ(omat, (std::vector<QString>{QStringLiteral("Vaihda työjärjestystä..."), QStringLiteral("Poista"),
                                        QStringLiteral("Lisää opettajalle muuta työtä...")}));
  EXPECT_NE(g->NimiSarake(), nullptr);
  if (g->NimiSarake()) { EXPECT_EQ(g->NimiSarake()->Nro(), 1900); }
  if (g->NimiSarake2()) { EXPECT_EQ(g->NimiSarake2()->Nro(), 1901); }
}

TEST_F(TALajiGridTest, RendersTheTypesWithTheForeignRowShaded) {
  FKoulu->SetTAMoodiSeurantaKaytossa(true);
  Tayta();
  Rakenna(vakrityyppi::TALaji, &rivit);
  g->SetSortSarake(nullptr);
  g->Sort();
  const QImage kuva = Piirra(QStringLiteral("talaji_grid"));
  ASSERT_FALSE(kuva.isNull());
  const int y0 = g->PiirtoRect().Top;
  const int h = g->Rivikorkeus();
  ASSERT_GT(h, 10);
  ASSERT_GT(g->SarakeCount(), 2);
  // Text in the name column of every row.
  TRyhSarake* nimi = SarakeNro(1901) ? SarakeNro(1901) : g->Sarake(0);
  // Each row is probed along its middle line, two pixels inside the column. The nameless types
  // must leave ink here as well.
  for (int r = 0; r < g->Oliot()->Count(); ++r)
    EXPECT_TRUE(Mustetta(kuva, nimi->Left() + 2, nimi->Left() + nimi->Width() - 2, y0 + r * h + h / 2)) << r;
  // The header spans the columns.
  EXPECT_GT(g->Sarake(g->SarakeCount() - 1)->Left(), nimi->Left());
}

class HloGridTest : public EntityGridTest<THloTiedotCtrl> {};

TEST_F(HloGridTest, StaffColumnsMenusAndBillingParts) {
  // Set before Rakenna, since the export column 1850 is left out when the columns are created. The
  // end of the test turns the setting on and creates them again.
  FKoulu->SetJulkinenICSVienti(false);
  Rakenna(vakrityyppi::Henkilokunta, FKoulu->Henkilokunta());
  const std::vector<int> n = Numerot();
  EXPECT_EQ(std::find(n.begin(), n.end(), 1850), n.end()) << "no public iCalendar export";
  for (int nro : {1800, 1801, 1818, 1804, 1898}) {
    // A column is required only if the school has information on it, so the test does not fail
    // over one the school lacks.
    if (FKoulu->GetSarInfo(nro)) { EXPECT_NE(std::find(n.begin(), n.end(), nro), n.end()) << nro; }
  }
  // The expected mask is built from the billing columns actually present: all three give 2 + 4 + 8
  // = 14, none gives 0.
  uint8_t odotettu = 0;
  if (SarakeNro(1896)) odotettu |= 2;
  if (SarakeNro(1881)) odotettu |= 4;
  if (SarakeNro(1882)) odotettu |= 8;
  EXPECT_EQ(g->LaskutunnisteOsat(), odotettu);
  ASSERT_NE(g->SortSarake(), nullptr);
  EXPECT_EQ(g->SortSarake()->Nro(), 1800);
  ASSERT_NE(g->NimiSarake(), nullptr);
  EXPECT_EQ(g->NimiSarake()->Nro(), 1801);
  EXPECT_EQ(g->Oliot()->Count(), FKoulu->Henkilokunta()->Count());
  if (TRyhSarake* s = SarakeNro(1818)) { EXPECT_EQ(s->EditMode(), editText); }
  if (TRyhSarake* s = SarakeNro(1803)) { EXPECT_TRUE(s->InfoSarake()); }

  // Without a registry session: neither registry items nor the billing item.
  EXPECT_EQ(g->MuutaLaskutunniste(), nullptr);
  EXPECT_EQ(g->HaeZuzoderuzidMenu(), nullptr);
  EXPECT_NE(Menu(QStringLiteral("Näytä valitun ryhmittely")), nullptr);
  EXPECT_NE(Menu(QStringLiteral("Muuta väriä")), nullptr);

  FKoulu->SetJulkinenICSVienti(true);
  g->CreateSarakkeet(QString());
  if (FKoulu->GetSarInfo(1850)) { EXPECT_NE(SarakeNro(1850), nullptr); }
}

// In the diagnostic mode the object-index column is shown unless the
// school's layout hides it.
TEST_F(HloGridTest, TheIndexColumnFollowsTheLayoutInTheDiagnosticMode) {
  // Declared before the first Rakenna, because the mode has to be on when the columns are created.
  TDiagnostiikkaTila diagnostiikka;
  for (bool piilossa : {false, true}) {
    SCOPED_TRACE(piilossa);
    // The first round has an empty layout, which shows the index column; in the second the
    // negative width hides it.
    FKoulu->SetHloSarStr(piilossa ? SarakeTietue(1899, -50, 100) : QByteArray());
    Rakenna(vakrityyppi::Henkilokunta, FKoulu->Henkilokunta());
    EXPECT_EQ(SarakeNro(1899) != nullptr, !piilossa);
  }
}

class NaytaTALajiTest : public EntityGridTest<TNaytaTALajiTiedotCtrl> {};

TEST_F(NaytaTALajiTest, DisplayGridHidesOnlyTheModeColumnsWithoutModeTracking) {
  FKoulu->SetTALajiSarStr(KaikkiTALajiSarakkeet());
  for (bool moodit : {false, true}) {
    SCOPED_TRACE(moodit);
    FKoulu->SetTAMoodiSeurantaKaytossa(moodit);
    // The columns are made without any rows, as only their numbers matter here.
    g->CreateNaytaSarakkeet();
    std::vector<int> n;
    for (int nro : Numerot())
      if (nro >= 1900 && nro <= 1930) n.push_back(nro);
    std::sort(n.begin(), n.end());
    EXPECT_EQ(n, talajit_test::OdotetutNumerot(moodit, false));
  }
}

TEST_F(NaytaTALajiTest, DisplayGridLeavesOutTeacherAndSuperiorAndEditsNothing) {
  FKoulu->SetTALajiSarStr(KaikkiTALajiSarakkeet());
  FKoulu->SetTAMoodiSeurantaKaytossa(true);
  g->CreateNaytaSarakkeet();
  const std::vector<int> n = Numerot();
  EXPECT_EQ(std::find(n.begin(), n.end(), 1900), n.end());
  EXPECT_EQ(std::find(n.begin(), n.end(), 1907), n.end());
  for (int i = 0; i < g->SarakeCount(); ++i) {
    TRyhSarake* s = g->Sarake(i);
    SCOPED_TRACE(s->Nro());
    EXPECT_EQ(s->EditMode(), editNone);
    // Only the two share columns are information columns, though no column of this grid can be
    // edited.
    EXPECT_EQ(s->InfoSarake(), s->Nro() == 1929 || s->Nro() == 1930);
  }
  if (g->NimiSarake()) {
    EXPECT_EQ(g->NimiSarake()->Nro(), 1901);
  }
  EXPECT_NE(Menu(QStringLiteral("Lisää opettajalle muuta työtä")), nullptr);
  // The layout asks for 1999 outright, so its absence below is due to the mode and not to the
  // layout.
  FKoulu->SetTALajiSarStr(KaikkiTALajiSarakkeet() + infogridtest::SarakeTietue(1999, 0, 40));
  g->CreateNaytaSarakkeet();
  EXPECT_EQ(SarakeNro(1999), nullptr) << "no index column outside the diagnostic mode";
  // In the diagnostic mode the display grid shows the object index too.
  TDiagnostiikkaTila diagnostiikka;
  FKoulu->SetTALajiSarStr(KaikkiTALajiSarakkeet() + infogridtest::SarakeTietue(1999, 0, 40));
  // The layout is the same as in the previous build; only the diagnostic mode has changed, and now
  // the column appears.
  g->CreateNaytaSarakkeet();
  TRyhSarake* idx = SarakeNro(1999);
  ASSERT_NE(idx, nullptr);
  EXPECT_EQ(idx->Caption(), QStringLiteral("Indeksi"));
  EXPECT_EQ(idx->EditMode(), editNone);
}

class NaytaHloTest : public EntityGridTest<TNaytaHloTiedotCtrl> {};

TEST_F(NaytaHloTest, WithoutItsOwnLayoutTheStaffGridsNumbersDecide) {
  // Without its own layout the display grid looks 801 up for 10801.
  FKoulu->SetJaksoSarStr(infogridtest::SarakeTietue(801, -1, 2));
  g->CreateNaytaSarakkeet();
  std::vector<int> n = Numerot();
  // Column 801 is hidden by its width of -1, and 10801, its number plus 10000, disappears with it.
  EXPECT_EQ(std::find(n.begin(), n.end(), 10801), n.end());
  // Once it has its own layout, its own numbers decide.
  FKoulu->SetNaytaHloSarStr(infogridtest::SarakeTietue(10801, 0, 2) + infogridtest::SarakeTietue(10800, 0, 1));
  g->CreateNaytaSarakkeet();
  n = Numerot();
  // The staff layout still hides 801 at this point, so the return of 10801 shows that the grid's
  // own layout has taken over.
  EXPECT_NE(std::find(n.begin(), n.end(), 10801), n.end());
  EXPECT_EQ(g->Kuvaus(), QStringLiteral("Henkilökunta"));
}

class NaytaOptTyoaikaTest : public EntityGridTest<TNaytaOptTyoaikaTiedotCtrl> {};

TEST_F(NaytaOptTyoaikaTest, NameColumnsComeFirstAndStayNarrow) {
  g->CreateNaytaSarakkeet();
  ASSERT_GE(g->SarakeCount(), 2);
  EXPECT_EQ(g->Sarake(0)->Caption(), QStringLiteral("Lyh."));
  EXPECT_EQ(g->Sarake(1)->Caption(), QStringLiteral("Opettaja"));
  for (int i = 0; i < 2; ++i) {
    // Both name columns have number 0, so they can be told apart only by place and caption.
    EXPECT_EQ(g->Sarake(i)->Nro(), 0);
    EXPECT_EQ(g->Sarake(i)->MaxWidth(), 200);
  }
  for (int i = 2; i < g->SarakeCount(); ++i) {
    TRyhSarake* s = g->Sarake(i);
    // Number 0 is shared with the name columns and lies outside the range tested below, so such a
    // column is passed over. The rest must lie between 303 and 314.
    if (s->Nro() == 0) continue;  // the check column
    EXPECT_GE(s->Nro(), 303);
    EXPECT_LE(s->Nro(), 314);
    EXPECT_FALSE(s->ShowSumma());
  }
  EXPECT_EQ(g->SelkarKanta(), nullptr);
}

}  // namespace talajit_test
