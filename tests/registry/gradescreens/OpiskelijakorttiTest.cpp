// The demo student's card as a user meets it: the card that the idle
// release turns read-only keeps showing its summaries, the curriculum
// structure tab opens for editing when clicked, the help box says what the
// form shows, and the course bars of the study-record tree show the
// courses' names whole.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "controls/Ilmoita.h"
#include "controls/LargeFonts.h"
#include "controls/QuorTree.h"
#include "controls/skctrlsSumma.h"
#include "platform/ComCtrls.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/ArvPohjaTestSupport.h"
#include "registry/gradescreens/KurssiTieto.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "registry/grades/OpsiEdit.h"
#include "registry/register/RekRuutu.h"
#include "support/TestSupport.h"

using namespace pkpohjatest;
using namespace arvpohjatest;

namespace {

class OpiskelijakorttiTest : public ArvPohjaFixture {
 protected:
  THenkEdit* Editori() const { return Ikkuna()->HenkEdit(); }
  QString Summa(int32_t Kentta) const {
    auto* s = dynamic_cast<TQuorSumma*>(Editori()->FindControl(Kentta));
    return s && s->Teksti(0) ? s->Teksti(0)->Caption() : QStringLiteral("<ei kenttää>");
  }
  bool Rastitettu(int32_t Kentta) const {
    auto* s = dynamic_cast<TQuorChkSumma*>(Editori()->FindControl(Kentta));
    return s && s->Box(0) && s->Box(0)->Checked();
  }
  // A person's click on a point of a control: the press and the release go
  // to the widget under it.
  static void Klikkaa(TControl* C, const QPoint& Kohta) {
    QWidget* w = C->Widget();
    QWidget* alla = w->childAt(Kohta);
    if (!alla) alla = w;
    QTest::mouseClick(alla, Qt::LeftButton, Qt::NoModifier, alla->mapFrom(w, Kohta));
    Application->ProcessMessages();
  }
  // A click on the tab of page Sivu of the panel.
  void KlikkaaValilehtea(TArvPohja* P, int Sivu) {
    TPageControl* pc = P->PageCtrl();
    const int i = P->Sivu(Sivu)->TabIndex();
    ASSERT_GE(i, 0) << "the tab is hidden";
    const TRect r = pc->TabRect(i);
    Klikkaa(pc, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  }
};

// The idle release makes the card read-only: its summaries still show what
// the card holds, and the grades are shown without the tab for entering
// them (a read-only card enters no grades).
TEST_F(OpiskelijakorttiTest, TheIdleReleaseKeepsTheSummariesOnTheCard) {
  TArvPohja* p = Avaa(Kaikki());
  ASSERT_NE(p, nullptr);
  TCustomRekRuutu* w = Ikkuna();
  ASSERT_GT(FOhjain->LukittuKortti(), 0);
  ASSERT_EQ(Summa(1000001), QStringLiteral("Aalto Aino Espoo"));
  ASSERT_EQ(Summa(1000002), QStringLiteral("1234,50"));
  ASSERT_TRUE(Rastitettu(1000003));
  for (int i = 0; i <= w->IdleRaja(); ++i) w->IncTimer();
  ASSERT_TRUE(w->ReadOnly());
  ASSERT_NE(FindIlmo(w, QStringLiteral("TimeoutIlmo")), nullptr);
  EXPECT_EQ(Summa(1000001), QStringLiteral("Aalto Aino Espoo"));
  EXPECT_EQ(Summa(1000002), QStringLiteral("1234,50"));
  EXPECT_TRUE(Rastitettu(1000003));
  EXPECT_TRUE(p->ArvVisible());
  EXPECT_FALSE(p->Sivu(1)->TabVisible());
  EXPECT_FALSE(p->Sivu(2)->TabVisible());
}

// The demo's form shows the field of the student's own curriculum
// structure, so a click on "Opsin rakenne" opens the structure for editing
// without a word.
TEST_F(OpiskelijakorttiTest, TheStructureTabOpensForEditing) {
  std::vector<int> oikeudet = Kaikki();
  oikeudet.push_back(107);
  TArvPohja* p = Avaa(oikeudet);
  ASSERT_TRUE(p->OpsiEditSallittu());
  ASSERT_TRUE(Editori()->HenkOpsiChkMode());
  KlikkaaValilehtea(p, 2);
  EXPECT_EQ(p->PageCtrl()->ActivePage(), p->Sivu(2));
  EXPECT_TRUE(p->OpsiEdit()->AllowDragging());
  EXPECT_TRUE(p->OpsiEdit()->AllowKurssiChange());
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
}

// The help box is a fixed text: the demo's tells how the form marks its
// required fields, and the form marks them so, on a filled card as on any.
TEST_F(OpiskelijakorttiTest, TheHelpBoxSaysWhatTheFormShows) {
  Avaa(Kaikki());
  EXPECT_EQ(Summa(1000004), QStringLiteral("Alleviivatut kentät ovat pakollisia."));
  int pakollisia = 0;
  for (TCaptionControl* c : Editori()->CapControls()) {
    if (c->Kentta() >= 1000000) continue;
    SCOPED_TRACE(c->Caption().toStdString());
    EXPECT_EQ(c->Pakollinen(), c->Kentta() == 2);
    pakollisia += c->Pakollinen() ? 1 : 0;
  }
  EXPECT_EQ(pakollisia, 1);
  // The required field's caption is drawn underlined: a run of dark pixels
  // under its text that the next field's caption does not have.
  auto alleviivattu = [](TCaptionControl* c) {
    const QImage kuva = c->Widget()->grab().toImage();
    const int leveys = QFontMetrics(c->Widget()->font()).horizontalAdvance(c->Caption());
    for (int y = 0; y < std::min(kuva.height(), ScaleByDpi(17)); ++y) {
      int tummia = 0;
      for (int x = 0; x < std::min(leveys, kuva.width()); ++x) tummia += qGray(kuva.pixel(x, y)) < 100 ? 1 : 0;
      if (tummia > leveys * 3 / 4) return true;
    }
    return false;
  };
  EXPECT_TRUE(alleviivattu(Editori()->FindControl(2)));
  EXPECT_FALSE(alleviivattu(Editori()->FindControl(3)));
}

// Every course bar of the demo student's tree has room for the course's
// name: the name part of the bar's layout, less its margins, is wider than
// the name drawn in the tree's font.
TEST_F(OpiskelijakorttiTest, TheCourseBarsShowTheNamesWhole) {
  ASSERT_EQ(ScreenPixels(), 96);
  TArvPohja* p = Avaa(Kaikki());
  Application->ProcessMessages();
  const QImage kuva = p->Widget()->grab().toImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("opiskelijakortti-puu.png")));
  TQuorTree* puu = p->Puu();
  TKurssiTietoTulostaja* t = p->KurssiTulostaja();
  ASSERT_NE(t, nullptr);
  TOpsi* o = p->Opsi();
  TClientKurssiCacheBase* kc = o->KurssiCache();
  ASSERT_NE(kc, nullptr);
  const QFontMetrics fm(puu->Widget()->font());
  int lkm = 0;
  for (TQuorNode* n = puu->Items()->First; n; n = n->Next) {
    const int32_t k = n->Data();
    if (k <= 0) continue;
    o->GetSuoritus(k);
    const QString nimi = kc->KurssiNimi(k, o->OpsiSuoritus(), o, false);
    t->SetKurssiTyyppi(kc->KurssiTyyppi(k, o->OpsiSuoritus(), o));
    int muut = 0;
    const auto& osat = t->PalkkiData().Osat;
    for (size_t i = 1; i < osat.size(); ++i) muut += ScaleByDpi(osat[i].Pituus);
    ASSERT_FALSE(osat.empty());
    ASSERT_EQ(osat[0].Tyyppi, 1);
    // The text starts 4 pixels in and is clipped 2 pixels before the next
    // part's edge.
    const int tila = ScaleByDpi(t->PalkkiData().PalkinPituus) - 1 - muut - 6;
    EXPECT_LE(fm.horizontalAdvance(nimi), tila) << nimi.toStdString();
    ++lkm;
  }
  EXPECT_GT(lkm, 20);
}

}  // namespace
