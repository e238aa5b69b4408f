// The hour distribution on the demo school: classes as rows, teachers as
// columns, the totals and percentages of the table.
#include "vakri/listreports/VakriPrintJakauma.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/Format.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/DemoRaporttiTesti.h"

namespace {

// Builds distribution reports with the rows and columns a test chooses and reads the result from
// the grid cells. Rakenna runs the whole path from settings to printed body, and Teksti and
// Otsikot read what came out. A test that gets a report from Rakenna ends it with Close.
class VakriPrintJakaumaTest : public DemoRaporttiTest {
 protected:
  // The demo school as served: its staff have no lessons.
  static void SetUpTestSuite() {
    // The demo school has to be stored in FVienti before LaskettavatTunnit is called.
    FVienti = RakennaFakeVakriKoulu(FakeVakriDemoTiedostonKoko(), QStringLiteral("Demo")).release();
    LaskettavatTunnit();
  }
  static std::vector<TVakriBaseClass*> Lista(TSafeTList* l) {
    std::vector<TVakriBaseClass*> v;
    for (int i = 0; i < l->Count(); ++i) v.push_back(static_cast<TVakriBaseClass*>(l->Items(i)));
    return v;
  }
  // The page of the rows against the columns, built as the page loop does.
  TVakriJakaumaTuloste* Rakenna(const std::vector<TVakriBaseClass*>& Rivit, const std::vector<TVakriBaseClass*>& Sarakkeet,
                                const std::function<void(TVakriJakaumaTuloste&)>& Aseta = {}) {
    // The print table is made first, since the printer is set on it. The caller's own settings
    // come after the defaults and before the collecting step, so they can override the defaults
    // and still affect which rows and columns are gathered.
    auto* r = new TVakriJakaumaTuloste();
    r->SetKoulu(Koulu());
    r->SetJaksoJarj(Koulu()->DefaultJaksoJarjLaskennassa(false));
    r->LuoTulostusTaulu();
    r->Taulu()->SetVPrinter(FA4->PdfPrinter());
    TSafeTList rivit, sarakkeet;
    for (TVakriBaseClass* o : Rivit) rivit.Add(o);
    for (TVakriBaseClass* o : Sarakkeet) sarakkeet.Add(o);
    r->SetValitutRivit(&rivit);
    r->SetRastitetut(&sarakkeet);
    // The type of the columns is taken from the first of them, so the column list must not be
    // empty and is expected to hold objects of one type.
    r->SetTulostettavaTyyppi(Sarakkeet.front()->Tyyppi());
    r->SetTulostaKestoksi(TTulostaKesto::Vvt);
    if (Aseta) Aseta(*r);
    r->KeraaTulostettavat();
    // The first call moves to the only page and the second has to report that there are no more. A
    // selection too large for one page fails here, because the readers below look at a single main
    // grid.
    EXPECT_TRUE(r->SeuraavaSivu());
    EXPECT_FALSE(r->SeuraavaSivu()) << "one page";
    // The header, body and footer grids have to exist before the printing calls fill them.
    r->LuoOtsikkoGrid();
    r->LuoPaaGrid(TSpecialRules{});
    r->LuoAlatunnisteGrid();
    r->TulostaSivunOtsikko();
    r->TulostaRunko();
    return r;
  }
  // A missing cell reads as an empty string, so tests can probe any position without a null check;
  // a missing cell and an empty one look the same.
  static QString Teksti(TTulostusGrid* g, int r, int c) {
    TTulostusCell* s = g->FindCell(r, c, 0);
    return s ? s->Text() : QString();
  }
  // Header texts from column 1 on.
  static QStringList Otsikot(TTulostusGrid* g) {
    QStringList l;
    for (int c = 1; c < g->ColCount(); ++c)
      if (!Teksti(g, 0, c).isEmpty()) l << Teksti(g, 0, c);
    return l;
  }
};

TEST_F(VakriPrintJakaumaTest, ColumnsTotalsAndEmptyColumns) {
  const std::vector<TVakriBaseClass*> luokat = Lista(Koulu()->Luokat());
  const std::vector<TVakriBaseClass*> opet = Lista(Koulu()->Opettajat());
  ASSERT_GE(luokat.size(), 2u);
  // The teachers with and without hours in the first class.
  std::vector<TVakriBaseClass*> kayttajat, tyhjat;
  {
    // With the empty-column choice off, every teacher gets a column, even one without hours in the
    // class. That makes it possible to sort the teachers into those with a value on row 1 and
    // those without.
    TVakriJakaumaTuloste* r = Rakenna({luokat[0]}, opet, [](TVakriJakaumaTuloste& x) {
      x.SetHuomioiTyhjatSarakkeet(false);
    });
    const QStringList o = Otsikot(r->MainGrid());
    for (TVakriBaseClass* t : opet) {
      int c = -1;
      for (int i = 1; i < r->MainGrid()->ColCount(); ++i)
        if (Teksti(r->MainGrid(), 0, i) == t->LongCaption()) c = i;
      ASSERT_GE(c, 1) << "every column printed without the choice";
      bool arvo = false;
      arvo = !Teksti(r->MainGrid(), 1, c).isEmpty();
      (arvo ? kayttajat : tyhjat).push_back(t);
    }
    EXPECT_EQ(o.last(), QStringLiteral("Yhteensä"));
    r->Close();
  }
  ASSERT_FALSE(kayttajat.empty());
  // Staff without lessons when every teacher teaches the class.
  if (tyhjat.empty())
    for (int i = 0; i < Koulu()->Henkilokunta()->Count(); ++i)
      tyhjat.push_back(static_cast<TVakriBaseClass*>(Koulu()->Henkilokunta()->Items(i)));
  ASSERT_FALSE(tyhjat.empty());
  // The total row appears only with more than one row. Two classes against one teacher get it,
  // while a single class does not. In the second case two teachers are given but one is empty, so
  // a single column is printed and the total column is left out too.
  struct Tapaus {
    const char* Nimi;
    std::vector<TVakriBaseClass*> Rivit, Sarakkeet;
    QStringList Otsikot;
    bool YhteensaRivi;
  } tapaukset[] = {
      {"one column", {luokat[0], luokat[1]}, {kayttajat[0]}, {kayttajat[0]->LongCaption()}, true},
      {"an empty column left out", {luokat[0]}, {kayttajat[0], tyhjat[0]}, {kayttajat[0]->LongCaption()}, false},
      {"one row", {luokat[0]}, {kayttajat[0]}, {kayttajat[0]->LongCaption()}, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVakriJakaumaTuloste* r = Rakenna(t.Rivit, t.Sarakkeet, [](TVakriJakaumaTuloste& x) {
      x.SetHuomioiTyhjatSarakkeet(true);
    });
    TTulostusGrid* g = r->MainGrid();
    EXPECT_EQ(Otsikot(g), t.Otsikot) << "no total column with one printed column";
    int yht = 0;
    // Counts the rows captioned "Yhteensä", each comparison adding 0 or 1, so a total row printed
    // twice would fail as well.
    for (int rr = 1; rr < g->RowCount(); ++rr) yht += Teksti(g, rr, 0) == QStringLiteral("Yhteensä");
    EXPECT_EQ(yht, t.YhteensaRivi ? 1 : 0);
    r->Close();
  }
}

// Students as columns: a teacher's row holds the hours of the group
// lessons the student attends, as the student's row holds the teacher's.
TEST_F(VakriPrintJakaumaTest, AStudentColumnHoldsTheGroupsLessons) {
  TVakriBaseClass* ope = nullptr;
  std::vector<TVakriBaseClass*> oppilaat;
  // Searches for the first placed bar at the head of its chain that belongs to an ordinary group
  // and has a teacher and at least three students. The loop ends once ope is set, so the teacher
  // and the students come from the same lesson.
  for (int i = 0; i < Koulu()->Palkit()->Count() && !ope; ++i) {
    auto* p = dynamic_cast<TPalkki*>(VakriOlio(Koulu()->Palkit()->Items(i)));
    if (!p || p->KetjuPrev || !p->Ryhma() || p->Ryhma()->Tyyppi() != vakrityyppi::Ryhma || !p->IsSijoitus()) continue;
    std::unique_ptr<TSafeTList> opet = p->PalkinMuutResurssit(true, vakrityyppi::Opettaja);
    if (opet->Count() == 0 || p->OppCount(false, true) < 3) continue;
    ope = static_cast<TVakriBaseClass*>(opet->Items(0));
    for (int k = 0; k < 3; ++k) oppilaat.push_back(p->GetOppilas(k));
  }
  ASSERT_NE(ope, nullptr) << "a placed group lesson with a teacher and students";
  // The same teacher and students are printed both ways round, so each cell of one report has its
  // mirror in the other.
  TVakriJakaumaTuloste* sarakkeina = Rakenna({ope}, oppilaat);
  TVakriJakaumaTuloste* riveina = Rakenna(oppilaat, {ope});
  TTulostusGrid* a = sarakkeina->MainGrid();
  TTulostusGrid* b = riveina->MainGrid();
  for (TVakriBaseClass* s : oppilaat) {
    SCOPED_TRACE(s->LongCaption().toStdString());
    // Column headers carry the long caption and row headers the short one, so the two searches
    // compare different texts. The value at row 1, column sarake of the first report must equal
    // the one at row rivi, column 1 of the second.
    int sarake = -1, rivi = -1;
    for (int c = 1; c < a->ColCount(); ++c)
      if (Teksti(a, 0, c) == s->LongCaption()) sarake = c;
    for (int r = 1; r < b->RowCount(); ++r)
      if (Teksti(b, r, 0) == s->Caption()) rivi = r;
    ASSERT_GE(sarake, 1);
    ASSERT_GE(rivi, 1);
    ASSERT_FALSE(Teksti(b, rivi, 1).isEmpty()) << "the student's row holds the teacher's lessons";
    EXPECT_EQ(Teksti(a, 1, sarake), Teksti(b, rivi, 1));
  }
  sarakkeina->Close();
  riveina->Close();
}

// A class row takes the lessons of a group that names the class, as the
// class's own query finds them, also when every row is a class and the
// class has none of the group's students.
TEST_F(VakriPrintJakaumaTest, AClassRowHoldsTheLessonsOfAGroupNamingIt) {
  TRyhma* ryhma = nullptr;
  TVakriBaseClass* ope = nullptr;
  for (int i = 0; i < Koulu()->Palkit()->Count() && !ope; ++i) {
    auto* p = dynamic_cast<TPalkki*>(VakriOlio(Koulu()->Palkit()->Items(i)));
    // The bar goes by its group's students: it has no attendance list.
    if (!p || p->KetjuPrev || !p->Ryhma() || p->Ryhma()->Tyyppi() != vakrityyppi::Ryhma || !p->IsSijoitus() ||
        p->Ryhma()->NimettyRyhmaCount() > 0 || p->OppResurssit())
      continue;
    std::unique_ptr<TSafeTList> opet = p->PalkinMuutResurssit(true, vakrityyppi::Opettaja);
    if (opet->Count() == 0) continue;
    ope = static_cast<TVakriBaseClass*>(opet->Items(0));
    ryhma = p->Ryhma();
  }
  ASSERT_NE(ope, nullptr) << "a placed group lesson with a teacher";
  const std::vector<TVakriBaseClass*> luokat = Lista(Koulu()->Luokat());
  ASSERT_FALSE(luokat.empty());
  // A new class without students, named by the group; put back at the end.
  TRyhma* uusi = Koulu()->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("9Ö"), QString());
  const bool luokittainen = ryhma->Luokittainen();
  ryhma->AddNimettyRyhma(uusi, false);
  // Puts the school back in a destructor so that it also happens when an assertion leaves the test
  // early. The group lets go of the class before the class is removed, and its former Luokittainen
  // value is restored in between.
  struct Palauta {
    TRyhma* Ryhma;
    TRyhma* Luokka;
    bool Luokittainen;
    ~Palauta() {
      Ryhma->ClearNimetytRyhmat();
      Ryhma->SetLuokittainen(Luokittainen);
      Ryhma->AnnounceChange();
      Luokka->Koulu()->PoistaRyhma(Luokka);
    }
  } palauta{ryhma, uusi, luokittainen};
  // Confirms the premise: the group now names only an empty class, so any hours on the class's row
  // must come from the naming itself.
  ASSERT_EQ(ryhma->OppCount(false), 0) << "the group has no students now";
  // Reads the first value column on the row of the new class. A missing row is reported as a
  // failure and gives an empty text, which keeps it distinct from a row that is there but empty.
  auto solu = [&](TVakriJakaumaTuloste* r) {
    TTulostusGrid* g = r->MainGrid();
    for (int rivi = 1; rivi < g->RowCount(); ++rivi)
      if (Teksti(g, rivi, 0) == uusi->Caption()) return Teksti(g, rivi, 1);
    ADD_FAILURE() << "no row for the new class";
    return QString();
  };
  // Keeps rows without hours in the report, so a class whose lessons were not found still has a
  // row to inspect.
  auto tyhjatMukaan = [](TVakriJakaumaTuloste& x) { x.SetHuomioiTyhjatRivit(false); };
  // Rows of classes only, and a class beside a teacher, whose rows each
  // take their own query.
  TVakriJakaumaTuloste* luokkina = Rakenna({uusi, luokat.front()}, {ope}, tyhjatMukaan);
  TVakriJakaumaTuloste* sekaisin = Rakenna({uusi, ope}, {ope}, tyhjatMukaan);
  // The mixed report gives the reference value. It is checked for being non-empty first, because
  // two empty cells would also compare equal.
  const QString omaKysely = solu(sekaisin);
  EXPECT_FALSE(omaKysely.isEmpty()) << "the class's own query takes the group's lessons";
  EXPECT_EQ(solu(luokkina), omaKysely);
  luokkina->Close();
  sekaisin->Close();
}

// The period line of the header: the chosen periods' caption, with
// "Jaksottamattomat" in front for the unperiodised entry.
TEST_F(VakriPrintJakaumaTest, ThePeriodLineNamesTheChosenPeriods) {
  TJaksoJarj* jj = Koulu()->DefaultJaksoJarjLaskennassa(false);
  ASSERT_NE(jj, nullptr);
  ASSERT_GE(jj->Jaksot()->Count(), 2);
  auto* a = static_cast<TJakso*>(jj->Jaksot()->Items(0));
  auto* b = static_cast<TJakso*>(jj->Jaksot()->Items(1));
  TVakriBaseClass* ope = static_cast<TVakriBaseClass*>(Koulu()->Opettajat()->Items(0));
  TVakriBaseClass* luokka = static_cast<TVakriBaseClass*>(Koulu()->Luokat()->Items(0));
  struct Tapaus {
    const char* Nimi;
    // The periods to choose, where a null pointer stands for the unperiodised entry. An empty list
    // means no choice, and the line then shows the long caption of the whole period arrangement.
    std::vector<TJakso*> Jaksot;
    QString Odotettu;
  } tapaukset[] = {
      {"no period chosen", {}, jj->LongCaption()},
      {"one period", {a}, a->Caption()},
      {"two periods in a row", {a, b}, a->Caption() + QStringLiteral(" - ") + b->Caption()},
      {"the unperiodised entry first", {nullptr, a}, QStringLiteral("Jaksottamattomat, ") + a->Caption()},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVakriJakaumaTuloste* r = Rakenna({luokka}, {ope}, [&t](TVakriJakaumaTuloste& x) {
      // Runs inside Rakenna before the header is printed, so the choice is in place when the
      // period line is composed.
      for (TJakso* j : t.Jaksot) x.TulJaksot()->Add(j);
    });
    TTulostusGrid* h = r->Taulu()->HeaderGrid();
    EXPECT_EQ(Teksti(h, 0, 0), QStringLiteral("Tuntijakauma"));
    // The title is on row 0 of the header grid and the period line on row 2.
    EXPECT_EQ(Teksti(h, 2, 0), t.Odotettu);
    r->Close();
  }
}

TEST_F(VakriPrintJakaumaTest, PercentagesOfRowAndColumn) {
  // The percentages depend only on the arguments and the settings, so the report needs no school
  // or print table here.
  TVakriJakaumaTuloste r;
  r.SetTulostaKestoksi(TTulostaKesto::Vvt);
  // The expected texts go through FormatFloat, so the decimal separator in use does not affect the
  // comparison.
  const QString pros0 = FormatFloat(QStringLiteral("0.00"), 0) + QStringLiteral("%");
  const QString pros50 = FormatFloat(QStringLiteral("0.00"), 50) + QStringLiteral("%");
  const QString pros100 = FormatFloat(QStringLiteral("0.00"), 100) + QStringLiteral("%");
  struct Tapaus {
    const char* Nimi;
    bool Prosentit;
    // A is the value, and B and C are the totals it is divided by, in that order. 2 of 4 and 2 of
    // 2 give 50 and 100 percent on lines of their own. With B at 0 the first share is printed as
    // 0, while 2 of 4 still gives 50.
    double A, B, C;
    QString Odotettu;
  } tapaukset[] = {
      {"without percentages", false, 2, 4, 4, QStringLiteral("2")},
      {"shares of row and column", true, 2, 4, 2, QStringLiteral("2\r\n") + pros50 + QStringLiteral("\r\n") + pros100},
      {"a zero divisor gives zero", true, 2, 0, 4, QStringLiteral("2\r\n") + pros0 + QStringLiteral("\r\n") + pros50},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    r.SetTulostaProsentit(t.Prosentit);
    EXPECT_EQ(r.ArvoJaProsentit(t.A, t.B, t.C), t.Odotettu);
  }
}

}  // namespace
