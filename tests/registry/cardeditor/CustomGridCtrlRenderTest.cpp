// The own grid rendered offscreen at 96 dpi as a user sees it: a sorted
// column with its arrow, a frozen column, the sum row, a check column and
// an open editor. Kept as a picture and checked by geometry and pixels.
#include <gtest/gtest.h>

#include <QWidget>

#include "CustomGridCtrlTestSupport.h"
#include "controls/CliGfxUtils.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"

namespace customgridctrl::gridtest {
namespace {

class CustomGridRenderTest : public CustomGridFixture {};

TEST_F(CustomGridRenderTest, ASortedGridWithFrozenColumnSumsChecksAndAnEditor) {
  ASSERT_EQ(Screen->PixelsPerInch(), 96);
  auto* nimi = Lisaa<TNimiSarake>(QStringLiteral("Nimi"), 110, 0);
  auto* luku = Lisaa<TLukuSarake>(QStringLiteral("Luku"), 70, 1);
  auto* rasti = Lisaa<TRastiSarake>(QStringLiteral("Valittu"), 60, 2);
  auto* des = Lisaa<TDesimaaliSarake>(QStringLiteral("Tunnit"), 90, 3);
  auto* muistio = Lisaa<TMuistioSarake>(QStringLiteral("Lisätiedot"), 200, 4);
  nimi->Freeze();
  des->SetEditMode(editText);
  des->SetSummaRiviMode(srmYhteensa);
  luku->SetSummaRiviMode(srmYhteensa);
  rasti->SetSummaRiviMode(srmRastiLkm);
  grid->SetMultiSelect(true);
  grid->SetSummaRiviMode(srmRiviLkm);
  Rivit(9);
  for (int i = 0; i < 9; ++i) {
    rivit[static_cast<size_t>(i)]->FDesimaali = 0.5 * i;
    rivit[static_cast<size_t>(i)]->FRasti = i % 3 == 0 ? 1 : (i == 4 ? -1 : 0);
    rivit[static_cast<size_t>(i)]->FMuistio = QStringLiteral("Muistio %1\rtoinen rivi").arg(i);
  }
  Kuva();
  // Luku ascending by a header click.
  OtsikkoKlikki(nimi->Width() + 30);
  Kuva();
  ASSERT_EQ(grid->SortSarake(), luku);
  EXPECT_EQ(Jarjestys(), (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
  Paina(2, {}, nimi->Width() + 30);
  grid->StartEdit(des, 5);
  ASSERT_TRUE(grid->Edit());
  const QImage kuva = Kuva();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("customgrid.png"))));

  const int rk = grid->Rivikorkeus();
  const int top = grid->PiirtoRect().Top;
  auto riviY = [&](int Rivi) { return top + Rivi * rk + rk / 2; };
  // Header 20 pixels; sections where the columns are.
  EXPECT_EQ(top, 20);
  ASSERT_TRUE(luku->Otsikko());
  EXPECT_EQ(luku->Otsikko()->Left(), nimi->Width());
  EXPECT_EQ(luku->Otsikko()->Width(), luku->Width());
  EXPECT_EQ(luku->Otsikko()->ImageIndex(), 1);
  // The arrow: dark pixels near the section's right end, none at its left.
  auto tummia = [&](int X1, int X2) {
    int n = 0;
    for (int y = 2; y < 18; ++y)
      for (int x = X1; x < X2; ++x)
        if (qGray(kuva.pixel(x, y)) < 140) ++n;
    return n;
  };
  const int oikea = luku->Otsikko()->Right();
  EXPECT_GT(tummia(oikea - 18, oikea - 3), 3);
  EXPECT_EQ(tummia(nimi->Width() + 50, oikea - 18), 0) << "\"Luku\" is narrow";
  ASSERT_TRUE(nimi->Otsikko());
  EXPECT_EQ(nimi->Otsikko()->ImageIndex(), -1);

  // The frozen column in button face, the selected row lighter blue there.
  EXPECT_EQ(Pikseli(kuva, 80, riviY(0)), Rgb(clBtnFace));
  EXPECT_EQ(Pikseli(kuva, 80, riviY(2)), Rgb(ScaleColor(0x00FBEBDD, 95)));
  // A read-only cell shaded; the selected one blue and shaded.
  const int lukuX = nimi->Width() + 60;
  EXPECT_EQ(Pikseli(kuva, lukuX, riviY(0)), Rgb(ScaleColor(clWhite, 93)));
  EXPECT_EQ(Pikseli(kuva, lukuX, riviY(2)), Rgb(ScaleColor(0x00FBEBDD, 93)));
  // Column lines in silver, a row line along each row's last pixel line.
  EXPECT_EQ(Pikseli(kuva, nimi->Width() + luku->Width() - 1, riviY(0)), Rgb(clSilver));
  EXPECT_EQ(Pikseli(kuva, lukuX, top + rk - 1), Rgb(clSilver));

  // Check boxes: ticked rows 0, 3, 6 (display rows 8, 5, 2); row 4 has none.
  const TRect box = rasti->LaskeRastiBox(rk);
  auto boxReuna = [&](int Rivi) { return Pikseli(kuva, box.Left, top + Rivi * rk + box.Top + 4); };
  EXPECT_NE(boxReuna(0), Rgb(ScaleColor(clWhite, 93)));
  EXPECT_EQ(boxReuna(4), Pikseli(kuva, box.Left - 2, top + 4 * rk + box.Top + 4)) << "no box for -1";
  // Inside a ticked box: some dark pixel (the tick); an empty box is white.
  auto tickit = [&](int Rivi) {
    int n = 0;
    for (int y = box.Top + 2; y < box.Bottom - 1; ++y)
      for (int x = box.Left + 2; x < box.Right - 2; ++x)
        if (qGray(kuva.pixel(x, top + Rivi * rk + y)) < 100) ++n;
    return n;
  };
  EXPECT_GT(tickit(2), 0);
  EXPECT_EQ(tickit(1), 0);

  // The open editor over its cell: white panel, a silver line under it.
  TCustomSarakeEdit* e = grid->Edit();
  EXPECT_TRUE(e->Visible());
  EXPECT_EQ(e->Left(), des->Left());
  EXPECT_EQ(e->Top(), top + 5 * rk);
  EXPECT_EQ(e->Bottom() - e->Top(), rk - 1);
  EXPECT_EQ(e->Right() - e->Left(), des->Width() - 1);
  EXPECT_EQ(Pikseli(kuva, e->Right() - 3, e->Top() + 2), Rgb(clWhite));
  EXPECT_EQ(Pikseli(kuva, e->Left() + 20, top + 6 * rk - 1), Rgb(clSilver));
  EXPECT_EQ(dynamic_cast<TTextSarakeEdit*>(e)->Edit()->Text(), QStringLiteral("1,5").replace(QLatin1Char(','), FormatSettings().DecimalSeparator));

  // The sum strip: light grey under a white line, the row count in the
  // first column and the sums in theirs.
  const int summaTop = top + grid->RiviLkm() * rk;
  EXPECT_EQ(Pikseli(kuva, 300, summaTop), Rgb(clWhite));
  EXPECT_EQ(Pikseli(kuva, 300, summaTop + 3), Rgb(ScaleColor(clWhite, 93)));
  // Right of the last column the sum row has its bottom line as the rows
  // above have theirs.
  const int taytto = muistio->Left() + muistio->Width() + 10;
  EXPECT_EQ(Pikseli(kuva, taytto, top + rk - 1), Rgb(ScaleColor(0x00FCFCFC, 93)));
  EXPECT_EQ(Pikseli(kuva, taytto, summaTop + rk - 1), Rgb(ScaleColor(0x00FCFCFC, 93)));
  EXPECT_EQ(Pikseli(kuva, taytto, summaTop + rk + 1), Rgb(0x00FCFCFC));
  EXPECT_EQ(des->SummaText(srmYhteensa), QStringLiteral("18"));
  EXPECT_EQ(nimi->SummaText(srmRiviLkm), QStringLiteral("9/1"));
  auto tekstia = [&](int X1, int X2) {
    int n = 0;
    for (int y = summaTop + 2; y < summaTop + rk - 1; ++y)
      for (int x = X1; x < X2; ++x)
        if (qGray(kuva.pixel(x, y)) < 120) ++n;
    return n;
  };
  EXPECT_GT(tekstia(2, 40), 0);
  EXPECT_GT(tekstia(des->Left() + 2, des->Left() + 30), 0);
  EXPECT_EQ(tekstia(muistio->Left() + 2, muistio->Left() + 60), 0) << "no sum for a memo column";
  grid->StopEdit(grid);
}

}  // namespace
}  // namespace customgridctrl::gridtest
