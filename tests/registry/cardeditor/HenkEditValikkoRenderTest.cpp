// The card editor's popup menu on a demo student's link field, rendered
// offscreen at 96 dpi as the user sees it: the entries in order, hidden
// ones left out, disabled ones greyed.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>

#include "controls/LargeFonts.h"
#include "platform/Menus.h"
#include "registry/cardeditor/HenkEditValikkoTestSupport.h"
#include "support/TestSupport.h"

using namespace henkedittest;

class HenkEditValikkoRenderTest : public TValikkoFixture {};

namespace {

// The darkest grey of the text part of an entry (right of the icon column).
int Tummin(const QImage& Kuva, const QRect& Alue) {
  int tummin = 255;
  for (int y = Alue.top() + 2; y < Alue.bottom() - 1; ++y)
    for (int x = Alue.left() + 28; x < std::min(Alue.right(), Alue.left() + 120); ++x)
      tummin = std::min(tummin, qGray(Kuva.pixel(x, y)));
  return tummin;
}

}  // namespace

TEST_F(HenkEditValikkoRenderTest, TheMenuOnADemoStudentsTeacherLink) {
  ASSERT_EQ(ScreenPixels(), 96);
  Oikeuksin({{"opphenk", Oikeudet({1, 2, 3, 15, 35})}, {"opthenk", QByteArray(1, 1)}});
  Form->Show();
  Nayta(QStringLiteral("OppHenk"));
  Edit->SetIndex(1);
  TCaptionControl* ohjaaja = C(12);
  ASSERT_TRUE(ohjaaja);
  const TPoint kohta = ohjaaja->ClientToScreen(TPoint(20, ohjaaja->LabelHeight() + 4));
  Edit->Menu()->SetPopupComponent(ohjaaja);
  Edit->Menu()->Popup(kohta.X, kohta.Y);
  QMenu* menu = Edit->Menu()->OpenMenu();
  ASSERT_TRUE(menu);
  const QImage kuva = menu->grab().toImage();
  EXPECT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("henkedit-valikko.png"))));

  // The entries drawn, in order; separators as "-" (two in a row are
  // drawn as one).
  QStringList nakyvat;
  std::vector<QAction*> toiminnot;
  for (QAction* a : menu->actions()) {
    if (!a->isVisible() || menu->actionGeometry(a).isEmpty()) continue;
    nakyvat << (a->isSeparator() ? QStringLiteral("-") : a->text());
    toiminnot.push_back(a);
  }
  const QStringList odotus = {
      "Avaa rekisteri", "-", "Hae samat", "-", "Tyhjennä", "Valitse listasta", "Luo sisältö", "-",
      "Tee jakauma", "-", "Kopioi", "Leikkaa", "Liitä", "-", "Lisää rivi", "Poista rivi", "-",
      "Järjestä nousevasti", "Järjestä laskevasti", "-", "Välilehden tiedot taulukkona", "-", "Kopioi sisältö"};
  EXPECT_EQ(nakyvat, odotus);

  // Entries follow each other downwards, the width holds the longest text.
  int edellinen = -1;
  for (QAction* a : toiminnot) {
    const QRect r = menu->actionGeometry(a);
    EXPECT_GT(r.top(), edellinen) << a->text().toStdString();
    edellinen = r.top();
    if (!a->isSeparator()) {
      EXPECT_GE(r.height(), 16) << a->text().toStdString();
    }
  }
  EXPECT_GT(menu->width(), menu->fontMetrics().horizontalAdvance(QStringLiteral("Välilehden tiedot taulukkona")));

  // Enabled entries in dark text, disabled ones greyed.
  auto alue = [&](const QString& Teksti) {
    for (QAction* a : toiminnot)
      if (a->text() == Teksti) return menu->actionGeometry(a);
    return QRect();
  };
  EXPECT_TRUE(Edit->FAvaaRekMenu->Enabled());
  EXPECT_FALSE(Edit->FLisaaRiviMenu->Enabled());
  EXPECT_LT(Tummin(kuva, alue(QStringLiteral("Avaa rekisteri"))), 80);
  EXPECT_LT(Tummin(kuva, alue(QStringLiteral("Valitse listasta"))), 80);
  EXPECT_GT(Tummin(kuva, alue(QStringLiteral("Lisää rivi"))), 100);
  EXPECT_GT(Tummin(kuva, alue(QStringLiteral("Luo sisältö"))), 100) << "a link is not generated";
  EXPECT_GT(Tummin(kuva, alue(QStringLiteral("Kopioi sisältö"))), 100);
  Edit->Menu()->CloseMenu();
}
