/*
 * Builds the student-by-choice print table from demo school data and checks its grid, header and
 * preview image. Most tests pick a course with KahdenRyhmanKurssi, let Rakenna run the print
 * object's stages directly, and then read cells of the finished grid. The last test instead goes
 * through Tulosta, with a scripted dialog and a rendered preview page. Tests that need a special
 * state change the objects of Koulu() in place and put the old state back, so the order of change,
 * build and restore matters.
 */
#include "vakri/listreports/VakriPrintValinnat.h"

#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <memory>

#include "platform/CheckLst.h"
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
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/reports/DemoRaporttiTesti.h"
#include "vakri/reports/EsikatseluKuva.h"

namespace {

class VakriPrintValinnatTest : public DemoRaporttiTest {
 protected:
  // A course with at least two teaching groups, and a student of its first.
  static TKurssi* KahdenRyhmanKurssi() {
    TSafeTList* k = Koulu()->Kurssit();
    for (int i = 0; i < k->Count(); ++i) {
      auto* x = static_cast<TKurssi*>(k->Items(i));
      // The count is tested first, so Items(0) is not asked of a course without groups. Requiring
      // a student in the first group is what lets callers use GetOppilas(0) unchecked; when no
      // course qualifies they get nullptr and stop on their ASSERT_NE.
      if (x->Ryhmat()->Count() >= 2 && static_cast<TRyhma*>(x->Ryhmat()->Items(0))->OppCount(false) > 0) return x;
    }
    return nullptr;
  }
  // Runs the print stages without the selection dialog and returns a heap object that the calling
  // test ends with Close(). Each name in Oppilaat is offered as a row, and Sarakkeet may mix
  // groups and courses as columns, in the order given.
  TVakriValinnatTuloste* Rakenna(const std::vector<TVakriBaseClass*>& Oppilaat,
                                 const std::vector<TVakriBaseClass*>& Sarakkeet,
                                 const std::function<void(TVakriValinnatTuloste&)>& Aseta = {}) {
    auto* r = new TVakriValinnatTuloste();
    r->SetKoulu(Koulu());
    r->LuoTulostusTaulu();
    r->Taulu()->SetVPrinter(FA4->PdfPrinter());
    TSafeTList l;
    for (auto* o : Oppilaat) l.Add(o);
    r->SetTulKaikki(&l);
    for (auto* s : Sarakkeet) r->TulostaRyhmatTaiKurssit()->Add(s);
    r->SetRyhmaMerkki(QStringLiteral("R"));
    r->SetKurssiMerkki(QStringLiteral("K"));
    // The hook runs after the defaults and before the rows and columns are collected, so a test
    // can override the marks or the empty-row settings in time for them to count.
    if (Aseta) Aseta(*r);
    r->KeraaRivitJaSarakkeet();
    r->LuoOtsikkoGrid();
    r->TulostaSivunOtsikko();
    r->LuoPaaGrid(TSpecialRules{});
    r->TulostaRunko();
    return r;
  }
  // A missing cell reads as an empty string, so a comparison with expected text fails normally
  // instead of dereferencing null. An expected empty text therefore holds for a missing cell too.
  static QString Teksti(TTulostusGrid* g, int r, int c) {
    TTulostusCell* s = g->FindCell(r, c, 0);
    return s ? s->Text() : QString();
  }
  TInteractionScript script;
};

// A student in group A who has also chosen its course: A is a group choice,
// the course's other groups beside it one course-choice box counted once.
TEST_F(VakriPrintValinnatTest, AdjacentCourseChoicesPrintAsOneBox) {
  TKurssi* k = KahdenRyhmanKurssi();
  ASSERT_NE(k, nullptr);
  auto* a = static_cast<TRyhma*>(k->Ryhmat()->Items(0));
  auto* opp = static_cast<TVakriBaseClass*>(a->GetOppilas(0));
  std::vector<TVakriBaseClass*> sarakkeet;
  for (int i = 0; i < k->Ryhmat()->Count(); ++i) sarakkeet.push_back(static_cast<TVakriBaseClass*>(k->Ryhmat()->Items(i)));
  // Remembers whether the choice was there already, so that only a choice added by this test is
  // removed again.
  const bool oli = k->Valinnat()->IndexOf(opp) >= 0;
  if (!oli) k->Valinnat()->Add(opp);
  TVakriValinnatTuloste* r = Rakenna({opp}, sarakkeet);
  if (!oli) k->Valinnat()->Remove(opp);
  TTulostusGrid* g = r->MainGrid();
  // Row 0 holds captions and the student is row 1. Columns 1 and 2 hold the two counts, so the
  // first requested column is 3.
  EXPECT_EQ(Teksti(g, 1, 3), QStringLiteral("R"));
  EXPECT_EQ(Teksti(g, 1, 4), QStringLiteral("K"));
  EXPECT_EQ(g->FindCell(1, 4, 0)->BorderBits() & (1 | 4 | 8), 1 | 4 | 8) << "the box opens";
  if (sarakkeet.size() >= 3) {
    EXPECT_EQ(Teksti(g, 1, 5), QStringLiteral("K"));
    // Bit 8 is set on a cell that opens a box and clear on one that continues it; bit 2 closes the
    // box. With three groups, column 5 is the last and must give 2; with four, the box goes on and
    // neither bit may be set.
    EXPECT_EQ(g->FindCell(1, 5, 0)->BorderBits() & (2 | 8), sarakkeet.size() == 3 ? 2 : 0) << "no wall inside the box";
  }
  EXPECT_EQ(Teksti(g, 1, 1), QStringLiteral(" 1 ")) << "group choices";
  EXPECT_EQ(Teksti(g, 1, 2), QStringLiteral(" 1 ")) << "one course choice however many columns";
  EXPECT_EQ(Teksti(g, 2, 0), QStringLiteral("Kurssivalintoja"));
  EXPECT_EQ(Teksti(g, 3, 0), QStringLiteral("Ryhmävalintoja"));
  r->Close();
}

// A course chosen without a group counts once however its groups stand:
// a group's cell joins the previous course-choice cell of the same course
// also when another course's empty cell stands between them.
TEST_F(VakriPrintValinnatTest, ACourseChoiceCountsOnceAcrossOtherColumns) {
  TKurssi* x = KahdenRyhmanKurssi();
  ASSERT_NE(x, nullptr);
  auto* a = static_cast<TRyhma*>(x->Ryhmat()->Items(0));
  auto* b = static_cast<TRyhma*>(x->Ryhmat()->Items(1));
  // Another course's group, and a student in none of the three groups who
  // has not chosen that other course.
  TRyhma* g = nullptr;
  for (int i = 0; i < Koulu()->Kurssit()->Count() && !g; ++i) {
    auto* y = static_cast<TKurssi*>(Koulu()->Kurssit()->Items(i));
    if (y != x && y->Ryhmat()->Count() > 0) g = static_cast<TRyhma*>(y->Ryhmat()->Items(0));
  }
  ASSERT_NE(g, nullptr);
  TVakriBaseClass* opp = nullptr;
  for (int i = 0; i < Koulu()->Oppilaat()->Count() && !opp; ++i) {
    auto* o = static_cast<TVakriBaseClass*>(Koulu()->Oppilaat()->Items(i));
    // Being outside a and b makes both cells course choices rather than group choices. Being
    // outside g and its course keeps the cell between them empty.
    if (!a->OppilasExists(o) && !b->OppilasExists(o) && !g->OppilasExists(o) &&
        g->Kurssi()->Valinnat()->IndexOf(o) < 0)
      opp = o;
  }
  ASSERT_NE(opp, nullptr);
  const bool oli = x->Valinnat()->IndexOf(opp) >= 0;
  if (!oli) x->Valinnat()->Add(opp);
  struct Tapaus {
    const char* Nimi;
    std::vector<TVakriBaseClass*> Sarakkeet;
    // Requested columns start at 3, so this is 3 plus B's index in Sarakkeet: 3 + 1 = 4 for {a, b}
    // and 3 + 2 = 5 for {a, g, b}.
    int B;  // B's column in the grid
  } tapaukset[] = {{"side by side", {a, b}, 4}, {"another course between", {a, g, b}, 5}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVakriValinnatTuloste* r = Rakenna({opp}, t.Sarakkeet);
    TTulostusGrid* gr = r->MainGrid();
    EXPECT_EQ(Teksti(gr, 1, 3), QStringLiteral("K"));
    EXPECT_EQ(Teksti(gr, 1, t.B), QStringLiteral("K"));
    EXPECT_EQ(gr->FindCell(1, 3, 0)->BorderBits() & (1 | 4 | 8), 1 | 4 | 8) << "the box opens";
    // Compared without a mask, so bit 8 must be clear even when an empty cell stands directly
    // before this one.
    EXPECT_EQ(gr->FindCell(1, t.B, 0)->BorderBits(), 1 | 2 | 4) << "the same course's box goes on, the row ends";
    EXPECT_EQ(Teksti(gr, 1, 2), QStringLiteral(" 1 ")) << "one course chosen";
    r->Close();
  }
  // Removed only after the loop, because both cases build their table from this choice.
  if (!oli) x->Valinnat()->Remove(opp);
}

TEST_F(VakriPrintValinnatTest, NoCourseChoiceHidesItsColumnAndRow) {
  TKurssi* k = KahdenRyhmanKurssi();
  ASSERT_NE(k, nullptr);
  auto* a = static_cast<TRyhma*>(k->Ryhmat()->Items(0));
  std::vector<TVakriBaseClass*> opp;
  for (int i = 0; i < a->OppCount(false); ++i)
    if (k->Valinnat()->IndexOf(a->GetOppilas(i)) < 0) opp.push_back(a->GetOppilas(i));
  ASSERT_FALSE(opp.empty());
  TVakriValinnatTuloste* r = Rakenna(opp, {a});
  TTulostusGrid* g = r->MainGrid();
  const int R = static_cast<int>(opp.size());
  // The column stays in the grid with zero width, so the indices of the columns after it do not
  // shift.
  EXPECT_EQ(g->Column(2)->Width(), 0);
  EXPECT_TRUE(Teksti(g, 0, 2).isEmpty());
  EXPECT_EQ(Teksti(g, R + 1, 0), QStringLiteral("Ryhmävalintoja")) << "the group row follows the students";
  EXPECT_EQ(Teksti(g, R + 1, 1), QStringLiteral(" ") + QString::number(R) + QStringLiteral(" "));
  // The caption row, R students and the group row: five students give 7 rows, with the group row
  // at index 6. A course-choice row would make it one more.
  EXPECT_EQ(g->RowCount(), R + 2);
  TTulostusCell* h = r->Taulu()->HeaderGrid()->FindCell(3, 0, 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->Text(), QStringLiteral("Opiskelijoita yhteensä: ") + QString::number(R));
  r->Close();
}

TEST_F(VakriPrintValinnatTest, EmptyRowsAndColumnsLeaveTogether) {
  TKurssi* k = KahdenRyhmanKurssi();
  ASSERT_NE(k, nullptr);
  auto* a = static_cast<TRyhma*>(k->Ryhmat()->Items(0));
  auto* b = static_cast<TRyhma*>(k->Ryhmat()->Items(1));
  // A student of A only, and one in neither group.
  TVakriBaseClass* aOpp = nullptr;
  // This student fills a cell under A and none under B, which makes B the empty column; the
  // student picked next makes the empty row.
  for (int i = 0; i < a->OppCount(false) && !aOpp; ++i)
    if (!b->OppilasExists(a->GetOppilas(i)) && k->Valinnat()->IndexOf(a->GetOppilas(i)) < 0) aOpp = a->GetOppilas(i);
  TVakriBaseClass* muu = nullptr;
  TSafeTList* kaikki = Koulu()->Oppilaat();
  for (int i = 0; i < kaikki->Count() && !muu; ++i) {
    auto* o = static_cast<TVakriBaseClass*>(kaikki->Items(i));
    if (!a->OppilasExists(o) && !b->OppilasExists(o) && k->Valinnat()->IndexOf(o) < 0) muu = o;
  }
  ASSERT_TRUE(aOpp && muu);
  struct Tapaus {
    bool Rivit, Sarakkeet;
    // Expected counts after dropping. The first flag removes muu's row and the second removes B's
    // column, each without affecting the other, so both together leave one row and one column.
    int RiviLkm, SarakeLkm;
  } tapaukset[] = {{false, false, 2, 2}, {true, false, 1, 2}, {false, true, 2, 1}, {true, true, 1, 1}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << "rows " << t.Rivit << " columns " << t.Sarakkeet);
    TVakriValinnatTuloste* r = Rakenna({aOpp, muu}, {a, b}, [t](TVakriValinnatTuloste& x) {
      x.SetHuomioiTyhjatRivit(t.Rivit);
      x.SetHuomioiTyhjatSarakkeet(t.Sarakkeet);
    });
    EXPECT_EQ(r->TulRivit()->Count(), t.RiviLkm);
    EXPECT_EQ(r->TulSarakkeet()->Count(), t.SarakeLkm);
    // Three columns precede the requested ones and one more follows, so two requested columns give
    // 6 in all.
    EXPECT_EQ(r->MainGrid()->ColCount(), t.SarakeLkm + 4);
    r->Close();
  }
}

TEST_F(VakriPrintValinnatTest, LongCaptionShortensInTheMiddle) {
  TKurssi* k = KahdenRyhmanKurssi();
  ASSERT_NE(k, nullptr);
  const QString vanha = k->Lyhenne();
  k->SetLyhenne(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd"));
  const QString otsikko = k->Caption();
  TVakriValinnatTuloste* r = Rakenna({}, {k});
  const QString lyhyt = Teksti(r->MainGrid(), 0, 3);
  // The abbreviation is restored before the assertions, since a failing ASSERT returns at once and
  // would leave the course renamed.
  k->SetLyhenne(vanha);
  ASSERT_GE(otsikko.size(), 40) << otsikko.toStdString();
  // 16 leading characters, three dots and 16 trailing ones make 35. A caption equal to the
  // 40-character abbreviation would become ABCDEFGHIJKLMNOP...YZ0123456789abcd.
  EXPECT_EQ(lyhyt.size(), 35);
  EXPECT_TRUE(lyhyt.startsWith(otsikko.left(16)));
  EXPECT_TRUE(lyhyt.endsWith(otsikko.right(16)));
  EXPECT_EQ(lyhyt.mid(16, 3), QStringLiteral("..."));
  r->Close();
}

// Started as the course-selection window starts it: its students and its
// columns in order, to the preview.
TEST_F(VakriPrintValinnatTest, StartedFromTheCourseSelectionWindowToThePreview) {
  TKurssi* k = KahdenRyhmanKurssi();
  ASSERT_NE(k, nullptr);
  auto* r = new TVakriValinnatTuloste();
  r->SetKoulu(Koulu());
  auto* a = static_cast<TRyhma*>(k->Ryhmat()->Items(0));
  TSafeTList opp;
  for (int i = 0; i < a->OppCount(false); ++i) opp.Add(a->GetOppilas(i));
  r->SetTulKaikki(&opp);
  for (int i = 0; i < k->Ryhmat()->Count(); ++i) r->TulostaRyhmatTaiKurssit()->Add(k->Ryhmat()->Items(i));
  // The handler is registered before Tulosta because it has to answer the dialog while that call
  // is running. It sets the group mark, presses the preview button and hands back the result the
  // click left on the form.
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    EXPECT_EQ(f.Lista->Count(), 1);
    EXPECT_TRUE(f.Lista->Checked(0));
    EXPECT_FALSE(VakriTulostusSivu(&f)->Chk(QStringLiteral("VakriValinnat_VainValitut"))->Enabled()) << "nobody selected";
    VakriTulostusSivu(&f)->Edit(QStringLiteral("VakriValinnat_RyhmaMerkki"))->SetText(QStringLiteral("x"));
    f.Esikatseluun->Click();
    return f.ModalResult();
  });
  r->Tulosta();
  // Shows that the expected dialog really appeared; otherwise the checks inside the handler could
  // be skipped unnoticed.
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  ASSERT_NE(r->Taulu(), nullptr);
  TEsikatseluForm* e = r->Taulu()->EsikatseluForm();
  ASSERT_NE(e, nullptr);
  TBitmap kuva;
  EsikatseluSivunKuva(e, 1, QStringLiteral("valinnat.png"), kuva);
  e->Close();
  ASSERT_GT(kuva.Width(), 300);
  // The group-choice colour fills the first column's cells.
  const TVirtualColor vari = ColorToRGB(VakriVarit().clRyhValinta) & 0xFFFFFF;
  // Swaps the first and third colour bytes, so 0x112233 becomes 0x332211. The count below accepts
  // either order and so does not depend on how the bitmap packs its pixels.
  const int rgb = static_cast<int>(((vari & 0xFF) << 16) | (vari & 0xFF00) | ((vari >> 16) & 0xFF));
  int osumia = 0;
  for (int y = 0; y < kuva.Height(); ++y)
    for (int x = 0; x < kuva.Width(); ++x)
      if ((kuva.Pixel(x, y) & 0xFFFFFF) == static_cast<TVirtualColor>(rgb) ||
          (kuva.Pixel(x, y) & 0xFFFFFF) == vari)
        ++osumia;
  // Asks for an area of the colour rather than a few chance pixels, without fixing the exact size
  // of the cells.
  EXPECT_GT(osumia, 50) << "group-choice cells";
}

}  // namespace
