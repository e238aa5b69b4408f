/*
 * Checks the student list and the diary form of teaching groups, from the grid cells up to the
 * rendered preview. Most tests find a group in the demo school, build its page with the fixture's
 * helper and compare cells with values read from the same group. The demo groups all span several
 * classes, so the single-class layout gets a small school built for it. One test goes through the
 * real print dialog instead, and measures the picture of the preview page. The line count and line
 * number rules of the diary are tested as plain functions.
 */
#include "vakri/listreports/VakriPrintOpetusRyhmat.h"

#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <memory>
#include <vector>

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
#include "vakri/listreports/VakriPrintPaivakirja.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrintSummat.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/reports/DemoRaporttiTesti.h"
#include "vakri/model/SijoitusKoulu.h"
#include "vakri/reports/EsikatseluKuva.h"

namespace {

// Supplies a group to print and a page built without the dialog. The school comes from the base
// fixture unless a test makes its own.
class VakriPrintOpetusRyhmatTest : public DemoRaporttiTest {
 protected:
  // The first teaching group with students whose class count passes Ehto.
  static TRyhma* Ryhma(const std::function<bool(TRyhma*)>& Ehto) {
    // Walks the school's groups in their stored order, skips other types and groups without
    // students, and returns null when nothing passes, so callers must check the result.
    TSafeTList* r = Koulu()->Ryhmat();
    for (int i = 0; i < r->Count(); ++i) {
      auto* g = static_cast<TRyhma*>(r->Items(i));
      if (g->Tyyppi() == vakrityyppi::Ryhma && g->OppCount(false) > 0 && Ehto(g)) return g;
    }
    return nullptr;
  }
  // The page of one group, built as the page loop builds it.
  template <class T>
  T* Rakenna(TRyhma* Ryhma, const std::function<void(T&)>& Aseta = {}) {
    auto* r = new T();
    // The school is taken from the group, not from the fixture, so the helper also works for
    // groups of a school that a test built itself.
    r->SetKoulu(Ryhma->Koulu());
    r->LuoTulostusTaulu();
    r->Taulu()->SetVPrinter(FA4->PdfPrinter());
    TSafeTList l;
    l.Add(Ryhma);
    r->SetRastitetut(&l);
    r->SetTulostettavaTyyppi(vakrityyppi::Ryhma);
    // Runs once the print table exists but before anything is collected or drawn, so it can change
    // the table's font as well as the report's options.
    if (Aseta) Aseta(*r);
    r->KeraaTulostettavat();
    // Selects the first page, which the grids and the printing steps below then fill.
    EXPECT_TRUE(r->SeuraavaSivu());
    r->LuoOtsikkoGrid();
    r->LuoPaaGrid(TSpecialRules{});
    r->LuoAlatunnisteGrid();
    r->TulostaSivunOtsikko();
    r->TulostaRunko();
    r->TulostaAlatunniste();
    return r;
  }
  // A missing cell reads as an empty text; unlike the cell, the grid itself must exist.
  static QString Teksti(TTulostusGrid* g, int r, int c) {
    TTulostusCell* s = g->FindCell(r, c, 0);
    return s ? s->Text() : QString();
  }
  TInteractionScript script;
};

TEST_F(VakriPrintOpetusRyhmatTest, ClassColumnAndClassRowsOnlyForSeveralClasses) {
  struct Tapaus {
    const char* Nimi;
    TRyhma* Ryhma;
    int Sarakkeita;
  } tapaukset[] = {{"several classes", Ryhma([](TRyhma* g) { return g->LkCount() >= 2; }), 2}};
  // (Every demo group spans several classes; the one-class layout has no
  // case here.)
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // A missing group is recorded as a failure and the case skipped, since the lines below
    // dereference it.
    if (!t.Ryhma) {
      ADD_FAILURE() << "no such demo group";
      continue;
    }
    auto* r = Rakenna<TVakriOpetusRyhmatTuloste>(t.Ryhma);
    TTulostusGrid* g = r->MainGrid();
    EXPECT_EQ(g->ColCount(), t.Sarakkeita);
    EXPECT_EQ(g->RowCount(), t.Ryhma->OppCount(false)) << "a row per student";
    TTulostusGrid* f = r->Taulu()->FooterGrid();
    EXPECT_EQ(Teksti(f, 0, 0), QStringLiteral("Ryhmäkoko:"));
    EXPECT_EQ(Teksti(f, 0, 1), QString::number(t.Ryhma->OppCount(false)));
    const int luokkia = r->LkLaskija()->Names()->Count();
    if (t.Sarakkeita == 2) {
      EXPECT_GE(luokkia, 2);
      // Row 1 follows the group size row and starts the class rows; its label is either a class
      // ending in a colon or a lone dash.
      EXPECT_TRUE(Teksti(f, 1, 0).endsWith(QLatin1Char(':')) || Teksti(f, 1, 0) == QStringLiteral("-"));
      // The students' class in column 0, their name in column 1.
      auto* o = static_cast<TOppilas*>(r->OpiskelijaLista(t.Ryhma)->Items(0));
      // The expected student is taken from the report's own ordered list, so the check follows the
      // report's sorting.
      EXPECT_EQ(Teksti(g, 0, 0), o->LkLongCaption());
      EXPECT_EQ(Teksti(g, 0, 1), o->Caption());
    } else {
      EXPECT_TRUE(Teksti(f, 1, 0).isEmpty() || Teksti(f, 1, 0).startsWith(QStringLiteral("Kurssin")))
          << "no class rows for one class";
    }
    TTulostusCell* lk = r->Taulu()->HeaderGrid()->FindCell(4, 0, 0);
    ASSERT_NE(lk, nullptr);
    EXPECT_EQ(lk->Text(), QStringLiteral("Luokka:") + t.Ryhma->LkCaption());
    r->Close();
  }
}

TEST_F(VakriPrintOpetusRyhmatTest, DiaryLinesComeInForties) {
  // Pairs of student count and expected lines. The count is rounded up to the next multiple of 40,
  // with 40 as the least: 0 still gives 40, 80 stays 80 and 81 gives 120.
  const int tapaukset[][2] = {{0, 40}, {1, 40}, {40, 40}, {41, 80}, {80, 80}, {81, 120}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t[0]);
    EXPECT_EQ(TVakriPaivakirjaTuloste::Rivimaara(t[0]), t[1]);
  }
  // One and two digits get a space on both sides, while three digits are printed bare.
  EXPECT_EQ(TVakriPaivakirjaTuloste::RiviNumero(1), QStringLiteral(" 1 "));
  EXPECT_EQ(TVakriPaivakirjaTuloste::RiviNumero(99), QStringLiteral(" 99 "));
  EXPECT_EQ(TVakriPaivakirjaTuloste::RiviNumero(100), QStringLiteral("100"));
}

TEST_F(VakriPrintOpetusRyhmatTest, DiaryFormOfAGroup) {
  // Several classes are needed because the name cell checked below then begins with the student's
  // class.
  TRyhma* ryhma = Ryhma([](TRyhma* g) { return g->LkCount() >= 2; });
  ASSERT_NE(ryhma, nullptr);
  auto* r = Rakenna<TVakriPaivakirjaTuloste>(ryhma);
  TTulostusGrid* g = r->MainGrid();
  const int n = TVakriPaivakirjaTuloste::Rivimaara(ryhma->OppCount(false));
  EXPECT_EQ(g->ColCount(), 26);
  // Row 0 is the header, 1 to n are the lines, n + 1 is the gap and n + 2 the signatures. A group
  // of 25 has n = 40 and so 43 rows.
  EXPECT_EQ(g->RowCount(), n + 3) << "header, lines, gap and the signature row";
  EXPECT_EQ(Teksti(g, 0, 7), QStringLiteral("Poissaolot"));
  // Starting at column 7, the absence heading reaches through column 21.
  EXPECT_EQ(g->FindCell(0, 7, 0)->Colspan(), 15);
  EXPECT_EQ(Teksti(g, 1, 0), QStringLiteral(" 1 "));
  // The number is repeated at column 23, without the padding used in column 0.
  EXPECT_EQ(Teksti(g, n, 23), QString::number(n));
  EXPECT_EQ(Teksti(g, n + 2, 1), QStringLiteral("Päiväys"));
  EXPECT_EQ(Teksti(g, n + 2, 7), QStringLiteral("Allekirjoitus"));
  // Several classes ordered by class: the class before the name.
  auto* o = static_cast<TOppilas*>(r->OpiskelijaLista(ryhma)->Items(0));
  // The header takes row 0, so student 0 is on grid row 1.
  EXPECT_EQ(Teksti(g, 1, 1), QStringLiteral(" ") + o->LkCaption() + QStringLiteral(" ") + o->Caption());
  // Student k is on row k + 1, which makes this the first row after the last student. When the
  // group fills every line, it is the gap row, also without text.
  EXPECT_TRUE(Teksti(g, ryhma->OppCount(false) + 1, 1).isEmpty()) << "empty lines after the students";
  EXPECT_EQ(g->FindCell(1, 2, 0)->BorderBits(), 0);
  EXPECT_EQ(g->FindCell(1, 25, 0)->BorderBits(), 1 | 4 | 8);
  EXPECT_EQ(r->Taulu()->FooterGrid()->RowCount(), 0) << "the diary has no footer";
  r->Close();
}

// The diary is drawn in Arial 9 whatever font the dialog chose; the
// dialog's font is the print table's again after the page.
TEST_F(VakriPrintOpetusRyhmatTest, TheDiaryIsInArialWhateverTheDialogsFont) {
  TRyhma* ryhma = Ryhma([](TRyhma*) { return true; });
  ASSERT_NE(ryhma, nullptr);
  // Plays the part of the dialog: the font is set on the print table before the grids are built,
  // where the diary would pick it up if it did not use its own.
  auto* r = Rakenna<TVakriPaivakirjaTuloste>(ryhma, [](TVakriPaivakirjaTuloste& x) {
    x.Taulu()->Font()->SetName(QStringLiteral("Times New Roman"));
    x.Taulu()->Font()->SetSize(12);
  });
  TTulostusGrid* g = r->MainGrid();
  const int n = TVakriPaivakirjaTuloste::Rivimaara(ryhma->OppCount(false));
  int solut = 0;
  // Goes through all the stored cells, not chosen ones, so a single cell left in the dialog's font
  // is caught. IsCell() is tested before the cast because the list can hold other items.
  for (int i = 0; i < g->Cells()->Count(); ++i)
    if (TCustomTulostusCell* x = g->CellItem(i); x->IsCell()) {
      auto* c = static_cast<TTulostusCell*>(x);
      ++solut;
      EXPECT_EQ(c->Font()->Name(), QStringLiteral("Arial")) << c->RowNumber() << "," << c->ColNumber();
      // The line numbers, names and signature texts shrink to fit.
      if (c->ColNumber() > 1 && c->RowNumber() <= n) {
        // Size is checked only from column 2 on and down to the last line, because the texts
        // outside that area may have been made smaller.
        EXPECT_EQ(c->Font()->Size(), 9) << c->RowNumber() << "," << c->ColNumber();
      }
    }
  // Guards against a loop that found nothing. The smallest diary has 26 columns and 40 lines, 1040
  // cells before the header and the signature row are added.
  EXPECT_GT(solut, 26 * 40);
  // The diary's own font must not remain in the shared print table.
  EXPECT_EQ(r->Taulu()->Font()->Name(), QStringLiteral("Times New Roman"));
  EXPECT_EQ(r->Taulu()->Font()->Size(), 12);
  r->Close();
}

// The base-data window's call: its selection, nothing pre-checked, no
// period. "Only selected" turns on and only the selected groups print.
TEST_F(VakriPrintOpetusRyhmatTest, StartedFromTheBaseDataWindowPrintsItsSelection) {
  TRyhma* a = Ryhma([](TRyhma* g) { return g->LkCount() >= 2; });
  ASSERT_NE(a, nullptr);
  auto* r = new TVakriOpetusRyhmatTuloste();
  r->SetKoulu(Koulu());
  // The group goes into the selected objects only; nothing is handed over as checked, which is the
  // state the window starts the report in.
  r->ValitutOliot()->Add(a);
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    TCheckBox* vain = VakriTulostusSivu(&f)->Chk(QStringLiteral("VakriOpetusRyhmat_VainValitut"));
    EXPECT_TRUE(vain->Checked() && vain->Enabled());
    EXPECT_FALSE(VakriTulostusSivu(&f)->Chk(QStringLiteral("VakriOpetusRyhmat_VainJakso"))->Enabled()) << "no period";
    // Pressing the preview button sets the dialog's result, and the handler passes that on so the
    // report continues into the preview.
    f.Esikatseluun->Click();
    return f.ModalResult();
  });
  r->Tulosta();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  ASSERT_NE(r->Taulu(), nullptr);
  // Exactly one index, that of the selected group, shows that the option really limited the
  // printout.
  EXPECT_EQ(r->Tulostettavat(), TTulostettavatIdxList{static_cast<int32_t>(a->Idx())});
  TEsikatseluForm* e = r->Taulu()->EsikatseluForm();
  ASSERT_NE(e, nullptr);
  TBitmap kuva;
  EsikatseluSivunKuva(e, 1, QStringLiteral("opetusryhmat.png"), kuva);
  // The bitmap is a local object and is examined after the preview has closed.
  e->Close();
  ASSERT_GT(kuva.Width(), 300);
  // The width is turned from pixels to millimetres at 96 per inch and halved: 794 pixels are about
  // 210 mm, so the area reaches to about 105 mm. Enough dark points there mean that text was
  // drawn.
  EXPECT_GT(TummatPisteetMm(kuva, 7, 30, kuva.Width() * 25.4 / 96 / 2, 70), 100) << "the students' names";
}

// A school of our own, since every demo group spans several classes: one
// group of a single class, one of two.
TEST_F(VakriPrintOpetusRyhmatTest, OneClassGivesOneColumnOfNamesAndNoClassRows) {
  SijoitusKoulu s(2, 24);
  // Students 0 to 7 go to 1A and the rest to 1B. Group 0 then lies wholly in 1A, while group 1
  // takes 3 to 7 from 1A and 8 to 10 from 1B.
  auto* a = static_cast<TLuokka*>(s.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("1A"), QString()));
  auto* b = static_cast<TLuokka*>(s.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("1B"), QString()));
  // Group 0 holds students 0-7, group 1 students 3-10.
  for (int i = 0; i < 24; ++i) (i < 8 ? a : b)->AddOppResurssi(s.Opp[static_cast<size_t>(i)]);
  // Run after the classes have been filled and before the groups' class counts are read.
  s.K->HandleChanges();
  struct Tapaus {
    const char* Nimi;
    TRyhma* Ryhma;
    int Sarakkeita;
    QString Luokat;
  } tapaukset[] = {{"one class", s.Ryhmat[0], 1, QStringLiteral("1A")}, {"two classes", s.Ryhmat[1], 2, QString()}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Holds because one class gives one column and two classes give two. A case with three classes
    // would need its own field, as the class column is not repeated per class.
    ASSERT_EQ(t.Ryhma->LkCount(), t.Sarakkeita);
    auto* r = Rakenna<TVakriOpetusRyhmatTuloste>(t.Ryhma);
    TTulostusGrid* g = r->MainGrid();
    EXPECT_EQ(g->ColCount(), t.Sarakkeita);
    // Both groups have eight students, 0 to 7 and 3 to 10, so the row count is the same in either
    // layout.
    ASSERT_EQ(g->RowCount(), 8) << "a row per student";
    auto* o = static_cast<TOppilas*>(r->OpiskelijaLista(t.Ryhma)->Items(0));
    TTulostusGrid* f = r->Taulu()->FooterGrid();
    EXPECT_EQ(Teksti(f, 0, 1), QStringLiteral("8"));
    if (t.Sarakkeita == 1) {
      EXPECT_EQ(Teksti(g, 0, 0), o->Caption()) << "the name in the only column";
      EXPECT_EQ(r->LkLaskija()->Names()->Count(), 1);
      EXPECT_FALSE(Teksti(f, 1, 0).startsWith(QStringLiteral("1A"))) << "no class rows";
      EXPECT_EQ(Teksti(r->Taulu()->HeaderGrid(), 4, 0), QStringLiteral("Luokka:1A"));
    } else {
      EXPECT_EQ(Teksti(g, 0, 0), o->LkLongCaption());
      EXPECT_EQ(Teksti(g, 0, 1), o->Caption());
      // A footer row per class with its count: 1A 5, 1B 3.
      QStringList rivit;
      // Row 0 is the group size, so the class rows start at 1. Label and count are joined because
      // the label already ends in a colon, giving texts such as the class name followed by ":5".
      for (int i = 1; i < f->RowCount(); ++i) rivit << (Teksti(f, i, 0) + Teksti(f, i, 1)).trimmed();
      // Student 3 is the group's first from 1A and student 8 its first from 1B; they supply the
      // class names as the report prints them.
      const QString lkA = static_cast<TOppilas*>(s.Opp[3])->LkLongCaption();
      const QString lkB = static_cast<TOppilas*>(s.Opp[8])->LkLongCaption();
      EXPECT_TRUE(rivit.contains(lkA + QStringLiteral(":5"))) << rivit.join('|').toStdString();
      EXPECT_TRUE(rivit.contains(lkB + QStringLiteral(":3"))) << rivit.join('|').toStdString();
    }
    r->Close();
  }
}

}  // namespace
