#include "vakri/listreports/VakriPrintOppValinnat.h"

#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/reports/DemoRaporttiTesti.h"
#include "vakri/reports/EsikatseluKuva.h"
#include "support/GlobalPrinterScope.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"

namespace {

// The demo file's school: beside the generated one, a course tray whose
// groups the students chose.
class VakriPrintOppValinnatTest : public DemoRaporttiTest {
 protected:
  static void SetUpTestSuite() {
    FVienti = RakennaFakeVakriKoulu(FakeVakriDemoTiedostonKoko(), QStringLiteral("Demo")).release();
    Valmistele(Koulu());
  }
  // Six weeks a period: a period of no computed length is an exam week,
  // which the period lists leave out. The tray bars get their lead numbers
  // 1, 2, ...
  static void Valmistele(TVakriKoulu* K) {
    TSafeTList* jjt = K->JaksoJarjestelmat();
    for (int i = 0; i < jjt->Count(); ++i) {
      auto* jj = static_cast<TJaksoJarj*>(jjt->Items(i));
      for (int k = 0; k < jj->Jaksot()->Count(); ++k) {
        auto* j = static_cast<TJakso*>(jj->Jaksot()->Items(k));
        if (MurtoIsZero(j->LaskennallinenPituus())) j->SetLaskennallinenPituus(MakeMurto(6, 1, false));
      }
    }
    int nro = 0;
    for (int i = 0; i < K->Palkit()->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i);
      if (p->Tarjotin() && !p->KetjuPrev) p->SetJohtoNumero(QString::number(++nro));
    }
  }
  static std::vector<TJakso*> Jaksot() {
    std::vector<TJakso*> v;
    TJaksoJarj* jj = Koulu()->DefaultJaksoJarjLaskennassa(false);
    for (int i = 0; jj && i < jj->Jaksot()->Count(); ++i) v.push_back(static_cast<TJakso*>(jj->Jaksot()->Items(i)));
    return v;
  }
  // The page of one student, built as the page loop builds it.
  TVakriOppValinnatTuloste* Rakenna(TVakriBaseClass* Oppilas, const std::vector<TJakso*>& Jaksot,
                                    const std::function<void(TVakriOppValinnatTuloste&)>& Aseta = {}) {
    auto* r = new TVakriOppValinnatTuloste();
    r->SetKoulu(Koulu());
    r->SetJaksoJarj(Koulu()->DefaultJaksoJarjLaskennassa(false));
    r->LuoTulostusTaulu();
    r->Taulu()->SetVPrinter(FA4->PdfPrinter());
    TSafeTList l;
    l.Add(Oppilas);
    r->SetRastitetut(&l);
    r->SetTulostettavaTyyppi(Oppilas->Tyyppi());
    for (TJakso* j : Jaksot) r->TulJaksot()->Add(j);
    if (Aseta) Aseta(*r);
    r->KeraaTulostettavat();
    EXPECT_TRUE(r->SeuraavaSivu());
    r->LuoOtsikkoGrid();
    r->LuoPaaGrid(TSpecialRules{});
    r->LuoAlatunnisteGrid();
    r->TulostaSivunOtsikko();
    r->TulostaRunko();
    return r;
  }
  static QString Teksti(TTulostusGrid* g, int r, int c) {
    TTulostusCell* s = g->FindCell(r, c, 0);
    return s ? s->Text() : QString();
  }
  static int Reunat(TTulostusGrid* g, int r, int c) {
    TTulostusCell* s = g->FindCell(r, c, 0);
    return s ? s->BorderBits() : -1;
  }
  // The student whose page has the most rows, with only tray chains when asked.
  TVakriBaseClass* Oppilas(bool VainTarjotin) {
    TVakriBaseClass* paras = nullptr;
    int eniten = 0;
    for (int i = 0; i < Koulu()->Oppilaat()->Count(); ++i) {
      auto* o = static_cast<TVakriBaseClass*>(Koulu()->Oppilaat()->Items(i));
      TVakriOppValinnatTuloste* r = Rakenna(o, Jaksot(), [&](TVakriOppValinnatTuloste& x) { x.SetTulostaVainTarjotin(VainTarjotin); });
      if (r->MainGrid()->RowCount() > eniten) {
        eniten = r->MainGrid()->RowCount();
        paras = o;
      }
      r->Close();
    }
    return paras;
  }
  TInteractionScript script;
};

// The title row, a block of rows per period with the period cell over the
// block, the block framed, later blocks starting at suggested page breaks.
TEST_F(VakriPrintOppValinnatTest, APeriodBlockOfTeachingChainsEach) {
  const std::vector<TJakso*> jaksot = Jaksot();
  ASSERT_GE(jaksot.size(), 2u);
  TVakriBaseClass* opp = Oppilas(false);
  ASSERT_NE(opp, nullptr);
  TVakriOppValinnatTuloste* r = Rakenna(opp, jaksot, [](TVakriOppValinnatTuloste& x) { x.SetVarjosta(true); });
  TTulostusGrid* g = r->MainGrid();
  ASSERT_GT(g->RowCount(), 1);
  EXPECT_EQ(g->ColCount(), 8);
  const char* otsikot[] = {"Jakso", "Palkki", "Ryhmä", "Koko", "Opettaja", "Huone", "Kurssin nimi"};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(Teksti(g, 0, c), QString::fromUtf8(otsikot[c])) << c;
  EXPECT_EQ(g->FindCell(0, 7, 0), nullptr) << "no other school, no school column";
  EXPECT_EQ(Reunat(g, 0, 0), 15);
  EXPECT_EQ(Reunat(g, 0, 1), 1 | 4 | 8);
  EXPECT_EQ(Reunat(g, 0, 3), 1 | 4);
  EXPECT_EQ(Reunat(g, 0, 6), 1 | 2 | 4);
  EXPECT_TRUE(g->FindCell(0, 2, 0)->Bold());
  EXPECT_EQ(Teksti(r->Taulu()->HeaderGrid(), 3, 0), opp->LongCaption());
  EXPECT_EQ(Teksti(r->Taulu()->HeaderGrid(), 0, 0), QStringLiteral("Opiskelijan valinnat"));

  // Blocks in the order of the periods; each chain row is teaching with a group.
  std::vector<int> alut;
  int edellinen = -1;
  for (int rivi = 1; rivi < g->RowCount(); ++rivi) {
    SCOPED_TRACE(rivi);
    EXPECT_FALSE(Teksti(g, rivi, 2).isEmpty());
    EXPECT_FALSE(Teksti(g, rivi, 6).isEmpty());
    EXPECT_FALSE(Teksti(g, rivi, 4).isEmpty()) << "every demo lesson has its teacher";
    EXPECT_TRUE(Reunat(g, rivi, 0) & (2 | 8)) << "the period column is one framed column";
    EXPECT_TRUE(Reunat(g, rivi, 6) & 2) << "the row's last cell closes it";
    const QString jakso = Teksti(g, rivi, 0);
    if (jakso.isEmpty()) continue;
    int i = 0;
    while (i < static_cast<int>(jaksot.size()) && jaksot[static_cast<size_t>(i)]->Caption() != jakso) ++i;
    ASSERT_LT(i, static_cast<int>(jaksot.size())) << jakso.toStdString();
    EXPECT_GT(i, edellinen) << "blocks follow the periods";
    edellinen = i;
    alut.push_back(rivi);
    for (int c = 0; c < 7; ++c) EXPECT_TRUE(Reunat(g, rivi, c) & 1) << "the block opens with a top line, column " << c;
    if (rivi > 1) {
      EXPECT_TRUE(Reunat(g, rivi - 1, 2) & 4) << "the block above ends with a bottom line";
    }
    EXPECT_EQ(g->FindRow(rivi)->SuggestPageBreak(), i > 0);
  }
  ASSERT_FALSE(alut.empty());
  EXPECT_EQ(alut[0], 1);
  EXPECT_TRUE(Reunat(g, g->RowCount() - 1, 3) & 4) << "the last block is closed too";
  // Shading: odd chain rows light blue, even ones white, the period column none.
  EXPECT_EQ(g->FindCell(1, 1, 0)->BackColor(), 16772044);
  if (g->RowCount() > 2) {
    EXPECT_EQ(g->FindCell(2, 1, 0)->BackColor(), 0xFFFFFF);
  }
  EXPECT_TRUE(g->FindCell(1, 0, 0)->Transparent());
  r->Close();
}

// The same student in two more schools that share the data: each block
// lists the own chains, then the first other school's, then the second's,
// each in that school's own order, with the school column beside them.
TEST_F(VakriPrintOppValinnatTest, OtherSchoolsChainsFollowSchoolBySchool) {
  TVakriBaseClass* opp = Oppilas(false);
  ASSERT_NE(opp, nullptr);
  std::unique_ptr<TCliKantaExport> toinen = RakennaFakeVakriKoulu(FakeVakriDemoTiedostonKoko(), QStringLiteral("Toinen"));
  std::unique_ptr<TCliKantaExport> kolmas = RakennaFakeVakriKoulu(FakeVakriDemoTiedostonKoko(), QStringLiteral("Kolmas"));
  Valmistele(toinen->Koulu());
  Valmistele(kolmas->Koulu());
  TVakriKoulutManagerClient talk;
  TVakriClientKoulut* peili = talk.Mirror(0);
  TVakriKoulu* oma = Koulu();
  const bool omaJulkinen = oma->JulkinenKaikkiKoulut();
  const TVakriFileVersion omaVersio = oma->Version();
  const std::vector<TVakriKoulu*> koulut{oma, toinen->Koulu(), kolmas->Koulu()};
  for (size_t n = 0; n < koulut.size(); ++n) {
    const QString nimi = QStringLiteral("k%1.vkr").arg(n);
    peili->AddSchool({nimi, nimi, {}, QByteArray("1")}, false);
    peili->FindKouluByFilename(nimi)->SetKoulu(koulut[n]);
    koulut[n]->SetJulkinenKaikkiKoulut(true);
    TVakriFileVersion v;
    v.Id = nimi;
    v.Mode = vmActive;
    koulut[n]->SetVersion(v);
  }
  struct Palauta {
    TVakriKoulutManagerClient* Ennen;
    std::function<void()> Lopuksi;
    ~Palauta() {
      SetVakriTalk(Ennen);
      Lopuksi();
    }
  } palauta{SetVakriTalk(&talk), [&] {
              for (size_t n = 0; n < koulut.size(); ++n)
                peili->FindKouluByFilename(QStringLiteral("k%1.vkr").arg(n))->ExtractKoulu();
              oma->SetJulkinenKaikkiKoulut(omaJulkinen);
              oma->SetVersion(omaVersio);
            }};

  TVakriOppValinnatTuloste* r = Rakenna(opp, Jaksot());
  TTulostusGrid* g = r->MainGrid();
  ASSERT_GT(g->RowCount(), 1);
  EXPECT_EQ(Teksti(g, 0, 7), QStringLiteral("Koulu"));
  EXPECT_EQ(Reunat(g, 0, 6), 1 | 4) << "the course name's title leaves the right line to the school's";
  EXPECT_EQ(Reunat(g, 0, 7), 1 | 2 | 4);
  const QStringList jarjestys{QString(), QStringLiteral("Toinen"), QStringLiteral("Kolmas")};
  int lohkoja = 0;
  for (int alku = 1; alku < g->RowCount();) {
    int loppu = alku + 1;
    while (loppu < g->RowCount() && Teksti(g, loppu, 0).isEmpty()) ++loppu;
    SCOPED_TRACE(Teksti(g, alku, 0).toStdString());
    // The rows of each school in the block, in print order.
    std::vector<QStringList> rivit(jarjestys.size());
    int edellinen = 0;
    for (int rivi = alku; rivi < loppu; ++rivi) {
      const int koulu = static_cast<int>(jarjestys.indexOf(Teksti(g, rivi, 7)));
      ASSERT_GE(koulu, 0) << Teksti(g, rivi, 7).toStdString();
      EXPECT_GE(koulu, edellinen) << "row " << rivi << ": the schools do not interleave";
      edellinen = koulu;
      rivit[static_cast<size_t>(koulu)] << Teksti(g, rivi, 2) + QLatin1Char('|') + Teksti(g, rivi, 6);
    }
    if (!rivit[1].isEmpty()) {
      ++lohkoja;
      // Built from the same data, the two schools list alike.
      EXPECT_EQ(rivit[1], rivit[2]);
    }
    alku = loppu;
  }
  EXPECT_GT(lohkoja, 0) << "the student's chains of the other schools were listed";
  r->Close();
}

// Only the tray choices: every row carries a lead number and the title says so.
TEST_F(VakriPrintOppValinnatTest, OnlyTrayChoicesListTrayChainsUnderTheirTitle) {
  TVakriBaseClass* opp = Oppilas(true);
  ASSERT_NE(opp, nullptr) << "some student chose from the tray";
  TVakriOppValinnatTuloste* kaikki = Rakenna(opp, Jaksot());
  const int kaikkiaRiveja = kaikki->MainGrid()->RowCount();
  kaikki->Close();
  TVakriOppValinnatTuloste* r = Rakenna(opp, Jaksot(), [](TVakriOppValinnatTuloste& x) { x.SetTulostaVainTarjotin(true); });
  TTulostusGrid* g = r->MainGrid();
  ASSERT_GT(g->RowCount(), 1);
  EXPECT_LT(g->RowCount(), kaikkiaRiveja) << "the class's own groups drop out";
  for (int rivi = 1; rivi < g->RowCount(); ++rivi) EXPECT_FALSE(Teksti(g, rivi, 1).isEmpty()) << rivi;
  EXPECT_EQ(Teksti(r->Taulu()->HeaderGrid(), 0, 0), QStringLiteral("Opiskelijan kurssitarjotinvalinnat"));
  r->Close();
}

// With no period chosen the unperiodised entry comes first; a chain of no
// length there is not listed.
TEST_F(VakriPrintOppValinnatTest, WithoutChosenPeriodsTheUnperiodisedBlockComesFirst) {
  TVakriBaseClass* opp = Oppilas(false);
  ASSERT_NE(opp, nullptr);
  TVakriOppValinnatTuloste* r = Rakenna(opp, {});
  ASSERT_GT(r->Jaksot()->Count(), 1);
  EXPECT_EQ(r->Jaksot()->Items(0), nullptr);
  TTulostusGrid* g = r->MainGrid();
  ASSERT_GT(g->RowCount(), 1);
  // The demo's bars all have a period: no unperiodised block.
  for (int rivi = 1; rivi < g->RowCount(); ++rivi) EXPECT_NE(Teksti(g, rivi, 0), QStringLiteral("Jaksottamatta"));
  EXPECT_FALSE(Teksti(g, 1, 0).isEmpty());
  r->Close();
}

// Started as the course-selection window starts it: its chosen students
// pre-checked on the students' tab, printed to the preview;
// without chosen students its classes are pre-checked instead.
TEST_F(VakriPrintOppValinnatTest, StartedFromTheCourseSelectionWindow) {
  TVakriBaseClass* a = Oppilas(false);
  ASSERT_NE(a, nullptr);
  TVakriBaseClass* b = nullptr;
  for (int i = 0; i < Koulu()->Oppilaat()->Count() && !b; ++i)
    if (Koulu()->Oppilaat()->Items(i) != static_cast<void*>(a)) b = static_cast<TVakriBaseClass*>(Koulu()->Oppilaat()->Items(i));
  TSafeTList valitut;
  valitut.Add(a);
  valitut.Add(b);
  auto nimi = [](TCheckListBox* l, int i) { return l->Items()->Strings(i); };
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    QStringList rastit;
    for (int i = 0; i < f.Lista->Count(); ++i)
      if (f.Lista->Checked(i)) rastit << nimi(f.Lista, i);
    EXPECT_EQ(rastit.size(), 2);
    EXPECT_TRUE(rastit.contains(a->LongCaption()) || rastit.contains(a->Caption())) << rastit.join(',').toStdString();
    EXPECT_TRUE(VakriTulostusSivu(&f)->Chk(QStringLiteral("VakriOppValinnat_VainTarjotin"))->Visible());
    f.Esikatseluun->Click();
    return f.ModalResult();
  });
  TVakriOppValinnatTuloste* r = TulostaOppilaanValinnat(Koulu(), nullptr, &valitut, nullptr);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->Taulu(), nullptr);
  // Printed in the dialog's list order, which need not be the caller's.
  TTulostettavatIdxList tulostettavat = r->Tulostettavat();
  std::sort(tulostettavat.begin(), tulostettavat.end());
  TTulostettavatIdxList odotetut{static_cast<int32_t>(a->Idx()), static_cast<int32_t>(b->Idx())};
  std::sort(odotetut.begin(), odotetut.end());
  EXPECT_EQ(tulostettavat, odotetut);
  TEsikatseluForm* e = r->Taulu()->EsikatseluForm();
  ASSERT_NE(e, nullptr) << "the pages reached the preview";
  TBitmap kuva;
  EsikatseluSivunKuva(e, 1, QStringLiteral("oppvalinnat.png"), kuva);
  e->Close();
  ASSERT_GT(kuva.Width(), 300);
  const double mm = 96 / 25.4;
  // The student's name in the header, then the table's text and lines.
  EXPECT_GT(TummatPisteetMm(kuva, 5, 5, 120, 25), 50) << "header";
  EXPECT_GT(TummatPisteetMm(kuva, 5, 25, 205, 90), 300) << "table";
  EXPECT_LT(TummatPisteetMm(kuva, 5, 25, 205, 90), static_cast<int>(85 * mm * 200 * mm / 3)) << "not a black page";

  // No chosen students: the window's classes.
  TSafeTList luokat;
  auto* lk = static_cast<TVakriBaseClass*>(Koulu()->Luokat()->Items(0));
  luokat.Add(lk);
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    QStringList rastit;
    for (int i = 0; i < f.Lista->Count(); ++i)
      if (f.Lista->Checked(i)) rastit << nimi(f.Lista, i);
    EXPECT_EQ(rastit, QStringList{lk->LongCaption()});
    return static_cast<int>(mrCancel);
  });
  TulostaOppilaanValinnat(Koulu(), nullptr, nullptr, &luokat);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

}  // namespace
