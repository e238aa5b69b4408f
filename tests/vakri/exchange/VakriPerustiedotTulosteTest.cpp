// The printout of a list grid's selected rows: its own copy of the grid,
// the columns the dialog leaves checked, colour-marked cells, shading and
// the footer total; on a hand-made school with a grid of test columns.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <memory>
#include <vector>

#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "vakri/exchange/VakriCliPrint.h"
#include "vakri/grid/VakriRyhmittelyCtrl.h"
#include "vakri/listreports/TuntiRaporttiKoulu.h"
#include "vakri/reports/EsikatseluKuva.h"

namespace {

// The object's caption after a prefix the test sets.
class TEtuliiteSarake : public TInfoSarake {
 public:
  // Gives the column a copy of its own class, prefix included. Without it the grid's Kopio would
  // leave the column out, as the test with TIlmanKopiota shows.
  RYH_SARAKE_KOPIO(TEtuliiteSarake)
  explicit TEtuliiteSarake(QString Etuliite = QString()) : FEtuliite(std::move(Etuliite)) {}
  // A null object or one of another class fails the cast and gives an empty text.
  QString GetInfo(TObject* Olio) override {
    auto* o = dynamic_cast<TVakriBaseClass*>(Olio);
    return o ? FEtuliite + o->Caption() : QString();
  }
  // Changes this column only; a printout that already took its copy of the grid keeps the old
  // prefix.
  void SetEtuliite(const QString& Value) { FEtuliite = Value; }

 private:
  QString FEtuliite;
};

// Tulosta builds a printout from the grid and the first teachers, answers the dialog through the
// script and leaves the result in FTuloste with its preview open. The tests then read the cells of
// the printed table, and Sulje closes the preview so that another printout can follow in the same
// test. Tests that need other steps between taking the grid's copy and printing build the printout
// themselves.
class PerustiedotTulosteTest : public TuntiRaporttiTest {
 protected:
  void SetUp() override {
    TuntiRaporttiTest::SetUp();
    S.K->HandleChanges();
    FRuudukko = std::make_unique<TCustomRyhCtrl>();
    FRuudukko->SetKoulu(S.K);
    // With no prefix this column shows the bare caption, the next one puts x before it: OPE0 and
    // xOPE0 on the first row. A text in the wrong column is therefore noticed.
    FNimi = static_cast<TEtuliiteSarake*>(FRuudukko->AddSarake(new TEtuliiteSarake(), QStringLiteral("Nimi"), 80));
    FMerkki = static_cast<TEtuliiteSarake*>(
        FRuudukko->AddSarake(new TEtuliiteSarake(QStringLiteral("x")), QStringLiteral("Merkki"), 80));
  }
  void TearDown() override {
    // Each link is tested because a test may end before it printed anything. The preview is closed
    // first, while the grid and the school still exist.
    if (FTuloste && FTuloste->Taulu() && FTuloste->Taulu()->EsikatseluForm())
      FTuloste->Taulu()->EsikatseluForm()->Close();
    FRuudukko.reset();
    TuntiRaporttiTest::TearDown();
  }
  // Prints the first Lkm teachers through the dialog, which Dialogi may
  // change before the preview is chosen.
  TVakriPerustiedotTuloste* Tulosta(int Lkm, const std::function<void(TTulostusValintaForm&)>& Dialogi = {}) {
    auto* r = new TVakriPerustiedotTuloste();
    r->SetKoulu(S.K);
    for (int i = 0; i < Lkm; ++i) r->ValitutOliot()->Add(static_cast<TObject*>(S.Ope[static_cast<size_t>(i)]));
    // The printout copies the grid at this call, so later changes to FRuudukko do not reach it.
    r->SetRyhCtrl(FRuudukko.get());
    r->SetCaption(QStringLiteral("Perustietotuloste"));
    // Registered before Tulosta is called, as the handler runs inside that call. Dialogi's changes
    // come before the click, since the click ends the dialog with the settings then in force.
    FScript.ExpectModal(QStringLiteral("TulostusValintaForm"), [Dialogi](TCustomForm& Lomake) {
      auto& f = static_cast<TTulostusValintaForm&>(Lomake);
      if (Dialogi) Dialogi(f);
      f.Esikatseluun->Click();
      return f.ModalResult();
    });
    r->Tulosta();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    EXPECT_NE(r->Taulu(), nullptr);
    FTuloste = r;
    return r;
  }
  void Sulje() {
    if (FTuloste && FTuloste->Taulu() && FTuloste->Taulu()->EsikatseluForm())
      FTuloste->Taulu()->EsikatseluForm()->Close();
    // Cleared so that TearDown does not reach for a printout whose preview has already been
    // closed.
    FTuloste = nullptr;
  }
  // A printout without a footer grid gives an empty string, which is what the one-object case
  // expects as its total.
  static QString Alatunniste(TVakriPerustiedotTuloste* R) {
    TTulostusGrid* f = R->Taulu()->FooterGrid();
    return f ? Teksti(f, 0, 0) : QString();
  }

  TInteractionScript FScript;
  std::unique_ptr<TCustomRyhCtrl> FRuudukko;
  // FNimi and FMerkki point at columns of FRuudukko and must not be used once that grid is freed.
  TEtuliiteSarake* FNimi = nullptr;
  TEtuliiteSarake* FMerkki = nullptr;
  TVakriPerustiedotTuloste* FTuloste = nullptr;
};

TEST_F(PerustiedotTulosteTest, RowsAsShownWithShadingBordersAndTheTotalFromTwoOn) {
  struct TTapaus {
    const char* Nimi;
    int Rivit;
    bool Varjosta;
    QString Yhteensa;
  } tapaukset[] = {
      {"one object: no total", 1, false, QString()},
      {"two objects", 2, false, QStringLiteral("Yhteensä: 2")},
      {"three objects shaded", 3, true, QStringLiteral("Yhteensä: 3")},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVakriPerustiedotTuloste* r =
        Tulosta(t.Rivit, [&](TTulostusValintaForm& f) { f.VarjostusChk->SetChecked(t.Varjosta); });
    TTulostusGrid* g = r->MainGrid();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ColCount(), 2);
    // The heading takes row 0, so three teachers give four rows and teacher j is on row j + 1.
    EXPECT_EQ(g->RowCount(), t.Rivit + 1);
    // Every printed text ends in a blank, which the expected values here have to include.
    EXPECT_EQ(Teksti(g, 0, 0), QStringLiteral("Nimi "));
    EXPECT_EQ(Teksti(g, 0, 1), QStringLiteral("Merkki "));
    EXPECT_EQ(g->FindCell(0, 0, 0)->BorderBits(), 4);
    const TVirtualColor tavallinen = g->FindCell(0, 0, 0)->BackColor();
    for (int j = 0; j < t.Rivit; ++j) {
      const QString nimi = S.Ope[static_cast<size_t>(j)]->Caption();
      EXPECT_EQ(Teksti(g, j + 1, 0), nimi + QStringLiteral(" ")) << j;
      EXPECT_EQ(Teksti(g, j + 1, 1), QStringLiteral("x") + nimi + QStringLiteral(" ")) << j;
      // Shading starts at the first data row and takes every other one: with three teachers, j = 0
      // and j = 2 are shaded and j = 1 is not.
      const bool varjo = t.Varjosta && j % 2 == 0;
      // 16772044 is $FFEBCC, the same colour the preview test looks for in the painted page.
      EXPECT_EQ(g->FindCell(j + 1, 0, 0)->BackColor(), varjo ? TVirtualColor(16772044) : tavallinen) << j;
      // The closing line goes with the total: with one object there is neither, with three only j
      // = 2 has border 4.
      const bool viiva = t.Rivit >= 2 && j == t.Rivit - 1;
      EXPECT_EQ(g->FindCell(j + 1, 1, 0)->BorderBits(), viiva ? 4 : 0) << j;
    }
    EXPECT_EQ(Alatunniste(r), t.Yhteensa);
    // The footer's cell is looked at only when a total is expected, as a single object need not
    // have a footer grid.
    if (!t.Yhteensa.isEmpty()) {
      EXPECT_TRUE(r->Taulu()->FooterGrid()->FindCell(0, 0, 0)->Bold());
    }
    Sulje();
  }
}

// The number runs from the mark to the first blank and the rest is the text. 255 paints the cell;
// abc and -1 leave the ordinary background, yet the mark is still removed and the frame drawn.
// Without a blank the number part is 255OPE0, which leaves no text and no colour.
TEST_F(PerustiedotTulosteTest, AColourMarkPaintsTheCellAndFramesIt) {
  struct TTapaus {
    const char* Etuliite;
    QString Teksti;  // of the first teacher's cell, without the trailing blank
    bool Punainen;
  } tapaukset[] = {
      {"###Color###255 ", QStringLiteral("OPE0"), true},
      {"###Color###abc ", QStringLiteral("OPE0"), false},
      {"###Color###-1 ", QStringLiteral("OPE0"), false},
      {"###Color###255", QString(), false},  // no blank: the number takes the rest
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Etuliite);
    FMerkki->SetEtuliite(QString::fromUtf8(t.Etuliite));
    // Two rows with shading on make both rules compete with the mark: the first row would
    // otherwise be shaded, and the last would have only the closing line.
    TVakriPerustiedotTuloste* r = Tulosta(2, [](TTulostusValintaForm& f) { f.VarjostusChk->SetChecked(true); });
    TTulostusGrid* g = r->MainGrid();
    ASSERT_NE(g, nullptr);
    TTulostusCell* c = g->FindCell(1, 1, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Text(), t.Teksti + QStringLiteral(" "));
    EXPECT_EQ(c->BorderBits(), 15);
    // Not shaded although shading is on: the mark decides the colour.
    EXPECT_EQ(c->BackColor(), t.Punainen ? TVirtualColor(255) : g->FindCell(0, 1, 0)->BackColor());
    // 15 contains the closing line's bit 4, so the frame is not reduced to 4 as on an unmarked
    // last row.
    EXPECT_EQ(g->FindCell(2, 1, 0)->BorderBits(), 15) << "the last row keeps the frame";
    Sulje();
  }
}

TEST_F(PerustiedotTulosteTest, TheDialogListsTheColumnsAndAnUncheckedOneStaysEmpty) {
  QStringList lista;
  std::vector<bool> rastit;
  QString otsikko;
  TVakriPerustiedotTuloste* r = Tulosta(2, [&](TTulostusValintaForm& f) {
    for (int i = 0; i < f.Lista->Count(); ++i) {
      lista << f.Lista->Items()->Strings(i);
      rastit.push_back(f.Lista->Checked(i));
    }
    otsikko = f.OtsikkoTxt->Text();
    // Unchecked only after the list and the check marks have been read, so the values compared
    // below are the dialog's initial ones.
    f.Lista->SetChecked(0, false);
  });
  EXPECT_EQ(lista, (QStringList{QStringLiteral("Nimi"), QStringLiteral("Merkki")}));
  EXPECT_EQ(rastit, (std::vector<bool>{true, true}));
  EXPECT_EQ(otsikko, QStringLiteral("Perustietotuloste"));
  TTulostusGrid* g = r->MainGrid();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->ColCount(), 2) << "the unchecked column keeps its place";
  // Starts at row 0, so the heading is missing too: the column has no cells at all, rather than
  // cells with empty texts.
  for (int j = 0; j < g->RowCount(); ++j) EXPECT_EQ(g->FindCell(j, 0, 0), nullptr) << j;
  EXPECT_EQ(Teksti(g, 0, 1), QStringLiteral("Merkki "));
  // The total counts objects, so leaving out a column does not change it.
  EXPECT_EQ(Alatunniste(r), QStringLiteral("Yhteensä: 2"));
}

TEST_F(PerustiedotTulosteTest, TheCopyOutlivesChangesToTheGridOnScreen) {
  // Built by hand because the fixture's Tulosta takes the copy and prints in one go, with no room
  // for the changes in between.
  auto* r = new TVakriPerustiedotTuloste();
  r->SetKoulu(S.K);
  // Added in the opposite order to the school's, so a printout that sorted the rows or read them
  // from the school would be noticed.
  r->ValitutOliot()->Add(static_cast<TObject*>(S.Ope[1]));
  r->ValitutOliot()->Add(static_cast<TObject*>(S.Ope[0]));
  r->SetRyhCtrl(FRuudukko.get());
  // Renamed, re-prefixed and then freed on screen after the printout took
  // its copy.
  FNimi->SetCaption(QStringLiteral("Uusi nimi"));
  FMerkki->SetEtuliite(QStringLiteral("y"));
  // Comes after the two changes, since freeing the grid leaves FNimi and FMerkki dangling.
  // TearDown's own reset then finds an empty pointer and does nothing.
  FRuudukko.reset();
  FScript.ExpectModal(QStringLiteral("TulostusValintaForm"), [](TCustomForm& Lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(Lomake);
    EXPECT_EQ(f.Lista->Items()->Strings(0), QStringLiteral("Nimi"));
    f.Esikatseluun->Click();
    return f.ModalResult();
  });
  r->Tulosta();
  // Handed to the fixture so that TearDown closes the preview.
  FTuloste = r;
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  TTulostusGrid* g = r->MainGrid();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(Teksti(g, 0, 0), QStringLiteral("Nimi "));
  // The rows keep the order they were given in.
  EXPECT_EQ(Teksti(g, 1, 0), S.Ope[1]->Caption() + QStringLiteral(" "));
  EXPECT_EQ(Teksti(g, 2, 1), QStringLiteral("x") + S.Ope[0]->Caption() + QStringLiteral(" "));
}

TEST_F(PerustiedotTulosteTest, AColumnClassWithoutItsOwnCopyIsLeftOut) {
  // A subclass that does not declare its copy would be copied as its base
  // and show the base's texts: it is not copied at all.
  struct TIlmanKopiota : TEtuliiteSarake {
    QString GetInfo(TObject*) override { return QStringLiteral("oma"); }
  };
  // Added last, so the two columns that can be copied must keep their order and places in the
  // copy.
  FRuudukko->AddSarake(new TIlmanKopiota(), QStringLiteral("Oma"), 40);
  std::unique_ptr<TCustomRyhCtrl> k = FRuudukko->Kopio();
  ASSERT_NE(k, nullptr);
  ASSERT_EQ(k->SarakeCount(), 2);
  EXPECT_EQ(k->Sarake(0)->Caption(), QStringLiteral("Nimi"));
  EXPECT_EQ(k->Sarake(1)->Caption(), QStringLiteral("Merkki"));
  EXPECT_EQ(k->Sarake(1)->Parent(), k.get());
  EXPECT_EQ(k->Koulu(), S.K);
  EXPECT_EQ(k->Oliot()->Count(), 0);
}

TEST_F(PerustiedotTulosteTest, ThePreviewPaintsTheTableAndTheRedCell) {
  FMerkki->SetEtuliite(QStringLiteral("###Color###255 "));
  // Three rows, so that shading gives two separate bands in the name column while the marked
  // column is red on all three.
  TVakriPerustiedotTuloste* r = Tulosta(3, [](TTulostusValintaForm& f) { f.VarjostusChk->SetChecked(true); });
  TEsikatseluForm* e = r->Taulu()->EsikatseluForm();
  ASSERT_NE(e, nullptr);
  TBitmap kuva;
  EsikatseluSivunKuva(e, 1, QStringLiteral("perustiedot.png"), kuva);
  ASSERT_GT(kuva.Width(), 300);
  // The red cells (TColor 255) and the shaded name cells ($FFEBCC): the
  // shading makes two bands (rows one and three), the red column stands
  // right of them and spans all three rows.
  QRect punainen, varjo;
  // One flag per pixel line of the picture, set when the line has a shaded pixel; the bands are
  // counted from these.
  std::vector<bool> varjoRivi(static_cast<size_t>(kuva.Height()), false);
  for (int y = 0; y < kuva.Height(); ++y)
    for (int x = 0; x < kuva.Width(); ++x) {
      // The mask drops the top byte and leaves the colour alone. A TColor has red in its lowest
      // byte, so 0x0000FF is red.
      const TColor c = kuva.Pixel(x, y) & 0xFFFFFF;
      // Uniting one-pixel rectangles grows the box around every pixel of the colour; the first one
      // replaces the empty rectangle.
      if (c == 0x0000FF) punainen |= QRect(x, y, 1, 1);
      if (c == 0xFFEBCC) {
        varjo |= QRect(x, y, 1, 1);
        varjoRivi[static_cast<size_t>(y)] = true;
      }
    }
  ASSERT_FALSE(punainen.isEmpty());
  ASSERT_FALSE(varjo.isEmpty());
  int kaistat = 0, ekaKaista = 0;
  for (size_t y = 1; y < varjoRivi.size(); ++y) {
    kaistat += varjoRivi[y] && !varjoRivi[y - 1] ? 1 : 0;
    if (kaistat == 1 && varjoRivi[y]) ++ekaKaista;
  }
  EXPECT_EQ(kaistat, 2);
  // The boxes may miss each other by a pixel or two here and below, which leaves room for cell
  // borders and rounding.
  EXPECT_GE(punainen.left(), varjo.right() - 1);
  EXPECT_LE(punainen.top(), varjo.top() + 2);
  EXPECT_GE(punainen.bottom(), varjo.bottom() - 2);
  // A row's height follows the font; the first band is one row.
  EXPECT_GE(punainen.height(), 3 * ekaKaista - 2) << "three rows of text";
  EXPECT_GT(ekaKaista, 8);
  EXPECT_LT(punainen.bottom(), kuva.Height() / 3) << "the table starts under the header band";
}

TEST_F(PerustiedotTulosteTest, APdfOfThePrintoutReadsAsTheTable) {
  const QString pdf = testsupport::RenderPath(QStringLiteral("perustiedot.pdf"));
  // Removes the file of an earlier run, so its existence afterwards shows that this run wrote it.
  QFile::remove(pdf);
  auto* r = new TVakriPerustiedotTuloste();
  r->SetKoulu(S.K);
  for (int i = 0; i < 2; ++i) r->ValitutOliot()->Add(static_cast<TObject*>(S.Ope[static_cast<size_t>(i)]));
  r->SetRyhCtrl(FRuudukko.get());
  FScript.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& Lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(Lomake);
    // Scripted inside the dialog's handler, because the file dialog is opened by the print button
    // pressed below while this dialog is still up.
    FScript.ExpectSaveFile(QString(), pdf);
    f.TulostusTapaTab->SetTabIndex(1);
    // The tab's change handler is called directly after the index is set, and the file format is
    // chosen only after that.
    f.TulostusTapaTabChange(f.TulostusTapaTab);
    f.Tiedostomuoto->SetItemIndex(0);
    f.KirjoittimelleClick(f.Kirjoittimelle);
    return f.ModalResult();
  });
  r->Tulosta();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  ASSERT_TRUE(QFile::exists(pdf));
  QProcess p;
  // The -layout option keeps the columns of a row side by side on one line, and the final - sends
  // the text to standard output.
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  // A missing program, a run of over 20 seconds or a failed exit skips only the reading of the
  // text; the file itself has been checked by then.
  if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    GTEST_SKIP() << "no pdftotext";
  const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(teksti.contains(QStringLiteral("Perustiedot"))) << teksti.toStdString();
  // The + after the blank allows any number of spaces but no line break, so both cells must stand
  // on the same line of text.
  for (const QString& rivi : {QStringLiteral("Nimi +Merkki"), QStringLiteral("OPE0 +xOPE0"),
                              QStringLiteral("OPE1 +xOPE1"), QStringLiteral("Yhteensä: 2")})
    EXPECT_TRUE(teksti.contains(QRegularExpression(rivi))) << rivi.toStdString() << "\n" << teksti.toStdString();
}

}  // namespace
