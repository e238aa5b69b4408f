// The bar display grids over a small school in memory: the columns each
// grid shows and where the group grid's layout puts them, the bar-kind
// column, the lesson editor's own list with its "Ohita" checks, and the
// attendance grid's counts and hours; and the demo school's bars rendered.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtEndian>
#include <memory>
#include <set>
#include <vector>

#include "EntityGridTestSupport.h"
#include "PalkkiGridTestSupport.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkkiNaytot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"
#include "vakri/model/SijoitusKoulu.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/VakriVarit.h"
#include "support/TestSupport.h"

namespace {

// Packs one stored column layout record as four little-endian 16-bit integers: the constant 8,
// then the column's number, width and place. Tietue(705, 90, 103) gives 8, 705, 90, 103 in eight
// bytes, and records are joined simply with +.
QByteArray Tietue(int Nro, int Leveys, int Paikka) {
  QByteArray b;
  for (int v : {8, Nro, Leveys, Paikka}) {
    char x[2];
    qToLittleEndian<int16_t>(static_cast<int16_t>(v), x);
    b.append(x, 2);
  }
  return b;
}

// A column as the tests compare it: caption and width (an expected width
// of 0: the placement column's own measured width, checked apart).
struct TSarake {
  QString Caption;
  int Leveys;
  // A width of 0 on either side matches any width, so this equality is not transitive: {"Jakso",
  // 0} equals both {"Jakso", 50} and {"Jakso", 80}, which differ from each other. It suits
  // comparing an expected list with an actual one, not sorting or searching.
  bool operator==(const TSarake& o) const {
    return Caption == o.Caption && (Leveys == o.Leveys || Leveys == 0 || o.Leveys == 0);
  }
};
// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so a
// mismatch shows captions and widths instead of raw bytes.
void PrintTo(const TSarake& S, std::ostream* Os) { *Os << '"' << S.Caption.toStdString() << "\" " << S.Leveys; }

// Four groups with one two-hour bar each in period 1; the user's rights as
// a set.
class PalkkiNaytotTest : public PalkkiGridPohja {
 protected:
  PalkkiNaytotTest() : PalkkiGridPohja(1200) {}
  // Keeps the grid's column order, so comparing the result with an expected vector checks order
  // and number of columns as well as captions and widths.
  static std::vector<TSarake> Sarakkeet(TCustomRyhCtrl* G) {
    std::vector<TSarake> v;
    for (int i = 0; i < G->SarakeCount(); ++i) v.push_back({G->Sarake(i)->Caption(), G->Sarake(i)->Width()});
    return v;
  }
  // Returns the first column with the caption, or null when the grid has none. Several callers
  // cast and use the result at once, so they may ask only for captions that the current layout
  // shows.
  static TRyhSarake* Otsikolla(TCustomRyhCtrl* G, const QString& Caption) {
    for (int i = 0; i < G->SarakeCount(); ++i)
      if (G->Sarake(i)->Caption() == Caption) return G->Sarake(i);
    return nullptr;
  }
  // Skips separators but does not look at visibility, so hidden items are listed too.
  static std::vector<QString> Menut(TCustomRyhCtrl* G) {
    std::vector<QString> v;
    TMenuItem* juuri = G->MainMenu()->Items();
    for (int i = 0; i < juuri->Count(); ++i)
      if (juuri->Items(i)->Caption() != QLatin1String("-")) v.push_back(juuri->Items(i)->Caption());
    return v;
  }

};

// ---- the full bar list

TEST_F(PalkkiNaytotTest, BarListShowsTheGroupGridsResourceAndTypeColumnsInItsOrder) {
  auto* g = Luo<TNaytaPalkitTiedotCtrl>();
  struct {
    const char* Nimi;
    // The stored layout of the group grid, built from Tietue records. The expected lists show how
    // a record is read: width -50 hides a column, 0 leaves its default and a positive width
    // replaces it. In the second case place 101 puts Sijoitustyyppi, at its default 100, before
    // Kurssityyppi at 102, and the teacher column comes last of the three at 103 with width 90.
    QByteArray Asettelu;
    bool TALajit, TAMoodi;
    std::vector<TSarake> Sarakkeet;
  } tapaukset[] = {
      // The placement column, measured to its day and times.
      {"the group grid's defaults",
       {},
       false,
       false,
       {{"Palkit", 250},
        {"Tyyppi", 70},
        {"Luokat", 80},
        {"Opettaja", 50},
        {"Opetustila", 50},
        {"Henkilökunta", 50},
        {"Muut resurssit", 50},
        {"Kurssityyppi", 100},
        {"Sijoitustyyppi", 100},
        {"Kesto", 50},
        {"Jakso", 80},
        {"Sijoitettu", 96}}},
      // Stored places reorder the set columns behind the three fixed ones;
      // hidden ones stay out; a stored width counts.
      {"rooms hidden, types first, a wide teacher",
       Tietue(706, -50, 100) + Tietue(728, -50, 100) + Tietue(707, -50, 100) + Tietue(709, 0, 101) +
           Tietue(708, 0, 102) + Tietue(705, 90, 103),
       false,
       false,
       {{"Palkit", 250},
        {"Tyyppi", 70},
        {"Luokat", 80},
        {"Sijoitustyyppi", 100},
        {"Kurssityyppi", 100},
        {"Opettaja", 90},
        {"Kesto", 50},
        {"Jakso", 80},
        {"Sijoitettu", 0}}},
      // The work-time type follows the other-work grid's width when only
      // that one shows it; the work mode is fixed at 75.
      {"work-time types and work mode",
       Tietue(705, -50, 100) + Tietue(706, -50, 100) + Tietue(728, -50, 100) + Tietue(707, -50, 100) +
           Tietue(708, -50, 100) + Tietue(709, -50, 100) + Tietue(1590, 120, 100),
       true,
       true,
       {{"Palkit", 250},
        {"Tyyppi", 70},
        {"Luokat", 80},
        {"Työaikalaji", 120},
        {"Työn luonne", 75},
        {"Kesto", 50},
        {"Jakso", 80},
        {"Sijoitettu", 0}}},
      {"work-time types in use but their columns not shown",
       Tietue(705, -50, 100) + Tietue(706, -50, 100) + Tietue(728, -50, 100) + Tietue(707, -50, 100) +
           Tietue(708, -50, 100) + Tietue(709, -50, 100),
       true,
       false,
       {{"Palkit", 250}, {"Tyyppi", 70}, {"Luokat", 80}, {"Kesto", 50}, {"Jakso", 80}, {"Sijoitettu", 0}}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    S.K->SetRyhSarStr(t.Asettelu);
    // Emptied in each case before it may be filled, so a layout from an earlier case cannot lend
    // its widths to a later one.
    S.K->SetMuuTyoSarStr({});
    if (t.TALajit) S.K->SetMuuTyoSarStr(t.Asettelu);
    S.K->SetTALajitKaytossa(t.TALajit);
    S.K->SetTAMoodiSeurantaKaytossa(t.TAMoodi);
    // The columns are built from the school's settings at this call, so it has to follow the
    // setters. It is called again on the same grid for each case and replaces the earlier columns,
    // as the full comparison below shows.
    g->CreateNaytaSarakkeet();
    EXPECT_EQ(Sarakkeet(g), t.Sarakkeet);
  }
  // The last case hid the resource columns. The default layout is brought back and the columns
  // rebuilt so that the lookups of Opetustila and Henkilökunta below find something.
  S.K->SetRyhSarStr({});
  S.K->SetMuuTyoSarStr({});
  g->CreateNaytaSarakkeet();
  Rivit(g);
  EXPECT_EQ(g->NimiSarake(), g->Sarake(0));
  EXPECT_TRUE(static_cast<TPalkkiCaptionSarake*>(g->NimiSarake())->NaytaJohtoNumero());
  // No auto size: the placement column takes the width of its widest text.
  auto* sij = static_cast<TPalkinSijoitusSarake*>(Otsikolla(g, QStringLiteral("Sijoitettu")));
  EXPECT_TRUE(sij->NoAutoSize());
  // The width is the measured text plus 8 pixels of margin, with one pixel of tolerance for
  // rounding.
  EXPECT_NEAR(sij->Width(), sij->InfoWidth(nullptr) + 8, 1);
  EXPECT_EQ(static_cast<TPalkinResurssiSarake*>(Otsikolla(g, QStringLiteral("Opetustila")))->OlioTyyppi(), 3);
  EXPECT_EQ(static_cast<TPalkinResurssiSarake*>(Otsikolla(g, QStringLiteral("Henkilökunta")))->OlioTyyppi(), 5);
  // The whole list shows whole chains.
  EXPECT_FALSE(g->Single());
  EXPECT_FALSE(static_cast<TPalkinInfoSarake*>(Otsikolla(g, QStringLiteral("Luokat")))->Single());
  EXPECT_TRUE(g->ShowSummat());
  EXPECT_TRUE(g->MultiSelect());
  EXPECT_EQ(g->SummaRiviMode(), srmValittujaLkm);
  EXPECT_EQ(g->ChkSarake(), nullptr);
  EXPECT_EQ(Menut(g).back(), QStringLiteral("Ominaisuudet..."));
}

TEST_F(PalkkiNaytotTest, BarListHandsTheEditorNoOrderingTargetEvenForAGroup) {
  auto* g = Luo<TNaytaPalkitTiedotCtrl>();
  g->CreateNaytaSarakkeet();
  Rivit(g);
  form.Show();
  int kertoja = 0;
  // Starts as a non-null object, so the null expected at the end can only have come from the
  // callback.
  TObject* kohde = S.K;
  std::vector<TPalkki*> avatut;
  // Stands in for the lesson editor: it opens nothing and records how often it was called, for
  // which bars and with which target.
  FPalvelut.OnAvaaPalkkiEditori = [&](TVakriKoulu*, TSafeTList* L, TCustomRyhCtrl*, uint32_t, TJakso*,
                                          TObject* Kohde) {
    ++kertoja;
    kohde = Kohde;
    avatut.clear();
    for (int i = 0; i < L->Count(); ++i) avatut.push_back(static_cast<TPalkki*>(VakriOlio(L->Items(i))));
  };
  // A group is selected on purpose: it is the object that could have been handed on as the
  // ordering target.
  g->SetSelectedAliOlio(S.Ryhmat[1]);
  Valitse(g, {palkit[1]});
  // Opening the menu works out which items are enabled. It is called before the click and once
  // more after the right is taken away, since changing the rights set does not by itself touch the
  // menu item.
  g->MenuPopup(g->MainMenu());
  ASSERT_TRUE(g->OminaisuudetMenu()->Enabled());
  g->OminaisuudetMenu()->Click();
  EXPECT_EQ(kertoja, 1);
  EXPECT_EQ(avatut, std::vector<TPalkki*>{palkit[1]});
  EXPECT_EQ(kohde, nullptr);
  oikeudet.erase(13);
  g->MenuPopup(g->MainMenu());
  EXPECT_FALSE(g->OminaisuudetMenu()->Enabled()) << "right 13 needed";
}

TEST_F(PalkkiNaytotTest, BarKindColumnNamesTeachingOtherWorkAndReservations) {
  auto* g = Luo<TNaytaPalkitTiedotCtrl>();
  g->CreateNaytaSarakkeet();
  auto* s = dynamic_cast<TPalkinTyyppiSarake*>(Otsikolla(g, QStringLiteral("Tyyppi")));
  ASSERT_NE(s, nullptr);
  // These two bars belong to no group and get nothing but a type, so the column's text can come
  // only from the bar's kind.
  TPalkki* muu = S.K->CreatePalkki(nullptr);
  muu->SetTyyppi(vakrityyppi::MuuTyoPalkki);
  TPalkki* varaus = S.K->CreatePalkki(nullptr);
  varaus->SetTyyppi(vakrityyppi::Varaus);
  struct {
    TObject* Olio;
    const char* Teksti;
  } tapaukset[] = {{palkit[0], "Opetusta"}, {muu, "Muu työ"}, {varaus, "Varaus"}, {S.Ryhmat[0], ""}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Teksti);
    // The shown text and the text content must agree for each kind, and a group row must give an
    // empty text in both. The literals hold UTF-8 bytes, hence fromUtf8 for "Muu työ".
    EXPECT_EQ(s->GetInfo(t.Olio), QString::fromUtf8(t.Teksti));
    EXPECT_EQ(s->GetStrSisalto(t.Olio), QString::fromUtf8(t.Teksti));
  }
}

// ---- placements and the lesson editor's list

TEST_F(PalkkiNaytotTest, PlacementListAndTheEditorsListShareTheirFiveColumns) {
  // Shared by both grids below, so a change in one grid's columns fails here unless the other
  // changes as well. The last width is 0 because that column is measured from its text.
  const std::vector<TSarake> viisi{{"Palkit", 320}, {"Kesto", 50}, {"Jakso", 80}, {"Pvm", 120}, {"Sijoitettu", 0}};
  auto* sij = Luo<TNaytaPalkitSijoitusTiedotCtrl>();
  sij->CreateNaytaSarakkeet();
  Rivit(sij);
  EXPECT_EQ(Sarakkeet(sij), viisi);
  EXPECT_EQ(sij->NimiSarake(), sij->Sarake(0));
  EXPECT_EQ(sij->SortSarake(), sij->Sarake(2));
  EXPECT_TRUE(dynamic_cast<TPalkinSijoitusPvmSarake*>(sij->Sarake(3)));
  EXPECT_TRUE(sij->Sarake(4)->NoAutoSize());
  EXPECT_EQ(sij->SummaRiviMode(), srmRiviLkm);
  EXPECT_TRUE(sij->ShowSummat());
  EXPECT_TRUE(sij->MultiSelect());
  const std::vector<QString> menu = Menut(sij);
  // Guards the iterator arithmetic below: end() - 3 is valid only with at least three items.
  ASSERT_GE(menu.size(), 3u);
  EXPECT_EQ(std::vector<QString>(menu.end() - 3, menu.end()),
            (std::vector<QString>{"Näytä valitun ryhmittely...", "Näytä valitun työjärjestys...", "Ominaisuudet..."}));

  auto* ed = Luo<TNaytaEditoriPalkitTiedotCtrl>();
  ed->CreateNaytaSarakkeet();
  Rivit(ed);
  // The editor's list is expected to be the check column followed by the same five columns, which
  // moves each of them one index to the right.
  std::vector<TSarake> odotettu{{"Ohita", 21}};
  odotettu.insert(odotettu.end(), viisi.begin(), viisi.end());
  EXPECT_EQ(Sarakkeet(ed), odotettu) << "the check column first";
  EXPECT_EQ(ed->ChkSarake(), ed->Sarake(0));
  EXPECT_EQ(ed->ChkSarake()->Hint(), QStringLiteral("Rasti sijoitukset, joita ET halua muokata"));
  EXPECT_EQ(ed->SummaRiviMode(), srmRastiLkm) << "the sum row counts the checked rows";
  EXPECT_FALSE(ed->SelkarHakuEnabled());
  for (const QString& m : Menut(ed)) EXPECT_NE(m, QStringLiteral("Ominaisuudet...")) << "the editor's own list";
  // Checking a row marks the placement to leave alone.
  TSafeTList ohita;
  // Bars go into a list through VakriItem and are read back through VakriOlio, so the comparison
  // below wraps the bar in the same way.
  ohita.Add(VakriItem(palkit[2]));
  ed->SetCheckLista(&ohita);
  EXPECT_EQ(ed->CheckLista()->Count(), 1);
  EXPECT_EQ(ed->CheckLista()->Items(0), VakriItem(palkit[2]));
}

// ---- attendance

class LasnaoloTest : public PalkkiNaytotTest {
 protected:
  // Builds bars of 2, 1 and 3 hours for one group, arranges who attends b, and only then creates
  // the grid over them. The sums expected in the tests below rest on these three lengths.
  LasnaoloTest() {
    // One group's three bars: a two-hour and a one-hour bar in period 1, a
    // three-hour one in period 2.
    r = S.Ryhmat[0];
    a = palkit[0];
    b = S.Ketju({r}, SkMurto(1), S.J1);
    c = S.Ketju({r}, SkMurto(3), S.J2);
    // The student attends a and c only (b has its own student list).
    opp = dynamic_cast<TOppilas*>(S.Opp[0]);
    // A fatal ASSERT cannot be used in a constructor, because it returns from the function with a
    // value-less return; hence the non-fatal form.
    EXPECT_TRUE(opp && r->OppilasExists(opp));
    // Gives b a student list of its own, which the loop fills with all the group's students except
    // the first. That leaves b one student short of a, which the count test asserts before it goes
    // on.
    b->CreatePalkinOppilaat();
    for (int i = 0; i < r->OppResurssit()->Count(); ++i) {
      auto* o = static_cast<TResurssi*>(VakriOlio(r->OppResurssit()->Items(i)));
      if (o != S.Opp[0]) b->AddPalkinOppilas(o);
    }
    g = Luo<TValitsePalkitLasnaoloTiedotCtrl>();
    g->CreateNaytaSarakkeet();
    TSafeTList l;
    for (TPalkki* p : {a, b, c}) l.Add(VakriItem(p));
    g->SetNakyvaLista(&l);
    // Each cast gives null if another kind of column stands at that index; the first test below
    // checks both pointers.
    lkm = dynamic_cast<TPalkinLasnaoloLkmSarake*>(g->Sarake(1));
    kesto = dynamic_cast<TPalkinTuntiSarake*>(g->Sarake(2));
  }
  TRyhma* r = nullptr;
  TPalkki *a = nullptr, *b = nullptr, *c = nullptr;
  TOppilas* opp = nullptr;
  TValitsePalkitLasnaoloTiedotCtrl* g = nullptr;
  TPalkinLasnaoloLkmSarake* lkm = nullptr;
  TPalkinTuntiSarake* kesto = nullptr;
};

TEST_F(LasnaoloTest, ColumnsAndChoiceMode) {
  EXPECT_EQ(Sarakkeet(g), (std::vector<TSarake>{{"Palkit", 320},
                                                {"Opiskelijoita", 50},
                                                {"Kesto", 50},
                                                {"Jakso", 80},
                                                {"Pvm", 120},
                                                {"Sijoitettu", 0}}));
  ASSERT_NE(lkm, nullptr);
  ASSERT_NE(kesto, nullptr);
  EXPECT_FALSE(lkm->ShowSumma()) << "no sum of counts";
  // With this flag the sum covers the chosen rows only, which is why the hours in the next test
  // change with the choice.
  EXPECT_TRUE(kesto->FHuomioiSummissaVainValitut);
  EXPECT_EQ(kesto->SummaHint(), QStringLiteral("Opiskelijan läsnäolotunnit"));
  EXPECT_EQ(g->SortSarake(), g->Sarake(3));
  EXPECT_EQ(g->NimiSarake(), g->Sarake(0));
  EXPECT_TRUE(static_cast<TPalkkiCaptionSarake*>(g->Sarake(0))->NaytaJohtoNumero());
  EXPECT_TRUE(g->Sarake(5)->NoAutoSize());
  EXPECT_TRUE(g->ValintaCtrl());
  EXPECT_FALSE(g->ExtendedSelect());
  EXPECT_TRUE(g->MultiSelect());
  EXPECT_EQ(g->SummaRiviMode(), srmRiviLkm);
  EXPECT_EQ(g->SelectedOppilas(), nullptr);
}

TEST_F(LasnaoloTest, CountsApplyTheChoiceAndTheHoursSumOnlyTheChosenBars) {
  // The counts are read from the bars themselves, so the cases hold whatever the size of the group
  // in the test school.
  const int na = a->OppCount(false, true), nb = b->OppCount(false, true), nc = c->OppCount(false, true);
  ASSERT_EQ(nb, na - 1);
  // With a student set, a bar's count is shown as if the choice already held: one less where the
  // student attends but the bar is not chosen, one more where the bar is chosen but the student
  // does not attend, and otherwise unchanged. The sum adds the chosen hours: a and c give 2 + 3 =
  // 5, all three give 6, and a alone gives 2. With nothing chosen the sum is an empty text, not
  // "0".
  struct {
    const char* Nimi;
    bool Oppilas;
    std::vector<TPalkki*> Valitut;
    int A, B, C;
    const char* Summa;
  } tapaukset[] = {
      {"no student: the bars' own counts", false, {a, b}, na, nb, nc, "3"},
      {"the student's own bars chosen", true, {a, c}, na, nb, nc, "5"},
      {"b chosen: one more there", true, {a, b, c}, na, nb + 1, nc, "6"},
      {"c left out: one less there", true, {a}, na, nb, nc - 1, "2"},
      {"nothing chosen", true, {}, na - 1, nb, nc - 1, ""},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The student and the choice are both set anew for each case; a null student turns the
    // adjustment of the counts off.
    g->SetSelectedOppilas(t.Oppilas ? opp : nullptr);
    TSafeTList l;
    for (TPalkki* p : t.Valitut) l.Add(VakriItem(p));
    g->SetValitutOliot(&l);
    EXPECT_EQ(lkm->GetIntSisalto(a), t.A);
    EXPECT_EQ(lkm->GetIntSisalto(b), t.B);
    EXPECT_EQ(lkm->GetIntSisalto(c), t.C);
    EXPECT_EQ(kesto->LaskeSumma(), QString::fromUtf8(t.Summa));
  }
}

}  // namespace

// ---- the demo school's bars, rendered at 96 dpi

namespace palkkinaytotrender {

using namespace ::infogridtest;

// Draws the grid over the demo school into an image and checks it by reading pixels. The row
// positions are computed from the grid's own drawing area and row height, so they follow a change
// of font or row size.
class PalkitRenderTest : public EntityGridTest<TNaytaPalkitTiedotCtrl> {
 protected:
  void SetUp() override {
    EntityGridTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // lines below would go on with a fixture that is not ready.
    if (HasFatalFailure()) return;
    form->SetBounds(0, 0, 1220, 500);
    g->SetBounds(0, 0, 1200, 460);
    g->CreateNaytaSarakkeet();
    for (int i = 0; i < FKoulu->Palkit()->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(FKoulu->Palkit(), i);
      // Keeps only the first bar of each chain, so a chain makes one row, and only bars that have
      // a group and a period and are on no tray.
      if (!p->KetjuPrev && p->Ryhma() && p->Jakso() && !p->Tarjotin()) ketjut.Add(VakriItem(p));
    }
    // The test selects rows 1 and 3, so four rows are the least it can work with.
    ASSERT_GE(ketjut.Count(), 4);
    g->SetNakyvaLista(&ketjut);
    // Sorting by name fixes the row order before rows are picked by index.
    g->SetSortSarake(g->NimiSarake());
    g->Sort();
  }
  // Gives the middle of a row, counted from the top of the drawing area: with a top of 40 and rows
  // of 20 pixels, row 2 gives 40 + 40 + 10 = 90. It holds only while the list is not scrolled.
  int RivinY(TCustomRyhCtrl* G, int Rivi) const {
    return G->PiirtoRect().Top + Rivi * G->Rivikorkeus() + G->Rivikorkeus() / 2;
  }
  // The darkest channel maximum along row y of a cell, and whether some
  // ink is grey (lighter than black text, darker than the background).
  static int Tummin(const QImage& Kuva, TRyhSarake* S, int Y) {
    // Starts from white, so a cell without ink ends up at the brightness of its background. The
    // scan leaves two pixels free at each side, away from the column edges, and covers nine pixel
    // rows around Y.
    int m = 255;
    for (int x = S->Left() + 2; x < S->Left() + S->Width() - 2; ++x)
      for (int y = Y - 4; y <= Y + 4; ++y) {
        const QRgb p = Kuva.pixel(x, y);
        // The largest channel counts, so only a pixel dark in all three is dark: black gives 0 and
        // pure red 255.
        m = std::min(m, std::max({qRed(p), qGreen(p), qBlue(p)}));
      }
    return m;
  }
  TSafeTList ketjut;
};

TEST_F(PalkitRenderTest, TheDemoSchoolsBarsInTheBarListAndThePlacementsList) {
  // The sum row of the whole list counts the selected bars.
  TSafeTList valitut;
  valitut.Add(g->Oliot()->Items(1));
  valitut.Add(g->Oliot()->Items(3));
  g->SetValitutOliot(&valitut);
  const QImage kuva = Piirra(QStringLiteral("palkit_nayta"));
  ASSERT_EQ(kuva.width(), 1200);
  // Columns side by side from the left edge at their design widths.
  int left = 0;
  // Each column has to begin where the one before it ends: 0, then 250, then 250 + 70 = 320.
  for (int i = 0; i < g->SarakeCount(); ++i) {
    SCOPED_TRACE(g->Sarake(i)->Caption().toStdString());
    EXPECT_EQ(g->Sarake(i)->Left(), left);
    left += g->Sarake(i)->Width();
  }
  EXPECT_EQ(g->Sarake(0)->Width(), 250);
  EXPECT_EQ(g->Sarake(1)->Width(), 70);
  EXPECT_LT(left, kuva.width()) << "every column fits";
  TRyhSarake* tyyppi = g->Sarake(1);
  TRyhSarake* luokat = g->Sarake(2);
  const int y0 = RivinY(g, 0);
  auto* eka = static_cast<TObject*>(g->Oliot()->Items(0));
  EXPECT_EQ(tyyppi->GetInfo(eka), QStringLiteral("Opetusta"));
  EXPECT_FALSE(luokat->GetInfo(eka).isEmpty());
  EXPECT_TRUE(Mustetta(kuva, g->Sarake(0)->Left() + 2, g->Sarake(0)->Left() + 120, y0)) << "the bar's name";
  EXPECT_TRUE(Mustetta(kuva, tyyppi->Left() + 2, tyyppi->Left() + tyyppi->Width() - 2, y0)) << "its kind";
  EXPECT_TRUE(Mustetta(kuva, luokat->Left() + 2, luokat->Left() + luokat->Width() - 2, y0)) << "its classes";
  // The sum row follows the last whole row (the scroll bar lies below it).
  const int h = g->Rivikorkeus();
  // Integer division drops the partly visible row at the bottom. An area of 400 pixels with rows
  // of 18 holds 22 whole rows, and the middle of the last is 21 * 18 + 9 = 387 below the top.
  const int summaY = g->PiirtoRect().Top + ((g->PiirtoRect().Bottom - g->PiirtoRect().Top) / h - 1) * h + h / 2;
  ASSERT_LT(summaY, g->PiirtoRect().Bottom);
  EXPECT_TRUE(Mustetta(kuva, 2, 60, summaY)) << "the selected count in the sum row";
  // The counterpart of the check above: the same spot must be empty once the selection is gone, so
  // the ink seen there was the count and not a border or a background.
  g->PoistaValinnat();
  EXPECT_FALSE(Mustetta(Piirra(QStringLiteral("palkit_nayta_ei_valintoja")), 2, 60, summaY)) << "none selected";

  // The placements list: a placed bar's dates in black, an unplaced one's
  // in grey.
  auto* sij = new TNaytaPalkitSijoitusTiedotCtrl(form.get());
  sij->SetParent(form.get());
  sij->SetBounds(0, 0, 880, 460);
  sij->SetKoulu(FKoulu);
  sij->CreateNaytaSarakkeet();
  sij->SetNakyvaLista(&ketjut);
  // Both grids start at the form's top left corner, so the first is hidden before the second is
  // painted.
  g->SetVisible(false);
  TBitmap bm;
  sij->PaintTo(bm);
  const QImage kuva2 = bm.ToImage();
  kuva2.save(testsupport::RenderPath(QStringLiteral("palkit_sijoitukset.png")));
  TRyhSarake* pvm = sij->Sarake(3);
  ASSERT_TRUE(dynamic_cast<TPalkinSijoitusPvmSarake*>(pvm));
  int sijoitettu = -1, sijoittamaton = -1;
  // Looks for one placed and one unplaced row and stops when it has both. Until then a further row
  // of a kind already found replaces the earlier one, which serves just as well.
  for (int i = 0; i < sij->Oliot()->Count() && (sijoitettu < 0 || sijoittamaton < 0); ++i) {
    auto* p = static_cast<TPalkki*>(VakriOlio(sij->Oliot()->Items(i)));
    // Rows without a date text have no ink to measure. Rows whose middle is less than four pixels
    // above the bottom are passed over too, as Tummin reads four pixels below the middle.
    if (pvm->GetInfo(p).isEmpty() || RivinY(sij, i) > sij->PiirtoRect().Bottom - 4) continue;
    (p->IsSijoitus() ? sijoitettu : sijoittamaton) = i;
  }
  ASSERT_GE(sijoitettu, 0);
  ASSERT_GE(sijoittamaton, 0);
  // Black text must fall below 0x50. The unplaced row has to lie between two limits: above 0x50 it
  // is not black, and below 0xD0 it has been drawn at all.
  EXPECT_LT(Tummin(kuva2, pvm, RivinY(sij, sijoitettu)), 0x50) << "placed: black";
  const int harmaa = Tummin(kuva2, pvm, RivinY(sij, sijoittamaton));
  EXPECT_GT(harmaa, 0x50) << "unplaced: grey";
  EXPECT_LT(harmaa, 0xD0) << "unplaced: drawn";
}

}  // namespace palkkinaytotrender
