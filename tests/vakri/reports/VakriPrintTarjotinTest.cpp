/*
 * Builds printed tray reports for a demo school and reads them back as grid cells, as pixels of
 * the preview or through the print dialog. The fixture's tests share one school, so those that
 * change a name, a type or a colour put the old value back at their end. Page tests give the
 * report its school, page table and PDF printer first, then the options, then call RakennaSivu,
 * and read the grid after that. Dialog tests queue a handler in the script before Tulosta, because
 * the modal form opens inside that call.
 */
#include "vakri/reports/VakriPrintTarjotin.h"

#include <gtest/gtest.h>

#include "print/TulostusCanvas.h"

#include <QDir>
#include <memory>
#include <vector>

#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusPrint.h"
#include "print/TulostusSynPdf.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "support/FakeVakriDemoKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriKantaExport.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/reports/EsikatseluKuva.h"
#include "vakri/reports/VakriPrintTarjotinRyhmat.h"
#include <QTabBar>
#include <QTest>
#include <functional>
#include "support/GlobalPrinterScope.h"

namespace {

// The demo school's tray with lead numbers 10, 2, x and 9 on its bars.
class VakriPrintTarjotinTest : public ::testing::Test {
 protected:
  testsupport::TGlobalPrinterScope FTulostin;
  // Runs once, before the first test of the suite. The school is released from its unique_ptr into
  // a static pointer, so TearDownTestSuite has to delete it.
  static void SetUpTestSuite() {
    FVienti = RakennaFakeVakriKoulu(FakeVakriDemoTiedostonKoko(), QStringLiteral("Demo")).release();
    TTarjotin* t = Tarjotin();
    std::unique_ptr<TSafeTList> palkit = FVienti->Koulu()->GetTarjotinPalkit(t, MurtoZero());
    // Sorted as plain text these would read 10, 2, 9, x, and sorted by value 2, 9, 10, x, so a
    // report that compares only text is caught.
    const char* numerot[] = {"10", "2", "x", "9"};
    for (int i = 0; i < palkit->Count() && i < 4; ++i)
      static_cast<TPalkki*>(palkit->Items(i))->SetJohtoNumero(QString::fromLatin1(numerot[i]));
  }
  static void TearDownTestSuite() {
    delete FVienti;
    FVienti = nullptr;
  }
  // Each test gets its own printer, so it may resize the page without affecting the next test. The
  // sizes are in hundredths of a millimetre: 21000 by 29700 is A4, 210 by 297 mm.
  void SetUp() override {
    UnohdaTulosteValinnat();
    FA4 = std::make_unique<TSynPdfTulostaja>();
    TVirtualPrinter& a4 = *FA4->PdfPrinter();
    a4.SetPageWidth(a4.Convertmm2PrtPix(21000));
    a4.SetPageHeight(a4.Convertmm2PrtPix(29700));
  }
  static TVakriKoulu* Koulu() { return FVienti->Koulu(); }
  static TTarjotin* Tarjotin() { return static_cast<TTarjotin*>(FVienti->Koulu()->Tarjottimet()->Items(0)); }
  // A page built without the dialog on an A4 page of its own.
  void Valmistele(TVakriCustomTarjotinTuloste* r) {
    // The printer is set on the table, so the table has to be created first. FA4 keeps owning the
    // printer and outlives a report closed inside the test.
    r->SetKoulu(Koulu());
    r->LuoTulostusTaulu();
    r->Taulu()->SetVPrinter(FA4->PdfPrinter());
  }
  // The lead numbers down column 0 of the main grid, top to bottom.
  static std::vector<QString> Johtonumerot(TTulostusGrid* g) {
    // A missing or empty cell is skipped, so only rows where a bar starts should add an entry.
    std::vector<QString> v;
    for (int r = 0; r < g->RowCount(); ++r)
      if (TTulostusCell* c = g->FindCell(r, 0, 0); c && !c->Text().isEmpty()) v.push_back(c->Text());
    return v;
  }
  static TCliKantaExport* FVienti;
  std::unique_ptr<TSynPdfTulostaja> FA4;
  TInteractionScript script;
};
TCliKantaExport* VakriPrintTarjotinTest::FVienti = nullptr;

TEST(VakriPrintTarjotinJarjestys, LeadNumbersByValueThenText) {
  struct Tapaus {
    const char* A;
    const char* B;
    int Merkki;
  } tapaukset[] = {{"2", "10", -1}, {"10", "x", -1}, {"x", "9", 1}, {"a", "b", -1}, {"2", "2", 0}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.A) + " " + t.B);
    const int v = VertaaJohtoNumeroita(QString::fromLatin1(t.A), QString::fromLatin1(t.B));
    // Only the sign of the result matters, so it is folded to -1, 0 or 1; a comparison that
    // returns 8 for greater passes as well.
    EXPECT_EQ(v < 0 ? -1 : (v > 0 ? 1 : 0), t.Merkki);
  }
}

TEST_F(VakriPrintTarjotinTest, TrayLinesSortedByLeadNumberWithTheirPieces) {
  auto* r = new TVakriTarjotinTuloste();
  Valmistele(r);
  r->SetTarjotin(Tarjotin());
  r->SetTulostaOpettaja(true);
  r->SetTulostaRyhmaKoot(true);
  r->RakennaSivu();
  TTulostusGrid* g = r->MainGrid();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(Johtonumerot(g), (std::vector<QString>{QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("10"),
                                                   QStringLiteral("x")}));
  EXPECT_EQ(r->MaxPalkkiPaloja(), 3) << "three groups a bar fit on A4";
  EXPECT_EQ(r->MinPalkkiPaloja(), 0);
  // Widths are in hundredths of a millimetre too, so 800 is the 8 mm column that the preview test
  // measures in pixels.
  EXPECT_EQ(g->GetColWidth(0), 800);
  // The first bar line: lead cell over three rows, pieces two columns each.
  int rivi = -1;
  // The row is searched by its text, so the number of rows above the first bar does not matter. A
  // leftover -1 fails the assertion below.
  for (int i = 0; i < g->RowCount() && rivi < 0; ++i)
    if (TTulostusCell* c = g->FindCell(i, 0, 0); c && c->Text() == QStringLiteral("2")) rivi = i;
  ASSERT_GE(rivi, 0);
  TTulostusCell* johto = g->FindCell(rivi, 0, 0);
  // One caption row and the two rows of the teacher cell under it make the three rows the lead
  // cell has to span.
  EXPECT_EQ(johto->Rowspan(), 3);
  EXPECT_EQ(johto->BackColor(), static_cast<TVirtualColor>(ColorToRGB(VakriVarit().clTulostusOtsikkoTausta)));
  // 15 is 1 + 2 + 4 + 8, a line on all four sides. The captions below get 11, without the 4,
  // because their details continue under them.
  EXPECT_EQ(johto->BorderBits(), 15);
  // Piece k starts at column 1 + 2k, after the lead column: 1, 3 and 5. Its teacher cell stands in
  // that column one row down, and its group size in the column next to it.
  for (int k = 0; k < 3; ++k) {
    TTulostusCell* cap = g->FindCell(rivi, 1 + 2 * k, 0);
    ASSERT_NE(cap, nullptr) << k;
    EXPECT_FALSE(cap->Text().isEmpty());
    EXPECT_EQ(cap->Colspan(), 2);
    EXPECT_EQ(cap->BorderBits(), 1 | 2 | 8) << "details below it";
    EXPECT_EQ(cap->BackColor(), static_cast<TVirtualColor>(SkaalaaVari(clWhite, 97)));
    TTulostusCell* ope = g->FindCell(rivi + 1, 1 + 2 * k, 0);
    ASSERT_NE(ope, nullptr);
    EXPECT_TRUE(ope->Text().startsWith(QLatin1Char(' ')));
    EXPECT_EQ(ope->Rowspan(), 2) << "rooms are off";
  }
  // The placed bars' groups have students: the size shows with a blank.
  bool koko = false;
  // One piece ending in a blank is enough; the check does not ask which of the three it is.
  for (int k = 0; k < 3; ++k)
    if (TTulostusCell* c = g->FindCell(rivi + 1, 2 + 2 * k, 0); c && c->Text().endsWith(QLatin1Char(' '))) koko = true;
  EXPECT_TRUE(koko);
  r->Close();
}

TEST_F(VakriPrintTarjotinTest, ContinuationLinesStepByTheBarsRows) {
  // A page too narrow for the longest bar: its pieces run on in lines of
  // R rows, R counting the tray name's row when names are printed.
  TVirtualPrinter& kapea = *FA4->PdfPrinter();
  kapea.SetPageWidth(kapea.Convertmm2PrtPix(4500));
  std::unique_ptr<TSafeTList> palkit = Koulu()->GetTarjotinPalkit(Tarjotin(), MurtoZero());
  TPalkki* pisin = nullptr;
  for (int i = 0; i < palkit->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(palkit->Items(i));
    if (!pisin || p->KetjuPituus() > pisin->KetjuPituus()) pisin = p;
  }
  ASSERT_NE(pisin, nullptr);
  // The lead number and the tray name are read from the first piece, and the walk along KetjuNext
  // has to start here to cover the whole chain.
  TPalkki* eka = pisin->FirstPalkki();
  const QString nimi = eka->TarjotinNimi();
  eka->SetTarjotinNimi(QStringLiteral("Valinnaiset"));
  // R is the height of one line of pieces: a caption row, one more for the tray name and two more
  // for the teachers. That gives 1 + 2 = 3, 1 + 1 + 2 = 4 and 1 + 1 = 2.
  struct {
    bool Nimet, Opettajat;
    int R;
  } tapaukset[] = {{false, true, 3}, {true, true, 4}, {true, false, 2}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << "names " << t.Nimet << " teachers " << t.Opettajat);
    auto* r = new TVakriTarjotinTuloste();
    Valmistele(r);
    r->SetTarjotin(Tarjotin());
    r->SetTulostaNimi(t.Nimet);
    r->SetTulostaOpettaja(t.Opettajat);
    r->RakennaSivu();
    TTulostusGrid* g = r->MainGrid();
    const int n = r->MaxPalkkiPaloja();
    // A bar that fitted on one line would leave the row arithmetic below untested.
    ASSERT_LT(n, static_cast<int>(pisin->KetjuPituus())) << "the bar needs more than one line";
    int johto = -1;
    for (int i = 0; i < g->RowCount() && johto < 0; ++i)
      if (TTulostusCell* c = g->FindCell(i, 0, 0); c && c->Text() == eka->JohtoNumero()) johto = i;
    ASSERT_GE(johto, 0);
    const int ekaRivi = johto + (t.Nimet ? 1 : 0);
    if (t.Nimet) {
      ASSERT_NE(g->FindCell(johto, 1, 0), nullptr);
      EXPECT_EQ(g->FindCell(johto, 1, 0)->Text(), QStringLiteral(" Valinnaiset"));
    }
    int k = 0;
    for (TPalkki* q = eka; q; q = q->KetjuNext, ++k) {
      const int rivi = ekaRivi + (k / n) * t.R;
      TTulostusCell* c = g->FindCell(rivi, 1 + 2 * (k % n), 0);
      ASSERT_NE(c, nullptr) << "pala " << k << " on row " << rivi;
      EXPECT_EQ(c->Text(), q->SingleCaption()) << k;
    }
    // k now holds the number of pieces, and the division rounds up: 5 pieces at 2 a line give (5 +
    // 1) / 2 = 3 lines, so with R = 4 the lead cell spans 12 rows.
    const int rivit = (k + n - 1) / n;
    EXPECT_EQ(g->FindCell(johto, 0, 0)->Rowspan(), rivit * t.R) << "the lead cell spans every line";
    r->Close();
  }
  eka->SetTarjotinNimi(nimi);
}

TEST_F(VakriPrintTarjotinTest, PieceColourByPlacementTypeThenCourseType) {
  TPalkki* pala = nullptr;
  std::unique_ptr<TSafeTList> palkit = Koulu()->GetTarjotinPalkit(Tarjotin(), MurtoZero());
  ASSERT_GT(palkit->Count(), 0);
  pala = static_cast<TPalkki*>(palkit->Items(0))->FirstPalkki();
  ASSERT_GT(Koulu()->SijoitusTyypit()->Count(), 0);
  ASSERT_GT(Koulu()->KurssiTyypit()->Count(), 0);
  auto* sij = static_cast<TSijoitusTyyppi*>(Koulu()->SijoitusTyypit()->Items(0));
  auto* kur = static_cast<TKurssiTyyppi*>(Koulu()->KurssiTyypit()->Items(0));
  const TVariList sijVarit = sij->Varit(), kurVarit = kur->Varit();
  TSijoitusTyyppi* omaSij = pala->PalkinSijoitusTyyppi();
  TKurssiTyyppi* omaKur = pala->PalkinKurssiTyyppi();
  pala->SetPalkinSijoitusTyyppi(sij);
  pala->SetPalkinKurssiTyyppi(kur);
  const TColor sininen = static_cast<TColor>(0xC08040), punainen = static_cast<TColor>(0x4040C0);
  // The course type keeps this colour in all the cases, so a result without it means the course
  // type was not used, not that it had no colour.
  kur->SetVarit(punainen, punainen);
  const TColor perus = SkaalaaVari(clWhite, 97);
  // With both sources allowed the placement type decides even when it has no colour: the first
  // case gives the base shade, not the course type's red. Red comes through only where KurVari
  // stands alone, and EiVareja gives the base shade although both types have colours.
  struct {
    TTulostusVarit Varit;
    bool SijVari;
    TColor Odotettu;
  } tapaukset[] = {{TTulostusVarit{SijVari, KurVari}, false, perus},
                   {TTulostusVarit{SijVari, KurVari}, true, sininen},
                   {TTulostusVarit{KurVari}, false, punainen},
                   {TTulostusVarit{SijVari}, false, perus},
                   {TTulostusVarit{EiVareja}, true, perus}};
  int i = 0;
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(i++);
    // Each case sets or clears the colour itself, so none depends on the case before it.
    if (t.SijVari)
      sij->SetVarit(sininen, sininen);
    else
      sij->ClearVarit();
    auto* r = new TVakriTarjotinTuloste();
    r->SetKoulu(Koulu());
    r->SetTulostusVarit(t.Varit);
    EXPECT_EQ(r->PalkinTaustaVari(pala), t.Odotettu);
    r->Close();
  }
  sij->SetVaritLista(sijVarit);
  kur->SetVaritLista(kurVarit);
  pala->SetPalkinSijoitusTyyppi(omaSij);
  pala->SetPalkinKurssiTyyppi(omaKur);
}

TEST_F(VakriPrintTarjotinTest, HoursGroupingAndEnrolmentHeader) {
  auto* r = new TVakriTarjotinTuloste();
  Valmistele(r);
  r->SetTarjotin(Tarjotin());
  r->SetTulostaTuntimaarat(true);
  r->SetTulostaIlmoittautumisAjat(true);
  r->RakennaSivu();
  TTulostusGrid* g = r->MainGrid();
  // Bars with equal weekly hours share one heading row in column 1; a heading for each bar would
  // push the count above 1.
  int tuntirivit = 0;
  for (int i = 0; i < g->RowCount(); ++i)
    if (TTulostusCell* c = g->FindCell(i, 1, 0); c && c->Text().startsWith(QStringLiteral("Tuntimäärä: "))) ++tuntirivit;
  EXPECT_EQ(tuntirivit, 1) << "every bar has the same weekly hours";
  TTulostusGrid* h = r->Taulu()->HeaderGrid();
  // Header row 3 holds the enrolment times, the start as a date alone and the end with its time,
  // and row 4 the tray's description. The cells are asserted first because a missing one is a null
  // pointer.
  ASSERT_NE(h->FindCell(3, 0, 0), nullptr);
  EXPECT_EQ(h->FindCell(3, 0, 0)->Text(),
            QStringLiteral("Ilmoittautuminen alkaa 17.08.2026.Ilmoittautuminen loppuu 25.09.2026 klo 16:00."));
  ASSERT_NE(h->FindCell(4, 0, 0), nullptr);
  EXPECT_EQ(h->FindCell(4, 0, 0)->Text(), Tarjotin()->Kuvaus());
  EXPECT_TRUE(h->FindCell(4, 0, 0)->Italic());
  r->Close();
}

TEST_F(VakriPrintTarjotinTest, StudentVariantMarksTheChosenGroups) {
  // A student in a group of the placed bars.
  TPalkki* eka = nullptr;
  std::unique_ptr<TSafeTList> palkit = Koulu()->GetTarjotinPalkit(Tarjotin(), MurtoZero());
  for (int i = 0; i < palkit->Count() && !eka; ++i) {
    auto* p = static_cast<TPalkki*>(palkit->Items(i));
    // A piece may have no group, so Ryhma is tested before its students are counted. The first bar
    // that passes is kept.
    if (p->Ryhma() && p->Ryhma()->OppCount(false) > 0) eka = p;
  }
  ASSERT_NE(eka, nullptr);
  TOppilas* opp = eka->Ryhma()->GetOppilas(0);
  ASSERT_NE(opp, nullptr);
  auto* r = new TVakriOppTarjotinTuloste();
  Valmistele(r);
  r->SetOppilas(opp);
  std::unique_ptr<TSafeTList> tarjottimet = r->OppilaanTarjottimet();
  EXPECT_EQ(tarjottimet->IndexOf(Tarjotin()), 0) << "the student sits on one of its bars";
  r->RakennaSivu();
  TTulostusGrid* g = r->MainGrid();
  ASSERT_NE(g, nullptr);
  int valitut = 0;
  bool harmaaJohto = false;
  for (int i = 0; i < g->RowCount(); ++i)
    for (int c = 0; c < g->ColCount(); ++c) {
      TTulostusCell* s = g->FindCell(i, c, 0);
      if (!s) continue;
      // Column 0 belongs to the lead numbers and is left out. The counter has to end at 1, so the
      // piece must appear on the page, and only once.
      if (c > 0 && s->Text() == eka->SingleCaption()) {
        EXPECT_EQ(s->BackColor(), static_cast<TVirtualColor>(ColorToRGB(VakriVarit().clRyhValinta)));
        EXPECT_EQ(s->Font()->Color(), static_cast<TVirtualColor>(clWhite));
        ++valitut;
      }
      if (c == 0 && s->BackColor() == static_cast<TVirtualColor>(SkaalaaVari(clWhite, 93))) harmaaJohto = true;
    }
  EXPECT_EQ(valitut, 1);
  EXPECT_TRUE(harmaaJohto) << "bars the student is not on have a grey lead cell";
  TTulostusGrid* h = r->Taulu()->HeaderGrid();
  // Row 3 names the student here, where the plain tray report has the enrolment times.
  EXPECT_EQ(h->FindCell(3, 0, 0)->Text(), opp->LongCaption());
  r->Close();

  // Only the chosen bars: every lead cell in the header colour.
  r = new TVakriOppTarjotinTuloste();
  Valmistele(r);
  r->SetOppilas(opp);
  // The value 1 limits the page to bars with a choice, which the title then says too. A bar
  // without one would bring back the grey lead cell and fail the colour check.
  r->SetTulostettavatPalkit(1);
  r->RakennaSivu();
  g = r->MainGrid();
  int johtoja = 0;
  for (int i = 0; i < g->RowCount(); ++i)
    if (TTulostusCell* s = g->FindCell(i, 0, 0); s && !s->Text().isEmpty()) {
      ++johtoja;
      EXPECT_EQ(s->BackColor(), static_cast<TVirtualColor>(ColorToRGB(VakriVarit().clTulostusOtsikkoTausta)));
    }
  // Without this, the loop above would also pass on a page that has no bars.
  EXPECT_GE(johtoja, 1);
  h = r->Taulu()->HeaderGrid();
  EXPECT_EQ(h->FindCell(0, 0, 0)->Text(), QStringLiteral("Opiskelijan kurssitarjotinvalinnat  (palkit, joissa valinta)"));
  r->Close();
}

TEST_F(VakriPrintTarjotinTest, PageLooksRightInThePreview) {
  auto* r = new TVakriTarjotinTuloste();
  r->SetKoulu(Koulu());
  r->SetRastitettavat(Tarjotin());
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    EXPECT_EQ(f.Lista->Count(), 1) << "the school's trays";
    f.Lista->SetChecked(0, true);
    VakriTulostusSivu(&f)->Chk(QStringLiteral("VakriTarjotin_Opettajat"))->SetChecked(true);
    VakriTulostusSivu(&f)->Chk(QStringLiteral("VakriTarjotin_Kaavio"))->SetChecked(true);
    f.Esikatseluun->Click();
    return f.ModalResult();
  });
  r->Tulosta();
  ASSERT_NE(r->Taulu(), nullptr);
  TEsikatseluForm* e = r->Taulu()->EsikatseluForm();
  ASSERT_NE(e, nullptr);
  TBitmap kuva;
  EsikatseluSivunKuva(e, 1, QStringLiteral("kurssitarjotin.png"), kuva);
  ASSERT_GT(kuva.Width(), 300);
  // The preview at 100 %: 96 dpi from the page's corner.
  const double mm = 96 / 25.4;
  // The lead-number cells: the header colour, 8 mm wide from the 7 mm margin.
  const TColor otsikko = ColorToRGB(VakriVarit().clTulostusOtsikkoTausta);
  // Each bound starts at the far end, so the first hit replaces it. If the colour is not found,
  // oikea stays -1 and the assertion below stops the test.
  int vasen = kuva.Width(), oikea = -1, ylin = kuva.Height();
  for (int y = 0; y < kuva.Height() / 2; ++y)
    for (int x = 0; x < kuva.Width() / 3; ++x)
      if (kuva.Pixel(x, y) == otsikko) {
        vasen = std::min(vasen, x);
        oikea = std::max(oikea, x);
        ylin = std::min(ylin, y);
      }
  ASSERT_GE(oikea, 0) << "lead cells drawn";
  // One millimetre is about 3.78 pixels at 96 dpi, so the margin is expected near x = 26 and the
  // column about 30 pixels wide, each with 3 pixels of play for rounding.
  EXPECT_NEAR(vasen, 7 * mm, 3) << "the left margin";
  EXPECT_NEAR(oikea - vasen, 8 * mm, 3) << "the lead-number column";
  EXPECT_GT(ylin, 16 * mm) << "below the page header";
  // Pieces to the right of the lead cells in white shaded to 97 %.
  EXPECT_EQ(kuva.Pixel(oikea + static_cast<int>(3 * mm), ylin + 2), SkaalaaVari(clWhite, 97));
  e->Close();
}

}  // namespace

namespace {

// The student variants' dialogs offer classes and students: the students'
// tab lists the school's students, pre-checked by the classes checked first.
// The class variant of the tray-group report is one of them.
TEST_F(VakriPrintTarjotinTest, StudentVariantsDialogListsClassesAndStudents) {
  // Factories instead of ready reports, so each report is created in its own round. The lambdas
  // return different pointer types, which std::function converts to the common base.
  const std::vector<std::pair<const char*, std::function<TVakriCustomTuloste*()>>> tapaukset = {
      {"student trays", [] { return new TVakriOppTarjotinTuloste(); }},
      {"tray groups by class", [] { return new TVakriLkTarjotinRyhmatTuloste(); }},
  };
  for (const auto& [nimi, uusi] : tapaukset) {
    SCOPED_TRACE(nimi);
    TVakriCustomTuloste* r = uusi();
    r->SetKoulu(Koulu());
    script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) {
      auto& f = static_cast<TTulostusValintaForm&>(lomake);
      EXPECT_EQ(f.TulostettavatTab->Tabs()->Count(), 2);
      auto* tabit = f.TulostettavatTab->Widget()->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
      // An ASSERT macro returns without a value and cannot stand in a lambda that has a result, so
      // the failure is recorded by hand and the dialog cancelled.
      if (!tabit) {
        ADD_FAILURE() << "no tab bar";
        return static_cast<int>(mrCancel);
      }
      const auto klikkaa = [&](int i) {
        QTest::mouseClick(tabit, Qt::LeftButton, {}, tabit->tabRect(i).center());
        Application->ProcessMessages();
      };
      // Tab 1 goes first so that the click on tab 0 is a real change whichever tab was open. The
      // students' list has then been shown once before a class is checked, and the marks tested
      // below must still follow the later choice.
      klikkaa(1);
      klikkaa(0);
      EXPECT_EQ(f.TulostettavatTab->TabIndex(), 0);
      EXPECT_EQ(f.Lista->Count(), Koulu()->Luokat()->Count());
      f.Lista->SetChecked(0, true);
      // ListaNumerot gives the object number for each row of the open tab. The second argument
      // picks the kind of object: 11 for a class here, 1 for a student below.
      auto* luokka = Koulu()->FindOlio(static_cast<uint32_t>(f.ListaNumerot[0]), 11);
      EXPECT_NE(luokka, nullptr) << "the first tab holds classes";
      klikkaa(1);
      EXPECT_EQ(f.TulostettavatTab->TabIndex(), 1);
      EXPECT_EQ(f.Lista->Count(), Koulu()->Oppilaat()->Count());
      int rastit = 0;
      for (int i = 0; i < f.Lista->Count(); ++i) {
        auto* o = dynamic_cast<TOppilas*>(Koulu()->FindOlio(static_cast<uint32_t>(f.ListaNumerot[static_cast<size_t>(i)]), 1));
        EXPECT_NE(o, nullptr) << "row " << i << " is no student";
        if (!o) continue;
        EXPECT_EQ(f.Lista->Items()->Strings(i), o->LongCaption());
        // Tested both ways: students of the chosen class must be checked and the others must not.
        EXPECT_EQ(f.Lista->Checked(i), o->MainRyhma() == luokka) << i;
        rastit += f.Lista->Checked(i) ? 1 : 0;
      }
      EXPECT_GT(rastit, 0) << "the checked class's students";
      return static_cast<int>(mrCancel);
    });
    r->Tulosta();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
}

TEST_F(VakriPrintTarjotinTest, StudentVariantWithNoBarChoiceIsARangeError) {
  auto* r = new TVakriOppTarjotinTuloste();
  r->SetKoulu(Koulu());
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    VakriTulostusSivu(&f)->Combo(QStringLiteral("VakriTarjotin_TulPalkit"))->SetItemIndex(-1);
    f.Esikatseluun->Click();
    return f.ModalResult();
  });
  // The exception has to pass out of Tulosta to its caller. The report still exists afterwards, so
  // the test closes it.
  EXPECT_THROW(r->Tulosta(), ERangeError);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  r->Close();
}

}  // namespace
