// The grade-book page as the user sees and works it: the rendered page,
// rows for the page's height, the grade-distribution chart, the statistics
// rows, the page's sizes, typing a new student and the phrase bank.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QtEndian>
#include <QWidget>

#include "controls/enhctrls.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCheck.h"
#include "controls/OptionReq.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "registry/gradescreens/PkPohjaTestSupport.h"
#include "registry/gradescreens/SanaForm.h"
#include "registry/search/hakuform.h"
#include "support/FakeDemoPkKirjat.h"
#include "support/FakeDemoPkPohja.h"
#include "support/TestSupport.h"

using namespace pkpohjatest;

namespace {

class PkNakymaTest : public PkPohjaFixture {
 protected:
  // A book of the students From..To, all graded Arvo.
  void IsoKirja(int32_t Nro, int32_t Alku, int32_t Loppu, int Arvo) {
    std::map<int32_t, QByteArray> oppilaat;
    for (int32_t n = Alku; n <= Loppu; ++n) {
      if (n > 40) Store().Put(QStringLiteral("OppHenk"), n, {{2, "Oppilas"}, {3, QByteArray::number(n)}, {6, "\x01"}});
      oppilaat[n] = PkPala(Arvosana(Arvo));
    }
    Kirja(Nro, "Iso", 3, oppilaat);
  }
  QImage Kuva() { return Pohja()->Widget()->grab().toImage(); }
  static TColor Vari(const QImage& K, int X, int Y) {
    const QColor c = K.pixelColor(X, Y);
    return static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
  }
};

// The page at 96 dots per inch with book 1 and a student whose curriculum
// lacks the book's course: geometry and chosen pixels.
TEST_F(PkNakymaTest, ThePageRendersItsGridSidePanelAndCells) {
  Store().PutField(QStringLiteral("PkSuor"), 1, 5, PkPala(Arvosana(6)));
  // Student 5 without a curriculum: the book's course is in none of theirs.
  std::map<int32_t, QByteArray> viides;
  ASSERT_TRUE(Store().CardFields(QStringLiteral("OppHenk"), 5, viides));
  viides.erase(1000);
  Store().Put(QStringLiteral("OppHenk"), 5, viides);
  TPkPohja* p = Avaa(1, Ilman({49}));
  ASSERT_EQ(p->OppLkm(), 5);
  const QImage kuva = Kuva();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("pkpohja-96dpi.png"))));
  EXPECT_EQ(p->ListaPnl->Width(), 145);
  EXPECT_EQ(p->ListaPnl->Left() + p->ListaPnl->Width(), p->Width());
  // The choice list's caption line stops short of the size buttons.
  ASSERT_TRUE(p->FMinButton);
  EXPECT_EQ(p->FStLBoxText->Width(), 102);
  EXPECT_LT(p->ListaPnl->Left() + p->FStLBoxText->Left() + p->FStLBoxText->Width(), p->FMinButton->Left());
  EXPECT_EQ(G()->RowHeights(1), 18);
  auto solu = [&](int C, int R) {
    TRect r = G()->CellRect(C, R);
    const TPoint o = G()->ClientToParent(TPoint(0, 0), p);
    r.Offset(o.X, o.Y);
    return r;
  };
  // The title row and the name cells in the fixed colour (right of their
  // text), a data cell white, a read-only cell grey.
  const TRect otsikko = solu(Sarake(561), 0);
  EXPECT_EQ(Vari(kuva, otsikko.Right - 2, otsikko.Bottom - 2), static_cast<TColor>(0xE0E0E0));
  const TRect nimi = solu(0, 1);
  EXPECT_EQ(Vari(kuva, nimi.Right - 3, nimi.Bottom - 2), static_cast<TColor>(0xE0E0E0));
  const TRect arv = solu(Sarake(560), 2);
  EXPECT_EQ(Vari(kuva, arv.Right - 2, arv.Bottom - 2), clWhite);
  const TRect poissa = solu(Sarake(561), 2);
  EXPECT_EQ(Vari(kuva, poissa.Right - 2, poissa.Bottom - 2), static_cast<TColor>(0xF2F2F2));
  // Student 5's curriculum lacks course 3: the name in red; student 1's in
  // black.
  auto punaisia = [&](const TRect& R) {
    int n = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x) {
        const QColor c = kuva.pixelColor(x, y);
        if (c.red() > 180 && c.green() < 90 && c.blue() < 90) ++n;
      }
    return n;
  };
  EXPECT_GT(punaisia(solu(0, Rivi(5))), 10);
  EXPECT_EQ(punaisia(solu(0, Rivi(1))), 0);
  EXPECT_FALSE(p->OppTieto(Rivi(5))->KurssiOpsissa());
  EXPECT_TRUE(p->OppTieto(Rivi(1))->KurssiOpsissa());
}

TEST_F(PkNakymaTest, TheStudentRecordModeDrawsTheFixedCellsInItsOwnColour) {
  UpdateServerFacts([](TServerFacts& f) { f.SrvArviointikirjaMode = gbOppSuor; });
  TPkPohja* p = Avaa(1);
  const QImage kuva = Kuva();
  UpdateServerFacts([this](TServerFacts& f) { f.SrvArviointikirjaMode = FFacts.SrvArviointikirjaMode; });
  TRect r = G()->CellRect(Sarake(561), 0);
  const TPoint o = G()->ClientToParent(TPoint(0, 0), p);
  EXPECT_EQ(Vari(kuva, o.X + r.Right - 2, o.Y + r.Bottom - 2), static_cast<TColor>(0xBCDEDE));
}

TEST_F(PkNakymaTest, ThePageHasARowPerEighteenPixelsAndTwoMoreThanItsStudents) {
  struct {
    int Opp;
    int Rivit;
  } const tapaukset[] = {{10, 20}, {25, 27}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Opp);
    IsoKirja(4, 5, 4 + t.Opp, 8);
    TPkPohja* p = Avaa(4);
    ASSERT_EQ(p->OppLkm(), t.Opp);
    p->SetHeight(360);
    EXPECT_EQ(G()->RowCount(), t.Rivit);
    for (int c = 0; c < G()->ColCount(); ++c) EXPECT_EQ(G()->Cells(c, t.Opp + 1), QString());
  }
}

// 200 students of one grade in an 87-pixel chart: the bar fills the bar
// area from the base line to the top instead of overflowing.
TEST_F(PkNakymaTest, TwoHundredEqualGradesFitTheChart) {
  IsoKirja(4, 100, 299, 8);
  TPkPohja* p = Avaa(4);
  ASSERT_EQ(p->OppLkm(), 200);
  ASSERT_TRUE(p->FSanlaPankki->Visible());
  ASSERT_EQ(p->FPaintBox->Height(), 87);
  const QImage kuva = Kuva();
  const TPoint o = p->FPaintBox->ClientToParent(TPoint(0, 0), p);
  const int w = p->FPaintBox->Width();
  // The scale's seven grades in the list's order.
  TRawStringList* l = p->ArvSarake()->ValLista();
  ASSERT_EQ(l->Count(), 7);
  int kahdeksan = -1, seitseman = -1;
  for (int i = 0; i < 7; ++i) {
    if (RawPosToInt(l->Get(i), 1) == Arvosana(8)) kahdeksan = i;
    if (RawPosToInt(l->Get(i), 1) == Arvosana(7)) seitseman = i;
  }
  const int k = 7;
  const int palkki = (w - 6) / k;
  const int x0 = (w - k * palkki) / 2;
  const int x = o.X + x0 + kahdeksan * palkki + palkki / 2;
  const int pohja = 87 - 2 - 13;
  EXPECT_EQ(Vari(kuva, x, o.Y), clBlue);
  EXPECT_EQ(Vari(kuva, x, o.Y + pohja - 1), clBlue);
  EXPECT_NE(Vari(kuva, x, o.Y + pohja + 5), clBlue) << "the labels below the base line";
  EXPECT_EQ(Vari(kuva, o.X + x0 + seitseman * palkki + palkki / 2, o.Y + pohja - 1), clWhite) << "no 7s";
  // With the table disabled only a white box and its base line.
  p->SetTaulukkoEnabled(false);
  p->FPaintBox->Invalidate();
  const QImage pois = Kuva();
  EXPECT_EQ(Vari(pois, x, o.Y + pohja - 1), clWhite);
  EXPECT_EQ(Vari(pois, o.X + w / 2, o.Y + 87 - 15), clBlack);
}

// The grade column lists its scale's grades by their numeric values (its
// sort order begins with the grade's number), so the chart's axis runs 4,
// 5, ... 10 and not in the order of their texts.
TEST_F(PkNakymaTest, TheScalesGradesRunByTheirValues) {
  TPkPohja* p = Avaa(1);
  TRawStringList* l = p->ArvSarake()->ValLista();
  ASSERT_EQ(l->Count(), 7);
  QList<int> jarjestys;
  for (int i = 0; i < l->Count(); ++i) jarjestys << RawPosToInt(l->Get(i), 1);
  EXPECT_EQ(jarjestys, (QList<int>{Arvosana(4), Arvosana(5), Arvosana(6), Arvosana(7), Arvosana(8), Arvosana(9),
                                   Arvosana(10)}));
}

// A grade off the column's scale ("S" of the pass/fail scale) is shown after
// the scale's own grades with a silver bar, and the hint names it under its
// heading.
TEST_F(PkNakymaTest, AGradeOffTheScaleGetsASilverBarAndAHint) {
  Kirja(4, "S", 3, {{1, PkPala(Arvosana(8))}, {2, PkPala(8)}});
  TPkPohja* p = Avaa(4);
  ASSERT_EQ(p->OppLkm(), 2);
  const int h = p->FPaintBox->Height();
  const int w = p->FPaintBox->Width();
  const QImage kuva = Kuva();
  const TPoint o = p->FPaintBox->ClientToParent(TPoint(0, 0), p);
  ASSERT_EQ(p->ArvSarake()->ValLista()->Count(), 7);
  const int k = 8;  // the scale's seven and the one found only in the values
  const int palkki = (w - 6) / k;
  const int x0 = (w - k * palkki) / 2;
  const int pohja = h - 2 - 13;
  EXPECT_EQ(Vari(kuva, o.X + x0 + 7 * palkki + palkki / 2, o.Y + pohja - 1), clSilver);
  EXPECT_TRUE(p->FPaintBox->ShowHint());
  EXPECT_EQ(p->FPaintBox->Hint(), QStringLiteral("Eri asteikko:\r\n - S Suoritettu"));
  // Only the scale's own grades: no hint.
  Kirja(5, "T", 3, {{1, PkPala(Arvosana(8))}});
  p = Avaa(5);
  Kuva();
  EXPECT_FALSE(p->FPaintBox->ShowHint());
}

TEST_F(PkNakymaTest, TheStatisticsRowsCountAndAverageByGender) {
  // Students 5..10: genders from their cards (odd men), grades 8, 9, 10,
  // 4, 5, 6 (4 + n % 7).
  IsoKirja(4, 5, 10, 8);
  for (int32_t n = 5; n <= 10; ++n) Store().PutField(QStringLiteral("PkSuor"), 4, n, PkPala(Arvosana(4 + n % 7)));
  TPkPohja* p = Avaa(4);
  ASSERT_EQ(p->OppLkm(), 6);
  QStringList arvot;
  for (TStaticText* t : p->FLkmKaInfot) arvot << t->Caption();
  double kaikki = 0, miehet = 0, naiset = 0;
  int m = 0, n = 0;
  for (int r = 1; r <= 6; ++r) {
    const int arvo = 3 + p->OppTieto(r)->Suoritus()->GetArvosana();
    kaikki += arvo;
    if (p->OppTieto(r)->Sukupuoli() == 1) miehet += arvo, ++m;
    if (p->OppTieto(r)->Sukupuoli() == 2) naiset += arvo, ++n;
  }
  ASSERT_GT(m, 0);
  ASSERT_GT(n, 0);
  EXPECT_EQ(arvot[0], QStringLiteral("6"));
  EXPECT_EQ(arvot[1], FloatToStr(RoundToDecimals(kaikki / 6, 2)));
  EXPECT_EQ(arvot[2], FloatToStr(RoundToDecimals(miehet / m, 2)));
  EXPECT_EQ(arvot[3], FloatToStr(RoundToDecimals(naiset / n, 2)));
  // Ungraded students only: an average of 0.
  Kirja(5, "Tyhja", 3, {{5, PkPala(0)}, {6, PkPala(0)}});
  p = Avaa(5);
  EXPECT_EQ(p->FLkmKaInfot[1]->Caption(), QStringLiteral("0"));
}

// From normal the enlarge button makes the page big and the shrink button
// small; each leads back to normal from the opposite size.
TEST_F(PkNakymaTest, TheSizeButtonsStepBetweenTheThreeSizes) {
  TPkPohja* p = Avaa(1);
  ASSERT_TRUE(p->FMaxButton && p->FMinButton);
  ASSERT_TRUE(p->FSanlaMemo->Visible());
  p->FMinButton->Click();
  EXPECT_TRUE(p->Small());
  EXPECT_FALSE(p->FMinButton->Enabled());
  EXPECT_FALSE(p->FSanlaMemo->Visible());
  EXPECT_FALSE(p->TaulukkoEnabled()) << "a shrunk page is not edited";
  p->FMaxButton->Click();
  EXPECT_FALSE(p->Small());
  EXPECT_FALSE(p->Big());
  EXPECT_TRUE(p->FSanlaMemo->Visible()) << "the column set-up ran again";
  EXPECT_TRUE(p->TaulukkoEnabled());
  p->FMaxButton->Click();
  EXPECT_TRUE(p->Big());
  EXPECT_FALSE(p->FMaxButton->Enabled());
  p->FMinButton->Click();
  EXPECT_FALSE(p->Big());
  EXPECT_TRUE(p->FMaxButton->Enabled());
}

// "Lisää opiskelija nimellä" of the window's menu: the name typed below
// the students is looked up, and Enter on the one student found adds them;
// a student already in the book only beeps.
TEST_F(PkNakymaTest, AStudentIsAddedByTypingTheirName) {
  TPkPohja* p = Avaa(3);
  ASSERT_EQ(p->OppLkm(), 2);
  TMenuItem* lisaa = Ohjain()->FLisMenu;
  ASSERT_TRUE(lisaa->Enabled());
  lisaa->Click();
  ASSERT_TRUE(p->NimiEdit());
  ASSERT_EQ(p->Hiiri(), TPoint(0, 3));
  // A typed name begins with the surname: "Ber" is Berg Bertta, in the book.
  const size_t piippaukset = Script.Beeps().size();
  Kirjoita(0, 3, QStringLiteral("Ber"), VK_RETURN);
  EXPECT_EQ(p->FValintaLista->Count(), 0) << "the book's own students are not offered";
  Kirjoita(0, 3, QStringLiteral("Vir"));
  ASSERT_EQ(p->FValintaLista->Count(), 1);
  EXPECT_EQ(p->OppLkm(), 2) << "only Enter adds";
  Kirjoita(0, 3, QStringLiteral("Vir"), VK_RETURN);
  EXPECT_EQ(p->OppLkm(), 3);
  EXPECT_TRUE(p->OppilasKirjassa(4));
  EXPECT_EQ(p->Hiiri(), TPoint(0, 4)) << "ready for the next name";
  EXPECT_TRUE(p->IsChanged());
  EXPECT_EQ(Script.Beeps().size(), piippaukset);
  // Scrolling the columns abandons the typing.
  p->FScrll->SetPosition(p->FScrll->Max());
  EXPECT_FALSE(p->NimiEdit());
  EXPECT_FALSE(Ohjain()->HenkEdit()->EstaVapautus());
}

// "Hae lisättävät opiskelijat": the search window's line, with the course
// restriction ticked, is joined to the book's course condition (book 1 has
// course 3); an empty line leaves the condition alone.
TEST_F(PkNakymaTest, TheStudentSearchIsRestrictedToTheBooksCourse) {
  struct {
    const char* Rivi;
    int32_t Arkisto;  // the window's archive choice
    bool Rajoita;
    const char* Haku;
  } const tapaukset[] = {
      {"", 0, true, "(F3(3)=%B1%)"},
      {"K2=\"Aalto\"", 0, true, "(K2=\"Aalto\") AND (F3(3)=%B1%)"},
      {"", 1, true, "(K1=%B0%) AND (F3(3)=%B1%)"},
      {"K2=\"Aalto\"", 0, false, "K2=\"Aalto\""},
  };
  TPkPohja* p = Avaa(1);
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Haku);
    Script.ExpectModal(QStringLiteral("Opiskelijoiden lisääminen arviointikirjaan"), [&t](TCustomForm& F) {
      auto& h = dynamic_cast<THakuRuutu&>(F);
      EXPECT_TRUE(h.RajoitaValinta && h.RajoitaValinta->Visible());
      h.SetHakuRivi(QString::fromUtf8(t.Rivi));
      h.SetArkMoodi(t.Arkisto);
      h.RajoitaValinta->SetChecked(t.Rajoita);
      h.Ok->Click();
      return h.ModalResult();
    });
    FServer.ClearRequests();
    p->FLisaaHakijalla->Click();
    // The students' search: the line goes as a text with its 32-bit length.
    QByteArrayList haut;
    for (const TFakeRequest& q : FServer.RequestsFor("HAE "))
      if (q.Payload.contains("OppHenk")) haut << q.Payload;
    ASSERT_FALSE(haut.isEmpty());
    const QByteArray haku(t.Haku);
    QByteArray odotettu(4, '\0');
    qToLittleEndian<int32_t>(static_cast<int32_t>(haku.size()), odotettu.data());
    EXPECT_TRUE(haut.back().contains(odotettu + haku)) << haut.back().toHex().toStdString();
    EXPECT_TRUE(G()->Enabled()) << "the grid is given back";
  }
}

// The row menu at a right click: the student's name in "Muuta opiskelijan"
// on a student's row; on a row below the students its items disabled; the
// clear-column item names the clicked column.
TEST_F(PkNakymaTest, TheRowMenuFollowsTheClickedCell) {
  TPkPohja* p = Avaa(1);
  const TRect r = G()->CellRect(Sarake(561), 2);
  p->GridMouseDown(G(), mbRight, {}, r.Left + 3, r.Top + 3);
  EXPECT_EQ(p->FPopMuokkaaOpp->Caption(), QStringLiteral("Muuta opiskelijan (") + p->OppTieto(2)->Nimi + ")");
  EXPECT_TRUE(p->FPopTyhjennaSarake->Visible());
  EXPECT_EQ(p->FPopTyhjennaSarake->Caption(), QStringLiteral("Tyhjennä Poissa-sarake"));
  EXPECT_TRUE(p->FPopPoistaOppilas->Enabled());
  EXPECT_FALSE(Ohjain()->HenkEdit()->EstaVapautus());
  // Emptying the column clears every student's absences.
  for (int rivi = 1; rivi <= 4; ++rivi) Kirjoita(Sarake(561), rivi, QStringLiteral("3"));
  p->FPopTyhjennaSarake->Click();
  for (int rivi = 1; rivi <= 4; ++rivi) EXPECT_EQ(p->OppTieto(rivi)->Suoritus()->GetPoissaolo(), 0) << rivi;
  const TRect ala = G()->CellRect(Sarake(561), 6);
  p->GridMouseDown(G(), mbRight, {}, ala.Left + 3, ala.Top + 3);
  EXPECT_EQ(p->FPopMuokkaaOpp->Caption(), QStringLiteral("Muuta opiskelijan"));
  for (TMenuItem* m : {p->FPopKurssinTiedot, p->FPopNaytto, p->FPopTOP, p->FPopHyvLuku})
    if (m->Visible()) {
      EXPECT_FALSE(m->Enabled()) << m->Caption().toStdString();
    }
  // Ctrl+S belongs to the window, not the grid.
  TVirtualKey s = 83;
  p->GridKeyUp(G(), s, TShiftState{ssCtrl});
  EXPECT_EQ(s, 0);
}

// The grade list of a cell follows the row's student: a student whose
// curriculum grades the course on the pass/fail scale gets its grades; on
// a row without a student (the first cell of an empty book, current while
// a group is added) the list is the course's own scale, not what the
// student shown before had.
TEST_F(PkNakymaTest, TheGradeListOfARowWithoutAStudentIsTheCoursesScale) {
  std::map<int32_t, QByteArray> opsi;
  ASSERT_TRUE(Store().CardFields(QStringLiteral("Opsi"), 1, opsi));
  const QByteArray oma = fakeserver::BuildRecordCard(3, {{11, fakeserver::Int32Le(2)}});
  opsi[102] = fakeserver::BuildRecordCard(0, {{3, oma}});
  Store().Put(QStringLiteral("Opsi"), 7, opsi);
  Store().PutField(QStringLiteral("OppHenk"), 1, 1000, fakeserver::Int32Le(7));
  // An empty book of the course for class 3A (students 4, 7, 11, ...).
  Store().Put(QStringLiteral("PkHenk"), 6, {{2, "Tyhjä"}, {10, IntToVarRaw(4)}, {1000, IntToVarRaw(3)}});
  Store().Put(QStringLiteral("PkSuor"), 6, {});
  // Without the info columns the grade column is the first after the names.
  TPkPohja* p = Avaa(1, Ilman({82}));
  Ikkuna()->Show();
  Application->ProcessMessages();
  auto lista = [p] {
    QStringList l;
    for (int k = 0; k < p->FValintaLista->Count(); ++k) l << p->FValintaLista->Items()->Strings(k);
    return l.join(QLatin1Char(' ')).toStdString();
  };
  const int arv = Sarake(560);
  ASSERT_EQ(arv, 1);
  auto napsauta = [&](int R) {
    const TRect s = G()->CellRect(arv, R);
    QTest::mouseClick(G()->Widget(), Qt::LeftButton, {}, QPoint(s.Left + 5, s.Top + 5));
    Application->ProcessMessages();
  };
  napsauta(Rivi(1));
  EXPECT_EQ(p->FValintaLista->Count(), 2) << lista();
  napsauta(Rivi(2));
  EXPECT_EQ(p->FValintaLista->Count(), 7) << lista();
  napsauta(Rivi(1));
  ASSERT_EQ(p->FValintaLista->Count(), 2) << lista();
  Valitse(6);
  Application->ProcessMessages();
  ASSERT_EQ(p->OppLkm(), 0);
  Ohjain()->FLisRyhMenu->Click();
  Application->ProcessMessages();
  ASSERT_GT(p->OppLkm(), 0);
  EXPECT_FALSE(p->OppilasKirjassa(1));
  EXPECT_EQ(p->Hiiri(), TPoint(arv, 1));
  EXPECT_EQ(p->FValintaLista->Count(), 7) << lista();
}

// ---------------------------------------------------------------------------
// The phrase bank

class PkLausePankkiTest : public PkPohjaFixture {
 protected:
  void SetUp() override {
    PkPohjaFixture::SetUp();
    if (HasFatalFailure()) return;
    for (const char* nimi : {"sanaihe", "sanlause"})
      if (!FKannat.FindRekByName(QString::fromLatin1(nimi)))
        FKannat.AddKanta(QString::fromLatin1(nimi), QString::fromLatin1(nimi), QString::fromLatin1(nimi),
                         QString::fromLatin1(nimi), 1, 1);
    Store().Put(QStringLiteral("sanaihe"), 5, {{3, "Matematiikka"}});
    // Phrases of topic 5: two common, one of a teacher, one of a person.
    Store().Put(QStringLiteral("sanlause"), 1, {{3, IntToVarRaw(5)}, {6, "12 Osaa laskea"}});
    Store().Put(QStringLiteral("sanlause"), 2, {{3, IntToVarRaw(5)}, {6, "Kuuntelee"}});
    Store().Put(QStringLiteral("sanlause"), 3, {{3, IntToVarRaw(5)}, {6, "Opettajan oma"}, {20, IntToVarRaw(77)}});
    Store().Put(QStringLiteral("sanlause"), 4, {{3, IntToVarRaw(5)}, {6, "Henkilon oma"}, {21, IntToVarRaw(9)}});
    Store().PutField(QStringLiteral("Kurssit"), 3, 70, IntToVarRaw(5));
  }
  static QStringList Lauseet(TLauseForm& F) {
    QStringList l;
    for (int i = 0; i < F.Lauseet->Count(); ++i) l << F.Lauseet->Items()->Strings(i);
    return l;
  }
};

TEST_F(PkLausePankkiTest, TheCoursesTopicListsTheCommonPhrasesAndTheChosenOneIsInsertedWithoutItsNumber) {
  KirjauduOikeuksin(KaikkiOikeudet());
  TLauseForm f;
  f.SetKurssi(3);
  f.Show();
  EXPECT_EQ(f.NykAihe(), 5);
  EXPECT_EQ(Lauseet(f), QStringList({"12 Osaa laskea", "Kuuntelee"}));
  EXPECT_FALSE(f.Lisaa->Enabled()) << "nothing chosen";
  f.Lauseet->SetItemIndex(0);
  f.LauseetClick(nullptr);
  EXPECT_FALSE(f.Lisaa->Enabled()) << "no field and no host";
  struct {
    const char* Ennen;
    const char* Jalkeen;
  } const tapaukset[] = {{"", "Osaa laskea"}, {"Hyvä", "Hyvä\r\nOsaa laskea"}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Ennen);
    TQuorMemo memo(nullptr);
    memo.SetDataText(QString::fromUtf8(t.Ennen));
    f.SetCallerCtrl(&memo);
    ASSERT_TRUE(f.Lisaa->Enabled());
    f.Lisaa->Click();
    EXPECT_EQ(memo.GetDataText(), QString::fromUtf8(t.Jalkeen));
    f.Close();
    EXPECT_EQ(f.CallerCtrl(), nullptr) << "every close forgets the field";
  }
  // A phrase without a number goes whole.
  f.Lauseet->SetItemIndex(1);
  EXPECT_EQ(f.ValittuLause(), QStringLiteral("Kuuntelee"));
  // The same topic again searches nothing.
  FServer.ClearRequests();
  f.LataaLauseet();
  for (const TFakeRequest& q : FServer.Requests()) EXPECT_NE(q.Command, QByteArray("HAE "));
}

// The page's phrase bank: a phrase to the shown student, then to everyone
// who lacks it; after a Yes with "do not ask" the question stays away.
TEST_F(PkLausePankkiTest, ThePageAddsAPhraseToOneStudentOrToEveryone) {
  TPkPohja* p = Avaa(1);
  ASSERT_TRUE(p->FSanlaPankki->Visible());
  p->ValitseSolu(Sarake(560), 2);
  p->FSanlaPankki->Click();
  TLauseForm* f = p->LauseForm();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->LisaaKaikilleBtn->Visible());
  f->Lauseet->SetItemIndex(0);
  f->LauseetClick(nullptr);
  f->Lisaa->Click();
  EXPECT_EQ(p->OppTieto(2)->Suoritus()->GetSanla(), QStringLiteral("Osaa laskea"));
  EXPECT_EQ(p->FSanlaMemo->GetDataText(), QStringLiteral("Osaa laskea"));
  Script.ExpectModal(QStringLiteral("Lauseen lisääminen kaikille opiskelijoille"), [](TCustomForm& F) {
    auto& o = dynamic_cast<TOptionRequForm&>(F);
    dynamic_cast<TCheckBox*>(o.Box(0))->SetChecked(true);
    o.Yes->Click();
    return o.ModalResult();
  });
  f->LisaaKaikilleBtn->Click();
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(p->OppTieto(r)->Suoritus()->GetSanla(), QStringLiteral("Osaa laskea")) << r;
  f->Lauseet->SetItemIndex(1);
  f->LisaaKaikilleBtn->Click();
  EXPECT_EQ(p->OppTieto(1)->Suoritus()->GetSanla(), QStringLiteral("Osaa laskea\r\nKuuntelee")) << "not asked again";
  EXPECT_TRUE(p->IsChanged());
}

// ---------------------------------------------------------------------------
// The demo's book of 30 students, as scripts/run shows it to the demo user

class PkDemoKirjaTest : public TRekRuutuFixture {
 protected:
  void AsennaPalvelimelle() override {
    InstallFakeDemoRunRights(FServer, FDemo);
    InstallFakeDemoOpiskelijat(FServer);
    InstallFakeDemoPkKirjat(FServer);
    InstallFakeDemoPkPohja(FServer);
  }
  void TearDown() override {
    Sulje();
    FCachet.Pura();
    TRekRuutuFixture::TearDown();
  }
  // The demo's book 3 chosen in a window of 1024 x 768, in the face the
  // renders use; nil when the list lacks it.
  TPkRekRuutu* AvaaKirja() {
    FCachet.Luo(FTalk.get(), &FKannat);
    auto* r = Avaa<TPkRekRuutu>(QStringLiteral("PkHenk"));
    TCustomRekRuutu* w = Ikkuna();
    w->Font()->SetName(QStringLiteral("DejaVu Sans"));
    w->SetBounds(0, 0, 1024, 768);
    w->HaeRivi(QString(), 0);
    const int i = w->NimiListaBox->FindIndex(3);
    if (i < 0) return nullptr;
    Napsauta({i});
    w->FormResize();
    return r;
  }
  TPkCachet FCachet;
};

TEST_F(PkDemoKirjaTest, TheDemoBookShowsItsThirtyStudentsAndTheCoursesOtherGrades) {
  // The book's students without a curriculum: the course is in none of
  // theirs, so their names are drawn red.
  for (int32_t n = 5; n <= 34; ++n) {
    std::map<int32_t, QByteArray> kortti;
    ASSERT_TRUE(Store().CardFields(QStringLiteral("OppHenk"), n, kortti));
    kortti.erase(1000);
    Store().Put(QStringLiteral("OppHenk"), n, kortti);
  }
  TPkRekRuutu* r = AvaaKirja();
  ASSERT_TRUE(r);
  TCustomRekRuutu* w = Ikkuna();
  Application->ProcessMessages();
  TPkPohja* p = r->PkPohja();
  ASSERT_EQ(p->OppLkm(), 30);
  QStringList otsikot;
  for (int c = 0; c < p->SarakkeidenLkm(); ++c) otsikot << p->GridSolu(c, 0);
  EXPECT_EQ(otsikot.mid(0, 7), QStringList({"Opiskelijan nimi", "Arv.", "Käytös", "Poissa", "Suullinen",
                                            "Kirjallinen", "Projekti"}));
  const QImage kuva = w->Widget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("pkpohja-demo-96dpi.png"))));
  EXPECT_EQ(p->ListaPnl->Width(), 145);
  EXPECT_EQ(p->FGrid->RowHeights(1), 18);
  auto solu = [&](int C, int R) {
    TRect s = p->FGrid->CellRect(C, R);
    const TPoint o = p->FGrid->ClientToParent(TPoint(0, 0), w);
    s.Offset(o.X, o.Y);
    return s;
  };
  auto vari = [&](int X, int Y) {
    const QColor c = kuva.pixelColor(X, Y);
    return static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
  };
  // The name cells in the fixed colour, a grade cell white, the absences
  // (shown only) grey; without curricula: red names.
  const TRect nimi = solu(0, 2);
  EXPECT_EQ(vari(nimi.Right - 3, nimi.Bottom - 2), static_cast<TColor>(0xE0E0E0));
  const TRect arv = solu(1, 2);
  EXPECT_EQ(vari(arv.Right - 2, arv.Bottom - 2), clWhite);
  const TRect poissa = solu(3, 2);
  EXPECT_EQ(vari(poissa.Right - 2, poissa.Bottom - 2), static_cast<TColor>(0xF2F2F2));
  int punaisia = 0;
  for (int y = nimi.Top; y < nimi.Bottom; ++y)
    for (int x = nimi.Left; x < nimi.Right; ++x) {
      const QColor c = kuva.pixelColor(x, y);
      if (c.red() > 180 && c.green() < 90 && c.blue() < 90) ++punaisia;
    }
  EXPECT_GT(punaisia, 10);
}

// A click on a student's type cell offers the course types of the course's
// level, and typing the beginning of one stores it.
TEST_F(PkDemoKirjaTest, TheTypeCellOffersTheCourseTypes) {
  TPkRekRuutu* r = AvaaKirja();
  ASSERT_TRUE(r);
  TCustomRekRuutu* w = Ikkuna();
  w->Show();
  Application->ProcessMessages();
  TPkPohja* p = r->PkPohja();
  int tyyppi = -1;
  for (int c = 0; c < p->SarakkeidenLkm(); ++c)
    if (p->GridSolu(c, 0) == QStringLiteral("Tyyppi")) tyyppi = c;
  ASSERT_GT(tyyppi, 0);
  p->FGrid->SetLeftCol(p->FGrid->FixedCols());
  Application->ProcessMessages();
  const TRect solu = p->FGrid->CellRect(tyyppi, 1);
  ASSERT_GT(solu.Right, solu.Left) << "the column is in view";
  QTest::mouseClick(p->FGrid->Widget(), Qt::LeftButton, {}, QPoint(solu.Left + 5, solu.Top + 5));
  Application->ProcessMessages();
  QStringList tyypit;
  for (int k = 0; k < p->FValintaLista->Count(); ++k) tyypit << p->FValintaLista->Items()->Strings(k);
  EXPECT_EQ(tyypit.size(), 10) << tyypit.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(tyypit.contains(QStringLiteral("Syventävä")));
  for (QChar c : QStringLiteral("Sy")) {
    QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    Application->ProcessMessages();
  }
  EXPECT_EQ(p->GridSolu(tyyppi, 1), QStringLiteral("Syventävä"));
}

}  // namespace

namespace {

// The name typed on the keyboard after "Lisää opiskelija nimellä" shows in
// the row below the students as it is typed, narrows the choice list, and
// Enter adds the one student found.
TEST_F(PkNakymaTest, ANameTypedOnTheKeyboardIsShownAndAdded) {
  TPkPohja* p = Avaa(3);
  Ikkuna()->Show();
  Application->ProcessMessages();
  Ohjain()->FLisMenu->Click();
  Application->ProcessMessages();
  ASSERT_TRUE(p->NimiEdit());
  // Each key goes where the focus is, as it does from the keyboard.
  for (QChar c : QStringLiteral("Vir")) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    Application->ProcessMessages();
  }
  EXPECT_EQ(G()->Cells(0, 3), QStringLiteral("Vir"));
  ASSERT_EQ(p->FValintaLista->Count(), 1);
  EXPECT_EQ(p->FValintaLista->GetNum(0), 4);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  Application->ProcessMessages();
  EXPECT_EQ(p->OppLkm(), 3);
  EXPECT_TRUE(p->OppilasKirjassa(4));
  EXPECT_TRUE(p->NimiEdit()) << "ready for the next name";
}

}  // namespace

namespace {

// A right click below the students, with a read-only cell current, leaves
// that cell without an editor: what is typed there is not shown as taken.
TEST_F(PkNakymaTest, ARightClickBelowTheStudentsKeepsTheCurrentCellReadOnly) {
  TPkPohja* p = Avaa(1, Ilman({49}));
  Ikkuna()->Show();
  QApplication::setActiveWindow(Ikkuna()->Widget());
  Application->ProcessMessages();
  const int c = Sarake(561);
  ASSERT_TRUE(p->GetSarake(c)->ReadOnly());
  auto keski = [this](int C, int R) {
    const TRect s = G()->CellRect(C, R);
    return QPoint((s.Left + s.Right) / 2, (s.Top + s.Bottom) / 2);
  };
  QTest::mouseClick(G()->Widget(), Qt::LeftButton, Qt::NoModifier, keski(c, 1));
  Application->ProcessMessages();
  ASSERT_EQ(p->Hiiri(), TPoint(c, 1));
  ASSERT_FALSE(G()->Options().Contains(goEditing));
  ASSERT_LT(p->OppLkm() + 1, G()->RowCount());
  QTest::mouseClick(G()->Widget(), Qt::RightButton, Qt::NoModifier, keski(c, p->OppLkm() + 1));
  Application->ProcessMessages();
  if (QMenu* m = p->FPopMenu1->OpenMenu()) m->hide();
  EXPECT_FALSE(p->FPopNaytto->Visible() && p->FPopNaytto->Enabled());
  EXPECT_EQ(p->Hiiri(), TPoint(c, 1));
  EXPECT_FALSE(G()->Options().Contains(goEditing)) << "the read-only cell gets no editor";
}

}  // namespace
