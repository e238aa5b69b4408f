// The course and curriculum picker over the grade model, against the demo
// registry: which hits are listed, what a dropped tree branch becomes, the
// chosen course of each page and the search line the typed text makes.
#include "registry/grades/KurssiOpsiPaneeli.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "controls/LargeFonts.h"
#include "controls/QuorScrollbar.h"
#include "controls/QuorTree.h"
#include "controls/enhctrls.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "registry/grades/OpsiTestSupport.h"
#include "support/FakeRegistryServer.h"
#include "support/KayttajanSyote.h"
#include "support/PuunSyote.h"
#include "support/TestSupport.h"

namespace {

class OpsiPoimijaTest : public opsitest::OpsiTest {
 protected:
  // The hits of every course that is not archived.
  static constexpr const char* kKaikki = "K1=%B0% AND K2=\"*\"";

  static std::vector<int32_t> Listatut(const ::TKurssiOpsiPaneeli& p) {
    std::vector<int32_t> t;
    for (const auto& r : p.KurssiLista.Rivit) t.push_back(r.Numero);
    return t;
  }
  static std::vector<int32_t> Ilman(std::vector<int32_t> t, std::initializer_list<int32_t> pois) {
    std::erase_if(t, [&](int32_t k) { return std::find(pois.begin(), pois.end(), k) != pois.end(); });
    return t;
  }
  // A course tree as an editor holds it: Emo 0 puts a course at the top.
  static TQuorNode* Lisaa(TQuorTree& Puu, int32_t Kurssi, int32_t Emo) {
    TQuorNode* e = Emo ? Puu.Items()->DataNode(Emo) : nullptr;
    TQuorNode* n = Puu.Items()->AddNode(e, QStringLiteral("K%1").arg(Kurssi), e ? Child : Root);
    n->SetData(Kurssi);
    return n;
  }
};

// The editor whose tree the picker serves: it counts its write-backs and
// keeps the text line.
class TKirjaavaEditori : public TOpsiEdit {
 public:
  int Kirjoitukset = 0;
  QString Teksti = QStringLiteral("<none>");
  void PuuOpsiin() override { ++Kirjoitukset; }
  void SetKurssiTeksti(const QString& Value) override { Teksti = Value; }
};

TEST_F(OpsiPoimijaTest, HitsInTheEditorsTreeOrWithoutOneInTheFilterAreNotListed) {
  opsiedit::TKurssiOpsiPaneeli p;
  p.SetKurssitVisible(true);
  p.SetKurssihaku(QString::fromLatin1(kKaikki));
  const std::vector<int32_t> kaikki = Listatut(p);
  ASSERT_NE(std::find(kaikki.begin(), kaikki.end(), 3), kaikki.end());
  ASSERT_NE(std::find(kaikki.begin(), kaikki.end(), 13), kaikki.end());
  ASSERT_NE(std::find(kaikki.begin(), kaikki.end(), 4), kaikki.end());

  TQuorTree puu;
  Lisaa(puu, 1, 0);
  Lisaa(puu, 3, 1);
  Lisaa(puu, 13, 3);
  TQuorTree tyhja;
  struct Case {
    const char* nimi;
    TQuorTree* puu;
    std::vector<int32_t> filter;
    std::vector<int32_t> odotus;
  } const cases[] = {
      {"editor tree", &puu, {}, Ilman(kaikki, {1, 3, 13})},
      // With an editor tree the filter does not count.
      {"editor tree and filter", &puu, {4}, Ilman(kaikki, {1, 3, 13})},
      {"filter only", nullptr, {4, 13}, Ilman(kaikki, {4, 13})},
      {"empty editor tree", &tyhja, {4}, kaikki},
      {"neither", nullptr, {}, kaikki},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nimi);
    p.SetQuorTree(c.puu);
    p.FilterKurssit(c.filter);
    p.FilterKurssiLista();
    EXPECT_EQ(Listatut(p), c.odotus);
    EXPECT_TRUE(p.KurssiListaBox()->Enabled());
    EXPECT_EQ(p.KurssiListaBox()->Count(), static_cast<int>(c.odotus.size()));
  }
}

TEST_F(OpsiPoimijaTest, ADroppedBranchReturnsToTheListChildrenFirst) {
  struct Case {
    const char* nimi;
    int32_t valittu;
    bool omaPuu;
    std::vector<int32_t> listaan;
    std::vector<int32_t> puuhunJaa;
    size_t piippaukset;
    int kirjoitukset;
  } const cases[] = {
      {"branch", 3, false, {23, 13, 3}, {1, 4}, 0, 1},
      {"leaf", 4, false, {4}, {1, 3, 13, 23}, 0, 1},
      {"root course", 1, false, {}, {1, 3, 13, 23, 4}, 1, 0},
      {"the picker's own tree", 3, true, {}, {1, 3, 13, 23, 4}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nimi);
    TInteractionScript script;
    TKirjaavaEditori editori;
    opsiedit::TKurssiOpsiPaneeli p;
    p.SetKurssitVisible(true);
    p.SetOpsitVisible(true);
    p.SetOpsiEdit(&editori);
    TQuorTree vieras;
    TQuorTree& puu = c.omaPuu ? *p.SivuPuu() : vieras;
    Lisaa(puu, 1, 0);
    Lisaa(puu, 3, 1);
    Lisaa(puu, 13, 3);
    Lisaa(puu, 23, 13);
    Lisaa(puu, 4, 1);
    if (!c.omaPuu) p.SetQuorTree(&puu);
    puu.SetSelected(puu.Items()->DataNode(c.valittu));
    bool hyvaksyy = false;
    p.KurssiListaBox()->OnDragOver(p.KurssiListaBox(), &puu, 5, 5, dsDragMove, hyvaksyy);
    EXPECT_TRUE(hyvaksyy);
    p.KurssiListaBox()->OnDragDrop(p.KurssiListaBox(), &puu, 5, 5);

    EXPECT_EQ(Listatut(p), c.listaan);
    EXPECT_EQ(p.KurssiListaBox()->Count(), static_cast<int>(c.listaan.size()));
    std::vector<int32_t> jaljella;
    for (TQuorNode* n = puu.Items()->First->Next; n; n = n->Next) jaljella.push_back(n->Data());
    std::vector<int32_t> odotus = c.puuhunJaa;
    std::sort(jaljella.begin(), jaljella.end());
    std::sort(odotus.begin(), odotus.end());
    EXPECT_EQ(jaljella, odotus);
    EXPECT_EQ(script.Beeps().size(), c.piippaukset);
    EXPECT_EQ(editori.Kirjoitukset, c.kirjoitukset);
  }
  // Only course trees and the list itself may be dragged here.
  opsiedit::TKurssiOpsiPaneeli p;
  TEdit muu;
  bool hyvaksyy = true;
  p.KurssiListaBox()->OnDragOver(p.KurssiListaBox(), &muu, 5, 5, dsDragMove, hyvaksyy);
  EXPECT_FALSE(hyvaksyy);
  p.SivuPuu()->OnDragOver(p.SivuPuu(), p.KurssiListaBox(), 5, 5, dsDragMove, hyvaksyy);
  EXPECT_TRUE(hyvaksyy);
}

TEST_F(OpsiPoimijaTest, TheChosenCourseFollowsTheActivePage) {
  opsiedit::TKurssiOpsiPaneeli p;
  p.SetKurssitVisible(true);
  p.SetOpsitVisible(true);
  p.SetKurssihaku(QString::fromLatin1(kKaikki));
  p.KurssiLista.SetMultiSelect(true);
  p.SetValOpsi(fakedemoopsi::OpsiKortti);
  ASSERT_GE(p.KurssiLista.Rivit.size(), 2u);
  const int32_t eka = p.KurssiLista.Rivit[0].Numero;
  struct Case {
    const char* nimi;
    int sivu;
    std::vector<int> listasta;
    int32_t puusta;
    int32_t odotus;
    int lkm;
  } const cases[] = {
      {"one item", 0, {0}, 0, eka, 1},
      {"two items", 0, {0, 1}, 0, -1, 2},
      {"no item", 0, {}, 0, -1, 0},
      {"a node", 1, {0, 1}, 13, 13, 1},
      {"no node", 1, {0}, 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nimi);
    for (int i = 0; i < p.KurssiListaBox()->Count(); ++i) p.KurssiListaBox()->SetSelected(i, false);
    for (int i : c.listasta) p.KurssiListaBox()->SetSelected(i, true);
    p.KurssiListaBox()->OnClick(p.KurssiListaBox());
    p.SivuPuu()->SetSelected(c.puusta ? p.SivuPuu()->Items()->DataNode(c.puusta) : nullptr);
    if (TQuorNode* n = p.SivuPuu()->Selected()) p.SivuPuu()->OnNodeClick(p.SivuPuu(), n, mbLeft);
    else p.SivuPuu()->OnNodeClick(p.SivuPuu(), nullptr, mbLeft);
    p.SetActivePageIndex(c.sivu);
    EXPECT_EQ(p.ValKurssi(), c.odotus);
    EXPECT_EQ(p.ValKurssiLkm(), c.lkm);
  }
}

TEST_F(OpsiPoimijaTest, ChoosingACurriculumDrawsItsTreeWithTheOverridesMarked) {
  TKirjaavaEditori editori;
  editori.Teksti = QStringLiteral("MAA1 (kortti: 3)");
  opsiedit::TKurssiOpsiPaneeli p;
  p.SetOpsitVisible(true);
  p.SetOpsiEdit(&editori);
  p.SetValOpsi(fakedemoopsi::OpsiKortti);
  EXPECT_EQ(editori.Teksti, QString());
  TQuorTree* puu = p.SivuPuu();
  // Node data are course numbers, as the editor's tree has them.
  struct {
    int32_t kurssi;
    int32_t emo;
  } const odotetut[] = {{1, 0}, {3, 1}, {13, 3}, {23, 3}, {4, 1}, {fakedemoopsi::OverrideKurssi, 1}};
  for (const auto& o : odotetut) {
    SCOPED_TRACE(o.kurssi);
    TQuorNode* n = puu->Items()->DataNode(o.kurssi);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Parent() && n->Parent() != puu->Items()->First ? n->Parent()->Data() : 0, o.emo);
  }
  EXPECT_TRUE(puu->Items()->DataNode(fakedemoopsi::OverrideKurssi)->Caption().endsWith(QStringLiteral(" (muutettu)")));
  EXPECT_FALSE(puu->Items()->DataNode(3)->Caption().endsWith(QStringLiteral(" (muutettu)")));
  // The editor brings the shown curriculum's overrides along with a copy.
  EXPECT_NE(p.LahdeOverrideKortti(fakedemoopsi::OverrideKurssi), nullptr);
  EXPECT_EQ(p.LahdeOverrideKortti(3), nullptr);
  // The rows mirror the tree in pre-order.
  ASSERT_EQ(p.OpsiPuu.Rivit.size(), static_cast<size_t>(puu->Items()->NodeCount()));
  EXPECT_EQ(p.OpsiPuu.Rivit[0].Numero, 1);
  EXPECT_EQ(p.OpsiPuu.Rivit[2].Numero, 13);
  EXPECT_EQ(p.OpsiPuu.Rivit[2].Taso, 2);
  // With an editor the tree is a drag source.
  EXPECT_TRUE(puu->AllowDragging());
  p.SetOpsiEdit(nullptr);
  EXPECT_FALSE(puu->AllowDragging());
}

TEST_F(OpsiPoimijaTest, TheTypedTextGoesIntoTheSearchLineWithQuotesMadeWildcards) {
  struct Case {
    const char* kirjoitettu;
    const char* rivi;
  } const cases[] = {
      {"Mat", "K1=%B0% AND \"\"+K2=\"Mat*\""},
      {"Mat\"1", "K1=%B0% AND \"\"+K2=\"Mat?1*\""},
      {"\" OR K1=\"", "K1=%B0% AND \"\"+K2=\"? OR K1=?*\""},
      {"", "K1=%B0% AND \"\"+K2=\"*\""},
  };
  opsiedit::TKurssiOpsiPaneeli p;
  p.SetKurssitVisible(true);
  TKirjaavaEditori editori;
  p.SetOpsiEdit(&editori);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kirjoitettu);
    editori.Teksti = QStringLiteral("vanha");
    FServer.ClearRequests();
    p.Edit()->SetText(QString::fromUtf8(c.kirjoitettu));
    p.HaeButton()->Click();
    EXPECT_EQ(p.Kurssihaku(), QString::fromLatin1(c.rivi));
    EXPECT_EQ(editori.Teksti, QString());
    const auto haut = FServer.RequestsFor("HAE ");
    ASSERT_EQ(haut.size(), 1u);
    const fakeserver::TFakeParams params = fakeserver::ParseParams(haut.front().Payload);
    EXPECT_EQ(fakeserver::DecodeText(params.RawAt(0)), QStringLiteral("Kurssit"));
    EXPECT_EQ(fakeserver::DecodeText(params.RawAt(1)), QString::fromLatin1(c.rivi));
  }
  // "Mat" finds the mathematics courses only; the empty text every course.
  p.Edit()->SetText(QStringLiteral("Mat"));
  p.HaeButton()->Click();
  const size_t mat = p.KurssiLista.Rivit.size();
  EXPECT_GT(mat, 0u);
  for (const auto& r : p.KurssiLista.Rivit) EXPECT_TRUE(r.Teksti.startsWith(QStringLiteral("Mat"))) << r.Teksti.toStdString();
  // A sort order of several fields compares their texts joined by blanks;
  // a descending order compares as the ascending one.
  const struct {
    const char* Aakkostus;
    const char* Rivi;
  } jarjestykset[] = {
      {"K2&K3", "K1=%B0% AND \"\"+K2+\" \"+K3=\"Mat*\""},
      {"-K2", "K1=%B0% AND \"\"+K2=\"Mat*\""},
  };
  for (const auto& j : jarjestykset) {
    SCOPED_TRACE(j.Aakkostus);
    p.SetKurssiAakkostus(QString::fromLatin1(j.Aakkostus));
    p.HaeButton()->Click();
    EXPECT_EQ(p.Kurssihaku(), QString::fromLatin1(j.Rivi));
  }
}

TEST_F(OpsiPoimijaTest, ThePanelShowsWhileItHoldsAPage) {
  struct Case {
    bool kurssit, opsit, nakyy;
    int sivuja;
  } const cases[] = {{true, true, true, 2}, {true, false, true, 1}, {false, true, true, 1}, {false, false, false, 0}};
  opsiedit::TKurssiOpsiPaneeli p;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sivuja * 10 + c.kurssit);
    p.SetKurssitVisible(c.kurssit);
    p.SetOpsitVisible(c.opsit);
    EXPECT_EQ(p.Visible(), c.nakyy);
    EXPECT_EQ(p.Sivut()->PageCount(), c.sivuja);
  }
}

// The curriculum tree as a person uses it: its menu at a node closes the
// levels below the node's children and keeps the children in view, and
// opens them all again; a course chosen from outside is scrolled to.
TEST_F(OpsiPoimijaTest, TheCurriculumTreesMenuAndAChosenCourse) {
  // 1 - 3 - 13 - 23 in a chain, and 40 courses more under 1.
  QByteArray rakenne = Node(1, 0, 0, 3) + Node(3, 1, 100, 13) + Node(13, 3, 0, 23) + Node(23, 13, 0, 0);
  for (int32_t k = 100; k < 140; ++k) rakenne += Node(k, 1, k + 1 < 140 ? k + 1 : 0, 0);
  Opetussuunnitelma(7, rakenne, 1);
  TForm lomake;
  lomake.SetBounds(40, 40, 400, 300);
  auto* p = new opsiedit::TKurssiOpsiPaneeli(&lomake);
  p->SetParent(&lomake);
  p->SetBounds(5, 5, 380, 270);
  p->SetOpsitVisible(true);
  p->SetActivePageIndex(1);
  p->SetValOpsi(7);
  lomake.Show();
  Application->ProcessMessages();
  TQuorTree* puu = p->SivuPuu();
  puu->PaintNow();
  TQuorNode* kolme = puu->Items()->DataNode(3);
  TQuorNode* kolmetoista = puu->Items()->DataNode(13);
  ASSERT_NE(kolme, nullptr);
  ASSERT_NE(kolmetoista, nullptr);
  ASSERT_TRUE(kolme->Collapsed() && kolmetoista->Collapsed()) << "built with every level shown";
  ASSERT_TRUE(syote::PuunValikosta(puu, kolme, QStringLiteral("Sulje alemmat tasot")));
  EXPECT_TRUE(kolme->Collapsed()) << "the node's own children stay in view";
  EXPECT_FALSE(kolmetoista->Collapsed());
  ASSERT_TRUE(syote::PuunValikosta(puu, kolme, QStringLiteral("Avaa alemmat tasot")));
  EXPECT_TRUE(kolmetoista->Collapsed());

  // The last course, far below the view, chosen by its number.
  puu->SetScrollbarPosition(0);
  puu->PaintNow();
  ASSERT_TRUE(puu->VertScroll()->Visible());
  p->SetValKurssi(139);
  EXPECT_EQ(p->ValKurssi(), 139);
  EXPECT_GT(puu->GetScrollbarPosition(), 0);
  lomake.Hide();
}

// The picker as the user sees it, at 96 dpi: the search line over the hits
// with the chosen one highlighted, and the chosen curriculum's tree.
TEST_F(OpsiPoimijaTest, RenderedPagesShowTheSearchTheHitsAndTheTree) {
  TForm lomake;
  lomake.SetBounds(40, 40, 400, 360);
  auto* p = new opsiedit::TKurssiOpsiPaneeli(&lomake);
  p->SetParent(&lomake);
  p->SetBounds(5, 5, 380, 330);
  p->SetKurssitVisible(true);
  p->SetOpsitVisible(true);
  p->Edit()->SetText(QStringLiteral("Mat"));
  p->HaeButton()->Click();
  ASSERT_GE(p->KurssiListaBox()->Count(), 3);
  p->KurssiListaBox()->SetSelected(1, true);
  lomake.Show();
  Application->ProcessMessages();
  auto kuvaa = [&](const char* nimi) {
    Application->ProcessMessages();
    QImage kuva = lomake.Widget()->grab().toImage();
    kuva.save(testsupport::RenderPath(QString::fromLatin1(nimi)));
    return kuva;
  };
  auto paikka = [&](TControl* c) { return c->Widget()->mapTo(lomake.Widget(), QPoint(0, 0)); };

  const QImage kurssit = kuvaa("kurssiopsipaneeli-kurssit.png");
  // The edit box and the button share the top line; the list is below them.
  const QPoint edit = paikka(p->Edit());
  const QPoint nappi = paikka(p->HaeButton());
  const QPoint lista = paikka(p->KurssiListaBox());
  EXPECT_EQ(edit.y(), nappi.y());
  EXPECT_EQ(nappi.x(), edit.x() + p->Edit()->Width() + 1);
  EXPECT_EQ(lista.y() - edit.y(), ScaleByDpi(23));
  EXPECT_EQ(p->KurssiListaBox()->Width(), 380 - ScaleByDpi(8));
  // White list, one highlighted row: the second.
  const int x = lista.x() + p->KurssiListaBox()->Width() - 20;
  EXPECT_EQ(kurssit.pixelColor(x, lista.y() + p->KurssiListaBox()->Height() - 10), QColor(Qt::white));
  int alku = -1, loppu = -1;
  for (int y = lista.y() + 2; y < lista.y() + p->KurssiListaBox()->Height() - 2; ++y)
    if (kurssit.pixelColor(x, y) != QColor(Qt::white)) {
      if (alku < 0) alku = y;
      loppu = y;
    }
  ASSERT_GT(alku, 0);
  const int rivi = loppu - alku + 1;
  EXPECT_GE(rivi, 8);
  EXPECT_GE(alku - lista.y(), rivi - 2);
  EXPECT_LE(alku - lista.y(), 2 * rivi);

  p->SetActivePageIndex(1);
  p->HaeOpsit(QString::fromLatin1(kKaikki));
  ASSERT_FALSE(p->Opsit().empty());
  p->SetValOpsi(fakedemoopsi::OpsiKortti);
  EXPECT_EQ(p->OpsiCombo()->ItemIndex(), 0);
  p->SivuPuu()->PaintNow();
  const QImage opsit = kuvaa("kurssiopsipaneeli-opsit.png");
  const QPoint puu = paikka(p->SivuPuu());
  EXPECT_EQ(puu.y() - paikka(p->OpsiCombo()).y(), ScaleByDpi(23));
  EXPECT_EQ(p->SivuPuu()->Height(), 330 - ScaleByDpi(53));
  // The tree is drawn on white, with the root course's text near its top.
  EXPECT_EQ(opsit.pixelColor(puu.x() + p->SivuPuu()->Width() / 2, puu.y() + p->SivuPuu()->Height() - 30),
            QColor(Qt::white));
  int tummia = 0;
  for (int yy = puu.y(); yy < puu.y() + 60; ++yy)
    for (int xx = puu.x(); xx < puu.x() + p->SivuPuu()->Width(); ++xx)
      if (opsit.pixelColor(xx, yy).lightness() < 80) ++tummia;
  EXPECT_GT(tummia, 20);
  lomake.Hide();
}

}  // namespace
