/*
 * Checks the meal shift printout on a generated demo school: who is counted as a diner, how the
 * summary orders its days and adds up, and how many pages a set of meal slots gives. The school is
 * built once for the suite, while SetUp gathers for each test a fresh list of usable bars and an
 * A4 PDF printer. Tests change the shared school's alternative lessons and the week's first day,
 * and TearDown puts both back. Two tests drive the report's steps by hand, collecting the classes
 * and opening the page before gathering diners; the last runs the whole printout through its
 * dialog.
 */
#include "vakri/listreports/VakriPrintRuokavuorot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <memory>

#include "Utils/pvmutils.h"
#include "platform/CheckLst.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusPrint.h"
#include "print/TulostusSynPdf.h"
#include "print/TulostusTauluSelkar.h"
#include "support/FakeVakriDemoKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "support/GlobalPrinterScope.h"

namespace {

// Lets a test lay out the summary of day lists it filled itself.
class TRuokaTuloste : public TVakriRuokavuorotTuloste {
 public:
  using TVakriRuokavuorotTuloste::TulostaYhteenveto;
  // The base class hands out its diner lists as const; the cast lets a test fill the list of one
  // time and day directly. The time comes first, then the day.
  TSafeTList& Lista(int Aika, int Paiva) { return *const_cast<TSafeTList*>(Ruokailijat(Aika, Paiva)); }
};

class VakriPrintRuokavuorotTest : public ::testing::Test {
 protected:
  testsupport::TGlobalPrinterScope FTulostin;
  static void SetUpTestSuite() {
    // The raw static pointer takes over ownership here, and TearDownTestSuite deletes the school.
    FVienti = RakennaFakeVakriKoulu(FakeVakriDemoKoko(), QStringLiteral("Demo")).release();
  }
  static void TearDownTestSuite() {
    delete FVienti;
    FVienti = nullptr;
  }
  void SetUp() override {
    UnohdaTulosteValinnat();
    FA4 = std::make_unique<TSynPdfTulostaja>();
    TVirtualPrinter& a4 = *FA4->PdfPrinter();
    // The sides of A4, 210 and 297 mm, given in hundredths of a millimetre.
    a4.SetPageWidth(a4.Convertmm2PrtPix(21000));
    a4.SetPageHeight(a4.Convertmm2PrtPix(29700));
    // Placed chain heads with students, each with its first grid lesson.
    TSafeTList* p = Koulu()->Palkit();
    for (int i = 0; i < p->Count(); ++i) {
      auto* b = static_cast<TPalkki*>(p->Items(i));
      // Later bars of a chain are passed over so that a chain is represented by its head alone. A
      // bar without grid lessons is left out because Tunti reads the first one unchecked.
      if (!b->IsSijoitus() || b->KetjuPrev || b->GridTunnit()->Count() == 0) continue;
      std::unique_ptr<TSafeTList> o = b->GetOppilaat();
      if (!o || o->Count() == 0) continue;
      auto* t = static_cast<TSijGridTunti*>(b->GridTunnit()->Items(0));
      bool uusi = true;
      // Two bars may share their first grid lesson. Keeping only one of them makes the lessons of
      // FPalkit distinct, so a test can set an alternative on one without touching another or
      // pairing a lesson with itself.
      for (TPalkki* x : FPalkit) uusi = uusi && static_cast<void*>(x->GridTunnit()->Items(0)) != t;
      if (uusi) FPalkit.push_back(b);
    }
  }
  void TearDown() override {
    // The lessons belong to the school shared by the suite, so an alternative left in place would
    // reach the next test.
    for (TPalkki* b : FPalkit) Tunti(b)->SetAltTunti(nullptr);
    SetKouluWeekStartDay(1);
  }
  static TSijGridTunti* Tunti(TPalkki* b) { return static_cast<TSijGridTunti*>(b->GridTunnit()->Items(0)); }
  static TVakriKoulu* Koulu() { return FVienti->Koulu(); }
  static TCliKantaExport* FVienti;
  std::unique_ptr<TSynPdfTulostaja> FA4;
  std::vector<TPalkki*> FPalkit;
  TInteractionScript script;
};
TCliKantaExport* VakriPrintRuokavuorotTest::FVienti = nullptr;

TEST_F(VakriPrintRuokavuorotTest, AStudentCountsOncePerDayAndTime) {
  ASSERT_GE(FPalkit.size(), 2u);
  TPalkki* b = FPalkit[0];
  TRuokaTuloste r;
  r.SetKoulu(Koulu());
  r.SetRastitetut(Koulu()->Luokat());
  r.KeraaTulostettavat();
  ASSERT_TRUE(r.SeuraavaSivu()) << "every class on the page";
  TSafeTList l;
  r.KeraaRuokailijat(b, l);
  const int n = l.Count();
  // Without a diner here the comparison below would hold for an empty list and prove nothing.
  ASSERT_GT(n, 0);
  r.KeraaRuokailijat(b, l);
  EXPECT_EQ(l.Count(), n) << "a second bar of the same students adds nobody";
}

TEST_F(VakriPrintRuokavuorotTest, SummaryFollowsTheSchoolsWeek) {
  ASSERT_GE(FPalkit.size(), 2u);
  TPalkki* b = FPalkit[0];
  for (int alku : {1, 7}) {
    SCOPED_TRACE(alku);
    SetKouluWeekStartDay(alku);
    auto* r = new TRuokaTuloste();
    r->SetKoulu(Koulu());
    r->LuoTulostusTaulu();
    r->Taulu()->SetVPrinter(FA4->PdfPrinter());
    r->SetRastitetut(Koulu()->Luokat());
    r->KeraaTulostettavat();
    ASSERT_TRUE(r->SeuraavaSivu());
    r->SetSivunTunnit(Tunti(b), Tunti(FPalkit[1]));
    // The lists are filled out of day order, so the order of the rows can come only from the
    // week's first day. Time 1 has diners on days 7 and 1, time 2 on day 1 only.
    r->KeraaRuokailijat(b, r->Lista(1, 7));
    r->KeraaRuokailijat(b, r->Lista(2, 1));
    r->KeraaRuokailijat(b, r->Lista(1, 1));
    r->LuoPaaGrid(TSpecialRules{});
    r->TulostaYhteenveto();
    TTulostusGrid* g = r->MainGrid();
    // One heading row and one row for each of the two days with diners; the five other days get
    // none.
    ASSERT_EQ(g->RowCount(), 3);
    EXPECT_EQ(g->FindCell(1, 0, 0)->Text(), WeekdayName(alku == 7 ? 7 : 1));
    EXPECT_EQ(g->FindCell(2, 0, 0)->Text(), WeekdayName(alku == 7 ? 1 : 7));
    const int n = r->Lista(1, 1).Count();
    // With the week starting on day 7, day 1 falls to the second data row, otherwise it is the
    // first.
    const int monday = alku == 7 ? 2 : 1;
    EXPECT_EQ(g->FindCell(monday, 1, 0)->Text(), QString::number(n));
    EXPECT_EQ(g->FindCell(monday, 2, 0)->Text(), QString::number(n)) << "once in each time";
    // The total adds the two times without merging them: with 12 students in each list it reads
    // 24, though they are the same students.
    EXPECT_EQ(g->FindCell(monday, 3, 0)->Text(), QString::number(2 * n));
    r->Close();
  }
}

// Two meal slots with their alternatives: two pages of one printout, each
// headed with its own time span; a slot without an alternative gives none.
TEST_F(VakriPrintRuokavuorotTest, TwoSlotsGiveTwoPagesOfOnePrintout) {
  // Two slots and an alternative for each take four distinct lessons.
  ASSERT_GE(FPalkit.size(), 4u);
  Tunti(FPalkit[0])->SetAltTunti(Tunti(FPalkit[1]));
  Tunti(FPalkit[2])->SetAltTunti(Tunti(FPalkit[3]));
  auto* r = new TVakriRuokavuorotTuloste();
  r->SetKoulu(Koulu());
  // These classes are offered as pre-checked in the dialog, whereas the tests above set the
  // checked ones directly and show no dialog.
  r->SetRastitettavat(Koulu()->Luokat());
  r->Tunnit()->Add(Tunti(FPalkit[0]));
  r->Tunnit()->Add(Tunti(FPalkit[1]));  // its alternative is not set
  r->Tunnit()->Add(Tunti(FPalkit[2]));
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    int rastit = 0;
    for (int i = 0; i < f.Lista->Count(); ++i) rastit += f.Lista->Checked(i) ? 1 : 0;
    EXPECT_EQ(rastit, f.Lista->Count()) << "every class pre-checked";
    f.Esikatseluun->Click();
    return f.ModalResult();
  });
  r->Tulosta();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  ASSERT_NE(r->Taulu(), nullptr);
  TEsikatseluForm* e = r->Taulu()->EsikatseluForm();
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->Tulostaja(), nullptr);
  EXPECT_EQ(e->Tulostaja()->PageCount(), 2);
  e->Close();
}

}  // namespace
