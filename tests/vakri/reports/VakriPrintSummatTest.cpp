/*
 * Exercises the calculators that collect sums under row names in one or more columns, and the
 * printer that lays such a calculator out in a grid. The calculator tests feed values through Add
 * on the calculator or on a column and read them back by index or by name, also after Sort and
 * Clear, since names are shared by the columns and sums have to stay with their names. The printer
 * tests assign a calculator with SetLaskija, call Tulosta and inspect the texts, fonts and colours
 * of the grid cells. That assignment lasts for one printout. Columns that take their row names
 * from school objects are tested on a small school built in memory.
 */
#include "vakri/reports/VakriPrintSummat.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

#include "platform/Graphics.h"
#include "print/TulostusGrid.h"
#include "vakri/model/VakriBase.h"

namespace {

QStringList Nimet(const TCustomSummaLaskija& l) {
  QStringList s;
  for (int i = 0; i < l.Names()->Count(); ++i) s << l.Names()->Strings(i);
  return s;
}

// The marker text tells a cell that does not exist from a cell whose text is empty; the tests rely
// on that difference.
QString Teksti(TTulostusGrid& g, int r, int c) {
  TTulostusCell* s = g.FindCell(r, c, 0);
  return s ? s->Text() : QStringLiteral("<none>");
}

// A school with one teaching group of two students and a placement type.
struct SummaKoulu {
  // K is deleted in the destructor. G and Opp are plain pointers to objects created through it, so
  // they must not be used after the fixture has gone.
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 1000;
  TRyhma* G = nullptr;
  std::vector<TResurssi*> Opp;
  SummaKoulu() {
    K->SetIdx(1);
    // Both handlers are in place before the first object is created. Each request for an index
    // takes the next number, 1000, 1001 and so on, and the save handler does nothing.
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
    TKurssi* ku = K->CreateKurssi(1, QStringLiteral("MAA1"), QStringLiteral("Matikka"), QStringLiteral("MAA1"));
    G = K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("B"), QString());
    for (int i = 0; i < 2; ++i) {
      Opp.push_back(K->CreateResurssi(vakrityyppi::Oppilas, 0, QStringLiteral("S%1").arg(i),
                                      QStringLiteral("S%1").arg(i), QString(), QString(), {}, {}, {}));
      G->AddOppResurssi(Opp.back());
    }
  }
  ~SummaKoulu() { delete K; }
};

TEST(VakriPrintSummat, RowsIgnoreCaseAndKeepTheFirstName) {
  TSimpleSummaLaskija l;
  // Add returns the row name the value went to. The second spelling joins the same row, so it
  // holds 2 + 3 = 5, and the first spelling stays as its name.
  EXPECT_EQ(l.Add(QStringLiteral("Math"), 2), QStringLiteral("Math"));
  l.Add(QStringLiteral("MATH"), 3);
  l.Add(QString(), 5);  // an empty name goes nowhere by default
  EXPECT_EQ(Nimet(l), QStringList{QStringLiteral("Math")});
  EXPECT_DOUBLE_EQ(l.Summa(QStringLiteral("math")), 5);
  // A row or column that does not exist reads as zero or null instead of failing, so callers may
  // ask without checking the range first.
  EXPECT_DOUBLE_EQ(l.Summa(7), 0);
  EXPECT_DOUBLE_EQ(l.Summa(QStringLiteral("none")), 0);
  EXPECT_EQ(l.GetColumn(-1), nullptr);
  EXPECT_EQ(l.GetColumn(1), nullptr);
  EXPECT_DOUBLE_EQ(l.ColSumma(3), 0);

  // A column added later gets a zero for every existing row.
  TCustomSummaColumn* toinen = l.CreateColumn(new TCustomSummaColumn(), QStringLiteral("B"), QStringLiteral("b"), 0);
  // Position 0 puts the new column first and moves the calculator's own column to index 1.
  EXPECT_EQ(l.GetColumn(0), toinen);
  EXPECT_EQ(l.ColumnByTunniste(QStringLiteral("b")), toinen);
  EXPECT_EQ(l.ColumnByCaption(QStringLiteral("b")), nullptr) << "case-sensitive";
  EXPECT_EQ(toinen->Count(), 1);
  // The names are common to the columns: a name added through one column gives the other one a row
  // as well, with the value zero.
  toinen->Add(QStringLiteral("Äidinkieli"), 4);
  EXPECT_EQ(l.GetColumn(1)->Count(), 2);
  // Row 0 is Math with 0 in the new column and 5 in the old one. The grand total adds the 4 of the
  // second row: 5 + 4 = 9.
  EXPECT_DOUBLE_EQ(l.RowSumma(0), 5);
  EXPECT_DOUBLE_EQ(l.YhteensaSumma(), 9);

  // From here on an empty name gets a row of its own, the third after Math and Äidinkieli.
  l.SetHuomioiTyhjat(true);
  l.Add(QString(), 1);
  EXPECT_EQ(l.Names()->Count(), 3);
  l.Clear();
  EXPECT_EQ(l.Names()->Count(), 0);
  EXPECT_EQ(l.ColumnCount(), 2) << "columns stay";
}

// A row is found as a search through the names finds it (the first name
// that compares equal), while rows are added, after sorting and after
// clearing: names that differ only in case, accents, composition or a
// trailing space.
TEST(VakriPrintSummat, RowLookupAgreesWithASearchThroughTheNames) {
  const QStringList nimet{QStringLiteral("Math"),        QStringLiteral("MATH"),       QStringLiteral("math "),
                          QStringLiteral("Äidinkieli"),  QStringLiteral("äidinkieli"), QStringLiteral("Aidinkieli"),
                          QStringLiteral("Straße"),      QStringLiteral("STRASSE"),    QStringLiteral("Å"),
                          QStringLiteral("A\u030A"),     QStringLiteral("Ω"),          QStringLiteral("ω"),
                          QStringLiteral("7A"),          QStringLiteral("7a")};
  TSimpleSummaLaskija l;
  // The second round starts from a cleared calculator, so anything that the lookup still
  // remembered from the first round would give wrong rows here.
  for (int kierros = 0; kierros < 2; ++kierros) {
    SCOPED_TRACE(kierros);
    for (const QString& n : nimet) {
      l.Add(n, 1);
      // Names that have not been added yet are asked as well, so the two searches must also agree
      // on a miss.
      for (const QString& h : nimet) EXPECT_EQ(l.HaeRivi(h), l.Names()->IndexOf(h)) << h.toStdString();
    }
    l.Sort();
    // The name looked up last before sorting, first after it.
    EXPECT_EQ(l.HaeRivi(nimet.back()), l.Names()->IndexOf(nimet.back()));
    for (const QString& h : nimet) EXPECT_EQ(l.HaeRivi(h), l.Names()->IndexOf(h)) << h.toStdString();
    // Sums follow their rows through the sort.
    for (int i = 0; i < l.Names()->Count(); ++i) EXPECT_GE(l.Summa(i), 1);
    l.Clear();
    EXPECT_EQ(l.HaeRivi(QStringLiteral("Math")), -1);
  }
}

TEST(VakriPrintSummat, AveragesWeighRowsAndTheTotalIsThePlainMean) {
  TKeskiarvoSummaLaskija l;
  l.Add(QStringLiteral("a"), 10, 1);
  l.Add(QStringLiteral("a"), 20, 3);
  l.Add(QStringLiteral("b"), 30, 0);
  // The weighted mean of the row: (10 * 1 + 20 * 3) / (1 + 3) = 70 / 4 = 17.5.
  EXPECT_DOUBLE_EQ(l.Summa(0), 17.5);
  // A row whose weights add up to zero gives 0; there is nothing to divide by.
  EXPECT_DOUBLE_EQ(l.Summa(1), 0);
  // The total ignores the weights and takes the mean of the row results: (17.5 + 0) / 2 = 8.75.
  EXPECT_DOUBLE_EQ(l.Yhteensa(), 8.75);
  TKeskiarvoSummaLaskija tyhja;
  EXPECT_DOUBLE_EQ(tyhja.Yhteensa(), 0);
}

TEST(VakriPrintSummat, SortMovesValuesWithTheirNames) {
  TTiliSummaLaskija tili;
  auto* c = tili.CreateColumn(new TCustomSummaColumn(), QStringLiteral("x"), -1);
  const QString nimet[] = {QStringLiteral("öljy"), QStringLiteral("Zeta"), QStringLiteral("Lähiopetus"),
                           QStringLiteral("ääni"), QStringLiteral("aapo")};
  // Each value is the position of its name in the unsorted array plus one, so a value shows after
  // sorting where its row came from.
  for (int i = 0; i < 5; ++i) c->Add(nimet[i], i + 1);
  tili.Sort();
  EXPECT_EQ(Nimet(tili), (QStringList{QStringLiteral("Lähiopetus"), QStringLiteral("aapo"), QStringLiteral("Zeta"),
                                      QStringLiteral("ääni"), QStringLiteral("öljy")}));
  // Lähiopetus was the third name and öljy the first, hence 3 in the first row and 1 in the last.
  EXPECT_DOUBLE_EQ(c->Summa(0), 3);
  EXPECT_DOUBLE_EQ(c->Summa(4), 1);
  EXPECT_EQ(tili.TulostusMoodi(), TTulostusMoodi::tmMinutes);

  // The base order reads a no-break space as a space.
  TSimpleSummaLaskija l;
  // If the no-break space were compared by its own code, this name would sort after "a c". Read as
  // a space it falls between the other two, which leaves "a c" at index 2.
  l.Add(QStringLiteral("a") + QChar(0x00A0) + QStringLiteral("b"), 1);
  l.Add(QStringLiteral("a a"), 2);
  l.Add(QStringLiteral("a c"), 3);
  l.Sort();
  EXPECT_EQ(l.Names()->Strings(0), QStringLiteral("a a"));
  EXPECT_EQ(l.Names()->Strings(2), QStringLiteral("a c"));
}

TEST(VakriPrintSummat, PercentageColumnPlaceLeavesHiddenColumnsOut) {
  TSimpleSummaLaskija l;
  EXPECT_EQ(l.ProsentitColumn(), -1);
  // With the calculator's own column there are now four. Index 1 is hidden, the three others take
  // places 1 to 3 after the names, and the percentages come to place 4 instead of 5.
  for (int i = 0; i < 3; ++i) l.CreateColumn(new TCustomSummaColumn(), QString(), -1);
  l.GetColumn(1)->SetVisible(false);
  l.CreateProcentColumn(0, -1);
  EXPECT_TRUE(l.TulostaProsentit());
  EXPECT_EQ(l.ProsentitColumn(), 4);
}

TEST(VakriPrintSummat, BillingSharesSplitTheValue) {
  SummaKoulu f;
  TPalkki* p = f.G->CreatePalkki();
  TSimpleSummaLaskija l;
  auto* c = l.CreateColumn(new TLaskuTunnisteSummaColumn(), QStringLiteral("kp"), -1);

  // One identifier: the plain name, the whole value.
  f.Opp[0]->SetKustannusPaikka(QStringLiteral("KP1"));
  // The second student has no identifier yet and takes no share. The sum is read back under the
  // returned name, so the test does not depend on how that name ends.
  const QString yksi = c->Add(p, 30);
  EXPECT_TRUE(yksi.startsWith(QStringLiteral("KP1"))) << yksi.toStdString();
  EXPECT_FALSE(yksi.contains(QLatin1Char('%')));
  EXPECT_DOUBLE_EQ(c->Summa(yksi), 30);
  l.Clear();

  f.Opp[1]->SetKustannusPaikka(QStringLiteral("KP2"));
  // When the value is split, Add returns the names of all rows it touched, separated by line
  // breaks. Two students with different identifiers get half each: 90 * 50 % = 45.
  const QStringList nimet = c->Add(p, 90).split(QStringLiteral("\r\n"));
  ASSERT_EQ(nimet.size(), 2);
  ASSERT_EQ(l.Names()->Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(c->Summa(i), 45);
    EXPECT_EQ(nimet[i], i == 0 ? QStringLiteral("KP1 (50%)") : QStringLiteral("KP2 (50%)"));
  }

  // The same through the group, and nothing for an object without bars.
  l.Clear();
  // However the group's 10 is divided among the rows, the shares must add up to the whole.
  c->Add(f.G, 10);
  EXPECT_DOUBLE_EQ(c->Yhteensa(), 10);
  EXPECT_EQ(c->Add(f.Opp[0], 10), QString());
}

TEST(VakriPrintSummat, PlacementTypeRowsOfABar) {
  SummaKoulu f;
  TPalkki* p = f.G->CreatePalkki();
  TSimpleSummaLaskija l;
  l.SetDefaultName(QStringLiteral("(ei)"));
  auto* c = l.CreateColumn(new TSijTyyppiSummaColumn(), QString(), -1);
  // The default name is not what Add returns for a bar without a type: the name stays empty, and
  // whether it gets a row depends on SetHuomioiTyhjat.
  EXPECT_EQ(c->Add(p, 5), QString());
  EXPECT_EQ(l.Names()->Count(), 0) << "no type, empty names dropped";
  l.SetHuomioiTyhjat(true);
  c->Add(p, 5);
  EXPECT_EQ(l.Names()->Count(), 1);
  TSijoitusTyyppi* st = f.K->CreateSijoitustyyppi(QStringLiteral("Varaus"), QStringLiteral("V"));
  p->SetPalkinSijoitusTyyppi(st);
  EXPECT_EQ(c->Add(p, 7), st->Caption());
  EXPECT_DOUBLE_EQ(c->Summa(st->Caption()), 7);
  EXPECT_EQ(c->Add(f.Opp[0], 1), QString()) << "other objects add nothing";
}

// --- the printer

struct Taulu {
  // G is declared before P and so destroyed after it; P keeps a pointer to the grid.
  TTulostusGrid G;
  TPrintSummaTulostaja P;
  Taulu() {
    G.SetColCount(1);
    P.SetGrid(&G);
  }
};

TEST(VakriPrintSummat, ValueTextsByMode) {
  TSimpleSummaLaskija l;
  TPrintSummaTulostaja p;
  EXPECT_EQ(p.MuotoileArvo(1, TTulostusMoodi::tmDesimal), QString()) << "no calculator";
  p.SetLaskija(&l);
  // Traced: 125 minutes is 2 h 5 min, or 125 / 60 = 2.083 shown as 2,08. The share 0.375 is
  // multiplied by 100. With tmAuto the calculator's own mode decides, so 1.5 minutes is rounded to
  // 00:02, and if that is tmAuto too, the text is empty.
  struct Tapaus {
    double V;
    TTulostusMoodi M;
    int Des;
    TTulostusMoodi LaskijanMoodi;
    QString Odotus;
  } tapaukset[] = {
      {125, TTulostusMoodi::tmMinutes, 2, TTulostusMoodi::tmDesimal, QStringLiteral("02:05")},
      {-125, TTulostusMoodi::tmMinutes, 2, TTulostusMoodi::tmDesimal, QStringLiteral("-02:05")},
      {125, TTulostusMoodi::tmMinutesInDesimal, 2, TTulostusMoodi::tmDesimal, QStringLiteral("2,08")},
      {0.375, TTulostusMoodi::tmProcent, 1, TTulostusMoodi::tmDesimal, QStringLiteral("37,5%")},
      {1.5, TTulostusMoodi::tmDesimal, 2, TTulostusMoodi::tmDesimal, QStringLiteral("1,50")},
      {1.5, TTulostusMoodi::tmAuto, 0, TTulostusMoodi::tmMinutes, QStringLiteral("00:02")},
      {1.5, TTulostusMoodi::tmAuto, 2, TTulostusMoodi::tmAuto, QString()},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Odotus.toStdString());
    // The number of decimals and the fallback mode belong to the calculator, not to the printer,
    // so one printer can serve all the cases.
    l.SetDesimaalit(t.Des);
    l.SetTulostusMoodi(t.LaskijanMoodi);
    EXPECT_EQ(p.MuotoileArvo(t.V, t.M), t.Odotus);
  }
}

TEST(VakriPrintSummat, TableWithCaptionTotalsRedNegativesAndShading) {
  Taulu t;
  TSimpleSummaLaskija l;
  l.SetCaption(QStringLiteral("Tunnit"));
  l.SetDefaultName(QStringLiteral("(tyhjä)"));
  l.SetHuomioiTyhjat(true);
  l.GetColumn(0)->SetCaption(QStringLiteral("h"));
  l.Add(QStringLiteral("A"), 3);
  l.Add(QString(), -5);
  t.P.SetLaskija(&l);
  t.P.SetVarjosta(true);
  // The start is given as column, then row. The caption goes to row 2, the names to rows 3 and 4
  // and the total to row 5, which leaves Row at 6 and Col at 3, just past the table.
  ASSERT_TRUE(t.P.Tulosta(1, 2));
  EXPECT_EQ(t.P.Laskija(), nullptr);
  EXPECT_EQ(t.P.Row(), 6);
  EXPECT_EQ(t.P.Col(), 3);
  EXPECT_EQ(Teksti(t.G, 2, 1), QStringLiteral("Tunnit"));
  EXPECT_TRUE(t.G.FindCell(2, 1, 0)->SuggestPageBreak());
  EXPECT_EQ(t.G.FindCell(2, 1, 0)->BorderBits(), 4);
  // Names get two spaces after them and values two before them as padding; the label of the total
  // has none.
  EXPECT_EQ(Teksti(t.G, 3, 1), QStringLiteral("A  "));
  EXPECT_EQ(Teksti(t.G, 4, 1), QStringLiteral("(tyhjä)  "));
  EXPECT_EQ(Teksti(t.G, 5, 1), QStringLiteral("Yhteensä"));
  EXPECT_TRUE(t.G.FindCell(5, 1, 0)->Bold());
  EXPECT_EQ(Teksti(t.G, 2, 2), QStringLiteral("  h"));
  EXPECT_EQ(Teksti(t.G, 3, 2), QStringLiteral("  3,00"));
  EXPECT_EQ(Teksti(t.G, 5, 2), QStringLiteral("  -2,00"));
  // Both the value -5 and the total 3 - 5 = -2 are negative and red, while the 3 is not.
  EXPECT_EQ(t.G.FindCell(4, 2, 0)->Font()->Color(), static_cast<TVirtualColor>(clRed));
  EXPECT_EQ(t.G.FindCell(5, 2, 0)->Font()->Color(), static_cast<TVirtualColor>(clRed));
  EXPECT_NE(t.G.FindCell(3, 2, 0)->Font()->Color(), static_cast<TVirtualColor>(clRed));
  // The first name row under the caption is shaded, the next not.
  EXPECT_EQ(t.G.FindCell(3, 1, 0)->BackColor(), 0xFFEBCCu);
  EXPECT_NE(t.G.FindCell(4, 2, 0)->BackColor(), 0xFFEBCCu);
  EXPECT_NE(t.G.FindCell(5, 2, 0)->BackColor(), 0xFFEBCCu);

  EXPECT_FALSE(t.P.Tulosta(0, 10)) << "the calculator must be assigned again";
}

TEST(VakriPrintSummat, TotalsRowOnlyWithSeveralRowsOrOnlyTotals) {
  // Two rows bring a totals row, 2 + 1 = 3, while a single row would only be repeated by one. With
  // totals only, the result is one row whatever the number of names. A lone row with an empty name
  // and no default name prints nothing, and Tulosta returns false.
  struct Tapaus {
    int Riveja;
    bool VainYht;
    bool Tyhja;
    bool Tulos;
    int Rivit;
  } tapaukset[] = {
      {1, false, false, true, 1}, {2, false, false, true, 3}, {1, true, false, true, 1},
      {3, true, false, true, 1},  {1, false, true, false, 0},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.Riveja * 10 + c.VainYht);
    Taulu t;
    TSimpleSummaLaskija l;
    l.SetTulostaVainYhteensa(c.VainYht);
    l.SetHuomioiTyhjat(c.Tyhja);
    for (int i = 0; i < c.Riveja; ++i) l.Add(c.Tyhja ? QString() : QStringLiteral("r%1").arg(i), 1);
    t.P.SetLaskija(&l);
    EXPECT_EQ(t.P.Tulosta(0, 0), c.Tulos);
    EXPECT_EQ(t.P.Row(), c.Rivit);
    EXPECT_EQ(t.G.RowCount(), c.Rivit);
  }
}

TEST(VakriPrintSummat, PercentagesWithAndWithoutDivisorAndHiddenColumns) {
  {
    Taulu t;
    TSimpleSummaLaskija l;
    auto* piilo = l.CreateColumn(new TCustomSummaColumn(), QStringLiteral("piilo"), -1);
    piilo->SetVisible(false);
    l.Add(QStringLiteral("a"), 30);
    l.Add(QStringLiteral("b"), 10);
    piilo->Add(QStringLiteral("a"), -1);
    l.CreateProcentColumn(0, -1);
    t.P.SetLaskija(&l);
    ASSERT_TRUE(t.P.Tulosta(0, 0));
    // The values start on row 0: the caption of a hidden column does not call for a heading row.
    EXPECT_EQ(Teksti(t.G, 0, 1), QStringLiteral("  30,00"));
    // Without a divisor column the percentage is the share of the column total: 30 / (30 + 10) =
    // 75 %.
    EXPECT_EQ(Teksti(t.G, 0, 2), QStringLiteral("  75,00%"))
        << "the hidden column leaves no gap";
    EXPECT_EQ(Teksti(t.G, 1, 2), QStringLiteral("  25,00%"));
    EXPECT_EQ(Teksti(t.G, 2, 2), QStringLiteral("  100,00%"));
    EXPECT_EQ(t.G.ColCount(), 3);
  }
  {
    Taulu t;
    TSimpleSummaLaskija l;
    auto* jakaja = l.CreateColumn(new TCustomSummaColumn(), QStringLiteral("jakaja"), -1);
    l.SetCaption(QStringLiteral("Osuudet"));
    // Row a gives 3 / 4 = 75 %. Row b has no divisor and row c a zero one, so both would divide by
    // zero and print 0 %. The total counts row a only; with b included it would be (3 - 1) / 4 =
    // 50 %.
    l.Add(QStringLiteral("a"), 3);
    jakaja->Add(QStringLiteral("a"), 4);
    l.Add(QStringLiteral("b"), -1);
    l.Add(QStringLiteral("c"), 0);
    jakaja->Add(QStringLiteral("c"), 0);
    l.CreateProcentColumn(0, 1);
    // A column added after the percentage column prints after it.
    l.CreateColumn(new TCustomSummaColumn(), QStringLiteral("myöh"), -1);
    t.P.SetLaskija(&l);
    ASSERT_TRUE(t.P.Tulosta(0, 0));
    EXPECT_EQ(Teksti(t.G, 0, 3), QStringLiteral("%"));
    EXPECT_EQ(Teksti(t.G, 1, 3), QStringLiteral("  75,00%"));
    EXPECT_EQ(Teksti(t.G, 2, 3), QStringLiteral("  0,00%"));
    EXPECT_EQ(Teksti(t.G, 4, 3), QStringLiteral("  75,00%")) << "rows without divisor do not count";
    EXPECT_EQ(Teksti(t.G, 0, 4), QStringLiteral("  myöh"));
    // A negative value is red, a negative percentage never.
    EXPECT_EQ(t.G.FindCell(2, 1, 0)->Font()->Color(), static_cast<TVirtualColor>(clRed));
    EXPECT_EQ(t.P.Col(), 5);
  }
  {
    Taulu t;
    TSimpleSummaLaskija l;
    auto* jakaja = l.CreateColumn(new TCustomSummaColumn(), QString(), -1);
    l.Add(QStringLiteral("a"), -1);
    jakaja->Add(QStringLiteral("a"), 2);
    l.CreateProcentColumn(0, 1);
    t.P.SetLaskija(&l);
    ASSERT_TRUE(t.P.Tulosta(0, 0));
    // -1 / 2 = -50 %: the sign is printed, but the red colour is kept for values.
    EXPECT_EQ(Teksti(t.G, 0, 3), QStringLiteral("  -50,00%"));
    EXPECT_NE(t.G.FindCell(0, 3, 0)->Font()->Color(), static_cast<TVirtualColor>(clRed));
  }
}

}  // namespace

// The account calculator's order: contact teaching first, and it equals
// itself, as a strict order needs.
TEST(VakriPrintSummatTili, ContactTeachingFirstAndEqualToItself) {
  TTiliSummaLaskija tili;
  const QString l = QStringLiteral("Lähiopetus");
  EXPECT_EQ(tili.VertaaNimia(l, l), 0);
  EXPECT_LT(tili.VertaaNimia(l, QStringLiteral("Aamu")), 0);
  // Swapping the names must turn the sign round, otherwise a sort could end in a different order
  // depending on how the rows were added.
  EXPECT_GT(tili.VertaaNimia(QStringLiteral("Aamu"), l), 0);
  EXPECT_LT(tili.VertaaNimia(QStringLiteral("Aamu"), QStringLiteral("Ilta")), 0);
}
