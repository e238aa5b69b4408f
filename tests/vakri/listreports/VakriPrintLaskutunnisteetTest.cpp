// Hours by accounting tag: the teacher's per-tag and per-period tables,
// the per-teacher computation against the workload query, and the
// teacher and resource summaries.
#include "vakri/listreports/VakriPrintLaskutunnisteet.h"
#include "vakri/listreports/A4RaporttiTesti.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "platform/Interaction.h"
#include "print/TulostusSynPdf.h"
#include "print/TulostusTauluSelkar.h"
#include "support/GlobalPrinterScope.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/engines/VakriBaseTyomaaraRivit.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaTyomaarat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/reports/VakriPrintSummat.h"
#include "vakri/reports/TulostusVakriSivu.h"

namespace {

// OPE0 teaches a group whose students carry cost centres A, A, A, B and a
// group without any; OPE1 has only a target.
struct TagKoulu : KetjuKoulu {
  // Set in the constructor body and read directly by the tests. Jaettu and Tyhja are the two
  // chains OPE0 gets; they differ in group, weekly hours and period, so a column that mixes them
  // up shows a wrong figure.
  TOpettaja* Ope0 = nullptr;
  TRyhma* Tagit = nullptr;
  TPalkki* Jaettu = nullptr;
  TPalkki* Tyhja = nullptr;
  TagKoulu() {
    // The school's default period order is the same JJ that the tests later hand to the reports,
    // so model and report work over the same periods.
    K->SetDefaultJaksoJarj(JJ);
    Ope0 = static_cast<TOpettaja*>(Ope[0]);
    Tagit = K->CreateRyhma(vakrityyppi::Ryhma, Kurssit[0], QStringLiteral("LASK"), QString());
    const char* paikat[] = {"A", "A", "A", "B"};
    // Three of the four students get A and one gets B, so the chain's hours split 0.75 to 0.25.
    // The share checks depend on this ratio; changing the array changes the expected factor of 3.
    for (int i = 0; i < 4; ++i) {
      Tagit->AddOppResurssi(Opp[static_cast<size_t>(i)]);
      Opp[static_cast<size_t>(i)]->SetKustannusPaikka(QString::fromLatin1(paikat[i]));
    }
    Jaettu = Palkki(Tagit, 2, J1, {Ope0, Huone[0]});
    Tyhja = Palkki(Ryhmat[2], 1, J2, {Ope0, Huone[0]});
  }
  // Makes a chain of one group and attaches the teacher and room afterwards, so HandleChanges runs
  // last, once the resources are in place. Jakso may be null, which gives a lesson without a
  // period.
  TPalkki* Palkki(TRyhma* Ryhma, int Vvt, TJakso* Jakso, std::initializer_list<TResurssi*> Kenelle) {
    TPalkki* p = Ketju({Ryhma}, SkMurto(Vvt), Jakso);
    for (TResurssi* r : Kenelle) p->AddResurssi(r);
    K->HandleChanges();
    return p;
  }
  // The summing object names a tag by its text followed by four no-break spaces, so A is looked up
  // as five characters. A plain "A" would not be the same key.
  static QString Tag(const char* Kp) { return QString::fromLatin1(Kp) + QString(4, QChar(0x00A0)); }
};

// Builds a report's first page by hand, without the print dialog, and offers small readers for the
// grid's cells. Expected texts are compared as printed strings.
class VakriPrintLaskutunnisteetTest : public TA4RaporttiTesti {
 protected:
  void SetUp() override {
    TA4RaporttiTesti::SetUp();
  }
  // The first page built as the report's page loop builds it.
  template <class R>
  R* Rakenna(TagKoulu& S, std::initializer_list<TVakriBaseClass*> Oliot, const std::function<void(R&)>& Aseta = {}) {
    // The report is made with new and returned as a raw pointer; the tests that use it finish with
    // Close() on it.
    auto* r = new R();
    r->SetKoulu(S.K);
    r->LuoTulostusTaulu();
    r->Taulu()->SetVPrinter(FA4->PdfPrinter());
    TSafeTList l;
    for (TVakriBaseClass* o : Oliot) l.Add(o);
    r->SetRastitetut(&l);
    r->SetJaksoJarj(S.JJ);
    // Set before Aseta runs, so a test can still turn it on for itself.
    r->FMuutKoulut = false;
    // Options must be in place before KeraaTulostettavat, since collecting the objects and
    // building the grids both come after this point. Taulu() already exists here, so Aseta may use
    // it too.
    if (Aseta) Aseta(*r);
    r->KeraaTulostettavat();
    // Moves to the first page before a grid is made; a false result means that nothing was
    // collected to print.
    EXPECT_TRUE(r->SeuraavaSivu());
    r->LuoOtsikkoGrid();
    r->LuoPaaGrid(TSpecialRules{RelativeFromFooter, LiftFooter});
    r->LuoAlatunnisteGrid();
    r->TulostaSivunOtsikko();
    r->TulostaRunko();
    r->TulostaAlatunniste();
    return r;
  }
  // A missing grid and a missing cell both read as an empty string, so comparing with an empty
  // text does not prove that the cell exists.
  static QString Teksti(TTulostusGrid* g, int r, int c) {
    TTulostusCell* s = g ? g->FindCell(r, c, 0) : nullptr;
    return s ? s->Text() : QString();
  }
  // Trailing blanks are dropped, which is why a table of 13 columns can be compared with a header
  // list of 11 texts. Blanks in the middle stay, so positions still match. The grid must not be
  // null.
  static QStringList Rivi(TTulostusGrid* g, int r) {
    QStringList l;
    for (int c = 0; c < g->ColCount(); ++c) l << Teksti(g, r, c).trimmed();
    while (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
    return l;
  }
  // The first row under the header with the text.
  static int EtsiRivi(TTulostusGrid* g, const QString& t) {
    // Starts at row 1 because header rows can hold the same word as a total row, such as
    // "Yhteensä". The whole trimmed cell must match, and -1 also covers a null grid.
    for (int r = 1; g && r < g->RowCount(); ++r)
      for (int c = 0; c < g->ColCount(); ++c)
        if (Teksti(g, r, c).trimmed() == t) return r;
    return -1;
  }
  // Runs the amount through the same minute conversion that the workload test applies to the
  // report's total, so expected and printed values are rounded alike.
  static QString Min(double m) { return MinuutitToStr(TuntimaaraMinuutit(m), true); }

  TInteractionScript script;
};

TEST_F(VakriPrintLaskutunnisteetTest, SharesSplitAChainAndTheSumMatchesTheWorkloadQuery) {
  TagKoulu S;
  auto* r = new TVakriLaskuTunnisteTuloste();
  r->SetKoulu(S.K);
  r->SetJaksoJarj(S.JJ);
  // The calculation is called here without building a page, so the periods have to be initialised
  // by hand after the school and period order are set.
  r->AlustaJaksot();
  std::vector<std::unique_ptr<TKetjuTulostusRivi>> rivit;
  // The caller owns the returned summing object, and rivit receives the rows behind it. OPE0's two
  // chains, one tagged and one not, give two rows.
  std::unique_ptr<TCustomSummaLaskija> l = r->LaskeLaskutunnisteTunnit(S.Ope0, &rivit);
  EXPECT_EQ(rivit.size(), 2u) << "a row per counted chain";
  TCustomSummaColumn* yht = l->ColumnByTunniste(QStringLiteral("yhteensa"));
  // Fatal, because the column is dereferenced for every sum below.
  ASSERT_NE(yht, nullptr);
  for (const char* t : {"opetus", "muutyo", "jaksotettu", "sijoitettu", "tuntimaara"})
    EXPECT_NE(l->ColumnByTunniste(QString::fromLatin1(t)), nullptr) << t;
  const double a = yht->Summa(TagKoulu::Tag("A")), b = yht->Summa(TagKoulu::Tag("B"));
  // The blank tag is one ordinary space, without the no-break padding that Tag() adds.
  const double tyhja = yht->Summa(QStringLiteral(" "));
  ASSERT_GT(a, 0);
  // If the tagged chain came to 80, A would get 60 and B 20, and 60 is 3 times 20. The untagged
  // chain cannot disturb the ratio because it is summed under its own name.
  EXPECT_DOUBLE_EQ(a, 3 * b) << "shares 0.75 and 0.25";
  EXPECT_GT(tyhja, 0) << "a chain without tags counts under a blank";
  EXPECT_EQ(l->Names()->Count(), 3);

  TVakriHakija hakija;
  hakija.SetKoulu(S.K);
  TObject kutsuja;
  // Emptied between the report's calculation and the query, so the query does not start from lists
  // cached on the way here.
  S.K->ListCaches()->Clear();
  // The address of kutsuja identifies the caller, and the same address is given to FreeHaku below.
  // The query covers all the days of JJ, the period order the report was given.
  TTyomaaratHaku* q = hakija.AddTyomaaratHaku(&kutsuja, S.K, QStringLiteral("O"), OlioIdxBuf(S.Ope0),
                                               PvmArrayToRaw(S.JJ->KaikkiPaivat()), nullptr, 0);
  // The teacher's realised total is in minutes, so the report's sum is converted before comparing.
  // It is read while the query is still held.
  EXPECT_EQ(S.Ope0->Tuntimaara()->Toteutunut()->Yhteensa(), TuntimaaraMinuutit(yht->Yhteensa()));
  hakija.FreeHaku(&kutsuja, q);
  r->Close();
}

TEST_F(VakriPrintLaskutunnisteetTest, PerTagTableRowsSharesAndTotals) {
  TagKoulu S;
  auto* r = Rakenna<TVakriLaskuTunnisteTuloste>(S, {S.Ope0}, [](TVakriLaskuTunnisteTuloste& x) {
    x.SetVarjosta(true);
    x.FTulostaKontakti = true;
  });
  TTulostusGrid* g = r->MainGrid();
  EXPECT_EQ(g->ColCount(), 13);
  EXPECT_EQ(Rivi(g, 0), (QStringList{"KP", "Tun1", "Tun2", "Tun3", "Tilinro", "Yhteensä", "Opetustyö", "Muu työ", "Vvt",
                                     "%", "Tuntimäärä"}));
  // Blank first, then A and B; their shares add to the whole.
  EXPECT_EQ(Teksti(g, 1, 0).trimmed(), QString());
  EXPECT_EQ(Teksti(g, 2, 0), QStringLiteral("A"));
  EXPECT_EQ(Teksti(g, 3, 0), QStringLiteral("B"));
  // Even counts from zero over the tag rows: grid row 1 is tag row 0 and shaded, grid row 2 is tag
  // row 1 and plain.
  EXPECT_EQ(g->FindCell(1, 5, 0)->BackColor(), 0xFFEBCC) << "even rows shaded";
  EXPECT_NE(g->FindCell(2, 5, 0)->BackColor(), 0xFFEBCC);
  EXPECT_TRUE(Teksti(g, 2, 9).endsWith(QLatin1Char('%')));
  // Header at 0 and three tag rows at 1 to 3 put the total at 4.
  EXPECT_EQ(Teksti(g, 4, 0), QStringLiteral("Yhteensä"));
  // The label covers KP, Tun1 to Tun3 and Tilinro, so the figures still begin at column 5.
  EXPECT_EQ(g->FindCell(4, 0, 0)->Colspan(), 5);
  // Percentages here are expected with a decimal comma, while the per-period table below is
  // expected with a point.
  EXPECT_EQ(Teksti(g, 4, 9), QStringLiteral("100,00%"));
  EXPECT_TRUE(g->FindCell(4, 5, 0)->Bold());
  EXPECT_EQ(g->FindCell(4, 5, 0)->BorderBits(), 1);
  EXPECT_EQ(Teksti(g, 4, 5), Min(r->Yhteensa()->Yhteensa()));
  r->Close();
}

TEST_F(VakriPrintLaskutunnisteetTest, PerPeriodColumnsAndTheUnperiodisedHours) {
  TagKoulu S;
  // A third chain without a period joins the two from the constructor, so there are minutes that
  // belong to neither period.
  S.Palkki(S.Ryhmat[3], 1, nullptr, {S.Ope0});
  // Ensimmaiselle puts unperiodised minutes into the first period, VainJaksottamaton picks them as
  // the only thing to print, and Otsikot is the header row that should follow.
  struct Tapaus {
    const char* Nimi;
    bool Ensimmaiselle;
    bool VainJaksottamaton;
    QStringList Otsikot;
  } tapaukset[] = {
      {"into the first period", true, false, {"Yhteensä", "1", "2"}},
      {"a column of its own", false, false, {"Yhteensä", "Jaksottamatta", "1", "2"}},
      {"unperiodised alone keeps its column", true, true, {"Jaksottamatta"}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    auto* r = Rakenna<TVakriLaskuTunnistePerJaksoTuloste>(S, {S.Ope0}, [&t](TVakriLaskuTunnistePerJaksoTuloste& x) {
      x.FJaksottamattomatJaksolle = t.Ensimmaiselle;
      // A null entry in the list of chosen periods stands for the unperiodised lessons. As the
      // only entry it leaves one column, even with the first-period option on.
      if (t.VainJaksottamaton) x.TulJaksot()->Add(nullptr);
    });
    TTulostusGrid* g = r->MainGrid();
    QStringList otsikot;
    // Five tag columns come first, then pairs of amount and percentage. In the second case the
    // headers sit at 5, 7, 9 and 11, so a step of two visits just the amounts.
    for (int c = 5; c < g->ColCount(); c += 2)
      if (!Teksti(g, 0, c).isEmpty()) otsikot << Teksti(g, 0, c);
    EXPECT_EQ(otsikot, t.Otsikot);
    const int yht = EtsiRivi(g, QStringLiteral("Yhteensä"));
    ASSERT_GT(yht, 0);
    // Column 6 is the percentage of whichever amount comes first: the total in two cases, the
    // unperiodised column in the third.
    EXPECT_EQ(Teksti(g, yht, 6), QStringLiteral("100.00%"));
    EXPECT_NE(Teksti(g, yht, 5), Min(0)) << "the unperiodised minutes land somewhere";
    r->Close();
  }
}

// Beside the periods, the unperiodised column holds only the lesson
// without a period; the total is every lesson once.
TEST_F(VakriPrintLaskutunnisteetTest, APeriodsLessonIsNotInTheUnperiodisedColumn) {
  TagKoulu S;
  TPalkki* vapaa = S.Palkki(S.Ryhmat[3], 1, nullptr, {S.Ope0});
  // Works out the expected minutes from the model, not from the report: the chain's minutes first,
  // then the teacher's part of them.
  auto minuutit = [&S](TPalkki* b) {
    return S.Ope0->LaskePalkinTyomaara(b, S.K->LaskePalkinTyomaaraMinuutit(b, false, b->Jakso(), false), tmmKaikki,
                                       false);
  };
  const double jaksottamatta = minuutit(vapaa);
  const double j1 = minuutit(S.Jaettu), j2 = minuutit(S.Tyhja);
  // The three amounts must be positive, or a column that printed zero for everything could pass.
  ASSERT_GT(jaksottamatta, 0);
  ASSERT_GT(j1, 0);
  ASSERT_GT(j2, 0);
  auto* r = Rakenna<TVakriLaskuTunnistePerJaksoTuloste>(
      S, {S.Ope0}, [](TVakriLaskuTunnistePerJaksoTuloste& x) { x.FJaksottamattomatJaksolle = false; });
  TTulostusGrid* g = r->MainGrid();
  // Fixes the layout that the checks below index: total at 5, unperiodised at 7, J1 at 9 and J2 at
  // 11.
  ASSERT_EQ(Teksti(g, 0, 7), QStringLiteral("Jaksottamatta"));
  const int yht = EtsiRivi(g, QStringLiteral("Yhteensä"));
  ASSERT_GT(yht, 0);
  EXPECT_EQ(Teksti(g, yht, 7), Min(jaksottamatta));
  EXPECT_EQ(Teksti(g, yht, 9), Min(j1));
  EXPECT_EQ(Teksti(g, yht, 11), Min(j2));
  // A lesson counted both in its period and as unperiodised would make this total too large.
  EXPECT_EQ(Teksti(g, yht, 5), Min(jaksottamatta + j1 + j2));
  r->Close();
}

TEST_F(VakriPrintLaskutunnisteetTest, TeacherSummaryBlocksTargetsAndSeparators) {
  TagKoulu S;
  auto* ope1 = static_cast<TOpettaja*>(S.Ope[1]);
  // OPE1 has no chains, so this target alone is what brings it into the summary. OPE2 has neither
  // and should vanish.
  ope1->Tuntimaara()->TavoiteSellaan()->SetYhteensa(600);
  auto* r = Rakenna<TVakriLaskutunnisteKoosteTuloste>(S, {S.Ope0, S.Ope[2], ope1},
                                                       [](TVakriLaskutunnisteKoosteTuloste& x) { x.SetVarjosta(true); });
  TTulostusGrid* g = r->MainGrid();
  EXPECT_EQ(g->ColCount(), 14);
  EXPECT_EQ(Rivi(g, 0).mid(0, 6), (QStringList{"Opettaja", "KP", "Tun1", "Tun2", "Tun3", "Tilinro"}));
  EXPECT_EQ(EtsiRivi(g, QStringLiteral("OPE2")), -1) << "no chains, no target: left out";
  const int b0 = EtsiRivi(g, QStringLiteral("OPE0"));
  const int b1 = EtsiRivi(g, QStringLiteral("OPE1"));
  ASSERT_GT(b0, 0);
  ASSERT_GT(b1, b0);
  EXPECT_EQ(g->FindCell(b0 + 1, 6, 0)->BackColor(), 0xFFEBCC) << "the first printed block shaded";
  // The second block: a zero total, the obligation and its difference.
  const int yht = b1 + 1;
  EXPECT_EQ(Teksti(g, yht, 1), QStringLiteral("Yhteensä"));
  EXPECT_EQ(Teksti(g, yht, 6), Min(0));
  // OPE2 is skipped and must not use up a shading turn: OPE0 is the first printed block, OPE1 the
  // second.
  EXPECT_NE(g->FindCell(yht, 6, 0)->BackColor(), 0xFFEBCC) << "shading alternates over printed blocks";
  EXPECT_EQ(Teksti(g, yht + 1, 1), QStringLiteral("Opetusvelvollisuus"));
  EXPECT_EQ(Teksti(g, yht + 1, 6), Min(600));
  EXPECT_EQ(Teksti(g, yht + 2, 1), QStringLiteral("Vaje/ylitys"));
  // Realised minus target: 0 - 600 = -600, so a shortfall is negative.
  EXPECT_EQ(Teksti(g, yht + 2, 6), Min(-600));
  // A separator with a page-break suggestion between blocks, none after.
  EXPECT_TRUE(g->FindRow(b1 - 1)->SuggestPageBreak() || g->FindCell(b1 - 1, 0, 0)->SuggestPageBreak());
  EXPECT_EQ(g->FindRow(b1 - 1)->Height(), 600);
  // After the total at yht come the obligation, the difference and one empty row, so the last
  // index is yht + 3.
  EXPECT_EQ(g->RowCount(), yht + 4) << "an empty row closes the last block";
  EXPECT_EQ(r->Taulu()->FooterGrid()->RowCount(), 0) << "no footer";
  r->Close();
}

TEST_F(VakriPrintLaskutunnisteetTest, ResourceSummaryBlocks) {
  TagKoulu S;
  // Room 0 is attached to both chains of the school, while room 1 has none of them.
  auto* r = Rakenna<TVakriHneLaskutunnisteKoosteTuloste>(S, {S.Huone[0], S.Huone[1]});
  TTulostusGrid* g = r->MainGrid();
  EXPECT_EQ(g->ColCount(), 9);
  EXPECT_EQ(Rivi(g, 0), (QStringList{"Opetustila", "KP", "Tun1", "Tun2", "Tun3", "Tilinro", "Yhteensä", "Vvt", "%"}));
  EXPECT_EQ(Teksti(g, 1, 0), QStringLiteral("H0"));
  EXPECT_EQ(EtsiRivi(g, QStringLiteral("H1")), -1) << "a resource without hours is left out";
  const int yht = EtsiRivi(g, QStringLiteral("Yhteensä"));
  // Header at 0, title at 1, then blank, A and B at 2 to 4, which puts the total at 5.
  ASSERT_EQ(yht, 5) << "title, three tag rows";
  EXPECT_EQ(Teksti(g, yht, 8), QStringLiteral("100,00%"));
  EXPECT_TRUE(g->FindCell(yht, 6, 0)->Bold());
  r->Close();
}

}  // namespace

namespace {

// The caller's objects go into the report's own list in the report's order,
// whatever order the caller had them in; nil clears the list.
TEST(VakriPrintLaskutunnisteetValitut, HandedOverObjectsAreSortedInTheReportsOrder) {
  TagKoulu S;
  TVakriLaskutunnisteetTuloste r;
  r.SetKoulu(S.K);
  TSafeTList kutsujan;
  // Filled from the last teacher to the first, so keeping the caller's order would be noticed.
  for (int i = static_cast<int>(S.Ope.size()) - 1; i >= 0; --i) kutsujan.Add(S.Ope[static_cast<size_t>(i)]);
  // With fewer than two objects the pairwise loop would check nothing.
  ASSERT_GE(kutsujan.Count(), 2);
  r.AsetaValitutOliot(&kutsujan);
  ASSERT_EQ(r.ValitutOliot()->Count(), kutsujan.Count());
  // Comparing neighbours is enough to prove the whole order; equal neighbours are allowed.
  for (int i = 1; i < r.ValitutOliot()->Count(); ++i)
    EXPECT_LE(r.VertaaOlioita(static_cast<TVakriBaseClass*>(r.ValitutOliot()->Items(i - 1)),
                              static_cast<TVakriBaseClass*>(r.ValitutOliot()->Items(i))),
              0)
        << i;
  // Sorting the caller's list in place as well would make both first items the same, and this
  // would fail.
  EXPECT_NE(r.ValitutOliot()->Items(0), kutsujan.Items(0)) << "the caller's order was the reverse";
  r.AsetaValitutOliot(nullptr);
  EXPECT_EQ(r.ValitutOliot()->Count(), 0);
}

}  // namespace
