// Timetables and wall charts of the demo school printed through the print
// dialog to the preview and to PDF: pages are rendered at 96 dpi and
// checked where the layout put the day columns and the lesson cells.
#include "vakri/reports/VakriPrintTyojarjestys.h"
#include "vakri/reports/VakriPrintHenkMaara.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <map>
#include <memory>
#include <set>

#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPrint.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "controls/enhctrls.h"
#include "platform/ActnList.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/PdfTiedostoon.h"
#include "support/TestSupport.h"
#include "Utils/utils.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrintBase.h"
#include "vakri/views/VakriSijOrganizer.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriKantaExport.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "support/GlobalPrinterScope.h"

namespace tyojarjestystest {

// What a finished page held before output (positions in hundredths of a
// millimetre from the page's corner).
struct TSivu {
  // Top left corner of the main grid on the page. The day areas in Paivat are relative to it, so
  // readers add PaaLeft and PaaTop before they look at a page image.
  int PaaLeft = 0;
  int PaaTop = 0;
  std::vector<TRect> Paivat;  // day areas
  // Runs parallel to Paivat: Kirjaa fills both in one loop, so index d names the same day in each.
  std::vector<int> PaivaViikonpaiva;
  int Alkaa = 0;
  int Loppuu = 0;
  int PaivaKorkeus = 0;
  // Lesson cells: text and rectangle on the page.
  struct TSolu {
    QString Teksti;
    // Already in page coordinates, with the grid's corner added by Kirjaa. Comparing it with a
    // rectangle from Paivat needs that corner added to the day first.
    TRect Alue;
    TColor Tausta;
    // Border bits as the cell gave them. The page checks test them against TulostusBorderTop to
    // find cells that have a rule to look for.
    uint8_t Reunat;
    bool Lapinakyva;
  };
  std::vector<TSolu> Solut;
  QString Otsikko;
  QString Yhteenveto;
  QString Lisateksti;  // the header's fourth row
};

// Takes plain values out of the report's grids, so a record can still be read after the report has
// gone on to another page or the preview is closed. It is called from OnSivuValmis, once for each
// finished page.
TSivu Kirjaa(TVakriCustomLukkariTuloste* R) {
  TSivu s;
  TTulostusGrid* g = R->MainGrid();
  s.PaaLeft = g->Left();
  s.PaaTop = g->Top();
  for (const auto& p : R->LukkariPaivat()) {
    s.Paivat.push_back(p->Rect);
    s.PaivaViikonpaiva.push_back(p->Paiva);
  }
  s.Alkaa = R->PaivaAlkaa();
  s.Loppuu = R->PaivaLoppuu();
  s.PaivaKorkeus = R->PaivaKorkeus();
  // The cell loop below reads Row()->Top(), so the row tops are brought up to date before anything
  // is measured.
  g->UpdateRowTop();
  int x = 0;
  // Left edge of each column, as a running sum of the widths before it: widths 800, 500 and 500
  // give 0, 800 and 1300.
  std::vector<int> vasen;
  for (int c = 0; c < g->ColCount(); ++c) {
    vasen.push_back(x);
    x += g->Column(c)->Width();
  }
  for (int i = 0; i < g->Cells()->Count(); ++i) {
    TCustomTulostusCell* c = g->CellItem(i);
    // The grid's list also holds items that are not cells. This test must come before the
    // static_cast, which checks nothing itself.
    if (!c->IsCell()) continue;
    auto* solu = static_cast<TTulostusCell*>(c);
    // Cells without text are left out, so blank stretches and empty boxes do not appear in Solut
    // and do not count in its size.
    if (solu->Text().isEmpty()) continue;
    const int l = vasen[static_cast<size_t>(solu->ColNumber())];
    const int t = solu->Row()->Top();
    // The width covers the cell's column span, so a cell over two columns of 500 is recorded as
    // 1000 wide, not as its first column alone.
    s.Solut.push_back({solu->Text(), TRect(g->Left() + l, g->Top() + t, g->Left() + l + solu->WidthColspanSolu(),
                                           g->Top() + t + solu->Height()),
                       solu->BackColor(), solu->BorderBits(), solu->Transparent()});
  }
  // Without a header grid, or without one of these cells, the text stays empty and the test that
  // expects it fails on its comparison. Rows count from zero, so row 3 is the fourth.
  if (TTulostusGrid* h = R->Taulu()->HeaderGrid()) {
    if (TTulostusCell* c = h->FindCell(0, 0, 0)) s.Otsikko = c->Text();
    if (TTulostusCell* c = h->FindCell(2, 1, 0)) s.Yhteenveto = c->Text();
    if (TTulostusCell* c = h->FindCell(3, 0, 0)) s.Lisateksti = c->Text();
  }
  return s;
}

// A length in hundredths of a millimetre as pixels at 96 dpi.
int Px(int Mm100) { return static_cast<int>(Mm100 * 96.0 / 2540.0 + 0.5); }

// X and Y are page positions in hundredths of a millimetre, converted by Px: 430 becomes pixel 16.
// The point must lie inside the image, since nothing is clipped here.
QRgb Pikseli(const QImage& Kuva, int X, int Y) { return Kuva.pixel(Px(X), Px(Y)); }

// TColor keeps red in its lowest byte and QRgb keeps it above green and blue, so the colours are
// compared channel by channel. 0x00FFFF thus means red 255, green 255, blue 0. Each channel may
// differ by Sallittu.
bool LahesVari(QRgb P, TColor C, int Sallittu = 24) {
  const int r = C & 0xFF, g = (C >> 8) & 0xFF, b = (C >> 16) & 0xFF;
  return std::abs(qRed(P) - r) <= Sallittu && std::abs(qGreen(P) - g) <= Sallittu && std::abs(qBlue(P) - b) <= Sallittu;
}


// Base fixture of the printing tests. One demo school serves a whole suite, so a test that changes
// a teacher, bar, period or grid has to put it back, or later tests see the change.
class TyojarjestysTest : public ::testing::Test {
 protected:
  // A member, so it is constructed before SetUp runs, and SetUp already uses GlobalPrinter.
  testsupport::TGlobalPrinterScope FTulostin;
  // Builds the school once per suite and takes it over as a raw pointer that TearDownTestSuite
  // deletes. The derived fixtures inherit this pair, so each of their suites builds a school of
  // its own after the previous one is gone.
  static void SetUpTestSuite() {
    FVienti = RakennaFakeVakriKoulu(FakeVakriDemoTiedostonKoko(), QStringLiteral("Demo")).release();
  }
  static void TearDownTestSuite() {
    delete FVienti;
    FVienti = nullptr;
  }
  // Each test starts from forgotten dialog choices and portrait paper. The PDF test turns the
  // printer to landscape, and a failed assertion there would leave it so without this reset.
  void SetUp() override {
    UnohdaTulosteValinnat();
    GlobalPrinter->SetOrientation(vpoPortrait);
  }
  TVakriKoulu* Koulu() const { return FVienti->Koulu(); }
  // The cast is unchecked: the caller must name a type that the list's objects really have.
  template <class T>
  T* Olio(TSafeTList* L, int I) const {
    return static_cast<T*>(static_cast<TVakriBaseClass*>(L->Items(I)));
  }
  // The busiest object of a list (most placed bars).
  // The object with the most placements on the printed period's dates;
  // with VainJarj, counting only lessons of that period's own system.
  TVakriBaseClass* Kiireisin(TSafeTList* L, bool VainJarj = false) const {
    TVakriBaseClass* paras = nullptr;
    // Starting below zero lets the first object win even with no placements, so the result is null
    // for an empty list alone.
    int parasLkm = -1;
    for (int i = 0; i < L->Count(); ++i) {
      auto* o = static_cast<TVakriBaseClass*>(L->Items(i));
      TSafeTList tulos;
      TJakso* j = Jakso();
      Koulu()->GetSijoitukset(o, &tulos, j->Paivat(), 0, nullptr, false, nullptr, false, 0, thVakriUser);
      int lkm = 0;
      for (int t = 0; t < tulos.Count(); ++t) {
        TJakso* pj = static_cast<TPalkki*>(tulos.Items(t))->Jakso();
        // A bar may have no period. With VainJarj such a bar is not counted, and the null test
        // keeps JaksoJarj() from being called on it.
        if (!VainJarj || (pj && pj->JaksoJarj() == j->JaksoJarj())) ++lkm;
      }
      // A strict comparison: of several objects with equally many placements the first in the list
      // is returned, so a test gets the same object on each run.
      if (lkm > parasLkm) {
        parasLkm = lkm;
        paras = o;
      }
    }
    return paras;
  }
  // Gives null when no period has dates. Callers use the result straight away, so the demo school
  // must have at least one dated period.
  TJakso* Jakso() const {
    // The first period with dates and placements.
    for (int i = 0; i < Koulu()->Jaksot()->Count(); ++i) {
      auto* j = static_cast<TJakso*>(Koulu()->Jaksot()->Items(i));
      if (!j->Paivat().empty()) return j;
    }
    return nullptr;
  }
  // The timetable set up as the windows do.
  void Tyojarjestys(TVakriLukkariTuloste* R) {
    R->SetKoulu(Koulu());
    R->SetJakso(Jakso());
    R->SetPaivia(5);
    // Each entry is a row digit and a column digit. All seven weekdays are in row 1 here, columns
    // 1 to 7, so the five printed days come side by side.
    R->SetPaivaPositiot(QStringLiteral("11,12,13,14,15,16,17,"));
    // With no margin the days touch. Tarkista relies on this when it expects each day's left edge
    // to equal the right edge of the day before.
    R->SetPaivaMargin(0);
    R->SetBottomMarg(500);
    R->SetPaiviaVierekkain(5);
    R->SetPaiviaAlekkain(2);
  }
  // The wall chart's starting values: two days to a row, with a margin between days. The tests
  // then change them through the dialog's page, so what they check is the user's choice overriding
  // these.
  void Seinataulu(TVakriSeinatauluTuloste* R) {
    R->SetKoulu(Koulu());
    R->SetJakso(Jakso());
    R->SetPaivia(5);
    R->SetPaivaPositiot(QStringLiteral("11,12,21,22,31,32,41"));
    R->SetPaiviaVierekkain(2);
    R->SetPaiviaAlekkain(3);
    R->SetPaivaMargin(200);
    R->SetOlioitaPaperille(4);
  }
  // Runs the report to the preview; the pages as images and as recorded.
  void Esikatselu(TVakriCustomLukkariTuloste* R, const std::function<void(TTulostusValintaForm&)>& Valitse,
                  std::vector<QImage>& Kuvat, std::vector<TSivu>& Sivut) {
    // Set before Tulosta, since pages are finished while it runs. Sivut therefore gets one record
    // per page, in page order, to match the images in Kuvat.
    R->OnSivuValmis = [&Sivut](TVakriCustomLukkariTuloste* r) { Sivut.push_back(Kirjaa(r)); };
    // The handler has to be queued before Tulosta opens the dialog. It lets the caller make its
    // choices first, then presses the preview button and returns the result that the click left in
    // the form.
    script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
      auto& v = static_cast<TTulostusValintaForm&>(f);
      Valitse(v);
      v.Esikatseluun->Click();
      return v.ModalResult();
    });
    R->Tulosta();
    // A failed ASSERT leaves this helper but not the test that called it. Callers therefore check
    // the sizes of sivut and kuvat before they index them.
    ASSERT_TRUE(script.Done()) << script.Report().toStdString();
    ASSERT_NE(R->Taulu(), nullptr);
    TEsikatseluForm* e = R->Taulu()->EsikatseluForm();
    ASSERT_NE(e, nullptr);
    // Px assumes 96 dpi, so the page is drawn at 100 per cent. At another zoom the sampled points
    // would miss the cells.
    e->Zoom100->Execute();
    EXPECT_EQ(e->Zoom(), 100);
    for (int s = 1; s <= e->Tulostaja()->PageCount(); ++s) {
      // Pages count from 1. The form draws into one bitmap, so each page is selected, redrawn and
      // copied out before the next one replaces it.
      e->SetCurrentPage(s);
      e->UpdateTuloste();
      TBitmap b;
      b.Assign(*e->TmpBitMap());
      // One fixed pixel format without alpha, the same as for the PDF pages, so that both kinds of
      // image are compared by the same code.
      Kuvat.push_back(b.Image().convertToFormat(QImage::Format_RGB32));
    }
    Tallenna(Kuvat, QStringLiteral("esikatselu"));
    e->Close();
  }
  // The same report to a PDF file, its pages rasterised at 96 dpi.
  void Pdf(TVakriCustomLukkariTuloste* R, const std::function<void(TTulostusValintaForm&)>& Valitse,
           std::vector<QImage>& Kuvat, QByteArray& Data) {
    // Counts the calls, so that several PDFs made in one run get differently named folders and no
    // page images of an earlier one are picked up.
    static int kerta = 0;
    const QString kansio = testsupport::NewTempFolder(QStringLiteral("tyojarjestys%1").arg(++kerta));
    const QString pdf = kansio + QStringLiteral("/tj.pdf");
    script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
      auto& v = static_cast<TTulostusValintaForm&>(f);
      // The file name is queued inside the dialog handler, before the export that asks for it is
      // started on the last line of the handler.
      script.ExpectSaveFile(QString(), pdf);
      Valitse(v);
      return testsupport::PdfTiedostoonKokonaisinSivuin(v);
    });
    R->Tulosta();
    ASSERT_TRUE(script.Done()) << script.Report().toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    Data = f.readAll();
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // Without the tool Kuvat stays empty while Data is already filled. Callers take an empty Kuvat
    // as nothing to compare, and checks on the PDF bytes still run.
    if (pdftoppm.isEmpty()) return;
    QProcess p;
    // The same 96 dpi as the preview, so one Px conversion serves both images.
    p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), pdf,
                       kansio + QStringLiteral("/s")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0);
    QDir d(kansio);
    // Sorting by name gives page order, because pdftoppm pads the page numbers to equal length.
    for (const QString& s : d.entryList({QStringLiteral("s-*.png")}, QDir::Files, QDir::Name))
      Kuvat.push_back(QImage(d.filePath(s)).convertToFormat(QImage::Format_RGB32));
    Tallenna(Kuvat, QStringLiteral("pdf"));
  }
  // Writes images only when SELKAR_RENDER_DIR is set, and at most the first four. The name is made
  // of the test, the kind and a number from 1, such as TimetableOfATeacher-esikatselu-1.png.
  static void Tallenna(const std::vector<QImage>& Kuvat, const QString& Nimi) {
    if (qEnvironmentVariableIsEmpty("SELKAR_RENDER_DIR")) return;
    const QString tag = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    for (size_t i = 0; i < Kuvat.size() && i < 4; ++i)
      Kuvat[i].save(QDir(qEnvironmentVariable("SELKAR_RENDER_DIR"))
                        .filePath(QStringLiteral("%1-%2-%3.png").arg(tag, Nimi).arg(i + 1)));
  }
  // Leaves exactly the given objects checked: every row is set, so rows that the dialog had
  // checked by itself are cleared. ListaNumerot runs parallel to the list's rows and is matched
  // with each object's Idx.
  static void Rasti(TTulostusValintaForm& f, std::initializer_list<TVakriBaseClass*> Oliot) {
    for (int i = 0; i < f.Lista->Count(); ++i) {
      bool on = false;
      for (TVakriBaseClass* o : Oliot) on = on || f.ListaNumerot[static_cast<size_t>(i)] == static_cast<int>(o->Idx());
      f.Lista->SetChecked(i, on);
    }
  }
  void Tarkista(TSafeTList* Lista);
  TInteractionScript script;
  static TCliKantaExport* FVienti;
};
TCliKantaExport* TyojarjestysTest::FVienti = nullptr;


// Day columns and lesson cells where the page put them: the day header's
// colour in the middle of each header, each lesson cell's top rule and
// background; the PDF page shows the same within 2 px.
void TarkistaSivu(const TSivu& S, const QImage& Kuva, bool Esikatselu) {
  SCOPED_TRACE(Esikatselu ? "preview" : "pdf");
  for (size_t d = 0; d < S.Paivat.size(); ++d) {
    SCOPED_TRACE(d);
    const TRect& p = S.Paivat[d];
    // The middle of the day's width, with the grid's corner added because day areas are relative
    // to it.
    const int x = S.PaaLeft + (p.Left + p.Right) / 2;
    // The header lies above the day area, so the sample is taken 0.6 mm above the area's top: a
    // day that starts at 430 is sampled at 370 from the grid's top.
    const int y = S.PaaTop + p.Top - 60;
    // Somewhere near the middle of the header (text may cover the centre).
    bool loytyi = false;
    // Seventeen points, 0.5 mm apart and up to 4 mm to either side. One point in the header's
    // colour is enough.
    for (int dx = -400; dx <= 400 && !loytyi; dx += 50)
      loytyi = LahesVari(Pikseli(Kuva, x + dx, y), VakriVarit().clTulostusOtsikkoTausta);
    EXPECT_TRUE(loytyi) << "day header colour";
  }
  // Counts the cells that pass the filter below. If none did, the loop would check nothing and
  // still pass, which the last line of the function catches.
  int solut = 0;
  for (const TSivu::TSolu& c : S.Solut) {
    // Leaves cells that can be sampled: at least 4 mm high and 6 mm wide, with a top rule to find
    // and a background of their own. A transparent cell shows whatever lies beneath it.
    if (c.Alue.Height() < 400 || c.Alue.Width() < 600 || !(c.Reunat & TulostusBorderTop) || c.Lapinakyva) continue;
    SCOPED_TRACE(c.Teksti.toStdString());
    ++solut;
    // A rule within 2 px of the cell's top edge.
    const int x = Px(c.Alue.Left + 150);
    // The rule is looked for 1.5 mm in from the left edge, away from the cell's side border.
    const int y = Px(c.Alue.Top);
    bool viiva = false;
    // Looks at five pixel rows around the expected one. Rounding to whole pixels moves a rule
    // slightly, and a thin line may be drawn grey, so a grey value below 110 counts as the rule.
    for (int dy = -2; dy <= 2 && !viiva; ++dy) viiva = qGray(Kuva.pixel(x, y + dy)) < 110;
    EXPECT_TRUE(viiva) << "top rule near y=" << y;
    // Its background a little inside the corner.
    EXPECT_TRUE(LahesVari(Kuva.pixel(Px(c.Alue.Left) + 3, Px(c.Alue.Top) + 3), c.Tausta, 40));
  }
  EXPECT_GT(solut, 0) << "lesson cells checked";
}

// A timetable of the busiest object of the list, to the preview and to
// PDF: the same page in both, its day columns and lesson cells in place.
void TyojarjestysTest::Tarkista(TSafeTList* Lista) {
  TVakriBaseClass* olio = Kiireisin(Lista);
  ASSERT_NE(olio, nullptr);
  // The same choice is used for both outputs, so the preview and the PDF are of the same object.
  auto valitse = [&](TTulostusValintaForm& f) { Rasti(f, {olio}); };
  std::vector<QImage> kuvat;
  std::vector<TSivu> sivut;
  auto* r = new TVakriLukkariTuloste();
  Tyojarjestys(r);
  r->SetRastitettavat(olio);
  Esikatselu(r, valitse, kuvat, sivut);
  ASSERT_EQ(sivut.size(), 1u);
  ASSERT_EQ(kuvat.size(), 1u);
  const TSivu& s = sivut[0];
  // An ASSERT, because the loop below indexes five days. Both the day count and the weekday
  // numbers 1 to 5 follow from SetPaivia(5) in the set-up.
  ASSERT_EQ(s.Paivat.size(), 5u);
  for (size_t d = 0; d < 5; ++d) {
    EXPECT_EQ(s.PaivaViikonpaiva[d], static_cast<int>(d) + 1);
    if (d > 0) {
      EXPECT_EQ(s.Paivat[d].Left, s.Paivat[d - 1].Right) << "days side by side";
    }
    // Height of a day header of one row. The wall chart with class names under the days has 730
    // instead.
    EXPECT_EQ(s.Paivat[d].Top, 430);
  }
  EXPECT_TRUE(s.Otsikko.startsWith(QStringLiteral("Työjärjestys"))) << s.Otsikko.toStdString();
  EXPECT_TRUE(s.Yhteenveto.startsWith(QStringLiteral("Viikkotuntimäärä: "))) << s.Yhteenveto.toStdString();
  TarkistaSivu(s, kuvat[0], true);

  std::vector<QImage> pdf;
  QByteArray data;
  std::vector<TSivu> pdfSivut;
  // The PDF is made by a second report with the same settings, since the first has already run
  // through its preview.
  r = new TVakriLukkariTuloste();
  Tyojarjestys(r);
  r->SetRastitettavat(olio);
  // Esikatselu sets this hook itself but Pdf does not, so the page record for the PDF is asked for
  // here.
  r->OnSivuValmis = [&pdfSivut](TVakriCustomLukkariTuloste* x) { pdfSivut.push_back(Kirjaa(x)); };
  Pdf(r, valitse, pdf, data);
  // No page images were made when pdftoppm is not installed. The preview has been checked by then,
  // and only the comparison with the PDF is left out.
  if (pdf.empty()) return;
  ASSERT_EQ(pdf.size(), 1u);
  // The two page sizes are rounded to pixels by different programs, so they may differ by 2.
  EXPECT_NEAR(pdf[0].width(), kuvat[0].width(), 2);
  EXPECT_NEAR(pdf[0].height(), kuvat[0].height(), 2);
  ASSERT_EQ(pdfSivut.size(), 1u);
  TarkistaSivu(pdfSivut[0], pdf[0], false);
}

// Teachers, classes and rooms go through one check. The lists differ in the kind of object, which
// decides what the lesson cells show, while the day layout expected is the same.
TEST_F(TyojarjestysTest, TimetableOfATeacher) { Tarkista(Koulu()->Opettajat()); }
TEST_F(TyojarjestysTest, TimetableOfAClass) { Tarkista(Koulu()->Luokat()); }
TEST_F(TyojarjestysTest, TimetableOfARoom) { Tarkista(Koulu()->Huoneet()); }

// Without a printer the PDF pages are the paper chosen (A4 unless another
// is), portrait or landscape, and the page header reads as the printout's
// title, the school's name and the period.
// A class whose students are only in a later parallel group of a chain:
// its timetable still shows the lesson, where it stood as a bar of its own.
TEST_F(TyojarjestysTest, AClassInALaterGroupOfAChainGetsTheLesson) {
  // The query is given no object, so the bars found are not tied to one teacher or class. The pair
  // needed below can be of any two groups.
  TSafeTList tulos;
  Koulu()->GetSijoitukset(nullptr, &tulos, Jakso()->Paivat(), 0, nullptr, false, nullptr, false, 0, thVakriUser);
  TSafeTList* luokat = Koulu()->Luokat();
  TPalkki* a = nullptr;
  TPalkki* b = nullptr;
  TRyhma* lk = nullptr;
  // Tries ordered pairs, with j from the start again, because the condition is not symmetrical:
  // the class must be in y's group and missing from x's. Setting a ends all three loops.
  for (int i = 0; i < tulos.Count() && !a; ++i)
    for (int j = 0; j < tulos.Count() && !a; ++j) {
      auto* x = static_cast<TPalkki*>(tulos.Items(i));
      auto* y = static_cast<TPalkki*>(tulos.Items(j));
      // Skips pairs unless both are plain bars of different groups with the same weekday, start
      // and end. Only such lessons can stand as parallel groups of one chain.
      if (x == y || x->Tyyppi() != vakrityyppi::Palkki || y->Tyyppi() != vakrityyppi::Palkki || !x->Ryhma() ||
          !y->Ryhma() || x->Ryhma() == y->Ryhma() || x->Paiva() != y->Paiva() ||
          x->SijoitusAlkaa() != y->SijoitusAlkaa() || x->SijoitusLoppuu() != y->SijoitusLoppuu())
        continue;
      for (int l = 0; l < luokat->Count() && !a; ++l) {
        auto* L = Olio<TRyhma>(luokat, l);
        if (!x->RyhmaExists(L, {}, thVakriUser) && y->RyhmaExists(L, {}, thVakriUser)) {
          a = x;
          b = y;
          lk = L;
        }
      }
    }
  ASSERT_TRUE(a) << "two lessons at one time, a class in only the second";
  // Prints the class's timetable with the school as it is at the moment of the call. Unless there
  // is exactly one page it returns an empty record, in which no cell is found, so the assertion
  // after it fails.
  auto sivu = [&]() {
    std::vector<QImage> kuvat;
    std::vector<TSivu> sivut;
    auto* r = new TVakriLukkariTuloste();
    Tyojarjestys(r);
    r->SetRastitettavat(lk);
    Esikatselu(r, [&](TTulostusValintaForm& f) { Rasti(f, {lk}); }, kuvat, sivut);
    return sivut.size() == 1 ? sivut[0] : TSivu();
  };
  // Returns a pointer into S.Solut, so the record must outlive it. Both records are locals of the
  // test and are not changed after the search.
  auto solu = [&](const TSivu& S) -> const TSivu::TSolu* {
    for (const TSivu::TSolu& c : S.Solut)
      if (c.Teksti == b->SingleCaption()) return &c;
    return nullptr;
  };
  const TSivu erikseen = sivu();
  const TSivu::TSolu* oma = solu(erikseen);
  ASSERT_TRUE(oma) << b->SingleCaption().toStdString();

  // The link has to be made in both directions. The lists cached for the first page were computed
  // with separate bars, so they are cleared, or the second page would be drawn from them.
  a->KetjuNext = b;
  b->KetjuPrev = a;
  Koulu()->ListCaches()->Clear();
  const TSivu ketjussa = sivu();
  // The chain is undone before the next assertion, so the shared school is whole again even if the
  // lesson is not found. The recorded pages are plain values and are not affected.
  a->KetjuNext = nullptr;
  b->KetjuPrev = nullptr;
  Koulu()->ListCaches()->Clear();
  const TSivu::TSolu* c = solu(ketjussa);
  ASSERT_TRUE(c) << "the chain's lesson is on the class's page";
  // The lesson keeps the rectangle it had as a bar of its own, and the page gains or loses no text
  // cell by the chaining.
  EXPECT_EQ(c->Alue, oma->Alue);
  EXPECT_EQ(ketjussa.Solut.size(), erikseen.Solut.size());
}

// Two lessons of one group, one of them with its own attendance list of a
// single class: a teacher's timetable shows each lesson's own classes.
TEST_F(TyojarjestysTest, EachLessonShowsItsOwnClasses) {
  TSafeTList tulos;
  Koulu()->GetSijoitukset(nullptr, &tulos, Jakso()->Paivat(), 0, nullptr, false, nullptr, false, 0, thVakriUser);
  TPalkki* p = nullptr;
  TPalkki* q = nullptr;
  // Unordered pairs are enough here, as the two lessons have equal roles until one is given its
  // own list.
  for (int i = 0; i < tulos.Count() && !q; ++i)
    for (int j = i + 1; j < tulos.Count() && !q; ++j) {
      auto* x = static_cast<TPalkki*>(tulos.Items(i));
      auto* y = static_cast<TPalkki*>(tulos.Items(j));
      // Wants two lessons of one group on different weekdays, so that the cells can later be told
      // apart by day. Neither may have its own attendance list yet, and the group needs at least
      // two classes, or both captions would read the same.
      if (x->Tyyppi() != vakrityyppi::Palkki || !x->Ryhma() || x->Ryhma() != y->Ryhma() || x->OppResurssit() ||
          y->OppResurssit() || x->Paiva() == y->Paiva() || std::unique_ptr<TSafeTList>(x->Ryhma()->LkList())->Count() < 2)
        continue;
      p = x;
      q = y;
    }
  ASSERT_TRUE(q) << "a group of several classes with two lessons";
  // The first teacher among p's resources, whose page is printed. The last checks need q on that
  // page too, so they also rely on q having the same teacher.
  TVakriBaseClass* opettaja = nullptr;
  for (int i = 0; i < p->MuutResurssit()->Count() && !opettaja; ++i)
    if (static_cast<TVakriBaseClass*>(p->MuutResurssit()->Items(i))->Tyyppi() == vakrityyppi::Opettaja)
      opettaja = static_cast<TVakriBaseClass*>(p->MuutResurssit()->Items(i));
  ASSERT_TRUE(opettaja);
  // The second lesson is attended by the students of the group's first class.
  std::unique_ptr<TSafeTList> luokat(p->Ryhma()->LkList());
  // The list of classes is owned here through luokat, while the classes in it belong to the
  // school. The search above made sure that it has at least two.
  auto* eka = static_cast<TRyhma*>(static_cast<TVakriBaseClass*>(luokat->Items(0)));
  std::unique_ptr<TSafeTList> opp(p->Ryhma()->GetOppilaat());
  // Gives q an attendance list of its own, which the search required to be absent. It is then
  // filled with the group's students whose main group is the first class.
  q->CreatePalkinOppilaat();
  for (int i = 0; i < opp->Count(); ++i) {
    auto* s = static_cast<TResurssi*>(static_cast<TVakriBaseClass*>(opp->Items(i)));
    if (s->MainRyhma() == eka) q->OppResurssit()->Add(VakriItem(s));
  }
  // The captions as the model gives them. For a group of classes X and Y the first lesson reads
  // "X/Y" and the second "X". The assertions below make sure the two differ before the page is
  // searched for them.
  const QString koko = PalkinLuokatCaption(p, QStringLiteral("/"), false, nullptr, thVakriUser);
  const QString oma = PalkinLuokatCaption(q, QStringLiteral("/"), false, nullptr, thVakriUser);
  ASSERT_EQ(oma, eka->Caption());
  ASSERT_NE(koko, oma);
  Koulu()->ListCaches()->Clear();
  std::vector<QImage> kuvat;
  std::vector<TSivu> sivut;
  auto* r = new TVakriLukkariTuloste();
  Tyojarjestys(r);
  r->SetRastitettavat(opettaja);
  Esikatselu(r, [&](TTulostusValintaForm& f) { Rasti(f, {opettaja}); }, kuvat, sivut);
  // The attendance list is removed and the caches cleared before the first assertion on the page,
  // since the school is shared by the whole suite.
  q->ClearPalkinOppilaat();
  Koulu()->ListCaches()->Clear();
  ASSERT_EQ(sivut.size(), 1u);
  // The class line of each lesson's cell, by weekday.
  std::map<int, QString> paivittain;
  for (const TSivu::TSolu& c : sivut[0].Solut) {
    // Captions are printed with no-break spaces, so they are turned into plain ones before the
    // comparison with the model's text.
    const QString t = QString(c.Teksti).replace(QChar(0x00A0), QLatin1Char(' '));
    if (t != koko && t != oma) continue;
    for (size_t d = 0; d < sivut[0].Paivat.size(); ++d) {
      const TRect& a = sivut[0].Paivat[d];
      // The left edge counts as inside and the right edge does not. Days touch, so a cell that
      // starts on the boundary belongs to the later day alone.
      if (c.Alue.Left >= sivut[0].PaaLeft + a.Left && c.Alue.Left < sivut[0].PaaLeft + a.Right)
        paivittain[sivut[0].PaivaViikonpaiva[d]] = t;
    }
  }
  // A weekday without a matching cell gives an empty string from the map, which fails the
  // comparison.
  EXPECT_EQ(paivittain[p->Paiva()], koko);
  EXPECT_EQ(paivittain[q->Paiva()], oma);
}

// Started with a period system but no period, a timetable prints each
// checked object once: the dialog chooses no period for it.
TEST_F(TyojarjestysTest, NoPeriodGivenPrintsEachObjectOnce) {
  TVakriBaseClass* ope = Kiireisin(Koulu()->Opettajat());
  ASSERT_NE(ope, nullptr);
  TJaksoJarj* jj = Jakso()->JaksoJarj();
  // With a single period, printing once per period and printing once would look the same, so at
  // least two are needed.
  ASSERT_GE(jj->Jaksot()->Count(), 2);
  auto* r = new TVakriLukkariTuloste();
  // The shared set-up is not used, because it would give the report a period. Only the period
  // system is set here.
  r->SetKoulu(Koulu());
  r->SetJaksoJarj(jj);
  r->SetPaivia(5);
  r->SetRastitettavat(ope);
  std::vector<QImage> kuvat;
  std::vector<TSivu> sivut;
  // Stays -1 if the dialog's handler is not run, so the expected 0 proves that the selection was
  // really looked at.
  int valitut = -1;
  Esikatselu(r, [&](TTulostusValintaForm& f) {
    Rasti(f, {ope});
    TNumListBox* jaksot = VakriTulostusSivu(&f)->VakriTulJakso;
    valitut = 0;
    for (int i = 0; i < jaksot->Count(); ++i) valitut += jaksot->Selected(i) ? 1 : 0;
  }, kuvat, sivut);
  EXPECT_EQ(valitut, 0) << "no period chosen";
  EXPECT_EQ(sivut.size(), 1u);
  EXPECT_EQ(kuvat.size(), 1u);
  if (!sivut.empty()) {
    EXPECT_TRUE(sivut[0].Otsikko.contains(ope->LongCaption())) << sivut[0].Otsikko.toStdString();
  }
}

TEST_F(TyojarjestysTest, PdfPagesAreThePaperAlsoWithoutAPrinter) {
  // The paper sizes below are to come from the settings of GlobalPrinter without a real printer,
  // so the test stops if there is one.
  ASSERT_FALSE(GlobalPrinter->PrinterExists);
  // Counts only lessons of the period's own system, so a teacher whose lessons belong to other
  // systems is not chosen for them.
  TVakriBaseClass* ope = Kiireisin(Koulu()->Opettajat(), true);
  // Expected page boxes in PDF points, 72 to the inch. A4 is 595 by 842, landscape swaps the two,
  // and A3 is 842 by 1190.
  const struct {
    uint16_t Paperi;
    TVirtualPrinterOrientation Suunta;
    const char* Laatikko;
  } tapaukset[] = {{9, vpoPortrait, "595.000000 842.000000"},
                   {9, vpoLandscape, "842.000000 595.000000"},
                   {8, vpoPortrait, "842.000000 1190.000000"}};  // A3 in whole pixels of 75 dpi
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Laatikko);
    // Paper and orientation are set on the printer before the report is created, and the
    // orientation on the report as well, so both agree when the dialog opens.
    GlobalPrinter->SetPaperSize(t.Paperi, 0, 0);
    GlobalPrinter->SetOrientation(t.Suunta);
    auto* r = new TVakriLukkariTuloste();
    Tyojarjestys(r);
    r->SetOrientation(t.Suunta);
    r->SetDefaultOrientation(t.Suunta);
    r->SetRastitettavat(ope);
    std::vector<QImage> pdf;
    QByteArray data;
    Pdf(r, [&](TTulostusValintaForm& f) { Rasti(f, {ope}); }, pdf, data);
    // Read from the PDF's own bytes, so this check runs for all three papers even where no PDF
    // tools are installed.
    EXPECT_TRUE(data.contains(QByteArray("/MediaBox [0 0 ") + t.Laatikko + "]"))
        << data.mid(data.indexOf("/MediaBox"), 50).toStdString();
    // The text is read for A4 portrait alone. The other papers end their round here, after the
    // page box check.
    if (t.Paperi != 9 || t.Suunta != vpoPortrait) continue;
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Goes on to the next paper instead of returning, so that the page boxes of the remaining
    // cases are still checked.
    if (pdftotext.isEmpty()) continue;
    const QString kansio = testsupport::NewTempFolder(QStringLiteral("tjteksti"));
    QFile f(kansio + QStringLiteral("/tj.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Pdf keeps the path of its file to itself, so the bytes it returned are written to a new file
    // for pdftotext to read.
    f.write(data);
    f.close();
    if (!qEnvironmentVariableIsEmpty("SELKAR_RENDER_DIR")) QFile::copy(f.fileName(), testsupport::RenderPath(QStringLiteral("tj.pdf")));
    QProcess p;
    // The option -layout keeps the printed line order, which the checks on the first two lines
    // need, and the final dash sends the text to standard output.
    p.start(pdftotext, {QStringLiteral("-layout"), f.fileName(), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
    const QStringList rivit = teksti.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(rivit.size(), 3) << teksti.toStdString();
    EXPECT_TRUE(rivit[0].contains(QStringLiteral("Työjärjestys"))) << teksti.toStdString();
    EXPECT_TRUE(rivit[0].contains(ope->Caption())) << teksti.toStdString();
    // Under the title the school's name, not a placeholder.
    EXPECT_TRUE(rivit[1].trimmed().startsWith(Koulu()->Kuvaus())) << teksti.toStdString();
    EXPECT_FALSE(teksti.contains(QStringLiteral("<!>"))) << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(Jakso()->Nimi())) << teksti.toStdString();
  }
  // The paper is put back here because SetUp resets the orientation but not the paper size.
  GlobalPrinter->SetPaperSize(9, 0, 0);
  GlobalPrinter->SetOrientation(vpoPortrait);
}

// The lesson-time column by the clock-time choice (the grid without lesson
// numbers): start times only, start and end times, or no column.
TEST_F(TyojarjestysTest, LessonTimeColumnByClockChoice) {
  TSijGrid* grid = Koulu()->DefaultGridTaiEka();
  ASSERT_NE(grid, nullptr);
  // The grid belongs to the shared school. Its first lesson number is kept here and set again at
  // the end of the test.
  const int numerot = grid->TuntiNumerotAlkaa();
  grid->SetTuntiNumerotAlkaa(-1);
  TVakriBaseClass* ope = Kiireisin(Koulu()->Opettajat());
  struct {
    int Valinta;
    const char* Nimi;
  } tapaukset[] = {{0, "kloAlk"}, {1, "kloLop"}, {2, "kloSij"}};
  TSijGridPaiva* pg = grid->PaivaGrid();
  ASSERT_NE(pg, nullptr);
  // The expected times are taken from the same grid that the report prints, so the test does not
  // depend on the demo school's hours.
  const QString ekaAlku = MinutesToText(pg->GetRealTunti(0)->Alkaa(), QStringLiteral(":"), true);
  const QString ekaLoppu = MinutesToText(pg->GetRealTunti(0)->Loppuu(), QStringLiteral(":"), true);
  const QString vikaLoppu =
      MinutesToText(pg->GetRealTunti(pg->RealTunnitCount() - 1)->Loppuu(), QStringLiteral(":"), true);
  // A new report for each choice, with the dialog choosing by item index: 0 for start times, 1 for
  // start and end times, 2 for no column.
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    std::vector<QImage> kuvat;
    std::vector<TSivu> sivut;
    auto* r = new TVakriLukkariTuloste();
    Tyojarjestys(r);
    r->SetRastitettavat(ope);
    Esikatselu(
        r,
        [&](TTulostusValintaForm& f) {
          Rasti(f, {ope});
          VakriTulostusSivu(&f)->Combo(QStringLiteral("VakriLukkari_Kellonajat"))->SetItemIndex(t.Valinta);
          VakriTulostusSivu(&f)->Chk(QStringLiteral("VakriTyojarjestys_Tyhjat"))->SetChecked(true);
        },
        kuvat, sivut);
    ASSERT_EQ(sivut.size(), 1u);
    const TSivu& s = sivut[0];
    // Texts of the time column: the cells that end at or before the left edge of the first day.
    // Without a column the first day starts at 0 and nothing can qualify.
    QStringList sarake;
    for (const TSivu::TSolu& c : s.Solut)
      if (c.Alue.Right <= s.PaaLeft + s.Paivat[0].Left) sarake << c.Teksti;
    if (t.Valinta == 2) {
      EXPECT_TRUE(sarake.isEmpty()) << "no column: " << sarake.join(QLatin1Char('|')).toStdString();
      EXPECT_EQ(s.Paivat[0].Left, 0);
      continue;
    }
    // The column is 8 mm wide with either kind of time in it.
    EXPECT_EQ(s.Paivat[0].Left, 800);
    EXPECT_TRUE(sarake.contains(ekaAlku)) << sarake.join(QLatin1Char('|')).toStdString();
    // Compares two truth values, so it checks both ways: end times must be there for choice 1 and
    // must be missing for choice 0.
    EXPECT_EQ(sarake.contains(ekaLoppu), t.Valinta == 1) << sarake.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(sarake.contains(vikaLoppu), t.Valinta == 1) << sarake.join(QLatin1Char('|')).toStdString();
  }
  grid->SetTuntiNumerotAlkaa(numerot);
}

// Overlapping lessons of a class stand side by side, sharing the column.
TEST_F(TyojarjestysTest, OverlappingLessonsSideBySide) {
  TVakriBaseClass* lk = Kiireisin(Koulu()->Luokat());
  std::vector<QImage> kuvat;
  std::vector<TSivu> sivut;
  auto* r = new TVakriLukkariTuloste();
  Tyojarjestys(r);
  r->SetRastitettavat(lk);
  Esikatselu(r, [&](TTulostusValintaForm& f) { Rasti(f, {lk}); }, kuvat, sivut);
  ASSERT_EQ(sivut.size(), 1u);
  const TSivu& s = sivut[0];
  int parit = 0;
  // Day areas are moved by the grid's corner into page coordinates, where the cells already are.
  for (const TRect& p : s.Paivat) {
    const TRect paiva(s.PaaLeft + p.Left, s.PaaTop + p.Top, s.PaaLeft + p.Right, s.PaaTop + p.Bottom);
    auto sisalla = [&](const TRect& r) {
      // One unit is allowed at the right and bottom, as sharing a column between cells may round
      // the last edge.
      return r.Left >= paiva.Left && r.Right <= paiva.Right + 1 && r.Top >= paiva.Top && r.Bottom <= paiva.Bottom + 1;
    };
    // Counts opaque cells with a top rule that start at the same height and meet at a vertical
    // edge, such as 0 to 250 and 250 to 500. A pair counts in one order only, as a's right edge
    // must be b's left.
    for (const TSivu::TSolu& a : s.Solut)
      for (const TSivu::TSolu& b : s.Solut)
        if ((a.Reunat & TulostusBorderTop) && (b.Reunat & TulostusBorderTop) && !a.Lapinakyva && !b.Lapinakyva &&
            sisalla(a.Alue) && sisalla(b.Alue) && a.Alue.Top == b.Alue.Top && a.Alue.Right == b.Alue.Left)
          ++parit;
  }
  EXPECT_GT(parit, 0) << "two groups of the class at one time";
}

TEST_F(TyojarjestysTest, WallChartThreeDaysSideBySide) {
  TSafeTList* luokat = Koulu()->Luokat();
  // Three classes are checked in a list of at least four, so one row at least has to be left
  // unchecked.
  ASSERT_GE(luokat->Count(), 4);
  std::vector<QImage> kuvat;
  std::vector<TSivu> sivut;
  auto* r = new TVakriSeinatauluTuloste();
  Seinataulu(r);
  r->SetRastitettavat(luokat);
  TVakriBaseClass* a = Olio<TVakriBaseClass>(luokat, 0);
  TVakriBaseClass* b = Olio<TVakriBaseClass>(luokat, 1);
  TVakriBaseClass* c = Olio<TVakriBaseClass>(luokat, 2);
  Esikatselu(
      r,
      [&](TTulostusValintaForm& f) {
        Rasti(f, {a, b, c});
        TTulostusVakriSivu* s = VakriTulostusSivu(&f);
        // Overrides the two days to a row of the set-up with three, in two rows, and room for four
        // columns in a day. Five days then fill the first row and put two in the second.
        s->Edit(QStringLiteral("VakriSeinataulu_Vierekkain"))->SetText(QStringLiteral("3"));
        s->Edit(QStringLiteral("VakriSeinataulu_Alekkain"))->SetText(QStringLiteral("2"));
        s->Edit(QStringLiteral("VakriSeinataulu_Paivassa"))->SetText(QStringLiteral("4"));
        s->Chk(QStringLiteral("VakriSeinataulu_Koonti"))->SetChecked(false);
      },
      kuvat, sivut);
  ASSERT_EQ(sivut.size(), 1u) << "three classes on one sheet";
  const TSivu& s = sivut[0];
  ASSERT_EQ(s.Paivat.size(), 5u);
  // Days 1-3 in row 1, days 4-5 in row 2, columns from the left.
  EXPECT_EQ(s.Paivat[0].Top, s.Paivat[2].Top);
  EXPECT_LT(s.Paivat[0].Left, s.Paivat[1].Left);
  EXPECT_LT(s.Paivat[1].Left, s.Paivat[2].Left);
  EXPECT_GT(s.Paivat[3].Top, s.Paivat[0].Top);
  EXPECT_EQ(s.Paivat[3].Left, s.Paivat[0].Left);
  EXPECT_EQ(s.Paivat[4].Left, s.Paivat[1].Left);
  EXPECT_EQ(s.Paivat[0].Top, 730) << "two-row day headers";
  // The second header row names the classes.
  int otsikot = 0;
  // Counts the cells with the first class's column caption. It must stand once under each of the
  // five days, so a second sheet or a repeated column would change the number.
  for (const TSivu::TSolu& x : s.Solut) otsikot += x.Teksti == r->SarakeOtsikko(a) ? 1 : 0;
  EXPECT_EQ(otsikot, 5) << "one column caption per day";
  // Checks the picture as well: TarkistaSivu looks just above each day area, which with two header
  // rows is the row of class names.
  TarkistaSivu(s, kuvat[0], true);
}

TEST_F(TyojarjestysTest, CollectedWallChartOneSheetPerPeriod) {
  TSafeTList* luokat = Koulu()->Luokat();
  // The first three dated periods that share the first one's period system, since the dialog is
  // expected to offer all three together.
  std::vector<TJakso*> jaksot;
  for (int i = 0; i < Koulu()->Jaksot()->Count() && jaksot.size() < 3; ++i) {
    auto* j = static_cast<TJakso*>(Koulu()->Jaksot()->Items(i));
    if (!j->Paivat().empty() && (jaksot.empty() || j->JaksoJarj() == jaksot[0]->JaksoJarj())) jaksot.push_back(j);
  }
  ASSERT_EQ(jaksot.size(), 3u);
  // Periods without a computed length are exam weeks, left out of the list.
  std::vector<TMurtoLuku> pituudet;
  for (TJakso* j : jaksot) {
    // The real lengths are kept in the same order as jaksot and set back by index right after the
    // preview.
    pituudet.push_back(j->LaskennallinenPituus());
    j->SetLaskennallinenPituus(MakeMurto(1, 1, true));
  }
  std::vector<QImage> kuvat;
  std::vector<TSivu> sivut;
  auto* r = new TVakriSeinatauluTuloste();
  Seinataulu(r);
  for (TJakso* j : jaksot) r->SetJakso(j);
  r->SetJakso(jaksot[0]);
  r->SetRastitettavat(luokat);
  Esikatselu(
      r,
      [&](TTulostusValintaForm& f) {
        // Every object is checked, so the number of sheets can follow from the periods alone.
        for (int i = 0; i < f.Lista->Count(); ++i) f.Lista->SetChecked(i, true);
        TTulostusVakriSivu* s = VakriTulostusSivu(&f);
        s->Chk(QStringLiteral("VakriSeinataulu_Koonti"))->SetChecked(true);
        int valittuja = 0;
        for (int i = 0; i < s->VakriTulJakso->Count(); ++i) {
          bool on = false;
          // List rows carry the period's Idx as their number. Each row is set on or off, so a
          // selection already in the list does not add a sheet.
          for (TJakso* j : jaksot) on = on || s->VakriTulJakso->GetNum(i) == static_cast<int32_t>(j->Idx());
          s->VakriTulJakso->SetSelected(i, on);
          valittuja += on ? 1 : 0;
        }
        // Fails if one of the three periods is missing from the list, before the number of sheets
        // is checked.
        EXPECT_EQ(valittuja, 3);
        // The handler is called by hand after the rows are set from code, so the page takes the
        // new selection as it would after a click.
        s->VakriTulJakso->OnClick(s->VakriTulJakso);
      },
      kuvat, sivut);
  // The lengths go back before the assertions, which could otherwise leave the shared periods
  // changed.
  for (size_t i = 0; i < jaksot.size(); ++i) jaksot[i]->SetLaskennallinenPituus(pituudet[i]);
  ASSERT_EQ(sivut.size(), 3u) << "one sheet per period";
  for (const TSivu& s : sivut) {
    // An exact comparison: with all objects on one sheet the title has no object's name after it.
    EXPECT_EQ(s.Otsikko, QStringLiteral("Seinätaulu")) << "the title names no object";
    ASSERT_FALSE(s.Paivat.empty());
    EXPECT_EQ(s.Paivat[0].Top, 430) << "one-row day headers";
  }
  ASSERT_EQ(kuvat.size(), 3u);
  TarkistaSivu(sivut[0], kuvat[0], true);
}

TEST_F(TyojarjestysTest, WallChartNumbersThatDoNotFitFallBackToTheirDefaults) {
  auto* r = new TVakriSeinatauluTuloste();
  Seinataulu(r);
  r->SetRastitettavat(Koulu()->Luokat());
  // The checks run inside the open dialog, because saving and loading options works on the fields
  // of its page. The handler answers with cancel, so nothing is printed.
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
    auto& v = static_cast<TTulostusValintaForm&>(f);
    TTulostusVakriSivu* s = VakriTulostusSivu(&v);
    // The count is stored in one byte. 3 and 255 fit and come back as they are. 256 and 300 do not
    // fit and are stored as the default 2. The text "x" leaves the byte a space, which is read
    // back as 2.
    struct {
      const char* Vierekkain;
      char Tallennettu;
      int Luettu;
    } tapaukset[] = {{"3", '\x03', 3}, {"300", '\x02', 2}, {"256", '\x02', 2}, {"255", '\xFF', 255}, {"x", ' ', 2}};
    for (const auto& t : tapaukset) {
      SCOPED_TRACE(t.Vierekkain);
      s->Edit(QStringLiteral("VakriSeinataulu_Vierekkain"))->SetText(QString::fromLatin1(t.Vierekkain));
      // A new block of spaces for each case, so that the byte found is from this save and not from
      // the round before.
      QByteArray optiot(VakriOptioPituus, ' ');
      EXPECT_NO_THROW(r->TallennaOptiot(optiot));
      EXPECT_EQ(optiot.at(11), t.Tallennettu);
      // Loads the block just saved back into the field, so the stored byte and its reading are
      // tested as a pair.
      r->LueOptiot(optiot);
      EXPECT_EQ(s->Edit(QStringLiteral("VakriSeinataulu_Vierekkain"))->Text(), QString::number(t.Luettu));
    }
    return static_cast<int>(mrCancel);
  });
  r->Tulosta();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(TyojarjestysTest, PrintedHoursAreStoredAsTheUserChoseThem) {
  // Courses print teaching bars only, but the stored choice stays the
  // user's, for the next teacher's timetable.
  auto* r = new TVakriLukkariTuloste();
  Tyojarjestys(r);
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm&) {
    QByteArray luettu(VakriOptioPituus, ' ');
    // The user's stored choice is 4. After the type is set to courses the report works with 1, yet
    // saving must write 4 again.
    luettu[133] = '\x04';
    r->LueOptiot(luettu);
    r->SetTulostettavaTyyppi(vakrityyppi::Kurssi);
    EXPECT_EQ(r->TulostettavatTunnit(), 1);
    // A blank block, not the one that was loaded, so the 4 found in it must have been kept by the
    // report.
    QByteArray optiot(VakriOptioPituus, ' ');
    r->TallennaOptiot(optiot);
    EXPECT_EQ(optiot.at(133), '\x04');
    return static_cast<int>(mrCancel);
  });
  r->Tulosta();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(TyojarjestysTest, WebHidingModesDropTargetsByViewer) {
  auto* ope = static_cast<TVakriBaseClass*>(Kiireisin(Koulu()->Opettajat()));
  ASSERT_NE(ope, nullptr);
  // The teacher belongs to the shared school, so the mode is kept here and set back after all the
  // cases.
  const uint8_t vanha = ope->PiilotaHoplossaMode();
  // Hidden from everybody (1) or from students only (2).
  struct {
    TVakriUserContext Konteksti;
    uint8_t Tila;
    bool Mukana;
  } tapaukset[] = {{thVakriUser, 1, true},  {thVakriUser, 2, true},  {thHoploOpe, 0, true},
                   {thHoploOpe, 1, false}, {thHoploOpe, 2, true},  {thHoploOpp, 0, true},
                   {thHoploOpp, 1, false}, {thHoploOpp, 2, false}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << "context " << t.Konteksti << " mode " << int(t.Tila));
    ope->SetPiilotaHoplossaMode(t.Tila);
    // No dialog is needed: the report is a local object, its printed object is added directly and
    // the placements are asked for. A fresh report per case carries no viewer over.
    TVakriLukkariTuloste r;
    Tyojarjestys(&r);
    r.SetTulostavaHenkilo(t.Konteksti);
    r.TulOliot()->Add(ope);
    TSafeTList tulos;
    r.HaeSijoitukset(&tulos);
    EXPECT_EQ(tulos.Count() > 0, t.Mukana);
  }
  ope->SetPiilotaHoplossaMode(vanha);
}

TEST_F(TyojarjestysTest, PrintedHoursChoiceDropsOtherPlacements) {
  auto* ope = static_cast<TVakriBaseClass*>(Kiireisin(Koulu()->Opettajat()));
  ASSERT_NE(ope, nullptr);
  // Makes the protected setter callable, so that the choice can be changed without going through
  // the dialog.
  struct TTunnit : TVakriLukkariTuloste {
    using TVakriCustomTuloste::AsetaTulostettavatTunnit;
  } r;
  Tyojarjestys(&r);
  r.TulOliot()->Add(ope);
  // Collected before any choice is made. It is the full set from which the expected count for each
  // choice is worked out.
  TSafeTList kaikki;
  r.HaeSijoitukset(&kaikki);
  ASSERT_GT(kaikki.Count(), 0);
  for (int valinta : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(valinta);
    // Must come before the counting, since PalkkiTulostetaan answers for the choice in force at
    // the time.
    r.AsetaTulostettavatTunnit(valinta);
    TSafeTList tulos;
    r.HaeSijoitukset(&tulos);
    int odotettu = 0;
    for (int i = 0; i < kaikki.Count(); ++i) odotettu += r.PalkkiTulostetaan(static_cast<TPalkki*>(kaikki.Items(i))) ? 1 : 0;
    EXPECT_EQ(tulos.Count(), odotettu);
    // The equal count shows that no bar was lost, and this loop that none of those kept is a wrong
    // one.
    for (int i = 0; i < tulos.Count(); ++i) EXPECT_TRUE(r.PalkkiTulostetaan(static_cast<TPalkki*>(tulos.Items(i))));
  }
}

TEST_F(TyojarjestysTest, TheSamePersonInAnotherSharedSchoolAddsItsPlacements) {
  // A second school built from the same data: the same teachers by their
  // identifiers, and lessons of its own.
  std::unique_ptr<TCliKantaExport> toinen = RakennaFakeVakriKoulu(FakeVakriDemoTiedostonKoko(), QStringLiteral("Toinen"));
  TVakriKoulutManagerClient talk;
  TVakriClientKoulut* peili = talk.Mirror(0);
  TVakriKoulu* oma = Koulu();
  TVakriKoulu* muu = toinen->Koulu();
  // The shared school's public flag and version are changed below, so both are kept for the end of
  // the test.
  const bool omaJulkinen = oma->JulkinenKaikkiKoulut();
  const TVakriFileVersion omaVersio = oma->Version();
  int n = 0;
  // Puts both schools into the mirror as k1.vkr and k2.vkr and makes each public, with an active
  // version named after its file. The same treatment of both means that a difference in the
  // results comes from the report's settings.
  for (TVakriKoulu* k : {oma, muu}) {
    const QString nimi = QStringLiteral("k%1.vkr").arg(++n);
    peili->AddSchool({nimi, nimi, {}, QByteArray("1")}, false);
    peili->FindKouluByFilename(nimi)->SetKoulu(k);
    k->SetJulkinenKaikkiKoulut(true);
    TVakriFileVersion v;
    v.Id = nimi;
    v.Mode = vmActive;
    k->SetVersion(v);
  }
  // Registers a local object globally, so it has to be unregistered before the test ends.
  SetVakriTalk(&talk);

  // A teacher with lessons in the chosen period system (the showcase's
  // teachers teach in the terms).
  auto* ope = static_cast<TVakriBaseClass*>(Kiireisin(oma->Opettajat(), true));
  ASSERT_NE(ope, nullptr);
  // Runs one report with the two choices and counts its placements by school. A school without
  // placements gets no entry, so the size of the map is the number of schools found.
  auto hae = [&](bool MuutKoulut, bool VainJakso) {
    TVakriLukkariTuloste r;
    Tyojarjestys(&r);
    r.SetTulostaMuutKoulut(MuutKoulut);
    r.SetTulostaVainValittuJjarj(VainJakso);
    r.TulOliot()->Add(ope);
    TSafeTList tulos;
    r.HaeSijoitukset(&tulos);
    std::map<TVakriKoulu*, int> koulut;
    for (int i = 0; i < tulos.Count(); ++i) ++koulut[static_cast<TPalkki*>(tulos.Items(i))->Koulu()];
    return koulut;
  };
  const std::map<TVakriKoulu*, int> vainOma = hae(false, false);
  // Checked first, because at() throws for a school that has no entry.
  ASSERT_EQ(vainOma.size(), 1u);
  EXPECT_GT(vainOma.at(oma), 0);
  const std::map<TVakriKoulu*, int> molemmat = hae(true, false);
  ASSERT_EQ(molemmat.size(), 2u);
  // Taking in other schools must not change the number of the teacher's own lessons.
  EXPECT_EQ(molemmat.at(oma), vainOma.at(oma));
  EXPECT_EQ(molemmat.at(muu), vainOma.at(oma)) << "the same lessons in the other school";
  EXPECT_EQ(hae(true, true).size(), 1u) << "only the chosen period system: no other schools";

  // The timetable draws the other school's lessons in the teacher's column.
  {
    TVakriLukkariTuloste r;
    Tyojarjestys(&r);
    r.SetTulostaMuutKoulut(true);
    r.TulOliot()->Add(ope);
    TSafeTList sij;
    r.HaeSijoitukset(&sij);
    // The teacher object is the own school's and the bars are the other school's, so this counts
    // what PalkkiKuuluuOlioon matches across the two.
    int muunPalkkeja = 0;
    for (int i = 0; i < sij.Count(); ++i)
      if (static_cast<TPalkki*>(sij.Items(i))->Koulu() == muu && r.PalkkiKuuluuOlioon(ope, static_cast<TPalkki*>(sij.Items(i))))
        ++muunPalkkeja;
    EXPECT_EQ(muunPalkkeja, molemmat.at(muu));
  }

  // Unregisters the client first. Then the schools are taken out of the mirror, as they belong to
  // FVienti and to toinen, and last the shared school gets its flag and version back.
  SetVakriTalk(nullptr);
  for (int i = 1; i <= 2; ++i) peili->FindKouluByFilename(QStringLiteral("k%1.vkr").arg(i))->ExtractKoulu();
  oma->SetJulkinenKaikkiKoulut(omaJulkinen);
  oma->SetVersion(omaVersio);
}

TEST(LukkariAsettelu, WallChartDayPositions) {
  // Rows of the given width until seven days are placed; then one day a row.
  EXPECT_EQ(TVakriSeinatauluTuloste::SeinatauluPositiot(2), QStringLiteral("11,12,21,22,31,32,41,51,61,71,"));
  EXPECT_EQ(TVakriSeinatauluTuloste::SeinatauluPositiot(3), QStringLiteral("11,12,13,21,22,23,31,41,51,61,71,"));
  // Seven entries of three characters each, comma included, make 21, so this compares the first
  // row alone.
  EXPECT_EQ(TVakriSeinatauluTuloste::SeinatauluPositiot(7).left(21), QStringLiteral("11,12,13,14,15,16,17,"));
}

TEST(LukkariAsettelu, FootnotesOnceInWeekdayThenTimeOrder) {
  TVakriLukkariTuloste* r = new TVakriLukkariTuloste();
  // The note text is the same in every reference, so the entries differ by weekday, time and bar
  // name.
  auto viite = [](int Paiva, const char* Klo, const char* Nimi) {
    TLisatietoViite v;
    v.Paiva = Paiva;
    v.Klo = QString::fromLatin1(Klo);
    v.PalkkiNimi = QString::fromLatin1(Nimi);
    v.Lisatieto = QStringLiteral("Tuo kirja");
    return v;
  };
  // Added out of order, and the fourth is the same as the first. The result is three notes:
  // weekday 1 at 08:15, weekday 1 at 12:00, then weekday 3.
  r->LisaaLisatieto(viite(3, "10:00 - 10:45", "MA1"));
  r->LisaaLisatieto(viite(1, "12:00 - 12:45", "AI1"));
  r->LisaaLisatieto(viite(1, "08:15 - 09:00", "FY1"));
  r->LisaaLisatieto(viite(3, "10:00 - 10:45", "MA1"));
  ASSERT_EQ(r->Lisatiedot().size(), 3u);
  EXPECT_EQ(r->Lisatiedot()[0].PalkkiNimi, QStringLiteral("FY1"));
  EXPECT_EQ(r->Lisatiedot()[1].PalkkiNimi, QStringLiteral("AI1"));
  EXPECT_EQ(r->Lisatiedot()[2].PalkkiNimi, QStringLiteral("MA1"));
  r->Close();
}

// ---------------------------------------------------------------------------
// The lesson-cell renderer on built grids

class TuntiTulostajaTest : public TyojarjestysTest {
 protected:
  // Joins the renderer to its two grids: styles are tried in ApuGrid and the chosen layout goes to
  // MainGrid. The printer and grids are set before Init is called.
  void SetUp() override {
    TyojarjestysTest::SetUp();
    r.ApuGrid = &apu;
    r.MainGrid = &paa;
    r.VPrinter = GlobalPrinter;
    r.Init();
  }
  // Placed lesson bars of the school with a group and a teacher.
  std::vector<TPalkki*> Sijoitukset() const {
    std::vector<TPalkki*> v;
    TSafeTList tulos;
    Koulu()->GetSijoitukset(nullptr, &tulos, Jakso()->Paivat(), 0, nullptr, false, nullptr, false, 0, thVakriUser);
    for (int i = 0; i < tulos.Count(); ++i) {
      auto* p = static_cast<TPalkki*>(tulos.Items(i));
      // Bars without a group or teacher are left out, so tests can use Ryhma() and the teacher's
      // caption without checking. The bars belong to the school, not to the vector.
      if (p->Tyyppi() == vakrityyppi::Palkki && p->Ryhma() &&
          !PalkinResurssitCaption(p, vakrityyppi::Opettaja, QStringLiteral("/"), false, nullptr, thVakriUser).isEmpty())
        v.push_back(p);
    }
    return v;
  }
  // Makes an item W wide and H high, in hundredths of a millimetre. The first bar starts the chain
  // through AddPalkki and the others are added as its pieces.
  std::unique_ptr<TTulSijOlio> Kohta(int W, int H, std::initializer_list<TPalkki*> Palkit) {
    auto o = std::make_unique<TTulSijOlio>();
    o->X2 = W;
    o->Y2 = H;
    o->Alkaa = 600;
    o->Loppuu = 675;
    // With no bars the chain pointer stays null, which makes a plain text item. The test also
    // protects the dereference of begin() below.
    if (Palkit.size() > 0) {
      o->Ketju = std::make_unique<TPalkkiKetju>();
      o->Ketju->AddPalkki(*Palkit.begin());
      // Later bars as pieces of the same item.
      for (auto it = Palkit.begin() + 1; it != Palkit.end(); ++it) o->Ketju->PalkkiPalat()->Add(VakriItem(*it));
    }
    return o;
  }
  // Unlike Kirjaa this includes cells without text, so an empty box counts. The pointers are into
  // the page grid and are not to be used after paa.Clear().
  std::vector<TTulostusCell*> Solut() {
    std::vector<TTulostusCell*> v;
    for (int i = 0; i < paa.Cells()->Count(); ++i)
      if (paa.CellItem(i)->IsCell()) v.push_back(static_cast<TTulostusCell*>(paa.CellItem(i)));
    return v;
  }
  THybridVakriTuntiTulostaja r;
  TTulostusGrid apu;
  // Collects what is printed. Cells of earlier items stay in it, so tests clear it between cases
  // before they count.
  TTulostusGrid paa;
};

TEST_F(TuntiTulostajaTest, SmallItemsShowOnlyTheirBoxAndNoStrips) {
  const std::vector<TPalkki*> s = Sijoitukset();
  ASSERT_FALSE(s.empty());
  r.TulostaKlo = true;
  r.TulostaOppilaat = true;
  // The limits themselves are still small: 300 wide or 200 high gives just the box, and one unit
  // more in both directions gives a full layout.
  struct {
    int W, H;
    bool Laatikko;
  } tapaukset[] = {{300, 2000, true}, {3000, 200, true}, {301, 201, false}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.W << "x" << t.H);
    paa.Clear();
    auto o = Kohta(t.W, t.H, {s[0]});
    r.TulostaSijoitus(o.get(), nullptr);
    EXPECT_TRUE(o->Tulostettu);
    std::vector<TTulostusCell*> solut = Solut();
    if (t.Laatikko) {
      ASSERT_EQ(solut.size(), 1u);
      EXPECT_TRUE(solut[0]->Text().isEmpty());
      // Clock times and students were both asked for above, yet a small item gets no strip for
      // either.
      EXPECT_EQ(r.HeaderHeight(), 0);
      EXPECT_EQ(r.FooterHeight(), 0);
    } else {
      EXPECT_GT(solut.size(), 1u);
    }
  }
  // An item met again prints nothing more.
  paa.Clear();
  auto o = Kohta(3000, 2000, {s[0]});
  // The first call marks the item as printed, and the second must then leave the number of cells
  // as it was.
  r.TulostaSijoitus(o.get(), nullptr);
  const size_t n = Solut().size();
  r.TulostaSijoitus(o.get(), nullptr);
  EXPECT_EQ(Solut().size(), n);
  // A small text item without a chain prints nothing at all.
  paa.Clear();
  auto teksti = Kohta(200, 2000, {});
  teksti->Text = QStringLiteral("Ruokailu");
  r.TulostaSijoitus(teksti.get(), nullptr);
  EXPECT_TRUE(Solut().empty());
}

TEST_F(TuntiTulostajaTest, HeaderAndFooterStripHeights) {
  const std::vector<TPalkki*> s = Sijoitukset();
  ASSERT_FALSE(s.empty());
  // The header strip is 290, or 145 once the height is down to 580. With clock times and names the
  // footer matches a quarter of the height: 2000 gives 500 and 581 gives 145. With names but no
  // clock times it matches a third: 2000 gives 666. Without names it is 290.
  struct {
    int H;
    bool Klo, Nimet;
    int Header, Footer;
  } tapaukset[] = {
      {2000, true, true, 290, 500}, {581, true, true, 290, 145}, {580, true, true, 145, 145},
      {2000, true, false, 290, 290}, {2000, false, true, 0, 666}, {400, false, false, 0, 290},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.H << " klo " << t.Klo << " nimet " << t.Nimet);
    paa.Clear();
    r.TulostaKlo = t.Klo;
    r.TulostaOppilaat = true;
    r.TulostaOppNimet = t.Nimet;
    auto o = Kohta(3000, t.H, {s[0]});
    r.TulostaSijoitus(o.get(), nullptr);
    EXPECT_EQ(r.HeaderHeight(), t.Header);
    EXPECT_EQ(r.FooterHeight(), t.Footer);
  }
}

TEST_F(TuntiTulostajaTest, BarColoursDecideTheBackground) {
  std::vector<TPalkki*> s = Sijoitukset();
  // Two bars with different single teachers.
  TPalkki* a = nullptr;
  TPalkki* b = nullptr;
  // Takes the first pair whose teacher captions differ. The test of a keeps later pairs from
  // replacing it, though the loops run to their end.
  for (TPalkki* p : s)
    for (TPalkki* q : s)
      if (!a && p != q &&
          PalkinResurssitCaption(p, 2, QStringLiteral("/"), false, nullptr, thVakriUser) !=
              PalkinResurssitCaption(q, 2, QStringLiteral("/"), false, nullptr, thVakriUser))
        a = p, b = q;
  ASSERT_TRUE(a && b);
  auto opettaja = [](TPalkki* p) {
    for (int i = 0; i < p->MuutResurssit()->Count(); ++i) {
      auto* o = static_cast<TVakriBaseClass*>(p->MuutResurssit()->Items(i));
      if (o->Tyyppi() == vakrityyppi::Opettaja) return static_cast<TResurssi*>(o);
    }
    // The cast gives this return the same type as the one in the loop, which the deduced return
    // type of the lambda requires.
    return static_cast<TResurssi*>(nullptr);
  };
  TResurssi* oa = opettaja(a);
  TResurssi* ob = opettaja(b);
  ASSERT_TRUE(oa && ob);
  // Two different colours, so a mixed cell can be told from a uniform one. The teachers belong to
  // the shared school, and the last two lines of the test set their colours to -1.
  oa->SetVarit(0x00FFFF, 0x00FFFF);
  ob->SetVarit(0xFF00FF, 0xFF00FF);
  r.TulostusVarit = {OpeVari};
  // One teacher gives that teacher's colour, two different ones give white, and the same bar twice
  // counts as one colour. A colour on the item itself, written as the decimal text "255", wins
  // over the bars. With no bars the background is white.
  struct {
    std::vector<TPalkki*> Palkit;
    QString Vari;
    TColor Odotettu;
  } tapaukset[] = {
      {{a}, QString(), 0x00FFFF},
      {{a, b}, QString(), 0xFFFFFF},
      {{b, b}, QString(), 0xFF00FF},
      {{a, b}, QStringLiteral("255"), 255},
      {{}, QString(), 0xFFFFFF},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.Palkit.size() << " bars, item colour " << t.Vari.toStdString());
    paa.Clear();
    auto o = Kohta(3000, 2000, {});
    if (!t.Palkit.empty()) {
      // Built from pieces alone, without AddPalkki, so that one bar can be put in twice.
      o->Ketju = std::make_unique<TPalkkiKetju>();
      for (TPalkki* p : t.Palkit) o->Ketju->PalkkiPalat()->Add(VakriItem(p));
    }
    // Gives the case without bars something to print, since it has no chain to take a caption
    // from.
    o->Text = QStringLiteral("Teksti");
    o->Vari = t.Vari;
    r.TulostaSijoitus(o.get(), nullptr);
    EXPECT_EQ(r.TaustaVari(), t.Odotettu);
    for (TTulostusCell* c : Solut()) EXPECT_EQ(c->BackColor(), t.Odotettu);
  }
  oa->SetVarit(-1, -1);
  ob->SetVarit(-1, -1);
}

TEST_F(TuntiTulostajaTest, StylesTriedByMode) {
  using namespace VakriPrintTunti;
  // The range of styles that each mode tries, first and last included. Forcing narrows or moves
  // it: TulHybrid goes from 0 to 6 down to style 0 alone, while TulNormal gains style 7.
  struct {
    VakriPrintTunti::TTulostusMode Tapa;
    bool Force;
    int Eka, Vika;
  } tapaukset[] = {
      {TulNormal, false, 0, 6},    {TulNormal, true, 0, 7},         {TulHybrid, false, 0, 6},
      {TulHybrid, true, 0, 0},     {TulPanel, false, 1, 6},         {TulSimple, true, 5, 6},
      {TulSimpleHybrid, true, 4, 4}, {TulTarjExtra, false, 3, 6},   {TulTarjSimple, false, 7, 7},
      {TulHenkMaara, false, 8, 8},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.Tapa << " force " << t.Force);
    r.TulostusMode = t.Tapa;
    r.ForceTulostusMode = t.Force;
    // Init works out the range from the mode and the force flag, so it has to be called again
    // after they change.
    r.Init();
    EXPECT_EQ(r.FirstStyle, t.Eka);
    EXPECT_EQ(r.LastStyle, t.Vika);
  }
  // Every style lays out a cell of two bars without failing; style 7 is
  // worth at most 4 points.
  const std::vector<TPalkki*> s = Sijoitukset();
  ASSERT_GE(s.size(), 2u);
  auto o = Kohta(2500, 1500, {s[0], s[1]});
  r.FilterKetju = false;
  // Printing the item first makes it the renderer's current one. LadoTyyli, called directly below,
  // lays out that item again in the auxiliary grid.
  r.TulostaSijoitus(o.get(), nullptr);
  // Goes beyond the range of any single mode, from the empty box at -1 to style 8.
  for (int tyyli = -1; tyyli <= 8; ++tyyli) {
    SCOPED_TRACE(tyyli);
    const int arvo = r.LadoTyyli(tyyli);
    EXPECT_GE(arvo, 1);
    if (tyyli == 7) {
      EXPECT_LE(arvo, 4);
    }
    EXPECT_GT(apu.Cells()->Count(), 0);
  }
}

TEST_F(TuntiTulostajaTest, CaptionsAndTexts) {
  const std::vector<TPalkki*> s = Sijoitukset();
  ASSERT_GE(s.size(), 2u);
  auto o = Kohta(3000, 2000, {s[0], s[1]});
  r.FilterKetju = false;
  r.SetTulostaOpe(true);
  r.TulostaOpeNimet = true;
  r.TulostaJohtonumero = true;
  // The lead number of a tray bar goes before the first bar's caption only.
  TPalkki* tarj = s[0]->FirstTarjotinPalkinPalkki();
  // Makes the item current: PalkinOtsikko needs to know which bar is the first, and KokoaTeksti
  // without a bar goes through the item's bars.
  r.TulostaSijoitus(o.get(), nullptr);
  if (tarj) {
    const QString vanha = tarj->JohtoNumero();
    tarj->SetJohtoNumero(QStringLiteral("12"));
    EXPECT_EQ(r.PalkinOtsikko(s[0]), QStringLiteral("12: ") + s[0]->SingleCaption());
    // The tray bar belongs to the shared school, so its old number is put back at once.
    tarj->SetJohtoNumero(vanha);
  } else {
    EXPECT_EQ(r.PalkinOtsikko(s[0]), s[0]->SingleCaption()) << "no tray bar, no number";
  }
  EXPECT_EQ(r.PalkinOtsikko(s[1]), s[1]->SingleCaption()) << "never on a later bar";
  // Teachers by full name: inner spaces become no-break spaces; the list
  // separates names by "/".
  const QString opet = r.KokoaTeksti(QStringLiteral("O"), s[0], QStringLiteral("  "));
  ASSERT_FALSE(opet.isEmpty());
  EXPECT_FALSE(opet.contains(QLatin1Char(' '))) << opet.toStdString();
  EXPECT_TRUE(opet.contains(QChar(0x00A0))) << "full names have a first and a last name";
  // Without bars: one line per bar, all bars; an empty text is a space.
  r.SetTulostaOpe(false);
  // With teachers turned off each of the two bars gives a single space, and the two lines are
  // joined by a line break.
  EXPECT_EQ(r.KokoaTeksti(QStringLiteral("O"), nullptr, QStringLiteral("  ")), QStringLiteral(" \r\n "));
  EXPECT_EQ(r.KokoaTeksti(QStringLiteral("PO"), nullptr, QStringLiteral("  ")),
            s[0]->SingleCaption() + QStringLiteral("\r\n") + s[1]->SingleCaption());
}

// Side by side (style 7): the auxiliary grid's vertical margin is in
// printer pixels; the lines that fit a column are counted with it in the
// cell's own units.
TEST_F(TuntiTulostajaTest, SideBySideColumnsCountTheMarginInTheCellsUnits) {
  const std::vector<TPalkki*> s = Sijoitukset();
  ASSERT_GE(s.size(), 2u);
  const int korkeus = 3000;
  // Pixels that come to just over half the height: one line per column.
  int reuna = 1;
  while (2 * GlobalPrinter->ConvertPrtPix2mm(reuna) <= korkeus) ++reuna;
  // Shows that the case tells the units apart. Taken as hundredths of a millimetre the doubled
  // margin would use less than half of the height, and both lines would still fit in one column.
  ASSERT_LT(4 * reuna, korkeus) << "unconverted the margin would leave room for lines";
  // Without a margin both bars go into one column. With the margin found above just one line fits,
  // so the two bars need two columns.
  struct {
    int Reuna, Sarakkeita;
  } tapaukset[] = {{0, 1}, {reuna, 2}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Reuna);
    auto o = Kohta(2500, korkeus, {s[0], s[1]});
    r.FilterKetju = false;
    r.TulostaSijoitus(o.get(), nullptr);
    // Set after the item has been printed and before the style is laid out again, so the new
    // margin is what LadoTyyli(7) counts with.
    apu.SetVertMargin(t.Reuna);
    r.LadoTyyli(7);
    EXPECT_EQ(apu.ColCount(), t.Sarakkeita);
  }
  apu.SetVertMargin(0);
}

// Opens the protected parts that place a piece into a cell, so that one cell can be made without
// running a whole report.
class TLukkariAuki : public TVakriLukkariTuloste {
 public:
  using TVakriCustomLukkariTuloste::FOlioSijOliot;
  using TVakriCustomLukkariTuloste::FPalkkiTaiKetju;
  using TVakriCustomLukkariTuloste::SijoitaPala;
};

// A chain of two bars laid out as a new cell: the cell's text is the whole
// chain's caption, and that is what prints when no bar of it is taken.
TEST_F(TuntiTulostajaTest, ANewCellOfAChainShowsTheChainsCaptionWhenNoBarIsTaken) {
  const std::vector<TPalkki*> s = Sijoitukset();
  ASSERT_GE(s.size(), 2u);
  TPalkki* a = nullptr;
  for (TPalkki* x : s)
    if (!x->KetjuPrev && x->KetjuNext) a = x;
  // Set only when the test makes the link itself. It tells the clean-up below whether there is
  // something to undo.
  TPalkki* liitetty = nullptr;
  if (!a) {
    // No chain in the school: link two placed bars for the test.
    ASSERT_EQ(s[0]->KetjuNext, nullptr);
    ASSERT_EQ(s[1]->KetjuPrev, nullptr);
    a = s[0];
    liitetty = s[1];
    a->KetjuNext = liitetty;
    liitetty->KetjuPrev = a;
  }
  // Undoes the link in its destructor, so the shared school is restored on every way out, also
  // when an assertion ends the test early. A chain that was already in the school is left alone.
  struct TPalauta {
    TPalkki* A;
    TPalkki* B;
    ~TPalauta() {
      if (B) A->KetjuNext = B->KetjuPrev = nullptr;
    }
  } palauta{a, liitetty};
  const QString ketjunOtsikko = a->Caption();
  // The text looked for at the end must be the whole chain's and differ from the first bar's own,
  // or the last check would prove nothing.
  ASSERT_TRUE(ketjunOtsikko.contains(QLatin1Char('/'))) << ketjunOtsikko.toStdString();
  ASSERT_NE(ketjunOtsikko, a->SingleCaption());

  TLukkariAuki l;
  l.SetKoulu(Koulu());
  l.SetPaivanAika(a->SijoitusAlkaa(), a->SijoitusLoppuu());
  // One printed object, so the new cell is expected in list 0.
  l.FOlioSijOliot.assign(1, {});
  auto* k = new TPalkkiKetju();
  k->AddPalkki(a);
  l.FPalkkiTaiKetju.push_back(k);
  TSijPala pala;
  pala.Ketju = k;
  pala.Alkaa = a->SijoitusAlkaa();
  pala.Loppuu = a->SijoitusLoppuu();
  l.SijoitaPala(&pala, 0, 3000);
  ASSERT_EQ(l.FOlioSijOliot[0].size(), 1u);
  TTulSijOlio* c = l.FOlioSijOliot[0][0];
  EXPECT_EQ(c->Text, ketjunOtsikko);

  // Filtered for a teacher on neither bar: no bar is taken.
  TVakriBaseClass* muu = nullptr;
  TSafeTList* opet = Koulu()->Opettajat();
  for (int i = 0; i < opet->Count() && !muu; ++i) {
    auto* o = static_cast<TVakriBaseClass*>(opet->Items(i));
    bool vapaa = true;
    // Goes through the whole chain from its first bar. A teacher found on any bar is passed over,
    // so that the filter leaves none of them.
    for (TPalkki* b = a; b; b = b->KetjuNext) vapaa = vapaa && !b->ResurssiExists(o, false, thVakriUser);
    if (vapaa) muu = o;
  }
  ASSERT_NE(muu, nullptr);
  c->AddFilterOlio(muu);
  // The cell was made by SijoitaPala alone, so its rectangle is set by hand, well above the size
  // at which just a box is printed.
  c->X1 = 0;
  c->X2 = 3000;
  c->Y1 = 0;
  c->Y2 = 2000;
  r.FilterKetju = false;
  paa.Clear();
  r.TulostaSijoitus(c, nullptr);
  bool loytyi = false;
  QStringList tekstit;
  for (TTulostusCell* solu : Solut()) {
    tekstit << solu->Text();
    loytyi = loytyi || solu->Text().contains(ketjunOtsikko);
  }
  EXPECT_TRUE(loytyi) << tekstit.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(TuntiTulostajaTest, ChosenStyleIsTheFirstGoodOrBestOfAllStylesLaidOutWhole) {
  // The styles tried stop early when they can no longer win; the choice
  // and the chosen layout are still those of every style laid out whole.
  const std::vector<TPalkki*> s = Sijoitukset();
  ASSERT_GE(s.size(), 5u);
  // Describes the cells by text, font size, weight and text width. A multiset ignores the order in
  // which cells were made but still counts equal ones.
  auto solut = [](TTulostusGrid& G) {
    std::multiset<QString> v;
    for (int i = 0; i < G.Cells()->Count(); ++i)
      if (G.CellItem(i)->IsCell()) {
        auto* c = static_cast<TTulostusCell*>(G.CellItem(i));
        v.insert(QStringLiteral("%1 %2 %3 %4").arg(c->Text()).arg(c->Font()->Size()).arg(c->Bold()).arg(c->WidthColspanText()));
      }
    return v;
  };
  r.SetTulostaOpe(true);
  r.SetTulostaLk(true);
  r.TulostaHne = true;
  r.TuntiTulostusMode = tmAineLkHne;
  // Choices counted by style. The index is the style plus one, so -1, the empty box, is in slot 0
  // and style 8 in slot 9.
  int valittuja[10] = {};
  for (const bool force : {false, true})
    for (int w : {500, 900, 1600, 3000})
      for (int h : {400, 1200, 2600})
        for (size_t n : {1u, 2u, 4u}) {
          SCOPED_TRACE(testing::Message() << w << "x" << h << " bars " << n << " force " << force);
          r.TulostusMode = VakriPrintTunti::TulNormal;
          r.ForceTulostusMode = force;
          r.Init();
          auto o = Kohta(w, h, {});
          o->Ketju = std::make_unique<TPalkkiKetju>();
          // Picks different bars for different sizes: for 500 by 400 the numbers are 900, 903, 906
          // and so on, each taken modulo the number of bars.
          for (size_t i = 0; i < n; ++i) o->Ketju->PalkkiPalat()->Add(VakriItem(s[(static_cast<size_t>(w + h) + 3 * i) % s.size()]));
          paa.Clear();
          r.TulostaSijoitus(o.get(), nullptr);
          // Read before the styles are laid out again below, and the page's cells are likewise
          // described first, so the comparison is with what was really printed.
          const int valittu = r.ValittuTyyli();
          const std::multiset<QString> tulostettu = solut(paa);
          // Every style laid out whole, in order.
          int odotettu = -2;
          int paras = INT_MIN;
          int parasTyyli = r.FirstStyle;
          // The expected choice starts as -2 for undecided, as -1 already means the empty box. The
          // first style that reaches MinFontKoko ends the search.
          for (int t = r.FirstStyle; t <= r.LastStyle && odotettu == -2; ++t) {
            const int arvo = r.LadoTyyli(t);
            if (arvo >= r.MinFontKoko) odotettu = t;
            // Strictly greater, so the earliest of equally good styles is kept.
            if (arvo > paras) paras = arvo, parasTyyli = t;
          }
          // When no style is good enough the best one is taken, unless even its value is below 2,
          // which means the empty box. With values 3, 5 and 4 and a minimum of 6 the second style
          // is expected.
          if (odotettu == -2) odotettu = paras < 2 ? -1 : parasTyyli;
          EXPECT_EQ(valittu, odotettu);
          ++valittuja[valittu + 1];
          // Lays out the expected style in full in the auxiliary grid, to be compared with the
          // cells that came to the page.
          r.LadoTyyli(odotettu);
          EXPECT_EQ(tulostettu, solut(apu));
        }
  // The cases reach the empty box, a good style and a best one below it.
  EXPECT_GT(valittuja[0], 0);
  // At least two real styles must have been chosen over all the cases, or the comparison would
  // have tested a single path.
  int muita = 0;
  for (int t = 1; t < 10; ++t) muita += valittuja[t] > 0 ? 1 : 0;
  EXPECT_GE(muita, 2);
}

TEST_F(TuntiTulostajaTest, ACellLaidOutAfterOthersLooksAsItDoesLaidOutFirst) {
  // The renderer keeps fitted sizes, and which lines fit a box at which
  // sizes, from cell to cell. Whatever those answers depend on must be in
  // their keys: the cell after another one, in a box, font or grid of its
  // own, is laid out as a fresh renderer lays it out.
  const std::vector<TPalkki*> s = Sijoitukset();
  ASSERT_GE(s.size(), 4u);
  // Each renderer has grids of its own, so nothing is shared between the used one and the fresh
  // one but the printer and the school.
  struct TTulostin {
    THybridVakriTuntiTulostaja R;
    TTulostusGrid Apu;
    TTulostusGrid Paa;
  };
  // Margins and font size are set on the auxiliary grid after Init. The two parameters are what
  // the cases vary, while the vertical margin is the same for all.
  auto uusi = [](int Marginaali, int Koko) {
    auto t = std::make_unique<TTulostin>();
    t->R.ApuGrid = &t->Apu;
    t->R.MainGrid = &t->Paa;
    t->R.VPrinter = GlobalPrinter;
    t->R.SetTulostaOpe(true);
    t->R.SetTulostaLk(true);
    t->R.TulostaHne = true;
    t->R.TuntiTulostusMode = tmAineLkHne;
    t->R.Init();
    t->Apu.SetHorizMargin(Marginaali);
    t->Apu.SetVertMargin(10);
    t->Apu.DefaultFont()->SetSize(Koko);
    return t;
  };
  // Describes the whole page: cells, the chosen style, columns and rows. Column and row entries
  // carry their index, so their order counts even in a multiset.
  auto tulostettu = [](TTulostin& T) {
    std::multiset<QString> v;
    for (int i = 0; i < T.Paa.Cells()->Count(); ++i)
      if (T.Paa.CellItem(i)->IsCell()) {
        auto* c = static_cast<TTulostusCell*>(T.Paa.CellItem(i));
        v.insert(QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(c->Text())
                     .arg(c->Font()->Size())
                     .arg(c->Bold())
                     .arg(c->WidthColspanSolu())
                     .arg(c->Height()));
      }
    v.insert(QStringLiteral("style %1").arg(T.R.ValittuTyyli()));
    // The page's lines too: the auxiliary grid keeps nothing of the cells
    // before.
    for (int c = 0; c < T.Paa.ColCount(); ++c) v.insert(QStringLiteral("col %1 %2").arg(c).arg(T.Paa.Column(c)->Width()));
    for (int i = 0; i < T.Paa.RowCount(); ++i) v.insert(QStringLiteral("row %1 %2").arg(i).arg(T.Paa.RowItem(i)->Height()));
    return v;
  };
  struct {
    int W1, H1, Marginaali1, Koko1;
    int W2, H2, Marginaali2, Koko2;
  } tapaukset[] = {
      {500, 1500, 60, 10, 3000, 1500, 60, 10},   // narrower, then wider
      {3000, 1500, 60, 10, 500, 1500, 60, 10},   // wider, then narrower
      {900, 400, 60, 10, 900, 2600, 60, 10},     // lower, then higher
      {900, 2600, 60, 10, 900, 400, 60, 10},     // higher, then lower
      {900, 1200, 300, 10, 900, 1200, 30, 10},   // wide margins, then narrow ones
      {900, 1200, 60, 6, 900, 1200, 60, 12},     // a small grid font, then a large one
  };
  for (size_t n : {1u, 3u})
    for (const auto& t : tapaukset) {
      SCOPED_TRACE(testing::Message() << t.W1 << "x" << t.H1 << " m" << t.Marginaali1 << " f" << t.Koko1 << " then "
                                      << t.W2 << "x" << t.H2 << " m" << t.Marginaali2 << " f" << t.Koko2 << ", bars "
                                      << n);
      auto kohta = [&](int W, int H) {
        auto o = Kohta(W, H, {});
        o->Ketju = std::make_unique<TPalkkiKetju>();
        for (size_t i = 0; i < n; ++i) o->Ketju->PalkkiPalat()->Add(VakriItem(s[i]));
        return o;
      };
      // The renderer that has already printed something else. It is set up for the first cell of
      // the case.
      auto lammin = uusi(t.Marginaali1, t.Koko1);
      lammin->R.FilterKetju = false;
      // The same cell several times over, so that its lines are met again.
      for (int kerta = 0; kerta < 3; ++kerta) {
        // A new item for each round, because one that is marked as printed would print nothing
        // more.
        auto a = kohta(t.W1, t.H1);
        lammin->R.TulostaSijoitus(a.get(), nullptr);
      }
      // Clears the page but keeps the renderer, so the second cell is described alone while
      // anything remembered from the first is still there.
      lammin->Paa.Clear();
      lammin->Apu.SetHorizMargin(t.Marginaali2);
      lammin->Apu.DefaultFont()->SetSize(t.Koko2);
      auto b = kohta(t.W2, t.H2);
      lammin->R.TulostaSijoitus(b.get(), nullptr);
      // The reference: a new renderer that gets the second cell's settings from the start and
      // prints that cell first. It needs an item of its own, as the other one is already marked as
      // printed.
      auto kylma = uusi(t.Marginaali2, t.Koko2);
      kylma->R.FilterKetju = false;
      auto b2 = kohta(t.W2, t.H2);
      kylma->R.TulostaSijoitus(b2.get(), nullptr);
      EXPECT_EQ(tulostettu(*lammin), tulostettu(*kylma));
    }
}

TEST_F(TuntiTulostajaTest, EmptyStretchesByKind) {
  r.StartX = 1000;
  r.StartY = 500;
  r.TulostusLeveys = 2000;
  // Kinds 1 and 0 share the break colour, and -1 has the colour for time outside the timetable.
  for (auto [laji, vari] : {std::pair{1, VakriVarit().clTulostusValituntiTausta}, {0, VakriVarit().clTulostusValituntiTausta},
                            {-1, VakriVarit().clTulostusEiLukkarissaTausta}}) {
    SCOPED_TRACE(laji);
    paa.Clear();
    r.TulostaTyhjaa(100, 900, laji);
    std::vector<TTulostusCell*> solut = Solut();
    ASSERT_EQ(solut.size(), 1u);
    EXPECT_EQ(solut[0]->BackColor(), vari);
    // 15 has all four lowest border bits set. The height is the distance between the two
    // positions, 900 less 100, and the width is TulostusLeveys.
    EXPECT_EQ(solut[0]->BorderBits(), 15);
    EXPECT_EQ(solut[0]->Height(), 800);
    EXPECT_EQ(solut[0]->WidthColspanSolu(), 2000);
  }
  EXPECT_EQ(VakriVarit().clTulostusEiLukkarissaTausta, 0xDBDBDB);
  EXPECT_EQ(VakriVarit().clTulostusValituntiTausta, 0xEFEFEF);
}

TEST_F(TuntiTulostajaTest, AColumnDrawnInOneGridMakesThePageItsStretchesMakeOneByOne) {
  // The page's rows and columns, and each cell's place, span and look.
  auto sivu = [](TTulostusGrid& G) {
    std::vector<QString> v;
    for (int c = 0; c < G.ColCount(); ++c) v.push_back(QStringLiteral("col %1").arg(G.Column(c)->Width()));
    for (int i = 0; i < G.RowCount(); ++i) v.push_back(QStringLiteral("row %1").arg(G.RowItem(i)->Height()));
    for (int i = 0; i < G.Cells()->Count(); ++i)
      if (G.CellItem(i)->IsCell()) {
        auto* c = static_cast<TTulostusCell*>(G.CellItem(i));
        v.push_back(QStringLiteral("cell %1,%2 span %3x%4 colour %5 borders %6 '%7' %8")
                        .arg(c->RowNumber())
                        .arg(c->ColNumber())
                        .arg(c->Rowspan())
                        .arg(c->Colspan())
                        .arg(c->BackColor())
                        .arg(c->BorderBits())
                        .arg(c->Text())
                        .arg(c->Font()->Size()));
      }
    return v;
  };
  // Hides the page record of the same name inside this test. It holds a renderer, its auxiliary
  // grid, the page compared and a second page for what is printed before.
  struct TSivu {
    THybridVakriTuntiTulostaja R;
    TTulostusGrid Apu;
    TTulostusGrid Paa;
    TTulostusGrid Muu;
  };
  const std::vector<TPalkki*> palkit = Sijoitukset();
  ASSERT_GE(palkit.size(), 3u);
  auto kohta = Kohta(3000, 2000, {palkit[0], palkit[1], palkit[2]});
  auto uusi = [&](TSivu& S, bool Ennen) {
    S.R.ApuGrid = &S.Apu;
    S.R.VPrinter = GlobalPrinter;
    if (Ennen) {
      // A lesson of several rows and columns laid out on another page:
      // nothing of its grid may show on this one.
      S.R.MainGrid = &S.Muu;
      S.R.FilterKetju = false;
      // One item is shared by all the pages, so its mark is cleared. Otherwise the second page
      // prepared this way would print nothing before the comparison.
      kohta->Tulostettu = false;
      S.R.TulostaSijoitus(kohta.get(), nullptr);
      EXPECT_GT(S.Apu.RowCount(), 1);
    }
    // Back to the compared page. The auxiliary grid is the same one that held the lesson, which is
    // how leftovers from it could show.
    S.R.MainGrid = &S.Paa;
    // A neighbouring column whose lines fall inside the ones drawn.
    S.R.StartX = 3000;
    S.R.StartY = 500;
    S.R.TulostusLeveys = 1500;
    S.R.TulostaTyhjaa(50, 450, 0);
    S.R.TulostaTyhjaa(450, 1250, 1);
    // The position of the column under test. The neighbour drawn first ended at other heights, so
    // its row lines have to be split or reused.
    S.R.StartX = 1000;
    S.R.TulostusLeveys = 2000;
  };
  using V = TCustomVakriTuntiTulostaja::TTyhjaVali;
  // Stretches that meet, one of no height between two others, and a gap from 300 to 400 that is
  // not drawn at all.
  const struct {
    const char* Nimi;
    std::vector<V> Valit;
  } tyhjat[] = {
      {"meeting", {{100, 300, -1}, {300, 320, 1}, {320, 900, 0}, {900, 1400, -1}}},
      {"an empty one between", {{100, 300, 0}, {300, 300, 1}, {300, 700, 1}}},
      {"a gap between", {{100, 300, 0}, {400, 700, 1}, {700, 800, -1}}},
  };
  for (const auto& t : tyhjat) {
    SCOPED_TRACE(t.Nimi);
    TSivu yksitellen;
    uusi(yksitellen, false);
    // As the days drew them, from the bottom up.
    for (auto it = t.Valit.rbegin(); it != t.Valit.rend(); ++it) yksitellen.R.TulostaTyhjaa(it->Y1, it->Y2, it->TyhjaType);
    // Run with a clean auxiliary grid and with one that has just held a lesson. Both must give the
    // same page.
    for (bool ennen : {false, true}) {
      SCOPED_TRACE(ennen ? "after a lesson" : "fresh");
      TSivu yhdessa;
      uusi(yhdessa, ennen);
      yhdessa.R.TulostaTyhjat(t.Valit);
      EXPECT_EQ(sivu(yhdessa.Paa), sivu(yksitellen.Paa));
    }
  }
  using N = TCustomVakriTuntiTulostaja::TTuntiNumero;
  // The second list is not in order of height, and neither way of drawing may depend on that.
  const struct {
    const char* Nimi;
    std::vector<N> Numerot;
  } numerot[] = {
      {"with breaks", {{100, 400, QStringLiteral("1")}, {450, 750, QStringLiteral("2")}, {750, 1300, QStringLiteral("3")}}},
      {"out of order", {{450, 750, QStringLiteral("2")}, {100, 400, QStringLiteral("1")}}},
  };
  for (const auto& t : numerot) {
    SCOPED_TRACE(t.Nimi);
    TSivu yksitellen;
    uusi(yksitellen, false);
    for (const N& n : t.Numerot) yksitellen.R.TulostaTuntiNumeroOtsikko(n.Y1, n.Y2, n.Teksti);
    TSivu yhdessa;
    uusi(yhdessa, true);
    yhdessa.R.TulostaTuntiNumeroOtsikot(t.Numerot);
    EXPECT_EQ(sivu(yhdessa.Paa), sivu(yksitellen.Paa));
  }
}

// The fitting bound kept while styles are compared.
class TRajaAuki : public THybridVakriTuntiTulostaja {
 public:
  using TCustomVakriTuntiTulostaja::FRaja;
  using TCustomVakriTuntiTulostaja::SkaalaaFontti;
};

TEST_F(TuntiTulostajaTest, AFitCutShortByTheBoundIsNotTakenForTheFit) {
  TRajaAuki t;
  TTulostusGrid g;
  t.ApuGrid = &g;
  t.MainGrid = &paa;
  t.VPrinter = GlobalPrinter;
  // One column and one row with a single cell, 25 mm by 20 mm. The long word has no place to
  // break, so its width decides the font size.
  g.SetColCount(1);
  g.SetColWidth(0, 2500);
  g.FindRow(0)->SetHeight(2000);
  TTulostusCell* c = g.CreateCell(0, 0, 0);
  c->SetText(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
  // Starts the fit from the given size with the given bound and then lifts the bound again.
  // INT_MIN means that no bound is in force.
  auto sovita = [&](int Koko, int Raja) {
    c->Font()->SetSize(Koko);
    t.FRaja = Raja;
    const int k = t.SkaalaaFontti(c, false);
    t.FRaja = INT_MIN;
    return k;
  };
  // The word's own fit; then, while a bound above that fit is in force,
  // from other sizes: the first meets the line, the next cannot win by it.
  const int oikea = sovita(10, INT_MIN);
  // The fit must lie between 2 and 6. The bound used below is 2 more, at most 8, so a start from 9
  // is above it.
  ASSERT_GE(oikea, 2);
  ASSERT_LE(oikea, 6);
  EXPECT_LE(sovita(8, oikea + 2), oikea + 2);
  // Stopped by the bound, the call returns the bound itself and not the fit. It says merely that
  // the style cannot do better.
  EXPECT_EQ(sovita(9, oikea + 2), oikea + 2);
  // Without the bound the same question gets the fit itself.
  EXPECT_EQ(sovita(9, INT_MIN), oikea);
  EXPECT_EQ(c->Font()->Size(), oikea);
}

// The lines met in cells are kept up to a bound.
class TRivitAuki : public THybridVakriTuntiTulostaja {
 public:
  using TCustomVakriTuntiTulostaja::EiMahduRajanYli;
  using TCustomVakriTuntiTulostaja::FRaja;
  using TCustomVakriTuntiTulostaja::FRivienMahtuvuus;
};

// A cell whose new lines take the table past its bound empties the table
// before it points at the lines it knows, not while it holds them.
TEST_F(TuntiTulostajaTest, KeptLinesPastTheirBoundGoBeforeTheCellUsesThem) {
  TRivitAuki t;
  TTulostusGrid g;
  t.ApuGrid = &g;
  t.MainGrid = &paa;
  t.VPrinter = GlobalPrinter;
  g.SetColCount(1);
  g.SetColWidth(0, 2500);
  g.FindRow(0)->SetHeight(2000);
  TTulostusCell* c = g.CreateCell(0, 0, 0);
  c->Font()->SetSize(10);
  // A bound in force, so that EiMahduRajanYli has a limit to measure the lines against.
  t.FRaja = 2;
  const QString tuttu = QStringLiteral("Matematiikka ja fysiikka");
  c->SetText(tuttu);
  EXPECT_FALSE(t.EiMahduRajanYli(c, false)) << "a line met the first time is only kept";
  // Each new short line adds an entry, until the table holds 20000. The known line was met first,
  // so it is among them.
  for (int i = 0; t.FRivienMahtuvuus.size() < 20000; ++i) {
    c->SetText(QStringLiteral("R%1").arg(i));
    t.EiMahduRajanYli(c, false);
  }
  // The known line is the longest, so it is looked at first; the two new
  // ones after it take the table past the bound.
  c->SetText(tuttu + QStringLiteral("\r\nUusi A\r\nUusi B"));
  // The known line may not be remembered by a pointer from before the table was emptied, as that
  // entry is gone by then.
  EXPECT_FALSE(t.EiMahduRajanYli(c, false));
  EXPECT_EQ(c->Text(), tuttu + QStringLiteral("\r\nUusi A\r\nUusi B"));
  EXPECT_EQ(c->Font()->Size(), 10);
  // After the emptying the table holds the three lines of this cell and nothing else.
  EXPECT_EQ(t.FRivienMahtuvuus.size(), 3u);
  t.FRaja = INT_MIN;
}

TEST_F(TuntiTulostajaTest, ClassCaptionsSkipOnlyAClassOfTheGroup) {
  // A bar whose group has classes, and a teacher of it.
  TPalkki* p = nullptr;
  std::unique_ptr<TSafeTList> luokat;
  for (TPalkki* q : Sijoitukset()) {
    // The caller owns the list that LkList returns. The reset frees that of the bar before, and
    // the list of the chosen bar stays alive after the loop for luokka.
    luokat.reset(q->Ryhma()->LkList());
    if (luokat->Count() >= 2) {
      p = q;
      break;
    }
  }
  ASSERT_TRUE(p);
  auto* luokka = static_cast<TVakriBaseClass*>(luokat->Items(0));
  TVakriBaseClass* opettaja = nullptr;
  for (int i = 0; i < p->MuutResurssit()->Count() && !opettaja; ++i)
    if (static_cast<TVakriBaseClass*>(p->MuutResurssit()->Items(i))->Tyyppi() == vakrityyppi::Opettaja)
      opettaja = static_cast<TVakriBaseClass*>(p->MuutResurssit()->Items(i));
  ASSERT_TRUE(opettaja);
  // The model asked directly, with nothing kept between calls. The renderer's answers are compared
  // with this.
  auto malli = [&](TVakriBaseClass* Ohita) { return PalkinLuokatCaption(p, QStringLiteral("/"), false, Ohita, thVakriUser); };
  // Leaving the class out must change the caption, or a mix-up between the two answers could not
  // be seen.
  ASSERT_NE(malli(luokka), malli(nullptr));
  // Asked in either order on a page, each caption is the model's own.
  for (bool luokkaEnsin : {true, false}) {
    SCOPED_TRACE(luokkaEnsin);
    // Forgets the captions of the round before, so that each order of asking starts with nothing
    // kept.
    r.UnohdaLuokat();
    if (luokkaEnsin) {
      EXPECT_EQ(r.LuokatCaption(p, luokka), malli(luokka));
    }
    // A teacher is not a class of the group, so the caption is the full one, whether or not the
    // one without the class was asked for first.
    EXPECT_EQ(r.LuokatCaption(p, opettaja), malli(nullptr));
    EXPECT_EQ(r.LuokatCaption(p, nullptr), malli(nullptr));
    EXPECT_EQ(r.LuokatCaption(p, luokka), malli(luokka));
  }
}


// Bars without a group have classes of their own, from their students: a
// page asks each bar, not the first groupless one.
TEST_F(TuntiTulostajaTest, GrouplessBarsShowTheirOwnClasses) {
  TSafeTList tulos;
  Koulu()->GetSijoitukset(nullptr, &tulos, Jakso()->Paivat(), 0, nullptr, false, nullptr, false, 0, thVakriUser);
  std::vector<TPalkki*> ryhmattomat;
  for (int i = 0; i < tulos.Count(); ++i)
    if (!static_cast<TPalkki*>(tulos.Items(i))->Ryhma()) ryhmattomat.push_back(static_cast<TPalkki*>(tulos.Items(i)));
  ASSERT_GE(ryhmattomat.size(), 2u);
  TSafeTList* luokat = Koulu()->Luokat();
  ASSERT_GE(luokat->Count(), 2);
  // Remembers which student was added to which bar, so that exactly these can be removed again.
  std::vector<std::pair<TPalkki*, TResurssi*>> lisatyt;
  for (int i = 0; i < 2; ++i) {
    auto* lk = static_cast<TRyhma*>(static_cast<TVakriBaseClass*>(luokat->Items(i)));
    ASSERT_GT(lk->OppCount(false), 0);
    lisatyt.emplace_back(ryhmattomat[static_cast<size_t>(i)], lk->GetOppilas(0));
    ryhmattomat[static_cast<size_t>(i)]->AddResurssi(lk->GetOppilas(0));
  }
  // The bars have changed, so captions kept earlier are dropped before the first question.
  r.UnohdaLuokat();
  QStringList saatu, odotettu;
  for (auto& [p, s] : lisatyt) {
    saatu << r.LuokatCaption(p, nullptr);
    odotettu << s->MainRyhma()->Caption();
  }
  // Students are removed once all captions are collected and before they are compared, which
  // leaves the shared bars as they were.
  for (auto& [p, s] : lisatyt) p->DelResurssi(s);
  EXPECT_EQ(saatu, odotettu);
}

// ---------------------------------------------------------------------------
// The student-count timetable

class THenkMaaraAuki : public TVakriHenkMaaraTuloste {
 public:
  using TVakriCustomLukkariTuloste::FPalkkiTaiKetju;
  using TVakriCustomTuloste::ApuTulOliot;
  using TVakriCustomTuloste::AsetaTulostettavatTunnit;
};

// Adds the search for simultaneous lessons with shared students. The tests declare a local report
// named r, which hides the lesson renderer r of the base fixture.
class HenkMaaraTest : public TuntiTulostajaTest {
 protected:
  // The students of a bar's group, as a set.
  static std::set<TVakriBaseClass*> Opiskelijat(TPalkki* P) {
    // The list is owned here and freed at the end, while the students in it are the school's. A
    // set makes a student who is listed twice count once.
    std::set<TVakriBaseClass*> s;
    std::unique_ptr<TSafeTList> l(P->Ryhma()->GetOppilaat());
    for (int i = 0; i < l->Count(); ++i) s.insert(static_cast<TVakriBaseClass*>(l->Items(i)));
    return s;
  }
  static TVakriBaseClass* Opettaja(TPalkki* P) {
    TSafeTList* muut = P->MuutResurssit();
    // The list of other resources may be null, which gives the same result as having no teacher.
    for (int i = 0; muut && i < muut->Count(); ++i) {
      auto* o = static_cast<TVakriBaseClass*>(muut->Items(i));
      if (o->Tyyppi() == vakrityyppi::Opettaja) return o;
    }
    return nullptr;
  }
  // Two placements of one day and time whose groups share students.
  bool Parit(TPalkki*& A, TPalkki*& B) {
    const std::vector<TPalkki*> v = Sijoitukset();
    for (TPalkki* a : v)
      for (TPalkki* b : v) {
        // The cheap conditions come first, so student sets are built just for pairs of different
        // groups at one time. Both bars need a teacher and no attendance list, so that the group's
        // students are the ones counted.
        if (a == b || a->Ryhma() == b->Ryhma() || a->Paiva() != b->Paiva() ||
            a->SijoitusAlkaa() != b->SijoitusAlkaa() || a->SijoitusLoppuu() != b->SijoitusLoppuu() ||
            a->OppResurssit() || b->OppResurssit() || !Opettaja(a) || !Opettaja(b))
          continue;
        const auto sa = Opiskelijat(a);
        // One shared student is enough. A and B are set only when true is returned.
        for (TVakriBaseClass* o : Opiskelijat(b))
          if (sa.count(o)) {
            A = a;
            B = b;
            return true;
          }
      }
    return false;
  }
};

// Teachers' lessons count each student of their groups once, however many
// of the cell's groups they are in; by class the cell lists the classes in
// name order with no-break spaces and a total line.
TEST_F(HenkMaaraTest, AStudentInTwoGroupsOfOneLessonCountsOnce) {
  TPalkki* a = nullptr;
  TPalkki* b = nullptr;
  ASSERT_TRUE(Parit(a, b)) << "the demo school has simultaneous groups that share students";
  THenkMaaraAuki r;
  r.SetKoulu(Koulu());
  r.SetTulostettavaTyyppi(vakrityyppi::Opettaja);
  // Both teachers are printed objects, so the bars of both belong to the count.
  r.ApuTulOliot()->Add(Opettaja(a));
  r.ApuTulOliot()->Add(Opettaja(b));
  TPalkkiKetju k;
  k.AddPalkki(a);
  k.PalkkiPalat()->Add(VakriItem(b));
  // Pieces are what the cell counts, not the period list.
  std::set<TVakriBaseClass*> kaikki = Opiskelijat(a);
  const auto sb = Opiskelijat(b);
  // The plain sum counts shared students twice. With groups of 20 and 18 that share 3 it is 38,
  // while the cell must say 35.
  const size_t summa = kaikki.size() + sb.size();
  kaikki.insert(sb.begin(), sb.end());
  QString teksti, korvaava;
  // Fills two texts: the total, and a replacement for it that stays empty until the counts are
  // asked for by class.
  r.KetjunTekstit(&k, teksti, korvaava);
  EXPECT_EQ(teksti, QString::number(kaikki.size()));
  EXPECT_TRUE(korvaava.isEmpty());
  EXPECT_LT(kaikki.size(), summa) << "a shared student";

  r.SetTulostaLuokittainen(true);
  r.KetjunTekstit(&k, teksti, korvaava);
  // A std::map keeps the captions sorted, which gives the name order expected in the cell.
  std::map<QString, int> luokittain;
  for (TVakriBaseClass* o : kaikki)
    if (TRyhma* lk = static_cast<TResurssi*>(o)->MainRyhma()) ++luokittain[lk->Caption()];
  QStringList osat;
  for (const auto& [nimi, n] : luokittain) osat << nimi + QStringLiteral(":\u00A0") + QString::number(n);
  QString odotettu = osat.join(QStringLiteral(",  "));
  // The total line is expected with more than one class. It counts all the students, also those
  // without a main group, who are on no class line.
  if (luokittain.size() > 1) odotettu += QStringLiteral("\r\nYht:\u00A0") + QString::number(kaikki.size());
  EXPECT_EQ(korvaava, odotettu);
}

// Chains of one day and time become one cell; a chain nobody attends is
// no cell at all.
TEST_F(HenkMaaraTest, ChainsOfOneTimeMergeAndEmptyOnesDrop) {
  const std::vector<TPalkki*> v = Sijoitukset();
  TPalkki* a = nullptr;
  TPalkki* b = nullptr;
  for (TPalkki* x : v)
    for (TPalkki* y : v)
      if (!a && x != y && x->Paiva() == y->Paiva() && x->SijoitusAlkaa() == y->SijoitusAlkaa() &&
          x->SijoitusLoppuu() == y->SijoitusLoppuu() && Opettaja(x) && Opettaja(y) && !Opiskelijat(x).empty() &&
          !Opiskelijat(y).empty()) {
        a = x;
        b = y;
      }
  // The data may have no such pair, and then the test is skipped instead of failed.
  if (!a) GTEST_SKIP() << "no two lessons at one time in the demo school";
  THenkMaaraAuki r;
  r.SetKoulu(Koulu());
  r.SetTulostettavaTyyppi(vakrityyppi::Opettaja);
  r.ApuTulOliot()->Add(Opettaja(a));
  r.ApuTulOliot()->Add(Opettaja(b));
  // Allocated separately because the report keeps the pointer in its list. The test deletes it
  // itself at the end.
  auto* ka = new TPalkkiKetju();
  ka->AddPalkki(a);
  ASSERT_TRUE(r.JarjestaKetju(nullptr, ka));
  // The test adds the kept chain to the list itself, so that the next call finds a chain of the
  // same time to merge into.
  r.FPalkkiTaiKetju.push_back(ka);
  TPalkkiKetju kb;
  kb.AddPalkki(b);
  // False means that the chain is not kept as a cell of its own. Its bar has moved to the pieces
  // of the first chain.
  EXPECT_FALSE(r.JarjestaKetju(nullptr, &kb)) << "merged into the first";
  EXPECT_NE(ka->PalkkiPalat()->IndexOf(VakriItem(b)), -1);
  QString teksti, korvaava;
  r.KetjunTekstit(ka, teksti, korvaava);
  std::set<TVakriBaseClass*> kaikki = Opiskelijat(a);
  const auto sb = Opiskelijat(b);
  kaikki.insert(sb.begin(), sb.end());
  EXPECT_EQ(teksti, QString::number(kaikki.size()));

  // Printed for an object on none of the bars: nothing counts.
  THenkMaaraAuki tyhja;
  tyhja.SetKoulu(Koulu());
  tyhja.SetTulostettavaTyyppi(vakrityyppi::Opettaja);
  TSafeTList* opet = Koulu()->Opettajat();
  // Looks for a teacher who is not on the bar, and stops as soon as one has been added.
  for (int i = 0; i < opet->Count() && tyhja.ApuTulOliot()->Count() == 0; ++i) {
    auto* o = static_cast<TVakriBaseClass*>(opet->Items(i));
    if (!a->ResurssiExists(o, false, thVakriUser)) tyhja.ApuTulOliot()->Add(o);
  }
  ASSERT_EQ(tyhja.ApuTulOliot()->Count(), 1);
  TPalkkiKetju kc;
  kc.AddPalkki(a);
  // False here for another reason than above: no bar of the chain belongs to the printed teacher,
  // so there is nobody to count.
  EXPECT_FALSE(tyhja.JarjestaKetju(nullptr, &kc));
  for (TPalkkiKetju* x : r.FPalkkiTaiKetju) delete x;
  // Emptied after the chains are deleted, so the report's list is not left with dead pointers when
  // the report is destroyed.
  r.FPalkkiTaiKetju.clear();
}

// Which bars count: only this school's, only teaching by default, and only
// for people, rooms and classes.
TEST_F(HenkMaaraTest, WhichBarsBelongToThePrintedObjects) {
  const std::vector<TPalkki*> v = Sijoitukset();
  ASSERT_FALSE(v.empty());
  TPalkki* a = v[0];
  THenkMaaraAuki r;
  r.SetKoulu(Koulu());
  r.SetTulostettavaTyyppi(vakrityyppi::Opettaja);
  // Choice 1 takes teaching and 3 other work. The same bar and teacher are asked under each, so
  // the change of answer comes from the choice.
  r.AsetaTulostettavatTunnit(1);
  EXPECT_TRUE(r.PalkkiKuuluuOlioon(Opettaja(a), a));
  r.AsetaTulostettavatTunnit(3);
  EXPECT_FALSE(r.PalkkiKuuluuOlioon(Opettaja(a), a)) << "other work only";
  r.AsetaTulostettavatTunnit(0);
  EXPECT_TRUE(r.PalkkiKuuluuOlioon(Opettaja(a), a));
  // A group is no object whose students this report counts.
  EXPECT_FALSE(r.PalkkiKuuluuOlioon(a->Ryhma(), a));
}

// To the preview: a teacher's lessons as student counts; printing a class,
// the header names the class's student count.
TEST_F(HenkMaaraTest, PreviewShowsCountsAndTheClassTotal) {
  TSafeTList* luokat = Koulu()->Luokat();
  TVakriBaseClass* lk = Kiireisin(luokat);
  ASSERT_NE(lk, nullptr);
  std::vector<QImage> kuvat;
  std::vector<TSivu> sivut;
  auto* r = new TVakriHenkMaaraTuloste();
  Tyojarjestys(r);
  r->SetRastitettavat(lk);
  Esikatselu(r, [&](TTulostusValintaForm& f) { Rasti(f, {lk}); }, kuvat, sivut);
  ASSERT_EQ(sivut.size(), 1u);
  // The class's own student count from the model, expected in the fourth row of the page header.
  EXPECT_EQ(sivut[0].Lisateksti, QStringLiteral("Opiskelijoita yhteensä: %1").arg(static_cast<TLuokka*>(lk)->OppilasLkm()));
  EXPECT_TRUE(sivut[0].Otsikko.startsWith(QStringLiteral("Opiskelijamäärät"))) << sivut[0].Otsikko.toStdString();
  int luvut = 0;
  for (const TSivu::TSolu& c : sivut[0].Solut) {
    bool ok = false;
    // Captions and clock times do not convert as whole numbers, so ok is false for them and only
    // plain counts above zero are counted.
    const int n = c.Teksti.toInt(&ok);
    if (ok && n > 0) ++luvut;
  }
  EXPECT_GT(luvut, 0) << "cells show plain counts";
  ASSERT_EQ(kuvat.size(), 1u);
}

}  // namespace tyojarjestystest
