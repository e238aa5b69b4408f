// The study-record panel on the student register's window: its tabs and
// filters, the rights that show them, the demo student's curriculum as
// course bars, the change set's protocol and a new other completion.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColor>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>
#include <QImage>
#include <QWidget>

#include "controls/LargeFonts.h"
#include "controls/QuorTree.h"
#include "platform/ComCtrls.h"
#include "platform/StdCtrls.h"
#include "record/muutokset.h"
#include "registry/gradescreens/InfoPanel.h"
#include "registry/gradescreens/KurssiTieto.h"
#include "registry/gradescreens/ArvPohjaTestSupport.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "registry/register/RekRuutu.h"
#include "support/TestSupport.h"
#include "support/Kehys.h"

using namespace pkpohjatest;
using namespace arvpohjatest;

namespace {

// A click where a person clicks: the box of a check box, the tab of a page.
void KlikkaaRuutua(TCheckBox* C) {
  auto* ruutu = qobject_cast<QCheckBox*>(C->Widget());
  ASSERT_NE(ruutu, nullptr);
  ASSERT_TRUE(ruutu->isVisible());
  QStyleOptionButton o;
  o.initFrom(ruutu);
  QTest::mouseClick(ruutu, Qt::LeftButton, Qt::NoModifier,
                    ruutu->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, ruutu).center());
  Application->ProcessMessages();
}

void KlikkaaValilehtea(TPageControl* P, int Sivu) {
  auto* rivi = P->Widget()->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(rivi, nullptr);
  const int i = P->Pages(Sivu)->TabIndex();
  ASSERT_GE(i, 0);
  QTest::mouseClick(rivi, Qt::LeftButton, Qt::NoModifier, rivi->tabRect(i).center());
  Application->ProcessMessages();
}

class ArvPohjaTest : public ArvPohjaFixture {};

// Six tabs in their order; the filters of the link registers that hold
// cards below the three fixed ones.
// The filter boxes' panel is framed by a flat bevel.
TEST_F(ArvPohjaTest, TheFilterPanelHasAFlatFrame) {
  TArvPohja* p = Avaa(Kaikki());
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(LitteaKehys(p->CheckAlignPanel()));
}

TEST_F(ArvPohjaTest, TheTabsAndTheFilters) {
  TArvPohja* p = Avaa(Kaikki());
  ASSERT_NE(p, nullptr);
  const char* const nimet[] = {"tsValinnat", "tsArvosanat", "tsOpsi", "tsPoissaolot", "tsKoeArvosanat",
                               "tsFormatiivinen"};
  const char* const otsikot[] = {"Valinnat", "Arvosanat", "Opsin rakenne", "Hoplon merkinnät", "Koearvosanat",
                                 "Formatiivinen arviointi"};
  ASSERT_EQ(p->PageCtrl()->PageCount(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(p->Sivu(i)->Name(), QString::fromLatin1(nimet[i]));
    EXPECT_EQ(p->Sivu(i)->Caption(), QString::fromUtf8(otsikot[i]));
  }
  // The demo's demonstrations, on-the-job periods and recognitions.
  EXPECT_EQ(p->CheckAlignPanel()->Height(), ScaleByDpi(58 + 3 * 16));
  for (TCheckBox* c : {p->NaytaArvCheck(), p->NaytaValCheck(), p->NaytaHylCheck(), p->NaytaTopitCheck(),
                       p->NaytaNaytotCheck(), p->NaytaHyvLuvutCheck()})
    ASSERT_NE(c, nullptr);
  EXPECT_EQ(p->NaytaHyvLuvutCheck()->Top(), ScaleByDpi(83));
  // Graded and failed exclude each other; a click on the box filters the tree.
  for (bool paalla : {true, false}) {
    SCOPED_TRACE(paalla);
    KlikkaaRuutua(p->NaytaHylCheck());
    EXPECT_EQ(p->NaytaHylCheck()->Checked(), paalla);
    EXPECT_EQ(p->NaytaArvCheck()->Enabled(), !paalla);
    EXPECT_EQ(p->Opsi()->OpsiFilters.Contains(ofHylsyt), paalla);
  }
}

// What the rights show: the tree's right, choices entered without it, and
// grades seen without entering them.
TEST_F(ArvPohjaTest, TheRightsDecideTabsAndTree) {
  struct Case {
    const char* nimi;
    std::vector<int> oikeudet;
    bool valinnat, arvosanat, puussa;
  } const cases[] = {
      {"everything", Kaikki(), true, true, true},
      {"choices without the tree", {1, 2, 3, 15, 110}, true, false, false},
      {"grades seen only", {1, 2, 3, 15, 100, 106}, true, false, true},
      {"nothing of the panel", {1, 2, 3, 15}, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    TArvPohja* p = Avaa(c.oikeudet);
    EXPECT_EQ(p->Sivu(0)->TabVisible(), c.valinnat);
    EXPECT_EQ(p->Sivu(1)->TabVisible(), c.arvosanat);
    EXPECT_EQ(p->Puu()->Items()->NodeCount() > 0, c.puussa);
  }
  // The tree without choices or grades: their filters stay in sight,
  // unticked and greyed out.
  {
    TArvPohja* q = Avaa({1, 2, 3, 15, 100});
    for (TCheckBox* c : {q->NaytaValCheck(), q->NaytaArvCheck(), q->NaytaHylCheck()}) {
      ASSERT_NE(c, nullptr);
      EXPECT_TRUE(c->Visible()) << c->Caption().toStdString();
      EXPECT_FALSE(c->Enabled()) << c->Caption().toStdString();
      EXPECT_FALSE(c->Checked());
    }
  }
  TArvPohja* p = Avaa({1, 2, 3, 15, 100, 106});
  EXPECT_TRUE(p->ArvVisible());
  EXPECT_FALSE(p->ArvSyotto());
}

// Several students selected: only choices; "Arvosanat" says so and goes
// back to "Valinnat".
TEST_F(ArvPohjaTest, SeveralStudentsStayOnTheChoices) {
  TArvPohja* p = Avaa(Kaikki());
  p->SetMultipleKortteja(true);
  Script.ExpectMessage(QStringLiteral("Ainoastaan valintoja voi merkitä useammalle opiskelijalle kerralla."), IDOK);
  KlikkaaValilehtea(p->PageCtrl(), 1);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(p->PageCtrl()->ActivePage(), p->Sivu(0));
  p->SetMultipleKortteja(false);
}

// Dropping the edit deletes the link cards made for it; with nothing
// pending nothing is deleted, and the list empties either way. A save
// keeps them.
TEST_F(ArvPohjaTest, DroppingTheEditDeletesTheLinkCardsMadeForIt) {
  TArvPohja* p = Avaa(Kaikki());
  struct Case {
    const char* nimi;
    bool muutos;
    size_t poistot;
  } const cases[] = {{"a pending change", true, 1}, {"nothing pending", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    p->AddSuorLinkit(QStringLiteral("suornaytot"), {1});
    if (c.muutos) p->Muutokset()->AddMuutos(5, "x", "");
    FServer.ClearRequests();
    p->ClearMuutokset();
    EXPECT_EQ(FServer.RequestsFor("DELK").size(), c.poistot);
    EXPECT_TRUE(p->SuorLnkLista().empty());
    EXPECT_FALSE(p->IsChanged());
  }
  p->AddSuorLinkit(QStringLiteral("suornaytot"), {1});
  p->ClearModified(true);
  EXPECT_TRUE(p->SuorLnkLista().empty()) << "saved: the cards stay";
}

// The demo student's curriculum as course bars at 96 dpi: a node per
// course, the type's colour on the bar, a course with a pending change
// painted bold.
TEST_F(ArvPohjaTest, TheDemoStudentsCurriculumAsDrawn) {
  ASSERT_EQ(ScreenPixels(), 96);
  TArvPohja* p = Avaa(Kaikki());
  TQuorTree* puu = p->Puu();
  ASSERT_GT(puu->Items()->NodeCount(), 10);
  TQuorNode* n3 = puu->Items()->DataNode(3);
  ASSERT_NE(n3, nullptr);
  p->Muutokset()->AddMuutos(13, "x", "");
  p->ShowModified();
  ASSERT_NE(puu->Items()->DataNode(13), nullptr);
  EXPECT_TRUE(puu->Items()->DataNode(13)->Modified());
  EXPECT_FALSE(n3->Modified());
  Application->ProcessMessages();
  const QImage kuva = p->Widget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("arvpohja.png"))));
  // An unchosen, ungraded course's bar is filled with its type's colour.
  TOpsi* o = p->Opsi();
  TClientKurssiCacheBase* kc = o->KurssiCache();
  ASSERT_NE(kc, nullptr);
  TKurssiTyypitCache* t = OhjelmanCachet()->KurssiTyypit();
  int32_t tyyppi = 0;
  for (int32_t k : {14, 15, 16, 24, 25, 26}) {
    if (!puu->Items()->DataNode(k) || o->GetSuorArvPala(k).size() > 0) continue;
    o->GetSuoritus(k);
    tyyppi = kc->KurssiTyyppi(k, o->OpsiSuoritus(), o);
    if (tyyppi > 0) break;
  }
  ASSERT_GT(tyyppi, 0);
  const TColor v = ColorToRGB(t->GetVari1(tyyppi));
  const QRgb vari = qRgb(GetRValue(v), GetGValue(v), GetBValue(v));
  int lkm = 0;
  for (int y = 0; y < kuva.height(); ++y)
    for (int x = 0; x < kuva.width(); ++x) lkm += (kuva.pixel(x, y) & 0xFFFFFF) == (vari & 0xFFFFFF) ? 1 : 0;
  EXPECT_GT(lkm, 500) << "bars of type " << tyyppi;
  p->ClearMuutokset();
  EXPECT_FALSE(puu->Items()->DataNode(13)->Modified());
}

// "Lisää muu suoritus": the record from the grade-entry window joins the
// panel's curriculum and change set and gets a node under the other
// completions.
TEST_F(ArvPohjaTest, AnOtherCompletionGetsItsNode) {
  TArvPohja* p = Avaa(Kaikki());
  const int32_t emo = p->MuidenEmo();
  ASSERT_GT(emo, 0);
  ASSERT_NE(p->Puu()->Items()->DataNode(emo), nullptr);
  p->AddMuuSuoritusNode(1000000, QStringLiteral("Kesäkurssi"));
  TQuorNode* n = p->Puu()->Items()->DataNode(1000000);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Parent(), p->Puu()->Items()->DataNode(emo));
  EXPECT_EQ(n->Caption(), QStringLiteral("Kesäkurssi"));
  EXPECT_TRUE(n->Modified());
  p->RemoveMuuSuoritusNode(1000000);
  EXPECT_EQ(p->Puu()->Items()->DataNode(1000000), nullptr);
}

}  // namespace
namespace {

// Repainting the tree (scrolled, uncovered) asks the server nothing: the
// bars' texts and states are looked up once per record. A change of a
// record looks its bar up again.
TEST_F(ArvPohjaTest, ARepaintAsksTheServerNothing) {
  TArvPohja* p = Avaa(Kaikki());
  Application->ProcessMessages();
  p->Widget()->grab();
  FServer.ClearRequests();
  p->Widget()->grab();
  p->Puu()->ResetScrollBars();
  p->Widget()->grab();
  EXPECT_TRUE(FServer.Requests().empty()) << FServer.Requests().front().Command.constData();
  // The demonstration's grade is read again once the panel repaints its
  // tree itself.
  p->PaivitaPuu();
  p->Widget()->grab();
  bool naytto = false;
  for (const auto& r : FServer.RequestsFor("GET ")) naytto = naytto || r.Payload.contains("suornaytot");
  EXPECT_TRUE(naytto);
}

}  // namespace

namespace {

// A new panel sorts its courses as the course register does, not by an
// order another window left in the shared course cache.
TEST_F(ArvPohjaTest, ANewPanelTakesTheCourseRegistersOrder) {
  ASSERT_NE(Avaa(Kaikki()), nullptr);
  TClientKurssiCacheBase* k = OhjelmanCachet()->KurssiCache();
  ASSERT_NE(k, nullptr);
  TKanta* kurssit = ClientKannat()->FindRekByName(QStringLiteral("Kurssit"));
  ASSERT_NE(kurssit, nullptr);
  k->SetAakkostusTapa(kurssit->Aakkostus(0));
  const QString oma = k->AakkostusTapa();
  k->SetAakkostusTapa(QStringLiteral("K3"));
  ASSERT_NE(k->AakkostusTapa(), oma);
  auto* toinen = new TArvPohja(Ikkuna());
  EXPECT_EQ(k->AakkostusTapa(), oma);
  delete toinen;
}

}  // namespace
