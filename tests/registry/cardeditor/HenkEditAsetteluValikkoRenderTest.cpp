// The card editor's layout menu opened on a required text field, rendered
// offscreen at 96 dpi: the entries in order, the tick of the required flag,
// the entries that do not apply greyed.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>

#include "controls/LargeFonts.h"
#include "platform/Menus.h"
#include "registry/cardeditor/HenkEditValikkoTestSupport.h"
#include "support/TestSupport.h"

using namespace henkedittest;

// Opens the layout menu over a text field marked as required and checks it twice, through the
// actions of its QMenu and through the pixels of a grabbed image. The field's state and the popup
// component are set before the menu opens, because its ticks and greyed entries depend on them.
// Tummin then judges a part of an entry's row by its darkest pixel: low for dark text or a tick,
// high for greyed text or blank space. The menu stays open until the measuring is done.
class HenkEditAsetteluValikkoRenderTest : public TValikkoFixture {};

namespace {

// The darkest grey within columns X0..X1 of an entry's row.
int Tummin(const QImage& Kuva, const QRect& Alue, int X0, int X1) {
  // Starts at white, so an empty area gives 255. An entry not found by alue ends up here as an
  // empty rectangle, so names used in the brighter-than checks must be among those listed in
  // odotus.
  int tummin = 255;
  for (int y = Alue.top() + 2; y < Alue.bottom() - 1; ++y)
    for (int x = Alue.left() + X0; x < std::min(Alue.right(), Alue.left() + X1); ++x)
      tummin = std::min(tummin, qGray(Kuva.pixel(x, y)));
  return tummin;
}

}  // namespace

TEST_F(HenkEditAsetteluValikkoRenderTest, TheLayoutMenuOnARequiredTextField) {
  // The pixel columns passed to Tummin below are fixed numbers and fit this resolution only.
  ASSERT_EQ(ScreenPixels(), 96);
  Form->Show();
  Nayta(Valikko());
  Edit->SetEditMode(true);
  TCaptionControl* teksti = C(2);
  ASSERT_TRUE(teksti);
  teksti->SetPakollinen(true);
  const TPoint kohta = teksti->ClientToScreen(TPoint(20, teksti->LabelHeight() + 4));
  Edit->Menu()->SetPopupComponent(teksti);
  Edit->Menu()->Popup(kohta.X, kohta.Y);
  QMenu* menu = Edit->Menu()->OpenMenu();
  ASSERT_TRUE(menu);
  const QImage kuva = menu->grab().toImage();
  EXPECT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("henkedit-asetteluvalikko.png"))));

  QStringList nakyvat;
  std::vector<QAction*> toiminnot;
  for (QAction* a : menu->actions()) {
    // Hidden entries, such as the renaming one, are still among the menu's actions; they are
    // skipped here and so are missing from odotus.
    if (!a->isVisible() || menu->actionGeometry(a).isEmpty()) continue;
    nakyvat << (a->isSeparator() ? QStringLiteral("-") : a->text());
    toiminnot.push_back(a);
  }
  const QStringList odotus = {"Lisää sivu",
                              "Poista sivu",
                              "Nimeä sivu uudelleen",
                              "-",
                              "Siirrä sivu",
                              "Siirrä sivulle",
                              "-",
                              "Kopioitava tieto",
                              "Pakollinen tieto",
                              "Uniikki tieto",
                              "Suositeltu tieto",
                              "Kentän ohjeteksti",
                              "-",
                              "Muokkaa kentän näkymä",
                              "Määritä oletusarvo",
                              "Muuta infokentän määritystä",
                              "-",
                              "Muuta sivun kaikki kentät...",
                              "-",
                              "Välilehden oikeudet taulukkona"};
  EXPECT_EQ(nakyvat, odotus);

  auto alue = [&](const QString& Teksti) {
    for (QAction* a : toiminnot)
      if (a->text() == Teksti) return menu->actionGeometry(a);
    return QRect();
  };
  // Starting from -1 lets the first row lie at 0; after that each top must be strictly greater, so
  // the entries form one column in the listed order.
  int edellinen = -1;
  for (QAction* a : toiminnot) {
    const QRect r = menu->actionGeometry(a);
    EXPECT_GT(r.top(), edellinen) << a->text().toStdString();
    edellinen = r.top();
  }
  // Applying entries dark, the others greyed.
  EXPECT_LT(Tummin(kuva, alue(QStringLiteral("Pakollinen tieto")), 28, 120), 80);
  // Columns 28 to 120 hold the text and 2 to 24 the tick. Dark text must fall below 80 and greyed
  // text stay above 100, so a shade in between fails either check.
  EXPECT_LT(Tummin(kuva, alue(QStringLiteral("Määritä oletusarvo")), 28, 120), 80);
  EXPECT_GT(Tummin(kuva, alue(QStringLiteral("Kopioitava tieto")), 28, 120), 100) << "not the student register";
  EXPECT_GT(Tummin(kuva, alue(QStringLiteral("Muokkaa kentän näkymä")), 28, 120), 100) << "not a link";
  EXPECT_GT(Tummin(kuva, alue(QStringLiteral("Muuta infokentän määritystä")), 28, 120), 100);
  // The required flag's tick in the column left of the text, none beside
  // the unticked entry below it.
  EXPECT_LT(Tummin(kuva, alue(QStringLiteral("Pakollinen tieto")), 2, 24), 100);
  EXPECT_GT(Tummin(kuva, alue(QStringLiteral("Uniikki tieto")), 2, 24), 200);
  Edit->Menu()->CloseMenu();
}
