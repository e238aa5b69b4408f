// The school card with its info columns and the user group's rights page,
// rendered offscreen at 96 dpi: where the parts lie and chosen pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "controls/HakuriviAsText.h"
#include "controls/skctrlsLookup.h"
#include "registry/register/KouluRekRuutu.h"
#include "registry/register/PasswdRekRuutu.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "support/FakeRegistryHallinto.h"
#include "support/FakeSearchLines.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

class HallintoKuvaTest : public TRekRuutuFixture {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistryHallinto(FServer); }
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    fakesearch::Install(FServer, Store());
    Kirjaudu(3);
    for (const char* k : {"KoulunTiedot", "groups", "OppHenk"}) FKentat.Recreate(FKannat.FindRekByName(QLatin1String(k)));
  }
  // The window shown at its design size with card 1 open.
  TCustomRekRuutu* Nayta(TRekRuutu* R) {
    TCustomRekRuutu* w = R->Form();
    w->SetBounds(0, 0, 1024, 768);
    w->Show();
    w->HaeRivi(QString(), 0);
    TNumListBox* l = w->IsantaNimiLista();
    l->SetItemIndex(l->FindIndex(1));
    l->SetSelected(l->FindIndex(1), true);
    l->OnClick(l);
    Application->ProcessMessages();
    return w;
  }
  static QImage Kuva(TCustomRekRuutu* W, const QString& Nimi) {
    const QImage kuva = W->Widget()->grab().toImage();
    kuva.save(testsupport::RenderPath(Nimi));
    return kuva;
  }
  // Control C's rectangle in the window's picture.
  static QRect Alue(TCustomRekRuutu* W, TControl* C) {
    return QRect(C->Widget()->mapTo(W->Widget(), QPoint(0, 0)), C->Widget()->size());
  }
  static bool Tumma(QRgb p) { return qGray(p) < 110; }
};

// The info column's rows show their lines as readable text, in white rows
// at the layout's place and width, with the text drawn dark.
TEST_F(HallintoKuvaTest, TheSchoolCardShowsItsInfoColumns) {
  TCustomRekRuutu* w = Nayta(Avaa<TKouluRekRuutu>(QStringLiteral("KoulunTiedot")));
  auto* c = dynamic_cast<TQuorAakkostusRivi*>(w->HenkEdit()->FindControl(590));
  ASSERT_TRUE(c && c->Rivi(0) && c->Rivi(1));
  EXPECT_TRUE(c->Rivi(0)->Enabled());
  EXPECT_EQ(c->Rivi(0)->Data(), QStringLiteral("K2"));
  EXPECT_EQ(c->Rivi(0)->Caption(), KannanHakuriviAsText(FKannat.FindRekByName(QStringLiteral("OppHenk")),
                                                        QStringLiteral("K2"), -1));
  EXPECT_NE(c->Rivi(0)->Caption(), QStringLiteral("K2"));
  EXPECT_EQ(c->Width(), 430);
  const QImage kuva = Kuva(w, QStringLiteral("koulun-tiedot.png"));
  const QRect sarake = Alue(w, c);
  const QRect rivi = Alue(w, c->Rivi(0));
  EXPECT_TRUE(sarake.contains(rivi));
  EXPECT_LT(rivi.right(), Alue(w, w->ListaPaneeli).left()) << "the card stays left of the list";
  // The row's face is white; its text has dark pixels near the left edge.
  EXPECT_EQ(kuva.pixel(rivi.right() - 4, rivi.center().y()), qRgb(255, 255, 255));
  int tummat = 0;
  for (int x = rivi.left() + 2; x < rivi.left() + 80; ++x)
    for (int y = rivi.top() + 2; y < rivi.bottom() - 1; ++y) tummat += Tumma(kuva.pixel(x, y));
  EXPECT_GT(tummat, 10);
}

// The rights page lies under the card editor, as wide, down to the
// window's bottom; enlarged it takes the whole height with the editor
// hidden, shrunk it is a strip of 20 pixels under a tall editor.
TEST_F(HallintoKuvaTest, TheRightsPageFollowsItsSizeState) {
  auto* g = Avaa<TGroupRekRuutu>(QStringLiteral("groups"));
  TCustomRekRuutu* w = Nayta(g);
  TPasswdPohja* p = g->FPasswdPohja;
  THenkEdit* h = w->HenkEdit();
  ASSERT_TRUE(p && h);
  EXPECT_TRUE(p->Enabled());
  EXPECT_EQ(p->Left(), 3);
  EXPECT_EQ(p->Top(), h->Top() + h->Height() + 5);
  EXPECT_EQ(p->Width(), h->Width());
  EXPECT_EQ(p->Top() + p->Height(), w->ClientHeight());
  const QImage kuva = Kuva(w, QStringLiteral("kayttajaryhmat.png"));
  const QRect sivu = Alue(w, p);
  // The lowered bevel: a dark top edge over the panel's face.
  const QRgb reuna = kuva.pixel(sivu.center().x(), sivu.top());
  const QRgb pinta = kuva.pixel(sivu.center().x(), sivu.center().y());
  EXPECT_LT(qGray(reuna), qGray(pinta));
  EXPECT_EQ(pinta, kuva.pixel(sivu.left() + 10, sivu.bottom() - 10));

  p->SetKoko(true, false);
  EXPECT_FALSE(h->Visible());
  EXPECT_EQ(p->Top(), 0);
  EXPECT_EQ(p->Height(), w->ClientHeight());
  Kuva(w, QStringLiteral("kayttajaryhmat-iso.png"));
  p->SetKoko(false, true);
  EXPECT_TRUE(h->Visible());
  EXPECT_EQ(h->Height(), w->ClientHeight() - 30);
  EXPECT_EQ(p->Height(), 20);
  EXPECT_EQ(p->Top(), h->Top() + h->Height() + 5);
  p->SetKoko(false, false);
  EXPECT_EQ(p->Top() + p->Height(), w->ClientHeight());
}

}  // namespace
