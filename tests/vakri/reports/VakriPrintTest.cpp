/*
 * Exercises the shared print-report code with googletest, first directly and then through the
 * selection dialog, using a small report that prints one caption row per page. In the direct tests
 * objects and periods are given to a report, KeraaTulostettavat builds the print list, and
 * SeuraavaSivu is stepped page by page until it returns false. The dialog tests script the user's
 * answers in advance and then run Tulosta, which reads the dialog, collects the list and loops
 * over the pages. One demo school is shared by the tests of a suite, so a test that removes an
 * object or alters a period puts it back. Reports made with new are let go through Close, or
 * release themselves once the dialog is cancelled or the output is closed. The last part covers
 * archiving under registry cards, workload shares, teaching weeks and the date range controls.
 */
#include "vakri/reports/VakriPrint.h"

#include <gtest/gtest.h>

#include "controls/OptionReq.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <memory>

#include "Utils/utils.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "Utils/murto.h"
#include "controls/enhctrls.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusPrint.h"
#include "print/TulostusSynPdf.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "session/VuzirHook.h"
#include "support/FakeCardStore.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeVakriDemoKoulu.h"
#include "vakri/model/SijoitusKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriKantaExport.h"
#include "support/GlobalPrinterScope.h"

namespace {

// A small report: the checked objects, one per page, their names in the body.
class TTestiTuloste : public TVakriCustomTuloste {
 public:
  // Both pointers are optional and belong to the test. Vapautettu turns true from the OnVapautettu
  // callback, which lets a test see that the report has gone without touching the report itself.
  explicit TTestiTuloste(int* Sivuja = nullptr, bool* Vapautettu = nullptr) : FSivuja(Sivuja) {
    SetCaption(QStringLiteral("Opettajat"));
    SetTunniste("testiopettajat");
    SetTulosteTyyppi(ttVakriTyojarjestys);
    if (Vapautettu) OnVapautettu = [Vapautettu](TObject*) { *Vapautettu = true; };
  }
  // Forwards the printed-hours choice, so a test can step through the values 0 to 5 without
  // opening the dialog.
  void AsetaTunnit(int Valinta) { AsetaTulostettavatTunnit(Valinta); }
  // The objects whose page stays without a body row.
  std::function<bool(TVakriBaseClass*)> Tyhja;
  // Looks at each page once its grids and header are made.
  std::function<void(TTestiTuloste*)> Sivulla;
  // Gives the report a selected-object list of its own.
  void OmatValitut(TSafeTList* Lista) { SetValitutOliot(Lista); }
  // The steps depend on each other: the dialog's answers and checks must be read before
  // KeraaTulostettavat, and the page loop draws on the list that call builds. When
  // NaytaValintaLomake returns false nothing more is touched, because a cancelled dialog has
  // already released the report.
  void Tulosta() override {
    if (!NaytaValintaLomake(true)) return;
    LueValintaLomake();
    LueRastitetut();
    KeraaTulostettavat();
    // SivuSilmukka tells whether the report still exists after the last page. Output that closes
    // the printout inside the loop can release it, so members may be used afterwards just when
    // this is true.
    const bool elossa = SivuSilmukka([this] {
      LuoOtsikkoGrid();
      LuoPaaGrid(TSpecialRules{});
      TulostaSivunOtsikko();
      if (Sivulla) Sivulla(this);
      int rivi = 0;
      // Without a Tyhja callback the row is written on each page. When the callback returns true
      // the header is still printed but the main grid stays without a row, which is what makes the
      // page count as empty.
      if (!Tyhja || !Tyhja(TulOlio())) LisaaRivi(rivi, 600)->SetText(TulOlio()->LongCaption());
      // Counts a page even when Tyhja left its body out, as the step does not depend on the row
      // above.
      if (FSivuja) ++*FSivuja;
      TulostaSivu(ViimeinenSivu());
    });
    if (elossa) IlmoitaTyhjatSivut();
  }

 private:
  int* FSivuja;
};

// Stands in for the progress window. Naytetty grows at each ShowForm and is not lowered by
// HideForm, so a test can tell an indicator that was shown and hidden again from one that was not
// shown at all.
struct VuzirLaskuri : TVuzirIndicator {
  bool Visible() const override { return FNakyy; }
  int32_t Prosentti() const override { return FProsentti; }
  void ShowForm(TObject*) override {
    FNakyy = true;
    ++Naytetty;
  }
  void HideForm() override { FNakyy = false; }
  void SetProsentti(int32_t Value) override { FProsentti = Value; }
  int Naytetty = 0;
  bool FNakyy = false;
  int32_t FProsentti = 0;
};

class VakriPrintTest : public ::testing::Test {
 protected:
  // As a fixture member it is built before SetUp and destroyed after the test body, so each test
  // gets its own printer scope.
  testsupport::TGlobalPrinterScope FTulostin;
  // Builds the demo school once for the whole suite. The dialog fixture inherits this function and
  // the teardown, so googletest runs the pair again for that suite and it gets a newly built
  // school. Changes left behind by one test would be seen by the later tests of the same suite.
  static void SetUpTestSuite() {
    FVienti = RakennaFakeVakriKoulu(FakeVakriDemoKoko(), QStringLiteral("Demo")).release();
  }
  static void TearDownTestSuite() {
    // SetUpTestSuite released the unique_ptr into this raw pointer, so the deletion here is the
    // one that ends the export and its school.
    delete FVienti;
    FVienti = nullptr;
  }
  // Print choices are remembered between reports, as TheSameReportAgainShowsThePreviousChecks
  // relies on. Forgetting them here keeps a test's expected checks independent of the tests run
  // before it.
  void SetUp() override { UnohdaTulosteValinnat(); }
  TVakriKoulu* Koulu() const { return FVienti->Koulu(); }
  // Takes a position in the school's teacher list, not the object's Idx. Removing a teacher shifts
  // the positions after it, so tests fetch the pointer first and keep it for putting the teacher
  // back.
  TVakriBaseClass* Opettaja(int i) const { return static_cast<TVakriBaseClass*>(Koulu()->Opettajat()->Items(i)); }
  // The caller owns the list. Reports get a bare pointer to it, and the tests keep the list alive
  // until the report is closed.
  std::unique_ptr<TSafeTList> Lista(std::initializer_list<TVakriBaseClass*> Oliot) {
    auto l = std::make_unique<TSafeTList>();
    for (TVakriBaseClass* o : Oliot) l->Add(o);
    return l;
  }
  TJakso* Jakso(int i) const { return static_cast<TJakso*>(Koulu()->Jaksot()->Items(i)); }
  static TCliKantaExport* FVienti;
};
TCliKantaExport* VakriPrintTest::FVienti = nullptr;

// Positions in an option string count from 1. A flag or a digit is read from its character, while
// LueOptioNumero takes the character's code as the number.
TEST_F(VakriPrintTest, OptionStringsReadDefaultsForBlanksAndShortStrings) {
  // By position the string holds '1', a blank, '0', 'x', '5' and the byte 5. Position 2 therefore
  // falls back to the default, position 4 is not a digit, and position 6 reads as 5 through
  // LueOptioNumero.
  const QByteArray s = QByteArray("1 0x5") + QByteArray(1, '\x05');
  EXPECT_TRUE(LueOptioLippu(s, 1, false));
  EXPECT_TRUE(LueOptioLippu(s, 2, true)) << "a blank reads as the default";
  EXPECT_FALSE(LueOptioLippu(s, 3, true));
  EXPECT_TRUE(LueOptioLippu(QByteArray(30, '0'), 61, true)) << "past the end";
  EXPECT_EQ(LueOptioLuku(s, 1, 7), 1);
  EXPECT_EQ(LueOptioLuku(s, 4, 7), 7) << "x is no digit";
  EXPECT_EQ(LueOptioNumero(s, 6, 9), 5);
  EXPECT_EQ(LueOptioNumero(s, 2, 9), 9);
  // Zero is written as a blank, and a blank reads as the default. A stored 0 therefore cannot be
  // told from a value that was not stored, which the last check shows by getting 4 back.
  EXPECT_EQ(OptioMerkki(0), ' ');
  EXPECT_EQ(OptioMerkki(5), '\x05');
  EXPECT_EQ(LueOptioNumero(QByteArray(1, OptioMerkki(0)), 1, 4), 4) << "0 reads back as the default";
}

TEST_F(VakriPrintTest, PrintListRunsObjectMajorOrPeriodMajor) {
  struct Tapaus {
    bool Jaksottain;
    std::vector<int> Oliot;  // teacher positions
    std::vector<int> Jaksot;
  } tapaukset[] = {
      {false, {0, 0, 1, 1, 2, 2}, {0, 1, 0, 1, 0, 1}},
      {true, {0, 1, 2, 0, 1, 2}, {0, 0, 0, 1, 1, 1}},
  };
  // Three teachers and two periods give six entries in either order; just the nesting differs.
  // Object-major keeps a teacher's two periods together, period-major goes through the three
  // teachers once per period.
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Jaksottain);
    auto* r = new TTestiTuloste();
    r->SetKoulu(Koulu());
    auto oliot = Lista({Opettaja(0), Opettaja(1), Opettaja(2)});
    r->SetRastitetut(oliot.get());
    r->SetJakso(Jakso(0));
    r->SetJakso(Jakso(1));
    // With one period per page each teacher is listed once for each chosen period, hence 3 x 2 = 6
    // entries instead of 3.
    r->SetTulostaYksiJaksoPerSivu(true);
    r->SetTulostaOliotJaksottain(t.Jaksottain);
    r->KeraaTulostettavat();
    ASSERT_EQ(r->Tulostettavat().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
      // The print list keeps object numbers, not pointers, and the period at the same index of the
      // parallel list belongs to that entry. The two lists must stay equally long and in the same
      // order.
      EXPECT_EQ(r->Tulostettavat()[i], static_cast<int32_t>(Opettaja(t.Oliot[i])->Idx())) << i;
      EXPECT_EQ(r->TulostettavatJaksot()->Items(static_cast<int>(i)), Jakso(t.Jaksot[i])) << i;
    }
    // Five per page, but a page never mixes periods when grouped by period.
    r->SetOlioitaPaperille(5);
    ASSERT_TRUE(r->SeuraavaSivu());
    // Object-major, the first page takes entries 0 to 4, so a teacher listed for two periods
    // counts twice and the sixth entry is left for page two. Period-major, the page stops after
    // the three entries of the first period although there is room for five, and the next three
    // make the second page.
    EXPECT_EQ(r->TulOliot()->Count(), t.Jaksottain ? 3 : 5);
    EXPECT_EQ(r->Jakso(), t.Jaksottain ? Jakso(0) : Jakso(0));
    ASSERT_TRUE(r->SeuraavaSivu());
    EXPECT_EQ(r->Jakso(), Jakso(1));
    // False marks the end of the list: six entries fit on two pages in both orders.
    EXPECT_FALSE(r->SeuraavaSivu());
    r->Close();
  }
}

TEST_F(VakriPrintTest, PagesSkipDeletedObjectsAndKeepThePeriodWithoutPeriods) {
  auto* r = new TTestiTuloste();
  r->SetKoulu(Koulu());
  auto oliot = Lista({Opettaja(0), Opettaja(1)});
  r->SetRastitetut(oliot.get());
  r->KeraaTulostettavat();
  EXPECT_EQ(r->TulostettavatJaksot()->Count(), 0) << "no period chosen, none attached";
  TVakriBaseClass* pois = Opettaja(0);
  // Remove takes the teacher out of the school, but the pointer is kept and added back below. The
  // entry is already in the print list, so the page has to cope with a number that no longer finds
  // an object.
  ASSERT_GE(Koulu()->Oliot()->Remove(pois), 0);
  // One object goes on a page here, so the first page would hold just the removed teacher.
  // SeuraavaSivu returns false at that point, even though the second teacher is still waiting in
  // the list.
  EXPECT_FALSE(r->SeuraavaSivu()) << "a page whose every entry is gone ends the loop";
  EXPECT_EQ(r->TulOlio(), nullptr);
  r->SetOlioitaPaperille(2);
  // Collecting again starts the paging from the beginning. With two entries per page the removed
  // teacher and the remaining one share the first page, which is printed because one of them is
  // found.
  r->KeraaTulostettavat();
  EXPECT_TRUE(r->SeuraavaSivu());
  EXPECT_EQ(r->TulOliot()->Count(), 1) << "the deleted object is consumed without an object";
  EXPECT_EQ(r->TulOlio(), Opettaja(1));
  EXPECT_EQ(r->Jakso(), nullptr);
  EXPECT_FALSE(r->SeuraavaSivu());
  // The teacher has to be back before the last part, which expects both teachers on one page, and
  // before other tests use the shared school.
  Koulu()->Oliot()->SortAdd(pois);
  ASSERT_EQ(Koulu()->FindOlio(pois->Idx(), 0), pois);

  // Zero per page puts everything on one page.
  r->SetOlioitaPaperille(0);
  r->KeraaTulostettavat();
  ASSERT_TRUE(r->SeuraavaSivu());
  EXPECT_EQ(r->TulOliot()->Count(), 2);
  r->Close();
}

TEST_F(VakriPrintTest, ProgressIsShownFromElevenEntries) {
  VuzirLaskuri v;
  SetVuzir(&v);
  // Ten entries are the largest list that shows no progress and eleven the smallest that does, so
  // the pair pins the limit from both sides.
  for (int lkm : {10, 11}) {
    SCOPED_TRACE(lkm);
    v.Naytetty = 0;
    auto* r = new TTestiTuloste();
    r->SetKoulu(Koulu());
    auto oliot = std::make_unique<TSafeTList>();
    // Needs at least eleven teachers in the demo school, since positions 0 to 10 are read.
    for (int i = 0; i < lkm; ++i) oliot->Add(Opettaja(i));
    r->SetRastitetut(oliot.get());
    r->KeraaTulostettavat();
    // Each call moves one page on. The indicator is expected to be hidden by the time the last
    // call returns false, which is why Visible is checked right after the loop.
    while (r->SeuraavaSivu()) {
    }
    EXPECT_EQ(v.Naytetty, lkm > 10 ? 1 : 0);
    EXPECT_FALSE(v.Visible());
    r->Close();
  }
  // The indicator lives on this test's stack, so the global hook must be cleared before it goes
  // out of scope.
  SetVuzir(nullptr);
}

// Checks the header's column widths twice: as LuoOtsikkoGrid makes them, and again after
// TulostaSivunOtsikko, which sets them anew when it writes the texts.
TEST_F(VakriPrintTest, PageHeaderGeometry) {
  auto* r = new TTestiTuloste();
  r->SetKoulu(Koulu());
  r->LuoTulostusTaulu();
  // An A4 page of its own (the shared printer measures the machine's).
  TSynPdfTulostaja pdf;
  TVirtualPrinter& a4 = *pdf.PdfPrinter();
  // Lengths are in hundredths of a millimetre, so 21000 by 29700 is A4. The printer itself keeps
  // pixels, hence the conversion and the small rounding difference allowed for below.
  a4.SetPageWidth(a4.Convertmm2PrtPix(21000));
  a4.SetPageHeight(a4.Convertmm2PrtPix(29700));
  // The printer must be in place before the grids are made, because LuoOtsikkoGrid takes its
  // widths from the page. Both reports in this test use it, so it has to outlive them.
  r->Taulu()->SetVPrinter(&a4);
  // The device's pixels round the page a little off 21000; the example's
  // figures are the page width less 700, 6400 and 6500.
  const int sivu = r->VPrinter()->PageWidthmm();
  ASSERT_NEAR(sivu, 21000, 100);
  TTulostusGrid* g = r->LuoOtsikkoGrid();
  // On a page of exactly 21000 the header would be 20300 wide and its first column 14600. Writing
  // the header then narrows that column to 14500, with a maximum of 14000, and gives the second
  // column 5000.
  EXPECT_EQ(g->Width(), sivu - 700);
  EXPECT_EQ(g->GetColWidth(0), sivu - 6400);
  r->LuoPaaGrid(TSpecialRules{});
  auto oliot = Lista({Opettaja(3)});
  r->SetRastitetut(oliot.get());
  r->KeraaTulostettavat();
  ASSERT_TRUE(r->SeuraavaSivu());
  r->TulostaSivunOtsikko();
  EXPECT_EQ(g->GetColWidth(0), sivu - 6500);
  EXPECT_EQ(g->Column(0)->MaxWidth(), sivu - 7000);
  EXPECT_EQ(g->GetColWidth(1), 5000);
  // The title is the report's caption, two blanks and the object's name. Those two blanks are part
  // of the expected text.
  EXPECT_EQ(g->FindCell(0, 0, 0)->Text(), QStringLiteral("Opettajat  ") + Opettaja(3)->LongCaption());
  EXPECT_EQ(g->FindCell(1, 0, 0)->Text(), Koulu()->Kuvaus()) << "the school's name, not a placeholder";
  EXPECT_EQ(g->FindCell(2, 0, 0), nullptr) << "no period, no period line";
  EXPECT_TRUE(g->FindCell(0, 1, 0)->Text().startsWith(QStringLiteral("Vakri ")));
  r->Close();

  // Unscaled thumbnails across: the title takes the whole width.
  r = new TTestiTuloste();
  r->SetKoulu(Koulu());
  r->LuoTulostusTaulu();
  r->Taulu()->SetVPrinter(&a4);
  r->SetTulostaThumbXCount(2);
  g = r->LuoOtsikkoGrid();
  r->TulostaSivunOtsikko();
  EXPECT_EQ(g->GetColWidth(0), g->Width());
  EXPECT_EQ(g->FindCell(1, 1, 0), nullptr);
  r->Close();
}

TEST_F(VakriPrintTest, PeriodLineWritesTheCompactRange) {
  // Looks for the first period with a real start and a later end, because a period without dates
  // or with a single day would not give a range to write.
  TJakso* jakso = nullptr;
  for (int i = 0; i < Koulu()->Jaksot()->Count() && !jakso; ++i)
    if (Jakso(i)->JaksoAlkaa() > 0 && Jakso(i)->JaksoLoppuu() > Jakso(i)->JaksoAlkaa()) jakso = Jakso(i);
  ASSERT_NE(jakso, nullptr);
  // Dates are day numbers counted from 30 December 1899, the zero day of TDateTime. The cast drops
  // any time of day.
  const QDate alku = QDate(1899, 12, 30).addDays(static_cast<qint64>(jakso->JaksoAlkaa()));
  const QDate loppu = QDate(1899, 12, 30).addDays(static_cast<qint64>(jakso->JaksoLoppuu()));
  // The start without the year (and without the month in the same month).
  const QString alkuosa = alku.year() != loppu.year()    ? alku.toString(QStringLiteral("dd.MM.yyyy"))
                          : alku.month() != loppu.month() ? alku.toString(QStringLiteral("dd.MM"))
                                                          : alku.toString(QStringLiteral("dd"));
  // The separator brings the full stop that the shortened start lacks. A period from 5 to 23
  // August 2024 reads "05. - 23.08.2024", one from 8 August to 25 September "08.08. - 25.09.2024",
  // and one from 20 December 2024 to 10 February 2025 "20.12.2024 - 10.02.2025".
  const QString odotettu = jakso->Nimi() + QStringLiteral("    ") + alkuosa +
                           (alku.year() != loppu.year() ? QStringLiteral(" - ") : QStringLiteral(". - ")) +
                           loppu.toString(QStringLiteral("dd.MM.yyyy"));
  auto* r = new TTestiTuloste();
  r->SetKoulu(Koulu());
  r->LuoTulostusTaulu();
  TTulostusGrid* g = r->LuoOtsikkoGrid();
  // The period may be set after the header grid has been made, since TulostaSivunOtsikko is what
  // writes its line. PageHeaderGeometry shows the opposite case, where no period leaves the cell
  // unmade.
  r->SetJakso(jakso);
  r->TulostaSivunOtsikko();
  ASSERT_NE(g->FindCell(2, 0, 0), nullptr);
  EXPECT_EQ(g->FindCell(2, 0, 0)->Text(), odotettu);
  r->Close();
}

TEST_F(VakriPrintTest, ExamWeeksStayOutOfThePeriodsUnlessShown) {
  TJaksoJarj* jj = Jakso(0)->JaksoJarj();
  // Checked before anything is altered, so a fatal stop here leaves the shared school as it was.
  ASSERT_GE(jj->Jaksot()->Count(), 3);
  auto* tyhja = static_cast<TJakso*>(jj->Jaksot()->Items(0));
  auto* tuotu = static_cast<TJakso*>(jj->Jaksot()->Items(1));
  auto* tavallinen = static_cast<TJakso*>(jj->Jaksot()->Items(2));
  // The lengths and the global exam-week setting are saved because the test overwrites them. They
  // are put back at the end, as the periods belong to the school the whole suite uses.
  const TMurtoLuku p0 = tyhja->LaskennallinenPituus(), p1 = tuotu->LaskennallinenPituus(),
                   p2 = tavallinen->LaskennallinenPituus();
  const bool nayta = NaytaKoeviikot();
  // The empty fraction and an imported period's 0/1 are both exam weeks.
  tyhja->SetLaskennallinenPituus(TMurtoLuku(0));
  tuotu->SetLaskennallinenPituus(MurtoZero());
  // A length of six weeks makes this period an ordinary one whatever the demo school gave it. It
  // must be listed with the setting on and off alike.
  tavallinen->SetLaskennallinenPituus(MakeMurto(6, 1, false));
  auto* r = new TTestiTuloste();
  r->SetKoulu(Koulu());
  r->SetJaksoJarj(jj);
  for (const bool koeviikot : {false, true}) {
    SCOPED_TRACE(koeviikot ? "exam weeks shown" : "exam weeks hidden");
    SetNaytaKoeviikot(koeviikot);
    // A new list for each round, so that periods gathered while exam weeks were shown or hidden
    // cannot carry over.
    TSafeTList jaksot;
    r->KeraaJaksot(jaksot);
    EXPECT_EQ(jaksot.IndexOf(tyhja) >= 0, koeviikot);
    EXPECT_EQ(jaksot.IndexOf(tuotu) >= 0, koeviikot);
    EXPECT_GE(jaksot.IndexOf(tavallinen), 0);
  }
  r->Close();
  SetNaytaKoeviikot(nayta);
  tyhja->SetLaskennallinenPituus(p0);
  tuotu->SetLaskennallinenPituus(p1);
  tavallinen->SetLaskennallinenPituus(p2);
}

TEST_F(VakriPrintTest, ADeletedSelectedObjectClosesTheUpdatedPrintout) {
  TInteractionScript script;
  TSafeTList valitut;
  valitut.Add(Opettaja(0));
  valitut.Add(Opettaja(1));
  auto* r = new TTestiTuloste();
  // The list belongs to the test and stays visible to it, which is how the test can see the report
  // shorten it from two teachers to one.
  r->OmatValitut(&valitut);
  r->SetKoulu(Koulu());
  r->LuoTulostusTaulu();
  r->Taulu()->Print();
  // Switches automatic updating on for the printout. HandleBeforeChange and HandleAfterChange are
  // then called by hand, in place of a real change to the school.
  r->VaihdaAutomaattinenPaivitys(nullptr);
  ASSERT_TRUE(r->UpdateTuloste());
  // Has to come before the removal, while both teachers can still be found. HandleAfterChange
  // afterwards looks for the selected objects again and notices that one is missing.
  r->HandleBeforeChange(nullptr);
  TVakriBaseClass* pois = Opettaja(1);
  ASSERT_GE(Koulu()->Oliot()->Remove(pois), 0);
  // The message appears inside HandleAfterChange, so its answer must be scripted before that call.
  script.ExpectMessage(QStringLiteral("poistettiin"), IDOK);
  r->HandleAfterChange(nullptr);
  Koulu()->Oliot()->SortAdd(pois);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(valitut.Count(), 1) << "the objects found again";
  // Takes the test's list away from the report before closing it, since the list is a local
  // variable here and not the report's own.
  r->OmatValitut(nullptr);
  r->Close();
}

TEST_F(VakriPrintTest, DroppingAnEmptyPageForgetsItsGrids) {
  auto* r = new TTestiTuloste();
  r->SetKoulu(Koulu());
  r->LuoTulostusTaulu();
  r->LuoOtsikkoGrid();
  r->LuoPaaGrid(TSpecialRules{});
  r->LuoAlatunnisteGrid();
  TTulostusTauluSelkar* t = r->Taulu();
  // One row is enough to make the page count as not empty, so TyhjennaTyhjaSivu leaves the main
  // grid in place. The second half of the test makes the same grids without that row and expects
  // them to be dropped.
  t->MainGrid()->FindRow(0);  // a row without a cell keeps the page
  r->TyhjennaTyhjaSivu();
  EXPECT_NE(t->MainGrid(), nullptr);
  r->Close();

  r = new TTestiTuloste();
  r->SetKoulu(Koulu());
  r->LuoTulostusTaulu();
  r->LuoOtsikkoGrid();
  r->LuoPaaGrid(TSpecialRules{});
  r->LuoAlatunnisteGrid();
  t = r->Taulu();
  r->TyhjennaTyhjaSivu();
  // The grids are freed: the table must name none of them, or the next
  // output step would read freed memory.
  EXPECT_EQ(t->HeaderGrid(), nullptr);
  EXPECT_EQ(t->MainGrid(), nullptr);
  EXPECT_EQ(t->FooterGrid(), nullptr);
  // The report keeps a main grid pointer of its own beside the table's, and both must be cleared
  // together.
  EXPECT_EQ(r->MainGrid(), nullptr);
  EXPECT_TRUE(t->Empty());
  r->Close();
}

TEST_F(VakriPrintTest, WeekdaysAndPrintedHours) {
  TTestiTuloste* r = new TTestiTuloste();
  for (int d = 0; d < 7; ++d) EXPECT_TRUE(r->PaivaTulostetaan(d)) << "no flag prints every day";
  EXPECT_FALSE(r->PaivaTulostetaan(7));
  // The first flag changes the rule: with no flag set the days 0 to 6 all print, but once day 2 is
  // flagged, day 3 no longer does.
  r->SetViikonPaiva(2, true);
  EXPECT_TRUE(r->PaivaTulostetaan(2));
  EXPECT_FALSE(r->PaivaTulostetaan(3));
  for (auto [tyyppi, tunnit] : {std::pair{10, 1}, {50, 1}, {39, 3}, {2, 0}}) {
    // Setting the printed type also chooses the printed hours, for example 3 for type 39 and 0 for
    // type 2. A choice made through AsetaTunnit must therefore come after this call, as it does
    // further down.
    r->SetTulostettavaTyyppi(tyyppi);
    EXPECT_EQ(r->TulostettavatTunnit(), tunnit) << tyyppi;
  }
  // Which bars each printed-hours choice prints: teaching, reservation,
  // other work.
  TPalkki opetus, varaus, muu;
  // The qualified call runs the base class's setter directly, past any override in TPalkki. The
  // first bar is left as constructed and serves as the teaching bar.
  varaus.TVakriBaseClass::SetTyyppi(vakrityyppi::Varaus);
  muu.TVakriBaseClass::SetTyyppi(vakrityyppi::MuuTyoPalkki);
  r->SetTulostettavaTyyppi(vakrityyppi::Opettaja);
  // Choice 0 prints the three kinds alike. The others pick a part: 1 teaching, 2 teaching and
  // other work, 3 other work, 4 reservations and other work, 5 reservations.
  const struct {
    int Valinta;
    bool Opetus, Varaus, Muu;
  } tapaukset[] = {{0, true, true, true},    {1, true, false, false}, {2, true, false, true},
                   {3, false, false, true},  {4, false, true, true},  {5, false, true, false}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Valinta);
    r->AsetaTunnit(t.Valinta);
    EXPECT_EQ(r->PalkkiTulostetaan(&opetus), t.Opetus);
    EXPECT_EQ(r->PalkkiTulostetaan(&varaus), t.Varaus);
    EXPECT_EQ(r->PalkkiTulostetaan(&muu), t.Muu);
  }
  // For this type the choice has no say. With choice 1 a teacher's printout would show the
  // teaching bar and leave out other work, but here the result is the reverse.
  r->SetTulostettavaTyyppi(vakrityyppi::MuuTehtava);
  r->AsetaTunnit(1);
  EXPECT_FALSE(r->PalkkiTulostetaan(&opetus)) << "other tasks print other work whatever the choice";
  EXPECT_TRUE(r->PalkkiTulostetaan(&muu));
  r->Close();
}

// Limiting a column by a cell's text: only a text wider than the limit
// fixes the column, at the limit, whatever width the column had.
TEST_F(VakriPrintTest, ColumnLimitTakesOnlyTextsWiderThanIt) {
  TTestiTuloste* r = new TTestiTuloste();
  const QString pitka = QStringLiteral("Hyvin pitkä teksti, joka ei mahdu kolmeen senttimetriin millään");
  const struct {
    const char* Nimi;
    bool Auto;
    int Leveys;
    QString Teksti;
    bool AutoJalkeen;
    int LeveysJalkeen;
  } tapaukset[] = {
      {"long text, free column", true, 0, pitka, false, 3000},
      {"long text, column fixed narrower", false, 1000, pitka, false, 3000},
      {"long text, column fixed wider", false, 8000, pitka, false, 3000},
      {"long text, column at the limit", false, 3000, pitka, false, 3000},
      {"short text", true, 500, QStringLiteral("Ma"), true, 500},
      {"short text, fixed column", false, 8000, QStringLiteral("Ma"), false, 8000},
      {"empty text", true, 0, QString(), true, 0},
  };
  // A long text ends at a fixed 3000 whether the column was free, narrower at 1000 or wider at
  // 8000, so the limit can widen a column too. A short or empty text leaves both the width and the
  // automatic flag untouched, even on a fixed column of 8000.
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Each case gets its own grid, so a width fixed by one case cannot affect the next.
    TTulostusGrid g;
    g.SetColCount(1);
    g.Column(0)->SetAutoWidth(t.Auto);
    g.Column(0)->SetWidth(t.Leveys);
    TTulostusCell* c = g.CreateCell(0, 0, 0);
    c->SetText(t.Teksti);
    r->RajoitaSarakeLeveys(c, 3000);
    EXPECT_EQ(g.Column(0)->AutoWidth(), t.AutoJalkeen);
    EXPECT_EQ(g.Column(0)->Width(), t.LeveysJalkeen);
  }
  r->Close();
}

// Captions in the dialog's list and the page titles: a teaching group with
// its classes after it, in both forms (the demo's groups take students of
// every class, which the class caption calls "KAIKKI").
TEST_F(VakriPrintTest, GroupCaptionsNameTheirClasses) {
  TTestiTuloste* r = new TTestiTuloste();
  TRyhma* ryhma = nullptr;
  for (int i = 0; i < Koulu()->Ryhmat()->Count() && !ryhma; ++i) {
    auto* g = static_cast<TRyhma*>(Koulu()->Ryhmat()->Items(i));
    // The list from LkList is handed over to the caller, so the unique_ptr frees it on each round.
    std::unique_ptr<TSafeTList> lk(g->LkList());
    // The group must have as many classes as the school, because that is when the caption says
    // "KAIKKI" instead of naming them one by one.
    if (g->Tyyppi() == vakrityyppi::Ryhma && lk->Count() == Koulu()->Luokat()->Count()) ryhma = g;
  }
  ASSERT_NE(ryhma, nullptr);
  EXPECT_EQ(r->RyhmanOtsikko(ryhma), ryhma->LongCaption() + QStringLiteral(" (KAIKKI)"));
  EXPECT_EQ(r->LyhytOtsikko(ryhma), ryhma->LyhCaption() + QStringLiteral(" (KAIKKI)"));
  TVakriBaseClass* ope = static_cast<TVakriBaseClass*>(Koulu()->Opettajat()->Items(0));
  // An object that is not a teaching group keeps its plain caption, with no brackets after it.
  EXPECT_EQ(r->RyhmanOtsikko(ope), ope->LongCaption());
  r->Close();
}

// --- through the dialog

class VakriPrintDialogTest : public VakriPrintTest {
 protected:
  // Runs the report with a dialog that Vastaus answers.
  void Aja(TTestiTuloste* r, std::function<int(TTulostusValintaForm&)> Vastaus) {
    // The answer has to be scripted before Tulosta, because the dialog opens and closes inside
    // that call. What Vastaus returns becomes the dialog's result.
    script.ExpectModal(QStringLiteral("TulostusValintaForm"),
                       [Vastaus](TCustomForm& f) { return Vastaus(static_cast<TTulostusValintaForm&>(f)); });
    // After this the report may be gone. It is released on cancel and after file output, but stays
    // alive while a preview is open, so callers check their release flag before using the pointer
    // again.
    r->Tulosta();
  }
  // Checks the first Lkm rows and clears the others, so a row checked beforehand by
  // SetRastitettavat does not add to the number of pages.
  static void Rasti(TTulostusValintaForm& f, int Lkm) {
    for (int i = 0; i < f.Lista->Count(); ++i) f.Lista->SetChecked(i, i < Lkm);
  }
  TInteractionScript script;
};

TEST_F(VakriPrintDialogTest, ACancelledDialogReleasesTheReport) {
  bool vapautettu = false;
  auto* r = new TTestiTuloste(nullptr, &vapautettu);
  r->SetKoulu(Koulu());
  // The requested object decides two things in the dialog: which tab is open at the start and
  // which row is checked.
  r->SetRastitettavat(Opettaja(1));
  Aja(r, [&](TTulostusValintaForm& f) {
    EXPECT_EQ(f.TulostettavatTab->TabIndex(), 1) << "the teachers tab";
    EXPECT_EQ(f.Lista->Count(), Koulu()->Opettajat()->Count());
    int rastit = 0;
    for (int i = 0; i < f.Lista->Count(); ++i) rastit += f.Lista->Checked(i) ? 1 : 0;
    EXPECT_EQ(rastit, 1) << "the requested teacher is checked";
    return mrCancel;
  });
  EXPECT_TRUE(vapautettu);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// Started from a window, the dialog opens centred over that window.
TEST_F(VakriPrintDialogTest, TheDialogOpensCentredOverTheWindowThatStartedIt) {
  TForm ikkuna;
  // The window's centre is at 120 + 500 = 620 across and 90 + 380 = 470 down, and the dialog's
  // centre must come within 4 pixels of it.
  ikkuna.SetBounds(120, 90, 1000, 760);
  bool vapautettu = false;
  auto* r = new TTestiTuloste(nullptr, &vapautettu);
  r->SetKoulu(Koulu());
  r->SetKutsuForm(&ikkuna);
  r->SetRastitettavat(Opettaja(1));
  Aja(r, [&](TTulostusValintaForm& f) {
    // Shown, the dialog may grow a few pixels to fit its layout.
    EXPECT_NEAR(f.Left() + f.Width() / 2, ikkuna.Left() + ikkuna.Width() / 2, 4);
    EXPECT_NEAR(f.Top() + f.Height() / 2, ikkuna.Top() + ikkuna.Height() / 2, 4);
    return mrCancel;
  });
  EXPECT_TRUE(vapautettu);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// No page at all (the checked teacher was deleted meanwhile): the
// program's own notice says so, and the report goes.
TEST_F(VakriPrintDialogTest, NoPagePrintedIsToldInTheProgramsNotice) {
  bool vapautettu = false;
  auto* r = new TTestiTuloste(nullptr, &vapautettu);
  r->SetKoulu(Koulu());
  r->SetRastitettavat(Opettaja(0));
  TVakriBaseClass* pois = nullptr;
  bool ilmoitettu = false;
  Aja(r, [&](TTulostusValintaForm& f) {
    Rasti(f, 1);
    // ListaNumerot holds the object number of each row, in the same order as the list, so index 0
    // is the teacher just checked.
    pois = Koulu()->FindOlio(static_cast<uint32_t>(f.ListaNumerot[0]), 0);
    // The removal happens while the dialog is still open: the teacher is checked, but gone from
    // the school when the pages are made. With the one entry not found, there is no page to print.
    EXPECT_GE(Koulu()->Oliot()->Remove(pois), 0);
    // The notice comes after the selection dialog has closed, yet within the same Tulosta call. It
    // is therefore scripted from here, before the preview button is clicked.
    script.ExpectModal(QStringLiteral("Huomautus"), [&](TCustomForm& lomake) {
      auto* q = dynamic_cast<TOptionRequForm*>(&lomake);
      EXPECT_NE(q, nullptr) << "the question dialog";
      if (!q) return static_cast<int>(mrOk);
      ilmoitettu = true;
      EXPECT_EQ(q->Viesti->Text(), QStringLiteral("Yhtään sivua ei tulostettu, koska kaikki sivut olivat tyhjiä."));
      EXPECT_EQ(q->Icon(), 32516);
      q->Ok->Click();
      return q->ModalResult();
    });
    f.Esikatseluun->Click();
    return f.ModalResult();
  });
  // Stays null if the dialog did not open, and then there is nothing to put back.
  if (pois) Koulu()->Oliot()->SortAdd(pois);
  EXPECT_TRUE(ilmoitettu);
  EXPECT_TRUE(vapautettu);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(VakriPrintDialogTest, CheckedClassesBecomeTheirStudents) {
  bool vapautettu = false;
  auto* r = new TTestiTuloste(nullptr, &vapautettu);
  r->SetKoulu(Koulu());
  r->SetTulosteTyyppi(ttVakriHenkMaarat);
  Aja(r, [&](TTulostusValintaForm& f) {
    f.TulostettavatTab->SetTabIndex(0);
    // The tab's change handler is called by hand after the index is set, and it is what refills
    // the list for the new tab.
    f.TulostettavatTabChange(f.TulostettavatTab);
    Rasti(f, 2);
    // The class numbers are copied now because changing the tab replaces the contents of
    // ListaNumerot with student numbers.
    std::vector<int> luokat(f.ListaNumerot.begin(), f.ListaNumerot.begin() + 2);
    f.TulostettavatTab->SetTabIndex(3);
    f.TulostettavatTabChange(f.TulostettavatTab);
    EXPECT_EQ(f.Lista->Count(), Koulu()->Oppilaat()->Count());
    int rastit = 0;
    for (int i = 0; i < f.Lista->Count(); ++i) {
      auto* o = static_cast<TResurssi*>(Koulu()->FindOlio(static_cast<uint32_t>(f.ListaNumerot[static_cast<size_t>(i)]), 0));
      // A student is expected to be checked exactly when the main group is one of the two classes.
      // A student without a main group must stay unchecked.
      const bool luokassa =
          o->MainRyhma() && std::find(luokat.begin(), luokat.end(), static_cast<int>(o->MainRyhma()->Idx())) != luokat.end();
      EXPECT_EQ(f.Lista->Checked(i), luokassa) << i;
      rastit += f.Lista->Checked(i) ? 1 : 0;
    }
    // Without this the loop would also pass if neither class had any students and no row were
    // checked.
    EXPECT_GT(rastit, 0);
    return mrCancel;
  });
  EXPECT_TRUE(vapautettu);
}

TEST_F(VakriPrintDialogTest, TeachersOnePerPageToPreviewAndPdf) {
  // Preview: each page's preview is closed by the user; the report goes
  // when the printout closes.
  int sivuja = 0;
  bool vapautettu = false;
  auto* r = new TTestiTuloste(&sivuja, &vapautettu);
  r->SetKoulu(Koulu());
  r->SetRastitettavat(Opettaja(0));
  Aja(r, [](TTulostusValintaForm& f) {
    Rasti(f, 2);
    f.Esikatseluun->Click();
    return f.ModalResult();
  });
  EXPECT_EQ(sivuja, 2);
  // One updating preview holds both pages and keeps the report alive.
  ASSERT_FALSE(vapautettu);
  ASSERT_NE(r->Taulu(), nullptr);
  // Valid while the preview is open. Closing it releases the report, so after Close neither this
  // pointer nor the report is used again.
  TEsikatseluForm* esikatselu = r->Taulu()->EsikatseluForm();
  ASSERT_NE(esikatselu, nullptr);
  EXPECT_TRUE(esikatselu->Visible());
  EXPECT_EQ(esikatselu->Tulostaja()->Pages()->Count(), 2);
  esikatselu->Close();
  EXPECT_TRUE(vapautettu);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();

  // PDF: the file output closes the printout inside the page loop; the
  // release waits until the loop is over.
  const QString pdf = QDir::temp().filePath(QStringLiteral("opettajat.pdf"));
  // Removes a file left by an earlier run, which could otherwise satisfy the checks below even if
  // nothing were written.
  QFile::remove(pdf);
  sivuja = 0;
  vapautettu = false;
  r = new TTestiTuloste(&sivuja, &vapautettu);
  r->SetKoulu(Koulu());
  r->SetRastitettavat(Opettaja(0));
  Aja(r, [this, pdf](TTulostusValintaForm& f) {
    // The file name is asked for while the printing button's handler runs, so the answer must be
    // scripted before that handler is called.
    script.ExpectSaveFile(QString(), pdf);
    Rasti(f, 3);
    f.TulostusTapaTab->SetTabIndex(1);
    f.TulostusTapaTabChange(f.TulostusTapaTab);
    f.Tiedostomuoto->SetItemIndex(0);
    f.KirjoittimelleClick(f.Kirjoittimelle);
    return f.ModalResult();
  });
  EXPECT_EQ(sivuja, 3);
  EXPECT_TRUE(vapautettu);
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray data = f.readAll();
  EXPECT_TRUE(data.startsWith("%PDF"));
  // Counts page objects under the spellings a PDF writer may use. Each pattern ends in a delimiter
  // after "Page", so the page tree's "/Pages" node is not counted as a page.
  EXPECT_EQ(data.count("/Type /Page\n") + data.count("/Type/Page\n") + data.count("/Type /Page ") +
                data.count("/Type/Page/") + data.count("/Type /Page/"),
            3)
      << "one page per teacher";
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(VakriPrintDialogTest, ALandscapePdfTurnsItsPage) {
  const QString pdf = QDir::temp().filePath(QStringLiteral("vaaka.pdf"));
  QFile::remove(pdf);
  // The global printer is turned as well as the report's default. It is turned back after the run,
  // since it is shared beyond this report.
  GlobalPrinter->SetOrientation(vpoLandscape);
  auto* r = new TTestiTuloste();
  r->SetKoulu(Koulu());
  r->SetDefaultOrientation(vpoLandscape);
  r->SetRastitettavat(Opettaja(0));
  int leveys = 0, korkeus = 0, otsikko = 0;
  // The sizes are read while the page is being made, because the report and its printer may be
  // gone once Aja returns. The local variables keep them for the checks after it.
  r->Sivulla = [&](TTestiTuloste* t) {
    leveys = t->VPrinter()->PageWidthmm();
    korkeus = t->VPrinter()->PageHeightmm();
    otsikko = t->Taulu()->HeaderGrid()->Width();
    EXPECT_EQ(t->PaperWidth(), leveys);
  };
  Aja(r, [&](TTulostusValintaForm& f) {
    script.ExpectSaveFile(QString(), pdf);
    Rasti(f, 1);
    f.TulostusTapaTab->SetTabIndex(1);
    f.TulostusTapaTabChange(f.TulostusTapaTab);
    f.Tiedostomuoto->SetItemIndex(0);
    f.KirjoittimelleClick(f.Kirjoittimelle);
    return f.ModalResult();
  });
  GlobalPrinter->SetOrientation(vpoPortrait);
  EXPECT_GT(leveys, korkeus) << "the device's page is turned";
  // The same 700 is taken off as on a portrait page, so a header still measured from the upright
  // page would be too narrow here.
  EXPECT_EQ(otsikko, leveys - 700) << "the page header runs across the turned page";
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// Texts of the main-grid cells on each collected page.
std::vector<QStringList> SivujenTekstit(TTulostaja* T) {
  std::vector<QStringList> sivut;
  for (int i = 0; i < T->Pages()->Count(); ++i) {
    auto* sivu = static_cast<TTulostusSivu*>(T->Pages()->Items(i));
    QStringList tekstit;
    for (int k = 0; k < sivu->Grids()->Count(); ++k) {
      TTulostusGrid* g = sivu->GridItem(k)->Grid;
      // Grid entries without a grid are passed over. Header and footer cells are left out because
      // the page title also contains the object's name, so a page with no body would otherwise
      // seem to hold its teacher.
      for (int c = 0; g && c < g->Cells()->Count(); ++c)
        if (g->CellItem(c)->IsCell() && !g->IsHeader() && !g->IsFooter())
          tekstit << static_cast<TTulostusCell*>(g->CellItem(c))->Text();
    }
    sivut.push_back(tekstit);
  }
  return sivut;
}

TEST_F(VakriPrintDialogTest, AnEmptyPageBetweenTwoFullOnesDropsOnlyItself) {
  // Preview and PDF, empty pages off: the middle teacher's page has no
  // body. Its grids go; the first page, collected already, stays whole.
  const QString pdf = QDir::temp().filePath(QStringLiteral("tyhjavalissa.pdf"));
  QFile::remove(pdf);
  for (const bool esikatselu : {true, false}) {
    SCOPED_TRACE(esikatselu ? "preview" : "pdf");
    bool vapautettu = false;
    auto* r = new TTestiTuloste(nullptr, &vapautettu);
    r->SetKoulu(Koulu());
    // With empty pages switched off, the middle page must disappear from the output instead of
    // coming out with a header and no body.
    r->SetTulostaTyhjatSivut(false);
    r->SetRastitettavat(Opettaja(0));
    TVakriBaseClass* keskimmainen = nullptr;
    // Captured by reference because the middle teacher is not known until the dialog is open. The
    // callback compares each page's object with the value set there.
    r->Tyhja = [&keskimmainen](TVakriBaseClass* o) { return o == keskimmainen; };
    QStringList nimet;
    Aja(r, [&](TTulostusValintaForm& f) {
      Rasti(f, 3);
      for (int i = 0; i < 3; ++i)
        nimet << Koulu()->FindOlio(static_cast<uint32_t>(f.ListaNumerot[static_cast<size_t>(i)]), 0)->LongCaption();
      // The checked rows are 0, 1 and 2, so index 1 is the middle page, with a page collected
      // before it and another still to come.
      keskimmainen = Koulu()->FindOlio(static_cast<uint32_t>(f.ListaNumerot[1]), 0);
      if (esikatselu) {
        f.Esikatseluun->Click();
      } else {
        script.ExpectSaveFile(QString(), pdf);
        f.TulostusTapaTab->SetTabIndex(1);
        f.TulostusTapaTabChange(f.TulostusTapaTab);
        f.Tiedostomuoto->SetItemIndex(0);
        f.KirjoittimelleClick(f.Kirjoittimelle);
      }
      return f.ModalResult();
    });
    if (esikatselu) {
      ASSERT_FALSE(vapautettu);
      TEsikatseluForm* e = r->Taulu()->EsikatseluForm();
      ASSERT_NE(e, nullptr);
      // Two pages must remain, with the first teacher on page 0 and the third on page 1. Checking
      // the names as well as the count shows that it was the right page that went.
      const std::vector<QStringList> sivut = SivujenTekstit(e->Tulostaja());
      EXPECT_EQ(sivut.size(), 2u) << "the first page is kept, the empty one dropped";
      if (sivut.size() == 2) {
        EXPECT_TRUE(sivut[0].contains(nimet[0])) << sivut[0].join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(sivut[1].contains(nimet[2])) << sivut[1].join(QLatin1Char('|')).toStdString();
      }
      e->Close();
    } else {
      QFile f(pdf);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      // The PDF's texts are not read back, so here the number of page objects is the proof: three
      // checked teachers give two pages.
      const QByteArray data = f.readAll();
      EXPECT_EQ(data.count("/Type /Page\n") + data.count("/Type/Page\n") + data.count("/Type /Page ") +
                    data.count("/Type/Page/") + data.count("/Type /Page/"),
                2);
    }
    EXPECT_TRUE(vapautettu);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
}

TEST_F(VakriPrintDialogTest, TheSameReportAgainShowsThePreviousChecks) {
  // Runs a new report on the school with the same requested teacher, lets Tarkista look at or
  // change the checks, and then cancels. The checks are thus remembered even when the dialog is
  // cancelled.
  auto aja = [&](TVakriKoulu* k, std::function<void(TTulostusValintaForm&)> Tarkista) {
    auto* r = new TTestiTuloste();
    r->SetKoulu(k);
    r->SetRastitettavat(Opettaja(0));
    Aja(r, [&](TTulostusValintaForm& f) {
      Tarkista(f);
      return mrCancel;
    });
  };
  aja(Koulu(), [](TTulostusValintaForm& f) {
    for (int i = 0; i < f.Lista->Count(); ++i) f.Lista->SetChecked(i, i == 2 || i == 4);
  });
  // The second run also requests teacher 0, yet row 0 is expected to be unchecked: the remembered
  // rows 2 and 4 win over the request.
  aja(Koulu(), [](TTulostusValintaForm& f) {
    std::vector<bool> rastit;
    for (int i = 0; i < 5; ++i) rastit.push_back(f.Lista->Checked(i));
    EXPECT_EQ(rastit, std::vector<bool>({false, false, true, false, true}));
  });
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}



// Follows a report's archive target from KeraaTulostettavat, which settles the register, to
// SeuraavaSivu, which gives the table the register and the card number of the page's teacher.
TEST_F(VakriPrintTest, ArchivedPagesGoUnderTheCheckedPersonsCards) {
  TClientKannat kannat;
  TKanta* opettajat = kannat.AddKanta(QStringLiteral("OptHenk"), QString(), QString(), QString(), 0, 0);
  TKanta* muu = kannat.AddKanta(QStringLiteral("HneHenk"), QString(), QString(), QString(), 0, 0);
  // The global pointers to the registers and to the server connection refer to locals of this
  // test, so both are cleared at its end.
  SetClientKannat(&kannat);
  // The registry recognises the teachers whose cards name them.
  TFakeRegistryServer rekisteri;
  const int portti = rekisteri.StartTcp();
  TFakeCardStore& kortit = TFakeCardStore::Install(rekisteri);
  for (int i = 0; i < 3; ++i)
    kortit.Put("OptHenk", 101 + i, {{40000, static_cast<TResurssi*>(Opettaja(i))->Tunnistus().toUtf8()}});
  TVuDerovuTalk selkar(&kannat, false, ctOther);
  ASSERT_EQ(selkar.Connect(QStringLiteral("127.0.0.1"), portti, pTCP), csOk);
  SetSelkarTalk(&selkar);
  // Valmiina is the register set on the report beforehand, and null leaves the choice to the
  // report. When Annetut is not empty its numbers are used by position in place of the teachers'
  // own, so {7, 8} for three pages gives 7, 8 and 0.
  struct Tapaus {
    const char* Nimi;
    std::vector<int32_t> Kortit;  // registry card number of each teacher
    TIntegerArray Annetut;        // TulArkistoKortit
    TKanta* Valmiina;
    TKanta* Odotettu;
    std::vector<int> Odotetut;  // card number of each page
  } tapaukset[] = {
      {"every teacher has a card", {101, 102, 103}, {}, nullptr, opettajat, {101, 102, 103}},
      {"one without a card files nothing", {101, 0, 103}, {}, nullptr, nullptr, {0, 0, 0}},
      {"given numbers by position, 0 past their end", {101, 102, 103}, {7, 8}, nullptr, opettajat, {7, 8, 0}},
      {"a register already set is kept", {101, 102, 103}, {}, muu, muu, {101, 102, 103}},
  };
  // The cases write new card numbers to the shared school's teachers, so the original ones are
  // saved here and restored after the loop.
  std::vector<int32_t> alkuperaiset;
  for (int i = 0; i < 3; ++i) alkuperaiset.push_back(static_cast<TResurssi*>(Opettaja(i))->SelkarKorttiNro());
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    for (int i = 0; i < 3; ++i) static_cast<TResurssi*>(Opettaja(i))->SetSelkarKorttiNro(t.Kortit[static_cast<size_t>(i)]);
    auto* r = new TTestiTuloste();
    r->SetKoulu(Koulu());
    auto oliot = Lista({Opettaja(0), Opettaja(1), Opettaja(2)});
    r->SetRastitetut(oliot.get());
    r->SetTulArkistoEnabled(true);
    r->SetTulArkistoKanta(t.Valmiina);
    r->SetTulArkistoKortit(t.Annetut);
    // The table has to exist before the pages are stepped, because SeuraavaSivu stores each page's
    // archive data in it.
    r->LuoTulostusTaulu();
    r->KeraaTulostettavat();
    // The register is already decided here, before the first page. A single teacher without a card
    // leaves it null for the whole report, so the two teachers with cards get 0 on their pages as
    // well.
    EXPECT_EQ(r->TulArkistoKanta(), t.Odotettu);
    for (int sivu = 0; sivu < 3; ++sivu) {
      ASSERT_TRUE(r->SeuraavaSivu());
      EXPECT_EQ(r->Taulu()->Kanta(), t.Odotettu) << sivu;
      EXPECT_EQ(r->Taulu()->TunnistusIdx(), t.Odotetut[static_cast<size_t>(sivu)]) << sivu;
      // The group is -100 on the pages that have a register and 0 on those that have none.
      EXPECT_EQ(r->Taulu()->TulosteRyhma(), t.Odotettu ? -100 : 0) << sivu;
    }
    r->Close();
  }
  for (int i = 0; i < 3; ++i) static_cast<TResurssi*>(Opettaja(i))->SetSelkarKorttiNro(alkuperaiset[static_cast<size_t>(i)]);
  SetSelkarTalk(nullptr);
  SetClientKannat(nullptr);
}

// A school of three six-week periods and a year period over the first two.
struct OsuusKoulu : SijoitusKoulu {
  TJakso* J3 = nullptr;
  OsuusKoulu() {
    // Starts twelve weeks after the first Monday and ends 41 days later. Counting both ends that
    // is 42 days, the same six weeks as the length set below.
    J3 = K->CreateJakso(JJ, QStringLiteral("3"), Maanantai + 84, Maanantai + 125);
    J3->SetLaskennallinenPituus(MakeMurto(6, 1, true));
    K->SetDefaultJaksoJarj(JJ);
  }
};

// The share is the number of different dates in the chosen periods divided by those of the
// calculation periods, rounded to one decimal. One period gives 42 / 126 = 0.3 and two give 84 /
// 126 = 0.7. With the third period as an exam week the divisor falls to 84, so one period gives
// 0.5 and the year period 1.0.
TEST(VakriPrintOsuus, ShareOfTheCalculationDates) {
  struct Tapaus {
    const char* Nimi;
    bool J3Koeviikko;
    std::vector<int> Jaksot;  // 1..3 = J1..J3, 4 = the year period, 0 = no period
    double Odotettu;
  } tapaukset[] = {
      {"one of three", false, {1}, 0.3},
      {"two of three rounds up", false, {1, 2}, 0.7},
      {"the year period covers two", false, {4}, 0.7},
      {"overlapping periods count each date once", false, {1, 4}, 0.7},
      {"all", false, {1, 2, 3}, 1.0},
      {"no period entry is skipped", false, {0, 1}, 0.3},
      {"nothing chosen", false, {}, 0.0},
      {"exam weeks are not counted", true, {1}, 0.5},
      {"an exam week shares nothing", true, {3}, 0.0},
      {"equal counts give one", true, {4}, 1.0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // A new school for each case, because making the third period an exam week would otherwise
    // last into the cases after it.
    OsuusKoulu s;
    if (t.J3Koeviikko) s.J3->SetLaskennallinenPituus(MurtoZero());
    TSafeTList jaksot;
    // Case numbers 1 to 4 pick from the array at index j - 1, and 0 adds a null entry, which the
    // calculation has to skip.
    for (int j : t.Jaksot) jaksot.Add(j == 0 ? nullptr : std::vector<TJakso*>{s.J1, s.J2, s.J3, s.Vuosi}[j - 1]);
    TVakriCustomTuloste r;
    r.SetKoulu(s.K);
    EXPECT_DOUBLE_EQ(r.JaksojenOsuus(&jaksot), t.Odotettu);
  }
  // A school with no periods has nothing to divide by. The result is then the full share 1.0, even
  // for an empty list, while an empty list in a school with periods gives 0.0.
  TVakriKoulu ilman;
  TVakriCustomTuloste r;
  r.SetKoulu(&ilman);
  TSafeTList tyhja;
  EXPECT_DOUBLE_EQ(r.JaksojenOsuus(&tyhja), 1.0) << "no period system for workload calculation";
}

// The weeks are looked up in steps: the teacher's own, then the school's, and the length of the
// default period system when the school's value is not positive.
TEST(VakriPrintOsuus, TeachingWeeks) {
  OsuusKoulu s;
  auto* oma = static_cast<TOpettaja*>(s.Ope[0]);
  oma->SetOpetustyoViikot(MakeMurto(30, 1, true));
  TVakriCustomTuloste r;
  r.SetKoulu(s.K);
  EXPECT_DOUBLE_EQ(r.OpetusViikot(oma), 30.0);
  EXPECT_DOUBLE_EQ(r.OpetusViikot(s.Ope[1]), 38.0) << "the school's teaching weeks when the teacher has none";
  EXPECT_DOUBLE_EQ(r.OpetusViikot(s.Huone[0]), 38.0) << "not a teacher: the school's weeks, 38 when not set";
  EXPECT_DOUBLE_EQ(r.OpetusViikot(nullptr), 38.0);
  // A negative value is different from one that was not set, which gave 38 above. Here the answer
  // comes from the three periods of six weeks, 3 x 6 = 18.
  s.K->SetOpetustyoViikot(MakeMurto(-1, 1, true));
  EXPECT_DOUBLE_EQ(r.OpetusViikot(s.Huone[0]), 18.0) << "weeks not positive: the default period system's length";
  // The weeks are a fraction, so 35 over 2 must come out as 17.5 without being rounded to whole
  // weeks.
  s.K->SetOpetustyoViikot(MakeMurto(35, 2, true));
  EXPECT_DOUBLE_EQ(r.OpetusViikot(s.Ope[1]), 17.5);
  EXPECT_DOUBLE_EQ(r.OpetusViikot(s.Huone[0]), 17.5);
}

TEST_F(VakriPrintDialogTest, WithoutStoredSettingsTheRangeIsTheSchoolsYear) {
  auto* r = new TTestiTuloste();
  r->SetKoulu(Koulu());
  ASSERT_NE(Koulu()->DefaultJaksoJarjLaskennassa(true), nullptr);
  Aja(r, [&](TTulostusValintaForm& f) {
    TTulostusVakriSivu* s = VakriTulostusSivu(&f);
    // The range fields are filled in although their tab is not the open one, so the user finds the
    // school's first and last day there on switching to it.
    EXPECT_NE(s->VakriYleiset_JaksoTabit->ActivePage(), s->VakriYleiset_AikavaliTab);
    // The casts compare whole days and leave out any time of day in the controls.
    EXPECT_EQ(static_cast<int32_t>(s->VakriYleiset_AikavaliAlk->Date()), static_cast<int32_t>(Koulu()->EkaPaiva()));
    EXPECT_EQ(static_cast<int32_t>(s->VakriYleiset_AikavaliLop->Date()), static_cast<int32_t>(Koulu()->VikaPaiva()));
    EXPECT_TRUE(s->VakriYleiset_AikavaliAlk->Enabled());
    EXPECT_EQ(s->VakriYleiset_AikavaliLop->Format(), QStringLiteral("dd.MM.yyyy"));
    return mrCancel;
  });
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(VakriPrintDialogTest, TheDefaultRangeButtonTakesTheCalculationPeriods) {
  auto* r = new TTestiTuloste();
  r->SetKoulu(Koulu());
  TJaksoJarj* oletus = Koulu()->DefaultJaksoJarjLaskennassa(true);
  ASSERT_NE(oletus, nullptr);
  Aja(r, [&](TTulostusValintaForm& f) {
    TTulostusVakriSivu* s = VakriTulostusSivu(&f);
    s->VakriYleiset_JaksoTabit->SetActivePage(s->VakriYleiset_AikavaliTab);
    // Seven days from the second week of the default period system, chosen so that both ends
    // differ from the default range.
    s->VakriYleiset_AikavaliAlk->SetDate(oletus->Alkaa() + 7);
    s->VakriYleiset_AikavaliLop->SetDate(oletus->Alkaa() + 13);
    // Reads the changed dates back into the report. The button's state is checked after this call,
    // since setting the dates from code is not taken as enough to update it.
    r->LueJaksovalinta(nullptr);
    EXPECT_TRUE(s->VakriYleiset_AikavaliOletus->Enabled()) << "the range differs from the default";
    EXPECT_EQ(s->VakriYleiset_AikavaliAlk->Format(), QStringLiteral("dd.MM.yyyy"));
    EXPECT_TRUE(s->VakriYleiset_AikavaliOletus->OnClick);
    // Guarded because calling an empty std::function throws, which would end the test inside the
    // dialog's answer. The failed expectation above already reports a missing handler.
    if (s->VakriYleiset_AikavaliOletus->OnClick) s->VakriYleiset_AikavaliOletus->OnClick(s->VakriYleiset_AikavaliOletus);
    EXPECT_EQ(static_cast<int32_t>(s->VakriYleiset_AikavaliAlk->Date()), oletus->Alkaa());
    EXPECT_EQ(static_cast<int32_t>(s->VakriYleiset_AikavaliLop->Date()), oletus->Loppuu());
    EXPECT_FALSE(s->VakriYleiset_AikavaliOletus->Enabled()) << "now the range is the default";
    // The button also updates the report itself: it now has a period system for the range and at
    // least one period to print. These are read before the cancel, which releases the report.
    EXPECT_NE(r->AikavaliJaksoJarj(), nullptr);
    EXPECT_GT(r->TulJaksot()->Count(), 0);
    return mrCancel;
  });
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

}  // namespace
