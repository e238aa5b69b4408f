/*
 * Checks the teacher's work plan and its by-period variant, from single grid cells up to a
 * rendered page. The first fixture needs no dialog: TyoKoulu supplies a small school, Rakenna runs
 * the report's page steps in order, and the tests read the main, header and footer grids. Expected
 * lesson amounts are asked from the school's own bar computation and not written as fixed numbers.
 * The demo fixture derives from the first one and goes through Tulosta, where a script answers the
 * print dialog, and ends in a preview image or a PDF. The global printer is made once per suite,
 * and the demo tests share one school.
 */
#include "vakri/listreports/VakriPrintTyosuunnitelma.h"
#include "vakri/listreports/VakriPrintJaksoTyosuunnitelma.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>
#include <memory>
#include <vector>

#include "controls/enhctrls.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusPrint.h"
#include "print/TulostusSynPdf.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "support/FakeVakriDemoKoulu.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaTyomaarat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/reports/VakriPrintSummat.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriKantaExport.h"
#include "vakri/reports/EsikatseluKuva.h"
#include "support/GlobalPrinterScope.h"
#include <optional>

namespace {

// The teacher's year in the small school: teaching, other work, a relief
// and lessons that accrue no workload, each in a period of its own system.
struct TyoKoulu : KetjuKoulu {
  // Hides the base's list of the same name, so the other teachers are reached as
  // S.KetjuKoulu::Ope[1] and so on.
  TOpettaja* Ope = nullptr;
  TKurssiTyyppi* Huojennus = nullptr;
  // Lessons of this type take up time but accrue no workload, because both of its work
  // coefficients are empty.
  TKurssiTyyppi* EiTyota = nullptr;
  // A group without a course. Its kind, MuuTehtava, is what puts its hours under other work
  // instead of teaching.
  TRyhma* Muu = nullptr;

  TyoKoulu() {
    K->SetDefaultJaksoJarj(JJ);
    Ope = static_cast<TOpettaja*>(KetjuKoulu::Ope[0]);
    Huojennus = K->CreateKurssityyppi(QStringLiteral("Huojennus"));
    Huojennus->SetLasketaanHuojennuksiin(true);
    EiTyota = K->CreateKurssityyppi(QStringLiteral("Kerho"));
    EiTyota->SetOheisTyoKerroin(MurtoEmpty());
    EiTyota->SetOpetusTyoKerroin(MurtoEmpty());
    Muu = K->CreateRyhma(vakrityyppi::MuuTehtava, nullptr, QStringLiteral("Kokoukset"), QString());
    K->HandleChanges();
  }
  // A null Kenelle means the fixture's own teacher; a null Jakso makes the bar unperiodised. A
  // course type that should affect the bar is set before this call in the tests.
  TPalkki* Palkki(TRyhma* Ryhma, int Vvt, TJakso* Jakso, TResurssi* Kenelle) {
    TPalkki* p = Ketju({Ryhma}, SkMurto(Vvt), Jakso);
    p->AddResurssi(Kenelle ? Kenelle : Ope);
    K->HandleChanges();
    return p;
  }
  // The expected amount of a bar in period j, as whole minutes. It reflects the course types in
  // force at the time of the call.
  int Minuutit(TPalkki* p, TJakso* j) { return TuntimaaraMinuutit(K->LaskePalkinTyomaaraMinuutit(p, true, j, false)); }
};

class VakriPrintTyosuunnitelmaTest : public ::testing::Test {
 protected:
  // One printer for the suite.
  static inline std::optional<testsupport::TGlobalPrinterScope> FTulostin;
  static void SetUpTestSuite() { FTulostin.emplace(); }
  static void TearDownTestSuite() { FTulostin.reset(); }
  void SetUp() override {
    // Choices stored by an earlier test would otherwise act as defaults in the next one.
    UnohdaTulosteValinnat();
    FA4 = std::make_unique<TSynPdfTulostaja>();
    TVirtualPrinter& a4 = *FA4->PdfPrinter();
    // Lengths are given in hundredths of a millimetre: 21000 by 29700 is 210 by 297 mm, an A4
    // page.
    a4.SetPageWidth(a4.Convertmm2PrtPix(21000));
    a4.SetPageHeight(a4.Convertmm2PrtPix(29700));
  }
  // One teacher's page built as the page loop builds it.
  template <class R = TVakriTyosuunnitelmaTuloste>
  R* Rakenna(TVakriKoulu* Koulu, TVakriBaseClass* Opettaja, const std::function<void(R&)>& Aseta = {}) {
    auto* r = new R();
    r->SetKoulu(Koulu);
    r->LuoTulostusTaulu();
    // The table prints to the fixture's PDF printer, which FA4 owns; the report therefore has to
    // be closed before the fixture goes.
    r->Taulu()->SetVPrinter(FA4->PdfPrinter());
    TSafeTList l;
    l.Add(Opettaja);
    r->SetRastitetut(&l);
    r->SetJaksoJarj(Koulu->DefaultJaksoJarjLaskennassa(false));
    // The test's switches are applied after the school, the teacher and the system are set, but
    // before anything is collected, since they decide what gets collected and which columns exist.
    // An empty function leaves the defaults.
    if (Aseta) Aseta(*r);
    r->KeraaTulostettavat();
    // An EXPECT and not an ASSERT, because this function returns a value. One teacher is ticked,
    // so there must be a first page.
    EXPECT_TRUE(r->SeuraavaSivu());
    r->UusiSivu();
    r->LuoOtsikkoGrid();
    r->LuoAlatunnisteGrid();
    r->LuoPaaGrid(TSpecialRules{RelativeFromFooter, LiftFooter});
    // The body is written before the header and the footer, because the summary tables in those
    // print what the body's chains have added up. The caller gets the finished report and closes
    // it.
    r->TulostaRunko();
    r->TulostaYlatunniste();
    r->TulostaAlatunniste();
    return r;
  }
  // A missing grid or cell reads as an empty string, so a test for empty text does not tell an
  // empty cell from one that was never made.
  static QString Teksti(TTulostusGrid* g, int r, int c) {
    TTulostusCell* s = g ? g->FindCell(r, c, 0) : nullptr;
    return s ? s->Text() : QString();
  }
  // Returns the first row whose cell equals the text exactly, trailing spaces included, or -1 when
  // there is none or no grid. A negative Sarake searches all columns.
  static int EtsiRivi(TTulostusGrid* g, const QString& t, int Sarake = -1) {
    for (int r = 0; g && r < g->RowCount(); ++r)
      for (int c = 0; c < g->ColCount(); ++c)
        if ((Sarake < 0 || c == Sarake) && Teksti(g, r, c) == t) return r;
    return -1;
  }
  // Only empty cells at the end are dropped. A subtotal without a label therefore reads as an
  // empty text followed by its amount, and a row without cells as an empty list.
  static QStringList Rivi(TTulostusGrid* g, int r) {
    QStringList l;
    for (int c = 0; c < g->ColCount(); ++c) l << Teksti(g, r, c);
    while (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
    return l;
  }
  // The main grid's form of an amount. The footer tables are compared with the other form, made
  // with true.
  static QString Min(int m) { return MinuutitToStr(m, false); }

  std::unique_ptr<TSynPdfTulostaja> FA4;
  TInteractionScript script;
};

TEST_F(VakriPrintTyosuunnitelmaTest, SectionsLinesAndTotalsAgreeWithTheWorkloadQuery) {
  TyoKoulu S;
  TPalkki* opetus = S.Palkki(S.Ryhmat[0], 2, S.J1, nullptr);
  TPalkki* muu = S.Palkki(S.Muu, 1, S.J2, nullptr);
  // The type is set on the course before its bar is made. Kurssit[1] is the course of Ryhmat[1],
  // whose row would be named KU1.1.
  S.Kurssit[1]->SetKurssiTyyppi(S.Huojennus);
  TPalkki* huojennus = S.Palkki(S.Ryhmat[1], 1, S.J1, nullptr);
  S.Kurssit[2]->SetKurssiTyyppi(S.EiTyota);
  // The bar itself is not kept, since it has no workload to compare; only its row, KU2.1, is
  // looked for later.
  S.Palkki(S.Ryhmat[2], 1, S.J2, nullptr);
  const int o = S.Minuutit(opetus, S.J1), m = S.Minuutit(muu, S.J2), h = S.Minuutit(huojennus, S.J1);
  ASSERT_GT(o, 0);
  ASSERT_GT(m, 0);

  // The same school is printed twice. Only the section of hours without workload may differ; the
  // rows above it and the totals must not.
  for (bool eiTyota : {false, true}) {
    SCOPED_TRACE(eiTyota ? "with the hours without workload" : "without them");
    auto* r = Rakenna(S.K, S.Ope, std::function<void(TVakriTyosuunnitelmaTuloste&)>(
                                      [eiTyota](TVakriTyosuunnitelmaTuloste& x) { x.SetTulostaVaikkaEiTyomaaraa(eiTyota); }));
    TTulostusGrid* g = r->MainGrid();
    EXPECT_EQ(g->ColCount(), 16);
    EXPECT_EQ(Rivi(g, 0), (QStringList{"Ryhmä", "Opetustyö", "Muu työ"}));
    EXPECT_EQ(Rivi(g, 1), (QStringList{"KU0.1", Min(o)}));
    // Teaching subtotal, then the other tasks under their own title.
    EXPECT_EQ(Rivi(g, 2), (QStringList{"", Min(o)}));
    EXPECT_EQ(Teksti(g, 3, 0), QStringLiteral("Muut tehtävät"));
    EXPECT_EQ(Teksti(g, 4, 0), QStringLiteral("Kokoukset"));
    const int muuSolu = Teksti(g, 4, 1).isEmpty() ? 2 : 1;
    const int total = EtsiRivi(g, QStringLiteral("Yhteensä"), 0);
    // Row 0 holds the headings, 1 the teaching row, 2 its subtotal, 3 the title of the other
    // tasks, 4 Kokoukset and 5 their subtotal, so the total lands on row 6.
    ASSERT_EQ(total, 6);
    EXPECT_EQ(g->FindRow(total)->Height(), 700);
    EXPECT_TRUE(g->FindCell(total, 0, 0)->Bold());
    EXPECT_EQ(g->FindCell(total, 0, 0)->BorderBits(), 1);
    // The printed total is compared with the amounts the report added up while writing the body,
    // so a row that is shown but not counted, or the reverse, is noticed.
    const TTuntimaaraJako* y = r->Yhteensa();
    EXPECT_EQ(Teksti(g, total, 1), Min(y->Opetus()));
    EXPECT_EQ(Teksti(g, total, 2), Min(y->MuuTyo()));
    EXPECT_GT(y->Yhteensa(), 0);
    (void)muuSolu;
    EXPECT_EQ(EtsiRivi(g, QStringLiteral("KU1.1")), -1) << "a relief chain is never a row";
    // The relief has no row, yet its minutes must still reach the separate relief total.
    EXPECT_EQ(r->Huojennukset()->Yhteensa() > 0, h > 0);
    // When the section is left out EtsiRivi gives -1, which is neither 7 nor above it, so both
    // comparisons are false as expected. When it is printed, its title is on row 7, straight after
    // the total, and KU2.1 comes below it.
    EXPECT_EQ(EtsiRivi(g, QStringLiteral("Muut tunnit")) == total + 1, eiTyota) << "no empty row after the total";
    EXPECT_EQ(EtsiRivi(g, QStringLiteral("KU2.1")) > total + 1, eiTyota);

    // The same teacher and periods through the workload query.
    TVakriHakija hakija;
    hakija.SetKoulu(S.K);
    // Serves only as the caller's identity; FreeHaku has to be given the same address as
    // AddTyomaaratHaku.
    TObject kutsuja;
    // Emptied so that the query does not answer from lists that were cached while the report ran.
    S.K->ListCaches()->Clear();
    // Covers all days of JJ, the periods the report was built for, so that the two amounts are
    // comparable. The results are read from the teacher's own Tuntimaara before the query is
    // freed.
    TTyomaaratHaku* q = hakija.AddTyomaaratHaku(&kutsuja, S.K, QStringLiteral("O"), OlioIdxBuf(S.Ope),
                                                 PvmArrayToRaw(S.JJ->KaikkiPaivat()), nullptr, 0);
    EXPECT_EQ(S.Ope->Tuntimaara()->Toteutunut()->Yhteensa(), y->Yhteensa());
    EXPECT_EQ(S.Ope->Tuntimaara()->Toteutunut()->MuuTyo(), y->MuuTyo());
    EXPECT_EQ(S.Ope->Tuntimaara()->Huojennus()->Yhteensa(), r->Huojennukset()->Yhteensa());
    hakija.FreeHaku(&kutsuja, q);
    r->Close();
  }
}

// While the school has no period system to count in, a report with a
// teacher keeps the workload query it holds rather than giving it up.
TEST_F(VakriPrintTyosuunnitelmaTest, HeldWorkloadQueryStaysWhileNoPeriodSystemCounts) {
  TyoKoulu S;
  S.Palkki(S.Ryhmat[0], 2, S.J1, nullptr);
  TVakriHakija hakija;
  hakija.SetKoulu(S.K);
  // The global points at a local object, so it is set back to null at the end of the test, before
  // hakija goes out of scope.
  SetVakriHakija(&hakija);
  auto* r = new TVakriTyosuunnitelmaTuloste();
  r->SetKoulu(S.K);
  TSafeTList ope;
  ope.Add(S.Ope);
  r->PaivitaTyomaaratHaku(&ope);
  TTyomaaratHaku* q = r->TyomaaratHaku();
  ASSERT_NE(q, nullptr);
  TSafeTList* jjt = S.K->JaksoJarjestelmat();
  std::vector<void*> talteen;
  // The systems are taken out of the school's list but kept in talteen. Index 0 is removed each
  // time because the list shrinks, which also saves them in their original order.
  while (jjt->Count() > 0) {
    talteen.push_back(jjt->Items(0));
    jjt->Delete(0);
  }
  // Emptying the list is not enough, as the default is held separately. The next line confirms
  // that no system is left to count in.
  S.K->SetDefaultJaksoJarj(nullptr);
  EXPECT_EQ(S.K->DefaultJaksoJarjLaskennassa(false), nullptr);
  // Both entries are cast to one pointer type because a braced list of a pointer and a bare
  // nullptr has no common type to deduce.
  for (const TSafeTList* oliot : {static_cast<const TSafeTList*>(&ope), static_cast<const TSafeTList*>(nullptr)}) {
    SCOPED_TRACE(oliot ? "the teacher given" : "only the kind letter");
    r->PaivitaTyomaaratHaku(oliot);
    // Must be the very same query: a new one in its place would also be non-null, but the held one
    // would have been given up.
    EXPECT_EQ(r->TyomaaratHaku(), q);
  }
  // The systems go back before the school is destroyed, so that it is torn down with its list
  // complete.
  for (void* jj : talteen) jjt->Add(jj);
  S.K->SetDefaultJaksoJarj(S.JJ);
  // Closed while the query object is still alive and installed, because the report holds a query
  // that came from it.
  r->Close();
  SetVakriHakija(nullptr);
}

TEST_F(VakriPrintTyosuunnitelmaTest, OnlyOtherTasksAndOnlyHoursWithoutWorkload) {
  TyoKoulu S;
  // The qualified name reaches the base's teacher list, which TyoKoulu hides with its own member.
  TResurssi* toinen = S.KetjuKoulu::Ope[1];
  S.Palkki(S.Muu, 1, S.J2, toinen);
  {
    auto* r = Rakenna(S.K, toinen);
    TTulostusGrid* g = r->MainGrid();
    EXPECT_EQ(Teksti(g, 0, 0), QStringLiteral("Muut tehtävät")) << "the group title names the section";
    EXPECT_EQ(Teksti(g, 1, 0), QStringLiteral("Kokoukset"));
    // The other-task subtotal and the total print the same amounts.
    EXPECT_EQ(Rivi(g, 2).mid(1), Rivi(g, 3).mid(1));
    EXPECT_EQ(Teksti(g, 3, 0), QStringLiteral("Yhteensä"));
    r->Close();
  }
  TResurssi* kolmas = S.KetjuKoulu::Ope[2];
  // The third teacher has nothing but lessons without workload, and these are printed only because
  // the switch below is on.
  S.Kurssit[2]->SetKurssiTyyppi(S.EiTyota);
  S.Palkki(S.Ryhmat[2], 1, S.J2, kolmas);
  auto* r = Rakenna(S.K, kolmas, std::function<void(TVakriTyosuunnitelmaTuloste&)>(
                                     [](TVakriTyosuunnitelmaTuloste& x) { x.SetTulostaVaikkaEiTyomaaraa(true); }));
  TTulostusGrid* g = r->MainGrid();
  EXPECT_EQ(Teksti(g, 0, 0), QStringLiteral("Ryhmä"));
  // Row 0 keeps the usual headings although no counted row follows. The spacer comes next, then
  // the section title on row 2 and the lesson on row 3.
  EXPECT_EQ(g->FindRow(1)->Height(), 500) << "an empty row before the title";
  EXPECT_EQ(Teksti(g, 2, 0), QStringLiteral("Muut tunnit"));
  EXPECT_EQ(Teksti(g, 3, 0), QStringLiteral("KU2.1"));
  EXPECT_EQ(EtsiRivi(g, QStringLiteral("Yhteensä")), -1) << "nothing to total";
  r->Close();
}

TEST_F(VakriPrintTyosuunnitelmaTest, EqualRowsMergeAndStillFeedBothChains) {
  TyoKoulu S;
  TKurssiTyyppi* lukio = S.K->CreateKurssityyppi(QStringLiteral("Lukio"));
  S.Kurssit[0]->SetKurssiTyyppi(lukio);
  // A second group of the same course under the same name.
  TRyhma* sama = S.K->CreateRyhma(vakrityyppi::Ryhma, S.Kurssit[0], QStringLiteral("KU0.1"), QString());
  TPalkki* a = S.Palkki(S.Ryhmat[0], 2, S.J1, nullptr);
  TPalkki* b = S.Palkki(sama, 1, S.J1, nullptr);
  const int ma = S.Minuutit(a, S.J1), mb = S.Minuutit(b, S.J1);
  auto* r = Rakenna(S.K, S.Ope, std::function<void(TVakriTyosuunnitelmaTuloste&)>([](TVakriTyosuunnitelmaTuloste& x) {
                      x.FYhtVetoKT = true;
                      x.SetTulostaLukuvuosiSuunnitelma(false);
                    }));
  TTulostusGrid* g = r->MainGrid();
  // The two bars of 2 and 1 have different amounts, so neither ma nor mb alone could pass for the
  // sum.
  EXPECT_EQ(Rivi(g, 1), (QStringList{"KU0.1", Min(ma + mb)})) << "one row with the summed amounts";
  EXPECT_EQ(Teksti(g, 2, 0), QStringLiteral("Yhteensä"));
  // The course-type table in the footer got both chains.
  TTulostusGrid* f = r->Taulu()->FooterGrid();
  const int otsikko = EtsiRivi(f, QStringLiteral("Tunnit kurssityypeittäin"), 0);
  ASSERT_GE(otsikko, 0);
  EXPECT_EQ(Teksti(f, otsikko + 1, 0).trimmed(), QStringLiteral("Lukio"));
  // Merging concerns the printed rows only. If the second chain were dropped together with its
  // row, this amount would be ma alone.
  EXPECT_EQ(Teksti(f, otsikko + 1, 1).trimmed(), MinuutitToStr(ma + mb, true));
  r->Close();
}

TEST_F(VakriPrintTyosuunnitelmaTest, ColumnsFollowTheSwitches) {
  TyoKoulu S;
  TKurssiTyyppi* lukio = S.K->CreateKurssityyppi(QStringLiteral("Lukio"));
  // Gives the course type column a type to show for the lesson in the second case.
  S.Kurssit[0]->SetKurssiTyyppi(lukio);
  S.Palkki(S.Ryhmat[0], 2, S.J1, nullptr);
  using F = std::function<void(TVakriTyosuunnitelmaTuloste&)>;
  const struct {
    const char* Nimi;
    F Aseta;
    QStringList Otsikot;
  } tapaukset[] = {
      {"defaults", {}, {"Ryhmä", "Opetustyö", "Muu työ"}},
      {"duration, classes, sizes and course types",
       [](TVakriTyosuunnitelmaTuloste& x) { x.FTulostaOv = x.FTulostaLk = x.FTulostaRyhmaKoot = x.FTulostaKT = true; },
       {"Ryhmä", "Kesto", "Luokat", "Koko", "Kurssityyppi", "Opetustyö", "Muu työ"}},
      {"the three amounts",
       [](TVakriTyosuunnitelmaTuloste& x) { x.FTulostaJaksotettu = x.FTulostaSijoitettu = x.FTulostaKontakti = true; },
       {"Ryhmä", "Opetustyö", "Muu työ", "Jaksotettu", "Sijoitettu", "Tuntimäärä"}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    auto* r = Rakenna(S.K, S.Ope, t.Aseta);
    EXPECT_EQ(Rivi(r->MainGrid(), 0), t.Otsikot);
    // The count stays at 16 whichever columns are shown. The chosen ones move together at the left
    // and the rest of the grid has no headings.
    EXPECT_EQ(r->MainGrid()->ColCount(), 16);
    r->Close();
  }
}

// The planned-hours table: obligation rows, the shares and the cells that
// have no value.
TEST_F(VakriPrintTyosuunnitelmaTest, PlannedHoursAgainstTheObligation) {
  TyoKoulu S;
  TPalkki* a = S.Palkki(S.Ryhmat[0], 2, S.J1, nullptr);
  S.Kurssit[1]->SetKurssiTyyppi(S.Huojennus);
  TPalkki* h = S.Palkki(S.Ryhmat[1], 1, S.J1, nullptr);
  // Only ma is planned teaching. mh is the relief, which is taken off the target before the share
  // is computed.
  const int ma = S.Minuutit(a, S.J1), mh = S.Minuutit(h, S.J1);
  ASSERT_GT(mh, 0);
  // Nothing is placed: the placed row follows the planned one, the
  // periodised one (equal to the planned) stays out.
  struct Tapaus {
    const char* Nimi;
    // In minutes. 4 * ma leaves an obligation after the relief, mh is used up by it exactly, and 0
    // means the teacher has no target.
    int Tavoite;
    // The value 2 is the case without teaching duty: the target rows are printed but the shortfall
    // row is not.
    int Tyosuhde;
    QStringList Rivit;
  } tapaukset[] = {
      {"target above the reliefs", 4 * ma, 0,
       {"Opetusvelvollisuus", "Vuotuinen opetusvelvollisuus", "Suunniteltu", "- Sijoitettu", "Vaje/ylitys"}},
      {"not under teaching duty", 4 * ma, 2, {"Opetusvelvollisuus", "Vuotuinen opetusvelvollisuus", "Suunniteltu", "- Sijoitettu"}},
      {"reliefs reach the target", mh, 0, {"Opetusvelvollisuus", "Suunniteltu", "- Sijoitettu"}},
      {"no target", 0, 0, {"Suunniteltu", "- Sijoitettu"}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    S.Ope->SetKokonaisTyoaika(t.Tavoite);
    S.Ope->SetTyosuhde(t.Tyosuhde);
    // The teacher is shared by the cases, so the target kept from the previous one is cleared and
    // the new working time takes effect.
    S.Ope->Tuntimaara()->TavoiteSellaan()->Clear();
    auto* r = Rakenna(S.K, S.Ope);
    TTulostusGrid* f = r->Taulu()->FooterGrid();
    const int otsikko = EtsiRivi(f, QStringLiteral("Lukuvuoden suunnitellut tunnit"), 0);
    ASSERT_GE(otsikko, 0);
    EXPECT_LT(EtsiRivi(f, QStringLiteral("Lukuvuoden huojennukset"), 0), otsikko) << "the reliefs come first";
    QStringList rivit;
    // The table ends at the first row whose first cell is blank, so the names gathered are those
    // of this table only.
    for (int i = otsikko + 1; i < f->RowCount() && !Teksti(f, i, 0).trimmed().isEmpty(); ++i)
      rivit << Teksti(f, i, 0).trimmed();
    EXPECT_EQ(rivit, t.Rivit);
    EXPECT_EQ(Teksti(f, otsikko, 5).trimmed(), t.Tavoite > 0 ? QStringLiteral("%") : QString());
    // The planned row moves with the rows printed above it. In the first case it is third in the
    // list, index 2, which puts it at otsikko + 3.
    const int suunniteltu = otsikko + 1 + static_cast<int>(t.Rivit.indexOf(QStringLiteral("Suunniteltu")));
    EXPECT_EQ(Teksti(f, suunniteltu, 1).trimmed(), MinuutitToStr(ma, true));
    // The share is taken of the target less the reliefs. If ma were 80 and mh 40, the target would
    // be 320, the remainder 280 and the share 100 * 80 / 280, or 28,57%.
    const int vahennetty = t.Tavoite - mh;
    if (t.Tavoite > 0 && vahennetty > 0) {
      EXPECT_EQ(Teksti(f, suunniteltu, 5).trimmed(),
                FloatToStrF(100.0 * ma / vahennetty, ffFixed, 7, 2) + QLatin1Char('%'));
    } else if (t.Tavoite > 0) {
      EXPECT_EQ(Teksti(f, suunniteltu, 5), QString()) << "no quotient of a spent obligation";
    }
    r->Close();
  }
}

// The working-time table lists each of the teacher's categories with its
// target, the work-mode columns only when the school follows the modes and
// the unregulated ones only when they have amounts.
TEST_F(VakriPrintTyosuunnitelmaTest, WorkingTimeTableCarriesTheTargetsAndTheFollowedModes) {
  // Nothing done yet: each shortfall is its target with a minus.
  const QStringList perus = {QStringLiteral("Ohjaus"), QStringLiteral("00:00"), QStringLiteral("10:00"),
                             QStringLiteral("-10:00"), QStringLiteral("0,00"), QStringLiteral("0,00%")};
  struct Tapaus {
    const char* Nimi;
    bool Seuranta;
    int Saantelematon;
    // Cells expected after the common six, three for each mode: done, target and difference. The
    // bound target 420 prints as 07:00. The free part is what remains, 600 - 420 = 180 or 03:00;
    // an unregulated target of 60 lowers it to 120, or 02:00, and adds its own three cells with
    // 01:00.
    QStringList Lisat;
  } const tapaukset[] = {
      {"modes not followed", false, 0, {}},
      {"followed, nothing unregulated", true, 0, {"00:00", "07:00", "-07:00", "00:00", "03:00", "-03:00"}},
      {"followed, an unregulated target",
       true,
       60,
       {"00:00", "07:00", "-07:00", "00:00", "02:00", "-02:00", "00:00", "01:00", "-01:00"}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // A new school for each case, since the category and the followed modes are settings of the
    // school and would carry over.
    TyoKoulu S;
    S.K->SetTALaji(QStringLiteral("Opetus"));
    TTALaji* laji = S.K->CreateTALaji(QStringLiteral("Ohjaus"));
    laji->ChangeOpettaja(S.Ope);
    S.K->SetTAMoodiSeurantaKaytossa(t.Seuranta);
    // The new category and its teacher are handled before its targets are set and the report asks
    // for the teacher's categories.
    S.K->HandleChanges();
    laji->Tuntimaara()->TavoiteSellaan()->SetYhteensa(600);
    laji->Tuntimaara()->TavoiteSellaan()->SetSidottu(420);
    laji->Tuntimaara()->TavoiteSellaan()->SetSaantelematon(t.Saantelematon);
    S.Palkki(S.Ryhmat[0], 2, S.J1, nullptr);
    auto* r = Rakenna(S.K, S.Ope, std::function<void(TVakriTyosuunnitelmaTuloste&)>(
                                      [](TVakriTyosuunnitelmaTuloste& x) { x.FYhtVetoTA = true; }));
    TTulostusGrid* f = r->Taulu()->FooterGrid();
    const int otsikko = EtsiRivi(f, QStringLiteral("Työaikalajit"), 0);
    ASSERT_GE(otsikko, 0);
    QStringList sarakkeet;
    for (const QString& s : Rivi(f, otsikko)) sarakkeet << s.trimmed();
    // The column title has a line break inside it, so the search text needs the same two
    // characters between its words.
    EXPECT_EQ(sarakkeet.contains(QStringLiteral("Sidottu\r\nYhteensä")), t.Seuranta);
    // Following the modes is not enough for these columns: the second case follows them, but has
    // no unregulated amount.
    EXPECT_EQ(sarakkeet.contains(QStringLiteral("Sääntelem.\r\nYhteensä")), t.Saantelematon > 0);
    int rivi = -1;
    // The search starts below the table's title and stops at the first hit, so the same name in a
    // later table cannot be picked.
    for (int i = otsikko + 1; i < f->RowCount() && rivi < 0; ++i)
      if (Teksti(f, i, 0).trimmed() == QStringLiteral("Ohjaus")) rivi = i;
    ASSERT_GT(rivi, otsikko);
    QStringList solut;
    for (const QString& s : Rivi(f, rivi)) solut << s.trimmed();
    // Comparing the whole row catches extra cells too: it has 6, 12 or 15 cells in the three
    // cases.
    EXPECT_EQ(solut, perus + t.Lisat);
    r->Close();
  }
}

// The reliefs and the planned hours of the school year print only when the
// chosen periods cover the computation year.
TEST_F(VakriPrintTyosuunnitelmaTest, YearTablesOnlyForPeriodsCoveringTheYear) {
  TyoKoulu S;
  TPalkki* a = S.Palkki(S.Ryhmat[0], 2, S.J1, nullptr);
  S.Kurssit[1]->SetKurssiTyyppi(S.Huojennus);
  S.Palkki(S.Ryhmat[1], 1, S.J1, nullptr);
  // A target well above the relief, so that the planned-hours table has an obligation to show when
  // it is allowed to print.
  S.Ope->SetKokonaisTyoaika(4 * S.Minuutit(a, S.J1));
  S.Ope->Tuntimaara()->TavoiteSellaan()->Clear();
  const struct {
    const char* Nimi;
    std::vector<TJakso*> Jaksot;
    bool Taulut;
  } tapaukset[] = {
      {"the whole year", {S.J1, S.J2}, true},
      {"one period of two", {S.J1}, false},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    auto* r = Rakenna(S.K, S.Ope, std::function<void(TVakriTyosuunnitelmaTuloste&)>([&t](TVakriTyosuunnitelmaTuloste& x) {
                        // The periods are added before the report collects its rows. An empty list
                        // would mean the report's own choice instead.
                        for (TJakso* j : t.Jaksot) x.TulJaksot()->Add(j);
                      }));
    TTulostusGrid* f = r->Taulu()->FooterGrid();
    EXPECT_EQ(EtsiRivi(f, QStringLiteral("Lukuvuoden suunnitellut tunnit"), 0) >= 0, t.Taulut);
    EXPECT_EQ(EtsiRivi(f, QStringLiteral("Lukuvuoden huojennukset"), 0) >= 0, t.Taulut);
    r->Close();
  }
}

TEST_F(VakriPrintTyosuunnitelmaTest, TeachingWeeksWithoutValueLeaveTheWeeklyHoursEmpty) {
  TyoKoulu S;
  // The model falls back to 38 weeks for a teacher without own ones; a
  // wrongly stored negative number is what reaches the quotient.
  S.Ope->SetOpetustyoViikot(MakeMurto(-1, 1, false));
  TPalkki* a = S.Palkki(S.Ryhmat[0], 2, S.J1, nullptr);
  const int ma = S.Minuutit(a, S.J1);
  // Twice the planned minutes, with no reliefs in this school, so the share has to be 50,00%.
  S.Ope->SetKokonaisTyoaika(2 * ma);
  S.Ope->Tuntimaara()->TavoiteSellaan()->Clear();
  auto* r = Rakenna(S.K, S.Ope, std::function<void(TVakriTyosuunnitelmaTuloste&)>([&S](TVakriTyosuunnitelmaTuloste& x) {
                      (void)S;
                      x.FYhtVetoKP = true;
                    }));
  ASSERT_LT(r->OpetusViikot(S.Ope), 0.0);
  TTulostusGrid* f = r->Taulu()->FooterGrid();
  // The two spaces after the word are part of the cell's text, and EtsiRivi compares without
  // trimming.
  const int suunniteltu = EtsiRivi(f, QStringLiteral("Suunniteltu  "), 0);
  ASSERT_GT(suunniteltu, 0);
  EXPECT_EQ(Teksti(f, suunniteltu, 1).trimmed(), MinuutitToStr(ma, true));
  // Column 4 holds the weekly hours and column 5 the share. Only the first divides by the weeks,
  // so the share is still printed.
  EXPECT_EQ(Teksti(f, suunniteltu, 4), QString()) << "no weekly hours without weeks";
  EXPECT_EQ(Teksti(f, suunniteltu, 5).trimmed(), QStringLiteral("50,00%"));
  const int tunnisteet = EtsiRivi(f, QStringLiteral("Tunnit tunnisteittain"), 0);
  ASSERT_GT(tunnisteet, suunniteltu);
  EXPECT_EQ(Teksti(f, tunnisteet, 4).trimmed(), QStringLiteral("Vvt")) << "the title stays";
  EXPECT_EQ(Teksti(f, tunnisteet + 1, 4), QString());
  // The amount in column 1 shows that the row exists and that its weekly hours alone were left
  // out.
  EXPECT_FALSE(Teksti(f, tunnisteet + 1, 1).isEmpty());
  r->Close();
}

TEST_F(VakriPrintTyosuunnitelmaTest, SignatureBlockAndSummariesInTheHeader) {
  TyoKoulu S;
  S.Palkki(S.Ryhmat[0], 2, S.J1, nullptr);
  // With no superior named, the second signature line falls back to the plain word Esimies, which
  // is checked below.
  S.Ope->SetEsimies(QString());
  using F = std::function<void(TVakriTyosuunnitelmaTuloste&)>;
  {
    auto* r = Rakenna(S.K, S.Ope, F([](TVakriTyosuunnitelmaTuloste& x) { x.FTulostaAllekirjoitus = true; }));
    TTulostusGrid* f = r->Taulu()->FooterGrid();
    const int p = EtsiRivi(f, QStringLiteral("Päiväys ja allekirjoitukset"), 0);
    ASSERT_GT(p, 0) << "after the summary tables";
    EXPECT_EQ(f->ColCount(), 18);
    // The signature cell covers columns 1 to 17, everything to the right of the label column.
    EXPECT_EQ(f->FindCell(p + 1, 1, 0)->Colspan(), 17);
    EXPECT_EQ(Teksti(f, p + 2, 1), S.Ope->Caption());
    EXPECT_EQ(Teksti(f, p + 4, 1), QStringLiteral("Esimies"));
    // Rakenna asks for this rule when it creates the main grid, so its absence shows that the
    // signature block takes it away again.
    EXPECT_FALSE(r->MainGrid()->SpecialRules().Contains(LiftFooter));
    r->Close();
  }
  {
    auto* r = Rakenna(S.K, S.Ope, F([](TVakriTyosuunnitelmaTuloste& x) {
                        // With both switches on the summaries move to the header. The signatures
                        // then start on row 1 of the footer, and their cell is no longer spread
                        // over the other columns.
                        x.FTulostaAllekirjoitus = true;
                        x.FAMKMoodi = true;
                      }));
    TTulostusGrid* f = r->Taulu()->FooterGrid();
    EXPECT_EQ(Teksti(f, 1, 0), QStringLiteral("Päiväys ja allekirjoitukset"));
    EXPECT_EQ(f->FindCell(2, 1, 0)->Colspan(), 1);
    // Page 1: the page header, a row of default height, a 600-high row and
    // the summaries; later pages the header alone.
    TTulostusGrid* h = r->Taulu()->HeaderGrid();
    // The grid with the summaries belongs to the first page only and must not be repeated on the
    // middle ones.
    EXPECT_TRUE(h->Pages().Contains(tgFirstPage));
    EXPECT_FALSE(h->Pages().Contains(tgMiddlePage));
    const int tyhja = EtsiRivi(h, QStringLiteral("Lukuvuoden suunnitellut tunnit"), 0);
    ASSERT_GT(tyhja, 2);
    EXPECT_EQ(h->FindRow(tyhja - 1)->Height(), 600);
    // The header is taller when it carries the summaries, so the body has to be placed relative to
    // it.
    EXPECT_TRUE(r->MainGrid()->SpecialRules().Contains(RelativeFromHeader));
    r->Close();
  }
  {
    // Without signatures nothing is left for the footer, as the summaries are in the header.
    auto* r = Rakenna(S.K, S.Ope, F([](TVakriTyosuunnitelmaTuloste& x) { x.FAMKMoodi = true; }));
    EXPECT_EQ(r->Taulu()->FooterGrid()->RowCount(), 0) << "the footer stays empty";
    r->Close();
  }
}

// By period: where the unperiodised hours go, the column pairs or blocks
// and the lines under the rows.
TEST_F(VakriPrintTyosuunnitelmaTest, ByPeriodColumnsAndTheUnperiodisedHours) {
  TyoKoulu S;
  TPalkki* a = S.Palkki(S.Ryhmat[0], 2, S.J1, nullptr);
  TPalkki* e = S.Palkki(S.Ryhmat[1], 1, nullptr, nullptr);
  TPalkki* m = S.Palkki(S.Muu, 1, S.J2, nullptr);
  // The unperiodised bar is asked for with a null period, the same way it was created.
  const int ma = S.Minuutit(a, S.J1), me = TuntimaaraMinuutit(S.K->LaskePalkinTyomaaraMinuutit(e, true, nullptr, false));
  const int mm = S.Minuutit(m, S.J2);
  ASSERT_GT(me, 0);
  using R = TVakriJaksoTyosuunnitelmaTuloste;
  const struct {
    const char* Nimi;
    std::vector<TJakso*> Jaksot;  // empty: the report's own list (no-period entry first)
    // Asks for the unperiodised hours to be folded into a period. This happens only when the null
    // entry is first in the list: in the last case the switch is on, yet the entry keeps its
    // column.
    bool Jaksolle;
    QStringList Otsikot;
    int UnperiodisedColumn;  // period column of the unperiodised hours
  } tapaukset[] = {
      {"no-period entry folded into the first period", {}, true, {"1", "2"}, 0},
      {"no-period entry in a column of its own", {}, false, {"-", "1", "2"}, 0},
      {"no-period entry last keeps its own column", {S.J1, S.J2, nullptr}, true, {"1", "2", "-"}, 2},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    auto* r = Rakenna<R>(S.K, S.Ope, std::function<void(R&)>([&t](R& x) {
                           x.FJaksottamattomatJaksolle = t.Jaksolle;
                           for (TJakso* j : t.Jaksot) x.TulJaksot()->Add(j);
                         }));
    TTulostusGrid* g = r->MainGrid();
    const int n = r->JaksoLkm();
    ASSERT_EQ(n, t.Otsikot.size());
    // Each period has a teaching and an other-work column beside 14 fixed ones: 18 for two periods
    // and 20 for three.
    EXPECT_EQ(g->ColCount(), 2 * n + 14);
    const int F = r->EkaJaksoSarake();
    EXPECT_EQ(F, 1) << "the group column only";
    QStringList otsikot;
    for (int k = 0; k < n; ++k) {
      otsikot << Teksti(g, 0, r->JaksoSarake(k, false));
      // The pairs lie side by side after the group column. For the third period, k = 2, teaching
      // is in column 1 + 4 = 5 and other work in column 6.
      EXPECT_EQ(r->JaksoSarake(k, false), F + 2 * k);
      EXPECT_EQ(Teksti(g, 1, F + 2 * k), QStringLiteral("Opetus"));
      EXPECT_EQ(Teksti(g, 1, F + 2 * k + 1), QStringLiteral("Muu"));
    }
    EXPECT_EQ(otsikot, t.Otsikot);
    const int eRivi = EtsiRivi(g, QStringLiteral("KU1.1"), 0);
    ASSERT_GE(eRivi, 2);
    // The folded hours show up in the column of period 1, while in the other two cases they stay
    // under the heading "-".
    EXPECT_EQ(Teksti(g, eRivi, r->JaksoSarake(t.UnperiodisedColumn, false)), Min(me));
    const int aRivi = EtsiRivi(g, QStringLiteral("KU0.1"), 0);
    const int j1 = t.Otsikot.indexOf(QStringLiteral("1"));
    // Folding moves hours to another column, not to another group's row. KU0.1 therefore shows ma
    // alone even when its column is shared.
    EXPECT_EQ(Teksti(g, aRivi, r->JaksoSarake(j1, false)),
              Min(ma + (j1 == t.UnperiodisedColumn && aRivi == eRivi ? me : 0)));
    // The teaching subtotal is followed by a 500-high row; the total line
    // by its two breakdown rows.
    const int yht = EtsiRivi(g, QStringLiteral("Yhteensä"), 0);
    ASSERT_GT(yht, 0);
    const int mRivi = EtsiRivi(g, QStringLiteral("Kokoukset"), 0);
    // The bar belongs to J2, so its amount must be in the other-work column of that pair.
    EXPECT_EQ(Teksti(g, mRivi, r->JaksoSarake(t.Otsikot.indexOf(QStringLiteral("2")), true)), Min(mm));
    // The row just above Kokoukset is the title of the other tasks, and the spacer is the one
    // above that.
    EXPECT_EQ(g->FindRow(mRivi - 2)->Height(), 500) << "under the teaching subtotal";
    EXPECT_EQ(Teksti(g, yht + 1, r->JaksoSarake(j1, false)), QStringLiteral("1"));
    // The breakdown adds up whole columns, so the folded hours do appear here: ma + me when period
    // 1 took them in, otherwise ma.
    EXPECT_EQ(Teksti(g, yht + 2, r->JaksoSarake(j1, false)), MinuutitToStr(ma + (j1 == t.UnperiodisedColumn ? me : 0), false));
    r->Close();
  }
}

TEST_F(VakriPrintTyosuunnitelmaTest, ByKindBlocksAndASinglePeriod) {
  TyoKoulu S;
  TPalkki* a = S.Palkki(S.Ryhmat[0], 2, S.J1, nullptr);
  TPalkki* m = S.Palkki(S.Muu, 1, S.J2, nullptr);
  const int ma = S.Minuutit(a, S.J1), mm = S.Minuutit(m, S.J2);
  using R = TVakriJaksoTyosuunnitelmaTuloste;
  {
    auto* r = Rakenna<R>(S.K, S.Ope, std::function<void(R&)>([](R& x) {
                           x.SetJarjestaJaksoittain(false);
                           // Keeps the null entry in a column of its own, which with J1 and J2
                           // makes three.
                           x.FJaksottamattomatJaksolle = false;
                         }));
    TTulostusGrid* g = r->MainGrid();
    const int n = r->JaksoLkm();
    ASSERT_EQ(n, 3);
    EXPECT_EQ(r->JaksoSarake(1, false), 2);
    // Teaching fills columns 1 to 3 and other work 4 to 6. Entry 1 is thus in column 2 for
    // teaching and in column 1 + 3 + 1 = 5 for other work.
    EXPECT_EQ(r->JaksoSarake(1, true), 1 + n + 1);
    EXPECT_EQ(Teksti(g, 0, 1), QStringLiteral("Opetustyö"));
    EXPECT_EQ(g->FindCell(0, 1, 0)->Colspan(), n);
    EXPECT_EQ(Teksti(g, 0, 1 + n), QStringLiteral("Muu työ"));
    EXPECT_EQ(Teksti(g, 1, r->JaksoSarake(0, true)), QStringLiteral("-"));
    const int yht = EtsiRivi(g, QStringLiteral("Yhteensä"), 0);
    EXPECT_EQ(Teksti(g, yht + 1, r->JaksoSarake(0, false)), QStringLiteral("Opetustyö"));
    // In this layout the breakdown sums each kind over all the periods, with one amount under the
    // first column of its block.
    EXPECT_EQ(Teksti(g, yht + 2, r->JaksoSarake(0, false)), MinuutitToStr(ma, false));
    EXPECT_EQ(Teksti(g, yht + 2, r->JaksoSarake(0, true)), MinuutitToStr(mm, false));
    r->Close();
  }
  // One period: no breakdown under the total, yet two rows stay reserved.
  auto* r = Rakenna<R>(S.K, S.Ope, std::function<void(R&)>([&S](R& x) {
                         x.SetJarjestaJaksoittain(false);
                         // Choosing J1 leaves out the other-task bar, which is in J2.
                         x.TulJaksot()->Add(S.J1);
                       }));
  TTulostusGrid* g = r->MainGrid();
  EXPECT_EQ(r->JaksoLkm(), 1);
  // The same formula as with more periods: 2 * 1 + 14.
  EXPECT_EQ(g->ColCount(), 16);
  const int yht = EtsiRivi(g, QStringLiteral("Yhteensä"), 0);
  ASSERT_GT(yht, 0);
  EXPECT_EQ(Rivi(g, yht + 1), QStringList());
  EXPECT_EQ(g->RowCount(), yht + 1) << "the reserved rows hold no cells";
  r->Close();
}

// The demo school's work plans, started as the base-data window's print
// menu starts them: the teachers checked, the workload period system.
class VakriPrintTyosuunnitelmaDemoTest : public VakriPrintTyosuunnitelmaTest {
 protected:
  // Hides the base fixture's function of the same name, and the test framework calls only this one
  // for the suite. The global printer therefore has to be created here as well.
  static void SetUpTestSuite() {
    FTulostin.emplace();
    // The school is built once and shared, so the raw pointer is owned by the suite until
    // TearDownTestSuite deletes it.
    FVienti = RakennaFakeVakriKoulu(FakeVakriDemoTiedostonKoko(), QStringLiteral("Demo")).release();
    // The demo periods carry no computed length: give them six weeks each.
    TSafeTList* jjt = Koulu()->JaksoJarjestelmat();
    for (int i = 0; i < jjt->Count(); ++i) {
      auto* jj = static_cast<TJaksoJarj*>(jjt->Items(i));
      for (int k = 0; k < jj->Jaksot()->Count(); ++k) {
        auto* j = static_cast<TJakso*>(jj->Jaksot()->Items(k));
        // Only periods whose length is zero get the six weeks; a length that is already there is
        // kept.
        if (MurtoIsZero(j->LaskennallinenPituus())) j->SetLaskennallinenPituus(MakeMurto(6, 1, false));
      }
    }
  }
  static void TearDownTestSuite() {
    delete FVienti;
    FVienti = nullptr;
    FTulostin.reset();
  }
  static TVakriKoulu* Koulu() { return FVienti->Koulu(); }
  // The teacher whose plan has the most rows.
  TOpettaja* KiireisinOpettaja() {
    TOpettaja* paras = nullptr;
    // Below any row count, so that even an empty plan makes its teacher a candidate.
    int eniten = -1;
    for (int i = 0; i < Koulu()->Opettajat()->Count(); ++i) {
      auto* o = static_cast<TOpettaja*>(Koulu()->Opettajat()->Items(i));
      auto* r = Rakenna(Koulu(), o);
      if (r->MainGrid()->RowCount() > eniten) {
        eniten = r->MainGrid()->RowCount();
        paras = o;
      }
      r->Close();
    }
    return paras;
  }
  // Only prepares the report. The table, the grids and the dialog come later, when the test calls
  // Tulosta.
  TVakriTyosuunnitelmaTuloste* Aloita(TOpettaja* Ope) {
    auto* r = new TVakriTyosuunnitelmaTuloste();
    r->SetKoulu(Koulu());
    r->SetRastitettavat(Ope);
    r->SetJaksoJarj(Koulu()->DefaultJaksoJarjLaskennassa(false));
    return r;
  }
  // Every period of the workload system and the unperiodised hours.
  static void KokoVuosi(TVakriTyosuunnitelmaTuloste& r, TTulostusVakriSivu* s) {
    for (int i = 0; i < s->VakriTulJakso->Count(); ++i) s->VakriTulJakso->SetSelected(i, true);
    // Called by hand so that the selection just made in the list box is passed on to the report.
    r.LueJaksovalinta(nullptr);
  }
  // The rendered files go to the directory named by the environment variable, where they can be
  // looked at afterwards, or else to the temporary directory.
  static QString Hakemisto() {
    return qEnvironmentVariableIsEmpty("SELKAR_RENDER_DIR") ? QDir::tempPath() : qEnvironmentVariable("SELKAR_RENDER_DIR");
  }
  static TCliKantaExport* FVienti;
};
TCliKantaExport* VakriPrintTyosuunnitelmaDemoTest::FVienti = nullptr;

TEST_F(VakriPrintTyosuunnitelmaDemoTest, ToThePreviewWithTheStoredDefaultsAndTheCallersDate) {
  TOpettaja* ope = KiireisinOpettaja();
  ASSERT_NE(ope, nullptr);
  auto* r = Aloita(ope);
  TJakso* eka = static_cast<TJakso*>(r->JaksoJarj()->Jaksot()->Items(0));
  // Three days into the first period, a date that cannot be mistaken for the period's own start.
  const int32_t pvm = eka->JaksoAlkaa() + 3;
  r->SetVoimassaoloPvm(pvm);
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    TTulostusVakriSivu* s = VakriTulostusSivu(&f);
    // No stored positions: tags, sizes, classes and the hours without
    // workload on, the summaries as their print boxes, the rest off.
    const struct {
      const char* Nimi;
      bool Paalla;
    } oletukset[] = {{"VakriTuntimaarat_Tunnisteet", true},  {"VakriTuntimaarat_Koko", true},
                     {"VakriTuntimaarat_Luokat", true},      {"VakriTuntimaarat_EiTyomaaraa", true},
                     {"VakriYhteenveto_Tunnisteet", true},   {"VakriTuntimaarat_KTyypit", false},
                     {"VakriYhteenveto_KTyypit", false},     {"VakriTuntimaarat_Allekirjoitus", false},
                     {"VakriTuntimaarat_AMKMoodi", false},   {"VakriTuntimaarat_Kontakti", false},
                     {"VakriYleiset_Tyosuhde", false},       {"VakriTuntimaarat_MuutKoulut", false}};
    for (const auto& o : oletukset) {
      SCOPED_TRACE(o.Nimi);
      TCheckBox* c = s->Chk(QString::fromLatin1(o.Nimi));
      EXPECT_NE(c, nullptr);
      // The lambda returns a value, so a missing box is recorded with EXPECT and guarded here, not
      // stopped with ASSERT.
      if (c) {
        EXPECT_EQ(c->Checked(), o.Paalla);
      }
    }
    EXPECT_EQ(f.Lista->Count(), Koulu()->Opettajat()->Count()) << "the school's teachers";
    s->Chk(QStringLiteral("VakriTuntimaarat_Allekirjoitus"))->SetChecked(true);
    // Shows the teacher's details in the header, which is why a height of 3300 is expected after
    // printing.
    s->Chk(QStringLiteral("VakriYleiset_Tyosuhde"))->SetChecked(true);
    KokoVuosi(*r, s);
    f.Esikatseluun->Click();
    // The click has closed the dialog with its own result, and returning that lets Tulosta go on
    // to the preview.
    return f.ModalResult();
  });
  r->Tulosta();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  ASSERT_NE(r->Taulu(), nullptr);
  // The date was set before the dialog opened, and going through the dialog must not replace it.
  EXPECT_EQ(r->HakuPvm(), pvm) << "the caller's date wins";
  EXPECT_EQ(r->HeaderHeight(), 3300) << "the teacher details make room";
  TTulostusGrid* h = r->Taulu()->HeaderGrid();
  // The title carries the date (shortened to the column on the page).
  EXPECT_TRUE(Teksti(h, 0, 0).startsWith(QStringLiteral("Opettajan työsuunnitelma, ") +
                                         FormatDateTime(QStringLiteral("dd"), pvm)))
      << Teksti(h, 0, 0).toStdString();
  EXPECT_EQ(Teksti(h, 3, 0), ope->LongCaption());
  TEsikatseluForm* e = r->Taulu()->EsikatseluForm();
  ASSERT_NE(e, nullptr);
  TBitmap kuva;
  EsikatseluSivunKuva(e, 1, QStringLiteral("tyosuunnitelma.png"), kuva);
  e->Close();
  ASSERT_GT(kuva.Width(), 300);
  // Text in the body's left half below the header.
  EXPECT_GT(TummatPisteetMm(kuva, 7, 40, kuva.Width() * 25.4 / 96 / 2, 120), 200);
}

TEST_F(VakriPrintTyosuunnitelmaDemoTest, ToPdfOnePagePerTeacher) {
  TOpettaja* ope = KiireisinOpettaja();
  ASSERT_NE(ope, nullptr);
  const QString pdf = QDir(Hakemisto()).filePath(QStringLiteral("tyosuunnitelma.pdf"));
  // A file left by an earlier run would otherwise satisfy the checks even if nothing were written.
  QFile::remove(pdf);
  auto* r = Aloita(ope);
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    // Queued from inside the dialog's callback, because the save dialog opens during the print
    // click further down, while this one is still open.
    script.ExpectSaveFile(QString(), pdf);
    // The busiest teacher and two more.
    int lisatyt = 0;
    // Ticks at most two teachers more, taking rows 0, 3, 6 and so on, and skips the one already
    // ticked.
    for (int i = 0; i < f.Lista->Count(); ++i)
      if (!f.Lista->Checked(i) && lisatyt < 2 && i % 3 == 0) {
        f.Lista->SetChecked(i, true);
        ++lisatyt;
      }
    VakriTulostusSivu(&f)->Chk(QStringLiteral("VakriTuntimaarat_Allekirjoitus"))->SetChecked(true);
    KokoVuosi(*r, VakriTulostusSivu(&f));
    f.TulostusTapaTab->SetTabIndex(1);
    // The handler is called directly after the tab is set, so the page's controls match the file
    // output before a format is chosen.
    f.TulostusTapaTabChange(f.TulostusTapaTab);
    f.Tiedostomuoto->SetItemIndex(0);
    f.KirjoittimelleClick(f.Kirjoittimelle);
    return f.ModalResult();
  });
  r->Tulosta();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray data = f.readAll();
  // Page objects are counted in several spellings, since the spacing inside the dictionary may
  // vary. The character after the word keeps the page tree's /Pages entry out of the count.
  EXPECT_GE(data.count("/Type /Page\n") + data.count("/Type/Page\n") + data.count("/Type /Page ") +
                data.count("/Type/Page/") + data.count("/Type /Page/"),
            1);
  // The page at 96 dpi: the table under the four header lines.
  const QString png = QDir(Hakemisto()).filePath(QStringLiteral("tyosuunnitelma-pdf"));
  // Renders the first page only. With -singlefile no page number is added to the name, so the
  // result is the given path plus .png. A tool that cannot be started also gives a nonzero result,
  // and the test is then skipped; the checks on the PDF itself have run by this point.
  if (QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"),
                                                      QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                      QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png}) != 0)
    GTEST_SKIP() << "no pdftoppm";
  TBitmap kuva;
  kuva.LoadFromFile(png + QStringLiteral(".png"));
  ASSERT_GT(kuva.Width(), 500);
  int tummia = 0;
  // At 96 dpi the rows from 75 to 159 lie about 20 to 42 mm from the top, and only the left half
  // of the page is scanned.
  for (int y = 75; y < 160 && y < kuva.Height(); ++y)
    for (int x = 25; x < kuva.Width() / 2; ++x)
      if ((kuva.Pixel(x, y) & 0xFFFFFF) < 0x404040) ++tummia;
  EXPECT_GT(tummia, 200) << "the body's text";
}

TEST_F(VakriPrintTyosuunnitelmaDemoTest, ByPeriodToThePreview) {
  TOpettaja* ope = KiireisinOpettaja();
  ASSERT_NE(ope, nullptr);
  // Prepared like Aloita does it, but with the by-period class.
  auto* r = new TVakriJaksoTyosuunnitelmaTuloste();
  r->SetKoulu(Koulu());
  r->SetRastitettavat(ope);
  r->SetJaksoJarj(Koulu()->DefaultJaksoJarjLaskennassa(false));
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    TComboBox* ryhmittele = VakriTulostusSivu(&f)->Combo(QStringLiteral("VakriTuntimaarat_Ryhmittele"));
    EXPECT_EQ(ryhmittele->ItemIndex(), 0) << "stored default";
    // Switches the grouping from the stored choice to by period, which JarjestaJaksoittain
    // confirms after printing.
    ryhmittele->SetItemIndex(1);
    for (int i = 0; i < VakriTulostusSivu(&f)->VakriTulJakso->Count(); ++i) VakriTulostusSivu(&f)->VakriTulJakso->SetSelected(i, true);
    // As in KokoVuosi, the report has to read the selection after it has been changed in code.
    r->LueJaksovalinta(nullptr);
    f.Esikatseluun->Click();
    return f.ModalResult();
  });
  r->Tulosta();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  ASSERT_NE(r->Taulu(), nullptr);
  EXPECT_TRUE(r->JarjestaJaksoittain());
  TTulostusGrid* g = r->MainGrid();
  ASSERT_NE(g, nullptr);
  // Ties the grid to the dialog's choice: the number of column pairs follows the periods selected
  // there.
  EXPECT_EQ(g->ColCount(), 2 * r->JaksoLkm() + 14);
  TEsikatseluForm* e = r->Taulu()->EsikatseluForm();
  ASSERT_NE(e, nullptr);
  TBitmap kuva;
  EsikatseluSivunKuva(e, 1, QStringLiteral("jaksotyosuunnitelma.png"), kuva);
  e->Close();
  // The teaching columns' colour under the title rows.
  int opetus = 0;
  // Counts points of exactly this colour over the whole page, after the mask has removed the top
  // byte. Text and lines do not add to it, so the count stands for the shaded area.
  for (int y = 0; y < kuva.Height(); ++y)
    for (int x = 0; x < kuva.Width(); ++x)
      if ((kuva.Pixel(x, y) & 0xFFFFFF) == 0xFFFFDC) ++opetus;
  EXPECT_GT(opetus, 100);
}

}  // namespace
